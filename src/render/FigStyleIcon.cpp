#include "render/FigStyleIcon.h"

#include "core/Settings.h"
#include "document/CKavoDoc.h"
#include "platform/CGraphics.h"
#include "platform/CPainterDC.h"
#include "render/ArgbBitmaps.h"
#include "render/PreviewSample.h"
#include "render/StyleSample.h"
#include "shapes/CFigStyle.h"

#include <memory>
#include <unordered_map>

namespace {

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
    dc.Flush();
    return image;
}

} // namespace

const QImage& FigStyleIconCache::Store(int key, QImage image)
{
    return *m_pictures.Add(std::make_unique<QImage>(std::move(image)), key != 0);
}

namespace {

// Keyed by the style's address; an entry is checked against the style's
// stamp and picture before use, so a style made later at the same address
// never shows another's samples.
std::unordered_map<const CFigStyle*, FigStyleIconCache>& IconCaches()
{
    static std::unordered_map<const CFigStyle*, FigStyleIconCache> caches;
    return caches;
}

} // namespace

FigStyleIconCache* FindFigStyleIconCache(const CFigStyle& style)
{
    auto it = IconCaches().find(&style);
    return it == IconCaches().end() ? nullptr : &it->second;
}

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
    FigStyleIconCache& cache = IconCaches()[&style];
    const uint32_t stamp = (style.Label ? doc->m_lblStyleStamp : doc->m_figStyleStamp).Get();
    if (cache.m_nStamp != stamp || cache.m_pPicture != style.m_props.Graphic) {
        cache.Clear();
        cache.m_nStamp = stamp;
        cache.m_pPicture = style.m_props.Graphic;
    }
    const QImage* icon = cache.Find(rect.Width(), rect.Height());
    if (!icon) {
        const QSize size(rect.Width(), rect.Height());
        QImage made = RenderOn(0xFFFFFFFFu, index, doc, size);
        AlphaFromWhiteAndBlack(made, RenderOn(0xFF000000u, index, doc, size));
        icon = &cache.Store(cacheKey, std::move(made));
    }
    graphics->DrawImage(*icon, QRectF(rect.left, rect.top, rect.Width(), rect.Height()));
}
