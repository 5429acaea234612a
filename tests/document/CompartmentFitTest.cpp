// The compartments of a special shape fitted to a rectangle with the
// margins the document keeps: with scalable margins nothing is fitted,
// with fixed ones every compartment takes the document's four; a figure
// added to the document is left as its shape's set-up left it, on the
// shared symbol, and undo takes it back.
#include "common/DiagramFixture.h"
#include "common/DocText.h"
#include "document/CompartmentFit.h"
#include "document/DividedShapeCreateTable.h"
#include "undo/UndoCodes.h"

#include <gtest/gtest.h>

namespace {
// The first text box of the figure's own symbol laid into its rectangle.
CRect FirstBox(const CFigure& fig)
{
    CRect box;
    EXPECT_TRUE(fig.GetSymbol()->GetTextBoxRect(0, fig.m_rect, box, 0));
    return box;
}
} // namespace

TEST(CompartmentFit, FitCompartmentsFollowsTheTextFormat)
{
    DiagramFixture fx;
    CFigure* fig = fx.AddBox(1000, 1000, 2048, 2048, "");
    fig->m_props.Symbol = fx.AddRowsSymbol();
    CFigSymbol sym(*fig->GetSymbol());
    fx.doc.m_nFigMarginMode = 0;
    EXPECT_EQ(FitCompartmentsToRect(*fig, sym, fig->m_rect), 0);
    fx.doc.m_nFigMarginMode = 1;
    EXPECT_EQ(FitCompartmentsToRect(*fig, sym, fig->m_rect), 1);
    CRect box;
    ASSERT_TRUE(sym.GetTextBoxRect(0, fig->m_rect, box, 0));
    EXPECT_EQ(box.left, fig->m_rect.left + fx.doc.m_nFigMarginLeft);
    EXPECT_EQ(box.top, fig->m_rect.top + fx.doc.m_nFigMarginTop);
}

// Adding a special figure runs its shape kind's set-up and nothing more
// (here the set-up does nothing): with fixed margins the figure keeps the
// shared symbol with the compartments as that symbol lays them out, so no
// private copy is made; undo takes the figure back.
TEST(CompartmentFit, AnAddedSpecialFigureKeepsWhatItsSetUpLeft)
{
    SetSpecialShapeCreateLookup([](int) -> const SpecialShapeCreateRow* {
        static const SpecialShapeCreateRow row;
        return &row;
    });
    struct Restore {
        ~Restore() { SetSpecialShapeCreateLookup(nullptr); }
    } restore;
    DiagramFixture fx;
    const int rows = fx.AddRowsSymbol();
    fx.doc.m_nFigMarginMode = 1;
    fx.doc.StoreFigMargins(30, 30, 20, 20);
    fx.doc.ResetUndoLog();
    const std::string saved = DocText(fx.doc);
    const int symbols = fx.doc.m_figSymbols.GetCount();
    CFigProps props;
    props.Symbol = rows;
    auto* fig = new CFigure(1000, 1000, 600, 900, props, -1, 0, "", "", CFigure::CreateArgs(), &fx.doc);
    CFigure shared(*fig);
    ASSERT_EQ(fx.doc.AddNewFig(UDMAC_CREATEFIG, fig, false), fig);
    EXPECT_EQ(fig->m_props.Symbol, rows);
    EXPECT_EQ(fx.doc.m_figSymbols.GetCount(), symbols);
    EXPECT_EQ(FirstBox(*fig), FirstBox(shared));
    EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_CREATEFIG);
    EXPECT_EQ(DocText(fx.doc), saved);
}
