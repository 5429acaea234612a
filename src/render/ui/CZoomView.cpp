#include "render/ui/CZoomView.h"

#include "platform/CPainterDC.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
// The side of the squares of the work space drawn one at a time (see
// RenderPending); a multiple of 8 keeps hatch patterns on the same pixels.
constexpr int kTile = 256;
} // namespace

CZoomView::CZoomView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
}

CZoomView::~CZoomView() = default;

void CZoomView::SetZoomScrollSizes(CSize sizeBaseDev, const CRect& rectLogical, int pagePercent,
                                   int linePercent)
{
    m_map.SetZoomScrollSizes(sizeBaseDev, rectLogical, pagePercent, linePercent);
    UpdateBars();
}

float CZoomView::SetZoom(float percent, int anchor)
{
    const CPoint point = m_map.GetViewAnchorPoint(anchor);
    const float previous = m_map.m_fZoom;
    m_map.SetZoomValue(percent);
    if (m_map.m_fZoom == previous)
        return previous;
    UpdateBars();
    ScrollToViewAnchorPoint(point, anchor, true);
    return previous;
}

void CZoomView::ScrollToViewAnchorPoint(const CPoint& logical, int anchor, bool invalidate)
{
    const CPoint dev = m_map.DevicePosForAnchor(logical, anchor);
    ScrollToDevicePosition(dev.x, dev.y, invalidate);
}

void CZoomView::ScrollToDevicePosition(int x, int y, bool invalidate)
{
    if (invalidate) {
        m_map.m_scroll = CPoint(x, y);
        SyncBarsFromMapping();
        InvalidateAll();
        return;
    }
    MoveContentsTo(CPoint(x, y));
}

bool CZoomView::OnScroll(unsigned code, int pos, bool doScroll)
{
    const int hCode = int(code & 0xFF), vCode = int((code >> 8) & 0xFF);
    CSize delta(0, 0);
    if (hCode != 0xFF)
        delta.cx = int((long long)m_map.ScrollCodeTarget(hCode, m_map.m_scroll.x, pos, false) - m_map.m_scroll.x);
    if (vCode != 0xFF)
        delta.cy = int((long long)m_map.ScrollCodeTarget(vCode, m_map.m_scroll.y, pos, true) - m_map.m_scroll.y);
    const bool scrolled = OnScrollBy(delta, doScroll);
    // The strip that came into view is drawn at once, not at the next turn
    // of the event loop.
    if (scrolled && doScroll)
        RenderDirty();
    return scrolled;
}

bool CZoomView::OnScrollBy(CSize delta, bool doScroll)
{
    const CPoint stored = m_map.m_scroll;
    if (!m_map.ScrollBy(delta))
        return false;
    const CPoint next = m_map.m_scroll;
    m_map.m_scroll = stored;
    // Without the do-scroll flag only whether the view would move is asked.
    if (doScroll)
        MoveContentsTo(next);
    return true;
}

void CZoomView::MoveContentsTo(const CPoint& scroll)
{
    const QSize size = viewport()->size();
    const QRect client(QPoint(0, 0), size);
    // Feedback is inverted onto the picture: it comes off where it is drawn
    // now and goes back where the new position draws it, so that the pixels
    // moved with the picture never carry it to a wrong place.
    const bool reuse = !m_bRendering && m_surface.size() == size && !client.isEmpty();
    if (reuse) {
        m_bRendering = true;
        TakeOffFeedback();
    }
    const CPoint before = GetDeviceScrollPosition();
    m_map.m_scroll = scroll;
    const CPoint after = GetDeviceScrollPosition();
    const int dx = before.x - after.x, dy = before.y - after.y;
    if (reuse) {
        ShiftSurface(dx, dy);
        // What waited to be drawn moves with the picture it belongs to.
        m_dirty.translate(dx, dy);
        m_dirty &= client;
        if (m_bPostponed)
            m_rcPostponed.translate(dx, dy);
        QRegion exposed = QRegion(client) - QRegion(client.translated(dx, dy));
        if (exposed.rectCount() > 1) {
            // Both axes moved: the uncovered corner pieces are redrawn as
            // their bounding rectangle, one pixel wider towards the scroll.
            QRect grown = exposed.boundingRect();
            grown.adjust(dx < 0 ? -1 : 0, dy < 0 ? -1 : 0, dx > 0 ? 1 : 0, dy > 0 ? 1 : 0);
            exposed += grown & client;
        }
        m_dirty += exposed;
        PutBackFeedback();
        m_bRendering = false;
    }
    SyncBarsFromMapping();
    if (!reuse) {
        InvalidateAll();
        return;
    }
    if (dx == 0 && dy == 0)
        return;
    // The window moves the pixels it shows the same way and asks for a
    // paint of the uncovered strip only; children (the text editor) stay.
    viewport()->scroll(dx, dy, client);
}

void CZoomView::ShiftSurface(int dx, int dy)
{
    const int w = m_surface.width(), h = m_surface.height();
    if (std::abs(dx) >= w || std::abs(dy) >= h)
        return;   // nothing of the old picture stays in view
    const int bpp = 4;
    const int run = (w - std::abs(dx)) * bpp;
    const int srcX = std::max(0, -dx), dstX = std::max(0, dx);
    auto moveRow = [&](int y) {
        const uchar* src = m_surface.constScanLine(y - dy) + srcX * bpp;
        uchar* dst = m_surface.scanLine(y) + dstX * bpp;
        std::memmove(dst, src, size_t(run));
    };
    // Rows are moved in the order that never reads a row already written.
    if (dy > 0) {
        for (int y = h - 1; y >= dy; --y)
            moveRow(y);
    } else {
        for (int y = 0; y < h + dy; ++y)
            moveRow(y);
    }
}

void CZoomView::UpdateBars()
{
    if (m_bInsideUpdate)
        return;
    m_bInsideUpdate = 1;
    const QSize vs = viewport()->size();
    m_map.m_client = CSize(vs.width(), vs.height());
    // The client area the bars share with the picture: when it leaves them no
    // room, both stay shown and disabled and nothing is scrolled.
    const CSize bars(verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height());
    const CSize withBars(std::max(0, vs.width()) + bars.cx, std::max(0, vs.height()) + bars.cy);
    ZoomBarLayout layout = m_map.ComputeBars(withBars, bars, false);
    // The bars are always shown, so the viewport is already the area they
    // leave, as when the parent gives the client rectangle.
    if (!layout.tooSmall)
        layout = m_map.ComputeBars(m_map.m_client, CSize(0, 0), true);
    m_map.ApplyBars(layout);
    SyncBarsFromMapping();
    m_bInsideUpdate = 0;
}

void CZoomView::SyncBarsFromMapping()
{
    m_bSettingBars = true;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, m_map.m_hLimit);
    v->setRange(0, m_map.m_vLimit);
    h->setPageStep(std::max(1, int(m_map.m_pageDev.cx)));
    v->setPageStep(std::max(1, int(m_map.m_pageDev.cy)));
    h->setSingleStep(std::max(1, int(m_map.m_lineDev.cx)));
    v->setSingleStep(std::max(1, int(m_map.m_lineDev.cy)));
    h->setEnabled(m_map.m_hBar);
    v->setEnabled(m_map.m_vBar);
    h->setValue(m_map.m_scroll.x);
    v->setValue(m_map.m_scroll.y);
    m_bSettingBars = false;
}

void CZoomView::scrollContentsBy(int, int)
{
    if (m_bSettingBars)
        return;
    const CSize delta(horizontalScrollBar()->value() - m_map.m_scroll.x,
                      verticalScrollBar()->value() - m_map.m_scroll.y);
    OnScrollBy(delta, true);
}

std::unique_ptr<CPainterDC> CZoomView::GetClientDC()
{
    RenderDirty();
    auto dc = std::make_unique<CPainterDC>(&m_surface);
    OnPrepareDC(*dc);
    return dc;
}

void CZoomView::InvalidateClient(const QRect& rc)
{
    m_dirty += rc.intersected(QRect(QPoint(0, 0), viewport()->size()));
    viewport()->update(rc);
}

void CZoomView::InvalidateAll()
{
    InvalidateClient(QRect(QPoint(0, 0), viewport()->size()));
}

void CZoomView::PostponeUpdateRegion()
{
    if (m_dirty.isEmpty())
        return;
    // A second postpone before the repaint keeps the first area too.
    const QRect area = m_dirty.boundingRect();
    m_rcPostponed = m_bPostponed ? m_rcPostponed.united(area) : area;
    m_bPostponed = true;
    m_dirty = QRegion();
}

void CZoomView::ResumePostponedUpdate()
{
    if (!m_bPostponed)
        return;
    m_bPostponed = false;
    InvalidateClient(m_rcPostponed);
}

void CZoomView::RenderDirty(bool flush)
{
    // Feedback drawn while it is taken off or put back draws on the surface
    // as it stands.
    if (m_bRendering)
        return;
    const bool postponed = m_bPostponed && (flush || !m_dirty.isEmpty());
    if (!postponed && m_dirty.isEmpty() && m_surface.size() == viewport()->size())
        return;
    m_bRendering = true;
    TakeOffFeedback();
    RenderPending(flush);
    PutBackFeedback();
    m_bRendering = false;
}

void CZoomView::RenderPending(bool flush)
{
    const QSize size = viewport()->size();
    if (m_bPostponed && (flush || !m_dirty.isEmpty())) {
        m_dirty += m_rcPostponed.intersected(QRect(QPoint(0, 0), size));
        m_bPostponed = false;
    }
    if (m_surface.size() != size) {
        m_surface = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        m_surface.fill(Qt::white);
        m_dirty = QRegion(QRect(QPoint(0, 0), size));
    }
    if (m_dirty.isEmpty())
        return;
    const QRect area = m_dirty.boundingRect();
    m_dirty = QRegion();
    if (area.width() <= 0 || area.height() <= 0)
        return;
    // The picture is drawn in tiles fixed to the work space, each into an
    // image of its own, and only the area is copied. Smoothed lines are cut
    // at the edge of the image they are drawn into, and the cut changes
    // their shades all along: were the image the client area, every scroll
    // would move the cut, the rows a scroll moves would no longer be what a
    // full repaint draws, and inverted feedback erased over them would leave
    // a trace. A tile cuts a line at the same place whatever the scroll
    // position and whatever part of the tile is repainted.
    if (m_scratch.size() != QSize(kTile, kTile))
        m_scratch = QImage(kTile, kTile, QImage::Format_RGB32);
    const CPoint org = GetDeviceScrollPosition();
    const QRect work = area.translated(org.x, org.y);
    const auto tileOf = [](int v) { return v >= 0 ? v / kTile : -((-v + kTile - 1) / kTile); };
    for (int ty = tileOf(work.top()); ty <= tileOf(work.bottom()); ++ty) {
        for (int tx = tileOf(work.left()); tx <= tileOf(work.right()); ++tx) {
            const QRect tile(tx * kTile - org.x, ty * kTile - org.y, kTile, kTile);
            const QRect part = tile & area;
            if (part.isEmpty())
                continue;
            const QRect inTile = part.translated(-tile.topLeft());
            {
                QPainter fill(&m_scratch);
                fill.fillRect(inTile, Qt::white);
            }
            {
                CPainterDC dc(&m_scratch);
                // Drawing stops at the area, as it did at a buffer's edge:
                // nothing outside it is copied, and the clip box tells the
                // drawing what to skip.
                CRgn clip;
                clip.CreateRectRgn(inTile.left(), inTile.top(), inTile.right() + 1, inTile.bottom() + 1);
                dc.SelectClipRgn(&clip);
                OnPrepareDC(dc);
                dc.OffsetViewportOrg(-tile.left(), -tile.top());
                RenderArea(dc, part);
                dc.Flush();
            }
            QPainter p(&m_surface);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(part.topLeft(), m_scratch, inTile);
        }
    }
}

void CZoomView::FlushPaint()
{
    RenderDirty(true);
    viewport()->update();
}

void CZoomView::paintEvent(QPaintEvent* event)
{
    RenderDirty();
    QPainter p(viewport());
    p.drawImage(event->rect(), m_surface, event->rect());
}

void CZoomView::OnSize()
{
    UpdateBars();
}

void CZoomView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    OnSize();
    InvalidateAll();
}
