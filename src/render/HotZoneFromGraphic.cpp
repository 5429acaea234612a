// The outline of a picture block, by kind: bitmaps are traced on their own
// pixels, metafiles on a rendering of at most 500 pixels a side whose
// near-white background touching the border is made transparent.
#include "render/HotZoneTrace.h"

#include "document/GraphicExtent.h"
#include "geometry/PointRuns.h"
#include "graphics/BitmapHelpers.h"
#include "graphics/MetaRecolour.h"
#include "platform/CGraphics.h"
#include "platform/CPainterDC.h"
#include "platform/GdiObjects.h"
#include "render/ArgbBitmaps.h"
#include "render/PictureColours.h"
#include "render/PicturePlay.h"

#include <vector>

namespace {

constexpr int kMaxTraceSide = 500;
constexpr COLORREF kTraceBackground = RGB(255, 255, 252);
constexpr int kHotZoneSpace = 2048;

// The picture played on the near-white background as figures play it, that
// background made transparent where it touches the border. A picture that
// cannot be played shows its placeholder, whose outline is the rectangle.
std::unique_ptr<QImage> RenderMetafileForTrace(HGLOBAL picture, int kind)
{
    int w = 0, h = 0;
    if (!GetGraphicExtent(picture, kind, &w, &h) || w <= 0 || h <= 0)
        return nullptr;
    ScaleToTraceSize(w, h);
    if (w <= 0 || h <= 0)
        return nullptr;
    QImage canvas(w, h, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(QColor(GetRValue(kTraceBackground), GetGValue(kTraceBackground),
                       GetBValue(kTraceBackground)));
    {
        CPainterDC dc(&canvas);
        CGraphics graphics(&dc);
        PlayPicture(&graphics, picture, kind, QRectF(0, 0, w - 1, h - 1), false, NO_COLOR, NO_COLOR, false, 0);
    }
    auto bitmap = std::make_unique<QImage>(std::move(canvas));
    if (!FloodFillBorderColorARGB(bitmap, kTraceBackground, kTransparentKey))
        return nullptr;
    MakeColorTransparent(*bitmap, 0, kTransparentKey);
    return bitmap;
}

} // namespace

void ScaleToTraceSize(int& w, int& h)
{
    if (w <= kMaxTraceSide && h <= kMaxTraceSide)
        return;
    if (h < w) {
        h = int(qint64(h) * kMaxTraceSide / w);
        w = kMaxTraceSide;
    } else {
        w = int(qint64(w) * kMaxTraceSide / h);
        h = kMaxTraceSide;
    }
}

void GetHotZoneFromGraphic(HGLOBAL picture, int kind, int* count, POINT* pts)
{
    if (!count)
        return;
    *count = 0;
    if (!picture || !pts)
        return;
    int n = 0, width = 0, height = 0;
    bool traced = false;
    if (kind == 9) {
        if (const std::unique_ptr<QImage> argb = ARGBBlockToBitmap(picture)) {
            traced = GPTraceBitmapOutline(argb.get(), kMaxTracePts, pts, n, true);
            width = argb->width();
            height = argb->height();
        }
    } else if (kind == 1) {
        if (const std::unique_ptr<CBitmap> bitmap = DIBToBitmap(picture)) {
            traced = TraceBitmapOutline(bitmap.get(), kTransparentKey, kMaxTracePts, pts, n, true);
            width = bitmap->Image().width();
            height = bitmap->Image().height();
        }
    } else if (kind == 2 || kind == 3) {
        if (const std::unique_ptr<QImage> argb = RenderMetafileForTrace(picture, kind)) {
            traced = GPTraceBitmapOutline(argb.get(), kMaxTracePts, pts, n, true);
            width = argb->width();
            height = argb->height();
        }
    }
    if (!traced || n < 4)
        return;
    // The sweep closes the polygon; a reduction may have opened it again.
    if (!ClosePolygonPts(n, pts, kMaxTracePts))
        return;  // would need more points than a hot zone holds
    const RECT from{0, 0, width, height};
    const RECT to{0, 0, kHotZoneSpace, kHotZoneSpace};
    MapPtsBetweenRects(n, pts, kMaxTracePts, &from, &to);
    *count = n;
}
