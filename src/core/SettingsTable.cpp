/*
 * Defines the settings variables at their built-in defaults and the table that binds each one to
 * its profile section, key, kind, default and accepted range. kTable holds the rows in load order,
 * and kWriteOrder holds the keys in write order, ending with null; the accessors hand both out so
 * that loading, saving and resetting walk the same data. SettingValueValid applies a row's range
 * and optional set, and FindSetting finds a row by key. ResetSettings writes each row's default
 * back, then resolves the locale-dependent Metric and grid defaults and the two text defaults.
 * Each initializer here should agree with its row's default, or a reset would give a different
 * value from the one at start-up.
 */
#include "core/SettingsTable.h"

#include "core/Settings.h"

#include <cstring>

// The variables, at their built-in defaults; ResetSettings restores these.
PlacementSettings Placement;
// No table row reads or writes this variable; ResetSettings sets it from ShowPage after the rows
// are reset.
int g_nShowPageState = 1;
// Matches the defReal of 9.0 in the only Real row; ResetSettings reads the row's copy, not this
// one.
double ScreenHeight = 9.0;
int CropMarks = 1;
std::string OpenDir;
std::string SaveAsDir;
std::string LinkDir;
int First = 1;
// Zero is also the Time row's defInt; ResetSettings stores that defInt widened to 64 bits.
int64_t LastUpdateCheck = 0;
int ChkUpReminderDays = 30;
int SelectMode = 0;
// Zero until ResetSettings asks the locale, because the row's default is the kMetricDefault
// sentinel rather than a number.
int Metric = 0;
// GridX, GridY, SnapX and SnapY start at 0 here because their rows carry kGridDefault.
// ResetSettings sets all four to 50 when Metric is 1, or to 32 when it is 0, and both values lie
// inside the rows' 8..2560 range.
int GridX = 0;
int GridY = 0;
int SnapX = 0;
int SnapY = 0;
int RoundedRadius = 16;
int EnableConPts = 1;
int AttachMode = 1;
int ConnectorJogs = 1;
int ConnectorJogRadius = 18;
int JunctionDots = 0;
int EnableOldBranchLabels = 0;
int OversizeTextRect = 1;
int ShowRulers = 1;
int ShowConnectionPoints = 0;
int ShowStatusBar = 1;
int ShowConnectionGuides = 0;
int ShowPropertyBar = 1;
int ShowStdToolBar = 1;
int ShowPage = 1;
int CollapsedStyleBar = 0;
int AutoOpen = 1;
int ShowGrid = 1;
int ShowGridAsDots = 1;
int AlignToGrid = 1;
int AlignToGridConPts = 0;
int RemindStyles = 1;
int WarnNoUndoScale = 1;
int WarnNoUndoStyles = 1;
int WarnOutsideMargins = 1;
int AutoEditOnCreate = 0;
int ExpPct = 100;
int ExpAntialias = 1;
int ExpTransp = 0;
COLORREF PageColor = 0xFFFFFF;
COLORREF OffPageColor = 0xFCFCCC;
COLORREF MarginsColor = 0x808080;
COLORREF GridColor = 0xC0C0C0;
COLORREF HandleColor = 0x0000FF;
COLORREF ReshapeHandleColor = 0x00FFFF;
COLORREF ConPtColor = 0x0494FC;
int AutoLabelDecision = 0;
int AutoLabelOnCreate = 1;
// Empty here and in the table, since Text rows carry no default; ResetSettings fills it in after
// its loop.
std::string AutoLabelDecisionTxt;
int SnapToConLblSlots = 1;
int SnapToFlwLblSlots = 1;
int SnapToLatLblSlots = 1;
int SnapToFlows = 1;
int SnapToFigLblPrimarySlotOnly = 1;
int EnableAutoOrthogonal = 1;
int SnapToFigLblSlots = 2;
int FigLblPrimarySector = 8;
// This variable has no row in kTable, so ResetSettings leaves it as it is.
int ShowLabelFeedback = 1;
int PreviewSave = 1;
int ConPointMarks = 0;
int ScaleImport = 100;
int HandleSize = 7;
std::string HtmlExtension;
std::string HtmlFolder;
int HtmlScale = 100;
int HtmlQuality = 85;
int HtmlColorBits = 24;
int HtmlInclDiagrams = 1;
int HtmlInclDocs = 0;
int HtmlInclURLs = 1;
COLORREF BitmapBackgroundColor = 0xFFFFFF;
int AutoStyleButtons = 1;
int ShowStyleBarCombos = 1;
int HTMLGraphicFormat = 4;
int FullPathCaptions = 0;
int UseWizard = 1;
int LimitedWorkspace = 1;
int AutoDeleteOrphanCons = 1;
int UndoableNavigation = 1;
COLORREF ShadowColor = 0x000000;
int ShadowX = 8;
int ShadowY = 8;
int ShadowBlurRadius = 4;
int ShadowOpacity = 153;
int SelectAfterFigureCreate = 0;
int SelectAfterConnectorCreate = 0;
int DoubleClickEditsText = 0;
int AutoSave = 0;
int AutoBackup = 0;
int AutoSaveMinutes = 10;
int LastEndLen = 36;
// Starts empty; ResetSettings sets it to "block". Its companion LastEndLen is limited by its row
// to 0..kEndLengthHi.
std::string LastEnd;
int NonRectBounds = 1;
int ImportTranspEdges = 1;
int ImportCleanBackground = 1;
int SmartDefaults = 1;
int ShiftToSlide = 0;
int SmartGrowth = 1;
int ResizeByStretching = 1;
int ExportWholeLines = 0;
int RelativeLinks = 1;
int PromptForApplyToGroups = 1;
int ApplyToGroups = 0;
int FullColorIcons = 1;
int NoSplash = 0;
int DisplayQuality = 1;
int ExpType = 0;
int ImpType = 0;
std::string ExpDir;
std::string ImpDir;
int ClipEachObject = 0;
// The sixteen palette defaults, in the same order as the Color1..Color16 rows. ResetSettings takes
// its values from those rows, so a change must be made in both places.
COLORREF PaletteColors[16] = {0xFFFFFF, 0xC0C0C0, 0x828282, 0x000000, 0xFFFF00, 0xFF0000, 0xA00000, 0x800080, 0x0080FF, 0x0000FF, 0x400080, 0x004080, 0x00FF00, 0x008000, 0xFF8080, 0x00FFFF};
// The Zoom1..Zoom6 rows carry the same six percentages and give no range.
int Zoom[6] = {25, 50, 80, 100, 150, 200};

namespace {
// Settings load as stored. The few ranges below guard what a stored value
// would otherwise break; every other integer is taken as it stands, and the
// options pages show their own defaults for values they do not offer.

// Window positions and placement corners: X11 carries window coordinates in
// 16 bits, and the placement's width (Right - Left) overflows an int when
// its corners lie far apart.
constexpr int kScreenLo = -32768, kScreenHi = 32767;
// New diagrams take these settings as their own globals, which the diagram
// file writes as 16-bit numbers: a larger value would be written wrapped and
// come back as another one.
constexpr int kShortLo = -32768, kShortHi = 32767;
// Globals the diagram reader takes back only within these bounds: a new
// diagram made with a setting outside them would be saved with a value the
// program then refuses, with a load warning, each time it reopens the file.
constexpr int kJogRadiusLo = 2, kJogRadiusHi = 128;
// FigLblPrimarySector may be 1..12: a stored 0 or 13 fails SettingValueValid, and the default 8 is
// used instead.
constexpr int kLabelSectorLo = 1, kLabelSectorHi = 12;
// Upper bound of LastEndLen, whose row pairs it with a lower bound of 0.
constexpr int kEndLengthHi = 256;
// A handle no wider than a device coordinate reaches; past it the handle's
// size in logical units and the hit tolerance overflow.
constexpr int kHandleSizeHi = kScreenHi;
// The autosave timer takes its interval in milliseconds as an int. Any whole
// number of minutes below that is kept, 1 included (the Options page offers
// 2 to 60, and shows its own default for other values).
constexpr int kAutoSaveMinutesHi = INT_MAX / 60000;

// Each row gives section, key, kind, variable, integer default, real default and flags, then an
// optional lo and hi. A row that stops after flags keeps lo INT_MIN and hi INT_MAX, so it accepts
// any int. Row order is load order. The write-only rows at the end are never read, so their
// position does not change loading. The one temporary row, AutoStapleLabels, has a null var, and
// any pass that writes through var must skip it, as ResetSettings does. Color rows keep their
// COLORREF default in defInt.
const SettingDef kTable[] = {
    {"Placement", "Left", SettingKind::Int, &Placement.Left, 0, 0.0, 0, kScreenLo, kScreenHi},
    {"Placement", "Top", SettingKind::Int, &Placement.Top, 0, 0.0, 0, kScreenLo, kScreenHi},
    {"Placement", "Right", SettingKind::Int, &Placement.Right, 0, 0.0, 0, kScreenLo, kScreenHi},
    {"Placement", "Bottom", SettingKind::Int, &Placement.Bottom, 0, 0.0, 0, kScreenLo, kScreenHi},
    {"Placement", "Length", SettingKind::Int, &Placement.Length, 0, 0.0, 0},
    {"Placement", "Flags", SettingKind::Int, &Placement.Flags, 0, 0.0, 0},
    {"Placement", "MinimizedX", SettingKind::Int, &Placement.MinimizedX, 0, 0.0, 0, kScreenLo, kScreenHi},
    {"Placement", "MinimizedY", SettingKind::Int, &Placement.MinimizedY, 0, 0.0, 0, kScreenLo, kScreenHi},
    {"Placement", "MaximizedX", SettingKind::Int, &Placement.MaximizedX, 0, 0.0, 0, kScreenLo, kScreenHi},
    {"Placement", "MaximizedY", SettingKind::Int, &Placement.MaximizedY, 0, 0.0, 0, kScreenLo, kScreenHi},
    {"System", "ScreenHeight", SettingKind::Real, &ScreenHeight, 0, 9.0, 0},
    {"System", "CropMarks", SettingKind::Int, &CropMarks, 1, 0.0, 0},
    {"System", "OpenDir", SettingKind::Text, &OpenDir, 0, 0.0, 0},
    {"System", "SaveAsDir", SettingKind::Text, &SaveAsDir, 0, 0.0, 0},
    {"System", "LinkDir", SettingKind::Text, &LinkDir, 0, 0.0, 0},
    {"System", "First", SettingKind::Int, &First, 1, 0.0, 0},
    {"System", "LastUpdateCheck", SettingKind::Time, &LastUpdateCheck, 0, 0.0, 0},
    {"System", "ChkUpReminderDays", SettingKind::Int, &ChkUpReminderDays, 30, 0.0, 0},
    {"Palette", "Color1", SettingKind::Color, &PaletteColors[0], 0xFFFFFF, 0.0, 0},
    {"Palette", "Color2", SettingKind::Color, &PaletteColors[1], 0xC0C0C0, 0.0, 0},
    {"Palette", "Color3", SettingKind::Color, &PaletteColors[2], 0x828282, 0.0, 0},
    {"Palette", "Color4", SettingKind::Color, &PaletteColors[3], 0x000000, 0.0, 0},
    {"Palette", "Color5", SettingKind::Color, &PaletteColors[4], 0xFFFF00, 0.0, 0},
    {"Palette", "Color6", SettingKind::Color, &PaletteColors[5], 0xFF0000, 0.0, 0},
    {"Palette", "Color7", SettingKind::Color, &PaletteColors[6], 0xA00000, 0.0, 0},
    {"Palette", "Color8", SettingKind::Color, &PaletteColors[7], 0x800080, 0.0, 0},
    {"Palette", "Color9", SettingKind::Color, &PaletteColors[8], 0x0080FF, 0.0, 0},
    {"Palette", "Color10", SettingKind::Color, &PaletteColors[9], 0x0000FF, 0.0, 0},
    {"Palette", "Color11", SettingKind::Color, &PaletteColors[10], 0x400080, 0.0, 0},
    {"Palette", "Color12", SettingKind::Color, &PaletteColors[11], 0x004080, 0.0, 0},
    {"Palette", "Color13", SettingKind::Color, &PaletteColors[12], 0x00FF00, 0.0, 0},
    {"Palette", "Color14", SettingKind::Color, &PaletteColors[13], 0x008000, 0.0, 0},
    {"Palette", "Color15", SettingKind::Color, &PaletteColors[14], 0xFF8080, 0.0, 0},
    {"Palette", "Color16", SettingKind::Color, &PaletteColors[15], 0x00FFFF, 0.0, 0},
    {"Options", "SelectMode", SettingKind::Int, &SelectMode, 0, 0.0, 0, 0, 1},
    {"Options", "Metric", SettingKind::Int, &Metric, kMetricDefault, 0.0, 0},
    {"Options", "GridX", SettingKind::Int, &GridX, kGridDefault, 0.0, 0, 8, 2560},
    {"Options", "GridY", SettingKind::Int, &GridY, kGridDefault, 0.0, 0, 8, 2560},
    {"Options", "SnapX", SettingKind::Int, &SnapX, kGridDefault, 0.0, 0, 8, 2560},
    {"Options", "SnapY", SettingKind::Int, &SnapY, kGridDefault, 0.0, 0, 8, 2560},
    {"Options", "RoundedRadius", SettingKind::Int, &RoundedRadius, 16, 0.0, 0, kShortLo, kShortHi},
    {"Options", "EnableConPts", SettingKind::Int, &EnableConPts, 1, 0.0, kReadOnly},
    {"Options", "AttachMode", SettingKind::Int, &AttachMode, 1, 0.0, 0, kShortLo, kShortHi},
    {"Options", "ConnectorJogs", SettingKind::Int, &ConnectorJogs, 1, 0.0, 0},
    {"Options", "ConnectorJogRadius", SettingKind::Int, &ConnectorJogRadius, 18, 0.0, 0, kJogRadiusLo, kJogRadiusHi},
    {"Options", "JunctionDots", SettingKind::Int, &JunctionDots, 0, 0.0, 0},
    {"Options", "EnableOldBranchLabels", SettingKind::Int, &EnableOldBranchLabels, 0, 0.0, 0},
    {"Options", "OversizeTextRect", SettingKind::Int, &OversizeTextRect, 1, 0.0, 0},
    {"Options", "ShowRulers", SettingKind::Int, &ShowRulers, 1, 0.0, 0},
    {"Options", "ShowConnectionPoints", SettingKind::Int, &ShowConnectionPoints, 0, 0.0, 0},
    {"Options", "ShowStatusBar", SettingKind::Int, &ShowStatusBar, 1, 0.0, 0},
    {"Options", "ShowConnectionGuides", SettingKind::Int, &ShowConnectionGuides, 0, 0.0, 0},
    {"Options", "ShowPropertyBar", SettingKind::Int, &ShowPropertyBar, 1, 0.0, 0},
    {"Options", "ShowStdToolBar", SettingKind::Int, &ShowStdToolBar, 1, 0.0, 0},
    {"Options", "ShowPage", SettingKind::Int, &ShowPage, 1, 0.0, 0},
    {"Options", "CollapsedStyleBar", SettingKind::Int, &CollapsedStyleBar, 0, 0.0, 0},
    {"Options", "AutoOpen", SettingKind::Int, &AutoOpen, 1, 0.0, 0},
    {"Options", "ShowGrid", SettingKind::Int, &ShowGrid, 1, 0.0, 0},
    {"Options", "ShowGridAsDots", SettingKind::Int, &ShowGridAsDots, 1, 0.0, 0},
    {"Options", "AlignToGrid", SettingKind::Int, &AlignToGrid, 1, 0.0, 0},
    {"Options", "AlignToGridConPts", SettingKind::Int, &AlignToGridConPts, 0, 0.0, 0},
    {"Options", "RemindStyles", SettingKind::Int, &RemindStyles, 1, 0.0, 0},
    {"Options", "WarnNoUndoScale", SettingKind::Int, &WarnNoUndoScale, 1, 0.0, 0},
    {"Options", "WarnNoUndoStyles", SettingKind::Int, &WarnNoUndoStyles, 1, 0.0, 0},
    {"Options", "WarnOutsideMargins", SettingKind::Int, &WarnOutsideMargins, 1, 0.0, 0},
    {"Options", "AutoEditOnCreate", SettingKind::Int, &AutoEditOnCreate, 0, 0.0, 0},
    {"Options", "Zoom1", SettingKind::Int, &Zoom[0], 25, 0.0, 0},
    {"Options", "Zoom2", SettingKind::Int, &Zoom[1], 50, 0.0, 0},
    {"Options", "Zoom3", SettingKind::Int, &Zoom[2], 80, 0.0, 0},
    {"Options", "Zoom4", SettingKind::Int, &Zoom[3], 100, 0.0, 0},
    {"Options", "Zoom5", SettingKind::Int, &Zoom[4], 150, 0.0, 0},
    {"Options", "Zoom6", SettingKind::Int, &Zoom[5], 200, 0.0, 0},
    {"Options", "ExpPct", SettingKind::Int, &ExpPct, 100, 0.0, 0},
    {"Options", "ExpAntialias", SettingKind::Int, &ExpAntialias, 1, 0.0, 0},
    {"Options", "ExpTransp", SettingKind::Int, &ExpTransp, 0, 0.0, 0},
    {"Options", "PageColor", SettingKind::Color, &PageColor, 0xFFFFFF, 0.0, 0},
    {"Options", "OffPageColor", SettingKind::Color, &OffPageColor, 0xFCFCCC, 0.0, 0},
    {"Options", "MarginsColor", SettingKind::Color, &MarginsColor, 0x808080, 0.0, 0},
    {"Options", "GridColor", SettingKind::Color, &GridColor, 0xC0C0C0, 0.0, 0},
    {"Options", "HandleColor", SettingKind::Color, &HandleColor, 0x0000FF, 0.0, 0},
    {"Options", "ReshapeHandleColor", SettingKind::Color, &ReshapeHandleColor, 0x00FFFF, 0.0, 0},
    {"Options", "ConPtColor", SettingKind::Color, &ConPtColor, 0x0494FC, 0.0, 0},
    {"Options", "AutoLabelDecision", SettingKind::Int, &AutoLabelDecision, 0, 0.0, 0},
    {"Options", "AutoLabelOnCreate", SettingKind::Int, &AutoLabelOnCreate, 1, 0.0, 0},
    {"Options", "AutoLabelDecisionTxt", SettingKind::Text, &AutoLabelDecisionTxt, 0, 0.0, 0},
    {"Options", "SnapToConLblSlots", SettingKind::Int, &SnapToConLblSlots, 1, 0.0, 0},
    {"Options", "SnapToFlwLblSlots", SettingKind::Int, &SnapToFlwLblSlots, 1, 0.0, 0},
    {"Options", "SnapToLatLblSlots", SettingKind::Int, &SnapToLatLblSlots, 1, 0.0, 0},
    {"Options", "SnapToFlows", SettingKind::Int, &SnapToFlows, 1, 0.0, 0},
    {"Options", "SnapToFigLblPrimarySlotOnly", SettingKind::Int, &SnapToFigLblPrimarySlotOnly, 1, 0.0, 0},
    {"Options", "EnableAutoOrthogonal", SettingKind::Int, &EnableAutoOrthogonal, 1, 0.0, kReadOnly},
    {"Options", "AutoStapleLabels", SettingKind::Int, nullptr, 2, 0.0, kTemporary},
    {"Options", "SnapToFigLblSlots", SettingKind::Int, &SnapToFigLblSlots, 2, 0.0, 0},
    {"Options", "FigLblPrimarySector", SettingKind::Int, &FigLblPrimarySector, 8, 0.0, 0, kLabelSectorLo, kLabelSectorHi},
    {"Options", "PreviewSave", SettingKind::Int, &PreviewSave, 1, 0.0, 0},
    {"Options", "ConPointMarks", SettingKind::Int, &ConPointMarks, 0, 0.0, 0, 0, 1},
    {"Options", "ScaleImport", SettingKind::Int, &ScaleImport, 100, 0.0, 0},
    {"Options", "HandleSize", SettingKind::Int, &HandleSize, 7, 0.0, 0, 3, kHandleSizeHi},
    {"Options", "HtmlExtension", SettingKind::Text, &HtmlExtension, 0, 0.0, 0},
    {"Options", "HtmlFolder", SettingKind::Text, &HtmlFolder, 0, 0.0, 0},
    {"Options", "HtmlScale", SettingKind::Int, &HtmlScale, 100, 0.0, 0},
    {"Options", "HtmlQuality", SettingKind::Int, &HtmlQuality, 85, 0.0, 0},
    {"Options", "HtmlColorBits", SettingKind::Int, &HtmlColorBits, 24, 0.0, 0},
    {"Options", "HtmlInclDiagrams", SettingKind::Int, &HtmlInclDiagrams, 1, 0.0, 0},
    {"Options", "HtmlInclDocs", SettingKind::Int, &HtmlInclDocs, 0, 0.0, 0},
    {"Options", "HtmlInclURLs", SettingKind::Int, &HtmlInclURLs, 1, 0.0, 0},
    {"Options", "BitmapBackgroundColor", SettingKind::Color, &BitmapBackgroundColor, 0xFFFFFF, 0.0, 0},
    {"Options", "AutoStyleButtons", SettingKind::Int, &AutoStyleButtons, 1, 0.0, 0},
    {"Options", "ShowStyleBarCombos", SettingKind::Int, &ShowStyleBarCombos, 1, 0.0, 0},
    {"Options", "HTMLGraphicFormat", SettingKind::Int, &HTMLGraphicFormat, 4, 0.0, 0},
    {"Preferences", "FullPathCaptions", SettingKind::Int, &FullPathCaptions, 0, 0.0, 0},
    {"Preferences", "UseWizard", SettingKind::Int, &UseWizard, 1, 0.0, 0},
    {"Preferences", "LimitedWorkspace", SettingKind::Int, &LimitedWorkspace, 1, 0.0, 0},
    {"Preferences", "AutoDeleteOrphanCons", SettingKind::Int, &AutoDeleteOrphanCons, 1, 0.0, 0},
    {"Preferences", "UndoableNavigation", SettingKind::Int, &UndoableNavigation, 1, 0.0, 0},
    {"Preferences", "ShadowColor", SettingKind::Color, &ShadowColor, 0x000000, 0.0, 0},
    {"Preferences", "ShadowX", SettingKind::Int, &ShadowX, 8, 0.0, 0, kShortLo, kShortHi},
    {"Preferences", "ShadowY", SettingKind::Int, &ShadowY, 8, 0.0, 0, kShortLo, kShortHi},
    {"Preferences", "ShadowBlurRadius", SettingKind::Int, &ShadowBlurRadius, 4, 0.0, 0, kShortLo, kShortHi},
    {"Preferences", "ShadowOpacity", SettingKind::Int, &ShadowOpacity, 153, 0.0, 0, kShortLo, kShortHi},
    {"Preferences", "SelectAfterFigureCreate", SettingKind::Int, &SelectAfterFigureCreate, 0, 0.0, 0},
    {"Preferences", "SelectAfterConnectorCreate", SettingKind::Int, &SelectAfterConnectorCreate, 0, 0.0, 0},
    {"Preferences", "DoubleClickEditsText", SettingKind::Int, &DoubleClickEditsText, 0, 0.0, 0},
    {"Preferences", "AutoSave", SettingKind::Int, &AutoSave, 0, 0.0, 0},
    {"Preferences", "AutoBackup", SettingKind::Int, &AutoBackup, 0, 0.0, 0},
    {"Preferences", "AutoSaveMinutes", SettingKind::Int, &AutoSaveMinutes, 10, 0.0, 0, 0, kAutoSaveMinutesHi},
    {"Preferences", "LastEndLen", SettingKind::Int, &LastEndLen, 36, 0.0, 0, 0, kEndLengthHi},
    {"Preferences", "LastEnd", SettingKind::Text, &LastEnd, 0, 0.0, 0},
    {"Preferences", "NonRectBounds", SettingKind::Int, &NonRectBounds, 1, 0.0, 0},
    {"Preferences", "ImportTranspEdges", SettingKind::Int, &ImportTranspEdges, 1, 0.0, 0},
    {"Preferences", "ImportCleanBackground", SettingKind::Int, &ImportCleanBackground, 1, 0.0, 0},
    {"Preferences", "SmartDefaults", SettingKind::Int, &SmartDefaults, 1, 0.0, 0},
    {"Preferences", "ShiftToSlide", SettingKind::Int, &ShiftToSlide, 0, 0.0, 0},
    {"Preferences", "SmartGrowth", SettingKind::Int, &SmartGrowth, 1, 0.0, 0},
    {"Preferences", "ResizeByStretching", SettingKind::Int, &ResizeByStretching, 1, 0.0, 0},
    {"Preferences", "ExportWholeLines", SettingKind::Int, &ExportWholeLines, 0, 0.0, 0},
    {"Preferences", "RelativeLinks", SettingKind::Int, &RelativeLinks, 1, 0.0, 0},
    {"Preferences", "PromptForApplyToGroups", SettingKind::Int, &PromptForApplyToGroups, 1, 0.0, 0},
    {"Preferences", "ApplyToGroups", SettingKind::Int, &ApplyToGroups, 0, 0.0, 0},
    {"Preferences", "FullColorIcons", SettingKind::Int, &FullColorIcons, 1, 0.0, kReadOnly},
    {"Preferences", "NoSplash", SettingKind::Int, &NoSplash, 0, 0.0, 0},
    {"Preferences", "DisplayQuality", SettingKind::Int, &DisplayQuality, 1, 0.0, 0},
    {"Options", "ExpType", SettingKind::Int, &ExpType, 0, 0.0, kWriteOnly},
    {"Options", "ImpType", SettingKind::Int, &ImpType, 0, 0.0, kWriteOnly},
    {"Options", "ExpDir", SettingKind::Text, &ExpDir, 0, 0.0, kWriteOnly},
    {"Options", "ImpDir", SettingKind::Text, &ImpDir, 0, 0.0, kWriteOnly},
    {"Options", "ClipEachObject", SettingKind::Int, &ClipEachObject, 0, 0.0, kWriteOnly},
};

// Keys only, with no sections, in the order CfgWriteAll writes them. This differs from kTable's
// load order: CropMarks comes before ScreenHeight, and ExpType and ImpType follow Zoom6. The
// read-only EnableConPts, EnableAutoOrthogonal and FullColorIcons and the temporary
// AutoStapleLabels are absent, so they are never written. The trailing nullptr ends the list. A
// key placed here without a matching kTable row would find nothing through FindSetting.
const char* const kWriteOrder[] = {
    "Left", "Top", "Right", "Bottom", "Length", "Flags", "MinimizedX", "MinimizedY", "MaximizedX",
    "MaximizedY", "CropMarks", "ScreenHeight", "OpenDir", "SaveAsDir", "LinkDir", "First",
    "LastUpdateCheck", "ChkUpReminderDays", "Color1", "Color2", "Color3", "Color4", "Color5",
    "Color6", "Color7", "Color8", "Color9", "Color10", "Color11", "Color12", "Color13", "Color14",
    "Color15", "Color16", "SelectMode", "Metric", "GridX", "GridY", "SnapX", "SnapY",
    "RoundedRadius", "ShowRulers", "ShowStatusBar", "ShowPropertyBar", "ShowStdToolBar",
    "ShowPage", "CollapsedStyleBar", "ShowConnectionPoints", "ShowConnectionGuides", "AutoOpen",
    "AttachMode", "ShowGrid", "ShowGridAsDots", "AlignToGrid", "AlignToGridConPts",
    "RemindStyles", "WarnNoUndoScale", "WarnNoUndoStyles", "WarnOutsideMargins",
    "AutoEditOnCreate", "Zoom1", "Zoom2", "Zoom3", "Zoom4", "Zoom5", "Zoom6", "ExpType",
    "ImpType", "ExpTransp", "ExpDir", "ImpDir", "ExpPct", "ExpAntialias", "PageColor",
    "OffPageColor", "MarginsColor", "GridColor", "HandleColor", "ReshapeHandleColor",
    "ConPtColor", "ConnectorJogs", "ConnectorJogRadius", "JunctionDots", "SnapToConLblSlots",
    "SnapToFlwLblSlots", "SnapToLatLblSlots", "SnapToFigLblSlots", "SnapToFlows",
    "FigLblPrimarySector", "SnapToFigLblPrimarySlotOnly", "EnableOldBranchLabels",
    "OversizeTextRect", "AutoLabelDecision", "AutoLabelDecisionTxt", "AutoLabelOnCreate",
    "PreviewSave", "ClipEachObject", "ConPointMarks", "ScaleImport", "HandleSize",
    "HtmlExtension", "HtmlFolder", "HtmlScale", "HtmlQuality", "HtmlColorBits",
    "HtmlInclDiagrams", "HtmlInclDocs", "HtmlInclURLs", "BitmapBackgroundColor",
    "AutoStyleButtons", "ShowStyleBarCombos", "HTMLGraphicFormat", "FullPathCaptions",
    "UseWizard", "LimitedWorkspace", "AutoDeleteOrphanCons", "UndoableNavigation", "ShadowX",
    "ShadowY", "ShadowColor", "ShadowBlurRadius", "ShadowOpacity", "SelectAfterFigureCreate",
    "SelectAfterConnectorCreate", "DoubleClickEditsText", "AutoSave", "AutoSaveMinutes",
    "AutoBackup", "LastEndLen", "LastEnd", "NonRectBounds", "ImportTranspEdges",
    "ImportCleanBackground", "SmartDefaults", "ShiftToSlide", "SmartGrowth", "ResizeByStretching",
    "ExportWholeLines", "RelativeLinks", "PromptForApplyToGroups", "ApplyToGroups", "NoSplash",
    "DisplayQuality",
    nullptr,
};
} // namespace

// Checks the range first, then the set. Both bounds are widened to int64_t, so for a Time row a
// value past INT_MAX still passes while one below lo fails. For example, HandleSize has lo 3 and
// hi 32767, so 2 and 40000 fail and 7 passes.
bool SettingValueValid(const SettingDef& d, int64_t value)
{
    // Times are 64-bit: only their lower bound applies.
    if (value < d.lo || (d.kind != SettingKind::Time && value > d.hi))
        return false;
    // No row in kTable gives a set, so for these rows the range alone decides.
    if (!d.set)
        return true;
    // Walks the list up to its kEndOfSet sentinel, so a set must end with it or the walk runs past
    // the array. Because INT_MIN ends the list, INT_MIN itself can never be a member.
    for (const int* v = d.set; *v != kEndOfSet; ++v)
        if (*v == value)
            return true;
    // A value in range but not listed is invalid, just like an out-of-range value.
    return false;
}

const SettingDef* SettingsTableBegin()
{
    // The first row; together with SettingsTableEnd it forms the range that SettingsTable()
    // iterates in load order.
    return kTable;
}

const SettingDef* SettingsTableEnd()
{
    // One past the last row, counted by sizeof at compile time, so adding a row needs no separate
    // count.
    return kTable + sizeof kTable / sizeof kTable[0];
}

const char* const* SettingsWriteOrder()
{
    // Callers stop at the null entry, because the array's length is not passed.
    return kWriteOrder;
}

const SettingDef* FindSetting(const char* key)
{
    // Linear search by key alone, ignoring the section, that returns the first match. The keys in
    // kTable are distinct, so a new row must not reuse a key from another section or it would be
    // shadowed. key must not be null, as strcmp requires.
    for (const SettingDef& d : kTable)
        if (std::strcmp(d.key, key) == 0)
            return &d;
    // Returns null for an unknown key, which the caller must check before use.
    return nullptr;
}

// Works in two passes. First, every row with a variable takes its row default; then the
// locale-dependent and text defaults that rows cannot express are filled in. The order matters:
// Metric is set before the grid values that depend on it, and g_nShowPageState is copied only
// after ShowPage has been reset.
void ResetSettings()
{
    for (const SettingDef& d : kTable) {
        // Skips the AutoStapleLabels temporary, whose var is null.
        if (!d.var)
            continue;
        switch (d.kind) {
        // Negative defaults become 0. In kTable only the kGridDefault and kMetricDefault sentinels
        // are negative, and the steps after the loop replace those zeros.
        case SettingKind::Int: *static_cast<int*>(d.var) = d.defInt < 0 ? 0 : d.defInt; break;
        // Color defaults sit in defInt and the cast keeps their bits; for example, OffPageColor
        // gets 0xFCFCCC.
        case SettingKind::Color: *static_cast<COLORREF*>(d.var) = COLORREF(d.defInt); break;
        // Only ScreenHeight takes this branch, and it gets 9.0.
        case SettingKind::Real: *static_cast<double*>(d.var) = d.defReal; break;
        // Text rows have no default field, so every string is emptied. AutoLabelDecisionTxt and
        // LastEnd get their defaults after the loop, and the others stay empty.
        case SettingKind::Text: static_cast<std::string*>(d.var)->clear(); break;
        // LastUpdateCheck goes back to 0, widened from defInt.
        case SettingKind::Time: *static_cast<int64_t*>(d.var) = d.defInt; break;
        }
    }
    // Resolves kMetricDefault: 1 when the locale measures in metric units, else 0.
    Metric = SystemUsesMetric() ? 1 : 0;
    // For example, a metric locale gives Metric 1 and a spacing of 50; otherwise the spacing is
    // 32. Both lie inside the 8..2560 range of the four rows, so a reset never gives a value the
    // range check rejects.
    const int grid = Metric ? 50 : 32;
    GridX = GridY = SnapX = SnapY = grid;
    // Two sections, each opened by "\sect "; each doubled backslash in the literal is a single
    // backslash in the string.
    AutoLabelDecisionTxt = "\\sect y\\sect n";
    LastEnd = "block";
    // Runs last so that it copies the ShowPage value just reset, not the one from before the call.
    g_nShowPageState = ShowPage;
}
