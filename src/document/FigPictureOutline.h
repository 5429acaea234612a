#pragma once
// Tracing a figure's hot zone from its picture needs the picture code, which
// lives in a layer above the document; that layer installs this hook at
// start-up (and the program-state reset installs it for tests). Without it a
// figure that takes a new picture keeps the plain rectangle as its outline.
#include "platform/GlobalMem.h"
#include "platform/CRect.h"

#include <vector>

class CFigure;
class CFigStyle;

// Sets the figure's outline polygon from the outline of its picture (left as
// it is when none can be traced).
using FigOutlineFromPictureFn = void (*)(CFigure& fig);
extern FigOutlineFromPictureFn g_pfnFigOutlineFromPicture;

// The hot-zone outline of a picture (memory block and picture kind) as a
// style's hot zone takes it; empty when none can be traced. Installed by the
// same layer.
using HotZoneFromPictureFn = void (*)(HGLOBAL picture, int kind, std::vector<POINT>& points);
extern HotZoneFromPictureFn g_pfnHotZoneFromPicture;

// A style with a picture takes the picture's traced outline as its hot zone
// while outlines follow pictures (the NonRectBounds option).
void TraceStyleHotZone(CFigStyle& style);
