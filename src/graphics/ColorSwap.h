#pragma once
// Colour byte order without the DIB records, for code that also sees the image
// library's own DIB types.
#include "platform/Colorref.h"

// Exchanges the lowest and the third byte (RGBQUAD order <-> COLORREF) and
// clears the top byte.
COLORREF SwapRB(COLORREF color);
