// Figure symbols: mapping their programs into rectangles, the glyph kinds,
// the questions the drawing asks, copies and comparisons, and the refusal of
// malformed programs.
#include "SymbolTestSupport.h"
#include "shapes/OutlineHitTest.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Reads one outline point record. Consecutive points of a list sit 16 bytes apart, so the tests
// index them as base + 16 × i.
CFltPoint At(BYTE* p) { return ReadOutlinePoint(p); }
// Reads a rectangle record. In these programs a rectangle takes 32 bytes, so the next field starts
// 33 bytes past its opcode.
CFltRect RectAt(BYTE* p) { return ReadOutlineRect(p); }

// Keeps the four section pointers that PrepareOutline fills through its reference arguments, plus
// the buffer it returns.
struct Prepared {
    BYTE *fill, *outline, *mini, *boxes, *work;
    Prepared(const CFigSymbol& s, const RECT& r, int oversize = 0, double angle = 0.0)
    {
        // A null work marks a program that PrepareOutline refused.
        work = s.PrepareOutline(r, fill, outline, mini, boxes, oversize, angle);
    }
};

} // namespace

TEST(FigSymbolMapping, PointsMapWithWidthAndHeightMinusOne)
{
    // (point, rect, angle, modes) -> mapped point.
    struct Case { CFltPoint p; CRect r; double angle; float ex, ey; };
    // 100..301 by 100..201 is 201 × 101, so the scale is 200/2048 across and 100/2048 down: 2048
    // maps to 100 + 200 = 300 and to 100 + 100 = 200. In the 2049 square an angle turns the point
    // about the centre, so π/2 takes (2048, 1024) to (1024, 2048).
    const Case cases[] = {
        {{2048, 2048}, CRect(100, 100, 301, 201), 0.0, 300, 200},
        {{0, 0}, CRect(100, 100, 301, 201), 0.0, 100, 100},
        {{2048, 1024}, CRect(0, 0, 2049, 2049), 1.570795, 1024, 2048},
        {{2048, 1024}, CRect(0, 0, 2049, 2049), 3.14159, 0, 1024},
        {{2048, 1024}, CRect(0, 0, 2049, 2049), -1.570795, 1024, 0},
        {{2048, 0, 2, 1}, CRect(0, 0, 401, 101), 0.0, 400, 0},        // far-anchored x
        {{0, 2048, 2, 1}, CRect(0, 0, 401, 101), 0.0, 300, 100},      // x = width - height
    };
    for (const Case& c : cases) {
        SymbolBuilder b;
        b.Outline([&](COutlineWriter& w) { w.Points(kOpPolyline, &c.p, 1); });
        Prepared p(b.sym, c.r, 0, c.angle);
        ASSERT_NE(p.work, nullptr);
        // Skips the polyline opcode byte and its four-byte point count to reach the first point.
        const CFltPoint m = At(p.outline + 1 + 4);
        EXPECT_FLOAT_EQ(m.x, c.ex) << c.angle;
        EXPECT_FLOAT_EQ(m.y, c.ey) << c.angle;
        // The x mode comes back 0 even for the far-anchored cases, so the anchoring is resolved
        // into the mapped coordinate.
        EXPECT_EQ(m.m_nXMode, 0);
    }
}

TEST(FigSymbolMapping, OnlyPolylinesAndPolygonsTurn)
{
    SymbolBuilder b;
    const CFltPoint pt{2048, 1024};
    b.Fill([&](COutlineWriter& w) { w.Points(kOpPolygon, &pt, 1); })
     .Outline([&](COutlineWriter& w) {
         w.Line(pt, pt);
         w.Rect(kOpRect, CFltRect(0, 0, 2048, 1024));
     });
    // In the 2049 square the scale is exactly 1, so only the rotation can move a coordinate. The
    // polygon's point moves; the line's and the rectangle's do not.
    Prepared p(b.sym, CRect(0, 0, 2049, 2049), 0, 1.570795);
    EXPECT_FLOAT_EQ(At(p.fill + 5).x, 1024);    // polygon point turned
    // A line has no count, so its first point follows the opcode directly. Its two points fill 32
    // bytes, which puts the rectangle's opcode at +33 and its record at +34.
    EXPECT_FLOAT_EQ(At(p.outline + 1).x, 2048); // line point not
    EXPECT_EQ(RectAt(p.outline + 34), CFltRect(0, 0, 2048, 1024));
}

TEST(FigSymbolMapping, EveryOperationIsMappedInPlace)
{
    SymbolBuilder b;
    const CFltRect r(0, 0, 2048, 1024);
    const CFltPoint a{1024, 2048}, c{2048, 0};
    b.Outline([&](COutlineWriter& w) {
        w.RoundRect(r, {2048, 2048});
        w.ArcLike(kOpPie, r, a, c);
        w.Circle({1024, 1024}, 1024);
        w.Rect(kOpEllipse, r);
    });
    // 401 × 101: divisors 400 and 100.
    Prepared p(b.sym, CRect(10, 20, 411, 121));
    BYTE* op = p.outline;
    // The rectangle (0, 0, 2048, 1024) becomes (10, 20, 10 + 400, 20 + 1024 × 100 / 2048) = (10,
    // 20, 410, 70).
    EXPECT_EQ(RectAt(op + 1), CFltRect(10, 20, 410, 70));
    EXPECT_EQ(At(op + 33), CFltPoint(400, 100));   // corner size scaled, not moved
    // The round rectangle holds its opcode, a 32-byte rectangle and a 16-byte corner size, 49
    // bytes in all. The pie then holds a rectangle plus two points, 65 bytes.
    op += 49;
    // (1024, 2048) maps to (10 + 200, 20 + 100) and (2048, 0) to (10 + 400, 20).
    EXPECT_EQ(At(op + 33), CFltPoint(210, 120));
    EXPECT_EQ(At(op + 49), CFltPoint(410, 20));
    op += 65;
    // The centre (1024, 1024) maps to (210, 70). The radius 1024 scales to 200 across and 50 down.
    EXPECT_EQ(At(op + 1), CFltPoint(210, 70));
    EXPECT_FLOAT_EQ(ReadOutlineFloat(op + 17), 50);   // the smaller scaled radius
    // The circle record ends 25 bytes after its opcode, where the ellipse starts. The ellipse's
    // 32-byte rectangle is followed by the end byte.
    op += 25;
    EXPECT_EQ(*op, kOpEllipse);
    EXPECT_EQ(*(op + 33), kOpEndOutline);
}

TEST(FigSymbolMapping, TextBoxesAndOversizeDiamonds)
{
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) { w.Line({0, 0}, {2048, 2048}); })
     .TextBoxes({CFltRect(512, 512, 1536, 1536), CFltRect(0, 0, 2048, 2048)});
    // SetOversizeForDiamonds goes by the name. "diamond" sets OversizeText to 1, while "Diamond"
    // below leaves 0, so the match is case-sensitive.
    b.sym.SetName("diamond");
    b.sym.SetOversizeForDiamonds();
    EXPECT_EQ(b.sym.OversizeText, 1);
    const CRect r(0, 0, 201, 101);
    CRect out;
    // Text boxes divide by the width and height themselves.
    ASSERT_EQ(b.sym.GetTextBoxRect(1, r, out, 1), 1);
    EXPECT_EQ(out, CRect(0, 0, 201, 101));
    // Box 0 is scaled by 201/2048 and 101/2048 and rounded: 512 gives 50.25 → 50 and 25.25 → 25,
    // and 1536 gives 150.75 → 151 and 75.75 → 76.
    ASSERT_EQ(b.sym.GetTextBoxRect(0, r, out, 0), 1);
    EXPECT_EQ(out, CRect(50, 25, 151, 76));
    // With the last argument 1, box 0 comes back as the whole rectangle r instead of its scaled
    // place.
    ASSERT_EQ(b.sym.GetTextBoxRect(0, r, out, 1), 1);
    EXPECT_EQ(out, r);
    // Index 2 is past the two boxes, so the call reports failure with 0.
    EXPECT_EQ(b.sym.GetTextBoxRect(2, r, out, 0), 0);
    // With oversize 1 the prepared first box also covers the whole rectangle. The second box keeps
    // the width-minus-one scale: 2048 gives 200 and 100, not 201 and 101.
    Prepared p(b.sym, r, 1);
    EXPECT_EQ(RectAt(p.boxes), CFltRect(r));
    EXPECT_EQ(RectAt(p.boxes + 32), CFltRect(0, 0, 200, 100));
    CFigSymbol other;
    other.SetName("Diamond");
    other.SetOversizeForDiamonds();
    EXPECT_EQ(other.OversizeText, 0);
}

TEST(FigSymbolMapping, FramesDivideByWidthMinusOne)
{
    CFigSymbol s;
    s.m_frames[0] = CFltRect(0, 0, 2048, 2048);
    s.m_nFrames = 1;
    CRect out;
    // In a 201 × 101 rectangle the frame's 2048 maps to 200 across and 100 down, one less than the
    // rectangle's own size.
    ASSERT_EQ(s.GetFrameRect(0, CRect(0, 0, 201, 101), out), 1);
    EXPECT_EQ(out, CRect(0, 0, 200, 100));
    EXPECT_EQ(s.GetFrameRect(1, CRect(0, 0, 201, 101), out), 0);
}

TEST(FigSymbolGlyphs, RegularShapesInSquares)
{
    // Kind 163: a five-point diamond rebuilt around the centre.
    SymbolBuilder d;
    // The top point is inset 200 units. Kind 163 applies that inset on every side, so the left
    // point at x 0 still ends at 10.
    const CFltPoint dia[5] = {{1024, 200}, {2048, 1024}, {1024, 2048}, {0, 1024}, {1024, 200}};
    d.Outline([&](COutlineWriter& w) { w.Points(kOpPolygon, dia, 5); });
    d.sym.Reshape = 163;
    Prepared p(d.sym, CRect(0, 0, 101, 101));
    // t = round(200 × 100 / 2048) = 10, centre 50, d = 40.
    const CFltPoint expect[5] = {{50, 10}, {90, 50}, {50, 90}, {10, 50}, {50, 10}};
    // Each point is read 5 bytes past the opcode (opcode and count) plus 16 bytes per earlier
    // point.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(At(p.outline + 5 + 16 * i), expect[i]) << i;
    // Not square: the general rule.
    Prepared q(d.sym, CRect(0, 0, 201, 101));
    // 201 × 101 is not square, so the second point (2048, 1024) maps plainly to (200, 50).
    EXPECT_EQ(At(q.outline + 5 + 16), CFltPoint(200, 50));

    // Kind 165: the ellipse becomes a square and the line the diagonal.
    SymbolBuilder e;
    e.Outline([](COutlineWriter& w) {
        w.Rect(kOpEllipse, CFltRect(0, 0, 2048, 1024));
        w.Line({0, 2048}, {2048, 0});
    });
    e.sym.Reshape = 165;
    Prepared r(e.sym, CRect(0, 0, 101, 101));
    // The 2048 × 1024 ellipse fills the whole 100 × 100 square. The diagonal's far end goes one
    // unit past both edges, to (101, -1).
    EXPECT_EQ(RectAt(r.outline + 1), CFltRect(0, 0, 100, 100));
    // The ellipse record takes 33 bytes, so the line's points start at +34 and +50.
    EXPECT_EQ(At(r.outline + 34), CFltPoint(0, 100));
    EXPECT_EQ(At(r.outline + 50), CFltPoint(101, -1));

    // Kind 170 applies in any rectangle: vertical lines one unit longer.
    SymbolBuilder v;
    v.Outline([](COutlineWriter& w) {
        w.Line({1024, 0}, {1024, 2048});
        w.Line({0, 1024}, {2048, 1024});
    });
    v.sym.Reshape = 170;
    Prepared s(v.sym, CRect(0, 0, 201, 101));
    // Both lines end one unit past the general mapping: 100 + 1 = 101 down for the vertical line,
    // and 200 + 1 = 201 across for the horizontal one read at +33 + 17.
    EXPECT_EQ(At(s.outline + 17), CFltPoint(100, 101));
    EXPECT_EQ(At(s.outline + 33 + 17), CFltPoint(201, 50));
}

TEST(FigSymbolGlyphs, SaltireAndDoubleTriangle)
{
    SymbolBuilder x;
    CFltPoint pts[13];
    // All 13 points are equal, so any difference among the mapped points comes from the kind 61
    // construction and not from the input.
    for (int i = 0; i < 13; ++i)
        pts[i] = {0, 400};
    x.Outline([&](COutlineWriter& w) { w.Points(kOpPolyline, pts, 13); });
    x.sym.Reshape = 61;
    Prepared p(x.sym, CRect(0, 0, 101, 101));
    // v = 50 - round(400 × 100 / 2048) = 50 - 20 = 30.
    EXPECT_EQ(At(p.outline + 5), CFltPoint(0, 30));
    // Point 2 sits at the centre across and at 20 = round(400 × 100 / 2048) down. Point 6 is point
    // 0 reflected through the centre, (100 − 0, 100 − 30).
    EXPECT_EQ(At(p.outline + 5 + 16 * 2), CFltPoint(50, 20));
    EXPECT_EQ(At(p.outline + 5 + 16 * 6), CFltPoint(100, 70));
    // The list closes on its first point.
    EXPECT_EQ(At(p.outline + 5 + 16 * 12), CFltPoint(0, 30));

    SymbolBuilder t;
    t.Outline([&](COutlineWriter& w) { w.Points(kOpPolygon, pts, 7); });
    t.sym.Reshape = 167;
    Prepared q(t.sym, CRect(0, 0, 101, 101));
    // Kind 167 with exactly seven points places points 1 and 4 at (20, 20) and (80, 80), although
    // every input is (0, 400).
    EXPECT_EQ(At(q.outline + 5 + 16), CFltPoint(20, 20));
    EXPECT_EQ(At(q.outline + 5 + 16 * 4), CFltPoint(80, 80));
    // Another count: the general rule.
    SymbolBuilder u;
    u.Outline([&](COutlineWriter& w) { w.Points(kOpPolygon, pts, 6); });
    u.sym.Reshape = 167;
    Prepared r(u.sym, CRect(0, 0, 101, 101));
    // Six points fall back to the general rule, which leaves 400 × 100 / 2048 ≈ 19.53 unrounded.
    EXPECT_FLOAT_EQ(At(r.outline + 5 + 16).y, 400 * 100 / 2048.0f);
}

// A glyph list shorter than its construction needs is mapped point by point
// by the general rule: nothing is read or written past its own points, so the
// operation after it keeps its place and is mapped as usual.
TEST(FigSymbolGlyphs, ListsWithTooFewPointsMapByTheGeneralRule)
{
    // In the 101 square the general rule maps both points to (100, 50): 2048 × 100 / 2048 and 1024
    // × 100 / 2048.
    const CFltPoint pts[2] = {{2048, 1024}, {2048, 1024}};
    for (int kind : {61, 163, 164, 167}) {
        for (int n : {0, 1, 2}) {
            SymbolBuilder b;
            b.Outline([&](COutlineWriter& w) {
                w.Points(kOpPolyline, pts, n);
                w.Line({0, 0}, {2048, 2048});
            });
            b.sym.Reshape = kind;
            Prepared p(b.sym, CRect(0, 0, 101, 101));
            ASSERT_NE(p.work, nullptr);
            // The point count of 0, 1 or 2 is kept as written.
            EXPECT_EQ(ReadOutlineInt(p.outline + 1), n) << kind;
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(At(p.outline + 5 + 16 * i), CFltPoint(100, 50)) << kind << " " << n;
            // The line starts 5 + 16 × n bytes in. It maps (0, 0) to (0, 0) and (2048, 2048) to
            // (100, 100).
            BYTE* line = p.outline + 5 + 16 * n;
            ASSERT_EQ(*line, kOpLine) << kind << " " << n;
            EXPECT_EQ(At(line + 1), CFltPoint(0, 0)) << kind << " " << n;
            EXPECT_EQ(At(line + 17), CFltPoint(100, 100)) << kind << " " << n;
        }
    }
}

TEST(FigSymbolQueries, OutlineKindsTable)
{
    // Byte programs -> polygonal / same as fill / hot zone is the outline.
    const CFltRect box(0, 0, 2048, 2048);
    const CFltPoint tri[4] = {{0, 0}, {2048, 0}, {1024, 2048}, {0, 0}};
    // Each case builds fill and outline sub-programs, sometimes with a hot zone, and states the
    // three answers expected.
    struct Case {
        const char* what;
        std::function<void(SymbolBuilder&)> build;
        int polygonal, sameAsFill, hotIsOutline;
    };
    const Case cases[] = {
        {"rect, polyline, line",
         [&](SymbolBuilder& b) {
             b.Fill([&](COutlineWriter& w) { w.Rect(kOpRect, box); })
              .Outline([&](COutlineWriter& w) {
                  w.Rect(kOpRect, box);
                  w.Points(kOpPolyline, tri, 4);
                  w.Line(tri[0], tri[1]);
              });
         }, 1, 1, 0},
        {"one arc",
         [&](SymbolBuilder& b) {
             b.Outline([&](COutlineWriter& w) {
                 w.Rect(kOpRect, box);
                 // An arc in the outline makes it neither polygonal nor the same as the fill.
                 w.ArcLike(kOpArc, box, tri[0], tri[1]);
             });
         }, 0, 0, 0},
        {"polygon fill, polyline outline, hot zone",
         [&](SymbolBuilder& b) {
             b.Fill([&](COutlineWriter& w) { w.Points(kOpPolygon, tri, 4); })
              .Outline([&](COutlineWriter& w) { w.Points(kOpPolyline, tri, 4); });
             // A hot zone over a polyline outline counts as the outline. The last case puts the
             // same zone over a polygon outline and expects 0.
             b.sym.m_hotZone.Set(4, tri);
         }, 1, 1, 1},
        {"two fill operations",
         [&](SymbolBuilder& b) {
             b.Fill([&](COutlineWriter& w) {
                 w.Rect(kOpEllipse, box);
                 w.Rect(kOpEllipse, box);
             }).Outline([&](COutlineWriter& w) { w.Rect(kOpEllipse, box); });
         }, 0, 0, 0},
        {"circles",
         [&](SymbolBuilder& b) {
             // Equal circles in fill and outline count as the same as the fill without being
             // polygonal.
             b.Fill([&](COutlineWriter& w) { w.Circle({1024, 1024}, 99); })
              .Outline([&](COutlineWriter& w) { w.Circle({1024, 1024}, 99); });
         }, 0, 1, 0},
        {"no outline", [](SymbolBuilder& b) { b.Fill([](COutlineWriter&) {}); }, 0, 0, 0},
        {"polygon outline, hot zone on its points",
         [&](SymbolBuilder& b) {
             b.Fill([&](COutlineWriter& w) { w.Points(kOpPolygon, tri, 4); })
              .Outline([&](COutlineWriter& w) { w.Points(kOpPolygon, tri, 4); });
             b.sym.m_hotZone.Set(4, tri);
         }, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SymbolBuilder b;
        c.build(b);
        EXPECT_EQ(b.sym.OutlineIsPolygonal(), c.polygonal) << c.what;
        EXPECT_EQ(b.sym.OutlineSameAsFill(), c.sameAsFill) << c.what;
        EXPECT_EQ(b.sym.HotZoneIsOutline(0), c.hotIsOutline) << c.what;
        // HotZoneIsOutline with argument 1 is 0 in every case here.
        EXPECT_EQ(b.sym.HotZoneIsOutline(1), 0) << c.what;
    }
}

TEST(FigSymbolQueries, HitTestAndDistanceOnPreparedLines)
{
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) {
        w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048));
        w.Rect(kOpEllipse, CFltRect(0, 0, 2048, 2048));
        w.Line({0, 2048}, {2048, 0});
    });
    // In the 101 square the rectangle becomes (0, 0, 100, 100) and the diagonal runs from (0, 100)
    // to (100, 0).
    Prepared p(b.sym, CRect(0, 0, 101, 101));
    const BYTE* end = p.work + b.sym.m_nProgramLength;
    const BYTE* cur = p.outline + 1;
    // (100, 40) lies on the right edge, so it hits with tolerance 0. The call moves cur past the
    // 32-byte rectangle.
    EXPECT_EQ(OutlineOpHitTest({100, 40}, kOpRect, cur, end, 0), 1);
    EXPECT_EQ(cur, p.outline + 33);
    // ++cur skips the ellipse opcode, and the call then steps cur over the ellipse payload.
    EXPECT_EQ(OutlineOpHitTest({50, 50}, kOpEllipse, ++cur, end, 100), 0);   // never hit
    CPoint nearest;
    ++cur;
    // The distance from (0, 0) to the diagonal is 100 / √2 ≈ 70.7, returned as 71, with the
    // nearest point at (50, 50). Afterwards cur rests on the end byte.
    EXPECT_EQ(OutlineOpDistance({0, 0}, kOpLine, cur, end, nearest), 71);
    EXPECT_EQ(nearest, CPoint(50, 50));
    EXPECT_EQ(*cur, kOpEndOutline);
    // A payload that passes the end is never read.
    const BYTE* bad = p.outline + 1;
    // The end lies only 9 bytes past the start, short of a 32-byte rectangle, so the call reports
    // 0 and leaves cur at the end.
    EXPECT_EQ(OutlineOpHitTest({0, 0}, kOpRect, bad, p.outline + 10, 5), 0);
    EXPECT_EQ(bad, p.outline + 10);
}

TEST(FigSymbolRecord, MalformedProgramsAreRefusedWhole)
{
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) { w.Line({0, 0}, {1, 1}); });
    CFigSymbol good = b.sym;
    // A program without its end byte cannot be stored...
    CFigSymbol s;
    // One byte short drops the end byte. The refusal leaves m_nProgramLength at 0.
    EXPECT_FALSE(s.SetProgram(b.sym.m_program.data(), b.sym.m_nProgramLength - 1, -1, 0, -1, -1, 0));
    EXPECT_EQ(s.m_nProgramLength, 0);
    EXPECT_TRUE(s.SetProgram(b.sym.m_program.data(), b.sym.m_nProgramLength, -1, 0, -1, -1, 0));
    // ...and one damaged in place is not walked.
    b.sym.m_program[0] = 0x42;
    BYTE *f, *o, *m, *t;
    // Both the preparation and the polygonal query refuse the damaged program, returning null and
    // 0.
    EXPECT_EQ(b.sym.PrepareOutline(CRect(0, 0, 10, 10), f, o, m, t, 0, 0.0), nullptr);
    EXPECT_EQ(b.sym.OutlineIsPolygonal(), 0);
    b.sym.m_nProgramLength = 99999;
    EXPECT_FALSE(b.sym.IsProgramValid());
    // With an invalid length the copy takes no program bytes, so its first byte reads 0.
    CFigSymbol copy = b.sym;   // a bad length copies no bytes
    EXPECT_EQ(copy.m_program[0], 0);
    EXPECT_TRUE(good.IsProgramValid());
}

TEST(FigSymbolRecord, SameShapeIgnoresTheNameOnly)
{
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) { w.Line({0, 0}, {2048, 2048}); });
    b.sym.m_conPts.AddConPt({0, 1024}, "left", 0, false, -1);
    CFigSymbol a = b.sym;
    CFigSymbol c = b.sym;
    c.SetName("other");
    // Only the name differs, so the shapes match. Flipping one program byte then breaks the match.
    EXPECT_EQ(a.IsSameShape(c), 1);
    c.m_program[5] ^= 1;
    EXPECT_EQ(a.IsSameShape(c), 0);
    CFigSymbol d = a;
    d.m_nFrames = 1;
    d.m_frames[0].m_nLeftMode = 1;   // frames compare as four floats
    CFigSymbol e = d;
    e.m_frames[0].m_nLeftMode = 2;
    // The frames differ only in m_nLeftMode, which the comparison leaves out. A changed
    // m_frameValues entry does count.
    EXPECT_EQ(d.IsSameShape(e), 1);
    e.m_frameValues[0] = 3;
    EXPECT_EQ(d.IsSameShape(e), 0);
    CFigSymbol f = a;
    f.m_conPts.AddConPt({2048, 1024}, "right", 0, false, -1);
    // An extra connection point or a different DisplayScale each makes the shapes differ.
    EXPECT_EQ(a.IsSameShape(f), 0);
    CFigSymbol g = a;
    g.DisplayScale = 50;
    EXPECT_EQ(a.IsSameShape(g), 0);
}

TEST(FigSymbolRecord, SameShapeComparesEveryShapeField)
{
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) { w.Line({0, 0}, {2048, 2048}); })
     .TextBoxes({CFltRect(0, 0, 2048, 2048)});
    // base has one text box, so setting the count to 0 is a real change.
    const CFigSymbol base = b.sym;
    const CFltPoint hot[4] = {{0, 0}, {2048, 0}, {0, 2048}, {0, 0}};
    struct Case { const char* field; std::function<void(CFigSymbol&)> change; };
    const Case cases[] = {
        {"Height", [](CFigSymbol& s) { s.Height += 1; }},
        {"Width", [](CFigSymbol& s) { s.Width += 1; }},
        {"FixedAspect", [](CFigSymbol& s) { s.FixedAspect = 1; }},
        {"DisplayThick", [](CFigSymbol& s) { s.DisplayThick = 2; }},
        {"InternalIcon", [](CFigSymbol& s) { s.InternalIcon = 1; }},
        {"Silhouette", [](CFigSymbol& s) { s.Silhouette = 1; }},
        {"XRenderHot", [](CFigSymbol& s) { s.XRenderHot = 1; }},
        {"OversizeText", [](CFigSymbol& s) { s.OversizeText = 1; }},
        {"Reshape", [](CFigSymbol& s) { s.Reshape = 101; }},
        {"text-box count", [](CFigSymbol& s) { s.m_nTextBoxes = 0; }},
        {"frame count", [](CFigSymbol& s) { s.m_nFrames = 1; }},
        {"frame rectangle", [](CFigSymbol& s) { s.m_frames[0].right = 5; s.m_nFrames = 1; }},
        {"hot zone", [&](CFigSymbol& s) { ASSERT_TRUE(s.m_hotZone.Set(4, hot)); }},
    };
    // Each change is checked from both sides, so a field must make IsSameShape return 0 whichever
    // symbol carries it.
    for (const Case& c : cases) {
        CFigSymbol other = base;
        c.change(other);
        EXPECT_EQ(base.IsSameShape(other), 0) << c.field;
        EXPECT_EQ(other.IsSameShape(base), 0) << c.field;
    }
}

TEST(FigSymbolRecord, OversizeTextForTheDiamondNamesOnly)
{
    // Names must match exactly: a trailing space, a capital letter, a plural or an unlisted number
    // leaves OversizeText at 0.
    const struct { const char* name; int oversize; } cases[] = {
        {"decision", 1}, {"decision2", 1}, {"diamond", 1}, {"SDL decision", 1},
        {"ER relation", 1}, {"ER relation2", 1}, {"diamond double", 1}, {"condition", 1},
        {"decision3", 0}, {"SDL Decision", 0}, {"ER relation ", 0}, {"diamonds", 0},
    };
    for (const auto& c : cases) {
        CFigSymbol s;
        s.SetName(c.name);
        s.SetOversizeForDiamonds();
        EXPECT_EQ(s.OversizeText, c.oversize) << c.name;
    }
}

TEST(FigSymbolRecord, DropMiniOutlineMovesTextBoxesDown)
{
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) { w.Line({0, 0}, {1, 1}); })
     .Mini([](COutlineWriter& w) { w.Line({0, 0}, {2, 2}); })
     .TextBoxes({CFltRect(1, 2, 3, 4)});
    // The text boxes follow the mini outline, so dropping the mini outline moves the single
    // 32-byte box to where the mini outline began.
    const int mini = b.sym.m_nMiniOutlinePos;
    b.sym.DropMiniOutline();
    EXPECT_EQ(b.sym.m_nMiniOutlinePos, -1);
    EXPECT_EQ(b.sym.m_nTextBoxPos, mini);
    EXPECT_EQ(b.sym.m_nProgramLength, mini + 32);
    EXPECT_TRUE(b.sym.IsProgramValid());
    EXPECT_EQ(ReadOutlineRect(b.sym.m_program.data() + mini), CFltRect(1, 2, 3, 4));

    // Without text boxes the program ends where the mini outline began, also
    // when a text-box position holding no boxes follows it.
    for (bool emptyBoxTable : {false, true}) {
        SymbolBuilder c;
        c.Outline([](COutlineWriter& w) { w.Line({0, 0}, {1, 1}); })
         .Mini([](COutlineWriter& w) { w.Line({0, 0}, {2, 2}); });
        if (emptyBoxTable)
            c.TextBoxes({});
        const int cm = c.sym.m_nMiniOutlinePos;
        c.sym.DropMiniOutline();
        EXPECT_EQ(c.sym.m_nMiniOutlinePos, -1) << emptyBoxTable;
        EXPECT_EQ(c.sym.m_nProgramLength, cm) << emptyBoxTable;
        EXPECT_TRUE(c.sym.IsProgramValid()) << emptyBoxTable;
    }
}

// A mini outline written before the other sub-programs is taken out: what
// follows it moves down, keeps its bytes and is found at its new place.
TEST(FigSymbolRecord, DropMiniOutlineRemovesItBeforeTheOtherSubPrograms)
{
    SymbolBuilder b;
    b.Mini([](COutlineWriter& w) { w.Line({0, 0}, {2, 2}); })
     .Fill([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(1, 1, 9, 9)); })
     .Outline([](COutlineWriter& w) { w.Line({3, 4}, {5, 6}); })
     .TextBoxes({CFltRect(1, 2, 3, 4)});
    // The mini outline comes first, so the fill starts right after it: a 33-byte line plus its end
    // byte makes 34.
    const int miniBytes = b.sym.m_nFillPos;   // the line and its end byte
    const int length = b.sym.m_nProgramLength;
    const std::vector<BYTE> rest(b.sym.m_program.begin() + miniBytes, b.sym.m_program.begin() + length);
    b.sym.DropMiniOutline();
    EXPECT_EQ(b.sym.m_nMiniOutlinePos, -1);
    EXPECT_EQ(b.sym.m_nProgramLength, length - miniBytes);
    EXPECT_EQ(b.sym.m_nFillPos, 0);
    // The fill's 33-byte rectangle and end byte take 34 bytes, and so do the outline's line and
    // end byte, so the text boxes start at 68.
    EXPECT_EQ(b.sym.m_nOutlinePos, 34);
    EXPECT_EQ(b.sym.m_nTextBoxPos, 34 + 34);
    EXPECT_TRUE(b.sym.IsProgramValid());
    // The bytes that followed the mini outline now start the program, unchanged.
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), b.sym.m_program.begin()));
    EXPECT_EQ(ReadOutlineRect(b.sym.m_program.data() + b.sym.m_nTextBoxPos), CFltRect(1, 2, 3, 4));
}

TEST(FigSymbolRecord, SymbolUnitsAndHotZoneMapping)
{
    // (150, 60) in the 200 × 40 rectangle at (100, 50) is a quarter of the way across and down: 50
    // / 200 × 2048 = 512 and 10 / 40 × 2048 = 512. Both modes reset to 0.
    CFltPoint p(150, 60, 1, 2);
    ToSymbolUnits(p, CRect(100, 50, 300, 90));
    EXPECT_EQ(p, CFltPoint(512, 512, 0, 0));
    CFltPoint q(5, 5);
    // A zero-width rectangle leaves the point as it was.
    ToSymbolUnits(q, CRect(0, 0, 0, 10));
    EXPECT_EQ(q, CFltPoint(5, 5));
    CFigSymbol s;
    std::vector<CFltPoint> pts;
    // With no hot zone set, the mapping reports 0.
    EXPECT_EQ(s.GetHotZoneInRect(CRect(0, 0, 100, 100), pts), 0);
    const CFltPoint hz[4] = {{0, 0}, {2048, 0}, {2048, 2048}, {0, 2048}};
    EXPECT_FALSE(s.m_hotZone.Set(3, hz));   // a refusal leaves no hot zone
    EXPECT_FALSE(s.m_hotZone.IsValid());
    ASSERT_TRUE(s.m_hotZone.Set(4, hz));
    // The hot zone scales by the full width and height: (2048, 2048) goes to (10 + 100, 10 + 50).
    EXPECT_EQ(s.GetHotZoneInRect(CRect(10, 10, 110, 60), pts), 1);
    EXPECT_EQ(pts[2], CFltPoint(110, 60));
}

TEST(ConPtList, CentreCoordinateIsTheIntegerMidpoint)
{
    CConPtList list;
    // (1024, 2048) is the centre across and the bottom edge.
    const int id = list.AddConPt({1024, 2048}, "bottom", 0, false, -1);
    const int id2 = list.AddConPt({2048, 1024, 2, 0}, "right", 0, false, -1);
    CFltPoint out;
    // 101 wide: scaling would give 50.5; the midpoint rule gives (0 + 101) / 2.
    ASSERT_EQ(list.GetConPtPos(id, CRect(0, 0, 101, 51), out), 1);
    EXPECT_FLOAT_EQ(out.x, 50);
    EXPECT_FLOAT_EQ(out.y, 51);
    // Mode 2 on x puts 2048 at the right edge, 101. y 1024 is the integer midpoint (0 + 51) / 2 =
    // 25.
    ASSERT_EQ(list.GetConPtPos(id2, CRect(0, 0, 101, 51), out), 1);
    EXPECT_FLOAT_EQ(out.x, 101);
    EXPECT_FLOAT_EQ(out.y, 25);
    // An unknown id gives 0.
    EXPECT_EQ(list.GetConPtPos(99, CRect(0, 0, 10, 10), out), 0);
    EXPECT_EQ(list.AddConPt({1024, 2048}, "again", 0, false, -1), id);   // equal position
    // An explicit id already taken gets a fresh one instead of a duplicate.
    const int dup = list.AddConPt({5, 5}, "dup", 0, true, id);
    EXPECT_NE(dup, id);
    EXPECT_EQ(list.FindById(id)->m_strName, "bottom");
    // A free explicit id is kept, and the next automatic id follows it at 11.
    EXPECT_EQ(list.AddConPt({6, 6}, "ten", 0, true, 10), 10);
    EXPECT_EQ(list.NextId(), 11);
    // Ids start at 1: an explicit 0 (or another negative id) takes the next
    // id, and the point can be found by it.
    for (int bad : {0, -5}) {
        const int got = list.AddConPt({7, float(bad)}, "zero", 0, true, bad);
        EXPECT_GT(got, 0) << bad;
        ASSERT_NE(list.FindById(got), nullptr) << bad;
        EXPECT_EQ(list.FindById(got)->m_strName, "zero");
    }
}

TEST(FigSymbolRecord, ReshapeKindComesFromTheSpecialShapeHooks)
{
    CFigSymbol s;
    s.SetName("[compartments]");
    s.ComputeReshapeKind();
    EXPECT_EQ(s.Reshape, 0);   // not a name of the special-shape table
    // The first hook gives 101 to names starting with '[' and 7 to others. The second accepts
    // symbols that have text boxes.
    CFigSymbol::SetReshapeKindHooks([](const std::string& name) { return name[0] == '[' ? 101 : 7; },
                                    [](const CFigSymbol& sym) { return sym.m_nTextBoxes > 0; });
    s.ComputeReshapeKind();
    EXPECT_EQ(s.Reshape, 0);   // 101 without divider handle 0 is ordinary
    s.m_nTextBoxes = 1;
    s.ComputeReshapeKind();
    // With a text box the second hook accepts, so kind 101 is kept.
    EXPECT_EQ(s.Reshape, 101);
    s.SetName("plain");
    s.ComputeReshapeKind();
    // A name without '[' gets 7 from the first hook.
    EXPECT_EQ(s.Reshape, 7);
}
