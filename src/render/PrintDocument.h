#pragma once
// Printing through the print seam: the model draws the pages of a document's
// tiling on any paged paint device (a printer in the editor, a PDF writer in
// tests). The printer, its list and the print dialog are the UI's.
#include "platform/CRect.h"

#include <functional>

class CDC;
class CKavoDoc;
class CZoomMapping;
struct CDiagObjDrawCtx;
class QPagedPaintDevice;

// The device's page takes the document's paper size and orientation, with
// the printer's unprintable border (outside the printable tile) as margins.
void ApplyDocPageLayout(const CKavoDoc& doc, QPagedPaintDevice* device);
// Prints pages fromPage..toPage (1-based, clamped to the tiling's rows x
// columns), one device page each; the number printed. A paper without
// dimensions is refused with the message and prints nothing.
int PrintDocumentPages(CKavoDoc& doc, QPagedPaintDevice* device, int fromPage, int toPage);
// The window printing a document is held while its pages are drawn: the
// hold is called with true before the first page and with false once
// printing ends, also when it stops part-way. Installed by the windows'
// code; unset, nothing is held.
using PrintingViewHold = std::function<void(CKavoDoc& doc, bool printing)>;
void SetPrintingViewHold(PrintingViewHold hold);
// The window showing a document draws its printed pages: PreparePrintPage
// on its own record and zoom mapping, then its draw operation. Installed by
// the windows' code; false when the document has no window, and the page is
// then drawn the same way with a record and mapping of its own.
using PrintingViewPage = std::function<bool(CKavoDoc& doc, CDC& dc, int page, CSize printSize)>;
void SetPrintingViewPage(PrintingViewPage draw);
// The print slot's steps before a page is drawn: the record in printing mode
// with the device page (`printSize` pixels) as its client area and `page`
// (1-based) as its page; the printing DC prepared by the view's mapping (no
// zoom, no scroll, viewport origin at the page's corner); then the tile of
// that page over the whole device page.
void PreparePrintPage(CDC& dc, CDiagObjDrawCtx& ctx, const CKavoDoc& doc, const CZoomMapping& mapping, int page,
                      CSize printSize);
// Draws printed page `page` (1-based) on a device whose page is
// `printSize` pixels, through the document's window when it has one.
void PrintOnePage(CKavoDoc& doc, CDC& dc, int page, CSize printSize);
