#pragma once
// The main window's menus as the user works them: the mouse on the menu bar,
// then on the item.
#include "frame/ui/CMainFrame.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

// Opens a menu from the menu bar and clicks its item whose text ends with
// `ending`, as the user does; `dialog` then drives the dialog it opens.
inline void ClickMenuItem(CMainFrame* frame, const char* top, const QString& ending,
                          const std::function<void()>& dialog = {})
{
    QMenu* menu = frame->FindTopMenu(top);
    ASSERT_NE(menu, nullptr);
    QMenuBar* bar = frame->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* item = nullptr;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->text().endsWith(ending))
            item = a;
    ASSERT_NE(item, nullptr) << ending.toStdString();
    ASSERT_TRUE(item->isEnabled()) << ending.toStdString();
    if (dialog)
        dialog();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}
