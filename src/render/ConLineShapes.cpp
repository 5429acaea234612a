/*
 * Turns a connector's control polyline into the points of a curved, smoothed or rounded-corner
 * line. Each generator returns a count when given a null output and fills an output when given a
 * buffer. MakeConShapePoints runs both calls and writes into a thread-local buffer of kMaxShapePts
 * points, which the result array is attached to, so the points last only until the next shape call
 * on that thread. Curves and smoothing use repeated corner cutting on whole-unit points; rounding
 * turns each large enough corner into ten cut points. Tracked indexes are remapped to output
 * positions.
 */
#include "render/ConLineShapes.h"

#include "geometry/IntGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Corner cutting of the curve generators: 16 points per segment, 4 coarse.
constexpr int kCurveRatio = 4;
// Level 4 gives a stride c of 16, and so 16 output points per inner input point; level 2 gives 4.
constexpr int kCurveLevel = 4;
constexpr int kCoarseLevel = 2;
// Rounded corners: each corner becomes 10 points cut from 4 control points.
constexpr int kCornerRatio = 3;
// Four control points cut at level 2 give (4 - 2) x 4 + 2 = 10 points, which matches kCornerPts.
constexpr int kCornerLevel = 2;
constexpr int kCornerPts = 10;
constexpr int kMinCornerRadius = 5;

// Every step divides in whole units, truncating toward zero; the points stay
// whole numbers, held as doubles.
struct FPoint {
    double x = 0;
    double y = 0;
};

FPoint ToF(const POINT& p)
{
    return {double(p.x), double(p.y)};
}

POINT Rounded(const FPoint& p)
{
    return POINT{int(std::lround(p.x)), int(std::lround(p.y))};
}

FPoint Toward(const FPoint& p, const FPoint& q, int ratio)
{
    // Truncation works toward zero: from x 10 toward 3 at ratio 4, the step -1.75 becomes -1,
    // giving 9.
    return {p.x + std::trunc((q.x - p.x) / ratio), p.y + std::trunc((q.y - p.y) / ratio)};
}

FPoint Midpoint(const FPoint& a, const FPoint& b)
{
    return {std::trunc((a.x + b.x) / 2), std::trunc((a.y + b.y) / 2)};
}

// Pushes p away from m by a third: m + (p - m) x 4 / 3.
FPoint PushOut(const FPoint& m, const FPoint& p)
{
    // Example: m.x 0 and p.x 10 give 40 / 3, which truncates to 13.
    return {m.x + std::trunc((p.x - m.x) * 4 / 3), m.y + std::trunc((p.y - m.y) * 4 / 3)};
}

void TrackSubdivision(int n, int c, int* track1, int* track2)
{
    // The last input maps to the last output; an inner index t maps to (2t - 1) x c/2 for track1
    // and one more for track2. Example: n 4 and c 16 map t 1 to 8 and 9, and t 3 to 33.
    const int last = (n - 2) * c + 1;
    auto map = [&](int* t, bool second) {
        if (!t || *t == 0)
            return;
        if (*t == n - 1)
            *t = last;
        else
            *t = second ? (c / 2) * (2 * *t - 1) + 1 : (2 * *t - 1) * (c / 2);
    };
    map(track1, false);
    map(track2, true);
}

std::array<CPoint, kMaxShapePts>& ShapeBuffer()
{
    // Each thread has its own buffer.
    static thread_local std::array<CPoint, kMaxShapePts> buffer;  // one a drawing thread
    return buffer;
}

// Corner cutting of CutCorners on whole-unit points.
int CutCornersF(int n, const FPoint* in, POINT* out, int ratio, int level)
{
    // Two or fewer points are copied through unchanged.
    if (n <= 2) {
        for (int i = 0; out && i < n; ++i)
            out[i] = Rounded(in[i]);
        return std::max(n, 0);
    }
    int c = 1 << level;
    // Input k ≥ 1 is placed at 1 + (k - 1) x c, so the last input lands on count - 1. Example: n 3
    // and c 4 put inputs at 0, 1 and 5, with count 6.
    const int count = (n - 2) * c + 2;
    // A count query skips the size check; MakeConShapePoints checks the result.
    if (!out)
        return count;
    if (count > kMaxShapePts)
        return -1;
    static thread_local std::array<FPoint, kMaxShapePts> work;
    work[0] = in[0];
    for (int k = 1; k < n; ++k)
        work[size_t(1 + (k - 1) * c)] = in[k];
    const int last = count - 1;
    // Each pass halves the stride. Every point at the stride moves a ratio-th toward its previous
    // neighbour, and a new point lies a ratio-th from it toward the next one, both neighbours as
    // they were before the pass. The ends never move. Example: (0,0),(100,0),(100,100) at ratio 4
    // first gives (75,0) and (100,25).
    for (; c > 1; c /= 2) {
        const size_t h = size_t(c / 2);
        FPoint prev = work[0];  // the point before, as it was before this pass
        for (size_t i = 1; i < size_t(last); i += size_t(c)) {
            const FPoint p = work[i];
            work[i] = Toward(p, prev, ratio);
            work[i + h] = Toward(p, work[i + size_t(c)], ratio);
            prev = p;
        }
    }
    for (int i = 0; i < count; ++i)
        out[i] = Rounded(work[size_t(i)]);
    return count;
}

} // namespace

int CutCorners(int n, const POINT* in, POINT* out, int ratio, int level)
{
    // Oversized input still answers a count query, but filling fails with -1.
    if (n > kMaxShapePts)
        return out ? -1 : (n - 2) * (1 << level) + 2;
    std::array<FPoint, kMaxShapePts> f;
    for (int i = 0; i < n; ++i)
        f[size_t(i)] = ToF(in[i]);
    return CutCornersF(n, f.data(), out, ratio, level);
}

int CurveConPoints(int n, const POINT* in, POINT* out, bool coarse, int* track1, int* track2)
{
    const int level = coarse ? kCoarseLevel : kCurveLevel;
    const int count = CutCorners(n, in, out, kCurveRatio, level);
    // Indexes are remapped only on a fill with more than two points.
    if (out && n > 2)
        TrackSubdivision(n, 1 << level, track1, track2);
    return count;
}

int SmoothConPoints(int n, const POINT* in, POINT* out, bool coarse, int* track1, int* track2)
{
    if (n > kMaxSmoothInputPts)
        return -1;
    // Counting and short input go through the plain curve, because the pushed list has the same
    // length and so gives the same count.
    if (!out || n <= 2)
        return CurveConPoints(n, in, out, coarse, track1, track2);
    std::array<FPoint, kMaxSmoothInputPts> pushed;
    pushed[0] = ToF(in[0]);
    pushed[size_t(n - 1)] = ToF(in[n - 1]);
    // Each inner point is pushed away from the midpoint of the previous pushed point and its next
    // neighbour. That neighbour is itself pushed from the midpoint of the following pair when one
    // exists.
    for (int i = 1; i <= n - 2; ++i) {
        FPoint next = ToF(in[i + 1]);
        if (i + 2 <= n - 1)
            next = PushOut(Midpoint(ToF(in[i + 1]), ToF(in[i + 2])), ToF(in[i + 1]));
        const FPoint m2 = Midpoint(pushed[size_t(i - 1)], next);
        pushed[size_t(i)] = PushOut(m2, ToF(in[i]));
    }
    const int level = coarse ? kCoarseLevel : kCurveLevel;
    const int count = CutCornersF(n, pushed.data(), out, kCurveRatio, level);
    TrackSubdivision(n, 1 << level, track1, track2);
    return count;
}

int RoundConCorners(int n, const POINT* in, POINT* out, int radius, bool coarse, int* track1,
                    int* track2, int* extraIndexes, int extraCount)
{
    (void)coarse;  // corners always take 10 points
    if (n <= 2)
        return CutCorners(n, in, out, kCornerRatio, kCornerLevel);
    // The count query gives ten points per inner corner; a fill can give fewer, because a corner
    // kept sharp adds only one point.
    if (!out)
        return kCornerPts * (n - 2) + 2;
    if (n > kMaxShapePts)
        return -1;
    // Output index of each input point's first output point, and whether its
    // corner was rounded.
    std::array<int, kMaxShapePts> first{};
    std::array<bool, kMaxShapePts> rounded{};
    int count = 0;
    out[count++] = in[0];
    for (int j = 1; j < n - 1 && j < kMaxShapePts; ++j) {
        const POINT a = in[j - 1], p = in[j], b = in[j + 1];
        // The radius is capped at half of each adjoining segment, so neighbouring corners never
        // claim the same stretch. Example: radius 20 with legs of 30 and 100 gives 15.
        const int r = std::min({radius, PtDistanceRounded(p, a) / 2, PtDistanceRounded(p, b) / 2});
        first[size_t(j)] = count;
        // Corners whose effective radius is below 5 stay sharp, as a single point.
        if (r < kMinCornerRadius) {
            out[count++] = p;
            continue;
        }
        const FPoint a1 = ToF(PtAlongLine(p, a, r)), b1 = ToF(PtAlongLine(p, b, r));
        const FPoint control[4] = {a1, Midpoint(ToF(p), a1), Midpoint(ToF(p), b1), b1};
        count += CutCornersF(4, control, out + count, kCornerRatio, kCornerLevel);
        rounded[size_t(j)] = true;
    }
    first[size_t(std::min(n - 1, kMaxShapePts - 1))] = count;
    out[count++] = in[n - 1];
    auto track = [&](int* t) {
        if (!t || *t <= 0 || *t >= n)
            return;
        if (*t == n - 1)
            *t = count - 1;
        else
            *t = first[size_t(*t)] + (rounded[size_t(*t)] ? kCornerPts / 2 - 1 : 0);
    };
    track(track1);
    track(track2);
    for (int e = 0; extraIndexes && e < extraCount; ++e) {
        int shift = 0;
        // Each extra index moves forward by nine for every rounded corner before it.
        for (int j = 1; j < std::min(extraIndexes[e], n - 1); ++j)
            shift += rounded[size_t(j)] ? kCornerPts - 1 : 0;
        extraIndexes[e] += shift;
    }
    return count;
}

int MakeConShapePoints(DWORD flags, int n, const POINT* in, CPointArray& out, int roundRadius,
                       bool coarse, int* track1, int* track2, int* extraIndexes, int extraCount)
{
    if (n < 0 || (n > 0 && !in))
        return -1;
    auto generate = [&](POINT* buffer) -> int {
        if (flags & CONSHAPE_CURVE)
            return CurveConPoints(n, in, buffer, coarse, track1, track2);
        if (flags & CONSHAPE_SMOOTH)
            return SmoothConPoints(n, in, buffer, coarse, track1, track2);
        if (flags & CONSHAPE_ROUND)
            return RoundConCorners(n, in, buffer, roundRadius, coarse, track1, track2,
                                   extraIndexes, extraCount);
        if (buffer)
            std::copy(in, in + n, buffer);
        return n;
    };
    // The count pass rejects input before any buffer is touched; the fill then writes the shared
    // buffer.
    const int needed = generate(nullptr);
    if (needed < 0 || needed > kMaxShapePts)
        return -1;
    CPoint* buffer = ShapeBuffer().data();
    const int count = generate(buffer);
    if (count < 0)
        return -1;
    // out borrows the thread buffer with capacity kMaxShapePts; the next call on this thread
    // overwrites those points.
    out.Attach(buffer, count, kMaxShapePts);
    return count;
}

int GetConShapePoints(DWORD flags, CPointArray points, CPointArray& out, int roundRadius,
                      bool coarse, int* track1, int* track2, int* extraIndexes, int extraCount)
{
    const int count = MakeConShapePoints(flags, points.GetCount(), points.GetData(), out,
                                         roundRadius, coarse, track1, track2, extraIndexes,
                                         extraCount);
    // On failure, out is left detached and empty.
    if (count < 0)
        out.Attach(nullptr, 0, 0);
    return count;
}
