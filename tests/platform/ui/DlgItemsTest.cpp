/*
 * Controls given numeric ids with SetDlgCtrlID are found again by id, and their text crosses
 * between byte strings and Qt's Unicode text, so the byte \xe9 shows as é and reads back
 * unchanged.
 */
#include "platform/ui/DlgItems.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(DlgItems, ControlsAreFoundByIdAndCarryAnsiText)
{
    QDialog dlg;
    auto* edit = new QLineEdit(&dlg);
    auto* combo = new QComboBox(&dlg);
    combo->setEditable(true);
    SetDlgCtrlID(edit, 1001);
    SetDlgCtrlID(combo, 1002);
    EXPECT_EQ(GetDlgItem(&dlg, 1001), edit);
    EXPECT_EQ(GetDlgItem(&dlg, 9), nullptr);
    EXPECT_TRUE(SetWindowText(GetDlgItem(&dlg, 1001), "caf\xe9"));
    EXPECT_EQ(edit->text(), QString::fromUtf8("caf\u00e9"));
    EXPECT_EQ(GetDlgItemText(&dlg, 1001), "caf\xe9");
    SetWindowText(GetDlgItem(&dlg, 1002), "12");
    EXPECT_EQ(GetDlgItemText(&dlg, 1002), "12");
    // No control has id 9, so writing through it fails and reading its text gives an empty string.
    EXPECT_FALSE(SetWindowText(GetDlgItem(&dlg, 9), "x"));
    EXPECT_EQ(GetDlgItemText(&dlg, 9), "");
}
