/*
 * Tests the Ddx helpers, which find an edit field by its control id and move a number between it
 * and a variable. The readers parse fractions, units and "<As Is>", check a range, and on refusal
 * keep the variable and show a message. The writers format the value with its unit. The file also
 * tests menu item lookup by text and combo drop height.
 */
#include "core/Settings.h"
#include "controls/DdxFields.h"

#include "common/TestSupport.h"
#include "platform/ui/DlgItems.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

namespace {
class DdxFields : public testing::Test {
protected:
    DdxFields()
    {
        edit = new QLineEdit(&dlg);
        // The readers and writers reach the field only through this id under the dialog.
        SetDlgCtrlID(edit, 1001);
    }
    QDialog dlg;
    QLineEdit* edit;
    // Messages the readers show on refusal are collected in prompt.shown, which the tests inspect.
    CRecordingPrompt prompt;
};
} // namespace

TEST_F(DdxFields, ReadersParseCheckAndReport)
{
    double d = 0;
    edit->setText("3/4");
    EXPECT_TRUE(DdxReadDouble(&dlg, 1001, d, 0, 1, 2, 484));
    EXPECT_EQ(d, 0.75);
    float f = 0;
    EXPECT_TRUE(DdxReadFloat(&dlg, 1001, f, 0, 1, 2, 484));
    EXPECT_EQ(f, 0.75f);
    edit->setText("1/0");
    EXPECT_FALSE(DdxReadDouble(&dlg, 1001, d, 0, 1, 2, 484));
    // A refused read keeps the last good value and shows one message naming the range, here 0 to
    // 1.
    EXPECT_EQ(d, 0.75);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Enter a grid spacing between 0 and 1");

    int code = 0;
    edit->setText("10.1 pt");
    EXPECT_TRUE(DdxReadSizeCode(&dlg, 1001, code, 0, 72, 2, 0));
    // 10.1 pt reads as code 36, the same code that the writer below turns back into "10 pt".
    EXPECT_EQ(code, 36);
    int pts = -1;
    edit->setText("<As Is>");
    EXPECT_TRUE(DdxReadIntOrAsIs(&dlg, 1001, pts, 1, 72, 0));
    // "<As Is>" reads as 0 even though the minimum passed is 1.
    EXPECT_EQ(pts, 0);
    int units = 0;
    edit->setText("2.01 cm");
    EXPECT_TRUE(DdxReadLength(&dlg, 1001, units, 0, 1000, 2, 0));
    // 2.01 cm reads as 201, so one unit is a hundredth of a centimetre in metric mode.
    EXPECT_EQ(units, 201);
    // Only the first 255 characters of a field are read.
    edit->setText(QString(255, ' ') + "5");
    // Here the 255 spaces fill the whole read part, so the 5 at character 256 is never seen and
    // the read fails.
    EXPECT_FALSE(DdxReadDouble(&dlg, 1001, d, 0, 10, 2, 0));
    edit->setText(QString(254, ' ') + "5");
    EXPECT_TRUE(DdxReadDouble(&dlg, 1001, d, 0, 10, 2, 0));
    EXPECT_EQ(d, 5);
}

TEST_F(DdxFields, WritersKeepTheCaretWhenTheTextIsTheSame)
{
    DdxWriteDouble(&dlg, 1001, 0.5, 2, true, true);
    EXPECT_EQ(edit->text(), "1/2 cm");
    edit->setCursorPosition(2);
    DdxWriteDouble(&dlg, 1001, 0.5, 2, true, true);
    // Writing the same text again does not replace it, so the caret stays at 2 instead of jumping
    // to the end.
    EXPECT_EQ(edit->cursorPosition(), 2);
    DdxWriteSizeCode(&dlg, 1001, 36, 2, true, false);
    EXPECT_EQ(edit->text(), "10 pt");
    DdxWritePoints(&dlg, 1001, 0);
    EXPECT_EQ(edit->text(), "<As Is>");
    DdxWritePoints(&dlg, 1001, 9);
    EXPECT_EQ(edit->text(), "9 pt");
    Metric = FALSE;
    DdxWriteDouble(&dlg, 1001, 1.25, 3, true, true);
    EXPECT_EQ(edit->text(), "1.25 in");
    DdxWriteDouble(&dlg, 9999, 1.0, 3, true, true); // a missing control is no fault
}

TEST(MenuAndCombo, FindItemAndDropHeight)
{
    QMenu menu;
    EXPECT_EQ(FindMenuItemByText(&menu, "&Open"), -1);
    menu.addAction("&New");
    menu.addSeparator();
    menu.addAction("&Open");
    // The separator counts as an item, so "&Open" is at index 2, and the match is exact, ampersand
    // included.
    EXPECT_EQ(FindMenuItemByText(&menu, "&Open"), 2);
    EXPECT_EQ(FindMenuItemByText(&menu, "Open"), -1);
    EXPECT_EQ(FindMenuItemByText(nullptr, "&Open"), -1);

    QComboBox combo;
    combo.setMaxVisibleItems(10);
    SetComboDropHeight(&combo, 3); // empty: nothing happens
    EXPECT_EQ(combo.maxVisibleItems(), 10);
    combo.addItems({"a", "b", "c", "d", "e"});
    SetComboDropHeight(&combo, 3);
    EXPECT_EQ(combo.maxVisibleItems(), 3);
    SetComboDropHeight(&combo, 30);
    // The request is capped at the item count: 30 asked for, 5 items, 5 visible.
    EXPECT_EQ(combo.maxVisibleItems(), 5);
}
