/*
 * Tests the font helpers against the fonts installed where the tests run, so Liberation Sans and
 * Liberation Mono must be present, along with the family from BoldOnlyTestFamily.
 * GetDisplayFontFamilies lists family names. GetFontLogFont finds a family without regard to case
 * and fills a LOGFONT from it. FontHeightToCellHeight turns a positive cell height into a negative
 * character height.
 */
#include "core/FontHelpers.h"

#include "common/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

TEST(FontHelpers, DisplayFamiliesFitALogFontOnce)
{
    const std::vector<std::string> families = GetDisplayFontFamilies();
    ASSERT_FALSE(families.empty());
    // The set drops duplicates, so equal sizes mean each family is listed once.
    EXPECT_EQ(std::set<std::string>(families.begin(), families.end()).size(), families.size());
    for (const std::string& face : families)
        EXPECT_LT(face.size(), size_t(LF_FACESIZE)) << face;
    EXPECT_NE(std::find(families.begin(), families.end(), "Liberation Sans"), families.end());
}

TEST(FontHelpers, GetFontLogFontDescribesTheFamily)
{
    LOGFONT lf;
    ASSERT_TRUE(GetFontLogFont("liberation sans", lf)) << "names compare case-blind";
    EXPECT_STREQ(lf.lfFaceName, "Liberation Sans");
    EXPECT_GT(lf.lfHeight, 0);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(lf.lfItalic, 0);
    // The low two bits of lfPitchAndFamily hold the pitch.
    EXPECT_EQ(lf.lfPitchAndFamily & 3, VARIABLE_PITCH);

    ASSERT_TRUE(GetFontLogFont("Liberation Mono", lf));
    EXPECT_EQ(lf.lfPitchAndFamily & 3, FIXED_PITCH);

    // A family whose only member is bold is described by that member.
    const QString boldOnly = BoldOnlyTestFamily();
    ASSERT_FALSE(boldOnly.isEmpty());
    ASSERT_TRUE(GetFontLogFont(boldOnly.toStdString(), lf));
    EXPECT_EQ(lf.lfWeight, FW_BOLD);

    LOGFONT untouched;
    untouched.lfHeight = 123;
    EXPECT_FALSE(GetFontLogFont("No Such Face 42", untouched));
    EXPECT_FALSE(GetFontLogFont("", untouched));
    // A failed lookup leaves lfHeight as it was.
    EXPECT_EQ(untouched.lfHeight, 123);
}

TEST(FontHelpers, CellHeightBecomesTheNegativeCharacterHeight)
{
    LONG previous = 0;
    // For a 12 cell the result must lie between -12 and -7, and the heights must not shrink as the
    // cells grow, up to a 40000 cell.
    for (LONG cell : {8, 12, 16, 24, 48, 200, 40000}) {
        LONG height = cell;
        FontHeightToCellHeight(height);
        EXPECT_LT(height, 0) << cell;
        EXPECT_GT(-height, cell / 2) << cell;
        EXPECT_LE(-height, cell) << cell;
        EXPECT_LE(height, previous) << "grows with the cell";
        previous = height;
    }
    // Zero and heights that are already negative are left unchanged.
    for (LONG unchanged : {0, -12}) {
        LONG height = unchanged;
        FontHeightToCellHeight(height);
        EXPECT_EQ(height, unchanged);
    }
}
