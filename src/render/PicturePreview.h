#pragma once
// The picture chooser's preview of a picture file: the file loaded through the
// picture import with the chooser's current options, on white.
#include "platform/GlobalMem.h"

#include <QString>

struct PicturePreview {
    HGLOBAL block = nullptr;     // the picture; the caller frees it
    int kind = 0;                // its picture kind (1, 3 or 9)
    int width = 0, height = 0;   // its size in logical units
    // False when Clean Background and Transparent Edges do not apply to the
    // file: a metafile, or a picture that brings its own transparency.
    bool optionsApply = true;
};

// False (and no block) when the file cannot be loaded as a picture.
bool LoadPicturePreview(const QString& path, bool cleanBackground, bool transparentEdges, PicturePreview& out);
