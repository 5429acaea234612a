#include "render/DiagramExport.h"
#include "render/ExportFormats.h"

#include "common/TestSupport.h"
#include "core/CGraphicExportData.h"
#include "core/Settings.h"
#include "core/Units.h"
#include "document/CKavoDoc.h"
#include "graphics/ImageLibrary.h"
#include "platform/CDC.h"
#include "platform/CGraphics.h"
#include "platform/GdiObjects.h"
#include "platform/CPainterDC.h"
#include "platform/metafile/CEmfPlayer.h"
#include "platform/metafile/MetaFileHandles.h"
#include "platform/metafile/WmfParse.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The "diagram": a red box filling the object rectangle (10,10)-(266,138).
const CRect kObjects(10, 10, 266, 138);

void DrawRedBox(CKavoDoc&, CGraphics* graphics, CDC* dc, const ExportDrawRequest&)
{
    if (!dc) {
        CGpBrush red;
        red.color = 0xFFFF0000;
        graphics->FillRectangle(red, QRectF(kObjects.left, kObjects.top, kObjects.Width(), kObjects.Height()));
        return;
    }
    CBrush red(RGB(255, 0, 0));
    dc->SelectObject(&red);
    dc->SelectStockObject(NULL_PEN);
    dc->Rectangle(kObjects.left, kObjects.top, kObjects.right, kObjects.bottom);
    dc->SelectStockObject(WHITE_BRUSH);
}

class DiagramExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc.OnNewDocument());
        SetExportDrawer(DrawRedBox);
    }
    void TearDown() override { SetExportDrawer(nullptr); }
    QString File(const char* name) const { return dir.filePath(name); }
    ExportResult Export(int type, const QString& path, int w = 64, int h = 32, int bits = 24)
    {
        return ExportGraphic(doc, kExportAll, kObjects, type, path, w, h, 90, bits, true, nullptr);
    }
    CKavoDoc doc;
    QTemporaryDir dir;
};

} // namespace

TEST(ExportRect, GrowsTwoMoreToTheRightAndBelow)
{
    SIZE himetric{};
    const CRect r = ExportRectFromObjSetRect(CRect(10, 20, 266, 148), &himetric, false);
    EXPECT_EQ(r, CRect(10, 20, 268, 150));
    EXPECT_EQ(himetric.cx, 258 * 2540 / 256);
    EXPECT_EQ(ExportRectFromObjSetRect(CRect(10, 20, 266, 148), nullptr, true), CRect(0, 0, 258, 130));
}

TEST_F(DiagramExport, ExportRectOfTheDocumentsObjects)
{
    CFigProps props;
    auto* fig = new CFigure(100, 50, 172, 256, props, -1, 0, "", "", CFigure::CreateArgs(), &doc);
    fig->m_nId = doc.m_nNextId++;
    ASSERT_TRUE(doc.AddFig(fig));
    const CRect objects = doc.GetObjSetRect(kExportAll, 1, 16, nullptr, false);
    EXPECT_EQ(GetExportRect(doc, kExportAll, nullptr, false), ExportRectFromObjSetRect(objects, nullptr, false));
    CRect both;
    both.UnionRect(objects, fig->m_rect);
    EXPECT_EQ(both, objects);  // the set's bounds hold the figure
    EXPECT_EQ(GetExportRect(doc, kExportAll, nullptr, true).TopLeft(), CPoint(0, 0));
}

TEST_F(DiagramExport, EveryRasterFormatReadsBackInASecondReader)
{
    struct Case { int type; const char* name; int format; };
    const Case cases[] = {{EXPORT_BMP, "a.bmp", IMAGE_FORMAT_BMP}, {EXPORT_JPEG, "a.jpg", IMAGE_FORMAT_JPEG},
                          {EXPORT_PNG, "a.png", IMAGE_FORMAT_PNG}, {EXPORT_TIFF, "a.tif", IMAGE_FORMAT_TIFF},
                          {EXPORT_GIF, "a.gif", IMAGE_FORMAT_GIF}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Export(c.type, File(c.name)).ok) << c.name;
        const QImage back = ImageLibraryLoad(c.format, File(c.name), nullptr, nullptr);
        ASSERT_FALSE(back.isNull()) << c.name;
        EXPECT_EQ(back.size(), QSize(64, 32)) << c.name;
        const QRgb mid = back.pixel(32, 16);
        EXPECT_GT(qRed(mid), 200) << c.name;
        EXPECT_LT(qGreen(mid), 60) << c.name;
    }
    // The format follows the type, whatever the name says.
    ASSERT_TRUE(Export(EXPORT_PNG, File("named.gif")).ok);
    EXPECT_EQ(QImageReader(File("named.gif")).format(), "png");
}

// The placeable header's units per inch, width x 2540 / the 0.01 mm width,
// is the diagram's 256 at every width a diagram of some size exports.
TEST(ExportRect, ItsSizeIn0_01MmGivesTheMetafile256UnitsAnInch)
{
    for (int width = 26; width <= 4000; ++width) {
        SIZE himetric{};
        const CRect rect = ExportRectFromObjSetRect(CRect(0, 0, width - 2, 10), &himetric, true);
        ASSERT_EQ(rect.Width(), width);
        ASSERT_EQ(width * 2540 / himetric.cx, 256) << width;
    }
}

TEST_F(DiagramExport, MetafilesReadBackWithTheirFrames)
{
    ASSERT_TRUE(Export(EXPORT_WMF, File("a.wmf")).ok);
    QFile wmf(File("a.wmf"));
    ASSERT_TRUE(wmf.open(QIODevice::ReadOnly));
    const QByteArray bytes = wmf.readAll();
    PlaceableMetaHeader header;
    ASSERT_TRUE(ReadPlaceableHeader(MetaBytes(reinterpret_cast<const BYTE*>(bytes.constData()), size_t(bytes.size())), header));
    EXPECT_EQ(header.inch, 256);
    EXPECT_EQ(header.right - header.left, kObjects.Width() + 2);
    EXPECT_EQ(header.bottom - header.top, kObjects.Height() + 2);

    ASSERT_TRUE(Export(EXPORT_EMF, File("a.emf")).ok);
    QFile emf(File("a.emf"));
    ASSERT_TRUE(emf.open(QIODevice::ReadOnly));
    const QByteArray e = emf.readAll();
    HENHMETAFILE h = SetEnhMetaFileBits(UINT(e.size()), reinterpret_cast<const BYTE*>(e.constData()));
    ASSERT_NE(h, nullptr);
    ENHMETAHEADER eh{};
    ASSERT_GT(GetEnhMetaFileHeader(h, &eh), 0u);
    // Drawn at the origin, one unit a pixel of the reference display, with
    // no frame given: the frame is that of what was drawn, in 0.01 mm at the
    // reference's pixel size.
    EXPECT_NEAR(eh.rclBounds.left, 0, 1);
    EXPECT_NEAR(eh.rclBounds.top, 0, 1);
    EXPECT_NEAR(eh.rclBounds.right, kObjects.Width() - 1, 1);
    EXPECT_NEAR(eh.rclBounds.bottom, kObjects.Height() - 1, 1);
    const double mmPerPixel = double(eh.szlMillimeters.cx) / eh.szlDevice.cx;
    EXPECT_NEAR(eh.rclFrame.left, 0, 1);
    EXPECT_NEAR(eh.rclFrame.right, kObjects.Width() * mmPerPixel * 100, 2);
    EXPECT_NEAR(eh.rclFrame.bottom, kObjects.Height() * mmPerPixel * 100, 2);
    DeleteEnhMetaFile(h);
}

TEST_F(DiagramExport, FailuresLeaveNothingBehindAndTellOnce)
{
    CRecordingPrompt prompt;
    // An unwritable folder: false in every format, metafiles too (a
    // recording that reached no file is never taken for a written one).
    for (int type : {EXPORT_PNG, EXPORT_BMP, EXPORT_EMF, EXPORT_WMF})
        EXPECT_FALSE(Export(type, File("missing/a.out")).ok) << type;
    // Too large to render: told, reported, not written.
    const ExportResult big = Export(EXPORT_BMP, File("big.bmp"), 1 << 20, 1 << 20);
    EXPECT_FALSE(big.ok);
    EXPECT_TRUE(big.reported);
    EXPECT_FALSE(QFile::exists(File("big.bmp")));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_NE(prompt.shown[0].text.find("too large to export"), std::string::npos);
    // PCX cannot be written: refused before anything is drawn.
    EXPECT_FALSE(Export(EXPORT_PCX, File("a.pcx")).ok);
    EXPECT_FALSE(QFile::exists(File("a.pcx")));
    // A failed export keeps the old file.
    QFile old(File("keep.bmp"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    EXPECT_FALSE(Export(EXPORT_BMP, File("keep.bmp"), 1 << 20, 1 << 20).ok);
    QFile again(File("keep.bmp"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(".part").size(), 0);
}

// An empty diagram still has an export rectangle: 2 units to the right and
// below its empty bounds. Metafiles are written with that frame; a picture
// of a given size shows the background; the options dialog proposes the
// rectangle's own pixels and writes them.
TEST_F(DiagramExport, AnEmptyDiagramExportsItsTwoUnitRectangle)
{
    CRecordingPrompt prompt;
    ASSERT_TRUE(ExportGraphic(doc, kExportAll, CRect(), EXPORT_WMF, File("empty.wmf"), 0, 0, 0, 0, true, nullptr).ok);
    QFile wmf(File("empty.wmf"));
    ASSERT_TRUE(wmf.open(QIODevice::ReadOnly));
    const QByteArray bytes = wmf.readAll();
    PlaceableMetaHeader header;
    ASSERT_TRUE(ReadPlaceableHeader(MetaBytes(reinterpret_cast<const BYTE*>(bytes.constData()), size_t(bytes.size())), header));
    EXPECT_EQ(header.right - header.left, 2);
    EXPECT_EQ(header.bottom - header.top, 2);
    EXPECT_TRUE(ExportGraphic(doc, kExportAll, CRect(), EXPORT_EMF, File("empty.emf"), 0, 0, 0, 0, true, nullptr).ok);
    EXPECT_TRUE(QFile::exists(File("empty.emf")));
    const COLORREF background = BitmapBackgroundColor;
    BitmapBackgroundColor = RGB(0, 0, 255);
    for (int type : {EXPORT_PNG, EXPORT_BMP}) {
        SCOPED_TRACE(type);
        const QString path = File(type == EXPORT_PNG ? "empty.png" : "empty.bmp");
        ASSERT_TRUE(ExportGraphic(doc, kExportAll, CRect(), type, path, 8, 6, 100, 24, false, nullptr).ok);
        const QImage image(path);
        ASSERT_EQ(image.size(), QSize(8, 6));
        EXPECT_EQ(image.pixelColor(4, 3), QColor(0, 0, 255));
    }
    BitmapBackgroundColor = background;
    int proposed = -1;
    const ExportResult asked = ExportGraphic(doc, kExportAll, CRect(), EXPORT_PNG, File("asked.png"), 0, 0, 0, 0, true,
                                             [&](CGraphicExportData& d) {
                                                 proposed = d.m_nWidth;
                                                 return true;
                                             });
    EXPECT_EQ(proposed, LogicalToScreenPixels(2));
    ASSERT_TRUE(asked.ok);
    EXPECT_EQ(QImage(File("asked.png")).size(), QSize(proposed, proposed));
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(DiagramExport, OptionsDialogDecidesSizeAndTransparentGifsMarkTheKey)
{
    ExpPct = 100;
    int asked = 0;
    auto cancel = [&](CGraphicExportData&) { ++asked; return false; };
    const ExportResult cancelled = ExportGraphic(doc, kExportAll, kObjects, EXPORT_GIF, File("c.gif"), 0, 0, 0, 0,
                                                 true, cancel);
    EXPECT_TRUE(cancelled.ok);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFile::exists(File("c.gif")));

    auto transparent = [](CGraphicExportData& d) {
        EXPECT_TRUE(d.m_bTransparentAllowed);
        d.m_nWidth = 50;
        d.m_nHeight = 30;
        d.m_bTransparent = TRUE;
        return true;
    };
    ASSERT_TRUE(ExportGraphic(doc, kExportAll, kObjects, EXPORT_GIF, File("t.gif"), 0, 0, 0, 0, true, transparent).ok);
    EXPECT_EQ(ExpTransp, 1);
    bool hasTransparent = false;
    COLORREF key = 0;
    const QImage back = ImageLibraryLoad(IMAGE_FORMAT_GIF, File("t.gif"), &hasTransparent, &key);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(50, 30));
    EXPECT_TRUE(hasTransparent);
    EXPECT_EQ(key, RGB(255, 0, 255));
}

// 512 blocks of 8 x 8 units over the objects' rectangle, each of its own
// colour: more than a palette of 256 can hold.
namespace {
COLORREF BlockColour(int i, int j)
{
    return RGB(i * 8, j * 16, ((i * 7 + j * 13) % 32) * 8);
}

void DrawColourBlocks(CKavoDoc&, CGraphics* graphics, CDC* dc, const ExportDrawRequest&)
{
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 32; ++i) {
            const int x = kObjects.left + i * 8, y = kObjects.top + j * 8;
            const COLORREF c = BlockColour(i, j);
            if (dc) {
                dc->FillSolidRect(x, y, 8, 8, c);
            } else {
                CGpBrush brush;
                brush.color = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
                graphics->FillRectangle(brush, QRectF(x, y, 8, 8));
            }
        }
}
} // namespace

// A caller asking for a JPEG of 8 bits gets one of 24: the colours stay.
TEST_F(DiagramExport, JpegIsWrittenAtTwentyFourBitsWhateverTheCallerAsks)
{
    SetExportDrawer(DrawColourBlocks);
    for (int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        ASSERT_TRUE(Export(EXPORT_JPEG, File("blocks.jpg"), 516, 260, bits).ok);
        const QImage back = ImageLibraryLoad(IMAGE_FORMAT_JPEG, File("blocks.jpg"), nullptr, nullptr);
        ASSERT_EQ(back.size(), QSize(516, 260));
        // The middle of every block, within the JPEG's own loss.
        double error = 0;
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 32; ++i) {
                const QRgb p = back.pixel(i * 16 + 8, j * 16 + 8);
                const COLORREF c = BlockColour(i, j);
                error += std::abs(qRed(p) - GetRValue(c)) + std::abs(qGreen(p) - GetGValue(c)) +
                         std::abs(qBlue(p) - GetBValue(c));
            }
        EXPECT_LT(error / (16 * 32 * 3), 3.0);
    }
    SetExportDrawer(DrawRedBox);

    for (int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        ASSERT_TRUE(Export(EXPORT_JPEG, File("bits.jpg"), 64, 32, bits).ok);
        const QImage back = ImageLibraryLoad(IMAGE_FORMAT_JPEG, File("bits.jpg"), nullptr, nullptr);
        ASSERT_FALSE(back.isNull());
        EXPECT_FALSE(back.isGrayscale());
        const QRgb mid = back.pixel(32, 16);
        EXPECT_GT(qRed(mid), 200);
        EXPECT_LT(qGreen(mid), 60);
    }
}

// What the options dialog offers by type: smoothing for JPEG, PNG and TIF,
// a quality for JPEG, a transparent background for GIF.
TEST_F(DiagramExport, OptionsOfferedFollowTheType)
{
    struct Case {
        int type;
        const char* name;
        bool antialias, quality, transparent;
    } cases[] = {
        {EXPORT_BMP, "o.bmp", false, false, false}, {EXPORT_JPEG, "o.jpg", true, true, false},
        {EXPORT_PNG, "o.png", true, false, false},  {EXPORT_TIFF, "o.tif", true, false, false},
        {EXPORT_GIF, "o.gif", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGraphicExportData seen;
        auto cancel = [&](CGraphicExportData& d) {
            seen = d;
            return false;
        };
        EXPECT_TRUE(ExportGraphic(doc, kExportAll, kObjects, c.type, File(c.name), 0, 0, 0, 0, true, cancel).ok);
        EXPECT_EQ(seen.m_bAntialiasAllowed != FALSE, c.antialias);
        EXPECT_EQ(seen.m_bQualityEnabled != FALSE, c.quality);
        EXPECT_EQ(seen.m_bTransparentAllowed != FALSE, c.transparent);
        EXPECT_FALSE(QFile::exists(File(c.name)));
    }
}

// Smoothing needs at least 24 bits: below that the box's edges, which fall
// between pixels, stay pure red or white.
TEST_F(DiagramExport, SmoothingNeedsTwentyFourBits)
{
    for (int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        const std::unique_ptr<CBitmap> bmp =
            RenderToBitmap(doc, kExportAll, CRect(0, 0, 277, 149), bits, 37, 67, RGB(255, 255, 255), true, 1);
        ASSERT_TRUE(bmp);
        const QImage& img = bmp->Image();
        int mixed = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y) & 0xFFFFFF;
                mixed += p != 0xFFFFFF && p != 0xFF0000;
            }
        EXPECT_EQ(mixed > 0, bits >= 24);
    }
}

// The in-memory metafile (the clipboard's picture) holds the drawing at the
// origin and the description "application\0document\0\0".
TEST_F(DiagramExport, EnhancedMetafileInMemoryHoldsTheDrawingAndItsDescription)
{
    const CRect rect = ExportRectFromObjSetRect(kObjects, nullptr, false);
    HENHMETAFILE emf = RenderToEnhMetafile(doc, kExportAll, rect, "App", "Doc");
    ASSERT_NE(emf, nullptr);
    ENHMETAHEADER header{};
    ASSERT_GT(GetEnhMetaFileHeader(emf, &header), 0u);
    std::vector<BYTE> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
    ASSERT_EQ(GetEnhMetaFileBits(emf, UINT(bytes.size()), bytes.data()), bytes.size());
    ASSERT_EQ(header.nDescription, 9u);
    std::u16string description;
    for (DWORD i = 0; i < header.nDescription; ++i)
        description += char16_t(bytes[header.offDescription + 2 * i] | (bytes[header.offDescription + 2 * i + 1] << 8));
    EXPECT_EQ(description, std::u16string(u"App\0Doc\0\0", 9));

    QImage out(rect.Width(), rect.Height(), QImage::Format_RGB32);
    out.fill(Qt::white);
    {
        CPainterDC dc(&out);
        const RECT target{0, 0, rect.Width(), rect.Height()};
        ASSERT_TRUE(PlayEnhMetaFile(&dc, emf, &target));
    }
    EXPECT_EQ(out.pixel(rect.Width() / 2, rect.Height() / 2) & 0xFFFFFF, 0xFF0000u);
    DeleteEnhMetaFile(emf);
}

// A caller's size, however small, is used as it is: no options are asked.
TEST_F(DiagramExport, ACallersOnePixelSizeIsKept)
{
    ASSERT_TRUE(Export(EXPORT_BMP, File("one.bmp"), 1, 1).ok);
    EXPECT_EQ(QImageReader(File("one.bmp")).size(), QSize(1, 1));
}

// A successful export leaves only the file asked for in its folder.
TEST_F(DiagramExport, ExportLeavesNoOtherFileBehind)
{
    for (int type : {EXPORT_WMF, EXPORT_EMF, EXPORT_BMP, EXPORT_PNG}) {
        QTemporaryDir folder;
        const QString path = folder.filePath("out.img");
        ASSERT_TRUE(Export(type, path).ok) << type;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{"out.img"}) << type;
    }
}

// The options dialog starts from the stored choices (scale, smoothing where
// offered, the JPEG quality, the background; never transparent), and what
// the user chooses there is stored back: the scale and background always,
// smoothing where it was offered, the quality for JPEG, transparency for GIF.
TEST_F(DiagramExport, TheOptionsChosenAreStoredForTheNextExport)
{
    struct Saved {
        int pct = ExpPct, antialias = ExpAntialias, transp = ExpTransp, quality = HtmlQuality;
        COLORREF background = BitmapBackgroundColor;
        ~Saved()
        {
            ExpPct = pct;
            ExpAntialias = antialias;
            ExpTransp = transp;
            HtmlQuality = quality;
            BitmapBackgroundColor = background;
        }
    } saved;
    struct Case {
        int type;
        const char* name;
        bool antialias, quality, transparent;  // stored back
    } cases[] = {
        {EXPORT_BMP, "s.bmp", false, false, false},
        {EXPORT_JPEG, "s.jpg", true, true, false},
        {EXPORT_PNG, "s.png", true, false, false},
        {EXPORT_GIF, "s.gif", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpPct = 40;
        ExpAntialias = 1;
        ExpTransp = 0;
        HtmlQuality = 70;
        BitmapBackgroundColor = RGB(1, 2, 3);
        CGraphicExportData seen;
        auto choose = [&](CGraphicExportData& d) {
            seen = d;
            d.m_nScale = 25;
            d.m_nWidth = 20;
            d.m_nHeight = 10;
            d.m_bAntialias = FALSE;
            d.m_nQuality = 55;
            d.m_bTransparent = c.type == EXPORT_GIF;
            d.m_crBackground = RGB(9, 8, 7);
            return true;
        };
        ASSERT_TRUE(ExportGraphic(doc, kExportAll, kObjects, c.type, File(c.name), 0, 0, 0, 0, true, choose).ok);
        EXPECT_EQ(seen.m_nScale, 40);
        EXPECT_EQ(seen.m_bAntialias != FALSE, c.antialias);
        EXPECT_EQ(seen.m_nQuality, 70);
        EXPECT_FALSE(seen.m_bTransparent);
        EXPECT_EQ(seen.m_crBackground, RGB(1, 2, 3));
        EXPECT_EQ(ExpPct, 25);
        EXPECT_EQ(ExpAntialias, c.antialias ? 0 : 1);
        EXPECT_EQ(HtmlQuality, c.quality ? 55 : 70);
        EXPECT_EQ(ExpTransp, c.transparent ? 1 : 0);
        EXPECT_EQ(BitmapBackgroundColor, RGB(9, 8, 7));
    }
}

// A bitmap is written at the depth it was rendered at: 24 bits as the export
// renders it, or the bits a caller asks for.
TEST_F(DiagramExport, BitmapsAreWrittenAtTheRenderedDepth)
{
    const struct {
        int bits;
        int written;
    } cases[] = {{24, 24}, {8, 8}, {4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        ASSERT_TRUE(Export(EXPORT_BMP, File("depth.bmp"), 64, 32, c.bits).ok);
        QFile bmp(File("depth.bmp"));
        ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
        const QByteArray head = bmp.read(30);
        ASSERT_EQ(head.size(), 30);
        EXPECT_EQ(uchar(head[28]) | (uchar(head[29]) << 8), c.written);  // biBitCount
        EXPECT_TRUE(QImage(File("depth.bmp")).pixelColor(32, 16).red() > 200);
    }
}
