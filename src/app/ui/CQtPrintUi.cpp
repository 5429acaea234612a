/*
 * Runs the Qt side of printing: the Print Setup and printer-choice dialogs, printing a diagram's
 * pages, and its preview. Each entry builds a high-resolution QPrinter from the stored DEVMODE and
 * DEVNAMES handles through ConfigurePrinter and runs a dialog over it. Where that dialog chooses a
 * printer and the user accepts, StorePrinterChoice writes the choice back into the same handles.
 * InstallQtPrinting creates the single printer service and print UI and registers them, and
 * RemoveQtPrinting takes them out of the seams before it destroys them.
 */
#include "app/ui/CQtPrintUi.h"

#include "app/ui/CQtPrinterService.h"
#include "app/ui/PrinterHandlesQt.h"
#include "document/CKavoDoc.h"
#include "platform/ui/DialogExec.h"
#include "render/PrintDocument.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>
#include <memory>

namespace {
std::unique_ptr<CQtPrinterService> g_printerService;
std::unique_ptr<CQtPrintUi> g_printUi;

// One page per poster tile: rows times columns, each counted as at least 1. So 0 rows and 3
// columns gives 3 pages, and no poster settings gives 1.
int PageCount(const CKavoDoc& doc)
{
    return std::max(1, int(doc.m_nPosterRows)) * std::max(1, int(doc.m_nPosterCols));
}

// The options the commands allow: no selection, no current page; page
// numbers only when printing a document.
void LimitOptions(QPrintDialog& dialog, bool pageRange)
{
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, pageRange);
}

// The dialogs that only choose a printer (Print Setup, Print All) offer no
// output file: a file name typed there would reach no print job, since each
// diagram Print All prints asks for its own.
void ChooseOnly(QPrintDialog& dialog)
{
    LimitOptions(dialog, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
}
} // namespace

bool CQtPrintUi::PrintSetupDialog(HGLOBAL& devMode, HGLOBAL& devNames)
{
    QPrinter printer(QPrinter::HighResolution);
    ConfigurePrinter(printer, devMode, devNames);
    QPrintDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(QObject::tr("Print Setup"));
    ChooseOnly(dialog);
    // The dialog chooses the printer and its paper; it prints nothing.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QObject::tr("OK"));
    if (ExecDialogReturningActivation(dialog) != QDialog::Accepted)
        return false;
    StorePrinterChoice(printer, devMode, devNames);
    return true;
}

bool CQtPrintUi::PrintDialog(HGLOBAL& devMode, HGLOBAL& devNames)
{
    QPrinter printer(QPrinter::HighResolution);
    // The incoming handles are not read here; only an accepted choice is written to them.
    ConfigurePrinter(printer, nullptr, nullptr); // the system's default printer
    QPrintDialog dialog(&printer, m_parent);
    ChooseOnly(dialog);
    if (ExecDialogReturningActivation(dialog) != QDialog::Accepted)
        return false;
    StorePrinterChoice(printer, devMode, devNames);
    return true;
}

void CQtPrintUi::PrintDocument(CKavoDoc& doc, bool direct, HGLOBAL& devMode, HGLOBAL& devNames)
{
    QPrinter printer(QPrinter::HighResolution);
    ConfigurePrinter(printer, devMode, devNames);
    ApplyDocPageLayout(doc, &printer);
    const int pages = PageCount(doc);
    // The full range is set before the dialog, so it opens showing every page, and setMinMax keeps
    // a typed range within 1..pages.
    printer.setFromTo(1, pages);
    // A direct print skips the dialog and uses the stored printer for every page.
    if (!direct) {
        QPrintDialog dialog(&printer, m_parent);
        LimitOptions(dialog, true);
        dialog.setMinMax(1, pages);
        if (ExecDialogReturningActivation(dialog) != QDialog::Accepted)
            return;
        // The printer chosen there stays the application's.
        StorePrinterChoice(printer, devMode, devNames);
    }
    if (!EnsureOutputFile(printer))
        return;
    // Without a chosen page range every page prints. For example, a 2 by 3 poster has 6 pages, and
    // a range of 2 to 4 prints only those three.
    const bool range = printer.printRange() == QPrinter::PageRange;
    PrintDocumentPages(doc, &printer, range ? printer.fromPage() : 1, range ? printer.toPage() : pages);
}

void CQtPrintUi::PrintPreview(CKavoDoc& doc, HGLOBAL& devMode, HGLOBAL& devNames)
{
    QPrinter printer(QPrinter::HighResolution);
    ConfigurePrinter(printer, devMode, devNames);
    ApplyDocPageLayout(doc, &printer);
    QPrintPreviewDialog preview(&printer, m_parent);
    // The preview asks for its pages through paintRequested. The diagram's layout is put on the
    // target again before each drawing, and every page is drawn. Nothing chosen in the preview
    // reaches the stored handles.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&doc](QPrinter* target) {
        ApplyDocPageLayout(doc, target);
        PrintDocumentPages(doc, target, 1, PageCount(doc));
    });
    preview.exec();
}

bool CQtPrintUi::EnsureOutputFile(QPrinter& printer)
{
    // Only PDF output with no file name asks for one; a real printer or an already named PDF
    // passes straight through.
    if (printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
        return true;
    const QString path = QFileDialog::getSaveFileName(m_parent, QObject::tr("Print to File"), QString(),
                                                      QObject::tr("PDF Files (*.pdf)"));
    // Cancel returns false, and PrintDocument then prints nothing.
    if (path.isEmpty())
        return false;
    printer.setOutputFileName(path);
    return true;
}

void InstallQtPrinting(QWidget* parent)
{
    g_printerService = std::make_unique<CQtPrinterService>();
    g_printUi = std::make_unique<CQtPrintUi>(parent);
    SetPrinterService(g_printerService.get());
    SetPrintUi(g_printUi.get());
}

void RemoveQtPrinting()
{
    // The seams are cleared first, so nothing reaches the service or UI while they are being
    // destroyed.
    SetPrintUi(nullptr);
    SetPrinterService(nullptr);
    g_printUi.reset();
    g_printerService.reset();
}
