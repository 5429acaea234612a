/*
 * Passes mouse handling on to the face-button base only while the slot holds a style, so an empty
 * slot (index -1) neither presses nor lights up. The bar's own button-up step runs either way, and
 * the drawn content is the subclass's sample.
 */
#include "controls/CStyleBarButton.h"

#include "core/SystemInfo.h"
#include "core/UIMode.h"
#include "document/CKavoDoc.h"
#include "platform/SysColors.h"

#include <QMouseEvent>

void CStyleBarButton::Setup(int styleIndex, int groupId, CKavoDoc* doc)
{
    m_pDoc = doc;
    m_nStyle = styleIndex;
    SetOptions(groupId, false, OSIsNewShell() ? 1 : 2, kAlignCenter, kAlignCenter, 50, 50, CLR_INVALID,
               GetSysColor(COLOR_BTNSHADOW), RGB(192, 192, 192));
}

void CStyleBarButton::SetStyleIndex(int styleIndex)
{
    // An unchanged index returns early, which avoids a needless repaint.
    if (styleIndex == m_nStyle)
        return;
    m_nStyle = styleIndex;
    update();
}

void CStyleBarButton::OnLButtonDown(QMouseEvent* event)
{
    if (!IsEmptySlot())
        CHotFaceButton::OnLButtonDown(event);
}

void CStyleBarButton::mouseMoveEvent(QMouseEvent* event)
{
    if (IsEmptySlot())
        return;
    CHotFaceButton::mouseMoveEvent(event);
    if (const CStyle* style = Style())
        ShowItemInfoInStatusBar(&style->m_strName, &style->Description);
}

void CStyleBarButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!IsEmptySlot())
        CHotFaceButton::mouseReleaseEvent(event);
    // Called for empty slots too, so the bar sees every button-up.
    AfterButtonUp(event);
}

void CStyleBarButton::OnMouseEntered()
{
    if (!IsEmptySlot())
        CHotFaceButton::OnMouseEntered();
}

void CStyleBarButton::DrawContent(CDC* dc, const CRect& rect, bool, bool)
{
    // Nothing is drawn without a document, or when the index names no style in the library.
    if (m_pDoc && Style())
        DrawSample(dc, rect);
}
