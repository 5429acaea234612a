/*
 * Shows the open windows' titles in a list for the user to pick one. The caller fills m_titles and
 * sets m_nSelected to the active window before DoModal. OnInitDialog loads the list and marks that
 * row. OnOK, reached by the OK button or a double click, writes the chosen row back to
 * m_nSelected.
 */
#include "frame/ui/CSelectWindowDlg.h"

#include "platform/Prompt.h"
#include "platform/ui/DlgItems.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CSelectWindowDlg::CSelectWindowDlg(QWidget* parent) : CDialog(parent), m_list(new QListWidget(this))
{
    setWindowTitle(tr("Select Window"));
    SetDlgCtrlID(m_list, kListId);
    auto* label = new QLabel(tr("&Select Window:"), this);
    label->setBuddy(m_list);
    auto* ok = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    ok->setDefault(true);
    BindButton(ok, IDOK);
    BindButton(cancel, IDCANCEL);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* col = new QVBoxLayout(this);
    col->addWidget(label);
    col->addWidget(m_list);
    col->addLayout(buttons);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

void CSelectWindowDlg::OnInitDialog()
{
    // Titles are shown as they are: no '&' is a mnemonic in a list.
    m_list->addItems(m_titles);
    // An index of -1 (no active window) or one past the list leaves no row current.
    if (m_nSelected >= 0 && m_nSelected < m_list->count())
        m_list->setCurrentRow(m_nSelected);
    m_list->setFocus();
}

void CSelectWindowDlg::OnOK()
{
    // This is -1 when no row is current, so the caller must check the range.
    m_nSelected = m_list->currentRow();
    CDialog::OnOK();
}
