// The texts of a figure: two strings split into areas by "\sect ".
#include "document/CFigure.h"
#include "document/FigTextServices.h"

#include "core/TextStrings.h"
#include "shapes/CFigSymbol.h"

namespace {
// The length of the section separator; every step over a break advances by this many characters.
constexpr size_t kSepLen = 6;

// Cuts the text at each section break into its parts. When no further break is found, the rest
// becomes the last part, even if empty, so n breaks always give n + 1 parts.
std::vector<std::string> SplitSections(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = FindSectionBreak(text, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + kSepLen;
    }
}

// Truncates to at most limit characters; shorter strings come back unchanged.
std::string Cut(const std::string& s, size_t limit)
{
    return s.size() > limit ? s.substr(0, limit) : s;
}
} // namespace

std::string GetTextSection(const std::string& text, int area)
{
    if (area < 0)
        return text;
    const std::vector<std::string> parts = SplitSections(text);
    // A negative area means the whole text. An area past the last part yields an empty string
    // rather than failing.
    return size_t(area) < parts.size() ? parts[size_t(area)] : std::string();
}

// Builds a new text with one section swapped out. Missing sections up to the area are added empty,
// so text "a" with area 2 and section "c" becomes "a", separator, "", separator, "c".
std::string ReplaceTextSection(const std::string& text, int area, const std::string& section)
{
    if (area < 0)
        return section;
    // An empty text counts as one empty section, so area 0 replaces it without adding a separator.
    std::vector<std::string> parts = text.empty() ? std::vector<std::string>{""} : SplitSections(text);
    while (parts.size() <= size_t(area))
        parts.emplace_back();
    parts[size_t(area)] = section;
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += CFigure::kSectionSeparator;
        out += parts[i];
    }
    return out;
}

bool IsOnlySeparators(const std::string& text)
{
    // Compares one separator-length slice at a time. A trailing fragment shorter than the
    // separator fails the compare, and an empty text answers true.
    for (size_t i = 0; i < text.size(); i += kSepLen)
        if (text.compare(i, kSepLen, CFigure::kSectionSeparator) != 0)
            return false;
    return true;
}

void CFigure::SetText(const std::string& text, const std::string& secondText, int area)
{
    if (area < 0) {
        m_strText = Cut(text, kMaxText);
        m_strSecondText = Cut(secondText, kMaxSecondText);
        return;
    }
    // An area beyond the limit leaves both texts untouched.
    if (area >= kMaxTextAreas)
        return;
    const std::string first = ReplaceTextSection(m_strText, area, text);
    // If the rebuilt first text would be too long, the whole call is dropped, and the second text
    // is not changed either.
    if (first.size() > kMaxText)
        return;
    m_strText = first;
    // The second text only takes sections when the figure has two or more text areas. If its
    // rebuilt form is too long, the old second text silently stays.
    if (GetTextAreaCount() >= 2) {
        const std::string second = ReplaceTextSection(m_strSecondText, area, secondText);
        if (second.size() <= kMaxSecondText)
            m_strSecondText = second;
    }
    // Clearing the only filled section leaves no bare separators behind.
    if (text.empty() && IsOnlySeparators(m_strText))
        m_strText.clear();
}

void CFigure::GetText(std::string& text, std::string& secondText, int area) const
{
    text.clear();
    secondText.clear();
    // Both strings empty means there is nothing to split, so both outputs stay empty.
    if (m_strText.empty() && m_strSecondText.empty())
        return;
    text = GetTextSection(m_strText, area);
    secondText = GetTextSection(m_strSecondText, area);
}

// Only the first text is read; the second text is ignored.
void CFigure::GetPlainText(std::string& out, int area) const
{
    out = GetTextSection(m_strText, area);
}

bool CFigure::HasText() const
{
    return !m_strText.empty() && !IsOnlySeparators(m_strText);
}

// Returns true only when the normalize service ran, succeeded and produced a different text that
// still fits. Any other outcome leaves m_strText as it was.
bool CFigure::NormalizeText()
{
    const FigTextServices& svc = GetFigTextServices();
    if (IsStyleBlank() || !HasText() || !svc.normalizeText)
        return false;
    std::string text = m_strText;
    if (!svc.normalizeText(*this, text) || text.size() > kMaxText || text == m_strText)
        return false;
    m_strText = std::move(text);
    return true;
}

int CFigure::GetTextAreaCount() const
{
    // A figure with a picture has no text areas, whatever its symbol declares.
    if (HasPicture())
        return 0;
    const CFigSymbol* symbol = GetSymbol();
    return symbol ? symbol->m_nTextBoxes : 0;
}
