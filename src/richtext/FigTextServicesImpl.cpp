// The rich-text services the document's property application uses
// (document/FigTextServices.h), installed by InstallRichTextHooks.
#include "richtext/FigTextServicesImpl.h"

#include "document/CFigure.h"
#include "document/FigTextServices.h"
#include "richtext/FigureTextFit.h"
#include "richtext/FigureTextNormalize.h"
#include "richtext/MarkupBuilder.h"
#include "richtext/StyleTextMeasure.h"
#include "richtext/TextFitting.h"
#include "richtext/TextUtils.h"
#include "shapes/CFigStyle.h"

#include <vector>

namespace {

// Each attribute bit set in attrs adds the markup word kinds it covers; each alignment bit brings
// three kinds. With no listed bit set the result is empty.
std::vector<int> KindsOf(unsigned attrs)
{
    std::vector<int> kinds;
    auto add = [&](unsigned bit, std::initializer_list<int> k) {
        if (attrs & bit)
            kinds.insert(kinds.end(), k);
    };
    add(kTextAttrSize, {Mk::FontSize});
    add(kTextAttrBold, {Mk::Bold});
    add(kTextAttrItalic, {Mk::Italic});
    add(kTextAttrColor, {Mk::ColorIndex});
    add(kTextAttrHAlign, {Mk::AlignLeft, Mk::AlignRight, Mk::AlignCenter});
    add(kTextAttrVAlign, {Mk::VAlignTop, Mk::VAlignBottom, Mk::VAlignCenter});
    add(kTextAttrFace, {Mk::FontWithName});
    add(kTextAttrUnderline, {Mk::Underline});
    return kinds;
}

// Returns true only when the text differs from its copy taken before any change. Empty text or no
// kinds returns false at once.
bool RewriteMarkup(std::string& text, unsigned attrs, int limit)
{
    const std::vector<int> kinds = KindsOf(attrs);
    if (kinds.empty() || text.empty())
        return false;
    const std::string before = text;
    bool colorRemoved = false, fontRemoved = false;
    // The color and font tables are compacted only when the removal took out a word of that kind.
    if (RemoveMarkupTokensAll(text, colorRemoved, fontRemoved, kinds)) {
        // Entries no word refers to any more leave the tables.
        if (colorRemoved)
            CompactMarkupColorTable(text, limit, false);
        if (fontRemoved)
            CompactMarkupFontTable(text, limit, false);
    }
    // The cut applies even when nothing was removed, so a text of 120 characters with a limit of
    // 100 is cut to 100 and the function returns true.
    if (int(text.size()) > limit)
        text.resize(size_t(limit));
    return text != before;
}

bool ReflowFigText(CFigure& fig)
{
    // Only figures with the reflow flag are touched. Text rotated by 900 or 2700 is fitted as
    // vertical text.
    if (!(fig.m_props.Behavior.low & kFigFlagReflowText))
        return false;
    bool any = false;
    const bool vertical = fig.m_nTextRotate == 900 || fig.m_nTextRotate == 2700;
    for (int area = 0; area < fig.GetTextAreaCount(); ++area) {
        std::string section = GetTextSection(fig.m_strText, area);
        CRect box;
        if (section.empty() || !fig.GetTextAreaRect(area, box))
            continue;
        const TextFormatRec format = FigureSectionFormat(fig, area);
        int caret = 0, selStart = 0, selEnd = 0;
        bool changed = false;
        // Areas that are empty, have no rectangle, fail to fit, or fit without change are skipped.
        if (!FitTextToArea(section, box, format, vertical, caret, selStart, selEnd, changed) || !changed)
            continue;
        // The whole text is rebuilt with this section replaced. It is checked against kMaxText
        // before it is assigned, so an area whose result is too long leaves the figure's text as
        // it was.
        const std::string text = ReplaceTextSection(fig.m_strText, area, section);
        if (text.size() > CFigure::kMaxText)
            continue;
        fig.m_strText = text;
        any = true;
    }
    return any;
}

bool SizeForText(const CFigure& fig, CRect& out)
{
    return CalcSizeForText(fig, out, 1, nullptr);
}

bool ResizeFigToText(CFigure& fig)
{
    return ResizeToText(fig, false, nullptr);
}

} // namespace

void InstallFigTextServices()
{
    // Fills the shared service table. GetFigTextServices callers reach these functions only after
    // this has run. styleTextExtent passes no device context when it measures the style's default
    // text.
    FigTextServices& s = GetFigTextServices();
    s.rewriteMarkup = &RewriteMarkup;
    s.lineBreaksToSoft = &ConvertLineBreaksToSoft;
    s.softBreaksToLines = &ConvertSoftBreaksToLines;
    s.reflowText = &ReflowFigText;
    s.sizeForText = &SizeForText;
    s.resizeToText = &ResizeFigToText;
    s.normalizeText = &NormalizeFigureText;
    s.styleTextExtent = [](const CFigStyle& style) { return MeasureStyleText(nullptr, style, style.DefaultText); };
}
