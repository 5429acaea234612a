// The document's connector creation and chains, logged single-object edits,
// the active-document look-up and the keep-links switch.
#include "common/FakeAppContext.h"
#include "common/TestSupport.h"
#include "core/Settings.h"
#include "document/CKavoDoc.h"
#include "document/CStaple.h"
#include "document/DocDefaults.h"
#include "document/IDocView.h"
#include "DocTestSupport.h"
#include "core/UIMode.h"

#include <gtest/gtest.h>

#include <cstring>

TEST_F(DocTest, CreateConAttachesAndJunctionsMerge)
{
    // CreateFigAt with kind 1 is expected to give a junction 15 units wide that is marked for
    // automatic deletion, between two figures added with fresh ids.
    CFigure* a = NewFig(doc, 0, 0);
    CFigure* b = NewFig(doc, 1000, 0);
    doc.AddFigWithId(a);
    doc.AddFigWithId(b);
    CFigure* j = doc.CreateFigAt(POINT{493, 43}, 1);
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->m_rect.Width(), 15);
    EXPECT_EQ(j->AutoDelJct, 1);
    CConProps props;
    CConnector* c1 = doc.CreateCon(a, j, -1, -1, a->GetCenter(), j->GetCenter(), -1, props);
    CConnector* c2 = doc.CreateCon(j, b, -1, -1, j->GetCenter(), b->GetCenter(), -1, props);
    ASSERT_TRUE(c1 && c2);
    // Two CreateCon calls in a row are expected to take consecutive ids. The first connector takes
    // a's first attachment slot, and the junction's count reaches two.
    EXPECT_EQ(c2->m_nId, c1->m_nId + 1);
    EXPECT_EQ(j->m_nConnected, 2);
    EXPECT_EQ(c1->m_nFigId2, j->m_nId);
    EXPECT_EQ(a->m_pAttachedCon1, c1);
    EXPECT_TRUE(doc.CanMergeAtJct(j));   // (100, 50) - (500, 50) - (1100, 50)
    // Each change below breaks one condition for merging at the junction and is then undone, so
    // every refusal is caused by that one change alone: an end style at the junction, the junction
    // off the line, an end beyond the junction, and AutoDelJct cleared.
    c2->m_props.End1 = 3;                // an arrowhead at the junction
    EXPECT_FALSE(doc.CanMergeAtJct(j));
    c2->m_props.End1 = 0;
    j->m_rect.OffsetRect(0, 40);
    EXPECT_FALSE(doc.CanMergeAtJct(j));   // off the line
    j->m_rect.OffsetRect(0, -40);
    // Moving b 1200 to the left takes its center from x=1100 to x=-100. The junction at x=500 then
    // no longer lies between the two far ends at 100 and -100. c2's stored end point is moved with
    // b so the connector matches the figure.
    b->m_rect.OffsetRect(-1200, 0);
    c2->EndPoint2 = b->GetCenter();
    EXPECT_FALSE(doc.CanMergeAtJct(j));   // on the line, but beyond the far end
    b->m_rect.OffsetRect(1200, 0);
    c2->EndPoint2 = b->GetCenter();
    EXPECT_TRUE(doc.CanMergeAtJct(j));
    j->AutoDelJct = 0;
    EXPECT_FALSE(doc.CanMergeAtJct(j));
}

TEST_F(DocTest, ActiveDocumentThroughTheContext)
{
    // The look-up is expected to give null with no context at all, and also with a context that
    // holds no document. The context is cleared at the end so later tests start without one.
    EXPECT_EQ(GetActiveKavoDoc(), nullptr);
    FakeAppContext ctx;
    SetAppContext(&ctx);
    EXPECT_EQ(GetActiveKavoDoc(), nullptr);
    ctx.doc = &doc;
    EXPECT_EQ(GetActiveKavoDoc(), &doc);
    SetAppContext(nullptr);
}

TEST_F(DocTest, ChainsThroughRedundantJunctionsKeepOneShape)
{
    // a - j1 - j2 - b, plus a branch c at j1 that is then deleted.
    CFigure* a = NewFig(doc, 0, 0);
    CFigure* b = NewFig(doc, 3000, 0);
    CFigure* c = NewFig(doc, 1000, 1000);
    for (CFigure* f : {a, b, c})
        doc.AddFigWithId(f);
    // CreateFigAt with kind 0 places a junction at each point on the line between a and b.
    CFigure* j1 = doc.CreateFigAt(POINT{1000, 0}, 0);
    CFigure* j2 = doc.CreateFigAt(POINT{2000, 0}, 0);
    CConProps props;
    CConnector* c1 = doc.CreateCon(a, j1, -1, -1, a->GetCenter(), j1->GetCenter(), -1, props);
    CConnector* c2 = doc.CreateCon(j1, j2, -1, -1, j1->GetCenter(), j2->GetCenter(), -1, props);
    CConnector* c3 = doc.CreateCon(j2, b, -1, -1, j2->GetCenter(), b->GetCenter(), -1, props);
    CConnector* branch = doc.CreateCon(j1, c, -1, -1, j1->GetCenter(), c->GetCenter(), -1, props);
    ASSERT_TRUE(c1 && c2 && c3 && branch);
    j1->m_props.Symbol = j2->m_props.Symbol = 0;   // blank junctions
    // Before the branch is deleted, j1 joins three connectors (c1, c2 and the branch), so a chain
    // asked for from c3 stops there.
    EXPECT_EQ(doc.GetConChain(c3), (std::vector<CConnector*>{c2, c3}));   // j1 is a branch
    // The bit values let the result be traced. For c3 the expected 0x2|0x80 shows c1's 0x2
    // replacing c3's 0x10. c3's own 0x80 stays, and c1's 0x40 is not carried over.
    c1->m_props.Behavior.low = 0x2 | 0x40;
    c2->m_props.Behavior.low = 0x8 | 0x40;
    c3->m_props.Behavior.low = 0x10 | 0x80;

    // With the branch gone, j1 joins only c1 and c2, so the chain runs through it from a to b.
    doc.DeleteCon(branch, true, true, false);
    EXPECT_EQ(j1->m_nConnected, 2);
    EXPECT_EQ(doc.GetConChain(c2), (std::vector<CConnector*>{c1, c2, c3}));
    // From the third connector of the chain on, each takes the first one's
    // shape bits; the second keeps its own.
    EXPECT_EQ(c3->m_props.Behavior.low, DWORD(0x2 | 0x80));
    EXPECT_EQ(c2->m_props.Behavior.low, DWORD(0x8 | 0x40));
}

TEST_F(DocTest, RectangleAndOrderChangesUndo)
{
    CFigure* a = NewFig(doc, 0, 0);
    CFigure* b = NewFig(doc, 500, 0);
    doc.AddFigWithId(a);
    doc.AddFigWithId(b);
    // The log is cleared so that the step below is the only one and undo has nothing older to
    // replay.
    doc.ResetUndoLog();
    const std::string before = Snapshot(doc);
    doc.UndoBeginStep(UDMAC_MOVEOBJS);
    EXPECT_TRUE(doc.SetFigRect(a, CRect(10, 20, 30, 40)));
    // With two objects, position 2 is accepted and leaves a at index 1, after b. Position 3 is
    // refused.
    EXPECT_TRUE(doc.MoveObjInList(a, 2));
    EXPECT_FALSE(doc.MoveObjInList(a, 3));
    doc.UndoEndStep();
    EXPECT_EQ(doc.m_pObjList->GetAt(1), a);
    // UndoLastStep answers with the kind the step was begun with.
    EXPECT_EQ(doc.UndoLastStep(), UDMAC_MOVEOBJS);
    EXPECT_EQ(Snapshot(doc), before);
}

TEST_F(DocTest, KeepLinksSwitchSparesTheLinkStaple)
{
    CFigure* a = NewFig(doc, 0, 0);
    CFigure* b = NewFig(doc, 500, 0);
    doc.AddFigWithId(a);
    doc.AddFigWithId(b);
    auto* link = new CStaple(&doc, kStapleFigLink);
    link->m_pFig1 = a;
    link->m_pFig2 = b;
    doc.AddStapleWithId(link);
    CConProps props;
    // g_bKeepLinks is a global, so the test sets it back to 0 before it ends. With the switch on,
    // cutting a connector between a and b keeps the fig-link staple. With it off, the same cut
    // removes that staple.
    g_bKeepLinks = 1;
    doc.CutCon(doc.CreateCon(a, b, -1, -1, a->GetCenter(), b->GetCenter(), -1, props), false, false, -1);
    EXPECT_EQ(doc.m_pStapleList->GetCount(), 1);
    g_bKeepLinks = 0;
    doc.CutCon(doc.CreateCon(a, b, -1, -1, a->GetCenter(), b->GetCenter(), -1, props), false, false, -1);
    EXPECT_EQ(doc.m_pStapleList->GetCount(), 0);
}

TEST_F(DocTest, UndoingAScaleReturnsToTheSelectMode)
{
    RecordingView view;
    doc.AddView(&view);
    // SelectMode is set to 1 and another UI mode is entered. Undoing the scale step is then
    // expected to put g_nUIMode back to that select mode.
    SelectMode = 1;
    EnterUIMode(5, 0);
    doc.UndoBeginStep(UDMAC_SCALE);
    doc.UndoEndStep();
    EXPECT_EQ(doc.UndoLastStep(), UDMAC_SCALE);
    EXPECT_EQ(g_nUIMode, 1);

    // A connector removed by the replay redraws every view.
    CFigure* a = NewFig(doc, 0, 0);
    doc.AddFigWithId(a);
    doc.UndoBeginStep(UDMAC_CREATECON);
    // The connector has no second figure, so only a's attachment count has to drop back to zero
    // when the creation is undone.
    doc.AddConWithId(NewCon(doc, a, nullptr));
    doc.UndoEndStep();
    view.hints.clear();
    doc.UndoLastStep();
    EXPECT_EQ(a->m_nConnected, 0);
    ASSERT_FALSE(view.hints.empty());
    EXPECT_EQ(view.hints.back(), 0);

    // So does an undone move: the figure's old place is cleared too.
    doc.UndoBeginStep(UDMAC_MOVEOBJS);
    // The rectangle is logged before it is changed, so the replay has the old place to restore.
    doc.LogFigRect(a);
    a->m_rect.OffsetRect(500, 0);
    doc.UndoEndStep();
    view.hints.clear();
    doc.UndoLastStep();
    EXPECT_EQ(a->m_rect.left, 0);
    ASSERT_FALSE(view.hints.empty());
    EXPECT_EQ(view.hints.back(), 0);
    // The view is a local that ends before the fixture's document does, so it is taken out of the
    // document here.
    doc.RemoveView(&view);
}

// Undoing a resize drops only a symbol copy that such a step made, never a
// numbered symbol the diagram brought with it.
TEST_F(DocTest, UndoingAResizeKeepsSymbolsItDidNotCopy)
{
    CFigure* a = NewFig(doc, 0, 0);
    doc.AddFigWithId(a);
    ASSERT_NE(a->GetSymbol(), nullptr);
    // The copy is expected to be appended, so its index is the last one.
    const int copied = doc.m_figSymbols.AddCopyWithNewName(a->GetSymbol());
    ASSERT_EQ(copied, doc.m_figSymbols.GetCount() - 1);
    const int count = doc.m_figSymbols.GetCount();
    // On the first pass the copy's name is not in m_editSymbolCopies, so undo keeps the symbol
    // count. On the second pass the name is listed, so undo removes the copy (count - 1) and
    // empties the list.
    for (bool madeByTheStep : {false, true}) {
        if (madeByTheStep)
            doc.m_editSymbolCopies.push_back(doc.m_figSymbols.GetAt(copied)->m_strName);
        doc.UndoBeginStep(UDMAC_RESIZEFIG);
        doc.LogFigRect(a);
        a->m_rect.right += 100;
        doc.UndoEndStep();
        EXPECT_EQ(doc.UndoLastStep(), UDMAC_RESIZEFIG);
        EXPECT_EQ(doc.m_figSymbols.GetCount(), madeByTheStep ? count - 1 : count);
    }
    EXPECT_TRUE(doc.m_editSymbolCopies.empty());
}

TEST_F(DocTest, TextChangesUndoPerArea)
{
    // "\\sect" splits the text into areas, so area 1 here is "two".
    CFigure* a = NewFig(doc, 0, 0, "one\\sect two");
    doc.AddFigWithId(a);
    doc.ResetUndoLog();
    doc.UndoBeginStep(UDMAC_TEXTEDIT);
    // Area 1 becomes "zwei", then -1 replaces the whole text and sets the second text. A single
    // undo is expected to restore both fields to their values before the first change.
    EXPECT_TRUE(doc.SetFigTextArea(a, 1, "zwei", ""));
    EXPECT_TRUE(doc.SetFigTextArea(a, -1, "all new", "inits"));
    doc.UndoEndStep();
    EXPECT_EQ(a->m_strText, "all new");
    EXPECT_EQ(doc.UndoLastStep(), UDMAC_TEXTEDIT);
    EXPECT_EQ(a->m_strText, "one\\sect two");
    EXPECT_EQ(a->m_strSecondText, "");
}

// Texts equal to the figure's change nothing: no modified flag, a false
// answer.
TEST_F(DocTest, UnchangedTextsAreNotLogged)
{
    CFigure* a = NewFig(doc, 0, 0, "one\\sect two");
    doc.AddFigWithId(a);
    doc.ResetUndoLog();
    doc.SetModifiedFlag(false);
    doc.UndoBeginStep(UDMAC_TEXTEDIT);
    // Neither call alters anything: area 1 already reads "two", and the whole text and empty
    // second text are unchanged.
    EXPECT_FALSE(doc.SetFigTextArea(a, 1, "two", ""));
    EXPECT_FALSE(doc.SetFigTextArea(a, -1, "one\\sect two", ""));
    doc.UndoEndStep();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(a->m_strText, "one\\sect two");
}

TEST_F(DocTest, PropertyChangesUndoFromTheWholeState)
{
    CFigure* a = NewFig(doc, 0, 0);
    CFigure* b = NewFig(doc, 500, 0);
    doc.AddFigWithId(a);
    doc.AddFigWithId(b);
    CConnector* c = NewCon(doc, a, b);
    doc.AddConWithId(c);
    // The figure is given a list of connection points, so the replay must rebuild a list that the
    // step resets.
    a->m_pConPts = std::make_unique<CConPtList>();
    a->m_pConPts->AddConPt(CFltPoint(0, 1024), "west", 0, true, -1);
    a->m_bHasConPts = 1;
    doc.Select(c);
    doc.ResetUndoLog();
    const std::string before = Snapshot(doc);

    doc.UndoBeginStep(UDMAC_FIGPROPS);
    // The whole figure is logged before any field changes, so one record brings back the colour,
    // the style and the connection points.
    ASSERT_TRUE(doc.LogFigureState(a));
    a->m_props.BorderColor = 0x0000FF;
    a->m_nStyle = 0;
    a->m_pConPts.reset();
    ASSERT_TRUE(doc.LogConnectorState(UDOC_CONPROPS, c));
    c->m_props.LineWidth = 9;
    c->m_bSelected = 1;   // the live selection is kept by the replay
    doc.UndoEndStep();

    EXPECT_EQ(doc.UndoLastStep(), UDMAC_FIGPROPS);
    EXPECT_EQ(Snapshot(doc), before);
    // The style is expected back at -1, the value NewFig passed.
    EXPECT_EQ(a->m_nStyle, -1);
    ASSERT_TRUE(a->m_pConPts);
    EXPECT_EQ(a->m_pConPts->GetAt(0)->m_strName, "west");
    // The connector keeps its second figure, and the selection made before the step is still there
    // after undo.
    EXPECT_EQ(c->m_props.LineWidth, 1);
    EXPECT_EQ(c->m_pFig2, b);
    EXPECT_TRUE(doc.HasSelection());
}

namespace {
// The view records the last zoom and scroll it was given, so the test can see what undo applied.
class ZoomView : public FakeEditorView {
public:
    void SetZoomAndScroll(float z, int px, int py) override
    {
        zoom = z;
        x = px;
        y = py;
    }
    float zoom = 0;
    int x = 0, y = 0;
};
} // namespace

TEST_F(DocTest, ViewAndLineSpacingUndo)
{
    ZoomView view;
    FakeAppContext ctx;
    ctx.doc = &doc;
    ctx.view = &view;
    // The context holds the document and this view, and undoing a zoom step is expected to reach
    // the view through it.
    SetAppContext(&ctx);
    doc.UndoBeginStep(UDMAC_ZOOM);
    // The logged values are applied as given: x -120, y 340 and zoom 150.
    EXPECT_TRUE(doc.LogView(-120, 340, 150.0));
    doc.UndoEndStep();
    EXPECT_EQ(doc.UndoLastStep(), UDMAC_ZOOM);
    EXPECT_FLOAT_EQ(view.zoom, 150.0f);
    EXPECT_EQ(view.x, -120);
    EXPECT_EQ(view.y, 340);
    SetAppContext(nullptr);

    doc.m_nLineSpacingMode = 1;
    doc.m_fLineSpacingValue = 1.5f;
    doc.UndoBeginStep(UDMAC_SETLINESPACING);
    // A real change answers true. Undo is expected to bring back mode 1 and value 1.5.
    EXPECT_TRUE(doc.SetLineSpacing(2, 3.25f));
    doc.UndoEndStep();
    EXPECT_EQ(doc.m_nLineSpacingMode, 2);
    doc.UndoLastStep();
    EXPECT_EQ(doc.m_nLineSpacingMode, 1);
    EXPECT_FLOAT_EQ(doc.m_fLineSpacingValue, 1.5f);
}

TEST_F(DocTest, UndoMenuNamesTheLastStep)
{
    std::string text;
    doc.ResetUndoLog();
    // With an empty log the state is false and the text is the bare "&Undo". After a figure is
    // created, the text names that step and its shortcut.
    EXPECT_FALSE(doc.GetUndoMenuState(text));
    EXPECT_EQ(text, "&Undo");
    doc.AddNewFig(UDMAC_CREATEFIG, NewFig(doc, 0, 0), true);
    EXPECT_TRUE(doc.GetUndoMenuState(text));
    EXPECT_EQ(text, "&Undo Create Figure\tCtrl+Z");
}
