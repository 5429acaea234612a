// The seeded property test of undo: random sequences of the document's edits
// (UndoPropertyEdits.cpp) with undos mixed in, a picture of the whole
// document before every step, each undo compared with the picture taken
// before the step it takes back (not its selection: undo keeps the selection
// the user has now, less what it took away, plus the selected objects it
// brought back with what they cascade to), and at the end every step undone
// back to the
// oldest one the log still holds. Sequences run with the navigation switch on
// and off (the 50-step cap holds either way) and with refused records
// answered Cancel, after which the document must be as before the edit.
//
// CI runs a fixed set of seeds. A longer run is started by hand:
//   KAVO_UNDO_SEQUENCES=10000 [KAVO_UNDO_FIRST_SEED=1] test_document
//     --gtest_filter='UndoProperty.*'
// A failure prints the seed and the sequence shrunk to the actions that
// still fail.
#include "DocSnapshot.h"
#include "UndoPropertyEdits.h"
#include "common/TestSupport.h"
#include "core/Settings.h"

#include <set>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>

namespace {
constexpr int kUndoAction = -1;
constexpr int kArgsPerAction = 24;

struct Action {
    int edit = kUndoAction;     // index in the edit table, or an undo
    int refuseAfter = -1;       // the record after this many finds no memory
    std::vector<uint32_t> args;
};

struct Sequence {
    uint32_t seed = 0;
    bool navigationUndo = true;
    std::vector<Action> actions;
};

struct Failure {
    size_t action;
    std::string what;
};

Sequence Generate(uint32_t seed)
{
    std::mt19937 rng(seed);
    const auto& table = UndoPropertyEditTable();
    int total = 0;
    for (const UndoPropertyEdit& e : table)
        total += e.weight;
    Sequence seq;
    seq.seed = seed;
    seq.navigationUndo = rng() % 2 == 0;
    const int length = 150 + int(rng() % 151);
    for (int i = 0; i < length; ++i) {
        Action a;
        if (rng() % 100 < 30) {
            seq.actions.push_back(a);
            continue;
        }
        int pick = int(rng() % uint32_t(total));
        for (a.edit = 0; pick >= table[size_t(a.edit)].weight; ++a.edit)
            pick -= table[size_t(a.edit)].weight;
        if (rng() % 100 < 8)
            a.refuseAfter = int(rng() % 4);
        for (int k = 0; k < kArgsPerAction; ++k)
            a.args.push_back(rng());
        seq.actions.push_back(std::move(a));
    }
    return seq;
}

// The document before a step: all but what is selected, what is selected,
// and which objects, staples and groups there are.
struct StepPicture {
    std::string document;
    std::string selection;
    std::string objects;
    std::set<int32_t> objectIds, selectedIds;
    std::set<int32_t> groupedIds;           // members of some group
    std::set<int32_t> inUnselectedGroupIds; // members of an unselected group
};

StepPicture TakeStepPicture(const CKavoDoc& doc)
{
    StepPicture p{SnapshotWithoutSelection(doc), SelectionSnapshot(doc), ObjectSetSnapshot(doc), {}, {}, {}, {}};
    for (const CDiagObj* o : *doc.m_pObjList) {
        p.objectIds.insert(o->m_nId);
        if (o->m_bSelected)
            p.selectedIds.insert(o->m_nId);
    }
    for (const CGroup* g : doc.m_groupList)
        for (const CGroup::Member& m : g->m_members) {
            p.groupedIds.insert(m.id);
            if (!g->m_bSelected)
                p.inUnselectedGroupIds.insert(m.id);
        }
    return p;
}

// What an undo that brought objects back or took them away must leave
// selected: every object it brought back that was selected when the step
// began, and what is selected now and still there. The list and the flags
// agree. An object the undo put back into a group that is not selected
// comes back unselected: a member is never selected apart from its group.
// Empty when it holds.
std::string CheckSelectionAfterObjectUndo(const CKavoDoc& doc, const StepPicture& now, const StepPicture& expected,
                                          const StepPicture& actual)
{
    std::set<int32_t> listed;
    for (const CDiagObj* o : *doc.m_pSelList)
        if (!listed.insert(o->m_nId).second)
            return "object " + std::to_string(o->m_nId) + " is twice in the selection";
    if (listed != actual.selectedIds)
        return "the selection list and the selected flags differ: " + actual.selection;
    for (int32_t id : actual.objectIds) {
        const bool keptSelected = now.selectedIds.count(id) > 0;
        const bool broughtBackSelected = !now.objectIds.count(id) && expected.selectedIds.count(id);
        if (!now.groupedIds.count(id) && actual.inUnselectedGroupIds.count(id))
            continue;
        if ((keptSelected || broughtBackSelected) && !actual.selectedIds.count(id))
            return "object " + std::to_string(id) + (keptSelected ? " selected before the undo" : " brought back selected") +
                   " is not selected: " + actual.selection;
    }
    return {};
}

// Runs one sequence on a new document; the first action whose result is not
// the one expected.
std::optional<Failure> Run(const Sequence& seq)
{
    const int savedNavigation = UndoableNavigation;
    UndoableNavigation = seq.navigationUndo ? 1 : 0;
    auto doc = std::make_unique<CKavoDoc>();
    std::optional<Failure> failure;
    auto fail = [&](size_t i, const std::string& what) {
        if (!failure)
            failure = Failure{i, what};
    };
    if (!doc->OnNewDocument()) {
        UndoableNavigation = savedNavigation;
        return Failure{0, "no new document"};
    }
    CUndoLog& log = doc->UndoLogRef();
    std::vector<StepPicture> before;   // one picture per step the log holds
    auto undoAndCompare = [&](size_t i) {
        const StepPicture now = TakeStepPicture(*doc);
        const StepPicture expected = before.empty() ? now : before.back();
        doc->UndoLastStep();
        if (!before.empty())
            before.pop_back();
        const StepPicture actual = TakeStepPicture(*doc);
        // Undoing a step that changed only what objects look like or where
        // they stand keeps the selection exactly as it is now.
        const bool objectsChanged = expected.objects != now.objects;
        const std::string selectionFault =
            objectsChanged ? CheckSelectionAfterObjectUndo(*doc, now, expected, actual) : std::string();
        if (actual.document != expected.document)
            fail(i, "undo did not give back the document before the step: " +
                        SnapshotDiff(expected.document, actual.document));
        else if (!objectsChanged && actual.selection != now.selection)
            fail(i, "undo did not keep the selection it found: " + SnapshotDiff(now.selection, actual.selection));
        else if (!selectionFault.empty())
            fail(i, "after undo: " + selectionFault);
        else if (int(before.size()) != log.m_nUndoSteps)
            fail(i, "after undo the log holds " + std::to_string(log.m_nUndoSteps) + " steps, expected " +
                        std::to_string(before.size()));
    };
    const auto& table = UndoPropertyEditTable();
    for (size_t i = 0; i < seq.actions.size() && !failure; ++i) {
        const Action& a = seq.actions[i];
        if (a.edit == kUndoAction) {
            undoAndCompare(i);
            continue;
        }
        const std::string picture = FullSnapshot(*doc);
        const StepPicture stepPicture = TakeStepPicture(*doc);
        const uint32_t recorded = log.m_nStepsRecorded;
        EditArgs args(&a.args);
        bool refused = false;
        if (a.refuseAfter >= 0) {
            CRecordingPrompt prompt;
            prompt.QueueAnswer(IDCANCEL);
            log.m_nRefuseRecordAfter = a.refuseAfter;
            table[size_t(a.edit)].run(*doc, args);
            log.m_nRefuseRecordAfter = -1;
            refused = !prompt.shown.empty();
        } else {
            table[size_t(a.edit)].run(*doc, args);
        }
        if (refused) {
            const std::string actual = FullSnapshot(*doc);
            if (actual != picture)
                fail(i, "a refused edit was not taken back: " + SnapshotDiff(picture, actual));
            if (log.m_nStepsRecorded != recorded)
                fail(i, "a refused edit left a step");
        } else if (log.m_nStepsRecorded != recorded) {
            before.push_back(stepPicture);
        }
        // The cap (or a reset) dropped the oldest steps.
        while (int(before.size()) > log.m_nUndoSteps)
            before.erase(before.begin());
        if (int(before.size()) != log.m_nUndoSteps)
            fail(i, "the log holds " + std::to_string(log.m_nUndoSteps) + " steps, expected " +
                        std::to_string(before.size()));
    }
    while (!failure && !before.empty())
        undoAndCompare(seq.actions.size());
    if (!failure && log.CanUndo())
        fail(seq.actions.size(), "steps left after undoing them all");
    doc.reset();
    UndoableNavigation = savedNavigation;
    return failure;
}

// Leaves out actions while the sequence still fails: halves first, then
// smaller chunks down to single actions.
Sequence Shrink(Sequence seq, const Failure& first)
{
    seq.actions.resize(std::min(seq.actions.size(), first.action + 1));
    // Passes over the whole sequence until none leaves anything out.
    for (bool shrunk = true; shrunk;) {
        shrunk = false;
        for (size_t chunk = std::max<size_t>(1, seq.actions.size() / 2);; chunk /= 2) {
            for (size_t i = 0; i < seq.actions.size();) {
                Sequence candidate = seq;
                const size_t end = std::min(candidate.actions.size(), i + chunk);
                candidate.actions.erase(candidate.actions.begin() + long(i), candidate.actions.begin() + long(end));
                if (std::optional<Failure> f = Run(candidate)) {
                    candidate.actions.resize(std::min(candidate.actions.size(), f->action + 1));
                    seq = std::move(candidate);
                    shrunk = true;
                } else {
                    i += chunk;
                }
            }
            if (chunk <= 1)
                break;
        }
    }
    return seq;
}

std::string Describe(const Sequence& seq, const Failure& failure)
{
    std::ostringstream out;
    out << "seed " << seq.seed << ", navigation undo " << (seq.navigationUndo ? "on" : "off") << ", "
        << seq.actions.size() << " actions:\n";
    const auto& table = UndoPropertyEditTable();
    for (size_t i = 0; i < seq.actions.size(); ++i) {
        const Action& a = seq.actions[i];
        out << "  " << i << ": " << (a.edit == kUndoAction ? "undo" : table[size_t(a.edit)].name);
        if (a.refuseAfter >= 0)
            out << " (record " << a.refuseAfter << " refused, Cancel)";
        // The first few choices (a fixed sequence may give fewer).
        for (size_t k = 0; k < std::min<size_t>(3, a.args.size()); ++k)
            out << (k == 0 ? " args " : ",") << a.args[k] % 1000;
        if (a.args.size() > 3)
            out << ",...";
        out << "\n";
    }
    out << "fails at action " << failure.action << ": " << failure.what;
    return out.str();
}

int EnvInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

void RunSeeds(uint32_t first, int count)
{
    const auto start = std::chrono::steady_clock::now();
    int failures = 0;
    for (int i = 0; i < count && failures < 3; ++i) {
        const Sequence seq = Generate(first + uint32_t(i));
        if (std::optional<Failure> f = Run(seq)) {
            ++failures;
            // KAVO_UNDO_SHRINK=0 reports the whole sequence at once.
            const Sequence small = EnvInt("KAVO_UNDO_SHRINK", 1) ? Shrink(seq, *f) : seq;
            const std::optional<Failure> again = Run(small);
            ADD_FAILURE() << Describe(small, again ? *again : *f);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("undo property: %d sequences from seed %u in %.1f s\n", count, first, seconds);
}
} // namespace

TEST(UndoProperty, RandomEditSequencesUndoExactly)
{
    // A member cut from its group comes back at the head of its members.
    docsnap::g_membersInOrder = false;
    RunSeeds(uint32_t(EnvInt("KAVO_UNDO_FIRST_SEED", 1)), EnvInt("KAVO_UNDO_SEQUENCES", 60));
    docsnap::g_membersInOrder = true;
}

namespace {
struct FixedAction {
    const char* edit;   // a name in the edit table, or "undo"
    std::vector<uint32_t> args;
};

Sequence FixedSequence(const std::vector<FixedAction>& actions)
{
    const auto& table = UndoPropertyEditTable();
    Sequence seq;
    for (const FixedAction& f : actions) {
        Action a;
        a.args = f.args;
        if (std::string(f.edit) != "undo") {
            a.edit = 0;
            while (size_t(a.edit) < table.size() && std::string(table[size_t(a.edit)].name) != f.edit)
                ++a.edit;
            EXPECT_LT(size_t(a.edit), table.size()) << f.edit;
        }
        seq.actions.push_back(std::move(a));
    }
    return seq;
}
} // namespace

// Sequences that once failed, kept with the choices their edits made.
TEST(UndoProperty, FixedSequencesUndoExactly)
{
    struct Case {
        const char* name;
        std::vector<FixedAction> actions;
    };
    const Case cases[] = {
        // A figure, a junction, a connector between them and its duplicate
        // joined at the junction: both far ends are the figure, and a join
        // that closed into a loop on it left a connection count that the
        // undo of the next step could not give back. The join is refused.
        {"join of a duplicated connector",
         {{"create figure", {930112889u, 785172534u, 3640060806u, 3722404437u, 825105450u, 104719739u,
                             4030268958u, 920860674u}},
          {"create junction", {4270159204u, 3098989405u}},
          {"create connector", {773838463u, 3080201868u, 3534966564u, 4003719357u, 3742948062u}},
          {"duplicate connector", {1064618493u}},
          {"merge at junction", {1813020665u, 987891712u}},
          {"create connector", {2769230797u, 514847714u, 3726058466u, 435651783u, 782268296u}},
          {"undo", {}},
          {"undo", {}}}},
    };
    for (const Case& c : cases)
        for (bool navigation : {false, true}) {
            Sequence seq = FixedSequence(c.actions);
            seq.navigationUndo = navigation;
            if (std::optional<Failure> f = ::Run(seq))
                ADD_FAILURE() << c.name << ": " << Describe(seq, *f);
        }
}

TEST(UndoProperty, TheGeneratorCoversEveryEdit)
{
    // Over the CI seeds every edit of the table is drawn, and refusals too.
    const auto& table = UndoPropertyEditTable();
    std::vector<int> seen(table.size());
    int refusals = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed)
        for (const Action& a : Generate(seed).actions) {
            if (a.edit != kUndoAction)
                ++seen[size_t(a.edit)];
            refusals += a.refuseAfter >= 0;
        }
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_GT(seen[i], 0) << table[i].name;
    EXPECT_GT(refusals, 0);
}
