#include "core/WindowPlacement.h"

#include "platform/ScreenRect.h"

bool PlacementToRestore(const PlacementSettings& p, const std::vector<QRect>& screens, QRect* normal)
{
    // An inverted or empty rectangle gives no window at all.
    if (!HasSavedPlacement(p) || p.Right <= p.Left || p.Bottom <= p.Top)
        return false;
    const QRect rect(QPoint(p.Left, p.Top), QPoint(p.Right - 1, p.Bottom - 1));
    // A window put where no screen shows it could not be reached.
    const QRect* best = nullptr;
    long long shared = 0;
    for (const QRect& s : screens) {
        const QRect common = s.intersected(rect);
        if (!common.isEmpty() && (long long)common.width() * common.height() > shared) {
            shared = (long long)common.width() * common.height();
            best = &s;
        }
    }
    if (!best)
        return false;
    // Kept where it was when it fits the screen it mostly stands on; else
    // pulled in (and cut to that screen), so that no title bar or edge
    // stands out of reach.
    *normal = RectInsideArea(rect, *best);
    return true;
}
