// The smaller undo records of style, figure and connector properties: what
// each holds, and how Undo puts it back. Styles are found by name, objects by
// id; a record whose style or object is gone is skipped.
#include "document/CKavoDoc.h"

#include "core/Settings.h"
#include "document/ColorScheme.h"

#include "undo/UndoRecordTraces.h"
#include "document/UndoConPtRecord.h"
#include "document/UndoRecordsStaple.h"

#include <cstring>

namespace {
// The connector colour words: line, both end fills, flow-indicator fill and
// border, in the order the record holds them.
void WriteConColors(UndoStream& s, const CConProps& p)
{
    // Replay reads a record back from its last word to its first, so these five words come back in
    // reverse order; a colour added here must be added at the matching end of ReadConColors.
    s.Int32(int32_t(p.Color));
    s.Int32(int32_t(p.End1FillColor));
    s.Int32(int32_t(p.End2FillColor));
    s.Int32(int32_t(p.FIFillClr));
    s.Int32(int32_t(p.FIBdrClr));
}

bool ReadConColors(UndoReader& r, CConProps& p)
{
    // The loop fills v from the top index down because the reader yields the last-written word
    // first: v[4] gets FIBdrClr and v[0] gets Color. On a short read it returns false before
    // touching p, so p keeps whatever it held.
    int32_t v[5];
    for (int i = 4; i >= 0; --i)
        if (!r.Int32(v[i]))
            return false;
    p.Color = COLORREF(v[0]);
    p.End1FillColor = COLORREF(v[1]);
    p.End2FillColor = COLORREF(v[2]);
    p.FIFillClr = COLORREF(v[3]);
    p.FIBdrClr = COLORREF(v[4]);
    return true;
}

// The style bar shows the styles' colours on its buttons; while it is
// collapsed there is nothing to refresh.
void RefreshStyleBarAfterColourUndo()
{
    if (!CollapsedStyleBar && GetColorSchemeServices().redrawStyleBar)
        GetColorSchemeServices().redrawStyleBar();
}
} // namespace

int CKavoDoc::LogFigStyleProps(const CFigStyle* style)
{
    // The record is written as props, height, width, name, and UDOC_FSMOD in ReplaySmallRecord
    // reads the fields in the reverse order. Any field added here must be read at the mirrored
    // place there.
    return m_undo.UndoLog(UDOC_FSMOD, [style](UndoStream& s) {
        s.Raw(&style->m_props, sizeof style->m_props);
        s.Int32(style->Height);
        s.Int32(style->Width);
        s.String(style->m_strName);
    });
}

int CKavoDoc::LogConStyleProps(const CConStyle* style)
{
    return m_undo.UndoLog(UDOC_CSMOD, [style](UndoStream& s) {
        s.Raw(&style->m_props, sizeof style->m_props);
        s.String(style->m_strName);
    });
}

int CKavoDoc::LogTextRotation(const CFigure* fig)
{
    return m_undo.UndoLog(UDOC_TXTROTATE, [fig](UndoStream& s) {
        TraceUndoField(s, "ID", fig->m_nId);
        s.Int32(fig->m_nId);
        s.Int16(fig->m_nTextRotate);
    });
}

int CKavoDoc::LogFigConPts(const CFigure* fig)
{
    return m_undo.UndoLog(UDOC_FIGCONPTS, [fig](UndoStream& s) {
        // The figure id is written after the connection points so that replay reads the id first
        // and then hands the rest of the record to ReadConPts.
        WriteConPts(s, fig->m_pConPts.get());
        s.Int32(fig->m_nId);
    });
}

int CKavoDoc::LogFigColors(const CFigure* fig)
{
    return m_undo.UndoLog(UDOC_FIGCOLORS, [fig](UndoStream& s) {
        TraceUndoField(s, "ID", fig->m_nId);
        s.Raw(&fig->m_props.m_fill, sizeof fig->m_props.m_fill);
        s.Int32(int32_t(fig->m_props.BorderColor));
        s.Int32(int32_t(fig->m_props.TextColor));
        s.Int32(fig->m_nId);
    });
}

int CKavoDoc::LogFigAssInd(const CFigure* fig)
{
    return m_undo.UndoLog(UDOC_FIGASSIND, [fig](UndoStream& s) {
        TraceUndoField(s, "ID", fig->m_nId);
        s.Int32(fig->AssociationIndicator);
        s.Int32(fig->m_nId);
    });
}

int CKavoDoc::LogConColors(const CConnector* con)
{
    return m_undo.UndoLog(UDOC_CONCOLORS, [con](UndoStream& s) {
        TraceUndoField(s, "ID", con->m_nId);
        WriteConColors(s, con->m_props);
        s.Int32(con->m_nId);
    });
}

int CKavoDoc::LogConEndSymbol(const CConnector* con, int end)
{
    // An end value of 1 selects End1, and any other value selects End2. The symbol is logged by
    // its name, not by its index, and replay looks the name up again in m_endSymbols.
    const CShapeDef* shape = m_endSymbols.GetAt(end == 1 ? con->m_props.End1 : con->m_props.End2);
    const std::string name = shape ? shape->m_strName : std::string();
    return m_undo.UndoLog(UDOC_CONENDSYM, [con, end, name](UndoStream& s) {
        s.String(name);
        s.Int32(end);
        s.Int32(con->m_nId);
    });
}

int CKavoDoc::LogFigStyleColors()
{
    return m_undo.UndoLog(UDOC_FSTYLECLRS, [this](UndoStream& s) {
        // The loop counter doubles as the count written after all the entries, so replay reads the
        // count first and knows how many entries follow. Entries come back in reverse style order,
        // and each is matched by name. For example, with three styles A, B and C, the reader gets
        // 3, then C, B and A.
        int count = 0;
        for (; count < m_figStyles.GetCount(); ++count) {
            const CFigStyle* style = m_figStyles.GetAt(count);
            s.Raw(&style->m_props.m_fill, sizeof style->m_props.m_fill);
            s.Int32(int32_t(style->m_props.BorderColor));
            s.Int32(int32_t(style->m_props.TextColor));
            s.String(style->m_strName);
        }
        s.Int32(count);
    });
}

int CKavoDoc::LogConStyleColors()
{
    return m_undo.UndoLog(UDOC_CSTYLECLRS, [this](UndoStream& s) {
        int count = 0;
        for (; count < m_conStyles.GetCount(); ++count) {
            const CConStyle* style = m_conStyles.GetAt(count);
            WriteConColors(s, style->m_props);
            s.String(style->m_strName);
        }
        s.Int32(count);
    });
}

bool CKavoDoc::ReplaySmallRecord(int type, UndoReader& r)
{
    int32_t id = 0;
    // Lookups ask for kObjFigure, so an id that now belongs to no figure gives nothing to change.
    // The case then skips its effect but still returns true.
    auto figById = [this](int32_t fid) { return static_cast<CFigure*>(m_pObjList->FindById(fid, kObjFigure)); };
    switch (type) {
    case UDOC_FSMOD: {
        std::string name;
        int32_t height = 0, width = 0;
        CFigProps props;
        // Width is read before height because Height was written before Width. Each case returns
        // false only when the reader runs short, so a record whose target is gone does not stop
        // the replay.
        if (!r.String(name) || !r.Int32(width) || !r.Int32(height) || !r.Raw(&props, sizeof props))
            return false;
        if (CFigStyle* style = m_figStyles.GetAt(m_figStyles.FindByName(name))) {
            // The picture stays the style's own: only the logged values return.
            props.m_nGraphicType = style->m_props.m_nGraphicType;
            props.Graphic = style->m_props.Graphic;
            style->m_props = props;
            style->Height = height;
            style->Width = width;
        }
        return true;
    }
    case UDOC_CSMOD: {
        std::string name;
        CConProps props;
        if (!r.String(name) || !r.Raw(&props, sizeof props))
            return false;
        if (CConStyle* style = m_conStyles.GetAt(m_conStyles.FindByName(name)))
            style->m_props = props;
        return true;
    }
    case UDOC_TXTROTATE: {
        int16_t rotation = 0;
        // The rotation comes first because LogTextRotation wrote the id before the rotation.
        if (!r.Int16(rotation) || !r.Int32(id))
            return false;
        if (CFigure* f = figById(id)) {
            f->m_nTextRotate = rotation;
            InvalidateObj(f);
        }
        return true;
    }
    case UDOC_FIGCONPTS: {
        std::unique_ptr<CConPtList> list;
        if (!r.Int32(id) || !ReadConPts(r, list))
            return false;
        if (CFigure* f = figById(id)) {
            f->m_pConPts = std::move(list);
            // ReadConPts may give back no list, and the flag follows it: 1 when a list arrived, 0
            // when none did.
            f->m_bHasConPts = f->m_pConPts ? 1 : 0;
            InvalidateObj(f);
        }
        return true;
    }
    case UDOC_FIGCOLORS: {
        int32_t text = 0, border = 0;
        CFillSpec fill;
        // The fields are read as id, text, border, fill, mirroring the write order fill, border,
        // text, id in LogFigColors.
        if (!r.Int32(id) || !r.Int32(text) || !r.Int32(border) || !r.Raw(&fill, sizeof fill))
            return false;
        if (CFigure* f = figById(id)) {
            f->m_props.BorderColor = COLORREF(border);
            f->m_props.TextColor = COLORREF(text);
            f->m_props.m_fill = fill;
            InvalidateObj(f);
        }
        return true;
    }
    case UDOC_FIGASSIND: {
        int32_t indicator = 0;
        if (!r.Int32(id) || !r.Int32(indicator))
            return false;
        if (CFigure* f = figById(id)) {
            // Before too: an indicator taken away is drawn beside the label.
            InvalidateObj(f);
            f->AssociationIndicator = indicator;
            InvalidateObj(f);
        }
        return true;
    }
    case UDOC_CONCOLORS: {
        if (!r.Int32(id))
            return false;
        CConProps colors;
        // A short read in the middle of the colours fails the whole record; no connector is
        // changed.
        if (!ReadConColors(r, colors))
            return false;
        if (auto* c = static_cast<CConnector*>(m_pObjList->FindById(id, kObjConnector))) {
            // Only the five colour words are copied back, so the connector's other properties keep
            // their current values.
            c->m_props.Color = colors.Color;
            c->m_props.End1FillColor = colors.End1FillColor;
            c->m_props.End2FillColor = colors.End2FillColor;
            c->m_props.FIFillClr = colors.FIFillClr;
            c->m_props.FIBdrClr = colors.FIBdrClr;
            InvalidateObj(c);
        }
        return true;
    }
    case UDOC_CONENDSYM: {
        int32_t end = 0;
        std::string name;
        if (!r.Int32(id) || !r.Int32(end) || !r.String(name))
            return false;
        const int index = m_endSymbols.FindByName(name);
        auto* c = static_cast<CConnector*>(m_pObjList->FindById(id, kObjConnector));
        // If the logged name no longer matches any end symbol, the connector keeps its current
        // ends.
        if (c && index >= 0) {
            (end == 1 ? c->m_props.End1 : c->m_props.End2) = index;
            InvalidateObj(c);
        }
        return true;
    }
    case UDOC_FSTYLECLRS: {
        int32_t count = 0;
        // A negative count can only come from a damaged record, so it stops the replay with false.
        if (!r.Int32(count) || count < 0)
            return false;
        for (int i = 0; i < count; ++i) {
            std::string name;
            int32_t text = 0, border = 0;
            CFillSpec fill;
            if (!r.String(name) || !r.Int32(text) || !r.Int32(border) || !r.Raw(&fill, sizeof fill))
                return false;
            // Only the fill, border and text colours return, so a style that was renamed or
            // removed since logging is left as it is now.
            if (CFigStyle* style = m_figStyles.GetAt(m_figStyles.FindByName(name))) {
                style->m_props.BorderColor = COLORREF(border);
                style->m_props.TextColor = COLORREF(text);
                style->m_props.m_fill = fill;
            }
        }
        // The style bar is refreshed once, after all the entries, not once for each style.
        RefreshStyleBarAfterColourUndo();
        return true;
    }
    case UDOC_CSTYLECLRS: {
        int32_t count = 0;
        // Same guard as the figure-style colours: a negative count fails the record.
        if (!r.Int32(count) || count < 0)
            return false;
        for (int i = 0; i < count; ++i) {
            std::string name;
            CConProps colors;
            if (!r.String(name) || !ReadConColors(r, colors))
                return false;
            // Each style is matched by name, and only its five colour words are restored.
            if (CConStyle* style = m_conStyles.GetAt(m_conStyles.FindByName(name))) {
                style->m_props.Color = colors.Color;
                style->m_props.End1FillColor = colors.End1FillColor;
                style->m_props.End2FillColor = colors.End2FillColor;
                style->m_props.FIFillClr = colors.FIFillClr;
                style->m_props.FIBdrClr = colors.FIBdrClr;
            }
        }
        RefreshStyleBarAfterColourUndo();
        return true;
    }
    case UDOC_FIGSTYLE:
    case UDOC_CONSTYLE:
        // Whole style states are handed on to ReplayStyleState together with the reader.
        return ReplayStyleState(type, r);
    default:
        // Every other record code goes to ReplayStapleRecord, and its result becomes this method's
        // result.
        return ReplayStapleRecord(*this, type, r);
    }
}
