/*
 * Builds the General, Grid and Snap, and Labels pages of Diagram Properties. Each page turns the
 * shared DiagramProps into controls in LoadPage and copies them back in StorePage. Only the grid
 * page can refuse to store, when a spacing is outside 8 to 2560. Grid spacings go through
 * DlgGridComboExchange in both directions, and a CDataExchange tells it which way. Label styles
 * are matched by name against the document's label styles, and the last entry of each box stands
 * for none.
 */
#include "dialogs/diagram/DPropGeneralPages.h"

#include "controls/CCheckListCtrl.h"
#include "controls/DdxFields.h"
#include "controls/DlgControls.h"
#include "core/Settings.h"
#include "core/StringHelpers.h"
#include "dialogs/DialogPictures.h"
#include "document/CKavoDoc.h"
#include "platform/Ansi.h"
#include "platform/ui/DlgItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr UINT IDS_NO_MARGIN_LIMIT = 806, IDS_FULL_COLOR = 862, IDS_NO_LABEL_STYLE = 516;
constexpr UINT IDS_GRID_RANGE = 484, IDS_SNAP_RANGE = 488;
constexpr UINT IDS_FIRST_POSITION = 761;
// These limits apply to both spacing boxes, both when loading and when storing.
constexpr int kSpacingMin = 8, kSpacingMax = 2560;

QString Res(UINT id)
{
    return AnsiToQString(ResText(id));
}

QLabel* Buddy(const char* text, QWidget* control, QWidget* parent)
{
    auto* label = new QLabel(QObject::tr(text), parent);
    label->setBuddy(control);
    return label;
}

// An editable box of preset spacings: a spacing that is typed is read back
// on OK, a chosen one is a preset.
QComboBox* MakeSpacingCombo(QWidget* page, int id)
{
    auto* combo = new QComboBox(page);
    combo->setEditable(true);
    // With NoInsert, typed text is never added to the list; it is read back only when the page is
    // stored.
    combo->setInsertPolicy(QComboBox::NoInsert);
    SetDlgCtrlID(combo, id);
    return combo;
}

// The box selects the spacing's preset, or the default entry when the
// spacing is no preset.
void LoadSpacing(QWidget* page, int id, int value)
{
    // false marks the loading direction; StorePage uses true.
    CDataExchange dx{false, page};
    DlgGridComboExchange(dx, id, value, kSpacingMin, kSpacingMax, nullptr, nullptr);
}
} // namespace

CDPropGeneral::CDPropGeneral(DiagramProps& values, QWidget* parent) : CDPropPage(values, "General", parent)
{
    m_list = new CCheckListCtrl(this);
    m_list->Init(kOptionsId, this);
    auto* col = new QVBoxLayout(this);
    col->addWidget(Buddy("O&ptions:", m_list, this));
    col->addWidget(m_list);
}

void CDPropGeneral::LoadPage()
{
    m_list->clear();
    // Item 0 is always listed; item 1 is listed only under the setting checked below.
    m_list->AddItem(0, Res(IDS_NO_MARGIN_LIMIT), m_values.noMarginLimit != 0, true);
    // The full-colour item is listed only while the FullColorIcons setting is 0. The flag tells
    // StorePage whether row 1 exists.
    m_bFullColorListed = FullColorIcons == 0;
    if (m_bFullColorListed)
        m_list->AddItem(1, Res(IDS_FULL_COLOR), m_values.fullColorIcons != 0, true);
}

bool CDPropGeneral::StorePage()
{
    m_values.noMarginLimit = m_list->GetCheck(0) ? 1 : 0;
    // A hidden item reads as unchecked: storing it would turn the
    // diagram's full-colour icons off behind the user's back.
    if (m_bFullColorListed)
        m_values.fullColorIcons = m_list->GetCheck(1) ? 1 : 0;
    return true;
}

CDPropGrid::CDPropGrid(DiagramProps& values, QWidget* parent) : CDPropPage(values, "Grid and Snap", parent)
{
    m_showGrid = new QCheckBox(tr("S&how grid *"), this);
    SetDlgCtrlID(m_showGrid, kShowGridId);
    m_snap = new QCheckBox(tr("&Snap to grid"), this);
    SetDlgCtrlID(m_snap, kSnapId);
    m_grid = MakeSpacingCombo(this, kGridSpacingId);
    m_snapSpacing = MakeSpacingCombo(this, kSnapSpacingId);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_showGrid, 0, 0, 1, 2);
    grid->addWidget(Buddy("Sp&acing:", m_grid, this), 1, 0);
    grid->addWidget(m_grid, 1, 1);
    grid->addWidget(m_snap, 2, 0, 1, 2);
    grid->addWidget(Buddy("Spa&cing:", m_snapSpacing, this), 3, 0);
    grid->addWidget(m_snapSpacing, 3, 1);
    grid->addWidget(new QLabel(tr("* The appearance of the grid can be set in Tools Options."), this), 4, 0, 1, 2);
    grid->setRowStretch(5, 1);
    // Each check box enables its own spacing box. A greyed box keeps its entry, and StorePage
    // still reads and checks it.
    connect(m_showGrid, &QCheckBox::toggled, this, &CDPropGrid::Enable);
    connect(m_snap, &QCheckBox::toggled, this, &CDPropGrid::Enable);
}

void CDPropGrid::Enable()
{
    m_grid->setEnabled(m_showGrid->isChecked());
    m_snapSpacing->setEnabled(m_snap->isChecked());
}

void CDPropGrid::LoadPage()
{
    m_showGrid->setChecked(m_values.showGrid != 0);
    m_snap->setChecked(m_values.snapToGrid != 0);
    LoadSpacing(this, kGridSpacingId, m_values.gridSpacing);
    LoadSpacing(this, kSnapSpacingId, m_values.snapSpacing);
    Enable();
}

bool CDPropGrid::StorePage()
{
    // true marks the storing direction, which reads the boxes into the locals.
    CDataExchange dx{true, this};
    // The spacings are read into locals, so a refusal (the grid box is checked first, and the snap
    // box only if it passes) leaves m_values unchanged.
    int grid = m_values.gridSpacing, snap = m_values.snapSpacing;
    if (!DlgGridComboExchange(dx, kGridSpacingId, grid, kSpacingMin, kSpacingMax, nullptr, nullptr,
                              IDS_GRID_RANGE) ||
        !DlgGridComboExchange(dx, kSnapSpacingId, snap, kSpacingMin, kSpacingMax, nullptr, nullptr,
                              IDS_SNAP_RANGE))
        return false;
    m_values.gridSpacing = grid;
    m_values.snapSpacing = snap;
    m_values.showGrid = m_showGrid->isChecked() ? 1 : 0;
    m_values.snapToGrid = m_snap->isChecked() ? 1 : 0;
    return true;
}

CDPropLabels::CDPropLabels(DiagramProps& values, const CKavoDoc& doc, QWidget* parent)
    : CDPropPage(values, "Labels", parent)
{
    static constexpr int kIds[] = {kFigLabelId, kConLabelId, kFlowLabelId};
    static constexpr const char* kTexts[] = {"F&igure label style", "&Connector label style:", "&Flow label style:"};
    static constexpr int kPictureIds[] = {kFigPictureId, kConPictureId, kFlowPictureId};
    static constexpr int kBitmaps[] = {kBmpFigureLabel, kBmpConnectorLabel, kBmpFlowLabel};
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        m_styles[i] = new QComboBox(this);
        SetDlgCtrlID(m_styles[i], kIds[i]);
        // Only non-null styles with Label set are listed, in the library's order, and each box
        // then gets "none" as its last entry.
        for (int s = 0; s < doc.m_figStyles.GetCount(); ++s)
            if (const CFigStyle* style = doc.m_figStyles.GetAt(s); style && style->Label)
                m_styles[i]->addItem(AnsiToQString(style->m_strName));
        m_styles[i]->addItem(Res(IDS_NO_LABEL_STYLE));
        SetComboDropHeight(m_styles[i], 12);
        grid->addWidget(Buddy(kTexts[i], m_styles[i], this), i, 0);
        grid->addWidget(m_styles[i], i, 1);
        grid->addWidget(MakePictureStatic(this, kPictureIds[i], kBitmaps[i]), i, 2);
    }
    m_position = new QComboBox(this);
    SetDlgCtrlID(m_position, kPositionId);
    // The twelve positions come from consecutive strings starting at IDS_FIRST_POSITION. Entry i
    // is position i + 1.
    for (int i = 0; i < 12; ++i)
        m_position->addItem(Res(IDS_FIRST_POSITION + UINT(i)));
    grid->addWidget(Buddy("Prim&ary position:", m_position, this), 3, 0);
    grid->addWidget(m_position, 3, 1);
    grid->setRowStretch(4, 1);
}

void CDPropLabels::LoadPage()
{
    const std::string* names[] = {&m_values.figLabelStyle, &m_values.conLabelStyle, &m_values.flowLabelStyle};
    for (int i = 0; i < 3; ++i) {
        // An empty name skips the search. A name with no exact match also gives -1.
        int index = names[i]->empty() ? -1 : m_styles[i]->findText(AnsiToQString(*names[i]), Qt::MatchExactly);
        // An empty name, or one the library no longer has, is "none".
        if (index < 0)
            index = m_styles[i]->count() - 1;
        m_styles[i]->setCurrentIndex(index);
    }
    const int pos = m_values.primaryPosition;
    // Positions 1 to 12 map to entries 0 to 11; any other position, such as 0, shows entry 7.
    m_position->setCurrentIndex(pos >= 1 && pos <= 12 ? pos - 1 : 7);
}

bool CDPropLabels::StorePage()
{
    std::string* names[] = {&m_values.figLabelStyle, &m_values.conLabelStyle, &m_values.flowLabelStyle};
    // What the boxes show is stored: "none" (also shown for a name the
    // library no longer has) as an empty name, a position outside the
    // range (shown as "Below") as the one shown.
    for (int i = 0; i < 3; ++i) {
        const bool none = m_styles[i]->currentIndex() == m_styles[i]->count() - 1;
        *names[i] = none ? std::string() : QStringToAnsi(m_styles[i]->currentText());
    }
    // Entry 7, shown for an out-of-range position, is stored as position 8.
    m_values.primaryPosition = m_position->currentIndex() + 1;
    return true;
}
