// Dragging a divider of a compartmented box on a real view: where the press
// puts the divider, and what a cancel redraws.
#include "ViewEventDriver.h"

#include "common/DiagramFixture.h"
#include "document/DocTestSupport.h"
#include "editing/ui/CKavoView.h"
#include "undo/UndoCodes.h"

#include <gtest/gtest.h>

namespace {
struct DividerDragTest : ViewEventDriver {
    CFigure* box = nullptr;
    int rows = -1;
    void AddObjects() override
    {
        // Three rows whose last text box is upside down: the figure refuses
        // every divider position it is asked about while it is dragged.
        SymbolBuilder b;
        b.Outline([](COutlineWriter& w) {
            w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048));
            w.Line({0, 700}, {2048, 700});
            w.Line({0, 1400}, {2048, 1400});
        });
        b.TextBoxes({CFltRect(0, 0, 2048, 700), CFltRect(0, 700, 2048, 1400), CFltRect(0, 2048, 2048, 1400)});
        b.sym.Reshape = 2;
        b.sym.m_strName = "upside";
        rows = fx.doc.m_figSymbols.AddOrReplace(&b.sym);
        box = fx.AddBox(1500, 1100, 600, 600, "D");
        box->m_props.Symbol = rows;
    }
    void SetUp() override
    {
        ViewEventDriver::SetUp();
        Save();
    }
    CPoint Handle(int n) const
    {
        CPoint h;
        EXPECT_TRUE(box->GetSymbol()->GetDividerHandle(n, h, box->m_rect));
        return h;
    }
};
} // namespace

// The press moves the divider to the press point (limited) at once, without
// asking the figure; that point is where a refused step falls back to, and
// the release keeps it as one step that undo takes back.
TEST_F(DividerDragTest, ThePressMovesTheDividerToThePressPointUnasked)
{
    const CPoint handle = Handle(0);
    const QPoint press = At(handle) + QPoint(0, 1);
    const CPoint pressed = Logical(press);
    ASSERT_GT(pressed.y, handle.y);
    Press(press);
    ASSERT_TRUE(view->IsDividerDragging());
    EXPECT_EQ(Handle(0).y, pressed.y);
    Move(press + QPoint(0, 30));   // refused: back at the press point
    EXPECT_EQ(Handle(0).y, pressed.y);
    Release(press + QPoint(0, 30));
    EXPECT_FALSE(view->IsDividerDragging());
    EXPECT_EQ(Steps(), 1);
    EXPECT_NE(box->m_props.Symbol, rows);
    EXPECT_EQ(Handle(0).y, pressed.y);
    EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_RESHAPE);
    EXPECT_EQ(box->m_props.Symbol, rows);
    EXPECT_EQ(Handle(0), handle);
}

// Escape mid-drag puts the figure back on its old symbol and redraws every
// staple, also one pinning a label to a figure far from the dragged one.
TEST_F(DividerDragTest, EscapeRedrawsEveryStaple)
{
    CFigure* far = fx.AddBox(300, 300, 400, 300, "F");
    CFigure* label = fx.AddBox(300, 100, 200, 100, "L");
    label->m_bLabel = 1;
    ASSERT_NE(fx.doc.StapleLblAsFigLbl(label, far, 8), nullptr);
    fx.doc.UpdateAllStaples(0);
    Save();
    const int symbols = fx.doc.m_figSymbols.GetCount();
    Press(At(Handle(0)));
    ASSERT_TRUE(view->IsDividerDragging());
    RecordingView redraws;
    fx.doc.AddView(&redraws);
    Key(Qt::Key_Escape);
    fx.doc.RemoveView(&redraws);
    EXPECT_FALSE(view->IsDividerDragging());
    EXPECT_EQ(box->m_props.Symbol, rows);
    EXPECT_EQ(fx.doc.m_figSymbols.GetCount(), symbols);
    EXPECT_TRUE(redraws.Covers(label->m_rect));
    EXPECT_TRUE(redraws.Covers(far->m_rect));
    EXPECT_EQ(DocText(fx.doc), saved);
}
