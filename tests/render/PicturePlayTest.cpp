#include "render/ArgbBitmaps.h"
#include "render/PicturePlay.h"

#include "graphics/BitmapHelpers.h"
#include "graphics/MetaRecolour.h"
#include "graphics/MetafileHelpers.h"
#include "platform/CGraphics.h"
#include "platform/CPainterDC.h"
#include "platform/GdiObjects.h"
#include "platform/PackedDib.h"
#include "platform/metafile/CEmfRecorderDC.h"
#include "platform/metafile/CWmfPlayer.h"
#include "platform/metafile/CWmfRecorderDC.h"
#include "platform/metafile/MetaFileHandles.h"
#include "platform/metafile/WmfParse.h"
#include "platform/MetaFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A red rectangle filling (0, 0)-(100, 100), recorded by `dc`.
template <class Recorder>
void DrawRed(Recorder& dc)
{
    CBrush red(RGB(255, 0, 0));
    CPen none(PS_NULL, 0, 0);
    dc.SelectObject(&red);
    dc.SelectObject(&none);
    dc.Rectangle(0, 0, 101, 101);
}

HGLOBAL RedEmfBlock()
{
    CEmfRecorderDC rec;
    DrawRed(rec);
    HENHMETAFILE emf = rec.Close();
    HGLOBAL block = GlobalFromEnhMetafile(emf, FALSE);
    return block;
}

HGLOBAL RedPlaceableBlock()
{
    CWmfRecorderDC rec;
    DrawRed(rec);
    const std::vector<BYTE> bits = rec.Close();
    PlaceableMetaHeader header;
    header.left = 0, header.top = 0, header.right = 100, header.bottom = 100, header.inch = 100;
    std::vector<BYTE> block(22);
    WritePlaceableHeader(block.data(), header);
    block.insert(block.end(), bits.begin(), bits.end());
    return GlobalFromBytes(block.data(), block.size());
}

// What a Windows-metafile recorder took, played onto a white image.
QImage PlayRecorded(CWmfRecorderDC& rec, int size)
{
    const std::vector<BYTE> bits = rec.Close();
    QImage out(size, size, QImage::Format_RGB32);
    out.fill(Qt::white);
    HMETAFILE wmf = SetMetaFileBitsEx(UINT(bits.size()), bits.data());
    EXPECT_NE(wmf, nullptr);
    if (!wmf)
        return out;
    {
        CPainterDC dc(&out);
        EXPECT_TRUE(PlayMetaFile(&dc, wmf));
    }
    DeleteMetaFile(wmf);
    return out;
}

struct Canvas {
    QImage image{120, 120, QImage::Format_RGB32};
    CPainterDC dc{&image};
    CGraphics g{&dc};
    Canvas() { image.fill(Qt::white); }
    QRgb At(int x, int y)
    {
        dc.Flush();
        return image.pixel(x, y) & 0xFFFFFF;
    }
};

} // namespace

TEST(PicturePlay, EveryKindDrawsAndUnknownKindsShowThePlaceholder)
{
    const QRectF rect(10, 10, 100, 100);
    HGLOBAL emf = RedEmfBlock(), wmf = RedPlaceableBlock();
    QImage pixels(4, 4, QImage::Format_ARGB32);
    pixels.fill(qRgba(255, 0, 0, 255));
    HGLOBAL argb = ARGBBitmapToBlock(pixels);
    for (auto [kind, block] : {std::pair{3, emf}, std::pair{2, wmf}, std::pair{9, argb}}) {
        Canvas c;
        EXPECT_NE(PlayPicture(&c.g, block, kind, rect, false, 0xFFFFFF, NO_COLOR, false, 0), 0)
            << kind;
        EXPECT_EQ(c.At(60, 60), 0xFF0000u) << kind;
        EXPECT_EQ(c.At(5, 5), 0xFFFFFFu) << kind;
    }
    for (int kind : {4, 0}) {
        Canvas c;
        EXPECT_EQ(PlayPicture(&c.g, emf, kind, rect, false, 0xFFFFFF, NO_COLOR, false, 0), 0);
        EXPECT_EQ(c.At(60, 60), 0u);  // on the diagonal of the cross
        EXPECT_EQ(c.At(60, 30), 0xFFFFFFu);
    }
    // Undecodable bits: placeholder too.
    HGLOBAL junk = GlobalFromBytes("not a picture", 13);
    Canvas c;
    EXPECT_EQ(PlayPicture(&c.g, junk, 3, rect, false, 0xFFFFFF, NO_COLOR, false, 0), 0);
    EXPECT_EQ(c.At(60, 60), 0u);
    for (HGLOBAL h : {emf, wmf, argb, junk})
        GlobalFree(h);
}

// The figure's transparency flag keys its colour out of a bitmap picture; a
// pixel block carries its own alpha and never takes the flag.
TEST(PicturePlay, TransparencyFlagKeysBitmapsButNotPixelBlocks)
{
    const QRectF rect(10, 10, 100, 100);
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    const std::vector<BYTE> dib = ImageToDib(red, 24, true);
    ASSERT_FALSE(dib.empty());
    HGLOBAL bitmap = GlobalFromBytes(dib.data(), dib.size());
    QImage pixels(4, 4, QImage::Format_ARGB32);
    pixels.fill(qRgba(255, 0, 0, 255));
    HGLOBAL argb = ARGBBitmapToBlock(pixels);
    const COLORREF keyRed = RGB(255, 0, 0);
    struct Row {
        int kind;
        HGLOBAL block;
        bool transparency;
        QRgb centre;
    } rows[] = {
        {1, bitmap, false, 0xFF0000u},
        {1, bitmap, true, 0xFFFFFFu},   // keyed out: the white canvas shows
        {9, argb, false, 0xFF0000u},
        {9, argb, true, 0xFF0000u},     // the flag does not reach a pixel block
    };
    for (const Row& r : rows) {
        Canvas c;
        EXPECT_NE(PlayPicture(&c.g, r.block, r.kind, rect, r.transparency, keyRed, NO_COLOR, false, 0), 0)
            << r.kind << " " << r.transparency;
        EXPECT_EQ(c.At(60, 60), r.centre) << r.kind << " " << r.transparency;
    }
    GlobalFree(bitmap);
    GlobalFree(argb);
}

TEST(PicturePlay, SupersampledMatchesDirectPlay)
{
    HGLOBAL emf = RedEmfBlock();
    Canvas direct, smooth;
    ASSERT_NE(PlayPicture(&direct.g, emf, 3, QRectF(10, 10, 100, 50), false, 0, NO_COLOR, false, 0), 0);
    ASSERT_NE(PlayPicture(&smooth.g, emf, 3, QRectF(10, 10, 100, 50), false, 0, NO_COLOR, false,
                          PLAY_SUPERSAMPLE),
              0);
    EXPECT_EQ(smooth.At(60, 35), direct.At(60, 35));
    EXPECT_EQ(smooth.At(60, 80), 0xFFFFFFu);
    GlobalFree(emf);
}

TEST(PicturePlay, MetafilesIntoAWindowsMetafileKeepTheirDrawing)
{
    // A Windows-metafile target records the picture's own records, not a
    // cross: an enhanced metafile goes as a placeable copy. One that cannot
    // become one (no frame width to take its units per inch from) is recorded
    // as the crossed-out placeholder.
    HGLOBAL intact = RedEmfBlock();
    HGLOBAL frameless = RedEmfBlock();
    {
        CGlobalLock lock(frameless);
        std::memcpy(lock.data() + 32, lock.data() + 24, 4); // frame right = left
    }
    struct Case {
        const char* what;
        HGLOBAL emf;
        bool drawn;
        QRgb onDiagonal, offDiagonal;
    };
    for (const Case& c : {Case{"intact", intact, true, 0xFF0000u, 0xFF0000u},
                          Case{"frameless", frameless, false, 0u, 0xFFFFFFu}}) {
        CWmfRecorderDC rec;
        CGraphics g(&rec);
        EXPECT_EQ(PlayPicture(&g, c.emf, 3, QRectF(0, 0, 100, 100), false, 0, NO_COLOR, true, 0) != 0, c.drawn)
            << c.what;
        const QImage out = PlayRecorded(rec, 110);
        EXPECT_EQ(out.pixel(30, 30) & 0xFFFFFF, c.onDiagonal) << c.what;
        EXPECT_EQ(out.pixel(60, 30) & 0xFFFFFF, c.offDiagonal) << c.what;
        GlobalFree(c.emf);
    }
}

// An enhanced metafile that decodes but cannot be played (no frame and no
// bounds to map from) is shown as the placeholder, not as nothing.
TEST(PicturePlay, FailedEnhancedPlayShowsThePlaceholder)
{
    HGLOBAL emf = RedEmfBlock();
    {
        CGlobalLock lock(emf);
        BYTE* h = lock.data();
        int32_t left;
        std::memcpy(&left, h + 8, 4);
        const int32_t right = left - 1;   // inclusive bounds of no width
        std::memcpy(h + 16, &right, 4);
        std::memcpy(h + 32, h + 24, 4);   // frame right = left
    }
    Canvas c;
    EXPECT_EQ(PlayPicture(&c.g, emf, 3, QRectF(10, 10, 100, 100), false, 0xFFFFFF, NO_COLOR, false, 0), 0);
    EXPECT_EQ(c.At(60, 60), 0u); // on the diagonal of the cross
    GlobalFree(emf);
}

// A placeable metafile whose records set no window of their own draws in the
// box of its placeable header: here its right half is black, in a figure as
// in the box.
TEST(PicturePlay, PlaceableMetafileWithoutItsOwnWindowDrawsInItsBox)
{
    const std::vector<BYTE> wmf = WithPlaceableHeader(CWmfBuilder()
                                                          .Record(META_CREATEBRUSHINDIRECT, {0, 0, 0, 0})
                                                          .Record(META_SELECTOBJECT, {0})
                                                          .Record(META_RECTANGLE, {1001, 1001, 0, 500})
                                                          .Finish(),
                                                      0, 0, 1000, 1000, 1440);
    HGLOBAL block = GlobalFromBytes(wmf.data(), wmf.size());
    for (const int flags : {0, PLAY_SUPERSAMPLE}) {
        Canvas c;
        EXPECT_NE(PlayPicture(&c.g, block, 2, QRectF(10, 10, 100, 100), false, 0xFFFFFF, NO_COLOR, false, flags), 0);
        struct Px { int x, y; QRgb colour; };
        for (const Px& p : {Px{20, 20, 0xFFFFFFu}, Px{50, 80, 0xFFFFFFu}, Px{70, 20, 0u}, Px{105, 105, 0u},
                            Px{65, 60, 0u}})
            EXPECT_EQ(c.At(p.x, p.y), p.colour) << flags << ": " << p.x << "," << p.y;
    }
    GlobalFree(block);
}

// A picture of a kind the program does not know is shown as the crossed-out
// placeholder: the rectangle's outline with both of its diagonals.
TEST(PicturePlay, PlaceholderIsTheOutlineAndBothDiagonals)
{
    Canvas c;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    EXPECT_EQ(PlayPicture(&c.g, block, 5, QRectF(10, 10, 100, 100), false, 0xFFFFFF, NO_COLOR, false, 0), 0);
    GlobalFree(block);
    struct Px { int x, y; QRgb colour; };
    for (const Px& p : {Px{30, 30, 0u}, Px{90, 30, 0u}, Px{30, 90, 0u}, Px{10, 50, 0u}, Px{60, 10, 0u},
                        Px{60, 30, 0xFFFFFFu}, Px{30, 60, 0xFFFFFFu}})
        EXPECT_EQ(c.At(p.x, p.y), p.colour) << p.x << "," << p.y;
}

// Supersampled play draws at twice the size and scales down: a one-pixel
// line comes out in shades of grey, where the direct play keeps it black.
TEST(PicturePlay, SupersampledPlaySmoothsThinLines)
{
    CEmfRecorderDC rec;
    CPen thin(PS_SOLID, 0, RGB(0, 0, 0));
    rec.SelectObject(&thin);
    rec.MoveTo(0, 0);
    rec.LineTo(100, 37);
    HGLOBAL emf = GlobalFromEnhMetafile(rec.Close(), FALSE);
    auto greys = [&](int flags) {
        Canvas c;
        EXPECT_NE(PlayPicture(&c.g, emf, 3, QRectF(10, 10, 100, 50), false, 0, NO_COLOR, false, flags), 0);
        bool grey = false;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) {
                const int r = qRed(c.At(x, y));
                grey = grey || (r > 30 && r < 225);
            }
        return grey;
    };
    EXPECT_FALSE(greys(0));
    EXPECT_TRUE(greys(PLAY_SUPERSAMPLE));
    GlobalFree(emf);
}

// A placeable metafile drawn into a Windows-metafile target keeps its drawing
// as well; a picture one unit wide still plays supersampled; nothing is drawn
// without a graphics.
TEST(PicturePlay, PlaceableIntoAWindowsMetafileAndNarrowOrMissingTargets)
{
    HGLOBAL wmf = RedPlaceableBlock(), emf = RedEmfBlock();
    CWmfRecorderDC rec;
    CGraphics g(&rec);
    EXPECT_NE(PlayPicture(&g, wmf, 2, QRectF(0, 0, 100, 100), false, 0, NO_COLOR, true, 0), 0);
    EXPECT_EQ(PlayRecorded(rec, 100).pixel(50, 50) & 0xFFFFFF, 0xFF0000u);

    Canvas narrow;
    EXPECT_NE(PlayPicture(&narrow.g, emf, 3, QRectF(10, 10, 1, 50), false, 0, NO_COLOR, false,
                          PLAY_SUPERSAMPLE), 0);
    EXPECT_GT(qRed(narrow.At(10, 30)), 200);  // red, not the black cross

    EXPECT_EQ(PlayPicture(nullptr, emf, 3, QRectF(0, 0, 10, 10), false, 0, NO_COLOR, false, 0), 0);
    EXPECT_EQ(PlayEnhMetafileGdip(nullptr, emf, QRectF(0, 0, 10, 10), NO_COLOR), 0);
    EXPECT_EQ(PlayEnhMetafileSupersampled(nullptr, emf, QRectF(0, 0, 10, 10), NO_COLOR), 0);
    GlobalFree(wmf);
    GlobalFree(emf);
}

// A transparent colour given for a metafile is keyed out: the picture's parts
// of that colour let the background through, the rest is drawn.
TEST(PicturePlay, TransparentColourOfAMetafileShowsTheBackground)
{
    CEmfRecorderDC rec;
    DrawRed(rec);
    CBrush blue(RGB(0, 0, 255));
    rec.SelectObject(&blue);
    rec.Rectangle(40, 40, 61, 61);
    HGLOBAL emf = GlobalFromEnhMetafile(rec.Close(), FALSE);
    for (int flags : {0, int(PLAY_SUPERSAMPLE)}) {
        Canvas c;
        c.image.fill(QColor(0, 255, 0));
        EXPECT_NE(PlayPicture(&c.g, emf, 3, QRectF(10, 10, 100, 100), false, 0, RGB(255, 0, 0), false, flags), 0);
        EXPECT_EQ(c.At(20, 20), 0x00FF00u) << flags;
        EXPECT_EQ(c.At(60, 60), 0x0000FFu) << flags;
    }
    GlobalFree(emf);
}

// A placeable metafile whose bounding box (and window) does not start at the
// origin fills the rectangle all the same; a block that is not placeable at
// all shows the placeholder.
TEST(PicturePlay, PlaceableBoxAwayFromTheOrigin)
{
    CWmfRecorderDC rec;
    rec.SetWindowOrg(300, 200);
    rec.SetWindowExt(200, 200);
    CBrush red(RGB(255, 0, 0));
    CPen none(PS_NULL, 0, 0);
    rec.SelectObject(&red);
    rec.SelectObject(&none);
    rec.Rectangle(300, 200, 501, 401);
    const std::vector<BYTE> bits = rec.Close();
    PlaceableMetaHeader header;
    header.left = 300, header.top = 200, header.right = 500, header.bottom = 400, header.inch = 200;
    std::vector<BYTE> block(22);
    WritePlaceableHeader(block.data(), header);
    block.insert(block.end(), bits.begin(), bits.end());
    HGLOBAL wmf = GlobalFromBytes(block.data(), block.size());
    for (int flags : {0, int(PLAY_SUPERSAMPLE)}) {
        Canvas c;
        EXPECT_NE(PlayPicture(&c.g, wmf, 2, QRectF(10, 10, 100, 100), false, 0, NO_COLOR, false, flags), 0);
        for (auto [x, y] : {std::pair{12, 12}, std::pair{107, 107}, std::pair{60, 60}})
            EXPECT_EQ(c.At(x, y), 0xFF0000u) << flags << " " << x << "," << y;
        EXPECT_EQ(c.At(5, 60), 0xFFFFFFu) << flags;
        EXPECT_EQ(c.At(115, 60), 0xFFFFFFu) << flags;
    }
    // Into a Windows-metafile target as well.
    CWmfRecorderDC target;
    CGraphics g(&target);
    EXPECT_NE(PlayPicture(&g, wmf, 2, QRectF(10, 10, 100, 100), false, 0, NO_COLOR, true, 0), 0);
    const QImage out = PlayRecorded(target, 120);
    for (auto [x, y] : {std::pair{12, 12}, std::pair{107, 107}, std::pair{60, 60}})
        EXPECT_EQ(out.pixel(x, y) & 0xFFFFFF, 0xFF0000u) << x << "," << y;
    EXPECT_EQ(out.pixel(5, 60) & 0xFFFFFF, 0xFFFFFFu);

    HGLOBAL junk = GlobalFromBytes("not a metafile at all, but longer than its header", 50);
    Canvas c;
    EXPECT_EQ(PlayPicture(&c.g, junk, 2, QRectF(10, 10, 100, 100), false, 0, NO_COLOR, false, 0), 0);
    EXPECT_EQ(c.At(60, 60), 0u);  // on the diagonal of the cross
    GlobalFree(junk);
    GlobalFree(wmf);
}

// The play steps report 1 for a picture drawn; supersampled play covers the
// same pixels as the direct play, up to its edges.
TEST(PicturePlay, PlayStepsReportOneAndSupersampledKeepsTheEdges)
{
    HGLOBAL emf = RedEmfBlock();
    Canvas direct, smooth;
    EXPECT_EQ(PlayEnhMetafileGdip(&direct.g, emf, QRectF(10, 10, 100, 50), NO_COLOR), 1);
    EXPECT_EQ(PlayEnhMetafileSupersampled(&smooth.g, emf, QRectF(10, 10, 100, 50), NO_COLOR), 1);
    for (auto [x, y] : {std::pair{10, 10}, std::pair{10, 35}, std::pair{60, 10}, std::pair{109, 59}}) {
        EXPECT_EQ(direct.At(x, y), 0xFF0000u) << x << "," << y;
        EXPECT_EQ(smooth.At(x, y), 0xFF0000u) << x << "," << y;
    }
    {
        CGlobalLock lock(emf);
        HENHMETAFILE handle = SetEnhMetaFileBits(UINT(lock.size()), lock.data());
        Canvas c;
        EXPECT_EQ(DrawEmfScaled(&c.g, handle, QRectF(10, 10, 100, 50), NO_COLOR), 1);
        EXPECT_EQ(DrawEmfScaled(&c.g, handle, QRectF(10, 10, 100, 50), RGB(0, 0, 255)), 1);
        DeleteEnhMetaFile(handle);
    }
    GlobalFree(emf);
}

// A picture figure as large as a file can make it, played supersampled,
// would need a bitmap of tens of gigabytes: the play is refused and the
// placeholder drawn, and the program goes on.
TEST(PicturePlay, SupersampledPlayOfAHugeFigureDrawsThePlaceholder)
{
    HGLOBAL emf = RedEmfBlock();
    Canvas c;
    const QRectF huge(0, 0, 60000, 60000);
    EXPECT_EQ(PlayEnhMetafileSupersampled(&c.g, emf, huge, NO_COLOR), 0);
    EXPECT_EQ(PlayPicture(&c.g, emf, 3, huge, false, 0, NO_COLOR, false, PLAY_SUPERSAMPLE), 0);
    EXPECT_EQ(c.At(50, 50), 0u);  // on the diagonal of the cross
    GlobalFree(emf);
}
