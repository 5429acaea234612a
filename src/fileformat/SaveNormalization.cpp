/*
 * Connector ends are rewritten from connection point ids to positions, and only then are the
 * points renumbered. The connectors must come first, while IndexFromId still finds each end's old
 * id. Text normalization runs on its own, one figure at a time.
 */
#include "fileformat/SaveNormalization.h"

#include "document/CKavoDoc.h"

namespace {
// An end on no figure, or with an id of 0 or below, is left as it is. An id of 7 found at index 2
// becomes 3.
void NormalizeEnd(const CFigure* fig, int32_t& conPt)
{
    if (!fig || conPt <= 0)
        return;
    const int at = fig->m_pConPts ? fig->m_pConPts->IndexFromId(conPt) : -1;
    conPt = at >= 0 ? at + 1 : -1;
}
} // namespace

void NormalizeConPtIds(CKavoDoc& doc)
{
    doc.ForEachConnector([](CConnector* c) {
        NormalizeEnd(c->m_pFig1, c->m_nConPtId1);
        NormalizeEnd(c->m_pFig2, c->m_nConPtId2);
    });
    doc.ForEachFigure([](CFigure* f) {
        if (f->m_pConPts)
            f->m_pConPts->RenumberIds();
    });
    for (int i = 0; i < doc.m_figStyles.GetCount(); ++i)
        doc.m_figStyles.GetAt(i)->m_conPts.RenumberIds();
}

void NormalizeFigTexts(CKavoDoc& doc)
{
    doc.ForEachFigure([](CFigure* f) { f->NormalizeText(); });
}
