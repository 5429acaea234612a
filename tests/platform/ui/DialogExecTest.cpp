// A modal dialog hands the activation back to the window it came from, even
// when another window took it while the dialog was up; it belongs to a
// window of the program.
#include "platform/ui/DialogExec.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CQtPromptService.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(DialogExec, TheWindowTheDialogCameFromIsActiveAgain)
{
    for (const bool parented : {true, false}) {
        SCOPED_TRACE(parented);
        QWidget main;
        main.resize(400, 300);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        QDialog dialog(parented ? &main : nullptr);
        QWidget other;
        QTimer::singleShot(0, [&] {
            other.show();
            other.activateWindow();
            other.hide();
            dialog.reject();
        });
        EXPECT_EQ(ExecDialogReturningActivation(dialog), int(QDialog::Rejected));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main, 1000));
        EXPECT_EQ(QApplication::activeWindow(), &main);
    }
}

// A dialog made without a parent belongs to the dialog that is up when it
// runs, else to the main window, whichever window is active; so does a
// message box shown from inside a dialog.
TEST(DialogExec, ADialogBelongsToTheDialogUpElseToTheMainWindow)
{
    QWidget main;
    main.resize(400, 300);
    main.show();
    SetDialogOwnerWindow(&main);
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    CQtPromptService prompts([&main] { return &main; });
    QDialog first;
    CDialog second;
    const QWidget *firstOwner = nullptr, *secondOwner = nullptr, *boxOwner = nullptr;
    QTimer::singleShot(0, [&] {
        firstOwner = first.parentWidget();
        QTimer::singleShot(0, [&] {
            secondOwner = second.parentWidget();
            second.reject();
        });
        second.DoModal();
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            boxOwner = box->parentWidget();
            box->reject();
        });
        prompts.ShowMessage("Inside", MB_OK);
        first.reject();
    });
    ExecDialogReturningActivation(first);
    EXPECT_EQ(firstOwner, &main);
    EXPECT_EQ(secondOwner, &first);
    EXPECT_EQ(boxOwner, &first);
    SetDialogOwnerWindow(nullptr);
}
