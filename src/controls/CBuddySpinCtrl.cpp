/*
 * Two stacked arrow buttons that step a separate line edit: each click, repeated while an arrow is
 * held, calls the callback given to SetBuddy with +1 or -1, then clears the edit's selection and
 * puts its cursor at the start. Until SetBuddy has supplied both an edit and a callback, clicks do
 * nothing.
 */
#include "controls/CBuddySpinCtrl.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

CBuddySpinCtrl::CBuddySpinCtrl(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAutoRepeat(true);
    m_down->setAutoRepeat(true);
    // The arrows leave the focus in the buddy edit.
    m_up->setFocusPolicy(Qt::NoFocus);
    m_down->setFocusPolicy(Qt::NoFocus);
    m_up->setObjectName("spinUp");
    m_down->setObjectName("spinDown");
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(m_up);
    col->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CBuddySpinCtrl::SetBuddy(QLineEdit* buddy, std::function<void(int)> step)
{
    m_buddy = buddy;
    m_step = std::move(step);
}

void CBuddySpinCtrl::Step(int delta)
{
    if (!m_buddy || !m_step)
        return;
    // The callback makes the change to the edit's value itself; the control only passes the
    // direction.
    m_step(delta);
    m_buddy->deselect();
    m_buddy->setCursorPosition(0);
}
