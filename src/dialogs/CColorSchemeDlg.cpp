/*
 * Runs the color scheme dialog over a ColorSchemeChoice held by reference. OnInitDialog copies the
 * scheme names, the current scheme and both ticks into the controls, and OnOK writes the current
 * row and both ticks back. A change of list row drives UpdatePreview, which loads the scheme's
 * packed picture through the color scheme services. Toggling Diagram re-checks whether Selection
 * may be ticked.
 */
#include "dialogs/CColorSchemeDlg.h"

#include "controls/CFigPreviewWnd.h"
#include "core/HelpRequest.h"
#include "platform/Ansi.h"
#include "platform/Prompt.h"
#include "platform/ui/DlgItems.h"
#include "platform/ui/DialogExec.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWhatsThis>

CColorSchemeDlg::CColorSchemeDlg(ColorSchemeChoice& choice, QWidget* parent)
    : CDialog(parent), m_choice(choice), m_list(new QListWidget(this)), m_diagram(new QCheckBox("&Diagram", this)),
      m_selection(new QCheckBox("&Selection", this)), m_preview(new CFigPreviewWnd(nullptr, this)), m_sample(m_preview)
{
    setWindowTitle("Apply Color Scheme");
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    SetDlgCtrlID(m_list, kSchemeListId);
    SetDlgCtrlID(m_diagram, kDiagramBoxId);
    SetDlgCtrlID(m_selection, kSelectionBoxId);
    SetDlgCtrlID(m_preview, kPreviewId);
    m_preview->setFixedSize(kPreviewExtentX + 2, kPreviewExtentY + 2);
    auto* applyTo = new QGroupBox("Apply to:", this);
    auto* boxes = new QVBoxLayout(applyTo);
    boxes->addWidget(m_diagram);
    boxes->addWidget(m_selection);
    auto* buttons = new QDialogButtonBox(this);
    BindButton(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    BindButton(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    auto* top = new QHBoxLayout;
    top->addWidget(m_list);
    top->addWidget(m_preview, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout(this);
    col->addLayout(top);
    col->addWidget(applyTo);
    col->addWidget(buttons);
    connect(m_diagram, &QCheckBox::toggled, this, [this] { UpdateSelectionBox(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { UpdatePreview(); });
}

void CColorSchemeDlg::OnInitDialog()
{
    for (const std::string& name : m_choice.schemes)
        m_list->addItem(AnsiToQString(name));
    // A scheme out of range leaves the list without a current row, so the preview stays empty.
    if (m_choice.scheme >= 0 && m_choice.scheme < m_list->count())
        m_list->setCurrentRow(m_choice.scheme);
    m_diagram->setChecked(m_choice.applyToDiagram);
    m_selection->setChecked(m_choice.applyToSelection);
    UpdateSelectionBox();
    UpdatePreview();
    CenterWindow();
}

void CColorSchemeDlg::UpdatePreview()
{
    const int scheme = m_list->currentRow();
    // A reload is skipped when the row is unchanged. For example, the call in OnInitDialog after
    // setCurrentRow has already shown that row.
    if (m_bPreviewSet && scheme == m_nPreviewScheme)
        return;
    m_sample.Clear();
    m_nPreviewScheme = scheme;
    // With no row (-1), the pane is cleared and nothing is recorded as shown.
    m_bPreviewSet = scheme >= 0;
    if (!m_bPreviewSet)
        return;
    const auto& load = GetColorSchemeServices().loadPreview;
    // Without a loader service, Show gets null picture data.
    m_sample.Show(load ? load(m_choice.templatePath, scheme) : nullptr, CPreviewPicture::kPackedDib,
                  kPreviewExtentX, kPreviewExtentY);
}

bool CColorSchemeDlg::event(QEvent* e)
{
    if (e->type() == QEvent::EnterWhatsThisMode) {
        // Leaves the caption-button help mode at once and opens the dialog's topic, instead of
        // waiting for a click on a control.
        QWhatsThis::leaveWhatsThisMode();
        ShowContextHelp(kHelpTopic);
        return true;
    }
    return CDialog::event(e);
}

void CColorSchemeDlg::UpdateSelectionBox()
{
    // Works on a copy, so SelectionEnabled sees the current Diagram tick without changing the
    // caller's record before OK.
    ColorSchemeChoice c = m_choice;
    c.applyToDiagram = m_diagram->isChecked();
    m_selection->setEnabled(c.SelectionEnabled());
}

void CColorSchemeDlg::OnOK()
{
    // The row is -1 when no scheme is selected.
    m_choice.scheme = m_list->currentRow();
    m_choice.applyToDiagram = m_diagram->isChecked();
    // A greyed "&Selection" still gives its tick back: with "&Diagram" ticked
    // too the whole diagram is recoloured, and the use is not remembered.
    m_choice.applyToSelection = m_selection->isChecked();
    CDialog::OnOK();
}

bool RunColorSchemeDialog(ColorSchemeChoice& choice)
{
    CColorSchemeDlg dlg(choice, DialogParent());
    return dlg.DoModal() == IDOK;
}
