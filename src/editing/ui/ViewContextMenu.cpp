/*
 * Builds the view's right-click menus as a ContextMenu tree and shows them. BuildObjectMenu
 * hit-tests the click, selects the hit object if it is not already selected, and picks items by
 * the kind of the hit or of the whole selection. BuildConnectorModeMenu serves the
 * connector-drawing mode. Items copied from the main menu come through the mainMenuText seam,
 * enabled states and check marks come from commandState, and choices run through runCommand. Tidy
 * removes surplus separators and empty submenus before the tree is shown as a QMenu or handed to
 * the showMenu seam.
 */
#include "editing/ui/ViewContextMenu.h"

#include "core/MessageBeep.h"
#include "core/StringHelpers.h"
#include "core/UIMode.h"
#include "document/CKavoDoc.h"
#include "document/CStaple.h"
#include "document/EndSymbolCmds.h"
#include "document/FlowAtPoint.h"
#include "document/LabelPlacement.h"
#include "document/Trunks.h"
#include "editing/LabelMenu.h"
#include "editing/ui/CKavoView.h"
#include "platform/Ansi.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidgetAction>

#include <initializer_list>
#include <vector>

namespace {
// The frame's hooks. ResetContextMenuSeams clears them together with the click point and the
// terminator target.
ContextMenuSeams g_seams;
// Global screen coordinates of the last right-click; the menu opens two pixels right of and below
// it.
CPoint g_rightClick;

// The connector end the "Terminator" submenu was built for; its end-symbol
// commands act on it. Kept by id, so that a connector deleted meanwhile is
// not touched.
struct TerminatorTarget {
    const CKavoDoc* doc = nullptr;
    // -1 when no terminator submenu has been built.
    int32_t conId = -1;
    // 1 selects the connector's End1; any other value reads End2 when the current symbol is
    // checked.
    int end = 0;
};
TerminatorTarget g_terminator;

// The g_nUIMode value in which ShowContextMenu builds the connector-mode menu instead of the
// object menu.
constexpr int kConnectorDrawMode = 4;
// Text copied from the main menu is cut to this length before StripMenuText runs.
constexpr size_t kMaxItemText = 255;

// The command's state from the frame's update rules; a menu without a frame
// enables everything.
ContextCmdState CommandState(int id)
{
    // Uses a default-constructed state when no commandState seam is set.
    return g_seams.commandState ? g_seams.commandState(id) : ContextCmdState();
}

// Adds items to one menu level.
class MenuWriter {
public:
    explicit MenuWriter(ContextMenu& items) : m_items(items) {}

    // A copy of the main menu's item; false when it is not there.
    bool Main(const char* top, int id, const char* sub = "")
    {
        std::string text;
        // Nothing is added when the seam is missing or it does not find the item.
        if (!g_seams.mainMenuText || !g_seams.mainMenuText(top, sub, id, text))
            return false;
        if (text.size() > kMaxItemText)
            text.resize(kMaxItemText);
        // The main menu's mnemonic and shortcut text do not belong here.
        StripMenuText(text);
        m_items.push_back(ContextMenuItem{id, text, true, false, {}});
        return true;
    }
    // The main menu's item only when its command is enabled.
    bool MainIfEnabled(const char* top, int id, const char* sub = "")
    {
        // Short-circuits: a disabled command's text is never looked up.
        return IsEnabled(id) && Main(top, id, sub);
    }
    void Text(int id, const std::string& text, bool enabled = true)
    {
        m_items.push_back(ContextMenuItem{id, text, enabled, false, {}});
    }
    void Res(UINT stringId, int id, bool enabled = true)
    {
        const char* text = FindResString(stringId);
        // A missing string gives an item with empty text.
        Text(id, text ? text : "", enabled);
    }
    // A submenu of the main menu's items under top > sub; nothing when none
    // is there.
    void MainSub(const char* top, const char* sub, std::initializer_list<int> ids)
    {
        // A submenu is an item with id 0 and non-empty text. A separator is an id-0 item with no
        // text. Tidy relies on this difference.
        ContextMenuItem menu{0, sub, true, false, {}};
        MenuWriter w(menu.children);
        for (int id : ids)
            id == 0 ? w.Sep() : (void)w.Main(top, id, sub);
        // A submenu holding only separators still counts as non-empty here; Tidy removes it later.
        if (!menu.children.empty())
            m_items.push_back(menu);
    }
    ContextMenu& Sub(const std::string& text)
    {
        m_items.push_back(ContextMenuItem{0, text, true, false, {}});
        // The returned reference points into m_items and can be invalidated by a later push onto
        // this level, so the submenu must be filled before siblings are added.
        return m_items.back().children;
    }
    // A default item has id 0 and no text, which makes it a separator.
    void Sep() { m_items.push_back(ContextMenuItem{}); }
    ContextMenuItem& Last() { return m_items.back(); }
    size_t Count() const { return m_items.size(); }
    static bool IsEnabled(int id) { return CommandState(id).enabled; }

private:
    ContextMenu& m_items;
};

enum class MenuKind { None, Figure, Label, Connector };

// All selected objects of one kind decide the menu; a mixed or empty
// selection gives none.
MenuKind KindOfSelection(const CKavoDoc& doc)
{
    int figures = 0, labels = 0, connectors = 0, n = 0;
    // Figures are split into labels and plain figures by m_bLabel. Objects of any other type count
    // only towards n. For example, two figures and one connector give n = 3 with no count equal to
    // 3, so the result is None.
    for (const CDiagObj* o : *doc.m_pSelList) {
        ++n;
        if (o->GetType() == kObjConnector)
            ++connectors;
        else if (o->GetType() == kObjFigure)
            ++(static_cast<const CFigure*>(o)->m_bLabel ? labels : figures);
    }
    if (n == 0)
        return MenuKind::None;
    return figures == n ? MenuKind::Figure : labels == n ? MenuKind::Label : connectors == n ? MenuKind::Connector
                                                                                             : MenuKind::None;
}

void GeneralMenu(MenuWriter& w)
{
    // The menu for a click on empty space when the selection is empty or mixed.
    w.MainIfEnabled("&Edit", 32821, "&Grouping");
    w.Main("&Edit", 57643);
    w.MainIfEnabled("&Edit", 57637);
    w.Sep();
    w.Main("F&igures", 32791);
    w.Main("&Insert", 32785);
    w.Sep();
    for (int id : {57603, 57604, 57607, 57602})
        w.Main("&File", id);
}

CFigure* FirstSelectedFigure(const CKavoDoc& doc)
{
    // Returns the first figure in selection order, whether it is a label or not; null when the
    // selection has none.
    for (CDiagObj* o : *doc.m_pSelList)
        if (o->GetType() == kObjFigure)
            return static_cast<CFigure*>(o);
    return nullptr;
}

int CountSelectedRedundantJunctions(const CKavoDoc& doc)
{
    int n = 0;
    for (const CDiagObj* o : *doc.m_pSelList)
        n += o->GetType() == kObjFigure && static_cast<const CFigure*>(o)->IsRedundantJct() ? 1 : 0;
    return n;
}

// The items that act at the clicked point of a connector or junction.
bool AppendConPointItems(MenuWriter& w, const CKavoDoc& doc, const POINT& pt, int tolerance)
{
    // The count before is kept so the result tells whether this call added anything.
    const size_t before = w.Count();
    if (CConnector* con = doc.ConFromPoint(pt.x, pt.y, tolerance, false)) {
        // These two items are offered only when FindConOrLatLblStaple finds nothing for the
        // connector.
        if (!doc.FindConOrLatLblStaple(con)) {
            w.Res(759, 33041);
            w.Res(868, 33075);
        }
        if (!con->HasFlags(1, 0)) {
            w.Res(730, 33040);
            w.Res(725, 33038);
        }
    }
    CDiagObj* hit = doc.ObjFromPoint(pt.x, pt.y, tolerance, false, -1, 0, 0);
    if (hit && hit->GetType() == kObjFigure && static_cast<CFigure*>(hit)->IsRedundantJct()) {
        const int selected = CountSelectedRedundantJunctions(doc);
        // A missing string leaves empty text.
        std::string text = FindResString(2021) ? FindResString(2021) : "";
        // With exactly one redundant junction selected, the string's last character is dropped and
        // a second item is added.
        if (selected == 1 && !text.empty())
            text.pop_back();
        w.Text(33039, text);
        if (selected == 1)
            w.Res(2068, 33071);
    }
    // True when any item was added, whether from the connector test or the junction test.
    return w.Count() != before;
}

// The two flow-label sides of the flow; a side that has a label is greyed.
void AppendFlowLabelItems(MenuWriter& w, const CKavoDoc& doc, const FlowAtPoint& flow)
{
    const char* title = FindResString(773);
    MenuWriter sub(w.Sub(title ? title : ""));
    // Each slot's item is enabled only while FindFlowLblStaple finds no label for that slot.
    sub.Res(774, kCmdFlowLblSlot1, !doc.FindFlowLblStaple(flow.con, flow.fig, 1));
    sub.Res(775, kCmdFlowLblSlot2, !doc.FindFlowLblStaple(flow.con, flow.fig, 2));
}

// The end symbols that may go on the connector's end nearer the point, the
// end's own checked; nothing when no end or no symbol is offered.
void AppendTerminatorItems(MenuWriter& w, const CKavoDoc& doc, const CConnector* con, const POINT& pt)
{
    int end = 0;
    std::vector<UINT> ids;
    // Returns early when no symbol command is listed or no end can be picked; g_terminator then
    // keeps the reset value BuildObjectMenu gave it.
    if (ListEndSymbolCmds(doc, con, ids) <= 0 || !doc.PickConEnd(con, pt, end))
        return;
    const int current = end == 1 ? con->m_props.End1 : con->m_props.End2;
    ContextMenu& sub = w.Sub("Terminator");
    // The palette flag tells FillQMenu to show this submenu as a symbol grid when the grid seam is
    // set.
    w.Last().palette = true;
    for (UINT id : ids) {
        // Command ids map to symbol indices counted from kTerminatorFirstCmd. The same index is
        // compared with End1 or End2 to set the check mark.
        const int index = int(id) - kTerminatorFirstCmd;
        const CShapeDef* symbol = doc.m_endSymbols.GetAt(index);
        // A missing symbol gives an item with an empty name.
        sub.push_back(ContextMenuItem{int(id), symbol ? symbol->m_strName : "", true, index == current, {}});
    }
    // Records the document, the connector's id and the end for RunTerminatorCommand.
    g_terminator = TerminatorTarget{&doc, con->m_nId, end};
}

// The twelve figure-label positions; a position that has a label is greyed.
void AppendFigLabelItems(MenuWriter& w, const CKavoDoc& doc, const CFigure* fig)
{
    // Position codes of the commands 33042..33053, in command order.
    static constexpr int kCodes[12] = {1, 2, 3, 4, 5, 6, 9, 8, 7, 12, 11, 10};
    static constexpr struct {
        UINT text;
        int command;
    } kRows[12] = {{762, 33043}, {768, 33049}, {771, 33052}, {765, 33046}, {761, 33042}, {763, 33044},
                   {764, 33045}, {766, 33047}, {767, 33048}, {769, 33050}, {770, 33051}, {772, 33053}};
    const char* title = FindResString(760);
    MenuWriter sub(w.Sub(title ? title : ""));
    for (int i = 0; i < 12; ++i) {
        // A separator goes before the fifth row.
        if (i == 4)
            sub.Sep();
        // kRows is in display order, and the command id indexes kCodes. For example, row 0
        // (command 33043) gives kCodes[1] = 2, and row 4 (command 33042) gives kCodes[0] = 1.
        const int code = kCodes[kRows[i].command - 33042];
        // A position is greyed when HasFigLabelAt finds a label there.
        sub.Res(kRows[i].text, kRows[i].command, !HasFigLabelAt(doc, fig, code));
    }
}

// The label's present direction is checked by the commands' update rule.
void AppendDirectionItems(MenuWriter& w)
{
    MenuWriter sub(w.Sub("Direction Indicator"));
    const char* names[3] = {"None", "Forward", "Backward"};
    for (int i = 0; i < 3; ++i)
        sub.Text(32828 + i, names[i]);
}

void FigureItems(MenuWriter& w, bool one)
{
    w.Sep();
    w.MainSub("F&igures", "Border &Width", {36550, 36551, 36552, 36553, 36554});
    // one is true when exactly one figure is selected; the items below are only for that case.
    if (one) {
        w.Main("&Edit", 32787);
        w.Main("F&igures", 32771);
        w.Main("F&igures", 32772);
        w.Main("F&igures", 32804);
        w.Main("F&igures", 32801);
        w.Sep();
        // This item is added only when its command is enabled.
        if (MenuWriter::IsEnabled(32822))
            w.Text(32822, "Active Container");
    }
    w.Main("F&igures", 33054);
}

void LabelItems(MenuWriter& w, bool one)
{
    w.Sep();
    if (one) {
        w.Main("&Edit", 32787);
        w.MainSub("&Labels", "&Rotate", {36534, 36535, 36536});
        w.Main("F&igures", 32771);
        w.Main("F&igures", 32772);
        w.Main("&Labels", 32806);
        w.Main("&Labels", 32803);
        w.Sep();
    }
    w.Main("&Labels", 33120);
}

// Line width, pattern, curvature and arrows: the connector menu's and the
// connector-drawing mode's.
void ConnectorSubmenus(MenuWriter& w)
{
    w.MainSub("&Connectors", "Line &Width", {36540, 36541, 36542, 36543});
    w.MainSub("&Connectors", "&Line Pattern", {36544, 36545, 36546, 36547, 36548, 36549});
    w.MainSub("&Connectors", "&Curvature", {33030, 33031, 33032, 33033});
    ContextMenu& arrows = w.Sub("A&rrows");
    MenuWriter a(arrows);
    for (int id : {33056, 33057, 33058, 0, 33059, 33060, 33061, 0})
        id == 0 ? a.Sep() : (void)a.Main("&Connectors", id, "A&rrows");
    a.Main("&Connectors", 33062);
}

void ConnectorItems(MenuWriter& w)
{
    w.Sep();
    w.Main("&Connectors", 33064);
    ConnectorSubmenus(w);
    w.Main("&Connectors", 32805);
    w.Main("&Connectors", 32802);
    w.Main("&Connectors", 33063);
}

void CommonItems(MenuWriter& w, bool anything)
{
    if (anything)
        w.Sep();
    for (int id : {57635, 57634, 57632})
        w.Main("&Edit", id);
    w.Sep();
    w.MainSub("&Edit", "&Grouping", {32818, 32819, 32820, 32821});
    w.MainSub("&Edit", "&Order", {33027, 33028, 32780, 32778});
}

// No separator at either end or next to another, in every level; a
// submenu left empty goes.
void Tidy(ContextMenu& items)
{
    // Example: [separator, A, separator, separator, empty submenu, B, separator] becomes [A,
    // separator, B]. Submenus are tidied first, so one left with no items is dropped. A separator
    // is skipped at the start or right after another separator, and trailing separators are
    // popped.
    ContextMenu out;
    for (ContextMenuItem& item : items) {
        const bool isMenu = item.id == 0 && !item.text.empty();
        if (isMenu) {
            Tidy(item.children);
            if (item.children.empty())
                continue;
        }
        const bool isSep = item.id == 0 && !isMenu;
        // The previous item is taken as a separator when it has id 0 and no children; a kept
        // submenu has children, so it does not count.
        if (isSep && (out.empty() || (out.back().id == 0 && out.back().children.empty())))
            continue;
        out.push_back(std::move(item));
    }
    while (!out.empty() && out.back().id == 0 && out.back().children.empty())
        out.pop_back();
    items = std::move(out);
}

void KeepRightClick(CKavoView& view, const CPoint& client)
{
    // The click point is mapped from viewport coordinates to global ones, where the QMenu is
    // opened.
    const QPoint global = view.viewport()->mapToGlobal(QPoint(client.x, client.y));
    g_rightClick = CPoint(global.x(), global.y());
}

// The end-symbol submenu: its one item is the grid of the symbols' pictures
// whose commands are enabled, greyed with none. A cell clicked ends the
// whole menu, as an item chosen does, and runs its command.
void AddEndSymbolGrid(QMenu& root, QMenu& menu, const ContextMenuItem& item)
{
    std::vector<UINT> ids;
    UINT current = 0;
    // Only children enabled both by the menu and by their command's update rule reach the grid.
    for (const ContextMenuItem& child : item.children) {
        if (!child.enabled || !MenuWriter::IsEnabled(child.id))
            continue;
        ids.push_back(UINT(child.id));
        if (child.checked)
            current = UINT(child.id);
    }
    QMenu* sub = menu.addMenu(AnsiToQString(item.text));
    // With no recorded document, or no enabled symbol, no grid is built and the submenu is greyed.
    const CKavoDoc* doc = g_terminator.doc;
    QWidget* grid = nullptr;
    if (!ids.empty() && doc) {
        // QPointer guards let the callback run after either menu has been destroyed; hiding a menu
        // that is gone becomes a no-op.
        const QPointer<QMenu> top(&root);
        // Called only from FillQMenu, and only when the endSymbolGrid seam is set.
        grid = g_seams.endSymbolGrid(*doc, ids, current, [top, inner = QPointer<QMenu>(sub)](UINT id) {
            if (inner)
                inner->hide();
            if (top)
                top->hide();
            // The menus are hidden before the command runs, so the whole menu closes as it would
            // for a chosen item.
            if (g_seams.runCommand)
                g_seams.runCommand(int(id));
        });
    }
    if (!grid) {
        sub->menuAction()->setEnabled(false);
        return;
    }
    // The widget action is parented to the submenu, which owns it.
    auto* cells = new QWidgetAction(sub);
    cells->setDefaultWidget(grid);
    sub->addAction(cells);
}

// An item's enabled state and check mark are its command's update rule's,
// as on the main menu; the menu's own greying comes on top.
void SetItemState(QAction& action, const ContextMenuItem& item)
{
    const ContextCmdState state = CommandState(item.id);
    // An item is enabled only when both the menu and the command's rule allow it.
    action.setEnabled(item.enabled && state.enabled);
    // A negative check value leaves the action uncheckable.
    if (state.check >= 0) {
        action.setCheckable(true);
        action.setChecked(state.check == 1);
    }
}

void FillQMenu(QMenu& root, QMenu& menu, const ContextMenu& items)
{
    for (const ContextMenuItem& item : items) {
        // Without the grid seam, a palette item falls through and is shown as an ordinary submenu
        // of named items.
        if (item.palette && g_seams.endSymbolGrid) {
            AddEndSymbolGrid(root, menu, item);
            continue;
        }
        if (!item.children.empty()) {
            FillQMenu(root, *menu.addMenu(AnsiToQString(item.text)), item.children);
            continue;
        }
        if (item.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(AnsiToQString(item.text));
        action->setData(item.id);   // the command it runs
        SetItemState(*action, item);
        const int id = item.id;
        // The id is captured by value, so the callback does not depend on the items vector
        // outliving the menu.
        QObject::connect(action, &QAction::triggered, [id] {
            if (g_seams.runCommand)
                g_seams.runCommand(id);
        });
    }
}
} // namespace

ContextMenuSeams& GetContextMenuSeams()
{
    return g_seams;
}

void ResetContextMenuSeams()
{
    // Clears the seams, the click point and the terminator target together.
    g_seams = ContextMenuSeams();
    g_rightClick = CPoint();
    g_terminator = TerminatorTarget();
}

CPoint GetRightClickPoint()
{
    return g_rightClick;
}

bool RunTerminatorCommand(CKavoDoc& doc, int id)
{
    // Only ids in the terminator range act, and only for the document the submenu was built for.
    if (id < kTerminatorFirstCmd || id > kTerminatorLastCmd || g_terminator.doc != &doc)
        return false;
    // Finds the connector by id, so a connector deleted since the menu was built gives false
    // instead of being touched.
    CDiagObj* obj = doc.m_pObjList->FindById(g_terminator.conId, kObjConnector);
    // The symbol must still exist at that index.
    if (!obj || !doc.m_endSymbols.GetAt(id - kTerminatorFirstCmd))
        return false;
    doc.SetConEndSymbol(static_cast<CConnector*>(obj), g_terminator.end, id - kTerminatorFirstCmd);
    return true;
}

ContextMenu BuildObjectMenu(CKavoView& view, const CPoint& client)
{
    ContextMenu items;
    CKavoDoc* doc = view.GetDocument();
    if (!doc)
        return items;
    // The text editor is closed before hit-testing and before any selection changes.
    view.CloseTextEditor();
    const CPoint pt = view.ClientPtToLogical(client);
    const int tolerance = view.m_nHitTolerance;
    KeepRightClick(view, client);
    MenuWriter w(items);

    // Clears any target left from an earlier menu, so a stale connector end is never used.
    g_terminator = TerminatorTarget();

    // A flow beside its connector: its label items and the common ones.
    FlowAtPoint flow;
    // A flow found at the point takes priority over any object there and gets its own short menu.
    if (FindFlowAt(*doc, pt, tolerance, flow)) {
        AppendFlowLabelItems(w, *doc, flow);
        w.MainIfEnabled("&Labels", 33122);
        CommonItems(w, true);
        Tidy(items);
        return items;
    }

    CDiagObj* hit = doc->ObjFromPoint(pt.x, pt.y, tolerance, false, -1, 0, 0);
    // A hit inside a group is still selected below, but it gets no kind-specific items.
    const bool grouped = hit && hit->m_pGroup;
    MenuKind kind = MenuKind::None;
    if (hit && hit->GetType() == kObjFigure) {
        // A right-click on an unselected figure selects it before the menu is built.
        if (!hit->m_bSelected)
            doc->SelectObj(hit, 1, 0, 0);
        kind = static_cast<CFigure*>(hit)->m_bLabel ? MenuKind::Label : MenuKind::Figure;
    } else if (hit && hit->GetType() == kObjConnector) {
        if (!hit->m_bSelected)
            doc->SelectConAndEnds(static_cast<CConnector*>(hit), 1, 0, false);
        kind = MenuKind::Connector;
    }
    if (grouped) {
        kind = MenuKind::None;
    } else if (!hit) {
        kind = KindOfSelection(*doc);
        if (kind == MenuKind::None) {
            GeneralMenu(w);
            Tidy(items);
            return items;
        }
    }

    // Terminator items appear only in trunk diagrams, for a connector hit that is not grouped.
    if (IsTrunkDiagrams() && hit && !grouped && hit->GetType() == kObjConnector)
        AppendTerminatorItems(w, *doc, static_cast<CConnector*>(hit), pt);
    if (!grouped) {
        AppendConPointItems(w, *doc, pt, tolerance);
        w.MainIfEnabled("&Labels", 33122);
    }
    // The figure count and the first figure are read after the hit object may have been selected.
    const int selFigs = doc->GetSelFigCount();
    CFigure* firstFig = FirstSelectedFigure(*doc);
    if (kind == MenuKind::Figure && selFigs == 1) {
        if (MenuWriter::IsEnabled(32832))
            w.Text(32832, "Detach");
        if (MenuWriter::IsEnabled(32815))
            w.Text(32815, "Detach From Flow");
    }
    if (kind == MenuKind::Label && selFigs == 1 && firstFig) {
        if (IsTrunkDiagrams() && firstFig->IsTrunkLatLabel())
            AppendDirectionItems(w);
        w.MainIfEnabled("&Labels", 33123);
    }
    if (kind == MenuKind::Figure && selFigs == 1 && firstFig && !firstFig->m_pGroup && !firstFig->IsInvisible())
        AppendFigLabelItems(w, *doc, firstFig);
    // The leading separator is added only when items already come before the common ones.
    CommonItems(w, w.Count() > 0);
    if (kind == MenuKind::Figure)
        FigureItems(w, selFigs == 1);
    else if (kind == MenuKind::Label)
        LabelItems(w, selFigs == 1);
    else if (kind == MenuKind::Connector)
        ConnectorItems(w);
    Tidy(items);
    return items;
}

ContextMenu BuildConnectorModeMenu(CKavoView& view, const CPoint& client)
{
    ContextMenu items;
    CKavoDoc* doc = view.GetDocument();
    if (!doc)
        return items;
    view.CloseTextEditor();
    KeepRightClick(view, client);
    const CPoint pt = view.ClientPtToLogical(client);
    MenuWriter w(items);
    CDiagObj* hit = doc->ObjFromPoint(pt.x, pt.y, view.m_nHitTolerance, false, -1, 0, 0);
    // The extra item is offered only for a visible, ungrouped figure that is not a label. The
    // connector submenus follow in every case.
    if (hit && hit->GetType() == kObjFigure && !hit->m_pGroup) {
        const auto* fig = static_cast<CFigure*>(hit);
        if (!fig->IsInvisible() && !fig->m_bLabel) {
            // A menu text of the string table: its mnemonic and shortcut
            // text are left out, as in the items copied from the main menu.
            std::string text = FindResString(799) ? FindResString(799) : "";
            StripMenuText(text);
            w.Text(33037, text);
        }
    }
    ConnectorSubmenus(w);
    Tidy(items);
    return items;
}

void ShowContextMenu(CKavoView& view, const CPoint& client)
{
    // The connector-drawing UI mode gets the connector-mode menu; every other mode gets the object
    // menu.
    ShowContextMenu(view, g_nUIMode == kConnectorDrawMode ? CKavoView::kConnectorMenu : CKavoView::kObjectMenu,
                    client);
}

void InstallContextMenus(CKavoView& view)
{
    CKavoView* target = &view;
    // The hook keeps a plain pointer to the view, and kinds other than the three listed do
    // nothing.
    view.m_contextMenuHook = [target](int kind, const CPoint& client) {
        // The connection-point mode's menu is that mode's own.
        if (kind == CKavoView::kObjectMenu || kind == CKavoView::kConnectorMenu)
            ShowContextMenu(*target, kind, client);
        else if (kind == CKavoView::kConPtMenu)
            RunConPtMenu(*target, client);
    };
}

void ShowContextMenu(CKavoView& view, int kind, const CPoint& client)
{
    const ContextMenu items =
        kind == CKavoView::kConnectorMenu ? BuildConnectorModeMenu(view, client) : BuildObjectMenu(view, client);
    // An empty menu is not shown; the user hears a beep instead.
    if (items.empty()) {
        MessageBeep(0x30);
        return;
    }
    const CPoint at(g_rightClick.x + 2, g_rightClick.y + 2);
    // A showMenu seam replaces the Qt menu entirely.
    if (g_seams.showMenu) {
        g_seams.showMenu(items, at);
        return;
    }
    QMenu menu(&view);
    FillQMenu(menu, menu, items);
    // exec blocks until the menu closes; the stack QMenu and its actions are destroyed on return.
    menu.exec(QPoint(at.x, at.y));
}
