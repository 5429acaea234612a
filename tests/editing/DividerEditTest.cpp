// Divider editing without a view: which divider a press drags, the private
// copy of the symbol, and the commit, cancel and text-editor moves, each
// checked by the library count, the figure's symbol, the undo steps and the
// result.
#include "common/DiagramFixture.h"
#include "common/TestSupport.h"
#include "document/DocTestSupport.h"
#include "document/IDocView.h"
#include "editing/DividerEdit.h"
#include "shapes/CConPtList.h"
#include "shapes/CFigSymbol.h"
#include "undo/UndoCodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {
CPoint Below(const CPoint& p, int dy) { return CPoint(p.x, p.y + dy); }
// A section text of n short lines.
std::string Lines(int n)
{
    std::string text = "a";
    for (int i = 1; i < n; ++i)
        text += "\\line a";
    return text;
}

struct DividerEditTest : testing::Test {
    DiagramFixture fx;
    CFigure* fig = nullptr;
    int rows = -1;
    void SetUp() override
    {
        rows = fx.AddRowsSymbol();
        fig = fx.AddBox(1500, 1100, 600, 600, "D");
        fig->m_props.Symbol = rows;
        fx.doc.ResetUndoLog();
        stepBase = int(fx.doc.UndoLogRef().m_nStepsRecorded);
    }
    int stepBase = 0;
    int Steps() { return int(fx.doc.UndoLogRef().m_nStepsRecorded) - stepBase; }
    CPoint Handle(int n) const
    {
        CPoint h;
        EXPECT_TRUE(fig->GetSymbol()->GetDividerHandle(n, h, fig->m_rect));
        return h;
    }
};
} // namespace

// A divider pressed between its neighbours' least sizes cannot move: the
// press drags the next divider under the point that can.
TEST_F(DividerEditTest, APressDragsTheFirstMovableDividerUnderIt)
{
    // In a figure 2048 high logical units are symbol units: the first row
    // and the second are at their least height of 16.
    fig = fx.AddBox(1000, 1000, 2048, 2048, "");
    fig->m_props.Symbol = fx.AddRowsSymbol(16, 32, "tight");
    const CPoint stuck = Handle(0);
    EXPECT_FALSE(CanMoveDivider(*fig, 0));
    EXPECT_TRUE(CanMoveDivider(*fig, 1));
    const CPoint pt(stuck.x, stuck.y + 8);
    EXPECT_EQ(DividerAtPoint(*fig, pt, 40, 0), 0);
    EXPECT_EQ(DividerAtPoint(*fig, pt, 40, 1), 1);
    EXPECT_EQ(PreferMovableDivider(*fig, pt, 40, 0), 1);
    // Alone under the point, the stuck divider is still the one taken.
    EXPECT_EQ(PreferMovableDivider(*fig, CPoint(stuck.x, stuck.y - 10), 20, 0), 0);
    // The free shape: the first found moves.
    fig->m_props.Symbol = rows;
    ASSERT_TRUE(CanMoveDivider(*fig, 1));
    EXPECT_TRUE(CanMoveDivider(*fig, 0));
    EXPECT_EQ(PreferMovableDivider(*fig, Handle(0), 40, 0), 0);
}

// Text sections beyond 32 never limit a divider.
TEST_F(DividerEditTest, SectionMinimumsStopAt32)
{
    SIZE mins[kMaxSectionMins + 8];
    EXPECT_EQ(GetSectionMinSizes(*fig, mins), 3);
    // Forty text boxes (the ones past the rows are empty rectangles).
    fx.doc.m_figSymbols.GetAt(rows)->m_nTextBoxes = 40;
    EXPECT_EQ(fig->GetTextAreaCount(), 40);
    EXPECT_EQ(GetSectionMinSizes(*fig, mins), kMaxSectionMins);
}

TEST_F(DividerEditTest, DragModel)
{
    // What happens between press (the copy) and release or cancel.
    enum End { kCommit, kCommitRefused, kCommitLostCopy, kCancel };
    const struct {
        const char* name;
        End end;
        int result, libraryDelta, steps;
        bool onCopy;
    } cases[] = {
        {"commit", kCommit, 1, 1, 1, true},
        {"refused record", kCommitRefused, 0, 0, 0, false},
        {"copy gone", kCommitLostCopy, 0, 0, 0, false},
        {"cancel", kCancel, 1, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        CRecordingPrompt prompt;
        const int library = fx.doc.m_figSymbols.GetCount();
        int saved = -1;
        ASSERT_EQ(CopySymbolForEdit(*fig, saved), 1);
        EXPECT_EQ(saved, rows);
        EXPECT_EQ(fx.doc.m_figSymbols.GetCount(), library + 1);
        const int copy = fig->m_props.Symbol;
        CPoint h = Handle(0);
        h.y += 100;
        ASSERT_TRUE(fx.doc.m_figSymbols.GetAt(copy)->MoveSpecialHandle(0, fig->m_rect, h, 0));
        int result = -1;
        switch (c.end) {
        case kCommit: result = CommitDividerDrag(fx.doc, fig, saved, copy, 0); break;
        case kCommitRefused:
            fx.doc.UndoLogRef().m_nRefuseRecordAfter = 0;
            prompt.QueueAnswer(IDCANCEL);
            result = CommitDividerDrag(fx.doc, fig, saved, copy, 0);
            fx.doc.UndoLogRef().m_nRefuseRecordAfter = -1;
            break;
        case kCommitLostCopy:
            fig->m_props.Symbol = saved;
            fx.doc.m_figSymbols.Delete(copy);
            result = CommitDividerDrag(fx.doc, fig, saved, copy, 0);
            break;
        case kCancel: result = RestoreSymbol(*fig, saved); break;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(fx.doc.m_figSymbols.GetCount(), library + c.libraryDelta);
        EXPECT_EQ(fig->m_props.Symbol != rows, c.onCopy);
        EXPECT_EQ(Steps(), c.steps);
        if (c.steps) {
            // Undo points the figure back; the old entry was never touched
            // and the reshaped copy stays beside it.
            EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_RESHAPE);
            EXPECT_EQ(fig->m_props.Symbol, rows);
            EXPECT_EQ(fx.doc.m_figSymbols.GetCount(), library + 1);
            EXPECT_TRUE(fx.doc.m_figSymbols.GetAt(rows));
            EXPECT_TRUE(fx.doc.m_figSymbols.GetAt(copy));
        }
    }
}

// The text editor's moves log the figure only once the move is certain,
// inside the editor's step; nothing done leaves no record and no copy.
TEST_F(DividerEditTest, TextEditorMoves)
{
    const struct {
        const char* name;
        std::function<int(DividerEditTest&)> run;
        bool refuse;
        int result, libraryDelta;
    } cases[] = {
        {"move", [](DividerEditTest& t) { return MoveDividerTo(t.fx.doc, t.fig, 0, Below(t.Handle(0), 100), -1); },
         false, 1, 1},
        {"move to the handle", [](DividerEditTest& t) { return MoveDividerTo(t.fx.doc, t.fig, 0, t.Handle(0), -1); },
         false, 0, 0},
        {"move out of range", [](DividerEditTest& t) { return MoveDividerTo(t.fx.doc, t.fig, 5, CPoint(0, 0), -1); },
         false, 0, 0},
        {"move refused", [](DividerEditTest& t) { return MoveDividerTo(t.fx.doc, t.fig, 0, Below(t.Handle(0), 100), -1); },
         true, 0, 0},
        {"section grows",
         [](DividerEditTest& t) { return ResizeFigSection(t.fx.doc, t.fig, 0, SIZE{2048, 2048}, SIZE{2048, 2300}); },
         false, 1, 1},
        {"section refused",
         [](DividerEditTest& t) { return ResizeFigSection(t.fx.doc, t.fig, 0, SIZE{2048, 2048}, SIZE{2048, 2300}); },
         true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        CRecordingPrompt prompt;
        const int library = fx.doc.m_figSymbols.GetCount();
        CUndoLog& log = fx.doc.UndoLogRef();
        log.UndoBeginStep(UDMAC_RESHAPE);
        if (c.refuse) {
            log.m_nRefuseRecordAfter = 0;
            prompt.QueueAnswer(IDCANCEL);
        }
        EXPECT_EQ(c.run(*this), c.result);
        log.m_nRefuseRecordAfter = -1;
        log.UndoEndStep();
        EXPECT_EQ(fx.doc.m_figSymbols.GetCount(), library + c.libraryDelta);
        EXPECT_EQ(fig->m_props.Symbol != rows, c.libraryDelta != 0);
        // The editor's own step stays unless the log refused it.
        EXPECT_EQ(Steps(), c.refuse ? 0 : 1);
        if (c.result) {
            EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_RESHAPE);
            EXPECT_EQ(fig->m_props.Symbol, rows);
        }
    }
}

// The shift a section can get from its divider is what the limits allow.
TEST_F(DividerEditTest, DividerShiftForASectionIsLimited)
{
    POINT shift{0, 100};
    int divider = -1;
    CPoint pt;
    ASSERT_EQ(GetDividerShiftForSection(*fig->GetSymbol(), 0, *fig, shift, divider, pt), 1);
    EXPECT_EQ(divider, 0);
    EXPECT_EQ(shift.x, 0);
    EXPECT_EQ(pt, Below(Handle(0), shift.y));
    POINT huge{0, 5000};
    ASSERT_EQ(GetDividerShiftForSection(*fig->GetSymbol(), 0, *fig, huge, divider, pt), 1);
    EXPECT_LT(Handle(0).y + huge.y, Handle(1).y);
}

// A section whose own text wants more room than it asks for still gets no
// more than it asks: the shift is the part of the asked shift that the
// other sections leave, and it is the move the text editor's step then
// makes, which does not hold the growing section to its own text.
TEST_F(DividerEditTest, ADividerShiftIsThePartOfTheAskedShiftTheMoveMakes)
{
    const std::string tall = Lines(16) + "\\sect k";
    fig->m_strText = tall;
    SIZE mins[kMaxSectionMins];
    ASSERT_EQ(GetSectionMinSizes(*fig, mins), 3);
    CRect box0;
    ASSERT_TRUE(fig->GetTextAreaRect(0, box0));
    const int need = mins[0].cy - box0.Height();
    ASSERT_GT(need, 40);
    // (asked dy) -> the shift is at most the asked one.
    for (const int asked : {10, need / 2, need, 5000}) {
        SCOPED_TRACE(asked);
        SetUp();
        fig->m_strText = tall;
        const CPoint before = Handle(0);
        POINT shift{0, asked};
        int divider = -1;
        CPoint pt;
        ASSERT_EQ(GetDividerShiftForSection(*fig->GetSymbol(), 0, *fig, shift, divider, pt), 1);
        EXPECT_EQ(divider, 0);
        EXPECT_GT(shift.y, 0);
        EXPECT_LE(shift.y, asked);
        EXPECT_EQ(pt, Below(before, shift.y));
        // The moved handle is read back from the rewritten outline.
        ASSERT_EQ(MoveDividerTo(fx.doc, fig, divider, pt, 0), 1);
        EXPECT_EQ(Handle(0).x, pt.x);
        EXPECT_NEAR(Handle(0).y, pt.y, 1);
    }
}

// A kept drag fits the compartments to the margins the document keeps;
// with scalable margins the text boxes stay as the drag left them.
TEST_F(DividerEditTest, ACommitFitsTheCompartmentsToFixedMargins)
{
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        SetUp();
        fx.doc.m_nFigMarginMode = mode;
        int saved = -1;
        ASSERT_EQ(CopySymbolForEdit(*fig, saved), 1);
        const int copy = fig->m_props.Symbol;
        ASSERT_TRUE(fx.doc.m_figSymbols.GetAt(copy)->MoveSpecialHandle(0, fig->m_rect, Below(Handle(0), 100), 0));
        ASSERT_EQ(CommitDividerDrag(fx.doc, fig, saved, copy, 0), 1);
        CRect box;
        ASSERT_TRUE(fig->GetSymbol()->GetTextBoxRect(0, fig->m_rect, box, 0));
        EXPECT_EQ(box.left, fig->m_rect.left + (mode ? fx.doc.m_nFigMarginLeft : 0));
        EXPECT_EQ(box.top, fig->m_rect.top + (mode ? fx.doc.m_nFigMarginTop : 0));
    }
}

// A section the text editor grows re-anchors the figure's own connection
// points, in the editor's step, against the grown text box as it stands
// after the resize: box 0 of the rows (0..700) grows from 2048 to 2300 high
// and then spans 0..2048 - 1348 x 2048 / 2300. A point inside that span
// keeps its symbol y, also one below the old divider; a point below it keeps
// its distance from the bottom side. A figure whose own points are switched
// off (0x80000) keeps them untouched.
TEST_F(DividerEditTest, AGrownSectionMovesTheFiguresOwnConnectionPoints)
{
    const float grownBottom = 2048.0f - 1348.0f * 2048.0f / 2300.0f;
    const struct {
        CFltPoint at;
        float y;
    } points[] = {
        {CFltPoint(1024, 300), 300},
        {CFltPoint(0, 760), 760},   // in the grown box, under the old divider
        {CFltPoint(2048, 1900), 2048.0f - 148.0f * 2048.0f / 2300.0f},
    };
    for (const bool off : {false, true}) {
        SCOPED_TRACE(off);
        SetUp();
        fig->m_pConPts = std::make_unique<CConPtList>();
        for (const auto& p : points)
            fig->m_pConPts->AddConPt(p.at, "", 0, true, -1);
        if (off)
            fig->m_props.Behavior.low |= 0x80000;
        CConPtList before;
        before.CopyFrom(*fig->m_pConPts);
        CUndoLog& log = fx.doc.UndoLogRef();
        log.UndoBeginStep(UDMAC_RESHAPE);
        ASSERT_EQ(ResizeFigSection(fx.doc, fig, 0, SIZE{2048, 2048}, SIZE{2048, 2300}), 1);
        log.UndoEndStep();
        CFltRect box;
        ASSERT_TRUE(fig->GetSymbol()->GetTextBoxSymbolRect(0, box));
        EXPECT_NEAR(box.bottom, grownBottom, 0.5);
        const CConPtList& now = *fig->m_pConPts;
        ASSERT_EQ(now.GetCount(), 3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(now.GetAt(i)->m_pos.x, points[i].at.x);
            EXPECT_NEAR(now.GetAt(i)->m_pos.y, off ? points[i].at.y : points[i].y, 0.5);
        }
        EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_RESHAPE);
        EXPECT_TRUE(fig->m_pConPts->IsEqual(before));
    }
}

// A divider with room on one side only can still be dragged: towards the
// top when the sections below it are at their least height, towards the
// bottom when those above it are.
TEST_F(DividerEditTest, ADividerWithRoomOnOneSideOnlyCanMove)
{
    fig = fx.AddBox(1000, 1000, 2048, 2048, "");
    fig->m_props.Symbol = fx.AddRowsSymbol(2016, 2032, "low");
    EXPECT_TRUE(CanMoveDivider(*fig, 0)) << "up";
    EXPECT_FALSE(CanMoveDivider(*fig, 1));
    fig->m_props.Symbol = fx.AddRowsSymbol(16, 32, "tight");
    EXPECT_FALSE(CanMoveDivider(*fig, 0));
    EXPECT_TRUE(CanMoveDivider(*fig, 1)) << "down";
}

// A divider that moves both ways (a corner or inner-frame handle) can always
// be taken, whatever room its sections leave.
TEST_F(DividerEditTest, AHandleMovingBothWaysCanAlwaysMove)
{
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) {
        w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048));
        w.Rect(kOpRect, CFltRect(200, 200, 1848, 1848));
    });
    b.TextBoxes({CFltRect(200, 200, 1848, 1848)});
    b.sym.Reshape = 19;   // "double rectangle": its inner frame's corner
    b.sym.m_strName = "double";
    fig->m_props.Symbol = fx.doc.m_figSymbols.AddOrReplace(&b.sym);
    ASSERT_EQ(fig->GetSymbol()->GetDividerDirection(0), 0);
    EXPECT_TRUE(CanMoveDivider(*fig, 0));
    EXPECT_EQ(PreferMovableDivider(*fig, Handle(0), 40, 0), 0);
}

// A figure with the most text sections a symbol holds (32) fills the whole
// table of section minimums: the probes and a text-editor move still run and
// move the lane divider.
TEST_F(DividerEditTest, ThirtyTwoSectionsFillTheWholeMinimumTable)
{
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) {
        w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048));
        w.Line({1024, 0}, {1024, 2048});
    });
    b.sym.m_nTextBoxPos = b.w.Pos();
    for (int i = 0; i < kMaxSectionMins; ++i) {
        WriteOutlineRect(b.sym.m_program.data() + b.w.Pos(), CFltRect(float(i * 60), 0, float(i * 60 + 40), 2048));
        b.w = COutlineWriter(b.sym.m_program.data(), CFigSymbol::kProgramSize, b.w.Pos() + 32);
    }
    b.sym.m_nTextBoxes = kMaxSectionMins;
    b.Done();
    b.sym.Reshape = 65;   // two lanes side by side
    b.sym.m_strName = "lanes";
    fig->m_props.Symbol = fx.doc.m_figSymbols.AddOrReplace(&b.sym);
    ASSERT_EQ(fig->GetTextAreaCount(), kMaxSectionMins);
    EXPECT_TRUE(CanMoveDivider(*fig, 0));
    const CPoint h = Handle(0);
    EXPECT_EQ(MoveDividerTo(fx.doc, fig, 0, CPoint(h.x + 50, h.y), -1), 1);
    EXPECT_NEAR(Handle(0).x, h.x + 50, 1);   // back from symbol units
}

// The text editor's moves redraw the figure they reshape.
TEST_F(DividerEditTest, TextEditorMovesRedrawTheFigure)
{
    struct Redraws : IDocView {
        int count = 0;
        void OnDocUpdate(IDocView*, int, const CRect*) override { ++count; }
    } redraws;
    fx.doc.AddView(&redraws);
    ASSERT_EQ(MoveDividerTo(fx.doc, fig, 0, Below(Handle(0), 100), -1), 1);
    EXPECT_GT(redraws.count, 0) << "divider moved";
    redraws.count = 0;
    ASSERT_EQ(ResizeFigSection(fx.doc, fig, 0, SIZE{2048, 2048}, SIZE{2048, 2300}), 1);
    EXPECT_GT(redraws.count, 0) << "section grown";
    fx.doc.RemoveView(&redraws);
}

// Going back to the old symbol redraws the figure, its connectors and every
// staple of the diagram, also one pinning a label to another figure far away.
TEST_F(DividerEditTest, RestoringTheSymbolRedrawsEveryStaple)
{
    CFigure* far = fx.AddBox(6000, 6000, 400, 300, "F");
    CFigure* label = fx.AddBox(6000, 5600, 200, 100, "L");
    label->m_bLabel = 1;
    ASSERT_NE(fx.doc.StapleLblAsFigLbl(label, far, 8), nullptr);
    fx.doc.UpdateAllStaples(0);
    RecordingView redraws;
    int saved = -1;
    ASSERT_EQ(CopySymbolForEdit(*fig, saved), 1);
    fx.doc.AddView(&redraws);
    EXPECT_EQ(RestoreSymbol(*fig, saved), 1);
    fx.doc.RemoveView(&redraws);
    EXPECT_EQ(fig->m_props.Symbol, rows);
    EXPECT_TRUE(redraws.Covers(fig->m_rect));
    EXPECT_TRUE(redraws.Covers(label->m_rect)) << "the label's staple";
    EXPECT_TRUE(redraws.Covers(far->m_rect)) << "the figure the label is pinned to";
}
