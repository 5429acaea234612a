// The program's file dialogs as the user opens them from the main window:
// Save As is one of the program's own, placed beside the system's spot; the
// Export Graphic dialog opens within the screen, buttons in sight, at the
// same size after an export that went through the bitmap options as before.
#include "common/StartedMainWindow.h"
#include "controls/ui/CommandRecorder.h"
#include "core/Settings.h"
#include "dialogs/CGraphicExportDlg.h"
#include "document/CKavoDoc.h"
#include "fileformat/ui/CDiagramSaveDlg.h"
#include "fileformat/ui/CExportFileDialog.h"
#include "platform/ui/DlgItems.h"
#include "render/ExportFormats.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {
class FileDialogsFromMainWindow : public StartedMainWindow {
protected:
    // Chooses the File menu's item; `act` runs on the file dialog it opens.
    void Choose(const char* item, std::function<void(CKavoFileDialog&)> act)
    {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CKavoFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr) << "not the program's file dialog";
            shown = true;
            act(*dlg);
            if (QApplication::activeModalWidget() == dlg)
                dlg->reject();
        });
        m_app->MainFrame()->OnIdleUpdateCmdUI();
        QAction* action = FileItem(item);
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
        EXPECT_TRUE(shown) << item;
    }
};

// The dialog and every button of it lie within the screen it is on.
void ExpectWithinTheScreen(const QWidget& dlg)
{
    const QRect screen = dlg.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(dlg.frameGeometry())) << dlg.frameGeometry().height() << " high at "
                                                      << dlg.frameGeometry().y();
    for (const QPushButton* b : dlg.findChildren<QPushButton*>()) {
        if (b->isVisible()) {
            EXPECT_TRUE(screen.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << b->text().toStdString();
        }
    }
}
} // namespace

// File > Save As shows the program's save dialog, wide enough for every
// column and within the screen; Cancel leaves the diagram where it was.
TEST_F(FileDialogsFromMainWindow, SaveAsIsTheProgramsDialogBesideTheSystemsSpot)
{
    QTemporaryDir out;
    const QString diagram = out.filePath("Swim.kvd");
    ASSERT_TRUE(OpenSampleCopy(diagram));
    m_app->MainFrame()->setGeometry(0, 0, 500, 500);
    Choose("Save &As...", [](CKavoFileDialog& dlg) {
        EXPECT_EQ(dlg.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dlg.findChild<QLineEdit*>("fileNameEdit")->text(), "Swim.kvd");
        // The family's dialog: grown to show every column, kept on screen.
        EXPECT_NE(dynamic_cast<CDiagramSaveDlg*>(&dlg), nullptr);
        EXPECT_GE(dlg.width(), 760);
        ExpectWithinTheScreen(dlg);
        SaveShot(&dlg, "SaveAsDialog");
    });
    const CKavoDoc* doc = GetActiveKavoDoc();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(QString::fromStdString(doc->GetPathName()), diagram);
}

// A PNG export goes through the bitmap options; Export Graphic opened again
// then stands within the screen at the size it had the first time.
TEST_F(FileDialogsFromMainWindow, ExportGraphicKeepsItsSizeAfterABitmapExport)
{
    const int type = ExpType;
    const std::string dir = ExpDir;
    QTemporaryDir out;
    ASSERT_TRUE(OpenSampleCopy(out.filePath("Swim.kvd")));
    ExpDir = out.path().toStdString();
    ExpType = EXPORT_EMF;
    QSize first;
    bool optionsShown = false;
    Choose("&Export Graphic...", [&](CKavoFileDialog& dlg) {
        ExpectWithinTheScreen(dlg);
        first = dlg.size();
        SaveShot(&dlg, "ExportGraphicFirst");
        auto* types = dlg.findChild<QComboBox*>("fileTypeCombo");
        auto* name = dlg.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(types && name);
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Home);
        for (int i = 0; i < 4; ++i)  // PNG
            QTest::keyClick(types, Qt::Key_Down);
        name->setFocus();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, "swim.png");
        QTimer::singleShot(0, [&] {
            auto* options = qobject_cast<CGraphicExportDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(options, nullptr);
            optionsShown = true;
            static_cast<QAbstractButton*>(GetDlgItem(options, IDOK))->click();
        });
        dlg.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Save)->click();
    });
    EXPECT_TRUE(optionsShown);
    EXPECT_TRUE(QFile::exists(out.filePath("swim.png")));
    Choose("&Export Graphic...", [&](CKavoFileDialog& dlg) {
        EXPECT_TRUE(dlg.selectedNameFilter().startsWith("PNG")) << dlg.selectedNameFilter().toStdString();
        ExpectWithinTheScreen(dlg);
        EXPECT_EQ(dlg.size(), first);
        SaveShot(&dlg, "ExportGraphicAgain");
    });
    ExpType = type;
    ExpDir = dir;
}
