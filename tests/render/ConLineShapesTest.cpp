#include "render/ConLineHops.h"
#include "render/ConLineShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

std::vector<POINT> Pts(std::initializer_list<POINT> l)
{
    return std::vector<POINT>(l);
}

std::vector<POINT> Line(int n)
{
    std::vector<POINT> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back(POINT{i * 10, (i % 2) * 10});
    return pts;
}

} // namespace

TEST(ConLineShapes, CornerCuttingUsesThePreviousPassValues)
{
    const auto in = Pts({{0, 0}, {64, 0}, {64, 64}});
    std::vector<POINT> out(6);
    ASSERT_EQ(CutCorners(3, in.data(), out.data(), 4, 2), 6);
    const POINT expected[6] = {{0, 0}, {36, 0}, {52, 4}, {60, 12}, {64, 28}, {64, 64}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out[size_t(i)].x, expected[i].x) << i;
        EXPECT_EQ(out[size_t(i)].y, expected[i].y) << i;
    }
    // Two points stay a straight line.
    EXPECT_EQ(CurveConPoints(2, in.data(), out.data(), false, nullptr, nullptr), 2);
}

// Each pass divides in whole units and truncates toward zero, so small
// coordinates keep the steps of that arithmetic: (10, 0) first moves by
// -10 / 4 = -2, not -2.5.
TEST(ConLineShapes, EveryPassDividesInWholeUnits)
{
    const auto in = Pts({{0, 0}, {10, 0}, {10, 10}});
    std::vector<POINT> out(6);
    ASSERT_EQ(CutCorners(3, in.data(), out.data(), 4, 2), 6);
    const POINT expected[6] = {{0, 0}, {6, 0}, {8, 0}, {10, 2}, {10, 4}, {10, 10}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out[size_t(i)].x, expected[i].x) << i;
        EXPECT_EQ(out[size_t(i)].y, expected[i].y) << i;
    }
}

TEST(ConLineShapes, LimitsAndTrackedIndexes)
{
    CPointArray out;
    auto fifty = Line(50);
    EXPECT_EQ(MakeConShapePoints(CONSHAPE_CURVE, 50, fifty.data(), out, 0, false, nullptr,
                                 nullptr, nullptr, 0),
              770);
    EXPECT_EQ(out.GetCount(), 770);
    EXPECT_EQ(out[769].x, fifty.back().x);
    auto fiftyOne = Line(51);
    EXPECT_EQ(MakeConShapePoints(CONSHAPE_CURVE, 51, fiftyOne.data(), out, 0, false, nullptr,
                                 nullptr, nullptr, 0),
              -1);
    // Coarse curves take 4 points a segment; smoothing refuses past its buffer.
    EXPECT_EQ(MakeConShapePoints(CONSHAPE_CURVE, 51, fiftyOne.data(), out, 0, true, nullptr,
                                 nullptr, nullptr, 0),
              49 * 4 + 2);
    EXPECT_EQ(MakeConShapePoints(CONSHAPE_SMOOTH, 51, fiftyOne.data(), out, 0, true, nullptr,
                                 nullptr, nullptr, 0),
              -1);

    int t1 = 1, t2 = 1;
    auto three = Line(3);
    std::vector<POINT> buf(kMaxShapePts);
    CurveConPoints(3, three.data(), buf.data(), false, &t1, &t2);
    EXPECT_EQ(t1, 8);
    EXPECT_EQ(t2, 9);
    t1 = 2;
    CurveConPoints(3, three.data(), buf.data(), false, &t1, nullptr);
    EXPECT_EQ(t1, 17);
}

TEST(ConLineShapes, SmoothingPassesThroughThePoints)
{
    const auto in = Pts({{0, 0}, {100, 0}, {100, 100}, {200, 100}});
    std::vector<POINT> out(kMaxShapePts);
    const int n = SmoothConPoints(4, in.data(), out.data(), false, nullptr, nullptr);
    ASSERT_EQ(n, 2 * 16 + 2);
    EXPECT_EQ(out[0].x, 0);
    EXPECT_EQ(out[size_t(n - 1)].x, 200);
    // Pushed outward, the curve comes closer to the corner than plain cutting.
    std::vector<POINT> plain(kMaxShapePts);
    CurveConPoints(4, in.data(), plain.data(), false, nullptr, nullptr);
    auto nearest = [](const std::vector<POINT>& pts, int count, POINT p) {
        double best = 1e9;
        for (int i = 0; i < count; ++i)
            best = std::min(best, std::hypot(double(pts[size_t(i)].x - p.x), double(pts[size_t(i)].y - p.y)));
        return best;
    };
    EXPECT_LT(nearest(out, n, {100, 100}), nearest(plain, n, {100, 100}));
}

TEST(ConLineShapes, RoundedCorners)
{
    std::vector<POINT> out(kMaxShapePts);
    // Segments shorter than 10 keep the corner sharp.
    const auto small = Pts({{0, 0}, {8, 0}, {8, 8}});
    EXPECT_EQ(RoundConCorners(3, small.data(), out.data(), 20, false, nullptr, nullptr, nullptr, 0), 3);
    EXPECT_EQ(RoundConCorners(3, small.data(), nullptr, 20, false, nullptr, nullptr, nullptr, 0), 12);

    const auto big = Pts({{0, 0}, {100, 0}, {100, 100}, {200, 100}});
    int t1 = 1, t2 = 2;
    int extra[2] = {2, 3};
    const int n = RoundConCorners(4, big.data(), out.data(), 20, false, &t1, &t2, extra, 2);
    ASSERT_EQ(n, 22);
    EXPECT_EQ(out[1].x, 80);  // the corner starts at the radius from the point
    EXPECT_EQ(out[1].y, 0);
    EXPECT_EQ(out[10].x, 100);
    EXPECT_EQ(out[10].y, 20);
    EXPECT_EQ(t1, 1 + 4);
    EXPECT_EQ(t2, 11 + 4);
    EXPECT_EQ(extra[0], 2 + 9);
    EXPECT_EQ(extra[1], 3 + 18);
}

TEST(ConLineHops, CircleTableAndArcs)
{
    const POINT* t = HopCircleTable();
    EXPECT_EQ(t[0].x, 0);
    EXPECT_EQ(t[0].y, 500);
    EXPECT_EQ(t[16].x, 500);
    EXPECT_EQ(t[16].y, 0);
    EXPECT_EQ(t[32].x, 1000);
    EXPECT_EQ(t[48].y, 1000);

    std::vector<POINT> arc(65);
    ASSERT_EQ(MakeHopArc(arc.data(), {44, 0}, {56, 0}, {50, 0}, 6), 33);
    EXPECT_EQ(arc[0].x, 44);
    EXPECT_EQ(arc[16].y, -6);  // over the top
    EXPECT_EQ(arc[32].x, 56);
    ASSERT_EQ(MakeHopArc(arc.data(), {50, 44}, {50, 56}, {50, 50}, 6), 33);
    EXPECT_EQ(arc[16].x, 56);  // over the right side
}

TEST(ConLineHops, HopsOnSegmentsAndOverCorners)
{
    CPointArray line(8), out;
    const POINT straight[2] = {{0, 0}, {100, 0}};
    line.SetPoints(straight, 2);
    const POINT x[1] = {{50, 0}};
    const int seg[1] = {0};
    const int n = AddLineHops(line, out, x, 1, seg, 6);
    ASSERT_GT(n, 10);
    EXPECT_EQ(out[1].x, 44);
    int top = 0;
    for (int i = 0; i < n; ++i)
        top = std::min<int>(top, out[i].y);
    EXPECT_EQ(top, -6);
    EXPECT_EQ(out[n - 2].x, 56);
    EXPECT_EQ(out[n - 1].x, 100);
    for (int r : {1, 129})
        EXPECT_EQ(AddLineHops(line, out, x, 1, seg, r), -1) << r;
    EXPECT_EQ(AddLineHops(line, out, x, 0, seg, 6), -1);

    // Near a gentle bend the hop goes over the corner; near a right angle not.
    const POINT gentle[3] = {{0, 0}, {100, 0}, {200, 3}};
    line.SetPoints(gentle, 3);
    const POINT nearCorner[1] = {{98, 0}};
    EXPECT_GT(AddLineHops(line, out, nearCorner, 1, seg, 6), 10);
    const POINT square[3] = {{0, 0}, {100, 0}, {100, 100}};
    line.SetPoints(square, 3);
    EXPECT_EQ(AddLineHops(line, out, nearCorner, 1, seg, 6), 3);

    // The hop over a corner is made only when the cut points seen from the
    // crossing lie more than 150 degrees apart: a 30 degree turn gives about
    // 160 degrees there, a 60 degree turn about 139.
    struct Bend { POINT end; bool hop; };
    for (const Bend& b : {Bend{{187, 50}, true}, Bend{{150, 87}, false}}) {
        const POINT bent[3] = {{0, 0}, {100, 0}, b.end};
        line.SetPoints(bent, 3);
        EXPECT_EQ(AddLineHops(line, out, nearCorner, 1, seg, 6) > 3, b.hop) << b.end.x << "," << b.end.y;
    }
}

// A corner's radius is at most half of each leg, so two corners on one short
// leg meet in its middle; a smoothed line tracks its label segment as a curve does.
TEST(ConLineShapes, ShortLegsHalveTheCornerAndSmoothLinesTrackSegments)
{
    std::vector<POINT> out(kMaxShapePts);
    const auto shortLeg = Pts({{70, 0}, {100, 0}, {100, 100}});
    ASSERT_EQ(RoundConCorners(3, shortLeg.data(), out.data(), 20, false, nullptr, nullptr, nullptr, 0), 12);
    EXPECT_EQ(out[1].x, 85);  // radius 15, half of the 30-unit leg
    EXPECT_EQ(out[1].y, 0);
    EXPECT_EQ(out[10].x, 100);
    EXPECT_EQ(out[10].y, 15);

    const auto in = Pts({{0, 0}, {100, 0}, {100, 100}, {200, 100}});
    int t1 = 1, t2 = 1;
    SmoothConPoints(4, in.data(), out.data(), false, &t1, &t2);
    EXPECT_EQ(t1, 8);
    EXPECT_EQ(t2, 9);
}

// A line whose flags name several shapes takes the first of curve, smooth and
// rounded corners, in that order (a file may hold any combination).
TEST(ConLineShapes, TheFirstShapeFlagInTheOrderCurveSmoothRoundDecides)
{
    const auto in = Pts({{0, 0}, {100, 0}, {100, 100}, {200, 100}});
    auto shape = [&](DWORD flags) {
        CPointArray out;
        const int n = MakeConShapePoints(flags, int(in.size()), in.data(), out, 20, false, nullptr, nullptr,
                                         nullptr, 0);
        std::vector<std::pair<int, int>> pts;
        for (int i = 0; i < n; ++i)
            pts.emplace_back(out[i].x, out[i].y);
        return pts;
    };
    const auto curve = shape(CONSHAPE_CURVE), smooth = shape(CONSHAPE_SMOOTH), round = shape(CONSHAPE_ROUND);
    // The three shapes differ on this line, so each row below tells them apart.
    ASSERT_NE(curve, smooth);
    ASSERT_NE(curve, round);
    ASSERT_NE(smooth, round);
    const struct {
        DWORD flags;
        const std::vector<std::pair<int, int>>& expected;
    } rows[] = {
        {CONSHAPE_CURVE | CONSHAPE_SMOOTH, curve},
        {CONSHAPE_CURVE | CONSHAPE_ROUND, curve},
        {CONSHAPE_CURVE | CONSHAPE_SMOOTH | CONSHAPE_ROUND, curve},
        {CONSHAPE_SMOOTH | CONSHAPE_ROUND, smooth},
    };
    for (const auto& row : rows)
        EXPECT_EQ(shape(row.flags), row.expected) << row.flags;
}
