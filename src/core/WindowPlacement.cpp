#include "core/WindowPlacement.h"

#include <algorithm>

bool PlacementToRestore(const PlacementSettings& p, const std::vector<QRect>& screens, QRect* normal)
{
    // An inverted or empty rectangle gives no window at all.
    if (!HasSavedPlacement(p) || p.Right <= p.Left || p.Bottom <= p.Top)
        return false;
    const QRect rect(QPoint(p.Left, p.Top), QPoint(p.Right - 1, p.Bottom - 1));
    // A window put where no screen shows it could not be reached.
    if (std::none_of(screens.begin(), screens.end(), [&](const QRect& s) { return s.intersects(rect); }))
        return false;
    *normal = rect;
    return true;
}
