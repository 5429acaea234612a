/*
 * Draws a figure's symbol shape in up to three passes over the symbol's prepared outline program:
 * an optional combined fill-and-border pass for plain device-context drawing, then a fill pass,
 * then a border pass. Each pass asks the symbol to prepare its program for a rectangle and angle,
 * which yields pointers to the fill, outline, mini-outline and box sub-programs, and walks their
 * operations through the graphics object when one is given, else through the device context. Run
 * saves the context state and may clip; Finish restores it, so Finish must follow Run.
 * m_firstDrawn, set by the combined pass, is combined with the first-operation flag of every later
 * walk.
 */
#include "render/FigShapePasses.h"

#include "platform/CDC.h"
#include "platform/CGraphics.h"
#include "platform/GdiObjects.h"
#include "render/FigGlyphs.h"
#include "render/FigShapeDraw.h"
#include "render/FillBrush.h"
#include "shapes/StyledPolyline.h"
#include "shapes/CFigSymbol.h"
#include "shapes/OutlineDraw.h"
#include "shapes/OutlineProgram.h"

#include <cmath>
#include <cstdlib>

namespace {

// Style 5 is the no-line row of m_lineStyle; 13 is handed out for line operations of symbols whose
// Reshape lies in 138 to 143.
constexpr int kPenStyleNone = 5;
constexpr int kPenStyleDivider = 13;
// A flattened curve needs at least this many points before it is stroked instead of the outline
// program.
constexpr int kMinFlatPoints = 4;
constexpr int kCornerMarkDivisor = 5;
// The anti-aliased drawing's small figures show longer corner marks.
constexpr int kSmallCornerMarkDivisor = 3;

// Pointers into one preparation of the symbol's program; end stays null when preparation returns
// no program.
struct Prepared {
    BYTE* start = nullptr;
    BYTE* fill = nullptr;
    BYTE* outline = nullptr;
    BYTE* mini = nullptr;
    BYTE* boxes = nullptr;
    const BYTE* end = nullptr;
};

Prepared Prepare(const CFigSymbol& symbol, const RECT& rect, double angle)
{
    Prepared p;
    // PrepareOutline fills the sub-program entries through its reference arguments and returns the
    // program start.
    p.start = symbol.PrepareOutline(rect, p.fill, p.outline, p.mini, p.boxes, 0, angle);
    if (p.start)
        p.end = p.start + symbol.m_nProgramLength;
    return p;
}

// Walks a sub-program from `at` to its end byte, handing each operation to draw
// (which moves the cursor past it); stops on a malformed operation.
template <class Draw>
void Walk(const BYTE* at, const BYTE* end, BYTE endByte, Draw draw)
{
    bool first = true;
    // The walk stops at a null cursor, at the program end or at the sub-program's end byte,
    // whichever comes first.
    while (at && at < end && *at != endByte) {
        const BYTE op = *at++;
        if (!draw(op, at, first))
            return;
        first = false;
    }
}

} // namespace

// Half the pen goes on the left and top and the rest on the right and bottom: a width of 3 moves
// each side in by 1, a width of 4 moves left and top by 2 and right and bottom by 1. Widths below
// 2 leave the rectangle as it is.
CRect FigShapePasses::InsetForPen(const CRect& rect, int w)
{
    if (w < 2)
        return rect;
    return CRect(rect.left + w / 2, rect.top + w / 2, rect.right - (w - 1) / 2, rect.bottom - (w - 1) / 2);
}

FigShapePasses::FigShapePasses(CGraphics* graphics, CDC* dc, const CRect& rect,
                               const ShapeDrawAttrs& attrs, bool small, int lineWidth)
    : m_g(graphics), m_dc(dc), m_rect(rect), m_outline(InsetForPen(rect, lineWidth)), m_a(attrs),
      m_small(small), m_lineWidth(lineWidth)
{
}

void FigShapePasses::Run()
{
    if (m_dc) {
        // The saved state is what Finish restores; 0 means nothing to restore.
        m_saved = m_dc->SaveDC();
        if (g_bClipFigures) {
            // One device pixel past the rectangle on the right and below.
            CRect clip = m_rect;
            // The widening is done in device units so it is exactly one pixel in any mapping mode;
            // normalizing handles mappings that flip an axis. A rectangle at device 10..50 becomes
            // 10..51.
            m_dc->LPtoDP(&clip);
            clip.NormalizeRect();
            clip.right += 1, clip.bottom += 1;
            m_dc->DPtoLP(&clip);
            clip.NormalizeRect();
            m_dc->IntersectClipRect(&clip);
        }
    }
    // The fill and border passes still run after the combined pass.
    if (CombinedPassApplies())
        CombinedPass();
    FillPass();
    BorderPass();
}

void FigShapePasses::Finish()
{
    if (m_dc && m_saved)
        m_dc->RestoreDC(m_saved);
    m_saved = 0;
}

bool FigShapePasses::CombinedPassApplies() const
{
    const int mode = m_a.m_drawMode;
    // Requires m_symbol to be set. Only device-context drawing in the normal mode, with a fill, a
    // visible solid border of width at least 1, no forced outline, and a symbol whose outline is
    // its fill, qualifies.
    return m_dc && !m_g && mode != 0 && mode != 1 && mode != 2 && mode != 4 && m_a.m_fill.m_nKind != 0 &&
           m_a.m_borderColor != kNoBorderColor && m_lineWidth >= 1 && !m_a.m_forceOutline &&
           m_a.m_symbol->m_nOutlinePos >= 0 && m_a.m_lineStyle == 0 && m_a.m_symbol->OutlineSameAsFill();
}

void FigShapePasses::CombinedPass()
{
    const Prepared p = Prepare(*m_a.m_symbol, m_outline, m_a.m_angle);
    // An empty fill program draws nothing and leaves m_firstDrawn false.
    if (!p.fill || *p.fill == kOpEndFill)
        return;
    CBrush brush(m_a.m_fill.m_crColor1);
    CPen pen(PS_SOLID, m_lineWidth, m_a.m_borderColor);
    m_dc->SelectObject(&brush);
    m_dc->SelectObject(&pen);
    m_dc->SetPolyFillMode(WINDING);
    const BYTE* at = p.fill;
    // Only the first operation of the fill program is drawn, filled with the brush and stroked
    // with the border pen in one call.
    const BYTE op = *at++;
    DrawOutlineOpGdi(op, at, p.end, *m_dc, 0);
    // Stock objects are selected back so the local brush and pen are no longer selected when they
    // go out of scope.
    m_dc->SelectStockObject(NULL_BRUSH);
    m_dc->SelectStockObject(BLACK_PEN);
    m_firstDrawn = true;
}

void FigShapePasses::FillPass()
{
    const int mode = m_a.m_drawMode;
    // Mode 1 still fills (shape only); modes 0, 2 and 4 and an absent fill kind skip the fill.
    if (mode == 0 || mode == 2 || mode == 4 || m_a.m_fill.m_nKind == 0)
        return;
    // The anti-aliased figure drawing fills the whole rectangle; the border
    // alone keeps inside it.
    const Prepared p = Prepare(*m_a.m_symbol, m_a.m_gdipFigure ? m_rect : m_outline, m_a.m_angle);
    // A symbol without a fill program gets its whole rectangle painted in the first fill colour on
    // a device context; graphics drawing paints nothing.
    if (!p.fill) {
        if (m_dc && !m_g) {
            CBrush brush(m_a.m_fill.m_crColor1);
            m_dc->SelectObject(&brush);
            m_dc->SelectStockObject(NULL_PEN);
            m_dc->Rectangle(&m_rect);
            m_dc->SelectStockObject(NULL_BRUSH);
        }
        return;
    }
    if (m_g) {
        CGpBrush brush;
        // The graphics brush keeps gradients; a fill that yields no brush, or an empty rectangle
        // for a linear gradient, paints nothing.
        if (!GpBrushFromFill(m_a.m_fill, m_rect, brush))
            return;
        Walk(p.fill, p.end, kOpEndFill, [&](BYTE op, const BYTE*& at, bool first) {
            return FillSymbolOutline(op, at, p.end, *m_g, brush, first && m_firstDrawn);
        });
        return;
    }
    // The device context only gets the first colour as a solid brush; WINDING fills overlapping
    // sub-paths entirely.
    CBrush brush(m_a.m_fill.m_crColor1);
    m_dc->SetPolyFillMode(WINDING);
    m_dc->SelectObject(&brush);
    m_dc->SelectStockObject(NULL_PEN);
    Walk(p.fill, p.end, kOpEndFill, [&](BYTE op, const BYTE*& at, bool first) {
        return DrawOutlineOpGdi(op, at, p.end, *m_dc, 0, first && m_firstDrawn);
    });
    m_dc->SelectStockObject(NULL_BRUSH);
}

int FigShapePasses::PenStyleOf(unsigned char op, const unsigned char* payload) const
{
    const int kind = m_a.m_symbol->Reshape;
    if (op == kOpLine && kind >= 138 && kind <= 143)
        return kPenStyleDivider;
    // With the no-border colour, a rectangle operation that matches the outline to within one unit
    // (right and bottom one unit inside) is drawn with no line. For an outline of 0,0,100,50 a
    // part at 0,0,99,49 is hidden; the anti-aliased figure hides it only when the line style is
    // solid.
    if (m_a.m_borderColor == kNoBorderColor && (!m_a.m_gdipFigure || m_a.m_lineStyle == 0) && op == kOpRect) {
        // A part covering the whole cell is the frame the no-border colour hides.
        const CFltRect r = ReadOutlineRect(payload);
        if (std::abs(r.left - m_outline.left) <= 1 && std::abs(r.top - m_outline.top) <= 1 &&
            std::abs(r.right - (m_outline.right - 1)) <= 1 && std::abs(r.bottom - (m_outline.bottom - 1)) <= 1)
            return kPenStyleNone;
    }
    return m_a.m_lineStyle;
}

void FigShapePasses::BorderPass()
{
    const CFigSymbol& symbol = *m_a.m_symbol;
    const bool hasOutline = symbol.m_nOutlinePos >= 0;
    // Mode 1 and symbols without an outline draw no border unless m_forceOutline is set; a forced
    // border on a symbol without an outline becomes corner marks.
    if (!m_a.m_forceOutline && (m_a.m_drawMode == 1 || !hasOutline))
        return;
    CGpPen cornerPen;
    cornerPen.color = ColorRefToARGB(m_a.m_borderColor);
    if (!hasOutline) {
        const int divisor = m_small && m_a.m_gdipFigure ? kSmallCornerMarkDivisor : kCornerMarkDivisor;
        if (m_g) {
            DrawCornerMarks(m_g, &cornerPen, nullptr, m_rect, divisor);
            return;
        }
        // The marks are the border: drawn with the border pen, not whatever
        // the fill left selected.
        CPen pen(PS_SOLID, std::max(m_lineWidth, 1), m_a.m_borderColor);
        m_dc->SelectObject(&pen);
        DrawCornerMarks(nullptr, nullptr, m_dc, m_rect, divisor);
        m_dc->SelectStockObject(BLACK_PEN);
        return;
    }
    const Prepared p = Prepare(symbol, m_outline, m_a.m_angle);
    // Small figures use the mini outline when the symbol has one.
    const BYTE* outline = (m_small && p.mini) ? p.mini : p.outline;
    if (!outline)
        return;
    const bool dashed = m_a.m_lineStyle != 0 && m_a.m_lineStyle != kPenStyleNone;
    // Dashed borders of curved outlines are stroked along the caller's flattened points instead of
    // the program's operations.
    const bool flatStroke = dashed && !symbol.OutlineIsPolygonal() && m_a.m_flatCount >= kMinFlatPoints &&
                            m_a.m_flatPoints;
    if (m_g) {
        if (flatStroke) {
            StrokeStyledPolyline(m_g, nullptr, m_a.m_flatPoints, m_a.m_flatCount, m_a.m_lineStyle,
                                 m_a.m_borderColor, m_lineWidth);
            return;
        }
        Walk(outline, p.end, kOpEndOutline, [&](BYTE op, const BYTE*& at, bool first) {
            const int style = PenStyleOf(op, at);
            const CGpPen pen = StyledPen(m_a.m_borderColor, m_lineWidth, style);
            return DrawSymbolOutline(op, at, p.end, *m_g, pen, style, first && m_firstDrawn);
        });
        return;
    }
    // A width of 0 or less gives a null pen, so the border draws nothing visible.
    CPen pen(m_lineWidth > 0 ? PS_SOLID : PS_NULL, std::max(m_lineWidth, 0), m_a.m_borderColor);
    // A one-unit line of the simple styles is dashed by its pen, as the device
    // draws it; wider lines and the other styles are walked segment by segment.
    const bool thinStyled = m_lineWidth == 1 && dashed && m_a.m_lineStyle < kPenStyleNone;
    CPen styled(thinStyled ? m_a.m_lineStyle : PS_SOLID, std::max(m_lineWidth, 0), m_a.m_borderColor);
    m_dc->SelectObject(thinStyled ? &styled : &pen);
    m_dc->SelectStockObject(NULL_BRUSH);
    // Inverted feedback draws with R2_NOT, so drawing the same border twice restores the pixels.
    const int oldRop = m_a.m_drawMode == 2 ? m_dc->SetROP2(R2_NOT) : 0;
    if (flatStroke) {
        // No border pen (a width of 0 or less) strokes nothing.
        if (m_lineWidth > 0)
            StrokeStyledPolyline(nullptr, m_dc, m_a.m_flatPoints, m_a.m_flatCount, m_a.m_lineStyle,
                                 m_a.m_borderColor, m_lineWidth);
    } else {
        Walk(outline, p.end, kOpEndOutline, [&](BYTE op, const BYTE*& at, bool first) {
            const int style = PenStyleOf(op, at);
            // Parts whose style PenStyleOf changed (hidden frames, dividers) take the plain pen
            // and get their style handed to DrawOutlineOpGdi.
            m_dc->SelectObject(thinStyled && style == m_a.m_lineStyle ? &styled : &pen);
            return DrawOutlineOpGdi(op, at, p.end, *m_dc, style, first && m_firstDrawn);
        });
    }
    if (m_a.m_drawMode == 2)
        m_dc->SetROP2(oldRop);
    m_dc->SelectStockObject(BLACK_PEN);
}
