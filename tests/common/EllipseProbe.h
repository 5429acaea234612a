#pragma once
// Probes of curves drawn on an ellipse: points by direction from its centre
// and whether the picture is inked near them.
#include <QImage>
#include <QRectF>

#include <cmath>

// The point at `fraction` of the way from the centre of the ellipse in `box`
// to its edge, in the direction `degrees` counter-clockwise on the screen from
// the x axis.
inline QPointF EllipseToward(const QRectF& box, double degrees, double fraction = 1.0)
{
    const double t = degrees * M_PI / 180.0;
    const double a = box.width() / 2, b = box.height() / 2;
    const double c = std::cos(t), s = std::sin(t);
    const double r = 1.0 / std::sqrt(c * c / (a * a) + s * s / (b * b));
    return box.center() + QPointF(fraction * r * c, -fraction * r * s);
}

// Whether any pixel of the 3 x 3 square around pt is dark.
inline bool InkedNear(const QImage& img, QPointF pt)
{
    const int x0 = int(std::lround(pt.x())), y0 = int(std::lround(pt.y()));
    for (int y = y0 - 1; y <= y0 + 1; ++y)
        for (int x = x0 - 1; x <= x0 + 1; ++x)
            if (img.valid(x, y) && qRed(img.pixel(x, y)) < 160)
                return true;
    return false;
}
