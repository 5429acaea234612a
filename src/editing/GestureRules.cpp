/*
 * Gesture arithmetic that needs no window: wheel deltas become scroll codes, arrow keys become a
 * slide or a quarter-page scroll, a cursor outside the client area becomes a clamped autoscroll
 * step, and resize handles numbered 1 to 9 like a keypad give cursors, opposites and rectangles.
 * ResizeRectByHandle and KeepResizeMinimum both set each axis through SpanTo. ShrinkByPlan and
 * DistributeStretch walk a plan's column and row entries and add shifts into the caller's
 * DividerShift table through HandOnShrink. HandOnShrink resets every visited mark on each call, so
 * the table's dx and dy are the only values that build up across calls.
 */
#include "editing/GestureRules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

int WheelScrollCode(int delta)
{
    const int magnitude = std::abs(delta);
    if (magnitude < kWheelNotch)
        return -1;
    // For example, a delta of -250 has magnitude 250, at least two notches of 120, so the code is
    // 1 + 2 = 3 (page down); a delta of 120 gives 0.
    return (delta > 0 ? 0 : 1) + (magnitude >= 2 * kWheelNotch ? 2 : 0);
}

ArrowKeyAction ArrowKeyActionFor(int vk, bool shift, int shiftToSlide, int clientW, int clientH)
{
    ArrowKeyAction a;
    if (vk < 37 || vk > 40)
        return a;
    // shiftToSlide 0 means a plain arrow slides and Shift+arrow scrolls; any other value reverses
    // this.
    a.slide = (!shift && shiftToSlide == 0) || (shift && shiftToSlide != 0);
    const int sx = vk == 37 ? -1 : (vk == 39 ? 1 : 0);
    const int sy = vk == 38 ? -1 : (vk == 40 ? 1 : 0);
    if (a.slide) {
        a.dx = sx;
        a.dy = sy;
    } else {
        // For example, a client width of 803 scrolls by 803 / 4 = 200 pixels; the fraction is
        // dropped.
        a.dx = sx * (clientW / 4);
        a.dy = sy * (clientH / 4);
    }
    return a;
}

int AutoScrollStep(int clientW, int clientH)
{
    // For example, a 600 x 480 client area gives 480 / 12 = 40 pixels per tick.
    return std::min(clientW, clientH) / 12;
}

namespace {
// Towards the low side the whole distance may go; towards the high side one
// pixel less, so that the last visible pixel stays inside the work space.
int AxisDelta(int pos, int size, int step, int roomLow, int roomHigh)
{
    if (pos < 0)
        return -std::min(step, std::max(0, roomLow));
    // For example, with a step of 40 and 25 pixels of room on the right, the scroll is 24; room of
    // 0 or less on that side gives 0.
    if (pos >= size)
        return std::max(0, std::min(step, roomHigh - 1));
    return 0;
}
} // namespace

CSize AutoScrollDelta(const CPoint& cursor, int clientW, int clientH, const CRect& roomDev)
{
    const int step = AutoScrollStep(clientW, clientH);
    return CSize(AxisDelta(cursor.x, clientW, step, roomDev.left, roomDev.right),
                 AxisDelta(cursor.y, clientH, step, roomDev.top, roomDev.bottom));
}

CPoint LockDragAxis(const CPoint& press, const CPoint& pt)
{
    if (std::abs(pt.x - press.x) < std::abs(pt.y - press.y))
        return CPoint(press.x, pt.y);
    return CPoint(pt.x, press.y);
}

bool IsPastClickDistance(const CPoint& pressClient, const CPoint& client)
{
    const long long dx = client.x - pressClient.x, dy = client.y - pressClient.y;
    // The squared distance is compared, so no square root is needed, in 64-bit so that large
    // offsets cannot overflow; for example, a move of (3, 3) gives 18 >= 16, which counts as a
    // drag.
    return dx * dx + dy * dy >= (long long)kDoubleClickWidth * kDoubleClickWidth;
}

int OppositeHandle(int handle)
{
    // 10 - handle mirrors a handle through the centre: 1 and 9, 2 and 8, 3 and 7, 4 and 6 swap,
    // and 5 maps to itself; values outside 1..9 come back unchanged.
    return handle >= 1 && handle <= 9 ? 10 - handle : handle;
}

namespace {
bool InLeftColumn(int c) { return c == 1 || c == 4 || c == 7; }
bool InRightColumn(int c) { return c == 3 || c == 6 || c == 9; }
bool InTopRow(int c) { return c >= 1 && c <= 3; }
bool InBottomRow(int c) { return c >= 7 && c <= 9; }
} // namespace

bool IsOppositeColumn(int a, int b)
{
    return (InLeftColumn(a) && InRightColumn(b)) || (InRightColumn(a) && InLeftColumn(b));
}

bool IsOppositeRow(int a, int b)
{
    return (InTopRow(a) && InBottomRow(b)) || (InBottomRow(a) && InTopRow(b));
}

int ResizeCursorForHandle(int handle)
{
    switch (handle) {
    case 1: case 9: return kSizeNWSE;
    case 2: case 8: return kSizeNS;
    case 3: case 7: return kSizeNESW;
    case 4: case 6: return kSizeWE;
    default: return kNoResizeCursor;
    }
}

namespace {
// Hands what entry j gives (take, may be negative for a gain) to its
// divider and back along the earlier entries until an entry anchored to
// the opposite side is followed by one that is not. `shift` picks the x or
// y shift of a table entry, `isOpposite` the column or row test.
template <class Shift, class Opposite>
void HandOnShrink(const SpecialResizeEntry* entries, int j, int take, bool positive, int oppositeHandle,
                  DividerShift* table, int tableSize, Shift shift, Opposite isOpposite)
{
    auto valid = [&](int d) { return d >= 0 && d < tableSize; };
    const int d = entries[j].m_nDivider;
    if (!valid(d))
        return;
    const int s = positive ? take : -take;
    const bool m = isOpposite(table[d].anchor, oppositeHandle);
    // A divider anchored on the side opposite `oppositeHandle` moves the other way, so the section
    // it closes still loses the same amount.
    shift(table[d]) += m ? -s : s;
    // The visited marks are cleared on every call, so within one call each divider is shifted at
    // most once, even when several entries name it.
    for (int i = 0; i < tableSize; ++i)
        table[i].visited = 0;
    table[d].visited = 1;
    bool previous = m;
    for (int k = j - 1; k >= 0; --k) {
        const int dk = entries[k].m_nDivider;
        const bool r = valid(dk) && isOpposite(table[dk].anchor, oppositeHandle);
        // The walk back stops at the first entry that is not opposite-anchored when it follows one
        // that is; shifts pass back only through a continuous chain.
        if (previous && !r)
            break;
        if (valid(dk) && !table[dk].visited) {
            shift(table[dk]) += r ? -s : s;
            table[dk].visited = 1;
        }
        previous = r;
    }
}

template <class Shift, class Opposite>
void ShrinkAxis(const SpecialResizeEntry* entries, int count, int lost, bool positive, int oppositeHandle,
                DividerShift* table, int tableSize, Shift shift, Opposite isOpposite)
{
    int remaining = lost;
    for (int j = 0; j < count && remaining > 0; ++j) {
        // Negative slack counts as 0. For example, losing 30 across slacks of 10 and 25 takes 10
        // from the first entry and 20 from the second.
        const int take = std::max(0, std::min(entries[j].m_nSlack, remaining));
        HandOnShrink(entries, j, take, positive, oppositeHandle, table, tableSize, shift, isOpposite);
        remaining -= take;
    }
}

// As ShrinkAxis, but a run of adjacent flexible entries shares its part in
// proportion to their extents, the last of the run taking the rest.
template <class Shift, class Opposite>
void DistributeAxis(const SpecialResizeEntry* entries, int count, int lost, bool positive, int oppositeHandle,
                    DividerShift* table, int tableSize, Shift shift, Opposite isOpposite)
{
    int remaining = lost;
    for (int j = 0; j < count && remaining > 0;) {
        int end = j + 1;
        if (entries[j].m_nWeight == 1) {
            while (end < count && entries[end].m_nWeight == 1)
                ++end;
        }
        int64_t sum = 0;
        for (int k = j; k < end; ++k)
            sum += std::max(0, entries[k].m_nSlack);
        // The run's share is capped at its total slack; the sum is 64-bit so that adding many
        // slacks cannot overflow.
        const int part = int(std::min<int64_t>(sum, remaining));
        int given = 0;
        for (int k = j; k < end && sum > 0; ++k) {
            const int64_t extent = std::max(0, entries[k].m_nSlack);
            // (2*part*extent + sum) / (2*sum) rounds part*extent/sum half up. For example, a part
            // of 7 over extents 1 and 1 gives the first entry (14+2)/4 = 4, and the last entry
            // takes the remaining 3.
            const int share = k + 1 == end ? part - given : int((2 * part * extent + sum) / (2 * sum));
            HandOnShrink(entries, k, share, positive, oppositeHandle, table, tableSize, shift, isOpposite);
            given += share;
        }
        remaining -= part;
        j = end;
    }
}

int& ShiftX(DividerShift& t) { return t.dx; }
int& ShiftY(DividerShift& t) { return t.dy; }
} // namespace

void ShrinkByPlan(const CompartmentSet& plan, int vertMode, int horzMode, const CRect& r0, const CRect& r1,
                  int opposite, DividerShift* table, int tableSize)
{
    if (!table || tableSize <= 0)
        return;
    // Counts are clamped so the m_cols and m_rows arrays are never read past kMaxResizeEntries,
    // and a negative count reads no entries.
    const int cols = std::clamp(plan.m_nCols, 0, kMaxResizeEntries);
    const int rows = std::clamp(plan.m_nRows, 0, kMaxResizeEntries);
    // Only a loss of width or height is handed to the dividers; an equal or larger size leaves the
    // table unchanged.
    if (r1.Width() < r0.Width())
        ShrinkAxis(plan.m_cols, cols, r0.Width() - r1.Width(), horzMode == 3, opposite, table, tableSize,
                   ShiftX, IsOppositeColumn);
    if (r1.Height() < r0.Height())
        ShrinkAxis(plan.m_rows, rows, r0.Height() - r1.Height(), vertMode == 1, opposite, table, tableSize,
                   ShiftY, IsOppositeRow);
}

void DistributeStretch(const CompartmentSet& plan, int vertMode, int horzMode, bool middleRows, const CRect& r0,
                       const CRect& r1, int opposite, DividerShift* table, int tableSize, int& followH, int& followV)
{
    followH = followV = 0;
    if (!table || tableSize <= 0)
        return;
    const int cols = std::clamp(plan.m_nCols, 0, kMaxResizeEntries);
    const int rows = std::clamp(plan.m_nRows, 0, kMaxResizeEntries);
    if (r1.Width() < r0.Width())
        DistributeAxis(plan.m_cols, cols, r0.Width() - r1.Width(), horzMode == 3, opposite, table, tableSize,
                       ShiftX, IsOppositeColumn);
    else if (r1.Width() > r0.Width())
        followH = 1;
    if (r1.Height() < r0.Height())
        DistributeAxis(plan.m_rows, rows, r0.Height() - r1.Height(), vertMode == 1, opposite, table, tableSize,
                       ShiftY, IsOppositeRow);
    else if (r1.Height() > r0.Height() && !middleRows)
        followV = 1;
    else if (r1.Height() > r0.Height() && rows > 0)
        // The row the plan would shrink first takes the gain.
        HandOnShrink(plan.m_rows, 0, r0.Height() - r1.Height(), vertMode == 1, opposite, table, tableSize, ShiftY,
                     IsOppositeRow);
}

namespace {
// Sets [lo, hi) to `size`: from hi when the low side is dragged, from lo
// when the high side is, else about the centre.
void SpanTo(LONG& lo, LONG& hi, bool lowDragged, bool highDragged, int size)
{
    if (lowDragged)
        lo = hi - size;
    else if (highDragged)
        hi = lo + size;
    else {
        // For example, lo 10 and hi 21 give a centre of 15; a size of 6 then sets lo 12 and hi 18.
        // An odd size puts the extra unit on the high side.
        const LONG c = lo + (hi - lo) / 2;
        lo = c - size / 2;
        hi = lo + size;
    }
}

// Grows [lo, hi) to `min` as SpanTo sets it; a longer span stays.
void GrowSpan(LONG& lo, LONG& hi, bool lowDragged, bool highDragged, int min)
{
    if (hi - lo < min)
        SpanTo(lo, hi, lowDragged, highDragged, min);
}

bool DragsLeft(int handle) { return handle == 1 || handle == 4 || handle == 7; }
bool DragsRight(int handle) { return handle == 3 || handle == 6 || handle == 9; }
bool DragsTop(int handle) { return handle >= 1 && handle <= 3; }
bool DragsBottom(int handle) { return handle >= 7 && handle <= 9; }
} // namespace

CRect ResizeRectByHandle(const CRect& rc, int handle, const CSize& size)
{
    CRect out = rc;
    // A side handle such as 2 drags neither the left nor the right side, so the width changes
    // about the centre.
    SpanTo(out.left, out.right, DragsLeft(handle), DragsRight(handle), size.cx);
    SpanTo(out.top, out.bottom, DragsTop(handle), DragsBottom(handle), size.cy);
    return out;
}

CRect KeepResizeMinimum(const CRect& rc, int handle, const CSize& min, bool aboutCentreX, bool aboutCentreY)
{
    CRect out = rc;
    // A figure that resizes about its centre keeps it at its least size too.
    const bool left = !aboutCentreX && DragsLeft(handle);
    const bool right = !aboutCentreX && DragsRight(handle);
    const bool top = !aboutCentreY && DragsTop(handle);
    const bool bottom = !aboutCentreY && DragsBottom(handle);
    GrowSpan(out.left, out.right, left, right, min.cx);
    GrowSpan(out.top, out.bottom, top, bottom, min.cy);
    return out;
}

CSize ReflowResizeLimits(int handle, const CRect& fig, const CPoint& pt, bool aboutCentre, const CSize& measured)
{
    const int w = fig.Width(), h = fig.Height();
    // alongWidth keeps the current width and asks for the height the text needs there; alongHeight
    // keeps the height and asks for the width the text needs.
    const CSize alongWidth(w, measured.cy), alongHeight(measured.cx, h);
    switch (handle) {
    case 2:
    case 8: return alongWidth;
    case 4:
    case 6: return alongHeight;
    case 1:
    case 3:
    case 7:
    case 9: break;
    default: return CSize(0, 0);
    }
    // Here the pointer has passed inside-out of a figure that resizes about its centre, so the
    // whole current size is the minimum.
    if (aboutCentre && !fig.PtInRect(pt))
        return CSize(w, h);
    CPoint origin = fig.CenterPoint();
    if (!aboutCentre) {
        // The corner opposite the dragged one stays.
        origin.x = handle == 1 || handle == 7 ? fig.right : fig.left;
        origin.y = handle == 1 || handle == 3 ? fig.bottom : fig.top;
    }
    const long long dx = std::abs(pt.x - origin.x), dy = std::abs(pt.y - origin.y);
    // The ratios are compared by cross-multiplying in 64-bit, with no division. For example, a 200
    // x 100 figure with dx 60 and dy 40 gives 6000 < 8000, so the height-side limits apply.
    return dx * h >= dy * w ? alongWidth : alongHeight;
}
