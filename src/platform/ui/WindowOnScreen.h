#pragma once
// Keeping the program's own windows wholly on a screen. A window the program
// places itself (a centred dialog, a popup, a window set beside the view or
// at a remembered spot) is first put where its rule says; these then pull it
// back inside the available area of its screen only where it does not fit.
#include <QPoint>
#include <QRect>

class QWidget;

// The available area of the screen that holds `point`, else of the screen
// nearest to it.
QRect AvailableAreaAt(const QPoint& point);
// The available area of the screen that shows `widget`'s window, else of the
// primary screen.
QRect AvailableAreaOf(const QWidget* widget);

// Keeps the top-level `window`, frame and all, wholly inside `area`: shrunk
// to it when larger (never below the window's minimum size), then moved the
// least way in.
void KeepWindowInArea(QWidget& window, const QRect& area);
// KeepWindowInArea with the available area of the screen that holds the
// centre of the window's frame.
void KeepWindowOnScreen(QWidget& window);
// Moves the top-level `window` so that its frame's top left is at
// `frameTopLeft` (screen coordinates), then keeps it on that screen.
void PlaceWindowOnScreen(QWidget& window, const QPoint& frameTopLeft);
