/*
 * Gives a face button a drop-down palette of cells that stand for values a subclass supplies and
 * draws. CreatePalette stores the layout, asks FillValues for the values, builds a CPalettePopup
 * whose cells carry consecutive command ids, and puts the button in place of a dialog item. A
 * press drops the palette at once, or after a short timer in delayed mode; the popup hands cell
 * drawing and the current-cell test back to the button, and the chosen id returns through
 * AfterTrack and OnMenuCommand to Select. The owner window hears of each drop, choice, quick click
 * and, when asked, highlight change through NotifyParent.
 */
#include "controls/CDropPaletteButton.h"

#include "controls/CDlgCommandEvent.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/CTextDialog.h"
#include "graphics/BitmapHelpers.h"
#include "platform/CDC.h"
#include "platform/CPainterDC.h"
#include "platform/GdiObjects.h"
#include "platform/SysColors.h"
#include "platform/ui/DlgItems.h"

#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

CTextDialog* ActiveTextEditor()
{
    CKavoView* view = GetActiveKavoView();
    return view ? view->TextEditor() : nullptr;
}

// ---- CPalettePopup ----

CPalettePopup::CPalettePopup(CDropPaletteButton* owner) : CPaletteMenuBase(owner), m_pOwner(owner) {}

// Cells get consecutive ids from firstId, so an id maps back to a list position by subtraction;
// firstId F and count 3 give F, F+1 and F+2.
bool CPalettePopup::Create(UINT firstId, int count, int cellHeight, int cellWidth, int borderY, int borderX, int side,
                           int columns, int separatorRow, WORD moreId)
{
    m_nFirstId = firstId;
    std::vector<UINT> ids;
    for (int k = 0; k < count; ++k)
        ids.push_back(firstId + UINT(k));
    return Build(ids, cellHeight, cellWidth, borderY, borderX, side, columns, separatorRow, moreId);
}

// The popup turns the cell's id into its value and lets the owner draw it; the highlight flag is
// dropped, so the owner only learns whether the cell holds the current value.
void CPalettePopup::DrawCell(CDC* dc, const CRect& rect, UINT id, bool isCurrent, bool)
{
    const int value = m_pOwner->ValueOfCommand(id);
    m_pOwner->DrawCell(dc, rect, WORD(value), isCurrent);
}

// While the owner's value is kNone no cell is current.
bool CPalettePopup::IsCurrentCell(UINT id) const
{
    const WORD current = m_pOwner->CurrentValue();
    return current != CDropPaletteButton::kNone && m_pOwner->ValueOfCommand(id) == int(current);
}

void CPalettePopup::OnHighlightChanged(UINT id, bool highlighted)
{
    m_pOwner->OnPaletteHighlight(id, highlighted);
}

// ---- CDropPaletteButton ----

CDropPaletteButton::CDropPaletteButton(QWidget* parent) : CFaceButton(parent)
{
    // Single-shot: in delayed mode a press starts it and the palette drops when it fires, unless a
    // release stops it first.
    m_openTimer.setSingleShot(true);
    m_openTimer.setInterval(kOpenDelayMs);
    connect(&m_openTimer, &QTimer::timeout, this, [this] { Drop(); });
}

CDropPaletteButton::~CDropPaletteButton() = default;

// The button is re-parented first, so that the placeholder's geometry, taken in the same parent,
// places it correctly.
void CDropPaletteButton::AttachToDialogItem(int ctrlId, QWidget* parent)
{
    if (parent && parentWidget() != parent)
        setParent(parent);
    // A placeholder of the dialog's layout gives its place to the button.
    if (QWidget* item = parent ? GetDlgItem(parent, ctrlId) : nullptr; item && item != this) {
        setGeometry(item->geometry());
        // The placeholder gives up its id before the button takes it, so a lookup by ctrlId then
        // finds the button alone.
        SetDlgCtrlID(item, 0);
        item->hide();
    }
    SetDlgCtrlID(this, ctrlId);
    show();
}

// Calling it again rebuilds: the old popup goes and the list is emptied before the subclass
// refills it; on failure the button is not attached to the dialog.
bool CDropPaletteButton::CreatePalette(int ctrlId, QWidget* parent, int cellHeight, int cellWidth, int borderY,
                                       int borderX, int side, int columns, int separatorRow, bool hasMore,
                                       bool notifyOnHighlight, bool showArrow, bool whiteBackground, int textAlign,
                                       bool delayedOpen)
{
    StoreOptions({cellHeight, cellWidth, borderY, borderX, side, columns, separatorRow, hasMore}, notifyOnHighlight,
                 showArrow, whiteBackground, textAlign, delayedOpen);
    DestroyPopup();
    m_list.Clear();
    if (!FillValues(m_list) || !BuildPopup())
        return false;
    AttachToDialogItem(ctrlId, parent);
    return true;
}

void CDropPaletteButton::StoreOptions(const Layout& layout, bool notifyOnHighlight, bool showArrow,
                                      bool whiteBackground, int textAlign, bool delayedOpen)
{
    m_layout = layout;
    m_bNotifyOnHighlight = notifyOnHighlight;
    m_bArrow = showArrow;
    m_bWhiteBackground = whiteBackground;
    m_nFaceAlign = textAlign == kAlignLeft || textAlign == kAlignRight ? textAlign : kAlignCenter;
    m_bDelayedOpen = delayedOpen;
}

bool CDropPaletteButton::CreateWidePalette(int ctrlId, QWidget* parent, bool showArrow)
{
    // No more entry, no highlight notifications, no white background, and the palette drops on
    // press.
    return CreatePalette(ctrlId, parent, 7, 120, 3, 8, 0, 2, 0, false, false, showArrow, false, kAlignCenter, false);
}

bool CDropPaletteButton::BuildPopup()
{
    m_popup = std::make_unique<CPalettePopup>(this);
    // At most kMaxPlainPaletteValues cells are built; ValueOfCommand applies the same limit, so
    // values past it have no cell and no id.
    return m_popup->Create(kPaletteFirstId, std::min(m_list.Count(), kMaxPlainPaletteValues), m_layout.cellHeight,
                           m_layout.cellWidth, m_layout.borderY, m_layout.borderX, m_layout.side, m_layout.columns,
                           m_layout.separatorRow, m_layout.hasMore ? WORD(kMoreId) : kNoMoreEntry);
}

void CDropPaletteButton::DestroyPopup()
{
    m_popup.reset();
}

void CDropPaletteButton::FillRange(CPaletteItemList& list, int count, int first)
{
    list.FillRange(count, first);
}

// An id maps to the list entry at id minus the first id, so F+2 gives the third value; ids below F
// or at or past F plus the built cell count give -1.
int CDropPaletteButton::ValueOfCommand(UINT id) const
{
    if (id < kPaletteFirstId || id >= kPaletteFirstId + UINT(std::min(m_list.Count(), kMaxPlainPaletteValues)))
        return -1;
    return m_list.At(int(id - kPaletteFirstId));
}

bool CDropPaletteButton::HasValue(WORD value) const
{
    return m_list.IndexOf(value) >= 0;
}

// m_nHighlightCmd holds a command id, set only when highlight notifications are on; it is turned
// into its value here, and an id with no cell gives kNone.
WORD CDropPaletteButton::GetSelectedId() const
{
    if (m_nHighlightCmd == kNone)
        return kNone;
    const int value = ValueOfCommand(m_nHighlightCmd);
    return value < 0 ? kNone : WORD(value);
}

void CDropPaletteButton::BeforeDrop()
{
    NotifyParent(this, kBeforeDropNotify);
}

// The timer is stopped so a pending delayed open cannot drop a second time; the owner hears code
// 1124 even when the palette is unbuilt or empty and nothing drops.
void CDropPaletteButton::Drop()
{
    m_openTimer.stop();
    BeforeDrop();
    if (!m_popup || !m_popup->IsBuilt() || m_popup->IsEmpty())
        return;
    Press();
    // Cleared so GetSelectedId reports no cell until the first highlight of this drop.
    m_nHighlightCmd = kNone;
    m_popup->Track(QRect(mapToGlobal(QPoint(0, 0)), size()), [this](UINT id) { AfterTrack(id); });
}

// Called when tracking ends; an id of 0 means nothing was chosen and only the button's pressed
// look and highlight state are reset.
void CDropPaletteButton::AfterTrack(UINT id)
{
    Release();
    setDown(false);
    m_nHighlightCmd = kNone;
    // Choosing from the palette must not end the in-place text edit.
    if (CTextDialog* editor = ActiveTextEditor())
        editor->TakeFocus();
    if (id != 0)
        OnMenuCommand(id);
}

// A cell reaches Select with its list value, a more entry with its command id; an id of neither
// kind is ignored.
void CDropPaletteButton::OnMenuCommand(UINT id)
{
    if (IsMoreEntryId(id)) {
        Select(WORD(id));   // the member decides what its more entry does
        return;
    }
    const int value = ValueOfCommand(id);
    if (value != -1)
        Select(WORD(value));
}

// LastChosen changes, but CurrentValue does not; it is set only through SetCurrentValue.
void CDropPaletteButton::Select(WORD value)
{
    m_nLastChosen = value;
    update();
    NotifyParent(this, 0);
    emit chosen(value);
}

// A cell losing its highlight leaves kNone, so the owner told with code 2 reads no selection from
// GetSelectedId.
void CDropPaletteButton::OnPaletteHighlight(UINT id, bool highlighted)
{
    if (!m_bNotifyOnHighlight)
        return;
    m_nHighlightCmd = kNone;
    if (highlighted)
        m_nHighlightCmd = WORD(id);
    NotifyParent(this, kHighlightNotify);
}

void CDropPaletteButton::OnLButtonDown(QMouseEvent*)
{
    if (m_bDelayedOpen) {
        m_openTimer.start();   // a release before it fires is a plain click
        setDown(true);
        return;
    }
    Drop();
}

// A release while the timer still runs is a quick click: the button pops up and the owner hears
// code 0 with no palette shown and LastChosen unchanged.
void CDropPaletteButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_openTimer.isActive()) {
        m_openTimer.stop();
        setDown(false);
        NotifyParent(this, 0);
        return;
    }
    CFaceButton::mouseReleaseEvent(event);
}

// An empty window text draws nothing; disabled text is drawn in the shadow colour.
void CDropPaletteButton::DrawFace(CDC* dc, const CRect& rect, bool, bool disabled)
{
    const std::string label = GetWindowText(this);
    if (label.empty())
        return;
    CRect r = rect;
    r.DeflateRect(5, 2);
    dc->SelectStockObject(DEFAULT_GUI_FONT);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(disabled ? GetSysColor(COLOR_BTNSHADOW) : RGB(0, 0, 0));
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    int x = r.left + r.Width() / 2;
    UINT align = TA_CENTER;
    if (m_nFaceAlign == kAlignLeft) {
        x = r.left;
        align = TA_LEFT;
    } else if (m_nFaceAlign == kAlignRight) {
        x = r.right;
        align = TA_RIGHT;
    }
    dc->SetTextAlign(align | TA_BASELINE);
    // The baseline sits half the ascent less internal leading below the centre: top 0, height 20,
    // ascent 13 and leading 3 put it at 10 + 5 = 15.
    dc->TextOut(x, r.top + r.Height() / 2 + (tm.tmAscent - tm.tmInternalLeading) / 2, label);
}

void CDropPaletteButton::DrawItem(CDC* dc, const CRect& rect)
{
    // isDown covers the delayed-open press, which only calls setDown while the timer runs.
    const bool pressed = IsPressed() || isDown();
    const bool disabled = !isEnabled();
    // The face and its border take one pixel more to the left and top, so
    // the border's light top and left edges fall outside the button.
    CRect item = rect;
    item.InflateRect(1, 1, 0, 0);
    dc->FillSolidRect(&item, GetSysColor(COLOR_BTNFACE));
    Draw3dFrame(dc, item, pressed ? 2 : 1, GetSysColor(COLOR_BTNFACE));
    CRect inner = rect;
    inner.DeflateRect(3, 3);
    if (m_bWhiteBackground && !disabled)
        dc->FillSolidRect(&inner, RGB(255, 255, 255));
    // The face shifts one pixel right and down when pressed, after the white fill so the fill
    // stays put.
    if (pressed)
        inner.OffsetRect(1, 1);
    DrawFace(dc, inner, !pressed, disabled);
    if (m_bArrow)
        DrawArrow(dc, inner, pressed, disabled);
}

// A filled right triangle in the bottom-right corner, dropped a pixel when pressed: right 50 and
// bottom 30 give b 26 and corners (46,20), (40,26), (46,26).
void CDropPaletteButton::DrawArrow(CDC* dc, const CRect& rect, bool pressed, bool disabled)
{
    const int b = rect.bottom - 4 + (pressed ? 1 : 0);
    const COLORREF color = disabled ? GetSysColor(COLOR_BTNSHADOW) : RGB(0, 0, 0);
    const POINT corners[3] = {{rect.right - 4, b - 6}, {rect.right - 10, b}, {rect.right - 4, b}};
    CPen pen(PS_SOLID, 1, color);
    CBrush brush(color);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Polygon(corners, 3);
    // The previous pen and brush go back into the device context before the local ones are
    // destroyed.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

QImage CDropPaletteButton::DisabledLook(const QImage& image)
{
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()
        ->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(image), &option)
        .toImage();
}

// A null image draws nothing; otherwise the whole image is copied at its own size.
void CDropPaletteButton::BlitImage(CDC* dc, const QImage& image, int x, int y, bool disabled)
{
    if (image.isNull())
        return;
    QImage pixels = OnButtonFace(disabled ? DisabledLook(image) : image);
    CPainterDC source(&pixels);
    dc->BitBlt(x, y, pixels.width(), pixels.height(), &source, 0, 0, SRCCOPY);
}

// A 1 x 1 scratch image gives a device context to measure with, with no widget needed.
int CDropPaletteButton::GuiTextWidth(const std::string& text)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    CPainterDC dc(&probe);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    return int(dc.GetTextExtent(text).cx);
}

bool CDropPaletteButton::DrawFaceImage(CDC* dc, const CRect& rect, bool disabled, int reserveRight, CRect* imageRect)
{
    if (!HasBitmap())
        return false;
    DrawBitmap(dc, CRect(rect.left, rect.top, rect.right - reserveRight, rect.bottom), disabled);
    if (imageRect) {
        const CSize size = BitmapSize(disabled);
        // The image is centred in the width left after reserveRight: left 0, width 40, reserve 10
        // and a 16-pixel image give x = 7.
        const int x = rect.left + (rect.Width() - reserveRight - size.cx) / 2;
        const int y = rect.top + (rect.Height() - size.cy) / 2;
        *imageRect = CRect(x, y, x + size.cx, y + size.cy);
    }
    return true;
}
