#include "platform/ui/CDialog.h"

#include "platform/Prompt.h"
#include "platform/ui/DialogExec.h"
#include "platform/ui/DlgItems.h"
#include "platform/ui/WindowOnScreen.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include <algorithm>
#include <utility>

CDialog::CDialog(QWidget* parent) : QDialog(parent) {}

int CDialog::DoModal()
{
    m_result = IDCANCEL;
    AttachDialogToOwner(*this);
    OnInitDialog();
    if (!testAttribute(Qt::WA_Resized))
        FitToContents();
    exec();
    return m_result;
}

void CDialog::EndDialog(int result)
{
    m_result = result;
    done(result == IDCANCEL ? QDialog::Rejected : QDialog::Accepted);
}

void CDialog::FitToContents()
{
    // Not Qt's own adjustment: it keeps a window to two thirds of the screen
    // after working out the height of wrapped texts, which then get too
    // little room.
    QSize size = sizeHint();
    if (const QScreen* s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    if (QLayout* l = layout(); l && l->hasHeightForWidth())
        size.setHeight(std::max(size.height(), l->totalHeightForWidth(size.width())));
    resize(size.expandedTo(minimumSizeHint()));
}

void CDialog::CenterWindow()
{
    FitToContents();
    PlaceCentred();
    m_bCentreWithFrame = true;
}

void CDialog::PlaceCentred()
{
    // Over the owner's window: the owner may be a page or a button, whose
    // own geometry is in its parent's coordinates, not the screen's.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = AvailableAreaOf(owner ? owner : this);
    QRect placed(QPoint(), frameGeometry().size());
    placed.moveCenter(owner ? owner->frameGeometry().center() : area.center());
    move(placed.topLeft());
    KeepWindowInArea(*this, area);
}

void CDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!isWindow())
        return;
    // The frame is known only now: a dialog placed before stands a frame's
    // width off centre, or with its frame past the screen's edge.
    if (std::exchange(m_bCentreWithFrame, false))
        PlaceCentred();
    else
        KeepWindowOnScreen(*this);
}

void CDialog::BindButton(QAbstractButton* button, int id)
{
    SetDlgCtrlID(button, id);
    connect(button, &QAbstractButton::clicked, this, [this, id] {
        if (id == IDOK)
            OnOK();
        else if (id == IDCANCEL)
            OnCancel();
        else
            EndDialog(id);
    });
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::reject()
{
    // Escape and the close box act as Cancel.
    OnCancel();
}
