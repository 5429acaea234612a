/*
 * Connects the graphic export and HTML save commands to Qt dialogs. RunExportGraphic and
 * RunSaveHtml each fill a services struct with callbacks: the file dialog, the options dialog,
 * object-set bounds, the result window and the lookup of open diagrams. The struct goes with the
 * document to OnFileExport or OnSaveHtml, which call back into it as they run.
 */
#include "app/ui/ExportCommandsUi.h"

#include "app/AppSeams.h"
#include "core/FileDialogRequest.h"
#include "dialogs/CGraphicExportDlg.h"
#include "dialogs/CSaveHtmlDlg.h"
#include "document/CKavoDoc.h"
#include "fileformat/ui/CExportFileDialog.h"
#include "platform/Ansi.h"
#include "platform/NativePath.h"
#include "platform/Prompt.h"
#include "platform/ui/DialogExec.h"
#include "render/ExportCommands.h"
#include "render/ExportFormats.h"

#include <QFileInfo>

namespace {

// The set's bounds as the export wants them: objects with their shadows.
CRect ObjSetRect(CKavoDoc& doc, int which)
{
    return doc.GetObjSetRect(which, 1, 16, nullptr, false);  // as GetExportRect takes them
}

bool SaveDialog(QWidget* parent, const std::string& title, const QString& proposed, const std::string& filter,
                int& filterIndex, const QString& folder, QString& path)
{
    // One extension list is fetched per filter by its 1-based position, so extensions[i - 1]
    // belongs to filters[i - 1].
    QStringList extensions;
    const QStringList filters = FilterToQtList(AnsiToQString(filter));
    for (int i = 1; i <= filters.size(); ++i)
        extensions << AnsiToQString(ExportFilterToExtList(i));
    CExportFileDialog dialog(parent, AnsiToQString(title), folder, AnsiToQString(filter), extensions);
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters[filterIndex - 1]);
    dialog.selectFile(proposed);
    // The overwrite question is the command's own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // On Cancel, or with no file chosen, path and filterIndex stay as they were.
    if (ExecDialogReturningActivation(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().first();
    // filterIndex is 1-based on the way in and out, so choosing the second filter stores 2. A
    // selected filter missing from the list makes indexOf return -1, which stores 0.
    filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

bool OptionsDialog(QWidget* parent, CGraphicExportData& data)
{
    CGraphicExportDlg dlg(parent);
    // The dialog is itself a CGraphicExportData. The data is copied into that base part and copied
    // back only on OK, so Cancel leaves data unchanged.
    static_cast<CGraphicExportData&>(dlg) = data;
    if (dlg.DoModal() != IDOK)
        return false;
    data = static_cast<CGraphicExportData&>(dlg);
    return true;
}

} // namespace

void RunExportGraphic(QWidget* parent, CKavoDoc& doc)
{
    ExportCommandServices s;
    s.saveDialog = [parent](const std::string& title, const QString& proposed, const std::string& filter,
                            int& filterIndex, const QString& folder, QString& path) {
        return SaveDialog(parent, title, proposed, filter, filterIndex, folder, path);
    };
    s.optionsDialog = [parent](CGraphicExportData& data) { return OptionsDialog(parent, data); };
    s.objSetRect = ObjSetRect;
    OnFileExport(doc, s);
}

void RunSaveHtml(QWidget* parent, CKavoDoc& doc)
{
    HtmlCommandServices s;
    s.optionsDialog = [parent](HtmlExportOptions& options) {
        CSaveHtmlDlg dlg(parent);
        dlg.m_options = options;
        if (dlg.DoModal() != IDOK)
            return false;
        options = dlg.m_options;
        return true;
    };
    s.showResult = [parent]() -> HtmlResultList* {
        // Modeless: it stays while the user looks at the page. The main
        // window owns it, so that it goes with the window it stands beside.
        auto* result = new CSaveHtmlResultDlg(parent);
        result->setAttribute(Qt::WA_DeleteOnClose);
        result->ShowBeside();
        return result;
    };
    s.documents.objSetRect = ObjSetRect;
    s.documents.openDiagram = [](const QString& path) -> CKavoDoc* {
        if (!AppSeams().allDocuments)
            return nullptr;
        // Open diagrams are matched on absolute path text, so a relative path is resolved against
        // the current directory first. The result is null when the allDocuments seam is missing or
        // nothing matches.
        const QString wanted = QFileInfo(path).absoluteFilePath();
        for (CKavoDoc* d : AppSeams().allDocuments())
            if (d && QFileInfo(PathText(d->GetPathName())).absoluteFilePath() == wanted)
                return d;
        return nullptr;
    };
    OnSaveHtml(doc, s);
}
