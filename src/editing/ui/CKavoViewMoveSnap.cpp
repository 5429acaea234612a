// The grid snap of a move drag. As the drag starts the document may put the
// centre of a figure dragged alone on the grid; the drag then keeps that
// centre on the grid. The snap is an edit of its own before the move, so
// it opens the move's undo step and the release moves inside that step:
// one undo takes back the snap and the move, and a drag that ends without
// moving takes the snap back at once.
#include "editing/ui/CKavoView.h"

#include "document/AttachKinds.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "document/ObjGridSnap.h"
#include "undo/UndoCodes.h"

int CKavoView::StartDragGridSnap(const CFigure* single)
{
    m_nGridSnapStep = 0;
    int snap = 0;
    // A pin keeps to its host's side: the grid does not move it.
    if (!single || GetPinKind(single) == -1) {
        // Only a snap that moves something takes a step.
        const bool moves = FindObjGridSnap(*m_pDoc, nullptr).fig != nullptr;
        CUndoLog& log = m_pDoc->UndoLogRef();
        const uint32_t steps = log.m_nStepsRecorded;
        if (moves)
            log.UndoBeginStep(UDMAC_MOVEOBJS);
        snap = m_pDoc->SnapObjToGrid(nullptr);
        if (moves)
            log.UndoEndStep();
        m_nGridSnapStep = log.m_nStepsRecorded != steps ? log.m_nStepsRecorded : 0;
    }
    // What follows the moved figure is worked out again from where it now
    // stands.
    if (m_nGridSnapStep)
        m_pDoc->RefreshSelection();
    m_ptGridRef = single && !single->IsInGroup() ? single->GetCenter() : CPoint();
    return snap;
}

bool CKavoView::GridSnapStepIsLast() const
{
    if (!m_nGridSnapStep || !m_pDoc)
        return false;
    CUndoLog& log = m_pDoc->UndoLogRef();
    return log.m_nStepsRecorded == m_nGridSnapStep && log.GetLastUndoStepCode() == UDMAC_MOVEOBJS;
}

bool CKavoView::CommitDragMove(int dx, int dy, int passOn)
{
    CUndoLog& log = m_pDoc->UndoLogRef();
    if ((dx || dy) && GridSnapStepIsLast() && log.UndoReopenLastStep(-3)) {
        m_nGridSnapStep = 0;
        m_pDoc->MoveObjList(m_pDoc->m_pSelList.get(), dx, dy, passOn, false);
        log.UndoEndStep();
        return true;
    }
    TakeBackGridSnap();
    const uint32_t steps = log.m_nStepsRecorded;
    m_pDoc->MoveSelection(dx, dy, passOn, false);
    return log.m_nStepsRecorded != steps;
}

void CKavoView::TakeBackGridSnap()
{
    if (GridSnapStepIsLast())
        m_pDoc->UndoLastStep();
    m_nGridSnapStep = 0;
}
