/*
 * Checks how CNumEditSpec numeric fields are set up, how typed text is parsed against each field's
 * kind and range, how values are shown, how range messages are filled and how spin steps move a
 * value. Each test calls a setter first, and the parse, format, message and step calls then read
 * the spec it filled. The dialog pointer is a fixed non-null value that the tests never
 * dereference.
 */
#include "core/Units.h"
#include "core/NumEditSetup.h"

#include <gtest/gtest.h>

class QWidget;

#include <cmath>
#include <string>

namespace {
// Setters stop at a null dialog; the field's owner is never used here.
QWidget* const kDlg = reinterpret_cast<QWidget*>(0x10);

// Turns a parse result into one comparable string. No value gives "refused"; integer kinds and
// size codes print their integer; every other kind prints its real value with FormatCompactReal at
// 3 decimals, so 3/4 reads ".75".
std::string Parsed(const CNumEditSpec& spec, const std::string& text)
{
    auto v = ParseNumText(spec, text);
    if (!v)
        return "refused";
    // A line size is kept as an integer code, so it is compared as that code, not in points.
    if (spec.IsIntegerKind() || spec.kind == NUM_SIZE_CODE)
        return std::to_string(v->intValue);
    return FormatCompactReal(v->realValue, 3);
}
} // namespace

TEST(NumEditSetupTest, SettersStopAtNullDialogOrValue)
{
    int value = 5;
    CNumEditSpec spec;
    // A null dialog stops the setter before anything is stored: the kind stays NUM_NONE and no
    // value pointer is kept.
    spec.SetPercent(nullptr, 1, 2, &value);
    EXPECT_EQ(spec.kind, NUM_NONE);
    EXPECT_EQ(spec.intValue, nullptr);
    // With a dialog but no value, the owner is recorded while the kind still stays NUM_NONE.
    spec.SetPercent(kDlg, 1, 2, nullptr);
    EXPECT_EQ(spec.owner, kDlg);
    EXPECT_EQ(spec.kind, NUM_NONE);
    spec.SetPercent(kDlg, 10, 400, &value);
    EXPECT_EQ(spec.kind, NUM_PERCENT);
    EXPECT_EQ(spec.format, "%d%%");
    EXPECT_EQ(spec.errorId, IDS_PERCENT_RANGE);
    // An explicit error id replaces the default range message, and the points format is set.
    spec.SetPoints(kDlg, 0, 36, &value, 483);
    EXPECT_EQ(spec.errorId, 483);
    EXPECT_EQ(spec.format, "%d pts");

    // A copy's own limits are its own, a caller's source stays the caller's.
    double callerMax = 9.0;
    double real = 0;
    CNumEditSpec a;
    // No min source is passed and the caller's max is, so the spec's own realMin acts as the min
    // source.
    a.SetRealValue(kDlg, 1.0, 5.0, &real, false, true, 2, 0, false, 1.0, nullptr, &callerMax);
    // A copy must point its min source at its own realMin, not at a's; only the caller's max
    // source is shared.
    CNumEditSpec b = a;
    EXPECT_EQ(b.realMinSource, &b.realMin);
    EXPECT_EQ(b.realMaxSource, &callerMax);
    CNumEditSpec c;
    c = a;
    EXPECT_EQ(c.realMinSource, &c.realMin);
}

TEST(NumEditSetupTest, TypedTextsAgainstKindsAndRanges)
{
    int i = 0, code = 0;
    double d = 0;
    CNumEditSpec percent, points, plain, inch, cm, real, size, odd;
    percent.SetPercent(kDlg, 10, 400, &i);
    points.SetPoints(kDlg, 0, 36, &i);
    plain.SetInt(kDlg, -5, 5, &i);
    inch.SetMeasure(kDlg, 0, 2560, &d, false);
    cm.SetMeasure(kDlg, 0, 2560, &d, true);
    real.SetRealValue(kDlg, 0, 10, &d, false);
    size.SetReal(kDlg, 0.25, 12, &code);
    odd.SetMeasure(kDlg, 1, 1000, &d, false);   // .00390625 to 3.90625 in
    // The expected text is derived from SizeValueToCode, so the case does not depend on which code
    // half a point gets.
    const std::string halfPoint = std::to_string(SizeValueToCode(0.5));
    struct Case {
        const CNumEditSpec* spec;
        const char* text;
        const char* result;
    };
    // Measures read inches, or centimetres as 1/2.56 inch, times 256 units: "1 1/2" gives 1.5 *
    // 256 = 384 and "2.56 cm" gives 256. For odd, 1000 units are 3.90625 in, rounded to 3.91, so
    // "3.91" is accepted as 3.91 * 256 = 1000.96 and "3.92" is refused.
    const Case cases[] = {
        {&percent, "250", "250"},     {&percent, "250%", "250"},   {&percent, " 250 % ", "250"},
        {&percent, "5%", "refused"},  {&percent, "401", "refused"}, {&percent, "abc", "refused"},
        // The leading number is read; what follows it is not.
        {&percent, "", "refused"},    {&percent, "25 pts", "25"},   {&percent, "%25", "refused"},
        {&points, "12 pts", "12"},    {&points, "12", "12"},        {&points, "37", "refused"},
        {&points, "12 pt", "12"},
        {&plain, "-5", "-5"},         {&plain, "99999999999", "refused"}, {&plain, "3x", "3"},
        // 1 inch is 256 logical units; the program's centimetre is 1/2.56 inch.
        {&inch, "1/2", "128"},        {&inch, "1 in", "256"},       {&inch, "1 1/2", "384"},
        {&inch, "10", "2560"},        {&inch, "10.01", "refused"},  {&inch, "1/0", "refused"},
        {&inch, "0/0", "refused"},    {&inch, "1/x", "refused"},    {&inch, "1 cm", "256"},
        {&inch, "1/", "256"},         {&inch, "1/2 in", "128"},     {&inch, "3 x/4", "192"},
        {&inch, "nan", "refused"},    {&inch, "inf", "refused"},
        {&cm, "2.56 cm", "256"},      {&cm, "25.6", "2560"},        {&cm, "25.61", "refused"},
        {&real, "3/4", ".75"},        {&real, "-1", "refused"},
        {&size, "1/2", halfPoint.c_str()},
        {&size, "13 pt", "refused"},
        // The limits are rounded to 2 decimals, halves up, before the check.
        {&odd, "3.91", "1000.96"},    {&odd, "3.92", "refused"},    {&odd, "0", "0"},
        {&odd, "-.01", "refused"},
    };
    // The typed text is printed with any failure, since several cases share one spec.
    for (const Case& c : cases)
        EXPECT_EQ(Parsed(*c.spec, c.text), c.result) << c.text;
}

TEST(NumEditSetupTest, DisplayForms)
{
    int i = 100, code = 2;
    double d = 256;
    CNumEditSpec spec;
    spec.SetPercent(kDlg, 10, 400, &i);
    EXPECT_EQ(FormatNumValue(spec), "100%");
    spec.SetMeasure(kDlg, 0, 2560, &d, false);
    EXPECT_EQ(FormatNumValue(spec), "1 in");
    spec.SetMeasure(kDlg, 0, 2560, &d, true);
    EXPECT_EQ(FormatNumValue(spec), "2.56 cm");
    d = 128;
    // With the sixth argument false, the measure keeps two fixed decimals, so 128 units show as
    // "0.50 in" and not ".5 in".
    spec.SetMeasure(kDlg, 0, 2560, &d, false, false);
    EXPECT_EQ(FormatNumValue(spec), "0.50 in");
    spec.SetReal(kDlg, 0, 12, &code);
    // Codes 2 and 3 show as fractions; a code from SizeValueToCode(2.5) shows as a decimal.
    EXPECT_EQ(FormatNumValue(spec), "1/2 pt");
    code = 3;
    EXPECT_EQ(FormatNumValue(spec), "3/4 pt");
    code = SizeValueToCode(2.5);
    EXPECT_EQ(FormatNumValue(spec), "2.5 pt");
    EXPECT_EQ(FormatCompactReal(0.5, 2), ".5");
    EXPECT_EQ(FormatCompactReal(10.0, 2), "10");
    EXPECT_EQ(FormatCompactReal(-0.25, 2), "-.25");
    // The rounded zero loses its minus sign here, though FormatDecimal keeps it.
    EXPECT_EQ(FormatCompactReal(-0.001, 2), "0");
    EXPECT_EQ(FormatFontSizeText(0), "");
    // Zero gives an empty text, and a negative size is shown by its magnitude.
    EXPECT_EQ(FormatFontSizeText(-12), "12");
}

TEST(NumEditSetupTest, RangeMessagesFillTheirLimitsWhateverTheConversion)
{
    int i = 0;
    double d = 0;
    CNumEditSpec spec;
    spec.SetPercent(kDlg, 10, 400, &i);
    EXPECT_EQ(NumRangeMessage(spec), "Enter a valid percentage between 10% and 400%");
    spec.SetInt(kDlg, 1, 432, &i, 485); // an integer field with a "%s" message
    EXPECT_EQ(NumRangeMessage(spec), "Enter a valid corner radius between 1 and 432");
    // Message 484 fills its limits in inches: 64 / 256 = .25 and 2560 / 256 = 10.
    spec.SetMeasure(kDlg, 64, 2560, &d, false, true, 2, 484);
    EXPECT_EQ(NumRangeMessage(spec), "Enter a grid spacing between .25 and 10");
    spec.SetMeasure(kDlg, 64, 2560, &d, false);
    EXPECT_EQ(NumRangeMessage(spec), ""); // measures have no default message
}

TEST(NumEditSetupTest, SpinStepsToTheNextMultiple)
{
    struct Case {
        int value, step, min, max;
        bool up;
        int result;
    };
    // Up goes to the next multiple of the step above the value and down to the next one below it,
    // so 7 goes up to 10, 10 goes up to 15 and -7 goes up to -5. The result stays within the
    // range, so 98 goes up to 100 and INT_MAX stays INT_MAX.
    const Case cases[] = {
        {7, 5, 0, 100, true, 10},  {10, 5, 0, 100, true, 15}, {7, 5, 0, 100, false, 5},
        {10, 5, 0, 100, false, 5}, {-7, 5, -100, 100, true, -5}, {-7, 5, -100, 100, false, -10},
        {100, 5, 0, 100, true, 100}, {98, 5, 0, 100, true, 100}, {0, 5, 0, 100, false, 0},
        {2147483647, 1, 0, 2147483647, true, 2147483647},
    };
    for (const Case& c : cases) {
        int v = c.value;
        CNumEditSpec spec;
        // The step is the last argument; the value is read and written through v.
        spec.SetInt(kDlg, c.min, c.max, &v, 0, true, c.step);
        StepNumValue(spec, c.up);
        EXPECT_EQ(v, c.result) << c.value << (c.up ? " up" : " down");
    }
    double d = 0.3;
    CNumEditSpec real;
    // With a step of 0.25, 0.3 goes up to 0.5, then 0.75, then 1.0, and the fourth step stays at
    // the maximum of 1.0.
    real.SetRealValue(kDlg, 0, 1, &d, false, true, 2, 0, true, 0.25);
    StepNumValue(real, true);
    EXPECT_DOUBLE_EQ(d, 0.5);
    StepNumValue(real, true);
    StepNumValue(real, true);
    StepNumValue(real, true);
    EXPECT_DOUBLE_EQ(d, 1.0);
    // Line sizes: whole points above 3/4 pt, code by code below.
    int code = 2;
    CNumEditSpec size;
    size.SetReal(kDlg, 0.25, 12, &code);
    // Below 3/4 pt the steps go code by code, 2 to 3 to 4; the third step then jumps by a whole
    // point to 2 pt.
    StepNumValue(size, true);
    EXPECT_EQ(code, 3);
    StepNumValue(size, true);
    EXPECT_EQ(code, 4);
    StepNumValue(size, true);
    EXPECT_EQ(SizeCodeToValue(code), 2.0);
}

// Line sizes step by whole points from codes above 3 (up) and above 4 (down),
// by single codes below, and always end inside the field's range.
TEST(NumEditSetupTest, SpinStepsLineSizesWithinTheRange)
{
    const struct {
        double points, min, max;
        bool up;
        double result;
    } cases[] = {
        {2.5, 0.25, 12, true, 4},   {2.5, 0.25, 12, false, 2},  {2, 0.25, 12, false, 1},
        {1, 0.25, 12, false, 0.75}, {1, 0.25, 12, true, 2},     {0.75, 0.25, 12, true, 1},
        {12, 0.25, 12, true, 12},   {0.25, 0.25, 12, false, 0.25},
        // A size outside the range comes back into it, whichever the direction.
        {0.5, 1, 12, true, 1},      {20, 0.25, 12, false, 12},
    };
    for (const auto& c : cases) {
        // Each case starts from a size in points and compares the result in points, so no code
        // number is written into the table.
        int code = SizeValueToCode(c.points);
        CNumEditSpec spec;
        spec.SetReal(kDlg, c.min, c.max, &code);
        StepNumValue(spec, c.up);
        EXPECT_EQ(SizeCodeToValue(code), c.result) << c.points << (c.up ? " up" : " down");
    }
}
