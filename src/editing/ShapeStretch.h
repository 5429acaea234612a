#pragma once
// Stretching a special shape: when a compartmented figure is resized by a
// handle, its dividers keep their distances to the side they belong to
// instead of scaling with it, and the compartments' text boxes are fitted
// to the new rectangle with the document's margins.
#include "document/CompartmentFit.h"
#include "platform/CRect.h"

class CFigSymbol;
class CFigure;
class CompartmentSet;


// Lays out `sym` (a copy of the figure's symbol) for the figure resized from
// r0 (the figure's rectangle) to r1 by `handle`: each divider keeps its
// offset from its own anchor handle, or from the handle opposite the
// dragged one, plus the shift the plan gives it for a shrink (with Shift
// held the plan's entries give in order, else runs of flexible entries
// share; plan may be null). Growing without Shift lets the dividers without
// an anchor follow the layout of `sym` instead. Limited so that the shape
// stays drawable. 1.
int StretchSpecialShape(const CFigure& fig, const CRect& r0, const CRect& r1, CFigSymbol& sym,
                        const CompartmentSet* plan, int handle, bool shiftHeld);

// Resizes a special shape to `rc` around its compartments, as a drag of its
// bottom-right handle would (the top-left corner stays): on a copy of its
// symbol that the open step owns, with the figure logged first so that undo
// puts it back on its old one. False for other figures and when the copy or
// the record is refused.
bool StretchFigToRect(CFigure& fig, const CRect& rc);
// Fitting figures to their text resizes special shapes by stretching and
// grows a compartment alone for its text.
void InstallShapeStretch();
