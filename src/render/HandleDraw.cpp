/*
 * Draws selection handles and connection-point marks. Figures and connectors that belong to a
 * group hand over to DrawGroupHandles, which counts calls per group in the drawing context and
 * draws only at the call that equals the member count, so a group's handles are drawn once per
 * pass rather than once per member. AskGroupHandlesOffClip adds the calls of members skipped by
 * clipping so that count is still reached.
 */
#include "render/HandleDraw.h"

#include "core/Settings.h"
#include "document/CConnector.h"
#include "document/CFigure.h"
#include "document/CGroup.h"
#include "document/CKavoDoc.h"
#include "graphics/CDCSave.h"
#include "platform/CDC.h"
#include "platform/GdiObjects.h"
#include "platform/GdiTypes.h"
#include "render/ConDrawContext.h"
#include "shapes/CFigSymbol.h"
#include "shapes/MarkerDraw.h"

namespace {

// Handle codes in drawing order; RectHandlePoint turns each code into a point of the rectangle.
constexpr int kHandleOrder[8] = {1, 7, 3, 9, 4, 6, 2, 8};

// The handle brush selected for a scope; the context comes back as it was.
class HandleBrushScope {
public:
    // The context state is saved before the handle brush is selected, so the restore brings back
    // the brush that was selected before.
    explicit HandleBrushScope(CDC& dc) : m_save(dc), m_brush(HandleColor) { dc.SelectObject(&m_brush); }

private:
    CDCSave m_save;
    CBrush m_brush;
};

// The eight squares round a rectangle; right and bottom one unit inside.
template <class Disabled>
void DrawRectHandles(CDC& dc, const CRect& rect, int size, Disabled&& disabled)
{
    CRect inner = rect;
    // Right and bottom move one unit in so those handles sit on the last pixel inside the
    // rectangle.
    inner.right -= 1;
    inner.bottom -= 1;
    for (int code : kHandleOrder) {
        const CPoint p = RectHandlePoint(code, inner);
        DrawHandleSquare(&dc, size, p.x, p.y, disabled(code));
    }
}

// Corner brackets round the square of side 2 x size about the centre.
void DrawJunctionBrackets(CDC& dc, const CPoint& c, int size)
{
    CPen pen(PS_SOLID, 1, HandleColor);
    dc.SelectObject(&pen);
    // Each bracket arm is half the size: for size 6 around (100, 100) the square runs from 94 to
    // 106 and each arm is 3 long.
    const int arm = size / 2;
    const int left = c.x - size, top = c.y - size, right = c.x + size, bottom = c.y + size;
    const POINT corners[4][3] = {{{left, top + arm}, {left, top}, {left + arm, top}},
                                 {{right - arm, top}, {right, top}, {right, top + arm}},
                                 {{right, bottom - arm}, {right, bottom}, {right - arm, bottom}},
                                 {{left + arm, bottom}, {left, bottom}, {left, bottom - arm}}};
    for (const auto& corner : corners)
        dc.Polyline(corner, 3);
}

} // namespace

void DrawFigHandles(CDC* dc, const CFigure& fig, int size, ConDrawCtx* ctx)
{
    if (!dc)
        return;
    if (fig.m_pGroup) {
        DrawGroupHandles(dc, *fig.m_pGroup, size, ctx);
        return;
    }
    HandleBrushScope brush(*dc);
    if (fig.IsInvisible()) {
        const CPoint c = fig.GetCenter();
        DrawHandleSquare(dc, size, c.x, c.y, false);
        DrawJunctionBrackets(*dc, c, size);
        return;
    }
    // Each square is drawn disabled where the figure refuses that handle code.
    DrawRectHandles(*dc, fig.m_rect, size, [&](int code) { return !fig.HandleAllowed(code); });
    const CFigSymbol* symbol = fig.GetSymbol();
    if (!symbol)
        return;
    // Reshape handles are drawn only for the dividers the symbol can place in the figure's
    // rectangle.
    for (int i = 0, n = symbol->GetDividerCount(); i < n; ++i) {
        CPoint pt;
        if (symbol->GetDividerHandle(i, pt, fig.m_rect))
            DrawReshapeHandle(dc, size, pt.x, pt.y);
    }
}

void DrawConEndHandles(CDC* dc, const CConnector& con, int size, ConDrawCtx* ctx)
{
    if (!dc)
        return;
    if (con.m_pGroup) {
        DrawGroupHandles(dc, *con.m_pGroup, size, ctx);
        return;
    }
    HandleBrushScope brush(*dc);
    DrawHandleSquare(dc, size, con.EndPoint1.x, con.EndPoint1.y, false);
    DrawHandleSquare(dc, size, con.EndPoint2.x, con.EndPoint2.y, false);
}

void DrawGroupHandles(CDC* dc, const CGroup& group, int size, ConDrawCtx* ctx)
{
    if (!dc)
        return;
    // The count is kept per group for the whole pass: a group of three members draws on the third
    // call and not at all on a fourth. Without a context it draws at once.
    if (ctx && ++ctx->groupHandleCalls[&group] != group.GetCount())
        return;
    CRect bounds;
    bool any = false;
    for (const CGroup::Member& m : group.m_members) {
        // Null members are skipped; a group with none left draws nothing.
        if (!m.obj)
            continue;
        CRect r;
        m.obj->GetBoundRect(r, 0, 0);
        if (any)
            bounds.UnionRect(bounds, r);
        else
            bounds = r;
        any = true;
    }
    if (!any)
        return;
    HandleBrushScope brush(*dc);
    DrawRectHandles(*dc, bounds, size, [](int) { return false; });
}

void AskGroupHandlesOffClip(CDC* dc, const CDiagObj& obj, ConDrawCtx& ctx)
{
    // Only selected group members on the screen take part.
    if (!dc || ctx.mode != kDrawModeScreen || !obj.m_bSelected || !obj.m_pGroup)
        return;
    // A connector drawn with its chain has had its turn; one whose turn
    // comes here is passed over when a chain drawn later takes it along.
    if (obj.GetType() == kObjConnector) {
        const auto* con = static_cast<const CConnector*>(&obj);
        // Connectors already drawn with their chain, or already counted here, add no second call;
        // insert reports whether this is the first.
        if (ctx.drawnCons.count(con) || !ctx.endHandlesAsked.insert(con).second)
            return;
    }
    DrawGroupHandles(dc, *obj.m_pGroup, ctx.handleSize, &ctx);
}

void DrawFigMarks(CDC* dc, const CFigure& fig, ConDrawCtx& ctx, bool showConPts)
{
    if (!dc)
        return;
    if (fig.m_bSelected && ctx.mode == kDrawModeScreen)
        DrawFigHandles(dc, fig, ctx.handleSize, &ctx);
    constexpr DWORD kNoConPtMarks = 0x80000;
    // Connection points show only in display modes, when asked for and enabled by the document,
    // and not for figures with the 0x80000 behaviour bit, junctions, labels or figures without a
    // point list.
    if (!ctx.IsDisplayMode() || !showConPts || (fig.m_props.Behavior.low & kNoConPtMarks) || fig.IsInvisible() ||
        fig.m_bLabel || !fig.m_pDoc || !fig.m_pDoc->m_bEnableConPts || !fig.m_pConPts)
        return;
    const CConPtList& points = *fig.m_pConPts;
    for (int i = 0; i < points.GetCount(); ++i) {
        CPoint pt;
        // Points that cannot be placed in the figure's rectangle are skipped.
        if (points.GetConPtPoint(points.GetIdAt(i), fig.m_rect, pt))
            DrawDeviceDiamond(dc, ctx.handleSize, pt.x, pt.y, 0, ConPtColor);
    }
}
