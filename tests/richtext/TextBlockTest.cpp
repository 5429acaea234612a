// Line layout of rich text on the bundled fonts (Courier New resolves to the
// metric-compatible Liberation Mono: every character advances 0.6 em).
#include "richtext/CTextBlock.h"
#include "richtext/CharWidthTable.h"
#include "richtext/TextBlockGeometry.h"
#include "platform/CPainterDC.h"

#include <QImage>

#include <vector>

#include <gtest/gtest.h>

namespace {

TextFormatRec MonoFormat(int points = 10)
{
    return MakeTextFormat("Courier New", points, 0x44);
}

struct Laid {
    CTextBlock block;
    explicit Laid(const std::string& text, LineSpacing sp = LineSpacing(), int wanted = 0, int rotation = 0)
    {
        EXPECT_EQ(block.Layout(text, rotation, MonoFormat(), nullptr, false, false, sp, wanted), 1);
    }
};

// 10 points = 35 logical units of 1/256 inch; Liberation Mono advances 21.
constexpr int kAdv = 21;

TEST(TextBlock, LinesFromBreaks)
{
    Laid empty("");
    ASSERT_EQ(empty.block.LineCount(), 1);
    EXPECT_EQ(empty.block.GetLine(0).width, 0);
    EXPECT_GT(empty.block.GetLine(0).height, 0);
    EXPECT_EQ(empty.block.GetLine(0).height, MarkupTextMetrics().tmAscent + MarkupTextMetrics().tmDescent);
    EXPECT_EQ(empty.block.GetWidthForHeight(100), 0);   // no character: no width to wrap at

    Laid two("ab\\line cde");
    ASSERT_EQ(two.block.LineCount(), 2);
    EXPECT_EQ(two.block.GetLine(0).width, 2 * kAdv);
    EXPECT_EQ(two.block.GetLine(1).width, 3 * kAdv);
    EXPECT_EQ(two.block.GetLine(1).count, 3);
    EXPECT_EQ(two.block.GetLine(1).firstAdvance, 2);
    EXPECT_EQ(two.block.GetCharCount(), 5);
    EXPECT_EQ(two.block.GetExtent(false), CSize(3 * kAdv, 2 * two.block.GetLine(0).height));
    EXPECT_EQ(two.block.GetCharOffset(1, 1), 2 * kAdv);
    EXPECT_EQ(two.block.GetCharOffset(0, 5), 2 * kAdv);   // past the line: its whole width
    EXPECT_EQ(two.block.GetLineWidth(2, true), 0);       // past the last line
    const int lineStep = two.block.GetLine(0).height;
    EXPECT_EQ(two.block.GetLineTop(5), 2 * lineStep);   // tops stop at the last line

    // A block whose layout failed has no lines: every measure is 0.
    CTextBlock none;
    EXPECT_EQ(none.GetWidthForHeight(100), 0);
    EXPECT_EQ(none.GetExtent(true), CSize(0, 0));
    EXPECT_EQ(none.GetLineAdvances(0), nullptr);

    // A blank before a soft break counts only when asked for.
    Laid soft("ab \\softline cd");
    EXPECT_EQ(soft.block.GetLine(0).endsWithBlank, 1);
    EXPECT_EQ(soft.block.GetLineWidth(0, true), 3 * kAdv);
    EXPECT_EQ(soft.block.GetLineWidth(0, false), 2 * kAdv);
    EXPECT_EQ(soft.block.GetExtent(false).cx, 2 * kAdv);
    Laid hard("ab \\line cd");
    EXPECT_EQ(hard.block.GetLine(0).endsWithBlank, 0);
}

// Each run of one font is measured whole, its ink reaching past its first
// and last advances included: a line of runs is as wide as the runs laid out
// alone (italic f hangs over on the right in the bundled serif face).
TEST(TextBlock, RunsKeepTheirOverhangs)
{
    const TextFormatRec serif = MakeTextFormat("Times New Roman", 40, 0x44);
    auto width = [&](const std::string& text, int* advance = nullptr) {
        CTextBlock b;
        EXPECT_EQ(b.Layout(text, 0, serif, nullptr, false, false, LineSpacing(), 0), 1);
        if (advance)
            *advance = b.GetLineAdvances(0)[0];
        return b.GetLine(0).width;
    };
    int advance = 0;
    const int italic = width("\\i f", &advance);
    ASSERT_GT(italic, advance) << "the fixture needs an overhang";
    EXPECT_EQ(width("\\i f\\b1 f"), italic + width("\\i\\b1 f"));
}

TEST(TextBlock, BiggerFontRaisesTheLine)
{
    Laid mixed("a\\fs40 b\\fs20 c\\line d");
    const CTextBlock::Line& l0 = mixed.block.GetLine(0);
    const CTextBlock::Line& l1 = mixed.block.GetLine(1);
    EXPECT_GT(l0.height, l1.height);
    EXPECT_GT(l0.ascent, l1.ascent);
    EXPECT_EQ(l0.width, 2 * kAdv + 43);   // 20 points: 71 units, advance 43
    // The second line starts in the 10 point font again, not in the big one.
    EXPECT_EQ(l1.width, kAdv);
}

TEST(TextBlock, LineSpacingKinds)
{
    Laid single("a\\line b\\line c");
    const int h = single.block.GetLine(0).height;
    const int L = MarkupTextMetrics().tmInternalLeading;
    struct {
        int kind;
        float value;
        int gap0;
        int gap1;
    } cases[] = {
        {0, 0, 0, 0},
        {1, 0, int(1.5 * h - h), int(1.5 * h - h)},
        {2, 0, h, h},
        {3, 0, -2 * L / 3, -2 * L / 3},
        {4, 0, -4 * L / 3, -4 * L / 3},
        {5, 150, int(h * 150 * 0.01 - h), int(h * 150 * 0.01 - h)},
        {6, 60.4f, 60 - h, 60 - h},
        {7, 10, std::max(10, 4 * L / 3 - h) - 4 * L / 3, std::max(10, 4 * L / 3 - h) - 4 * L / 3},
        {7, -100, std::max(-100, 4 * L / 3 - h) - 4 * L / 3, std::max(-100, 4 * L / 3 - h) - 4 * L / 3},
    };
    for (const auto& c : cases) {
        LineSpacing sp;
        sp.kind = c.kind;
        sp.value = c.value;
        Laid b("a\\line b\\line c", sp);
        EXPECT_EQ(b.block.GetLine(0).gap, c.gap0) << c.kind;
        EXPECT_EQ(b.block.GetLine(1).gap, c.gap1) << c.kind;
        EXPECT_EQ(b.block.GetTotalHeight(), 3 * h + c.gap0 + c.gap1) << c.kind;
    }
    // Absurd values from a file stay in range.
    LineSpacing wild;
    wild.kind = 5;
    wild.value = 3.0e38f;
    Laid w("a\\line b", wild);
    EXPECT_EQ(w.block.LineCount(), 2);
}

TEST(TextBlock, GapsMoveLineTopsAndBaselines)
{
    // Double spacing: every gap is one line height, and tops and baselines step by it.
    LineSpacing sp;
    sp.kind = 2;
    Laid b("a\\line b\\line c", sp);
    const CTextBlock::Line& l0 = b.block.GetLine(0);
    const int step = l0.height + l0.gap;
    ASSERT_GT(l0.gap, 0);
    struct {
        int line;
        int top;
        int baseline;
    } cases[] = {{0, 0, l0.ascent}, {1, step, l0.ascent + step}, {2, 2 * step, l0.ascent + 2 * step}};
    for (const auto& c : cases) {
        EXPECT_EQ(b.block.GetLineTop(c.line), c.top) << c.line;
        EXPECT_EQ(b.block.GetBaselineOffset(c.line), c.baseline) << c.line;
    }
}

TEST(TextBlock, WantedHeightOneBelowTotal)
{
    Laid two("a\\line b");
    const int total = two.block.GetTotalHeight();
    Laid fitted("a\\line b", LineSpacing(), total - 1);
    EXPECT_EQ(fitted.block.GetLine(0).gap, -1);
    EXPECT_EQ(fitted.block.GetTotalHeight(), total - 1);
    Laid untouched("a\\line b", LineSpacing(), total - 2);
    EXPECT_EQ(untouched.block.GetTotalHeight(), total);
    // Over three lines the unit comes off the last gap, as the distribution
    // of a negative amount gives it.
    Laid three("a\\line b\\line c");
    Laid three1("a\\line b\\line c", LineSpacing(), three.block.GetTotalHeight() - 1);
    EXPECT_EQ(three1.block.GetLine(0).gap, 0);
    EXPECT_EQ(three1.block.GetLine(1).gap, -1);
    // Only the gaps between lines take the difference, not the last line's own
    // gap (double spacing gives every line one).
    LineSpacing doubled;
    doubled.kind = 2;
    Laid spaced("a\\line b\\line c", doubled);
    const int spacedTotal = spaced.block.GetTotalHeight();
    Laid spaced1("a\\line b\\line c", doubled, spacedTotal - 1);
    EXPECT_EQ(spaced1.block.GetTotalHeight(), spacedTotal - 1);
    EXPECT_EQ(spaced1.block.GetLine(0).gap + spaced1.block.GetLine(1).gap,
              spaced.block.GetLine(0).gap + spaced.block.GetLine(1).gap - 1);
    // A positive amount: the first gaps get the remainder.
    three.block.SetTotalHeight(three.block.GetTotalHeight() + 3);
    EXPECT_EQ(three.block.GetLine(0).gap, 2);
    EXPECT_EQ(three.block.GetLine(1).gap, 1);
}

TEST(TextBlock, WidthForHeightSurvivesCollapsedLines)
{
    // "Exactly 0": every line but the last adds nothing, so the height per
    // line rounds to 0 over many lines.
    std::string text = "x";
    for (int i = 0; i < 60; ++i)
        text += "\\line x";
    LineSpacing exact;
    exact.kind = 6;
    exact.value = 0;
    Laid b(text, exact);
    ASSERT_LT(b.block.GetTotalHeight() / b.block.LineCount(), 1);
    const int w = b.block.GetWidthForHeight(100);
    EXPECT_GE(w, kAdv);
    Laid plain("abcd\\line efgh");
    EXPECT_EQ(plain.block.GetWidthForHeight(plain.block.GetLine(0).height), 8 * kAdv);
    // As many lines as characters at most: one character wide.
    EXPECT_EQ(plain.block.GetWidthForHeight(10000), kAdv);
}

TEST(TextBlock, ScaleCarriesRemainders)
{
    Laid b("abc");
    b.block.ScaleMetrics(CSize(3, 3), CSize(1, 1), false);
    const int* adv = b.block.GetLineAdvances(0);
    EXPECT_EQ(adv[0] + adv[1] + adv[2], kAdv);
    EXPECT_EQ(adv[0], 7);
    EXPECT_EQ(b.block.GetLine(0).width, kAdv);
    Laid twice("abc");
    twice.block.ScaleMetrics(CSize(1, 1), CSize(2, 2), false);
    EXPECT_EQ(twice.block.GetLine(0).width, 6 * kAdv);
    // Halving 21, 21, 21: the carried halves reach 1 at the second character.
    Laid half("abc");
    half.block.ScaleMetrics(CSize(2, 2), CSize(1, 1), false);
    const int* h = half.block.GetLineAdvances(0);
    EXPECT_EQ(std::vector<int>(h, h + 3), (std::vector<int>{10, 11, 10}));
}

TEST(TextBlock, SharedAndOwnedAdvances)
{
    CTextBlock owned;
    LineSpacing sp;
    owned.Layout(std::string(300, 'x'), 0, MonoFormat(), nullptr, false, false, sp, 0);
    EXPECT_EQ(owned.Capacity(), 512);
    EXPECT_FALSE(owned.IsShared());
    CTextBlock shared;
    shared.Layout(std::string(300, 'x'), 0, MonoFormat(), nullptr, false, true, sp, 0);
    EXPECT_TRUE(shared.IsShared());
    EXPECT_EQ(SharedAdvanceCapacity(), 512);   // 0 + (300 & ~255) + 256
    shared.Layout(std::string(10, 'x'), 0, MonoFormat(), nullptr, false, true, sp, 0);
    EXPECT_EQ(SharedAdvanceCapacity(), 512);   // never shrinks
}

TEST(TextBlock, OriginsAndRotation)
{
    Laid h("ab\\line abcd");
    const CRect rect(0, 0, 1000, 500);
    const CPoint centre = GetBlockOrigin(h.block, rect, 0x22);
    EXPECT_EQ(centre, CPoint(500, 250 - h.block.GetTotalHeight() / 2));
    const CPoint line0 = GetLineOrigin(h.block, 0, centre, 0x22);
    EXPECT_EQ(line0.x, 500 - kAdv);
    EXPECT_EQ(line0.y, centre.y + h.block.GetLine(0).ascent);
    const CPoint right1 = GetLineOrigin(h.block, 1, GetBlockOrigin(h.block, rect, 0x41), 0x41);
    EXPECT_EQ(right1.x, 1000 - 4 * kAdv);

    Laid up("ab\\line cd", LineSpacing(), 0, 900);
    const CPoint o900 = GetBlockOrigin(up.block, rect, 0x44);
    EXPECT_EQ(o900, CPoint(0, 500));
    EXPECT_GT(GetLineOrigin(up.block, 1, o900, 0x44).x, GetLineOrigin(up.block, 0, o900, 0x44).x);
    Laid down("ab\\line cd", LineSpacing(), 0, 2700);
    const CPoint o2700 = GetBlockOrigin(down.block, rect, 0x44);
    EXPECT_EQ(o2700, CPoint(1000, 0));
    EXPECT_LT(GetLineOrigin(down.block, 1, o2700, 0x44).x, GetLineOrigin(down.block, 0, o2700, 0x44).x);
    CRect br;
    GetBlockRect(h.block, rect, 0x44, 0, br);
    EXPECT_EQ(br, CRect(0, 0, 4 * kAdv, h.block.GetTotalHeight()));
}

TEST(TextBlock, BlockOriginForEveryAlignmentAndRotation)
{
    // In a 1000 x 500 rectangle; T is the block's total height. The rows give
    // x and y as a base plus a number of half heights.
    const CRect rect(0, 0, 1000, 500);
    struct {
        int rotation;
        unsigned align;
        int x, xHalves, y, yHalves;
    } cases[] = {
        {0, 0x44, 0, 0, 0, 0},       {0, 0x21, 1000, 0, 250, -1},  {0, 0x12, 500, 0, 500, -2},
        {900, 0x44, 0, 0, 500, 0},   {900, 0x21, 500, -1, 0, 0},   {900, 0x12, 1000, -2, 250, 0},
        {2700, 0x44, 1000, 0, 0, 0}, {2700, 0x21, 500, 1, 500, 0}, {2700, 0x12, 0, 2, 250, 0},
    };
    for (const auto& c : cases) {
        Laid b("ab\\line abcd", LineSpacing(), 0, c.rotation);
        const int t = b.block.GetTotalHeight();
        EXPECT_EQ(GetBlockOrigin(b.block, rect, c.align), CPoint(c.x + c.xHalves * t / 2, c.y + c.yHalves * t / 2))
            << c.rotation << " align " << c.align;
    }
}

TEST(TextBlock, AlignedLineOriginsOfRotatedText)
{
    // Right and centred lines start their width (or half of it) back from
    // the block origin along the text direction: -y for 900, +y for 2700.
    const CPoint origin(300, 300);
    struct {
        int rotation;
        unsigned align;
        int dy;
    } cases[] = {{900, 0x41, 4 * kAdv}, {900, 0x42, 2 * kAdv}, {900, 0x44, 0},
                 {2700, 0x41, -4 * kAdv}, {2700, 0x42, -2 * kAdv}, {2700, 0x44, 0}};
    for (const auto& c : cases) {
        Laid b("abcd", LineSpacing(), 0, c.rotation);
        const int base = b.block.GetBaselineOffset(0);
        const CPoint p = GetLineOrigin(b.block, 0, origin, c.align);
        EXPECT_EQ(p, CPoint(300 + (c.rotation == 900 ? base : -base), 300 + c.dy)) << c.rotation << " " << c.align;
    }
}

TEST(TextBlock, AlignmentWordsOfTheTextReplaceTheFormats)
{
    struct {
        const char* text;
        unsigned format, out;
    } cases[] = {{"\\qr x", 0x44, 0x41},
                 {"x", 0x22, 0x22},
                 {"\\vertalb \\qc x\\ql y", 0x10044, 0x10012},
                 {"\\vertalt x", 0x21, 0x41}};
    for (const auto& c : cases)
        EXPECT_EQ(AlignFromText(c.text, c.format), c.out) << c.text;
}

TEST(TextBlock, HitTestAndCaret)
{
    const std::string text = "ab\\line abcd";
    Laid b(text);
    const CRect rect(0, 0, 1000, 500);
    const int lineH = b.block.GetLine(0).height;
    EXPECT_EQ(HitTestPoint(b.block, text, rect, 0x44, CPoint(0, 2)), 0);
    EXPECT_EQ(HitTestPoint(b.block, text, rect, 0x44, CPoint(kAdv / 2 + 1, 2)), 1);
    EXPECT_EQ(HitTestPoint(b.block, text, rect, 0x44, CPoint(900, 2)), 2);
    EXPECT_EQ(HitTestPoint(b.block, text, rect, 0x44, CPoint(2 * kAdv, lineH + 2)), 5);
    EXPECT_EQ(HitTestPoint(b.block, text, rect, 0x44, CPoint(0, 5000)), 3);
    int height = 0;
    EXPECT_EQ(GetCaretPoint(b.block, text, rect, 0x44, 4, height), CPoint(kAdv, lineH));
    EXPECT_EQ(height, lineH);
    EXPECT_EQ(GetCaretPoint(b.block, text, rect, 0x44, 7, height), CPoint(4 * kAdv, lineH));
    // Before the first character of a centred text: the start of its line.
    EXPECT_EQ(GetCaretPoint(b.block, text, rect, 0x42, 0, height), CPoint(500 - kAdv, 0));
    EXPECT_EQ(height, lineH);
    // A character rectangle past the line's end is empty.
    CRect past;
    GetCharRect(0, 2, b.block, rect, 0x44, past);
    EXPECT_EQ(past, CRect(2 * kAdv, 0, 2 * kAdv, lineH));
    CRect second;
    GetCharRect(1, 1, b.block, rect, 0x44, second);
    EXPECT_EQ(second, CRect(kAdv, lineH, 2 * kAdv, 2 * lineH));
}

} // namespace

namespace {

TEST(TextBlock, WidthTableRefreshesOnRealChangesOnly)
{
    Laid first("abc");
    const int refills = MarkupCharWidthRefills();
    Laid again("abc \\b0 def");   // same font again: no refill
    EXPECT_EQ(MarkupCharWidthRefills(), refills);
    Laid bold("abc \\b1 def");
    EXPECT_GT(MarkupCharWidthRefills(), refills);
}

TEST(TextBlock, DisplayMeasureScaledToTheTarget)
{
    QImage image(10, 10, QImage::Format_RGB32);
    CPainterDC dc(&image);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2, 2);
    dc.SetViewportExt(1, 1);
    CTextBlock block;
    LineSpacing sp;
    ASSERT_EQ(block.Layout("abc", 0, MonoFormat(), &dc, true, false, sp, 0), 1);
    Laid plain("abc");
    EXPECT_EQ(block.GetLine(0).width, MulDiv(plain.block.GetLine(0).width, 1, 2));
    EXPECT_EQ(block.GetLine(0).height, MulDiv(plain.block.GetLine(0).height, 1, 2));
    const int* adv = block.GetLineAdvances(0);
    EXPECT_EQ(adv[0] + adv[1] + adv[2], (3 * kAdv) / 2);
}

} // namespace
