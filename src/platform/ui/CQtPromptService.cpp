/*
 * Shows Windows-style message boxes and button choices with QMessageBox. ButtonsFor turns the MB_
 * type bits into an ordered list of Qt buttons and their answer ids; that order also serves the
 * default-button index and the fallback when the box is closed without a click. Owner picks the
 * parent so a message stays over the active modal dialog.
 */
#include "platform/ui/CQtPromptService.h"

#include "platform/Ansi.h"
#include "platform/StringTable.h"
#include "platform/ui/DialogExec.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>

namespace {
struct ButtonSpec {
    QMessageBox::StandardButton button;
    int id;
};

std::vector<ButtonSpec> ButtonsFor(UINT type)
{
    // The list's order matters: the default-button bits index into it.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY},
                {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon IconFor(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}
} // namespace

CQtPromptService::CQtPromptService(std::function<QWidget*()> parent) : m_parent(std::move(parent)) {}

QWidget* CQtPromptService::Owner() const
{
    // A message from inside a dialog belongs to that dialog, so that it
    // stays over it.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // Without a modal widget, the constructor's callback decides the owner, else DialogParent.
    return m_parent ? m_parent() : DialogParent();
}

int CQtPromptService::ShowMessage(const std::string& text, UINT type)
{
    QWidget* parent = Owner();
    QMessageBox box(IconFor(type), AnsiToQString(FindResString(0xE000) ? FindResString(0xE000) : ""),
                    AnsiToQString(text), QMessageBox::NoButton, parent);
    const auto buttons = ButtonsFor(type);
    for (const auto& b : buttons)
        box.addButton(b.button);
    // The default-button bits shifted down give an index: MB_YESNOCANCEL with MB_DEFBUTTON2 yields
    // 1, so No is the default. An index past the list leaves Qt's own default.
    size_t def = (type & MB_DEFMASK) >> 8;
    if (def < buttons.size())
        box.setDefaultButton(buttons[def].button);
    {
        // A message that comes up under a wait cursor is answered with the
        // arrow, as a system message box shows it over its own window.
        const bool waiting = QGuiApplication::overrideCursor() != nullptr;
        // The arrow is pushed on top of the existing override cursor and popped afterwards, so the
        // wait cursor returns unchanged.
        if (waiting)
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        box.exec();
        if (waiting)
            QGuiApplication::restoreOverrideCursor();
    }
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& b : buttons)
        if (b.button == clicked)
            return b.id;
    // Closed with Escape or the title bar: Cancel where there is one, else the
    // only answer the box offers.
    for (const auto& b : buttons)
        if (b.id == IDCANCEL)
            return IDCANCEL;
    // With MB_YESNO, closing the box this way answers IDNO.
    return buttons.back().id;
}

int CQtPromptService::AskChoice(const std::string& caption, const std::string& text,
                                const std::vector<std::string>& buttons)
{
    QWidget* parent = Owner();
    QMessageBox box(QMessageBox::NoIcon, AnsiToQString(caption), AnsiToQString(text), QMessageBox::NoButton, parent);
    std::vector<QAbstractButton*> made;
    for (const std::string& b : buttons)
        made.push_back(box.addButton(AnsiToQString(b), QMessageBox::ActionRole));
    // The first supplied button is the default.
    if (!made.empty())
        box.setDefaultButton(static_cast<QPushButton*>(made.front()));
    box.exec();
    for (size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i])
            return int(i);
    // Closing without clicking any button returns -1; otherwise the result is the clicked button's
    // index in `buttons`.
    return -1;
}
