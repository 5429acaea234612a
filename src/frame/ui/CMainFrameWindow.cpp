// The main frame as a window: command routing, the autosave timer, closing, and the application context it answers for the
// model (active document and view, status text).
#include "frame/ui/CMainFrame.h"
#include "frame/ui/CFrameAppContext.h"

#include "core/AppContext.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "core/UIMode.h"
#include "core/Units.h"
#include "document/CKavoDoc.h"
#include "document/CStyleMenu.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/CTextDialog.h"
#include "frame/ui/FindReplaceUi.h"
#include "platform/Ansi.h"
#include "platform/ui/WindowOnScreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTimerEvent>

#include <set>
#include <utility>

namespace {
constexpr int kStyleCommandFirst = 36600;
constexpr int kStyleCommandLast = 38099;

bool EditorHasFocus(const CKavoView& view)
{
    const QWidget* editor = view.TextEditor();
    const QWidget* focus = QApplication::focusWidget();
    return editor && focus && (focus == editor || editor->isAncestorOf(focus));
}

std::function<void(CKavoDoc&)>& AutoSaveHandler()
{
    static std::function<void(CKavoDoc&)> handler;
    return handler;
}
} // namespace

void CMainFrame::SetAutoSaveHandler(std::function<void(CKavoDoc&)> handler)
{
    AutoSaveHandler() = std::move(handler);
}

bool CMainFrame::OnCommand(int id)
{
    // Any command may delete or replace the objects a gesture holds: Delete
    // or Cut pressed with the mouse button still down, a toolbar button after
    // a release the view never saw. Every view ends its gesture first, as
    // Escape would.
    for (QMdiSubWindow* child : m_mdiArea->subWindowList())
        if (auto* v = qobject_cast<CKavoView*>(child->widget()))
            v->EndGestureForCommand();
    // A style button's command enters its creation mode before anything
    // else sees it.
    if (id >= kStyleCommandFirst && id <= kStyleCommandLast)
        EnterUIMode(2, id);
    // The in-place text editor takes the commands first while it has the
    // keyboard; with the focus in a bar's box the command goes its usual way.
    if (CKavoView* view = GetActiveView(); view && EditorHasFocus(*view) && view->OnEditorCommand(id))
        return true;
    return m_commands.Execute(id);
}

void CMainFrame::ResetAutoSaveTimer()
{
    if (m_nAutoSaveTimer) {
        killTimer(m_nAutoSaveTimer);
        m_nAutoSaveTimer = 0;
    }
    if (AutoSave && AutoSaveMinutes != 0)
        m_nAutoSaveTimer = startTimer(AutoSaveMinutes * 60000);
}

void CMainFrame::timerEvent(QTimerEvent* event)
{
    // Qt hands out its own timer ids: the stored one stands for the autosave
    // timer's id 5.
    if (event->timerId() != m_nAutoSaveTimer || !m_nAutoSaveTimer)
        return QMainWindow::timerEvent(event);
    if (!AutoSaveHandler())
        return;
    std::set<CKavoDoc*> done;
    for (QMdiSubWindow* child : m_mdiArea->subWindowList())
        if (auto* v = qobject_cast<CKavoView*>(child->widget()))
            if (v->GetDocument() && done.insert(v->GetDocument()).second)
                AutoSaveHandler()(*v->GetDocument());
}

bool CMainFrame::event(QEvent* event)
{
    // The window system does not always give back what a dialog covered:
    // every view renders its whole client area and rulers again, so nothing
    // drawn while the dialog was up stays behind.
    // Label menu cells are kept narrower than three quarters of the window.
    if (event->type() == QEvent::Resize)
        GetStyleMenuMetrics().mainWindowWidth = ScreenPixelsToLogical(width());
    if (event->type() == QEvent::WindowUnblocked)
        for (QMdiSubWindow* child : m_mdiArea->subWindowList())
            if (auto* v = qobject_cast<CKavoView*>(child->widget()))
                v->RedrawFrameNow();
    return QMainWindow::event(event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    DiagPrintf("STAT  CMainFrame::OnClose()\n");
    if (CKavoView* v = GetActiveView())
        v->CloseTextEditor();
    if (m_nAutoSaveTimer) {
        killTimer(m_nAutoSaveTimer);
        m_nAutoSaveTimer = 0;
    }
    CloseFindReplace();
    emit Closing();
    QMainWindow::closeEvent(event);
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (std::exchange(m_bKeepRestoredOnScreen, false) && !isMaximized() && !isMinimized())
        KeepWindowOnScreen(*this);
}

void CMainFrame::InstallAppContext()
{
    m_context = std::make_unique<CFrameAppContext>(*this);
    SetAppContext(m_context.get());
}

void CMainFrame::RemoveAppContext()
{
    if (m_context && GetAppContext() == m_context.get())
        SetAppContext(nullptr);
}
