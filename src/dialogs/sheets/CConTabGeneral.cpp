/*
 * The General page of the connector sheets lays its controls out on a grid, and each user edit
 * writes into the shared CConSheetData and sets a mask or flag bit inside a Change call, so that
 * the sheet knows what to apply. OnInitPage fills the based-on list and, in the styles sheet, the
 * category list. Exchange then moves values between the data and the controls in either direction,
 * and UpdateControls shows only the controls of the current sheet kind. A style chosen in the
 * based-on list or in the picker goes through OnBasedOn, which takes that style's properties and
 * flags every field that differed.
 */
#include "dialogs/sheets/CConTabGeneral.h"

#include "controls/CStyleButtons.h"
#include "core/MsgBox.h"
#include "core/Settings.h"
#include "core/StringHelpers.h"
#include "dialogs/DialogPictures.h"
#include "document/CKavoDoc.h"
#include "platform/Ansi.h"
#include "platform/Prompt.h"
#include "platform/ui/DlgItems.h"
#include "shapes/CConStylesLibrary.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
constexpr UINT IDS_NONE = 518, IDS_BIND_QUESTION = 645;

// Loads the resource string into a temporary and converts its ANSI text to a QString.
QString Res(UINT id)
{
    std::string text;
    return AnsiToQString(LoadCStringRes(text, id));
}
} // namespace

CCTabGeneral::CCTabGeneral(CConSheetData& data, QWidget* parent)
    : CConPage(data, "General", parent), m_description(new QLineEdit(this)), m_category(new QComboBox(this)),
      m_basedOn(new QComboBox(this)), m_picker(new CConStyleButton()), m_assist(new QButtonGroup(this))
{
    SetDlgCtrlID(m_description, kDescription);
    SetDlgCtrlID(m_category, kCategory);
    SetDlgCtrlID(m_basedOn, kBasedOn);
    // The category combo is editable but uses NoInsert, so a typed name is never added to the
    // list; Exchange reads it back through currentText.
    m_description->setMaxLength(80);
    m_category->setEditable(true);
    m_category->lineEdit()->setMaxLength(30);
    m_category->setInsertPolicy(QComboBox::NoInsert);
    auto* grid = new QGridLayout(this);
    int row = 0;
    QLabel* label = AddLabel(1304, "&Description:");
    label->setBuddy(m_description);
    grid->addWidget(label, row, 0);
    grid->addWidget(m_description, row++, 1, 1, 2);
    label = AddLabel(1285, "Belongs to &category:");
    label->setBuddy(m_category);
    grid->addWidget(label, row, 0);
    grid->addWidget(m_category, row++, 1, 1, 2);
    label = AddLabel(1319, "B&ased on style:");
    label->setBuddy(m_basedOn);
    grid->addWidget(label, row, 0);
    // The based-on list takes only column 1 because the picker sits in column 2 of the same row;
    // row advances only after the picker is placed.
    grid->addWidget(m_basedOn, row, 1);
    m_picker->setText("Styles");
    m_picker->Create(kStylesPicker, this, 0, m_data.doc, false);
    m_picker->setMinimumWidth(80);
    grid->addWidget(m_picker, row++, 2);
    grid->addWidget(AddCheck(kBind, "&Bind to style"), row++, 0, 1, 3);
    grid->addWidget(AddCheck(kInDropMenu, "In drop &menu"), row++, 0, 1, 3);
    grid->addWidget(AddCheck(kStyleBar, "&Style bar button"), row++, 0, 1, 3);
    grid->addWidget(AddLabel(2630, "Orthogonal"), row++, 0, 1, 3);
    grid->addWidget(AddLabel(2631, "Assistance creating vertical and horizontal lines:"), row++, 0, 1, 3);
    // The picture starts on the first radio row and spans three rows in column 2, beside the three
    // assistance choices.
    grid->addWidget(MakePictureStatic(this, 2643, kBmpOrthogonal, true), row, 2, 3, 1, Qt::AlignRight);
    grid->addWidget(AddRadio(m_assist, kManual, "Ma&nual (no assistance)"), row++, 0, 1, 2);
    grid->addWidget(AddRadio(m_assist, kGuided, "&Guided (recommended)"), row++, 0, 1, 2);
    grid->addWidget(AddRadio(m_assist, kAutomated, "A&utomated and routed (advanced)"), row++, 0, 1, 2);
    grid->addWidget(AddCheck(kDots, "D&ots at junction of three or more connectors"), row, 0, 1, 2);
    grid->addWidget(MakePictureStatic(this, kDotsPicture, kBmpConJunctionDots, true), row++, 2, Qt::AlignRight);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);

    // textEdited fires only on user typing, not on the setText in Exchange, so loading the page
    // never flags the description.
    connect(m_description, &QLineEdit::textEdited, this, [this] {
        m_data.attrs.description = QStringToAnsi(m_description->text());
        m_data.mask.m_bEx[kConExDescription] = 1;
        Changed();
    });
    // Fills and loads run under a QSignalBlocker, so only the user's typing or choosing flags the
    // category.
    connect(m_category, &QComboBox::currentTextChanged, this, [this] {
        if (!m_category->signalsBlocked())
            Change([this] { m_data.mask.m_bEx[kConExCategory] = 1; });
    });
    connect(qobject_cast<QCheckBox*>(GetDlgItem(this, kStyleBar)), &QCheckBox::clicked, this,
            [this] { Change([this] { m_data.mask.m_bEx[kConExStyleBar] = 1; }); });
    connect(qobject_cast<QCheckBox*>(GetDlgItem(this, kInDropMenu)), &QCheckBox::clicked, this,
            [this] { Change([this] { m_data.mask.m_bEx[kConExDropMenu] = 1; }); });
    // Bind needs more than a mask bit: OnBind may offer to replace the working properties with the
    // style's.
    connect(qobject_cast<QCheckBox*>(GetDlgItem(this, kBind)), &QCheckBox::clicked, this, [this] { OnBind(); });
    connect(qobject_cast<QCheckBox*>(GetDlgItem(this, kDots)), &QCheckBox::clicked, this,
            [this] { Change([this] { m_data.MarkBits(kConDots); }); });
    // The assistance bits join the other changed bits: flag-word changes
    // made on other pages stay part of the apply.
    connect(m_assist, &QButtonGroup::idClicked, this,
            [this] { Change([this] { m_data.MarkBits(kConOrthoManual | kConOrthoOff); }); });
    // activated fires only on a user choice, not on setCurrentIndex in Exchange.
    connect(m_basedOn, &QComboBox::activated, this, [this](int row) { OnBasedOn(row); });
    connect(m_picker, &CStylePickerButton::styleChosen, this, [this](int index) {
        // The picker reports a library index, while list rows are sorted by name, so findData maps
        // the index to its row; an index missing from the list is ignored. setCurrentIndex does
        // not emit activated, so OnBasedOn is called directly.
        const int row = m_basedOn->findData(index);
        if (row < 0)
            return;
        m_basedOn->setCurrentIndex(row);
        OnBasedOn(row);
    });
}

void CCTabGeneral::OnInitPage()
{
    // With several connectors the picker shows no sample until a style is chosen for all of them.
    m_bPickerBlank = m_data.several;
    FillBasedOn();
    if (m_data.IsStyles())
        FillCategories();
}

void CCTabGeneral::FillBasedOn()
{
    m_basedOn->clear();
    QList<QPair<QString, int>> entries;
    if (const CConStylesLibrary* lib = m_data.Library())
        for (int i = 0; i < lib->GetCount(); ++i)
            entries.append({AnsiToQString(lib->GetAt(i)->m_strName), i});
    // Sorting puts entries in name order (ties by index), so row numbers differ from library
    // indices; the item data keeps the index.
    std::sort(entries.begin(), entries.end());
    // The properties sheet gets two fixed leading rows: row 0, blank, for "each keeps its style"
    // and row 1 for none with index -1. Exchange relies on these positions.
    if (!m_data.IsStyles()) {
        // Each connector keeps its style; no style.
        m_basedOn->addItem(QString(), kConStyleDiffers);
        m_basedOn->addItem(Res(IDS_NONE), -1);
    }
    for (const auto& e : entries)
        m_basedOn->addItem(e.first, e.second);
    m_basedOn->setMaxVisibleItems(12);
}

void CCTabGeneral::FillCategories()
{
    // Blocks currentTextChanged while clearing and refilling, and keeps the text shown before the
    // refill so that a typed name survives.
    const QSignalBlocker block(m_category);
    const QString shown = m_category->currentText();
    m_category->clear();
    const QString none = AnsiToQString(NoCategoryName());
    if (CConStylesLibrary* lib = m_data.Library()) {
        lib->SetChanged();
        const StyleCategoryList& list = lib->GetCategories(0);
        // The no-category name is skipped here and appended once at the end, so it always appears
        // exactly once and in last place.
        for (int i = 0; i < list.m_nCount; ++i)
            if (AnsiToQString(list.m_cat[i].m_strName) != none)
                m_category->addItem(AnsiToQString(list.m_cat[i].m_strName));
    }
    m_category->addItem(none);
    m_category->setMaxVisibleItems(16);
    m_category->setEditText(shown);
}

// With save true the controls are written into the data, otherwise the data into the controls;
// either way the result is true.
bool CCTabGeneral::Exchange(bool save)
{
    CConSheetData& d = m_data;
    const QString none = AnsiToQString(NoCategoryName());
    FigFlagSet& flags = d.props.Behavior;
    if (save) {
        d.attrs.description = QStringToAnsi(m_description->text());
        const QString category = m_category->currentText();
        // The no-category name is stored as an empty string; loading reverses this for a single
        // style (curStyle not kConStyleAll).
        d.attrs.category = category == none ? std::string() : QStringToAnsi(category);
        d.attrs.styleBarButton = Checked(kStyleBar);
        d.attrs.inDropMenu = Checked(kInDropMenu);
        d.props.BindToStyle = Checked(kBind);
        SetFlagBits(flags, kConDots, 0, Checked(kDots));
        // The assistance mode is held in two bits. Both are first set to Manual (Off set, Manual
        // bit clear); Automated then also sets the Manual bit, and Guided clears Off. Result:
        // Guided means both clear, Automated means both set.
        SetFlagBits(flags, kConOrthoManual, 0, false);
        SetFlagBits(flags, kConOrthoOff, 0, true);
        if (Checked(kAutomated))
            SetFlagBits(flags, kConOrthoManual, 0, true);
        else if (Checked(kGuided))
            SetFlagBits(flags, kConOrthoOff, 0, false);
        return true;
    }
    if (m_description->text() != AnsiToQString(d.attrs.description))
        m_description->setText(AnsiToQString(d.attrs.description));
    QString category = AnsiToQString(d.attrs.category);
    if (d.IsStyles() && d.curStyle != kConStyleAll && category.isEmpty())
        category = none;
    if (m_category->currentText() != category) {
        const QSignalBlocker block(m_category);
        m_category->setEditText(category);
    }
    SetChecked(kStyleBar, d.attrs.styleBarButton);
    SetChecked(kInDropMenu, d.attrs.inDropMenu);
    SetChecked(kBind, d.props.BindToStyle);
    if (!d.IsStyles()) {
        // When styles differ, row 0 is shown. Otherwise curStyle is looked up, where -1 finds row
        // 1 through its data, and any index not found also falls back to row 1.
        const int at = d.differs[kDiffStyle] ? 0 : m_basedOn->findData(d.curStyle);
        m_basedOn->setCurrentIndex(at >= 0 ? at : 1);
        // The picker sample is -1 (none) while it is still blank or the styles differ.
        m_picker->SetSample(m_bPickerBlank || d.differs[kDiffStyle] ? -1 : d.curStyle);
    }
    // Decodes the two bits written in save: Off clear gives Guided, Off and Manual set give
    // Automated, and Off alone gives Manual.
    const int assist = !(flags.low & kConOrthoOff) ? kGuided : (flags.low & kConOrthoManual) ? kAutomated : kManual;
    SetChecked(assist, true);
    SetChecked(kDots, flags.low & kConDots);
    return true;
}

void CCTabGeneral::UpdateControls()
{
    const bool styles = m_data.IsStyles();
    // Includes the label ids from the constructor, so each label hides along with its control.
    for (int id : {1304, kDescription, 1285, kCategory, kStyleBar, kInDropMenu})
        Show(id, styles);
    for (int id : {1319, kBasedOn, kStylesPicker})
        Show(id, !styles);
    const CConStylesLibrary* lib = m_data.Library();
    // The picker is enabled only when the library holds at least one style.
    Enable(kStylesPicker, lib && lib->GetCount() > 0);
    // The Automated choice is shown and enabled only while the EnableAutoOrthogonal setting is
    // nonzero.
    const bool automated = EnableAutoOrthogonal != 0;
    Show(kAutomated, automated);
    Enable(kAutomated, automated);
    Show(kDots, false);
    Show(kDotsPicture, false);
    Enable(kDots, false);
    // In the properties sheet, Bind is usable only when a current style exists.
    Enable(kBind, styles || m_data.CurrentStyle() != nullptr);
}

void CCTabGeneral::OnBasedOn(int row)
{
    const int index = m_basedOn->itemData(row).toInt();
    // Any real choice, none (-1) included, ends the blank state of the picker.
    if (index != kConStyleDiffers)
        m_bPickerBlank = false;
    Change([this, index] {
        CConSheetData& d = m_data;
        // The differs row marks the style as differing and clears styleFlag, leaving the
        // properties untouched.
        if (index == kConStyleDiffers) {
            d.differs[kDiffStyle] = 1;
            d.styleFlag = 0;
            return;
        }
        d.curStyle = index;
        // The fields where the style differs from the working properties are recorded before those
        // properties are replaced, then ORed into the mask so that the apply writes them.
        if (const CConStyle* style = d.CurrentStyle()) {
            CConPropMask diff;
            diff.SetDiff(style->m_props, d.props);
            d.props = style->m_props;
            static_cast<CConPropMask&>(d.mask).OrWith(diff);
        }
        d.differs[kDiffStyle] = 0;
        // CCPTabSheet::OnApplied reads styleFlag as styleChanged.
        d.styleFlag = 1;
    });
}

void CCTabGeneral::OnBind()
{
    Change([this] {
        CConSheetData& d = m_data;
        const CConStyle* style = d.CurrentStyle();
        // Checked only for a single connector in the properties sheet with bind on and a current
        // style.
        if (d.props.BindToStyle && !d.IsStyles() && !d.several && style) {
            CConPropMask diff;
            diff.SetDiff(d.props, style->m_props);
            const int count = diff.CountSet();
            // Asks only when something besides the bind flag differs. For example, if the bind
            // flag is the only differing field, the count is 1 with m_bBindToStyle set, so no
            // question is asked.
            if ((count > 1 || (count == 1 && !diff.m_bBindToStyle))
                && MsgBoxResPrintf(MB_YESNO | MB_ICONQUESTION, IDS_BIND_QUESTION) == IDYES) {
                // On Yes the style's values are taken with binding kept on, and the fields that
                // changed are flagged.
                d.props = style->m_props;
                d.props.BindToStyle = 1;
                static_cast<CConPropMask&>(d.mask).OrWith(diff);
            }
        }
        // The bind bit is flagged whether or not the question was asked or accepted.
        d.mask.m_bBindToStyle = 1;
    });
}
