/*
 * Makes the start-up choices that need no window: which arguments are switches, how the splash
 * reacts to time and input, which document opens first, whether the UML files are present, which
 * files join the recent list, and how the main window's rectangle is stored. Most functions depend
 * only on their arguments; FindUmlFiles writes g_bUmlFilesPresent and AcceptsRecentFile reads
 * g_bNoRecentEntry.
 */
#include "app/AppStartup.h"

#include "core/AppGlobals.h"
#include "core/PathHelpers.h"
#include "core/ProgramFolders.h"
#include "platform/NativePath.h"
#include "platform/TextCase.h"

#include <QDir>

#include <algorithm>
#include <cctype>

// The switch is a whole argument: the program gets its arguments one by
// one, and a scan of the text for "-d" or "/d" would cut pieces out of file
// names ("my-design.kvd") and out of nearly every path ("/data/...").
bool IsDiagSwitch(const std::string& a)
{
    // The size test makes "-d" and "/D" match while "-dx", "d" or "/data" do not.
    return a.size() == 2 && (a[0] == '-' || a[0] == '/') && (a[1] == 'D' || a[1] == 'd');
}

bool IsEmbeddingSwitch(const std::string& a)
{
    // Folding the case makes "/Embedding" and "-AUTOMATION" count as well.
    const std::string s = ToLowerAscii(a);
    return s == "-embedding" || s == "/embedding" || s == "-automation" || s == "/automation";
}

bool ParseDiagSwitch(std::vector<std::string>& arguments)
{
    const auto before = arguments.size();
    // Every match is removed, so "-d x /D" leaves "x"; the result only tells whether the size
    // changed.
    std::erase_if(arguments, IsDiagSwitch);
    return arguments.size() != before;
}

std::string CommandLineFile(const std::vector<std::string>& arguments)
{
    // Switches are skipped and the first other argument wins; later ones are ignored, and no
    // argument gives an empty string.
    for (const std::string& a : arguments)
        if (!IsDiagSwitch(a) && !IsEmbeddingSwitch(a))
            return a;
    return {};
}

bool FolderHoldsFile(const QString& folder, const char* name)
{
    // An empty folder counts as "not found" instead of being scanned as the current folder.
    if (folder.isEmpty())
        return false;
    const QString wanted = QString::fromLatin1(name);
    // Hidden and system files are listed too, so those attributes cannot hide a match.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    return std::any_of(files.begin(), files.end(),
                       [&](const QString& f) { return f.compare(wanted, Qt::CaseInsensitive) == 0; });
}

void FindUmlFiles()
{
    // Both files must be present; a missing folder makes the flag false.
    g_bUmlFilesPresent =
        FolderHoldsFile(GetVariantsFolder(), kUmlVariantName) && FolderHoldsFile(GetSymbolsFolder(), kUmlSymbolsName);
}

bool SplashMayBeDismissed(bool firstRun, uint32_t msShown)
{
    // On a first run 1000 ms still refuses and 1001 ms allows; other runs allow at once.
    return !firstRun || msShown > kFirstRunSplashGuardMs;
}

SplashIdle SplashIdleAction(bool firstRun, uint32_t msShown)
{
    if (firstRun)
        return SplashIdle::WaitForInput;
    // After a later run, 2500 ms keeps the splash and 2501 ms closes it; a first run never closes
    // on time alone.
    return msShown <= kSplashIdleTimeoutMs ? SplashIdle::KeepWaiting : SplashIdle::Close;
}

StartDocument ChooseStartDocument(bool firstRun, const std::string& commandLine, bool autoOpen,
                                  bool recentExists)
{
    // The first run is tested before the command line, so a named file is not opened then.
    if (firstRun)
        return StartDocument::Sample;
    if (!commandLine.empty())
        return StartDocument::CommandLine;
    if (autoOpen && recentExists)
        return StartDocument::MostRecent;
    return StartDocument::None;
}

bool AcceptsRecentFile(const std::string& path)
{
    if (g_bNoRecentEntry)
        return false;
    return GetPathExt(path) == "KVD";
}

std::string AbsoluteCommandLinePath(const std::string& path)
{
    // Byte for byte: a file name that is not valid text must still open.
    return AbsoluteNativePath(path);
}

void StorePlacement(PlacementSettings& p, const QRect& normal, bool maximized)
{
    // An empty rectangle leaves the record as it was.
    if (normal.isEmpty())
        return;
    p.Left = normal.left();
    p.Top = normal.top();
    // QRect::right() is left + width - 1, so a left of 10 and a width of 100 give 109, which is
    // stored as 110.
    p.Right = normal.right() + 1;
    p.Bottom = normal.bottom() + 1;
    p.Length = kPlacementRecordLength;
    p.Flags = maximized ? kPlacementRestoreMaximized : 0;
}
