#pragma once
// A text measured in the look of a figure or label style: the style
// samples and the size of a new label of a style.
#include "platform/CRect.h"
#include "richtext/TextFormatRec.h"

#include <string>

class CFigProps;
class CFigStyle;
class CKavoDoc;

// The base text format of a figure: its font, colour and alignment, then
// the leading words of its format markup.
TextFormatRec FigTextFormat(const CFigProps& props, const std::string& formats);
TextFormatRec StyleTextFormat(const CFigStyle& style);

// The extent of the text laid out as one block in the style's format, with
// the document's line spacing (single without a document); 0 x 0 for an
// empty text or a failed layout.
CSize MeasureStyleText(const CKavoDoc* doc, const CFigStyle& style, const std::string& text);
// The same in a figure's look with its format markup.
CSize MeasureFigText(const CKavoDoc* doc, const CFigProps& props, const std::string& formats,
                     const std::string& text);
