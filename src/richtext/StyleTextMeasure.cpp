/*
 * Builds the text format for a figure or style and measures a text laid out in it. The figure's
 * properties set the font, colour and alignment first. The style variants pass on the style's
 * properties and initial markup.
 */
#include "richtext/StyleTextMeasure.h"

#include "document/CKavoDoc.h"
#include "richtext/CTextBlock.h"
#include "shapes/CFigStyle.h"

TextFormatRec FigTextFormat(const CFigProps& props, const std::string& formats)
{
    TextFormatRec f;
    f.Init();
    f.font = props.m_font.m_lf;
    f.color = props.TextColor;
    f.align = props.TextFormat;
    // Markup is applied last, so its words override the font, colour and alignment taken from the
    // properties.
    f.SetFromMarkup(formats);
    return f;
}

TextFormatRec StyleTextFormat(const CFigStyle& style)
{
    return FigTextFormat(style.m_props, style.TextInits);
}

CSize MeasureFigText(const CKavoDoc* doc, const CFigProps& props, const std::string& formats,
                     const std::string& text)
{
    if (text.empty())
        return CSize(0, 0);
    CTextBlock block;
    LineSpacing spacing;
    // Without a document, the spacing stays at its default.
    if (doc) {
        spacing.kind = doc->m_nLineSpacingMode;
        spacing.value = doc->m_fLineSpacingValue;
    }
    if (!block.Layout(text, 0, FigTextFormat(props, formats), nullptr, true, true, spacing, 0))
        return CSize(0, 0);
    return block.GetExtent(false);
}

CSize MeasureStyleText(const CKavoDoc* doc, const CFigStyle& style, const std::string& text)
{
    return MeasureFigText(doc, style.m_props, style.TextInits, text);
}
