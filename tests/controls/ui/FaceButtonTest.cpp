// Owner-drawn face buttons: option checks, radio groups driven by clicks,
// and the bevel look.
#include "CommandRecorder.h"
#include "controls/CFaceButton.h"
#include "controls/CHotFaceButton.h"
#include "platform/CDC.h"
#include "platform/Colorref.h"
#include "platform/SysColors.h"
#include "platform/ui/DlgItems.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Records where the face puts its content and what it may draw on.
class CContentProbe : public CFaceButton {
public:
    using CFaceButton::CFaceButton;
    CRect content, clip;

protected:
    void DrawContent(CDC* dc, const CRect& rect, bool, bool) override
    {
        content = rect;
        dc->GetClipBox(&clip);
    }
};

struct FaceButtonTest : testing::Test {
    QWidget owner;
    CFaceButton* Add(int id, int group, bool releaseByClick, int x)
    {
        auto* b = new CFaceButton(&owner);
        SetDlgCtrlID(b, id);
        b->setText(QString::number(id));
        b->setGeometry(x, 10, 40, 28);
        b->SetOptions(group, releaseByClick, 2, 6, 6, 50, 50, CLR_INVALID, CLR_INVALID, CLR_INVALID);
        return b;
    }
    void Show()
    {
        owner.resize(260, 50);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10)); }
};

QColor SysColor(int index)
{
    const COLORREF c = GetSysColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

TEST(FaceButtonOptionsTest, OutOfRangeOptionsTakeTheirDefaults)
{
    CFaceButton b;
    b.SetOptions(0, false, 3, 1, 5, 120, -1, CLR_INVALID, CLR_INVALID, CLR_INVALID);
    EXPECT_EQ(b.Bevel(), 2);
    EXPECT_EQ(b.TextAlign(), 6);
    EXPECT_EQ(b.BitmapAlign(), 6);
    EXPECT_EQ(b.TextXPercent(), 50);
    EXPECT_EQ(b.TextYPercent(), 50);
    EXPECT_EQ(b.TransparentColor(), COLORREF(0x00FE01));
    b.SetOptions(0, false, 0, 0, 2, 0, 100, CLR_INVALID, CLR_INVALID, RGB(1, 2, 3));
    EXPECT_EQ(b.Bevel(), 0);
    EXPECT_EQ(b.TextAlign(), 0);
    EXPECT_EQ(b.BitmapAlign(), 2);
    EXPECT_EQ(b.TextXPercent(), 0);
    EXPECT_EQ(b.TextYPercent(), 100);
    EXPECT_EQ(b.TransparentColor(), RGB(1, 2, 3));
    // The ends of the text range stand as given.
    b.SetOptions(0, false, 1, 6, 6, 100, 0, CLR_INVALID, CLR_INVALID, CLR_INVALID);
    EXPECT_EQ(b.TextXPercent(), 100);
    EXPECT_EQ(b.TextYPercent(), 0);
}

TEST_F(FaceButtonTest, PressingAGroupMemberReleasesOnlyItsGroup)
{
    CFaceButton* a = Add(101, 3, false, 10);
    CFaceButton* b = Add(102, 3, false, 60);
    CFaceButton* c = Add(103, 4, false, 110);
    CFaceButton* loose = Add(104, 0, false, 160);
    Show();
    Click(c);
    Click(a);
    EXPECT_TRUE(a->IsPressed());
    EXPECT_TRUE(c->IsPressed());
    Click(b);
    EXPECT_TRUE(b->IsPressed());
    EXPECT_FALSE(a->IsPressed());
    EXPECT_TRUE(c->IsPressed());   // another group
    // A pressed member without release-by-click stays down.
    Click(b);
    EXPECT_TRUE(b->IsPressed());
    // A double click counts as a second click: no change for b.
    QTest::mouseDClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(b->IsPressed());
    // A button of no group toggles.
    Click(loose);
    EXPECT_TRUE(loose->IsPressed());
    SaveShot(&owner, "facebuttons_pressed");
    Click(loose);
    EXPECT_FALSE(loose->IsPressed());

    CFaceButton::ReleaseAllInGroup(3, &owner);
    EXPECT_FALSE(b->IsPressed());
    EXPECT_TRUE(c->IsPressed());
}

TEST_F(FaceButtonTest, ReleaseByClickLetsThePressedMemberUp)
{
    CFaceButton* a = Add(201, 5, true, 10);
    Add(202, 5, true, 60);
    Show();
    Click(a);
    EXPECT_TRUE(a->IsPressed());
    Click(a);
    EXPECT_FALSE(a->IsPressed());
}

TEST_F(FaceButtonTest, BevelLightOnTopLeftWhenRaisedDarkWhenPressed)
{
    CFaceButton* a = Add(301, 0, false, 10);
    CFaceButton* empty = Add(302, 0, false, 60);
    empty->setText(QString());
    auto* hot = new CHotFaceButton(&owner);
    hot->setText("hot");
    hot->setGeometry(110, 10, 40, 28);
    Show();
    QImage raised = a->grab().toImage();
    EXPECT_EQ(raised.pixelColor(1, 10), QColor(255, 255, 255));   // first bevel line
    EXPECT_EQ(raised.pixelColor(0, 10), QColor(0, 0, 0));          // window frame outline
    // The shadow frames at insets 1 and 2 show at the right and bottom.
    EXPECT_EQ(raised.pixelColor(38, 10), SysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(raised.pixelColor(37, 10), SysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(raised.pixelColor(20, 26), SysColor(COLOR_BTNSHADOW));
    a->Press();
    QImage pressed = a->grab().toImage();
    EXPECT_EQ(pressed.pixelColor(1, 10), QColor(0, 0, 0));
    // Nothing to show: a pressed-in slot without the outline.
    QImage slot = empty->grab().toImage();
    EXPECT_EQ(slot.pixelColor(0, 10), QColor(192, 192, 192));
    SaveShot(&owner, "facebuttons_bevel");
}

// The content sits in the whole rectangle, clipped inside the bevel and its
// outline; pressed it moves down and right by the bevel depth.
TEST_F(FaceButtonTest, PressedContentMovesByTheBevelDepth)
{
    for (int bevel : {0, 1, 2}) {
        auto* probe = new CContentProbe(&owner);
        probe->setText("x");
        probe->setGeometry(10, 10, 40, 28);
        probe->SetOptions(0, false, bevel, 6, 6, 50, 50, CLR_INVALID, CLR_INVALID, CLR_INVALID);
        probe->grab();
        EXPECT_EQ(probe->content, CRect(0, 0, 40, 28)) << bevel;
        const int inset = bevel > 0 ? bevel + 1 : 0;
        EXPECT_EQ(probe->clip, CRect(inset, inset, 40 - inset, 28 - inset)) << bevel;
        probe->Press();
        probe->grab();
        EXPECT_EQ(probe->content, CRect(bevel, bevel, 40 + bevel, 28 + bevel)) << bevel;
        delete probe;
    }
}

// The bitmap sits at the left, at the right or in the middle, centred
// upright, with its transparent colour showing the face behind it.
TEST_F(FaceButtonTest, BitmapIsPlacedByItsAlignmentWithoutItsTransparentColour)
{
    const QImage art = QImage(":/bitmaps/364.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(art.isNull());
    const QRgb key = art.pixel(0, 0);
    const QColor face = SysColor(COLOR_BTNFACE);
    const struct {
        int align, left;
    } cases[] = {{0, 0}, {2, 32}, {6, 16}};
    for (const auto& c : cases) {
        auto* b = new CFaceButton(&owner);
        b->setGeometry(10, 10, 40, 28);
        ASSERT_TRUE(b->SetBitmaps(364, 0));
        b->SetOptions(0, false, 0, 6, c.align, 50, 50, CLR_INVALID, CLR_INVALID, RGB(qRed(key), qGreen(key), qBlue(key)));
        const QImage shot = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int inked = 0;
        for (int y = 0; y < art.height(); ++y)
            for (int x = 0; x < art.width(); ++x) {
                const QRgb want = art.pixel(x, y) == key ? face.rgb() : art.pixel(x, y);
                inked += art.pixel(x, y) != key;
                EXPECT_EQ(shot.pixel(c.left + x, 10 + y), want) << c.align << " at " << x << "," << y;
            }
        EXPECT_GT(inked, 0);
        delete b;
    }
    // Id 0 loads nothing and drops the bitmap the button had: with no text
    // either, the button is an empty pressed-in slot without its outline.
    CFaceButton plain;
    plain.resize(40, 28);
    ASSERT_TRUE(plain.SetBitmaps(364, 0));
    EXPECT_EQ(plain.grab().toImage().pixelColor(0, 10), QColor(0, 0, 0));
    EXPECT_TRUE(plain.SetBitmaps(0, 0));
    EXPECT_EQ(plain.grab().toImage().pixelColor(0, 10), face);
}

// Text is drawn without a background box: only the face and the glyphs.
TEST_F(FaceButtonTest, TextLeavesTheFaceAroundItsGlyphs)
{
    auto* b = new CFaceButton(&owner);
    b->setText("Wg");
    b->setGeometry(10, 10, 40, 28);
    b->SetOptions(0, false, 0, 6, 6, 50, 50, CLR_INVALID, CLR_INVALID, CLR_INVALID);
    const QImage shot = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb face = SysColor(COLOR_BTNFACE).rgb(), ink = SysColor(COLOR_BTNTEXT).rgb();
    int glyphs = 0, other = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            glyphs += p == ink;
            other += p != ink && p != face && qGray(p) > qGray(face);
        }
    EXPECT_GT(glyphs, 0);
    EXPECT_EQ(other, 0);   // nothing lighter than the face: no box behind the text
    // At 50 and 50 per cent a capital sits in the middle of the button.
    b->setText("H");
    const QImage h = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect inkBox;
    for (int y = 0; y < h.height(); ++y)
        for (int x = 0; x < h.width(); ++x)
            if (h.pixel(x, y) == ink)
                inkBox |= QRect(x, y, 1, 1);
    ASSERT_FALSE(inkBox.isEmpty());
    EXPECT_NEAR(inkBox.center().y(), 14, 1.5) << inkBox.top() << ".." << inkBox.bottom();
    EXPECT_NEAR(inkBox.center().x(), 20, 1.5);
}

// The text is drawn in the button's own font, not a fixed one: a capital in
// a 30-pixel font stands about three times as tall as in the application's.
TEST_F(FaceButtonTest, TextIsDrawnInTheButtonsFont)
{
    auto* b = new CFaceButton(&owner);
    b->setText("H");
    b->setGeometry(10, 10, 60, 44);
    b->SetOptions(0, false, 0, 6, 6, 50, 50, CLR_INVALID, CLR_INVALID, CLR_INVALID);
    // Smoothed glyph edges are part of the ink: anything well darker than
    // the face.
    const int face = qGray(SysColor(COLOR_BTNFACE).rgb());
    const auto inkHeight = [&] {
        const QImage shot = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QRect box;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < face - 64)
                    box |= QRect(x, y, 1, 1);
        return box.height();
    };
    const int small = inkHeight();
    QFont big = QApplication::font();
    big.setPixelSize(30);
    b->setFont(big);
    const int tall = inkHeight();
    EXPECT_GT(small, 0);
    EXPECT_GE(tall, 18) << "application font " << small;
    EXPECT_GT(tall, 2 * small);
}

namespace {
// Counts its paints: a frame that changes must be drawn again at once.
class CPaintCounter : public CHotFaceButton {
public:
    using CHotFaceButton::CHotFaceButton;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        CHotFaceButton::paintEvent(event);
    }
};
} // namespace

// The flat button's frame: face-coloured at rest, raised under the pointer,
// sunken while pressed.
TEST_F(FaceButtonTest, HotButtonFrameRisesUnderThePointerAndSinksWhenPressed)
{
    auto* hot = new CHotFaceButton(&owner);
    hot->setText("hot");
    hot->setGeometry(10, 10, 40, 28);
    Show();
    const auto top = [&] { return hot->grab().toImage().pixelColor(5, 0); };
    // The pointer may rest over the new window: it leaves first.
    QEvent left(CHotFaceButton::kMouseLeft);
    QApplication::sendEvent(hot, &left);
    EXPECT_EQ(top(), SysColor(COLOR_BTNFACE));
    QEvent entered(CHotFaceButton::kMouseEntered);
    QApplication::sendEvent(hot, &entered);
    EXPECT_EQ(top(), SysColor(COLOR_BTNHIGHLIGHT));
    QApplication::sendEvent(hot, &left);
    EXPECT_EQ(top(), SysColor(COLOR_BTNFACE));
    hot->Press();
    EXPECT_EQ(top(), SysColor(COLOR_BTNSHADOW));
    // Entering and leaving repaint the frame on the screen.
    auto* counted = new CPaintCounter(&owner);
    counted->setText("c");
    counted->setGeometry(60, 10, 40, 28);
    counted->show();
    for (QEvent::Type type : {CHotFaceButton::kMouseEntered, CHotFaceButton::kMouseLeft}) {
        QApplication::processEvents();
        counted->paints = 0;
        QEvent e(type);
        QApplication::sendEvent(counted, &e);
        QApplication::processEvents();
        EXPECT_GT(counted->paints, 0) << type;
    }
}
