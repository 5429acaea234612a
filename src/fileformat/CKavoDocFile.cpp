// The file side of the document: the file held from open to close, the save
// through a temporary sibling and an atomic rename (the previous file stays
// whole until the new one is complete), the automatic backup and the
// autosave with its temporary copy.
#include "document/CKavoDoc.h"

#include "core/FileHelpers.h"
#include "core/MsgBox.h"
#include "core/PathHelpers.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "fileformat/CKavoDocFile.h"
#include "fileformat/DocFileHooks.h"
#include "fileformat/SaveNormalization.h"
#include "keyword/KeywordStreams.h"
#include "platform/Ansi.h"
#include "platform/CLockedFile.h"
#include "platform/Prompt.h"
#include "shapes/SymbolLibrary.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace {
bool Exists(const std::string& path)
{
    // Any entry that stat can reach counts, a folder included.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The path made absolute, its links and dot folders resolved when it exists.
std::string Resolved(const std::string& path)
{
    // realpath fails for a path that does not exist. A relative path is then only joined to the
    // working folder, not normalized, so two spellings of a missing file can compare as different.
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        std::string out(real);
        std::free(real);
        return out;
    }
    if (!path.empty() && path[0] == '/')
        return path;
    return NativePath(QDir::currentPath()) + "/" + path;
}

bool HasDiagramExtension(const std::string& path)
{
    return GetPathExt(path) == "KVD";
}

void ShowReadOnlyRefusal(const std::string& path)
{
    MsgBoxPrintf(MB_ICONEXCLAMATION,
                 "File '%s' is read-only, possibly locked by another user.\nSave with a different name.",
                 ShownPath(path).c_str());
}
} // namespace

std::string ShownPath(const std::string& path)
{
    return QStringToAnsi(PathText(path));
}

bool SameFilePath(const std::string& a, const std::string& b)
{
    return Resolved(a) == Resolved(b);
}

std::string AutoBackupPath(const std::string& path)
{
    std::string backup = path;
    ChangePathExt(backup, "BAK");
    return backup;
}

std::string AutoSaveCopyPath(const std::string& path)
{
    std::string copy = path;
    ChangePathExt(copy, "TMP");
    return copy;
}

bool CKavoDoc::OnSaveDocument(const std::string& path)
{
    // An autosave skips closing the text editor, renumbering, normalizing and validation, so it
    // writes the current state without changing ids under the user.
    DiagPrintf("STAT  OnSaveDocument\n");
    SetLastSaveError(std::string());
    if (!g_bAutoSaveInProgress) {
        DiagPrintf("STAT  OnSaveDocument - closing text\n");
        if (GetDocFileHooks().closeTextEditor)
            GetDocFileHooks().closeTextEditor();
        DiagPrintf("STAT  OnSaveDocument - renumbering IDs\n");
        RenumberIDs(0);
        DiagPrintf("STAT  OnSaveDocument - renumbering IDs done\n");
        NormalizeConPtIds(*this);
        DiagPrintf("STAT  OnSaveDocument - normalizing of conpt ids done\n");
        NormalizeFigTexts(*this);
        Validate();
    }
    // Another diagram open in this file is closed; one with changes of its
    // own is not closed behind the user's back (they would be lost): the save
    // is refused instead.
    CKavoDoc* other = !path.empty() && GetDocFileHooks().findOtherDocument
                          ? GetDocFileHooks().findOtherDocument(*this, path)
                          : nullptr;
    if (other && !other->IsModified() && GetDocFileHooks().closeOtherDocument) {
        GetDocFileHooks().closeOtherDocument(*other);
        other = nullptr;
    }
    if (other) {
        MsgBoxPrintf(MB_ICONEXCLAMATION, "The file '%s' is open in another window.\nClose it first or save with a different name.",
                     ShownPath(path).c_str());
        SetLastSaveError("open in another window");
        ResetLoadSaveModes();
        return false;
    }
    // The backup is made before any write, while the file on disk still holds the last save.
    if (AutoBackup && !path.empty() && !g_bAutoSaveInProgress)
        DoAutoBackup(path);

    CStringKeywordSink sink;
    // The whole text is built in memory first, so a line that fails to serialize leaves the disk
    // untouched.
    bool ok = Serialize(&sink, nullptr);
    std::string error = ok ? std::string() : "a line could not be written";
    bool refused = false;
    if (ok && m_bLockFile && !path.empty()) {
        // When the file already held is this path, it is rewritten in place (refused if held
        // read-only). Otherwise a new locked file is written and held, and the move releases the
        // old one.
        if (m_pLockFile && m_pLockFile->IsOpen() && SameFilePath(m_pLockFile->Path(), path)) {
            if (m_pLockFile->IsReadOnly())
                refused = true;
            else
                ok = m_pLockFile->ReplaceContents(sink.text.data(), sink.text.size(), &error);
        } else {
            auto file = std::make_unique<CLockedFile>();
            ok = file->WriteAndHold(path, sink.text.data(), sink.text.size(), &refused, &error);
            if (ok) {
                m_pLockFile = std::move(file);
                m_bReadOnly = 0;
            }
        }
        ok = ok && !refused;
    } else if (ok) {
        // Without file locking, the write goes through the atomic replace alone.
        ok = CLockedFile::WriteFileAtomically(path, sink.text.data(), sink.text.size(), &error);
    }
    // This runs on every exit after the write, on failure as well as on success.
    ResetLoadSaveModes();
    if (refused) {
        ShowReadOnlyRefusal(path);
        SetLastSaveError("the file is read-only");
        return false;
    }
    if (!ok) {
        MsgBoxPrintf(MB_ICONEXCLAMATION, "The diagram could not be saved to '%s' (%s).\nThe file on disk is unchanged.",
                     ShownPath(path).c_str(), error.c_str());
        SetLastSaveError(error);
        return false;
    }
    AfterSave();
    if (!g_bAutoSaveInProgress) {
        // Only a user's save forgets the autosave copy; during an autosave the copy stays for the
        // next backup to use.
        m_bAutoSaveCopyMade = 0;
        if (GetDocFileHooks().resetAutoSaveTimer)
            GetDocFileHooks().resetAutoSaveTimer();
    }
    SetModifiedFlag(false);
    if (path != GetPathName())
        SetPathName(path);
    return true;
}

void CKavoDoc::AfterSave()
{
    ResetUndoLog();
    // With the log empty no record holds a library index any more.
    PurgeUnusedLibraryEntries(*this, m_figSymbols, m_endSymbols);
}

void CKavoDoc::OnCloseDocument()
{
    // The temporary copy goes before the lock is released, while the document's path is still
    // known.
    DeleteAutoSaveTempFile();
    m_pLockFile.reset();
    m_bReadOnly = 0;
}

bool CKavoDoc::DoAutoBackup(const std::string& path)
{
    if (!AutoBackup || path.empty() || m_bReadOnly)
        return false;
    DiagPrintf("STAT  DoAutoBackup\n");
    if (!Exists(path) || !HasDiagramExtension(path))
        return false;
    DiagPrintf("STAT  BACKUP - Autobackup\n");
    const std::string backup = AutoBackupPath(path);
    const std::string copy = AutoSaveCopyPath(path);
    // When this session's autosaves have kept a copy, that copy holds the file as it was before
    // them, so it becomes the backup: the copy of plan.KVD moves from the TMP name to the BAK
    // name. Otherwise the current file is copied.
    if (::AutoSave && m_bAutoSaveCopyMade && Exists(copy)) {
        if (MoveFileReplacing(PathText(copy), PathText(backup))) {
            DiagPrintf("STAT  BACKUP - Autobackup, renamed %s to %s\n", path.c_str(), backup.c_str());
            m_bAutoSaveCopyMade = 0;
            return true;
        }
    }
    DiagPrintf("STAT  BACKUP - Autobackup, copied %s to %s\n", path.c_str(), backup.c_str());
    return CopyFileData(PathText(path), PathText(backup));
}

bool CKavoDoc::AutoSave()
{
    // Any save already under way, tracking, a held undo or a text edit blocks the autosave.
    if (!::AutoSave || !IsModified() || m_bReadOnly || g_bTrackingBusy || UndoLogRef().IsUndoHeld())
        return false;
    if (GetDocFileHooks().isEditingText && GetDocFileHooks().isEditingText(*this))
        return false;
    const std::string path = GetPathName();
    if (path.empty() || !CLockedFile::MayReplace(path))
        return false;
    // The copy is made once, before the first autosave overwrites the file, and only when backups
    // are on.
    if (!m_bAutoSaveCopyMade && AutoBackup && Exists(path)) {
        const std::string copy = AutoSaveCopyPath(path);
        if (CopyFileData(PathText(path), PathText(copy))) {
            m_bAutoSaveCopyMade = 1;
            DiagPrintf("STAT  BACKUP - Autosave, copied %s to %s\n", path.c_str(), copy.c_str());
        }
    }
    // The flag makes OnSaveDocument skip its user-save steps. The result is true even when that
    // save failed.
    g_bAutoSaveInProgress = true;
    OnSaveDocument(path);
    g_bAutoSaveInProgress = false;
    return true;
}

// Only a copy this session made is deleted: a ".TMP" file of the same name
// that the user keeps beside the diagram is not ours.
bool CKavoDoc::DeleteAutoSaveTempFile()
{
    DiagPrintf("STAT  CKavoDoc::DeleteAutoSaveTempFile()\n");
    // The flag is cleared first, so a later call cannot delete the copy again even when this one
    // returns early.
    const bool made = m_bAutoSaveCopyMade != 0;
    m_bAutoSaveCopyMade = 0;
    const std::string& path = GetPathName();
    if (!::AutoSave || !made || path.empty())
        return false;
    const std::string copy = AutoSaveCopyPath(path);
    if (!Exists(copy))
        return false;
    std::remove(copy.c_str());
    DiagPrintf("STAT  BACKUP - Deleted temp file %s\n", copy.c_str());
    DiagPrintf("STAT  CKavoDoc::DeleteAutoSaveTempFile() exit\n");
    return true;
}
