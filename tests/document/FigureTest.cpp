// Figures: texts and their areas, copies, bounding rectangles, compass cells,
// anchors and resizing.
#include "common/DiagramFixture.h"
#include "document/CKavoDoc.h"
#include "document/CStaple.h"
#include "platform/CPainterDC.h"
#include "platform/GdiObjects.h"
#include "shapes/CFigSymbol.h"
#include "shapes/COutlineWriter.h"

#include <QImage>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {
// CFigure takes the height before the width, so the parameters are swapped into place here; the
// rectangle comes out as (x, y, x + w, y + h), e.g. (100,100,300,200) for 200 by 100 at 100,100.
CFigure MakeFig(CKavoDoc* doc, int x = 100, int y = 100, int w = 300, int h = 150)
{
    CFigProps props;
    return CFigure(x, y, h, w, props, -1, 0, "", "", CFigure::CreateArgs(), doc);
}
} // namespace

TEST(FigureText, Sections)
{
    // Replacing section 2 of an empty text first pads it with two empty sections, each ending in a
    // separator.
    EXPECT_EQ(ReplaceTextSection("", 2, "c"), "\\sect \\sect c");
    EXPECT_EQ(ReplaceTextSection("a\\sect b", 0, "x"), "x\\sect b");
    EXPECT_EQ(GetTextSection("a\\sect b", 1), "b");
    // A section index past the last one reads as empty.
    EXPECT_EQ(GetTextSection("a\\sect b", 5), "");
    EXPECT_TRUE(IsOnlySeparators("\\sect \\sect "));
    EXPECT_FALSE(IsOnlySeparators("\\sect x"));

    CKavoDoc doc;
    CFigure f = MakeFig(&doc);
    // Index -1 sets the whole first text and the second text together.
    f.SetText("one", "init", -1);
    f.SetText("two", "", 1);   // a figure without text areas: only the first text changes
    EXPECT_EQ(f.m_strText, "one\\sect two");
    EXPECT_EQ(f.m_strSecondText, "init");
    std::string t, s;
    // GetText with an index reads just that section of the first text.
    f.GetText(t, s, 1);
    EXPECT_EQ(t, "two");
    f.SetText("", "", 0);
    f.SetText("", "", 1);
    EXPECT_EQ(f.m_strText, "");   // not a bare separator
    EXPECT_FALSE(f.HasText());
    // Overlong texts are cut: the first to 4095 characters, the second to 1024.
    f.SetText(std::string(5000, 'x'), std::string(2000, 'y'), -1);
    EXPECT_EQ(f.m_strText.size(), 4095u);
    EXPECT_EQ(f.m_strSecondText.size(), 1024u);
    f.SetText("z", "", 40);   // past the 32 areas: refused
    EXPECT_EQ(f.m_strText.size(), 4095u);
    // A text made only of separators counts as no text.
    f.SetText("\\sect \\sect ", "", -1);
    EXPECT_FALSE(f.HasText());
}

TEST(Figure, CopyKeepsTheCountButNotTheAttachments)
{
    CKavoDoc doc;
    CFigure f = MakeFig(&doc);
    CConnector c(&doc);
    f.m_pAttachedCon1 = &c;
    f.m_nConnected = 3;
    f.m_bSelected = 1;
    f.m_nId = 9;
    // A copy keeps the id, the rectangle and the connection count, but it drops the attached
    // connector and the selected flag.
    CFigure copy(f);
    EXPECT_EQ(copy.m_nConnected, 3);
    EXPECT_EQ(copy.m_pAttachedCon1, nullptr);
    EXPECT_EQ(copy.m_bSelected, 0);
    EXPECT_EQ(copy.m_nId, 9);
    EXPECT_EQ(copy.m_rect, f.m_rect);
    CFigure withPoints = MakeFig(&doc);
    // The figure owns its list through a unique_ptr, so a copy needs a list of its own with equal
    // points.
    withPoints.m_pConPts = std::make_unique<CConPtList>();
    withPoints.m_pConPts->AddConPt(CFltPoint(0, 1024), "west", 0, true, 4);
    const CFigure pointsCopy(withPoints);
    ASSERT_TRUE(pointsCopy.m_pConPts);
    EXPECT_TRUE(pointsCopy.m_pConPts->IsEqual(*withPoints.m_pConPts)) << "the connection points are copied";
    EXPECT_NE(pointsCopy.m_pConPts.get(), withPoints.m_pConPts.get());
    CFigure assigned(&doc);
    // Assignment differs from copying here: the selected flag comes across, while the attachment
    // is still dropped.
    assigned = f;
    EXPECT_EQ(assigned.m_bSelected, 1);
    EXPECT_EQ(assigned.m_pAttachedCon1, nullptr);
}

TEST(Figure, GeometryQueries)
{
    CKavoDoc doc;
    doc.OnNewDocument();
    CFigure f = MakeFig(&doc, 0, 0, 300, 300);
    EXPECT_EQ(f.m_rect, CRect(0, 0, 300, 300));
    EXPECT_EQ(f.CompassCell(150, 150), 3);   // the centre answers as top-right does
    // The cells run 1 top-left, 3 top-right, 4 left, 8 bottom; a point outside the rectangle
    // answers 0.
    EXPECT_EQ(f.CompassCell(250, 50), 3);
    EXPECT_EQ(f.CompassCell(10, 10), 1);
    EXPECT_EQ(f.CompassCell(10, 150), 4);
    EXPECT_EQ(f.CompassCell(290, 290), 8);
    EXPECT_EQ(f.CompassCell(400, 10), 0);
    // Handle 8 is the middle of the bottom side, and handle 0 answers the top-left corner.
    EXPECT_EQ(RectHandlePoint(8, f.m_rect), CPoint(150, 300));
    EXPECT_EQ(RectHandlePoint(0, f.m_rect), CPoint(0, 0));

    CFigure odd = MakeFig(&doc, -5, -5, 0, 0);
    // The constructor clamps the negative size it was given, so the 5 by 5 rectangle left of and
    // above the origin is set directly.
    odd.m_rect = CRect(-5, -5, 0, 0);
    odd.m_props.Behavior.low = 2 | 16;
    EXPECT_EQ(odd.GetConLabelAnchor(), CPoint(-3, -3));   // -5 + 5/2 toward zero
    // These bits give the top-left corner, while no bits give the bottom-right one.
    odd.m_props.Behavior.low = 1 | 32;
    EXPECT_EQ(odd.GetConLabelAnchor(), CPoint(-5, -5));
    odd.m_props.Behavior.low = 0;
    EXPECT_EQ(odd.GetConLabelAnchor(), CPoint(0, 0));

    CRect r;
    // Mode 3 grows the rectangle by 6 on each side for the 10 given; mode 4 gives the bare
    // rectangle until the figure is selected, then grows it the same way.
    f.GetBoundRect(r, 3, 10);
    EXPECT_EQ(r, CRect(-6, -6, 306, 306));
    f.GetBoundRect(r, 4, 10);
    EXPECT_EQ(r, f.m_rect);
    f.m_bSelected = 1;
    f.GetBoundRect(r, 4, 10);
    EXPECT_EQ(r, CRect(-6, -6, 306, 306));
}

TEST(Figure, JunctionBoundsAndClasses)
{
    CKavoDoc doc;
    doc.OnNewDocument();
    CFigure f = MakeFig(&doc, 0, 0, 15, 15);
    // A blank symbol with no connection is still not invisible; one connection makes it an
    // invisible branch junction.
    f.m_props.Symbol = 0;   // "null": no fill, no outline
    EXPECT_TRUE(f.IsStyleBlank());
    EXPECT_FALSE(f.IsInvisible());
    f.m_nConnected = 1;
    EXPECT_TRUE(f.IsInvisible());
    EXPECT_TRUE(f.IsBranchJct());
    CRect r;
    f.GetBoundRect(r, 2, 6);
    // The junction's bounds shrink inside its 15 by 15 rectangle rather than grow.
    EXPECT_EQ(r, CRect(1, 1, 13, 13));
    f.m_nConnected = 2;
    // Two connections make it redundant unless it is marked as a terminal junction; marked, it
    // stays a branch junction.
    EXPECT_TRUE(f.IsRedundantJct());
    f.TerminalJct = 1;
    EXPECT_FALSE(f.IsRedundantJct());
    EXPECT_TRUE(f.IsBranchJct());
    f.SetText("x", "", -1);
    // Any text makes the junction visible again.
    EXPECT_FALSE(f.IsInvisible());
}

TEST(Figure, ResizeAnchorsAndSymmetry)
{
    CKavoDoc doc;
    CFigure f = MakeFig(&doc, 100, 100, 200, 100);
    // The default word resizes symmetrically (high 256 and 512): start clear.
    f.m_props.Behavior = FigFlagSet{};
    const FigFlagSet saved = f.m_props.Behavior;
    CRect out;
    // Handle 9 (bottom-right) anchors the top-left corner.
    f.Resize(out, 9, 400, 300, false);
    EXPECT_EQ(out, CRect(100, 100, 400, 300));
    EXPECT_EQ(f.m_rect, CRect(100, 100, 300, 200));   // not applied
    EXPECT_EQ(f.m_props.Behavior, saved);
    // Handle 2 (top-centre) anchors the bottom side.
    f.Resize(out, 2, 170, 50, false);
    EXPECT_EQ(out, CRect(100, 50, 300, 200));
    // Handle 7 with high 256: symmetric about the centre horizontally.
    f.m_props.Behavior.high |= 256;
    // The rectangle is (100,100,300,200), centre x 200; x 150 lies 50 left of it, so the width is
    // 100 (150 to 250), the bottom follows y to 250, and the top stays. The last argument true
    // applies the result to m_rect.
    f.Resize(out, 7, 150, 250, true);
    EXPECT_EQ(out.CenterPoint().x, 200);
    EXPECT_EQ(out.Width(), 100);
    EXPECT_EQ(out.top, 100);
    EXPECT_EQ(out.bottom, 250);
    EXPECT_EQ(f.m_rect, out);
    // Handle 2 with high 512: symmetric about the centre vertically.
    f.m_props.Behavior.high = 512;
    // m_rect is now (150,100,250,250), centre y 175, so y 145 is 30 above it and the height
    // becomes 60 about that centre.
    f.Resize(out, 2, 170, 145, false);
    EXPECT_EQ(out.CenterPoint().y, f.m_rect.CenterPoint().y);
    EXPECT_EQ(out.Height(), 2 * (f.m_rect.CenterPoint().y - 145));
    EXPECT_EQ(out.left, f.m_rect.left);
    EXPECT_EQ(out.right, f.m_rect.right);
    // Past the fixed side the size becomes 0.
    f.m_props.Behavior.high &= ~DWORD(256 | 512);
    f.Resize(out, 4, 9999, 0, false);
    EXPECT_EQ(out.Width(), 0);

    CFigure aspect = MakeFig(&doc, 0, 0, 200, 100);
    // Low bit 0x400000 keeps the 2:1 aspect on corner handles only: width 400 brings height 200.
    aspect.m_props.Behavior = FigFlagSet{0x400000, 0};
    aspect.Resize(out, 9, 400, 100, false);
    EXPECT_EQ(out.Size(), CSize(400, 200));
    aspect.Resize(out, 6, 400, 100, false);   // a side handle: no aspect kept
    EXPECT_EQ(out.Size(), CSize(400, 100));

    // Offset reports whether the figure moved; a zero offset gives false.
    EXPECT_TRUE(f.Offset(10, 0, false, true));
    EXPECT_FALSE(f.Offset(0, 0, false, true));
}

TEST(Figure, OutlineHitTest)
{
    CKavoDoc doc;
    doc.OnNewDocument();
    CFigure f = MakeFig(&doc, 0, 0, 2048, 2048);
    const POINT diamond[4] = {{1024, 0}, {2048, 1024}, {1024, 2048}, {0, 1024}};
    // Three points are refused; the four-point diamond is accepted as the figure's own outline.
    EXPECT_FALSE(f.SetPolyPoints(3, diamond));
    ASSERT_TRUE(f.SetPolyPoints(4, diamond));
    EXPECT_EQ(f.HitTest(1024, 1024, 0, false, false), 1);
    // (50,50) is inside the rectangle but beyond the diamond's top-left edge, so the hit test goes
    // by the polygon.
    EXPECT_EQ(f.HitTest(50, 50, 0, false, false), 0);   // inside the rectangle, outside the outline
    EXPECT_EQ(f.HitTest(3000, 50, 0, false, false), 0);
    EXPECT_TRUE(f.HitTestCenter(CPoint(1024, 1024), 4));
}

TEST(Figure, HandlesInOrderAndLateralLabelSides)
{
    CKavoDoc doc;
    doc.OnNewDocument();
    CFigure f = MakeFig(&doc, 0, 0, 100, 100);
    // With a handle size of 6 the corners answer 1 and 9, the bottom middle 8, and the centre no
    // handle.
    EXPECT_EQ(f.HitTestHandles(CPoint(0, 0), 6), 1);
    EXPECT_EQ(f.HitTestHandles(CPoint(99, 99), 6), 9);
    EXPECT_EQ(f.HitTestHandles(CPoint(49, 99), 6), 8);
    EXPECT_EQ(f.HitTestHandles(CPoint(50, 50), 6), 0);
    // A handle square large enough to hold two handles answers in the fixed order.
    CFigure small = MakeFig(&doc, 0, 0, 4, 4);
    // On a 4 by 4 figure every handle square holds (1,1), and the lowest number wins.
    EXPECT_EQ(small.HitTestHandles(CPoint(1, 1), 10), 1);
    // Squares that overlap across a thin figure: left before right, top
    // before bottom.
    struct OrderCase { int w, h; CPoint pt; int handle; };
    for (const OrderCase& c : {OrderCase{4, 200, CPoint(2, 99), 4}, OrderCase{200, 4, CPoint(99, 2), 2},
                               OrderCase{4, 200, CPoint(2, 198), 7}, OrderCase{200, 4, CPoint(198, 2), 3}}) {
        CFigure thin = MakeFig(&doc, 0, 0, c.w, c.h);
        EXPECT_EQ(thin.HitTestHandles(c.pt, 10), c.handle) << c.w << "x" << c.h;
    }

    // A lateral label staple makes the label's position bits in TextFormat block handles.
    CStaple lateral(&doc, kStapleLatLabel);
    f.m_bLabel = 1;
    f.m_pStaple = &lateral;
    f.m_props.TextFormat = 0x01 | 0x10;   // blocks the right and bottom sides
    EXPECT_FALSE(f.HandleAllowed(6));
    EXPECT_FALSE(f.HandleAllowed(8));
    EXPECT_TRUE(f.HandleAllowed(4));
    EXPECT_TRUE(f.HandleAllowed(2));
    // Handle 9 is blocked, so the hit test at that corner finds no handle at all.
    EXPECT_EQ(f.HitTestHandles(CPoint(99, 99), 6), 0);
    // Each position bit blocks the three handles of the side it names in
    // the alignment word: 0x01 right, 0x04 left, 0x10 bottom, 0x40 top.
    struct SideCase { WORD bit; std::vector<int> blocked; };
    for (const SideCase& c : {SideCase{0x01, {3, 6, 9}}, SideCase{0x04, {1, 4, 7}}, SideCase{0x10, {7, 8, 9}},
                              SideCase{0x40, {1, 2, 3}}}) {
        f.m_props.TextFormat = c.bit;
        for (int handle : {1, 2, 3, 4, 6, 7, 8, 9}) {
            const bool blocked = std::find(c.blocked.begin(), c.blocked.end(), handle) != c.blocked.end();
            EXPECT_EQ(f.HandleAllowed(handle), !blocked) << c.bit << " handle " << handle;
        }
    }
    // lateral is destroyed before f, in reverse order of declaration, so f's pointer to it is
    // cleared first.
    f.m_pStaple = nullptr;
}

TEST(Figure, FeedbackCrossIsDrawnInXor)
{
    CKavoDoc doc;
    doc.OnNewDocument();
    // The figure spans 10 to 30 on both axes, so the cross is centred at (20,20) with arms
    // reaching 3 pixels: (23,20) is on it and (24,20) is not.
    CFigure f = MakeFig(&doc, 10, 10, 20, 20);
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    CFigure::FeedbackContext ctx;
    ctx.crossHalfSize = 3;
    {
        CPainterDC dc(&img);
        f.DrawFeedback(&dc, ctx, nullptr, true);
    }
    EXPECT_EQ(img.pixel(20, 18) & 0xFFFFFF, 0x808080u);   // white XOR (white XOR 0x808080)
    EXPECT_EQ(img.pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu);   // both strokes cross there
    EXPECT_EQ(img.pixel(23, 20) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(img.pixel(24, 20) & 0xFFFFFF, 0xFFFFFFu);
    {
        CPainterDC dc(&img);
        f.DrawFeedback(&dc, ctx, nullptr, true);   // drawn twice: gone
    }
    EXPECT_EQ(img.pixel(20, 18) & 0xFFFFFF, 0xFFFFFFu);
    f.m_props.Behavior.high |= 4;
    {
        CPainterDC dc(&img);
        f.DrawFeedback(&dc, ctx, nullptr, true);
    }
    EXPECT_EQ(img.pixel(20, 18) & 0xFFFFFF, 0xFFFFFFu);   // high 4: no cross
}

TEST(Figure, HitOnlyOnTheDrawnPartsOfTheOutline)
{
    CKavoDoc doc;
    doc.OnNewDocument();
    CFigSymbol* sym = doc.m_figSymbols.NewEntry();
    ASSERT_NE(sym, nullptr);
    COutlineWriter w(sym->m_program.data(), CFigSymbol::kProgramSize);
    // The outline program starts where the writer stands, and its length is the writer's position
    // after End, so the whole program is read.
    sym->m_nOutlinePos = w.Pos();
    w.Line(CFltPoint(0, 0), CFltPoint(2048, 2048));
    w.End(kOpEndOutline);
    sym->m_nProgramLength = w.Pos();
    sym->SetName("Diagonal");
    CFigure f = MakeFig(&doc, 0, 0, 1001, 1001);
    f.m_props.Symbol = doc.m_figSymbols.GetCount() - 1;
    // With low bit 0x8000000 only the drawn diagonal counts: (500,500) lies on it, and (800,100)
    // is far from it.
    f.m_props.Behavior.low |= 0x8000000;
    EXPECT_EQ(f.HitTest(500, 500, 4, false, true), 1);
    EXPECT_EQ(f.HitTest(800, 100, 4, false, true), 0);
    f.m_props.Behavior.low &= ~DWORD(0x8000000);
    EXPECT_EQ(f.HitTest(800, 100, 4, false, true), 1);   // the whole rectangle counts
}

TEST(Figure, SymbolHotZoneIsTheOutline)
{
    CKavoDoc doc;
    doc.OnNewDocument();
    CFigSymbol* sym = doc.m_figSymbols.NewEntry();
    const CFltPoint diamond[4] = {{1024, 0}, {2048, 1024}, {1024, 2048}, {0, 1024}};
    // The hot zone is set on the symbol, not on the figure, so the figure's outline and hit test
    // come from its symbol.
    ASSERT_TRUE(sym->m_hotZone.Set(4, diamond));
    sym->SetName("Diamond");
    CFigure f = MakeFig(&doc, 0, 0, 1000, 1000);
    f.m_props.Symbol = doc.m_figSymbols.GetCount() - 1;
    EXPECT_TRUE(f.HasOutline());
    std::vector<CPoint> pts;
    EXPECT_EQ(f.GetOutlinePoints(pts), 4);
    EXPECT_EQ(f.HitTest(500, 500, 0, false, false), 1);
    // (20,20) is inside the rectangle but outside the diamond's corner.
    EXPECT_EQ(f.HitTest(20, 20, 0, false, false), 0);
}

TEST(Figure, NearestOutlinePointAndOffsetRect)
{
    CKavoDoc doc;
    doc.OnNewDocument();
    CFigSymbol* sym = doc.m_figSymbols.NewEntry();
    COutlineWriter w(sym->m_program.data(), CFigSymbol::kProgramSize);
    sym->m_nOutlinePos = w.Pos();
    // A horizontal bar at the symbol's mid-height, 1024 of 2048.
    w.Line(CFltPoint(0, 1024), CFltPoint(2048, 1024));
    w.End(kOpEndOutline);
    sym->m_nProgramLength = w.Pos();
    sym->SetName("Bar");
    CFigure f = MakeFig(&doc, 0, 0, 1001, 1001);
    POINT pt{300, 100};
    EXPECT_EQ(f.NearestOutlinePoint(pt), 0);   // symbol 0 has no outline program
    f.m_props.Symbol = doc.m_figSymbols.GetCount() - 1;
    // The point is moved onto the bar: x stays 300, and y becomes the figure's middle, 500.
    ASSERT_EQ(f.NearestOutlinePoint(pt), 1);
    EXPECT_EQ(pt.x, 300);
    EXPECT_EQ(pt.y, 500);

    const FigFlagSet saved = f.m_props.Behavior;
    CRect out;
    // The four deltas move left, top, right and bottom on their own: (0+10, 0+20, 1001-5, 1001+0).
    // The figure and its flags are left as they were.
    f.OffsetRect(out, 10, 20, -5, 0, false);
    EXPECT_EQ(out, CRect(10, 20, 996, 1001));
    EXPECT_EQ(f.m_rect, CRect(0, 0, 1001, 1001));
    EXPECT_EQ(f.m_props.Behavior, saved);
}

TEST(Figure, ConstructorPresetsAndSizingFlags)
{
    CKavoDoc doc;
    CFigProps props;
    props.TextFormat = 0x145;
    CFigure::CreateArgs args;
    args.labelPreset = true;
    args.clearVerticalCentring = true;
    args.newFigureSizing = true;
    CFigure label(10, 20, 30, 40, props, -1, 1, "L", "", args, &doc);
    EXPECT_EQ(label.m_props.TextFormat, 0x122);
    // x 10 and y 20, height 30 and width 40, give (10,20,50,50).
    EXPECT_EQ(label.m_rect, CRect(10, 20, 50, 50));
    // Sizing borrowed bits of the word; the word afterwards is the preset's.
    FigFlagSet expected = props.Behavior;
    SetFigFlagsPresetD(expected);
    EXPECT_EQ(label.m_props.Behavior, expected);
    EXPECT_EQ(label.m_bLabel, 1);
    EXPECT_EQ(label.m_strText, "L");
    // Negative sizes are clamped to an empty rectangle at the given corner.
    CFigure negative(0, 0, -5, -5, props, -1, 0, "", "", CFigure::CreateArgs(), &doc);
    EXPECT_EQ(negative.m_rect, CRect(0, 0, 0, 0));
}

TEST(Figure, FeedbackAtAnOffsetAndCornersInARegion)
{
    CKavoDoc doc;
    doc.OnNewDocument();
    CFigure f = MakeFig(&doc, 0, 0, 20, 20);
    // Clearing the symmetric-resize bits leaves the flag word free of them, as in the resize test.
    f.m_props.Behavior.high &= ~DWORD(256 | 512);
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    CFigure::FeedbackContext ctx;
    ctx.crossHalfSize = 3;
    {
        CPainterDC dc(&img);
        // The feedback is drawn 10,10 away, so the cross appears at (20,20) while the figure
        // itself stays at (0,0,20,20).
        f.OffsetAndDraw(&dc, ctx, 10, 10, true);
    }
    EXPECT_EQ(img.pixel(20, 18) & 0xFFFFFF, 0x808080u);   // the cross at the moved centre
    EXPECT_EQ(f.m_rect, CRect(0, 0, 20, 20));             // the figure itself stays

    CRgn region;
    // The region reaches from -1 to 22, so the 0-to-20 figure is inside, and widening it to 30
    // takes it out.
    ASSERT_TRUE(region.CreateRectRgn(-1, -1, 22, 22));
    EXPECT_TRUE(f.IsAllInRgn(region));
    f.m_rect.right = 30;
    EXPECT_FALSE(f.IsAllInRgn(region));
    const POINT poly[4] = {{0, 0}, {2048, 0}, {2048, 2048}, {0, 2048}};
    ASSERT_TRUE(f.SetPolyPoints(4, poly));
    EXPECT_EQ(f.GetOutlineSource(), 1);   // the own polygon comes first
}

// Selecting by a region looks at the figure's own rectangle: a shadow that
// reaches out of the region does not keep the figure from being inside.
TEST(Figure, RegionTestIgnoresTheShadow)
{
    DiagramFixture fx;
    // The shadow spec is offset by 30, so the drawn bounds reach past 40 while the figure's
    // rectangle ends at 20.
    fx.doc.m_shadowSpec = CShadowSpec(1, 0x808080, 30, 30, 0, 153);
    CFigure* f = fx.AddBox(0, 0, 20, 20, "");
    f->m_props.Shadow = 1;
    CRect drawn;
    f->GetBoundRect(drawn, 1, 0);
    ASSERT_GT(drawn.right, 40) << "the shadow lies outside the region below";
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(-1, -1, 22, 22));
    EXPECT_TRUE(f->IsAllInRgn(region));
}

// While the document does not snap, a figure's snapping requests (grid and
// guides, each axis, even sizes) leave a new rectangle where it was asked.
TEST(Figure, SnapRequestsAreIgnoredWhileTheDocumentDoesNotSnap)
{
    CKavoDoc doc;
    doc.OnNewDocument();
    doc.m_nSnapX = doc.m_nSnapY = 10;
    doc.m_snapGuides.AddX(60);
    doc.m_snapGuides.AddY(290);
    CFigure f = MakeFig(&doc, 0, 0, 20, 20);
    // None of the asked sides is a multiple of the 10-unit grid, so every request bit moves the
    // rectangle while alignment is on.
    const CRect asked(3, 233, 106, 342);
    for (const DWORD bit : {1u, 2u, 16u, 32u, 64u, 128u}) {
        f.m_props.Behavior.high = bit;
        doc.m_bAlignToGrid = 1;
        CRect snapped;
        // Grid alignment is on and the fourth argument is false here: the snapped rectangle goes
        // only to the out parameter, showing that the bit alone does snap.
        f.SetBounds(asked, asked.Height(), asked.Width(), false, -1, -1, 0, &snapped);
        EXPECT_NE(snapped, asked) << "bit " << bit << " snaps while the document snaps";
        doc.m_bAlignToGrid = 0;
        // With alignment off and the rectangle applied, m_rect must equal the asked one exactly.
        f.SetBounds(asked, asked.Height(), asked.Width(), true, -1, -1, 0);
        EXPECT_EQ(f.m_rect, asked) << bit;
    }
}
