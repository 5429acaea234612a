#include "shapes/DividedShapeSetup.h"

#include "shapes/CFigSymbol.h"

#include <algorithm>

namespace {

void FitAllBoxes(ISpecialFigure& fig, CFigSymbol& sym, int l, int r, int t, int b)
{
    const CRect rect = fig.Rect();
    for (int i = 0; i < sym.m_nTextBoxes; ++i)
        sym.FitTextBoxToMargins(i, rect, l, r, t, b);
}

// Margins of 0 or less are taken as 1.
void AtLeastOne(int& left, int& right, int& top, int& bottom)
{
    left = std::max(left, 1);
    right = std::max(right, 1);
    top = std::max(top, 1);
    bottom = std::max(bottom, 1);
}

} // namespace

int InitSpecialShapeFig(ISpecialFigure& fig, int left, int right, int top, int bottom)
{
    if (!fig.Symbol() || !fig.CanSetUp())
        return 0;
    AtLeastOne(left, right, top, bottom);
    fig.Redraw();
    fig.SetModified();
    // A refused record stops the set-up before the figure changes.
    if (!fig.LogUndo(UDOC_FIGTEXT) || !fig.LogUndo(UDOC_FIGDIM))
        return 0;
    CFigSymbol* sym = fig.TakeOwnSymbol();
    if (!sym)
        return 0;
    FitAllBoxes(fig, *sym, 1, 1, 1, 1);
    fig.BlankText();
    fig.FitToText(left - 1, right - 1, top - 1, bottom - 1);
    FitAllBoxes(fig, *sym, left, right, top, bottom);
    fig.RestoreText();
    if (fig.ReflowsText())
        fig.Reflow();
    fig.FitToText(0, 0, 0, 0);
    fig.ReleaseUnchangedSymbol();
    return 1;
}

void ApplySpecialShapeSettings(ISpecialShapeDoc& doc, int left, int right, int top, int bottom, bool bStyles)
{
    AtLeastOne(left, right, top, bottom);
    doc.StoreFigMargins(left, right, top, bottom);
    for (int i = 0; i < doc.FigureCount(); ++i) {
        if (ISpecialFigure* fig = doc.Figure(i))
            InitSpecialShapeFig(*fig, left, right, top, bottom);
    }
    if (bStyles)
        doc.ApplyMarginsToStyles(left, right, top, bottom);
}

int SetFigMargins(ISpecialShapeDoc& doc, int left, int right, int top, int bottom, bool bStyles)
{
    doc.UndoBeginStep(UDMAC_MARGINS);
    AtLeastOne(left, right, top, bottom);
    int oldL, oldR, oldT, oldB, snapX, snapY;
    doc.GetFigMargins(oldL, oldR, oldT, oldB);
    doc.GetSnapSpacing(snapX, snapY);
    ApplySpecialShapeSettings(doc, left, right, top, bottom, bStyles);
    // The record goes after the figures' own: undo replays it first, and the
    // figures' records then put each figure back exactly. It is written
    // while the old margins are the document's again.
    doc.StoreFigMargins(oldL, oldR, oldT, oldB);
    if (!doc.UndoLogMargins(oldL, oldR, oldT, oldB, bStyles)) {
        // Refused: the change stops with the old margins, and the closing
        // step takes the figures back. The styles write no records, so they
        // are set up for the old margins again here; left on the new ones,
        // every figure made from them would come with the margins the user
        // just cancelled.
        if (bStyles)
            doc.ApplyMarginsToStyles(oldL, oldR, oldT, oldB);
        doc.SetSnapSpacing(snapX, snapY);
        doc.UndoEndStep();
        return 0;
    }
    doc.StoreFigMargins(left, right, top, bottom);
    doc.SetSnapSpacing(snapX, snapY);
    doc.UndoEndStep();
    return 1;
}
