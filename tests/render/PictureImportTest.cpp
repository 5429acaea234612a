// Picture import: file types, the chooser's tables, the clipboard bitmap's
// header and the load pipeline's clean-up.
#include "common/PictureFiles.h"
#include "graphics/ImageLibrary.h"
#include "platform/GlobalMem.h"
#include "platform/MetaFixtures.h"
#include "platform/metafile/CEmfRecorderDC.h"
#include "platform/metafile/MetaFileHandles.h"
#include "platform/PackedDib.h"
#include "render/ArgbBitmaps.h"
#include "render/PictureClipboard.h"
#include "render/PictureImport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// Because ASSERT_TRUE sits in a void helper, a failed open ends only this helper; the failure is
// recorded but the calling test goes on and then reads a path that holds nothing.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The QFile closes when it leaves scope at the end of the helper, so the bytes are in the file
    // before the caller hands the path to the loader.
    f.write(bytes);
}
} // namespace

// The expected types show the rules. Matching the extension ignores case (good.BMP, a.JPEG). Files
// that exist are also checked by content. Names with no file behind them get their type from the
// extension alone: .jpe and .jpeg give 4, .tif gives 6, .tiff gives 0, and an unknown extension
// gives 0.
TEST(PictureImport, FileTypesByExtensionAndContent)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    // Six bytes starting with "BM" are enough for type 1. The same length with another start in
    // bad.bmp gives 0, so a .bmp extension alone does not make a bitmap.
    WriteBytes(d.filePath("good.BMP"), "BMxxxx");
    WriteBytes(d.filePath("bad.bmp"), "XXxxxx");
    // A .wmf that holds only two bytes is refused (type 0).
    WriteBytes(d.filePath("short.wmf"), "\xD7\xCD");
    // A .emf of 100 filler bytes is long enough to hold a header but does not contain one, so its
    // type is 0.
    WriteBytes(d.filePath("fake.emf"), QByteArray(100, 'x'));
    const struct {
        const char* name;
        int type;
    } cases[] = {{"good.BMP", 1}, {"bad.bmp", 0},  {"short.wmf", 0}, {"fake.emf", 0}, {"a.jpe", 4},
                 {"a.JPEG", 4},   {"a.png", 5},    {"a.tif", 6},     {"a.tiff", 0},   {"a.gif", 7},
                 {"a.pcx", 8},    {"a.txt", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPictureFileType(d.filePath(c.name)), c.type) << c.name;
    // An empty path gives type 0 rather than failing.
    EXPECT_EQ(GetPictureFileType(QString()), 0);
}

// Types 1 to 8 go through ImportTypeToFilter and back through ImportFilterToType and must come out
// unchanged, which keeps the two tables each other's inverse.
TEST(PictureImport, ChooserTablesGoBothWays)
{
    const std::string filter = BuildImportFilter();
    // rfind from position 0 can only match at the very start, so this checks that the filter
    // begins with the All Graphics entry.
    EXPECT_EQ(filter.rfind("All Graphics|", 0), 0u);
    // TIFF has its own type only.
    EXPECT_EQ(filter.find("*.TIF;"), std::string::npos);
    // The filter string ends with two bars, one closing the last pattern and one ending the list.
    EXPECT_EQ(filter.substr(filter.size() - 2), "||");
    for (int type = 1; type <= 8; ++type) {
        std::string ext;
        int index = 0;
        ImportTypeToFilter(type, ext, index);
        EXPECT_EQ(ImportFilterToType(index), type) << type;
        EXPECT_FALSE(ext.empty());
    }
    // ext starts out non-empty, so the empty check below proves that type 0 clears it instead of
    // leaving it as it was.
    std::string ext = "x";
    int index = 0;
    ImportTypeToFilter(0, ext, index);
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(ext.empty());
    // Index 1, the All Graphics entry, and index 10, the All Files entry, both give type 0, so
    // neither picks a single file type.
    EXPECT_EQ(ImportFilterToType(1), 0);
    EXPECT_EQ(ImportFilterToType(10), 0);
}

// Filter indexes count from 1 in the order of the string above. Index 1 is All Graphics, 2 is WMF,
// 3 EMF, 4 BMP/DIB, 5 JPG, 6 PNG, 7 TIF, 8 GIF, 9 PCX and 10 All Files. Any type outside 1 to 8,
// such as 9 or -1, falls back to index 1 with an empty extension.
TEST(PictureImport, ChooserFilterAndIndexesAreExact)
{
    EXPECT_EQ(BuildImportFilter(),
              "All Graphics|*.WMF;*.EMF;*.BMP;*.DIB;*.JPG;*.PNG;*.GIF;*.PCX|"
              "WMF - Windows Metafiles|*.wmf|EMF - Windows Enhanced Metafiles|*.emf|"
              "BMP, DIB - Windows Bitmaps|*.BMP;*.DIB|JPG - JPEG Bitmaps|*.JPG|"
              "PNG - Portable Network Graphics|*.PNG|TIF - TIFF Bitmaps|*.TIF|"
              "GIF - Graphics Interchange Format Bitmaps|*.GIF|PCX - PaintBrush Bitmaps|*.PCX|"
              "All Files (*.*)|*.*||");
    const struct {
        int type;
        const char* ext;
        int index;
    } toFilter[] = {{1, "BMP", 4}, {2, "WMF", 2}, {3, "EMF", 3}, {4, "JPG", 5}, {5, "PNG", 6},
                    {6, "TIF", 7}, {7, "GIF", 8}, {8, "PCX", 9}, {9, "", 1},    {-1, "", 1}};
    for (const auto& c : toFilter) {
        std::string ext = "x";
        int index = 0;
        ImportTypeToFilter(c.type, ext, index);
        EXPECT_EQ(ext, c.ext) << c.type;
        EXPECT_EQ(index, c.index) << c.type;
    }
    // Filter index -> type, for indexes 0 to 11.
    const int toType[] = {0, 0, 2, 3, 1, 4, 5, 6, 7, 8, 0, 0};
    // The table reads from index to type, so the 1 at position 4 means the BMP/DIB entry gives
    // type 1. Indexes 0, 1, 10 and 11 give 0.
    for (int index = 0; index < int(std::size(toType)); ++index)
        EXPECT_EQ(ImportFilterToType(index), toType[index]) << index;
}

// The returned block is the clipboard DIB with a 14-byte file header in front. Its pixel offset is
// 14 + 40 plus whatever comes between header and pixels. Worked through the cases: 8-bit with 0
// colours used gives 256 × 4 = 1024; 2 colours used gives 8; 32-bit with compression 3 gives three
// 4-byte masks, 12; 24-bit gives 0 unless it lists colours, where 16 used gives 64.
TEST(PictureImport, ClipboardDibHeaderCountsColourTableAndMasks)
{
    const struct {
        int bitCount;
        DWORD compression;
        DWORD coloursUsed;
        size_t extra;
        DWORD offset;
    } cases[] = {{8, 0, 0, 256 * 4, 14 + 40 + 1024},
                 {8, 0, 2, 2 * 4, 14 + 40 + 8},
                 {32, 3, 0, 12, 14 + 40 + 12},
                 {24, 0, 0, 0, 14 + 40},
                 // A true-colour bitmap may carry a palette too; its pixels follow it.
                 {24, 0, 16, 16 * 4, 14 + 40 + 64}};
    for (const auto& c : cases) {
        // The buffer holds a 40-byte info header, the colour table or masks, then 16 bytes of
        // pixels. Sixteen bytes hold the single row of a 1 × 1 picture at any depth tested here.
        std::vector<BYTE> dib(40 + c.extra + 16, 0);
        const DWORD header = 40;
        const WORD bits = WORD(c.bitCount);
        const LONG one = 1;  // a 1 x 1 picture, its one row among the 16 bytes
        // The header size, width, height, bit count, compression and colours-used fields are
        // written at their BITMAPINFOHEADER offsets 0, 4, 8, 14, 16 and 32. Every other field
        // stays zero.
        std::memcpy(dib.data(), &header, 4);
        std::memcpy(dib.data() + 4, &one, 4);
        std::memcpy(dib.data() + 8, &one, 4);
        std::memcpy(dib.data() + 14, &bits, 2);
        std::memcpy(dib.data() + 16, &c.compression, 4);
        std::memcpy(dib.data() + 32, &c.coloursUsed, 4);
        HGLOBAL h = ClipboardDibToBitmapBlock(dib.data(), dib.size());
        ASSERT_NE(h, nullptr);
        {
            // The lock lives in its own block so it is gone before GlobalFree runs on the same
            // handle.
            CGlobalLock lock(h);
            DWORD offset = 0, size = 0;
            std::memcpy(&offset, lock.data() + 10, 4);
            std::memcpy(&size, lock.data() + 2, 4);
            EXPECT_EQ(lock.data()[0], 'B');
            EXPECT_EQ(offset, c.offset) << c.bitCount << " " << c.coloursUsed;
            // The size field counts the whole block: the DIB as passed in plus the 14 header
            // bytes.
            EXPECT_EQ(size, dib.size() + 14);
        }
        GlobalFree(h);
    }
    // Ten bytes cannot hold even the 40-byte info header, so no block is made.
    const BYTE tiny[10] = {};
    EXPECT_EQ(ClipboardDibToBitmapBlock(tiny, sizeof tiny), nullptr);
}

// The background is 0xFFFFFF and both flags are true. A bitmap file then comes back as kind 9, an
// ARGB block that ARGBBlockToBitmap can read, with transparent 0. Pixels within 30 of white in
// every channel are set to white: 250 and 225 become 255. The 224 red is 31 off and is kept as it
// is.
TEST(PictureImport, BitmapNearWhiteIsSnappedAndBecomesAPixelBlock)
{
    QTemporaryDir dir;
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(qRgb(250, 250, 250));
    image.setPixel(5, 5, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(225, 225, 225));  // 30 off white in each channel: snapped
    image.setPixel(2, 0, qRgb(224, 240, 240));  // 31 off in red: kept
    const std::vector<BYTE> bmp = ImageToDib(image, 24, true);
    const QString path = QDir(dir.path()).filePath("p.bmp");
    WriteBytes(path, QByteArray(reinterpret_cast<const char*>(bmp.data()), int(bmp.size())));
    int kind = 0, w = 0, h = 0, transparent = 0;
    // kind, w, h and transparent are filled in by the call. The same argument pattern is used for
    // every file load below.
    HGLOBAL block = LoadGraphicFromFile(path, kind, w, h, 0xFFFFFF, true, true, transparent);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(kind, 9);
    EXPECT_EQ(transparent, 0);
    std::unique_ptr<QImage> out = ARGBBlockToBitmap(block);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(out->pixel(5, 5) & 0xFFFFFF, 0u);
    EXPECT_EQ(out->pixel(1, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(out->pixel(2, 0) & 0xFFFFFF, QRgb(0xE0F0F0));
    GlobalFree(block);
}

namespace {
// A palette picture whose transparency table has several alpha values; the
// fully transparent entry (1) is not the table's last.
QImage PalettePicture()
{
    // Each pixel x uses palette entry x, so the row shows each alpha value once: 255, 0, 128, 255.
    QImage image(4, 1, QImage::Format_Indexed8);
    image.setColorTable({qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 0), qRgba(0, 0, 255, 128), qRgba(0, 0, 0, 255)});
    for (int x = 0; x < 4; ++x)
        image.setPixel(x, 0, uint(x));
    return image;
}
} // namespace

// For both an alpha-channel PNG and a palette PNG, every pixel keeps its own alpha and transparent
// is reported as 1. The first pixel keeps its exact colour, so the 250 grey that a bitmap would
// have snapped to white stays 250.
TEST(PictureImport, PngKeepsItsOwnAlphaAndIsNotCleanedUp)
{
    QTemporaryDir dir;
    QImage argb(3, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(250, 250, 250, 255));  // near white: snapping would whiten it
    argb.setPixel(1, 0, qRgba(10, 20, 30, 128));
    argb.setPixel(2, 0, qRgba(0, 0, 0, 0));
    const struct {
        const char* name;
        QImage image;
        std::vector<int> alpha;
        QRgb first;
    } cases[] = {{"alpha channel", argb, {255, 128, 0}, qRgb(250, 250, 250)},
                 {"palette", PalettePicture(), {255, 0, 128, 255}, qRgb(255, 0, 0)}};
    for (const auto& c : cases) {
        const QString path = QDir(dir.path()).filePath(QString(c.name) + ".png");
        ASSERT_TRUE(c.image.save(path, "PNG"));
        int kind = 0, w = 0, h = 0, transparent = 0;
        HGLOBAL block = LoadGraphicFromFile(path, kind, w, h, 0xFFFFFF, true, true, transparent);
        ASSERT_NE(block, nullptr) << c.name;
        EXPECT_EQ(kind, 9) << c.name;
        EXPECT_EQ(transparent, 1) << c.name;
        const std::unique_ptr<QImage> out = ARGBBlockToBitmap(block);
        ASSERT_TRUE(out);
        // The width is asserted before the loop so that indexing c.alpha by x cannot run past the
        // expected values.
        ASSERT_EQ(out->width(), int(c.alpha.size()));
        for (int x = 0; x < out->width(); ++x)
            EXPECT_EQ(qAlpha(out->pixel(x, 0)), c.alpha[size_t(x)]) << c.name << " " << x;
        EXPECT_EQ(out->pixel(0, 0) & 0xFFFFFF, c.first & 0xFFFFFF) << c.name;
        GlobalFree(block);
    }
}

// The GIF is written with green passed as its key colour. On loading, the green pixels get alpha
// 0, while black and the 250 grey keep their exact opaque values.
TEST(PictureImport, GifTransparentEntryBecomesTransparentWithoutCleanUp)
{
    // Green is the GIF's transparent entry; the near-white pixel would be
    // snapped to white by the clean-up, which does not run for such a file.
    QTemporaryDir dir;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(qRgb(0, 255, 0));
    image.setPixel(3, 3, qRgb(0, 0, 0));
    image.setPixel(4, 4, qRgb(250, 250, 250));
    const QString path = QDir(dir.path()).filePath("t.gif");
    const COLORREF key = RGB(0, 255, 0);
    ASSERT_TRUE(ImageLibrarySave(IMAGE_FORMAT_GIF, image, path, 0, &key));
    int kind = 0, w = 0, h = 0, transparent = 0;
    HGLOBAL block = LoadGraphicFromFile(path, kind, w, h, 0xFFFFFF, true, true, transparent);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(kind, 9);
    EXPECT_EQ(transparent, 1);
    const std::unique_ptr<QImage> out = ARGBBlockToBitmap(block);
    ASSERT_TRUE(out);
    EXPECT_EQ(qAlpha(out->pixel(0, 0)), 0);
    EXPECT_EQ(out->pixel(3, 3), qRgba(0, 0, 0, 255));
    EXPECT_EQ(out->pixel(4, 4), qRgba(250, 250, 250, 255));
    GlobalFree(block);
}

// A run-length coded clipboard bitmap is refused, as its rows are not
// drawn; so are rows missing, and a header shorter than an info header or
// longer than the data that came.
TEST(PictureImport, ClipboardDibCompressedRowsAndBadHeaderSizes)
{
    // The lambda makes a zeroed buffer of size bytes and fills in header size, width, height, bit
    // count and compression at their info-header offsets.
    auto dib = [](DWORD header, WORD bits, DWORD compression, LONG width, LONG height, size_t size) {
        std::vector<BYTE> d(size, 0);
        std::memcpy(d.data(), &header, 4);
        std::memcpy(d.data() + 4, &width, 4);
        std::memcpy(d.data() + 8, &height, 4);
        std::memcpy(d.data() + 14, &bits, 2);
        std::memcpy(d.data() + 16, &compression, 4);
        return d;
    };
    // The 40 + 1024 + 40 bytes are a header, a 256-entry table and 40 bytes of pixels. An
    // uncompressed 64 × 64 8-bit picture needs 64 × 64 = 4096 bytes of rows, so the plain case
    // lacks rows. With compression 1 the same bytes are refused because they are run-length coded.
    std::vector<BYTE> rle = dib(40, 8, 1, 64, 64, 40 + 1024 + 40);
    EXPECT_EQ(ClipboardDibToBitmapBlock(rle.data(), rle.size()), nullptr);
    std::vector<BYTE> plain = dib(40, 8, 0, 64, 64, 40 + 1024 + 40);
    EXPECT_EQ(ClipboardDibToBitmapBlock(plain.data(), plain.size()), nullptr);  // rows missing
    // Header sizes 12 and 39 are below the 40 of an info header. A header size of 200 is larger
    // than the 60 bytes passed in.
    for (DWORD header : {12u, 39u, 200u}) {
        std::vector<BYTE> bad = dib(header, 24, 0, 1, 1, 60);
        EXPECT_EQ(ClipboardDibToBitmapBlock(bad.data(), bad.size()), nullptr) << header;
    }
}

// An enhanced metafile is imported as the file's own bytes, every one of them.
TEST(PictureImport, EnhancedMetafileIsTakenWholeFromItsFile)
{
    const RECT frame{0, 0, 1000, 500};
    auto recorder = CreateEnhMetaFile(&frame, {});
    recorder->Rectangle(10, 10, 90, 40);
    // Closing the recorder ends recording and gives the handle whose bytes are read below.
    HENHMETAFILE emf = CloseEnhMetaFile(recorder.get());
    ASSERT_NE(emf, nullptr);
    // The first GetEnhMetaFileBits call passes size 0 and no buffer to learn the byte count. The
    // second call copies that many bytes into the array.
    QByteArray bytes(int(GetEnhMetaFileBits(emf, 0, nullptr)), '\0');
    GetEnhMetaFileBits(emf, UINT(bytes.size()), reinterpret_cast<BYTE*>(bytes.data()));
    DeleteEnhMetaFile(emf);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("picture.emf");
    WriteBytes(path, bytes);
    int kind = 0, w = 0, h = 0, transparent = 0;
    HGLOBAL block = LoadGraphicFromFile(path, kind, w, h, 0xFFFFFF, true, true, transparent);
    ASSERT_NE(block, nullptr);
    // An .emf loads as kind 3. The equal size and the byte-for-byte match show that the loader
    // neither rewrites, pads nor trims the file.
    EXPECT_EQ(kind, 3);
    {
        CGlobalLock lock(block);
        ASSERT_EQ(GlobalSize(block), size_t(bytes.size()));
        EXPECT_EQ(std::memcmp(lock.data(), bytes.constData(), size_t(bytes.size())), 0);
    }
    GlobalFree(block);
}

// A placeable metafile is made enhanced on import. One that passes the
// placeable check but is too small to become an enhanced metafile (a box of
// one unit at 2540 units per inch, 0.01 mm) fails, and the block read from
// the file is freed with the failure.
TEST(PictureImport, PlaceableMetafileThatCannotBeMadeEnhancedLeavesNoBlock)
{
    // The picture sets a 1 × 1 window extent and draws one rectangle. The placeable box runs from
    // 0,0 to 1,1 at 2540 units per inch.
    const std::vector<BYTE> wmf =
        WithPlaceableHeader(CWmfBuilder().Record(META_SETWINDOWEXT, {1, 1}).Record(META_RECTANGLE, {1, 1, 0, 0}).Finish(),
                            0, 0, 1, 1, 2540);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("tiny.wmf");
    WriteBytes(path, QByteArray(reinterpret_cast<const char*>(wmf.data()), int(wmf.size())));
    // Global memory in use is taken before the load and compared after it. Equal counts show that
    // the block read from the file was freed when the conversion failed.
    const size_t before = GlobalMemoryInUse();
    int kind = 0, w = 0, h = 0, transparent = 0;
    EXPECT_EQ(LoadGraphicFromFile(path, kind, w, h, 0xFFFFFF, true, true, transparent), nullptr);
    // On failure the kind still says metafile, 2 or 3, so the caller can tell what kind of picture
    // failed.
    EXPECT_TRUE(kind == 2 || kind == 3);
    EXPECT_EQ(GlobalMemoryInUse(), before);
}

namespace {
// The box runs from 0,0 to right,bottom at 1440 units per inch, so 1440 × 720 is one inch by half
// an inch. The drawing inside uses a 100 × 100 window.
QByteArray PlaceableMetafile(SHORT right, SHORT bottom)
{
    return BytesOf(WithPlaceableHeader(
        CWmfBuilder().Record(META_SETWINDOWEXT, {100, 100}).Record(META_RECTANGLE, {90, 90, 10, 10}).Finish(), 0, 0,
        right, bottom, 1440));
}

// The 6 × 3 blue PNG is encoded into memory through a QBuffer, so no temporary file is needed to
// build it.
QByteArray PngFile()
{
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

// A picture that cannot be drawn at a positive size is a failed load, with
// every block made on the way freed; a top-down bitmap is no such picture.
TEST(PictureImport, APictureWithoutADrawableSizeIsNotLoaded)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } refused[] = {
        {"width0.bmp", BitmapFile(0, 4, 24)},
        {"width-5.bmp", BitmapFile(-5, 4, 24)},
        {"height0.bmp", BitmapFile(4, 0, 24)},
        {"bits0.bmp", BitmapFile(4, 4, 0, 64)},
        {"bits7.bmp", BitmapFile(4, 4, 7, 64)},
        // The 70 bytes that first showed the fault: width -5, no depth.
        {"seventy.bmp", BitmapFile(-5, 4, 0, 16)},
        {"short-rows.bmp", BitmapFile(4, 4, 24, 2 * 12)},
        {"empty-frame.emf", EnhancedMetafile({0, 0, 0, 0})},
        {"inverted-frame.emf", EnhancedMetafile({0, 0, -5, -5})},
        // An inch tall (2540 hundredths of a millimetre) but no width, and the other way.
        {"no-width.emf", EnhancedMetafile({0, 0, 0, 2540})},
        {"no-height.emf", EnhancedMetafile({0, 0, 2540, 0})},
        {"empty-box.wmf", PlaceableMetafile(0, 0)},
        {"inverted-box.wmf", PlaceableMetafile(-1440, -720)},
    };
    QTemporaryDir dir;
    for (const auto& c : refused) {
        const QString path = QDir(dir.path()).filePath(c.name);
        WriteBytes(path, c.bytes);
        // kind starts at -1, so a metafile case passes only if the loader sets kind to 2 or 3 even
        // though the load fails.
        const size_t before = GlobalMemoryInUse();
        int kind = -1, w = 0, h = 0, transparent = 0;
        HGLOBAL block = LoadGraphicFromFile(path, kind, w, h, 0xFFFFFF, true, true, transparent);
        EXPECT_EQ(block, nullptr) << c.name << " loaded as " << w << " x " << h;
        EXPECT_EQ(GlobalMemoryInUse(), before) << c.name;
        // The kind tells the caller which message to show.
        const bool metafile = QString(c.name).endsWith("emf") || QString(c.name).endsWith("wmf");
        EXPECT_EQ(kind == 2 || kind == 3, metafile) << c.name << " kind " << kind;
        // A load that wrongly succeeds is freed here, so it does not throw off the memory count of
        // the next case.
        if (block)
            GlobalFree(block);
    }
    const struct {
        const char* name;
        QByteArray bytes;
    } loaded[] = {
        {"bottom-up.bmp", BitmapFile(3, 2, 24)},
        {"top-down.bmp", BitmapFile(3, -2, 24)},
        {"one.bmp", BitmapFile(1, 1, 24)},
        {"small.emf", EnhancedMetafile({0, 0, 2645, 2645})},
        {"small.wmf", PlaceableMetafile(1440, 720)},
        {"blue.png", PngFile()},
    };
    // The top-down bitmap, with height -2, must report the same positive height as the bottom-up
    // one. This relies on bottom-up.bmp coming before top-down.bmp in the list.
    int bottomUpHeight = 0;
    for (const auto& c : loaded) {
        const QString path = QDir(dir.path()).filePath(c.name);
        WriteBytes(path, c.bytes);
        int kind = 0, w = 0, h = 0, transparent = 0;
        HGLOBAL block = LoadGraphicFromFile(path, kind, w, h, 0xFFFFFF, true, true, transparent);
        ASSERT_NE(block, nullptr) << c.name;
        EXPECT_GT(w, 0) << c.name;
        EXPECT_GT(h, 0) << c.name;
        if (std::string(c.name) == "bottom-up.bmp")
            bottomUpHeight = h;
        if (std::string(c.name) == "top-down.bmp") {
            EXPECT_EQ(h, bottomUpHeight);
        }
        GlobalFree(block);
    }
}

// Clipboard pictures: a bitmap the drawing code cannot read or a metafile
// without a positive frame gives nothing, and leaves nothing behind.
TEST(PictureImport, AClipboardPictureWithoutADrawableSizeIsRefused)
{
    // Clipboard data comes in as a format and raw bytes. Bitmaps use CF_DIB, given as a packed
    // bitmap; metafiles use CF_ENHMETAFILE. A refusal must also leave global memory as it found
    // it.
    const struct {
        const char* name;
        int format;
        std::vector<BYTE> bytes;
    } refused[] = {
        {"zero-width bitmap", CF_DIB, PackedBitmap(BitmapFile(0, 4, 24))},
        {"zero-height bitmap", CF_DIB, PackedBitmap(BitmapFile(4, 0, 24))},
        {"seven-bit bitmap", CF_DIB, PackedBitmap(BitmapFile(4, 4, 7, 64))},
        {"empty-frame metafile", CF_ENHMETAFILE, CEmfBuilder({0, 0, 99, 99}, {0, 0, 0, 0}).Finish()},
        {"inverted-frame metafile", CF_ENHMETAFILE, CEmfBuilder({0, 0, 99, 99}, {0, 0, -5, -5}).Finish()},
    };
    for (const auto& c : refused) {
        const size_t before = GlobalMemoryInUse();
        int kind = 0, w = 0, h = 0;
        HGLOBAL block = GetGraphicFromClipboard(c.format, c.bytes.data(), c.bytes.size(), kind, w, h);
        EXPECT_EQ(block, nullptr) << c.name << " taken as " << w << " x " << h;
        EXPECT_EQ(GlobalMemoryInUse(), before) << c.name;
        if (block)
            GlobalFree(block);
    }
    // A packed top-down bitmap with height -2 is accepted from the clipboard and reported with
    // positive width and height.
    const std::vector<BYTE> topDown = PackedBitmap(BitmapFile(3, -2, 24));
    int kind = 0, w = 0, h = 0;
    HGLOBAL block = GetGraphicFromClipboard(CF_DIB, topDown.data(), topDown.size(), kind, w, h);
    ASSERT_NE(block, nullptr);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    GlobalFree(block);
}
