/*
 * Previews a figure style in a bordered child widget, and separately previews a font. Each setter
 * stores its value and repaints only when something changed. Draw paints the background, then
 * guides or a placeholder message. It then fits the extent to the text, computes the drawing
 * rectangle, and traces the picture's outline once. After drawing the style sample, it adds the
 * selected text box, the connection points, or the outline that moves with timer ticks. In section
 * mode a left click selects a text box. In point-edit mode it picks a connection point and drags
 * it with snapping, and the move is applied in logical units on release. A right click offers Add
 * and Delete commands, which go to the parent.
 */
#include "controls/CFigPreviewWnd.h"

#include "controls/CDlgCommandEvent.h"
#include "controls/ChildControl.h"
#include "controls/PreviewColors.h"
#include "core/Settings.h"
#include "core/StringHelpers.h"
#include "document/CKavoDoc.h"
#include "platform/Ansi.h"
#include "platform/CDC.h"
#include "platform/SysColors.h"
#include "render/HotZoneTrace.h"
#include "render/StyleSample.h"
#include "richtext/StyleTextMeasure.h"
#include "shapes/CConPtList.h"
#include "shapes/CFigSymbol.h"
#include "shapes/MarkerDraw.h"

#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>

namespace {

// String resources for the default sample text, the no-preview message and the two point-menu
// entries.
constexpr UINT kDefaultTextId = 501;
constexpr UINT kNoPreviewId = 619;
constexpr UINT kAddPointTextId = 722;
constexpr UINT kDeletePointTextId = 723;
// The resource id of the hatch pattern used in DrawBackground; kGuideLength is the side guides'
// length in pixels.
constexpr int kHatchBitmap = 128;
constexpr int kGuideLength = 6;
// The box pictures are traced in, and the phases of the outline's dots.
constexpr int kTraceBox = 2048;
constexpr int kDashPhases = 3;
// FirstSection cuts the text at the first occurrence of this marker.
const char kSectionBreak[] = "\\sect ";

std::string FirstSection(const std::string& text)
{
    const size_t at = text.find(kSectionBreak);
    // A text without the marker is returned whole.
    return at == std::string::npos ? text : text.substr(0, at);
}

// The largest rectangle of the extent's proportions centred in the area.
CRect FitExtent(const CRect& area, int w, int h)
{
    // Zero or negative sizes, such as the 0 x 0 that means no extent, leave the area as it is.
    if (w <= 0 || h <= 0 || area.Width() <= 0 || area.Height() <= 0)
        return area;
    // Width comes first, then height if it fits. For a 200 x 100 area and a 400 x 300 extent, fh
    // is 150, which is too tall, so fh becomes 100 and fw 133, centred 33 pixels in from the
    // area's left.
    int fw = area.Width(), fh = int(double(fw) * h / w);
    if (fh > area.Height()) {
        fh = area.Height();
        fw = int(double(fh) * w / h);
    }
    const int left = area.left + (area.Width() - fw) / 2, top = area.top + (area.Height() - fh) / 2;
    return CRect(left, top, left + fw, top + fh);
}

} // namespace

CFigPreviewWnd::CFigPreviewWnd(CKavoDoc* doc, QWidget* parent) : QWidget(parent), m_pDoc(doc)
{
    LoadCStringRes(m_defaultText, kDefaultTextId);
    // Draw fills the whole client on every paint, so Qt does not need to erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events arrive with no button held, so the cursor can change when it passes over a
    // point.
    setMouseTracking(true);
}

bool CFigPreviewWnd::Create(const QRect& rect, QWidget* parent, int id)
{
    return CreateChildControl(this, rect, parent, id);
}

QSize CFigPreviewWnd::ClientSize() const
{
    return BorderedClientSize(this, true);
}

CPoint CFigPreviewWnd::ClientPoint(const QMouseEvent* event) const
{
    // The border's origin is subtracted, which puts mouse points in the same client coordinates
    // Draw uses.
    const QPoint p = event->position().toPoint() - BorderedClientOrigin(true);
    return CPoint(p.x(), p.y());
}

void CFigPreviewWnd::SetFig(const CFigProps& props)
{
    // Equal props cause no repaint.
    if (m_props == props)
        return;
    // The traced outline belongs to the picture it was traced from.
    if (props.Graphic != m_props.Graphic || props.m_nGraphicType != m_props.m_nGraphicType)
        m_hotZone.clear();
    m_props = props;
    update();
}

void CFigPreviewWnd::SetText(const std::string& text, const std::string& second)
{
    // An empty text shows the default, and in multi-section mode only its first section. The shown
    // text is cut to kMaxText characters.
    std::string shown = text.empty() ? (m_bMultiSection ? FirstSection(m_defaultText) : m_defaultText) : text;
    if (shown.size() > size_t(kMaxText))
        shown.resize(size_t(kMaxText));
    if (shown == m_text && second == m_text2)
        return;
    m_text = shown;
    m_text2 = second;
    update();
}

void CFigPreviewWnd::SetMultiSection(bool on)
{
    m_bMultiSection = on;
    // The flag is set before SetExtent, so the extent goes to 0 × 0.
    if (on)
        SetExtent(0, 0);
    update();
}

void CFigPreviewWnd::SetExtent(int width, int height)
{
    // In multi-section mode any extent given by a caller is ignored; FitExtentToText sets the
    // fields directly.
    if (m_bMultiSection)
        width = height = 0;
    if (width == m_nExtentW && height == m_nExtentH)
        return;
    m_nExtentW = width;
    m_nExtentH = height;
    update();
}

void CFigPreviewWnd::SetShowText(bool show)
{
    if (show != m_bShowText) {
        m_bShowText = show;
        update();
    }
}

void CFigPreviewWnd::SetSelectedPoint(int index)
{
    if (index != m_nSelPoint) {
        m_nSelPoint = index;
        update();
    }
}

void CFigPreviewWnd::SetSelectedSection(int index)
{
    if (index != m_nSelSection) {
        m_nSelSection = index;
        update();
    }
}

void CFigPreviewWnd::SetGrid(int xStep, int yStep, bool snapToSides)
{
    if (xStep == m_nGridX && yStep == m_nGridY && snapToSides == m_bSnapToSides)
        return;
    m_nGridX = xStep;
    m_nGridY = yStep;
    m_bSnapToSides = snapToSides;
    update();
}

const CFigSymbol* CFigPreviewWnd::Symbol() const
{
    // Without a document, or with an index outside the document's symbols, there is no symbol.
    if (!m_pDoc || m_props.Symbol < 0 || m_props.Symbol >= m_pDoc->m_figSymbols.GetCount())
        return nullptr;
    return m_pDoc->m_figSymbols.GetAt(m_props.Symbol);
}

CRect CFigPreviewWnd::GetDrawingRect() const
{
    CRect r(0, 0, ClientSize().width(), ClientSize().height());
    // The insets are 1 pixel without a document, 10 × 5 in section or point mode and 15 × 7
    // otherwise. The result is then fitted to the extent.
    if (!m_pDoc)
        r.DeflateRect(1, 1);
    else if (m_bSectionMode || m_bPointEdit)
        r.DeflateRect(10, 5);
    else
        r.DeflateRect(15, 7);
    r = FitExtent(r, m_nExtentW, m_nExtentH);
    // Shrunk by the symbol's inset percentage.
    const CFigSymbol* symbol = Symbol();
    if (symbol && symbol->DisplayScale != 100) {
        const int f = symbol->DisplayScale;
        // Rounded to the nearest pixel and centred. A 200 × 100 rectangle at a DisplayScale of 80
        // becomes 160 × 80 about the same centre.
        const int w = (r.Width() * f + 50) / 100, h = (r.Height() * f + 50) / 100;
        const CPoint mid = r.CenterPoint();
        r = CRect(mid.x - w / 2, mid.y - h / 2, mid.x - w / 2 + w, mid.y - h / 2 + h);
    }
    return r;
}

PreviewMapping CFigPreviewWnd::Mapping() const
{
    return PreviewMapping{GetDrawingRect(), CSize(m_nExtentW, m_nExtentH)};
}

bool CFigPreviewWnd::GetPointDevicePos(int index, CPoint& out) const
{
    // False without a point list or for an index outside it.
    if (!m_pConPts || index < 0 || index >= m_pConPts->GetCount())
        return false;
    CPoint logical;
    if (!m_pConPts->GetConPtPoint(m_pConPts->GetIdAt(index), GetExtentRect(), logical))
        return false;
    return Mapping().LogicalToDevice(logical, out);
}

// The first point closer to the cursor than the pick width.
int CFigPreviewWnd::HitPoint(const CPoint& pt) const
{
    const int count = m_pConPts ? m_pConPts->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        CPoint at;
        if (!GetPointDevicePos(i, at))
            continue;
        const int dx = at.x - pt.x, dy = at.y - pt.y;
        // Squared distances are compared, and the test is strict. The first point in list order
        // wins.
        if (dx * dx + dy * dy < kPickWidth * kPickWidth)
            return i;
    }
    return -1;
}

int CFigPreviewWnd::HitSection(const CPoint& pt) const
{
    const CFigSymbol* symbol = Symbol();
    if (!symbol)
        return -1;
    const CRect draw = GetDrawingRect();
    // Text boxes beyond kMaxSections are never hit.
    const int sections = std::min<int>(symbol->m_nTextBoxes, kMaxSections);
    for (int n = 0; n < sections; ++n) {
        CRect box;
        if (symbol->GetTextBoxRect(n, draw, box, 0) && box.PtInRect(pt))
            return n;
    }
    return -1;
}

void CFigPreviewWnd::DrawBackground(CDC* dc, const CRect& client)
{
    if (m_bHatched) {
        // The hatch bitmap when the resources hold it, else a like hatch.
        const QImage pattern(QStringLiteral(":/bitmaps/%1.png").arg(kHatchBitmap));
        CBrush brush;
        CBitmap bitmap;
        if (!pattern.isNull() && bitmap.Attach(pattern))
            brush.CreatePatternBrush(&bitmap);
        else
            brush.CreateHatchBrush(HS_DIAGCROSS, GetSysColor(COLOR_BTNSHADOW));
        // The solid fill goes first: a hatch brush paints only its lines, so the background shows
        // between them.
        dc->FillSolidRect(&client, g_crPreviewBackground);
        dc->FillRect(&client, &brush);
        return;
    }
    dc->FillSolidRect(&client, g_crPreviewBackground);
}

// Short guides at the drawing area's middle lines, from each side inwards.
void CFigPreviewWnd::DrawSideGuides(CDC* dc, const CRect& client)
{
    // The guides mark the drawing rectangle's middle lines but start at the client's edges.
    const CPoint mid = GetDrawingRect().CenterPoint();
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(client.left, mid.y);
    dc->LineTo(client.left + kGuideLength, mid.y);
    dc->MoveTo(client.right, mid.y);
    dc->LineTo(client.right - kGuideLength, mid.y);
    dc->MoveTo(mid.x, client.top);
    dc->LineTo(mid.x, client.top + kGuideLength);
    dc->MoveTo(mid.x, client.bottom);
    dc->LineTo(mid.x, client.bottom - kGuideLength);
    dc->SelectObject(old);
}

void CFigPreviewWnd::DrawPoints(CDC* dc)
{
    const int count = m_pConPts ? m_pConPts->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        CPoint at;
        // The dragged point is drawn at the cursor's snapped place only after it has moved past
        // the wobble threshold.
        if (i == m_drag.point && m_drag.moved)
            at = m_drag.device;   // the dragged point where the cursor has it
        else if (!GetPointDevicePos(i, at))
            continue;
        DrawConPtMarker(dc, at.x, at.y, 0);
        if (i == m_nSelPoint)
            DrawConPtMarker(dc, at.x, at.y, kConPtMarkerCross);
    }
}

void CFigPreviewWnd::DrawSelectedSection(CDC* dc)
{
    const CFigSymbol* symbol = Symbol();
    CRect box;
    // Nothing is drawn for a section index outside the capped range, or when its box cannot be
    // computed.
    if (!symbol || m_nSelSection < 0 || m_nSelSection >= std::min<int>(symbol->m_nTextBoxes, kMaxSections) ||
        !symbol->GetTextBoxRect(m_nSelSection, GetDrawingRect(), box, 0))
        return;
    CPen pen(PS_DOT, 1, GetSysColor(COLOR_HIGHLIGHT));
    CPen* oldPen = dc->SelectObject(&pen);
    // A hollow brush leaves the box unfilled, so only its dotted outline is drawn.
    CGdiObject* oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    dc->Rectangle(box.left, box.top, box.right, box.bottom);
    dc->SelectObject(oldPen);
    if (oldBrush)
        dc->SelectObject(static_cast<CBrush*>(oldBrush));
}

void CFigPreviewWnd::Draw(CDC* dc)
{
    const CRect client(0, 0, ClientSize().width(), ClientSize().height());
    // A blank preview shows only the button face colour.
    if (m_bBlank) {
        dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        return;
    }
    DrawBackground(dc, client);
    if (m_bBackgroundOnly)
        return;
    if (m_bPointEdit && m_bSnapToSides)
        DrawSideGuides(dc, client);
    // Without a document or a graphic, only a message is shown, centred vertically by the font's
    // height.
    if (!m_pDoc && !m_props.HasGraphic()) {
        std::string text;
        LoadCStringRes(text, kNoPreviewId);
        dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
        dc->SetBkMode(TRANSPARENT);
        dc->SelectStockObject(DEFAULT_GUI_FONT);
        TEXTMETRIC tm;
        dc->GetTextMetrics(&tm);
        dc->SetTextAlign(TA_CENTER | TA_TOP);
        dc->TextOut(client.Width() / 2, (client.Height() - tm.tmHeight) / 2, text);
        return;
    }
    // With neither a symbol nor a graphic, only the background is drawn.
    if (m_props.Symbol < 0 && !m_props.HasGraphic())
        return;
    // This must run before GetDrawingRect, because it can change the extent that FitExtent uses.
    FitExtentToText();
    const CRect draw = GetDrawingRect();
    if (draw.IsRectEmpty())
        return;
    // The outline is traced only while none is kept. SetFig clears it when the graphic changes,
    // and tracing also needs NonRectBounds to be set.
    if (m_hotZone.empty() && NonRectBounds && m_props.HasGraphic())
        TraceHotZone(draw);
    StyleSampleArgs args;
    // When text is not shown, the sample gets no text pointers.
    if (m_bShowText) {
        args.text = &m_text;
        args.text2 = &m_text2;
    }
    args.sampleWidth = m_nExtentW;
    args.sampleHeight = m_nExtentH;
    args.withShadow = true;
    // The saved state keeps the sample's device-context changes out of the overlays drawn after
    // it.
    const int saved = dc->SaveDC();
    DrawStyleSample(dc, m_props, m_pDoc, draw, args);
    dc->RestoreDC(saved);
    if (m_bSectionMode)
        DrawSelectedSection(dc);
    if (m_bPointEdit)
        DrawPoints(dc);
    // The outline appears only once the first timer tick has come.
    if (m_bTicking)
        DrawHotZoneOutline(dc);
}

void CFigPreviewWnd::OnTimerTick()
{
    m_bTicking = true;
    // Repainting is only worth it when the outline has at least three points to draw.
    if (m_hotZone.size() >= 3)
        update();
}

void CFigPreviewWnd::paintEvent(QPaintEvent*)
{
    PaintBorderedThroughDC(this, true, [this](CDC& dc) { Draw(&dc); });
}

// The text laid out in the figure's font, in the units of the sample box,
// which are pixels of the drawing area while no extent is set: a text larger
// than the area makes its own size the extent, so that all of it shows.
// Otherwise the extent is the mode's 0 again, or a shortened or hidden text
// would stay drawn at the longer one's scale.
void CFigPreviewWnd::FitExtentToText()
{
    if (!m_bMultiSection)
        return;
    // The extent is reset on every call, so a shorter text returns to the unscaled size.
    m_nExtentW = m_nExtentH = 0;
    if (!m_bShowText || m_text.empty())
        return;
    const CRect area = GetDrawingRect();
    const CSize need = MeasureFigText(m_pDoc, m_props, m_text2, m_text);
    // The measured size becomes the extent only when it exceeds the area in width or height.
    if (need.cx > area.Width() || need.cy > area.Height()) {
        m_nExtentW = need.cx;
        m_nExtentH = need.cy;
    }
}

// The picture's outline is traced in a 2048 box and kept mapped onto the
// drawing rectangle it was drawn in.
void CFigPreviewWnd::TraceHotZone(const CRect& draw)
{
    std::vector<POINT> points(static_cast<size_t>(kMaxTracePts));
    int count = 0;
    GetHotZoneFromGraphic(m_props.Graphic, m_props.m_nGraphicType, &count, points.data());
    // Counts the trace reports outside 0 to kMaxTracePts are clamped to fit the buffer.
    count = std::clamp(count, 0, kMaxTracePts);
    m_hotZone.clear();
    for (int i = 0; i < count; ++i)
        m_hotZone.push_back(POINT{draw.left + MulDiv(points[size_t(i)].x, draw.Width(), kTraceBox),
                                  draw.top + MulDiv(points[size_t(i)].y, draw.Height(), kTraceBox)});
}

void CFigPreviewWnd::DrawHotZoneOutline(CDC* dc)
{
    if (!dc || m_hotZone.size() < 3)
        return;
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* old = dc->SelectObject(&white);
    // A white line goes under the red dots, so the third pixel of each run shows white.
    dc->Polyline(m_hotZone.data(), int(m_hotZone.size()));
    dc->SelectObject(old);
    // Red on two pixels of every three along the line, starting at the phase.
    int step = m_nDashPhase;
    for (size_t i = 0; i + 1 < m_hotZone.size(); ++i) {
        const POINT a = m_hotZone[i], b = m_hotZone[i + 1];
        // n is the larger of a segment's horizontal and vertical lengths, one pixel per step. A
        // zero-length segment draws nothing. step carries on across segments, so the pattern is
        // continuous.
        const int n = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        for (int k = 0; k < n; ++k, ++step)
            if (step % kDashPhases != kDashPhases - 1)
                dc->SetPixel(a.x + MulDiv(b.x - a.x, k, n), a.y + MulDiv(b.y - a.y, k, n), RGB(255, 0, 0));
    }
    // The phase advances with each draw, so the dots crawl along the outline. At phase 0 the first
    // pixel is red; at phase 2 it is white.
    m_nDashPhase = (m_nDashPhase + 1) % kDashPhases;
}

void CFigPreviewWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLeftDown(ClientPoint(event));
    else if (event->button() == Qt::RightButton && m_bPointEdit && m_pConPts)
        OnRightDown(ClientPoint(event), event->globalPosition().toPoint());   // the points' Add and Delete
}

void CFigPreviewWnd::OnLeftDown(const CPoint& pt)
{
    // In section mode a click never starts a drag. Only a click on another section changes the
    // selection and notifies the parent; empty space keeps the current one.
    if (m_bSectionMode) {
        const int section = HitSection(pt);
        if (section >= 0 && section != m_nSelSection) {
            SetSelectedSection(section);
            NotifyParent(this, kNotifyChanged);
        }
        return;
    }
    if (!m_bPointEdit || !m_pConPts)
        return;
    const int hit = HitPoint(pt);
    // A click away from every point clears the selection (-1) and notifies the parent.
    if (hit != m_nSelPoint) {
        SetSelectedPoint(hit);
        NotifyParent(this, kNotifyPointSelected);
    }
    // The drag starts from the point's own logical place, not one read back
    // from its pixel: the rounding would stay in the move, and a point
    // snapped to a side would end beside it.
    CPoint device, logical;
    if (hit < 0 || !m_pConPts->GetConPtPoint(m_pConPts->GetIdAt(hit), GetExtentRect(), logical) ||
        !Mapping().LogicalToDevice(logical, device))
        return;
    // The drag starts unmoved, with each cursor, device and logical position equal to its start
    // value.
    m_drag = DragRecord{hit, pt, pt, device, device, logical, logical, false};
    setCursor(Qt::SizeAllCursor);
    // The grab keeps moves and the release coming even when the cursor leaves the widget.
    grabMouse();
}

void CFigPreviewWnd::mouseMoveEvent(QMouseEvent* event)
{
    const CPoint pt = ClientPoint(event);
    if (IsDragging()) {
        DragTo(pt);
        return;
    }
    const bool overPoint = m_bPointEdit && HitPoint(pt) >= 0;
    setCursor(overPoint ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void CFigPreviewWnd::DragTo(const CPoint& pt)
{
    const PreviewMapping map = Mapping();
    // The point follows the cursor's offset from the drag start. It is clamped to the drawing
    // rectangle, right and bottom edges included.
    CPoint device(m_drag.deviceStart.x + pt.x - m_drag.cursorStart.x,
                  m_drag.deviceStart.y + pt.y - m_drag.cursorStart.y);
    device.x = std::clamp<int>(device.x, map.draw.left, map.draw.right);
    device.y = std::clamp<int>(device.y, map.draw.top, map.draw.bottom);
    CPoint logical;
    if (!map.DeviceToLogical(device, logical))
        return;
    PreviewSnap snap{m_nGridX, m_nGridY, m_bSnapToSides, m_bSnapCentreX, m_bSnapCentreY};
    // The snapped logical point is mapped back to pixels, so the marker shows where the point will
    // land.
    logical = SnapPreviewPoint(map, snap, kPickWidth, logical);
    if (!map.LogicalToDevice(logical, device))
        return;
    m_drag.cursor = pt;
    // Small wobbles of a click do not move the point.
    if (!m_drag.moved && std::abs(pt.x - m_drag.cursorStart.x) < kPickWidth &&
        std::abs(pt.y - m_drag.cursorStart.y) < kPickWidth)
        return;
    // Once the threshold is passed, later small moves count too.
    m_drag.moved = true;
    m_drag.device = device;
    m_drag.logical = logical;
    update();
}

void CFigPreviewWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && IsDragging())
        EndDrag();
}

void CFigPreviewWnd::EndDrag()
{
    // The record is copied and reset before the mouse is released, so IsDragging is false from
    // then on.
    const DragRecord drag = m_drag;
    m_drag = DragRecord{};
    releaseMouse();
    setCursor(Qt::ArrowCursor);
    const CSize by(drag.logical.x - drag.logicalStart.x, drag.logical.y - drag.logicalStart.y);
    // A drag whose logical offset is zero changes nothing and sends no notification. It still
    // repaints, so the marker returns to its place.
    if (drag.moved && (by.cx || by.cy) && m_pConPts) {
        m_pConPts->MoveConPt(m_pConPts->GetIdAt(drag.point), GetExtentRect(), by.cx, by.cy);
        update();
        NotifyParent(this, kNotifyChanged);
    } else {
        update();
    }
}

void CFigPreviewWnd::OnRightDown(const CPoint& pt, const QPoint& globalPos)
{
    const int hit = HitPoint(pt);
    // A point under the right click is selected first, so Delete acts on it.
    if (hit >= 0 && hit != m_nSelPoint) {
        SetSelectedPoint(hit);
        NotifyParent(this, kNotifyPointSelected);
    }
    const CRect draw = GetDrawingRect();
    // The click's place in thousandths of the drawing rectangle is kept for the Add command.
    m_clickPos = ThousandthsInRect(draw, pt);
    std::vector<int> commands;
    if (hit >= 0)
        commands.push_back(kCmdDeletePoint);
    // Inside, the right and bottom sides included (1000 thousandths).
    if (pt.x >= draw.left && pt.x <= draw.right && pt.y >= draw.top && pt.y <= draw.bottom)
        commands.push_back(kCmdAddPoint);
    // The menu opens 2 pixels below and right of the cursor. A dismissed menu returns 0 and sends
    // no command.
    if (const int chosen = TrackPointMenu(commands, globalPos + QPoint(2, 2)))
        SendParentCommand(this, chosen);
}

int CFigPreviewWnd::TrackPointMenu(const std::vector<int>& commands, const QPoint& globalPos)
{
    QMenu menu(this);
    for (int command : commands) {
        std::string text;
        LoadCStringRes(text, command == kCmdDeletePoint ? kDeletePointTextId : kAddPointTextId);
        // Each action carries its command id, which TrackPointMenu returns.
        menu.addAction(AnsiToQString(text))->setData(command);
    }
    const QAction* chosen = menu.exec(globalPos);
    return chosen ? chosen->data().toInt() : 0;
}

CFontPreviewWnd::CFontPreviewWnd(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CFontPreviewWnd::Create(const QRect& rect, QWidget* parent, int id)
{
    return CreateChildControl(this, rect, parent, id);
}

void CFontPreviewWnd::SetText(const std::string& text)
{
    if (text != m_text) {
        m_text = text;
        update();
    }
}

void CFontPreviewWnd::SetFont(const LOGFONT& font)
{
    // LOGFONT values are compared with ==.
    if (!(font == m_font)) {
        m_font = font;
        update();
    }
}

void CFontPreviewWnd::paintEvent(QPaintEvent*)
{
    PaintBorderedThroughDC(this, true, [this](CDC& dc) {
        const QSize size = BorderedClientSize(this, true);
        const CRect client(0, 0, size.width(), size.height());
        dc.FillSolidRect(&client, g_crPreviewBackground);
        CFont font;
        // The font is built on every paint. The text is centred horizontally, and its baseline is
        // set so that the cap height is centred on the middle line.
        font.CreateFontIndirect(&m_font);
        CFont* old = dc.SelectObject(&font);
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        dc.SetTextAlign(TA_CENTER | TA_BASELINE);
        dc.TextOut(client.Width() / 2, client.Height() / 2 + (tm.tmAscent - tm.tmInternalLeading + 1) / 2, m_text);
        dc.SelectObject(old);
    });
}
