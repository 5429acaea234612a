/*
 * Provides a drop-down palette button that picks a flow-indicator stamp from a shape library,
 * which is the stamp library when none is given. The grid cells and the button face are both drawn
 * by DrawStamp. The face adds a horizontal line with the current stamp centred on it. BeforeDrop
 * marks the current stamp in the palette before it opens, and Select keeps a picked value only if
 * the library holds it.
 */
#include "controls/CFlowIndicatorButton.h"

#include "platform/CDC.h"
#include "platform/GdiObjects.h"
#include "shapes/CShapeDef.h"
#include "shapes/EndShapeDraw.h"
#include "shapes/ShapeLibrary.h"

#include <algorithm>

bool CFlowIndicatorButton::Create(int ctrlId, QWidget* parent, const ShapeLibrary* stamps)
{
    m_pStamps = stamps ? stamps : &StampShapes();
    return CreatePalette(ctrlId, parent, 12, 16, 4, 4, 0, 5, 0, false, false, true, false, kAlignCenter, false);
}

void CFlowIndicatorButton::SetStamp(int index)
{
    // The same index skips the repaint.
    if (index == m_nStamp)
        return;
    m_nStamp = index;
    update();
}

bool CFlowIndicatorButton::FillValues(CPaletteItemList& list)
{
    FillRange(list, kStampChoices, 0);
    return true;
}

// A cross and a diamond are drawn as outlines of their own; the other
// stamps as the library draws them, pointing right.
void CFlowIndicatorButton::DrawStamp(CDC* dc, const CRect& rect, int index) const
{
    const CShapeDef* shape = m_pStamps ? m_pStamps->GetAt(index) : nullptr;
    if (!shape)
        return;
    const CPoint mid = rect.CenterPoint();
    // A 12 by 12 rectangle gives 12 / 2 - 1 = 5; tiny rectangles still get at least 1.
    const int half = std::max(1, std::min(int(rect.Width()), int(rect.Height())) / 2 - 1);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    if (shape->m_strName == "FI_CROSS") {
        dc->MoveTo(mid.x - half, mid.y - half);
        // The end pixel is not drawn, so each end goes one pixel further to reach the corner.
        dc->LineTo(mid.x + half + 1, mid.y + half + 1);
        dc->MoveTo(mid.x - half, mid.y + half);
        dc->LineTo(mid.x + half + 1, mid.y - half - 1);
    } else if (shape->m_strName == "FI_DIAMOND") {
        const POINT pts[5] = {{mid.x, mid.y - half}, {mid.x + half, mid.y}, {mid.x, mid.y + half},
                              {mid.x - half, mid.y}, {mid.x, mid.y - half}};
        dc->Polyline(pts, 5);
    } else {
        // The tip lies right of the tail, so the stamp points right, 2 * half long.
        DrawEndShape(dc, shape, POINT{mid.x + half, mid.y}, POINT{mid.x - half, mid.y}, 2 * half, 1,
                     RGB(0, 0, 0), RGB(255, 255, 255), kEndShapeFillOutline);
    }
    // The old pen is restored before the local pen is destroyed.
    dc->SelectObject(old);
}

void CFlowIndicatorButton::DrawCell(CDC* dc, const CRect& rect, WORD value, bool)
{
    DrawStamp(dc, rect, value);
}

void CFlowIndicatorButton::DrawFace(CDC* dc, const CRect& rect, bool, bool)
{
    CRect r = rect;
    r.DeflateRect(6, 2);
    const int y = r.top + r.Height() / 2;
    dc->FillSolidRect(r.left, y, r.Width(), 1, RGB(0, 0, 0));
    // A 12 by 12 box, so the face stamp has half = 5.
    CRect stamp(r.CenterPoint().x - 6, y - 6, r.CenterPoint().x + 6, y + 6);
    DrawStamp(dc, stamp, m_nStamp);
}

void CFlowIndicatorButton::BeforeDrop()
{
    // A stamp outside the choices marks no cell as current.
    SetCurrentValue(m_nStamp >= 0 && m_nStamp < kStampChoices ? WORD(m_nStamp) : kNone);
    CDropPaletteButton::BeforeDrop();
}

void CFlowIndicatorButton::Select(WORD value)
{
    // An index the library does not hold means no stamp.
    m_nStamp = m_pStamps && m_pStamps->GetAt(value) ? int(value) : -1;
    CDropPaletteButton::Select(value);
}
