#pragma once
// The arithmetic of keeping a window on a screen, apart from any widget: a
// window the program places itself must lie wholly inside the available area
// (the screen less its panels), or its title and buttons may be out of reach.
#include <QPoint>
#include <QRect>
#include <QSize>

// `rect` moved the least way that puts it wholly inside `area`. A rectangle
// wider or taller than the area is first cut to the area's width or height.
QRect RectInsideArea(QRect rect, const QRect& area);

// The top left of a popup of `size` meant to open at `at`, below or beside
// `anchor`, the control it drops from (in the same coordinates; may be
// empty). One that would run past the bottom or the right edge of `area`
// opens on the other side of the anchor when that side has room, and is then
// pulled inside the area, as menus do.
QPoint PopupTopLeft(const QSize& size, const QPoint& at, const QRect& anchor, const QRect& area);
