#pragma once
// Fitting the compartments of a special shape to a rectangle with the text
// margins the document keeps: the same for every compartment (fixed
// margins) or each compartment's own (margins from each shape). With
// scalable margins the compartments scale with the shape and nothing is
// fitted.
#include "platform/CRect.h"

class CFigSymbol;
class CFigure;
class CKavoDoc;

// Every text box of `sym` re-fitted to `rc`: with fixed margins the
// document's four, with per-shape margins each box's own in the figure's
// symbol and rectangle. Nothing (0) with scalable margins or without a
// document.
int FitCompartmentsToRect(const CFigure& fig, CFigSymbol& sym, const CRect& rc);

// The figure's own compartments re-fitted to its rectangle. The fit changes
// the symbol, which other figures and styles may share, so it is made on a
// copy that the open step owns (the figure logged first, so that undo puts
// it back); the figure goes back to the shared entry when the fit changed
// nothing. False when there was nothing to fit or the copy was refused.
bool RefitFigCompartments(CKavoDoc& doc, CFigure& fig);
