#pragma once
// Opening a style picker's palette as a user does: a press on the button
// drops it; when the styles come in categories, the category's submenu is
// opened from the menu that drops, and its palette is the submenu's item.
#include "controls/CStyleButtons.h"

#include <QMenu>
#include <QTest>

// The palette of the category, shown; null when it does not come up.
inline CPalettePopup* OpenPickerPalette(CStylePickerButton* picker, int category)
{
    QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(5, 5));
    if (QMenu* menu = picker->TopMenu()) {
        QAction* item = menu->isVisible() ? menu->actions().value(category) : nullptr;
        if (!item || !item->menu())
            return nullptr;
        const QPoint at = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    }
    CPalettePopup* palette = picker->CategoryPopup(category);
    if (!palette || !QTest::qWaitFor([palette] { return palette->isVisible(); }, 2000))
        return nullptr;
    return palette;
}
