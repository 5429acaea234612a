#pragma once
// Whether a figure preview without a document shows a picture: it looks
// other than an empty preview of its size, which says "No Preview".
#include "controls/CFigPreviewWnd.h"

#include <QImage>

inline bool ShowsPicture(QWidget* pane)
{
    if (!pane)
        return false;
    CFigPreviewWnd empty(nullptr);
    empty.resize(pane->size());
    return pane->grab().toImage() != empty.grab().toImage();
}
