/*
 * Holds the two picture hooks, null until the picture layer installs them, and copies a traced
 * picture outline into a style's hot zone.
 */
#include "document/FigPictureOutline.h"

#include "core/Settings.h"
#include "shapes/CFigStyle.h"

FigOutlineFromPictureFn g_pfnFigOutlineFromPicture = nullptr;
HotZoneFromPictureFn g_pfnHotZoneFromPicture = nullptr;

void TraceStyleHotZone(CFigStyle& style)
{
    if (!style.m_props.HasGraphic() || !NonRectBounds || !g_pfnHotZoneFromPicture)
        return;
    std::vector<POINT> points;
    g_pfnHotZoneFromPicture(style.m_props.Graphic, style.m_props.m_nGraphicType, points);
    style.SetHotZone(int(points.size()), points.data());
}
