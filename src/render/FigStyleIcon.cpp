/*
 * Draws a figure style's sample either directly or, for smooth picture styles, from an image
 * cached on the style per size. A cached image is rendered twice, once on opaque white and once on
 * opaque black, and AlphaFromWhiteAndBlack derives its transparency from the pair. The cache is
 * emptied whenever the document's stamp for the style's kind (label or figure) or the style's
 * graphic pointer differs from what was recorded.
 */
#include "render/FigStyleIcon.h"

#include "core/Settings.h"
#include "document/CKavoDoc.h"
#include "platform/CGraphics.h"
#include "platform/CPainterDC.h"
#include "render/ArgbBitmaps.h"
#include "render/PreviewSample.h"
#include "render/StyleSample.h"
#include "shapes/CFigStyle.h"

#include <QImage>

#include <memory>

namespace {

// Linear search by pointer; -1 for a style the document does not hold, for which the caller draws
// nothing.
int IndexOfStyle(const CKavoDoc& doc, const CFigStyle* style)
{
    for (int i = 0; i < doc.m_figStyles.GetCount(); ++i)
        if (doc.m_figStyles.GetAt(i) == style)
            return i;
    return -1;
}

QImage RenderOn(QRgb background, int index, CKavoDoc* doc, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    CPainterDC dc(&image);
    CGraphics graphics(&dc);
    graphics.SetSmoothingMode(GpSmoothingMode::AntiAlias);
    DrawFigStyleSampleGdip(&graphics, index, doc, CRect(0, 0, size.width(), size.height()), StyleSampleArgs{});
    // Flushing before returning puts everything drawn into the image that is copied out.
    dc.Flush();
    return image;
}

} // namespace

void DrawFigStyleIcon(const CFigStyle& style, CKavoDoc* doc, CGraphics* graphics, const RECT& rectIn, bool smooth,
                      int cacheKey)
{
    if (!doc || !graphics)
        return;
    const int index = IndexOfStyle(*doc, &style);
    const CRect rect(rectIn);
    if (index < 0 || rect.IsRectEmpty())
        return;
    if (!smooth || !DisplayQuality || !style.m_props.HasGraphic()) {
        DrawFigStyleSampleGdip(graphics, index, doc, rect, StyleSampleArgs{});
        return;
    }
    // Label styles and figure styles each have their own stamp in the document.
    const uint32_t stamp = (style.Label ? doc->m_lblStyleStamp : doc->m_figStyleStamp).Get();
    if (style.m_nPictureCacheStamp != stamp || style.m_pPictureCacheGraphic != style.m_props.Graphic) {
        style.ClearPictureCache();
        style.m_nPictureCacheStamp = stamp;
        style.m_pPictureCacheGraphic = style.m_props.Graphic;
    }
    const QImage* icon = style.m_pictureCache.Find(rect.Width(), rect.Height());
    if (!icon) {
        const QSize size(rect.Width(), rect.Height());
        auto made = std::make_unique<QImage>(RenderOn(0xFFFFFFFFu, index, doc, size));
        AlphaFromWhiteAndBlack(*made, RenderOn(0xFF000000u, index, doc, size));
        // A non-zero cache key is passed to Add as true; the returned pointer is owned by the
        // cache.
        icon = style.m_pictureCache.Add(std::move(made), cacheKey != 0);
    }
    graphics->DrawImage(*icon, QRectF(rect.left, rect.top, rect.Width(), rect.Height()));
}
