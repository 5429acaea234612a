#pragma once
// The program's open diagrams, as the document manager keeps them: opening
// (an open file is activated instead of opened twice), new documents, Save,
// Save As and Save All through the documents' own open and save, and the
// seams of the application object and of the file code that ask about open
// documents (the main frame's timer 5 drives the autosave). Windows for the
// documents are the frame's: it is told through `onDocumentAdded` /
// `onDocumentClosing`.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CKavoDoc;

// Makes `doc` a new diagram (CKavoDoc::OnNewDocument): blank without a
// template, else the template's styles and settings followed by the new
// diagram wizard when it is in use. False when the template cannot be read
// (the user has been told which) or the wizard was cancelled: no diagram.
bool StartNewDiagram(CKavoDoc& doc, const std::string& templatePath);

class CKavoDocList {
public:
    static CKavoDocList& Instance();

    // Installs the application seams (open, new, active document queries) and
    // the file hooks (another open document, Save As prompt, autosave timer).
    void Install();

    CKavoDoc* OpenDocumentFile(const std::string& path);
    // The open diagram held in that file, or null.
    CKavoDoc* FindOpenDoc(const std::string& path) const;
    CKavoDoc* NewDocument(const std::string& templatePath = std::string());
    // The plain Save: a read-only or untitled document asks for a name.
    bool DoFileSave(CKavoDoc* doc);
    bool DoSaveAs(CKavoDoc* doc);
    // Save All (36538): every document in order.
    void SaveAll();
    // Before a modified document closes: "Save changes to ...?" Yes saves
    // (false when the save did not happen), No lets it go, Cancel keeps it.
    bool SaveModified(CKavoDoc* doc);
    void CloseDocument(CKavoDoc* doc);
    void CloseAll();

    CKavoDoc* Active() const { return m_pActive; }
    void SetActive(CKavoDoc* doc) { m_pActive = doc; }
    int Count() const { return int(m_docs.size()); }
    CKavoDoc* At(int i) const { return m_docs[size_t(i)].get(); }
    // An open document other than `self` that holds `path`.
    CKavoDoc* FindOther(const CKavoDoc& self, const std::string& path) const;

    // The frame's windows for documents (may be empty).
    std::function<void(CKavoDoc*)> onDocumentAdded;
    std::function<void(CKavoDoc*)> onDocumentClosing;
    // Asks for a Save As name (default: the document manager's save dialog).
    std::function<std::string(CKavoDoc*)> askSaveAsPath;

private:
    CKavoDoc* ActiveOrOwn() const;
    CKavoDoc* Adopt(std::unique_ptr<CKavoDoc> doc);

    std::vector<std::unique_ptr<CKavoDoc>> m_docs;
    CKavoDoc* m_pActive = nullptr;
};
