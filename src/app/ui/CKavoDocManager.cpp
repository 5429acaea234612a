/*
 * Builds and runs the open and save dialogs for diagrams and remembers the folders they leave
 * behind. DoPromptFileName fills a FileDialogRequest and hands it to a replaceable runner
 * (RunQtDialog unless SetDialogRunner installs another), then reads the FileDialogResult it
 * returns. An open updates OpenDir, g_bOpenWithCtrl and g_strLastOpenedPath; a save updates
 * SaveAsDir. MakeDialog picks the previewing open dialog or the save dialog.
 */
#include "app/ui/CKavoDocManager.h"

#include "core/PathHelpers.h"
#include "core/ProgramFolders.h"
#include "core/Settings.h"
#include "core/StringHelpers.h"
#include "dialogs/CPreviewFileDialog.h"
#include "fileformat/ui/CDiagramSaveDlg.h"
#include "platform/Ansi.h"
#include "platform/ui/DialogExec.h"

#include <QApplication>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Set only by an accepted open, from whether Ctrl was held when the dialog returned.
bool g_bOpenWithCtrl = false;
std::string g_strLastOpenedPath;

namespace {
FileDialogResult RunQtDialog(const FileDialogRequest& r)
{
    const std::unique_ptr<QFileDialog> owned = CKavoDocManager::MakeDialog(r, DialogParent());
    QFileDialog& dlg = *owned;
    FileDialogResult result;
    result.accepted = CKavoDocManager::ExecFileDialog(dlg) == QDialog::Accepted;
    // The modifiers are read after the dialog returns, that is, as it closes, not when it opened.
    result.ctrlHeld = QApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    result.files = dlg.selectedFiles();
    // The first selected file, or empty when nothing was selected.
    result.path = result.files.isEmpty() ? QString() : result.files.first();
    return result;
}

CKavoDocManager::DialogRunner& Runner()
{
    // Starts as the Qt dialog. SetDialogRunner replaces it for the rest of the run.
    static CKavoDocManager::DialogRunner runner = RunQtDialog;
    return runner;
}

QString TitleText(UINT id)
{
    std::string text;
    LoadCStringRes(text, id);
    return AnsiToQString(text);
}
} // namespace

std::unique_ptr<QFileDialog> CKavoDocManager::MakeDialog(const FileDialogRequest& r, QWidget* parent)
{
    std::unique_ptr<QFileDialog> dlg;
    if (r.open) {
        // Opening shows the chosen diagram's preview beside the list.
        dlg = std::make_unique<CDiagramOpenDlg>(parent, r.title, r.folder, r.filter, r.multiSelect);
    } else {
        dlg = std::make_unique<CDiagramSaveDlg>(parent, r.title, r.folder, r.filter, r.file);
    }
    // Both dialogs get the suffix, so a name typed without an extension ends in ".kvd".
    dlg->setDefaultSuffix(r.defaultExt);
    return dlg;
}

QString CKavoDocManager::UntitledSaveFolder()
{
    // Not the working folder: that is wherever the program last looked
    // (samples, templates), not where the user keeps diagrams.
    const QString last = QString::fromStdString(SaveAsDir);
    // The remembered Save As folder is used only while it still exists as a folder. Otherwise the
    // Documents folder is used, and the home folder when that is missing too.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

int CKavoDocManager::ExecFileDialog(QFileDialog& dlg)
{
    return ExecDialogReturningActivation(dlg);
}

void CKavoDocManager::SetDialogRunner(DialogRunner runner)
{
    // An empty runner puts the Qt dialog back.
    Runner() = runner ? std::move(runner) : RunQtDialog;
}

bool CKavoDocManager::DoPromptFileName(std::vector<std::string>& files, UINT titleId,
                                       bool openFileDialog, const std::string& activeDocPath,
                                       const std::string& untitledName)
{
    FileDialogRequest req;
    req.open = openFileDialog;
    req.title = TitleText(titleId);
    // A name typed without extension gets the lower-case one diagrams carry.
    req.defaultExt = "kvd";
    if (openFileDialog) {
        req.multiSelect = true;
        req.filter = kOpenFilter;
        // With no remembered open folder the dialog starts in the samples folder.
        req.folder = OpenDir.empty() ? GetSamplesFolder() : QString::fromStdString(OpenDir);
        const FileDialogResult r = Runner()(req);
        if (!r.accepted)
            return false;
        g_bOpenWithCtrl = r.ctrlHeld;
        // Every chosen file comes back whole, as a list: names may hold ';'.
        files.clear();
        for (const QString& f : r.files) {
            g_strLastOpenedPath = f.toStdString();
            // OpenDir follows the first chosen file, while g_strLastOpenedPath ends up as the last
            // one.
            if (files.empty())
                OpenDir = GetPathFolder(g_strLastOpenedPath);
            files.push_back(g_strLastOpenedPath);
        }
        // An accepted dialog that returned no files counts as a cancel.
        return !files.empty();
    }
    req.filter = kSaveFilter;
    req.file = QString::fromStdString(activeDocPath);
    // A titled document proposes its full path. An untitled one proposes its title inside
    // UntitledSaveFolder.
    if (activeDocPath.empty()) {
        req.folder = UntitledSaveFolder();
        req.file = AnsiToQString(untitledName);
    }
    const FileDialogResult r = Runner()(req);
    // Whatever the answer, the folder of the dialog's path is remembered: the
    // chosen file's, or after Cancel the proposed name's.
    const std::string dialogPath = (r.path.isEmpty() ? req.file : r.path).toStdString();
    SaveAsDir = GetPathFolder(dialogPath);
    // An accepted dialog with no path still returns false, though SaveAsDir has already been
    // updated above.
    if (!r.accepted || r.path.isEmpty())
        return false;
    files.assign(1, r.path.toStdString());
    return true;
}
