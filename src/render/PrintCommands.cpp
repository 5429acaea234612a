/*
 * Runs the print menu commands: print setup, print, print preview and print all. Each command
 * first brings the document's printer and margins up to date. It then passes the application's
 * shared device-mode and device-names handles to the print UI under LockAppDevNames, with the
 * default-printer flag off while the dialog or print runs. After printing or a setup change the
 * page layout is recomputed and the views refreshed. Print All takes one printer choice and lends
 * copies of it to each document in turn, restoring each document's own handles afterwards.
 */
#include "render/PrintCommands.h"

#include "core/MsgBox.h"
#include "core/Settings.h"
#include "document/AppPrinter.h"
#include "document/CKavoDoc.h"
#include "document/DocPrinter.h"
#include "document/PageLayout.h"
#include "document/PaperSizes.h"
#include "document/PrinterHandles.h"
#include "keyword/KeywordHooks.h"
#include "platform/Prompt.h"
#include "render/PrintUi.h"

namespace {
// Before the dialog: the page's margins, the document's printer and the
// application's copy of it. False when the application could not take it.
bool PrepareDocPrinter(CKavoDoc& doc)
{
    UpdateMarginArea(doc);
    SetPageRealizePrinter(doc);
    return TakeDocPrinter(&doc);
}

bool HasPaperDimensions(const CKavoDoc& doc)
{
    return doc.m_rcPage.Width() >= 1 && doc.m_rcPage.Height() >= 1;
}

// Whether to go on when objects lie outside the page margins.
bool AcceptObjectsOutsideMargins(const CKavoDoc& doc)
{
    // No prompt when the warning is off, the page is not shown or everything fits; ticking the box
    // turns the warning off for later prints even when the answer is Cancel.
    if (!WarnOutsideMargins || !ShowPage || AllObjectsInPageArea(doc))
        return true;
    bool dontShow = false;
    const int answer = ShowLoadWarning("Objects are not entirely within page margins.  Continue?", &dontShow);
    if (dontShow)
        WarnOutsideMargins = 0;
    return answer == IDOK;
}

void AfterPrinting(CKavoDoc& doc)
{
    UpdatePageLayout(doc);
    SetPaperTruncationWarning(false);
    doc.UpdateAllViews(nullptr, 0, nullptr);
}

void FreeHandles(HGLOBAL& devMode, HGLOBAL& devNames)
{
    // Frees whichever handles are set and nulls both, so a second call frees nothing.
    if (devMode)
        GlobalFree(devMode);
    if (devNames)
        GlobalFree(devNames);
    devMode = devNames = nullptr;
}

// Prints one document of Print All on the chosen printer. The document
// holds its own copies of the chosen handles while it prints, and whatever
// it holds then is freed here: the chosen handles stay the caller's.
void PrintOneOfAll(CKavoDoc& doc, HGLOBAL devMode, HGLOBAL devNames)
{
    HGLOBAL ownMode = doc.m_hDevMode, ownNames = doc.m_hDevNames;
    // Nulled so the copies below fill fresh handles and leave the document's own untouched.
    doc.m_hDevMode = doc.m_hDevNames = nullptr;
    CopyDevModeBlock(doc.m_hDevMode, devMode);
    CopyGlobalBlock(doc.m_hDevNames, devNames);
    // The document's own paper fields are laid over the chosen printer's settings.
    if (ownMode)
        CopyDevModePaperFields(doc.m_hDevMode, ownMode);
    // Only a document whose orientation and paper hold on this printer.
    if (SetPageRealizePrinter(doc) == kRealizeKept)
        PrintCommand(&doc, true);
    FreeHandles(doc.m_hDevMode, doc.m_hDevNames);
    doc.m_hDevMode = ownMode;
    doc.m_hDevNames = ownNames;
    // Realized again with the document's own handles, so its page matches its own printer after
    // printing.
    SetPageRealizePrinter(doc);
}
} // namespace

void PrintSetupCommand(CKavoDoc* active)
{
    if (active) {
        SetPageRealizePrinter(*active);
        TakeDocPrinter(active);
    }
    CAppPrinterHandles& app = AppPrinterHandles();
    IPrintUi* ui = GetPrintUi();
    // Without the lock or a print UI nothing more happens.
    if (!LockAppDevNames() || !ui)
        return;
    bool chosen = false;
    {
        // Scoped so the flag is back before the document is updated.
        CDefaultPrinterFlagOff flagOff;
        chosen = ui->PrintSetupDialog(app.devMode, app.devNames);
    }
    if (!chosen || !active)
        return;
    SetDocPrinterHandles(*active, app.devMode, app.devNames);
    int paperW = 0, paperH = 0, printW = 0, printH = 0;
    GetDefaultPaperDimensions(paperW, paperH, printW, printH);
    if (!paperW || !paperH || !printW || !printH)
        MsgBoxPrintf(MB_ICONEXCLAMATION, "Warning.  Printing is disabled when paper dimensions are zero.  Try "
                                         "selecting a different paper or create a custom paper.");
    // The truncation warning is on only for this layout pass.
    SetPaperTruncationWarning(true);
    UpdatePageLayout(*active);
    SetPaperTruncationWarning(false);
    active->UpdateAllViews(nullptr, 0, nullptr);
    active->SetModifiedFlag();
}

void PrintCommand(CKavoDoc* doc, bool direct)
{
    if (!doc)
        return;
    PrepareDocPrinter(*doc);
    if (!HasPaperDimensions(*doc)) {
        MsgBoxPrintf(MB_ICONEXCLAMATION,
                     "Cannot print, custom paper size has no dimensions.  Fix in Print Set-up or Page Set-up.");
        return;
    }
    int limit = 0, shown = 0;
    GetMaxPaperExtent(limit, shown);
    // The warning is on only when neither side of the page equals the largest paper extent.
    SetPaperTruncationWarning(doc->m_rcPage.Width() != limit && doc->m_rcPage.Height() != limit);
    if (AcceptObjectsOutsideMargins(*doc)) {
        if (!LockAppDevNames())
            return;
        CAppPrinterHandles& app = AppPrinterHandles();
        if (IPrintUi* ui = GetPrintUi()) {
            CDefaultPrinterFlagOff flagOff;
            ui->PrintDocument(*doc, direct, app.devMode, app.devNames);
        }
    }
    // Runs after printing and after a declined margin prompt, but not when the lock fails.
    AfterPrinting(*doc);
}

void PrintPreviewCommand(CKavoDoc* doc)
{
    if (!doc || !PrepareDocPrinter(*doc))
        return;
    CAppPrinterHandles& app = AppPrinterHandles();
    IPrintUi* ui = GetPrintUi();
    if (!LockAppDevNames() || !ui)
        return;
    CDefaultPrinterFlagOff flagOff;
    ui->PrintPreview(*doc, app.devMode, app.devNames);
}

void PrintAllCommand(const std::vector<CKavoDoc*>& docs)
{
    IPrintUi* ui = GetPrintUi();
    if (!SelectDefaultPrinter() || !ui)
        return;
    ClearDefaultPrinterFlag(LockAppDevNames());
    HGLOBAL devMode = nullptr, devNames = nullptr;
    // A cancelled dialog can still leave handles set, so they are freed.
    if (!ui->PrintDialog(devMode, devNames)) {
        FreeHandles(devMode, devNames);
        return;
    }
    ClearDefaultPrinterFlag(devNames);
    for (CKavoDoc* doc : docs)
        if (doc)
            PrintOneOfAll(*doc, devMode, devNames);
    // The chosen handles are only copied into each document and are freed here once all have
    // printed.
    FreeHandles(devMode, devNames);
}
