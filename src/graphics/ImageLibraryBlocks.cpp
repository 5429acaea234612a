// The image library's entry points on DIB blocks (kept apart from
// ImageLibrary.cpp, which cannot see the platform's DIB records).
#include "graphics/BitmapHelpers.h"
#include "graphics/ImageLibrary.h"

// ---- Image library entry points on DIB blocks ----

bool SaveImageFile(int format, HGLOBAL dib, const QString& file, int flags, const COLORREF* transparentKey)
{
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(dib));
    if (!bytes)
        return false;
    const bool ok = ImageLibrarySaveBmpImage(format, bytes, GlobalSize(dib), file, flags, transparentKey);
    GlobalUnlock(dib);
    return ok;
}

HGLOBAL LoadImageFile(int format, const QString& file, int* hasTransparent, COLORREF* transparent)
{
    bool has = false;
    COLORREF key = 0;
    const QImage image = ImageLibraryLoad(format, file, &has, &key);
    if (hasTransparent)
        *hasTransparent = has ? 1 : 0;
    if (has && transparent)
        *transparent = key;
    if (image.isNull())
        return nullptr;
    CBitmap bitmap;
    if (!bitmap.Attach(image))
        return nullptr;
    return BitmapToDIB(&bitmap, 24, true);
}
