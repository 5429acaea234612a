/*
 * Reads picture files and clipboard bitmaps into picture blocks. LoadGraphicFromFile loads by the
 * type GetPictureFileType picks, rejects a picture without a drawable size, then runs the optional
 * clean-ups before turning a bitmap into an ARGB block. Each clean-up works on a QImage copy and
 * returns a new block, which Replace swaps in only on success.
 */
#include "render/PictureImport.h"

#include "core/GlobalFileHelpers.h"
#include "document/CKavoDoc.h"
#include "document/GraphicExtent.h"
#include "graphics/BitmapHelpers.h"
#include "graphics/ImageLibrary.h"
#include "graphics/MetafileHelpers.h"
#include "platform/PackedDib.h"
#include "render/ArgbBitmaps.h"
#include "render/PictureColours.h"
#include "render/PictureConversions.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <cstring>

namespace {
constexpr int kSnapTolerance = 30;

// Up to bytes bytes from the file's start; empty when it cannot be opened, shorter for a short
// file.
QByteArray ReadHead(const QString& path, qint64 bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(bytes);
}

// A 24-bit bitmap block of the image, or null when the conversion gives no bytes.
HGLOBAL BlockFromImage(const QImage& image)
{
    const std::vector<BYTE> dib = ImageToDib(image, 24, true);
    return dib.empty() ? nullptr : GlobalFromBytes(reinterpret_cast<const char*>(dib.data()), dib.size());
}

QImage ImageOfBlock(HGLOBAL block)
{
    CGlobalLock lock(block);
    return lock.data() ? DibToImage(lock.data(), lock.size()) : QImage();
}

QRgb Rgb(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Replaces *block by `next` when there is one (freeing the old block).
void Replace(HGLOBAL& block, HGLOBAL next)
{
    // A failed clean-up returns null, so the old block is kept rather than lost.
    if (!next)
        return;
    GlobalFree(block);
    block = next;
}

// Image-library format for types 4 to 8; -1 for the rest, bitmaps included, which callers handle
// separately.
int ImageFormatOf(int type)
{
    switch (type) {
    case 4: return IMAGE_FORMAT_JPEG;
    case 5: return IMAGE_FORMAT_PNG;
    case 6: return IMAGE_FORMAT_TIFF;
    case 7: return IMAGE_FORMAT_GIF;
    case 8: return IMAGE_FORMAT_PCX;
    default: return -1;
    }
}
} // namespace

// The extension, in any case, picks the type; BMP, WMF and EMF must also start with a matching
// header, the others pass on their extension alone. For example "a.jpeg" gives 4 without opening
// the file, and "a.tiff" gives 0.
int GetPictureFileType(const QString& path)
{
    if (path.isEmpty())
        return 0;
    const QString ext = QFileInfo(path).suffix().toUpper();
    if (ext == "BMP" || ext == "DIB") {
        const QByteArray head = ReadHead(path, 2);
        return head == "BM" ? 1 : 0;
    }
    if (ext == "WMF") {
        const QByteArray head = ReadHead(path, 22);
        // A file shorter than the header gives a short read and is refused before the header test.
        return head.size() == 22 && IsPlaceableMetaHeader(reinterpret_cast<const BYTE*>(head.constData()), 22) ? 2 : 0;
    }
    if (ext == "EMF") {
        const QByteArray head = ReadHead(path, 100);
        return head.size() == 100 && IsEnhMetaHeader(reinterpret_cast<const BYTE*>(head.constData()), 100) ? 3 : 0;
    }
    if (ext == "JPG" || ext == "JPE" || ext == "JPEG")
        return 4;
    if (ext == "PNG")
        return 5;
    if (ext == "TIF")
        return 6;
    if (ext == "GIF")
        return 7;
    if (ext == "PCX")
        return 8;
    return 0;
}

std::string BuildImportFilter()
{
    // "All Graphics" names the main extension of each type but TIFF; TIFF
    // files and the other JPEG extensions are found under their own type
    // or "All Files".
    return "All Graphics|*.WMF;*.EMF;*.BMP;*.DIB;*.JPG;*.PNG;*.GIF;*.PCX|"
           "WMF - Windows Metafiles|*.wmf|"
           "EMF - Windows Enhanced Metafiles|*.emf|"
           "BMP, DIB - Windows Bitmaps|*.BMP;*.DIB|"
           "JPG - JPEG Bitmaps|*.JPG|"
           "PNG - Portable Network Graphics|*.PNG|"
           "TIF - TIFF Bitmaps|*.TIF|"
           "GIF - Graphics Interchange Format Bitmaps|*.GIF|"
           "PCX - PaintBrush Bitmaps|*.PCX|"
           "All Files (*.*)|*.*|"
           "|";
}

// Both tables run in type order from 1; indexes follows the filter string, where All Graphics is
// 1. For example type 1 gives "BMP" and index 4, the BMP, DIB entry; any other type selects All
// Graphics with no extension.
void ImportTypeToFilter(int type, std::string& defaultExt, int& filterIndex)
{
    static const char* const exts[] = {"BMP", "WMF", "EMF", "JPG", "PNG", "TIF", "GIF", "PCX"};
    static const int indexes[] = {4, 2, 3, 5, 6, 7, 8, 9};
    if (type >= 1 && type <= 8) {
        defaultExt = exts[type - 1];
        filterIndex = indexes[type - 1];
    } else {
        defaultExt.clear();
        filterIndex = 1;
    }
}

int ImportFilterToType(int filterIndex)
{
    // The inverse mapping: index 4 gives type 1, index 2 gives 2; All Graphics (1) and All Files
    // (10) give 0.
    static const int types[] = {0, 0, 2, 3, 1, 4, 5, 6, 7, 8};
    return filterIndex >= 2 && filterIndex <= 9 ? types[filterIndex] : 0;
}

// Pixels within the tolerance of the colour but not equal to it become exactly that colour, so a
// later border fill treats them as background. Null for an empty image.
HGLOBAL SnapNearColors(HGLOBAL block, COLORREF colour, int tolerance)
{
    QImage image = ImageOfBlock(block).convertToFormat(QImage::Format_RGB32);
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return nullptr;
    const QRgb target = Rgb(colour);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            if ((p & 0xFFFFFF) != (target & 0xFFFFFF) &&
                ColorsNear(RGB(qRed(p), qGreen(p), qBlue(p)), colour, tolerance))
                row[x] = target;
        }
    }
    return BlockFromImage(image);
}

// Each pixel exactly equal to the transparent colour becomes the background colour; the rest are
// copied unchanged.
HGLOBAL FlattenTransparency(HGLOBAL block, COLORREF transparent, COLORREF background)
{
    const QImage source = ImageOfBlock(block).convertToFormat(QImage::Format_RGB32);
    if (source.isNull())
        return nullptr;
    QImage out(source.size(), QImage::Format_RGB32);
    const QRgb key = Rgb(transparent) & 0xFFFFFF, fill = Rgb(background);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            row[x] = (in[x] & 0xFFFFFF) == key ? fill : in[x];
    }
    return BlockFromImage(out);
}

// A bitmap must also parse as a layout the drawing code reads. The outputs change only on success.
bool GetDrawableExtent(HGLOBAL block, int kind, int& width, int& height)
{
    if (kind == 1) {
        CGlobalLock lock(block);
        DibLayout layout;
        if (!lock.data() || !ParseDibLayout(lock.data(), lock.size(), &layout))
            return false;
    }
    int w = 0, h = 0;
    if (!GetGraphicExtent(block, kind, &w, &h))
        return false;
    if (w <= 0 || h <= 0)
        return false;
    width = w;
    height = h;
    return true;
}

// kind starts equal to the type, so an unknown file reports kind 0. Each branch makes one block;
// the shared steps below check the size and then clean up bitmaps only.
HGLOBAL LoadGraphicFromFile(const QString& path, int& kind, int& width, int& height, COLORREF background,
                            bool cleanBackground, bool transparentBorder, int& hasTransparency)
{
    const int type = GetPictureFileType(path);
    kind = type;
    hasTransparency = 0;
    HGLOBAL block = nullptr;
    COLORREF fileTransparent = 0;
    // The pixel count from the header is checked before the whole file is read.
    if (type == 1) {
        // The file is kept whole, but becomes a pixel block below.
        if (CheckImageFileSize(IMAGE_FORMAT_BMP, path) == ImageSizeVerdict::TooLarge)
            return nullptr;
        block = LoadFileToGlobal(path);
    } else if (type == 2) {
        HGLOBAL wmf = LoadValidatedWMF(path);
        if (!wmf)
            return nullptr;
        // The placeable metafile becomes an enhanced metafile block, so a WMF file loads as kind 3
        // and skips the background clean-up.
        block = PlaceableToEnhBlock(wmf, true);
        if (!block)
            GlobalFree(wmf);  // a failed conversion leaves its source here
        kind = 3;
        cleanBackground = false;
    } else if (type == 3) {
        block = LoadFileToGlobal(path);
        // A file whose contents are not an enhanced metafile is freed; GlobalFree's null result
        // clears block.
        if (block && !IsEnhMetafileBlock(block))
            block = GlobalFree(block);
        cleanBackground = false;
    } else if (type >= 4) {
        bool transparent = false;
        // A PNG with an alpha channel or a transparency table keeps its own
        // alpha: it becomes the pixel block at once and no colour keying or
        // background clean-up touches it.
        const bool png = type == 5;
        const QImage image = ImageLibraryLoad(ImageFormatOf(type), path, &transparent, &fileTransparent, png);
        if (image.isNull())
            return nullptr;
        // Only a PNG that decodes with alpha becomes kind 9 here; every other image goes through a
        // 24-bit bitmap block.
        if (png && image.format() == QImage::Format_ARGB32) {
            block = ARGBBitmapToBlock(image);
            kind = 9;
            transparent = true;
        } else {
            block = BlockFromImage(image);
            kind = 1;
        }
        hasTransparency = transparent ? 1 : 0;
    } else {
        return nullptr;
    }
    if (!block)
        return nullptr;
    // A picture with no size that can be drawn would make an invisible
    // figure that nobody can reach: it is a failed load.
    if (!GetDrawableExtent(block, kind, width, height)) {
        GlobalFree(block);
        return nullptr;
    }
    // A file with its own transparency uses its transparent colour as background and turns off
    // both clean-ups, so the snap and border fill below skip it.
    if (hasTransparency) {
        background = fileTransparent;
        cleanBackground = transparentBorder = false;
    }
    if (cleanBackground && transparentBorder && !hasTransparency && kind == 1)
        Replace(block, SnapNearColors(block, background, kSnapTolerance));
    // Except for PNG, the file's transparent colour is replaced by kTransparentKey, the key the
    // ARGB conversion below is given.
    if (hasTransparency && type != 5) {
        Replace(block, FlattenTransparency(block, fileTransparent, kTransparentKey));
        background = kTransparentKey;
        transparentBorder = false;
    }
    const CKavoDoc* doc = GetActiveKavoDoc();
    // Reached only for a bitmap without its own transparency whose border box was checked, and
    // only when the active diagram keys transparency with kTransparentKey.
    if (doc && doc->m_bTranspBMPs && doc->m_crTranspColor == kTransparentKey && transparentBorder && kind == 1)
        Replace(block, FloodFillBorderColor(block, background, kTransparentKey));
    if (kind == 1) {
        // When the conversion fails the 24-bit block stays, as kind 1.
        if (HGLOBAL argb = BitmapBlockToARGBBlock(block, true, kTransparentKey)) {
            GlobalFree(block);
            block = argb;
            kind = 9;
        }
    }
    return block;
}

// Unknown, WMF and EMF types have no format and give false; size is reset first so it stays
// invalid unless the check fills it.
bool PictureFileTooLarge(const QString& path, QSize& size)
{
    const int type = GetPictureFileType(path);
    const int format = type == 1 ? IMAGE_FORMAT_BMP : ImageFormatOf(type);
    size = QSize();
    return format >= 0 && CheckImageFileSize(format, path, &size) == ImageSizeVerdict::TooLarge;
}

HGLOBAL ClipboardDibToBitmapBlock(const BYTE* dib, size_t size)
{
    // Only a bitmap the drawing code reads: an info header, a positive size,
    // a depth it knows, rows uncompressed (or bitfields) and all there.
    DibLayout layout;
    // Under 40 bytes there is no room for an info header; a DIB that already has a file header or
    // uses a core header is refused.
    if (!dib || size < 40 || !ParseDibLayout(dib, size, &layout) || layout.fileHeader || layout.core)
        return nullptr;
    // The pixels follow the header, its colour table and any bitfield masks.
    const size_t offset = 14 + layout.bitsOffset;
    // GHND zero-fills, so the reserved header bytes stay zero. E.g. a 1000-byte DIB with pixels 40
    // bytes in gives a 1014-byte block with pixel offset 54.
    HGLOBAL h = GlobalAlloc(GHND, size + 14);
    if (!h)
        return nullptr;
    CGlobalLock lock(h);
    BYTE* p = lock.data();
    const DWORD fileSize = DWORD(size + 14), pixels = DWORD(offset);
    p[0] = 'B';
    p[1] = 'M';
    std::memcpy(p + 2, &fileSize, 4);
    std::memcpy(p + 10, &pixels, 4);
    std::memcpy(p + 14, dib, size);
    return h;
}
