// Recolouring enhanced metafiles: the colour scan, the tint rules and the
// per-record rewriting that never touches the picture.
#include "graphics/MetaRecolour.h"
#include "platform/MetaFixtures.h"

#include <gtest/gtest.h>

namespace {
// Wraps the built bytes in an enhanced metafile handle; a null result means the bytes were
// refused, and the caller must delete any handle it gets.
HENHMETAFILE Emf(const std::vector<BYTE>& bytes) { return SetEnhMetaFileBits(UINT(bytes.size()), bytes.data()); }
}  // namespace

TEST(MetaRecolour, RealColours)
{
    // Each listed value must be judged no real colour, and the hex stream puts the failing value
    // into the message.
    for (COLORREF c : {0xFFFFFFu, 0u, 0x040404u, 0xFCFCFCu, 0x030201u})
        EXPECT_FALSE(IsRealColor(c)) << std::hex << c;
    EXPECT_TRUE(IsRealColor(RGB(255, 0, 0)));
    // 0x050505 lies just past 0x040404 yet counts as real, so the rule is a match against exact
    // values, with no tolerance around them.
    EXPECT_TRUE(IsRealColor(0x050505));
    // Only those five values are no real colour: a value with a high byte is none of them.
    EXPECT_TRUE(IsRealColor(0x01FFFFFF));
}

TEST(MetaRecolour, TintRulesAtTheirEnds)
{
    const COLORREF tint = RGB(200, 100, 50);
    // TintMono runs from white at weight 0 to the tint itself at weight 1.
    EXPECT_EQ(TintMono(tint, 0.0), RGB(255, 255, 255));
    EXPECT_EQ(TintMono(tint, 1.0), tint);
    // TintColored passes through the tint at 0.5 and goes on to black at 1.0, so its weight covers
    // both a lightening half and a darkening half.
    EXPECT_EQ(TintColored(tint, 0.0), RGB(255, 255, 255));
    EXPECT_EQ(TintColored(tint, 0.5), tint);
    EXPECT_EQ(TintColored(tint, 1.0), RGB(0, 0, 0));
}

TEST(MetaRecolour, ScanStopsAtTheFirstRealColour)
{
    struct Case {
        const char* name;
        std::vector<BYTE> emf;
        BOOL hasColours;
    } cases[] = {
        {"near black and white only",
         CEmfBuilder().Record(EMR_SETTEXTCOLOR, {RGB(20, 25, 0)}).Record(EMR_SETBKCOLOR, {RGB(230, 255, 240)}).Finish(),
         FALSE},
        {"a pen colour", CEmfBuilder().Record(EMR_CREATEPEN, {1, 0, 1, 0, RGB(26, 0, 0)}).Finish(), TRUE},
        {"a brush colour", CEmfBuilder().Record(EMR_CREATEBRUSHINDIRECT, {1, 0, RGB(0, 128, 0), 0}).Finish(), TRUE},
        {"a pixel colour", CEmfBuilder().Record(EMR_SETPIXELV, {5, 5, RGB(9, 9, 200)}).Finish(), TRUE},
        {"colour field cut off", CEmfBuilder().Record(EMR_CREATEPEN, {1, 0, 1}).Finish(), FALSE},
    };
    for (const Case& c : cases) {
        HENHMETAFILE h = Emf(c.emf);
        ASSERT_NE(h, nullptr) << c.name;
        // The braces fill the tint, hasColours and the reference colour in that order; hasColours
        // starts FALSE, so only the scan can turn it TRUE.
        CMetaRecolourContext ctx{RGB(255, 0, 0), FALSE, NO_COLOR};
        ScanEnhMetaColours(h, ctx);
        EXPECT_EQ(ctx.hasColours, c.hasColours) << c.name;
        DeleteEnhMetaFile(h);
    }
}

// Playing recoloured twice must give the same colours: the rewriting works on
// copies of the records, never on the stored picture.
TEST(MetaRecolour, RewritingTintsCopiesOnly)
{
    const std::vector<BYTE> bytes =
        CEmfBuilder().Record(EMR_SETTEXTCOLOR, {RGB(0, 0, 0)}).Record(EMR_RECTANGLE, {0, 0, 9, 9}).Finish();
    HENHMETAFILE h = Emf(bytes);
    ASSERT_NE(h, nullptr);
    const CMetaRecolourContext ctx{RGB(0, 0, 255), FALSE, NO_COLOR};
    std::vector<COLORREF> seen;
    for (int pass = 0; pass < 2; ++pass) {
        // The callback gets each record as a byte vector that it may rewrite, and it returns 1 so
        // the walk goes on to the next record.
        EnumEnhMetaFileRecords(h, [&](std::vector<BYTE>& record) {
            RecolourEnhRecord(record, ctx);
            // The record type is the first little-endian 32-bit field and the size is the second,
            // so the text colour starts at offset 8.
            if (LoadLE32(record.data()) == EMR_SETTEXTCOLOR)
                seen.push_back(LoadLE32(record.data() + 8));
            return 1;
        });
    }
    // Each of the two passes meets exactly one SETTEXTCOLOR record.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]);
    COLORREF expected = RGB(0, 0, 0);
    // The expected colour comes from the same tint routine, so this checks that the record rewrite
    // agrees with it, not any fixed numbers.
    TintMetaColor(expected, ctx.tint, FALSE, NO_COLOR);
    EXPECT_EQ(seen[0], expected);
    EXPECT_EQ(h->Bits(), bytes);
    DeleteEnhMetaFile(h);
}

TEST(MetaRecolour, ReferenceColourIsKept)
{
    COLORREF c = RGB(10, 200, 30);
    TintMetaColor(c, RGB(255, 0, 0), TRUE, RGB(10, 200, 30));
    EXPECT_EQ(c, RGB(10, 200, 30));
    CMetaRecolourContext ctx{RGB(255, 0, 0), FALSE, RGB(10, 200, 30)};
    // The return value is not checked here; the test watches only the side effect on
    // ctx.hasColours.
    IsColoredPixel(ctx, RGB(10, 200, 30));
    EXPECT_FALSE(ctx.hasColours);
    // A green channel just one step off the reference is enough to count as a colour.
    IsColoredPixel(ctx, RGB(10, 201, 30));
    EXPECT_TRUE(ctx.hasColours);
}
