/*
 * Keeps the program's dialog owner in a guarded pointer that reads null once that window is
 * destroyed, and picks each dialog's parent from it; ExecDialogReturningActivation attaches a
 * dialog, runs it and then reactivates the window it noted before.
 */
#include "platform/ui/DialogExec.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace {
QPointer<QWidget>& OwnerWindow()
{
    static QPointer<QWidget> owner;
    return owner;
}
} // namespace

void SetDialogOwnerWindow(QWidget* mainWindow)
{
    OwnerWindow() = mainWindow;
}

QWidget* DialogOwnerWindow()
{
    return OwnerWindow().data();
}

QWidget* DialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* owner = DialogOwnerWindow())
        return owner;
    return QApplication::activeWindow();
}

void AttachDialogToOwner(QDialog& dlg)
{
    if (dlg.parentWidget())
        return;
    QWidget* owner = DialogParent();
    if (!owner || owner == &dlg)
        return;
    // Reparenting keeps the dialog a window of its own.
    dlg.setParent(owner, dlg.windowFlags());
}

int ExecDialogReturningActivation(QDialog& dlg)
{
    AttachDialogToOwner(dlg);
    // Noted before exec, while that window is still the active one; a window closed in the
    // meantime reads null and is skipped.
    QPointer<QWidget> back = dlg.parentWidget() ? dlg.parentWidget()->window() : QApplication::activeWindow();
    const int result = dlg.exec();
    if (back && back->isVisible())
        back->activateWindow();
    return result;
}
