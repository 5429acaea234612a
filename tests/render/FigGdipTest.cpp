// The anti-aliased figure drawing (DrawFigGdip) where its rules differ from
// the device-context shape drawing: when a figure is simplified, how far the
// fill reaches under a wide border, which frame the no-border colour hides,
// and what feedback shows of a picture figure.
#include "render/RenderFigure.h"

#include "platform/CGraphics.h"
#include "graphics/BitmapHelpers.h"
#include "platform/GlobalMem.h"
#include "render/FigShapeDraw.h"
#include "render/FigTestCanvas.h"
#include "shapes/CFigProps.h"
#include "shapes/SymbolTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

using Canvas = FigTestCanvas;

FigDrawParams Params(const CFigSymbol* symbol)
{
    FigDrawParams p;
    p.Init();
    p.symbol = symbol;
    p.fill.m_nKind = 1;
    p.fill.m_crColor1 = kRed;
    p.borderColor = kBlue;
    return p;
}

SymbolBuilder RectSymbol(bool outline)
{
    SymbolBuilder b;
    b.Fill([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
    if (outline)
        b.Outline([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
    return b;
}

} // namespace

// A figure narrower or lower than the minimum is drawn simplified (never when
// printing): with the symbol's simplified outline, here a line across the
// middle instead of the frame.
TEST(FigGdip, NarrowOrLowFiguresAreSimplifiedExceptWhenPrinting)
{
    SymbolBuilder b = RectSymbol(true);
    b.Mini([](COutlineWriter& w) { w.Line(CFltPoint(0, 1024), CFltPoint(2048, 1024)); });
    struct Case {
        int minWidth, minHeight, mode;
        bool simplified;
    };
    const Case cases[] = {
        {100, 0, 0, true},     // narrower than the minimum
        {0, 100, 0, true},     // lower
        {100, 100, 0, true},
        {51, 31, 0, false},    // just the minimum (the drawn figure is 51 x 31)
        {100, 100, 2, false},  // printing
    };
    for (const Case& c : cases) {
        FigDrawParams p = Params(&b.sym);
        p.minWidth = c.minWidth;
        p.minHeight = c.minHeight;
        p.mode = c.mode;
        Canvas canvas;
        {
            CGraphics g(&canvas.dc);
            DrawFigGdip(&g, RECT{10, 10, 60, 40}, p);
        }
        SCOPED_TRACE(testing::Message() << c.minWidth << "x" << c.minHeight << " mode " << c.mode);
        EXPECT_EQ(canvas.At(35, 10), c.simplified ? 0xFF0000u : 0x0000FFu);
        EXPECT_EQ(canvas.At(35, 25), c.simplified ? 0x0000FFu : 0xFF0000u);
    }
}

// A small symbol without outline shows corner marks a third of its shorter
// side long in the anti-aliased drawing, a fifth in the device-context one.
// The figure (10, 10, 60, 40) is drawn 51 x 31: arms of 32 / 3 = 10 against
// 32 / 5 = 6.
TEST(FigGdip, SmallFiguresShowLongerCornerMarks)
{
    SymbolBuilder b = RectSymbol(false);
    for (int gdip : {1, 0}) {
        ShapeDrawAttrs a;
        a.m_symbol = &b.sym;
        a.m_fill.m_nKind = 1;
        a.m_fill.m_crColor1 = kRed;
        a.m_borderColor = kBlue;
        a.m_forceOutline = 1;
        a.m_minSmallWidth = a.m_minSmallHeight = 100;
        a.m_gdipFigure = gdip;
        Canvas canvas;
        {
            CGraphics g(&canvas.dc);
            DrawFigShape(&g, nullptr, RECT{10, 10, 60, 40}, &a);
        }
        EXPECT_EQ(canvas.At(10 + 8, 10), gdip ? 0x0000FFu : 0xFF0000u) << gdip;
        EXPECT_EQ(canvas.At(10 + 5, 10), 0x0000FFu) << gdip;
    }
}

// Only the border keeps inside the rectangle for a wide pen: the fill of the
// anti-aliased drawing reaches the rectangle's edge, where the device-context
// drawing insets it with the border. A border of style 5 draws no line, so
// the fill shows.
TEST(FigGdip, TheFillReachesTheEdgeUnderAWideBorder)
{
    SymbolBuilder b = RectSymbol(true);
    CFigProps props;
    props.m_fill.m_nKind = 1;
    props.m_fill.m_crColor1 = kRed;
    props.BorderWidth = 8;
    props.PenStyle = 5;
    for (bool graphics : {true, false}) {
        Canvas canvas;
        {
            CGraphics g(&canvas.dc);
            RenderFigure(graphics ? &g : nullptr, graphics ? nullptr : &canvas.dc, FigRenderCtx{}, nullptr, nullptr,
                         RECT{10, 10, 60, 40}, props, &b.sym, nullptr, nullptr, nullptr);
        }
        EXPECT_EQ(canvas.At(11, 25), graphics ? 0xFF0000u : 0xFFFFFFu) << graphics;
        EXPECT_EQ(canvas.At(35, 25), 0xFF0000u) << graphics;
    }
}

// The no-border colour leaves out a solid border's frame; a dashed one is
// stroked in that colour.
TEST(FigGdip, TheNoBorderColourHidesOnlyASolidFrame)
{
    SymbolBuilder b = RectSymbol(true);
    for (int style : {0, 2}) {
        FigDrawParams p = Params(&b.sym);
        p.fill.m_nKind = 0;
        p.borderColor = kNoBorderColor;
        p.lineWidth = 2;
        p.lineStyle = style;
        Canvas canvas;
        {
            CGraphics g(&canvas.dc);
            DrawFigGdip(&g, RECT{10, 10, 60, 40}, p);
        }
        // 0xFDFEFF holds red in its low byte: the pixel 0xFFFEFD.
        const int frame = canvas.Count(0xFFFEFDu);
        if (style == 0) {
            EXPECT_EQ(frame, 0);
        } else {
            EXPECT_GT(frame, 0);
        }
    }
}

// Feedback of a picture figure frames its rectangle inverted; without a
// picture it shows inverted corner marks only.
TEST(FigGdip, FeedbackFramesAPictureFigure)
{
    const char bytes[16] = {};
    HGLOBAL block = GlobalFromBytes(bytes, sizeof bytes);
    for (bool picture : {true, false}) {
        FigDrawParams p = Params(nullptr);
        p.pictureType = 1;
        p.picture = picture ? block : nullptr;
        p.partSelector = 2;
        Canvas canvas;
        {
            CGraphics g(&canvas.dc);
            DrawFigGdip(&g, RECT{10, 10, 60, 40}, p);
        }
        EXPECT_EQ(canvas.At(12, 10), 0x000000u) << picture;
        EXPECT_EQ(canvas.At(35, 10), picture ? 0x000000u : 0xFFFFFFu) << picture;
        EXPECT_EQ(canvas.At(10, 25), picture ? 0x000000u : 0xFFFFFFu) << picture;
        EXPECT_EQ(canvas.At(35, 25), 0xFFFFFFu) << picture;
    }
    GlobalFree(block);
}

// The border flag draws the border where the part selector or the symbol
// would leave it out: under the fill-only selector, and as corner marks for a
// symbol without outline. Off, the border follows the selector in the
// figure's own colour.
TEST(FigGdip, TheBorderFlagForcesTheBorder)
{
    struct Case {
        bool outline;
        int partSelector;
        bool border;
        bool frame;  // the top side's middle is blue
        bool marks;  // a top-left corner mark is blue
    };
    const Case cases[] = {
        {true, 3, false, true, true},
        {true, 1, false, false, false},
        {true, 1, true, true, true},
        {false, 3, false, false, false},
        {false, 3, true, false, true},
        {false, 1, true, false, true},
    };
    for (const Case& c : cases) {
        SymbolBuilder b = RectSymbol(c.outline);
        FigDrawParams p = Params(&b.sym);
        p.partSelector = c.partSelector;
        p.border = c.border;
        Canvas canvas;
        {
            CGraphics g(&canvas.dc);
            DrawFigGdip(&g, RECT{10, 10, 60, 40}, p);
        }
        SCOPED_TRACE(testing::Message() << "outline " << c.outline << " selector " << c.partSelector
                                        << " border " << c.border);
        EXPECT_EQ(canvas.At(35, 10) == 0x0000FFu, c.frame);
        EXPECT_EQ(canvas.At(12, 10) == 0x0000FFu, c.marks);
    }
}

// While the figure is edited in place, the editor's rectangle is left out of
// the figure's clip: neither fill nor border reaches into it, everything
// around it is drawn, and the clip is whole again for what is drawn next.
TEST(FigGdip, AFigureEditedInPlaceLeavesTheEditorsRectangleAlone)
{
    SymbolBuilder b = RectSymbol(true);
    struct Case {
        RECT editor;
        QRgb inside;   // at (35, 25)
        QRgb crossed;  // the top side at (35, 10)
    };
    const Case cases[] = {
        {RECT{20, 15, 50, 35}, 0xFFFFFFu, 0x0000FFu},  // within the figure
        {RECT{20, 5, 50, 35}, 0xFFFFFFu, 0xFFFFFFu},   // over the top side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "editor top " << c.editor.top);
        FigDrawParams p = Params(&b.sym);
        p.editorRect = &c.editor;
        Canvas canvas;
        {
            CGraphics g(&canvas.dc);
            DrawFigGdip(&g, RECT{10, 10, 60, 40}, p);
        }
        EXPECT_EQ(canvas.At(35, 25), c.inside);
        EXPECT_EQ(canvas.At(35, 10), c.crossed);
        EXPECT_EQ(canvas.At(15, 25), 0xFF0000u);   // left of the editor
        EXPECT_EQ(canvas.At(35, 37), 0xFF0000u);   // below it
        EXPECT_EQ(canvas.At(10, 25), 0x0000FFu);   // the left side
        {
            CGraphics g(&canvas.dc);
            DrawFigGdip(&g, RECT{10, 10, 60, 40}, Params(&b.sym));
        }
        EXPECT_EQ(canvas.At(35, 25), 0xFF0000u);
    }
}
