#pragma once
// The main window's saved placement, as start-up applies it.
#include "core/Settings.h"

#include <QRect>

#include <vector>

// A placement was saved once its left and right differ.
inline bool HasSavedPlacement(const PlacementSettings& p)
{
    return p.Left != p.Right;
}

// The normal rectangle to restore: a saved rectangle that is not empty and
// overlaps one of the screens' available areas, pulled wholly inside the one
// it overlaps most. False: keep the default. The window is shown normal in
// it: how it was shown is not stored.
bool PlacementToRestore(const PlacementSettings& placement, const std::vector<QRect>& screens, QRect* normal);
