/*
 * Turns clipboard bytes into a picture block and pastes it. GetGraphicFromClipboard converts a
 * bitmap or an enhanced metafile, rejects one with no drawable size and applies the active
 * diagram's border transparency. PasteGraphic hands the resulting block to the document as a new
 * figure.
 */
#include "render/PictureClipboard.h"

#include "document/CKavoDoc.h"
#include "graphics/BitmapHelpers.h"
#include "graphics/MetafileHelpers.h"
#include "render/ArgbBitmaps.h"
#include "render/PictureColours.h"
#include "render/PictureImport.h"
#include "undo/UndoCodes.h"

HGLOBAL GetGraphicFromClipboard(int format, const BYTE* data, size_t size, int& kind, int& width, int& height)
{
    if (!data || size == 0)
        return nullptr;
    HGLOBAL block = nullptr;
    if (format == CF_DIB) {
        block = ClipboardDibToBitmapBlock(data, size);
        kind = 1;
    } else if (format == CF_ENHMETAFILE) {
        block = GlobalFromBytes(data, size);
        if (block && !IsEnhMetafileBlock(block))
            block = GlobalFree(block);
        kind = 3;
    }
    if (!block)
        return nullptr;
    // A picture with no size that can be drawn is no picture to take.
    int w = 0, h = 0;
    if (!GetDrawableExtent(block, kind, w, h)) {
        GlobalFree(block);
        return nullptr;
    }
    width = w;
    height = h;
    const CKavoDoc* doc = GetActiveKavoDoc();
    // Only a bitmap, and only when the diagram keys transparency with kTransparentKey; if the
    // flood fill fails the unfilled block is kept.
    if (doc && doc->m_bTranspBMPs && doc->m_crTranspColor == kTransparentKey && kind == 1) {
        if (HGLOBAL filled = FloodFillBorderColor(block, kPictureWhite, kTransparentKey)) {
            GlobalFree(block);
            block = filled;
        }
    }
    return block;
}

bool PasteGraphic(CKavoDoc& doc, int format, const BYTE* data, size_t size)
{
    int kind = 0, width = 0, height = 0;
    HGLOBAL block = GetGraphicFromClipboard(format, data, size, kind, width, height);
    if (!block)
        return false;
    // On failure the block is still this function's to free; on success it is not freed here.
    if (!doc.AddGraphicAsFig(UDMAC_PASTE, block, kind, doc.GetNewObjPos(), width, height)) {
        GlobalFree(block);
        return false;
    }
    return true;
}
