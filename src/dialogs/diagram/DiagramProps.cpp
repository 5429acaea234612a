/*
 * Moves the Diagram Properties values between a document and a DiagramProps record, and converts
 * the Shadows page's numbers. ReadDiagramProps takes a snapshot of the document. ApplyDiagramProps
 * compares that snapshot with the edited copy and writes the document and the program-wide
 * defaults. It wraps line-spacing changes in an undo step, saves the settings and redraws. Finally
 * it asks whether each changed label style should restyle the existing labels, through
 * ApplyLabelStyleToAll. The conversion pairs share RoundDiv and clamp their input, so out-of-range
 * shadow values still give in-range page values.
 */
#include "dialogs/diagram/DiagramProps.h"

#include "core/MsgBox.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "document/FigPropValues.h"
#include "platform/Prompt.h"
#include "shapes/CFigPropMask.h"
#include "shapes/DividedShapeSetup.h"
#include "undo/UndoCodes.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr UINT IDS_APPLY_FIG_LABEL_STYLE = 776;
constexpr UINT IDS_APPLY_FLOW_LABEL_STYLE = 777;
constexpr UINT IDS_APPLY_CON_LABEL_STYLE = 778;

// Rounded to the nearest whole number, halves up; for values >= 0.
int RoundDiv(long long numerator, long long denominator)
{
    // Adding the denominator to twice the numerator before dividing by twice the denominator
    // rounds the result: 7/2 gives (14 + 2) / 4 = 4, and 5/4 gives (10 + 4) / 8 = 1.
    return int((numerator * 2 + denominator) / (denominator * 2));
}

bool IsLabelOfKind(const CFigure& f, LabelKind kind)
{
    switch (kind) {
    case LabelKind::Figure: return f.IsFigLabel();
    case LabelKind::Flow: return f.IsFlowLabel();
    case LabelKind::Connector: return f.IsConLabel();
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

// Whether the views show anything differently after the change.
bool NeedsRedraw(const DiagramProps& b, const DiagramProps& a, bool marginsToSet)
{
    // A new grid spacing only matters when the grid is shown afterwards; snap spacing, snapping
    // and label styles never force a redraw here.
    return b.shadow != a.shadow || marginsToSet || (b.gridSpacing != a.gridSpacing && a.showGrid) ||
           b.showGrid != a.showGrid || b.noMarginLimit != a.noMarginLimit || b.fullColorIcons != a.fullColorIcons ||
           b.cornerRadius != a.cornerRadius || b.junctionDots != a.junctionDots || b.conPtDots != a.conPtDots ||
           b.jogs != a.jogs || b.jogRadius != a.jogRadius || b.lineSpacingKind != a.lineSpacingKind ||
           b.lineSpacingValue != a.lineSpacingValue;
}

void WriteValuesAndDefaults(CKavoDoc& doc, const DiagramProps& a)
{
    doc.m_bLargeDropMenus = a.carried;
    doc.m_bFullColorIcons = a.fullColorIcons;
    // New diagrams start from what this one now uses.
    doc.m_bOversizeTextRect = OversizeTextRect = a.noMarginLimit;
    doc.m_nCornerRadius = RoundedRadius = a.cornerRadius;
    // Only the single spacing from the page is kept, so the X and Y grid and snap spacings become
    // equal.
    doc.m_nGridX = doc.m_nGridY = GridX = GridY = a.gridSpacing;
    doc.m_nSnapX = doc.m_nSnapY = SnapX = SnapY = a.snapSpacing;
    doc.m_bShowGrid = ShowGrid = a.showGrid;
    doc.m_bAlignToGrid = AlignToGrid = a.snapToGrid;
}

void WriteConnectorValues(CKavoDoc& doc, const DiagramProps& a)
{
    doc.m_nConPointMarks = ConPointMarks = a.conPtDots;
    doc.m_bConnectorJogs = ConnectorJogs = a.jogs;
    doc.m_nConnectorJogRadius = ConnectorJogRadius = a.jogRadius;
    doc.m_bJunctionDots = JunctionDots = a.junctionDots;
}

void AskToApplyLabelStyle(CKavoDoc& doc, const std::string& name, UINT question, LabelKind kind)
{
    if (MsgBoxResPrintf(MB_YESNO | MB_ICONQUESTION, question) != IDYES)
        return;
    // A name no longer in the library applies nothing.
    ApplyLabelStyleToAll(doc, kind, doc.m_figStyles.FindByName(name));
}
} // namespace

DiagramProps ReadDiagramProps(const CKavoDoc& doc)
{
    DiagramProps p;
    p.noMarginLimit = doc.m_bOversizeTextRect;
    p.fullColorIcons = doc.m_bFullColorIcons;
    p.carried = doc.m_bLargeDropMenus;
    // Only the X spacings are read; ApplyDiagramProps writes the same value back to both X and Y.
    p.gridSpacing = doc.m_nGridX;
    p.snapSpacing = doc.m_nSnapX;
    p.showGrid = doc.m_bShowGrid;
    p.snapToGrid = doc.m_bAlignToGrid;
    p.figLabelStyle = doc.m_strAutoLabelStyle;
    p.conLabelStyle = doc.m_strConLabelStyle;
    p.flowLabelStyle = doc.m_strFlowLabelStyle;
    p.primaryPosition = doc.m_nFigLblPrimarySector;
    p.cornerRadius = doc.m_nCornerRadius;
    p.jogs = doc.m_bConnectorJogs;
    p.jogRadius = doc.m_nConnectorJogRadius;
    p.junctionDots = doc.m_bJunctionDots;
    p.conPtDots = doc.m_nConPointMarks;
    // Any margin mode other than 1 reads as scalable text, and the left margin stands for all four
    // sides.
    p.textFormat = doc.m_nFigMarginMode == 1 ? 1 : 0;
    p.margin = doc.m_nFigMarginLeft;
    p.lineSpacingKind = doc.m_nLineSpacingMode;
    p.lineSpacingValue = doc.m_fLineSpacingValue;
    p.shadow = doc.m_shadowSpec;
    return p;
}

void ApplyDiagramProps(CKavoDoc& doc, const DiagramProps& b, const DiagramProps& a)
{
    doc.SetModifiedFlag(true);
    doc.m_nFigMarginMode = a.textFormat;
    // Fixed margins are applied when fixed mode is newly chosen, or when any of the document's
    // four margins differs from the requested one; this reads the document before SetFigMargins
    // changes it.
    const bool marginsToSet =
        a.textFormat == 1 &&
        (b.textFormat != 1 || doc.m_nFigMarginLeft != a.margin || doc.m_nFigMarginRight != a.margin ||
         doc.m_nFigMarginTop != a.margin || doc.m_nFigMarginBottom != a.margin);
    const bool redraw = NeedsRedraw(b, a, marginsToSet);
    WriteValuesAndDefaults(doc, a);
    // The shadow is handed to the document only when it changed.
    if (a.shadow != b.shadow)
        doc.SetShadowSettings(a.shadow);
    WriteConnectorValues(doc, a);
    // The label-style changes are worked out from the two snapshots, so they can be asked about
    // after everything else is written.
    const bool figLabel = a.figLabelStyle != b.figLabelStyle;
    const bool flowLabel = a.flowLabelStyle != b.flowLabelStyle;
    const bool conLabel = a.conLabelStyle != b.conLabelStyle;
    doc.m_strAutoLabelStyle = a.figLabelStyle;
    doc.m_strConLabelStyle = a.conLabelStyle;
    doc.m_strFlowLabelStyle = a.flowLabelStyle;
    doc.m_nFigLblPrimarySector = a.primaryPosition;
    if (a.lineSpacingKind != b.lineSpacingKind || a.lineSpacingValue != b.lineSpacingValue) {
        doc.UndoBeginStep(UDMAC_SETLINESPACING);
        // Every figure lays its text out with the document's spacing.
        doc.SetLineSpacing(a.lineSpacingKind, a.lineSpacingValue);
        doc.UndoEndStep();
    }
    // The settings are saved before the margins, the redraw and the label questions, so the new
    // defaults are kept whatever the user answers.
    CfgSaveAll();
    if (marginsToSet) {
        // A margin below 1 is raised to 1 before it is set.
        const int m = std::max(a.margin, 1);
        SetFigMargins(doc, m, m, m, m, false);
    }
    if (redraw)
        doc.UpdateAllViews(nullptr, 0, nullptr);
    // An emptied style name means the toolbar settings, so there is nothing to apply and no
    // question is asked.
    if (figLabel && !a.figLabelStyle.empty())
        AskToApplyLabelStyle(doc, a.figLabelStyle, IDS_APPLY_FIG_LABEL_STYLE, LabelKind::Figure);
    if (flowLabel && !a.flowLabelStyle.empty())
        AskToApplyLabelStyle(doc, a.flowLabelStyle, IDS_APPLY_FLOW_LABEL_STYLE, LabelKind::Flow);
    if (conLabel && !a.conLabelStyle.empty())
        AskToApplyLabelStyle(doc, a.conLabelStyle, IDS_APPLY_CON_LABEL_STYLE, LabelKind::Connector);
}

bool ApplyLabelStyleToAll(CKavoDoc& doc, LabelKind kind, int style)
{
    const CFigStyle* s = doc.m_figStyles.GetAt(style);
    // A missing index, or a style that is not a label style, changes nothing and opens no undo
    // step.
    if (!s || !s->Label)
        return false;
    // Indexed by LabelKind, so the order here follows the enum: figure, flow, connector.
    static constexpr int kCodes[] = {UDMAC_APPLYALLFIGLBLSYLES, UDMAC_APPLYALLFLWLBLSYLES, UDMAC_APPLYALLCONLBLSYLES};
    std::vector<CFigure*> labels;
    // The labels are gathered before any of them is changed, so the traversal never runs while
    // figures are being altered.
    doc.ForEachFigure([&](CFigure* f) {
        if (f->m_bLabel && IsLabelOfKind(*f, kind))
            labels.push_back(f);
    });
    doc.UndoBeginStep(kCodes[int(kind)]);
    bool ok = true;
    for (CFigure* f : labels) {
        // The style's look, but the label keeps the flag words and the
        // alignment its place gave it, and its own binding to the style.
        FigPropValues values;
        values.props = f->m_props;
        values.style = style;
        CFigPropMask mask;
        mask.m_bSheet[kSheetStyle] = 1;
        mask.m_bTextFormat = 1;
        mask.m_bBindToStyle = 1;
        mask.m_behavior = FigFlagSet{~DWORD(0), ~DWORD(0)};
        // After a failure the remaining labels are left as they are, but the undo step still
        // closes and the function returns false.
        if (!doc.ApplyFigProps(f, values, mask, true)) {
            ok = false;
            break;
        }
    }
    // Restyled labels change size: their staples place them again.
    doc.UpdateAllStaples(1);
    doc.SetModifiedFlag(true);
    doc.UndoEndStep();
    doc.UpdateAllViews(nullptr, 0, nullptr);
    return ok;
}

int TransparencyOfOpacity(int opacity)
{
    // Example: opacity 127 gives 100 - RoundDiv(12700, 255) = 100 - 50 = 50, and 50 converts back
    // to 255 - RoundDiv(12750, 100) = 255 - 128 = 127.
    return 100 - RoundDiv(std::clamp(opacity, 0, 255) * 100LL, 255);
}

int OpacityOfTransparency(int transparency)
{
    return 255 - RoundDiv(std::clamp(transparency, 0, 100) * 255LL, 100);
}

int DiffusionOfSoftness(int softness)
{
    // Example: softness 36 gives RoundDiv(3600, 72) = 50, and SoftnessOfDiffusion(50) gives
    // RoundDiv(3600, 100) = 36.
    return std::min(RoundDiv(std::clamp(softness, 0, 72) * 100LL, 72), 100);
}

int SoftnessOfDiffusion(int diffusion)
{
    return RoundDiv(std::clamp(diffusion, 0, 100) * 72LL, 100);
}

int OffsetPointsOfUnits(int units)
{
    // There are 256 units per 72 points, capped at 128 units: 64 units give RoundDiv(4608, 256) =
    // 18 points, and 18 points give back RoundDiv(4608, 72) = 64.
    return std::min(RoundDiv(std::clamp(units, 0, 128) * 72LL, 256), 36);
}

int OffsetUnitsOfPoints(int points)
{
    return RoundDiv(std::clamp(points, 0, 36) * 256LL, 72);
}

float DefaultLineSpacingValue(const CKavoDoc* doc, int kind)
{
    switch (kind) {
    case 5: return 100;
    // The magnitude of the font height is taken, since a LOGFONT height may be negative, and held
    // to 0..300; without a document the value is 12.
    case 6: return doc ? float(std::clamp(std::abs(int(doc->m_defaultFont.m_lf.lfHeight)), 0, 300)) : 12.0f;
    case 7: return 14;
    default: return 0;
    }
}
