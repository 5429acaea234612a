/*
 * Draws one figure from its ShapeDrawAttrs. DrawFigShape rejects empty, clipped-out or contentless
 * figures, can snap glyph kinds to device pixels, then either plays the picture or runs the
 * FigShapePasses passes, the marker glyph, a nested sub-symbol and the texts, and finally frames
 * the text boxes. Texts go through a renderer function kept in a file-level pointer set by
 * SetFigTextRenderer; until one is set, no text is drawn. DrawSubSymbol calls DrawFigShape again
 * with a copy of the attributes whose sub-symbol is cleared, so nesting stops after one level.
 */
#include "render/FigShapeDraw.h"

#include "core/NumericHelpers.h"
#include "graphics/CDCSave.h"
#include "graphics/DashPattern.h"
#include "graphics/DrawGrid.h"
#include "graphics/MetaRecolour.h"
#include "platform/CDC.h"
#include "platform/CGraphics.h"
#include "platform/GdiObjects.h"
#include "render/ArgbBitmaps.h"
#include "render/FigGlyphs.h"
#include "render/FigShapePasses.h"
#include "render/PicturePlay.h"
#include "richtext/TextUtils.h"
#include "shapes/CFigSymbol.h"
#include "shapes/OutlineDraw.h"

#include <algorithm>

namespace {

FigTextRenderFn g_textRenderer = nullptr;

// The markup token that splits the text, and the formats, into one piece per text box.
constexpr const char* kSectionBreak = "\\sect ";
// The corner marks shown in place of a picture have arms a fifth of the rectangle's shorter side.
constexpr int kPictureCornerDivisor = 5;

// Rectangles that only touch count as overlapping.
bool Meets(const RECT& a, const RECT& b)
{
    // Compares closed intervals, so shared edges count.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

RECT Widened(const RECT& r)
{
    // Grows the right and bottom by one; applied to both the figure and the clip rectangle before
    // they are compared.
    return RECT{r.left, r.top, r.right + 1, r.bottom + 1};
}

// Glyph kinds drawn in device pixels keep their regular shape.
CRect SnapToDevice(CDC& dc, const RECT& r, int kind)
{
    POINT c{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    SIZE s{r.right - r.left, r.bottom - r.top};
    const bool square = s.cx == s.cy;
    dc.LPtoDP(&c);
    dc.LPtoDP(&s);
    // Rounding can make a square unequal; the larger side loses one, so 13 by 12 becomes 12 by 12.
    if (square && s.cx != s.cy)
        (s.cx > s.cy ? s.cx : s.cy) -= 1;
    // For these kinds an even width and height both drop by one, so 12 by 12 becomes 11 by 11.
    if ((kind == 165 || kind == 166 || kind == 169 || kind == 170) && s.cx % 2 == 0)
        --s.cx, --s.cy;
    // Rebuilt around the mapped centre, starting half the size left of and above it.
    return CRect(c.x - s.cx / 2, c.y - s.cy / 2, c.x - s.cx / 2 + s.cx, c.y - s.cy / 2 + s.cy);
}

void DrawPicture(CGraphics* graphics, CDC* dc, const RECT& rect, const ShapeDrawAttrs& a, bool small)
{
    // A small figure shows its picture even in draw modes 0 and 4.
    const bool showPicture = (a.m_drawMode != 0 && a.m_drawMode != 4) || small;
    // Feedback (mode 2) inverts its marks whether or not the picture is there.
    if ((!showPicture || !a.m_pictureData) && a.m_drawMode != 2) {
        // The placeholder corner marks use the line width, but never less than 1.
        const int width = std::max(a.m_lineWidth, 1);
        if (graphics) {
            CGpPen pen;
            pen.color = ColorRefToARGB(a.m_borderColor);
            pen.width = float(width);
            DrawCornerMarks(graphics, &pen, nullptr, rect, kPictureCornerDivisor);
        } else if (dc) {
            CPen pen(PS_SOLID, width, a.m_borderColor);
            CPen* old = dc->SelectObject(&pen);
            DrawCornerMarks(nullptr, nullptr, dc, rect, kPictureCornerDivisor);
            dc->SelectObject(old);
        }
        return;
    }
    if (a.m_drawMode == 2) {
        CDC* target = graphics ? graphics->GetDC() : dc;
        // R2_NOT inverts what it covers, so drawing the same marks again restores the pixels; the
        // old mode is put back before returning.
        const int old = target->SetROP2(R2_NOT);
        if (a.m_gdipFigure && a.m_pictureData) {
            CDCSave save(*target);
            target->SelectStockObject(NULL_BRUSH);
            target->SelectStockObject(BLACK_PEN);
            target->Rectangle(&rect);
        } else {
            DrawCornerMarks(nullptr, nullptr, target, rect, kPictureCornerDivisor);
        }
        target->SetROP2(old);
        return;
    }
    // Output kinds 3 and 4, which DrawTexts treats as metafiles, never get transparency.
    const bool transparency = a.m_pictureFlag && a.m_outputKind != 3 && a.m_outputKind != 4;
    const COLORREF colour = a.m_fill.m_nKind == 0 ? NO_COLOR : a.m_fill.m_crColor1;
    HGLOBAL picture = a.m_pictureData;
    // Magenta keys a bitmap's transparent pixels; printers and metafiles show
    // them as white paper: every one of them in the shape drawing, only the
    // background reaching the edges in the anti-aliased figure drawing. A
    // bitmap that cannot be converted is left out.
    HGLOBAL converted = nullptr;
    if (a.m_pictureKind == 1 && a.m_outputKind >= 2 && a.m_outputKind <= 4) {
        picture = converted = a.m_gdipFigure ? FloodFillBorderColor(picture, RGB(255, 0, 255), RGB(255, 255, 255))
                                             : ReplaceDibColor(picture, RGB(255, 0, 255), RGB(255, 255, 255));
        if (!converted)
            return;
    }
    const QRectF r(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // Without a graphics object, the device context is wrapped in a temporary CGraphics for
    // playing.
    if (graphics) {
        PlayPicture(graphics, picture, a.m_pictureKind, r, transparency, a.m_pictureBackColor, colour,
                    a.m_outputKind == 3, int(a.m_flags));
    } else if (dc) {
        CGraphics g(dc);
        PlayPicture(&g, picture, a.m_pictureKind, r, transparency, a.m_pictureBackColor, colour,
                    a.m_outputKind == 3, int(a.m_flags));
    }
    // Only the converted copy is freed; the caller's picture data is left as it was.
    if (converted)
        GlobalFree(converted);
}

void DrawSubSymbol(CGraphics* graphics, CDC* dc, const RECT& rect, const ShapeDrawAttrs& a)
{
    const CFigSymbol* sub = a.m_subSymbol;
    if (!sub || !a.m_subSymbolSize || a.m_subSymbolSize[0] <= 0 || a.m_subSymbolSize[1] <= 0)
        return;
    // Scaled by DisplayScale / 50: a size of 40 at scale 100 becomes 80, then doubled for
    // bracketed names as DrawFigMarker does.
    SIZE size{a.m_subSymbolSize[0] * sub->DisplayScale / 50, a.m_subSymbolSize[1] * sub->DisplayScale / 50};
    if (a.m_symbol->IsBracketedName() && !a.m_iconFlag2)
        size.cx *= 2, size.cy *= 2;
    CRect placed;
    if (!a.m_symbol->GetSubSymbolRect(rect, size, a.m_subSymbolMargin, placed, a.m_iconFlag1,
                                      a.m_iconFlag2))
        return;
    const CRect before = placed;
    if (sub->Width > 0 && sub->Height > 0)
        FitSizeCenteredInRect(placed, sub->Width, sub->Height);
    // After fitting to the sub-symbol's aspect, the rectangle is moved so its bottom-right corner
    // matches the placed one.
    placed.OffsetRect(before.right - placed.right, before.bottom - placed.bottom);
    ShapeDrawAttrs copy;
    CopyDrawAttrs(copy, a);
    copy.m_symbol = sub;
    copy.m_subSymbol = nullptr;
    copy.m_subSymbolSize = nullptr;
    // A silhouette with fill kind 1 is filled in the border colour.
    if (sub->Silhouette && copy.m_fill.m_nKind == 1)
        copy.m_fill.m_crColor1 = a.m_borderColor;
    DrawFigShape(graphics, dc, placed, &copy);
}

void DrawTexts(CDC& dc, const RECT& rect, const ShapeDrawAttrs& a)
{
    if (!g_textRenderer || !a.m_text || a.m_text->empty() || !a.m_textAttrs || a.m_textAttrs->lfHeight == 0)
        return;
    if (a.m_outputKind == 4) {
        // A metafile's texts come after an invisible rectangle over the whole
        // figure, so that its recorded bounds hold every text box.
        dc.SelectStockObject(NULL_PEN);
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(&rect);
    }
    // A symbol without text boxes (the built-in label rectangle among them)
    // shows its text in the whole figure.
    const int boxes = a.m_symbol->m_nTextBoxes > 0 ? a.m_symbol->m_nTextBoxes : 1;
    // The cap of 32 matches the 32-bit mask of hidden boxes.
    for (int i = 0; i < boxes && i < 32; ++i) {
        if (a.m_hiddenTextBoxes & (1u << i))
            continue;
        FigTextPiece piece;
        if (a.m_symbol->m_nTextBoxes == 0)
            piece.box = rect;
        else if (!a.m_symbol->GetTextBoxRect(i, rect, piece.box, a.m_textParam5))
            continue;
        piece.text = SectionPiece(*a.m_text, i);
        std::string format;
        if (a.m_textFormats) {
            format = SectionPiece(*a.m_textFormats, i);
            // The format string lives only for this iteration, which is as long as the renderer
            // sees the piece.
            piece.format = &format;
        }
        piece.attrs = a.m_textAttrs;
        piece.formatWord = a.m_textFormatWord;
        piece.colour = a.m_textColor;
        piece.textShort = a.m_textShort;
        piece.keepClip = a.m_keepClip;
        piece.textFlag = a.m_textFlag;
        const bool metafile = a.m_outputKind == 3 || a.m_outputKind == 4;
        // 0 when a metafile is drawn with the plain-text setting or the text flag is set, 1
        // otherwise.
        piece.inverseFlag = (metafile && g_bPlainMetafileText) || a.m_textFlag ? 0 : 1;
        piece.params[0] = a.m_textParam1, piece.params[1] = a.m_textParam2, piece.params[2] = a.m_textParam3;
        piece.textScale = a.m_textParam4;
        piece.offFrame = a.m_textOffFrame != 0;
        g_textRenderer(dc, piece);
    }
}

void DrawTextBoxFrames(CDC& dc, const RECT& rect, const ShapeDrawAttrs& a)
{
    for (int i = 0; i < a.m_symbol->m_nTextBoxes; ++i) {
        CRect box;
        if (!a.m_symbol->GetTextBoxRect(i, rect, box, 1))
            continue;
        // An active box of -1 marks every box active.
        const bool active = a.m_activeTextBox == -1 || a.m_activeTextBox == i;
        DrawDottedRect(&dc, box, active ? 1 : 0);
    }
}

} // namespace

int g_bClipFigures = 0;
int g_bPlainMetafileText = 0;

void SetFigTextRenderer(FigTextRenderFn renderer)
{
    g_textRenderer = renderer;
}

std::string SectionPiece(const std::string& text, int index)
{
    // Found as markup tokens, so an escaped backslash before "sect" is text.
    std::string piece;
    ExtractSubStringByDelim(text, kSectionBreak, index, piece);
    return piece;
}

void CopyDrawAttrs(ShapeDrawAttrs& destination, const ShapeDrawAttrs& source)
{
    destination = source;
    destination.m_fill.Copy(source.m_fill);
}

void DrawFigShape(CGraphics* graphics, CDC* dc, const RECT& inRect, const ShapeDrawAttrs* attrs)
{
    // Bit 4 of the flags picks high-quality smoothing; this is set before the null checks below.
    if (graphics && attrs)
        graphics->SetSmoothingMode((attrs->m_flags & 4) ? GpSmoothingMode::HighQuality
                                                          : GpSmoothingMode::HighSpeed);
    if ((!graphics && !dc) || !attrs)
        return;
    const ShapeDrawAttrs& a = *attrs;
    // Zero width or height draws nothing.
    if (inRect.right == inRect.left || inRect.bottom == inRect.top)
        return;
    CRect rect = Widened(inRect);
    if (a.m_clipRect && !Meets(rect, Widened(*a.m_clipRect)))
        return;
    const bool hasProgram = a.m_symbol && a.m_symbol->m_nProgramLength > 0;
    // A figure needs either a picture or a symbol with a drawing program.
    if (!a.m_pictureKind && !hasProgram)
        return;
    const bool narrow = rect.Width() < a.m_minSmallWidth, low = rect.Height() < a.m_minSmallHeight;
    // A 15 by 40 rectangle against minimums of 20 by 20 is small for the anti-aliased figure
    // drawing (either side short) but not otherwise (both must be short).
    const bool small = a.m_gdipFigure ? narrow || low : narrow && low;
    // With a graphics object, gdi is null, so every pass below draws through the graphics object.
    CDC* gdi = graphics ? nullptr : dc;
    CDC* textDc = graphics ? graphics->GetDC() : dc;

    const bool snap = a.m_snapToPixels && !graphics && a.m_symbol && IsGlyphKind(a.m_symbol->Reshape);
    int snapSaved = 0;
    int lineWidth = a.m_lineWidth;
    // Maps the rectangle and line width to device pixels, then resets the mapping so coordinates
    // land one to one; the saved state is restored at the end.
    if (snap) {
        rect = SnapToDevice(*gdi, rect, a.m_symbol->Reshape);
        SIZE w{lineWidth, lineWidth};
        gdi->LPtoDP(&w);
        lineWidth = std::max<int>(1, w.cx);
        snapSaved = gdi->SaveDC();
        gdi->SetMapMode(MM_TEXT);
        gdi->SetWindowOrg(0, 0);
        gdi->SetViewportOrg(0, 0);
    }

    if (a.m_pictureKind) {
        DrawPicture(graphics, gdi, rect, a, small);
    } else {
        // The marker, sub-symbol and texts are drawn between Run and Finish.
        FigShapePasses passes(graphics, gdi, rect, a, small, lineWidth);
        passes.Run();
        CGpPen pen;
        pen.color = ColorRefToARGB(a.m_borderColor);
        pen.width = float(std::max(lineWidth, 1));
        DrawFigMarker(graphics, &pen, gdi, rect, a.m_symbol, a.m_iconFlag1, a.m_iconFlag2);
        DrawSubSymbol(graphics, gdi, rect, a);
        if (textDc && a.m_drawMode >= 2 && a.m_drawMode <= 4) {
            const int saved = textDc->SaveDC();
            // Texts are drawn without the clip region unless the attributes keep it; the saved
            // state puts it back.
            if (!a.m_keepClip)
                textDc->SelectClipRgn(nullptr);
            DrawTexts(*textDc, rect, a);
            textDc->RestoreDC(saved);
        }
        passes.Finish();
    }
    // Frames are drawn for pictures and symbol figures alike.
    if (a.m_showTextBoxFrames && textDc && a.m_symbol)
        DrawTextBoxFrames(*textDc, rect, a);
    if (snap)
        gdi->RestoreDC(snapSaved);
}
