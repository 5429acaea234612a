/*
 * Builds the Connectors and Text Format pages of Diagram Properties. Both pages edit the shared
 * DiagramProps, either through CNumEdit fields bound to its members or to page-local copies, or
 * through plain controls. LoadPage copies values into the controls. StorePage validates and copies
 * back, returning false with the focus on the first bad field. A control that changes what else is
 * shown (the jogs box, the margin radios, the spacing kind) first stores the page and reloads it
 * only if that succeeds. The enabled and visible state then follows the values just stored.
 */
#include "dialogs/diagram/DPropConPages.h"

#include "controls/CTextDropButton.h"
#include "core/NumericHelpers.h"
#include "core/StringHelpers.h"
#include "dialogs/DialogPictures.h"
#include "dialogs/LineSpacingNames.h"
#include "platform/Ansi.h"
#include "platform/ui/DlgItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr UINT IDS_CORNER_RANGE = 485, IDS_LOOP_RANGE = 783;
constexpr UINT IDS_JUNCTION_DOTS = 792, IDS_CONPT_DOTS = 793;
constexpr UINT IDS_CORNER_SIZES = 35800, IDS_LOOP_SIZES = 35804;
constexpr UINT IDS_MARGIN_RANGE = 539, IDS_PERCENT_SPACING = 542, IDS_FIXED_SPACING = 543, IDS_FIXED_SEPARATION = 544;

QLabel* Buddy(const QString& text, QWidget* control, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(control);
    return label;
}

QHBoxLayout* WithPicture(QWidget* control, QWidget* picture)
{
    auto* row = new QHBoxLayout;
    row->addWidget(control, 1);
    row->addWidget(picture);
    return row;
}
} // namespace

CDPropCon::CDPropCon(DiagramProps& values, QWidget* parent) : CDPropPage(values, "Connectors", parent)
{
    CNumEditSpec spec;
    // The corner radius is a whole number from 1 to 432, bound straight to m_values.cornerRadius.
    spec.SetInt(this, 1, 432, &m_values.cornerRadius, IDS_CORNER_RANGE);
    m_corner = MakeNumEdit(this, kCornerId, spec);
    // The same spec is set up again for the loop radius, a whole number from 2 to 128 bound to
    // m_values.jogRadius.
    spec.SetInt(this, 2, 128, &m_values.jogRadius, IDS_LOOP_RANGE);
    m_loop = MakeNumEdit(this, kLoopId, spec);

    auto* rounded = new QGroupBox(tr("Rounded connectors"), this);
    auto* rg = new QGridLayout(rounded);
    rg->addWidget(Buddy(tr("Corner radius:"), m_corner, rounded), 0, 0);
    rg->addWidget(m_corner, 0, 1);
    rg->addWidget(MakeSizeButton(kCornerButtonId, IDS_CORNER_SIZES, &m_values.cornerRadius), 0, 2);
    rg->addWidget(MakePictureStatic(rounded, kRoundedPictureId, kBmpRoundedCorners), 0, 3, Qt::AlignRight);
    rg->setColumnStretch(3, 1);

    auto* jogs = new QGroupBox(tr("Jogs"), this);
    auto* jg = new QGridLayout(jogs);
    m_jogs = new QCheckBox(tr("&Enable"), jogs);
    SetDlgCtrlID(m_jogs, kJogsId);
    m_loopButton = MakeSizeButton(kLoopButtonId, IDS_LOOP_SIZES, &m_values.jogRadius);
    jg->addWidget(m_jogs, 0, 0, 1, 3);
    jg->addWidget(Buddy(tr("Loop radius:"), m_loop, jogs), 1, 0);
    jg->addWidget(m_loop, 1, 1);
    jg->addWidget(m_loopButton, 1, 2);
    jg->addWidget(MakePictureStatic(jogs, kJogsPictureId, kBmpJogs), 0, 3, 2, 1, Qt::AlignRight);
    jg->setColumnStretch(3, 1);

    m_junctionDots = new QCheckBox(AnsiToQString(ResText(IDS_JUNCTION_DOTS)), this);
    SetDlgCtrlID(m_junctionDots, kJunctionDotsId);
    m_conPtDots = new QCheckBox(AnsiToQString(ResText(IDS_CONPT_DOTS)), this);
    SetDlgCtrlID(m_conPtDots, kConPtDotsId);
    auto* col = new QVBoxLayout(this);
    col->addWidget(rounded);
    col->addWidget(jogs);
    col->addLayout(WithPicture(m_junctionDots, MakePictureStatic(this, kJunctionPictureId, kBmpJunctionDots)));
    col->addLayout(WithPicture(m_conPtDots, MakePictureStatic(this, kConPtPictureId, kBmpConPointDots)));
    col->addStretch();
    // Ticking Jogs stores the page and reloads it, which enables or greys the loop field and its
    // button. If a field fails, nothing is reloaded and the focus stays on that field.
    connect(m_jogs, &QCheckBox::clicked, this, [this] {
        if (StorePage())
            LoadPage();
    });
}

CTextDropButton* CDPropCon::MakeSizeButton(int id, UINT firstString, int* value)
{
    auto* button = new CTextDropButton(this);
    button->CreateList(id, this, firstString, 4, 0);
    // The chosen entry's size goes into the value; the field follows.
    button->SetValueTarget(value);
    // After a preset is chosen, LoadPage refills both fields from the values, so the field shows
    // the new size.
    connect(button, &CDropPaletteButton::chosen, this, [this] { LoadPage(); });
    return button;
}

void CDPropCon::LoadPage()
{
    m_corner->Load();
    m_loop->Load();
    m_jogs->setChecked(m_values.jogs != 0);
    m_junctionDots->setChecked(m_values.junctionDots != 0);
    m_conPtDots->setChecked(m_values.conPtDots != 0);
    // Without jogs the loop radius and its preset button are greyed, but the radius value is kept.
    m_loop->setEnabled(m_values.jogs != 0);
    m_loopButton->setEnabled(m_values.jogs != 0);
}

bool CDPropCon::StorePage()
{
    // The corner is checked before the loop, and the first failure returns before the check boxes
    // are read.
    if (!m_corner->Save(true)) {
        m_corner->setFocus();
        return false;
    }
    if (!m_loop->Save(true)) {
        m_loop->setFocus();
        return false;
    }
    // The check boxes are stored as 1 or 0.
    m_values.jogs = m_jogs->isChecked() ? 1 : 0;
    m_values.junctionDots = m_junctionDots->isChecked() ? 1 : 0;
    m_values.conPtDots = m_conPtDots->isChecked() ? 1 : 0;
    return true;
}

CDPropFormat::CDPropFormat(DiagramProps& values, const CKavoDoc* doc, QWidget* parent)
    : CDPropPage(values, "Text Format", parent), m_doc(doc)
{
    auto* margins = new QGroupBox(tr("Text margins"), this);
    m_scalable = new QRadioButton(tr("&Scalable"), margins);
    SetDlgCtrlID(m_scalable, kScalableId);
    m_fixed = new QRadioButton(tr("&Fixed"), margins);
    SetDlgCtrlID(m_fixed, kFixedId);
    CNumEditSpec spec;
    // The margin is edited in points, from 0.25 to 72 with two decimals. It is bound to
    // m_marginPoints, a page copy converted from logical units in LoadPage.
    spec.SetRealValue(this, 0.25, 72, &m_marginPoints, false, true, 2, IDS_MARGIN_RANGE);
    m_margin = MakeNumEdit(this, kMarginId, spec);
    m_marginLabel = Buddy(tr("&Margin:"), m_margin, margins);
    auto* mg = new QGridLayout(margins);
    mg->addWidget(m_scalable, 0, 0, 1, 2);
    mg->addWidget(m_fixed, 1, 0, 1, 2);
    mg->addWidget(m_marginLabel, 2, 0);
    mg->addWidget(m_margin, 2, 1);

    m_kind = new QComboBox(this);
    SetDlgCtrlID(m_kind, kSpacingKindId);
    for (const char* kind : kLineSpacingNames)
        m_kind->addItem(tr(kind));
    m_value = new CNumEdit(this);
    SetDlgCtrlID(m_value, kSpacingValueId);
    m_valueLabel = Buddy(tr("&At:"), m_value, this);
    auto* grid = new QGridLayout;
    grid->addWidget(Buddy(tr("&Line spacing:"), m_kind, this), 0, 0);
    grid->addWidget(m_kind, 0, 1);
    grid->addWidget(m_valueLabel, 1, 0);
    grid->addWidget(m_value, 1, 1);
    auto* col = new QVBoxLayout(this);
    col->addWidget(margins);
    col->addLayout(grid);
    col->addStretch();
    // Clicking either radio stores the page and reloads it, so the margin field appears only for
    // Fixed.
    for (QRadioButton* radio : {m_scalable, m_fixed})
        connect(radio, &QRadioButton::clicked, this, [this] {
            if (StorePage())
                LoadPage();
        });
    // activated fires only on the user's choice, not on the setCurrentIndex in LoadPage, so
    // loading never resets the spacing value.
    connect(m_kind, &QComboBox::activated, this, &CDPropFormat::OnKindChosen);
}

void CDPropFormat::BindValueField()
{
    CNumEditSpec spec;
    // Only kinds 5, 6 and 7 bind the value field to m_spacingValue: 5 as a percentage from 0 to
    // 1000, 6 and 7 as whole numbers from 0 to 300. Any other kind binds nothing, and LoadPage
    // hides the field.
    switch (m_values.lineSpacingKind) {
    case 5: spec.SetPercent(this, 0, 1000, &m_spacingValue, IDS_PERCENT_SPACING); break;
    case 6: spec.SetInt(this, 0, 300, &m_spacingValue, IDS_FIXED_SPACING); break;
    case 7: spec.SetInt(this, 0, 300, &m_spacingValue, IDS_FIXED_SEPARATION); break;
    default: spec.SetInt(this, 0, 0, nullptr); break;
    }
    m_value->Configure(&spec);
}

void CDPropFormat::OnKindChosen(int kind)
{
    if (!StorePage())
        return;
    m_values.lineSpacingKind = kind;
    // A new kind replaces the old value with the document's default for that kind.
    m_values.lineSpacingValue = DefaultLineSpacingValue(m_doc, kind);
    LoadPage();
}

void CDPropFormat::LoadPage()
{
    const bool fixed = m_values.textFormat == 1;
    m_scalable->setChecked(!fixed);
    m_fixed->setChecked(fixed);
    // The margin is kept in logical units and shown in points.
    m_marginPoints = double(LogicalToPointsF(float(m_values.margin)));
    m_margin->Load();
    m_margin->setVisible(fixed);
    m_margin->setEnabled(fixed);
    m_marginLabel->setVisible(fixed);
    const int kind = m_values.lineSpacingKind;
    // A kind outside 0 to 7 shows entry 0, but the stored kind is left as it is.
    m_kind->setCurrentIndex(kind >= 0 && kind <= 7 ? kind : 0);
    // The field shows a rounded whole number. StorePage compares against this copy, so a value of
    // 1.5 shown as 2 stays 1.5 unless it is edited.
    m_spacingValue = int(std::lround(m_values.lineSpacingValue));
    BindValueField();
    m_value->Load();
    const bool valued = kind >= 5 && kind <= 7;
    m_value->setVisible(valued);
    m_value->setEnabled(valued);
    m_valueLabel->setVisible(valued);
}

bool CDPropFormat::StorePage()
{
    // The old margin is remembered so StorePage can tell whether Save changed it; an unchanged
    // margin keeps its exact logical value.
    const double oldPoints = m_marginPoints;
    // The test uses the stored format, not the radios. When Fixed is first clicked, the hidden
    // margin is not validated; textFormat becomes 1 and LoadPage then shows the field.
    if (m_values.textFormat == 1 && !m_margin->Save(true)) {
        m_margin->setFocus();
        return false;
    }
    const int shown = m_spacingValue;
    // The value field is saved only while enabled, that is, for kinds 5 to 7.
    if (m_value->isEnabled() && !m_value->Save(true)) {
        m_value->setFocus();
        return false;
    }
    m_values.textFormat = m_fixed->isChecked() ? 1 : 0;
    // Whole units, at least 1; an unedited margin keeps its exact value.
    if (m_marginPoints != oldPoints)
        m_values.margin = std::max(1, int(std::lround(PointsToLogicalF(float(m_marginPoints)))));
    // The spacing is written back only when Save changed the shown whole number.
    if (m_spacingValue != shown)
        m_values.lineSpacingValue = float(m_spacingValue);
    return true;
}
