// A diagram whose file name has letters beyond ASCII ("Café.kvd", stored as
// UTF-8 by the file system): the windows and the questions about it name
// the file as the user sees it in a folder listing, not its bytes read as
// single-byte characters.
#include "common/DiagramFixture.h"
#include "common/StartedMainWindow.h"
#include "dialogs/ui/ModalDriver.h"
#include "document/CKavoDoc.h"
#include "editing/ui/CKavoView.h"
#include "platform/NativePath.h"
#include "platform/ui/CQtPromptService.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
class AccentedFileName : public StartedMainWindow {
protected:
    void SetUp() override
    {
        StartedMainWindow::SetUp();
        m_previousPrompt = GetPromptService();
        SetPromptService(&m_prompts);
        DiagramFixture fx;
        fx.AddBox(600, 600, 900, 450, "Moved");
        m_path = m_folder.filePath(QString::fromUtf8("Café.kvd"));
        ASSERT_TRUE(fx.doc.OnSaveDocument(NativePath(m_path)));
        fx.doc.OnCloseDocument();
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        m_bytes = file.readAll();
    }
    void TearDown() override
    {
        SetPromptService(m_previousPrompt);
        StartedMainWindow::TearDown();
    }
    // Opened as File Open opens it; the diagram's window is the active one.
    void Open()
    {
        ASSERT_TRUE(m_app->OpenDocumentByCommand(NativePath(m_path)));
        m_view = m_docs->ActiveView();
        ASSERT_NE(m_view, nullptr);
        m_doc = m_view->GetDocument();
        m_view->FlushPaint();
    }
    QMdiSubWindow* Child() const
    {
        const auto windows = m_app->MainFrame()->MdiArea()->subWindowList();
        return windows.isEmpty() ? nullptr : windows.front();
    }
    void SendMouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget* vp = m_view->viewport();
        QMouseEvent e(type, QPointF(at), QPointF(vp->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    }
    // The figure dragged a little to the right with the mouse.
    void DragTheFigure()
    {
        CFigure* fig = nullptr;
        m_doc->ForEachFigure([&](CFigure* f) { fig = f; });
        ASSERT_NE(fig, nullptr);
        const CPoint c = m_view->LogicalPtToClient(fig->m_rect.CenterPoint());
        const QPoint from(c.x, c.y);
        SendMouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            SendMouse(QEvent::MouseMove, from + QPoint(10 * step, 0), Qt::NoButton, Qt::LeftButton);
        SendMouse(QEvent::MouseButtonRelease, from + QPoint(40, 0), Qt::LeftButton, Qt::NoButton);
        ASSERT_TRUE(m_doc->IsModified());
    }

    QTemporaryDir m_folder;
    QString m_path;
    QByteArray m_bytes;
    CQtPromptService m_prompts{[this] { return static_cast<QWidget*>(m_app->MainFrame()); }};
    IPromptService* m_previousPrompt = nullptr;
    CKavoView* m_view = nullptr;
    CKavoDoc* m_doc = nullptr;
};
} // namespace

// The diagram's window is titled with the file's name, in the window itself
// and in the Window menu's list, and again after Save As gives it another.
TEST_F(AccentedFileName, TheWindowIsTitledWithTheFilesName)
{
    Open();
    ASSERT_NE(Child(), nullptr);
    EXPECT_EQ(Child()->windowTitle().toStdString(), "Café.kvd");
    // Maximised, the diagram's window lends its title to the main window's.
    Child()->showMaximized();
    EXPECT_NE(m_app->MainFrame()->windowTitle().toStdString().find("[Café.kvd]"), std::string::npos)
        << m_app->MainFrame()->windowTitle().toStdString();
    const QString renamed = m_folder.filePath(QString::fromUtf8("Crème brûlée.kvd"));
    CKavoDocList::Instance().askSaveAsPath = [&](CKavoDoc*) { return NativePath(renamed); };
    ASSERT_NE(FileItem("Save &As..."), nullptr);
    FileItem("Save &As...")->trigger();
    m_app->MainFrame()->OnIdleUpdateCmdUI();
    EXPECT_EQ(Child()->windowTitle().toStdString(), "Crème brûlée.kvd");
    EXPECT_NE(m_app->MainFrame()->windowTitle().toStdString().find("[Crème brûlée.kvd]"), std::string::npos)
        << m_app->MainFrame()->windowTitle().toStdString();
    const QMenu* window = m_app->MainFrame()->FindTopMenu("&Window");
    ASSERT_NE(window, nullptr);
    emit const_cast<QMenu*>(window)->aboutToShow();
    bool listed = false;
    for (const QAction* a : window->actions())
        listed = listed || a->text().contains(QString::fromUtf8("Crème brûlée.kvd"));
    EXPECT_TRUE(listed);
}

// Closing the changed diagram asks about it by its name: Cancel keeps it
// open and changed; No closes it without writing the file. File > Close
// and closing its window ask alike.
TEST_F(AccentedFileName, TheSaveQuestionNamesTheFile)
{
    struct Case {
        bool byMenu;
        QMessageBox::StandardButton answer;
        bool staysOpen;
    } cases[] = {
        {true, QMessageBox::Cancel, true},
        {false, QMessageBox::Cancel, true},
        {true, QMessageBox::No, false},
        {false, QMessageBox::No, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.byMenu ? "File > Close, " : "window closed, ")
                     << (c.answer == QMessageBox::No ? "No" : "Cancel"));
        if (!m_docs->DocumentCount())
            Open();
        if (!m_doc->IsModified())
            DragTheFigure();
        QString asked;
        WhenModalShows<QMessageBox>([&](QMessageBox& box) {
            asked = box.text();
            ASSERT_NE(box.button(c.answer), nullptr);
            QTest::mouseClick(box.button(c.answer), Qt::LeftButton);
        });
        if (c.byMenu) {
            m_app->MainFrame()->OnIdleUpdateCmdUI();
            ASSERT_NE(FileItem("&Close"), nullptr);
            FileItem("&Close")->trigger();
        } else {
            Child()->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(asked.toStdString(), "Save changes to " + m_path.toStdString() + "?");
        EXPECT_EQ(m_docs->DocumentCount(), c.staysOpen ? 1 : 0);
        if (c.staysOpen) {
            ASSERT_NE(Child(), nullptr);
            EXPECT_TRUE(m_doc->IsModified());
        } else {
            EXPECT_EQ(Child(), nullptr);
        }
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), m_bytes);
    }
}

// File > Revert asks by the file's name too; Cancel keeps the changes.
TEST_F(AccentedFileName, TheRevertQuestionNamesTheFile)
{
    Open();
    DragTheFigure();
    QString asked;
    WhenModalShows<QMessageBox>([&](QMessageBox& box) {
        asked = box.text();
        ASSERT_NE(box.button(QMessageBox::Cancel), nullptr);
        QTest::mouseClick(box.button(QMessageBox::Cancel), Qt::LeftButton);
    });
    m_app->MainFrame()->OnIdleUpdateCmdUI();
    ASSERT_NE(FileItem("Rever&t"), nullptr);
    FileItem("Rever&t")->trigger();
    EXPECT_EQ(asked.toStdString(), "Revert Café.kvd to last saved version, and lose all current changes?");
    EXPECT_TRUE(m_doc->IsModified());
}
