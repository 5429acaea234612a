#pragma once
// Whether a cell of a widget's picture is what a drawing routine paints:
// the routine draws on a copy of the picture whose area was cleared to the
// area's own background (the colour at its top-left corner), and the two
// are compared pixel by pixel inside the area.
#include "platform/CDC.h"
#include "platform/CPainterDC.h"

#include <QImage>
#include <QPainter>

#include <functional>

// The pixels of `area` that differ between the picture and the drawing.
inline int PixelsOffFromDrawing(const QImage& shownIn, const QRect& area, const std::function<void(CDC&)>& draw)
{
    const QImage shown = shownIn.convertToFormat(QImage::Format_RGB32);
    QImage drawn = shown.copy();
    {
        QPainter painter(&drawn);
        painter.fillRect(area, QColor::fromRgb(shown.pixel(area.topLeft())));
    }
    {
        CPainterDC dc(&drawn);
        draw(dc);
        dc.Flush();
    }
    int off = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            off += shown.pixel(x, y) != drawn.pixel(x, y) ? 1 : 0;
    return off;
}
