#include "document/FigPictureOutline.h"

FigOutlineFromPictureFn g_pfnFigOutlineFromPicture = nullptr;
StyleHotZoneFromPictureFn g_pfnStyleHotZoneFromPicture = nullptr;
