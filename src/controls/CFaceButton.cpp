/*
 * An owner-drawn QPushButton that paints a face, a bevel, a bitmap and a text through a CDC.
 * SetBitmaps composites each image onto the button face colour and wraps it in a CBitmap.
 * SetOptions brings out-of-range settings back into range. A left click toggles the pressed state
 * through Press and Release. A grouped button, on being pressed, records its group and control id
 * in two file-level globals. It then calls OnGroupCommand on every CFaceButton under the parent,
 * so the other members of the group release themselves. paintEvent hands the whole widget
 * rectangle to DrawItem. DrawItem fills the face, draws the bevel, clips, shifts the content when
 * pressed and calls DrawContent, which draws the bitmap and then the text.
 */
#include "controls/CFaceButton.h"

#include "controls/ChildControl.h"
#include "graphics/DcHelpers.h"
#include "platform/CDC.h"
#include "platform/CDeviceFont.h"
#include "platform/GdiObjects.h"
#include "platform/SysColors.h"
#include "platform/ui/DlgItems.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The group pressed last, program-wide: its id and the control id of the
// member that was pressed (0 when the whole group was released).
int g_nCurrentGroup = 0;
int g_nCurrentGroupCtrl = 0;

constexpr int kColorWindowFrame = 6;   // black in the classic scheme

// Only 0, 2 and 6 are kept; any other value becomes 6 (centred), so ValidAlign(1) gives 6.
int ValidAlign(int align)
{
    return align == 0 || align == 2 || align == 6 ? align : 6;
}

std::unique_ptr<CBitmap> BitmapOf(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    auto bitmap = std::make_unique<CBitmap>();
    // If the image cannot be attached, the result is null and the button draws no bitmap for that
    // state.
    if (!bitmap->Attach(image))
        return nullptr;
    return bitmap;
}

QImage LoadBitmapResource(int id)
{
    // Id 0 gives a null image without any lookup. Otherwise a PNG resource is tried first, then a
    // BMP one.
    if (id == 0)
        return QImage();
    QImage image(QStringLiteral(":/bitmaps/%1.png").arg(id));
    if (image.isNull())
        image = QImage(QStringLiteral(":/bitmaps/%1.bmp").arg(id));
    return image;
}

COLORREF OrSysFace(COLORREF color)
{
    // CLR_INVALID stands for the system button face colour. It applies to both the face colour and
    // the pressed colour.
    return color == CLR_INVALID ? GetSysColor(COLOR_BTNFACE) : color;
}

} // namespace

CFaceButton::CFaceButton(QWidget* parent) : QPushButton(parent)
{
    // The button never takes keyboard focus.
    setFocusPolicy(Qt::NoFocus);
}

CFaceButton::~CFaceButton() = default;

bool CFaceButton::SetBitmaps(int normalId, int disabledId)
{
    const QImage normal = LoadBitmapResource(normalId), disabled = LoadBitmapResource(disabledId);
    SetBitmaps(normal, disabled);
    // True only when each image loaded exactly when its id was nonzero. For normalId 5 with no
    // resource, normal is null while 5 != 0, so the result is false. The bitmaps are replaced
    // either way.
    return normal.isNull() == (normalId == 0) && disabled.isNull() == (disabledId == 0);
}

void CFaceButton::SetBitmaps(const QImage& normal, const QImage& disabled)
{
    m_normal = BitmapOf(OnButtonFace(normal));
    m_disabled = BitmapOf(OnButtonFace(disabled));
    update();
}

QImage CFaceButton::OnButtonFace(const QImage& image)
{
    if (image.isNull())
        return image;
    // RGB32 has no alpha. Filling it with the face colour first and then painting the image over
    // it leaves transparent pixels in the face colour.
    QImage pixels(image.size(), QImage::Format_RGB32);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    pixels.fill(QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
    QPainter(&pixels).drawImage(0, 0, image);
    return pixels;
}

CSize CFaceButton::BitmapSize(bool disabled) const
{
    // The disabled state falls back to the normal bitmap when there is no disabled one.
    const CBitmap* bitmap = disabled && m_disabled ? m_disabled.get() : m_normal.get();
    return bitmap ? bitmap->GetSize() : CSize(0, 0);
}

void CFaceButton::SetOptions(int groupId, bool releaseByClick, int bevel, int textAlign, int bitmapAlign,
                             int textXPercent, int textYPercent, COLORREF faceColor, COLORREF pressedColor,
                             COLORREF transparentColor)
{
    m_nGroup = groupId;
    m_bReleaseByClick = releaseByClick;
    m_nBevel = bevel >= 0 && bevel <= 2 ? bevel : 2;
    m_nTextAlign = ValidAlign(textAlign);
    m_nBitmapAlign = ValidAlign(bitmapAlign);
    m_nTextX = textXPercent >= 0 && textXPercent <= 100 ? textXPercent : 50;
    m_nTextY = textYPercent >= 0 && textYPercent <= 100 ? textYPercent : 50;
    m_crFace = faceColor;
    m_crPressed = pressedColor;
    m_crTransparent = transparentColor == CLR_INVALID ? RGB(1, 254, 0) : transparentColor;
    // SetOptions always leaves the button up and sends no group command.
    m_bPressed = false;
    update();
}

void CFaceButton::Press()
{
    // A second Press does nothing, so the group is not notified again.
    if (m_bPressed)
        return;
    m_bPressed = true;
    update();
    // The globals must be set before the command goes out, because every member reads them in
    // OnGroupCommand. The sender skips itself because its own id is the one recorded.
    if (m_nGroup != 0 && parentWidget()) {
        g_nCurrentGroup = m_nGroup;
        g_nCurrentGroupCtrl = GetDlgCtrlID(this);
        SendGroupCommand(parentWidget());
    }
}

void CFaceButton::Release()
{
    if (!m_bPressed)
        return;
    // Release only changes this button; the group globals stay as they are.
    m_bPressed = false;
    update();
}

void CFaceButton::ReleaseAllInGroup(int groupId, QWidget* parent)
{
    g_nCurrentGroup = groupId;
    // A recorded control id of 0 matches no member with a nonzero id, so those members all
    // release.
    g_nCurrentGroupCtrl = 0;
    if (parent)
        SendGroupCommand(parent);
}

void CFaceButton::SendGroupCommand(QWidget* parent)
{
    // findChildren searches recursively, so this reaches buttons nested at any depth below the
    // parent, the caller included.
    for (CFaceButton* button : parent->findChildren<CFaceButton*>())
        button->OnGroupCommand();
}

bool CFaceButton::OnGroupCommand()
{
    // Not for this button when it is ungrouped, in another group, or is the member that was just
    // pressed.
    if (m_nGroup == 0 || g_nCurrentGroup != m_nGroup || g_nCurrentGroupCtrl == GetDlgCtrlID(this))
        return false;
    Release();
    return true;
}

bool CFaceButton::ShowsPressed() const
{
    // A plain-click button looks pressed only while Qt holds it down.
    return m_bPlainClick ? isDown() : m_bPressed;
}

void CFaceButton::OnLButtonDown(QMouseEvent* event)
{
    if (m_bPlainClick) {
        QPushButton::mousePressEvent(event);
        return;
    }
    // A pressed member of a radio group stays down when clicked again.
    if (m_bPressed && !m_bReleaseByClick && m_nGroup != 0)
        return;
    // The state is read before the base handler runs. The base handler still receives the press,
    // so Qt's own push-button handling happens as well.
    const bool wasPressed = m_bPressed;
    QPushButton::mousePressEvent(event);
    if (!wasPressed)
        Press();
    else
        Release();
}

void CFaceButton::mousePressEvent(QMouseEvent* event)
{
    // Only the left button goes through the toggle logic.
    if (event->button() != Qt::LeftButton) {
        QPushButton::mousePressEvent(event);
        return;
    }
    OnLButtonDown(event);
}

void CFaceButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_bPlainClick || event->button() != Qt::LeftButton) {
        QPushButton::mouseDoubleClickEvent(event);
        return;
    }
    // A double click counts as a second click.
    OnLButtonDown(event);
}

void CFaceButton::paintEvent(QPaintEvent*)
{
    PaintThroughDC(this, size(), [this](CDC& dc) { DrawItem(&dc, CRect(0, 0, width(), height())); });
}

void CFaceButton::DrawBevel(CDC* dc, const CRect& rect, bool pressed)
{
    const int d = m_nBevel;
    // When up, d nested shadow frames are drawn at insets 1 to d. With a bevel of 2, that is
    // frames at insets 1 and 2.
    if (!pressed)
        for (int i = 1; i <= d; ++i) {
            CBrush shadow(GetSysColor(COLOR_BTNSHADOW));
            CRect frame = rect;
            frame.DeflateRect(i, i);
            dc->FrameRect(&frame, &shadow);
        }
    // The left and top edges get d lines at insets 1 to d: white when up and black when pressed,
    // which gives the raised or sunken look.
    CPen pen(PS_SOLID, 1, pressed ? RGB(0, 0, 0) : RGB(255, 255, 255));
    CPen* old = dc->SelectObject(&pen);
    for (int i = 1; i <= d; ++i) {
        dc->MoveTo(rect.left + i, rect.top + i);
        dc->LineTo(rect.left + i, rect.bottom - i);
        dc->MoveTo(rect.left + i, rect.top + i);
        dc->LineTo(rect.right - i, rect.top + i);
    }
    dc->SelectObject(old);
}

void CFaceButton::DrawItem(CDC* dc, const CRect& rect)
{
    const bool disabled = !isEnabled();
    const bool outline = HasBitmap() || !text().isEmpty();
    // A button with nothing to show is a pressed-in empty slot.
    const bool pressed = ShowsPressed() || !outline;
    // With no bitmap and no text, the slot is always filled with the pressed colour.
    dc->FillSolidRect(&rect, OrSysFace(pressed ? m_crPressed : m_crFace));
    const int d = m_nBevel;
    // The bevel and the outer frame are drawn only for a button that has something to show.
    if (d > 0 && outline) {
        DrawBevel(dc, rect, pressed);
        CBrush frame(GetSysColor(kColorWindowFrame));
        dc->FrameRect(&rect, &frame);
    }
    CRect content = rect;
    // SaveDC and RestoreDC undo the clip before DrawItem returns.
    const int saved = dc->SaveDC();
    if (d > 0) {
        CRect clip = rect;
        // The clip keeps content off the bevel and the frame, d + 1 pixels on each side. When
        // pressed, the content moves d pixels right and down, so a bevel of 2 shifts it by 2.
        clip.DeflateRect(d + 1, d + 1);
        dc->IntersectClipRect(&clip);
        if (pressed)
            content.OffsetRect(d, d);
    }
    DrawContent(dc, content, disabled, !pressed);
    dc->RestoreDC(saved);
}

void CFaceButton::DrawContent(CDC* dc, const CRect& rect, bool disabled, bool)
{
    DrawBitmap(dc, rect, disabled);
    DrawText(dc, rect, disabled);
}

void CFaceButton::DrawBitmap(CDC* dc, const CRect& rect, bool disabled)
{
    CBitmap* bitmap = disabled && m_disabled ? m_disabled.get() : m_normal.get();
    if (!bitmap)
        return;
    const CSize size = bitmap->GetSize();
    // Centred by default. Right alignment is clamped to rect.left so that a bitmap wider than the
    // rectangle still starts at its left edge.
    int x = rect.left + (rect.Width() - size.cx) / 2;
    if (m_nBitmapAlign == kAlignLeft)
        x = rect.left;
    else if (m_nBitmapAlign == kAlignRight)
        x = std::max(int(rect.left), int(rect.right - size.cx));
    const int y = rect.top + (rect.Height() - size.cy) / 2;
    // Pixels of m_crTransparent are passed as the transparent key.
    DrawTransparentBitmap(dc, bitmap, x, y, m_crTransparent, false);
}

void CFaceButton::DrawText(CDC* dc, const CRect& rect, bool disabled)
{
    const std::string label = GetWindowText(this);
    if (label.empty())
        return;
    // The button's own font, as a dialog or bar set it.
    CFont font;
    const LOGFONT lf = CDeviceFont::LogFontFromQFont(this->font());
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(disabled ? COLOR_BTNSHADOW : COLOR_BTNTEXT));
    UINT align = TA_CENTER;
    if (m_nTextAlign == kAlignLeft)
        align = TA_LEFT;
    else if (m_nTextAlign == kAlignRight)
        align = TA_RIGHT;
    dc->SetTextAlign(align | TA_BASELINE);
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    // x and y are percentages of the width and height. The baseline drops by half the cap height
    // so that the text's middle sits on the point. For height 20 at 50 %, ascent 13 and internal
    // leading 3, that gives 10 + (13 - 3 + 1) / 2, a baseline of 15.
    const int x = rect.left + rect.Width() * m_nTextX / 100;
    const int y = rect.top + rect.Height() * m_nTextY / 100 + (tm.tmAscent - tm.tmInternalLeading + 1) / 2;
    dc->TextOut(x, y, label);
    // The previous font is put back before the temporary CFont is destroyed.
    dc->SelectObject(oldFont);
}
