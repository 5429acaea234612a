/*
 * Tests the document's trunk-diagram behaviour: the switch that gates it, the scoring that picks
 * an interface's indicator connector, the node and junction lookups, the To Interface command with
 * its single undo step, reattachment after moves, label pinning, connection points, container
 * marking, drag outlines and association direction indicators. Each test builds figures and
 * connectors through the fixture, calls into the document, and checks positions, link anchors,
 * undo steps and Snapshot text. Most tests also turn the switch off with SetTrunkDiagramsForTest
 * to show that the plain behaviour comes back.
 */
#include "app/AppStartup.h"
#include "core/ProgramFolders.h"
#include "document/CStaple.h"
#include "document/ConPropsApply.h"
#include "document/DirectionIndicator.h"
#include "document/TrunkInterfaces.h"
#include "document/Trunks.h"
#include "geometry/IntGeometry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TrunkTestSupport.h"
#include "platform/LoggingDC.h"
#include "render/CDiagObjDrawCtx.h"
#include "render/DocDrawObjects.h"

TEST_F(TrunksTest, NothingAnswersWhileTheSwitchIsOff)
{
    KindFig* iface = Fig(9, 0);
    KindFig* node = Fig(3, 300);
    CConnector* con = Con(iface, node, toInterface);
    ASSERT_TRUE(IsInterfaceCon(con));
    ASSERT_TRUE(iface->IsTrunkObj());
    // The same objects that passed the asserts above now fail them, so each answer follows the
    // switch as it stands at the call and not as it stood when the objects were made.
    SetTrunkDiagramsForTest(false);
    EXPECT_FALSE(IsInterfaceCon(con));
    EXPECT_FALSE(iface->IsTrunkObj());
    EXPECT_FALSE(node->IsTrunkNode());
    // With the switch off the update reports nothing done and gives the interface no indicator
    // connector.
    EXPECT_EQ(doc.UpdateTrunks(1), 0);
    EXPECT_EQ(iface->m_pIndicatorCon, nullptr);
    EXPECT_EQ(doc.FindTrunkNodeFor(iface), nullptr);
    EXPECT_FALSE(doc.LinkInterface(iface, node, CPoint(300, 30)));
}

// Both files, by their names; the case of the letters does not count (the
// program's own content spells the extensions in small letters), another
// name does.
TEST_F(TrunksTest, SwitchNeedsBothUmlFiles)
{
    // A null name means that file is not created for the case; the expected switch is on only when
    // both names match, letter case aside.
    const struct {
        const char* variant;
        const char* symbols;
        bool on;
    } cases[] = {
        {"UML Activity Diagram (Size=Large,3).KVV", "UML Containers.KVF", true},
        {"UML Activity Diagram (Size=Large,3).kvv", "UML Containers.kvf", true},
        {"uml activity diagram (size=large,3).kvv", "uml containers.kvf", true},
        {"UML Activity Diagram (Size=Large,3).KVV", nullptr, false},
        {nullptr, "UML Containers.KVF", false},
        {"UML Activity Diagram (Size=Large,2).kvv", "UML Containers.kvf", false},
        {"UML Activity Diagram (Size=Large,3).kvv", "UML Containers.kvn", false},
        {"UML Activity Diagram (Size=Large,3).kvv.bak", "UML Containers.kvf", false},
    };
    for (const auto& c : cases) {
        // Each case gets its own empty folder, so a file made for one case cannot make the next
        // one pass.
        QTemporaryDir dir;
        SetProgramFolderForTest(dir.path());
        ASSERT_TRUE(QDir().mkpath(GetVariantsFolder()) && QDir().mkpath(GetSymbolsFolder()));
        for (const QString& path : {c.variant ? GetVariantsFolder() + c.variant : QString(),
                                    c.symbols ? GetSymbolsFolder() + c.symbols : QString()}) {
            QFile f(path);
            // An empty path skips the file; otherwise opening for writing creates an empty file,
            // since only its name is looked at.
            ASSERT_TRUE(path.isEmpty() || f.open(QIODevice::WriteOnly));
        }
        // The search runs after the files exist, and IsTrunkDiagrams then reports what it found.
        FindUmlFiles();
        EXPECT_EQ(IsTrunkDiagrams(), c.on) << (c.variant ? c.variant : "-") << " " << (c.symbols ? c.symbols : "-");
    }
    // The last temporary directory is removed when the loop ends, so the folder setting is reset
    // to keep later tests off that path.
    SetProgramFolderForTest(QString());
}

TEST_F(TrunksTest, ScoresPickTheTrunkConnector)
{
    KindFig* iface = Fig(9, 0);
    KindFig* linkedNode = Fig(3, 300);
    KindFig* otherNode = Fig(1, 600);
    KindFig* label = Fig(2, 900);
    label->m_bLabel = 1;
    // Only linkedNode is linked to the interface; toLinked differs from toOther in both its style
    // and its node, and free has no second figure.
    Link(linkedNode, iface);
    CConnector* free = Con(iface, nullptr, toInterface);
    CConnector* toOther = Con(iface, otherNode, plain);
    CConnector* toLinked = Con(iface, linkedNode, toInterface);
    EXPECT_EQ(TrunkConScore(iface, free), 5);
    EXPECT_EQ(TrunkConScore(iface, toOther), 7);
    EXPECT_EQ(TrunkConScore(iface, toLinked), 10);
    EXPECT_FALSE(label->IsTrunkNode()) << "labels never pass the kind tests";
    // The highest of the three scores, toLinked's 10, decides the indicator connector.
    EXPECT_EQ(doc.UpdateTrunks(1), 1);
    EXPECT_EQ(iface->m_pIndicatorCon, toLinked);

    // A socket end on the figure's side costs 4.
    CShapeDef* end = doc.m_endSymbols.GetAt(5);
    // An end symbol counts as a ball or a socket by its name, and Reset makes the new name take
    // effect.
    end->m_strName = "ball for socket";
    end->Reset();
    // End1 is the interface's end because iface is the connector's first figure, so the penalty
    // applies: 10 less 4 gives 6.
    toLinked->m_props.End1 = 5;
    EXPECT_EQ(TrunkConScore(iface, toLinked), 6);
    // The new scores are toOther 7, toLinked 6 and free 5, so the choice moves to toOther.
    doc.UpdateTrunks(0);
    EXPECT_EQ(iface->m_pIndicatorCon, toOther) << "7 beats 6 and 5";
    // Changing plain to association leaves the score at 7, so the bonus toLinked had does not come
    // from style alone.
    toOther->m_nStyle = association;
    EXPECT_EQ(TrunkConScore(iface, toOther), 7);
    CShapeDef* other = doc.m_endSymbols.GetAt(6);
    other->m_strName = "socket for ball";
    other->Reset();
    // Symbols 6 and 5 make a socket and ball pair; a symbol paired with itself does not.
    EXPECT_TRUE(doc.IsEndPairKinds(6, 5));
    EXPECT_FALSE(doc.IsEndPairKinds(5, 5));
}

TEST_F(TrunksTest, EqualScoresKeepTheFirstAndScoreZeroIsStored)
{
    KindFig* iface = Fig(9, 0);
    KindFig* a = Fig(20, 300);
    KindFig* b = Fig(20, 600);
    CConnector* first = Con(iface, a, plain);
    Con(iface, b, plain);
    // Both connectors are plain and end on kind-20 figures, so they score alike and the earlier
    // one in the list is kept.
    doc.UpdateTrunks(0);
    EXPECT_EQ(iface->m_pIndicatorCon, first);
}

TEST_F(TrunksTest, JunctionsAndNodes)
{
    // The interface sits above the node: rect (100,-200)-(160,-140), centre (130,-170).
    KindFig* iface = Fig(12, 0);
    iface->m_rect = CRect(100, -200, 160, -140);
    KindFig* node = Fig(3, 0);
    node->m_rect = CRect(0, 0, 400, 200);
    // far and near both lie just above the node's top side, with centres (305,-15) and (125,-15);
    // below lies under its bottom side.
    KindFig* far = Fig(11, 0);
    far->m_rect = CRect(300, -20, 310, -10);
    KindFig* near = Fig(60, 0);
    near->m_rect = CRect(120, -20, 130, -10);
    KindFig* below = Fig(59, 0);
    below->m_rect = CRect(120, 210, 130, 220);
    for (CFigure* j : {static_cast<CFigure*>(far), static_cast<CFigure*>(near), static_cast<CFigure*>(below)})
        Link(node, j);
    EXPECT_EQ(doc.FindTrunkNodeFor(iface), node);
    // below faces another side than the interface; of the two above, near's centre x of 125 is
    // closer to the interface's 130 than far's 305.
    EXPECT_EQ(doc.FindLinkedJunction(iface, node), near) << "on the same side and nearest";
    int second = 0;
    // A point off the top-left corner faces the top side first (1) and the left side second (4); a
    // point inside the rectangle faces none.
    EXPECT_EQ(FacingSide(node->m_rect, CPoint(-5, -5), second), 1);
    EXPECT_EQ(second, 4);
    EXPECT_EQ(FacingSide(node->m_rect, CPoint(10, 10), second), 0);

    // The link is anchored on the node at its top centre, (127,0) on the 0..255 scale, and its
    // offset runs from that point (200,0) to the interface's centre (130,-170): -70 across and
    // -170 down.
    ASSERT_TRUE(doc.LinkInterface(iface, node, CPoint(200, 0)));
    CStaple* link = doc.FindFigLink(iface, node);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->Fig1PosX, 127);
    EXPECT_EQ(link->Fig1PosY, 0);
    EXPECT_EQ(link->Fig2PosX, kStaplePosMid);
    EXPECT_EQ(CSize(link->OffsetX, link->OffsetY), CSize(130 - 200, -170));
    // Applying SwapDirectionCode twice gives back each code from 1 to 6; it pairs 3 with 5 and 4
    // with 6.
    for (int code = 1; code <= 6; ++code)
        EXPECT_EQ(SwapDirectionCode(SwapDirectionCode(code)), code);
    EXPECT_EQ(SwapDirectionCode(3), 5);
    EXPECT_EQ(SwapDirectionCode(4), 6);
}

TEST_F(TrunksTest, DirectionCommandIsOneUndoableStep)
{
    KindFig* a = Fig(2, 0);
    KindFig* b = Fig(2, 400);
    KindFig* label = Fig(20, 200);
    label->m_bLabel = 1;
    CConnector* con = Con(a, b, association);
    auto* s = new CStaple(&doc);
    s->MakeLatLbl(con, con->GetMidPoint(), label, 12, 0);
    doc.AddStapleWithId(s);
    // The label counts as a lateral label of an association, which the direction commands act on.
    ASSERT_TRUE(label->IsTrunkLatLabel());
    doc.ResetUndoLog();
    // With nothing selected the command returns 0 and records nothing.
    EXPECT_EQ(doc.OnAssociationDirection(kCmdAssocDirForward), 0) << "nothing selected";
    doc.Select(label);
    EXPECT_EQ(doc.OnAssociationDirection(kCmdAssocDirBackward), 1);
    EXPECT_EQ(label->AssociationIndicator, 2);
    // Asking again for the value already set returns 0 and adds no step, so one undo below reaches
    // the original value.
    EXPECT_EQ(doc.OnAssociationDirection(kCmdAssocDirBackward), 0) << "no change, no step";
    EXPECT_FALSE(label->IsTrunkIfLabel(nullptr, nullptr)) << "an association, not an interface connector";
    // The stock kind is reset so that it follows the new style before the label is asked again;
    // the call then hands back the connector and the staple that hold the label.
    con->m_nStyle = toInterface;
    con->ResetStockKind();
    CConnector* outCon = nullptr;
    CStaple* outStaple = nullptr;
    EXPECT_TRUE(label->IsTrunkIfLabel(&outCon, &outStaple));
    EXPECT_EQ(outCon, con);
    EXPECT_EQ(outStaple, s);
    // The association style is restored before the undo so that only the indicator changes under
    // it.
    con->m_nStyle = association;
    // A single undo takes the indicator from 2 back to 0.
    EXPECT_EQ(doc.UndoLastStep(), UDMAC_SETASSIND);
    EXPECT_EQ(label->AssociationIndicator, 0);
    EXPECT_FALSE(label->IsTrunkIfLabel(nullptr, nullptr)) << "no indicator";
}

TEST_F(TrunksTest, IndicatorAnglePointsAlongTheTrunkConnector)
{
    KindFig* iface = Fig(9, 0);
    KindFig* node = Fig(3, 300);
    CConnector* con = Con(iface, node, toInterface);
    doc.UpdateTrunks(0);
    ASSERT_EQ(iface->m_pIndicatorCon, con);
    // Rerouting the connector is what refreshes the interface's indicator angle.
    con->RecalcRoute();
    // From the node (right) towards the interface is left: 3 pi / 2, less pi / 2.
    EXPECT_DOUBLE_EQ(iface->m_dIndicatorAngle, kGeomPi) << "the geometry works with 3.14159";
    // The angle of the line less a quarter turn, all in the geometry's own
    // constants, so that a rightward line gives 0 and not a hair under 2 pi.
    struct Case {
        CRect node;
        double angle;
    } cases[] = {
        {CRect(-300, 0, -200, 60), 0.0},           // the node left: rightward
        {CRect(0, -300, 100, -240), kGeomHalfPi},  // above: downward
        {CRect(0, 300, 100, 360), kGeomThreeHalfPi}, // below: upward
        {CRect(300, 0, 400, 60), kGeomPi},         // right: leftward
    };
    for (const Case& c : cases) {
        // Moving the node around the interface turns the line from the node towards the interface:
        // right gives 0, down a half pi, up three half pi and left pi.
        node->m_rect = c.node;
        con->RecalcRoute();
        EXPECT_DOUBLE_EQ(iface->m_dIndicatorAngle, c.angle) << c.node.left << "," << c.node.top;
    }
    node->m_rect = CRect(-300, 0, -200, 60);
    con->RecalcRoute();
    // The rightward case compares exactly with 0.0, not merely within the tolerance
    // EXPECT_DOUBLE_EQ allows.
    EXPECT_EQ(iface->m_dIndicatorAngle, 0.0);
    SetTrunkDiagramsForTest(false);
    // With the switch off, rerouting leaves a value set by hand as it was.
    iface->m_dIndicatorAngle = 0.5;
    con->RecalcRoute();
    EXPECT_EQ(iface->m_dIndicatorAngle, 0.5);
}

TEST_F(TrunksTest, ToInterfaceJoinsTheNodeAndUndoesAsOneStep)
{
    KindFig* iface = Fig(12, 0);   // (0,0)-(100,60), centre (50,30)
    KindFig* node = Fig(1, 300);   // (300,0)-(400,60)
    doc.ResetUndoLog();
    const std::string before = Snapshot(doc);

    InterfacePreview preview;
    int side = 0;
    // The preview runs from the interface's right side (100,30) to the node's left side (300,30)
    // and reports side 11, without adding anything to the document.
    ASSERT_EQ(CreateInterface(doc, iface, &side, &preview), 1);
    EXPECT_EQ(side, 11);
    EXPECT_EQ(preview.start, CPoint(100, 30));
    EXPECT_EQ(preview.end, CPoint(300, 30));
    EXPECT_EQ(Snapshot(doc), before) << "a preview changes nothing";

    // Without a preview the connector is really added, after the two figures, as the third object.
    ASSERT_EQ(CreateInterface(doc, iface, &side, nullptr), 1);
    ASSERT_EQ(doc.m_pObjList->GetCount(), 3);
    auto* con = static_cast<CConnector*>(doc.m_pObjList->GetAt(2));
    EXPECT_EQ(con->m_nStyle, toInterface);
    EXPECT_EQ(con->m_pFig1, iface);
    EXPECT_EQ(con->m_pFig2, node);
    EXPECT_EQ(con->m_nConPtId2, kConPtFixed);   // the meeting point is not the node's centre
    EXPECT_EQ(con->EndPoint1, CPoint(100, 30));
    EXPECT_EQ(con->EndPoint2, CPoint(300, 30));
    CStaple* link = doc.FindFigLink(iface, node);
    ASSERT_TRUE(link);
    // The link sits on the node at its left middle, (0,127) on the 0..255 scale, where the
    // connector meets it.
    EXPECT_EQ(link->Fig1PosX, 0);
    EXPECT_EQ(link->Fig1PosY, 127);

    // Moved below the node alone: the connector meets the bottom side.
    iface->m_rect = CRect(0, 200, 100, 260);
    doc.UndoBeginStep(UDMAC_MOVEOBJS);
    // The reattachment runs inside a move step, and so its connector and link changes undo with
    // it.
    ASSERT_TRUE(ReattachInterface(doc, iface, node));
    doc.UndoEndStep();
    // The interface's centre x of 50 lies left of the node, so the end lands on the bottom side at
    // the node's left corner, (300,60).
    EXPECT_EQ(con->EndPoint2, CPoint(300, 60));
    EXPECT_EQ(con->EndPoint1.y, 200) << "the line leaves the moved interface's top side";
    // The link's anchor moves from the left middle to the bottom of the node.
    EXPECT_EQ(link->Fig1PosY, kStaplePosMax);
    EXPECT_EQ(doc.UndoLastStep(), UDMAC_MOVEOBJS);
    EXPECT_EQ(con->EndPoint2, CPoint(300, 30));
    EXPECT_EQ(link->Fig1PosY, 127);
    // The rectangle is put back by hand because the move step never held it; only then can the
    // snapshot match.
    iface->m_rect = CRect(0, 0, 100, 60);

    // The creation step is next in the log, and undoing it removes the connector and the link
    // together.
    EXPECT_EQ(doc.UndoLastStep(), UDMAC_CREATEINTERFACE);
    EXPECT_EQ(Snapshot(doc), before);
}

TEST_F(TrunksTest, ToInterfaceRefusals)
{
    KindFig* iface = Fig(12, 0);
    KindFig* plainFig = Fig(5, 600);
    // No trunk node exists yet, so nothing is created.
    EXPECT_EQ(CreateInterface(doc, iface, nullptr, nullptr), 0) << "no node";
    Fig(1, 300);
    EXPECT_EQ(CreateInterface(doc, plainFig, nullptr, nullptr), 0) << "not a trunk object";
    doc.m_conStyles.GetAt(toInterface)->SetName("To interface");
    // A style name that differs only in letter case is refused.
    EXPECT_EQ(CreateInterface(doc, iface, nullptr, nullptr), 0) << "the style name is exact";
    doc.m_conStyles.GetAt(toInterface)->SetName(kInterfaceStyleName);
    SetTrunkDiagramsForTest(false);
    EXPECT_EQ(CreateInterface(doc, iface, nullptr, nullptr), 0);
    SetTrunkDiagramsForTest(true);
    // With a node, a trunk object, the exact style name and the switch on, the command succeeds.
    EXPECT_EQ(CreateInterface(doc, iface, nullptr, nullptr), 1);
    // A figure inside the node has no side to meet.
    POINT meet{};
    int side = 0;
    // This rectangle lies wholly inside the node at (300,0)-(400,60), which is object 2 after the
    // interface and the kind-5 figure.
    iface->m_rect = CRect(310, 10, 320, 20);
    EXPECT_FALSE(FindInterfacePoint(iface, static_cast<CFigure*>(doc.m_pObjList->GetAt(2)), meet, side));
}

TEST_F(TrunksTest, TheStaplePassReattachesAnInterfaceMovedAlone)
{
    KindFig* iface = Fig(12, 0);
    KindFig* node = Fig(1, 300);
    ASSERT_EQ(CreateInterface(doc, iface, nullptr, nullptr), 1);
    auto* con = static_cast<CConnector*>(doc.m_pObjList->GetAt(2));
    // The staple pass is run once before the log is reset, so the step recorded below holds only
    // the move and what follows from it.
    doc.UpdateAllStaples(0);
    doc.ResetUndoLog();
    doc.UndoBeginStep(UDMAC_MOVEOBJS);
    ASSERT_TRUE(doc.SetFigRect(iface, CRect(0, 200, 100, 260)));
    // The staple pass inside the move step moves the connector's node end to the bottom side and
    // leaves the interface where SetFigRect put it.
    doc.UpdateAllStaples(1);
    doc.UndoEndStep();
    EXPECT_EQ(con->EndPoint2, CPoint(300, 60));
    EXPECT_EQ(iface->m_rect, CRect(0, 200, 100, 260)) << "the interface stays where it was put";
    EXPECT_EQ(doc.FindFigLink(iface, node)->Fig1PosY, kStaplePosMax);
    // The single undo restores both the interface's rectangle and the node end.
    EXPECT_EQ(doc.UndoLastStep(), UDMAC_MOVEOBJS);
    EXPECT_EQ(iface->m_rect, CRect(0, 0, 100, 60));
    EXPECT_EQ(con->EndPoint2, CPoint(300, 30));
}

TEST_F(TrunksTest, TrunkAutomaticEndTakesTheInterfacePointAndBecomesFixed)
{
    KindFig* iface = Fig(12, 0);   // centre (50,30)
    KindFig* node = Fig(1, 300);
    // The node ends at y 20, above the interface's centre at y 30, so the automatic end resolves
    // to the bottom side at the node's left corner.
    node->m_rect = CRect(300, -100, 400, 20);
    CConnector* con = Con(iface, node, toInterface);
    con->m_nConPtId2 = kConPtAuto;
    con->RecalcRoute();
    // In a trunk diagram the automatic end is turned into a fixed end at the interface point.
    EXPECT_EQ(con->m_nConPtId2, kConPtFixed);
    EXPECT_EQ(con->EndPoint2, CPoint(300, 20)) << "the bottom side, below the interface's centre";

    // Without trunk diagrams the end stays automatic and aims at the centre.
    SetTrunkDiagramsForTest(false);
    con->m_nConPtId2 = kConPtAuto;
    con->RecalcRoute();
    EXPECT_EQ(con->m_nConPtId2, kConPtAuto);
    // Without trunk diagrams the end aims at the node's centre, so it cannot be the corner point
    // found above.
    EXPECT_NE(con->EndPoint2, CPoint(300, 20));
}

TEST_F(TrunksTest, AFailedInterfaceLeavesNothingBehind)
{
    KindFig* iface = Fig(12, 0);
    Fig(1, 300);
    // An earlier step that must survive the roll-back.
    doc.ResetUndoLog();
    // The earlier move step lets the test tell a removed failed step from a failed step that was
    // never recorded.
    doc.UndoBeginStep(UDMAC_MOVEOBJS);
    ASSERT_TRUE(doc.SetFigRect(iface, CRect(0, 0, 100, 60)));
    doc.UndoEndStep();
    const std::string before = Snapshot(doc);
    doc.m_pStapleList->FailAppendsForTest(true);   // the figure link cannot be added
    // The connector is made before the link fails, so the whole attempt has to be rolled back.
    EXPECT_EQ(CreateInterface(doc, iface, nullptr, nullptr), 0);
    doc.m_pStapleList->FailAppendsForTest(false);
    EXPECT_EQ(Snapshot(doc), before);
    EXPECT_EQ(iface->m_nConnected, 0);
    // The failed command leaves no step of its own: the last step is still the move.
    EXPECT_EQ(doc.UndoLogRef().GetLastUndoStepCode(), UDMAC_MOVEOBJS);
}

TEST_F(TrunksTest, DraggingAnInterfaceLetsItsNodeEndChooseAgain)
{
    KindFig* iface = Fig(12, 0);   // (0,0)-(100,60)
    KindFig* node = Fig(1, 300);   // (300,0)-(400,60)
    ASSERT_EQ(CreateInterface(doc, iface, nullptr, nullptr), 1);
    auto* con = static_cast<CConnector*>(doc.m_pObjList->GetAt(2));
    ConEndOffsets offsets;
    offsets.fig1 = CSize(0, 200);   // the interface is dragged below the node
    CPoint p1, p2;
    // Only the interface is dragged, 200 down, so the node end becomes automatic again and falls
    // on the node's bottom side at (300,60), while the interface end leaves its top side at y 200.
    con->DrawTracking(nullptr, offsets, false, true, p1, p2);
    EXPECT_EQ(con->m_nConPtId2, kConPtAuto);
    EXPECT_EQ(p2, CPoint(300, 60)) << "the node's bottom side, under the moved centre";
    EXPECT_EQ(p1.y, 200) << "the interface's top side";

    // Both moving together: the ends keep their codes.
    con->m_nConPtId2 = kConPtFixed;
    // Both figures now move by the same offset, and the fixed code stays.
    offsets.fig2 = CSize(0, 200);
    con->DrawTracking(nullptr, offsets, false, true, p1, p2);
    EXPECT_EQ(con->m_nConPtId2, kConPtFixed);

    // The node moving alone: its interface follows it when the move is
    // done, so the interface's end stays aimed at its centre.
    const int32_t ifaceEnd = con->m_nConPtId1;
    offsets.fig1 = CSize(0, 0);
    // Only the node moves now (fig2 still offset by 200), and neither end's code changes.
    con->DrawTracking(nullptr, offsets, false, true, p1, p2);
    EXPECT_EQ(con->m_nConPtId1, ifaceEnd);
    EXPECT_EQ(con->m_nConPtId2, kConPtFixed);
    (void)node;
}

// An interface moved alone takes its labels along to the side away from the
// node, with their alignment; one Undo puts them back.
TEST_F(TrunksTest, ReattachedInterfaceRePlacesItsLabels)
{
    KindFig* iface = Fig(12, 0);
    KindFig* node = Fig(1, 300);
    ASSERT_EQ(CreateInterface(doc, iface, nullptr, nullptr), 1);
    CFigure* label = NewFig(doc, 0, 0, "name");
    label->SetRectNoUndo(CRect(0, 0, 60, 20));
    doc.AddFigWithId(label);
    auto* s = new CStaple(&doc);
    // The label is pinned to the interface by a figure-label staple before being placed on a side.
    s->MakeFigLbl(iface, 0, 127, label, 255, 127, 0, 0);
    ASSERT_TRUE(doc.AddStapleWithId(s));
    // Side 11 puts the label to the left of the interface, away from the node on its right.
    ASSERT_EQ(doc.PlaceFigLblAt(s, 11), 1) << "left of the interface, away from the node";
    doc.UpdateAllStaples(0);
    doc.ResetUndoLog();
    const std::string before = Snapshot(doc);
    // The text format is saved so that the undo below can be checked to restore the alignment as
    // well.
    const WORD format = label->m_props.TextFormat;
    // The recording view collects the hints and rectangles that the document sends to its views.
    RecordingView view;
    doc.AddView(&view);

    doc.UndoBeginStep(UDMAC_MOVEOBJS);
    ASSERT_TRUE(doc.SetFigRect(iface, CRect(0, 200, 100, 260)));
    // The staple pass reattaches the interface below the node, and that moves the label to side 8.
    doc.UpdateAllStaples(1);
    doc.UndoEndStep();
    EXPECT_EQ(doc.FindFigLink(iface, node)->Fig1PosY, kStaplePosMax);
    CRect below;
    // The expected rectangle comes from the document's own label placement for side 8, with its
    // usual gap.
    doc.CalcFigLblRect(iface, CSize(60, 20), 8, below, doc.GetFigLblGap());
    EXPECT_EQ(label->m_rect, below) << "below the interface below the node";
    // The masked alignment bits change to match the new side.
    EXPECT_EQ(label->m_props.TextFormat & 0x77, 2 | 64);
    EXPECT_EQ(s->GetSideCodeExact(), 8);
    // A hint of 0 among those the views received shows that they were told to refresh.
    EXPECT_NE(std::find(view.hints.begin(), view.hints.end(), 0), view.hints.end()) << "the views were refreshed";

    EXPECT_EQ(doc.UndoLastStep(), UDMAC_MOVEOBJS);
    EXPECT_EQ(Snapshot(doc), before);
    EXPECT_EQ(label->m_props.TextFormat, format);
    // After the undo the staple is back on side 11.
    EXPECT_EQ(s->GetSideCodeExact(), 11);
    doc.RemoveView(&view);
}

TEST_F(TrunksTest, AnInterfaceStepHoldsEachRecordOnceAndAFailedLinkLeavesNoPin)
{
    KindFig* iface = Fig(12, 0);
    KindFig* node = Fig(1, 300);
    doc.ResetUndoLog();
    ASSERT_EQ(CreateInterface(doc, iface, nullptr, nullptr), 1);
    int len = 0;
    EXPECT_EQ(doc.UndoLogRef().GetLastUndoStepCode(&len), UDMAC_CREATEINTERFACE);
    // The step is 21 long; one more connector or staple record of 5 would make it 26.
    EXPECT_EQ(len, 5 + 5 + 5 + 6) << "opening, connector creation, staple creation, trailer";
    ASSERT_EQ(doc.UndoLastStep(), UDMAC_CREATEINTERFACE);

    doc.m_pStapleList->FailAppendsForTest(true);
    // The link fails while appends are refused, and neither figure is left holding a staple
    // pointer.
    EXPECT_FALSE(doc.LinkInterface(iface, node, CPoint(300, 30)));
    doc.m_pStapleList->FailAppendsForTest(false);
    EXPECT_EQ(iface->m_pStaple, nullptr);
    EXPECT_EQ(node->m_pStaple, nullptr);
}

// A label pinned to an interface stays where it stands, in a trunk diagram
// as anywhere: Attach Label to Figure (position -1, by the centres) and a
// pin at a position alike. The pin takes its offset from where the label
// is, with the anchors of the position. One undo step each.
TEST_F(TrunksTest, ALabelPinnedToAnInterfaceStaysWhereItIs)
{
    struct Case {
        bool trunks;
        int code;
        // Anchors are given on a 0..255 scale across each rectangle, with 127 the middle.
        CPoint figAnchor, lblAnchor; // 0..255 on each rectangle
    };
    const Case cases[] = {
        {true, -1, {127, 127}, {127, 127}},
        {true, 2, {127, 0}, {127, 255}},
        {false, -1, {127, 127}, {127, 127}},
        {false, 2, {127, 0}, {127, 255}},
    };
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.trunks << " " << c.code);
        // The interface is always created with the switch on; only the pinning below runs under
        // the case's setting.
        SetTrunkDiagramsForTest(true);
        // Each case shifts x by 2000, so its figures lie clear of those left by earlier cases.
        KindFig* iface = Fig(12, x); // (x,0)-(x+100,60), left of the node
        Fig(1, x + 300);
        ASSERT_EQ(CreateInterface(doc, iface, nullptr, nullptr), 1);
        SetTrunkDiagramsForTest(c.trunks);
        // The label is placed far from the interface, at (x+500,500)-(x+560,520), so that any move
        // it took would show.
        const CRect at(x + 500, 500, x + 560, 520);
        CFigure* label = NewFig(doc, 0, 0, "name");
        label->SetRectNoUndo(at);
        label->m_bLabel = 1;
        doc.AddFigWithId(label);
        doc.DeselectAllObjs();
        doc.Select(label);
        doc.Select(iface);
        doc.ResetUndoLog();
        const std::string before = Snapshot(doc);

        if (c.code == -1) {
            // Code -1 goes through the Attach Label to Figure command, which takes the label and
            // the interface from the selection.
            ASSERT_TRUE(doc.OnAttachLblToFig());
        } else {
            ASSERT_TRUE(doc.AttachLblAsFigLbl(label, iface, c.code, false));
        }
        EXPECT_EQ(label->m_rect, at);
        const CStaple* s = label->m_pStaple;
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(CPoint(s->Fig1PosX, s->Fig1PosY), c.figAnchor);
        EXPECT_EQ(CPoint(s->Fig2PosX, s->Fig2PosY), c.lblAnchor);
        // From the interface's anchor to the label's where it stands: the
        // centres, or the top centre to the bottom centre.
        const CPoint from = c.code == -1 ? iface->m_rect.CenterPoint() : CPoint(x + 50, 0);
        const CPoint to = c.code == -1 ? at.CenterPoint() : CPoint(at.CenterPoint().x, at.bottom);
        EXPECT_EQ(CPoint(s->OffsetX, s->OffsetY), CPoint(to.x - from.x, to.y - from.y));
        EXPECT_EQ(doc.UndoLastStep(), UDMAC_ATTACHLBLASFIGLBL);
        // One undo returns the document to the snapshot taken before the pin.
        EXPECT_EQ(Snapshot(doc), before);
        x += 2000;
    }
}

// In a trunk diagram trunk objects and the shape kinds 17 to 25 take no
// connection points; with the switch off every kind does.
TEST_F(TrunksTest, TrunkKindsTakeNoConnectionPoints)
{
    const struct {
        int kind;
        bool accepts;
    } rows[] = {{16, true}, {17, false}, {21, false}, {25, false}, {26, true}, {12, false}, {9, false}, {3, true}};
    int x = 0;
    for (const auto& r : rows) {
        KindFig* f = Fig(r.kind, x += 200);
        SetTrunkDiagramsForTest(true);
        EXPECT_EQ(doc.AcceptsConPts(f), r.accepts) << r.kind;
        SetTrunkDiagramsForTest(false);
        // The stock kind is reset before the figure is asked again with the switch off.
        f->ResetStockKind();
        EXPECT_TRUE(doc.AcceptsConPts(f)) << r.kind;
    }
}

// A connector given another style takes that style's kind at once.
TEST_F(TrunksTest, AConnectorGivenAnotherStyleTakesItsKind)
{
    CConnector* c = Con(Fig(3, 0), Fig(3, 400), plain);
    ASSERT_NE(c->GetStockKind(), 16);
    doc.ClearSel(false);
    doc.SelectObj(c, 1, 0, 0);
    ConApplyOptions options;
    options.style = toInterface;
    options.styleChanged = true;
    // The style change reaches the connector through the selection apply path, with no separate
    // reset of its kind.
    ApplyConPropsToSelection(doc, c->m_props, CConPropMask(), options);
    EXPECT_EQ(c->m_nStyle, toInterface);
    // Kind 16 follows from the style straight away, which makes the connector an interface
    // connector.
    EXPECT_EQ(c->GetStockKind(), 16);
    EXPECT_TRUE(IsInterfaceCon(c));
}

// A container carries a connector whose far end sits on a trunk object
// linked to the container, wherever that object is; an end on a trunk object
// that is not linked, or any end while the switch is off, must lie inside.
TEST_F(TrunksTest, AContainerCarriesConnectorsToItsLinkedTrunkObjects)
{
    // The container spans (0,0)-(1000,1000); inner lies within it, while linked at x 3000 and
    // other at x 5000 lie outside.
    KindFig* box = Fig(0, 0);
    box->m_rect = CRect(0, 0, 1000, 1000);
    KindFig* inner = Fig(0, 100);
    KindFig* linked = Fig(9, 3000);
    KindFig* other = Fig(9, 5000);
    Link(box, linked);
    CConnector* toLinked = Con(inner, linked, plain);
    CConnector* toOther = Con(inner, other, plain);
    ASSERT_TRUE(toLinked && toOther);
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        SetTrunkDiagramsForTest(on);
        // Each round runs its own mark pass and ends it before the next, so the flags of one round
        // don't carry into the other.
        doc.BeginMarkPass();
        doc.FindObjsInsideFig(box, 1);
        EXPECT_TRUE(inner->m_bVisited);
        // The connector to the linked trunk object is carried only while the switch is on; the one
        // to the unlinked object never is.
        EXPECT_EQ(toLinked->m_bVisited != 0, on);
        EXPECT_FALSE(toOther->m_bVisited);
        doc.EndMarkPass(0);
    }
}

// The drag outline draws connectors to trunk objects before everything
// else, each once (a second inverted drawing would wipe it out again).
TEST_F(TrunksTest, TheDragOutlineDrawsTrunkConnectorsFirstAndOnce)
{
    KindFig* moved = Fig(0, 0);
    KindFig* iface = Fig(9, 600);
    CConnector* con = Con(moved, iface, plain);
    ASSERT_TRUE(con && iface->IsTrunkObj());
    ASSERT_TRUE(doc.m_moveSet.Init(&doc));
    CObjList& drag = *doc.m_moveSet.GetList();
    // The lambda fills the move list with the given objects, draws the drag outline with an offset
    // of 40 across through a logging device context, and returns each call as its name followed by
    // its device points.
    auto draw = [&](std::initializer_list<CDiagObj*> objs) {
        drag.RemoveAll();
        for (CDiagObj* o : objs)
            drag.AddTail(o);
        CLoggingDC dc;
        doc.TrackDragObjs(&dc, 40, 0);
        std::vector<std::string> calls;
        for (const CLoggingDC::Call& c : dc.calls) {
            std::string line = c.name;
            for (const POINT& p : c.device)
                line += " " + std::to_string(p.x) + "," + std::to_string(p.y);
            calls.push_back(line);
        }
        return calls;
    };
    const auto conOnly = draw({con});
    const auto figOnly = draw({moved});
    ASSERT_FALSE(conOnly.empty());
    ASSERT_FALSE(figOnly.empty());
    auto expected = conOnly;
    expected.insert(expected.end(), figOnly.begin(), figOnly.end());
    // With trunks on, the connector's calls come before the figure's even though the figure is
    // first in the list, and each appears only once.
    EXPECT_EQ(draw({moved, con}), expected);
    SetTrunkDiagramsForTest(false);   // without trunks the list's order holds
    auto plainOrder = figOnly;
    plainOrder.insert(plainOrder.end(), conOnly.begin(), conOnly.end());
    // With the switch off, the figure comes first, as it does in the list.
    EXPECT_EQ(draw({moved, con}), plainOrder);
    doc.m_moveSet.Release();
}

// An association label given a direction shows it beside itself, on the
// side its code names, sized two thirds of its text height; a redraw of the
// label takes both sides in, and the document pass draws it when only that
// square is to be painted.
TEST_F(TrunksTest, AnAssociationLabelShowsItsDirectionBesideIt)
{
    KindFig* a = Fig(2, 0);
    KindFig* b = Fig(2, 400);
    KindFig* label = Fig(20, 200);
    label->m_bLabel = 1;
    // A text height of 90 gives an indicator 60 across, two thirds of it.
    label->m_props.m_font.m_lf.lfHeight = -90;   // an indicator 60 across
    label->m_props.TextColor = RGB(10, 20, 30);
    CConnector* con = Con(a, b, association);     // left to right
    auto* s = new CStaple(&doc);
    s->MakeLatLbl(con, con->GetMidPoint(), label, 12, 0);
    ASSERT_TRUE(doc.AddStapleWithId(s));
    // The two squares, each 60 across, flank the label, which is why they are cut from either
    // side.
    const CRect right(340, 0, 400, 60), left(100, 0, 160, 60);
    // The polygons drawn in the label's colour while only `clip` is painted.
    auto indicators = [&](const CRect& clip) {
        CLoggingDC dc;
        CDiagObjDrawCtx ctx;
        ctx.clipRect = clip;
        DrawDocObjects(doc, nullptr, &dc, ctx);
        std::vector<std::vector<POINT>> out;
        for (const CLoggingDC::Call& c : dc.calls)
            if (c.name == "Polygon" && c.brush == RGB(10, 20, 30))
                out.push_back(c.device);
        return out;
    };
    CRect r1, r2;
    EXPECT_FALSE(GetDecorationRects(*label, r1, r2)) << "no indicator";
    EXPECT_TRUE(indicators(right).empty());

    RecordingView view;
    doc.AddView(&view);
    doc.Select(label);
    ASSERT_EQ(doc.OnAssociationDirection(kCmdAssocDirForward), 1);
    ASSERT_TRUE(GetDecorationRects(*label, r1, r2));
    EXPECT_EQ(r1, right);
    EXPECT_EQ(r2, left);
    // After the command, the invalidated area sent to the view covers both squares.
    EXPECT_TRUE(view.Covers(right) && view.Covers(left)) << "the redraw takes both sides in";
    // Painting only the far half of the square still draws the label.
    auto drawn = indicators(CRect(380, 20, 400, 40));
    ASSERT_EQ(drawn.size(), 1u) << "forward along a left-to-right line: the right side";
    ASSERT_EQ(drawn[0].size(), 3u);
    // The triangle's first point is its tip, at the right square's right edge and mid height:
    // (400,30).
    EXPECT_EQ(CPoint(drawn[0][0]), CPoint(400, 30)) << "its tip points right";
    for (const POINT& p : drawn[0])
        EXPECT_TRUE(p.x >= right.left && p.x <= right.right && p.y >= right.top && p.y <= right.bottom);

    ASSERT_EQ(doc.OnAssociationDirection(kCmdAssocDirBackward), 1);
    drawn = indicators(CRect(100, 20, 120, 40));
    ASSERT_EQ(drawn.size(), 1u) << "backward: the left side";
    // Backward puts the tip on the left square's left edge, (100,30).
    EXPECT_EQ(CPoint(drawn[0][0]), CPoint(100, 30)) << "its tip points left";
    ASSERT_EQ(doc.UndoLastStep(), UDMAC_SETASSIND);
    // The recorded rectangles are cleared between the two undos, so Covers checks only what the
    // second undo invalidated.
    view.rects.clear();
    ASSERT_EQ(doc.UndoLastStep(), UDMAC_SETASSIND);
    EXPECT_EQ(label->AssociationIndicator, 0);
    EXPECT_TRUE(view.Covers(right)) << "undo takes the indicator off the screen";
    EXPECT_TRUE(indicators(right).empty());

    SetTrunkDiagramsForTest(false);
    // With the switch off, no decoration rectangles are reported for the label.
    EXPECT_FALSE(GetDecorationRects(*label, r1, r2));
    EXPECT_TRUE(indicators(left).empty());
    doc.RemoveView(&view);
}
