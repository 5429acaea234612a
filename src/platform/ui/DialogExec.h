#pragma once
// Running the program's modal dialogs. Every dialog belongs to a window of
// the program: the modal dialog it was opened from, else the main window.
// It then stays over that window, and the window system keeps the main
// window and its diagram windows from taking input while it runs.
//
// The window system does not always hand the activation back when a dialog
// goes (a window system without a window manager never does); a main window
// left inactive is raised over every menu popup its menu bar opens, and no
// menu can be seen any more.
class QDialog;
class QWidget;

// The main window registers itself here for as long as it exists.
void SetDialogOwnerWindow(QWidget* mainWindow);
QWidget* DialogOwnerWindow();
// The window a dialog opened now belongs to: the modal dialog that is up,
// else the main window, else (before there is one) the active window.
QWidget* DialogParent();
// A dialog made without a parent is given DialogParent().
void AttachDialogToOwner(QDialog& dlg);

// AttachDialogToOwner, QDialog::exec, then the dialog's parent window (or,
// for a dialog without one, the window that was active before it) is
// activated again.
int ExecDialogReturningActivation(QDialog& dlg);
