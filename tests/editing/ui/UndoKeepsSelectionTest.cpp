// Undo on a real view offscreen: the user clicks a box, changes its border
// colour, clicks the other box and undoes. The colour goes back, and the box
// the user clicked last stays the selected one.
#include "ModeGestureFixture.h"

#include "document/FigPropValues.h"
#include "undo/UndoCodes.h"

namespace {
struct UndoKeepsSelectionTest : ModeGestureFixture {};
} // namespace

TEST_F(UndoKeepsSelectionTest, UndoingABorderColourKeepsTheBoxClickedSince)
{
    Click(Centre(a));
    ASSERT_EQ(fx.doc.m_pSelList->GetCount(), 1);
    ASSERT_EQ(fx.doc.m_pSelList->GetAt(0), a);
    // What the property bar's colour picker does with the selection.
    FigPropValues v;
    v.props = a->m_props;
    v.props.BorderColor = RGB(200, 0, 0);
    CFigPropMask m;
    m.m_bBorderColor = 1;
    fx.doc.ApplyPropsToSelection(0, v, m);
    ASSERT_EQ(a->m_props.BorderColor, RGB(200, 0, 0));

    Click(Centre(b));
    ASSERT_EQ(fx.doc.m_pSelList->GetCount(), 1);
    ExpectUndoToSaved(UDMAC_FIGPROPS);
    ASSERT_EQ(fx.doc.m_pSelList->GetCount(), 1);
    EXPECT_EQ(fx.doc.m_pSelList->GetAt(0), b);
    EXPECT_FALSE(a->m_bSelected);
    EXPECT_TRUE(b->m_bSelected);
}
