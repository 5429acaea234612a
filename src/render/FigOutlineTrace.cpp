/*
 * Traces an outline polygon from a picture into a buffer of kMaxTracePts points and stores the
 * result, on a figure as its polygon points and on a style as its hot zone; both functions return
 * at once when there is no picture.
 */
#include "render/FigOutlineTrace.h"

#include "document/CFigure.h"
#include "shapes/CFigStyle.h"
#include "render/HotZoneTrace.h"

#include <vector>

void TraceFigOutlineFromPicture(CFigure& fig)
{
    if (!fig.HasPicture())
        return;
    std::vector<POINT> points(kMaxTracePts);
    int count = 0;
    GetHotZoneFromGraphic(fig.m_props.Graphic, fig.m_props.m_nGraphicType, &count, points.data());
    // Fewer than four points make no outline: the rectangle stays.
    fig.SetPolyPoints(count, points.data());
}

void TraceStyleHotZoneFromPicture(CFigStyle& style)
{
    if (!style.m_props.HasGraphic())
        return;
    std::vector<POINT> points(kMaxTracePts);
    int count = 0;
    GetHotZoneFromGraphic(style.m_props.Graphic, style.m_props.m_nGraphicType, &count, points.data());
    style.SetHotZone(count, points.data());
}
