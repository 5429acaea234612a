// Filling, merging and counting the figure and connector property masks.
#include "shapes/CConPropMask.h"
#include "shapes/CConProps.h"
#include "shapes/CFigPropMask.h"
#include "shapes/CFigProps.h"

#include <array>
#include <cstring>

namespace {
int Flag(bool differs)
{
    return differs ? 1 : 0;
}

// Picture blocks compared byte for byte; two null handles are equal.
bool SameGraphicData(HGLOBAL a, HGLOBAL b)
{
    // The same handle, two nulls included, counts as equal without locking.
    if (a == b)
        return true;
    // One null handle, or blocks of different sizes, differ; equal sizes let the comparison below
    // use one length.
    if (!a || !b || GlobalSize(a) != GlobalSize(b))
        return false;
    CGlobalLock la(a), lb(b);
    // If a lock gives no data, the blocks count as equal only when neither gave any.
    if (!la.data() || !lb.data())
        return la.data() == lb.data();
    return std::memcmp(la.data(), lb.data(), la.size()) == 0;
}

bool ShapeDiffers(const CFigProps& a, const CFigProps& b)
{
    // When either side shows a picture, only the picture type and bytes decide, and symbol and
    // icon are not compared; two figures of type 0 compare Symbol and Icon instead.
    if (a.m_nGraphicType != 0 || b.m_nGraphicType != 0)
        return a.m_nGraphicType != b.m_nGraphicType || !SameGraphicData(a.Graphic, b.Graphic);
    return a.Symbol != b.Symbol || a.Icon != b.Icon;
}

bool FillRestDiffers(const CFillSpec& a, const CFillSpec& b)
{
    // Both colours are copied over from b, so IsEqual sees only the other fill fields; the colours
    // have flags of their own.
    CFillSpec x = a;
    x.m_crColor1 = b.m_crColor1;
    x.m_crColor2 = b.m_crColor2;
    return !x.IsEqual(b);
}

int CountFlags(const int32_t* flags, int n)
{
    // Counts nonzero flags, not their values: a flag holding 5 counts once.
    int count = 0;
    for (int i = 0; i < n; ++i)
        count += flags[i] != 0;
    return count;
}

void OrFlags(int32_t* into, const int32_t* from, int n)
{
    for (int i = 0; i < n; ++i)
        into[i] |= from[i];
}

int Bits(DWORD word, DWORD bits)
{
    // 1 when any bit of the group is set, so a group of bits counts as one property.
    return (word & bits) ? 1 : 0;
}
} // namespace

namespace {
// The plain int32 flags of each mask, in order, for setting, counting and merging.
std::array<int32_t*, 10> FigFlagsOf(const CFigPropMask& cm)
{
    // The const_cast lets the const CountSet use the same list as SetAll and OrWith; the pointers
    // reach into the mask itself. OrFlagArray pairs two lists by position, so both masks must come
    // through this function.
    auto& m = const_cast<CFigPropMask&>(cm);
    return {&m.m_bBorderColor, &m.m_bTextColor,   &m.m_bBorderWidth, &m.m_bShadow,    &m.m_bTextFormat,
            &m.m_bFont,        &m.m_bBindToStyle, &m.m_bShape,       &m.m_bPenStyle, &m.m_bHideText};
}

std::array<int32_t*, 19> ConFlagsOf(const CConPropMask& cm)
{
    auto& m = const_cast<CConPropMask&>(cm);
    return {&m.m_bEnd1,          &m.m_bEnd2,          &m.m_bEnd1Length,  &m.m_bEnd2Length, &m.m_bPenStyle,
            &m.m_bLineWidth,     &m.m_bEndBorderWidth, &m.m_bColor,      &m.m_bEnd1FillColor,
            &m.m_bEnd2FillColor, &m.m_bBindToStyle,   &m.m_bFurther,     &m.m_bFIType,      &m.m_bFISize,
            &m.m_bFIBdrWidth,    &m.m_bFISpacing,     &m.m_bFIBdrClr,    &m.m_bFIFillClr,   &m.m_bJoin};
}

template <size_t N>
void SetFlagArray(const std::array<int32_t*, N>& flags, int32_t value)
{
    for (int32_t* f : flags)
        *f = value;
}

template <size_t N>
void OrFlagArray(const std::array<int32_t*, N>& into, const std::array<int32_t*, N>& from)
{
    for (size_t i = 0; i < N; ++i)
        *into[i] |= *from[i];
}

template <size_t N>
int CountFlagArray(const std::array<int32_t*, N>& flags)
{
    int count = 0;
    for (const int32_t* f : flags)
        count += *f != 0;
    return count;
}
} // namespace

void CFigPropMask::SetAll(int32_t value)
{
    SetFlagArray(FigFlagsOf(*this), value);
    for (int32_t& f : m_bSheet)
        f = value;
    // Only the low half: the high half's property bits are applied when a
    // comparison (SetDiff) or a page selects them.
    m_behavior = value ? FigFlagSet{0xFFFFFFFF, 0} : FigFlagSet{};
    m_fill.SetAll(value);
}

void CFigPropMask::SetDiff(const CFigProps& a, const CFigProps& b)
{
    *this = CFigPropMask();
    // The reset above leaves every field not compared here at its default, the sheet flags among
    // them.
    m_bBorderColor = Flag(a.BorderColor != b.BorderColor);
    m_bTextColor = Flag(a.TextColor != b.TextColor);
    m_bBorderWidth = Flag(a.BorderWidth != b.BorderWidth);
    m_bShadow = Flag(a.Shadow != b.Shadow);
    m_bTextFormat = Flag(a.TextFormat != b.TextFormat);
    m_bFont = Flag(!a.m_font.IsSameLook(b.m_font));
    m_bBindToStyle = Flag(a.BindToStyle != b.BindToStyle);
    m_bShape = Flag(ShapeDiffers(a, b));
    m_bPenStyle = Flag(a.PenStyle != b.PenStyle);
    m_bHideText = Flag(a.HideText != b.HideText);
    // The mask holds the differing bits themselves, so that applying it
    // copies every changed bit.
    m_behavior.low = (a.Behavior.low ^ b.Behavior.low) & kFigBehaviorLowProps;
    // As with the low word: high words 0x3 and 0x1 give 0x2, which is kept only if it lies in
    // kFigBehaviorHighProps.
    m_behavior.high = (a.Behavior.high ^ b.Behavior.high) & kFigBehaviorHighProps;
    m_fill.m_bColor1 = Flag(a.m_fill.m_crColor1 != b.m_fill.m_crColor1);
    m_fill.m_bColor2 = Flag(a.m_fill.m_crColor2 != b.m_fill.m_crColor2);
    // Every fill field other than the two colours shares the single m_bRest flag.
    m_fill.m_bRest = Flag(FillRestDiffers(a.m_fill, b.m_fill));
}

void CFigPropMask::OrWith(const CFigPropMask& o)
{
    // Merging is a union: a property set in either mask stays set, for flags and behaviour bits
    // alike.
    OrFlagArray(FigFlagsOf(*this), FigFlagsOf(o));
    OrFlags(m_bSheet, o.m_bSheet, kSheetFlags);
    m_behavior.low |= o.m_behavior.low;
    m_behavior.high |= o.m_behavior.high;
    m_fill.OrWith(o.m_fill);
}

int CountFigBehaviorBits(const FigFlagSet& m)
{
    const DWORD lo = m.low, hi = m.high;
    // Properties spanning several bits count once each: bits 0..2 together, and bits 3..5
    // together.
    int count = Bits(lo, 1 | 2 | 4) + Bits(lo, 8 | 16 | 32);
    for (DWORD bit : {0x40u, 0x80u, 0x100u, 0x1000u, 0x2000u})
        count += Bits(lo, bit);
    // Two more groups, 0x4000..0x10000 and 0x20000..0x40000, then bits 19..30 one by one, skipping
    // 26.
    count += Bits(lo, 0x4000 | 0x8000 | 0x10000) + Bits(lo, 0x20000 | 0x40000);
    for (int bit = 19; bit <= 30; ++bit)
        if (bit != 26)
            count += Bits(lo, DWORD(1) << bit);
    for (DWORD bit : {0x1u, 0x2u, 0x10u, 0x20u, 0x40u, 0x80u, 0x100u, 0x200u})
        count += Bits(hi, bit);
    // At most 2 + 5 + 2 + 11 + 8 = 28; low bits 0x200..0x800, bit 26 and bit 31 never count. E.g.
    // low = 1 | 2 counts 1, and low = 1 | 8 counts 2.
    return count;
}

int CFigPropMask::CountSet() const
{
    return CountFlagArray(FigFlagsOf(*this)) + CountFlags(m_bSheet, kSheetFlags) + CountFigBehaviorBits(m_behavior) +
           m_fill.CountSet();
}

void CFigPropMaskEx::SetAll(int32_t value)
{
    CFigPropMask::SetAll(value);
    // The base is set first, then the extra flags, so one value reaches the flags of both parts.
    for (int32_t& f : m_bEx)
        f = value;
}

void CFigPropMaskEx::OrWith(const CFigPropMaskEx& o)
{
    CFigPropMask::OrWith(o);
    OrFlags(m_bEx, o.m_bEx, 10);
}

int CFigPropMaskEx::CountSet() const
{
    return CFigPropMask::CountSet() + CountFlags(m_bEx, 10);
}

// ---- connector masks

void CConPropMask::SetAll(int32_t value)
{
    SetFlagArray(ConFlagsOf(*this), value);
    // The low sixteen bits only; "do not print" (bit 30) goes with a
    // comparison (SetDiff) or the page that sets it.
    m_behavior = value ? FigFlagSet{0xFFFF, 0} : FigFlagSet{};
}

void CConPropMask::SetDiff(const CConProps& a, const CConProps& b)
{
    *this = CConPropMask();
    // m_bFurther is not compared here, so it keeps the reset's default.
    m_bEnd1 = Flag(a.End1 != b.End1);
    m_bEnd2 = Flag(a.End2 != b.End2);
    m_bEnd1Length = Flag(a.End1Length != b.End1Length);
    m_bEnd2Length = Flag(a.End2Length != b.End2Length);
    m_bPenStyle = Flag(a.PenStyle != b.PenStyle);
    m_bLineWidth = Flag(a.LineWidth != b.LineWidth);
    m_bEndBorderWidth = Flag(a.EndBorderWidth != b.EndBorderWidth);
    m_bColor = Flag(a.Color != b.Color);
    m_bEnd1FillColor = Flag(a.End1FillColor != b.End1FillColor);
    m_bEnd2FillColor = Flag(a.End2FillColor != b.End2FillColor);
    m_bBindToStyle = Flag(a.BindToStyle != b.BindToStyle);
    // Only the low behaviour word is compared; the high word keeps the reset's value.
    m_behavior.low = (a.Behavior.low ^ b.Behavior.low) & kConBehaviorProps;
    m_bJoin = Flag(a.Join != b.Join);
    m_bFIType = Flag(a.FIType != b.FIType);
    m_bFISize = Flag(a.FISize != b.FISize);
    m_bFIBdrWidth = Flag(a.FIBdrWidth != b.FIBdrWidth);
    m_bFISpacing = Flag(a.FISpacing != b.FISpacing);
    m_bFIBdrClr = Flag(a.FIBdrClr != b.FIBdrClr);
    m_bFIFillClr = Flag(a.FIFillClr != b.FIFillClr);
}

void CConPropMask::OrWith(const CConPropMask& o)
{
    OrFlagArray(ConFlagsOf(*this), ConFlagsOf(o));
    // The high word is merged even though CountSet reads only the low one.
    m_behavior.low |= o.m_behavior.low;
    m_behavior.high |= o.m_behavior.high;
}

int CConPropMask::CountSet() const
{
    int count = CountFlagArray(ConFlagsOf(*this));
    const DWORD lo = m_behavior.low;
    // Bits 2, 8 and 16 count as one property, and 1, 4, 0x20, 0x40, 0x80 and bit 30 one each, so
    // the behaviour word adds at most 7; e.g. low = 2 | 8 | 4 adds 2.
    count += Bits(lo, 1) + Bits(lo, 2 | 8 | 16);
    for (DWORD bit : {0x4u, 0x20u, 0x40u, 0x80u, 0x40000000u})
        count += Bits(lo, bit);
    return count;
}

void CConPropMaskEx::SetAll(int32_t value)
{
    CConPropMask::SetAll(value);
    for (int32_t& f : m_bEx)
        f = value;
}

void CConPropMaskEx::OrWith(const CConPropMaskEx& o)
{
    CConPropMask::OrWith(o);
    OrFlags(m_bEx, o.m_bEx, 10);
}

int CConPropMaskEx::CountSet() const
{
    return CConPropMask::CountSet() + CountFlags(m_bEx, 10);
}
