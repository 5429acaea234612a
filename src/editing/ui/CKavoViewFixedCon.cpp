// Click-placed connectors (a sub-mode of connector drawing): a connector
// style of fixed length follows the pointer as an inverted image of the
// style's sample and is placed whole, with free ends, by one click.
#include "editing/ui/CKavoView.h"
#include "editing/ui/ConTextEntry.h"
#include "editing/ui/FixedConImage.h"
#include "editing/ui/ViewCursors.h"

#include "core/Settings.h"
#include "core/UIMode.h"
#include "document/CKavoDoc.h"
#include "editing/GestureRules.h"
#include "platform/CPainterDC.h"

namespace {
// Connector-style flag set while a click-placed connector is made.
constexpr DWORD kFixedPlacingFlag = 0x80;
constexpr int kBackToSelectMode = 6;
} // namespace

bool CKavoView::IsFixedConMode() const
{
    CPoint e1, e2;
    return m_pDoc && m_pDoc->CalcFixedConEnds(CPoint(0, 0), e1, e2);
}

// Copies the image once more where it was copied: by exclusive or, on or off.
void CKavoView::DrawFixedConImage()
{
    if (!m_pFixedImage)
        return;
    std::unique_ptr<CPainterDC> dc = GetClientDC();
    // The image is in client pixels.
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    m_pFixedImage->Blit(*dc, m_rcFixedImage);
    dc->Flush();
    const CRect& r = m_rcFixedImage;
    viewport()->update(QRect(r.left, r.top, r.Width(), r.Height()));
}

void CKavoView::ShowFixedConImage(const CPoint& logical, const CPoint& end1, const CPoint& end2)
{
    if (!m_pFixedImage)
        m_pFixedImage = std::make_unique<FixedConImage>();
    const int angle = FixedConImage::SampleAngle(LogicalPtToClient(end1), LogicalPtToClient(end2));
    const CConStyle sample = FixedConImage::SampleStyle(m_pDoc->m_curConStyle, angle);
    CRect px = LogicalRectToClient(FixedConImage::Extent(m_pDoc, sample, logical));
    px.NormalizeRect();
    if (m_bFixedImageShown && px == m_rcFixedImage && m_pFixedImage->IsCurrent(sample, px.Size()))
        return;
    // Taken off with the image it was drawn with, before a new look replaces it.
    EraseFixedConImage();
    m_pFixedImage->Prepare(m_pDoc, sample, px.Size());
    m_rcFixedImage = px;
    m_ptFixedImage = logical;
    DrawFixedConImage();
    m_bFixedImageShown = 1;
}

void CKavoView::EraseFixedConImage()
{
    if (!m_bFixedImageShown)
        return;
    DrawFixedConImage();
    m_bFixedImageShown = 0;
}

int CKavoView::OnFixedConMouseMove(const CPoint& client)
{
    CPoint pt = ClientPtToLogical(client);
    // Clamped into the work space and snapped to the grid.
    m_pDoc->ClampPtToWorkSpace(pt);
    CPoint e1, e2;
    if (!m_pDoc->CalcFixedConEnds(pt, e1, e2))
        return 0;
    // After a placement the image comes back once the pointer has left the
    // click point by the double-click width.
    if (m_bFixedImageHidden && !IsPastClickDistance(m_ptFixedPlaced, client))
        return 1;
    m_bFixedImageHidden = 0;
    ShowFixedConImage(pt, e1, e2);
    SetViewCursor(kCursorConnect);
    ShowStatus(ConDrawStatus());
    return 1;
}

int CKavoView::OnFixedConButtonDown(const CPoint& client)
{
    CPoint pt = ClientPtToLogical(client);
    // Clamped into the work space and snapped to the grid.
    m_pDoc->ClampPtToWorkSpace(pt);
    CPoint e1, e2;
    if (!m_pDoc->CalcFixedConEnds(pt, e1, e2))
        return 0;
    EraseFixedConImage();
    // A direction other than the four is placed as 90 and kept so.
    int& angle = m_pDoc->m_curConStyle.FragmentAngle;
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270)
        angle = 90;
    CFigPickList list;
    list.Add(e1, nullptr, kPickFree, nullptr);
    list.Add(e2, nullptr, kPickFree, nullptr);
    FigFlagSet& flags = m_pDoc->m_curConStyle.m_props.Behavior;
    const FigFlagSet saved = flags;
    flags.low |= kFixedPlacingFlag;
    CDiagObj* made = nullptr;
    m_pDoc->CreateConWithUndo(list, nullptr, 2, &made);
    flags = saved;
    m_ptFixedPlaced = client;
    m_bFixedImageHidden = 1;
    if (EditNewConText(*this, made)) {
        m_bOneGesture = 0;
    } else if (m_bOneGesture) {
        m_bOneGesture = 0;
        EnterUIMode(kBackToSelectMode, 0);
        ReleaseMouseAtCursor();
    }
    return 1;
}
