// Connection-point editing (UI mode 7): a click on a figure adds a point
// there, a press on a point drags it over its figure (its square drawn
// inverted), and the context menu deletes, adds or opens the properties of
// the point under the pointer. Each change is one undo step.
#include "editing/ui/CKavoView.h"
#include "editing/ui/ViewContextMenu.h"
#include "editing/ui/ViewCursors.h"

#include "core/GridSnap.h"
#include "core/MessageBeep.h"
#include "core/Settings.h"
#include "core/StringHelpers.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "editing/GestureRules.h"
#include "platform/CPainterDC.h"
#include "platform/Prompt.h"

#include <QMenu>

#include <algorithm>

namespace {
// Resource text ids that ResText turns into the status-line messages and the menu labels.
constexpr int kIdsDragConPt = 11901, kIdsAddConPt = 11902, kIdsConPtIdle = 11903, kIdsConPtProps = 11904,
              kIdsMenuAdd = 2041, kIdsMenuDelete = 2042;
// Command ids carried in each menu action's data; OnConPtCommand switches on these same values, so
// a menu built by a hook must return them unchanged.
constexpr int kCmdDeleteConPt = 32811, kCmdAddConPt = 32812, kCmdConPtProps = 32813;
// Half the side of the square that marks a dragged point, in pixels.
constexpr int kConPtSquareHalf = 3;

// Optional hooks installed through the setters below. While the menu runner is null, RunConPtMenu
// falls back to the built-in QMenu, and OnConPtContextMenu may hand the menu to the view's
// context-menu hook.
CKavoView::ConPtMenuRunner g_conPtMenu = nullptr;
// While null, the properties command only selects the figure.
CKavoView::ConPtSheetOpener g_conPtSheet = nullptr;

// Runs a modal menu and returns the chosen command id, or 0 when it closes with nothing chosen.
// Delete is listed only when a point lies under the pointer; properties is always enabled.
int ShowConPtMenu(CKavoView& view, const CPoint& client, const CKavoView::ConPtMenuItems& items)
{
    QMenu menu(&view);
    // The command id is stored in the action's data, so the action that exec returns maps straight
    // back to a command.
    const auto add = [&menu](int text, int command, bool enabled) {
        QAction* a = menu.addAction(QString::fromLatin1(ResText(text).c_str()));
        a->setData(command);
        a->setEnabled(enabled);
    };
    if (items.hasPoint)
        add(kIdsMenuDelete, kCmdDeleteConPt, items.deleteEnabled);
    add(kIdsMenuAdd, kCmdAddConPt, items.addEnabled);
    add(kIdsConPtProps, kCmdConPtProps, true);
    // exec needs screen coordinates, so the client point is mapped through the viewport, which is
    // the widget the view draws into.
    QAction* chosen = menu.exec(view.viewport()->mapToGlobal(QPoint(client.x, client.y)));
    return chosen ? chosen->data().toInt() : 0;
}
} // namespace

void CKavoView::SetConPtMenuRunner(ConPtMenuRunner runner)
{
    g_conPtMenu = runner;
}

void CKavoView::SetConPtSheetOpener(ConPtSheetOpener opener)
{
    g_conPtSheet = opener;
}

CFigure* CKavoView::ConPtFigAt(const CPoint& pt)
{
    // The handle size in client pixels becomes a logical tolerance, rounded to nearest and at
    // least 1: a logical length of 2.6 gives 3, and 0.3 gives 0, which is raised to 1.
    m_nHitTolerance = std::max(1, int(ClientLenToLogical(int(HandleSize)) + 0.5));
    // Without a document there is nothing to hit, so the result is null.
    return m_pDoc ? m_pDoc->FindTopFig(pt.x, pt.y, m_nHitTolerance, false, false, nullptr, -1, 0, 0) : nullptr;
}

// Kept in the work space; a figure with high bit 4 takes its points on the
// centre line along its longer side.
CPoint CKavoView::SnapConPtPoint(const CFigure* fig, const CPoint& pt) const
{
    // The clamp comes first, so the centre-line rule below acts on a point already inside the work
    // space.
    CPoint p = ClampPtToWorkSpace(pt);
    // Example: for a rect 100 wide and 40 high the longer side is horizontal, so only y moves,
    // onto the centre line; x stays where the pointer is.
    if (fig && fig->HasFlags(0, 4)) {
        if (fig->m_rect.Height() > fig->m_rect.Width())
            p.x = fig->GetCenter().x;
        else
            p.y = fig->GetCenter().y;
    }
    return p;
}

// The dragged point's place: where it was, moved as far as the pointer has
// from the press, on the grid when the document snaps.
CPoint CKavoView::ConPtDragPlace(const CPoint& client) const
{
    CPoint at;
    // If the figure or the point can no longer be found, the plain pointer position is used.
    if (!m_pConPtFig || !m_pConPtFig->m_pConPts ||
        !m_pConPtFig->m_pConPts->GetConPtPoint(m_nDragConPt, m_pConPtFig->m_rect, at))
        return ClientPtToLogical(client);
    const CPoint from = ClientPtToLogical(m_ptConPtStart), to = ClientPtToLogical(client);
    // The point moves by the pointer's logical offset from the press, not to the pointer, so
    // grabbing it off-centre does not make it jump.
    at.Offset(to.x - from.x, to.y - from.y);
    if (m_pDoc->m_bAlignToGrid) {
        // The grid runs from the figure's corner.
        const CPoint corner = m_pConPtFig->m_rect.TopLeft();
        // Example: with corner x 13 and a step of 10, x is snapped as an offset from 13 and so
        // lands on 13 plus a multiple of 10.
        at.Offset(-corner.x, -corner.y);
        SnapToGridStep(at.x, m_pDoc->m_nSnapX);
        SnapToGridStep(at.y, m_pDoc->m_nSnapY);
        at.Offset(corner.x, corner.y);
    }
    // Applied after snapping, so the centre-line rule always wins over the grid.
    if (m_pConPtFig->HasFlags(0, 4)) {
        const CRect& r = m_pConPtFig->m_rect;
        if (r.Height() > r.Width())
            at.x = r.CenterPoint().x;
        else
            at.y = r.CenterPoint().y;
    }
    return at;
}

void CKavoView::DrawConPtSquare(const CPoint& logical)
{
    // Half the side in logical units; the square spans 2*half+1 units in each direction.
    const int half = ClientLenToLogical(kConPtSquareHalf);
    std::unique_ptr<CPainterDC> dc = GetClientDC();
    CPen pen(PS_SOLID, 1, 0);
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    // R2_NOT inverts the pixels under the outline, so drawing the same square a second time
    // restores them; every show is paired with a later erase.
    const int oldRop = dc->SetROP2(R2_NOT);
    dc->Rectangle(logical.x - half, logical.y - half, logical.x + half + 1, logical.y + half + 1);
    dc->SetROP2(oldRop);
    // The old brush is put back only if selecting the hollow brush returned one.
    if (oldBrush)
        dc->SelectObject(static_cast<CBrush*>(oldBrush));
    dc->SelectObject(oldPen);
    dc->Flush();
    viewport()->update();
}

void CKavoView::ShowConPtHover(bool show, const CPoint& logical)
{
    // The previous square is erased when hiding, or when it is shown again at a different place;
    // an unchanged place keeps it as it is.
    if (m_bConPtHoverShown && (!show || logical != m_ptConPtHover)) {
        DrawConPtSquare(m_ptConPtHover);
        m_bConPtHoverShown = 0;
    }
    if (!show || m_bConPtHoverShown)
        return;
    // Pending paints are flushed first, so a repaint that lands later cannot cover the inverted
    // square and spoil the inversion that erases it.
    FlushPaint();
    m_ptConPtHover = logical;
    DrawConPtSquare(logical);
    m_bConPtHoverShown = 1;
}

int CKavoView::OnConPtMouseMove(const CPoint& client)
{
    if (!m_pDoc)
        return 0;
    const CPoint pt = ClientPtToLogical(client);
    if (m_bConPtDragging) {
        // The point stays on its figure; a short move is still a click.
        if (ConPtFigAt(pt) != m_pConPtFig)
            return 1;
        if (!m_bConPtMoved && !IsPastClickDistance(m_ptConPtStart, client))
            return 1;
        m_bConPtMoved = 1;
        m_ptConPtLast = client;
        const CPoint place = ConPtDragPlace(client);
        // The last square is inverted back; before the first square is drawn, pending paints are
        // flushed instead.
        if (m_bConPtShown)
            DrawConPtSquare(m_ptConPtShown);
        else
            FlushPaint();
        DrawConPtSquare(place);
        m_ptConPtShown = place;
        m_bConPtShown = 1;
        return 1;
    }
    CFigure* fig = ConPtFigAt(pt);
    SetViewCursor(fig ? kCursorConPt : int(Qt::ArrowCursor));
    if (!fig) {
        ShowConPtHover(false);
        ShowStatus(ResText(kIdsConPtIdle));
        return 1;
    }
    // A key above 0 names an existing point; 0 or below means the pointer is over free figure
    // area.
    const int key = fig->ConPtFromPoint(pt, m_nHitTolerance, false);
    const CConPt* p = key > 0 && fig->m_pConPts ? fig->m_pConPts->FindById(key) : nullptr;
    CPoint at;
    // An existing point is marked at its stored place; otherwise the mark shows the snapped place
    // where a click would add a point.
    if (p && fig->m_pConPts->GetConPtPoint(key, fig->m_rect, at)) {
        ShowConPtHover(true, at);
        ShowStatus(p->m_strName.empty() ? ResText(kIdsDragConPt) : p->m_strName);
    } else {
        ShowConPtHover(true, SnapConPtPoint(fig, pt));
        ShowStatus(ResText(kIdsAddConPt));
    }
    return 1;
}

int CKavoView::OnConPtButtonDown(const CPoint& client)
{
    if (!m_pDoc)
        return 0;
    ShowConPtHover(false);
    const CPoint pt = ClientPtToLogical(client);
    CFigure* fig = ConPtFigAt(pt);
    if (!fig) {
        MessageBeep(MB_ICONEXCLAMATION);
        return 1;
    }
    const CPoint snapped = SnapConPtPoint(fig, pt);
    // A figure that refuses points can neither have them dragged nor have new ones added, so both
    // fall through to the beep.
    if (m_pDoc->AcceptsConPts(fig)) {
        int key = fig->ConPtFromPoint(pt, m_nHitTolerance, false);
        // A second lookup at the snapped place finds a point on the centre line when the pointer
        // lies just off it.
        if (key <= 0)
            key = fig->ConPtFromPoint(snapped, m_nHitTolerance, false);
        if (key > 0) {
            m_nDragConPt = key;
            m_pConPtFig = fig;
            m_ptConPtStart = m_ptConPtLast = client;
            m_bConPtMoved = 0;
            m_bConPtShown = 0;
            m_bConPtDragging = 1;
            CaptureMouse();
            return 1;
        }
        // A successful add ends the click; a failed add falls through to the beep.
        if (m_pDoc->AddConPtWithUndo(fig, snapped, nullptr, false))
            return 1;
    }
    MessageBeep(MB_ICONEXCLAMATION);
    return 1;
}

int CKavoView::OnConPtButtonUp(const CPoint& client)
{
    if (!m_bConPtDragging)
        return 0;
    // Only the square is erased here, so the figure and point id stay set for the move; the full
    // reset comes after it.
    ConPtDragCancel(1);
    // A press that never got past the click distance, or that is released on the press pixel,
    // moves nothing.
    if (m_bConPtMoved && client != m_ptConPtStart && m_pDoc && m_pConPtFig)
        m_pDoc->MoveConPtWithUndo(m_pConPtFig, m_nDragConPt, ConPtDragPlace(client));
    return ConPtDragCancel(0);
}

int CKavoView::ConPtDragCancel(int eraseOnly)
{
    if (!m_bConPtDragging)
        return 0;
    if (m_bConPtShown)
        DrawConPtSquare(m_ptConPtShown);
    m_bConPtShown = 0;
    if (eraseOnly)
        return 1;
    m_bConPtDragging = 0;
    m_bConPtMoved = 0;
    m_pConPtFig = nullptr;
    m_nDragConPt = -1;
    ReleaseCapture();
    return 1;
}

void CKavoView::OnConPtContextMenu(const CPoint& client)
{
    // No menu opens while a point is being dragged.
    if (!m_pDoc || m_bConPtDragging)
        return;
    const CPoint pt = ClientPtToLogical(client);
    CFigure* fig = ConPtFigAt(pt);
    if (!fig)
        return;
    m_pMenuConPtFig = fig;
    // Figure, point and place are stored on the view, so a command that runs after the menu closes
    // acts on them even if the pointer has moved.
    m_nMenuConPt = fig->ConPtFromPoint(pt, m_nHitTolerance, false);
    m_ptMenuConPt = SnapConPtPoint(fig, pt);
    ConPtMenuItems items;
    items.hasPoint = m_nMenuConPt > 0;
    // Delete is enabled only while no connector uses the point.
    items.deleteEnabled = items.hasPoint && m_pDoc->CountConsAtConPt(fig, m_nMenuConPt) == 0;
    items.addEnabled = m_pDoc->AcceptsConPts(fig);
    CPoint marked = m_ptMenuConPt;
    // The hover square marks the existing point's own place, or else the snapped place an add
    // would use.
    if (items.hasPoint)
        fig->m_pConPts->GetConPtPoint(m_nMenuConPt, fig->m_rect, marked);
    ShowConPtHover(true, marked);
    // Stored so that RunConPtMenu can read the entries back through ConPtMenuState when the menu
    // is reached through the hook.
    m_conPtMenuItems = items;
    // The hook's menus open by the press point themselves; the main window's
    // hook shows this one through RunConPtMenu.
    if (!g_conPtMenu && m_contextMenuHook) {
        OpenContextMenu(kConPtMenu, client);
        ShowConPtHover(false);
        return;
    }
    RunConPtMenu(*this, client);
}

void RunConPtMenu(CKavoView& view, const CPoint& client)
{
    // The menu opens 2 pixels right of and below the click.
    const CPoint at(client.x + 2, client.y + 2);
    const CKavoView::ConPtMenuItems items = view.ConPtMenuState();
    const int command = g_conPtMenu ? g_conPtMenu(view, at, items) : ShowConPtMenu(view, at, items);
    // The hover square goes before the command runs, so whatever the command changes is drawn
    // without it.
    view.ShowConPtHover(false);
    if (command)
        view.OnConPtCommand(command);
}

void CKavoView::OnConPtCommand(int id)
{
    CFigure* fig = m_pMenuConPtFig;
    if (!m_pDoc || !fig)
        return;
    switch (id) {
    // The connector count is checked again when the command runs, whatever state the menu showed.
    case kCmdDeleteConPt:
        // Points that connectors use are not offered for deletion.
        if (m_nMenuConPt > 0 && m_pDoc->CountConsAtConPt(fig, m_nMenuConPt) == 0)
            m_pDoc->DelConPtWithUndo(fig, m_nMenuConPt);
        break;
    case kCmdAddConPt:
        if (!m_pDoc->AddConPtWithUndo(fig, m_ptMenuConPt, nullptr, false))
            MessageBeep(MB_ICONEXCLAMATION);
        break;
    case kCmdConPtProps:
        // The figure is selected first; with no sheet opener installed that selection is the
        // command's only effect. The stored point id is passed on even when it is 0 or below.
        m_pDoc->SelectObj(fig, 1, 0, 0);
        if (g_conPtSheet)
            g_conPtSheet(*this, fig, m_nMenuConPt);
        break;
    default:
        break;
    }
}
