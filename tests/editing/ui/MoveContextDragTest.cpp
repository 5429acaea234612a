// The move context seen through the mouse on a real view offscreen: a drag
// stops where a sliding connector end would leave its figure's side, and
// the line a selection's straight connectors share is a snap guide until
// the drag ends. Undo takes every drag back to the saved text.
#include "ViewEventDriver.h"

#include "shapes/CConPtList.h"
#include "undo/UndoCodes.h"

#include <algorithm>

namespace {
struct MoveContextDragTest : ViewEventDriver {
    void AddObjects() override
    {
        a = fx.AddBox(600, 600, 600, 450, "A");        // right side at x 1200, middle y 825
        b = fx.AddBox(2400, 575, 300, 500, "B");       // narrower than high: its left side can carry a slide
        con = fx.Connect(a, b);
        con->m_props.Behavior.low |= 1;                // keeps its shape: straight
    }
    void SetUp() override
    {
        ViewEventDriver::SetUp();
        app.view = view.get();
        Save();
    }
    // B's left side gets a sliding connection point at the connector's
    // height, and the connector's end 2 sits on it.
    void MakeEnd2Slide()
    {
        b->m_props.Behavior.high |= 4;
        b->m_pConPts = std::make_unique<CConPtList>();
        b->m_bHasConPts = 1;
        const int id = b->m_pConPts->AddConPt(CFltPoint(0.0f, 1024.0f), "", 0, true, -1);
        con->m_nConPtId2 = id;
        CPoint at;
        ASSERT_TRUE(b->m_pConPts->GetConPtPoint(id, b->m_rect, at));
        ASSERT_EQ(at, con->EndPoint2);
        Save();
    }
    bool Listed(int y) const
    {
        const CSnapGuides& g = fx.doc.m_snapGuides;
        return std::find(g.m_y, g.m_y + g.m_nY, y) != g.m_y + g.m_nY;
    }

    CFigure* a = nullptr;
    CFigure* b = nullptr;
    CConnector* con = nullptr;
};
} // namespace

// Dragged by its line far below B, the connector takes A along and its end
// slides down B's left side, but stops one unit above B's bottom (a room of
// 249); upward it stops one unit below B's top. B stays; undo gives the
// saved text back.
TEST_F(MoveContextDragTest, ASlidingEndStopsOneUnitInsideItsSide)
{
    MakeEnd2Slide();
    const CRect bBefore = b->m_rect;
    const struct {
        const char* what;
        int dy;       // pixels
        int endY;     // where end 2 ends
    } rows[] = {
        {"down", 300, 1075 - 1},
        {"up", -300, 575 + 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_GT(std::abs(Px(row.dy)), 300);   // far beyond either limit
        const QPoint from = At(CPoint(1800, 825));
        Drag(from, from + QPoint(0, row.dy));
        EXPECT_EQ(con->EndPoint2, CPoint(2400, row.endY));
        EXPECT_EQ(con->EndPoint1.y, row.endY);
        EXPECT_EQ(a->m_rect.top, 600 + row.endY - 825);
        EXPECT_EQ(b->m_rect, bBefore);
        EXPECT_EQ(Steps(), 1);
        EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_MOVEOBJS);
        EXPECT_EQ(DocText(fx.doc), saved);
        Save();
    }
}

// Selecting A and B, whose straight connector then follows at y 825, puts
// that line into the document's snap lists; they stay empty once the drag
// of the two has ended (dropped or cancelled).
TEST_F(MoveContextDragTest, TheSharedLineIsASnapGuideUntilTheDragEnds)
{
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "dropped");
        Click(Centre(a));
        Click(Centre(b), Qt::ShiftModifier);
        ASSERT_EQ(fx.doc.m_moveSet.m_nYGuides, 1);
        EXPECT_TRUE(Listed(825));
        const QPoint from = Centre(a);
        Press(from);
        Move(from + QPoint(20, 10));
        Move(from + QPoint(40, 20));
        EXPECT_TRUE(Listed(825));
        if (cancel)
            Key(Qt::Key_Escape);
        Release(from + QPoint(40, 20));
        EXPECT_EQ(fx.doc.m_snapGuides.m_nY, 0);
        EXPECT_EQ(fx.doc.m_snapGuides.m_nX, 0);
        if (!cancel) {
            EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_MOVEOBJS);
        }
        EXPECT_EQ(DocText(fx.doc), saved);
        fx.doc.OnDeselectAll();
    }
}
