/*
 * Implements the Save HTML options dialog and the modeless list of written files that goes with
 * the export. The options dialog copies m_options into its controls in OnInitDialog. It copies
 * them back in OnOK only after CheckHtmlOptions accepts the folder and extension. The format
 * list's row is turned into a format number, and back, through kFormats. The result list is driven
 * through its HtmlResultList overrides. It keeps the main window disabled and unpainted from
 * BeginExport until EndExport or Discard, and it repaints itself for each file because no event
 * loop runs in between.
 */
#include "dialogs/CSaveHtmlDlg.h"

#include "controls/CColorDropButton.h"
#include "controls/WindowHelpers.h"
#include "core/Settings.h"
#include "core/ShellHelpers.h"
#include "platform/Ansi.h"
#include "platform/Prompt.h"
#include "platform/ui/WindowOnScreen.h"
#include "render/ExportCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {
constexpr int kFormats[] = {4, 7, 5};  // JPEG, GIF, PNG in list order
constexpr int kBackgroundId = 1001;
}

int CSaveHtmlDlg::FormatOfIndex(int index)
{
    // A row outside the list, such as -1 when nothing is selected, gives 4, the JPEG entry.
    return index >= 0 && index < 3 ? kFormats[index] : 4;
}

int CSaveHtmlDlg::IndexOfFormat(int format)
{
    for (int i = 0; i < 3; ++i)
        if (kFormats[i] == format)
            return i;
    // An unknown format selects row 0 (JPEG), so the list always has a current row.
    return 0;
}

CSaveHtmlDlg::CSaveHtmlDlg(QWidget* parent)
    : CDialog(parent), m_folder(new QLineEdit(this)), m_scale(new QSpinBox(this)),
      m_format(new QListWidget(this)), m_quality(new QSpinBox(this)),
      m_background(new CColorDropButton(this)), m_antialias(new QCheckBox("&Anti-alias (smooth)", this)),
      m_diagrams(new QCheckBox("&Diagrams (as web pages)", this)), m_urls(new QCheckBox("&Web URLs", this)),
      m_documents(new QCheckBox("Doc&uments", this)), m_extension(new QComboBox(this))
{
    setWindowTitle("Save HTML");
    // Scale runs from 5 to 500 and quality from 10 to 100; the spin boxes clamp whatever m_options
    // holds into these ranges.
    m_scale->setRange(5, 500);
    m_quality->setRange(10, 100);
    m_format->addItems({"JPEG", "GIF", "PNG"});
    m_extension->setEditable(true);
    m_extension->addItems({"htm", "html"});
    // The standard palette with the no-colour entry first.
    m_background->CreatePalette(kBackgroundId, this, PaletteColors, true, true, true);
    auto* browse = new QPushButton("...", this);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder);
    folderRow->addWidget(browse);
    auto* form = new QFormLayout;
    // A row whose field is a layout gets no buddy of its own: the label
    // would show its "&".
    auto* folderLabel = new QLabel("&Folder:", this);
    folderLabel->setBuddy(m_folder);
    form->addRow(folderLabel, folderRow);
    form->addRow("&Scale:", m_scale);
    form->addRow("For&mat:", m_format);
    form->addRow("Quality:", m_quality);
    form->addRow("&Background:", m_background);
    form->addRow("File &extension:", m_extension);
    auto* links = new QGroupBox("Include links", this);
    auto* linkCol = new QVBoxLayout(links);
    linkCol->addWidget(m_diagrams);
    linkCol->addWidget(m_urls);
    linkCol->addWidget(m_documents);
    auto* buttons = new QDialogButtonBox(this);
    BindButton(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    BindButton(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    auto* col = new QVBoxLayout(this);
    col->addLayout(form);
    col->addWidget(m_antialias);
    col->addWidget(links);
    col->addWidget(buttons);
    connect(browse, &QPushButton::clicked, this, &CSaveHtmlDlg::Browse);
    // Choosing another format re-evaluates which of quality and anti-alias apply.
    connect(m_format, &QListWidget::currentRowChanged, this, [this](int) { UpdateControls(); });
    OrderTabsByLayout(this);
}

void CSaveHtmlDlg::OnInitDialog()
{
    m_folder->setText(m_options.folder);
    m_scale->setValue(m_options.scale);
    m_format->setCurrentRow(IndexOfFormat(m_options.format));
    m_quality->setValue(m_options.quality);
    m_background->SetColor(m_options.background);
    m_antialias->setChecked(m_options.antialias);
    m_diagrams->setChecked(m_options.links.includeDiagrams);
    m_urls->setChecked(m_options.links.includeUrls);
    m_documents->setChecked(m_options.links.includeDocuments);
    // The extension is kept as an ANSI string in the options and converted for the editable box.
    m_extension->setCurrentText(AnsiToQString(m_options.extension));
    UpdateControls();
}

void CSaveHtmlDlg::UpdateControls()
{
    // Quality applies only to format 4 (JPEG), and anti-alias is off only for 7 (GIF). For
    // example, row 2 gives 5 (PNG): quality is greyed and anti-alias stays enabled.
    const int format = FormatOfIndex(m_format->currentRow());
    m_quality->setEnabled(format == 4);
    m_antialias->setEnabled(format != 7);
}

void CSaveHtmlDlg::Browse()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        this, "Select the folder where the generated HTML file(s) and images will be stored.  A dedicated empty folder is best.",
        m_folder->text(), QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // A cancelled chooser returns an empty string and leaves the field as it was. A chosen folder
    // gets a trailing slash, so "/tmp/out" becomes "/tmp/out/".
    if (!chosen.isEmpty())
        m_folder->setText(chosen.endsWith('/') ? chosen : chosen + '/');
}

void CSaveHtmlDlg::OnOK()
{
    QString folder = m_folder->text();
    const std::string extension = QStringToAnsi(m_extension->currentText());
    // folder is a local copy handed to CheckHtmlOptions, and the copy, not the field's text, is
    // what gets stored. On a refusal the dialog stays open and m_options is left unchanged.
    if (!CheckHtmlOptions(folder, extension)) {
        m_folder->setFocus();
        return;
    }
    m_options.folder = folder;
    m_options.extension = extension;
    m_options.scale = m_scale->value();
    m_options.format = FormatOfIndex(m_format->currentRow());
    m_options.quality = m_quality->value();
    m_options.background = m_background->GetColor();
    m_options.antialias = m_antialias->isChecked();
    m_options.links.includeDiagrams = m_diagrams->isChecked();
    m_options.links.includeUrls = m_urls->isChecked();
    m_options.links.includeDocuments = m_documents->isChecked();
    CDialog::OnOK();
}

CSaveHtmlResultDlg::CSaveHtmlResultDlg(QWidget* parent)
    : CDialog(parent), m_list(new QPlainTextEdit(this)), m_view(new QPushButton("&View Web Page", this))
{
    setWindowTitle("Save HTML");
    // The list is modeless so the main window can keep running the export while the list is shown.
    setModal(false);
    m_list->setReadOnly(true);
    auto* ok = new QPushButton("OK", this);
    BindButton(ok, IDOK);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_view);
    row->addWidget(ok);
    auto* col = new QVBoxLayout(this);
    col->addWidget(new QLabel("Files created or updated during HTML save:", this));
    col->addWidget(m_list);
    col->addLayout(row);
    // The button stays disabled until EndExport supplies a page.
    m_view->setEnabled(false);
    connect(m_view, &QPushButton::clicked, this, [this] {
        // The local path is turned into a file URL for the browser, and the list then closes.
        OpenUrlInBrowser(QStringToAnsi(QUrl::fromLocalFile(m_page).toString()));
        close();
    });
}

QString CSaveHtmlResultDlg::Text() const
{
    return m_list->toPlainText();
}

CSaveHtmlResultDlg::~CSaveHtmlResultDlg()
{
    // Destroying the list during an export re-enables the main window it holds.
    ReleaseWindow();
}

void CSaveHtmlResultDlg::ShowBeside()
{
    adjustSize();
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect frame = main->frameGeometry();
        const QRect screen = AvailableAreaOf(main);
        // The list first goes just right of the main frame. If it would cross the screen's right
        // edge, it moves left to end at the frame's right edge, but never past the screen's left
        // edge. For example, frame right 1599, screen right 1919 and width 400 give x = 1600; 2000
        // > 1920, so x = max(0, 1200) = 1200.
        QPoint at(frame.right() + 1, frame.top());
        if (at.x() + width() > screen.right() + 1)
            at.setX(std::max(screen.left(), frame.right() + 1 - width()));
        move(at);
    }
    show();
}

void CSaveHtmlResultDlg::AddFile(const QString& path)
{
    m_list->appendPlainText(path);
    // The export runs without an event loop: paint now, or the user sees
    // nothing until the last file is written.
    repaint();
}

void CSaveHtmlResultDlg::BeginExport()
{
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    // With no main window, or one already held, nothing changes, so a second BeginExport does not
    // disable the window twice.
    if (!main || m_held)
        return;
    m_held = main;
    main->setEnabled(false);
    // Stopping updates too keeps the main window from repainting part-way through the export.
    main->setUpdatesEnabled(false);
    // Disabling the main window greys its owned windows too; the list is a
    // window of its own and stays live while it fills.
    setEnabled(true);
    WaitUntilOnScreen();
}

void CSaveHtmlResultDlg::WaitUntilOnScreen()
{
    // The writer runs without an event loop, so the list can only paint
    // itself as it fills once the window system has put it on screen. The
    // wait comes before the first file is written: what runs meanwhile runs
    // as it would have before the export, and no user input is taken.
    QElapsedTimer waited;
    waited.start();
    // The wait ends once the window is exposed, at once if it has no native window, or after at
    // most 500 ms. Events are handled in 20 ms slices.
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    repaint();
}

void CSaveHtmlResultDlg::ReleaseWindow()
{
    // m_held is a QPointer, so a main window destroyed in the meantime reads as null and is
    // skipped.
    if (!m_held)
        return;
    m_held->setUpdatesEnabled(true);
    m_held->setEnabled(true);
    m_held = nullptr;
}

void CSaveHtmlResultDlg::EndExport(const QString& page)
{
    ReleaseWindow();
    m_page = page;
    // An empty page leaves "&View Web Page" disabled.
    m_view->setEnabled(!page.isEmpty());
    raise();
    activateWindow();
}

void CSaveHtmlResultDlg::Discard()
{
    // The main window is not left without input when the export fails.
    ReleaseWindow();
    // The list must have been allocated with new, and the caller must not touch it after this
    // call.
    delete this;
}
