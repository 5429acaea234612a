// The grid snap of a dragged object: a figure that asks for its centre to
// snap, and whose sides do not snap, goes with its centre onto the grid.
#include "document/ObjGridSnap.h"

#include "core/GridSnap.h"
#include "document/CKavoDoc.h"

namespace {
// A connector held on both axes at one end does not move by itself.
bool MovesByItself(const CDiagObj* o)
{
    const int fixed = o->m_nFixedAxes;
    return o->GetType() != kObjConnector || ((fixed & 0xC) != 0xC && (fixed & 0x30) != 0x30);
}
} // namespace

ObjGridSnap FindObjGridSnap(const CKavoDoc& doc, CDiagObj* obj)
{
    ObjGridSnap s;
    if (!doc.m_bAlignToGrid)
        return s;
    if (!obj) {
        int count = 0;
        for (CDiagObj* o : *doc.m_moveSet.GetList())
            if (MovesByItself(o)) {
                obj = o;
                ++count;
            }
        if (count != 1)
            obj = nullptr;
    }
    s.snap = 1;
    if (!obj || obj->GetType() != kObjFigure)
        return s;
    auto* fig = static_cast<CFigure*>(obj);
    // Snap requests: high 16 / 32 ask for it, high 1 / 2 snap the sides.
    const DWORD high = fig->m_props.Behavior.high;
    if (!(high & (16 | 32)) || (high & (1 | 2))) {
        s.snap = 0;
        return s;
    }
    const CPoint old = fig->GetCenter();
    CPoint c = old;
    SnapToGridStep(c.x, doc.m_nSnapX);
    SnapToGridStep(c.y, doc.m_nSnapY);
    if (c != old) {
        s.fig = fig;
        s.rect = fig->m_rect;
        s.rect.OffsetRect(c.x - old.x, c.y - old.y);
    }
    return s;
}
