// Snapping of points to the grid and the document's guides, the guides
// collected from nearby connectors, the placement of new objects, and the
// document's side of the move context.
#include "document/CKavoDoc.h"

#include "document/Placement.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Shared by every document through the free functions below.
PlacementState g_placement;
// Stays null until a builder is set, and BuildMoveContext then uses its own fallback.
CKavoDoc::MoveContextBuilder g_moveContextBuilder = nullptr;
// Placement step used when the grid is off.
constexpr int kPlacementStep = 16;

// The orientation test of guides: horizontal is not vertical, with equal
// end heights (or held so).
bool IsHorizontalCon(const CConnector* c)
{
    return c->IsEnd2Auto() && !c->IsEnd1Auto();
}

IActiveView* ActiveView()
{
    IAppContext* ctx = GetAppContext();
    return ctx ? ctx->GetActiveView() : nullptr;
}
} // namespace

PlacementState& GetPlacementState()
{
    return g_placement;
}

void ResetPasteOffset()
{
    g_placement = PlacementState();
}

bool IsPasteOriginUnset()
{
    // An origin of (0,0) means no paste origin is set.
    return g_placement.origin[0] == 0 && g_placement.origin[1] == 0;
}

bool IsSnapOn()
{
    const CKavoDoc* doc = GetActiveKavoDoc();
    return doc && doc->m_bAlignToGrid;
}

void CKavoDoc::SnapPt(POINT& pt, int polyCount, const POINT* poly) const
{
    // The active view's work area, when there is one, replaces the document's own.
    CRect work = m_rcWorkSpace;
    if (IActiveView* view = ActiveView())
        view->GetWorkSpaceRect(work);
    // With the grid on, the point snaps to the grid steps and the collected guides. With the grid
    // off it snaps only to a given polygon, with step 1. With neither, it is left unchanged.
    if (m_bAlignToGrid)
        SnapPtToGridOrRgn(pt, m_nSnapX, m_nSnapY, &work, &m_snapGuides, nullptr, 0, nullptr, false);
    else if (poly && polyCount > 0)
        SnapPtToGridOrRgn(pt, 1, 1, &work, nullptr, nullptr, polyCount, poly, true);
}

bool CKavoDoc::SnapPtMoved(const POINT& pt) const
{
    POINT p = pt;
    SnapPt(p);
    return p.x != pt.x || p.y != pt.y;
}

void CKavoDoc::CollectConGuides(const POINT& pt, bool keep)
{
    if (!m_bAlignToGrid)
        return;
    // The box is five grid steps wide and tall, centred on the point. Example: with a snap of 10,
    // hw is 25 and the box runs from pt.x-25 to pt.x+25.
    const int hw = 5 * m_nSnapX / 2, hh = 5 * m_nSnapY / 2;
    const CRect box(pt.x - hw, pt.y - hh, pt.x - hw + 5 * m_nSnapX, pt.y - hh + 5 * m_nSnapY);
    // Passing keep adds these guides to the ones already collected.
    if (!keep)
        m_snapGuides.Clear();
    for (CDiagObj* o : *m_pObjList) {
        if (o->GetType() != kObjConnector)
            continue;
        auto* c = static_cast<CConnector*>(o);
        const CPoint a = c->EndPoint1, b = c->EndPoint2;
        // A horizontal connector gives a y guide when its end-1 height lies in the box and its x
        // span meets the box. Connectors whose end 1 is auto give an x guide in the same way. A
        // failed add ends the collection with the guides found so far.
        if (IsHorizontalCon(c)) {
            if (a.y >= box.top && a.y <= box.bottom && std::max(a.x, b.x) >= box.left &&
                std::min(a.x, b.x) <= box.right && !m_snapGuides.AddY(a.y))
                return;
        } else if (c->IsEnd1Auto()) {
            if (a.x >= box.left && a.x <= box.right && std::max(a.y, b.y) >= box.top &&
                std::min(a.y, b.y) <= box.bottom && !m_snapGuides.AddX(a.x))
                return;
        }
    }
}

bool CKavoDoc::CollectMoveSetGuides()
{
    const CObjList* set = m_moveSet.GetList();
    if (!set)
        return false;
    bool found = false;
    for (CDiagObj* o : *set) {
        // Only figures of stock kind 68 in the move set are considered.
        if (o->GetType() != kObjFigure || !o->IsStockKind(68))
            continue;
        auto* f = static_cast<CFigure*>(o);
        // The first horizontal connector whose far end stays where it is.
        CConnector* pick = nullptr;
        ForEachConnector([&](CConnector* c) {
            if (pick || (c->m_pFig1 != f && c->m_pFig2 != f) || !IsHorizontalCon(c))
                return;
            const int farEnd = c->m_pFig1 == f ? 2 : 1;
            const CFigure* far = c->GetEndFig(farEnd);
            const uint8_t farBits = farEnd == 1 ? (4 | 8) : (16 | 32);
            // The far end must stay in place: its figure does not follow the move, or, for a free
            // end, both fixed bits for that end are set.
            if (far ? !far->m_bFollow : (c->m_nFixedAxes & farBits) == farBits)
                pick = c;
        });
        if (pick && m_snapGuides.AddPoint(pick->m_pFig1 == f ? pick->EndPoint2 : pick->EndPoint1))
            found = true;
    }
    // Once any guide is found, every object in the move set gets fixed axis bits: bit 1 for
    // figures, 16|4 for connectors.
    if (found)
        for (CDiagObj* o : *set)
            o->m_nFixedAxes |= o->GetType() == kObjFigure ? 1 : (16 | 4);
    return found;
}

int CKavoDoc::CollectConEndGuides(const CFigure* fig, bool keep)
{
    // Clearing happens even when the figure is null.
    if (!keep)
        m_snapGuides.Clear();
    if (!fig)
        return 0;
    const CPoint centre = fig->GetCenter();
    // The centre becomes a guide only when snapping would move it. A failed add returns 0.
    if (SnapPtMoved(centre) && !m_snapGuides.AddPoint(centre))
        return 0;
    int handled = 0;
    for (CDiagObj* o : *m_pObjList) {
        // Stops once as many connectors as the figure reports have been handled.
        if (handled >= fig->m_nConnected)
            break;
        if (o->GetType() != kObjConnector)
            continue;
        auto* c = static_cast<CConnector*>(o);
        if (c->m_pFig1 != fig && c->m_pFig2 != fig)
            continue;
        const CPoint nearPt = c->m_pFig1 == fig ? c->EndPoint1 : c->EndPoint2;
        CPoint farPt = c->m_pFig1 == fig ? c->EndPoint2 : c->EndPoint1;
        // The far end is shifted by the centre minus the near end. Example: centre (100,100), near
        // end (120,100) and far end (220,160) give a guide at (200,160).
        farPt.Offset(centre.x - nearPt.x, centre.y - nearPt.y);
        if (!m_snapGuides.AddPoint(farPt))
            break;
        ++handled;
    }
    return handled;
}

void CKavoDoc::SnapObjToNeighbours(const CDiagObj* obj, int keep)
{
    if (!keep)
        m_snapGuides.Clear();
    if (!m_bAlignToGrid || !obj || obj->GetType() != kObjFigure)
        return;
    const auto* fig = static_cast<const CFigure*>(obj);
    // A figure without connectors has no far ends to line up with, and its
    // own centre is no guide: the grid places it.
    if (fig->m_nConnected > 0)
        CollectConEndGuides(fig, true);
    CollectConGuides(fig->GetCenter(), true);
}

namespace {
CPoint VisibleCentre(const CKavoDoc& doc, CRect& visible)
{
    visible = doc.m_rcPage;
    if (IActiveView* view = ActiveView())
        view->GetVisibleLogicalRect(visible);
    CPoint c = visible.CenterPoint();
    // The centre is snapped to the grid so that placements start on it.
    if (doc.m_bAlignToGrid) {
        SnapToGridStep(c.x, doc.m_nSnapX);
        SnapToGridStep(c.y, doc.m_nSnapY);
    }
    return c;
}

CSize PlacementStep(const CKavoDoc& doc)
{
    // The step is two grid steps with the grid on, or 16 units without it.
    return doc.m_bAlignToGrid ? CSize(2 * doc.m_nSnapX, 2 * doc.m_nSnapY) : CSize(kPlacementStep, kPlacementStep);
}
} // namespace

void CKavoDoc::StartPasteOffset(const POINT& pt)
{
    ResetPasteOffset();
    // A counter of 1 makes the next GetNewObjPos add one step.
    g_placement.counter = 1;
    CRect visible;
    const CPoint c = VisibleCentre(*this, visible);
    const CSize step = PlacementStep(*this);
    // The next position asked for lands exactly on the paste point.
    g_placement.offsetX = pt.x - c.x - step.cx;
    g_placement.offsetY = pt.y - c.y - step.cy;
}

CPoint CKavoDoc::GetNewObjPos()
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const CSize step = PlacementStep(*this);
        CRect visible;
        const CPoint c = VisibleCentre(*this, visible);
        if (g_placement.counter != 0) {
            g_placement.offsetX += step.cx;
            g_placement.offsetY += step.cy;
        } else {
            // After a reset the counter is 0. Both offsets are then zero and the first position is
            // the visible centre.
            g_placement.offsetY = 0;
        }
        const CPoint pos(c.x + g_placement.offsetX, c.y + g_placement.offsetY);
        ++g_placement.counter;
        // A position is kept when it is visible, when it is the first after a reset, or on the
        // second attempt. Otherwise the state is reset and placement restarts from the centre.
        if (visible.PtInRect(pos) || g_placement.counter == 1 || attempt == 1)
            return pos;
        ResetPasteOffset();
    }
    return CPoint();
}

// ---- the move context

void CKavoDoc::SetMoveContextBuilder(MoveContextBuilder builder)
{
    g_moveContextBuilder = builder;
}

int CKavoDoc::BuildMoveContext(const CObjList* moving, const CObjList* objects, int unused, int mode)
{
    (void)unused;
    // The work is delegated only when a builder is set and both lists exist.
    if (g_moveContextBuilder && moving && objects)
        return g_moveContextBuilder(*this, moving, objects, mode);
    // Without the editing layer the moving objects move alone.
    CObjList* follow = m_moveSet.GetList();
    if (!follow)
        return 0;
    follow->RemoveAll();
    m_moveSet.ResetLimits();
    m_moveSet.ClearGuides();
    for (CDiagObj* o : *m_pObjList) {
        // Every object is first fixed on all axes, connectors with 60 and figures with 3. Only the
        // moving objects are then freed.
        o->m_nFixedAxes = o->GetType() == kObjConnector ? 60 : 3;
        o->m_bFollow = 0;
    }
    // With a null moving list, the follow list just emptied is walked, so nothing follows.
    for (CDiagObj* o : moving ? *moving : *follow) {
        o->m_nFixedAxes = 0;
        // The follow flag is set only for objects that were actually listed.
        if (follow->AddTail(o))
            o->m_bFollow = 1;
    }
    return 0;
}

void CKavoDoc::RemoveFromMoveSet(CDiagObj* obj)
{
    // The follow flag is cleared only for an object that is in the follow set. The drag target is
    // dropped whenever it is this object.
    if (CObjList* follow = m_moveSet.GetList(); follow && obj && obj->m_bFollow) {
        follow->Remove(obj);
        obj->m_bFollow = 0;
    }
    if (m_pDragTargetCon == obj)
        m_pDragTargetCon = nullptr;
}

void CKavoDoc::ClampPtToWorkSpace(POINT& pt) const
{
    // The point is clamped to the work space first, then snapped to the grid when the grid is on.
    pt.x = std::clamp<LONG>(pt.x, m_rcWorkSpace.left, m_rcWorkSpace.right);
    pt.y = std::clamp<LONG>(pt.y, m_rcWorkSpace.top, m_rcWorkSpace.bottom);
    if (m_bAlignToGrid) {
        SnapToGridStep(pt.x, m_nSnapX);
        SnapToGridStep(pt.y, m_nSnapY);
    }
}

void CKavoDoc::SnapMoveOffset(int& dx, int& dy) const
{
    const CMoveSet& m = m_moveSet;
    if (!m.m_bSnap)
        return;
    // Only a single guide on an axis adjusts that axis. The offset is changed so the guide lands
    // where the clamped and snapped point does. Example: with a guide at y 95 and dy 12, if the
    // point 107 snaps to 110, dy becomes 15.
    if (m.m_nYGuides == 1) {
        POINT p{0, m.m_yGuides[0] + dy};
        ClampPtToWorkSpace(p);
        dy += p.y - (m.m_yGuides[0] + dy);
    }
    if (m.m_nXGuides == 1) {
        POINT p{m.m_xGuides[0] + dx, 0};
        ClampPtToWorkSpace(p);
        dx += p.x - (m.m_xGuides[0] + dx);
    }
}
