#include "render/ExportCommands.h"

#include "core/AppContext.h"
#include "core/MsgBox.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "document/CKavoDoc.h"
#include "platform/Ansi.h"
#include "platform/CWaitCursor.h"
#include "platform/NativePath.h"
#include "platform/Prompt.h"
#include "render/ExportFormats.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <optional>

namespace {

bool AskOverwrite(const QString& path)
{
    return MsgBoxPrintf(MB_YESNO | MB_ICONQUESTION, "Overwrite \"%s\"?", QStringToAnsi(path).c_str()) == IDYES;
}

QString WithSeparator(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith('/'))
        folder += '/';
    return folder;
}

} // namespace

bool OnFileExport(CKavoDoc& doc, const ExportCommandServices& s)
{
    DiagPrintf("USER  CKavoDoc::File export\n");
    if (!s.saveDialog || !s.objSetRect)
        return false;
    std::string ext;
    int filter = ExportTypeToFilter(ExpType, &ext);
    QString proposed = QFileInfo(PathText(doc.GetPathName())).completeBaseName();
    if (!proposed.isEmpty())
        proposed += "." + AnsiToQString(ext);
    QString path;
    if (!s.saveDialog("Export Graphic", proposed, BuildExportFilter(), filter, AnsiToQString(ExpDir), path))
        return false;
    path = ExportPathForFilter(path, filter);
    ExpDir = QStringToAnsi(QFileInfo(path).absolutePath());
    const int type = ExportFilterToType(filter);
    ExpType = type;
    if (QFileInfo::exists(path) && !AskOverwrite(path))
        return false;
    const int which = doc.HasSelection() ? kExportSelected : kExportAll;
    // The wait cursor stands for the whole export but the options dialog,
    // which the user works in with the ordinary cursor.
    std::optional<CWaitCursor> wait(std::in_place);
    const ExportOptionsFn options = [&](CGraphicExportData& data) {
        wait.reset();
        const bool ok = s.optionsDialog && s.optionsDialog(data);
        wait.emplace();
        return ok;
    };
    const ExportResult r = ExportGraphic(doc, which, s.objSetRect(doc, which), type, path, 0, 0, 0, 0, true, options);
    wait.reset();
    // The type, the folder and the options' choices are kept for the next
    // start as well.
    CfgSaveAll();
    if (!r.ok && !r.reported)
        MsgBoxPrintf(MB_ICONEXCLAMATION, "Export failed.");
    return r.ok && QFileInfo::exists(path);
}

bool CheckHtmlOptions(QString& folder, const std::string& extension)
{
    folder = WithSeparator(folder);
    if (!QDir(folder).exists()) {
        if (MsgBoxPrintf(MB_YESNO | MB_ICONQUESTION, "Folder does not exist.  Create it?") != IDYES)
            return false;
        if (!QDir().mkpath(folder)) {
            MsgBoxPrintf(MB_ICONEXCLAMATION, "Folder could not be created.");
            return false;
        }
    }
    if (extension.find_first_not_of(' ') == std::string::npos || extension.find('.') != std::string::npos) {
        MsgBoxPrintf(MB_ICONEXCLAMATION, "File extension must be non-blank and contain no periods.");
        return false;
    }
    return true;
}

bool OnSaveHtml(CKavoDoc& doc, const HtmlCommandServices& s)
{
    if (doc.GetPathName().empty() || !s.optionsDialog)
        return false;
    HtmlExportOptions o;
    o.extension = HtmlExtension.empty() ? "htm" : HtmlExtension;
    // The diagram's path is the file system's bytes; the names made from it
    // become the page's own text (Windows-1252) only where the page holds them.
    o.folder = HtmlFolder.empty() ? QFileInfo(PathText(doc.GetPathName())).absolutePath()
                                  : AnsiToQString(HtmlFolder);
    o.folder = WithSeparator(o.folder);
    o.format = HTMLGraphicFormat;
    o.scale = HtmlScale;
    o.quality = HtmlQuality;
    o.links.includeDiagrams = HtmlInclDiagrams != 0;
    o.links.includeDocuments = HtmlInclDocs != 0;
    o.links.includeUrls = HtmlInclURLs != 0;
    o.antialias = ExpAntialias != 0;
    o.background = BitmapBackgroundColor;
    if (!s.optionsDialog(o))
        return false;
    HtmlFolder = QStringToAnsi(o.folder);
    HtmlExtension = o.extension;
    HTMLGraphicFormat = o.format;
    HtmlScale = o.scale;
    HtmlQuality = o.quality;
    HtmlColorBits = 24;
    HtmlInclDiagrams = o.links.includeDiagrams;
    HtmlInclDocs = o.links.includeDocuments;
    HtmlInclURLs = o.links.includeUrls;
    ExpAntialias = o.antialias;
    BitmapBackgroundColor = o.background;  // the image export draws on it
    CfgSaveAll();
    o.bits = 24;
    HtmlExportSession session;
    session.options = o;
    session.services = s.documents;
    const QString page = o.folder + AnsiToQString(session.names.MakeOutputName(PathText(doc.GetPathName()), o.extension));
    if (QFileInfo::exists(page) && !AskOverwrite(page))
        return false;
    // The result list is up before the first file is written and fills as
    // they are; the writer runs under the wait cursor.
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    HtmlResultList* const shown = s.showResult ? s.showResult() : nullptr;
    if (shown)
        shown->BeginExport();
    const int written = HtmlImageMapWriter(doc, o, session);
    if (gui)
        QGuiApplication::restoreOverrideCursor();
    // A list that went while the writer ran (a question of a linked
    // diagram's load runs an event loop) is not touched again: its going
    // cleared the program's pointer.
    if (written != 1) {
        if (shown && ActiveHtmlResult() == shown)
            shown->Discard();
        MsgBoxPrintf(MB_ICONEXCLAMATION,
                     "Save failed.  Either the requested folder did not exist or files could not be saved there.");
        return false;
    }
    if (shown && ActiveHtmlResult() == shown)
        shown->EndExport(page);
    // With the main window back, what the export opened or changed shows in
    // every diagram's windows.
    if (IAppContext* app = GetAppContext())
        app->UpdateAllDocuments();
    return true;
}
