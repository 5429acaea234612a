// The connector properties sheet driven through its widgets: a value changed
// on each page reaches the selected connectors, all Applies of one sheet are
// one undo step back to the saved text, Cancel writes nothing, values that
// differ among the selected connectors stay as they are unless changed, and
// a refused value keeps the sheet open on its page.
#include "common/CellPicture.h"
#include "common/DiagramFixture.h"
#include "common/FakeAppContext.h"
#include "common/TestSupport.h"
#include "controls/CCheckListCtrl.h"
#include "controls/CDropPaletteButton.h"
#include "controls/CEndSymbolButton.h"
#include "controls/CFlowIndicatorButton.h"
#include "controls/CLinePatternButton.h"
#include "controls/CStyleButtons.h"
#include "core/HelpRequest.h"
#include "core/Settings.h"
#include "controls/ui/CommandRecorder.h"
#include "core/UIMode.h"
#include "core/Units.h"
#include "dialogs/sheets/CConPage.h"
#include "dialogs/sheets/CConSheetCommands.h"
#include "dialogs/sheets/CConTabBehaviors.h"
#include "dialogs/sheets/CConTabEnds.h"
#include "dialogs/sheets/CConTabGeneral.h"
#include "dialogs/sheets/CConTabLine.h"
#include "dialogs/sheets/CConTabSheet.h"
#include "document/CStaple.h"
#include "document/EndSymbolCmds.h"
#include "document/ConStyleEdits.h"
#include "shapes/CConStylesLibrary.h"
#include "shapes/ShapeLibrary.h"
#include "editing/ui/ViewContextMenu.h"
#include "editing/ui/ViewEvents.h"
#include "platform/StringTable.h"
#include "render/PreviewSample.h"
#include "undo/UndoCodes.h"
#include "platform/ui/DlgItems.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <functional>
#include <vector>

namespace {

class ConPropertySheet : public testing::Test {
protected:
    void SetUp() override
    {
        CFigure* a = fx.AddBox(256, 256, 512, 256, "A");
        CFigure* b = fx.AddBox(1536, 256, 512, 256, "B");
        CFigure* c = fx.AddBox(256, 1280, 512, 256, "C");
        c1 = fx.Connect(a, b);
        c2 = fx.Connect(a, c);
        fx.doc.ClearSelection();
        fx.doc.Select(c1);
        fx.doc.Select(c2);
        fx.doc.ResetUndoLog();
        saved = DocText(fx.doc);
    }
    // Opens the sheet on the selection and runs `steps` once it shows.
    void RunSheet(const std::function<void(CCPTabSheet&)>& steps)
    {
        QTimer::singleShot(0, [steps] {
            auto* sheet = qobject_cast<CCPTabSheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            steps(*sheet);
            if (QApplication::activeModalWidget() == sheet)
                sheet->EndDialog(IDCANCEL);
        });
        OnConProperties(fx.doc, nullptr);
    }
    static void Click(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    }
    static void Show(CCPTabSheet& sheet, int page)
    {
        sheet.GetTabControl()->setCurrentIndex(page);
        ASSERT_EQ(sheet.GetActiveIndex(), page);
    }
    static void Type(QWidget* field, const char* text)
    {
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    static void Shot(CCPTabSheet& sheet, const char* name) { SaveShot(&sheet, name); }
    // Drops the page's picker and clicks its entry (0 the first).
    static void Pick(QWidget* page, int id, int entry)
    {
        auto* button = qobject_cast<CDropPaletteButton*>(GetDlgItem(page, id));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        CPalettePopup* popup = button->Popup();
        ASSERT_TRUE(popup && popup->isVisible());
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->ItemRect(kPaletteFirstId + UINT(entry)).center());
    }

    // The connector styles become "Thin" (1 pt) and "Thick" (6 pt), both in
    // the drop menu (which exists before the sheet opens).
    void ThinAndThickStyles()
    {
        fx.doc.m_conStyles.RemoveAll();
        for (const char* name : {"Thin", "Thick"}) {
            ConStyleValues v;
            v.name = name;
            v.inMenu = 1;
            v.props.LineWidth = SizeValueToCode(std::string(name) == "Thin" ? 1.0 : 6.0);
            ASSERT_TRUE(AddConStyle(fx.doc, v));
        }
    }

    DiagramFixture fx;
    CConnector* c1 = nullptr;
    CConnector* c2 = nullptr;
    std::string saved;
    CRecordingPrompt prompt;
};

TEST_F(ConPropertySheet, OneValueOnEachPageAndEveryApplyIsOneUndoStep)
{
    const int width = SizeValueToCode(4.0);
    const std::string lastEnd = fx.doc.m_strLastEnd;
    RunSheet([&](CCPTabSheet& sheet) {
        QAbstractButton* apply = sheet.Button(ID_APPLY_NOW);
        EXPECT_FALSE(apply->isEnabled());
        Show(sheet, 0);
        Click(GetDlgItem(sheet.GetActivePage(), CCTabGeneral::kManual));
        EXPECT_TRUE(apply->isEnabled());
        Shot(sheet, "con_props_general");
        // The route picture stands beside the assistance choices; the dots
        // check and its picture are never shown.
        EXPECT_TRUE(GetDlgItem(sheet.GetActivePage(), 2643)->isVisible());
        EXPECT_FALSE(GetDlgItem(sheet.GetActivePage(), CCTabGeneral::kDotsPicture)->isVisible());
        apply->click();
        EXPECT_FALSE(apply->isEnabled());

        Show(sheet, 1);
        Type(GetDlgItem(sheet.GetActivePage(), CCTabLine::kWidth), "4");
        Shot(sheet, "con_props_line");
        apply->click();

        Show(sheet, 2);
        Pick(sheet.GetActivePage(), CCTabEnds::kEnd2, 1);
        Shot(sheet, "con_props_ends");
        apply->click();

        Show(sheet, 3);
        auto* list = static_cast<CCTabBehaviors*>(sheet.GetActivePage())->List();
        list->setFocus();
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Space);
        Shot(sheet, "con_props_behaviors");
        Click(sheet.Button(IDOK));
    });
    for (const CConnector* c : {c1, c2}) {
        EXPECT_EQ(c->m_props.Behavior.low & (kConOrthoManual | kConOrthoOff), kConOrthoOff);
        EXPECT_EQ(c->m_props.LineWidth, width);
        EXPECT_EQ(c->m_props.End2, 1);
        EXPECT_TRUE(c->m_props.Behavior.low & kConNoJogs);
        EXPECT_FALSE(c->m_props.Behavior.low & kConNoFlow);
    }
    EXPECT_NE(DocText(fx.doc), saved);
    // The end chosen is remembered for the next connectors; undo leaves that.
    EXPECT_EQ(fx.doc.m_strLastEnd, fx.doc.m_endSymbols.GetAt(1)->m_strName);
    fx.doc.m_strLastEnd = lastEnd;
    ASSERT_TRUE(fx.doc.CanUndo());
    fx.doc.UndoLastStep();
    EXPECT_EQ(DocText(fx.doc), saved);
    EXPECT_FALSE(fx.doc.CanUndo());
}

TEST_F(ConPropertySheet, CancelWritesNothing)
{
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 1);
        Type(GetDlgItem(sheet.GetActivePage(), CCTabLine::kWidth), "9");
        Click(GetDlgItem(sheet.GetActivePage(), CCTabLine::kCurved));
        Click(sheet.Button(IDCANCEL));
    });
    EXPECT_EQ(DocText(fx.doc), saved);
    EXPECT_FALSE(fx.doc.CanUndo());
}

TEST_F(ConPropertySheet, DifferingValuesStayUnlessChanged)
{
    c1->m_props.LineWidth = SizeValueToCode(1.0);
    c2->m_props.LineWidth = SizeValueToCode(3.0);
    c2->m_props.End1Length = 64;
    saved = DocText(fx.doc);
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 1);
        QWidget* page = sheet.GetActivePage();
        EXPECT_EQ(qobject_cast<QLineEdit*>(GetDlgItem(page, CCTabLine::kWidth))->text(), "");
        Click(GetDlgItem(page, CCTabLine::kRounded));
        Shot(sheet, "con_props_mixed_line");
        Show(sheet, 2);
        EXPECT_EQ(qobject_cast<QLineEdit*>(GetDlgItem(sheet.GetActivePage(), CCTabEnds::kSize1))->text(), "");
        // The assistance radios add their bits: the curvature stays changed.
        Show(sheet, 0);
        Click(GetDlgItem(sheet.GetActivePage(), CCTabGeneral::kManual));
        Click(sheet.Button(IDOK));
    });
    EXPECT_EQ(c1->m_props.LineWidth, SizeValueToCode(1.0));
    EXPECT_EQ(c2->m_props.LineWidth, SizeValueToCode(3.0));
    EXPECT_EQ(c2->m_props.End1Length, 64);
    EXPECT_NE(c1->m_props.End1Length, 64);
    for (const CConnector* c : {c1, c2}) {
        EXPECT_EQ(c->m_props.Behavior.low & (kConRounded | kConCurved | kConSmoothed), kConRounded);
        EXPECT_EQ(c->m_props.Behavior.low & (kConOrthoManual | kConOrthoOff), kConOrthoOff);
    }
    fx.doc.UndoLastStep();
    EXPECT_EQ(DocText(fx.doc), saved);
}

TEST_F(ConPropertySheet, ARefusedValueKeepsTheSheetOnItsPage)
{
    bool stillOpen = false;
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 1);
        QWidget* width = GetDlgItem(sheet.GetActivePage(), CCTabLine::kWidth);
        width->setFocus();
        QTest::keyClick(width, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(width, "99");
        Click(sheet.Button(IDOK));
        stillOpen = QApplication::activeModalWidget() == &sheet;
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        // Another page cannot be shown either.
        sheet.GetTabControl()->setCurrentIndex(3);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_EQ(prompt.shown[0].text, "Enter a valid line width between 0 and 72");
    EXPECT_EQ(DocText(fx.doc), saved);
}

// The size pickers beside the fields set exactly their property; the
// width picker starts at "Fine" (no "None" for a line).
TEST_F(ConPropertySheet, SizePickersSetTheirProperty)
{
    const CConProps before = c1->m_props;
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 1);
        QWidget* line = sheet.GetActivePage();
        Pick(line, CCTabLine::kWidthPicker, 3);   // "Very Heavy\t3 pt"
        EXPECT_EQ(qobject_cast<QLineEdit*>(GetDlgItem(line, CCTabLine::kWidth))->text(), "3 pt");
        // The flow pickers wait for the flow check.
        EXPECT_FALSE(GetDlgItem(line, CCTabLine::kFlowSpacingPicker)->isEnabled());
        Shot(sheet, "con_props_line_pickers");
        Show(sheet, 2);
        QWidget* ends = sheet.GetActivePage();
        Pick(ends, CCTabEnds::kBorderPicker, 4);   // "Very Heavy\t3 pt"
        Shot(sheet, "con_props_ends_pickers");
        Click(sheet.Button(IDOK));
    });
    for (const CConnector* c : {c1, c2}) {
        EXPECT_EQ(c->m_props.LineWidth, 11);
        EXPECT_EQ(c->m_props.EndBorderWidth, 11);
        CConProps rest = c->m_props;
        rest.LineWidth = before.LineWidth;
        rest.EndBorderWidth = before.EndBorderWidth;
        EXPECT_EQ(std::memcmp(&rest, &before, sizeof rest), 0);
    }
    fx.doc.UndoLastStep();
    EXPECT_EQ(DocText(fx.doc), saved);
}

// A connector inside a group changes only when the user answers Yes to the
// question; either way the apply is one undo step.
TEST_F(ConPropertySheet, GroupedConnectorsChangeOnlyWhenTheUserSaysSo)
{
    const int promptSetting = PromptForApplyToGroups, apply = ApplyToGroups;
    PromptForApplyToGroups = 1;
    fx.doc.ClearSelection();
    fx.doc.Select(c2->m_pFig1);
    fx.doc.Select(c2->m_pFig2);
    fx.doc.OnGroup();
    ASSERT_NE(c2->m_pGroup, nullptr);
    fx.doc.Select(c1);
    fx.doc.ResetUndoLog();
    saved = DocText(fx.doc);
    const int width = c2->m_props.LineWidth;
    for (const int answer : {IDNO, IDYES}) {
        prompt.QueueAnswer(answer);
        RunSheet([&](CCPTabSheet& sheet) {
            Show(sheet, 1);
            Type(GetDlgItem(sheet.GetActivePage(), CCTabLine::kWidth), "6");
            Click(sheet.Button(IDOK));
        });
        ASSERT_FALSE(prompt.shown.empty());
        EXPECT_EQ(prompt.shown.back().text, FindResString(820));
        EXPECT_EQ(c1->m_props.LineWidth, SizeValueToCode(6.0));
        EXPECT_EQ(c2->m_props.LineWidth, answer == IDYES ? SizeValueToCode(6.0) : width) << answer;
        EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_CONPROPS);
        EXPECT_EQ(DocText(fx.doc), saved);
        EXPECT_FALSE(fx.doc.CanUndo());
    }
    PromptForApplyToGroups = promptSetting;
    ApplyToGroups = apply;
}

// A label stapled to a changed connector is put back on it in the apply's
// own undo step.
TEST_F(ConPropertySheet, StaplesFollowInTheSameUndoStep)
{
    CFigure* label = fx.AddBox(900, 900, 200, 100, "L");
    auto* staple = new CStaple(&fx.doc);
    staple->MakeConLbl(c1, c1->GetMidPoint(), label, 127, 127);
    ASSERT_TRUE(fx.doc.AddStapleWithId(staple));
    // The label is away from its place: the next staple pass moves it.
    staple->ClearSnapshots();
    fx.doc.ResetUndoLog();
    saved = DocText(fx.doc);
    const CRect away = label->m_rect;
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 1);
        Click(GetDlgItem(sheet.GetActivePage(), CCTabLine::kCurved));
        Click(sheet.Button(IDOK));
    });
    EXPECT_NE(label->m_rect, away);
    EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_CONPROPS);
    EXPECT_EQ(label->m_rect, away);
    EXPECT_EQ(DocText(fx.doc), saved);
}

namespace {
// A main window of 800 x 600 on the test platform's screen, which is as wide.
constexpr int kMainRight = 800, kMainBottom = 600;

struct ScreenContext : FakeAppContext {
    bool GetMainWindowRect(CRect& rc) override
    {
        rc = CRect(0, 0, kMainRight, kMainBottom);
        return true;
    }
};
} // namespace

// One connector: the sheet stands beside its ends, never over them, and
// inside the main window; it goes to the other side when there is no room.
TEST_F(ConPropertySheet, TheSheetStandsBesideTheConnector)
{
    ScreenContext context;
    IAppContext* previous = GetAppContext();
    SetAppContext(&context);
    // Room on the right; none there, so on the left; none beside it or below,
    // so above it.
    const CRect cases[] = {CRect(10, 60, 40, 100), CRect(700, 60, 760, 100), CRect(150, 480, 250, 500)};
    for (const CRect& ends : cases) {
        int differs[kDiffCount] = {};
        CCPTabSheet sheet(nullptr, &fx.doc, -1, c1->m_props, false, differs, &ends);
        QRect placed;
        QTimer::singleShot(0, [&] {
            placed = sheet.geometry();
            sheet.EndDialog(IDCANCEL);
        });
        sheet.DoModal();
        const CRect rc(placed.left(), placed.top(), placed.right() + 1, placed.bottom() + 1);
        CRect overlap;
        EXPECT_FALSE(overlap.IntersectRect(rc, ends)) << ends.left;
        EXPECT_GE(rc.left, 0);
        EXPECT_GE(rc.top, 0);
        EXPECT_LE(rc.right, kMainRight - 5) << ends.left;
        EXPECT_LE(rc.bottom, kMainBottom - 5) << ends.left;
    }
    SetAppContext(previous);
}

// A style chosen in the General page's picker is the based-on style: the
// combo shows it, and OK gives the connectors its index and properties.
TEST_F(ConPropertySheet, ThePickerBasesTheConnectorsOnAStyle)
{
    CConStylesLibrary& lib = fx.doc.m_conStyles;
    lib.RemoveAll();
    ConStyleValues v;
    v.name = "Thick";
    v.inMenu = 1;   // the picker offers the styles of the drop menu
    v.props.LineWidth = SizeValueToCode(6.0);
    ASSERT_TRUE(AddConStyle(fx.doc, v));
    fx.doc.ResetUndoLog();
    saved = DocText(fx.doc);
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 0);
        QWidget* page = sheet.GetActivePage();
        auto* picker = qobject_cast<CStylePickerButton*>(GetDlgItem(page, CCTabGeneral::kStylesPicker));
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(picker->isVisible());
        EXPECT_EQ(picker->GetCurSel(), -1);   // several connectors: no style shown
        QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(8, picker->height() / 2));
        CPalettePopup* popup = picker->CategoryPopup(0);
        ASSERT_TRUE(popup && popup->isVisible());
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->ItemRect(kPaletteFirstId).center());
        EXPECT_EQ(qobject_cast<QComboBox*>(GetDlgItem(page, CCTabGeneral::kBasedOn))->currentText(), "Thick");
        Shot(sheet, "con_props_general_picker");
        Click(sheet.Button(IDOK));
    });
    for (const CConnector* c : {c1, c2}) {
        EXPECT_EQ(c->m_nStyle, 0);
        EXPECT_EQ(c->m_props.LineWidth, SizeValueToCode(6.0));
    }
    fx.doc.UndoLastStep();
    EXPECT_EQ(DocText(fx.doc), saved);
}

// Help opens topic 310 from the button and from F1.
TEST_F(ConPropertySheet, HelpOpensItsTopic)
{
    std::vector<uint32_t> topics;
    SetHelpHandler([&](uint32_t topic) { topics.push_back(topic); });
    RunSheet([&](CCPTabSheet& sheet) {
        QPushButton* help = sheet.Button(IDHELP);
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        Click(help);
        QTest::keyClick(&sheet, Qt::Key_F1);
    });
    SetHelpHandler(nullptr);
    EXPECT_EQ(topics, (std::vector<uint32_t>{310, 310}));
    EXPECT_EQ(DocText(fx.doc), saved);
}

// Each behaviour row stands for its own flag-word bit: loading shows the
// bits, and ticking a row changes that bit only.
TEST_F(ConPropertySheet, EachBehaviorRowIsItsOwnBit)
{
    const DWORD bits[] = {0x40, 0x80, 0x40000000};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        c1->m_props.Behavior.low = c2->m_props.Behavior.low = bits[(row + 1) % 3];
        const DWORD before = c1->m_props.Behavior.low;
        RunSheet([&](CCPTabSheet& sheet) {
            Show(sheet, 3);
            auto* list = static_cast<CCTabBehaviors*>(sheet.GetActivePage())->List();
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(list->GetCheck(i) != 0, i == (row + 1) % 3) << i;
                EXPECT_EQ(list->item(i)->text().toStdString(), FindResString(i == 2 ? 802 : 797 + i)) << i;
            }
            list->setFocus();
            list->setCurrentRow(row);
            QTest::keyClick(list, Qt::Key_Space);
            Click(sheet.Button(IDOK));
        });
        for (const CConnector* c : {c1, c2}) {
            EXPECT_EQ(c->m_props.Behavior.low, before | bits[row]);
            EXPECT_EQ(c->m_props.Behavior.high, 0u);
        }
        fx.doc.UndoLastStep();
    }
}

// The Line page shows the curvature and the corner join the connectors
// have: Rounded before Curved before Smoothed, Round for join 0.
TEST_F(ConPropertySheet, TheLinePageShowsCurvatureAndCorners)
{
    const struct {
        DWORD bits;
        int join;
        int curve, corner;
    } cases[] = {
        {0, 0, CCTabLine::kStraight, CCTabLine::kRound},
        {0x10 | 0x2 | 0x8, 4096, CCTabLine::kRounded, CCTabLine::kBevel},
        {0x2 | 0x8, 8192, CCTabLine::kCurved, CCTabLine::kMiter},
        {0x8, 0, CCTabLine::kSmoothed, CCTabLine::kRound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        for (CConnector* con : {c1, c2}) {
            con->m_props.Behavior.low = c.bits;
            con->m_props.Join = c.join;
        }
        RunSheet([&](CCPTabSheet& sheet) {
            Show(sheet, 1);
            QWidget* page = sheet.GetActivePage();
            for (int id : {CCTabLine::kStraight, CCTabLine::kRounded, CCTabLine::kCurved, CCTabLine::kSmoothed,
                           CCTabLine::kMiter, CCTabLine::kRound, CCTabLine::kBevel})
                EXPECT_EQ(qobject_cast<QAbstractButton*>(GetDlgItem(page, id))->isChecked(),
                          id == c.curve || id == c.corner)
                    << id;
            EXPECT_FALSE(sheet.Button(ID_APPLY_NOW)->isEnabled());
        });
    }
}

// The Line page shows the connectors' pattern, and its radios store the
// curvature bits (16, 2, 8, none) and the corner join (8192, 0, 4096).
TEST_F(ConPropertySheet, TheLineRadiosStoreCurvatureAndCorners)
{
    const struct {
        int curve;
        DWORD bits;
        int corner, join;
    } cases[] = {
        {CCTabLine::kStraight, 0, CCTabLine::kMiter, 8192},
        {CCTabLine::kCurved, 0x2, CCTabLine::kBevel, 4096},
        {CCTabLine::kSmoothed, 0x8, CCTabLine::kRound, 0},
        {CCTabLine::kRounded, 0x10, CCTabLine::kMiter, 8192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.curve);
        for (CConnector* con : {c1, c2}) {
            con->m_props.PenStyle = 2;
            con->m_props.Behavior.low = c.curve == CCTabLine::kRounded ? 0x8 : 0x10;
            con->m_props.Join = c.join == 0 ? 4096 : 0;
        }
        RunSheet([&](CCPTabSheet& sheet) {
            Show(sheet, 1);
            QWidget* page = sheet.GetActivePage();
            EXPECT_EQ(qobject_cast<CLinePatternButton*>(GetDlgItem(page, CCTabLine::kPattern))->GetPattern(), 2);
            Click(GetDlgItem(page, c.curve));
            Click(GetDlgItem(page, c.corner));
            Click(sheet.Button(IDOK));
        });
        for (const CConnector* con : {c1, c2}) {
            EXPECT_EQ(con->m_props.Behavior.low & 0x1A, c.bits);
            EXPECT_EQ(con->m_props.Join, c.join);
            EXPECT_EQ(con->m_props.PenStyle, 2);
        }
    }
}

// A corner radio stays where it was clicked: through the page's reload after
// the click, a visit to another page, an Apply and the next opening of the
// sheet; the connectors take its join (Miter 8192, Round 0, Bevel 4096),
// and undo takes the sheet's one step back.
TEST_F(ConPropertySheet, ACornerRadioStaysWhereItWasClicked)
{
    const struct {
        int corner, join, from;
    } cases[] = {
        {CCTabLine::kMiter, 8192, 0},    {CCTabLine::kMiter, 8192, 4096}, {CCTabLine::kBevel, 4096, 0},
        {CCTabLine::kBevel, 4096, 8192}, {CCTabLine::kRound, 0, 8192},    {CCTabLine::kRound, 0, 4096},
    };
    const auto expectShown = [](CCPTabSheet& sheet, int corner) {
        QWidget* page = sheet.GetActivePage();
        for (int id : {CCTabLine::kMiter, CCTabLine::kRound, CCTabLine::kBevel})
            EXPECT_EQ(qobject_cast<QAbstractButton*>(GetDlgItem(page, id))->isChecked(), id == corner) << id;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.corner << " from " << c.from);
        for (CConnector* con : {c1, c2})
            con->m_props.Join = c.from;
        fx.doc.ResetUndoLog();
        const std::string before = DocText(fx.doc);
        RunSheet([&](CCPTabSheet& sheet) {
            Show(sheet, 1);
            Click(GetDlgItem(sheet.GetActivePage(), c.corner));
            expectShown(sheet, c.corner);
            Show(sheet, 2);
            Show(sheet, 1);
            expectShown(sheet, c.corner);
            Click(sheet.Button(ID_APPLY_NOW));
            expectShown(sheet, c.corner);
            for (const CConnector* con : {c1, c2})
                EXPECT_EQ(con->m_props.Join, c.join);
            Click(sheet.Button(IDOK));
        });
        RunSheet([&](CCPTabSheet& sheet) {
            Show(sheet, 1);
            expectShown(sheet, c.corner);
        });
        EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_CONPROPS);
        EXPECT_EQ(DocText(fx.doc), before);
        EXPECT_FALSE(fx.doc.CanUndo());
    }
}

// Without a line (pattern 5) width, colour and corners are off and keep
// their values; the flow check gives flow symbols of kind 5 or none; a
// spacing of 0 is refused.
TEST_F(ConPropertySheet, NoLineAndTheFlowCheck)
{
    for (CConnector* c : {c1, c2}) {
        c->m_props.PenStyle = 5;
        c->m_props.FIType = -1;
    }
    const int width = c1->m_props.LineWidth;
    saved = DocText(fx.doc);
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 1);
        QWidget* page = sheet.GetActivePage();
        for (int id : {CCTabLine::kWidth, CCTabLine::kWidthPicker, CCTabLine::kColor, CCTabLine::kMiter,
                       CCTabLine::kRound, CCTabLine::kBevel})
            EXPECT_FALSE(GetDlgItem(page, id)->isEnabled()) << id;
        EXPECT_TRUE(GetDlgItem(page, CCTabLine::kPattern)->isEnabled());
        EXPECT_FALSE(GetDlgItem(page, CCTabLine::kFlowSpacing)->isEnabled());
        Click(GetDlgItem(page, CCTabLine::kFlow));
        EXPECT_TRUE(GetDlgItem(page, CCTabLine::kFlowSpacing)->isEnabled());
        Shot(sheet, "con_props_line_noline_flow");
        Type(GetDlgItem(page, CCTabLine::kFlowSpacing), "0");
        Click(sheet.Button(IDOK));
        ASSERT_EQ(QApplication::activeModalWidget(), &sheet);
        Type(GetDlgItem(page, CCTabLine::kFlowSpacing), "1");
        Click(sheet.Button(IDOK));
    });
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_EQ(prompt.shown[0].text, "Enter a valid flow symbol spacing between 1 and 432");
    for (const CConnector* c : {c1, c2}) {
        EXPECT_EQ(c->m_props.FIType, 5);
        EXPECT_EQ(c->m_props.PenStyle, 5);
        EXPECT_EQ(c->m_props.LineWidth, width);
    }
    // And off again: no flow symbols.
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 1);
        Click(GetDlgItem(sheet.GetActivePage(), CCTabLine::kFlow));
        Click(sheet.Button(IDOK));
    });
    for (const CConnector* c : {c1, c2})
        EXPECT_EQ(c->m_props.FIType, -1);
    fx.doc.UndoLastStep();
    fx.doc.UndoLastStep();
    EXPECT_EQ(DocText(fx.doc), saved);
}

// An end without a symbol has no fill or size to set; a filled symbol is
// filled black, and leaving one for an open symbol fills the end white.
TEST_F(ConPropertySheet, EndSymbolsSetTheirFillAndControls)
{
    const ShapeLibrary& ends = fx.doc.m_endSymbols;
    int filled = -1, open = -1;
    for (int i = 1; i < ends.GetCount(); ++i) {
        if (filled < 0 && ends.GetAt(i)->Silhouette)
            filled = i;
        if (open < 0 && !ends.GetAt(i)->Silhouette)
            open = i;
    }
    ASSERT_GT(filled, 0);
    ASSERT_GT(open, 0);
    for (CConnector* c : {c1, c2}) {
        c->m_props.End1 = 0;
        c->m_props.End1FillColor = RGB(10, 20, 30);
    }
    // Each picker shows its own end's symbol.
    for (CConnector* c : {c1, c2}) {
        c->m_props.End1 = open;
        c->m_props.End2 = filled;
    }
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 2);
        QWidget* page = sheet.GetActivePage();
        EXPECT_EQ(qobject_cast<CEndSymbolButton*>(GetDlgItem(page, CCTabEnds::kEnd1))->GetSymbol(), open);
        EXPECT_EQ(qobject_cast<CEndSymbolButton*>(GetDlgItem(page, CCTabEnds::kEnd2))->GetSymbol(), filled);
    });
    for (CConnector* c : {c1, c2})
        c->m_props.End1 = c->m_props.End2 = 0;
    const struct {
        int symbol;
        COLORREF fill;
    } steps[] = {{open, RGB(10, 20, 30)}, {filled, 0}, {open, 0xFFFFFF}, {0, 0xFFFFFF}};
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 2);
        QWidget* page = sheet.GetActivePage();
        for (const auto& s : steps) {
            SCOPED_TRACE(s.symbol);
            Pick(page, CCTabEnds::kEnd1, s.symbol);
            const bool on = s.symbol != 0;
            for (int id : {CCTabEnds::kFill1, CCTabEnds::kSize1, CCTabEnds::kSizePicker1, 2530, 3050})
                EXPECT_EQ(GetDlgItem(page, id)->isEnabled(), on) << id;
            Click(sheet.Button(ID_APPLY_NOW));
            for (const CConnector* c : {c1, c2}) {
                EXPECT_EQ(c->m_props.End1, s.symbol);
                EXPECT_EQ(c->m_props.End1FillColor, s.fill);
            }
        }
    });
}

// Moving between symbols without the filled flag leaves each connector's end
// fill as it was; only choosing a filled symbol, or leaving one, sets the
// fill of every selected connector. Each end's fill and size rows follow that
// end's own symbol.
TEST_F(ConPropertySheet, OnlyAFilledSymbolSetsTheEndFill)
{
    const ShapeLibrary& ends = fx.doc.m_endSymbols;
    std::vector<int> open;
    int filled = -1;
    for (int i = 1; i < ends.GetCount(); ++i) {
        if (!ends.GetAt(i)->Silhouette)
            open.push_back(i);
        else if (filled < 0)
            filled = i;
    }
    ASSERT_GE(open.size(), 2u);
    ASSERT_GT(filled, 0);
    const COLORREF own[] = {RGB(10, 20, 30), RGB(40, 50, 60)};
    const COLORREF kKept = CLR_INVALID;
    const struct {
        int from, to;
        COLORREF fill;
    } cases[] = {
        {0, open[0], kKept},         {open[0], open[1], kKept}, {open[0], 0, kKept},
        {filled, open[0], 0xFFFFFF}, {open[0], filled, 0},
    };
    for (const bool second : {false, true}) {
        const int picker = second ? CCTabEnds::kEnd2 : CCTabEnds::kEnd1;
        const auto rows = second ? std::vector<int>{CCTabEnds::kFill2, CCTabEnds::kSize2, CCTabEnds::kSizePicker2, 2531, 3047}
                                 : std::vector<int>{CCTabEnds::kFill1, CCTabEnds::kSize1, CCTabEnds::kSizePicker1, 2530, 3050};
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "end " << (second ? 2 : 1) << ": " << c.from << " -> " << c.to);
            for (int k = 0; k < 2; ++k) {
                CConProps& p = (k ? c2 : c1)->m_props;
                p.End1 = p.End2 = 0;
                (second ? p.End2 : p.End1) = c.from;
                (second ? p.End2FillColor : p.End1FillColor) = own[k];
            }
            RunSheet([&](CCPTabSheet& sheet) {
                Show(sheet, 2);
                QWidget* page = sheet.GetActivePage();
                Pick(page, picker, c.to);
                for (int id : rows)
                    EXPECT_EQ(GetDlgItem(page, id)->isEnabled(), c.to != 0) << id;
                Click(sheet.Button(IDOK));
            });
            for (int k = 0; k < 2; ++k) {
                const CConProps& p = (k ? c2 : c1)->m_props;
                EXPECT_EQ(second ? p.End2 : p.End1, c.to);
                EXPECT_EQ(second ? p.End2FillColor : p.End1FillColor, c.fill == kKept ? own[k] : c.fill);
            }
        }
    }
}

// Each end's title, symbol picker, fill row and size row stand top to
// bottom in a column of their own, the picker as wide as the rows under it,
// nothing lying over anything else; on a tall sheet the rows keep together
// at the top rather than spreading over the page.
TEST_F(ConPropertySheet, TheEndsPageLaysEachEndOutInItsColumn)
{
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 2);
        sheet.resize(sheet.width(), sheet.height() + 300);
        QApplication::processEvents();
        QWidget* page = sheet.GetActivePage();
        const auto at = [page](int id) {
            const QWidget* w = GetDlgItem(page, id);
            return w ? QRect(w->mapTo(page, QPoint(0, 0)), w->size()) : QRect();
        };
        const int ends[2][6] = {
            {3050, CCTabEnds::kEnd1, 2530, CCTabEnds::kFill1, CCTabEnds::kSizePicker1, CCTabEnds::kSize1},
            {3047, CCTabEnds::kEnd2, 2531, CCTabEnds::kFill2, CCTabEnds::kSizePicker2, CCTabEnds::kSize2}};
        std::vector<int> all{CCTabEnds::kBorderPicker, CCTabEnds::kBorder};
        for (const auto& e : ends) {
            SCOPED_TRACE(e[0]);
            const QRect title = at(e[0]), symbol = at(e[1]), label = at(e[2]), fill = at(e[3]);
            const QRect picker = at(e[4]), size = at(e[5]);
            EXPECT_LT(title.bottom(), symbol.top());
            EXPECT_LT(symbol.bottom(), std::min(label.top(), fill.top()));
            EXPECT_LT(std::max(label.bottom(), fill.bottom()), std::min(picker.top(), size.top()));
            EXPECT_LT(label.right(), fill.left());
            EXPECT_LT(picker.right(), size.left());
            EXPECT_LE(symbol.left(), label.left());
            EXPECT_GE(symbol.right(), fill.left());
            all.insert(all.end(), std::begin(e), std::end(e));
        }
        EXPECT_LT(at(ends[0][0]).right(), at(ends[1][0]).left());
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(at(all[i]).intersects(at(all[j]))) << all[i] << " lies over " << all[j];
        EXPECT_LT(at(CCTabEnds::kBorder).bottom(), page->height() / 2);
    });
}

// The assistance radios show bits 1 and 32 of the flag word (the third only
// while automated routing is enabled) and store them back.
TEST_F(ConPropertySheet, AssistanceRadiosFollowTheirBits)
{
    const int enabled = EnableAutoOrthogonal;
    const struct {
        int autoOrtho;
        DWORD bits;
        int shown;
        int click;
        DWORD stored;
    } cases[] = {
        {1, 0x0, CCTabGeneral::kGuided, CCTabGeneral::kAutomated, 0x21},
        {1, 0x1, CCTabGeneral::kGuided, CCTabGeneral::kManual, 0x20},
        {1, 0x21, CCTabGeneral::kAutomated, CCTabGeneral::kGuided, 0x0},
        {1, 0x20, CCTabGeneral::kManual, CCTabGeneral::kAutomated, 0x21},
        {0, 0x21, CCTabGeneral::kAutomated, CCTabGeneral::kGuided, 0x0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        EnableAutoOrthogonal = c.autoOrtho;
        for (CConnector* con : {c1, c2})
            con->m_props.Behavior.low = c.bits;
        RunSheet([&](CCPTabSheet& sheet) {
            Show(sheet, 0);
            QWidget* page = sheet.GetActivePage();
            EXPECT_EQ(GetDlgItem(page, CCTabGeneral::kAutomated)->isVisible(), c.autoOrtho != 0);
            for (int id : {CCTabGeneral::kManual, CCTabGeneral::kGuided, CCTabGeneral::kAutomated})
                EXPECT_EQ(qobject_cast<QAbstractButton*>(GetDlgItem(page, id))->isChecked(), id == c.shown) << id;
            Click(GetDlgItem(page, c.click));
            Click(sheet.Button(IDOK));
        });
        for (const CConnector* con : {c1, c2})
            EXPECT_EQ(con->m_props.Behavior.low & 0x21, c.stored);
    }
    EnableAutoOrthogonal = enabled;
}

// Connectors of different styles show the empty based-on entry and keep
// their styles; binding one connector that differs from its style asks
// whether to take the style's values now.
TEST_F(ConPropertySheet, BasedOnAndBind)
{
    CConStylesLibrary& lib = fx.doc.m_conStyles;
    ThinAndThickStyles();
    c1->m_nStyle = 0;
    c2->m_nStyle = 1;
    fx.doc.ResetUndoLog();
    saved = DocText(fx.doc);
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 0);
        auto* combo = qobject_cast<QComboBox*>(GetDlgItem(sheet.GetActivePage(), CCTabGeneral::kBasedOn));
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(combo->currentText(), "");
        EXPECT_EQ(combo->itemText(1), "<none>");
        auto* picker = qobject_cast<CConStyleButton*>(GetDlgItem(sheet.GetActivePage(), CCTabGeneral::kStylesPicker));
        EXPECT_EQ(picker->GetCurSel(), -1);
        Show(sheet, 1);
        Type(GetDlgItem(sheet.GetActivePage(), CCTabLine::kWidth), "2");
        Click(sheet.Button(IDOK));
    });
    EXPECT_EQ(c1->m_nStyle, 0);
    EXPECT_EQ(c2->m_nStyle, 1);
    EXPECT_EQ(c2->m_props.LineWidth, SizeValueToCode(2.0));
    fx.doc.UndoLastStep();
    EXPECT_EQ(DocText(fx.doc), saved);

    // Another entry chosen, then the empty one again: list and picker show no
    // style once more, and each connector keeps its own.
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 0);
        QWidget* page = sheet.GetActivePage();
        auto* combo = qobject_cast<QComboBox*>(GetDlgItem(page, CCTabGeneral::kBasedOn));
        combo->setFocus();
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up})
            QTest::keyClick(combo, key);
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(qobject_cast<CConStyleButton*>(GetDlgItem(page, CCTabGeneral::kStylesPicker))->GetCurSel(), -1);
        Click(sheet.Button(IDOK));
    });
    EXPECT_EQ(c1->m_nStyle, 0);
    EXPECT_EQ(c2->m_nStyle, 1);
    fx.doc.UndoLastStep();
    EXPECT_EQ(DocText(fx.doc), saved);

    // One connector of "Thick" drawn thinner than its style.
    fx.doc.ClearSelection();
    fx.doc.Select(c2);
    c2->m_props.BindToStyle = 0;
    const COLORREF styleColor = lib.GetAt(1)->m_props.Color;
    // Differing in the width only, or in the colour as well; or, from an
    // unbound style, in nothing but the bind flag itself: no question then.
    const struct {
        int answer;
        COLORREF color;
        double width;
        int styleBind;
    } binds[] = {{IDNO, styleColor, 2.0, 1}, {IDYES, styleColor ^ 0x0F0F0F, 2.0, 1}, {0, styleColor, 6.0, 0}};
    for (const auto& [answer, color, width, styleBind] : binds) {
        SCOPED_TRACE(answer);
        lib.GetAt(1)->m_props.BindToStyle = styleBind;
        if (!styleBind)
            c2->m_props = lib.GetAt(1)->m_props;
        c2->m_props.LineWidth = SizeValueToCode(width);
        c2->m_props.Color = color;
        prompt.shown.clear();
        if (answer)
            prompt.QueueAnswer(answer);
        RunSheet([&](CCPTabSheet& sheet) {
            Show(sheet, 0);
            auto* combo = qobject_cast<QComboBox*>(GetDlgItem(sheet.GetActivePage(), CCTabGeneral::kBasedOn));
            EXPECT_EQ(combo->currentText(), "Thick");
            EXPECT_EQ(qobject_cast<CConStyleButton*>(GetDlgItem(sheet.GetActivePage(), CCTabGeneral::kStylesPicker))
                          ->GetCurSel(),
                      1);
            Click(GetDlgItem(sheet.GetActivePage(), CCTabGeneral::kBind));
            Click(sheet.Button(IDOK));
        });
        ASSERT_EQ(prompt.shown.size(), answer ? 1u : 0u);
        if (answer) {
            EXPECT_EQ(prompt.shown[0].text, FindResString(645));
        }
        EXPECT_EQ(c2->m_props.BindToStyle, 1);
        EXPECT_EQ(c2->m_props.LineWidth, SizeValueToCode(answer == IDYES ? 6.0 : width));
        EXPECT_EQ(c2->m_props.Color, styleColor);
        fx.doc.UndoLastStep();
    }
}

// The end sizes and symbols an apply sets become the last end of the
// diagram and of the program, for the connectors drawn next: with both ends
// set the second end's wins, and the empty symbol is not remembered.
TEST_F(ConPropertySheet, AnAppliedEndIsRememberedAndTheSecondEndWins)
{
    const ShapeLibrary& ends = fx.doc.m_endSymbols;
    ASSERT_GT(ends.GetCount(), 2);
    ASSERT_EQ(ends.GetAt(0)->m_strName, "null");
    const int savedLen = LastEndLen;
    const std::string savedEnd = LastEnd;
    // Size entries 0 to 2 are 18, 36 and 53 units; -1 leaves the end alone.
    const struct {
        int size1, size2, symbol1, symbol2;
        int len;
        int symbol;   // -1: the last end stays as it was
    } rows[] = {
        {0, -1, 2, -1, 18, 2},
        {-1, 1, -1, 2, 36, 2},
        {0, 2, 2, 1, 53, 1},
        {1, 2, 1, 0, 53, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.len);
        for (CConnector* c : {c1, c2})
            c->m_props.End1 = c->m_props.End2 = 1;
        fx.doc.m_nLastEndLen = LastEndLen = 7;
        fx.doc.m_strLastEnd = LastEnd = "before";
        RunSheet([&](CCPTabSheet& sheet) {
            Show(sheet, 2);
            QWidget* page = sheet.GetActivePage();
            if (r.size1 >= 0)
                Pick(page, CCTabEnds::kSizePicker1, r.size1);
            if (r.size2 >= 0)
                Pick(page, CCTabEnds::kSizePicker2, r.size2);
            if (r.symbol1 >= 0)
                Pick(page, CCTabEnds::kEnd1, r.symbol1);
            if (r.symbol2 >= 0)
                Pick(page, CCTabEnds::kEnd2, r.symbol2);
            Click(sheet.Button(IDOK));
        });
        const std::string symbol = r.symbol >= 0 ? ends.GetAt(r.symbol)->m_strName : std::string("before");
        EXPECT_EQ(fx.doc.m_nLastEndLen, r.len);
        EXPECT_EQ(LastEndLen, r.len);
        EXPECT_EQ(fx.doc.m_strLastEnd, symbol);
        EXPECT_EQ(LastEnd, symbol);
    }
    LastEndLen = savedLen;
    LastEnd = savedEnd;
}

// Connectors without a style show "<none>" in the based-on list and cannot
// be bound. With several connectors selected the picker starts with no
// style; a style chosen in the list shows in the picker, can be bound to and
// becomes every connector's.
TEST_F(ConPropertySheet, BasedOnShowsNoneAndThePickerFollowsTheChoice)
{
    ThinAndThickStyles();
    c1->m_nStyle = c2->m_nStyle = -1;
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 0);
        QWidget* page = sheet.GetActivePage();
        auto* combo = qobject_cast<QComboBox*>(GetDlgItem(page, CCTabGeneral::kBasedOn));
        auto* picker = qobject_cast<CConStyleButton*>(GetDlgItem(page, CCTabGeneral::kStylesPicker));
        EXPECT_EQ(combo->currentIndex(), 1);
        EXPECT_EQ(combo->currentText(), "<none>");
        EXPECT_EQ(picker->GetCurSel(), -1);
        // Nothing to bind to yet.
        EXPECT_FALSE(GetDlgItem(page, CCTabGeneral::kBind)->isEnabled());
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentText(), "Thick");
        EXPECT_EQ(picker->GetCurSel(), 1);
        EXPECT_TRUE(GetDlgItem(page, CCTabGeneral::kBind)->isEnabled());
        Click(sheet.Button(IDOK));
    });
    EXPECT_EQ(c1->m_nStyle, 1);
    EXPECT_EQ(c2->m_nStyle, 1);
}

// The Ends page's fields refuse a size past their range, each with its own
// message, and keep the sheet on the page with nothing written.
TEST_F(ConPropertySheet, EndsFieldsRefuseSizesPastTheirRange)
{
    for (CConnector* c : {c1, c2})
        c->m_props.End1 = c->m_props.End2 = 1;
    saved = DocText(fx.doc);
    const struct {
        int id;
        const char* text;
    } fields[] = {
        {CCTabEnds::kSize1, "Enter a valid first length between 0 and 72"},
        {CCTabEnds::kSize2, "Enter a valid second length between 0 and 72"},
        {CCTabEnds::kBorder, "Enter a valid border width between 0 and 72"},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.id);
        prompt.shown.clear();
        bool stillOpen = false;
        RunSheet([&](CCPTabSheet& sheet) {
            Show(sheet, 2);
            Type(GetDlgItem(sheet.GetActivePage(), f.id), "72.5");
            Click(sheet.Button(IDOK));
            stillOpen = QApplication::activeModalWidget() == &sheet;
            EXPECT_EQ(sheet.GetActiveIndex(), 2);
        });
        EXPECT_TRUE(stillOpen);
        ASSERT_FALSE(prompt.shown.empty());
        EXPECT_EQ(prompt.shown[0].text, f.text);
        EXPECT_EQ(DocText(fx.doc), saved);
    }
}

} // namespace

namespace {
CKavoView* g_placedView = nullptr;
} // namespace

// A right click on one connector, then Properties: the sheet stands clear of
// the connector on the screen instead of at the click, which lies on it.
TEST_F(ConPropertySheet, OneConnectorsSheetStandsClearOfIt)
{
    ScreenContext context;
    IAppContext* previous = GetAppContext();
    SetAppContext(&context);
    CKavoView view(&fx.doc);
    view.show();
    FitView(view);
    view.ZoomToPercent(50);
    view.ScrollToViewAnchorPoint(CPoint(0, 0), kAnchorTopLeft, true);
    // The connector near the left edge of the test's small screen, so that
    // the sheet has room beside it.
    view.move(-300, 0);
    context.doc = &fx.doc;
    context.view = &view;
    g_nUIMode = 0;
    g_placedView = &view;
    SetActiveKavoViewFinder([] { return g_placedView; });
    InstallContextMenus(view);
    GetContextMenuSeams().showMenu = [](const ContextMenu&, const CPoint&) {};
    fx.doc.ClearSelection();
    const CPoint mid((c1->EndPoint1.x + c1->EndPoint2.x) / 2, c1->EndPoint1.y);
    const CPoint client = view.LogicalPtToClient(mid);
    QWidget* vp = view.viewport();
    const QPoint pos(client.x, client.y);
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(vp->mapToGlobal(pos)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), QPointF(vp->mapToGlobal(pos)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), QPointF(vp->mapToGlobal(pos)), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
    ASSERT_EQ(fx.doc.GetSelCount(), 1);
    ASSERT_TRUE(c1->m_bSelected);
    CRect ends = view.LogicalRectToClient(c1->GetEndsRect());
    ends.NormalizeRect();
    const QPoint at = vp->mapToGlobal(QPoint(ends.left, ends.top));
    ends = CRect(at.x(), at.y(), at.x() + ends.Width(), at.y() + ends.Height());
    QRect placed;
    RunSheet([&placed](CCPTabSheet& sheet) { placed = sheet.frameGeometry(); });
    const CRect rc(placed.left(), placed.top(), placed.right() + 1, placed.bottom() + 1);
    // A level connector's ends span no height: its line is a pixel thick.
    ends.InflateRect(1, 1);
    CRect overlap;
    EXPECT_FALSE(overlap.IntersectRect(rc, ends));
    EXPECT_FALSE(rc.PtInRect(GetRightClickPoint()));
    GetContextMenuSeams().showMenu = nullptr;
    SetActiveKavoViewFinder(nullptr);
    g_placedView = nullptr;
    SetAppContext(previous);
}

// The Line page: each control in a place of its own; the "Corners:" label
// greys with its radios when there is no line; a flow symbol size may go up
// to 72 and not beyond.
TEST_F(ConPropertySheet, LinePageLayoutCornersLabelAndFlowSizeRange)
{
    for (CConnector* c : {c1, c2}) {
        c->m_props.PenStyle = 5;
        c->m_props.FIType = 5;
    }
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 1);
        QWidget* page = sheet.GetActivePage();
        QApplication::processEvents();
        std::vector<QWidget*> shown;
        for (QObject* o : page->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible())
                shown.push_back(w);
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                    << shown[i]->metaObject()->className() << " " << GetDlgCtrlID(shown[i]) << " / "
                    << shown[j]->metaObject()->className() << " " << GetDlgCtrlID(shown[j]);
        QLabel* corners = nullptr;
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->text() == "Corners:")
                corners = label;
        ASSERT_NE(corners, nullptr);
        EXPECT_FALSE(corners->isEnabled());
        Type(GetDlgItem(page, CCTabLine::kFlowSize), "73");
        Click(sheet.Button(IDOK));
        ASSERT_EQ(QApplication::activeModalWidget(), &sheet);
        Type(GetDlgItem(page, CCTabLine::kFlowSize), "72");
        Click(sheet.Button(IDOK));
    });
    ASSERT_FALSE(prompt.shown.empty());
    for (const auto& shown : prompt.shown)
        EXPECT_EQ(shown.text, "Enter a valid flow symbol size between 0 and 72");
    for (const CConnector* c : {c1, c2})
        EXPECT_EQ(c->m_props.FISize, 256);   // 72 points, an inch
}

// Each of the Line page's fields has its label, shown on the field's row
// just left of it; the flow symbols' labels grey with their fields while
// the flow check is off.
TEST_F(ConPropertySheet, EachLinePageFieldHasItsLabelBesideIt)
{
    for (CConnector* c : {c1, c2})
        c->m_props.FIType = -1;
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 1);
        QWidget* page = sheet.GetActivePage();
        QApplication::processEvents();
        const struct {
            int label, field;
            bool flow;
        } rows[] = {
            {2566, CCTabLine::kPattern, false},      {2569, CCTabLine::kColor, false},
            {2570, CCTabLine::kWidth, false},        {2576, CCTabLine::kFlowKind, true},
            {2577, CCTabLine::kFlowSize, true},      {2568, CCTabLine::kFlowFill, true},
            {2578, CCTabLine::kFlowSpacing, true},   {2565, CCTabLine::kFlowBorder, true},
            {2567, CCTabLine::kFlowBorderWidth, true},
        };
        for (const auto& r : rows) {
            SCOPED_TRACE(r.label);
            auto* label = qobject_cast<QLabel*>(GetDlgItem(page, r.label));
            QWidget* field = GetDlgItem(page, r.field);
            ASSERT_TRUE(label && field);
            EXPECT_TRUE(label->isVisible());
            EXPECT_FALSE(label->text().isEmpty());
            const QRect l = label->geometry(), f = field->geometry();
            EXPECT_LT(l.right(), f.left());
            EXPECT_LT(f.left() - l.right(), page->width() / 4);
            EXPECT_LT(std::max(l.top(), f.top()), std::min(l.bottom(), f.bottom()));
            EXPECT_EQ(label->isEnabled(), !r.flow);
        }
    });
}

// The flow-kind picker shows the connectors' flow symbol; a flow border
// width may go up to 72 and not beyond.
TEST_F(ConPropertySheet, TheFlowPickerShowsTheKindAndBorderWidthStopsAt72)
{
    for (CConnector* c : {c1, c2})
        c->m_props.FIType = 3;
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 1);
        QWidget* page = sheet.GetActivePage();
        EXPECT_EQ(qobject_cast<CFlowIndicatorButton*>(GetDlgItem(page, CCTabLine::kFlowKind))->GetStamp(), 3);
        Type(GetDlgItem(page, CCTabLine::kFlowBorderWidth), "73");
        Click(sheet.Button(IDOK));
        ASSERT_EQ(QApplication::activeModalWidget(), &sheet);
        Type(GetDlgItem(page, CCTabLine::kFlowBorderWidth), "72");
        Click(sheet.Button(IDOK));
    });
    ASSERT_FALSE(prompt.shown.empty());
    for (const auto& shown : prompt.shown)
        EXPECT_EQ(shown.text, "Enter a valid border width between 0 and 72");
    for (const CConnector* c : {c1, c2})
        EXPECT_EQ(c->m_props.FIBdrWidth, 256);
}

// The style picker shows the connectors' style only for one connector: two
// selected on the same style show none, as any number more than one does.
TEST_F(ConPropertySheet, ThePickerShowsAStyleOnlyForOneConnector)
{
    CConStylesLibrary& lib = fx.doc.m_conStyles;
    lib.RemoveAll();
    ConStyleValues v;
    v.name = "Thick";
    v.inMenu = 1;
    ASSERT_TRUE(AddConStyle(fx.doc, v));
    c1->m_nStyle = c2->m_nStyle = 0;
    for (bool both : {true, false}) {
        fx.doc.ClearSelection();
        fx.doc.Select(c1);
        if (both)
            fx.doc.Select(c2);
        RunSheet([&](CCPTabSheet& sheet) {
            Show(sheet, 0);
            auto* picker =
                qobject_cast<CStylePickerButton*>(GetDlgItem(sheet.GetActivePage(), CCTabGeneral::kStylesPicker));
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->GetCurSel(), both ? -1 : 0) << both;
            Click(sheet.Button(IDCANCEL));
        });
    }
}

// The flow symbol's size, spacing and border width show empty only where
// they differ among the connectors that carry a flow symbol; a connector
// without one is left out of the comparison.
TEST_F(ConPropertySheet, FlowValuesShowEmptyOnlyWhereFlowConnectorsDiffer)
{
    const struct {
        int type2, size2, spacing2, border2;
        bool empty[3]; // size, spacing, border width
    } rows[] = {
        {3, 18, 42, 2, {false, false, false}},
        {3, 24, 42, 2, {true, false, false}},
        {3, 18, 60, 2, {false, true, false}},
        {3, 18, 42, 4, {false, false, true}},
        {-1, 24, 60, 4, {false, false, false}},
    };
    const int fields[] = {CCTabLine::kFlowSize, CCTabLine::kFlowSpacing, CCTabLine::kFlowBorderWidth};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.type2 << " " << row.size2 << " " << row.spacing2 << " " << row.border2);
        c1->m_props.FIType = 3;
        c1->m_props.FISize = 18;
        c1->m_props.FISpacing = 42;
        c1->m_props.FIBdrWidth = 2;
        c2->m_props.FIType = row.type2;
        c2->m_props.FISize = row.size2;
        c2->m_props.FISpacing = row.spacing2;
        c2->m_props.FIBdrWidth = row.border2;
        RunSheet([&](CCPTabSheet& sheet) {
            Show(sheet, 1);
            for (int i = 0; i < 3; ++i) {
                auto* field = qobject_cast<QLineEdit*>(GetDlgItem(sheet.GetActivePage(), fields[i]));
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(field->text().isEmpty(), row.empty[i]) << fields[i] << " shows " << field->text().toStdString();
            }
        });
    }
}

// The cells of an end-symbol picker are the end-symbol cells of the preview
// drawing: each library entry's symbol at the right end of a short line
// across the cell's inside widened by one at each side.
TEST_F(ConPropertySheet, EndSymbolPickerCellsAreTheEndSymbolSamples)
{
    const int count = std::min(fx.doc.m_endSymbols.GetCount(), 12);
    ASSERT_GT(count, 4);
    int compared = 0;
    RunSheet([&](CCPTabSheet& sheet) {
        Show(sheet, 2);
        auto* button = qobject_cast<CEndSymbolButton*>(GetDlgItem(sheet.GetActivePage(), CCTabEnds::kEnd2));
        ASSERT_NE(button, nullptr);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        CPalettePopup* popup = button->Popup();
        ASSERT_TRUE(popup && popup->isVisible());
        const QImage shown = popup->grab().toImage();
        if (const char* dir = std::getenv("KAVO_SHOTS"))
            shown.save(QString(dir) + "/end-symbol-picker.png");
        for (int value = 0; value < count; ++value) {
            if (value == button->GetSymbol())
                continue;   // the current cell's dotted fill is the palette's
            const QRect inside = popup->ItemRect(kPaletteFirstId + UINT(value)).adjusted(4, 4, -4, -4);
            const int off = PixelsOffFromDrawing(shown, inside.adjusted(-3, -3, 3, 3), [&](CDC& dc) {
                DrawEndSymbolSample(&dc, CRect(inside.left() - 1, inside.top(), inside.right() + 2, inside.bottom() + 1),
                                    int(kEndSymbolFirstCmd) + value, &fx.doc.m_endSymbols, false);
            });
            EXPECT_EQ(off, 0) << "symbol " << value;
            ++compared;
        }
        popup->close();
    });
    EXPECT_GE(compared, count - 1);
}
