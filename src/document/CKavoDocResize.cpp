// Resizing by handle at document level: the figure whose handle lies under
// the pointer, and a group resized by dragging one of its handles.
#include "document/CKavoDoc.h"

#include "document/CConnector.h"
#include "document/CFigure.h"
#include "document/CGroup.h"
#include "geometry/IntGeometry.h"
#include "undo/UndoCodes.h"

namespace {

// A member connector's ends and route mapped from the group's old bounds
// onto the new ones, logged first; false when it cannot be logged.
bool ScaleGroupConnector(CKavoDoc& doc, CConnector* con, const CRect& from, const CRect& to)
{
    if (!doc.LogConnectorEnds(UDOC_CONMOVE, con))
        return false;
    doc.InvalidateObj(con);
    MapPtBetweenRectsRounded(con->EndPoint1, from, to);
    MapPtBetweenRectsRounded(con->EndPoint2, from, to);
    con->RecalcRoute();
    doc.InvalidateObj(con);
    doc.SetModifiedFlag(true);
    return true;
}

} // namespace

// The object list is walked from the front; a selected figure answers with
// its handle (the centre is the move, no resize handle), and a picture in
// front of the point hides what lies behind it.
CFigure* CKavoDoc::FigHandleHitTest(const POINT& pt, int tolerance, int& handle) const
{
    handle = 0;
    if (!m_pObjList)
        return nullptr;
    for (auto it = m_pObjList->end(); it != m_pObjList->begin();) {
        CDiagObj* o = *--it;
        if (o->GetType() != kObjFigure)
            continue;
        auto* f = static_cast<CFigure*>(o);
        CRect box = f->m_rect;
        box.NormalizeRect();
        box.InflateRect(tolerance, tolerance);
        if (!box.PtInRect(pt))
            continue;
        if (f->m_bSelected) {
            const int h = f->HitTestHandles(pt, tolerance);
            if (h != 0 && h != 5) {
                handle = h;
                return f;
            }
        }
        if (f->IsHollow() && f->HasPicture() && !f->IsStockKind(24) && f->HitTest(pt.x, pt.y, tolerance, false, false))
            return nullptr;
    }
    return nullptr;
}

bool CKavoDoc::ResizeGroupWithUndo(CGroup* group, int handle, int dx, int dy)
{
    if (!group)
        return false;
    CUndoLog& log = UndoLogRef();
    log.UndoBeginStep(UDMAC_RESIZEGRP);
    const bool done = ResizeGroup(group, handle, dx, dy);
    log.UndoEndStep();
    return done;
}

// Every member is scaled from the group's bounds onto the dragged ones: the
// connectors first (their free ends and bends), then the figures, whose
// attached ends follow them.
bool CKavoDoc::ResizeGroup(CGroup* group, int handle, int dx, int dy)
{
    if (!group)
        return false;
    CRect from, to;
    group->GetBounds(from, 0, 0);
    group->ResizeByHandle(to, handle, dx, dy, CGroup::kMinResizeSide, CGroup::kMinResizeSide);
    bool done = true;
    for (const CGroup::Member& m : group->m_members)
        if (done && m.obj && m.obj->GetType() == kObjConnector)
            done = ScaleGroupConnector(*this, static_cast<CConnector*>(m.obj), from, to);
    for (const CGroup::Member& m : group->m_members) {
        if (!done || !m.obj || m.obj->GetType() != kObjFigure)
            continue;
        auto* fig = static_cast<CFigure*>(m.obj);
        CRect rc = fig->m_rect;
        MapRectBetweenRectsRounded(rc, from, to);
        done = MoveFigToRect(fig, rc);
    }
    if (done)
        UpdateAllStaples(1);
    return done;
}
