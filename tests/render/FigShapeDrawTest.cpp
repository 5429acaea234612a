#include "render/FigGlyphs.h"
#include "render/FigShapeDraw.h"
#include "render/FigShapePasses.h"
#include "render/FigTestCanvas.h"

#include "graphics/BitmapHelpers.h"
#include "platform/CGraphics.h"
#include "platform/CPainterDC.h"
#include "platform/GdiObjects.h"
#include "platform/LoggingDC.h"
#include "platform/PackedDib.h"
#include "shapes/SymbolTestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A rectangle symbol with three text boxes side by side.
SymbolBuilder BoxSymbol()
{
    SymbolBuilder b;
    b.Fill([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
    b.Outline([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
    b.TextBoxes({CFltRect(0, 0, 682, 2048), CFltRect(683, 0, 1365, 2048), CFltRect(1366, 0, 2048, 2048)});
    return b;
}

ShapeDrawAttrs Attrs(const CFigSymbol* symbol)
{
    ShapeDrawAttrs a;
    a.m_symbol = symbol;
    a.m_fill.m_nKind = 1;
    a.m_fill.m_crColor1 = RGB(255, 0, 0);
    a.m_borderColor = RGB(0, 0, 0);
    return a;
}

// The box symbol's attributes with a text in a 10-unit font.
struct TextFigure {
    explicit TextFigure(std::string t) : text(std::move(t))
    {
        font.lfHeight = -10;
        a.m_text = &text;
        a.m_textAttrs = &font;
    }
    SymbolBuilder b = BoxSymbol();
    ShapeDrawAttrs a = Attrs(&b.sym);
    std::string text;
    LOGFONT font;
};

using Canvas = FigTestCanvas;

std::vector<std::string> g_pieces;
std::vector<CRect> g_boxes;
void RecordText(CDC&, const FigTextPiece& piece)
{
    g_pieces.push_back(piece.text);
    g_boxes.push_back(piece.box);
}

} // namespace

TEST(FigShapeDraw, FillThenBorderThroughEitherPath)
{
    SymbolBuilder b = BoxSymbol();
    const ShapeDrawAttrs a = Attrs(&b.sym);
    for (bool smooth : {false, true}) {
        Canvas c;
        CGraphics g(&c.dc);
        DrawFigShape(smooth ? &g : nullptr, &c.dc, RECT{10, 10, 60, 40}, &a);
        EXPECT_EQ(c.At(35, 25), 0xFF0000u) << smooth;
        EXPECT_EQ(c.At(10, 25), 0x000000u) << smooth;
        EXPECT_EQ(c.At(5, 5), 0xFFFFFFu) << smooth;
    }
}

TEST(FigShapeDraw, NothingForEmptyRectanglesOrMissedClips)
{
    SymbolBuilder b = BoxSymbol();
    ShapeDrawAttrs a = Attrs(&b.sym);
    Canvas c;
    DrawFigShape(nullptr, &c.dc, RECT{10, 10, 10, 40}, &a);
    EXPECT_EQ(c.At(10, 25), 0xFFFFFFu);

    // A clip that only touches the (widened) figure lets it be drawn.
    const RECT touching{61, 0, 70, 60}, missing{62, 0, 70, 60};
    a.m_clipRect = &missing;
    DrawFigShape(nullptr, &c.dc, RECT{10, 10, 60, 40}, &a);
    EXPECT_EQ(c.At(35, 25), 0xFFFFFFu);
    a.m_clipRect = &touching;
    DrawFigShape(nullptr, &c.dc, RECT{10, 10, 60, 40}, &a);
    EXPECT_EQ(c.At(35, 25), 0xFF0000u);
}

// The figure (10, 10, 60, 40) widened to (10, 10, 61, 41) meets a clip
// widened alike when they share an edge on any side, and not one unit apart.
TEST(FigShapeDraw, ClipsThatTouchOrMissOnEverySide)
{
    SymbolBuilder b = BoxSymbol();
    ShapeDrawAttrs a = Attrs(&b.sym);
    struct Case { RECT clip; bool drawn; };
    for (const Case& k : {Case{{61, 0, 70, 60}, true}, Case{{62, 0, 70, 60}, false},
                          Case{{0, 0, 9, 60}, true},   Case{{0, 0, 8, 60}, false},
                          Case{{0, 0, 80, 9}, true},   Case{{0, 0, 80, 8}, false},
                          Case{{0, 41, 80, 60}, true}, Case{{0, 42, 80, 60}, false}}) {
        Canvas c;
        a.m_clipRect = &k.clip;
        DrawFigShape(nullptr, &c.dc, RECT{10, 10, 60, 40}, &a);
        EXPECT_EQ(c.At(35, 25), k.drawn ? 0xFF0000u : 0xFFFFFFu)
            << k.clip.left << "," << k.clip.top << "," << k.clip.right << "," << k.clip.bottom;
    }
}

TEST(FigShapeDraw, PictureFiguresWithoutDataShowCornerMarks)
{
    ShapeDrawAttrs a = Attrs(nullptr);
    a.m_pictureKind = 3;
    Canvas c;
    DrawFigShape(nullptr, &c.dc, RECT{10, 10, 60, 40}, &a);
    EXPECT_EQ(c.At(10, 10), 0u);
    EXPECT_EQ(c.At(12, 10), 0u);
    EXPECT_EQ(c.At(35, 25), 0xFFFFFFu);
    // Each mark is a fifth of the shorter side (31 + 1) / 5 = 6 long.
    EXPECT_EQ(c.At(15, 10), 0u);
    EXPECT_EQ(c.At(17, 10), 0xFFFFFFu);
    EXPECT_EQ(c.At(10, 15), 0u);
    EXPECT_EQ(c.At(10, 17), 0xFFFFFFu);

    // In feedback mode the marks are inverted, never the picture.
    a.m_drawMode = 2;
    a.m_borderColor = RGB(255, 255, 255);
    Canvas inverted;
    DrawFigShape(nullptr, &inverted.dc, RECT{10, 10, 60, 40}, &a);
    EXPECT_EQ(inverted.At(12, 10), 0u);  // (the corner pixel is inverted twice)
    EXPECT_EQ(inverted.At(10, 12), 0u);
    EXPECT_EQ(inverted.At(35, 25), 0xFFFFFFu);
}

TEST(FigShapeDraw, TextPiecesGoToTheirBoxes)
{
    TextFigure f("one\\sect two");
    ShapeDrawAttrs& a = f.a;
    SetFigTextRenderer(RecordText);
    g_pieces.clear();
    g_boxes.clear();
    Canvas c;
    DrawFigShape(nullptr, &c.dc, RECT{0, 0, 2048, 2048}, &a);
    ASSERT_EQ(g_pieces, (std::vector<std::string>{"one", "two", ""}));
    EXPECT_LT(g_boxes[0].right, g_boxes[1].left + 2);

    g_pieces.clear();
    a.m_hiddenTextBoxes = 0b010;
    DrawFigShape(nullptr, &c.dc, RECT{0, 0, 2048, 2048}, &a);
    EXPECT_EQ(g_pieces, (std::vector<std::string>{"one", ""}));
    SetFigTextRenderer(nullptr);
}

TEST(FigShapeDraw, WidePenInsetAndSectionPieces)
{
    const CRect r(0, 0, 100, 100);
    EXPECT_EQ(FigShapePasses::InsetForPen(r, 1), r);
    EXPECT_EQ(FigShapePasses::InsetForPen(r, 2), CRect(1, 1, 100, 100));
    EXPECT_EQ(FigShapePasses::InsetForPen(r, 3), CRect(1, 1, 99, 99));
    EXPECT_EQ(SectionPiece("a\\sect b\\sect c", 2), "c");
    EXPECT_EQ(SectionPiece("a", 1), "");
    EXPECT_EQ(SectionPiece("C:\\\\sect one\\sect two", 1), "two");  // an escaped backslash is no break
}

TEST(FigGlyphs, ForkAndCornerMarkGeometry)
{
    CLoggingDC dc;
    DrawIconGlyph(nullptr, nullptr, &dc, RECT{0, 0, 50, 40}, 0);
    // d = 50/2 - 50/5 = 15; mx 25, my 20.
    ASSERT_EQ(dc.calls.size(), 4u);
    EXPECT_EQ(dc.calls[0].device[0].y, 1);
    EXPECT_EQ(dc.calls[0].device[1].y, 20);
    EXPECT_EQ(dc.calls[1].device[0].x, 10);
    EXPECT_EQ(dc.calls[1].device[1].x, 40);
    EXPECT_EQ(dc.calls[3].device[1].y, 41);
    dc.calls.clear();
    DrawIconGlyph(nullptr, nullptr, &dc, RECT{0, 0, 50, 40}, 12);
    EXPECT_EQ(dc.calls[0].device[1].y, 41);  // the stem runs to the bottom
    dc.calls.clear();
    DrawIconGlyph(nullptr, nullptr, &dc, RECT{0, 0, 50, 40}, 13);
    EXPECT_TRUE(dc.calls.empty());

    // Arms of (shorter side + 1) / divisor; right and bottom one unit inside.
    DrawCornerMarks(nullptr, nullptr, &dc, RECT{0, 0, 49, 29}, 5);
    ASSERT_EQ(dc.calls.size(), 8u);
    EXPECT_EQ(dc.calls[0].device[1].x, 6);
    EXPECT_EQ(dc.calls[2].device[0].x, 48);
    EXPECT_EQ(dc.calls[4].device[0].y, 28);

    EXPECT_EQ(MarkerGlyphOfKind(125), 12);
    EXPECT_EQ(MarkerGlyphOfKind(85), 3);
    EXPECT_EQ(MarkerGlyphOfKind(53), -1);
}

TEST(FigGlyphs, IconGlyphFiguresInAWholeNumberBox)
{
    // Box 70 x 56: w/7 = 10, w/8 = 8, 3w/8 = 26, mx = 35, my = 28; every
    // line is one call from its first to its second point.
    using Pts = std::vector<std::pair<int, int>>;
    const struct { int glyph; Pts points; } cases[] = {
        {4, {{35, 10}, {10, 46}, {10, 46}, {60, 46}, {60, 46}, {35, 10}}},
        {5, {{0, 10}, {26, 10}, {26, 10}, {26, 22}, {26, 22}, {70, 22}, {70, 22}, {70, 46},
             {70, 46}, {0, 46}, {0, 46}, {0, 10}, {0, 22}, {70, 22}}},
        // v = 21, k = 22, y1 = 38.
        {6, {{21, 0}, {50, 23}, {35, 23}, {35, 38}, {21, 28}, {50, 28}, {35, 38}, {21, 56}, {35, 38}, {50, 56}}},
        {9, {{8, 8}, {62, 48}}},
        // t' 7, b' 49, V 8, S 9, P 8, c 29, x1 15.
        {10, {{0, 16}, {30, 25}, {0, 32}, {30, 41}, {15, 16}, {15, 7}, {15, 7}, {70, 7}, {70, 7}, {70, 49},
              {70, 49}, {15, 49}, {15, 49}, {15, 40}, {15, 24}, {15, 32}}},
        // l' 10, r' 60, X = 50 * 4 / 9 = 22.
        {11, {{10, 0}, {38, 0}, {38, 0}, {60, 22}, {60, 22}, {60, 56}, {60, 56}, {10, 56},
              {10, 56}, {10, 0}, {38, 0}, {38, 22}, {38, 22}, {60, 22}}},
    };
    for (const auto& c : cases) {
        CLoggingDC dc;
        DrawIconGlyph(nullptr, nullptr, &dc, RECT{0, 0, 70, 56}, c.glyph);
        Pts drawn;
        for (const auto& call : dc.calls) {
            for (const POINT& p : call.device)
                drawn.emplace_back(p.x, p.y);
        }
        EXPECT_EQ(drawn, c.points) << "glyph " << c.glyph;
    }
}

namespace {
// Every rectangle drawn for a box symbol of the kind with a 20 x 10 square
// sub-symbol (of the given proportions, when given), in a 200 x 100 figure.
std::vector<std::vector<std::pair<int, int>>> RectanglesOfBoxWithSubSymbol(int kind, int subWidth = 0,
                                                                          int subHeight = 0)
{
    SymbolBuilder box = BoxSymbol();
    box.sym.SetName("plain");
    box.sym.Reshape = kind;
    CFigSymbol sub = SquareSymbol("sub");
    sub.Width = subWidth;
    sub.Height = subHeight;
    EXPECT_EQ(sub.DisplayScale, 100);
    int size[2] = {20, 10};
    ShapeDrawAttrs a = Attrs(&box.sym);
    a.m_subSymbol = &sub;
    a.m_subSymbolSize = size;
    CLoggingDC dc;
    DrawFigShape(nullptr, &dc, RECT{0, 0, 200, 100}, &a);
    std::vector<std::vector<std::pair<int, int>>> rects;
    for (const auto& call : dc.calls) {
        if (call.name != "Rectangle")
            continue;
        rects.emplace_back();
        for (const POINT& p : call.device)
            rects.back().emplace_back(p.x, p.y);
    }
    return rects;
}
} // namespace

TEST(FigShapeDraw, SubSymbolSizeFollowsItsDisplayScale)
{
    // Natural size 20 x 10 at DisplayScale 100 is drawn at 40 x 20, in the
    // top-right corner 12 units inside the (widened) figure 201 x 101: the
    // box (149, 12, 189, 32), whose outline rectangle reaches one unit
    // further right and down.
    using Pts = std::vector<std::pair<int, int>>;
    const auto rects = RectanglesOfBoxWithSubSymbol(0);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.back(), (Pts{{149, 12}, {190, 33}}));
}

// A sub-symbol keeps its own proportions: shrunk to them inside its place,
// it keeps that place's right and bottom sides. A 1 : 2 symbol placed in
// (149, 12, 189, 32) is drawn in (179, 12, 189, 32).
TEST(FigShapeDraw, SubSymbolKeepsItsProportionsAndItsPlacesRightAndBottom)
{
    using Pts = std::vector<std::pair<int, int>>;
    const auto rects = RectanglesOfBoxWithSubSymbol(0, 10, 20);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.back(), (Pts{{179, 12}, {190, 33}}));
}

// A special kind that shows a marker glyph keeps its top-right corner for
// it: the sub-symbol that would sit there is left out.
TEST(FigShapeDraw, AMarkerGlyphKeepsItsCornerFromTheSubSymbol)
{
    using Pts = std::vector<std::pair<int, int>>;
    for (int kind : {0, 54, 118}) {
        const auto rects = RectanglesOfBoxWithSubSymbol(kind);
        const bool subDrawn = std::find(rects.begin(), rects.end(), Pts{{149, 12}, {190, 33}}) != rects.end();
        EXPECT_EQ(subDrawn, kind == 0) << kind;
    }
}

TEST(FigShapeDraw, SymbolsWithoutTextBoxesShowTheirTextInTheWholeFigure)
{
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
    ShapeDrawAttrs a = Attrs(&b.sym);
    const std::string text = "label";
    LOGFONT font{};
    font.lfHeight = -8;
    a.m_text = &text;
    a.m_textAttrs = &font;
    SetFigTextRenderer(RecordText);
    g_pieces.clear();
    g_boxes.clear();
    Canvas c;
    DrawFigShape(nullptr, &c.dc, RECT{10, 10, 60, 40}, &a);
    SetFigTextRenderer(nullptr);
    ASSERT_EQ(g_pieces, (std::vector<std::string>{"label"}));
    EXPECT_EQ(g_boxes[0], CRect(10, 10, 61, 41));
}

// The square beside a figure: vertically centred, two thirds of its size
// clear of the right side (kinds 0, 1, 3, 5) or of the left side (2, 4, 6).
TEST(FigShapeDraw, MarkerSquareBesideEitherSide)
{
    const CRect fig(100, 200, 400, 300);
    struct Row {
        int side;
        CRect expected;
    };
    for (const Row& r : {Row{0, CRect(420, 235, 450, 265)}, Row{1, CRect(420, 235, 450, 265)},
                         Row{3, CRect(420, 235, 450, 265)}, Row{5, CRect(420, 235, 450, 265)},
                         Row{2, CRect(50, 235, 80, 265)}, Row{4, CRect(50, 235, 80, 265)},
                         Row{6, CRect(50, 235, 80, 265)}}) {
        CRect out;
        GetMarkerSquareBeside(fig, 30, r.side, out);
        EXPECT_EQ(out, r.expected) << r.side;
    }
}

// Text-box frames are dotted: black for the active box (or every box when
// none is active), light grey for the others; never inverted over the fill.
TEST(FigShapeDraw, TextBoxFramesDarkForTheActiveBox)
{
    SymbolBuilder b = BoxSymbol();
    ShapeDrawAttrs a = Attrs(&b.sym);
    a.m_showTextBoxFrames = 1;
    for (int active : {-1, 0}) {
        a.m_activeTextBox = active;
        Canvas c;
        DrawFigShape(nullptr, &c.dc, RECT{10, 10, 70, 40}, &a);
        int black = 0, grey = 0, other = 0;
        for (int x = 12; x < 69; ++x) {
            for (int y = 20; y < 30; ++y) {
                const QRgb p = c.At(x, y);
                black += p == 0u;
                grey += p == 0xC0C0C0u;
                other += p != 0u && p != 0xC0C0C0u && p != 0xFF0000u;
            }
        }
        EXPECT_GT(black, 0) << active;
        EXPECT_EQ(grey > 0, active == 0) << active;
        EXPECT_EQ(other, 0) << active;
    }
}

// A bar with round ends: the radius is limited to half the smaller side, and
// a radius of 0 draws a plain rectangle.
TEST(FigGlyphs, PillShapeEndsAndPlainRectangle)
{
    CLoggingDC dc;
    DrawPillShape(nullptr, nullptr, &dc, RECT{0, 0, 60, 20}, 0);
    ASSERT_EQ(dc.calls.size(), 1u);
    EXPECT_EQ(dc.calls[0].name, "Rectangle");
    for (int radius : {1, 50}) {
        dc.calls.clear();
        DrawPillShape(nullptr, nullptr, &dc, RECT{0, 0, 60, 20}, radius);
        const int e = radius == 1 ? 1 : 10;  // 50 is cut to half the height
        ASSERT_EQ(dc.calls.size(), 4u) << radius;
        EXPECT_EQ(dc.calls[0].name, "Arc");
        EXPECT_EQ(dc.calls[0].device[1].x, 2 * e) << radius;
        EXPECT_EQ(dc.calls[1].device[0].x, 60 - 2 * e) << radius;
        EXPECT_EQ(dc.calls[2].device[0].x, e) << radius;
        EXPECT_EQ(dc.calls[2].device[1].x, 60 - e) << radius;
    }
}

// The icon glyph of each special kind that shows one.
TEST(FigGlyphs, SpecialKindsAndTheirIconGlyphs)
{
    const struct { int glyph; std::vector<int> kinds; } rows[] = {
        {0, {54, 55, 75, 76, 77, 78}}, {1, {62, 132}}, {2, {81, 89, 93, 97, 129}}, {3, {85}},
        {4, {56, 57, 79}}, {6, {80, 86, 90, 94, 126}}, {7, {84}}, {8, {82, 87, 91, 95, 127}},
        {9, {83, 88, 92, 96, 128}}, {10, {118, 119, 120}}, {11, {121, 122, 123}}, {12, {125, 133, 145}},
        {-1, {0, 53, 58, 74, 98, 117, 124, 130, 131, 134, 144, 146}},
    };
    for (const auto& row : rows)
        for (int kind : row.kinds)
            EXPECT_EQ(MarkerGlyphOfKind(kind), row.glyph) << kind;
}

// A special shape's marker sits in the room its text box leaves (box 1 of the
// package-shaped kinds, whose box 0 is the name tab), at least the least size
// where there is room, always inside the figure; a symbol lacking that box
// shows none.
TEST(FigGlyphs, TheMarkerSitsBesideItsTextBox)
{
    enum Where { None, Right, Below, Clipped };
    struct Case {
        int kind;
        std::vector<CFltRect> boxes;
        CRect fig;
        Where where;
    };
    const CFltRect left(0, 0, 1536, 2048), tab(0, 0, 600, 375), body(0, 375, 1536, 2048);
    const CRect fig(0, 0, 400, 200);
    const Case cases[] = {
        {80, {left}, fig, Right},
        {118, {CFltRect(0, 0, 1024, 2048)}, fig, Right},
        {57, {tab, body}, fig, Right},  // beside the body, below the tab
        {132, {CFltRect(0, 0, 2048, 1536)}, fig, Below},
        {80, {left}, CRect(10, 10, 40, 30), Clipped},
        {57, {tab}, fig, None},         // no body box
        {80, {}, fig, None},
        {53, {left}, fig, None},        // a kind without marker
    };
    for (const Case& c : cases) {
        SymbolBuilder s;
        s.Outline([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
        if (c.boxes.size() == 1)
            s.TextBoxes({c.boxes[0]});
        else if (c.boxes.size() == 2)
            s.TextBoxes({c.boxes[0], c.boxes[1]});
        s.sym.Reshape = c.kind;
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " boxes " << c.boxes.size());
        int glyph = -1;
        CRect r;
        const int got = GetFigMarkerRect(&s.sym, c.fig, &glyph, &r, 0, 0);
        ASSERT_EQ(got != 0, c.where != None);
        if (c.where == None)
            continue;
        EXPECT_EQ(glyph, MarkerGlyphOfKind(c.kind));
        EXPECT_FALSE(r.IsRectEmpty());
        CRect inside = r;
        inside &= c.fig;
        EXPECT_EQ(inside, r);
        if (c.where == Clipped)
            continue;
        CRect text;
        ASSERT_TRUE(s.sym.GetTextBoxRect(c.kind == 57 ? 1 : 0, c.fig, text, 0));
        EXPECT_GE(std::min(r.Width(), r.Height()), 32);
        if (c.where == Right) {
            EXPECT_GE(r.left, text.right);
            EXPECT_GE(r.top, text.top);
            EXPECT_LE(r.bottom, text.bottom);
        } else {
            EXPECT_GE(r.top, text.bottom);
            EXPECT_GE(r.left, text.left);
        }
    }
}

// A bitmap drawn for output other than the screen (kinds 2..4) shows white
// wherever it is magenta, at its border and enclosed by other colours alike;
// on the screen it stays magenta.
TEST(FigShapeDraw, BitmapsForOtherOutputsShowTheirMagentaAsWhite)
{
    QImage bitmap(20, 20, QImage::Format_RGB32);
    bitmap.fill(QColor(255, 0, 255));
    for (int y = 4; y < 16; ++y)
        for (int x = 4; x < 16; ++x)
            bitmap.setPixel(x, y, (x >= 8 && x < 12 && y >= 8 && y < 12) ? qRgb(255, 0, 255) : qRgb(0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(bitmap.save(&buffer, "BMP"));
    HGLOBAL block = GlobalFromBytes(bytes.constData(), size_t(bytes.size()));
    ShapeDrawAttrs a = Attrs(nullptr);
    a.m_pictureKind = 1;
    a.m_pictureData = block;
    a.m_fill.m_nKind = 0;
    // The 20-pixel bitmap spans the 41 pixels from 10: about two per pixel.
    for (int output : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(output);
        a.m_outputKind = output;
        Canvas c;
        DrawFigShape(nullptr, &c.dc, RECT{10, 10, 50, 50}, &a);
        const QRgb magenta = output >= 2 ? 0xFFFFFFu : 0xFF00FFu;
        EXPECT_EQ(c.At(22, 22), 0x0000FFu);
        EXPECT_EQ(c.At(13, 13), magenta) << "at the border";
        EXPECT_EQ(c.At(30, 30), magenta) << "enclosed";
    }
    // The picture itself keeps its colours.
    {
        CGlobalLock lock(block);
        EXPECT_EQ(DibToImage(lock.data(), lock.size()).pixel(10, 10) & 0xFFFFFF, 0xFF00FFu);
    }
    GlobalFree(block);
}

// A bitmap that cannot be converted for an output other than the screen is
// left out; on the screen the picture drawer shows its placeholder.
TEST(FigShapeDraw, ABitmapThatCannotBeConvertedIsSkipped)
{
    const char garbage[64] = {};
    HGLOBAL block = GlobalFromBytes(garbage, sizeof garbage);
    ShapeDrawAttrs a = Attrs(nullptr);
    a.m_pictureKind = 1;
    a.m_pictureData = block;
    for (int output : {0, 2, 3, 4}) {
        a.m_outputKind = output;
        Canvas c;
        DrawFigShape(nullptr, &c.dc, RECT{10, 10, 50, 50}, &a);
        c.dc.Flush();
        int ink = 0;
        for (int y = 0; y < c.image.height(); ++y)
            for (int x = 0; x < c.image.width(); ++x)
                ink += (c.image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu;
        EXPECT_EQ(ink > 0, output == 0) << output;
    }
    GlobalFree(block);
}

// The renderer's inverse flag is the text flag turned round, and 0 for
// metafile outputs while the program-wide switch says so.
TEST(FigShapeDraw, InverseTextFlagAndThePlainMetafileSwitch)
{
    static std::vector<int> flags;
    SetFigTextRenderer([](CDC&, const FigTextPiece& piece) { flags.push_back(piece.inverseFlag); });
    TextFigure f("one");
    struct Case { int textFlag, output, plain, inverse; };
    for (const Case& k : {Case{0, 0, 0, 1}, Case{1, 0, 0, 0}, Case{0, 3, 0, 1}, Case{0, 3, 1, 0},
                          Case{0, 4, 1, 0}, Case{0, 2, 1, 1}, Case{0, 0, 1, 1}}) {
        f.a.m_textFlag = k.textFlag;
        f.a.m_outputKind = k.output;
        g_bPlainMetafileText = k.plain;
        flags.clear();
        Canvas c;
        DrawFigShape(nullptr, &c.dc, RECT{0, 0, 2048, 2048}, &f.a);
        ASSERT_FALSE(flags.empty());
        EXPECT_EQ(flags[0], k.inverse) << k.textFlag << " " << k.output << " " << k.plain;
    }
    g_bPlainMetafileText = 0;
    SetFigTextRenderer(nullptr);
}

// Draw mode 2 is the outline feedback: the border inverts what lies below
// (whatever its colour) and the figure is not filled.
TEST(FigShapeDraw, FeedbackModeInvertsTheOutlineOnly)
{
    SymbolBuilder b = BoxSymbol();
    ShapeDrawAttrs a = Attrs(&b.sym);
    a.m_drawMode = 2;
    a.m_borderColor = RGB(0, 0, 255);
    Canvas c;
    c.image.fill(QColor(0, 255, 0));
    DrawFigShape(nullptr, &c.dc, RECT{10, 10, 60, 40}, &a);
    EXPECT_EQ(c.At(10, 25), 0xFF00FFu);
    EXPECT_EQ(c.At(35, 25), 0x00FF00u);
}

// Texts are drawn in draw modes 2, 3 and 4, never in the shape-only modes.
TEST(FigShapeDraw, TextsOnlyInTheModesThatShowThem)
{
    SymbolBuilder b = BoxSymbol();
    ShapeDrawAttrs a = Attrs(&b.sym);
    const std::string text = "one";
    LOGFONT font{};
    font.lfHeight = -10;
    a.m_text = &text;
    a.m_textAttrs = &font;
    SetFigTextRenderer(RecordText);
    for (int mode : {0, 1, 2, 3, 4}) {
        g_pieces.clear();
        a.m_drawMode = mode;
        Canvas c;
        DrawFigShape(nullptr, &c.dc, RECT{10, 10, 60, 40}, &a);
        EXPECT_EQ(g_pieces.empty(), mode < 2) << mode;
    }
    SetFigTextRenderer(nullptr);
}

// A symbol with an outline but no fill program is filled as its rectangle.
TEST(FigShapeDraw, SymbolWithoutFillProgramFillsItsRectangle)
{
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
    ShapeDrawAttrs a = Attrs(&b.sym);
    Canvas c;
    DrawFigShape(nullptr, &c.dc, RECT{10, 10, 60, 40}, &a);
    EXPECT_EQ(c.At(35, 25), 0xFF0000u);
}

// The glyphs of the remaining rows, in the same 70 x 56 box (mx 35, my 28);
// glyph 7 is checked by its connecting line and arrowhead after the two pills
// (e = 16, first pill (0, 30, 20, 46), second (50, 10, 70, 26)).
TEST(FigGlyphs, GlyphsOfTheOtherRowsInAWholeNumberBox)
{
    using Pts = std::vector<std::pair<int, int>>;
    const struct { int glyph; Pts points; } cases[] = {
        {1, {{35, 14}, {35, 43}, {17, 14}, {35, 28}, {53, 14}, {35, 28}, {53, 42}, {35, 28}, {17, 42}, {35, 28}}},
        {2, {{8, 8}, {62, 48}, {33, 8}, {43, 2}, {33, 8}, {43, 14}}},
        {3, {{0, 17}, {23, 40}, {46, 17}, {69, 40}, {23, 28}, {46, 28}}},
        {8, {{25, 11}, {70, 45}, {0, 28}, {25, 28}, {0, 11}, {0, 45}}},
    };
    for (const auto& c : cases) {
        CLoggingDC dc;
        DrawIconGlyph(nullptr, nullptr, &dc, RECT{0, 0, 70, 56}, c.glyph);
        Pts drawn;
        for (const auto& call : dc.calls)
            for (const POINT& p : call.device)
                drawn.emplace_back(p.x, p.y);
        EXPECT_EQ(drawn, c.points) << "glyph " << c.glyph;
    }
    CLoggingDC dc;
    DrawIconGlyph(nullptr, nullptr, &dc, RECT{0, 0, 70, 56}, 7);
    ASSERT_GE(dc.calls.size(), 3u);
    Pts tail;
    for (size_t i = dc.calls.size() - 3; i < dc.calls.size(); ++i)
        for (const POINT& p : dc.calls[i].device)
            tail.emplace_back(p.x, p.y);
    EXPECT_EQ(tail, (Pts{{19, 34}, {51, 22}, {51, 22}, {30, 24}, {51, 22}, {46, 30}}));
}

// A symbol without an outline program shows corner marks in the border colour
// when the figure asks for its border, and nothing over its fill otherwise.
TEST(FigShapeDraw, BorderWithoutOutlineProgramIsCornerMarks)
{
    SymbolBuilder b;
    b.Fill([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
    ShapeDrawAttrs a = Attrs(&b.sym);
    a.m_borderColor = RGB(0, 0, 255);
    for (int border : {0, 1}) {
        a.m_forceOutline = border;
        for (bool smooth : {false, true}) {
            Canvas c;
            CGraphics g(&c.dc);
            DrawFigShape(smooth ? &g : nullptr, &c.dc, RECT{10, 10, 60, 40}, &a);
            const QRgb mark = border ? 0x0000FFu : 0xFF0000u;
            EXPECT_EQ(c.At(12, 10), mark) << border << smooth;
            EXPECT_EQ(c.At(57, 40), border ? 0x0000FFu : 0xFFFFFFu) << border << smooth;
            EXPECT_EQ(c.At(35, 10), 0xFF0000u) << border << smooth;
        }
    }
}

// A dashed border of a curved symbol follows the figure's own outline points
// (as a connector piece would), not the symbol's outline.
TEST(FigShapeDraw, DashedBorderOfACurvedSymbolStrokesItsOutlinePoints)
{
    SymbolBuilder b;
    b.Fill([](COutlineWriter& w) { w.Rect(kOpEllipse, CFltRect(0, 0, 2048, 2048)); });
    b.Outline([](COutlineWriter& w) { w.Rect(kOpEllipse, CFltRect(0, 0, 2048, 2048)); });
    ShapeDrawAttrs a = Attrs(&b.sym);
    a.m_fill.m_nKind = 0;
    a.m_lineStyle = 1;
    const POINT points[] = {{20, 25}, {50, 25}, {50, 35}, {20, 35}};
    a.m_flatPoints = points;
    a.m_flatCount = 4;
    for (bool smooth : {false, true}) {
        Canvas c;
        CGraphics g(&c.dc);
        DrawFigShape(smooth ? &g : nullptr, &c.dc, RECT{10, 10, 60, 40}, &a);
        EXPECT_EQ(c.At(22, 25), 0u) << smooth;
        EXPECT_EQ(c.At(10, 25), 0xFFFFFFu) << smooth;  // the ellipse's leftmost point
    }
    // Solid, or with fewer than four points, the symbol's outline is stroked.
    a.m_flatCount = 3;
    Canvas c;
    DrawFigShape(nullptr, &c.dc, RECT{10, 10, 60, 40}, &a);
    EXPECT_EQ(c.At(22, 25), 0xFFFFFFu);
}

// The dashes of a wide dashed border along a curved outline end where their
// length ends: every dash and every gap between two dashes is as long as the
// style says in line widths, on either drawing path.
TEST(FigShapeDraw, WideDashesOfACurvedBorderHaveFlatEnds)
{
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) { w.Rect(kOpEllipse, CFltRect(0, 0, 2048, 2048)); });
    ShapeDrawAttrs a = Attrs(&b.sym);
    a.m_fill.m_nKind = 0;
    const POINT points[] = {{4, 20}, {30, 20}, {50, 20}, {76, 20}};
    a.m_flatPoints = points;
    a.m_flatCount = 4;
    const struct {
        int style, width;
        std::vector<int> dashes, gaps;
    } cases[] = {
        {2, 4, {8}, {8}},
        {1, 2, {24}, {8}},
        {3, 2, {4, 12}, {8}},
    };
    for (const auto& k : cases) {
        for (bool smooth : {false, true}) {
            SCOPED_TRACE(testing::Message() << "style " << k.style << " width " << k.width << " smooth " << smooth);
            a.m_lineStyle = k.style;
            a.m_lineWidth = k.width;
            Canvas c;
            CGraphics g(&c.dc);
            DrawFigShape(smooth ? &g : nullptr, &c.dc, RECT{2, 10, 78, 30}, &a);
            // Runs of ink and of paper along the line, those at its ends left out.
            std::vector<std::pair<bool, int>> runs;
            for (int x = 4; x < 76; ++x) {
                const bool ink = c.At(x, 20) == 0u;
                if (runs.empty() || runs.back().first != ink)
                    runs.emplace_back(ink, 0);
                ++runs.back().second;
            }
            ASSERT_GE(runs.size(), 3u);
            for (size_t i = 1; i + 1 < runs.size(); ++i) {
                const auto& lengths = runs[i].first ? k.dashes : k.gaps;
                EXPECT_NE(std::find(lengths.begin(), lengths.end(), runs[i].second), lengths.end())
                    << (runs[i].first ? "dash " : "gap ") << i << " of " << runs[i].second;
            }
        }
    }
}

// Without a border (the no-border colour) the part of the outline that frames
// the whole figure is left out; the symbol's inner lines are still drawn.
TEST(FigShapeDraw, NoBorderColourLeavesOutTheFrameOnly)
{
    SymbolBuilder b;
    b.Fill([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
    b.Outline([](COutlineWriter& w) {
        w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048));
        w.Rect(kOpRect, CFltRect(512, 512, 1536, 1536));
    });
    ShapeDrawAttrs a = Attrs(&b.sym);
    a.m_borderColor = kNoBorderColor;
    for (bool smooth : {false, true}) {
        for (int width : {1, 2, 3}) {
            for (const RECT& r : {RECT{10, 10, 60, 40}, RECT{11, 9, 62, 40}, RECT{10, 11, 57, 38}}) {
                a.m_lineWidth = width;
                Canvas c;
                CGraphics g(&c.dc);
                DrawFigShape(smooth ? &g : nullptr, &c.dc, r, &a);
                // The pen's colour as the canvas shows it.
                const QRgb pen = qRgb(GetRValue(kNoBorderColor), GetGValue(kNoBorderColor), GetBValue(kNoBorderColor)) & 0xFFFFFF;
                int frame = 0;
                for (int y = r.top - 1; y <= r.bottom + 1; ++y)
                    for (int x = r.left - 1; x <= r.right + 1; ++x)
                        if (x <= r.left + 1 || x >= r.right - 1 || y <= r.top + 1 || y >= r.bottom - 1)
                            frame += c.At(x, y) == pen;
                EXPECT_EQ(frame, 0) << smooth << width << " " << r.left << "," << r.top;
                const int innerLeft = r.left + (r.right - r.left) / 4;
                int inner = 0;
                for (int x = innerLeft - 2; x <= innerLeft + 2; ++x)
                    inner += c.At(x, (r.top + r.bottom) / 2) == pen;
                EXPECT_GT(inner, 0) << smooth << width;
            }
        }
    }
}

// A picture figure without its picture shows its corner marks in the border
// colour and line width, through either path.
TEST(FigShapeDraw, MissingPictureMarksTakeTheBorderColourAndWidth)
{
    ShapeDrawAttrs a = Attrs(nullptr);
    a.m_pictureKind = 9;
    a.m_borderColor = RGB(0, 0, 255);
    a.m_lineWidth = 3;
    for (bool smooth : {false, true}) {
        Canvas c;
        CGraphics g(&c.dc);
        DrawFigShape(smooth ? &g : nullptr, &c.dc, RECT{10, 10, 60, 40}, &a);
        EXPECT_EQ(c.At(13, 10), 0x0000FFu) << smooth;
        EXPECT_EQ(c.At(13, 11), 0x0000FFu) << smooth;  // three units wide
        EXPECT_EQ(c.At(35, 10), 0xFFFFFFu) << smooth;
    }
}

// The divider lines of special kinds 138 to 143 stay solid under a dashed
// border; other kinds dash them like the rest of the outline (checked on the
// smooth path; the plain one draws them all).
TEST(FigShapeDraw, DividerLinesOfKinds138To143StaySolid)
{
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) { w.Line(CFltPoint(0, 1024), CFltPoint(2048, 1024)); });
    ShapeDrawAttrs a = Attrs(&b.sym);
    a.m_fill.m_nKind = 0;
    a.m_lineStyle = 1;
    for (int kind : {137, 138, 143, 144}) {
        b.sym.Reshape = kind;
        for (bool smooth : {false, true}) {
            Canvas c;
            CGraphics g(&c.dc);
            DrawFigShape(smooth ? &g : nullptr, &c.dc, RECT{0, 10, 79, 40}, &a);
            int gaps = 0, drawn = 0;
            for (int x = 2; x < 76; ++x) {
                bool dark = false;
                for (int y = 24; y <= 26; ++y)
                    dark = dark || c.At(x, y) == 0u;
                (dark ? drawn : gaps) += 1;
            }
            EXPECT_GT(drawn, 40) << kind << smooth;
            if (smooth) {
                EXPECT_EQ(gaps == 0, kind >= 138 && kind <= 143) << kind;
            }
        }
    }
}

// A thin dashed border shows its gaps on either drawing path (the plain one
// draws the style samples and the symbol gallery).
TEST(FigShapeDraw, ThinDashedBorderHasGapsOnBothPaths)
{
    SymbolBuilder b;
    b.Fill([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
    b.Outline([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
    ShapeDrawAttrs a = Attrs(&b.sym);
    a.m_fill.m_nKind = 0;
    a.m_lineWidth = 1;
    for (int style : {0, 1}) {
        for (bool smooth : {false, true}) {
            a.m_lineStyle = style;
            Canvas c;
            CGraphics g(&c.dc);
            DrawFigShape(smooth ? &g : nullptr, &c.dc, RECT{10, 10, 70, 40}, &a);
            int inked = 0;
            for (int x = 12; x < 68; ++x)
                inked += c.At(x, 10) == 0 ? 1 : 0;
            if (style == 0)
                EXPECT_EQ(inked, 56) << smooth;
            else
                EXPECT_TRUE(inked > 10 && inked < 50) << smooth << " " << inked;
        }
    }
}

// With the program-wide switch on, a figure drawn through a device context
// is clipped to its rectangle (one pixel wider to the right and down): a
// fill that runs past the figure's sides stops there. Off, it runs on.
TEST(FigShapeDraw, TheClipSwitchKeepsTheFigureInItsRectangle)
{
    SymbolBuilder b;
    b.Fill([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(-1024, 0, 3072, 2048)); });
    b.Outline([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
    ShapeDrawAttrs a = Attrs(&b.sym);
    a.m_borderColor = kNoBorderColor;
    for (const int clip : {0, 1}) {
        SCOPED_TRACE(clip);
        g_bClipFigures = clip;
        Canvas c;
        DrawFigShape(nullptr, &c.dc, RECT{30, 20, 50, 40}, &a);
        EXPECT_EQ(c.At(40, 30), 0xFF0000u);
        EXPECT_EQ(c.At(24, 30), clip ? 0xFFFFFFu : 0xFF0000u);
        EXPECT_EQ(c.At(56, 30), clip ? 0xFFFFFFu : 0xFF0000u);
        EXPECT_EQ(c.At(40, 45), 0xFFFFFFu);
    }
    g_bClipFigures = 0;
}

// For a metafile (output kind 4) the texts follow a rectangle over the whole
// figure drawn with no pen and no brush: it leaves no mark, and no other
// output draws it.
TEST(FigShapeDraw, MetafileTextsFollowAnInvisibleRectangleOverTheFigure)
{
    TextFigure f("one");
    ShapeDrawAttrs& a = f.a;
    SetFigTextRenderer(RecordText);
    auto rectangles = [](const CLoggingDC& dc) {
        std::vector<CRect> found;
        for (const auto& c : dc.calls)
            if (c.name == "Rectangle")
                found.emplace_back(c.device[0].x, c.device[0].y, c.device[1].x, c.device[1].y);
        return found;
    };
    std::vector<CRect> plain;
    for (const int kind : {0, 2, 3, 4}) {
        SCOPED_TRACE(kind);
        a.m_outputKind = kind;
        CLoggingDC dc;
        DrawFigShape(nullptr, &dc, RECT{10, 10, 60, 40}, &a);
        const std::vector<CRect> found = rectangles(dc);
        if (kind == 0)
            plain = found;
        if (kind != 4) {
            EXPECT_EQ(found, plain);
            continue;
        }
        ASSERT_EQ(found.size(), plain.size() + 1);
        EXPECT_EQ(found.back(), CRect(10, 10, 61, 41));
        EXPECT_EQ(dc.calls.back().name, "Rectangle");
    }
    // Nothing of it shows: a transparent figure without border stays white.
    a.m_fill.m_nKind = 0;
    a.m_borderColor = kNoBorderColor;
    a.m_outputKind = 4;
    Canvas c;
    DrawFigShape(nullptr, &c.dc, RECT{10, 10, 60, 40}, &a);
    EXPECT_EQ(c.At(35, 25), 0xFFFFFFu);
    EXPECT_EQ(c.At(10, 25), 0xFFFFFFu);
    SetFigTextRenderer(nullptr);
}
