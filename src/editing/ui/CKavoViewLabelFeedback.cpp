// Where a dragged label would go: a rectangle of its size at the target and
// a dotted line to what it would be pinned to, drawn inverted (drawing it
// again erases it). One kind is shown at a time.
#include "editing/ui/CKavoView.h"

#include "core/Settings.h"
#include "document/CConnector.h"
#include "document/CFigure.h"
#include "document/CStaple.h"
#include "document/LabelPlacement.h"
#include "graphics/BitmapHelpers.h"
#include "geometry/IntGeometry.h"
#include "graphics/DrawGrid.h"
#include "platform/CPainterDC.h"

namespace {
constexpr COLORREF kWhite = 0xFFFFFF, kFeedbackGrey = 0x808080, kInvertedDots = 2;
constexpr int kDottedPen = 2;

// On a white page grey XOR; on any other page an inverting dotted outline.
void FeedbackRect(CDC& dc, const CRect& rc)
{
    if (PageColor == kWhite)
        DrawXorRect(&dc, rc, PageColor, kFeedbackGrey, kDottedPen);
    else
        DrawDottedRect(&dc, rc, kInvertedDots);
}

void FeedbackLine(CDC& dc, const CPoint& a, const CPoint& b)
{
    DrawXorLine(&dc, a, b, PageColor, kFeedbackGrey, kDottedPen);
}

bool IsCorner(int x, int y)
{
    return x != kStaplePosMid && y != kStaplePosMid;
}

// What is shown, one set for the program: only one view drags at a time.
// `view` is the view that drew it, so that a view that goes can forget it.
struct ShownLabelFeedback {
    struct {
        CFigure* fig = nullptr;
        CConnector* con = nullptr;
        int slot = -1, corner = -1;
        CRect rect;
    } flow;
    struct {
        CFigure* fig = nullptr;
        int code = -1;
        CRect rect;
    } figLbl;
    struct {
        CConnector* con = nullptr;
        CRect rect;
    } rect;
    struct {
        CConnector* con = nullptr;
        CPoint pt;
        CRect rect;
        int code = -1;
    } lat;
    const CKavoView* view = nullptr;
};
ShownLabelFeedback g_shown;

// The corner of the rectangle nearest to the point.
CPoint NearestCorner(const CRect& rc, const CPoint& p)
{
    const int x = std::abs(p.x - rc.left) <= std::abs(p.x - rc.right) ? rc.left : rc.right;
    const int y = std::abs(p.y - rc.top) <= std::abs(p.y - rc.bottom) ? rc.top : rc.bottom;
    return CPoint(x, y);
}
} // namespace

template <class Fn>
void CKavoView::WithFeedbackDC(CDC* dc, Fn draw)
{
    if (dc) {
        draw(*dc);
        return;
    }
    std::unique_ptr<CPainterDC> own = GetClientDC();
    draw(*own);
    own->Flush();
    viewport()->update();
}

void CKavoView::DrawFlowFeedback(CDC& dc) const
{
    const auto& f = g_shown.flow;
    FeedbackRect(dc, f.rect);
    const CPoint end = f.con->m_pFig1 == f.fig ? CPoint(f.con->EndPoint1) : CPoint(f.con->EndPoint2);
    FeedbackLine(dc, end, NearestCorner(f.rect, end));
}

void CKavoView::DrawFigLblFeedback(CDC& dc) const
{
    const auto& f = g_shown.figLbl;
    FeedbackRect(dc, f.rect);
    const FigLblPlace place = FigLblPlaceOf(f.code);
    const CRect& fr = f.fig->m_rect;
    CPoint to = CStaple::AnchorPoint(f.rect, place.lblX, place.lblY);
    CPoint from = CStaple::AnchorPoint(fr, place.figX, place.figY);
    if (!IsCorner(place.figX, place.figY))
        from = f.fig->ClipConnectorEnd(-1, to, CSize(0, 0), nullptr, false);
    // Another anchor than a corner: the line ends on the label's outline.
    POINT edge;
    if (!IsCorner(place.lblX, place.lblY) && IntersectSegmentRect(CLineSeg(from, to), f.rect, edge))
        to = edge;
    FeedbackLine(dc, from, to);
    // A corner off the figure's outline: a second line to where the line
    // from the centre meets it.
    const CPoint c = fr.CenterPoint();
    const CPoint in(from.x + (c.x > from.x) - (c.x < from.x), from.y + (c.y > from.y) - (c.y < from.y));
    if (!f.fig->HitTest(in.x, in.y, 0, false, true))
        FeedbackLine(dc, to, f.fig->ClipConnectorEnd(-1, to, CSize(0, 0), nullptr, false));
}

void CKavoView::DrawRectFeedback(CDC& dc) const
{
    FeedbackRect(dc, g_shown.rect.rect);
}

void CKavoView::DrawLatFeedback(CDC& dc) const
{
    const auto& f = g_shown.lat;
    FeedbackRect(dc, f.rect);
    const CPoint on = ProjectPtOnLine(f.pt, f.con->EndPoint1, f.con->EndPoint2, true);
    FeedbackLine(dc, on, f.pt);
}

void CKavoView::EraseLabelFeedback()
{
    EraseRectFeedback(nullptr);
    EraseFigLblFeedback(nullptr);
    EraseAttachFeedback(nullptr);
    EraseLblDropFeedback(nullptr);
}

void CKavoView::ForgetLabelFeedback()
{
    // Its objects may go with the view's diagram: drawn again later they
    // would be read after they were freed.
    if (g_shown.view == this)
        g_shown = {};
}

bool CKavoView::RedrawShownLabelFeedback()
{
    bool any = false;
    const auto redraw = [&](auto draw) {
        WithFeedbackDC(nullptr, draw);
        any = true;
    };
    // Another view's feedback is not on this view's picture.
    const bool mine = g_shown.view == this;
    if (mine && g_shown.rect.con && m_pDoc)
        redraw([this](CDC& d) { DrawRectFeedback(d); });
    if (mine && g_shown.figLbl.fig && g_shown.figLbl.code != -1)
        redraw([this](CDC& d) { DrawFigLblFeedback(d); });
    if (mine && g_shown.flow.fig && g_shown.flow.con && g_shown.flow.slot != -1)
        redraw([this](CDC& d) { DrawFlowFeedback(d); });
    if (mine && g_shown.lat.con)
        redraw([this](CDC& d) { DrawLatFeedback(d); });
    if (m_bTrackMarkerShown && m_pDoc)
        redraw([this](CDC& d) { DrawTrackMarker(d, m_ptTrackMarker, m_pTrackMarkerCon); });
    return any;
}

bool CKavoView::EraseLblDropFeedback(CDC* dc)
{
    auto& f = g_shown.lat;
    if (!f.con)
        return false;
    WithFeedbackDC(dc, [this](CDC& d) { DrawLatFeedback(d); });
    f = {};
    return true;
}

void CKavoView::ShowLblDropFeedback(CConnector* con, const CPoint& pt, const CRect& rect, int code, CDC* dc)
{
    EraseLabelFeedback();
    if (!ShowLabelFeedback || !con)
        return;
    g_shown.lat = {con, pt, rect, code};
    g_shown.view = this;
    WithFeedbackDC(dc, [this](CDC& d) { DrawLatFeedback(d); });
}

bool CKavoView::EraseAttachFeedback(CDC* dc)
{
    auto& f = g_shown.flow;
    if (!f.fig || !f.con || f.slot == -1)
        return false;
    WithFeedbackDC(dc, [this](CDC& d) { DrawFlowFeedback(d); });
    f = {};
    return true;
}

bool CKavoView::EraseFigLblFeedback(CDC* dc)
{
    auto& f = g_shown.figLbl;
    if (!f.fig || f.code == -1)
        return false;
    WithFeedbackDC(dc, [this](CDC& d) { DrawFigLblFeedback(d); });
    f = {};
    return true;
}

bool CKavoView::EraseRectFeedback(CDC* dc)
{
    auto& f = g_shown.rect;
    if (!f.con)
        return false;
    if (m_pDoc)
        WithFeedbackDC(dc, [this](CDC& d) { DrawRectFeedback(d); });
    f = {};
    return true;
}

void CKavoView::ShowAttachFeedback(CFigure* fig, CConnector* con, int slot, const CRect& rect, int corner, CDC* dc)
{
    EraseLabelFeedback();
    if (!ShowLabelFeedback || !fig || !con || slot == -1)
        return;
    g_shown.flow = {fig, con, slot, corner, rect};
    g_shown.view = this;
    WithFeedbackDC(dc, [this](CDC& d) { DrawFlowFeedback(d); });
}

void CKavoView::ShowFigLblFeedback(CFigure* fig, const CRect& rect, int code, CDC* dc)
{
    EraseLabelFeedback();
    if (!ShowLabelFeedback || !fig || code == -1)
        return;
    g_shown.figLbl = {fig, code, rect};
    g_shown.view = this;
    WithFeedbackDC(dc, [this](CDC& d) { DrawFigLblFeedback(d); });
}

void CKavoView::ShowRectFeedback(CDiagObj* obj, const CPoint& pt, const CSize& size, CDC* dc)
{
    EraseLabelFeedback();
    if (!ShowLabelFeedback || !obj || obj->GetType() != kObjConnector)
        return;
    const CPoint tl(pt.x - size.cx / 2, pt.y - size.cy / 2);
    g_shown.rect = {static_cast<CConnector*>(obj), CRect(tl.x, tl.y, tl.x + size.cx, tl.y + size.cy)};
    g_shown.view = this;
    if (m_pDoc)
        WithFeedbackDC(dc, [this](CDC& d) { DrawRectFeedback(d); });
}
