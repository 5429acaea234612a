/*
 * Stores a connection-point list in an undo record and rebuilds it from one. The writer puts its
 * values last-first, and the reader takes them in the reverse of that order. So the reader meets
 * the holder flag, then the count, then each point from the head, reading id, name, flag and
 * position.
 */
#include "document/UndoConPtRecord.h"

#include "shapes/CConPtList.h"

void WriteConPts(UndoStream& s, const CConPtList* list)
{
    if (list) {
        for (int i = list->GetCount() - 1; i >= 0; --i) {
            const CConPt* p = list->GetAt(i);
            s.Raw(&p->m_pos, sizeof p->m_pos);
            s.Int32(p->m_nFlag);
            s.String(p->m_strName);
            s.Int32(p->m_nId);
        }
        s.Int32(list->GetCount());
    }
    s.Int32(list ? 1 : 0);
}

bool ReadConPts(UndoReader& r, std::unique_ptr<CConPtList>& out)
{
    int32_t holder = 0;
    if (!r.Int32(holder))
        return false;
    // Any list that out holds is dropped first, so a read that fails later leaves out null or
    // holding a partly built list.
    out.reset();
    if (!holder)
        return true;
    int32_t count = 0;
    // A negative count or one above kMaxPoints refuses the record before any list is made.
    if (!r.Int32(count) || count < 0 || count > CConPtList::kMaxPoints)
        return false;
    out = std::make_unique<CConPtList>();
    for (int i = 0; i < count; ++i) {
        CConPt p;
        if (!r.Int32(p.m_nId) || !r.String(p.m_strName) || !r.Int32(p.m_nFlag) || !r.Raw(&p.m_pos, sizeof p.m_pos))
            return false;
        out->AddConPt(p.m_pos, p.m_strName, p.m_nFlag, true, p.m_nId);
    }
    return true;
}
