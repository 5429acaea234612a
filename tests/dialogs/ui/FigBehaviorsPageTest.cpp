// The figure Behaviors page's radio groups: every radio of a group is there
// and sets its own bit of the group, clearing the others, in one undo step;
// the check list names its switches in their order.
#include "FigSheetFixture.h"

#include "controls/CCheckListCtrl.h"
#include "dialogs/sheets/CFTabBehaviors.h"

TEST_F(FigSheetTest, EachBehaviorRadioSetsItsBitOfItsGroup)
{
    using B = CFTabBehaviors;
    // Each group mask is the OR of its radios' bits, e.g. kLine = 0x10000 | 0x4000 | 0x8000 =
    // 0x1C000 and kVert = 8 | 16 | 32 = 0x38, so masking the behaviour word with it isolates one
    // group.
    constexpr DWORD kLine = 0x1C000, kLines = 0x60000, kHorz = 7, kVert = 0x38;
    const struct {
        int id;
        DWORD group, bit;
    } radios[] = {
        {B::IDC_PREVENT, kLine, 0x10000},   {B::IDC_EXPAND_H, kLine, 0x4000}, {B::IDC_WRAP, kLine, 0x8000},
        {B::IDC_PREVENT_LINES, kLines, 0x40000}, {B::IDC_EXPAND_V, kLines, 0x20000},
        {B::IDC_RIGHT, kHorz, 1},           {B::IDC_CENTER_H, kHorz, 2},      {B::IDC_LEFT, kHorz, 4},
        {B::IDC_UP, kVert, 8},              {B::IDC_CENTER_V, kVert, 16},     {B::IDC_DOWN, kVert, 32},
    };
    fx.doc.Select(a);
    // Taken before any radio is clicked, `saved` is the state every pass must return to after its
    // undo.
    Save();
    for (const auto& r : radios) {
        SCOPED_TRACE(r.id);
        RunProps(false, [&](CFTabSheet& s) {
            ShowPage(s, "Behaviors");
            QWidget* radio = Item(s, r.id);
            ASSERT_NE(radio, nullptr);
            EXPECT_TRUE(radio->isVisible());
            Click(radio);
            ClickButton(s, IDOK);
        });
        // Comparing the masked group with one bit proves the clicked bit is set and its siblings
        // are cleared; clicking IDC_WRAP must give low & 0x1C000 == 0x8000, whatever the other
        // groups hold.
        EXPECT_EQ(a->m_props.Behavior.low & r.group, r.bit);
        // A radio that already matches the figure may record no step, so undo runs only when there
        // is one.
        if (Steps() > 0)
            fx.doc.UndoLastStep();
        // The text check makes each pass start from the same state, so one radio's bit cannot
        // carry into the next pass.
        EXPECT_EQ(Text(), saved);
    }
}

// The check list names its thirteen switches in their order.
TEST_F(FigSheetTest, BehaviorCheckListNamesItsSwitchesInOrder)
{
    const QStringList texts = {"Horizontal center snaps to grid",
                               "Vertical center snaps to grid",
                               "Width snaps to grid",
                               "Height snaps to grid",
                               "Left and right edges snap to grid",
                               "Top and bottom edges snap to grid",
                               "Center stationary when resizing horizontally",
                               "Center stationary when resizing vertically",
                               "Keep sized to text",
                               "Preserve aspect ratio",
                               "Automatic text scaling",
                               "Do not print or export",
                               "Active container - keep contained objects together"};
    fx.doc.Select(a);
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Behaviors");
        auto* list = Item<CCheckListCtrl>(s, CFTabBehaviors::IDC_CHECKS);
        ASSERT_NE(list, nullptr);
        QStringList shown;
        // The texts are collected row by row, so a missing, extra or reordered switch shows up as
        // a list mismatch.
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        EXPECT_EQ(shown, texts);
        // Rejecting closes the sheet without applying, so the figure is left as it was.
        s.reject();
    });
}
