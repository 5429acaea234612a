/*
 * Implements a connector between two figures, held at each end both as a figure pointer and as a
 * stored figure id. StoreIds turns the pointers into ids. OffsetIds shifts those ids along with
 * the connector's own. Relink turns the ids back into pointers from an object list, and ClearEnd
 * detaches one end. The copy constructor keeps only the ids, so every copy needs Relink before its
 * ends point at figures. An id of -1 means the end has no figure.
 */
#include "document/CConnector.h"

#include "geometry/IntGeometry.h"
#include "document/CKavoDoc.h"
#include "shapes/CShapeDef.h"

// The copy names its end figures by the stored ids only: it is not
// registered with those figures, so a pointer would let a later detach
// miscount them. Relink reconnects it.
CConnector::CConnector(const CConnector& o)
    : CDiagObj(o), m_nFigId1(o.m_nFigId1), m_nFigId2(o.m_nFigId2), m_pFig1(nullptr), m_pFig2(nullptr),
      m_nConPtId1(o.m_nConPtId1), m_nConPtId2(o.m_nConPtId2), SuppressEnd1(o.SuppressEnd1),
      SuppressEnd2(o.SuppressEnd2), EndPoint1(o.EndPoint1), EndPoint2(o.EndPoint2), m_nStyle(o.m_nStyle),
      m_props(o.m_props), m_nOrientHint(o.m_nOrientHint)
{
    // A copy starts unselected and unvisited, whatever the source's state.
    m_bSelected = 0;
    m_bVisited = 0;
}

CConnector::CConnector(const CConProps& props, int style, CKavoDoc* doc)
    : CDiagObj(doc), m_nStyle(style), m_props(props)
{
}

void CConnector::Reset()
{
    ResetStockKind();
    m_props.SetDefaults();
    m_nStyle = -1;
    m_nFigId1 = m_nFigId2 = -1;
    m_nConPtId1 = m_nConPtId2 = -1;
    m_nId = 0;
    m_bSelected = m_bVisited = 0;
    m_nOrientHint = 0;
    m_pFig1 = m_pFig2 = nullptr;
    SuppressEnd1 = SuppressEnd2 = 0;
    EndPoint1 = EndPoint2 = CPoint(0, 0);
}

void CConnector::CopyFrom(const CConnector& o)
{
    *this = o;
}

void CConnector::StoreIds()
{
    // An end with no figure stores -1.
    m_nFigId1 = m_pFig1 ? m_pFig1->m_nId : -1;
    m_nFigId2 = m_pFig2 ? m_pFig2->m_nId : -1;
}

void CConnector::Relink(const CObjList& objs)
{
    ResolveEndIds(objs);
}

void CConnector::OffsetIds(int delta)
{
    OffsetId(delta);
    // Ids of -1 stay -1, so ends without a figure do not gain a figure. For example, with a delta
    // of 100, id 3 becomes 103 while -1 stays -1.
    if (m_nFigId1 != -1)
        m_nFigId1 += delta;
    if (m_nFigId2 != -1)
        m_nFigId2 += delta;
}

void CConnector::ClearEnd(int end)
{
    // Any end number other than 1 clears end 2.
    if (end == 1) {
        m_pFig1 = nullptr;
        m_nConPtId1 = -1;
        m_nFigId1 = -1;
    } else {
        m_pFig2 = nullptr;
        m_nConPtId2 = -1;
        m_nFigId2 = -1;
    }
}

int CConnector::EndShapeIsKind(int end, int query) const
{
    if ((end != 1 && end != 2) || !m_pDoc)
        return 0;
    // End1 and End2 index the document's end symbols. A negative index, a missing symbol or a
    // missing document gives 0.
    const int32_t index = end == 1 ? m_props.End1 : m_props.End2;
    const CShapeDef* shape = index >= 0 ? m_pDoc->m_endSymbols.GetAt(index) : nullptr;
    return shape ? shape->IsKind(query) : 0;
}

int CConnector::ClassifyStockKind() const
{
    // Returns -1 when there is no document or the style index finds no style.
    const CConStyle* style = m_pDoc ? m_pDoc->m_conStyles.GetAt(m_nStyle) : nullptr;
    return style ? style->GetKind() : -1;
}
