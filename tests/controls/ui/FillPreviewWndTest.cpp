// The fill preview and the connector preview button as the property pages
// feed them: repaints only for a different description, the white sample of
// a transparent fill, the shadow at the screen's scale, and the line sample.
#include "CommandRecorder.h"
#include "common/DiagramFixture.h"
#include "controls/CFillPreviewWnd.h"
#include "controls/PreviewColors.h"
#include "platform/SysColors.h"
#include "render/CZoomMapping.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct FillPreviewTest : testing::Test {
    QWidget page;
    CFillPreviewWnd* preview = new CFillPreviewWnd;
    COLORREF savedBackground = g_crPreviewBackground;

    FillPreviewTest()
    {
        page.resize(220, 140);
        EXPECT_TRUE(preview->Create(QRect(10, 10, 200, 120), &page, 1600));
        page.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
    ~FillPreviewTest() override { g_crPreviewBackground = savedBackground; }
    // A pixel of the client, inside the one-pixel border Create gives the window.
    QRgb Pixel(int x, int y) const { return preview->grab().toImage().pixel(x + 1, y + 1) & 0xFFFFFF; }
};
} // namespace

TEST_F(FillPreviewTest, OnlyADifferentDescriptionRepaints)
{
    CPaintCounter counter(preview);
    QApplication::processEvents();
    counter.paints = 0;
    CFillSpec fill = preview->GetFill();
    preview->SetFill(fill);
    preview->SetShadow(preview->GetShadow());
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    fill.m_crColor1 = RGB(0, 128, 255);
    preview->SetFill(fill);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    CShadowSpec shadow;
    shadow.m_nType = 1;
    preview->SetShadow(shadow);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 2);
}

// Created as a child of a page, the preview has a one-pixel border around
// the client it paints.
TEST_F(FillPreviewTest, CreateGivesTheWindowABorder)
{
    g_crPreviewBackground = RGB(200, 220, 240);
    preview->SetFill(CFillSpec());
    const QImage shot = preview->grab().toImage();
    for (const QPoint& at : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 119), QPoint(199, 119), QPoint(100, 0),
                             QPoint(0, 60)})
        EXPECT_EQ(shot.pixel(at) & 0xFFFFFF, 0u) << at.x() << "," << at.y();
    for (const QPoint& at : {QPoint(1, 1), QPoint(198, 118)})
        EXPECT_EQ(shot.pixel(at) & 0xFFFFFF, qRgb(200, 220, 240) & 0xFFFFFF) << at.x() << "," << at.y();
}

TEST_F(FillPreviewTest, TheSampleSquareAndItsMargins)
{
    // The client is 198 by 118 inside the border.
    EXPECT_EQ(preview->SampleRect(), CRect(69, 29, 129, 89));   // a quarter of 118 off each side
    preview->SetLargeMargin(true);
    EXPECT_EQ(preview->SampleRect(), CRect(63, 23, 135, 95));
    preview->SetWholeArea(true);
    EXPECT_EQ(preview->SampleRect(), CRect(0, 0, 198, 118));
}

TEST_F(FillPreviewTest, ATransparentFillShowsTheWhiteSample)
{
    g_crPreviewBackground = RGB(200, 220, 240);
    CFillSpec fill;
    fill.m_nKind = 0;
    preview->SetFill(fill);
    EXPECT_EQ(Pixel(100, 60), 0xFFFFFFu);
    EXPECT_EQ(Pixel(5, 5), qRgb(200, 220, 240) & 0xFFFFFF);
    fill.m_nKind = 1;
    fill.m_crColor1 = RGB(255, 0, 0);
    preview->SetFill(fill);
    EXPECT_EQ(Pixel(100, 60), 0xFF0000u);
    SaveShot(&page, "fillpreview_flat");
}

TEST_F(FillPreviewTest, WithoutAViewTheShadowIsAtOneHundredPercent)
{
    CShadowSpec shadow(1, RGB(0, 0, 255), 60, 60, 0, 255);
    preview->SetShadow(shadow);
    const double scale = CFillPreviewWnd::ShadowScale();
    EXPECT_DOUBLE_EQ(scale, PixelsPerUnitAt100());
    const int offset = int(std::lround(60 * scale));
    ASSERT_GT(offset, 6);
    // Beyond the sample's bottom-right corner by less than the offset: shadow.
    const CRect square = preview->SampleRect();
    EXPECT_EQ(Pixel(square.right + offset / 2, square.bottom + offset / 2), 0x0000FFu);
    EXPECT_EQ(Pixel(square.right + offset + 3, square.bottom + offset + 3), 0xFFFFFFu);
    SaveShot(&page, "fillpreview_shadow");
}

// A soft, half-opaque shadow: it fades out away from the sample, shows the
// background through it, and ends well short of the window's far corner.
TEST_F(FillPreviewTest, ASoftShadowFadesOutOverTheBackground)
{
    g_crPreviewBackground = RGB(200, 220, 240);
    preview->SetShadow(CShadowSpec(1, RGB(0, 0, 255), 60, 60, 60, 128));
    const CRect square = preview->SampleRect();
    const int x = (square.left + square.right) / 2 + 6;
    const QRgb near = Pixel(x, square.bottom + 4), far = Pixel(x, square.bottom + 16);
    EXPECT_LT(qRed(near), qRed(far)) << std::hex << near << " " << far;
    EXPECT_LT(qRed(far), 200) << std::hex << far;
    // Half opaque: the background's red still shows under the deepest part.
    EXPECT_GT(qRed(near), 60) << std::hex << near;
    EXPECT_EQ(Pixel(193, 113), qRgb(200, 220, 240) & 0xFFFFFF);
    EXPECT_EQ(Pixel(4, 4), qRgb(200, 220, 240) & 0xFFFFFF);
}

// Whole-area mode: the fill covers the window to its last pixel, with no
// outline and no shadow.
TEST_F(FillPreviewTest, WholeAreaFillsTheWindowCornerToCorner)
{
    preview->SetWholeArea(true);
    preview->SetShadow(CShadowSpec(1, RGB(0, 0, 255), 60, 60, 0, 255));
    CFillSpec fill;
    fill.m_nKind = 1;
    fill.m_crColor1 = RGB(255, 0, 0);
    preview->SetFill(fill);
    // The edge pixels may be shaded by the anti-aliasing, but red rules them.
    for (const QPoint& at : {QPoint(0, 0), QPoint(197, 0), QPoint(0, 117), QPoint(197, 117), QPoint(100, 0),
                             QPoint(0, 60), QPoint(197, 60), QPoint(100, 117)}) {
        const QRgb p = Pixel(at.x(), at.y());
        EXPECT_TRUE(qRed(p) > qGreen(p) + 0x20 && qGreen(p) == qBlue(p)) << at.x() << "," << at.y() << " "
                                                                                  << std::hex << p;
    }
    EXPECT_EQ(Pixel(100, 60), 0xFF0000u);
    // A large window shows whether the square truly reaches every corner.
    page.resize(1520, 1520);
    preview->setGeometry(10, 10, 1500, 1500);
    for (const QPoint& at : {QPoint(0, 0), QPoint(1497, 0), QPoint(0, 1497), QPoint(1497, 1497)}) {
        const QRgb p = Pixel(at.x(), at.y());
        EXPECT_TRUE(qRed(p) > qGreen(p) + 0x20 && qGreen(p) == qBlue(p)) << at.x() << "," << at.y() << " "
                                                                          << std::hex << p;
    }
}

TEST_F(FillPreviewTest, ButtonFaceAndBlankPaintOneColour)
{
    g_crPreviewBackground = RGB(10, 20, 30);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    preview->SetBlank(true);
    for (bool buttonFace : {false, true}) {
        preview->SetButtonFace(buttonFace);
        const QRgb want = buttonFace ? qRgb(GetRValue(face), GetGValue(face), GetBValue(face)) : qRgb(10, 20, 30);
        // The whole window, to its edges.
        for (const QPoint& at : {QPoint(100, 60), QPoint(0, 0), QPoint(197, 117)})
            EXPECT_EQ(Pixel(at.x(), at.y()), want & 0xFFFFFF) << buttonFace << " " << at.x() << "," << at.y();
    }
}

TEST(ConPreviewButtonTest, DrawsTheLineBetweenItsMarginsAndRepaintsOnChange)
{
    DiagramFixture fx;
    QWidget page;
    page.resize(200, 60);
    auto* button = new CConPreviewButton(&fx.doc, &page);
    button->setGeometry(10, 10, 160, 40);
    CPaintCounter counter(button);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(button->LineRect(), CRect(20, 0, 140, 40));
    CConProps props;
    props.Color = RGB(255, 0, 0);
    props.LineWidth = 3;
    button->SetStyle(props);
    const QImage shot = button->grab().toImage();
    int red = 0, redOutside = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) == 0xFF0000u)
                ++(x < 20 || x >= 140 ? redOutside : red);
    EXPECT_GT(red, 0);
    EXPECT_EQ(redOutside, 0);
    SaveShot(button, "conpreview");
    QApplication::processEvents();
    counter.paints = 0;
    button->SetStyle(props);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    button->SetNoLine(true);
    const QImage empty = button->grab().toImage();
    EXPECT_EQ(empty.pixel(80, 20) & 0xFFFFFF, QRgb(0xFFFFFF));
}

// The background of the settings, or the button face, fills the button to
// its edges.
TEST(ConPreviewButtonTest, FillsItsWholeClientInTheBackgroundOrTheButtonFace)
{
    DiagramFixture fx;
    const COLORREF saved = g_crPreviewBackground;
    g_crPreviewBackground = RGB(10, 20, 30);
    CConPreviewButton button(&fx.doc);
    button.resize(160, 40);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (bool buttonFace : {false, true}) {
        button.SetButtonFace(buttonFace);
        const QImage shot = button.grab().toImage();
        const QRgb want = buttonFace ? qRgb(GetRValue(face), GetGValue(face), GetBValue(face)) : qRgb(10, 20, 30);
        for (const QPoint& at : {QPoint(0, 0), QPoint(159, 0), QPoint(0, 39), QPoint(159, 39), QPoint(5, 20)})
            EXPECT_EQ(shot.pixel(at) & 0xFFFFFF, want & 0xFFFFFF) << buttonFace << " " << at.x() << "," << at.y();
    }
    g_crPreviewBackground = saved;
}

// Both end shapes are drawn filled in their fill colours, one at each end of
// the line.
TEST(ConPreviewButtonTest, DrawsBothEndShapesFilled)
{
    DiagramFixture fx;
    CConPreviewButton button(&fx.doc);
    button.resize(160, 40);
    CConProps props;
    props.End1 = props.End2 = fx.doc.m_endSymbols.FindByName("block");
    ASSERT_GE(props.End1, 1);
    props.End1Length = props.End2Length = 30;
    props.End1FillColor = props.End2FillColor = RGB(0, 160, 0);
    button.SetStyle(props);
    const QImage shot = button.grab().toImage();
    int green[2] = {0, 0};
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) == 0x00A000u)
                ++green[x < 80 ? 0 : 1];
    EXPECT_GT(green[0], 20);
    EXPECT_GT(green[1], 20);
}
