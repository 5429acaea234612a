/*
 * Unit tests for the text helpers and message boxes: colon-number suffixes, hyphenated line
 * breaks, menu-text stripping, resource string loading, and formatted message boxes. Each message
 * box test first creates a CRecordingPrompt. While it lives, every message shown lands in its
 * shown list with its text and type, and a queued answer comes back as the box's result.
 */
#include "core/MsgBox.h"
#include "core/StringHelpers.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

TEST(ColonSuffix, RecognisesOnlyDigitSuffixes)
{
    // pos starts at 99, so the check proves HasColonNumberSuffix wrote the colon's index, which is
    // 3 in "Box:12".
    size_t pos = 99;
    EXPECT_TRUE(HasColonNumberSuffix("Box:12", &pos));
    EXPECT_EQ(pos, 3u);
    EXPECT_TRUE(HasColonNumberSuffix("a:b:7"));
    // A suffix needs a colon followed by at least one character, all of them digits; a sign, a
    // letter or nothing after the colon is refused.
    for (const char* no : {"Box:", "Box:1a", "Box", ":", "", "Box:-1"})
        EXPECT_FALSE(HasColonNumberSuffix(no)) << no;
    EXPECT_EQ(GetColonSuffixNumber("Box:12"), 12);
    EXPECT_EQ(GetColonSuffixNumber("Box"), 0);
    // A suffix past the int range is clamped to INT_MAX.
    EXPECT_EQ(GetColonSuffixNumber("Box:99999999999999"), INT_MAX);
    EXPECT_EQ(StripColonSuffix("a:b:7"), "a:b");
    EXPECT_EQ(StripColonSuffix("Box:"), "Box:");
}

TEST(ColonSuffix, SetReplacesRemovesAndRefusesNegatives)
{
    std::string t = "Box:12";
    SetColonSuffixNumber(t, 3);
    EXPECT_EQ(t, "Box:3");
    SetColonSuffixNumber(t, 0);
    EXPECT_EQ(t, "Box");
    SetColonSuffixNumber(t, 5);
    EXPECT_EQ(t, "Box:5");
    SetColonSuffixNumber(t, 5);
    EXPECT_EQ(t, "Box:5");
    t = "Box:007";
    SetColonSuffixNumber(t, 7); // same number: the text is kept
    EXPECT_EQ(t, "Box:007");
    // A negative number is refused, and the text stays as it was.
    SetColonSuffixNumber(t, -3);
    EXPECT_EQ(t, "Box:007");
}

TEST(BreakIntoLines, PiecesJoinedAndZeroWidthGuarded)
{
    std::string t = "abcdefghij";
    // A "-\r\n" goes after each full piece of width characters but not after the last piece, so 10
    // characters at width 4 get two breaks and 8 get one.
    BreakIntoLines(t, 4);
    EXPECT_EQ(t, "abcd-\r\nefgh-\r\nij");
    t = "abcdefgh";
    BreakIntoLines(t, 4);
    EXPECT_EQ(t, "abcd-\r\nefgh");
    t = "abc";
    BreakIntoLines(t, 4);
    EXPECT_EQ(t, "abc");
    for (int width : {0, -5}) {
        t = "abcdef";
        BreakIntoLines(t, width);
        EXPECT_EQ(t, "abcdef");
    }
}

TEST(StripMenuText, CutsAtTabAndDropsAmpersands)
{
    std::string t = "&Save && Close\tCtrl+S";
    // Everything from the tab on is cut and every ampersand is dropped, so "&&" leaves nothing and
    // the spaces on either side of it meet.
    StripMenuText(t);
    EXPECT_EQ(t, "Save  Close");
}

TEST(ResStrings, LoadedTruncatedOrEmpty)
{
    // The buffer starts non-empty, so the missing-id case shows that it is emptied as well as
    // returning null.
    char buffer[kResStringMax + 1] = "stale";
    EXPECT_STREQ(LoadResString(buffer, sizeof buffer, 811), "<As Is>");
    EXPECT_EQ(LoadResString(buffer, sizeof buffer, 65001), nullptr);
    EXPECT_STREQ(buffer, "");
    char small[4];
    // A 4-byte buffer keeps three characters and the terminating zero.
    EXPECT_STREQ(LoadResString(small, sizeof small, 811), "<As");
    std::string s = "stale";
    // LoadCStringRes both returns the text and stores it in s; an id with no string gives an empty
    // result and clears s.
    EXPECT_EQ(LoadCStringRes(s, 477), "pt");
    EXPECT_EQ(LoadCStringRes(s, 65001), "");
    EXPECT_EQ(s, "");
}

TEST(MsgBox, FormatsBoundedThroughThePrompt)
{
    CRecordingPrompt prompt;
    prompt.QueueAnswer(IDNO);
    EXPECT_EQ(MsgBoxPrintf(MB_YESNO, "File %s has %d pages", "a.kvd", 3), IDNO);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "File a.kvd has 3 pages");
    EXPECT_EQ(prompt.shown[0].type, UINT(MB_YESNO));

    // A message holds 256 characters: a longer one is cut there, never
    // overrun, whichever way it was made.
    const std::string fits(256 - std::strlen("Cannot open ."), 'x');
    // fits is 256 - 13 = 243 characters, so this message is exactly 256 long and shown whole; with
    // "!." it is one character over, and the final "." is the one cut.
    MsgBoxPrintf(MB_OK, "Cannot open %s.", fits.c_str());
    EXPECT_EQ(prompt.shown.back().text, "Cannot open " + fits + ".");
    MsgBoxPrintf(MB_OK, "Cannot open %s!.", fits.c_str());
    EXPECT_EQ(prompt.shown.back().text, "Cannot open " + fits + "!");
    const std::string longPath(5000, 'x');
    MsgBoxPrintf(MB_OK, "Cannot open %s.", longPath.c_str());
    EXPECT_EQ(prompt.shown.back().text, "Cannot open " + std::string(256 - 12, 'x'));
    MsgBoxResTexts(MB_OK, 864, {longPath});
    EXPECT_EQ(prompt.shown.back().text.size(), 256u);

    MsgBoxResPrintf(MB_ICONEXCLAMATION, 477);
    EXPECT_EQ(prompt.shown.back().text, "pt");
    MsgBoxResPrintf(MB_OK, 65001);
    EXPECT_EQ(prompt.shown.back().text, "");
}

TEST(MsgBox, TableFormatsAreFilledWithTextsWhateverTheirConversions)
{
    // Each conversion, whatever its type, takes the next text; "%%" gives "%", and a conversion
    // left with no text becomes empty.
    EXPECT_EQ(FormatWithTexts("a %s b %d c %.2f %% %s", {"1", "2", "3"}), "a 1 b 2 c 3 % ");
    EXPECT_EQ(FormatWithTexts("trailing %", {"x"}), "trailing %");
    CRecordingPrompt prompt;
    MsgBoxResTexts(MB_ICONEXCLAMATION, 484, {".08", "25.6"});
    EXPECT_EQ(prompt.shown.back().text, "Enter a grid spacing between .08 and 25.6");
}

namespace {
int g_splashClosed = 0;
}

TEST(MsgBox, ClosesTheSplashFirst)
{
    CRecordingPrompt prompt;
    // Each of the three message-box routes calls the closer before showing, giving a count of 3
    // alongside three recorded messages.
    SetMsgBoxSplashCloser([] { ++g_splashClosed; });
    MsgBoxPrintf(MB_OK, "a");
    MsgBoxResPrintf(MB_OK, 477);
    MsgBoxResTexts(MB_OK, 484, {"1", "2"});
    EXPECT_EQ(g_splashClosed, 3);
    EXPECT_EQ(prompt.shown.size(), 3u);
}
