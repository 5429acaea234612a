/*
 * Writes copies of the diagram to other files: a full copy for a template, and a
 * header-and-preview copy for Save Preview Only. Each copy is serialized into a string and written
 * atomically, so a failure leaves the file on disk unchanged. SaveTemplate first asks which
 * preview to keep, and after writing it ends the undo history and restarts autosave as a save
 * does. The remembered folders are program-wide strings that ResetTemplateCommandState clears.
 */
#include "fileformat/TemplateSave.h"

#include "core/MsgBox.h"
#include "core/ProgramFolders.h"
#include "core/Settings.h"
#include "document/CKavoDoc.h"
#include "fileformat/CPreviewLoadObj.h"
#include "fileformat/DocFileHooks.h"
#include "keyword/KeywordStreams.h"
#include "platform/Ansi.h"
#include "platform/CLockedFile.h"
#include "platform/Prompt.h"
#include "shapes/TemplateVariants.h"

#include <QFileInfo>

bool SaveDiagramCopy(CKavoDoc& doc, const std::string& path, bool previewOnly)
{
    // The load and save modes are reset before and after, so the preview-only flag holds for this
    // serialization alone.
    doc.ResetLoadSaveModes();
    doc.m_bPreviewOnly = previewOnly ? 1 : 0;
    CStringKeywordSink sink;
    bool ok = doc.Serialize(&sink, nullptr);
    doc.ResetLoadSaveModes();
    // A failed serialization skips the file write and reports its own error text; otherwise the
    // text comes from WriteFileAtomically. The last save error is set only on failure.
    std::string error = ok ? std::string() : "a line could not be written";
    const QString target = QString::fromUtf8(path.c_str());
    ok = ok && CLockedFile::WriteFileAtomically(target, sink.text.data(), sink.text.size(), &error);
    if (!ok) {
        MsgBoxPrintf(MB_ICONEXCLAMATION, "The diagram could not be saved to '%s' (%s).\nThe file on disk is unchanged.",
                     QStringToAnsi(target).c_str(), error.c_str());
        SetLastSaveError(error);
    }
    return ok;
}

bool SavePreviewOnly(CKavoDoc& doc, const std::string& path)
{
    return SaveDiagramCopy(doc, path, true);
}

bool SaveTemplate(CKavoDoc& doc, const std::string& path)
{
    const QString target = QString::fromUtf8(path.c_str());
    const QFileInfo info(target);
    TemplateVariants variants;
    variants.BuildTemplateVariants(target);
    // A target that holds variants is refused before any question is asked.
    if (variants.GetGroupCount() > 0) {
        MsgBoxPrintf(MB_ICONEXCLAMATION,
                     "The template you are over-writing contains variants.  Please save as a different filename.");
        return false;
    }
    HGLOBAL keep = nullptr;
    // An existing file, when preview saving is on, offers Yes (keep that file's preview), No (make
    // a new one) or Cancel. Otherwise a diagram made from a template may take that template's
    // preview from the templates folder.
    if (info.exists() && PreviewSave) {
        const int answer = MsgBoxPrintf(
            MB_YESNOCANCEL | MB_ICONQUESTION,
            "The template file exists.\nWould you like to overwrite this file but keep it's current preview "
            "picture?\n\nYes: overwrite the file but preserve it's preview\nNo: overwrite the file and create a "
            "preview from this diagram");
        if (answer == IDCANCEL)
            return false;
        if (answer == IDYES)
            keep = LoadPreviewFromFile(target);
    } else if (!doc.m_strTemplate.empty()) {
        if (MsgBoxPrintf(MB_YESNO | MB_ICONQUESTION,
                         "Would you like to preserve the preview picture from the originating template file %s?",
                         doc.m_strTemplate.c_str()) == IDYES)
            keep = LoadPreviewFromFile(GetTemplatesFolder() + AnsiToQString(doc.m_strTemplate));
    }
    // A preview that could not be loaded leaves the document's own preview in place; a loaded one
    // frees the old preview and replaces it.
    if (keep) {
        if (doc.m_hPreview)
            GlobalFree(doc.m_hPreview);
        doc.m_hPreview = keep;
    }
    // The template is written as a copy, not through the document's save,
    // which would take the template's path as the diagram's own and clear its
    // changed mark though the diagram's file was not written. The template it
    // overwrites still gets its backup as any save would give it.
    doc.DoAutoBackup(path);
    if (!SaveDiagramCopy(doc, path, false))
        return false;
    // A saved template ends the undo history as any save does, and the
    // autosave interval starts again.
    doc.AfterSave();
    // A template saved during an autosave leaves the autosave state untouched.
    if (!g_bAutoSaveInProgress) {
        doc.m_bAutoSaveCopyMade = 0;
        if (GetDocFileHooks().resetAutoSaveTimer)
            GetDocFileHooks().resetAutoSaveTimer();
    }
    return true;
}

namespace {
QString g_copyStylesFolder;
QString g_previewFolder;
} // namespace

QString& CopyStylesFolder()
{
    return g_copyStylesFolder;
}

QString& PreviewFolder()
{
    return g_previewFolder;
}

void ResetTemplateCommandState()
{
    g_copyStylesFolder.clear();
    g_previewFolder.clear();
}

// For charts/plan.v2.kvd the name is plan.v2.PRV, since completeBaseName drops only the last
// suffix.
std::string ProposedPreviewName(const CKavoDoc& doc)
{
    const std::string& path = doc.GetPathName();
    if (path.empty())
        return std::string();
    return (QFileInfo(QString::fromUtf8(path.c_str())).completeBaseName() + ".PRV").toStdString();
}

bool SavePreviewOnlyAsked(CKavoDoc& doc, const std::string& path)
{
    const QString target = QString::fromUtf8(path.c_str());
    if (QFileInfo::exists(target) &&
        MsgBoxPrintf(MB_YESNO, "Overwrite \"%s\"?", QStringToAnsi(target).c_str()) != IDYES)
        return false;
    return SavePreviewOnly(doc, path);
}
