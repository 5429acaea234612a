/*
 * Decides how a figure is created with the mouse. The rules cover whether a style is sized by
 * dragging or by its text, and which flags the rubber-band figure gets during and after creation.
 * They also say which stock kinds create on the press and which handle the creation drag holds.
 * Others tell when a drag has gone far enough, when the result is too small, and what default
 * texts a Decision style gets.
 */
#include "editing/CreateFigRules.h"

#include "document/CFigure.h"
#include "richtext/TextUtils.h"

#include <cstdlib>

CreateStyleMode CreateModeForStyle(const std::string& symbolName, int defaultWidth, int defaultHeight)
{
    CreateStyleMode m;
    m.dragToSize = defaultWidth == 0 || defaultHeight == 0;
    // A name starting with '[' sizes from the text and by dragging once the default width is at
    // least 8 or the height is above 8. For example, 8 by 0 qualifies, and 7 by 8 does not.
    if (!symbolName.empty() && symbolName[0] == '[' && (defaultWidth >= 8 || defaultHeight > 8))
        m.sizeFromText = m.dragToSize = true;
    return m;
}

FigFlagSet RubberFigFlags(FigFlagSet flags, bool sizeFromText)
{
    SetExclusiveFlag(flags, sizeFromText ? 1 : 2, 0, true);
    SetExclusiveFlag(flags, sizeFromText ? 32 : 16, 0, true);
    return flags;
}

FigFlagSet RubberFigMadeFlags(FigFlagSet flags, bool hasText)
{
    flags.low &= ~DWORD(128 | 64);
    flags.low |= 0x200000;
    if (!hasText)
        flags.low &= ~DWORD(128 | 256);
    return flags;
}

bool CreatesOnPress(int stockKind)
{
    switch (stockKind) {
    case 11: case 56: case 13: case 41: case 45: case 46: case 24: return true;
    default: return false;
    }
}

int CreateHandleFor(bool trunkDiagrams, bool dragToSize, FigFlagSet styleFlags, int defaultWidth,
                    int defaultHeight)
{
    // Handle 9 is used unless trunk diagrams are on, the style is not drag-sized, high flag 4 is
    // set and 512 is clear. In that case a default wider than it is tall gets 8, and any other
    // gets 6: 40 by 20 gives 8, 20 by 20 gives 6.
    if (!trunkDiagrams || dragToSize || !(styleFlags.high & 4) || (styleFlags.high & 512))
        return 9;
    return defaultHeight < defaultWidth ? 8 : 6;
}

bool PassedCreateThreshold(const CPoint& pressClient, const CPoint& client, int doubleClickWidth)
{
    // With a double-click width of 4, a move of 8 on either axis passes and 7 does not.
    const int limit = 2 * doubleClickWidth;
    return std::abs(client.x - pressClient.x) >= limit || std::abs(client.y - pressClient.y) >= limit;
}

bool CreateTooSmall(const CRect& rc, bool sizeFromText, const CSize& textMin)
{
    if (rc.Width() < kMinCreateSide || rc.Height() < kMinCreateSide)
        return true;
    // When sized from text, a side equal to the text minimum also counts as too small.
    return sizeFromText && (rc.Width() <= textMin.cx || rc.Height() <= textMin.cy);
}

bool DescribeCreateBySize(const CRect& rc, int doubleClickWidth)
{
    return std::abs(rc.Width()) > doubleClickWidth && std::abs(rc.Height()) > doubleClickWidth;
}

bool ApplyDecisionTexts(const std::string& styleName, std::string& text, std::string& secondText,
                        const std::string& decisionText)
{
    // Only a style whose name begins with Decision, with a text that passes the separator test,
    // gets the decision texts. The second text is then cleared.
    if (styleName.compare(0, 8, "Decision") != 0)
        return false;
    if (!ConsistsOfSubString(text, CFigure::kSectionSeparator))
        return false;
    text = decisionText.empty() ? "\\sect y\\sect n" : decisionText;
    secondText.clear();
    return true;
}
