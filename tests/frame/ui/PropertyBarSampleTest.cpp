// The property bar on a diagram opened from its file, as the user reaches
// it: the first-start sample in the main window, "Check stock" clicked with
// the mouse in select mode. Its symbol is given no text boxes of its own, as
// symbols from elsewhere may have none (the text fills the figure), and the
// bar's text controls serve it all the same:
// each is enabled, changes the figure in one step that is saved with the
// diagram, and undo takes the diagram back to the text last saved.
#include "BarTestSupport.h"
#include "common/DiagramFixture.h"
#include "common/DocText.h"
#include "common/TestSupport.h"
#include "controls/CColorDropButton.h"
#include "controls/PaletteLayout.h"
#include "core/CAppProfile.h"
#include "core/Settings.h"
#include "core/UIMode.h"
#include "core/Units.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/CTextDialog.h"
#include "fileformat/DiagramRecordWriter.h"
#include "frame/ui/CCustomToolBar.h"
#include "frame/ui/CMainFrame.h"
#include "keyword/KeywordStreams.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
constexpr int kUndo = 57643;

CFigure* FigureWithText(CKavoDoc& doc, const std::string& text)
{
    for (CDiagObj* o : *doc.m_pObjList)
        if (o->GetType() == kObjFigure && static_cast<CFigure*>(o)->m_strText.find(text) != std::string::npos)
            return static_cast<CFigure*>(o);
    return nullptr;
}

struct PropertyBarSampleTest : testing::Test {
    CTempProfile profile;
    SavedBarSettings savedBars;
    CRecordingPrompt prompt;
    DiagramFixture fx;
    std::unique_ptr<CMainFrame> frame;
    CKavoView* view = nullptr;
    CFigure* check = nullptr;
    std::string opened;

    void SetUp() override
    {
        SetScreenPixelHeightForTest(768);
        ScreenHeight = 9.0;
        ShowStdToolBar = ShowPropertyBar = 1;
        CollapsedStyleBar = 0;
        g_nUIMode = 0;
        frame = std::make_unique<CMainFrame>();
        frame->resize(1280, 800);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        ASSERT_TRUE(fx.doc.OpenDocumentUnlocked(KAVO_RESOURCE_DIR "/Samples/InitialSample.kvd", false));
        view = new CKavoView(&fx.doc);
        frame->AddViewFrame(view, "InitialSample.kvd");
        QApplication::processEvents();
        check = FigureWithText(fx.doc, "Check stock");
        ASSERT_NE(check, nullptr);
        CFigSymbol* symbol = fx.doc.m_figSymbols.GetAt(check->m_props.Symbol);
        ASSERT_TRUE(symbol && symbol == check->GetSymbol());
        symbol->m_nTextBoxes = 0;
        symbol->m_nTextBoxPos = -1;
        ASSERT_FALSE(check->HasTextAreas()) << "the text shows in the whole figure";
        fx.doc.ResetUndoLog();
        fx.doc.SetModifiedFlag(false);
        opened = DocText(fx.doc);
        // Select mode's click on the figure, as the user makes it.
        const CPoint at = view->LogicalPtToClient(check->m_rect.CenterPoint());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(at.x, at.y));
        ASSERT_EQ(fx.doc.GetSelCount(), 1);
        ASSERT_TRUE(check->m_bSelected);
        frame->OnIdleUpdateCmdUI();
    }
    void TearDown() override
    {
        SaveShot(testing::UnitTest::GetInstance()->current_test_info()->name(), frame.get());
        g_nUIMode = 0;
        SetScreenPixelHeightForTest(0);
    }
    CCustomToolBar* Bar() const { return frame->PropertyBar(); }
    QWidget* Item(unsigned command) const { return Bar()->ItemWidget(Bar()->Buttons().IndexOf(command)); }
};

struct SampleRow {
    const char* name;
    std::function<void(PropertyBarSampleTest&)> use;
    std::function<bool(const CFigure&)> done;
};

const SampleRow kSampleRows[] = {
    {"bold",
     [](PropertyBarSampleTest& t) { QTest::mouseClick(t.Item(36531), Qt::LeftButton); },
     [](const CFigure& f) { return f.m_props.m_font.m_lf.lfWeight == 700; }},
    {"italic",
     [](PropertyBarSampleTest& t) { QTest::mouseClick(t.Item(36532), Qt::LeftButton); },
     [](const CFigure& f) { return f.m_props.m_font.m_lf.lfItalic != 0; }},
    {"underline",
     [](PropertyBarSampleTest& t) { QTest::mouseClick(t.Item(36533), Qt::LeftButton); },
     [](const CFigure& f) { return f.m_props.m_font.m_lf.lfUnderline != 0; }},
    {"font size",
     [](PropertyBarSampleTest& t) {
         auto* box = qobject_cast<QComboBox*>(t.Bar()->ControlForCmd(32776));
         ASSERT_NE(box, nullptr);
         // The box shows the figure's size (8 points) before the user picks.
         EXPECT_EQ(box->currentText(), "8");
         box->showPopup();
         QAbstractItemView* list = box->view();
         ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
         list->setCurrentIndex(list->model()->index(box->findText("14"), 0));
         QTest::keyClick(list, Qt::Key_Return);
     },
     [](const CFigure& f) { return f.m_props.m_font.m_lf.lfHeight == -14; }},
    {"font family",
     [](PropertyBarSampleTest& t) {
         auto* box = qobject_cast<QComboBox*>(t.Bar()->ControlForCmd(32775));
         ASSERT_NE(box, nullptr);
         box->showPopup();
         QAbstractItemView* list = box->view();
         ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
         list->setCurrentIndex(list->model()->index(box->findText("Liberation Serif"), 0));
         QTest::keyClick(list, Qt::Key_Return);
     },
     [](const CFigure& f) { return std::string(f.m_props.m_font.m_lf.lfFaceName) == "Liberation Serif"; }},
    {"text colour",
     [](PropertyBarSampleTest& t) {
         auto* button = qobject_cast<CColorDropButton*>(t.Bar()->ControlForCmd(36499));
         ASSERT_NE(button, nullptr);
         QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
         ASSERT_TRUE(button->Popup() && button->Popup()->isVisible()) << "no palette opened";
         // A red of the palette's.
         const QPoint at = button->Popup()->ItemRect(kPaletteFirstId + 16).center();
         QTest::mouseMove(button->Popup(), at);
         QTest::mouseClick(button->Popup(), Qt::LeftButton, {}, at);
     },
     [](const CFigure& f) { return f.m_props.TextColor == COLORREF(0x0404FC); }},
};
} // namespace

TEST_F(PropertyBarSampleTest, TextControlsChangeAClickedFigureOfTheOpenedSample)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const SampleRow& row : kSampleRows) {
        SCOPED_TRACE(row.name);
        frame->OnIdleUpdateCmdUI();
        for (unsigned command : {36531u, 36532u, 36533u, 32775u, 32776u, 36499u})
            EXPECT_TRUE(Item(command) && Item(command)->isEnabled()) << command;
        ASSERT_FALSE(row.done(*check));
        row.use(*this);
        EXPECT_TRUE(row.done(*check));
        EXPECT_TRUE(fx.doc.IsModified());
        // One step: undo takes the diagram back to the text last saved.
        frame->OnCommand(kUndo);
        EXPECT_TRUE(DocText(fx.doc) == opened) << "undo leaves a changed diagram";
        EXPECT_FALSE(fx.doc.CanUndo());
        // Done again, it is saved with the diagram: the file read back has it.
        frame->OnIdleUpdateCmdUI();
        row.use(*this);
        const std::string path = folder.filePath(QString(row.name) + ".kvd").toStdString();
        ASSERT_TRUE(fx.doc.OnSaveDocument(path));
        opened = DocText(fx.doc);
        DiagramFixture reread;
        ASSERT_TRUE(reread.doc.OpenDocumentUnlocked(path, false));
        const CFigure* again = FigureWithText(reread.doc, "Check stock");
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(row.done(*again));
        EXPECT_TRUE(check->m_bSelected);
    }
}

// The shipped files name "Arial", which this system draws with another face:
// the family box shows the name the figure holds all the same (the list
// offers it once, and not after another face is shown), and the size box
// its size. While the text is edited in place both show the marked text's
// format; a caret alone marks nothing, and they show nothing.
TEST_F(PropertyBarSampleTest, BoxesShowTheFaceAndSizeTheFigureNames)
{
    ASSERT_EQ(std::string(check->m_props.m_font.m_lf.lfFaceName), "Arial");
    auto* faces = qobject_cast<QComboBox*>(Bar()->ControlForCmd(32775));
    auto* sizes = qobject_cast<QComboBox*>(Bar()->ControlForCmd(32776));
    ASSERT_TRUE(faces && sizes);
    auto shown = [&] {
        frame->OnIdleUpdateCmdUI();
        return std::pair(faces->currentText().toStdString(), sizes->currentText().toStdString());
    };
    EXPECT_EQ(shown(), std::pair(std::string("Arial"), std::string("8")));
    auto listed = [&](const QString& face) {
        int n = 0;
        for (int i = 0; i < faces->count(); ++i)
            n += faces->itemText(i) == face;
        return n;
    };
    EXPECT_EQ(listed("Arial"), 1);

    // Opened as Edit Text opens it: the whole text marked.
    ASSERT_TRUE(view->BeginTextEdit(check, 0, false, CPoint(), 0, -2));
    CTextDialog* editor = view->TextEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(shown(), std::pair(std::string("Arial"), std::string("8")));
    QTest::keyClick(editor, Qt::Key_End);
    ASSERT_FALSE(editor->HasSelection());
    EXPECT_EQ(shown(), std::pair(std::string(), std::string()));
    QTest::keyClick(editor, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(shown(), std::pair(std::string("Arial"), std::string("8")));
    view->CloseEditor();

    // Another face shown: the one the system lacks leaves the list.
    SetLogFontFace(check->m_props.m_font.m_lf, "Liberation Serif");
    EXPECT_EQ(shown().first, "Liberation Serif");
    EXPECT_EQ(listed("Arial"), 0);
}
