/*
 * Settings-dialog field helpers built on one exchange protocol. Each field kind supplies a write
 * lambda that shows a value and a read lambda that parses, range-checks and reports. ExchangeField
 * uses the exchange direction and the dirty and valid flags to pick which one runs and whether
 * Enter commits the field. Around it sit the grid-step combo, size-code spinning, printf-format
 * setters and a scanner guarded by a format check, dialog-unit conversion, and text fitting in a
 * control's font.
 */
#include "controls/DlgControls.h"

#include "core/FieldText.h"
#include "core/MsgBox.h"
#include "core/NumEditSetup.h"
#include "core/Settings.h"
#include "core/TextMeasure.h"
#include "core/Units.h"
#include "controls/CDlgCommandEvent.h"
#include "controls/EnterKeyState.h"
#include "controls/DdxFields.h"
#include "platform/Ansi.h"
#include "platform/NumText.h"
#include "platform/Prompt.h"
#include "platform/ui/DlgItems.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {
constexpr size_t kEditTextMax = 255;
constexpr int kGridDecimals = 3;
// Preset grid steps in logical units; each default is an entry of its own list, so it can be found
// by its text.
constexpr int kMetricGridSteps[] = {10, 20, 50, 100, 200};
constexpr int kInchGridSteps[] = {8, 16, 32, 64, 128, 256};
constexpr int kMetricGridDefault = 50;
constexpr int kInchGridDefault = 64;

// Writes a value into a field, and reads it back (false: the field holds no
// valid value; the user has been told).
using WriteFn = std::function<void(int)>;
using ReadFn = std::function<bool(int&)>;

std::string EditFieldText(QWidget* dialog, int id)
{
    std::string text = GetDlgItemText(dialog, id);
    if (text.size() > kEditTextMax)
        text.resize(kEditTextMax);
    return text;
}

// Also true when the focus is on a child of the control, such as a combo box's line edit, or on
// the control's parent.
bool HasFocusIn(const QWidget* control)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus) ||
                     focus == control->parentWidget());
}

// The exchange protocol every field of the settings dialogs follows.
bool ExchangeField(const CDataExchange& dx, int id, int& value, bool blankWhenInvalid,
                   bool* dirty, bool* valid, const WriteFn& write, const ReadFn& read,
                   bool negateOnEnter)
{
    InstallEnterKeyTracker();
    QWidget* control = GetDlgItem(dx.dialog, id);
    if (!control)
        return true;
    if (!dx.saving) {
        // Loading writes the value unless the caller keeps invalid values blank, and clears dirty
        // because the shown text now matches value.
        if (blankWhenInvalid && valid && !*valid)
            SetDlgItemTextIfDifferent(dx.dialog, id, std::string());
        else
            write(value);
        if (dirty)
            *dirty = false;
        return true;
    }
    if (!dirty || *dirty) {
        // When valid is given, a control disabled within the dialog is not read, only marked
        // invalid, and value keeps its content; without valid, disabled controls are read like any
        // other.
        if (valid && !control->isEnabledTo(dx.dialog)) {
            *valid = false;
        } else {
            // Reading into a copy leaves value unchanged when the text fails; the reader has
            // already shown its message.
            int v = value;
            if (!read(v)) {
                control->setFocus();
                return false;
            }
            value = v;
            // Writing back shows the value in the field's own format, e.g. "007" as "7" in an
            // integer field.
            write(value);
            if (valid)
                *valid = true;
        }
    }
    if (!dirty)
        return true;
    bool wasDirty = *dirty;
    *dirty = false;
    // Enter commits only a field that was edited, still holds the focus and is saved while the
    // Enter key is down.
    if (!wasDirty || !HasFocusIn(control) || !IsEnterKeyDown())
        return true;
    // Only positive values turn: 12 becomes -12.
    if (negateOnEnter && value > 0) {
        value = -value;
        if (valid)
            *valid = true;
    }
    // The command is posted, not sent, so the dialog handles it after this exchange returns;
    // returning false keeps the dialog open.
    QCoreApplication::postEvent(dx.dialog, new CDlgCommandEvent(MAKELONG(WORD(id), kFieldEnterNotify)));
    return false;
}

// Checks that a printf/scanf format holds exactly one conversion, of one of the
// given kinds, with no '*' and no length modifier ('l' only for reals, where
// "%lf" prints a double).
bool IsSingleConversion(const char* format, const char* kinds)
{
    // A null format fails; "%%" is skipped, so "%d%%" counts one conversion.
    if (!format)
        return false;
    int conversions = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        // '*' is not in this set, so "%*d" stops at '*' and fails; a lone '%' at the end fails
        // too.
        while (*p && std::strchr("-+ #0123456789.", *p))
            ++p;
        if (*p == 'l' && std::strchr(kinds, 'f'))
            ++p;
        if (!*p || !std::strchr(kinds, *p))
            return false;
        ++conversions;
    }
    // "%d %d" counts two and fails; "%lf" passes only when kinds holds 'f', and "%ld" passes for
    // neither kind list.
    return conversions == 1;
}

constexpr const char* kIntKinds = "diouxXc";

// A format of one integer conversion with "ll" put before its letter.
std::string WideIntFormat(const char* format)
{
    // Only the first conversion gets "ll", placed after flags, width and precision: "%5d" becomes
    // "%5lld", "%%%d" becomes "%%%lld".
    std::string wide(format);
    for (size_t i = 0; i < wide.size(); ++i) {
        if (wide[i] != '%')
            continue;
        if (++i < wide.size() && wide[i] == '%')
            continue;
        while (i < wide.size() && std::strchr("-+ #0123456789.", wide[i]))
            ++i;
        wide.insert(i, "ll");
        break;
    }
    return wide;
}
constexpr const char* kRealKinds = "fFeEgG";

// Prints one value with a caller's format, which must convert a value of its
// kind exactly once, into at most 255 characters.
template <typename T>
void SetFormattedText(QWidget* window, int id, const char* format, const char* kinds, T value)
{
    // A format that fails the check leaves the control's text as it is.
    if (!IsSingleConversion(format, kinds))
        return;
    char text[256];
    SafeSnprintf(text, sizeof text, format, value);
    SetDlgItemTextIfDifferent(window, id, text);
}

int TextWidth(const QWidget* window, std::string_view text)
{
    return QFontMetrics(window->font()).horizontalAdvance(AnsiToQString(text));
}

// The dialog's base units: the average width of the letters and the height of
// its font.
QSize DialogBaseUnits(const QWidget* dialog)
{
    QFontMetrics fm(dialog ? dialog->font() : QApplication::font());
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters' width over 26 is twice the average width; adding 1 and halving rounds it, so
    // a 364-pixel advance gives 14, then 7.
    int avg = (fm.horizontalAdvance(letters) / 26 + 1) / 2;
    return {std::max(avg, 1), std::max(fm.height(), 1)};
}
} // namespace

void DlgItemShow(const CDataExchange& dx, int id, bool show)
{
    // Show and enable act only while loading; saving leaves the controls as they are.
    if (dx.saving)
        return;
    if (QWidget* control = GetDlgItem(dx.dialog, id))
        control->setHidden(!show);
}

void DlgItemEnable(const CDataExchange& dx, int id, bool enable)
{
    if (dx.saving)
        return;
    QWidget* control = GetDlgItem(dx.dialog, id);
    // setEnabled runs only when the control's own disabled state differs from what is asked.
    if (control && control->testAttribute(Qt::WA_Disabled) == enable)
        control->setEnabled(enable);
}

bool DlgExchangeInt(const CDataExchange& dx, int id, int& value, int min, int max, UINT msgId,
                    bool blankWhenInvalid, bool* dirty, bool* valid)
{
    auto write = [&](int v) { SetDlgItemTextIfDifferent(dx.dialog, id, StrPrintf("%d", v)); };
    auto read = [&](int& v) {
        // The text must hold an integer ScanInt accepts, lying in [min, max]; the message gets
        // both limits as text.
        std::optional<int> n = ScanInt(EditFieldText(dx.dialog, id));
        if (!n || *n < min || *n > max) {
            if (msgId)
                MsgBoxResTexts(MB_ICONEXCLAMATION, msgId, {StrPrintf("%d", min), StrPrintf("%d", max)});
            return false;
        }
        v = *n;
        return true;
    };
    return ExchangeField(dx, id, value, blankWhenInvalid, dirty, valid, write, read,
                         id == kNegateOnEnterId);
}

bool DlgExchangeSizeCode(const CDataExchange& dx, int id, int& code, int minimum, int maximum,
                         int mode, bool blankWhenInvalid, bool* dirty, bool* valid, UINT msgId)
{
    auto write = [&](int c) { DdxWriteSizeCode(dx.dialog, id, c, mode, true, false); };
    auto read = [&](int& c) {
        // Limits are codes, converted to the values the text is typed in; mode sets the decimals
        // for both writing and reading.
        return DdxReadSizeCode(dx.dialog, id, c, SizeCodeToValue(minimum), SizeCodeToValue(maximum), mode, msgId);
    };
    return ExchangeField(dx, id, code, blankWhenInvalid, dirty, valid, write, read, false);
}

bool DlgExchangeAsIsPoints(const CDataExchange& dx, int id, int& points, int minimum,
                           int maximum, int /*mode*/, bool blankWhenInvalid, bool* dirty,
                           bool* valid, UINT msgId)
{
    auto write = [&](int p) { DdxWritePoints(dx.dialog, id, p); };
    auto read = [&](int& p) { return DdxReadIntOrAsIs(dx.dialog, id, p, minimum, maximum, msgId); };
    return ExchangeField(dx, id, points, blankWhenInvalid, dirty, valid, write, read, false);
}

bool DlgGridComboExchange(const CDataExchange& dx, int id, int& value, int min, int max,
                          bool* dirty, bool* changed, UINT msgId)
{
    auto* combo = qobject_cast<QComboBox*>(GetDlgItem(dx.dialog, id));
    // changed is cleared first, so it reads false on every path that reads no new length.
    if (changed)
        *changed = false;
    if (!combo)
        return true;
    // Inch steps read best as fractions ("1/8 in"); centimetre steps as decimals.
    auto stepText = [](int units) {
        return FormatLengthField(units, kGridDecimals, true, !Metric);
    };
    if (!dx.saving) {
        // The list is filled only while empty, and its popup is widened to the widest entry plus 8
        // pixels.
        if (combo->count() == 0) {
            auto add = [&](const auto& steps) {
                for (int s : steps)
                    combo->addItem(AnsiToQString(stepText(s)));
            };
            if (Metric)
                add(kMetricGridSteps);
            else
                add(kInchGridSteps);
            combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 8);
        }
        int index = combo->findText(AnsiToQString(stepText(value)), Qt::MatchExactly);
        // A value with no preset entry selects the default step; if that is missing too, index -1
        // clears the selection.
        if (index < 0)
            index = combo->findText(
                AnsiToQString(stepText(Metric ? kMetricGridDefault : kInchGridDefault)),
                Qt::MatchExactly);
        combo->setCurrentIndex(index);
        if (dirty)
            *dirty = false;
        return true;
    }
    // With a dirty flag an unedited combo is not read; without one it always is.
    if (dirty && !*dirty)
        return true;
    int units = value;
    // The typed length is checked against min and max in logical units; on failure the combo takes
    // the focus.
    if (!DdxReadLength(dx.dialog, id, units, min, max, kGridDecimals, msgId)) {
        combo->setFocus();
        return false;
    }
    // changed compares the new length with the old one before value is overwritten.
    if (changed)
        *changed = units != value;
    value = units;
    if (dirty)
        *dirty = false;
    return true;
}

int DlgStepSizeCode(QWidget* window, int spin, int id, bool* empty, int minimum, int maximum)
{
    std::string text = GetDlgItemText(window, id);
    // Only spaces and tabs count as empty; an empty or unreadable text steps from minimum.
    bool isEmpty = text.find_first_not_of(" \t") == std::string::npos;
    if (empty)
        *empty = isEmpty;
    int code = minimum;
    double points = 0;
    if (!isEmpty && ParseFieldNumber(text, points))
        code = SizeValueToCode(points);
    // The numeric field's spin step, held only at the limit it steps towards.
    if (spin > 0)
        return code >= maximum ? maximum : std::min(StepSizeCode(code, true), maximum);
    return code <= minimum ? minimum : std::max(StepSizeCode(code, false), minimum);
}

void SetDlgItemTextIfChanged(QWidget* window, int id, const char* format, int value)
{
    // Integer conversions only here; the double overload accepts f, F, e, E, g and G.
    SetFormattedText(window, id, format, kIntKinds, value);
}

void SetDlgItemTextIfChanged(QWidget* window, int id, const char* format, double value)
{
    SetFormattedText(window, id, format, kRealKinds, value);
}

bool GetDlgItemIntInRange(QWidget* window, int id, int& value, int min, int max, UINT msgId,
                          const char* format)
{
    std::string text = GetDlgItemText(window, id);
    if (text.size() > kEditTextMax)
        text.resize(kEditTextMax);
    // 'c' would store one byte only; integer scanning does not depend on locale.
    // The number is scanned wide ("%d" becomes "%lld"): scanned into an int, a
    // number beyond the int range wraps round (4294967346 reads as 50) and
    // would be taken as a value the user never typed.
    long long v = 0;
    const bool scanned = IsSingleConversion(format, "diouxX") &&
                         std::sscanf(text.c_str(), WideIntFormat(format).c_str(), &v) == 1;
    if (scanned && v >= min && v <= max) {
        value = int(v);
        return true;
    }
    // On failure value is left unchanged.
    if (msgId)
        MsgBoxResTexts(MB_ICONEXCLAMATION, msgId, {StrPrintf("%d", min), StrPrintf("%d", max)});
    return false;
}

int DlgUnitsToPixelsX(const QWidget* dialog, int units)
{
    // An average width of 7 gives 8 units * 7 / 4 = 14 pixels.
    return MulDiv(units, DialogBaseUnits(dialog).width(), 4);
}

int DlgUnitsToPixelsY(const QWidget* dialog, int units)
{
    // A 16-pixel font height gives 8 units * 16 / 8 = 16 pixels.
    return MulDiv(units, DialogBaseUnits(dialog).height(), 8);
}

void FitTextToControl(std::string& text, const QWidget* window, int width)
{
    if (text.empty() || !window)
        return;
    if (width == -1)
        width = window->width();
    // Widths are measured in the window's own font.
    FitTextToWidth(text, width, [window](std::string_view s) { return TextWidth(window, s); });
}

void SplitTextOverTwoControls(const std::string& text, std::string& first, std::string& second,
                              const QWidget* window, int width)
{
    // first starts as the whole text and second as empty, which is the result when there is no
    // text or no window.
    first = text;
    second.clear();
    if (text.empty() || !window)
        return;
    if (width == -1)
        width = window->width();
    SplitTextOverTwoWidths(text, first, second, width,
                           [window](std::string_view s) { return TextWidth(window, s); });
}
