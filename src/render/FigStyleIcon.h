#pragma once
// A figure style's own sample, as the style lists, pickers and style-bar
// buttons draw it. Picture styles drawn smoothly come from the style's
// picture cache, made once per size with alpha-correct edges, because
// drawing a picture smoothly at a button's size is slow and the same samples
// are drawn over and over.
#include "platform/CRect.h"

class CFigStyle;
class CGraphics;
class CKavoDoc;

// Draws the style's sample into the rectangle: from the cache when smooth
// is asked for, the DisplayQuality setting is on and the style shows a
// picture; otherwise directly. The cache is dropped when the style changed
// (its kind's stamp in the document) or shows another picture; a non-zero
// key puts a new sample first, as the most recent. Nothing for a style the
// document does not hold.
void DrawFigStyleIcon(const CFigStyle& style, CKavoDoc* doc, CGraphics* graphics, const RECT& rect, bool smooth,
                      int cacheKey);
