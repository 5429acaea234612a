#include "editing/ui/CKavoView.h"

#include "core/Settings.h"
#include "core/Trace.h"
#include "core/UIMode.h"
#include "document/CKavoDoc.h"
#include "editing/ui/CRulerBar.h"
#include "editing/ui/CTextDialog.h"
#include "editing/ui/FixedConImage.h"
#include "platform/CPainterDC.h"
#include "render/ViewPaint.h"

#include <QCursor>
#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr int kPagePercent = 25;
constexpr int kLinePercent = 5;
constexpr int kCreateMode = 2;
constexpr int kPaintReachPixels = 2;
CKavoView* (*g_activeViewFinder)() = nullptr;
} // namespace

CKavoView* GetActiveKavoView()
{
    return g_activeViewFinder ? g_activeViewFinder() : nullptr;
}

void SetActiveKavoViewFinder(CKavoView* (*finder)())
{
    g_activeViewFinder = finder;
}

CKavoView::CKavoView(CKavoDoc* doc, QWidget* parent) : CZoomView(parent), m_pDoc(doc)
{
    // A new view always starts in select mode.
    g_nUIMode = 0;
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Moves without a button pressed set the cursor and the prompt.
    viewport()->setMouseTracking(true);
    ConnectScrollBarNavigation();
    if (m_pDoc)
        m_pDoc->AddView(this);
    new CRulerBar(this, true);
    new CRulerBar(this, false);
    ApplyRulerMargins();
    setAttribute(Qt::WA_InputMethodEnabled);
    // Pictures dragged in from other programs (CKavoViewDrop.cpp).
    setAcceptDrops(true);
    InstallViewTextEditing();
    DiagPrintf("STAT  Create diagram\n");
}

CKavoView::~CKavoView()
{
    // What was typed is kept.
    CloseEditor();
    ForgetDropPicture(true);
    ForgetLabelFeedback();
    if (m_pDoc)
        m_pDoc->RemoveView(this);
}

void CKavoView::ApplyRulerMargins()
{
    const bool rulers = ShowRulers != 0 && !isMinimized();
    setViewportMargins(rulers ? kRulerBand : 0, rulers ? kRulerBand : 0, 0, 0);
    for (CRulerBar* band : findChildren<CRulerBar*>(QString(), Qt::FindDirectChildrenOnly))
        band->Place(rulers);
}

void CKavoView::RedrawFrameNow()
{
    if (isMinimized())
        return;
    ApplyRulerMargins();
    m_nRulerUpdate = kRulerVertical | kRulerHorizontal | kRulerCorner;
    FeedRulers();
    InvalidateAll();
}

void CKavoView::changeEvent(QEvent* event)
{
    CZoomView::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        ApplyRulerMargins();
}

void CKavoView::OnInitialUpdate()
{
    if (!m_pDoc)
        return;
    if (viewport()->width() <= 0 || viewport()->height() <= 0)
        resize(400, 300);
    ApplyRulerMargins();
    const float zoom = m_pDoc->m_fViewScale;
    const CPoint pos = m_pDoc->m_ptViewOrigin;
    m_bInitialised = true;
    SetScrollSizesForView(pos, zoom);
    if (zoom == 100.0f && pos == CPoint(0, 0))
        m_bZoomPageWidthPending = true;
}

void CKavoView::OnActivateView(bool activate)
{
    DiagPrintf("STAT  CKavoView::OnActivateView()\n");
    if (activate && m_bZoomPageWidthPending && m_pDoc) {
        m_bZoomPageWidthPending = false;
        ++m_pDoc->m_nUpdateLock;
        OnZoomPageWidth();
        --m_pDoc->m_nUpdateLock;
        InvalidateAll();
    }
    DiagPrintf("STAT  CKavoView::OnActivateView() exit\n");
}

void CKavoView::OnDocUpdate(IDocView*, int hint, const CRect* rect)
{
    bool all = false;
    CRect client;
    if (!HintRepaintRect(hint, rect, m_ctx.handleSize, m_map, all, client))
        return;
    if (all) {
        // The rulers are fed here too, not only when the client area
        // repaints: a window behind another may show its rulers while its
        // client area stays covered (the units changed, the page moved).
        m_nRulerUpdate = kRulerVertical | kRulerHorizontal | kRulerCorner;
        FeedRulers();
        InvalidateAll();
        return;
    }
    InvalidateClient(QRect(client.left, client.top, client.Width(), client.Height()));
}

void CKavoView::RenderArea(CDC& dc, const QRect& rc)
{
    // Smoothed edges reach half a pixel and more past the logical shapes the
    // drawing skips by: taken from the bare area, a repaint of a strip under
    // a figure's bottom edge would skip the figure and miss the edge's last
    // row. The clip rectangle reaches a little further; the device clip still
    // keeps every pixel within the area.
    const CRect clipDev(rc.left() - kPaintReachPixels, rc.top() - kPaintReachPixels,
                        rc.right() + 1 + kPaintReachPixels, rc.bottom() + 1 + kPaintReachPixels);
    const CPoint pos = GetDeviceScrollPosition();
    const CPoint tl = m_map.DeviceToLogical(CPoint(clipDev.left + pos.x, clipDev.top + pos.y));
    const CPoint br = m_map.DeviceToLogical(CPoint(clipDev.right + pos.x, clipDev.bottom + pos.y));
    CRect clipLog(tl.x, tl.y, br.x, br.y);
    clipLog.NormalizeRect();
    FillScreenDrawCtx(m_ctx, m_map, clipLog);
    OnDraw(dc);
}

// Each kind of inverted feedback that is shown and asked for is drawn once
// more: by exclusive or the first call takes it off, a second puts it back.
int CKavoView::ToggleShownFeedback(int kinds)
{
    int drawn = 0;
    if ((kinds & 1) && m_pRubberFig && m_bRubberShown) {
        DrawRubberFig(m_rcRubber);
        drawn |= 1;
    }
    if ((kinds & 2) && m_bConPtHoverShown) {
        DrawConPtSquare(m_ptConPtHover);
        drawn |= 2;
    }
    if ((kinds & 4) && RedrawShownLabelFeedback())
        drawn |= 4;
    if ((kinds & 8) && m_bBandShown) {
        DrawBand();
        drawn |= 8;
    }
    if ((kinds & 16) && m_bTrackShown) {
        DrawMoveTracking(m_szTrackShown.cx, m_szTrackShown.cy);
        drawn |= 16;
    }
    if ((kinds & 32) && RedrawConPtMarker())
        drawn |= 32;
    if ((kinds & 64) && m_bFixedImageShown) {
        DrawFixedConImage();
        drawn |= 64;
    }
    return drawn;
}

void CKavoView::TakeOffFeedback()
{
    m_nFeedbackTaken = ToggleShownFeedback(~0);
}

void CKavoView::PutBackFeedback()
{
    ToggleShownFeedback(m_nFeedbackTaken);
    m_nFeedbackTaken = 0;
}

bool CKavoView::RenderAreaToBitmap(const QRect& area, QImage& bitmap)
{
    if (area.isEmpty())
        return false;
    QImage image(area.size(), QImage::Format_RGB32);
    if (image.isNull())
        return false;
    image.fill(Qt::white);
    {
        CPainterDC dc(&image);
        OnPrepareDC(dc);
        dc.OffsetViewportOrg(-area.left(), -area.top());
        // The clip is the area itself even while a text is edited: the
        // editor may reach beyond the figure it edits, and every pixel of
        // its background must be drawn, the edited figure's under the
        // editor too.
        const CRect editor = std::exchange(m_ctx.editorRect, CRect());
        RenderArea(dc, area);
        m_ctx.editorRect = editor;
        dc.Flush();
    }
    bitmap = std::move(image);
    return true;
}

void CKavoView::OnDraw(CDC& dc)
{
    if (m_pDoc)
        DrawView(dc, *m_pDoc, m_ctx, UnitsPerPixel(m_map));
}

void CKavoView::paintEvent(QPaintEvent* event)
{
    CZoomView::paintEvent(event);
    // The new figure is on the screen now: the preview comes back at the
    // pointer without waiting for it to move.
    m_bPreviewSuspended = 0;
    if (g_nUIMode == kCreateMode)
        ReleaseMouseAtCursor();
    if (!ShowRulers)
        return;
    // Every repaint follows a scroll or zoom: the rulers repaint when what
    // they show has moved.
    FeedRulers();
    if (m_nRulerUpdate) {
        m_nRulerUpdate = 0;
        for (CRulerBar* band : findChildren<CRulerBar*>(QString(), Qt::FindDirectChildrenOnly))
            band->update();
    }
}

void CKavoView::FeedRulers()
{
    if (!m_pDoc)
        return;
    // Centimetres in tenths, or inches in halves down to sixteenths; the
    // unit origin is the page's top-left corner.
    RulerMetrics m;
    m.levels = Metric ? 2 : 4;
    const int metric[5] = {0, 10, 0, 0, 0}, inch[5] = {0, 2, 2, 2, 0};
    std::copy_n(Metric ? metric : inch, 5, m.divisors);
    const int units = Metric ? kRulerMetricUnits : kRulerInchUnits;
    // Many units measured at once keep the scale's fraction.
    constexpr int kSpan = 64;
    const CRect page = GetPageAreaRect(*m_pDoc);
    const CPoint origin = LogicalPtToClient(page.TopLeft());
    const CPoint far = LogicalPtToClient(CPoint(page.left + units * kSpan, page.top + units * kSpan));
    for (CRulerBar* band : findChildren<CRulerBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool h = band->IsHorizontal();
        m.scale = double(h ? far.x - origin.x : far.y - origin.y) / kSpan;
        m.offset = -double(h ? origin.x : origin.y);
        band->SetMetrics(m);
    }
}

void CKavoView::OnSize()
{
    CZoomView::OnSize();
    for (CRulerBar* band : findChildren<CRulerBar*>(QString(), Qt::FindDirectChildrenOnly))
        band->Place(ShowRulers != 0 && !isMinimized());
    if (!isMinimized() && m_bInitialised)
        SetScrollSizesForView(GetViewAnchorPoint(kAnchorTopLeft), GetZoom());
    if (m_pTextDlg)
        m_pTextDlg->PlaceOverText(true);
    InvalidateAll();
}

// ---- coordinates

CPoint CKavoView::ClientPtToLogical(const CPoint& p) const
{
    const CPoint pos = GetDeviceScrollPosition();
    return m_map.DeviceToLogical(CPoint(p.x + pos.x, p.y + pos.y));
}

CPoint CKavoView::LogicalPtToClient(const CPoint& p) const
{
    const CPoint pos = GetDeviceScrollPosition();
    const CPoint d = m_map.LogicalToDevice(p);
    return CPoint(d.x - pos.x, d.y - pos.y);
}

CRect CKavoView::ClientRectToLogical(const CRect& rc) const
{
    const CPoint a = ClientPtToLogical(rc.TopLeft()), b = ClientPtToLogical(rc.BottomRight());
    return CRect(a.x, a.y, b.x, b.y);
}

CRect CKavoView::LogicalRectToClient(const CRect& rc) const
{
    const CPoint a = LogicalPtToClient(rc.TopLeft()), b = LogicalPtToClient(rc.BottomRight());
    return CRect(a.x, a.y, b.x, b.y);
}

int CKavoView::LogicalLenToClient(int len) const
{
    return LogicalPtToClient(CPoint(len, 0)).x - LogicalPtToClient(CPoint(0, 0)).x;
}

int CKavoView::ClientLenToLogical(int len) const
{
    return ClientPtToLogical(CPoint(len, 0)).x - ClientPtToLogical(CPoint(0, 0)).x;
}

CRect CKavoView::GetLogicalClientRect()
{
    m_rcLogicalClient = ClientRectToLogical(CRect(0, 0, viewport()->width(), viewport()->height()));
    return m_rcLogicalClient;
}

CSize CKavoView::GetLogicalClientSize() const
{
    const CRect rc = ClientRectToLogical(CRect(0, 0, viewport()->width(), viewport()->height()));
    return CSize(rc.Width(), rc.Height());
}

CPoint CKavoView::ClampPtToWorkSpace(const CPoint& p) const
{
    if (!m_pDoc)
        return CPoint(0, 0);
    POINT q = p;
    m_pDoc->ClampPtToWorkSpace(q);
    return q;
}

// Where the pointer is, whichever window last had it.
bool CKavoView::IsCursorOverView() const
{
    const QWidget* vp = viewport();
    return isVisible() && vp->rect().contains(vp->mapFromGlobal(QCursor::pos()));
}

void CKavoView::SetZoomAndScroll(float zoom, int x, int y)
{
    SetScrollSizesForView(CPoint(x, y), zoom);
}

bool CKavoView::GetVisibleLogicalRect(CRect& rc) const
{
    if (!m_pDoc)
        return false;
    rc = ClientRectToLogical(CRect(0, 0, viewport()->width(), viewport()->height()));
    rc.NormalizeRect();
    return true;
}

// ---- work space and scroll sizes

void CKavoView::SetWorkSpace(const CPoint& anchor, float zoom)
{
    if (!m_pDoc)
        return;
    if (!LimitedWorkspace) {
        m_rcWorkSpace = ClampWorkSpace(m_pDoc->m_rcWorkSpace);
    } else {
        const CRect page = GetPageAreaRect(*m_pDoc);
        const CRect objs = DocObjectsBounds(*m_pDoc, false);
        const bool offPage = !objs.IsRectEmpty() && (objs.left < page.left - 1 || objs.top < page.top - 1 ||
                                                     objs.right > page.right + 3 || objs.bottom > page.bottom + 3);
        DiagPrintf("bObjectsOffPage = %d\n", offPage ? 1 : 0);
        const bool pageWidth = IsPageWidthZoom(&anchor, &zoom);
        if (pageWidth)
            DiagPrintf("CKavoView::SetWorkSpace() detected page width zoom\n");
        const CSize client(viewport()->width(), viewport()->height());
        m_rcWorkSpace = ComputeLimitedWorkSpace(*m_pDoc, anchor, ::ClientSizeAtZoom(client, ClampZoom(zoom)),
                                                pageWidth);
    }
    DiagPrintf("Workspace set to %d,%d,%d,%d\n", m_rcWorkSpace.top, m_rcWorkSpace.left, m_rcWorkSpace.bottom,
               m_rcWorkSpace.right);
}

void CKavoView::SetScrollSizesForView(const CPoint& anchor, float zoom)
{
    DiagPrintf("SetScrollSizesForView() called SetWorkSpace()\n");
    if (ScreenHeight == 0)
        ScreenHeight = 9;
    if (!m_pDoc)
        return;
    SetWorkSpace(anchor, zoom);
    m_map.m_rectWorkLog = m_rcWorkSpace;
    setUpdatesEnabled(false);
    CRect page = GetPageAreaRect(*m_pDoc);
    if (page.IsRectEmpty())
        page = CRect(0, 0, 2201, 2845);
    SetZoomScrollSizes(PageSizeForScrolling(CSize(page.Width(), page.Height())), page, kPagePercent,
                       kLinePercent);
    SetZoom(zoom, kAnchorTopLeft);
    ScrollToViewAnchorPoint(anchor, kAnchorTopLeft, false);
    setUpdatesEnabled(true);
    InvalidateAll();
}
