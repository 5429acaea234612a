#include "common/TestSupport.h"
#include "common/EllipsePicture.h"
#include "render/ArgbBitmaps.h"
#include "render/HotZoneTrace.h"
#include "render/HotZoneDocPass.h"
#include "document/CKavoDoc.h"
#include "document/GraphicExtent.h"
#include "graphics/BitmapHelpers.h"
#include "platform/GdiObjects.h"
#include "platform/metafile/CEmfRecorderDC.h"
#include "platform/metafile/MetaFileHandles.h"
#include "platform/MetaFixtures.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// An ARGB picture: transparent, with the given rectangles opaque black.
QImage Picture(int w, int h, std::initializer_list<QRect> opaque)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    for (const QRect& r : opaque)
        p.fillRect(r, Qt::black);
    return img;
}


// The outline of a picture block, which is freed.
std::vector<POINT> BlockOutline(HGLOBAL block, int kind)
{
    std::vector<POINT> pts(kMaxTracePts);
    int n = 0;
    GetHotZoneFromGraphic(block, kind, &n, pts.data());
    GlobalFree(block);
    pts.resize(size_t(n));
    return pts;
}

std::vector<POINT> Outline(const QImage& argb)
{
    return BlockOutline(ARGBBitmapToBlock(argb), 9);
}

bool Closed(const std::vector<POINT>& pts)
{
    return pts.size() >= 4 && pts.front().x == pts.back().x && pts.front().y == pts.back().y;
}

// Whether any outline point lies strictly inside rect (hot-zone space).
bool AnyPointIn(const std::vector<POINT>& pts, const QRect& rect)
{
    for (const POINT& p : pts)
        if (rect.contains(p.x, p.y))
            return true;
    return false;
}

// The outline of what the recorder holds, as an enhanced-metafile picture.
std::vector<POINT> RecordedOutline(CEmfRecorderDC& rec)
{
    HENHMETAFILE emf = rec.Close();
    if (!emf)
        return {};
    const UINT size = GetEnhMetaFileBits(emf, 0, nullptr);
    std::vector<BYTE> bytes(size);
    GetEnhMetaFileBits(emf, size, bytes.data());
    DeleteEnhMetaFile(emf);
    return BlockOutline(GlobalFromBytes(bytes.data(), bytes.size()), 3);
}

} // namespace

TEST(HotZoneTrace, EmptyAndFullPictures)
{
    EXPECT_TRUE(Outline(Picture(40, 30, {})).empty());

    // A bitmap of all magenta traces nothing either.
    QImage magenta(20, 20, QImage::Format_RGB32);
    magenta.fill(QColor(255, 0, 255));
    std::vector<POINT> pts(kMaxTracePts);
    int n = -1;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Attach(magenta));
    EXPECT_EQ(TraceBitmapOutline(&bitmap, kMagenta, kMaxTracePts, pts.data(), n, true), 0);
    EXPECT_EQ(n, 0);

    // An opaque rectangle gives its four corners, closed (2 pixels of margin
    // scale to 64 in the 0..2048 square).
    const std::vector<POINT> box = Outline(Picture(64, 64, {QRect(2, 2, 60, 60)}));
    ASSERT_EQ(box.size(), 5u);
    EXPECT_TRUE(Closed(box));
    for (const POINT& p : box) {
        EXPECT_TRUE(p.x == 64 || p.x == 61 * 32) << p.x;
        EXPECT_TRUE(p.y == 64 || p.y == 61 * 32) << p.y;
    }
    // Opaque to the very border: the observer stands on opaque pixels and the
    // corners are cut by at most a few pixels, but the outline spans the picture.
    const std::vector<POINT> full = Outline(Picture(64, 64, {QRect(0, 0, 64, 64)}));
    ASSERT_TRUE(Closed(full));
    for (const POINT& p : full) {
        const bool onBorder = p.x == 0 || p.x == 63 * 32 || p.y == 0 || p.y == 63 * 32;
        EXPECT_TRUE(onBorder) << p.x << "," << p.y;
    }
}

TEST(HotZoneTrace, RefinementFollowsConcavitiesButNotNarrowOnes)
{
    // A U with a transparent margin: the notch from x 20..43, y 2..43 is background.
    const QImage u = Picture(64, 64, {QRect(2, 2, 18, 60), QRect(44, 2, 18, 60), QRect(2, 44, 60, 18)});
    const std::vector<POINT> pts = Outline(u);
    ASSERT_TRUE(Closed(pts));
    // Points inside the notch (scaled by 32 into hot-zone space).
    EXPECT_TRUE(AnyPointIn(pts, QRect(19 * 32, 10 * 32, 26 * 32, 35 * 32)));

    // A notch whose strap edge is at most 10 pixels wide stays bridged.
    const QImage narrow = Picture(64, 64, {QRect(2, 2, 25, 60), QRect(36, 2, 26, 60)});
    const std::vector<POINT> bridged = Outline(narrow);
    ASSERT_TRUE(Closed(bridged));
    EXPECT_FALSE(AnyPointIn(bridged, QRect(28 * 32, 8 * 32, 7 * 32, 50 * 32)));
}

// A strap edge across a notch is refined only when it is longer than 10
// pixels: 12 pixels apart the contour goes down into the notch, 10 apart the
// edge stays as it is.
TEST(HotZoneTrace, RefinementSkipsStrapEdgesOfTenPixelsOrLess)
{
    struct Case { int notchRight; bool refined; };
    for (const Case& c : {Case{26, true}, Case{24, false}}) {
        // Opaque 2..40 x 2..30 with a background notch from x 15 to
        // notchRight - 1, y 2..19; the strap bridges it from (14, 2).
        const QImage img = Picture(44, 34, {QRect(2, 2, 13, 29), QRect(c.notchRight, 2, 41 - c.notchRight, 29),
                                           QRect(15, 20, c.notchRight - 15, 11)});
        const TraceSurface surface(img);
        std::vector<POINT> pts(kMaxTracePts);
        const POINT strap[] = {{2, 2}, {14, 2}, {c.notchRight, 2}, {40, 2}, {40, 30}, {2, 30}, {2, 2}};
        int n = 0;
        for (const POINT& p : strap)
            pts[size_t(n++)] = p;
        EXPECT_EQ(TraceContoursOfStrapBoundagonFromMemoryBitmap(surface, RECT{0, 0, 44, 34}, kMaxTracePts,
                                                                pts.data(), n, true),
                  1);
        pts.resize(size_t(n));
        bool inNotch = false;
        for (const POINT& p : pts)
            inNotch = inNotch || (p.y > 8 && p.x >= 14 && p.x <= c.notchRight);
        EXPECT_EQ(inNotch, c.refined) << "notch to " << c.notchRight;
    }
}

// The next step round the contour is the first background-to-opaque turn
// found clockwise from three steps back: standing on a horizontal line of
// three pixels, the turn taken depends on where the search starts.
TEST(HotZoneTrace, NextContourDirectionStartsThreeStepsBack)
{
    const QImage line = Picture(10, 10, {QRect(4, 5, 3, 1)});
    const TraceSurface surface(line);
    const RECT rect{0, 0, 10, 10};
    struct Case { int direction; POINT cur; int next; };
    for (const Case& c : {Case{5, {5, 5}, 3}, Case{1, {5, 5}, 7}, Case{2, {5, 5}, 3}, Case{0, {5, 5}, 7},
                          Case{8, {5, 5}, 0}, Case{-1, {5, 5}, 0},
                          Case{5, {0, 5}, -1},   // a neighbour outside the rectangle
                          Case{5, {2, 2}, -1}}) {  // nothing opaque around
        EXPECT_EQ(NextContourDirection(c.direction, c.cur, surface, rect), c.next)
            << c.direction << " at " << c.cur.x << "," << c.cur.y;
    }
}

// Metafiles are traced on a rendering of at most 500 pixels a side.
TEST(HotZoneTrace, MetafileTraceSize)
{
    struct Case { int w, h, tw, th; };
    for (const Case& c : {Case{1000, 250, 500, 125}, Case{250, 1000, 125, 500}, Case{400, 300, 400, 300},
                          Case{500, 500, 500, 500}, Case{600, 600, 500, 500}, Case{1001, 3, 500, 1},
                          Case{501, 499, 500, 498}}) {
        int w = c.w, h = c.h;
        ScaleToTraceSize(w, h);
        EXPECT_EQ(w, c.tw) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.th) << c.w << "x" << c.h;
    }
}

TEST(HotZoneTrace, ComplexOutlineCoarsensInsteadOfBeingCutShort)
{
    // A comb of 1-pixel teeth every other column along all four sides: far
    // more strap points at step 1 than a hot zone holds.
    QImage comb(1200, 1200, QImage::Format_ARGB32);
    comb.fill(Qt::transparent);
    {
        QPainter p(&comb);
        p.fillRect(QRect(10, 10, 1180, 1180), Qt::black);
        for (int i = 0; i < 1200; i += 2) {
            p.fillRect(QRect(i, 0, 1, 10), Qt::black);
            p.fillRect(QRect(i, 1190, 1, 10), Qt::black);
            p.fillRect(QRect(0, i, 10, 1), Qt::black);
            p.fillRect(QRect(1190, i, 10, 1), Qt::black);
        }
    }
    const std::vector<POINT> pts = Outline(comb);
    ASSERT_TRUE(Closed(pts));
    EXPECT_LE(pts.size(), size_t(kMaxTracePts));
    // The outline goes all the way round: it reaches every side of the square.
    int minX = 4096, minY = 4096, maxX = -1, maxY = -1;
    for (const POINT& p : pts) {
        minX = std::min<int>(minX, p.x), maxX = std::max<int>(maxX, p.x);
        minY = std::min<int>(minY, p.y), maxY = std::max<int>(maxY, p.y);
    }
    EXPECT_LT(minX, 40);
    EXPECT_LT(minY, 40);
    EXPECT_GT(maxX, 2000);
    EXPECT_GT(maxY, 2000);
}

TEST(HotZoneTrace, AppendTracePtRules)
{
    std::vector<POINT> pts(kMaxTracePts);
    int n = 0;
    EXPECT_EQ(AppendTracePt(POINT{0, 0}, pts.data(), n), TRACE_STORED);
    EXPECT_EQ(AppendTracePt(POINT{0, 0}, pts.data(), n), TRACE_REFUSED);
    EXPECT_EQ(AppendTracePt(POINT{2, 0}, pts.data(), n), TRACE_STORED);
    // (2,0) lies between (0,0) and (5,0): replaced, a straight run keeps its ends.
    EXPECT_EQ(AppendTracePt(POINT{5, 0}, pts.data(), n), TRACE_STORED);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(pts[1].x, 5);
    // Turning back along the line is not "between".
    EXPECT_EQ(AppendTracePt(POINT{3, 0}, pts.data(), n), TRACE_STORED);
    EXPECT_EQ(n, 3);

    n = kMaxTracePts - 1;
    pts[size_t(n - 1)] = POINT{7, 7};
    EXPECT_EQ(AppendTracePt(POINT{9, 1}, pts.data(), n), TRACE_FULL);
    EXPECT_EQ(n, kMaxTracePts - 1);
}

TEST(HotZoneTrace, InitialDirectionTable)
{
    struct Case { POINT from, to; int dir; };
    const Case cases[] = {
        {{0, 0}, {10, 2}, 4}, {{0, 0}, {2, 10}, 5},   // right and below
        {{0, 5}, {10, 3}, 3}, {{0, 10}, {2, 0}, 2},   // right, not below
        {{10, 0}, {0, 2}, 7}, {{10, 0}, {8, 10}, 6},  // not right, below
        {{10, 5}, {0, 3}, 0}, {{5, 10}, {5, 0}, 1},   // not right, not below
        // A diagonal is not flatter: |dy| equal to |dx| takes the steep way.
        {{0, 0}, {5, 5}, 5}, {{0, 5}, {5, 0}, 2}, {{5, 0}, {0, 5}, 6}, {{5, 5}, {0, 0}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InitialDirection(c.from, c.to), c.dir) << c.from.x << "," << c.from.y;
}

TEST(HotZoneTrace, MetafileBackgroundOnlyWhereItTouchesTheBorder)
{
    // A thick black ring with white inside, recorded as an EMF: the enclosed
    // white stays part of the picture, so the outline is the ring's outside.
    CEmfRecorderDC rec;
    CBrush white(RGB(255, 255, 255));
    CPen thick(PS_SOLID, 12, RGB(0, 0, 0));
    rec.SelectObject(&white);
    rec.SelectObject(&thick);
    rec.Ellipse(20, 20, 220, 220);
    const std::vector<POINT> pts = RecordedOutline(rec);
    ASSERT_TRUE(Closed(pts));
    EXPECT_GT(pts.size(), 8u);
    // No point of the outline lies in the ring's white middle, nor in the
    // near-white corners of the rendering, which became transparent.
    EXPECT_FALSE(AnyPointIn(pts, QRect(700, 700, 648, 648)));
    EXPECT_FALSE(AnyPointIn(pts, QRect(0, 0, 250, 250)));
}

// A placeable WMF of 1000 x 500 units whose right half is black, at three
// sizes: the picture is played into the rectangle from (0, 0) to (w - 1,
// h - 1) of the trace bitmap, so the outline runs from the middle column to
// column w - 2 and from row 0 to row h - 2, mapped into the 0..2048 square.
// At 1440 units per inch the picture is played far larger than the screen
// holds it: the metafile made from it must keep its extent to the pixel.
TEST(HotZoneTrace, PlaceableMetafileOutlineMatchesThePicturesExtent)
{
    for (const int unitsPerInch : {1440, 256, 96}) {
        const std::vector<BYTE> wmf = WithPlaceableHeader(CWmfBuilder()
                                                              .Record(META_CREATEBRUSHINDIRECT, {0, 0, 0, 0})
                                                              .Record(META_SELECTOBJECT, {0})
                                                              .Record(META_RECTANGLE, {501, 1001, 0, 500})
                                                              .Finish(),
                                                          0, 0, 1000, 500, unitsPerInch);
        HGLOBAL block = GlobalFromBytes(wmf.data(), wmf.size());
        int w = 0, h = 0;
        ASSERT_TRUE(GetGraphicExtent(block, 2, &w, &h));
        ScaleToTraceSize(w, h);
        std::vector<POINT> pts(kMaxTracePts);
        int n = 0;
        GetHotZoneFromGraphic(block, 2, &n, pts.data());
        GlobalFree(block);
        pts.resize(size_t(n));
        ASSERT_TRUE(Closed(pts)) << unitsPerInch;
        ASSERT_EQ(pts.size(), 5u) << unitsPerInch;
        LONG left = 2048, top = 2048, right = 0, bottom = 0;
        for (const POINT& p : pts) {
            left = std::min(left, p.x), top = std::min(top, p.y);
            right = std::max(right, p.x), bottom = std::max(bottom, p.y);
        }
        // Within half a pixel of the bitmap's column or row.
        const double halfX = 1024.0 / w, halfY = 1024.0 / h;
        EXPECT_NEAR(left, (w - 1) / 2 * 2048.0 / w, halfX) << unitsPerInch;
        EXPECT_NEAR(right, (w - 2) * 2048.0 / w, halfX) << unitsPerInch;
        EXPECT_EQ(top, 0) << unitsPerInch;
        EXPECT_NEAR(bottom, (h - 2) * 2048.0 / h, halfY) << unitsPerInch;
    }
}

// Only the near-white the picture is played on is background: a white area
// of the picture itself that reaches the border stays inside the outline.
TEST(HotZoneTrace, WhiteOfTheMetafileAtTheBorderIsPartOfThePicture)
{
    CEmfRecorderDC rec;
    CBrush black(RGB(0, 0, 0)), white(RGB(255, 255, 255));
    CPen blackPen(PS_SOLID, 1, RGB(0, 0, 0)), whitePen(PS_SOLID, 1, RGB(255, 255, 255));
    rec.SelectObject(&black);
    rec.SelectObject(&blackPen);
    rec.Rectangle(0, 0, 100, 200);
    rec.SelectObject(&white);
    rec.SelectObject(&whitePen);
    rec.Rectangle(100, 0, 200, 200);
    const std::vector<POINT> pts = RecordedOutline(rec);
    ASSERT_TRUE(Closed(pts));
    LONG right = 0;
    for (const POINT& p : pts)
        right = std::max(right, p.x);
    EXPECT_GT(right, 2000);
}

TEST(HotZoneTrace, NoBitmapTracesNothing)
{
    std::vector<POINT> pts(kMaxTracePts);
    int n = -1;
    EXPECT_EQ(TraceBitmapOutline(nullptr, kMagenta, kMaxTracePts, pts.data(), n, true), 0);
    EXPECT_EQ(n, 0);
    CBitmap empty;
    n = -1;
    EXPECT_EQ(TraceBitmapOutline(&empty, kMagenta, kMaxTracePts, pts.data(), n, true), 0);
    EXPECT_EQ(n, 0);
    // The alpha tracer reads only ARGB pictures: an opaque RGB one has no
    // transparency to trace against.
    EXPECT_EQ(GPTraceBitmapOutline(nullptr, kMaxTracePts, pts.data(), n, true), 0);
    QImage rgb = Picture(40, 40, {QRect(5, 5, 20, 20)}).convertToFormat(QImage::Format_RGB32);
    n = -1;
    EXPECT_EQ(GPTraceBitmapOutline(&rgb, kMaxTracePts, pts.data(), n, true), 0);
    EXPECT_EQ(n, 0);
}

TEST(HotZoneTrace, OldFilePassRetracesOnlyExistingHotZones)
{
    CKavoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    HGLOBAL picture = ARGBBitmapToBlock(Picture(64, 64, {QRect(2, 2, 60, 60)}));
    auto makeFig = [&](bool withHotZone) {
        CFigProps props;
        props.m_nGraphicType = 9;
        props.Graphic = picture;
        auto* fig = new CFigure(0, 0, 100, 100, props, -1, 0, "", "", CFigure::CreateArgs(), &doc);
        if (withHotZone) {
            const POINT old[4] = {{0, 0}, {2048, 0}, {0, 2048}, {0, 0}};
            EXPECT_TRUE(fig->SetPolyPoints(4, old));
        }
        EXPECT_TRUE(doc.AddFig(fig));
        return fig;
    };
    CFigure* traced = makeFig(true);
    CFigure* plain = makeFig(false);
    GetHotZoneFromKGR(doc);
    ASSERT_EQ(traced->m_outline.GetCount(), 5);
    EXPECT_FLOAT_EQ(traced->m_outline.GetPoints()[1].x, 61 * 32);
    EXPECT_FALSE(plain->m_outline.HasPoints());
    // The pictures belong to the graphics list in a real document; here the
    // test frees its own block after the figures stop using it.
    traced->m_props.Graphic = plain->m_props.Graphic = nullptr;
    traced->m_props.m_nGraphicType = plain->m_props.m_nGraphicType = 0;
    GlobalFree(picture);
}

// The segment scan visits every pixel from start to end, end included, along
// the major axis; the minor coordinate is truncated.
TEST(HotZoneTrace, FindOpaqueOnSegmentTable)
{
    struct Case { POINT start, end, opaque; bool skipStart, found; };
    const Case cases[] = {
        {{5, 5}, {5, 6}, {5, 6}, true, true},     // one step down: the end counts
        {{5, 5}, {6, 5}, {6, 5}, true, true},     // one step right
        {{5, 5}, {9, 5}, {5, 5}, true, false},    // the start is skipped
        {{5, 5}, {9, 5}, {5, 5}, false, true},
        {{0, 0}, {3, 9}, {1, 3}, true, true},     // steep: x = 3 * 3 / 9 = 1
        {{0, 0}, {3, 9}, {2, 3}, true, false},
        {{9, 0}, {0, 3}, {6, 1}, true, true},     // flat, leftwards: y = -3 * -3 / -9 truncates to 1
        {{0, 0}, {4, 0}, {5, 0}, true, false},    // nothing past the end
    };
    for (const Case& c : cases) {
        QImage img(12, 12, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        img.setPixel(int(c.opaque.x), int(c.opaque.y), qRgba(0, 0, 0, 255));
        POINT hit{-1, -1};
        EXPECT_EQ(FindOpaqueOnSegment(c.start, c.end, &hit, TraceSurface(img), c.skipStart), c.found)
            << c.start.x << "," << c.start.y << " to " << c.end.x << "," << c.end.y;
        if (c.found) {
            EXPECT_TRUE(hit.x == c.opaque.x && hit.y == c.opaque.y) << hit.x << "," << hit.y;
        }
    }
}

// A strap that needs exactly the maximum (its points and the closing one) is
// kept at the finest step; one point fewer and the sweep coarsens.
TEST(HotZoneTrace, StrapThatJustFitsKeepsTheFinestStep)
{
    const QImage img = EllipsePicture();
    const TraceSurface surface(img);
    const RECT r{0, 0, 59, 59};
    std::vector<POINT> free(kMaxTracePts), fit(kMaxTracePts);
    int n = 0;
    ASSERT_EQ(TraceStrapBoundagon(surface, r, kMaxTracePts, free.data(), n), 1);
    ASSERT_GT(n, 8);
    int m = 0;
    ASSERT_EQ(TraceStrapBoundagon(surface, r, n, fit.data(), m), 1);
    ASSERT_EQ(m, n);
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(fit[size_t(i)].x == free[size_t(i)].x && fit[size_t(i)].y == free[size_t(i)].y) << i;
    ASSERT_EQ(TraceStrapBoundagon(surface, r, n - 1, fit.data(), m), 1);
    EXPECT_LT(m, n);
}

// The refinement needs two points; whatever count it is given, it leaves
// one within 0..2048.
TEST(HotZoneTrace, RefinementOfTooFewPoints)
{
    const QImage img = Picture(20, 20, {QRect(2, 2, 10, 10)});
    std::vector<POINT> pts(kMaxTracePts, POINT{2, 2});
    for (int given : {-3, 0, 1}) {
        int n = given;
        EXPECT_EQ(TraceContoursOfStrapBoundagonFromMemoryBitmap(TraceSurface(img), RECT{0, 0, 20, 20},
                                                                kMaxTracePts, pts.data(), n, true),
                  0);
        EXPECT_EQ(n, std::max(given, 0));
    }
}

// Styles of an old file get the same pass, but only the diagram's own ones:
// a style the program provides keeps the hot zone it came with.
TEST(HotZoneTrace, OldFilePassRetracesOnlyTheDiagramsOwnStyles)
{
    CKavoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    HGLOBAL picture = ARGBBitmapToBlock(Picture(64, 64, {QRect(2, 2, 60, 60)}));
    const POINT old[4] = {{0, 0}, {2048, 0}, {0, 2048}, {0, 0}};
    auto makeStyle = [&](int spare, bool withHotZone) {
        CFigStyle* style = doc.GetFigStyles()->NewEntry();
        style->m_props.m_nGraphicType = 9;
        style->m_props.Graphic = picture;
        style->m_nSpare = spare;
        if (withHotZone) {
            EXPECT_TRUE(style->SetHotZone(4, old));
        }
        return style;
    };
    CFigStyle* own = makeStyle(0, true);
    CFigStyle* builtIn = makeStyle(1, true);
    CFigStyle* plain = makeStyle(0, false);
    GetHotZoneFromKGR(doc);
    EXPECT_EQ(own->m_hotZone.GetCount(), 5);
    EXPECT_EQ(builtIn->m_hotZone.GetCount(), 4);
    EXPECT_FALSE(plain->m_hotZone.IsValid());
    for (CFigStyle* s : {own, builtIn, plain}) {
        s->m_props.Graphic = nullptr;
        s->m_props.m_nGraphicType = 0;
    }
    GlobalFree(picture);
}

// A ray's hit is a new strap point only when it lies more than 4 pixels from
// the last one along the axis where they differ most.
TEST(HotZoneTrace, StrapPointsAreMoreThanFourPixelsApart)
{
    const QImage img = EllipsePicture();
    std::vector<POINT> pts(kMaxTracePts);
    int n = 0;
    ASSERT_EQ(TraceStrapBoundagon(TraceSurface(img), RECT{0, 0, 59, 59}, kMaxTracePts, pts.data(), n), 1);
    for (int i = 1; i + 1 < n; ++i) {   // the closing point repeats the first
        EXPECT_GT(std::max(std::abs(pts[size_t(i)].x - pts[size_t(i - 1)].x),
                           std::abs(pts[size_t(i)].y - pts[size_t(i - 1)].y)),
                  4)
            << i;
    }
}

// A notch open to the left border cannot be followed (the contour would leave
// the picture): the refinement fails and, when asked, puts the strap back.
TEST(HotZoneTrace, FailedRefinementRestoresTheStrap)
{
    const QImage c = Picture(40, 40, {QRect(0, 2, 38, 8), QRect(0, 30, 38, 8), QRect(30, 2, 8, 36)});
    const TraceSurface surface(c);
    std::vector<POINT> pts(kMaxTracePts);
    int n = 0;
    ASSERT_EQ(TraceStrapBoundagon(surface, RECT{0, 0, 39, 39}, kMaxTracePts, pts.data(), n), 1);
    const std::vector<POINT> strap(pts.begin(), pts.begin() + n);
    EXPECT_EQ(TraceContoursOfStrapBoundagonFromMemoryBitmap(surface, RECT{0, 0, 40, 40}, kMaxTracePts,
                                                            pts.data(), n, true),
              0);
    ASSERT_EQ(size_t(n), strap.size());
    for (size_t i = 0; i < strap.size(); ++i) {
        EXPECT_TRUE(pts[i].x == strap[i].x && pts[i].y == strap[i].y) << i;
    }
}

// The start scan takes a row's first pixel too: a picture whose top rows are
// opaque only in the left column starts its outline there, so the column is
// inside the hot zone instead of being cut off above the rows below it.
TEST(HotZoneTrace, AnOpaqueLeftColumnIsPartOfTheOutline)
{
    const std::vector<POINT> pts = Outline(Picture(64, 64, {QRect(0, 0, 1, 40), QRect(0, 40, 60, 20)}));
    ASSERT_TRUE(Closed(pts));
    LONG top = 2048;
    for (const POINT& p : pts)
        top = std::min(top, p.y);
    EXPECT_EQ(top, 0);
}
