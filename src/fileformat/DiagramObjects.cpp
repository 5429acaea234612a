// Figure, Connector, Staple and Group records, and the legacy Font blocks.
#include "document/CKavoDoc.h"
#include "document/CStaple.h"
#include "document/OldNames.h"
#include "fileformat/CDiagramLoadObj.h"
#include "fileformat/DiagramRecordWriter.h"
#include "shapes/SymbolRecordWriter.h"

#include <algorithm>
#include <climits>

namespace {
// Length cap handed to ParseDelimitedCString for the Style name on both figure and connector
// lines.
constexpr size_t kMaxStyleName = 30;
// Length cap for a figure's main Text line.
constexpr size_t kMaxText = 4095;
// Marks the staple fields that hold object ids (read whole, see ParseObjectId).
constexpr int kObjectIdMax = CKeywordParser::kMaxObjectId;
// Hyperlinks are read as long as the writer writes them, so that a long
// address survives a reload.
constexpr size_t kMaxLink = 4096;
// A valid text format word: one horizontal alignment bit (bits 0 to 2) and
// one vertical one (bits 4 to 6); the other bits are not looked at.
bool IsValidTextFormat(WORD f)
{
    // h keeps bits 0 to 2 and vert keeps bits 4 to 6. For example 0x22 gives h 2 and vert 32,
    // which is valid; 0x23 gives h 3, two alignment bits, so the word is refused.
    const int h = f & 0x07, vert = f & 0x70;
    return (h == 1 || h == 2 || h == 4) && (vert == 16 || vert == 32 || vert == 64);
}
// 34 is 0x22: horizontal bit 2 and vertical bit 32, so it passes IsValidTextFormat.
constexpr WORD kDefaultTextFormat = 34;
// Connectors of files older than 5.0 with a curved or smoothed line also
// had their crossings off.
constexpr DWORD kOldConShapeBits = (1u << 1) | (1u << 3);
// EndConnector sets this bit on pre-5.0 connectors that have either bit of kOldConShapeBits.
constexpr DWORD kConNoJogsBit = 1u << 7;
} // namespace

// ReadFontKey fills m_font and returns a negative value when the line holds no font key; only then
// is the line reported as unrecognized.
int CDiagramLoadObj::HandleFontLine(const char* p)
{
    if (*p == '}')
        return CloseCurrentBlock();
    const int r = ReadFontKey(p, m_font);
    if (r >= 0)
        return r;
    m_nErrorCode = KWE_UNRECOGNIZED;
    return KWR_FAILED;
}

// style is looked up from the figure's style index as it stands when this line is read. A Style
// line placed after a Graphic or GraphicData line does not change the fallback picture those lines
// already used.
int CDiagramLoadObj::HandleFigureLine(const char* p)
{
    if (*p == '}')
        return CloseCurrentBlock();
    CFigure& f = *m_pFig;
    int v = 0;
    auto readBool = [&](int32_t& field) { return ReadFlag(p, field); };
    const CFigStyle* style = m_pDoc->m_figStyles.GetAt(f.m_nStyle);
    if (MatchKeyword(p, KW_Label))
        return readBool(f.m_bLabel);
    if (MatchKeyword(p, KW_Style)) {
        std::string name;
        if (!ParseDelimitedCString(p, name, kMaxStyleName))
            return KWR_FAILED;
        // An empty name means the figure has no style, held as index -1.
        if (name.empty()) {
            f.m_nStyle = -1;
            return KWR_DONE;
        }
        // Old names are renamed before the lookup, so they find the style under its current name.
        RenameOldSwimLaneStyle(m_dVersion, name);
        f.m_nStyle = m_pDoc->m_figStyles.FindByName(name);
        if (f.m_nStyle < 0) {
            m_nErrorCode = KWE_UNDEFINED_STYLE;
            // An unknown style stops the figure's remaining lines being read, with
            // KWE_UNDEFINED_STYLE as the reason.
            return KWR_SKIP_REST;
        }
        return KWR_DONE;
    }
    if (MatchKeyword(p, KW_TextInits)) {
        if (!ParseDelimitedCString(p, f.m_strSecondText, CFigure::kMaxSecondText))
            return KWR_FAILED;
        ConvertAsIs(f.m_strSecondText);
        return KWR_DONE;
    }
    if (MatchKeyword(p, KW_Text)) {
        if (!ParseDelimitedCString(p, f.m_strText, kMaxText))
            return KWR_FAILED;
        ConvertOldText(f.m_strText);
        return KWR_DONE;
    }
    if (MatchKeyword(p, KW_Link))
        return ReadText(p, f.m_strLink, kMaxLink);
    if (MatchKeyword(p, KW_Bounds)) {
        int rc[4];
        // Each of the four bounds must fit a signed 16-bit value.
        if (!ParseIntRect(p, rc, -32768, 32767))
            return KWR_FAILED;
        f.m_rect = CRect(rc[0], rc[1], rc[2], rc[3]);
        return KWR_DONE;
    }
    if (MatchKeyword(p, KW_TextRotate)) {
        if (!ParseShortAsInt(p, v, 0, 3600))
            return KWR_FAILED;
        f.m_nTextRotate = int16_t(v);
        return KWR_DONE;
    }
    if (MatchKeyword(p, KW_AutoDelJct))
        return readBool(f.AutoDelJct);
    if (MatchKeyword(p, KW_TerminalJct))
        return readBool(f.TerminalJct);
    if (MatchKeyword(p, KW_AssociationIndicator)) {
        if (!ParseShortAsInt(p, v))
            return KWR_FAILED;
        f.AssociationIndicator = v;
        return KWR_DONE;
    }
    if (MatchKeyword(p, KW_Hot))
        return ReadHotZone(p, f.m_outline);
    // The flag is only checked for a boolean here; m_bHasConPts is set below, once a
    // ConnectionPoint line adds a point.
    if (MatchKeyword(p, KW_HasConnectionPoints))
        return ParseBool(p, v) ? KWR_DONE : KWR_FAILED;
    if (MatchKeyword(p, KW_ConnectionPoint)) {
        // The figure has points of its own once one is read; until then it
        // takes its style's.
        auto list = f.m_pConPts ? std::move(f.m_pConPts) : std::make_unique<CConPtList>();
        const int r = ReadConnectionPoint(p, *list, true);
        if (list->GetCount() > 0) {
            f.m_pConPts = std::move(list);
            f.m_bHasConPts = 1;
        }
        return r;
    }
    if (MatchKeyword(p, KW_Graphic)) {
        uint32_t id;
        // The picture id is read as a full 32-bit value, as WriteGraphicsSection numbers pictures
        // from 1.
        if (!ParseUIntInRange(p, id, 0, 0xFFFFFFFF))
            return KWR_FAILED;
        // FindById finds a picture from a Graphic block already loaded into the document's list,
        // and the figure takes its type and block.
        if (const CGraphic* g = m_pDoc->m_graphics.FindById(id)) {
            TakePicture(f.m_props, g->Type, g->Handle);
            return KWR_DONE;
        }
        // Not in the file's pictures: the style's picture, when it has one.
        if (style && style->m_props.HasGraphic()) {
            TakePicture(f.m_props, style->m_props.m_nGraphicType, style->m_props.Graphic);
            return KWR_DONE;
        }
        // The line fails when the id matches no loaded picture and the style has no picture.
        return KWR_FAILED;
    }
    if (MatchKeyword(p, KW_Font)) {
        if (!ParseShortAsInt(p, v, 0, 256))
            return KWR_FAILED;
        // An index past the table's end is clamped to its last entry: with 3 fonts, Font 7 reads
        // entry 2. The entry is used only when GetAt returns one.
        if (const CFontDesc* font = m_fontTable.GetAt(std::min(v, m_fontTable.GetCount() - 1)))
            f.m_props.m_font.m_lf = font->m_lf;
        return KWR_DONE;
    }
    // Pictures stored inline by older files are read into a block of their own; the style is
    // passed for its picture.
    if (MatchKeyword(p, KW_GraphicData))
        return ReadLegacyGraphicData(p, BT_FIGURE_GRAPHIC_DATA, f.m_props, style);
    // Any other key goes to the shared figure-property reader, which returns a negative value when
    // it does not know the key.
    const int prop = ReadFigPropKey(p, f.m_props, nullptr);
    if (prop >= 0)
        return prop;
    m_nErrorCode = KWE_UNRECOGNIZED;
    return KWR_FAILED;
}

// The conversions of old files, in their order; then the document takes the
// figure. The next object id is raised past it.
int CDiagramLoadObj::EndFigure()
{
    // Ownership moves out of m_pFig, so the loader holds no figure after this call, whether it
    // succeeds or not.
    std::unique_ptr<CFigure> fig = std::move(m_pFig);
    if (!fig)
        return KWR_STOP;
    CFigProps& props = fig->m_props;
    const CFigSymbol* symbol = m_pDoc->m_figSymbols.GetAt(props.Symbol);
    const bool symbolFill = symbol && symbol->m_nFillPos >= 0;
    // The steps run in order and may only clear the fill. Example: a 5.02 file whose figure is a
    // label, or has no symbol, or a symbol without a fill position, loses its fill. A 4.9 figure
    // with neither a picture nor a filled symbol loses it at the next step too.
    if (m_dVersion < 5.03 && (fig->m_bLabel || props.Symbol <= 0 || !symbolFill))
        props.m_fill.m_nKind = 0;
    if (m_dVersion < 5.0 && !props.HasGraphic() && !symbolFill)
        props.m_fill.m_nKind = 0;
    // Only figures with text areas get a format check; an invalid word becomes kDefaultTextFormat.
    if (fig->HasTextAreas() && !IsValidTextFormat(props.TextFormat))
        props.TextFormat = kDefaultTextFormat;
    if (m_dVersion < 5.05 && fig->m_bLabel)
        props.m_fill.m_nKind = 0;
    // With m_nNextId 12 and a figure id of 40, m_nNextId becomes 41, so new objects never reuse a
    // loaded id.
    if (fig->m_nId >= m_pDoc->m_nNextId)
        m_pDoc->m_nNextId = fig->m_nId + 1;
    // The figure is released before AddFig. If AddFig fails it is deleted here and the load stops.
    CFigure* raw = fig.release();
    if (!m_pDoc->AddFig(raw)) {
        delete raw;
        return KWR_STOP;
    }
    return KWR_DONE;
}

int CDiagramLoadObj::HandleConnectorLine(const char* p)
{
    if (*p == '}')
        return CloseCurrentBlock();
    CConnector& c = *m_pCon;
    auto readInt = [&](int32_t& field, int min, int max) { return ReadInt(p, field, min, max); };
    auto readPoint = [&](CPoint& pt) {
        int x, y;
        if (!ParseIntPair(p, x, y, -32768, 32767))
            return KWR_FAILED;
        pt = CPoint(x, y);
        return KWR_DONE;
    };
    auto readBool = [&](int32_t& field) { return ReadFlag(p, field); };
    if (MatchKeyword(p, KW_Style)) {
        std::string name;
        if (!ParseDelimitedCString(p, name, kMaxStyleName))
            return KWR_FAILED;
        if (name.empty()) {
            c.m_nStyle = -1;
            return KWR_DONE;
        }
        c.m_nStyle = m_pDoc->m_conStyles.FindByName(name);
        if (c.m_nStyle < 0) {
            m_nErrorCode = KWE_UNDEFINED_STYLE;
            return KWR_SKIP_REST;
        }
        return KWR_DONE;
    }
    // End ids are read whole, never cut down to the id of some other figure.
    auto readEndId = [&](int32_t& field) {
        int v;
        if (!ParseObjectId(p, v, -1))
            return KWR_FAILED;
        field = v;
        return KWR_DONE;
    };
    if (MatchKeyword(p, KW_Figure1))
        return readEndId(c.m_nFigId1);
    if (MatchKeyword(p, KW_Figure2))
        return readEndId(c.m_nFigId2);
    // Connection point ids are 16-bit. WriteConnector leaves out a point id of -1, so a missing
    // line keeps whatever value the connector already holds.
    if (MatchKeyword(p, KW_ConnectionPoint1))
        return readInt(c.m_nConPtId1, -32768, 32767);
    if (MatchKeyword(p, KW_ConnectionPoint2))
        return readInt(c.m_nConPtId2, -32768, 32767);
    if (MatchKeyword(p, KW_EndPoint1))
        return readPoint(c.EndPoint1);
    if (MatchKeyword(p, KW_EndPoint2))
        return readPoint(c.EndPoint2);
    if (MatchKeyword(p, KW_SuppressEnd1))
        return readBool(c.SuppressEnd1);
    if (MatchKeyword(p, KW_SuppressEnd2))
        return readBool(c.SuppressEnd2);
    const int prop = ReadConPropKey(p, c.m_props, nullptr);
    if (prop >= 0)
        return prop;
    m_nErrorCode = KWE_UNRECOGNIZED;
    return KWR_FAILED;
}

int CDiagramLoadObj::EndConnector()
{
    std::unique_ptr<CConnector> con = std::move(m_pCon);
    if (!con)
        return KWR_STOP;
    // For example, a 4.x connector with Behavior.low 0x02 ends with 0x82.
    if (m_dVersion < 5.0 && (con->m_props.Behavior.low & kOldConShapeBits))
        con->m_props.Behavior.low |= kConNoJogsBit;
    if (con->m_nId >= m_pDoc->m_nNextId)
        m_pDoc->m_nNextId = con->m_nId + 1;
    CConnector* raw = con.release();
    if (!m_pDoc->AddCon(raw)) {
        delete raw;
        return KWR_STOP;
    }
    return KWR_DONE;
}

int CDiagramLoadObj::HandleStapleLine(const char* p)
{
    if (*p == '}')
        return CloseCurrentBlock();
    CStaple& s = *m_pStaple;
    // Each row maps a keyword to a pointer-to-member field and its allowed range.
    struct Key {
        EKeyword key;
        int32_t CStaple::*field;
        int min, max;
    };
    static constexpr Key keys[] = {
        {KW_StapleType, &CStaple::m_nType, 0, 32767},
        {KW_Connector, &CStaple::m_nConId, -1, kObjectIdMax},
        {KW_ConPos, &CStaple::ConPos, 0, 255},
        {KW_Figure1, &CStaple::m_nFig1Id, -1, kObjectIdMax},
        {KW_Fig1PosX, &CStaple::Fig1PosX, 0, 255},
        {KW_Fig1PosY, &CStaple::Fig1PosY, 0, 255},
        {KW_Figure2, &CStaple::m_nFig2Id, -1, kObjectIdMax},
        {KW_Fig2PosX, &CStaple::Fig2PosX, 0, 255},
        {KW_Fig2PosY, &CStaple::Fig2PosY, 0, 255},
        {KW_OffsetX, &CStaple::OffsetX, -32768, 32767},
        {KW_OffsetY, &CStaple::OffsetY, -32768, 32767},
        {KW_PinType, &CStaple::PinType, -32768, 32767},
        {KW_FlowSide, &CStaple::FlowSide, 1, 2},
        {KW_LateralOffset, &CStaple::LateralOffset, -32768, 32767},
        {KW_LateralConsistency, &CStaple::LateralConsistency, 0, 1},
    };
    for (const Key& k : keys) {
        if (!MatchKeyword(p, k.key))
            continue;
        // Rows whose max is kObjectIdMax hold object ids and go through ParseObjectId with the
        // row's min. All other rows are range-checked by ReadInt.
        if (k.max != kObjectIdMax)
            return ReadInt(p, s.*(k.field), k.min, k.max);
        int id;
        if (!ParseObjectId(p, id, k.min))
            return KWR_FAILED;
        s.*(k.field) = id;
        return KWR_DONE;
    }
    m_nErrorCode = KWE_UNRECOGNIZED;
    return KWR_FAILED;
}

// Every integer on every line is a member id; the end of a line is no error.
int CDiagramLoadObj::HandleGroupLine(const char* p)
{
    if (*p == '}')
        return CloseCurrentBlock();
    int id;
    const char* q = p;
    // SkipBlanks on q reports whether more text follows. ParseObjectId advances p, and q is reset
    // to p after each id, so the loop ends at the line's end.
    while (SkipBlanks(q)) {
        if (!ParseObjectId(p, id, -32768))
            return KWR_FAILED;
        // Members are added by id alone, with no object pointer yet; WriteGroup writes that stored
        // id when no object is linked.
        if (!m_pGroup->AddMember(nullptr, id))
            return KWR_STOP;
        q = p;
    }
    m_nErrorCode = 0;
    return KWR_DONE;
}

// ---- writing

BOOL WriteFigure(CKeywordWriter& w, const CKavoDoc& doc, CFigure& f)
{
    // A figure whose style index finds no style is written with no Style line.
    const CFigStyle* style = doc.m_figStyles.GetAt(f.m_nStyle);
    // Text and Bounds are always written. The other keys are left out at their zero or empty
    // value, and the first failed write stops the chain.
    BOOL ok = w.OpenIdBlock(KW_Figure, f.m_nId) && (!f.m_bLabel || w.WriteBool(KW_Label, true)) &&
              (!style || w.WriteString(KW_Style, style->m_strName)) &&
              (f.m_strSecondText.empty() || w.WriteString(KW_TextInits, f.m_strSecondText)) &&
              w.WriteString(KW_Text, f.m_strText) && (f.m_strLink.empty() || w.WriteString(KW_Link, f.m_strLink)) &&
              w.WriteRect(KW_Bounds, f.m_rect) && (f.m_nTextRotate == 0 || w.WriteShort(KW_TextRotate, f.m_nTextRotate)) &&
              (!f.AutoDelJct || w.WriteBool(KW_AutoDelJct, true)) &&
              (!f.TerminalJct || w.WriteBool(KW_TerminalJct, true)) &&
              (f.AssociationIndicator == 0 || w.WriteShort(KW_AssociationIndicator, f.AssociationIndicator)) &&
              WriteFigProps(w, doc, f.m_props) && WriteHotZone(w, f.m_outline);
    // Connection points are written only when the figure holds its own non-empty list.
    if (ok && f.m_bHasConPts && f.m_pConPts && f.m_pConPts->GetCount() > 0)
        ok = w.WriteBool(KW_HasConnectionPoints, true) && WriteConnectionPoints(w, *f.m_pConPts, true);
    return ok && w.CloseBlock();
}

// markedOnly is set when only selected objects are written.
BOOL WriteConnector(CKeywordWriter& w, const CKavoDoc& doc, CConnector& c, bool markedOnly)
{
    const CConStyle* style = doc.m_conStyles.GetAt(c.m_nStyle);
    // In a copy, an end whose figure is not copied is written free.
    auto endId = [&](const CFigure* fig, int id) {
        // An end attached to an unselected figure is written as -1. An end with no figure pointer
        // keeps its stored id.
        if (markedOnly && fig && !fig->m_bSelected)
            return -1;
        return id;
    };
    // End ids are 32-bit and written whole: an id past the 16-bit range is
    // refused when read back rather than wrapping onto another figure's id.
    return w.OpenIdBlock(KW_Connector, c.m_nId) && (!style || w.WriteString(KW_Style, style->m_strName)) &&
           w.WriteInt(KW_Figure1, endId(c.m_pFig1, c.m_nFigId1)) &&
           w.WriteInt(KW_Figure2, endId(c.m_pFig2, c.m_nFigId2)) &&
           (c.m_nConPtId1 == -1 || w.WriteShort(KW_ConnectionPoint1, c.m_nConPtId1)) &&
           (c.m_nConPtId2 == -1 || w.WriteShort(KW_ConnectionPoint2, c.m_nConPtId2)) &&
           w.WritePoint(KW_EndPoint1, c.EndPoint1.x, c.EndPoint1.y) &&
           w.WritePoint(KW_EndPoint2, c.EndPoint2.x, c.EndPoint2.y) &&
           w.WriteBool(KW_SuppressEnd1, c.SuppressEnd1 != 0) && w.WriteBool(KW_SuppressEnd2, c.SuppressEnd2 != 0) &&
           WriteConProps(w, doc, c.m_props) && w.CloseBlock();
}

BOOL WriteStaple(CKeywordWriter& w, const CStaple& s)
{
    // PinType -1 is left out. The reader's key table accepts FlowSide and the lateral keys for any
    // staple type, but they are written only for flow and lateral label staples.
    BOOL ok = w.OpenIdBlock(KW_Staple, s.m_nId) && w.WriteShort(KW_StapleType, s.m_nType) &&
              w.WriteInt(KW_Connector, s.m_nConId) && w.WriteShort(KW_ConPos, s.ConPos) &&
              w.WriteInt(KW_Figure1, s.m_nFig1Id) && w.WriteShort(KW_Fig1PosX, s.Fig1PosX) &&
              w.WriteShort(KW_Fig1PosY, s.Fig1PosY) && w.WriteInt(KW_Figure2, s.m_nFig2Id) &&
              w.WriteShort(KW_Fig2PosX, s.Fig2PosX) && w.WriteShort(KW_Fig2PosY, s.Fig2PosY) &&
              w.WriteShort(KW_OffsetX, s.OffsetX) && w.WriteShort(KW_OffsetY, s.OffsetY) &&
              (s.PinType == -1 || w.WriteShort(KW_PinType, s.PinType));
    if (ok && s.m_nType == kStapleFlowLabel)
        ok = w.WriteShort(KW_FlowSide, s.FlowSide);
    if (ok && s.m_nType == kStapleLatLabel)
        ok = w.WriteShort(KW_LateralOffset, s.LateralOffset) &&
             w.WriteShort(KW_LateralConsistency, s.LateralConsistency);
    return ok && w.CloseBlock();
}

BOOL WriteGroup(CKeywordWriter& w, const CGroup& g)
{
    // A member linked to an object writes the object's current id; an unlinked one writes the id
    // it was read with.
    std::vector<int> ids;
    for (const CGroup::Member& m : g.m_members)
        ids.push_back(m.obj ? m.obj->m_nId : m.id);
    return w.OpenIdBlock(KW_Group, g.m_nId) && w.WriteIdRows(ids.data(), int(ids.size())) && w.CloseBlock();
}
