// Pastes the bytes as the program's own clipboard data into a small
// diagram. A paste that fails leaves the document's text and undo log as
// they were; one that succeeds leaves live links only, and when it brought
// no symbols, styles or pictures its undo gives the text back byte for byte.
#include "document/CKavoDoc.h"
#include "document/CStaple.h"
#include "editing/MoveContext.h"
#include "fileformat/DiagramClipboard.h"
#include "fileformat/DiagramRecordWriter.h"
#include "keyword/KeywordHooks.h"
#include "keyword/KeywordStreams.h"
#include "platform/Prompt.h"
#include "render/ModelStartup.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {
// Answers every prompt with IDOK, so a paste never waits on a dialog.
class Answers : public IPromptService {
public:
    int ShowMessage(const std::string&, UINT) override { return IDOK; }
};

// Drops keyword trace output so the runs stay quiet.
int NoTrace(const char*, ...)
{
    return 0;
}

// The macro passes the calling line to CheckAt, so a failed check reports where it happened before
// trapping.
#define Check(ok) CheckAt(ok, __LINE__)
void CheckAt(bool ok, int line)
{
    if (!ok) {
        fprintf(stderr, "check failed at line %d\n", line);
        __builtin_trap();
    }
}

// Serialises the whole document into a string, giving a byte-exact picture to compare before and
// after the paste.
std::string Text(CKavoDoc& doc)
{
    CStringKeywordSink sink;
    doc.Serialize(&sink, nullptr);
    return sink.text;
}

// A null reference counts as live; otherwise the object must still be in the document's object
// list.
bool Live(const CKavoDoc& doc, const CDiagObj* o)
{
    return !o || doc.m_pObjList->Find(o) >= 0;
}

// Every connector's two ends, each object's group, each staple's three references and every
// selected object must point at something the document still holds.
void CheckLinks(const CKavoDoc& doc)
{
    for (CDiagObj* o : *doc.m_pObjList) {
        if (o->GetType() == kObjConnector) {
            auto* c = static_cast<CConnector*>(o);
            Check(Live(doc, c->m_pFig1) && Live(doc, c->m_pFig2));
        }
        Check(!o->m_pGroup ||
              std::find(doc.m_groupList.begin(), doc.m_groupList.end(), o->m_pGroup) != doc.m_groupList.end());
    }
    for (CDiagObj* s : *doc.m_pStapleList) {
        auto* st = static_cast<CStaple*>(s);
        Check(Live(doc, st->m_pFig1) && Live(doc, st->m_pFig2) && Live(doc, st->m_pCon));
    }
    for (CDiagObj* o : *doc.m_pSelList)
        Check(Live(doc, o));
}

// Only the entry counts of the four libraries are kept, so the defaulted == detects a library that
// grew or shrank, not one whose entries changed.
struct Libraries {
    int figSymbols, endSymbols, figStyles, conStyles;
    explicit Libraries(const CKavoDoc& d)
        : figSymbols(d.m_figSymbols.GetCount()), endSymbols(d.m_endSymbols.GetCount()),
          figStyles(d.m_figStyles.GetCount()), conStyles(d.m_conStyles.GetCount())
    {
    }
    bool operator==(const Libraries&) const = default;
};

bool AnyPicture(const CKavoDoc& doc)
{
    bool any = false;
    doc.ForEachFigure([&](const CFigure* f) { any |= f->HasPicture(); });
    return any;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Answers answers;
    // The lambda runs once per process, so the model and move context are installed a single time
    // across all rounds.
    static const bool installed = [] {
        InstallDiagramModel();
        InstallMoveContext();
        return true;
    }();
    (void)installed;
    // The prompt service and trace hook are set again each round before any document is built.
    SetPromptService(&answers);
    g_pfnKwTrace = NoTrace;

    CKavoDoc doc;
    if (!doc.OnNewDocument())
        return 0;
    CFigProps props;
    // Two figures, A and B, side by side with a connector from A to B give the paste links to
    // leave alone or break.
    auto* a = new CFigure(100, 100, 100, 200, props, -1, 0, "A", "", CFigure::CreateArgs(), &doc);
    auto* b = new CFigure(600, 100, 100, 200, props, -1, 0, "B", "", CFigure::CreateArgs(), &doc);
    if (!doc.AddFigWithId(a) || !doc.AddFigWithId(b))
        return 0;
    doc.CreateCon(a, b, -1, -1, CPoint(300, 150), CPoint(600, 150), -1, CConProps());
    // Clearing the undo log after setup means that CanUndo is true only if the paste itself logged
    // a step.
    doc.ResetUndoLog();
    const std::string before = Text(doc);
    const Libraries libraries(doc);

    const std::string clip(reinterpret_cast<const char*>(data), size);
    if (!PasteDiagramObjects(doc, clip)) {
        Check(!doc.CanUndo());
        Check(Text(doc) == before);
        return 0;
    }
    CheckLinks(doc);
    if (Libraries(doc) == libraries && !AnyPicture(doc)) {
        // Reverses only the paste step, since the log was empty before the paste.
        doc.UndoLastStep();
        CheckLinks(doc);
        const std::string after = Text(doc);
        // Both texts go to stderr before the trap, so the difference can be read from the crash
        // log.
        if (after != before) {
            fprintf(stderr, "UNDO MISMATCH\n----\n%s\n----\n%s\n", before.c_str(), after.c_str());
            __builtin_trap();
        }
    }
    return 0;
}
