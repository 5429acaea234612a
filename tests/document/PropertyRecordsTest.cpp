// Fill descriptions, masks, choice tables, shadow records, font lists and
// picture extents.
#include "core/Units.h"
#include "shapes/CConProps.h"
#include "shapes/CFigProps.h"
#include "document/CFontList.h"
#include "document/ChoiceTables.h"
#include "document/GraphicExtent.h"


#include <gtest/gtest.h>

#include <cstring>

// SetColor with a second argument of 0 on a transparent fill keeps the kind at 0 and leaves the
// first colour reading 0xFFFFFF, not the colour passed. With 1 it switches to kind 1 and stores
// the colour. kNoFillColor returns the fill to kind 0, which GetColorOrNone then reports as
// kNoFillColor.
TEST(FillSpec, SetColorAndBandVariant)
{
    CFillSpec f;
    f.m_nKind = 0;
    EXPECT_EQ(f.SetColor(0x0000FF, 0), 0);
    EXPECT_EQ(f.m_nKind, 0);
    EXPECT_EQ(f.m_crColor1, 0xFFFFFFu);
    EXPECT_EQ(f.SetColor(0x0000FF, 1), 1);
    EXPECT_EQ(f.m_nKind, 1);
    EXPECT_EQ(f.m_crColor1, 0x0000FFu);
    EXPECT_EQ(f.SetColor(kNoFillColor, 0), 0);
    EXPECT_EQ(f.m_nKind, 0);
    EXPECT_EQ(f.GetColorOrNone(), kNoFillColor);

    // DropBandVariant on a kind 3 fill in variant 2 resets the variant to 0 and returns 1. The
    // same variant on a kind 2 fill returns 0.
    f.m_nKind = 3;
    f.m_nVariant = 2;
    EXPECT_EQ(f.DropBandVariant(), 1);
    EXPECT_EQ(f.m_nVariant, 0);
    f.m_nKind = 2;
    f.m_nVariant = 2;
    EXPECT_EQ(f.DropBandVariant(), 0);
}

// IsEquivalent ignores both colours of a transparent fill, while IsEqual still compares them. A
// flat fill compares only its first colour.
TEST(FillSpec, TransparentFillsAreEquivalentWhateverTheirColours)
{
    CFillSpec a, b;
    a.m_nKind = b.m_nKind = 0;
    a.m_crColor1 = 0x123456;
    b.m_crColor2 = 0x654321;
    EXPECT_TRUE(a.IsEquivalent(b));
    EXPECT_FALSE(a.IsEqual(b));
    a.m_nKind = b.m_nKind = 1;
    EXPECT_FALSE(a.IsEquivalent(b));
    b.m_crColor1 = a.m_crColor1;
    EXPECT_TRUE(a.IsEquivalent(b));   // the second colour does not show
}

// Intensity 90 blends the second colour toward the first: 255 * 90 / 100 = 229.5, rounded up to
// 230 (0xE6) in each channel.
TEST(FillSpec, BrushBlendsRoundedAndPlacesTheRadialCentre)
{
    CFillSpec f;
    f.m_nKind = 2;
    f.m_crColor1 = 0x000000;
    f.m_crColor2 = 0xFFFFFF;
    f.m_nIntensity = 90;
    EXPECT_EQ(f.GetBlendedColor2(), 0xE6E6E6u);

    // Variant 1 makes a linear brush with bell set. At 270 degrees its ends come out as the
    // blended colour first and black second.
    f.m_nVariant = 1;
    f.m_nAngle = 270;
    FillBrushDesc d = f.CreateBrush(CRect(0, 0, 100, 50));
    EXPECT_EQ(d.kind, FillBrushDesc::Linear);
    EXPECT_EQ(d.colorA, 0xE6E6E6u);   // swapped: angle 180 or more with the bell blend
    EXPECT_EQ(d.colorB, 0u);
    EXPECT_TRUE(d.bell);

    // Variant 2 at angle 0 gives four stops whose inner pair, 0.1 and 0.9, sits symmetrically
    // about the middle.
    f.m_nVariant = 2;
    f.m_nAngle = 0;
    d = f.CreateBrush(CRect(0, 0, 100, 50));
    ASSERT_EQ(d.blendPositions.size(), 4u);
    EXPECT_DOUBLE_EQ(d.blendPositions[1], 0.1);
    EXPECT_DOUBLE_EQ(d.blendPositions[2], 0.9);

    // In variant 0 the focus becomes the single inner stop: 30 gives 0, 0.3, 1. At 50 no stops are
    // produced at all.
    f.m_nVariant = 0;
    d = f.CreateBrush(CRect(0, 0, 100, 50));
    EXPECT_TRUE(d.blendPositions.empty());   // focus 50: no blend
    f.m_nFocus = 30;
    d = f.CreateBrush(CRect(0, 0, 100, 50));
    EXPECT_EQ(d.blendPositions, (std::vector<double>{0, 0.3, 1}));

    // The radial centre is a percentage of the rectangle from its own corner. X is 100 + 30% of
    // 200 = 160. Y at 0% is the top, 200. The ellipse is 1.415 times the 200 width.
    f.m_nKind = 3;
    f.m_nCentreX = 30;
    f.m_nCentreY = 0;
    d = f.CreateBrush(CRect(100, 200, 300, 300));
    EXPECT_EQ(d.kind, FillBrushDesc::Radial);
    EXPECT_DOUBLE_EQ(d.centreX, 160);
    EXPECT_DOUBLE_EQ(d.centreY, 200);
    EXPECT_DOUBLE_EQ(d.ellipseWidth, 200 * 1.415);
    EXPECT_EQ(d.colorB, 0xE6E6E6u);  // centre colour is the second colour
    // Banded radial: the second colour from the centre out to 1 - band.
    f.m_nVariant = 2;
    // A band of 80 gives stops 0, 1 - 0.8 = 0.2 and 1, with factors 0, 1, 1. The second colour is
    // flat over the inner part.
    f.m_nBand = 80;
    d = f.CreateBrush(CRect(100, 200, 300, 300));
    EXPECT_EQ(d.blendFactors, (std::vector<double>{0, 1, 1}));
    ASSERT_EQ(d.blendPositions.size(), 3u);
    EXPECT_DOUBLE_EQ(d.blendPositions[0], 0);
    EXPECT_DOUBLE_EQ(d.blendPositions[1], 0.2);
    EXPECT_DOUBLE_EQ(d.blendPositions[2], 1);

    // Kind 0 makes no brush whatever the rectangle.
    f.m_nKind = 0;
    EXPECT_EQ(f.CreateBrush(CRect(0, 0, 1, 1)).kind, FillBrushDesc::None);
}

// SetDiff marks only the behaviour bits it compares. Low bit 31 and high bit 0x8 change here but
// stay out of the mask. The count of 4 is the 0x40 bit, the high 0x200 bit, the border colour and
// the fill's rest flag. A changed angle sets m_bRest, not a colour flag.
TEST(FigPropMask, SetDiffKeepsEveryChangedBehaviourBit)
{
    CFigProps a, b;
    b.Behavior.low ^= 0x40 | 0x80000000;   // bit 31 is not a property
    b.Behavior.high ^= 0x200 | 0x8;         // high 8 is not compared
    b.BorderColor = 0xFF;
    b.m_fill.m_nAngle = 45;
    CFigPropMask m;
    m.SetDiff(a, b);
    EXPECT_EQ(m.m_behavior, (FigFlagSet{0x40, 0x200}));
    EXPECT_EQ(m.m_bBorderColor, 1);
    EXPECT_EQ(m.m_bTextColor, 0);
    EXPECT_EQ(m.m_fill.m_bRest, 1);
    EXPECT_EQ(m.m_fill.m_bColor1, 0);
    EXPECT_EQ(m.CountSet(), 1 + 1 + 1 + 1);

    // Applying the mask reproduces b's compared bits.
    CFigProps c = a;
    // The copy is checked only through 0x7FFFFFFF and 0x3F7, the bits SetDiff can mark.
    c.CopyMasked(&b, &m);
    EXPECT_EQ(c.Behavior.low & 0x7FFFFFFF, b.Behavior.low & 0x7FFFFFFF);
    EXPECT_EQ(c.Behavior.high & 0x3F7, b.Behavior.high & 0x3F7);
}

// SetAll selects every flag, the fill and the whole low half of the
// behaviour word; the high half stays out.
TEST(FigPropMask, SetAllSelectsTheLowBehaviourHalfOnly)
{
    // The low behaviour word is selected entirely, bit 31 included. So c ends with b's low word,
    // and bit 31 equals b's because neither side changed it. The high word stays a's.
    CFigPropMask m;
    m.SetAll(1);
    EXPECT_EQ(m.m_behavior, (FigFlagSet{0xFFFFFFFF, 0}));
    EXPECT_TRUE(m.AnyFillSet());
    CFigProps a, b;
    b.Behavior.low ^= 0x7FFFFFFF;
    b.Behavior.high ^= 0x3F7;
    CFigProps c = a;
    c.CopyMasked(&b, &m);
    EXPECT_EQ(c.Behavior.low, b.Behavior.low);
    EXPECT_EQ(c.Behavior.high, a.Behavior.high);
    // SetAll(0) clears every flag, the fill and the behaviour words alike.
    m.SetAll(0);
    EXPECT_EQ(m.CountSet(), 0);
}

TEST(FigPropMask, CountSetCountsGroupsOnce)
{
    // CountSet counts groups, not bits. Low 1, 2 and 4 are one group, as are 8 and 32, and 0x4000
    // with 0x10000. 0x40, 0x80 and 0x100 count one each. Low 0x200 and bit 26 count nothing. The
    // nine high bits of 0x3F7 count 8, and high 0x4 with 0x8 counts nothing.
    struct Case {
        DWORD low, high;
        int count;
    } cases[] = {
        {1 | 2 | 4, 0, 1},       {8 | 32, 0, 1},         {0x40 | 0x80 | 0x100, 0, 3},
        {0x200, 0, 0},           {0x4000 | 0x10000, 0, 1}, {0x20000 | 0x40000, 0, 1},
        {1u << 26, 0, 0},        {(1u << 19) | (1u << 30), 0, 2}, {0, 0x3F7, 8},
        {0, 0x4 | 0x8, 0},
    };
    for (const Case& c : cases) {
        CFigPropMask m;
        m.m_behavior = {c.low, c.high};
        EXPECT_EQ(m.CountSet(), c.count) << std::hex << c.low << " " << c.high;
    }
    // The extended mask adds its array flags, font flag and fill flags to the count. OrWith takes
    // in another mask's set flags: m_bEx[9] raises 3 to 4.
    CFigPropMaskEx ex;
    ex.m_bEx[3] = 1;
    ex.m_bFont = 1;
    ex.m_fill.m_bColor2 = 1;
    EXPECT_EQ(ex.CountSet(), 3);
    CFigPropMaskEx other;
    other.m_bEx[9] = 1;
    ex.OrWith(other);
    EXPECT_EQ(ex.CountSet(), 4);
    // Merging the masks of several objects keeps every flag, the first of
    // each array included.
    CFigPropMaskEx firsts;
    // Index 0 of both m_bEx and m_bSheet survives the merge, bringing the count to 6.
    firsts.m_bEx[0] = 1;
    firsts.m_bSheet[0] = 1;
    ex.OrWith(firsts);
    EXPECT_EQ(ex.m_bEx[0], 1);
    EXPECT_EQ(ex.m_bSheet[0], 1);
    EXPECT_EQ(ex.CountSet(), 6);
}

// Connector SetDiff compares 0x40000000 and 0x2 but not 0x100, and skips m_nFurther. That leaves
// two behaviour bits plus FIType, a count of 3.
TEST(ConPropMask, DiffAllAndCount)
{
    CConProps a, b;
    b.Behavior.low = 0x40000000 | 0x2 | 0x100;
    b.FIType = 3;
    b.m_nFurther = 7;   // not one of the compared fields
    CConPropMask m;
    m.SetDiff(a, b);
    EXPECT_EQ(m.m_behavior.low, 0x40000002u);
    EXPECT_EQ(m.m_bFIType, 1);
    EXPECT_EQ(m.m_bFurther, 0);
    EXPECT_EQ(m.CountSet(), 3);

    // SetAll here covers only the low sixteen behaviour bits. Copying through it keeps a's
    // 0x40000000 bit while taking b's 0x2.
    CConPropMask all;
    all.SetAll(1);
    CConProps c = a;
    c.CopyMasked(&b, &all);
    // SetAll selects the low sixteen behaviour bits: "do not print" stays.
    EXPECT_EQ(all.m_behavior, (FigFlagSet{0xFFFF, 0}));
    EXPECT_EQ(c.Behavior.low & 0x40000000u, a.Behavior.low & 0x40000000u);
    EXPECT_EQ(c.Behavior.low & 0xFFFFu, b.Behavior.low & 0xFFFFu);

    // One array flag and four behaviour bits give a count of 3, so these bits too are counted by
    // group.
    CConPropMaskEx ex;
    ex.m_bEx[0] = 1;
    ex.m_behavior.low = 2 | 8 | 16 | 1;
    EXPECT_EQ(ex.CountSet(), 3);
}

// Each test builds the shared global choice tables afresh and resets them afterwards, so no test
// sees another's changes.
class ChoiceTablesTest : public ::testing::Test {
protected:
    void SetUp() override { BuildChoiceTables(); }
    void TearDown() override { ResetChoiceTables(); }
};

// Every built-in fill choice, each built on the one before: white second
// colour, focus 50 and width 80 throughout; applied without the first colour.
TEST_F(ChoiceTablesTest, FillChoicesHoldTheirValuesInOrder)
{
    // One row per built-in choice in table order. The fields fixed for every choice are checked
    // after the varying ones.
    const struct {
        const char* name;
        int kind, gamma, angle, mode, centreX, centreY, strength;
    } rows[] = {
        {"Transparent", 0, 0, 0, 0, 50, 50, 100},     {"Flat", 1, 0, 0, 0, 50, 50, 100},
        {"Vertical", 2, 1, 0, 0, 50, 50, 90},         {"Horizontal", 2, 1, 90, 0, 50, 50, 90},
        {"Cylinder", 2, 1, 270, 1, 50, 50, 80},       {"Diagonal Cylinder", 2, 1, 225, 1, 50, 50, 80},
        {"3D Diagonal", 2, 0, 45, 0, 50, 50, 90},     {"3D Elliptical", 3, 0, 45, 1, 30, 30, 90},
        {"Elliptical", 3, 0, 45, 0, 50, 50, 90},      {"Museum Light", 3, 0, 45, 1, 50, 0, 90},
    };
    const FillChoiceTable& t = FillChoices();
    // Asserting the count first keeps the loop index inside rows.
    ASSERT_EQ(t.GetCount(), int(std::size(rows)));
    for (int i = 0; i < t.GetCount(); ++i) {
        const auto& r = rows[i];
        const CFillChoice& c = *t.GetAt(i);
        SCOPED_TRACE(r.name);
        EXPECT_EQ(c.m_strName, r.name);
        EXPECT_EQ(c.m_fill.m_nKind, r.kind);
        EXPECT_EQ(c.m_fill.m_nGamma, r.gamma);
        EXPECT_EQ(c.m_fill.m_nAngle, r.angle);
        EXPECT_EQ(c.m_fill.m_nVariant, r.mode);
        EXPECT_EQ(c.m_fill.m_nCentreX, r.centreX);
        EXPECT_EQ(c.m_fill.m_nCentreY, r.centreY);
        EXPECT_EQ(c.m_fill.m_nIntensity, r.strength);
        EXPECT_EQ(c.m_fill.m_crColor2, 0xFFFFFFu);
        EXPECT_EQ(c.m_fill.m_nFocus, 50);
        EXPECT_EQ(c.m_fill.m_nBand, 80);
        EXPECT_EQ(c.m_fill.m_nGrowth, 0);
        EXPECT_EQ(c.m_mask.m_bColor1, 0);
        EXPECT_EQ(c.m_mask.m_bColor2, 1);
        EXPECT_EQ(c.m_mask.m_bRest, 1);
    }
}

TEST_F(ChoiceTablesTest, FillChoices)
{
    const FillChoiceTable& t = FillChoices();
    ASSERT_EQ(t.GetCount(), 10);
    EXPECT_EQ(t.GetAt(9)->m_strName, "Museum Light");
    EXPECT_EQ(t.GetAt(9)->m_fill.m_nCentreY, 0);
    EXPECT_EQ(t.GetAt(5)->m_fill.m_nGamma, 1);

    // ApplyByName copies only the fields the choice's mask selects. The mask leaves out the first
    // colour, so red stays red. The lowercase "cylinder" finds nothing and returns 0.
    CFillSpec red;
    red.m_crColor1 = 0x0000FF;
    CFillMask mask;
    ASSERT_EQ(t.ApplyByName(red, "Cylinder", &mask), 1);
    EXPECT_EQ(red.m_crColor1, 0x0000FFu);
    EXPECT_EQ(red.m_nKind, 2);
    EXPECT_EQ(red.m_nAngle, 270);
    EXPECT_EQ(red.m_nVariant, 1);
    EXPECT_EQ(red.m_nIntensity, 80);
    EXPECT_EQ(mask.m_bColor1, 0);
    EXPECT_EQ(t.ApplyByName(red, "cylinder", &mask), 0);

    // FindName ignores the first colour. A default spec with only a blue first colour is found as
    // Flat at index 1, and red after Cylinder is found at 4. An angle of 17 matches no choice,
    // gives -1 and empties the name.
    CFillSpec blue;
    blue.m_crColor1 = 0xFF0000;
    std::string name;
    EXPECT_EQ(t.FindName(blue, name), 1);
    EXPECT_EQ(name, "Flat");
    EXPECT_EQ(t.FindName(red, name), 4);
    blue.m_nKind = 2;
    blue.m_nAngle = 17;
    EXPECT_EQ(t.FindName(blue, name), -1);
    EXPECT_EQ(name, "");

    // With true, the named "Flat" is left out and a single space is appended, so ten choices still
    // give ten entries.
    auto names = t.ComboNames(true, "Flat");
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(names.back(), " ");

    // A table holds at most 25 choices. Add returns 1 until then and 0 afterwards, without
    // growing.
    FillChoiceTable full;
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(full.Add(CFillChoice()), 1);
    EXPECT_EQ(full.Add(CFillChoice()), 0);
    EXPECT_EQ(full.GetCount(), 25);
}

// Choice 6 is the widest blur and opacity, and choice 0's mask leaves out the colour.
TEST_F(ChoiceTablesTest, ShadowChoices)
{
    const CShadowChoiceList& t = ShadowChoices();
    ASSERT_EQ(t.GetCount(), 7);
    EXPECT_EQ(t.GetAt(6)->m_shadow.m_nBlur, 35);
    EXPECT_EQ(t.GetAt(6)->m_shadow.m_nOpacity, 181);
    EXPECT_EQ(t.GetAt(0)->m_mask.m_bColor, 0);

    // FindMatch returns the index of the matching choice and its name, or -1 with the name
    // emptied. A type 0 spec finds choice 0 whatever its other fields.
    CShadowSpec s(1, 0x00FF00, 18, 18, 17, 153);   // colour is not part of a choice
    std::string name;
    EXPECT_EQ(t.FindMatch(s, name), 2);
    EXPECT_EQ(name, "Medium Shadow");
    CShadowSpec none(0, 0x123, 5, 5, 5, 5);
    EXPECT_EQ(t.FindMatch(none, name), 0);
    CShadowSpec odd(1, 0, 1, 2, 3, 4);
    EXPECT_EQ(t.FindMatch(odd, name), -1);
    EXPECT_EQ(name, "") << "no choice, no name";

    CShadowFieldMask mask;
    CShadowSpec r(1, 0x0000FF, 0, 0, 0, 0);
    // Applying Large Glow changes only blur and opacity here; the type, colour and zero offsets
    // stay.
    ASSERT_EQ(t.ApplyByName(r, "Large Glow", &mask), 1);
    EXPECT_EQ(r, CShadowSpec(1, 0x0000FF, 0, 0, 35, 181));
    EXPECT_EQ(t.FindByName("Nope"), -1);

    // Shadow lists share the 25-entry limit of the fill table.
    CShadowChoiceList full;
    for (int i = 0; i < 25; ++i)
        full.Add(CShadowChoice());
    EXPECT_EQ(full.Add(CShadowChoice()), 0);
}

TEST(ShadowSpec, VisibilityScaleRectAndEffect)
{
    // Visibility needs a nonzero type and an opacity of at least 5. With offsets and blur all 0,
    // even opacity 200 stays invisible.
    CShadowSpec s;
    EXPECT_EQ(s, CShadowSpec(0, 0, 8, 8, 4, 153));
    s.m_nType = 1;
    s.m_nOpacity = 4;
    EXPECT_FALSE(s.IsVisible());
    s.m_nOpacity = 5;
    EXPECT_TRUE(s.IsVisible());
    CShadowSpec flat(1, 0, 0, 0, 0, 200);
    EXPECT_FALSE(flat.IsVisible());

    // Factors of 1, above 1000, zero or negative leave the shadow unchanged.
    for (double f : {1.0, 1000.5, 0.0, -2.0}) {
        CShadowSpec t = s;
        t.Scale(f);
        EXPECT_EQ(t, s) << f;
    }
    // At 1.5 the offsets go from 8 to 12 and the blur from 4 to 6.
    s.Scale(1.5);
    EXPECT_EQ(s.m_nOffsetX, 12);
    EXPECT_EQ(s.m_nOffsetY, 12);
    EXPECT_EQ(s.m_nBlur, 6);

    // A shadow grows the rectangle's right by offset x plus blur (100 + 10 + 5 = 115) and its
    // bottom by offset y plus blur (125). Type 0 leaves it as it is.
    CRect rc(0, 0, 100, 100);
    CShadowSpec(1, 0, 10, 20, 5, 100).GetShadowRect(rc);
    EXPECT_EQ(rc, CRect(0, 0, 115, 125));
    CRect same(0, 0, 10, 10);
    CShadowSpec(0, 0, 10, 20, 5, 100).GetShadowRect(same);
    EXPECT_EQ(same, CRect(0, 0, 10, 10));

    // Type 0 shadows are the same effect whatever their fields. Type 1 compares the colour. Type 2
    // reports no sameness even between identical specs.
    EXPECT_TRUE(CShadowSpec(0, 1, 2, 3, 4, 5).IsSameEffect(CShadowSpec(0, 9, 9, 9, 9, 9)));
    EXPECT_FALSE(CShadowSpec(1, 1, 2, 3, 4, 5).IsSameEffect(CShadowSpec(1, 9, 2, 3, 4, 5)));
    EXPECT_FALSE(CShadowSpec(2, 0, 0, 0, 0, 0).IsSameEffect(CShadowSpec(2, 0, 0, 0, 0, 0)));
}

// With reuse, AddUnique returns the first entry equal apart from width and strike-out. Without
// reuse it always appends and returns the new index.
TEST(FontList, AddUniqueReuseLimitAndLookup)
{
    CFontList list;
    LOGFONT a = CFontDesc().m_lf;
    LOGFONT b = a;
    b.lfStrikeOut = 1;
    b.lfWidth = 7;
    EXPECT_EQ(list.AddUnique(a, true), 0);
    LOGFONT wider = a;
    wider.lfWidth = 7;
    EXPECT_EQ(list.AddUnique(wider, true), 0);   // the width alone makes no other font
    EXPECT_EQ(list.AddUnique(b, true), 0);   // nor strike-out: the first equal one is shared
    EXPECT_EQ(list.AddUnique(b, false), 1);  // appended without reuse
    EXPECT_EQ(list.AddUnique(b, false), 2);  // and again
    EXPECT_EQ(list.GetAt(1)->m_lf.lfStrikeOut, 1);
    ASSERT_NE(list.GetAt(0), nullptr);  // the first font listed has index 0
    EXPECT_EQ(list.GetAt(0)->m_lf.lfStrikeOut, 0);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(3), nullptr);
    // These fill the list to 256 entries, each with its own height so none is reused.
    for (int i = 3; i < 256; ++i) {
        LOGFONT f = a;
        f.lfHeight = -100 - i;
        ASSERT_EQ(list.AddUnique(f, true), i);
    }
    LOGFONT extra = a;
    extra.lfHeight = 1;
    // A full list refuses a new font with -1 but still finds an existing equal one.
    EXPECT_EQ(list.AddUnique(extra, true), -1);
    EXPECT_EQ(list.GetCount(), 256);
    EXPECT_EQ(list.AddUnique(a, true), 0);   // an equal one is still found
    LOGFONT arial = a;
    // "arial" matches no listed face because the comparison is case-sensitive, and the full list
    // cannot take it.
    SetLogFontFace(arial, "arial");
    EXPECT_EQ(list.AddUnique(arial, true), -1);  // face names compare case-sensitively
}

namespace {
HGLOBAL BlockOf(const std::vector<BYTE>& bytes)
{
    // The copy goes into a moveable global block that the caller frees with GlobalFree.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    CGlobalLock lock(h);
    std::memcpy(lock.data(), bytes.data(), bytes.size());
    return h;
}

void Put32(std::vector<BYTE>& b, size_t at, int32_t v)
{
    // memcpy writes at any byte offset, aligned or not.
    std::memcpy(&b[at], &v, 4);
}

void Put16(std::vector<BYTE>& b, size_t at, int16_t v)
{
    std::memcpy(&b[at], &v, 2);
}
} // namespace

// Both kinds of metafile measure their bounds from their own left and top,
// which need not be 0.
TEST(GraphicExtent, MetafileBoundsNeedNotStartAtZero)
{
    // A placeable header's bounds lie at bytes 6 to 12 and its units per inch at 14. Here 720 wide
    // and 360 high at 720 per inch are 1 by 0.5 inches, and 256 per inch gives 256 by 128.
    std::vector<BYTE> apm(22);
    Put16(apm, 6, 100);    // left
    Put16(apm, 8, 300);    // top
    Put16(apm, 10, 820);   // right: 720 wide
    Put16(apm, 12, 660);   // bottom: 360 high
    Put16(apm, 14, 720);
    HGLOBAL h = BlockOf(apm);
    int w = -1, hgt = -1;
    EXPECT_EQ(GetGraphicExtent(h, 2, &w, &hgt), 1);
    EXPECT_EQ(w, 256);
    EXPECT_EQ(hgt, 128);
    GlobalFree(h);

    // An enhanced metafile's frame sits at bytes 24 to 36 in 0.01 mm. Here 5080 by 2540 are 2 by 1
    // inches, or 512 by 256.
    std::vector<BYTE> emf(88);
    Put32(emf, 24, 1000);   // frame left
    Put32(emf, 28, 2000);   // top
    Put32(emf, 32, 6080);   // right: 5080 wide
    Put32(emf, 36, 4540);   // bottom: 2540 high
    h = BlockOf(emf);
    EXPECT_EQ(GetGraphicExtent(h, 3, &w, &hgt), 1);
    EXPECT_EQ(w, 512);
    EXPECT_EQ(hgt, 256);
    GlobalFree(h);
}

// Sizes that do not come out whole: a placeable metafile divides the units
// by its units per inch and drops the remainder, an enhanced metafile's frame
// in 0.01 mm is rounded to the nearest unit.
TEST(GraphicExtent, FractionsRoundByType)
{
    // Worked numbers: 1000 / 1440 * 256 = 177.8, cut to 177. In the enhanced case 1000 * 256 /
    // 2540 = 100.8, rounded to 101.
    struct Case {
        int type, dx, dy, w, h;
    } const cases[] = {
        {2, 1000, 1439, 177, 255},   // 177.8 and 255.8 cut
        {2, 5, 1, 0, 0},             // below a unit
        {3, 1000, 1270, 101, 128},   // 100.8 rounds up
        {3, 1004, 2545, 101, 257},   // 101.19 down, 256.5 up
        {3, 4, 5, 0, 1},             // 0.40 down, 0.50 up
    };
    for (const Case& c : cases) {
        std::vector<BYTE> block(88);
        // The block starts zeroed, so left and top are 0 and dx and dy serve directly as right and
        // bottom.
        if (c.type == 2) {
            Put16(block, 10, int16_t(c.dx));
            Put16(block, 12, int16_t(c.dy));
            Put16(block, 14, 1440);
        } else {
            Put32(block, 32, c.dx);
            Put32(block, 36, c.dy);
        }
        HGLOBAL h = BlockOf(block);
        int w = -1, hgt = -1;
        EXPECT_EQ(GetGraphicExtent(h, c.type, &w, &hgt), 1) << c.type << " " << c.dx;
        EXPECT_EQ(w, c.w) << c.type << " " << c.dx;
        EXPECT_EQ(hgt, c.h) << c.type << " " << c.dy;
        GlobalFree(h);
    }
}

TEST(GraphicExtent, ByType)
{
    // 2880 by 1440 units at 1440 per inch are 2 by 1 inches, giving 512 by 256.
    std::vector<BYTE> apm(22);
    Put16(apm, 10, 2880);
    Put16(apm, 12, 1440);
    Put16(apm, 14, 1440);
    HGLOBAL h = BlockOf(apm);
    int w = -1, hgt = -1;
    EXPECT_EQ(GetGraphicExtent(h, 2, &w, &hgt), 1);
    EXPECT_EQ(w, 512);
    EXPECT_EQ(hgt, 256);
    w = hgt = -1;
    // Type 5 is not measured: 0, and the outputs are untouched.
    EXPECT_EQ(GetGraphicExtent(h, 5, &w, &hgt), 0);
    EXPECT_EQ(w, -1);
    GlobalFree(h);

    // Zero units per inch gives no extent rather than a division by zero.
    apm[14] = apm[15] = 0;
    h = BlockOf(apm);
    EXPECT_EQ(GetGraphicExtent(h, 2, &w, &hgt), 0);
    GlobalFree(h);

    std::vector<BYTE> emf(88);
    Put32(emf, 32, 2540);
    Put32(emf, 36, 1270);
    h = BlockOf(emf);
    EXPECT_EQ(GetGraphicExtent(h, 3, &w, &hgt), 1);
    EXPECT_EQ(w, 256);
    EXPECT_EQ(hgt, 128);
    GlobalFree(h);

    // Type 9 reads width and height as two leading 32-bit ints, unscaled.
    std::vector<BYTE> sized(8);
    Put32(sized, 0, 300);
    Put32(sized, 4, 400);
    h = BlockOf(sized);
    EXPECT_EQ(GetGraphicExtent(h, 9, &w, &hgt), 1);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(hgt, 400);
    GlobalFree(h);

    // A block of fewer than two ints has no size.
    std::vector<BYTE> sevenBytes(7);
    // Seven bytes fall one short of two ints, so both outputs keep -1.
    h = BlockOf(sevenBytes);
    w = hgt = -1;
    EXPECT_EQ(GetGraphicExtent(h, 9, &w, &hgt), 0);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(hgt, -1);
    GlobalFree(h);

    // Three bytes are too short for any type, and a null handle gives 0 as well.
    std::vector<BYTE> shortBlock(3);
    h = BlockOf(shortBlock);
    for (int type : {1, 2, 3, 9})
        EXPECT_EQ(GetGraphicExtent(h, type, &w, &hgt), 0) << type;
    GlobalFree(h);
    EXPECT_EQ(GetGraphicExtent(nullptr, 9, &w, &hgt), 0);

    // A top-down 24-bit picture of 38 by 19 pixels at 3780 per metre: a
    // centimetre wide and half of one high (101.3 and 50.7 units, cut).
    const size_t rowBytes = (38 * 3 + 3) & ~size_t(3);
    // The picture is a 14-byte file header and a 40-byte info header, then rows padded to four
    // bytes (114 to 116). The negative height marks top-down rows. 38 px / 3780 per metre * 39.37
    // * 256 = 101.3, and 19 px gives 50.7.
    std::vector<BYTE> bmp(14 + 40 + rowBytes * 19);
    bmp[0] = 'B';
    bmp[1] = 'M';
    Put32(bmp, 2, int32_t(bmp.size()));
    Put32(bmp, 10, 14 + 40);
    Put32(bmp, 14, 40);
    Put32(bmp, 18, 38);
    Put32(bmp, 22, -19);
    Put16(bmp, 26, 1);
    Put16(bmp, 28, 24);
    Put32(bmp, 38, 3780);
    Put32(bmp, 42, 3780);
    h = BlockOf(bmp);
    EXPECT_EQ(GetGraphicExtent(h, 1, &w, &hgt), 1);
    EXPECT_EQ(w, 101);
    EXPECT_EQ(hgt, 50);
    GlobalFree(h);
    // The size comes from the header, whether or not all the pixels follow;
    // without a whole header there is none.
    bmp.resize(14 + 40 + rowBytes);
    // One pixel row still leaves the whole header, so the size is unchanged.
    h = BlockOf(bmp);
    EXPECT_EQ(GetGraphicExtent(h, 1, &w, &hgt), 1);
    EXPECT_EQ(w, 101);
    EXPECT_EQ(hgt, 50);
    GlobalFree(h);
    // 44 bytes end before the 54-byte headers do, so no extent is given.
    bmp.resize(14 + 30);
    h = BlockOf(bmp);
    w = hgt = -1;
    EXPECT_EQ(GetGraphicExtent(h, 1, &w, &hgt), 0);
    EXPECT_EQ(w, -1);
    GlobalFree(h);
}

namespace {
class FakeCombo : public IChoiceCombo {
public:
    // items starts as "old", so the expectations show that filling clears it first. AddString
    // refuses past limit or for the refuse name, like a full or failing combo box.
    void ResetContent() override { items.clear(); }
    bool AddString(const std::string& t) override
    {
        if (int(items.size()) >= limit || t == refuse)
            return false;
        items.push_back(t);
        return true;
    }
    void SetDropDownItems(int n) override { dropItems = n; }
    std::vector<std::string> items{"old"};
    int limit = 100;
    std::string refuse;   // a name the combo box will not take
    int dropItems = -1;
};
} // namespace

// The drop-down height is set to the number of names actually added: 10 for fills, 3 where the
// limit stops the shadows.
TEST_F(ChoiceTablesTest, CombosStopAtTheFirstRefusal)
{
    FakeCombo combo;
    FillChoices().FillCombo(combo, true, "Flat");
    ASSERT_EQ(combo.items.size(), 10u);
    EXPECT_EQ(combo.items[1], "Vertical");
    EXPECT_EQ(combo.items.back(), " ");
    EXPECT_EQ(combo.dropItems, 10);
    FakeCombo small;
    small.limit = 3;
    ShadowChoices().FillCombo(small, false);
    EXPECT_EQ(small.items, (std::vector<std::string>{"No Shadow", "Small Shadow", "Medium Shadow"}));
    EXPECT_EQ(small.dropItems, 3);
    // A combo box that refuses one name gets none of the names after it.
    FakeCombo picky;
    picky.refuse = "Horizontal";
    FillChoices().FillCombo(picky, false, "");
    EXPECT_EQ(picky.items, (std::vector<std::string>{"Transparent", "Flat", "Vertical"}));
    EXPECT_EQ(picky.dropItems, 3);
}

// The factor 1000 is the largest that scales; halves round upwards; a missing
// source or mask copies nothing; a choice matches on its masked fields only.
TEST(ShadowSpec, ScaleLimitsMaskedCopiesAndMatching)
{
    // Halves round upward, toward positive: 7.5 becomes 8, -7.5 becomes -7, and 1.5 becomes 2.
    // Factor 1000 still scales.
    CShadowSpec big(1, 0, 8, -3, 4, 153);
    big.Scale(1000);
    EXPECT_EQ(big, CShadowSpec(1, 0, 8000, -3000, 4000, 153));
    CShadowSpec half(1, 0, 5, -5, 1, 153);
    half.Scale(1.5);
    EXPECT_EQ(half, CShadowSpec(1, 0, 8, -7, 2, 153));
    // A factor of 0.5 halves offsets and blur, 8 to 4 and 4 to 2.
    CShadowSpec shrunk;   // a diagram scaled down takes its shadows with it
    shrunk.Scale(0.5);
    EXPECT_EQ(shrunk, CShadowSpec(0, 0, 4, 4, 2, 153));

    const CShadowSpec source(1, 0x112233, 1, 2, 3, 4);
    CShadowFieldMask all{1, 1, 1, 1, 1, 1};
    CShadowSpec kept;
    // A null source or null mask leaves the spec as it was.
    kept.CopyMasked(nullptr, &all);
    kept.CopyMasked(&source, nullptr);
    EXPECT_EQ(kept, CShadowSpec());
    CShadowFieldMask offsets;
    offsets.m_bOffsetX = offsets.m_bOffsetY = 1;
    // Only the offsets come across; blur and opacity keep their defaults.
    kept.CopyMasked(&source, &offsets);
    EXPECT_EQ(kept, CShadowSpec(0, 0, 1, 2, 4, 153));

    // The choice's mask holds only the offsets, so type, colour, blur and opacity never affect
    // Matches.
    CShadowChoice choice;
    choice.m_shadow = CShadowSpec(1, 0, 10, 10, 6, 153);
    choice.m_mask = offsets;
    struct Case {
        const char* name;
        CShadowSpec spec;
        bool matches;
    };
    const Case cases[] = {
        {"same offsets, other blur and colour", CShadowSpec(0, 0xFF, 10, 10, 99, 7), true},
        {"other x offset", CShadowSpec(1, 0, 11, 10, 6, 153), false},
        {"other y offset", CShadowSpec(1, 0, 10, 9, 6, 153), false},
    };
    for (const Case& t : cases)
        EXPECT_EQ(choice.Matches(t.spec), t.matches) << t.name;
}

