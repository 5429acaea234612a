// The rulers: label texts, tick levels, which ticks are labelled and where,
// and rulers that follow the view.
#include "common/DiagramFixture.h"
#include "core/Settings.h"
#include "core/Units.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/CRulerBar.h"
#include "platform/SysColors.h"
#include "render/ViewPaint.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {
constexpr int kScreenPixels = 800;
constexpr double kScreenInches = 9.0;

RulerMetrics Metrics(bool metric, double zoom, double offset)
{
    RulerMetrics m;
    m.levels = metric ? 2 : 4;
    const int metricDivisors[5] = {0, 10, 0, 0, 0}, inchDivisors[5] = {0, 2, 2, 2, 0};
    std::copy_n(metric ? metricDivisors : inchDivisors, 5, m.divisors);
    const int units = metric ? kRulerMetricUnits : kRulerInchUnits;
    m.scale = units * kScreenPixels / (kScreenInches * 256) * zoom / 100;
    m.offset = offset;
    return m;
}

QFont RulerFont()
{
    QFont font("Arial");
    font.setPixelSize(10);
    return font;
}

// The colours of the program's raised button faces.
QRgb Sys(int index)
{
    const COLORREF c = GetSysColor(index);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

void SaveShot(const QString& name, const QImage& image)
{
    const QString folder = qEnvironmentVariable("KAVO_SHOTS");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name + ".png"));
}
} // namespace

TEST(RulerLabelTest, FractionsAndDecimals)
{
    struct Case {
        double value;
        int level;
        bool fraction, full;
        const char* expected;
    } cases[] = {
        {0.25, 2, true, false, "1/4"},   {1.5, 1, true, false, "1/2"},  {1.5, 1, true, true, "1 1/2"},
        {3, 0, true, false, "3"},        {-12, 0, true, false, "-12"},  {0.0625, 3, true, false, "1/16"},
        {0.3, 1, true, false, "0.3"},    {2.5, 1, false, false, ".5"},  {2.5, 1, false, true, "2.5"},
        {-0.5, 1, true, false, "-1/2"},  {7, 0, false, false, "7"},    {1.5, 0, true, false, "1 1/2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatRulerLabel(c.value, c.level, c.fraction, c.full), c.expected)
            << c.value << " level " << c.level;
}

TEST(RulerLayoutTest, LevelsAreDrawnWhileTheirStepIsFourPixelsOrMore)
{
    // Four levels of divisor 2: steps 40, 20, 10, 5; at scale 30 the fourth
    // step (3.75) is too small.
    struct Case {
        double scale;
        int smallestGap;
    } cases[] = {{40, 5}, {30, 7}, {32, 4}};   // a step of exactly 4 pixels is drawn
    for (const Case& c : cases) {
        RulerMetrics m = Metrics(false, 100, 0);
        m.scale = c.scale;
        const RulerPicture pic = LayOutRuler(QRect(0, 0, 402, 21), m, RulerFont());
        std::set<int> xs;
        for (const QLine& t : pic.ticks)
            xs.insert(t.x1());
        int gap = 1000;
        for (auto it = std::next(xs.begin()); it != xs.end(); ++it)
            gap = std::min(gap, *it - *std::prev(it));
        EXPECT_EQ(gap, c.smallestGap) << c.scale;
    }
}

// Each finer level's ticks are two pixels shorter than the level above, and
// never shorter than one pixel: 8, 6, 4, 2 and 1 for five levels. Every tick
// of a level has that length, labels or not.
TEST(RulerLayoutTest, EachLevelsTicksAreTwoPixelsShorter)
{
    struct Case {
        int levels;
        double scale;
        std::vector<int> lengths;
    } cases[] = {{4, 40, {8, 6, 4, 2}}, {5, 80, {8, 6, 4, 2, 1}}};
    for (const Case& c : cases) {
        RulerMetrics m;
        m.levels = c.levels;
        const int divisors[5] = {0, 2, 2, 2, 2};
        std::copy_n(divisors, 5, m.divisors);
        m.scale = c.scale;
        const QRect rc(0, 0, 802, 21);
        const RulerPicture pic = LayOutRuler(rc, m, RulerFont());
        std::vector<std::set<int>> lengths(size_t(c.levels));
        const int finest = int(c.scale) >> (c.levels - 1);
        for (const QLine& t : pic.ticks) {
            const int along = t.x1() - rc.left();
            ASSERT_EQ(along % finest, 0) << along;
            int level = 0;
            while (along % (int(c.scale) >> level) != 0)
                ++level;
            lengths[size_t(level)].insert(std::abs(t.y2() - t.y1()) + 1);
        }
        for (size_t level = 0; level < lengths.size(); ++level)
            EXPECT_EQ(lengths[level], std::set<int>{c.lengths[level]}) << c.levels << " levels, level " << level;
    }
}

// While a first-level step is wider than half the narrow spacing (five digit
// widths along a horizontal ruler), every tick of that level is labelled,
// however long its label: three-digit values close together and the label
// that the ruler's far end cuts included.
TEST(RulerLayoutTest, EveryFirstLevelTickIsLabelledAboveHalfTheNarrowSpacing)
{
    const QFont font = RulerFont();
    const int cx = QFontMetrics(font).horizontalAdvance('0');
    RulerMetrics m;
    m.levels = 1;
    m.scale = 2.5 * cx + 1;
    m.offset = 100 * m.scale;   // scrolled to 100 units: labels of three digits
    // The 19th tick stands three pixels before the ruler's end.
    const QRect rc(0, 0, int(std::lround(18 * m.scale)) + 2 + 3, 21);
    const RulerPicture pic = LayOutRuler(rc, m, font);
    ASSERT_GT(pic.ticks.size(), 10u);
    ASSERT_EQ(pic.labels.size(), pic.ticks.size());
    for (size_t i = 0; i < pic.labels.size(); ++i)
        EXPECT_EQ(pic.labels[i].text, QString::number(100 + int(i)));
    // The last tick stands less than half its label's width before the end.
    EXPECT_GT(pic.labels.back().box.right(), rc.right() - 1);
}

// Scrolled to a negative offset, the first tick is the one at the nearest
// index toward minus infinity, before the ruler's start; the zero after it is
// an ordinary tick whose label is centred, cut or not.
TEST(RulerLayoutTest, ANegativeOffsetStartsAtTheIndexRoundedDown)
{
    const QFont font = RulerFont();
    RulerMetrics m;
    m.levels = 1;
    m.scale = 40;
    m.offset = -2;
    const QRect rc(0, 0, 402, 21);
    const RulerPicture pic = LayOutRuler(rc, m, font);
    ASSERT_FALSE(pic.ticks.empty());
    EXPECT_EQ(pic.ticks.front().x1(), rc.left() - 38);
    const auto zero = std::find_if(pic.labels.begin(), pic.labels.end(), [](const auto& l) { return l.text == "0"; });
    ASSERT_NE(zero, pic.labels.end());
    EXPECT_EQ(zero->box.left(), rc.left() + 2 - QFontMetrics(font).horizontalAdvance("0") / 2);
}

TEST(RulerLayoutTest, TheRulersZeroIsItsFirstPixel)
{
    // A ruler's pixel 0 is the client area's first pixel, the one next to
    // the ruler's start: its unit origin there gets the tick at that pixel.
    const QRect rulers[] = {QRect(21, 0, 600, 21), QRect(0, 21, 21, 500)};
    for (const QRect& rc : rulers) {
        const RulerPicture pic = LayOutRuler(rc, Metrics(true, 100, 0), RulerFont());
        ASSERT_FALSE(pic.ticks.empty());
        const bool horizontal = rc.width() > rc.height();
        EXPECT_EQ(horizontal ? pic.ticks.front().x1() : pic.ticks.front().y1(), horizontal ? rc.left() : rc.top());
    }
}

TEST(RulerLayoutTest, ALabelStandsAtTheValueOfItsTick)
{
    // Scrolled three centimetres at 100 %: the first whole centimetre shown
    // is 3, at the ruler's start.
    const RulerMetrics m = Metrics(true, 100, 3 * Metrics(true, 100, 0).scale);
    const QRect rc(0, 21, 21, 560);
    const RulerPicture pic = LayOutRuler(rc, m, RulerFont());
    ASSERT_FALSE(pic.labels.empty());
    EXPECT_EQ(pic.labels.front().text, "3");
    EXPECT_LE(pic.labels.front().box.top(), rc.top() + 12);
    EXPECT_EQ(pic.labels[1].text, "4");
    // A label of one or two characters ends two pixels before its tick,
    // which starts eight pixels from the side facing the diagram.
    const QRect inner = rc.adjusted(1, 1, -1, -1);
    const int tickStart = inner.right() + 1 - 8;
    EXPECT_EQ(pic.labels[1].box.right(), tickStart - 3);
}

namespace {
struct RulerViewTest : testing::Test {
    void SetUp() override
    {
        SetScreenPixelHeightForTest(kScreenPixels);
        ScreenHeight = kScreenInches;
        savedRulers = ShowRulers;
        savedMetric = Metric;
        ShowRulers = 1;
        Metric = 1;
        fx.AddBox(0, 0, 600, 300, "Corner", RGB(255, 240, 200));
        view = std::make_unique<CKavoView>(&fx.doc);
        view->resize(760, 580);
        view->show();
        view->OnInitialUpdate();
    }
    void TearDown() override
    {
        view.reset();
        ShowRulers = savedRulers;
        Metric = savedMetric;
        SetScreenPixelHeightForTest(0);
    }
    CRulerBar* Band(bool horizontal) const
    {
        for (CRulerBar* band : view->findChildren<CRulerBar*>())
            if (band->IsHorizontal() == horizontal)
                return band;
        return nullptr;
    }
    // Paints the view as a scroll or zoom does, and returns the window.
    QImage Paint()
    {
        view->InvalidateAll();
        view->viewport()->repaint();
        return view->grab().toImage();
    }

    DiagramFixture fx;
    std::unique_ptr<CKavoView> view;
    int savedRulers = 0, savedMetric = 0;
};
} // namespace

TEST_F(RulerViewTest, RulersFollowScrollingAndZoomFromThePageCorner)
{
    struct Case {
        float zoom;
        int scrollDownPixels;
    } cases[] = {{25, 0}, {50, 0}, {50, 120}, {100, 0}, {100, 104}, {400, 0}, {400, 500}};
    for (const Case& c : cases) {
        view->SetScrollSizesForView(CPoint(-300, -300), c.zoom);
        QScrollBar* bar = view->verticalScrollBar();
        bar->setValue(bar->value() + c.scrollDownPixels);
        const QImage shot = Paint();
        SaveShot(QString("ruler_%1_%2").arg(int(c.zoom)).arg(c.scrollDownPixels), shot);
        // The ruler's 0 and 5 cm stand where the view draws them.
        const CRect page = GetPageAreaRect(fx.doc);
        const CPoint zero = view->LogicalPtToClient(page.TopLeft());
        const CPoint five = view->LogicalPtToClient(CPoint(page.left + 5 * kRulerMetricUnits, page.top + 5 * kRulerMetricUnits));
        for (bool horizontal : {true, false}) {
            const RulerMetrics& m = Band(horizontal)->Metrics();
            EXPECT_NEAR(-m.offset, horizontal ? zero.x : zero.y, 0.5) << c.zoom;
            EXPECT_NEAR(5 * m.scale - m.offset, horizontal ? five.x : five.y, 1.0) << c.zoom;
        }
    }
}

TEST(RulerLayoutTest, DegenerateMetricsDrawOnlyWhatTheyCan)
{
    // A divisor of 0 ends the levels; a scale of 0 or below draws nothing.
    RulerMetrics m;
    m.levels = 3;
    m.divisors[2] = 2;
    const RulerPicture whole = LayOutRuler(QRect(0, 0, 402, 21), m, RulerFont());
    ASSERT_FALSE(whole.ticks.empty());
    for (size_t i = 1; i < whole.ticks.size(); ++i)
        EXPECT_EQ(whole.ticks[i].x1() - whole.ticks[i - 1].x1(), 40);
    for (double scale : {0.0, -40.0}) {
        m.scale = scale;
        EXPECT_TRUE(LayOutRuler(QRect(0, 0, 402, 21), m, RulerFont()).ticks.empty()) << scale;
    }
}

// Levels and divisors alone leave the scale and offset the view fed.
TEST_F(RulerViewTest, LevelsAndDivisorsAloneKeepScaleAndOffset)
{
    view->SetScrollSizesForView(CPoint(-300, -300), 100);
    Paint();
    CRulerBar* band = Band(true);
    ASSERT_NE(band, nullptr);
    const RulerMetrics before = band->Metrics();
    const int divisors[5] = {0, 2, 5, 2, 2};
    band->SetMetrics(3, divisors);
    EXPECT_EQ(band->Metrics().levels, 3);
    EXPECT_EQ(band->Metrics().divisors[2], 5);
    EXPECT_EQ(band->Metrics().scale, before.scale);
    EXPECT_EQ(band->Metrics().offset, before.offset);
}

// The vertical ruler: one- and two-character labels stand before their
// ticks, three-character ones at the ruler's outer side, and longer ones
// where the label before them stood: none is left out for its length.
TEST(RulerLayoutTest, VerticalLabelsOfEveryLengthAreShown)
{
    const QRect rc(0, 21, 21, 560);
    const QRect inner = rc.adjusted(1, 1, -1, -1);
    // Centimetres at 100%, scrolled to 98 cm: 98 and 99, then 100 on.
    const RulerMetrics m = Metrics(true, 100, 98 * Metrics(true, 100, 0).scale);
    const RulerPicture pic = LayOutRuler(rc, m, RulerFont());
    std::map<QString, QRect> boxes;
    for (const auto& l : pic.labels)
        boxes[l.text] = l.box;
    for (const char* text : {"98", "99", "100", "101", "102"})
        ASSERT_TRUE(boxes.count(text)) << text;
    EXPECT_EQ(boxes["100"].left(), inner.left());
    EXPECT_EQ(boxes["101"].left(), inner.left());
    // Scrolled to 998 cm: the four-character labels follow the three.
    const RulerMetrics far = Metrics(true, 100, 998 * Metrics(true, 100, 0).scale);
    std::map<QString, QRect> farBoxes;
    for (const auto& l : LayOutRuler(rc, far, RulerFont()).labels)
        farBoxes[l.text] = l.box;
    for (const char* text : {"999", "1000", "1001", "1002"}) {
        ASSERT_TRUE(farBoxes.count(text)) << text << " vanished";
        EXPECT_EQ(farBoxes[text].left(), inner.left()) << text;
    }
}

// The horizontal ruler: labels are centred on their ticks; the first one,
// which centring would cut at the ruler's start, begins one pixel after its
// tick instead.
TEST(RulerLayoutTest, TheFirstLabelThatCentringWouldCutStartsAfterItsTick)
{
    const QRect rc(21, 0, 600, 21);
    const RulerPicture pic = LayOutRuler(rc, Metrics(true, 100, 0), RulerFont());
    ASSERT_GE(pic.labels.size(), 2u);
    EXPECT_EQ(pic.labels[0].text, "0");
    EXPECT_EQ(pic.labels[0].box.left(), rc.left() + 1);
    const QLine* one = nullptr;
    for (const QLine& t : pic.ticks)
        if (std::abs(t.x1() - (rc.left() + int(std::lround(Metrics(true, 100, 0).scale)))) <= 1)
            one = &t;
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(pic.labels[1].text, "1");
    EXPECT_LE(std::abs(pic.labels[1].box.center().x() - one->x1()), 1);
}

// Sub-level ticks get labels only while their step is wider than the wide
// spacing (ten digit widths along a horizontal ruler, twenty thirds of the
// font's height along a vertical one): between the narrow spacing and the
// wide one they stay bare.
TEST(RulerLayoutTest, SubLevelLabelsOnlyBeyondTheWideSpacing)
{
    const QFont font = RulerFont();
    const int cx = QFontMetrics(font).horizontalAdvance('0'), cy = QFontMetrics(font).height();
    RulerMetrics m;
    m.levels = 2;
    m.divisors[1] = 2;
    const auto subLabels = [&](const QRect& rc, double subStep) {
        m.scale = 2 * subStep;
        int n = 0;
        for (const auto& l : LayOutRuler(rc, m, font).labels)
            n += l.text == "1/2" ? 1 : 0;
        return n;
    };
    const QRect across(0, 0, 1202, 21), down(0, 0, 21, 1202);
    EXPECT_EQ(subLabels(across, 7.5 * cx), 0) << "between the narrow and the wide spacing";
    EXPECT_EQ(subLabels(across, 10 * cx), 0) << "at the wide spacing";
    EXPECT_GT(subLabels(across, 12 * cx), 0) << "beyond the wide spacing";
    EXPECT_EQ(subLabels(down, 20 * cy / 3), 0) << "at the vertical wide spacing";
    EXPECT_GT(subLabels(down, 20 * cy / 3 + 1), 0) << "beyond the vertical wide spacing";
}

// The labels appear as the layout placed them, in the ruler's own font: every
// pixel of a label's text inside the border is drawn. Nothing is drawn over
// the raised border, the tick of a zero on the ruler's first pixel neither.
TEST(RulerLayoutTest, LabelsAreDrawnWholeInTheRulersFont)
{
    const QFont font = RulerFont();
    struct Case {
        QRect rc;
        double offsetUnits;   // centimetres scrolled
    } cases[] = {{QRect(0, 0, 600, 21), 0},
                 {QRect(0, 0, 21, 560), 0},
                 {QRect(0, 0, 21, 560), 98},
                 {QRect(0, 0, 21, 560), 998}};
    for (const Case& c : cases) {
        const RulerMetrics m = Metrics(true, 100, c.offsetUnits * Metrics(true, 100, 0).scale);
        QImage shot(c.rc.size(), QImage::Format_RGB32);
        {
            QPainter p(&shot);
            DrawRuler(p, c.rc, m, font);
        }
        // A raised face: light along the top and left, dark along the
        // bottom and right.
        const int w = c.rc.width(), h = c.rc.height();
        EXPECT_EQ(shot.pixel(w / 2, 0), Sys(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(shot.pixel(0, h / 2), Sys(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(shot.pixel(w / 2, h - 1), Sys(COLOR_BTNSHADOW));
        EXPECT_EQ(shot.pixel(w - 1, h / 2), Sys(COLOR_BTNSHADOW));
        if (c.offsetUnits == 0) {
            const QPoint zeroTick = w > h ? QPoint(0, h - 2) : QPoint(w - 2, 0);
            EXPECT_EQ(shot.pixel(zeroTick), Sys(COLOR_BTNHIGHLIGHT));
        }
        const RulerPicture pic = LayOutRuler(c.rc, m, font);
        ASSERT_FALSE(pic.labels.empty());
        const QRect inner = c.rc.adjusted(1, 1, -1, -1);
        for (const auto& l : pic.labels) {
            // The text alone, drawn where the layout says, unclipped.
            QImage alone(c.rc.size(), QImage::Format_RGB32);
            alone.fill(Sys(COLOR_BTNFACE));
            {
                QPainter p(&alone);
                p.setFont(font);
                p.setPen(QColor(Sys(COLOR_BTNTEXT)));
                p.drawText(l.at, l.text);
            }
            const QRect box = l.box & inner;
            int differing = 0, ink = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    // The glyphs' dark pixels stay dark: an edge pixel blends
                    // with what lies under it, a tick as well.
                    if (qGray(alone.pixel(x, y)) >= 80)
                        continue;
                    ++ink;
                    differing += qGray(shot.pixel(x, y)) >= 120 ? 1 : 0;
                }
            EXPECT_GT(ink, 0) << l.text.toStdString();
            EXPECT_EQ(differing, 0) << l.text.toStdString();
        }
    }
}

// The bands lie along the client area: the tick of the page's corner stands
// at the corner's pixel, and each band's dark lower or right border touches
// the client area.
TEST_F(RulerViewTest, TheBandsTouchTheClientAreaAndTheirZeroMeetsThePage)
{
    view->SetScrollSizesForView(CPoint(-300, -300), 100);
    const QImage shot = Paint();
    const QRect client = view->viewport()->geometry();
    const CPoint zero = view->LogicalPtToClient(GetPageAreaRect(fx.doc).TopLeft());
    ASSERT_GT(zero.x, 0);
    ASSERT_GT(zero.y, 0);
    const QRgb text = Sys(COLOR_BTNTEXT), dark = Sys(COLOR_BTNSHADOW);
    // Horizontal band: the tick runs down to two pixels above the client area.
    const int x = client.left() + zero.x;
    for (int y = client.top() - 9; y <= client.top() - 2; ++y)
        EXPECT_EQ(shot.pixel(x, y), text) << "x " << x << " y " << y;
    EXPECT_EQ(shot.pixel(x + 1, client.top() - 2), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(x, client.top() - 1), dark);
    // Vertical band: the tick runs right to two pixels before the client area.
    const int y = client.top() + zero.y;
    for (int x2 = client.left() - 9; x2 <= client.left() - 2; ++x2)
        EXPECT_EQ(shot.pixel(x2, y), text) << "x " << x2 << " y " << y;
    EXPECT_EQ(shot.pixel(client.left() - 2, y + 1), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(client.left() - 1, y), dark);
    // The square where the bands meet is a raised face of its own.
    const QRect corner(0, 0, kRulerBand, kRulerBand);
    EXPECT_EQ(shot.pixel(corner.center()), Sys(COLOR_BTNFACE));
    EXPECT_EQ(shot.pixel(corner.left(), corner.center().y()), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(shot.pixel(corner.right(), corner.center().y()), dark);
    EXPECT_EQ(shot.pixel(corner.center().x(), corner.bottom()), dark);
}

// Close ticks of the first level are labelled only at whole tens once their
// step is at most half the narrow spacing (five digit widths).
TEST(RulerLayoutTest, SmallStepsLabelOnlyTens)
{
    const QFont font = RulerFont();
    const int cx = QFontMetrics(font).horizontalAdvance('0');
    RulerMetrics m;
    m.levels = 1;
    struct Case {
        double step;
        bool tensOnly;
    } cases[] = {{2.5 * cx, true}, {2.0 * cx, true}, {2.5 * cx + 1, false}, {3.0 * cx, false}};
    for (const Case& c : cases) {
        m.scale = c.step;
        const RulerPicture pic = LayOutRuler(QRect(0, 0, 1202, 21), m, font);
        ASSERT_GT(pic.labels.size(), 2u) << c.step;
        bool onlyTens = true;
        for (const auto& l : pic.labels)
            onlyTens = onlyTens && l.text.toInt() % 10 == 0;
        EXPECT_EQ(onlyTens, c.tensOnly) << c.step;
    }
}

// The vertical ruler's first label stands a third of the font's height below
// its tick, as the later ones do, unless that would cut it at the ruler's
// top border: then it hangs from its tick.
TEST(RulerLayoutTest, TheFirstVerticalLabelHangsFromItsTickOnlyWhenCut)
{
    const QFont font = RulerFont();
    const QFontMetrics fm(font);
    const QRect rc(0, 0, 21, 560);
    const double scale = Metrics(true, 100, 0).scale;
    int hanging = 0, below = 0;
    for (int shown = 0; shown <= 14; ++shown) {
        // Scrolled so that the tick of 3 stands `shown` pixels from the top.
        const RulerPicture pic = LayOutRuler(rc, Metrics(true, 100, 3 * scale - shown), font);
        ASSERT_FALSE(pic.labels.empty()) << shown;
        const auto& first = pic.labels.front();
        ASSERT_EQ(first.text, "3") << shown;
        EXPECT_GE(first.box.top(), rc.top() + 1) << shown;
        const int baseline = first.at.y() - rc.top();
        if (baseline == shown + fm.height() / 3) {
            ++below;
        } else {
            EXPECT_EQ(baseline, shown + fm.ascent()) << shown;
            // Only a label that would have started above pixel 1 hangs.
            EXPECT_LT(first.box.top() - baseline + shown + fm.height() / 3, rc.top() + 1) << shown;
            ++hanging;
        }
    }
    EXPECT_GT(hanging, 0);
    EXPECT_GT(below, 0);
}

// Turning the rulers off hides both bands and gives their room to the
// diagram; turning them on brings them back.
TEST_F(RulerViewTest, RulersTurnedOffLeaveTheWholeWindowToTheDiagram)
{
    ShowRulers = 0;
    view->RedrawFrameNow();
    EXPECT_FALSE(Band(true)->isVisible());
    EXPECT_FALSE(Band(false)->isVisible());
    EXPECT_EQ(view->viewport()->geometry().topLeft(), QPoint(0, 0));
    ShowRulers = 1;
    view->RedrawFrameNow();
    EXPECT_TRUE(Band(true)->isVisible());
    EXPECT_TRUE(Band(false)->isVisible());
    EXPECT_EQ(view->viewport()->geometry().topLeft(), QPoint(kRulerBand, kRulerBand));
    // Each band ends where the client area ends.
    EXPECT_EQ(Band(true)->geometry().right(), view->viewport()->geometry().right());
    EXPECT_EQ(Band(false)->geometry().bottom(), view->viewport()->geometry().bottom());
}
