/*
 * A modal dialog that picks a style of one kind (figure, label or connector) from a list. For
 * figures and connectors the list is filtered by a category combo. RunChooseStyleDlg builds the
 * kind's dialog class and hands it the document, the kind's remembered scroll position and whether
 * editing is allowed. On OK it copies back the chosen style, the new remembered position and
 * whether the bar must be rebuilt. OnInitDialog fills the combo and the list. Both a category
 * change and OK first call ApplyChanges on the list, before it is refilled or read.
 */
#include "dialogs/CChooseStyleDlg.h"

#include <memory>

#include "controls/WindowHelpers.h"
#include "controls/CStylePickList.h"
#include "core/HelpRequest.h"
#include "core/StringHelpers.h"
#include "document/CKavoDoc.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/TextEntrySeams.h"
#include "graphics/DrawHelpers.h"
#include "platform/Ansi.h"
#include "platform/Prompt.h"
#include "platform/ui/DlgItems.h"
#include "shapes/StyleCategoryList.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

namespace {

constexpr int kComboVisibleItems = 16;
constexpr int kListRows = 7;

// The numbers one kind of dialog uses: its caption string resource, the command the Edit button
// sends, and its help topic.
struct VariantInfo {
    int caption, editCmd, help;
};

VariantInfo InfoOf(StylePickKind kind)
{
    switch (kind) {
    case StylePickKind::Label: return {650, 33121, 304};
    case StylePickKind::Figure: return {648, 33055, 302};
    case StylePickKind::Connector: break;
    }
    // Connector, and any value outside the enum, falls through to the connector's numbers.
    return {649, 33065, 303};
}

// The library's category list for the kind, as the menus and sheets show
// it (byte order, at most 16 names), without the name that stands for none.
std::vector<std::string> KindCategories(CKavoDoc& doc, StylePickKind kind)
{
    StyleCategoryList cats;
    KindLibrary(doc, kind).BuildCategories(cats, kind == StylePickKind::Label ? 1 : 0);
    const std::string none = NoCategoryName();
    std::vector<std::string> names;
    // Names equal to NoCategoryName are dropped, because FillCategoryCombo adds its own fixed
    // entries after these.
    for (int i = 0; i < cats.m_nCount; ++i)
        if (cats.m_cat[i].m_strName != none)
            names.push_back(cats.m_cat[i].m_strName);
    return names;
}

} // namespace

CChooseStyleDlg::CChooseStyleDlg(StylePickKind kind, int selected, int x, int y, const std::string& category,
                                 QWidget* parent)
    : CDialog(parent),
      m_x(x),
      m_y(y),
      m_nSelected(selected),
      m_nEditCmd(InfoOf(kind).editCmd),
      m_nCaptionId(InfoOf(kind).caption),
      m_nHelpId(InfoOf(kind).help),
      m_bShowCategory(kind != StylePickKind::Label),
      m_strCategory(category),
      m_kind(kind),
      m_list(new CStylePickList(kind, this)),
      m_combo(new QComboBox(this)),
      m_comboLabel(new QLabel("&Category:", this)),
      m_edit(new QPushButton("&Edit / Add / Remove Styles", this))
{
    // An empty category and the library's none name both become kStylesWithoutCategory, so the
    // list and the combo see one spelling for it.
    if (m_strCategory.empty() || m_strCategory == NoCategoryName())
        m_strCategory = kStylesWithoutCategory;
    SetDlgCtrlID(m_list, kListId);
    SetDlgCtrlID(m_combo, kCategoryComboId);
    SetDlgCtrlID(m_comboLabel, kCategoryLabelId);
    SetDlgCtrlID(m_edit, kEditButtonId);
    m_comboLabel->setBuddy(m_combo);
    m_combo->setMaxVisibleItems(kComboVisibleItems);
    // The list shows whole rows only, so that a row is hit where it is drawn.
    m_list->setFixedHeight(m_list->IntegralClientHeight(kListRows * m_list->ItemHeight()) + 2 * m_list->frameWidth());
    m_list->setMinimumWidth(380);

    auto* top = new QHBoxLayout;
    top->addWidget(m_comboLabel);
    top->addWidget(m_combo, 1);
    auto* buttons = new QDialogButtonBox(this);
    BindButton(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    BindButton(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_edit);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    auto* col = new QVBoxLayout(this);
    col->addLayout(top);
    col->addWidget(m_list, 1);
    col->addLayout(bottom);

    connect(m_edit, &QPushButton::clicked, this, &CChooseStyleDlg::OnEdit);
    connect(m_list, &CStylePickList::chosen, this, [this] { OnOK(); });
    OrderTabsByLayout(this);
}

void CChooseStyleDlg::OnInitDialog()
{
    std::string caption;
    setWindowTitle(AnsiToQString(LoadCStringRes(caption, UINT(m_nCaptionId))));
    FitToContents();
    // The requested point is the top-left corner; KeepRectInMainWnd may shift the rectangle before
    // the move.
    CRect rc(m_x, m_y, m_x + width(), m_y + height());
    KeepRectInMainWnd(rc);
    move(rc.left, rc.top);   // kept on the screen as it shows, as every dialog
    // A document set before DoModal is kept; only without one is the active document used.
    if (!m_pDoc)
        m_pDoc = GetActiveKavoDoc();
    m_list->SetDocument(m_pDoc);
    // Data exchange: the Edit button by its flag, the filter by the kind.
    m_edit->setEnabled(m_bEditEnabled != 0);
    m_combo->setVisible(m_bShowCategory != 0);
    m_comboLabel->setVisible(m_bShowCategory != 0);
    if (m_bShowCategory)
        FillCategoryCombo();
    m_list->Fill(m_strCategory);
    m_nItems = m_list->GetCount();
    // The incoming style is selected when FindStyle locates it in the filtered list.
    m_list->SetCurSel(m_list->FindStyle(m_nSelected));
    // The remembered scroll position is reused only for the same document and list key. A topIndex
    // below zero means nothing has been remembered yet.
    if (m_memory.topIndex >= 0 && m_memory.doc == m_pDoc && m_memory.category == ListKey())
        m_list->SetTopIndex(m_memory.topIndex);
    // This is connected only after filling, so the index set in FillCategoryCombo does not trigger
    // a second refill.
    connect(m_combo, &QComboBox::currentIndexChanged, this, &CChooseStyleDlg::OnCategoryChange);
    m_list->setFocus();
}

void CChooseStyleDlg::FillCategoryCombo()
{
    m_combo->clear();
    if (m_pDoc)
        for (const std::string& name : KindCategories(*m_pDoc, m_kind))
            m_combo->addItem(AnsiToQString(name));
    // The "all" and "without category" entries always come after the library's own categories.
    m_combo->addItem(kAllCategories);
    m_combo->addItem(kStylesWithoutCategory);
    // A category the combo does not hold leaves it without a selection; the
    // list still shows that category's styles.
    m_combo->setCurrentIndex(m_combo->findText(AnsiToQString(m_strCategory), Qt::MatchExactly));
}

void CChooseStyleDlg::ApplyChanges()
{
    bool barChanged = false;
    if (m_list->ApplyChanges(barChanged))
        m_bChanged = 1;
    if (barChanged)
        m_bBarChanged = 1;
}

void CChooseStyleDlg::OnCategoryChange(int index)
{
    // Index -1 arrives when the combo is cleared or left without a selection.
    if (index < 0)
        return;
    m_strCategory = QStringToAnsi(m_combo->itemText(index));
    // Pending edits in the list are applied before Fill replaces its rows, otherwise they would be
    // lost.
    ApplyChanges();
    // Refilled without a selection: OK then keeps the style the dialog had.
    m_list->Fill(m_strCategory);
    m_nItems = m_list->GetCount();
}

void CChooseStyleDlg::OnOK()
{
    ApplyChanges();
    // With no row selected, m_nSelected keeps the style the dialog was opened with.
    if (const StylePickItem* item = m_list->Item(m_list->GetCurSel()))
        m_nSelected = item->style;
    // Remembers the scroll position under the current document and list key for the next dialog of
    // this kind.
    m_memory = ChooseStyleMemory{m_list->GetTopIndex(), m_pDoc, ListKey()};
    CDialog::OnOK();
}

void CChooseStyleDlg::OnEdit()
{
    // Without an active view or a command hook, the Edit button only closes the dialog as OK.
    if (GetActiveKavoView() && GetTextEntrySeams().sendCommand) {
        // Posted: the style sheet opens once this dialog has gone.
        QTimer::singleShot(0, [send = GetTextEntrySeams().sendCommand, id = m_nEditCmd] { send(id); });
    }
    OnOK();
}

void CChooseStyleDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        ShowContextHelp(uint32_t(m_nHelpId));
        return;
    }
    CDialog::keyPressEvent(event);
}

ChooseStyleMemory& RememberedStyleChoice(StylePickKind kind)
{
    // One slot per kind, indexed by the enum's value, living for the whole process.
    static ChooseStyleMemory memories[3];
    return memories[int(kind)];
}

namespace {
// Each kind has its own dialog class.
std::unique_ptr<CChooseStyleDlg> MakeChooseStyleDlg(const StyleChoiceRequest& r)
{
    const int x = r.at.x(), y = r.at.y();
    switch (r.kind) {
    case StylePickKind::Figure:
        return std::make_unique<CChooseFigStyleDlg>(r.selected, x, y, r.category);
    case StylePickKind::Label:
        return std::make_unique<CChooseLblStyleDlg>(r.selected, x, y, r.category);
    case StylePickKind::Connector:
        break;
    }
    return std::make_unique<CChooseConStyleDlg>(r.selected, x, y, r.category);
}
} // namespace

bool RunChooseStyleDlg(StyleChoiceRequest& request)
{
    const std::unique_ptr<CChooseStyleDlg> made = MakeChooseStyleDlg(request);
    CChooseStyleDlg& dlg = *made;
    dlg.SetDocument(request.doc);
    dlg.m_memory = RememberedStyleChoice(request.kind);
    dlg.m_bEditEnabled = request.editEnabled ? 1 : 0;
    // Cancel leaves the request and the remembered position untouched.
    if (dlg.DoModal() != IDOK)
        return false;
    // The memory is written back only here, after OK, from the copy the dialog updated.
    RememberedStyleChoice(request.kind) = dlg.m_memory;
    request.selected = dlg.m_nSelected;
    request.rebuildBar = dlg.m_bBarChanged != 0;
    return true;
}
