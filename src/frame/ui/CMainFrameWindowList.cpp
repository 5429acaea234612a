// The Window menu's list of the open diagram windows: put after the menu's
// own items each time it opens, numbered in the order the windows were
// made, the active one checked. Choosing an entry activates its window.
// More windows than entries are all listed by More Windows.
#include "frame/ui/CMainFrame.h"
#include "editing/ui/CKavoView.h"
#include "frame/ui/CSelectWindowDlg.h"
#include "platform/Prompt.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <algorithm>

namespace {
constexpr const char* kWindowListItem = "windowListItem";

// "&2 plan.kvd"; an '&' of the title is shown, not taken as a mnemonic.
QString WindowItemText(int index, QString title)
{
    title.replace("&", "&&");
    return QString("&%1 %2").arg(index + 1).arg(title);
}
} // namespace

void CMainFrame::UpdateWindowMenu()
{
    QMenu* menu = FindTopMenu("&Window");
    if (!menu)
        return;
    for (QAction* item : menu->actions())
        if (item->property(kWindowListItem).toBool())
            menu->removeAction(item);
    m_windowList.clear();
    const QList<QMdiSubWindow*> children = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (children.isEmpty())
        return;
    QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    for (QMdiSubWindow* child : children)
        if (int(m_windowList.size()) < kWindowListItems)
            m_windowList.push_back(child);
    // The active window is always among the entries: in the last place when
    // it would come later.
    if (active && children.indexOf(active) >= kWindowListItems)
        m_windowList.back() = active;

    QAction* separator = m_windowListSeparator;
    if (!separator) {
        separator = m_windowListSeparator = new QAction(this);
        separator->setSeparator(true);
        separator->setProperty(kWindowListItem, true);
    }
    menu->addAction(separator);
    for (int i = 0; i < int(m_windowList.size()); ++i) {
        QMdiSubWindow* child = m_windowList[size_t(i)];
        QAction* item = m_commands.Action(ID_WINDOW_FIRST_CHILD + i);
        if (!item) {
            item = m_commands.Add(ID_WINDOW_FIRST_CHILD + i, "");
            item->setProperty(kWindowListItem, true);
            m_commands.SetHandler(ID_WINDOW_FIRST_CHILD + i, [this, i] { ActivateListedWindow(i); });
        }
        item->setText(WindowItemText(i, child->windowTitle()));
        // Only the active window shows a mark; the others no empty box.
        item->setCheckable(child == active);
        item->setChecked(child == active);
        menu->addAction(item);
    }
    if (children.size() > kWindowListItems) {
        constexpr int kMoreWindows = ID_WINDOW_FIRST_CHILD + kWindowListItems;
        QAction* more = m_commands.Action(kMoreWindows);
        if (!more) {
            more = m_commands.Add(kMoreWindows, "&More Windows...");
            more->setProperty(kWindowListItem, true);
            m_commands.SetHandler(kMoreWindows, [this] { OnMoreWindows(); });
        }
        menu->addAction(more);
    }
}

void CMainFrame::OnMoreWindows()
{
    const QList<QMdiSubWindow*> children = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    CSelectWindowDlg dlg(this);
    for (const QMdiSubWindow* child : children)
        dlg.m_titles << child->windowTitle();
    dlg.m_nSelected = int(children.indexOf(m_mdiArea->activeSubWindow()));
    if (dlg.DoModal() != IDOK || dlg.m_nSelected < 0 || dlg.m_nSelected >= children.size())
        return;
    ActivateChildWindow(children[dlg.m_nSelected]);
}

void CMainFrame::ActivateListedWindow(int index)
{
    if (index >= 0 && index < int(m_windowList.size()))
        ActivateChildWindow(m_windowList[size_t(index)]);
}

void CMainFrame::ActivateChildWindow(QMdiSubWindow* child)
{
    // A window closed since the menu was filled is no longer there to choose.
    if (!child || !m_mdiArea->subWindowList().contains(child))
        return;
    if (child->isMinimized())
        child->showNormal();
    m_mdiArea->setActiveSubWindow(child);
    if (QWidget* client = child->widget())
        client->setFocus(Qt::OtherFocusReason);
}

bool CMainFrame::ActivateDocumentWindow(const CKavoDoc* doc)
{
    const auto shows = [doc](const QMdiSubWindow* child) {
        const auto* view = child ? qobject_cast<const CKavoView*>(child->widget()) : nullptr;
        return view && view->GetDocument() == doc;
    };
    QMdiSubWindow* window = m_mdiArea->activeSubWindow();
    if (!shows(window)) {
        const QList<QMdiSubWindow*> children = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
        const auto it = std::find_if(children.begin(), children.end(), shows);
        if (it == children.end())
            return false;
        window = *it;
    }
    ActivateChildWindow(window);
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    return true;
}
