/*
 * Stores each control's numeric id as a dynamic property and finds controls by it, and reads or
 * writes a control's text through whichever Qt widget class it is, converting between QString and
 * the program's 8-bit strings.
 */
#include "platform/ui/DlgItems.h"

#include "platform/Ansi.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace {
constexpr const char* kIdProperty = "kavoCtrlId";
}

void SetDlgCtrlID(QWidget* control, int id)
{
    if (control)
        control->setProperty(kIdProperty, id);
}

int GetDlgCtrlID(const QWidget* control)
{
    if (!control)
        return 0;
    QVariant v = control->property(kIdProperty);
    // A control never given an id reads as 0, the same as a missing control.
    return v.isValid() ? v.toInt() : 0;
}

QWidget* GetDlgItem(const QWidget* dialog, int id)
{
    if (!dialog)
        return nullptr;
    // findChildren searches recursively, so controls nested in inner widgets are found too; when
    // two share an id, the first in the returned order wins.
    const auto children = dialog->findChildren<QWidget*>();
    for (QWidget* w : children)
        if (GetDlgCtrlID(w) == id)
            return w;
    return nullptr;
}

std::string GetWindowText(const QWidget* control)
{
    QString text;
    // Each class has its own text accessor; a widget of no listed class falls back to its window
    // title, and a null control gives an empty string.
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        text = e->text();
    else if (auto* c = qobject_cast<const QComboBox*>(control))
        text = c->currentText();
    else if (auto* l = qobject_cast<const QLabel*>(control))
        text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(control))
        text = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(control))
        text = g->title();
    else if (auto* p = qobject_cast<const QPlainTextEdit*>(control))
        text = p->toPlainText();
    else if (auto* t = qobject_cast<const QTextEdit*>(control))
        text = t->toPlainText();
    else if (control)
        text = control->windowTitle();
    return QStringToAnsi(text);
}

std::string GetDlgItemText(const QWidget* dialog, int id)
{
    return GetWindowText(GetDlgItem(dialog, id));
}

bool SetWindowText(QWidget* control, const std::string& ansi)
{
    const QString text = AnsiToQString(ansi);
    // Returns false only for a null control; a widget of an unlisted class gets the text as its
    // window title.
    if (auto* e = qobject_cast<QLineEdit*>(control))
        e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(control))
        c->setEditText(text);
    else if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(control))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(control))
        g->setTitle(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(control))
        p->setPlainText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(control))
        t->setPlainText(text);
    else if (control)
        control->setWindowTitle(text);
    else
        return false;
    return true;
}

