/*
 * Strokes polylines in a dash style from the dash table, through either a graphics object or a GDI
 * device context. The pointer overload chooses the path. With a graphics object it copies the
 * points into a QPolygonF and hands them to the QPolygonF overload, which builds its pen with
 * StyledPen. With only a device context it calls StrokeGdi, which selects a pen, draws, and then
 * puts back the context's pen and background mode.
 */
#include "shapes/StyledPolyline.h"

#include "graphics/DashPattern.h"
#include "platform/CDC.h"
#include "platform/CGraphics.h"
#include "platform/GdiObjects.h"

#include <QPolygonF>

#include <algorithm>

namespace {

// PS_GEOMETRIC | PS_ENDCAP_FLAT: a dash ends where its length ends.
constexpr DWORD kFlatGeometric = PS_GEOMETRIC | PS_ENDCAP_FLAT;

void StrokeGdi(CDC& dc, const POINT* points, int count, int style, COLORREF colour, int width)
{
    const LOGBRUSH brush{BS_SOLID, colour, 0};
    // Style 0, and thin lines of the styles below kDashStyleNoLine, use a pen of the style itself.
    // For example, style 2 at width 1 is drawn with the style-2 pen, while style 2 at width 3 gets
    // a solid pen and is walked by StrokeDashedPolyline.
    const bool ownStyle = style == 0 || (width < 2 && style < kDashStyleNoLine);
    CPen pen((ownStyle ? DWORD(style) : DWORD(PS_SOLID)) | kFlatGeometric, width, brush);
    CPen* oldPen = dc.SelectObject(&pen);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    if (ownStyle)
        dc.Polyline(points, count);
    else
        StrokeDashedPolyline(dc, points, count, style, width);
    // The old pen goes back before `pen` is destroyed at the end of scope, so the context never
    // holds a deleted pen.
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldPen);
}

} // namespace

CGpPen StyledPen(COLORREF colour, int width, int style)
{
    CGpPen pen;
    pen.color = ColorRefToARGB(colour);
    // A width of 0 or less still draws as 1.
    pen.width = float(std::max(width, 1));
    pen.lineJoin = GpLineJoin::Round;
    const DashRow& row = GetDashRow(style);
    // A style whose row has no lengths stays solid.
    if (style != 0 && row.count > 0) {
        pen.dashStyle = GpDashStyle::Custom;
        pen.dashCap = GpDashCap::Flat;
        for (int i = 0; i < row.count; ++i)
            pen.dashPattern.push_back(float(row.lengths[i]));
    }
    return pen;
}

void StrokeStyledPolyline(CGraphics& graphics, const QPolygonF& points, int style, COLORREF colour, int width)
{
    const qsizetype count = points.size();
    if (count <= 1 || style == kDashStyleNoLine)
        return;
    const CGpPen pen = StyledPen(colour, width, style);
    if (count > 3 && points.front() == points.back())
        graphics.DrawPolygon(pen, points);
    else
        graphics.DrawLines(pen, points);
}

void StrokeStyledPolyline(CGraphics* graphics, CDC* dc, const POINT* points, int count, int style,
                          COLORREF colour, int width)
{
    if ((!graphics && !dc) || !points || count <= 1 || style == kDashStyleNoLine)
        return;
    // When both are given, the graphics object wins and the device context is ignored.
    if (!graphics) {
        StrokeGdi(*dc, points, count, style, colour, width);
        return;
    }
    QPolygonF poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i)
        poly << QPointF(points[i].x, points[i].y);
    StrokeStyledPolyline(*graphics, poly, style, colour, width);
}
