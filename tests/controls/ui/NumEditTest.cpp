// The numeric field on a real dialog: typed texts committed with Enter, the
// range messages, spin clicks, focus loss, unset fields and the notices the
// dialog receives.
#include "common/TestSupport.h"
#include "controls/CDataExchange.h"
#include "controls/CDlgCommandEvent.h"
#include "controls/CNumEdit.h"
#include "platform/ui/DlgItems.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Records the code of every dialog command event that reaches the dialog, in arrival order, and
// returns false so each event still goes on to the dialog; the tests clear codes before the steps
// whose notices they check.
class CCommandRecorder : public QObject {
public:
    std::vector<int> codes;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == CDlgCommandEvent::EventType())
            codes.push_back(static_cast<CDlgCommandEvent*>(e)->Code());
        return false;
    }
};

// Both fields are children of the dialog and are deleted with it; other exists only to take the
// focus away from field, which is how the tests make the field lose focus.
struct NumEditTest : testing::Test {
    QDialog dlg;
    CNumEdit* field = new CNumEdit(&dlg);
    QLineEdit* other = new QLineEdit(&dlg);
    CCommandRecorder recorder;
    // The tests read the messages the field shows from prompt.shown, whose entries carry the
    // message text.
    CRecordingPrompt prompt;

    NumEditTest()
    {
        // The same control ID, 1200, is the one DDX_NumEdit looks up later in this file.
        SetDlgCtrlID(field, 1200);
        field->setGeometry(10, 10, 120, 24);
        other->setGeometry(10, 40, 120, 24);
        dlg.installEventFilter(&recorder);
        dlg.resize(200, 80);
        // The dialog must be shown and active, or setFocus and the simulated key clicks would not
        // reach the field; the expectation fails the test if activation times out.
        dlg.show();
        dlg.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
    void TypeAndEnter(const char* text)
    {
        field->setFocus();
        // Selecting all first makes the typed text replace the loaded value instead of being added
        // to it.
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
};
} // namespace

TEST_F(NumEditTest, TypedTextsAreStoredOrRefusedWithTheFieldsMessage)
{
    struct Case {
        const char* typed;
        int kind;
        const char* shownAfter;   // the field's text after Enter
        const char* message;      // "" when accepted
    };
    // Accepted texts come back in normal form: "250" gains its "%" and "1 1/2 in" becomes "1.5
    // in". A refused text such as "1/0" or "11" stays as it was typed.
    const Case cases[] = {
        {"250", NUM_PERCENT, "250%", ""},
        {"250%", NUM_PERCENT, "250%", ""},
        {"5%", NUM_PERCENT, "5%", "Enter a valid percentage between 10% and 400%"},
        {"x", NUM_PERCENT, "x", "Enter a valid percentage between 10% and 400%"},
        {"99999999999", NUM_PERCENT, "99999999999", "Enter a valid percentage between 10% and 400%"},
        {"1/2", NUM_MEASURE, ".5 in", ""},
        {"1 1/2 in", NUM_MEASURE, "1.5 in", ""},
        {"1/0", NUM_MEASURE, "1/0", "Enter a grid spacing between .25 and 10"},
        {"11", NUM_MEASURE, "11", "Enter a grid spacing between .25 and 10"},
    };
    // The bound values are reset for each case, so that a refused case can check that nothing was
    // written to them.
    for (const Case& c : cases) {
        int percent = 100;
        double measure = 256;
        CNumEditSpec spec;
        if (c.kind == NUM_PERCENT)
            spec.SetPercent(&dlg, 10, 400, &percent);
        else
            spec.SetMeasure(&dlg, 64, 2560, &measure, false, true, 2, 484);
        // Configure takes the new spec and Load shows its bound value, so each case starts from a
        // freshly loaded field.
        field->Configure(&spec);
        field->Load();
        prompt.shown.clear();
        recorder.codes.clear();
        TypeAndEnter(c.typed);
        EXPECT_EQ(field->text().toStdString(), c.shownAfter) << c.typed;
        if (*c.message) {
            ASSERT_EQ(prompt.shown.size(), 1u) << c.typed;
            EXPECT_EQ(prompt.shown[0].text, c.message);
            // On a refusal the whole text is selected, so that typing again replaces it.
            EXPECT_EQ(field->selectedText(), field->text()) << "the whole text is selected";
            EXPECT_EQ(percent, 100);
            EXPECT_EQ(measure, 256);
        } else {
            EXPECT_TRUE(prompt.shown.empty()) << c.typed;
            EXPECT_EQ(recorder.codes.back(), kNumEditCommitted);
        }
        EXPECT_EQ(recorder.codes.front(), kNumEditChanged) << "each typed change is told";
    }
}

TEST_F(NumEditTest, EnterAndEscReachTheDialogOnlyWhileTheFieldIsClean)
{
    int value = 5;
    CNumEditSpec spec;
    spec.SetInt(&dlg, 1, 9, &value);
    field->Configure(&spec);
    field->Load();
    auto* ok = new QPushButton("OK", &dlg);
    ok->setDefault(true);
    // A child added to a dialog that is already shown is not shown by itself, so the button is
    // shown explicitly.
    ok->show(); // made after the dialog was shown
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    struct Case {
        const char* typed;   // "" leaves the field clean
        Qt::Key key;
        int result;          // the dialog's result; -1 while it stays open
        int value;
    };
    // For a clean field, Return reaches the default button and Escape closes the dialog; after
    // typing "7", Return only commits 7 and Escape only leaves 5 in place, and the dialog stays
    // open in both cases.
    for (const Case& c : {Case{"", Qt::Key_Return, QDialog::Accepted, 5}, Case{"", Qt::Key_Escape, QDialog::Rejected, 5},
                          Case{"7", Qt::Key_Escape, -1, 5}, Case{"7", Qt::Key_Return, -1, 7}}) {
        value = 5;
        field->Load();
        // A result of -1 marks the dialog as still open, and show() reopens it after an earlier
        // case accepted or rejected it.
        dlg.setResult(-1);
        dlg.show();
        field->setFocus();
        if (*c.typed) {
            field->selectAll();
            QTest::keyClicks(field, c.typed);
        }
        QTest::keyClick(field, c.key);
        EXPECT_EQ(dlg.result(), c.result) << c.typed << " " << c.key;
        EXPECT_EQ(dlg.isVisible(), c.result == -1) << c.typed << " " << c.key;
        EXPECT_EQ(value, c.value) << c.typed << " " << c.key;
    }
}

TEST_F(NumEditTest, SpinClicksStepToTheNextMultiple)
{
    int value = 7;
    CNumEditSpec spec;
    // With the range 0 to 12 and a step of 5, a click on 7 goes up to 10; the next click is held
    // at the limit of 12.
    spec.SetInt(&dlg, 0, 12, &value, 0, true, 5);
    field->Configure(&spec);
    field->Load();
    auto* up = field->findChild<QToolButton*>("spinUp");
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(up->isVisible());
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(field->text(), "10");
    EXPECT_EQ(field->cursorPosition(), 0) << "the caret goes back to the start";
    EXPECT_FALSE(field->hasSelectedText());
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton); // at the limit: no change
    EXPECT_EQ(value, 12);
    // Each of the three clicks gives a committed notice, including the one that starts at the
    // limit.
    EXPECT_EQ(recorder.codes, (std::vector<int>{kNumEditCommitted, kNumEditCommitted, kNumEditCommitted}));
    QTest::mouseClick(field->findChild<QToolButton*>("spinDown"), Qt::LeftButton);
    EXPECT_EQ(value, 10);
    // The arrow keys in the field work the spin button too.
    field->setFocus();
    recorder.codes.clear();
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(field->text(), "5");
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(recorder.codes, (std::vector<int>{kNumEditCommitted, kNumEditCommitted, kNumEditCommitted}));
    // When this environment variable names a folder, a picture of the dialog is saved there.
    const QString folder = qEnvironmentVariable("KAVO_SHOTS");
    if (!folder.isEmpty())
        dlg.grab().save(QDir(folder).filePath("numedit_spin.png"));
}

TEST_F(NumEditTest, FocusLossKeepsARefusedTextAndUnsetFieldsStayEmpty)
{
    int value = 5, set = 1;
    CNumEditSpec spec;
    spec.SetInt(&dlg, 1, 9, &value);
    // Binding the result marks the field as unset straight away (set becomes 0), which is why Load
    // leaves it empty.
    spec.BindResult(&set, true);
    EXPECT_EQ(set, 0);
    field->Configure(&spec);
    field->Load();
    EXPECT_EQ(field->text(), ""); // a field of a multiple selection
    field->setFocus();
    QTest::keyClicks(field, "12");
    // Typing into the field marks it as set again.
    EXPECT_EQ(set, 1);
    recorder.codes.clear();
    other->setFocus();
    // "12" is outside 1 to 9, so on focus loss it is refused without a message or a notice; the
    // field keeps the typed text and the value keeps 5.
    EXPECT_EQ(field->text(), "12"); // refused silently, kept as typed
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_TRUE(recorder.codes.empty());
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "8");
    other->setFocus();
    EXPECT_EQ(value, 8);
    EXPECT_EQ(recorder.codes.back(), kNumEditCommitted);
    // Emptied again: unset, and the exchange succeeds.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // Saving an emptied field succeeds, marks it unset and leaves the last committed value, 8,
    // untouched.
    CDataExchange dx{true, &dlg};
    EXPECT_TRUE(DDX_NumEdit(dx, 1200));
    EXPECT_EQ(set, 0);
    EXPECT_EQ(value, 8);
}

// A spin click steps from what was typed; a field left with a valid text
// shows it in its normal form.
TEST_F(NumEditTest, SpinStepsFromTheTypedValueAndLeavingNormalisesTheText)
{
    int value = 100;
    CNumEditSpec spec;
    // With a step of 10, the spin click starts from the typed 53 rather than from the stored 100,
    // and goes up to the next multiple, 60.
    spec.SetPercent(&dlg, 10, 400, &value, 0, true, 10);
    field->Configure(&spec);
    field->Load();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "53");
    QTest::mouseClick(field->findChild<QToolButton*>("spinUp"), Qt::LeftButton);
    EXPECT_EQ(value, 60);
    EXPECT_EQ(field->text(), "60%");
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "75");
    // Leaving the field after typing "75" both commits the value and rewrites the text as "75%".
    other->setFocus();
    EXPECT_EQ(value, 75);
    EXPECT_EQ(field->text(), "75%");
}

namespace {
// A dialog that exchanges all its fields at once, as property pages do.
struct COwnerDialog : QDialog, INumEditOwner {
    // Exchanges the one field with ID 1200 in the direction save asks for. Enter in a field of
    // this dialog ends up in this method, instead of the field committing on its own.
    bool UpdateData(bool save) override
    {
        CDataExchange dx{save, this};
        return DDX_NumEdit(dx, 1200);
    }
};
} // namespace

// Enter in a field of such a dialog saves every field, then shows them again.
TEST(NumEditOwnerTest, EnterSavesThroughTheOwningDialog)
{
    COwnerDialog owner;
    auto* field = new CNumEdit(&owner);
    SetDlgCtrlID(field, 1200);
    owner.resize(200, 60);
    owner.show();
    int value = 5;
    CNumEditSpec spec;
    spec.SetInt(&owner, 1, 9, &value);
    field->Configure(&spec);
    field->Load();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "7");
    // The Enter goes through the owner's UpdateData, which stores 7 in value and shows the field's
    // text again as "7".
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(field->text(), "7");
}
