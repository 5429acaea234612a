/*
 * Tests of the HTML save dialog: how list rows map to format codes, which controls each format
 * enables, the result dialog's file list and view button, and the background colour round trip.
 * Checks on the modal dialogs run from a zero-delay timer, which fires only once DoModal's event
 * loop is running; the timer then ends the dialog, and a flag set in the timed code shows after
 * DoModal that the checks ran.
 */
#include "dialogs/CSaveHtmlDlg.h"

#include "common/TestSupport.h"
#include "controls/CColorDropButton.h"

#include <QCheckBox>
#include <QTimer>
#include "platform/Prompt.h"
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SaveHtmlDlg, FormatListOrderAndControlsFollowTheFormat)
{
    // List rows 0, 1 and 2 map to format codes 4, 7 and 5; IndexOfFormat maps back, so code 5
    // gives row 2.
    EXPECT_EQ(CSaveHtmlDlg::FormatOfIndex(0), 4);
    EXPECT_EQ(CSaveHtmlDlg::FormatOfIndex(1), 7);
    EXPECT_EQ(CSaveHtmlDlg::FormatOfIndex(2), 5);
    EXPECT_EQ(CSaveHtmlDlg::IndexOfFormat(5), 2);

    CRecordingPrompt prompt;
    QTemporaryDir dir;
    CSaveHtmlDlg dlg;
    dlg.m_options.folder = dir.path();
    // Opening on format 7 checks that the controls follow the starting format before any row is
    // chosen.
    dlg.m_options.format = 7;
    bool checked = false;
    QTimer::singleShot(0, &dlg, [&] {
        auto spins = dlg.findChildren<QSpinBox*>();
        auto boxes = dlg.findChildren<QCheckBox*>();
        // The controls are found by their order among the dialog's children: the second spin box
        // and the first check box.
        QSpinBox* quality = spins.value(1);
        QCheckBox* antialias = boxes.value(0);
        ASSERT_TRUE(quality && antialias);
        EXPECT_FALSE(quality->isEnabled());  // GIF: no quality, no smoothing
        EXPECT_FALSE(antialias->isEnabled());
        dlg.findChild<QListWidget*>()->setCurrentRow(0);  // JPEG
        EXPECT_TRUE(quality->isEnabled());
        EXPECT_TRUE(antialias->isEnabled());
        dlg.findChild<QListWidget*>()->setCurrentRow(2);  // PNG: smoothing, no quality
        EXPECT_FALSE(quality->isEnabled());
        EXPECT_TRUE(antialias->isEnabled());
        checked = true;
        dlg.EndDialog(IDOK);
    });
    dlg.DoModal();
    EXPECT_TRUE(checked);
}

TEST(SaveHtmlDlg, ResultListAndViewButton)
{
    CSaveHtmlResultDlg result;
    // Building the result dialog makes it the one ActiveHtmlResult returns.
    EXPECT_EQ(ActiveHtmlResult(), &result);
    QPushButton* view = nullptr;
    for (QPushButton* b : result.findChildren<QPushButton*>())
        if (b->text() == "&View Web Page")
            view = b;
    ASSERT_TRUE(view);
    // Nothing to view while the files are written, one line each.
    result.AddFile("/o/a.jpg");
    result.AddFile("/o/a.htm");
    EXPECT_EQ(result.Text(), "/o/a.jpg\n/o/a.htm");
    EXPECT_FALSE(view->isEnabled());
    result.EndExport("/o/a.htm");
    EXPECT_TRUE(view->isEnabled());
    result.EndExport(QString());  // no page: nothing to view
    EXPECT_FALSE(view->isEnabled());
}

// The background picker offers no colour first, starts on the options'
// colour and hands the chosen one back on OK.
TEST(SaveHtmlDlg, BackgroundColourRoundTrip)
{
    CRecordingPrompt prompt;
    QTemporaryDir dir;
    CSaveHtmlDlg dlg;
    dlg.m_options.folder = dir.path();
    dlg.m_options.background = RGB(10, 20, 30);
    bool checked = false;
    QTimer::singleShot(0, &dlg, [&] {
        auto* picker = dlg.findChild<CColorDropButton*>();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->GetColor(), RGB(10, 20, 30));
        EXPECT_EQ(picker->ColorAt(0), kPaletteNoColor);
        picker->SetColor(RGB(0, 128, 0));
        checked = true;
        // OK is clicked rather than EndDialog called, so the dialog's accept path copies the
        // picked colour into m_options.
        dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    dlg.DoModal();
    EXPECT_TRUE(checked);
    EXPECT_EQ(dlg.m_options.background, RGB(0, 128, 0));
}
