#include "render/RenderFigure.h"

#include "common/EllipseProbe.h"
#include "document/ShadowDescription.h"
#include "graphics/MetafileHelpers.h"
#include "platform/GlobalMem.h"
#include "render/ArgbBitmaps.h"
#include "render/CDiagObjDrawCtx.h"
#include "render/PicturePlay.h"
#include "platform/CGraphics.h"
#include "platform/CPainterDC.h"
#include "platform/GdiObjects.h"
#include "platform/MetaPictures.h"
#include "platform/metafile/CEmfRecorderDC.h"
#include "platform/metafile/CWmfRecorderDC.h"
#include "platform/metafile/WmfParse.h"
#include "shapes/CFigProps.h"
#include "shapes/SymbolTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

TEST(RenderFigure, LighteningRules)
{
    struct Case { int mode, opacity, expected; };
    for (const Case& c : {Case{2, 224, 224}, Case{2, 223, 148}, Case{0, 100, 100}}) {
        int opacity = c.opacity;
        COLORREF colour = RGB(0, 0, 100);
        AdjustShadowForMode(c.mode, opacity, colour);
        EXPECT_EQ(opacity, c.expected);
        EXPECT_EQ(colour, c.expected == c.opacity ? RGB(0, 0, 100) : RGB(127, 127, 177));
    }
}

TEST(RenderFigure, ShadowFirstThenTheFigure)
{
    SymbolBuilder b;
    b.Fill([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
    b.Outline([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
    CFigProps props;
    props.m_fill.m_nKind = 1;
    props.m_fill.m_crColor1 = RGB(255, 255, 0);
    const QPolygonF outline({QPointF(20, 20), QPointF(60, 20), QPointF(60, 50), QPointF(20, 50)});
    auto draw = [&](const CShadowSpec& shadow) {
        QImage img(100, 80, QImage::Format_RGB32);
        img.fill(Qt::white);
        CPainterDC dc(&img);
        FigRenderCtx ctx;
        EXPECT_EQ(RenderFigure(nullptr, &dc, ctx, nullptr, nullptr, RECT{20, 20, 60, 50}, props, &b.sym,
                               nullptr, &shadow, &outline),
                  1);
        dc.Flush();
        return img;
    };
    const QImage shadowed = draw(CShadowSpec(1, RGB(0, 0, 0), 8, 8, 4, 200));
    EXPECT_LT(qRed(shadowed.pixel(64, 54)), 200);           // the shadow beside the figure
    EXPECT_EQ(shadowed.pixel(40, 35) & 0xFFFFFF, 0xFFFF00u);  // the figure over it
    const QImage none = draw(CShadowSpec(0, RGB(0, 0, 0), 8, 8, 4, 200));
    EXPECT_EQ(none.pixel(64, 54) & 0xFFFFFF, 0xFFFFFFu);
    props.m_fill.m_nKind = 0;  // a hollow figure casts no shadow
    const QImage hollow = draw(CShadowSpec(1, RGB(0, 0, 0), 8, 8, 4, 200));
    EXPECT_EQ(hollow.pixel(64, 54) & 0xFFFFFF, 0xFFFFFFu);
}

// Whether the document prepares an outline for its shadow: a soft shadow
// that is opaque enough and set off from the figure or blurred.
TEST(RenderFigure, ShadowVisibility)
{
    struct Case { int type, dx, dy, blur, opacity; bool visible; };
    for (const Case& c : {Case{1, 4, 4, 4, 200, true}, Case{1, 1, 0, 0, 5, true}, Case{1, 1, 0, 0, 4, false},
                          Case{1, 0, 0, 0, 200, false}, Case{1, 0, 0, 3, 200, true}, Case{1, 0, -2, 0, 200, true},
                          Case{0, 4, 4, 4, 200, false}, Case{2, 4, 4, 4, 200, false}}) {
        const CShadowSpec shadow(c.type, RGB(0, 0, 0), c.dx, c.dy, c.blur, c.opacity);
        EXPECT_EQ(shadow.IsVisible(), c.visible)
            << c.type << " " << c.dx << "," << c.dy << " blur " << c.blur << " opacity " << c.opacity;
    }
}

// A picture casts a shadow although the figure has no fill and no symbol.
TEST(RenderFigure, APictureCastsAShadowWithoutFill)
{
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    CFigProps props;
    props.m_fill.m_nKind = 0;
    props.m_nGraphicType = 9;
    props.Graphic = ARGBBitmapToBlock(red);
    ASSERT_NE(props.Graphic, nullptr);
    const QPolygonF outline({QPointF(20, 20), QPointF(60, 20), QPointF(60, 50), QPointF(20, 50)});
    QImage img(100, 80, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        CPainterDC dc(&img);
        FigRenderCtx ctx;
        const CShadowSpec shadow(1, RGB(0, 0, 0), 8, 8, 4, 200);
        RenderFigure(nullptr, &dc, ctx, nullptr, nullptr, RECT{20, 20, 60, 50}, props, nullptr, nullptr, &shadow,
                     &outline);
        dc.Flush();
    }
    GlobalFree(props.Graphic);
    EXPECT_LT(qRed(img.pixel(64, 54)), 200);                // the shadow beside the picture
    EXPECT_EQ(img.pixel(40, 35) & 0xFFFFFF, 0xFF0000u);     // the picture over it
}

// The drawing context's flags reach the picture play-back whole: the
// supersampling bit plays a metafile picture at twice the size, so a one-pixel
// line comes out in greys, on either drawing path, beside the other bits.
TEST(RenderFigure, TheContextFlagsReachThePicturePlayBack)
{
    CEmfRecorderDC rec;
    CPen thin(PS_SOLID, 0, RGB(0, 0, 0));
    rec.SelectObject(&thin);
    rec.MoveTo(0, 0);
    rec.LineTo(100, 37);
    CFigProps props;
    props.m_fill.m_nKind = 0;
    props.m_nGraphicType = 3;
    props.Graphic = GlobalFromEnhMetafile(rec.Close(), FALSE);
    ASSERT_NE(props.Graphic, nullptr);
    struct Case {
        uint8_t flags;
        bool anyGrey;
    };
    const Case cases[] = {{0, false}, {PLAY_SUPERSAMPLE, true}, {253, false}, {255, true}};
    for (bool throughGraphics : {false, true})
        for (const Case& c : cases) {
            QImage img(100, 80, QImage::Format_RGB32);
            img.fill(Qt::white);
            {
                CPainterDC dc(&img);
                CGraphics g(&dc);
                FigRenderCtx ctx;
                ctx.flags = c.flags;
                RenderFigure(throughGraphics ? &g : nullptr, throughGraphics ? nullptr : &dc, ctx, nullptr,
                             nullptr, RECT{10, 10, 90, 60}, props, nullptr, nullptr, nullptr, nullptr);
                dc.Flush();
            }
            bool grey = false;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    grey = grey || (qRed(img.pixel(x, y)) > 30 && qRed(img.pixel(x, y)) < 225);
            EXPECT_EQ(grey, c.anyGrey) << int(c.flags) << " graphics " << throughGraphics;
        }
    GlobalFree(props.Graphic);
}

namespace {
// A yellow square with a soft black shadow (offset 8, softness 8, opacity
// 128) over a red box behind it, drawn in one drawing mode.
struct ShadowOverBox {
    SymbolBuilder b;
    CFigProps props;
    const QPolygonF outline =
        QPolygonF() << QPointF(20, 20) << QPointF(60, 20) << QPointF(60, 50) << QPointF(20, 50);
    CShadowSpec shadow{1, RGB(0, 0, 0), 8, 8, 8, 128};

    ShadowOverBox()
    {
        b.Fill([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
        b.Outline([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
        props.m_fill.m_nKind = 1;
        props.m_fill.m_crColor1 = RGB(255, 255, 0);
    }
    void Draw(CDC& dc, int mode) const
    {
        CBrush red(RGB(255, 0, 0));
        const RECT box{50, 40, 110, 85};
        dc.FillRect(&box, &red);
        FigRenderCtx ctx;
        ctx.mode = mode;
        RenderFigure(nullptr, &dc, ctx, nullptr, nullptr, RECT{20, 20, 60, 50}, props, &b.sym, nullptr, &shadow,
                     &outline);
    }
};

const QSize kPicture(120, 90);

// Red shows through: neither covered with white nor with black.
void ExpectBoxShows(const QImage& img, int x, int y, const char* what)
{
    const QRgb p = img.pixel(x, y);
    EXPECT_GT(qRed(p), 100) << what << " at " << x << "," << y;
    EXPECT_LT(qGreen(p), 60) << what << " at " << x << "," << y;
    EXPECT_LT(qBlue(p), 60) << what << " at " << x << "," << y;
}
}  // namespace

// An enhanced metafile keeps the shadow's alpha: played back, the box behind
// shows through the shadow and around it, as in the direct drawing.
TEST(RenderFigure, SoftShadowInAnEnhancedMetafileKeepsWhatLiesBehind)
{
    const ShadowOverBox scene;
    QImage direct = WhitePicture(kPicture);
    {
        CPainterDC dc(&direct);
        scene.Draw(dc, kFigModeEmf);
    }
    HENHMETAFILE emf = RecordEmfPicture(kPicture, [&](CDC& dc) { scene.Draw(dc, kFigModeEmf); });
    ASSERT_NE(emf, nullptr);
    const QImage played = PlayEmfPicture(kPicture, emf);
    DeleteEnhMetaFile(emf);
    for (const QImage* img : std::initializer_list<const QImage*>{&direct, &played}) {
        const char* what = img == &direct ? "direct" : "played";
        ExpectBoxShows(*img, 62, 52, what);  // under the shadow
        ExpectBoxShows(*img, 77, 67, what);  // the shadow's faded corner
        EXPECT_EQ(img->pixel(40, 35) & 0xFFFFFF, 0xFFFF00u) << what;  // the figure
    }
    EXPECT_LT(qRed(played.pixel(62, 52)), 230);  // the shadow darkens the box
    EXPECT_LT(PictureMismatch(direct, played), 0.01);
}

// A Windows metafile holds no alpha: the shadow is one opaque fill of its own
// shape, so the box beyond that shape is not covered, and no bitmap is written.
TEST(RenderFigure, SoftShadowInAWindowsMetafileIsAnOpaqueShape)
{
    const ShadowOverBox scene;
    CWmfRecorderDC rec;
    scene.Draw(rec, kFigModeWmf);
    const std::vector<BYTE> bits = rec.Close();
    ASSERT_FALSE(bits.empty());
    int dibs = 0;
    WalkWmfRecords(MetaBytes(bits.data(), bits.size()), [&](MetaBytes r) {
        dibs += WmfRecordFunction(r) == META_STRETCHDIB;
        return true;
    });
    EXPECT_EQ(dibs, 0);
    const QImage played = PlayWmfPicture(kPicture, bits);
    ExpectBoxShows(played, 77, 67, "wmf");
    EXPECT_EQ(played.pixel(40, 35) & 0xFFFFFF, 0xFFFF00u);
    const QRgb shade = played.pixel(64, 54);  // the shadow: grey, half black over white
    EXPECT_NEAR(qRed(shade), 127, 3);
    EXPECT_EQ(qRed(shade), qBlue(shade));

    // An invisible shadow is no white shape either.
    ShadowOverBox clear;
    clear.shadow.m_nOpacity = 0;
    CWmfRecorderDC clearRec;
    clear.Draw(clearRec, kFigModeWmf);
    ExpectBoxShows(PlayWmfPicture(kPicture, clearRec.Close()), 64, 54, "invisible shadow");
}

namespace {
// A yellow box at (20, 20)-(60, 50) whose symbol fills its cell, with its
// outline for a shadow.
struct FilledBox {
    SymbolBuilder b;
    CFigProps props;
    QPolygonF outline{{QPointF(20, 20), QPointF(60, 20), QPointF(60, 50), QPointF(20, 50)}};
    FilledBox()
    {
        b.Fill([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
        props.m_fill.m_nKind = 1;
        props.m_fill.m_crColor1 = RGB(255, 255, 0);
    }
};
} // namespace

// A shadow is drawn only when its rectangle meets the drawing's clip rectangle
// grown by one unit to the right and bottom; a given GDI+ graphics, not the
// device, receives it.
TEST(RenderFigure, ShadowMeetsTheGrownClipAndGoesOnTheGivenGraphics)
{
    FilledBox box;
    SymbolBuilder& b = box.b;
    const CFigProps& props = box.props;
    const QPolygonF& outline = box.outline;
    // Blurred by 2, its rectangle grows by 3 and starts at (25, 25).
    const CShadowSpec shadow(1, RGB(0, 0, 0), 8, 8, 2, 255);
    struct Case { RECT clip; bool drawn; };
    for (const Case& c : {Case{RECT{0, 0, 25, 100}, true}, Case{RECT{0, 0, 24, 100}, false},
                          Case{RECT{0, 0, 100, 25}, true}, Case{RECT{0, 0, 100, 24}, false}}) {
        FigRenderCtx ctx;
        ctx.clip = &c.clip;
        ctx.mode = 5;  // a bitmap: its shadow is culled by the clip
        QImage onGraphics(100, 80, QImage::Format_RGB32);
        QImage onDevice(100, 80, QImage::Format_RGB32);
        onGraphics.fill(Qt::white);
        onDevice.fill(Qt::white);
        {
            CPainterDC gdc(&onGraphics);
            CPainterDC dc(&onDevice);
            {
                CGraphics g(&gdc);
                RenderFigure(&g, &dc, ctx, nullptr, nullptr, RECT{20, 20, 60, 50}, props, &b.sym, nullptr,
                             &shadow, &outline);
            }
            gdc.Flush();
            dc.Flush();
        }
        const std::string what = std::to_string(c.clip.right) + "," + std::to_string(c.clip.bottom);
        EXPECT_EQ(qRed(onGraphics.pixel(64, 54)) < 100, c.drawn) << what;
        EXPECT_EQ(onDevice.pixel(64, 54) & 0xFFFFFF, 0xFFFFFFu) << what;  // nothing on the device
    }
}

// On the screen a shadow is a quick offset fill; the program-wide switch
// takes that away, and the screen then shows the blurred shadow every other
// output draws. The view's drawing record hands the switch to the figure.
TEST(RenderFigure, TheSoftShadowSwitchGivesTheScreenTheBlurredShadow)
{
    const FilledBox box;
    const CShadowSpec shadow(1, RGB(0, 0, 0), 8, 8, 8, 255);
    auto draw = [&](int mode, int switchOn) {
        const int saved = g_bSoftShadowsOff;
        g_bSoftShadowsOff = switchOn;
        CDiagObjDrawCtx record;
        record.mode = mode;
        const FigRenderCtx ctx = record.FigCtx();
        g_bSoftShadowsOff = saved;
        QImage img(100, 80, QImage::Format_RGB32);
        img.fill(Qt::white);
        CPainterDC dc(&img);
        RenderFigure(nullptr, &dc, ctx, nullptr, nullptr, RECT{20, 20, 60, 50}, box.props, &box.b.sym, nullptr,
                     &shadow, &box.outline);
        dc.Flush();
        return img;
    };
    const QImage bitmap = draw(5, 0);
    const QImage quick = draw(kFigModeScreen, 0);
    const QImage blurred = draw(kFigModeScreen, 1);
    EXPECT_NE(quick, bitmap);
    EXPECT_EQ(blurred, bitmap);
    // The blur reaches past the offset outline, the quick fill stops at it.
    EXPECT_EQ(quick.pixel(70, 40) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_LT(qRed(blurred.pixel(70, 40)), 255);
}

// A pie symbol on a figure twice as wide as high: the pie is cut along the
// ray to the figure's top-right corner, where its first point lies, whether
// the figure is drawn on the device context or through the anti-aliased
// graphics.
TEST(RenderFigure, APieOnAWideFigureIsCutAlongTheRayThroughItsPoint)
{
    SymbolBuilder b;
    auto pie = [](COutlineWriter& w) { w.ArcLike(kOpPie, CFltRect(0, 0, 2048, 2048), {2048, 0}, {0, 1024}); };
    b.Fill(pie);
    b.Outline(pie);
    CFigProps props;
    props.m_fill.m_nKind = 1;
    props.m_fill.m_crColor1 = RGB(255, 0, 0);
    props.BorderColor = RGB(0, 0, 0);
    props.BorderWidth = 1;
    const RECT rect{10, 10, 210, 110};
    const QRectF box(10, 10, 200, 100);
    const QPolygonF outline({QPointF(10, 10), QPointF(210, 10), QPointF(210, 110), QPointF(10, 110)});
    for (bool smooth : {false, true}) {
        QImage img(220, 120, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            CPainterDC dc(&img);
            CGraphics graphics(&dc);
            FigRenderCtx ctx;
            ctx.flags = smooth ? 4 : 0;
            RenderFigure(smooth ? &graphics : nullptr, &dc, ctx, nullptr, nullptr, rect, props, &b.sym, nullptr,
                         nullptr, &outline);
            dc.Flush();
        }
        auto red = [&](double degrees) {
            const QPointF p = EllipseToward(box, degrees, 0.6);
            const QRgb c = img.pixel(int(p.x()), int(p.y()));
            return qRed(c) > 200 && qGreen(c) < 80;
        };
        // The corner ray runs at 26.6 degrees above the horizontal.
        EXPECT_FALSE(red(20)) << smooth;
        EXPECT_TRUE(red(35)) << smooth;
        EXPECT_TRUE(red(170)) << smooth;
        EXPECT_FALSE(red(190)) << smooth;
    }
}
