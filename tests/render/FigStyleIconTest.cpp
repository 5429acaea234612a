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

namespace {

HGLOBAL Disc()
{
    QImage img(40, 40, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(30, 90, 200));
    p.setPen(Qt::NoPen);
    p.drawEllipse(2, 2, 36, 36);
    p.end();
    return ARGBBitmapToBlock(img);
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
        // The block is the test's own, not in the document's picture list.
        pictureStyle->m_props.Graphic = nullptr;
        pictureStyle->m_props.m_nGraphicType = 0;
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
    size_t Cached(const CFigStyle& s) const
    {
        const FigStyleIconCache* cache = FindFigStyleIconCache(s);
        return cache ? cache->Size() : 0;
    }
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
