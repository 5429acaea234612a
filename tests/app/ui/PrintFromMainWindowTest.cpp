// The print dialogs as the File menu opens them on a diagram: the dialogs
// that only choose a printer (Print Setup, Print All) take no page numbers,
// no selection and no output file; Print takes page numbers and may print
// to a file.
#include "common/StartedMainWindow.h"
#include "core/Settings.h"
#include "dialogs/ui/ModalDriver.h"

#include <QFile>
#include <QPrintDialog>

#include <gtest/gtest.h>

namespace {
class PrintFromMainWindow : public StartedMainWindow {
protected:
    CRecordingPrompt m_prompt;
};
} // namespace

TEST_F(PrintFromMainWindow, OnlyPrintOffersPageNumbersAndAnOutputFile)
{
    QTemporaryDir out;
    const QString diagram = out.filePath("Sample.kvd");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KAVO_RESOURCE_DIR "/Samples/InitialSample.kvd"), diagram));
    ASSERT_TRUE(AppSeams().openDocumentFile(diagram.toStdString()));
    WarnOutsideMargins = 0;
    const struct {
        const char* item;
        bool pageNumbers, outputFile;
    } cases[] = {
        {"P&rint Setup...", false, false},
        {"&Print...\tCtrl+P", true, true},
        {"Print A&ll...", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        bool shown = false, pageNumbers = true, outputFile = true, selection = true;
        WhenModalShows<QPrintDialog>([&](QPrintDialog& dialog) {
            shown = true;
            pageNumbers = dialog.testOption(QAbstractPrintDialog::PrintPageRange);
            outputFile = dialog.testOption(QAbstractPrintDialog::PrintToFile);
            selection = dialog.testOption(QAbstractPrintDialog::PrintSelection);
            dialog.reject();
        });
        m_app->MainFrame()->OnIdleUpdateCmdUI();
        QAction* item = FileItem(c.item);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        EXPECT_TRUE(shown);
        EXPECT_EQ(pageNumbers, c.pageNumbers);
        EXPECT_EQ(outputFile, c.outputFile);
        EXPECT_FALSE(selection);
    }
    EXPECT_TRUE(m_prompt.shown.empty());
}
