/*
 * Places owner-drawn child controls on a parent and paints them off-screen. A CDC draws onto a
 * QImage the size of the client area, which is then copied to the window with one drawImage,
 * optionally inside a one-pixel black frame filled first.
 */
#include "controls/ChildControl.h"

#include "platform/CPainterDC.h"
#include "platform/ui/DlgItems.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

bool CreateChildControl(QWidget* control, const QRect& rect, QWidget* parent, int id)
{
    if (!parent)
        return false;
    control->setParent(parent);
    control->setGeometry(rect);
    SetDlgCtrlID(control, id);
    control->show();
    return true;
}

void PaintThroughDC(QWidget* window, const QSize& size, const std::function<void(CDC&)>& draw, QImage::Format format,
                    QPoint at)
{
    if (size.isEmpty())
        return;
    QImage surface(size, format);
    {
        CPainterDC dc(&surface);
        draw(dc);
        dc.Flush();
    }
    QPainter(window).drawImage(at, surface);
}

QSize BorderedClientSize(const QWidget* window, bool border)
{
    // Two pixels per axis: a 100x40 window has a 98x38 client at (1, 1); a 2-pixel-wide window
    // gets width 0, so only the frame is painted.
    const int frame = border ? 2 : 0;
    return QSize(std::max(0, window->width() - frame), std::max(0, window->height() - frame));
}

QPoint BorderedClientOrigin(bool border)
{
    return border ? QPoint(1, 1) : QPoint();
}

void PaintBorderedThroughDC(QWidget* window, bool border, const std::function<void(CDC&)>& draw,
                            QImage::Format format)
{
    if (border)
        QPainter(window).fillRect(window->rect(), Qt::black);
    PaintThroughDC(window, BorderedClientSize(window, border), draw, format, BorderedClientOrigin(border));
}
