// Format prefixes, format codes, tables, normalisation and range operations.
#include "richtext/MarkupBuilder.h"
#include "richtext/MarkupPositions.h"
#include "richtext/MarkupQueries.h"
#include "richtext/RichTextClipboard.h"
#include "richtext/TextUtils.h"

#include <QMimeData>
#include <gtest/gtest.h>

#include <cstring>

namespace {

TextFormatRec PlainFormat()
{
    return MakeTextFormat("Arial", 10, 0x44, 0);
}

std::string Visible(std::string text)
{
    MarkupToPlainText(text);
    return text;
}

TEST(MarkupBuilder, FontPrefixOrderAndReadBack)
{
    LOGFONT lf;
    lf.lfHeight = -10;
    SetLogFontFace(lf, "Arial");
    std::string prefix;
    ASSERT_TRUE(BuildMarkupFontPrefix(prefix, 0x44, lf, RGB(0, 0, 0), kMarkupPrefixLimit));
    EXPECT_EQ(prefix, "\\vertalt \\ql \\b0\\i0\\ul0\\fs20\\f0 Arial;\\red0\\green0\\blue0");
    // Only weight 700 is bold: a semibold or a heavier face is written as not bold.
    for (int weight : {600, 800}) {
        LOGFONT heavy = lf;
        heavy.lfWeight = weight;
        ASSERT_TRUE(BuildMarkupFontPrefix(prefix, 0x44, heavy, RGB(0, 0, 0), kMarkupPrefixLimit));
        EXPECT_NE(prefix.find("\\b0"), std::string::npos) << weight;
    }

    // Read back through a text format.
    LOGFONT bold = lf;
    bold.lfWeight = 700;
    bold.lfItalic = 1;
    bold.lfHeight = -14;
    SetLogFontFace(bold, "Liberation Serif");
    ASSERT_TRUE(BuildMarkupFontPrefix(prefix, 0x12, bold, RGB(10, 20, 30), kMarkupPrefixLimit));
    TextFormatRec f;
    f.Init();
    f.SetFromMarkup(prefix);
    EXPECT_EQ(f.align, 0x12);
    EXPECT_EQ(f.font.lfWeight, 700);
    EXPECT_EQ(f.font.lfItalic, 1);
    EXPECT_EQ(f.font.lfHeight, -14);
    EXPECT_STREQ(f.font.lfFaceName, "Liberation Serif");
    EXPECT_EQ(f.color, RGB(10, 20, 30));
    // An unset colour writes no colour words, so it reads back unset, not as a colour.
    ASSERT_TRUE(BuildMarkupFontPrefix(prefix, 0x44, lf, kNoColor, kMarkupPrefixLimit));
    EXPECT_EQ(prefix.find("\\red"), std::string::npos);
    TextFormatRec unset;
    unset.Init();
    unset.SetFromMarkup(prefix);
    EXPECT_EQ(unset.color, kNoColor);
    // An 8 point prefix read into a format without a font.
    ASSERT_TRUE(BuildMarkupFontPrefix(prefix, 0x44, lf, 0, kMarkupPrefixLimit));
    prefix.replace(prefix.find("\\fs20"), 5, "\\fs16");
    TextFormatRec small;
    small.Init();
    small.SetFromMarkup(prefix);
    EXPECT_EQ(small.font.lfHeight, -8);
    EXPECT_STREQ(small.font.lfFaceName, "Arial");
    // The limit is respected.
    EXPECT_FALSE(BuildMarkupFontPrefix(prefix, 0x44, lf, 0, 10));
}

TEST(MarkupBuilder, ApplyBoldToMiddleWord)
{
    const TextFormatRec f = PlainFormat();
    std::string text = "one two three";
    FormatRequest bold;
    bold.bold = 1;
    ASSERT_TRUE(ApplyFormatToRange(text, 4, 7, &f, bold, kMarkupTextLimit, false));
    EXPECT_EQ(text, "one \\b1 two\\b0  three");
    // Applying it again changes nothing visible and keeps one pair of words.
    ASSERT_TRUE(ApplyFormatToRange(text, 4, 7, &f, bold, kMarkupTextLimit, false));
    NormalizeMarkup(text, &f, kMarkupTextLimit, false);
    EXPECT_EQ(text, "one \\b1 two\\b0  three");
    // The last word gets no closing word: codes that no character follows
    // would make the word read back as mixed, so bold could not be toggled off.
    std::string last = "one two three";
    ASSERT_TRUE(ApplyFormatToRange(last, 8, 13, &f, bold, kMarkupTextLimit, false));
    EXPECT_EQ(last, "one two \\b1 three");
    RangeFormat r;
    ASSERT_TRUE(GetRangeFormat(last, 8, 13, &f, r));
    EXPECT_EQ(r.bold, 1);
}

TEST(MarkupBuilder, ApplyOverOldWordsReplacesThem)
{
    // Clearing bold over a range that holds bold words: no character of the
    // range stays bold, unless the old words are asked to stay.
    const TextFormatRec f = PlainFormat();
    FormatRequest plain;
    plain.bold = 0;
    for (bool keepOld : {false, true}) {
        std::string text = "a\\b1 bc\\b0 d";
        ASSERT_TRUE(ApplyFormatToRange(text, 0, 4, &f, plain, kMarkupTextLimit, keepOld));
        EXPECT_EQ(Visible(text), "abcd");
        for (int i = 0; i < 4; ++i) {
            RangeFormat r;
            ASSERT_TRUE(GetRangeFormat(text, i, i + 1, &f, r));
            EXPECT_EQ(r.bold, keepOld && (i == 1 || i == 2) ? 1 : 0) << text << " at " << i;
        }
    }
}

TEST(MarkupBuilder, ApplyFaceAndBoldLeavesScriptsAlone)
{
    // b and c get bold and Courier New; c stays superscript; a and d keep
    // the format's face and weight.
    const TextFormatRec f = PlainFormat();
    std::string text = "ab\\super c\\nosupersub d";
    FormatRequest request;
    request.bold = 1;
    request.face = "Courier New";
    ASSERT_TRUE(ApplyFormatToRange(text, 1, 3, &f, request, kMarkupTextLimit, false));
    EXPECT_EQ(Visible(text), "abcd");
    struct {
        int index, bold, super;
        const char* face;
    } cases[] = {{0, 0, 0, "Arial"}, {1, 1, 0, "Courier New"}, {2, 1, 1, "Courier New"}, {3, 0, 0, "Arial"}};
    for (const auto& c : cases) {
        RangeFormat r;
        ASSERT_TRUE(GetRangeFormat(text, c.index, c.index + 1, &f, r));
        EXPECT_EQ(r.bold, c.bold) << text << " at " << c.index;
        EXPECT_EQ(r.super, c.super) << text << " at " << c.index;
        EXPECT_EQ(r.face, c.face) << text << " at " << c.index;
    }
}

TEST(MarkupBuilder, NewColourTableStartsWithBlackForAFormatWithoutColour)
{
    TextFormatRec f = PlainFormat();
    f.color = kNoColor;
    std::string text = "abc";
    FormatRequest red;
    red.color = RGB(255, 0, 0);
    ASSERT_TRUE(ApplyFormatToRange(text, 1, 2, &f, red, kMarkupTextLimit, false));
    MarkupScanner s;
    ReadMarkupTables(text, s);
    ASSERT_EQ(s.colorCount, 2);
    EXPECT_EQ(s.colorTable[0], RGB(0, 0, 0));
    EXPECT_EQ(s.colorTable[1], RGB(255, 0, 0));
}

TEST(MarkupBuilder, ApplyColourBuildsTableWithDefaultFirst)
{
    TextFormatRec f = PlainFormat();
    f.color = RGB(0, 0, 0);
    std::string text = "ab";
    FormatRequest red;
    red.color = RGB(255, 0, 0);
    ASSERT_TRUE(ApplyFormatToRange(text, 1, 2, &f, red, kMarkupTextLimit, false));
    EXPECT_EQ(text, "{\\colortbl \\red0\\green0\\blue0;\\red255\\green0\\blue0;}a\\cf1 b");
    MarkupScanner s;
    ASSERT_TRUE(ScanMarkupCharRange(text, 1, 2, &f, s, false));
    EXPECT_EQ(s.color.current, RGB(255, 0, 0));
}

TEST(MarkupBuilder, NormalizeTable)
{
    const TextFormatRec f = PlainFormat();
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"\\b1\\b1 x", "\\b1 x"},                 // repeated word before a character
        {"x\\fs20", "x"},                         // size that no character follows
        {"a\\foo b", "ab"},                       // unrecognised word
        {"a\\b0 b", "ab"},                        // changes nothing
        {"a\\b1 b\\b1 c", "a\\b1 bc"},            // redundant repeat after a character
        {"{\\colortbl \\red1\\green2\\blue3;\\red1\\green2\\blue3;}\\cf0 a\\cf1 b",
         "{\\colortbl \\red1\\green2\\blue3;}\\cf0 ab"},   // duplicate colours merged
        {"{\\colortbl \\red1\\green2\\blue3;\\red4\\green5\\blue6;\\red7\\green8\\blue9;}\\cf1 a",
         "{\\colortbl \\red1\\green2\\blue3;\\red4\\green5\\blue6;}\\cf1 a"},   // unused entry dropped
        {"ab\\softline ", "ab"},
        // unrecognised words inside the tables' groups go as well
        {"{\\colortbl\\foo \\red1\\green2\\blue3;}{\\fonttbl {\\f0\\fswiss Arial;}}\\cf0\\f0 a",
         "{\\colortbl \\red1\\green2\\blue3;}{\\fonttbl {\\f0 Arial;}}\\cf0 a"},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        EXPECT_TRUE(NormalizeMarkup(text, &f, kMarkupTextLimit, false)) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(MarkupBuilder, NormalizeKeepsEveryCharacterColour)
{
    // "\cf7" past a two-entry table shows entry 0: entry 0 stays in use,
    // also where entry 0 is not kept for its own sake (an extracted range).
    const TextFormatRec f = PlainFormat();
    std::string text = "{\\colortbl \\red1\\green1\\blue1;\\red2\\green2\\blue2;}\\cf1 a\\cf7 b";
    ASSERT_TRUE(NormalizeMarkup(text, &f, kMarkupTextLimit, true));
    const COLORREF expected[] = {RGB(2, 2, 2), RGB(1, 1, 1)};
    for (int i = 0; i < 2; ++i) {
        RangeFormat r;
        ASSERT_TRUE(GetRangeFormat(text, i, i + 1, &f, r));
        EXPECT_EQ(r.color, expected[i]) << text << " at " << i;
    }
}

TEST(MarkupBuilder, NormalizeKeepsLeadingWordsOnlyWhenAsked)
{
    // Words that change nothing go, except those before the first character when
    // the leading words are kept (an extracted range keeps its complete format).
    const TextFormatRec f = PlainFormat();
    struct {
        const char* in;
        bool keepLeading;
        const char* out;
    } cases[] = {
        {"\\b0 a\\b0 b", true, "\\b0 ab"},
        {"\\b0 a\\b0 b", false, "ab"},
        {"\\i0\\ul0 a\\i0 b", true, "\\i0\\ul0 ab"},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        EXPECT_TRUE(NormalizeMarkup(text, &f, kMarkupTextLimit, c.keepLeading)) << c.in;
        EXPECT_EQ(text, c.out) << c.in << " keepLeading " << c.keepLeading;
    }
}

TEST(MarkupBuilder, CompactionNeedsTableFirst)
{
    std::string text = "x{\\colortbl \\red1\\green2\\blue3;\\red4\\green5\\blue6;}\\cf1 a";
    EXPECT_FALSE(CompactMarkupColorTable(text, kMarkupTextLimit, false));
    std::string fonts = "{\\fonttbl {\\f0 Arial;}{\\f1 Courier New;}{\\f2 Arial;}}\\f2 a\\f1 b";
    // Entry 0 is kept while any entry is used: nothing to remove.
    EXPECT_FALSE(CompactMarkupFontTable(fonts, kMarkupTextLimit, true));
    // Without that, entry 0 goes and the words are renumbered.
    EXPECT_TRUE(CompactMarkupFontTable(fonts, kMarkupTextLimit, false));
    EXPECT_EQ(fonts, "{\\fonttbl {\\f0 Courier New;}{\\f1 Arial;}}\\f1 a\\f0 b");
}

TEST(MarkupBuilder, TablesSpansAndNumbers)
{
    const std::string text = "{\\colortbl \\red1\\green2\\blue3;}{\\fonttbl {\\f0 Arial;}}x";
    int offset = 0, length = 0;
    ASSERT_TRUE(FindColorTableSpan(text, offset, length));
    EXPECT_EQ(text.substr(size_t(offset), size_t(length)), "{\\colortbl \\red1\\green2\\blue3;}");
    ASSERT_TRUE(FindFontTableSpan(text, offset, length));
    EXPECT_EQ(text.substr(size_t(offset), size_t(length)), "{\\fonttbl {\\f0 Arial;}}");
    EXPECT_FALSE(FindFontTableSpan("x", offset, length));

    std::string words = "\\fs20 x";
    EXPECT_EQ(SetControlWordNumber(words, 0, 144, 100), 7);
    EXPECT_EQ(words, "\\fs144 x");
    EXPECT_EQ(SetControlWordNumber(words, 0, 12345, 8), -1);
    EXPECT_EQ(SetControlWordNumber(words, 6, 1, 100), -1);   // not a numbered word

    // The space that delimits the previous word stays.
    std::string t = "\\b1\\i1 x";
    EXPECT_EQ(DeleteTokenAt(t, 3), 3);
    EXPECT_EQ(t, "\\b1 x");
    std::string u = "a\\i1 x";
    EXPECT_EQ(DeleteTokenAt(u, 1), 4);
    EXPECT_EQ(u, "ax");
    EXPECT_EQ(DeleteTokenAt(u, 5), 0);
    // At the end of the text nothing needs delimiting: the space goes too.
    std::string end = "x\\b1\\i1 ";
    EXPECT_EQ(DeleteTokenAt(end, 4), 4);
    EXPECT_EQ(end, "x\\b1");
}

TEST(MarkupBuilder, PasteMergesTablesOrRefuses)
{
    TextFormatRec f = PlainFormat();
    std::string text = "{\\colortbl \\red0\\green0\\blue0;}{\\fonttbl {\\f0 Arial;}}ab";
    const std::string paste = "{\\colortbl \\red0\\green0\\blue0;\\red9\\green9\\blue9;}{\\fonttbl {\\f0 Arial;}}"
                              "\\cf1 Z";
    ASSERT_TRUE(InsertMarkupAt(text, &f, paste, 1, kMarkupTextLimit));
    EXPECT_EQ(Visible(text), "aZb");
    MarkupScanner s;
    ReadMarkupTables(text, s);
    ASSERT_EQ(s.colorCount, 2);
    EXPECT_EQ(s.colorTable[1], RGB(9, 9, 9));
    MarkupScanner z;
    ASSERT_TRUE(ScanMarkupCharRange(text, 1, 2, &f, z, false));
    EXPECT_EQ(z.color.current, RGB(9, 9, 9));
    MarkupScanner b;
    ASSERT_TRUE(ScanMarkupCharRange(text, 2, 3, &f, b, false));
    EXPECT_EQ(b.color.current, RGB(0, 0, 0));

    // A renumbered colour word keeps the space that ends it before a digit.
    std::string digits = "{\\colortbl \\red0\\green0\\blue0;}{\\fonttbl {\\f0 Arial;}}ab";
    ASSERT_TRUE(InsertMarkupAt(digits, &f, "{\\colortbl \\red9\\green9\\blue9;}\\cf0 5", 1, kMarkupTextLimit));
    EXPECT_EQ(Visible(digits), "a5b");
    RangeFormat five;
    ASSERT_TRUE(GetRangeFormat(digits, 1, 2, &f, five));
    EXPECT_EQ(five.color, RGB(9, 9, 9)) << digits;

    // A full table refuses the paste and leaves the text alone.
    std::string full = "{\\colortbl ";
    for (int i = 0; i < 20; ++i)
        full += "\\red" + std::to_string(i) + "\\green0\\blue0;";
    full += "}ab";
    const std::string before = full;
    EXPECT_FALSE(InsertMarkupAt(full, &f, paste, 1, kMarkupTextLimit));
    EXPECT_EQ(full, before);
    EXPECT_TRUE(InsertMarkupAt(full, &f, "", 1, kMarkupTextLimit));
    EXPECT_FALSE(InsertMarkupAt(full, &f, paste, 9, kMarkupTextLimit));
    EXPECT_FALSE(InsertMarkupAt(full, nullptr, paste, 1, kMarkupTextLimit));
}

// A face read from markup may hold escaped braces and backslashes; every
// writer of a face (font table, format prefix) escapes them again, so that
// the text keeps its groups and the face reads back as it was.
TEST(MarkupBuilder, FacesWithBracesAreWrittenEscaped)
{
    const TextFormatRec f = PlainFormat();
    for (const char* face : {"}", "{", "\\", "a}b{c\\d"}) {
        SCOPED_TRACE(face);
        char faces[1][kMarkupFaceLen] = {};
        std::strncpy(faces[0], face, kMarkupFaceLen - 1);
        std::string text = "Start";
        ASSERT_TRUE(WriteFontTable(text, 1, faces));
        MarkupScanner s;
        ReadMarkupTables(text, s);
        ASSERT_EQ(s.fontCount, 1);
        EXPECT_STREQ(s.fontTable[0], face);
        EXPECT_EQ(Visible(text), "Start");

        LOGFONT lf;
        lf.lfHeight = -10;
        SetLogFontFace(lf, face);
        std::string prefix;
        ASSERT_TRUE(BuildMarkupFontPrefix(prefix, 0x44, lf, RGB(0, 0, 0), kMarkupPrefixLimit));
        std::string read;
        ASSERT_TRUE(GetFontNameFromMarkup(prefix, read));
        EXPECT_EQ(read, face) << prefix;
    }
    // The program's own clipboard markup with an escaped brace as its only
    // face: pasting it adds that face to the table, escaped, and the text
    // keeps its one visible word.
    std::string text = "{\\colortbl \\red0\\green0\\blue0;}{\\fonttbl {\\f0 Arial;}}Start";
    ASSERT_TRUE(InsertMarkupAt(text, &f, "{\\fonttbl {\\f0 \\};}}\\f0 x", 0, kMarkupTextLimit));
    EXPECT_EQ(Visible(text), "xStart");
    MarkupScanner s;
    ReadMarkupTables(text, s);
    ASSERT_EQ(s.fontCount, 2);
    EXPECT_STREQ(s.fontTable[1], "}");
}

TEST(MarkupBuilder, ExtractThenInsertRoundTrip)
{
    TextFormatRec f = PlainFormat();
    std::string text = "{\\colortbl \\red0\\green0\\blue0;\\red255\\green0\\blue0;}{\\fonttbl {\\f0 Arial;}}"
                       "one \\b1\\cf1 two\\b0\\cf0  three";
    std::string piece;
    ASSERT_TRUE(ExtractRangeAsMarkup(text, piece, &f, 4, 7));
    EXPECT_EQ(Visible(piece), "two");
    std::string target = "{\\colortbl \\red0\\green0\\blue0;}{\\fonttbl {\\f0 Arial;}}xy";
    ASSERT_TRUE(InsertMarkupAt(target, &f, piece, 1, kMarkupTextLimit));
    EXPECT_EQ(Visible(target), "xtwoy");
    RangeFormat r;
    ASSERT_TRUE(GetRangeFormat(target, 1, 4, &f, r));
    EXPECT_EQ(r.bold, 1);
    EXPECT_EQ(r.color, RGB(255, 0, 0));
    ASSERT_TRUE(GetRangeFormat(target, 4, 5, &f, r));
    EXPECT_EQ(r.bold, 0);
    EXPECT_EQ(r.color, RGB(0, 0, 0));
    std::string noTables = "abc";
    EXPECT_FALSE(ExtractRangeAsMarkup(noTables, piece, &f, 0, 1));
}

TEST(MarkupBuilder, ReplaceOverFormattedRangeKeepsFollowingFormat)
{
    // Replacements of every length leave the replacement once, in the format
    // of the first character, and the rest of the text in its own format.
    const TextFormatRec f = PlainFormat();
    for (const char* replacement : {"X", "XYZ", "WXYZ12", ""}) {
        std::string text = "ab\\b1 cd\\b0 ef\\i1 gh";
        ASSERT_TRUE(ReplaceCharRange(text, 1, 5, &f, replacement)) << replacement;
        EXPECT_EQ(Visible(text), std::string("a") + replacement + "fgh") << text;
        const int n = int(std::string(replacement).size());
        RangeFormat r;
        if (n > 0) {
            ASSERT_TRUE(GetRangeFormat(text, 1, 1 + n, &f, r));
            EXPECT_EQ(r.bold, 0) << text;
        }
        ASSERT_TRUE(GetRangeFormat(text, 1 + n, 2 + n, &f, r));   // "f": plain
        EXPECT_EQ(r.bold, 0) << text;
        EXPECT_EQ(r.italic, 0) << text;
        ASSERT_TRUE(GetRangeFormat(text, 2 + n, 4 + n, &f, r));   // "gh": italic
        EXPECT_EQ(r.italic, 1) << text;
    }
    // Replacing a character that stands right after its codes: the
    // replacement takes those codes' format, and so does what follows.
    std::string after = "a\\b1 bc";
    ASSERT_TRUE(ReplaceCharRange(after, 1, 2, &f, "X"));
    EXPECT_EQ(Visible(after), "aXc");
    RangeFormat boldAfter;
    ASSERT_TRUE(GetRangeFormat(after, 1, 3, &f, boldAfter));
    EXPECT_EQ(boldAfter.bold, 1) << after;
    // Starting inside bold text: the replacement is bold, what follows is not.
    std::string text = "ab\\b1 cd\\b0 ef";
    ASSERT_TRUE(ReplaceCharRange(text, 3, 5, &f, "QQQ"));
    EXPECT_EQ(Visible(text), "abcQQQf");
    RangeFormat r;
    ASSERT_TRUE(GetRangeFormat(text, 3, 6, &f, r));
    EXPECT_EQ(r.bold, 1);
    ASSERT_TRUE(GetRangeFormat(text, 6, 7, &f, r));
    EXPECT_EQ(r.bold, 0);
}

TEST(MarkupBuilder, ScaleFontSizes)
{
    std::string text = "\\fs20 a\\fs4 b";
    EXPECT_TRUE(ScaleFontSizes(text, 1, 3, kMarkupTextLimit));
    EXPECT_EQ(text, "\\fs6 a\\fs2 b");
    EXPECT_FALSE(ScaleFontSizes(text, 2, 2, kMarkupTextLimit));
    EXPECT_FALSE(ScaleFontSizes(text, 0, 2, kMarkupTextLimit));
    std::string big = "\\fs2000000000 a";
    ScaleFontSizes(big, 3, 1, kMarkupTextLimit);   // overflow: MulDiv fails, at least 2
    EXPECT_EQ(big, "\\fs2 a");
}

TEST(MarkupBuilder, RtfWrapperAndAlignment)
{
    EXPECT_EQ(BuildRtfDocument("\\b1 x", false), "{\\rtf1\\ansi\\deff0\\deftab720\\b1 x}");
    EXPECT_EQ(BuildRtfDocument("x", true), "{\\rtf1\\ansi\\deff0\\deftab720x\\par }");
    std::string text = "\\qr a\\vertalb b";
    ASSERT_TRUE(BuildAlignPrefix(text, 0x22, kMarkupTextLimit));
    EXPECT_EQ(text, "\\vertalc \\qc ab");
    EXPECT_TRUE(RemoveAlignmentWords(text, true, false));
    EXPECT_EQ(text, "\\vertalc ab");
    // Words standing side by side all go, whatever their order.
    struct {
        const char* in;
        const char* out;
    } removals[] = {{"a\\b1\\i1 x", "ax"}, {"a\\i1\\b1\\i0 x\\b0 y", "axy"}, {"\\b1 a\\qc\\b0 b", "a\\qc b"}};
    for (const auto& r : removals) {
        std::string t = r.in;
        bool cr = false, fr = false;
        EXPECT_TRUE(RemoveMarkupTokensAll(t, cr, fr, {Mk::Bold, Mk::Italic})) << r.in;
        EXPECT_EQ(t, r.out) << r.in;
    }
    std::string inline_ = "\\f0 Courier New;x";
    bool c = false, fo = false;
    EXPECT_TRUE(RemoveMarkupTokensAll(inline_, c, fo, {Mk::FontWithName}));
    EXPECT_EQ(inline_, "x");
    EXPECT_TRUE(fo);
}

} // namespace

namespace {

TEST(MarkupBuilder, InsertionsFillTheLimitExactly)
{
    // A text may reach its limit; one character more fails and leaves it unchanged.
    struct {
        const char* insert;
        int room;   // limit minus the text's length
        bool ok;
    } cases[] = {{"x", 1, true}, {"x", 0, false}, {"xyz", 3, true}, {"xyz", 2, false}};
    for (const auto& c : cases) {
        std::string text = "a\\b1 b";
        const std::string before = text;
        const int limit = int(text.size()) + c.room;
        const bool ok = std::string(c.insert).size() == 1
                            ? InsertCharAt(text, 1, c.insert[0], limit)
                            : InsertStringAt(text, 1, c.insert, limit, true);
        EXPECT_EQ(ok, c.ok) << c.insert << " room " << c.room;
        EXPECT_LE(text.size(), size_t(limit));
        if (!c.ok) {
            EXPECT_EQ(text, before);
        }
    }
}

TEST(MarkupBuilder, TypingAndDeleting)
{
    const TextFormatRec f = PlainFormat();
    // Typed characters take the format before the codes of the next one;
    // the markup's own characters are escaped.
    std::string text = "a\\b1 b";
    ASSERT_TRUE(InsertCharAt(text, 1, '{', kMarkupTextLimit));
    EXPECT_EQ(text, "a\\{\\b1 b");
    EXPECT_FALSE(InsertCharAt(text, 9, 'x', kMarkupTextLimit));
    EXPECT_FALSE(InsertCharAt(text, 0, 'x', int(text.size())));
    // Deleting a range that changes the format keeps the format after it.
    std::string keep = "ab\\b1 cd\\b0 ef";
    ASSERT_TRUE(DeleteRangeKeepFormat(keep, 1, 3, &f));
    EXPECT_EQ(Visible(keep), "adef");
    RangeFormat r;
    ASSERT_TRUE(GetRangeFormat(keep, 1, 2, &f, r));
    EXPECT_EQ(r.bold, 1);   // "d" stays bold
    ASSERT_TRUE(GetRangeFormat(keep, 0, 1, &f, r));
    EXPECT_EQ(r.bold, 0);
    std::string plain = "abcdef";
    ASSERT_TRUE(DeleteCharRange(plain, 2, 4));
    EXPECT_EQ(plain, "abef");
    EXPECT_FALSE(DeleteCharRange(plain, 3, 9));
    // A range that ends before it starts deletes nothing and fails.
    std::string turned = "ab\\b1 cd";
    EXPECT_FALSE(DeleteRangeKeepFormat(turned, 3, 1, &f));
    EXPECT_EQ(turned, "ab\\b1 cd");
}

// The clipboard's three formats of rich text: the system's markup and RTF
// written for other programs, and what paste reads back.
TEST(RichTextClipboard, CopyAndPasteEachFormat)
{
    const TextFormatRec f = PlainFormat();
    const std::string text = "{\\colortbl \\red0\\green0\\blue0;\\red255\\green0\\blue0;}{\\fonttbl {\\f0 Arial;}}"
                             "one \\cf1 two \\softline three\\cf0  four";
    QMimeData data;
    PutRichTextOnClipboard(data, text, f, 4, 14);
    EXPECT_TRUE(data.hasFormat(kMimeKrtf));
    EXPECT_EQ(data.text(), "two three");
    const std::string krtf = data.data(kMimeKrtf).toStdString();
    EXPECT_EQ(krtf.find("softline"), std::string::npos);
    EXPECT_TRUE(data.data(kMimeRtf).startsWith("{\\rtf1\\ansi\\deff0\\deftab720"));
    // The three formats the editor writes, and nothing else.
    QStringList formats = data.formats();
    formats.sort();
    EXPECT_EQ(formats, QStringList({kMimeKrtf, "text/plain", kMimeRtf}));
    // A text without tables gives its plain text alone.
    QMimeData bare;
    PutRichTextOnClipboard(bare, "one \\b1 two", f, 0, 7);
    EXPECT_EQ(bare.formats(), QStringList({"text/plain"}));
    EXPECT_EQ(bare.text(), "one two");

    // Own format first.
    std::string target = "{\\colortbl \\red0\\green0\\blue0;}{\\fonttbl {\\f0 Arial;}}xy";
    int pasted = 0;
    ASSERT_TRUE(PasteRichTextFromClipboard(data, target, f, 1, pasted));
    EXPECT_EQ(pasted, 9);
    EXPECT_EQ(Visible(target), "xtwo threey");
    RangeFormat r;
    ASSERT_TRUE(GetRangeFormat(target, 1, 4, &f, r));
    EXPECT_EQ(r.color, RGB(255, 0, 0));

    // RTF is written for other programs, never read back: alone it pastes
    // nothing, beside plain text the plain text comes in.
    QMimeData rtfOnly;
    rtfOnly.setData(kMimeRtf, "{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\cf1 blue}");
    std::string t2 = "ab";
    EXPECT_FALSE(PasteRichTextFromClipboard(rtfOnly, t2, f, 1, pasted));
    EXPECT_EQ(t2, "ab");
    rtfOnly.setText("blue");
    ASSERT_TRUE(PasteRichTextFromClipboard(rtfOnly, t2, f, 1, pasted));
    EXPECT_EQ(t2, "ablueb");

    // Plain text: braces escaped, tabs dropped.
    QMimeData plain;
    plain.setText("{x}\ty");
    std::string t3 = "ab";
    ASSERT_TRUE(PasteRichTextFromClipboard(plain, t3, f, 2, pasted));
    EXPECT_EQ(Visible(t3), "ab{x}y");
    EXPECT_EQ(pasted, 4);

    QMimeData empty;
    std::string t4 = "ab";
    EXPECT_FALSE(PasteRichTextFromClipboard(empty, t4, f, 1, pasted));
    EXPECT_EQ(t4, "ab");

    // Own markup of a table alone (a face with an escaped brace) adds no
    // character: it changes nothing, and the plain text beside it is pasted.
    QMimeData tableOnly;
    tableOnly.setData(kMimeKrtf, "{\\f\\};}");
    std::string t5 = "{\\colortbl \\red0\\green0\\blue0;}{\\fonttbl {\\f0 Arial;}}Start";
    const std::string before = t5;
    EXPECT_FALSE(PasteRichTextFromClipboard(tableOnly, t5, f, 0, pasted));
    EXPECT_EQ(pasted, 0);
    EXPECT_EQ(t5, before);
    tableOnly.setText("x");
    ASSERT_TRUE(PasteRichTextFromClipboard(tableOnly, t5, f, 0, pasted));
    EXPECT_EQ(pasted, 1);
    EXPECT_EQ(Visible(t5), "xStart");
}

} // namespace
