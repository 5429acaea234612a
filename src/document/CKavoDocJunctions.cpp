// Junction edits of connectors: splitting a connector with a junction,
// snipping it apart, deleting junctions so that their connectors come
// apart, and the attach mode.
#include "document/CKavoDoc.h"

#include "core/Settings.h"
#include "document/CStaple.h"
#include "undo/UndoCodes.h"

#include <cmath>

namespace {
constexpr int kJunctionSize = 15;
// The line-shape bits of a connector's property word (curved, smoothed,
// rounded); a connector with none of them is not aligned.
constexpr DWORD kLineShapeBits = 2 | 8 | 16;

CPoint JunctionCorner(const POINT& pt)
{
    // Junction figures are kJunctionSize square, and this corner puts the square's centre on the
    // point; with integer halving, pt (100,50) gives corner (93,43).
    return CPoint(pt.x - kJunctionSize / 2, pt.y - kJunctionSize / 2);
}

// The cut end at `at` pulled back towards `other` by the gap, when the
// connector is longer than the gap.
CPoint PullBack(const CPoint& at, const CPoint& other, int gap)
{
    // Moves `at` along the line towards `other` by `gap` units, rounded to the nearest whole unit.
    // For example, at (0,0), other (30,40): len is 50 and gap 10 gives (6,8). A gap of zero or
    // less, or a connector no longer than the gap, leaves the end where it is.
    const double dx = other.x - at.x, dy = other.y - at.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (gap <= 0 || len <= gap)
        return at;
    return CPoint(at.x + int(std::lround(dx * gap / len)), at.y + int(std::lround(dy * gap / len)));
}

// The end is made free where it is, pulled back by the gap, without its
// end symbol.
void FreeCutEnd(CConnector* c, int end, int gap)
{
    // `at` is a reference, so the pulled-back point is written straight into the connector's end,
    // while `other` is a copy taken before the move.
    CPoint& at = end == 1 ? c->EndPoint1 : c->EndPoint2;
    const CPoint other = end == 1 ? c->EndPoint2 : c->EndPoint1;
    at = PullBack(at, other, gap);
    c->ClearEnd(end);
    (end == 1 ? c->m_props.End1 : c->m_props.End2) = 0;
    (end == 1 ? c->SuppressEnd1 : c->SuppressEnd2) = 0;
}
} // namespace

// Returns the junction figure, or nullptr on any failure and also after a snip, since the snip
// removes the junction again. A link staple between the connector's two end figures is cut first,
// and a failed cut stops the whole split.
CFigure* CKavoDoc::SplitCon(CConnector* con, const POINT& pt, bool snip, int gap, bool joinEnds)
{
    if (!con || m_pObjList->Find(con) < 0)
        return nullptr;
    if (con->m_pFig1 && con->m_pFig2)
        if (CStaple* link = FindFigLinkStaple(con->m_pFig1, con->m_pFig2); link && !CutStaple(link, -1))
            return nullptr;
    // When joining, a point equal to one of the connector's ends does not split it. A junction is
    // made there and that end is moved onto the junction's centre, with the connector's state
    // logged first, and that end's symbol is suppressed.
    if (joinEnds && !snip) {
        for (int end = 1; end <= 2; ++end) {
            if ((end == 1 ? con->EndPoint1 : con->EndPoint2) != CPoint(pt))
                continue;
            CFigure* jct = CreateFigAt(JunctionCorner(pt), 1);
            if (!jct || !LogConnectorState(UDOC_CONPROPS, con) || !ReattachConEnd(con, end, jct, kConPtCentre, pt))
                return nullptr;
            (end == 1 ? con->SuppressEnd1 : con->SuppressEnd2) = 1;
            return jct;
        }
    }
    CFigure* jct = CreateFigAt(JunctionCorner(pt), 1);
    if (!jct)
        return nullptr;
    // The halves keep the original's suppression at their outer ends, and their inner ends, which
    // meet at the junction, are always suppressed.
    const int32_t keep1 = con->SuppressEnd1, keep2 = con->SuppressEnd2;
    CConnector* halves[2] = {};
    if (!SplitConHalves(jct, con, pt, halves))
        return nullptr;
    halves[0]->SuppressEnd1 = keep1;
    halves[0]->SuppressEnd2 = 1;
    halves[1]->SuppressEnd1 = 1;
    halves[1]->SuppressEnd2 = keep2;
    // To snip, each half is detached from the junction and its inner end is freed and pulled back
    // by the gap: the second end of the first half and the first end of the second half. Then the
    // junction is cut, so the connector ends up as two loose pieces.
    if (snip) {
        MemoFigSlots(jct);
        for (int i = 0; i < 2; ++i) {
            jct->DetachCon(halves[i]);
            FreeCutEnd(halves[i], i == 0 ? 2 : 1, gap);
            InvalidateObj(halves[i]);
        }
        CutFig(jct, -1);
        jct = nullptr;
    }
    UpdateAllStaples(1);
    return jct;
}

CFigure* CKavoDoc::SplitConWithUndo(CConnector* con, const POINT& pt, int code)
{
    // Grouped connectors and those with property bit 1 are refused. The split is one undo step,
    // and staples are updated again after the step closes.
    if (!con || con->m_pGroup || con->HasFlags(1, 0))
        return nullptr;
    m_undo.UndoBeginStep(code);
    CFigure* jct = SplitCon(con, pt, false, 0, false);
    m_undo.UndoEndStep();
    UpdateAllStaples(1);
    return jct;
}

bool CKavoDoc::SnipConWithUndo(CConnector* con, const POINT& pt, int gap)
{
    if (!con || con->m_pGroup || con->HasFlags(1, 0))
        return false;
    m_undo.UndoBeginStep(UDMAC_SNIPCON);
    const int before = GetConCount();
    SplitCon(con, pt, true, gap, false);
    m_undo.UndoEndStep();
    UpdateAllStaples(1);
    // The snip counts as done only if the connector count grew by exactly one, from one connector
    // to its two halves, since SplitCon returns nullptr after a snip.
    return GetConCount() == before + 1;
}

// Returns how many junctions were cut. The junctions, which are the selected ungrouped invisible
// figures, are gathered first, so the selection list is not walked while figures are cut.
int CKavoDoc::DeleteJunctsSnip(int gap)
{
    std::vector<CFigure*> jcts;
    for (CDiagObj* o : *m_pSelList)
        if (o->GetType() == kObjFigure && !o->m_pGroup && static_cast<CFigure*>(o)->IsInvisible())
            jcts.push_back(static_cast<CFigure*>(o));
    if (jcts.empty())
        return 0;
    m_undo.UndoBeginStep(UDMAC_DELJUNCTSNIP);
    int cut = 0;
    bool ok = true;
    for (CFigure* jct : jcts) {
        MemoFigSlots(jct);
        ForEachConnector([&](CConnector* c) {
            // A failed log sets ok, which ends both loops and stops the run. Grouped connectors
            // stay attached. Each connector is invalidated before and after the cut, so both its
            // old and new extent are redrawn.
            for (int end = 1; ok && end <= 2; ++end) {
                if (c->GetEndFig(end) != jct || c->m_pGroup)
                    continue;
                if (!LogConnectorState(UDOC_CONPROPS, c)) {
                    ok = false;
                    return;
                }
                InvalidateObj(c);
                jct->DetachCon(c);
                FreeCutEnd(c, end, gap);
                InvalidateObj(c);
            }
        });
        // The run stops at the first failure, and junctions already cut stay cut within the same
        // undo step.
        if (!ok || !CutFig(jct, -1))
            break;
        ++cut;
    }
    RefreshSelection(0);
    UpdateAllStaples(1);
    m_undo.UndoEndStep();
    return cut;
}

void CKavoDoc::SetAttachMode(int mode)
{
    // Mode 2 is stored as 1, and the setting is saved at once.
    m_nAttachMode = mode == 2 ? 1 : mode;
    AttachMode = m_nAttachMode;
    CfgSaveAll();
}

bool CKavoDoc::IsFlowThroughJct(const CFigure* fig) const
{
    if (!fig || !fig->IsRedundantJct())
        return false;
    CConnector *first = nullptr, *second = nullptr;
    if (!GetConsOnFig(fig, first, second) || !first || !second)
        return false;
    // True only for a redundant junction with two connectors whose line-shape bits are non-zero
    // and equal: two curved connectors (2 and 2) pass, while a straight one (0) never does.
    const DWORD a = first->m_props.Behavior.low & kLineShapeBits;
    const DWORD b = second->m_props.Behavior.low & kLineShapeBits;
    return a != 0 && a == b;
}
