// End shapes at a line's tip: where they lie, what each mode draws, the
// inverted feedback that a second drawing takes away, and shapes that draw
// nothing.
#include "document/CConnector.h"
#include "document/CKavoDoc.h"
#include "platform/CGraphics.h"
#include "platform/CPainterDC.h"
#include "shapes/CShapeDef.h"
#include "shapes/EndShapeDraw.h"
#include "keyword/KeywordStreams.h"
#include "shapes/SymbolFiles.h"

#include "platform/LoggingDC.h"
#include "render/ImageTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Fixture that opens a new document and looks up its end-symbol library entry named "block"; the
// assertion stops a test from drawing with a null shape when that name is absent.
class EndShapeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc.OnNewDocument());
        block = doc.m_endSymbols.GetAt(doc.m_endSymbols.FindByName("block"));
        ASSERT_NE(block, nullptr);
    }
    CKavoDoc doc;
    const CShapeDef* block = nullptr;
};

} // namespace

// The tip is (100,30) and the direction point (0,30), so the size-20 shape lies to the left of the
// tip. The same checks run on the DC path and on the graphics path: ink in columns 80 to 101, none
// from 102 on and none before 78.
TEST_F(EndShapeTest, ShapeLiesBehindTheTipOnBothPaths)
{
    for (bool graphics : {false, true}) {
        QImage img = WhiteImage(140, 60);
        {
            CPainterDC dc(&img);
            if (graphics) {
                CGraphics g(&dc);
                DrawEndSymbolGdip(&g, block, POINT{100, 30}, POINT{0, 30}, 20, 1, 0, RGB(0, 0, 255),
                                  kEndShapeFillOutline, false);
            } else {
                DrawEndShape(&dc, block, POINT{100, 30}, POINT{0, 30}, 20, 1, 0, RGB(0, 0, 255),
                             kEndShapeFillOutline);
            }
        }
        EXPECT_GT(CountNotWhite(img, 80, 101), 50) << graphics;   // within one size of the tip
        EXPECT_EQ(CountNotWhite(img, 102, 140), 0) << graphics;   // nothing past it
        EXPECT_EQ(CountNotWhite(img, 0, 78), 0) << graphics;
        // Eight units behind the tip, on the line's axis, the pixel must be exactly the one colour
        // passed.
        EXPECT_EQ(img.pixel(92, 30), qRgb(0, 0, 255)) << graphics;
    }
}

TEST_F(EndShapeTest, ModesFillOutlineAndNothingForMissingShapes)
{
    struct Case {
        int mode;
        std::vector<std::string> calls;
    };
    // Each mode maps to the DC calls the logging DC records; tracking records a Polyline, as
    // outline mode does.
    const Case cases[] = {
        {kEndShapeOutline, {"Polyline"}},
        {kEndShapeFill, {"Polygon"}},
        {kEndShapeFillOutline, {"Polygon", "Polyline"}},
        {kEndShapeTracking, {"Polyline"}},
    };
    for (const Case& c : cases) {
        CLoggingDC dc;
        DrawEndShape(&dc, block, POINT{100, 30}, POINT{0, 30}, 20, 1, 0, 0, c.mode);
        std::vector<std::string> names;
        for (const auto& call : dc.calls)
            names.push_back(call.name);
        EXPECT_EQ(names, c.calls) << c.mode;
        // The raster op must be copy pen again after each mode, so a mode that changes it also
        // restores it.
        EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    }
    // The next five calls must record nothing: an empty shape, a null shape, a zero size, a
    // negative size and a null DC.
    CShapeDef empty;
    CLoggingDC dc;
    DrawEndShape(&dc, &empty, POINT{100, 30}, POINT{0, 30}, 20, 1, 0, 0, kEndShapeFillOutline);
    DrawEndShape(&dc, nullptr, POINT{100, 30}, POINT{0, 30}, 20, 1, 0, 0, kEndShapeFillOutline);
    DrawEndShape(&dc, block, POINT{100, 30}, POINT{0, 30}, 0, 1, 0, 0, kEndShapeFillOutline);
    DrawEndShape(&dc, block, POINT{100, 30}, POINT{0, 30}, -4, 1, 0, 0, kEndShapeFillOutline);
    DrawEndShape(nullptr, block, POINT{100, 30}, POINT{0, 30}, 20, 1, 0, 0, kEndShapeFillOutline);
    // Coincident tip and direction point: drawn unturned, no failure.
    DrawEndShape(&dc, block, POINT{100, 30}, POINT{100, 30}, 20, 1, 0, 0, kEndShapeOutline);
    // The logging DC keeps every call, so a count of one means the coincident-point call added the
    // only record.
    EXPECT_EQ(dc.calls.size(), 1u);
    // The library entry is never turned.
    EXPECT_EQ(EndShapeInset(block, 20), 20);
    // For "block" the inset follows the size at 20 but is 0 at size 1.
    EXPECT_EQ(EndShapeInset(block, 1), 0);
}

TEST_F(EndShapeTest, FeedbackLineInvertsItsEndShapesAndASecondDrawingRestores)
{
    CConnector con(&doc);
    con.m_props.End1 = doc.m_endSymbols.FindByName("block");
    con.m_props.End2 = doc.m_endSymbols.FindByName("stick");
    con.m_props.End1Length = con.m_props.End2Length = 12;
    QImage img = WhiteImage(200, 60);
    {
        CPainterDC dc(&img);
        // With the last argument true, the line is drawn as inverted feedback with both end
        // shapes.
        con.Draw(&dc, 20, 30, 180, 30, true);
    }
    EXPECT_GT(CountNotWhite(img, 19, 33), 20);    // the block at end 1
    EXPECT_GT(CountNotWhite(img, 168, 181), 10);  // the stick at end 2
    {
        CPainterDC dc(&img);
        con.Draw(&dc, 20, 30, 180, 30, true);
    }
    // A second identical feedback drawing inverts the same pixels again, so every column is white
    // once more.
    EXPECT_EQ(CountNotWhite(img, 0, 200), 0);

    // Without ends, or with end 1 suppressed, only the line (and end 2).
    QImage plain = WhiteImage(200, 60);
    {
        CPainterDC dc(&plain);
        con.Draw(&dc, 20, 30, 180, 30, false);
    }
    // The plain line runs from x 20 to 179, which is 160 non-white pixels.
    EXPECT_EQ(CountNotWhite(plain, 0, 200), 160);
    con.SuppressEnd1 = 1;
    QImage half = WhiteImage(200, 60);
    {
        CPainterDC dc(&half);
        con.Draw(&dc, 20, 30, 180, 30, true);
    }
    // With end 1 suppressed, nothing is drawn left of the line's start, while the stick at end 2
    // still appears.
    EXPECT_EQ(CountNotWhite(half, 0, 19), 0);
    EXPECT_GT(CountNotWhite(half, 168, 181), 10);
}

TEST_F(EndShapeTest, AnchorLineFeedbackShowsNoEndShapes)
{
    CConProps props;
    // Adding the style returns its index, 1, and the connector takes the last style in the list.
    ASSERT_EQ(doc.m_conStyles.AddConStyle(&props, "Anchor", 0, 0, "", "", 0, "", 0, 0, 0, 0), 1);
    CConnector con(&doc);
    con.m_nStyle = doc.m_conStyles.GetCount() - 1;
    con.m_props.End1 = doc.m_endSymbols.FindByName("block");
    con.m_props.End1Length = 12;
    // For this style the connector reports stock kind 39. For that kind, feedback shows the line
    // alone: the same 160 pixels as a plain line.
    ASSERT_EQ(con.GetStockKind(), 39);
    QImage img = WhiteImage(200, 60);
    {
        CPainterDC dc(&img);
        con.Draw(&dc, 20, 30, 180, 30, true);
    }
    EXPECT_EQ(CountNotWhite(img, 0, 200), 160);   // the line alone
}

// The graphics twin draws what each mode asks for, and no outline without a
// border width.
TEST_F(EndShapeTest, GraphicsModesFillOutlineAndNoBorderWithoutWidth)
{
    struct Case {
        int mode;
        int width;
        std::vector<std::string> calls;
    };
    // A border width of 0 removes the GpDrawPath call, so fill-and-outline records only the fill
    // and outline mode records nothing.
    const Case cases[] = {
        {kEndShapeOutline, 1, {"GpDrawPath"}},
        {kEndShapeFill, 1, {"GpFillPath"}},
        {kEndShapeFillOutline, 1, {"GpFillPath", "GpDrawPath"}},
        {kEndShapeTracking, 1, {"GpDrawPath"}},
        {kEndShapeFillOutline, 0, {"GpFillPath"}},
        {kEndShapeOutline, 0, {}},
    };
    for (const Case& c : cases) {
        CLoggingDC dc;
        {
            CGraphics g(&dc);
            DrawEndSymbolGdip(&g, block, POINT{100, 30}, POINT{0, 30}, 20, c.width, 0, 0, c.mode, false);
        }
        std::vector<std::string> names;
        for (const auto& call : dc.calls)
            names.push_back(call.name);
        EXPECT_EQ(names, c.calls) << c.mode << " " << c.width;
    }
}

// An outline is drawn hollow whatever brush the caller had selected, also
// where the outline is a closed figure.
TEST_F(EndShapeTest, OutlineModeFillsNothingWithTheCallersBrush)
{
    // A sink that keeps the end symbol handed to it, so the ring parsed below can be drawn
    // directly.
    struct Take : SymbolFileSink {
        CShapeDef shape;
        void TakeEndSymbol(const CShapeDef& s) override { shape = s; }
    } take;
    // A symbol whose outline is a single closed ellipse, with no fill section.
    CMemoryKeywordSource src("KAVO\nVersion 5\nEndSymbol \"Ring\"\n{\n  Outline\n  {\n"
                             "    Ellipse 0,0,2048,2048\n  }\n}\n");
    ASSERT_EQ(ReadSymbolFile(src, true, take, nullptr), SymbolFileReadResult::Ok);
    QImage img = WhiteImage(140, 80);
    {
        CPainterDC dc(&img);
        CBrush red(RGB(255, 0, 0));
        // A red brush stays selected in the DC during the call; outline mode must not paint with
        // it.
        dc.SelectObject(&red);
        DrawEndShape(&dc, &take.shape, POINT{100, 40}, POINT{0, 40}, 30, 1, RGB(0, 0, 255), RGB(0, 255, 0),
                     kEndShapeOutline);
    }
    EXPECT_GT(CountNotWhite(img, 0, 140), 0);
    // The ring is drawn (some ink exists), but its middle stays white: neither the caller's red
    // nor the passed colours fill it.
    EXPECT_EQ(img.pixel(100, 40) & 0xFFFFFF, 0xFFFFFFu);   // the ring's middle
}
