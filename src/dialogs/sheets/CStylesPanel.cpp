/*
 * Runs a style sheet's left column: a list of style names taken from the host, plus New, Copy,
 * Rename and Delete buttons that act on the styles through IStylesPanelHost. Every change of the
 * shown entry first passes AskKeepChanges, which may commit, discard or abandon the pending edits.
 * After the host adds, renames or deletes, Refill rebuilds the list and reselects ShownStyle.
 * m_filling mutes the list's row signal while the panel sets rows itself, so only the user's
 * choices reach SelectStyle. m_madeByNew keeps the names New created here, follows them through
 * renames and drops them on delete.
 */
#include "dialogs/sheets/CStylesPanel.h"

#include "controls/CRightClickListBox.h"
#include "controls/DlgControls.h"
#include "core/MsgBox.h"
#include "dialogs/sheets/StyleNames.h"
#include "platform/Ansi.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "platform/TextCase.h"
#include "platform/ui/DlgItems.h"

#include <algorithm>
#include <iterator>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr UINT IDS_ALL = 414, IDS_APPLY_ALL = 468, IDS_APPLY_STYLE = 469;
constexpr UINT IDS_SURE_DELETE = 513, IDS_UNIQUE_NAME = 517;
// The two arrays pair up by position, and CreateButtons connects the clicks by the same positions
// (0 New, 1 Copy, 2 Rename, 3 Delete), so reordering one array means reordering the other and
// those connects.
constexpr int kButtonIds[] = {IDC_STYLE_NEW, IDC_STYLE_COPY, IDC_STYLE_RENAME, IDC_STYLE_DELETE};
constexpr UINT kButtonTexts[] = {635, 636, 638, 637};
// The panel's measures in dialog units, which follow the sheet's font.
constexpr int kPreviewWDlu = 82, kPickerHDlu = 11, kPickerGapDlu = 2;

// A text id with no string-table entry gives an empty string, so a null pointer never reaches
// std::string.
std::string Res(UINT id)
{
    const char* s = FindResString(id);
    return s ? s : "";
}
} // namespace

// withMenu picks the list class; only a list that is a CMenuListBox passes the cast below and gets
// its commands routed.
CStylesPanel::CStylesPanel(IStylesPanelHost* host, QWidget* parent, bool withMenu)
    : QWidget(parent), m_host(host), m_list(withMenu ? new CRightClickListBox(this) : new QListWidget(this)),
      m_column(new QVBoxLayout(this))
{
    // The preview and the picker go above the list as the host gives them.
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Stretch 1 gives the list all the height the preview and the picker leave.
    m_column->addWidget(m_list, 1);
    SetDlgCtrlID(m_list, IDC_STYLE_LIST);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows set by the code raise this signal too; OnListChanged ignores them while m_filling is
    // set.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnListChanged(); });
    if (auto* menu = qobject_cast<CMenuListBox*>(m_list))
        connect(menu, &CMenuListBox::commandSent, this, [this](int command) {
            // New has no menu command, and any other command id is ignored.
            if (command == IDC_STYLE_COPY)
                OnCopy();
            else if (command == IDC_STYLE_RENAME)
                OnRename();
            else if (command == IDC_STYLE_DELETE)
                OnDelete();
        });
}

QWidget* CStylesPanel::CreateButtons()
{
    // New, Copy, Rename and Delete in this order from the left of the sheet's
    // button row, each as wide as its caption needs.
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < std::size(kButtonIds); ++i) {
        auto* b = new QPushButton(AnsiToQString(Res(kButtonTexts[i])), row);
        SetDlgCtrlID(b, kButtonIds[i]);
        // With auto-default off, a focused button does not become the dialog's default, so Enter
        // is not taken by New, Copy, Rename or Delete.
        b->setAutoDefault(false);
        line->addWidget(b);
        m_buttons.push_back(b);
    }
    connect(m_buttons[0], &QPushButton::clicked, this, [this] { OnNew(); });
    connect(m_buttons[1], &QPushButton::clicked, this, [this] { OnCopy(); });
    connect(m_buttons[2], &QPushButton::clicked, this, [this] { OnRename(); });
    connect(m_buttons[3], &QPushButton::clicked, this, [this] { OnDelete(); });
    // Copy, Rename and Delete start enabled or disabled to match the entry already shown.
    UpdateButtons();
    return row;
}

// Linear search by control id; it gives nullptr before CreateButtons and for any other id, and
// UpdateButtons skips that null.
QPushButton* CStylesPanel::Button(int id) const
{
    for (QPushButton* b : m_buttons)
        if (GetDlgCtrlID(b) == id)
            return b;
    return nullptr;
}

// The preview always goes to index 0 with its gap below it, and the picker goes just above the
// list, so the column ends as preview, gap, picker, list whichever of the two is set first.
void CStylesPanel::SetPreview(QWidget* preview, int heightDlu)
{
    preview->setParent(this);
    preview->setFixedHeight(DlgUnitsToPixelsY(this, heightDlu));
    m_column->insertWidget(0, preview);
    m_column->insertSpacing(1, DlgUnitsToPixelsY(this, kPickerGapDlu));
}

void CStylesPanel::SetPicker(QWidget* picker)
{
    picker->setParent(this);
    SetDlgCtrlID(picker, IDC_STYLE_PICKER);
    picker->setFixedHeight(DlgUnitsToPixelsY(this, kPickerHDlu));
    m_column->insertWidget(m_column->indexOf(m_list), picker);
}

int CStylesPanel::PanelWidth() const
{
    return DlgUnitsToPixelsX(this, kPreviewWDlu);
}

void CStylesPanel::Refill()
{
    // m_filling stays set through clear() as well, whose row changes must not reach SelectStyle.
    m_filling = true;
    m_list->clear();
    // The list is sorted by name, case-blind, "<All>" taking its place
    // among the names; a style keeps its library index as the item's data.
    std::vector<StyleListEntry> entries = m_host->StyleEntries();
    if (m_host->OffersAll())
        entries.push_back({Res(IDS_ALL), kStylesPanelAll});
    // stable_sort keeps library order among names that differ only in case, so "box" and "Box"
    // keep their order from the library.
    std::stable_sort(entries.begin(), entries.end(), [](const StyleListEntry& a, const StyleListEntry& b) {
        return ToLowerAscii(a.name) < ToLowerAscii(b.name);
    });
    for (const StyleListEntry& e : entries) {
        auto* item = new QListWidgetItem(AnsiToQString(e.name), m_list);
        item->setData(Qt::UserRole, e.index);
    }
    // A ShownStyle of -1, or an index no line carries, leaves no row selected.
    SelectRowOf(m_host->ShownStyle());
    m_filling = false;
    // This runs after m_filling is cleared.
    UpdateButtons();
}

void CStylesPanel::SelectRowOf(int index)
{
    // The flag is restored rather than cleared, so a call from inside Refill leaves it set.
    const bool was = m_filling;
    m_filling = true;
    int row = -1;
    // The loop keeps the last matching row; with no match the row is -1, which clears the
    // selection.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toInt() == index)
            row = i;
    m_list->setCurrentRow(row);
    m_filling = was;
}

void CStylesPanel::UpdateButtons()
{
    // Only a library index counts: -1 (none) and kStylesPanelAll (-3) both disable the three
    // buttons. New is never disabled here.
    const bool real = m_host->ShownStyle() >= 0;
    for (int id : {IDC_STYLE_COPY, IDC_STYLE_RENAME, IDC_STYLE_DELETE})
        if (QPushButton* b = Button(id))
            b->setEnabled(real);
}

void CStylesPanel::OnListChanged()
{
    if (m_filling)
        return;
    QListWidgetItem* item = m_list->currentItem();
    // No current item once the row has been cleared.
    if (!item)
        return;
    // When the choice is abandoned, the list goes back to the row of the entry still shown.
    if (!SelectStyle(item->data(Qt::UserRole).toInt()))
        SelectRowOf(m_host->ShownStyle());
}

bool CStylesPanel::SelectStyle(int index)
{
    if (index == m_host->ShownStyle())
        return true;
    // The question may drop an entry and renumber the others: the choice is
    // found again by its name.
    const std::string name = NameOf(index);
    if (!AskKeepChanges())
        return false;
    // "<All>" keeps its value whatever the host renumbers, so only a real style is looked up
    // again.
    if (index != kStylesPanelAll) {
        index = -1;
        for (const StyleListEntry& e : m_host->StyleEntries())
            if (e.name == name)
                index = e.index;
        // The chosen entry went with the discard (for example one made by New and dropped), so
        // nothing is shown in its place.
        if (index < 0)
            return false;
    }
    m_host->ShowStyle(index);
    SelectRowOf(m_host->ShownStyle());
    UpdateButtons();
    return true;
}

bool CStylesPanel::AskKeepChanges()
{
    if (!m_host->HasPendingChanges())
        return true;
    const int shown = m_host->ShownStyle();
    const std::string name = NameOf(shown);
    // "<All>" has a question without a name; a style's question takes its name as the argument.
    const int answer = shown == kStylesPanelAll ? MsgBoxResTexts(MB_YESNOCANCEL | MB_ICONQUESTION, IDS_APPLY_ALL, {})
                                                : MsgBoxResTexts(MB_YESNOCANCEL | MB_ICONQUESTION, IDS_APPLY_STYLE, {name});
    if (answer == IDCANCEL)
        return false;
    // A failed commit abandons the caller's action just as Cancel does.
    if (answer == IDYES)
        return m_host->CommitPending();
    // Discarding may drop or renumber entries, so the list is rebuilt before the caller goes on.
    m_host->DiscardPending(WasMadeByNew(name));
    Refill();
    return true;
}

// Empty when no entry carries the index, as for -1.
std::string CStylesPanel::NameOf(int index) const
{
    for (const StyleListEntry& e : m_host->StyleEntries())
        if (e.index == index)
            return e.name;
    return {};
}

// The comparison is exact and case-sensitive, though the list sorts case-blind.
bool CStylesPanel::NameExists(const std::string& name) const
{
    for (const StyleListEntry& e : m_host->StyleEntries())
        if (e.name == name)
            return true;
    return false;
}

bool CStylesPanel::AskUniqueName(std::string& name, StyleNameMode mode, const std::string& unchanged)
{
    for (;;) {
        if (!m_host->AskStyleName(name, mode))
            return false;
        // Renaming to the current name counts as a cancel, so no warning says the name is taken by
        // its own style.
        if (mode == StyleNameMode::Rename && name == unchanged)
            return false;
        if (!NameExists(name))
            return true;
        // The prompt opens again on the name just entered.
        MsgBoxResTexts(MB_ICONEXCLAMATION, IDS_UNIQUE_NAME, {});
    }
}

void CStylesPanel::OnNew()
{
    if (!AskKeepChanges())
        return;
    // Counted after the question, which may have dropped an entry: with three entries and the base
    // "Figure Style" the proposal starts from "Figure Style 4".
    const size_t count = m_host->StyleEntries().size();
    std::string name = ProposeUniqueStyleName(m_host->NewNameBase() + " " + std::to_string(count + 1),
                                              [this](const std::string& n) { return NameExists(n); });
    if (!AskUniqueName(name, StyleNameMode::New, {})) {
        // A cancelled New with no entries left closes the sheet through the host.
        if (m_host->StyleEntries().empty())
            m_host->NoStylesLeft(false);
        return;
    }
    const int index = m_host->AddStyle(name, false);
    if (index < 0)
        return;
    // Recorded so that a later No to the pending question tells the host this entry was made by
    // New.
    m_madeByNew.insert(name);
    // Shown before Refill, so the refill selects the new row.
    m_host->ShowStyle(index);
    Refill();
}

void CStylesPanel::OnCopy()
{
    const int shown = m_host->ShownStyle();
    // Only a real style can be copied; the check comes before the question so nothing is asked in
    // vain.
    if (shown < 0 || !AskKeepChanges())
        return;
    const std::string current = NameOf(shown);
    // The current name exists, so the proposal counts its number up.
    std::string name = ProposeUniqueStyleName(current, [this](const std::string& n) { return NameExists(n); });
    if (!AskUniqueName(name, StyleNameMode::Copy, {}))
        return;
    const int index = m_host->AddStyle(name, true);
    if (index < 0)
        return;
    m_host->ShowStyle(index);
    Refill();
}

void CStylesPanel::OnRename()
{
    const int shown = m_host->ShownStyle();
    // Rename leaves pending edits alone, so no question is asked here.
    if (shown < 0)
        return;
    const std::string current = NameOf(shown);
    std::string name = current;
    if (!AskUniqueName(name, StyleNameMode::Rename, current) || !m_host->RenameStyle(shown, name))
        return;
    // erase() gives 1 only when the old name was recorded, so the mark follows the entry to its
    // new name.
    if (m_madeByNew.erase(current))
        m_madeByNew.insert(name);
    Refill();
}

void CStylesPanel::OnDelete()
{
    const int shown = m_host->ShownStyle();
    if (shown < 0)
        return;
    const std::string current = NameOf(shown);
    if (MsgBoxResTexts(MB_YESNO | MB_ICONQUESTION, IDS_SURE_DELETE, {current}) != IDYES)
        return;
    // Taken before the delete, because Refill rebuilds the rows.
    const int row = m_list->currentRow();
    if (!m_host->DeleteStyle(shown)) {
        MsgBoxResTexts(MB_ICONEXCLAMATION, m_host->DeleteRefusedText(), {});
        return;
    }
    m_madeByNew.erase(current);
    // The last entry gone: the host closes the sheet and the list is not rebuilt.
    if (m_host->StyleEntries().empty()) {
        m_host->NoStylesLeft(true);
        return;
    }
    // The list keeps its selected position (the last line when the deleted
    // one was last); its lines carry the renumbered indexes.
    Refill();
    // The row is clamped to the new list: row 4 of 5 lines, after the delete, falls on the last
    // line, 3; a row of -1 becomes 0.
    const int at = std::min(std::max(row, 0), m_list->count() - 1);
    m_host->ShowStyle(m_list->item(at)->data(Qt::UserRole).toInt());
    SelectRowOf(m_host->ShownStyle());
    UpdateButtons();
}
