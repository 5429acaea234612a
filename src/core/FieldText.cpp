/*
 * Turns the text of dialog number fields into checked values, and values back into text. Each Read
 * function parses through ParseFieldNumber and checks the number in ReadFieldNumber against limits
 * rounded to the field's decimals. On failure it shows the range message; on success it then
 * converts the number to its stored form (size code, whole points or logical units). The Format
 * functions share FormatNumber, which picks a fraction, compact decimals or fixed decimals, and
 * then add a unit name.
 */
#include "core/FieldText.h"

#include "core/MsgBox.h"
#include "core/NumericHelpers.h"
#include "core/StringHelpers.h"
#include "core/Units.h"
#include "platform/NumText.h"
#include "platform/Prompt.h"

#include <cmath>

namespace {
// Strips only spaces and tabs at both ends. It isolates what stands between the leading number and
// the slash.
std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

template <typename T>
std::string FormatNumber(T value, int decimals, bool decimalFlag, bool fractionFlag)
{
    std::string text;
    // A fraction is tried first; when FormatFraction declines the value, the decimal or fixed form
    // follows.
    if (fractionFlag && FormatFraction(value, text))
        return text;
    if (decimalFlag)
        return FormatDecimal(value, decimals);
    // A negative decimals count is held at 0 for the fixed form.
    return FormatFixed(double(value), std::max(decimals, 0));
}

void ShowRangeMessage(UINT msgId, double min, double max, int decimals)
{
    // Message id 0 makes the check silent: the caller gets false with no box.
    if (msgId == 0)
        return;
    std::string minText = FormatDecimal(min, decimals);
    std::string maxText = FormatDecimal(max, decimals);
    MsgBoxResTexts(MB_ICONEXCLAMATION, msgId, {minText, maxText});
}
} // namespace

// "w n/d" is a mixed number: dividing the whole part by the denominator
// would read "1 1/2" as 0.5, a plainly wrong number for what the user wrote.
bool ParseFieldNumber(std::string_view text, double& value)
{
    size_t used = 0;
    std::optional<double> v = ScanDouble(text, &used);
    if (!v)
        return false;
    double result = *v;
    // The slash is looked for only after the leading number, and a slash that ends the text is
    // ignored, so "3/" reads as 3.
    size_t slash = text.find('/', used);
    if (slash != std::string_view::npos && slash + 1 < text.size()) {
        std::optional<double> divisor = ScanDouble(text.substr(slash + 1));
        if (!divisor || *divisor == 0)
            return false;
        // What lies between the number and the slash decides the form. "1 1/2" has "1" there and
        // is mixed (1 + 0.5), while "3/4" has nothing there and divides (0.75). Text there that is
        // not wholly one non-negative number, such as a unit name, also falls back to dividing.
        const std::string_view between = TrimBlanks(text.substr(used, slash - used));
        size_t numeratorUsed = 0;
        std::optional<double> numerator =
            between.empty() ? std::nullopt : ScanDouble(between, &numeratorUsed);
        if (numerator && numeratorUsed == between.size() && *numerator >= 0) {
            const double fraction = *numerator / *divisor;
            // The fraction moves away from zero, so "-2 1/4" is -2.25, not -1.75; signbit also
            // catches "-0 1/2", giving -0.5.
            result = std::signbit(result) ? result - fraction : result + fraction;
        } else {
            result /= *divisor;
        }
    }
    if (!std::isfinite(result))
        return false;
    value = result;
    return true;
}

bool ReadFieldNumber(std::string_view text, double& value, double min, double max,
                     int decimals, UINT msgId)
{
    // The limits are rounded before both the check and the message, so the box names exactly the
    // bounds that were tested.
    RoundToDecimals(min, decimals);
    RoundToDecimals(max, decimals);
    double v = 0;
    // Written so that a NaN limit or value fails the check.
    if (!ParseFieldNumber(text, v) || !(min <= v && v <= max)) {
        ShowRangeMessage(msgId, min, max, decimals);
        return false;
    }
    value = v;
    return true;
}

bool ReadSizeCodeText(std::string_view text, int& code, double min, double max, int decimals,
                      UINT msgId)
{
    double v = 0;
    if (!ReadFieldNumber(text, v, min, max, decimals, msgId))
        return false;
    code = SizeValueToCode(v);
    return true;
}

bool ReadIntOrAsIsText(std::string_view text, int& value, int min, int max, UINT msgId)
{
    std::string asIs;
    // Only the exact string-table text selects as-is, the same text FormatPointsField shows for 0.
    if (text == LoadCStringRes(asIs, kAsIsStringId)) {
        value = 0;
        return true;
    }
    double v = 0;
    // Zero decimals rounds the limits to whole numbers, and the value is then truncated, so "12.7"
    // stores 12.
    if (!ReadFieldNumber(text, v, min, max, 0, msgId))
        return false;
    value = int(v); // in [min, max], so it fits
    return true;
}

bool ReadLengthText(std::string_view text, int& units, int min, int max, int decimals,
                    UINT msgId)
{
    double v = 0;
    // The logical limits are turned into the user's units, so the check and the message use the
    // numbers the user types.
    if (!ReadFieldNumber(text, v, LogicalToUserUnits(min), LogicalToUserUnits(max), decimals,
                         msgId))
        return false;
    // The limits were rounded to the field's decimals, which can reach one
    // unit past them.
    int result = UserUnitsToLogical(v);
    ClampInt(result, min, max);
    units = result;
    return true;
}

std::string FormatFloatField(float value, int decimals, bool decimalFlag, bool fractionFlag)
{
    std::string text = FormatNumber(value, decimals, decimalFlag, fractionFlag);
    AppendUserUnitName(text);
    return text;
}

std::string FormatDoubleField(double value, int decimals, bool decimalFlag, bool fractionFlag)
{
    std::string text = FormatNumber(value, decimals, decimalFlag, fractionFlag);
    AppendUserUnitName(text);
    return text;
}

std::string FormatLengthField(int units, int decimals, bool decimalFlag, bool fractionFlag)
{
    return FormatFloatField(float(LogicalToUserUnits(units)), decimals, decimalFlag,
                            fractionFlag);
}

std::string FormatSizeCodeField(int code, int decimals, bool decimalFlag, bool fractionFlag)
{
    std::string text = FormatNumber(float(SizeCodeToValue(code)), decimals, decimalFlag,
                                    fractionFlag);
    AppendPointUnitName(text);
    return text;
}

std::string FormatPointsField(int points)
{
    std::string text;
    if (points == 0)
        return LoadCStringRes(text, kAsIsStringId);
    text = StrPrintf("%d", points);
    AppendPointUnitName(text);
    return text;
}
