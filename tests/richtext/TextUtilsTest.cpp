// Sections, plain text, breaks, numbered names and addresses.
#include "richtext/MarkupPositions.h"
#include "richtext/TextUtils.h"

#include <gtest/gtest.h>

namespace {

// Offsets form half-open ranges: deleting 1 to 3 from "abcdef" removes "bc" and leaves "adef". An
// empty range succeeds and changes nothing, even at the very end (6, 6). An end past the size, a
// start past it, or a start after the end fails.
TEST(TextUtils, OffsetEdits)
{
    std::string t = "abcdef";
    EXPECT_TRUE(DeleteStringRange(t, 2, 2));
    EXPECT_EQ(t, "abcdef");
    EXPECT_FALSE(DeleteStringRange(t, 2, 9));
    EXPECT_TRUE(DeleteStringRange(t, 6, 6));   // empty range at the very end
    EXPECT_EQ(t, "abcdef");
    EXPECT_FALSE(DeleteStringRange(t, 7, 7));
    EXPECT_FALSE(DeleteStringRange(t, 4, 2));
    EXPECT_TRUE(DeleteStringRange(t, 1, 3));
    EXPECT_EQ(t, "adef");
    // Inserting at an offset equal to the size appends, so "adef" becomes "adefg". An offset past
    // that, such as 6 for five characters, is refused.
    EXPECT_TRUE(InsertCharAtOffset(t, 4, 'g'));
    EXPECT_FALSE(InsertStringAtOffset(t, 6, "x"));
    EXPECT_TRUE(DeleteCharAtOffset(t, 0));
    EXPECT_EQ(t, "defg");
}

TEST(TextUtils, Sections)
{
    const std::string sep = "\\sect ";
    std::string out = "x";
    // Asking for a piece past the last one clears the output rather than leaving its old value.
    // Index -1 stands for the whole text.
    ExtractSubStringByDelim("one\\sect two", sep, 2, out);
    EXPECT_EQ(out, "");
    ExtractSubStringByDelim("one\\sect two", sep, 1, out);
    EXPECT_EQ(out, "two");
    ExtractSubStringByDelim("one\\sect two", sep, -1, out);   // the whole text
    EXPECT_EQ(out, "one\\sect two");
    std::string text = "one";
    // Replacing a piece that does not exist yet pads with empty sections: piece 3 of "one" needs
    // three separators before "four".
    ASSERT_TRUE(ReplaceSubStringByDelim(text, sep, 3, "four", 4095));
    EXPECT_EQ(text, "one\\sect \\sect \\sect four");
    ASSERT_TRUE(ReplaceSubStringByDelim(text, sep, 1, "TWO", 4095));
    EXPECT_EQ(text, "one\\sect TWO\\sect \\sect four");
    // A replacement that would pass the limit fails and leaves the text exactly as it was.
    EXPECT_FALSE(ReplaceSubStringByDelim(text, sep, 1, std::string(5000, 'x'), 4095));
    EXPECT_EQ(text, "one\\sect TWO\\sect \\sect four");
    ASSERT_TRUE(ReplaceSubStringByDelim(text, sep, -1, "all", 4095));
    EXPECT_EQ(text, "all");
    EXPECT_FALSE(ReplaceSubStringByDelim(text, sep, -1, "toolong", 3));
    // The limit may be reached exactly, by the whole text and by one piece.
    struct {
        int n;
        const char* piece;
        int maxLength;
        bool ok;
    } limits[] = {{-1, "abc", 3, true}, {-1, "abcd", 3, false}, {1, "xy", 9, true}, {1, "xyz", 9, false}};
    for (const auto& c : limits) {
        // Replacing piece 1 ("b") with "xy" gives 8 - 1 + 2 = 9 characters, exactly the limit of
        // 9, so it succeeds. "xyz" would need 10 and is refused, keeping the original 8
        // characters.
        std::string t = "a\\sect b";   // 8 characters; piece 1 is "b"
        EXPECT_EQ(ReplaceSubStringByDelim(t, sep, c.n, c.piece, c.maxLength), c.ok) << c.piece;
        EXPECT_LE(int(t.size()), std::max(c.maxLength, 8)) << c.piece;
    }
    int pos = 0, length = 0;
    // With one separator in the text, asking for the fifth gives 1 and a length of 0. Texts with
    // no separator give 0 in the separator test below.
    EXPECT_EQ(FindNthSubStringPos("a\\sect b", sep, 5, pos, length), 1);
    EXPECT_EQ(length, 0);
}

TEST(TextUtils, EscapedBackslashIsNoBreakOrSection)
{
    // The user typed C:\lines and C:\sections: stored with an escaped backslash.
    std::string text = "C:\\\\lines";
    // The first backslash escapes the second, so the letters after them are ordinary text and no
    // break conversion touches them.
    ConvertLineBreaksToSoft(text);
    EXPECT_EQ(text, "C:\\\\lines");
    std::string soft = "C:\\\\softline x";
    ConvertSoftBreaksToLines(soft);
    EXPECT_EQ(soft, "C:\\\\softline x");
    std::string out;
    // An escaped backslash before "sect " does not divide the text either, so piece 0 keeps it and
    // piece 1 starts only at the real separator.
    ExtractSubStringByDelim("C:\\\\sect one\\sect two", "\\sect ", 1, out);
    EXPECT_EQ(out, "two");
    ExtractSubStringByDelim("C:\\\\sect one\\sect two", "\\sect ", 0, out);
    EXPECT_EQ(out, "C:\\\\sect one");
}

TEST(TextUtils, SectionSeparatorIsMatchedAsWritten)
{
    // Only the separator's own characters divide a text: the same word
    // without its space, or with a number, is not it.
    const std::string sep = "\\sect ";
    for (const char* text : {"a\\sect\\b1 b", "a\\sect5 b", "a\\sect"}) {
        std::string out = "x";
        ExtractSubStringByDelim(text, sep, 0, out);
        EXPECT_EQ(out, text);
        ExtractSubStringByDelim(text, sep, 1, out);
        EXPECT_EQ(out, "") << text;
        int pos = 0, length = 0;
        EXPECT_EQ(FindNthSubStringPos(text, sep, 1, pos, length), 0) << text;
    }
    std::string text = "a\\sect\\b1 b";
    // With no separator present, the whole text, look-alike included, is piece 0. Replacing piece
    // 1 appends one separator and the new piece.
    ASSERT_TRUE(ReplaceSubStringByDelim(text, sep, 1, "c", 4095));
    EXPECT_EQ(text, "a\\sect\\b1 b\\sect c");
}

TEST(TextUtils, PlainTextConversions)
{
    // A backslash doubles, CR LF becomes a line break word and braces are escaped. Converting back
    // restores the original characters.
    std::string t = "\\\r\n{x}";
    PlainTextToMarkup(t);
    EXPECT_EQ(t, "\\\\\\line \\{x\\}");
    MarkupToPlainText(t);
    EXPECT_EQ(t, "\\\r\n{x}");
    // Typed letters that spell a break word stay letters in the edit box.
    std::string typed = "a\\\\line b";
    MarkupToPlainText(typed);
    EXPECT_EQ(typed, "a\\line b");
    // A Qt edit's bare line feeds are line breaks too.
    std::string edited = "a\nb\r\nc";
    PlainTextToMarkup(edited);
    EXPECT_EQ(edited, "a\\line b\\line c");

    // Paste conversion drops tabs, turns both CR LF and a lone CR into a line break, escapes
    // braces and reports whether anything changed.
    std::string paste = "a\tb\r\nc\rd{";
    EXPECT_TRUE(PlainTextToMarkupForPaste(paste));
    EXPECT_EQ(paste, "ab\\line cd\\{");
    std::string clean = "ab";
    EXPECT_FALSE(PlainTextToMarkupForPaste(clean));

    // Clipboard text drops the colour table group and formatting words. It joins across a soft
    // break with nothing between and writes a hard break as CR LF.
    std::string m = "{\\colortbl \\red0\\green0\\blue0;}\\b1 a\\softline b\\line c";
    MarkupToClipboardText(m);
    EXPECT_EQ(m, "ab\r\nc");
}

TEST(TextUtils, BreakConversionsRoundTrip)
{
    std::string t = "ab\\line cd";
    // Turning a hard break soft puts a blank before the soft break, and turning it back removes
    // that blank. A soft break with no blank before it still becomes a plain hard break.
    ConvertLineBreaksToSoft(t);
    EXPECT_EQ(t, "ab \\softline cd");
    ConvertSoftBreaksToLines(t);
    EXPECT_EQ(t, "ab\\line cd");
    std::string bare = "ab\\softline cd";
    ConvertSoftBreaksToLines(bare);
    EXPECT_EQ(bare, "ab\\line cd");
}

TEST(TextUtils, SmallHelpers)
{
    // Spaces and tabs count as blank, and so does the empty string.
    EXPECT_TRUE(IsBlankString(""));
    EXPECT_TRUE(IsBlankString(" \t "));
    EXPECT_FALSE(IsBlankString(" x"));
    std::string r = "a-b-c";
    ReplaceChar(r, '-', '+');
    EXPECT_EQ(r, "a+b+c");
    ReplaceAllSubStrings(r, "+", "--");
    EXPECT_EQ(r, "a--b--c");
    // An empty search string leaves the text unchanged.
    ReplaceAllSubStrings(r, "", "x");
    EXPECT_EQ(r, "a--b--c");
    EXPECT_TRUE(ConsistsOfSubString("\\sect \\sect ", "\\sect "));
    // An empty text counts as made only of the separator. Any other character in it makes the
    // check false.
    EXPECT_TRUE(ConsistsOfSubString("", "\\sect "));
    EXPECT_FALSE(ConsistsOfSubString("\\sect x", "\\sect "));
    EXPECT_TRUE(ContainsChar("abc", 'b'));

    struct {
        const char* in;
        char sep;
        const char* out;
    } names[] = {{"", ' ', "1"},          {"Figure", ' ', "Figure 1"}, {"Figure 1", ' ', "Figure 2"},
                 {"12", ' ', "13"},       {"Fig7", ' ', "Fig7 1"},     {"Step:9", ':', "Step:10"},
                 {"99999999999999999999", ' ', "99999999999999999999 1"}, {"Step:2147483647", ':', "Step:2147483647:1"}};
    // A trailing number counts only after the separator or as the whole name: "Fig7" gains " 1",
    // while "12" becomes "13". A number too large for an int, such as twenty digits or 2147483647,
    // stays as it is, and the separator and 1 are appended.
    for (const auto& n : names) {
        std::string name = n.in;
        IncrementTrailingNumber(name, n.sep);
        EXPECT_EQ(name, n.out) << n.in;
    }
}

TEST(TextUtils, AddressSchemes)
{
    // Case-blind schemes and host prefixes; three characters are never an address.
    struct {
        const char* text;
        bool url;
    } cases[] = {{"https://example.org", true}, {"HTTPS:x", true}, {"ftp:x", true},
                 {"FILE:x", true},              {"http:", true},   {"Http", false},
                 {"ftp.example", true},         {"www", false},    {"wwwx.example", false},
                 {"mailto:x", false},           {"htt", false},    {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(LooksLikeUrl(c.text), c.url) << c.text;
}

TEST(TextUtils, ReplacementsDoNotOverlap)
{
    struct {
        const char* text;
        const char* find;
        const char* replacement;
        const char* out;
    } cases[] = {{"aaaa", "aa", "b", "bb"},
                 {"aaa", "aa", "b", "ba"},
                 {"xaay", "aa", "aaa", "xaaay"},
                 {"ab", "abc", "z", "ab"}};
    // Each match is replaced and the scan resumes after the inserted text. So "aaa" gives "ba",
    // and a replacement that contains the search string ("aa" to "aaa") is not matched again.
    for (const auto& c : cases) {
        std::string text = c.text;
        ReplaceAllSubStrings(text, c.find, c.replacement);
        EXPECT_EQ(text, c.out) << c.text << " / " << c.find;
    }
}

TEST(TextUtils, PathsAndAddresses)
{
    // A relative path needs a directory separator of either slash kind. It must not start with a
    // separator or with a drive letter and colon.
    EXPECT_TRUE(IsRelativePathWithDir("dir\\file.kvd"));
    EXPECT_FALSE(IsRelativePathWithDir("file.kvd"));
    EXPECT_FALSE(IsRelativePathWithDir("\\dir\\file.kvd"));
    EXPECT_FALSE(IsRelativePathWithDir("c:dir\\file"));
    EXPECT_FALSE(IsRelativePathWithDir(""));
    EXPECT_TRUE(IsRelativePathWithDir("../dir/file.kvd"));
    EXPECT_FALSE(IsRelativePathWithDir("/dir/file.kvd"));
    EXPECT_TRUE(LooksLikeUrl("HTTP://example.org"));
    EXPECT_TRUE(LooksLikeUrl("www.example.org"));
    EXPECT_TRUE(LooksLikeUrl("File:x"));
    EXPECT_FALSE(LooksLikeUrl("www"));
    EXPECT_FALSE(LooksLikeUrl("mailto:someone"));
    // Host detection is case-blind too, and a bare "ftp" with no dot is not a host.
    EXPECT_TRUE(LooksLikeWebHost("FTP.example"));
    EXPECT_FALSE(LooksLikeWebHost("ftp"));
}

} // namespace
