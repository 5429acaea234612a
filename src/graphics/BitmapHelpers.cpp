/*
 * Reads and writes packed DIBs held in global memory blocks, makes bitmaps derived from other
 * bitmaps, and draws XOR feedback and 3-D frames. DIB parsing goes through ParseDibLayout and
 * DibToImage, and writing goes through ImageToDib, so a block's parts are only used once the
 * layout has been checked against its size. BitmapToDIB writes its resolution from the same screen
 * calibration that GetBmpSizeLogical falls back on, so a saved picture reads back at the size it
 * showed. Each derived-bitmap function returns a new bitmap and deletes its source only on success
 * and only when deleteSource is set.
 */
#include "graphics/BitmapHelpers.h"

#include "graphics/DcHelpers.h"
#include "core/Settings.h"
#include "core/Units.h"
#include "platform/CPainterDC.h"
#include "platform/PackedDib.h"
#include "platform/SysColors.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

DWORD Rd32(const BYTE* p)
{
    // Little-endian read with no alignment needed, matching the DIB file layout; the caller must
    // make sure four bytes are there.
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}
WORD Rd16(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

// A core header is the only kind whose first field (its own size) equals sizeof(BITMAPCOREHEADER);
// info headers and their later versions are larger.
bool IsCoreHeader(const BYTE* header)
{
    return Rd32(header) == sizeof(BITMAPCOREHEADER);
}

bool StartsWithBM(const BYTE* p, size_t size)
{
    return size >= 2 && Rd16(p) == BMP_SIGNATURE;
}

} // namespace

// ---- DIB structure ----

DWORD DIBNumColors(const BYTE* header)
{
    if (!header)
        return 0;
    WORD bits;
    // In a core header the bit count is the 16-bit field at offset 10; in an info header biClrUsed
    // sits at offset 32 and biBitCount at offset 14.
    if (IsCoreHeader(header)) {
        bits = Rd16(header + 10);
    } else {
        const DWORD used = Rd32(header + 32);
        if (used != 0)
            return used;
        bits = Rd16(header + 14);
    }
    // For example, an 8-bit picture with biClrUsed 0 has 256 colours, while a 24-bit one has 0,
    // meaning no colour table.
    switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

DWORD DIBPaletteSize(const BYTE* header)
{
    if (!header)
        return 0;
    // An 8-bit picture therefore has a 1024-byte table with an info header and a 768-byte one with
    // a core header.
    return DIBNumColors(header) * (IsCoreHeader(header) ? 3 : 4);
}

const BYTE* FindDIBBits(const BYTE* dib, size_t size)
{
    DibLayout layout;
    if (!ParseDibLayout(dib, size, &layout))
        return nullptr;
    // bitsOffset counts from the info header, so the file header's length, which is 14 or 0, is
    // added to get back to the block's start.
    return dib + layout.fileHeader + layout.bitsOffset;
}

const BYTE* DIBHeaderOfBlock(const BYTE* block, size_t size)
{
    DibLayout layout;
    if (!ParseDibLayout(block, size, &layout))
        return nullptr;
    return block + layout.fileHeader;
}

std::unique_ptr<CBitmap> DIBToBitmap(HGLOBAL block)
{
    if (!block)
        return nullptr;
    // The lock is held until return, covering DibToImage's reads; the image it makes does not
    // point back into the block.
    CGlobalLock lock(block);
    if (!lock.data())
        return nullptr;
    const QImage image = DibToImage(lock.data(), lock.size());
    if (image.isNull())
        return nullptr;
    auto bitmap = std::make_unique<CBitmap>();
    // Bitmaps are kept in 32-bit RGB whatever the depth stored in the block.
    if (!bitmap->Attach(image.convertToFormat(QImage::Format_RGB32)))
        return nullptr;
    return bitmap;
}

HGLOBAL BitmapToDIB(const CBitmap* bitmap, int bitsPerPixel, bool withFileHeader)
{
    if (!bitmap || !bitmap->IsCreated())
        return nullptr;
    // Pixels per metre of the calibrated screen (ScreenHeight inches tall),
    // counted in the same screen pixels as every other unit conversion, so
    // that a picture saved here reads back at the size it showed.
    LONG ppm = 0;
    // When there is no calibration, ppm stays 0, which GetBmpSizeLogical reads as no resolution
    // and sizes through the screen instead.
    if (ScreenHeight > 0) {
        const double pixelsPerInch = GetScreenPixelHeight() / ScreenHeight;
        // 39.37 inches make a metre, so 96 pixels per inch gives 3779 pixels per metre.
        ppm = LONG(pixelsPerInch * 39.37007874015747);
    }
    const std::vector<BYTE> dib = ImageToDib(bitmap->Image(), bitsPerPixel, withFileHeader, ppm, ppm);
    if (dib.empty())
        return nullptr;
    return GlobalFromBytes(dib.data(), dib.size());
}

namespace {
// The info header of a block that starts with "BM". Only the headers need to
// be there: the size is read from them whether or not the rows are whole. An
// old core header has no such fields (its 16-bit sizes would read as one
// garbage width), and a top-down picture's negative height is its height.
bool BmHeader(HGLOBAL block, BITMAPINFOHEADER* out)
{
    if (!block)
        return false;
    CGlobalLock lock(block);
    const BYTE* p = lock.data();
    if (!p || !StartsWithBM(p, lock.size()) ||
        lock.size() < BITMAPFILEHEADER_SIZE + sizeof(BITMAPINFOHEADER) ||
        Rd32(p + BITMAPFILEHEADER_SIZE) < sizeof(BITMAPINFOHEADER))
        return false;
    std::memcpy(out, p + BITMAPFILEHEADER_SIZE, sizeof(BITMAPINFOHEADER));
    // std::abs(INT32_MIN) would overflow, so that single value is clamped to INT32_MAX.
    out->biHeight = out->biHeight == INT32_MIN ? INT32_MAX : std::abs(out->biHeight);
    return true;
}
} // namespace

bool GetBmpPixelSize(HGLOBAL block, int* width, int* height)
{
    BITMAPINFOHEADER h;
    if (!width || !height || !BmHeader(block, &h))
        return false;
    *width = h.biWidth;
    *height = h.biHeight;
    return true;
}

bool GetBmpSizeLogical(HGLOBAL block, int* width, int* height)
{
    BITMAPINFOHEADER h;
    if (!width || !height || !BmHeader(block, &h))
        return false;
    // Both fields must be positive; a zero or negative resolution falls through to the screen
    // calibration.
    if (h.biXPelsPerMeter > 0 && h.biYPelsPerMeter > 0) {
        // Metres to 1/256 inch: 256 / 0.0254 = 10078.74...; real division, as
        // whole-number division would make every normal picture 0 wide.
        const double w = double(h.biWidth) / h.biXPelsPerMeter * 10078.740157480315;
        // For example, 1000 pixels at 3780 per metre is 0.2646 m, which gives 2666 logical units,
        // about 10.4 inches.
        const double ht = double(h.biHeight) / h.biYPelsPerMeter * 10078.740157480315;
        // A corrupt header can ask for more than an int holds; converting that
        // would be undefined, so such a picture has no logical size.
        if (!(std::fabs(w) < 2147483648.0) || !(std::fabs(ht) < 2147483648.0))
            return false;
        *width = int(w);
        *height = int(ht);
        return true;
    }
    // No resolution: the screen calibration that sizes every pixel picture.
    *width = ScreenPixelsToLogical(h.biWidth);
    *height = ScreenPixelsToLogical(h.biHeight);
    return true;
}

// ---- Global memory ----

HGLOBAL GlobalFromBytes(const void* bytes, size_t n)
{
    // A null source or zero length yields no block rather than an empty one.
    if (!bytes || n == 0)
        return nullptr;
    // The block is made moveable, so it has to be locked to reach its bytes; the data is copied
    // and the lock is released before the handle is returned.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
    if (!h)
        return nullptr;
    void* p = GlobalLock(h);
    if (!p) {
        GlobalFree(h);
        return nullptr;
    }
    std::memcpy(p, bytes, n);
    GlobalUnlock(h);
    return h;
}

HGLOBAL CopyGlobalBlock(HGLOBAL block)
{
    if (!block || GlobalSize(block) == 0)
        return nullptr;
    CGlobalLock lock(block);
    if (!lock.data())
        return nullptr;
    // A block that cannot be locked gives null, the same as a missing or empty one.
    return GlobalFromBytes(lock.data(), lock.size());
}

bool GlobalBlocksEqual(HGLOBAL a, HGLOBAL b)
{
    if (!a || !b)
        return false;
    // The same handle is equal without locking; with two different handles, the sizes are compared
    // before any byte is read.
    if (a == b)
        return true;
    const size_t size = GlobalSize(a);
    if (size != GlobalSize(b))
        return false;
    CGlobalLock la(a), lb(b);
    if (size > 0 && (!la.data() || !lb.data()))
        return false;
    // Two empty blocks count as equal, and they are never locked for data.
    return size == 0 || std::memcmp(la.data(), lb.data(), size) == 0;
}

// ---- Derived bitmaps ----

namespace {

std::unique_ptr<CBitmap> FilledBitmap(const CBitmap* like, COLORREF color)
{
    if (!like || !like->IsCreated())
        return nullptr;
    auto out = std::make_unique<CBitmap>();
    const CSize size = like->GetSize();
    // A 32-bit bitmap of the same size as like; its colour format is not copied from it.
    if (!out->CreateBitmap(size.cx, size.cy, 1, 32, nullptr))
        return nullptr;
    // The fill is fully opaque, and the COLORREF's red, green and blue are moved into the image's
    // own pixel order.
    out->Image().fill(0xFF000000u | qRgb(GetRValue(color), GetGValue(color), GetBValue(color)));
    return out;
}

std::unique_ptr<CBitmap> DrawOver(CBitmap* source, COLORREF transparent, COLORREF fill,
                                  bool invert, bool deleteSource)
{
    auto out = FilledBitmap(source, fill);
    if (!out)
        return nullptr;
    {
        // The scope closes the painter before the source can be deleted, so the DC never holds a
        // bitmap that has been destroyed.
        CPainterDC dc;
        dc.SelectObject(out.get());
        DrawTransparentBitmap(&dc, source, 0, 0, transparent, invert);
    }
    if (deleteSource)
        source->DeleteObject();
    return out;
}

} // namespace

std::unique_ptr<CBitmap> FlattenTransparentBitmap(CBitmap* bitmap, COLORREF transparent,
                                                  COLORREF background, bool deleteSource)
{
    return DrawOver(bitmap, transparent, background, false, deleteSource);
}

std::unique_ptr<CBitmap> SilhouetteBitmap(CBitmap* bitmap, COLORREF transparent, COLORREF fill,
                                          bool deleteSource)
{
    return DrawOver(bitmap, transparent, fill, true, deleteSource);
}

std::unique_ptr<CBitmap> EmbossBitmap(CBitmap* bitmap, COLORREF transparent, COLORREF background,
                                      bool deleteSource)
{
    // The flattened copy is made with deleteSource false, so bitmap stays alive for sizing out and
    // for the deletion at the end.
    auto flat = FlattenTransparentBitmap(bitmap, transparent, background, false);
    if (!flat)
        return nullptr;
    // The silhouettes keep the background colour where the picture was clear.
    auto light = SilhouetteBitmap(flat.get(), background, GetSysColor(COLOR_BTNHIGHLIGHT), false);
    auto shadow = SilhouetteBitmap(flat.get(), background, GetSysColor(COLOR_BTNSHADOW), false);
    // A failure at any of these steps returns null without deleting the source, even when
    // deleteSource is set.
    auto out = FilledBitmap(bitmap, GetSysColor(COLOR_BTNFACE));
    if (!light || !shadow || !out)
        return nullptr;
    {
        CPainterDC dc;
        dc.SelectObject(out.get());
        // The highlight goes down one pixel right and one down, and the shadow is drawn over it at
        // the origin, so the light shows only along the bottom and right edges of each shape.
        DrawTransparentBitmap(&dc, light.get(), 1, 1, background, false);
        DrawTransparentBitmap(&dc, shadow.get(), 0, 0, background, false);
    }
    if (deleteSource)
        bitmap->DeleteObject();
    return out;
}

std::unique_ptr<CBitmap> CropBitmap(CBitmap* bitmap, const RECT& rect, bool deleteSource)
{
    if (!bitmap || !bitmap->IsCreated())
        return nullptr;
    const CSize size = bitmap->GetSize();
    // The rectangle must be non-empty and lie inside the bitmap. For example, {2, 3, 10, 8} on a
    // 16x16 bitmap gives an 8x5 result, while a right edge of 17 gives null.
    if (rect.left < 0 || rect.left >= rect.right || rect.top < 0 || rect.top >= rect.bottom
        || rect.right > size.cx || rect.bottom > size.cy)
        return nullptr;
    auto out = std::make_unique<CBitmap>();
    if (!out->CreateBitmap(rect.right - rect.left, rect.bottom - rect.top, 1, 32, nullptr))
        return nullptr;
    {
        CPainterDC src, dst;
        src.SelectObject(bitmap);
        dst.SelectObject(out.get());
        dst.BitBlt(0, 0, rect.right - rect.left, rect.bottom - rect.top, &src, rect.left, rect.top,
                   SRCCOPY);
    }
    if (deleteSource)
        bitmap->DeleteObject();
    return out;
}

std::unique_ptr<CBitmap> LoadSysColorBitmap(int resourceId)
{
    // The PNG resource is tried first and the BMP one second; both are looked up by the number
    // alone.
    QImage image(QStringLiteral(":/bitmaps/%1.png").arg(resourceId));
    if (image.isNull())
        image = QImage(QStringLiteral(":/bitmaps/%1.bmp").arg(resourceId));
    if (image.isNull())
        return nullptr;
    image = image.convertToFormat(QImage::Format_RGB32);
    struct Map { QRgb from; int sysColor; };
    const Map map[] = {{qRgb(0, 0, 0), COLOR_BTNTEXT}, {qRgb(128, 128, 128), COLOR_BTNSHADOW},
                       {qRgb(192, 192, 192), COLOR_BTNFACE}, {qRgb(255, 255, 255), COLOR_BTNHIGHLIGHT}};
    QRgb to[4];
    for (int i = 0; i < 4; ++i) {
        // System colours are read once before the pixel loop rather than for every pixel.
        const COLORREF c = GetSysColor(map[i].sysColor);
        to[i] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            for (int i = 0; i < 4; ++i)
                if ((line[x] | 0xFF000000u) == map[i].from) {
                    line[x] = to[i];
                    break;
                }
    }
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->Attach(image))
        return nullptr;
    return bitmap;
}

void FillRectWithPattern(CDC* dc, const RECT& rect)
{
    if (!dc)
        return;
    // The pattern is reloaded on every call, and the brush and bitmap are released on return.
    QImage image(QStringLiteral(":/bitmaps/364.png"));
    if (image.isNull())
        return;
    CBitmap bitmap;
    if (!bitmap.Attach(image))
        return;
    CBrush brush;
    if (!brush.CreatePatternBrush(&bitmap))
        return;
    // A transparent background mode keeps monochrome pattern gaps from being painted in the
    // background colour; the earlier mode is put back afterwards.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->FillRect(&rect, &brush);
    dc->SetBkMode(oldMode);
}

// ---- Drawing and colours ----

namespace {

// Draws with a one-pixel pen of colour XOR background in R2_XORPEN, so that
// drawing the same figure again restores the picture.
template <typename Draw>
void WithXorPen(CDC* dc, COLORREF background, COLORREF color, int penStyle, Draw draw)
{
    if (!dc)
        return;
    // The pen colour is color XOR background, so a background pixel XOR pen gives exactly color,
    // and a second pass XORs it back to background.
    CPen pen(penStyle, 1, (color ^ background) & 0xFFFFFF);
    CPen* oldPen = dc->SelectObject(&pen);
    // A hollow brush makes Rectangle draw its outline only, so the interior is left untouched by
    // the XOR.
    CGdiObject* oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    const int oldRop = dc->SetROP2(R2_XORPEN);
    const int oldBk = dc->SetBkMode(TRANSPARENT);
    draw();
    // Settings are restored in reverse order of selection, leaving the DC as the caller gave it.
    dc->SetBkMode(oldBk);
    dc->SetROP2(oldRop);
    if (oldBrush)
        dc->SelectObject(static_cast<CBrush*>(oldBrush));
    if (oldPen)
        dc->SelectObject(oldPen);
}

} // namespace

void DrawXorLine(CDC* dc, POINT from, POINT to, COLORREF background, COLORREF color, int penStyle)
{
    WithXorPen(dc, background, color, penStyle, [&] {
        dc->MoveTo(from);
        dc->LineTo(to);
    });
}

void DrawXorRect(CDC* dc, const RECT& rect, COLORREF background, COLORREF color, int penStyle)
{
    WithXorPen(dc, background, color, penStyle, [&] { dc->Rectangle(&rect); });
}

void Draw3dFrame(CDC* dc, const RECT& rect, int kind, COLORREF color)
{
    if (!dc)
        return;
    COLORREF hl = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF sh = GetSysColor(COLOR_BTNSHADOW);
    // When the frame colour equals the highlight or the shadow, that edge would vanish into it, so
    // darker fixed colours are used in its place.
    if (color == hl) {
        hl = RGB(192, 192, 192);
        sh = RGB(0, 0, 0);
    } else if (color == sh) {
        sh = RGB(0, 0, 0);
    }
    COLORREF first = color, second = color;
    if (kind == 1) {
        first = hl;
        second = sh;
    } else if (kind == 2) {
        first = sh;
        second = hl;
    }
    const RECT& r = rect;
    CPen firstPen(int(PS_SOLID), 1, first), secondPen(int(PS_SOLID), 1, second);
    CPen* old = dc->SelectObject(&firstPen);
    // Top and left edges are drawn with the first pen. LineTo leaves out its end pixel, so the top
    // edge stops at right - 2, which leaves the corner to the right edge.
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.right - 1, r.top);
    dc->MoveTo(r.left, r.top + 1);
    dc->LineTo(r.left, r.bottom - 1);
    dc->SelectObject(&secondPen);
    // Bottom and right edges are drawn with the second pen; the bottom edge runs to right - 1 so
    // it covers the bottom-right corner.
    dc->MoveTo(r.left, r.bottom - 1);
    dc->LineTo(r.right, r.bottom - 1);
    dc->MoveTo(r.right - 1, r.top);
    dc->LineTo(r.right - 1, r.bottom - 1);
    if (old)
        dc->SelectObject(old);
}

COLORREF SwapRB(COLORREF color)
{
    // For example, 0x00112233 becomes 0x00332211; any top byte is dropped.
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

bool ColorsNear(COLORREF a, COLORREF b, int tolerance)
{
    // The exact match is tested first, so a negative tolerance still accepts identical colours and
    // nothing else.
    if (a == b)
        return true;
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance
        && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance
        && std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

