// Connector drawing: the order of the drawing steps on both paths, end-shape
// insets, dashes, flow stamps, hops, handles, chains and bad routes. A
// recording device context lists what each path drew.
#include "document/CConnector.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "document/CStaple.h"
#include "document/ConDrawnRoute.h"
#include "document/DocTestSupport.h"
#include "document/ObjIndex.h"
#include "graphics/DashPattern.h"
#include "platform/CGraphics.h"
#include "platform/CPainterDC.h"
#include "render/ConDrawContext.h"
#include "render/ConLineShapes.h"
#include "render/ConPolylineDraw.h"
#include "render/ConCrossings.h"
#include "render/ConnectorDraw.h"
#include "shapes/ShapeLibrary.h"
#include "undo/UndoCodes.h"

#include "platform/LoggingDC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Records the pens of the graphics side too.
class PenLoggingDC : public CLoggingDC {
public:
    std::vector<CGpPen> gpPens;
    std::vector<CGpState> gpStates;   // of every stroke and fill
    std::vector<QPointF> pathStarts;   // device pixels
    void GpDrawPath(const QPainterPath& path, const CGpPen& pen, const CGpState& state) override
    {
        gpPens.push_back(pen);
        gpStates.push_back(state);
        pathStarts.push_back(state.world.map(path.elementAt(0)));
        CLoggingDC::GpDrawPath(path, pen, state);
    }
    void GpFillPath(const QPainterPath& path, const CGpBrush& brush, const CGpState& state) override
    {
        gpStates.push_back(state);
        CLoggingDC::GpFillPath(path, brush, state);
    }
};

std::vector<std::string> Names(const CLoggingDC& dc)
{
    std::vector<std::string> names;
    for (const CLoggingDC::Call& c : dc.calls)
        names.push_back(c.name);
    return names;
}

ConRoute Route(std::vector<CPoint> pts)
{
    ConRoute r;
    r.points = std::move(pts);
    return r;
}

class ConnectorDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc.OnNewDocument());
        if (StampShapes().GetCount() == 0)
            StampShapes().BuildStampShapes();
        block = doc.m_endSymbols.FindByName("block");
        ASSERT_GT(block, 0);
    }
    CFigure* NewFig(int x, int y)
    {
        CFigProps fp;
        return new CFigure(x, y, 100, 100, fp, -1, 0, "", "", CFigure::CreateArgs(), &doc);
    }
    // Two boxes and a junction below between them, each new.
    struct Chain {
        CFigure *a, *b, *j;
    };
    Chain MakeChain()
    {
        const int x = 3000 * int(chains++);
        CFigure* a = NewFig(x, 0);
        CFigure* b = NewFig(x + 1000, 0);
        doc.AddFigWithId(a);
        doc.AddFigWithId(b);
        return Chain{a, b, doc.CreateFigAt(POINT{x + 500, 400}, 1)};
    }
    // The chain's two connectors, a to the junction and on to b, drawn in the shape.
    void JoinChain(const Chain& ch, DWORD shape, CConnector*& c1, CConnector*& c2)
    {
        CConProps props;
        props.Behavior.low |= shape;
        c1 = doc.CreateCon(ch.a, ch.j, -1, -1, ch.a->GetCenter(), ch.j->GetCenter(), -1, props);
        c2 = doc.CreateCon(ch.j, ch.b, -1, -1, ch.j->GetCenter(), ch.b->GetCenter(), -1, props);
    }
    CKavoDoc doc;
    int block = -1;
    unsigned chains = 0;
};

} // namespace

TEST_F(ConnectorDrawTest, GraphicsPathDrawsDotLineDotSymbolsThenHandles)
{
    // Ends on connection points of flagged figures get dots (conPtMode 1);
    // an end shape at end 2 takes that end's dot place.
    CFigure* a = NewFig(-50, -50);
    CFigure* b = NewFig(150, 50);
    a->m_props.Behavior.low |= 0x1000000;
    b->m_props.Behavior.low |= 0x1000000;
    CConnector con(&doc);
    con.m_bSelected = 1;
    con.EndPoint1 = CPoint(0, 0);
    con.EndPoint2 = CPoint(200, 100);
    ConRoute route = Route({{0, 0}, {200, 0}, {200, 100}});
    route.cons = {&con};
    route.fig1 = a;
    route.fig2 = b;
    route.conPt1 = route.conPt2 = 1;
    CConProps props;
    ConDrawArgs args;
    args.conPtMode = 1;
    ConDrawCtx ctx;

    CLoggingDC dots;
    {
        CGraphics g(&dots);
        DrawConnectorGdip(&g, &ctx, route, props, &doc, args);
    }
    EXPECT_EQ(Names(dots), (std::vector<std::string>{"GpFillPath", "GpDrawPath", "GpFillPath", "PatBlt", "PatBlt"}));

    props.End2 = block;
    props.End2Length = 20;
    CLoggingDC shaped;
    {
        CGraphics g(&shaped);
        DrawConnectorGdip(&g, &ctx, route, props, &doc, args);
    }
    // Start dot, the line, end dot, end 2's symbol (fill, outline), then the handles.
    EXPECT_EQ(Names(shaped), (std::vector<std::string>{"GpFillPath", "GpDrawPath", "GpFillPath", "GpFillPath",
                                                       "GpDrawPath", "PatBlt", "PatBlt"}));
    EXPECT_TRUE(ctx.drawnCons.count(&con));

    // Off the screen no handles.
    ctx.mode = kDrawModePrint;
    CLoggingDC printed;
    {
        CGraphics g(&printed);
        DrawConnectorGdip(&g, &ctx, route, props, &doc, args);
    }
    EXPECT_EQ(printed.calls.size(), 5u);
    delete a;
    delete b;
}

TEST_F(ConnectorDrawTest, DevicePathDrawsDotsBeforeTheLineAndShapesAfter)
{
    CFigure* a = NewFig(-50, -50);
    a->m_props.Behavior.low |= 0x1000000;
    ConRoute route = Route({{0, 0}, {200, 0}});
    route.fig1 = a;
    route.conPt1 = 1;
    CConProps props;
    props.End2 = block;
    props.End2Length = 20;
    ConDrawArgs args;
    args.conPtMode = 1;
    CLoggingDC dc;
    DrawConnector(nullptr, &dc, nullptr, route, props, &doc, args);
    // The connection-point dot comes with the end it marks, after the line;
    // the block is filled (its polygon) and outlined (its polyline).
    EXPECT_EQ(Names(dc), (std::vector<std::string>{"Polyline", "StrokePath", "Ellipse", "Polygon", "Polyline"}));
    // The line stops inside the block: MulDiv(20, 100, 100) short of the tip.
    EXPECT_EQ(dc.calls[0].device.back().x, 180);
    delete a;
}

TEST_F(ConnectorDrawTest, EndShapeInsetFollowsItsLineToPercentAndIndexZeroDrawsNothing)
{
    struct Case {
        const char* shape;
        int size;
        int lineEnd;
        size_t polygons;
    };
    const Case cases[] = {
        {"null", 20, 200, 0},            // index 0: neither drawn nor inset
        {"block", 20, 180, 1},
        {"block short", 25, 185, 1},     // MulDiv(25, 60, 100) = 15
        {"block shorter", 25, 192, 1},   // MulDiv(25, 30, 100) = 7.5 rounds to 8
        {"stick", 20, 200, 0},           // LineTo 0: no inset; outline lines only
        {"block", 1, 200, 1},            // a size of 1 is not inset
    };
    for (const Case& c : cases) {
        CConProps props;
        props.End2 = doc.m_endSymbols.FindByName(c.shape);
        props.End2Length = c.size;
        CLoggingDC dc;
        DrawConnector(nullptr, &dc, nullptr, Route({{0, 0}, {200, 0}}), props, &doc, ConDrawArgs{});
        ASSERT_FALSE(dc.calls.empty()) << c.shape;
        EXPECT_EQ(dc.calls[0].device.back().x, c.lineEnd) << c.shape;
        size_t polygons = 0;
        for (const auto& call : dc.calls)
            polygons += call.name == "Polygon";
        EXPECT_EQ(polygons, c.polygons) << c.shape;
    }
}

TEST_F(ConnectorDrawTest, SuppressedAndOutlineOnlyEnds)
{
    CConProps props;
    props.End1 = props.End2 = block;
    ConDrawArgs args;
    args.suppressEnd1 = true;
    args.outlineOnly2 = true;
    CLoggingDC dc;
    DrawConnector(nullptr, &dc, nullptr, Route({{0, 0}, {200, 0}}), props, &doc, args);
    // End 1 suppressed: not inset, not drawn; end 2 outline only (no fill polygon).
    EXPECT_EQ(dc.calls[0].device.front().x, 0);
    EXPECT_EQ(Names(dc), (std::vector<std::string>{"Polyline", "StrokePath", "Polyline"}));
}

TEST_F(ConnectorDrawTest, BadRoutesDrawNothingOrStayBounded)
{
    CConProps props;
    CLoggingDC dc;
    DrawConnector(nullptr, &dc, nullptr, Route({}), props, &doc, ConDrawArgs{});
    DrawConnector(nullptr, &dc, nullptr, Route({{5, 5}}), props, &doc, ConDrawArgs{});
    DrawConnector(nullptr, &dc, nullptr, Route({{5, 5}, {5, 5}, {5, 5}}), props, &doc, ConDrawArgs{});
    EXPECT_TRUE(dc.calls.empty());

    // A route longer than the 51-point buffer keeps its first 50 points and its last.
    std::vector<CPoint> zigzag;
    for (int i = 0; i < 300; ++i)
        zigzag.emplace_back(i * 10, (i % 2) * 10);
    DrawConnector(nullptr, &dc, nullptr, Route(zigzag), props, &doc, ConDrawArgs{});
    ASSERT_EQ(dc.calls.size(), 2u);
    EXPECT_EQ(dc.calls[0].device.size(), 51u);
    EXPECT_EQ(dc.calls[0].device.back().x, 2990);
}

TEST_F(ConnectorDrawTest, RefusedCurveFallsBackToTheStraightLine)
{
    // 51 points in the fine curve mode need 786 points: the generator refuses,
    // and the connector is still drawn, straight.
    std::vector<CPoint> pts;
    for (int i = 0; i < 51; ++i)
        pts.emplace_back(i * 10, (i % 2) * 10);
    CConProps props;
    props.Behavior.low |= CONSHAPE_CURVE;
    CLoggingDC dc;
    DrawConnector(nullptr, &dc, nullptr, Route(pts), props, &doc, ConDrawArgs{});
    ASSERT_FALSE(dc.calls.empty());
    EXPECT_EQ(dc.calls[0].device.size(), 51u);

    // 50 points curve into exactly 770.
    pts.pop_back();
    CLoggingDC curved;
    DrawConnector(nullptr, &curved, nullptr, Route(pts), props, &doc, ConDrawArgs{});
    EXPECT_EQ(curved.calls[0].device.size(), 770u);
}

TEST_F(ConnectorDrawTest, HopsOverEarlierConnectorsWithinTheJumpRange)
{
    CConProps props;
    CConnector* earlier = doc.CreateCon(nullptr, nullptr, -1, -1, POINT{200, 0}, POINT{200, 200}, -1, props);
    ASSERT_NE(earlier, nullptr);
    doc.m_bConnectorJogs = 1;
    const struct {
        int jump;
        bool hops;
    } cases[] = {{18, true}, {128, true}, {1, false}, {129, false}};
    for (const auto& c : cases) {
        doc.m_nConnectorJogRadius = c.jump;
        CLoggingDC dc;
        DrawConnector(nullptr, &dc, nullptr, Route({{0, 100}, {400, 100}}), props, &doc, ConDrawArgs{});
        ASSERT_FALSE(dc.calls.empty());
        const auto& line = dc.calls[0].device;
        EXPECT_EQ(line.size() > 2, c.hops) << c.jump;
        if (c.hops) {
            int top = 100;
            for (const POINT& p : line)
                top = std::min(top, int(p.y));
            EXPECT_EQ(top, 100 - c.jump) << c.jump;   // the arc rises by the jump size
        }
    }
    // The no-hops flag of the connector being drawn.
    doc.m_nConnectorJogRadius = 18;
    props.Behavior.low |= CONSHAPE_NOHOPS;
    CLoggingDC plain;
    DrawConnector(nullptr, &plain, nullptr, Route({{0, 100}, {400, 100}}), props, &doc, ConDrawArgs{});
    EXPECT_EQ(plain.calls[0].device.size(), 2u);
}

TEST_F(ConnectorDrawTest, ChainThroughRedundantJunctionIsDrawnOnceAsOneLine)
{
    CFigure* a = NewFig(0, 0);
    CFigure* b = NewFig(1000, 0);
    doc.AddFigWithId(a);
    doc.AddFigWithId(b);
    CFigure* j = doc.CreateFigAt(POINT{493, 43}, 1);
    ASSERT_NE(j, nullptr);
    CConProps props;
    CConnector* c1 = doc.CreateCon(a, j, -1, -1, a->GetCenter(), j->GetCenter(), -1, props);
    CConnector* c2 = doc.CreateCon(j, b, -1, -1, j->GetCenter(), b->GetCenter(), -1, props);
    ASSERT_TRUE(c1 && c2);
    ASSERT_TRUE(j->IsRedundantJct());
    ConRoute route;
    BuildConRoute(*c2, route);
    ASSERT_EQ(route.points.size(), 3u);
    EXPECT_EQ(route.points.front(), c1->EndPoint1);
    EXPECT_EQ(route.points.back(), c2->EndPoint2);
    EXPECT_EQ(route.fig1, a);
    EXPECT_EQ(route.fig2, b);

    ConDrawCtx ctx;
    CLoggingDC dc;
    DrawConObj(nullptr, &dc, ctx, *c1);
    const size_t once = dc.calls.size();
    DrawConObj(nullptr, &dc, ctx, *c2);
    EXPECT_EQ(dc.calls.size(), once);
    EXPECT_EQ(dc.calls[0].device.size(), 3u);
    ctx.BeginPass();
    DrawConObj(nullptr, &dc, ctx, *c2);
    EXPECT_GT(dc.calls.size(), once);
}

// A chain whose second connector was made the other way round (both meet
// the junction with their end 2) is drawn from box to box through the
// junction once, and its end at B takes that connector's end-1 flag: its
// end 2 lies on the junction, and taking it would draw the junction twice,
// drop the stretch to B and hide or show the wrong end's shape.
TEST_F(ConnectorDrawTest, AChainJoinedTheOtherWayRoundIsDrawnEndToEnd)
{
    const Chain ch = MakeChain();
    CConProps props;
    props.End1 = 0;
    props.End2 = block;
    props.End2Length = 40;
    CConnector* c1 = doc.CreateCon(ch.a, ch.j, -1, -1, ch.a->GetCenter(), ch.j->GetCenter(), -1, props);
    CConnector* c2 = doc.CreateCon(ch.b, ch.j, -1, -1, ch.b->GetCenter(), ch.j->GetCenter(), -1, props);
    ASSERT_TRUE(c1 && c2 && ch.j->IsRedundantJct());
    // Walked from either connector: from its own free end on.
    const std::vector<CPoint> aToB{c1->EndPoint1, ch.j->GetCenter(), c2->EndPoint1};
    for (CConnector* from : {c1, c2}) {
        ConRoute route;
        BuildConRoute(*from, route);
        EXPECT_EQ(route.points, from == c1 ? aToB : std::vector<CPoint>(aToB.rbegin(), aToB.rend()));
    }
    const struct {
        int32_t suppress1, suppress2;   // of the connector joined the other way
        int shapes;
    } cases[] = {{1, 0, 0}, {0, 1, 1}};
    for (const auto& c : cases) {
        c1->SuppressEnd1 = 0;
        c1->SuppressEnd2 = 1;
        c2->SuppressEnd1 = c.suppress1;
        c2->SuppressEnd2 = c.suppress2;
        ConDrawCtx ctx;
        CLoggingDC dc;
        DrawConObj(nullptr, &dc, ctx, *c1);
        int shapes = 0;
        for (const auto& call : dc.calls)
            shapes += call.name == "Polygon";
        EXPECT_EQ(shapes, c.shapes) << c.suppress1 << c.suppress2;
    }
}

TEST(ConPolyline, DashesOfStyle1AtWidth3Are36On12Off)
{
    CConProps props;
    props.PenStyle = 1;
    props.LineWidth = 3;
    const POINT line[2] = {{0, 0}, {200, 0}};
    CLoggingDC dc;
    DrawConPolyline(nullptr, &dc, nullptr, props, line, 2, false, false, true);
    std::vector<std::pair<int, int>> pieces;
    for (const auto& c : dc.calls)
        if (c.name == "LineTo")
            pieces.emplace_back(c.device[0].x, c.device[1].x);
    EXPECT_EQ(pieces, (std::vector<std::pair<int, int>>{{12, 48}, {60, 96}, {108, 144}, {156, 192}}));
    EXPECT_EQ(dc.calls.back().name, "StrokePath");
}

TEST(ConPolyline, PenChoiceByStyleAndWidth)
{
    const POINT line[3] = {{0, 0}, {100, 0}, {100, 100}};
    struct Case {
        int style, width;
        const char* first;   // the first call
        size_t calls;
    };
    const Case cases[] = {
        {0, 1, "Polyline", 2},    // solid: one polyline stroked as a path
        {1, 1, "Polyline", 2},    // thin simple styles keep the pen's own style
        {1, 0, "Polyline", 2},
        {13, 4, "Polyline", 2},   // a style outside the table draws solid
        {-2, 4, "Polyline", 2},
        {5, 4, nullptr, 0},       // no line
        {6, 1, "LineTo", 0},      // walked: style 6 has no thin pen form
    };
    for (const Case& c : cases) {
        CConProps props;
        props.PenStyle = c.style;
        props.LineWidth = c.width;
        CLoggingDC dc;
        DrawConPolyline(nullptr, &dc, nullptr, props, line, 3, false, false, true);
        if (!c.first) {
            EXPECT_TRUE(dc.calls.empty()) << c.style;
            continue;
        }
        ASSERT_FALSE(dc.calls.empty()) << c.style;
        EXPECT_EQ(dc.calls[0].name, c.first) << c.style;
        if (c.calls) {
            EXPECT_EQ(dc.calls.size(), c.calls) << c.style;
        }
    }
}

TEST(ConPolyline, PathlessModeXorAndRoundEnds)
{
    const POINT slanted[2] = {{0, 0}, {100, 50}};
    CConProps props;
    props.LineWidth = 8;
    props.Color = RGB(10, 20, 30);
    ConDrawCtx ctx;
    ctx.mode = kDrawModeNoPaths;
    CLoggingDC pathless;
    DrawConPolyline(nullptr, &pathless, &ctx, props, slanted, 2, true, true, true);
    // No path, and no round ends where paths cannot be held.
    EXPECT_EQ(Names(pathless), std::vector<std::string>{"Polyline"});

    ctx.mode = kDrawModeScreen;
    ctx.xorMode = true;
    ctx.xorColor = 0xFFFFFF;
    CLoggingDC xored;
    DrawConPolyline(nullptr, &xored, &ctx, props, slanted, 2, true, false, true);
    EXPECT_EQ(Names(xored), (std::vector<std::string>{"Polyline", "StrokePath", "LineTo"}));
    EXPECT_EQ(xored.calls[0].pen, RGB(10, 20, 30) ^ 0xFFFFFF);
    EXPECT_EQ(xored.GetROP2(), R2_COPYPEN);   // restored

    // Round ends belong to lines wider than 5 only.
    props.LineWidth = 5;
    CLoggingDC thin;
    DrawConPolyline(nullptr, &thin, nullptr, props, slanted, 2, true, true, true);
    EXPECT_EQ(Names(thin), (std::vector<std::string>{"Polyline", "StrokePath"}));
    props.LineWidth = 6;
    CLoggingDC wide;
    DrawConPolyline(nullptr, &wide, nullptr, props, slanted, 2, true, true, true);
    EXPECT_EQ(Names(wide), (std::vector<std::string>{"Polyline", "StrokePath", "LineTo", "LineTo"}));

    // Axis-parallel end segments get no round end.
    const POINT flat[2] = {{0, 0}, {100, 0}};
    CLoggingDC square;
    DrawConPolyline(nullptr, &square, nullptr, props, flat, 2, true, true, true);
    EXPECT_EQ(Names(square), (std::vector<std::string>{"Polyline", "StrokePath"}));
}

TEST(ConPolyline, GraphicsPenHasRoundJoinsAndDashesInLineWidths)
{
    CConProps props;
    props.PenStyle = 3;
    props.LineWidth = 2;
    const POINT closed[5] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    PenLoggingDC dc;
    {
        CGraphics g(&dc);
        DrawConPolyline(&g, nullptr, nullptr, props, closed, 5, false, false, true);
    }
    ASSERT_EQ(dc.gpPens.size(), 1u);
    const CGpPen& pen = dc.gpPens[0];
    EXPECT_EQ(pen.lineJoin, GpLineJoin::Round);
    EXPECT_EQ(pen.dashStyle, GpDashStyle::Custom);
    EXPECT_EQ(pen.dashPattern, (std::vector<float>{2, 4, 6, 4}));
    EXPECT_EQ(pen.dashCap, GpDashCap::Flat);
    EXPECT_FLOAT_EQ(pen.width, 2.0f);
}

TEST(ConPolyline, FlowStampsAtTheSpacingEvenWithoutALine)
{
    if (StampShapes().GetCount() == 0)
        StampShapes().BuildStampShapes();
    const POINT line[2] = {{100, 0}, {300, 0}};
    // Stamps every 42 units from half a spacing in (121, 163, ... 289), each
    // filled, then outlined. A centred shape is FISize (18) across about the
    // point; a shape drawn from its tip is 18 long, its tip 9 back toward the
    // start, so a circle drawn from its tip is centred 18 behind the point.
    // The "not a flow" behaviour bit keeps labels from dropping in, not the
    // stamps.
    struct Case {
        const char* shape;
        const char* call;
        DWORD behaviour;
        std::vector<int> centres;
    };
    const Case cases[] = {
        {"FI_CIRCLE", "Ellipse", 0, {103, 103, 145, 145, 187, 187, 229, 229, 271, 271}},
        {"FI_CIRCLE", "Ellipse", 64, {103, 103, 145, 145, 187, 187, 229, 229, 271, 271}},
        {"FI_RECTANGLE", "Rectangle", 0, {121, 121, 163, 163, 205, 205, 247, 247, 289, 289}},
    };
    for (const Case& c : cases) {
        CConProps props;
        props.PenStyle = kDashStyleNoLine;
        props.FIType = StampShapes().FindByName(c.shape);
        props.FISpacing = 42;
        props.Behavior.low = c.behaviour;
        CLoggingDC dc;
        DrawConPolyline(nullptr, &dc, nullptr, props, line, 2, false, false, false);
        std::vector<int> centres;
        for (const auto& call : dc.calls)
            if (call.name == c.call) {
                centres.push_back((call.device[0].x + call.device[1].x) / 2);
            }
        EXPECT_EQ(centres, c.centres) << c.shape << " behaviour " << c.behaviour;
    }

    // A stamp just past a segment's start still points the way the segment
    // runs: the circle lies behind its tip (103 - 9 = 94), not in front.
    CConProps props;
    props.FIType = StampShapes().FindByName("FI_CIRCLE");
    DashPattern pattern;
    pattern.segStart = POINT{100, 0};
    pattern.segEnd = POINT{300, 0};
    CLoggingDC corner;
    DrawFlowStamp(POINT{103, 0}, nullptr, &corner, nullptr, props, pattern, false);
    ASSERT_FALSE(corner.calls.empty());
    for (const auto& call : corner.calls)
        if (call.name == "Ellipse") {
            EXPECT_EQ(call.device[0].x, 76);
            EXPECT_EQ(call.device[1].x, 95);
        }

    // Without a stamp shape, nothing.
    props.PenStyle = kDashStyleNoLine;
    props.FIType = 99;
    CLoggingDC none;
    DrawConPolyline(nullptr, &none, nullptr, props, line, 2, false, false, false);
    EXPECT_TRUE(none.calls.empty());
}

TEST(ConPolyline, FlowStampsAreSmoothedOnlyWhenTheContextAsksForIt)
{
    if (StampShapes().GetCount() == 0)
        StampShapes().BuildStampShapes();
    CConProps props;
    props.FIType = StampShapes().FindByName("FI_CIRCLE");
    ConDrawCtx smooth;
    smooth.flags = kDrawFlagAntiAlias;
    const ConDrawCtx plain;
    struct Case {
        const ConDrawCtx* ctx;
        bool noAntialias;
        bool smoothed;
    };
    const Case cases[] = {{&smooth, false, true}, {&smooth, true, false}, {&plain, false, false}, {nullptr, false, false}};
    for (const Case& c : cases) {
        PenLoggingDC dc;
        {
            CGraphics g(&dc);
            DashPattern pattern;
            pattern.segStart = POINT{0, 0};
            pattern.segEnd = POINT{200, 0};
            DrawFlowStamp(POINT{100, 0}, &g, nullptr, c.ctx, props, pattern, c.noAntialias);
        }
        ASSERT_FALSE(dc.gpStates.empty());
        for (const CGpState& state : dc.gpStates)
            EXPECT_EQ(state.AntiAliased(), c.smoothed) << (c.ctx ? int(c.ctx->flags) : -1) << " " << c.noAntialias;
    }
}

TEST_F(ConnectorDrawTest, BranchJunctionDotsWithTheDocumentSettingOrTheConnectorFlag)
{
    CFigure* j = doc.CreateFigAt(POINT{0, 0}, 1);
    ASSERT_NE(j, nullptr);
    j->m_nConnected = 3;   // three connectors meet: a branch, not a redundant junction
    ASSERT_TRUE(j->IsBranchJct());
    ConRoute route = Route({j->GetCenter(), j->GetCenter() + CSize(200, 0)});
    route.fig1 = j;
    CConProps props;
    props.LineWidth = 2;
    const int x0 = j->GetCenter().x;

    CLoggingDC off;
    DrawConnector(nullptr, &off, nullptr, route, props, &doc, ConDrawArgs{});
    EXPECT_EQ(Names(off), (std::vector<std::string>{"Polyline", "StrokePath"}));

    doc.m_bJunctionDots = 1;
    CLoggingDC gdi;
    DrawConnector(nullptr, &gdi, nullptr, route, props, &doc, ConDrawArgs{});
    // The device path draws the dots before the line, which starts at the centre.
    EXPECT_EQ(Names(gdi), (std::vector<std::string>{"Ellipse", "Polyline", "StrokePath"}));
    EXPECT_EQ(gdi.calls[1].device.front().x, x0);

    doc.m_bJunctionDots = 0;
    props.Behavior.low |= 4;   // the connector's own switch
    PenLoggingDC gdip;
    {
        CGraphics g(&gdip);
        DrawConnectorGdip(&g, nullptr, route, props, &doc, ConDrawArgs{});
    }
    EXPECT_EQ(Names(gdip), (std::vector<std::string>{"GpFillPath", "GpDrawPath"}));
    // The graphics path stops the line at the dot's rim: 13 / 2 units in.
    ASSERT_EQ(gdip.pathStarts.size(), 1u);
    EXPECT_DOUBLE_EQ(gdip.pathStarts[0].x(), x0 + 6);

    // An end shape at that end takes the dot's place, also where the end
    // shape is suppressed: the end then shows neither.
    props.End1 = block;
    CLoggingDC shaped;
    DrawConnector(nullptr, &shaped, nullptr, route, props, &doc, ConDrawArgs{});
    EXPECT_EQ(shaped.calls[0].name, "Polyline");
    ConDrawArgs suppressed;
    suppressed.suppressEnd1 = true;
    CLoggingDC bare;
    DrawConnector(nullptr, &bare, nullptr, route, props, &doc, suppressed);
    EXPECT_EQ(Names(bare), (std::vector<std::string>{"Polyline", "StrokePath"}));
}

TEST(ConPolyline, OddWidthsStylesAndSpacingsDrawWithoutHanging)
{
    if (StampShapes().GetCount() == 0)
        StampShapes().BuildStampShapes();
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(Qt::white);
    CPainterDC dc(&img);
    const POINT line[4] = {{2, 2}, {60, 2}, {60, 60}, {60, 60}};
    for (int width : {-5, 0, 1, 3, 400})
        for (int style = -1; style <= 14; ++style)
            for (int spacing : {-10, 0, 1, 42}) {
                CConProps props;
                props.LineWidth = width;
                props.PenStyle = style;
                props.FIType = 0;
                props.FISpacing = spacing;
                DrawConPolyline(nullptr, &dc, nullptr, props, line, 4, true, true, false);
                CGraphics g(&dc);
                DrawConPolyline(&g, nullptr, nullptr, props, line, 4, true, true, false);
            }
    SUCCEED();
}

TEST_F(ConnectorDrawTest, LabelGapMovesTheEndAndItsShape)
{
    CFigure* label = NewFig(180, -20);
    label->m_bLabel = 1;
    ConRoute route = Route({{0, 0}, {200, 0}});
    route.fig2 = label;
    CConProps props;
    props.End2 = block;
    props.End2Length = 10;
    ConDrawArgs args;
    args.labelGap = 12;
    CLoggingDC dc;
    DrawConnector(nullptr, &dc, nullptr, route, props, &doc, args);
    // The end moves 12 short of the label's point; the block's 10 more.
    EXPECT_EQ(dc.calls[0].device.back().x, 178);
    int right = 0;
    for (const auto& c : dc.calls)
        if (c.name == "Polygon")
            for (const POINT& p : c.device)
                right = std::max(right, int(p.x));
    EXPECT_EQ(right, 188);
    // A gap longer than the end segment leaves the end alone.
    args.labelGap = 250;
    CLoggingDC far;
    DrawConnector(nullptr, &far, nullptr, route, props, &doc, args);
    EXPECT_EQ(far.calls[0].device.back().x, 190);
    // Only a longer segment moves: one exactly as long as the gap stays too.
    args.labelGap = 200;
    CLoggingDC even;
    DrawConnector(nullptr, &even, nullptr, route, props, &doc, args);
    EXPECT_EQ(even.calls[0].device.back().x, 190);
    // An end at a figure that is no label keeps no gap.
    label->m_bLabel = 0;
    args.labelGap = 12;
    CLoggingDC plain;
    DrawConnector(nullptr, &plain, nullptr, route, props, &doc, args);
    EXPECT_EQ(plain.calls[0].device.back().x, 190);
    delete label;
}

TEST_F(ConnectorDrawTest, XorFeedbackDrawnTwiceLeavesTheImageAsItWas)
{
    QImage img(240, 120, QImage::Format_RGB32);
    img.fill(qRgb(200, 220, 240));
    const QImage before = img.copy();
    CConProps props;
    props.End1 = block;
    props.End2 = doc.m_endSymbols.FindByName("stick");
    props.LineWidth = 8;
    props.PenStyle = 1;
    props.Color = RGB(30, 60, 90);
    props.FIType = StampShapes().FindByName("FI_ARWHEAD");
    ConDrawCtx ctx;
    ctx.xorMode = true;
    ctx.xorColor = RGB(200, 220, 240);
    const ConRoute route = Route({{10, 10}, {120, 90}, {230, 20}});
    for (int pass = 0; pass < 2; ++pass) {
        CPainterDC dc(&img);
        DrawConnector(nullptr, &dc, &ctx, route, props, &doc, ConDrawArgs{});
        if (pass == 0) {
            dc.Flush();
            EXPECT_NE(img, before);
        }
    }
    EXPECT_EQ(img, before);
}

TEST_F(ConnectorDrawTest, CrossingsThroughTheIndexAreThoseOfTheWholeList)
{
    // A lattice of connectors far apart and close together: the connectors
    // the index finds near a piece must give the same crossings, in the
    // same order, as the search over every earlier connector.
    CConProps props;
    for (int i = 0; i < 12; ++i) {
        const int x = 100 + i * 900;
        ASSERT_NE(doc.CreateCon(nullptr, nullptr, -1, -1, POINT{x, -3000}, POINT{x + 50, 9000}, -1, props), nullptr);
        ASSERT_NE(doc.CreateCon(nullptr, nullptr, -1, -1, POINT{-500, i * 700}, POINT{11000, i * 700 + 30}, -1, props),
                  nullptr);
    }
    CConnector* last = doc.CreateCon(nullptr, nullptr, -1, -1, POINT{0, 0}, POINT{10000, 8000}, -1, props);
    ASSERT_NE(last, nullptr);
    const std::vector<CConnector*> route{last};
    const std::vector<CPoint> piece{CPoint(0, 0), CPoint(5000, 6000), CPoint(10000, 8000)};
    CObjIndex::SetEnabled(false);
    const std::vector<ConCrossing> full = FindConCrossings(doc, route, piece, 6, 18, 0, 0);
    CObjIndex::SetEnabled(true);
    ASSERT_GT(full.size(), 5u);
    const std::vector<ConCrossing> indexed = FindConCrossings(doc, route, piece, 6, 18, 0, 0);
    ASSERT_EQ(indexed.size(), full.size());
    for (size_t i = 0; i < full.size(); ++i) {
        EXPECT_EQ(indexed[i].pt, full[i].pt) << i;
        EXPECT_EQ(indexed[i].segment, full[i].segment) << i;
    }
}

// A line coming square onto the segment and going on through a junction
// along the segment only meets it: no hop there. Going on across it, or off
// at a slant, it crosses. Both ways round: a horizontal and a vertical piece.
TEST_F(ConnectorDrawTest, NoCrossingWhereAnotherLineTurnsOntoThePiece)
{
    const struct {
        CPoint far;   // the far end of the connector after the junction
        size_t crossings;
    } cases[] = {{{300, 100}, 0}, {{100, 100}, 0}, {{200, 200}, 1}, {{300, 200}, 1}};
    for (const bool transposed : {false, true}) {
        const auto at = [transposed](int x, int y) { return transposed ? CPoint(y, x) : CPoint(x, y); };
        for (const auto& c : cases) {
            CKavoDoc d;
            ASSERT_TRUE(d.OnNewDocument());
            const CPoint j = at(200, 100);
            CFigure* jct = d.CreateFigAt(POINT{j.x - 7, j.y - 7}, 1);
            ASSERT_NE(jct, nullptr);
            ASSERT_EQ(jct->GetCenter(), j);
            CConProps props;
            ASSERT_NE(d.CreateCon(nullptr, jct, -1, -1, at(200, 0), j, -1, props), nullptr);
            ASSERT_NE(d.CreateCon(jct, nullptr, -1, -1, j, at(c.far.x, c.far.y), -1, props), nullptr);
            const std::vector<CPoint> piece{at(0, 100), at(400, 100)};
            const std::vector<ConCrossing> found = FindConCrossings(d, {}, piece, 6, 18, 0, 0);
            EXPECT_EQ(found.size(), c.crossings) << c.far.x << "," << c.far.y << " transposed " << transposed;
        }
    }
    // Without a connector going on there, the end on the line is hopped over.
    CConProps props;
    ASSERT_NE(doc.CreateCon(nullptr, nullptr, -1, -1, POINT{200, 0}, POINT{200, 100}, -1, props), nullptr);
    EXPECT_EQ(FindConCrossings(doc, {}, {CPoint(0, 100), CPoint(400, 100)}, 6, 18, 0, 0).size(), 1u);
}

// The first and last segments keep hops the jog radius plus the caller's
// offset of that end away from the piece's ends.
TEST_F(ConnectorDrawTest, CrossingsKeepTheEndOffsetPlusTheRadiusFromThePieceEnds)
{
    CConProps props;
    ASSERT_NE(doc.CreateCon(nullptr, nullptr, -1, -1, POINT{30, -50}, POINT{30, 50}, -1, props), nullptr);
    ASSERT_NE(doc.CreateCon(nullptr, nullptr, -1, -1, POINT{370, -50}, POINT{370, 50}, -1, props), nullptr);
    const std::vector<CPoint> piece{CPoint(0, 0), CPoint(400, 0)};
    const struct {
        int startOffset, endOffset;
        size_t crossings;
    } cases[] = {{0, 0, 2}, {12, 0, 2}, {13, 0, 1}, {0, 13, 1}, {13, 13, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FindConCrossings(doc, {}, piece, 6, 18, c.startOffset, c.endOffset).size(), c.crossings)
            << c.startOffset << " " << c.endOffset;
}

TEST_F(ConnectorDrawTest, ShapedLineOfThreePointsIsCurved)
{
    // The shortest bent route: the curve replaces its three points.
    CConProps props;
    props.Behavior.low |= CONSHAPE_CURVE;
    CLoggingDC dc;
    DrawConnector(nullptr, &dc, nullptr, Route({{0, 0}, {200, 0}, {200, 200}}), props, &doc, ConDrawArgs{});
    ASSERT_FALSE(dc.calls.empty());
    EXPECT_GT(dc.calls[0].device.size(), 3u);
}

// The document pass takes the suppressed ends from the connector, and an
// anchor line shows its end shapes only where it ends on a figure.
TEST_F(ConnectorDrawTest, DocumentPassSuppressesEndsOfTheConnectorAndOfFreeAnchorLines)
{
    CConProps styleProps;
    ASSERT_EQ(doc.m_conStyles.AddConStyle(&styleProps, "Anchor", 0, 0, "", "", 0, "", 0, 0, 0, 0), 1);
    const int anchor = doc.m_conStyles.GetCount() - 1;
    // Figures with a text: not junctions.
    CFigProps fp;
    CFigure* a = new CFigure(0, 0, 100, 100, fp, -1, 0, "A", "", CFigure::CreateArgs(), &doc);
    CFigure* b = new CFigure(600, 0, 100, 100, fp, -1, 0, "B", "", CFigure::CreateArgs(), &doc);
    doc.AddFigWithId(a);
    doc.AddFigWithId(b);
    CConProps props;
    CConnector* free = doc.CreateCon(nullptr, nullptr, -1, -1, POINT{0, 400}, POINT{400, 400}, -1, props);
    CConnector* tied = doc.CreateCon(a, b, -1, -1, a->GetCenter(), b->GetCenter(), -1, props);
    CFigure* j = doc.CreateFigAt(POINT{300, 600}, 1);
    ASSERT_NE(j, nullptr);
    CConnector* fromJct = doc.CreateCon(j, b, -1, -1, j->GetCenter(), b->GetCenter(), -1, props);
    ASSERT_TRUE(free && tied && fromJct);
    ASSERT_TRUE(j->IsInvisible());
    struct Case {
        CConnector* con;
        bool anchorStyle;
        int suppress1;
        size_t shapes;
    };
    const Case cases[] = {
        {free, false, 0, 1},
        {free, false, 1, 0},
        {free, true, 0, 0},
        {tied, false, 0, 1},
        {tied, true, 0, 1},
        {tied, true, 1, 0},
        {fromJct, false, 0, 1},
        {fromJct, true, 0, 0},
    };
    for (const Case& c : cases) {
        c.con->m_nStyle = c.anchorStyle ? anchor : -1;
        c.con->ResetStockKind();
        ASSERT_EQ(c.con->GetStockKind() == 39, c.anchorStyle);
        c.con->m_props.End1 = block;
        c.con->m_props.End1Length = 20;
        c.con->SuppressEnd1 = c.suppress1;
        ConDrawCtx ctx;
        CLoggingDC dc;
        DrawConObj(nullptr, &dc, ctx, *c.con);
        size_t polygons = 0;
        for (const auto& call : dc.calls)
            polygons += call.name == "Polygon";
        EXPECT_EQ(polygons, c.shapes) << int(&c - cases);
    }
}

TEST_F(ConnectorDrawTest, DevicePathDrawsTheSelectedConnectorsEndHandlesOnTheScreenOnly)
{
    CConnector con(&doc);
    con.m_bSelected = 1;
    con.EndPoint1 = CPoint(0, 0);
    con.EndPoint2 = CPoint(200, 0);
    ConRoute route = Route({{0, 0}, {200, 0}});
    route.cons = {&con};
    CConProps props;
    for (const int mode : {kDrawModeScreen, kDrawModePrint}) {
        ConDrawCtx ctx;
        ctx.mode = mode;
        CLoggingDC dc;
        DrawConnector(nullptr, &dc, &ctx, route, props, &doc, ConDrawArgs{});
        size_t squares = 0;
        for (const auto& call : dc.calls)
            squares += call.name == "PatBlt";
        EXPECT_EQ(squares, mode == kDrawModeScreen ? 2u : 0u) << mode;
    }
}

namespace {

double DistanceToLine(const std::vector<CPoint>& line, const CPoint& p)
{
    double best = 1e9;
    for (size_t i = 1; i < line.size(); ++i) {
        const double dx = line[i].x - line[i - 1].x, dy = line[i].y - line[i - 1].y, len2 = dx * dx + dy * dy;
        const double t =
            len2 > 0 ? std::clamp(((p.x - line[i - 1].x) * dx + (p.y - line[i - 1].y) * dy) / len2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(line[i - 1].x + t * dx - p.x, line[i - 1].y + t * dy - p.y));
    }
    return best;
}

} // namespace

// A label's place along a connector whose chain is drawn curved, smoothed or
// rounded lies on the drawn line: its share of the straight chain is scaled
// to the drawn length, and a point is turned back into the same place,
// counted from the connector's own first end however the chain was made.
TEST_F(ConnectorDrawTest, LabelPlacesFollowTheDrawnLineOfACurvedChain)
{
    doc.m_nCornerRadius = 150;
    for (DWORD shape : {CONSHAPE_CURVE, CONSHAPE_SMOOTH, CONSHAPE_ROUND}) {
        for (bool reversed : {false, true}) {
            const Chain ch = MakeChain();
            CFigure *a = ch.a, *b = ch.b, *j = ch.j;
            CConProps props;
            props.Behavior.low |= shape;
            CConnector* c1 = doc.CreateCon(a, j, -1, -1, a->GetCenter(), j->GetCenter(), -1, props);
            CConnector* c2 = reversed ? doc.CreateCon(b, j, -1, -1, b->GetCenter(), j->GetCenter(), -1, props)
                                      : doc.CreateCon(j, b, -1, -1, j->GetCenter(), b->GetCenter(), -1, props);
            ASSERT_TRUE(c1 && c2);
            for (CConnector* con : {c1, c2}) {
                ConChainRoute route;
                ASSERT_TRUE(ChainDrawnRoute(*con, route)) << shape;
                ASSERT_GT(route.drawn.size(), route.straight.size()) << shape;
                CStaple s(&doc, kStapleLatLabel);
                s.m_pCon = con;
                for (int pos : {0, 40, 128, 200, 255}) {
                    s.ConPos = pos;
                    const CPoint p = s.GetPointAtConPos();
                    EXPECT_LE(DistanceToLine(route.drawn, p), 1.5) << shape << " " << pos;
                    EXPECT_NEAR(s.ConPosOfPoint(p), pos, 1) << shape << " " << reversed << " " << pos;
                }
                // The connector's end at its box (not at the junction) is
                // position 0 when it is the connector's first end, else 255,
                // whichever way the chain runs.
                const CFigure* box = con == c1 ? a : b;
                const bool firstAtBox = con->m_pFig1 == box;
                s.ConPos = firstAtBox ? 0 : 255;
                const CPoint at = s.GetPointAtConPos();
                const CPoint end = firstAtBox ? con->EndPoint1 : con->EndPoint2;
                EXPECT_LT(std::hypot(at.x - end.x, at.y - end.y), 2) << shape << " " << reversed;
                // The drawn line runs clear of the straight segment somewhere,
                // so that a place taken on the segment would be off it.
                double apart = 0;
                for (int pos = 0; pos <= 255; pos += 5) {
                    const CPoint onSegment(con->EndPoint1.x + (con->EndPoint2.x - con->EndPoint1.x) * pos / 255,
                                           con->EndPoint1.y + (con->EndPoint2.y - con->EndPoint1.y) * pos / 255);
                    apart = std::max(apart, DistanceToLine(route.drawn, onSegment));
                }
                EXPECT_GT(apart, 5) << shape;
            }
        }
    }
    // Drawn straight, a place is on the connector's own segment.
    const Chain ch = MakeChain();
    CFigure *a = ch.a, *b = ch.b, *j = ch.j;
    CConnector* c1 = doc.CreateCon(a, j, -1, -1, a->GetCenter(), j->GetCenter(), -1, CConProps());
    CConnector* c2 = doc.CreateCon(j, b, -1, -1, j->GetCenter(), b->GetCenter(), -1, CConProps());
    ConChainRoute route;
    EXPECT_FALSE(ChainDrawnRoute(*c2, route));
    CStaple s(&doc, kStapleLatLabel);
    s.m_pCon = c2;
    s.ConPos = 255;
    EXPECT_EQ(s.GetPointAtConPos(), c2->EndPoint2);
    (void)c1;
}

// The staple pass re-follows a label on a curved chain when the far end of
// the chain moves, though its own connector stayed: the curve under the
// label changed.
TEST_F(ConnectorDrawTest, ALabelOnACurvedChainFollowsWhenTheChainsFarEndMoves)
{
    struct {
        DWORD shape;
        bool follows;
    } cases[] = {{CONSHAPE_CURVE, true}, {0, false}};
    for (const auto& c : cases) {
        const Chain ch = MakeChain();
        CFigure *a = ch.a, *b = ch.b, *j = ch.j;
        CConProps props;
        props.Behavior.low |= c.shape;
        CConnector* c1 = doc.CreateCon(a, j, -1, -1, a->GetCenter(), j->GetCenter(), -1, props);
        CConnector* c2 = doc.CreateCon(j, b, -1, -1, j->GetCenter(), b->GetCenter(), -1, props);
        ASSERT_TRUE(c1 && c2);
        CStaple s(&doc, kStapleLatLabel);
        s.m_pCon = c2;
        s.SnapCon();
        EXPECT_FALSE(s.ConMoved());
        c1->EndPoint1.Offset(-60, 30);
        EXPECT_EQ(s.ConMoved(), c.follows) << c.shape;
    }
}

// Moving the junction inside a curved chain moves the connector's own end
// though the chain's two ends stay: an in-line label on the connector goes
// along and stays on the drawn line.
TEST_F(ConnectorDrawTest, ALabelOnACurvedChainStaysOnItWhenTheJunctionMoves)
{
    const Chain ch = MakeChain();
    CConnector *c1 = nullptr, *c2 = nullptr;
    JoinChain(ch, CONSHAPE_CURVE, c1, c2);
    ASSERT_TRUE(c1 && c2);
    CFigure* label = NewFig(0, 1000);
    doc.AddFigWithId(label);
    auto* staple = new CStaple(&doc);
    staple->MakeConLbl(c1, c1->GetMidPoint(), label, 127, 127);
    ASSERT_TRUE(doc.AddStapleWithId(staple));
    staple->ClearSnapshots();
    doc.UpdateAllStaples(0);
    ConChainRoute before;
    ASSERT_TRUE(ChainDrawnRoute(*c1, before));
    ASSERT_LE(DistanceToLine(before.drawn, label->m_rect.CenterPoint()), 2);

    doc.SelectObj(ch.j, 1, 0, 0);
    ASSERT_EQ(doc.MoveSelection(0, 120, 0, false), 1);
    ConChainRoute after;
    ASSERT_TRUE(ChainDrawnRoute(*c1, after));
    ASSERT_EQ(after.drawn.front(), before.drawn.front()) << "the chain's ends stay";
    ASSERT_EQ(after.drawn.back(), before.drawn.back());
    EXPECT_LE(DistanceToLine(after.drawn, label->m_rect.CenterPoint()), 2);
}

// A connector drawn rounded is hit along the line as drawn: on the arc that
// cuts the corner at the junction, and not on the straight corner it cuts.
// The nearest connector is measured to the drawn line too.
TEST_F(ConnectorDrawTest, ARoundedChainIsHitAlongItsDrawnLine)
{
    doc.m_nCornerRadius = 150;
    const Chain ch = MakeChain();
    CConnector *c1 = nullptr, *c2 = nullptr;
    JoinChain(ch, CONSHAPE_ROUND, c1, c2);
    ASSERT_TRUE(c1 && c2);
    ConChainRoute route;
    ASSERT_TRUE(ChainDrawnRoute(*c1, route));
    const std::vector<CPoint> straight{c1->EndPoint1, c1->EndPoint2, c2->EndPoint2};
    // The drawn point farthest from the straight chain lies on the arc.
    CPoint onArc = route.drawn.front();
    for (const CPoint& p : route.drawn)
        if (DistanceToLine(straight, p) > DistanceToLine(straight, onArc))
            onArc = p;
    ASSERT_GT(DistanceToLine(straight, onArc), 20);
    // A point of c1's straight segment well off the arc and clear of the junction.
    CPoint offArc;
    bool found = false;
    for (int t = 50; t < 100 && !found; ++t) {
        offArc = CPoint(c1->EndPoint1.x + (c1->EndPoint2.x - c1->EndPoint1.x) * t / 100,
                        c1->EndPoint1.y + (c1->EndPoint2.y - c1->EndPoint1.y) * t / 100);
        found = DistanceToLine(route.drawn, offArc) > 15 &&
                std::hypot(offArc.x - ch.j->GetCenter().x, offArc.y - ch.j->GetCenter().y) > 30;
    }
    ASSERT_TRUE(found);
    const int tol = 4;
    for (bool indexed : {true, false}) {
        CObjIndex::SetEnabled(indexed);
        const CDiagObj* hit = doc.ObjFromPoint(onArc.x, onArc.y, tol, false, -1, 0, 0, nullptr, false);
        EXPECT_TRUE(hit == c1 || hit == c2) << indexed;
        EXPECT_EQ(doc.ObjFromPoint(offArc.x, offArc.y, tol, false, -1, 0, 0, nullptr, false), nullptr) << indexed;
        EXPECT_EQ(doc.ConFromPoint(offArc.x, offArc.y, tol, false, nullptr), nullptr) << indexed;
    }
    CObjIndex::SetEnabled(true);
    // Nearest: a free connector half as far from the arc as the straight
    // corner is, on the far side, loses to the drawn line.
    const CPoint corner = c1->EndPoint2;
    const double away = std::hypot(onArc.x - corner.x, onArc.y - corner.y);
    const CPoint beyond(int(onArc.x + (onArc.x - corner.x) * 0.5 * DistanceToLine(straight, onArc) / away),
                        int(onArc.y + (onArc.y - corner.y) * 0.5 * DistanceToLine(straight, onArc) / away));
    CConnector* other = doc.CreateCon(nullptr, nullptr, -1, -1, CPoint(beyond.x - 5, beyond.y),
                                      CPoint(beyond.x + 5, beyond.y), -1, CConProps());
    ASSERT_NE(other, nullptr);
    const CConnector* nearest = doc.FindConNearPoint(onArc.x, onArc.y);
    EXPECT_TRUE(nearest == c1 || nearest == c2);
}

// While an edit changes a connector of a curved chain, the area redrawn
// takes in the whole chain, whose one line the change reshapes; a chain
// drawn straight redraws the connector alone.
TEST_F(ConnectorDrawTest, AnEditedConnectorOfACurvedChainRedrawsTheChain)
{
    RecordingView view;
    doc.AddView(&view);
    struct {
        DWORD shape;
        bool step;
        bool wholeChain;
    } cases[] = {{CONSHAPE_CURVE, true, true}, {CONSHAPE_CURVE, false, false}, {0, true, false}};
    for (const auto& c : cases) {
        const Chain ch = MakeChain();
        CConProps props;
        props.Behavior.low |= c.shape;
        CConnector* c1 = doc.CreateCon(ch.a, ch.j, -1, -1, ch.a->GetCenter(), ch.j->GetCenter(), -1, props);
        CConnector* c2 = doc.CreateCon(ch.j, ch.b, -1, -1, ch.j->GetCenter(), ch.b->GetCenter(), -1, props);
        ASSERT_TRUE(c1 && c2);
        if (c.step)
            doc.UndoBeginStep(UDMAC_MOVEOBJS);
        view.rects.clear();
        doc.InvalidateObj(c1);
        if (c.step)
            doc.UndoEndStep();
        ASSERT_EQ(view.rects.size(), 1u);
        CRect far;
        c2->GetBoundRect(far, 3, 8);
        CRect both;
        both.IntersectRect(view.rects[0], far);
        EXPECT_EQ(both == far, c.wholeChain) << c.shape << " " << c.step;
    }
    doc.RemoveView(&view);
}
