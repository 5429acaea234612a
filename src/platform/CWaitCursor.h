#pragma once
// The wait cursor of an operation that keeps the user waiting: shown for as
// long as the object lives and put back when it goes; nested ones stack.
// Without a GUI application (a headless tool) it does nothing.
#include <QCursor>
#include <QGuiApplication>

class CWaitCursor {
public:
    CWaitCursor()
    {
        if (qGuiApp) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_bShown = true;
        }
    }
    ~CWaitCursor()
    {
        if (m_bShown)
            QGuiApplication::restoreOverrideCursor();
    }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    bool m_bShown = false;
};
