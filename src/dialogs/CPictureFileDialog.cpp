/*
 * Adds picture import to the preview file dialog: three option boxes under the file list, a timer
 * that ticks the preview pane, and a type list kept narrow. LoadPreview remembers the path and
 * loads the picture with the current Transparent Edges and Clean Background flags. It enables
 * those two boxes only when the loaded preview says they apply. Ticking any box reloads from the
 * remembered path. The flags start from the saved settings and are written back only when the
 * dialog is accepted. MakeImportDialog wraps the dialog in a function that reads and fills an
 * ImportDialogRequest.
 */
#include "dialogs/CPictureFileDialog.h"

#include "controls/CFigPreviewWnd.h"
#include "controls/WindowHelpers.h"
#include "core/Settings.h"
#include "platform/Ansi.h"
#include "platform/ui/DialogExec.h"
#include "render/PicturePreview.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>

namespace {
// Paints a closed combo box with its text cut short by "...", where Qt would
// cut it off mid-letter.
class CElidedComboPainter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only paint events of a combo box are taken over; everything else goes on to Qt.
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (!combo || event->type() != QEvent::Paint)
            return false;
        QStylePainter painter(combo);
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.frame = combo->hasFrame();
        option.subControls = QStyle::SC_All;
        // The combo is drawn pressed while its dropped list is open.
        if (combo->view() && combo->view()->isVisible())
            option.state |= QStyle::State_On;
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        // The text is cut to the edit field's width less two pixels and ends in "..." when it is
        // too long.
        option.currentText = combo->fontMetrics().elidedText(combo->currentText(), Qt::ElideRight, field.width() - 2);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        // Returning true stops Qt's own paint, which would draw the full text over this one.
        return true;
    }
};
} // namespace

CPictureFileDialog::CPictureFileDialog(QWidget* parent, const QString& title, const QString& folder,
                                       const QString& filter)
    : CPreviewFileDialog(parent, title, folder, filter), m_bTranspEdges(ImportTranspEdges != 0),
      m_bCleanBackground(ImportCleanBackground != 0), m_pTimer(new QTimer(this))
{
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    SetOkText(tr("&Import"));
    m_pTranspEdges = AddOption(tr("Transparent Edges"), kTranspEdgesId, m_bTranspEdges);
    m_pCleanBackground = AddOption(tr("Clean Background"), kCleanBackgroundId, m_bCleanBackground);
    m_pFittedBounds = AddOption(tr("Fitted Bounds"), kFittedBoundsId, NonRectBounds != 0);
    connect(m_pTranspEdges, &QCheckBox::toggled, this, [this](bool on) {
        // m_bOptionsApply is false while ShowOptionsApply sets the boxes, so those programmatic
        // ticks neither overwrite the flags nor reload.
        if (m_bOptionsApply) {
            m_bTranspEdges = on;
            ReloadPreview();
        }
    });
    connect(m_pCleanBackground, &QCheckBox::toggled, this, [this](bool on) {
        if (m_bOptionsApply) {
            m_bCleanBackground = on;
            ReloadPreview();
        }
    });
    // Fitted Bounds is not passed to the loader; its tick is read only in done.
    connect(m_pFittedBounds, &QCheckBox::toggled, this, [this](bool) { ReloadPreview(); });
    // Entering a folder forgets the previewed path, so an option change there shows no picture
    // until a file is previewed again.
    connect(this, &QFileDialog::directoryEntered, this, [this](const QString&) { m_strPreviewPath.clear(); });
    // The pane's tick, while the dialog is open.
    m_pTimer->setObjectName(QString::number(kTimerId));
    m_pTimer->setInterval(kTimerMs);
    // Each timeout goes straight to the pane's tick handler.
    connect(m_pTimer, &QTimer::timeout, Pane(), &CFigPreviewWnd::OnTimerTick);
    m_pTimer->start();
    FitTypeList();
}

void CPictureFileDialog::FitTypeList()
{
    // "All Graphics" names every pattern: the closed list shows its start and
    // the dropped list the whole entries, so that the dialog is not made as
    // wide as the longest one.
    auto* types = findChild<QComboBox*>("fileTypeCombo");
    // Without a combo of that name, the type list is left as Qt sizes it.
    if (!types)
        return;
    types->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    types->setMinimumContentsLength(kTypeListChars);
    // The painter is parented to the combo, so it is deleted along with it.
    types->installEventFilter(new CElidedComboPainter(types));
    FitDroppedListToEntries(types);
}

QCheckBox* CPictureFileDialog::AddOption(const QString& text, int id, bool checked)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::number(id));
    box->setChecked(checked);
    // Each box gets a new row under the dialog's grid, spanning all its columns. With a layout
    // other than a grid, the box is created but not placed.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

void CPictureFileDialog::ShowOptionsApply(bool apply)
{
    m_bOptionsApply = false; // the boxes change below without changing the options
    m_pTranspEdges->setEnabled(apply);
    m_pCleanBackground->setEnabled(apply);
    // A box shows ticked only while it applies; the stored flag itself is unchanged and returns
    // with the next picture that allows it.
    m_pTranspEdges->setChecked(apply && m_bTranspEdges);
    m_pCleanBackground->setChecked(apply && m_bCleanBackground);
    // The toggled handlers act again only when the options apply.
    m_bOptionsApply = apply;
}

bool CPictureFileDialog::LoadPreview(const QString& path)
{
    // The path an option change reloads: a folder's or none shows nothing.
    m_strPreviewPath = path;
    PicturePreview preview;
    // Folders, an empty path and missing files are not loaded, but ShowOptionsApply still runs
    // with the preview's own flag.
    const bool loaded = QFileInfo(path).isFile() &&
                        LoadPicturePreview(path, m_bCleanBackground, m_bTranspEdges, preview);
    ShowOptionsApply(preview.optionsApply);
    if (!loaded)
        return false;
    ShowPreviewPicture(preview.block, preview.kind, preview.width, preview.height);
    return true;
}

void CPictureFileDialog::ReloadPreview()
{
    ClearPreview();
    LoadPreview(m_strPreviewPath);
}

void CPictureFileDialog::done(int result)
{
    // The timer is stopped on every ending, accepted or not.
    m_pTimer->stop();
    // Settings are saved only on acceptance, so Cancel keeps the previous options.
    if (result == QDialog::Accepted) {
        ImportTranspEdges = m_bTranspEdges ? 1 : 0;
        ImportCleanBackground = m_bCleanBackground ? 1 : 0;
        NonRectBounds = m_pFittedBounds->isChecked() ? 1 : 0;
    }
    CPreviewFileDialog::done(result);
}

ImportDialogFn MakeImportDialog(QWidget* parent)
{
    return [parent](ImportDialogRequest& r) {
        CPictureFileDialog dialog(parent, AnsiToQString(r.title), r.folder, AnsiToQString(r.filter));
        const QStringList filters = dialog.nameFilters();
        // filterIndex counts from 1; 0 or a value past the list keeps the dialog's default filter.
        if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
            dialog.selectNameFilter(filters[r.filterIndex - 1]);
        dialog.setDefaultSuffix(AnsiToQString(r.defaultExt));
        if (ExecDialogReturningActivation(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        r.path = dialog.selectedFiles().first();
        // indexOf gives -1 for an unmatched filter, which makes filterIndex 0.
        r.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
        return true;
    };
}
