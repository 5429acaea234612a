#pragma once
// The styled stroke of a figure's flattened outline: one polyline in a dash
// style of the dash table (0 solid, 5 no line), so that the dashes run on
// across the outline's parts.
#include "platform/Colorref.h"
#include "platform/GdipTypes.h"
#include "platform/CRect.h"

class CDC;
class CGraphics;
class QPolygonF;

// A graphics pen of the colour and width (at least 1) with round joins; a
// style other than 0 takes the style's dash lengths (in pen widths) with flat
// dash ends.
CGpPen StyledPen(COLORREF colour, int width, int style);

// Strokes count points in the style, colour and width (logical units).
// Nothing without a graphics object or device context, for one point or
// fewer, or for style 5. Through the graphics object when there is one: a
// closed polyline (more than 3 points, the last on the first) as a polygon so
// that its ends join, others as connected lines. Through the device context:
// a geometric pen with flat ends in transparent background mode, with the
// style's own pen for solid lines and thin lines of the simple styles, else
// solid and walked dash by dash; the ends of a dash never reach past it.
void StrokeStyledPolyline(CGraphics* graphics, CDC* dc, const POINT* points, int count, int style,
                          COLORREF colour, int width);
// The graphics half of the stroke, for points that keep their fractions (a
// symbol's outline mapped into a figure).
void StrokeStyledPolyline(CGraphics& graphics, const QPolygonF& points, int style, COLORREF colour,
                          int width);
