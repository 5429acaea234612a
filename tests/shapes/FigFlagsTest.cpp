// Exclusive flag groups, the alignment mapping and the object presets.
#include "shapes/FigFlags.h"

#include <gtest/gtest.h>

TEST(FigFlags, ExclusiveSetClearsItsGroupOnlyForOneMember)
{
    // With 8 left standing, setting 2 clears only 1 and 4, so 1, 2 and 4 act as one exclusive
    // group and 8 lies outside it.
    FigFlagSet f{1 | 4 | 8, 0};
    SetExclusiveFlag(f, 2, 0, true);
    EXPECT_EQ(f.low, 2u | 8u);
    FigFlagSet g{1 | 4, 0};
    SetExclusiveFlag(g, 3, 0, true);   // several bits: nothing cleared
    EXPECT_EQ(g.low, 7u);
    // 0x4000 and 0x10000 survive the set of 0x8000 because a high word was passed along with it,
    // giving low 0x1C000 and high 1.
    FigFlagSet h{0x4000 | 0x10000, 0};
    SetExclusiveFlag(h, 0x8000, 1, true);   // high bits given: nothing cleared
    EXPECT_EQ(h.low, 0x1C000u);
    EXPECT_EQ(h.high, 1u);
    // 0x20000 and 0x40000 exclude each other: whichever is set last is the only one of the pair
    // left on, checked in both orders.
    SetExclusiveFlag(h, 0x40000, 0, true);
    SetExclusiveFlag(h, 0x20000, 0, true);
    EXPECT_EQ(h.low & 0x60000u, 0x20000u);
    SetExclusiveFlag(h, 0x40000, 0, true);
    EXPECT_EQ(h.low & 0x60000u, 0x40000u);
    SetExclusiveFlag(h, 0x20000, 0, true);
    // Before this call low is 0x3C000 and high 1. Clearing with false removes just the named bits
    // in both words, leaving 0x38000 and 0.
    SetExclusiveFlag(h, 0x4000, 1, false);
    EXPECT_EQ(h, (FigFlagSet{0x38000, 0}));
}

TEST(FigFlags, AlignmentWordMapsCrossed)
{
    // Each case pairs an alignment word with the low bits it must leave, one from {1, 2, 4} and
    // one from {8, 16, 32}. Words 0, 0x40 and 0x44 all give 1 | 32.
    struct Case { WORD word; DWORD low; };
    for (const Case& c : {Case{0, 1 | 32}, Case{2 | 4, 2 | 32}, Case{4 | 0x10, 1 | 8},
                          Case{1 | 0x20, 4 | 16}, Case{0x40, 1 | 32}, Case{0x44, 1 | 32}}) {
        // Both three-bit groups start fully on, so a result with one bit per group shows that the
        // word replaces each group rather than adding to it.
        FigFlagSet f{7 | 0x38, 0};
        SetAlignFlags(f, c.word);
        EXPECT_EQ(f.low, c.low) << c.word;
    }
}

TEST(FigFlags, PresetsFromEmpty)
{
    // Each preset runs on a default-constructed set, so the expected value lists only the bits
    // that preset turns on.
    auto run = [](FigFlagSet& (*fn)(FigFlagSet&)) { FigFlagSet f; fn(f); return f; };
    EXPECT_EQ(run(SetBaseFigFlags), (FigFlagSet{0x100000 | 2 | 16, 0}));
    EXPECT_EQ(run(SetFigFlagsPresetC), (FigFlagSet{0x200000 | 64, 0}));
    EXPECT_EQ(run(SetFigFlagsPresetE), (FigFlagSet{4096 | 8192 | 0x100000 | 0x200000, 16 | 32}));
    EXPECT_EQ(run(SetSymbolFigFlags), (FigFlagSet{2 | 16 | 0x4000 | 0x20000, 16 | 128 | 64 | 256 | 512}));
    EXPECT_EQ(run(SetPictureFigFlags),
              (FigFlagSet{0x100000 | 2 | 16 | 0x400000 | 0x2000000 | 0x1000000, 16 | 32 | 256 | 512}));
    // PresetC's 64 lies outside the vertical group {8, 16, 32} and stays.
    EXPECT_EQ(run(SetDocFigFlagsDefault),
              (FigFlagSet{0x200000 | 64 | 256 | 128 | 1 | 32 | 0x4000 | 0x20000 | 0x800000, 0}));
    EXPECT_EQ(run(SetFigFlagsPresetD),
              (FigFlagSet{0x200000 | 64 | 0x80000 | 2 | 16 | 0x4000 | 0x20000 | 4096 | 0x100000, 256 | 512}));
}

// From a set with every bit on, each preset leaves exactly the bits it clears
// (and the other members of the exclusive groups it sets) off.
TEST(FigFlags, PresetsFromFull)
{
    struct Case {
        const char* name;
        FigFlagSet& (*fn)(FigFlagSet&);
        DWORD lowOff, highOff;
    };
    const Case cases[] = {
        {"base", SetBaseFigFlags, 64 | 256 | 128 | 0x200000 | 1 | 4 | 8 | 32, 0},
        {"bit 21", ClearFigFlagBit21, 0x200000, 0},
        {"C", SetFigFlagsPresetC, 0x400000 | 0x1000000 | 0x20000000, 0},
        {"E", SetFigFlagsPresetE, 0x80000 | 0x20000000, 128 | 64},
        {"F", ClearFigFlagsPresetF, 0x80000 | 4096 | 0x100000, 0},
        {"symbol", SetSymbolFigFlags,
         0x200000 | 1 | 4 | 8 | 32 | 64 | 256 | 128 | 8192 | 4096 | 0x8000 | 0x10000 | 0x40000 | 0x80000 |
             0x100000 | 0x400000 | 0x800000 | 0x2000000 | 0x1000000 | 0x8000000 | 0x20000000,
         0},
        {"picture", SetPictureFigFlags,
         64 | 256 | 128 | 0x200000 | 1 | 4 | 8 | 32 | 8192 | 4096 | 0x80000 | 0x800000 | 0x8000000 | 0x20000000,
         128 | 64},
        {"new document", SetDocFigFlagsDefault,
         0x400000 | 0x1000000 | 0x20000000 | 2 | 4 | 8 | 16 | 8192 | 4096 | 0x8000 | 0x10000 | 0x40000 | 0x80000 |
             0x100000 | 0x2000000 | 0x8000000,
         243 | 256 | 512},
        {"D", SetFigFlagsPresetD, 0x400000 | 0x1000000 | 0x20000000 | 1 | 4 | 8 | 32 | 0x8000 | 0x10000 | 0x40000, 0},
    };
    for (const Case& c : cases) {
        // Starting from all ones makes every cleared bit visible, so the expected set is the
        // complement of the listed off bits.
        FigFlagSet f{0xFFFFFFFF, 0xFFFFFFFF};
        c.fn(f);
        EXPECT_EQ(f, (FigFlagSet{~c.lowOff, ~c.highOff})) << c.name;
    }
}

TEST(FigFlags, PresetsClearWhatTheyName)
{
    FigFlagSet f{0xFFFFFFFF, 0xFFFFFFFF};
    SetDocFigFlagsDefault(f);
    EXPECT_EQ(f.high & (1 | 2 | 16 | 32 | 64 | 128 | 256 | 512), 0u);
    EXPECT_EQ(f.high & 4u, 4u);   // -high 243 leaves high 4 and 8 alone
    // One bit is left in each alignment group: 1 of {1, 2, 4} and 32 of {8, 16, 32}.
    EXPECT_EQ(f.low & 7u, 1u);
    EXPECT_EQ(f.low & 0x38u, 32u);
    // Bit 1 is not among the bits PresetF clears, so it alone survives.
    FigFlagSet g{0x80000 | 4096 | 0x100000 | 1, 0};
    ClearFigFlagsPresetF(g);
    EXPECT_EQ(g.low, 1u);
    // FlagsIntersect reports whether any bit is shared. {1, 0} shares bit 1, while {2, 1} shares
    // nothing with a set whose only bit is low 1.
    EXPECT_TRUE(FlagsIntersect(g, {1, 0}));
    EXPECT_FALSE(FlagsIntersect(g, {2, 1}));
    FigFlagSet b;
    // Unlike SetExclusiveFlag, SetFlagBits turns on both given bits of a default set, giving 3.
    SetFlagBits(b, 3, 0, true);
    EXPECT_EQ(b.low, 3u);
}
