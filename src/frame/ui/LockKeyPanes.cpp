/*
 * Builds three status-bar labels, one per lock key, and keeps them current through an
 * application-wide event filter owned by the bar. Each key press or release that carries a native
 * scan code is turned into a lock state. Each pane's text is then set to its indicator or cleared.
 */
#include "frame/ui/LockKeyPanes.h"

#include "platform/LockKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

#include <array>

namespace {
// The framework's indicator texts.
constexpr std::array<const char*, 3> kTexts = {"CAP", "NUM", "SCRL"};
constexpr std::array<const char*, 3> kNames = {"capsLockPane", "numLockPane", "scrollLockPane"};

class CLockKeyWatch : public QObject {
public:
    explicit CLockKeyWatch(QStatusBar& bar) : QObject(&bar)
    {
        for (size_t i = 0; i < kTexts.size(); ++i) {
            auto* pane = new QLabel(&bar);
            pane->setObjectName(kNames[i]);
            pane->setAlignment(Qt::AlignCenter);
            // The minimum width is the indicator's text advance plus 8 pixels, so a pane keeps
            // that width even while its text is empty.
            pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(kTexts[i]) + 8);
            bar.addPermanentWidget(pane);
            m_panes[i] = pane;
        }
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool press = event->type() == QEvent::KeyPress;
        if (press || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            // Keys the window system did not send (a synthesised key, a
            // platform without native key data) say nothing of the locks.
            if (key->nativeScanCode() != 0)
                Show(LockKeysFromNativeState(key->nativeModifiers(), key->key(), press));
        }
        // The filter only watches: every event is passed on, so no key is consumed.
        return QObject::eventFilter(watched, event);
    }

private:
    void Show(const LockKeyState& state)
    {
        // This order matches kTexts, kNames and m_panes: caps, num, scroll.
        const std::array<bool, 3> on = {state.caps, state.num, state.scroll};
        for (size_t i = 0; i < m_panes.size(); ++i)
            m_panes[i]->setText(on[i] ? kTexts[i] : "");
    }

    std::array<QLabel*, 3> m_panes{};
};
} // namespace

void AddLockKeyPanes(QStatusBar& bar)
{
    // The watch is parented to the bar, so it and its filter are deleted with the bar.
    new CLockKeyWatch(bar);
}
