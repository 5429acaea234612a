/*
 * Connects the rich text layer to the document. Installing sets the figure sizing hooks and text
 * services; resetting clears the shared width, advance and measuring-context caches and then
 * installs again.
 */
#include "richtext/RichTextState.h"

#include "richtext/CTextBlock.h"
#include "richtext/CharWidthTable.h"
#include "richtext/FigTextServicesImpl.h"
#include "richtext/FigureTextFit.h"
#include "richtext/MeasureDC.h"
#include "document/FigTextFitHook.h"

void InstallRichTextHooks()
{
    g_pfnSizeFigToText = &SizeFigToText;
    g_pfnFitFigToText = [](CKavoDoc& doc, CFigure& fig, const int margins[4]) {
        // The fitting hook passes the figure by pointer, with fixed flags and the caller's
        // margins.
        return FitFigToText(doc, &fig, 0, true, false, margins);
    };
    InstallFigTextServices();
}

void ResetRichTextState()
{
    ResetMarkupCharWidths();
    ResetSharedAdvances();
    ResetDisplayMeasureDC();
    InstallRichTextHooks();
}
