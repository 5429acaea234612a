/*
 * Computes a document's page geometry from its paper code, paper size, orientation and printer
 * handles, and checks or repairs that whole set. Paper and printable sizes arrive in logical units
 * through GetPaperDimensions; GetPaperAndPrintableRects centres the printable area in the paper,
 * and the margin ranges and the largest poster tiling are derived from those two sizes.
 * FitMarginsToPrintableArea gives the tiled sheets less the margins, which the document keeps in
 * m_rcSpare. SetPageValidate runs its checks in a fixed order, because each later check reads
 * fields an earlier one may have repaired. UpdatePageLayout, and through it SetPosterRowsCols and
 * UpdateAllPageLayouts, is that pass with repair on, and it also writes the result back into the
 * DEVMODE.
 */
#include "document/PageLayout.h"

#include "core/Trace.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "document/PaperSizes.h"
#include "platform/DevModeBlock.h"
#include "platform/PrinterSeam.h"

#include <algorithm>

namespace {
// Half the work space's width; the work space is reset and checked as -16000..16000, and one paper
// plus its further tiles must fit in this extent.
constexpr int kWorkLimit = 16000;
constexpr int kMaxMargin = 2560;
constexpr int kMaxTiles = 6;
constexpr float kTenthsToUnits = 256.0f / 254.0f;
constexpr double kUnitsToTenths = 0.9921875;

int ClampMargin(int v)
{
    // Every margin bound, minimum and maximum alike, is held to 0..2560, so a negative difference
    // (a printable area larger than the paper) becomes 0.
    return std::clamp(v, 0, kMaxMargin);
}

// One margin into [min, max]; false when it was outside.
bool CheckOne(double& m, int min, int max, bool repair)
{
    // The minimum is tested first, so with repair a value below it takes the minimum even when the
    // bounds are inverted.
    if (m < min) {
        if (repair)
            m = min;
        return false;
    }
    if (m > max) {
        if (repair)
            m = max;
        return false;
    }
    return true;
}

int Tiles(int paper, int printable)
{
    // A printable size of zero or less would divide by zero; one tile is the answer then.
    if (printable <= 0)
        return 1;
    // From paper + (n - 1) * printable <= 16000, n is at most (16000 - paper + printable) /
    // printable. For paper 2176 and printable 2048 that is 15872 / 2048 = 7, held to 6; for paper
    // 4000 and printable 3800 it is 15800 / 3800 = 4.
    return std::clamp((printable - paper + kWorkLimit) / printable, 1, kMaxTiles);
}

// The document's paper in logical units for its orientation.
void DocPaperUnits(const CKavoDoc& doc, int& w, int& h)
{
    PaperToUnits(doc.m_nPaperWidth, doc.m_nPaperLength, doc.m_nOrientation, w, h);
}
} // namespace

void PaperToUnits(int width, int length, int orientation, int& unitsWide, int& unitsHigh)
{
    // Rounding is half up for positive sizes; for example 2159 tenths gives 2159 * 256 / 254 =
    // 2176.0 units.
    const int w = int(float(width) * kTenthsToUnits + 0.5f);
    const int h = int(float(length) * kTenthsToUnits + 0.5f);
    // Orientation 2 swaps the axes; any other value is read as portrait.
    unitsWide = orientation == 2 ? h : w;
    unitsHigh = orientation == 2 ? w : h;
}

void PaperFromUnits(int unitsWide, int unitsHigh, int& width, int& length)
{
    // The factor is 254 / 256, so 2176 units gives back 2159 tenths.
    const int a = int(unitsWide * kUnitsToTenths + 0.5), b = int(unitsHigh * kUnitsToTenths + 0.5);
    // The orientation is not an input here: the smaller size is always reported as the width.
    width = std::min(a, b);
    length = std::max(a, b);
}

void GetPaperAndPrintableRects(int paperW, int paperH, int printW, int printH, CRect& paper, CRect& printable)
{
    paper = CRect(0, 0, paperW, paperH);
    // The unprintable border is split evenly: paper 2176 wide with 2048 printable puts the
    // printable area at 64..2112.
    const int left = (paperW - printW) / 2, top = (paperH - printH) / 2;
    printable = CRect(left, top, left + printW, top + printH);
}

MarginRanges GetPageMarginRangesFromPaperDimensions(int paperW, int paperH, int printW, int printH)
{
    DiagPrintf("DIAG  GetPageMarginRangesFromPaperDimensions() 1\n");
    MarginRanges r{};
    // For paper 2176 x 2816 with 2048 x 2688 printable, top and bottom run 64..1408 and left and
    // right 64..1088.
    r.topMin = r.bottomMin = ClampMargin((paperH - printH) / 2);
    r.leftMin = r.rightMin = ClampMargin((paperW - printW) / 2);
    r.topMax = r.bottomMax = ClampMargin(paperH / 2);
    r.leftMax = r.rightMax = ClampMargin(paperW / 2);
    DiagPrintf("DIAG  GetPageMarginRangesFromPaperDimensions() 2\n");
    return r;
}

MarginRanges GetPageMarginRanges(const CRect& paper, const CRect& printable)
{
    return GetPageMarginRangesFromPaperDimensions(paper.Width(), paper.Height(), printable.Width(),
                                                  printable.Height());
}

bool CheckPageMargins(const CRect& paper, const CRect& printable, double& top, double& left, double& bottom,
                      double& right, bool repair)
{
    const MarginRanges r = GetPageMarginRanges(paper, printable);
    // Each CheckOne call stands before && ok, so all four margins are checked (and repaired) even
    // after one fails.
    bool ok = CheckOne(top, r.topMin, r.topMax, repair);
    ok = CheckOne(left, r.leftMin, r.leftMax, repair) && ok;
    ok = CheckOne(bottom, r.bottomMin, r.bottomMax, repair) && ok;
    ok = CheckOne(right, r.rightMin, r.rightMax, repair) && ok;
    return ok;
}

void GetMaxRowsColsFromPaper(int paperW, int paperH, int printW, int printH, int& rows, int& cols)
{
    DiagPrintf("DIAG  GetMaxRowsColsFromPaper() ENTER\n");
    cols = Tiles(paperW, printW);
    rows = Tiles(paperH, printH);
    DiagPrintf("DIAG  GetMaxRowsColsFromPaper() EXIT\n");
}

CRect TiledSheets(const CRect& paper, const CRect& printable, int rows, int cols)
{
    CRect r = paper;
    // Only the first sheet counts whole; each further column and row adds one printable width or
    // height, so the tiles meet without the unprintable border between them.
    r.right += (cols - 1) * printable.Width();
    r.bottom += (rows - 1) * printable.Height();
    return r;
}

bool FitMarginsToPrintableArea(const CRect& paper, const CRect& printable, double& top, double& left,
                               double& bottom, double& right, CRect& pageArea, int rows, int cols)
{
    // The margins are repaired in place before the area is built, so the area always rests on
    // margins within their ranges.
    const bool changed = !CheckPageMargins(paper, printable, top, left, bottom, right, true);
    const CRect sheets = TiledSheets(paper, printable, rows, cols);
    // Margins are rounded to whole units inward.
    pageArea = CRect(sheets.left + int(left + 0.5), sheets.top + int(top + 0.5),
                     sheets.right - int(right + 0.5), sheets.bottom - int(bottom + 0.5));
    if (changed)
        DiagPrintf("MARG  Margins adjusted to fit page.\n");
    return changed;
}

namespace {
// The default printer's paper; Letter without one.
void DefaultPaperSize(int& width, int& length)
{
    IPrinterService* printers = GetPrinterService();
    if (printers && printers->GetDefaultPaperSize(width, length))
        return;
    if (!LookupPaperSize(1, width, length)) {
        width = 2159;
        length = 2794;
    }
}
} // namespace

// Sets the page from code 1 and the default printer's size, portrait, one tile and the full work
// space.
void ResetPageSettings(CKavoDoc& doc)
{
    doc.m_nPaper = 1;
    DefaultPaperSize(doc.m_nPaperWidth, doc.m_nPaperLength);
    doc.m_nOrientation = 1;
    doc.m_nPosterRows = doc.m_nPosterCols = 1;
    doc.m_rcWorkSpace = CRect(-kWorkLimit, -kWorkLimit, kWorkLimit, kWorkLimit);
    int w = 0, h = 0;
    DocPaperUnits(doc, w, h);
    doc.m_rcPage = CRect(0, 0, w, h);
    // Printable equals the paper here, so the margins' minimum is 0 and 128 only changes when half
    // the paper is less than 128 units.
    doc.m_rcPrintable = doc.m_rcPage;
    doc.m_fMarginTop = doc.m_fMarginBottom = doc.m_fMarginLeft = doc.m_fMarginRight = 128.0;
    // m_rcSpare keeps the area computed from the fitted margins; the margin fields are then set
    // back to 128 below.
    UpdateMarginArea(doc);
    // The default margins stand, whatever the fit made of them.
    doc.m_fMarginTop = doc.m_fMarginBottom = doc.m_fMarginLeft = doc.m_fMarginRight = 128.0;
}

void UpdateMarginArea(CKavoDoc& doc)
{
    // The result is not checked: a change of margins is taken as the fit made it, and the area
    // lands in m_rcSpare.
    FitMarginsToPrintableArea(doc.m_rcPage, doc.m_rcPrintable, doc.m_fMarginTop, doc.m_fMarginLeft,
                              doc.m_fMarginBottom, doc.m_fMarginRight, doc.m_rcSpare, doc.m_nPosterRows,
                              doc.m_nPosterCols);
}

CRect GetPageAreaRect(const CKavoDoc& doc)
{
    // A page from a file may claim any size: the area is held to a range in
    // which later sums and the device mapping stay within int.
    static constexpr long long kLimit = 1LL << 28;
    const CRect& sheet = doc.m_rcPage;
    // The tile counts are held to 1..6 here whatever the document holds, so a file's values cannot
    // multiply the sizes without bound.
    const int cols = std::clamp(int(doc.m_nPosterCols), 1, 6), rows = std::clamp(int(doc.m_nPosterRows), 1, 6);
    // 1 << 28 is 268435456 units; sums and scalings of several such coordinates still fit a 32-bit
    // int.
    auto bound = [](long long v) { return int(std::clamp(v, -kLimit, kLimit)); };
    // Width and height are taken in 64 bits, so a sheet with extreme corners cannot overflow
    // before the clamp.
    const long long w = (long long)sheet.right - sheet.left, h = (long long)sheet.bottom - sheet.top;
    // The first sheet counts whole, each further one only its printable
    // part: the printed tiles meet without the printer's unprintable border.
    const CRect tile = PrintTileRect(doc);
    const long long tw = (long long)tile.right - tile.left, th = (long long)tile.bottom - tile.top;
    return CRect(bound(sheet.left), bound(sheet.top), bound(sheet.left + w + tw * (cols - 1)),
                 bound(sheet.top + h + th * (rows - 1)));
}

void GetPageAreaRect(const CKavoDoc& doc, CRect& out)
{
    out = GetPageAreaRect(doc);
}

void GetPrintableAreaRect(const CKavoDoc& doc, CRect& out)
{
    out = doc.m_rcPrintable;
    out.right += (doc.m_nPosterCols - 1) * doc.m_rcPrintable.Width();
    out.bottom += (doc.m_nPosterRows - 1) * doc.m_rcPrintable.Height();
}

void GetMarginAreaRect(const CKavoDoc& doc, CRect& out)
{
    out = doc.m_rcSpare;
}

CRect PrintTileRect(const CKavoDoc& doc)
{
    // Without a printable area of its own the whole paper prints; a page of
    // no size could be neither shown nor printed.
    const CRect& printable = doc.m_rcPrintable;
    // A printable area with zero or negative width or height falls back to the paper rectangle.
    return printable.Width() > 0 && printable.Height() > 0 ? printable : doc.m_rcPage;
}

void GetPageRect(const CKavoDoc& doc, int index, CRect& out)
{
    // A tiling of less than one column is read as one, so the division and modulo below never see
    // zero.
    const int cols = std::max(1, int(doc.m_nPosterCols));
    const CRect p = PrintTileRect(doc);
    // Pages run along a row first: with 3 columns, page 4 is column 4 % 3 = 1 of row 4 / 3 = 1,
    // one tile right of and one tile below page 0.
    const int left = p.left + p.Width() * (index % cols), top = p.top + p.Height() * (index / cols);
    out = CRect(left, top, left + p.Width(), top + p.Height());
}

void GetMaxRowsCols(int paper, int length, int width, int orientation, HGLOBAL devMode, HGLOBAL devNames,
                    int& rows, int& cols)
{
    DiagPrintf("DIAG  GetMaxRowsCols() ENTRY\n");
    int pw = 0, ph = 0, qw = 0, qh = 0;
    // The orientation goes with the paper, so rows take the height and columns the width in that
    // orientation; the return value is not used, and a failure leaves the letter presets.
    GetPaperDimensions(paper, length, width, orientation, devMode, devNames, pw, ph, qw, qh);
    DiagPrintf("DIAG  GetMaxRowsCols() 2\n");
    GetMaxRowsColsFromPaper(pw, ph, qw, qh, rows, cols);
    DiagPrintf("DIAG  GetMaxRowsCols() EXIT\n");
}

void GetDocMaxRowsCols(const CKavoDoc& doc, int& rows, int& cols)
{
    GetMaxRowsCols(doc.m_nPaper, doc.m_nPaperLength, doc.m_nPaperWidth, doc.m_nOrientation, doc.m_hDevMode,
                   doc.m_hDevNames, rows, cols);
}

bool GetDocPaperDimensions(const CKavoDoc& doc, int& paperW, int& paperH, int& printW, int& printH)
{
    return GetPaperDimensions(doc.m_nPaper, doc.m_nPaperLength, doc.m_nPaperWidth, doc.m_nOrientation,
                              doc.m_hDevMode, doc.m_hDevNames, paperW, paperH, printW, printH);
}

bool GetObjectsBoundRect(const CKavoDoc& doc, CRect& out)
{
    bool any = false;
    // Every object in the list counts, whatever its layer or selection.
    for (CDiagObj* o : *doc.m_pObjList) {
        CRect r;
        // A selected figure's bounds grow for its handles; the drawing's
        // extent (the saved preview, the page check) does not.
        if (o->GetType() == kObjFigure)
            static_cast<const CFigure*>(o)->GetDrawnRect(r);
        else
            o->GetBoundRect(r, 1, 0);
        // The first rectangle is assigned, not joined, so whatever out held on entry never enters
        // the union.
        if (any)
            out |= r;
        else
            out = r;
        any = true;
    }
    return any;
}

bool AllObjectsInPageArea(const CKavoDoc& doc)
{
    CRect all;
    // A document without objects counts as fitting its page.
    if (!GetObjectsBoundRect(doc, all))
        return true;
    // The test is against m_rcSpare, the page area less the margins, not the full sheets.
    const CRect& area = doc.m_rcSpare;
    return all.left >= area.left && all.top >= area.top && all.right <= area.right && all.bottom <= area.bottom;
}

namespace {
// Frees one printer handle of the document.
void FreeHandle(HGLOBAL& h)
{
    // The handle is cleared even when it was already null, so later checks see it gone.
    if (h)
        GlobalFree(h);
    h = nullptr;
}

// The DEVMODE's orientation and paper against the document's; the printer's
// settings hold (Print Setup changes them) and repair takes them into the
// document.
bool CompareDevModePaper(CKavoDoc& doc, const DevModeFields& f, bool repair)
{
    bool valid = true;
    if (f.orientation != doc.m_nOrientation) {
        valid = false;
        if (repair)
            doc.m_nOrientation = f.orientation;
    }
    // Code, length and width are compared together; any difference counts, and repair takes all
    // three from the printer.
    if (f.paperSize != doc.m_nPaper || f.paperLength != doc.m_nPaperLength || f.paperWidth != doc.m_nPaperWidth) {
        valid = false;
        if (repair) {
            doc.m_nPaper = f.paperSize;
            doc.m_nPaperLength = f.paperLength;
            doc.m_nPaperWidth = f.paperWidth;
        }
    }
    return valid;
}

// The printer handles: both or neither, a DEVNAMES that passes its check, a
// DEVMODE that agrees with the page fields.
bool ValidatePrinterHandles(CKavoDoc& doc, bool repair)
{
    // A lone DEVNAMES or a lone DEVMODE is freed with repair; the pair is only kept whole.
    if (!doc.m_hDevMode && doc.m_hDevNames) {
        if (repair)
            FreeHandle(doc.m_hDevNames);
        return false;
    }
    if (doc.m_hDevMode && !doc.m_hDevNames) {
        if (repair)
            FreeHandle(doc.m_hDevMode);
        return false;
    }
    // Neither handle is a valid state: the page then comes from the paper table.
    if (!doc.m_hDevMode)
        return true;
    DiagPrintf("PAGE  CKavoDoc::SetPageValidate() chkpt 1\n");
    DevModeFields f;
    // A bad DEVNAMES frees both handles, so the pair is still both or neither afterwards.
    if (!IsValidDevNamesHandle(doc.m_hDevNames, false)) {
        DiagPrintf("PAGE  CKavoDoc::SetPageValidate() chkpt 2\n");
        if (repair) {
            DiagPrintf("PAGE  CKavoDoc::SetPageValidate() chkpt 3\n");
            FreeHandle(doc.m_hDevMode);
            FreeHandle(doc.m_hDevNames);
        }
        return false;
    }
    if (IsValidDevModeHandle(doc.m_hDevMode)) {
        DiagPrintf("PAGE  CKavoDoc::SetPageValidate() chkpt 5\n");
        // A stored block too short to hold the paper fields has nothing to
        // compare; it is kept as stored.
        return !ReadDevModeFields(doc.m_hDevMode, f) || CompareDevModePaper(doc, f, repair);
    }
    DiagPrintf("PAGE  CKavoDoc::SetPageValidate() chkpt 4\n");
    if (repair) {
        FreeHandle(doc.m_hDevMode);
        FreeHandle(doc.m_hDevNames);
    }
    return false;
}

// The paper as the printer (or the table) has it; gives the paper and
// printable sizes in logical units for the later steps.
bool ValidatePaperSize(CKavoDoc& doc, bool repair, int& paperW, int& paperH, int& printW, int& printH)
{
    DiagPrintf("PAGE  CKavoDoc::SetPageValidate() chkpt 6\n");
    bool valid = true;
    // With a printer these are its page sizes, cut to the paper limit; without one they are the
    // table's size for the code or the document's own size.
    if (GetDocPaperDimensions(doc, paperW, paperH, printW, printH)) {
        DiagPrintf("PAGE  CKavoDoc::SetPageValidate() chkpt 7\n");
        // Back to tenths of a millimetre as the orientation turns the paper:
        // landscape has the paper's width down the page.
        const int across = int(paperW * kUnitsToTenths + 0.5), down = int(paperH * kUnitsToTenths + 0.5);
        const int w = doc.m_nOrientation == 2 ? down : across, l = doc.m_nOrientation == 2 ? across : down;
        // For example, letter in portrait gives 2176 x 2816 units and so 2159 x 2794 tenths, which
        // must equal the stored width and length.
        if (w != doc.m_nPaperWidth || l != doc.m_nPaperLength) {
            valid = false;
            if (repair) {
                doc.m_nPaperWidth = w;
                doc.m_nPaperLength = l;
            }
        }
        return valid;
    }
    DiagPrintf("PAGE  CKavoDoc::SetPageValidate() chkpt 6a\n");
    if (repair) {
        // The repaired paper is code 1 at 2159 x 2794 tenths, the same sizes ResetPageSettings
        // falls back to.
        doc.m_nPaper = 1;
        doc.m_nPaperWidth = 2159;
        doc.m_nPaperLength = 2794;
    }
    // Without the printer's answer the paper stands for the printable area.
    DocPaperUnits(doc, paperW, paperH);
    printW = paperW;
    printH = paperH;
    return false;
}

bool ValidateOrientation(CKavoDoc& doc, bool repair)
{
    DiagPrintf("PAGE  CKavoDoc::SetPageValidate() chkpt 6b\n");
    bool valid = true;
    // An unknown orientation becomes portrait first, and the next test may then turn it to
    // landscape.
    if (doc.m_nOrientation != 1 && doc.m_nOrientation != 2) {
        valid = false;
        if (repair)
            doc.m_nOrientation = 1;
    }
    // Portrait needs width <= length; a wider portrait paper is turned to landscape rather than
    // having its sizes swapped.
    if (doc.m_nOrientation == 1 && doc.m_nPaperWidth > doc.m_nPaperLength) {
        valid = false;
        if (repair)
            doc.m_nOrientation = 2;
    }
    return valid;
}

template <typename T>
bool CheckField(T& field, const T& expected, bool repair)
{
    // The comparison uses T's ==, which for the rectangles here compares all four sides.
    if (field == expected)
        return true;
    if (repair)
        field = expected;
    return false;
}
} // namespace

bool SetPageValidate(CKavoDoc& doc, bool repair)
{
    DiagPrintf("PAGE  CKavoDoc::SetPageValidate(bRepair=%d) ENTER\n", repair ? 1 : 0);
    // The handles are checked first: freeing them makes the later paper and tiling steps read the
    // table instead of the printer.
    bool valid = ValidatePrinterHandles(doc, repair);
    int pw = 0, ph = 0, qw = 0, qh = 0;
    // Each check stands before && valid, so every step runs and repairs even after an earlier one
    // failed.
    valid = ValidatePaperSize(doc, repair, pw, ph, qw, qh) && valid;
    valid = ValidateOrientation(doc, repair) && valid;
    valid = CheckField(doc.m_rcWorkSpace, CRect(-kWorkLimit, -kWorkLimit, kWorkLimit, kWorkLimit), repair) && valid;
    CRect paper, printable;
    // These rectangles come from the sizes read above, before the orientation check, so a turned
    // orientation shows up only on the next pass.
    GetPaperAndPrintableRects(pw, ph, qw, qh, paper, printable);
    valid = CheckField(doc.m_rcPage, paper, repair) && valid;
    valid = CheckField(doc.m_rcPrintable, printable, repair) && valid;
    DiagPrintf("PAGE  CKavoDoc::SetPageValidate() chkpt 8\n");
    int maxRows = 1, maxCols = 1;
    // The tiling limit is asked for again with the document's paper fields as they now stand after
    // repair.
    GetDocMaxRowsCols(doc, maxRows, maxCols);
    // A tiling outside 1..limit on either axis resets both axes to 1, not just the one that
    // failed.
    if (doc.m_nPosterRows < 1 || doc.m_nPosterRows > maxRows || doc.m_nPosterCols < 1 ||
        doc.m_nPosterCols > maxCols) {
        valid = false;
        if (repair)
            doc.m_nPosterRows = doc.m_nPosterCols = 1;
    }
    DiagPrintf("PAGE  CKavoDoc::SetPageValidate() chkpt 9\n");
    // The margins are checked against m_rcPage and m_rcPrintable as repaired above when repair is
    // on.
    if (!CheckPageMargins(doc.m_rcPage, doc.m_rcPrintable, doc.m_fMarginTop, doc.m_fMarginLeft,
                          doc.m_fMarginBottom, doc.m_fMarginRight, repair)) {
        valid = false;
        DiagPrintf("MARG  Margin(s) invalid%s", repair ? "- corrected\n" : "- not corrected\n");
    }
    CRect area;
    // The fit runs again on the checked margins, and only its area is compared with m_rcSpare.
    FitMarginsToPrintableArea(doc.m_rcPage, doc.m_rcPrintable, doc.m_fMarginTop, doc.m_fMarginLeft,
                              doc.m_fMarginBottom, doc.m_fMarginRight, area, doc.m_nPosterRows,
                              doc.m_nPosterCols);
    valid = CheckField(doc.m_rcSpare, area, repair) && valid;
    // The repaired page goes back into the DEVMODE, so that both agree:
    // left alone, the DEVMODE would keep its old length and width beside
    // the paper code the repair took, and every later validation would
    // call a page invalid that was just repaired.
    if (repair)
        CopyPageSettingsToPrinter(doc);
    DiagPrintf("PAGE  CKavoDoc::SetPageValidate(bIsValid=%d) exit\n", valid ? 1 : 0);
    return valid;
}

void CopyPageSettingsToPrinter(CKavoDoc& doc)
{
    // Only these four fields are written, each as a short; the flag given with each one is passed
    // alongside it.
    SetDevModeShort(doc.m_hDevMode, devmode::kOrientation, short(doc.m_nOrientation), DM_ORIENTATION);
    SetDevModeShort(doc.m_hDevMode, devmode::kPaperSize, short(doc.m_nPaper), DM_PAPERSIZE);
    SetDevModeShort(doc.m_hDevMode, devmode::kPaperLength, short(doc.m_nPaperLength), DM_PAPERLENGTH);
    SetDevModeShort(doc.m_hDevMode, devmode::kPaperWidth, short(doc.m_nPaperWidth), DM_PAPERWIDTH);
}

void UpdatePageLayout(CKavoDoc& doc)
{
    SetPageValidate(doc, true);
}

void UpdateAllPageLayouts(const std::vector<CKavoDoc*>& docs)
{
    // Null entries in the list are skipped.
    for (CKavoDoc* doc : docs)
        if (doc)
            UpdatePageLayout(*doc);
}

void SetPosterRowsCols(CKavoDoc& doc, int rows, int cols)
{
    // The values are stored unchecked; the repairing pass that follows resets both to 1 when
    // either is outside 1..the paper's limit.
    doc.m_nPosterRows = rows;
    doc.m_nPosterCols = cols;
    UpdatePageLayout(doc);
}
