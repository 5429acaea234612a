#pragma once
// An 80 x 60 white picture with a device context on it, for the figure
// drawing tests.
#include "platform/CPainterDC.h"

#include <QImage>

struct FigTestCanvas {
    QImage image{80, 60, QImage::Format_RGB32};
    CPainterDC dc{&image};
    FigTestCanvas() { image.fill(Qt::white); }
    QRgb At(int x, int y)
    {
        dc.Flush();
        return image.pixel(x, y) & 0xFFFFFF;
    }
    int Count(QRgb colour)
    {
        dc.Flush();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == colour ? 1 : 0;
        return n;
    }
};
