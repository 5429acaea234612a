/*
 * Tests a device context class (CPainterDC) that draws on a QImage, on a bitmap selected into a
 * memory context, or on a paged PDF writer. The areas covered are DIB and bitmap blits, metafile
 * flood fills, pattern brushes, curves, world transforms, text layout, printing, state saving,
 * device capabilities and the CGraphics helper drawn through a context. Each test builds a target,
 * draws through a context, and then checks pixels, return values or the written bytes. Most tests
 * call Flush before reading pixels, so everything drawn so far is in the image when it is checked.
 */
#include "platform/CGraphics.h"
#include "platform/CPainterDC.h"
#include "platform/DcPictures.h"
#include "platform/MetaFixtures.h"
#include "platform/PackedDib.h"
#include "platform/metafile/CWmfPlayer.h"
#include "platform/metafile/MetaFileHandles.h"

#include <QBuffer>
#include <QImage>
#include <QPdfWriter>

#include <gtest/gtest.h>

namespace {

using dctest::kWhite;

QImage White(int w, int h)
{
    return dctest::WhiteImage(w, h);
}

TEST(DcBlits, StretchDibitsCountsSourceRowsFromTheBottom)
{
    // A 2 x 2 DIB: top row red/green, bottom row blue/white.
    QImage src(2, 2, QImage::Format_RGB32);
    src.setPixel(0, 0, qRgb(255, 0, 0));
    src.setPixel(1, 0, qRgb(0, 255, 0));
    src.setPixel(0, 1, qRgb(0, 0, 255));
    src.setPixel(1, 1, qRgb(255, 255, 255));
    // The 2 x 2 image is packed as a 24-bit DIB, so its rows are stored bottom-up with the
    // blue/white row first.
    const std::vector<BYTE> dib = ImageToDib(src, 24, false);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    // The pixel bits start right after the 40-byte BITMAPINFOHEADER, because a 24-bit DIB carries
    // no colour table.
    const BYTE* bits = dib.data() + 40;

    QImage img = White(4, 4);
    CPainterDC dc(&img);
    // The whole picture stretched 2x.
    EXPECT_EQ(dc.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, bits, info, DIB_RGB_COLORS, SRCCOPY), 2);
    dc.Flush();
    // At 2x each source pixel covers a 2 x 2 block: red lands on 0..1, green on x 2..3 of the top
    // rows, and blue on the bottom-left block, which holds (1, 3).
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(3, 0), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(1, 3), qRgb(0, 0, 255));
    // Source row 0 of a bottom-up DIB is its bottom row.
    img.fill(kWhite);
    EXPECT_EQ(dc.StretchDIBits(0, 0, 1, 1, 0, 0, 1, 1, bits, info, DIB_RGB_COLORS, SRCCOPY), 1);
    dc.Flush();
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 255));
    // A header that does not hold together draws nothing.
    BITMAPINFO bad = *info;
    // A bit count of 7 is not a valid DIB depth, so the header is rejected.
    bad.bmiHeader.biBitCount = 7;
    EXPECT_EQ(dc.StretchDIBits(0, 0, 1, 1, 0, 0, 1, 1, bits, &bad, DIB_RGB_COLORS, SRCCOPY), 0);
}

TEST(DcBlits, AlphaBlendWithConstantAlpha)
{
    QImage srcImg(1, 1, QImage::Format_RGB32);
    srcImg.fill(qRgb(0, 0, 0));
    CBitmap bmp;
    // The memory context has no device of its own, so it draws from the bitmap selected into it.
    bmp.Attach(srcImg);
    CPainterDC mem;
    mem.SelectObject(&bmp);
    QImage img = White(1, 1);
    CPainterDC dc(&img);
    BLENDFUNCTION half;
    half.SourceConstantAlpha = 128;
    ASSERT_TRUE(dc.AlphaBlend(0, 0, 1, 1, &mem, 0, 0, 1, 1, half));
    dc.Flush();
    // Black at a constant alpha of 128/255 over white leaves about 255 x (1 - 128/255) = 127 in
    // each channel, so a tolerance of 2 covers rounding.
    EXPECT_NEAR(qRed(img.pixel(0, 0)), 127, 2);
}

// A picture's flood-fill record fills up to the border colour with the
// brush it selected.
TEST(DcFills, FloodFillStopsAtTheBorderColour)
{
    // The parameter words are stored in reverse order, so the rectangle is (1,1)-(5,5) with its
    // outline on pixels 1 and 4. The brush words are the style, the colour's low word 0x00FF (red
    // in COLORREF's 0x00BBGGRR layout), its high word and the hatch. Handle 0 is the first object
    // created. The flood fill's words are a black colour (two words), then y 2 and x 2.
    const std::vector<BYTE> bytes = CWmfBuilder()
                                        .Record(META_RECTANGLE, {5, 5, 1, 1})
                                        .Record(META_CREATEBRUSHINDIRECT, {BS_SOLID, 0x00FF, 0, 0})
                                        .Record(META_SELECTOBJECT, {0})
                                        .Record(META_FLOODFILL, {0, 0, 2, 2})
                                        .Finish();
    HMETAFILE wmf = SetMetaFileBitsEx(UINT(bytes.size()), bytes.data());
    ASSERT_NE(wmf, nullptr);
    QImage img = White(6, 6);
    CPainterDC dc(&img);
    ASSERT_TRUE(PlayMetaFile(&dc, wmf));
    DeleteMetaFile(wmf);
    dc.Flush();
    EXPECT_EQ(img.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(3, 3), qRgb(255, 0, 0));
    // The outline is black, so it stops the fill and keeps its own colour.
    EXPECT_EQ(img.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(0, 0), kWhite);
    // Surface fill: only the connected pixels of that colour.
    CBrush red(RGB(255, 0, 0));
    dc.SelectObject(&red);
    // A surface fill spreads from (0, 0) over the connected white pixels outside the outline,
    // reaching the far corner (5, 5). The interior is already red, so it is not reached.
    ASSERT_TRUE(dc.ExtFloodFill(0, 0, RGB(255, 255, 255), FLOODFILLSURFACE));
    dc.Flush();
    EXPECT_EQ(img.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(1, 1), qRgb(0, 0, 0));
}

TEST(DcFills, MonochromePatternTakesTextAndBackgroundColours)
{
    CBitmap pattern;
    // Monochrome rows are padded to two bytes each, and the top bit of the first byte is pixel (0,
    // 0).
    const BYTE rows[] = {0x80, 0, 0x00, 0};   // 2 x 2: a white pixel at (0, 0)
    ASSERT_TRUE(pattern.CreateBitmap(2, 2, 1, 1, rows));
    CBrush brush;
    ASSERT_TRUE(brush.CreatePatternBrush(&pattern));
    QImage img = White(4, 2);
    CPainterDC dc(&img);
    dc.SetTextColor(RGB(255, 0, 0));
    dc.SetBkColor(RGB(0, 0, 255));
    const RECT r{0, 0, 4, 2};
    dc.FillRect(&r, &brush);
    dc.Flush();
    // Set bits of a monochrome pattern take the background colour and clear bits the text colour.
    // The pattern repeats every 2 pixels, so (2, 0) matches (0, 0).
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(2, 0), qRgb(0, 0, 255));
}

TEST(DcShapes, BezierPolyPolygonAndWorldTransform)
{
    QImage img = White(20, 20);
    CPainterDC dc(&img);
    const POINT bez[] = {{0, 10}, {5, 0}, {15, 0}, {19, 10}};
    EXPECT_TRUE(dc.PolyBezier(bez, 4));
    // A Bezier needs 3n + 1 points: 4 is accepted and 3 is rejected.
    EXPECT_FALSE(dc.PolyBezier(bez, 3));
    dc.Flush();
    EXPECT_EQ(img.pixel(0, 10), qRgb(0, 0, 0));

    img.fill(kWhite);
    dc.SelectStockObject(NULL_PEN);
    dc.SelectStockObject(BLACK_BRUSH);
    const POINT two[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {10, 10}, {14, 10}, {14, 14}, {10, 14}};
    const int counts[] = {4, 4};
    // Each count gives the number of points in its polygon. Pixel (6, 6) lies between the two
    // squares and stays white.
    EXPECT_TRUE(dc.PolyPolygon(two, counts, 2));
    dc.Flush();
    EXPECT_EQ(img.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(11, 11), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(6, 6), kWhite);

    // A world transform applies before the mapping (advanced mode only).
    XFORM shift;
    shift.eDx = 5;
    // In the default compatible graphics mode the world transform is refused.
    EXPECT_FALSE(dc.SetWorldTransform(&shift));
    dc.SetGraphicsMode(GM_ADVANCED);
    ASSERT_TRUE(dc.SetWorldTransform(&shift));
    POINT p{1, 1};
    dc.LPtoDP(&p);
    // With an identity mapping only the eDx shift of 5 applies, so x = 1 maps to 6. DPtoLP undoes
    // it.
    EXPECT_EQ(p.x, 6);
    dc.DPtoLP(&p);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(dc.SetGraphicsMode(GM_COMPATIBLE), 0);   // refused while transformed
}

TEST(DcText, UpdateCurrentPositionClippingAndCellHeight)
{
    QImage img = White(100, 30);
    CPainterDC dc(&img);
    LOGFONT lf;
    // A positive height asks for the full cell height, internal leading included, which the test
    // expects as tmHeight within 1.
    lf.lfHeight = 20;   // cell height
    SetLogFontFace(lf, "Arial");
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    EXPECT_NEAR(tm.tmHeight, 20, 1);

    // With TA_UPDATECP, TextOut ignores its x and y, draws at the current position and advances it
    // by the text width: 3 + ext.cx.
    dc.SetTextAlign(TA_UPDATECP);
    dc.MoveTo(3, 0);
    const CSize ext = dc.GetTextExtent("ab");
    dc.TextOut(0, 0, "ab");
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(3 + ext.cx, 0));

    // Clipped to an empty-width rectangle: nothing appears.
    img.fill(kWhite);
    dc.SetTextAlign(TA_TOP | TA_LEFT);
    dc.SetBkMode(TRANSPARENT);
    const RECT clip{0, 0, 1, 1};
    dc.ExtTextOut(10, 5, ETO_CLIPPED, &clip, "WW", 2, nullptr);
    dc.Flush();
    EXPECT_EQ(img, White(100, 30));
    // Opaque rectangle: filled with the background colour even without text.
    dc.SetBkColor(RGB(0, 255, 0));
    const RECT box{50, 10, 60, 20};
    // An empty string still fills the opaque rectangle. Its right edge at 60 is excluded, so pixel
    // 60 stays white.
    dc.ExtTextOut(50, 10, ETO_OPAQUE, &box, "", 0, nullptr);
    dc.Flush();
    EXPECT_EQ(img.pixel(55, 15), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(60, 15), kWhite);
}

TEST(DcPrinting, PagedDevicePaintsWithPrinterCapabilities)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        CPainterDC dc(&writer);
        EXPECT_TRUE(dc.IsPrinting());
        EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
        // The physical page width includes the margins, so it is at least the printable width
        // HORZRES.
        EXPECT_GT(dc.GetDeviceCaps(PHYSICALWIDTH), dc.GetDeviceCaps(HORZRES) - 1);
        dc.Rectangle(100, 100, 500, 400);
        dc.MoveTo(0, 0);
        dc.LineTo(300, 300);
        dc.TextOut(100, 100, "Printed");
        CBrush hatch(HS_CROSS, RGB(0, 0, 255));
        const RECT r{600, 600, 900, 900};
        dc.FillRect(&r, &hatch);
        // NewPage starts a second page, which shows up as a page count of 2 in the PDF.
        EXPECT_TRUE(dc.NewPage());
        dc.Ellipse(100, 100, 400, 300);
        dc.Flush();
    }
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.contains("/Count 2"));
    EXPECT_GT(pdf.size(), 500);
}

TEST(DcGraphics, PixelOffsetColourKeyAndHatch)
{
    QImage img(10, 10, QImage::Format_ARGB32_Premultiplied);
    img.fill(kWhite);
    CPainterDC dc(&img);
    // CGraphics draws through the context, so the same Flush pushes its output into the image.
    CGraphics g(&dc);
    CGpBrush black;
    black.color = MakeARGB(255, 0, 0, 0);
    // Without anti-aliasing the rectangle (0, 0)-(2, 2) covers pixels 0 and 1.
    g.SetSmoothingMode(GpSmoothingMode::None);
    g.FillRectangle(black, QRectF(0, 0, 2, 2));
    dc.Flush();
    EXPECT_EQ(img.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(img.pixel(1, 1), 0xFF000000u);
    EXPECT_EQ(img.pixel(2, 2), kWhite);
    // Anti-aliased with pixel centres on integers: pixel 4 is half covered by
    // a rectangle from 4 to 6, pixel 5 fully, pixel 6 half.
    img.fill(kWhite);
    g.SetSmoothingMode(GpSmoothingMode::AntiAlias);
    g.FillRectangle(black, QRectF(4, 0, 2, 4));
    dc.Flush();
    // Red 128 means half of the black rectangle's coverage reached that pixel (255 x 0.5).
    EXPECT_NEAR(qRed(img.pixel(4, 2)), 128, 3);
    EXPECT_NEAR(qRed(img.pixel(6, 2)), 128, 3);
    EXPECT_EQ(qRed(img.pixel(5, 2)), 0);
    // With a half-pixel offset, pixel centres move to x + 0.5, so the rectangle from 4 to 6 covers
    // pixels 4 and 5 fully and leaves pixel 6 untouched.
    g.SetPixelOffsetMode(GpPixelOffsetMode::Half);
    img.fill(kWhite);
    g.FillRectangle(black, QRectF(4, 0, 2, 4));
    dc.Flush();
    EXPECT_EQ(qRed(img.pixel(4, 2)), 0);
    EXPECT_EQ(img.pixel(6, 2), kWhite);
    g.SetSmoothingMode(GpSmoothingMode::None);

    // Colour key: magenta pixels of the image are left out.
    QImage pic(2, 1, QImage::Format_ARGB32);
    pic.setPixel(0, 0, qRgb(255, 0, 255));
    pic.setPixel(1, 0, qRgb(0, 0, 255));
    CGpImageAttributes attrs;
    // The key range spans every alpha with magenta's colour channels, so an opaque magenta pixel
    // falls inside it.
    attrs.colorKey = std::make_pair(MakeARGB(0, 255, 0, 255), MakeARGB(255, 255, 0, 255));
    img.fill(kWhite);
    g.DrawImage(pic, QRectF(4, 4, 2, 1), QRectF(0, 0, 2, 1), &attrs);
    dc.Flush();
    EXPECT_EQ(img.pixel(4, 4), kWhite);
    EXPECT_EQ(img.pixel(5, 4), qRgb(0, 0, 255));
}

} // namespace

namespace {

TEST(DcText, WidthNarrowsGlyphsAndEscapementTurnsThem)
{
    QImage img = White(120, 120);
    CPainterDC dc(&img);
    LOGFONT lf;
    // A negative height asks for the character height without internal leading.
    lf.lfHeight = -24;
    SetLogFontFace(lf, "Arial");
    CFont normal;
    normal.CreateFontIndirect(&lf);
    dc.SelectObject(&normal);
    const CSize wide = dc.GetTextExtent("xxxxxxxxxx");
    // Ten x's measure wide.cx, so wide.cx / 20 is half the width of one x.
    lf.lfWidth = wide.cx / 20;   // half the natural width of 'x'
    CFont narrow;
    narrow.CreateFontIndirect(&lf);
    dc.SelectObject(&narrow);
    const CSize thin = dc.GetTextExtent("xxxxxxxxxx");
    EXPECT_NEAR(double(thin.cx) / wide.cx, 0.5, 0.1);

    // Escapement 900: the text runs upwards from the reference point.
    lf.lfWidth = 0;
    // Escapement is in tenths of a degree: 900 turns the baseline by 90 degrees, so the text runs
    // up the image.
    lf.lfEscapement = 900;
    CFont up;
    up.CreateFontIndirect(&lf);
    dc.SelectObject(&up);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(60, 110, "HHHHHH");
    dc.Flush();
    // These loops compute the bounding box of all ink. Six 24-pixel H's rising from y = 110 must
    // reach above y = 60 while staying narrow across.
    int top = 120, left = 120, right = -1;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            if (img.pixel(x, y) != kWhite) {
                top = std::min(top, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_LT(top, 60);               // far above the reference point
    EXPECT_LT(right - left, 30);      // and narrow across
}

} // namespace

namespace {

TEST(DcShapes, InsideFramePenStaysInTheRectangle)
{
    // Both pen styles are drawn the same way so that only the inside-frame style differs in its
    // result.
    for (int style : {int(PS_INSIDEFRAME), int(PS_SOLID)}) {
        QImage img = White(20, 20);
        CPainterDC dc(&img);
        CPen pen(style, 5, RGB(0, 0, 0));
        dc.SelectObject(&pen);
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(5, 5, 15, 15);
        dc.Flush();
        // Inside frame: nothing outside 5..14; a centred pen spills over by 2.
        const bool spills = img.pixel(3, 10) != kWhite;
        EXPECT_EQ(spills, style == int(PS_SOLID)) << style;
        EXPECT_NE(img.pixel(5, 10), kWhite);
        EXPECT_NE(img.pixel(14, 10), kWhite);
    }
}

} // namespace

namespace {

TEST(DcShapes, ArcToDrawsTheLeadInAndFrameRectIsOneLogicalUnit)
{
    QImage img = White(20, 20);
    CPainterDC dc(&img);
    dc.MoveTo(0, 10);
    // The arc of the ellipse (4,4)-(16,16) from its right point counter-clockwise to its top.
    ASSERT_TRUE(dc.ArcTo(4, 4, 16, 16, 20, 10, 10, 0));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10, 4));
    dc.Flush();
    EXPECT_NE(img.pixel(2, 10), kWhite);   // the lead-in line
    int onArc = 0, belowCentre = 0;
    for (int y = 4; y < 16; ++y)
        for (int x = 4; x < 16; ++x)
            if (img.pixel(x, y) != kWhite && y != 10)
                (x >= 10 && y < 10 ? onArc : y > 10 || x < 10 ? belowCentre : onArc)++;
    EXPECT_GT(onArc, 4);                   // the upper right quarter only
    EXPECT_EQ(belowCentre, 0);

    img.fill(kWhite);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    // One logical unit maps to 3 device pixels, so the rectangle's left edge at 1 maps to device 3
    // and a one-unit frame covers pixels 3 to 5.
    dc.SetViewportExt(3, 3);
    CBrush black(RGB(0, 0, 0));
    const RECT r{1, 1, 5, 5};
    dc.FrameRect(&r, &black);
    dc.Flush();
    EXPECT_NE(img.pixel(5, 8), kWhite);    // three pixels wide at this scale
    EXPECT_EQ(img.pixel(6, 8), kWhite);
}

} // namespace

namespace {

TEST(DcBlits, HugeAndMirroredStretchesStayWithinTheImage)
{
    QImage srcImg(2, 1, QImage::Format_RGB32);
    srcImg.setPixel(0, 0, qRgb(255, 0, 0));
    srcImg.setPixel(1, 0, qRgb(0, 0, 255));
    CBitmap bmp;
    bmp.Attach(srcImg);
    CPainterDC mem;
    mem.SelectObject(&bmp);
    QImage img = White(4, 2);
    CPainterDC dc(&img);
    // Mirrored: a negative destination width flips the picture.
    ASSERT_TRUE(dc.StretchBlt(4, 0, -4, 2, &mem, 0, 0, 2, 1, SRCCOPY));
    dc.Flush();
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(3, 1), qRgb(255, 0, 0));
    // A stretch to two billion pixels only computes what lands on the image.
    ASSERT_TRUE(dc.StretchBlt(-1000000, -1000000, 2000000, 2000000, &mem, 0, 0, 2, 1, SRCINVERT));
    // At this scale every image pixel maps to source x 0, so the image ends up red.
    ASSERT_TRUE(dc.StretchBlt(0, 0, 1000000000, 1000000000, &mem, 0, 0, 2, 1, SRCCOPY));
    dc.Flush();
    EXPECT_EQ(img.pixel(3, 1), qRgb(255, 0, 0));
}

} // namespace

namespace {

TEST(DcText, UnderlineAndStrikeOutAreDrawn)
{
    // Each call draws "xxxx" on a fresh image and returns the number of non-white pixels in each
    // row. Comparing rows with the plain drawing isolates the extra ink of the underline or
    // strike-out.
    auto inkRows = [](bool underline, bool strike) {
        QImage img = White(80, 40);
        CPainterDC dc(&img);
        LOGFONT lf;
        lf.lfHeight = -24;
        lf.lfUnderline = underline;
        lf.lfStrikeOut = strike;
        SetLogFontFace(lf, "Arial");
        CFont font;
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(2, 2, "xxxx");
        dc.Flush();
        std::vector<int> rows;
        for (int y = 0; y < img.height(); ++y) {
            int ink = 0;
            for (int x = 0; x < img.width(); ++x)
                ink += img.pixel(x, y) != kWhite;
            rows.push_back(ink);
        }
        return rows;
    };
    const std::vector<int> plain = inkRows(false, false);
    const std::vector<int> under = inkRows(true, false);
    const std::vector<int> strike = inkRows(false, true);
    int extraUnder = 0, extraStrike = 0;
    for (size_t y = 0; y < plain.size(); ++y) {
        extraUnder += std::max(0, under[y] - plain[y]);
        extraStrike += std::max(0, strike[y] - plain[y]);
    }
    EXPECT_GT(extraUnder, 20);
    EXPECT_GT(extraStrike, 5);
}

TEST(DcState, RestoreDcReselectsTheSavedObjects)
{
    QImage img = White(4, 1);
    CPainterDC dc(&img);
    CPen red(int(PS_SOLID), 1, RGB(255, 0, 0));
    CPen* stock = dc.SelectObject(&red);
    // SaveDC records the selected pen (red) and the ROP2 mode, which is still the default copy
    // mode here.
    const int level = dc.SaveDC();
    CPen blue(int(PS_SOLID), 1, RGB(0, 0, 255));
    dc.SelectObject(&blue);
    dc.SetROP2(R2_NOT);
    dc.RestoreDC(level);
    // RestoreDC reselects the saved red pen and restores R2_COPYPEN, undoing the blue pen and
    // R2_NOT.
    EXPECT_EQ(dc.GetCurrentPen(), &red);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    dc.MoveTo(0, 0);
    dc.LineTo(4, 0);
    dc.Flush();
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 0));
    // Selecting the original stock pen back returns the pen it replaces, which is the restored red
    // one.
    EXPECT_EQ(dc.SelectObject(stock), &red);
}

} // namespace

namespace {

TEST(DcDevice, MemoryContextsAnswerForTheScreenAndClipToTheirBitmap)
{
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(30, 20, 1, 32, nullptr));
    CPainterDC mem;
    mem.SelectObject(&bmp);
    const CDeviceCaps screen = DisplayDeviceCaps();
    // A memory context answers device capability queries for the display, not for its 30 x 20
    // bitmap.
    EXPECT_EQ(mem.GetDeviceCaps(HORZRES), screen.horzRes);
    EXPECT_EQ(mem.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(mem.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    RECT box;
    EXPECT_EQ(mem.GetClipBox(&box), SIMPLEREGION);
    // The clip box is the selected bitmap's bounds, with the right and bottom edges exclusive, so
    // (30, 5) is not visible and (29, 19) is.
    EXPECT_EQ(CRect(box), CRect(0, 0, 30, 20));
    EXPECT_FALSE(mem.PtVisible(30, 5));
    EXPECT_TRUE(mem.PtVisible(29, 19));
}

} // namespace

namespace {

TEST(DcText, NonAntialiasedQualityDrawsOnlyTextColour)
{
    QImage img = White(60, 30);
    CPainterDC dc(&img);
    LOGFONT lf;
    lf.lfHeight = -20;
    // The expected result is that glyphs use only the text colour, with no blended edge pixels.
    lf.lfQuality = 3;
    SetLogFontFace(lf, "Arial");
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(2, 2, "aeg");
    dc.Flush();
    int ink = 0, other = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            ink += c == qRgb(0, 0, 0);
            // Any pixel that is neither black text nor the white background would be an
            // anti-aliasing shade.
            other += c != qRgb(0, 0, 0) && c != kWhite;
        }
    EXPECT_GT(ink, 30);
    EXPECT_EQ(other, 0);
}

} // namespace

namespace {

TEST(DcShapes, PieAndChordFollowTheArcDirection)
{
    auto quadrants = [](int direction, bool chord) {
        QImage img = White(40, 40);
        CPainterDC dc(&img);
        dc.SelectStockObject(NULL_PEN);
        dc.SelectStockObject(BLACK_BRUSH);
        dc.SetArcDirection(direction);
        // From the ray to the right to the ray upwards.
        if (chord)
            dc.Chord(0, 0, 40, 40, 40, 20, 20, 0);
        else
            dc.Pie(0, 0, 40, 40, 40, 20, 20, 0);
        dc.Flush();
        // The four samples are, in order, the upper right, upper left, lower left and lower right
        // quarters of the 40 x 40 circle.
        return std::array<bool, 4>{img.pixel(30, 10) != kWhite, img.pixel(10, 10) != kWhite,
                                   img.pixel(10, 30) != kWhite, img.pixel(30, 30) != kWhite};
    };
    // Counter-clockwise on the screen: the upper right quarter only.
    EXPECT_EQ(quadrants(AD_COUNTERCLOCKWISE, false), (std::array<bool, 4>{true, false, false, false}));
    // Clockwise: the other three quarters.
    EXPECT_EQ(quadrants(AD_CLOCKWISE, false), (std::array<bool, 4>{false, true, true, true}));
    // A chord cuts along the line between the ends: (30, 10) lies beyond it.
    EXPECT_EQ(quadrants(AD_COUNTERCLOCKWISE, true), (std::array<bool, 4>{true, false, false, false}));
}

} // namespace

namespace {

TEST(DcDevice, ImagesOfOtherFormatsAreConvertedOrPaintedSafely)
{
    QImage rgb888(8, 4, QImage::Format_RGB888);
    rgb888.fill(Qt::white);
    // The constructor converts the RGB888 image in place to a 32-bit format.
    CPainterDC dc(&rgb888);   // converted to a 32-bit format on the way in
    EXPECT_EQ(rgb888.format(), QImage::Format_RGB32);
    // Replaced behind the context's back after a flush: drawing still works,
    // through the painter rather than the pixel rules.
    dc.Flush();
    rgb888 = QImage(8, 4, QImage::Format_Indexed8);
    rgb888.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    rgb888.fill(0);
    dc.SetROP2(R2_XORPEN);
    dc.MoveTo(0, 0);
    dc.LineTo(8, 0);
    dc.Rectangle(0, 0, 8, 4);
    dc.SetPixel(1, 1, RGB(0, 0, 0));
    // The test expects an indexed image to give no pixel readback, so GetPixel returns CLR_INVALID
    // and a flood fill, which needs readback, fails.
    EXPECT_EQ(dc.GetPixel(1, 1), CLR_INVALID);
    EXPECT_FALSE(dc.ExtFloodFill(2, 2, RGB(0, 0, 0), FLOODFILLBORDER));
    dc.Flush();
}

} // namespace
