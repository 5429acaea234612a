// Group resize: the handles of a selected group show the size cursors and
// "Click to resize group"; dragging one scales the group's outline with its
// aspect kept, and the release maps every member figure from the group's
// old bounds onto the new ones in one undo step, connectors re-laid.
#include "editing/ui/CKavoView.h"

#include "core/Settings.h"
#include "core/StringHelpers.h"
#include "core/Trace.h"
#include "core/Units.h"
#include "document/CFigure.h"
#include "document/CGroup.h"
#include "document/CKavoDoc.h"
#include "editing/GestureRules.h"
#include "platform/CPainterDC.h"

#include <cstdio>

namespace {
constexpr int kIdsResizeGroup = 545, kIdsGroupSizeInch = 581, kIdsGroupSizeMetric = 606;
} // namespace

// The group is returned only when the hit handle is non-negative and has a resize cursor. A miss
// with no document leaves `handle` at 0.
CGroup* CKavoView::GroupResizeHandleAt(const CPoint& pt, int& handle) const
{
    handle = 0;
    CGroup* group = m_pDoc ? m_pDoc->GroupHandleHitTest(pt, m_nHitTolerance, handle) : nullptr;
    return group && handle >= 0 && ResizeCursorForHandle(handle) != kNoResizeCursor ? group : nullptr;
}

int CKavoView::OnGrpHandleHover(const CPoint& pt)
{
    int handle = 0;
    if (!GroupResizeHandleAt(pt, handle))
        return 0;
    SetViewCursor(ResizeCursorShape(handle));
    SetStatusPrompt(kIdsResizeGroup);
    return 1;
}

int CKavoView::OnGrpHandleDown(const CPoint& pt)
{
    int handle = 0;
    CGroup* group = GroupResizeHandleAt(pt, handle);
    if (!group)
        return 0;
    BeginGrpResize(group, handle, pt);
    return 1;
}

// Press and current start at the same point, so a release without an accepted move makes
// EndGrpResize commit nothing.
int CKavoView::BeginGrpResize(CGroup* group, int handle, const CPoint& pt)
{
    if (!m_pDoc || !group)
        return 0;
    m_nHandle = int16_t(handle);
    m_bGrpResize = 1;
    m_pResizeGrp = group;
    m_ptPress = m_ptCurrent = pt;
    group->GetBounds(m_rcGrpStart, 0, 0);
    m_rcResizeTrack = m_rcGrpStart;
    // Pending paints go first, so the XOR outline lies on the finished picture and a second draw
    // of the same rectangle takes it off again.
    FlushPaint();
    DrawGrpResizeOutline(m_rcResizeTrack);
    m_bResizeShown = 1;
    CaptureMouse();
    SetViewCursor(ResizeCursorShape(handle));
    UpdateStatusText();
    return 1;
}

void CKavoView::DrawGrpResizeOutline(const CRect& rc)
{
    if (!m_pResizeGrp)
        return;
    std::unique_ptr<CPainterDC> dc = GetClientDC();
    // With the not-XOR pen, drawing the same outline twice gives back the pixels underneath, which
    // is how the feedback is erased.
    dc->SetROP2(R2_NOTXORPEN);
    m_pResizeGrp->DrawResized(dc.get(), rc);
    dc->Flush();
    viewport()->update();
}

int CKavoView::TrackGrpResize(const CPoint& client)
{
    if (!m_bGrpResize || !m_pDoc || !m_pResizeGrp)
        return 0;
    const CPoint pt = ClientPtToLogical(client);
    CRect rc;
    // The offset is measured from the press, not from the last move, and each side is held to at
    // least kMinResizeSide.
    m_pResizeGrp->ResizeByHandle(rc, m_nHandle, pt.x - m_ptPress.x, pt.y - m_ptPress.y, CGroup::kMinResizeSide,
                                 CGroup::kMinResizeSide);
    return AcceptResizeRect(rc, pt);
}

int CKavoView::EndGrpResize()
{
    if (!m_bGrpResize)
        return 0;
    // The outline is erased before the document changes and repaints; tracking is fully ended only
    // after the commit.
    EndResizeTracking(1);
    CGroup* group = m_pResizeGrp;
    if (m_pDoc && group && m_ptCurrent != m_ptPress) {
        DiagPrintf("USER  Changed group size\n");
        // The same drag the outline followed, from the last point taken.
        m_pDoc->ResizeGroupWithUndo(group, m_nHandle, m_ptCurrent.x - m_ptPress.x, m_ptCurrent.y - m_ptPress.y);
        m_pDoc->RefreshSelection(0);
    }
    return EndResizeTracking(0);
}

int CKavoView::UpdateGrpResizeTrack(int eraseOnly)
{
    return m_bGrpResize ? EndResizeTracking(eraseOnly) : 0;
}

std::string CKavoView::DescribeGrpResize() const
{
    if (!m_bGrpResize)
        return {};
    std::string format;
    LoadCStringRes(format, Metric ? kIdsGroupSizeMetric : kIdsGroupSizeInch);
    const int startW = m_rcGrpStart.Width();
    // This is the width ratio, rounded with halves going down. A start width of 200 and a track
    // width of 300 give 150.4999, which becomes 150. A start width of zero shows 100.
    const int percent = startW == 0 ? 100 : int(double(m_rcResizeTrack.Width()) / startW * 100.0 + 0.4999);
    char buf[160];
    // The format takes height first, then width, then the percentage.
    std::snprintf(buf, sizeof buf, format.c_str(), LogicalToUserUnits(m_rcResizeTrack.Height()),
                  LogicalToUserUnits(m_rcResizeTrack.Width()), percent);
    return buf;
}
