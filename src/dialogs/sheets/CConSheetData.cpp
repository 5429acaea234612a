/*
 * Holds the helpers of the connector sheets' shared data. Library and CurrentStyle reach the
 * document's style library and the style at curStyle. Pending tells whether any change is marked,
 * and ClearChanges drops the marks. LoadConSheetStyle fills the properties and attributes from a
 * style or from defaults. RememberLastEnds copies the last changed end length and symbol into the
 * document and the settings.
 */
#include "dialogs/sheets/CConSheetData.h"

#include "core/Settings.h"
#include "document/CKavoDoc.h"
#include "platform/SysColors.h"
#include "richtext/TextUtils.h"
#include "shapes/CConStylesLibrary.h"

CConStylesLibrary* CConSheetData::Library() const
{
    return doc ? doc->GetConStyles() : nullptr;
}

const CConStyle* CConSheetData::CurrentStyle() const
{
    const CConStylesLibrary* lib = Library();
    // Null without a document or with a negative curStyle.
    return lib && curStyle >= 0 ? lib->GetAt(curStyle) : nullptr;
}

bool CConSheetData::Pending() const
{
    // The styles sheet counts the whole mask; the other sheet counts only its CConPropMask part
    // plus styleFlag.
    if (IsStyles())
        return mask.CountSet() > 0;
    return static_cast<const CConPropMask&>(mask).CountSet() > 0 || styleFlag != 0;
}

void CConSheetData::ClearChanges()
{
    mask.SetAll(0);
    styleFlag = 0;
}

void CConSheetData::SetBits(DWORD bits, bool on)
{
    // Sets or clears the bits in the behaviour flags and marks them changed.
    SetFlagBits(props.Behavior, bits, 0, on);
    MarkBits(bits);
}

void LoadConSheetStyle(CConSheetData& data, int index)
{
    // Set first because CurrentStyle reads curStyle.
    data.curStyle = index;
    const CConStyle* style = data.CurrentStyle();
    // Reset so attributes a style lacks do not carry over from the style loaded before.
    data.attrs = CConStyleAttrs();
    if (!style) {
        // "<All>" and a sheet without styles start from plain defaults.
        data.props = CConProps();
        data.props.Color = data.props.FIFillClr = data.props.FIBdrClr = GetSysColor(COLOR_BTNFACE);
        data.props.PenStyle = 0;
        data.props.FIType = -1;
        data.props.Behavior = FigFlagSet();
        data.props.BindToStyle = 0;
        return;
    }
    data.props = style->m_props;
    CConStyleAttrs& a = data.attrs;
    a.description = style->Description;
    a.category = style->Category;
    a.autoLabel = style->AutoLabel;
    a.autoLabelText = style->AutoLabelText;
    a.labelPosition = style->AutoLabelPosition;
    a.stamp = style->FragmentCreation;
    a.stampLength = style->FragmentLength;
    a.stampAngle = style->FragmentAngle;
    // The style bar's connector row is what the user sees (a button may
    // have been dragged off it): its layout decides once it is defined.
    const CStyleMenuLayout& bar = data.doc->m_conButtons;
    // Once the connector row is defined, a style whose name is not on it shows no button even when
    // HasButton is set.
    a.styleBarButton = bar.IsDefined() ? bar.FindName(style->m_strName) >= 0 : style->HasButton;
    a.inDropMenu = style->InMenu;
}

void RememberLastEnds(const CConSheetData& data)
{
    CKavoDoc* doc = data.doc;
    if (!doc)
        return;
    const CConPropMask& m = data.mask;
    // End 2 wins when both are marked: with both lengths changed, End2Length is stored.
    if (m.m_bEnd1Length || m.m_bEnd2Length) {
        const int length = m.m_bEnd2Length ? data.props.End2Length : data.props.End1Length;
        doc->m_nLastEndLen = length;
        LastEndLen = length;
    }
    if (m.m_bEnd1 || m.m_bEnd2) {
        const int symbol = m.m_bEnd2 ? data.props.End2 : data.props.End1;
        const CShapeDef* shape = doc->m_endSymbols.GetAt(symbol);
        // A missing shape or the one named "null" is not remembered.
        if (shape && shape->m_strName != "null") {
            doc->m_strLastEnd = shape->m_strName;
            LastEnd = shape->m_strName;
        }
    }
}
