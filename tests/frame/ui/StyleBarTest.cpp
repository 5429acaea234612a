// The style bar offscreen in a real main frame: its rows for the sample
// diagram and for a diagram of many styles at three sizes, a click on a
// style button (the style to create with, letting a selection go), the Ctrl-drag that swaps two styles, the
// commands its controls send and the style marked from elsewhere.
#include "BarTestSupport.h"
#include "common/PickerPalette.h"
#include "common/DiagramFixture.h"
#include "common/DocText.h"
#include "common/TestSupport.h"
#include "controls/CStyleButtons.h"
#include "controls/StyleChoiceSeams.h"
#include "controls/StylePickCategories.h"
#include "core/Settings.h"
#include "core/UIMode.h"
#include "document/CStyleMenuLayout.h"
#include "editing/ui/CKavoView.h"
#include "fileformat/DiagramRecordWriter.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/CStyleBar.h"
#include "frame/ui/CStyleBarSlotButton.h"
#include "keyword/KeywordStreams.h"
#include "platform/ui/DlgItems.h"
#include "render/ImageTestSupport.h"
#include "shapes/CConStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Adds styles named prefix1, prefix2 ... with their buttons on.
void AddFigStyles(DiagramFixture& fx, const std::string& prefix, int count, int label)
{
    for (int i = 1; i <= count; ++i) {
        CFigProps props;
        props.Symbol = fx.boxSymbol;
        props.m_fill.m_nKind = 1;
        props.m_fill.m_crColor1 = RGB(40 * (i % 6), 200 - 12 * (i % 10), 255 - 20 * (i % 8));
        props.BorderWidth = 1 + i % 3;
        fx.doc.m_figStyles.AddFigStyle(&props, prefix + std::to_string(i), 1, 1, label, "", "", 100, 50, "", "",
                                       nullptr, 0, "");
    }
}

void AddConStyles(DiagramFixture& fx, int count)
{
    for (int i = 1; i <= count; ++i) {
        CConProps props;
        props.LineWidth = 1 + i % 4;
        props.Color = RGB(30 * (i % 8), 0, 255 - 30 * (i % 8));
        fx.doc.m_conStyles.AddConStyle(&props, "Link" + std::to_string(i), 1, 1, "", "", 0, "", 0, 0, 0, 0);
    }
}

struct StyleBarTest : testing::Test {
    void SetUp() override
    {
        g_nUIMode = 0;
        CollapsedStyleBar = 0;
        ShowStyleBarCombos = 1;
        AutoStyleButtons = 0;
    }
    void TearDown() override { g_nUIMode = 0; }

    // The frame with a view of the fixture's document; the style bar
    // follows it.
    void Open(int barHeight = 600)
    {
        frame.resize(1000, barHeight + 120);
        view = new CKavoView(&fx.doc);
        frame.AddViewFrame(view, "d");
        frame.show();
        QApplication::processEvents();
        bar = frame.StyleBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->Document(), &fx.doc);
    }
    void UseManyStyles(int figures, int labels, int connectors)
    {
        fx.doc.m_figStyles.RemoveAll();
        fx.doc.m_conStyles.RemoveAll();
        AddFigStyles(fx, "Shape", figures, 0);
        AddFigStyles(fx, "Note", labels, 1);
        AddConStyles(fx, connectors);
        fx.doc.ResetStyleLayouts();
        fx.doc.InitStyleMenus();
    }
    CStyleBarSlotButton* Btn(StyleBarRowKind kind, int i) { return bar->Row(kind).Button(i); }
    void Click(QWidget* w, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(w, Qt::LeftButton, mods, QPoint(w->width() / 2, w->height() / 2));
        QApplication::processEvents();
    }

    DiagramFixture fx;
    CMainFrame frame;
    CKavoView* view = nullptr;
    CKavoStyleBar* bar = nullptr;
};

// What every built row must satisfy at any bar size.
void CheckRowGeometry(CKavoStyleBar& bar, StyleBarRowKind kind)
{
    CStyleButtonRow& row = bar.Row(kind);
    const CStyleMenuLayout& layout = row.Layout();
    const int gridWidth = bar.width() - (row.Scrolls() ? 11 : 1);
    EXPECT_EQ(row.Scrolls(), row.Visible() < layout.m_nCount);
    EXPECT_EQ(row.ButtonsCreated(), row.Visible());
    for (int i = 0; i < row.ButtonsCreated(); ++i) {
        const CStyleBarSlotButton* b = row.Button(i);
        EXPECT_EQ(GetDlgCtrlID(b), row.Spec().firstButtonId + i);
        const int entry = row.Offset() + i;
        EXPECT_EQ(b->StyleIndex(), entry < layout.m_nCount ? layout.m_index[entry] : -1);
        const int col = i % layout.Columns;
        EXPECT_EQ(b->x(), col * (gridWidth / layout.Columns)) << i;
        if (col == layout.Columns - 1) {
            EXPECT_EQ(b->geometry().right() + 1, gridWidth) << i;
        }
        EXPECT_EQ(b->height(), layout.BtnHeight);
        EXPECT_LE(b->geometry().bottom() + 1, bar.height() - 36);
    }
    QWidget* scroll = GetDlgItem(&bar, row.Spec().scrollId);
    EXPECT_EQ(scroll != nullptr && scroll->isVisibleTo(&bar), row.Scrolls() && row.GridLines() > 0);
    if (row.Scrolls() && scroll) {
        EXPECT_EQ(scroll->x(), bar.width() - 11);
        EXPECT_EQ(scroll->width(), 10);
        auto* sb = static_cast<QScrollBar*>(scroll);
        EXPECT_EQ(sb->maximum(), row.MaxOffset() / layout.Columns);
        EXPECT_EQ(sb->pageStep(), 1);
    }
}

} // namespace

TEST_F(StyleBarTest, SampleDiagramShowsItsThreeRowsOfStyles)
{
    CRecordingPrompt prompt;
    ASSERT_TRUE(fx.doc.OpenDocumentUnlocked(
        QStringLiteral(KAVO_RESOURCE_DIR "/Samples/InitialSample.kvd").toStdString(), false));
    Open();
    for (StyleBarRowKind kind : {kLabelRow, kFigureRow, kConnectorRow}) {
        CStyleButtonRow& row = bar->Row(kind);
        EXPECT_GT(row.ButtonsCreated(), 0) << kind;
        EXPECT_NE(GetDlgItem(bar, row.Spec().pickerId), nullptr);
        auto* combo = qobject_cast<QComboBox*>(GetDlgItem(bar, row.Spec().comboId));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->count(), int(row.StylesOfKind(fx.doc).size()));
        EXPECT_EQ(combo->currentIndex(), -1);
        CheckRowGeometry(*bar, kind);
    }
    // The rows stack: picker, combo, grid, each right below the last.
    EXPECT_EQ(GetDlgItem(bar, 2119)->y(), 0);
    EXPECT_EQ(GetDlgItem(bar, 2126)->y(), 23);
    EXPECT_EQ(Btn(kLabelRow, 0)->y(), 46);
    EXPECT_EQ(bar->FreeAreaTop(), GetDlgItem(bar, 2120)->y() + 46 + bar->Row(kConnectorRow).GridLines() *
                                                                          bar->Row(kConnectorRow).Layout().BtnHeight);
    SaveShot("stylebar-sample", bar);
}

// The sample diagram's "Flow" (solid grey) and "Data Flow" (dashed blue)
// on their style-bar buttons and in the row picker's palette, opened with
// the mouse: each shows its line along the button with its pattern and its
// arrow, never a speck, so the two are told apart.
TEST_F(StyleBarTest, ConnectorButtonsAndPaletteShowEachStylesLineAndEnds)
{
    CRecordingPrompt prompt;
    ASSERT_TRUE(fx.doc.OpenDocumentUnlocked(
        QStringLiteral(KAVO_RESOURCE_DIR "/Samples/InitialSample.kvd").toStdString(), false));
    Open();
    const auto check = [](const QImage& img, const QRect& r, bool dashed, const std::string& what) {
        const ConSampleInk m = MeasureConSample(img, r, img.pixel(r.left(), r.top()));
        EXPECT_GE(m.span, r.width() * 2 / 3) << what;
        EXPECT_GE(m.tallest, 5) << what;
        if (dashed)
            EXPECT_GE(m.gaps, 2) << what;
        else
            EXPECT_EQ(m.gaps, 0) << what;
    };
    const auto nameOf = [&](int style) { return fx.doc.m_conStyles.GetAt(style)->m_strName; };
    for (int i = 0; i < 2; ++i) {
        CStyleBarSlotButton* button = Btn(kConnectorRow, i);
        const std::string name = nameOf(button->StyleIndex());
        ASSERT_EQ(name, i ? "Data Flow" : "Flow");
        const QImage img = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        check(img, img.rect().adjusted(2, 2, -2, -2), i == 1, "button " + name);
    }
    SaveShot("stylebar-connectors", bar);
    CStylePickerButton* picker = bar->Row(kConnectorRow).Picker();
    CPalettePopup* palette = OpenPickerPalette(picker, 0);
    ASSERT_TRUE(palette);
    const QImage cells = palette->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int k = 0; k < 2; ++k) {
        const UINT cmd = CategoryCommand(0, k);
        const std::string name = nameOf(picker->ValueOfCommand(cmd));
        check(cells, palette->ItemRect(cmd).adjusted(1, 1, -1, -1), name == "Data Flow", "palette " + name);
    }
    SaveShot("stylebar-connector-palette", palette);
    QTest::keyClick(palette, Qt::Key_Escape);
}

TEST_F(StyleBarTest, ManyStylesWrapIntoTheirColumnsAtThreeSizes)
{
    UseManyStyles(60, 12, 25);
    fx.doc.m_conButtons.Columns = 3;
    Open();
    // The bar alone at a size of our choosing, on the frame's document.
    CKavoStyleBar standalone;
    standalone.activeDoc = [this] { return &fx.doc; };
    const struct {
        int width, height;
        bool figuresScroll;
    } sizes[] = {{128, 436, true}, {200, 760, true}, {96, 2400, false}};
    for (const auto& s : sizes) {
        fx.doc.m_nSBarWidth = s.width;
        standalone.resize(s.width, s.height);
        standalone.Rebuild(true, false);
        QApplication::processEvents();
        EXPECT_EQ(standalone.width(), s.width);
        EXPECT_EQ(standalone.Row(kFigureRow).Scrolls(), s.figuresScroll) << s.height;
        for (StyleBarRowKind kind : {kLabelRow, kFigureRow, kConnectorRow})
            CheckRowGeometry(standalone, kind);
        // The picture shows only below the rows, at 116 pixels or more.
        const QWidget* picture = standalone.Picture();
        EXPECT_EQ(picture->geometry(), QRect(0, s.height - 41, s.width, 36));
        EXPECT_EQ(picture->isVisibleTo(&standalone),
                  picture->y() >= standalone.FreeAreaTop() && s.width >= 116) << s.width;
        SaveShot(QString("stylebar-many-%1x%2").arg(s.width).arg(s.height), &standalone);
    }
    // The example layout: 436 pixels give 2 label, 8 figure, 6 connector
    // buttons when there are 10, 40 and 6 styles.
    UseManyStyles(40, 10, 6);
    fx.doc.m_nSBarWidth = 128;
    standalone.resize(128, 436);
    standalone.Rebuild(true, false);
    EXPECT_EQ(standalone.Row(kLabelRow).ButtonsCreated(), 2);
    EXPECT_EQ(standalone.Row(kFigureRow).ButtonsCreated(), 8);
    EXPECT_EQ(standalone.Row(kConnectorRow).ButtonsCreated(), 6);
}

TEST_F(StyleBarTest, ClickChoosesTheStyleToCreateWithAndChangesNoObject)
{
    UseManyStyles(6, 3, 4);
    Open();
    const std::string saved = DocText(fx.doc);
    CStyleBarSlotButton* fig = Btn(kFigureRow, 3);
    Click(fig);
    EXPECT_EQ(g_nUIMode, 2);
    EXPECT_EQ(fx.doc.m_nCurFigStyle, fig->StyleIndex());
    EXPECT_TRUE(fig->IsPressed());
    // Clicked again, the chosen style stays down.
    Click(fig);
    EXPECT_TRUE(fig->IsPressed());
    auto* figCombo = static_cast<QComboBox*>(GetDlgItem(bar, 2124));
    EXPECT_EQ(figCombo->currentText(), "Shape4");
    // A connector style next: its row takes the mark, the figure row lets go.
    CStyleBarSlotButton* con = Btn(kConnectorRow, 1);
    Click(con);
    EXPECT_EQ(g_nUIMode, 4);
    EXPECT_EQ(fx.doc.m_nCurConStyle, con->StyleIndex());
    EXPECT_TRUE(con->IsPressed());
    EXPECT_FALSE(fig->IsPressed());
    EXPECT_EQ(figCombo->currentIndex(), -1);
    Click(Btn(kLabelRow, 2));
    EXPECT_EQ(g_nUIMode, 3);
    EXPECT_EQ(fx.doc.m_nCurLblStyle, Btn(kLabelRow, 2)->StyleIndex());
    EXPECT_EQ(DocText(fx.doc), saved);
    SaveShot("stylebar-clicked", bar);
}

// A style button only chooses the style to create with: the objects
// selected are let go, keep their own styles, and no undo step is made.
TEST_F(StyleBarTest, ClickWithASelectionLetsItGoAndChangesNoObject)
{
    UseManyStyles(6, 3, 4);
    CFigure* a = fx.AddBox(600, 600, 600, 450, "A");
    CFigure* b = fx.AddBox(2400, 600, 600, 450, "B");
    CConnector* con = fx.Connect(a, b);
    fx.doc.ResetUndoLog();
    Open();
    const std::string saved = DocText(fx.doc);
    const struct {
        StyleBarRowKind kind;
        int button;
        CDiagObj* obj;
        int mode;
    } cases[] = {{kFigureRow, 2, a, 2}, {kConnectorRow, 3, con, 4}};
    for (const auto& c : cases) {
        fx.doc.ClearSelection();
        if (c.obj == a)
            fx.doc.AddFigToSel(a, 1, false);
        else
            fx.doc.AddConToSel(con, 1, false);
        const int styleBefore = c.obj == a ? a->m_nStyle : con->m_nStyle;
        const int lastStep = fx.doc.UndoLogRef().GetLastUndoStepCode();
        CStyleBarSlotButton* button = Btn(c.kind, c.button);
        ASSERT_NE(button->StyleIndex(), styleBefore) << c.kind;
        Click(button);
        EXPECT_EQ(g_nUIMode, c.mode) << c.kind;
        EXPECT_FALSE(fx.doc.HasSelection()) << c.kind;
        EXPECT_EQ(c.obj == a ? a->m_nStyle : con->m_nStyle, styleBefore) << c.kind;
        EXPECT_EQ(DocText(fx.doc), saved) << c.kind;
        EXPECT_EQ(fx.doc.UndoLogRef().GetLastUndoStepCode(), lastStep) << c.kind;
    }
}

TEST_F(StyleBarTest, CtrlDragSwapsTwoStylesOfARowOnly)
{
    UseManyStyles(6, 3, 4);
    Open();
    CStyleBarSlotButton* from = Btn(kFigureRow, 0);
    const int s0 = from->StyleIndex(), s2 = Btn(kFigureRow, 2)->StyleIndex();
    const auto dragTo = [&](QWidget* target, Qt::KeyboardModifiers mods) {
        QWidget* source = Btn(kFigureRow, 0);
        const QPoint over = source->mapFromGlobal(target->mapToGlobal(QPoint(4, 4)));
        QTest::mousePress(source, Qt::LeftButton, mods, QPoint(4, 4));
        QTest::mouseRelease(source, Qt::LeftButton, mods, over);
        QApplication::processEvents();
    };
    // The style to create with first; then without Ctrl, over another
    // row, or over itself: nothing more.
    Click(from);
    EXPECT_EQ(fx.doc.m_nCurFigStyle, s0);
    dragTo(Btn(kFigureRow, 2), {});
    dragTo(Btn(kConnectorRow, 0), Qt::ControlModifier);
    dragTo(Btn(kFigureRow, 0), Qt::ControlModifier);
    EXPECT_EQ(fx.doc.m_figButtons.m_index[0], s0);
    EXPECT_FALSE(fx.doc.IsModified());
    EXPECT_EQ(g_nUIMode, 2);
    dragTo(Btn(kFigureRow, 2), Qt::ControlModifier);
    EXPECT_EQ(fx.doc.m_figButtons.m_index[0], s2);
    EXPECT_EQ(fx.doc.m_figButtons.m_index[2], s0);
    EXPECT_TRUE(fx.doc.IsModified());
    EXPECT_EQ(g_nUIMode, 2);
    EXPECT_EQ(fx.doc.m_nCurFigStyle, s0);
    // The rebuilt row shows the new order with the dragged style marked.
    EXPECT_EQ(Btn(kFigureRow, 0)->StyleIndex(), s2);
    EXPECT_EQ(Btn(kFigureRow, 2)->StyleIndex(), s0);
    EXPECT_TRUE(Btn(kFigureRow, 2)->IsPressed());
    SaveShot("stylebar-swapped", bar);
}

// The swap is a matter of the kind's own mode: with the mode left for
// another one (here without the bar hearing of it, so the style's button is
// still down), a Ctrl-drag between two figure buttons changes nothing.
TEST_F(StyleBarTest, CtrlDragOutsideTheRowsModeSwapsNothing)
{
    UseManyStyles(6, 3, 4);
    Open();
    CStyleBarSlotButton* from = Btn(kFigureRow, 0);
    const int s0 = from->StyleIndex();
    Click(from);
    ASSERT_TRUE(from->IsPressed());
    for (int mode : {0, 3, 4}) {
        g_nUIMode = mode;
        const QPoint over = from->mapFromGlobal(Btn(kFigureRow, 2)->mapToGlobal(QPoint(4, 4)));
        QTest::mousePress(from, Qt::LeftButton, Qt::ControlModifier, QPoint(4, 4));
        QTest::mouseRelease(from, Qt::LeftButton, Qt::ControlModifier, over);
        QApplication::processEvents();
        EXPECT_EQ(fx.doc.m_figButtons.m_index[0], s0) << mode;
        EXPECT_FALSE(fx.doc.IsModified()) << mode;
    }
}

TEST_F(StyleBarTest, ControlsCommandsBecomeStyleCommands)
{
    UseManyStyles(6, 3, 4);
    Open();
    auto* combo = static_cast<QComboBox*>(GetDlgItem(bar, 2125));
    combo->setCurrentIndex(combo->findText("Link3"));
    const int link3 = fx.doc.m_conStyles.FindByName("Link3");
    const struct {
        DWORD in, out;
    } cases[] = {
        {MAKELONG(3500 + 1, 0), MAKELONG(WORD(36600 + Btn(kFigureRow, 1)->StyleIndex()), 0)},
        {MAKELONG(3000, 0), MAKELONG(WORD(37600 + Btn(kLabelRow, 0)->StyleIndex()), 0)},
        {MAKELONG(4000 + 2, 0), MAKELONG(WORD(37100 + Btn(kConnectorRow, 2)->StyleIndex()), 0)},
        // Past the buttons made: unchanged.
        {MAKELONG(3500 + 90, 0), MAKELONG(3500 + 90, 0)},
        // A combo with a selection, whatever its notification.
        {MAKELONG(2125, 5), MAKELONG(WORD(37100 + link3), 0)},
        // Without a selection, and a picker with nothing chosen: unchanged.
        {MAKELONG(2124, 1), MAKELONG(2124, 1)},
        {MAKELONG(2116, 0), MAKELONG(2116, 0)},
        {MAKELONG(1234, 0), MAKELONG(1234, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bar->RewriteCommand(c.in), c.out) << LOWORD(c.in);
    // Choosing in a combo box picks the style to draw with.
    emit combo->activated(combo->currentIndex());
    EXPECT_EQ(g_nUIMode, 4);
    EXPECT_EQ(fx.doc.m_nCurConStyle, link3);
}

// The combo box sends the style it names on any notification, not only a
// choice: opening a box that names a style makes it the style to create
// with. What names no style still goes up to the frame, as it came.
TEST_F(StyleBarTest, ComboBoxSendsItsStyleOnEveryNotification)
{
    UseManyStyles(6, 3, 4);
    Open();
    std::vector<DWORD> sent;
    const auto frameSend = bar->sendCommand;
    bar->sendCommand = [&](DWORD wParam) {
        sent.push_back(wParam);
        frameSend(wParam);
    };
    auto* figures = static_cast<QComboBox*>(GetDlgItem(bar, 2124));
    ASSERT_EQ(figures->currentIndex(), -1);
    Click(figures);
    figures->hidePopup();
    QApplication::processEvents();
    ASSERT_FALSE(sent.empty());
    for (DWORD w : sent) {
        EXPECT_EQ(LOWORD(w), 2124);
        EXPECT_NE(HIWORD(w), 0);
    }
    EXPECT_EQ(g_nUIMode, 0);
    auto* links = static_cast<QComboBox*>(GetDlgItem(bar, 2125));
    links->setCurrentIndex(links->findText("Link3"));
    const int link3 = fx.doc.m_conStyles.FindByName("Link3");
    sent.clear();
    Click(links);
    links->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(g_nUIMode, 4);
    EXPECT_EQ(fx.doc.m_nCurConStyle, link3);
    // Focus, drop-down and close-up of the box all name Link3; the figure
    // box losing the focus names nothing.
    int styleCommands = 0;
    for (DWORD w : sent) {
        if (LOWORD(w) == 2124)
            EXPECT_NE(HIWORD(w), 0);
        else
            EXPECT_EQ(w, MAKELONG(WORD(37100 + link3), 0));
        styleCommands += w == MAKELONG(WORD(37100 + link3), 0);
    }
    EXPECT_GE(styleCommands, 3);
    bar->sendCommand = frameSend;
}

// Each row's "More Styles" picker drops the row's styles; the cell under
// the pointer shows in the row's combo box, and a click on it makes it the
// style to create with, as a button of the row does.
TEST_F(StyleBarTest, RowPickerChoosesTheStyleToCreateWith)
{
    UseManyStyles(6, 3, 4);
    CFigure* a = fx.AddBox(600, 600, 600, 450, "A");
    fx.doc.ResetUndoLog();
    Open();
    const struct {
        StyleBarRowKind kind;
        int pickerId, comboId, cell, mode;
    } cases[] = {{kLabelRow, 2119, 2126, 1, 3}, {kFigureRow, 2116, 2124, 4, 2}, {kConnectorRow, 2120, 2125, 2, 4}};
    for (const auto& c : cases) {
        CStylePickerButton* picker = bar->Row(c.kind).Picker();
        ASSERT_NE(picker, nullptr) << c.kind;
        EXPECT_EQ(GetDlgItem(bar, c.pickerId), picker);
        EXPECT_EQ(picker->GetDocument(), &fx.doc);
        EXPECT_EQ(picker->geometry(), QRect(0, picker->y(), bar->width(), 23));
        const std::string saved = DocText(fx.doc);
        const auto combo = static_cast<QComboBox*>(GetDlgItem(bar, c.comboId));
        const int comboBefore = combo->currentIndex();
        int category = 0;
        CPalettePopup* palette = OpenPickerPalette(picker, category);
        ASSERT_TRUE(palette) << c.kind;
        const UINT cmd = CategoryCommand(category, c.cell);
        const int style = picker->ValueOfCommand(cmd);
        ASSERT_GE(style, 0);
        const QPoint at = palette->ItemRect(cmd).center();
        QTest::mouseMove(palette, at);
        EXPECT_EQ(combo->currentData().toInt(), style) << c.kind;
        QTest::mouseMove(palette, QPoint(-20, -20));
        EXPECT_EQ(combo->currentIndex(), comboBefore) << c.kind;
        QTest::mouseMove(palette, at);
        if (c.kind == kFigureRow)
            SaveShot("stylebar-picker-palette", palette);
        QTest::mouseClick(palette, Qt::LeftButton, {}, at);
        QApplication::processEvents();
        EXPECT_FALSE(palette->isVisible());
        EXPECT_EQ(g_nUIMode, c.mode) << c.kind;
        const int current = c.kind == kLabelRow    ? fx.doc.m_nCurLblStyle
                            : c.kind == kFigureRow ? fx.doc.m_nCurFigStyle
                                                   : fx.doc.m_nCurConStyle;
        EXPECT_EQ(current, style) << c.kind;
        EXPECT_EQ(bar->Row(c.kind).Picker()->GetCurSel(), style);
        EXPECT_EQ(bar->Row(c.kind).PressedStyle(), style);
        EXPECT_EQ(DocText(fx.doc), saved) << c.kind;
    }
    // Only a choice (notification 0) of a picker holding a style names it.
    const int chosen = bar->Row(kConnectorRow).PickerSelection();
    EXPECT_EQ(bar->RewriteCommand(MAKELONG(2120, 0)), MAKELONG(WORD(37100 + chosen), 0));
    EXPECT_EQ(bar->RewriteCommand(MAKELONG(2120, 2)), MAKELONG(2120, 2));
    // With a figure selected the chosen figure style lets it go and leaves
    // it as it was.
    fx.doc.AddFigToSel(a, 1, false);
    const std::string saved = DocText(fx.doc);
    const int styleBefore = a->m_nStyle;
    CStylePickerButton* picker = bar->Row(kFigureRow).Picker();
    CPalettePopup* palette = OpenPickerPalette(picker, 0);
    ASSERT_TRUE(palette);
    const QPoint at = palette->ItemRect(CategoryCommand(0, 2)).center();
    QTest::mouseMove(palette, at);
    QTest::mouseClick(palette, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(fx.doc.m_nCurFigStyle, picker->ValueOfCommand(CategoryCommand(0, 2)));
    EXPECT_NE(styleBefore, fx.doc.m_nCurFigStyle);
    EXPECT_EQ(a->m_nStyle, styleBefore);
    EXPECT_FALSE(fx.doc.HasSelection());
    EXPECT_EQ(DocText(fx.doc), saved);
    SaveShot("stylebar-pickers", bar);
}

// The choose-style dialog that takes a style off the bar asks for the bar
// to be rebuilt; the row then shows the document's layout.
TEST_F(StyleBarTest, ChooseStyleDialogThatChangesTheBarRebuildsIt)
{
    UseManyStyles(6, 3, 4);
    Open();
    const int before = bar->Row(kFigureRow).ButtonsCreated();
    ASSERT_GT(before, 1);
    auto& seams = GetStyleChoiceSeams();
    const auto saved = seams.runDialog;
    seams.runDialog = [this](StyleChoiceRequest& request) {
        fx.doc.m_figButtons.RemoveAt(0);   // the style's on-bar check cleared
        request.rebuildBar = true;
        return true;
    };
    StyleChoiceRequest request;
    request.doc = &fx.doc;
    request.selected = 1;
    int current = -1;
    const bool chosen = ChooseStyleForPicker(request, current);
    seams.runDialog = saved;
    ASSERT_TRUE(chosen);
    EXPECT_EQ(bar->Row(kFigureRow).Layout().m_nCount, fx.doc.m_figButtons.m_nCount);
    EXPECT_EQ(bar->Row(kFigureRow).ButtonsCreated(), before - 1);
}

TEST_F(StyleBarTest, ComboBoxDropsDownToAtMostThirteenNames)
{
    const struct {
        int styles, dropHeight;
    } cases[] = {{5, 23 + 14 * 6}, {12, 23 + 14 * 13}, {20, 23 + 14 * 13}};
    for (const auto& c : cases) {
        UseManyStyles(c.styles, 1, 1);
        if (!bar)
            Open();
        else
            bar->Rebuild(true, false);
        EXPECT_EQ(bar->Row(kFigureRow).ComboDropHeight(), c.dropHeight) << c.styles;
        EXPECT_EQ(bar->Row(kFigureRow).Combo()->count(), c.styles);
    }
}

TEST_F(StyleBarTest, StyleChosenElsewhereScrollsIntoTheLastLineAndIsMarked)
{
    UseManyStyles(60, 3, 4);
    Open(436);
    CStyleButtonRow& row = bar->Row(kFigureRow);
    ASSERT_TRUE(row.Scrolls());
    const int lines = row.GridLines();
    const int target = fx.doc.m_figButtons.m_index[41];
    frame.OnCommand(36600 + target);
    EXPECT_EQ(row.Offset(), 40 - (lines - 1) * 2);
    const int button = row.FindButton(target);
    ASSERT_GE(button, 0);
    EXPECT_EQ(button / 2, lines - 1);
    EXPECT_TRUE(row.Button(button)->IsPressed());
    EXPECT_EQ(row.Combo()->currentText(), "Shape42");
    EXPECT_EQ(static_cast<QScrollBar*>(row.ScrollBar())->value(), row.Offset() / 2);
    // Scrolling keeps the mark with its style; select mode clears it.
    const int shownAt = row.Offset();
    row.ScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(row.Offset(), 0);
    EXPECT_EQ(row.PressedStyle(), -1);
    row.ScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(row.Offset(), row.MaxOffset());
    row.ScrollBar()->setSliderPosition(shownAt / 2);
    EXPECT_EQ(row.Offset(), shownAt);
    EXPECT_EQ(row.PressedStyle(), target);
    EXPECT_EQ(row.PickerSelection(), target);
    // The row's first style, chosen while the row stands at its end, brings
    // the row back to its top.
    row.Scroll(kScrollBottom, 0, row.MarkedStyle());
    frame.OnCommand(36600 + fx.doc.m_figButtons.m_index[0]);
    EXPECT_EQ(row.Offset(), 0);
    EXPECT_EQ(row.PressedStyle(), fx.doc.m_figButtons.m_index[0]);
    frame.OnCommand(36500);
    EXPECT_EQ(row.PressedStyle(), -1);
    EXPECT_EQ(row.Combo()->currentIndex(), -1);
    for (StyleBarRowKind kind : {kLabelRow, kFigureRow, kConnectorRow})
        EXPECT_EQ(bar->Row(kind).Picker()->GetCurSel(), -1) << kind;
}

TEST_F(StyleBarTest, RebuildKeepsARowAtItsEndAndExpandingRestoresTheDocumentsWidth)
{
    UseManyStyles(50, 20, 4);
    Open(436);
    CStyleButtonRow& row = bar->Row(kFigureRow);
    CStyleButtonRow& labels = bar->Row(kLabelRow);
    ASSERT_TRUE(labels.Scrolls());
    row.Scroll(kScrollBottom, 0, -1);
    labels.Scroll(kScrollBottom, 0, -1);
    const int oldEnd = row.MaxOffset(), oldLabelEnd = labels.MaxOffset();
    AddFigStyles(fx, "More", 6, 0);
    AddFigStyles(fx, "MoreNote", 3, 1);
    int changed = 0;
    fx.doc.UpdateStyleMenusAndButtons(&changed);
    bar->Rebuild(false, true);
    EXPECT_GT(row.MaxOffset(), oldEnd);
    EXPECT_EQ(row.Offset(), row.MaxOffset());
    EXPECT_GT(labels.MaxOffset(), oldLabelEnd);
    EXPECT_EQ(labels.Offset(), labels.MaxOffset());
    bar->Rebuild(true, false);
    EXPECT_EQ(row.Offset(), 0);
    EXPECT_EQ(labels.Offset(), 0);
    // Collapse and expand: back at the document's width, not the default.
    fx.doc.m_nSBarWidth = 150;
    frame.OnCommand(32825);
    EXPECT_TRUE(CollapsedStyleBar);
    EXPECT_EQ(bar->BarWidth(), 0);
    EXPECT_EQ(row.ButtonsCreated(), 0);
    EXPECT_EQ(bar->Rebuild(true, false), 1);
    EXPECT_EQ(row.ButtonsCreated(), 0);
    frame.OnCommand(36561);
    EXPECT_FALSE(CollapsedStyleBar);
    EXPECT_EQ(bar->BarWidth(), 150);
    EXPECT_GT(row.ButtonsCreated(), 0);
}

// An odd number of styles in two columns: at the row's end the last button
// has no style to show.
TEST_F(StyleBarTest, ARowScrolledToItsEndLeavesItsLastButtonEmpty)
{
    UseManyStyles(61, 3, 4);
    Open(436);
    CStyleButtonRow& row = bar->Row(kFigureRow);
    ASSERT_TRUE(row.Scrolls());
    row.Scroll(kScrollBottom, 0, -1);
    EXPECT_EQ(row.Offset(), row.MaxOffset());
    ASSERT_GT(row.ButtonsCreated(), 1);
    EXPECT_EQ(row.Offset() + row.ButtonsCreated(), row.Layout().m_nCount + 1);
    EXPECT_EQ(row.Button(row.ButtonsCreated() - 1)->StyleIndex(), -1);
    EXPECT_EQ(row.Button(row.ButtonsCreated() - 2)->StyleIndex(), row.Layout().m_index[60]);
    CheckRowGeometry(*bar, kFigureRow);
}

// A rebuilt bar marks the style to create with in the row of the mode only,
// on its button and in its combo box; the other rows' current styles stay up
// and their combo boxes name nothing.
TEST_F(StyleBarTest, RebuildMarksTheCurrentStyleInTheModesRowOnly)
{
    UseManyStyles(6, 3, 4);
    Open();
    fx.doc.m_nCurLblStyle = Btn(kLabelRow, 1)->StyleIndex();
    fx.doc.m_nCurConStyle = Btn(kConnectorRow, 1)->StyleIndex();
    Click(Btn(kFigureRow, 3));
    const int figure = Btn(kFigureRow, 3)->StyleIndex();
    ASSERT_EQ(g_nUIMode, 2);
    bar->Rebuild(true, false);
    EXPECT_EQ(bar->Row(kFigureRow).PressedStyle(), figure);
    EXPECT_EQ(bar->Row(kLabelRow).PressedStyle(), -1);
    EXPECT_EQ(bar->Row(kConnectorRow).PressedStyle(), -1);
    const CStyleButtonRow& figRow = bar->Row(kFigureRow);
    EXPECT_EQ(figRow.Combo()->currentData().toInt(), figure);
    EXPECT_EQ(figRow.RememberedComboSel(), figRow.Combo()->currentIndex());
    for (StyleBarRowKind kind : {kLabelRow, kConnectorRow}) {
        EXPECT_EQ(bar->Row(kind).Combo()->currentIndex(), -1) << kind;
        EXPECT_EQ(bar->Row(kind).RememberedComboSel(), -1) << kind;
    }
}

// The customize sheet asks which row and style lie under the pointer.
TEST_F(StyleBarTest, StyleAtPointNamesTheRowAndStyleUnderIt)
{
    UseManyStyles(6, 3, 4);
    Open();
    for (StyleBarRowKind kind : {kLabelRow, kFigureRow, kConnectorRow}) {
        CStyleBarSlotButton* b = Btn(kind, 1);
        StyleBarRowKind found = kind == kLabelRow ? kConnectorRow : kLabelRow;
        int style = -5;
        EXPECT_TRUE(bar->StyleAtPoint(b->mapToGlobal(QPoint(3, 3)), found, style)) << kind;
        EXPECT_EQ(found, kind);
        EXPECT_EQ(style, b->StyleIndex());
    }
    int style = -5;
    StyleBarRowKind found = kLabelRow;
    EXPECT_FALSE(bar->StyleAtPoint(bar->Row(kFigureRow).Picker()->mapToGlobal(QPoint(3, 3)), found, style));
    EXPECT_EQ(style, -1);
}

// Without a style of its kind a row has neither picker nor buttons; its
// combo box shows as the setting says, and the next row follows at once.
TEST_F(StyleBarTest, ARowWithoutStylesOfItsKindShowsNoPickerAndNoButtons)
{
    UseManyStyles(6, 0, 4);
    for (int combos : {1, 0}) {
        ShowStyleBarCombos = combos;
        if (!bar)
            Open();
        else
            bar->Rebuild(true, false);
        EXPECT_EQ(GetDlgItem(bar, 2119), nullptr) << combos;
        EXPECT_EQ(bar->Row(kLabelRow).ButtonsCreated(), 0);
        EXPECT_EQ(GetDlgItem(bar, 2126) != nullptr, combos == 1);
        EXPECT_EQ(GetDlgItem(bar, 2124) != nullptr, combos == 1);
        QWidget* figures = GetDlgItem(bar, 2116);
        ASSERT_NE(figures, nullptr);
        EXPECT_EQ(figures->y(), combos ? 23 : 0);
        EXPECT_GT(bar->Row(kFigureRow).ButtonsCreated(), 0);
    }
}

// A layout longer than a row's buttons shows 30 label buttons and 100
// figure or connector buttons however tall the bar, and scrolls to the rest.
TEST_F(StyleBarTest, RowsShowAtMostTheirButtonArrays)
{
    UseManyStyles(120, 40, 120);
    Open();
    CKavoStyleBar standalone;
    standalone.activeDoc = [this] { return &fx.doc; };
    standalone.resize(128, 4000);
    standalone.Rebuild(true, false);
    const struct {
        StyleBarRowKind kind;
        int buttons;
    } rows[] = {{kLabelRow, 30}, {kFigureRow, 100}, {kConnectorRow, 100}};
    for (const auto& r : rows) {
        EXPECT_EQ(standalone.Row(r.kind).ButtonsCreated(), r.buttons) << r.kind;
        EXPECT_TRUE(standalone.Row(r.kind).Scrolls()) << r.kind;
    }
}

// The wheel over a row that scrolls moves it by the wheel's scroll code: a
// notch a line, two notches at once a page; the current style stays marked.
// The view hands the bar the wheel first when the pointer is over it.
TEST_F(StyleBarTest, WheelOverARowScrollsItByLinesOrPagesAndKeepsTheMark)
{
    UseManyStyles(60, 3, 4);
    Open(436);
    CStyleButtonRow& row = bar->Row(kFigureRow);
    ASSERT_TRUE(row.Scrolls());
    ASSERT_GT(row.GridLines(), 1);
    Click(Btn(kFigureRow, 0));
    const int marked = Btn(kFigureRow, 0)->StyleIndex();
    const int page = row.GridLines() * 2;
    // What the bar gets from a button under the pointer, which leaves the
    // wheel to its parent.
    auto wheel = [&](int delta) {
        const QPoint local = bar->mapFromGlobal(Btn(kFigureRow, 1)->mapToGlobal(QPoint(5, 5)));
        QWheelEvent event(local, bar->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &event);
    };
    wheel(-120);
    EXPECT_EQ(row.Offset(), 2);
    wheel(-240);
    EXPECT_EQ(row.Offset(), 2 + page);
    wheel(240);
    EXPECT_EQ(row.Offset(), 2);
    wheel(120);
    EXPECT_EQ(row.Offset(), 0);
    EXPECT_EQ(row.PressedStyle(), marked);
    // From the view: page down over the figure row, nothing over the picture.
    ASSERT_TRUE(view->m_styleBarWheelHook);
    const QPoint over = Btn(kFigureRow, 1)->mapToGlobal(QPoint(5, 5));
    EXPECT_TRUE(view->m_styleBarWheelHook(3, CPoint(over.x(), over.y())));
    EXPECT_EQ(row.Offset(), page);
    const QPoint below = bar->mapToGlobal(QPoint(5, bar->height() - 3));
    EXPECT_FALSE(view->m_styleBarWheelHook(1, CPoint(below.x(), below.y())));
    EXPECT_EQ(row.Offset(), page);
}

// Scrolling a row with no style to press leaves every button as it was: a
// button left down by a new window's select mode stays down.
TEST_F(StyleBarTest, ScrollingWithoutAStyleToPressKeepsThePressedButton)
{
    UseManyStyles(60, 3, 4);
    Open(436);
    CStyleButtonRow& row = bar->Row(kFigureRow);
    ASSERT_TRUE(row.Scrolls());
    Click(Btn(kFigureRow, 0));
    ASSERT_EQ(g_nUIMode, 2);
    ASSERT_TRUE(Btn(kFigureRow, 0)->IsPressed());
    // A new window's view starts in select mode without marking anything.
    frame.AddViewFrame(new CKavoView(&fx.doc), "d:2");
    QApplication::processEvents();
    ASSERT_EQ(g_nUIMode, 0);
    ASSERT_TRUE(Btn(kFigureRow, 0)->IsPressed());
    auto* scroll = static_cast<QScrollBar*>(GetDlgItem(bar, row.Spec().scrollId));
    scroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(row.Offset(), 2);
    EXPECT_TRUE(Btn(kFigureRow, 0)->IsPressed());
    EXPECT_FALSE(Btn(kFigureRow, 1)->IsPressed());
}

// A right click on any of the bar's controls opens the bar's menu, the
// row's scroll bar and combo box included.
TEST_F(StyleBarTest, RightClickOnTheRowsControlsOpensTheBarsMenu)
{
    UseManyStyles(60, 3, 4);
    Open(436);
    CStyleButtonRow& row = bar->Row(kFigureRow);
    ASSERT_NE(row.ScrollBar(), nullptr);
    for (QWidget* control : {static_cast<QWidget*>(row.ScrollBar()), static_cast<QWidget*>(row.Combo()),
                             static_cast<QWidget*>(row.Picker()), static_cast<QWidget*>(Btn(kFigureRow, 1))}) {
        EXPECT_EQ(RightClickMenuEntries(control), (QStringList{"Standard &Toolbar", "&Property Bar", "&Style Bar", "-", "&Customize..."}))
            << GetDlgCtrlID(control);
    }
}

// A figure button draws the figure style's own sample, as the style lists
// and pickers do: a symbol shown at half its size in samples gives a sample
// half as wide as the same style on a full-size symbol.
TEST_F(StyleBarTest, FigureButtonsDrawTheStylesOwnSample)
{
    CFigSymbol half = *fx.doc.m_figSymbols.GetAt(fx.boxSymbol);
    half.m_strName = "half box";
    half.DisplayScale = 50;
    const int halfSymbol = fx.doc.m_figSymbols.AddOrReplace(&half);
    fx.doc.m_figStyles.RemoveAll();
    for (int symbol : {fx.boxSymbol, halfSymbol}) {
        CFigProps props;
        props.Symbol = symbol;
        props.m_fill.m_nKind = 1;
        props.m_fill.m_crColor1 = RGB(255, 0, 0);
        fx.doc.m_figStyles.AddFigStyle(&props, "Red" + std::to_string(symbol), 1, 1, 0, "", "", 100, 50, "", "",
                                       nullptr, 0, "");
    }
    AddFigStyles(fx, "Note", 1, 1);
    fx.doc.ResetStyleLayouts();
    fx.doc.InitStyleMenus();
    Open();
    auto redWidth = [](QWidget* button) {
        const QImage shot = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int left = shot.width(), right = -1;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) == qRgb(255, 0, 0)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left + 1;
    };
    ASSERT_EQ(Btn(kFigureRow, 1)->StyleIndex(), 1);
    const int full = redWidth(Btn(kFigureRow, 0));
    const int halved = redWidth(Btn(kFigureRow, 1));
    EXPECT_GT(full, 20);
    EXPECT_GT(halved, 0);
    EXPECT_LT(halved, full * 7 / 10) << full;
    SaveShot("stylebar_own_samples", bar);
}

// Every move over a style button tells the style's name and description in
// the status bar, not only the first; an empty slot tells nothing.
TEST_F(StyleBarTest, MovesOverAStyleButtonTellItsNameInTheStatusBar)
{
    UseManyStyles(7, 3, 4);
    Open();
    CStyleBarSlotButton* b = Btn(kFigureRow, 2);
    const std::string name = fx.doc.m_figStyles.GetAt(b->StyleIndex())->m_strName;
    QTest::mouseMove(b, QPoint(5, 5));
    EXPECT_TRUE(frame.statusBar()->currentMessage().startsWith(QString::fromStdString(name)))
        << frame.statusBar()->currentMessage().toStdString();
    frame.statusBar()->showMessage("elsewhere");
    QTest::mouseMove(b, QPoint(9, 7));
    EXPECT_TRUE(frame.statusBar()->currentMessage().startsWith(QString::fromStdString(name)))
        << frame.statusBar()->currentMessage().toStdString();
    CStyleButtonRow& row = bar->Row(kFigureRow);
    row.Scroll(kScrollBottom, 0, -1);
    CStyleBarSlotButton* empty = row.Button(row.ButtonsCreated() - 1);
    if (empty->StyleIndex() == -1) {
        frame.statusBar()->showMessage("elsewhere");
        QTest::mouseMove(empty, QPoint(5, 5));
        QTest::mouseMove(empty, QPoint(7, 6));
        EXPECT_EQ(frame.statusBar()->currentMessage(), "elsewhere");
    }
}
