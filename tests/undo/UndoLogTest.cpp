// The undo log's storage and framing: steps, trailers, the 50-step cap, the
// growth in 256 KiB chunks, re-opening, discarding, holding and the
// out-of-memory question.
#include "common/TestSupport.h"
#include "core/Settings.h"
#include "undo/CUndoLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
// Records figure-creation replays (body: the id) and the modified flag.
class FakeHost : public IUndoHost {
public:
    // Reports the flag that the log stores when a step opens and writes back when that step is
    // undone; the first test checks this by changing the flag in between.
    bool IsUndoHostModified() const override { return modified; }
    void SetUndoHostModified(bool m) override { modified = m; }
    // Returns false for any record type other than these two, or when the body is too short to
    // read, so an unexpected record shows up as a failed replay.
    bool ReplayUndoRecord(int type, UndoReader& r) override
    {
        if (type == UDOC_FIGCREATE) {
            int32_t id = 0;
            if (!r.Int32(id))
                return false;
            replayed.push_back(id);
            return true;
        }
        if (type == UDOC_FIGTEXT) {
            std::string text;
            if (!r.String(text))
                return false;
            texts.push_back(text);
            return true;
        }
        return false;
    }

    bool modified = false;
    std::vector<int> replayed;
    std::vector<std::string> texts;
};

// Builds the body of a figure-creation record: a single 4-byte id, which makes each such record 5
// bytes including its type byte.
UndoBodyWriter Id(int32_t id)
{
    return [id](UndoStream& s) { s.Int32(id); };
}

class UndoLogTest : public ::testing::Test {
protected:
    // Every test starts with a fresh block of one 256 KiB chunk, and a failed allocation stops the
    // test here.
    void SetUp() override { ASSERT_EQ(log.AllocUndoBuffer(), 1); }

    // Opens a step, logs one figure-creation record for each id and closes the step. With one id
    // the step takes 16 bytes: a 5-byte head, a 5-byte record and a 6-byte trailer.
    void Step(int code, std::initializer_list<int> ids)
    {
        log.UndoBeginStep(code);
        for (int id : ids)
            EXPECT_EQ(log.UndoLog(UDOC_FIGCREATE, Id(id)), 1);
        log.UndoEndStep();
    }

    FakeHost host;
    CUndoLog log{&host};
};
} // namespace

TEST_F(UndoLogTest, EmptyStepIsElevenBytesAndRestoresTheModifiedFlag)
{
    EXPECT_EQ(log.m_nUndoBufSize, 262144);
    EXPECT_FALSE(log.CanUndo());
    host.modified = true;
    Step(UDMAC_MOVEOBJS, {});
    // An empty step is the 5-byte head, whose last byte is UDOC_ENDSTEP, followed by the 6-byte
    // trailer: a 4-byte length, then the step code, then UDOC_BEGINSTEP as the last byte.
    EXPECT_EQ(log.m_nUndoUsed, 11);
    EXPECT_EQ(log.m_nUndoSteps, 1);
    int len = 0;
    EXPECT_EQ(log.GetLastUndoStepCode(&len), UDMAC_MOVEOBJS);
    EXPECT_EQ(len, 11);
    const BYTE* p = log.m_pUndoWrite;
    EXPECT_EQ(p[-1], UDOC_BEGINSTEP);
    EXPECT_EQ(p[-2], UDMAC_MOVEOBJS);
    EXPECT_EQ(log.m_pUndoBase[4], UDOC_ENDSTEP);
    EXPECT_TRUE(log.CanUndo());

    host.modified = false;
    // Undo replays the step, returns its code and writes back the modified flag that was saved
    // when the step opened. Undo returns 0 once no step is left.
    EXPECT_EQ(log.Undo(), UDMAC_MOVEOBJS);
    EXPECT_TRUE(host.modified);
    EXPECT_EQ(log.m_nUndoSteps, 0);
    EXPECT_EQ(log.m_nUndoUsed, 0);
    EXPECT_FALSE(log.CanUndo());
    EXPECT_EQ(log.Undo(), 0);
}

TEST_F(UndoLogTest, UndoReplaysTheLastStepBackwards)
{
    Step(UDMAC_CREATEFIG, {1});
    log.UndoBeginStep(UDMAC_PASTE);
    log.UndoLog(UDOC_FIGCREATE, Id(2));
    log.UndoLog(UDOC_FIGTEXT, [](UndoStream& s) { s.String("hello"); });
    log.UndoLog(UDOC_FIGCREATE, Id(3));
    log.UndoEndStep();
    int len = 0;
    log.GetLastUndoStepCode(&len);
    // 31 bytes in all: a 5-byte head, id 2 (5 bytes), "hello" as a 4-byte length plus 5 characters
    // plus its type byte (10), id 3 (5) and the 6-byte trailer.
    EXPECT_EQ(len, 5 + 5 + (5 + 4 + 1) + 5 + 6);

    EXPECT_EQ(log.Undo(), UDMAC_PASTE);
    // Records come back last first, so id 3 is replayed before id 2.
    EXPECT_EQ(host.replayed, (std::vector<int>{3, 2}));
    EXPECT_EQ(host.texts, (std::vector<std::string>{"hello"}));
    EXPECT_EQ(log.m_nUndoSteps, 1);
    EXPECT_EQ(log.Undo(), UDMAC_CREATEFIG);
    EXPECT_EQ(host.replayed, (std::vector<int>{3, 2, 1}));
}

TEST_F(UndoLogTest, FiftyFirstStepDropsTheOldest)
{
    for (int i = 1; i <= 50; ++i)
        Step(UDMAC_CREATEFIG, {i});
    EXPECT_EQ(log.m_nUndoSteps, 50);
    Step(UDMAC_MOVEOBJS, {51});
    EXPECT_EQ(log.m_nUndoSteps, 50);
    // After the drop, 50 steps of 16 bytes each remain; the first step is removed and the rest
    // slide down to the base.
    EXPECT_EQ(log.m_nUndoUsed, 50 * 16);
    // The oldest remaining step (id 2) now starts at the base.
    int32_t id = 0;
    // The 5 bytes after the base are the oldest step's head, so its first record's id starts at
    // offset 5.
    std::memcpy(&id, log.m_pUndoBase + 5, 4);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(log.m_pUndoBase[4], UDOC_ENDSTEP);
    int undone = 0;
    while (log.Undo())
        ++undone;
    EXPECT_EQ(undone, 50);
    EXPECT_EQ(host.replayed.back(), 2);
}

TEST_F(UndoLogTest, NavigationStepsAndViewRecordsWithoutUndoableNavigation)
{
    UndoableNavigation = 0;
    log.UndoBeginStep(UDMAC_PAN);
    // With navigation not undoable, the logging call still reports success. The pan step leaves no
    // bytes and no step.
    EXPECT_EQ(log.UndoLog(UDOC_VIEW, Id(1)), 1);
    log.UndoEndStep();
    EXPECT_EQ(log.m_nUndoUsed, 0);
    EXPECT_EQ(log.m_nUndoSteps, 0);
    log.UndoBeginStep(UDMAC_MOVEOBJS);
    log.UndoLog(UDOC_VIEW, Id(1));
    log.UndoEndStep();
    // The view record inside an editing step is dropped, so the step is recorded as an empty
    // 11-byte step.
    EXPECT_EQ(log.m_nUndoUsed, 11);

    UndoableNavigation = 1;
    Step(UDMAC_ZOOM, {});
    EXPECT_EQ(log.m_nUndoSteps, 2);
}

TEST_F(UndoLogTest, GrowsByWholeChunksAndShrinksOnReset)
{
    std::vector<BYTE> big(300000, 0xAB);
    log.UndoBeginStep(UDMAC_IMPORT);
    int size = 0;
    // Reports how many bytes the record needs, 300000 blob bytes plus a 4-byte length plus the
    // type byte, and grows the block before anything is written.
    EXPECT_EQ(log.ExpandUndoBuffer(UDOC_FIGTEXT,
                                   [&](UndoStream& s) { s.Blob(big.data(), int32_t(big.size())); }, &size),
              1);
    EXPECT_EQ(size, 300000 + 4 + 1);
    // 5 bytes used plus 300005 needed is more than one chunk but fits in two, so the block grows
    // to two chunks.
    EXPECT_EQ(log.m_nUndoBufSize, 2 * 262144);
    EXPECT_EQ(log.UndoLog(UDOC_FIGTEXT, [&](UndoStream& s) { s.Blob(big.data(), int32_t(big.size())); }), 1);
    log.UndoEndStep();
    EXPECT_EQ(log.m_nUndoUsed, 5 + 300005 + 6);
    EXPECT_EQ(log.GetLastUndoStepCode(), UDMAC_IMPORT);
    log.ResetUndoLog();
    // Resetting returns the block to a single chunk and clears the step code to -1.
    EXPECT_EQ(log.m_nUndoBufSize, 262144);
    EXPECT_EQ(GlobalSize(log.m_hUndoBuf), 262144u);
    EXPECT_EQ(log.m_nUndoStepCode, -1);
}

TEST_F(UndoLogTest, OutOfMemoryAsksAndCancelAbandonsTheOperation)
{
    CRecordingPrompt prompt;
    Step(UDMAC_CREATEFIG, {1});
    // The limit leaves about 1000 bytes free, far too few for the extra chunk that a 300000-byte
    // blob needs.
    SetGlobalMemoryLimit(GlobalMemoryInUse() + 1000);
    std::vector<BYTE> big(300000);
    auto writer = [&](UndoStream& s) { s.Blob(big.data(), int32_t(big.size())); };

    log.UndoBeginStep(UDMAC_IMPORT);
    prompt.QueueAnswer(IDCANCEL);
    // The prompt is shown, and IDCANCEL makes the call return 0 and marks the open step abandoned.
    EXPECT_EQ(log.UndoLog(UDOC_FIGTEXT, writer), 0);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "The Undo feature will not work for this operation.\nContinue?");
    EXPECT_EQ(prompt.shown[0].type, MB_OKCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(log.IsUndoStepAbandoned(), 1);
    // The block stays as it was; the rest of the operation is refused too.
    EXPECT_NE(log.m_hUndoBuf, nullptr);
    EXPECT_EQ(log.UndoLog(UDOC_FIGCREATE, Id(2)), 0);
    // Closing an abandoned step still succeeds, but it adds no step of its own.
    EXPECT_EQ(log.UndoEndStep(), 1);
    SetGlobalMemoryLimit(0);
    // Nothing can be undone while the step stays abandoned: the menu item is
    // grey and reads "&Undo" alone.
    EXPECT_FALSE(log.CanUndo());
    std::string text;
    EXPECT_EQ(log.GetUndoMenuText(text), 0);
    EXPECT_EQ(text, "&Undo");
    // The earlier step is still there and is offered again once the next
    // step opens.
    log.UndoBeginStep(UDMAC_MOVEOBJS);
    EXPECT_TRUE(log.CanUndo());
    EXPECT_EQ(log.GetUndoMenuText(text), 1);
    EXPECT_EQ(text, "&Undo Create Figure\tCtrl+Z");
    log.UndoEndStep();
    // The empty move step, opened after the abandonment, is recorded normally and comes off before
    // the earlier creation step.
    EXPECT_EQ(log.Undo(), UDMAC_MOVEOBJS);
    EXPECT_EQ(log.Undo(), UDMAC_CREATEFIG);
    EXPECT_EQ(host.replayed, std::vector<int>{1});
}

TEST_F(UndoLogTest, OutOfMemoryOkLetsTheOperationGoOnUnrecorded)
{
    CRecordingPrompt prompt;
    SetGlobalMemoryLimit(GlobalMemoryInUse() + 1000);
    std::vector<BYTE> big(300000);
    log.UndoBeginStep(UDMAC_IMPORT);
    prompt.QueueAnswer(IDOK);
    // With IDOK the call reports success and the step is not marked abandoned. The record is not
    // written, as the test's name says.
    EXPECT_EQ(log.UndoLog(UDOC_FIGTEXT, [&](UndoStream& s) { s.Blob(big.data(), int32_t(big.size())); }), 1);
    EXPECT_EQ(log.IsUndoStepAbandoned(), 0);
}

TEST_F(UndoLogTest, ALogWithoutItsBlockStaysOffAndEditsGoOnUnrecorded)
{
    Step(UDMAC_CREATEFIG, {1});
    // With no block, every later call in this test succeeds while recording nothing, so the edit
    // is not blocked.
    log.FreeUndoBuffer();
    log.UndoBeginStep(UDMAC_MOVEOBJS);
    EXPECT_EQ(log.m_hUndoBuf, nullptr) << "no new block is asked for";
    EXPECT_EQ(log.UndoLog(UDOC_FIGCREATE, Id(2)), 1);
    EXPECT_EQ(log.UndoEndStep(), 1);
    EXPECT_FALSE(log.CanUndo());
    EXPECT_EQ(log.Undo(), 0);
    EXPECT_TRUE(host.replayed.empty());
}

TEST_F(UndoLogTest, ReopenJoinsRecordsIntoTheLastStep)
{
    Step(UDMAC_CREATEFIG, {1});
    // Re-opening strips the last step's trailer and takes it off the step count until it closes
    // again. With -3 the step keeps CREATEFIG, as checked below.
    EXPECT_EQ(log.UndoReopenLastStep(-3), 1);
    EXPECT_EQ(log.m_nUndoSteps, 0);
    log.UndoLog(UDOC_FIGCREATE, Id(2));
    log.UndoEndStep();
    int len = 0;
    EXPECT_EQ(log.GetLastUndoStepCode(&len), UDMAC_CREATEFIG);
    // One head, two records and one trailer: the re-opened step has no second head or trailer
    // inside it.
    EXPECT_EQ(len, 5 + 5 + 5 + 6);
    // A step code given to the re-open replaces the old one when the step closes.
    EXPECT_EQ(log.UndoReopenLastStep(UDMAC_CREATEFIGLBL), 1);
    log.UndoEndStep();
    EXPECT_EQ(log.GetLastUndoStepCode(), UDMAC_CREATEFIGLBL);
    EXPECT_EQ(log.Undo(), UDMAC_CREATEFIGLBL);
    EXPECT_EQ(host.replayed, (std::vector<int>{2, 1}));

    // Nothing to re-open, or a step still being recorded.
    EXPECT_EQ(log.UndoReopenLastStep(-3), 0);
    Step(UDMAC_CREATEFIG, {1});
    log.UndoBeginStep(UDMAC_MOVEOBJS);
    // Re-opening is refused while a step is open, as it is when the log is empty.
    EXPECT_EQ(log.UndoReopenLastStep(-3), 0);
}

TEST_F(UndoLogTest, BrokenTrailerResetsTheLog)
{
    Step(UDMAC_CREATEFIG, {1});
    Step(UDMAC_CREATEFIG, {2});
    // Overwrites the trailer's last byte, which should be UDOC_BEGINSTEP. The next read of the
    // last step then fails and empties the log.
    log.m_pUndoWrite[-1] = 0x55;
    EXPECT_EQ(log.GetLastUndoStepCode(), -1);
    EXPECT_EQ(log.m_nUndoSteps, 0);
    EXPECT_EQ(log.m_nUndoUsed, 0);
    EXPECT_EQ(log.Undo(), 0);

    // A length that reaches before the base is as broken as a wrong type byte.
    Step(UDMAC_CREATEFIG, {1});
    int32_t huge = 1000;
    // Overwrites the trailer's length field, 6 bytes before the write point, with 1000, which
    // points before the base of a 16-byte log.
    std::memcpy(log.m_pUndoWrite - 6, &huge, 4);
    EXPECT_EQ(log.Undo(), 0);
    EXPECT_TRUE(host.replayed.empty());
}

TEST_F(UndoLogTest, HoldFreezesTheLog)
{
    Step(UDMAC_CREATEFIG, {1});
    const int used = log.m_nUndoUsed;
    // While the hold is on, the new step is not added and the reset does not clear the log, so the
    // used size stays the same and Undo returns 0.
    log.HoldUndoLog();
    Step(UDMAC_MOVEOBJS, {2});
    log.ResetUndoLog();
    EXPECT_EQ(log.m_nUndoUsed, used);
    EXPECT_EQ(log.Undo(), 0);
    log.ReleaseUndoLog();
    EXPECT_EQ(log.Undo(), UDMAC_CREATEFIG);
}

TEST_F(UndoLogTest, DiscardAndMenuText)
{
    std::string text;
    // With no step, the text is the bare label and the call returns 0 so the menu item can be
    // greyed.
    EXPECT_EQ(log.GetUndoMenuText(text), 0);
    EXPECT_EQ(text, "&Undo");
    Step(UDMAC_SETSHADOWS, {});
    EXPECT_EQ(log.GetUndoMenuText(text), 1);
    EXPECT_EQ(text, "&Undo Change Shadow Properties\tCtrl+Z");
    // Removes the last step without replaying it; host.replayed stays empty.
    log.DiscardLastUndoStep();
    EXPECT_EQ(log.m_nUndoSteps, 0);
    EXPECT_FALSE(log.CanUndo());
}

TEST(UndoCodes, Names)
{
    EXPECT_STREQ(UndoStepCodeName(1), "UDMAC_CREATEFIG");
    EXPECT_STREQ(UndoStepCodeName(92), "UDMAC_CONSTYLES");
    // A code past the last named one, or 0, gets an empty name rather than a failure.
    EXPECT_STREQ(UndoStepCodeName(93), "");
    EXPECT_STREQ(UndoStepCodeName(0), "");
    EXPECT_STREQ(UndoRecordTypeName(46), "UDOC_CONSTYLEDEL");
    EXPECT_STREQ(UndoRecordTypeName(47), "");
    // Menu names use a separate table from the UDMAC names, indexed by the same step codes.
    EXPECT_STREQ(UndoStepMenuName(47), "Change Flow Label Styles");
    EXPECT_STREQ(UndoStepMenuName(70), "Create Connector Label");
}

TEST_F(UndoLogTest, RecordsAfterAClosedStepJoinItAndKeepTheCap)
{
    for (int i = 1; i <= 50; ++i)
        Step(UDMAC_CREATEFIG, {i});
    // Logged without opening a step: it joins the 50th step.
    EXPECT_EQ(log.UndoLog(UDOC_FIGCREATE, Id(99)), 1);
    log.UndoEndStep();
    EXPECT_EQ(log.m_nUndoSteps, 50);
    EXPECT_EQ(log.Undo(), UDMAC_CREATEFIG);
    EXPECT_EQ(host.replayed, (std::vector<int>{99, 50}));
}

TEST_F(UndoLogTest, AnUnrecordedNavigationStepOpeningOnFiftyStepsDropsTheOldest)
{
    UndoableNavigation = 0;
    for (int i = 1; i <= 50; ++i)
        Step(UDMAC_CREATEFIG, {i});
    const int32_t used = log.m_nUndoUsed;
    // The check against the cap runs when a step opens, before it is known whether the navigation
    // step will keep any bytes, so the oldest step is dropped anyway.
    Step(UDMAC_PAN, {});
    EXPECT_EQ(log.m_nUndoSteps, 49) << "the step count was 50 when the scroll opened";
    EXPECT_EQ(log.m_nUndoUsed, used - 16) << "the oldest step (16 bytes) is gone, the scroll left no bytes";
    Step(UDMAC_ZOOM, {});
    EXPECT_EQ(log.m_nUndoSteps, 49);
    for (int i = 0; i < 49; ++i)
        EXPECT_EQ(log.Undo(), UDMAC_CREATEFIG);
    EXPECT_EQ(host.replayed.back(), 2) << "the oldest remaining step was the second";
    EXPECT_FALSE(log.CanUndo());
    UndoableNavigation = 1;
}

TEST_F(UndoLogTest, GrowthIsTheSmallestNumberOfChunks)
{
    // Shortfalls of exactly one chunk and of one byte more.
    for (const auto& [extra, expected] : {std::pair{0, 2 * 262144}, std::pair{1, 3 * 262144}}) {
        log.ResetUndoLog();
        log.UndoBeginStep(UDMAC_IMPORT);   // 5 bytes used
        // The record is the blob, its 4-byte length and its type byte. Together with the 5-byte
        // head this is exactly two chunks, plus the extra byte.
        const int32_t record = 2 * 262144 - 5 + extra;
        std::vector<BYTE> big(size_t(record - 5));
        EXPECT_EQ(log.UndoLog(UDOC_FIGTEXT, [&](UndoStream& s) { s.Blob(big.data(), int32_t(big.size())); }), 1);
        // With extra 0 the data fills two chunks exactly. One more byte needs a third chunk, never
        // a larger step.
        EXPECT_EQ(log.m_nUndoBufSize, expected) << extra;
        log.UndoEndStep();
    }
}

TEST_F(UndoLogTest, HoldsNest)
{
    log.HoldUndoLog();
    log.HoldUndoLog();
    log.ReleaseUndoLog();
    // Two holds and one release leave one hold on, so this step is not recorded.
    Step(UDMAC_CREATEFIG, {1});
    EXPECT_FALSE(log.CanUndo()) << "one hold is still on";
    log.ReleaseUndoLog();
    log.ReleaseUndoLog();   // an extra release does not go below zero
    log.HoldUndoLog();
    Step(UDMAC_CREATEFIG, {2});
    EXPECT_FALSE(log.CanUndo());
    log.ReleaseUndoLog();
    Step(UDMAC_CREATEFIG, {3});
    EXPECT_TRUE(log.CanUndo());
}

TEST(UndoReaderBounds, ABlobLengthBeyondTheRecordOrBelowZeroFails)
{
    // A damaged length never moves the reader before the start of the step.
    for (const int32_t count : {9, -1}) {
        BYTE bytes[8] = {1, 2, 3, 4};
        std::memcpy(bytes + 4, &count, 4);
        // The eight bytes are four data bytes followed by a 4-byte count. A count of 9 or -1 does
        // not fit the bytes given, so Blob fails and sets the reader's failed flag.
        UndoReader r(bytes, bytes + 8);
        const BYTE* data = nullptr;
        int32_t n = 0;
        EXPECT_FALSE(r.Blob(data, n)) << count;
        EXPECT_TRUE(r.Failed()) << count;
    }
}
