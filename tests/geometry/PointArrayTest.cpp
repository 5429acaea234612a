/*
 * Tests CPointArray's buffer ownership, its outline and length queries, its nearest-point queries,
 * and its polygon containment and union. It also covers the free point-run helpers that close,
 * map, insert into, reduce and smooth raw point arrays, and CSerialStamp ordering. PointsOf and
 * SetFrom move points between arrays and vectors, so each expectation compares a whole sequence.
 * Every test builds its own arrays. The only shared state is g_traced and the global trace hook,
 * which ReduceTracesEveryPoint swaps out and then puts back.
 */
#include "core/Trace.h"
#include "geometry/CPointArray.h"
#include "core/CSerialStamp.h"
#include "geometry/IntGeometry.h"
#include "geometry/PointRuns.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Gives googletest a readable form for CPoint in failure messages, as (x,y); the CRect overload
// below prints left, top, right and bottom in that order.
static void PrintTo(const CPoint& p, std::ostream* os)
{
    *os << "(" << p.x << "," << p.y << ")";
}
static void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace {
// Copies only the first GetCount points, so spare capacity never shows up in a comparison.
std::vector<CPoint> PointsOf(const CPointArray& arr)
{
    return std::vector<CPoint>(arr.GetData(), arr.GetData() + arr.GetCount());
}

// A capacity of 0 sizes the buffer to exactly the given points; a larger one leaves room for
// points added later.
void SetFrom(CPointArray& arr, const std::vector<CPoint>& pts, int capacity = 0)
{
    arr.Alloc(capacity ? capacity : int(pts.size()));
    arr.SetPoints(pts.data(), int(pts.size()));
}

// Closed square: the fifth point repeats the first, so four corners take five points.
const std::vector<CPoint> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};

std::string g_traced;
// Replaces the geometry trace hook in ReduceTracesEveryPoint. Each call is formatted into a
// 256-byte line, so longer output is cut, and then appended to g_traced. The return is vsnprintf's
// count, which can exceed what was kept.
int RecordTrace(const char* format, ...)
{
    char line[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    g_traced += line;
    return n;
}
} // namespace

TEST(PointArray, DefaultArrayRefusesPointsUntilAllocated)
{
    CPointArray arr;
    // A default array reports a capacity of INT_MAX yet has no buffer, so every write below is
    // refused until Alloc succeeds.
    EXPECT_EQ(arr.GetCapacity(), INT_MAX);
    EXPECT_FALSE(arr.OwnsBuffer());
    EXPECT_FALSE(arr.Add(CPoint(1, 1)));
    // No buffer: nothing may be copied, whatever the capacity says.
    EXPECT_FALSE(arr.SetPoints(kSquare.data(), 5));
    EXPECT_FALSE(arr.SetCount(3));
    // A negative size is refused; Alloc(2) then gives an owned buffer of exactly two points.
    EXPECT_FALSE(arr.Alloc(-1));
    ASSERT_TRUE(arr.Alloc(2));
    EXPECT_TRUE(arr.OwnsBuffer());
    EXPECT_TRUE(arr.Add(CPoint(1, 1)));
    EXPECT_TRUE(arr.Add(CPoint(2, 2)));
    EXPECT_TRUE(arr.IsFull());
    EXPECT_FALSE(arr.Add(CPoint(3, 3)));
    EXPECT_FALSE(arr.SetPoints(kSquare.data(), 3));
    // Free returns true only when it released an owned buffer, so the second call returns false.
    EXPECT_TRUE(arr.Free());
    EXPECT_EQ(arr.GetCapacity(), 2); // Free keeps the capacity
    EXPECT_EQ(arr.GetCount(), 0);
    EXPECT_FALSE(arr.Free());
}

TEST(PointArray, ViewsNeverFreeTheirBuffer)
{
    CPoint buffer[4] = {{1, 2}, {3, 4}};
    {
        // Wraps caller memory with two points in use and room for four, without owning it.
        CPointArray view(buffer, 2, 4);
        EXPECT_FALSE(view.OwnsBuffer());
        EXPECT_TRUE(view.Add(CPoint(5, 6)));
        EXPECT_FALSE(view.Free()); // drops the view, deletes nothing
        // After Free the view no longer points at the caller's array.
        EXPECT_EQ(view.GetData(), nullptr);
        view.Attach(buffer, 9, 4); // a count beyond the capacity is cut
        EXPECT_EQ(view.GetCount(), 4);
    }
    // The point added through the view stayed in the caller's array after the view went out of
    // scope.
    EXPECT_EQ(buffer[2], CPoint(5, 6));

    CPointArray owner;
    SetFrom(owner, kSquare);
    // A view of points 1 to 3 inside owner's own buffer, so source and destination overlap.
    CPointArray alias(owner.GetData() + 1, 3, 3);
    EXPECT_TRUE(owner.CopyFrom(alias)); // copies out of its own buffer safely
    EXPECT_EQ(PointsOf(owner), std::vector<CPoint>(kSquare.begin() + 1, kSquare.begin() + 4));
    // Copying an array onto itself keeps its points and count.
    EXPECT_TRUE(owner.CopyFrom(owner));
    EXPECT_EQ(owner.GetCount(), 3);
    // Moving hands the owned buffer over and leaves the source with no data; the move assignment
    // below hands it back.
    CPointArray moved(std::move(owner));
    EXPECT_EQ(moved.GetCount(), 3);
    EXPECT_TRUE(moved.OwnsBuffer());
    EXPECT_EQ(owner.GetData(), nullptr);
    owner = std::move(moved);
    EXPECT_EQ(owner.GetCount(), 3);
}

TEST(PointArray, BoundsOutlinesAndVertices)
{
    CPointArray arr(8);
    // The outline runs from left/top through right/top, right/bottom and left/bottom back to the
    // start, five points in all.
    ASSERT_TRUE(arr.SetRectOutline(CRect(-20, -30, -5, -10)));
    EXPECT_EQ(PointsOf(arr), (std::vector<CPoint>{{-20, -30}, {-5, -30}, {-5, -10}, {-20, -10},
                                                  {-20, -30}}));
    EXPECT_TRUE(arr.IsClosed());
    // Only exact vertices match, not points lying on an edge.
    EXPECT_TRUE(arr.ContainsVertex(CPoint(-5, -10)));
    EXPECT_FALSE(arr.ContainsVertex(CPoint(-5, -11)));
    // Right and bottom start at 0: a polygon wholly left of and above 0
    // reports 0 there.
    RECT rc{};
    ASSERT_TRUE(arr.GetBoundingRect(rc));
    EXPECT_EQ(CRect(rc), CRect(-20, -30, 0, 0));
    const CPoint tri[4] = {{-10, -10}, {-5, -20}, {-1, -3}, {-10, -10}};
    // PtsBoundingRect applies the same zero start to a bare point array: every x and y here is
    // negative, so right and bottom stay 0.
    ASSERT_TRUE(PtsBoundingRect(4, tri, rc));
    EXPECT_EQ(CRect(rc), CRect(-10, -20, 0, 0));
    const CPoint right[4] = {{5, 7}, {30, 9}, {12, 40}, {5, 7}};
    // With positive coordinates the maxima exceed 0 and show through.
    ASSERT_TRUE(PtsBoundingRect(4, right, rc));
    EXPECT_EQ(CRect(rc), CRect(5, 7, 30, 40));
    EXPECT_FALSE(PtsBoundingRect(3, tri, rc));
    // A null array is refused even with a valid count.
    EXPECT_FALSE(PtsBoundingRect(4, nullptr, rc));

    CPointArray small(4);
    EXPECT_FALSE(small.SetRectOutline(CRect(0, 0, 1, 1))); // five points do not fit

    // Maps linearly from the outline's own rect to a 150 by 200 one: (-5,-10), the source's
    // right/bottom corner, lands on (150,200).
    arr.MapBetweenRects(CRect(-20, -30, -5, -10), CRect(0, 0, 150, 200));
    EXPECT_EQ(arr[2], CPoint(150, 200));
}

TEST(PointArray, TwoSpanOutlines)
{
    CPointArray arr(8);
    ASSERT_TRUE(arr.SetTwoRectOutline(CLineSeg(0, 50, 100, 60), CLineSeg(0, 10, 100, 20)));
    // From these spans the result is the rectangle x 0..100, y 10..50, starting at (0,10).
    EXPECT_EQ(PointsOf(arr),
              (std::vector<CPoint>{{0, 10}, {100, 10}, {100, 50}, {0, 50}, {0, 10}}));
    ASSERT_TRUE(arr.SetTwoRectOutline(CLineSeg(30, 0, 40, 10), CLineSeg(10, 0, 20, 10)));
    EXPECT_EQ(PointsOf(arr), (std::vector<CPoint>{{10, 0}, {10, 10}, {40, 10}, {40, 0}, {10, 0}}));
    // Spans that share no x range give a seven-point closed outline that starts at (0,0) and has
    // (90,60) as its fourth point.
    ASSERT_TRUE(arr.SetTwoRectOutline(CLineSeg(50, 50, 90, 60), CLineSeg(0, 0, 40, 10)));
    EXPECT_EQ(arr.GetCount(), 7);
    EXPECT_TRUE(arr.IsClosed());
    EXPECT_EQ(arr[0], CPoint(0, 0));
    EXPECT_EQ(arr[3], CPoint(90, 60));
    // A refused outline leaves the array empty rather than holding the previous one.
    EXPECT_FALSE(arr.SetTwoRectOutline(CLineSeg(0, 50, 40, 60), CLineSeg(50, 0, 90, 10)));
    EXPECT_EQ(arr.GetCount(), 0);
}

TEST(PointArray, PtAtLength)
{
    CPointArray arr;
    // Total length 20: 10 along x, then 10 up.
    SetFrom(arr, {{0, 0}, {10, 0}, {10, 10}});
    struct Case {
        double d;
        CPoint pt;
        int segment, next;
    } cases[] = {
        {0.0, {0, 0}, -1, 1},    {-3.0, {0, 0}, -1, 1},  {5.0, {5, 0}, 0, 1},
        {10.0, {10, 0}, 0, 2},   {12.5, {10, 3}, 1, 2},  {20.0, {10, 10}, 1, -1},
        {25.0, {10, 10}, 2, -1}, {NAN, {10, 10}, 2, -1},
    };
    // For 12.5 the point is 2.5 into segment 1, which is (10, 2.5), reported as (10,3). At exactly
    // 10 it is the shared vertex, with segment 0 and next 2. Lengths at or below 0 give the start
    // with segment -1. Lengths past the end, and NaN, give the last point with segment 2 and next
    // -1.
    for (const Case& c : cases) {
        // 99 is no valid index, so each check shows that PtAtLength wrote both outputs.
        int segment = 99, next = 99;
        EXPECT_EQ(arr.PtAtLength(c.d, &segment, &next), c.pt) << c.d;
        EXPECT_EQ(segment, c.segment) << c.d;
        EXPECT_EQ(next, c.next) << c.d;
    }
    EXPECT_DOUBLE_EQ(arr.Length(), 20.0);
    // Length(n) measures the first n points: two give 10, one gives 0, and a count past the end
    // measures the whole line.
    EXPECT_DOUBLE_EQ(arr.Length(2), 10.0);
    EXPECT_DOUBLE_EQ(arr.Length(99), 20.0);
    EXPECT_DOUBLE_EQ(arr.Length(1), 0.0);
    CPointArray none;
    int segment = 99, next = 99;
    // An empty array yields (0,0) and -1 for both indices.
    EXPECT_EQ(none.PtAtLength(3.0, &segment, &next), CPoint(0, 0));
    EXPECT_EQ(segment, -1);
    EXPECT_EQ(next, -1);
}

TEST(PointArray, NearestPoint)
{
    CPointArray arr;
    SetFrom(arr, {{0, 0}, {10, 0}, {10, 10}});
    int segment = -9;
    // The foot on the end of segment 0 reports the following segment.
    EXPECT_EQ(arr.NearestPt(12, -3, &segment), CPoint(10, 0));
    EXPECT_EQ(segment, 1);
    EXPECT_EQ(arr.NearestPt(5, 0, &segment), CPoint(5, 0));
    EXPECT_EQ(segment, 0);
    EXPECT_EQ(arr.NearestPt(14, 6, &segment), CPoint(10, 6));
    EXPECT_EQ(segment, 1);
    // The foot from (14,6) is (10,6) on segment 1, 4 units away.
    EXPECT_EQ(arr.NearestDistance(14, 6), 4);
    POINT foot{};
    // (12,6) is 2 units from the line, within tolerance 3. (13,6) is exactly 3 away and misses, so
    // a hit needs a distance below the tolerance.
    EXPECT_TRUE(arr.HitTest(12, 6, 3, &foot));
    EXPECT_EQ(CPoint(foot), CPoint(10, 6));
    EXPECT_FALSE(arr.HitTest(13, 6, 3, &foot));
    CPoint one[1] = {{7, 7}};
    // A single point is its own nearest point, on segment 0.
    EXPECT_EQ(CPointArray(one, 1, 1).NearestPt(0, 0, &segment), CPoint(7, 7));
    EXPECT_EQ(segment, 0);
    // From the centre all four sides are 5 away, and the top side is the one returned. An outside
    // point goes to the nearest side, here the left one at (0,4).
    EXPECT_EQ(NearestPtOnRectOutline(CRect(0, 0, 10, 10), CPoint(5, 5)), CPoint(5, 0));
    EXPECT_EQ(NearestPtOnRectOutline(CRect(0, 0, 10, 10), CPoint(-3, 4)), CPoint(0, 4));
}

TEST(PointRuns, CloseMapAndInsert)
{
    CPoint pts[6] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    int count = 4;
    // With count 4 and capacity 4 there is no slot for the copy of the first point.
    EXPECT_FALSE(ClosePolygonPts(count, pts, 4)); // no room for the closing point
    EXPECT_TRUE(ClosePolygonPts(count, pts, 6));
    EXPECT_EQ(count, 5);
    EXPECT_TRUE(IsPolyClosed(count, pts));
    EXPECT_TRUE(ClosePolygonPts(count, pts, 6)); // already closed: unchanged
    EXPECT_EQ(count, 5);
    const CRect from(0, 0, 10, 10), to(0, 0, 2048, 2048), flat(0, 0, 10, 0);
    // A source rect of zero height is refused, and so is a null target.
    EXPECT_FALSE(MapPtsBetweenRects(count, pts, 6, &flat, &to));
    EXPECT_FALSE(MapPtsBetweenRects(count, pts, 6, &from, nullptr));
    ASSERT_TRUE(MapPtsBetweenRects(count, pts, 6, &from, &to));
    // Scaling by 204.8 on both axes sends the corner (10,10) to (2048,2048).
    EXPECT_EQ(pts[2], CPoint(2048, 2048));

    CPoint line[8] = {{0, 0}, {10, 0}, {20, 0}};
    int n = 3;
    const CPoint run[3] = {{0, 0}, {5, 5}, {10, 0}};
    // The run's first point equals the new predecessor and its last the new
    // successor: only (5, 5) goes in.
    ASSERT_TRUE(InsertPtsIntoPolyline(line, n, 8, run, 3, 1));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(line[1], CPoint(5, 5));
    EXPECT_EQ(line[2], CPoint(10, 0));
    EXPECT_EQ(line[3], CPoint(20, 0));
    EXPECT_FALSE(InsertPtsIntoPolyline(line, n, 8, run, 3, 4));  // index == count
    EXPECT_FALSE(InsertPtsIntoPolyline(line, n, 8, run, 3, -1));
    EXPECT_FALSE(InsertPtsIntoPolyline(line, n, 8, run, 0, 1));
    // At index 3 the predecessor is (10,0) and the successor (20,0), so neither end of the run is
    // trimmed: 4 plus 3 makes 7, more than capacity 5.
    EXPECT_FALSE(InsertPtsIntoPolyline(line, n, 5, run, 3, 3)); // does not fit
    const CPoint same[1] = {{5, 5}};
    // At index 2 the predecessor is already (5,5), so the one point is trimmed and nothing is
    // inserted; count stays 4.
    EXPECT_FALSE(InsertPtsIntoPolyline(line, n, 8, same, 1, 2)); // nothing remains
    EXPECT_EQ(n, 4);
}

TEST(PointRuns, NextPolyIndexWrapsClosedArrays)
{
    CPointArray closed, open;
    // The closed square has 5 points with the last repeating the first; the open one has 4.
    SetFrom(closed, kSquare);
    SetFrom(open, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    struct Case {
        const CPointArray* arr;
        int index;
        bool backwards;
        int next;
    } cases[] = {
        {&closed, 0, true, 3},  {&closed, 4, false, 1}, {&closed, 2, false, 3},
        {&closed, 2, true, 1},  {&open, 0, true, 3},    {&open, 3, false, 0},
        {&closed, 6, false, -1}, {&closed, -1, true, -1}, {&open, 5, true, -1},
        // One past the end still steps: back to the last point, or wrapping on.
        {&open, 4, true, 3},     {&open, 4, false, 0},    {&closed, 5, false, 1},
    };
    // In the closed array the repeated closing point is skipped: back from 0 goes to 3, and
    // forward from 4 goes to 1. The open array wraps between 0 and 3 directly. Indices past the
    // count, or below 0, give -1.
    for (const Case& c : cases)
        EXPECT_EQ(NextPolyIndex(*c.arr, c.index, c.backwards), c.next) << c.index;
}

TEST(PointRuns, ReduceDropsStraightVertices)
{
    // The angle at (59, 57) is straight, though its cosine rounds below -1.
    CPoint pts[4] = {{0, 0}, {59, 57}, {177, 171}, {177, 400}};
    int count = 4;
    // (59,57) lies on the line from (0,0) to (177,171), since 177 and 171 are three times 59 and
    // 57. Its angle is 180 degrees, above the 170 threshold, so it is dropped.
    EXPECT_TRUE(ReducePolylinePts(count, pts, 170.0, false));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(pts[1], CPoint(177, 171));

    CPoint corner[5] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    count = 5;
    // Every corner of the square is 90 degrees, below 170, so nothing goes and the call returns
    // false.
    EXPECT_FALSE(ReducePolylinePts(count, corner, 170.0, false));
    EXPECT_EQ(count, 5);
    count = 3;
    // The first three corners alone, with a right angle in the middle, are kept as well.
    EXPECT_FALSE(ReducePolylinePts(count, corner, 170.0, false));
    EXPECT_FALSE(ReducePolylinePts(count, nullptr, 170.0, false));
}

TEST(PointRuns, ReduceTracesEveryPoint)
{
    g_traced.clear();
    // The hook is restored straight after the call and before the check, so later tests trace
    // through DiagPrintf again.
    g_pfnGeomTrace = RecordTrace;
    CPoint pts[4] = {{0, 0}, {5, -5}, {9, 0}, {20, 30}};
    int count = 4;
    ReducePolylinePts(count, pts, 170.0, false);
    g_pfnGeomTrace = &DiagPrintf;
    EXPECT_EQ(g_traced, "    pPts[0] = CPoint(0,0)\n    pPts[1] = CPoint(5,-5)\n"
                        "    pPts[2] = CPoint(9,0)\n    pPts[3] = CPoint(20,30)\n");
}

TEST(PointRuns, SmoothingKeepsEndsAndStraightRuns)
{
    // A jagged, nearly straight line: smoothing and reduction leave few points.
    std::vector<CPoint> jagged;
    // Twenty points 5 apart in x, with y alternating between 0 and 1, from (0,0) to (95,1).
    for (int i = 0; i < 20; ++i)
        jagged.emplace_back(5 * i, i % 2);
    int count = int(jagged.size());
    EXPECT_TRUE(ReducePolylinePts(count, jagged.data(), 170.0, true));
    EXPECT_LT(count, 6);
    EXPECT_EQ(jagged[0], CPoint(0, 0));
    // Smoothing and reduction leave both end points where they were.
    EXPECT_EQ(jagged[size_t(count) - 1], CPoint(95, 1));

    // Axis-parallel runs stay where they are: averaging would pull each point
    // of these unevenly spaced runs towards its neighbours' midpoint (6 to 7
    // on the first). Above 180 degrees the angle pass removes nothing, so what
    // is left shows the smoothing alone.
    const int xs[] = {0, 6, 16, 22, 32, 38, 48, 54};
    for (bool horizontal : {true, false}) {
        std::vector<CPoint> run, before;
        for (int x : xs)
            run.push_back(horizontal ? CPoint(x, 40) : CPoint(40, x));
        before = run;
        count = int(run.size());
        // False shows the angle pass dropped no point; the equality check below shows smoothing
        // moved none.
        EXPECT_FALSE(ReducePolylinePts(count, run.data(), 200.0, true));
        ASSERT_EQ(count, int(before.size()));
        EXPECT_EQ(run, before) << (horizontal ? "horizontal" : "vertical");
    }
    // A slanted run of the same kind is averaged.
    std::vector<CPoint> slanted;
    for (int x : {0, 5, 12, 17, 24, 29, 36, 41})
        slanted.emplace_back(x, x / 2);
    const std::vector<CPoint> unsmoothed = slanted;
    count = int(slanted.size());
    EXPECT_FALSE(ReducePolylinePts(count, slanted.data(), 200.0, true));
    EXPECT_NE(slanted, unsmoothed);

    // A pair closer than 5 units on both sides of its neighbours' line merges
    // into its midpoint.
    CPoint pair[4] = {{0, 0}, {10, 2}, {13, -1}, {30, 0}};
    count = 4;
    // The call returns false even though the merge lowers count from 4 to 3.
    EXPECT_FALSE(ReducePolylinePts(count, pair, 200.0, true));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(pair[1], CPoint(11, 0));
    // A point is averaged only where the bend through its neighbours' midpoints
    // is at least three quarters of a half turn: (19, 0) keeps its x.
    CPoint bend[6] = {{0, 0}, {8, -2}, {14, 1}, {19, 0}, {24, -6}, {29, -2}};
    count = 6;
    EXPECT_FALSE(ReducePolylinePts(count, bend, 200.0, true));
    ASSERT_EQ(count, 6);
    EXPECT_EQ(std::vector<CPoint>(bend, bend + 6),
              (std::vector<CPoint>{{0, 0}, {6, 0}, {13, 0}, {18, -2}, {24, -6}, {29, -2}}));
    // Each point is pulled towards its neighbours as they were before this
    // pass moved them: (15, 4) is pulled towards (9, 4), not towards where
    // (9, 4) has just gone, and ends up a unit higher than that would leave it.
    CPoint chain[5] = {{0, 0}, {9, 4}, {15, 4}, {22, 3}, {29, 1}};
    count = 5;
    EXPECT_FALSE(ReducePolylinePts(count, chain, 200.0, true));
    EXPECT_EQ(std::vector<CPoint>(chain, chain + 5),
              (std::vector<CPoint>{{0, 0}, {7, 2}, {15, 3}, {22, 3}, {29, 1}}));

    // Coordinates too large for hundredths are reduced without smoothing.
    CPoint huge[4] = {{INT_MIN, 0}, {0, 0}, {INT_MAX, 0}, {INT_MAX, INT_MAX}};
    count = 4;
    // The angle pass still runs: (0,0) lies straight between (INT_MIN,0) and (INT_MAX,0) and is
    // dropped.
    EXPECT_TRUE(ReducePolylinePts(count, huge, 170.0, true));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(huge[1], CPoint(INT_MAX, 0));
}

TEST(PointArrayPolygon, ContainsPtFillsLikeARegion)
{
    CPointArray sq;
    SetFrom(sq, kSquare);
    struct Case {
        CPoint p;
        bool inside;
    } cases[] = {
        {{5, 5}, true},   {{0, 5}, true},  {{9, 9}, true},   {{10, 10}, true}, // a vertex
        {{10, 5}, false}, {{5, 10}, false}, {{-1, 5}, false}, {{11, 5}, false},
    };
    // Points on the left and top edges count as inside and those on the right and bottom edges as
    // outside, while the corner (10,10) counts as inside.
    for (const Case& c : cases)
        EXPECT_EQ(sq.ContainsPt(c.p), c.inside) << c.p.x << "," << c.p.y;
    CPointArray open;
    SetFrom(open, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // Without a closing point the array encloses nothing.
    EXPECT_FALSE(open.ContainsPt(CPoint(5, 5)));
    CPointArray inner;
    SetFrom(inner, {{2, 2}, {8, 2}, {8, 8}, {2, 2}});
    // Every vertex of the triangle lies in the square, but the square's corners do not lie in the
    // triangle.
    EXPECT_TRUE(inner.AllVerticesInside(sq));
    EXPECT_FALSE(sq.AllVerticesInside(inner));
}

TEST(PointArrayPolygon, UnionTracesTheOuterOutline)
{
    const std::vector<CPoint> expected = {{0, 0},   {10, 0},  {10, 5}, {15, 5}, {15, 15},
                                          {5, 15},  {5, 10},  {0, 10}, {0, 0}};
    const std::vector<std::vector<CPoint>> others = {
        {{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}}, // same orientation
        {{5, 5}, {5, 15}, {15, 15}, {15, 5}, {5, 5}}, // reversed
    };
    // Both orientations of b give the same outline, starting from a's first point and running in
    // a's direction.
    for (const auto& o : others) {
        CPointArray a, b;
        SetFrom(a, kSquare);
        SetFrom(b, o);
        ASSERT_TRUE(a.UnionWith(b));
        EXPECT_EQ(PointsOf(a), expected);
        EXPECT_TRUE(a.ContainsPt(CPoint(14, 14)));
        EXPECT_TRUE(a.ContainsPt(CPoint(1, 1)));
        // (12,2) lies in neither square: it sits in the notch the union leaves.
        EXPECT_FALSE(a.ContainsPt(CPoint(12, 2)));
    }
}

TEST(PointArrayPolygon, UnionOfCrossingAndFittingShapes)
{
    struct Case {
        std::vector<CPoint> a, b, result;
    } cases[] = {
        // A cross: four crossings.
        {{{0, 4}, {20, 4}, {20, 6}, {0, 6}, {0, 4}},
         {{8, -5}, {12, -5}, {12, 15}, {8, 15}, {8, -5}},
         {{0, 4}, {8, 4}, {8, -5}, {12, -5}, {12, 4}, {20, 4}, {20, 6}, {12, 6}, {12, 15},
          {8, 15}, {8, 6}, {0, 6}, {0, 4}}},
        // A square filling the notch of an L along two shared edges.
        {{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}, {0, 0}},
         {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}},
         {{0, 0}, {20, 0}, {20, 10}, {20, 20}, {10, 20}, {0, 20}, {0, 0}}},
        // Squares side by side.
        {kSquare,
         {{10, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 0}},
         {{0, 0}, {10, 0}, {20, 0}, {20, 10}, {10, 10}, {0, 10}, {0, 0}}},
        // Overlapping rectangles whose sides run along one line: the outline
        // follows that line once, without turning back.
        {kSquare,
         {{5, 5}, {10, 5}, {10, 20}, {5, 20}, {5, 5}},
         {{0, 0}, {10, 0}, {10, 5}, {10, 10}, {10, 20}, {5, 20}, {5, 10}, {0, 10}, {0, 0}}},
        {{{48, 42}, {63, 42}, {63, 93}, {48, 93}, {48, 42}},
         {{23, 12}, {63, 12}, {63, 50}, {23, 50}, {23, 12}},
         {{63, 93}, {48, 93}, {48, 50}, {23, 50}, {23, 12}, {63, 12}, {63, 42}, {63, 50}, {63, 93}}},
        // Sharing a side near the ends of the coordinate range.
        {{{-2000000000, -2000000000}, {0, -2000000000}, {0, 2000000000}, {-2000000000, 2000000000},
          {-2000000000, -2000000000}},
         {{-1000000000, -1000000000}, {2000000000, -1000000000}, {2000000000, 2000000000},
          {-1000000000, 2000000000}, {-1000000000, -1000000000}},
         {{-2000000000, -2000000000}, {0, -2000000000}, {0, -1000000000}, {2000000000, -1000000000},
          {2000000000, 2000000000}, {0, 2000000000}, {-1000000000, 2000000000}, {-2000000000, 2000000000},
          {-2000000000, -2000000000}}},
        // One inside the other, sharing two sides.
        {{{25, 25}, {65, 25}, {65, 35}, {25, 35}, {25, 25}},
         {{45, 30}, {65, 30}, {65, 35}, {45, 35}, {45, 30}},
         {{25, 25}, {65, 25}, {65, 30}, {65, 35}, {45, 35}, {25, 35}, {25, 25}}},
    };
    // Vertices on straight stretches, such as (10,5) or (20,10), are kept. Where a's first point
    // lies inside b, as (48,42) does, the outline starts elsewhere. In the large case, differences
    // such as 2000000000 minus -2000000000 exceed INT_MAX.
    for (const Case& c : cases) {
        CPointArray a, b;
        SetFrom(a, c.a);
        SetFrom(b, c.b);
        ASSERT_TRUE(a.UnionWith(b));
        EXPECT_EQ(PointsOf(a), c.result);
    }
}

TEST(PointArrayPolygon, UnionContainmentShortcuts)
{
    const std::vector<CPoint> inner = {{2, 2}, {8, 2}, {8, 8}, {2, 8}, {2, 2}};
    CPointArray small, big;
    SetFrom(small, inner);
    SetFrom(big, kSquare);
    // When one polygon holds the other, the union is the outer one's points, whichever side calls.
    ASSERT_TRUE(small.UnionWith(big));
    EXPECT_EQ(PointsOf(small), kSquare);
    SetFrom(small, inner);
    ASSERT_TRUE(big.UnionWith(small));
    EXPECT_EQ(PointsOf(big), kSquare);
    CPointArray same;
    SetFrom(same, kSquare);
    ASSERT_TRUE(big.UnionWith(same));
    EXPECT_EQ(PointsOf(big), kSquare);
    CPointArray open;
    SetFrom(open, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // An open array is refused on either side of the union.
    EXPECT_FALSE(big.UnionWith(open));
    EXPECT_FALSE(open.UnionWith(big));
}

TEST(PointArrayPolygon, UnionBeyondTheStepBoundKeepsThePolygon)
{
    // A 600-gon: tracing round it takes more steps than the union allows.
    std::vector<CPoint> circle;
    for (int i = 0; i < 600; ++i) {
        const double a = 2.0 * 3.14159 * i / 600.0;
        // Radius 10000 around the origin, each coordinate rounded to an integer.
        circle.emplace_back(RoundAddHalf(10000.0 * std::cos(a)), RoundAddHalf(10000.0 * std::sin(a)));
    }
    circle.push_back(circle.front());
    CPointArray poly, square;
    SetFrom(poly, circle);
    SetFrom(square, {{9000, -500}, {11000, -500}, {11000, 500}, {9000, 500}, {9000, -500}});
    // The refused union returns false and leaves poly's points as they were.
    EXPECT_FALSE(poly.UnionWith(square));
    EXPECT_EQ(PointsOf(poly), circle);
    EXPECT_TRUE(poly.ContainsPt(CPoint(0, 0)));

    // Fewer vertices: the same union closes.
    std::vector<CPoint> coarse;
    for (int i = 0; i < 60; ++i) {
        const double a = 2.0 * 3.14159 * i / 60.0;
        coarse.emplace_back(RoundAddHalf(10000.0 * std::cos(a)), RoundAddHalf(10000.0 * std::sin(a)));
    }
    coarse.push_back(coarse.front());
    SetFrom(poly, coarse);
    // With 60 vertices the union succeeds, and the square's corner (11000,500), outside the
    // circle, becomes a vertex.
    ASSERT_TRUE(poly.UnionWith(square));
    EXPECT_TRUE(poly.IsClosed());
    EXPECT_TRUE(poly.ContainsPt(CPoint(10900, 0)));
    EXPECT_TRUE(poly.ContainsPt(CPoint(0, 0)));
    EXPECT_TRUE(poly.ContainsVertex(CPoint(11000, 500)));
}

TEST(SerialStamp, CountsFromOneAfterReset)
{
    CSerialStamp a, b;
    // Stamps draw from one shared counter, so the values 1 and 2 hold only when no other stamp was
    // made earlier in the run.
    EXPECT_EQ(a.Get(), 1u);
    EXPECT_EQ(b.Get(), 2u);
    EXPECT_TRUE(a.IsOlderThan(b));
    EXPECT_FALSE(b.IsOlderThan(a));
    // AssignNext takes the next value, 3, which makes a newer than b.
    EXPECT_EQ(a.AssignNext(), 3u);
    EXPECT_TRUE(b.IsOlderThan(a));
    // Set copies a's value, so neither stamp is older.
    b.Set(a);
    EXPECT_FALSE(b.IsOlderThan(a));
    b.Reset();
    // Reset sets 0, which is older than any assigned stamp.
    EXPECT_EQ(b.Get(), 0u);
    EXPECT_TRUE(b.IsOlderThan(a));
}
