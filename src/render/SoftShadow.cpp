/*
 * Draws figure drop shadows through CGraphics. RenderSoftShadow is the entry point: it clamps
 * opacity and softness, then sends a positive pass kind, softness 0 or a cached bitmap to
 * RenderMultiPassShadow, which fills the outline directly under a translated transform. Any other
 * case rasterizes the outline into an ARGB QImage, blurs its alpha with BlurShadowAlpha through
 * the ShadowAlphaTable ramp, and stretches the image over GetShadowRect. RenderOpaqueShadow is the
 * single opaque fill for targets without alpha. Each path that translates the transform restores
 * the saved one before it returns.
 */
#include "render/SoftShadow.h"

#include "platform/CGraphics.h"
#include "platform/GdipTypes.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Outlines with more points than this get result 2 from both RenderOpaqueShadow and
// RenderSoftShadow.
constexpr int kMaxOutlinePoints = 5000;

std::array<unsigned char, 256> BuildAlphaTable()
{
    static constexpr unsigned char kRamp[51] = {
        0,  0,  1,  1,  1,  1,  2,  2,  2,  2,  3,  3,  3,  4,  4,  5,  5,
        5,  6,  6,  6,  7,  7,  8,  8,  9,  9,  10, 10, 11, 11, 12, 12, 13,
        13, 14, 14, 15, 16, 16, 17, 18, 18, 19, 19, 20, 21, 21, 22, 23, 24};
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i) {
        // Past index 50 the value rises linearly from 24 at index 51 to 255 at index 255 (24 + 231
        // x 204 / 204).
        const int v = i < 51 ? kRamp[i] : 24 + (255 - 24) * (i - 51) / 204;
        table[size_t(i)] = static_cast<unsigned char>(std::clamp(v, 0, 255));
    }
    return table;
}

QRectF OutlineBounds(const QPolygonF& outline)
{
    return outline.boundingRect();
}

// Maps every point from one rectangle onto another.
QPolygonF MapPolygon(const QPolygonF& pts, const QRectF& from, const QRectF& to)
{
    QPolygonF out;
    out.reserve(pts.size());
    // A zero-width or zero-height source puts every point on the target's left or top edge instead
    // of dividing by zero.
    const double sx = from.width() != 0 ? to.width() / from.width() : 0;
    const double sy = from.height() != 0 ? to.height() / from.height() : 0;
    for (const QPointF& p : pts)
        out << QPointF(to.left() + (p.x() - from.left()) * sx, to.top() + (p.y() - from.top()) * sy);
    return out;
}

// Per-fill alpha that adds up to `opacity` over `passes` translucent fills.
int PassAlpha(int opacity, int passes)
{
    if (passes <= 1)
        return opacity;
    const double total = std::clamp(opacity, 0, 255) / 255.0;
    // Solves 1 - (1 - a)^passes = total for a. For example, opacity 128 over 4 passes gives total
    // 0.502, 0.498^0.25 = 0.840, and a = 0.160 x 255, about 41.
    return int(std::lround((1.0 - std::pow(1.0 - total, 1.0 / passes)) * 255.0));
}

// Offsets of the fills of the spread kinds, over a square of side g.
std::vector<QPointF> SpreadOffsets(int kind, double g)
{
    std::vector<QPointF> offsets;
    const double h = g / 2;
    // Kind 2 gives the four corners of a square of side g centred on the origin. Kind 3 adds the
    // four edge midpoints, skipping the centre, for 8 offsets. Any other kind gives a 4 x 4 grid
    // over the square.
    if (kind == 2) {
        for (double dy : {-h, h})
            for (double dx : {-h, h})
                offsets.emplace_back(dx, dy);
    } else if (kind == 3) {
        for (double dy : {-h, 0.0, h})
            for (double dx : {-h, 0.0, h})
                if (dx != 0 || dy != 0)
                    offsets.emplace_back(dx, dy);
    } else {
        // With g = 6 the grid lies at -3, -1, 1 and 3 on each axis.
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                offsets.emplace_back(-h + g * i / 3.0, -h + g * j / 3.0);
    }
    return offsets;
}

} // namespace

const unsigned char* ShadowAlphaTable()
{
    // Built on the first call as a function-local static, then shared by every later blur.
    static const std::array<unsigned char, 256> table = BuildAlphaTable();
    return table.data();
}

unsigned LerpColor(unsigned a, unsigned b, double share)
{
    auto mix = [&](int shift) {
        const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        // Each channel is mixed separately. Share 0.5 between 0xFF and 0x00 gives lround(127.5) =
        // 128.
        return unsigned(std::lround(ca + (cb - ca) * share)) << shift;
    };
    return mix(24) | mix(16) | mix(8) | mix(0);
}

QRectF GetShadowRect(const QRectF& bounds, int softness, int scale, int xOffset, int yOffset)
{
    // Softness 10 grows each side by 15 with scale -1, and by 10 otherwise.
    const double grow = scale == -1 ? softness * 3.0 / 2.0 : softness;
    return bounds.adjusted(-grow, -grow, grow, grow).translated(xOffset, yOffset);
}

void BlurShadowAlpha(QImage& bitmap, int inset, int opacity, COLORREF colour)
{
    const int w = bitmap.width(), h = bitmap.height();
    // Only the colour's RGB is kept; each pixel's alpha is written below.
    const QRgb rgb = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)) & 0xFFFFFF;
    // The divisor below is window x 255 / opacity: at opacity 0 that is a
    // division by zero, and nothing is to be seen anyway.
    if (opacity <= 0) {
        bitmap.fill(Qt::transparent);
        return;
    }
    // A bitmap under 2 pixels would give a negative inset, a window that
    // reads outside its rows.
    const int hr = std::max(0, std::min(inset, (w - 2) / 4));
    const int vr = std::max(0, std::min(inset, (h - 2) / 4));
    const int hw = 2 * hr + 1, vw = 2 * vr + 1;
    // The first pass stores each pixel's horizontal box sum of alpha divided by hw. That quotient
    // never exceeds 255, so it fits a byte.
    std::vector<unsigned char> rows(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int i = std::max(0, x - hr); i <= std::min(w - 1, x + hr); ++i)
                sum += qAlpha(src[i]);
            rows[size_t(y) * size_t(w) + size_t(x)] = static_cast<unsigned char>(sum / hw);
        }
    }
    // The column sum is divided by vw x 255 / opacity. With vr 2 (vw 5) and opacity 128 the
    // divisor is 9, so full coverage (1275) gives index 141; at opacity 255 it gives 255. The max
    // keeps the divisor at least 1.
    const int divisor = std::max(1, vw * 255 / std::min(opacity, 255));
    const unsigned char* table = ShadowAlphaTable();
    for (int y = 0; y < h; ++y) {
        auto* dst = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int j = std::max(0, y - vr); j <= std::min(h - 1, y + vr); ++j)
                sum += rows[size_t(j) * size_t(w) + size_t(x)];
            const int index = std::min(255, sum / divisor);
            // The ramp gives the alpha, and every pixel takes the shadow colour whatever the drawn
            // polygon's colour was.
            dst[x] = (QRgb(table[index]) << 24) | rgb;
        }
    }
}

int RenderMultiPassShadow(CGraphics* graphics, const QPolygonF& outline, int softness,
                          COLORREF colour, int opacity, int xOffset, int yOffset, int passKind,
                          bool cachedBitmap)
{
    // Result 2 when there is no graphics or fewer than three points.
    if (!graphics || outline.size() < 3)
        return 2;
    int kind = std::clamp(passKind, 1, 4);
    const QRectF bounds = OutlineBounds(outline);
    // The spread is the softness, but at most half the outline's shorter side. A zero result falls
    // back to a single fill.
    const double g = std::min<double>(softness, std::min(bounds.width(), bounds.height()) / 2);
    if (g <= 0)
        kind = 1;
    CGpBrush brush;
    const QTransform saved = graphics->GetTransform();
    if (cachedBitmap) {
        // The opaque brush is mixed from white toward the colour by (72 - softness) / 72 x opacity
        // / 255. Softness 36 at opacity 255 gives halfway; softness above 72 clamps to white.
        const double share = (72.0 - softness) / 72.0 * opacity / 255.0;
        brush.color = LerpColor(0xFFFFFFFF, ColorRefToARGB(colour), std::clamp(share, 0.0, 1.0));
        const double half = softness / 2.0;
        // Stretches the outline from its bounds to bounds widened by half the softness per side:
        // softness 8 adds 4 on each side.
        const QPolygonF grown =
            MapPolygon(outline, bounds, bounds.adjusted(-half, -half, half, half));
        graphics->TranslateTransform(float(xOffset), float(yOffset));
        graphics->FillPolygon(brush, grown, GpFillMode::Winding);
        graphics->SetTransform(saved);
        return 0;
    }
    if (kind == 1) {
        brush.color = ColorRefToARGB(colour, opacity);
        graphics->TranslateTransform(float(xOffset), float(yOffset));
        graphics->FillPolygon(brush, outline, GpFillMode::Winding);
        graphics->SetTransform(saved);
        return 0;
    }
    const std::vector<QPointF> offsets = SpreadOffsets(kind, g);
    // PassAlpha makes the fills, where all of them overlap, add up to about the requested opacity.
    brush.color = ColorRefToARGB(colour, PassAlpha(opacity, int(offsets.size())));
    for (const QPointF& d : offsets) {
        // Each fill starts again from the saved transform, so the offsets do not accumulate.
        graphics->SetTransform(saved);
        graphics->TranslateTransform(float(xOffset + d.x()), float(yOffset + d.y()));
        graphics->FillPolygon(brush, outline, GpFillMode::Winding);
    }
    graphics->SetTransform(saved);
    return 0;
}

int RenderOpaqueShadow(CGraphics* graphics, const QRectF* clip, const QPolygonF& outline, int softness,
                       COLORREF colour, int opacity, int xOffset, int yOffset)
{
    if (!graphics || outline.size() <= 2 || outline.size() > kMaxOutlinePoints)
        return 2;
    opacity = std::clamp(opacity, 0, 255);
    softness = std::max(softness, 0);
    const QRectF bounds = OutlineBounds(outline);
    // The clip test uses the scale -1 shadow rectangle, whose margin of 1.5 x softness is wider
    // than the half-softness growth of the fill.
    if (opacity == 0 || (clip && !clip->intersects(GetShadowRect(bounds, softness, -1, xOffset, yOffset))))
        return 0;
    CGpBrush brush;
    // This is the colour a translucent shadow shows over white: black at opacity 128 gives about
    // mid-grey.
    brush.color = LerpColor(0xFFFFFFFF, ColorRefToARGB(colour), opacity / 255.0);
    const double half = softness / 2.0;
    const QPolygonF grown = MapPolygon(outline, bounds, bounds.adjusted(-half, -half, half, half));
    const QTransform saved = graphics->GetTransform();
    graphics->TranslateTransform(float(xOffset), float(yOffset));
    graphics->FillPolygon(brush, grown, GpFillMode::Winding);
    graphics->SetTransform(saved);
    return 0;
}

int RenderSoftShadow(CGraphics* graphics, const QRectF* clip, const QPolygonF& outline,
                     int softness, COLORREF colour, int opacity, int passKind, int xOffset,
                     int yOffset, bool cachedBitmap, int scale, bool flatten,
                     COLORREF background)
{
    if (!graphics || outline.size() <= 2 || outline.size() > kMaxOutlinePoints)
        return 2;
    opacity = std::clamp(opacity, 0, 255);
    softness = std::max(softness, 0);
    if (softness == 0 || cachedBitmap)
        passKind = 1;
    if (passKind > 0)
        return RenderMultiPassShadow(graphics, outline, softness, colour, opacity, xOffset,
                                     yOffset, passKind, cachedBitmap);
    // The clip is the blurred shadow's: its bitmap is not made for a shadow
    // wholly outside it.
    const QRectF bounds = OutlineBounds(outline);
    const QRectF shadowRect = GetShadowRect(bounds, softness, scale, xOffset, yOffset);
    if (clip && !clip->intersects(shadowRect))
        return 0;
    if (opacity == 0)
        return 0;  // an invisible shadow: nothing to blur or draw

    // Softness 10 gives radius 5, softness 2 gives 3, and softness 100 gives 20.
    int radius = std::clamp(softness / 2, 3, 20);
    double bw = 0, bh = 0;
    if (scale == -1) {
        // The blur needs `radius` pixels across the softness; a target that
        // shows the figure smaller gets no more pixels than it has, so a huge
        // figure drawn small neither allocates a huge bitmap nor loses its
        // shadow to the size limit.
        const double targetPerUnit = std::sqrt(std::abs(graphics->WorldToDevice().determinant()));
        // Softness is nonzero here, since softness 0 was sent to the multi-pass path. For softness
        // 40 (radius 20), perUnit is 0.5, or 0.25 on a target showing 0.25 pixels per unit. In
        // that case the radius becomes 10, and a 200-unit outline gives a bitmap 0.25 x 280 = 70
        // wide.
        const double perUnit = std::min(double(radius) / softness, targetPerUnit);
        radius = int(std::lround(softness * perUnit));
        bw = std::max(1.0, perUnit * (bounds.width() + 2 * softness));
        bh = std::max(1.0, perUnit * (bounds.height() + 2 * softness));
    } else {
        // The scale counts pixels per unit in 256ths: scale 256 with softness 8 gives radius 8.
        radius = scale * softness / 256;
        bw = double(scale) * (bounds.width() + 2 * softness) / 256;
        bh = double(scale) * (bounds.height() + 2 * softness) / 256;
    }
    const int width = int(bw), height = int(bh);
    // Result 3 for an empty size or an area above 16384 x 16384 pixels.
    if (width <= 0 || height <= 0 || qint64(width) * height > qint64(16384) * 16384)
        return 3;
    QImage bitmap(width, height, QImage::Format_ARGB32);
    if (bitmap.isNull())
        return 3;
    bitmap.fill(Qt::transparent);
    // The polygon is drawn inset by the blur radius, capped as in BlurShadowAlpha, so the faded
    // margin fits inside the bitmap.
    const int inset = std::max(0, std::min({radius, (width - 2) / 4, (height - 2) / 4}));
    {
        QPainter p(&bitmap);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
        const QRectF target(inset, inset, width - 2.0 * inset, height - 2.0 * inset);
        p.drawPolygon(MapPolygon(outline, bounds, target), Qt::WindingFill);
    }
    BlurShadowAlpha(bitmap, inset, opacity, colour);
    // Flattening composites the shadow over the opaque background, so the image drawn has no
    // transparent pixels.
    if (flatten) {
        QImage flat(bitmap.size(), QImage::Format_ARGB32);
        flat.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
        QPainter p(&flat);
        p.drawImage(0, 0, bitmap);
        p.end();
        bitmap = std::move(flat);
    }
    // These settings stretch the bitmap over shadowRect, and they stay set on the graphics after
    // the call returns.
    graphics->SetCompositingQuality(GpCompositingQuality::HighQuality);
    graphics->SetInterpolationMode(GpInterpolationMode::HighQualityBicubic);
    graphics->DrawImage(bitmap, shadowRect);
    return 0;
}
