/*
 * Gives file dialogs a side pane that previews the entry under the cursor, and builds the diagram
 * open dialog on top of it. The constructor makes the pane and the CPreviewPicture that draws into
 * it. Each currentChanged clears the picture and calls the virtual LoadPreview, which a subclass
 * can replace with its own loader. Entering a folder and closing the dialog also clear the pane.
 * The open dialog's wizard box and path choice are added to the base layout as new grid rows, and
 * only when asked for.
 */
#include "dialogs/CPreviewFileDialog.h"

#include "controls/CFigPreviewWnd.h"
#include "fileformat/CPreviewLoadObj.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

// m_picture is built over m_pPane, so m_pPane must be initialised first; the header declares it
// first, which keeps that order.
CPreviewFileDialog::CPreviewFileDialog(QWidget* parent, const QString& title, const QString& folder,
                                       const QString& filter)
    : CKavoFileDialog(parent, title, folder, filter), m_pPane(new CFigPreviewWnd(nullptr, this)), m_picture(m_pPane)
{
    // 124 x 112 inside the pane's one-pixel border.
    m_pPane->setObjectName(QString::number(kPreviewControlId));
    // The two extra pixels are the one-pixel border on each side, so the pane is 126 x 114 in all.
    m_pPane->setFixedSize(kPreviewWidth + 2, kPreviewHeight + 2);
    AddSideWidget(m_pPane);
    connect(this, &QFileDialog::currentChanged, this, &CPreviewFileDialog::OnSelectionChanged);
    connect(this, &QFileDialog::directoryEntered, this, [this](const QString&) { ClearPreview(); });
}

CPreviewFileDialog::~CPreviewFileDialog() = default;

void CPreviewFileDialog::ClearPreview()
{
    m_picture.Clear();
}

void CPreviewFileDialog::done(int result)
{
    ClearPreview();
    CKavoFileDialog::done(result);
}

void CPreviewFileDialog::ShowPreviewPicture(HGLOBAL block, int kind, int width, int height)
{
    m_picture.Show(block, kind, width, height);
}

void CPreviewFileDialog::OnSelectionChanged(const QString& path)
{
    // The loader runs on every new path, a folder's or none too, so that it
    // always knows the entry under the cursor.
    ClearPreview();
    LoadPreview(path);
}

bool CPreviewFileDialog::LoadPreview(const QString& path)
{
    const QFileInfo file(path);
    const QString ext = file.suffix().toUpper();
    // The suffix is upper-cased, so "Plan.Kvd" counts as KVD. Folders and empty paths fail isFile
    // and return false here.
    if ((ext != "KVD" && ext != "BAK") || !file.isFile())
        return false;
    HGLOBAL h = LoadPreviewFromFile(path);
    if (!h)
        return false;
    ShowPreviewPicture(h, CPreviewPicture::kPackedDib, kPreviewWidth, kPreviewHeight);
    return true;
}

CDiagramOpenDlg::CDiagramOpenDlg(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter, bool multiSelect)
    : CPreviewFileDialog(parent, title, folder, filter)
{
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    setDefaultSuffix("kvd");
}

void CDiagramOpenDlg::ShowWizardBox(bool initial)
{
    // The box is made once; a later call only sets its tick. It goes in a new row spanning every
    // column, and only when the layout is a grid.
    if (!m_pWizard) {
        m_pWizard = new QCheckBox(tr("Use &wizard to set initial sizes, fonts, and attributes"), this);
        m_pWizard->setObjectName("2714");
        if (auto* grid = qobject_cast<QGridLayout*>(layout()))
            grid->addWidget(m_pWizard, grid->rowCount(), 0, 1, grid->columnCount());
    }
    m_pWizard->setChecked(initial);
}

bool CDiagramOpenDlg::WizardChecked() const
{
    return m_pWizard && m_pWizard->isChecked();
}

void CDiagramOpenDlg::ShowPathChoice(bool relative)
{
    m_bRelative = relative;
    auto* label = new QLabel(tr("File path"), this);
    label->setObjectName("2678");
    auto* rel = new QRadioButton(tr("&Relative"), this);
    rel->setObjectName("2674");
    auto* abs = new QRadioButton(tr("&Absolute"), this);
    abs->setObjectName("2677");
    (relative ? rel : abs)->setChecked(true);
    // Only the Relative button is watched. Both buttons are exclusive radio buttons with one
    // parent, so ticking Absolute unticks Relative and sets the flag to false.
    connect(rel, &QRadioButton::toggled, this, [this](bool on) { m_bRelative = on; });
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(rel, row, 1);
        grid->addWidget(abs, row, 2);
    }
}
