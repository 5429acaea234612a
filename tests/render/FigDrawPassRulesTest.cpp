// What the drawing pass draws of a figure: figures not to be printed are left
// out of the printing and export modes unless the program-wide override is
// set, the area under edit is left to the editor, and only a visible drop
// shadow is cast.
#include "ImageTestSupport.h"
#include "common/DiagramFixture.h"
#include "document/DocDefaults.h"
#include "render/CDiagObjDrawCtx.h"
#include "render/DocDrawObjects.h"
#include "render/FigShapeDraw.h"
#include "render/FigTextRender.h"
#include "platform/CPainterDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
constexpr DWORD kNotPrinted = 0x40000000;

int CountRed(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
    return n;
}

struct FigDrawPassRulesTest : testing::Test {
    DiagramFixture fx;
    QImage Render(int mode, int w = 160, int h = 100)
    {
        QImage img = WhiteImage(w, h);
        CPainterDC dc(&img);
        CDiagObjDrawCtx ctx;
        ctx.mode = mode;
        DrawDocObjects(fx.doc, nullptr, &dc, ctx);
        dc.Flush();
        return img;
    }
};

// The text pieces the figure drawing hands to the text renderer.
struct Piece {
    std::string text, format;
};
std::vector<Piece> g_pieces;
void RecordPiece(CDC&, const FigTextPiece& piece)
{
    g_pieces.push_back({piece.text, piece.format ? *piece.format : std::string()});
}
} // namespace

TEST_F(FigDrawPassRulesTest, AFigureNotToBePrintedIsLeftOutOfPrintingAndExport)
{
    CFigure* fig = fx.AddBox(20, 20, 100, 60, "", RGB(255, 0, 0));
    fig->m_props.Behavior.low |= kNotPrinted;
    const struct {
        int mode;
        bool drawn;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {4, false}, {5, false}, {6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(CountRed(Render(c.mode)) > 0, c.drawn);
        // The program-wide override draws it in every mode.
        g_bDrawNotPrinted = 1;
        EXPECT_GT(CountRed(Render(c.mode)), 0);
        g_bDrawNotPrinted = 0;
    }
    // Without the flag it is printed.
    fig->m_props.Behavior.low &= ~kNotPrinted;
    EXPECT_GT(CountRed(Render(2)), 0);
}

// The area the text editor draws is empty in both texts handed to the
// drawing: neither its text nor its format markup is drawn under the editor.
TEST_F(FigDrawPassRulesTest, TheEditedAreaIsEmptyInBothTexts)
{
    CFigure* fig = fx.AddBox(20, 20, 100, 60, "");
    fig->m_props.Symbol = fx.AddRowsSymbol();
    const std::string sep = CFigure::kSectionSeparator;
    fig->m_strText = "one" + sep + "two" + sep + "three";
    fig->m_strSecondText = "\\b" + sep + "\\i" + sep + "\\ul";
    SetFigTextRenderer(RecordPiece);
    for (const int edited : {-1, 1}) {
        SCOPED_TRACE(edited);
        g_pieces.clear();
        QImage img = WhiteImage(160, 100);
        CPainterDC dc(&img);
        CDiagObjDrawCtx ctx;
        ctx.filter = kDrawFilterOneSection;
        ctx.filterObj = fig;
        ctx.filterSection = edited;
        DrawDocObjects(fx.doc, nullptr, &dc, ctx);
        dc.Flush();
        ASSERT_EQ(g_pieces.size(), 3u);
        EXPECT_EQ(g_pieces[0].text, "one");
        EXPECT_EQ(g_pieces[0].format, "\\b");
        EXPECT_EQ(g_pieces[1].text, edited == 1 ? "" : "two");
        EXPECT_EQ(g_pieces[1].format, edited == 1 ? "" : "\\i");
        EXPECT_EQ(g_pieces[2].text, "three");
        EXPECT_EQ(g_pieces[2].format, "\\ul");
    }
    SetFigTextRenderer(RenderFigTextPiece);
    // The figure itself keeps both texts.
    EXPECT_EQ(fig->m_strSecondText, "\\b" + sep + "\\i" + sep + "\\ul");
}

// A drop shadow too faint to see (opacity under 5) or lying exactly under
// its figure is not cast: the drawing beside the figure stays white.
TEST_F(FigDrawPassRulesTest, OnlyAVisibleShadowIsCast)
{
    CFigure* fig = fx.AddBox(20, 20, 80, 50, "");
    fig->m_props.Shadow = 1;
    const struct {
        const char* name;
        CShadowSpec shadow;
        bool cast;
    } cases[] = {
        {"visible", CShadowSpec(1, RGB(0, 0, 0), 10, 10, 0, 200), true},
        {"faint", CShadowSpec(1, RGB(0, 0, 0), 10, 10, 0, 4), false},
        {"opacity 5", CShadowSpec(1, RGB(0, 0, 0), 10, 10, 0, 5), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fx.doc.m_shadowSpec = c.shadow;
        // Below the figure, inside its shadow.
        const QImage img = Render(0);
        EXPECT_EQ(img.pixel(60, 75) != kTestWhite, c.cast);
    }
}

// The program-wide stop id ends the pass after its object: the objects
// behind it (earlier in the list) are drawn, those in front are not.
TEST_F(FigDrawPassRulesTest, ThePassStopsAfterTheObjectWithTheStopId)
{
    CFigure* back = fx.AddBox(10, 20, 40, 40, "", RGB(255, 0, 0));
    CFigure* front = fx.AddBox(90, 20, 40, 40, "", RGB(255, 0, 0));
    const int both = CountRed(Render(0));
    const struct {
        int stopId;
        bool backDrawn, frontDrawn;
    } cases[] = {{-1, true, true}, {back->m_nId, true, false}, {front->m_nId, true, true}, {12345, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stopId);
        g_nDrawStopId = c.stopId;
        const QImage img = Render(0);
        g_nDrawStopId = -1;
        EXPECT_EQ((img.pixel(30, 40) & 0xFFFFFF) == 0xFF0000, c.backDrawn);
        EXPECT_EQ((img.pixel(110, 40) & 0xFFFFFF) == 0xFF0000, c.frontDrawn);
        if (c.frontDrawn) {
            EXPECT_EQ(CountRed(img), both);
        }
    }
}

// A figure that follows an association indicator is turned along the
// connector attached to it: by the direction from the connector's other end
// to the figure, less a quarter turn. A wedge pointing up, met from above,
// points right.
TEST_F(FigDrawPassRulesTest, TheIndicatorFigureTurnsAlongItsConnector)
{
    SymbolBuilder b;
    const CFltPoint wedge[] = {{824, 2048}, {1024, 0}, {1224, 2048}};
    b.Fill([&](COutlineWriter& w) { w.Points(kOpPolygon, wedge, 3); });
    b.Outline([&](COutlineWriter& w) { w.Points(kOpPolygon, wedge, 3); });
    b.sym.m_strName = "wedge";
    CFigure* from = fx.AddBox(40, 0, 80, 20, "");
    CFigure* fig = fx.AddBox(40, 60, 80, 80, "", RGB(255, 0, 0));
    fig->m_props.Symbol = fx.doc.m_figSymbols.AddOrReplace(&b.sym);
    fig->m_props.BorderColor = RGB(255, 0, 0);
    CConnector* con = fx.Connect(from, fig);
    ASSERT_NE(con, nullptr);
    const QImage upright = Render(0, 160, 160);
    EXPECT_EQ(upright.pixel(80, 66) & 0xFFFFFF, 0xFF0000u);  // the tip, at the top
    fig->m_pIndicatorCon = con;
    fig->m_dIndicatorAngle = 0;
    const QImage turned = Render(0, 160, 160);
    EXPECT_NEAR(fig->m_dIndicatorAngle, 1.5708, 1e-3);
    EXPECT_NE(turned.pixel(80, 66) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(turned.pixel(112, 100) & 0xFFFFFF, 0xFF0000u);  // the tip, at the right
    // A connector that is not attached to the figure leaves it as it is.
    CFigure* other = fx.AddBox(0, 150, 10, 10, "");
    fig->m_pIndicatorCon = fx.Connect(from, other);
    fig->m_dIndicatorAngle = 0;
    Render(0, 160, 160);
    EXPECT_EQ(fig->m_dIndicatorAngle, 0);
}

// A dashed border of a curved symbol runs along the figure's own outline
// points (its hot zone), not along the symbol's ellipse.
TEST_F(FigDrawPassRulesTest, ADashedBorderFollowsTheFiguresOutlinePoints)
{
    SymbolBuilder b;
    b.Fill([](COutlineWriter& w) { w.Circle(CFltPoint(1024, 1024), 1024); });
    b.Outline([](COutlineWriter& w) { w.Circle(CFltPoint(1024, 1024), 1024); });
    b.sym.m_strName = "round";
    CFigure* fig = fx.AddBox(0, 0, 64, 64, "");
    fig->m_props.Symbol = fx.doc.m_figSymbols.AddOrReplace(&b.sym);
    fig->m_props.m_fill.m_nKind = 0;
    fig->m_props.PenStyle = 2;  // dotted
    fig->m_props.BorderWidth = 2;
    const CFltPoint zone[] = {{0, 2048}, {1024, 0}, {2048, 2048}, {0, 2048}};
    ASSERT_TRUE(fig->m_outline.Set(4, zone));
    const QImage img = Render(0, 80, 80);
    auto inkIn = [&](const QRect& r) {
        int ink = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ink += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu;
        return ink;
    };
    EXPECT_GT(inkIn(QRect(10, 58, 44, 8)), 5);  // the triangle's base
    EXPECT_GT(inkIn(QRect(12, 26, 12, 12)), 2); // its left side at half height
    EXPECT_EQ(inkIn(QRect(0, 26, 5, 12)), 0);   // where the ellipse's left side is
}
