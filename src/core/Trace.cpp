/*
 * Keeps the diagnostic trace. InitDiagnostics first installs DiagPrintf as the trace hook of the
 * geometry and profile layers. With diagnostics on, it then fixes the trace file's path, deletes
 * the old file and writes a banner with the start time. DiagPrintf reads the shared g_bDiagnostics
 * flag and g_szDiagPath on every call and reopens the file in append mode for each record.
 * ResetDiagnostics clears both globals and detaches the profile hook; the geometry hook stays
 * installed but writes nothing.
 */
#include "core/Trace.h"

#include "core/ProgramFolders.h"
#include "geometry/PointRuns.h"
#include "platform/CProfileStore.h"
#include "platform/NumText.h"

#include <QFile>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

bool g_bDiagnostics = false;
char g_szDiagPath[kDiagPathSize] = {};

namespace {
constexpr const char* kBannerRule = "***************************\n";

// Fills g_szDiagPath; leaves it empty when the path does not fit.
void SetDiagPath(const QByteArray& path)
{
    // Cleared first so an empty or too-long path leaves no earlier path behind. The size check
    // keeps room for the terminating zero: 4095 bytes fit, 4096 do not.
    g_szDiagPath[0] = '\0';
    if (path.isEmpty() || path.size() >= kDiagPathSize)
        return;
    std::memcpy(g_szDiagPath, path.constData(), size_t(path.size()));
    g_szDiagPath[path.size()] = '\0';
}
} // namespace

std::string AsctimeText(const struct tm& t)
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* day = (t.tm_wday >= 0 && t.tm_wday < 7) ? kDays[t.tm_wday] : "???";
    const char* month = (t.tm_mon >= 0 && t.tm_mon < 12) ? kMonths[t.tm_mon] : "???";
    // tm_year counts years since 1900, so 1900 is added back for the printed year.
    return StrPrintf("%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", day, month, t.tm_mday, t.tm_hour,
                     t.tm_min, t.tm_sec, 1900 + t.tm_year);
}

// The geometry helpers sit below the trace and write through a hook.
static void InstallTraceHooks()
{
    g_pfnGeomTrace = &DiagPrintf;
}

static void StartTraceFile()
{
    if (!g_bDiagnostics)
        return;
    const QString folder = GetProgramFolder();
    // Without a program folder there is no trace file, and every later DiagPrintf returns 0.
    if (folder.isEmpty()) {
        g_szDiagPath[0] = '\0';
        return;
    }
    const QString path = folder + QLatin1String(kDiagFileName);
    SetDiagPath(QFile::encodeName(path));
    // Each run starts a fresh file, and the banner lines below are the first records appended to
    // it.
    if (g_szDiagPath[0])
        std::remove(g_szDiagPath);

    const std::time_t now = std::time(nullptr);
    struct tm local {};
    // localtime_r fills the caller's struct rather than shared static storage.
    localtime_r(&now, &local);
    DiagPrintf("%s", kBannerRule);
    DiagPrintf("KAVO Diagrammer Diagnostics\n");
    DiagPrintf("%s", kBannerRule);
    DiagPrintf("TIME  %s", AsctimeText(local).c_str());
}

void InitDiagnostics()
{
    InstallTraceHooks();
    StartTraceFile();
    // The settings are read before the trace starts: what their stores held
    // back for it is written now.
    SetProfileTrace(&DiagPrintf);
}

int DiagPrintf(const char* format, ...)
{
    // With diagnostics off, the format's length is returned as if it were written, without any
    // file access.
    if (!g_bDiagnostics)
        return format ? int(std::strlen(format)) : 0;
    if (!format || !g_szDiagPath[0])
        return 0;
    // The file is opened and closed on every call, so each record is on disk before the next is
    // formatted.
    std::FILE* file = std::fopen(g_szDiagPath, "a");
    if (!file)
        return 0;
    va_list args;
    va_start(args, format);
    const std::string text = StrVPrintf(format, args);
    va_end(args);
    const size_t written = std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return int(written);
}

std::string WithDiagnosticSuffix(const std::string& title)
{
    return g_bDiagnostics ? title + kDiagnosticTitleSuffix : title;
}

void ResetDiagnostics()
{
    g_bDiagnostics = false;
    g_szDiagPath[0] = '\0';
    InstallTraceHooks();
    SetProfileTrace(nullptr);
}
