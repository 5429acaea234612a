/*
 * Applies the option sheet's values to the global settings and to the open diagram windows.
 * ApplyOptionValues runs four store steps in a fixed order. Each step writes only the settings
 * that changed and raises flags in a shared FollowUps record. RunFollowUps then performs each
 * flagged follow-up once: refilling the zoom box, recomputing scroll sizes, re-laying out pages,
 * showing a note, resetting the autosave timer, refreshing titles, repainting style samples and
 * redrawing. Both entry points start from the current settings, run the sheet and apply the values
 * only when it returns true.
 */
#include "frame/ui/OptionsCommand.h"

#include "platform/Prompt.h"
#include "core/MsgBox.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "core/UIMode.h"
#include "dialogs/options/COptionsSheet.h"
#include "document/CKavoDoc.h"
#include "document/PageLayout.h"
#include "editing/ui/CKavoView.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/CStyleBar.h"
#include "render/CZoomMapping.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

#include <algorithm>
#include <cmath>
#include <set>

namespace {
constexpr int kCmdOptions = 33082;
constexpr int kCmdZoomBox = 32779;
constexpr int kCmdCollapsedStyles = 36565;
constexpr UINT IDS_CONPT_COLOR_UNUSED = 724;
constexpr int kGeneralLimitedWorkspace = 18, kGeneralFullPath = 19, kGeneralDisplayQuality = 22;
constexpr int kViewStatusBar = 0, kViewRulers = 4;
constexpr int kColorConPts = 6;
// A screen height within the field's rounding of the old one is the old one.
constexpr double kHeightTolerance = 0.001;

// Only MDI children whose widget is a CKavoView count; other sub-windows are skipped.
std::vector<CKavoView*> Views(CMainFrame& frame)
{
    std::vector<CKavoView*> views;
    for (QMdiSubWindow* child : frame.MdiArea()->subWindowList())
        if (auto* v = qobject_cast<CKavoView*>(child->widget()))
            views.push_back(v);
    return views;
}

// A set, so a document shown in several windows is handled once per follow-up.
std::set<CKavoDoc*> Documents(CMainFrame& frame)
{
    std::set<CKavoDoc*> docs;
    for (CKavoView* v : Views(frame))
        if (v->GetDocument())
            docs.insert(v->GetDocument());
    return docs;
}

// Stores a plain value when it differs; whether it did.
template <class T>
bool StoreIfChanged(T& setting, const T& wanted)
{
    // A value equal to the current one writes nothing and raises no follow-up.
    if (setting == wanted)
        return false;
    setting = wanted;
    return true;
}

void RefillZoomBox(CMainFrame& frame)
{
    frame.RelabelZoomMenu();
    auto* box = qobject_cast<QComboBox*>(frame.GetBarControlForCmd(kCmdZoomBox));
    if (!box)
        return;
    // The typed text is read before clear() and put back after the refill; each zoom value becomes
    // an item such as "150%".
    const QString typed = box->currentText();
    box->clear();
    for (int z : Zoom)
        box->addItem(QString("%1%").arg(z));
    box->setEditText(typed);
}

// The samples are drawn at each paint: the collapsed bar's figure-style
// control, or the style bar's own buttons.
void RepaintStyleSamples(CMainFrame& frame)
{
    // Which widget holds the samples depends on CollapsedStyleBar at the time of the call. Its
    // children are updated too, since each paints its own sample.
    QWidget* samples = CollapsedStyleBar ? frame.GetBarControlForCmd(kCmdCollapsedStyles) : frame.StyleBar();
    if (!samples)
        return;
    samples->update();
    for (QWidget* child : samples->findChildren<QWidget*>())
        child->update();
}

struct FollowUps {
    // The store steps set these flags and only RunFollowUps reads them, so a follow-up raised by
    // several changes still runs once.
    bool redraw = false, rescale = false, relayout = false, titles = false, autosave = false, zoom = false,
         styles = false, conPtNote = false;
};

void StoreGeneral(const OptionValues& w, FollowUps& f)
{
    // A change of the metric setting both re-lays out the pages and redraws.
    if (StoreIfChanged(Metric, w.metric))
        f.relayout = f.redraw = true;
    StoreIfChanged(ScaleImport, w.scaleImport);
    const auto items = GeneralOptionItems();
    for (int i = 0; i < kGeneralItems; ++i) {
        const OptionCheckItem& item = items[size_t(i)];
        // Items whose check already matches the wanted value are skipped, so only toggled items
        // raise follow-ups.
        if (OptionItemChecked(item) == w.general[size_t(i)])
            continue;
        *item.setting = OptionItemValue(item, w.general[size_t(i)]);
        // Using |= keeps a flag that an earlier item already raised.
        f.rescale |= i == kGeneralLimitedWorkspace;
        f.titles |= i == kGeneralFullPath;
        if (i == kGeneralDisplayQuality)
            f.styles = f.redraw = true;
    }
}

void StoreView(CMainFrame& frame, const OptionValues& w, FollowUps& f)
{
    if (StoreIfChanged(ShowGridAsDots, w.gridDots))
        f.redraw = true;
    const auto items = ViewOptionItems();
    for (int i = 0; i < kViewItems; ++i) {
        const OptionCheckItem& item = items[size_t(i)];
        if (OptionItemChecked(item) == w.view[size_t(i)])
            continue;
        // The bars' own toggle commands flip their settings: the value is
        // not stored here as well, or the second flip would undo the first.
        if (const int toggle = ViewItemToggleCommand(i)) {
            frame.OnCommand(toggle);
            continue;
        }
        *item.setting = OptionItemValue(item, w.view[size_t(i)]);
        // The status bar is shown or hidden at once from the stored setting, and the rulers
        // repaint each view's frame immediately. All other view items only ask for the common
        // redraw.
        if (i == kViewStatusBar)
            frame.statusBar()->setVisible(ShowStatusBar != 0);
        else if (i == kViewRulers)
            for (CKavoView* v : Views(frame))
                v->RedrawFrameNow();
        else
            f.redraw = true;
    }
}

void StoreZoomAndColors(CKavoDoc* active, const OptionValues& w, FollowUps& f)
{
    int zoom[6];
    // The six wanted values are copied into a local table so that they can be compared with Zoom
    // and passed through SortZoomTable before they replace it.
    std::copy(w.zoom.begin(), w.zoom.end(), zoom);
    if (!std::equal(zoom, zoom + 6, Zoom)) {
        SortZoomTable(zoom);
        std::copy(zoom, zoom + 6, Zoom);
        f.zoom = true;
    }
    // Example: 11.2500 against 11.2504 differs by 0.0004, which is within 0.001, so neither the
    // height nor any follow-up changes.
    if (std::fabs(w.screenHeight - ScreenHeight) > kHeightTolerance) {
        ScreenHeight = w.screenHeight;
        f.rescale = f.redraw = true;
    }
    const auto colors = OptionColors();
    for (int i = 0; i < kOptionColors; ++i)
        if (StoreIfChanged(*colors[size_t(i)].setting, w.colors[size_t(i)])) {
            // Handle and reshape brushes are made from the settings at each
            // drawing: the redraw shows them.
            f.redraw = true;
            // The note is raised only for the connection-point colour, and only when there is no
            // active document or it is not showing connection points.
            f.conPtNote |= i == kColorConPts && !(active && active->IsShowingConPts());
        }
}

void StoreSaveAndLabels(const OptionValues& w, FollowUps& f)
{
    StoreIfChanged(AutoBackup, w.autoBackup);
    f.autosave |= StoreIfChanged(AutoSave, w.autoSave);
    f.autosave |= StoreIfChanged(AutoSaveMinutes, w.autoSaveMinutes);
    StoreIfChanged(AutoLabelDecision, w.autoLabelDecision);
    // Branch labels are compared as a split list, so the joined text is rewritten only when the
    // list itself differs.
    if (SplitBranchLabels(AutoLabelDecisionTxt) != w.branchLabels)
        AutoLabelDecisionTxt = JoinBranchLabels(w.branchLabels);
}

void RunFollowUps(CMainFrame& frame, const FollowUps& f)
{
    if (f.zoom)
        RefillZoomBox(frame);
    if (f.rescale)
        for (CKavoView* v : Views(frame))
            v->SetScrollSizesForView(v->GetViewAnchorPoint(kAnchorTopLeft), float(v->GetZoomFactor()));
    if (f.relayout) {
        const std::set<CKavoDoc*> docs = Documents(frame);
        UpdateAllPageLayouts(std::vector<CKavoDoc*>(docs.begin(), docs.end()));
    }
    if (f.conPtNote)
        MsgBoxResPrintf(MB_ICONINFORMATION, IDS_CONPT_COLOR_UNUSED);
    if (f.autosave)
        frame.ResetAutoSaveTimer();
    // Each document that has a path gets the same path set again before the frame titles are
    // refreshed; documents without a path are left alone.
    if (f.titles) {
        for (CKavoDoc* d : Documents(frame))
            if (!d->GetPathName().empty())
                d->SetPathName(d->GetPathName(), false);
        frame.RefreshFrameTitles();
    }
    if (f.styles)
        RepaintStyleSamples(frame);
    // The redraw runs after every other follow-up, once per document.
    if (f.redraw)
        for (CKavoDoc* d : Documents(frame))
            d->UpdateAllViews(nullptr, 0, nullptr);
}
} // namespace

void ApplyOptionValues(CMainFrame& frame, const OptionValues& wanted)
{
    FollowUps f;
    StoreGeneral(wanted, f);
    StoreView(frame, wanted, f);
    StoreZoomAndColors(frame.GetActiveDocument(), wanted, f);
    StoreSaveAndLabels(wanted, f);
    RunFollowUps(frame, f);
    // The settings are saved on every apply, even when nothing changed.
    CfgSaveAll();
}

void RunOptionsOnZoomPage(CMainFrame& frame)
{
    OptionValues wanted = OptionValues::FromSettings();
    // This follows the same flow as the Options command, but the sheet opens on its zoom page.
    if (RunOptionsSheet(&frame, wanted, kOptionsZoomPage))
        ApplyOptionValues(frame, wanted);
}

void InstallOptionsCommand(CMainFrame& frame)
{
    frame.Commands().SetHandler(kCmdOptions, [&frame] {
        DiagPrintf("USER  Modify preferences\n");
        // Any open text editor is closed before the settings are read into the sheet.
        CloseActiveTextEditor();
        OptionValues wanted = OptionValues::FromSettings();
        if (RunOptionsSheet(&frame, wanted))
            ApplyOptionValues(frame, wanted);
    });
}
