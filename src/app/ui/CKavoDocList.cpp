/*
 * Holds the program's open diagrams as owned documents plus one active pointer, and binds them
 * into the application seams and the document file hooks so that other code reaches them only
 * through those. Install has to run before any of those seams or hooks is called, since until then
 * they hold nothing from this list. Opening reuses a document that already holds the file; opened
 * and new documents pass through Adopt, which makes them active and tells the frame. Closing tells
 * the frame first, then destroys the document and makes the last remaining one active. Every save
 * goes through DoFileSave or DoSaveAs, and a missing name comes from askSaveAsPath.
 */
#include "app/ui/CKavoDocList.h"

#include "app/AppSeams.h"
#include "app/ui/CKavoDocManager.h"
#include "core/AppGlobals.h"
#include "core/ProgramFolders.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "dialogs/wizard/CWizardSheet.h"
#include "document/CKavoDoc.h"
#include "document/DocCommandSeams.h"
#include "fileformat/CKavoDocFile.h"
#include "fileformat/CStyleImportLoadObj.h"
#include "fileformat/DocFileHooks.h"
#include "dialogs/CPreviewFileDialog.h"
#include "platform/Prompt.h"
#include "platform/ui/DialogExec.h"

#include <QApplication>


#include <algorithm>

namespace {
constexpr UINT AFX_IDS_SAVEFILE = 0xF001;

// The default Save As prompt, which proposes the document's path and title (nothing for a null
// document). It returns an empty string on Cancel or when no file comes back, and DoSaveAs takes
// that as "no save".
std::string AskWithSaveDialog(CKavoDoc* doc)
{
    CKavoDocManager manager;
    std::vector<std::string> files;
    if (!manager.DoPromptFileName(files, AFX_IDS_SAVEFILE, false, doc ? doc->GetPathName() : std::string(),
                                  doc ? doc->GetTitle() : std::string()))
        return std::string();
    return files.empty() ? std::string() : files[0];
}
// The template chooser of File New: a template, or "Non&e (start blank)".
TemplateChoice RunTemplateDialog()
{
    // The extra button reports through `blank`. An accepted dialog with a selected file takes
    // precedence over it, and a blank choice carries an empty path.
    bool blank = false;
    CDiagramOpenDlg dlg(DialogParent(), QObject::tr("New"), GetTemplatesFolder(),
                        CDiagramOpenDlg::kFilter);
    dlg.AddExtraButton(QObject::tr("Non&e (start blank)"), &blank);
    // The wizard switch is the dialog's remembered option: it starts as the
    // user last left it and is kept whenever a diagram is to be made.
    dlg.ShowWizardBox(UseWizard != 0);
    TemplateChoice choice;
    if (CKavoDocManager::ExecFileDialog(dlg) == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
        choice.made = true;
        choice.path = dlg.selectedFiles().first().toStdString();
    } else if (blank) {
        choice.made = true;
    }
    // Only a choice that makes a diagram writes the wizard option back, so a cancelled dialog
    // leaves the remembered setting untouched.
    if (choice.made)
        UseWizard = dlg.WizardChecked() ? 1 : 0;
    return choice;
}
} // namespace

CKavoDocList& CKavoDocList::Instance()
{
    // Built on the first call. The hooks installed below call Instance() again instead of
    // capturing it.
    static CKavoDocList list;
    return list;
}

void CKavoDocList::Install()
{
    CAppSeams& s = AppSeams();
    // These lambdas capture `this`, the singleton, so they stay valid for the whole run.
    s.openDocumentFile = [this](const std::string& path) { return OpenDocumentFile(path) != nullptr; };
    s.findOpenDoc = [this](const std::string& path) { return FindOpenDoc(path); };
    // File New has put the chosen template (or none) in g_strNewTemplatePath.
    s.newDocument = [this] { return NewDocument(g_strNewTemplatePath) != nullptr; };
    // The flag that PromptForTemplate passes is ignored here.
    s.runTemplateDialog = [](bool) { return RunTemplateDialog(); };
    s.documentCount = [this] { return Count(); };
    s.allDocuments = [this] {
        std::vector<CKavoDoc*> docs;
        for (const auto& d : m_docs)
            docs.push_back(d.get());
        return docs;
    };
    // These queries use the list's own active pointer, while openLinkTarget and
    // setActiveDocTemplateName prefer the frame's active diagram (ActiveOrOwn).
    s.hasActiveDoc = [this] { return m_pActive != nullptr; };
    s.activeDocPath = [this] { return m_pActive ? m_pActive->GetPathName() : std::string(); };
    s.activeDocModified = [this] { return m_pActive && m_pActive->IsModified(); };
    s.setActiveDocModified = [this](bool m) {
        if (m_pActive)
            m_pActive->SetModifiedFlag(m);
    };
    s.activeDocCanUndo = [this] { return m_pActive && m_pActive->CanUndo(); };
    // Revert and link targets reload the active document in place (the
    // frame's active diagram when there is a frame).
    s.openLinkTarget = [this](const std::string& path, int, int) {
        CKavoDoc* doc = ActiveOrOwn();
        return doc && doc->OnOpenDocument(path);
    };
    s.setActiveDocTemplateName = [this](const std::string& name) {
        if (CKavoDoc* doc = ActiveOrOwn())
            doc->m_strTemplate = name;
    };

    DocFileHooks& h = GetDocFileHooks();
    h.findOtherDocument = [](const CKavoDoc& self, const std::string& path) {
        return Instance().FindOther(self, path);
    };
    h.closeOtherDocument = [this](CKavoDoc& doc) { CloseDocument(&doc); };
    // askSaveAsPath is looked up on every call, so a prompt assigned later still takes effect.
    h.askSaveAsPath = [](CKavoDoc& doc) { return Instance().askSaveAsPath(&doc); };
    // The save dialog becomes the default only when no prompt was set before Install, so an
    // earlier assignment is kept.
    if (!askSaveAsPath)
        askSaveAsPath = &AskWithSaveDialog;
}

CKavoDoc* CKavoDocList::ActiveOrOwn() const
{
    // The frame's active diagram wins; m_pActive is used only when the frame reports none.
    CKavoDoc* doc = GetActiveKavoDoc();
    return doc ? doc : m_pActive;
}

CKavoDoc* CKavoDocList::Adopt(std::unique_ptr<CKavoDoc> doc)
{
    CKavoDoc* raw = doc.get();
    m_docs.push_back(std::move(doc));
    // The document is made active before onDocumentAdded runs, so the frame's handler already sees
    // it as the active one.
    m_pActive = raw;
    if (onDocumentAdded)
        onDocumentAdded(raw);
    return raw;
}

CKavoDoc* CKavoDocList::FindOpenDoc(const std::string& path) const
{
    // An untitled document (empty path) never matches, so two unsaved diagrams are never taken for
    // one file.
    for (const auto& d : m_docs)
        if (!d->GetPathName().empty() && SameFilePath(d->GetPathName(), path))
            return d.get();
    return nullptr;
}

CKavoDoc* CKavoDocList::OpenDocumentFile(const std::string& path)
{
    // A file that is already open is only made active. It is not reloaded, onDocumentAdded is not
    // called again, and no pending message is shown.
    if (CKavoDoc* open = FindOpenDoc(path)) {
        m_pActive = open;
        return open;
    }
    auto doc = std::make_unique<CKavoDoc>();
    // A failed load leaves the list as it was; the unique_ptr frees the unused document.
    if (!doc->OnOpenDocument(path))
        return nullptr;
    CKavoDoc* opened = Adopt(std::move(doc));
    // Whatever the load left for the user is shown once, now that the
    // diagram is open.
    opened->ShowPendingMessage();
    return opened;
}

CKavoDoc* CKavoDocList::NewDocument(const std::string& templatePath)
{
    auto doc = std::make_unique<CKavoDoc>();
    // A template that cannot be read, or a cancelled wizard, discards the document without adding
    // it.
    if (!StartNewDiagram(*doc, templatePath))
        return nullptr;
    return Adopt(std::move(doc));
}

bool StartNewDiagram(CKavoDoc& doc, const std::string& templatePath)
{
    // The document reaches the template reader and the wizard through its
    // seams; they are set here, where every new diagram starts.
    DocCommandSeams& seams = GetDocCommandSeams();
    // The seams are set again for every new diagram, so each one starts with this reader and
    // wizard.
    seams.loadTemplate = &LoadTemplateFile;
    seams.runNewDiagramWizard = [](CKavoDoc& d, const std::string& path) {
        return RunNewDiagramWizard(DialogParent(), d, path);
    };
    return doc.OnNewDocument(templatePath);
}

bool CKavoDocList::DoSaveAs(CKavoDoc* doc)
{
    if (!doc || !askSaveAsPath)
        return false;
    const std::string path = askSaveAsPath(doc);
    // An empty name (the prompt was cancelled) returns false without saving anything.
    return !path.empty() && doc->OnSaveDocument(path);
}

bool CKavoDocList::DoFileSave(CKavoDoc* doc)
{
    if (!doc)
        return false;
    // An untitled document, or one that is both locked and read-only, goes through Save As instead
    // of overwriting.
    if (doc->GetPathName().empty() || (doc->m_bLockFile && doc->m_bReadOnly))
        return DoSaveAs(doc);
    return doc->OnSaveDocument(doc->GetPathName());
}

void CKavoDocList::SaveAll()
{
    // Each document is saved in list order. A failed or cancelled save does not stop the ones
    // after it.
    for (CKavoDoc* doc : AppSeams().allDocuments())
        DoFileSave(doc);
}

bool CKavoDocList::SaveModified(CKavoDoc* doc)
{
    // A null or unmodified document lets the close go ahead without asking.
    if (!doc || !doc->IsModified())
        return true;
    // The name is the file system's bytes; the question is shown as text.
    const std::string name = ShownPath(doc->GetPathName().empty() ? doc->GetTitle() : doc->GetPathName());
    switch (ShowPrompt("Save changes to " + name + "?", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return false;
    case IDNO: return true;
    // Yes, and any answer other than Cancel or No, saves; the close then goes ahead only if that
    // save succeeded.
    default: return DoFileSave(doc);
    }
}

CKavoDoc* CKavoDocList::FindOther(const CKavoDoc& self, const std::string& path) const
{
    for (CKavoDoc* d : AppSeams().allDocuments())
        if (d != &self && !d->GetPathName().empty() && SameFilePath(d->GetPathName(), path))
            return d;
    return nullptr;
}

void CKavoDocList::CloseDocument(CKavoDoc* doc)
{
    // A pointer that is not in the list is ignored, so closing the same document twice does
    // nothing the second time.
    const auto it = std::find_if(m_docs.begin(), m_docs.end(), [&](const auto& d) { return d.get() == doc; });
    if (it == m_docs.end())
        return;
    // The frame hears of the close while the document still exists. The erase below then destroys
    // it.
    if (onDocumentClosing)
        onDocumentClosing(doc);
    doc->OnCloseDocument();
    m_docs.erase(it);
    if (m_pActive == doc)
        m_pActive = m_docs.empty() ? nullptr : m_docs.back().get();
}

void CKavoDocList::CloseAll()
{
    // Closing from the back means each call erases the last element, so no iterator is held across
    // the erase.
    while (!m_docs.empty())
        CloseDocument(m_docs.back().get());
}

