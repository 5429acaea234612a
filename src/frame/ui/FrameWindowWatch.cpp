#include "frame/ui/FrameWindowWatch.h"

#include "core/UIMode.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/ViewCursors.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/CStyleBar.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>

namespace {
class FrameWindowWatch : public QObject {
public:
    explicit FrameWindowWatch(CMainFrame& frame) : QObject(&frame), m_frame(frame)
    {
        QWidget* area = frame.MdiArea()->viewport();
        area->setMouseTracking(true);
        area->installEventFilter(this);
        frame.installEventFilter(this);
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive)
                if (CKavoView* view = m_frame.GetActiveView())
                    view->CloseTextEditor();
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove && watched == m_frame.MdiArea()->viewport())
            OnAreaMouseMove();
        else if (event->type() == QEvent::ApplicationPaletteChange && watched == &m_frame)
            if (CKavoStyleBar* bar = m_frame.StyleBar())
                bar->RenderPicture();
        return QObject::eventFilter(watched, event);
    }

private:
    void OnAreaMouseMove()
    {
        QWidget* area = m_frame.MdiArea()->viewport();
        // The area takes the keyboard, from text being edited too (the
        // editor closes as it loses the focus).
        area->setFocus();
        const int role = FrameAreaCursorRole(g_nUIMode);
        if (role >= 0)
            area->setCursor(ViewCursorFor(role));
    }

    CMainFrame& m_frame;
};

// While a modal dialog is up, the main window and its diagram windows take
// no input, however it reaches them: the window system holds back only what
// the user does through it, and a second dialog opened by the view under
// the first one (a double click that edits a label) nests two modal loops.
class ModalInputGuard : public QObject {
public:
    explicit ModalInputGuard(CMainFrame& frame) : QObject(&frame), m_frame(frame) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!IsInput(event->type()) || !watched->isWidgetType())
            return false;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return false;
        auto* target = static_cast<QWidget*>(watched);
        return !Within(target, modal) && Within(target, &m_frame);
    }

private:
    static bool IsInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
        }
    }
    // The widget or one of its parents, across windows (a dialog's popup
    // list belongs to the dialog), is `window`.
    static bool Within(const QWidget* widget, const QWidget* window)
    {
        for (const QWidget* w = widget; w; w = w->parentWidget())
            if (w == window)
                return true;
        return false;
    }

    CMainFrame& m_frame;
};
} // namespace

int FrameAreaCursorRole(int uiMode)
{
    switch (uiMode) {
    case 0:
    case 1: return int(Qt::ArrowCursor);
    case 2: return kCursorCreate;
    case 4: return kCursorConnect;
    case 5: return kCursorZoom;
    default: return -1;
    }
}

void InstallFrameWindowWatch(CMainFrame& frame)
{
    new FrameWindowWatch(frame);
    new ModalInputGuard(frame);
}
