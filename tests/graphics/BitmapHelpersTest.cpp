/*
 * Exercises the bitmap and device-context helpers: parsing of packed DIB headers, conversion
 * between bitmaps and global DIB blocks with or without a file header, pixel and logical sizes,
 * global block copy and compare, derived bitmaps, XOR drawing, 3D frames, colour helpers, font and
 * mapping helpers, and saving and loading through the image library. Inputs are built by hand,
 * with header fields written at the fixed byte offsets of the standard info and file headers.
 * Tests that depend on screen calibration set ScreenHeight and the pixel height first and reset
 * the pixel height to 0 afterwards. Every global block a test makes is released with GlobalFree
 * before it ends.
 */
#include "common/TestEnvironment.h"
#include "graphics/BitmapHelpers.h"
#include "graphics/DcHelpers.h"
#include "graphics/ImageLibrary.h"
#include "core/Settings.h"
#include "core/Units.h"
#include "platform/CPainterDC.h"
#include "platform/PackedDib.h"
#include "platform/SysColors.h"

#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Opaque white as a QRgb, with the alpha byte set, so filled images compare equal to white pixels
// read back.
constexpr QRgb kWhite = 0xFFFFFFFFu;

// Only biSize (offset 0), biBitCount (14), biCompression (16) and biClrUsed (32) are written;
// width, height and planes stay zero, which is enough for the colour-count and table-size helpers.
std::vector<BYTE> InfoHeader(WORD bits, DWORD clrUsed, DWORD compression = BI_RGB)
{
    std::vector<BYTE> h(40, 0);
    const DWORD size = 40;
    std::memcpy(h.data(), &size, 4);
    std::memcpy(h.data() + 14, &bits, 2);
    std::memcpy(h.data() + 16, &compression, 4);
    std::memcpy(h.data() + 32, &clrUsed, 4);
    return h;
}

// A whole 1 x 1 picture: the header, its masks (5-5-5) or colour table, one row.
std::vector<BYTE> OnePixelDib(WORD bits, DWORD clrUsed, DWORD compression = BI_RGB)
{
    std::vector<BYTE> d = InfoHeader(bits, clrUsed, compression);
    const LONG one = 1;
    const WORD planes = 1;
    // Width at offset 4, height at offset 8, planes at offset 12 of the info header.
    std::memcpy(d.data() + 4, &one, 4);
    std::memcpy(d.data() + 8, &one, 4);
    std::memcpy(d.data() + 12, &planes, 2);
    // The three 5-5-5 masks go right after the 40-byte header, 12 bytes in all.
    if (compression == BI_BITFIELDS)
        for (DWORD mask : {DWORD(0x7C00), DWORD(0x03E0), DWORD(0x001F)})
            d.insert(d.end(), reinterpret_cast<const BYTE*>(&mask), reinterpret_cast<const BYTE*>(&mask) + 4);
    // The four bytes at the end are the single row: one pixel of up to 32 bits, padded to a 4-byte
    // boundary, always fits in 4 bytes.
    d.resize(d.size() + DIBPaletteSize(d.data()) + 4, 0);
    return d;
}

TEST(DibStructure, ColourCountsTableSizesAndBitsOffset)
{
    // A 24-bit picture with biClrUsed 0 has no table; a non-zero biClrUsed is taken as given; 1
    // and 8 bits default to 2 and 256 entries.
    EXPECT_EQ(DIBNumColors(InfoHeader(24, 0).data()), 0u);
    EXPECT_EQ(DIBNumColors(InfoHeader(24, 5).data()), 5u);
    EXPECT_EQ(DIBNumColors(InfoHeader(1, 0).data()), 2u);
    EXPECT_EQ(DIBNumColors(InfoHeader(8, 0).data()), 256u);
    // Sixteen 4-byte RGBQUAD entries: 16 × 4 = 64.
    EXPECT_EQ(DIBPaletteSize(InfoHeader(4, 0).data()), 64u);
    BITMAPCOREHEADER core;
    core.bcBitCount = 4;
    // A core header's table has 3-byte entries, so 16 entries take 16 × 3 = 48 bytes.
    EXPECT_EQ(DIBPaletteSize(reinterpret_cast<const BYTE*>(&core)), 48u);

    std::vector<BYTE> plain = OnePixelDib(8, 3);
    // Three 4-byte table entries follow the 40-byte header: 40 + 12.
    EXPECT_EQ(FindDIBBits(plain.data(), plain.size()) - plain.data(), 40 + 12);
    // The three masks of a BI_BITFIELDS picture lie before the pixels.
    const std::vector<BYTE> fields = OnePixelDib(16, 0, BI_BITFIELDS);
    EXPECT_EQ(FindDIBBits(fields.data(), fields.size()) - fields.data(), 40 + 12);
    // A block cut short of its row has no bits.
    plain.pop_back();
    // One byte short, the 4-byte row no longer fits, so no bits pointer is given.
    EXPECT_EQ(FindDIBBits(plain.data(), plain.size()), nullptr);
}

// One colour throughout except the bottom-right pixel, so a flipped or shifted read-back shows.
std::unique_ptr<CBitmap> ThreeByTwo()
{
    auto bmp = std::make_unique<CBitmap>();
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(qRgb(10, 20, 30));
    img.setPixel(2, 1, qRgb(200, 100, 0));
    bmp->Attach(img);
    return bmp;
}

TEST(DibConversion, BitmapToDibPadsRowsAndReadsBackWithOrWithoutFileHeader)
{
    // A 768-pixel screen 9 inches tall: 85.33 pixels per inch.
    ScreenHeight = 9.0;
    SetScreenPixelHeightForTest(768);
    const auto bmp = ThreeByTwo();
    // Packed without and with the 14-byte file header, at 24 bits a pixel.
    HGLOBAL plain = BitmapToDIB(bmp.get(), 24, false);
    HGLOBAL withHeader = BitmapToDIB(bmp.get(), 24, true);
    ASSERT_TRUE(plain && withHeader);
    // A 3-pixel 24-bit row is 9 bytes, padded to 12; two rows make 24, and 24 bits have no table.
    EXPECT_EQ(GlobalSize(plain), 40u + 12 * 2);
    EXPECT_EQ(GlobalSize(withHeader), 14u + 40 + 12 * 2);
    {
        CGlobalLock lock(withHeader);
        DWORD off, size;
        // bfSize sits at offset 2 and bfOffBits at offset 10 of the file header.
        std::memcpy(&size, lock.data() + 2, 4);
        std::memcpy(&off, lock.data() + 10, 4);
        // Pixels start right after both headers: 14 + 40 = 54.
        EXPECT_EQ(off, 54u);
        EXPECT_EQ(size, GlobalSize(withHeader));
        LONG ppm;
        // biXPelsPerMeter, 24 bytes into the info header that follows the 14-byte file header.
        std::memcpy(&ppm, lock.data() + 14 + 24, 4);
        // 768 / 9 = 85.33 pixels an inch, over 0.0254 metres an inch, is 3359.58, stored as 3359.
        EXPECT_EQ(ppm, 3359);
    }
    // The calibration is cleared before reading back; both blocks must then give the same pixels
    // as the source.
    SetScreenPixelHeightForTest(0);
    for (HGLOBAL h : {plain, withHeader}) {
        const auto back = DIBToBitmap(h);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Image(), bmp->Image());
    }
    int w = 0, ht = 0;
    EXPECT_FALSE(GetBmpPixelSize(plain, &w, &ht));   // only "BM" blocks
    EXPECT_TRUE(GetBmpPixelSize(withHeader, &w, &ht));
    EXPECT_EQ(CSize(w, ht), CSize(3, 2));
    GlobalFree(plain);
    GlobalFree(withHeader);
}

// 768 pixels over 9 inches at 3 units a pixel makes 256 units an inch; for the 127, 48 pixels at
// 3780 a metre are 127.98 units.
TEST(DibConversion, LogicalSizeDividesInRealNumbers)
{
    // A 768-pixel screen 9 inches tall: 3 units a pixel.
    ScreenHeight = 9.0;
    SetScreenPixelHeightForTest(768);
    QImage img(96, 48, QImage::Format_RGB32);
    img.fill(Qt::white);
    const struct {
        LONG ppm;
        CSize size;
    } cases[] = {
        // 96 pixels at 3780 per metre are one inch: 255.97 units, truncated.
        {3780, {255, 127}},
        // One pixel per metre is still a real resolution, not "unknown".
        {1, {967559, 483779}},
        // Without a resolution the screen calibration sizes the picture, as
        // it sizes every pixel picture.
        {0, {288, 144}},
    };
    for (const auto& c : cases) {
        // Each picture carries a file header and the case's resolution on both axes.
        const std::vector<BYTE> dib = ImageToDib(img, 24, true, c.ppm, c.ppm);
        HGLOBAL h = GlobalFromBytes(dib.data(), dib.size());
        int w = 0, ht = 0;
        EXPECT_TRUE(GetBmpSizeLogical(h, &w, &ht)) << c.ppm;
        EXPECT_EQ(CSize(w, ht), c.size) << c.ppm;
        GlobalFree(h);
    }
    // Restores the cleared calibration so later tests are not affected.
    SetScreenPixelHeightForTest(0);
}

TEST(DibConversion, BrokenBlocksGiveNoBitmap)
{
    // A null handle gives no bitmap.
    EXPECT_FALSE(DIBToBitmap(nullptr));
    // Starts like a file header but is far too short to hold one.
    const BYTE junk[] = {'B', 'M', 1, 2, 3};
    HGLOBAL h = GlobalFromBytes(junk, sizeof junk);
    EXPECT_FALSE(DIBToBitmap(h));
    int w, ht;
    EXPECT_FALSE(GetBmpSizeLogical(h, &w, &ht));
    GlobalFree(h);
}

// The size of a "BM" block comes from its info header alone: a block cut
// short in its rows still reports it, though it draws nothing.
TEST(DibConversion, PixelSizeNeedsOnlyTheHeaders)
{
    QImage img(7, 5, QImage::Format_RGB32);
    img.fill(Qt::red);
    // File header included, resolution left at zero.
    std::vector<BYTE> dib = ImageToDib(img, 24, true, 0, 0);
    // Both headers survive with 3 bytes of the first row; a 7-pixel 24-bit row needs 21, padded to
    // 24.
    dib.resize(14 + 40 + 3); // the rows cut off
    HGLOBAL cut = GlobalFromBytes(dib.data(), dib.size());
    EXPECT_FALSE(DIBToBitmap(cut));
    int w = 0, ht = 0;
    EXPECT_TRUE(GetBmpPixelSize(cut, &w, &ht));
    EXPECT_EQ(CSize(w, ht), CSize(7, 5));
    // A top-down picture (negative height) is as tall as its height says.
    const LONG topDown = -5;
    // biHeight sits at offset 8 of the info header.
    std::memcpy(dib.data() + 14 + 8, &topDown, 4);
    HGLOBAL flipped = GlobalFromBytes(dib.data(), dib.size());
    EXPECT_TRUE(GetBmpPixelSize(flipped, &w, &ht));
    EXPECT_EQ(CSize(w, ht), CSize(7, 5));
    GlobalFree(flipped);
    // A header whose size in logical units passes the int range, either way,
    // gives none (its pixel size is still read).
    const LONG wide = 2000000000, onePerMetre = 1;
    // One pixel a metre makes a 2,000,000,000-pixel width 2,000,000,000 metres wide, far past what
    // an int holds in logical units.
    std::memcpy(dib.data() + 14 + 24, &onePerMetre, 4);
    std::memcpy(dib.data() + 14 + 28, &onePerMetre, 4);
    for (const LONG width : {wide, LONG(-wide)}) {
        std::memcpy(dib.data() + 14 + 4, &width, 4);
        HGLOBAL huge = GlobalFromBytes(dib.data(), dib.size());
        EXPECT_TRUE(GetBmpPixelSize(huge, &w, &ht));
        // The pixel width comes back as stored, sign included for the negative case.
        EXPECT_EQ(w, width);
        EXPECT_FALSE(GetBmpSizeLogical(huge, &w, &ht));
        GlobalFree(huge);
    }
    // 53 bytes leave the 40-byte info header one byte short.
    dib.resize(14 + 39); // the info header itself cut
    HGLOBAL headless = GlobalFromBytes(dib.data(), dib.size());
    EXPECT_FALSE(GetBmpPixelSize(headless, &w, &ht));
    GlobalFree(cut);
    GlobalFree(headless);
}

TEST(GlobalBlocks, CopyAndCompare)
{
    // A zero-length request gives no block at all.
    EXPECT_EQ(GlobalFromBytes("x", 0), nullptr);
    HGLOBAL a = GlobalFromBytes("abcd", 4);
    HGLOBAL b = CopyGlobalBlock(a);
    HGLOBAL c = GlobalFromBytes("abce", 4);
    HGLOBAL d = GlobalFromBytes("abc", 3);
    // A handle compares equal to itself, and a copy to its source.
    EXPECT_TRUE(GlobalBlocksEqual(a, a));
    EXPECT_TRUE(GlobalBlocksEqual(a, b));
    EXPECT_FALSE(GlobalBlocksEqual(a, c));
    // A shorter block is unequal even though its bytes match the start of the other.
    EXPECT_FALSE(GlobalBlocksEqual(a, d));
    EXPECT_FALSE(GlobalBlocksEqual(a, nullptr));
    for (HGLOBAL h : {a, b, c, d})
        GlobalFree(h);
}

TEST(DerivedBitmaps, CropNeedsARectangleInside)
{
    auto bmp = ThreeByTwo();
    // Right edge 4 passes the width of 3.
    EXPECT_FALSE(CropBitmap(bmp.get(), RECT{1, 0, 4, 2}, false));
    // Left equals right, so the rectangle has no width.
    EXPECT_FALSE(CropBitmap(bmp.get(), RECT{2, 0, 2, 2}, false));
    // A negative left edge lies outside.
    EXPECT_FALSE(CropBitmap(bmp.get(), RECT{-1, 0, 2, 2}, false));
    // The last argument asks for the source bitmap to be deleted once cropped.
    const auto crop = CropBitmap(bmp.get(), RECT{2, 1, 3, 2}, true);
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->GetSize(), CSize(1, 1));
    // The one crop pixel is the distinct bottom-right pixel of the source.
    EXPECT_EQ(crop->Image().pixel(0, 0), qRgb(200, 100, 0));
    EXPECT_FALSE(bmp->IsCreated());   // deleted as asked
}

// A 3 x 1 bitmap: magenta (the transparent colour), red, magenta.
CBitmap KeyedBitmap()
{
    QImage img(3, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 0, 255));
    img.setPixel(1, 0, qRgb(255, 0, 0));
    img.setPixel(2, 0, qRgb(255, 0, 255));
    CBitmap bmp;
    bmp.Attach(img);
    return bmp;
}

TEST(DerivedBitmaps, TransparentDrawingFlattenSilhouetteAndEmboss)
{
    const COLORREF magenta = RGB(255, 0, 255);
    CBitmap bmp = KeyedBitmap();
    // A copy of the source image, to show that drawing leaves the bitmap itself unchanged.
    const QImage original = bmp.Image().copy();
    QImage target(4, 1, QImage::Format_RGB32);
    target.fill(qRgb(0, 0, 255));
    {
        CPainterDC dc(&target);
        // Placed at x = 1, the bitmap covers target pixels 1 to 3; its keyed pixels leave the blue
        // showing.
        DrawTransparentBitmap(&dc, &bmp, 1, 0, magenta, false);
    }
    EXPECT_EQ(target.pixel(1, 0), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(2, 0), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(3, 0), qRgb(0, 0, 255));
    EXPECT_EQ(bmp.Image(), original);

    // Under a mapping of two pixels to the unit the bitmap keeps its own size
    // in pixels: it is neither stretched nor shrunk by the mapping.
    QImage wide(4, 2, QImage::Format_RGB32);
    wide.fill(qRgb(255, 0, 255));
    wide.setPixel(1, 0, qRgb(255, 0, 0));
    wide.setPixel(2, 1, qRgb(255, 0, 0));
    CBitmap wideBmp;
    wideBmp.Attach(wide);
    QImage mapped(10, 4, QImage::Format_RGB32);
    mapped.fill(qRgb(0, 0, 255));
    {
        CPainterDC dc(&mapped);
        // One logical unit maps to two device pixels on each axis.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1, 1);
        dc.SetViewportExt(2, 2);
        DrawTransparentBitmap(&dc, &wideBmp, 1, 0, magenta, false);
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x) {
            // Logical x = 1 lands at device x = 2; the bitmap's red pixels (1, 0) and (2, 1) are
            // then added unscaled, giving (3, 0) and (4, 1).
            const bool red = (x == 3 && y == 0) || (x == 4 && y == 1);
            EXPECT_EQ(mapped.pixel(x, y), red ? qRgb(255, 0, 0) : qRgb(0, 0, 255)) << x << "," << y;
        }

    // Keyed pixels take the given green; the red pixel keeps its colour.
    const auto flat = FlattenTransparentBitmap(&bmp, magenta, RGB(0, 255, 0), false);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->Image().pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(flat->Image().pixel(1, 0), qRgb(255, 0, 0));

    // Pixels that are not keyed take the silhouette colour; keyed pixels keep magenta.
    const auto sil = SilhouetteBitmap(&bmp, magenta, RGB(1, 2, 3), false);
    ASSERT_TRUE(sil);
    EXPECT_EQ(sil->Image().pixel(1, 0), qRgb(1, 2, 3));
    EXPECT_EQ(sil->Image().pixel(0, 0), qRgb(255, 0, 255));

    // Emboss: the shadow silhouette at (0, 0), the highlight one at (1, 1).
    QImage two(3, 2, QImage::Format_RGB32);
    two.fill(qRgb(255, 0, 255));
    two.setPixel(1, 0, qRgb(255, 0, 0));
    CBitmap twoRows;
    twoRows.Attach(two);
    const auto emb = EmbossBitmap(&twoRows, magenta, RGB(0, 255, 0), false);
    ASSERT_TRUE(emb);
    // Expected colours come from the system colours, so the check holds for any system colour
    // scheme.
    const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW),
                   light = GetSysColor(COLOR_BTNHIGHLIGHT);
    auto rgb = [](COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); };
    // (0, 0) is keyed and no silhouette reaches it; the red pixel (1, 0) takes the shadow, and its
    // highlight copy moved by (1, 1) lands on (2, 1).
    EXPECT_EQ(emb->Image().pixel(0, 0), rgb(face));
    EXPECT_EQ(emb->Image().pixel(1, 0), rgb(shadow));
    EXPECT_EQ(emb->Image().pixel(2, 1), rgb(light));
    EXPECT_EQ(emb->Image().pixel(1, 1), rgb(face));
}

TEST(XorDrawing, LinesRectanglesAndDottedRectanglesUndoThemselves)
{
    QImage img(12, 10, QImage::Format_RGB32);
    img.fill(kWhite);
    img.setPixel(3, 3, qRgb(9, 9, 9));
    const QImage before = img.copy();
    CPainterDC dc(&img);
    // The first XOR draw over white shows the drawing colour.
    DrawXorLine(&dc, POINT{0, 0}, POINT{11, 9}, RGB(255, 255, 255), RGB(255, 0, 0), int(PS_SOLID));
    dc.Flush();
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 0));   // red over white
    // Drawing the same line a second time restores it; the dotted rectangle is drawn twice for the
    // same reason.
    DrawXorLine(&dc, POINT{0, 0}, POINT{11, 9}, RGB(255, 255, 255), RGB(255, 0, 0), int(PS_SOLID));
    DrawXorRect(&dc, RECT{1, 1, 9, 8}, RGB(255, 255, 255), RGB(0, 0, 255), int(PS_DOT));
    DrawXorRect(&dc, RECT{1, 1, 9, 8}, RGB(255, 255, 255), RGB(0, 0, 255), int(PS_DOT));
    // Flushed before comparing, so everything drawn so far is in the image.
    dc.Flush();
    EXPECT_EQ(img, before);
    // The raster operation is back to the plain copy pen after the XOR drawing.
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);

    // The dotted rectangle over the whole image changes it, and a second identical call restores
    // it.
    DrawXorDotRect(0, 0, 12, 10, &dc);
    dc.Flush();
    EXPECT_NE(img, before);
    DrawXorDotRect(0, 0, 12, 10, &dc);
    dc.Flush();
    EXPECT_EQ(img, before);
}

TEST(Frames, ThreeDFrameEndPointsAndColourSwap)
{
    QImage img(6, 5, QImage::Format_RGB32);
    img.fill(kWhite);
    {
        CPainterDC dc(&img);
        // Width 1 in red; where each line starts and ends shows in the corner pixels.
        Draw3dFrame(&dc, RECT{0, 0, 6, 5}, 1, RGB(255, 0, 0));
    }
    const COLORREF hl = GetSysColor(COLOR_BTNHIGHLIGHT), sh = GetSysColor(COLOR_BTNSHADOW);
    auto rgb = [](COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); };
    // The top and left lines are in highlight; the top stops at x = 4 and the left at y = 3,
    // leaving the last column and row to the shadow lines.
    EXPECT_EQ(img.pixel(0, 0), rgb(hl));
    EXPECT_EQ(img.pixel(4, 0), rgb(hl));
    EXPECT_EQ(img.pixel(0, 3), rgb(hl));
    EXPECT_EQ(img.pixel(0, 4), rgb(sh));   // the bottom line starts at the left
    EXPECT_EQ(img.pixel(5, 4), rgb(sh));
    EXPECT_EQ(img.pixel(5, 0), rgb(sh));   // the right line starts at the top

    // A frame in the highlight colour itself uses 0xC0C0C0 and black.
    QImage img2(4, 4, QImage::Format_RGB32);
    img2.fill(qRgb(1, 1, 1));
    {
        CPainterDC dc(&img2);
        // Width 2 in the highlight colour: black at the top-left, 192 grey at the bottom-right.
        Draw3dFrame(&dc, RECT{0, 0, 4, 4}, 2, hl);
    }
    EXPECT_EQ(img2.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img2.pixel(3, 3), qRgb(192, 192, 192));

    // A frame in the shadow colour keeps the highlight and shades in black.
    img2.fill(qRgb(1, 1, 1));
    {
        CPainterDC dc(&img2);
        Draw3dFrame(&dc, RECT{0, 0, 4, 4}, 1, sh);
    }
    EXPECT_EQ(img2.pixel(0, 0), rgb(hl));
    EXPECT_EQ(img2.pixel(3, 3), qRgb(0, 0, 0));
}

TEST(Colours, SwapAndNearness)
{
    // Red and blue bytes change places and the top byte is dropped: 0xFF112233 becomes 0x00332211.
    EXPECT_EQ(SwapRB(0xFF112233u), 0x00332211u);
    struct Case { COLORREF a, b; int tol; bool near; };
    // Channel differences of 1, 2 and 3 are near at tolerance 3 but not at 2, so each channel is
    // held to the tolerance rather than their sum; 26 exceeds 25 on a single channel.
    const Case cases[] = {
        {RGB(10, 10, 10), RGB(11, 12, 13), 3, true},
        {RGB(10, 10, 10), RGB(11, 12, 13), 2, false},
        {RGB(5, 5, 5), RGB(5, 5, 5), 0, true},
        {RGB(0, 0, 0), RGB(0, 0, 26), 25, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorsNear(c.a, c.b, c.tol), c.near) << c.a << " " << c.b;
}

TEST(DcHelpers, CharWidthsBoldTestAndMappingCopy)
{
    QImage img(10, 10, QImage::Format_RGB32);
    CPainterDC dc(&img);
    LOGFONT lf;
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    ASSERT_TRUE(RequireFontFamily(kTestSansFamily));
    SetLogFontFace(lf, kTestSansFamily);
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    ABC table[3];
    // For each character the A, B and C widths must add up to the advance width the DC reports.
    FillCharWidths(&dc, 'a', 'c', table);
    int widths[3];
    dc.GetCharWidth('a', 'c', widths);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table[i].abcA + int(table[i].abcB) + table[i].abcC, widths[i]);
    EXPECT_FALSE(IsSimulatedBold(&dc));   // not heavy
    lf.lfWeight = FW_BOLD;
    CFont bold;
    bold.CreateFontIndirect(&lf);
    dc.SelectObject(&bold);
    EXPECT_FALSE(IsSimulatedBold(&dc));   // the face has a bold member
    // A family with no bold member is emboldened.
    const QString regularOnly = RegularOnlyTestFamily();
    ASSERT_FALSE(regularOnly.isEmpty());
    // Confirms the premise: the family has no bold style at all.
    ASSERT_FALSE(QFontDatabase::styles(regularOnly).join(' ').contains("Bold"));
    SetLogFontFace(lf, regularOnly.toLatin1().constData());
    CFont emboldened;
    emboldened.CreateFontIndirect(&lf);
    dc.SelectObject(&emboldened);
    EXPECT_TRUE(IsSimulatedBold(&dc)) << regularOnly.toStdString();
    dc.SelectObject(&font);

    // A second DC on the same image, starting with default mapping.
    CPainterDC other(&img);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(256, 256);
    dc.SetViewportExt(96, -96);
    dc.SetViewportOrg(5, 7);
    dc.SetWindowOrg(-3, 4);
    // Copies mode, extents and origins from dc to other.
    CopyDCMapping(&other, &dc);
    EXPECT_EQ(other.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(other.GetViewportExt(), CSize(96, -96));
    EXPECT_EQ(other.GetWindowOrg(), CPoint(-3, 4));
    // The same logical point must reach the same device point through both DCs.
    POINT p{100, 100}, q{100, 100};
    dc.LPtoDP(&p);
    other.LPtoDP(&q);
    EXPECT_EQ(p.x, q.x);
    EXPECT_EQ(p.y, q.y);
}

TEST(ImageLibrary, SavesAndLoadsThroughTheLibrary)
{
    QTemporaryDir dir;
    // The library is initialised before any save or load.
    ImageLibraryInitialise();
    QImage img(5, 4, QImage::Format_RGB32);
    img.fill(qRgb(200, 10, 60));
    img.setPixel(1, 1, qRgb(0, 0, 0));
    CBitmap bmp;
    bmp.Attach(img);
    HGLOBAL dib = BitmapToDIB(&bmp, 24, true);
    for (int format : {IMAGE_FORMAT_BMP, IMAGE_FORMAT_PNG, IMAGE_FORMAT_GIF, IMAGE_FORMAT_TIFF}) {
        const QString file = dir.filePath(QStringLiteral("pic%1").arg(format));
        EXPECT_TRUE(SaveImageFile(format, dib, file, 100)) << format;
        int has = -1;
        COLORREF key = 0;
        HGLOBAL loaded = LoadImageFile(format, file, &has, &key);
        EXPECT_TRUE(loaded) << format;
        const auto back = DIBToBitmap(loaded);
        // With nothing decoded, the load expectation above has already failed; the pixel checks
        // are skipped.
        if (!back)
            continue;
        // The lossless formats must keep both the black pixel and the fill colour exactly.
        EXPECT_EQ(back->Image().pixel(1, 1), qRgb(0, 0, 0)) << format;
        EXPECT_EQ(back->Image().pixel(0, 0), qRgb(200, 10, 60)) << format;
        GlobalFree(loaded);
    }
    // JPEG goes through 24 bits with the quality in the flags; lossy, so near.
    {
        // One flat colour, so lossy blocks have no edges to blur; the centre pixel is checked
        // within 8 per channel.
        QImage flat(16, 16, QImage::Format_RGB32);
        flat.fill(qRgb(200, 10, 60));
        CBitmap flatBmp;
        flatBmp.Attach(flat);
        HGLOBAL flatDib = BitmapToDIB(&flatBmp, 24, true);
        const QString file = dir.filePath("pic.jpg");
        EXPECT_TRUE(SaveImageFile(IMAGE_FORMAT_JPEG, flatDib, file, 95));
        // Null outputs are passed for the transparency flag and colour.
        HGLOBAL loaded = LoadImageFile(IMAGE_FORMAT_JPEG, file, nullptr, nullptr);
        const auto back = DIBToBitmap(loaded);
        ASSERT_TRUE(back);
        const QRgb c = back->Image().pixel(8, 8);
        EXPECT_NEAR(qRed(c), 200, 8);
        EXPECT_NEAR(qBlue(c), 60, 8);
        GlobalFree(loaded);
        GlobalFree(flatDib);
    }
    // A GIF whose transparent index is 1 (green) in a four-colour palette: the
    // transparent colour is that entry, not the last entry of the table.
    {
        const QString file = dir.filePath("keyed.gif");
        QFile gif(file);
        ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
        gif.write(QByteArray::fromHex("47494638396102000100810000" "FF000000FF000000FFFFFFFF"
                                      "21F90401000001" "00" "2C000000000200010000" "0202440A00" "3B"));
        gif.close();
        int has = 0;
        COLORREF key = 0;
        HGLOBAL loaded = LoadImageFile(IMAGE_FORMAT_GIF, file, &has, &key);
        EXPECT_TRUE(loaded);
        // The flag is 1 when the file defines a transparent colour.
        EXPECT_EQ(has, 1);
        EXPECT_EQ(key, RGB(0, 255, 0));
        GlobalFree(loaded);
    }
    // The library has no PCX writer.
    EXPECT_FALSE(SaveImageFile(IMAGE_FORMAT_PCX, dib, dir.filePath("pic.pcx"), 100));
    // A GIF header claiming 65535 x 65535 pixels is refused before decoding.
    const QString huge = dir.filePath("huge.gif");
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("GIF89a\xFF\xFF\xFF\xFF\x00\x00\x00;", 14));
    f.close();
    int has = 0;
    // The refusal gives no block.
    EXPECT_EQ(LoadImageFile(IMAGE_FORMAT_GIF, huge, &has, nullptr), nullptr);
    GlobalFree(dib);
}

} // namespace
