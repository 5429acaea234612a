/*
 * Converts between visible character indexes and byte offsets in markup text, counts characters
 * and lines, and finds line ranges, caret stops, word boundaries and wrap points. Visible tokens
 * are characters and the non-character tokens that act as line breaks, hard or soft. Each query
 * rescans the text, either stepping a MarkupWalker or building the VisibleTokens list, so no state
 * is kept between calls. Soft breaks are passed over by caret moves and do not split words, so
 * rewrapping leaves word and caret logic unchanged. A negative count argument means the whole
 * visible list.
 */
#include "richtext/MarkupPositions.h"

#include "richtext/MarkupWalker.h"

#include <vector>

namespace {

// A negative count means every visible token; any other value is used as given, even past the
// list's end.
int CountOr(const std::vector<VisibleToken>& vis, int count)
{
    return count < 0 ? int(vis.size()) : count;
}

// An index outside the list gives Mk::End, so callers may look one step past either end without
// checking.
int KindAt(const std::vector<VisibleToken>& vis, int i)
{
    return i >= 0 && i < int(vis.size()) ? vis[size_t(i)].kind : Mk::End;
}

bool IsBlankAt(const std::vector<VisibleToken>& vis, int i)
{
    return KindAt(vis, i) == Mk::Char && vis[size_t(i)].ch == ' ';
}

bool WordClass(char ch) { return IsWordChar(ch); }

// Both range ends are boundaries, as is any edge next to a hard break. No boundary falls before a
// blank or a soft break, so a word keeps its trailing blanks. Otherwise a boundary follows a blank
// or a change of word class: "ab,c" has boundaries at 2 and 3, and "a b" has one at 2.
bool BoundaryAt(const std::vector<VisibleToken>& vis, int index, int count)
{
    if (index <= 0 || index >= count)
        return true;
    const int k = KindAt(vis, index), p = KindAt(vis, index - 1);
    if ((k != Mk::Char && k != Mk::SoftLine) || (p != Mk::Char && p != Mk::SoftLine))
        return true;
    if (k == Mk::SoftLine || IsBlankAt(vis, index))
        return false;
    if (p == Mk::Char) {
        if (vis[size_t(index - 1)].ch == ' ')
            return true;
        return WordClass(vis[size_t(index)].ch) != WordClass(vis[size_t(index - 1)].ch);
    }
    // After a soft break: a boundary when a blank stands before the break.
    return IsBlankAt(vis, index - 2);
}

// Returns the first boundary strictly after index, or count when none is found or index is out of
// range.
int NextBoundary(const std::vector<VisibleToken>& vis, int index, int count)
{
    if (index >= count || index < 0)
        return count;
    int i = index + 1;
    while (i < count && !BoundaryAt(vis, i, count))
        ++i;
    return i;
}

// Returns the first boundary strictly before index, or 0 when none is found or index is out of
// range.
int PrevBoundary(const std::vector<VisibleToken>& vis, int index, int count)
{
    if (index <= 0 || index > count)
        return 0;
    int i = index - 1;
    while (i > 0 && !BoundaryAt(vis, i, count))
        --i;
    return i;
}

// A wrap point is a non-blank character whose nearest token before it, soft breaks skipped, is a
// blank. In "ab cd" only index 3 qualifies.
bool WrapPointAt(const std::vector<VisibleToken>& vis, int index)
{
    if (KindAt(vis, index) != Mk::Char || vis[size_t(index)].ch == ' ')
        return false;
    int p = index - 1;
    while (KindAt(vis, p) == Mk::SoftLine)
        --p;
    return IsBlankAt(vis, p);
}

} // namespace

int CountMarkupChars(const std::string& text)
{
    MarkupWalker w(text);
    while (w.Step()) {
    }
    return w.count;
}

// Empty text has no lines; any other text has one, plus one for each visible hard or soft break,
// even when it holds only codes.
int CountMarkupLines(const std::string& text)
{
    if (text.empty())
        return 0;
    int lines = 1;
    MarkupWalker w(text);
    while (w.Step())
        if (w.visible && (w.kind == Mk::Line || w.kind == Mk::SoftLine))
            ++lines;
    return lines;
}

int CharIndexToOffset(const std::string& text, int index, bool beforeCodes)
{
    if (index < 0)
        return -1;
    MarkupWalker w(text);
    // Before codes: just after the previous visible token; before the first
    // character, just after the tables (or any other group) that precede it.
    int boundary = 0;
    while (w.Step()) {
        if (w.visible && w.index == index)
            return beforeCodes ? boundary : w.start;
        if (w.visible || (w.count == 0 && (w.preState != kScanText || !w.scanner.InText())))
            boundary = w.next;
    }
    // An index equal to the character count maps to the end of the text, where an append goes; a
    // larger index gives -1.
    return index == w.count ? w.next : -1;
}

int OffsetToCharIndex(const std::string& text, int offset)
{
    MarkupWalker w(text);
    while (w.Step()) {
        // Only the exact start of a token matches, and an offset inside a token gives -1. The end
        // of the text maps to the character count.
        if (w.start == offset)
            return w.visible ? w.index : -1;
        if (w.start > offset)
            return -1;
    }
    return offset == w.next ? w.count : -1;
}

int TokenAtCharIndex(const std::string& text, int index, char& ch)
{
    ch = 0;
    if (index < 0)
        return Mk::End;
    MarkupWalker w(text);
    while (w.Step())
        if (w.visible && w.index == index) {
            ch = w.ch;
            return w.kind;
        }
    return Mk::End;
}

int LineOfCharIndex(const std::string& text, int index)
{
    const std::vector<VisibleToken> vis = VisibleTokens(text);
    if (index < 0 || index > int(vis.size()))
        return 0;
    int line = 0;
    for (int i = 0; i < index; ++i)
        if (vis[size_t(i)].kind != Mk::Char)
            ++line;
    return line;
}

// Skips groups that follow each other at the very start, counting depth until each one closes.
// Returns -1 when a group never closes.
int SkipLeadingGroups(const std::string& text)
{
    const char* p = text.c_str();
    int offset = 0;
    char ch;
    int param, length;
    while (NextMarkupToken(p + offset, ch, param, length) == Mk::GroupOpen) {
        int depth = 0;
        int kind;
        do {
            kind = NextMarkupToken(p + offset, ch, param, length);
            if (kind == Mk::End)
                return -1;
            depth += kind == Mk::GroupOpen ? 1 : kind == Mk::GroupClose ? -1 : 0;
            offset += length;
        } while (depth > 0);
    }
    return offset;
}

int LineStartOffset(const std::string& text, int line, bool zeroForFirst)
{
    if (line < 0)
        return -1;
    const int lead = SkipLeadingGroups(text);
    if (line == 0)
        return zeroForFirst ? 0 : (lead < 0 ? 0 : lead);
    MarkupWalker w(text);
    int breaks = 0;
    while (w.Step())
        if (w.visible && w.kind != Mk::Char && w.start >= lead && ++breaks == line)
            return w.next;
    return -1;
}

int LineStartCharIndex(const std::string& text, int line)
{
    int offset = LineStartOffset(text, line, false);
    if (offset < 0)
        return -1;
    // Control words (and hidden groups) may stand between the break and the
    // line's first visible token: step over them a token at a time.
    const char* p = text.c_str();
    int index;
    // Reaching the end without finding a visible token gives the character count, so an empty last
    // line starts after the final character.
    while ((index = OffsetToCharIndex(text, offset)) < 0) {
        char ch;
        int param, length;
        if (NextMarkupToken(p + offset, ch, param, length) == Mk::End || length <= 0)
            return CountMarkupChars(text);
        offset += length;
    }
    return index;
}

// last is the index of the break that ends the line, or the count for the final line; false when
// either end is -1.
bool GetLineCharRange(const std::string& text, int line, int& first, int& last)
{
    first = LineStartCharIndex(text, line);
    last = LineEndCharIndex(text, line);
    return first >= 0 && last >= 0;
}

int LineEndCharIndex(const std::string& text, int line)
{
    if (line < 0)
        return -1;
    const std::vector<VisibleToken> vis = VisibleTokens(text);
    int current = 0;
    for (size_t i = 0; i < vis.size(); ++i)
        if (vis[i].kind != Mk::Char && current++ == line)
            return int(i);
    return current == line ? int(vis.size()) : -1;
}

int NextCaretPos(const std::string& text, int index, int count)
{
    const std::vector<VisibleToken> vis = VisibleTokens(text);
    count = CountOr(vis, count);
    if (index >= count || index < 0)
        return count;
    int i = index + 1;
    // The caret never rests on a soft break: moving forward skips over any soft breaks.
    while (i < count && KindAt(vis, i) == Mk::SoftLine)
        ++i;
    return i;
}

int PrevCaretPos(const std::string& text, int index)
{
    if (index <= 0)
        return 0;
    const std::vector<VisibleToken> vis = VisibleTokens(text);
    // An index past the list is clamped first, so the step back lands on the last token.
    int i = std::min(index, int(vis.size())) - 1;
    while (i > 0 && KindAt(vis, i) == Mk::SoftLine)
        --i;
    return i < 0 ? 0 : i;
}

bool IsWordChar(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

bool IsWordBoundary(const std::string& text, int index, int count)
{
    const std::vector<VisibleToken> vis = VisibleTokens(text);
    return BoundaryAt(vis, index, CountOr(vis, count));
}

int NextWordBoundary(const std::string& text, int index, int count)
{
    const std::vector<VisibleToken> vis = VisibleTokens(text);
    return NextBoundary(vis, index, CountOr(vis, count));
}

int PrevWordBoundary(const std::string& text, int index, int count)
{
    const std::vector<VisibleToken> vis = VisibleTokens(text);
    return PrevBoundary(vis, index, CountOr(vis, count));
}

void GetWordRange(const std::string& text, int index, int& start, int& end, bool trimEnd, int count)
{
    const std::vector<VisibleToken> vis = VisibleTokens(text);
    count = CountOr(vis, count);
    const bool lineEnd = index >= count || KindAt(vis, index) == Mk::Line;
    // At a boundary that is not a line end, the word starting at index is chosen; otherwise, the
    // word around or before index is. In "ab cd", index 3 gives 3..5 and index 1 gives 0..3, which
    // trimEnd cuts to 0..2.
    if (BoundaryAt(vis, index, count) && !lineEnd) {
        end = NextBoundary(vis, index, count);
        start = PrevBoundary(vis, end, count);
    } else {
        start = PrevBoundary(vis, index, count);
        end = NextBoundary(vis, start, count);
    }
    if (trimEnd)
        while (end > start && (IsBlankAt(vis, end - 1) || KindAt(vis, end - 1) == Mk::SoftLine))
            --end;
}

bool IsInsideWord(const std::string& text, int index, int count)
{
    const std::vector<VisibleToken> vis = VisibleTokens(text);
    count = CountOr(vis, count);
    if (index <= 0 || index >= count)
        return false;
    // Soft breaks on both sides are skipped, so a word broken by a soft break still counts as one
    // word.
    int after = index;
    while (KindAt(vis, after) == Mk::SoftLine)
        ++after;
    int before = index - 1;
    while (KindAt(vis, before) == Mk::SoftLine)
        --before;
    auto wordChar = [&](int i) {
        return KindAt(vis, i) == Mk::Char && vis[size_t(i)].ch != ' ' && IsWordChar(vis[size_t(i)].ch);
    };
    return wordChar(after) && wordChar(before);
}

bool IsWrapPoint(const std::string& text, int index)
{
    return WrapPointAt(VisibleTokens(text), index);
}

void FindWrapPointBefore(const std::string& text, int& index)
{
    const std::vector<VisibleToken> vis = VisibleTokens(text);
    // Searches down to index 1, never 0; index stays unchanged when no wrap point is found.
    for (int i = index; i >= 1; --i)
        if (WrapPointAt(vis, i)) {
            index = i;
            return;
        }
}
