/*
 * Paints a diagram view's page area and works out the mappings and rectangles around that
 * painting. DrawView is where drawing starts: in display mode it paints the background through
 * DrawPageBackground (fills, grid, outline, shadow, page breaks), then the document objects
 * through a CGraphics wrapper, then crop marks when printing. FillScreenDrawCtx or
 * PreparePrintMapping fill the drawing record and set the DC's mapping beforehand, and both derive
 * handle sizes from UnitsPerPixel. HintRepaintRect turns an update hint into client pixels, and
 * ComputeLimitedWorkSpace builds a scroll area symmetric about the page, kept in range by
 * ClampWorkSpace.
 */
#include "render/ViewPaint.h"

#include "core/Settings.h"
#include "document/CKavoDoc.h"
#include "graphics/DrawGrid.h"
#include "platform/CDC.h"
#include "platform/CGraphics.h"
#include "platform/GdiObjects.h"
#include "platform/GdiTypes.h"
#include "platform/SysColors.h"
#include "render/CDiagObjDrawCtx.h"
#include "render/CZoomMapping.h"
#include "render/DocDrawObjects.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr COLORREF kBlack = 0x000000;
// Length of each arm of an L crop mark, in the DC's logical units.
constexpr int kCropArm = 64;
constexpr int kGridMinPixels = 8;
// Preferred handle size in logical units, before ViewHandleSize clamps it to a pixel range.
constexpr int kHandleUnits = 36;
// Hit length in pixels, turned into units per zoom in FillScreenDrawCtx.
constexpr int kHitPixels = 40;

// std::lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double v)
{
    return int(std::lround(v));
}

// Draws only the frame, since the null stock brush leaves the inside unpainted; both previous
// objects are selected back so the caller's DC is left as it was.
void OutlineRect(CDC& dc, const CRect& rc)
{
    CPen pen(PS_SOLID, 1, kBlack);
    CPen* oldPen = dc.SelectObject(&pen);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(&rc);
    dc.SelectObject(oldPen);
    if (oldBrush)
        dc.SelectObject(static_cast<CBrush*>(oldBrush));
}
} // namespace

bool HasPageSize(const CKavoDoc& doc)
{
    return doc.m_rcPage.Width() > 0 && doc.m_rcPage.Height() > 0;
}

double UnitsPerPixel(const CZoomMapping& mapping)
{
    // A zoom of zero or below counts as 100 percent. With 0.5 pixels per unit at 100 and a zoom of
    // 200, the result is 100 / (0.5 * 200) = 1 unit per pixel.
    const float zoom = mapping.m_fZoom > 0 ? mapping.m_fZoom : 100.0f;
    return 100.0 / (PixelsPerUnitAt100() * zoom);
}

void DrawPageBackground(CDC& dc, const CKavoDoc& doc, const CRect& visibleIn, int handleSize,
                        double unitsPerPixel)
{
    CRect visible = visibleIn;
    visible.InflateRect(1, 1);
    const CRect page = GetPageAreaRect(doc);
    CRect overlap;
    // False when the page is hidden or does not meet the visible area; on success overlap holds
    // their intersection.
    const bool pageVisible = ShowPage && overlap.IntersectRect(visible, page);
    // The shadow lies outside the page: a repaint of a strip along the
    // page's right or bottom side that shows only the shadow draws it too.
    const int t = handleSize / 3;
    const CRect withShadow(page.left, page.top, page.right + std::max(t, 0), page.bottom + std::max(t, 0));
    CRect framePart;
    const bool frameVisible = ShowPage && framePart.IntersectRect(visible, withShadow);
    // Four cases: page hidden, everything takes the page colour; page off screen, the off-page
    // colour; page covering the whole visible area (overlap equals it), one page fill; otherwise
    // the off-page fill first with the page painted over it.
    if (!ShowPage) {
        dc.FillSolidRect(&visible, PageColor);
    } else if (!pageVisible) {
        dc.FillSolidRect(&visible, OffPageColor);
    } else if (overlap == visible) {
        dc.FillSolidRect(&visible, PageColor);
    } else {
        dc.FillSolidRect(&visible, OffPageColor);
        dc.FillSolidRect(&page, PageColor);
    }
    // The grid goes on after the fills and before the outline and shadow, so those lie over it.
    if (doc.m_bShowGrid)
        DrawViewGrid(dc, doc, visible, unitsPerPixel);
    if (!frameVisible)
        return;
    OutlineRect(dc, page);
    // t is a third of the handle size by integer division: handle 36 gives 12-unit bands offset t
    // down and right; a handle under 3 gives t 0 and no shadow.
    if (t > 0) {
        const CRect right(page.right, page.top + t, page.right + t, page.bottom + t);
        const CRect bottom(page.left + t, page.bottom, page.right + t, page.bottom + t);
        dc.FillSolidRect(&right, kBlack);
        dc.FillSolidRect(&bottom, kBlack);
    }
    // Poster counts of zero or below count as one, so a single page draws the margin frame and no
    // break lines.
    const int cols = std::max(1, int(doc.m_nPosterCols)), rows = std::max(1, int(doc.m_nPosterRows));
    // The dotted margin line is the stored page area, the one printing checks
    // the objects against, so that what lies inside the line prints unasked.
    CRect margin;
    GetMarginAreaRect(doc, margin);
    DrawPageBreaks(dc, PageColor, MarginsColor, page, margin, PrintTileRect(doc), rows, cols, nullptr);
}

void DrawViewGrid(CDC& dc, const CKavoDoc& doc, const CRect& visible, double unitsPerPixel)
{
    // long long lets the doubling below pass the int range without overflow; the 2^30 cap still
    // fits the int cast.
    long long sx = doc.m_nGridX, sy = doc.m_nGridY;
    // The `!(x > 0)` form also rejects NaN. Example: step 10, 4 units per pixel gives minUnits 32,
    // so the step doubles 10, 20, 40.
    if (sx < 2 || sy < 2 || !(unitsPerPixel > 0))
        return;
    const double minUnits = kGridMinPixels * unitsPerPixel;
    // Doubling ends: the step grows past any visible size long before it overflows.
    while (sx < minUnits && sx < (1LL << 30))
        sx *= 2;
    while (sy < minUnits && sy < (1LL << 30))
        sy *= 2;
    DrawGrid(&dc, visible, GridColor, ShowGridAsDots != 0, int(sx), int(sy));
}

void DrawPageBreaks(CDC& dc, COLORREF back, COLORREF penColour, const CRect& page, const CRect& margin,
                    const CRect& tile, int rows, int cols, const PointTransform* transform)
{
    (void)page;
    auto map = [&](int x, int y) { return transform ? (*transform)(POINT{x, y}) : POINT{x, y}; };
    CPen pen(PS_DOT, 1, penColour);
    CPen* oldPen = dc.SelectObject(&pen);
    // With an opaque background the gaps between the dots of the PS_DOT pen are filled with
    // `back`.
    const COLORREF oldBk = dc.SetBkColor(back);
    const int oldMode = dc.SetBkMode(OPAQUE);
    const POINT frame[5] = {map(margin.left, margin.top), map(margin.right, margin.top),
                            map(margin.right, margin.bottom), map(margin.left, margin.bottom),
                            map(margin.left, margin.top)};
    // Five points close the frame: the last repeats the first.
    dc.Polyline(frame, 5);
    // Break lines sit whole tiles below the margin top: margin top 100, tile height 500 and 3 rows
    // draw lines at 600 and 1100.
    for (int r = 1; r < rows; ++r) {
        const int y = margin.top + r * tile.Height();
        const POINT line[2] = {map(margin.left, y), map(margin.right, y)};
        dc.Polyline(line, 2);
    }
    for (int c = 1; c < cols; ++c) {
        const int x = margin.left + c * tile.Width();
        const POINT line[2] = {map(x, margin.top), map(x, margin.bottom)};
        dc.Polyline(line, 2);
    }
    dc.SetBkMode(oldMode);
    dc.SetBkColor(oldBk);
    dc.SelectObject(oldPen);
}

void DrawPagePreview(CDC& dc, COLORREF pageColour, COLORREF penColour, COLORREF breakColour, int shadow,
                     const CRect& page, const CRect& margin, const CRect& tile, int rows, int cols,
                     const PointTransform* transform)
{
    auto map = [&](int x, int y) { return transform ? (*transform)(POINT{x, y}) : POINT{x, y}; };
    // Only the page's two corners are transformed, and the shadow below is measured in the
    // transformed units.
    const POINT tl = map(page.left, page.top), br = map(page.right, page.bottom);
    const CRect rc(tl.x, tl.y, br.x, br.y);
    CPen pen(PS_SOLID, 1, penColour);
    CBrush brush(pageColour);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    // Fills with the page colour and outlines in penColour; pen and brush are deselected before
    // these local objects are destroyed.
    dc.Rectangle(&rc);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    if (shadow > 0) {
        const CRect right(rc.right, rc.top + shadow, rc.right + shadow, rc.bottom + shadow);
        const CRect bottom(rc.left + shadow, rc.bottom, rc.right + shadow, rc.bottom + shadow);
        dc.FillSolidRect(&right, penColour);
        dc.FillSolidRect(&bottom, penColour);
    }
    DrawPageBreaks(dc, pageColour, breakColour, page, margin, tile, rows, cols, transform);
}

void DrawCropMarks(CDC& dc, const CRect& extent, int pageIndex, int cols, int rows)
{
    // Zero counts or a page index below 1 draw nothing.
    if (cols < 1 || rows < 1 || pageIndex < 1)
        return;
    // Pages run row by row from 1: with 3 columns page 5 is column 1, row 1.
    const int col = (pageIndex - 1) % cols, row = (pageIndex - 1) / cols;
    const int w = extent.Width(), h = extent.Height();
    const int x = extent.left + col * w + 1, y = extent.top + row * h + 1;
    // The marks sit 1 unit inside the tile on the left and top and 3 units inside on the right and
    // bottom.
    const int r = x + w - 4, b = y + h - 4;
    // A cosmetic pen: one device pixel at any mapping.
    CPen pen(PS_SOLID, 0, kBlack);
    CPen* oldPen = dc.SelectObject(&pen);
    // Each row is one L: arm end, corner, other arm end, clockwise from the top left.
    const POINT corners[4][3] = {
        {{x, y + kCropArm}, {x, y}, {x + kCropArm, y}},
        {{r - kCropArm, y}, {r, y}, {r, y + kCropArm}},
        {{r, b - kCropArm}, {r, b}, {r - kCropArm, b}},
        {{x + kCropArm, b}, {x, b}, {x, b - kCropArm}},
    };
    for (const auto& l : corners)
        dc.Polyline(l, 3);
    dc.SelectObject(oldPen);
}

void DrawPrintCropMarks(CDC& dc, const CKavoDoc& doc, int pageIndex)
{
    const int cols = std::max(1, int(doc.m_nPosterCols)), rows = std::max(1, int(doc.m_nPosterRows));
    // No marks with the option off or a one-page layout.
    if (!CropMarks || (cols == 1 && rows == 1))
        return;
    // One tile of the printed grid: the marks frame the tile of this page.
    DrawCropMarks(dc, PrintTileRect(doc), pageIndex, cols, rows);
}

void DrawView(CDC& dc, CKavoDoc& doc, CDiagObjDrawCtx& ctx, double unitsPerPixel)
{
    // The background is drawn only in display mode, and before the objects so they lie over it.
    if (ctx.IsDisplayMode())
        DrawPageBackground(dc, doc, ctx.clipRect, ctx.handleSize, unitsPerPixel);
    {
        // The CGraphics lives in its own block so it is destroyed before the crop marks draw on
        // the DC itself.
        CGraphics graphics(&dc);
        DrawDocObjects(doc, &graphics, &dc, ctx);
    }
    if (ctx.mode == kDrawModePrint)
        DrawPrintCropMarks(dc, doc, ctx.pageIndex);
}

int ViewHandleSize(double unitsPerPixel)
{
    // A HandleSize setting under 3 counts as 3. At 2 units per pixel and HandleSize 8, lo is 6 and
    // hi 16, so 36 clamps to 16; at 0.5, lo 1.5 and hi 4 give 4.
    const int maxPx = std::max(3, int(HandleSize));
    const double lo = 3 * unitsPerPixel, hi = maxPx * unitsPerPixel;
    return std::max(1, Round(std::clamp(double(kHandleUnits), lo, hi)));
}

void FillScreenDrawCtx(CDiagObjDrawCtx& ctx, const CZoomMapping& mapping, const CRect& clipLog)
{
    const double upp = UnitsPerPixel(mapping);
    ctx.flags = DisplayQuality ? 253 : 0;
    ctx.mode = 0;
    ctx.clientWidth = mapping.m_client.cx;
    ctx.clientHeight = mapping.m_client.cy;
    const CPoint pos = mapping.GetDeviceScrollPosition();
    // The negated scroll position shifts the scrolled-off part left of and above the client area.
    ctx.viewportOrg = CPoint(-pos.x, -pos.y);
    ctx.windowOrg = mapping.m_rectWorkLog.TopLeft();
    ctx.clipRect = clipLog;
    ctx.handleSize = ViewHandleSize(upp);
    // 40 pixels in units, at least 1: at 0.5 units per pixel, 20.
    ctx.hitLenX = ctx.hitLenY = std::max(1, Round(kHitPixels * upp));
    ctx.pageIndex = 0;
}

void PreparePrintMapping(CDC& dc, CDiagObjDrawCtx& ctx, int kind, const CKavoDoc& doc,
                         const CZoomMapping& mapping)
{
    if (kind == 2) {
        CRect tile;
        // Page indices count from 1; an index of 0 or below takes the first tile.
        GetPageRect(doc, std::max(0, ctx.pageIndex - 1), tile);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(tile.left, tile.top);
        // Every extent is kept at least 1 so none is zero.
        dc.SetWindowExt(std::max(1, tile.Width()), std::max(1, tile.Height()));
        ctx.clipRect = tile;
        dc.SetViewportExt(std::max(1, int(ctx.printSize.cx)), std::max(1, int(ctx.printSize.cy)));
        ctx.handleSize = 1;
    } else if (kind == 3 || kind == 4) {
        // The viewport is read before the map mode changes and set again afterwards, so the DC
        // keeps the viewport it came with.
        const CPoint vpOrg = dc.GetViewportOrg();
        const CSize vpExt = dc.GetViewportExt();
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(ctx.clipRect.left, ctx.clipRect.top);
        dc.SetWindowExt(std::max(1, ctx.clipRect.Width()), std::max(1, ctx.clipRect.Height()));
        dc.SetViewportOrg(vpOrg.x, vpOrg.y);
        dc.SetViewportExt(vpExt.cx, vpExt.cy);
        ctx.handleSize = 1;
    } else {
        const double upp = UnitsPerPixel(mapping);
        // The window spans the client size in units: 800 pixels at 2 units per pixel give 1600.
        const CSize logical(std::max(1, int(std::lround(ctx.clientWidth * upp))),
                            std::max(1, int(std::lround(ctx.clientHeight * upp))));
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(logical.cx, logical.cy);
        dc.SetWindowOrg(mapping.m_rectWorkLog.left, mapping.m_rectWorkLog.top);
        dc.SetViewportExt(std::max(1, ctx.clientWidth), std::max(1, ctx.clientHeight));
        ctx.handleSize = std::max(1, Round(std::max(3, int(HandleSize)) * upp));
    }
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
}

bool HintRepaintRect(int hint, const CRect* rect, int handleSize, const CZoomMapping& mapping, bool& all,
                     CRect& clientRect)
{
    all = false;
    if (hint == 0) {
        all = true;
        return true;
    }
    // Only hint 1 with a rectangle gives an area; other hints ask for nothing.
    if (hint != 1 || !rect)
        return false;
    CRect rc = *rect;
    rc.NormalizeRect();
    // Grown by the handle size plus one so handles drawn around the rectangle's edges are
    // repainted too.
    rc.InflateRect(handleSize + 1, handleSize + 1);
    const CPoint pos = mapping.GetDeviceScrollPosition();
    const CPoint tl = mapping.LogicalToDevice(rc.TopLeft()), br = mapping.LogicalToDevice(rc.BottomRight());
    // Device positions minus the scroll position give client pixels.
    clientRect = CRect(tl.x - pos.x, tl.y - pos.y, br.x - pos.x, br.y - pos.y);
    clientRect.NormalizeRect();
    // One pixel more on each side takes in rounding from the logical-to-device conversion.
    clientRect.InflateRect(1, 1);
    return true;
}

CRect DocObjectsBounds(const CKavoDoc& doc, bool selectedOnly)
{
    CRect out;
    bool any = false;
    // No object list gives the default rectangle.
    if (!doc.m_pObjList)
        return out;
    for (const CDiagObj* obj : *doc.m_pObjList) {
        if (selectedOnly && !obj->m_bSelected)
            continue;
        // Only figures and connectors count towards the bounds.
        if (obj->GetType() != kObjFigure && obj->GetType() != kObjConnector)
            continue;
        CRect rc;
        obj->GetBoundRect(rc, 0, 0);
        rc.NormalizeRect();
        // The first rectangle seeds the result rather than being united with the default start
        // value.
        if (!any)
            out = rc;
        else
            out.UnionRect(out, rc);
        any = true;
    }
    return out;
}

CRect ClampWorkSpace(const CRect& rc)
{
    // Coordinates within plus or minus 2^28 keep widths up to 2^29, well inside the int range.
    constexpr int kLimit = 1 << 28;
    CRect out(std::clamp(rc.left, -kLimit, kLimit), std::clamp(rc.top, -kLimit, kLimit),
              std::clamp(rc.right, -kLimit, kLimit), std::clamp(rc.bottom, -kLimit, kLimit));
    out.NormalizeRect();
    // An empty or inverted input still yields a rectangle one unit wide and high.
    if (out.Width() < 1)
        out.right = out.left + 1;
    if (out.Height() < 1)
        out.bottom = out.top + 1;
    return out;
}

CRect ComputeLimitedWorkSpace(const CKavoDoc& doc, const CPoint& anchorIn, CSize visibleLog, bool pageWidthZoom)
{
    const CRect page = GetPageAreaRect(doc);
    CRect ws = page;
    // Objects and anchors from a file may lie anywhere.
    const CRect objs = ClampWorkSpace(DocObjectsBounds(doc, false));
    const CRect anchorBox = ClampWorkSpace(CRect(anchorIn.x, anchorIn.y, anchorIn.x, anchorIn.y));
    const CPoint anchor = anchorBox.TopLeft();
    visibleLog.cx = std::clamp(int(visibleLog.cx), 0, 1 << 28);
    visibleLog.cy = std::clamp(int(visibleLog.cy), 0, 1 << 28);
    // Objects widen the work space only when they pass the page by more than 1 unit on the left or
    // top or by more than 3 on the right or bottom.
    if (!objs.IsRectEmpty() && (objs.left < page.left - 1 || objs.top < page.top - 1 ||
                                objs.right > page.right + 3 || objs.bottom > page.bottom + 3))
        ws.UnionRect(ws, objs);
    if (!pageWidthZoom)
        ws.InflateRect(64, 64);
    ws.left = std::min(ws.left, anchor.x);
    ws.top = std::min(ws.top, anchor.y);
    ws.right = std::max(ws.right, anchor.x);
    ws.bottom = std::max(ws.bottom, anchor.y);
    // Too small a work space is stretched right and down to the visible size.
    if (ws.Width() < visibleLog.cx)
        ws.right = ws.left + visibleLog.cx;
    if (ws.Height() < visibleLog.cy)
        ws.bottom = ws.top + visibleLog.cy;
    // Margins are made symmetric by the larger side: page 0..1000 with a work space of -64..1200
    // gives mx 200, so -200..1200.
    const int mx = std::max(page.left - ws.left, ws.right - page.right);
    const int my = std::max(page.top - ws.top, ws.bottom - page.bottom);
    ws.left = page.left - mx;
    ws.right = page.right + mx;
    ws.top = page.top - my;
    ws.bottom = page.bottom + my;
    return ClampWorkSpace(ws);
}
