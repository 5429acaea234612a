/*
 * Tables tie each check item and colour of the Options pages to the global setting it shows, and
 * the functions here read those tables in both directions. OptionItemChecked turns a setting into
 * a check state, and OptionItemValue turns a check state back into a setting value, both according
 * to the item's kind. FromSettings walks the same tables in order, so the index of a flag in
 * OptionValues::general, view or colors is the row of its table. The branch labels are one
 * section-marked string in the settings and four separate strings in OptionValues.
 */
#include "dialogs/options/OptionValues.h"

#include "core/Settings.h"
#include "richtext/TextUtils.h"

namespace {
// The separator between branch-label sections; its trailing space is part of the marker.
constexpr const char* kSectionMark = "\\sect ";
// The limit handed to ReplaceSubStringByDelim for each label's text.
constexpr int kMaxBranchText = 255;

// The row order, not the text id, fixes each item's index in OptionValues::general (817 sits
// between 756 and 757). DisplayQuality is the only IsOne row, so it shows checked only while its
// setting is exactly 1.
const OptionCheckItem kGeneral[kGeneralItems] = {
    {690, &SelectAfterFigureCreate, OptionCheckItem::Plain},
    {691, &SelectAfterConnectorCreate, OptionCheckItem::Plain},
    {692, &AutoOpen, OptionCheckItem::Plain},
    {693, &AutoEditOnCreate, OptionCheckItem::Plain},
    {695, &AutoLabelOnCreate, OptionCheckItem::Plain},
    {696, &DoubleClickEditsText, OptionCheckItem::Plain},
    {697, &NonRectBounds, OptionCheckItem::Plain},
    {752, &ExportWholeLines, OptionCheckItem::Plain},
    {756, &SnapToConLblSlots, OptionCheckItem::Plain},
    {817, &SnapToLatLblSlots, OptionCheckItem::Plain},
    {757, &SnapToFlwLblSlots, OptionCheckItem::Plain},
    {758, &SnapToFigLblSlots, OptionCheckItem::Plain},
    {794, &SnapToFigLblPrimarySlotOnly, OptionCheckItem::Plain},
    {787, &SnapToFlows, OptionCheckItem::Plain},
    {785, &EnableOldBranchLabels, OptionCheckItem::Plain},
    {821, &PromptForApplyToGroups, OptionCheckItem::Plain},
    {822, &UndoableNavigation, OptionCheckItem::Plain},
    {823, &AutoDeleteOrphanCons, OptionCheckItem::Plain},
    {824, &LimitedWorkspace, OptionCheckItem::Plain},
    {830, &FullPathCaptions, OptionCheckItem::Plain},
    {834, &WarnOutsideMargins, OptionCheckItem::Plain},
    {865, &NoSplash, OptionCheckItem::Plain},
    {885, &DisplayQuality, OptionCheckItem::IsOne},
};

// Rows 1 to 3 are the ones kViewStdToolBar, kViewPropertyBar and kViewStyleBar name, so moving a
// row would move a toggle command onto another item. CollapsedStyleBar is Inverted: its row is
// checked while that setting is 0.
const OptionCheckItem kView[kViewItems] = {
    {711, &ShowStatusBar, OptionCheckItem::Plain},
    {850, &ShowStdToolBar, OptionCheckItem::Plain},
    {706, &ShowPropertyBar, OptionCheckItem::Plain},
    {851, &CollapsedStyleBar, OptionCheckItem::Inverted},
    {707, &ShowRulers, OptionCheckItem::Plain},
    {708, &ShowPage, OptionCheckItem::Plain},
    {710, &ShowConnectionPoints, OptionCheckItem::Plain},
    {712, &ShowConnectionGuides, OptionCheckItem::Plain},
};

// FromSettings copies the colours into OptionValues::colors in this row order; each row also
// carries the control id, label and default the Colors page uses.
const OptionColor kColors[kOptionColors] = {
    {1290, "Page:", &PageColor, 0xFFFFFF},
    {1234, "Off page:", &OffPageColor, 0xFCFCCC},
    {1293, "Margins:", &MarginsColor, 0x808080},
    {1295, "Grid:", &GridColor, 0xC0C0C0},
    {1311, "Handles:", &HandleColor, 255},
    {1327, "Reshape:", &ReshapeHandleColor, 0xFFFF},
    {1312, "Connection points:", &ConPtColor, 300284},
};
} // namespace

// For a setting of 2, a Plain item reads checked, an Inverted one unchecked, and an IsOne one
// unchecked.
bool OptionItemChecked(const OptionCheckItem& item)
{
    switch (item.kind) {
    case OptionCheckItem::Inverted: return *item.setting == 0;
    case OptionCheckItem::IsOne: return *item.setting == 1;
    default: return *item.setting != 0;
    }
}

// This does not restore every setting value: a Plain setting of 2 reads as checked and is written
// back as 1.
int OptionItemValue(const OptionCheckItem& item, bool checked)
{
    return item.kind == OptionCheckItem::Inverted ? (checked ? 0 : 1) : (checked ? 1 : 0);
}

std::span<const OptionCheckItem> GeneralOptionItems()
{
    return kGeneral;
}

std::span<const OptionCheckItem> ViewOptionItems()
{
    return kView;
}

// Takes a row index of the view table; any index other than the three named ones gives 0.
int ViewItemToggleCommand(int item)
{
    switch (item) {
    case kViewStdToolBar: return 32826;
    case kViewPropertyBar: return 32824;
    case kViewStyleBar: return 32825;
    default: return 0;
    }
}

std::span<const OptionColor> OptionColors()
{
    return kColors;
}

// Flags are reduced to bools, so a Plain setting of 5 comes back as true.
OptionValues OptionValues::FromSettings()
{
    OptionValues v;
    v.metric = Metric;
    // Values from 10 to 400 are kept; a stored 5 or 500 shows as 100.
    v.scaleImport = ScaleImport >= kScaleImportLow && ScaleImport <= kScaleImportHigh ? ScaleImport
                                                                                       : kScaleImportShown;
    for (int i = 0; i < kGeneralItems; ++i)
        v.general[size_t(i)] = OptionItemChecked(kGeneral[i]);
    v.gridDots = ShowGridAsDots;
    for (int i = 0; i < kViewItems; ++i)
        v.view[size_t(i)] = OptionItemChecked(kView[i]);
    // Only the first six entries of Zoom are copied.
    for (int i = 0; i < 6; ++i)
        v.zoom[size_t(i)] = Zoom[i];
    v.screenHeight = ScreenHeight;
    for (int i = 0; i < kOptionColors; ++i)
        v.colors[size_t(i)] = *kColors[i].setting;
    v.autoBackup = AutoBackup;
    v.autoSave = AutoSave;
    v.autoSaveMinutes = AutoSaveMinutes;
    v.autoLabelDecision = AutoLabelDecision;
    v.branchLabels = SplitBranchLabels(AutoLabelDecisionTxt);
    return v;
}

// Sections are counted from 1, so label 0 is read from section 1 and label 3 from section 4.
std::array<std::string, kBranchLabels> SplitBranchLabels(const std::string& text)
{
    std::array<std::string, kBranchLabels> labels;
    for (int i = 0; i < kBranchLabels; ++i)
        ExtractSubStringByDelim(text, kSectionMark, i + 1, labels[size_t(i)]);
    return labels;
}

// Starts from an empty string and writes labels 0 to 3 into sections 1 to 4 in turn.
std::string JoinBranchLabels(const std::array<std::string, kBranchLabels>& labels)
{
    std::string text;
    for (int i = 0; i < kBranchLabels; ++i)
        ReplaceSubStringByDelim(text, kSectionMark, i + 1, labels[size_t(i)], kMaxBranchText);
    return text;
}
