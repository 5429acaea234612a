/*
 * Edits one hyperlink through a prompt label, an edit box, a browse button and OK, Remove and
 * Cancel buttons. The caller fills m_strPrompt, m_strLink and m_strDocPath before DoModal and
 * reads m_strLink and m_bRemove afterwards. Remove also ends with IDOK, so m_bRemove is what tells
 * the two apart. Browsing goes through the replaceable m_chooseFile hook and starts from the typed
 * link or from the last link folder. It updates the shared RelativeLinks and LinkDir settings.
 */
#include "dialogs/CHyperlinkDlg.h"

#include "core/MsgBox.h"
#include "core/PathHelpers.h"
#include "core/Settings.h"
#include "dialogs/ContextHelp.h"
#include "dialogs/CPreviewFileDialog.h"
#include "platform/Ansi.h"
#include "platform/Prompt.h"
#include "platform/ui/DialogExec.h"
#include "platform/ui/DlgItems.h"
#include "richtext/TextUtils.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kLinkEditId = 1051;
constexpr int kBrowseId = 1052;
constexpr int kRemoveId = 1053;
constexpr uint32_t kHelpTopic = 263;

constexpr const char* kExplanation =
    "Enter one of the following:\n"
    "(a)  A diagram file with .KVD extension\n"
    "(b)  A document file of a type that the desktop can open\n"
    "(c)  A web address URL including protocol identifier";

bool ChooseWithFileDialog(QWidget* parent, const std::string& title, const std::string& start, bool& relative,
                          std::string& chosen)
{
    // The start may be a folder or a file. For a file, its folder is opened and the file is
    // preselected if it exists.
    const QFileInfo info(AnsiToQString(start));
    const QString folder = info.isDir() ? info.filePath() : info.path();
    CDiagramOpenDlg dlg(parent, AnsiToQString(title), folder, CDiagramOpenDlg::kFilter);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (!info.isDir() && info.exists())
        dlg.selectFile(info.fileName());
    dlg.ShowPathChoice(relative);
    // On Cancel or an empty selection, relative and chosen are left as they were.
    if (ExecDialogReturningActivation(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    relative = dlg.RelativeChosen();
    chosen = QStringToAnsi(dlg.selectedFiles().front());
    return true;
}
} // namespace

CHyperlinkDlg::CHyperlinkDlg(QWidget* parent)
    : CDialog(parent), m_prompt(new QLabel(this)), m_edit(new QLineEdit(this))
{
    setWindowTitle("Set Hyperlink");
    InstallContextHelp(this, kHelpTopic);
    // This is the default file chooser. It can be replaced, and OnBrowse does nothing while it is
    // empty.
    m_chooseFile = [this](const std::string& start, bool& relative, std::string& chosen) {
        return ChooseWithFileDialog(this, m_strPrompt, start, relative, chosen);
    };
    SetDlgCtrlID(m_edit, kLinkEditId);
    auto* label = new QLabel("&Hyperlink:", this);
    label->setBuddy(m_edit);
    auto* browse = new QPushButton("...", this);
    SetDlgCtrlID(browse, kBrowseId);
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* explanation = new QLabel(kExplanation, this);

    auto* buttons = new QDialogButtonBox(this);
    BindButton(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    QPushButton* remove = buttons->addButton("&Remove", QDialogButtonBox::DestructiveRole);
    SetDlgCtrlID(remove, kRemoveId);
    connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    BindButton(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);

    auto* grid = new QGridLayout;
    grid->addWidget(m_prompt, 0, 0, 1, 3);
    grid->addWidget(label, 1, 0);
    grid->addWidget(m_edit, 1, 1);
    grid->addWidget(browse, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* about = new QHBoxLayout;
    about->addWidget(icon, 0, Qt::AlignTop);
    about->addWidget(explanation, 1);
    auto* col = new QVBoxLayout(this);
    col->addLayout(grid);
    col->addLayout(about);
    col->addWidget(buttons);
}

void CHyperlinkDlg::OnInitDialog()
{
    m_prompt->setText(AnsiToQString(m_strPrompt));
    m_edit->setText(AnsiToQString(m_strLink));
    m_edit->setMinimumWidth(360);
    CenterWindow();
    m_edit->setFocus();
    m_edit->selectAll();
}

void CHyperlinkDlg::OnOK()
{
    // Spaces around the link are dropped; a link that ends up empty still closes with OK.
    m_strLink = QStringToAnsi(m_edit->text().trimmed());
    CDialog::OnOK();
}

void CHyperlinkDlg::OnRemove()
{
    if (MsgBoxPrintf(MB_YESNO | MB_ICONQUESTION, "%s", "Delete and remove the hyperlink?") != IDYES)
        return;
    m_bRemove = true;
    // Ends as OK so the caller looks at m_bRemove; the edit's text is not copied into m_strLink on
    // this path.
    EndDialog(IDOK);
}

std::string CHyperlinkDlg::LinkForChosenFile(const std::string& file, const std::string& docPath, bool relative)
{
    // A file with no relative form (an unsaved diagram) keeps its full path.
    std::string link = file;
    if (relative)
        MakeRelativePath(docPath, file, link);
    return link;
}

std::string CHyperlinkDlg::BrowseStart(const std::string& link, const std::string& docPath)
{
    // Backslashes become slashes before the checks, e.g. "docs\a.kvd" becomes "docs/a.kvd".
    const std::string typed = QStringToAnsi(AnsiToQString(link).trimmed().replace('\\', '/'));
    // An empty link starts the browse in the folder of the last chosen link.
    if (typed.empty())
        return LinkDir;
    // A file link is looked for beside the diagram; a full path stays.
    std::string start = typed;
    // URLs pass through as typed; any other link is resolved against the diagram's path.
    if (!LooksLikeUrl(typed))
        ResolveRelativePath(docPath, typed, start);
    return start;
}

void CHyperlinkDlg::OnBrowse()
{
    const QString typed = m_edit->text().trimmed();
    // A relative link turns the relative choice on; otherwise the last
    // choice stands.
    bool relative = IsRelativePathWithDir(QStringToAnsi(typed)) || RelativeLinks != 0;
    std::string chosen;
    if (!m_chooseFile || !m_chooseFile(BrowseStart(QStringToAnsi(typed), m_strDocPath), relative, chosen))
        return;
    // The relative choice and the folder are stored even when the relative form cannot be used.
    RelativeLinks = relative ? 1 : 0;
    LinkDir = QStringToAnsi(QFileInfo(AnsiToQString(chosen)).path());
    // This only warns; the edit box is still filled below with what LinkForChosenFile makes of an
    // empty document path.
    if (relative && m_strDocPath.empty())
        MsgBoxPrintf(MB_OK | MB_ICONEXCLAMATION, "%s", "Document is unsaved, cannot use relative file name.");
    m_edit->setText(AnsiToQString(LinkForChosenFile(chosen, m_strDocPath, relative)));
}
