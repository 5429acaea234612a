/*
 * Text, rounding, clamping and geometry helpers with no state of their own, plus a bounded search
 * for an argument that gives a target value. Fraction texts come from a fixed table compared
 * exactly, and compact decimals come from printf output trimmed by Compact. FitSizeCenteredInRect
 * and CoverRectKeepAspect both get their size from FitSizeKeepAspect and then place it around the
 * old rectangle. IterateToTarget keeps its evaluation budget and range in a CTargetSearch for the
 * length of one call, so the step search and the widening after it share the same 50 evaluations.
 */
#include "core/NumericHelpers.h"

#include "platform/NumText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {
// Both precisions are kept because a float constant such as 1/3 is not equal to the double one, so
// each overload needs its own exact value.
struct Fraction {
    double value;
    float valueF;
    int num;
    int den;
};

// Tested in this order; each carries its double and its float value.
constexpr Fraction kFractions[] = {
    {0.5, 0.5f, 1, 2},         {1.0 / 3, 0.33333334f, 1, 3}, {2.0 / 3, 0.6666667f, 2, 3},
    {0.25, 0.25f, 1, 4},       {0.75, 0.75f, 3, 4},          {0.2, 0.2f, 1, 5},
    {0.125, 0.125f, 1, 8},     {0.1, 0.1f, 1, 10},           {0.0625, 0.0625f, 1, 16},
    {0.03125, 0.03125f, 1, 32},
};

constexpr int kMaxAspectSide = 32767;
constexpr int kMaxDecimals = 1100;
// Counted across both the main search and Widen, which share one CTargetSearch.
constexpr int kMaxIterations = 50;

// Trailing zeros are trimmed only when a point follows the first character, so "100" keeps its
// zeros while "0.2500" becomes "0.25" and then ".25". Only a leading "0." is shortened, so "-0.50"
// ends as "-0.5".
std::string Compact(std::string text)
{
    if (text.find('.', 1) != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    if (text.compare(0, 2, "0.") == 0)
        text.erase(0, 1);
    return text;
}

// Halves round upward: 1.25 at one decimal gives floor(12.5 + 0.5) = 13, so 1.3, and -1.25 gives
// floor(-12.5 + 0.5) = -12, so -1.2.
template <typename T>
void RoundInPlace(T& value, int decimals)
{
    if (decimals < 0)
        return;
    double scale = std::pow(10.0, decimals);
    double scaled = std::floor(double(value) * scale + 0.5);
    double result = scaled / scale;
    // A value too large for that many decimals would become infinite (or NaN
    // when the scale itself overflows): it is left as it is.
    if (std::isfinite(result))
        value = T(result);
}

// Compares the value with the fractions' constants of its own precision.
template <typename T>
bool FormatFractionOf(T value, T Fraction::*constant, std::string& text)
{
    // Linear and exact: the first entry equal to the value wins, and a near value such as 0.3333
    // matches nothing.
    for (const Fraction& f : kFractions)
        if (value == f.*constant) {
            text = StrPrintf("%d/%d", f.num, f.den);
            return true;
        }
    text.clear();
    return false;
}

int ClampToInt(long long v)
{
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
} // namespace

bool FormatFraction(float value, std::string& text)
{
    return FormatFractionOf(value, &Fraction::valueF, text);
}

bool FormatFraction(double value, std::string& text)
{
    return FormatFractionOf(value, &Fraction::value, text);
}

std::string FormatDecimal(float value, int precision)
{
    return FormatDecimal(double(value), precision);
}

// The float overload widens to double first, so it prints the float's exact binary value.
std::string FormatDecimal(double value, int precision)
{
    // No double has more than 1074 decimals, so a larger precision only adds
    // zeros that are stripped again; the cap keeps a huge one from asking for
    // gigabytes. A negative precision is printf's own default.
    precision = std::min(precision, kMaxDecimals);
    return Compact(StrPrintf("%.*f", precision, value));
}

void RoundToDecimals(float& value, int decimals)
{
    RoundInPlace(value, decimals);
}

void RoundToDecimals(double& value, int decimals)
{
    RoundInPlace(value, decimals);
}

void ClampInt(int& value, int min, int max)
{
    if (value < min)
        value = min;
    else if (value > max)
        value = max;
}

void ClampDouble(double& value, double min, double max)
{
    // NaN fails both comparisons, so it is tested explicitly and sent to the minimum.
    if (std::isnan(value) || value < min)
        value = min;
    else if (value > max)
        value = max;
}

void ClampFloat(float& value, float min, float max)
{
    if (std::isnan(value) || value < min)
        value = min;
    else if (value > max)
        value = max;
}

// Example: a = 3, b = 4, c = 10 gives 7.5 + 0.5 = 8. Truncation goes toward zero, so a = -1 gives
// -2.5 + 0.5 = -2. Results beyond int saturate, and b = 0 never reaches the division.
int ScaleRounded(int a, int b, int c)
{
    if (a == 0 || b == 0)
        return 0;
    if (a == b)
        return c;
    double v = double(a) * double(c) / double(b) + 0.5;
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return int(v);
}

bool IsMultipleOf(double a, double b)
{
    // Beyond 2^53 thousandths the modulo says nothing (and llround overflows).
    constexpr double kLimit = 9.0e15;
    double am = a * 1000.0;
    double bm = b * 1000.0;
    // The negated test also rejects NaN, whose comparisons are all false.
    if (!(std::fabs(am) < kLimit) || !(std::fabs(bm) < kLimit))
        return false;
    // Rounded as everywhere: add 0.5 and truncate toward zero.
    long long ai = (long long)(am + 0.5);
    long long bi = (long long)(bm + 0.5);
    if (bi == 0)
        return false;
    // Example: 1.5 and 0.5 give 1500 % 500 = 0, so true, while 0.1 and 0.03 give 100 % 30 = 10, so
    // false.
    return ai % bi == 0;
}

int IndexOfMax(const int* values, int count)
{
    if (!values || count < 1)
        return -1;
    int best = 0;
    // The strict > keeps the first of equal maxima.
    for (int i = 1; i < count; ++i)
        if (values[i] > values[best])
            best = i;
    return best;
}

// w is the width that height H would have at the aspect. Example: 400 × 300 at 16:9 gives w = 533.
// Fitting takes the width branch (400 < 533) and gives 400 × 225; covering gives 533 × 300. Both
// return true, and integer division truncates each side.
bool FitSizeKeepAspect(int W, int H, int AW, int AH, int& outWidth, int& outHeight, int fit)
{
    if (AW == 0 || AH == 0)
        return false;
    long long w = (long long)H * AW / AH;
    if (w > kMaxAspectSide)
        return false;
    long long rw;
    long long rh;
    bool byWidth = fit ? (W < w) : (W >= w);
    if (byWidth) {
        rw = W;
        rh = (long long)W * AH / AW;
        if (rh > kMaxAspectSide)
            return false;
    } else {
        rw = w;
        rh = H;
    }
    outWidth = ClampToInt(rw);
    outHeight = ClampToInt(rh);
    return outWidth != W || outHeight != H;
}

bool FitSizeCenteredInRect(CRect& rect, int aspectWidth, int aspectHeight)
{
    int w = 0;
    int h = 0;
    int oldW = rect.Width();
    int oldH = rect.Height();
    if (!FitSizeKeepAspect(oldW, oldH, aspectWidth, aspectHeight, w, h, 1))
        return false;
    // The size lost on each side is split in half. For 400 × 300 fitted to 400 × 225, top moves
    // down 37, and the min keeps the result inside the old edges.
    rect.left += (oldW - w) / 2;
    rect.right = std::min<int>(rect.right, rect.left + w);
    rect.top += (oldH - h) / 2;
    rect.bottom = std::min<int>(rect.bottom, rect.top + h);
    return true;
}

bool CoverRectKeepAspect(CRect& rect, int aspectWidth, int aspectHeight)
{
    int w = 0;
    int h = 0;
    int oldW = rect.Width();
    int oldH = rect.Height();
    if (!FitSizeKeepAspect(oldW, oldH, aspectWidth, aspectHeight, w, h, 0))
        return false;
    // The gain is split to both sides, and the max keeps the old edges covered.
    rect.left -= (w - oldW) / 2;
    rect.right = std::max<int>(rect.right, rect.left + w);
    rect.top -= (h - oldH) / 2;
    rect.bottom = std::max<int>(rect.bottom, rect.top + h);
    return true;
}

long double RadiansToDeg(float radians)
{
    // The float argument is promoted, so the product is formed in long double; the same holds for
    // the factors below.
    return radians * 57.29582790879778L;
}

long double PointsToLogicalF(float points)
{
    return points * 3.5555556L;
}

long double LogicalToPointsF(float units)
{
    return units * 0.28125L;
}

long double MulOnePointFive(float value)
{
    return value * 1.5L;
}

long double MulTwoThirds(float value)
{
    return value * 0.6666667L;
}

namespace {
// The state of one IterateToTarget search: arguments are 64-bit so that the
// doubling steps cannot overflow before the range check stops them.
class CTargetSearch {
public:
    // Holds the function by reference; the object lives only inside one IterateToTarget call,
    // where that argument outlives it.
    CTargetSearch(int target, int low, int high, const std::function<int(int)>& f)
        : m_target(target), m_low(low), m_high(high), m_f(f)
    {
    }

    bool Eval(long long e, int& v)
    {
        if (m_evals >= kMaxIterations)
            return false;
        ++m_evals;
        // Callers keep e inside the int range (low, high), so the narrowing cannot lose bits.
        v = m_f(int(e));
        return true;
    }
    bool Inside(long long e) const { return e > m_low && e < m_high; }

    // Moves outward from e while the function keeps giving the target.
    long long Widen(long long e, int direction)
    {
        for (;;) {
            long long d = 1;
            int v = 0;
            while (Inside(e + direction * d) && Eval(e + direction * d, v) && v == m_target)
                d *= 2;
            if (d == 1)
                return e;
            e += direction * (d / 2);
        }
    }

    const int m_target;
    const long long m_low;
    const long long m_high;
    const std::function<int(int)>& m_f;
    int m_evals = 0;
};
} // namespace

// The function is treated as increasing: a value below the target moves e up. Example with f(e) =
// e, target 10, start 0: it visits 0, 1, 3, 7 and 15, overshoots, halves back to 11 and steps to
// 10, where it stops as found.
int IterateToTarget(int& value, int target, int widen, int low, int high, int start,
                    const std::function<int(int)>& function)
{
    if (!function)
        return kIterFailed;
    CTargetSearch s(target, low, high, function);
    long long e = start;
    long long prev = start;
    int prevV = 0;
    // Unused until the first step sets it, because step == 0 always takes the doubling branch.
    bool prevSide = false;
    long long step = 0;
    long long lastMove = 0;
    for (;;) {
        int v = 0;
        if (!s.Eval(e, v))
            return kIterFailed;
        if (v == target)
            break;
        bool side = v < target;
        if (step == 0 || side == prevSide) {
            step = step == 0 ? 1 : step * 2;
            prev = e;
            prevV = v;
            prevSide = side;
            e += side ? step : -step;
            lastMove = step;
            // Leaving the range fails before value is written.
            if (!s.Inside(e))
                return kIterFailed;
            continue;
        }
        // Overshoot: the target lies between prev and e.
        if (step == 1 || lastMove < 2) {
            bool prevNearer = std::llabs((long long)prevV - target) < std::llabs((long long)v - target);
            value = int(prevNearer ? prev : e);
            return kIterNearest;
        }
        // (prev - e) / 2 truncates toward zero, so mid lies half the gap from e.
        long long mid = e + (prev - e) / 2;
        lastMove = std::llabs(mid - e);
        prev = e;
        prevV = v;
        prevSide = side;
        e = mid;
        // Step 0 restarts the doubling at 1 from mid, in whichever direction mid's value asks for.
        step = 0;
    }
    // Widening happens only after an exact hit and spends what is left of the 50 evaluations.
    if (widen != kIterWidenNone)
        e = s.Widen(e, widen == kIterWidenUp ? 1 : -1);
    value = int(e);
    return kIterFound;
}
