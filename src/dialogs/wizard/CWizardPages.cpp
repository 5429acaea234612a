/*
 * Builds the three kinds of new diagram wizard page that sit in the wizard sheet's page stack: one
 * page per template variant group, one page for drop shadow and gradient fill, and one page for
 * text options. Every page reads and writes the sheet's shared state: the variant groups it
 * exposes and its WizardChoices. The sheet calls OnSetActive when a page is shown, which pulls the
 * current choices into the controls. The sheet calls OnKillActive before it leaves a page; the
 * options page checks its number fields there and can refuse. Control handlers write each change
 * straight back into the shared state and refresh the page's preview.
 */
#include "dialogs/wizard/CWizardPages.h"

#include "controls/ChoiceComboBox.h"
#include "controls/CFigPreviewWnd.h"
#include "dialogs/LineSpacingNames.h"
#include "fileformat/CDocVariantTarget.h"
#include "controls/CFillPreviewWnd.h"
#include "controls/CNumEdit.h"
#include "controls/FontCombos.h"
#include "core/StringHelpers.h"
#include "document/ChoiceTables.h"
#include "platform/Ansi.h"
#include "platform/ui/DlgItems.h"
#include "shapes/TemplateVariants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <cstring>
#include <iterator>

namespace {
constexpr UINT IDS_AS_IS = 807;
constexpr UINT IDS_SAMPLE_TEXT = 808;
constexpr UINT IDS_FONT_SIZE_RANGE = 810;
constexpr UINT IDS_PERCENT_SPACING = 542, IDS_SPACING = 543, IDS_SEPARATION = 544;
// Line spacing modes are combo box rows: OnMode receives the activated row as the mode, and
// OnSetActive selects the row equal to the stored mode. Modes below 5 take no value.
constexpr int kModePercent = 5, kModeSpacing = 6, kModeSeparation = 7;
constexpr int kPercentDefault = 100, kPercentHigh = 1000, kSpacingHigh = 300, kSeparationDefault = 14;
constexpr int kPreviewW = 200, kPreviewH = 60;
constexpr int kVariantPreviewW = 112, kVariantPreviewH = 124;
// The sample text is 13/24 of the preview's height; "<As Is>" shows none.
constexpr int kSampleNum = 13, kSampleDen = 24;

// Sets the control id and hands the same widget back, so creation, id and assignment fit in one
// expression, including member initializers.
template <class W>
W* WithId(W* widget, int id)
{
    SetDlgCtrlID(widget, id);
    return widget;
}
} // namespace

// ---- variant group

CWizardPropertyPage::CWizardPropertyPage(CWizardSheet& sheet, int index, int group, QWidget* parent)
    : CWizardPage(index, parent), m_sheet(sheet), m_nGroup(group),
      m_preview(WithId(new CFigPreviewWnd(nullptr, this), kPreviewId)), m_picture(m_preview)
{
    // m_preview is created in the initializer list because m_picture is built from it, and
    // m_preview is declared before m_picture.
    m_label = WithId(new QLabel(this), kLabelId);
    m_list = WithId(new QListWidget(this), kListId);
    // The extra 2 pixels in each direction surround the 112 by 124 picture that ShowPreview
    // requests.
    m_preview->setFixedSize(kVariantPreviewW + 2, kVariantPreviewH + 2);
    auto* row = new QHBoxLayout;
    row->addWidget(m_list);
    row->addWidget(m_preview);
    auto* all = new QVBoxLayout;
    all->addWidget(m_label);
    all->addLayout(row);
    SetContent(all);
    if (const TemplateVariants::Group* g = sheet.Variants() ? sheet.Variants()->GetGroup(group) : nullptr)
        for (int i = 0; i < TemplateVariants::kMaxItems; ++i)
            if (!g->itemNames[size_t(i)].empty()) {
                // Empty names are skipped, so a row number can differ from the variant index; the
                // index is stored on the item. For example, with names only at 0 and 2, row 1
                // carries index 2.
                auto* item = new QListWidgetItem(AnsiToQString(g->itemNames[size_t(i)]), m_list);
                item->setData(Qt::UserRole, i);
            }
    // A new selection writes the stored variant index into the group's chosen field, then
    // refreshes the picture.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        TemplateVariants::Group* g = m_sheet.Variants() ? m_sheet.Variants()->GetGroup(m_nGroup) : nullptr;
        if (g && item)
            g->chosen = item->data(Qt::UserRole).toInt();
        ShowPreview();
    });
}

void CWizardPropertyPage::ShowPreview()
{
    const TemplateVariants::Group* g = m_sheet.Variants() ? m_sheet.Variants()->GetGroup(m_nGroup) : nullptr;
    // The picture is loaded only when the choice differs from the one already shown (m_nShown
    // starts at -1) and lies within the group's item range.
    if (!g || g->chosen == m_nShown || g->chosen < 0 || g->chosen >= TemplateVariants::kMaxItems)
        return;
    m_nShown = g->chosen;
    m_picture.Show(LoadVariantFilePreview(g->fileNames[size_t(g->chosen)]), CPreviewPicture::kPackedDib,
                   kVariantPreviewW, kVariantPreviewH);
}

void CWizardPropertyPage::OnSetActive()
{
    const TemplateVariants::Group* g = m_sheet.Variants() ? m_sheet.Variants()->GetGroup(m_nGroup) : nullptr;
    if (!g)
        return;
    m_label->setText(AnsiToQString(g->name + ":"));
    // Finds the row whose stored variant index equals the group's choice. Selecting it fires the
    // list handler above, which writes the same choice back.
    for (int r = 0; r < m_list->count(); ++r)
        if (m_list->item(r)->data(Qt::UserRole).toInt() == g->chosen)
            m_list->setCurrentRow(r);
    // When the row did not change, the handler does not fire, so the picture is requested here;
    // ShowPreview returns early if it already matches.
    ShowPreview();
}

// ---- shadow and fill

CWizardPropertyPageFx::CWizardPropertyPageFx(CWizardSheet& sheet, int index, QWidget* parent)
    : CWizardPage(index, parent), m_sheet(sheet)
{
    m_shadow = WithId(new QComboBox(this), kShadowId);
    m_fill = WithId(new QComboBox(this), kFillId);
    // The wrappers are local because they only serve to fill the two combo boxes once.
    CChoiceComboBox shadows(m_shadow), fills(m_fill);
    ShadowChoices().FillCombo(shadows, false);
    FillChoices().FillCombo(fills, false, std::string());
    m_preview = new CFillPreviewWnd(this);
    m_preview->Create(QRect(0, 0, 120, 90), this, kPreviewId);
    m_preview->setFixedSize(120, 90);
    auto* form = new QFormLayout;
    form->addRow(tr("&Drop shadows:"), m_shadow);
    form->addRow(tr("&Gradient fill:"), m_fill);
    auto* all = new QHBoxLayout;
    all->addLayout(form);
    all->addWidget(m_preview);
    SetContent(all);
    connect(m_shadow, &QComboBox::activated, this, &CWizardPropertyPageFx::OnShadow);
    connect(m_fill, &QComboBox::activated, this, &CWizardPropertyPageFx::OnFill);
}

void CWizardPropertyPageFx::OnSetActive()
{
    // Each activation resets the fill's first colour to navy, then takes the colour scheme chosen
    // on an earlier variant page, so the fill follows the latest colour choice.
    WizardChoices& c = m_sheet.m_choices;
    c.TakeSchemeColors(m_sheet.Variants());
    std::string name;
    // FindMatch reports the matching shadow's name; a result below zero leaves the combo with no
    // selection (index -1). Fill works the same way through FindName.
    m_shadow->setCurrentIndex(ShadowChoices().FindMatch(c.shadow, name) >= 0 ? m_shadow->findText(AnsiToQString(name))
                                                                               : -1);
    m_fill->setCurrentIndex(FillChoices().FindName(c.fill, name) >= 0 ? m_fill->findText(AnsiToQString(name)) : -1);
    ShowPreview();
}

void CWizardPropertyPageFx::OnShadow(int row)
{
    // The choice is found again by the row's text. If no entry has that name, the stored shadow
    // stays as it was.
    const CShadowChoice* choice = ShadowChoices().GetAt(ShadowChoices().FindByName(QStringToAnsi(m_shadow->itemText(row))));
    if (choice)
        m_sheet.m_choices.shadow = choice->m_shadow;
    ShowPreview();
}

void CWizardPropertyPageFx::OnFill(int row)
{
    const std::string name = QStringToAnsi(m_fill->itemText(row));
    // A blank item, either empty or a single space, leaves the stored fill unchanged.
    if (!name.empty() && name != " ")
        FillChoices().ApplyByName(m_sheet.m_choices.fill, name, nullptr);
    ShowPreview();
}

void CWizardPropertyPageFx::ShowPreview()
{
    m_preview->SetFill(m_sheet.m_choices.fill);
    m_preview->SetShadow(m_sheet.m_choices.shadow);
}

// ---- text options

CWizardPropertyPageOpt::CWizardPropertyPageOpt(CWizardSheet& sheet, int index, QWidget* parent)
    : CWizardPage(index, parent), m_sheet(sheet)
{
    m_font = WithId(new QComboBox(this), kFontId);
    // Row 0 means keep the template's fonts; OnSetActive, OnKillActive and ShowPreview all treat
    // an index of 0 or less that way.
    m_font->addItem(AnsiToQString(ResText(IDS_AS_IS)));
    CopyFontComboItems(m_font, false);
    m_size = WithId(new CNumEdit(this), kSizeId);
    CNumEditSpec sizeSpec;
    // The size field is bound to the shared fontSize and limited to -18 to 18. The value is a
    // change in points added to every style's size, not a size.
    sizeSpec.SetInt(this, kFontSizeLow, kFontSizeHigh, &m_sheet.m_choices.fontSize, IDS_FONT_SIZE_RANGE, true);
    m_size->Configure(&sizeSpec);
    m_mode = WithId(new QComboBox(this), kModeId);
    // Keeps the combo rows and the mode numbers in step, so a row index can serve directly as a
    // mode.
    static_assert(std::size(kLineSpacingNames) == kLineSpacingModes);
    for (const char* name : kLineSpacingNames)
        m_mode->addItem(tr(name));
    m_value = WithId(new CNumEdit(this), kValueId);
    m_valueLabel = new QLabel(tr("&At:"), this);
    m_valueLabel->setBuddy(m_value);
    m_wrap = WithId(new QCheckBox(tr("&Wrap"), this), kWrapId);
    m_preview = new CFontPreviewWnd(this);
    m_preview->Create(QRect(0, 0, kPreviewW, kPreviewH), this, kPreviewId);
    m_preview->setFixedSize(kPreviewW, kPreviewH);
    auto* form = new QFormLayout;
    form->addRow(tr("&Font:"), m_font);
    form->addRow(tr("Font &size:"), m_size);
    form->addRow(tr("&Line spacing:"), m_mode);
    form->addRow(m_valueLabel, m_value);
    form->addRow(QString(), m_wrap);
    auto* all = new QVBoxLayout;
    all->addLayout(form);
    all->addWidget(m_preview);
    all->addWidget(new QLabel(tr("Changes affect all styles in the new diagram."), this));
    SetContent(all);
    connect(m_mode, &QComboBox::activated, this, &CWizardPropertyPageOpt::OnMode);
    // Only a font change refreshes the preview; edits to size, spacing or wrap do not.
    connect(m_font, &QComboBox::activated, this, &CWizardPropertyPageOpt::ShowPreview);
}

void CWizardPropertyPageOpt::ConfigureValue()
{
    WizardChoices& c = m_sheet.m_choices;
    const int mode = c.lineSpacingMode;
    CNumEditSpec spec;
    // Mode 5 edits a percentage from 0 to 1000. Modes 6 and 7 edit points from 0 to 300, each with
    // its own message string. Both bind the field to lineSpacingValue.
    if (mode == kModePercent)
        spec.SetPercent(this, 0, kPercentHigh, &c.lineSpacingValue, IDS_PERCENT_SPACING, true);
    else if (mode == kModeSpacing || mode == kModeSeparation)
        spec.SetPoints(this, 0, kSpacingHigh, &c.lineSpacingValue, mode == kModeSpacing ? IDS_SPACING : IDS_SEPARATION,
                       true);
    m_value->Configure(&spec);
    // Modes 0 to 4 have no value, so the field and its label are disabled and the field is
    // emptied.
    const bool on = mode >= kModePercent;
    m_value->setEnabled(on);
    m_valueLabel->setEnabled(on);
    if (on)
        m_value->Load();
    else
        m_value->clear();
}

void CWizardPropertyPageOpt::OnMode(int mode)
{
    WizardChoices& c = m_sheet.m_choices;
    c.lineSpacingMode = mode;
    // Each mode gets a starting value: 0 below mode 5, 100 for percent, and the document's current
    // figure font size for spacing.
    if (mode < kModePercent)
        c.lineSpacingValue = 0;
    else if (mode == kModePercent)
        c.lineSpacingValue = kPercentDefault;
    else if (mode == kModeSpacing)
        c.lineSpacingValue = m_sheet.m_nDefaultFontSize;
    else if (mode != kModeSeparation)
        c.lineSpacingValue = kSeparationDefault;
    ConfigureValue();
}

void CWizardPropertyPageOpt::OnSetActive()
{
    const WizardChoices& c = m_sheet.m_choices;
    // An empty name, or a face that is not in the list, falls back to row 0.
    const int font = c.fontName.empty() ? 0 : m_font->findText(AnsiToQString(c.fontName));
    m_font->setCurrentIndex(font < 0 ? 0 : font);
    m_size->Load();
    m_mode->setCurrentIndex(c.lineSpacingMode);
    m_wrap->setChecked(c.wrap != 0);
    ConfigureValue();
    ShowPreview();
}

bool CWizardPropertyPageOpt::OnKillActive()
{
    // Leaving is refused until the size, and the spacing value when it is enabled, pass
    // validation; focus goes to the field that failed.
    if (!m_size->Save(true)) {
        m_size->setFocus();
        return false;
    }
    if (m_value->isEnabled() && !m_value->Save(true)) {
        m_value->setFocus();
        return false;
    }
    WizardChoices& c = m_sheet.m_choices;
    // Font and wrap are stored only when the page is left, unlike spacing, which OnMode stores at
    // once.
    c.fontName = m_font->currentIndex() <= 0 ? std::string() : QStringToAnsi(m_font->currentText());
    c.wrap = m_wrap->isChecked() ? 1 : 0;
    return true;
}

void CWizardPropertyPageOpt::ShowPreview()
{
    LOGFONT lf;
    const bool asIs = m_font->currentIndex() <= 0;
    std::strncpy(lf.lfFaceName, asIs ? "Arial" : QStringToAnsi(m_font->currentText()).c_str(), LF_FACESIZE - 1);
    // With 60-pixel previews, the sample font is 60 * 13 / 24 = 32 pixels high. With row 0
    // selected, the height is 60 / 4 = 15 and the text is empty.
    lf.lfHeight = asIs ? kPreviewH / 4 : kPreviewH * kSampleNum / kSampleDen;
    m_preview->SetFont(lf);
    m_preview->SetText(asIs ? std::string() : ResText(IDS_SAMPLE_TEXT));
}
