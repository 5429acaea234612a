/*
 * Turns one operation of an outline program into drawing calls: GetGdiOutlineOp or
 * GetGdiPlusOutlineOp decodes the operation at the cursor into a geometry record, and a switch on
 * its primitive makes the matching device-context or graphics call. The graphics side has three
 * passes over the same decoding: stroke (DrawSymbolOutline), fill (FillSymbolOutline) and fill
 * area (AddFillOutlineOp). When decoding fails, the routine returns false and draws nothing. The
 * helpers in the unnamed namespace convert the decoded float points and rectangles to Qt types.
 */
#include "shapes/OutlineDraw.h"

#include "graphics/GdipShapes.h"

#include "platform/CDC.h"
#include "platform/CGraphics.h"
#include "platform/GdiObjects.h"
#include "shapes/OutlineDrawGeometry.h"
#include "shapes/StyledPolyline.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {
QPolygonF ToPolygon(const std::vector<CFltPoint>& pts)
{
    QPolygonF poly;
    poly.reserve(qsizetype(pts.size()));
    for (const CFltPoint& p : pts)
        poly << QPointF(p.x, p.y);
    return poly;
}

QRectF ToRect(const CFltRect& r)
{
    // normalized() swaps edges given in reverse, so a rect with right < left still has a positive
    // width; e.g. left 10, right 4 becomes x 4, width 6.
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized();
}

COLORREF ArgbToColorRef(ARGB c)
{
    // ARGB keeps red in bits 16..23 and COLORREF keeps it in the low byte, so the channels are
    // taken apart and rebuilt; alpha is dropped.
    return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

QPointF ToPoint(const CFltPoint& p)
{
    return QPointF(p.x, p.y);
}

// A rounded rectangle's box, normalised, and its corner ellipse's size without
// its sign.
struct RoundRectBox {
    float x, y, width, height, ew, eh;
};

RoundRectBox RoundRectOf(const GdiPlusOutlineOp& o)
{
    const QRectF b = ToRect(o.rect);
    // The corner sizes lose their sign, so the path routines get non-negative corner sizes.
    return {float(b.x()), float(b.y()), float(b.width()), float(b.height()),
            std::fabs(o.corner.x), std::fabs(o.corner.y)};
}

// Arcs and chords are filled as the arc closed along its chord, pies as pies.
QPainterPath ArcArea(OutlinePrim prim, const CFltRect& r, const std::vector<CFltPoint>& pts)
{
    // Fewer than two points give an empty path, which adds nothing to an area or a fill.
    if (pts.size() < 2)
        return {};
    return ArcPathByPoints(ToRect(r), ToPoint(pts[0]), ToPoint(pts[1]),
                           prim == OutlinePrim::Pie ? ArcShape::Pie : ArcShape::Chord);
}

// Makes one device-context call for the decoded primitive with whatever pen and brush are
// selected; penStyle is used only for styled polylines.
void DrawGdi(CDC& dc, const GdiOutlineOp& op, int penStyle)
{
    const CRect& r = op.rect;
    switch (op.prim) {
    case OutlinePrim::Rectangle: dc.Rectangle(r.left, r.top, r.right, r.bottom); break;
    case OutlinePrim::Polyline:
        dc.Polyline(op.pts.data(), int(op.pts.size()));
        break;
    case OutlinePrim::Polygon: dc.Polygon(op.pts.data(), int(op.pts.size())); break;
    case OutlinePrim::Ellipse: dc.Ellipse(r.left, r.top, r.right, r.bottom); break;
    case OutlinePrim::RoundRect:
        dc.RoundRect(r.left, r.top, r.right, r.bottom, op.corner.cx, op.corner.cy);
        break;
    case OutlinePrim::Arc:
    case OutlinePrim::Chord:
    case OutlinePrim::Pie: {
        // Without both end points, the arc, chord or pie is left out.
        if (op.pts.size() < 2)
            break;
        const CPoint a = op.pts[0], b = op.pts[1];
        if (op.prim == OutlinePrim::Arc)
            dc.Arc(r.left, r.top, r.right, r.bottom, a.x, a.y, b.x, b.y);
        else if (op.prim == OutlinePrim::Chord)
            dc.Chord(r.left, r.top, r.right, r.bottom, a.x, a.y, b.x, b.y);
        else
            dc.Pie(r.left, r.top, r.right, r.bottom, a.x, a.y, b.x, b.y);
        break;
    }
    case OutlinePrim::Line:
        if (op.pts.size() >= 2) {
            dc.MoveTo(op.pts[0].x, op.pts[0].y);
            dc.LineTo(op.pts[1].x, op.pts[1].y);
        }
        break;
    case OutlinePrim::StyledPolyline: {
        // The figure's styled-line stroker, in the colour and width of the
        // pen the caller selected; a null pen draws no line.
        const CPen* pen = dc.GetCurrentPen();
        // With no pen selected, the stroker falls back to a solid, 1-wide black pen.
        const LOGPEN lp = pen ? pen->GetLogPen() : LOGPEN{PS_SOLID, {1, 0}, 0};
        // Only the style bits are compared, so end-cap or join flags in lopnStyle do not hide the
        // line.
        if ((lp.lopnStyle & PS_STYLE_MASK) != PS_NULL)
            StrokeStyledPolyline(nullptr, &dc, op.pts.data(), int(op.pts.size()), penStyle, lp.lopnColor,
                                 lp.lopnWidth.x);
        break;
    }
    case OutlinePrim::None: break;
    }
}

} // namespace

bool DrawOutlineOpGdi(BYTE op, const BYTE*& cursor, const BYTE* end, CDC& dc, int penStyle,
                      bool skip)
{
    GdiOutlineOp geometry;
    if (!GetGdiOutlineOp(op, cursor, end, penStyle, skip, geometry))
        return false;
    DrawGdi(dc, geometry, penStyle);
    return true;
}

bool DrawSymbolOutline(BYTE op, const BYTE*& cursor, const BYTE* end, CGraphics& g,
                       const CGpPen& pen, int penStyle, bool skip)
{
    GdiPlusOutlineOp o;
    if (!GetGdiPlusOutlineOp(op, cursor, end, false, penStyle, skip, o))
        return false;
    switch (o.prim) {
    case OutlinePrim::Rectangle: g.DrawRectangle(pen, ToRect(o.rect)); break;
    case OutlinePrim::Polyline: g.DrawLines(pen, ToPolygon(o.pts)); break;
    case OutlinePrim::Polygon: g.DrawPolygon(pen, ToPolygon(o.pts)); break;
    case OutlinePrim::Ellipse: g.DrawEllipse(pen, ToRect(o.rect)); break;
    case OutlinePrim::RoundRect: {
        const RoundRectBox r = RoundRectOf(o);
        DrawRoundRectPath(&g, &pen, r.x, r.y, r.width, r.height, r.ew, r.eh);
        break;
    }
    case OutlinePrim::Arc:
    case OutlinePrim::Pie:
        if (o.pts.size() >= 2) {
            const QRectF b = ToRect(o.rect);
            if (o.prim == OutlinePrim::Arc)
                DrawArcByPoints(&g, &pen, &b, ToPoint(o.pts[0]), ToPoint(o.pts[1]));
            else
                DrawPieByPoints(&g, &pen, &b, ToPoint(o.pts[0]), ToPoint(o.pts[1]));
        }
        break;
    case OutlinePrim::Line:
        if (o.pts.size() >= 2)
            g.DrawLine(pen, QPointF(o.pts[0].x, o.pts[0].y), QPointF(o.pts[1].x, o.pts[1].y));
        break;
    // The float pen width is rounded and kept at least 1: 0.4 gives 1, and 2.5 gives 3, since
    // lround rounds halves away from zero.
    case OutlinePrim::StyledPolyline:
        // The figure's styled-line stroker, at the pen's colour and width: the
        // dashes come from the line style, as on the device context.
        StrokeStyledPolyline(g, ToPolygon(o.pts), penStyle, ArgbToColorRef(pen.color),
                             std::max(1, int(std::lround(pen.width))));
        break;
    case OutlinePrim::Chord:   // filled only
    case OutlinePrim::None: break;
    }
    return true;
}

bool FillSymbolOutline(BYTE op, const BYTE*& cursor, const BYTE* end, CGraphics& g,
                       const CGpBrush& brush, bool skip)
{
    GdiPlusOutlineOp o;
    if (!GetGdiPlusOutlineOp(op, cursor, end, true, 0, skip, o))
        return false;
    switch (o.prim) {
    case OutlinePrim::Rectangle: g.FillRectangle(brush, ToRect(o.rect)); break;
    case OutlinePrim::Polygon: g.FillPolygon(brush, ToPolygon(o.pts)); break;
    case OutlinePrim::Ellipse: g.FillEllipse(brush, ToRect(o.rect)); break;
    case OutlinePrim::RoundRect: {
        const RoundRectBox r = RoundRectOf(o);
        FillRoundRectPath(&g, &brush, r.x, r.y, r.width, r.height, r.ew, r.eh);
        break;
    }
    case OutlinePrim::Pie:
        if (o.pts.size() >= 2) {
            const QRectF b = ToRect(o.rect);
            FillPieByPoints(&g, &brush, &b, ToPoint(o.pts[0]), ToPoint(o.pts[1]));
        }
        break;
    case OutlinePrim::Arc:
    case OutlinePrim::Chord: g.FillPath(brush, ArcArea(o.prim, o.rect, o.pts)); break;
    // Polylines, lines and styled polylines land here and fill nothing.
    default: break;
    }
    return true;
}

bool AddFillOutlineOp(BYTE op, const BYTE*& cursor, const BYTE* end, QPainterPath& area)
{
    GdiPlusOutlineOp o;
    if (!GetGdiPlusOutlineOp(op, cursor, end, true, 0, false, o))
        return false;
    switch (o.prim) {
    case OutlinePrim::Rectangle: area.addRect(ToRect(o.rect)); break;
    // QPainterPath::addPolygon leaves the subpath open; closeSubpath closes it explicitly.
    case OutlinePrim::Polygon: area.addPolygon(ToPolygon(o.pts)); area.closeSubpath(); break;
    case OutlinePrim::Ellipse: area.addEllipse(ToRect(o.rect)); break;
    case OutlinePrim::RoundRect: {
        const RoundRectBox r = RoundRectOf(o);
        // The rounded rectangle is added as its own subpath, built from the normalised box and the
        // unsigned corners.
        area.addPath(RoundRectPath(r.x, r.y, r.width, r.height, r.ew, r.eh));
        break;
    }
    case OutlinePrim::Arc:
    case OutlinePrim::Pie:
    // All three go through ArcArea: pies keep their pie shape, while arcs and chords become the
    // chord-closed region.
    case OutlinePrim::Chord: area.addPath(ArcArea(o.prim, o.rect, o.pts)); break;
    // Lines and polylines, styled or not, add nothing.
    default: break;
    }
    return true;
}
