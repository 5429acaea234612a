/*
 * Tests the link history and the hyperlink commands built on it. CLinkHistory is checked alone as
 * a 20-slot ring: it drops its oldest entry when full, drops forward entries on a new visit, and
 * keeps the current position on its entry across removals. The commands reach documents only
 * through the shared LinkServices hooks (active document, open, URL test, dialog), which each test
 * replaces with lambdas. They also use the shared LinkHistory(), which outlives a test, so some
 * tests clear it first and reset the hooks at the end. A CRecordingPrompt answers queued message
 * boxes and records their text, and a beep handler counts beeps.
 */
#include "DocTestSupport.h"
#include "common/FakeAppContext.h"
#include "common/TestSupport.h"

#include "core/AppContext.h"
#include "core/MessageBeep.h"
#include "core/Settings.h"
#include "document/CLinkHistory.h"
#include "document/HyperlinkCommands.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Lists the live entries from oldest to newest by starting at Head() and stepping one slot Count()
// times, so ring wraparound is hidden from the assertions.
std::vector<std::string> Entries(const CLinkHistory& h)
{
    std::vector<std::string> out;
    int slot = h.Head();
    for (int i = 0; i < h.Count(); ++i, h.Step(slot, 1))
        out.push_back(h.At(slot));
    return out;
}

// Counts message beeps; tests reset it and install a handler that increments it, then compare
// totals after commands that have nothing to act on.
int g_beeps = 0;

// A new diagram saved under the path, made the link services' active one.
LinkServices& ActivateSaved(CKavoDoc& doc, const char* path = "/d/a.kvd")
{
    doc.OnNewDocument();
    doc.SetPathName(path, false);
    LinkServices& s = GetLinkServices();
    // The lambda captures the document by reference, so the hook dangles once the document is
    // destroyed; callers reset the services before it goes.
    s.activeDoc = [&doc] { return &doc; };
    return s;
}

} // namespace

TEST(LinkHistory, RingDropsTheOldestAndForwardEntries)
{
    CLinkHistory h;
    // 21 visits into 20 slots: "d1" is pushed out, so the oldest left is "d2" and the current one
    // is "d21".
    for (int i = 1; i <= 21; ++i)
        h.SetVisitedLink("d" + std::to_string(i));
    EXPECT_EQ(h.Count(), 20);
    EXPECT_EQ(Entries(h).front(), "d2");
    EXPECT_EQ(h.At(h.Current()), "d21");
    // The ring has 20 slots: slot 20 is never an entry, even with the head moved on.
    for (int bad : {-1, 20}) {
        EXPECT_FALSE(h.IsValidSlot(bad)) << bad;
        // An invalid slot removes nothing and reports zero removed entries.
        EXPECT_EQ(h.RemoveAt(bad), 0) << bad;
    }
    EXPECT_TRUE(h.IsValidSlot(0));
    EXPECT_EQ(h.Count(), 20);

    std::string s;
    ASSERT_TRUE(h.GetBackLink(s, true));
    // Two steps back from "d21" land on "d19", leaving "d20" and "d21" ahead as forward entries.
    ASSERT_TRUE(h.GetBackLink(s, true));
    EXPECT_EQ(s, "d19");
    h.SetVisitedLink("d19");  // the current entry: nothing changes
    EXPECT_EQ(h.Count(), 20);
    // 20 entries minus the 2 forward ones plus "new" gives 19, with "new" last and nothing left
    // forward.
    h.SetVisitedLink("new");  // the two forward entries go
    EXPECT_EQ(h.Count(), 19);
    EXPECT_EQ(Entries(h).back(), "new");
    EXPECT_FALSE(h.GetForwardLink(s, false));
    // An empty link is not recorded.
    h.SetVisitedLink("");
    EXPECT_EQ(h.Count(), 19);
}

TEST(LinkHistory, RemovingKeepsCurrentOnItsEntry)
{
    CLinkHistory h;
    for (const char* d : {"a", "b", "a", "c", "d"})
        h.SetVisitedLink(d);
    std::string s;
    // From "d", one step back makes "c" current.
    h.GetBackLink(s, true);  // at "c"
    // Both "a" entries go, and current still names "c" though its slot may have shifted.
    EXPECT_EQ(h.RemoveAll("a"), 2);
    EXPECT_EQ(Entries(h), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(h.At(h.Current()), "c");
    // Only 3 slots hold entries, so slot 17 removes nothing.
    EXPECT_EQ(h.RemoveAt(17), 0);
    // The last entry, being current, steps current back.
    h.GetForwardLink(s, true);
    // Forward moved current to "d", the last slot; removing it leaves "c" current.
    EXPECT_EQ(h.RemoveAt(h.LastSlot()), 1);
    EXPECT_EQ(h.At(h.Current()), "c");
    h.RemoveAll("b");
    h.RemoveAll("c");
    EXPECT_EQ(h.Count(), 0);
    // Emptying the ring resets both head and current to slot 0, and Back then has nothing to
    // return.
    EXPECT_EQ(h.Head(), 0);
    EXPECT_EQ(h.Current(), 0);
    EXPECT_FALSE(h.GetBackLink(s, false));
}

TEST(HyperlinkCommands, FollowBackAndFailures)
{
    CRecordingPrompt prompt;
    g_beeps = 0;
    SetMessageBeepHandler([](UINT) { ++g_beeps; });
    // Two saved diagrams stand in for files; the open hook switches the active diagram only for a
    // path in this map and fails for any other.
    std::map<std::string, std::unique_ptr<CKavoDoc>> docs;
    for (const char* p : {"/d/a.kvd", "/d/b.kvd"}) {
        docs[p] = std::make_unique<CKavoDoc>();
        docs[p]->OnNewDocument();
        docs[p]->SetPathName(p, false);
    }
    CKavoDoc* active = docs["/d/a.kvd"].get();
    LinkServices& s = GetLinkServices();
    s.activeDoc = [&] { return active; };
    s.open = [&](const std::string& link, int) {
        auto it = docs.find(link);
        if (it == docs.end())
            return false;
        active = it->second.get();
        return true;
    };
    CFigure* fig = NewFig(*active, 0, 0);
    fig->m_strLink = "/d/b.kvd";
    LinkFollow(fig);
    EXPECT_EQ(active->GetPathName(), "/d/b.kvd");
    // Following the link records both the diagram left and the one reached.
    EXPECT_EQ(LinkHistory().Count(), 2);
    CmdLinkBack();
    EXPECT_EQ(active->GetPathName(), "/d/a.kvd");
    // Back at the oldest entry does nothing but beep.
    CmdLinkBack();  // at the oldest entry
    EXPECT_EQ(g_beeps, 1);

    // A link that no longer opens leaves the history and offers a re-definition.
    fig->m_strLink = "/d/gone.kvd";
    // Answers No to the re-definition prompt, so no dialog follows.
    prompt.QueueAnswer(IDNO);
    LinkFollow(fig);
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_NE(prompt.shown.back().text.find("/d/gone.kvd is no longer valid"), std::string::npos);
    // Steps slots 0 to Count()-1 directly rather than from Head().
    for (int i = 0; i < LinkHistory().Count(); ++i)
        EXPECT_NE(LinkHistory().At(i), "/d/gone.kvd");

    // An unsaved diagram asks for a save first.
    active->SetPathName("", false);
    CmdLinkForward();
    EXPECT_NE(prompt.shown.back().text.find("Save or SaveAs"), std::string::npos);
    // NewFig's figure was never added to a document here, so the test deletes it.
    delete fig;
}

TEST(HyperlinkCommands, SettingLinksRemembersTheFolderButNotForJunctions)
{
    CKavoDoc doc;
    doc.OnNewDocument();
    doc.SetPathName("/work/diagrams/main.kvd", false);
    LinkServices& s = GetLinkServices();
    s.activeDoc = [&] { return &doc; };
    // Any text starting with "http" counts as a URL.
    s.looksLikeUrl = [](const std::string& t) { return t.rfind("http", 0) == 0; };
    int prompt = 0;
    std::string typed = "sub/part.kvd";
    // Records which prompt id the command asks with and answers OK with the typed text.
    s.hyperlinkDialog = [&](std::string& text, int id, bool& remove) {
        prompt = id;
        text = typed;
        remove = false;
        return true;
    };
    CFigure* fig = NewFig(doc, 0, 0);
    SetHyperlinkDlg(fig);
    EXPECT_EQ(fig->m_strLink, "sub/part.kvd");
    EXPECT_EQ(prompt, 576);
    // A relative link is resolved against the diagram's folder, and that folder is remembered in
    // LinkDir.
    EXPECT_EQ(LinkDir, "/work/diagrams/sub");
    typed = "http://example.org/x";
    // A null figure sets the diagram's parent link instead, asked with a different prompt id.
    SetHyperlinkDlg(nullptr);
    EXPECT_EQ(*doc.GetParentLinkRec(), "http://example.org/x");
    EXPECT_EQ(prompt, 577);
    // A URL leaves the remembered folder unchanged.
    EXPECT_EQ(LinkDir, "/work/diagrams/sub");
    delete fig;
}

// Remove in the dialog clears the figure's link or the parent link; Cancel
// keeps it and leaves the diagram unmodified.
TEST(HyperlinkCommands, RemoveClearsTheLinkAndCancelKeepsIt)
{
    CKavoDoc doc;
    // Each row gives the dialog's OK and Remove answers and the link expected afterwards, starting
    // from "x.kvd": Cancel keeps it, OK with Remove clears it, and plain OK keeps the unchanged
    // text.
    LinkServices& s = ActivateSaved(doc);
    bool ok = true, removeChosen = false;
    // The dialog leaves the shown text as it is.
    s.hyperlinkDialog = [&](std::string&, int, bool& remove) {
        remove = removeChosen;
        return ok;
    };
    CFigure* fig = NewFig(doc, 0, 0);
    const struct {
        bool ok, remove;
        const char* link;
    } rows[] = {{false, true, "x.kvd"}, {true, true, ""}, {true, false, "x.kvd"}};
    for (CFigure* target : {fig, static_cast<CFigure*>(nullptr)})
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << (target ? "figure " : "parent ") << row.ok << row.remove);
            // Binds to the figure's link or, for the null target, to the diagram's parent link, so
            // one loop checks both.
            std::string& link = target ? target->m_strLink : *doc.GetParentLinkRec();
            link = "x.kvd";
            doc.SetModifiedFlag(false);
            ok = row.ok;
            removeChosen = row.remove;
            SetHyperlinkDlg(target);
            EXPECT_EQ(link, row.link);
            // Only an OK, with or without Remove, marks the diagram modified.
            EXPECT_EQ(doc.IsModified(), row.ok);
        }
    delete fig;
    ResetLinkServices();
}

TEST(HyperlinkCommands, OpenAndSetWorkOnTheFirstSelectedFigure)
{
    CRecordingPrompt prompt;
    g_beeps = 0;
    SetMessageBeepHandler([](UINT) { ++g_beeps; });
    CKavoDoc doc;
    LinkServices& s = ActivateSaved(doc);
    std::vector<std::string> opened;
    s.open = [&](const std::string& link, int follow) {
        opened.push_back(link + ":" + std::to_string(follow));
        return true;
    };
    int dialogs = 0;
    s.hyperlinkDialog = [&](std::string& text, int, bool& remove) {
        ++dialogs;
        text = "http://example.org";
        remove = false;
        return true;
    };
    // With nothing selected both commands beep: two beeps.
    CmdOpenHyperlink();  // nothing selected
    CmdSetHyperlink();
    EXPECT_EQ(g_beeps, 2);
    CFigure* fig = NewFig(doc, 0, 0);
    ASSERT_TRUE(doc.AddFigWithId(fig));
    doc.AddFigToSel(fig, 2, false);
    CmdSetHyperlink();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(fig->m_strLink, "http://example.org");
    CmdOpenHyperlink();
    // The open hook receives the link and a follow value of 1.
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.org:1"}));
    // With no active diagram, Open beeps instead of opening.
    s.activeDoc = [] { return static_cast<CKavoDoc*>(nullptr); };
    CmdOpenHyperlink();
    EXPECT_EQ(g_beeps, 3);

    // Grouped, the figure is followed by Open and passed by (a beep) by Set.
    s.activeDoc = [&] { return &doc; };
    CFigure* other = NewFig(doc, 400, 0);
    ASSERT_TRUE(doc.AddFigWithId(other));
    other->m_strLink = fig->m_strLink;
    doc.AddFigToSel(other, 2, false);
    // Grouping the two selected figures makes the first one part of a group.
    doc.OnGroup();
    ASSERT_TRUE(fig->IsInGroup());
    // Set skips a grouped figure: no dialog, one more beep.
    CmdSetHyperlink();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(g_beeps, 4);
    // Open still follows the grouped figure's link, so a second open is recorded.
    CmdOpenHyperlink();
    EXPECT_EQ(opened.size(), 2u);
    ResetLinkServices();
}

// Every hyperlink command first closes the text editor of the active view,
// whether or not it then finds something to do.
TEST(HyperlinkCommands, EveryCommandClosesTheTextEditorFirst)
{
    const std::pair<const char*, void (*)()> commands[] = {
        {"open", &CmdOpenHyperlink}, {"set", &CmdSetHyperlink}, {"back", &CmdLinkBack},
        {"forward", &CmdLinkForward}, {"parent", &LinkParent}, {"set parent", &LinkParentSet},
    };
    // Each command gets a fresh view whose editor is open, and runs with that view's context
    // installed, which is removed afterwards.
    for (const auto& [name, command] : commands) {
        FakeEditorView view;
        view.editorOpen = true;
        FakeAppContext ctx;
        ctx.view = &view;
        SetAppContext(&ctx);
        command();
        SetAppContext(nullptr);
        EXPECT_EQ(view.closed, 1) << name;
    }
}

// A Back or Forward whose target no longer opens leaves the user on the
// diagram he was at, drops every entry of the target and says so.
TEST(HyperlinkCommands, AFailedWalkKeepsTheUserWhereHeWas)
{
    CRecordingPrompt prompt;
    SetMessageBeepHandler([](UINT) {});
    CKavoDoc doc;
    LinkServices& s = ActivateSaved(doc);
    // Every open fails, so every walk target counts as gone.
    s.open = [](const std::string&, int) { return false; };
    const struct {
        const char* name;
        void (*command)();
        std::vector<std::string> visits;
        int backs;
        std::vector<std::string> left;
    } rows[] = {
        {"forward", &CmdLinkForward, {"/d/a.kvd", "/d/gone.kvd", "/d/y.kvd"}, 2, {"/d/a.kvd", "/d/y.kvd"}},
        {"back", &CmdLinkBack, {"/d/x.kvd", "/d/gone.kvd", "/d/a.kvd"}, 0, {"/d/x.kvd", "/d/a.kvd"}},
    };
    // In each row current ends up on "/d/a.kvd": two backs from "/d/y.kvd" for Forward, none for
    // Back. The command's target is "/d/gone.kvd", which is dropped while current stays on
    // "/d/a.kvd".
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LinkHistory().Clear();
        for (const std::string& v : row.visits)
            LinkHistory().SetVisitedLink(v);
        std::string at;
        for (int i = 0; i < row.backs; ++i)
            LinkHistory().GetBackLink(at, true);
        row.command();
        EXPECT_EQ(Entries(LinkHistory()), row.left);
        EXPECT_EQ(LinkHistory().At(LinkHistory().Current()), "/d/a.kvd");
        ASSERT_FALSE(prompt.shown.empty());
        EXPECT_EQ(prompt.shown.back().text, "Unable to open hyperlink to /d/gone.kvd.");
    }
    ResetLinkServices();
}

// A figure link that no longer opens leaves the history wherever it stood,
// not only next to the diagram the user is at; on No nothing else happens.
TEST(HyperlinkCommands, AFailedFigureLinkLeavesEveryEntryOfItsText)
{
    CRecordingPrompt prompt;
    CKavoDoc doc;
    LinkServices& s = ActivateSaved(doc);
    s.open = [](const std::string&, int) { return false; };
    int dialogs = 0;
    // Counts dialog calls and cancels; the comma expression returns false after incrementing.
    s.hyperlinkDialog = [&](std::string&, int, bool&) { return ++dialogs, false; };
    LinkHistory().Clear();
    // Three entries of the gone link, separated by others, test that removal is not limited to the
    // entries near current.
    for (const char* v : {"/d/gone.kvd", "/d/x.kvd", "/d/gone.kvd", "/d/y.kvd", "/d/gone.kvd", "/d/z.kvd"})
        LinkHistory().SetVisitedLink(v);
    std::unique_ptr<CFigure> fig(NewFig(doc, 0, 0));
    fig->m_strLink = "/d/gone.kvd";
    prompt.QueueAnswer(IDNO);
    LinkFollow(fig.get());
    // All three gone entries leave, and the active diagram is recorded as the newest entry and
    // made current.
    EXPECT_EQ(Entries(LinkHistory()), (std::vector<std::string>{"/d/x.kvd", "/d/y.kvd", "/d/z.kvd", "/d/a.kvd"}));
    EXPECT_EQ(LinkHistory().At(LinkHistory().Current()), "/d/a.kvd");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "The hyperlink to /d/gone.kvd is no longer valid.\n"
                                    "The file may have been moved or deleted. Re-define the link?");
    // Answering No shows no dialog and keeps the figure's link text.
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(fig->m_strLink, "/d/gone.kvd");
    ResetLinkServices();
}

// A parent link that no longer opens leaves the history and, on Yes, opens
// the dialog for the parent link.
TEST(HyperlinkCommands, AFailedParentLinkOffersItsRedefinition)
{
    CRecordingPrompt prompt;
    CKavoDoc doc;
    doc.OnNewDocument();
    doc.SetPathName("/d/a.kvd", false);
    *doc.GetParentLinkRec() = "/d/gone.kvd";
    LinkServices& s = GetLinkServices();
    s.activeDoc = [&] { return &doc; };
    s.open = [](const std::string&, int) { return false; };
    int promptId = 0;
    s.hyperlinkDialog = [&](std::string& text, int id, bool& remove) {
        promptId = id;
        text = "/d/parent.kvd";
        remove = false;
        return true;
    };
    // The history holds the parent link's target before the failing follow.
    LinkHistory().SetVisitedLink("/d/gone.kvd");
    // Answering Yes leads into the parent link dialog.
    prompt.QueueAnswer(IDYES);
    LinkParent();
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_EQ(prompt.shown.back().text, "The hyperlink to the parent /d/gone.kvd is no longer valid.\n"
                                        "The file may have been moved or deleted. Re-define the link?");
    // The gone entry is dropped and only the active diagram remains.
    EXPECT_EQ(Entries(LinkHistory()), std::vector<std::string>{"/d/a.kvd"});
    // Re-definition uses the parent link's prompt and stores the dialog's text as the new parent
    // link.
    EXPECT_EQ(promptId, int(IDS_CHOOSE_PARENT_LINK));
    EXPECT_EQ(*doc.GetParentLinkRec(), "/d/parent.kvd");
    ResetLinkServices();
}
