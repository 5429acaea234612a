/*
 * Re-fits the text boxes of a special shape's symbol to a rectangle, using the document's margin
 * mode. FitCompartmentsToRect fits a given symbol. RefitFigCompartments gets the figure its own
 * symbol copy through CSpecialFigureLink and fits that copy to the figure's rectangle. It then
 * hands back the shared entry when the copy is unchanged.
 */
#include "document/CompartmentFit.h"

#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "document/DividedShapeFigureLink.h"
#include "shapes/CFigSymbol.h"

namespace {
constexpr int kScalableMargins = 0, kFixedMargins = 1;
} // namespace

int FitCompartmentsToRect(const CFigure& fig, CFigSymbol& sym, const CRect& rc)
{
    const CKavoDoc* doc = fig.m_pDoc;
    if (!doc || doc->m_nFigMarginMode == kScalableMargins)
        return 0;
    const CFigSymbol* own = fig.GetSymbol();
    for (int i = 0; i < sym.m_nTextBoxes; ++i) {
        int left = 0, right = 0, top = 0, bottom = 0;
        // Any mode other than these two takes each box's margins from the figure's own symbol. A
        // box whose margins it cannot give, or a figure without a symbol, is left as it is.
        if (doc->m_nFigMarginMode == kFixedMargins)
            doc->GetFigMargins(left, right, top, bottom);
        else if (!own || !own->GetTextBoxMargins(i, fig.m_rect, left, right, top, bottom))
            continue;
        sym.FitTextBoxToMargins(i, rc, left, right, top, bottom);
    }
    return 1;
}

bool RefitFigCompartments(CKavoDoc& doc, CFigure& fig)
{
    if (doc.m_nFigMarginMode == kScalableMargins || !fig.HasSpecialShape() || !fig.GetSymbol())
        return false;
    CSpecialFigureLink link(doc, &fig);
    CFigSymbol* own = link.TakeOwnSymbol();
    if (!own)
        return false;
    FitCompartmentsToRect(fig, *own, fig.m_rect);
    link.ReleaseUnchangedSymbol();
    return true;
}
