// The figure Fill page: each control shows only for the fill kinds that use
// it, with its label beside it; the gamma box shows and edits the fill's
// gamma flag, and the preview follows it; "From", "To" and the presets
// change only what they name.
#include "FigSheetFixture.h"

#include "controls/CFillPreviewWnd.h"
#include "dialogs/sheets/CFTabFill.h"
#include "document/ChoiceTables.h"
#include "render/FillBrush.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace {
// The label whose buddy is `field`, or null.
QLabel* LabelOf(QWidget* page, QWidget* field)
{
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->buddy() == field)
            return label;
    return nullptr;
}
} // namespace

// Kinds: 0 no fill, 1 solid, 2 linear, 3 elliptical. A labelled field's
// label goes and comes with it; the kind radios sit in the group "Fill
// method", the blend radios in "Blend", which goes with them.
TEST_F(FigSheetTest, FillControlsShowForTheirKindsWithTheirLabels)
{
    using F = CFTabFill;
    const struct {
        int id;
        const char* label; // null: no label of its own
        bool shown[4];
    } rows[] = {
        {F::IDC_METHOD_GROUP, nullptr, {true, true, true, true}},
        {F::IDC_NO_FILL, nullptr, {true, true, true, true}},
        {F::IDC_FILL_COLOR, "Fill color:", {false, true, false, false}},
        {F::IDC_FROM, "From:", {false, false, true, true}},
        {F::IDC_TO, "To:", {false, false, true, true}},
        {F::IDC_ANGLE, "Angle:", {false, false, true, false}},
        {F::IDC_ANGLE_LIST, nullptr, {false, false, true, false}},
        {F::IDC_BLEND_GROUP, nullptr, {false, false, true, true}},
        {F::IDC_BLEND_LINEAR, nullptr, {false, false, true, true}},
        {F::IDC_BELL, nullptr, {false, false, true, true}},
        {F::IDC_PLATFORM, nullptr, {false, false, true, false}},
        {F::IDC_CENTER, "Ce&nter:", {false, false, true, false}},
        {F::IDC_X_OFFSET, "&X offset:", {false, false, false, true}},
        {F::IDC_Y_OFFSET, "&Y offset:", {false, false, false, true}},
        {F::IDC_INTENSITY, "&Intensity:", {false, false, true, true}},
        {F::IDC_SPREAD, "Sprea&d:", {false, false, false, true}},
        {F::IDC_GAMMA, nullptr, {false, false, true, true}},
        {F::IDC_PRESETS, "P&resets:", {true, true, true, true}},
        {F::IDC_PREVIEW, nullptr, {true, true, true, true}},
    };
    const int kinds[] = {F::IDC_NO_FILL, F::IDC_SOLID, F::IDC_LINEAR, F::IDC_ELLIPTICAL};
    fx.doc.Select(a);
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Fill");
        const struct {
            int id;
            const char* title;
            std::vector<int> radios;
        } groups[] = {{F::IDC_METHOD_GROUP, "Fill method", {kinds, kinds + 4}},
                      {F::IDC_BLEND_GROUP, "Blend", {F::IDC_BLEND_LINEAR, F::IDC_BELL, F::IDC_PLATFORM}}};
        for (const auto& group : groups) {
            auto* box = Item<QGroupBox>(s, group.id);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->title(), group.title);
            for (int radio : group.radios)
                EXPECT_TRUE(box->isAncestorOf(Item(s, radio))) << radio;
        }
        for (int k : {2, 0, 3, 1}) {
            SCOPED_TRACE(k);
            Click(Item(s, kinds[k]));
            for (const auto& row : rows) {
                QWidget* field = Item(s, row.id);
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(field->isVisible(), row.shown[k]) << row.id;
                if (!row.label)
                    continue;
                QLabel* label = LabelOf(s.ActivePage(), field);
                ASSERT_NE(label, nullptr) << row.id;
                EXPECT_EQ(label->text(), row.label);
                EXPECT_EQ(label->isVisible(), row.shown[k]) << row.label;
            }
        }
        s.reject();
    });
}

// Every colour button keeps its own size, whatever else shares its column:
// "Fill color", "From" and "To" are alike, at the size the button asks for.
TEST_F(FigSheetTest, FillColourButtonsKeepTheirOwnSize)
{
    using F = CFTabFill;
    fx.doc.Select(a);
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Fill");
        const auto showKind = [&](int id) {
            Click(Item(s, id));
            QCoreApplication::processEvents();
        };
        showKind(F::IDC_SOLID);
        QWidget* solid = Item(s, F::IDC_FILL_COLOR);
        const QSize own = solid->sizeHint().expandedTo(solid->minimumSize());
        EXPECT_EQ(solid->size(), own);
        for (int kind : {F::IDC_LINEAR, F::IDC_ELLIPTICAL}) {
            showKind(kind);
            for (int id : {F::IDC_FROM, F::IDC_TO})
                EXPECT_EQ(Item(s, id)->size(), own) << kind << " " << id;
        }
        showKind(F::IDC_LINEAR);
        ShootPages(s, "FillColourButtons");
        s.reject();
    });
}

// A gradient's gamma flag shows in its box; clearing the box reaches the
// figure in one undo step.
TEST_F(FigSheetTest, GammaBoxShowsAndClearsTheFillsGamma)
{
    CFillSpec& fill = a->m_props.m_fill;
    fill.m_nKind = 3;
    fill.m_nGamma = 1;
    fx.doc.Select(a);
    Save();
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Fill");
        auto* gamma = Item<QCheckBox>(s, CFTabFill::IDC_GAMMA);
        EXPECT_TRUE(gamma->isChecked());
        Click(gamma);
        EXPECT_FALSE(gamma->isChecked());
        // The preview follows at once, inside its one-pixel border.
        auto* preview = Item<CFillPreviewWnd>(s, CFTabFill::IDC_PREVIEW);
        EXPECT_EQ(preview->GetFill().m_nGamma, 0);
        EXPECT_EQ(preview->size() - preview->ClientSize(), QSize(2, 2));
        ClickButton(s, IDOK);
    });
    EXPECT_EQ(fill.m_nGamma, 0);
    EXPECT_EQ(fill.m_nKind, 3);
    EXPECT_EQ(Steps(), 1);
    fx.doc.UndoLastStep();
    EXPECT_EQ(Text(), saved);
}

// A gradient runs "From" the second colour "To" the first, which the solid
// colour shares. Each button sets its own colour only: of two gradients of
// their own kinds and colours, each keeps the other colour and takes the
// new one; the linear one is drawn starting with the "From" colour.
TEST_F(FigSheetTest, FromAndToColoursSetTheirOwnColourOnly)
{
    constexpr COLORREF kRed = 0x0404FC, kGreen = 0x00FF00;   // a red of the palette's
    const struct {
        int id;
        COLORREF CFillSpec::*set, CFillSpec::*kept;
        bool atStart;   // drawn where the linear gradient starts
    } rows[] = {{CFTabFill::IDC_FROM, &CFillSpec::m_crColor2, &CFillSpec::m_crColor1, true},
                {CFTabFill::IDC_TO, &CFillSpec::m_crColor1, &CFillSpec::m_crColor2, false}};
    CFillSpec& fa = a->m_props.m_fill;
    CFillSpec& fb = b->m_props.m_fill;
    fa.m_nKind = 2;
    fa.m_nAngle = 45;
    fb.m_nKind = 3;
    fx.doc.Select(a);
    fx.doc.Select(b);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        fa.*r.kept = 0x112233;
        fa.*r.set = 0xFFFFFF;
        fb.*r.kept = kGreen;
        fb.*r.set = 0xFFFFFF;
        Save();
        RunProps(false, [&](CFTabSheet& s) {
            ShowPage(s, "Fill");
            PickColor(s, r.id, kRed);
            ClickButton(s, IDOK);
        });
        EXPECT_EQ(fa.*r.set, kRed);
        EXPECT_EQ(fb.*r.set, kRed);
        EXPECT_EQ(fa.*r.kept, COLORREF(0x112233));
        EXPECT_EQ(fb.*r.kept, kGreen);
        EXPECT_EQ(fa.m_nKind, 2);
        EXPECT_EQ(fb.m_nKind, 3);
        EXPECT_EQ(fa.m_nAngle, 45);
        CGpBrush brush;
        ASSERT_TRUE(GpBrushFromFill(fa, CRect(0, 0, 100, 60), brush));
        EXPECT_EQ(r.atStart ? brush.color1 : brush.color2, ColorRefToARGB(kRed));
        EXPECT_EQ(Steps(), 1);
        fx.doc.UndoLastStep();
        EXPECT_EQ(Text(), saved);
    }
}

// A preset changes what it names: "Cylinder" chosen for two flat figures
// gives both its kind and angle, each keeping its own colour.
TEST_F(FigSheetTest, PresetGivesTheFiguresWhatItNames)
{
    BuildChoiceTables();
    CFillSpec cylinder;
    ASSERT_TRUE(FillChoices().ApplyByName(cylinder, "Cylinder", nullptr));
    ASSERT_NE(cylinder.m_nKind, 1);
    ASSERT_NE(cylinder.m_nAngle, 0);
    fx.doc.Select(a);
    fx.doc.Select(b);
    Save();
    const COLORREF first[] = {a->m_props.m_fill.m_crColor1, b->m_props.m_fill.m_crColor1};
    ASSERT_NE(first[0], first[1]);
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Fill");
        auto* presets = Item<QComboBox>(s, CFTabFill::IDC_PRESETS);
        ChooseInComboList(presets, "Cylinder");
        EXPECT_EQ(presets->currentText(), "Cylinder");
        ClickButton(s, IDOK);
    });
    const CFigure* figs[] = {a, b};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(figs[i]->m_props.m_fill.m_nKind, cylinder.m_nKind);
        EXPECT_EQ(figs[i]->m_props.m_fill.m_nAngle, cylinder.m_nAngle);
        EXPECT_EQ(figs[i]->m_props.m_fill.m_crColor1, first[i]);
    }
    fx.doc.UndoLastStep();
    EXPECT_EQ(Text(), saved);
}

// The presets are the page's own entries in its own order, then " "; a fill
// that none of them names (here "Museum Light", which the table holds but
// the page does not list) shows " ". A chosen entry is found in the table
// by its name.
TEST_F(FigSheetTest, PresetsListThePagesEntriesAndShowBlankForAnyOtherFill)
{
    BuildChoiceTables();
    ASSERT_TRUE(FillChoices().ApplyByName(a->m_props.m_fill, "Museum Light", nullptr));
    fx.doc.Select(a);
    Save();
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Fill");
        auto* presets = Item<QComboBox>(s, CFTabFill::IDC_PRESETS);
        QStringList names;
        for (int i = 0; i < presets->count(); ++i)
            names << presets->itemText(i);
        EXPECT_EQ(names, (QStringList{"Transparent", "Flat", "Horizontal", "Vertical", "Cylinder", "Diagonal Cylinder",
                                      "3D Diagonal", "3D Elliptical", "Elliptical", " "}));
        EXPECT_EQ(presets->currentText(), " ");
        ChooseInComboList(presets, "Horizontal");
        EXPECT_EQ(presets->currentText(), "Horizontal");
        ClickButton(s, IDOK);
    });
    EXPECT_EQ(a->m_props.m_fill.m_nKind, 2);
    EXPECT_EQ(a->m_props.m_fill.m_nAngle, 90);
    fx.doc.UndoLastStep();
    EXPECT_EQ(Text(), saved);
}
