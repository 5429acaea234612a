#pragma once
// A figure style's own sample, as the style lists, pickers and style-bar
// buttons draw it. Picture styles drawn smoothly come from an icon cache of
// the style, made once per size with alpha-correct edges, because
// drawing a picture smoothly at a button's size is slow and the same samples
// are drawn over and over.
#include "platform/CRect.h"
#include "render/PictureCache.h"

#include <QImage>

#include <cstdint>

class CFigStyle;
class CGraphics;
class CKavoDoc;

// Draws the style's sample into the rectangle: from the cache when smooth
// is asked for, the DisplayQuality setting is on and the style shows a
// picture; otherwise directly. Nothing for a style the document does not hold.
void DrawFigStyleIcon(const CFigStyle& style, CKavoDoc* doc, CGraphics* graphics, const RECT& rect, bool smooth,
                      int cacheKey);

// A style's icon cache: the picture cache's two rendered sizes, dropped when
// the style changed (its kind's stamp in the document) or shows another
// picture.
class FigStyleIconCache {
public:
    const QImage* Find(int width, int height) const { return m_pictures.Find(width, height); }
    // A non-zero key puts the sample first, as the most recent.
    const QImage& Store(int key, QImage image);
    int Size() const { return m_pictures.Count(); }
    void Clear() { m_pictures.ClearAll(); }

    uint32_t m_nStamp = 0;
    const void* m_pPicture = nullptr;

private:
    PictureCache m_pictures;
};

// The cache of a style (made on first use); null when it has none yet.
FigStyleIconCache* FindFigStyleIconCache(const CFigStyle& style);
