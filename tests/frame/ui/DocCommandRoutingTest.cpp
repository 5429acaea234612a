// The document's commands as the main frame routes them: menu items reach the
// active document, their checks show its state, and Delete goes to a
// toolbar box's edit field while that has the focus.
#include "common/DiagramFixture.h"
#include "common/DocText.h"
#include "common/TestSupport.h"
#include "core/CAppProfile.h"
#include "core/Settings.h"
#include "core/UIMode.h"
#include "document/DocCommandSeams.h"
#include "document/DocCommands.h"
#include "document/CStaple.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/CTextDialog.h"
#include "editing/ui/TextEntrySeams.h"
#include "frame/ui/CKavoFrm.h"
#include "frame/ui/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct DocCommandRoutingTest : testing::Test {
    DiagramFixture fx;   // outlives the views the frame holds
    CMainFrame frame;
    CKavoView* view = nullptr;
    void SetUp() override
    {
        view = new CKavoView(&fx.doc);
        frame.AddViewFrame(view, "d");
        // The window's opening zoom is a step of its own: the tests start
        // from an empty log.
        fx.doc.ResetUndoLog();
    }
};
} // namespace

TEST_F(DocCommandRoutingTest, MenuItemsReachTheActiveDocument)
{
    CFigure* a = fx.AddBox(0, 0, 200, 100, "A");
    CConnector* c = fx.Connect(a, fx.AddBox(600, 0, 200, 100, "B"));
    fx.doc.Select(c);
    // A connector width from its submenu, with the document's menu text.
    QAction* heavy = frame.Commands().Action(36542);
    ASSERT_NE(heavy, nullptr);
    EXPECT_EQ(heavy->text(), "&Heavy\t1.5 pt");
    heavy->trigger();
    EXPECT_EQ(c->m_props.LineWidth, 5);
    frame.OnIdleUpdateCmdUI();
    EXPECT_TRUE(heavy->isChecked());
    EXPECT_FALSE(frame.Commands().Action(36541)->isChecked());

    // Drop Shadow twice gives the figure back its first state.
    fx.doc.ClearSelection();
    fx.doc.Select(a);
    const int shadow = a->m_props.Shadow;
    for (int i = 0; i < 2; ++i) {
        frame.OnIdleUpdateCmdUI();
        frame.Commands().Action(36555)->trigger();
        EXPECT_EQ(a->m_props.Shadow != 0, (shadow == 0) == (i == 0));
    }

    // The grid toggle flips the document's switch and shows it.
    const int grid = fx.doc.m_bShowGrid;
    frame.OnCommand(33072);
    EXPECT_NE(fx.doc.m_bShowGrid, grid);
    EXPECT_EQ(frame.Commands().QueryCmdState(33072).check, fx.doc.m_bShowGrid ? 1 : 0);

    // Edit Text can ask where the cursor is in the active view.
    POINT cursor{};
    const auto& where = GetDocCommandSeams().cursorLogicalPos;
    EXPECT_TRUE(where && where(cursor));

    // Delete removes the selection; Undo brings it back.
    const int count = fx.doc.GetObjCount();
    frame.OnCommand(57632);
    EXPECT_LT(fx.doc.GetObjCount(), count);
    frame.OnCommand(57643);
    EXPECT_EQ(fx.doc.GetObjCount(), count);
}

TEST_F(DocCommandRoutingTest, DeleteGoesToTheZoomBoxWhileItHasTheFocus)
{
    fx.doc.Select(fx.AddBox(0, 0, 200, 100, "A"));
    QComboBox box(&frame);
    box.setEditable(true);
    box.setProperty("commandId", 32779);
    box.setEditText("150%");
    box.lineEdit()->setFocus();
    box.lineEdit()->setCursorPosition(0);
    const int count = fx.doc.GetObjCount();
    frame.OnCommand(57632);
    EXPECT_EQ(box.currentText(), "50%");
    EXPECT_EQ(fx.doc.GetObjCount(), count);
}

TEST_F(DocCommandRoutingTest, AttachModeCommandsAndUndoDuringConnectorDrawing)
{
    CTempProfile profile;   // the attach mode is saved with the settings
    const int setting = AttachMode;
    frame.OnCommand(32807);
    EXPECT_EQ(fx.doc.m_nAttachMode, 0);
    EXPECT_EQ(frame.Commands().QueryCmdState(32807).check, 1);
    EXPECT_EQ(frame.Commands().QueryCmdState(32810).check, 0);
    frame.OnCommand(32810);
    EXPECT_EQ(fx.doc.m_nAttachMode, 3);
    EXPECT_EQ(frame.Commands().QueryCmdState(32810).check, 1);
    AttachMode = setting;

    // Undo while a connector is being drawn ends the drawing first: the
    // figures its points hold may go.
    CFigure* a = fx.AddBox(0, 0, 200, 100, "A");
    fx.doc.ClearSelection();
    fx.doc.Select(a);
    frame.OnCommand(57632);   // a step to undo
    fx.AddBox(600, 0, 200, 100, "B");
    g_nUIMode = 4;
    view->OnConButtonDown(view->LogicalPtToClient(CPoint(700, 50)));
    ASSERT_TRUE(view->IsConDrawing());
    frame.OnCommand(57643);
    EXPECT_FALSE(view->IsConDrawing());
    g_nUIMode = 0;
}

// Typing over a connector without a label makes its label and opens the
// editor on it with the typed character.
TEST_F(DocCommandRoutingTest, TypingOverAnUnlabelledConnectorEditsItsNewLabel)
{
    CFigure* a = fx.AddBox(0, 0, 200, 100, "A");
    CFigure* b = fx.AddBox(800, 0, 200, 100, "B");
    CConnector* con = fx.Connect(a, b);
    fx.doc.ResetUndoLog();
    ASSERT_TRUE(GetTextEntrySeams().createConLbl);
    ASSERT_TRUE(GetTextEntrySeams().createConLbl(*view, con, CPoint(500, 50), 'x'));
    const CStaple* staple = fx.doc.FindConOrLatLblStaple(con);
    ASSERT_NE(staple, nullptr);
    EXPECT_EQ(view->EditedFigure(), staple->m_pFig1);
    EXPECT_NE(view->TextEditor(), nullptr);
    view->CloseEditor();
    EXPECT_EQ(staple->m_pFig1->m_strText.find('x') != std::string::npos, true);
}

// Labels > Rotate turns the selected label's text and leaves the selected
// box alone; each turn is one step, and Edit > Undo takes them all back.
TEST_F(DocCommandRoutingTest, LabelsRotateTurnsTheSelectedLabelInOneStepEach)
{
    ShowPropertyBar = 1;
    g_nUIMode = 0;
    CFigure* box = fx.AddBox(0, 0, 300, 200, "box");
    CFigure* label = fx.AddBox(0, 400, 300, 100, "note");
    label->m_bLabel = 1;
    fx.doc.Select(label);
    fx.doc.Select(box);
    const std::string saved = DocText(fx.doc);
    QMenu* rotate = nullptr;
    for (QAction* a : frame.FindTopMenu("&Labels")->actions())
        if (a->text() == "&Rotate")
            rotate = a->menu();
    ASSERT_NE(rotate, nullptr);
    const auto item = [&](const char* text) {
        for (QAction* a : rotate->actions())
            if (a->text() == text)
                return a;
        return static_cast<QAction*>(nullptr);
    };
    const struct {
        const char* item;
        int rotation;
    } turns[] = {{"&Bottom-to-top", 900}, {"&Top-to-bottom", 2700}, {"&Unrotate", 0}};
    for (const auto& t : turns) {
        QAction* a = item(t.item);
        ASSERT_NE(a, nullptr) << t.item;
        frame.OnIdleUpdateCmdUI();
        ASSERT_TRUE(a->isEnabled()) << t.item;
        a->trigger();
        EXPECT_EQ(label->m_nTextRotate, t.rotation) << t.item;
        EXPECT_EQ(box->m_nTextRotate, 0) << t.item;
        frame.OnIdleUpdateCmdUI();
        EXPECT_TRUE(a->isChecked()) << t.item;
    }
    QAction* undo = frame.Commands().Action(57643);
    for (int i = 0; i < 3; ++i) {
        frame.OnIdleUpdateCmdUI();
        undo->trigger();
    }
    EXPECT_EQ(label->m_nTextRotate, 0);
    EXPECT_EQ(DocText(fx.doc), saved);
    frame.OnIdleUpdateCmdUI();
    EXPECT_FALSE(fx.doc.CanUndo());
}

// Group, Ungroup and Regroup reach the active document: Regroup puts back
// the group Ungroup took apart.
TEST_F(DocCommandRoutingTest, GroupingCommandsReachTheDocument)
{
    CFigure* a = fx.AddBox(0, 0, 200, 100, "A");
    CFigure* b = fx.AddBox(600, 0, 200, 100, "B");
    fx.doc.Select(a);
    fx.doc.Select(b);
    struct Row {
        int command;
        bool grouped;
    };
    for (const Row& row : {Row{32818, true}, Row{32819, false}, Row{32821, true}}) {
        SCOPED_TRACE(row.command);
        frame.OnCommand(row.command);
        EXPECT_EQ(a->IsInGroup(), row.grouped);
        EXPECT_EQ(b->IsInGroup(), row.grouped);
    }
}

// The display toggles flip their program setting and flip it back; the menu
// items save the settings at once, the bar menu's own items do not.
TEST_F(DocCommandRoutingTest, DisplayTogglesFlipTheirSettings)
{
    CTempProfile profile;
    struct Row {
        int command;
        int* setting;
        const char* key;
        bool saves;
    };
    for (const Row& row : {Row{33083, &ShowRulers, "ShowRulers", true}, Row{33085, &ShowPage, "ShowPage", true},
                           Row{33124, &AutoLabelOnCreate, "AutoLabelOnCreate", true},
                           Row{33087, &ShowPropertyBar, "ShowPropertyBar", true},
                           Row{32824, &ShowPropertyBar, "ShowPropertyBar", false},
                           Row{32826, &ShowStdToolBar, "ShowStdToolBar", false}}) {
        SCOPED_TRACE(row.command);
        const int before = *row.setting;
        const int stored = int(AfxGetAppProfile().GetProfileInt("Options", row.key, -1));
        frame.OnCommand(row.command);
        EXPECT_EQ(*row.setting != 0, before == 0);
        EXPECT_EQ(int(AfxGetAppProfile().GetProfileInt("Options", row.key, -1)), row.saves ? *row.setting : stored);
        frame.OnCommand(row.command);
        EXPECT_EQ(*row.setting != 0, before != 0);
    }
}

// The rulers toggle lays out and draws again every view but the minimised
// ones, which have no rulers; a minimised view takes the setting when it is
// restored.
TEST_F(DocCommandRoutingTest, RulersToggleSkipsMinimisedViewsUntilRestored)
{
    CTempProfile profile;
    const int rulers = ShowRulers;
    ShowRulers = 1;
    DiagramFixture other;
    auto* second = new CKavoView(&other.doc);
    CKavoFrm* hidden = frame.AddViewFrame(second, "e");
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Where the diagram area starts: the rulers take room above and left.
    auto corner = [](const CKavoView* v) { return v->viewport()->pos(); };
    const QPoint withRulers = corner(view);
    ASSERT_EQ(corner(second), withRulers);
    hidden->showMinimized();
    ASSERT_TRUE(second->isMinimized());
    const QPoint without = corner(second);
    EXPECT_LT(without.x(), withRulers.x());
    EXPECT_LT(without.y(), withRulers.y());

    for (const bool on : {false, true}) {
        frame.OnCommand(33083);
        EXPECT_EQ(corner(view), on ? withRulers : without);
        EXPECT_EQ(corner(second), without);
    }
    frame.OnCommand(33083);
    hidden->showNormal();
    EXPECT_EQ(corner(second), without);
    frame.OnCommand(33083);
    EXPECT_EQ(corner(second), withRulers);
    delete hidden;   // its view must not outlive the second document
    frame.hide();
    ShowRulers = rulers;
}

// Showing or hiding the grid while a text is edited in place shows the
// change behind the editor as well, and hiding it again gives back the
// first picture.
TEST_F(DocCommandRoutingTest, ToggleGridShowsBehindTheTextEditor)
{
    g_nUIMode = 0;
    CFigure* box = fx.AddBox(100, 100, 600, 400, "A");
    box->m_props.m_fill.m_nKind = 0;   // the grid shows through the figure
    const int grid = fx.doc.m_bShowGrid;
    ASSERT_TRUE(view->BeginTextEdit(box, 0, false, CPoint(), 0, -2));
    const QImage before = view->TextEditor()->Picture();
    frame.OnCommand(33072);
    ASSERT_NE(fx.doc.m_bShowGrid, grid);
    ASSERT_NE(view->TextEditor(), nullptr);
    EXPECT_NE(view->TextEditor()->Picture(), before);
    if (const QString shots = qEnvironmentVariable("KAVO_SHOTS"); !shots.isEmpty())
        view->TextEditor()->Picture().save(shots + "/ToggleGridShowsBehindTheTextEditor.png");
    frame.OnCommand(33072);
    EXPECT_EQ(view->TextEditor()->Picture(), before);
    view->CloseEditor();
}

// A menu opened while creating figures ends the figure preview under the
// mouse; in the select mode there is none to end.
TEST_F(DocCommandRoutingTest, OpeningAMenuWhileCreatingEndsTheFigurePreview)
{
    const int mode = g_nUIMode;
    g_nUIMode = 2;
    ASSERT_TRUE(view->NewRubberFig(CPoint(300, 300)));
    ASSERT_NE(view->RubberFigure(), nullptr);
    QMenu* menu = frame.FindTopMenu("&Edit");
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    EXPECT_EQ(view->RubberFigure(), nullptr);
    g_nUIMode = mode;
}

// The arrange commands as the user reaches them in the Figures menu: each
// item, enabled once enough objects are selected, rearranges the selection
// in one step that Undo takes back.
TEST_F(DocCommandRoutingTest, ArrangeMenuItemsRearrangeTheSelectionInOneStep)
{
    CFigure* a = fx.AddBox(0, 0, 200, 100, "A");
    CFigure* b = fx.AddBox(300, 200, 200, 100, "B");
    CFigure* c = fx.AddBox(1000, 600, 200, 100, "C");
    fx.doc.ResetUndoLog();
    const std::string saved = DocText(fx.doc);
    // The item at the end of a path of menu texts, from the menu bar down.
    const auto item = [this](std::initializer_list<QString> path) -> QAction* {
        QMenu* menu = frame.FindTopMenu(*path.begin());
        QAction* found = nullptr;
        for (auto it = path.begin() + 1; menu && it != path.end(); ++it) {
            emit menu->aboutToShow();
            found = nullptr;
            for (QAction* act : menu->actions())
                if (act->text() == *it)
                    found = act;
            menu = found ? found->menu() : nullptr;
        }
        return found;
    };
    const struct {
        std::initializer_list<QString> path;
        std::vector<CPoint> corners;   // of a, b and c afterwards
    } cases[] = {
        // Align to the last selected (c).
        {{"F&igures", "&Align", "&Left"}, {{1000, 0}, {1000, 200}, {1000, 600}}},
        {{"F&igures", "&Align", "&Bottom"}, {{0, 600}, {300, 600}, {1000, 600}}},
        // Top edges 0, 200, 600 spaced to 0, 300, 600.
        {{"F&igures", "Space &Evenly", "&Down", "&Top Edges"}, {{0, 0}, {300, 300}, {1000, 600}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE((QStringList(k.path).join(" > ")).toStdString());
        fx.doc.ClearSelection();
        for (CFigure* f : {a, b, c})
            fx.doc.Select(f);
        QAction* act = item(k.path);
        ASSERT_NE(act, nullptr);
        EXPECT_TRUE(act->isEnabled());
        const int steps = int(fx.doc.UndoLogRef().m_nStepsRecorded);
        act->trigger();
        EXPECT_EQ(a->m_rect.TopLeft(), k.corners[0]);
        EXPECT_EQ(b->m_rect.TopLeft(), k.corners[1]);
        EXPECT_EQ(c->m_rect.TopLeft(), k.corners[2]);
        EXPECT_EQ(int(fx.doc.UndoLogRef().m_nStepsRecorded) - steps, 1);
        frame.OnCommand(57643);
        fx.doc.ClearSelection();
        EXPECT_EQ(DocText(fx.doc), saved);
        fx.doc.ResetUndoLog();
    }
    // With one figure selected Align and Space Evenly are greyed, Center on
    // Page is not.
    fx.doc.ClearSelection();
    fx.doc.Select(a);
    EXPECT_FALSE(item({"F&igures", "&Align", "&Left"})->isEnabled());
    EXPECT_FALSE(item({"F&igures", "Space &Evenly", "&Across", "&Centers"})->isEnabled());
    EXPECT_TRUE(item({"F&igures", "&Center on Page", "&Both"})->isEnabled());
}
