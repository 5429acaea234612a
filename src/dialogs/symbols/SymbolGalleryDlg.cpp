/*
 * Runs a modal gallery: a list of symbol-file names, a grid of the chosen file's symbols, the
 * selected symbol's name and OK, Cancel and Help. CSymbolGalleryDlg holds the common flow; the
 * figure and end subclasses supply the grid and LoadFileSet, ShowFile and NameAt. A subclass
 * constructor calls Build, then OnInitDialog loads the set, fills the list and picks the start row
 * and symbol. The file sets and each gallery's last row live in one function-static GalleryState,
 * so they outlast each dialog until ResetSymbolGalleries.
 */
#include "dialogs/symbols/SymbolGalleryDlg.h"

#include "controls/WindowHelpers.h"
#include "platform/Prompt.h"
#include "controls/CDlgCommandEvent.h"
#include "controls/CRightClickListBox.h"
#include "dialogs/ContextHelp.h"
#include "dialogs/symbols/SymbolGalleryGrids.h"
#include "document/DocCommandSeams.h"
#include "platform/Ansi.h"
#include "platform/ui/DlgItems.h"
#include "shapes/ShapeLibrary.h"
#include "shapes/SymbolFiles.h"
#include "platform/ui/DialogExec.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
// Cells of about the size the galleries were laid out for.
constexpr int kCellSize = 84;
// The narrowest category list; a list of longer names grows to show them whole.
constexpr int kListWidth = 150;

// The program-wide file sets and the last category of each gallery.
struct GalleryState {
    SymbolFileList figureFiles{false};
    SymbolFileList endFiles{true};
    // Each is handed to its dialog by reference as m_nRemembered, which SelectCategory writes.
    int figureCategory = 0;
    int endCategory = 0;
    // The line ends the built-in end-symbol file copies.
    ShapeLibrary lineEnds;
};

GalleryState& State()
{
    // Built on the first call and kept for the rest of the program.
    static GalleryState state;
    return state;
}
} // namespace

CSymbolGalleryDlg::CSymbolGalleryDlg(SymbolFileList& files, const char* extension, int& remembered,
                                     const Layout& layout, QWidget* parent)
    : CDialog(parent), m_files(files), m_extension(extension), m_nRemembered(remembered), m_layout(layout)
{
    setWindowTitle(tr(layout.title));
    InstallContextHelp(this, layout.helpTopic);
}

void CSymbolGalleryDlg::Build(CSymbolGalleryGrid* grid, QWidget* extra)
{
    m_pGrid = grid;
    m_pList = new CGalleryListBox(this);
    SetDlgCtrlID(m_pList, kCategoryListId);
    m_pList->setFixedWidth(kListWidth);
    // Room for columns × rows cells plus the scroll bar and 4 pixels: the 4 × 3 figure gallery
    // gets 336 pixels plus the bar across and 256 down.
    grid->Create(QRect(0, 0, kCellSize * m_layout.columns + grid->verticalScrollBar()->sizeHint().width() + 4,
                       kCellSize * m_layout.rows + 4),
                 this, m_layout.gridId);
    // The fixed size stops the grid layout from stretching the grid.
    grid->setFixedSize(grid->size());
    m_pName = new QLabel(this);
    SetDlgCtrlID(m_pName, m_layout.nameId);
    auto* buttons = new QDialogButtonBox(this);
    m_pOk = buttons->addButton(QDialogButtonBox::Ok);
    BindButton(m_pOk, IDOK);
    BindButton(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    buttons->addButton(MakeHelpButton(buttons, m_layout.helpTopic), QDialogButtonBox::HelpRole);
    auto* layout = new QGridLayout(this);
    // The list spans rows 0 to 2 of column 0; the buttons take row 3 across both columns.
    layout->addWidget(m_pList, 0, 0, 3, 1);
    layout->addWidget(grid, 0, 1);
    layout->addWidget(m_pName, 1, 1);
    if (extra)
        layout->addWidget(extra, 2, 1);
    layout->addWidget(buttons, 3, 0, 1, 2);
    // Another category starts without a selected symbol.
    connect(m_pList, &QListWidget::currentRowChanged, this, [this](int row) {
        // The selection is cleared first, so ShowSelectedName inside SelectCategory leaves the
        // name empty.
        m_pGrid->SetSel(-1);
        SelectCategory(row);
    });
    // Only the refresh command is handled; any other is ignored.
    connect(m_pList, &CMenuListBox::commandSent, this, [this](int command) {
        if (command == kRefreshCommand)
            OnRefresh();
    });
    OrderTabsByLayout(this);
}

int CSymbolGalleryDlg::GetCategory() const
{
    return m_pList->currentRow();
}

int CSymbolGalleryDlg::GetSel() const
{
    return m_pGrid->GetSel();
}

void CSymbolGalleryDlg::OnInitDialog()
{
    LoadFileSet();
    FillCategories();
    int row = -1, sel = -1;
    std::string title;
    // FindSymbol searches the whole set and gives the symbol's index and its file's name in title.
    const int found = m_strStartName.empty() ? -1 : m_files.FindSymbol(m_strStartName, title);
    // The row is found by file name, through m_fileOfRow.
    if (found >= 0)
        for (size_t r = 0; r < m_fileOfRow.size(); ++r)
            if (m_files.GetAt(m_fileOfRow[r])->GetName() == title) {
                row = int(r);
                sel = found;
                break;
            }
    // Otherwise the remembered row is used while it is below the row count, else row 0.
    if (row < 0)
        row = m_nRemembered < int(m_fileOfRow.size()) ? m_nRemembered : 0;
    {
        // The block keeps the row-change handler from clearing the selection; SelectCategory runs
        // directly and sel is set after it.
        const QSignalBlocker quiet(m_pList);
        m_pList->setCurrentRow(row);
    }
    SelectCategory(row);
    m_pGrid->SetSel(sel);
    // The grid is set again after SetSel, with the chosen file's count, or 0 when there is none.
    m_pGrid->SetGrid(m_layout.columns, m_layout.rows, m_pFile ? m_pFile->GetCount() : 0);
    ShowSelectedName();
    CenterWindow();
}

void CSymbolGalleryDlg::FillCategories()
{
    // Rows map to files through m_fileOfRow, and a repeated name is listed once: files A, B, A
    // give rows A and B and m_fileOfRow {0, 1}.
    m_fileOfRow.clear();
    std::vector<std::string> listed;
    for (int i = 0; i < m_files.GetCount(); ++i) {
        const std::string& name = m_files.GetAt(i)->GetName();
        if (std::find(listed.begin(), listed.end(), name) != listed.end())
            continue;
        listed.push_back(name);
        m_fileOfRow.push_back(i);
        m_pList->addItem(AnsiToQString(name));
    }
    FitListToNames();
}

void CSymbolGalleryDlg::FitListToNames()
{
    const QFontMetrics metrics(m_pList->font());
    int widest = 0;
    for (int i = 0; i < m_pList->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(m_pList->item(i)->text()));
    // An item draws its text inside a margin on each side; the frame and the
    // scroll bar a longer list shows take their room beside the items.
    const int margin = m_pList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_pList) + 1;
    // Room for the scroll bar is always kept, whether or not it shows.
    const int width = widest + 2 * margin + 2 * m_pList->frameWidth() + m_pList->verticalScrollBar()->sizeHint().width();
    // The list never gets narrower than kListWidth.
    m_pList->setFixedWidth(std::max(kListWidth, width));
}

void CSymbolGalleryDlg::SelectCategory(int row)
{
    // A row out of range leaves no file and an empty grid.
    m_pFile = row >= 0 && row < int(m_fileOfRow.size()) ? m_files.GetAt(m_fileOfRow[size_t(row)]) : nullptr;
    // A file is loaded on its first showing; one that is still empty is loaded again each time its
    // row is chosen.
    if (m_pFile && m_pFile->GetCount() == 0)
        m_pFile->Load(false, m_extension);
    ShowFile(m_pFile);
    m_pGrid->SetGrid(m_layout.columns, m_layout.rows, m_pFile ? m_pFile->GetCount() : 0);
    // A negative row keeps the remembered one.
    if (row >= 0)
        m_nRemembered = row;
    ShowSelectedName();
}

void CSymbolGalleryDlg::ShowSelectedName()
{
    m_pName->setText(AnsiToQString(NameAt(m_pGrid->GetSel())));
}

void CSymbolGalleryDlg::OnRefresh()
{
    if (!m_pFile)
        return;
    const std::string name = NameAt(m_pGrid->GetSel());
    // The reload is forced; the selection is found again by name, else the first symbol, else
    // stays -1 in an empty file.
    m_pFile->Load(true, m_extension);
    int sel = m_pFile->FindByName(name);
    if (sel < 0 && m_pFile->GetCount() > 0)
        sel = 0;
    ShowFile(m_pFile);
    m_pGrid->SetSel(sel);
    m_pGrid->SetGrid(m_layout.columns, m_layout.rows, m_pFile->GetCount());
    // Repainted because the symbols may have changed while their count stayed the same.
    m_pGrid->viewport()->update();
    ShowSelectedName();
}

bool CSymbolGalleryDlg::event(QEvent* event)
{
    // Any other event goes to CDialog; every command event ends here, whichever control sent it.
    if (event->type() != CDlgCommandEvent::EventType())
        return CDialog::event(event);
    const auto* command = static_cast<CDlgCommandEvent*>(event);
    if (command->ControlId() == m_layout.gridId) {
        if (command->Code() == CScrollGridWnd::kNotifySelChange)
            ShowSelectedName();
        else if (command->Code() == CScrollGridWnd::kNotifyDoubleClick && m_pGrid->GetSel() >= 0)
            OnOK();
    }
    return true;
}

// ---- figure symbols

CFigureSymbolGalleryDlg::CFigureSymbolGalleryDlg(QWidget* parent)
    : CSymbolGalleryDlg(State().figureFiles, kFigureSymbolFileExt, State().figureCategory,
                        {"Figure Symbol Gallery", kGridId, kNameId, 4, 3, kHelpTopic}, parent)
{
    // The grid exists before Build, which sizes it and places it; toggling the box repaints it.
    m_pFigGrid = new CFigureSymbolGrid(this);
    m_pShowText = new QCheckBox(tr("Show &text areas"), this);
    SetDlgCtrlID(m_pShowText, kShowTextId);
    connect(m_pShowText, &QCheckBox::toggled, this, [this](bool on) {
        m_pFigGrid->SetShowTextAreas(on);
        m_pFigGrid->viewport()->update();
    });
    Build(m_pFigGrid, m_pShowText);
}

void CFigureSymbolGalleryDlg::LoadFileSet()
{
    // The figure file set is scanned again at every opening.
    State().figureFiles.Scan(false, kFigureSymbolFileExt);
}

void CFigureSymbolGalleryDlg::ShowFile(SymbolFile* file)
{
    // The cast takes every file in this gallery's list to be a FigureSymbolFile.
    m_pFigGrid->SetFile(static_cast<FigureSymbolFile*>(file));
}

const CFigSymbol* CFigureSymbolGalleryDlg::GetSelected() const
{
    const auto* file = static_cast<const FigureSymbolFile*>(CurrentFile());
    // No file, or no entry at the selection (as for -1), gives null.
    const CFigSymbolEntry* entry = file ? file->GetAt(GetSel()) : nullptr;
    return entry ? &entry->symbol : nullptr;
}

std::string CFigureSymbolGalleryDlg::NameAt(int index) const
{
    const auto* file = static_cast<const FigureSymbolFile*>(CurrentFile());
    const CFigSymbolEntry* entry = file ? file->GetAt(index) : nullptr;
    return entry ? entry->Name() : std::string();
}

// ---- end symbols

CEndSymbolGalleryDlg::CEndSymbolGalleryDlg(QWidget* parent)
    : CSymbolGalleryDlg(State().endFiles, kEndSymbolFileExt, State().endCategory,
                        {"End Symbol Gallery", kGridId, kNameId, 4, 4, kHelpTopic}, parent)
{
    m_pEndGrid = new CEndSymbolGrid(this);
    Build(m_pEndGrid, nullptr);
}

void CEndSymbolGalleryDlg::LoadFileSet()
{
    GalleryState& state = State();
    // The built-in line ends are built once, when the library is still empty.
    if (state.lineEnds.GetCount() == 0)
        state.lineEnds.BuildLineEnds();
    state.endFiles.LoadEndSymbols(false, state.lineEnds);
}

void CEndSymbolGalleryDlg::ShowFile(SymbolFile* file)
{
    m_pEndGrid->SetFile(static_cast<EndSymbolFile*>(file));
}

const CShapeDef* CEndSymbolGalleryDlg::GetSelected() const
{
    const auto* file = static_cast<const EndSymbolFile*>(CurrentFile());
    const CEndSymbolEntry* entry = file ? file->GetAt(GetSel()) : nullptr;
    return entry ? &entry->symbol : nullptr;
}

std::string CEndSymbolGalleryDlg::NameAt(int index) const
{
    const auto* file = static_cast<const EndSymbolFile*>(CurrentFile());
    const CEndSymbolEntry* entry = file ? file->GetAt(index) : nullptr;
    return entry ? entry->Name() : std::string();
}

// ---- running

bool RunFigureSymbolGallery(QWidget* parent, const std::string& startName, CFigSymbol& chosen)
{
    CFigureSymbolGalleryDlg dlg(parent);
    dlg.m_strStartName = startName;
    // OK with no symbol selected counts as no choice; chosen is left untouched whenever this
    // returns false.
    if (dlg.DoModal() != IDOK || !dlg.GetSelected())
        return false;
    chosen = *dlg.GetSelected();
    return true;
}

bool RunEndSymbolGallery(QWidget* parent, const std::string& startName, CShapeDef& chosen)
{
    CEndSymbolGalleryDlg dlg(parent);
    dlg.m_strStartName = startName;
    if (dlg.DoModal() != IDOK || !dlg.GetSelected())
        return false;
    chosen = *dlg.GetSelected();
    return true;
}

void InstallSymbolGallerySeam()
{
    // The document's gallery command opens the figure gallery with no start symbol.
    GetDocCommandSeams().symbolGallery = [](CFigSymbol& chosen) {
        return RunFigureSymbolGallery(DialogParent(), std::string(), chosen);
    };
}

void ResetSymbolGalleries(bool forgetCategories)
{
    GalleryState& state = State();
    // Fresh lists make the next opening load its files again; the line-end library is kept, and
    // the rows only go back to 0 when forgetCategories is set.
    state.figureFiles = SymbolFileList(false);
    state.endFiles = SymbolFileList(true);
    if (forgetCategories) {
        state.figureCategory = 0;
        state.endCategory = 0;
    }
}
