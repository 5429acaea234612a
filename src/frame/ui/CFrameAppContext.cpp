/*
 * Carries out the model's IAppContext requests by forwarding each one to a single CMainFrame: its
 * active view and document, MDI children, style bar, status bar or screen. It keeps no state
 * besides the frame reference. The rectangle getters turn Qt's inclusive right and bottom edges
 * into exclusive CRect edges.
 */
#include "frame/ui/CFrameAppContext.h"

#include "controls/CStyleButtons.h"
#include "document/CKavoDoc.h"
#include "editing/ui/CKavoView.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ToolBarButtons.h"
#include "frame/ui/CStyleBar.h"
#include "platform/Ansi.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>

IActiveDocument* CFrameAppContext::GetActiveDocument()
{
    return m_frame.GetActiveDocument();
}

IActiveView* CFrameAppContext::GetActiveView()
{
    return m_frame.GetActiveView();
}

void CFrameAppContext::UpdateAllDocuments()
{
    // Only sub-windows that hold a CKavoView are updated; any other sub-window is skipped.
    for (QMdiSubWindow* child : m_frame.MdiArea()->subWindowList())
        if (auto* v = qobject_cast<CKavoView*>(child->widget()))
            v->OnUpdate(nullptr, 0, nullptr);
}

bool CFrameAppContext::SelectStyleBarCommand(int id)
{
    CKavoStyleBar* bar = m_frame.StyleBar();
    // Returns false when the frame has no style bar, so the caller knows that no command was
    // selected.
    if (!bar)
        return false;
    bar->SelectStyleCommand(id);
    return true;
}

void CFrameAppContext::SetStatusBarText(const std::string& text)
{
    m_frame.statusBar()->showMessage(AnsiToQString(text));
}

bool CFrameAppContext::GetMainWindowRect(CRect& rc)
{
    const QRect g = m_frame.frameGeometry();
    // QRect's right() is left+width-1, so adding 1 gives an exclusive edge. For example, a
    // 1000-pixel-wide window at x=0 gives a right edge of 1000.
    rc = CRect(g.left(), g.top(), g.right() + 1, g.bottom() + 1);
    return true;
}

bool CFrameAppContext::GetDesktopRect(CRect& rc)
{
    const QScreen* s = m_frame.screen();
    // Without a screen the call fails and rc is left unchanged.
    if (!s)
        return false;
    const QRect g = s->geometry();
    rc = CRect(g.left(), g.top(), g.right() + 1, g.bottom() + 1);
    return true;
}

void CFrameAppContext::EmptyStyleDropDowns()
{
    for (unsigned id : {ID_CON_STYLE_PICKER, ID_FIG_STYLE_PICKER, ID_LBL_STYLE_PICKER})
        if (auto* picker = qobject_cast<CStylePickerButton*>(m_frame.GetBarControlForCmd(int(id))))
            picker->Empty();
}
