// Mapping a symbol's program into a figure rectangle: the work copy that the
// drawing walks, the glyph kinds that stay regular in squares, and the text
// box and frame rectangles.
#include "shapes/CFigSymbol.h"
#include "geometry/SymbolSpace.h"

#include <cstring>
#include <initializer_list>

namespace {

// The target of one PrepareOutline call: rectangle and scale divisors.
struct MapTarget {
    CRect rect;
    // The scale divisors handed to MapNormPtToSize.
    double divX;
    double divY;
    int kind;       // glyph kind when the glyph rules apply, else 0
};

// Scales the point with the divisors and angle, then shifts it by the rectangle's origin. The sum
// is done in double before the cast back to float.
CFltPoint MapPoint(CFltPoint p, const MapTarget& t, double angle)
{
    MapNormPtToSize(p, t.divX, t.divY, angle);
    p.x = static_cast<float>(static_cast<double>(p.x) + t.rect.left);
    p.y = static_cast<float>(static_cast<double>(p.y) + t.rect.top);
    return p;
}

// Reads the point at p, maps it and writes it back in place.
void MapPointAt(BYTE* p, const MapTarget& t, double angle)
{
    WriteOutlinePoint(p, MapPoint(ReadOutlinePoint(p), t, angle));
}

// Both corners are mapped with angle 0, so a rectangle is never rotated.
void MapRectAt(BYTE* p, const MapTarget& t)
{
    CFltRect r = ReadOutlineRect(p);
    r.SetCorners(MapPoint(r.GetCorner1(), t, 0.0), MapPoint(r.GetCorner2(), t, 0.0));
    WriteOutlineRect(p, r);
}

// A size (corner of a rounded rectangle) is scaled, not moved.
void ScaleSizeAt(BYTE* p, const MapTarget& t)
{
    CFltPoint s = ReadOutlinePoint(p);
    // Each component is multiplied by its divisor over 2048, with no offset added.
    WriteOutlinePoint(p, CFltPoint(static_cast<float>(s.x * t.divX / 2048.0),
                                   static_cast<float>(s.y * t.divY / 2048.0)));
}

// Glyph coordinates are whole numbers; the arithmetic is done in doubles so
// that values from damaged programs cannot overflow.
CFltPoint IntPoint(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

double Rounded(float v) { return RoundAddHalf(v); }

// The glyph point lists, built from integer values around the centre. They
// return false when the list does not have the count the construction needs.
bool RebuildGlyphPoints(BYTE* payload, const MapTarget& t, double angle)
{
    // The first 4 bytes hold the point count, and the points follow at 16 bytes each.
    const int n = ReadOutlineInt(payload);
    BYTE* pts = payload + 4;
    const CPoint centre = t.rect.CenterPoint();
    const double cx = centre.x, cy = centre.y;
    // The mapped far sides: the divisors are width - 1 and height - 1.
    const double left = t.rect.left, top = t.rect.top;
    // With divisors of width - 1 and height - 1, right and bottom are the last pixels inside the
    // rectangle.
    const double right = left + t.divX;
    const double bottom = top + t.divY;
    auto mappedY = [&](int i) { return Rounded(MapPoint(ReadOutlinePoint(pts + 16 * i), t, angle).y); };
    // 13 entries hold the longest list built below.
    CFltPoint out[13];
    auto put = [&out](std::initializer_list<CFltPoint> list) {
        int i = 0;
        for (const CFltPoint& p : list)
            out[i++] = p;
    };
    if (t.kind == 61 && n == 13) {
        // v is the centre's distance to the rounded mapped y of point 2. The 13 points are placed
        // symmetrically around the centre, and the list ends where it starts. Example: centre 50
        // and a mapped y of 30 give v 20, so the first point is (left, top + 20).
        const double v = cy - mappedY(2);
        put({IntPoint(left, top + v), IntPoint(left + v, top), IntPoint(cx, cy - v),
             IntPoint(right - v, top), IntPoint(right, top + v), IntPoint(cx + v, cy),
             IntPoint(right, bottom - v), IntPoint(right - v, bottom), IntPoint(cx, cy + v),
             IntPoint(left + v, bottom), IntPoint(left, bottom - v), IntPoint(cx - v, cy),
             IntPoint(left, top + v)});
    } else if ((t.kind == 163 || t.kind == 164) && n == 5) {
        const double top0 = mappedY(0);
        // A diamond with half-diagonal d around the centre, closed on its first point.
        const double d = cy - top0;
        put({IntPoint(cx, top0), IntPoint(cx + d, cy), IntPoint(cx, cy + d), IntPoint(cx - d, cy),
             IntPoint(cx, top0)});
    } else if ((t.kind == 167 || t.kind == 168) && n == 7) {
        // Two triangles joined at the centre, one above it and one below, each spanning d to both
        // sides.
        const double d = cy - mappedY(1);
        put({IntPoint(cx, cy), IntPoint(cx - d, cy - d), IntPoint(cx + d, cy - d), IntPoint(cx, cy),
             IntPoint(cx + d, cy + d), IntPoint(cx - d, cy + d), IntPoint(cx, cy)});
    } else {
        return false;
    }
    // Exactly n points are written, and each case above is checked against its n.
    for (int i = 0; i < n; ++i)
        WriteOutlinePoint(pts + 16 * i, out[i]);
    return true;
}

bool RebuildGlyphEllipse(BYTE* payload, const MapTarget& t)
{
    if (t.kind != 165 && t.kind != 166 && t.kind != 171)
        return false;
    // The left edge is rounded and the height is set equal to the width, so the ellipse becomes a
    // circle about the centre. Example: c.x 50 and l 10 give 10,c.y-40 to 90,c.y+40.
    const CPoint c = t.rect.CenterPoint();
    const double l = Rounded(MapPoint(ReadOutlineRect(payload).GetCorner1(), t, 0.0).x);
    const double half = c.x - l;
    WriteOutlineRect(payload, CFltRect(static_cast<float>(l), static_cast<float>(c.y - half),
                                       static_cast<float>(2.0 * c.x - l), static_cast<float>(c.y + half)));
    return true;
}

bool RebuildGlyphLine(BYTE* payload, const MapTarget& t)
{
    const CPoint c = t.rect.CenterPoint();
    const CFltPoint ma = MapPoint(ReadOutlinePoint(payload), t, 0.0);
    const double ax = Rounded(ma.x), ay = Rounded(ma.y);
    if (t.kind == 165 || t.kind == 166) {
        // The 45-degree diagonal through the centre; the "+ 1" ends make up
        // for lines that stop short of their last pixel.
        const double e = c.x - ax;
        const bool below = ay > c.y;
        WriteOutlinePoint(payload, IntPoint(ax, below ? c.y + e : c.y - e));
        WriteOutlinePoint(payload + 16, IntPoint(2.0 * c.x - ax + 1, below ? c.y - e - 1 : c.y + e + 1));
        return true;
    }
    if (t.kind == 170) {
        const CFltPoint mb = MapPoint(ReadOutlinePoint(payload + 16), t, 0.0);
        double bx = Rounded(mb.x), by = Rounded(mb.y);
        // A vertical or horizontal line is lengthened by one unit along its run. When both ends
        // coincide, the vertical case is taken.
        if (ax == bx)
            by += 1;
        else if (ay == by)
            bx += 1;
        WriteOutlinePoint(payload, IntPoint(ax, ay));
        WriteOutlinePoint(payload + 16, IntPoint(bx, by));
        return true;
    }
    return false;
}

// Maps one operation in place; glyph rules first, the general rule otherwise.
void MapOperation(BYTE op, BYTE* payload, const MapTarget& t, double angle)
{
    switch (op) {
    case kOpRect:
        MapRectAt(payload, t);
        break;
    case kOpEllipse:
        // The glyph rule is tried only when a glyph kind is set, and the general mapping is used
        // when the rule declines.
        if (!(t.kind && RebuildGlyphEllipse(payload, t)))
            MapRectAt(payload, t);
        break;
    case kOpPolyline:
    case kOpPolygon:
        if (!(t.kind && RebuildGlyphPoints(payload, t, angle))) {
            const int n = ReadOutlineInt(payload);
            for (int i = 0; i < n; ++i)
                MapPointAt(payload + 4 + 16 * i, t, angle);
        }
        break;
    case kOpRoundRect:
        MapRectAt(payload, t);
        // The corner size follows the 32-byte rectangle.
        ScaleSizeAt(payload + 32, t);
        break;
    case kOpArc:
    case kOpChord:
    case kOpPie:
        MapRectAt(payload, t);
        // The start and end points follow the rectangle at offsets 32 and 48 and are not rotated.
        MapPointAt(payload + 32, t, 0.0);
        MapPointAt(payload + 48, t, 0.0);
        break;
    case kOpLine:
        if (!(t.kind && RebuildGlyphLine(payload, t))) {
            MapPointAt(payload, t, 0.0);
            MapPointAt(payload + 16, t, 0.0);
        }
        break;
    case kOpCircle: {
        MapPointAt(payload, t, 0.0);
        // The smaller scaled radius keeps a circle round in a non-square box.
        const double r = ReadOutlineFloat(payload + 16);
        const double rx = r * t.divX / 2048.0;
        const double ry = r * t.divY / 2048.0;
        WriteOutlineFloat(payload + 16, static_cast<float>(rx < ry ? rx : ry));
        break;
    }
    // Other operations are left untouched.
    default:
        break;
    }
}

BYTE* InWork(int32_t pos)
{
    // A negative position marks an absent section and gives null.
    return pos >= 0 ? g_outlineWork.bytes.data() + pos : nullptr;
}

} // namespace

// Works on the shared g_outlineWork copy, so the returned pointers refer to that buffer and the
// next call overwrites it. On an invalid program every output is null.
BYTE* CFigSymbol::PrepareOutline(const RECT& rect, BYTE*& fill, BYTE*& outline, BYTE*& mini,
                                 BYTE*& textBoxes, int oversize, double angle) const
{
    fill = outline = mini = textBoxes = nullptr;
    if (!IsProgramValid())
        return nullptr;
    OutlineWorkState& w = g_outlineWork;
    std::memcpy(w.bytes.data(), m_program.data(), static_cast<size_t>(m_nProgramLength));
    w.length = m_nProgramLength;
    w.rect = rect;
    // These divisors map the far edges onto the last pixel row and column.
    w.divX = w.rect.Width() - 1;
    w.divY = w.rect.Height() - 1;
    fill = InWork(m_nFillPos);
    outline = InWork(m_nOutlinePos);
    mini = InWork(m_nMiniOutlinePos);
    textBoxes = InWork(m_nTextBoxPos);

    // The glyph rules apply only in a square rectangle, except for kind 170.
    const bool glyph = IsGlyphKind(Reshape) && (w.rect.Width() == w.rect.Height() || Reshape == 170);
    MapTarget target{w.rect, static_cast<double>(w.divX), static_cast<double>(w.divY), glyph ? Reshape : 0};
    for (int i = 0; i < m_nTextBoxes; ++i)
        MapRectAt(textBoxes + i * kOutlineRectBytes, target);
    // With oversize text, box 0 covers the whole figure rectangle.
    if (textBoxes && m_nTextBoxes > 0 && oversize && OversizeText)
        WriteOutlineRect(textBoxes, CFltRect(w.rect));

    auto map = [&](BYTE op, BYTE* payload) { MapOperation(op, payload, target, angle); };
    // Each sub-program is walked from its start until its end operation, and every operation is
    // mapped in place.
    WalkSubProgram(w.bytes.data(), w.length, m_nFillPos, kOpEndFill, map);
    WalkSubProgram(w.bytes.data(), w.length, m_nOutlinePos, kOpEndOutline, map);
    WalkSubProgram(w.bytes.data(), w.length, m_nMiniOutlinePos, kOpEndOutline, map);
    return w.bytes.data();
}

// A symbol-space rectangle scaled by the divisors and rounded.
static CRect MapRectRounded(const CFltRect& r, const RECT& rect, double divX, double divY)
{
    // Kind 0 turns the glyph rules off.
    MapTarget t{CRect(rect), divX, divY, 0};
    return CRect(MapPoint(r.GetCorner1(), t, 0.0).RoundToPoint(),
                 MapPoint(r.GetCorner2(), t, 0.0).RoundToPoint());
}

int CFigSymbol::GetTextBoxSymbolRect(int n, CFltRect& out) const
{
    // The box is read from the program itself, not from the work copy, so it stays in symbol
    // space.
    if (n < 0 || n >= m_nTextBoxes || m_nTextBoxPos < 0 || !IsProgramValid())
        return 0;
    out = ReadOutlineRect(m_program.data() + m_nTextBoxPos + n * kOutlineRectBytes);
    return 1;
}

int CFigSymbol::GetTextBoxRect(int n, const RECT& rect, CRect& out, int oversize) const
{
    CFltRect box;
    if (!GetTextBoxSymbolRect(n, box))
        return 0;
    if (n == 0 && oversize && OversizeText) {
        out = rect;
        return 1;
    }
    // Text boxes scale by width and height, while frames scale by width - 1 and height - 1. For a
    // rect 101 wide this means 101 against 100.
    out = MapRectRounded(box, rect, static_cast<double>(rect.right) - rect.left,
                         static_cast<double>(rect.bottom) - rect.top);
    return 1;
}

int CFigSymbol::GetFrameRect(int n, const RECT& rect, CRect& out) const
{
    // The frame index is also checked against kMaxFrames, the limit for m_frames.
    if (n < 0 || n >= m_nFrames || n >= kMaxFrames)
        return 0;
    out = MapRectRounded(m_frames[n], rect, static_cast<double>(rect.right) - rect.left - 1,
                         static_cast<double>(rect.bottom) - rect.top - 1);
    return 1;
}
