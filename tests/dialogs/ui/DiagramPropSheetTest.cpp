// Diagram Properties through the view's command: on each page one value is
// changed the way a user does it; OK writes that value and nothing else,
// Cancel nothing, an untouched sheet writes every value as it was (a grid
// spacing that is no preset becomes the default entry it shows), and
// undoable changes go back with one Undo. The page pictures go to KAVO_SHOTS.
#include "common/DiagramFixture.h"
#include "common/TestSupport.h"
#include "dialogs/ui/WhenModalShows.h"
#include "dialogs/ui/PickColor.h"
#include "dialogs/LineSpacingNames.h"
#include "controls/CCheckListCtrl.h"
#include "controls/CDropPaletteButton.h"
#include "controls/CFillPreviewWnd.h"
#include "controls/CPaletteMenuBase.h"
#include "controls/PaletteLayout.h"
#include "controls/ui/CommandRecorder.h"
#include "core/FieldText.h"
#include "core/Settings.h"
#include "dialogs/diagram/CDPropSheet.h"
#include "dialogs/diagram/DPropConPages.h"
#include "dialogs/diagram/DPropGeneralPages.h"
#include "dialogs/diagram/DPropShadowPage.h"
#include "dialogs/diagram/ScaleDiagramDlg.h"
#include "document/ChoiceTables.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/ViewEvents.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/CStyleBar.h"
#include "platform/Ansi.h"
#include "platform/Prompt.h"
#include "platform/ui/DlgItems.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {
// The values are tab positions, so they must follow the sheet's tab order: OpenPage clicks the tab
// at this index, and SaveShot files each picture under this number.
enum Page { kGeneral, kGrid, kLabels, kConnectors, kFormat, kShadows };

// Clicks the page's tab and gives the page.
QWidget* OpenPage(CDPropSheet& sheet, int page)
{
    // The page is changed by clicking the centre of its tab, so the change goes through the tab
    // bar's own mouse handling as a user's click does.
    QTabBar* bar = sheet.GetTabControl()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(page).center());
    // Read after the click, the current widget is the page the click brought up, and it is the
    // parent the page's controls are looked up in.
    QWidget* shown = sheet.GetTabControl()->currentWidget();
    // Each picture is named after the running test plus "_page" and the index, so opening page 3
    // in one test gives "<test name>_page3".
    SaveShot(&sheet, (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_page" +
                      std::to_string(page))
                         .c_str());
    return shown;
}

template <class T>
T* Item(QWidget* page, int id)
{
    // The cast is unchecked, so the caller must name the control's real type. A null from
    // GetDlgItem stays null, which the pictures test asserts against.
    return static_cast<T*>(GetDlgItem(page, id));
}

// The members are built in declaration order and destroyed in reverse. The view made in SetUp is
// given &fx.doc, so frame, declared after fx, goes before it.
struct DiagramPropSheetTest : testing::Test {
    CTempProfile profile;
    CRecordingPrompt prompt;
    DiagramFixture fx;
    CMainFrame frame;
    // Box "A", kept so the label tests can hang an automatic label on it.
    CFigure* a = nullptr;
    // A text snapshot of the document taken at the end of SetUp. Tests compare DocText with it to
    // show that nothing else changed, and retake it whenever they alter the document before
    // opening the sheet.
    std::string before;

    void SetUp() override
    {
        // These are process-wide settings that outlive a test, so each test starts from inch
        // units, no full-colour icons and the first page. The reopening test shows that the start
        // page is remembered between openings.
        Metric = 0;
        FullColorIcons = 0;
        SetDiagramPropStartPage(0);
        BuildChoiceTables();
        // Two boxes, A and B, joined by one connector.
        a = fx.AddBox(1000, 1000, 800, 400, "A");
        fx.Connect(a, fx.AddBox(3000, 1000, 800, 400, "B"));
        // The view frame connects the frame to fx.doc, so the Diagram Properties command sent to
        // the frame in RunSheet reaches this document.
        frame.AddViewFrame(new CKavoView(&fx.doc), "d");
        fx.doc.m_bShowGrid = 1;
        // Preset spacings (inch units): OK writes back what the boxes show.
        fx.doc.m_nGridX = fx.doc.m_nGridY = fx.doc.m_nSnapX = fx.doc.m_nSnapY = 64;
        // The undo log and the modified flag are cleared after the setup edits. Step counts and
        // IsModified then show only what the sheet itself does.
        fx.doc.ResetUndoLog();
        fx.doc.SetModifiedFlag(false);
        before = DocText(fx.doc);
    }

    // Opens the sheet with the command, runs `act` on it, presses `button`.
    void RunSheet(std::function<void(CDPropSheet&)> act, int button = IDOK)
    {
        // The sheet runs modally inside OnCommand below, so the work is queued with a zero timer.
        // The lambda runs once the modal loop processes events and finds the sheet as the active
        // modal widget.
        QTimer::singleShot(0, [act, button] {
            auto* sheet = qobject_cast<CDPropSheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            act(*sheet);
            // Presses OK or Cancel, found by its dialog ID, the way a user would.
            static_cast<QAbstractButton*>(GetDlgItem(sheet, button))->click();
            // A refused OK, such as a value out of range, leaves the sheet open. Rejecting it
            // closes it as Cancel, so OnCommand returns and the test goes on.
            if (QApplication::activeModalWidget() == sheet)
                sheet->reject();
        });
        // The Tools menu test shows that command 33070 opens this sheet. The call returns only
        // after the sheet has closed.
        frame.OnCommand(33070);
    }
};
} // namespace

// OK always writes what the sheet shows: the diagram is flagged and its
// values become the defaults of new diagrams, with no undo step. Cancel
// writes nothing.
TEST_F(DiagramPropSheetTest, UntouchedSheetWritesTheSameValuesAndCancelNothing)
{
    // GridX and GridY are the defaults for new diagrams and are global, so they are saved here and
    // put back at the end.
    const int oldGridX = GridX, oldGridY = GridY;
    fx.doc.m_shadowSpec.m_nOpacity = 154; // no whole transparency gives it back
    fx.doc.m_shadowSpec.m_nType = 0;      // no shadows, and none from looking
    // The snapshot is retaken so that it includes the two shadow values set just above.
    before = DocText(fx.doc);
    // The defaults are set to differ from the document (16 against 64, grid hidden against shown),
    // so OK can be seen copying the document's values into them.
    GridX = GridY = 16;
    ShowGrid = 0;
    const uint32_t steps = fx.doc.UndoLogRef().m_nStepsRecorded;
    // Visiting every page builds each one and takes its picture without changing anything. OK then
    // has to write back exactly what was loaded.
    RunSheet([](CDPropSheet& sheet) {
        for (int page = 0; page < sheet.GetPageCount(); ++page)
            OpenPage(sheet, page);
    });
    // OK flags the document as modified even though no value changed.
    EXPECT_TRUE(fx.doc.IsModified());
    EXPECT_EQ(DocText(fx.doc), before);
    EXPECT_EQ(GridX, 64);
    EXPECT_EQ(GridY, 64);
    EXPECT_EQ(ShowGrid, 1);
    // The untouched OK records no undo step.
    EXPECT_EQ(fx.doc.UndoLogRef().m_nStepsRecorded, steps);
    GridX = oldGridX;
    GridY = oldGridY;

    // The flag is cleared so Cancel can be seen leaving it unset.
    fx.doc.SetModifiedFlag(false);
    // A corner radius of 30 is typed on the Connectors page and then cancelled. Neither the
    // document text, the flag nor the undo log may move.
    RunSheet(
        [](CDPropSheet& sheet) { TypeOver(Item<QLineEdit>(OpenPage(sheet, kConnectors), CDPropCon::kCornerId), "30"); },
        IDCANCEL);
    EXPECT_EQ(DocText(fx.doc), before);
    EXPECT_FALSE(fx.doc.IsModified());
    EXPECT_EQ(fx.doc.UndoLogRef().m_nStepsRecorded, steps);
}

TEST_F(DiagramPropSheetTest, OneValuePerPageIsWrittenAndNothingElse)
{
    // Each case changes one value on one page. Its check compares the new value with the value
    // read before the sheet opened, then writes the old value back, so the document must again
    // match the SetUp snapshot if nothing else was touched.
    struct Case {
        const char* name;
        std::function<void(CDPropSheet&)> act;
        // Checks the new value, then puts the old one back.
        std::function<void(CKavoDoc&, const DiagramProps&)> check;
    } cases[] = {
        {"general",
         [](CDPropSheet& sheet) {
             // Space toggles the check of the focused row 0. The check then expects
             // m_bOversizeTextRect to be the inverse of its old value, with the global
             // OversizeTextRect following the document.
             auto* list = Item<CCheckListCtrl>(OpenPage(sheet, kGeneral), CDPropGeneral::kOptionsId);
             list->setCurrentRow(0);
             list->setFocus();
             QTest::keyClick(list, Qt::Key_Space);
         },
         [](CKavoDoc& d, const DiagramProps& old) {
             EXPECT_EQ(d.m_bOversizeTextRect, !old.noMarginLimit);
             EXPECT_EQ(OversizeTextRect, d.m_bOversizeTextRect);
             d.m_bOversizeTextRect = old.noMarginLimit;
         }},
        {"grid",
         [](CDPropSheet& sheet) {
             auto* box = Item<QComboBox>(OpenPage(sheet, kGrid), CDPropGrid::kGridSpacingId);
             // In inch units "1/2" means half an inch. At 256 units an inch that is 128, which
             // both grid values and the global default are checked for.
             TypeOver(box->lineEdit(), "1/2");
         },
         [](CKavoDoc& d, const DiagramProps& old) {
             EXPECT_EQ(d.m_nGridX, 128);
             EXPECT_EQ(d.m_nGridY, 128);
             EXPECT_EQ(GridX, 128);
             // Both axes are reset to the single spacing that ReadDiagramProps reported.
             d.m_nGridX = d.m_nGridY = old.gridSpacing;
         }},
        {"labels",
         [](CDPropSheet& sheet) {
             auto* box = Item<QComboBox>(OpenPage(sheet, kLabels), CDPropLabels::kPositionId);
             box->setFocus();
             // Home selects the first of the twelve positions ("Above Left", stored as 1), and one
             // Down selects the second. So the stored sector is the list index plus one, here 2.
             QTest::keyClick(box, Qt::Key_Home);
             QTest::keyClick(box, Qt::Key_Down); // "Above"
         },
         [](CKavoDoc& d, const DiagramProps& old) {
             EXPECT_EQ(d.m_nFigLblPrimarySector, 2);
             d.m_nFigLblPrimarySector = old.primaryPosition;
         }},
        {"connectors",
         [](CDPropSheet& sheet) {
             QWidget* page = OpenPage(sheet, kConnectors);
             auto* button = Item<CDropPaletteButton>(page, CDPropCon::kCornerButtonId);
             // Pressing the size button opens its palette popup. The assert stops the case if the
             // popup did not appear.
             QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
             ASSERT_TRUE(button->Popup()->isVisible());
             // The fourth palette item. At 256 units an inch, 32 points is 32 × 256 / 72 ≈ 113.8,
             // which the field shows rounded as 114.
             const QPoint at = button->Popup()->ItemRect(kPaletteFirstId + 3).center(); // "Very Large 32 pt"
             // The pointer is moved onto the item before the click, as a user's pointer would be.
             QTest::mouseMove(button->Popup(), at);
             QTest::mouseClick(button->Popup(), Qt::LeftButton, {}, at);
             EXPECT_EQ(Item<QLineEdit>(page, CDPropCon::kCornerId)->text(), "114");
         },
         [](CKavoDoc& d, const DiagramProps& old) {
             EXPECT_EQ(d.m_nCornerRadius, 114);
             d.m_nCornerRadius = old.cornerRadius;
         }},
    };
    // The same fixture document serves every case, so each check puts its value back and the
    // modified flag is cleared at the end of each round.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DiagramProps old = ReadDiagramProps(fx.doc);
        const uint32_t steps = fx.doc.UndoLogRef().m_nStepsRecorded;
        RunSheet(c.act);
        EXPECT_TRUE(fx.doc.IsModified());
        c.check(fx.doc, old);
        // The document text must equal the SetUp snapshot after the check's restore. Any other
        // value that OK had written would show here.
        EXPECT_EQ(DocText(fx.doc), before);
        // None of these four changes records an undo step.
        EXPECT_EQ(fx.doc.UndoLogRef().m_nStepsRecorded, steps);
        fx.doc.SetModifiedFlag(false);
    }
}

TEST_F(DiagramPropSheetTest, UndoableChangesGoBackWithOneUndo)
{
    // Text Format: "% of Line" starts at 100 percent.
    RunSheet([](CDPropSheet& sheet) {
        // Five Downs from the first kind reach kind 5, "% of Line", whose value field appears and
        // starts at 100%.
        QWidget* page = OpenPage(sheet, kFormat);
        auto* kind = Item<QComboBox>(page, CDPropFormat::kSpacingKindId);
        kind->setFocus();
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(kind, Qt::Key_Down);
        EXPECT_EQ(Item<QLineEdit>(page, CDPropFormat::kSpacingValueId)->text(), "100%");
        EXPECT_TRUE(Item<QLineEdit>(page, CDPropFormat::kSpacingValueId)->isVisible());
    });
    // Kind and value are written together and taken back together by the single Undo below.
    EXPECT_EQ(fx.doc.m_nLineSpacingMode, 5);
    EXPECT_EQ(fx.doc.m_fLineSpacingValue, 100.0f);
    fx.doc.UndoLastStep();
    EXPECT_EQ(DocText(fx.doc), before);

    // Shadows: 50 percent transparency is opacity 127; 36 points 128 units.
    RunSheet([](CDPropSheet& sheet) {
        QWidget* page = OpenPage(sheet, kShadows);
        TypeOver(Item<QLineEdit>(page, CDPropShadow::kTransparencyId), "50");
        // Return commits the typed transparency, and the slider then follows the field to 50.
        QTest::keyClick(Item<QLineEdit>(page, CDPropShadow::kTransparencyId), Qt::Key_Return);
        EXPECT_EQ(Item<QSlider>(page, CDPropShadow::kTransparencySliderId)->value(), 50);
        auto* offset = Item<QSlider>(page, CDPropShadow::kOffsetSliderId);
        offset->setFocus();
        // End moves the offset slider to its maximum, 36 points, which is 36 × 256 / 72 = 128
        // units on each axis.
        QTest::keyClick(offset, Qt::Key_End);
        EXPECT_EQ(Item<QLineEdit>(page, CDPropShadow::kOffsetId)->text(), "36 pts");
        SaveShot(&sheet, "DiagramPropSheet_shadows_changed");
    });
    EXPECT_EQ(fx.doc.m_shadowSpec.m_nOpacity, 127);
    EXPECT_EQ(fx.doc.m_shadowSpec.m_nOffsetX, 128);
    EXPECT_EQ(fx.doc.m_shadowSpec.m_nOffsetY, 128);
    // The type is checked to be 1 after OK, though only transparency and offset were edited on the
    // page.
    EXPECT_EQ(fx.doc.m_shadowSpec.m_nType, 1);
    // One Undo has to take back opacity, both offsets and the type, so all of them form a single
    // step.
    fx.doc.UndoLastStep();
    EXPECT_EQ(DocText(fx.doc), before);
}

TEST_F(DiagramPropSheetTest, OutOfRangeIntegerShowsItsLimits)
{
    RunSheet(
        [this](CDPropSheet& sheet) {
            QWidget* page = OpenPage(sheet, kConnectors);
            // 500 is above the corner radius limit of 432. OK is refused with one prompt and the
            // sheet stays open.
            TypeOver(Item<QLineEdit>(page, CDPropCon::kCornerId), "500");
            static_cast<QAbstractButton*>(GetDlgItem(&sheet, IDOK))->click();
            EXPECT_TRUE(sheet.isVisible());
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_EQ(prompt.shown[0].text, "Enter a valid corner radius between 1 and 432");
            // Jogs off: the loop radius cannot be edited.
            auto* jogs = Item<QAbstractButton>(page, CDPropCon::kJogsId);
            // The radius is made valid first, so the next refusal can only come from the Shadows
            // page.
            TypeOver(Item<QLineEdit>(page, CDPropCon::kCornerId), "20");
            // Clicking only when the box is checked makes sure jogs end up off, whatever the
            // document held.
            if (jogs->isChecked())
                jogs->click();
            EXPECT_FALSE(Item<QLineEdit>(page, CDPropCon::kLoopId)->isEnabled());
            // 40 points is over the 36-point offset limit, so a second OK is refused with the
            // offset's own message. The test then ends with Cancel and nothing is written.
            TypeOver(Item<QLineEdit>(OpenPage(sheet, kShadows), CDPropShadow::kOffsetId), "40");
            static_cast<QAbstractButton*>(GetDlgItem(&sheet, IDOK))->click();
            ASSERT_EQ(prompt.shown.size(), 2u);
            EXPECT_EQ(prompt.shown[1].text, "Enter a valid drop shadow offset between 0 and 36");
        },
        IDCANCEL);
    EXPECT_EQ(DocText(fx.doc), before);
}

// Grid and snap spacings reach 10 inches (2560 units): a little more is
// refused with the box's message and the sheet stays; 10 inches are taken.
TEST_F(DiagramPropSheetTest, SpacingsStopAtTenInches)
{
    fx.doc.m_bAlignToGrid = 1;   // both boxes open
    const struct {
        int id;
        const char* typed;
        // An empty string marks a value that OK takes, and the lambda tests it by its first
        // character.
        const char* refusal;   // empty: taken
    } cases[] = {
        {CDPropGrid::kGridSpacingId, "10.003", "Enter a grid spacing between "},
        {CDPropGrid::kSnapSpacingId, "10.003", "Enter a snap spacing between "},
        {CDPropGrid::kGridSpacingId, "10", ""},
        {CDPropGrid::kSnapSpacingId, "10", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.typed);
        // Prompts are counted per case, so the record is cleared before each run.
        prompt.shown.clear();
        RunSheet(
            [&c, this](CDPropSheet& sheet) {
                auto* box = Item<QComboBox>(OpenPage(sheet, kGrid), c.id);
                TypeOver(box->lineEdit(), c.typed);
                // Accepted values leave the sheet to RunSheet, which presses OK.
                if (!*c.refusal)
                    return;
                static_cast<QAbstractButton*>(GetDlgItem(&sheet, IDOK))->click();
                EXPECT_TRUE(sheet.isVisible());
                ASSERT_EQ(prompt.shown.size(), 1u);
                // Only the start of the message is pinned, by rfind at position 0, so the limits
                // quoted after it are not checked.
                EXPECT_EQ(prompt.shown[0].text.rfind(c.refusal, 0), 0u) << prompt.shown[0].text;
            },
            *c.refusal ? IDCANCEL : IDOK);
        // The X value stands for each spacing. Ten inches is 10 × 256 = 2560 units, stored only
        // when the value was taken. 10.003 inches, about 2560.8 units, is refused.
        const int stored = c.id == CDPropGrid::kGridSpacingId ? fx.doc.m_nGridX : fx.doc.m_nSnapX;
        EXPECT_EQ(stored == 2560, !*c.refusal);
    }
}

TEST_F(DiagramPropSheetTest, HiddenFullColourItemKeepsTheFlag)
{
    // With the global full-colour setting on, the General list has a single row, so the document's
    // full-colour option is not offered there.
    FullColorIcons = 1;
    fx.doc.m_bFullColorIcons = 1;
    before = DocText(fx.doc);
    RunSheet([](CDPropSheet& sheet) {
        auto* list = Item<CCheckListCtrl>(OpenPage(sheet, kGeneral), CDPropGeneral::kOptionsId);
        EXPECT_EQ(list->count(), 1);
    });
    // Although the item is not listed, OK keeps the document's flag at 1 instead of clearing it.
    EXPECT_EQ(fx.doc.m_bFullColorIcons, 1);
    EXPECT_EQ(DocText(fx.doc), before);
}

TEST_F(DiagramPropSheetTest, NewLabelStyleIsAppliedToExistingLabelsOnYes)
{
    CFigStyle note;
    note.SetName("Note");
    note.Label = 1;
    note.m_props.TextColor = 0x0000FF;
    // A label style named "Note" is added to the library so it can be chosen in the figure label
    // box.
    ASSERT_TRUE(fx.doc.AddNewFigStyle(note));
    CFigure* label = fx.doc.AddAutoFigLabel(a, "L");
    ASSERT_NE(label, nullptr);
    // The log is reset after the label is added, so the step taken back below is the one OK
    // recorded.
    fx.doc.ResetUndoLog();
    before = DocText(fx.doc);
    // The queued Yes answers the question OK asks when a new figure label style is chosen.
    prompt.QueueAnswer(IDYES);
    RunSheet([](CDPropSheet& sheet) {
        auto* box = Item<QComboBox>(OpenPage(sheet, kLabels), CDPropLabels::kFigLabelId);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        // findText gives Note's index, and that many Downs from Home select it through the
        // keyboard, as a user would.
        for (int i = box->findText("Note"); i > 0; --i)
            QTest::keyClick(box, Qt::Key_Down);
    });
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Apply the new figure label style to all "
                                    "existing figure labels in this diagram?");
    EXPECT_EQ(fx.doc.m_strAutoLabelStyle, "Note");
    // With Yes, the existing label takes the new style.
    EXPECT_EQ(label->m_nStyle, fx.doc.m_figStyles.FindByName("Note"));
    // One Undo gives the label back its earlier style.
    fx.doc.UndoLastStep();
    EXPECT_NE(label->m_nStyle, fx.doc.m_figStyles.FindByName("Note"));
}

TEST_F(DiagramPropSheetTest, PagesShowTheirPictures)
{
    RunSheet(
        [](CDPropSheet& sheet) {
            const std::pair<int, std::vector<int>> pictures[] = {
                {kConnectors,
                 {CDPropCon::kRoundedPictureId, CDPropCon::kJogsPictureId, CDPropCon::kJunctionPictureId,
                  CDPropCon::kConPtPictureId}},
                {kLabels, {CDPropLabels::kFigPictureId, CDPropLabels::kConPictureId, CDPropLabels::kFlowPictureId}},
            };
            for (const auto& [page, ids] : pictures) {
                QWidget* shown = OpenPage(sheet, page);
                for (int id : ids) {
                    SCOPED_TRACE(id);
                    auto* picture = Item<QLabel>(shown, id);
                    // A missing control would be null, so the loop stops here before using it.
                    ASSERT_NE(picture, nullptr);
                    EXPECT_TRUE(picture->isVisible());
                    // A shown picture must also carry an image, not only be visible.
                    EXPECT_FALSE(picture->pixmap().isNull());
                }
            }
        },
        IDCANCEL);
}

TEST_F(DiagramPropSheetTest, FullColourChangeRepaintsTheStyleBar)
{
    // The style bar is expanded and the frame shown, so that the bar and its buttons really paint.
    CollapsedStyleBar = 0;
    frame.resize(1000, 700);
    frame.show();
    QApplication::processEvents();
    ASSERT_NE(frame.StyleBar(), nullptr);
    // Paints of the bar and its buttons after the sheet closed.
    struct PaintCounter : QObject {
        int paints = 0;
        // Counts Paint events and returns false, so every event still reaches its widget.
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    const auto paintsAfter = [&](std::function<void(CDPropSheet&)> act) {
        // Paints already pending are delivered before the count is reset, so only those after the
        // sheet closed are counted.
        QApplication::processEvents();
        counter.paints = 0;
        for (QWidget* w : frame.StyleBar()->findChildren<QWidget*>())
            w->installEventFilter(&counter);
        frame.StyleBar()->installEventFilter(&counter);
        RunSheet(act);
        // Paints queued by the sheet closing and by the document update are delivered before the
        // count is read.
        QApplication::processEvents();
        // The filters are removed so a later call starts from the same set of watched widgets.
        for (QWidget* w : frame.StyleBar()->findChildren<QWidget*>())
            w->removeEventFilter(&counter);
        frame.StyleBar()->removeEventFilter(&counter);
        return counter.paints;
    };
    // A change on the Labels page leads to no repaint of the style bar.
    EXPECT_EQ(paintsAfter([](CDPropSheet& sheet) {
                  auto* box = Item<QComboBox>(OpenPage(sheet, kLabels), CDPropLabels::kPositionId);
                  box->setFocus();
                  QTest::keyClick(box, Qt::Key_Home);
              }),
              0);
    const int fullColor = fx.doc.m_bFullColorIcons;
    EXPECT_GT(paintsAfter([](CDPropSheet& sheet) {
                  auto* list = Item<CCheckListCtrl>(OpenPage(sheet, kGeneral), CDPropGeneral::kOptionsId);
                  // Row 1 is the full-colour option when the global setting is off. Toggling it
                  // must repaint the bar and flip the document's flag.
                  list->setCurrentRow(1);
                  list->setFocus();
                  QTest::keyClick(list, Qt::Key_Space);
              }),
              0);
    EXPECT_NE(fx.doc.m_bFullColorIcons, fullColor);
}

TEST_F(DiagramPropSheetTest, ToolsMenuOpensDiagramPropertiesAndScale)
{
    QMenu* tools = nullptr;
    // The Tools menu is found by its title, including the ampersand of its shortcut.
    for (QAction* top : frame.menuBar()->actions())
        if (top->text() == "&Tools")
            tools = top->menu();
    ASSERT_NE(tools, nullptr);
    const auto item = [&](int id) {
        // The action for a command ID has to be one of the Tools menu's own entries, so it is
        // shown to users there.
        QAction* action = frame.Commands().Action(id);
        EXPECT_TRUE(tools->actions().contains(action)) << id;
        return action;
    };
    bool sheetShown = false;
    // The handler closes the sheet with Cancel once it shows. Triggering the action must then have
    // opened it.
    WhenModalShows<CDPropSheet>([&](CDPropSheet&) { sheetShown = true; }, IDCANCEL);
    item(33070)->trigger();
    EXPECT_TRUE(sheetShown);
    bool scaleShown = false;
    WhenModalShows<ScaleDiagramDlg>([&](ScaleDiagramDlg&) { scaleShown = true; }, IDCANCEL);
    // 33026 opens the Scale Diagram dialog from the same menu.
    item(33026)->trigger();
    EXPECT_TRUE(scaleShown);
    EXPECT_EQ(DocText(fx.doc), before);
}

TEST_F(DiagramPropSheetTest, FixedMarginsAreSetOnEveryFigureInOneUndoStep)
{
    // The test starts from margin mode 0, where the fixed margin field is hidden.
    ASSERT_EQ(fx.doc.m_nFigMarginMode, 0);
    const int oldMargin = fx.doc.m_nFigMarginLeft;
    const uint32_t steps = fx.doc.UndoLogRef().m_nStepsRecorded;
    RunSheet([](CDPropSheet& sheet) {
        QWidget* page = OpenPage(sheet, kFormat);
        auto* margin = Item<QLineEdit>(page, CDPropFormat::kMarginId);
        EXPECT_FALSE(margin->isVisible());   // shown for Fixed only
        auto* fixed = Item<QAbstractButton>(page, CDPropFormat::kFixedId);
        // Clicking Fixed brings up the margin field, which the next line requires.
        QTest::mouseClick(fixed, Qt::LeftButton, {}, QPoint(6, fixed->height() / 2));
        ASSERT_TRUE(margin->isVisible());
        TypeOver(margin, "9");
        SaveShot(&sheet, "DiagramPropSheet_fixed_margins");
    });
    // 9 points in logical units (256 an inch), the same on all four sides.
    EXPECT_EQ(fx.doc.m_nFigMarginMode, 1);
    // 9 points is 9 × 256 / 72 = 32 units, on each of the four sides.
    for (int m : {fx.doc.m_nFigMarginLeft, fx.doc.m_nFigMarginRight, fx.doc.m_nFigMarginTop, fx.doc.m_nFigMarginBottom})
        EXPECT_EQ(m, 32);
    // The mode and all four margins form exactly one undo step, taken back by the Undo below.
    EXPECT_EQ(fx.doc.UndoLogRef().m_nStepsRecorded, steps + 1);
    fx.doc.UndoLastStep();
    EXPECT_EQ(fx.doc.m_nFigMarginLeft, oldMargin);
    EXPECT_EQ(fx.doc.m_nFigMarginBottom, oldMargin);
}

// "<none - use toolbar settings>" stores an empty name and asks nothing; a
// new style answered No becomes the default without touching any label.
// Each kind asks its own question.
TEST_F(DiagramPropSheetTest, LabelStyleNoneAndNoLeaveTheLabels)
{
    CFigStyle note;
    note.SetName("Note");
    note.Label = 1;
    ASSERT_TRUE(fx.doc.AddNewFigStyle(note));
    CFigure* label = fx.doc.AddAutoFigLabel(a, "L");
    ASSERT_NE(label, nullptr);
    const int labelStyle = label->m_nStyle;
    const struct {
        int combo;
        // A pointer to the document member each kind's combo writes, so one loop covers the
        // figure, flow and connector label styles.
        std::string CKavoDoc::*name;
        const char* question;
    } kinds[] = {
        {CDPropLabels::kFigLabelId, &CKavoDoc::m_strAutoLabelStyle,
         "Apply the new figure label style to all existing figure labels in this diagram?"},
        {CDPropLabels::kFlowLabelId, &CKavoDoc::m_strFlowLabelStyle,
         "Apply the new flow label style to all existing flow labels in this diagram?"},
        {CDPropLabels::kConLabelId, &CKavoDoc::m_strConLabelStyle,
         "Apply the new connector label style to all existing connector labels in this diagram?"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.combo);
        // The kind starts on "Note", so choosing none below is a real change.
        fx.doc.*k.name = "Note";
        const uint32_t steps = fx.doc.UndoLogRef().m_nStepsRecorded;
        RunSheet([&](CDPropSheet& sheet) {
            auto* box = Item<QComboBox>(OpenPage(sheet, kLabels), k.combo);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_End);
            EXPECT_EQ(QStringToAnsi(box->currentText()), "<none - use toolbar settings>");
        });
        // Choosing none asks no question and stores an empty name.
        EXPECT_TRUE(prompt.shown.empty());
        EXPECT_EQ(fx.doc.*k.name, "");

        // The queued No answers the question asked when "Note" is chosen again.
        prompt.QueueAnswer(IDNO);
        RunSheet([&](CDPropSheet& sheet) {
            auto* box = Item<QComboBox>(OpenPage(sheet, kLabels), k.combo);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Home);
            for (int i = box->findText("Note"); i > 0; --i)
                QTest::keyClick(box, Qt::Key_Down);
        });
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, k.question);
        EXPECT_EQ(fx.doc.*k.name, "Note");
        // With No, the default becomes "Note" but the existing label keeps its style and no undo
        // step is recorded.
        EXPECT_EQ(label->m_nStyle, labelStyle);
        EXPECT_EQ(fx.doc.UndoLogRef().m_nStepsRecorded, steps);
        prompt.shown.clear();
    }

    // All three changed at once: the questions come figure, flow, connector.
    for (const auto& k : kinds)
        fx.doc.*k.name = "";
    for (int i = 0; i < 3; ++i)
        prompt.QueueAnswer(IDNO);
    RunSheet([&](CDPropSheet& sheet) {
        QWidget* page = OpenPage(sheet, kLabels);
        for (const auto& k : kinds) {
            auto* box = Item<QComboBox>(page, k.combo);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Home);
            for (int i = box->findText("Note"); i > 0; --i)
                QTest::keyClick(box, Qt::Key_Down);
        }
    });
    ASSERT_EQ(prompt.shown.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(prompt.shown[i].text, kinds[i].question);
    EXPECT_EQ(label->m_nStyle, labelStyle);
}

// A spacing that is no preset opens on the default entry (64 units in inch
// units, 50 in centimetre units), and OK with the boxes untouched stores
// that default.
TEST_F(DiagramPropSheetTest, ASpacingThatIsNoPresetOpensOnTheDefaultEntryAndIsStoredAsIt)
{
    for (const auto& [metric, preset] : {std::pair{0, 64}, std::pair{1, 50}}) {
        SCOPED_TRACE(metric);
        Metric = metric;
        // 40 is no preset, so the boxes open on the default entry. That is 64 units in inch units
        // and 50 in centimetre units, and OK stores it on both axes of grid and snap.
        fx.doc.m_nGridX = fx.doc.m_nGridY = fx.doc.m_nSnapX = fx.doc.m_nSnapY = 40;
        // The values are captured by copy because the lambda runs later, inside RunSheet's modal
        // loop.
        RunSheet([inches = metric == 0, expected = preset](CDPropSheet& sheet) {
            QWidget* page = OpenPage(sheet, kGrid);
            for (int id : {CDPropGrid::kGridSpacingId, CDPropGrid::kSnapSpacingId})
                EXPECT_EQ(QStringToAnsi(Item<QComboBox>(page, id)->currentText()),
                          FormatLengthField(expected, 3, true, inches));
        });
        EXPECT_EQ(fx.doc.m_nGridX, preset);
        EXPECT_EQ(fx.doc.m_nGridY, preset);
        EXPECT_EQ(fx.doc.m_nSnapX, preset);
        EXPECT_EQ(fx.doc.m_nSnapY, preset);
    }
    // Metric is global, so it is set back to inch units for later tests.
    Metric = 0;
}

// A stored primary position outside 1 to 12 shows as "Below" and OK stores
// "Below"; a typed snap spacing reaches both of the document's values and the
// defaults new diagrams start from.
TEST_F(DiagramPropSheetTest, PositionFallsBackToBelowAndSnapSpacingBecomesTheDefault)
{
    const int oldX = SnapX, oldY = SnapY;
    // The snap defaults start at 16, so OK can be seen writing 128 into them.
    SnapX = SnapY = 16;
    // Sector 0 is outside 1 to 12, so the box falls back to "Below". OK then stores 8, Below's
    // position in the list plus one.
    fx.doc.m_nFigLblPrimarySector = 0;
    // With align to grid on, the snap spacing box is enabled and can be typed into.
    fx.doc.m_bAlignToGrid = 1;
    RunSheet([](CDPropSheet& sheet) {
        EXPECT_EQ(Item<QComboBox>(OpenPage(sheet, kLabels), CDPropLabels::kPositionId)->currentText(), "Below");
        auto* box = Item<QComboBox>(OpenPage(sheet, kGrid), CDPropGrid::kSnapSpacingId);
        ASSERT_TRUE(box->isEnabled());
        TypeOver(box->lineEdit(), "1/2");
    });
    EXPECT_EQ(fx.doc.m_nSnapX, 128);
    EXPECT_EQ(fx.doc.m_nSnapY, 128);
    EXPECT_EQ(SnapX, 128);
    EXPECT_EQ(SnapY, 128);
    EXPECT_EQ(fx.doc.m_nFigLblPrimarySector, 8);
    SnapX = oldX;
    SnapY = oldY;
}

// The loop radius takes 2 to 128 and waits for jogs (field and size
// button); "Fixed Separation" has its value field, 0 to 300, from 14.
TEST_F(DiagramPropSheetTest, LoopRadiusAndSeparationTakeTheirRanges)
{
    // With jogs off, both the loop radius field and its size button start disabled.
    fx.doc.m_bConnectorJogs = 0;
    RunSheet([this](CDPropSheet& sheet) {
        QWidget* page = OpenPage(sheet, kConnectors);
        auto* loop = Item<QLineEdit>(page, CDPropCon::kLoopId);
        QWidget* loopButton = Item<QWidget>(page, CDPropCon::kLoopButtonId);
        EXPECT_FALSE(loop->isEnabled());
        EXPECT_FALSE(loopButton->isEnabled());
        Item<QAbstractButton>(page, CDPropCon::kJogsId)->click();
        EXPECT_TRUE(loop->isEnabled());
        EXPECT_TRUE(loopButton->isEnabled());
        // 129 is one above the loop radius limit, so OK is refused and the sheet stays open.
        TypeOver(loop, "129");
        static_cast<QAbstractButton*>(GetDlgItem(&sheet, IDOK))->click();
        EXPECT_TRUE(sheet.isVisible());
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, "Enter a valid jog loop radius between 2 and 128");
        TypeOver(loop, "128");

        page = OpenPage(sheet, kFormat);
        auto* kind = Item<QComboBox>(page, CDPropFormat::kSpacingKindId);
        kind->setFocus();
        // End selects the last kind, "Fixed Separation", stored as 7. Its value field starts at
        // 14.
        QTest::keyClick(kind, Qt::Key_End);   // "Fixed Separation"
        auto* value = Item<QLineEdit>(page, CDPropFormat::kSpacingValueId);
        EXPECT_TRUE(value->isVisible());
        EXPECT_TRUE(value->isEnabled());
        EXPECT_EQ(value->text(), "14");
        // 301 is above the separation limit of 300, so a second refusal follows. 20 is then
        // accepted, and RunSheet presses OK.
        TypeOver(value, "301");
        static_cast<QAbstractButton*>(GetDlgItem(&sheet, IDOK))->click();
        EXPECT_TRUE(sheet.isVisible());
        ASSERT_EQ(prompt.shown.size(), 2u);
        EXPECT_EQ(prompt.shown[1].text, "Enter a valid separation between 0 and 300");
        TypeOver(value, "20");
    });
    // The final OK raises no third prompt.
    EXPECT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(fx.doc.m_bConnectorJogs, 1);
    EXPECT_EQ(fx.doc.m_nConnectorJogRadius, 128);
    EXPECT_EQ(fx.doc.m_nLineSpacingMode, 7);
    EXPECT_EQ(fx.doc.m_fLineSpacingValue, 20.0f);
}

// The Text Format page opens on the stored line spacing: its kind in the
// combo and, for kinds 5 to 7 only, its value in the "At:" field. Choosing
// "Single Spaced" then hides the field and stores 0.
TEST_F(DiagramPropSheetTest, LineSpacingOpensAsStoredAndSingleSpacedStoresZero)
{
    const struct {
        int kind;
        float value;
        const char* shown; // nullptr: no value field
    } cases[] = {
        {1, 0, nullptr}, {4, 0, nullptr}, {5, 150, "150%"}, {6, 18, "18"}, {7, 9, "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        fx.doc.m_nLineSpacingMode = c.kind;
        fx.doc.m_fLineSpacingValue = c.value;
        RunSheet([&c](CDPropSheet& sheet) {
            QWidget* page = OpenPage(sheet, kFormat);
            auto* kind = Item<QComboBox>(page, CDPropFormat::kSpacingKindId);
            // The combo shows the stored kind by its name at that index in kLineSpacingNames.
            EXPECT_EQ(kind->currentText(), kLineSpacingNames[c.kind]);
            auto* value = Item<QLineEdit>(page, CDPropFormat::kSpacingValueId);
            EXPECT_EQ(value->isVisible(), c.shown != nullptr);
            if (c.shown) {
                EXPECT_EQ(value->text(), c.shown);
            }
            kind->setFocus();
            // Home selects kind 0, "Single Spaced", which hides the field. OK then stores kind 0
            // with the value 0, whatever kind the case began with.
            QTest::keyClick(kind, Qt::Key_Home); // "Single Spaced"
            EXPECT_FALSE(value->isVisible());
        });
        EXPECT_EQ(fx.doc.m_nLineSpacingMode, 0);
        EXPECT_EQ(fx.doc.m_fLineSpacingValue, 0.0f);
    }
}

// The Shadows page shows a stored description in page values (opacity 127
// as 50 percent transparency, an x offset of 100 units as 28 points, a
// softness of 72 as 100 percent diffusion); a
// colour picked on its button is the shadow's colour after OK, and the
// size buttons of the Connectors page sit beside their fields.
TEST_F(DiagramPropSheetTest, ShadowPageShowsTheDescriptionAndTakesAPickedColour)
{
    fx.doc.m_shadowSpec.m_nOpacity = 127;
    // 100 units is 100 × 72 / 256 ≈ 28.1 points, shown as "28 pts".
    fx.doc.m_shadowSpec.m_nOffsetX = fx.doc.m_shadowSpec.m_nOffsetY = 100;
    fx.doc.m_shadowSpec.m_crColor = RGB(0, 0, 0);
    fx.doc.m_shadowSpec.m_nBlur = 72; // the softest
    RunSheet([](CDPropSheet& sheet) {
        QWidget* page = OpenPage(sheet, kShadows);
        EXPECT_EQ(Item<QLineEdit>(page, CDPropShadow::kDiffusionId)->text(), "100%");
        EXPECT_EQ(Item<QLineEdit>(page, CDPropShadow::kTransparencyId)->text(), "50%");
        EXPECT_EQ(Item<QSlider>(page, CDPropShadow::kTransparencySliderId)->value(), 50);
        EXPECT_EQ(Item<QLineEdit>(page, CDPropShadow::kOffsetId)->text(), "28 pts");
        EXPECT_EQ(Item<QSlider>(page, CDPropShadow::kOffsetSliderId)->value(), 28);
        // Picking red on the colour button updates the preview at once, before OK.
        PickColor(Item<CColorDropButton>(page, CDPropShadow::kColorId), RGB(255, 0, 0));
        auto* preview = Item<CFillPreviewWnd>(page, CDPropShadow::kPreviewId);
        EXPECT_EQ(preview->GetShadow().m_crColor, RGB(255, 0, 0));
        // The preview's outer size exceeds its client area by two pixels on each axis.
        EXPECT_EQ(preview->size() - preview->ClientSize(), QSize(2, 2)); // its one-pixel border
        // Each label left of its slider; the presets above all three rows.
        const auto left = [page](QWidget* w) { return w->mapTo(page, QPoint(0, 0)).x(); };
        for (const auto& [field, slider] : {std::pair{CDPropShadow::kTransparencyId, CDPropShadow::kTransparencySliderId},
                                            std::pair{CDPropShadow::kDiffusionId, CDPropShadow::kDiffusionSliderId},
                                            std::pair{CDPropShadow::kOffsetId, CDPropShadow::kOffsetSliderId}}) {
            SCOPED_TRACE(field);
            QWidget* f = Item<QWidget>(page, field);
            for (QLabel* label : page->findChildren<QLabel*>())
                if (label->buddy() == f) {
                    // Each field's label must end at or before the left edge of the field's
                    // slider.
                    EXPECT_LE(left(label) + label->width(), left(Item<QWidget>(page, slider)));
                }
            QWidget* presets = Item<QWidget>(page, CDPropShadow::kPresetsId);
            // The presets control must reach at least as far right as each field's right edge.
            EXPECT_GE(left(presets) + presets->width(), left(f) + f->width());
        }

        page = OpenPage(sheet, kConnectors);
        for (const auto& [field, button] : {std::pair{CDPropCon::kCornerId, CDPropCon::kCornerButtonId},
                                            std::pair{CDPropCon::kLoopId, CDPropCon::kLoopButtonId}}) {
            SCOPED_TRACE(field);
            QWidget* f = Item<QWidget>(page, field);
            QWidget* b = Item<QWidget>(page, button);
            // Each size button starts at or after its field's right edge.
            EXPECT_GE(b->mapTo(page, QPoint(0, 0)).x(), f->mapTo(page, QPoint(f->width(), 0)).x());
        }
    });
    EXPECT_EQ(fx.doc.m_shadowSpec.m_crColor, RGB(255, 0, 0));
    // Values left alone on the page keep their stored numbers after OK; only the colour changes.
    EXPECT_EQ(fx.doc.m_shadowSpec.m_nOpacity, 127);
    EXPECT_EQ(fx.doc.m_shadowSpec.m_nOffsetX, 100);
    EXPECT_EQ(fx.doc.m_shadowSpec.m_nType, 1);
}

// Each spacing box waits for its check box; a preset chosen from the grid
// spacing's list is stored. The style lists drop down 12 names at a time.
TEST_F(DiagramPropSheetTest, GridPageSpacingsFollowTheirBoxesAndTakeAChosenPreset)
{
    Metric = 0;
    // Thirteen label styles plus the library's first give more names than the twelve each list
    // shows at once.
    for (int i = 0; i < 13; ++i) {
        CFigStyle style;
        style.SetName("Label " + std::to_string(i));
        style.Label = 1;
        ASSERT_TRUE(fx.doc.AddNewFigStyle(style));
    }
    // The library's first style listed too, when it is a label style.
    fx.doc.m_figStyles.GetAt(0)->Label = 1;
    const std::string first = fx.doc.m_figStyles.GetAt(0)->m_strName;
    // Grid shown and align to grid are both off, so both spacing boxes start disabled.
    fx.doc.m_bShowGrid = 0;
    fx.doc.m_bAlignToGrid = 0;
    fx.doc.m_nGridX = fx.doc.m_nGridY = 64;
    RunSheet([&first](CDPropSheet& sheet) {
        QWidget* page = OpenPage(sheet, kLabels);
        for (int id : {CDPropLabels::kFigLabelId, CDPropLabels::kConLabelId, CDPropLabels::kFlowLabelId}) {
            SCOPED_TRACE(id);
            EXPECT_EQ(Item<QComboBox>(page, id)->maxVisibleItems(), 12);
            // The library's first style, now a label style, must appear in all three lists.
            EXPECT_GE(Item<QComboBox>(page, id)->findText(AnsiToQString(first)), 0);
        }
        page = OpenPage(sheet, kGrid);
        const auto left = [page](QWidget* w) { return w->mapTo(page, QPoint(0, 0)).x(); };
        for (const auto& [box, spacing] : {std::pair{CDPropGrid::kShowGridId, CDPropGrid::kGridSpacingId},
                                           std::pair{CDPropGrid::kSnapId, CDPropGrid::kSnapSpacingId}}) {
            SCOPED_TRACE(box);
            auto* combo = Item<QComboBox>(page, spacing);
            EXPECT_FALSE(combo->isEnabled());
            // The box starts its group at the left edge, over its spacing's label.
            for (QLabel* label : page->findChildren<QLabel*>())
                if (label->buddy() == combo) {
                    // Each check box starts at or left of its spacing's label.
                    EXPECT_LE(left(Item<QWidget>(page, box)), left(label));
                }
            auto* check = Item<QAbstractButton>(page, box);
            // Clicking each check box enables its spacing box, and OK stores both flags as 1.
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
            EXPECT_TRUE(combo->isEnabled());
        }
        auto* grid = Item<QComboBox>(page, CDPropGrid::kGridSpacingId);
        grid->setFocus();
        // Down moves from the 64-unit preset to the next one, half an inch, stored as 128 on both
        // axes.
        QTest::keyClick(grid, Qt::Key_Down); // the next preset: 1/2"
    });
    EXPECT_EQ(fx.doc.m_bShowGrid, 1);
    EXPECT_EQ(fx.doc.m_bAlignToGrid, 1);
    EXPECT_EQ(fx.doc.m_nGridX, 128);
    EXPECT_EQ(fx.doc.m_nGridY, 128);
}

// The first and the last primary position show as themselves among the
// twelve, and are stored when "Below" is chosen instead.
TEST_F(DiagramPropSheetTest, PositionsAtTheEndsOfTheRangeChangeToBelow)
{
    // Positions 1 and 12 are the first and last of the twelve entries, and are shown by name.
    const std::pair<int, const char*> ends[] = {{1, "Above Left"}, {12, "Left Bottom"}};
    for (const auto& [stored, name] : ends) {
        SCOPED_TRACE(stored);
        fx.doc.m_nFigLblPrimarySector = stored;
        RunSheet([name](CDPropSheet& sheet) {
            auto* box = Item<QComboBox>(OpenPage(sheet, kLabels), CDPropLabels::kPositionId);
            EXPECT_EQ(box->currentText(), name);
            EXPECT_EQ(box->count(), 12);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Home);
            // Seven Downs from Home reach index 7, "Below", which OK stores as 8.
            for (int i = 0; i < 7; ++i)
                QTest::keyClick(box, Qt::Key_Down);
            EXPECT_EQ(box->currentText(), "Below");
        });
        EXPECT_EQ(fx.doc.m_nFigLblPrimarySector, 8);
    }
}

// A label style name the library no longer has shows as "<none - use
// toolbar settings>", and OK stores what is shown: an empty name, no question.
TEST_F(DiagramPropSheetTest, ALabelStyleTheLibraryLacksIsStoredAsNone)
{
    // "Gone" names no style in the library, so the box opens on none and OK stores an empty name
    // without asking.
    fx.doc.m_strAutoLabelStyle = "Gone";
    RunSheet([](CDPropSheet& sheet) {
        auto* box = Item<QComboBox>(OpenPage(sheet, kLabels), CDPropLabels::kFigLabelId);
        EXPECT_EQ(QStringToAnsi(box->currentText()), "<none - use toolbar settings>");
    });
    EXPECT_EQ(fx.doc.m_strAutoLabelStyle, "");
    EXPECT_TRUE(prompt.shown.empty());
}

// The sheet opens again on the page it was closed on.
TEST_F(DiagramPropSheetTest, TheSheetReopensOnItsLastPage)
{
    // Even when the sheet is closed with Cancel, it remembers the page it was on, and the second
    // opening starts on Shadows.
    RunSheet([](CDPropSheet& sheet) { OpenPage(sheet, kShadows); }, IDCANCEL);
    RunSheet([](CDPropSheet& sheet) { EXPECT_EQ(sheet.GetTabControl()->currentIndex(), int(kShadows)); },
             IDCANCEL);
    EXPECT_EQ(DocText(fx.doc), before);
}
