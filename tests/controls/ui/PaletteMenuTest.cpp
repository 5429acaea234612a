// The end-symbol grid menu: its layout, the command a chosen cell gives, and
// which end symbols a connector is offered in a UML diagram.
#include "CommandRecorder.h"
#include "common/DiagramFixture.h"
#include "controls/CPaletteMenu.h"
#include "core/AppGlobals.h"
#include "document/CConnector.h"
#include "shapes/CConStyle.h"
#include "shapes/CShapeDef.h"
#include "shapes/ShapeLibrary.h"

#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {
std::vector<UINT> EndIds(int count)
{
    std::vector<UINT> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(kEndSymbolFirstCmd + UINT(i));
    return ids;
}
} // namespace

TEST(PaletteMenuTest, SevenSymbolsInFourColumnsAndAtMostAHundred)
{
    DiagramFixture fx;
    CPaletteMenu menu(&fx.doc.m_endSymbols);
    ASSERT_TRUE(menu.CreateGrid(EndIds(7)));
    EXPECT_EQ(menu.Grid().columns, 4);
    EXPECT_EQ(menu.Grid().rows, 2);
    EXPECT_EQ(menu.CellWidth(), 28);
    EXPECT_EQ(menu.CellHeight(), 22);
    EXPECT_EQ(menu.IdAt(0), 38301u);
    EXPECT_EQ(menu.IdAt(7), 0xFFFFu);
    EXPECT_EQ(menu.IndexOf(38303), 2);
    EXPECT_EQ(menu.IndexOf(38301), 0);
    EXPECT_EQ(menu.IndexOf(38308), -1);
    EXPECT_FALSE(menu.HasId(38308));
    CPaletteMenu big(&fx.doc.m_endSymbols);
    ASSERT_TRUE(big.CreateGrid(EndIds(130)));
    EXPECT_EQ(big.IdAt(99), 38400u);
    EXPECT_EQ(big.IdAt(100), 0xFFFFu);
}

namespace {
// The window that holds an embedded grid, as a menu does: the keys the grid
// leaves reach it.
struct GridHolder : QWidget {
    std::vector<int> keys;
    void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
};
} // namespace

// Held in a menu, the grid has no frame of its own and asks for its laid-out
// size; a cell clicked gives its command, the arrow keys and Return choose
// too, and Escape, or an arrow that leads out of the grid, is the menu's.
TEST(PaletteMenuTest, HeldInAMenuTheGridGivesTheChosenCommand)
{
    DiagramFixture fx;
    const int count = std::min(fx.doc.m_endSymbols.GetCount(), 12);
    ASSERT_GT(count, 4);
    GridHolder holder;
    auto* grid = new CPaletteMenu(&fx.doc.m_endSymbols, &holder);
    ASSERT_TRUE(grid->CreateGrid(EndIds(count)));
    grid->SetCurrentId(38302);
    std::vector<UINT> chosen;
    grid->EmbedInMenu([&](UINT id) { chosen.push_back(id); });
    EXPECT_FALSE(grid->isWindow());
    EXPECT_EQ(grid->sizeHint(), grid->size());
    EXPECT_EQ(grid->ItemRect(38301).topLeft(), QPoint(0, 0)) << "no frame inside the menu's";
    holder.resize(grid->size());
    grid->show();   // as a menu shows its widget items
    holder.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));

    QTest::mouseMove(grid, grid->ItemRect(38304).center());
    EXPECT_EQ(grid->HighlightedId(), 38304u);
    SaveShot(grid, "endsymbol_menu");
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->ItemRect(38301).center());
    EXPECT_EQ(chosen, std::vector<UINT>{38301});

    // By the keys: from the cell the pointer left, one to the right.
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->HighlightedId(), 38302u);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(chosen, (std::vector<UINT>{38301, 38302}));
    EXPECT_TRUE(holder.keys.empty());
    // Escape, and Left from the first column, go to the menu.
    QTest::keyClick(grid, Qt::Key_Left);
    QTest::keyClick(grid, Qt::Key_Left);
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(holder.keys, (std::vector<int>{Qt::Key_Left, Qt::Key_Escape}));
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_TRUE(grid->isVisible()) << "the menu closes, not the grid";
}

TEST(PaletteMenuTest, UmlDiagramsOfferTheirOwnSymbols)
{
    DiagramFixture fx;
    ShapeLibrary& symbols = fx.doc.m_endSymbols;
    const int builtIn = g_nBuiltinLineEnds;
    ASSERT_EQ(symbols.GetCount(), builtIn);
    CShapeDef own;
    own.SetName("Extra");
    symbols.AddOrReplace(&own);
    std::vector<UINT> ids;
    g_bUmlFilesPresent = true;
    fx.doc.SetTitle("Plain");
    EXPECT_EQ(ListEndSymbolCmds(fx.doc, nullptr, ids), builtIn + 1);
    EXPECT_EQ(ids.front(), 38301u);
    fx.doc.SetTitle("uml");   // the three letters alone name one too
    ListEndSymbolCmds(fx.doc, nullptr, ids);
    EXPECT_LT(int(ids.size()), builtIn);
    fx.doc.SetTitle("uml classes");
    ListEndSymbolCmds(fx.doc, nullptr, ids);
    const int nullIndex = symbols.FindByName("null");
    std::vector<UINT> expected;
    if (nullIndex >= 0 && nullIndex < builtIn)
        expected.push_back(kEndSymbolFirstCmd + UINT(nullIndex));
    expected.push_back(kEndSymbolFirstCmd + UINT(builtIn));
    EXPECT_EQ(ids, expected);
    g_bUmlFilesPresent = false;
    EXPECT_EQ(ListEndSymbolCmds(fx.doc, nullptr, ids), builtIn + 1);
}

// In a UML diagram a connector of an association style is offered the UML
// arrow family, an anchor connector the anchor point, any other connector
// every symbol of the diagram's own; "null" goes with all of them.
TEST(PaletteMenuTest, UmlConnectorsAreOfferedTheirFamilyOfSymbols)
{
    DiagramFixture fx;
    ShapeLibrary& symbols = fx.doc.m_endSymbols;
    const int builtIn = g_nBuiltinLineEnds;
    const char* names[] = {"Arrow UMLOpen", "Aggregation", "Anchor Point", "Extra"};
    std::vector<UINT> own;
    for (const char* name : names) {
        CShapeDef shape;
        shape.SetName(name);
        own.push_back(kEndSymbolFirstCmd + UINT(symbols.AddOrReplace(&shape)));
    }
    ASSERT_EQ(own.back(), kEndSymbolFirstCmd + UINT(builtIn + 3));
    const int nullIndex = symbols.FindByName("null");
    std::vector<UINT> nullId;
    if (nullIndex >= 0 && nullIndex < builtIn)
        nullId.push_back(kEndSymbolFirstCmd + UINT(nullIndex));
    auto with = [&](std::vector<UINT> ids) {
        ids.insert(ids.begin(), nullId.begin(), nullId.end());
        return ids;
    };
    const struct {
        const char* style;
        std::vector<UINT> offered;
    } cases[] = {
        {"Association", with({own[0], own[1]})},
        {"Composition", with({own[0], own[1]})},
        {"Anchor", with({own[2]})},
        {"Plain Line", with(own)},
    };
    g_bUmlFilesPresent = true;
    fx.doc.SetTitle("UML model");
    for (const auto& c : cases) {
        CConStyle* style = fx.doc.m_conStyles.NewEntry();
        style->SetName(c.style);
        CConnector con(&fx.doc);
        con.m_nStyle = fx.doc.m_conStyles.GetCount() - 1;
        std::vector<UINT> ids;
        EXPECT_EQ(ListEndSymbolCmds(fx.doc, &con, ids), int(c.offered.size())) << c.style;
        EXPECT_EQ(ids, c.offered) << c.style;
    }
    g_bUmlFilesPresent = false;
}

// Each cell shows its end symbol at the end of a short line.
TEST(PaletteMenuTest, CellsShowTheirSymbols)
{
    DiagramFixture fx;
    ASSERT_GT(fx.doc.m_endSymbols.GetCount(), 1);
    CPaletteMenu menu(&fx.doc.m_endSymbols);
    ASSERT_TRUE(menu.CreateGrid(EndIds(2)));
    menu.show();
    const QImage shown = menu.grab().toImage();
    const QRect cell = menu.ItemRect(38302).adjusted(3, 3, -3, -3);
    int dark = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            dark += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 5);
    menu.hide();
}
