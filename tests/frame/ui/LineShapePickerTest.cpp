// The property bar's line-shape picker in the main window: its cells are the
// line-shape samples of the preview drawing, and a cell chosen gives the
// selected connector that shape in one undo step.
#include "common/CellPicture.h"
#include "common/DiagramFixture.h"
#include "common/DocText.h"
#include "controls/CLinePatternButton.h"
#include "core/Settings.h"
#include "core/UIMode.h"
#include "document/CConnector.h"
#include "editing/ui/CKavoView.h"
#include "frame/ui/CMainFrame.h"
#include "render/ConLineShapes.h"
#include "render/PreviewSample.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

TEST(LineShapePickerTest, CellsAreTheLineSamplesAndACellSetsTheShape)
{
    DiagramFixture fx;   // outlives the view the frame holds
    CMainFrame frame;
    ShowStdToolBar = ShowPropertyBar = 1;
    frame.show();
    frame.AddViewFrame(new CKavoView(&fx.doc), "test");
    g_nUIMode = 0;
    CConnector* con = fx.Connect(fx.AddBox(100, 100, 300, 200, "A"), fx.AddBox(900, 100, 300, 200, "B"));
    // Rounded and curved at once is no shape the picker offers: none of its
    // cells is marked as the current one.
    con->m_props.Behavior.low = (con->m_props.Behavior.low & ~DWORD(CONSHAPE_MASK)) | CONSHAPE_ROUND |
                                CONSHAPE_CURVE;
    fx.doc.Select(con);
    fx.doc.ResetUndoLog();
    const std::string saved = DocText(fx.doc);
    frame.OnIdleUpdateCmdUI();
    auto* picker = dynamic_cast<CCurvatureButton*>(frame.GetBarControlForCmd(36493));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isEnabled());

    QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(5, 5));
    CPalettePopup* popup = picker->Popup();
    ASSERT_TRUE(popup && popup->isVisible());
    const QImage shown = popup->grab().toImage();
    if (const char* dir = std::getenv("KAVO_SHOTS"))
        shown.save(QString(dir) + "/line-shape-picker.png");
    // Each cell: the 45 x 20 sample of its shape, centred in the cell's
    // inside (the cell less its borders of 3).
    const unsigned shapes[] = {0, CONSHAPE_ROUND, CONSHAPE_CURVE, CONSHAPE_SMOOTH};
    for (int i = 0; i < 4; ++i) {
        const QRect inside = popup->ItemRect(kPaletteFirstId + UINT(i)).adjusted(3, 3, -3, -3);
        const int x = inside.left() + (inside.width() - 45) / 2, y = inside.top() + (inside.height() - 20) / 2;
        const int off = PixelsOffFromDrawing(shown, inside.adjusted(-1, -1, 1, 1), [&](CDC& dc) {
            DrawLineSample(&dc, CRect(x, y, x + 45, y + 20), shapes[i], false);
        });
        EXPECT_EQ(off, 0) << "shape " << shapes[i];
    }
    // The smooth curve's cell chosen: that shape alone, in one step.
    const QPoint at = popup->ItemRect(kPaletteFirstId + 3).center();
    QTest::mouseMove(popup, at);
    QTest::mouseClick(popup, Qt::LeftButton, {}, at);
    EXPECT_EQ(con->m_props.Behavior.low & CONSHAPE_MASK, DWORD(CONSHAPE_SMOOTH));
    fx.doc.UndoLastStep();
    EXPECT_FALSE(fx.doc.CanUndo());
    EXPECT_EQ(DocText(fx.doc), saved);
}
