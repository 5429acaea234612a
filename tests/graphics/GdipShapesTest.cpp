// The anti-aliased shape helpers: the rounded rectangle's one clockwise path
// and arcs and pies given by two points.
#include "graphics/GdipShapes.h"

#include "common/EllipseProbe.h"

#include "platform/CGraphics.h"
#include "platform/CPainterDC.h"

#include <QImage>
#include <QPolygonF>

#include <gtest/gtest.h>

namespace {

// Twice the signed area of the flattened path: positive when it runs
// clockwise on the screen (y down).
double SignedArea(const QPainterPath& path)
{
    const QPolygonF poly = path.toFillPolygon();
    double sum = 0;
    for (qsizetype i = 0; i + 1 < poly.size(); ++i)
        sum += poly[i].x() * poly[i + 1].y() - poly[i + 1].x() * poly[i].y();
    return sum;
}

} // namespace

TEST(GdipShapes, RoundRectPathRunsClockwiseFromTheTopSide)
{
    // x 10, y 20, 100 by 50, corner ellipses 20 by 10.
    const QPainterPath path = RoundRectPath(10, 20, 100, 50, 20, 10);
    EXPECT_EQ(path.elementAt(0).x, 20.0);   // x + ew / 2 on the top side
    EXPECT_EQ(path.elementAt(0).y, 20.0);
    // The first stretch runs right along the top side.
    const QPointF early = path.pointAtPercent(0.05);
    EXPECT_GT(early.x(), 20.0);
    EXPECT_NEAR(early.y(), 20.0, 1e-9);
    EXPECT_GT(SignedArea(path), 0.0);
    EXPECT_EQ(path.boundingRect(), QRectF(10, 20, 100, 50));
    // Each corner is a quarter of the 20 by 10 ellipse: inside it near the
    // corner is filled, beyond it is not. Top right: centre (100, 25).
    EXPECT_TRUE(path.contains(QPointF(106, 23)));
    EXPECT_FALSE(path.contains(QPointF(108, 21)));
    // Bottom left: centre (20, 65).
    EXPECT_TRUE(path.contains(QPointF(14, 67)));
    EXPECT_FALSE(path.contains(QPointF(12, 69)));
}

TEST(GdipShapes, ArcAnglesByPoints)
{
    // The curve runs counter-clockwise on the screen from the first point's
    // direction to the second's; as a clockwise sweep it starts at the second.
    const struct {
        QRectF rect;
        QPointF first, second;
        float start, sweep;
    } cases[] = {
        {{0, 0, 100, 100}, {100, 50}, {50, 0}, 270, 90},    // 3 o'clock to 12
        {{0, 0, 100, 100}, {50, 0}, {100, 50}, 0, 270},     // 12 o'clock to 3
        {{0, 0, 100, 100}, {0, 50}, {50, 100}, 90, 90},     // 9 o'clock to 6
        {{0, 0, 100, 100}, {100, 50}, {150, 50}, 0, 360},   // one direction: all
        // Directions, not places on the ellipse: up-right (45 degrees) to the left.
        {{0, 0, 200, 100}, {200, -50}, {0, 50}, 180, 135},
    };
    for (const auto& c : cases) {
        float start = -1, sweep = -1;
        ArcAnglesByPoints(c.rect, c.first, c.second, &start, &sweep);
        EXPECT_FLOAT_EQ(start, c.start) << c.first.x() << "," << c.first.y();
        EXPECT_FLOAT_EQ(sweep, c.sweep) << c.first.x() << "," << c.first.y();
    }
}

TEST(GdipShapes, MissingArgumentsAreInvalid)
{
    QImage canvas(10, 10, QImage::Format_RGB32);
    CPainterDC dc(&canvas);
    CGraphics g(&dc);
    const CGpPen pen;
    const CGpBrush brush;
    const QRectF rect(0, 0, 5, 5);
    EXPECT_EQ(DrawArcByPoints(nullptr, &pen, &rect, {}, {}), GpInvalidParameter);
    EXPECT_EQ(DrawArcByPoints(&g, nullptr, &rect, {}, {}), GpInvalidParameter);
    EXPECT_EQ(DrawPieByPoints(&g, &pen, nullptr, {}, {}), GpInvalidParameter);
    EXPECT_EQ(FillPieByPoints(&g, nullptr, &rect, {}, {}), GpInvalidParameter);
    EXPECT_EQ(DrawRoundRectPath(nullptr, &pen, 0, 0, 5, 5, 2, 2), GpInvalidParameter);
    EXPECT_EQ(FillRoundRectPath(&g, nullptr, 0, 0, 5, 5, 2, 2), GpInvalidParameter);
}

// On an ellipse that is not a circle the curve still ends where the rays
// through the two points meet it: from up-right (45 degrees) counter-clockwise
// to the left (180 degrees) of a 200 by 100 ellipse.
TEST(GdipShapes, ArcAndPieEndOnTheRaysThroughTheirPoints)
{
    const QRectF box(10, 10, 200, 100);
    const QPointF first = box.center() + QPointF(100, -100);
    const QPointF second = box.center() + QPointF(-100, 0);
    enum Kind { Arc, Pie, Filled };
    for (Kind kind : {Arc, Pie, Filled}) {
        QImage canvas(220, 120, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        {
            CPainterDC dc(&canvas);
            CGraphics g(&dc);
            CGpPen pen;
            pen.width = 3;
            const CGpBrush brush;
            const int result = kind == Arc   ? DrawArcByPoints(&g, &pen, &box, first, second)
                               : kind == Pie ? DrawPieByPoints(&g, &pen, &box, first, second)
                                             : FillPieByPoints(&g, &brush, &box, first, second);
            EXPECT_EQ(result, GpOk);
        }
        // The edge for the outlines, two thirds of the way out for the fill.
        const double at = kind == Filled ? 0.67 : 1.0;
        // Short of the first ray, along the curve, past the second ray.
        const struct {
            double degrees;
            bool inked;
        } probes[] = {{35, false}, {55, true}, {90, true}, {170, true}, {190, false}, {270, false}};
        for (const auto& probe : probes)
            EXPECT_EQ(InkedNear(canvas, EllipseToward(box, probe.degrees, at)), probe.inked)
                << kind << " at " << probe.degrees;
    }
}
