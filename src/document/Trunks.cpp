// Trunk diagrams: interfaces joined to trunk nodes, the trunk connector of
// each interface and the association direction indicator. Everything here
// answers 0 or does nothing while the program-wide trunk switch is off.
#include "document/Trunks.h"

#include "core/AppGlobals.h"
#include "geometry/IntGeometry.h"
#include "document/CConnector.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "document/CStaple.h"
#include "document/UndoRecordsStaple.h"

#include <cmath>
#include <memory>

namespace {

// True only when the trunk switch is on and the connector has a document whose connector styles
// hold an entry at the connector's style index of the given kind; a missing entry gives false.
bool ConStyleIsKind(const CConnector* con, int kind)
{
    if (!IsTrunkDiagrams() || !con || !con->m_pDoc)
        return false;
    const CConStyle* style = con->m_pDoc->m_conStyles.GetAt(con->m_nStyle);
    return style && style->IsKind(kind);
}

// The figure at the other end of the connector from `fig`.
CFigure* OtherEnd(const CConnector* con, const CFigure* fig)
{
    // When `fig` is neither end this answers Figure1, and a connector from `fig` to itself answers
    // `fig`.
    return con->m_pFig1 == fig ? con->m_pFig2 : con->m_pFig1;
}

// Rounded half up: (0,0) to (3,4) gives 5, (0,0) to (1,1) gives 1.414 + 0.5, truncated to 1.
int RoundedDistance(const CPoint& a, const CPoint& b)
{
    return static_cast<int>(std::hypot(double(a.x - b.x), double(a.y - b.y)) + 0.5);
}
} // namespace

// The test setter writes this same flag, so turning it off in a test switches off every trunk
// query.
bool IsTrunkDiagrams()
{
    return g_bUmlFilesPresent;
}

void SetTrunkDiagramsForTest(bool on)
{
    g_bUmlFilesPresent = on;
}

bool IsTrunkFigKind(const CFigure* fig, int test)
{
    // Labels and invisible figures never count as any trunk kind.
    if (!IsTrunkDiagrams() || !fig || fig->m_bLabel || fig->IsInvisible())
        return false;
    // Tests 2 and 3 each accept two stock kinds; any other test value is looked up as that stock
    // kind alone.
    switch (test) {
    case 2:
        return fig->IsStockKind(2) || fig->IsStockKind(26);
    case 3:
        return fig->IsStockKind(3) || fig->IsStockKind(4);
    default:
        return fig->IsStockKind(test) != 0;
    }
}

bool IsInterfaceCon(const CConnector* con)
{
    return ConStyleIsKind(con, 16);
}

bool IsAssociationCon(const CConnector* con)
{
    return ConStyleIsKind(con, 28);
}

bool IsConEndKind(const CConnector* con, int end, int kind)
{
    return IsTrunkDiagrams() && con && con->EndShapeIsKind(end, kind);
}

bool CKavoDoc::IsEndPairKinds(int a, int b) const
{
    if (!IsTrunkDiagrams())
        return false;
    const CShapeDef* sa = m_endSymbols.GetAt(a);
    const CShapeDef* sb = m_endSymbols.GetAt(b);
    // Either order of the kinds 14 and 15 matches; an index with no symbol gives false.
    return sa && sb && ((sa->IsKind(14) && sb->IsKind(15)) || (sa->IsKind(15) && sb->IsKind(14)));
}

bool CFigure::IsTrunkObj() const
{
    return IsTrunkFigKind(this, 12) || IsTrunkFigKind(this, 9);
}

bool CFigure::IsTrunkNode() const
{
    return IsTrunkFigKind(this, 3) || IsTrunkFigKind(this, 1) || IsTrunkFigKind(this, 2);
}

bool CFigure::IsTrunkLatLabel() const
{
    if (!IsTrunkDiagrams() || !m_bLabel || !m_pDoc)
        return false;
    // A label is a trunk lateral label only through a lateral-label staple whose connector has the
    // association style.
    const CStaple* s = m_pDoc->FindLatLblStapleOfLabel(this);
    return s && IsAssociationCon(s->m_pCon);
}

int TrunkConScore(const CFigure* fig, const CConnector* con)
{
    // Worked scores: a connector to a node or kind-61 figure gets 7, or 9 when the two figures are
    // linked, plus 1 for interface style, so at most 10. Any other connector gets 5 with interface
    // style, else 0. A kind-14 end shape on `fig`'s own end subtracts 4, so a plain connector with
    // it scores -4.
    int score = 0;
    const CFigure* other = OtherEnd(con, fig);
    if (other && (other->IsTrunkNode() || IsTrunkFigKind(other, 61))) {
        const bool linked = fig->m_pDoc && fig->m_pDoc->AreFigsLinked(fig, other);
        score = (linked ? 9 : 7) + (IsInterfaceCon(con) ? 1 : 0);
    } else {
        score = IsInterfaceCon(con) ? 5 : 0;
    }
    if (IsConEndKind(con, con->m_pFig1 == fig ? 1 : 2, 14))
        score -= 4;
    return score;
}

int CKavoDoc::UpdateTrunks(int redraw)
{
    if (!IsTrunkDiagrams())
        return 0;
    for (CDiagObj* o : *m_pObjList) {
        if (o->GetType() != kObjFigure)
            continue;
        auto* fig = static_cast<CFigure*>(o);
        // Cleared for every figure first, so a figure that is no longer kind 9, or has lost its
        // connectors, keeps no stale indicator.
        fig->m_pIndicatorCon = nullptr;
        if (!IsTrunkFigKind(fig, 9))
            continue;
        // Best strictly above the best so far: equal scores keep the first.
        int best = -1;
        CConnector* bestCon = nullptr;
        // Every connector is checked against every kind-9 figure, so the cost grows with objects
        // times objects.
        for (CDiagObj* c : *m_pObjList) {
            auto* con = c->GetType() == kObjConnector ? static_cast<CConnector*>(c) : nullptr;
            if (!con || (con->m_pFig1 != fig && con->m_pFig2 != fig))
                continue;
            // With `best` starting at -1, a connector scoring -4 is never chosen; a figure whose
            // connectors all score that keeps no indicator.
            const int score = TrunkConScore(fig, con);
            if (score > best) {
                best = score;
                bestCon = con;
                // 10 is the highest score reachable, so no later connector could replace it.
                if (score == 10)
                    break;
            }
        }
        if (bestCon) {
            // Only figures that get a connector are redrawn.
            if (redraw)
                InvalidateObj(fig);
            fig->m_pIndicatorCon = bestCon;
        }
    }
    return 1;
}

int FacingSide(const RECT& rc, const POINT& pt, int& second)
{
    second = 0;
    int first = 0;
    // The first side met becomes the answer and any later one goes to `second`. A point above and
    // right of the rectangle gives 1 with second 2; a point strictly inside gives 0 and 0.
    auto add = [&](bool cond, int side) {
        if (!cond)
            return;
        (first ? second : first) = side;
    };
    // A point on the outline faces the side it lies on: a port sits with
    // its centre on its node's outline, and belongs to that side.
    add(pt.y <= rc.top, 1);
    add(pt.x >= rc.right, 2);
    add(pt.y >= rc.bottom, 3);
    add(pt.x <= rc.left, 4);
    return first;
}

CFigure* CKavoDoc::FindTrunkNodeFor(const CFigure* fig) const
{
    if (!fig || !fig->IsTrunkObj())
        return nullptr;
    CFigure* best = nullptr;
    int bestDist = 0;
    for (CDiagObj* o : *m_pObjList) {
        auto* node = o->GetType() == kObjFigure ? static_cast<CFigure*>(o) : nullptr;
        if (!node || node == fig || !node->IsTrunkNode())
            continue;
        CRect both;
        both.IntersectRect(node->m_rect, fig->m_rect);
        // The intersection equals the figure's rectangle when the figure lies wholly inside this
        // node, and such a node is never its trunk node.
        if (both == fig->m_rect)
            continue;
        const int d = PtRectOutlineDistance(fig->GetCenter(), node->m_rect);
        // Nearest by the distance from the figure's centre to the node's outline; a tie keeps the
        // node met first in the list.
        if (!best || d < bestDist) {
            best = node;
            bestDist = d;
        }
    }
    return best;
}

CFigure* CKavoDoc::FindLinkedJunction(const CFigure* fig, const CFigure* node) const
{
    if (!fig || !node || !fig->IsTrunkObj())
        return nullptr;
    int figSecond = 0;
    const int figSide = FacingSide(node->m_rect, fig->GetCenter(), figSecond);
    CFigure* best = nullptr;
    int bestDist = 0;
    for (CDiagObj* o : *m_pObjList) {
        auto* jct = o->GetType() == kObjFigure ? static_cast<CFigure*>(o) : nullptr;
        if (!jct || !IsTrunkFigKind(jct, 61) || !AreFigsLinked(jct, node))
            continue;
        int second = 0;
        const int side = FacingSide(node->m_rect, jct->GetCenter(), second);
        // A junction off a corner of the node also matches through its second facing side.
        if (side != figSide && second != figSide)
            continue;
        const int d = RoundedDistance(jct->GetCenter(), fig->GetCenter());
        if (!best || d < bestDist) {
            best = jct;
            bestDist = d;
        }
    }
    return best;
}

bool CKavoDoc::LinkInterface(CFigure* fig, CFigure* node, const POINT& meet)
{
    if (!IsTrunkDiagrams() || !fig || !node)
        return false;
    auto staple = std::make_unique<CStaple>(this);
    const int w = node->m_rect.Width(), h = node->m_rect.Height();
    // The meeting point as a share of the node: with left 100, width 200 and meet.x 200, posX is
    // 100 * kStaplePosMax / 200, half of kStaplePosMax.
    const int posX = w > 0 ? (meet.x - node->m_rect.left) * kStaplePosMax / w : 0;
    const int posY = h > 0 ? (meet.y - node->m_rect.top) * kStaplePosMax / h : 0;
    const CPoint ref = fig->GetCenter();
    // Taken before MakeFigLink so that a failed add can put the figures' staple pointers back.
    CStaple* const pinned[2] = {node->m_pStaple, fig->m_pStaple};
    // The node leads; the interface is anchored at its middle, with the offset from the meeting
    // point to its centre.
    staple->MakeFigLink(node, posX, posY, fig, kStaplePosMid, kStaplePosMid, ref.x - meet.x, ref.y - meet.y);
    if (!AddStapleWithId(staple.get())) {
        // The figures must not keep pointing at the staple about to be
        // freed: they point where they did before.
        node->m_pStaple = pinned[0];
        fig->m_pStaple = pinned[1];
        return false;
    }
    // Released only once the add succeeded; on failure the unique_ptr frees the staple at return.
    staple.release();
    return true;
}

int CKavoDoc::OnAssociationDirection(int command)
{
    // Exactly one object must be selected, and it must be a trunk lateral label.
    if (!IsTrunkDiagrams() || command < kCmdAssocDirNone || command > kCmdAssocDirBackward ||
        m_pSelList->GetCount() != 1)
        return 0;
    CDiagObj* o = m_pSelList->GetAt(0);
    auto* label = o->GetType() == kObjFigure ? static_cast<CFigure*>(o) : nullptr;
    if (!label || !label->IsTrunkLatLabel())
        return 0;
    const int value = command - kCmdAssocDirNone;
    // An unchanged value opens no undo step and leaves the modified flag alone.
    if (label->AssociationIndicator == value)
        return 0;
    UndoBeginStep(UDMAC_SETASSIND);
    // Invalidated before and after the change so that both the old and the new indicator get
    // redrawn.
    InvalidateObj(label);
    // The value is written only when its undo record could be logged.
    if (LogFigAssInd(label))
        label->AssociationIndicator = value;
    InvalidateObj(label);
    UndoEndStep();
    SetModifiedFlag(true);
    return 1;
}

int SwapDirectionCode(int code)
{
    // Swaps 1 with 2, 3 with 5 and 4 with 6; any other code is kept, so applying it twice gives
    // back the code.
    switch (code) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 5;
    case 5: return 3;
    case 4: return 6;
    case 6: return 4;
    default: return code;
    }
}

bool CFigure::IsTrunkIfLabel(CConnector** con, CStaple** staple) const
{
    if (!IsTrunkDiagrams() || !m_bLabel || !AssociationIndicator || !m_pDoc)
        return false;
    CStaple* s = m_pDoc->FindLatLblStapleOfLabel(this);
    if (!s || !IsInterfaceCon(s->m_pCon))
        return false;
    // The out pointers are optional and are written only when the answer is true.
    if (con)
        *con = s->m_pCon;
    if (staple)
        *staple = s;
    return true;
}
