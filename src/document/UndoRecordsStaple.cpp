/*
 * Logs staple changes and connector flips for undo and replays them. WriteStapleState writes a
 * staple's fields in the reverse of the order ReadStapleState reads them. LogStapleState and
 * LogConFlip add the UDOC_STPMOD and UDOC_CONFLIP records. FlipCon logs the connector's ends and
 * then the flip before it flips. ReplayStapleRecord picks the work by record type and refuses any
 * other type.
 */
#include "document/UndoRecordsStaple.h"

#include "core/Trace.h"
#include "document/CConnector.h"
#include "document/CKavoDoc.h"
#include "document/CStaple.h"
#include "undo/UndoCodes.h"
#include "undo/UndoRecordTraces.h"

#include <memory>

namespace {
// The eight fields after Figure2's id, in field order.
template <class Staple>
auto* TailFields(Staple& s, int i)
{
    // This one array fixes the order for both sides: the writer walks it from 7 down to 0 and the
    // reader from 0 up to 7, so i must stay within 0..7.
    decltype(&s.FlowSide) fields[8] = {&s.Fig2PosX, &s.Fig2PosY, &s.OffsetX,       &s.OffsetY,
                                       &s.m_nType,  &s.FlowSide, &s.LateralOffset, &s.LateralConsistency};
    return fields[i];
}

} // namespace

void WriteStapleState(UndoStream& s, const CStaple& st)
{
    s.Int32(st.m_bSelected);
    s.Int32(st.m_bVisited);
    s.Int32(st.PinType);
    for (int i = 7; i >= 0; --i)
        s.Int32(*TailFields(st, i));
    // Linked objects are written by id: the linked object's own id when the pointer is set,
    // otherwise the id the staple keeps.
    s.Int32(st.m_pFig2 ? st.m_pFig2->m_nId : st.m_nFig2Id);
    s.Int32(st.Fig1PosY);
    s.Int32(st.Fig1PosX);
    s.Int32(st.m_pFig1 ? st.m_pFig1->m_nId : st.m_nFig1Id);
    s.Int32(st.ConPos);
    s.Int32(st.m_pCon ? st.m_pCon->m_nId : st.m_nConId);
    s.Int32(st.m_nId);
}

bool ReadStapleState(UndoReader& r, CStaple& st)
{
    if (!r.Int32(st.m_nId) || !r.Int32(st.m_nConId) || !r.Int32(st.ConPos) || !r.Int32(st.m_nFig1Id) ||
        !r.Int32(st.Fig1PosX) || !r.Int32(st.Fig1PosY) || !r.Int32(st.m_nFig2Id))
        return false;
    for (int i = 0; i < 8; ++i)
        if (!r.Int32(*TailFields(st, i)))
            return false;
    return r.Int32(st.PinType) && r.Int32(st.m_bVisited) && r.Int32(st.m_bSelected);
}

int LogStapleState(CKavoDoc& doc, const CStaple* staple)
{
    if (!staple)
        return 0;
    // A staple without a connector logs -1. The id is written before the state, so replay reads it
    // after ReadStapleState.
    const int32_t conId = staple->m_pCon ? staple->m_pCon->m_nId : -1;
    return doc.UndoLogRef().UndoLog(UDOC_STPMOD, [staple, conId](UndoStream& s) {
        TraceUndoField(s, "ID", staple->m_nId);
        TraceUndoField(s, "ConId", conId);
        s.Int32(conId);
        WriteStapleState(s, *staple);
    });
}

int LogConFlip(CKavoDoc& doc, const CConnector* con)
{
    if (!con)
        return 0;
    const int32_t id = con->m_nId;
    return doc.UndoLogRef().UndoLog(UDOC_CONFLIP, [id](UndoStream& s) { s.Int32(id); });
}

void FlipConWithStaples(CKavoDoc& doc, CConnector* con)
{
    if (!con)
        return;
    doc.InvalidateObj(con);
    con->Reverse();
    // The connector's label (the first connector or lateral label found) is
    // counted from the other end now; a lateral label stays on its side.
    if (CStaple* st = doc.FindConOrLatLblStaple(con)) {
        // The position is mirrored within 0..kStaplePosMax: a label at 30 moves to kStaplePosMax -
        // 30, and a second flip brings it back to 30.
        st->ConPos = kStaplePosMax - st->ConPos;
        if (st->m_nType == kStapleLatLabel)
            st->LateralOffset = -st->LateralOffset;
        st->ClearSnapshots();
    }
    doc.InvalidateObj(con);
}

bool CKavoDoc::FlipCon(CConnector* con)
{
    // A connector that is not in the object list is refused before anything is logged.
    if (!con || m_pObjList->Find(con) < 0)
        return false;
    // The flip re-routes the connector: its ends are logged before, so that
    // undo gives back the route it had.
    if (!LogConnectorEnds(UDOC_CONMOVE, con) || !LogConFlip(*this, con))
        return false;
    FlipConWithStaples(*this, con);
    SetModifiedFlag(true);
    return true;
}

bool ReplayStapleRecord(CKavoDoc& doc, int type, UndoReader& r)
{
    if (type == UDOC_CONFLIP) {
        int32_t id = 0;
        if (!r.Int32(id))
            return false;
        // A flip record whose connector no longer exists still counts as replayed, because
        // FlipConWithStaples returns at once on null.
        FlipConWithStaples(doc, static_cast<CConnector*>(doc.m_pObjList->FindById(id, kObjConnector)));
        return true;
    }
    if (type != UDOC_STPMOD)
        return false;
    CStaple saved(&doc);
    int32_t conId = -1;
    if (!ReadStapleState(r, saved) || !r.Int32(conId))
        return false;
    CStaple* live = doc.FindStapleById(saved.m_nId);
    // If the staple is no longer in the document, the record is consumed and the replay succeeds.
    if (!live)
        return true;
    // RefindStaple goes to the objects the staple links before the copy. After Relink, the objects
    // it links then are the ones redrawn.
    for (CDiagObj* o : {static_cast<CDiagObj*>(live->m_pCon), static_cast<CDiagObj*>(live->m_pFig1),
                        static_cast<CDiagObj*>(live->m_pFig2)})
        if (o)
            o->RefindStaple(live);
    // The live staple keeps its current selected flag, not the logged one.
    const int32_t selected = saved.m_bSelected;
    live->CopyFrom(saved);
    live->m_bSelected = selected;
    live->Relink(*doc.m_pObjList);
    doc.NoteStapleRestored(live);
    for (CDiagObj* o : {static_cast<CDiagObj*>(live->m_pCon), static_cast<CDiagObj*>(live->m_pFig1),
                        static_cast<CDiagObj*>(live->m_pFig2)})
        if (o)
            doc.InvalidateObj(o);
    return true;
}
