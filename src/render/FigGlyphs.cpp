/*
 * Draws small line figures: corner brackets, thirteen numbered icon glyphs, a bar with round ends
 * and filled four-point junction marks. It also places a shape kind's marker glyph inside a
 * figure. Every routine sends its strokes through a GlyphPainter, which uses the graphics object
 * when both it and a pen are given, else the device context, so one set of integer coordinates
 * serves both surfaces. MarkerGlyphOfKind maps a kind to a glyph, GetFigMarkerRect finds the room
 * the symbol's text leaves and sizes the marker there, and DrawFigMarker joins the two and hands
 * the result to DrawIconGlyph.
 */
#include "render/FigGlyphs.h"

#include "core/Settings.h"
#include "platform/CDC.h"
#include "platform/CGraphics.h"
#include "platform/GdiObjects.h"
#include "shapes/CFigSymbol.h"
#include "shapes/KindRange.h"
#include "shapes/MarkerDraw.h"

#include <algorithm>

namespace {

// Lines, rectangles and ellipses on whichever surface is given.
class GlyphPainter {
public:
    // Holds the three surfaces as plain pointers and never deletes them; any of them may be null.
    GlyphPainter(CGraphics* g, const CGpPen* pen, CDC* dc) : m_g(g), m_pen(pen), m_dc(dc) {}
    // A graphics object without a pen is not enough on its own, while a device context alone is.
    bool Usable() const { return (m_g && m_pen) || m_dc; }
    // The graphics object wins when both surfaces are usable; with neither, the call draws
    // nothing.
    void Line(int x1, int y1, int x2, int y2)
    {
        if (m_g && m_pen) {
            m_g->DrawLine(*m_pen, QPointF(x1, y1), QPointF(x2, y2));
        } else if (m_dc) {
            m_dc->MoveTo(x1, y1);
            m_dc->LineTo(x2, y2);
        }
    }
    // Joins each point to the next, so a closed figure repeats its first point at the end, as
    // glyph 4 does; one point or none draws nothing.
    void Chain(std::initializer_list<POINT> pts)
    {
        const POINT* prev = nullptr;
        for (const POINT& p : pts) {
            if (prev)
                Line(prev->x, prev->y, p.x, p.y);
            prev = &p;
        }
    }
    // The graphics path takes a width and height made from the corners; the device context takes
    // the corners themselves.
    void Ellipse(int l, int t, int r, int b)
    {
        if (m_g && m_pen)
            m_g->DrawEllipse(*m_pen, QRectF(l, t, r - l, b - t));
        else if (m_dc)
            m_dc->Ellipse(l, t, r, b);
    }
    void Rect(int l, int t, int r, int b)
    {
        if (m_g && m_pen)
            m_g->DrawRectangle(*m_pen, QRectF(l, t, r - l, b - t));
        else if (m_dc)
            m_dc->Rectangle(l, t, r, b);
    }
    // The caller describes the same arc twice: a box with start and sweep angles in degrees for
    // the graphics object, and corners with start and end points for the device context.
    void Arc(const QRectF& box, float start, float sweep, int l, int t, int r, int b, POINT from,
             POINT to)
    {
        if (m_g && m_pen)
            m_g->DrawArc(*m_pen, box, start, sweep);
        else if (m_dc)
            m_dc->Arc(l, t, r, b, from.x, from.y, to.x, to.y);
    }

private:
    CGraphics* m_g;
    const CGpPen* m_pen;
    CDC* m_dc;
};

// Glyphs 0 and 12: a fork; 12's stem runs on to the bottom.
void Fork(GlyphPainter& p, int l, int t, int r, int b, bool fullStem)
{
    // The prongs stand d either side of the centre, half the width less a fifth of it: for w = 20,
    // d = 10 - 4 = 6.
    const int w = r - l, mx = (l + r) / 2, my = (t + b) / 2, d = w / 2 - w / 5;
    p.Line(mx, t + 1, mx, fullStem ? b + 1 : my);
    p.Line(mx - d, my, mx + d, my);
    p.Line(mx - d, my, mx - d, b + 1);
    p.Line(mx + d, my, mx + d, b + 1);
}

// A box with two small tabs across its left side. For h = 40 the inset is 5, so H = 30, V = 6, U =
// 18, S = P = 6: tabs span t1+6..t1+12 and t1+18..t1+24, leaving 6 below.
void Component(GlyphPainter& p, int l, int t, int r, int b)
{
    const int h = b - t, w = r - l;
    int t1 = t, b1 = b;
    // Holds for any positive height, so only an empty or inverted box skips the inset of an eighth
    // at top and bottom.
    if (h / 4 < h - h / 4)
        t1 = t + h / 8, b1 = b - h / 8;
    const int H = b1 - t1, V = H / 5, U = H - 2 * V;
    // The remainder of U / 3 is shared so that 2S + P always equals U: U = 20 gives S = 7, P = 6;
    // U = 19 gives S = 6, P = 7.
    const int S = U / 3 + (U % 3 == 2 ? 1 : 0), P = U / 3 + (U % 3 == 1 ? 1 : 0);
    // The tab width is forced odd so x1 falls on its middle column: w = 20 gives c = 9 and x1 = l
    // + 5.
    int c = w * 4 / 10;
    if (c % 2 == 0)
        ++c;
    const int x1 = l + c / 2 + 1;
    p.Rect(l, t1 + S, l + c + 1, t1 + S + V + 1);
    p.Rect(l, t1 + S + P + V, l + c + 1, t1 + S + P + 2 * V + 1);
    // The body outline starts at the top of the upper tab and ends at b1 - S, which is the lower
    // tab's bottom edge.
    p.Chain({{x1, t1 + S}, {x1, t1}, {r, t1}, {r, b1}, {x1, b1}, {x1, b1 - S}});
    // The stretch of the left side between the two tabs, which the chain above leaves out.
    p.Line(x1, t1 + V + S, x1, t1 + S + P + V);
}

// Two pills in opposite corners joined by a line. For a 48 by 48 box: f = 6, e = 14, len = 18,
// radius = 4, so the first pill spans l..l+18 by b-20..b-6.
void Pills(GlyphPainter& p, CGraphics* g, const CGpPen* pen, CDC* dc, int l, int t, int r, int b)
{
    const int w = r - l, h = b - t, f = w / 7;
    const int e = std::min(w, h) * 7 / 24, len = e * 129 / 100, radius = e * 29 / 100;
    const RECT first{l, b - f - e, l + len, b - f};
    const RECT second{r - len, t + f, r, t + f + e};
    DrawPillShape(g, pen, dc, first, radius);
    DrawPillShape(g, pen, dc, second, radius);
    const int x1 = first.right - e * 29 / 400, y1 = first.top + (first.bottom - first.top) / 4;
    const int x2 = second.left + e * 29 / 400, y2 = second.bottom - (second.bottom - second.top) / 4;
    p.Line(x1, y1, x2, y2);
    // Two short strokes fan back from (x2, y2) toward the first pill.
    p.Line(x2, y2, (x1 - x2) * 2 / 3 + x2, y2 - (y2 - y1) / 6);
    p.Line(x2, y2, x2 - (x2 - x1) / 6, (y1 - y2) * 2 / 3 + y2);
}

} // namespace

// Returns early on a zero or negative divisor, which would otherwise divide by zero.
void DrawCornerMarks(CGraphics* graphics, const CGpPen* pen, CDC* dc, const RECT& rect, int divisor)
{
    GlyphPainter p(graphics, pen, dc);
    if (!p.Usable() || divisor <= 0)
        return;
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // Takes w only when its quotient is strictly smaller, else h: w = 100, h = 60, divisor 5 gives
    // 20 against 12, so s = 60 and arm = 61 / 5 = 12.
    const int s = (w + 1) / divisor < (h + 1) / divisor ? w : h;
    const int arm = (s + 1) / divisor;
    const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
    p.Line(l, t, l + arm, t), p.Line(l, t, l, t + arm);
    p.Line(r, t, r - arm, t), p.Line(r, t, r, t + arm);
    p.Line(r, b, r - arm, b), p.Line(r, b, r, b - arm);
    p.Line(l, b, l + arm, b), p.Line(l, b, l, b - arm);
}

// Draws nothing without a usable surface, since every painter call falls through.
void DrawPillShape(CGraphics* graphics, const CGpPen* pen, CDC* dc, const RECT& rect, int radius)
{
    GlyphPainter p(graphics, pen, dc);
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // Clamped to zero up to half the shorter side: a 40 by 10 rectangle with radius 8 gets 5.
    radius = std::max(0, std::min({radius, (r - l) / 2, (b - t) / 2}));
    if (radius == 0) {
        p.Rect(l, t, r, b);
        return;
    }
    const int d = 2 * radius;
    // The ends: left half circle from the top round to the bottom, right half
    // from the bottom round to the top; then the straight sides.
    p.Arc(QRectF(l, t, d, b - t), 90, 180, l, t, l + d, b, POINT{l + radius, t}, POINT{l + radius, b});
    p.Arc(QRectF(r - d, t, d, b - t), 270, 180, r - d, t, r, b, POINT{r - radius, b}, POINT{r - radius, t});
    // The straight sides join the arcs' ends at l + radius and r - radius.
    p.Line(l + radius, t, r - radius, t);
    p.Line(l + radius, b, r - radius, b);
}

// Each case derives its points from the rectangle with integer division, so fractions are dropped.
void DrawIconGlyph(CGraphics* graphics, const CGpPen* pen, CDC* dc, const RECT& rect, int glyph)
{
    GlyphPainter p(graphics, pen, dc);
    if (!p.Usable())
        return;
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const int w = r - l, h = b - t, mx = (l + r) / 2, my = (t + b) / 2;
    switch (glyph) {
    case 0: Fork(p, l, t, r, b, false); break;
    case 1: {
        // For a 40 by 40 box: q = 8, c = e = 10, a stem from t+8 to b-7 and four spokes from
        // points 10 in from the corners to the centre.
        const int q = w / 5, c = w / 4, e = h / 4;
        p.Line(mx, t + q, mx, b - q + 1);
        for (const POINT& from : {POINT{l + c, t + e}, POINT{r - c, t + e}, POINT{r - c, b - e},
                                  POINT{l + c, b - e}})
            p.Line(from.x, from.y, mx, my);
        break;
    }
    case 2: {
        const int f = w / 8;
        p.Ellipse(l + f, t + f, r - f, b - f);
        p.Line(mx - w / 24, t + f, mx + f, t + w / 32);
        p.Line(mx - w / 24, t + f, mx + f, t + 2 * f - w / 32);
        break;
    }
    case 3: {
        // Two circles of diameter w / 3 in the left and right thirds, centred on my by starting w
        // / 6 above it, joined at mid-height.
        const int k = w / 3, y0 = my - w / 6;
        p.Ellipse(l, y0, l + k, y0 + k);
        p.Ellipse(l + 2 * k, y0, l + 3 * k, y0 + k);
        p.Line(l + k, my, l + 2 * k, my);
        break;
    }
    case 4: {
        const int d = w / 7;
        p.Chain({{mx, t + d}, {l + d, b - d}, {r - d, b - d}, {mx, t + d}});
        break;
    }
    case 5: {
        // A tab o wide on the top left over a lower body; for w = h = 56: d = 8, o = 21, f = 8 +
        // 40 / 3 = 21.
        const int d = w / 7, o = 3 * w / 8, f = d + (h - 2 * d) / 3;
        p.Chain({{l, t + d}, {l + o, t + d}, {l + o, t + f}, {r, t + f}, {r, b - d}, {l, b - d}, {l, t + d}});
        p.Line(l, t + f, r, t + f);
        break;
    }
    case 6: {
        // A circle over a vertical line, with a crossbar at mid-height and two lines from y1 out
        // to the bottom corners.
        const int v = w * 39 / 128, k = h * 4 / 10, y1 = b - h / 3;
        p.Ellipse(l + v, t, r - v + 1, t + k + 1);
        p.Line(mx, t + k + 1, mx, y1);
        p.Line(l + v, my, r - v + 1, my);
        p.Line(mx, y1, l + v, b);
        p.Line(mx, y1, r - v + 1, b);
        break;
    }
    case 7: Pills(p, graphics, pen, dc, l, t, r, b); break;
    case 8: {
        // An ellipse 65% of the width on the right, joined at mid-height by a line from a vertical
        // bar on the left edge.
        const int k = w * 65 / 100, f = w * 8 / 48;
        p.Ellipse(r - k, t + f, r, b - f);
        p.Line(l, my, r - k, my);
        p.Line(l, t + f, l, b - f);
        break;
    }
    case 9: {
        const int f = w / 8;
        p.Ellipse(l + f, t + f, r - f, b - f);
        break;
    }
    case 10: Component(p, l, t, r, b); break;
    case 11: {
        // A page whose top-right corner is cut off by x, four ninths of the inner width; the
        // second chain draws the fold.
        const int l1 = l + w / 7, r1 = r - w / 7, x = (r1 - l1) * 4 / 9;
        p.Chain({{l1, t}, {r1 - x, t}, {r1, t + x}, {r1, b}, {l1, b}, {l1, t}});
        p.Chain({{r1 - x, t}, {r1 - x, t + x}, {r1, t + x}});
        break;
    }
    case 12: Fork(p, l, t, r, b, true); break;
    default: break;
    }
}

// Linear search with the first match winning; glyph 5 has no row, so it is never returned here.
int MarkerGlyphOfKind(int kind)
{
    struct Row { int glyph; std::initializer_list<int> kinds; };
    static const Row kRows[] = {
        {0, {54, 55, 75, 76, 77, 78}}, {1, {62, 132}},          {2, {81, 89, 93, 97, 129}},
        {3, {85}},                     {4, {56, 57, 79}},       {6, {80, 86, 90, 94, 126}},
        {7, {84}},                     {8, {82, 87, 91, 95, 127}}, {9, {83, 88, 92, 96, 128}},
        {10, {118, 119, 120}},         {11, {121, 122, 123}},   {12, {125, 133, 145}},
    };
    for (const Row& row : kRows)
        for (int k : row.kinds)
            if (k == kind)
                return row.glyph;
    return -1;
}

namespace {

// The least side of a marker, a quarter of the default text height.
constexpr int kMarkerLeastSide = 32;

// The package-shaped kinds keep their name in a tab (text box 0); their
// marker belongs to the body's text box below it.
int MarkerTextBox(int kind)
{
    return KindIn(kind, 54, 57) || KindIn(kind, 75, 79) ? 1 : 0;
}

// Actions and activities carry their marker in the bottom-right corner, the
// others at the top right.
bool MarkerAtBottom(int kind)
{
    return kind == 62 || kind == 84 || kind == 125 || kind == 132 || kind == 145;
}

} // namespace

int GetFigMarkerRect(const CFigSymbol* symbol, const RECT& figRect, int* glyph, CRect* out,
                     int leastMargin, int leastSize)
{
    if (!symbol || !out)
        return 0;
    const int g = MarkerGlyphOfKind(symbol->Reshape);
    const CRect f(figRect);
    if (g < 0 || f.Width() <= 0 || f.Height() <= 0)
        return 0;
    const int box = MarkerTextBox(symbol->Reshape);
    CRect text;
    // A box index the symbol does not have, or a failed lookup, means no marker.
    if (box >= symbol->m_nTextBoxes || !symbol->GetTextBoxRect(box, figRect, text, 0))
        return 0;
    CRect frame;
    if (!symbol->GetFrameRect(box, figRect, frame))
        frame = text;
    const bool bottom = MarkerAtBottom(symbol->Reshape);
    // The marker is never smaller than 32, however small leastSize is.
    const int least = std::max(leastSize, kMarkerLeastSide);
    // The room the text leaves: the strip beside the box's frame where the
    // symbol keeps one, else (for the bottom corner) the strip below the
    // text, else the text box's own corner, where the marker takes a third
    // of it. Above the text lies the name tab of the package shapes.
    CRect room;
    bool inside = false;
    if (f.right - frame.right >= least) {
        room = CRect(frame.right, frame.top, f.right, frame.bottom);
    } else if (bottom && f.bottom - text.bottom >= least) {
        room = CRect(text.left, text.bottom, text.right, f.bottom);
    } else {
        room = text;
        inside = true;
    }
    // Beside the frame, a 90 by 60 room gives margin 7 (when leastMargin is at most 7) and side
    // 46; inside a 120 by 90 text box, min(30, 68) = 30 rises to the least side of 32.
    const int shorter = std::min(room.Width(), room.Height());
    const int margin = std::max(leastMargin, shorter / 8);
    const int leaves = shorter - 2 * margin;
    const int side = std::max(inside ? std::min(shorter / 3, leaves) : leaves, least);
    const int right = room.right - margin;
    const int top = bottom ? room.bottom - margin - side : room.top + margin;
    CRect r(right - side, top, right, top + side);
    // Clipping to the figure can leave a non-square or empty rectangle.
    r &= f;
    if (r.IsRectEmpty())
        return 0;
    if (glyph)
        *glyph = g;
    *out = r;
    return 1;
}

// flag1 and flag2 go to GetFigMarkerRect as the least margin and least size.
void DrawFigMarker(CGraphics* graphics, const CGpPen* pen, CDC* dc, const RECT& figRect,
                        const CFigSymbol* symbol, int flag1, int flag2)
{
    int glyph = -1;
    CRect r;
    if (!GetFigMarkerRect(symbol, figRect, &glyph, &r, flag1, flag2))
        return;
    if (symbol->IsBracketedName() && !flag2) {
        // Grows by its own width to the left and its own height downward, keeping the top-right
        // corner where it was.
        r.left -= r.Width();
        r.bottom += r.Height();
    }
    if (glyph >= 0 && !r.IsRectEmpty())
        DrawIconGlyph(graphics, pen, dc, r, glyph);
}

void DrawJunctionMark(CDC* dc, const RECT& rect, int size, COLORREF colour, int kind)
{
    if (!dc || size <= 0 || kind == 0)
        return;
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    const int s = size;
    POINT pts[4];
    switch (kind) {
    // Kind 1 is a diamond of half-diagonal s, kind 2 a square of side 2s, kinds 3 and 4 a flat
    // diamond (s = 4: points ±4 across, ±2 down), and any other kind a tall, narrow one.
    case 1: pts[0] = {cx, cy - s}, pts[1] = {cx + s, cy}, pts[2] = {cx, cy + s}, pts[3] = {cx - s, cy}; break;
    case 2: pts[0] = {cx - s, cy - s}, pts[1] = {cx + s, cy - s}, pts[2] = {cx + s, cy + s}, pts[3] = {cx - s, cy + s}; break;
    case 3:
    case 4: pts[0] = {cx - s, cy}, pts[1] = {cx, cy - s / 2}, pts[2] = {cx + s, cy}, pts[3] = {cx, cy + s / 2}; break;
    default: pts[0] = {cx, cy - s}, pts[1] = {cx + s / 2, cy}, pts[2] = {cx, cy + s}, pts[3] = {cx - s / 2, cy}; break;
    }
    CBrush brush(colour);
    CBrush* oldBrush = dc->SelectObject(&brush);
    // The null pen leaves the polygon without an outline; the old pen is put back only when one
    // was returned.
    CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
    dc->Polygon(pts, 4);
    dc->SelectObject(oldBrush);
    if (oldPen)
        dc->SelectObject(static_cast<CPen*>(oldPen));
}

void DrawDeviceMarker(CDC* dc, int size, int x, int y)
{
    DrawDeviceDiamond(dc, size, x, y, 0, ConPtColor);
}
