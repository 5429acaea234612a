/*
 * Maps between logical diagram units and device pixels for a zoomed, scrolled view. The free
 * functions turn the screen calibration into zoom percentages for fitting, limits and the zoom
 * buttons' steps. CZoomMapping keeps the zoom, map mode, total and work rectangles and scroll
 * state. Each conversion goes through a scratch CPainterDC set up by SetZoomMapping then
 * ApplyZoom, so it follows whatever mode, extents and zoom are held at the time. ComputeBars works
 * out a scrollbar layout without changing anything, and ApplyBars stores it as the limits and
 * position that anchoring and ScrollBy then clamp to.
 */
#include "render/CZoomMapping.h"

#include "core/Settings.h"
#include "core/Units.h"
#include "platform/CPainterDC.h"
#include "platform/GdiTypes.h"
#include "platform/WinTypes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {
// The widest the work space may become in device pixels; MaxZoomForWorkWidth derives its ceiling
// from it.
constexpr int kMaxWorkPixels = 32767;

// Truncates toward zero, so 150.257% gives 15025; ApplyZoom divides by 10000, making 100% a scale
// of exactly one.
int ZoomTimes100(float zoom)
{
    return int(zoom * 100.0f);
}
} // namespace

// NaN is caught first because every comparison with it fails and std::clamp would hand it straight
// back.
float ClampZoom(float percent)
{
    if (std::isnan(percent))
        return 100.0f;
    return std::clamp(percent, kZoomMin, kZoomMax);
}

// A calibration that is not positive falls back to 9.0, which keeps the divisions below finite.
double CalibratedScreenHeight()
{
    return ScreenHeight > 0 ? ScreenHeight : 9.0;
}

// One calibrated unit of screen height spans 256 logical units; with 1080 pixels and 9.0 this is
// 1080 / 2304, about 0.469 pixels a unit.
double PixelsPerUnitAt100()
{
    return GetScreenPixelHeight() / (CalibratedScreenHeight() * 256.0);
}

// The inverse of PixelsPerUnitAt100 times 100: with 1080 pixels and 9.0, 1080 pixels over 2304
// units gives 100%. Zero units gives 0; negative units give a negative percent.
float PercentForFit(int pixels, int units)
{
    if (units == 0)
        return 0.0f;
    return float(double(pixels) * CalibratedScreenHeight() * 25600.0 / GetScreenPixelHeight() / units);
}

// The `!(percent > 0)` test also turns NaN away. With 1080 pixels and 9.0 at 100%, k is 2.133, so
// 1080 pixels show 2304 units.
CSize ClientSizeAtZoom(CSize clientPx, float percent)
{
    if (!(percent > 0))
        return CSize(0, 0);
    const double k = CalibratedScreenHeight() / GetScreenPixelHeight() * 25600.0 / percent;
    return CSize(int(std::lround(clientPx.cx * k)), int(std::lround(clientPx.cy * k)));
}

float MaxZoomForWorkWidth(int workWidth)
{
    if (workWidth <= 0)
        return kZoomMax;
    // Subtracting 0.5 keeps the result just under the exact zoom; with 1080 pixels, 9.0 and width
    // 2304 it is about 3033.5, before the kZoomMax cap.
    const double z = double(kMaxWorkPixels) / workWidth * CalibratedScreenHeight() / GetScreenPixelHeight() *
                         25600.0 - 0.5;
    return float(std::min(z, double(kZoomMax)));
}

float MinZoomForWork(CSize work, CSize clientPx)
{
    const float zx = PercentForFit(clientPx.cx, std::abs(work.cx));
    const float zy = PercentForFit(clientPx.cy, std::abs(work.cy));
    // Taking the larger fit means the work space is at least as large as the client area on both
    // axes; an axis of zero size yields 0 and leaves the choice to the other axis and kZoomMin.
    return std::max({zx, zy, kZoomMin});
}

bool ClampZoomToLimits(float& percent, float minZoom, float maxZoom)
{
    // The upper limit is tested first, so when minZoom exceeds maxZoom the result is maxZoom; NaN
    // passes both tests unchanged and returns false.
    if (percent > maxZoom) {
        percent = maxZoom;
        return true;
    }
    if (percent < minZoom) {
        percent = minZoom;
        return true;
    }
    return false;
}

int ZoomInButtonTarget(float zoom, const int table[6])
{
    // Expects an ascending table (see SortZoomTable). Entries within 1 of the rounded zoom are
    // skipped: at 99.6 with {50, 75, 100, 101, 150, 200}, the result is 150. It returns 0 when
    // nothing is above.
    const int c = int(std::lround(zoom));
    for (int i = 0; i < 6; ++i)
        if (table[i] > c && table[i] - c > 1)
            return table[i];
    return 0;
}

int ZoomOutButtonTarget(float zoom, const int table[6])
{
    // The mirror of ZoomInButtonTarget, searching downward from the largest entry.
    const int c = int(std::lround(zoom));
    for (int i = 5; i >= 0; --i)
        if (table[i] < c && c - table[i] > 1)
            return table[i];
    return 0;
}

void SortZoomTable(int table[6])
{
    // Exchange sort, ascending and in place; duplicates are kept.
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 6; ++j)
            if (table[j] < table[i])
                std::swap(table[i], table[j]);
}

CSize PageSizeForScrolling(CSize pageLog)
{
    // Pixels per calibrated unit: with 1080 pixels and 9.0 it is 120, so a page of 2560 units
    // scrolls as 1200 pixels.
    const double dpi = GetScreenPixelHeight() / CalibratedScreenHeight();
    return CSize(int(pageLog.cx * dpi / 256.0), int(pageLog.cy * dpi / 256.0));
}

void CZoomMapping::SetZoomMapping(CDC& dc) const
{
    dc.SetMapMode(m_nMapMode);
    // Both extents come from m_sizeBaseDev and m_totalLog, so a negative m_sizeBaseDev.cy flips
    // the y axis here.
    if (m_nMapMode == MM_ANISOTROPIC) {
        // Sixteenths keep the products of the zoom scaling within an int. A
        // size below 16 asks for a zero extent, which the DC refuses as GDI
        // does: the extents it had stay.
        dc.SetWindowExt(m_totalLog.cx / 16, m_totalLog.cy / 16);
        dc.SetViewportExt(m_sizeBaseDev.cx / 16, m_sizeBaseDev.cy / 16);
        return;
    }
    // The current mode's extents are read before switching, so the anisotropic mode starts at the
    // same scale.
    const CSize win = dc.GetWindowExt(), vp = dc.GetViewportExt();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(win);
    dc.SetViewportExt(vp);
    // MM_TEXT extents are 1:1; scaling both by 1000 keeps that ratio but leaves room for
    // ApplyZoom's integer division, since 1 × 15025 / 10000 would truncate to 1.
    if (m_nMapMode == MM_TEXT) {
        dc.ScaleWindowExt(1000, 1, 1000, 1);
        dc.ScaleViewportExt(1000, 1, 1000, 1);
    }
}

void CZoomMapping::ApplyZoom(CDC& dc) const
{
    const int z = ZoomTimes100(m_fZoom);
    // Multiplies whatever extents the DC holds, so it must follow SetZoomMapping exactly once per
    // setup.
    dc.ScaleViewportExt(z, 10000, z, 10000);
}

void CZoomMapping::PrepareDC(CDC& dc) const
{
    SetZoomMapping(dc);
    ApplyZoom(dc);
    const CPoint pos = GetDeviceScrollPosition();
    // A negative centred scroll position moves the origin right or down, leaving even margins
    // around a small work space.
    dc.SetViewportOrg(-pos.x, -pos.y);
    dc.SetWindowOrg(m_rectWorkLog.left, m_rectWorkLog.top);
}

void CZoomMapping::PreparePrintDC(CDC& dc) const
{
    // Printing uses the unzoomed mapping and sets no window origin.
    SetZoomMapping(dc);
    dc.SetViewportOrg(0, 0);
}

void CZoomMapping::SetZoomScrollSizes(CSize sizeBaseDev, const CRect& rectLogical, int pagePercent,
                                      int linePercent)
{
    m_sizeBaseDev = sizeBaseDev;
    const int h = rectLogical.Height();
    // The y extent takes the sign of the rectangle's height, while m_totalLog stores the height's
    // absolute value, so only the viewport extent carries the flip.
    m_sizeBaseDev.cy = h < 0 ? -std::abs(sizeBaseDev.cy) : std::abs(sizeBaseDev.cy);
    m_nPagePercent = pagePercent;
    m_nLinePercent = linePercent;
    // With percent steps on, ComputeBars derives the line and page steps from the client size.
    m_bPercentSteps = 1;
    m_rectTotalLog = rectLogical;
    m_totalLog = CSize(rectLogical.Width(), std::abs(h));
    m_nMapMode = MM_ANISOTROPIC;
    // Runs after the map mode is set, so the total device size reflects the new extents.
    UpdateTotalDev();
}

void CZoomMapping::UpdateTotalDev()
{
    CPainterDC dc;
    SetZoomMapping(dc);
    ApplyZoom(dc);
    SIZE s = m_totalLog;
    dc.LPtoDP(&s);
    // The absolute value drops the sign a flipped y axis puts on the converted height.
    m_totalDev = CSize(std::abs(s.cx), std::abs(s.cy));
}

// Returns the previous zoom; the total device size is recomputed only when clamping leaves a
// different value.
float CZoomMapping::SetZoomValue(float percent)
{
    const float previous = m_fZoom;
    m_fZoom = ClampZoom(percent);
    if (m_fZoom != previous)
        UpdateTotalDev();
    return previous;
}

CPoint CZoomMapping::GetDeviceScrollPosition() const
{
    CPoint pos = m_scroll;
    // With a client area of 800 and work of 600 pixels, x becomes -100, centring the work space.
    if (m_bCenter) {
        const CSize work = WorkDevSize();
        if (work.cx < m_client.cx)
            pos.x = -(m_client.cx - work.cx) / 2;
        if (work.cy < m_client.cy)
            pos.y = -(m_client.cy - work.cy) / 2;
    }
    return pos;
}

// Converts one point through a DC with the zoom mapping and the work-space
// origin but no scroll offset: device points here are scroll coordinates.
CPoint CZoomMapping::ConvertPoint(const CPoint& p, bool toDevice) const
{
    // No viewport origin is set, which is why the scroll offset stays out of these points.
    CPainterDC dc;
    SetZoomMapping(dc);
    ApplyZoom(dc);
    dc.SetWindowOrg(m_rectWorkLog.left, m_rectWorkLog.top);
    POINT q = p;
    if (toDevice)
        dc.LPtoDP(&q);
    else
        dc.DPtoLP(&q);
    return q;
}

CPoint CZoomMapping::LogicalToDevice(const CPoint& p) const
{
    return ConvertPoint(p, true);
}

CPoint CZoomMapping::DeviceToLogical(const CPoint& p) const
{
    return ConvertPoint(p, false);
}

CPoint CZoomMapping::GetViewAnchorPoint(int anchor) const
{
    // Without a vertical bar the bottom anchor is the last row of the total device size, not the
    // client's bottom edge; any other anchor keeps the scroll position's top-left.
    if (anchor == kAnchorDefault)
        anchor = m_nDefaultAnchor;
    CPoint dev = GetDeviceScrollPosition();
    if (anchor == kAnchorBottom) {
        if (m_vBar)
            dev.y += m_client.cy;
        else
            dev.y = m_totalDev.cy - 1;
    } else if (anchor == kAnchorCentre) {
        dev.y = m_vBar ? dev.y + m_client.cy / 2 : m_totalDev.cy / 2;
        dev.x = m_hBar ? dev.x + m_client.cx / 2 : m_totalDev.cx / 2;
    }
    return DeviceToLogical(dev);
}

CPoint CZoomMapping::DevicePosForAnchor(const CPoint& logical, int anchor) const
{
    if (anchor == kAnchorDefault)
        anchor = m_nDefaultAnchor;
    CPoint dev = LogicalToDevice(logical);
    if (anchor == kAnchorBottom) {
        dev.y -= m_client.cy;
    } else if (anchor == kAnchorCentre) {
        dev.y -= m_client.cy / 2;
        dev.x -= m_client.cx / 2;
    }
    // Negative limits collapse to 0, so the range never inverts.
    dev.x = std::clamp(dev.x, 0, std::max(0, m_hLimit));
    dev.y = std::clamp(dev.y, 0, std::max(0, m_vLimit));
    return dev;
}

CSize CZoomMapping::WorkDevSize() const
{
    CPainterDC dc;
    SetZoomMapping(dc);
    ApplyZoom(dc);
    SIZE s{m_rectWorkLog.Width(), m_rectWorkLog.Height()};
    dc.LPtoDP(&s);
    return CSize(std::abs(s.cx), std::abs(s.cy));
}

ZoomBarLayout CZoomMapping::ComputeBars(CSize client, CSize barSizes, bool parentGave) const
{
    ZoomBarLayout out;
    // Unless the parent supplied the bars, a client area no larger than a bar's size in either
    // axis is reported as too small.
    if (!parentGave && (client.cx <= barSizes.cx || client.cy <= barSizes.cy)) {
        out.tooSmall = true;
        return out;
    }
    if (m_bPercentSteps) {
        out.pageStep = CSize(MulDiv(m_nPagePercent, client.cx, 100), MulDiv(m_nPagePercent, client.cy, 100));
        out.lineStep = CSize(MulDiv(m_nLinePercent, client.cx, 100), MulDiv(m_nLinePercent, client.cy, 100));
    } else {
        out.pageStep = m_pageDev;
        out.lineStep = m_lineDev;
    }
    const CSize work = WorkDevSize();
    CSize range(work.cx - client.cx, work.cy - client.cy);
    // The horizontal need is judged before the vertical range is widened by barSizes.cy, and the
    // vertical need (above 1) before the horizontal range is widened by barSizes.cx.
    out.h.needed = range.cx > 0;
    if (!parentGave)
        range.cy += barSizes.cy;
    out.v.needed = range.cy > 1;
    if (!parentGave)
        range.cx += barSizes.cx;
    const CPoint pos = GetDeviceScrollPosition();
    auto axis = [](ZoomBarAxis& a, int extent, int rng, int current) {
        a.range = rng;
        // A position only survives on an axis that needs a bar; the upper clamp applies just when
        // the range is positive. Example: work 2000, client 800 and a 16-pixel bar give range
        // 1216, page 784 and max 2001.
        a.pos = a.needed ? current : 0;
        if (rng > 0)
            a.pos = std::min(a.pos, rng);
        a.pos = std::max(a.pos, 0);
        if (a.needed && extent > 0) {
            a.page = extent - rng;
            a.max = extent + 1;
        }
    };
    axis(out.h, work.cx, range.cx, pos.x);
    axis(out.v, work.cy, range.cy, pos.y);
    return out;
}

void CZoomMapping::ApplyBars(const ZoomBarLayout& layout)
{
    // Hiding the bars leaves the limits, steps and scroll position untouched.
    if (layout.tooSmall) {
        // The bars keep their ranges (and the view its place) until the
        // window has room for them again.
        m_hBar = m_vBar = false;
        return;
    }
    m_pageDev = layout.pageStep;
    m_lineDev = layout.lineStep;
    m_hBar = layout.h.needed;
    m_vBar = layout.v.needed;
    m_hLimit = layout.h.Limit();
    m_vLimit = layout.v.Limit();
    m_scroll = CPoint(layout.h.pos, layout.v.pos);
}

int CZoomMapping::ScrollCodeTarget(int code, int current, int trackPos, bool vertical) const
{
    const int line = vertical ? m_lineDev.cy : m_lineDev.cx;
    const int page = vertical ? m_pageDev.cy : m_pageDev.cx;
    switch (code) {
    // The result is not clamped here; 6 goes to the start and 7 stands for the far end with
    // INT_MAX.
    case 0: return current - line;
    case 1: return current + line;
    case 2: return current - page;
    case 3: return current + page;
    case 5: return trackPos;
    case 6: return 0;
    case 7: return INT_MAX;
    default: return current;   // thumb position: tracking already moved it
    }
}

bool CZoomMapping::ScrollBy(CSize delta)
{
    // An axis without a bar never moves.
    if (!m_hBar)
        delta.cx = 0;
    if (!m_vBar)
        delta.cy = 0;
    const auto clampAdd = [](int pos, int d, int limit) {
        // The sum is taken in 64 bits so a huge delta such as INT_MAX cannot overflow before
        // clamping; from 100, a delta of -300 stops at 0.
        const long long v = (long long)pos + d;
        return int(std::clamp<long long>(v, 0, std::max(0, limit)));
    };
    const CPoint next(clampAdd(m_scroll.x, delta.cx, m_hLimit), clampAdd(m_scroll.y, delta.cy, m_vLimit));
    // Returns false when clamping leaves the position where it was.
    if (next == m_scroll)
        return false;
    m_scroll = next;
    return true;
}
