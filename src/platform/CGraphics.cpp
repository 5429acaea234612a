/*
 * Keeps a world transform and a clip, and passes each shape to the device context as a
 * QPainterPath in the caller's coordinates, together with the state to draw it with. DeviceState
 * composes the world transform with m_base, the context's logical-to-device transform captured
 * when the object is built. Later changes to that mapping are therefore not seen. Clips are mapped
 * to device space when set, so they keep the transform current at that moment. Arc angles are
 * converted from directions seen from the centre to Qt's parametric angles before the path is
 * built.
 */
#include "platform/CGraphics.h"

#include "platform/CDC.h"

#include <cmath>

CGraphics::CGraphics(CDC* dc) : m_dc(dc)
{
    Q_ASSERT(dc);
    // Read once, so every later draw uses this mapping.
    m_base = dc->LogToDevTransform();
}

const CGpState& CGraphics::DeviceState()
{
    // The state is copied into a member and returned by reference, so the reference holds only
    // until the next call.
    m_deviceState = m_state;
    // With row vectors, the world transform acts first, then the logical-to-device mapping.
    m_deviceState.world = m_state.world * m_base;
    return m_deviceState;
}

void CGraphics::MultiplyTransform(const QTransform& t, GpMatrixOrder order)
{
    // Points are row vectors: a prepended operation acts first.
    m_state.world = order == GpMatrixOrder::Prepend ? t * m_state.world : m_state.world * t;
}

void CGraphics::TranslateTransform(float dx, float dy, GpMatrixOrder order)
{
    MultiplyTransform(QTransform::fromTranslate(dx, dy), order);
}

void CGraphics::ScaleTransform(float sx, float sy, GpMatrixOrder order)
{
    MultiplyTransform(QTransform::fromScale(sx, sy), order);
}

void CGraphics::RotateTransform(float degrees, GpMatrixOrder order)
{
    // With y pointing down, a positive QTransform rotation turns clockwise on screen.
    QTransform r;
    r.rotate(degrees);
    MultiplyTransform(r, order);
}

void CGraphics::SetClip(const QRectF& rect)
{
    QPainterPath p;
    p.addRect(rect);
    SetClip(p);
}

void CGraphics::SetClip(const QPainterPath& path)
{
    // Stored already in device coordinates, so transforms changed afterwards do not move the clip.
    m_state.clip = (m_state.world * m_base).map(path);
    m_state.hasClip = true;
}

void CGraphics::ResetClip()
{
    m_state.clip = QPainterPath();
    m_state.hasClip = false;
}

void CGraphics::DrawLine(const CGpPen& pen, QPointF a, QPointF b)
{
    QPainterPath p(a);
    p.lineTo(b);
    m_dc->GpDrawPath(p, pen, DeviceState());
}

void CGraphics::DrawLines(const CGpPen& pen, const QPolygonF& points)
{
    // A line needs two points; fewer draw nothing.
    if (points.size() < 2)
        return;
    QPainterPath p;
    p.addPolygon(points);
    m_dc->GpDrawPath(p, pen, DeviceState());
}

void CGraphics::DrawPolygon(const CGpPen& pen, const QPolygonF& points)
{
    if (points.size() < 2)
        return;
    QPainterPath p;
    p.addPolygon(points);
    p.closeSubpath();
    m_dc->GpDrawPath(p, pen, DeviceState());
}

void CGraphics::FillPolygon(const CGpBrush& brush, const QPolygonF& points, GpFillMode mode)
{
    // An area needs at least three points to enclose anything.
    if (points.size() < 3)
        return;
    QPainterPath p;
    p.setFillRule(mode == GpFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    p.addPolygon(points);
    p.closeSubpath();
    m_dc->GpFillPath(p, brush, DeviceState());
}

void CGraphics::DrawRectangle(const CGpPen& pen, const QRectF& rect)
{
    QPainterPath p;
    p.addRect(rect);
    m_dc->GpDrawPath(p, pen, DeviceState());
}

void CGraphics::FillRectangle(const CGpBrush& brush, const QRectF& rect)
{
    QPainterPath p;
    p.addRect(rect);
    m_dc->GpFillPath(p, brush, DeviceState());
}

void CGraphics::DrawEllipse(const CGpPen& pen, const QRectF& rect)
{
    QPainterPath p;
    p.addEllipse(rect);
    m_dc->GpDrawPath(p, pen, DeviceState());
}

void CGraphics::FillEllipse(const CGpBrush& brush, const QRectF& rect)
{
    QPainterPath p;
    p.addEllipse(rect);
    m_dc->GpFillPath(p, brush, DeviceState());
}

namespace {

// The graphics object's arc angles are directions seen from the ellipse's
// centre (the end lies where that ray meets the ellipse); Qt's arcs take the
// ellipse's parametric angle, which differs on an ellipse that is not a
// circle. The result keeps the turn the angle is in, so sweeps of a whole
// turn or more survive.
double ParametricAngle(const QRectF& rect, double degrees)
{
    const double rad = degrees * M_PI / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    if (rect.width() <= 0 || rect.height() <= 0 || std::fabs(c) < 1e-12 || std::fabs(s) < 1e-12)
        return degrees;
    // For a 200x100 rect at 45°, this is atan2(0.707/100, 0.707/200), about 63.43°. That is the
    // parametric angle whose point lies on the 45° ray.
    const double p = std::atan2(s / rect.height(), c / rect.width()) * 180.0 / M_PI;
    // Moves the result into the same turn as the input. For example, 405° gives p=63.43,
    // round(341.57/360)=1, so 423.43°.
    return p + 360.0 * std::round((degrees - p) / 360.0);
}

} // namespace

QPainterPath CGraphics::ArcPath(const QRectF& rect, float startAngle, float sweepAngle, bool pie)
{
    const double from = ParametricAngle(rect, startAngle);
    // The end is converted separately, so a full sweep stays full. For example, start 0 and sweep
    // 360 convert to 0 and 360, a sweep of 360.
    const double sweep = ParametricAngle(rect, double(startAngle) + sweepAngle) - from;
    // Qt's angles run counter-clockwise on the screen, the graphics object's
    // clockwise: negate both.
    QPainterPath p;
    if (pie) {
        // A pie starts at the centre; arcTo adds the line out to the arc, and closeSubpath adds
        // the line back.
        p.moveTo(rect.center());
        p.arcTo(rect, -from, -sweep);
        p.closeSubpath();
    } else {
        // Moves to the arc's start without a line from the path's origin.
        p.arcMoveTo(rect, -from);
        p.arcTo(rect, -from, -sweep);
    }
    return p;
}

void CGraphics::DrawArc(const CGpPen& pen, const QRectF& rect, float startAngle, float sweepAngle)
{
    m_dc->GpDrawPath(ArcPath(rect, startAngle, sweepAngle, false), pen, DeviceState());
}

void CGraphics::DrawPie(const CGpPen& pen, const QRectF& rect, float startAngle, float sweepAngle)
{
    m_dc->GpDrawPath(ArcPath(rect, startAngle, sweepAngle, true), pen, DeviceState());
}

void CGraphics::FillPie(const CGpBrush& brush, const QRectF& rect, float startAngle, float sweepAngle)
{
    m_dc->GpFillPath(ArcPath(rect, startAngle, sweepAngle, true), brush, DeviceState());
}

void CGraphics::DrawBezier(const CGpPen& pen, QPointF p1, QPointF p2, QPointF p3, QPointF p4)
{
    QPainterPath p(p1);
    p.cubicTo(p2, p3, p4);
    m_dc->GpDrawPath(p, pen, DeviceState());
}

void CGraphics::DrawBeziers(const CGpPen& pen, const QPolygonF& points)
{
    if (points.size() < 4)
        return;
    QPainterPath p(points[0]);
    // Each curve takes three more points, and leftover points are dropped. For example, 7 points
    // give 2 curves, and 6 give 1 with the last two unused.
    for (int i = 1; i + 2 < points.size(); i += 3)
        p.cubicTo(points[i], points[i + 1], points[i + 2]);
    m_dc->GpDrawPath(p, pen, DeviceState());
}

void CGraphics::DrawPath(const CGpPen& pen, const QPainterPath& path)
{
    m_dc->GpDrawPath(path, pen, DeviceState());
}

void CGraphics::FillPath(const CGpBrush& brush, const QPainterPath& path)
{
    m_dc->GpFillPath(path, brush, DeviceState());
}

void CGraphics::DrawImage(const QImage& image, const QRectF& dst)
{
    DrawImage(image, dst, QRectF(image.rect()), nullptr);
}

void CGraphics::DrawImage(const QImage& image, const QRectF& dst, const QRectF& src,
                          const CGpImageAttributes* attrs)
{
    // A null image or an empty target draws nothing.
    if (image.isNull() || dst.isEmpty())
        return;
    m_dc->GpDrawImage(image, dst, src, attrs, DeviceState());
}

void CGraphics::Clear(ARGB color)
{
    // Clear ignores the world transform but keeps the clip.
    CGpState s = DeviceState();
    // An identity world makes the fill rect device pixels; the clip is kept, since it is already
    // in device space.
    s.world = QTransform();
    CGpBrush brush;
    brush.color = color;
    QPainterPath p;
    // A square of ±1e6 pixels covers any device, so the clip alone bounds the fill.
    p.addRect(QRectF(-1e6, -1e6, 2e6, 2e6));
    m_dc->GpFillPath(p, brush, s);
}
