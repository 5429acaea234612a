/*
 * Converts between bitmap blocks, QImage and the kind-9 ARGB block, and edits pixels: colour
 * keying, colour replacement, border flood fills, and alpha recovered from a white and a black
 * drawing. Block-to-block edits decode to RGB32, change the image and encode a new 24-bit block,
 * leaving the input to the caller. Block headers are written and read as little-endian words.
 */
#include "render/ArgbBitmaps.h"

#include "graphics/BitmapHelpers.h"
#include "platform/GdiObjects.h"
#include "platform/PackedDib.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Reads a little-endian 32-bit word byte by byte, so the result depends neither on the host's byte
// order nor on alignment.
DWORD Rd32(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

void Wr32(BYTE* p, DWORD v)
{
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
    p[2] = BYTE(v >> 16);
    p[3] = BYTE(v >> 24);
}

bool SameRgb(QRgb pixel, COLORREF colour)
{
    return qRed(pixel) == GetRValue(colour) && qGreen(pixel) == GetGValue(colour) &&
           qBlue(pixel) == GetBValue(colour);
}

// A bitmap block's pixels as RGB32, changed by edit, as a new 24-bit block
// with its file header; null when the block does not decode.
template <class Edit>
HGLOBAL EditedBitmapBlock(HGLOBAL block, Edit edit)
{
    const std::unique_ptr<CBitmap> bitmap = DIBToBitmap(block);
    if (!bitmap)
        return nullptr;
    QImage image = bitmap->Image().convertToFormat(QImage::Format_RGB32);
    edit(image);
    const std::vector<BYTE> dib = ImageToDib(image, 24, true, 0, 0);
    return dib.empty() ? nullptr : GlobalFromBytes(dib.data(), dib.size());
}

// Integer luminance with weights 5, 9 and 2 out of 16: white gives (16 x 255) >> 4 = 255, black
// gives 0, pure green gives 143.
int Luminance(QRgb c)
{
    return (5 * qRed(c) + 9 * qGreen(c) + 2 * qBlue(c)) >> 4;
}

QImage::Format QtFormatOf(int pixelFormat)
{
    switch (pixelFormat) {
    case PixelFormat24bppRGB: return QImage::Format_RGB888;
    case PixelFormat32bppRGB: return QImage::Format_RGB32;
    case PixelFormat32bppARGB: return QImage::Format_ARGB32;
    case PixelFormat32bppPARGB: return QImage::Format_ARGB32_Premultiplied;
    default: return QImage::Format_Invalid;
    }
}

// Fills the 4-connected area of exactly `target` around (x, y) with `fill`.
void SurfaceFill(QImage& image, int x, int y, QRgb target, QRgb fill)
{
    // With target equal to fill, filled pixels would still match the target and the loop would
    // never end.
    if (target == fill)
        return;
    std::vector<QPoint> stack{QPoint(x, y)};
    const int w = image.width(), h = image.height();
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(p.y()));
        // A point can be queued twice, or filled by another run before it is popped; this check
        // skips it then.
        if (row[p.x()] != target)
            continue;
        // Fill the run on this row, then queue the rows above and below.
        int left = p.x(), right = p.x();
        while (left > 0 && row[left - 1] == target)
            --left;
        while (right < w - 1 && row[right + 1] == target)
            ++right;
        for (int i = left; i <= right; ++i)
            row[i] = fill;
        for (int dy : {-1, 1}) {
            const int ny = p.y() + dy;
            if (ny < 0 || ny >= h)
                continue;
            const auto* next = reinterpret_cast<const QRgb*>(image.constScanLine(ny));
            // Only the leftmost pixel of each matching run on the next row is queued, one stack
            // entry per run; e.g. for the run 2..9 with the next row matching at 3..5 and 8, only
            // 3 and 8 are queued.
            for (int i = left; i <= right; ++i)
                if (next[i] == target && (i == left || next[i - 1] != target))
                    stack.emplace_back(i, ny);
        }
    }
}

} // namespace

int PixelFormatOf(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_RGB888: return PixelFormat24bppRGB;
    case QImage::Format_RGB32: return PixelFormat32bppRGB;
    case QImage::Format_ARGB32: return PixelFormat32bppARGB;
    case QImage::Format_ARGB32_Premultiplied: return PixelFormat32bppPARGB;
    default: return 0;
    }
}

HGLOBAL BitmapBlockToARGBBlock(HGLOBAL bitmapBlock, bool makeTransparent, COLORREF key)
{
    const std::unique_ptr<CBitmap> bitmap = DIBToBitmap(bitmapBlock);
    if (!bitmap)
        return nullptr;
    // A picture without alpha converts with every alpha at 255, so only the key colour becomes
    // transparent.
    QImage argb = bitmap->Image().convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        return nullptr;
    if (makeTransparent)
        MakeColorTransparent(argb, 0, key);
    return ARGBBitmapToBlock(argb);
}

HGLOBAL ARGBBitmapToBlock(const QImage& bitmap)
{
    if (bitmap.isNull())
        return nullptr;
    const QImage argb = bitmap.format() == QImage::Format_ARGB32
                            ? bitmap
                            : bitmap.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        return nullptr;
    const size_t rowBytes = size_t(argb.width()) * 4;
    // GHND gives movable, zero-filled memory: the header plus four bytes a pixel with no row
    // padding, e.g. 3 x 2 pixels take 8 + 24 = 32 bytes.
    HGLOBAL block = GlobalAlloc(GHND, rowBytes * size_t(argb.height()) + kArgbBlockHeader);
    if (!block)
        return nullptr;
    CGlobalLock lock(block);
    if (!lock.data()) {
        GlobalFree(block);
        return nullptr;
    }
    Wr32(lock.data(), DWORD(argb.width()));
    Wr32(lock.data() + 4, DWORD(argb.height()));
    // ARGB32 rows in memory are 0xAARRGGBB words in little-endian order: the
    // block's own layout.
    for (int y = 0; y < argb.height(); ++y)
        std::memcpy(lock.data() + kArgbBlockHeader + rowBytes * size_t(y), argb.constScanLine(y),
                    rowBytes);
    return block;
}

bool GetARGBBlockSize(HGLOBAL block, int* width, int* height)
{
    CGlobalLock lock(block);
    if (!lock.data() || lock.size() < kArgbBlockHeader)
        return false;
    const DWORD w = Rd32(lock.data()), h = Rd32(lock.data() + 4);
    if (w == 0 || h == 0 || w > 0x7FFF || h > 0x7FFF)
        return false;
    // Dividing the payload avoids multiplying w x h x 4; e.g. 10 x 10 needs 400 bytes after the
    // header, and 399 bytes give 399 / 4 / 10 = 9 < 10, so the block is refused.
    if ((lock.size() - kArgbBlockHeader) / 4 / w < h)
        return false;
    if (width)
        *width = int(w);
    if (height)
        *height = int(h);
    return true;
}

std::unique_ptr<QImage> ARGBBlockToBitmap(HGLOBAL block)
{
    int w = 0, h = 0;
    if (!GetARGBBlockSize(block, &w, &h))
        return nullptr;
    auto bitmap = std::make_unique<QImage>(w, h, QImage::Format_ARGB32);
    if (bitmap->isNull())
        return nullptr;
    CGlobalLock lock(block);
    const size_t rowBytes = size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(bitmap->scanLine(y), lock.data() + kArgbBlockHeader + rowBytes * size_t(y),
                    rowBytes);
    return bitmap;
}

bool MakeColorTransparent(QImage& bitmap, int alpha, COLORREF colour)
{
    // Only non-premultiplied ARGB32 is changed, so writing alpha alone keeps each pixel's colour;
    // alpha 0 makes the colour fully transparent.
    if (bitmap.format() != QImage::Format_ARGB32)
        return false;
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x)
            if (SameRgb(row[x], colour))
                row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), alpha);
    }
    return true;
}

bool IsTransparentAt(const QImage& bitmap, int x, int y)
{
    if (!bitmap.valid(x, y))
        return false;
    // pixel() returns ARGB for any format; formats without alpha report 255 and are never
    // transparent here.
    return qAlpha(bitmap.pixel(x, y)) == 0;
}

bool IsTransparentAt(const QImage& bitmap, POINT pt)
{
    return IsTransparentAt(bitmap, pt.x, pt.y);
}

int ConvertBitmapFormat(std::unique_ptr<QImage>& bitmap, int pixelFormat)
{
    if (!bitmap || bitmap->isNull())
        return 1;
    if (PixelFormatOf(*bitmap) == pixelFormat)
        return 0;
    const QImage::Format format = QtFormatOf(pixelFormat);
    if (format == QImage::Format_Invalid)
        return 1;
    auto copy = std::make_unique<QImage>(bitmap->convertToFormat(format));
    if (copy->isNull())
        return 1;
    // The old image is replaced only once the copy has succeeded, so on any failure the caller
    // keeps the original.
    bitmap = std::move(copy);
    return 0;
}

void FloodFillBorderColorImage(QImage& image, COLORREF colour, COLORREF fill)
{
    if (image.isNull())
        return;
    // Other formats are converted first, because SurfaceFill reads scan lines as 32-bit QRgb
    // words.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    const QRgb with = qRgb(GetRValue(fill), GetGValue(fill), GetBValue(fill));
    // Compare colours only: an RGB32 image keeps 0xFF in the alpha byte.
    auto seed = [&](int x, int y) {
        // The exact pixel value, alpha included, is the fill target, and fill gets alpha 255; e.g.
        // a border pixel of the right colour with alpha 0 spreads only into neighbours that also
        // have alpha 0.
        if (SameRgb(image.pixel(x, y), colour))
            SurfaceFill(image, x, y, image.pixel(x, y), with);
    };
    for (int x = 0; x < w; ++x) {
        seed(x, 0);
        seed(x, h - 1);
    }
    // Rows 1 to h - 2 only: the row loops above already seeded the corners.
    for (int y = 1; y < h - 1; ++y) {
        seed(0, y);
        seed(w - 1, y);
    }
}

bool FloodFillBorderColorARGB(std::unique_ptr<QImage>& bitmap, COLORREF colour, COLORREF fill)
{
    if (!bitmap || bitmap->isNull())
        return false;
    QImage copy = bitmap->convertToFormat(QImage::Format_ARGB32);
    if (copy.isNull())
        return false;
    FloodFillBorderColorImage(copy, colour, fill);
    bitmap = std::make_unique<QImage>(std::move(copy));
    return true;
}

HGLOBAL FloodFillBorderColor(HGLOBAL block, COLORREF colour, COLORREF fill)
{
    return EditedBitmapBlock(block, [&](QImage& image) { FloodFillBorderColorImage(image, colour, fill); });
}

HGLOBAL ReplaceDibColor(HGLOBAL block, COLORREF colour, COLORREF newColour)
{
    const QRgb with = qRgb(GetRValue(newColour), GetGValue(newColour), GetBValue(newColour));
    return EditedBitmapBlock(block, [&](QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (SameRgb(row[x], colour))
                    row[x] = with;
        }
    });
}

bool AlphaFromWhiteAndBlack(QImage& onWhite, const QImage& onBlack)
{
    if (onWhite.size() != onBlack.size() || onWhite.isNull())
        return false;
    // onWhite is made ARGB32 in place so it can hold the recovered alpha; onBlack is only read,
    // through a converted copy.
    if (onWhite.format() != QImage::Format_ARGB32)
        onWhite = onWhite.convertToFormat(QImage::Format_ARGB32);
    const QImage black = onBlack.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < onWhite.height(); ++y) {
        auto* w = reinterpret_cast<QRgb*>(onWhite.scanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(black.constScanLine(y));
        for (int x = 0; x < onWhite.width(); ++x) {
            if (w[x] == b[x])
                continue;
            // Exact white over exact black marks an untouched pixel, which becomes fully
            // transparent white.
            if (w[x] == 0xFFFFFFFFu && b[x] == 0xFF000000u) {
                w[x] = 0x00FFFFFFu;
                continue;
            }
            // The more a background shows through, the larger lum(white) - lum(black); e.g. grey
            // 191 on white and 64 on black gives 255 + 64 - 191 = 128, clamped to 0..255, with the
            // colour taken from the white drawing.
            const int alpha = std::clamp(255 + Luminance(b[x]) - Luminance(w[x]), 0, 255);
            w[x] = qRgba(qRed(w[x]), qGreen(w[x]), qBlue(w[x]), alpha);
        }
    }
    return true;
}
