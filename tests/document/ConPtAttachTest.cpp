/*
 * Unit tests for connection point lists, the attachment slots that link figures to connectors, and
 * the renaming of old swim lane names by file version. Point positions are stored in a 0 to 2048
 * space per axis and mapped onto whatever rectangle a caller passes, so most checks pair a stored
 * position with a rectangle and the pixel point it should yield. The figure tests read back both
 * slot pointers, the count and the ACDC trace lines gathered by TraceCapture. One test switches
 * the global trunk diagram setting per case and turns it off again at its end.
 */
#include "TraceCapture.h"
#include "core/ProgramFolders.h"
#include "core/Trace.h"
#include "core/Units.h"
#include "document/CConnector.h"
#include "document/CFigure.h"
#include "document/OldNames.h"
#include "document/Trunks.h"
#include "platform/CPainterDC.h"
#include "shapes/MarkerDraw.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Passes both values through ScaleFloatPair2048 before building the point, so expectations are in
// the same units that FindFreePos produces.
CFltPoint Grid(double a, double b)
{
    ScaleFloatPair2048(a, b);
    return CFltPoint(float(a), float(b));
}
} // namespace

TEST(ConPtList, AddFindAndIds)
{
    // Ids come from a running counter that only rises, so an explicit id below it (4 after 10)
    // leaves the next automatic id at 11.
    CConPtList list;
    EXPECT_EQ(list.AddConPt(CFltPoint(0, 0), "a", 0, false, -1), 1);
    EXPECT_EQ(list.AddConPt(CFltPoint(0, 0), "again", 0, false, -1), 1) << "equal position gives its id";
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.AddConPt(CFltPoint(0, 0), "dup", 0, true, -1), 2) << "noSearch adds";
    EXPECT_EQ(list.AddConPt(CFltPoint(5, 5), "x", 0, true, 10), 10);
    EXPECT_EQ(list.AddConPt(CFltPoint(6, 6), "y", 0, true, 4), 4) << "explicit id never lowers the next";
    EXPECT_EQ(list.AddConPt(CFltPoint(7, 7), "z", 0, true, -1), 11);
    // A damaged file naming an id twice: the newcomer gets a fresh id.
    EXPECT_EQ(list.AddConPt(CFltPoint(8, 8), "w", 0, true, 10), 12);
    // A 300 character name is stored cut to 255 characters.
    EXPECT_EQ(list.AddConPt(CFltPoint(9, 9), std::string(300, 'n'), 0, true, -1), 13);
    EXPECT_EQ(list.FindById(13)->m_strName.size(), 255u);
    EXPECT_EQ(list.FindById(0), nullptr);
    // Renumbering gives the seven entries ids 1 to 7 in list order, so the counter restarts after
    // 7 and the next add gets 8.
    list.RenumberIds();
    EXPECT_EQ(list.GetIdAt(6), 7);
    EXPECT_EQ(list.AddConPt(CFltPoint(1, 2), "", 0, true, -1), 8);

    CConPtList full;
    // Filling to kMaxPoints with noSearch set makes the next add fail with -1 and leaves the count
    // unchanged.
    for (int i = 0; i < CConPtList::kMaxPoints; ++i)
        ASSERT_GT(full.AddConPt(CFltPoint(float(i), 0), "", 0, true, -1), 0);
    EXPECT_EQ(full.AddConPt(CFltPoint(1, 1), "", 0, true, -1), -1);
    EXPECT_EQ(full.GetCount(), CConPtList::kMaxPoints);
}

TEST(ConPtList, PositionsInARectangle)
{
    CConPtList list;
    // Stored positions map linearly onto the rectangle: 2048 lands on the right or bottom edge
    // itself, so (2048, 0) gives (101, 0) and (1024, 2048) gives (50, 51).
    const int centre = list.AddConPt(CFltPoint(1024, 1024, 1, 2), "", 0, true, -1);
    const int corner = list.AddConPt(CFltPoint(2048, 0), "", 0, true, -1);
    const int midX = list.AddConPt(CFltPoint(1024, 2048), "", 0, true, -1);
    const RECT rc{0, 0, 101, 51};
    CPoint pt;
    ASSERT_EQ(list.GetConPtPoint(centre, rc, pt), 1);
    EXPECT_EQ(pt, CPoint(50, 25)) << "exact centre is the integer midpoint whatever the modes";
    ASSERT_EQ(list.GetConPtPoint(corner, rc, pt), 1);
    EXPECT_EQ(pt, CPoint(101, 0));
    ASSERT_EQ(list.GetConPtPoint(midX, rc, pt), 1);
    EXPECT_EQ(pt, CPoint(50, 51));
    // Unknown ids, including negative ones, return 0.
    EXPECT_EQ(list.GetConPtPoint(99, rc, pt), 0);
    EXPECT_EQ(list.GetConPtPoint(-1, rc, pt), 0);
}

TEST(ConPtList, MovedPointOnTheRightBorderStaysThere)
{
    CConPtList list;
    const int id = list.AddConPt(CFltPoint(2048, 1024), "", 0, true, -1);
    const RECT rc{0, 0, 100, 100};
    // The move shifts the point from y 50 to 60 of 100 pixels, so y becomes 2048 * 60 / 100 while
    // x stays exactly 2048 rather than being rebuilt from pixels.
    ASSERT_EQ(list.MoveConPt(id, rc, 0, 10), 1);
    EXPECT_EQ(list.FindById(id)->m_pos.x, 2048.0f);
    EXPECT_EQ(list.FindById(id)->m_pos.y, 2048.0f * 60 / 100);
    ASSERT_EQ(list.MoveConPt(id, rc, 500, 500), 1) << "clamped into the rectangle";
    EXPECT_EQ(list.FindById(id)->m_pos, CFltPoint(2048, 2048));
    EXPECT_EQ(list.MoveConPt(42, rc, 1, 1), 0);
}

TEST(ConPtList, FreePositionsAndCopies)
{
    CConPtList list;
    CFltPoint pos;
    // Empty list: the first free place is the middle, (500, 500) in Grid units.
    list.FindFreePos(pos, false, false);
    EXPECT_EQ(pos, Grid(500, 500));
    list.AddConPt(pos, "", 0, true, -1);
    // With the middle used, the two flags choose the search line: (false, true) steps along y 500,
    // (true, false) along x 500, and (false, false) along the diagonal, each from 100 in steps of
    // 100.
    list.FindFreePos(pos, false, true);
    EXPECT_EQ(pos, Grid(100, 500));
    list.FindFreePos(pos, true, false);
    EXPECT_EQ(pos, Grid(500, 100));
    list.FindFreePos(pos, false, false);
    EXPECT_EQ(pos, Grid(100, 100));
    // Adding without noSearch merges the repeated (500, 500) instead of duplicating it.
    for (int step = 100; step <= 700; step += 100)
        list.AddConPt(Grid(step, 500), "", 0, false, -1);
    list.FindFreePos(pos, false, true);
    EXPECT_EQ(pos, Grid(800, 500)) << "the eighth step is tried too";
    for (int step = 100; step <= 800; step += 100)
        list.AddConPt(Grid(step, step), "", 0, true, -1);
    // With every step taken, the search falls back to the middle even though that place is used.
    list.FindFreePos(pos, false, false);
    EXPECT_EQ(pos, Grid(500, 500)) << "all used";

    // Points 1 and 3 share a position; point 2 alone carries flag 1.
    CConPtList src;
    src.AddConPt(CFltPoint(1, 1), "a", 0, true, -1);
    src.AddConPt(CFltPoint(2, 2), "b", 1, true, -1);
    src.AddConPt(CFltPoint(1, 1), "c", 0, true, -1);
    CConPtList copy;
    // The copy ends with two entries, the second carrying src's id 3, so ids are carried over
    // rather than renumbered.
    copy.CopyFromEx(src, true);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetIdAt(1), 3);
    // The count falls from 2 to 1, so the earlier contents do not survive this call; only src's
    // points matter.
    copy.AddUnflagged(src);
    EXPECT_EQ(copy.GetCount(), 1) << "flag left out, equal positions merged";
    EXPECT_EQ(copy.GetAt(0)->m_strName, "a");
    EXPECT_EQ(copy.GetAt(0)->m_nFlag, 0);
}

// The marker sits on the point moved by the offsets; an unknown id draws nothing.
TEST(ConPtList, MarkerIsDrawnOnlyForAKnownPoint)
{
    CConPtList list;
    const int id = list.AddConPt(CFltPoint(1024, 1024), "", 0, true, -1);
    const RECT rc{0, 0, 20, 20};
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        CPainterDC dc(&img);
        list.DrawMarker(&dc, id + 1, rc, kConPtMarkerCross, 5, 5);
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
    {
        CPainterDC dc(&img);
        list.DrawMarker(&dc, id, rc, kConPtMarkerCross, 5, 5);
    }
    EXPECT_EQ(img.pixel(15, 15) & 0xFFFFFF, 0x000000u) << "the centre (10, 10) moved by (5, 5)";
    EXPECT_EQ(img.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(FigureAttach, SlotsCountAndTrace)
{
    TraceCapture trace;
    // A figure has two attachment slots; m_nConnected is a separate count that can exceed the
    // number of occupied slots.
    CFigure fig;
    fig.m_nId = 7;
    CConnector a, b, c;
    a.m_nId = 1;
    b.m_nId = 2;
    c.m_nId = 3;
    fig.AttachCon(&a);
    fig.AttachCon(&a);
    EXPECT_EQ(fig.m_nConnected, 2) << "the count rises even for a connector already in a slot";
    fig.AttachCon(&b);
    // With both slots taken, c is traced as not placed, yet the count still rises to 4.
    fig.AttachCon(&c);
    EXPECT_EQ(fig.m_nConnected, 4);
    EXPECT_EQ(fig.m_pAttachedCon1, &a);
    EXPECT_EQ(fig.m_pAttachedCon2, &b);
    EXPECT_EQ(fig.OtherAttachedCon(&a), &b);
    // OtherAttachedCon answers only for a connector that sits in a slot.
    EXPECT_EQ(fig.OtherAttachedCon(&c), nullptr);
    fig.DetachCon(&a);
    EXPECT_EQ(fig.m_pAttachedCon1, &b) << "slot 2 moves into slot 1";
    EXPECT_EQ(fig.m_pAttachedCon2, nullptr);
    // UpdateAttached fills the empty second slot without touching the count.
    fig.UpdateAttached(&c);
    EXPECT_EQ(fig.m_pAttachedCon2, &c);
    EXPECT_EQ(fig.m_nConnected, 3) << "update never changes the count";
    // A null connector is only traced; neither the slots nor the count change.
    fig.AttachCon(nullptr);
    EXPECT_EQ(trace.Lines(), "ACDC: Fig 7, attaching con 1\n"
                             "ACDC:   Attaching to m_pAttachedCon1\n"
                             "ACDC: Fig 7, attaching con 1\n"
                             "ACDC: Fig 7, attaching con 2\n"
                             "ACDC:   Attaching to m_pAttachedCon2\n"
                             "ACDC: Fig 7, attaching con 3\n"
                             "ACDC:   Attached fields occupied\n"
                             "ACDC: Fig 7, detaching con 1\n"
                             "ACDC:   Clearing m_pAttachedCon1\n"
                             "ACDC:   Moving 2 from m_pAttachedCon2 to 1\n"
                             "ACDC: Fig 7, update attach to con 3\n"
                             "ACDC:   Attach to m_pAttachedCon2\n"
                             "ACDC: Fig 7, tried to attach NULL con\n");
}

TEST(FigureAttach, DetachOfAnUnregisteredEndKeepsTheCountAtZero)
{
    CFigure fig;
    CConnector con;
    // The count stays at 0 rather than going negative when no attach preceded the detach.
    fig.DetachCon(&con);
    fig.DetachCon(&con);
    EXPECT_EQ(fig.m_nConnected, 0);
    EXPECT_FALSE(fig.HasConnected());
}

// A detach clears the association indicator's connector and angle when the
// count reaches 0 or the indicator's connector goes, and only in trunk
// diagrams: elsewhere the figure keeps both.
TEST(FigureAttach, DetachResetsTheIndicatorOnlyInTrunkDiagrams)
{
    struct Case {
        bool trunks;
        bool indicator;   // the figure carries an association indicator
        int detachFirst;  // 1: the indicator's connector, 2: the other one
        bool reset;
    };
    const Case cases[] = {
        {true, true, 1, true},   {true, true, 2, false}, {true, false, 1, false},
        {false, true, 1, false}, {false, true, 2, false},
    };
    for (const Case& c : cases) {
        SetTrunkDiagramsForTest(c.trunks);
        CFigure fig;
        CConnector a, b;
        fig.AttachCon(&a);
        fig.AttachCon(&b);
        fig.AssociationIndicator = c.indicator ? 1 : 0;
        fig.m_pIndicatorCon = &a;
        fig.m_dIndicatorAngle = 1.5;
        // Each case detaches one connector first, then the other, so the count passes from 2 to 1
        // and then to 0.
        fig.DetachCon(c.detachFirst == 1 ? &a : &b);
        // The case index, taken by pointer difference, labels failure messages.
        const std::string at = std::to_string(&c - cases);
        EXPECT_EQ(fig.m_pIndicatorCon, c.reset ? nullptr : &a) << at;
        EXPECT_EQ(fig.m_dIndicatorAngle, c.reset ? 0.0 : 1.5) << at;
        // The last connector leaving clears it too, in trunk diagrams.
        fig.DetachCon(c.detachFirst == 1 ? &b : &a);
        EXPECT_EQ(fig.m_pIndicatorCon, c.trunks && c.indicator ? nullptr : &a) << at;
    }
    // The trunk setting is global, so it is switched off before any later test runs.
    SetTrunkDiagramsForTest(false);
}

TEST(FigureAttach, ConnectionPointPositions)
{
    CFigure fig;
    fig.m_pConPts = std::make_unique<CConPtList>();
    const int id = fig.m_pConPts->AddConPt(CFltPoint(0, 2048), "", 0, true, -1);
    const RECT rc{10, 20, 110, 70};
    CFltPoint out;
    // Id -2 answers the rectangle's centre: (10 + 110) / 2 and (20 + 70) / 2 give (60, 45).
    ASSERT_EQ(fig.GetConPtPos(-2, rc, out), 1);
    EXPECT_EQ(out.RoundToPoint(), CPoint(60, 45));
    ASSERT_EQ(fig.GetConPtPos(id, rc, out), 1);
    // Stored (0, 2048) is the bottom left corner of the rectangle.
    EXPECT_EQ(out.RoundToPoint(), CPoint(10, 70));
    fig.SetFlags(0x80000, 0, true);
    EXPECT_EQ(fig.GetConPtPos(id, rc, out), 0) << "own points switched off";
}

TEST(OldNames, RenamedOnlyBelowTheRowVersion)
{
    std::string name = "[swim lanes 3]:2";
    // Below 5.06 the symbol name becomes a partition name, the lane count 3 giving 1x3, and the
    // suffix after the bracket is kept.
    EXPECT_TRUE(RenameOldSwimLaneSymbol(5.05, name));
    EXPECT_EQ(name, "[partition 1x3]:2");
    name = "[swim lanes 3]";
    EXPECT_FALSE(RenameOldSwimLaneSymbol(5.06, name)) << "a 5.06 file keeps the old name";
    name = "[Swim lanes 3]";
    EXPECT_FALSE(RenameOldSwimLaneSymbol(4.0, name));
    name = "Swim Lanes (8)";
    // Style names turn the count in brackets into the same form: (8) gives 1x8.
    EXPECT_TRUE(RenameOldSwimLaneStyle(5.0, name));
    EXPECT_EQ(name, "Partition 1x8");
    name = "Swim Lanes (8):1";
    EXPECT_FALSE(RenameOldSwimLaneStyle(5.0, name)) << "styles keep their suffix handling out";
}
