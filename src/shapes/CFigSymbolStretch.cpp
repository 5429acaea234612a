// Stretching one compartment of a special shape: stretch regions, the
// re-anchoring of the whole symbol, the load-time repair of hot zones and
// second programs, and the place of an embedded sub-symbol.
#include "shapes/CFigSymbol.h"

#include "geometry/IntGeometry.h"
#include "shapes/CProgramEditGuard.h"
#include "shapes/DividedShapeKinds.h"
#include "shapes/DividedShapeOutline.h"
#include "shapes/DividedShapeReanchor.h"
#include "shapes/KindRange.h"
#include "shapes/RawPointsFlag.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// A re-entry guard for SyncSpecialOutlines, shared by every symbol: a nested call returns 1 at
// once.
bool g_syncRunning = false;

// Truncation toward zero of a located coordinate, kept well inside the int
// range (a damaged outline may hold any float).
int Trunc(float v)
{
    // NaN is the only value unequal to itself, so a NaN coordinate becomes 0.
    if (!(v == v))
        return 0;
    // Clamping to plus or minus 2^28 before the cast keeps the conversion defined for huge or
    // infinite values.
    return static_cast<int>(std::clamp(v, -268435456.0f, 268435456.0f));
}

// v < d < 2048 - v, read either way round.
bool StrictlyBetween(float d, float v)
{
    // Worked example: v = 500 gives the open range 500 to 1548, so 600 passes and 1548 fails; v =
    // 1800 gives 248 to 1800.
    const float lo = std::min(v, 2048.0f - v), hi = std::max(v, 2048.0f - v);
    return d > lo && d < hi;
}

} // namespace

int CFigSymbol::HasOrdinaryOutline() const
{
    // An empty program, kind 170 and kinds 172 to 174 report no ordinary outline.
    return m_nProgramLength > 0 && Reshape != 170 && !KindIn(Reshape, 172, 174) ? 1 : 0;
}

// Starts from box n's rectangle in symbol units and, for some kinds, narrows it to a thin strip or
// quarter. For kinds 23, 24, 58, 74 and 85 it also requires the matching divider, fitted to
// newSize, to stay clear of the strip.
int CFigSymbol::GetStretchRegion(int n, const SIZE& newSize, CFltRect& region) const
{
    if (!GetTextBoxSymbolRect(n, region))
        return 0;
    float& x0 = region.left;
    float& y0 = region.top;
    float& x1 = region.right;
    float& y1 = region.bottom;
    const int k = Reshape;
    int checkLine = -1;     // the divider line whose point must stay clear
    bool checkX = false;
    float v = 0;
    if (k == 6 || k == 22) {
        y0 = (y0 + y1) * 0.5f - 2;
        y1 = (y0 + y1) * 0.5f + 2;
        x0 = (x0 + x1) * 0.5f - 2;
        x1 = (x0 + x1) * 0.5f + 2;
    } else if (k == 7 || k == 8 || KindIn(k, 54, 57) || k == 76) {
        // Every box after the first shrinks to a strip one unit wide at its right side.
        if (n > 0)
            x0 = x1 - 1;
    } else if (k == 9 || k == 75) {
        if (n == 1 || n == 2)
            x0 = x1 - 1;
    } else if (k == 10 || k == 77) {
        if (n != 0)
            x0 = x1 - 1;
    } else if (k == 23) {
        // Box 0 keeps a strip at its right side and box 1 a strip at its left; v records where the
        // strip lies for the divider test.
        if (n == 0)
            v = x0 = x1 - 1;
        else if (n == 1)
            v = x1 = x0 + 1;
        checkLine = n <= 1 ? 0 : -1;
        checkX = true;
    } else if (k == 24) {
        if (n == 0)
            v = y0 = y1 - 1;
        else if (n == 2)
            v = y1 = y0 + 1;
        checkLine = n == 0 ? 0 : n == 2 ? 1 : -1;
    } else if (k == 58 || k == 74 || k == 85) {
        if (n == 0)
            v = y0 = y1 - 1;
        else if (n == 1)
            v = y1 = y0 + 1;
        checkLine = n <= 1 ? 0 : -1;
    } else if (k == 53 || k == 59 || k == 131) {
        // Moving the bottom and the left to the middle leaves the upper-right quarter of the box.
        y1 = (y0 + y1) * 0.5f;
        x0 = (x0 + x1) * 0.5f;
    }
    if (checkLine < 0)
        return 1;
    // The dividing line, fitted to the new size, must stay clear of the region side.
    SpecialOutlineParts parts;
    const BYTE* prog = m_program.data();
    // The outline is parsed again in symbol units. A missing outline, a failed parse or too few
    // lines gives 0.
    if (m_nOutlinePos < 0 ||
        !ParseSpecialOutline(k, prog + m_nOutlinePos, prog + m_nProgramLength, prog + m_nTextBoxPos,
                             m_nTextBoxes, parts) ||
        checkLine >= parts.nLines)
        return 0;
    CFltPoint d = parts.lines[checkLine].m_pt1;
    // Only the divider's first point is tested, after it is fitted to the new size.
    d.FitAspect(newSize.cx, newSize.cy, false);
    return StrictlyBetween(checkX ? d.x : d.y, v) ? 1 : 0;
}

int CFigSymbol::ResizeTextBoxRegion(int box, const SIZE& oldSize, const SIZE& newSize)
{
    CFltRect r;
    if (!GetStretchRegion(box, newSize, r))
        return 0;
    // A changed width needs a region of positive width and a changed height a region of positive
    // height; otherwise nothing is edited.
    if ((oldSize.cx != newSize.cx && !(r.left < r.right)) || (oldSize.cy != newSize.cy && !(r.top < r.bottom)))
        return 0;
    CProgramEditGuard guard(*this);
    BYTE* prog = m_program.data();
    // Every text box, followed by the fill, outline and mini-outline code, is re-anchored against
    // the same region inside one guarded edit.
    for (int i = 0; i < m_nTextBoxes; ++i) {
        BYTE* p = prog + m_nTextBoxPos + i * kOutlineRectBytes;
        CFltRect b = ReadOutlineRect(p);
        ReanchorRect(b, oldSize, newSize, r);
        WriteOutlineRect(p, b);
    }
    ReanchorSubProgram(prog, m_nProgramLength, m_nFillPos, kOpEndFill, oldSize, newSize, r);
    ReanchorSubProgram(prog, m_nProgramLength, m_nOutlinePos, kOpEndOutline, oldSize, newSize, r);
    ReanchorSubProgram(prog, m_nProgramLength, m_nMiniOutlinePos, kOpEndOutline, oldSize, newSize, r);
    ReshapeNameTab();
    if (!guard.Keep())
        return 0;
    // The parts outside the program follow once the program edit stands.
    for (int i = 0; i < std::min(m_nFrames, kMaxFrames); ++i)
        ReanchorRect(m_frames[i], oldSize, newSize, r);
    if (m_hotZone.HasPoints()) {
        std::vector<CFltPoint> pts(m_hotZone.GetPoints(), m_hotZone.GetPoints() + m_hotZone.GetCount());
        for (CFltPoint& p : pts)
            ReanchorPoint(p, oldSize, newSize, r);
        m_hotZone.Set(static_cast<int>(pts.size()), pts.data());
    }
    ReanchorConPts(m_conPts, oldSize, newSize, r);
    // Clears the flag FitTextBoxToMargins tests, so later fits apply FitAspect again; this happens
    // only on success.
    g_bSpecialMoveRawPoints = 0;
    return 1;
}

void CFigSymbol::ReshapeNameTab()
{
    // Only kinds 124 and 138 to 140 have a name tab. The outline must open with a rectangle
    // followed by a polyline of exactly four points.
    if (Reshape != 124 && !KindIn(Reshape, 138, 140))
        return;
    if (m_nTextBoxes < 1 || m_nTextBoxPos < 0 || m_nOutlinePos < 0 || !IsProgramValid())
        return;
    BYTE* prog = m_program.data();
    int pos = m_nOutlinePos;
    if (prog[pos] != kOpRect)
        return;
    // The rectangle record is the opcode byte plus one rectangle; the polyline header is one
    // opcode byte plus a 4-byte count.
    pos += 1 + kOutlineRectBytes;
    if (pos + 5 > m_nProgramLength || prog[pos] != kOpPolyline || ReadOutlineInt(prog + pos + 1) != 4)
        return;
    CProgramEditGuard guard(*this);
    BYTE* pts = prog + pos + 5;
    const CFltRect box0 = ReadOutlineRect(prog + m_nTextBoxPos);
    CFltPoint p0 = ReadOutlinePoint(pts), p1 = ReadOutlinePoint(pts + 16);
    CFltPoint p2 = ReadOutlinePoint(pts + 32), p3 = ReadOutlinePoint(pts + 48);
    // Points 1 and 2 mirror points 3 and 0 about box 0's bottom and right sides. With box0.bottom
    // 300 and p3.y 200, p1.y becomes 400.
    p1.y = 2 * box0.bottom - p3.y;
    p2.x = 2 * box0.right - p0.x;
    p1.ClampToSymbolSpace();
    p2.ClampToSymbolSpace();
    WriteOutlinePoint(pts + 16, p1);
    WriteOutlinePoint(pts + 32, p2);
    // The result of Keep is not checked, since nothing follows the edit.
    guard.Keep();
}

// Copies the outline polyline's points into the fill polygon and the hot zone, so all three trace
// the same shape. Kind 101 takes part only while divider handle 0 exists.
int CFigSymbol::SyncSpecialOutlines()
{
    if (g_syncRunning)
        return 1;
    const int k = Reshape;
    const bool listed = KindIn(k, 6, 18) || KindIn(k, 22, 24) || KindIn(k, 50, 57) || KindIn(k, 62, 64) || k == 72 ||
                        KindIn(k, 75, 79) || k == 84 || k == 102 || k == 125 || k == 132 || k == 133 || k == 145;
    if (!listed && k != 101)
        return 1;
    // Set before the first early exit that follows; every exit path after this point clears it.
    g_syncRunning = true;
    int result = 1;
    CPoint unused;
    // Kind 101 without divider handle 0 counts as done, not as a failure.
    if (k == 101 && !GetDividerHandle(0, unused, CRect(0, 0, 100, 100))) {
        g_syncRunning = false;
        return 1;
    }
    BYTE* prog = m_program.data();
    const bool valid = IsProgramValid();
    // The point count is read only when the outline opens with a polyline; otherwise it is -1 and
    // the result is 0.
    const int n = valid && m_nOutlinePos >= 0 && prog[m_nOutlinePos] == kOpPolyline
                      ? ReadOutlineInt(prog + m_nOutlinePos + 1) : -1;
    const bool hasFill = valid && m_nFillPos >= 0 && prog[m_nFillPos] != kOpEndFill;
    // A fill list that is only its end marker counts as absent. A present fill must be a polygon
    // with exactly as many points as the outline.
    const bool fillOk = !hasFill || (prog[m_nFillPos] == kOpPolygon && ReadOutlineInt(prog + m_nFillPos + 1) == n);
    // The hot zone must exist. Kinds 11 and 13 accept any count: extra hot points stay as they
    // were, and with fewer points only those present are updated.
    const bool hotOk = m_hotZone.HasPoints() && (k == 11 || k == 13 || m_hotZone.GetCount() == n);
    if (n < 0 || !fillOk || !hotOk) {
        result = 0;
    } else {
        CProgramEditGuard guard(*this);
        const BYTE* outline = prog + m_nOutlinePos + 5;
        std::vector<CFltPoint> hot(m_hotZone.GetPoints(), m_hotZone.GetPoints() + m_hotZone.GetCount());
        for (int i = 0; i < n; ++i) {
            const CFltPoint p = ReadOutlinePoint(outline + i * kOutlinePointBytes);
            // Only differing points are written, so a program that already matches is left byte
            // for byte.
            if (i < static_cast<int>(hot.size()) && !(hot[i] == p))
                hot[i] = p;
            if (hasFill) {
                BYTE* f = prog + m_nFillPos + 5 + i * kOutlinePointBytes;
                if (!(ReadOutlinePoint(f) == p))
                    WriteOutlinePoint(f, p);
            }
        }
        // The hot zone is replaced only when the program edit was kept.
        if (guard.Keep())
            m_hotZone.Set(static_cast<int>(hot.size()), hot.data());
        else
            result = 0;
    }
    g_syncRunning = false;
    return result;
}

int CFigSymbol::GetSubSymbolRect(const RECT& figRect, const SIZE& size, int margin, CRect& out, int leastMargin,
                                 int leastSize) const
{
    RECT icon{};
    // A nonzero answer from QuerySpecialKindIcon means this kind gets no sub-symbol rectangle, and
    // the function returns 0.
    if (QuerySpecialKindIcon(*this, figRect, icon, leastMargin, leastSize))
        return 0;
    const CRect f(figRect);
    // leastMargin counts only when it exceeds margin. With margin 4, leastMargin 6, size 10 by 8
    // and leastSize 12, the result is m = 6 and w = h = 12.
    const int m = leastMargin > 0 && leastMargin > margin ? leastMargin : margin;
    const int w = leastSize > 0 ? std::max<int>(size.cx, leastSize) : size.cx;
    const int h = leastSize > 0 ? std::max<int>(size.cy, leastSize) : size.cy;
    // The default place is the top-right corner, inset by m. With f = (0, 0, 100, 50), m 6 and w =
    // h = 12, r becomes (82, 6, 94, 18).
    CRect r(f.right - m - w, f.top + m, f.right - m, f.top + m + h);
    const int k = Reshape;
    const bool tab = KindIn(k, 7, 10) || k == 72;
    const bool rounded = KindIn(k, 22, 25) || k == 58 || k == 74 || KindIn(k, 141, 143);
    const bool topRounded = k == 144 || k == 146;
    const bool active = KindIn(k, 134, 137);
    if (tab || rounded || topRounded || active) {
        SpecialOutlineParts parts;
        const BYTE* boxes;
        if (!ParseSpecialParts(figRect, parts, boxes))
            return 0;
        auto px = [&](int i) { return Trunc(parts.points[i].x); };
        auto py = [&](int i) { return Trunc(parts.points[i].y); };
        if (tab && parts.nPoints >= 4) {
            r.right = px(3) - m;
            r.top = py(3) + m;
        } else if ((rounded || topRounded) && parts.nPoints > 16) {
            // The midpoint of points 0 and 16, halved in integers. Its distance from the figure's
            // top-left gives the inset of the rounded corner.
            const int cx = px(0) + (px(16) - px(0)) / 2, cy = py(0) + (py(16) - py(0)) / 2;
            const int ix = std::abs(cx - f.left), iy = std::abs(cy - f.top);
            r.right = f.right - std::max(ix, m);
            // Rounded kinds place the sub-symbol near the bottom and top-rounded kinds near the
            // top, each inset by the larger of that distance and m.
            r.top = rounded ? f.bottom - std::max(iy, m) - h : f.top + std::max(iy, m);
        } else if (active && parts.nLines > 1) {
            r.right = Trunc(parts.lines[1].m_pt1.x) - m;
            r.top = f.top + m;
        } else {
            // Listed kinds whose located parts are too few for their case give no rectangle.
            return 0;
        }
        r.left = r.right - w;
        r.bottom = r.top + h;
    }
    // The final rectangle is clipped to the figure, so a large size cannot reach outside it.
    ClipRectToRect(r, f);
    out = r;
    return 1;
}
