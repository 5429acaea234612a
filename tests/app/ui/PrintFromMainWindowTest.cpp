// The print dialogs as the File menu opens them on a diagram: the dialogs
// that only choose a printer (Print Setup, Print All) take no page numbers,
// no selection and no output file; Print takes page numbers and may print
// to a file. While the pages are drawn the diagram's window is held still.
#include "common/StartedMainWindow.h"
#include "core/Settings.h"
#include "dialogs/ui/ModalDriver.h"
#include "document/CKavoDoc.h"
#include "editing/ui/CKavoView.h"
#include "render/PrintDocument.h"
#include "render/PrintUi.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QTest>

#include <gtest/gtest.h>

namespace {
class PrintFromMainWindow : public StartedMainWindow {
protected:
    CRecordingPrompt m_prompt;
};

// Counts the paints of a widget.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// A PDF writer standing in for the printer: at the break after the first
// page it notes how the diagram's window stands, and it may refuse the
// second page as a printer failing part-way does.
class CWatchingPdf : public QPdfWriter {
public:
    CWatchingPdf(QIODevice* out, const QWidget& view, const CPaintCounter& counter, bool fail)
        : QPdfWriter(out), m_view(view), m_counter(counter), m_fail(fail)
    {
    }
    bool newPage() override
    {
        enabled = m_view.isEnabled();
        redrawing = m_view.updatesEnabled();
        paintsBefore = m_counter.paints;
        return !m_fail && QPdfWriter::newPage();
    }
    bool enabled = true, redrawing = true;
    int paintsBefore = -1;

private:
    const QWidget& m_view;
    const CPaintCounter& m_counter;
    bool m_fail;
};

// Prints on the watching writer in place of the desktop's printer.
class CWatchingPrintUi : public IPrintUi {
public:
    CWatchingPrintUi(const QWidget& view, const CPaintCounter& counter, bool fail)
        : m_view(view), m_counter(counter), m_fail(fail), m_previous(GetPrintUi())
    {
        SetPrintUi(this);
    }
    ~CWatchingPrintUi() override { SetPrintUi(m_previous); }
    bool PrintSetupDialog(HGLOBAL&, HGLOBAL&) override { return false; }
    bool PrintDialog(HGLOBAL&, HGLOBAL&) override { return false; }
    void PrintDocument(CKavoDoc& doc, bool, HGLOBAL&, HGLOBAL&) override
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        CWatchingPdf pdf(&out, m_view, m_counter, m_fail);
        pdf.setResolution(72);
        ApplyDocPageLayout(doc, &pdf);
        printed = PrintDocumentPages(doc, &pdf, 1, 2);
        enabled = pdf.enabled;
        redrawing = pdf.redrawing;
        paintsBefore = pdf.paintsBefore;
    }
    void PrintPreview(CKavoDoc&, HGLOBAL&, HGLOBAL&) override {}

    int printed = 0, paintsBefore = -1;
    bool enabled = true, redrawing = true;

private:
    const QWidget& m_view;
    const CPaintCounter& m_counter;
    bool m_fail;
    IPrintUi* m_previous;
};
} // namespace

TEST_F(PrintFromMainWindow, OnlyPrintOffersPageNumbersAndAnOutputFile)
{
    QTemporaryDir out;
    const QString diagram = out.filePath("Sample.kvd");
    ASSERT_TRUE(OpenSampleCopy(diagram));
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

TEST_F(PrintFromMainWindow, TheDiagramWindowIsHeldWhilePagesPrint)
{
    QTemporaryDir out;
    const QString diagram = out.filePath("Sample.kvd");
    ASSERT_TRUE(OpenSampleCopy(diagram));
    WarnOutsideMargins = 0;
    CKavoView* view = GetActiveKavoView();
    ASSERT_NE(view, nullptr);
    CKavoDoc* doc = view->GetDocument();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const struct {
        const char* name;
        bool fail;
        int printed;
    } cases[] = {
        {"two pages printed", false, 2},
        {"the printer fails after the first page", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc->m_nPosterRows = 2;
        doc->m_nPosterCols = 1;
        CPaintCounter counter(view->viewport());
        CWatchingPrintUi printer(*view, counter, c.fail);
        view->viewport()->update(); // a paint still pending when printing starts
        m_app->MainFrame()->OnIdleUpdateCmdUI();
        QAction* item = FileItem("&Print...\tCtrl+P");
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(printer.printed, c.printed);
        // While the pages are drawn: painted up to date, then still.
        EXPECT_GE(printer.paintsBefore, 1);
        EXPECT_FALSE(printer.enabled);
        EXPECT_FALSE(printer.redrawing);
        // Afterwards it takes input and redraws again.
        EXPECT_TRUE(view->isEnabled());
        EXPECT_TRUE(view->updatesEnabled());
    }
    EXPECT_TRUE(m_prompt.shown.empty());
}
