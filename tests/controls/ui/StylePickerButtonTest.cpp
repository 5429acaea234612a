// A style picker on its own, as a style sheet holds it: what its owner
// hears while the palette drops, while the pointer moves over the samples
// and when one is chosen; a document whose styles have no categories shows
// one palette at once; without a document the picker offers nothing. The
// category menu drops right-aligned under the button, a small category
// lies in one row, a category's "..." asks the dialog for that category,
// and connector samples are in colour only when the document asks for it.
#include "CommandRecorder.h"
#include "common/PickerPalette.h"
#include "common/StyleDocFixture.h"
#include "controls/CStyleButtons.h"
#include "controls/StyleChoiceSeams.h"
#include "controls/StylePickCategories.h"
#include "controls/StylePickKinds.h"
#include "core/Settings.h"
#include "platform/SysColors.h"

#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {
constexpr int kId = 1700;
using Commands = std::vector<std::pair<int, int>>;

struct StylePickerButtonTest : testing::Test {
    StyleDocFixture fx;
    QWidget owner;
    CCommandRecorder recorder{&owner};
    StylePickerButtonTest()
    {
        owner.resize(300, 200);
        owner.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }
    template <class Picker>
    Picker* Make(CKavoDoc* doc, QRect at = QRect(10, 10, 60, 26))
    {
        auto* picker = new Picker(CStylePickerButton::Variant::Plain, &owner);
        picker->setGeometry(at);
        EXPECT_TRUE(picker->Create(kId, &owner, 0, doc, false));
        return picker;
    }
    // Drops the picker and opens the category's palette from its submenu.
    static CPalettePopup* OpenCategory(CStylePickerButton* picker, int category)
    {
        EXPECT_NE(picker->TopMenu(), nullptr);
        return OpenPickerPalette(picker, category);
    }
};

// Runs `act` whenever the owner hears the given code from a control.
struct OwnerReaction : QObject {
    OwnerReaction(QObject* owner, int code, std::function<void()> act) : m_code(code), m_act(std::move(act))
    {
        owner->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == CDlgCommandEvent::EventType() && static_cast<CDlgCommandEvent*>(e)->Code() == m_code)
            m_act();
        return false;
    }
    int m_code;
    std::function<void()> m_act;
};

int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QColor)>& wanted)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += wanted(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}
} // namespace

TEST_F(StylePickerButtonTest, TheOwnerHearsTheDropTheHoverAndTheChoice)
{
    auto* picker = Make<CFigStyleButton>(&fx.doc);
    QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(recorder.commands, (Commands{{kId, 1124}}));
    QMenu* menu = picker->TopMenu();
    ASSERT_TRUE(menu && menu->isVisible());
    QStringList names;
    for (QAction* a : menu->actions())
        names << a->text();
    // The layout's submenus in their order, then the dialog's entry.
    EXPECT_EQ(names, (QStringList{"Network", "Flow", "(no category)", "..."}));
    const int flow = 1;
    // Each category is a submenu whose only item is the category's palette.
    for (QAction* a : menu->actions())
        EXPECT_EQ(a->menu() != nullptr, a->text() != "...") << a->text().toStdString();
    const QPoint flowItem = menu->actionGeometry(menu->actions()[flow]).center();
    QTest::mouseMove(menu, flowItem);
    QMenu* sub = menu->actions()[flow]->menu();
    ASSERT_TRUE(sub);
    ASSERT_TRUE(QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000)) << "hovering opens the submenu";
    CPalettePopup* palette = picker->CategoryPopup(flow);
    ASSERT_TRUE(palette && palette->isVisible());
    EXPECT_EQ(palette->parentWidget(), sub);
    recorder.commands.clear();
    const QPoint decision = palette->ItemRect(CategoryCommand(flow, 1)).center();
    QTest::mouseMove(palette, decision);
    ASSERT_FALSE(recorder.commands.empty());
    EXPECT_EQ(recorder.commands.back(), std::make_pair(kId, 2));
    EXPECT_EQ(picker->GetSelectedId(), fx.Fig("Decision"));
    QTest::mouseClick(palette, Qt::LeftButton, {}, decision);
    EXPECT_EQ(recorder.commands.back(), std::make_pair(kId, 0));
    EXPECT_EQ(picker->GetCurSel(), fx.Fig("Decision"));
    EXPECT_FALSE(menu->isVisible()) << "a chosen cell ends the whole menu";
    EXPECT_FALSE(sub->isVisible());
    SaveShot(&owner, "style_picker_plain");
}

TEST_F(StylePickerButtonTest, StylesWithoutCategoriesDropOnePalette)
{
    StyleDocFixture plain;
    for (int i = 0; i < plain.doc.m_figStyles.GetCount(); ++i)
        plain.doc.m_figStyles.GetAt(i)->Category.clear();
    plain.doc.m_figMenu.Clear();   // rebuilt from the library on first use
    auto* picker = Make<CFigStyleButton>(&plain.doc);
    EXPECT_EQ(picker->TopMenu(), nullptr);
    QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(5, 5));
    CPalettePopup* palette = picker->CategoryPopup(0);
    ASSERT_TRUE(palette && palette->isVisible());
    const QPoint first = palette->ItemRect(CategoryCommand(0, 0)).center();
    QTest::mouseMove(palette, first);
    QTest::mouseClick(palette, Qt::LeftButton, {}, first);
    EXPECT_EQ(picker->GetCurSel(), plain.Fig("Router"));
}

TEST_F(StylePickerButtonTest, WithoutADocumentThereIsNothingToChoose)
{
    auto* picker = Make<CConStyleButton>(nullptr);
    QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(recorder.commands.empty());   // no notice without a document
    EXPECT_EQ(picker->GetCurSel(), -1);
    EXPECT_EQ(picker->SelectDefault(), -1);
    // Given one, it offers its styles.
    picker->SetDocument(&fx.doc);
    EXPECT_GT(picker->ItemList().Count(), 0);
    EXPECT_EQ(picker->SelectDefault(), fx.Con("Ethernet"));
}

// The owner hears of the drop before the palette is brought up to date: a
// style it adds then is in the palette that drops.
TEST_F(StylePickerButtonTest, WhatTheOwnerChangesOnTheDropNoticeIsInThePalette)
{
    auto* picker = Make<CFigStyleButton>(&fx.doc);
    OwnerReaction addStyle(&owner, 1124, [this] {
        if (fx.Fig("Terminator") >= 0)
            return;
        fx.AddFig("Terminator", "Flow", "", 0);
        fx.doc.UpdateStyleMenusAndButtons(nullptr);
        KindStamp(fx.doc, StylePickKind::Figure).AssignNext();
    });
    const int flow = 1;
    CPalettePopup* palette = OpenCategory(picker, flow);
    ASSERT_TRUE(palette);
    ASSERT_GE(fx.Fig("Terminator"), 0);
    const UINT third = CategoryCommand(flow, 2);
    EXPECT_EQ(picker->ValueOfCommand(third), fx.Fig("Terminator"));
    const QPoint at = palette->ItemRect(third).center();
    ASSERT_FALSE(palette->ItemRect(third).isEmpty());
    QTest::mouseMove(palette, at);
    QTest::mouseClick(palette, Qt::LeftButton, {}, at);
    EXPECT_EQ(picker->GetCurSel(), fx.Fig("Terminator"));
}

// The category menu hangs from the button's bottom-right corner; the "..."
// ending a category's palette opens the dialog on that category, the menu's
// own "..." on all styles.
TEST_F(StylePickerButtonTest, CategoryMenuAndItsMoreEntries)
{
    std::vector<std::string> asked;
    GetStyleChoiceSeams().runDialog = [&asked](StyleChoiceRequest& request) {
        asked.push_back(request.category);
        return false;
    };
    auto* picker = Make<CFigStyleButton>(&fx.doc, QRect(200, 10, 60, 26));
    for (const int category : {0, 1}) {
        SCOPED_TRACE(category);
        CPalettePopup* palette = OpenCategory(picker, category);
        ASSERT_TRUE(palette);
        const QPoint more = palette->ItemRect(kMoreId + 1 + UINT(category)).center();
        QTest::mouseMove(palette, more);
        QTest::mouseClick(palette, Qt::LeftButton, {}, more);
    }
    QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(5, 5));
    QMenu* menu = picker->TopMenu();
    ASSERT_TRUE(menu && menu->isVisible());
    const QPoint corner = picker->mapToGlobal(QPoint(picker->width(), picker->height()));
    EXPECT_EQ(menu->geometry().topRight() + QPoint(1, 0), corner);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().back()).center());
    GetStyleChoiceSeams() = StyleChoiceSeams();
    EXPECT_EQ(asked, (std::vector<std::string>{"Network", "Flow", "<All>"}));
}

// Each kind frames its samples with borders of its own: labels 2 above and
// below and 3 beside, figures 5 and 7, connectors 6 and 4.
TEST_F(StylePickerButtonTest, EachKindHasItsCellBorders)
{
    const struct {
        StylePickKind kind;
        int y, x;
    } kinds[] = {{StylePickKind::Label, 2, 3}, {StylePickKind::Figure, 5, 7}, {StylePickKind::Connector, 6, 4}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(int(k.kind));
        auto* picker = new CStylePickerButton(k.kind, CStylePickerButton::Variant::Plain, &owner);
        ASSERT_TRUE(picker->Create(kId, &owner, 0, &fx.doc, false));
        ASSERT_GT(picker->ItemList().CategoryCount(), 0);
        const PaletteCategory& cat = picker->ItemList().Category(0);
        const CPalettePopup* palette = picker->CategoryPopup(0);
        ASSERT_TRUE(palette);
        EXPECT_EQ(palette->CellHeight(), cat.cellHeight + 2 * k.y);
        EXPECT_EQ(palette->CellWidth(), cat.cellWidth + 2 * k.x);
        delete picker;
    }
}

// A category of at most four entries with no column count of its own lies
// in one row, however wide its cells.
TEST_F(StylePickerButtonTest, ASmallCategoryLiesInOneRow)
{
    fx.AddCon("Token Ring", "Network");
    fx.doc.m_conMenu.Clear();   // rebuilt from the library on first use
    auto* picker = Make<CConStyleButton>(&fx.doc);
    CStyleMenu& menu = fx.doc.m_conMenu;
    ASSERT_GT(menu.m_nCount, 0);
    ASSERT_EQ(menu.m_sub[0].m_strName, "Network");
    ASSERT_EQ(menu.m_sub[0].m_nCount, 2);
    menu.m_sub[0].Columns = 0;
    menu.m_sub[0].ItemWidth = 120;   // cells more than three times as wide as tall
    CPalettePopup* palette = OpenCategory(picker, 0);
    ASSERT_TRUE(palette);
    const QRect first = palette->ItemRect(CategoryCommand(0, 0)), second = palette->ItemRect(CategoryCommand(0, 1));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(second.top(), first.top());
    EXPECT_GT(second.left(), first.left());
}

// Connector samples: a red line shows red only in full colour.
TEST_F(StylePickerButtonTest, ConnectorCellsAreInColourOnlyWhenTheDocumentAsksForIt)
{
    CConProps red;
    red.LineWidth = 3;
    red.Color = RGB(255, 0, 0);
    fx.doc.m_conStyles.AddConStyle(&red, "Red", 1, 1, "", "Network", 0, "", 0, 0, 0, 0);
    fx.doc.m_conMenu.Clear();
    const int oldGlobal = FullColorIcons;
    FullColorIcons = 0;
    const auto isRed = [](QColor c) { return c.red() > 160 && c.green() < 90 && c.blue() < 90; };
    for (const int full : {0, 1}) {
        SCOPED_TRACE(full);
        fx.doc.m_bFullColorIcons = full;
        auto* picker = Make<CConStyleButton>(&fx.doc);
        CPalettePopup* palette = OpenCategory(picker, 0);
        ASSERT_TRUE(palette);
        const int cell = fx.doc.m_conStyles.FindByName("Red");
        int k = 0;
        while (k < 51 && picker->ValueOfCommand(CategoryCommand(0, k)) != cell)
            ++k;
        ASSERT_LT(k, 51);
        const QImage image = palette->grab().toImage();
        const int reds = CountPixels(image, palette->ItemRect(CategoryCommand(0, k)), isRed);
        if (full)
            EXPECT_GT(reds, 10);
        else
            EXPECT_EQ(reds, 0);
        QTest::keyClick(palette, Qt::Key_Escape);
        delete picker;
    }
    FullColorIcons = oldGlobal;
}

// Every kind draws its styles' samples in the palette cells; the toolbar
// picker draws its current style on its face, the library's first style as
// well as any other.
TEST_F(StylePickerButtonTest, CellsAndToolbarFacesShowTheSamples)
{
    const struct {
        StylePickKind kind;
        int style;
    } kinds[] = {{StylePickKind::Label, fx.Fig("Label")},
                 {StylePickKind::Figure, fx.Fig("Router")},
                 {StylePickKind::Connector, fx.Con("Ethernet")}};
    ASSERT_EQ(fx.Con("Ethernet"), 0);
    // The label cells as wide as the main window measures their names.
    ASSERT_TRUE(fx.doc.m_lblMenu.HasItems());
    fx.doc.m_lblMenu.m_sub[0].ItemWidth = 60;
    fx.doc.m_lblMenu.m_sub[0].ItemHeight = 20;
    const QColor face = QColor::fromRgb(GetRValue(GetSysColor(COLOR_BTNFACE)), GetGValue(GetSysColor(COLOR_BTNFACE)),
                                        GetBValue(GetSysColor(COLOR_BTNFACE)));
    const auto drawn = [face](QColor c) { return c != face && c != Qt::white; };
    for (const auto& k : kinds) {
        SCOPED_TRACE(int(k.kind));
        auto* picker = new CStylePickerButton(k.kind, CStylePickerButton::Variant::Plain, &owner);
        picker->setGeometry(10, 10, 60, 26);
        ASSERT_TRUE(picker->Create(kId, &owner, 0, &fx.doc, false));
        int category = 0, entry = -1;
        for (; category < picker->ItemList().CategoryCount() && entry < 0; ++category)
            for (int p = 0; p < 51 && entry < 0; ++p)
                if (picker->ValueOfCommand(CategoryCommand(category, p)) == k.style)
                    entry = p;
        --category;
        ASSERT_GE(entry, 0);
        CPalettePopup* palette = OpenPickerPalette(picker, category);
        ASSERT_TRUE(palette);
        const QImage cells = palette->grab().toImage();
        EXPECT_GT(CountPixels(cells, palette->ItemRect(CategoryCommand(category, entry)).adjusted(3, 3, -3, -3), drawn),
                  10);
        QTest::keyClick(palette, Qt::Key_Escape);
        delete picker;

        auto* onBar = new CStylePickerButton(k.kind, CStylePickerButton::Variant::ToolBar, &owner);
        onBar->setGeometry(10, 10, 60, 26);
        ASSERT_TRUE(onBar->Create(kId, &owner, 0, &fx.doc, false));
        onBar->SetSample(-1);
        const QImage empty = onBar->grab().toImage();
        onBar->SetSample(k.style);
        EXPECT_FALSE(onBar->grab().toImage() == empty) << "no sample on the face";
        delete onBar;
    }
}

// Without a document the toolbar pickers show what kind they pick: the
// label picker its caption straight on the face, the figure picker a frame,
// embossed when disabled (a white copy one pixel right and down under the
// shadow-coloured one).
TEST_F(StylePickerButtonTest, WithoutADocumentTheToolbarFacesShowTheirKind)
{
    const auto rgb = [](COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); };
    auto* labels = new CStylePickerButton(StylePickKind::Label, CStylePickerButton::Variant::ToolBar, &owner);
    labels->setGeometry(10, 10, 60, 26);
    ASSERT_TRUE(labels->Create(kId, &owner, 0, nullptr, false));
    const QImage caption = labels->grab().toImage();
    const QRect inside = caption.rect().adjusted(4, 4, -12, -4);   // within the bevel, left of the arrow
    EXPECT_GT(CountPixels(caption, inside, [&](QColor c) { return c == rgb(GetSysColor(COLOR_BTNTEXT)); }), 5);
    EXPECT_EQ(CountPixels(caption, inside, [](QColor c) { return c == Qt::white; }), 0)
        << "the caption is drawn without a background of its own";

    auto* figures = new CStylePickerButton(StylePickKind::Figure, CStylePickerButton::Variant::ToolBar, &owner);
    figures->setGeometry(10, 40, 60, 26);
    ASSERT_TRUE(figures->Create(kId + 1, &owner, 0, nullptr, false));
    figures->setEnabled(false);
    const QImage frame = figures->grab().toImage();
    const QColor shadow = rgb(GetSysColor(COLOR_BTNSHADOW));
    QPoint corner(-1, -1);
    for (int y = 4; y < frame.height() - 4 && corner.x() < 0; ++y)
        for (int x = 4; x < frame.width() - 4 && corner.x() < 0; ++x)
            if (frame.pixelColor(x, y) == shadow)
                corner = QPoint(x, y);
    ASSERT_GE(corner.x(), 0);
    EXPECT_EQ(frame.pixelColor(corner + QPoint(1, 1)), QColor(Qt::white));
    EXPECT_EQ(frame.pixelColor(corner + QPoint(2, 1)), QColor(Qt::white));
    EXPECT_EQ(frame.pixelColor(corner + QPoint(1, 2)), QColor(Qt::white));
}

namespace {
// A category button with one nameless category of two values, as the pickers
// make for styles without categories; its face shows its window text.
class CTwoValueCategoryButton : public CCategoryDropButton {
public:
    bool FillCategories(CPaletteItemList& list) override
    {
        list.AddCategory({16, 16, 2, "", 0});
        list.FillRange(2, 0);
        return true;
    }
    void DrawCell(CDC*, const CRect&, WORD, bool) override {}
};
} // namespace

// The face text sits at the alignment the creator asks for, and the face is
// white inside its border only when asked.
TEST_F(StylePickerButtonTest, CategoryButtonFaceTakesItsAlignmentAndBackground)
{
    struct Case {
        int align;
        bool white;
        const char* name;
    };
    const Case cases[] = {
        {CFaceButton::kAlignLeft, false, "left"},
        {CFaceButton::kAlignRight, true, "right"},
        {CFaceButton::kAlignCenter, true, "centre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = new CTwoValueCategoryButton;
        button->setText("Ab");
        button->setGeometry(10, 10, 120, 26);
        ASSERT_TRUE(button->Create(kId, &owner, -1, -1, 2, 2, 0, 0, 0, false, false, false, c.white, c.align, false));
        const QImage face = button->grab().toImage();
        int left = face.width(), right = -1;
        for (int y = 5; y < face.height() - 5; ++y)
            for (int x = 4; x < face.width() - 4; ++x)
                if (qGray(face.pixel(x, y)) < 64) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, left) << "no text on the face";
        // The text runs within the face less 3 + 5 pixels on each side.
        const int mid = face.width() / 2;
        if (c.align == CFaceButton::kAlignLeft)
            EXPECT_LE(left, 10);
        else if (c.align == CFaceButton::kAlignRight)
            EXPECT_GE(right, face.width() - 11);
        else
            EXPECT_LE(std::abs((left + right) / 2 - mid), 2);
        const QColor inside = face.pixelColor(5, 5);
        const COLORREF faceColor = GetSysColor(COLOR_BTNFACE);
        EXPECT_EQ(inside, c.white ? QColor(Qt::white)
                                  : QColor(GetRValue(faceColor), GetGValue(faceColor), GetBValue(faceColor)));
        SaveShot(button, (std::string("category_button_face_") + c.name).c_str());
        delete button;
    }
}
