/*
 * Tests the document's command layer: the command table and its menu texts, the connector, arrow,
 * figure-line and shadow commands, their enabled and checked states, picking a connector end, and
 * the points of self-loop connectors. The fixture resets the global UI mode and adds two text
 * figures, a at x 0 and b at x 400; Con joins them with a connector that has no end symbols and
 * adds it to the selection. RunAndUndo runs a command, requires that State changed, undoes one
 * step, requires that State is back, then runs the command again so the checks that follow see its
 * effect. State appends connector end, fill, length, behaviour and pen fields and figure border
 * and shadow to the plain snapshot, so undo is checked on those too.
 */
#include "DocTestSupport.h"

#include "core/Settings.h"
#include "core/UIMode.h"
#include "core/Units.h"
#include "document/DocCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

class DocCommandsTest : public DocTest {
protected:
    // g_nUIMode is a global, so each test starts in mode 0, where connector commands act on the
    // selection; mode 4 sends them to the current style instead.
    void SetUp() override
    {
        DocTest::SetUp();
        g_nUIMode = 0;
        a = Fig(0);
        b = Fig(400);
    }
    // Put back to 0 after each test, because several tests switch to mode 2 or 4 and the global
    // would otherwise carry into the next test.
    void TearDown() override { g_nUIMode = 0; }
    CFigure* Fig(int x)
    {
        CFigure* f = NewFig(doc, x, 0, "box");   // text: never taken for a junction
        EXPECT_TRUE(doc.AddFigWithId(f));
        return f;
    }
    CConnector* Con()
    {
        CConnector* c = NewCon(doc, a, b);
        // Both ends are cleared so every arrow test starts from a connector without end symbols,
        // which is also what makes No Arrows show as checked.
        c->m_props.End1 = c->m_props.End2 = 0;
        EXPECT_TRUE(doc.AddConWithId(c));
        // Selecting the new connector is what lets the selection-based commands below reach it.
        doc.AddConToSel(c, 2, false);
        return c;
    }
    // Runs the command and checks that one undo gives back the document.
    template <class Fn>
    void RunAndUndo(Fn fn)
    {
        const std::string before = State();
        fn();
        after = State();
        // Fails when the command changed nothing, so a test cannot pass on a command that silently
        // did nothing and an undo that therefore had nothing to restore.
        ASSERT_NE(after, before);
        doc.UndoLastStep();
        EXPECT_EQ(State(), before);
        // Reapplying leaves the document in the command's result, so the assertions written after
        // each RunAndUndo call read the new values.
        fn();
    }
    std::string State() const
    {
        std::string out = Snapshot(doc);
        // Behavior.low is included so changes to the connector shape bits also count as a change
        // and must be undone.
        doc.ForEachConnector([&](CConnector* c) {
            const CConProps& p = c->m_props;
            out += std::to_string(p.End1) + "," + std::to_string(p.End2) + "," + std::to_string(p.End1Length) + "," +
                   std::to_string(p.End2Length) + "," + std::to_string(p.End1FillColor) + "," +
                   std::to_string(p.Behavior.low) + "," + std::to_string(p.PenStyle) + ";";
        });
        doc.ForEachFigure([&](CFigure* f) {
            out += std::to_string(f->m_props.BorderWidth) + "," + std::to_string(f->m_props.Shadow) + ";";
        });
        return out;
    }
    CFigure* a = nullptr;
    CFigure* b = nullptr;
    std::string after;
};

} // namespace

TEST_F(DocCommandsTest, TableHoldsEachIdOnce)
{
    // insert().second is false for an id already in the set, which flags every duplicate with its
    // id.
    std::set<int> ids;
    for (const DocCommand& c : DocCommandTable())
        EXPECT_TRUE(ids.insert(c.id).second) << c.id;
    EXPECT_STREQ(FindDocCommand(36550)->menuText, "&None");
    EXPECT_STREQ(FindDocCommand(32780)->menuText, "Fr&ont One\tCtrl+Plus");
    // An id that is not in the table gives null rather than some other entry.
    EXPECT_EQ(FindDocCommand(1), nullptr);
}

TEST_F(DocCommandsTest, ConnectorValuesGoToTheSelectionOrTheCurrentStyle)
{
    struct Case {
        int id;
        // A pointer to a CConProps member lets one loop check commands that write different
        // fields.
        int32_t CConProps::*field;
        int value;
    };
    const Case cases[] = {
        {36540, &CConProps::LineWidth, 2}, {36543, &CConProps::LineWidth, 11},
        {36545, &CConProps::PenStyle, 2},  {36546, &CConProps::PenStyle, 1},
        {36549, &CConProps::PenStyle, 5},  {33060, &CConProps::End1Length, 36},
    };
    CConnector* c = Con();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        // Presetting 99, a value no command writes, makes each result visibly come from the
        // command and gives RunAndUndo a change to see.
        c->m_props.*k.field = 99;
        RunAndUndo([&] { ASSERT_TRUE(OnConnectorCommand(doc, k.id)); });
        EXPECT_EQ(c->m_props.*k.field, k.value);
    }
    // The last case, 33060 Medium Arrows, sets both ends to 36 and records 36 as the document's
    // last end length.
    EXPECT_EQ(c->m_props.End2Length, 36);
    EXPECT_EQ(doc.m_nLastEndLen, 36);
    // The shape bits are replaced, the others kept.
    c->m_props.Behavior.low = 0x1a | 0x40;
    // 0x1a is 0x02 | 0x08 | 0x10, all shape values from the 33030 to 33033 table; 33032 Smoothed
    // replaces them with 8 and keeps 0x40, giving 0x48.
    ASSERT_TRUE(OnConnectorCommand(doc, 33032));
    EXPECT_EQ(c->m_props.Behavior.low, DWORD(8 | 0x40));
    // In the connector-creation mode only the current style changes.
    g_nUIMode = 4;
    // Set to 1 first so the check below proves the command clears it after writing the current
    // style.
    doc.m_bCurConStyleChanged = 1;
    ASSERT_TRUE(OnConnectorCommand(doc, 36542));
    EXPECT_EQ(doc.m_curConStyle.m_props.LineWidth, 5);
    EXPECT_EQ(doc.m_bCurConStyleChanged, 0);
    // In mode 4 the selected connector keeps its own width.
    EXPECT_NE(c->m_props.LineWidth, 5);
    // An id that is not a connector command returns false.
    EXPECT_FALSE(OnConnectorCommand(doc, 12345));
}

// Every value of the command tables, written into the current styles of the
// creation modes (the connector shape under its bits, the rest of the flag
// words kept).
TEST_F(DocCommandsTest, EveryCommandValueReachesTheCurrentStyle)
{
    struct Case {
        int first;
        std::vector<int> values;
        int32_t CConProps::*field;   // null: the connector shape
    };
    const Case cases[] = {
        {36540, {2, 3, 5, 11}, &CConProps::LineWidth},
        {36544, {0, 2, 1, 3, 4, 5}, &CConProps::PenStyle},
        {33059, {18, 36, 53}, &CConProps::End1Length},
        {33030, {0, 2, 8, 16}, nullptr},
    };
    g_nUIMode = 4;
    // The arrow-size commands also write the global LastEndLen (checked below), so it is saved
    // here and restored after the check.
    const int savedLastEndLen = LastEndLen;
    CConProps& cur = doc.m_curConStyle.m_props;
    // A marker in the high word proves the shape commands write only the low word.
    cur.Behavior.high = 0x77;
    for (const Case& k : cases)
        for (size_t i = 0; i < k.values.size(); ++i) {
            // Ids run on from the case's first one, so 36544 + 5 = 36549 gives PenStyle 5 and
            // 33030 + 2 = 33032 gives shape 8.
            const int id = k.first + int(i);
            SCOPED_TRACE(id);
            // Reset before each command so every shape result starts from the same shape bits plus
            // 0x40.
            cur.Behavior.low = 0x1a | 0x40;
            ASSERT_TRUE(OnConnectorCommand(doc, id));
            if (k.field) {
                EXPECT_EQ(cur.*k.field, k.values[i]);
            } else {
                EXPECT_EQ(cur.Behavior.low, DWORD(k.values[i] | 0x40));
                EXPECT_EQ(cur.Behavior.high, 0x77u);
            }
        }
    // The last arrow-size command run was 33061, Large, so both ends and both stored lengths hold
    // 53.
    EXPECT_EQ(cur.End2Length, 53);
    EXPECT_EQ(doc.m_nLastEndLen, 53);
    EXPECT_EQ(LastEndLen, 53) << "the program's default length for new arrows too";
    LastEndLen = savedLastEndLen;
    // Mode 2 sends the figure line commands to the current figure style; 36550 to 36554 run from
    // None, width 0, to Very Heavy, width 11.
    g_nUIMode = 2;
    const int widths[] = {0, 2, 3, 5, 11};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(OnFigureLineCommand(doc, 36550 + i));
        EXPECT_EQ(doc.m_curFigStyle.m_props.BorderWidth, widths[i]) << 36550 + i;
    }
}

TEST_F(DocCommandsTest, ArrowsAreDecidedPerConnector)
{
    const int block = doc.m_endSymbols.FindByName("block");
    const int solid = doc.m_endSymbols.FindByName("block (solid)");
    // Index 0 is what an end holds when it has no symbol, so the "block" symbol must sit above it.
    ASSERT_GT(block, 0);
    doc.m_strLastEnd = "null";   // stands for "block"
    doc.m_nLastEndLen = 18;
    CConnector* plain = Con();
    CConnector* arrowed = Con();
    // This connector already has its own end symbol, fill and length on end 2, which Arrow at End
    // must not overwrite.
    arrowed->m_props.End2 = solid;
    arrowed->m_props.End2FillColor = 0x0000FF;
    arrowed->m_props.End2Length = 53;
    // The arrowed connector is the first selected: the others still get theirs.
    doc.ClearSel(false);
    doc.AddConToSel(arrowed, 2, false);
    doc.AddConToSel(plain, 2, false);
    // 33057 is Arrow at End.
    RunAndUndo([&] { OnArrowsCommand(doc, 33057); });
    EXPECT_EQ(plain->m_props.End2, block);
    // The plain connector gets the hollow block with a white fill and the document's last length,
    // 18.
    EXPECT_EQ(plain->m_props.End2FillColor, 0xFFFFFFu);
    EXPECT_EQ(plain->m_props.End2Length, 18);
    EXPECT_EQ(arrowed->m_props.End2, solid);   // keeps its own symbol

    // Both ends: the new end copies the other end's fill and length.
    RunAndUndo([&] { OnArrowsCommand(doc, 33058); });
    EXPECT_EQ(arrowed->m_props.End1, block);
    EXPECT_EQ(arrowed->m_props.End1FillColor, 0x0000FFu);
    EXPECT_EQ(arrowed->m_props.End1Length, 53);
    // 33056 is No Arrows: every end symbol is cleared, including the ones set earlier.
    RunAndUndo([&] { OnArrowsCommand(doc, 33056); });
    EXPECT_EQ(plain->m_props.End1, 0);
    EXPECT_EQ(arrowed->m_props.End2, 0);

    // A last end that no longer exists: nothing happens.
    doc.m_strLastEnd = "gone";
    const std::string before = State();
    // Run without RunAndUndo, whose change check would fail on a command that rightly does
    // nothing.
    OnArrowsCommand(doc, 33058);
    EXPECT_EQ(State(), before);
}

// Connectors in a group take the arrows only when the user applies the
// command to grouped objects, as every connector property does.
TEST_F(DocCommandsTest, ArrowsReachGroupedConnectorsOnlyWhenAsked)
{
    const int block = doc.m_endSymbols.FindByName("block");
    doc.m_strLastEnd = "block";
    // Made before OnGroup, which then takes the connector into the group of a and b, as the
    // assertion confirms.
    CConnector* grouped = Con();
    doc.AddFigToSel(a, 2, false);
    doc.AddFigToSel(b, 2, false);
    doc.OnGroup();
    ASSERT_NE(grouped->m_pGroup, nullptr);
    CConnector* loose = Con();
    const int savedChoice = ApplyToGroups, savedPrompt = PromptForApplyToGroups;
    // With the prompt off, ApplyToGroups alone decides whether grouped connectors are included;
    // both globals are restored after the loop.
    PromptForApplyToGroups = 0;
    for (int toGroups : {0, 1}) {
        SCOPED_TRACE(toGroups);
        ApplyToGroups = toGroups;
        RunAndUndo([&] { OnArrowsCommand(doc, 33058); });
        EXPECT_EQ(loose->m_props.End1, block);
        EXPECT_EQ(grouped->m_props.End1, toGroups ? block : 0);
        // RunAndUndo leaves the command applied, so one more undo gives the next pass the same
        // starting document.
        doc.UndoLastStep();
    }
    ApplyToGroups = savedChoice;
    PromptForApplyToGroups = savedPrompt;
}

TEST_F(DocCommandsTest, FigureLineAndShadow)
{
    doc.AddFigToSel(a, 2, false);
    a->m_props.BorderWidth = 3;
    RunAndUndo([&] { OnFigureLineCommand(doc, 36550); });
    EXPECT_EQ(a->m_props.BorderWidth, 0);
    const std::string before = State();
    // Each call asks for the opposite of the current shadow, so two calls toggle and toggle back,
    // and State must match its earlier value.
    SetDropShadow(doc, a->m_props.Shadow == 0);
    SetDropShadow(doc, a->m_props.Shadow == 0);
    EXPECT_EQ(State(), before);
}

TEST_F(DocCommandsTest, EndSymbolsAndPickingAnEnd)
{
    CConnector* c = Con();
    c->m_props.Color = 0x00AA00;
    const int solid = doc.m_endSymbols.FindByName("block (solid)");
    const int hollow = doc.m_endSymbols.FindByName("block");
    RunAndUndo([&] { doc.SetConEndSymbol(c, 2, solid); });
    // A solid end fills with the connector's own colour, 0x00AA00 here; the hollow block below
    // fills white.
    EXPECT_EQ(c->m_props.End2FillColor, 0x00AA00u);
    doc.SetConEndSymbol(c, 2, hollow);
    EXPECT_EQ(c->m_props.End2FillColor, 0xFFFFFFu);
    // 999 is not a valid end symbol index, so the change is refused.
    EXPECT_FALSE(doc.ChangeConEndSymbol(c, 2, 999));

    int end = 0;
    c->EndPoint1 = CPoint(0, 0);
    c->EndPoint2 = CPoint(100, 0);
    // The point at x 50 lies exactly between ends at x 0 and x 100; on a tie end 2 wins.
    EXPECT_TRUE(doc.PickConEnd(c, CPoint(50, 0), end));
    EXPECT_EQ(end, 2);   // a tie
    EXPECT_TRUE(doc.PickConEnd(c, CPoint(10, 0), end));
    EXPECT_EQ(end, 1);
    // A null connector gives false.
    EXPECT_FALSE(doc.PickConEnd(nullptr, CPoint(10, 0), end));
}

TEST_F(DocCommandsTest, LoopConnectorPoints)
{
    std::vector<POINT> pts;
    a->m_rect = CRect(0, 0, 400, 300);
    // Kind 1 gives a start, seven offset points and a return: nine points.
    ASSERT_TRUE(CKavoDoc::MakeSelfRefPoints(a, 1, 104, pts));
    ASSERT_EQ(pts.size(), 9u);
    // Inset 104 * 6 / 13 = 48; the first offset (-24X, -104Y), X -1, Y 1.
    EXPECT_EQ(pts[1].x, 48 + 24);
    EXPECT_EQ(pts[1].y, 48 - 104);
    // The loop starts and ends at the figure centre, so first and last points match.
    EXPECT_EQ(pts.front().x, pts.back().x);
    // The inset is capped at 8/20 of the smaller side; kinds 6 and 8 reversed.
    a->m_rect = CRect(0, 0, 200, 100);
    // 1000 * 6 / 13 would be 461, but the cap of 8/20 of the smaller side, 100, gives 40; kind 8
    // starts at (160, 60) with x sign +1, and after reversal pts[7] holds the first offset scaled
    // by 1000 / 104.
    ASSERT_TRUE(CKavoDoc::MakeSelfRefPoints(a, 8, 1000, pts));
    EXPECT_EQ(pts[7].x, 200 - 40 + 1000 * -24 / 104);
    a->m_rect = CRect(0, 0, 400, 300);
    ASSERT_TRUE(CKavoDoc::MakeSelfRefPoints(a, 4, 104, pts));
    EXPECT_EQ(pts.size(), 8u);
    // Kind 4 uses the six side offsets, giving eight points; the first x is 48 + (-1) * 72 = -24.
    EXPECT_EQ(pts[1].x, 48 - 72);

    // Kinds outside 1 to 8 and a radius of 0 give no loop.
    for (int kind : {0, 9})
        EXPECT_FALSE(CKavoDoc::MakeSelfRefPoints(a, kind, 104, pts));
    EXPECT_FALSE(CKavoDoc::MakeSelfRefPoints(a, 2, 0, pts));
    // A figure without width or height has no start to express.
    a->m_rect = CRect(0, 0, 0, 100);
    EXPECT_FALSE(CKavoDoc::MakeSelfRefPoints(a, 2, 104, pts));
    // A connection point already at the start refuses the loop.
    a->m_rect = CRect(0, 0, 400, 300);
    ASSERT_TRUE(CKavoDoc::MakeSelfRefPoints(a, 2, 104, pts));
    a->m_pConPts = std::make_unique<CConPtList>();
    // 500 and 160, read as thousandths of 400 and 300, give (200, 48), the kind 2 start in
    // LoopPointsOfEveryKind.
    int fx = 500, fy = 160;   // kind 2: the centre, 48 below the top
    ScaleIntPair2048(fx, fy);
    a->m_pConPts->AddConPt(CFltPoint{float(fx), float(fy)}, "", 0, true, 1);
    EXPECT_FALSE(CKavoDoc::MakeSelfRefPoints(a, 2, 104, pts));
}

TEST_F(DocCommandsTest, EnablingFollowsTheDocumentState)
{
    struct Case {
        int id;
        bool empty, figure, connector, conMode;   // enabled in each state
    };
    const Case cases[] = {
        {33072, true, true, true, true},   {57643, false, false, false, false},
        {33064, false, false, true, false}, {33027, false, true, true, false},
        {33029, true, true, true, true},    {33034, false, true, true, false},
        {36540, false, false, true, true},  {33057, false, false, true, true},
        {36550, false, true, false, false}, {32801, false, true, false, false},
        {32802, true, true, true, true},    {32804, false, false, false, false},
        {33062, false, false, true, false},
    };
    CConnector* c = Con();
    // Each id is checked in four states: nothing selected, figure a selected, the connector
    // selected, and nothing selected in the connector-creation mode.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        doc.ClearSel(false);
        g_nUIMode = 0;
        EXPECT_EQ(GetDocCommandState(doc, k.id).enabled, k.empty);
        doc.AddFigToSel(a, 2, false);
        EXPECT_EQ(GetDocCommandState(doc, k.id).enabled, k.figure);
        doc.ClearSel(false);
        doc.AddConToSel(c, 2, false);
        EXPECT_EQ(GetDocCommandState(doc, k.id).enabled, k.connector);
        doc.ClearSel(false);
        g_nUIMode = 4;
        EXPECT_EQ(GetDocCommandState(doc, k.id).enabled, k.conMode);
    }
    // Checks show the value of the connector in view.
    g_nUIMode = 0;
    doc.AddConToSel(c, 2, false);
    c->m_props.LineWidth = 5;
    // LineWidth 5 is what 36542 Heavy writes, so Heavy is checked and Medium is not.
    EXPECT_TRUE(GetDocCommandState(doc, 36542).checked);
    EXPECT_FALSE(GetDocCommandState(doc, 36541).checked);
    // Con cleared both end symbols, so No Arrows is checked.
    EXPECT_TRUE(GetDocCommandState(doc, 33056).checked);

    const int grid = doc.m_bShowGrid;
    // Toggling the grid also writes the global ShowGrid, and snapping writes AlignToGrid.
    OnToggleGrid(doc);
    EXPECT_NE(doc.m_bShowGrid, grid);
    EXPECT_EQ(GetDocCommandState(doc, 33072).checked, doc.m_bShowGrid != 0);
    EXPECT_EQ(ShowGrid, doc.m_bShowGrid);
    OnToggleSnap(doc);
    EXPECT_EQ(AlignToGrid, doc.m_bAlignToGrid);
}

// The arrow-size items read the end that has a symbol; with both ends both
// sizes must be the item's.
TEST_F(DocCommandsTest, ArrowSizeChecksReadTheEndsThatHaveSymbols)
{
    CConnector* c = Con();
    doc.ClearSel(false);
    // The connector is reselected on its own so the checks read only this connector.
    doc.AddConToSel(c, 2, false);
    struct Case {
        int end1, end2, len1, len2;
        bool small, medium;
    } cases[] = {
        {0, 3, 53, 18, true, false},   // second end only: its size
        {3, 0, 36, 18, false, true},   // first end only: its size
        {3, 3, 18, 18, true, false},   // both, equal
        {3, 3, 18, 36, false, false},  // both, different: none
        {0, 0, 36, 36, false, true},   // no symbols: the second end's size
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.end1 << " " << k.end2 << " " << k.len1 << " " << k.len2);
        c->m_props.End1 = k.end1;
        c->m_props.End2 = k.end2;
        c->m_props.End1Length = k.len1;
        c->m_props.End2Length = k.len2;
        // Large, 33061, is never checked: no case has 53 on an end that counts, since in the first
        // case 53 sits on end 1, which has no symbol.
        EXPECT_EQ(GetDocCommandState(doc, 33059).checked, k.small);
        EXPECT_EQ(GetDocCommandState(doc, 33060).checked, k.medium);
        EXPECT_FALSE(GetDocCommandState(doc, 33061).checked);
    }
}

// Every command of the document's share under its menu text.
TEST_F(DocCommandsTest, EachCommandHasItsMenuText)
{
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {33072, "Show or hide visible grid\nVisible Grid On/Off"}, {33073, "Turns on/off snap\nSnap to Grid On/Off"},
        {33064, "&Flip"}, {57643, "&Undo\tCtrl+Z"}, {33027, "&Front"}, {32780, "Fr&ont One\tCtrl+Plus"},
        {32778, "Back O&ne\tCtrl+Minus"}, {33028, "&Back"}, {57632, "Delete\tDel"}, {57635, "Cu&t\tCtrl+X"},
        {33039, "Delete &Junction(s)"}, {33071, ""}, {33029, "&Select All\tCtrl+A"}, {33034, "&Deselect All"},
        {32785, "Insert &Graphic..."}, {32787, "&Edit Text"}, {32791, "&Insert Symbol..."},
        {33030, "&Straight"}, {33031, "&Curved"}, {33032, "S&moothed"}, {33033, "&Rounded"},
        {36540, "&Fine\t1/2 pt"}, {36541, "&Medium\t3/4 pt"}, {36542, "&Heavy\t1.5 pt"},
        {36543, "&Very Heavy\t3 pt"}, {36550, "&None"}, {36551, "&Fine\t1/2 pt"}, {36552, "&Medium\t3/4 pt"},
        {36553, "&Heavy\t1.5 pt"}, {36554, "&Very Heavy\t3 pt"}, {36544, "&Solid"}, {36545, "&Dotted"},
        {36546, "D&ashed"}, {36547, "Dash-D&ot-Dash"}, {36548, "Das&h-Dot-Dot-Dash"}, {36549, "&No Line"},
        {36555, "&Drop Shadow"}, {33056, "&No Arrows"}, {33057, "Arrow at &End"},
        {33058, "Arrows at &Both Ends"}, {33059, "&Small Arrows"}, {33060, "&Medium Arrows"},
        {33061, "&Large Arrows"}, {33062, "Shape and &Details..."}, {32801, "New Style &From..."},
        {32802, "&New Style From..."}, {32803, "&New Style From..."}, {32804, "&Update Style From..."},
        {32805, "&Update Style From..."}, {32806, "Up&date Style From..."},
        {32822, "Activate/De-activate container"}, {32807, "&Freeform (no attach)"}, {32808, "&Centers"},
        {32810, "Click &Point"}, {32814, "&Use Connection Points"},
    };
    for (const auto& k : cases) {
        const DocCommand* c = FindDocCommand(k.id);
        // A missing command stops the test here instead of dereferencing null on the next line.
        ASSERT_NE(c, nullptr) << k.id;
        EXPECT_STREQ(c->menuText, k.text) << k.id;
    }
}

// The shape and line-style items show the selected connector's own value
// only; without a connector they are off and show nothing.
TEST_F(DocCommandsTest, ShapeAndLineStyleChecksShowTheConnectorsValue)
{
    // Before any connector exists and nothing is selected, these items are neither enabled nor
    // checked.
    for (int id : {33030, 33031, 36544, 36545}) {
        EXPECT_FALSE(GetDocCommandState(doc, id).enabled) << id;
        EXPECT_FALSE(GetDocCommandState(doc, id).checked) << id;
    }
    CConnector* c = Con();
    c->m_props.Behavior.low = 0x40;   // straight: no shape bits
    c->m_props.PenStyle = 2;          // dotted
    const struct {
        int id;
        bool checked;
    } cases[] = {{33030, true},  {33031, false}, {33032, false}, {33033, false}, {36544, false},
                 {36545, true},  {36546, false}, {36547, false}, {36549, false}};
    for (const auto& k : cases) {
        EXPECT_TRUE(GetDocCommandState(doc, k.id).enabled) << k.id;
        // Only 33030 Straight and 36545 Dotted match the connector's values.
        EXPECT_EQ(GetDocCommandState(doc, k.id).checked, k.checked) << k.id;
    }
    c->m_props.Behavior.low = 0x40 | 8;   // smoothed
    EXPECT_FALSE(GetDocCommandState(doc, 33030).checked);
    EXPECT_TRUE(GetDocCommandState(doc, 33032).checked);
}

// The grid shows or hides in every view at once; snapping draws nothing.
TEST_F(DocCommandsTest, ToggleGridRedrawsTheViews)
{
    // RecordingView keeps each update hint it receives, so one toggle shows up as exactly one more
    // hint.
    RecordingView view;
    doc.AddView(&view);
    const int grid = doc.m_bShowGrid;
    OnToggleGrid(doc);
    EXPECT_EQ(view.hints.size(), 1u);
    OnToggleGrid(doc);
    EXPECT_EQ(doc.m_bShowGrid, grid);
    EXPECT_EQ(view.hints.size(), 2u);
    // Removed so the document no longer refers to the local view before it is destroyed.
    doc.RemoveView(&view);
}

// Every kind of loop, point by point: radius 104 makes each offset unit one
// logical unit; the figure (0, 0, 400, 300) gives the inset 48.
TEST_F(DocCommandsTest, LoopPointsOfEveryKind)
{
    a->m_rect = CRect(0, 0, 400, 300);
    const CPoint centre(200, 150);
    // Offsets at radius 104, one logical unit each: seven around a corner, six across a top,
    // bottom or side.
    const std::vector<CPoint> corner = {{-24, -104}, {24, -168}, {96, -184}, {152, -152},
                                        {176, -96},  {168, -24}, {104, 24}};
    const std::vector<CPoint> topBottom = {{-80, 72}, {-96, 136}, {-48, 192}, {48, 192}, {96, 136}, {80, 72}};
    const std::vector<CPoint> side = {{72, -80}, {136, -96}, {192, -48}, {192, 48}, {136, 96}, {72, 80}};
    const struct {
        int kind;
        CPoint start;
        const std::vector<CPoint>* offsets;
        int sx, sy;   // the signs applied to dx and dy
        bool reversed;
    } cases[] = {
        {1, {48, 48}, &corner, -1, 1, false},     {3, {352, 48}, &corner, 1, 1, false},
        {6, {48, 252}, &corner, -1, -1, true},    {8, {352, 252}, &corner, 1, -1, true},
        {2, {200, 48}, &topBottom, 1, -1, false}, {7, {200, 252}, &topBottom, 1, 1, false},
        {4, {48, 150}, &side, -1, 1, false},      {5, {352, 150}, &side, 1, 1, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kind);
        // The expected loop is centre, then start plus each offset with the case's signs, then
        // centre; kinds 6 and 8 run in reverse order.
        std::vector<CPoint> expected = {centre};
        for (const CPoint& o : *k.offsets)
            expected.emplace_back(k.start.x + k.sx * o.x, k.start.y + k.sy * o.y);
        expected.push_back(centre);
        if (k.reversed)
            std::reverse(expected.begin(), expected.end());
        std::vector<POINT> pts;
        ASSERT_TRUE(CKavoDoc::MakeSelfRefPoints(a, k.kind, 104, pts));
        ASSERT_EQ(pts.size(), expected.size());
        for (size_t i = 0; i < pts.size(); ++i)
            EXPECT_EQ(CPoint(pts[i]), expected[i]) << i;
    }
}

// An end on a junction that a flow merely passes through is never the one
// meant: the other end is, wherever the point lies; with both ends on such
// junctions there is no answer.
TEST_F(DocCommandsTest, PickingAnEndPassesOverRedundantJunctions)
{
    CFigure* j1 = doc.CreateFigAt(CPoint(200, 300), 1);
    CFigure* j2 = doc.CreateFigAt(CPoint(300, 300), 1);
    CConnector* in = NewCon(doc, a, j1);
    CConnector* middle = NewCon(doc, j1, j2);
    CConnector* out = NewCon(doc, j2, b);
    for (CConnector* c : {in, middle, out})
        ASSERT_TRUE(doc.AddConWithId(c));
    // Each junction has one connector in and one out, which the code treats as redundant.
    ASSERT_TRUE(j1->IsRedundantJct());
    ASSERT_TRUE(j2->IsRedundantJct());
    int end = 0;
    // The point lies on end 2, but that end sits on a redundant junction, so end 1 is picked.
    EXPECT_TRUE(doc.PickConEnd(in, in->EndPoint2, end));
    EXPECT_EQ(end, 1);
    EXPECT_TRUE(doc.PickConEnd(out, out->EndPoint1, end));
    EXPECT_EQ(end, 2);
    // Both ends sit on redundant junctions, so no end can be picked.
    EXPECT_FALSE(doc.PickConEnd(middle, middle->EndPoint1, end));
}

// New arrows mark the diagram as changed.
TEST_F(DocCommandsTest, ArrowsMarkTheDiagramChanged)
{
    Con();
    doc.m_strLastEnd = "block";
    // Cleared first so the modified flag can only come from the arrow command.
    doc.SetModifiedFlag(false);
    OnArrowsCommand(doc, 33058);
    EXPECT_TRUE(doc.IsModified());
}

// Activate/De-activate container is offered for one selected partition only,
// and checked while it is active.
TEST_F(DocCommandsTest, ContainerCommandNeedsAPartition)
{
    EXPECT_FALSE(GetDocCommandState(doc, 32822).enabled);
    doc.AddFigToSel(a, 2, false);
    // A figure that is not a partition does not enable the command either.
    EXPECT_FALSE(GetDocCommandState(doc, 32822).enabled);
    // A copy of symbol 1 renamed "[Pool]" turns figure a into a partition once it uses that
    // symbol.
    CFigSymbol pool = *doc.m_figSymbols.GetAt(1);
    pool.SetName("[Pool]");
    const int index = doc.m_figSymbols.AddOrReplace(&pool);
    ASSERT_GE(index, 0);
    a->m_props.Symbol = index;
    ASSERT_TRUE(a->IsPartition());
    EXPECT_TRUE(GetDocCommandState(doc, 32822).enabled);
    EXPECT_FALSE(GetDocCommandState(doc, 32822).checked);
    // Activating the container makes the item show as checked.
    ASSERT_TRUE(doc.OnActivateContainer());
    EXPECT_TRUE(GetDocCommandState(doc, 32822).checked);
}
