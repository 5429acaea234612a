#pragma once
// The view's context menus, built for what lies under a right click: the
// general menu on empty space, the figure, label and connector menus, and
// the short menu of connector-drawing mode. Most items are the main menu's
// own, found by their top-level (and submenu) caption, so that the popup
// shows the same texts and runs the same commands through the frame.
#include "document/EndSymbolCmds.h"
#include "platform/CRect.h"

#include <functional>
#include <string>
#include <vector>

class CConnector;
class CKavoDoc;
class CKavoView;
class QWidget;

struct ContextMenuItem {
    int id = 0;               // 0 without children: a separator
    std::string text;         // Windows-1252, '&' and the tab kept
    bool enabled = true;      // false: greyed whatever the command's rule says
    bool checked = false;     // in the end-symbol grid: the end's own symbol
    std::vector<ContextMenuItem> children;
    // A submenu of end-symbol commands, offered as a grid of their pictures
    // where the frame can make one.
    bool palette = false;
};
using ContextMenu = std::vector<ContextMenuItem>;

// What a command's update rule says now: the main menu's item shows the
// same.
struct ContextCmdState {
    bool enabled = true;
    int check = -1;   // -1 no check mark, else 0 or 1
};

// What the menus ask of the main frame, which installs these.
struct ContextMenuSeams {
    // The text of the command in the main menu under the top-level caption
    // (inside the submenu caption when not empty); false when a caption or
    // the command is not there.
    std::function<bool(const std::string& top, const std::string& sub, int id, std::string& text)> mainMenuText;
    // The command's state from its update rule, as the main menu shows it.
    std::function<ContextCmdState(int id)> commandState;
    // Runs the command through the frame's routing.
    std::function<void(int id)> runCommand;
    // Shows the menu at the screen point instead of a popup (tests).
    std::function<void(const ContextMenu& menu, const CPoint& screen)> showMenu;
    // A grid of the commands' end-symbol pictures, the current one marked,
    // to be shown inside a submenu; a cell clicked calls `chosen` with its
    // command. Null when it cannot be made.
    std::function<QWidget*(const CKavoDoc& doc, const std::vector<UINT>& ids, UINT current,
                           std::function<void(UINT)> chosen)>
        endSymbolGrid;
};

ContextMenuSeams& GetContextMenuSeams();
void ResetContextMenuSeams();

// The screen point of the last right click: the point commands act there.
CPoint GetRightClickPoint();

// The menu of select mode (and of every mode without its own) for a right
// click at the client point; an unselected object under it is selected
// alone first.
ContextMenu BuildObjectMenu(CKavoView& view, const CPoint& client);
// The menu of connector-drawing mode.
ContextMenu BuildConnectorModeMenu(CKavoView& view, const CPoint& client);
// The menu of the kind (CKavoView::ContextMenuKind: object or connector
// mode), or of the view's UI mode, opened 2 pixels right of and below the
// click; an empty menu beeps.
void ShowContextMenu(CKavoView& view, int kind, const CPoint& client);
void ShowContextMenu(CKavoView& view, const CPoint& client);
// The command ids of the "Terminator" submenu: 38301 + end-symbol index.
constexpr int kTerminatorFirstCmd = int(kEndSymbolFirstCmd);
constexpr int kTerminatorLastCmd = 38401;
// The end-symbol command (38301 + library index) chosen in the connector
// menu's "Terminator" submenu: sets that symbol on the connector end the
// menu was built for, in one undo step. False for another document, a
// connector gone since, or an id outside the library.
bool RunTerminatorCommand(CKavoDoc& doc, int id);

// The connection-point mode's menu, noted by the view's right press: shown
// beside the client point, the chosen command run.
void RunConPtMenu(CKavoView& view, const CPoint& client);

// Makes the view's right click open these menus (its context-menu hook).
void InstallContextMenus(CKavoView& view);
