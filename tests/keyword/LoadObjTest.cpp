/*
 * Tests CLoadObj, the line-driven loader framework, through small subclasses that read text from
 * memory and record what they build. CRecordingPrompt captures every message box and returns
 * queued answers, so the tests check both the built records and the exact reports. CFakeLoader
 * handles figure blocks, nested binary data and a few keys that return the other handler results.
 * The tests cover header checks, skipped and discarded blocks, bad data lines, old 16-byte data
 * lines, truncated files and the sounds made on broken block types. CTopLevelLoader checks
 * OpenTopLevelBlock's parsing of opening values and the styles-only mode.
 */
#include "core/MessageBeep.h"
#include "keyword/CLoadObj.h"
#include "keyword/KeywordStreams.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
// A small loader: top-level "Thing <id>" blocks (built as figures) with "Name"
// and nested "GraphicData" keys, top-level "DevMode <size>" and "Preview"
// data blocks, and a few keys that return the other results.
// Loads text and knows the diagram loaders' error texts.
class CTextLoader : public CLoadObj {
public:
    // The whole text becomes one in-memory source, and the result is Load's result.
    BOOL LoadText(std::string_view text)
    {
        CMemoryKeywordSource src(text);
        return Load(src);
    }

protected:
    // Codes the framework has no text for fall back to the diagram loaders' texts, so reports name
    // errors such as the undefined style.
    const char* ErrorText(int code) const override
    {
        const char* t = CLoadObj::ErrorText(code);
        return t ? t : DiagramLoadErrorText(code);
    }
};

// Records the outcome of every record and data block, so tests can compare the order and content
// of what was loaded.
class CFakeLoader : public CTextLoader {
public:
    // Names of figures that reached EndFigure, and of figures dropped through DiscardRecord.
    std::vector<std::string> added, discarded;
    std::vector<std::vector<BYTE>> data;
    std::vector<int> dataTypes;
    // Name of the figure being built: "Thing <id>" plus one " <label>" for each Label line.
    std::string current;
    bool building = false;

protected:
    // Called for each top-level line. Returning KWR_DONE after SetBlockType sends the following
    // block's lines to HandleFigureLine.
    int HandleTopLevelLine(const char* p) override
    {
        if (m_nLineNo <= 2)
            return HandleHeaderLine(p);
        int n;
        if (MatchKeyword(p, KW_Figure)) {
            // Ids are limited to 0..100, so "Figure 999" or "Figure 200" skips the block that
            // follows.
            if (!ParseShortAsInt(p, n, 0, 100))
                return KWR_SKIP_BLOCK;
            current = "Thing " + std::to_string(n);
            building = true;
            SetBlockType(BT_FIGURE);
            return KWR_DONE;
        }
        if (MatchKeyword(p, KW_DevMode)) {
            int size;
            // Sizes range from 1 to 400000. A failed BeginBinaryData stops the whole load.
            if (!ParseIntInRange(p, size, 1, 400000))
                return KWR_SKIP_BLOCK;
            return BeginBinaryData(BT_DEVMODE_DATA, size_t(size)) ? KWR_DONE : KWR_STOP;
        }
        // Size 0 means the data lines are read past without being stored.
        if (MatchKeyword(p, KW_Preview))
            return BeginBinaryData(BT_PREVIEW_DATA, 0) ? KWR_DONE : KWR_STOP;
        // Skips the following block without any report.
        if (MatchKeyword(p, KW_Template))
            return KWR_SKIP_QUIET;
        // Any other key is reported as unrecognized, and that line is ignored.
        m_nErrorCode = KWE_UNRECOGNIZED;
        return KWR_FAILED;
    }
    // Lines inside a figure block. "}" closes it, and that leads to EndFigure.
    int HandleFigureLine(const char* p) override
    {
        if (*p == '}')
            return CloseCurrentBlock();
        std::string name;
        if (MatchKeyword(p, KW_Label)) {
            // Labels longer than 30 characters or badly quoted fail the line.
            if (!ParseDelimitedCString(p, name, 30))
                return KWR_FAILED;
            current += " " + name;
            return KWR_DONE;
        }
        if (MatchKeyword(p, KW_Style)) {
            // A name that does not resolve drops the record; the handler
            // leaves giving up the block to the framework.
            m_nErrorCode = KWE_UNDEFINED_STYLE;
            return KWR_SKIP_REST;
        }
        if (MatchKeyword(p, KW_GraphicData)) {
            int size;
            if (!ParseIntInRange(p, size, 1, 400000))
                return KWR_SKIP_BLOCK;
            return BeginBinaryData(BT_FIGURE_GRAPHIC_DATA, size_t(size)) ? KWR_DONE : KWR_STOP;
        }
        m_nErrorCode = KWE_UNRECOGNIZED;
        return KWR_FAILED;
    }
    // Keeps the finished figure. It is called only when the block closes normally.
    int EndFigure() override
    {
        added.push_back(current);
        building = false;
        return KWR_DONE;
    }
    // Only figure records are tracked, so discards of other block types are ignored here.
    void DiscardRecord(int type) override
    {
        if (type == BT_FIGURE) {
            discarded.push_back(current);
            building = false;
        }
    }
    // Receives a data block's content. h may be null, as for a size-0 Preview, which is stored as
    // an empty vector.
    int EndBinaryData(int type, HGLOBAL h) override
    {
        dataTypes.push_back(type);
        std::vector<BYTE> bytes;
        if (h) {
            CGlobalLock lock(h);
            bytes.assign(lock.data(), lock.data() + lock.size());
        }
        data.push_back(bytes);
        // The handler owns the handle and frees it once it has copied the bytes.
        if (h)
            GlobalFree(h);
        return KWR_DONE;
    }
};

const std::string kHeader = "KAVO Diagram File\r\nVersion 5.08\r\n";

// Checks whether the i-th shown message contains the given text, and gives false when fewer were
// shown.
bool Mentions(const CRecordingPrompt& p, size_t i, const std::string& text)
{
    return i < p.shown.size() && p.shown[i].text.find(text) != std::string::npos;
}
} // namespace

// Comment lines start with '#', even after indentation, and lines of only blanks and tabs are
// skipped without any report.
TEST(LoadObj, ReadsBlocksNestedDataAndSkipsCommentsAndBlankLines)
{
    CRecordingPrompt prompt;
    CFakeLoader l;
    ASSERT_TRUE(l.LoadText(kHeader + "\r\n## comment\r\n   # indented comment\r\n \t \r\n"
                                     "Figure 3\r\n{\r\n  Label \"a b\"\r\n  GraphicData 3\r\n  {\r\n0A0B0C\r\n  }\r\n}\r\n"
                                     "Preview\r\n{\r\nFFFF\r\n}\r\n"
                                     "DevMode 2\r\n{\r\n0102\r\n}\r\n"));
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(l.added, std::vector<std::string>{"Thing 3 a b"});
    ASSERT_EQ(l.data.size(), 3u);
    EXPECT_EQ(l.data[0], (std::vector<BYTE>{0x0A, 0x0B, 0x0C}));
    EXPECT_EQ(l.dataTypes[0], BT_FIGURE_GRAPHIC_DATA);
    EXPECT_TRUE(l.data[1].empty()); // Preview lines passed over
    EXPECT_EQ(l.dataTypes[2], BT_DEVMODE_DATA);
    // After the last block closes, the loader is back at the top level.
    EXPECT_EQ(l.GetBlockType(), BT_TOP);
    EXPECT_DOUBLE_EQ(l.GetFileVersion(), 5.08);
}

// Each header is followed by "Bogus", so a good header yields exactly one report, for that key.
TEST(LoadObj, HeaderRules)
{
    struct Case {
        std::string text;
        int answer;
        BOOL ok;
        std::string shown; // empty: nothing shown
    };
    const Case cases[] = {
        {"KAVO  Copyright 1995\r\nVersion 1\r\n", IDOK, FALSE,
         "The diagram you are trying to open requires a conversion before it can be loaded."},
        {"Hello\r\nVersion 1\r\n", IDOK, FALSE,
         "Error Loading Diagram - Line 1\n\"Hello\"\n\nNot a diagram file\nFile could not be loaded."},
        {"KAVO Diagram File\r\nVersio 1\r\n", IDOK, FALSE, "Not a diagram file"},
        {"KAVO Diagram File\r\nVersion 101\r\n", IDOK, FALSE, "Value Out of Range"},
        {"KAVO Diagram File\r\nVersion 6\r\n", IDOK, TRUE,
         "The diagram was created with a newer version of this program."},
        {"KAVO Diagram File\r\nVersion 6\r\n", IDCANCEL, FALSE,
         "The diagram was created with a newer version of this program."},
        {"KAVO Diagram File\r\nVersion 2.5\r\n", IDOK, TRUE, ""},
    };
    for (const auto& c : cases) {
        CRecordingPrompt prompt;
        // The queued answer is used by whichever prompt appears first.
        prompt.QueueAnswer(c.answer);
        CFakeLoader l;
        EXPECT_EQ(l.LoadText(c.text + "Bogus\r\n"), c.ok) << c.text;
        if (c.shown.empty()) {
            // the unknown key after a good header is the only report
            EXPECT_EQ(prompt.shown.size(), 1u) << c.text;
        } else {
            ASSERT_FALSE(prompt.shown.empty()) << c.text;
            EXPECT_TRUE(Mentions(prompt, 0, c.shown)) << c.text << " got " << prompt.shown[0].text;
            // Only the conversion message comes without the "Error Loading Diagram - Line N"
            // prefix.
            if (c.text.rfind("KAVO  Copyright", 0) == 0) {
                EXPECT_EQ(prompt.shown[0].text, c.shown); // no line number
            }
        }
    }
}

TEST(LoadObj, UnknownBlockIsReportedLineByLineAndStrayBraceIsUnknown)
{
    CRecordingPrompt prompt;
    CFakeLoader l;
    // Line numbers: 3 "Gadget 1", 4 "{", 5 and 6 the inner keys, 7 "}".
    EXPECT_TRUE(l.LoadText(kHeader + "Gadget 1\r\n{\r\n  Size 3\r\n  Colour 4\r\n}\r\nFigure 1\r\n{\r\n}\r\n"));
    ASSERT_EQ(prompt.shown.size(), 4u);
    EXPECT_TRUE(Mentions(prompt, 0, "\"Gadget 1\""));
    EXPECT_TRUE(Mentions(prompt, 1, "\"  Size 3\""));
    EXPECT_TRUE(Mentions(prompt, 2, "\"  Colour 4\""));
    EXPECT_TRUE(Mentions(prompt, 3, "Line 7\n\"}\"\n\nUnrecognized Keyword\nIgnoring this line."));
    EXPECT_EQ(l.added, std::vector<std::string>{"Thing 1"});
}

// A rejected opening value skips its whole block, nested data block included. The quiet Template
// skip adds no report.
TEST(LoadObj, BadOpeningLineSkipsTheWholeBlockWithItsNestedBlocks)
{
    CRecordingPrompt prompt;
    CFakeLoader l;
    EXPECT_TRUE(l.LoadText(kHeader + "Figure 999\r\n{\r\n  Label \"x\"\r\n  GraphicData 1\r\n  {\r\n00\r\n  }\r\n}\r\n"
                                     "Template\r\n{\r\n  anything\r\n}\r\n"
                                     "Figure 2\r\n{\r\n}\r\n"));
    ASSERT_EQ(prompt.shown.size(), 1u); // the quiet skip is not reported
    EXPECT_TRUE(Mentions(prompt, 0, "Value Out of Range\nSkipping the section following this line."));
    EXPECT_EQ(l.added, std::vector<std::string>{"Thing 2"});
    EXPECT_TRUE(l.data.empty());
}

TEST(LoadObj, SkippingTheRestOfABlockDiscardsTheRecordAndResetsTheBlock)
{
    CRecordingPrompt prompt;
    CFakeLoader l;
    // The Style line discards "Thing 1 one". The later Label and GraphicData in that block are
    // passed over, and loading resumes with Figure 2.
    EXPECT_TRUE(l.LoadText(kHeader + "Figure 1\r\n{\r\n  Label \"one\"\r\n  Style \"nope\"\r\n  Label \"lost\"\r\n"
                                     "  GraphicData 1\r\n  {\r\n00\r\n  }\r\n}\r\n"
                                     "Figure 2\r\n{\r\n  Label \"two\"\r\n}\r\n"));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(Mentions(prompt, 0, "Undefined style name\nSkipping the section containing the line."));
    EXPECT_EQ(l.discarded, std::vector<std::string>{"Thing 1 one"});
    EXPECT_EQ(l.added, std::vector<std::string>{"Thing 2 two"});
    EXPECT_EQ(l.GetBlockType(), BT_TOP);
}

// GraphicData claims 3 bytes. Too few hex digits, an extra line or an empty block each drop only
// the data. The Label after the data block still reaches the figure.
TEST(LoadObj, BadDataLinesDropTheDataButKeepTheParentRecord)
{
    struct Case {
        const char* name;
        std::string lines;
        const char* error;
    };
    const Case cases[] = {
        {"line too short", "0A0B\r\n", "Premature End of Line"},
        {"line past the stated size", "0A0B0C\r\n0D\r\n", "Value Out of Range"},
        {"block closes early", "", "Premature End of Line"},
    };
    for (const auto& c : cases) {
        CRecordingPrompt prompt;
        CFakeLoader l;
        EXPECT_TRUE(l.LoadText(kHeader + "Figure 1\r\n{\r\n  GraphicData 3\r\n  {\r\n" + c.lines +
                               "  }\r\n  Label \"kept\"\r\n}\r\n"))
            << c.name;
        EXPECT_TRUE(l.data.empty()) << c.name;
        EXPECT_EQ(l.added, std::vector<std::string>{"Thing 1 kept"}) << c.name;
        ASSERT_EQ(prompt.shown.size(), 1u) << c.name;
        EXPECT_TRUE(Mentions(prompt, 0, c.error)) << c.name << prompt.shown[0].text;
    }
}

// Before version 3.01 a data line holds 16 bytes (32 hex digits), and from 3.01 on it holds 32. So
// 40 bytes take three narrow lines or two wide ones.
TEST(LoadObj, FilesBelowVersion301HaveSixteenBytesADataLine)
{
    const std::string ones(32, '1'), twos(32, '2'), threes(16, '3');
    const std::string narrow = ones + "\r\n" + twos + "\r\n" + threes + "\r\n";
    const std::string wide = ones + twos + "\r\n" + threes + "\r\n";
    struct Case {
        const char* version;
        std::string lines;
    };
    const Case cases[] = {{"2.50", narrow}, {"3.00", narrow}, {"3.01", wide}, {"5.08", wide}};
    // 16 bytes of 0x11, 16 of 0x22, then 8 of 0x33.
    std::vector<BYTE> expected(40, 0x33);
    std::fill_n(expected.begin(), 16, BYTE(0x11));
    std::fill_n(expected.begin() + 16, 16, BYTE(0x22));
    for (const auto& c : cases) {
        CRecordingPrompt prompt;
        CFakeLoader l;
        EXPECT_TRUE(l.LoadText(std::string("KAVO Diagram File\r\nVersion ") + c.version + "\r\nDevMode 40\r\n{\r\n" +
                               c.lines + "}\r\n"))
            << c.version;
        EXPECT_TRUE(prompt.shown.empty()) << c.version;
        ASSERT_EQ(l.data.size(), 1u) << c.version;
        EXPECT_EQ(l.data[0], expected) << c.version;
    }
}

TEST(LoadObj, DataEndingInsideABlockAsksBeforeKeepingThePartialLoad)
{
    for (int answer : {IDOK, IDCANCEL}) {
        CRecordingPrompt prompt;
        prompt.QueueAnswer(answer);
        CFakeLoader l;
        // The text ends inside Figure 2's data block with no line end. The complete Figure 1 is
        // kept, and Figure 2 is discarded whatever the answer.
        const BOOL ok = l.LoadText(kHeader + "Figure 1\r\n{\r\n}\r\nFigure 2\r\n{\r\n  Label \"cut\"\r\n  GraphicData 40\r\n  {\r\n" + std::string(64, 'A'));
        // OK keeps the partial load, so Load returns TRUE. Cancel makes it fail.
        EXPECT_EQ(ok, answer == IDOK);
        EXPECT_EQ(l.added, std::vector<std::string>{"Thing 1"});
        EXPECT_EQ(l.discarded, std::vector<std::string>{"Thing 2 cut"});
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].type, MB_OKCANCEL | MB_ICONEXCLAMATION);
        EXPECT_TRUE(Mentions(prompt, 0, "ends inside a block"));
    }
    // A zero-filled tail after complete blocks is padding; a zero byte with
    // text after it is damage.
    {
        CRecordingPrompt prompt;
        CFakeLoader l;
        EXPECT_TRUE(l.LoadText(kHeader + "Figure 1\r\n{\r\n}\r\n" + std::string(50, '\0')));
        EXPECT_TRUE(prompt.shown.empty());
    }
    {
        CRecordingPrompt prompt;
        prompt.QueueAnswer(IDCANCEL);
        CFakeLoader l;
        EXPECT_FALSE(l.LoadText(kHeader + "Figure 1\r\n{\r\n}\r\n" + std::string(5, '\0') + "Figure 2\r\n"));
        EXPECT_TRUE(Mentions(prompt, 0, "zero byte"));
    }
}

// Each cut must give one OK/Cancel warning with the physical line number and every named cause.
TEST(LoadObj, DataCutShortNamesWhereAndWhat)
{
    struct Case {
        const char* name;
        std::string text;
        const char* where;
        std::vector<const char*> what;
    } cases[] = {
        {"continued last line at the top level", kHeader + "Figure 1\r\n{\r\n}\r\nFigure 2-\r\n",
         "Line 6\n", {"ends inside a continued line"}},
        {"continued last line in a block", kHeader + "Figure 1\r\n{\r\n  Label \"a\"-\r\n",
         "Line 5\n", {"ends inside a continued line", "ends inside a block"}},
        // The zero byte opens physical line 6.
        {"zero byte at the top level",
         kHeader + "Figure 1\r\n{\r\n}\r\n" + std::string("\0Figure 2\r\n", 11), "Line 6\n",
         {"zero byte"}},
        {"zero byte in a block",
         kHeader + "Figure 1\r\n{\r\n  Label \"a\"\r\n" + std::string("\0}\r\n", 4), "Line 6\n",
         {"zero byte", "ends inside a block"}},
    };
    for (const Case& c : cases) {
        CRecordingPrompt prompt;
        // OK accepts the partial load, so every case returns TRUE.
        prompt.QueueAnswer(IDOK);
        CFakeLoader l;
        EXPECT_TRUE(l.LoadText(c.text)) << c.name;
        ASSERT_EQ(prompt.shown.size(), 1u) << c.name;
        EXPECT_EQ(prompt.shown[0].type, MB_OKCANCEL | MB_ICONEXCLAMATION) << c.name;
        EXPECT_TRUE(Mentions(prompt, 0, c.where)) << c.name << ": " << prompt.shown[0].text;
        for (const char* what : c.what)
            EXPECT_TRUE(Mentions(prompt, 0, what)) << c.name << ": " << prompt.shown[0].text;
    }
}

TEST(LoadObj, SkippingABlockThatIsNotThereSkipsNothing)
{
    // A line that asks for its block to be skipped (result 4, or 7 without a
    // report) but opens none: the next line is read as usual, even when it
    // closes the enclosing block.
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> added;
        size_t reports;
    } cases[] = {
        {"bad data size as the last line of a block",
         kHeader + "Figure 1\r\n{\r\n  Label \"a\"\r\n  GraphicData 0\r\n}\r\n"
                   "Figure 2\r\n{\r\n  Label \"b\"\r\n}\r\n",
         {"Thing 1 a", "Thing 2 b"}, 1},
        {"bad data size followed by a key",
         kHeader + "Figure 1\r\n{\r\n  GraphicData 0\r\n  Label \"a\"\r\n}\r\n",
         {"Thing 1 a"}, 1},
        {"bad opening line as the last line of the file", kHeader + "Figure 1\r\n{\r\n}\r\nFigure 200\r\n",
         {"Thing 1"}, 1},
        {"quiet skip with no block at the top level",
         kHeader + "Template\r\nFigure 1\r\n{\r\n}\r\nFigure 2\r\n{\r\n}\r\n",
         {"Thing 1", "Thing 2"}, 0},
        {"a skipped block still skips all of itself",
         kHeader + "Template\r\n# a comment between\r\n{\r\n  Figure 7\r\n  {\r\n  }\r\n}\r\n"
                   "Figure 2\r\n{\r\n}\r\n",
         {"Thing 2"}, 0},
    };
    // In every case the framework is back at the top level when loading ends.
    for (const Case& c : cases) {
        CRecordingPrompt prompt;
        CFakeLoader l;
        EXPECT_TRUE(l.LoadText(c.text)) << c.name;
        EXPECT_EQ(l.added, c.added) << c.name;
        EXPECT_EQ(prompt.shown.size(), c.reports) << c.name;
        EXPECT_EQ(l.GetBlockType(), BT_TOP) << c.name;
    }
}

namespace {
// Types passed to the beep handler while RecordBeep is installed.
std::vector<UINT> g_beeps;
void RecordBeep(UINT type)
{
    g_beeps.push_back(type);
}
} // namespace

TEST(LoadObj, ABlockTypeOutsideTheTableStopsWithTheExclamationSound)
{
    struct CBrokenLoader : CFakeLoader {
        int HandleTopLevelLine(const char* p) override
        {
            if (MatchKeyword(p, KW_Group)) {
                // 99 is not a known block type, so the framework cannot route the block's lines.
                SetBlockType(99);
                return KWR_DONE;
            }
            return CFakeLoader::HandleTopLevelLine(p);
        }
    } l;
    g_beeps.clear();
    const MessageBeepHandler previous = SetMessageBeepHandler(&RecordBeep);
    CRecordingPrompt prompt;
    // The load fails at once and beeps once with the exclamation type. Figure 1 after it is never
    // built.
    EXPECT_FALSE(l.LoadText(kHeader + "Group\r\n{\r\n}\r\nFigure 1\r\n{\r\n}\r\n"));
    SetMessageBeepHandler(previous);
    EXPECT_EQ(g_beeps, std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_TRUE(l.added.empty());
}

TEST(LoadObj, ReadErrorIsExplained)
{
    struct CBrokenSource : IKeywordSource {
        // Every read fails with -1, so loading reports a read error and stops.
        long long Read(char*, size_t) override { return -1; }
    } src;
    CRecordingPrompt prompt;
    CFakeLoader l;
    EXPECT_FALSE(l.Load(src));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Error while attempting to read from file.");
}

TEST(LoadObj, CancelInTheWarningStopsTheLoad)
{
    CRecordingPrompt prompt;
    prompt.QueueAnswer(IDCANCEL);
    CFakeLoader l;
    // The only prompt is for "Bogus". Cancel ends the load before Figure 1 is read.
    EXPECT_FALSE(l.LoadText(kHeader + "Bogus\r\nFigure 1\r\n{\r\n}\r\n"));
    EXPECT_TRUE(l.added.empty());
    EXPECT_EQ(prompt.shown.size(), 1u);
}

// Two sibling submenus: after the first one's "}", lines must reach HandleMenuLine again, or the
// second Submenu would be unrecognized.
TEST(LoadObj, SubmenuReturnsToTheBlockThatOpenedIt)
{
    struct CMenuLoader : CFakeLoader {
        int HandleTopLevelLine(const char* p) override
        {
            if (MatchKeyword(p, KW_FigureMenu)) {
                SetBlockType(BT_FIGURE_MENU);
                return KWR_DONE;
            }
            return CFakeLoader::HandleTopLevelLine(p);
        }
        int HandleMenuLine(const char* p) override
        {
            if (MatchKeyword(p, KW_Submenu)) {
                SetBlockType(BT_SUBMENU);
                return KWR_DONE;
            }
            // Lines this handler does not know, such as "}", go to the framework's default
            // handling.
            return DefaultBlockLine(p);
        }
    } l;
    CRecordingPrompt prompt;
    EXPECT_TRUE(l.LoadText(kHeader + "FigureMenu\r\n{\r\n  Submenu \"a\"\r\n  {\r\n  }\r\n  Submenu \"b\"\r\n  {\r\n"
                                     "  }\r\n}\r\nFigure 4\r\n{\r\n}\r\n"));
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(l.added, std::vector<std::string>{"Thing 4"});
}

namespace {
// A diagram-like top level: the header, then the block keywords; records are
// noted as "<type>:<id or name>" when they open and close.
class CTopLevelLoader : public CTextLoader {
public:
    // Opened records as "<type>:<id or name>" or "<type>", and closed styles.
    std::vector<std::string> opened, closed;
    std::vector<int> dataTypes;
    std::vector<size_t> dataSizes;
    // With m_bStylesOnly set, the framework ends the load at the first object block.
    explicit CTopLevelLoader(bool stylesOnly = false) { m_bStylesOnly = stylesOnly; }
protected:
    int HandleTopLevelLine(const char* p) override
    {
        if (m_nLineNo <= 2)
            return HandleHeaderLine(p);
        bool matched;
        // matched is false only when the line starts with no block keyword. The result then covers
        // parse failures and skips as well as success.
        const int result = OpenTopLevelBlock(p, &matched);
        if (matched)
            return result;
        m_nErrorCode = KWE_UNRECOGNIZED;
        return KWR_FAILED;
    }
    // Ids arrive as long long, so both -32768 and 0xFFFFFFFF are recorded unchanged.
    int BeginIdRecord(int type, long long id) override
    {
        opened.push_back(std::to_string(type) + ":" + std::to_string(id));
        return KWR_DONE;
    }
    int BeginNamedRecord(int type, const std::string& name) override
    {
        // Reports a duplicate name and skips the style's block.
        if (name == "Taken") {
            m_nErrorCode = KWE_DUPLICATE_NAME;
            return KWR_SKIP_BLOCK;
        }
        opened.push_back(std::to_string(type) + ":" + name);
        return KWR_DONE;
    }
    int BeginPlainRecord(int type) override
    {
        opened.push_back(std::to_string(type));
        return KWR_DONE;
    }
    int EndFigureStyle() override
    {
        closed.push_back("style");
        return KWR_DONE;
    }
    int EndBinaryData(int type, HGLOBAL h) override
    {
        dataTypes.push_back(type);
        // Size 0 is recorded for a null handle, as for the Preview below.
        dataSizes.push_back(h ? GlobalSize(h) : 0);
        if (h)
            GlobalFree(h);
        return KWR_DONE;
    }
};
} // namespace

// Graphic 0xFFFFFFFF is read as 4294967295. The style name is cut to 30 characters. DevNames 0
// opens no block and records no data.
TEST(LoadObjTopLevel, BlockKeywordsReadTheirOpeningValues)
{
    CRecordingPrompt prompt;
    CTopLevelLoader l;
    EXPECT_TRUE(l.LoadText(kHeader +
                           "Figure -5\r\n{\r\n}\r\nConnector 7\r\n{\r\n}\r\nConnector -32768\r\n{\r\n}\r\nGraphic 0xFFFFFFFF\r\n{\r\n}\r\n"
                           "Staple 3\r\n{\r\n}\r\nGroup 4\r\n{\r\n}\r\nFont\r\n{\r\n}\r\n"
                           "FigureStyle \"Process step that is far too long to keep\"\r\n{\r\n}\r\n"
                           "FigureMenu\r\n{\r\n}\r\nConnectorButtonsRestore\r\n{\r\n}\r\n"
                           "DevMode 3\r\n{\r\n010203\r\n}\r\nDevNames 0\r\nPreview\r\n{\r\nAB\r\n}\r\n"));
    EXPECT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
    EXPECT_EQ(l.opened, (std::vector<std::string>{"11:-5", "12:7", "12:-32768", "20:4294967295", "14:3", "22:4", "13",
                                                  "9:Process step that is far too l", "24", "32"}));
    EXPECT_EQ(l.closed, std::vector<std::string>{"style"});
    EXPECT_EQ(l.dataTypes, (std::vector<int>{BT_DEVMODE_DATA, BT_PREVIEW_DATA}));
    EXPECT_EQ(l.dataSizes, (std::vector<size_t>{3, 0}));
}

// Each bad opening line is reported once and skips the block with its nested Inner block. The
// Group 1 after it still opens.
TEST(LoadObjTopLevel, BadOpeningValuesAndDuplicateNamesSkipTheBlock)
{
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"Staple -1", "Value Out of Range"},         {"Group 40000", "Value Out of Range"},
        {"FigureSymbol \"\"", "Syntax Error"},       {"EndSymbol \"open", "Invalid String"},
        {"FigureStyle \"Taken\"", "Duplicate Figure Name"}, {"DevMode 0", "Value Out of Range"},
        {"DevNames 400001", "Value Out of Range"},   {"Figure", "Premature End of Line"},
    };
    for (const auto& c : cases) {
        CRecordingPrompt prompt;
        CTopLevelLoader l;
        // DevNames 400001 is one past the 400000 maximum, and "Figure" without an id ends before
        // its value.
        EXPECT_TRUE(l.LoadText(kHeader + c.line + "\r\n{\r\n  Inner 1\r\n  {\r\n  }\r\n}\r\nGroup 1\r\n{\r\n}\r\n"))
            << c.line;
        ASSERT_EQ(prompt.shown.size(), 1u) << c.line;
        EXPECT_TRUE(Mentions(prompt, 0, std::string(c.error) + "\nSkipping the section following this line."))
            << c.line << ": " << prompt.shown[0].text;
        EXPECT_EQ(l.opened, std::vector<std::string>{"22:1"}) << c.line;
    }
}

TEST(LoadObjTopLevel, StylesOnlyLoadEndsQuietlyAtTheFirstObject)
{
    for (const char* stop : {"Figure 1", "Connector 1", "Font", "Staple 1"}) {
        CRecordingPrompt prompt;
        CTopLevelLoader l(true);
        // The object's "{" is never closed and style B follows it, yet the load succeeds with no
        // report and only style A opened.
        EXPECT_TRUE(l.LoadText(kHeader + "FigureStyle \"A\"\r\n{\r\n}\r\n" + stop + "\r\n{\r\n" +
                               "FigureStyle \"B\"\r\n{\r\n}\r\n"))
            << stop;
        EXPECT_TRUE(prompt.shown.empty()) << stop;
        EXPECT_EQ(l.opened, std::vector<std::string>{"9:A"}) << stop;
    }
}
