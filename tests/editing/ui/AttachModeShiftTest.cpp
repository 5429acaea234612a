// The attach modes with SHIFT, through a real view in connector mode: an end
// dropped on a figure keeps the point where it was dropped in attach mode 3
// while SHIFT is up and in attach mode 1 while SHIFT is down; otherwise it
// attaches at the figure's centre. Driven by Qt's mouse and key events,
// checked by the connector made and by undo back to the saved text.
#include "ViewEventDriver.h"
#include "undo/UndoCodes.h"

#include <QTest>

#include <vector>

namespace {
constexpr int kConnectorMode = 4;
constexpr int kAttachCentres = 1, kAttachClickPoint = 3;

struct AttachModeShiftTest : ViewEventDriver {
    void SetUp() override
    {
        ViewEventDriver::SetUp();
        g_nUIMode = kConnectorMode;
    }
    // Both boxes well inside the window: nothing attaches beyond it.
    void AddObjects() override
    {
        a = fx.AddBox(300, 300, 600, 450, "A");
        b = fx.AddBox(1500, 300, 600, 450, "B");
    }
    void TearDown() override
    {
        ViewEventDriver::TearDown();
        g_nUIMode = 0;
    }
    // Where the end of `con` on `fig` attaches: its connection point's place.
    static CPoint AttachedAt(const CConnector* con, int end)
    {
        const CFigure* fig = end == 1 ? con->m_pFig1 : con->m_pFig2;
        CFltPoint at;
        EXPECT_TRUE(fig->GetConPtPos(end == 1 ? con->m_nConPtId1 : con->m_nConPtId2, fig->m_rect, at));
        return CPoint(int(at.x + 0.5f), int(at.y + 0.5f));
    }

    CRecordingPrompt prompts;
    CFigure* a = nullptr;
    CFigure* b = nullptr;
};
} // namespace

// Each row presses on A and drops on B, each with its own state of SHIFT (a
// change in between is a SHIFT key pressed or let go during the drag).
TEST_F(AttachModeShiftTest, ShiftSwapsClickPointAndCentre)
{
    const Qt::KeyboardModifiers up = Qt::NoModifier, down = Qt::ShiftModifier;
    const struct {
        int mode;
        Qt::KeyboardModifiers atPress, atDrop;
        bool clickPoint1, clickPoint2;
    } cases[] = {
        {kAttachClickPoint, up, up, true, true},   {kAttachClickPoint, down, down, false, false},
        {kAttachCentres, up, up, false, false},    {kAttachCentres, down, down, true, true},
        {kAttachCentres, up, down, false, true},   {kAttachClickPoint, down, up, false, true},
    };
    // Off both centre lines and away from the sides.
    const CPoint onA(460, 400), onB(1660, 640);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " shift " << (c.atPress == down) << "/"
                                        << (c.atDrop == down));
        fx.doc.m_nAttachMode = c.mode;
        Save();
        const QPoint from = At(onA), to = At(onB);
        Press(from, c.atPress);
        Move(from + (to - from) / 4, c.atPress);
        if (c.atDrop != c.atPress) {
            if (c.atDrop == down)
                QTest::keyPress(view.get(), Qt::Key_Shift, Qt::ShiftModifier);
            else
                QTest::keyRelease(view.get(), Qt::Key_Shift, Qt::NoModifier);
        }
        Move(from + (to - from) * 3 / 4, c.atDrop);
        Move(to, c.atDrop);
        Release(to, c.atDrop);

        std::vector<CConnector*> cons;
        fx.doc.ForEachConnector([&](CConnector* k) { cons.push_back(k); });
        ASSERT_EQ(cons.size(), 1u);
        const CConnector* con = cons[0];
        EXPECT_EQ(con->m_pFig1, a);
        EXPECT_EQ(con->m_pFig2, b);
        // A click point becomes an automatic connection point where the
        // end was dropped; a centre end aims at the centre.
        EXPECT_EQ(con->m_nConPtId1 > 0, c.clickPoint1);
        EXPECT_EQ(con->m_nConPtId2 > 0, c.clickPoint2);
        EXPECT_EQ(AttachedAt(con, 1), c.clickPoint1 ? Logical(from) : a->m_rect.CenterPoint());
        EXPECT_EQ(AttachedAt(con, 2), c.clickPoint2 ? Logical(to) : b->m_rect.CenterPoint());
        EXPECT_EQ(Steps(), 1);
        EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_CREATECON);
        EXPECT_EQ(DocText(fx.doc), saved);
        if (c.atDrop == down)
            QTest::keyRelease(view.get(), Qt::Key_Shift, Qt::NoModifier);
    }
}
