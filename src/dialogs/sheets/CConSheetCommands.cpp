/*
 * Opens the connector sheets. OnConProperties gathers the selected connectors, marks which values
 * differ among them and opens the properties sheet from the first selected connector's style and
 * properties, with its screen rectangle when it is the only one and visible. OnEditConStyles ends
 * any drawing, enters a UI mode, picks the style to show, shows the styles hint while RemindStyles
 * asks for it, and opens the styles sheet. The chosen style is kept in the document for the next
 * opening.
 */
#include "dialogs/sheets/CConSheetCommands.h"

#include "core/AppContext.h"
#include "core/Settings.h"
#include "core/StringHelpers.h"
#include "core/Trace.h"
#include "core/UIMode.h"
#include "dialogs/CMessageDlgs.h"
#include "dialogs/sheets/CConStylesSheet.h"
#include "dialogs/sheets/CConTabSheet.h"
#include "document/CConnector.h"
#include "document/CKavoDoc.h"
#include "editing/ui/CKavoView.h"
#include "platform/Prompt.h"
#include "shapes/CConStylesLibrary.h"

#include <vector>

namespace {
constexpr int kAnyConnector = 3, kGroupScope = 2;
constexpr UINT IDS_REMIND_STYLES = 651;

// Keeps only connectors, in selection order; other selected objects are skipped.
std::vector<const CConnector*> SelectedConnectors(const CKavoDoc& doc)
{
    std::vector<const CConnector*> cons;
    for (const CDiagObj* o : *doc.m_pSelList)
        if (o->GetType() == kObjConnector)
            cons.push_back(static_cast<const CConnector*>(o));
    return cons;
}

// Which values differ between the first connector and the others; the flow
// stamp's values only among connectors that carry one.
void FindDiffers(const CConnector& a, const std::vector<const CConnector*>& cons, int differs[kDiffCount])
{
    // Entries are only ever set, never cleared, so the caller starts with zeros. Each connector,
    // the first among them, is compared with the first.
    const CConProps& p = a.m_props;
    for (const CConnector* c : cons) {
        const CConProps& q = c->m_props;
        differs[kDiffStyle] |= c->m_nStyle != a.m_nStyle;
        differs[kDiffEnd1Size] |= q.End1Length != p.End1Length;
        differs[kDiffEnd2Size] |= q.End2Length != p.End2Length;
        differs[kDiffLineWidth] |= q.LineWidth != p.LineWidth;
        differs[kDiffEndBorder] |= q.EndBorderWidth != p.EndBorderWidth;
    }
    const CConProps* flow = nullptr;
    for (const CConnector* c : cons) {
        const CConProps& q = c->m_props;
        // Connectors with FIType -1 have no flow stamp and are skipped; the first with one is the
        // reference. With one stamped connector among three, the flow entries stay 0.
        if (q.FIType == -1)
            continue;
        if (!flow) {
            flow = &q;
            continue;
        }
        differs[kDiffFlowSize] |= q.FISize != flow->FISize;
        differs[kDiffFlowBorder] |= q.FIBdrWidth != flow->FIBdrWidth;
        differs[kDiffFlowSpacing] |= q.FISpacing != flow->FISpacing;
    }
}
} // namespace

bool ConnectorOnScreen(const CKavoDoc& doc, const CConnector& con, CRect& screen)
{
    const CKavoView* view = GetActiveKavoView();
    // False when there is no active view or it shows another document.
    if (!view || view->GetDocument() != &doc)
        return false;
    CRect client = view->LogicalRectToClient(con.GetEndsRect());
    // Normalizing gives positive width and height whatever the mapping did to the corners.
    client.NormalizeRect();
    // Only the top-left corner is mapped to the screen; width and height are kept.
    const QPoint at = view->viewport()->mapToGlobal(QPoint(client.left, client.top));
    screen = CRect(at.x(), at.y(), at.x() + client.Width(), at.y() + client.Height());
    return true;
}

void OnConProperties(CKavoDoc& doc, QWidget* parent, int startPage)
{
    DiagPrintf("USER  OnConProperties\n");
    // The first connector comes from GetFirstSelCon, not from the front of the list; without it or
    // any selected connector nothing opens.
    const CConnector* first = doc.GetFirstSelCon(kAnyConnector, kGroupScope);
    const std::vector<const CConnector*> cons = SelectedConnectors(doc);
    if (!first || cons.empty())
        return;
    int differs[kDiffCount] = {};
    FindDiffers(*first, cons, differs);
    CRect ends;
    // A screen rectangle is passed only for a single connector visible in the document's active
    // view.
    const bool single = cons.size() == 1 && ConnectorOnScreen(doc, *first, ends);
    CCPTabSheet sheet(parent, &doc, first->m_nStyle, first->m_props, cons.size() > 1, differs,
                      single ? &ends : nullptr);
    if (startPage >= 0)
        sheet.SetStartPage(startPage);
    sheet.DoModal();
}

namespace {
// The style all selected connectors share, -1 when none is selected or
// they differ.
int SharedSelectedStyle(const CKavoDoc& doc)
{
    const std::vector<const CConnector*> cons = SelectedConnectors(doc);
    if (cons.empty())
        return -1;
    for (const CConnector* c : cons)
        if (c->m_nStyle != cons.front()->m_nStyle)
            return -1;
    return cons.front()->m_nStyle;
}
} // namespace

void OnEditConStyles(CKavoDoc& doc, QWidget* parent, int style)
{
    DiagPrintf("USER  OnEditConStyles\n");
    const CConStylesLibrary& lib = doc.m_conStyles;
    // Whatever was being drawn goes; the view is back in its select mode.
    if (IAppContext* context = GetAppContext(); context && context->GetActiveView())
        context->GetActiveView()->EndRubberFigure(true, true);
    EnterUIMode(6, 0);
    // Example: current style -1, last shown 4, and all selected connectors share style 2: the
    // sheet opens at 2.
    if (style == -1) {
        style = doc.m_nCurConStyle >= 0 ? doc.m_nCurConStyle : doc.m_nLastConStyleShown;
        if (const int shared = SharedSelectedStyle(doc); shared >= 0)
            style = shared;
    }
    // An index past the library becomes -1, then 0 when the library has styles; an empty library
    // keeps -1.
    if (style >= lib.GetCount())
        style = -1;
    if (style == -1 && lib.GetCount() > 0)
        style = 0;
    // Stored before the sheet opens, so the next opening falls back to it.
    doc.m_nLastConStyleShown = style;
    RemindAboutStyles(parent);
    CCSTabSheet sheet(parent, &doc, style);
    sheet.DoModal();
}

void RemindAboutStyles(QWidget* parent)
{
    if (!RemindStyles)
        return;
    CHintDlg hint(parent);
    LoadCStringRes(hint.m_strText, IDS_REMIND_STYLES);
    // Once is usually enough: the box starts ticked.
    hint.m_bDontShow = TRUE;
    hint.DoModal();
    // A ticked box turns the reminder off; an unticked one keeps it on.
    RemindStyles = hint.m_bDontShow ? 0 : 1;
}
