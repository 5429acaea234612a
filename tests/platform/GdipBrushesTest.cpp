/*
 * Tests for the GDI+-style brush helpers and CGraphics drawing through a CPainterDC into a QImage.
 * Each test builds a brush or transform, draws it, then calls dc.Flush() before reading pixels, so
 * the painted result is checked only after flushing. Gradient tests compare red channels against
 * loose bounds rather than exact values. Later tests cover logical-unit mapping and the order in
 * which transforms combine.
 */
#include "platform/CGraphics.h"
#include "platform/CPainterDC.h"
#include "platform/GdipBrushes.h"

#include <gtest/gtest.h>

namespace {

TEST(GdipBrushes, BellBlendPeaksAtTheFocus)
{
    CGpBrush b = MakeLinearGradient(QRectF(0, 0, 10, 10), 0xFF000000, 0xFFFFFFFF, 0, false);
    // Expected result: blend factors and positions of equal length, running from 0 to 1 with
    // factor 0 at both ends, and peaking at 0.8 at position 0.3.
    SetBlendBellShape(b, 0.3f, 0.8f);
    ASSERT_EQ(b.blendFactors.size(), b.blendPositions.size());
    EXPECT_FLOAT_EQ(b.blendPositions.front(), 0.0f);
    EXPECT_FLOAT_EQ(b.blendPositions.back(), 1.0f);
    EXPECT_NEAR(b.blendFactors.front(), 0.0f, 1e-6);
    EXPECT_NEAR(b.blendFactors.back(), 0.0f, 1e-6);
    float peak = 0, peakAt = 0;
    // The strict comparison keeps the first maximum, so a plateau would report its leftmost
    // position.
    for (size_t i = 0; i < b.blendFactors.size(); ++i)
        if (b.blendFactors[i] > peak) {
            peak = b.blendFactors[i];
            peakAt = b.blendPositions[i];
        }
    EXPECT_FLOAT_EQ(peak, 0.8f);
    EXPECT_FLOAT_EQ(peakAt, 0.3f);
    EXPECT_TRUE(std::is_sorted(b.blendPositions.begin(), b.blendPositions.end()));
}

TEST(GdipBrushes, ScalableAngleFollowsTheRectangleDiagonal)
{
    // At 45 degrees scaled with a wide rectangle, the far corner gets color2 and
    // the near corner color1; the top-right and bottom-left corners meet halfway.
    QImage img(40, 10, QImage::Format_ARGB32_Premultiplied);
    img.fill(0xFFFFFFFF);
    CPainterDC dc(&img);
    CGraphics g(&dc);
    const CGpBrush b = MakeLinearGradient(QRectF(0, 0, 40, 10), 0xFF000000, 0xFFFFFFFF, 45, true);
    g.FillRectangle(b, QRectF(0, 0, 40, 10));
    dc.Flush();
    // Thresholds allow for antialiasing: the near corner stays close to black and the far corner
    // close to white.
    EXPECT_LT(qRed(img.pixel(0, 0)), 30);
    EXPECT_GT(qRed(img.pixel(39, 9)), 225);
    EXPECT_NEAR(qRed(img.pixel(39, 0)), qRed(img.pixel(0, 9)), 20);
}

TEST(GdipBrushes, PathGradientOverAnEllipse)
{
    QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(0xFFFFFFFF);
    CPainterDC dc(&img);
    CGraphics g(&dc);
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(0, 0, 40, 40));
    CGpBrush b = MakePathGradient(ellipse);
    b.centerColor = MakeARGB(255, 0, 0, 0);
    // A single surround colour applies to the whole boundary, so the shade depends only on the
    // distance from the centre.
    b.surroundColors = {MakeARGB(255, 255, 255, 255)};
    g.FillPath(b, ellipse);
    dc.Flush();
    EXPECT_LT(qRed(img.pixel(20, 20)), 20);
    EXPECT_GT(qRed(img.pixel(20, 1)), 200);
    // (10, 20) lies halfway between the centre (20, 20) and the left edge (0, 20), so it should be
    // about mid grey.
    EXPECT_NEAR(qRed(img.pixel(10, 20)), 128, 25);
}

} // namespace

namespace {

TEST(Graphics, DrawsInTheContextsLogicalUnits)
{
    // 256 logical units per 96 pixels, as a view at 100 % maps its figures.
    QImage img(120, 120, QImage::Format_ARGB32_Premultiplied);
    img.fill(0xFFFFFFFF);
    CPainterDC dc(&img);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(256, 256);
    dc.SetViewportExt(96, 96);
    CGraphics g(&dc);
    // 256 by 128 logical units map to 96 by 48 pixels, so (95, 47) is inside and (97, 20) and (20,
    // 49) are outside.
    g.FillRectangle(MakeSolidBrush(MakeARGB(255, 0, 0, 0)), QRectF(0, 0, 256, 128));
    // A pen thinner than a pixel after mapping still draws one pixel.
    CGpPen thin;
    thin.width = 1.0f;
    // y = 200 maps to 200 * 96 / 256 = 75 pixels, and width 1 maps to 0.375 pixel.
    g.DrawLine(thin, QPointF(0, 200), QPointF(256, 200));
    dc.Flush();
    EXPECT_EQ(img.pixel(95, 47), 0xFF000000u);
    EXPECT_EQ(img.pixel(97, 20), 0xFFFFFFFFu);
    EXPECT_EQ(img.pixel(20, 49), 0xFFFFFFFFu);
    int ink = 0;
    for (int y = 70; y < 80; ++y)
        ink += qRed(img.pixel(50, y)) < 200;
    EXPECT_GE(ink, 1);
    EXPECT_LE(ink, 2);
}

} // namespace

namespace {

TEST(Graphics, TransformOrder)
{
    QImage img(4, 4, QImage::Format_RGB32);
    CPainterDC dc(&img);
    CGraphics g(&dc);
    // Scale by 2, then translate by (10, 0) appended: (1, 1) -> (12, 2).
    g.ScaleTransform(2, 2);
    g.TranslateTransform(10, 0, GpMatrixOrder::Append);
    EXPECT_EQ(g.GetTransform().map(QPointF(1, 1)), QPointF(12, 2));
    // Prepended: the translation acts first: (1 + 10, 1) scaled is (22, 2).
    g.ResetTransform();
    g.ScaleTransform(2, 2);
    g.TranslateTransform(10, 0);
    EXPECT_EQ(g.GetTransform().map(QPointF(1, 1)), QPointF(22, 2));
}

} // namespace
