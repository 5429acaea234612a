// The style-choice dialogs driven with real mouse events: which styles each
// lists for a category, the check column toggling a style's menu and
// style-bar flags (kept back until OK or a category change, dropped on
// Cancel), a double click choosing a style, and the Edit button handing its
// command to the active view.
#include "common/StyleDocFixture.h"
#include "controls/CStylePickList.h"
#include "controls/PreviewColors.h"
#include "core/HelpRequest.h"
#include "dialogs/CChooseStyleDlg.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/TextEntrySeams.h"
#include "platform/Ansi.h"
#include "platform/Prompt.h"
#include "platform/ui/DlgItems.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Pixels a row's sample draws in its column: those within 10 pixels of the
// column's sides (past the row's frame), and those inside that margin.
std::pair<int, int> SampleInk(CStylePickList& list, const QImage& shot, int rowIndex)
{
    const QRgb background = QColor(GetRValue(g_crPreviewBackground), GetGValue(g_crPreviewBackground),
                                   GetBValue(g_crPreviewBackground)).rgb() & 0xFFFFFFu;
    const QRect row = list.RowRect(rowIndex);
    int outside = 0, inside = 0;
    for (int y = row.top() + 1; y < row.bottom(); ++y)
        for (int i = 1; i < list.SampleWidth(); ++i) {
            const bool drawn = (shot.pixel(i, y) & 0xFFFFFFu) != background;
            (i < 10 || i >= list.SampleWidth() - 10 ? outside : inside) += drawn;
        }
    return {outside, inside};
}

void Shot(QWidget* w, const char* name)
{
    const QString folder = qEnvironmentVariable("KAVO_SHOTS");
    if (!folder.isEmpty())
        w->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
}

// Runs the dialog, doing `act` once it is up; a dialog that `act` left open
// is cancelled so that no test hangs.
int RunDialog(CChooseStyleDlg& dlg, std::function<void(CChooseStyleDlg&)> act)
{
    QTimer::singleShot(0, [&dlg, act] {
        act(dlg);
        if (dlg.isVisible())
            dlg.reject();
    });
    return dlg.DoModal();
}

std::vector<std::string> ListedNames(CStylePickList& list, CKavoDoc& doc)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i) {
        const int s = list.Item(i)->style;
        names.push_back(list.Kind() == StylePickKind::Connector ? doc.m_conStyles.GetAt(s)->m_strName
                                                                : doc.m_figStyles.GetAt(s)->m_strName);
    }
    return names;
}

std::vector<std::string> ComboTexts(QComboBox* combo)
{
    std::vector<std::string> texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.push_back(QStringToAnsi(combo->itemText(i)));
    return texts;
}

QPoint CheckBox(CStylePickList& list, int row, bool lower)
{
    return QPoint(list.SampleWidth() + list.TextWidth() + 6, list.RowRect(row).top() + (lower ? 20 : 7));
}

// A double click as the window system delivers it: press, release, then the
// second press arrives as the double click, and release.
void DoubleClick(CStylePickList& list, const QPoint& pos)
{
    QWindow* window = list.window()->windowHandle();
    QTest::mouseDClick(window, Qt::LeftButton, {}, list.viewport()->mapTo(list.window(), pos));
}

QPoint TextOf(CStylePickList& list, int row)
{
    return QPoint(list.SampleWidth() + 10, list.RowRect(row).center().y());
}

struct ChooseStyleDlgTest : testing::Test {
    StyleDocFixture fx;
};

} // namespace

TEST_F(ChooseStyleDlgTest, ListsTheStylesOfTheCategory)
{
    using Names = std::vector<std::string>;
    const struct Case {
        StylePickKind kind;
        const char* category;
        Names listed;
    } cases[] = {
        {StylePickKind::Figure, "Network", {"Router", "Switch"}},
        {StylePickKind::Figure, "Flow", {"Process", "Decision"}},   // the combo's first entry
        {StylePickKind::Figure, "<All>", {"Router", "Switch", "Process", "Decision", "Plain box"}},
        {StylePickKind::Figure, "", {"Plain box"}},               // no category: the styles without one
        {StylePickKind::Figure, "(no category)", {"Plain box"}},
        {StylePickKind::Figure, "Gone", {}},   // a category no style has lists nothing
        {StylePickKind::Label, "Network", {"null", "Label", "Note"}},   // labels ignore categories
        {StylePickKind::Connector, "<Styles without a category>", {"Solid Arrow"}},
        {StylePickKind::Connector, "<All>", {"Ethernet", "Solid Arrow"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        CChooseStyleDlg dlg(c.kind, -1, 40, 40, c.category);
        dlg.SetDocument(&fx.doc);
        RunDialog(dlg, [&](CChooseStyleDlg& d) {
            EXPECT_EQ(ListedNames(*d.List(), fx.doc), c.listed);
            if (c.kind == StylePickKind::Figure && std::string(c.category) == "Flow") {
                EXPECT_EQ(d.CategoryCombo()->currentText(), "Flow");
            }
            EXPECT_EQ(d.CategoryCombo()->isVisible(), c.kind != StylePickKind::Label);
            EXPECT_EQ(GetDlgItem(&d, CChooseStyleDlg::kCategoryLabelId)->isVisible(), c.kind != StylePickKind::Label);
        });
    }
}

TEST_F(ChooseStyleDlgTest, TheComboHoldsTheCategoriesThenAllAndNone)
{
    CChooseStyleDlg dlg(StylePickKind::Figure, fx.Fig("Switch"), 40, 40, "Network");
    dlg.SetDocument(&fx.doc);
    RunDialog(dlg, [&](CChooseStyleDlg& d) {
        EXPECT_EQ(ComboTexts(d.CategoryCombo()),
                  (std::vector<std::string>{"Flow", "Network", "<All>", "<Styles without a category>"}));
        EXPECT_EQ(d.CategoryCombo()->currentText(), "Network");
        EXPECT_EQ(d.CategoryCombo()->maxVisibleItems(), 16);
        EXPECT_EQ(d.windowTitle(), "Choose a Figure Style");
        EXPECT_EQ(d.List()->Item(d.List()->GetCurSel())->style, fx.Fig("Switch"));
        Shot(&d, "choose_figure_style");
    });
}

// The combo shows the library's category list: byte order, and no more than
// the 16 names the list holds ("(no category)" takes one of them), so the
// category met after the 16th ("Group 14") is left out: the combo then shows
// no category, while the list still holds that category's style.
TEST_F(ChooseStyleDlgTest, TheComboShowsTheLibrarysSixteenCategories)
{
    for (int i = 1; i <= 14; ++i) {
        const std::string n = (i < 10 ? "Group 0" : "Group ") + std::to_string(i);
        fx.AddFig("Style " + n, n, "", 0);
    }
    CChooseStyleDlg dlg(StylePickKind::Figure, fx.Fig("Switch"), 40, 40, "Group 14");
    dlg.SetDocument(&fx.doc);
    RunDialog(dlg, [&](CChooseStyleDlg& d) {
        std::vector<std::string> expected = {"Flow"};
        for (int i = 1; i <= 13; ++i)
            expected.push_back((i < 10 ? "Group 0" : "Group ") + std::to_string(i));
        for (const char* more : {"Network", "<All>", "<Styles without a category>"})
            expected.push_back(more);
        EXPECT_EQ(ComboTexts(d.CategoryCombo()), expected);
        EXPECT_EQ(d.CategoryCombo()->currentIndex(), -1);
        EXPECT_EQ(ListedNames(*d.List(), fx.doc), std::vector<std::string>{"Style Group 14"});
    });
}

TEST_F(ChooseStyleDlgTest, ChecksWaitForOkAndCancelDropsThem)
{
    const int router = fx.Fig("Router");
    for (int button : {IDCANCEL, IDOK}) {
        CChooseStyleDlg dlg(StylePickKind::Figure, router, 40, 40, "Network");
        dlg.SetDocument(&fx.doc);
        const int result = RunDialog(dlg, [&](CChooseStyleDlg& d) {
            CStylePickList& list = *d.List();
            // Router is on row 0 and selected; a press on Switch's boxes does not select it.
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckBox(list, 0, false));   // menu off
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckBox(list, 1, true));    // bar off
            EXPECT_EQ(list.GetCurSel(), 0);
            EXPECT_EQ(StyleCheckBitmapId(list.Item(0)->inMenu, list.Item(0)->onBar), 362);
            EXPECT_EQ(StyleCheckBitmapId(list.Item(1)->inMenu, list.Item(1)->onBar), 361);
            // Nothing reaches the library before OK.
            EXPECT_EQ(fx.doc.m_figStyles.GetAt(router)->InMenu, 1);
            Shot(&d, button == IDOK ? "choose_style_checks" : "choose_style_checks_cancel");
            static_cast<QAbstractButton*>(GetDlgItem(&d, button))->click();
        });
        EXPECT_EQ(result, button);
        const bool applied = button == IDOK;
        EXPECT_EQ(fx.doc.m_figStyles.GetAt(router)->InMenu, applied ? 0 : 1);
        EXPECT_EQ(fx.doc.m_figStyles.GetAt(fx.Fig("Switch"))->HasButton, applied ? 0 : 1);
        EXPECT_EQ(fx.doc.m_figMenu.HasStyle("Router"), !applied);
        EXPECT_EQ(fx.doc.m_figButtons.FindName("Switch") >= 0, !applied);
        EXPECT_EQ(dlg.m_bChanged, applied ? 1 : 0);
        EXPECT_EQ(dlg.m_bBarChanged, applied ? 1 : 0);
        EXPECT_EQ(fx.doc.IsModified(), applied);
    }
}

TEST_F(ChooseStyleDlgTest, ACategoryChangeAppliesTheChecks)
{
    const int plain = fx.Fig("Plain box");
    ASSERT_EQ(fx.doc.m_figButtons.FindName("Plain box"), -1);
    CChooseStyleDlg dlg(StylePickKind::Figure, plain, 40, 40, "");
    dlg.SetDocument(&fx.doc);
    RunDialog(dlg, [&](CChooseStyleDlg& d) {
        CStylePickList& list = *d.List();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckBox(list, 0, true));   // bar on
        d.CategoryCombo()->setCurrentText("<All>");
        EXPECT_EQ(fx.doc.m_figStyles.GetAt(plain)->HasButton, 1);
        EXPECT_GE(fx.doc.m_figButtons.FindName("Plain box"), 0);
        EXPECT_EQ(list.GetCount(), 5);
        EXPECT_EQ(list.GetCurSel(), -1);   // refilled: nothing selected
    });   // then cancelled: what was applied stays
    EXPECT_EQ(dlg.m_bBarChanged, 1);
    EXPECT_EQ(fx.doc.m_figStyles.GetAt(plain)->HasButton, 1);
}

TEST_F(ChooseStyleDlgTest, DoubleClicks)
{
    const int note = fx.Fig("Note");
    CChooseLblStyleDlg dlg(-1, 40, 40, "");
    dlg.SetDocument(&fx.doc);
    const int result = RunDialog(dlg, [&](CChooseStyleDlg& d) {
        CStylePickList& list = *d.List();
        const int row = list.FindStyle(note);
        // On a box: two toggles, back to where it was, and no choice.
        DoubleClick(list, CheckBox(list, row, false));
        EXPECT_EQ(list.Item(row)->inMenu, 1);
        EXPECT_TRUE(d.isVisible());
        Shot(&d, "choose_label_style");
        // On the sample: chosen when the button comes up.
        DoubleClick(list, TextOf(list, row));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nSelected, note);
    EXPECT_EQ(dlg.windowTitle(), "Choose a Label Style");
}

// Below the last row is not the check column either: the double click ends
// the dialog as OK with the style that was selected.
TEST_F(ChooseStyleDlgTest, ADoubleClickBelowTheRowsEndsAsOk)
{
    const int decision = fx.Fig("Decision");
    CChooseFigStyleDlg dlg(decision, 40, 40, "Flow");
    dlg.SetDocument(&fx.doc);
    const int result = RunDialog(dlg, [&](CChooseStyleDlg& d) {
        CStylePickList& list = *d.List();
        ASSERT_GT(list.VisibleRows(), list.GetCount());
        DoubleClick(list, QPoint(list.SampleWidth() + 10, list.RowRect(list.GetCount()).center().y()));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nSelected, decision);
}

TEST_F(ChooseStyleDlgTest, RowsAreHitWhereTheyAreDrawnWhenScrolled)
{
    for (int i = 0; i < 30; ++i)
        fx.AddFig("Extra " + std::to_string(i), "Network", "", 0);
    CChooseFigStyleDlg dlg(-1, 40, 40, "Network");
    dlg.SetDocument(&fx.doc);
    ChooseStyleMemory memory;
    RunDialog(dlg, [&](CChooseStyleDlg& d) {
        CStylePickList& list = *d.List();
        ASSERT_GT(list.VisibleRows(), 0);
        EXPECT_EQ(list.viewport()->height() % list.ItemHeight(), 0);
        list.SetTopIndex(10);
        for (int visible = 0; visible < list.VisibleRows(); ++visible) {
            const QRect rc = list.RowRect(10 + visible);
            EXPECT_EQ(list.RowAt(rc.top()), 10 + visible);
            EXPECT_EQ(list.RowAt(rc.bottom()), 10 + visible);
        }
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, TextOf(list, 12));
        static_cast<QAbstractButton*>(GetDlgItem(&d, IDOK))->click();
    });
    EXPECT_EQ(dlg.m_nSelected, fx.Fig("Extra 10"));
    // The top row comes back for the same list only.
    for (const char* category : {"Network", "Flow"}) {
        CChooseFigStyleDlg again(-1, 40, 40, category);
        again.SetDocument(&fx.doc);
        again.m_memory = dlg.m_memory;
        RunDialog(again, [&](CChooseStyleDlg& d) {
            EXPECT_EQ(d.List()->GetTopIndex(), std::string(category) == "Network" ? 10 : 0);
        });
    }
}

// Each kind's dialog: its caption, the style sheets its Edit button opens
// (posted to the active view once the dialog has ended as with OK) and the
// help page that F1 opens.
TEST_F(ChooseStyleDlgTest, EditHandsItsCommandToTheActiveViewAndEndsAsOk)
{
    std::vector<int> sent;
    std::vector<uint32_t> helped;
    GetTextEntrySeams().sendCommand = [&](int id) { sent.push_back(id); };
    SetHelpHandler([&](uint32_t topic) { helped.push_back(topic); });
    CKavoView view(&fx.doc);
    static CKavoView* active = nullptr;
    active = &view;
    SetActiveKavoViewFinder([] { return active; });
    struct Case {
        StylePickKind kind;
        int selected;
        const char* category;
        const char* caption;
        int command;
        uint32_t help;
    };
    const Case cases[] = {
        {StylePickKind::Figure, fx.Fig("Router"), "Network", "Choose a Figure Style", 33055, 302},
        {StylePickKind::Label, fx.Fig("Note"), "", "Choose a Label Style", 33121, 304},
        {StylePickKind::Connector, fx.Con("Ethernet"), "Network", "Choose a Connector Style", 33065, 303},
    };
    for (const Case& c : cases) {
        sent.clear();
        helped.clear();
        CChooseStyleDlg dlg(c.kind, c.selected, 40, 40, c.category);
        dlg.SetDocument(&fx.doc);
        const int result = RunDialog(dlg, [&](CChooseStyleDlg& d) {
            EXPECT_EQ(d.windowTitle(), c.caption);
            QTest::keyClick(d.List(), Qt::Key_F1);
            static_cast<QAbstractButton*>(GetDlgItem(&d, CChooseStyleDlg::kEditButtonId))->click();
        });
        EXPECT_EQ(result, IDOK) << c.caption;
        EXPECT_EQ(dlg.m_nSelected, c.selected) << c.caption;
        EXPECT_TRUE(sent.empty()) << "posted, not sent while the dialog ends";
        QApplication::processEvents();
        EXPECT_EQ(sent, (std::vector<int>{c.command})) << c.caption;
        EXPECT_EQ(helped, (std::vector<uint32_t>{c.help})) << c.caption;
    }
    SetActiveKavoViewFinder(nullptr);
    GetTextEntrySeams().sendCommand = nullptr;
    SetHelpHandler(nullptr);
}

// Each row draws its check column from its two flags: a tick in the upper
// box while the style is in the menu, in the lower one while it is on the
// style bar; a figure's sample keeps 10 pixels clear of its column's sides.
TEST_F(ChooseStyleDlgTest, RowsDrawTheirFlagsAndASampleInsideItsColumn)
{
    const int router = fx.Fig("Router");
    CChooseFigStyleDlg dlg(router, 40, 40, "Network");
    dlg.SetDocument(&fx.doc);
    RunDialog(dlg, [&](CChooseStyleDlg& d) {
        CStylePickList& list = *d.List();
        const int x = list.SampleWidth() + list.TextWidth();
        auto ticks = [&](const QImage& shot, int row, bool lower) {
            const int top = list.RowRect(row).top() + (lower ? 17 : 4);
            int black = 0;
            for (int y = top + 1; y < top + 7; ++y)
                for (int i = x + 4; i < x + 10; ++i)
                    black += (shot.pixel(i, y) & 0xFFFFFFu) == 0;
            return black > 0;
        };
        QImage shot = list.viewport()->grab().toImage();
        ASSERT_EQ(list.Item(1)->inMenu, 1);
        ASSERT_EQ(list.Item(1)->onBar, 1);
        EXPECT_TRUE(ticks(shot, 1, false));
        EXPECT_TRUE(ticks(shot, 1, true));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckBox(list, 1, false));   // menu off
        shot = list.viewport()->grab().toImage();
        EXPECT_FALSE(ticks(shot, 1, false));
        EXPECT_TRUE(ticks(shot, 1, true));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckBox(list, 1, true));    // bar off
        shot = list.viewport()->grab().toImage();
        EXPECT_FALSE(ticks(shot, 1, false));
        EXPECT_FALSE(ticks(shot, 1, true));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckBox(list, 1, false));   // menu on again
        shot = list.viewport()->grab().toImage();
        EXPECT_TRUE(ticks(shot, 1, false));
        EXPECT_FALSE(ticks(shot, 1, true));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckBox(list, 1, false));   // and off
        shot = list.viewport()->grab().toImage();
        // The sample of the unselected row 1: nothing in the column's outer
        // 10 pixels (past the row's frame), something inside.
        const auto [outside, inside] = SampleInk(list, shot, 1);
        EXPECT_EQ(outside, 0);
        EXPECT_GT(inside, 20);
    });
}

// A connector's sample keeps 10 pixels clear of its column's sides too.
TEST_F(ChooseStyleDlgTest, AConnectorSampleStaysInsideItsColumn)
{
    CChooseConStyleDlg dlg(-1, 40, 40, "<All>");
    dlg.SetDocument(&fx.doc);
    RunDialog(dlg, [&](CChooseStyleDlg& d) {
        CStylePickList& list = *d.List();
        ASSERT_GE(list.GetCount(), 1);
        const QImage shot = list.viewport()->grab().toImage();
        const auto [outside, inside] = SampleInk(list, shot, 0);
        EXPECT_EQ(outside, 0);
        EXPECT_GT(inside, 5);
    });
}

// Page Down scrolls the list by the rows it shows.
TEST_F(ChooseStyleDlgTest, PageDownScrollsByTheVisibleRows)
{
    for (int i = 0; i < 30; ++i)
        fx.AddFig("Extra " + std::to_string(i), "Network", "", 0);
    CChooseFigStyleDlg dlg(-1, 40, 40, "Network");
    dlg.SetDocument(&fx.doc);
    RunDialog(dlg, [&](CChooseStyleDlg& d) {
        CStylePickList& list = *d.List();
        ASSERT_GT(list.VisibleRows(), 1);
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_PageDown);
        EXPECT_EQ(list.GetTopIndex(), list.VisibleRows());
    });
}
