// Select-mode gestures: the down, move, up and hover chains, the click that
// selects (Shift adds or removes), the rubber band, the Ctrl press and the
// Ctrl-drag pan. The move drag and the resize have files of their own.
#include "editing/ui/CKavoView.h"
#include "editing/ui/ViewCursors.h"

#include "core/MessageBeep.h"
#include "platform/Prompt.h"
#include "core/Settings.h"
#include "core/UIMode.h"
#include "document/CConnector.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "editing/GestureRules.h"

#include <QCursor>

namespace {
constexpr int kIdsSelectPrompt = 504, kIdsAdjustPrompt = 506, kIdsMovePrompt = 507;
// Selection modes handed to SelectObj, SelectConAndEnds and SelectInRect: replace the selection,
// add to it, or toggle the object's state.
constexpr int kSelectReplace = 1, kSelectAdd = 2, kSelectToggle = 3;
// The value of g_nUIMode in which a press or hover on text goes to the text handlers first.
constexpr int kSelectTextMode = 1;
} // namespace

// ---- chains

int CKavoView::OnSelectLButtonDown(const CPoint& client)
{
    // Without a document nothing is handled, and 0 tells the caller the press was not taken.
    if (!m_pDoc)
        return 0;
    const CPoint pt = ClientPtToLogical(client);
    m_bSelectedByGesture = 0;
    m_ptPressClient = client;
    // Handle size turned into logical units and rounded to the nearest unit, never below 1: a
    // result of 3.4 gives int(3.9) = 3, and 0.2 gives 0, which max raises to 1.
    m_nHitTolerance = std::max(1, int(ClientLenToLogical(int(HandleSize)) + 0.5));
    EraseTextAreaHover();
    bool claimed = false;
    // With the add-to-selection key held, only a figure handle can claim the press; anything else
    // arms the click, so ClickUp adds or toggles.
    if (IsAddToSelectionKey()) {
        claimed = OnFigHandleDown(pt) != 0;
    } else if (g_nUIMode == kSelectTextMode && OnSelTextClick(pt, client)) {
        // In select-text mode a press on text edits it.
        return 1;
    } else {
        // Short-circuit order is priority: the first handler that returns nonzero owns the press.
        // The Ctrl handler is tried first so that Ctrl-drag pans or copies even over handles.
        claimed = (IsCtrlKeyDown() && OnCtrlLButtonDown(pt)) || OnAltSplitDown(pt) || OnLabelSlideDown(pt) ||
                  OnConEndDown(pt) || OnJctButtonDown(pt) || OnDividerButtonDown(pt) || OnFigHandleDown(pt) ||
                  OnGrpHandleDown(pt);
        if (!claimed) {
            // A press on a selected object starts the move drag at once.
            CDiagObj* obj = m_pDoc->ObjFromPoint(pt.x, pt.y, m_nHitTolerance, false, -1, 0, 0);
            if (obj && obj->m_bSelected) {
                // A press on the end handle of a selected connector that the
                // end drag did not take (a grouped one) arms the click.
                if (obj->GetType() == kObjConnector &&
                    !static_cast<CConnector*>(obj)->EndHandleFromPoint(POINT{pt.x, pt.y}, m_nHitTolerance)) {
                    // Adding keeps the rest of the selection, so the move drag carries every
                    // selected object along with this connector.
                    m_pDoc->SelectConAndEnds(static_cast<CConnector*>(obj), kSelectAdd, 0, true);
                    BeginMoveDrag(pt);
                    claimed = true;
                } else if (obj->GetType() == kObjFigure) {
                    auto* fig = static_cast<CFigure*>(obj);
                    if (fig->IsInGroup() || !fig->HitTestHandles(pt, m_nHitTolerance)) {
                        BeginMoveDrag(pt);
                        // BeginMoveDrag may start a move drag, a junction drag or neither; when
                        // neither flag is set, the press falls through to the armed click.
                        claimed = m_bMoveDrag || m_bJctDrag;
                    }
                }
            }
        }
    }
    if (claimed)
        return 1;
    // The click or the rubber band is armed.
    m_bClickPending = m_bStillClick = 1;
    CaptureMouse();
    m_ptPress = m_ptCurrent = pt;
    m_ptPressClient = client;
    UpdateStatusText();
    return 1;
}

int CKavoView::OnSelectMouseMove(const CPoint& client)
{
    if (!m_pDoc)
        return 0;
    // A divider drag takes the move first and never scrolls by itself.
    if (m_bDividerDrag)
        return TrackDividerDrag(client);
    // An active pan gets every move before the click and drag trackers.
    if (m_bPanning)
        return PanMove(client);
    // Each tracker returns nonzero only while its own gesture is active, so at most one of them
    // handles a given move.
    int taken = ClickMove(client);
    if (!taken)
        taken = TrackFigResize(client);
    if (!taken)
        taken = TrackGrpResize(client);
    if (!taken)
        taken = MoveDragMove(client);
    if (!taken)
        taken = JctDragMove(client);
    if (!taken)
        taken = LabelSlideMove(client);
    if (!taken)
        taken = ConEndMove(client);
    if (taken) {
        EraseTextAreaHover();
        // Any active gesture scrolls the view when the pointer nears or leaves the edge.
        StartAutoScroll(client, false);
        return 1;
    }
    // With no gesture running, the move only updates cursor and prompt; 0 leaves the event to the
    // caller.
    OnSelectHover(ClientPtToLogical(client));
    return 0;
}

int CKavoView::OnSelectLButtonUp(const CPoint& client)
{
    // Releases are routed by the flag of the gesture in progress; ClickUp is last and returns 0
    // when no click is pending.
    if (m_bConReroute)
        return ConEndUp();
    if (m_bLabelSlide)
        return LabelSlideUp();
    if (m_bJctDrag)
        return JctDragUp();
    if (m_bMoveDrag || m_bCopyPending)
        return MoveDragUp();
    if (m_bDividerDrag)
        return EndDividerDrag();
    if (m_bFigResize)
        return EndFigResize();
    if (m_bGrpResize)
        return EndGrpResize();
    if (m_bPanning)
        return PanEnd();
    return ClickUp(client);
}

void CKavoView::OnSelectHover(const CPoint& pt)
{
    // Recomputed as in the press, so hover hit tests use the same tolerance a click here would.
    m_nHitTolerance = std::max(1, int(ClientLenToLogical(int(HandleSize)) + 0.5));
    if (g_nUIMode == kSelectTextMode && !IsAddToSelectionKey() && OnSelTextHover(pt))
        return;
    EraseTextAreaHover();
    if (OnAltSplitHover(pt) || OnConEndHover(pt) || HitTestDivider(pt) || OnFigHandleHover(pt) ||
        OnGrpHandleHover(pt))
        return;
    CDiagObj* obj = m_pDoc->ObjFromPoint(pt.x, pt.y, m_nHitTolerance, false, -1, 0, 0);
    if (obj) {
        auto* fig = obj->GetType() == kObjFigure ? static_cast<CFigure*>(obj) : nullptr;
        if (fig && !fig->IsInGroup() && fig->IsInvisible()) {
            // A junction shows the adjust cursor only over its centre handle (5), and not when a
            // shaped line flows through it; elsewhere on it, cursor and prompt stay as they were.
            if (fig->HitTestHandles(pt, m_nHitTolerance) == 5 && !m_pDoc->IsFlowThroughJct(fig)) {
                SetViewCursor(kCursorAdjust);
                SetStatusPrompt(kIdsAdjustPrompt);
            }
            return;
        }
        if (fig && OnLinkHover(*fig, pt))
            return;
        // An unselected flow label leaves cursor and prompt unchanged.
        if (fig && !fig->IsInGroup() && fig->IsFlowLabel() && !fig->m_bSelected)
            return;
        // Ctrl shows the copy cursor because a Ctrl press on an object arms the copy drag.
        SetViewCursor(IsCtrlKeyDown() ? Qt::DragCopyCursor : Qt::SizeAllCursor);
        SetStatusPrompt(kIdsMovePrompt);
        return;
    }
    // Ctrl over empty space shows the hand that OnCtrlLButtonDown's pan will grab with; the prompt
    // is left as it was.
    if (IsCtrlKeyDown()) {
        SetViewCursor(Qt::OpenHandCursor);
        return;
    }
    SetViewCursor(Qt::ArrowCursor);
    SetStatusPrompt(kIdsSelectPrompt);
}

// A Ctrl press: on empty space the view pans; a junction is refused; on an
// object the copy drag is armed: the selection (or the object pressed when
// nothing is selected) is duplicated once the mouse has moved the
// double-click distance, and the drag goes on with the duplicates.
int CKavoView::OnCtrlLButtonDown(const CPoint& pt)
{
    CDiagObj* obj = m_pDoc->ObjFromPoint(pt.x, pt.y, m_nHitTolerance, false, -1, 0, 0);
    if (!obj) {
        BeginPan(CPoint(LogicalPtToClient(pt)));
        return 1;
    }
    if (obj->GetType() == kObjFigure && static_cast<CFigure*>(obj)->IsInvisible()) {
        MessageBeep(MB_ICONEXCLAMATION);
        return 1;
    }
    if (!obj->m_bSelected) {
        // Returning 0 lets the remaining handlers in the press chain try an unselected figure when
        // something else is already selected.
        if (obj->GetType() == kObjFigure && m_pDoc->GetSelCount() > 0)
            return 0;
        if (obj->GetType() == kObjFigure)
            m_pDoc->SelectObj(obj, kSelectReplace, 0, 0);
        else
            m_pDoc->SelectConAndEnds(static_cast<CConnector*>(obj), kSelectReplace, 0, false);
        m_bSelectedByGesture = 1;
    }
    m_ptPress = m_ptCurrent = pt;
    // The copy drag stays pending until MoveDragUp, which OnSelectLButtonUp calls for
    // m_bCopyPending as well as for m_bMoveDrag.
    m_bCopyPending = 1;
    CaptureMouse();
    SetViewCursor(Qt::DragCopyCursor);
    return 1;
}

// ---- click and rubber band

void CKavoView::DrawBand()
{
    // The band is drawn inverted, so drawing the same rectangle a second time erases it.
    DrawInvertedBand(m_ptPress, m_ptCurrent);
}

int CKavoView::ClickMove(const CPoint& client)
{
    if (!m_bClickPending)
        return 0;
    const CPoint pt = ClientPtToLogical(client);
    if (m_bStillClick) {
        // Moves within the click distance are swallowed, so a slightly shaky click still counts as
        // a click.
        if (!IsPastClickDistance(m_ptPressClient, client))
            return 1;
        m_bStillClick = 0;
        // The hit test uses the press point, not the current one: the drag acts on what was under
        // the button when it went down.
        CDiagObj* obj = m_pDoc->ObjFromPoint(m_ptPress.x, m_ptPress.y, m_nHitTolerance, false, -1, 0, 0);
        auto* fig = obj && obj->GetType() == kObjFigure ? static_cast<CFigure*>(obj) : nullptr;
        auto* con = obj && obj->GetType() == kObjConnector ? static_cast<CConnector*>(obj) : nullptr;
        // A junction is taken only at its centre handle, and one a shaped
        // line flows through not at all.
        if (fig && fig->IsInvisible() &&
            (fig->HitTestHandles(m_ptPress, m_nHitTolerance) != 5 || m_pDoc->IsFlowThroughJct(fig)))
            fig = nullptr;
        // An unselected object under the press is selected alone and dragged. A selected object,
        // or none, starts the rubber band instead.
        if ((con && !con->m_bSelected) || (fig && !fig->m_bSelected)) {
            // Clearing the pending flag makes ClickMove and ClickUp ignore the rest of this
            // gesture.
            m_bClickPending = 0;
            ReleaseCapture();
            m_bSelectedByGesture = 1;
            if (con)
                m_pDoc->SelectConAndEnds(con, kSelectReplace, 0, true);
            else
                m_pDoc->SelectObj(fig, kSelectReplace, 0, 0);
            // A connector or lateral label slides along its connector.
            if (fig && !fig->IsInGroup() && (fig->IsConLabel() || fig->IsLatLabel())) {
                BeginLabelSlide(fig, m_ptPress);
                // Called at once so the label catches up with the distance the mouse has already
                // moved.
                LabelSlideMove(client);
                return 1;
            }
            BeginMoveDrag(m_ptPress);
            MoveDragMove(client);
            return 1;
        }
        // First band frame: nothing is on screen yet to erase.
        m_ptCurrent = pt;
        DrawBand();
        m_bBandShown = 1;
        SetViewCursor(kCursorBand);
        return 1;
    }
    // The old frame is erased by drawing it again before the new corner is drawn.
    if (m_bBandShown)
        DrawBand();
    m_ptCurrent = pt;
    DrawBand();
    m_bBandShown = 1;
    SetViewCursor(kCursorBand);
    return 1;
}

int CKavoView::ClickUp(const CPoint& client)
{
    (void)client;
    if (!m_bClickPending)
        return 0;
    // Shift makes the band, or a click on empty space, add to the selection instead of replacing
    // it.
    int mode = IsAddToSelectionKey() ? kSelectAdd : kSelectReplace;
    m_bClickPending = 0;
    ReleaseCapture();
    if (m_bStillClick) {
        CDiagObj* obj = m_pDoc->ObjFromPoint(m_ptPress.x, m_ptPress.y, m_nHitTolerance, false, -1, 0, 0);
        if (obj && obj->GetType() == kObjFigure) {
            // A click on an already selected figure toggles it rather than selecting it again.
            if (obj->m_bSelected)
                mode = kSelectToggle;
            // A junction a shaped line flows through is never selected by a click.
            if (!m_pDoc->IsFlowThroughJct(static_cast<CFigure*>(obj)))
                m_pDoc->SelectObj(obj, mode, 0, 0);
        } else if (obj && obj->GetType() == kObjConnector) {
            if (obj->m_bSelected)
                mode = kSelectToggle;
            m_pDoc->SelectConAndEnds(static_cast<CConnector*>(obj), mode, 0, false);
        } else if (mode != kSelectAdd) {
            m_pDoc->OnDeselectAll();
        }
    } else {
        if (m_bBandShown)
            DrawBand();
        m_bBandShown = 0;
        // Normalized so a drag up and to the left still gives a positive rectangle: press (50,80)
        // and current (10,20) become (10,20)-(50,80).
        CRect band(m_ptPress, m_ptCurrent);
        band.NormalizeRect();
        m_pDoc->SelectInRect(band, mode);
    }
    m_bStillClick = 0;
    SetViewCursor(Qt::ArrowCursor);
    UpdateStatusText();
    return 1;
}

// With eraseOnly nonzero, only the band is erased and the click stays pending; the next ClickMove
// draws a fresh band, since m_bBandShown is 0.
int CKavoView::ClickCancel(int eraseOnly)
{
    if (m_bBandShown)
        DrawBand();
    m_bBandShown = 0;
    if (!eraseOnly) {
        m_bClickPending = m_bStillClick = 0;
        ReleaseCapture();
        SetViewCursor(Qt::ArrowCursor);
        UpdateStatusText();
    }
    return 1;
}

// ---- panning

void CKavoView::BeginPan(const CPoint& client)
{
    CaptureMouse();
    // Screen coordinates are used because scrolling moves the content under the pointer, which
    // changes client coordinates but not screen ones.
    const QPoint screen = viewport()->mapToGlobal(QPoint(client.x, client.y));
    m_ptPanScreen = CPoint(screen.x(), screen.y());
    m_bPanChangedSizes = 0;
    if (LimitedWorkspace) {
        const CRect visible = GetLogicalClientRect();
        const CRect& ws = m_rcWorkSpace;
        // When the view already shows more than the limited work space, the limit is lifted while
        // panning; PanEnd restores it and the scroll sizes.
        if (visible.left < ws.left || visible.top < ws.top || visible.right > ws.right || visible.bottom > ws.bottom) {
            // The whole work space of the document is panned over.
            m_nSavedLimitedWorkspace = LimitedWorkspace;
            LimitedWorkspace = 0;
            m_bPanChangedSizes = 1;
            SetScrollSizesForView(GetViewAnchorPoint(kAnchorTopLeft), GetZoom());
        }
    }
    m_bPanning = 1;
    SetViewCursor(Qt::ClosedHandCursor);
}

int CKavoView::PanMove(const CPoint& client)
{
    if (!m_bPanning)
        return 0;
    const QPoint screen = viewport()->mapToGlobal(QPoint(client.x, client.y));
    const CPoint now(screen.x(), screen.y());
    // The scroll is the old point minus the new one: moving the mouse 10 px to the right scrolls
    // by -10, so the content follows the hand. The reference point moves only when the scroll
    // succeeds.
    if (now != m_ptPanScreen && ScrollByPixels(m_ptPanScreen.x - now.x, m_ptPanScreen.y - now.y)) {
        FlushPaint();
        m_ptPanScreen = now;
    }
    SetViewCursor(Qt::ClosedHandCursor);
    return 1;
}

int CKavoView::PanEnd()
{
    if (!m_bPanning)
        return 0;
    ReleaseCapture();
    m_bPanning = 0;
    if (m_bPanChangedSizes) {
        LimitedWorkspace = m_nSavedLimitedWorkspace;
        m_bPanChangedSizes = 0;
        SetScrollSizesForView(GetViewAnchorPoint(kAnchorTopLeft), GetZoom());
    }
    SetViewCursor(Qt::ArrowCursor);
    return 1;
}
