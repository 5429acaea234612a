// The outline drawers put the operations' pixels on a real device context.
#include "SymbolTestSupport.h"
#include "common/EllipseProbe.h"
#include "platform/CGraphics.h"
#include "platform/CPainterDC.h"
#include "platform/GdiObjects.h"
#include "shapes/OutlineDraw.h"

#include <QImage>
#include <gtest/gtest.h>

#include <vector>

namespace {
QImage White(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// Draws the symbol's outline sub-program with `draw`, one operation at a time.
template <class Draw>
void DrawOutline(const SymbolBuilder& b, Draw draw)
{
    const BYTE* start = b.sym.m_program.data();
    const BYTE* end = start + b.sym.m_nProgramLength;
    const BYTE* cur = start + b.sym.m_nOutlinePos;
    while (cur < end && *cur != kOpEndOutline) {
        const BYTE op = *cur++;
        ASSERT_TRUE(draw(op, cur, end));
    }
}
} // namespace

TEST(OutlineDraw, GdiRectangleGetsItsRightAndBottomEdge)
{
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) {
        w.Rect(kOpRect, CFltRect(2, 2, 7, 6));
        w.Line({0, 9}, {9, 9});
    });
    QImage img = White(12, 12);
    CPainterDC dc(&img);
    dc.SelectStockObject(NULL_BRUSH);
    DrawOutline(b, [&](BYTE op, const BYTE*& c, const BYTE* e) {
        return DrawOutlineOpGdi(op, c, e, dc, 0);
    });
    dc.Flush();
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(img.pixel(2, 2), black);
    EXPECT_EQ(img.pixel(7, 6), black);   // the mapped corner itself is drawn
    EXPECT_NE(img.pixel(8, 6), black);
    EXPECT_NE(img.pixel(4, 4), black);   // no fill with the null brush
    EXPECT_EQ(img.pixel(0, 9), black);
    EXPECT_NE(img.pixel(9, 9), black);   // lines leave out their last pixel
}

TEST(OutlineDraw, SkipAndNoPenOnlyAdvance)
{
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(1, 1, 8, 8)); });
    for (int pen : {0, 5}) {
        QImage img = White(10, 10);
        CPainterDC dc(&img);
        DrawOutline(b, [&](BYTE op, const BYTE*& c, const BYTE* e) {
            return DrawOutlineOpGdi(op, c, e, dc, pen, pen == 0);
        });
        dc.Flush();
        EXPECT_EQ(img.pixel(1, 1), qRgb(255, 255, 255)) << pen;
    }
}

TEST(OutlineDraw, GraphicsFillAndStroke)
{
    SymbolBuilder b;
    const CFltPoint tri[3] = {{2, 2}, {18, 2}, {2, 18}};
    b.Outline([&](COutlineWriter& w) {
        w.Points(kOpPolygon, tri, 3);
        w.ArcLike(kOpChord, CFltRect(0, 0, 20, 20), {20, 10}, {0, 10});
    });
    QImage img = White(24, 24);
    CPainterDC dc(&img);
    CGraphics g(&dc);
    CGpBrush red;
    red.color = 0xFFFF0000;
    DrawOutline(b, [&](BYTE op, const BYTE*& c, const BYTE* e) {
        return FillSymbolOutline(op, c, e, g, red);
    });
    dc.Flush();
    EXPECT_EQ(img.pixel(5, 5), qRgb(255, 0, 0));      // inside the triangle
    EXPECT_EQ(img.pixel(17, 17), qRgb(255, 255, 255)); // outside both
    // The chord from the right to the left radial runs counter-clockwise on
    // the screen: through the top half of the circle.
    EXPECT_EQ(img.pixel(16, 5), qRgb(255, 0, 0));
}

// Arcs, chords and pies reach the device context: each puts its curve's pixels
// on the image (the arc runs counter-clockwise from the start radial, so the
// upper half of the box here).
TEST(OutlineDraw, GdiArcChordAndPieAreDrawn)
{
    for (BYTE op : {kOpArc, kOpChord, kOpPie}) {
        SymbolBuilder b;
        b.Outline([op](COutlineWriter& w) { w.ArcLike(op, CFltRect(1, 1, 17, 17), {17, 9}, {1, 9}); });
        QImage img = White(20, 20);
        CPainterDC dc(&img);
        dc.SelectStockObject(NULL_BRUSH);
        DrawOutline(b, [&](BYTE o, const BYTE*& c, const BYTE* e) {
            return DrawOutlineOpGdi(o, c, e, dc, 0);
        });
        dc.Flush();
        EXPECT_EQ(img.pixel(9, 1), qRgb(0, 0, 0)) << int(op);    // top of the curve
        EXPECT_NE(img.pixel(9, 17), qRgb(0, 0, 0)) << int(op);   // the lower half stays blank
    }
}

// A line drawn with a dash style goes through the styled-line stroker and
// still reaches the device context.
TEST(OutlineDraw, GdiStyledLineIsDrawn)
{
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) { w.Line({1, 5}, {15, 5}); });
    QImage img = White(20, 10);
    CPainterDC dc(&img);
    DrawOutline(b, [&](BYTE op, const BYTE*& c, const BYTE* e) {
        return DrawOutlineOpGdi(op, c, e, dc, 1);
    });
    dc.Flush();
    EXPECT_EQ(img.pixel(1, 5), qRgb(0, 0, 0));
}

// The device context and the graphics object draw a symbol's arc or pie over
// the same stretch of its ellipse, even when the ellipse is not a circle: from
// the ray through the first point counter-clockwise to the ray through the
// second, and the whole ellipse when both rays are one.
TEST(OutlineDraw, ArcsAndPiesSpanTheSameRaysOnBothDevices)
{
    const CFltRect oval(10, 10, 210, 110);
    const CFltRect circle(60, 10, 160, 110);
    const struct {
        BYTE op;
        CFltRect box;
        CFltPoint first, second;
        std::vector<double> inked, blank;   // directions, degrees
    } cases[] = {
        // Up-right (45 degrees) round to the left of a 200 by 100 ellipse.
        {kOpArc, oval, {210, -40}, {10, 60}, {55, 90, 170}, {35, 190, 270}},
        {kOpPie, oval, {210, -40}, {10, 60}, {55, 90, 170}, {35, 190, 270}},
        // From the left round through the bottom to up-right.
        {kOpArc, oval, {10, 60}, {210, -40}, {190, 270, 35}, {55, 90, 170}},
        // Both points down and right of the centre, on one ray.
        {kOpArc, circle, {160, 110}, {210, 160}, {0, 90, 180, 270}, {}},
        {kOpPie, circle, {160, 110}, {210, 160}, {0, 90, 180, 270}, {}},
    };
    for (const auto& c : cases) {
        SymbolBuilder b;
        b.Outline([&](COutlineWriter& w) { w.ArcLike(c.op, c.box, c.first, c.second); });
        const QRectF box(QPointF(c.box.left, c.box.top), QPointF(c.box.right, c.box.bottom));
        for (bool graphics : {false, true}) {
            QImage img = White(220, 120);
            CPen thick(PS_SOLID, 3, RGB(0, 0, 0));
            {
                CPainterDC dc(&img);
                dc.SelectObject(&thick);
                dc.SelectStockObject(NULL_BRUSH);
                CGraphics g(&dc);
                CGpPen pen;
                pen.width = 3;
                DrawOutline(b, [&](BYTE op, const BYTE*& cur, const BYTE* e) {
                    return graphics ? DrawSymbolOutline(op, cur, e, g, pen, 0)
                                    : DrawOutlineOpGdi(op, cur, e, dc, 0);
                });
                dc.Flush();
            }
            for (double deg : c.inked)
                EXPECT_TRUE(InkedNear(img, EllipseToward(box, deg)))
                    << int(c.op) << " graphics " << graphics << " at " << deg;
            for (double deg : c.blank)
                EXPECT_FALSE(InkedNear(img, EllipseToward(box, deg)))
                    << int(c.op) << " graphics " << graphics << " at " << deg;
        }
    }
}

// A dashed rounded rectangle's dashes start on the top side, half a corner in
// from the left, and run clockwise: right along the top, then down the right
// side.
TEST(OutlineDraw, DashedRoundRectStartsOnTheTopSideClockwise)
{
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) { w.RoundRect(CFltRect(10, 10, 110, 60), {20, 20}); });
    QImage img = White(120, 70);
    {
        CPainterDC dc(&img);
        CGraphics g(&dc);
        CGpPen pen;
        pen.width = 2;
        pen.dashStyle = GpDashStyle::Custom;
        pen.dashPattern = {5, 5};   // 10 on, 10 off
        DrawOutline(b, [&](BYTE op, const BYTE*& cur, const BYTE* e) {
            return DrawSymbolOutline(op, cur, e, g, pen, 0);
        });
        dc.Flush();
    }
    // Top side: the first dash covers x 20..30 from the start at 20.
    EXPECT_TRUE(InkedNear(img, {25, 10}));
    EXPECT_FALSE(InkedNear(img, {35, 10}));
    EXPECT_TRUE(InkedNear(img, {45, 10}));
    EXPECT_FALSE(InkedNear(img, {55, 10}));
    // Right side, about 95.7 along the path at y 20 (80 of top side and a
    // quarter of the corner circle): off to y 24.3, on to 34.3, off to 44.3.
    EXPECT_TRUE(InkedNear(img, {110, 29}));
    EXPECT_FALSE(InkedNear(img, {110, 39}));
}

// A rectangle and a line of a dashed style are stroked by the styled-line
// stroker: the dashes are the style's, whatever the pen handed in carries
// (here a solid one), at the pen's colour and width.
TEST(OutlineDraw, GraphicsStyledPartsTakeTheStylesDashes)
{
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) {
        w.Rect(kOpRect, CFltRect(10, 10, 90, 50));
        w.Line({10, 70}, {90, 70});
    });
    QImage img = White(100, 80);
    {
        CPainterDC dc(&img);
        CGraphics g(&dc);
        CGpPen pen;   // solid
        pen.width = 2;
        pen.color = 0xFF0000FF;
        DrawOutline(b, [&](BYTE op, const BYTE*& cur, const BYTE* e) {
            return DrawSymbolOutline(op, cur, e, g, pen, 1);
        });
        dc.Flush();
    }
    // Style 1 at width 2: 24 drawn, 8 left out, from the start of each part.
    for (int y : {10, 70}) {
        EXPECT_TRUE(InkedNear(img, {20, double(y)})) << y;
        EXPECT_EQ(img.pixel(20, y) & 0xFFFFFF, 0x0000FFu) << y;
        EXPECT_FALSE(InkedNear(img, {38, double(y)})) << y;
        EXPECT_TRUE(InkedNear(img, {50, double(y)})) << y;
    }
}

// Point lists of no point or one draw and fill nothing, on either device and
// in any style, and each drawer steps past them to the next operation.
TEST(OutlineDraw, PointListsOfOneOrNoPointsDrawNothing)
{
    const CFltPoint one{5, 5};
    SymbolBuilder b;
    b.Outline([&](COutlineWriter& w) {
        w.Points(kOpPolyline, &one, 0);
        w.Points(kOpPolyline, &one, 1);
        w.Points(kOpPolygon, &one, 0);
        w.Points(kOpPolygon, &one, 1);
        w.Line({1, 15}, {18, 15});
    });
    for (int device = 0; device < 4; ++device) {
        QImage img = White(20, 20);
        {
            CPainterDC dc(&img);
            CGraphics g(&dc);
            CGpPen pen;
            pen.width = 3;
            CGpBrush brush;
            int drawn = 0;
            DrawOutline(b, [&](BYTE op, const BYTE*& cur, const BYTE* e) {
                ++drawn;
                switch (device) {
                case 0: return DrawOutlineOpGdi(op, cur, e, dc, 0);
                case 1: return DrawOutlineOpGdi(op, cur, e, dc, 1);
                case 2: return DrawSymbolOutline(op, cur, e, g, pen, 1);
                default: return FillSymbolOutline(op, cur, e, g, brush);
                }
            });
            EXPECT_EQ(drawn, 5) << device;
            dc.Flush();
        }
        EXPECT_FALSE(InkedNear(img, {5, 5})) << device;
        // The line after them is still found (and drawn but by the fill).
        EXPECT_EQ(InkedNear(img, {3, 15}), device != 3) << device;
    }
}
