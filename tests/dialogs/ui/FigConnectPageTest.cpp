// The figure Connections page: the first point is remembered as the point
// last current like any other, and a point dragged in the preview snaps to
// the border while "Snap to centers and edges" is on.
#include "FigSheetFixture.h"

#include "controls/CFigPreviewWnd.h"
#include "dialogs/sheets/CFTabConnect.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

TEST_F(FigSheetTest, ConnectionsPageReopensOnTheFirstPointToo)
{
    fx.doc.Select(a);
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Connections");
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(Item<QPushButton>(s, CFTabConnect::IDC_ADD), Qt::LeftButton);
        auto* spin = Item<QSpinBox>(s, CFTabConnect::IDC_SPIN);
        spin->setFocus();
        // After two adds the second point is current; Key_Down steps the spin back to the first,
        // so index 0 is current when OK is pressed.
        QTest::keyClick(spin, Qt::Key_Down);
        EXPECT_EQ(Item<QLabel>(s, CFTabConnect::IDC_COUNT)->text(), "(1 of 2)");
        ClickButton(s, IDOK);
    });
    ASSERT_TRUE(a->m_pConPts);
    ASSERT_EQ(a->m_pConPts->GetCount(), 2);
    // On reopening, both the label and the preview's zero-based selection must name the first
    // point, so index 0 is not taken to mean no point.
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Connections");
        EXPECT_EQ(Item<QLabel>(s, CFTabConnect::IDC_COUNT)->text(), "(1 of 2)");
        EXPECT_EQ(Item<CFigPreviewWnd>(s, CFTabConnect::IDC_PREVIEW)->GetSelectedPoint(), 0);
        s.reject();
    });
}

TEST_F(FigSheetTest, PointDraggedNearTheBorderSnapsToIt)
{
    // Grid alignment is off, so only centre and edge snapping can move the dragged point.
    fx.doc.m_bAlignToGridConPts = 0;
    fx.doc.m_bSnapConPtsCenters = 1;
    fx.doc.Select(a);
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Connections");
        ASSERT_TRUE(Item<QCheckBox>(s, CFTabConnect::IDC_SNAP_CENTERS)->isChecked());
        QTest::mouseClick(Item<QPushButton>(s, CFTabConnect::IDC_ADD), Qt::LeftButton);
        ClickButton(s, IDOK);
    });
    ASSERT_TRUE(a->m_pConPts);
    ASSERT_EQ(a->m_pConPts->GetCount(), 1);
    // Scaling by 1000/2048 turns the stored position into thousandths of the drawing rectangle,
    // e.g. an m_pos.x of 1024 gives 500.
    const CPoint start(int(a->m_pConPts->GetAt(0)->m_pos.x * 1000 / 2048),
                       int(a->m_pConPts->GetAt(0)->m_pos.y * 1000 / 2048));
    // A start more than a tenth of the width from the left edge means a final x of 0 can only come
    // from snapping.
    ASSERT_GT(start.x, 100);
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Connections");
        auto* preview = Item<CFigPreviewWnd>(s, CFTabConnect::IDC_PREVIEW);
        const CRect r = preview->GetDrawingRect();
        // The client starts inside the preview's one-pixel border.
        const QPoint from = QPoint(r.left + start.x * r.Width() / 1000, r.top + start.y * r.Height() / 1000) + QPoint(1, 1);
        // The target sits three pixels inside the left edge and a third of the way down: close
        // enough for x to snap to the border, while y stays free.
        const QPoint to = QPoint(r.left + 3, r.top + r.Height() / 3) + QPoint(1, 1);
        QTest::mousePress(preview, Qt::LeftButton, {}, from);
        // The halfway move gives a move event between press and release, so the preview sees a
        // drag.
        QTest::mouseMove(preview, (from + to) / 2);
        QTest::mouseMove(preview, to);
        QTest::mouseRelease(preview, Qt::LeftButton, {}, to);
        ClickButton(s, IDOK);
    });
    EXPECT_EQ(a->m_pConPts->GetAt(0)->m_pos.x, 0);
    // A third of the height is 2048 / 3 = 682, and the tolerance of 40 absorbs pixel rounding in
    // the scaling.
    EXPECT_NEAR(a->m_pConPts->GetAt(0)->m_pos.y, 2048 / 3, 40);
}

// Delete makes the previous point current when the last one goes, and
// none when no point is left; "Enable standard center connect" needs one
// point.
TEST_F(FigSheetTest, DeletingPointsDownToNone)
{
    fx.doc.Select(a);
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Connections");
        auto* add = Item<QPushButton>(s, CFTabConnect::IDC_ADD);
        auto* del = Item<QPushButton>(s, CFTabConnect::IDC_DELETE);
        auto* count = Item<QLabel>(s, CFTabConnect::IDC_COUNT);
        auto* preview = Item<CFigPreviewWnd>(s, CFTabConnect::IDC_PREVIEW);
        QWidget* centre = Item(s, CFTabConnect::IDC_CENTER);
        // With no points the centre-connect box stays disabled; the first add enables it.
        EXPECT_FALSE(centre->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        EXPECT_TRUE(centre->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        EXPECT_EQ(count->text(), "(2 of 2)");
        // Deleting the current last point makes the previous one, index 0, current, so the label
        // reads "(1 of 1)".
        QTest::mouseClick(del, Qt::LeftButton);
        EXPECT_EQ(count->text(), "(1 of 1)");
        EXPECT_EQ(preview->GetSelectedPoint(), 0);
        EXPECT_TRUE(centre->isEnabled());
        QTest::mouseClick(del, Qt::LeftButton);
        EXPECT_EQ(count->text(), "(0 of 0)");
        // Once no point is left, the selection becomes -1 and the centre box is disabled again.
        EXPECT_EQ(preview->GetSelectedPoint(), -1);
        EXPECT_FALSE(centre->isEnabled());
        s.reject();
    });
}
