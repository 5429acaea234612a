// The figure-style sample of the style lists and buttons: picture styles
// drawn smoothly come from the style's icon cache with edges whose alpha is
// recovered from a render on white and one on black; other styles, or with
// smooth drawing off, draw directly.
#include "common/DiagramFixture.h"
#include "core/Settings.h"
#include "platform/CGraphics.h"
#include "platform/CPainterDC.h"
#include "render/ArgbBitmaps.h"
#include "render/FigStyleIcon.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <new>

namespace {

HGLOBAL Disc(QColor colour = QColor(30, 90, 200))
{
    QImage img(40, 40, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawEllipse(2, 2, 36, 36);
    p.end();
    return ARGBBitmapToBlock(img);
}

// The strongest channel of a pixel by a clear margin ('r', 'g' or 'b'),
// else '?': the disc's colour without the tint's exact shades.
char Hue(QRgb p)
{
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    if (r > g + 100 && r > b + 100)
        return 'r';
    if (g > r + 100 && g > b + 100)
        return 'g';
    if (b > r + 100 && b > g + 100)
        return 'b';
    return '?';
}

struct FigStyleIconTest : testing::Test {
    DiagramFixture fx;
    HGLOBAL picture = Disc();
    CFigStyle* pictureStyle = nullptr;
    CFigStyle* plainStyle = nullptr;

    void SetUp() override
    {
        DisplayQuality = 1;
        CFigProps props;
        props.Symbol = fx.boxSymbol;
        props.m_fill.m_nKind = 1;
        props.m_fill.m_crColor1 = RGB(250, 200, 120);
        fx.doc.m_figStyles.AddFigStyle(&props, "Plain", 0, 1, 0, "", "", 256, 172, "", "", nullptr, 0, "");
        props.m_nGraphicType = 9;
        props.Graphic = picture;
        props.m_fill.m_nKind = 0;
        props.BorderWidth = 0;
        fx.doc.m_figStyles.AddFigStyle(&props, "Picture", 0, 1, 0, "", "", 256, 256, "", "", nullptr, 0, "");
        plainStyle = fx.doc.m_figStyles.GetAt(fx.doc.m_figStyles.FindByName("Plain"));
        pictureStyle = fx.doc.m_figStyles.GetAt(fx.doc.m_figStyles.FindByName("Picture"));
    }
    void TearDown() override
    {
        // The blocks are the test's own, not in the document's picture list.
        for (int i = 0; i < fx.doc.m_figStyles.GetCount(); ++i) {
            fx.doc.m_figStyles.GetAt(i)->m_props.Graphic = nullptr;
            fx.doc.m_figStyles.GetAt(i)->m_props.m_nGraphicType = 0;
        }
        GlobalFree(picture);
        DisplayQuality = 1;
    }
    QImage Draw(const CFigStyle& style, bool smooth, int key, QSize size = QSize(48, 36), QRgb under = 0xFFFFFFFFu)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(under);
        CPainterDC dc(&image);
        CGraphics graphics(&dc);
        DrawFigStyleIcon(style, &fx.doc, &graphics, CRect(0, 0, size.width(), size.height()), smooth, key);
        dc.Flush();
        return image;
    }
    static size_t Cached(const CFigStyle& s) { return size_t(s.m_pictureCache.Count()); }
};

} // namespace

// The style's picture cache keeps the last two rendered sizes; a sample of
// a size it holds comes from it, whatever the key.
TEST_F(FigStyleIconTest, PictureStylesDrawnSmoothlyKeepTheirLastTwoSizes)
{
    const QImage first = Draw(*pictureStyle, true, 1);
    EXPECT_EQ(Cached(*pictureStyle), 1u);
    EXPECT_EQ(Draw(*pictureStyle, true, 1), first);   // from the cache, alike
    EXPECT_EQ(Draw(*pictureStyle, true, 2), first);
    EXPECT_EQ(Cached(*pictureStyle), 1u);
    Draw(*pictureStyle, true, 1, QSize(30, 30));
    EXPECT_EQ(Cached(*pictureStyle), 2u);
    Draw(*pictureStyle, true, 1, QSize(20, 20));
    EXPECT_EQ(Cached(*pictureStyle), 2u);   // a third size takes a slot
    // The disc shows, blue in the middle, white around it.
    EXPECT_LT(qRed(first.pixel(24, 18)), 120);
    EXPECT_GT(qBlue(first.pixel(24, 18)), 150);
    EXPECT_EQ(first.pixel(1, 1), qRgb(255, 255, 255));
    // An edit of the style (its kind's stamp renewed) or another picture
    // makes the samples anew.
    fx.doc.m_figStyleStamp.AssignNext();
    Draw(*pictureStyle, true, 1);
    EXPECT_EQ(Cached(*pictureStyle), 1u);
    Draw(*pictureStyle, true, 2);
    HGLOBAL other = Disc();
    pictureStyle->m_props.Graphic = other;
    Draw(*pictureStyle, true, 1);
    EXPECT_EQ(Cached(*pictureStyle), 1u);
    pictureStyle->m_props.Graphic = picture;
    GlobalFree(other);
}

// The samples belong to the style: a style made where a deleted one lived
// (the allocator may hand out the address again; here it is made certain)
// shows its own look, though it has the same picture and the document's
// stamp did not move. Its fill colour tints the picture red.
TEST_F(FigStyleIconTest, ANewStyleWhereADeletedOneLivedDrawsItsOwnSample)
{
    const QImage old = Draw(*pictureStyle, true, 1);
    ASSERT_EQ(Cached(*pictureStyle), 1u);
    CFigStyle successor(*pictureStyle);
    successor.m_props.m_fill.m_nKind = 1;
    successor.m_props.m_fill.m_crColor1 = RGB(220, 0, 0);
    CFigStyle* const at = pictureStyle;
    at->~CFigStyle();
    new (at) CFigStyle(successor);
    EXPECT_EQ(Cached(*at), 0u);
    const QImage drawn = Draw(*at, true, 1);
    EXPECT_NE(drawn, old);
    EXPECT_EQ(drawn, Draw(*at, true, 1));   // its own samples are kept
    EXPECT_EQ(Cached(*at), 1u);
    EXPECT_EQ(Hue(old.pixel(24, 18)), 'b');
    EXPECT_EQ(Hue(drawn.pixel(24, 18)), 'r');
}

// A copy of a style starts without samples, and so does a style that
// another is copied over: each renders its own, and follows its picture.
TEST_F(FigStyleIconTest, CopiedStylesStartWithoutSamples)
{
    const QImage blue = Draw(*pictureStyle, true, 1);
    ASSERT_EQ(Hue(blue.pixel(24, 18)), 'b');
    Draw(*pictureStyle, true, 1, QSize(30, 30));
    ASSERT_EQ(Cached(*pictureStyle), 2u);

    CFigStyle* copy = fx.doc.m_figStyles.NewEntry();
    *copy = *pictureStyle;
    copy->m_strName = "Copy";
    EXPECT_EQ(Cached(*copy), 0u);
    EXPECT_EQ(Cached(CFigStyle(*pictureStyle)), 0u);
    EXPECT_EQ(Draw(*copy, true, 1), blue);
    EXPECT_EQ(Cached(*copy), 1u);
    HGLOBAL red = Disc(QColor(200, 20, 20));
    copy->m_props.Graphic = red;
    const QImage redDrawn = Draw(*copy, true, 1);
    EXPECT_EQ(Hue(redDrawn.pixel(24, 18)), 'r');
    EXPECT_EQ(Draw(*pictureStyle, true, 1), blue);   // the original keeps its own
    EXPECT_EQ(Cached(*pictureStyle), 2u);

    // Copied over with the same picture and an unchanged stamp, the style
    // still shows what it was given: a picture tinted by its fill colour.
    CFigStyle tinted(*pictureStyle);
    tinted.m_props.m_fill.m_nKind = 1;
    tinted.m_props.m_fill.m_crColor1 = RGB(0, 160, 0);
    fx.doc.m_figStyles.SetEntry(fx.doc.m_figStyles.FindByName("Picture"), &tinted);
    EXPECT_EQ(Cached(*pictureStyle), 0u);
    EXPECT_EQ(Hue(Draw(*pictureStyle, true, 1).pixel(24, 18)), 'g');
    copy->m_props.Graphic = nullptr;
    GlobalFree(red);
}

TEST_F(FigStyleIconTest, OtherStylesAndPlainDrawingSkipTheCache)
{
    const struct Case {
        bool picture, smooth;
        int quality;
    } cases[] = {{false, true, 1}, {true, false, 1}, {true, true, 0}};
    for (const Case& c : cases) {
        DisplayQuality = c.quality;
        const CFigStyle& style = c.picture ? *pictureStyle : *plainStyle;
        const QImage drawn = Draw(style, c.smooth, 1);
        EXPECT_EQ(Cached(style), 0u);
        EXPECT_NE(drawn.pixel(24, 18), qRgb(255, 255, 255));   // something drew
    }
    // A style the document does not hold draws nothing.
    CFigStyle stray(*plainStyle);
    EXPECT_EQ(Draw(stray, true, 1).pixel(24, 18), qRgb(255, 255, 255));
}

// The icon's alpha comes from the two renders: over black the white around
// the disc is gone, and a soft edge shows only its coverage of the colour it
// had on white (the disc's red is 30; an edge pixel is at most about 72 red).
TEST_F(FigStyleIconTest, IconOverBlackKeepsOnlyTheCoveredPart)
{
    const QImage onBlack = Draw(*pictureStyle, true, 1, QSize(48, 36), 0xFF000000u);
    EXPECT_EQ(onBlack.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_GT(qBlue(onBlack.pixel(24, 18)), 150);
    int edge = 0;
    for (int y = 0; y < onBlack.height(); ++y)
        for (int x = 0; x < onBlack.width(); ++x) {
            const int red = qRed(onBlack.pixel(x, y));
            EXPECT_LE(red, 80) << x << "," << y;
            edge += red > 35;
        }
    EXPECT_GT(edge, 0);   // there is a soft edge
}
