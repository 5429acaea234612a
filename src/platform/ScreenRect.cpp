/*
 * Clamps rectangles into an available screen area and places popups beside the control they drop
 * from. PopupTopLeft first tries flipping the popup to the anchor's other side, then hands the
 * result to RectInsideArea, which settles the final position.
 */
#include "platform/ScreenRect.h"

#include <algorithm>

QRect RectInsideArea(QRect rect, const QRect& area)
{
    // An invalid area, such as one with no screen behind it, leaves the rectangle where it is.
    if (!area.isValid())
        return rect;
    // The size is cut first so that the clamp's lower bound never exceeds its upper one: with area
    // 0..1919, a 300-wide rect at left 1800 moves to 1620.
    rect.setWidth(std::min(rect.width(), area.width()));
    rect.setHeight(std::min(rect.height(), area.height()));
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() + 1 - rect.width()));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() + 1 - rect.height()));
    return rect;
}

QPoint PopupTopLeft(const QSize& size, const QPoint& at, const QRect& anchor, const QRect& area)
{
    QRect popup(at, size);
    if (anchor.isValid() && popup.bottom() > area.bottom()) {
        // Dropped below the anchor it goes above it; opened beside it, its
        // bottom comes level with the anchor's.
        const int top = at.y() > anchor.bottom() ? anchor.top() - size.height() : anchor.bottom() + 1 - size.height();
        // The flip is made only when it does not push the popup past the area's top; otherwise
        // RectInsideArea alone pulls it back in.
        if (top >= area.top())
            popup.moveTop(top);
    }
    if (anchor.isValid() && popup.right() > area.right()) {
        const int left = at.x() > anchor.right() ? anchor.left() - size.width() : anchor.right() + 1 - size.width();
        if (left >= area.left())
            popup.moveLeft(left);
    }
    return RectInsideArea(popup, area).topLeft();
}
