/*
 * Prints a document's pages onto a paged paint device. ApplyDocPageLayout sets the device's page
 * from the document's paper size, orientation and printable tile. PrintDocumentPages then draws
 * each requested page through PrintOnePage while the printing window is held. Two callbacks kept
 * in file-level state let the windows' code hold a window and draw pages itself; without them each
 * page is drawn with a fresh record and mapping.
 */
#include "render/PrintDocument.h"

#include "core/MsgBox.h"
#include "document/CKavoDoc.h"
#include "platform/CPainterDC.h"
#include "platform/Prompt.h"
#include "render/CDiagObjDrawCtx.h"
#include "render/CZoomMapping.h"
#include "render/ViewPaint.h"

#include <QPageLayout>
#include <QPagedPaintDevice>

#include <algorithm>
#include <utility>

namespace {
// Empty until installed; every use checks them first.
PrintingViewHold g_viewHold;
PrintingViewPage g_viewPage;

// Calls the hold with true on construction and false on destruction, so the release also runs when
// the page loop stops early.
class CPrintingViewHeld {
public:
    explicit CPrintingViewHeld(CKavoDoc& doc) : m_doc(doc)
    {
        if (g_viewHold)
            g_viewHold(m_doc, true);
    }
    ~CPrintingViewHeld()
    {
        if (g_viewHold)
            g_viewHold(m_doc, false);
    }
    CPrintingViewHeld(const CPrintingViewHeld&) = delete;
    CPrintingViewHeld& operator=(const CPrintingViewHeld&) = delete;

private:
    CKavoDoc& m_doc;
};
} // namespace

void SetPrintingViewHold(PrintingViewHold hold)
{
    g_viewHold = std::move(hold);
}

void SetPrintingViewPage(PrintingViewPage draw)
{
    g_viewPage = std::move(draw);
}

void ApplyDocPageLayout(const CKavoDoc& doc, QPagedPaintDevice* device)
{
    if (!device || doc.m_nPaperWidth <= 0 || doc.m_nPaperLength <= 0)
        return;
    // Paper sizes are in tenths of a millimetre.
    const QPageSize size(QSizeF(doc.m_nPaperWidth / 10.0, doc.m_nPaperLength / 10.0), QPageSize::Millimeter);
    // The device's page is the printable tile: each printed page shows one
    // tile at its own size, and the tiles meet edge to edge.
    const CRect& paper = doc.m_rcPage;
    const CRect tile = PrintTileRect(doc);
    // 256 page units to the inch, so a 256-unit border becomes 25.4 mm; a negative border becomes
    // 0.
    constexpr double kMmPerUnit = 25.4 / 256.0;
    const auto mm = [](int units) { return std::max(0, units) * kMmPerUnit; };
    const QMarginsF border(mm(tile.left - paper.left), mm(tile.top - paper.top), mm(paper.right - tile.right),
                           mm(paper.bottom - tile.bottom));
    // Orientation 2 is landscape; any other value is portrait.
    const QPageLayout layout(size, doc.m_nOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                             border, QPageLayout::Millimeter);
    device->setPageLayout(layout);
}

int PrintDocumentPages(CKavoDoc& doc, QPagedPaintDevice* device, int fromPage, int toPage)
{
    if (!device)
        return 0;
    if (doc.m_nPaperWidth < 1 || doc.m_nPaperLength < 1) {
        MsgBoxPrintf(MB_ICONEXCLAMATION,
                     "Cannot print, custom paper size has no dimensions.  Fix in Print Set-up or Page Set-up.");
        return 0;
    }
    // Rows and columns below 1 count as 1; with 2 × 3 tiles a request for 0..10 prints 1..6.
    const int pages = std::max(1, int(doc.m_nPosterRows)) * std::max(1, int(doc.m_nPosterCols));
    fromPage = std::clamp(fromPage, 1, pages);
    toPage = std::clamp(toPage, fromPage, pages);
    const CPrintingViewHeld held(doc);
    CPainterDC dc(device);
    int printed = 0;
    for (int page = fromPage; page <= toPage; ++page) {
        // Every page after the first starts a new device page; if that fails, printing stops and
        // the count so far is returned.
        if (page > fromPage && !dc.NewPage())
            break;
        PrintOnePage(doc, dc, page, CSize(device->width(), device->height()));
        ++printed;
    }
    return printed;
}

void PreparePrintPage(CDC& dc, CDiagObjDrawCtx& ctx, const CKavoDoc& doc, const CZoomMapping& mapping, int page,
                      CSize printSize)
{
    ctx.mode = kDrawModePrint;
    ctx.pageIndex = page;
    // The client area is the whole device page, so the page's tile fills it.
    ctx.printSize = printSize;
    ctx.clientWidth = printSize.cx;
    ctx.clientHeight = printSize.cy;
    mapping.PreparePrintDC(dc);
    PreparePrintMapping(dc, ctx, kDrawModePrint, doc, mapping);
}

void PrintOnePage(CKavoDoc& doc, CDC& dc, int page, CSize printSize)
{
    // SaveDC and RestoreDC keep whatever a page selects from carrying into the next page.
    const int saved = dc.SaveDC();
    // The installed page drawer goes first; with none, or when it returns false, the page is drawn
    // here.
    if (!g_viewPage || !g_viewPage(doc, dc, page, printSize)) {
        // A record filled as a window fills its own before a paint.
        const CZoomMapping mapping;
        CDiagObjDrawCtx ctx;
        FillScreenDrawCtx(ctx, mapping, CRect());
        PreparePrintPage(dc, ctx, doc, mapping, page, printSize);
        DrawView(dc, doc, ctx, UnitsPerPixel(mapping));
    }
    dc.RestoreDC(saved);
}
