/*
 * Loads a picture file for a preview on a white background and tells whether the clean-up check
 * boxes affect it.
 */
#include "render/PicturePreview.h"

#include "render/PictureColours.h"
#include "render/PictureImport.h"

bool LoadPicturePreview(const QString& path, bool cleanBackground, bool transparentEdges, PicturePreview& out)
{
    out = PicturePreview();
    const int type = GetPictureFileType(path);
    int hasTransparency = 0;
    out.block = LoadGraphicFromFile(path, out.kind, out.width, out.height, kPictureWhite, cleanBackground,
                                    transparentEdges, hasTransparency);
    // False for WMF and EMF files and for files with their own transparency, where the loader
    // ignores the boxes.
    out.optionsApply = type != 2 && type != 3 && !hasTransparency;
    return out.block != nullptr;
}
