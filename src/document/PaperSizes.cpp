/*
 * Holds the paper-size table and answers questions about it: size by code, name by code, code by
 * size, and which codes Page Setup lists. GetPaperDimensions turns a paper on a printer into paper
 * and printable sizes in logical units. It asks the printer through the printer service when both
 * handles are present, cuts any dimension past the paper limit with a one-shot warning, and
 * otherwise falls back to the table or the given size, taken whole as printable. The warning flag
 * is shared file state, switched on by SetPaperTruncationWarning and switched off by the first cut
 * it reports.
 */
#include "document/PaperSizes.h"

#include "core/MsgBox.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "document/PageLayout.h"
#include "platform/PrinterSeam.h"
#include "platform/Prompt.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {
struct PaperRow {
    int code, width, length;
    const char* name;
};

// Each row sits at index code - 1, so the included table must list codes 1..118 in order with no
// gaps.
const PaperRow kPapers[] = {
#define PAPER_ROW(code, width, length, name) {code, width, length, name},
#include "document/PaperSizeTable.inc"
#undef PAPER_ROW
};
static_assert(std::size(kPapers) == 118);

// These 40 codes are those Page Setup lists; every other code in the table stays out of the combo
// box.
constexpr int kListed[] = {1,  3,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15, 16, 17, 18, 24, 25, 26, 40, 41,
                           42, 44, 45, 46, 50, 51, 52, 53, 57, 58, 59, 60, 63, 64, 65, 66, 70, 88, 93, 94};

const PaperRow* Row(int code)
{
    // Codes outside 1..118 have no row.
    return code >= 1 && code <= int(std::size(kPapers)) ? &kPapers[code - 1] : nullptr;
}

bool g_bTruncationWarning = false;

// Letter, and 8 x 10.5 in printable, when nothing better is known.
constexpr int kPresetPaperW = 2176, kPresetPaperH = 2816;
constexpr int kPresetPrintW = 2048, kPresetPrintH = 2688;
// Millimetres to logical units.
constexpr double kMmToUnits = 10.078740157480315;

// Cuts a paper dimension to the limit, keeping the unprintable border; true
// when it was cut.
bool CutToLimit(int limit, int& paper, int& printable)
{
    if (paper <= limit)
        return false;
    // The border is kept: paper 17000 with printable 16800 under limit 15872 becomes paper 15872
    // with printable 15672.
    printable = limit - (paper - printable);
    paper = limit;
    return true;
}

void ApplyPaperLimit(int& paperW, int& paperH, int& printW, int& printH)
{
    int limit = 0, shown = 0;
    GetMaxPaperExtent(limit, shown);
    const bool cutW = CutToLimit(limit, paperW, printW);
    const bool cutH = CutToLimit(limit, paperH, printH);
    // The message shows only while the flag is on, and clearing it keeps later cuts silent until
    // it is switched on again.
    if ((cutW || cutH) && g_bTruncationWarning) {
        MsgBoxPrintf(MB_ICONEXCLAMATION, "Paper sizes beyond %d %s. are not supported.  Size will be truncated.",
                     shown, Metric ? "cm" : "in");
        g_bTruncationWarning = false;
    }
}

// The printer's page through a device context; false when none can be made.
bool DevicePaperDimensions(HGLOBAL devMode, HGLOBAL devNames, int& paperW, int& paperH, int& printW,
                           int& printH)
{
    IPrinterService* printers = GetPrinterService();
    DevNamesStrings names;
    PrinterDeviceCaps caps;
    // Any missing handle, service or device answer leaves the outputs as the caller set them.
    if (!devMode || !devNames || !printers || !ReadDevNames(devNames, names) ||
        !printers->GetDeviceCaps(names, devMode, caps))
        return false;
    // A device without a resolution has no page to measure.
    if (caps.logPixelsX <= 0 || caps.logPixelsY <= 0)
        return false;
    // Device pixels divided by dots per inch give inches, times 254 gives tenths of a millimetre:
    // 5100 pixels at 600 dpi is 2159.
    const int tenthsW = int(double(caps.physicalWidth) / caps.logPixelsX * 254 + 0.5);
    const int tenthsH = int(double(caps.physicalHeight) / caps.logPixelsY * 254 + 0.5);
    // Within a millimetre of the paper the whole paper counts as printable.
    const bool wholeW = std::abs(caps.horzSize * 10 - tenthsW) < 10;
    const bool wholeH = std::abs(caps.vertSize * 10 - tenthsH) < 10;
    // Portrait is passed because the device already reports its page in its own orientation.
    PaperToUnits(tenthsW, tenthsH, DMORIENT_PORTRAIT, paperW, paperH);
    printW = wholeW ? paperW : int(caps.horzSize * kMmToUnits + 0.5);
    printH = wholeH ? paperH : int(caps.vertSize * kMmToUnits + 0.5);
    // The printable size is held to 0..paper, so a device reporting a larger printable area than
    // its paper cannot give negative borders.
    printW = std::clamp(printW, 0, std::max(paperW, 0));
    printH = std::clamp(printH, 0, std::max(paperH, 0));
    return true;
}
} // namespace

bool LookupPaperSize(int code, int& width, int& length)
{
    const PaperRow* r = Row(code);
    if (!r)
        return false;
    width = r->width;
    length = r->length;
    // Rows whose width or length is 0 still write both outputs but answer false.
    return width != 0 && length != 0;
}

std::string GetPaperSizeName(int code)
{
    const PaperRow* r = Row(code);
    return r ? r->name : "Unknown";
}

int PaperCodeForSize(int width, int length)
{
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    // Rows with no width are skipped; the first row within one tenth on both axes wins, so earlier
    // codes take precedence over later duplicates.
    for (const PaperRow& r : kPapers)
        if (r.width && near(r.width, width) && near(r.length, length))
            return r.code;
    return DMPAPER_USER;
}

bool IsPaperSizeHidden(int code)
{
    return std::find(std::begin(kListed), std::end(kListed), code) == std::end(kListed);
}

void FillPaperSizeCombo(IPaperSizeCombo& combo)
{
    combo.ResetContent();
    for (const PaperRow& r : kPapers)
        if (!IsPaperSizeHidden(r.code) && !combo.AddPaper(r.name, r.code))
            return;
}

void GetMaxPaperExtent(int& limit, int& limitInUserUnits)
{
    const int d = Metric ? 100 : 256;
    // Metric gives 16000 (160 cm); otherwise 16000 - 128 = 15872 (62 inches).
    limit = 16000 - 16000 % d;
    limitInUserUnits = limit / d;
}

bool GetPaperDimensions(int code, int length, int width, int orientation, HGLOBAL devMode, HGLOBAL devNames,
                        int& paperW, int& paperH, int& printW, int& printH)
{
    DiagPrintf("DIAG  GetPaperDimensions() ENTER\n");
    // The letter presets are written first, so a false return leaves them in the outputs.
    paperW = kPresetPaperW;
    paperH = kPresetPaperH;
    printW = kPresetPrintW;
    printH = kPresetPrintH;
    if (DevicePaperDimensions(devMode, devNames, paperW, paperH, printW, printH)) {
        ApplyPaperLimit(paperW, paperH, printW, printH);
        DiagPrintf("DIAG  GetPaperDimensions() EXIT\n");
        return true;
    }
    int w = width, l = length;
    int rowW = 0, rowL = 0;
    // A table row with a size takes precedence over the given width and length.
    if (LookupPaperSize(code, rowW, rowL)) {
        w = rowW;
        l = rowL;
    }
    if (w <= 0 || l <= 0)
        return false;
    // Without a printer the whole paper is printable, as its size stands.
    PaperToUnits(w, l, orientation, paperW, paperH);
    printW = paperW;
    printH = paperH;
    return true;
}

void SetPaperTruncationWarning(bool on)
{
    g_bTruncationWarning = on;
}

bool IsPaperTruncationWarningOn()
{
    return g_bTruncationWarning;
}
