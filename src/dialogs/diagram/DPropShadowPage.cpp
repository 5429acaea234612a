/*
 * Edits a diagram's shadow as three whole-number values (transparency and diffusion in percent,
 * offset in points) plus a colour. Each number is shown both in a validated field and in a slider,
 * and both are bound to the same int member. LoadPage converts m_values.shadow into those ints and
 * pushes them into the fields, sliders, colour button, preview and preset list. StorePage reads
 * the fields back and writes into the shadow only what differs. Slider moves and colour picks
 * store and then reload the page so every control follows, while a preset writes the shadow
 * directly and reloads.
 */
#include "dialogs/diagram/DPropShadowPage.h"

#include "controls/ChoiceComboBox.h"
#include "controls/CColorDropButton.h"
#include "controls/CFillPreviewWnd.h"
#include "core/Settings.h"
#include "document/CKavoDoc.h"
#include "document/ChoiceTables.h"
#include "platform/Ansi.h"
#include "platform/ui/DlgItems.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>

namespace {
constexpr UINT IDS_OFFSET_RANGE = 483;
} // namespace

CDPropShadow::CDPropShadow(DiagramProps& values, const CKavoDoc* doc, QWidget* parent)
    : CDPropPage(values, "Shadows", parent)
{
    // A white fill behind the preview gives the shadow a fixed background to fall on.
    m_preview = new CFillPreviewWnd(this);
    m_preview->Create(QRect(0, 0, 120, 120), this, kPreviewId);
    m_preview->setMinimumSize(120, 120);
    CFillSpec white;
    white.m_nKind = 1;
    white.m_crColor1 = 0xFFFFFF;
    m_preview->SetFill(white);
    m_color = new CColorDropButton(this);
    // Without a document, the standard PaletteColors are offered instead of the diagram's own
    // colours.
    m_color->CreatePalette(kColorId, this, doc ? doc->m_colors : PaletteColors, true, false, true);
    auto* colorLabel = new QLabel(tr("Shadow color"), this);
    m_presets = new QComboBox(this);
    SetDlgCtrlID(m_presets, kPresetsId);
    CChoiceComboBox presets(m_presets);
    ShadowChoices().FillCombo(presets, true);

    int* values3[] = {&m_transparency, &m_diffusion, &m_offset};
    const int fieldIds[] = {kTransparencyId, kDiffusionId, kOffsetId};
    const int sliderIds[] = {kTransparencySliderId, kDiffusionSliderId, kOffsetSliderId};
    const int maxima[] = {100, 100, 36};
    const char* labels[] = {"&Transparency:", "&Diffusion:", "&Offset:"};
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_presets, 0, 0, 1, 3);
    // Row 0 holds the presets, and rows 1 to 3 each get a label, slider and field for one value.
    for (int i = 0; i < 3; ++i) {
        CNumEditSpec spec;
        // The first two values are percentages of 0 to 100; the offset runs from 0 to 36 points,
        // matching the cap OffsetPointsOfUnits puts on it.
        if (i < 2)
            spec.SetPercent(this, 0, maxima[i], values3[i]);
        else
            spec.SetPoints(this, 0, maxima[i], values3[i], IDS_OFFSET_RANGE);
        m_fields[i] = MakeNumEdit(this, fieldIds[i], spec);
        m_sliders[i] = MakeSlider(sliderIds[i], maxima[i], values3[i]);
        auto* label = new QLabel(tr(labels[i]), this);
        label->setBuddy(m_fields[i]);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(m_sliders[i], i + 1, 1);
        grid->addWidget(m_fields[i], i + 1, 2);
    }
    grid->addWidget(colorLabel, 4, 0);
    grid->addWidget(m_color, 4, 1);
    // The preview spans column 3 across all five rows, and the stretch in row 5 keeps the controls
    // at the top.
    grid->addWidget(m_preview, 0, 3, 5, 1);
    grid->setRowStretch(5, 1);
    connect(m_color, &CDropPaletteButton::chosen, this, &CDPropShadow::OnColorChosen);
    connect(m_presets, &QComboBox::activated, this, &CDPropShadow::OnPreset);
}

QSlider* CDPropShadow::MakeSlider(int id, int max, int* value)
{
    auto* slider = new QSlider(Qt::Horizontal, this);
    SetDlgCtrlID(slider, id);
    slider->setRange(0, max);
    // Writes the new position into the int that its number field also edits, then stores the page;
    // a reload follows only when every field holds a valid number, so a bad entry stays in place
    // with focus.
    connect(slider, &QSlider::actionTriggered, this, [this, slider, value] {
        // The position the action moves to is already set.
        *value = slider->sliderPosition();
        if (StorePage())
            LoadPage();
    });
    return slider;
}

void CDPropShadow::OnColorChosen()
{
    // Stores first so that values typed but not yet stored survive the LoadPage below, which
    // rewrites the ints from the shadow; if a field is invalid, the colour choice is dropped.
    if (!StorePage())
        return;
    m_crColor = m_color->GetColor();
    StorePage();
    LoadPage();
}

void CDPropShadow::OnPreset(int index)
{
    const std::string name = QStringToAnsi(m_presets->itemText(index));
    // Blank entries stand for no preset and change nothing.
    if (name.empty() || name == " ")
        return;
    ShadowChoices().ApplyByName(m_values.shadow, name, nullptr);
    LoadPage();
}

void CDPropShadow::LoadPage()
{
    const CShadowSpec& s = m_values.shadow;
    // Example: opacity 127 loads as 50 percent transparency, and an offset of 64 units loads as 18
    // points; only the X offset is read, because the page shows one offset.
    m_transparency = TransparencyOfOpacity(s.m_nOpacity);
    m_diffusion = DiffusionOfSoftness(s.m_nBlur);
    m_offset = OffsetPointsOfUnits(s.m_nOffsetX);
    m_crColor = s.m_crColor;
    for (int i = 0; i < 3; ++i)
        m_fields[i]->Load();
    const int positions[] = {m_transparency, m_diffusion, m_offset};
    for (int i = 0; i < 3; ++i)
        if (m_sliders[i]->value() != positions[i])
            m_sliders[i]->setValue(positions[i]);
    m_color->SetColor(s.m_crColor);
    // A figure with a drop shadow draws the diagram's description as a drop
    // shadow whatever its effect type (a new diagram's is 0): the preview and
    // the preset show the shadow as the figures draw it.
    CShadowSpec drawn = s;
    drawn.m_nType = 1;
    m_preview->SetShadow(drawn);
    // A shadow that is not shown compares as none.
    CShadowSpec compared = drawn;
    if (!compared.IsVisible())
        compared.m_nType = 0;
    std::string name;
    const int preset = ShadowChoices().FindMatch(compared, name);
    // A shadow that matches no preset selects the combo's last entry.
    m_presets->setCurrentIndex(preset >= 0 ? m_presets->findText(AnsiToQString(name)) : m_presets->count() - 1);
}

bool CDPropShadow::StorePage()
{
    // On the first invalid field, focus moves there and nothing is written to the shadow.
    for (CNumEdit* field : m_fields)
        if (!field->Save(true)) {
            field->setFocus();
            return false;
        }
    // Only what the user changed is computed back, and only a change makes
    // the shadow a drop shadow: the conversions round, so an untouched value
    // computed back would move (opacity 154 comes back as 153), and a
    // diagram without shadows would get them from merely looking at the
    // page.
    CShadowSpec& s = m_values.shadow;
    bool changed = false;
    // Example: opacity 127 shows 50; if the field still holds 50, the shadow keeps 127, while 40
    // writes opacity 153.
    if (m_transparency != TransparencyOfOpacity(s.m_nOpacity)) {
        s.m_nOpacity = OpacityOfTransparency(m_transparency);
        changed = true;
    }
    if (m_diffusion != DiffusionOfSoftness(s.m_nBlur)) {
        s.m_nBlur = SoftnessOfDiffusion(m_diffusion);
        changed = true;
    }
    if (m_offset != OffsetPointsOfUnits(s.m_nOffsetX) || m_offset != OffsetPointsOfUnits(s.m_nOffsetY)) {
        s.m_nOffsetX = s.m_nOffsetY = OffsetUnitsOfPoints(m_offset);
        changed = true;
    }
    if (m_crColor != s.m_crColor) {
        s.m_crColor = m_crColor;
        changed = true;
    }
    if (changed)
        s.m_nType = 1;
    return true;
}
