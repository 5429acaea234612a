/*
 * Applies character formats, text alignment and the drop shadow to whatever the current UI mode
 * edits: the current label style in text mode, the current figure style in create mode, and the
 * selected figures otherwise. TextFormatSource picks the properties the toggles read, so each
 * toggle flips the state it finds there. Label-style changes all pass through SetCurLblLook, which
 * drops the style's name but keeps its props, width and height.
 */
#include "editing/TextFormatCommands.h"

#include "core/Trace.h"
#include "core/UIMode.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "document/DocCommands.h"
#include "document/FigPropValues.h"
#include "shapes/CFigPropMask.h"
#include "undo/UndoCodes.h"

namespace {
constexpr int kCreateMode = 2, kTextMode = 3;
// The figure query of plain figures, grouped ones as the apply-to-groups
// settings say.
constexpr int kPlainFigs = 7, kGroupScope = 2;
// A weight above this reads as bold when toggling, so 400 itself toggles bold on.
constexpr LONG kBoldWeight = 400;

// The newest selected figure whose text takes a character format; one in a
// group only when no ungrouped one is selected.
const CFigure* FirstTextFig(const CKavoDoc& doc)
{
    const CFigure* grouped = nullptr;
    // Walks the selection from its end backwards, so the last-added figure is tried first.
    for (auto it = doc.m_pSelList->end(); it != doc.m_pSelList->begin();) {
        const CDiagObj* o = *--it;
        if (o->GetType() != kObjFigure || !TakesCharFormat(*static_cast<const CFigure*>(o)))
            continue;
        // An ungrouped figure ends the walk at once; a grouped one is only remembered, the first
        // one met, in case no ungrouped one follows.
        if (!o->m_pGroup)
            return static_cast<const CFigure*>(o);
        if (!grouped)
            grouped = static_cast<const CFigure*>(o);
    }
    return grouped;
}

// The current label style takes the change and becomes anonymous, keeping
// its look: forgetting its name must not forget what it draws like.
void SetCurLblLook(CKavoDoc& doc, const CFigProps& props)
{
    // Width and height are saved before the reset and put back after the new props, so the style
    // keeps its size.
    const int width = doc.m_curLblStyle.Width, height = doc.m_curLblStyle.Height;
    doc.ResetCurLblStyle();
    doc.m_curLblStyle.m_props = props;
    doc.m_curLblStyle.ClearBindToStyle();
    doc.m_curLblStyle.Width = width;
    doc.m_curLblStyle.Height = height;
}

void ApplyToCurLblStyle(CKavoDoc& doc, const FontChoice& choice)
{
    CFigProps props = doc.m_curLblStyle.m_props;
    // The style loses its name only when ApplyFontChoice reports a change.
    if (ApplyFontChoice(choice, props))
        SetCurLblLook(doc, props);
}

// The figure query of figures with text areas, grouped ones as the
// apply-to-groups settings say.
constexpr int kTextAreaFigs = 10, kAnyScope = 1;
} // namespace

const CFigProps* TextFormatSource(const CKavoDoc& doc)
{
    if (g_nUIMode == kTextMode)
        return &doc.m_curLblStyle.m_props;
    if (g_nUIMode == kCreateMode)
        return &doc.m_curFigStyle.m_props;
    const CFigure* fig = FirstTextFig(doc);
    return fig ? &fig->m_props : nullptr;
}

void ApplyCharFormat(CKavoDoc& doc, const FontChoice& choice)
{
    if (g_nUIMode == kTextMode) {
        ApplyToCurLblStyle(doc, choice);
    } else if (g_nUIMode == kCreateMode) {
        if (ApplyFontChoice(choice, doc.m_curFigStyle.m_props))
            doc.ClearCurStyleMark();
    } else {
        doc.ApplyFontToSel(choice);
    }
}

bool ApplyTextAlignment(CKavoDoc& doc, unsigned bits, unsigned group)
{
    // Only the bits inside `group` are replaced: now 0x5, group 0x3, bits 0x2 gives (0x5 & ~0x3) |
    // 0x2 = 0x6.
    const auto merged = [&](WORD now) { return WORD((now & ~group) | (bits & group)); };
    if (g_nUIMode == kTextMode) {
        CFigProps props = doc.m_curLblStyle.m_props;
        // An unchanged format returns false and leaves the style named.
        if (merged(props.TextFormat) == props.TextFormat)
            return false;
        props.TextFormat = merged(props.TextFormat);
        SetCurLblLook(doc, props);
        return true;
    }
    if (g_nUIMode == kCreateMode) {
        CFigProps& props = doc.m_curFigStyle.m_props;
        if (merged(props.TextFormat) == props.TextFormat)
            return false;
        props.TextFormat = merged(props.TextFormat);
        doc.ClearCurStyleMark();
        return true;
    }
    // Outside the style modes, one merged word, built from the first text-area figure's format, is
    // handed to the whole selection.
    const CFigure* first = doc.GetFirstSelFig(kTextAreaFigs, kAnyScope);
    if (!first)
        return false;
    doc.ApplyTextFormatToSel(merged(first->m_props.TextFormat));
    return true;
}

bool ApplyFormatToFig(CKavoDoc& doc, CFigure& fig, const FontChoice& choice, int format)
{
    FigPropValues v;
    v.props = fig.m_props;
    CFigPropMask m;
    // A font change marks both the font and the text colour in the mask.
    if (ApplyFontChoice(choice, v.props))
        m.m_bFont = m.m_bTextColor = 1;
    // A format of -1, or one equal to the current one, leaves the text format unmarked.
    if (format != -1 && WORD(format) != fig.m_props.TextFormat) {
        v.props.TextFormat = WORD(format);
        m.m_bTextFormat = 1;
    }
    if (!m.m_bFont && !m.m_bTextFormat)
        return false;
    // The step code depends on whether the font changed; the step is closed even when applying
    // fails.
    doc.UndoBeginStep(m.m_bFont ? UDMAC_FIGPROPS : UDMAC_TEXTFMT);
    // The figure being edited is meant, in a group or not.
    const bool ok = doc.ApplyFigProps(&fig, v, m, true);
    if (ok)
        doc.UpdateAllStaples(1);
    doc.UndoEndStep();
    return ok;
}

bool ToggleCharAttr(CKavoDoc& doc, int command)
{
    const CFigProps* source = TextFormatSource(doc);
    const LOGFONT* lf = source ? &source->m_font.m_lf : nullptr;
    FontChoice choice;
    switch (command) {
    case kCmdBold:
        DiagPrintf("USER  Bold\n");
        // With no source (no figure and no style) lf is null, so the attribute is turned on.
        choice.bold = lf && lf->lfWeight > kBoldWeight ? 0 : 1;
        break;
    case kCmdItalic:
        DiagPrintf("USER  Italic\n");
        choice.italic = lf && lf->lfItalic ? 0 : 1;
        break;
    case kCmdUnderline:
        DiagPrintf("USER  Underline\n");
        choice.underline = lf && lf->lfUnderline ? 0 : 1;
        break;
    default: return false;
    }
    ApplyCharFormat(doc, choice);
    return true;
}

bool DropShadowOn(const CKavoDoc& doc)
{
    if (g_nUIMode == kCreateMode)
        return doc.m_curFigStyle.m_props.Shadow != 0;
    // Outside create mode the first selected plain figure decides, so a mixed selection follows
    // that figure.
    const CFigure* fig = doc.GetFirstSelFig(kPlainFigs, kGroupScope);
    return fig && fig->m_props.Shadow != 0;
}

void ToggleDropShadow(CKavoDoc& doc)
{
    DiagPrintf("USER  Toggle Shadow\n");
    // The new state is the opposite of what DropShadowOn reads, in create mode the current figure
    // style's.
    SetDropShadow(doc, !DropShadowOn(doc));
}
