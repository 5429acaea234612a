#include "richtext/StyleTextMeasure.h"

#include "document/CKavoDoc.h"
#include "richtext/CTextBlock.h"
#include "shapes/CFigStyle.h"

TextFormatRec StyleTextFormat(const CFigStyle& style)
{
    TextFormatRec f;
    f.Init();
    f.font = style.m_props.m_font.m_lf;
    f.color = style.m_props.TextColor;
    f.align = style.m_props.TextFormat;
    f.SetFromMarkup(style.TextInits);
    return f;
}

CSize MeasureStyleText(const CKavoDoc* doc, const CFigStyle& style, const std::string& text)
{
    if (text.empty())
        return CSize(0, 0);
    CTextBlock block;
    LineSpacing spacing;
    if (doc) {
        spacing.kind = doc->m_nLineSpacingMode;
        spacing.value = doc->m_fLineSpacingValue;
    }
    if (!block.Layout(text, 0, StyleTextFormat(style), nullptr, true, true, spacing, 0))
        return CSize(0, 0);
    return block.GetExtent(false);
}
