#include "document/FigPictureOutline.h"

FigOutlineFromPictureFn g_pfnFigOutlineFromPicture = nullptr;
HotZoneFromPictureFn g_pfnHotZoneFromPicture = nullptr;
