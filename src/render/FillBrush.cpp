/*
 * Converts a fill description into a graphics brush: the fill's CreateBrush describes it for the
 * rectangle, and solid, linear-gradient and radial-gradient descriptions are each built with the
 * matching brush helper. A false result means nothing should be painted, and the brush is then
 * left reset.
 */
#include "render/FillBrush.h"

#include "platform/GdipBrushes.h"

#include <cmath>
#include <numbers>

namespace {

void CopyBlend(const FillBrushDesc& d, CGpBrush& brush)
{
    // A bell-shaped blend replaces the factor and position lists; otherwise both lists are
    // converted to float and appended.
    if (d.bell) {
        SetBlendBellShape(brush, float(d.bellFocus), 1.0f);
        return;
    }
    for (double f : d.blendFactors)
        brush.blendFactors.push_back(float(f));
    for (double p : d.blendPositions)
        brush.blendPositions.push_back(float(p));
}

// The ellipse of a radial fill as a closed polygon of 64 sides: fine enough
// for the shading and cheap for its per-pixel boundary search.
QPainterPath EllipsePath(const FillBrushDesc& d)
{
    constexpr int kSides = 64;
    // The polygon is centred in the ellipse's box: a box from left 10 with width 40 gives a centre
    // x of 30 and a first vertex at x 50, level with the centre.
    const double cx = d.ellipseLeft + d.ellipseWidth / 2, cy = d.ellipseTop + d.ellipseHeight / 2;
    QPolygonF polygon;
    for (int i = 0; i < kSides; ++i) {
        const double a = 2 * std::numbers::pi * i / kSides;
        polygon << QPointF(cx + d.ellipseWidth / 2 * std::cos(a), cy + d.ellipseHeight / 2 * std::sin(a));
    }
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

} // namespace

bool GpBrushFromFill(const CFillSpec& fill, const CRect& rect, CGpBrush& brush)
{
    const FillBrushDesc d = fill.CreateBrush(rect);
    // Resetting first means every false return leaves a default brush.
    brush = CGpBrush{};
    switch (d.kind) {
    case FillBrushDesc::None:
        return false;
    case FillBrushDesc::Solid:
        brush = MakeSolidBrush(ColorRefToARGB(d.colorA));
        return true;
    case FillBrushDesc::Linear:
        // A linear gradient over an empty rectangle paints nothing.
        if (rect.Width() <= 0 || rect.Height() <= 0)
            return false;
        // From B to A: the start of the gradient takes the second colour.
        brush = MakeLinearGradient(QRectF(rect.left, rect.top, rect.Width(), rect.Height()), ColorRefToARGB(d.colorB),
                                   ColorRefToARGB(d.colorA), float(d.angle), true);
        brush.gammaCorrection = d.gamma;
        CopyBlend(d, brush);
        return true;
    case FillBrushDesc::Radial:
        // A radial fill needs an ellipse of positive size for its path.
        if (d.ellipseWidth <= 0 || d.ellipseHeight <= 0)
            return false;
        brush = MakePathGradient(EllipsePath(d));
        brush.centerPoint = QPointF(d.centreX, d.centreY);
        // The centre takes the second colour and the edge the first, matching the B-to-A order of
        // the linear case.
        brush.centerColor = ColorRefToARGB(d.colorB);
        brush.surroundColors = {ColorRefToARGB(d.colorA)};
        brush.gammaCorrection = d.gamma;
        CopyBlend(d, brush);
        return true;
    }
    return false;
}
