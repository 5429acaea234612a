// Pictures becoming figures: the picture figure itself, the Insert Graphic
// command, and the paste of clipboard pictures.
#include "common/FakeAppContext.h"
#include "common/PcxFixture.h"
#include "common/TestSupport.h"
#include "core/AppContext.h"
#include "core/ProgramFolders.h"
#include "core/Settings.h"
#include "document/CKavoDoc.h"
#include "document/DocCommands.h"
#include "document/GraphicExtent.h"
#include "graphics/BitmapHelpers.h"
#include "platform/MetaFixtures.h"
#include "platform/PackedDib.h"
#include "platform/metafile/MetaRecords.h"
#include "platform/metafile/CEmfRecorderDC.h"
#include "platform/metafile/MetaFileHandles.h"
#include "render/ArgbBitmaps.h"
#include "render/InsertGraphic.h"
#include "render/PictureClipboard.h"
#include "render/PictureImport.h"
#include "undo/UndoCodes.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

// The document is the active one while the object lives.
class ActiveDoc : public FakeAppContext {
public:
    // Tests that read the document's transparency colour and options through calls that take no
    // document (the clipboard and file loaders below) build one of these first. The constructor
    // sets the fake context's document before installing the context, so it is complete once
    // installed.
    explicit ActiveDoc(CKavoDoc* d)
    {
        doc = d;
        SetAppContext(this);
    }
    // Resets to no context rather than to an earlier one, so two of these must not overlap.
    ~ActiveDoc() override { SetAppContext(nullptr); }
};

// Visits every figure and keeps the last one visited; returns nullptr when the document has none.
// The tests use it to reach the figure just added.
CFigure* LastFigure(const CKavoDoc& doc)
{
    CFigure* last = nullptr;
    doc.ForEachFigure([&](CFigure* f) { last = f; });
    return last;
}

// A white picture with a black disc in the middle.
QImage Disc(int w, int h)
{
    // RGB32 has no alpha, so the picture is wholly opaque. For 64 x 64 the disc fills QRect(16,
    // 16, 32, 32).
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setBrush(Qt::black);
    // No pen, so only the brush paints and the disc gets no outline pixels.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(w / 4, h / 4, w / 2, h / 2));
    return image;
}

QByteArray Bytes(const std::vector<BYTE>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

// Returns the full path inside the temporary folder; the file goes away with the folder.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(dir.path()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// An enhanced metafile of one black 200 x 100 rectangle, as bytes. The first GetEnhMetaFileBits
// call with a null buffer gives the size, the second copies the bits, and the handle is deleted
// once the vector holds them.
std::vector<BYTE> RecordedEmf()
{
    CEmfRecorderDC rec;
    CBrush black(RGB(0, 0, 0));
    rec.SelectObject(&black);
    rec.Rectangle(0, 0, 200, 100);
    HENHMETAFILE emf = rec.Close();
    const UINT size = GetEnhMetaFileBits(emf, 0, nullptr);
    std::vector<BYTE> bytes(size);
    GetEnhMetaFileBits(emf, size, bytes.data());
    DeleteEnhMetaFile(emf);
    return bytes;
}

// Each test gets a freshly initialised document. The prompt records what would be shown to the
// user, so failures can be checked through prompt.shown.
class PictureFigure : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(doc.OnNewDocument()); }
    CKavoDoc doc;
    CRecordingPrompt prompt;
};

} // namespace

TEST_F(PictureFigure, FigureTakesThePictureWithoutFillStyleOrBinding)
{
    HGLOBAL block = ARGBBitmapToBlock(Disc(64, 64).convertToFormat(QImage::Format_ARGB32));
    ASSERT_TRUE(doc.AddGraphicAsFig(UDMAC_IMPORT, block, 9, POINT{100, 200}, 300, 150));
    CFigure* fig = LastFigure(doc);
    ASSERT_NE(fig, nullptr);
    // The figure's rectangle is the drop point plus the given size: (100, 200) with 300 x 150 ends
    // at (400, 350).
    EXPECT_EQ(fig->m_rect, CRect(100, 200, 400, 350));
    // A style index of -1 and BindToStyle 0 leave the figure tied to no style.
    EXPECT_EQ(fig->m_nStyle, -1);
    EXPECT_EQ(fig->m_props.BindToStyle, 0);
    EXPECT_EQ(fig->m_props.m_fill.m_nKind, 0);
    EXPECT_EQ(fig->m_props.m_nGraphicType, 9);
    EXPECT_EQ(fig->m_props.Graphic, block);
    // The expected flags come from applying SetPictureFigFlags to default properties, so the test
    // follows whatever bits that function sets instead of spelling them out.
    FigFlagSet picture = CFigProps().Behavior;
    SetPictureFigFlags(picture);
    EXPECT_EQ(fig->m_props.Behavior.low, picture.low);
    EXPECT_EQ(fig->m_props.Behavior.high, picture.high);
    EXPECT_TRUE(fig->m_bSelected);
    // The block is registered in the graphics list under kind 9, the kind ARGB blocks carry here.
    EXPECT_TRUE(doc.m_graphics.FindByHandle(9, block));
    // A fully opaque picture still gets its (rectangular) outline traced.
    EXPECT_TRUE(fig->m_outline.HasPoints());
    // Undo reports the code of the step it took back, and that step removes the figure again.
    EXPECT_EQ(doc.UndoLastStep(), UDMAC_IMPORT);
    EXPECT_EQ(doc.FigureCount(), 0);
}

// Undoing the delete of a picture figure brings its picture back as a block
// the document's graphics list knows, with its one use.
TEST_F(PictureFigure, UndoneDeleteRegistersThePictureAgain)
{
    HGLOBAL block = ARGBBitmapToBlock(Disc(32, 32).convertToFormat(QImage::Format_ARGB32));
    ASSERT_TRUE(doc.AddGraphicAsFig(UDMAC_IMPORT, block, 9, POINT{100, 200}, 300, 150));
    ASSERT_TRUE(LastFigure(doc)->m_bSelected);
    // Clears the selection, which holds only the new picture figure (checked just above).
    OnEditClear(doc);
    ASSERT_EQ(doc.FigureCount(), 0);
    // Deleting its one figure leaves the graphics list empty.
    EXPECT_EQ(doc.m_graphics.GetCount(), 0);
    doc.UndoLastStep();
    CFigure* fig = LastFigure(doc);
    ASSERT_NE(fig, nullptr);
    ASSERT_TRUE(fig->HasPicture());
    // After undo the figure's block is found again in the list under kind 9.
    CGraphic* record = doc.m_graphics.FindByHandle(9, fig->m_props.Graphic);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->UseCount, 1);
}

TEST_F(PictureFigure, HotZoneFollowsThePictureOnlyWhenAskedAndWhenItHasOne)
{
    // Transparent around the disc, so the opaque pixels outline a circle, unlike Disc(), which is
    // opaque everywhere.
    QImage disc(64, 64, QImage::Format_ARGB32);
    disc.fill(Qt::transparent);
    {
        QPainter p(&disc);
        p.setBrush(Qt::black);
        p.drawEllipse(QRect(8, 8, 48, 48));
    }
    QImage empty(64, 64, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    const struct {
        const char* name;
        QImage image;
        int nonRect;
        bool hotZone;
    } cases[] = {{"disc", disc, 1, true}, {"setting off", disc, 0, false}, {"nothing opaque", empty, 1, false}};
    for (const auto& c : cases) {
        // NonRectBounds is a global setting, so each case sets it before adding its figure.
        NonRectBounds = c.nonRect;
        ASSERT_TRUE(doc.AddGraphicAsFig(UDMAC_IMPORT, ARGBBitmapToBlock(c.image), 9, POINT{0, 0}, 64, 64));
        const CFigure* fig = LastFigure(doc);
        EXPECT_EQ(fig->m_outline.HasPoints(), c.hotZone) << c.name;
        if (c.hotZone) {
            // More than eight points shows the outline follows the curve.
            EXPECT_GT(fig->m_outline.GetCount(), 8) << c.name;
        }
    }
    // A null block makes no figure and returns false.
    EXPECT_FALSE(doc.AddGraphicAsFig(UDMAC_IMPORT, nullptr, 9, POINT{0, 0}, 64, 64));
}

TEST_F(PictureFigure, InsertGraphicLoadsScalesAndReportsFailures)
{
    QTemporaryDir dir;
    const std::vector<BYTE> bmpBytes = ImageToDib(Disc(40, 20), 24, true);
    const QString bmp = WriteFile(dir, "disc.bmp", Bytes(bmpBytes));
    // Placeable metafiles the import refuses: no units per inch (nothing may
    // divide by it), and a viewport mapping.
    const std::vector<BYTE> windowOnly = CWmfBuilder().Record(META_SETWINDOWEXT, {100, 100}).Finish();
    const std::vector<BYTE> viewport =
        CWmfBuilder().Record(META_SETWINDOWEXT, {100, 100}).Record(META_SETVIEWPORTEXT, {50, 50}).Finish();
    const QString noInch = WriteFile(dir, "noinch.wmf", Bytes(WithPlaceableHeader(windowOnly, 0, 0, 100, 100, 0)));
    const QString mapped = WriteFile(dir, "mapped.wmf", Bytes(WithPlaceableHeader(viewport, 0, 0, 100, 100, 1440)));
    // Starts with the BMP signature but has no valid header after it.
    const QString badBmp = WriteFile(dir, "bad.bmp", "BMnot a bitmap");
    // Past the pixel cap: a 1-bit PNG page of 16384 x 16384 (32 KB of file),
    // and a run-length BMP of 9000 x 9000 whose only run ends the picture.
    QImage page(16384, 16384, QImage::Format_Mono);
    page.fill(0);
    const QString bigPng = dir.filePath("page.png");
    ASSERT_TRUE(page.save(bigPng, "PNG"));
    // Releases the large image once it is saved.
    page = QImage();
    QByteArray rle("BM\0\0\0\0\0\0\0\0\x36\x04\0\0" "\x28\0\0\0\x28\x23\0\0\x28\x23\0\0\x01\0\x08\0"
                   "\x01\0\0\0\x02\0\0\0" "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 54);
    rle += QByteArray(1024, '\0') + QByteArray("\0\x01", 2);
    const QString bigBmp = WriteFile(dir, "big.bmp", rle);
    // 149 bytes whose header claims 57,311 rows of 24,000 coded bytes each.
    const QString longPcx = WriteFile(dir, "long.pcx", Pcx(2, 57311, 8, 3, 8000, true, QByteArray(21, '\x01')));
    // ImpType and ScaleImport are global settings read by the command: the remembered type (5 here
    // shows as filter index 6) and the size in percent (50 halves the picture).
    ImpType = 5;
    ScaleImport = 50;
    ImportDialogRequest asked;
    QString answer;
    int leftOn = 4;
    // The fake dialog records the request it was given, answers with the current path and filter
    // 4, and reports a cancel when the path is empty.
    const ImportDialogFn dialog = [&](ImportDialogRequest& r) {
        asked = r;
        r.path = answer;
        r.filterIndex = leftOn;
        return !answer.isEmpty();
    };

    // Cancel: nothing at all.
    EXPECT_FALSE(OnInsertGraphic(doc, dialog));
    EXPECT_EQ(asked.title, "Import Graphic");
    EXPECT_EQ(asked.filterIndex, 6);  // the remembered PNG type
    EXPECT_EQ(asked.defaultExt, "PNG");
    EXPECT_TRUE(prompt.shown.empty());

    answer = bmp;
    ASSERT_TRUE(OnInsertGraphic(doc, dialog));
    const CFigure* fig = LastFigure(doc);
    // The bitmap's own size in logical units, halved.
    int w = 0, h = 0;
    // Measures the same bitmap bytes as the import does, as kind 1 (bitmap), to get the expected
    // unscaled size.
    HGLOBAL original = GlobalFromBytes(bmpBytes.data(), bmpBytes.size());
    ASSERT_TRUE(GetGraphicExtent(original, 1, &w, &h));
    GlobalFree(original);
    EXPECT_EQ(fig->m_props.m_nGraphicType, 9);
    // At 50 percent a width w becomes w * 50 / 100.
    EXPECT_EQ(fig->m_rect.Width(), w * 50 / 100);
    EXPECT_EQ(fig->m_rect.Height(), h * 50 / 100);
    EXPECT_EQ(ImpType, 1);  // filter 4 is the bitmap type
    // The folder of the picture just loaded is remembered in ImpDir for the next import.
    EXPECT_EQ(QString::fromStdString(ImpDir), QFileInfo(bmp).absolutePath());
    EXPECT_EQ(doc.UndoLastStep(), UDMAC_IMPORT);
    // A placeable metafile becomes an enhanced one.
    answer = WriteFile(dir, "good.wmf", Bytes(WithPlaceableHeader(windowOnly, 0, 0, 1440, 720, 1440)));
    ASSERT_TRUE(OnInsertGraphic(doc, dialog));
    // Kind 3 is the enhanced-metafile kind, the same kind a pasted EMF gets below.
    EXPECT_EQ(LastFigure(doc)->m_props.m_nGraphicType, 3);
    EXPECT_EQ(doc.UndoLastStep(), UDMAC_IMPORT);

    const char* const kMetafileError = "Error loading metafile.  Make sure the file exists and that it is a valid "
                                       "enhanced metafile or placeable Windows-standard metafile.";
    const struct {
        QString path;
        const char* text;
    } failures[] = {
        {noInch, kMetafileError},
        {mapped, kMetafileError},
        {badBmp, "Unable to open the file or to recognize it as a supported graphics format."},
        {longPcx, "Unable to open the file or to recognize it as a supported graphics format."},
        {bigPng, "This picture is too large to insert (16384 x 16384 pixels). Pictures of up to 64 megapixels can "
                 "be inserted."},
        {bigBmp, "This picture is too large to insert (9000 x 9000 pixels). Pictures of up to 64 megapixels can be "
                 "inserted."},
    };
    // Each failure must show exactly one message and return false; the prompt is cleared first so
    // messages from earlier cases do not count.
    for (const auto& f : failures) {
        prompt.shown.clear();
        answer = f.path;
        EXPECT_FALSE(OnInsertGraphic(doc, dialog));
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, f.text);
    }
    // None of the failed imports left a figure behind.
    EXPECT_EQ(doc.FigureCount(), 0);
}

// Insert Graphic takes the stored scale as it stands, 10 to 400 or not; the
// size it gives is held to one unit at least and a figure's largest side at
// most.
TEST_F(PictureFigure, InsertGraphicTakesAnyStoredScaleWithinWhatAFigureHolds)
{
    QTemporaryDir dir;
    const std::vector<BYTE> bmpBytes = ImageToDib(Disc(40, 20), 24, true);
    const QString bmp = WriteFile(dir, "disc.bmp", Bytes(bmpBytes));
    int w = 0, h = 0;
    HGLOBAL original = GlobalFromBytes(bmpBytes.data(), bmpBytes.size());
    ASSERT_TRUE(GetGraphicExtent(original, 1, &w, &h));
    GlobalFree(original);
    // Every call picks the same bitmap, so only the stored scale varies between rows.
    const ImportDialogFn dialog = [&](ImportDialogRequest& r) {
        r.path = bmp;
        return true;
    };
    const struct {
        int scale;
        CSize size;
    } rows[] = {{1000, CSize(w * 10, h * 10)}, {5, CSize(w / 20, h / 20)}, {0, CSize(1, 1)},
                {-300, CSize(1, 1)}, {INT_MAX, CSize(kMaxFigSide, kMaxFigSide)}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.scale);
        ScaleImport = r.scale;
        ASSERT_TRUE(OnInsertGraphic(doc, dialog));
        EXPECT_EQ(LastFigure(doc)->m_rect.Size(), r.size);
        // Undo after each row keeps the document empty, so LastFigure always finds that row's
        // figure.
        EXPECT_EQ(doc.UndoLastStep(), UDMAC_IMPORT);
        EXPECT_EQ(doc.FigureCount(), 0);
    }
    // Sets the global scale back to 100 for the tests that follow.
    ScaleImport = 100;
}

TEST_F(PictureFigure, ClipboardBitmapKeepsItsKindAndLosesItsBorderBackground)
{
    ActiveDoc active(&doc);
    const std::vector<BYTE> dib = ImageToDib(Disc(40, 40), 24, false);
    // The same DIB is read once with a magenta key and once with a green one.
    for (COLORREF key : {COLORREF(0xFF00FF), COLORREF(0x00FF00)}) {
        doc.m_crTranspColor = key;
        int kind = 0, w = 0, h = 0;
        HGLOBAL block = GetGraphicFromClipboard(CF_DIB, dib.data(), dib.size(), kind, w, h);
        ASSERT_NE(block, nullptr);
        // A CF_DIB comes back as a bitmap block, kind 1.
        EXPECT_EQ(kind, 1);
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        QImage image;
        {
            CGlobalLock lock(block);
            image = DibToImage(lock.data(), lock.size());
        }
        // With the magenta key the white border background is turned into magenta; with the green
        // key it stays white. The black disc in the middle is kept either way.
        const QRgb corner = key == 0xFF00FF ? qRgb(255, 0, 255) : qRgb(255, 255, 255);
        EXPECT_EQ(image.pixel(0, 0), corner);
        EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 0));
        GlobalFree(block);
    }
}

TEST_F(PictureFigure, PasteMakesAFigureOfAPictureAndRefusesOtherData)
{
    const std::vector<BYTE> emf = RecordedEmf();
    // A pasted EMF becomes a kind 3 figure with a width above zero, undone under the paste code.
    ASSERT_TRUE(PasteGraphic(doc, CF_ENHMETAFILE, emf.data(), emf.size()));
    const CFigure* fig = LastFigure(doc);
    EXPECT_EQ(fig->m_props.m_nGraphicType, 3);
    EXPECT_GT(fig->m_rect.Width(), 0);
    EXPECT_EQ(doc.UndoLastStep(), UDMAC_PASTE);

    const std::vector<BYTE> dib = ImageToDib(Disc(10, 10), 24, false);
    // Sixty-four bytes, mostly zero, make no valid EMF or DIB.
    const BYTE junk[64] = {1, 2, 3};
    EXPECT_FALSE(PasteGraphic(doc, CF_ENHMETAFILE, junk, sizeof junk));
    EXPECT_FALSE(PasteGraphic(doc, CF_DIB, junk, sizeof junk));
    // Format 2 (CF_BITMAP in the Windows numbering) is refused even when its bytes are a valid
    // DIB.
    EXPECT_FALSE(PasteGraphic(doc, 2, dib.data(), dib.size()));
    // A metafile whose frame spans more than an int has no size to give the
    // figure, and nothing could map it for drawing: it is refused.
    std::vector<BYTE> wide = emf;
    // Offsets 24 and 32 of an EMF header hold the left and right of its frame rectangle; INT_MIN
    // to INT_MAX is wider than an int can hold.
    const int32_t frame[2] = {INT_MIN, INT_MAX};
    std::memcpy(wide.data() + 24, &frame[0], 4);
    std::memcpy(wide.data() + 32, &frame[1], 4);
    EXPECT_FALSE(PasteGraphic(doc, CF_ENHMETAFILE, wide.data(), wide.size()));
    // The refused pastes added no figure.
    EXPECT_EQ(doc.FigureCount(), 0);
    // The DIB refused under format 2 is accepted as CF_DIB and becomes a kind 1 figure.
    ASSERT_TRUE(PasteGraphic(doc, CF_DIB, dib.data(), dib.size()));
    EXPECT_EQ(LastFigure(doc)->m_props.m_nGraphicType, 1);
}

TEST_F(PictureFigure, FileBitmapBorderBecomesTransparentOnlyWithMagentaKeyAndBothOptions)
{
    ActiveDoc active(&doc);
    QTemporaryDir dir;
    // White with a near-white corner and a black frame around a white middle.
    QImage image(30, 30, QImage::Format_RGB32);
    // The border is pure white apart from one pixel at (0, 0) of value 250, so the cases can tell
    // whether near-white border pixels are taken along with pure white.
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(250, 250, 250));
    {
        QPainter p(&image);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRect(8, 8, 14, 14);
        p.setBrush(Qt::white);
        p.drawRect(11, 11, 8, 8);
    }
    const QString path = WriteFile(dir, "frame.bmp", Bytes(ImageToDib(image, 24, true)));
    const struct {
        COLORREF key;
        bool transpBMPs, clean, edges;
        QRgb corner, nearWhite;
    } cases[] = {
        {0xFF00FF, true, true, true, 0, 0},
        {0x00FF00, true, true, true, qRgba(255, 255, 255, 255), qRgba(255, 255, 255, 255)},
        {0xFF00FF, false, true, true, qRgba(255, 255, 255, 255), qRgba(255, 255, 255, 255)},
        {0xFF00FF, true, true, false, qRgba(255, 255, 255, 255), qRgba(250, 250, 250, 255)},
        {0xFF00FF, true, false, true, 0, qRgba(250, 250, 250, 255)},
    };
    for (const auto& c : cases) {
        doc.m_crTranspColor = c.key;
        doc.m_bTranspBMPs = c.transpBMPs;
        int kind = 0, w = 0, h = 0, transparent = 0;
        // The 0xFFFFFF argument, and the clean and edges flags taken from each case, go in after
        // the size outputs.
        HGLOBAL block = LoadGraphicFromFile(path, kind, w, h, 0xFFFFFF, c.clean, c.edges, transparent);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(kind, 9);
        std::unique_ptr<QImage> out = ARGBBlockToBitmap(block);
        ASSERT_TRUE(out);
        // Any pixel with zero alpha reads as 0, so transparent pixels compare equal whatever RGB
        // they keep.
        const auto at = [&](int x, int y) { return qAlpha(out->pixel(x, y)) ? out->pixel(x, y) : 0u; };
        const std::string label = std::to_string(c.key) + " " + std::to_string(c.transpBMPs) +
                                  std::to_string(c.clean) + std::to_string(c.edges);
        EXPECT_EQ(at(29, 29), c.corner) << label;
        EXPECT_EQ(at(0, 0), c.nearWhite) << label;
        // The white middle is cut off from the border by the black frame, so it stays opaque in
        // every case.
        EXPECT_EQ(at(15, 15), qRgba(255, 255, 255, 255)) << label; // enclosed white stays
        EXPECT_EQ(at(9, 9), qRgba(0, 0, 0, 255)) << label;
        GlobalFree(block);
    }
}

// The chooser opens in the folder of the last import while it still exists,
// else in the clip-art folder (or the home folder when there is none).
TEST(ImportFolder, RememberedFolderOnlyWhileItExists)
{
    // ImpDir is global; it is saved here and restored at the end.
    const std::string saved = ImpDir;
    QTemporaryDir dir;
    // The expected fallback is worked out as the chooser's: the clip-art folder when it exists,
    // else the home folder.
    const QString fallback = QDir(GetClipartFolder()).exists() ? GetClipartFolder() : QDir::homePath();
    const struct {
        QString remembered;
        QString expected;
    } cases[] = {{dir.path(), dir.path()}, {dir.path() + "/gone", fallback}, {QString(), fallback}};
    for (const auto& c : cases) {
        ImpDir = c.remembered.toStdString();
        QString folder;
        ImportedGraphic out;
        const ImportResult result = ImportGraphicFile(
            [&](ImportDialogRequest& r) {
                folder = r.folder;
                return false;
            },
            out);
        EXPECT_EQ(result, ImportResult::Cancelled);
        EXPECT_EQ(folder, c.expected) << c.remembered.toStdString();
    }
    ImpDir = saved;
}
