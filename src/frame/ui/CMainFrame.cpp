#include "frame/ui/CMainFrame.h"
#include "frame/ui/FrameWindowWatch.h"
#include "frame/ui/CommandImages.h"
#include "frame/ui/StylePickerCommands.h"

#include "core/Settings.h"
#include "core/Trace.h"
#include "core/UIMode.h"
#include "core/Units.h"
#include "core/WindowPlacement.h"
#include "controls/DdxFields.h"
#include "frame/ui/DiagramDialogCommands.h"
#include "document/CKavoDoc.h"
#include "document/CStyleMenu.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/ViewContextMenu.h"
#include "frame/ui/CCustomizeSheet.h"
#include "frame/ui/CFrameAppContext.h"
#include "frame/ui/CKavoFrm.h"
#include "frame/ui/CStyleBar.h"
#include "frame/ui/FindReplaceUi.h"
#include "frame/ui/LockKeyPanes.h"
#include "frame/ui/MainMenu.h"
#include "frame/ui/OptionsCommand.h"
#include "platform/Ansi.h"
#include "platform/CDeviceFont.h"
#include "platform/NativePath.h"
#include "platform/StringTable.h"
#include "platform/ui/DialogExec.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>

#include <cmath>

namespace {
constexpr int kZoomPresetFirst = 36525;
CMainFrame* g_frame = nullptr;

CKavoView* FindActiveView()
{
    return g_frame ? g_frame->GetActiveView() : nullptr;
}
// Label styles show in their menus and pickers by name in their own font, so
// their cells are sized by the names as the screen draws them.
SIZE MeasureOnScreen(const LOGFONT& lf, const std::string& text)
{
    // Font records keep their sizes in points.
    auto pixels = [](LONG points) {
        const int px = LogicalToScreenPixels(PointsToLogical(int(points < 0 ? -points : points)));
        return points < 0 ? -px : px;
    };
    const CDeviceFont font(lf, pixels(lf.lfHeight), pixels(lf.lfWidth));
    SIZE size{0, font.Height()};
    for (unsigned char c : text)
        size.cx += font.Advance(c);
    return size;
}
} // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), m_mdiArea(new QMdiArea(this))
{
    g_frame = this;
    SetActiveKavoViewFinder(&FindActiveView);
    // Every dialog belongs to this window unless opened from another dialog.
    SetDialogOwnerWindow(this);
    GetStyleMenuMetrics().measureText = &MeasureOnScreen;
    setCentralWidget(m_mdiArea);
    setAcceptDrops(true);
    const char* title = FindResString(0xE000);
    setWindowTitle(AnsiToQString(title ? title : ""));
    resize(1000, 700);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::OnChildActivated);
    OnCreate();
    InstallFrameWindowWatch(*this);
}

CMainFrame::~CMainFrame()
{
    // The children close after this body: their activation changes must not
    // reach a frame that is half gone.
    disconnect(m_mdiArea, nullptr, this, nullptr);
    DetachBarControls();
    RemoveAppContext();
    if (DialogOwnerWindow() == this)
        SetDialogOwnerWindow(nullptr);
    if (g_frame == this) {
        g_frame = nullptr;
        SetActiveKavoViewFinder(nullptr);
        ResetStyleMenuMetrics();
    }
}

int CMainFrame::OnCreate()
{
    DiagPrintf("INIT  Step 4: CMainFrame::OnCreate()\n");
    InstallAppContext();
    m_commands.SetRouter([this](int id) { return OnCommand(id); });
    BuildMenus();
    SetRecentFileSource(nullptr);
    InstallViewCommands();
    InstallDocCommands();
    InstallLinkCommands();
    InstallUpdateRules();
    InstallSelectionRules();
    InstallFormatRules();
    InstallEditCommands();
    InstallTemplateCommands();
    InstallFindCommands(*this);
    InstallBarCommands();
    RegisterDiagramDialogCommands(m_commands, [this] { return GetActiveView(); }, this);
    RegisterCustomizeCommands(m_commands, this);
    RegisterStylePickerCommands(m_commands, *this);
    InstallOptionsCommand(*this);
    DiagPrintf("INIT  Step 5: CreateToolBar()\n");
    if (!CreateToolBar())
        return 0;
    DiagPrintf("INIT  Step 6: CreatePropertyBar()\n");
    if (!CreatePropertyBar())
        return 0;
    DiagPrintf("INIT  Step 7: CreateStyleBar()\n");
    CreateStyleBar();
    DiagPrintf("INIT  Step 8: CMainFrame::CreateStatusBar()\n");
    CreateStatusBar();
    if (HasSavedPlacement(Placement)) {
        DiagPrintf("INIT  Step 9: set window placement\n");
        // Only the normal rectangle: the application shows the window later.
        std::vector<QRect> screens;
        for (const QScreen* screen : QGuiApplication::screens())
            screens.push_back(screen->availableGeometry());
        if (QRect normal; PlacementToRestore(Placement, screens, &normal)) {
            setGeometry(normal);
            m_bKeepRestoredOnScreen = true;
        }
    }
    DiagPrintf("INIT  Step 10: set window placement\n");
    RelabelZoomMenu();
    statusBar()->setVisible(ShowStatusBar != 0);
    ResetAutoSaveTimer();
    return 0;
}

void CMainFrame::AddMenuEntries(QMenu* menu, const MenuEntry& entry)
{
    if (!entry.children.empty()) {
        QMenu* sub = menu->addMenu(AnsiToQString(entry.text));
        for (const MenuEntry& child : entry.children)
            AddMenuEntries(sub, child);
        return;
    }
    if (entry.id == 0) {
        menu->addSeparator();
        return;
    }
    QAction* action = m_commands.Add(entry.id, entry.text);
    // The alignment and centring items show their pictures.
    if (HasMenuPicture(unsigned(entry.id))) {
        action->setIcon(CommandIcon(unsigned(entry.id), false));
        action->setIconVisibleInMenu(true);
    }
    menu->addAction(action);
}

void CMainFrame::BuildMenus()
{
    for (const MenuEntry& top : MainMenuTable()) {
        QMenu* menu = menuBar()->addMenu(AnsiToQString(top.text));
        for (const MenuEntry& child : top.children)
            AddMenuEntries(menu, child);
        // The rules run as a menu opens, so what it shows is current.
        connect(menu, &QMenu::aboutToShow, this, [this] {
            // Outside the select mode a menu ends the figure preview that
            // follows the mouse and any drawn feedback: the mouse has left
            // the view for the menu.
            if (g_nUIMode != SelectMode)
                if (CKavoView* v = GetActiveView()) {
                    v->EndRubberFigure(true, true);
                    v->OnClearFeedback();
                }
            UpdateRecentFileMenu();
            UpdateWindowMenu();
            m_commands.UpdateAll();
            UpdateSubmenuStates();
        });
    }
}

void CMainFrame::CreateStatusBar()
{
    m_zoomPane = new QLabel(this);
    m_zoomPane->setObjectName("zoomPane");
    // Wide enough for the sizing text " 1000%".
    m_zoomPane->setMinimumWidth(m_zoomPane->fontMetrics().horizontalAdvance(" 1000%") + 8);
    statusBar()->addPermanentWidget(m_zoomPane);
    AddLockKeyPanes(*statusBar());
}

CKavoView* CMainFrame::GetActiveView() const
{
    QMdiSubWindow* child = m_mdiArea->activeSubWindow();
    if (!child && !m_mdiArea->subWindowList().isEmpty())
        child = m_mdiArea->currentSubWindow();
    return child ? qobject_cast<CKavoView*>(child->widget()) : nullptr;
}

CKavoDoc* CMainFrame::GetActiveDocument() const
{
    CKavoView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

CKavoFrm* CMainFrame::AddViewFrame(CKavoView* view, const QString& title)
{
    // The view's right click opens the context menus built from this
    // frame's menus (a hook set before stays).
    if (!view->m_contextMenuHook)
        InstallContextMenus(*view);
    // The wheel goes to the style bar first when the pointer is over one of
    // its rows that scrolls.
    if (!view->m_styleBarWheelHook)
        view->m_styleBarWheelHook = [this](int code, const CPoint& screen) {
            return m_styleBar && m_styleBar->OnMouseWheel(QPoint(screen.x, screen.y), code);
        };
    auto* frame = new CKavoFrm;
    frame->PreCreateWindow(m_mdiArea);
    frame->OnCreateClient(view);
    frame->setWindowTitle(title);
    QMdiSubWindow* previous = m_mdiArea->activeSubWindow();
    m_mdiArea->addSubWindow(frame);
    // Before the main window is shown the MDI area has no size yet: the
    // frame's own size is the guide.
    frame->resize(std::max(400, width() * 3 / 4), std::max(300, height() * 3 / 4));
    frame->PlaceInArea(m_mdiArea, previous);
    frame->ShowAsCreated();
    view->OnInitialUpdate();
    m_mdiArea->setActiveSubWindow(frame);
    OnChildActivated(frame);
    return frame;
}

void CMainFrame::OnChildActivated(QMdiSubWindow* child)
{
    auto* view = child ? qobject_cast<CKavoView*>(child->widget()) : nullptr;
    if (m_styleBar) {
        // A one-shot mode holds a style of the diagram the bar showed: in
        // another diagram's window that index names some other style.
        if (view && m_styleBar->Document() && m_styleBar->Document() != view->GetDocument())
            EnterUIMode(6, 0);
        m_styleBar->RebuildIfNewDoc();
    }
    if (view)
        view->OnActivateView(true);
}

QString CMainFrame::ZoomPaneText() const
{
    const CKavoView* view = GetActiveView();
    if (!view)
        return " ";
    return QString(" %1%").arg(int(std::lround(view->GetZoom())));
}

void CMainFrame::RelabelZoomMenu()
{
    for (int i = 0; i < 6; ++i)
        if (QAction* a = m_commands.Action(kZoomPresetFirst + i))
            a->setText(QString("%1%").arg(Zoom[i]));
}

QMenu* CMainFrame::FindTopMenu(const QString& text) const
{
    const int at = FindMenuItemByText(menuBar(), QStringToAnsi(text));
    return at < 0 ? nullptr : menuBar()->actions()[at]->menu();
}

void CMainFrame::RefreshFrameTitles()
{
    for (QMdiSubWindow* child : m_mdiArea->subWindowList()) {
        const auto* view = qobject_cast<CKavoView*>(child->widget());
        const CKavoDoc* doc = view ? view->GetDocument() : nullptr;
        if (!doc || doc->GetTitle().empty())
            continue;
        // The title is the file's name as the file system holds it.
        const QString title = PathText(doc->GetTitle());
        if (child->windowTitle() != title)
            child->setWindowTitle(title);
    }
}

void CMainFrame::OnIdleUpdateCmdUI()
{
    RefreshFrameTitles();
    m_commands.UpdateAll();
    UpdateBarControls();
    if (m_zoomPane)
        m_zoomPane->setText(ZoomPaneText());
}
