#pragma once
// Figures whose kind comes from their symbol's stock name ("package", "port"
// and the other pin kinds and hosts): a square symbol under that name.
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "shapes/SymbolTestSupport.h"

#include <string>

// The index of a square symbol named `name` in the document's library.
inline int AddStockSymbol(CKavoDoc& doc, const std::string& name)
{
    SymbolBuilder sb;
    sb.Fill([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
    sb.Outline([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
    sb.sym.m_strName = name;
    return doc.m_figSymbols.AddOrReplace(&sb.sym);
}

// A figure of that symbol over `rc`, with the other properties of `props`.
inline CFigure* AddStockFigure(CKavoDoc& doc, const std::string& name, const CRect& rc,
                               CFigProps props = CFigProps())
{
    props.Symbol = AddStockSymbol(doc, name);
    auto* fig = new CFigure(rc.left, rc.top, rc.Height(), rc.Width(), props, -1, 0, "", "", CFigure::CreateArgs(),
                            &doc);
    doc.AddFigWithId(fig);
    return fig;
}

// White filled properties: the whole figure takes a click.
inline CFigProps WhiteFilled()
{
    CFigProps props;
    props.m_fill.m_nKind = 1;
    props.m_fill.m_crColor1 = 0xFFFFFF;
    return props;
}
