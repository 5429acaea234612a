// The style pickers on the property bar, used as a user does: a press drops
// the categories, a category drops its palette of samples, a click on a
// cell makes that style the one to create with (UI mode 2) and leaves the
// diagram as it was; the "..." entry goes through the style-choice dialog.
#include "common/PickerPalette.h"
#include "common/StyleDocFixture.h"
#include "common/TestSupport.h"
#include "controls/CStyleButtons.h"
#include "controls/CStylePickList.h"
#include "controls/StylePickCategories.h"
#include "core/Settings.h"
#include "core/UIMode.h"
#include "dialogs/CChooseStyleDlg.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/ViewEvents.h"
#include "frame/ui/CCustomToolBar.h"
#include "frame/ui/CMainFrame.h"
#include "platform/Prompt.h"
#include "platform/ui/DlgItems.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Saves a grab of the widget as a PNG named after the shot into the folder given by KAVO_SHOTS;
// with the variable unset or empty nothing is written, so ordinary runs leave no files behind.
void Shot(QWidget* w, const char* name)
{
    const QString folder = qEnvironmentVariable("KAVO_SHOTS");
    if (!folder.isEmpty())
        w->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
}

// Linear search for the first action whose text matches exactly; nullptr when none does, which
// DropCategory then hands to indexOf and gets -1.
QAction* MenuAction(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

void ClickMenu(QMenu* menu, const QString& text)
{
    QAction* a = MenuAction(menu, text);
    // A failed ASSERT here returns from this helper only, not from the calling test, so the test
    // goes on and its later checks report the consequences.
    ASSERT_NE(a, nullptr) << text.toStdString();
    // Clicks the centre of the action's own rectangle inside the menu, so the action fires through
    // the menu's mouse handling as it would for a user.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
}

struct StylePickerToolBarTest : testing::Test {
    CTempProfile profile;
    StyleDocFixture fx;
    std::unique_ptr<CMainFrame> frame;
    CKavoView* view = nullptr;
    // These initialisers run before SetUp overwrites the globals, so they hold the values from
    // outside the test, which TearDown puts back for later tests.
    int savedCollapsed = CollapsedStyleBar, savedAuto = AutoStyleButtons, savedProp = ShowPropertyBar;

    void SetUp() override
    {
        // Mode starts at 0 so the tests that expect 2 or 4 see a change made by their own pick,
        // not one left over from an earlier test.
        g_nUIMode = 0;
        ShowPropertyBar = 1;
        CollapsedStyleBar = 0;
        AutoStyleButtons = 1;
        frame = std::make_unique<CMainFrame>();
        frame->resize(1280, 600);
        frame->show();
        view = new CKavoView(&fx.doc);
        frame->AddViewFrame(view, "styles");
        // A collapsed style bar lends its pickers to the property bar.
        frame->Commands().Action(36561)->trigger();
        // An idle update right after the toggle lets the borrowed pickers take the active
        // document's state before any test reads them.
        frame->OnIdleUpdateCmdUI();
    }
    void TearDown() override
    {
        // The frame is destroyed first, while the test's settings are still in place; only then do
        // the saved globals come back.
        frame.reset();
        CollapsedStyleBar = savedCollapsed;
        AutoStyleButtons = savedAuto;
        ShowPropertyBar = savedProp;
        g_nUIMode = 0;
    }
    CStylePickerButton* Picker(unsigned command)
    {
        // Null when the property bar has no control for the command or the control is not a
        // picker; the tests assert on that before use.
        return qobject_cast<CStylePickerButton*>(frame->PropertyBar()->ControlForCmd(command));
    }
    // Drops the picker's categories and the palette of one of them.
    CPalettePopup* DropCategory(CStylePickerButton* picker, const char* category, int& index)
    {
        QMenu* menu = picker->TopMenu();
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return nullptr;
        // The position counts every action in the top menu, separators included, and is -1 when no
        // entry carries the category's text.
        index = int(menu->actions().indexOf(MenuAction(menu, category)));
        return OpenPickerPalette(picker, index);
    }
};

} // namespace

TEST_F(StylePickerToolBarTest, PickersFollowTheActiveDocumentAndShowItsDefaults)
{
    CStylePickerButton* figures = Picker(36565);
    CStylePickerButton* connectors = Picker(36566);
    CStylePickerButton* labels = Picker(36567);
    ASSERT_TRUE(figures && connectors && labels);
    EXPECT_EQ(figures->GetDocument(), &fx.doc);
    EXPECT_TRUE(figures->isEnabled());
    EXPECT_EQ(figures->GetCurSel(), fx.Fig("Router"));
    EXPECT_EQ(connectors->GetCurSel(), fx.Con("Ethernet"));
    EXPECT_EQ(labels->GetCurSel(), fx.Fig("Label"));
    EXPECT_EQ(figures->width(), 47);
    Shot(frame->PropertyBar(), "style_pickers_on_property_bar");
}

TEST_F(StylePickerToolBarTest, ACellSetsTheCreationStyleAndLeavesTheDiagram)
{
    CFigure* box = fx.AddBox(300, 300, 256, 172, "A");
    fx.doc.Select(box);
    // Clearing the undo log before taking the snapshot makes the recorded-step count a baseline
    // that only the pick could move.
    fx.doc.ResetUndoLog();
    const std::string before = DocText(fx.doc);
    const auto steps = fx.doc.UndoLogRef().m_nStepsRecorded;
    CStylePickerButton* figures = Picker(36565);
    ASSERT_NE(figures, nullptr);
    int category = -1;
    CPalettePopup* palette = DropCategory(figures, "Network", category);
    ASSERT_TRUE(palette && palette->isVisible());
    Shot(palette, "figure_picker_network_palette");
    // CategoryCommand(category, 1) is the second cell of that category's palette.
    const QPoint at = palette->ItemRect(CategoryCommand(category, 1)).center();   // Switch
    // The pointer is moved onto the cell first, as a user's would be, before the press and
    // release.
    QTest::mouseMove(palette, at);
    QTest::mouseClick(palette, Qt::LeftButton, {}, at);
    EXPECT_FALSE(palette->isVisible());
    EXPECT_EQ(figures->GetCurSel(), fx.Fig("Switch"));
    EXPECT_EQ(g_nUIMode, 2);
    EXPECT_EQ(fx.doc.m_nCurFigStyle, fx.Fig("Switch"));
    // Choosing what to create with changes nothing in the diagram and
    // records no step: the selection is let go instead.
    EXPECT_FALSE(fx.doc.HasSelection());
    EXPECT_EQ(DocText(fx.doc), before);
    EXPECT_EQ(fx.doc.UndoLogRef().m_nStepsRecorded, steps);
    Shot(frame->PropertyBar(), "style_pickers_after_choice");
}

TEST_F(StylePickerToolBarTest, TheDotsEntryChoosesThroughTheDialog)
{
    CStylePickerButton* connectors = Picker(36566);
    ASSERT_NE(connectors, nullptr);
    // A press near the button's corner drops its top menu of categories, which the next lines
    // expect to be visible.
    QTest::mousePress(connectors, Qt::LeftButton, {}, QPoint(5, 5));
    QMenu* menu = connectors->TopMenu();
    ASSERT_TRUE(menu && menu->isVisible());
    bool sawDialog = false;
    // The timer is queued before the click because the dialog runs modally inside ClickMenu; it
    // fires from the dialog's own event loop, checks it, picks a row and presses OK so ClickMenu
    // can return. An ASSERT failing in here leaves only the lambda, so sawDialog stays false and
    // the check after the click reports it.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CChooseStyleDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        sawDialog = true;
        EXPECT_NE(qobject_cast<CChooseConStyleDlg*>(dlg), nullptr) << "the connector kind's own dialog";
        EXPECT_EQ(dlg->windowTitle(), "Choose a Connector Style");
        EXPECT_EQ(dlg->CategoryCombo()->currentText(), "<All>");
        CStylePickList& list = *dlg->List();
        const QRect row = list.RowRect(list.FindStyle(fx.Con("Solid Arrow")));
        // x is set 10 pixels past the sample column, so the click falls on the row's text at its
        // vertical centre rather than on the drawn sample.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(list.SampleWidth() + 10, row.center().y()));
        Shot(dlg, "connector_picker_dialog");
        static_cast<QAbstractButton*>(GetDlgItem(dlg, IDOK))->click();
    });
    ClickMenu(menu, "...");
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(connectors->GetCurSel(), fx.Con("Solid Arrow"));
    // Choosing through the dialog leaves mode 4, where a palette cell leaves mode 2.
    EXPECT_EQ(g_nUIMode, 4);
    EXPECT_EQ(fx.doc.m_nCurConStyle, fx.Con("Solid Arrow"));
}

// Pointing at a cell of a picker's palette names that style in the status
// bar, with ": " and its description when it has one; pointing off the
// cells empties it again. Label styles are found among the figure styles.
TEST_F(StylePickerToolBarTest, PointingAtACellNamesItsStyleInTheStatusBar)
{
    frame->statusBar()->show();
    // Gives Note a description, so the label case shows the "name: description" form alongside
    // Switch, which has none.
    fx.doc.m_figStyles.GetAt(fx.Fig("Note"))->Description = "Says what to remember";
    const struct {
        unsigned command;
        const char* category;   // null: the picker drops its one palette
        int style;
        std::string shown;
    } cases[] = {
        {36565, "Network", fx.Fig("Router"), "Router: Forwards packets between networks"},
        {36565, "Network", fx.Fig("Switch"), "Switch"},
        {36566, "Network", fx.Con("Ethernet"), "Ethernet"},
        {36567, nullptr, fx.Fig("Note"), "Note: Says what to remember"},
    };
    for (const auto& c : cases) {
        CStylePickerButton* picker = Picker(c.command);
        ASSERT_NE(picker, nullptr);
        // 0 is kept for the single-palette case, so CategoryCommand(0, cell) addresses that
        // picker's one palette.
        int category = 0;
        CPalettePopup* palette = nullptr;
        if (c.category) {
            palette = DropCategory(picker, c.category, category);
        } else {
            QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(5, 5));
            palette = picker->CategoryPopup(0);
        }
        ASSERT_TRUE(palette && palette->isVisible()) << c.command;
        int cell = 0;
        // Walks the cells until one maps to the wanted style; reaching kMaxCategoryEntries means
        // the style is not in this palette, and the next line fails the case.
        while (cell < kMaxCategoryEntries && picker->ValueOfCommand(CategoryCommand(category, cell)) != c.style)
            ++cell;
        ASSERT_LT(cell, kMaxCategoryEntries) << c.shown;
        QTest::mouseMove(palette, palette->ItemRect(CategoryCommand(category, cell)).center());
        EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), c.shown);
        QTest::mouseMove(palette, QPoint(-20, -20));   // off every cell
        EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), "") << c.shown;
        // Escape closes the palette and then the top menu is closed if there is one, so each case
        // starts with nothing dropped.
        QTest::keyClick(palette, Qt::Key_Escape);
        if (QMenu* menu = picker->TopMenu())
            menu->close();
    }
}
