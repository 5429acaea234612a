#include "editing/ui/ViewPointCommands.h"

#include "core/StringHelpers.h"
#include "document/CConnector.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "editing/ui/CKavoView.h"
#include "platform/Prompt.h"
#include "undo/UndoCodes.h"

#include <algorithm>

namespace {
constexpr int kIdsSelfRefFailed = 800;
// The line-shape bits of a connector's behaviour word, and the straight
// shape a self-transition is drawn with.
constexpr DWORD kLineShapeBits = 0x1A, kStraightLine = 2;

CConnector* FreeConAt(const CKavoDoc& doc, const CPoint& pt, int tolerance)
{
    CConnector* con = doc.ConFromPoint(pt.x, pt.y, tolerance, false);
    return con && !con->m_pGroup && !con->HasFlags(1, 0) ? con : nullptr;
}
} // namespace

bool AddJunctionHere(CKavoView& view, const CPoint& logical)
{
    CKavoDoc* doc = view.GetDocument();
    CConnector* con = doc ? FreeConAt(*doc, logical, view.m_nHitTolerance) : nullptr;
    const bool done = con && doc->SplitConWithUndo(con, logical, UDMAC_ADDJUNCT) != nullptr;
    view.ReleaseMouseAtCursor();
    return done;
}

bool SnipConnectorHere(CKavoView& view, const CPoint& logical)
{
    CKavoDoc* doc = view.GetDocument();
    CConnector* con = doc ? FreeConAt(*doc, logical, view.m_nHitTolerance) : nullptr;
    const bool done = con && doc->SnipConWithUndo(con, logical, 2 * view.m_nHitTolerance);
    view.ReleaseMouseAtCursor();
    return done;
}

bool AddSelfRefHere(CKavoView& view, const CPoint& logical)
{
    CKavoDoc* doc = view.GetDocument();
    if (!doc)
        return false;
    CDiagObj* hit = doc->ObjFromPoint(logical.x, logical.y, view.m_nHitTolerance, false, -1, 0, 0);
    if (!hit || hit->GetType() != kObjFigure || hit->m_pGroup)
        return false;
    auto* fig = static_cast<CFigure*>(hit);
    // A selected figure is hit a little beyond its rectangle, where the cells
    // of thirds answer nothing: such a click names the part of the outline
    // beside it rather than failing.
    const CRect& r = fig->m_rect;
    const int x = std::clamp<int>(logical.x, r.left, std::max<int>(r.left, r.right - 1));
    const int y = std::clamp<int>(logical.y, r.top, std::max<int>(r.top, r.bottom - 1));
    FigFlagSet& shape = doc->m_curConStyle.m_props.Behavior;
    const FigFlagSet saved = shape;
    shape.low = (shape.low & ~kLineShapeBits) | kStraightLine;
    const bool made = doc->AddSelfRef(fig, fig->CompassCell(x, y), doc->m_nSelfReferenceRadius);
    shape = saved;
    if (!made)
        ShowPrompt(ResText(kIdsSelfRefFailed), MB_OK | MB_ICONEXCLAMATION);
    return made;
}
