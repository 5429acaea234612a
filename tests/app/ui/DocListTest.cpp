// The open documents as the application keeps them: open, Save, Save As,
// Save All, the autosave timer and the refusal to save over a file that
// another window holds.
#include "app/AppSeams.h"
#include "app/ui/CKavoDocList.h"
#include "app/ui/CKavoDocTemplate.h"
#include "common/TestSupport.h"
#include "core/Settings.h"
#include "document/CKavoDoc.h"
#include "editing/ui/CKavoView.h"
#include "fileformat/DocFileHooks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class DocList : public testing::Test {
protected:
    void SetUp() override
    {
        // The list is a process-wide singleton, so documents left by an earlier test are closed
        // first; otherwise Count() and At() would see them.
        docs.CloseAll();
        // Stands in for the Save As dialog: each call adds one to asked and returns answer, so a
        // test reads asked to know whether a save needed a name.
        docs.askSaveAsPath = [this](CKavoDoc*) { ++asked; return answer; };
        docs.Install();
    }
    void TearDown() override
    {
        docs.CloseAll();
        // The hook captures this fixture, which is gone after the test, so it is cleared before
        // any later save could call it.
        docs.askSaveAsPath = nullptr;
        // AutoSave is a global setting that outlives the test and is put back to off.
        AutoSave = 0;
    }
    // Builds a file path inside the temporary folder, so Path("n.kvd") gives the folder's path
    // plus "/n.kvd"; the folder goes away with the fixture.
    std::string Path(const char* name) const { return QDir(dir.path()).filePath(name).toStdString(); }

    CKavoDocList& docs = CKavoDocList::Instance();
    QTemporaryDir dir;
    CRecordingPrompt prompt;
    std::string answer;
    int asked = 0;
};
} // namespace

TEST_F(DocList, NewDocumentIsSavedThroughSaveAsAndOpensAgain)
{
    ASSERT_TRUE(AppSeams().newDocument());
    CKavoDoc* doc = docs.Active();
    ASSERT_NE(doc, nullptr);
    answer = Path("n.kvd");
    // An untitled document has no path, so the first save calls askSaveAsPath once; the save after
    // it has a path and leaves asked at 1.
    ASSERT_TRUE(docs.DoFileSave(doc)); // untitled: asks for a name
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(AppSeams().activeDocPath(), answer);
    ASSERT_TRUE(docs.DoFileSave(doc)); // titled: saves in place
    EXPECT_EQ(asked, 1);

    // Opening the same file again activates the open document.
    EXPECT_TRUE(AppSeams().openDocumentFile(answer));
    EXPECT_EQ(docs.Count(), 1);
    docs.CloseAll();
    // After CloseAll the same path is loaded again rather than activated, and the reloaded
    // document is not read-only.
    EXPECT_TRUE(AppSeams().openDocumentFile(answer));
    EXPECT_EQ(docs.Count(), 1);
    EXPECT_EQ(docs.Active()->m_bReadOnly, 0);
}

// Saving into the file of another open diagram closes that diagram, unless
// it has changes of its own: those are not thrown away behind the user's
// back, the save is refused.
TEST_F(DocList, SavingOverAFileThatAnotherWindowHoldsClosesItUnlessChanged)
{
    ASSERT_TRUE(AppSeams().newDocument());
    CKavoDoc* first = docs.Active();
    // Gives the first document the path that the second then tries to save over.
    ASSERT_TRUE(first->OnSaveDocument(Path("one.kvd")));
    ASSERT_TRUE(AppSeams().newDocument());
    CKavoDoc* second = docs.Active();
    first->SetModifiedFlag(true);
    second->SetModifiedFlag(true);
    // Both documents are modified, so the save is refused, both stay open, and the last prompt
    // names the other window.
    EXPECT_FALSE(second->OnSaveDocument(Path("one.kvd")));
    EXPECT_EQ(docs.Count(), 2);
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_NE(prompt.shown.back().text.find("open in another window"), std::string::npos);

    // With the first document unchanged, the same save succeeds and closes it, leaving the second
    // as the only entry.
    first->SetModifiedFlag(false);
    EXPECT_TRUE(second->OnSaveDocument(Path("one.kvd")));
    ASSERT_EQ(docs.Count(), 1);
    EXPECT_EQ(docs.At(0), second);
    EXPECT_EQ(second->m_bReadOnly, 0);
}

TEST_F(DocList, SaveAllSavesEveryDocumentAndReadOnlyOnesAskForAName)
{
    ASSERT_TRUE(AppSeams().newDocument());
    ASSERT_TRUE(docs.Active()->OnSaveDocument(Path("a.kvd")));
    docs.Active()->SetModifiedFlag(true);
    ASSERT_TRUE(AppSeams().newDocument());
    // A read-only document with a path is still asked for a name, so SaveAll calls the hook once
    // and writes c.kvd; a.kvd is saved in place and its modified flag clears.
    docs.Active()->m_bReadOnly = 1;
    docs.Active()->SetPathName(Path("b.kvd"));
    answer = Path("c.kvd");
    docs.SaveAll();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(docs.At(0)->IsModified());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("c.kvd"))));
}

TEST(DocTemplate, ClosingTheLastViewOrTheProgramDeletesTheAutosaveCopy)
{
    QTemporaryDir dir;
    AutoSave = 1;
    // Each document has made its autosave copy (only such a copy is deleted).
    SetDocumentLoader([](CKavoDoc& doc, const std::string& path) {
        doc.SetPathName(path);
        doc.m_bAutoSaveCopyMade = 1;
        return true;
    });
    auto touch = [&](const char* name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly);
    };
    ASSERT_TRUE(touch("a.TMP") && touch("b.TMP"));
    {
        CKavoDocTemplate docs([] { return static_cast<CMainFrame*>(nullptr); });
        docs.InstallSeams();
        ASSERT_TRUE(docs.OpenDocumentFile(dir.filePath("a.kvd").toStdString()));
        ASSERT_TRUE(docs.OpenDocumentFile(dir.filePath("b.kvd").toStdString()));
        // Closing the last view of the first document deletes only a.TMP.
        docs.OnViewClosed(AppSeams().allDocuments()[0]);
        EXPECT_FALSE(QFile::exists(dir.filePath("a.TMP")));
        EXPECT_TRUE(QFile::exists(dir.filePath("b.TMP")));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("b.TMP")));
    SetDocumentLoader(nullptr);
    ResetAppSeams();
    AutoSave = 0;
}

TEST(DocTemplate, AViewAtPageWidthIsSavedAsTheCornerAtPageWidth)
{
    CKavoDocTemplate docs([] { return static_cast<CMainFrame*>(nullptr); });
    docs.InstallSeams();
    CKavoDoc doc;
    doc.OnNewDocument();
    CKavoView view(&doc);
    view.resize(700, 500);
    view.show();
    view.OnInitialUpdate();
    // Static so that the lambda without captures passed to SetActiveKavoViewFinder can still
    // return the view.
    static CKavoView* active = nullptr;
    active = &view;
    SetActiveKavoViewFinder([] { return active; });
    struct Case {
        bool pageWidth;
        CPoint anchor;
    } cases[] = {{true, CPoint(0, 0)}, {false, CPoint(300, 400)}};
    for (const Case& c : cases) {
        if (c.pageWidth)
            view.OnZoomPageWidth();
        else
            view.SetScrollSizesForView(c.anchor, 150.0f);
        CPoint anchor;
        float zoom = 0, pageWidthZoom = 0;
        ASSERT_TRUE(GetDocFileHooks().activeViewPlacement(doc, anchor, zoom, pageWidthZoom));
        EXPECT_EQ(anchor, c.pageWidth ? CPoint(0, 0) : view.GetViewAnchorPoint(kAnchorTopLeft));
        EXPECT_EQ(zoom == pageWidthZoom, c.pageWidth);
    }
    // The finder points at a view on the stack, so it is cleared before the view is destroyed.
    SetActiveKavoViewFinder(nullptr);
    ResetAppSeams();
}
