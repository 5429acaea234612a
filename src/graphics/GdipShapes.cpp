/*
 * Builds rounded-rectangle paths and arcs, pies and chords that are given by two points on a
 * bounding rectangle, turning the points into the start and sweep angles that the graphics'
 * angle-based calls take. Each drawing wrapper checks its pointers, returns GpInvalidParameter or
 * GpOk, and picks the CGraphics member to run through a member pointer, so drawing and filling
 * share one code path. SetRectToRectTransform replaces the graphics' transform with one that maps
 * one rectangle onto another.
 */
#include "graphics/GdipShapes.h"

#include "platform/CGraphics.h"

#include <cmath>
#include <numbers>

namespace {

double Normalize360(double deg)
{
    deg = std::fmod(deg, 360.0);
    // std::fmod keeps the sign of its input, so -30 stays -30 and must be moved up to 330.
    return deg < 0 ? deg + 360.0 : deg;
}

// Degrees clockwise on the screen from the x axis, in 0..360.
float ScreenAngle(const QRectF& rect, QPointF pt)
{
    const QPointF c = rect.center();
    // Screen y grows downward, so atan2 gives clockwise angles: a point to the right of the centre
    // is 0, and one below it is 90.
    double deg = std::atan2(pt.y() - c.y(), pt.x() - c.x()) * 180.0 / std::numbers::pi;
    return float(Normalize360(deg));
}

} // namespace

QPainterPath RoundRectPath(float x, float y, float width, float height, float ew, float eh)
{
    QPainterPath path;
    // Qt angles run counter-clockwise, so each negative sweep turns clockwise on the screen. arcTo
    // joins the current point to each arc's start with a straight line.
    path.moveTo(x + ew / 2, y);
    path.lineTo(x + width - ew, y);
    path.arcTo(QRectF(x + width - ew, y, ew, eh), 90, -90);  // graphics 270, sweep 90
    path.lineTo(x + width, y + height - eh);
    path.arcTo(QRectF(x + width - ew, y + height - eh, ew, eh), 0, -90);
    path.lineTo(x + ew / 2, y + height);
    path.arcTo(QRectF(x, y + height - eh, ew, eh), 270, -90);
    path.lineTo(x, y + eh / 2);
    path.arcTo(QRectF(x, y, ew, eh), 180, -90);
    path.closeSubpath();
    return path;
}

namespace {

template <class Tool>
int RoundRectWith(CGraphics* graphics, const Tool* tool, float x, float y, float width,
                  float height, float ew, float eh,
                  void (CGraphics::*draw)(const Tool&, const QPainterPath&))
{
    // Both the graphics and the tool must be present; the tool is used by reference and is not
    // kept.
    if (!graphics || !tool)
        return GpInvalidParameter;
    (graphics->*draw)(*tool, RoundRectPath(x, y, width, height, ew, eh));
    return GpOk;
}

} // namespace

int DrawRoundRectPath(CGraphics* graphics, const CGpPen* pen, float x, float y, float width,
                      float height, float ew, float eh)
{
    return RoundRectWith(graphics, pen, x, y, width, height, ew, eh, &CGraphics::DrawPath);
}

int FillRoundRectPath(CGraphics* graphics, const CGpBrush* brush, float x, float y, float width,
                      float height, float ew, float eh)
{
    return RoundRectWith(graphics, brush, x, y, width, height, ew, eh, &CGraphics::FillPath);
}

void ArcAnglesByPoints(const QRectF& rect, QPointF first, QPointF second, float* start, float* sweep)
{
    // The line drawing calls run counter-clockwise (as seen on the screen) from
    // the first point's direction to the second's; the graphics sweep
    // clockwise, so the arc starts at the second point and ends at the first.
    const float a1 = ScreenAngle(rect, first);
    // For example, first at the right (0) and second at the bottom (90) give start 90 and sweep
    // 270, clockwise through the left and the top back to the right.
    const float a2 = ScreenAngle(rect, second);
    *start = a2;
    // Equal directions are the whole ellipse there: a zero sweep would leave
    // out an arc that the device-context drawing of the same symbol shows.
    const double s = Normalize360(double(a1) - double(a2));
    *sweep = s == 0.0 ? 360.0f : float(s);
}

QPainterPath ArcPathByPoints(const QRectF& rect, QPointF first, QPointF second, ArcShape shape)
{
    float start = 0, sweep = 0;
    ArcAnglesByPoints(rect, first, second, &start, &sweep);
    QPainterPath path = CGraphics::ArcPath(rect, start, sweep, shape == ArcShape::Pie);
    // A pie is closed through the centre by ArcPath; a chord is closed by a straight line between
    // the arc's ends.
    if (shape == ArcShape::Chord)
        path.closeSubpath();
    return path;
}

namespace {

// Draws one of the graphics' angle-based curves through the two points.
template <class Tool>
int ByPoints(CGraphics* graphics, const Tool* tool, const QRectF* rect, QPointF first,
             QPointF second,
             void (CGraphics::*draw)(const Tool&, const QRectF&, float, float))
{
    if (!graphics || !tool || !rect)
        return GpInvalidParameter;
    float start = 0, sweep = 0;
    ArcAnglesByPoints(*rect, first, second, &start, &sweep);
    (graphics->*draw)(*tool, *rect, start, sweep);
    return GpOk;
}

} // namespace

int DrawArcByPoints(CGraphics* graphics, const CGpPen* pen, const QRectF* rect, QPointF first,
                    QPointF second)
{
    return ByPoints(graphics, pen, rect, first, second, &CGraphics::DrawArc);
}

int DrawPieByPoints(CGraphics* graphics, const CGpPen* pen, const QRectF* rect, QPointF first,
                    QPointF second)
{
    return ByPoints(graphics, pen, rect, first, second, &CGraphics::DrawPie);
}

int FillPieByPoints(CGraphics* graphics, const CGpBrush* brush, const QRectF* rect, QPointF first,
                    QPointF second)
{
    return ByPoints(graphics, brush, rect, first, second, &CGraphics::FillPie);
}

int SetRectToRectTransform(CGraphics* graphics, const QRectF& source, const QRectF& target)
{
    if (!graphics)
        return GpInvalidParameter;
    graphics->ResetTransform();
    // A zero-width or zero-height source keeps scale 1 on that axis rather than dividing by zero.
    const double sx = source.width() != 0 ? target.width() / source.width() : 1.0;
    const double sy = source.height() != 0 ? target.height() / source.height() : 1.0;
    graphics->ScaleTransform(float(sx), float(sy));
    // Appending applies the translation after the scale: x maps to x * sx + (target.left -
    // source.left * sx). For example, source x 10..30 onto target 0..40 gives sx 2 and offset -20,
    // so 10 maps to 0 and 30 to 40.
    graphics->TranslateTransform(float(target.left() - source.left() * sx),
                                 float(target.top() - source.top() * sy), GpMatrixOrder::Append);
    return GpOk;
}
