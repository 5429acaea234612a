/*
 * Tests the staple, which ties a label or figure to a connector or to another figure. Positions on
 * each object use a 0–255 scale. The tests cover the type the loose and strict tests settle on, id
 * shifting and relinking by kind, and following moved or resized figures. They also cover
 * placement along straight and drawn connector lines, and the undo records that restore a staple.
 * Each staple is built with a Make* call, which sets its type, back-pointers and snapshots; the
 * test then moves the linked objects and reads positions back.
 */
#include "DocTestSupport.h"

#include "document/CStaple.h"
#include "document/ConDrawnRoute.h"
#include "document/UndoRecordsStaple.h"
#include "render/ConnectorDraw.h"

namespace {
// Every persistent field of a staple, for before/after comparisons.
std::string StapleFields(const CStaple& s)
{
    // Seventeen values joined with commas, so two staples compare equal as strings only when every
    // listed field matches.
    const int32_t v[] = {s.m_nId, s.m_nType, s.m_nConId, s.m_nFig1Id, s.m_nFig2Id, s.ConPos, s.Fig1PosX,
                         s.Fig1PosY, s.Fig2PosX, s.Fig2PosY, s.OffsetX, s.OffsetY, s.FlowSide,
                         s.LateralOffset, s.LateralConsistency, s.PinType, s.m_bSelected};
    std::string out;
    for (int32_t x : v)
        out += std::to_string(x) + ",";
    return out;
}
} // namespace

TEST(StaplePositions, ScaleAnchorAndRectangle)
{
    struct Case {
        int p, length, want;
    } cases[] = {{0, 100, 0}, {1, 100, 0}, {1, 1000, 0}, {2, 255, 2}, {127, 100, 49}, {254, 255, 254}, {254, 100, 99},
                 {255, 100, 100}, {256, 100, 0}, {-1, 100, 0}, {128, -10, 0}};
    // Results are scaled and cut down: 127 of 100 gives 49 (49.8) and 254 of 100 gives 99.
    // Position 1 gives 0 even of 1000, and a position outside 0–255 or a negative length gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(CStaple::ScalePos(c.p, c.length), c.want) << c.p << " of " << c.length;
    // In the 100 by 50 rectangle, (127, 0) lands at x 10 + 49 on the top edge and (255, 255) is
    // the bottom-right corner; an out-of-range position gives the point (0, 0).
    const RECT rc{10, 20, 110, 70};
    EXPECT_EQ(CStaple::AnchorPoint(rc, 255, 255), CPoint(110, 70));
    EXPECT_EQ(CStaple::AnchorPoint(rc, 127, 0), CPoint(10 + 49, 20));
    EXPECT_EQ(CStaple::AnchorPoint(rc, 300, 0), CPoint(0, 0));
    // The w by h rectangle is placed so its own point at the given position sits on the anchor.
    // (255, 0) is its top-right corner, so 50 wide at (100, 100) starts at x 50; a position of 256
    // gives a null rectangle.
    EXPECT_EQ(CStaple::RectAtAnchor(CPoint(100, 100), 50, 20, 255, 0), CRect(50, 100, 100, 120));
    EXPECT_TRUE(CStaple::RectAtAnchor(CPoint(100, 100), 50, 20, 0, 256).IsRectNull());
}

TEST(StaplePositions, SideCodes)
{
    struct Case {
        int x1, y1, x2, y2, code, exact;
    } cases[] = {{0, 0, 0, 255, 1, 1},       {127, 0, 127, 255, 2, 2}, {100, 0, 100, 255, 2, 0},
                 {254, 0, 254, 255, 0, 0},   {255, 0, 0, 0, 4, 4},     {255, 127, 0, 127, 5, 5},
                 {127, 255, 127, 0, 8, 8},   {0, 127, 255, 127, 11, 11}, {0, 0, 255, 0, 12, 12},
                 {0, 255, 255, 255, 10, 10}, {3, 3, 3, 3, 0, 0}};
    // The loose code accepts 100 where the exact one needs the centre 127, so (100, 0)-(100, 255)
    // gives 2 loosely but 0 exactly; 254 and two equal points give 0 both ways.
    for (const Case& c : cases) {
        CStaple s;
        s.Fig1PosX = c.x1;
        s.Fig1PosY = c.y1;
        s.Fig2PosX = c.x2;
        s.Fig2PosY = c.y2;
        EXPECT_EQ(s.GetSideCode(), c.code) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(s.GetSideCodeExact(), c.exact) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST(StapleTypes, LooseTestsSettleTheType)
{
    CFigure fig, label;
    CConnector con;
    CStaple s;
    s.m_pCon = &con;
    s.m_pFig1 = &label;
    // With only the connector and a label in the first figure slot, the loose lateral test passes
    // but leaves the type at 0 while LateralOffset is 0; with an offset of 12 the same test sets
    // kStapleLatLabel.
    EXPECT_TRUE(s.IsLatLbl(false));
    EXPECT_EQ(s.m_nType, 0) << "no side distance: not made lateral";
    s.LateralOffset = 12;
    EXPECT_TRUE(s.IsLatLbl(false));
    EXPECT_EQ(s.m_nType, kStapleLatLabel);
    EXPECT_TRUE(s.IsValid());

    // The same slots with no offset pass the loose connector-label test and take kStapleConLabel.
    CStaple c;
    c.m_pCon = &con;
    c.m_pFig1 = &label;
    EXPECT_TRUE(c.IsConLbl(false));
    EXPECT_EQ(c.m_nType, kStapleConLabel);

    CStaple f;
    f.m_pFig1 = &fig;
    f.m_pFig2 = &label;
    // Two figures and no connector fail the connector-label test and pass the figure-label test.
    EXPECT_FALSE(f.IsConLbl(false));
    EXPECT_TRUE(f.IsFigLbl(false));
    EXPECT_EQ(f.m_nType, kStapleFigLabel);
    f.m_pFig2 = nullptr;
    EXPECT_FALSE(f.IsValid()) << "slots that do not fit fail every strict test";
    // A labelled connector whose label is gone is no valid staple, whatever
    // its kind says.
    for (int type : {kStapleConLabel, kStapleLatLabel, kStapleFigLabel, kStapleFlowLabel, kStapleFigLink}) {
        CStaple half;
        half.m_nType = type;
        half.m_pCon = &con;
        EXPECT_FALSE(half.IsValid()) << type;
    }
}

// Pasting shifts the ids the staple holds; an empty slot stays empty.
TEST(StapleTypes, ShiftedIdsLeaveEmptySlotsEmpty)
{
    CStaple s;
    s.m_nId = 5;
    s.m_nConId = -1;
    s.m_nFig1Id = 3;
    s.m_nFig2Id = 4;
    // The first amount shifts the staple's own id (5 to 15), the second each id it refers to (3 to
    // 103); -1 marks an empty slot and is left alone.
    s.OffsetIds(10, 100);
    EXPECT_EQ(s.m_nId, 15);
    EXPECT_EQ(s.m_nConId, -1);
    EXPECT_EQ(s.m_nFig1Id, 103);
    EXPECT_EQ(s.m_nFig2Id, 104);
}

// A staple is not drawn: no extent, no hit.
TEST(StapleTypes, AStapleHasNoExtent)
{
    CFigure fig, label;
    fig.m_rect = CRect(0, 0, 100, 50);
    label.m_rect = CRect(0, 60, 40, 80);
    CStaple s;
    s.MakeFigLbl(&fig, 0, 255, &label, 0, 0, 0, 10);
    CRect rc(1, 2, 3, 4);
    // The rectangle is preset to (1, 2, 3, 4) so the test sees it cleared; the hit test gives 0
    // even at (10, 10), inside the figure.
    s.GetBoundRect(rc, 3, 8);
    EXPECT_TRUE(rc.IsRectEmpty());
    EXPECT_EQ(s.HitTest(10, 10, 8, false, false), 0);
}

TEST(StapleTypes, RelinkTakesOnlyObjectsOfTheSlotsKind)
{
    CObjList objs;
    CFigure fig;
    fig.m_nId = 1;
    fig.m_rect = CRect(0, 0, 10, 10);
    CConnector con;
    con.m_nId = 2;
    objs.AddTail(&fig);
    objs.AddTail(&con);
    CStaple s;
    s.m_nConId = 1;   // a figure in the connector slot
    s.m_nFig1Id = 2;  // a connector in a figure slot
    s.m_nFig2Id = 1;
    // Each id is looked up in the list and kept only when the object has the slot's kind; a
    // mismatch clears both pointer and id to -1. A match also sets the figure's back-pointer and
    // snapshots its rectangle in m_snapFig2.
    s.Relink(objs);
    EXPECT_EQ(s.m_pCon, nullptr);
    EXPECT_EQ(s.m_nConId, -1);
    EXPECT_EQ(s.m_pFig1, nullptr);
    EXPECT_EQ(s.m_nFig1Id, -1);
    EXPECT_EQ(s.m_pFig2, &fig);
    EXPECT_EQ(fig.m_pStaple, &s);
    EXPECT_EQ(s.m_snapFig2, fig.m_rect);
    // Empties the list so it no longer refers to the stack objects.
    objs.RemoveAll();
}

TEST(StapleFollow, ChangeTestsAgainstTheSnapshots)
{
    CFigure lead, label;
    lead.m_rect = CRect(0, 0, 100, 50);
    label.m_rect = CRect(0, 60, 40, 80);
    CStaple s;
    // The lead is anchored at (0, 255), its bottom-left (0, 50), and the label at (0, 0), its
    // top-left, with offset (0, 10), so the label starts at (0, 60).
    s.MakeFigLink(&lead, 0, 255, &label, 0, 0, 0, 10);
    EXPECT_EQ(s.m_nType, kStapleFigLink);
    EXPECT_EQ(lead.m_pStaple, &s);
    // The change tests compare the current rectangles with the snapshots taken by MakeFigLink, so
    // nothing has changed yet.
    EXPECT_FALSE(s.FigsChanged());
    lead.m_rect.OffsetRect(5, 0);
    EXPECT_TRUE(s.OnlyFig1Moved());
    EXPECT_FALSE(s.Fig1Resized());
    // Once the label widens as well, both figures differ from their snapshots, so the change is no
    // longer the lead's alone.
    label.m_rect.right += 4;
    EXPECT_FALSE(s.OnlyFig1Moved());
    EXPECT_TRUE(s.Fig2Resized());
    // The label follows the moved lead: its bottom-left (5, 50) plus the offset (0, 10) gives a
    // top-left of (5, 60), sized 40 by 20.
    EXPECT_EQ(s.GetFig2RectForSize(40, 20), CRect(5, 60, 45, 80));

    // A zero-width old rectangle keeps the offset instead of dividing by 0.
    s.OffsetX = 30;
    // Only the y offset scales here, 10 * 200 / 100 = 20, since the old width is 0.
    s.ScaleOffset(CRect(0, 0, 0, 100), CRect(0, 0, 200, 200));
    EXPECT_EQ(s.OffsetX, 30);
    EXPECT_EQ(s.OffsetY, 20);
    s.ScaleOffset(CRect(0, 0, 100, 100), CRect(0, 0, 50, 50));
    EXPECT_EQ(s.OffsetX, 15);
    EXPECT_EQ(s.OffsetY, 10);
    // new x offset / old, plus a half, truncated: 2.7 gives 3, -2.7 gives
    // -2, -2.5 gives -2.
    s.OffsetX = 27;
    s.OffsetY = -27;
    s.ScaleOffset(CRect(0, 0, 10, 10), CRect(0, 0, 1, 1));
    EXPECT_EQ(s.OffsetX, 3);
    EXPECT_EQ(s.OffsetY, -2);
    s.OffsetY = -5;
    s.ScaleOffset(CRect(0, 0, 10, 10), CRect(0, 0, 5, 5));
    EXPECT_EQ(s.OffsetY, -2);
}

TEST(StapleFollow, PositionsAlongAConnector)
{
    CConnector con;
    con.EndPoint1 = CPoint(0, 0);
    con.EndPoint2 = CPoint(255, 0);
    CFigure label;
    label.m_rect = CRect(0, 0, 20, 10);
    CStaple s;
    // On a line from (0, 0) to (255, 0) the connector position equals x, so the point (51, 40)
    // anchors at 51, with a lateral offset of 15.
    s.MakeLatLbl(&con, CPoint(51, 40), &label, 15, 0);
    EXPECT_EQ(s.ConPos, 51);
    EXPECT_EQ(s.m_nType, kStapleLatLabel);
    EXPECT_EQ(s.GetPointAtConPos(), CPoint(51, 0));
    // A positive offset puts the label above a horizontal line, its bottom
    // at the offset.
    EXPECT_EQ(s.GetLatLblRectForSize(20, 10), CRect(41, -25, 61, -15));
    // The point (100, 30) lies below the line, so ConPos becomes 100 and the offset's sign flips
    // to that side; the rectangle hangs 15 below, top 15 and bottom 25, centred on x 100.
    s.ReanchorAt(CPoint(100, 30), false);
    EXPECT_EQ(s.ConPos, 100);
    EXPECT_EQ(s.LateralOffset, -15) << "the nearer side below";
    EXPECT_EQ(s.GetLatLblRectForSize(20, 10), CRect(90, 15, 110, 25));
    // With keepSide true the offset stays below even for a point above the line.
    s.ReanchorAt(CPoint(100, -30), true);
    EXPECT_EQ(s.LateralOffset, -15) << "keepSide";
    // Points past either end clamp to the ends, 0 and 255.
    EXPECT_EQ(s.ConPosOfPoint(CPoint(-40, 0)), 0);
    EXPECT_EQ(s.ConPosOfPoint(CPoint(900, 0)), 255);
}

namespace {
// The connector of (0,0)-(255,0) drawn as a detour three times as long,
// down, across and back up.
bool DetourRoute(const CConnector&, ConChainRoute& out)
{
    // straight holds the ends' line; drawn holds the detour of three legs of 255 each, 765 in all.
    out.straight = {CPoint(0, 0), CPoint(255, 0)};
    out.drawn = {CPoint(0, 0), CPoint(0, 255), CPoint(255, 255), CPoint(255, 0)};
    out.index = 0;
    return true;
}
struct DetourSource {
    // Installs the detour for one test and puts ChainDrawnRoute back on destruction, so later
    // tests see the usual routes.
    DetourSource() { SetConDrawnRouteSource(&DetourRoute); }
    ~DetourSource() { SetConDrawnRouteSource(&ChainDrawnRoute); }
};
} // namespace

// Re-anchoring a connector label takes the nearest place on the line as
// drawn; a lateral label takes the nearest place on the line between the
// connector's ends.
TEST(StapleFollow, ReanchoringOnADrawnLine)
{
    DetourSource detour;
    CConnector con;
    con.EndPoint1 = CPoint(0, 0);
    con.EndPoint2 = CPoint(255, 0);
    CFigure label;
    label.m_rect = CRect(0, 0, 20, 10);
    CStaple lateral;
    lateral.MakeLatLbl(&con, CPoint(0, 0), &label, 15, 0);
    lateral.ReanchorAt(CPoint(51, 40), true);
    EXPECT_EQ(lateral.ConPos, 51) << "projected on the ends' line";
    CStaple conLabel;
    conLabel.MakeConLbl(&con, CPoint(0, 0), &label, 127, 127);
    // (51, 40) is nearest (0, 40) on the drawn line's first leg, 40 along it; on the 0–255 scale
    // that is 40 * 255 / 765, about 13.3, which comes out as 13.
    conLabel.ReanchorAt(CPoint(51, 40), false);
    EXPECT_EQ(conLabel.ConPos, 13) << "40 along a drawn line of 765";
}

TEST_F(DocTest, StapleChangeAndFlipUndoExactly)
{
    CFigure* a = NewFig(doc, 0, 0);
    CFigure* b = NewFig(doc, 500, 0);
    CFigure* label = NewFig(doc, 200, 200);
    doc.AddFigWithId(a);
    doc.AddFigWithId(b);
    doc.AddFigWithId(label);
    CConProps props;
    CConnector* con = doc.CreateCon(a, b, -1, -1, a->GetCenter(), b->GetCenter(), -1, props);
    ASSERT_TRUE(con);
    auto* st = new CStaple(&doc);
    st->MakeLatLbl(con, con->GetMidPoint(), label, 20, 1);
    ASSERT_TRUE(doc.AddStapleWithId(st));
    // The log is reset after setup, so the step below is the only one to undo and the snapshots
    // describe the state it must return to.
    doc.ResetUndoLog();
    const std::string objsBefore = Snapshot(doc);
    const std::string before = StapleFields(*st);
    const CPoint end1 = con->EndPoint1;

    doc.UndoBeginStep(UDMAC_MOVEOBJS);
    // The staple is logged before its fields change, and the flip before FlipConWithStaples runs,
    // so each record holds the values undo must restore.
    ASSERT_TRUE(LogStapleState(doc, st));
    st->ConPos = 9;
    st->LateralOffset = -3;
    st->PinType = 5;
    st->m_bSelected = 1;
    ASSERT_TRUE(LogConFlip(doc, con));
    FlipConWithStaples(doc, con);
    doc.UndoEndStep();
    // The flip swaps the connector's ends.
    EXPECT_EQ(con->EndPoint2, end1);

    // Undoing brings back every staple field, the links both ways, the connector's end and every
    // other object.
    EXPECT_EQ(doc.UndoLastStep(), UDMAC_MOVEOBJS);
    EXPECT_EQ(StapleFields(*st), before);
    EXPECT_EQ(st->m_pCon, con);
    EXPECT_EQ(st->m_pFig1, label);
    EXPECT_EQ(label->m_pStaple, st);
    EXPECT_EQ(con->EndPoint1, end1);
    EXPECT_EQ(Snapshot(doc), objsBefore);
}

TEST(StapleRecords, StateIsEighteenWordsAndRoundTrips)
{
    CStaple s;
    s.m_nId = 7;
    s.m_nConId = 3;
    s.ConPos = 200;
    s.m_nFig1Id = 4;
    s.Fig1PosX = 1;
    s.Fig1PosY = 2;
    s.m_nFig2Id = 5;
    s.Fig2PosX = 3;
    s.Fig2PosY = 4;
    s.OffsetX = -6;
    s.OffsetY = 8;
    s.m_nType = kStapleFlowLabel;
    s.FlowSide = 2;
    s.LateralOffset = -11;
    s.LateralConsistency = 1;
    s.PinType = 9;
    s.m_bSelected = 1;
    UndoStream counter;
    WriteStapleState(counter, s);
    // Eighteen 4-byte words make 72 bytes; the stream made with no buffer only counts them in
    // m_nBytes.
    EXPECT_EQ(counter.m_nBytes, 72);
    std::vector<BYTE> buf(72);
    BYTE* pos = buf.data();
    // The writer advances pos through the 72-byte buffer.
    UndoStream writer(&pos);
    WriteStapleState(writer, s);
    UndoReader reader(buf.data(), buf.data() + buf.size());
    CStaple back;
    // Reading consumes exactly the 72 bytes and restores every field.
    ASSERT_TRUE(ReadStapleState(reader, back));
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(StapleFields(back), StapleFields(s));
    // Starting 4 bytes in leaves 68 bytes, too few, so the read fails.
    UndoReader shortReader(buf.data() + 4, buf.data() + buf.size());
    EXPECT_FALSE(ReadStapleState(shortReader, back));
}

TEST_F(DocTest, CutStapleComesBackWithEveryField)
{
    CFigure* a = NewFig(doc, 0, 0);
    CFigure* b = NewFig(doc, 500, 0);
    doc.AddFigWithId(a);
    doc.AddFigWithId(b);
    auto* first = new CStaple(&doc);
    // The two staples link the same figures in opposite roles, with non-default positions and
    // offsets and a PinType of 3, so a restored staple that lost any field would differ.
    first->MakeFigLink(a, 255, 127, b, 0, 127, 40, 0);
    first->PinType = 3;
    auto* second = new CStaple(&doc);
    second->MakeFigLbl(b, 0, 0, a, 255, 255, -7, 9);
    ASSERT_TRUE(doc.AddStapleWithId(first));
    ASSERT_TRUE(doc.AddStapleWithId(second));
    doc.ResetUndoLog();
    const std::string before = StapleFields(*first);
    doc.UndoBeginStep(UDMAC_DELOBJS);
    // The cut runs inside an undo step so it can be reversed.
    ASSERT_TRUE(doc.CutStaple(first, -1));
    doc.UndoEndStep();
    ASSERT_EQ(doc.m_pStapleList->GetCount(), 1);
    doc.UndoLastStep();
    ASSERT_EQ(doc.m_pStapleList->GetCount(), 2);
    // Undo puts the staple back at index 0, its place before the cut, and relinks both figures.
    auto* back = static_cast<CStaple*>(doc.m_pStapleList->GetAt(0));
    EXPECT_EQ(StapleFields(*back), before) << "at its old place with its old fields";
    EXPECT_EQ(back->m_pFig1, a);
    EXPECT_EQ(back->m_pFig2, b);
}
