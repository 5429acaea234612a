#pragma once
// An opaque black ellipse on a transparent 60 x 60 picture: a traced outline
// of many points.
#include <QImage>
#include <QPainter>

inline QImage EllipsePicture()
{
    QImage img(60, 60, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QRect(3, 5, 52, 44));
    }
    return img;
}
