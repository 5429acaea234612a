/*
 * Drives the keyword parser's line loop and its error reports through CLineRecorder, a subclass
 * that records each line handed to HandleLine with its line number and returns a result chosen by
 * a per-test callback. Memory, trickling and failing sources feed the bytes. The tests check line
 * ends, hyphen continuation, NUL handling and length caps, how each handler result changes reports
 * and skip state, and the text, buttons and answers of the load-error message and the warning
 * dialog. CRecordingPrompt and the global g_pfnKwWarningDlg hook capture what a user would see,
 * and a test that replaces the hook puts the old one back.
 */
#include "keyword/CKeywordParser.h"
#include "keyword/KeywordHooks.h"
#include "keyword/KeywordStreams.h"
#include "platform/NumText.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {
// Records every line with its number; the handler's results come from a
// callback so that the loop's handling of each result can be driven.
class CLineRecorder : public CKeywordParser {
public:
    struct Line {
        int number;
        std::string text;
    };
    std::vector<Line> lines;
    // When empty, every line gets KWR_DONE, so a test that only checks line splitting needs no
    // callback.
    std::function<int(const std::string&)> onLine;
    std::function<void(CLineRecorder&)> setError;
    // Counts ReportLineError calls, whether or not a message was shown; endReports counts calls to
    // ReportEndOfLoad.
    int reports = 0;
    int endReports = 0;

    // Returns Parse's code: KWR_END when the data runs out, KWR_STOP when a handler, a user answer
    // or a read error stops the load.
    int Run(std::string_view bytes)
    {
        CMemoryKeywordSource src(bytes);
        return Parse(src);
    }
    // The callback sets the code here before returning its result; the loop reads it afterwards,
    // and the tests expect GetErrorCode to be 0 again once Parse returns.
    void SetError(int code) { m_nErrorCode = code; }
    using CKeywordParser::m_bSkip;
    using CKeywordParser::m_nSkipDepth;

protected:
    // The loop hands each line over still ending in LF; it is checked and stripped so that the
    // cases compare bare text.
    int HandleLine(char* line) override
    {
        std::string text(line);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        text.pop_back();
        // m_nLineNo is the number at hand-over time; for a joined line that is its last physical
        // line.
        lines.push_back({m_nLineNo, text});
        return onLine ? onLine(text) : KWR_DONE;
    }
    void ReportEndOfLoad() override { ++endReports; }
    // Returns 0 without showing anything when the code has no text. The unknown-code test expects
    // two calls and one "Syntax Error" message for a single bad line, so the loop calls this again
    // after a 0 return.
    int ReportLineError() override
    {
        ++reports;
        const char* text = KeywordErrorText(m_nErrorCode);
        if (!text)
            return 0;
        ShowLoadError(text, m_nLineNo);
        return 1;
    }
};

// Keeps the texts only, so that cases compare without line numbers.
std::vector<std::string> Texts(const CLineRecorder& r)
{
    std::vector<std::string> out;
    for (const auto& l : r.lines)
        out.push_back(l.text);
    return out;
}

// A source whose reads fail after some bytes.
class CFailingSource : public IKeywordSource {
public:
    // The first Read gives at most one buffer's worth of m_first, and every later Read returns -1.
    // With 100000 bytes the loop needs a second read, which fails.
    explicit CFailingSource(std::string first) : m_first(std::move(first)) {}
    long long Read(char* buffer, size_t size) override
    {
        if (m_done)
            return -1;
        m_done = true;
        size_t n = std::min(size, m_first.size());
        std::copy_n(m_first.data(), n, buffer);
        return static_cast<long long>(n);
    }

private:
    std::string m_first;
    bool m_done = false;
};
} // namespace

// firstNumber is the number given to the first recorded line. Leading empty lines are not counted,
// and a joined line takes the number of its last physical line, so "a-\nb-\r\nc" joins three lines
// into "abc", numbered 3. CRLF is a single line end, but LF followed by CR ends two lines.
TEST(KeywordParserLoop, LineEndsContinuationsAndLeadingEmptyLines)
{
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> lines;
        int firstNumber;
    };
    const Case cases[] = {
        {"crlf, lf, cr", "a\r\nb\nc\rd", {"a", "b", "c", "d"}, 1},
        {"lf then cr gives an empty line", "a\n\rb", {"a", "", "b"}, 1},
        {"leading empty lines are not counted", "\r\n\n\r\nfirst\nsecond", {"first", "second"}, 1},
        {"hyphen joins with the next line", "ab-\ncd\nef", {"abcd", "ef"}, 2},
        {"a lone hyphen joins", "-\nxy", {"xy"}, 2},
        {"several continuations", "a-\nb-\r\nc", {"abc"}, 3},
        {"a hyphen that is not last stays", "a-b\nc", {"a-b", "c"}, 1},
        {"no final line end", "abc", {"abc"}, 1},
        {"text after an embedded NUL is dropped", std::string("ab\0cd\nef", 8), {"ab", "ef"}, 1},
    };
    for (const auto& c : cases) {
        CLineRecorder r;
        EXPECT_EQ(r.Run(c.input), KWR_END) << c.name;
        EXPECT_EQ(Texts(r), c.lines) << c.name;
        ASSERT_FALSE(r.lines.empty()) << c.name;
        EXPECT_EQ(r.lines[0].number, c.firstNumber) << c.name;
    }
}

TEST(KeywordParserLoop, ShortReadsGiveTheSameLines)
{
    // A source that hands out a few bytes a read: line ends split between
    // reads (CR in one, LF in the next) still end one line.
    class CTrickleSource : public IKeywordSource {
    public:
        explicit CTrickleSource(std::string_view bytes, size_t step) : m_bytes(bytes), m_step(step) {}
        long long Read(char* buffer, size_t size) override
        {
            // n is capped by what remains, so once every byte is out Read returns 0, which ends
            // the data.
            size_t n = std::min({size, m_step, m_bytes.size() - m_pos});
            std::copy_n(m_bytes.data() + m_pos, n, buffer);
            m_pos += n;
            return static_cast<long long>(n);
        }

    private:
        std::string_view m_bytes;
        size_t m_step;
        size_t m_pos = 0;
    };
    // Lines end in turn with hyphen and CRLF, with CRLF, and with LF then CRLF (which adds an
    // empty line), so every kind of end and continuation lands on read boundaries.
    std::string input;
    for (int i = 0; i < 3000; ++i)
        input += "line " + std::to_string(i) + (i % 3 == 0 ? "-\r\n" : i % 3 == 1 ? "\r\n" : "\n\r\n");
    // A line just under the length limit, followed by CRLF, must also come out the same at every
    // read size.
    input += std::string(CKeywordParser::kMaxLine - 1, 'z') + "\r\nlast";
    CLineRecorder whole;
    whole.Run(input);
    // A step of 1 splits every CR from its LF. The results of a whole-buffer parse serve as the
    // reference, and this includes the final line number.
    for (size_t step : {1u, 2u, 7u, 4096u}) {
        CLineRecorder trickle;
        CTrickleSource src(input, step);
        EXPECT_EQ(trickle.Parse(src), KWR_END);
        EXPECT_EQ(Texts(trickle), Texts(whole)) << step;
        EXPECT_EQ(trickle.GetLineNumber(), whole.GetLineNumber()) << step;
    }
}

TEST(KeywordParserLoop, ContinuationLinesCountInTheLineNumber)
{
    CLineRecorder r;
    // The two leading empty lines are not counted, so the joined "xy" takes the number of "y" and
    // "z" follows it.
    r.Run("\n\nx-\ny\nz\n");
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].number, 2); // "x-" is line 1, "y" line 2
    EXPECT_EQ(r.lines[1].number, 3);
}

TEST(KeywordParserLoop, NulAtLineStartEndsTheData)
{
    CLineRecorder r;
    // A NUL at the start of a line ends the data. DataEnded reports this, and NulBeforeEnd stays
    // false when only NULs follow.
    EXPECT_EQ(r.Run(std::string("a\n\0\0\0", 5)), KWR_END);
    EXPECT_EQ(Texts(r), std::vector<std::string>{"a"});
    EXPECT_TRUE(r.DataEnded());
    EXPECT_FALSE(r.NulBeforeEnd()); // zero padding only

    CLineRecorder damaged;
    // A non-NUL byte after the NUL ("b") marks the data as damaged.
    EXPECT_EQ(damaged.Run(std::string("a\n\0b\n", 5)), KWR_END);
    EXPECT_TRUE(damaged.NulBeforeEnd());
}

TEST(KeywordParserLoop, DataEndingInAContinuedLineIsNoted)
{
    // insideLine tells whether the data ended while a hyphen-continued line was still open. That
    // pending text is never handed over, even when NUL padding follows it, and a later complete
    // line ("c") closes it.
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
        bool insideLine;
    } cases[] = {
        {"a\nb-\n", {"a"}, true},
        {"a\nb-", {"a"}, true},
        {"a\n-\n", {"a"}, true},
        {std::string("a\nb-\n\0\0", 7), {"a"}, true},
        {"a\nb-\nc\n", {"a", "bc"}, false},
        {"a\nb\n", {"a", "b"}, false},
    };
    for (const Case& c : cases) {
        CLineRecorder r;
        EXPECT_EQ(r.Run(c.bytes), KWR_END);
        EXPECT_EQ(Texts(r), c.lines) << c.bytes;
        EXPECT_EQ(r.EndedInsideLine(), c.insideLine) << c.bytes;
    }
}

TEST(KeywordParserLoop, LongLinesAreSplitAndJoinedLinesMayGrow)
{
    // A physical line longer than the limit is cut; the rest is a line of its own.
    std::string longLine(CKeywordParser::kMaxLine + 10, 'x');
    CLineRecorder r;
    r.Run(longLine + "\nnext");
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].text.size(), CKeywordParser::kMaxLine);
    EXPECT_EQ(r.lines[1].text, std::string(10, 'x'));
    EXPECT_EQ(r.lines[2].text, "next");

    // A point list continued over many physical lines joins beyond one line's
    // length, so that long lists read back whole.
    std::string joined, input;
    for (int i = 0; i < 3000; ++i) {
        // Each piece is " <i>,12345". 3000 of them, each ending in a hyphen, join into one line
        // far longer than kMaxLine, and "end" closes it.
        std::string piece = " " + std::to_string(i) + ",12345";
        joined += piece;
        input += piece + "-\r\n";
    }
    input += "end\r\n";
    CLineRecorder big;
    big.Run(input);
    ASSERT_EQ(big.lines.size(), 1u);
    EXPECT_EQ(big.lines[0].text, joined + "end");
    EXPECT_GT(big.lines[0].text.size(), CKeywordParser::kMaxLine);
}

TEST(KeywordParserLoop, EndlessContinuationIsCappedNotUnbounded)
{
    std::string input;
    // Every physical line adds one "a" and continues, so the joined text would exceed
    // kMaxJoinedLine by 100. The loop must hand over a capped line before the data ends, because
    // the test expects at least one line.
    for (size_t i = 0; i < CKeywordParser::kMaxJoinedLine + 100; ++i)
        input += "a-\n";
    CLineRecorder r;
    EXPECT_EQ(r.Run(input), KWR_END);
    ASSERT_FALSE(r.lines.empty());
    EXPECT_LE(r.lines[0].text.size(), CKeywordParser::kMaxJoinedLine);
}

TEST(KeywordParserLoop, ResultCodesDriveReportsSkipAndStop)
{
    // While it lives, message boxes are recorded in prompt.shown instead of reaching a user.
    CRecordingPrompt prompt;
    struct Case {
        int result;
        int code;
        int reports;
        int skip;
        int depth;
    };
    // Per case: the handler result, the error code it sets, then the expected report count,
    // m_bSkip and m_nSkipDepth. KWR_FAILED reports even with no code set. KWR_DONE reports only
    // when a code is set. KWR_SKIP_BLOCK and KWR_SKIP_REST both report and set skip, but only
    // SKIP_REST sets depth 1. KWR_SKIP_QUIET skips without a report.
    const Case cases[] = {
        {KWR_FAILED, 0, 1, 0, 0},      {KWR_DONE, 0, 0, 0, 0},
        {KWR_DONE, KWE_BAD_BOOLEAN, 1, 0, 0}, {KWR_SKIP_BLOCK, KWE_OUT_OF_RANGE, 1, 1, 0},
        {KWR_SKIP_REST, 0, 1, 1, 1},   {KWR_SKIP_QUIET, 0, 0, 1, 0},
        {9, KWE_BAD_BOOLEAN, 0, 0, 0}, // above 7: done, unchecked
    };
    for (const auto& c : cases) {
        CLineRecorder r;
        r.onLine = [&](const std::string&) {
            r.SetError(c.code);
            return c.result;
        };
        EXPECT_EQ(r.Run("only\n"), KWR_END);
        EXPECT_EQ(r.reports, c.reports) << c.result;
        EXPECT_EQ(r.m_bSkip, c.skip) << c.result;
        EXPECT_EQ(r.m_nSkipDepth, c.depth) << c.result;
        EXPECT_EQ(r.GetErrorCode(), 0);
    }
    CLineRecorder stop;
    // KWR_STOP ends the parse at once: "b" never reaches HandleLine.
    stop.onLine = [](const std::string&) { return KWR_STOP; };
    EXPECT_EQ(stop.Run("a\nb\n"), KWR_STOP);
    EXPECT_EQ(stop.lines.size(), 1u);
}

TEST(KeywordParserLoop, UnknownCodeIsReportedAsSyntaxError)
{
    CRecordingPrompt prompt;
    CLineRecorder r;
    r.onLine = [&](const std::string&) {
        // 42 has no message text, so the first report returns 0 and a second report shows "Syntax
        // Error".
        r.SetError(42);
        return KWR_FAILED;
    };
    r.Run("bad line\n");
    EXPECT_EQ(r.reports, 2);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_NE(prompt.shown[0].text.find("Syntax Error"), std::string::npos);
}

TEST(KeywordParserLoop, ReadErrorStopsWithCodeMinus10)
{
    CLineRecorder r;
    CFailingSource src(std::string(100000, 'a'));
    EXPECT_EQ(r.Parse(src), KWR_STOP);
    // The failed second read stops the parse and leaves KWE_READ_ERROR as the error code.
    EXPECT_EQ(r.GetErrorCode(), KWE_READ_ERROR);
}

TEST(KeywordParserReport, TextQuotesTheLineAndEndsWithTheResultSuffix)
{
    CRecordingPrompt prompt;
    CLineRecorder r;
    // "%s%n" must appear literally in the message, so the line is inserted as text and not used as
    // a format. Only its first 60 characters are quoted, followed by "...".
    const std::string longLine = "Key %s%n " + std::string(80, 'z');
    r.onLine = [&](const std::string&) {
        r.SetError(KWE_UNRECOGNIZED);
        return KWR_SKIP_REST;
    };
    r.Run("\n" + longLine + "\n");
    ASSERT_EQ(prompt.shown.size(), 1u);
    const std::string expected = "Error Loading Diagram - Line 1\n\"" + longLine.substr(0, 60) +
                                 "...\"\n\nUnrecognized Keyword\nSkipping the section containing the line.";
    EXPECT_EQ(prompt.shown[0].text, expected);
    EXPECT_EQ(prompt.shown[0].type, MB_OKCANCEL | MB_ICONEXCLAMATION);
}

TEST(KeywordParserReport, WarningCancelStopsAndDontShowSilencesLaterWarnings)
{
    {
        CRecordingPrompt prompt;
        // Cancel on the first report stops the load, so only "a" is handled.
        prompt.QueueAnswer(IDCANCEL);
        CLineRecorder r;
        r.onLine = [](const std::string&) { return KWR_FAILED; };
        EXPECT_EQ(r.Run("a\nb\n"), KWR_STOP);
        EXPECT_EQ(r.lines.size(), 1u);
    }
    {
        int shown = 0;
        auto* old = g_pfnKwWarningDlg;
        // A captureless lambda that ticks "don't show" on every warning and answers OK.
        g_pfnKwWarningDlg = [](const std::string&, bool* dontShow) {
            *dontShow = true;
            return IDOK;
        };
        CLineRecorder r;
        r.onLine = [&](const std::string&) {
            ++shown;
            return KWR_FAILED;
        };
        EXPECT_EQ(r.Run("a\nb\nc\n"), KWR_END);
        g_pfnKwWarningDlg = old;
        // shown counts handler calls, not dialogs: every line is still handled, the load reaches
        // the end, and the parser is left quiet.
        EXPECT_EQ(shown, 3);
        EXPECT_TRUE(r.IsQuiet());
    }
}

TEST(KeywordParserReport, AskResultOkGoesOnQuietlyCancelStops)
{
    for (int answer : {IDOK, IDCANCEL}) {
        CRecordingPrompt prompt;
        prompt.QueueAnswer(answer);
        CLineRecorder r;
        // KWR_DONE_ASK with an unrecognized-keyword code asks the user whether to go on. OK
        // continues quietly, so the later KWR_FAILED is not shown. Cancel stops the load.
        r.onLine = [&](const std::string& t) {
            if (t == "newer") {
                r.SetError(KWE_UNRECOGNIZED);
                return KWR_DONE_ASK;
            }
            return KWR_FAILED;
        };
        const int result = r.Run("newer\nbad\n");
        if (answer == IDOK) {
            EXPECT_EQ(result, KWR_END);
            EXPECT_TRUE(r.IsQuiet());
            EXPECT_EQ(prompt.shown.size(), 1u); // the later failure is not shown
        } else {
            EXPECT_EQ(result, KWR_STOP);
        }
        ASSERT_FALSE(prompt.shown.empty());
        EXPECT_EQ(prompt.shown[0].type, MB_OKCANCEL | MB_ICONEXCLAMATION);
        EXPECT_NE(prompt.shown[0].text.find("Click OK to attempt to load the file ignoring unrecognized\nobjects "
                                            "or properties."),
                  std::string::npos);
    }
}

TEST(KeywordParserReport, LineZeroShowsTheMessageAlone)
{
    CRecordingPrompt prompt;
    CLineRecorder r;
    r.ShowLoadError("Unable to access diagram.", 0);
    r.ShowLoadError(nullptr, 3);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Unable to access diagram.");
    EXPECT_EQ(prompt.shown[0].type, MB_OK | MB_ICONEXCLAMATION);
}

// The warning dialog as a user answers it: OK each time, except that the
// box is ticked on warning `tickAt` or Cancel chosen on warning `cancelAt`.
struct CScriptedWarning {
    // The state is static because the hook holds a plain function pointer, which cannot capture. A
    // value of 0 never matches, since warnings are counted from 1.
    static inline int tickAt = 0;
    static inline int cancelAt = 0;
    static inline std::vector<std::string> texts;
    static int Answer(const std::string& text, bool* dontShow)
    {
        texts.push_back(text);
        // n is this warning's 1-based number; the box is ticked only on warning tickAt.
        const int n = int(texts.size());
        *dontShow = n == tickAt;
        return n == cancelAt ? IDCANCEL : IDOK;
    }
};

TEST(KeywordParserReport, EveryBadLineWarnsUntilTheBoxIsTickedOrTheLoadCancelled)
{
    constexpr int kBadLines = 150;
    struct Case {
        const char* name;
        int tickAt, cancelAt;
        int warnings, linesRead, result;
        bool quiet;
    };
    const Case cases[] = {
        {"nothing ticked", 0, 0, kBadLines, kBadLines, KWR_END, false},
        {"box ticked on the 120th", 120, 0, 120, kBadLines, KWR_END, true},
        {"Cancel on the 130th", 0, 130, 130, 130, KWR_STOP, false},
    };
    std::string bad;
    for (int i = 0; i < kBadLines; ++i)
        bad += "bad\n";
    auto* old = g_pfnKwWarningDlg;
    g_pfnKwWarningDlg = &CScriptedWarning::Answer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedWarning::tickAt = c.tickAt;
        CScriptedWarning::cancelAt = c.cancelAt;
        CScriptedWarning::texts.clear();
        CRecordingPrompt prompt;
        CLineRecorder r;
        r.onLine = [](const std::string&) { return KWR_FAILED; };
        EXPECT_EQ(r.Run(bad), c.result);
        EXPECT_EQ(int(r.lines.size()), c.linesRead);
        EXPECT_EQ(r.IsQuiet(), c.quiet);
        const int shown = int(CScriptedWarning::texts.size());
        EXPECT_EQ(shown, c.warnings);
        for (int i = 0; i < shown; ++i) {
            const std::string heading = StrPrintf("Error Loading Diagram - Line %d\n", i + 1);
            // rfind with position 0 matches only at the start, so each warning must open with the
            // heading for its own line, 1 to n.
            EXPECT_EQ(CScriptedWarning::texts[size_t(i)].rfind(heading, 0), 0u);
        }
        EXPECT_TRUE(prompt.shown.empty()) << "no message box beside the warnings";
    }
    g_pfnKwWarningDlg = old;
}
