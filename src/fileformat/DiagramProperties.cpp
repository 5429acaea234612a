// The property keys that styles and objects share: the font keys, the figure
// property keys with the fill keys, and the connector property keys.
#include "document/CKavoDoc.h"
#include "document/OldNames.h"
#include "fileformat/CDiagramLoadObj.h"
#include "fileformat/DiagramRecordWriter.h"

#include <cstdlib>

namespace {
// The longest face name accepted for the TypeFace key. ParseDelimitedCString fails the key if the
// name is longer.
constexpr size_t kMaxFace = 31;
// The longest name accepted for the Symbol, Icon, End1, End2 and FIType keys.
constexpr size_t kMaxSymbolName = 30;
// The fill colour that stands for "no fill" in the FillColor key.
constexpr COLORREF kNoFillKeyColor = RGB(1, 2, 3);
// Bits never written: transient figure bits and, of connectors, all but the
// line shape, flow and crossing bits and "do not print".
constexpr uint64_t kFigBehaviorWritten = ~((uint64_t(1) << 31) | (uint64_t(1) << 35) | (~uint64_t(0) << 42));
// Only bits 0 to 7 and bit 30 of a connector's behaviour word survive a save. For example, a word
// with bits 8, 30 and 32 set (0x140000100) is written as 0x40000000.
constexpr uint64_t kConBehaviorWritten = 0xFFu | (uint64_t(1) << 30);

// The 64-bit behaviour word puts `low` in bits 0 to 31 and `high` in bits 32 to 63. For example,
// low 0x10 and high 0x2 give 0x200000010.
uint64_t Word64(const FigFlagSet& f)
{
    return uint64_t(f.low) | (uint64_t(f.high) << 32);
}

// This is the inverse of Word64. The DWORD casts keep the lower and the upper 32 bits of `v`.
void SetWord64(FigFlagSet& f, uint64_t v)
{
    f.low = DWORD(v);
    f.high = DWORD(v >> 32);
}

} // namespace

// ---- reading

int CDiagramLoadObj::ReadFontKey(const char*& p, LOGFONT& lf)
{
    // LeadingKeyword only identifies the key; `p` is consumed only after the first switch accepts
    // it. When it returns -1, `p` is unchanged, so ReadFigPropKey can offer the same key to its
    // other readers.
    const EKeyword key = LeadingKeyword(p);
    switch (key) {
    case KW_TypeSize:
    case KW_TypeWidth:
    case KW_TypeEsc:
    case KW_TypeOrient:
    case KW_TypeWeight:
    case KW_TypeItalic:
    case KW_TypeUnderl:
    case KW_TypeStrike:
    case KW_TypeCharset:
    case KW_TypeOutPrec:
    case KW_TypeClpPrec:
    case KW_TypeQuality:
    case KW_TypeFace: break;
    default: return -1;
    }
    MatchKeyword(p, key);
    // One scratch value is shared by the three lambdas below. Each lambda writes the field only
    // after its parse succeeds, so a failed key leaves `lf` unchanged.
    int v = 0;
    auto readByte = [&](BYTE& field) {
        if (!ParseShortAsInt(p, v, 0, 255))
            return KWR_FAILED;
        field = BYTE(v);
        return KWR_DONE;
    };
    auto readFlag = [&](BYTE& field) {
        if (!ParseBool(p, v))
            return KWR_FAILED;
        field = BYTE(v);
        return KWR_DONE;
    };
    auto readLong = [&](LONG& field, int min, int max) {
        if (!ParseShortAsInt(p, v, min, max))
            return KWR_FAILED;
        field = v;
        return KWR_DONE;
    };
    switch (key) {
    case KW_TypeSize: {
        // Sizes from -500 to 500 are accepted. From version 2.3 on, the height is always made
        // negative (12 or -12 both become -12). WriteFontKeys writes only the absolute value, so
        // this is where the sign comes back. Older files keep the sign as written.
        const int r = readLong(lf.lfHeight, -500, 500);
        if (r == KWR_DONE && m_dVersion >= 2.3)
            lf.lfHeight = -std::abs(lf.lfHeight);
        return r;
    }
    case KW_TypeWidth: return readLong(lf.lfWidth, 0, 32767);
    case KW_TypeEsc: return readLong(lf.lfEscapement, 0, 255);
    case KW_TypeOrient: return readLong(lf.lfOrientation, 0, 255);
    case KW_TypeWeight: return readLong(lf.lfWeight, 0, 32767);
    case KW_TypeItalic: return readFlag(lf.lfItalic);
    case KW_TypeUnderl: return readFlag(lf.lfUnderline);
    case KW_TypeStrike: return readFlag(lf.lfStrikeOut);
    case KW_TypeCharset: return readByte(lf.lfCharSet);
    case KW_TypeOutPrec: return readByte(lf.lfOutPrecision);
    case KW_TypeClpPrec: return readByte(lf.lfClipPrecision);
    case KW_TypeQuality: return readByte(lf.lfQuality);
    // Only KW_TypeFace reaches here, because the first switch returned -1 for every other key.
    default: {
        std::string face;
        if (!ParseDelimitedCString(p, face, kMaxFace))
            return KWR_FAILED;
        ConvertAsIs(face);
        SetLogFontFace(lf, face.c_str());
        return KWR_DONE;
    }
    }
}

// This uses the same protocol as ReadFontKey: it returns -1 without consuming anything for a
// non-fill key. Otherwise it consumes the keyword and its value and returns the parse result.
int CDiagramLoadObj::ReadFillKey(const char*& p, CFillSpec& fill)
{
    const EKeyword key = LeadingKeyword(p);
    int v = 0;
    auto readInt = [&](int32_t& field, int min, int max) { return ReadInt(p, field, min, max); };
    switch (key) {
    case KW_FillType:
    case KW_FillColorSolid:
    case KW_FillColorFrom:
    case KW_FillColorTo:
    case KW_FillGradientBlend:
    case KW_FillGradientIntensity:
    case KW_FillGammaCorrection:
    case KW_FillLinearGradientAngle:
    case KW_FillLinearGradientCenter:
    case KW_FillPlatform:
    case KW_FillGradientCenterX:
    case KW_FillGradientCenterY:
    case KW_FillGradientSpread: MatchKeyword(p, key); break;
    default: return -1;
    }
    switch (key) {
    // The kinds written by WriteFillKeys are: 0 for no further keys, 1 for a solid colour, 2 for
    // angle, centre and platform, and 3 for centre X, centre Y and spread.
    case KW_FillType: return readInt(fill.m_nKind, 0, 3);
    // The solid colour and the end colour of a gradient are the first colour.
    case KW_FillColorSolid:
    case KW_FillColorTo: return ParseColor(p, fill.m_crColor1) ? KWR_DONE : KWR_FAILED;
    // A gradient runs from m_crColor2 to m_crColor1, which matches the order WriteFillKeys uses.
    case KW_FillColorFrom: return ParseColor(p, fill.m_crColor2) ? KWR_DONE : KWR_FAILED;
    case KW_FillGradientBlend: return readInt(fill.m_nVariant, -32768, 32767);
    case KW_FillGradientIntensity: return readInt(fill.m_nIntensity, 0, 100);
    // The gamma flag is stored as an int, 0 or 1 as ParseBool returns it.
    case KW_FillGammaCorrection:
        if (!ParseBool(p, v))
            return KWR_FAILED;
        fill.m_nGamma = v;
        return KWR_DONE;
    case KW_FillLinearGradientAngle: return readInt(fill.m_nAngle, 0, 360);
    case KW_FillLinearGradientCenter: return readInt(fill.m_nFocus, 0, 100);
    case KW_FillPlatform: return readInt(fill.m_nBand, 0, 100);
    case KW_FillGradientCenterX: return readInt(fill.m_nCentreX, 0, 100);
    case KW_FillGradientCenterY: return readInt(fill.m_nCentreY, 0, 100);
    // Only KW_FillGradientSpread reaches here.
    default: return readInt(fill.m_nGrowth, 0, 100);
    }
}

// A key is offered first to the font reader, then to the fill reader, and then to the figure keys
// below. The first reader that recognises it consumes it. The caller gets -1 only when none does,
// and `p` is then untouched.
int CDiagramLoadObj::ReadFigPropKey(const char*& p, CFigProps& props, bool* pbDropRecord)
{
    const int font = ReadFontKey(p, props.m_font.m_lf);
    if (font >= 0)
        return font;
    const int fill = ReadFillKey(p, props.m_fill);
    if (fill >= 0)
        return fill;
    const EKeyword key = LeadingKeyword(p);
    switch (key) {
    case KW_BorderColor:
    case KW_FillColor:
    case KW_TextColor:
    case KW_BorderWidth:
    case KW_Shadow:
    case KW_BindToStyle:
    case KW_PenStyle:
    case KW_TextFormat:
    case KW_Behavior:
    case KW_Symbol:
    case KW_Icon:
    case KW_HideText: MatchKeyword(p, key); break;
    default: return -1;
    }
    switch (key) {
    case KW_BorderColor: return ParseColor(p, props.BorderColor) ? KWR_DONE : KWR_FAILED;
    case KW_TextColor: return ParseColor(p, props.TextColor) ? KWR_DONE : KWR_FAILED;
    // The marker colour clears the fill kind, and any other colour makes a solid fill of that
    // colour. For example, a linear gradient is written with its m_crColor1 here, so it reads as
    // kind 1 until its FillType key sets 2.
    case KW_FillColor: {
        COLORREF c;
        if (!ParseColor(p, c))
            return KWR_FAILED;
        // The FillType key that follows restores the real kind.
        if (c == kNoFillKeyColor) {
            props.m_fill.m_nKind = 0;
        } else {
            props.m_fill.m_nKind = 1;
            props.m_fill.m_crColor1 = c;
        }
        return KWR_DONE;
    }
    case KW_BorderWidth: return ReadInt(p, props.BorderWidth, 0, 100);
    case KW_Shadow: return ReadFlag(p, props.Shadow);
    case KW_BindToStyle: return ReadFlag(p, props.BindToStyle);
    case KW_PenStyle: return ReadInt(p, props.PenStyle, 0, 23);
    // The text format is a 16-bit word; WriteFigProps writes it with WriteHex16.
    case KW_TextFormat: {
        uint32_t u;
        if (!ParseUIntInRange(p, u, 0, 0xFFFF))
            return KWR_FAILED;
        props.TextFormat = WORD(u);
        return KWR_DONE;
    }
    // Any 64-bit value is accepted. Files older than version 3.51 have bit 24 inverted, so a
    // stored 0 becomes 0x1000000 and a stored 0x1000000 becomes 0.
    case KW_Behavior: {
        uint64_t u;
        if (!ParseUInt64InRange(p, u, 0, ~uint64_t(0)))
            return KWR_FAILED;
        if (m_dVersion < 3.51)
            u ^= uint64_t(1) << 24;
        SetWord64(props.Behavior, u);
        return KWR_DONE;
    }
    // Any 32-bit unsigned value is stored into the signed field, so 0xFFFFFFFF reads back as -1.
    // WriteFigProps writes it again as the unsigned hex word.
    case KW_HideText: {
        uint32_t u;
        if (!ParseUIntInRange(p, u, 0, 0xFFFFFFFF))
            return KWR_FAILED;
        props.HideText = int32_t(u);
        return KWR_DONE;
    }
    default: break;
    }
    // Symbol and Icon.
    std::string name;
    // Only Symbol and Icon reach here. The name goes through RenameOldSwimLaneSymbol with the file
    // version, and then through OnFigureSymbolName, before the lookup uses it.
    if (!ParseDelimitedCString(p, name, kMaxSymbolName))
        return KWR_FAILED;
    RenameOldSwimLaneSymbol(m_dVersion, name);
    // An icon names a figure symbol too, so it follows a pasted symbol's
    // new name like the figure's own symbol does.
    OnFigureSymbolName(name);
    const int index = m_pDoc->m_figSymbols.FindByName(name);
    // An unknown name always records KWE_UNDEFINED_SYMBOL. For Symbol, the rest of the record is
    // skipped and, when the caller passed a flag, the record is marked to be dropped. For Icon,
    // only this key fails.
    if (index < 0) {
        m_nErrorCode = KWE_UNDEFINED_SYMBOL;
        if (key == KW_Symbol) {
            if (pbDropRecord)
                *pbDropRecord = true;
            return KWR_SKIP_REST;
        }
        return KWR_FAILED;
    }
    (key == KW_Symbol ? props.Symbol : props.Icon) = index;
    return KWR_DONE;
}

// Connectors have no font or fill keys, so only this one switch decides ownership, with the same
// -1 protocol as the other readers.
int CDiagramLoadObj::ReadConPropKey(const char*& p, CConProps& props, bool* pbDropRecord)
{
    const EKeyword key = LeadingKeyword(p);
    switch (key) {
    case KW_End1:
    case KW_End2:
    case KW_End1Length:
    case KW_End2Length:
    case KW_PenStyle:
    case KW_LineWidth:
    case KW_EndBorderWidth:
    case KW_Color:
    case KW_End1FillColor:
    case KW_End2FillColor:
    case KW_BindToStyle:
    case KW_Behavior:
    case KW_FIType:
    case KW_FISize:
    case KW_FIBdrWidth:
    case KW_FISpacing:
    case KW_FIBdrClr:
    case KW_FIFillClr:
    case KW_Join: MatchKeyword(p, key); break;
    default: return -1;
    }
    auto readInt = [&](int32_t& field, int min, int max) { return ReadInt(p, field, min, max); };
    switch (key) {
    // Unlike Symbol, a line end that cannot even be parsed also skips the rest and marks the
    // record to be dropped. The error code is set only for a name that parses but is not found.
    case KW_End1:
    case KW_End2: {
        std::string name;
        if (!ParseDelimitedCString(p, name, kMaxSymbolName)) {
            if (pbDropRecord)
                *pbDropRecord = true;
            return KWR_SKIP_REST;
        }
        const int index = m_pDoc->m_endSymbols.FindByName(name);
        if (index < 0) {
            m_nErrorCode = KWE_UNDEFINED_SYMBOL;
            if (pbDropRecord)
                *pbDropRecord = true;
            return KWR_SKIP_REST;
        }
        (key == KW_End1 ? props.End1 : props.End2) = index;
        return KWR_DONE;
    }
    case KW_End1Length: return readInt(props.End1Length, 0, 16000);
    case KW_End2Length: return readInt(props.End2Length, 0, 16000);
    case KW_PenStyle: return readInt(props.PenStyle, 0, 23);
    case KW_LineWidth: return readInt(props.LineWidth, 0, 100);
    case KW_EndBorderWidth: return readInt(props.EndBorderWidth, 0, 100);
    case KW_Color: return ParseColor(p, props.Color) ? KWR_DONE : KWR_FAILED;
    case KW_End1FillColor: return ParseColor(p, props.End1FillColor) ? KWR_DONE : KWR_FAILED;
    case KW_End2FillColor: return ParseColor(p, props.End2FillColor) ? KWR_DONE : KWR_FAILED;
    case KW_BindToStyle: return ReadFlag(p, props.BindToStyle);
    // Unlike the figure word, this word gets no version-dependent bit flip. The bits not kept by
    // kConBehaviorWritten are removed only when the connector is saved.
    case KW_Behavior: {
        uint64_t u;
        if (!ParseUInt64InRange(p, u, 0, ~uint64_t(0)))
            return KWR_FAILED;
        SetWord64(props.Behavior, u);
        return KWR_DONE;
    }
    // WriteConProps writes the whole group of flow-indicator keys only when FIType names a stamp
    // shape, so a negative index here also drops the size, spacing and colours on the next save.
    case KW_FIType: {
        std::string name;
        if (!ParseDelimitedCString(p, name, kMaxSymbolName))
            return KWR_FAILED;
        // A stamp shape that is not known leaves no flow indicator.
        props.FIType = StampShapes().FindByName(name);
        return KWR_DONE;
    }
    case KW_FISize: return readInt(props.FISize, 0, 16000);
    case KW_FIBdrWidth: return readInt(props.FIBdrWidth, 0, 16000);
    case KW_FISpacing: return readInt(props.FISpacing, 0, 16000);
    case KW_FIBdrClr: return ParseColor(p, props.FIBdrClr) ? KWR_DONE : KWR_FAILED;
    case KW_FIFillClr: return ParseColor(p, props.FIFillClr) ? KWR_DONE : KWR_FAILED;
    // Only KW_Join reaches here.
    default: return readInt(props.Join, 0, 8192);
    }
}

// ---- writing

BOOL WriteFontKeys(CKeywordWriter& w, const LOGFONT& lf)
{
    // A zero value writes nothing and still counts as success, because `||` stops before the
    // write. The flags are written as true only when set, so a missing key reads back as 0.
    auto ifSet = [&](EKeyword key, int value) { return value == 0 || w.WriteShort(key, value); };
    auto flag = [&](EKeyword key, int value) { return value == 0 || w.WriteBool(key, true); };
    // The size and face are written on every call, with the size as an absolute value. The chain
    // stops at the first failed write and returns FALSE.
    return w.WriteShort(KW_TypeSize, std::abs(lf.lfHeight)) && ifSet(KW_TypeWidth, lf.lfWidth) &&
           ifSet(KW_TypeEsc, lf.lfEscapement) && ifSet(KW_TypeOrient, lf.lfOrientation) &&
           ifSet(KW_TypeWeight, lf.lfWeight) && flag(KW_TypeItalic, lf.lfItalic) &&
           flag(KW_TypeUnderl, lf.lfUnderline) && flag(KW_TypeStrike, lf.lfStrikeOut) &&
           ifSet(KW_TypeCharset, lf.lfCharSet) && ifSet(KW_TypeOutPrec, lf.lfOutPrecision) &&
           ifSet(KW_TypeClpPrec, lf.lfClipPrecision) && ifSet(KW_TypeQuality, lf.lfQuality) &&
           w.WriteString(KW_TypeFace, lf.lfFaceName);
}

// FillType is written for every kind. Kind 1 adds only its colour, and any kind other than 1, 2 or
// 3 adds nothing more.
BOOL WriteFillKeys(CKeywordWriter& w, const CFillSpec& f)
{
    if (!w.WriteShort(KW_FillType, f.m_nKind))
        return FALSE;
    if (f.m_nKind == 1)
        return w.WriteColour(KW_FillColorSolid, f.m_crColor1);
    if (f.m_nKind != 2 && f.m_nKind != 3)
        return TRUE;
    // From and To carry m_crColor2 and m_crColor1 respectively, the reverse of field order. This
    // matches ReadFillKey.
    BOOL ok = w.WriteColour(KW_FillColorFrom, f.m_crColor2) && w.WriteColour(KW_FillColorTo, f.m_crColor1) &&
              w.WriteShort(KW_FillGradientBlend, f.m_nVariant) &&
              w.WriteShort(KW_FillGradientIntensity, f.m_nIntensity) &&
              w.WriteBool(KW_FillGammaCorrection, f.m_nGamma != 0);
    if (f.m_nKind == 2)
        return ok && w.WriteShort(KW_FillLinearGradientAngle, f.m_nAngle) &&
               w.WriteShort(KW_FillLinearGradientCenter, f.m_nFocus) && w.WriteShort(KW_FillPlatform, f.m_nBand);
    return ok && w.WriteShort(KW_FillGradientCenterX, f.m_nCentreX) &&
           w.WriteShort(KW_FillGradientCenterY, f.m_nCentreY) && w.WriteShort(KW_FillGradientSpread, f.m_nGrowth);
}

// The figure's own behaviour word is masked in place, so the transient bits are cleared in memory
// too. A symbol index with no entry falls back to entry 0.
BOOL WriteFigProps(CKeywordWriter& w, const CKavoDoc& doc, CFigProps& props)
{
    SetWord64(props.Behavior, Word64(props.Behavior) & kFigBehaviorWritten);
    const CFigSymbol* symbol = doc.m_figSymbols.GetAt(props.Symbol);
    if (!symbol)
        symbol = doc.m_figSymbols.GetAt(0);
    const CFigSymbol* icon = props.Icon >= 0 ? doc.m_figSymbols.GetAt(props.Icon) : nullptr;
    // A key is left out when it holds its default: border and text colour 0, border width 1, no
    // shadow, pen style 0 and bound to style. FillColor is always written, and kind 0 is written
    // as the marker colour, which ReadFigPropKey turns back into kind 0.
    BOOL ok = (props.BorderColor == 0 || w.WriteColour(KW_BorderColor, props.BorderColor)) &&
              w.WriteColour(KW_FillColor, props.m_fill.m_nKind == 0 ? kNoFillKeyColor : props.m_fill.m_crColor1) &&
              (props.TextColor == 0 || w.WriteColour(KW_TextColor, props.TextColor)) &&
              (props.BorderWidth == 1 || w.WriteShort(KW_BorderWidth, props.BorderWidth)) &&
              (props.Shadow == 0 || w.WriteBool(KW_Shadow, true));
    // TextFormat, Behavior and Symbol are always written. Symbol is written even when its name is
    // empty, and Icon only when it has a symbol entry.
    ok = ok && (props.BindToStyle == 1 || w.WriteBool(KW_BindToStyle, props.BindToStyle != 0)) &&
         (props.PenStyle == 0 || w.WriteShort(KW_PenStyle, props.PenStyle)) &&
         w.WriteHex16(KW_TextFormat, props.TextFormat) && w.WriteHex64(KW_Behavior, Word64(props.Behavior)) &&
         w.WriteString(KW_Symbol, symbol ? symbol->m_strName : std::string()) &&
         (!icon || w.WriteString(KW_Icon, icon->m_strName)) && WriteFontKeys(w, props.m_font.m_lf);
    // A picture is referred to by the Id that WriteGraphic gave it in the Graphics section, which
    // comes earlier in the file. When no picture is found, or its Id is 0, no Graphic key is
    // written.
    if (ok && props.HasGraphic()) {
        const CGraphic* g = doc.m_graphics.FindByHandle(props.m_nGraphicType, props.Graphic);
        if (g && g->Id != 0)
            ok = w.WriteInt(KW_Graphic, int32_t(g->Id));
    }
    ok = ok && (props.HideText == 0 || w.WriteHex32(KW_HideText, uint32_t(props.HideText)));
    // The fill keys come after FillColor, so on reading, FillType replaces the kind that FillColor
    // set.
    return ok && WriteFillKeys(w, props.m_fill);
}

// The mask is applied to the connector in place, as for figures. A line end with no entry is
// written with an empty name.
BOOL WriteConProps(CKeywordWriter& w, const CKavoDoc& doc, CConProps& props)
{
    SetWord64(props.Behavior, Word64(props.Behavior) & kConBehaviorWritten);
    auto endName = [&](int index) {
        const CShapeDef* s = doc.m_endSymbols.GetAt(index);
        return s ? s->m_strName : std::string();
    };
    BOOL ok = w.WriteString(KW_End1, endName(props.End1)) && w.WriteString(KW_End2, endName(props.End2)) &&
              w.WriteShort(KW_End1Length, props.End1Length) && w.WriteShort(KW_End2Length, props.End2Length) &&
              (props.PenStyle == 0 || w.WriteShort(KW_PenStyle, props.PenStyle)) &&
              (props.LineWidth == 1 || w.WriteShort(KW_LineWidth, props.LineWidth)) &&
              (props.EndBorderWidth == 1 || w.WriteShort(KW_EndBorderWidth, props.EndBorderWidth)) &&
              (props.Color == 0 || w.WriteColour(KW_Color, props.Color)) &&
              (props.End1FillColor == 0 || w.WriteColour(KW_End1FillColor, props.End1FillColor)) &&
              (props.End2FillColor == 0 || w.WriteColour(KW_End2FillColor, props.End2FillColor)) &&
              (props.BindToStyle == 1 || w.WriteBool(KW_BindToStyle, props.BindToStyle != 0)) &&
              w.WriteHex64(KW_Behavior, Word64(props.Behavior));
    // A negative FIType, or one with no stamp shape, leaves out the whole flow-indicator group.
    const CShapeDef* fi = props.FIType >= 0 ? StampShapes().GetAt(props.FIType) : nullptr;
    if (ok && fi)
        ok = w.WriteString(KW_FIType, fi->m_strName) && w.WriteShort(KW_FISize, props.FISize) &&
             w.WriteShort(KW_FIBdrWidth, props.FIBdrWidth) && w.WriteShort(KW_FISpacing, props.FISpacing) &&
             w.WriteColour(KW_FIBdrClr, props.FIBdrClr) && w.WriteColour(KW_FIFillClr, props.FIFillClr);
    return ok && (props.Join == 0 || w.WriteShort(KW_Join, props.Join));
}
