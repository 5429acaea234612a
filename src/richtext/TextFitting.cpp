/*
 * Wraps markup text to a width by inserting soft breaks and sizes figures to fit their text.
 * CountFittingPositions measures character widths with a scanner bound to a device context.
 * MeasureFirstLines moves a line's end back to a wrap point. FitTextToArea then walks line by
 * line, removes the old soft breaks inside each line and inserts one where the next line must
 * start, shifting the caret and selection with every edit.
 */
#include "richtext/TextFitting.h"

#include "richtext/CTextBlock.h"
#include "richtext/CharWidthTable.h"
#include "richtext/MarkupBuilder.h"
#include "richtext/MarkupPositions.h"
#include "richtext/MarkupScanner.h"
#include "richtext/MarkupWalker.h"
#include "richtext/MeasureDC.h"
#include "core/NumericHelpers.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "shapes/CFigSymbol.h"

#include <climits>

namespace {

LOGFONT BaseFont(const TextFormatRec& format, const MarkupScanner& s)
{
    // A format with no font height falls back to the scanner's base font.
    return format.font.lfHeight != 0 ? format.font : s.baseFont;
}

void ShiftIndexes(int& caret, int& selStart, int& selEnd, int from, bool inclusive, int delta)
{
    // inclusive also moves a value that equals from: an insertion at the caret pushes it after the
    // new token, but a deletion only moves values after it.
    for (int* v : {&caret, &selStart, &selEnd})
        if (inclusive ? *v >= from : *v > from)
            *v += delta;
}

} // namespace

int CountFittingPositions(const std::string& text, int first, const TextFormatRec& format, CDC* dc, int width,
                          bool& overflow)
{
    overflow = false;
    MarkupScanner s;
    s.Init(&format);
    // The font is forced in once so that widths are right even before any control word changes it.
    s.BeginDC(dc, BaseFont(format, s));
    s.UpdateDCFont(true);
    const ABC* abc = MarkupCharWidths();
    int index = 0, n = 0;
    int64_t sum = 0;
    ScannedToken t;
    // Scanning starts at offset 0 so formatting before first applies. Positions are counted from
    // first until a hard break or a character that overflows. A non-character break counts as a
    // position of zero width.
    for (int offset = 0; ScanTokenAt(text.c_str(), offset, s, t); offset += t.length) {
        const int kind = t.kind;
        const char ch = t.ch;
        if (!t.inText)
            continue;
        if (t.anyChange)
            s.UpdateDCFont(false);
        if (!Mk::IsVisible(kind))
            continue;
        if (index++ < first)
            continue;
        if (kind == Mk::Line)
            break;
        if (kind == Mk::Char) {
            const ABC& a = abc[static_cast<unsigned char>(ch)];
            const int w = a.abcA + int(a.abcB) + a.abcC;
            // Blanks never overflow, so spaces may hang past the width and stay on the line they
            // end.
            if (ch != ' ' && sum + w > width) {
                overflow = true;
                break;
            }
            sum += w;
        }
        ++n;
    }
    s.EndDC();
    return n;
}

int MeasureFirstLines(const std::string& text, const TextFormatRec& format, int widthLimit, int first)
{
    bool overflow = false;
    int n = CountFittingPositions(text, first, format, DisplayMeasureDC(), widthLimit, overflow);
    // A line that overflows breaks at its last wrap point, when there is one
    // after the line's start.
    if (overflow) {
        // The search starts at the character that did not fit. With room for "ab c" in "ab cd", n
        // is 4, the wrap point found is 3, and the line becomes "ab ".
        int wrap = first + n;
        FindWrapPointBefore(text, wrap);
        // A wrap point at first itself is refused, so an over-long word is cut at the width rather
        // than giving an empty line.
        if (wrap > first && wrap <= first + n)
            n = wrap - first;
    }
    char ch;
    if (n > 0 && TokenAtCharIndex(text, first + n - 1, ch) == Mk::SoftLine)
        --n;
    return n;
}

bool FitTextToArea(std::string& text, const RECT& rect, const TextFormatRec& format, bool vertical, int& caret,
                   int& selStart, int& selEnd, bool& changed)
{
    changed = false;
    const int width = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    int first = 0;
    char ch;
    for (int guard = 0; guard <= 2 * kMarkupTextLimit + 2; ++guard) {
        int n = MeasureFirstLines(text, format, width, first);
        // One character is always taken, so a character wider than the area still moves the loop
        // forward.
        if (n == 0 && TokenAtCharIndex(text, first, ch) == Mk::Char)
            n = 1;
        for (int i = first; i < first + n;) {
            if (TokenAtCharIndex(text, i, ch) != Mk::SoftLine) {
                ++i;
                continue;
            }
            DeleteTokenAt(text, CharIndexToOffset(text, i, false));
            --n;
            changed = true;
            ShiftIndexes(caret, selStart, selEnd, i, false, -1);
        }
        const int kind = TokenAtCharIndex(text, first + n, ch);
        // A hard break or a kept soft break at the line's end is stepped over by first += n + 1
        // just as an inserted one is.
        if (kind == Mk::End)
            break;
        if (kind == Mk::Char) {
            // A text too long for one more break keeps the lines wrapped so
            // far; the rest stays as it was, every character kept.
            if (!InsertStringAt(text, first + n, "\\softline ", kMarkupTextLimit, true))
                break;
            ShiftIndexes(caret, selStart, selEnd, first + n, true, 1);
            changed = true;
        }
        first += n + 1;
    }
    const int count = CountMarkupChars(text);
    // A soft break at the very end would only add an empty line.
    if (count > 0 && TokenAtCharIndex(text, count - 1, ch) == Mk::SoftLine) {
        DeleteTokenAt(text, CharIndexToOffset(text, count - 1, false));
        changed = true;
        ShiftIndexes(caret, selStart, selEnd, count - 1, true, -1);
    }
    // A caret left on a soft break moves past it, to a position where a caret may rest.
    if (TokenAtCharIndex(text, caret, ch) == Mk::SoftLine)
        ++caret;
    return true;
}

namespace {

int FigSizeForTextSize(const CFigure& fig, int section, int wanted, bool additive, bool height)
{
    // A zero target gives 0, and a figure without a text area gives -1.
    if (wanted == 0)
        return 0;
    CRect textRect;
    if (!fig.GetTextAreaRect(section, textRect))
        return -1;
    const int textSize = height ? textRect.Height() : textRect.Width();
    const int figSize = height ? fig.m_rect.Height() : fig.m_rect.Width();
    int guess;
    // The start guess scales or shifts the figure size. With figure 100, text 80 and target 120,
    // the additive guess is 140 and the scaled one is 150.
    if (textSize == 0)
        guess = figSize;
    else if (figSize == 0)
        guess = wanted;
    else if (additive)
        guess = figSize + (wanted - textSize);
    else
        guess = int(int64_t(wanted) * figSize / textSize);
    const CFigSymbol* symbol = fig.GetSymbol();
    const int oversize = fig.m_pDoc && fig.m_pDoc->IsOversizeTextRect() ? 1 : 0;
    // Each trial sets the figure's height or width to the size and reads the symbol's text box; it
    // gives 0 without a symbol or box.
    auto trial = [&](int size) {
        if (!symbol)
            return 0;
        CRect r = fig.m_rect;
        if (height)
            r.bottom = r.top + size;
        else
            r.right = r.left + size;
        CRect box;
        if (!symbol->GetTextBoxRect(section, r, box, oversize))
            return 0;
        return height ? box.Height() : box.Width();
    };
    int value = guess;
    const int rc = IterateToTarget(value, wanted, kIterWidenNone, 0, 25600, guess, trial);
    // Unless the search ends found or nearest, the start guess is returned.
    return rc == kIterFound || rc == kIterNearest ? value : guess;
}

} // namespace

int FigWidthForTextWidth(const CFigure& fig, int section, int wantedWidth, bool additive)
{
    return FigSizeForTextSize(fig, section, wantedWidth, additive, false);
}

int FigHeightForTextHeight(const CFigure& fig, int section, int wantedHeight, bool additive)
{
    return FigSizeForTextSize(fig, section, wantedHeight, additive, true);
}
