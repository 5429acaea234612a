#include "platform/ui/WindowOnScreen.h"

#include "platform/ScreenRect.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <limits>

namespace {
// The distance in pixels, along both axes, from a point to a rectangle.
long long DistanceTo(const QRect& r, const QPoint& p)
{
    const long long dx = p.x() < r.left() ? r.left() - p.x() : p.x() > r.right() ? p.x() - r.right() : 0;
    const long long dy = p.y() < r.top() ? r.top() - p.y() : p.y() > r.bottom() ? p.y() - r.bottom() : 0;
    return dx * dx + dy * dy;
}
} // namespace

QRect AvailableAreaAt(const QPoint& point)
{
    const QScreen* best = nullptr;
    long long nearest = std::numeric_limits<long long>::max();
    for (const QScreen* s : QGuiApplication::screens()) {
        const long long d = DistanceTo(s->geometry(), point);
        if (d < nearest) {
            nearest = d;
            best = s;
        }
    }
    return best ? best->availableGeometry() : QRect();
}

QRect AvailableAreaOf(const QWidget* widget)
{
    const QScreen* s = widget ? widget->window()->screen() : nullptr;
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

void KeepWindowInArea(QWidget& window, const QRect& area)
{
    if (!area.isValid())
        return;
    // The frame is known only once the window is up; before that it is the
    // window's own rectangle, and a shown window is kept again then.
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize room = (area.size() - frame).expandedTo(window.minimumSize());
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room));
    const QRect outer = window.frameGeometry();
    const QRect inside = RectInsideArea(outer, area);
    if (inside.topLeft() != outer.topLeft())
        window.move(inside.topLeft());
}

void KeepWindowOnScreen(QWidget& window)
{
    KeepWindowInArea(window, AvailableAreaAt(window.frameGeometry().center()));
}

void PlaceWindowOnScreen(QWidget& window, const QPoint& frameTopLeft)
{
    window.move(frameTopLeft);
    KeepWindowOnScreen(window);
}
