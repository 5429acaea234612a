#pragma once
// What the bar and Customize tests share: the bar settings put back after
// each test, and pictures of the widgets for KAVO_SHOTS.
#include "core/Settings.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QStringList>
#include <QTimer>
#include <QDir>
#include <QWidget>

inline void SaveShot(const QString& name, QWidget* widget)
{
    const QString folder = qEnvironmentVariable("KAVO_SHOTS");
    if (folder.isEmpty())
        return;
    QApplication::processEvents(); // a rebuilt bar lays out its new items
    widget->grab().save(QDir(folder).filePath(name + ".png"));
}

struct SavedBarSettings {
    int std = ShowStdToolBar, prop = ShowPropertyBar, collapsed = CollapsedStyleBar, autoButtons = AutoStyleButtons,
        combos = ShowStyleBarCombos;
    ~SavedBarSettings()
    {
        ShowStdToolBar = std;
        ShowPropertyBar = prop;
        CollapsedStyleBar = collapsed;
        AutoStyleButtons = autoButtons;
        ShowStyleBarCombos = combos;
    }
};

// The entries ("-" for a separator) of the popup menu that a right click on
// the widget brings up; the menu is closed again.
inline QStringList RightClickMenuEntries(QWidget* widget, const QPoint& at = QPoint(3, 3))
{
    QStringList entries;
    QTimer::singleShot(0, [&entries] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            for (QAction* a : popup->actions())
                entries << (a->isSeparator() ? QString("-") : a->text());
            popup->close();
        }
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &click);
    return entries;
}
