#include "fileformat/ui/CKavoFileDialog.h"

#include "core/FileDialogRequest.h"
#include "platform/ui/WindowOnScreen.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTreeView>

#include <algorithm>

CKavoFileDialog::CKavoFileDialog(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter)
    : QFileDialog(parent, title, folder)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ReadOnly, false);
    setNameFilters(FilterToQtList(filter));
    FollowOkTextChanges();
}

void CKavoFileDialog::SetOkText(const QString& text)
{
    m_strOkText = text;
    setLabelText(QFileDialog::Accept, text);
}

void CKavoFileDialog::FollowOkTextChanges()
{
    // Qt's dialog puts "&Open" on its accept button, over a text set for it,
    // whenever a folder is highlighted or typed, and does so from the name
    // field's and the file list's signals. Connected after its own, these
    // put the caller's text back before anything is drawn; the button still
    // opens the folder as before.
    if (auto* name = findChild<QLineEdit*>("fileNameEdit"))
        connect(name, &QLineEdit::textChanged, this, &CKavoFileDialog::KeepOkText);
    // The list and the detail view share this selection model.
    auto* list = findChild<QListView*>("listView");
    if (QItemSelectionModel* selection = list ? list->selectionModel() : nullptr) {
        connect(selection, &QItemSelectionModel::selectionChanged, this, &CKavoFileDialog::KeepOkText);
        connect(selection, &QItemSelectionModel::currentChanged, this, &CKavoFileDialog::KeepOkText);
    }
}

void CKavoFileDialog::KeepOkText()
{
    if (!m_strOkText.isEmpty())
        setLabelText(QFileDialog::Accept, m_strOkText);
}

void CKavoFileDialog::AddExtraButton(const QString& text, bool* flag)
{
    auto* buttons = findChild<QDialogButtonBox*>();
    if (!buttons)
        return;
    QPushButton* b = buttons->addButton(text, QDialogButtonBox::ActionRole);
    b->setObjectName(QString::number(kExtraButtonId));
    connect(b, &QPushButton::clicked, this, [this, flag] {
        if (flag)
            *flag = true;
        reject();
    });
}

void CKavoFileDialog::AddSideWidget(QWidget* widget)
{
    // Beside the file list, level with its top; the list keeps the width.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        const int column = grid->columnCount();
        grid->addWidget(widget, 1, column, grid->rowCount() - 1, 1, Qt::AlignTop | Qt::AlignLeft);
        grid->setColumnStretch(column, 0);
    }
}

void CKavoFileDialog::FitFileList()
{
    // The names take what the other columns leave, so that the size, type and
    // date stay in view rather than past the list's edge.
    if (auto* list = findChild<QTreeView*>("treeView")) {
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // Grown, never shrunk, to fit the detail list: at the size the system
    // gives a file dialog, the size, type and date columns leave the names
    // a sliver, each cut to "...", and no file can be told from another.
    QSize size = sizeHint().expandedTo(this->size()).expandedTo(QSize(kMinWidth, kMinHeight));
    if (const QScreen* s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    resize(size);
}

void CKavoFileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    if (m_bPlaced)
        return;
    m_bPlaced = true;
    FitFileList();
    // Beside the system's spot, at the size the system gave it.
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (main && main->isMinimized()) {
        QRect centred(QPoint(), frameGeometry().size());
        centred.moveCenter(AvailableAreaOf(this).center());
        move(centred.topLeft());
    } else {
        move(pos() + QPoint(80, 22));
    }
    // Moved down and right of the system's spot, a dialog as tall or as wide
    // as the screen would stand past its edge with its buttons out of reach:
    // then it is neither confirmed nor cancelled.
    KeepWindowOnScreen(*this);
}
