#pragma once
// Wrapping a text to a width with soft breaks, and the figure size at which a
// text area of the figure's symbol reaches a wanted size.
#include "richtext/TextFormatRec.h"
#include "platform/CRect.h"

#include <string>

class CDC;
class CFigure;

// Wraps text to the rectangle's width (its height with vertical) by inserting
// and removing soft breaks, measured on the display with the text's fonts;
// caret and selection move with the breaks. When a break would take the text
// past 4095 characters the wrap stops there: the lines before keep their
// breaks and the rest keeps its own (true all the same).
bool FitTextToArea(std::string& text, const RECT& rect, const TextFormatRec& format, bool vertical, int& caret,
                   int& selStart, int& selEnd, bool& changed);

// The number of visible positions from index `first` that fit in width before
// a hard break or the end (soft breaks are counted and take no width; a blank
// never overflows). overflow tells whether a character did not fit.
int CountFittingPositions(const std::string& text, int first, const TextFormatRec& format, CDC* dc, int width,
                          bool& overflow);

// How many visible positions from index `first` make the line that fits in
// the width limit, measured on the display with the text's fonts through soft
// breaks (which take no width) up to the next hard break: a line that
// overflows ends at its last wrap point, and a count that ends on a soft
// break loses it. Text fitting wraps each line at this count.
int MeasureFirstLines(const std::string& text, const TextFormatRec& format, int widthLimit, int first = 0);

// The figure width (height) at which text area `section` reaches the wanted
// width (height): 0 for 0, -1 when the section has no text rectangle.
int FigWidthForTextWidth(const CFigure& fig, int section, int wantedWidth, bool additive);
int FigHeightForTextHeight(const CFigure& fig, int section, int wantedHeight, bool additive);
