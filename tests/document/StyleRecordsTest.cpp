// The property records of figures and connectors and the style records that
// hold them: defaults, comparisons, masked copies, alignment and the presets
// a symbol gives.
#include "shapes/CConStyle.h"
#include "shapes/CFigStyle.h"
#include "shapes/COutlineWriter.h"
#include "shapes/CFigSymbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

// Checks the record's defaults, then shows which single edits make `operator==` return 0 and which
// leave it at 1. A record differs from its copy on strike-out, weight, a `Behavior.high` bit and
// the fill angle, but not on font width or escapement.
TEST(FigProps, DefaultsAndEquality)
{
    CFigProps p;
    EXPECT_EQ(p.Icon, -1);
    // 0x22 is the same format the stub table below expects for a centred name, that is 2 | 32.
    EXPECT_EQ(p.TextFormat, 0x22);
    EXPECT_EQ(p.Behavior, (FigFlagSet{0x24012, 0x330}));
    EXPECT_EQ(p.BindToStyle, 1);
    EXPECT_EQ(p.m_fill.m_nKind, 1);
    EXPECT_EQ(p.m_font.m_lf.lfHeight, -8);
    EXPECT_STREQ(p.m_font.m_lf.lfFaceName, "Arial");
    EXPECT_FALSE(p.HasGraphic());
    CFigProps q = p;
    // `operator==` answers with an int, 1 or 0, so every comparison here is checked against a
    // number rather than a bool.
    EXPECT_EQ(p == q, 1);
    // Every font field counts, strike-out included.
    q.m_font.m_lf.lfStrikeOut = 1;
    EXPECT_EQ(p == q, 0);
    q = p;
    q.m_font.m_lf.lfWeight = 700;
    EXPECT_EQ(p == q, 0);
    // The font's width and escapement are not part of the look compared.
    q = p;
    q.m_font.m_lf.lfWidth = 5;
    q.m_font.m_lf.lfEscapement = 900;
    EXPECT_EQ(p == q, 1);
    // `r` starts from fresh defaults, so the one bit set in `Behavior.high` is the only difference
    // from `p`.
    CFigProps r;
    r.Behavior.high |= 8;
    EXPECT_EQ(p == r, 0);
    r = p;
    r.m_fill.m_nAngle = 5;
    EXPECT_EQ(p == r, 0);
}

// Each field the comparison names makes two records differ on its own.
TEST(FigProps, EveryComparedFieldCounts)
{
    // Only the address of `picture` is used: it gives the `Graphic` case a handle that differs
    // from the default, and it is never read through.
    int picture = 0;
    // Each entry pairs a name for the failure message with a change to exactly one field.
    // `TextFormat` takes 0x41 to differ from the default 0x22, and `Behavior` toggles a bit with
    // XOR so it differs whatever the default held.
    const std::pair<const char*, void (*)(CFigProps&, int*)> changes[] = {
        {"BorderColor", [](CFigProps& p, int*) { p.BorderColor = 5; }},
        {"TextColor", [](CFigProps& p, int*) { p.TextColor = 5; }},
        {"BorderWidth", [](CFigProps& p, int*) { p.BorderWidth = 5; }},
        {"Shadow", [](CFigProps& p, int*) { p.Shadow = 5; }},
        {"Symbol", [](CFigProps& p, int*) { p.Symbol = 5; }},
        {"Icon", [](CFigProps& p, int*) { p.Icon = 5; }},
        {"TextFormat", [](CFigProps& p, int*) { p.TextFormat = 0x41; }},
        {"Behavior", [](CFigProps& p, int*) { p.Behavior.low ^= 0x400000; }},
        {"graphic flag", [](CFigProps& p, int*) { p.m_nGraphicType = 2; }},
        {"Graphic", [](CFigProps& p, int* g) { p.Graphic = reinterpret_cast<HGLOBAL>(g); }},
        {"BindToStyle", [](CFigProps& p, int*) { p.BindToStyle = 0; }},
        {"PenStyle", [](CFigProps& p, int*) { p.PenStyle = 2; }},
        {"HideText", [](CFigProps& p, int*) { p.HideText = 1; }},
        {"fill", [](CFigProps& p, int*) { p.m_fill.m_nKind = 0; }},
    };
    const CFigProps base;
    // Each change is made on a fresh copy of the defaults, so a failure names the single field
    // that `operator==` ignored.
    for (const auto& [name, change] : changes) {
        CFigProps other = base;
        change(other, &picture);
        EXPECT_EQ(base == other, 0) << name;
    }
}

// `CopyMasked` copies from the source only what the mask selects. An empty mask leaves the target
// at its defaults, the shape group brings the symbol, icon and picture, and bit masks mix the two
// flag words bit by bit.
TEST(FigProps, MaskedCopy)
{
    CFigProps src;
    src.BorderColor = 0x123456;
    src.Symbol = 7;
    src.Icon = 8;
    src.m_nGraphicType = 2;
    int picture = 0;
    src.Graphic = reinterpret_cast<HGLOBAL>(&picture);   // compared, never used
    src.Behavior = {0xF0, 0x3};
    src.m_fill.m_crColor1 = 0xFF;
    src.m_fill.m_nKind = 2;
    const CFigProps before;
    CFigProps dst;
    CFigPropMask none;
    // With no mask flag set, nothing comes over, which the comparison with a fresh `before` record
    // proves.
    dst.CopyMasked(&src, &none);
    EXPECT_EQ(dst == before, 1);
    dst.CopyMasked(nullptr, &none);
    CFigPropMask shape;
    shape.m_bShape = 1;
    // The shape group carries `Symbol`, `Icon`, `m_nGraphicType` and `Graphic`, but not
    // `BorderColor`, which stays at the target's 0.
    dst.CopyMasked(&src, &shape);
    EXPECT_EQ(dst.Symbol, 7);
    EXPECT_EQ(dst.Icon, 8);
    EXPECT_EQ(dst.m_nGraphicType, 2);   // the picture comes along with the symbol group
    EXPECT_EQ(dst.Graphic, src.Graphic);
    EXPECT_EQ(dst.BorderColor, 0u);
    CFigPropMask bits;
    bits.m_behavior = {0x30, 0x1};
    bits.m_fill.m_bColor1 = 1;
    // Only masked bits come from the source. In the low word, 0xF0 masked by 0x30 gives 0x30, so
    // 0x24012 becomes 0x24032. In the high word, 0x3 masked by 1 gives 1, so 0x330 becomes 0x331.
    // Of the fill, only the first colour is copied.
    dst.CopyMasked(&src, &bits);
    EXPECT_EQ(dst.Behavior, (FigFlagSet{(0x24012u & ~0x30u) | 0x30u, (0x330u & ~1u) | 1u}));
    EXPECT_EQ(dst.m_fill.m_crColor1, 0xFFu);
    // The source's fill kind of 2 does not come over, because this mask sets only `m_bColor1` and
    // the shape mask before it carried no fill.
    EXPECT_EQ(dst.m_fill.m_nKind, 1);
}

// Each row sets one alignment bit on a record. With `also` set, the matching growth bit in
// `Behavior.low` changes too. For example, bit 4 on 0x22 gives 0x24, and growth 0x12 becomes 0x11
// with `changed[0]` = 0x12 ^ 0x11 = 0x03.
TEST(FigProps, SetTextAlignTable)
{
    struct Case { WORD before; DWORD behaviorBefore; unsigned bit; int also; int result; WORD after; DWORD behaviorAfter; };
    const Case cases[] = {
        {0x22, 0x12, 2, 1, 0, 0x22, 0x12},     // already set: nothing, also for the behaviour
        {0x22, 0x14, 2, 1, 0, 0x22, 0x14},
        {0x22, 0x12, 4, 0, 1, 0x24, 0x12},
        {0x22, 0x12, 4, 1, 1, 0x24, 0x11},     // left text expands to the right
        {0x22, 0x12, 64, 1, 1, 0x42, 0x22},    // top text expands down
        {0x22, 0x12, 16, 1, 1, 0x12, 0x0A},
    };
    for (const Case& c : cases) {
        CFigProps p;
        p.TextFormat = c.before;
        p.Behavior = {c.behaviorBefore, 0};
        // The array is seeded with 0xDEAD so that a write by `SetTextAlign` shows up.
        DWORD changed[2] = {0xDEAD, 0xDEAD};
        EXPECT_EQ(p.SetTextAlign(c.bit, c.also, changed), c.result) << c.bit;
        EXPECT_EQ(p.TextFormat, c.after) << c.bit;
        EXPECT_EQ(p.Behavior.low, c.behaviorAfter) << c.bit;
        // The changed bits are checked only when the call reported a change, behaviour was asked
        // for, and the row expects a different behaviour word.
        if (c.result && c.also && c.behaviorAfter != c.behaviorBefore) {
            EXPECT_EQ(changed[0], c.behaviorAfter ^ c.behaviorBefore);
        }
    }
}

// `Clear` zeroes the symbol, the border width and the fill kind, sets the icon to -1 and puts a
// fixed set of behaviour bits in place. `ResetForSheet(1)` and `ResetForSheet(0)` give different
// symbol, binding, fill and alignment presets.
TEST(FigProps, ClearAndSheetResets)
{
    CFigProps p;
    p.Clear();
    EXPECT_EQ(p.Icon, -1);
    EXPECT_EQ(p.Symbol, 0);
    EXPECT_EQ(p.BorderWidth, 0);
    EXPECT_EQ(p.m_fill.m_nKind, 0);
    EXPECT_EQ(p.Behavior, (FigFlagSet{4096 | 8192 | 0x100000 | 0x200000, 16 | 32}));
    CFigProps plain;
    plain.ResetForSheet(1);
    EXPECT_EQ(plain.Symbol, 1);
    EXPECT_EQ(plain.BindToStyle, 0);
    EXPECT_EQ(plain.m_fill.m_nKind, 0);
    EXPECT_EQ(plain.TextFormat, 4 | 64);   // expand right/down: left, top
    CFigProps sym;
    sym.ResetForSheet(0);
    EXPECT_EQ(sym.Symbol, 0);
    EXPECT_EQ(sym.m_fill.m_nKind, 1);
    // 2 | 32 is 0x22, the same format a default record holds.
    EXPECT_EQ(sym.TextFormat, 2 | 32);
}

namespace {

// Builds a test symbol with only a name and, if asked, a program made of one filled rectangle over
// the whole 0..2048 square. `m_nFillPos` marks where that fill starts, and the program length is
// the writer's position after the last op, so it is 0 without a fill.
CFigSymbol SymbolNamed(const std::string& name, bool withFill)
{
    CFigSymbol s;
    COutlineWriter w(s.m_program.data(), CFigSymbol::kProgramSize);
    if (withFill) {
        s.m_nFillPos = w.Pos();
        w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048));
        w.End(kOpEndFill);
    }
    s.m_nProgramLength = w.Pos();
    s.SetName(name);
    return s;
}

} // namespace

// `InitForSymbol` picks presets by the symbol's name and silhouette flag. A null symbol leaves the
// defaults, and the named families below each set their own fill, alignment and behaviour bits.
TEST(FigProps, InitForSymbolPresets)
{
    CFigProps p;
    p.InitForSymbol(nullptr);
    EXPECT_EQ(p == CFigProps(), 1);

    CFigSymbol box = SymbolNamed("Box", false);
    p.InitForSymbol(&box);
    EXPECT_EQ(p.m_fill.m_nKind, 0);

    CFigSymbol special = SymbolNamed("[partition 1x2]", true);
    CFigProps s;
    s.InitForSymbol(&special);
    EXPECT_EQ(s.m_fill.m_nKind, 0);
    EXPECT_EQ(s.Behavior.low & 7, 1u);
    EXPECT_EQ(s.Behavior.low & 0x38, 32u);
    EXPECT_TRUE(s.Behavior.low & 0x1000000);
    EXPECT_EQ(s.Behavior.high & (1 | 2 | 4 | 16 | 32 | 64 | 128 | 256 | 512), 1u | 2u);

    CFigSymbol life = SymbolNamed("Seq Lifeline", true);
    CFigProps l;
    l.InitForSymbol(&life);
    EXPECT_TRUE(l.Behavior.low & 0x8000000);
    EXPECT_EQ(l.Behavior.high & (4 | 2 | 16 | 256 | 512 | 32 | 128 | 64), 4u | 2u | 16u | 256u);

    CFigSymbol fork = SymbolNamed("Fork/Join Horz", true);
    CFigProps f;
    f.InitForSymbol(&fork);
    EXPECT_EQ(f.Behavior.high & (1 | 2 | 4 | 256 | 512), 4u | 256u | 512u);

    CFigSymbol stub = SymbolNamed("stub state right", true);
    CFigProps st;
    st.InitForSymbol(&stub);
    EXPECT_EQ(st.TextFormat, 1 | 32);
    EXPECT_EQ(st.Behavior.low & 7, 4u);
    EXPECT_TRUE(st.Behavior.low & 0x4000);
    EXPECT_EQ(st.Behavior.high & (256 | 512), 256u | 512u);

    CFigSymbol flow = SymbolNamed("message flow dnl", true);
    CFigProps mf;
    mf.InitForSymbol(&flow);
    EXPECT_EQ(mf.TextFormat, 4 | 64);
    EXPECT_EQ(mf.Behavior.high & (256 | 512), 0u);

    CFigSymbol solid = SymbolNamed("Blob", true);
    // A silhouette symbol gets a fill of kind 1 with colour 0 and a border width forced to 1,
    // whatever width the record held (9 here).
    solid.Silhouette = 1;
    CFigProps so;
    so.BorderWidth = 9;
    so.InitForSymbol(&solid);
    EXPECT_EQ(so.m_fill.m_nKind, 1);
    EXPECT_EQ(so.m_fill.m_crColor1, 0u);
    EXPECT_EQ(so.BorderWidth, 1);
    CFigProps fs;
    // `SetFillForSymbol` sets only the fill part of those presets: kind 0 for the unfilled box,
    // kind 1 for the silhouette.
    fs.SetFillForSymbol(&box);
    EXPECT_EQ(fs.m_fill.m_nKind, 0);
    fs.SetFillForSymbol(&solid);
    EXPECT_EQ(fs.m_fill.m_nKind, 1);
}

// A connector record's defaults, then a masked copy. `m_bFISize` brings `FISize`, and only bit
// 0x40 of the source's 0xC0 passes the behaviour mask, giving a low word of exactly 0x40.
TEST(ConProps, DefaultsEqualityAndMaskedCopy)
{
    CConProps a;
    EXPECT_EQ(a.End1Length, 32);
    EXPECT_EQ(a.FIType, -1);
    EXPECT_EQ(a.FISpacing, 42);
    EXPECT_EQ(a.FIFillClr, 0xFFFFFFu);
    CConProps b = a;
    b.FISize = 5;   // compared even without a flow indicator
    EXPECT_EQ(a == b, 0);
    CConPropMask m;
    m.m_bFISize = 1;
    m.m_behavior = {0x40, 0};
    b.Behavior = {0xC0, 0};
    a.CopyMasked(&b, &m);
    EXPECT_EQ(a.FISize, 5);
    EXPECT_EQ(a.Behavior.low, 0x40u);
    a.CopyMasked(&b, nullptr);
}

// With fill kind 0, `IsEquivalent` ignores the colour that `IsEqual` still compares, and
// `GetColorOrNone` answers `kNoFillColor`.
TEST(FillSpec, EquivalenceAndMaskedCopy)
{
    CFillSpec t1, t2;
    t1.m_nKind = t2.m_nKind = 0;
    t1.m_crColor1 = 5;
    EXPECT_TRUE(t1.IsEquivalent(t2));
    EXPECT_FALSE(t1.IsEqual(t2));
    EXPECT_EQ(t1.GetColorOrNone(), kNoFillColor);
    CFillSpec red;
    red.m_crColor1 = 0xFF;
    CFillSpec cylinder;
    cylinder.m_nKind = 2;
    cylinder.m_nAngle = 270;
    cylinder.m_crColor1 = 0x123;
    // The mask's first flag is 0, so `red` keeps its colour 0xFF while kind 2 and angle 270 come
    // over from the cylinder.
    CFillMask rest{0, 1, 1};
    red.CopyMasked(&cylinder, &rest);
    EXPECT_EQ(red.m_crColor1, 0xFFu);
    EXPECT_EQ(red.m_nKind, 2);
    EXPECT_EQ(red.m_nAngle, 270);
}

// `GetKind` is derived from the name: "Lifeline" gives 29, a reset or unknown name gives -1.
// `GetLabelText` falls back from `DefaultText` to the name to "Label".
TEST(FigStyle, ResetCopyAndTexts)
{
    CFigStyle s;
    // Reset leaves nothing of what the style held before.
    s.SetName("Lifeline");
    ASSERT_EQ(s.GetKind(), 29);
    s.Category = "UML";
    s.Label = s.HasButton = s.DisplayText = s.AutoLabel = 1;
    s.DefaultText = s.TextInits = s.AutoLabelText = s.Description = "x";
    s.m_props.BorderWidth = 9;
    s.m_conPts.AddConPt({1, 1}, "old", 0, true, -1);
    const CFltPoint zone[4] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    s.m_hotZone.Set(4, zone);
    s.Reset();
    EXPECT_EQ(s.m_strName, "");
    EXPECT_EQ(s.GetKind(), -1);
    EXPECT_EQ(s.Category + s.DefaultText + s.TextInits + s.AutoLabelText + s.Description, "");
    EXPECT_EQ(s.Label + s.HasButton + s.DisplayText + s.AutoLabel, 0);
    EXPECT_EQ(s.m_props == CFigProps(), 1);
    EXPECT_EQ(s.m_conPts.GetCount(), 0);
    EXPECT_FALSE(s.m_hotZone.HasPoints());
    EXPECT_EQ(s.Width, 256);
    EXPECT_EQ(s.Height, 172);
    EXPECT_EQ(s.InMenu, 1);
    std::string text;
    s.GetLabelText(text);
    EXPECT_EQ(text, "Label");
    s.SetName("Note");
    s.GetLabelText(text);
    EXPECT_EQ(text, "Note");
    s.DefaultText = "Hello";
    s.GetLabelText(text);
    EXPECT_EQ(text, "Hello");

    // A count the hot zone refuses leaves the style without one: the
    // outline it had before goes too.
    std::vector<POINT> pts(2049, POINT{7, 7});
    // The closing point repeats the first, so the 5-point square is a closed ring. The rest of the
    // 2049-point buffer lets the test ask for counts up to 2049.
    const POINT square[5] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    std::copy(std::begin(square), std::end(square), pts.begin());
    // Before each refused count a valid 5-point zone is set, so the check proves a refusal clears
    // the zone rather than leaving the old one. The accepted range runs from 4 to 2048.
    for (int refused : {3, 2049, 0, -1}) {
        ASSERT_EQ(s.SetHotZone(5, pts.data()), 1);
        EXPECT_EQ(s.SetHotZone(refused, pts.data()), 0) << refused;
        EXPECT_FALSE(s.m_hotZone.HasPoints()) << refused;
    }
    for (int accepted : {4, 2048}) {
        EXPECT_EQ(s.SetHotZone(accepted, pts.data()), 1) << accepted;
        EXPECT_EQ(s.m_hotZone.GetCount(), accepted);
    }
    EXPECT_EQ(s.SetHotZone(5, pts.data()), 1);
    // Index 2 of the square is {10, 10}, read back as a `CFltPoint`.
    EXPECT_EQ(s.m_hotZone.GetPoints()[2], CFltPoint(10, 10));

    CFigStyle target;
    target.m_conPts.AddConPt({1, 1}, "old", 0, true, -1);
    const CFltPoint old[4] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    target.m_hotZone.Set(4, old);
    s.m_nTextInitCount = 99;   // a bad count copies no more than the array holds
    // `s` was reset and so has no connection points; the copy empties the target's three rather
    // than keeping them.
    target = s;
    EXPECT_EQ(target.m_conPts.GetCount(), 0);
    EXPECT_EQ(target.m_hotZone, s.m_hotZone);
    // A style without a hot zone of its own leaves none behind either.
    CFigStyle zoned;
    zoned.m_hotZone.Set(4, old);
    // Assigning a default style replaces the target's zone with the empty one.
    zoned = CFigStyle();
    EXPECT_FALSE(zoned.m_hotZone.HasPoints());
    EXPECT_EQ(target.m_strName, "Note");
    // "Note" is not a name with a kind, so the copy reports -1.
    EXPECT_EQ(target.GetKind(), -1);

    // A renamed or copied style classifies again.
    CFigStyle life;
    life.SetName("Lifeline");
    EXPECT_EQ(life.GetKind(), 29);
    life.SetName("Activation");
    EXPECT_EQ(life.GetKind(), 6);
    CFigStyle copy;
    copy.SetName("Lifeline");
    EXPECT_EQ(copy.GetKind(), 29);
    // The copy takes `life`'s current kind (6), not the 29 it held from its own earlier name.
    copy = life;
    EXPECT_EQ(copy.GetKind(), 6);
}

// Copying a figure style replaces the target's connection points and hot
// zone whole: nothing of the old lists stays, and every point comes over with
// its anchoring, flag, name and id.
TEST(FigStyle, CopyReplacesConnectionPointsAndHotZone)
{
    // The third and fourth values of a `CFltPoint` carry its x and y anchoring, which the copy
    // must keep along with name, flag and id.
    struct ConPtRow {
        CFltPoint pos;
        const char* name;
        int flag, id;
    };
    struct Case {
        const char* what;
        std::vector<ConPtRow> conPts;
        std::vector<CFltPoint> hot;
    };
    // The target always starts with 3 connection points and a 6-point zone, so the cases cover a
    // source with fewer (2 and 4), more (5 and 7) and none of each.
    const Case cases[] = {
        {"fewer of each", {{{2048, 1024, 2, 0}, "east", 1, 7}, {{0, 512, 1, 2}, "west", 0, 3}},
         {{0, 0, 1, 1}, {2048, 0, 2, 1}, {2048, 2048, 2, 2}, {0, 2048, 1, 2}}},
        {"more of each",
         {{{1, 1}, "a", 0, 4}, {{2, 2}, "b", 1, 9}, {{3, 3, 0, 1}, "c", 0, 5}, {{4, 4}, "d", 1, 1},
          {{5, 5}, "e", 0, 2}},
         {{0, 0}, {1, 0, 1, 0}, {2, 0}, {3, 0, 0, 2}, {4, 0}, {5, 5}, {0, 5}}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        CFigStyle source;
        for (const ConPtRow& r : c.conPts)
            source.m_conPts.AddConPt(r.pos, r.name, r.flag, true, r.id);
        // An empty case sets no zone at all, so the source has none to copy.
        if (!c.hot.empty()) {
            ASSERT_TRUE(source.m_hotZone.Set(int(c.hot.size()), c.hot.data()));
        }
        CFigStyle target;
        for (int i = 0; i < 3; ++i)
            target.m_conPts.AddConPt(CFltPoint(100.0f * i, 50), "old", 1, true, 20 + i);
        const CFltPoint old[6] = {{9, 9}, {8, 8}, {7, 7}, {6, 6}, {5, 5}, {4, 4}};
        target.m_hotZone.Set(6, old);

        target = source;
        ASSERT_EQ(target.m_conPts.GetCount(), int(c.conPts.size())) << c.what;
        for (int i = 0; i < target.m_conPts.GetCount(); ++i) {
            const CConPt& p = *target.m_conPts.GetAt(i);
            const ConPtRow& r = c.conPts[size_t(i)];
            EXPECT_EQ(p.m_pos, r.pos) << c.what << " " << i;
            EXPECT_EQ(p.m_strName, r.name) << c.what << " " << i;
            EXPECT_EQ(p.m_nFlag, r.flag) << c.what << " " << i;
            EXPECT_EQ(p.m_nId, r.id) << c.what << " " << i;
        }
        ASSERT_EQ(target.m_hotZone.GetCount(), int(c.hot.size())) << c.what;
        for (size_t i = 0; i < c.hot.size(); ++i)
            EXPECT_EQ(target.m_hotZone.GetPoints()[i], c.hot[i]) << c.what << " " << i;
    }
}

// `GetHotZonePoints` scales anchored coordinates by the short side over the anchored side. With
// 200 × 100, x scales by 100 / 200 and y by 100 / 100, while unanchored values stay. An empty zone
// returns 0.
TEST(FigStyle, HotZonePointsFollowAnchoring)
{
    CFigStyle s;
    std::vector<CFltPoint> pts;
    EXPECT_EQ(s.GetHotZonePoints(pts, nullptr, SIZE{10, 10}), 0);
    const CFltPoint hz[4] = {{2048, 0, 1, 0}, {0, 0, 2, 0}, {1024, 2048, 0, 1}, {0, 2048, 0, 2}};
    s.m_hotZone.Set(4, hz);
    ASSERT_EQ(s.GetHotZonePoints(pts, nullptr, SIZE{200, 100}), 1);
    EXPECT_FLOAT_EQ(pts[0].x, 1024);   // near-anchored: × 100 / 200
    EXPECT_FLOAT_EQ(pts[1].x, 1024);   // far-anchored: 2048 − 2048 × 100 / 200
    EXPECT_FLOAT_EQ(pts[2].y, 2048);   // y: m / H = 1
    std::vector<CPoint> out;
    // `ScaleSymbolOutline` maps the 0..2048 square onto the rectangle: x 1024 of 2048 across a
    // width of 200 gives 100.
    ASSERT_EQ(s.ScaleSymbolOutline(out, nullptr, CRect(0, 0, 200, 100)), 1);
    EXPECT_EQ(out[0], CPoint(100, 0));
    EXPECT_EQ(out[1], CPoint(100, 0));
    // A second call on the filled list still gives 4 points, not 8.
    ASSERT_EQ(s.ScaleSymbolOutline(out, nullptr, CRect(0, 0, 200, 100)), 1);
    EXPECT_EQ(out.size(), 4u) << "the outline replaces what the list held";

    // A tall target scales the anchored y coordinates; unanchored ones stay.
    const CFltPoint tall[4] = {{0, 2048, 0, 1}, {0, 0, 0, 2}, {0, 1024, 0, 0}, {2048, 2048, 0, 0}};
    s.m_hotZone.Set(4, tall);
    ASSERT_EQ(s.GetHotZonePoints(pts, nullptr, SIZE{100, 200}), 1);
    EXPECT_FLOAT_EQ(pts[0].y, 1024);   // near-anchored: × 100 / 200
    EXPECT_FLOAT_EQ(pts[1].y, 1024);   // far-anchored: 2048 − 2048 × 100 / 200
    // The unanchored 1024 stays 1024 on the tall target.
    EXPECT_FLOAT_EQ(pts[2].y, 1024);

    CFigStyle bare;
    // The list is preloaded with one point so that a 0 return on a style without a zone is checked
    // against a non-empty list.
    out.assign(1, CPoint(5, 5));
    EXPECT_EQ(bare.ScaleSymbolOutline(out, nullptr, CRect(0, 0, 200, 100)), 0) << "no hot zone, no outline";
}

// Defaults, copy and reset of a connector style. "Message 1" gives kind 27, and the copy carries
// the plain fields, the props and the byte array.
TEST(ConStyle, ResetAndCopy)
{
    CConStyle s;
    EXPECT_EQ(s.FragmentAngle, 90);
    EXPECT_EQ(s.AutoLabelPosition, 1);
    s.SetName("Message 1");
    EXPECT_EQ(s.GetKind(), 27);
    s.FragmentLength = 40;
    s.m_props.LineWidth = 3;
    s.m_nByteCount = 2;
    s.m_bytes[1] = 7;
    CConStyle t;
    t = s;
    EXPECT_EQ(t.FragmentLength, 40);
    EXPECT_EQ(t.m_props.LineWidth, 3);
    EXPECT_EQ(t.m_bytes[1], 7);
    // A reset style has no name, so no kind: the one cached from the name it
    // had must not answer for it.
    EXPECT_EQ(t.GetKind(), 27);
    t.Reset();
    EXPECT_EQ(t.m_strName, "");
    EXPECT_EQ(t.InMenu, 1);
    EXPECT_EQ(t.FragmentLength, 0);
    // After `Reset` the line width is back to 1 and the menu flag to 1.
    EXPECT_EQ(t.m_props.LineWidth, 1);
    EXPECT_EQ(t.GetKind(), -1);
}

// Stub-state and message-flow symbols align a new figure's text by the rest
// of their names, and the growth directions follow the alignment; any other
// name of the family keeps centred text.
TEST(FigProps, StubAndMessageFlowNamesAlignTheText)
{
    // In these rows each horizontal alignment has its own growth bit: 4 goes with 1, 1 with 4 and
    // 2 with 2. Each vertical one has its own too: 32 goes with 16, 64 with 32 and 16 with 8.
    // Names the family does not list fall back to 0x22 with growth 2 | 16.
    const struct {
        const char* name;
        WORD format;
        DWORD grow;   // the expansion bits that go with the alignment
    } rows[] = {
        {"stub state left", 4 | 32, 1 | 16},      {"stub state right", 1 | 32, 4 | 16},
        {"stub state top", 2 | 64, 2 | 32},       {"stub state bottom", 2 | 16, 2 | 8},
        {"message flow left", 4 | 32, 1 | 16},    {"message flow right", 1 | 32, 4 | 16},
        {"message flow upl", 4 | 16, 1 | 8},      {"message flow dnl", 4 | 64, 1 | 32},
        {"message flow upr", 1 | 16, 4 | 8},      {"message flow dnr", 1 | 64, 4 | 32},
        {"stub state centre", 0x22, 2 | 16},      {"message flow", 0x22, 2 | 16},
    };
    for (const auto& r : rows) {
        CFigSymbol symbol = SymbolNamed(r.name, true);
        CFigProps p;
        p.InitForSymbol(&symbol);
        EXPECT_EQ(p.TextFormat, r.format) << r.name;
        // The 0x3F mask covers the six growth bits in the table, so other preset bits do not
        // affect the check.
        EXPECT_EQ(p.Behavior.low & 0x3F, r.grow) << r.name;
    }
}

// The symbol presets set and clear their bits whatever the record held
// before: a stub or message flow is sized to its text and grows both ways
// (a stub keeps its centre when resized, a message flow does not); a
// lifeline snaps its centre and top and bottom, not its width or height.
TEST(FigProps, SymbolPresetsOverrideEveryBitTheyName)
{
    // Starting once from all zero and once from all ones shows that each named bit is set or
    // cleared by the preset, not left over from before.
    for (const DWORD start : {0u, 0xFFFFFFFFu}) {
        for (const bool stub : {true, false}) {
            CFigSymbol symbol = SymbolNamed(stub ? "stub state other" : "message flow other", true);
            CFigProps p;
            p.Behavior.low = p.Behavior.high = start;
            p.InitForSymbol(&symbol);
            // Of the named low bits, 128, 256, 0x4000 and 0x20000 end set, and 0x400000 and
            // 0x800000 end clear.
            EXPECT_EQ(p.Behavior.low & (128 | 256 | 0x4000 | 0x20000 | 0x400000 | 0x800000),
                      128u | 256u | 0x4000u | 0x20000u)
                << stub << " " << start;
            EXPECT_EQ(p.Behavior.high & (16 | 32 | 64 | 128 | 256 | 512), stub ? 256u | 512u : 0u)
                << stub << " " << start;
        }
        CFigSymbol life = SymbolNamed("Seq Lifeline", true);
        CFigProps l;
        l.Behavior.low = l.Behavior.high = start;
        l.InitForSymbol(&life);
        // The lifeline sets 0x8000000 and 0x10000000 and clears 0x2000000. In the high word it
        // keeps exactly 4, 2, 16 and 256 of the eight bits named.
        EXPECT_EQ(l.Behavior.low & (0x8000000 | 0x10000000 | 0x2000000), 0x8000000u | 0x10000000u) << start;
        EXPECT_EQ(l.Behavior.high & (4 | 2 | 16 | 256 | 512 | 32 | 128 | 64), 4u | 2u | 16u | 256u) << start;
    }
}
