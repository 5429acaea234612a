// Marking passes, cuts with merges at junctions, and the flow edits.
#include "EditScenarioSupport.h"

namespace {
// A -c1- J -c2- B along y = 50, J an automatic junction.
class FlowTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        a = AddTextFig(doc, 0, 0);             // centre (100, 50)
        j = doc.CreateFigAt(CPoint(600, 43), 1);   // centre (607, 50)
        b = AddTextFig(doc, 1000, 0);          // centre (1100, 50)
        c1 = AddConBetween(doc, a, j);
        c2 = AddConBetween(doc, j, b);
        ASSERT_TRUE(j->IsRedundantJct());
        doc.ResetUndoLog();
    }

    CStaple* AddLabel(CConnector* con, int pos)
    {
        CFigure* label = AddTextFig(doc, 300, 200, 80, 40, "L");
        label->m_bLabel = 1;
        auto* s = new CStaple(&doc, kStapleConLabel);
        s->MakeConLbl(con, con->EndPoint1, label, 127, 127);
        EXPECT_TRUE(doc.AddStapleWithId(s));
        s->ConPos = pos;
        return s;
    }

    // A new scene A -k1- F -k2- B with F an ordinary figure; returns F.
    CFigure* FlowThroughFigure(CConnector*& k1, CConnector*& k2)
    {
        EXPECT_TRUE(doc.OnNewDocument());
        a = AddTextFig(doc, 0, 0);
        CFigure* f = AddTextFig(doc, 500, 0);
        b = AddTextFig(doc, 1000, 0);
        k1 = AddConBetween(doc, a, f);
        k2 = AddConBetween(doc, f, b);
        return f;
    }

    CConnector* OnlyConnector() const
    {
        CConnector* found = nullptr;
        int n = 0;
        doc.ForEachConnector([&](CConnector* c) {
            found = c;
            ++n;
        });
        return n == 1 ? found : nullptr;
    }

    CFigure *a = nullptr, *j = nullptr, *b = nullptr;
    CConnector *c1 = nullptr, *c2 = nullptr;
};
} // namespace

TEST_F(FlowTest, MergeReExpressesTheLabelOnTheJoinedLength)
{
    CStaple* s = AddLabel(c2, 100);
    const std::string before = SceneSnapshot(doc);
    doc.UndoBeginStep(UDMAC_DELJUNCTS);
    CConnector* joined = doc.MergeConsAtJct(c1, c2, true);
    doc.UndoEndStep();
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(OnlyConnector(), joined);
    EXPECT_EQ(joined->m_pFig1, a);
    EXPECT_EQ(joined->m_pFig2, b);
    EXPECT_LT(doc.m_pObjList->Find(j), 0);
    EXPECT_EQ(s->m_pCon, joined);
    // (507 + 493 * 100 / 255) / 1000 * 255 + 0.5, truncated.
    EXPECT_EQ(s->ConPos, 179);
    doc.UndoLastStep();
    EXPECT_EQ(SceneSnapshot(doc), before);
}

TEST_F(FlowTest, MergedLabelPositionsNearTheStartBecomeZeroAndZeroLengthsKeepTheirPlace)
{
    CStaple* s = AddLabel(c1, 1);
    ASSERT_NE(doc.MergeConsAtJct(c1, c2, true), nullptr);
    EXPECT_EQ(s->ConPos, 0);

    // Two connectors of no length: the label keeps its place.
    ASSERT_TRUE(doc.OnNewDocument());
    SetUp();
    for (CConnector* c : {c1, c2})
        c->EndPoint1 = c->EndPoint2 = CPoint(607, 50);
    CStaple* t = AddLabel(c2, 90);
    ASSERT_NE(doc.MergeConsAtJct(c1, c2, true), nullptr);
    EXPECT_EQ(t->ConPos, 90);
}

TEST_F(FlowTest, CuttingTheJunctionMergesItsConnectors)
{
    CStaple* s = AddLabel(c2, 100);
    doc.SelectObj(j, 1, 0, 0);
    doc.ClearSel(false);
    doc.AddObjToSel(j, 2, false);
    const std::string before = SceneSnapshot(doc);
    doc.UndoBeginStep(UDMAC_CUTOBJS);
    doc.BeginMarkPass();
    doc.MarkForCut();
    doc.EndMarkPass(1);
    doc.CutCascadedObjs();
    doc.UndoEndStep();
    CConnector* joined = OnlyConnector();
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->m_pFig1, a);
    EXPECT_EQ(joined->m_pFig2, b);
    EXPECT_EQ(s->ConPos, 179);
    doc.UndoLastStep();
    // The junction comes back selected, so the selection is rebuilt from the
    // selected flags with their cascades: the junction takes in the two
    // connectors it joins.
    ASSERT_EQ(before.substr(before.rfind('\n') + 1), "sel 2");
    EXPECT_EQ(SceneSnapshot(doc), before.substr(0, before.rfind('\n') + 1) + "sel 2 4 5");
}

TEST_F(FlowTest, DeletingABranchWithTheMergeFlagJoinsTheRest)
{
    CFigure* c = AddTextFig(doc, 500, 1000);
    CConnector* c3 = AddConBetween(doc, j, c);
    ASSERT_FALSE(j->IsRedundantJct());
    const std::string before = SceneSnapshot(doc);
    doc.UndoBeginStep(UDMAC_DELOBJS);
    ASSERT_TRUE(doc.CutCon(c3, false, true, -1));
    doc.UndoEndStep();
    CConnector* joined = OnlyConnector();
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->m_pFig1, a);
    EXPECT_EQ(joined->m_pFig2, b);
    doc.UndoLastStep();
    EXPECT_EQ(SceneSnapshot(doc), before);
}

// Delete Junctions keeps a junction whose connectors cannot become one: two
// figures already joined directly (the merge would lay a second connector
// over the first), or both far ends on one figure (the merged connector would
// have both ends on it, which a connector never has).
TEST_F(FlowTest, DeleteJunctionsKeepsAJunctionWhoseJoinWouldDoubleOrLoop)
{
    const struct {
        const char* what;
        bool loop;
    } rows[] = {{"far ends joined already", false}, {"far ends on one figure", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        if (row.loop) {
            doc.UndoBeginStep(UDMAC_DELOBJS);
            ASSERT_TRUE(doc.CutCon(c2, true, false, -1));
            doc.UndoEndStep();
            c2 = AddConBetween(doc, j, a);
        } else {
            AddConBetween(doc, a, b);
        }
        ASSERT_TRUE(j->IsRedundantJct());
        doc.AddObjToSel(j, 2, false);
        doc.ResetUndoLog();
        const std::string before = SceneSnapshot(doc);
        EXPECT_EQ(doc.DeleteJunctions(), 0);
        EXPECT_EQ(SceneSnapshot(doc), before);
        EXPECT_GE(doc.m_pObjList->Find(j), 0);
    }
}

// Two connectors that both lead from one figure to a junction are not joined:
// the joined connector would be attached to that figure at both ends, which
// attaching and loading never leave, so the diagram would read back otherwise.
TEST_F(FlowTest, AJunctionBetweenTwoConnectorsOfOneFigureStays)
{
    EXPECT_TRUE(doc.OnNewDocument());
    a = AddTextFig(doc, 0, 0);
    j = doc.CreateFigAt(CPoint(600, 43), 1);
    c1 = AddConBetween(doc, a, j);
    c2 = AddConBetween(doc, j, a);
    ASSERT_TRUE(j->IsRedundantJct());
    doc.ResetUndoLog();
    const std::string before = SceneSnapshot(doc);
    doc.AddObjToSel(j, 2, false);
    EXPECT_EQ(doc.DeleteJunctions(), 0);
    doc.ClearSelection();
    EXPECT_EQ(SceneSnapshot(doc), before);
}

// A figure whose two connectors lead to one other figure leaves the flow like
// any other: the two connectors cannot be joined into one, so the flow closes
// through a junction of its own at the figure's centre, which stays.
TEST_F(FlowTest, DetachBetweenTwoConnectorsOfOneFigureLeavesAJunction)
{
    EXPECT_TRUE(doc.OnNewDocument());
    a = AddTextFig(doc, 0, 0);
    CFigure* f = AddTextFig(doc, 500, 0);
    CConnector* k1 = AddConBetween(doc, a, f);
    CConnector* k2 = AddConBetween(doc, f, a);
    doc.ResetUndoLog();
    doc.AddObjToSel(f, 2, false);
    const std::string before = SceneSnapshot(doc);
    EXPECT_EQ(doc.DetachSelFromFlow(), 1);
    EXPECT_EQ(f->m_nConnected, 0);
    CFigure* jct = k1->m_pFig1 == a ? k1->m_pFig2 : k1->m_pFig1;
    ASSERT_NE(jct, nullptr);
    EXPECT_NE(jct, f);
    EXPECT_TRUE(jct->IsRedundantJct());
    EXPECT_EQ(jct->AutoDelJct, 0) << "a junction that cannot be merged away keeps no merge request";
    EXPECT_EQ(jct->GetCenter(), f->GetCenter());
    EXPECT_TRUE((k2->m_pFig1 == a && k2->m_pFig2 == jct) || (k2->m_pFig1 == jct && k2->m_pFig2 == a));
    doc.UndoLastStep();
    EXPECT_EQ(SceneSnapshot(doc), before);
}

TEST_F(FlowTest, DeleteJunctionsSelectsTheJoinedConnector)
{
    doc.AddObjToSel(j, 2, false);
    EXPECT_EQ(doc.DeleteJunctions(), 1);
    CConnector* joined = OnlyConnector();
    ASSERT_NE(joined, nullptr);
    EXPECT_TRUE(joined->m_bSelected);
    EXPECT_EQ(joined->m_bSetFlag, 0);
}

// The flagged objects and groups are selected, and every set flag (of
// objects, staples and groups) is cleared afterwards.
TEST_F(FlowTest, DeleteJunctionsClearsEverySetFlag)
{
    CFigure* g1 = AddTextFig(doc, 0, 1000);
    CFigure* g2 = AddTextFig(doc, 400, 1000);
    CGroup* g = AddGroupOf(doc, {g1, g2});
    g->m_nSpare1 = 1;
    CStaple* s = AddLabel(c1, 60);
    s->m_bSetFlag = 1;
    doc.AddObjToSel(j, 2, false);
    EXPECT_EQ(doc.DeleteJunctions(), 1);
    EXPECT_TRUE(g->m_bSelected);
    EXPECT_EQ(g->m_nSpare1, 0);
    EXPECT_EQ(s->m_bSetFlag, 0);
}

// Only the connector's first label is mirrored.
TEST_F(FlowTest, FlipMirrorsTheFirstLabelOnly)
{
    doc.ValidateCons();
    CStaple* first = AddLabel(c1, 60);
    CStaple* second = AddLabel(c1, 100);
    doc.AddObjToSel(c1, 2, false);
    const std::string before = SceneSnapshot(doc);
    doc.FlipSelCons();
    EXPECT_EQ(first->ConPos, 195);
    EXPECT_EQ(second->ConPos, 100);
    doc.UndoLastStep();
    EXPECT_EQ(SceneSnapshot(doc), before);
}

TEST_F(FlowTest, FlipMirrorsTheLabel)
{
    doc.ValidateCons();
    CStaple* s = AddLabel(c1, 60);
    doc.AddObjToSel(c1, 2, false);
    const std::string before = SceneSnapshot(doc);
    doc.FlipSelCons();
    EXPECT_EQ(c1->m_pFig1, j);
    EXPECT_EQ(c1->m_pFig2, a);
    EXPECT_EQ(s->ConPos, 195);
    doc.UndoLastStep();
    EXPECT_EQ(SceneSnapshot(doc), before);
}

TEST_F(FlowTest, DetachTakesTheFigureOutOfItsFlow)
{
    CConnector *k1 = nullptr, *k2 = nullptr;
    CFigure* f = FlowThroughFigure(k1, k2);
    doc.ResetUndoLog();
    doc.AddObjToSel(f, 2, false);

    k2->m_props.LineWidth = 5;   // neither the same style nor the same props
    k1->m_nStyle = 0;
    k2->m_nStyle = 1;
    EXPECT_EQ(doc.DetachSelFromFlow(), 0);
    EXPECT_EQ(f->m_nConnected, 2);

    k2->m_props = k1->m_props;
    const std::string before = SceneSnapshot(doc);
    EXPECT_EQ(doc.DetachSelFromFlow(), 1);
    CConnector* joined = OnlyConnector();
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->m_pFig1, a);
    EXPECT_EQ(joined->m_pFig2, b);
    EXPECT_EQ(doc.m_pObjList->GetAt(doc.m_pObjList->GetCount() - 1), f);   // moved to the front
    doc.UndoLastStep();
    EXPECT_EQ(SceneSnapshot(doc), before);
}

// A figure leaves its flow only when its two connectors share a style
// (a real one, not "none") or have equal properties.
TEST_F(FlowTest, DetachNeedsTheSameStyleOrTheSameProperties)
{
    const struct {
        int style1, style2;
        bool sameProps;
        int detached;
    } rows[] = {
        {-1, -1, false, 0}, {0, 1, false, 0}, {2, 2, false, 1}, {-1, -1, true, 1}, {0, 1, true, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.style1 << "/" << row.style2 << " " << row.sameProps);
        CConnector *k1 = nullptr, *k2 = nullptr;
        CFigure* f = FlowThroughFigure(k1, k2);
        k1->m_nStyle = row.style1;
        k2->m_nStyle = row.style2;
        if (!row.sameProps)
            k2->m_props.LineWidth = k1->m_props.LineWidth + 4;
        doc.AddObjToSel(f, 2, false);
        EXPECT_EQ(doc.DetachSelFromFlow(), row.detached);
        EXPECT_EQ(f->m_nConnected, row.detached ? 0 : 2);
    }
}

TEST_F(FlowTest, SplitAndReplaceJoinTheStepBefore)
{
    CConnector* joined = doc.MergeConsAtJct(c1, c2, false);
    ASSERT_NE(joined, nullptr);
    CStaple* early = AddLabel(joined, 50);
    CStaple* late = AddLabel(joined, 200);
    CFigure* f = AddTextFig(doc, 500, 500);
    doc.ResetUndoLog();
    const std::string before = SceneSnapshot(doc);

    doc.UndoBeginStep(UDMAC_MOVEOBJS);
    ASSERT_TRUE(doc.SetFigRect(f, CRect(500, 0, 700, 100)));
    doc.UndoEndStep();
    ASSERT_TRUE(doc.SplitConAtFig(f, joined, CPoint(600, 50)));
    EXPECT_EQ(f->m_nConnected, 2);
    ASSERT_NE(early->m_pCon, nullptr);
    EXPECT_EQ(early->m_pCon->m_pFig1, a);   // before the drop point: first half
    EXPECT_EQ(early->m_pCon->m_pFig2, f);
    EXPECT_EQ(early->m_pCon->m_nConPtId2, -1);   // a floating end
    ASSERT_NE(late->m_pCon, nullptr);
    EXPECT_EQ(late->m_pCon->m_pFig2, b);
    // The halves of an unselected connector stay unselected.
    EXPECT_FALSE(early->m_pCon->m_bSelected);
    EXPECT_FALSE(late->m_pCon->m_bSelected);
    EXPECT_EQ(doc.UndoLastStep(), UDMAC_MOVEOBJS);   // one step for both
    EXPECT_EQ(SceneSnapshot(doc), before);
}

TEST_F(FlowTest, ReplaceJunctionByFigure)
{
    CFigure* f = AddTextFig(doc, 500, 500);
    doc.ResetUndoLog();
    const std::string before = SceneSnapshot(doc);
    doc.UndoBeginStep(UDMAC_DROPIN);
    ASSERT_TRUE(doc.SetFigRect(f, CRect(550, 0, 650, 100)));
    doc.UndoEndStep();
    ASSERT_TRUE(doc.ReplaceJctByFig(f, j));
    EXPECT_LT(doc.m_pObjList->Find(j), 0);
    EXPECT_EQ(c1->m_pFig2, f);
    EXPECT_EQ(c2->m_pFig1, f);
    EXPECT_FALSE(doc.ReplaceJctByFig(f, a));   // not a junction
    doc.UndoLastStep();
    EXPECT_EQ(SceneSnapshot(doc), before);
}

TEST_F(DocTest, EndOfPassCompletesEveryGroupThenMarksStaples)
{
    CFigure* a = AddTextFig(doc, 0, 0);
    CFigure* b = AddTextFig(doc, 500, 0);
    CFigure* d = AddTextFig(doc, 0, 500);
    CFigure* e = AddTextFig(doc, 500, 500);
    CFigure* label = AddTextFig(doc, 500, 700, 80, 40, "L");
    label->m_bLabel = 1;
    CGroup* g1 = new CGroup;
    g1->AddMember(a);
    g1->AddMember(b);
    ASSERT_TRUE(doc.AddGroupWithId(g1));
    CGroup* g2 = new CGroup;
    g2->AddMember(d);
    g2->AddMember(e);
    ASSERT_TRUE(doc.AddGroupWithId(g2));
    auto* s = new CStaple(&doc, kStapleFigLabel);
    s->MakeFigLbl(e, 127, 255, label, 127, 0, 0, 0);
    ASSERT_TRUE(doc.AddStapleWithId(s));

    doc.BeginMarkPass();
    a->m_bVisited = d->m_bVisited = 1;
    g1->m_bVisited = g2->m_bVisited = 1;
    doc.EndMarkPass(1);
    EXPECT_TRUE(b->m_bVisited);
    EXPECT_TRUE(e->m_bVisited);   // the second group is completed too
    EXPECT_TRUE(s->m_bVisited);   // and the staples take their marks
    EXPECT_FALSE(doc.m_bMarking);
    // Modes 0 and 2 only close the pass.
    doc.BeginMarkPass();
    g1->m_bVisited = 1;
    doc.EndMarkPass(2);
    EXPECT_FALSE(a->m_bVisited);
}

TEST_F(DocTest, CutContainerTakesItsContents)
{
    CFigure* k = AddTextFig(doc, 0, 0, 1000, 1000, "K");
    k->m_props.Behavior.low |= 0x20000000;
    CFigure* inner = AddTextFig(doc, 100, 100);
    CFigure* outside = AddTextFig(doc, 2000, 0);
    doc.ResetUndoLog();
    const std::string before = SceneSnapshot(doc);
    doc.UndoBeginStep(UDMAC_TEXTEDIT);
    doc.CutObjAndCascade(k);
    doc.UndoEndStep();
    EXPECT_LT(doc.m_pObjList->Find(k), 0);
    EXPECT_LT(doc.m_pObjList->Find(inner), 0);
    EXPECT_GE(doc.m_pObjList->Find(outside), 0);
    doc.UndoLastStep();
    EXPECT_EQ(SceneSnapshot(doc), before);
}

TEST_F(DocTest, SnapObjectToGridByItsCentre)
{
    CFigure* f = AddTextFig(doc, 0, 0);   // centre (100, 50)
    doc.m_nSnapX = doc.m_nSnapY = 32;
    f->m_props.Behavior.high = 16;
    doc.m_bAlignToGrid = 0;
    EXPECT_EQ(doc.SnapObjToGrid(f), 0);
    doc.m_bAlignToGrid = 1;
    for (DWORD sides : {1u, 2u}) {
        f->m_props.Behavior.high = 16 | sides;   // its sides snap instead
        EXPECT_EQ(doc.SnapObjToGrid(f), 0) << sides;
    }
    f->m_props.Behavior.high = 16;
    EXPECT_EQ(doc.SnapObjToGrid(f), 1);
    EXPECT_EQ(f->GetCenter(), CPoint(96, 64));
}

TEST_F(FlowTest, ARefusedRecordTakesTheJoinBack)
{
    AddLabel(c2, 100);
    doc.ResetUndoLog();
    const std::string before = SceneSnapshot(doc);
    // The new connector's record goes in, the label's is refused.
    RefusingUndoLog refuse(doc, 1);
    doc.UndoBeginStep(UDMAC_DELJUNCTS);
    EXPECT_EQ(doc.MergeConsAtJct(c1, c2, true), nullptr);
    EXPECT_EQ(SceneSnapshot(doc), before);   // at once, not only when the step closes
    doc.UndoEndStep();
    EXPECT_TRUE(refuse.Refused());
    EXPECT_EQ(SceneSnapshot(doc), before);
    EXPECT_FALSE(doc.CanUndo());
}

// A junction whose slots lost one of its two connectors finds it by walking
// the objects. Inside an undo step the walk fills the free slot, and undo
// empties it again. Outside a step the slot stays empty: filled there,
// nothing would put it back, and undoing the step before would not give back
// the document that step found.
TEST_F(FlowTest, TheWalkFillsTheJunctionsSlotOnlyInsideAStep)
{
    // Slots that lost track of c2 (a connector attached while both slots
    // were taken, and one of those cut since, leaves them so).
    j->m_pAttachedCon2 = nullptr;
    ASSERT_TRUE(j->IsRedundantJct());
    ASSERT_EQ(j->m_pAttachedCon1, c1);

    const std::string before = SceneSnapshot(doc);
    doc.SelectObj(a, 1, 0, 0);
    ASSERT_EQ(doc.MoveSelection(0, 40, 0, false), 1);
    EXPECT_EQ(doc.GetConEndFig(2, c1, false), c2);
    EXPECT_EQ(j->m_pAttachedCon2, nullptr);
    doc.UndoLastStep();
    doc.ClearSelection();
    EXPECT_EQ(SceneSnapshot(doc), before);

    doc.UndoBeginStep(UDMAC_DELJUNCTS);
    ASSERT_TRUE(doc.LogFigRect(a));
    EXPECT_EQ(doc.GetConEndFig(2, c1, false), c2);
    EXPECT_EQ(j->m_pAttachedCon2, c2);
    EXPECT_EQ(doc.GetConEndFig(2, c1, false), c2) << "found in the slot now";
    doc.UndoEndStep();
    doc.UndoLastStep();
    EXPECT_EQ(j->m_pAttachedCon2, nullptr);
    EXPECT_EQ(SceneSnapshot(doc), before);
}

TEST_F(FlowTest, ContinuingConnectorsAndReselection)
{
    EXPECT_EQ(doc.GetConEndFig(2, c1, false), c2);
    EXPECT_EQ(doc.GetConEndFig(2, c1, true), c2);   // c2 meets the junction with its end 1
    EXPECT_EQ(doc.GetConEndFig(1, c1, false), nullptr);   // a is no junction
    c2->Reverse();   // now both meet it with their end 2
    EXPECT_EQ(doc.GetConEndFig(2, c1, true), nullptr);
    EXPECT_EQ(doc.GetConEndFig(2, c1, false), c2);

    // Selected flags without the list (after an undo): the selection is
    // rebuilt with the cascades.
    j->m_bSelected = 1;
    doc.ReselectAfterUndo();
    EXPECT_EQ(doc.GetSelCount(), 3);
    EXPECT_TRUE(c1->m_bSelected && c2->m_bSelected && j->m_bSelected);
    doc.SelectAll();
    EXPECT_EQ(doc.GetSelCount(), 5);
    EXPECT_EQ(doc.m_pSelList->GetAt(0), c2);   // the marked set went in front to back
}

// Re-attaching an end moves that end alone: its figure, connection point and
// point change, the other end keeps its own, and undo puts it all back.
TEST_F(FlowTest, ReattachMovesOnlyTheGivenEnd)
{
    CFigure* c = AddTextFig(doc, 500, 500);
    c->m_pConPts = std::make_unique<CConPtList>();
    c->m_bHasConPts = 1;
    const int id = c->m_pConPts->AddConPt(CFltPoint(0.0f, 1024.0f), "", 0, true, -1);
    CPoint at;
    ASSERT_TRUE(c->m_pConPts->GetConPtPoint(id, c->m_rect, at));
    c1->m_nConPtId1 = c1->m_nConPtId2 = -1;
    doc.ResetUndoLog();
    const std::string before = SceneSnapshot(doc);
    for (int end : {1, 2}) {
        SCOPED_TRACE(end);
        CFigure* old = c1->GetEndFig(end);
        const CPoint otherPt = end == 1 ? c1->EndPoint2 : c1->EndPoint1;
        doc.UndoBeginStep(UDMAC_MOVEOBJS);
        ASSERT_TRUE(doc.ReattachConEnd(c1, end, c, id, at));
        doc.UndoEndStep();
        EXPECT_EQ(c1->GetEndFig(end), c);
        EXPECT_EQ(end == 1 ? c1->m_nConPtId1 : c1->m_nConPtId2, id);
        EXPECT_EQ(end == 1 ? c1->m_nConPtId2 : c1->m_nConPtId1, -1);
        EXPECT_EQ(end == 1 ? c1->EndPoint1 : c1->EndPoint2, at);
        EXPECT_EQ(end == 1 ? c1->EndPoint2 : c1->EndPoint1, otherPt);
        EXPECT_EQ(c1->GetEndFig(3 - end), end == 1 ? j : a);
        EXPECT_EQ(c->m_nConnected, 1);
        EXPECT_EQ(old->m_nConnected, old == j ? 1 : 0);
        doc.UndoLastStep();
        EXPECT_EQ(SceneSnapshot(doc), before);
    }
}

// A dropped figure splits a connector where it lands, read along the
// connector's longer extent; a diagonal one (equal extents) is read along x.
// A label (lateral ones too) before the drop point goes with the first half;
// both halves meet the figure at floating ends.
TEST_F(DocTest, SplitReadsTheDropPointAlongTheLongerExtent)
{
    const struct {
        const char* what;
        CPoint end2, drop;
        bool lateral;
        bool labelOnFirst;   // label at 128
    } rows[] = {
        {"flat: x says 191", {400, 100}, {300, 10}, false, true},
        {"steep: y says 191", {100, 400}, {10, 300}, false, true},
        {"diagonal: x says 63", {400, 400}, {100, 300}, false, false},
        {"lateral, flat: x says 63", {400, 100}, {100, 10}, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(doc.OnNewDocument());
        CConnector* con = AddFreeCon(doc, CPoint(0, 0), row.end2);
        CFigure* f = AddTextFig(doc, 2000, 2000);
        CFigure* label = AddTextFig(doc, 300, 200, 80, 40, "L");
        label->m_bLabel = 1;
        auto* s = new CStaple(&doc, row.lateral ? kStapleLatLabel : kStapleConLabel);
        if (row.lateral)
            s->MakeLatLbl(con, con->EndPoint1, label, 30, 0);
        else
            s->MakeConLbl(con, con->EndPoint1, label, 127, 127);
        ASSERT_TRUE(doc.AddStapleWithId(s));
        s->ConPos = 128;
        ASSERT_TRUE(doc.SplitConAtFig(f, con, row.drop, true));
        ASSERT_NE(s->m_pCon, nullptr);
        EXPECT_EQ(s->m_pCon->m_pFig2 == f, row.labelOnFirst);
        EXPECT_EQ(s->m_pCon->m_pFig1 == f, !row.labelOnFirst);
        ASSERT_EQ(f->m_nConnected, 2);
        for (CConnector* half : {f->m_pAttachedCon1, f->m_pAttachedCon2}) {
            ASSERT_NE(half, nullptr);
            EXPECT_EQ(half->m_pFig1 == f ? half->m_nConPtId1 : half->m_nConPtId2, -1);
        }
    }
}

// Two straight-line connectors join only when both are of the same automatic
// attach kind (both first or both second); the straight-line style is the
// flag word's bit 1, nothing in its high half.
TEST_F(FlowTest, StraightConnectorsJoinOnlyOfOneAttachKind)
{
    const struct {
        const char* what;
        DWORD low1, high1, low2, high2;
        int hint1, hint2;   // 1 first kind, 2 second kind
        bool joined;
    } rows[] = {
        {"straight, kinds differ", 1, 0, 1, 0, 1, 2, false},
        {"straight, both first", 1, 0, 1, 0, 1, 1, true},
        {"straight, both second", 1, 0, 1, 0, 2, 2, true},
        {"second not straight", 1, 0, 0, 1, 1, 2, true},
        {"first not straight", 0, 1, 1, 0, 1, 2, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        c1->m_props.Behavior.low = row.low1;
        c1->m_props.Behavior.high = row.high1;
        c2->m_props.Behavior.low = row.low2;
        c2->m_props.Behavior.high = row.high2;
        c1->m_nOrientHint = row.hint1;
        c2->m_nOrientHint = row.hint2;
        doc.UndoBeginStep(UDMAC_DELJUNCTS);
        EXPECT_EQ(doc.MergeConsAtJct(c1, c2, false) != nullptr, row.joined);
        doc.UndoEndStep();
        EXPECT_EQ(doc.m_pObjList->Find(j) < 0, row.joined);
    }
}
