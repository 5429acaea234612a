// Selection handles: the figure's eight squares in their order, disabled
// squares, the junction's square with brackets, connector end squares, and
// the group that draws once its last member asks.
#include "document/CConnector.h"
#include "document/CFigure.h"
#include "document/CGroup.h"
#include "document/CKavoDoc.h"
#include "render/ConDrawContext.h"
#include "render/HandleDraw.h"
#include "shapes/DividedShapeTestSupport.h"

#include "platform/LoggingDC.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Turns each PatBlt call into the centre of its square by adding half the size to the logged
// top-left corner; with size 7 that adds 3, so a square logged at (-3, -3) yields (0, 0).
std::vector<POINT> SquareCentres(const CLoggingDC& dc, int size)
{
    std::vector<POINT> out;
    for (const auto& c : dc.calls)
        if (c.name == "PatBlt")
            out.push_back(POINT{c.device[0].x + size / 2, c.device[0].y + size / 2});
    return out;
}

// Owns the figures while the document lives: figs is declared after doc, so each figure is
// destroyed before the document it was created with.
class HandleDrawTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(doc.OnNewDocument()); }
    // The figure's rectangle is checked against CRect(x, y, w, h) in the tests, so a call with 101
    // and 51 gives right 101 and bottom 51.
    CFigure* Fig(int x, int y, int w, int h)
    {
        CFigProps fp;
        figs.emplace_back(new CFigure(x, y, h, w, fp, -1, 0, "", "", CFigure::CreateArgs(), &doc));
        return figs.back().get();
    }
    CKavoDoc doc;
    std::vector<std::unique_ptr<CFigure>> figs;
};

} // namespace

TEST_F(HandleDrawTest, FigureSquaresInHandleOrderWithRightAndBottomInside)
{
    // Right and bottom handles land one unit inside the rectangle: 101 - 1 = 100 and 51 - 1 = 50,
    // and the middles are 50 / 2 = 25 and 100 / 2 = 50.
    CFigure* f = Fig(0, 0, 101, 51);
    ASSERT_EQ(f->m_rect, CRect(0, 0, 101, 51));
    CLoggingDC dc;
    DrawFigHandles(&dc, *f, 7, nullptr);
    const std::vector<POINT> c = SquareCentres(dc, 7);
    // 1, 7, 3, 9, 4, 6, 2, 8 on (0, 0) .. (100, 50).
    const std::vector<POINT> expected{{0, 0}, {0, 50}, {100, 0}, {100, 50}, {0, 25}, {100, 25}, {50, 0}, {50, 50}};
    ASSERT_EQ(c.size(), expected.size());
    for (size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].x, expected[i].x) << i;
        EXPECT_EQ(c[i].y, expected[i].y) << i;
        // The square calls are the only calls logged here, so the call index matches the centre
        // index.
        EXPECT_EQ(dc.calls[i].brush, COLORREF(0x0000FF)) << i;
    }
}

TEST_F(HandleDrawTest, ConnectorEndSquaresAndGroupDrawsAtItsLastMember)
{
    CConnector con(&doc);
    con.EndPoint1 = CPoint(10, 10);
    con.EndPoint2 = CPoint(90, 40);
    CLoggingDC dc;
    DrawConEndHandles(&dc, con, 5, nullptr);
    const std::vector<POINT> ends = SquareCentres(dc, 5);
    ASSERT_EQ(ends.size(), 2u);
    // The second square belongs to EndPoint2, so the ends are drawn in endpoint order.
    EXPECT_EQ(ends[1].x, 90);

    CFigure* a = Fig(0, 0, 101, 51);
    CFigure* b = Fig(200, 100, 101, 51);
    CGroup group;
    group.AddMember(a, 1);
    group.AddMember(b, 2);
    a->m_pGroup = b->m_pGroup = &group;
    ConDrawCtx ctx;
    CLoggingDC grouped;
    // With a context, a group member that is not the last to ask draws nothing.
    DrawFigHandles(&grouped, *a, 7, &ctx);
    EXPECT_TRUE(grouped.calls.empty());
    DrawFigHandles(&grouped, *b, 7, &ctx);
    // The group's squares cover the union of both members: (0, 0) to (301, 151), which puts handle
    // 9 at (300, 150).
    const std::vector<POINT> g = SquareCentres(grouped, 7);
    ASSERT_EQ(g.size(), 8u);
    EXPECT_EQ(g[3].x, 300);   // handle 9 at the union's right - 1, bottom - 1
    EXPECT_EQ(g[3].y, 150);
    // A further call in the same pass draws nothing more; a new pass counts anew.
    DrawFigHandles(&grouped, *b, 7, &ctx);
    EXPECT_EQ(grouped.calls.size(), 8u);
    // Starting a new pass resets the count, so the last member once again draws the eight squares.
    ctx.BeginPass();
    DrawFigHandles(&grouped, *a, 7, &ctx);
    DrawFigHandles(&grouped, *b, 7, &ctx);
    EXPECT_EQ(grouped.calls.size(), 16u);
    // The group is a local that is destroyed before the fixture frees the figures, so their
    // pointers to it are cleared first.
    a->m_pGroup = b->m_pGroup = nullptr;
}

TEST_F(HandleDrawTest, FigureMarksHandlesWhenSelectedAndPointsWhenShown)
{
    CFigure* f = Fig(0, 0, 101, 51);
    f->m_pConPts = std::make_unique<CConPtList>();
    // Connection points are given in the 0..2048 square, so x 0 and 2048 with y 1024 sit on the
    // middles of the left and right sides.
    f->m_pConPts->AddConPt(CFltPoint(0, 1024), "", 0, true, -1);      // left middle
    f->m_pConPts->AddConPt(CFltPoint(2048, 1024), "", 0, true, -1);   // right middle
    ConDrawCtx ctx;
    ctx.handleSize = 8;
    doc.m_bEnableConPts = 1;
    struct Case {
        bool selected, show;
        int mode;
        size_t squares, diamonds;
    };
    // Squares appear only for a selected figure in plain screen mode; diamonds appear when points
    // are shown and the mode is not printing.
    const Case cases[] = {
        {false, true, kDrawModeScreen, 0, 2},
        {true, true, kDrawModeScreen, 8, 2},
        {true, false, kDrawModeScreen, 8, 0},
        {true, true, kDrawModeScreenNoHandles, 0, 2},
        {true, true, kDrawModePrint, 0, 0},
    };
    for (const Case& c : cases) {
        f->m_bSelected = c.selected;
        ctx.mode = c.mode;
        CLoggingDC dc;
        DrawFigMarks(&dc, *f, ctx, c.show);
        size_t squares = 0, diamonds = 0;
        for (const auto& call : dc.calls) {
            squares += call.name == "PatBlt";
            diamonds += call.name == "Polygon";
        }
        EXPECT_EQ(squares, c.squares) << c.mode;
        EXPECT_EQ(diamonds, c.diamonds) << c.mode;
        if (diamonds) {
            // The right-middle point is added last, so the last call is its diamond.
            EXPECT_EQ(dc.calls.back().brush, COLORREF(0x0494FC));
            EXPECT_EQ(dc.calls.back().device[0].x, 101 - 4);   // the right side, half-diagonal 8 / 2
        }
    }
    // Labels, figures flagged 0x80000, junctions and documents without
    // connection points show none.
    f->m_bSelected = false;
    ctx.mode = kDrawModeScreen;
    auto diamonds = [&] {
        CLoggingDC dc;
        DrawFigMarks(&dc, *f, ctx, true);
        return dc.calls.size();
    };
    // Baseline for the exclusions below: unselected, screen mode, points enabled, two diamonds.
    ASSERT_EQ(diamonds(), 2u);
    f->m_bLabel = 1;
    EXPECT_EQ(diamonds(), 0u) << "label";
    f->m_bLabel = 0;
    f->m_props.Behavior.low |= 0x80000;
    EXPECT_EQ(diamonds(), 0u) << "flag 0x80000";
    f->m_props.Behavior.low &= ~DWORD(0x80000);
    f->m_nConnected = 2;   // symbol 0 ("null") and no text: a junction
    ASSERT_TRUE(f->IsInvisible());
    EXPECT_EQ(diamonds(), 0u) << "junction";
    f->m_nConnected = 0;
    // Clearing the connection count makes the figure visible again, so the last exclusion is
    // tested on its own.
    ASSERT_EQ(diamonds(), 2u);
    doc.m_bEnableConPts = 0;
    EXPECT_EQ(diamonds(), 0u) << "points not enabled";
}

// A special shape shows a reshape handle at each of its dividers after its
// eight squares, a picture figure too; an ordinary symbol shows none.
TEST_F(HandleDrawTest, ASpecialShapeShowsAReshapeHandleAtEachDivider)
{
    // Rows divided at 600 and 1400 of 2048; on a 200-unit figure the dividers round to 600 * 199 /
    // 2048 = 58.3 -> 58 and 1400 * 199 / 2048 = 136.0 -> 136, and the middle to 1024 * 199 / 2048
    // = 99.5 -> 100.
    CFigSymbol rows = BoxR3With({CFltRect(0, 0, 2048, 600), CFltRect(0, 600, 2048, 1400),
                                 CFltRect(0, 1400, 2048, 2048)});
    CFigure* f = Fig(0, 0, 200, 200);
    f->m_props.Symbol = doc.m_figSymbols.AddOrReplace(&rows);
    auto diamonds = [&] {
        CLoggingDC dc;
        DrawFigHandles(&dc, *f, 8, nullptr);
        std::vector<POINT> at;
        for (const auto& call : dc.calls)
            if (call.name == "Polygon") {
                EXPECT_EQ(call.brush, COLORREF(0x00FFFF));
                at.push_back(POINT{call.device[0].x + 5, call.device[0].y});  // half-diagonal (8 + 2) / 2
            }
        return at;
    };
    const std::vector<POINT> expected{{100, 58}, {100, 136}};  // on the rectangle less its last unit
    auto same = [&](const std::vector<POINT>& at) {
        ASSERT_EQ(at.size(), expected.size());
        for (size_t i = 0; i < at.size(); ++i) {
            EXPECT_EQ(at[i].x, expected[i].x) << i;
            EXPECT_EQ(at[i].y, expected[i].y) << i;
        }
    };
    same(diamonds());
    // A picture figure keeps its symbol's dividers.
    std::vector<char> bytes(16, 0);
    f->m_props.m_nGraphicType = 1;
    // A zeroed 16-byte buffer is set as the graphic so that HasPicture reports a picture; it is
    // cleared again before the vector is released.
    f->m_props.Graphic = reinterpret_cast<HGLOBAL>(bytes.data());
    ASSERT_TRUE(f->HasPicture());
    same(diamonds());
    f->m_props.m_nGraphicType = 0;
    f->m_props.Graphic = nullptr;
    // Without a symbol there are no dividers, so no diamonds are drawn.
    f->m_props.Symbol = -1;
    EXPECT_TRUE(diamonds().empty());
}
