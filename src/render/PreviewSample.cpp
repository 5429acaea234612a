/*
 * Draws the small samples that owner-drawn controls show: a figure style scaled into a cell, a
 * connector style as a line with its automatic label, a style's text, and line-shape or end-symbol
 * cells. A connector sample is first laid out in its own units from (0, 0) by
 * LayoutConStyleSample. Its line and label rectangle are then mapped from that sample rectangle
 * onto the target by the same rectangle-to-rectangle mapping. Figure, text and label samples all
 * end in DrawStyleSample, whose box is the style's or text's own size. Bitmap-backed cells try the
 * resource first and fall back to drawing from the model.
 */
#include "render/PreviewSample.h"

#include "document/CKavoDoc.h"
#include "document/EndSymbolCmds.h"
#include "document/LabelPlacement.h"
#include "geometry/CPointArray.h"
#include "geometry/IntGeometry.h"
#include "graphics/BitmapHelpers.h"
#include "platform/CDC.h"
#include "platform/CGraphics.h"
#include "platform/CPainterDC.h"
#include "platform/GdiObjects.h"
#include "platform/SysColors.h"
#include "render/ConDrawContext.h"
#include "render/ConLineShapes.h"
#include "render/ConnectorDraw.h"
#include "graphics/GdipShapes.h"
#include "render/StyleSample.h"
#include "richtext/CTextBlock.h"
#include "richtext/StyleTextMeasure.h"
#include "richtext/TextFormatRec.h"
#include "shapes/CConStyle.h"
#include "shapes/CFigStyle.h"
#include "shapes/CFigSymbol.h"
#include "shapes/EndShapeDraw.h"
#include "shapes/ShapeLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// An end fill equal to this is recoloured like white in RecolourConSampleProps.
constexpr COLORREF kNoColour = 0x030201;
constexpr COLORREF kSampleWhite = RGB(255, 255, 255);
// Given to the text sample as its labelValue.
constexpr int kTextSampleScale = 30;
// Room kept across the line between the end shapes and a side label; half of it plus one, with
// half the label's depth, is the label's distance from the line.
constexpr int kConLabelGap = 12;
// Bitmap cell sizes: cell n of a strip starts n cell widths from its left edge.
constexpr SIZE kLineCell{45, 20};
constexpr SIZE kEndCell{20, 20};
// Corner radius handed to the shape routine for the model-drawn line cells.
constexpr int kCellRoundRadius = 8;

// Null without a document; the index goes to GetAt unchecked.
const CFigStyle* FigStyleAt(const CKavoDoc* doc, int index)
{
    return doc ? doc->m_figStyles.GetAt(index) : nullptr;
}

const CFigSymbol* SymbolAt(const CKavoDoc* doc, int index)
{
    // A negative index, such as the -1 props.Symbol holds for the built-in rectangle, gives null
    // without a lookup.
    return doc && index >= 0 ? doc->m_figSymbols.GetAt(index) : nullptr;
}

// The label style the document names for connector labels, or none.
const CFigStyle* ConLabelStyle(const CKavoDoc* doc)
{
    return doc ? doc->m_figStyles.GetAt(doc->GetConLblStyleIndex()) : nullptr;
}

// The line-ends library for end-symbol cells drawn from the model.
const ShapeLibrary& BuiltInLineEnds()
{
    // Built once on first use and never freed, so the returned reference stays valid for the rest
    // of the program.
    static const ShapeLibrary* library = [] {
        auto* l = new ShapeLibrary;
        l->BuildLineEnds();
        return l;
    }();
    return *library;
}

// Sets the alignment word from a flow-label corner code; another code leaves
// it as it is.
void SetCornerAlign(CFigProps& props, int code)
{
    // Only the bits in 0x77 are replaced; the rest of TextFormat is kept.
    if (const WORD align = FlowLblAlign(code))
        props.TextFormat = WORD((props.TextFormat & ~0x77u) | align);
}

} // namespace

void DrawFigStyleSample(CDC* dc, int index, CKavoDoc* doc, const RECT& rectIn, const StyleSampleArgs& pass)
{
    // Without a DC, a document or a style at that index nothing is drawn.
    const CFigStyle* style = FigStyleAt(doc, index);
    if (!dc || !doc || !style)
        return;
    CFigProps props = style->m_props;
    CRect rect(rectIn);
    // A fresh record, so any text, box or outline already in the caller's record is ignored.
    StyleSampleArgs args;
    args.maxBorder = pass.maxBorder;
    args.limitAspect = pass.limitAspect;
    args.directShape = pass.directShape;
    args.editTextMode = pass.editTextMode;
    args.withShadow = pass.withShadow;
    if (const CFigSymbol* symbol = SymbolAt(doc, props.Symbol)) {
        // A silhouette symbol draws without a shadow, and a kind-1 fill gets its second colour
        // equal to the first so it shows one colour.
        if (symbol->Silhouette) {
            args.withShadow = false;
            if (props.m_fill.m_nKind == 1)
                props.m_fill.m_crColor2 = props.m_fill.m_crColor1;
        }
        // Scales the rectangle about its centre, rounding to nearest: a 40 × 20 rectangle at
        // DisplayScale 75 becomes 30 × 15, since (40·75+50)/100 = 30 and (20·75+50)/100 = 15.
        if (symbol->DisplayScale != 100) {
            const int w = (rect.Width() * symbol->DisplayScale + 50) / 100;
            const int h = (rect.Height() * symbol->DisplayScale + 50) / 100;
            const CPoint c = rect.CenterPoint();
            rect = CRect(c.x - w / 2, c.y - h / 2, c.x - w / 2 + w, c.y - h / 2 + h);
        }
    } else {
        props.Symbol = -1;  // the built-in rectangle
    }
    // One unit comes off each side before the outline is scaled into the rectangle.
    rect.left += 1;
    rect.right -= 1;
    std::vector<CPoint> outline;
    // The outline is used only when scaling succeeds and yields points; the vector must outlive
    // DrawStyleSample because args holds a pointer into it.
    if (style->ScaleSymbolOutline(outline, &doc->m_figSymbols, rect) && !outline.empty()) {
        args.outline = outline.data();
        args.outlineCount = int(outline.size());
    }
    args.text = &style->DefaultText;
    args.text2 = &style->TextInits;
    // The box is the style's own size mapped onto the rectangle. The style's
    // texts are sized in diagram units: with the rectangle's pixels as the box
    // they came out several times too large for the shape, wider than it and
    // cut off at the sides of a style-bar or style-list cell.
    args.sampleWidth = style->Width;
    args.sampleHeight = style->Height;
    DrawStyleSample(dc, props, doc, rect, args);
}

void DrawFigStyleSampleGdip(CGraphics* graphics, int index, CKavoDoc* doc, const RECT& rect,
                            const StyleSampleArgs& passThrough)
{
    // Draws on the graphics object's DC; a null graphics draws nothing.
    if (graphics)
        DrawFigStyleSample(graphics->GetDC(), index, doc, rect, passThrough);
}

CSize LayoutConStyleSample(const CKavoDoc* doc, const CConStyle* style, ConStyleSampleLayout& out,
                           int labelPercent)
{
    // Cleared first, so a null style leaves an empty layout along with the 0 × 0 size.
    out = ConStyleSampleLayout{};
    if (!style)
        return CSize(0, 0);
    const CConProps& p = style->m_props;
    // The end-shape size: the longer end or the line width, never below 8.
    const int ends = std::max({p.End1Length, p.End2Length, p.LineWidth, 8});
    // At least four end sizes plus 64 long; FragmentLength wins only when longer.
    const int length = std::max(style->FragmentLength > 0 ? style->FragmentLength : 0, 4 * ends + 64);
    CSize labelSize(0, 0);
    const CFigStyle* labelStyle = ConLabelStyle(doc);
    if (style->AutoLabel && !style->AutoLabelText.empty() && labelStyle)
        labelSize = MeasureStyleText(doc, *labelStyle, style->AutoLabelText);
    // Scaled after measuring, so labelPercent 200 doubles the label's room in the layout.
    labelSize.cx = MulDiv(labelSize.cx, labelPercent, 100);
    labelSize.cy = MulDiv(labelSize.cy, labelPercent, 100);
    const bool vertical = style->FragmentAngle == 90 || style->FragmentAngle == 270;
    const int position = style->AutoLabelPosition;
    // Across the line: the end shapes, and beside them the label unless it
    // sits on the line.
    const int labelAcross = vertical ? labelSize.cx : labelSize.cy;
    // Example, horizontal, position 1: ends 12 and a 40 × 10 label give across = 24 + 2·(10+12) =
    // 68, along = max(112, 40+24) = 112, so the sample is 112 × 68 with the line at y = 34.
    const int across = position == 0 ? std::max(2 * ends, labelAcross) : 2 * ends + 2 * (labelAcross + kConLabelGap);
    const int along = std::max(length, (vertical ? labelSize.cy : labelSize.cx) + 2 * ends);
    out.sample = vertical ? CRect(0, 0, across, along) : CRect(0, 0, along, across);
    const int mid = across / 2;
    out.start = vertical ? CPoint(mid, 0) : CPoint(0, mid);
    out.end = vertical ? CPoint(mid, along) : CPoint(along, mid);
    // Angles 180 and 270 run the line the other way inside the same rectangle.
    if (style->FragmentAngle == 180 || style->FragmentAngle == 270)
        std::swap(out.start, out.end);
    out.centre = CPoint((out.start.x + out.end.x) / 2, (out.start.y + out.end.y) / 2);
    CRect label(0, 0, labelSize.cx, labelSize.cy);
    label.OffsetRect(out.centre.x - labelSize.cx / 2, out.centre.y - labelSize.cy / 2);
    // In the example above: 5 + 6 + 1 = 12, so the label is centred at y = 22, above the line.
    const int offset = labelAcross / 2 + kConLabelGap / 2 + 1;
    if (position != 0) {
        // Position 1 above (or right of) the line, others below (or left).
        const int sign = position == 1 ? -1 : 1;
        if (vertical)
            label.OffsetRect(-sign * offset, 0);
        else
            label.OffsetRect(0, sign * offset);
    }
    out.label = label;
    return out.sample.Size();
}

CSize MeasureConLabelText(const CKavoDoc* doc, const std::string& text)
{
    const CFigStyle* labelStyle = ConLabelStyle(doc);
    return labelStyle ? MeasureStyleText(doc, *labelStyle, text) : CSize(0, 0);
}

// Modes other than 0 and 1 keep the style's colours. An end fill that is white or kNoColour takes
// the other colour, so hollow ends stay hollow; any other fill takes the line colour.
void RecolourConSampleProps(CConProps& p, int mode)
{
    if (mode != 0 && mode != 1)
        return;
    const COLORREF line = mode == 0 ? kSampleWhite : 0;
    const COLORREF other = mode == 0 ? 0 : kSampleWhite;
    p.Color = line;
    for (COLORREF* fill : {&p.End1FillColor, &p.End2FillColor})
        *fill = (*fill == kSampleWhite || *fill == kNoColour) ? other : line;
    p.FIBdrClr = line;
    p.FIFillClr = line;
}

// Position 0 returns 4 before the angle is checked, so an on-line label gets its corner at any
// angle.
int ConSampleLabelCorner(int position, int angle)
{
    const bool across = angle == 0 || angle == 180;
    const bool along = angle == 90 || angle == 270;
    if (position == 0)
        return 4;
    if (!across && !along)
        return -1;
    if (position == 1)
        return across ? 1 : 5;
    return across ? 7 : 3;
}

void DrawConStyleSampleLine(CGraphics* graphics, const CConProps& props, CKavoDoc* doc, const POINT& start,
                            const POINT& end, const RECT& sampleRect, const RECT& targetRect)
{
    if (!graphics || !doc)
        return;
    // The caller's transform is put back after the sample-to-target mapping is used.
    const QTransform saved = graphics->GetTransform();
    const CRect s(sampleRect), t(targetRect);
    SetRectToRectTransform(graphics, QRectF(s.left, s.top, s.Width(), s.Height()),
                           QRectF(t.left, t.top, t.Width(), t.Height()));
    ConRoute route;
    route.points = {CPoint(start), CPoint(end)};
    // The document's jogs setting is off only while this two-point route draws and is then
    // restored.
    const int32_t jogs = doc->m_bConnectorJogs;
    doc->m_bConnectorJogs = 0;
    ConDrawCtx ctx;
    ctx.mode = 6;
    ctx.flags = kDrawFlagAntiAlias;
    DrawConnectorGdip(graphics, &ctx, route, props, doc, ConDrawArgs{});
    doc->m_bConnectorJogs = jogs;
    graphics->SetTransform(saved);
}

void DrawConStyleSampleGdip(const RECT& rectIn, const CConStyle& style, CKavoDoc* doc, CGraphics* graphics,
                            COLORREF background, int colourMode, int labelPercent)
{
    if (!graphics || !doc)
        return;
    ConStyleSampleLayout layout;
    LayoutConStyleSample(doc, &style, layout, labelPercent);
    const CRect target(rectIn);
    RECT label = layout.label;
    // The label goes through the same sample-to-target mapping as the line, so it stays placed
    // against the mapped line.
    MapRectBetweenRects(label, layout.sample, target);
    CConProps props = style.m_props;
    RecolourConSampleProps(props, colourMode);
    DrawConStyleSampleLine(graphics, props, doc, layout.start, layout.end, layout.sample, target);

    const CFigStyle* labelStyle = ConLabelStyle(doc);
    // The line is drawn even when no label follows.
    if (!style.AutoLabel || style.AutoLabelText.empty() || !labelStyle)
        return;
    // The box is the text's own extent, while the rectangle already holds labelPercent of it, so
    // the text scales with the rectangle.
    const CSize extent = MeasureStyleText(doc, *labelStyle, style.AutoLabelText);
    CFigProps lp = labelStyle->m_props;
    if (colourMode == 0)
        lp.TextColor = kSampleWhite;
    else if (colourMode == 1)
        lp.TextColor = 0;
    // The label draws with no icon and symbol 1 in place of the style's own.
    lp.Icon = -1;
    lp.Symbol = 1;
    SetCornerAlign(lp, ConSampleLabelCorner(style.AutoLabelPosition, style.FragmentAngle));
    CDC* dc = graphics->GetDC();
    if (style.AutoLabelPosition == 0) {
        // The label hides the line under it.
        CBrush brush(background);
        dc->FillRect(&label, &brush);
    }
    StyleSampleArgs args;
    args.text = &style.AutoLabelText;
    args.text2 = &labelStyle->TextInits;
    args.sampleWidth = extent.cx;
    args.sampleHeight = extent.cy;
    // The shape drawing itself: through the figure drawing the label's lines
    // lose the corner alignment set above.
    args.directShape = true;
    DrawStyleSample(dc, lp, doc, label, args);
}

void DrawTextSample(CDC* dc, const RECT& rectIn, int index, CKavoDoc* doc, bool withFill)
{
    const CFigStyle* style = FigStyleAt(doc, index);
    if (!dc || !style)
        return;
    CRect rect(rectIn);
    rect.DeflateRect(4, 0);
    rect.top += 4;
    rect.bottom -= 3;  // narrowed by 4, grown by one at the bottom
    // The style's name is the text when DefaultText is empty.
    const std::string text = style->DefaultText.empty() ? style->m_strName : style->DefaultText;
    const CSize extent = MeasureStyleText(doc, *style, text);
    CFigProps props = style->m_props;
    if (!withFill)
        props.m_fill.m_nKind = 0;
    StyleSampleArgs args;
    args.text = &text;
    args.text2 = &style->TextInits;
    args.sampleWidth = extent.cx;
    args.sampleHeight = extent.cy;
    args.labelValue = kTextSampleScale;
    DrawStyleSample(dc, props, doc, rect, args);
}

int EndSymbolSampleSize(int width, int height, const CShapeDef* shape)
{
    // Example for a 40 × 20 cell: 40·22 = 880 and 20·26 = 520, so d = 520/32 = 16; Magnify 150
    // makes it 24.
    const int across = width * 22, along = height * 26;
    int d = (across < along ? across : along) / 32;
    if (shape && shape->Magnify != 100)
        d = d * shape->Magnify / 100;
    return d;
}

void DrawEndSymbolOnLine(CGraphics* graphics, CDC* dcIn, const RECT& rectIn, bool atRight, const CShapeDef* shape,
                         bool plain, bool antiAlias)
{
    // The given DC is preferred; without it the graphics object's DC is used, and with neither
    // nothing is drawn.
    CDC* dc = dcIn ? dcIn : graphics ? graphics->GetDC() : nullptr;
    if (!dc)
        return;
    const CRect rect(rectIn);
    const int d = EndSymbolSampleSize(rect.Width(), rect.Height(), shape);
    // The line runs along the vertical middle from the far side towards the tip.
    const int y = (rect.top + rect.bottom) / 2;
    const int dir = atRight ? 1 : -1;
    const CPoint tip(atRight ? rect.right : rect.left, y);
    const CPoint start(atRight ? rect.left : rect.right, y);
    CPoint lineEnd = tip;
    if (shape && shape->Centered)
        lineEnd.x -= dir * d;  // drawn from its base: the line stops short
    // LineTo shortens it further by that percentage of d.
    if (shape && shape->LineTo > 0)
        lineEnd.x -= dir * MulDiv(d, shape->LineTo, 100);
    // The pen lives between SaveDC and RestoreDC, so the DC does not keep it selected after it is
    // destroyed.
    const int saved = dc->SaveDC();
    CPen pen(PS_SOLID, 1, 0);
    dc->SelectObject(&pen);
    dc->SetBkColor(kSampleWhite);
    dc->MoveTo(start.x, start.y);
    dc->LineTo(lineEnd.x, lineEnd.y);
    dc->RestoreDC(saved);
    if (!shape)
        return;
    // A non-silhouette shape fills white, and plain leaves it as outline only; a silhouette fills
    // black with its outline.
    const bool unfilled = !shape->Silhouette;
    const COLORREF fill = unfilled ? kSampleWhite : 0;
    const int style = unfilled && plain ? kEndShapeOutline : kEndShapeFillOutline;
    // With a graphics object the symbol goes through the anti-aliasing path, else through the DC.
    if (graphics)
        DrawEndSymbolGdip(graphics, shape, tip, start, d, 1, 0, fill, style, antiAlias);
    else
        DrawEndShape(dc, shape, tip, start, d, 1, 0, fill, style);
}

int LineSampleCell(unsigned flags)
{
    switch (flags & CONSHAPE_MASK) {
    case CONSHAPE_ROUND: return 1;
    case CONSHAPE_CURVE: return 2;
    case CONSHAPE_SMOOTH: return 3;
    default: return 0;
    }
}

bool DrawBitmapCell(CDC* dc, const RECT& rect, int resourceId, SIZE cell, int index, bool disabled)
{
    // Each failing step returns false, so the caller can draw the cell from the model instead.
    if (!dc || index < 0)
        return false;
    std::unique_ptr<CBitmap> bitmap = LoadSysColorBitmap(resourceId);
    if (!bitmap)
        return false;
    // Cell index is the strip from index·cell.cx to (index+1)·cell.cx at the bitmap's top.
    std::unique_ptr<CBitmap> part =
        CropBitmap(bitmap.get(), CRect(index * cell.cx, 0, (index + 1) * cell.cx, cell.cy), false);
    if (!part)
        return false;
    if (disabled)
        part = EmbossBitmap(part.get(), GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNHIGHLIGHT), true);
    if (!part)
        return false;
    CPainterDC mem;
    if (!mem.CreateCompatibleDC(dc))
        return false;
    // The old bitmap is put back before the memory DC goes out of scope.
    CBitmap* old = mem.SelectObject(part.get());
    dc->BitBlt(rect.left, rect.top, cell.cx, cell.cy, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
    return true;
}

void DrawLineSample(CDC* dc, const RECT& rect, unsigned shapeFlags, bool disabled)
{
    const int cell = LineSampleCell(shapeFlags);
    // A drawn bitmap cell, or no DC, ends here.
    if (!dc || DrawBitmapCell(dc, rect, kLineSampleBitmap, kLineCell, cell, disabled))
        return;
    // Drawn from the model: a bent line across the cell in the cell's shape.
    static const DWORD kFlags[4] = {0, CONSHAPE_ROUND, CONSHAPE_CURVE, CONSHAPE_SMOOTH};
    const CPoint o(rect.left, rect.top);
    // A shallow peak across a 45 × 20 cell: up from the left edge, down at the right.
    const CPoint bent[3] = {o + CSize(3, 15), o + CSize(22, 4), o + CSize(41, 15)};
    std::vector<CPoint> pts(bent, bent + 3);
    if (cell != 0) {
        CPointArray in(3);
        in.SetPoints(bent, 3);
        CPointArray out;
        const int n = GetConShapePoints(kFlags[cell], std::move(in), out, kCellRoundRadius, false, nullptr, nullptr,
                                        nullptr, 0);
        // With fewer than two shaped points the straight bent line is kept.
        if (n >= 2)
            pts.assign(out.GetData(), out.GetData() + n);
    }
    const int saved = dc->SaveDC();
    CPen pen(PS_SOLID, 1, GetSysColor(disabled ? COLOR_BTNSHADOW : COLOR_BTNTEXT));
    dc->SelectObject(&pen);
    dc->Polyline(pts.data(), int(pts.size()));
    dc->RestoreDC(saved);
}

void DrawEndSymbolSample(CDC* dc, const RECT& rect, int commandId, const ShapeLibrary* library, bool disabled)
{
    const ShapeLibrary& ends = library ? *library : BuiltInLineEnds();
    // The command id is offset from kEndSymbolFirstCmd into the library.
    const int endIndex = commandId - int(kEndSymbolFirstCmd);
    if (!dc || endIndex < 0 || endIndex >= ends.GetCount())
        return;
    if (DrawBitmapCell(dc, rect, kEndSymbolSampleBitmap, kEndCell, endIndex, disabled))
        return;
    // Fallback: the symbol at the right end, plain, on the DC without anti-aliasing.
    DrawEndSymbolOnLine(nullptr, dc, rect, true, ends.GetAt(endIndex), true, false);
}
