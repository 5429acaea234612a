#pragma once
// What the owner-drawn child controls share: placing one on its parent with
// a control id, and painting through a device context on a surface of the
// window's size that is then copied to the window in one piece.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class CDC;
class QWidget;

// Joins the parent at the rectangle with the id and shows; false without a
// parent.
bool CreateChildControl(QWidget* control, const QRect& rect, QWidget* parent, int id);
// Nothing for a window without area. The drawing lands at `at` in the
// window (inside a border the window draws itself).
void PaintThroughDC(QWidget* window, const QSize& size, const std::function<void(CDC&)>& draw,
                    QImage::Format format = QImage::Format_RGB32, QPoint at = QPoint());

// A window with a border of its own: one pixel in the window-frame colour
// around the client, which is where it draws and where its mouse positions
// count from. Without the border the client is the whole window.
QSize BorderedClientSize(const QWidget* window, bool border);
QPoint BorderedClientOrigin(bool border);
void PaintBorderedThroughDC(QWidget* window, bool border, const std::function<void(CDC&)>& draw,
                            QImage::Format format = QImage::Format_RGB32);
