/*
 * Describes one numeric edit field in a CNumEditSpec and moves values between the field's text and
 * the caller's variable. A Set call resets the spec and binds a dialog, a value pointer, limits
 * and a kind. The free functions then format the value, parse and range-check text into a
 * NumValue, build the range message, store a value and step it. Integer kinds and size codes use
 * intValue, the other real kinds realValue. Limits are read through source pointers, either the
 * spec's own limits or caller variables; real limits are stored units, shown rounded to two
 * decimals.
 */
#include "core/NumEditSetup.h"

#include "core/FieldText.h"
#include "core/MsgBox.h"
#include "core/NumericHelpers.h"
#include "core/Units.h"
#include "platform/NumText.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {
constexpr double kLogicalPerInch = 256.0;
constexpr double kCmPerShownInch = 2.56;      // the program's centimetre, not 2.54
constexpr double kShownCmToInch = 0.390625;   // 1 / 2.56

// The factor from stored units to shown numbers.
double ShownPerStored(const CNumEditSpec& spec)
{
    // Measures are stored in logical units, 256 to the inch, and metric measures and reals are
    // shown in the program's centimetre: 512 logical units show as 2 in, or 5.12 cm.
    double f = spec.kind == NUM_MEASURE ? 1.0 / kLogicalPerInch : 1.0;
    if (spec.metric && (spec.kind == NUM_MEASURE || spec.kind == NUM_REAL))
        f *= kCmPerShownInch;
    return f;
}

double StoredPerShown(const CNumEditSpec& spec)
{
    double f = spec.kind == NUM_MEASURE ? kLogicalPerInch : 1.0;
    if (spec.metric && (spec.kind == NUM_MEASURE || spec.kind == NUM_REAL))
        f *= kShownCmToInch;
    return f;
}

void ShownRealRange(const CNumEditSpec& spec, double& lo, double& hi)
{
    // Size-code limits are already points and are not scaled. Rounding to two decimals makes
    // ParseNumText's check and NumRangeMessage's numbers agree.
    const double f = spec.kind == NUM_SIZE_CODE ? 1.0 : ShownPerStored(spec);
    lo = *spec.realMinSource * f;
    hi = *spec.realMaxSource * f;
    RoundToDecimals(lo, 2);
    RoundToDecimals(hi, 2);
}

// Integer division truncates toward zero, so one is taken off when there is a remainder and the
// signs differ: FloorDiv(-7, 2) is -4, and CeilDiv(7, 2) = -FloorDiv(-7, 2) = 4.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
long long CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }

int StepInt(int value, int step, int lo, int hi, bool up)
{
    if (step <= 0)
        step = 1;
    // A value at or past the limit in the stepping direction is left as it is, not pulled back
    // into range.
    if (up ? value >= hi : value <= lo)
        return value;
    // Goes to the next multiple of the step strictly beyond the value, in 64 bits so the product
    // cannot overflow before the clamp. With step 5, from 7 up is 10 and down is 5; from 10 up is
    // 15 and down is 5.
    const long long next = up ? (FloorDiv(value, step) + 1) * step : (CeilDiv(value, step) - 1) * step;
    return int(std::clamp<long long>(next, lo, hi));
}
} // namespace

CNumEditSpec::CNumEditSpec(const CNumEditSpec& other) { *this = other; }

CNumEditSpec& CNumEditSpec::operator=(const CNumEditSpec& other)
{
    if (this == &other)
        return *this;
    kind = other.kind;
    selectAll = other.selectAll;
    enterCommits = other.enterCommits;
    spin = other.spin;
    owner = other.owner;
    decimals = other.decimals;
    format = other.format;
    setFlag = other.setFlag;
    blankWhileUnset = other.blankWhileUnset;
    realMin = other.realMin;
    realMax = other.realMax;
    // A source that pointed at the other spec's own limit is re-pointed at this copy's limit, or
    // the copy would read the other object's field. A source pointing at a caller variable is
    // shared.
    realMinSource = other.realMinSource == &other.realMin ? &realMin : other.realMinSource;
    realMaxSource = other.realMaxSource == &other.realMax ? &realMax : other.realMaxSource;
    realStep = other.realStep;
    realValue = other.realValue;
    intMin = other.intMin;
    intMax = other.intMax;
    intMinSource = other.intMinSource == &other.intMin ? &intMin : other.intMinSource;
    intMaxSource = other.intMaxSource == &other.intMax ? &intMax : other.intMaxSource;
    intStep = other.intStep;
    intValue = other.intValue;
    metric = other.metric;
    compact = other.compact;
    errorId = other.errorId;
    return *this;
}

// Goes through operator=, so a source pointing at the temporary's own limit ends up pointing at
// this object's limit.
void CNumEditSpec::Reset() { *this = CNumEditSpec(); }

void CNumEditSpec::SetIntKind(int k, const char* fmt, int defaultError, QWidget* dlg, int min, int max,
                              int* value, int error, bool spinOn, int step, int* minSource, int* maxSource)
{
    // Resetting first keeps nothing from an earlier setup. A null dialog or value stops the setup
    // with the spec otherwise reset.
    Reset();
    owner = dlg;
    if (!dlg)
        return;
    intValue = value;
    if (!value)
        return;
    kind = k;
    format = fmt;
    intMin = min;
    intMax = max;
    errorId = error ? error : defaultError;
    spin = spinOn;
    intStep = step;
    // With no source, the limits live in the spec and are fixed; with one, each check reads the
    // caller's variable at that moment.
    intMinSource = minSource ? minSource : &intMin;
    intMaxSource = maxSource ? maxSource : &intMax;
}

void CNumEditSpec::SetInt(QWidget* dlg, int min, int max, int* value, int error, bool spinOn, int step,
                          int* minSource, int* maxSource)
{
    SetIntKind(NUM_INT, "%d", IDS_NUM_RANGE, dlg, min, max, value, error, spinOn, step, minSource, maxSource);
}

void CNumEditSpec::SetPercent(QWidget* dlg, int min, int max, int* value, int error, bool spinOn, int step,
                              int* minSource, int* maxSource)
{
    SetIntKind(NUM_PERCENT, "%d%%", IDS_PERCENT_RANGE, dlg, min, max, value, error, spinOn, step, minSource,
               maxSource);
}

void CNumEditSpec::SetPoints(QWidget* dlg, int min, int max, int* value, int error, bool spinOn, int step,
                             int* minSource, int* maxSource)
{
    SetIntKind(NUM_POINTS, "%d pts", IDS_NUM_RANGE, dlg, min, max, value, error, spinOn, step, minSource,
               maxSource);
}

void CNumEditSpec::SetReal(QWidget* dlg, double min, double max, int* sizeCode, int error, bool spinOn,
                           double step, double* minSource, double* maxSource)
{
    Reset();
    owner = dlg;
    if (!dlg)
        return;
    // The size code is an int and is held through intValue, while its limits, in points, are
    // reals.
    intValue = sizeCode;
    if (!sizeCode)
        return;
    kind = NUM_SIZE_CODE;
    realMin = min;
    realMax = max;
    errorId = error ? error : IDS_NUM_RANGE;
    spin = spinOn;
    realStep = step;
    realMinSource = minSource ? minSource : &realMin;
    realMaxSource = maxSource ? maxSource : &realMax;
}

void CNumEditSpec::SetRealKind(int k, QWidget* dlg, double min, double max, double* value, bool metricOn,
                               bool compactOn, int decimalCount, int error, bool spinOn, double step,
                               double* minSource, double* maxSource)
{
    Reset();
    owner = dlg;
    if (!dlg)
        return;
    realValue = value;
    if (!value)
        return;
    kind = k;
    format = "%f";
    realMin = min;
    realMax = max;
    metric = metricOn;
    compact = compactOn;
    decimals = decimalCount;
    // Unlike the integer and size-code kinds, error 0 is kept as it is, and NumRangeMessage then
    // gives no text.
    errorId = error;
    spin = spinOn;
    realStep = step;
    realMinSource = minSource ? minSource : &realMin;
    realMaxSource = maxSource ? maxSource : &realMax;
}

void CNumEditSpec::SetMeasure(QWidget* dlg, double min, double max, double* value, bool metricOn, bool compactOn,
                              int decimalCount, int error, bool spinOn, double step, double* minSource,
                              double* maxSource)
{
    SetRealKind(NUM_MEASURE, dlg, min, max, value, metricOn, compactOn, decimalCount, error, spinOn, step,
                minSource, maxSource);
}

void CNumEditSpec::SetRealValue(QWidget* dlg, double min, double max, double* value, bool metricOn,
                                bool compactOn, int decimalCount, int error, bool spinOn, double step,
                                double* minSource, double* maxSource)
{
    SetRealKind(NUM_REAL, dlg, min, max, value, metricOn, compactOn, decimalCount, error, spinOn, step,
                minSource, maxSource);
}

void CNumEditSpec::BindResult(int* flag, bool blank)
{
    setFlag = flag;
    blankWhileUnset = blank;
    if (flag)
        *flag = 0;
}

std::string FormatCompactReal(double value, int decimals)
{
    // The decimal form of the dialog fields, but a negative number too loses
    // its zero before the point, and one that rounds to nothing shows 0.
    std::string text = FormatDecimal(value, decimals);
    // Example: "-0.5" becomes "-.5", and a value that formats as "-0" becomes "0".
    if (text == "-0")
        text = "0";
    else if (text.compare(0, 3, "-0.") == 0)
        text.erase(1, 1);
    return text;
}

std::string FormatNumValue(const CNumEditSpec& spec)
{
    if (!spec.HasValue())
        return {};
    if (spec.IsIntegerKind())
        return StrPrintf(spec.format.c_str(), *spec.intValue);
    if (spec.kind == NUM_SIZE_CODE) {
        // The size-code text of the dialog fields (FormatSizeCodeField with
        // fractions and decimals on) but in this field's compact form.
        const double points = SizeCodeToValue(*spec.intValue);
        std::string text;
        if (!FormatFraction(points, text))
            text = FormatCompactReal(points, spec.decimals);
        AppendPointUnitName(text);
        return text;
    }
    // The stored value is shown in the user's units: 384 logical units in inches show as 1.5, then
    // " in" is added.
    const double shown = *spec.realValue * ShownPerStored(spec);
    std::string text = spec.compact ? FormatCompactReal(shown, spec.decimals) : FormatFixed(shown, spec.decimals);
    if (spec.kind == NUM_MEASURE)
        text += spec.metric ? " cm" : " in";
    return text;
}

std::string FormatFontSizeText(int size)
{
    // 0 shows blank and a negative size shows its magnitude, so -12 and 12 both show "12".
    return size == 0 ? std::string() : StrPrintf("%d", size < 0 ? -size : size);
}

std::optional<NumValue> ParseNumText(const CNumEditSpec& spec, const std::string& text)
{
    NumValue out;
    if (spec.IsIntegerKind()) {
        size_t used = 0;
        auto value = ScanInt(text, &used);
        // Read as the field's format reads it: the leading number counts.
        if (!value)
            return std::nullopt;
        // ScanInt clamps: a number past the int range is refused, not clamped.
        auto exact = ScanDouble(std::string_view(text).substr(0, used));
        // Example: "99999999999" scans as a clamped int, but the double of the same digits
        // differs, so the text is refused.
        if (!exact || *exact != double(*value))
            return std::nullopt;
        // Out-of-range text just yields no value; the message text comes from NumRangeMessage.
        if (*value < *spec.intMinSource || *value > *spec.intMaxSource)
            return std::nullopt;
        out.intValue = *value;
        return out;
    }
    if (!spec.IsRealKind())
        return std::nullopt;
    double shown = 0;
    if (!ParseFieldNumber(text, shown))
        return std::nullopt;
    double lo = 0, hi = 0;
    ShownRealRange(spec, lo, hi);
    if (!(shown >= lo && shown <= hi))
        return std::nullopt;
    if (spec.kind == NUM_SIZE_CODE)
        out.intValue = SizeValueToCode(shown);
    else
        out.realValue = shown * StoredPerShown(spec);
    return out;
}

std::string NumRangeMessage(const CNumEditSpec& spec)
{
    const char* message = spec.errorId ? FindResString(UINT(spec.errorId)) : nullptr;
    if (!message)
        return {};
    if (spec.IsIntegerKind())
        return FormatWithTexts(message, {StrPrintf("%d", *spec.intMinSource), StrPrintf("%d", *spec.intMaxSource)});
    double lo = 0, hi = 0;
    ShownRealRange(spec, lo, hi);
    return FormatWithTexts(message, {FormatCompactReal(lo, 2), FormatCompactReal(hi, 2)});
}

void StoreNumValue(const CNumEditSpec& spec, const NumValue& value)
{
    if (!spec.HasValue())
        return;
    if (spec.IsIntegerKind() || spec.kind == NUM_SIZE_CODE)
        *spec.intValue = value.intValue;
    else
        *spec.realValue = value.realValue;
}

void StepNumValue(const CNumEditSpec& spec, bool up)
{
    if (!spec.HasValue())
        return;
    if (spec.IsIntegerKind()) {
        *spec.intValue = StepInt(*spec.intValue, spec.intStep, *spec.intMinSource, *spec.intMaxSource, up);
        return;
    }
    if (spec.kind == NUM_SIZE_CODE) {
        // The size-code limits come from points; min and max keep the clamp ordered whichever code
        // is larger.
        const int lo = SizeValueToCode(*spec.realMinSource), hi = SizeValueToCode(*spec.realMaxSource);
        *spec.intValue = std::clamp(StepSizeCode(*spec.intValue, up), std::min(lo, hi), std::max(lo, hi));
        return;
    }
    const double lo = *spec.realMinSource, hi = *spec.realMaxSource;
    // Real stepping works in stored units, with limits, step and value unconverted; a step of 0 or
    // less steps by 1.
    const double step = spec.realStep > 0 ? spec.realStep : 1.0;
    double v = *spec.realValue;
    if (up ? v >= hi : v <= lo)
        return;
    // Values count to three decimals: one on a multiple moves by a whole step.
    const double k = v / step, whole = std::round(k);
    const bool onMultiple = IsMultipleOf(v, step);
    // Rounding k for a value on a multiple guards against drift: 0.3 / 0.1 is 2.9999999999999996,
    // whose floor would step back to 0.3, while round gives 3, so up lands on 0.4. Off a multiple,
    // 1.1 with step 0.25 (k = 4.4) goes up to 1.25 and down to 1.0.
    double next = up ? (onMultiple ? whole + 1 : std::floor(k) + 1) * step
                     : (onMultiple ? whole - 1 : std::ceil(k) - 1) * step;
    next = std::clamp(next, lo, hi);
    *spec.realValue = std::round(next * 1000.0) / 1000.0;
}

int StepSizeCode(int code, bool up)
{
    // Up from codes up to 3, and down from codes up to 4, the code moves by one. Other codes are
    // rounded to the nearest whole point, moved by one point and turned back into a code.
    if (up ? code <= 3 : code <= 4)
        return up ? code + 1 : code - 1;
    const double points = std::floor(SizeCodeToValue(code) + 0.5);
    return SizeValueToCode(up ? points + 1 : points - 1);
}
