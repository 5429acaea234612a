/*
 * Tests the dialog exchange helpers that copy int fields, size codes, "<As Is>" points and grid
 * combos between a dialog's controls and variables. The direction is set by a CDataExchange: load
 * fills the controls and save reads them back. The dirty and valid flags decide whether a field is
 * read at all. Refused values keep the variable, show a message and take the focus. Enter in a
 * dirty field commits the field without closing the dialog and posts a notify command. The file
 * also covers spin stepping of size codes, printf-style field text, dialog units and fitting text
 * into controls.
 */
#include "core/Settings.h"
#include "core/Units.h"
#include "controls/CDlgCommandEvent.h"
#include "controls/DlgControls.h"

#include "common/TestEnvironment.h"
#include "common/TestSupport.h"
#include "platform/ui/DlgItems.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
// Records the field commands a dialog receives.
class CCommandRecorder : public QObject {
public:
    // Each entry is the command's WParam, which packs the control id and notify code as MAKELONG
    // builds them.
    std::vector<DWORD> commands;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == CDlgCommandEvent::EventType())
            commands.push_back(static_cast<CDlgCommandEvent*>(e)->WParam());
        // Returning false lets the command still reach the dialog after it is recorded.
        return false;
    }
};

class DlgControls : public testing::Test {
protected:
    DlgControls()
    {
        edit = new QLineEdit(&dlg);
        SetDlgCtrlID(edit, 1001);
        // The filter sits on the dialog, so it sees the commands the helpers send to the dialog.
        dlg.installEventFilter(&recorder);
    }
    void PressEnter(QWidget* target, bool down)
    {
        QKeyEvent key(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Return,
                      Qt::NoModifier);
        // The event is sent directly, so the key is down, or up, by the time sendEvent returns.
        QCoreApplication::sendEvent(target, &key);
    }
    // The dialog shown and active with the keyboard focus in `target`.
    void FocusIn(QWidget* target)
    {
        dlg.show();
        dlg.activateWindow();
        target->setFocus();
        // Processing events lets activation and focus settle before the assertion checks them.
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), target);
    }
    QDialog dlg;
    QLineEdit* edit;
    CRecordingPrompt prompt;
    CCommandRecorder recorder;
    // load (flag false) writes variables into controls, and save (flag true) reads controls into
    // variables.
    CDataExchange load{false, &dlg};
    CDataExchange save{true, &dlg};
};
} // namespace

TEST_F(DlgControls, ShowAndEnableOnlyWhileLoading)
{
    DlgItemShow(save, 1001, false);
    EXPECT_FALSE(edit->isHidden());
    // Showing and enabling act only while loading; under save the call changes nothing.
    DlgItemShow(load, 1001, false);
    EXPECT_TRUE(edit->isHidden());
    DlgItemEnable(save, 1001, false);
    EXPECT_TRUE(edit->isEnabled());
    DlgItemEnable(load, 1001, false);
    EXPECT_FALSE(edit->isEnabled());
    // An unknown id is ignored rather than failing.
    DlgItemEnable(load, 9999, false); // missing control
}

TEST_F(DlgControls, ExchangeIntLoadsSavesAndRefuses)
{
    int value = 42;
    bool valid = false;
    EXPECT_TRUE(DlgExchangeInt(load, 1001, value, 1, 432, 485, true, nullptr, &valid));
    EXPECT_EQ(edit->text(), ""); // blank while invalid
    valid = true;
    EXPECT_TRUE(DlgExchangeInt(load, 1001, value, 1, 432, 485, true, nullptr, &valid));
    EXPECT_EQ(edit->text(), "42");

    edit->setText("12abc"); // the leading number is taken
    EXPECT_TRUE(DlgExchangeInt(save, 1001, value, 1, 432, 485, false, nullptr, &valid));
    EXPECT_EQ(value, 12);
    // The field is also rewritten with the number as it was read, dropping the trailing "abc".
    EXPECT_EQ(edit->text(), "12");
    // The limits themselves are accepted.
    for (const auto& [text, limit] : {std::pair{"432", 432}, std::pair{"1", 1}}) {
        edit->setText(text);
        EXPECT_TRUE(DlgExchangeInt(save, 1001, value, 1, 432, 485, false, nullptr, &valid)) << text;
        EXPECT_EQ(value, limit);
    }
    edit->setText("12");
    EXPECT_TRUE(DlgExchangeInt(save, 1001, value, 1, 432, 485, false, nullptr, &valid));
    for (const char* bad : {"abc", "500", ""}) {
        edit->setText(bad);
        EXPECT_FALSE(DlgExchangeInt(save, 1001, value, 1, 432, 485, false, nullptr, &valid));
    }
    // Each of the three bad texts was refused, so the value is still the last accepted 12, and
    // each showed one message.
    EXPECT_EQ(value, 12);
    ASSERT_EQ(prompt.shown.size(), 3u);
    EXPECT_EQ(prompt.shown[0].text, "Enter a valid corner radius between 1 and 432");
    EXPECT_EQ(prompt.shown[0].type, UINT(MB_ICONEXCLAMATION));

    edit->setEnabled(false); // a disabled field is not read, only invalidated
    EXPECT_TRUE(DlgExchangeInt(save, 1001, value, 1, 432, 485, false, nullptr, &valid));
    // The call still succeeds, but valid is cleared so a later load blanks the field.
    EXPECT_FALSE(valid);
    EXPECT_EQ(value, 12);

    bool dirty = false; // a clean field is not read
    edit->setEnabled(true);
    edit->setText("abc");
    EXPECT_TRUE(DlgExchangeInt(save, 1001, value, 1, 432, 485, false, &dirty, nullptr));
    // With dirty false the "abc" is not even parsed, so no new message appears.
    EXPECT_EQ(prompt.shown.size(), 3u);
}

TEST_F(DlgControls, EnterInADirtyFieldCommitsItAndKeepsTheDialogOpen)
{
    auto* radius = new QLineEdit(&dlg);
    SetDlgCtrlID(radius, kNegateOnEnterId);
    int value = 0;
    bool dirty = false;
    // The load first fills the field before the test types into it.
    DlgExchangeInt(load, kNegateOnEnterId, value, -432, 432, 0, false, &dirty, nullptr);
    FocusIn(radius);

    radius->setText("20");
    dirty = true;
    PressEnter(radius, true);
    // While Return is held down, saving the dirty field fails, which keeps the dialog open. The
    // field is still read and committed.
    EXPECT_FALSE(DlgExchangeInt(save, kNegateOnEnterId, value, -432, 432, 0, false, &dirty,
                                nullptr));
    PressEnter(radius, false);
    // This field stores the typed 20 negated, as -20, and clears the dirty flag.
    EXPECT_EQ(value, -20);
    EXPECT_FALSE(dirty);
    QCoreApplication::processEvents();
    // The notify command is posted rather than sent, so it arrives only after events are
    // processed: one command, carrying the field id and kFieldEnterNotify.
    ASSERT_EQ(recorder.commands.size(), 1u);
    EXPECT_EQ(recorder.commands[0], MAKELONG(kNegateOnEnterId, kFieldEnterNotify));

    // Without Enter held, a dirty field is simply saved.
    radius->setText("30");
    dirty = true;
    EXPECT_TRUE(DlgExchangeInt(save, kNegateOnEnterId, value, -432, 432, 0, false, &dirty,
                               nullptr));
    // Without Enter held, the value is stored as typed, positive, and no command is posted.
    EXPECT_EQ(value, 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.commands.size(), 1u);
}

// Only the automatic-radius field turns a positive value negative on Enter;
// any other field keeps the value it read and still stays open on Enter.
TEST_F(DlgControls, EnterKeepsThePositiveValueOfAnOrdinaryField)
{
    int value = 0;
    bool dirty = false, valid = false;
    DlgExchangeInt(load, 1001, value, -432, 432, 0, false, &dirty, &valid);
    FocusIn(edit);

    edit->setText("20");
    dirty = true;
    PressEnter(edit, true);
    EXPECT_FALSE(DlgExchangeInt(save, 1001, value, -432, 432, 0, false, &dirty, &valid));
    PressEnter(edit, false);
    EXPECT_EQ(value, 20);
    // The read value passed the range check, so valid is set even though the call returned false.
    EXPECT_TRUE(valid);
    EXPECT_FALSE(dirty);
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder.commands.size(), 1u);
    EXPECT_EQ(recorder.commands[0], MAKELONG(1001, kFieldEnterNotify));
}

// A refused value leaves the caret in the field, where the user corrects it.
TEST_F(DlgControls, RefusedFieldTakesTheFocus)
{
    auto* other = new QLineEdit(&dlg);
    FocusIn(other);
    int value = 12;
    edit->setText("500");
    EXPECT_FALSE(DlgExchangeInt(save, 1001, value, 1, 432, 0, false, nullptr, nullptr));
    QCoreApplication::processEvents();
    // The focus moves to the refused field only once events are processed, away from the field
    // that had it.
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(value, 12);
}

TEST_F(DlgControls, SizeCodeAndAsIsFields)
{
    int code = 36;
    EXPECT_TRUE(DlgExchangeSizeCode(load, 1001, code, 1, 228, 2, false, nullptr, nullptr));
    EXPECT_EQ(edit->text(), "10 pt");
    edit->setText("12");
    EXPECT_TRUE(DlgExchangeSizeCode(save, 1001, code, 1, 228, 2, false, nullptr, nullptr));
    // "12" saves as code 43 and is rewritten with its unit as "12 pt".
    EXPECT_EQ(code, 43);
    EXPECT_EQ(edit->text(), "12 pt");
    edit->setText("99");
    EXPECT_FALSE(DlgExchangeSizeCode(save, 1001, code, 1, 228, 2, false, nullptr, nullptr, 484));
    // The message gives the range in points, .25 to 64, not in the codes 1 to 228 that were
    // passed.
    EXPECT_EQ(prompt.shown.back().text, "Enter a grid spacing between .25 and 64");

    int pts = 0;
    EXPECT_TRUE(DlgExchangeAsIsPoints(load, 1001, pts, 1, 72, 0, false, nullptr, nullptr));
    // Points 0 loads as "<As Is>" even though the minimum is 1.
    EXPECT_EQ(edit->text(), "<As Is>");
    edit->setText("14");
    EXPECT_TRUE(DlgExchangeAsIsPoints(save, 1001, pts, 1, 72, 0, false, nullptr, nullptr));
    EXPECT_EQ(pts, 14);
    EXPECT_EQ(edit->text(), "14 pt");
}

TEST_F(DlgControls, GridComboPresetsAndReading)
{
    auto* combo = new QComboBox(&dlg);
    combo->setEditable(true);
    SetDlgCtrlID(combo, 2143);
    int value = 20;
    bool changed = true;
    // Loading into the empty combo fills the metric presets and selects the one that matches 20,
    // hundredths of a centimetre.
    EXPECT_TRUE(DlgGridComboExchange(load, 2143, value, 8, 2560, nullptr, &changed));
    ASSERT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->itemText(0), ".1 cm");
    EXPECT_EQ(combo->currentText(), ".2 cm");
    value = 33; // not a preset: the default step is selected
    DlgGridComboExchange(load, 2143, value, 8, 2560, nullptr, &changed);
    EXPECT_EQ(combo->currentText(), ".5 cm");
    combo->setEditText("1.5 cm");
    EXPECT_TRUE(DlgGridComboExchange(save, 2143, value, 8, 2560, nullptr, &changed));
    // "1.5 cm" saves as 150 units, and changed is set because the value differs.
    EXPECT_EQ(value, 150);
    EXPECT_TRUE(changed);
    combo->setEditText("50 cm");
    EXPECT_FALSE(DlgGridComboExchange(save, 2143, value, 8, 2560, nullptr, &changed, 484));
    EXPECT_EQ(value, 150);
    // 50 cm is 5000 units, above 2560, so it is refused; the message shows the limits 8 and 2560
    // as centimetres.
    EXPECT_EQ(prompt.shown.back().text, "Enter a grid spacing between .08 and 25.6");

    Metric = FALSE;
    // Clearing the combo makes the next load refill it with the inch presets.
    combo->clear();
    value = 32;
    DlgGridComboExchange(load, 2143, value, 8, 2560, nullptr, &changed);
    ASSERT_EQ(combo->count(), 6);
    EXPECT_EQ(combo->itemText(0), "1/32 in");
    EXPECT_EQ(combo->itemText(5), "1 in");
    // In inch mode 32 units shows as "1/8 in".
    EXPECT_EQ(combo->currentText(), "1/8 in");
    value = 40; // not a preset: the inch default is a quarter inch
    DlgGridComboExchange(load, 2143, value, 8, 2560, nullptr, &changed);
    EXPECT_EQ(combo->currentText(), "1/4 in");
    value = 32;
    DlgGridComboExchange(load, 2143, value, 8, 2560, nullptr, &changed);
    DlgGridComboExchange(save, 2143, value, 8, 2560, nullptr, &changed);
    EXPECT_EQ(value, 32);
    // Saving the unchanged text gives back the same 32 units and leaves changed false.
    EXPECT_FALSE(changed);
}

TEST_F(DlgControls, SpinStepsSizeCodes)
{
    struct Case {
        const char* text;
        int spin;
        int result;
    };
    const Case cases[] = {
        {"10", 1, SizeValueToCode(11)}, {"10", -1, SizeValueToCode(9)}, {"1.5", -1, 4},
        {"0.5", 1, 3},                  {"0.75", 1, 4},                 {"1", -1, 3},
        {"0.25", -1, 1},                {"64", 1, 228},                 {"63.5", 1, 228},
        {"", 1, 2},                     {"abc", -1, 1},
    };
    for (const Case& c : cases) {
        edit->setText(c.text);
        // The flag starts true so the check proves it is written false for a non-empty text.
        bool empty = true;
        EXPECT_EQ(DlgStepSizeCode(&dlg, c.spin, 1001, &empty, 1, 228), c.result) << c.text;
        EXPECT_EQ(empty, *c.text == '\0') << c.text;
    }
}

// Up, above code 3 a step goes to the code of the next whole point (the
// value rounded, plus one), capped at the maximum; from code 3 and below one
// code. Down, above code 4 to the previous whole point, not below the
// minimum; from code 4 and below one code.
TEST_F(DlgControls, SpinStepsByWholePointsAboveTheHairlineCodes)
{
    const struct {
        const char* text;
        int spin, minimum, maximum, result;
    } cases[] = {
        {"0.5", 1, 1, 228, 3},    // code 2: one code
        {"0.75", 1, 1, 228, 4},   // code 3: one code
        {"1", 1, 1, 228, 7},      // code 4: 1 point + 1 = 2 points
        {"1.5", 1, 1, 228, 11},   // code 5 (1.5 points, rounded 2) + 1 = 3 points
        {"2", 1, 1, 10, 10},      // 3 points (code 11) capped at the maximum
        {"2", -1, 1, 228, 4},     // code 7: 2 - 1 = 1 point
        {"1.5", -1, 1, 228, 4},   // code 5: 2 - 1 = 1 point
        {"1", -1, 1, 228, 3},     // code 4: one code
        {"3", -1, 8, 228, 8},     // 2 points (code 7) is below the minimum
        {"1.5", -1, 5, 228, 5},   // at the minimum
        {"0.5", 1, 4, 228, 3},    // below the minimum, up: one code, held at the maximum only
    };
    for (const auto& c : cases) {
        edit->setText(c.text);
        // A null flag pointer is accepted when the caller does not need the empty report.
        EXPECT_EQ(DlgStepSizeCode(&dlg, c.spin, 1001, nullptr, c.minimum, c.maximum), c.result)
            << c.text << " " << c.spin;
    }
}

TEST_F(DlgControls, FormattedTextAndRangeReads)
{
    SetDlgItemTextIfChanged(&dlg, 1001, "%d%%", 50);
    // The doubled percent sign comes out as a single literal "%".
    EXPECT_EQ(edit->text(), "50%");
    SetDlgItemTextIfChanged(&dlg, 1001, "%.2f", 1.5);
    EXPECT_EQ(edit->text(), "1.50");
    // A format that does not match the value's kind is refused, not run.
    SetDlgItemTextIfChanged(&dlg, 1001, "%s", 7);
    SetDlgItemTextIfChanged(&dlg, 1001, "%d %d", 7);
    // Both mismatched formats left the field as it was, at "1.50".
    EXPECT_EQ(edit->text(), "1.50");

    int v = -1;
    edit->setText(" 25 ");
    EXPECT_TRUE(GetDlgItemIntInRange(&dlg, 1001, v, 10, 100, 485, "%d"));
    // The spaces around the number are accepted.
    EXPECT_EQ(v, 25);
    edit->setText("5");
    EXPECT_FALSE(GetDlgItemIntInRange(&dlg, 1001, v, 10, 100, 485, "%d"));
    // Below the minimum of 10, the read is refused and v keeps 25.
    EXPECT_EQ(v, 25);
    EXPECT_EQ(prompt.shown.back().text, "Enter a valid corner radius between 10 and 100");
    EXPECT_FALSE(GetDlgItemIntInRange(&dlg, 1001, v, 10, 100, 0, "%s"));
    // A "%s" format is refused without showing a message, so the count stays at the one from the
    // refused 5.
    EXPECT_EQ(prompt.shown.size(), 1u);
}

TEST_F(DlgControls, DialogUnitsFollowTheFont)
{
    QFont small = dlg.font();
    small.setPixelSize(10);
    dlg.setFont(small);
    int x4 = DlgUnitsToPixelsX(&dlg, 4);
    int y8 = DlgUnitsToPixelsY(&dlg, 8);
    EXPECT_GT(x4, 0);
    // Eight vertical dialog units are exactly one line height of the dialog's font.
    EXPECT_EQ(y8, QFontMetrics(small).height());
    small.setPixelSize(20);
    dlg.setFont(small);
    EXPECT_GT(DlgUnitsToPixelsX(&dlg, 4), x4);
    // The conversion is linear with no rounding drift: 400 units is exactly 100 times the pixels
    // of 4 units.
    EXPECT_EQ(DlgUnitsToPixelsX(&dlg, 400), 100 * DlgUnitsToPixelsX(&dlg, 4));
    // In a fixed-pitch font four dialog units are one character's width.
    ASSERT_TRUE(RequireFontFamily(kTestMonoFamily));
    QFont mono(kTestMonoFamily);
    mono.setPixelSize(10);
    dlg.setFont(mono);
    EXPECT_EQ(DlgUnitsToPixelsX(&dlg, 4), QFontMetrics(mono).horizontalAdvance('x'));
}

TEST_F(DlgControls, TextsFittedWithTheControlsFont)
{
    QLabel label;
    QFontMetrics fm(label.font());
    const QString three = "alpha beta gamma...";
    // The width is chosen to hold exactly three words and an ellipsis.
    int width = fm.horizontalAdvance(three);
    std::string text = "alpha beta gamma delta";
    FitTextToControl(text, &label, width);
    // The text is cut at a word boundary and "..." is added so that it fits the given width.
    EXPECT_EQ(text, "alpha beta gamma...");
    label.resize(width, 20);
    text = "alpha beta gamma delta";
    // A width of -1 means the control's own width, which was just set to the same value.
    FitTextToControl(text, &label, -1);
    EXPECT_EQ(text, "alpha beta gamma...");
    text = "alpha";
    FitTextToControl(text, nullptr, 1);
    // Without a control the text is left whole.
    EXPECT_EQ(text, "alpha");

    std::string first, second;
    SplitTextOverTwoControls("alpha beta gamma delta epsilon", first, second, &label, width);
    EXPECT_EQ(first, "alpha beta gamma");
    // The first part takes the words that fit the width, with no ellipsis, and the rest goes to
    // the second.
    EXPECT_EQ(second, "delta epsilon");
    // An empty text empties both controls' texts.
    SplitTextOverTwoControls("", first, second, &label, width);
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "");
}

TEST_F(DlgControls, LongConversionsOfIntsAreRefused)
{
    edit->setText("x");
    SetDlgItemTextIfChanged(&dlg, 1001, "%ld", 7);
    // An int with "%ld" is refused and the field keeps "x".
    EXPECT_EQ(edit->text(), "x");
    SetDlgItemTextIfChanged(&dlg, 1001, "%lf", 7.0);
    // With "%lf" for a double, the l has no effect and the default six decimals are written.
    EXPECT_EQ(edit->text(), "7.000000");
    int v = 0;
    edit->setText("12");
    EXPECT_FALSE(GetDlgItemIntInRange(&dlg, 1001, v, 0, 100, 0, "%ld"));
    EXPECT_TRUE(GetDlgItemIntInRange(&dlg, 1001, v, 0, 100, 0, "%x"));
    // "%x" reads the text as hexadecimal, so "12" is 18.
    EXPECT_EQ(v, 0x12);
}
