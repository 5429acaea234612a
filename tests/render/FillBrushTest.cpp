// The brush a figure's fill paints with: its kind, colours and geometry, and
// the blend of each variant.
#include "render/FillBrush.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

CFillSpec Fill(int kind, int variant, int focus = 50)
{
    CFillSpec f;
    f.m_nKind = kind;
    f.m_crColor1 = RGB(255, 0, 0);
    f.m_crColor2 = RGB(0, 0, 255);
    f.m_nVariant = variant;
    f.m_nFocus = focus;
    f.m_nAngle = 30;
    return f;
}

// The blend's factor at a position, read off its piecewise-linear curve.
double FactorAt(const CGpBrush& b, double pos)
{
    const auto& p = b.blendPositions;
    const auto& f = b.blendFactors;
    for (size_t i = 1; i < p.size(); ++i)
        if (pos <= p[i]) {
            const double span = p[i] - p[i - 1];
            const double t = span > 0 ? (pos - p[i - 1]) / span : 1.0;
            return f[i - 1] + t * (f[i] - f[i - 1]);
        }
    return f.empty() ? 0.0 : f.back();
}

TEST(FillBrush, KindColoursAndGeometryFollowTheFill)
{
    const CRect rect(10, 20, 110, 70);
    CGpBrush b;
    EXPECT_FALSE(GpBrushFromFill(Fill(0, 0), rect, b));

    ASSERT_TRUE(GpBrushFromFill(Fill(1, 0), rect, b));
    EXPECT_EQ(b.kind, GpBrushKind::Solid);
    EXPECT_EQ(b.color, 0xFFFF0000u);

    ASSERT_TRUE(GpBrushFromFill(Fill(2, 0), rect, b));
    EXPECT_EQ(b.kind, GpBrushKind::LinearGradient);
    EXPECT_EQ(b.rect, QRectF(10, 20, 100, 50));
    EXPECT_EQ(b.color1, 0xFF0000FFu);   // from the second colour
    EXPECT_EQ(b.color2, 0xFFFF0000u);   // to the first
    EXPECT_FLOAT_EQ(b.angle, 30.0f);
    EXPECT_TRUE(b.angleIsScalable);
    EXPECT_FALSE(GpBrushFromFill(Fill(2, 0), CRect(10, 20, 10, 70), b));

    ASSERT_TRUE(GpBrushFromFill(Fill(3, 0), rect, b));
    EXPECT_EQ(b.kind, GpBrushKind::PathGradient);
    EXPECT_EQ(b.centerColor, 0xFF0000FFu);
    ASSERT_EQ(b.surroundColors.size(), 1u);
    EXPECT_EQ(b.surroundColors[0], 0xFFFF0000u);
    EXPECT_EQ(b.centerPoint, QPointF(60, 45));
    // The ellipse around the rectangle, 1.415 times its size.
    ASSERT_GE(b.pathPoints.size(), 64u);
    const auto [minX, maxX] = std::minmax_element(b.pathPoints.begin(), b.pathPoints.end(),
                                                  [](const QPointF& l, const QPointF& r) { return l.x() < r.x(); });
    EXPECT_NEAR(minX->x(), 60 - 70.75, 0.01);
    EXPECT_NEAR(maxX->x(), 60 + 70.75, 0.01);
}

// A linear gradient runs from B (the second colour, blended toward the
// first by the intensity) to A (the first); a bell blend at 180 degrees or
// more runs from A to B. A red "Cylinder" (bell, 270, intensity 80) has red
// at its edges and the pale red at its middle.
TEST(FillBrush, LinearGradientRunsFromTheSecondColourToTheFirst)
{
    constexpr ARGB kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kPale = 0xFFFFCCCCu;
    struct Row {
        int variant, angle, intensity;
        COLORREF second;
        ARGB start, end;
    };
    const Row rows[] = {
        {0, 30, 100, RGB(0, 0, 255), kBlue, kRed},  {0, 270, 100, RGB(0, 0, 255), kBlue, kRed},
        {2, 270, 100, RGB(0, 0, 255), kBlue, kRed}, {1, 179, 100, RGB(0, 0, 255), kBlue, kRed},
        {1, 180, 100, RGB(0, 0, 255), kRed, kBlue}, {1, 270, 80, RGB(255, 255, 255), kRed, kPale},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "variant " << r.variant << " angle " << r.angle);
        CFillSpec f = Fill(2, r.variant);
        f.m_nAngle = r.angle;
        f.m_nIntensity = r.intensity;
        f.m_crColor2 = r.second;
        CGpBrush b;
        ASSERT_TRUE(GpBrushFromFill(f, CRect(0, 0, 100, 50), b));
        EXPECT_EQ(b.color1, r.start);
        EXPECT_EQ(b.color2, r.end);
    }
}

// The bell variant rises and falls along a normal distribution's integral
// (two deviations on each side of the focus), not a cosine: an eighth of
// the way up it stands at 0.0462 (a cosine at 0.0381), a quarter at 0.1424
// (0.1464).
TEST(FillBrush, BellBlendFollowsTheSigmaCurve)
{
    const CRect rect(0, 0, 200, 100);
    struct Row {
        int kind, focus;
        double pos, factor;
    };
    const Row rows[] = {
        {2, 50, 0.0, 0.0},      {2, 50, 0.0625, 0.0462}, {2, 50, 0.125, 0.1424}, {2, 50, 0.25, 0.5},
        {2, 50, 0.5, 1.0},      {2, 50, 0.875, 0.1424},  {2, 50, 1.0, 0.0},      {2, 20, 0.2, 1.0},
        {2, 20, 0.025, 0.0462}, {2, 20, 0.8, 0.1424},    {3, 50, 0.125, 0.0462}, {3, 50, 0.25, 0.1424},
        {3, 50, 1.0, 1.0},
    };
    for (const Row& r : rows) {
        CGpBrush b;
        ASSERT_TRUE(GpBrushFromFill(Fill(r.kind, 1, r.focus), rect, b));
        EXPECT_NEAR(FactorAt(b, r.pos), r.factor, 0.002)
            << "kind " << r.kind << " focus " << r.focus << " at " << r.pos;
    }
}

} // namespace
