// Stretching a compartmented figure while it is dragged out: its dividers
// keep their distances from the fixed side instead of scaling, on a copy
// of its symbol that the new figure takes under a new name.
#include "editing/ui/CKavoView.h"

#include "core/Settings.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "document/FigSymbolCopy.h"
#include "editing/ShapeStretch.h"
#include "shapes/CFigSymbol.h"

// The symbol copy and the plan are made as for a resize by the create
// handle.
void CKavoView::BeginCreateStretch()
{
    if (m_pRubberFig && m_pRubberFig->GetSymbol())
        BeginShapeStretch(m_pRubberFig.get(), m_nCreateHandle);
}

void CKavoView::StretchRubberFig(const CRect& rc)
{
    if (m_bStretching && m_pStretchSym && m_pRubberFig)
        StretchSpecialShape(*m_pRubberFig, m_rcRubberStart, rc, *m_pStretchSym, &m_stretchPlan, m_nCreateHandle,
                            IsShiftKeyDown());
}

int CKavoView::CommitCreateStretch(CFigure& fig)
{
    if (!m_bStretching || !m_pStretchSym || !m_pDoc)
        return -1;
    const int copy = AddEditSymbolCopy(*m_pDoc, *m_pStretchSym);
    if (copy >= 0)
        fig.m_props.Symbol = copy;
    return copy;
}

void CKavoView::EndCreateStretch()
{
    m_pStretchSym.reset();
    m_bStretching = 0;
}
