// Style buttons dragged with the mouse while the Customize sheet is open:
// within a row of the style bar (the style moves to where it is dropped)
// and off every bar (the style leaves the row), each keeping the row's
// layout as it was for Reset to Default.
#include "BarTestSupport.h"
#include "common/DiagramFixture.h"
#include "common/TestSupport.h"
#include "controls/CCheckListCtrl.h"
#include "core/Settings.h"
#include "document/ConStyleEdits.h"
#include "editing/ui/CKavoView.h"
#include "frame/ui/CCustomizePages.h"
#include "frame/ui/CCustomizeSheet.h"
#include "frame/ui/CIconListBoxes.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/CStyleBar.h"
#include "frame/ui/CStyleBarSlotButton.h"
#include "platform/CPainterDC.h"
#include "platform/ui/DlgItems.h"
#include "render/PreviewSample.h"
#include "render/StyleSample.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct CustomizeStyleBarDragTest : testing::Test {
    CTempProfile profile;
    SavedBarSettings saved;
    DiagramFixture fx;
    std::unique_ptr<CMainFrame> frame;
    CKavoView* view = nullptr;
    CKavoStyleBar* bar = nullptr;

    void SetUp() override
    {
        ShowStdToolBar = ShowPropertyBar = 1;
        CollapsedStyleBar = 0;
        AutoStyleButtons = ShowStyleBarCombos = 1;
        for (int i = 1; i <= 5; ++i) {
            CFigProps props;
            props.Symbol = fx.boxSymbol;
            props.BorderWidth = i;
            fx.doc.m_figStyles.AddFigStyle(&props, "Shape" + std::to_string(i), 1, 1, 0, "", "", 100, 50, "", "",
                                           nullptr, 0, "");
        }
        for (const char* name : {"Note A", "Note B"}) {
            CFigProps props;
            fx.doc.m_figStyles.AddFigStyle(&props, name, 1, 1, 1, "", "", 100, 50, "", "", nullptr, 0, "");
        }
        fx.doc.ResetStyleLayouts();
        fx.doc.InitStyleMenus();
        fx.doc.SetModifiedFlag(false);
        frame = std::make_unique<CMainFrame>();
        frame->move(0, 0);
        frame->resize(1280, 700);
        frame->show();
        view = new CKavoView(&fx.doc);
        frame->AddViewFrame(view, "test");
        QApplication::processEvents();
        bar = frame->StyleBar();
        frame->Commands().Execute(ID_CUSTOMIZE);
        ASSERT_NE(g_pCustomizeSheet, nullptr);
        g_pCustomizeSheet->move(1400, 0);   // no bar under it
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (g_pCustomizeSheet)
            g_pCustomizeSheet->reject();
        QApplication::processEvents();
    }
    CStyleBarSlotButton* Fig(int i) const { return bar->Row(kFigureRow).Button(i); }
    CStyleBarSlotButton* Lbl(int i) const { return bar->Row(kLabelRow).Button(i); }
    std::vector<int> FigLayout() const
    {
        const CStyleMenuLayout& l = fx.doc.m_figButtons;
        return {l.m_index, l.m_index + l.m_nCount};
    }
    // Presses on the button, moves to the point of `to` and lets go there.
    void Drag(QWidget* from, QWidget* to, QPoint at)
    {
        QApplication::processEvents();
        QTest::mousePress(from, Qt::LeftButton, {}, from->rect().center());
        QTest::mouseMove(to, at);
        QTest::mouseMove(to, at + QPoint(1, 0));
        QTest::mouseRelease(to, Qt::LeftButton, {}, at + QPoint(1, 0));
        QApplication::processEvents();
    }
    // Presses on the Styles page's item of `style` and drags it over each
    // point of `path` (points of the style bar), letting go at the last; the
    // drag cursor there is kept in `cursor`.
    void DragFromStyles(int style, const std::vector<std::pair<QWidget*, QPoint>>& path, Qt::CursorShape& cursor)
    {
        g_pCustomizeSheet->Tabs()->setCurrentIndex(CCustomizeSheet::kStyles);
        QApplication::processEvents();
        CStyleIconListBox* list = g_pCustomizeSheet->StylesPage()->Styles();
        int row = -1;
        for (int i = 0; i < list->count(); ++i)
            if (list->ItemData(i) == style)
                row = i;
        ASSERT_GE(row, 0) << style;
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        for (const auto& [w, at] : path)
            QTest::mouseMove(w, at);
        const QCursor* shown = QGuiApplication::overrideCursor();
        cursor = shown ? shown->shape() : Qt::ArrowCursor;
        QTest::mouseRelease(path.back().first, Qt::LeftButton, {}, path.back().second);
        QApplication::processEvents();
    }
    static QPoint LeftQuarter(QWidget* w) { return {w->width() / 4, w->height() / 2}; }
    static QPoint RightQuarter(QWidget* w) { return {w->width() * 3 / 4, w->height() / 2}; }
    // The insertion mark and the selection frame, drawn over the bar while a
    // style is dragged, are gone once it is dropped.
    void ExpectNoMarks() const
    {
        for (const char* name : {"dropBeams", "customizeSelection"}) {
            const QWidget* mark = bar->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
            EXPECT_TRUE(!mark || !mark->isVisible()) << name;
        }
    }
};

} // namespace

TEST_F(CustomizeStyleBarDragTest, AStyleMovesWithinItsRowAndLeavesItOffTheBars)
{
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->Row(kFigureRow).ButtonsCreated(), 4);
    const std::vector<int> before = FigLayout();
    ASSERT_GE(before.size(), 4u);
    // Onto the right half of the third button: after it.
    CStyleBarSlotButton* third = Fig(2);
    Drag(Fig(0), third, QPoint(third->width() * 3 / 4, third->height() / 2));
    std::vector<int> moved = before;
    moved.erase(moved.begin());
    moved.insert(moved.begin() + 2, before[0]);
    EXPECT_EQ(FigLayout(), moved);
    EXPECT_TRUE(fx.doc.IsModified());
    EXPECT_EQ(Fig(2)->StyleIndex(), before[0]);
    // The layout before the first change is what Reset goes back to.
    EXPECT_EQ(fx.doc.m_figButtonsRestore.m_nCount, int(before.size()));
    EXPECT_EQ(fx.doc.m_figButtonsRestore.m_index[0], before[0]);
    SaveShot("CustomizeStyleMovedInRow", bar);
    // Off every bar: the style leaves the row.
    const int gone = Fig(0)->StyleIndex();
    Drag(Fig(0), view, view->rect().center());
    EXPECT_EQ(fx.doc.m_figButtons.FindIndex(gone), -1);
    EXPECT_EQ(FigLayout().size(), before.size() - 1);
    EXPECT_NE(Fig(0)->StyleIndex(), gone);
    SaveShot("CustomizeStyleDroppedOff", bar);
}

TEST_F(CustomizeStyleBarDragTest, StylesFromTheStylesPageAreAddedOrMovedWhereDropped)
{
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->Row(kFigureRow).ButtonsCreated(), 4);
    // A style dragged off the row is back on it from the Styles page, at the
    // boundary where it is let go; the mark follows the mouse on the way.
    const int gone = Fig(0)->StyleIndex();
    Drag(Fig(0), view, view->rect().center());
    ASSERT_EQ(fx.doc.m_figButtons.FindIndex(gone), -1);
    const size_t count = FigLayout().size();
    Qt::CursorShape cursor = Qt::ArrowCursor;
    DragFromStyles(gone, {{Fig(0), LeftQuarter(Fig(0))}, {Fig(2), RightQuarter(Fig(2))}, {Fig(1), LeftQuarter(Fig(1))}},
                   cursor);
    EXPECT_EQ(cursor, Qt::DragCopyCursor);
    EXPECT_EQ(FigLayout().size(), count + 1);
    EXPECT_EQ(fx.doc.m_figButtons.FindIndex(gone), 1);
    EXPECT_EQ(Fig(1)->StyleIndex(), gone);
    ExpectNoMarks();
    // The style at the row's head is on it already: it moves, not doubled.
    const std::vector<int> before = FigLayout();
    DragFromStyles(before[0], {{Fig(3), LeftQuarter(Fig(3))}, {Fig(2), RightQuarter(Fig(2))}}, cursor);
    EXPECT_EQ(cursor, Qt::DragMoveCursor);
    std::vector<int> moved = before;
    moved.erase(moved.begin());
    moved.insert(moved.begin() + 2, before[0]);
    EXPECT_EQ(FigLayout(), moved);
    ExpectNoMarks();
    // A button of the bar moved within the row leaves no frame behind either.
    Drag(Fig(0), Fig(3), RightQuarter(Fig(3)));
    ExpectNoMarks();
}

TEST_F(CustomizeStyleBarDragTest, TheWidthGripDragsTheBarBetween90And300Pixels)
{
    ASSERT_NE(bar, nullptr);
    const int start = fx.doc.m_nSBarWidth;
    ASSERT_GT(start, 90);
    ASSERT_LT(start, 300);
    const QPoint grip(bar->width() - 1, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
    QTest::mouseMove(bar, grip + QPoint(20, 0));
    EXPECT_EQ(fx.doc.m_nSBarWidth, start + 20);
    EXPECT_TRUE(fx.doc.IsModified());
    QTest::mouseMove(bar, grip + QPoint(500, 0));
    EXPECT_EQ(fx.doc.m_nSBarWidth, 300);
    QTest::mouseMove(bar, grip - QPoint(500, 0));
    EXPECT_EQ(fx.doc.m_nSBarWidth, 90);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip - QPoint(500, 0));
    QApplication::processEvents();
    EXPECT_EQ(bar->BarWidth(), 90);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Once let go, the mouse moves nothing.
    QTest::mouseMove(bar, QPoint(bar->width() / 2, bar->height() / 2));
    EXPECT_EQ(fx.doc.m_nSBarWidth, 90);
    EXPECT_EQ(fx.doc.m_nSBarWidthOrg, start); // what Reset goes back to
}

// A press that hit nothing of the bars shows the size cursor while the
// mouse is over the width grip and the normal arrow again off it; the bar
// keeps its width.
TEST_F(CustomizeStyleBarDragTest, APressElsewhereShowsTheSizeCursorOnlyOverTheGrip)
{
    ASSERT_NE(bar, nullptr);
    const int width = fx.doc.m_nSBarWidth;
    const QPoint grip(bar->width() - 1, bar->height() / 2);
    QWidget* elsewhere = view->viewport();
    const QPoint centre = elsewhere->rect().center();
    QTest::mousePress(elsewhere, Qt::LeftButton, {}, centre);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseMove(bar, grip);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
    QTest::mouseMove(elsewhere, centre);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseRelease(elsewhere, Qt::LeftButton, {}, centre);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(fx.doc.m_nSBarWidth, width);
}

// A row's drop-down list keeps its own mouse handling while the sheet is
// open: it opens, and a click in the open list chooses the entry.
TEST_F(CustomizeStyleBarDragTest, ARowsDropDownListStillChoosesWhileCustomizing)
{
    ASSERT_NE(bar, nullptr);
    QComboBox* combo = bar->Row(kFigureRow).Combo();
    ASSERT_NE(combo, nullptr);
    ASSERT_GE(combo->count(), 3);
    QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
    QApplication::processEvents();
    ASSERT_TRUE(combo->view()->isVisible());
    QAbstractItemView* list = combo->view();
    const QRect item = list->visualRect(list->model()->index(2, 0));
    // An open list ignores a release that follows its opening too closely.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseMove(list->viewport(), item.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QApplication::processEvents();
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_FALSE(list->isVisible());
}

// Labels come from the Styles page's Labels entry onto the label row.
TEST_F(CustomizeStyleBarDragTest, ALabelStyleIsAddedToTheLabelRow)
{
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->Row(kLabelRow).ButtonsCreated(), 2);
    const int gone = Lbl(0)->StyleIndex();
    Drag(Lbl(0), view, view->rect().center());
    ASSERT_EQ(fx.doc.m_lblButtons.FindIndex(gone), -1);
    g_pCustomizeSheet->Tabs()->setCurrentIndex(CCustomizeSheet::kStyles);
    QTreeWidget* tree = g_pCustomizeSheet->StylesPage()->Tree();
    tree->setCurrentItem(tree->topLevelItem(0));
    Qt::CursorShape cursor = Qt::ArrowCursor;
    DragFromStyles(gone, {{Lbl(0), RightQuarter(Lbl(0))}}, cursor);
    EXPECT_EQ(fx.doc.m_lblButtons.FindIndex(gone), 1);
    EXPECT_EQ(fx.doc.m_figButtons.FindIndex(gone), -1);
}

// Closing the sheet halfway through a style's drag leaves the row as it was
// and takes the insertion mark away.
TEST_F(CustomizeStyleBarDragTest, ClosingHalfwayThroughAStyleDragLeavesNoMark)
{
    ASSERT_NE(bar, nullptr);
    const std::vector<int> before = FigLayout();
    QTest::mousePress(Fig(0), Qt::LeftButton, {}, Fig(0)->rect().center());
    QTest::mouseMove(Fig(2), RightQuarter(Fig(2)));
    const QWidget* beam = bar->findChild<QWidget*>("dropBeams", Qt::FindDirectChildrenOnly);
    ASSERT_NE(beam, nullptr);
    EXPECT_TRUE(beam->isVisible());
    QTest::keyClick(g_pCustomizeSheet, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(g_pCustomizeSheet, nullptr);
    QTest::mouseRelease(Fig(2), Qt::LeftButton, {}, RightQuarter(Fig(2)));
    EXPECT_EQ(FigLayout(), before);
    ExpectNoMarks();
}

// The Styles page draws each style's sample in its item's cell: a figure
// style's shape 5 and 4 pixels inside the 45 by 26 cell, a label style's
// text (a label without border or fill shows only that) 4 and 2 inside it.
TEST_F(CustomizeStyleBarDragTest, TheStylesListShowsEachStylesSample)
{
    for (int i = 0; i < fx.doc.m_figStyles.GetCount(); ++i)
        if (CFigStyle* s = fx.doc.m_figStyles.GetAt(i); s && s->Label) {
            s->m_props.Symbol = fx.boxSymbol;
            s->m_props.BorderWidth = 0;
            s->m_props.m_fill.m_nKind = 0;
        }
    g_pCustomizeSheet->Tabs()->setCurrentIndex(CCustomizeSheet::kStyles);
    QTreeWidget* tree = g_pCustomizeSheet->StylesPage()->Tree();
    CStyleIconListBox* list = g_pCustomizeSheet->StylesPage()->Styles();
    struct {
        int root, item, dx, dy;
    } cases[] = {{1, 2, 5, 4}, {0, 1, 4, 2}};
    for (const auto& c : cases) {
        tree->setCurrentItem(tree->topLevelItem(c.root));
        ASSERT_GT(list->count(), c.item) << c.root;
        QApplication::processEvents();
        const QImage shot = list->viewport()->grab().toImage();
        const QColor face = list->palette().color(QPalette::Button);
        const QRect item = list->visualItemRect(list->item(c.item));
        int drawn = 0;
        for (int y = item.top() + c.dy; y < item.top() + 26 - c.dy; ++y)
            for (int x = item.left() + c.dx; x < item.left() + 45 - c.dx; ++x)
                drawn += QColor(shot.pixel(x, y)) != face;
        EXPECT_GT(drawn, 20) << c.root << " " << c.item;
    }
    SaveShot("CustomizeStylesLabels", list);
}

// Each kind's sample is drawn at its own size in the item's 46 by 27 cell:
// a figure's 5 and 4 inside it less its last column and row, a label's 4
// and 2 inside it, a connector's 7 and 8 inside it.
TEST_F(CustomizeStyleBarDragTest, EachKindsSampleTakesItsOwnPartOfTheCell)
{
    ConStyleValues arrow;
    arrow.name = "Arrow";
    arrow.props.End2 = 1;
    arrow.props.LineWidth = 3;
    ASSERT_TRUE(AddConStyle(fx.doc, arrow));
    CKavoDoc* doc = &fx.doc;
    const bool plain = !doc->UseFullColorIcons();
    g_pCustomizeSheet->Tabs()->setCurrentIndex(CCustomizeSheet::kStyles);
    QTreeWidget* tree = g_pCustomizeSheet->StylesPage()->Tree();
    CStyleIconListBox* list = g_pCustomizeSheet->StylesPage()->Styles();
    using Draw = std::function<void(CDC&, const RECT&, int)>;
    const struct {
        int root;
        QMargins inset;
        Draw draw;
    } cases[] = {
        {1, QMargins(5, 4, 6, 5), [&](CDC& dc, const RECT& r, int i) { DrawFigStyleSample(&dc, i, doc, r, {}); }},
        {0, QMargins(4, 2, 4, 2), [&](CDC& dc, const RECT& r, int i) { DrawTextSample(&dc, r, i, doc, !plain); }},
        {2, QMargins(7, 8, 7, 8),
         [&](CDC& dc, const RECT& r, int i) { DrawConStyleSample(&dc, i, doc, r, plain, true, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        tree->setCurrentItem(tree->topLevelItem(c.root));
        list->setCurrentItem(nullptr);
        ASSERT_GT(list->count(), 0);
        QApplication::processEvents();
        const QImage shot = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect item = list->visualItemRect(list->item(0));
        const QRect sample = QRect(item.left(), item.top(), 46, 27).marginsRemoved(c.inset);
        QImage expected(sample.size(), QImage::Format_RGB32);
        expected.fill(list->palette().color(QPalette::Button));
        {
            CPainterDC dc(&expected);
            c.draw(dc, RECT{0, 0, sample.width(), sample.height()}, list->ItemData(0));
            dc.Flush();
        }
        const QImage shown = shot.copy(sample);
        int off = 0;
        for (int y = 0; y < sample.height(); ++y)
            for (int x = 0; x < sample.width(); ++x)
                off += shown.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(off, 0);
    }
    SaveShot("CustomizeStylesConnectors", list);
}

// Style buttons dragged onto and off the bar stay where the user put them
// when the Style Bar page's columns or the bar's width change afterwards,
// and after the sheet closes.
TEST_F(CustomizeStyleBarDragTest, DraggedStylesStayWhenTheColumnsOrWidthChangeLater)
{
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->Row(kFigureRow).ButtonsCreated(), 4);
    const int gone = Fig(0)->StyleIndex();
    Drag(Fig(0), view, view->rect().center());
    const int moved = Fig(0)->StyleIndex();
    Drag(Fig(0), Fig(2), RightQuarter(Fig(2)));
    const std::vector<int> dragged = FigLayout();
    ASSERT_EQ(fx.doc.m_figButtons.FindIndex(gone), -1);
    ASSERT_EQ(fx.doc.m_figButtons.FindIndex(moved), 2);
    CCustomizeSheet* sheet = g_pCustomizeSheet;
    sheet->Tabs()->setCurrentIndex(CCustomizeSheet::kStyleBar);
    auto* columns = static_cast<QLineEdit*>(GetDlgItem(sheet->StyleBarPage(), IDC_SBAR_FIG_COLS));
    columns->setFocus();
    columns->selectAll();
    QTest::keyClicks(columns, "3");
    QTest::keyClick(columns, Qt::Key_Return);
    ASSERT_EQ(fx.doc.m_figButtons.Columns, 3);
    EXPECT_EQ(FigLayout(), dragged);
    const QPoint grip(bar->width() - 1, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(bar, grip + QPoint(20, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(20, 0));
    EXPECT_EQ(FigLayout(), dragged);
    QTest::mouseClick(sheet->CloseButton(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(g_pCustomizeSheet, nullptr);
    EXPECT_EQ(FigLayout(), dragged);
    EXPECT_EQ(bar->Row(kFigureRow).Layout().FindIndex(gone), -1);
}

// Reset before any change: the saved layouts are still the rows' preset
// sizes, which hold no buttons, so the rows keep what they show.
TEST_F(CustomizeStyleBarDragTest, ResetBeforeAnyChangeKeepsEveryRowsButtons)
{
    ASSERT_TRUE(fx.doc.m_figButtonsRestore.IsDefined());
    const std::vector<int> before = FigLayout();
    ASSERT_FALSE(before.empty());
    const int labels = fx.doc.m_lblButtons.m_nCount;
    ASSERT_GT(labels, 0);
    CCustomizeSheet* sheet = g_pCustomizeSheet;
    sheet->Tabs()->setCurrentIndex(CCustomizeSheet::kToolbars);
    sheet->ToolbarsPage()->List()->setCurrentRow(2);
    QTest::mouseClick(static_cast<QPushButton*>(GetDlgItem(sheet->ToolbarsPage(), IDC_CUST_RESET)), Qt::LeftButton);
    EXPECT_EQ(FigLayout(), before);
    EXPECT_EQ(fx.doc.m_lblButtons.m_nCount, labels);
    EXPECT_EQ(bar->Row(kFigureRow).Layout().m_nCount, int(before.size()));
    EXPECT_FALSE(fx.doc.IsModified());
}

// Reset of the style bar: shown again, its lists back, and the document's
// rows and width as they were before the first change.
TEST_F(CustomizeStyleBarDragTest, ResetToDefaultGivesTheStyleBarItsFirstLayoutBack)
{
    CCustomizeSheet* sheet = g_pCustomizeSheet;
    sheet->Tabs()->setCurrentIndex(CCustomizeSheet::kStyleBar);
    const std::vector<int> before = FigLayout();
    const int width = fx.doc.m_nSBarWidth;
    auto* columns = static_cast<QLineEdit*>(GetDlgItem(sheet->StyleBarPage(), IDC_SBAR_FIG_COLS));
    columns->setFocus();
    columns->selectAll();
    QTest::keyClicks(columns, "4");
    QTest::keyClick(columns, Qt::Key_Return);
    ASSERT_EQ(fx.doc.m_figButtons.Columns, 4);
    sheet->Tabs()->setCurrentIndex(CCustomizeSheet::kToolbars);
    CCheckListCtrl* list = sheet->ToolbarsPage()->List();
    auto* reset = static_cast<QPushButton*>(GetDlgItem(sheet->ToolbarsPage(), IDC_CUST_RESET));
    list->setCurrentRow(2);
    QTest::mouseClick(reset, Qt::LeftButton);
    EXPECT_EQ(fx.doc.m_figButtons.Columns, 2);
    EXPECT_EQ(bar->Row(kFigureRow).Layout().Columns, 2);   // the bar shows it at once
    EXPECT_EQ(FigLayout(), before);
    // Collapsed and without its lists, the bar comes back whole.
    sheet->Tabs()->setCurrentIndex(CCustomizeSheet::kStyleBar);
    auto* combos = static_cast<QCheckBox*>(GetDlgItem(sheet->StyleBarPage(), IDC_CUST_COMBOS));
    QTest::mouseClick(combos, Qt::LeftButton, {}, QPoint(8, combos->height() / 2));
    ASSERT_EQ(ShowStyleBarCombos, 0);
    sheet->Tabs()->setCurrentIndex(CCustomizeSheet::kToolbars);
    const QRect row = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(row.left() + CCheckListCtrl::kStateImageWidth / 2, row.center().y()));
    ASSERT_EQ(CollapsedStyleBar, 1);
    list->setCurrentRow(2);
    QTest::mouseClick(reset, Qt::LeftButton);
    EXPECT_EQ(CollapsedStyleBar, 0);
    EXPECT_EQ(ShowStyleBarCombos, 1);
    EXPECT_EQ(list->GetCheck(2), 1);
    EXPECT_EQ(fx.doc.m_nSBarWidth, width);
}
