#include "app/ui/CSplashWnd.h"

#include "platform/ui/WindowOnScreen.h"

#include <QPainter>

// A splash of its own: no frame, no title and no task-bar button. It is not
// kept above other programs' windows; the start raises it again itself once
// the main window shows.
CSplashWnd::CSplashWnd(int bitmapId)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), m_nBitmapId(bitmapId)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
}

bool CSplashWnd::Create()
{
    m_bitmap = QImage(QString(":/bitmaps/%1.png").arg(m_nBitmapId)).convertToFormat(QImage::Format_RGB32);
    if (m_bitmap.isNull())
        return false;
    setFixedSize(m_bitmap.size());
    // In the middle of the primary screen's free area, wherever that screen
    // stands among the others.
    QRect placed(QPoint(), size());
    placed.moveCenter(AvailableAreaOf(nullptr).center());
    PlaceWindowOnScreen(*this, placed.topLeft());
    show();
    return true;
}

QImage CSplashWnd::Composed() const
{
    QImage out = m_bitmap;
    if (out.isNull())
        return out;
    const QRgb face = palette().color(QPalette::Button).rgb();
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000) == kTransparentColor)
                line[x] = face;
    }
    return out;
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Composed());
}
