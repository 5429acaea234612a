// Creating figures with the mouse in UI mode 2 on a real view offscreen: a
// click places a figure of the current style at its default size, a drag
// sizes it, Escape and the right button cancel; each creation is one undo
// step back to the saved text.
#include "ModeGestureFixture.h"

#include "document/DividedShapeCreateTable.h"
#include "editing/ui/CTextDialog.h"
#include "editing/ui/StockFigures.h"
#include "editing/ui/ViewCursors.h"
#include "platform/Prompt.h"
#include "undo/UndoCodes.h"

#include <QCursor>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
struct CreateFigGestureTest : ModeGestureFixture {
    void SetUp() override
    {
        ModeGestureFixture::SetUp();
        UseStyle("Process", 256, 172);
    }
    // A box style of the given default size becomes the current one, in
    // mode 2; the state is saved from here on.
    void UseStyle(const std::string& name, int width, int height, int autoLabel = 0, int symbol = -1)
    {
        CFigStyle st;
        st.m_strName = name;
        st.m_props.Symbol = symbol >= 0 ? symbol : fx.boxSymbol;
        st.Width = width;
        st.Height = height;
        st.AutoLabel = autoLabel;
        st.AutoLabelText = autoLabel ? "Label" : "";
        ASSERT_TRUE(fx.doc.AddNewFigStyle(st));
        int index = -1;
        for (int i = 0; i < fx.doc.m_figStyles.GetCount(); ++i)
            if (fx.doc.m_figStyles.GetAt(i) && fx.doc.m_figStyles.GetAt(i)->m_strName == name)
                index = i;
        ASSERT_GE(index, 0);
        EnterUIMode(2, kFigStyleCmdFirst + index);
        ASSERT_EQ(g_nUIMode, 2);
        ASSERT_EQ(fx.doc.m_nCurFigStyle, index);
        Save();
    }
    const QPoint spot{300, 420};   // empty space below the boxes
    // The view paints as it does once the events of a gesture are handled:
    // after a creation the next preview waits for this.
    void Painted() { view->viewport()->grab(); }
};
} // namespace

TEST_F(CreateFigGestureTest, PreviewFollowsThePointerAndAClickPlacesTheDefaultSize)
{
    Hover(spot);
    ASSERT_NE(view->RubberFigure(), nullptr);
    EXPECT_EQ(view->RubberFigure()->GetCenter(), Logical(spot));
    Hover(spot + QPoint(30, 10));
    EXPECT_EQ(view->RubberFigure()->GetCenter(), Logical(spot + QPoint(30, 10)));
    EXPECT_EQ(FigCount(), 2);   // the preview is not in the document

    const int before = FigCount();
    Hover(spot);
    Click(spot);
    ASSERT_EQ(FigCount(), before + 1);
    CFigure* fig = LastFig();
    EXPECT_EQ(fig->m_rect.Size(), CSize(256, 172));
    EXPECT_EQ(fig->GetCenter(), Logical(spot));
    EXPECT_EQ(fig->m_nStyle, fx.doc.m_nCurFigStyle);
    EXPECT_EQ(view->RubberFigure(), nullptr);
    EXPECT_FALSE(view->IsCreateTracking());
    EXPECT_EQ(g_nUIMode, 2);   // the mode stays for the next figure
    ExpectNoFeedbackLeft();
    EXPECT_EQ(Steps(), 1);
    ExpectUndoToSaved(UDMAC_CREATEFIG);
}

// The new figure has to be on the screen before the preview comes back: a
// move before the paint shows none, and the paint itself brings it back
// where the pointer is, with no move needed.
TEST_F(CreateFigGestureTest, AfterACreationThePreviewWaitsForThePaint)
{
    QWidget* vp = view->viewport();
    Hover(spot);
    QCursor::setPos(vp->mapToGlobal(spot));
    Click(spot);
    ASSERT_EQ(FigCount(), 3);
    EXPECT_EQ(view->RubberFigure(), nullptr);
    const QPoint later = spot + QPoint(120, 40);
    Hover(later);
    EXPECT_EQ(view->RubberFigure(), nullptr);
    QCursor::setPos(vp->mapToGlobal(later));
    vp->grab();   // a paint event, delivered now
    ASSERT_NE(view->RubberFigure(), nullptr);
    EXPECT_EQ(view->RubberFigure()->GetCenter(), Logical(later));
    EXPECT_EQ(FigCount(), 3);
    Hover(spot);
    EXPECT_EQ(view->RubberFigure()->GetCenter(), Logical(spot));

    // A paint during a drag leaves the drag holding the mouse.
    Press(spot);
    vp->grab();
    EXPECT_TRUE(view->IsCreateTracking());
    EXPECT_TRUE(view->HoldsMouse());
    Release(spot);
    EXPECT_EQ(FigCount(), 4);
}

// The style sizes its figures about their centre (high bits 256 and 512):
// the drag of the corner grows both sides.
TEST_F(CreateFigGestureTest, DragSizesTheFigureAboutItsCentre)
{
    Hover(spot);
    const CRect start = view->RubberFigure()->m_rect;
    const QPoint h = DragCreateHandle(spot, QPoint(60, 40));
    CFigure* fig = LastFig();
    ASSERT_EQ(FigCount(), 3);
    EXPECT_EQ(fig->GetCenter(), start.CenterPoint());
    // The corner went to the pointer.
    const CSize d = Logical(h + QPoint(60, 40)) - start.BottomRight();
    EXPECT_EQ(fig->m_rect.Size(), CSize(start.Width() + 2 * d.cx, start.Height() + 2 * d.cy));
    EXPECT_EQ(Steps(), 1);
    ExpectUndoToSaved(UDMAC_CREATEFIG);
}

// The threshold is measured from where the drag started (the handle): a
// drag in one-pixel steps still sizes the figure.
TEST_F(CreateFigGestureTest, SlowDragPassesTheThreshold)
{
    Hover(spot);
    const CRect start = view->RubberFigure()->m_rect;
    const QPoint h = DragCreateHandle(spot, QPoint(30, 30), Qt::NoModifier, 30);
    const int dx = Logical(h + QPoint(30, 30)).x - start.right;
    EXPECT_EQ(LastFig()->m_rect.Width(), start.Width() + 2 * dx);
    EXPECT_EQ(Steps(), 1);
}

// The pointer outside the window leaves the preview where it was shown.
TEST_F(CreateFigGestureTest, ThePointerOutsideTheWindowLeavesThePreview)
{
    Hover(spot);
    ASSERT_NE(view->RubberFigure(), nullptr);
    const CRect shown = view->RubberFigure()->m_rect;
    const int w = view->viewport()->width(), h = view->viewport()->height();
    for (const QPoint& out : {QPoint(-3, spot.y()), QPoint(spot.x(), -3), QPoint(w + 3, spot.y()),
                              QPoint(spot.x(), h + 3)}) {
        SCOPED_TRACE(testing::Message() << out.x() << "," << out.y());
        Hover(out);
        ASSERT_NE(view->RubberFigure(), nullptr);
        EXPECT_EQ(view->RubberFigure()->m_rect, shown);
    }
}

// A repaint under the preview (the document asking its views to redraw, as
// an undo from the menu does while the pointer is away) keeps the preview
// where it was, and moving on leaves no trace of it.
TEST_F(CreateFigGestureTest, ARepaintUnderThePreviewKeepsItAndLeavesNoTrace)
{
    Hover(spot);
    ASSERT_NE(view->RubberFigure(), nullptr);
    view->FlushPaint();
    const QImage shown = view->Surface().copy();
    fx.doc.UpdateAllViews(nullptr, 0, nullptr);
    view->FlushPaint();
    EXPECT_TRUE(view->Surface() == shown);
    Hover(spot + QPoint(80, 40));
    Key(Qt::Key_Escape);   // back to select mode: the preview goes
    ASSERT_EQ(view->RubberFigure(), nullptr);
    ExpectNoFeedbackLeft();
}

// Past the threshold every move counts, even one back near the handle.
TEST_F(CreateFigGestureTest, PastTheThresholdEveryMoveSizes)
{
    Hover(spot);
    const CRect start = view->RubberFigure()->m_rect;
    Press(spot);
    const QPoint h = At(start.BottomRight());
    Move(h + QPoint(60, 40));
    Move(h + QPoint(4, 3));
    Release(h + QPoint(4, 3));
    ASSERT_EQ(FigCount(), 3);
    const CSize d = Logical(h + QPoint(4, 3)) - start.BottomRight();
    EXPECT_EQ(LastFig()->m_rect.Size(), CSize(start.Width() + 2 * d.cx, start.Height() + 2 * d.cy));
    ExpectUndoToSaved(UDMAC_CREATEFIG);
}

TEST_F(CreateFigGestureTest, DragShorterThanTwiceTheDoubleClickWidthKeepsTheDefaultSize)
{
    Hover(spot);
    DragCreateHandle(spot, QPoint(7, 7), Qt::NoModifier, 7);
    EXPECT_EQ(LastFig()->m_rect.Size(), CSize(256, 172));
    EXPECT_EQ(LastFig()->GetCenter(), Logical(spot));
}

// The press puts the pointer on the create handle, and the drag takes that
// handle to the pointer: the side across from it stays. The move that
// putting the pointer there makes (as some platforms report it, with no
// button) is no drag and no lost release; one that comes late, after the
// drag went on, does not take the handle back.
TEST_F(CreateFigGestureTest, ThePressPutsThePointerOnTheHandleWhichFollowsIt)
{
    fx.doc.m_curFigStyle.m_props.Behavior.high &= ~DWORD(256 | 512);
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "late move" : "move at once");
        Hover(spot);
        const CRect start = view->RubberFigure()->m_rect;
        Press(spot);
        const QPoint h = At(start.BottomRight());
        EXPECT_EQ(QCursor::pos(), view->viewport()->mapToGlobal(h));
        const auto warpMove = [&] { Move(h, Qt::NoModifier, Qt::NoButton); };
        if (!late)
            warpMove();
        Move(h + QPoint(30, 20));
        if (late)
            warpMove();
        ASSERT_TRUE(view->IsCreateTracking());
        Move(h + QPoint(50, 30));
        Release(h + QPoint(50, 30));
        ASSERT_EQ(FigCount(), 3);
        EXPECT_EQ(LastFig()->m_rect, CRect(start.TopLeft(), Logical(h + QPoint(50, 30))));
        ExpectUndoToSaved(UDMAC_CREATEFIG);
        stepBase = int(fx.doc.UndoLogRef().m_nStepsRecorded);
        Painted();
    }
}

// Where the window system never reports the move the press made, the next
// hover over the handle's point after the click is still a move: the
// preview goes there.
TEST_F(CreateFigGestureTest, AnUnreportedPointerMoveDoesNotEatTheNextHover)
{
    Hover(spot);
    const CRect start = view->RubberFigure()->m_rect;
    Press(spot);
    const QPoint h = At(start.BottomRight());
    Release(spot);
    ASSERT_EQ(FigCount(), 3);
    Painted();
    Hover(h + QPoint(40, 40));
    Hover(h);
    ASSERT_NE(view->RubberFigure(), nullptr);
    EXPECT_EQ(view->RubberFigure()->GetCenter(), Logical(h));
}

// A figure that grows about its centre keeps it at its least size too: the
// handle dragged back onto the centre leaves an 8 by 8 figure around it.
TEST_F(CreateFigGestureTest, AFigureGrowingAboutItsCentreStopsAtItsLeastSizeAboutIt)
{
    Hover(spot);
    const CRect start = view->RubberFigure()->m_rect;
    Press(spot);
    const QPoint h = At(start.BottomRight());
    Move(h + QPoint(40, 40));
    Move(At(start.CenterPoint()));
    Release(At(start.CenterPoint()));
    ASSERT_EQ(FigCount(), 3);
    EXPECT_EQ(LastFig()->GetCenter(), start.CenterPoint());
    EXPECT_EQ(LastFig()->m_rect.Size(), CSize(8, 8));
    ExpectUndoToSaved(UDMAC_CREATEFIG);
}

TEST_F(CreateFigGestureTest, StatusShowsTheSizeWhileDragging)
{
    Hover(spot);
    Press(spot);
    Move(spot + QPoint(40, 40));
    EXPECT_EQ(view->StatusText().rfind("Height: ", 0), 0u) << view->StatusText();
    Release(spot + QPoint(40, 40));
}

// Without a default width there is no preview: the figure is dragged out
// from the press point, and one smaller than 8 is not made.
TEST_F(CreateFigGestureTest, StyleWithoutDefaultSizeIsDraggedOut)
{
    UseStyle("Free", 0, 0);
    Hover(spot);
    EXPECT_EQ(view->RubberFigure(), nullptr);
    EXPECT_EQ(view->ViewCursor(), int(kCursorCreate));
    Drag(spot, spot + QPoint(80, 50));
    ASSERT_EQ(FigCount(), 3);
    const CRect want(Logical(spot), Logical(spot + QPoint(80, 50)));
    EXPECT_EQ(LastFig()->m_rect, want);
    ExpectUndoToSaved(UDMAC_CREATEFIG);

    Save();
    Click(spot);   // a click gives a figure without size: nothing
    Drag(spot, spot + QPoint(20, 2));   // 6 units high
    EXPECT_EQ(FigCount(), 2);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(DocText(fx.doc), saved);
    EXPECT_FALSE(view->IsCreateTracking());
}

TEST_F(CreateFigGestureTest, EscapeCancelsTheDragAndThenLeavesTheMode)
{
    Hover(spot);
    Press(spot);
    Move(spot + QPoint(50, 50));
    ASSERT_TRUE(view->IsCreateTracking());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(view->IsCreateTracking());
    EXPECT_EQ(view->RubberFigure(), nullptr);
    EXPECT_EQ(g_nUIMode, 2);   // only the gesture went
    ExpectNoFeedbackLeft();
    Release(spot + QPoint(50, 50));
    EXPECT_EQ(FigCount(), 2);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(DocText(fx.doc), saved);

    Hover(spot);
    ASSERT_NE(view->RubberFigure(), nullptr);
    Key(Qt::Key_Escape);   // nothing under way: back to select mode
    EXPECT_EQ(g_nUIMode, 0);
    EXPECT_EQ(view->RubberFigure(), nullptr);
}

TEST_F(CreateFigGestureTest, RightClickLeavesTheModeButNotADrag)
{
    Hover(spot);
    Press(spot);
    Move(spot + QPoint(50, 50));
    // A right click during the drag is ignored: the drag goes on.
    RightClick(spot + QPoint(50, 50), Qt::LeftButton);
    EXPECT_TRUE(view->IsCreateTracking());
    EXPECT_EQ(g_nUIMode, 2);
    Release(spot + QPoint(50, 50));
    EXPECT_EQ(FigCount(), 3);
    ExpectUndoToSaved(UDMAC_CREATEFIG);

    Painted();
    Hover(spot);
    ASSERT_NE(view->RubberFigure(), nullptr);
    RightClick(spot);
    EXPECT_EQ(g_nUIMode, 0);
    EXPECT_EQ(view->RubberFigure(), nullptr);
    EXPECT_EQ(FigCount(), 2);
    EXPECT_EQ(DocText(fx.doc), saved);
}

TEST_F(CreateFigGestureTest, SelectAfterCreateReturnsToSelectMode)
{
    SelectAfterFigureCreate = 1;
    Hover(spot);
    Click(spot);
    SelectAfterFigureCreate = 0;
    EXPECT_EQ(FigCount(), 3);
    EXPECT_EQ(g_nUIMode, 0);
    EXPECT_EQ(view->RubberFigure(), nullptr);
    EXPECT_TRUE(LastFig()->m_bSelected);
}

// The automatic label comes with the figure in the same step.
TEST_F(CreateFigGestureTest, AutoLabelIsPartOfTheOneStep)
{
    UseStyle("Labelled", 256, 172, 1);
    Hover(spot);
    Click(spot);
    EXPECT_EQ(FigCount(), 4);
    EXPECT_EQ(Steps(), 1);
    ExpectUndoToSaved(UDMAC_CREATEFIG);
}

// ---- into a flow

namespace {
struct CountingPrompt : IPromptService {
    int ShowMessage(const std::string& text, UINT) override
    {
        last = text;
        ++shown;
        return IDOK;
    }
    std::string last;
    int shown = 0;
};

struct CreateIntoFlowTest : CreateFigGestureTest {
    void SetUp() override
    {
        CreateFigGestureTest::SetUp();
        SnapToFlows = 1;
        SetPromptService(&prompt);
    }
    void TearDown() override
    {
        SetPromptService(nullptr);
        CreateFigGestureTest::TearDown();
    }
    CountingPrompt prompt;
    const CPoint onFlow{1800, 825};   // on the connector from A to B
};
} // namespace

TEST_F(CreateIntoFlowTest, AClickOnAConnectorSplitsItAtTheNewFigure)
{
    Hover(At(onFlow) + QPoint(0, 1));
    EXPECT_EQ(view->StatusText(), "Click to add a \"Process\" figure into the flow   CTRL: freeform");
    EXPECT_EQ(view->RubberFigure()->GetCenter().y, onFlow.y);   // pulled onto the line
    Click(At(onFlow) + QPoint(0, 1));
    ASSERT_EQ(FigCount(), 3);
    CFigure* fig = LastFig();
    EXPECT_EQ(fig->GetCenter().y, onFlow.y);
    EXPECT_EQ(fx.doc.GetConCount(), 2);
    EXPECT_EQ(fig->m_nConnected, 2);
    EXPECT_EQ(Steps(), 1);
    ExpectUndoToSaved(UDMAC_CREATEFIG);
}

TEST_F(CreateIntoFlowTest, AClickOnABendReplacesIt)
{
    CFigure* jct = fx.doc.CreateFigAt(CPoint(1793, 1593), 0);
    CFigure* c = fx.AddBox(1500, 2200, 600, 300, "C");
    fx.Connect(b, jct);
    fx.Connect(jct, c);
    ASSERT_TRUE(jct->IsRedundantJct());
    view->InvalidateAll();
    view->FlushPaint();
    Save();
    const int figs = FigCount();
    Hover(At(jct->GetCenter()));
    Click(At(jct->GetCenter()));
    EXPECT_EQ(FigCount(), figs);   // the new figure in, the bend out
    EXPECT_EQ(fx.doc.m_pObjList->Find(jct), -1);
    EXPECT_EQ(LastFig()->GetCenter(), CPoint(1800, 1600));
    EXPECT_EQ(LastFig()->m_nConnected, 2);
    EXPECT_EQ(Steps(), 1);
    ExpectUndoToSaved(UDMAC_CREATEFIG);
}

TEST_F(CreateIntoFlowTest, AFigureTooBigForTheFlowIsRefused)
{
    UseStyle("Wide", 1400, 172);
    Hover(At(onFlow));
    Click(At(onFlow));
    EXPECT_EQ(prompt.shown, 1);
    EXPECT_EQ(prompt.last, "Cannot insert a figure of this size into the flow at this location.");
    EXPECT_FALSE(view->IsCreateTracking());
    EXPECT_EQ(FigCount(), 2);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(DocText(fx.doc), saved);
}

// The new figure may cover neither end of the connector it would split.
TEST_F(CreateIntoFlowTest, AFigureOverEitherEndOfTheFlowIsRefused)
{
    for (const int x : {1300, 2300}) {   // the line runs from x 1200 to 2400
        SCOPED_TRACE(x);
        prompt.shown = 0;
        const QPoint p = At(CPoint(x, onFlow.y));
        Hover(p);
        Click(p);
        EXPECT_EQ(prompt.shown, 1);
        EXPECT_EQ(prompt.last, "Cannot insert a figure of this size into the flow at this location.");
        EXPECT_EQ(FigCount(), 2);
        EXPECT_EQ(Steps(), 0);
        EXPECT_EQ(DocText(fx.doc), saved);
    }
}

TEST_F(CreateIntoFlowTest, WithCtrlTheFigureStaysOutOfTheFlow)
{
    Key(Qt::Key_Control, Qt::ControlModifier);
    Move(At(onFlow), Qt::ControlModifier, Qt::NoButton);
    Send(QEvent::MouseButtonPress, At(onFlow), Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    Send(QEvent::MouseButtonRelease, At(onFlow), Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    EXPECT_EQ(FigCount(), 3);
    EXPECT_EQ(fx.doc.GetConCount(), 1);
    EXPECT_EQ(LastFig()->m_nConnected, 0);
    ExpectUndoToSaved(UDMAC_CREATEFIG);
}

// Freeform lasts while CTRL is held: once it is let go, the figure goes
// into the flow again.
TEST_F(CreateIntoFlowTest, LettingGoOfCtrlEndsFreeform)
{
    Key(Qt::Key_Control, Qt::ControlModifier);
    Move(At(onFlow), Qt::ControlModifier, Qt::NoButton);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &up);
    Hover(At(onFlow) + QPoint(0, 1));
    Click(At(onFlow) + QPoint(0, 1));
    ASSERT_EQ(FigCount(), 3);
    EXPECT_EQ(fx.doc.GetConCount(), 2);
    EXPECT_EQ(LastFig()->m_nConnected, 2);
    ExpectUndoToSaved(UDMAC_CREATEFIG);
}

// A figure of a pin kind never goes into a flow, though its preview first
// appears over a connector: it is placed there as a plain figure.
TEST_F(CreateIntoFlowTest, APinFigureFirstPreviewedOnAFlowStaysOutOfIt)
{
    UseStyle("Port", 160, 160, 0, AddStockSymbol(fx.doc, "port"));
    const QPoint p = At(onFlow) + QPoint(0, 3);
    Hover(p);
    ASSERT_NE(view->RubberFigure(), nullptr);
    EXPECT_EQ(view->RubberFigure()->GetCenter(), Logical(p));   // not pulled onto the line
    Click(p);
    ASSERT_EQ(FigCount(), 3);
    EXPECT_EQ(LastFig()->m_nConnected, 0);
    EXPECT_EQ(fx.doc.GetConCount(), 1);
    fx.doc.UndoLastStep();   // its pin row's own creation step
    EXPECT_EQ(DocText(fx.doc), saved);
}

// Only a connector outside every group, without connector flag 64, or a
// junction of exactly two connectors takes a figure into the flow; over
// anything else the click makes a plain figure there.
TEST_F(CreateIntoFlowTest, AGroupedOrClosedFlowOrABranchPointTakesNoFigure)
{
    enum Kind { kGrouped, kFlag64, kThreeWayJunction };
    // The grouping comes last: a grouped connector would hide the others.
    for (const Kind kind : {kFlag64, kThreeWayJunction, kGrouped}) {
        SCOPED_TRACE(int(kind));
        CPoint at = onFlow;
        if (kind == kGrouped) {
            fx.doc.SelectObj(a, 1, 0, 0);
            fx.doc.SelectObj(b, 2, 0, 0);
            fx.doc.SelectObj(con, 2, 0, 0);
            fx.doc.OnGroup();
            ASSERT_TRUE(con->m_pGroup);
            fx.doc.DeselectAll();
        } else if (kind == kFlag64) {
            con->SetFlags(64, 0, true);
        } else {
            CFigure* jct = fx.doc.CreateFigAt(CPoint(1793, 1593), 0);
            CFigure* c = fx.AddBox(1500, 2200, 600, 300, "C");
            fx.Connect(b, jct);
            fx.Connect(jct, c);
            fx.Connect(a, jct);
            ASSERT_EQ(jct->m_nConnected, 3);
            at = jct->GetCenter();
        }
        view->InvalidateAll();
        Painted();
        Save();
        const int figs = FigCount(), cons = fx.doc.GetConCount();
        Hover(At(at));
        ASSERT_NE(view->RubberFigure(), nullptr);
        EXPECT_EQ(view->StatusText().find("into the flow"), std::string::npos) << view->StatusText();
        Click(At(at));
        ASSERT_EQ(FigCount(), figs + 1);
        EXPECT_EQ(LastFig()->m_nConnected, 0);
        EXPECT_EQ(fx.doc.GetConCount(), cons);
        ExpectUndoToSaved(UDMAC_CREATEFIG);
        con->SetFlags(64, 0, false);
    }
}

// Dragged out on a flow, a figure grows about its centre, which stays on
// the line, though its style grows its figures from the top left.
TEST_F(CreateIntoFlowTest, ADragOnTheFlowGrowsAboutTheCentre)
{
    fx.doc.m_curFigStyle.m_props.Behavior.high &= ~DWORD(256 | 512);
    const QPoint p = At(onFlow) + QPoint(0, 1);
    Hover(p);
    const CPoint c = view->RubberFigure()->GetCenter();
    ASSERT_EQ(c.y, onFlow.y);
    DragCreateHandle(p, QPoint(40, 30));
    ASSERT_EQ(FigCount(), 3);
    CFigure* fig = LastFig();
    EXPECT_EQ(fig->GetCenter(), c);
    EXPECT_GT(fig->m_rect.Width(), 256);
    EXPECT_GT(fig->m_rect.Height(), 172);
    EXPECT_EQ(fig->m_nConnected, 2);
    // It keeps growing about its centre when it is resized later.
    EXPECT_EQ(fig->m_props.Behavior.high & (256 | 512), 256u | 512u);
    ExpectUndoToSaved(UDMAC_CREATEFIG);
}

// ---- text entry through the editor's seam

namespace {
struct EditCall {
    CFigure* obj = nullptr;
    int area = -1, ch = -1, calls = 0;
} g_edit;

bool RecordEdit(CKavoView&, CFigure* obj, int area, int ch)
{
    g_edit.obj = obj;
    g_edit.area = area;
    g_edit.ch = ch;
    ++g_edit.calls;
    return true;
}

struct CreateFigTextTest : CreateFigGestureTest {
    void SetUp() override
    {
        CreateFigGestureTest::SetUp();
        g_edit = {};
        CKavoView::SetTextEditStarter(RecordEdit);
    }
    void TearDown() override
    {
        CKavoView::SetTextEditStarter(nullptr);
        AutoEditOnCreate = 0;
        CreateFigGestureTest::TearDown();
    }
    void Type(char c)
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(view.get(), &e);
    }
};
} // namespace

TEST_F(CreateFigTextTest, TypingOverAFigureEditsItsText)
{
    Hover(At(a->GetCenter()));
    Type('x');
    EXPECT_EQ(g_edit.calls, 1);
    EXPECT_EQ(g_edit.obj, a);
    EXPECT_EQ(g_edit.area, 0);
    EXPECT_EQ(g_edit.ch, 'x');
    EXPECT_EQ(g_nUIMode, 3);
    EXPECT_EQ(view->RubberFigure(), nullptr);
}

// Over a figure without text areas the typing goes to its one figure
// label; with a second label there is no telling which: a beep.
TEST_F(CreateFigTextTest, TypingOverAFigureWithoutTextAreasEditsItsOneLabel)
{
    SymbolBuilder sb;
    sb.Outline([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
    sb.sym.m_strName = "no text";
    CFigure* plain = fx.AddBox(600, 1400, 400, 300, "");
    plain->m_props.Symbol = fx.doc.m_figSymbols.AddOrReplace(&sb.sym);
    ASSERT_FALSE(plain->HasTextAreas());
    CFigure* labels[2] = {fx.AddBox(1100, 1400, 200, 100, "L"), fx.AddBox(1100, 1600, 200, 100, "M")};
    for (CFigure* label : labels)
        label->m_bLabel = 1;
    ASSERT_TRUE(fx.doc.AttachLblAsFigLbl(labels[0], plain, 1, false));
    view->InvalidateAll();
    view->FlushPaint();
    Hover(At(plain->GetCenter()));
    Type('x');
    EXPECT_EQ(g_edit.calls, 1);
    EXPECT_EQ(g_edit.obj, labels[0]);
    EXPECT_EQ(g_edit.area, 0);
    EXPECT_EQ(g_edit.ch, 'x');
    EXPECT_EQ(g_nUIMode, 3);

    EnterUIMode(2, kFigStyleCmdFirst + fx.doc.m_nCurFigStyle);
    ASSERT_TRUE(fx.doc.AttachLblAsFigLbl(labels[1], plain, 3, false));
    Hover(At(plain->GetCenter()));
    Type('y');
    EXPECT_EQ(g_edit.calls, 1);
    EXPECT_EQ(g_modeBeeps, 1);
    EXPECT_EQ(g_nUIMode, 2);
}

TEST_F(CreateFigTextTest, TypingOverNothingBeeps)
{
    Hover(spot);
    Type('x');
    EXPECT_EQ(g_edit.calls, 0);
    EXPECT_EQ(g_modeBeeps, 1);
    EXPECT_EQ(g_nUIMode, 2);
}

// Escape ends the text typing started and goes back to creating figures
// with the style that was current; a right click goes to select mode.
TEST_F(CreateFigGestureTest, EscapeInTextTypedWhileCreatingReturnsToTheStyle)
{
    const int style = fx.doc.m_nCurFigStyle;
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape);
        Hover(At(a->GetCenter()));
        QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        QApplication::sendEvent(view.get(), &x);
        CTextDialog* editor = view->TextEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(g_nUIMode, 3);
        if (escape) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(editor, &esc);
        } else {
            const QPoint p = editor->rect().center();
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(editor->mapToGlobal(p)), Qt::RightButton,
                              Qt::RightButton, Qt::NoModifier);
            QApplication::sendEvent(editor, &press);
        }
        EXPECT_EQ(view->TextEditor(), nullptr);
        EXPECT_EQ(g_nUIMode, escape ? 2 : 0);
        EXPECT_EQ(fx.doc.m_nCurFigStyle, style);
        EXPECT_EQ(GetTextSection(a->m_strText, 0), "x");
        EnterUIMode(2, kFigStyleCmdFirst + style);
    }
}

// Text entry that opens on a new figure remembers the creating mode as the
// char typed in mode 2 does: Escape in it returns to creating with the style.
TEST_F(CreateFigGestureTest, EscapeInTheTextOfANewFigureReturnsToTheStyle)
{
    AutoEditOnCreate = 1;
    const int style = fx.doc.m_nCurFigStyle;
    Hover(spot);
    Click(spot);
    ASSERT_EQ(FigCount(), 3);
    CTextDialog* editor = view->TextEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(g_nUIMode, 3);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(editor, &esc);
    EXPECT_EQ(view->TextEditor(), nullptr);
    EXPECT_EQ(g_nUIMode, 2);
    EXPECT_EQ(fx.doc.m_nCurFigStyle, style);
    AutoEditOnCreate = 0;
}

TEST_F(CreateFigTextTest, AutoEditOpensTheEditorOnTheNewFigure)
{
    AutoEditOnCreate = 1;
    Hover(spot);
    Click(spot);
    ASSERT_EQ(FigCount(), 3);
    EXPECT_EQ(g_edit.calls, 1);
    EXPECT_EQ(g_edit.obj, LastFig());
    EXPECT_EQ(g_edit.ch, 0);
    EXPECT_EQ(g_nUIMode, 3);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(CreateFigGestureTest, AnotherStyleOrModeTakesThePreviewAway)
{
    Hover(spot);
    ASSERT_NE(view->RubberFigure(), nullptr);
    UseStyle("Tall", 100, 300);
    Hover(spot);
    ASSERT_NE(view->RubberFigure(), nullptr);
    EXPECT_EQ(view->RubberFigure()->m_rect.Size(), CSize(100, 300));
    EnterUIMode(7, 0);
    Hover(spot + QPoint(5, 5));
    EXPECT_EQ(view->RubberFigure(), nullptr);
    ExpectNoFeedbackLeft();
}

TEST_F(CreateFigGestureTest, LeavingTheViewTakesThePreviewAway)
{
    Hover(spot);
    ASSERT_NE(view->RubberFigure(), nullptr);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.get(), &leave);
    EXPECT_EQ(view->RubberFigure(), nullptr);
    ExpectNoFeedbackLeft();
    // The application's own notice that the mouse left does the same.
    Hover(spot);
    ASSERT_NE(view->RubberFigure(), nullptr);
    QEvent left(QEvent::Type(QEvent::User + 0x4C9));
    QApplication::sendEvent(view->viewport(), &left);
    EXPECT_EQ(view->RubberFigure(), nullptr);
    ExpectNoFeedbackLeft();
}

// With ResizeByStretching on, a compartmented figure dragged out keeps its
// dividers' distances from its top, on a copy of its symbol that an undo
// leaves unused; off, or with Alt held as the prompt offers, they scale.
TEST_F(CreateFigGestureTest, DragStretchesACompartmentedFigure)
{
    const int rows = fx.AddRowsSymbol();
    UseStyle("Rows", 300, 300, 0, rows);
    fx.doc.m_figStyles.GetProps(fx.doc.m_nCurFigStyle)->Behavior.high &= ~DWORD(256 | 512);
    fx.doc.SetCurFigStyle(fx.doc.m_nCurFigStyle);
    Save();
    const int before = ResizeByStretching;
    const struct {
        int stretching;
        Qt::KeyboardModifiers mods;
        bool stretch;
    } cases[] = {{1, Qt::NoModifier, true}, {0, Qt::NoModifier, false}, {1, Qt::AltModifier, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stretching << (c.mods ? " Alt" : ""));
        ResizeByStretching = c.stretching;
        const int stretch = c.stretch;
        const int symbols = fx.doc.m_figSymbols.GetCount();
        Hover(spot);
        const CRect r0 = view->RubberFigure()->m_rect;
        CPoint d0;
        ASSERT_TRUE(view->RubberFigure()->GetSymbol()->GetDividerHandle(0, d0, r0));
        // A compartmented figure's prompt offers Alt.
        EXPECT_NE(view->StatusText().find("ALT-Click: scale instead of stretch"), std::string::npos)
            << view->StatusText();
        DragCreateHandle(spot, QPoint(0, 60), c.mods);
        CFigure* fig = LastFig();
        ASSERT_EQ(FigCount(), 3);
        EXPECT_EQ(fig->m_rect.top, r0.top);
        EXPECT_GT(fig->m_rect.bottom, r0.bottom + 100);
        CPoint p0;
        ASSERT_TRUE(fig->GetSymbol()->GetDividerHandle(0, p0, fig->m_rect));
        // The new figure stands on a copy of its own (stretched, and fitted
        // to the figure margins); the style's symbol is left as it was.
        EXPECT_NE(fig->m_props.Symbol, rows);
        EXPECT_GT(fx.doc.m_figSymbols.GetCount(), symbols);
        if (stretch)
            EXPECT_NEAR(p0.y, d0.y, 1);
        else
            EXPECT_GT(p0.y, d0.y + 10);
        EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_CREATEFIG);
        EXPECT_EQ(FigCount(), 2);
        // The undo drops the copies with the figure.
        EXPECT_EQ(fx.doc.m_figSymbols.GetCount(), symbols);
        EXPECT_EQ(DocText(fx.doc), saved);
        stepBase = int(fx.doc.UndoLogRef().m_nStepsRecorded);
        Painted();
    }
    ResizeByStretching = before;
}

// A compartmented figure dragged smaller than its default size gives up
// rows as a resize of it would: without Shift the bottom and middle rows
// share the shrink by what each can give, with Shift the bottom row gives
// all it can first; the top row keeps its height.
TEST_F(CreateFigGestureTest, AShrinkWhileDraggingOutIsTakenFromTheRowsByThePlan)
{
    constexpr int kLeast = 16;   // the least height of a row without text
    const int rows = fx.AddRowsSymbol();
    UseStyle("Rows", 600, 600, 0, rows);
    fx.doc.m_figStyles.GetProps(fx.doc.m_nCurFigStyle)->Behavior.high &= ~DWORD(256 | 512);
    fx.doc.SetCurFigStyle(fx.doc.m_nCurFigStyle);
    Save();
    const int before = ResizeByStretching;
    ResizeByStretching = 1;
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "Shift" : "no Shift");
        Hover(spot);
        const CRect r0 = view->RubberFigure()->m_rect;
        CPoint d0, d1;
        ASSERT_TRUE(view->RubberFigure()->GetSymbol()->GetDividerHandle(0, d0, r0));
        ASSERT_TRUE(view->RubberFigure()->GetSymbol()->GetDividerHandle(1, d1, r0));
        const int bottomExtent = r0.bottom - d1.y - kLeast, middleExtent = d1.y - d0.y - kLeast;
        DragCreateHandle(spot, QPoint(0, -view->LogicalLenToClient(bottomExtent + 80)),
                         shift ? Qt::ShiftModifier : Qt::NoModifier);
        CFigure* fig = LastFig();
        ASSERT_EQ(FigCount(), 3);
        EXPECT_EQ(fig->m_rect.top, r0.top);
        const int shrink = r0.Height() - fig->m_rect.Height();
        ASSERT_GT(shrink, bottomExtent);
        CPoint p0, p1;
        ASSERT_TRUE(fig->GetSymbol()->GetDividerHandle(0, p0, fig->m_rect));
        ASSERT_TRUE(fig->GetSymbol()->GetDividerHandle(1, p1, fig->m_rect));
        EXPECT_NEAR(p0.y, d0.y, 1);
        const int bottomShare =
            shift ? bottomExtent : int(std::floor(double(shrink) * bottomExtent / (bottomExtent + middleExtent) + 0.5));
        EXPECT_NEAR(p1.y, d1.y - (shrink - bottomShare), 2);
        ExpectUndoToSaved(UDMAC_CREATEFIG);
        stepBase = int(fx.doc.UndoLogRef().m_nStepsRecorded);
        Painted();
    }
    ResizeByStretching = before;
}

// A compartmented shape dragged out from nothing (its style has no default
// size) is not stretched: with fixed margins its compartments take them at
// the size it was drawn, on a symbol of its own, in its creation step. The
// shape kind has no set-up of its own here.
TEST_F(CreateFigGestureTest, ADraggedOutCompartmentedShapeTakesTheMargins)
{
    SetSpecialShapeCreateLookup([](int) -> const SpecialShapeCreateRow* { return nullptr; });
    struct Restore {
        ~Restore() { SetSpecialShapeCreateLookup(nullptr); }
    } restore;
    const int rows = fx.AddRowsSymbol();
    fx.doc.m_nFigMarginMode = 1;
    fx.doc.StoreFigMargins(30, 30, 20, 20);
    UseStyle("Free rows", 0, 0, 0, rows);
    Drag(spot, spot + QPoint(200, 150));
    ASSERT_EQ(FigCount(), 3);
    CFigure* fig = LastFig();
    CRect box;
    ASSERT_TRUE(fig->GetSymbol()->GetTextBoxRect(0, fig->m_rect, box, 0));
    EXPECT_EQ(box.left, fig->m_rect.left + 30);
    EXPECT_EQ(box.top, fig->m_rect.top + 20);
    EXPECT_NE(fig->m_props.Symbol, rows);
    EXPECT_EQ(Steps(), 1);
    ExpectUndoToSaved(UDMAC_CREATEFIG);
}

// A figure of a pin kind snaps onto a host under the pointer and is linked
// to it in its creation step; Ctrl makes it freeform, unlinked.
TEST_F(CreateFigGestureTest, APinFigureSnapsToItsHostAndIsLinked)
{
    CFigure* host = AddStockFigure(fx.doc, "package", CRect(600, 1400, 1800, 2000));
    app.view = view.get();   // the host search asks the view for its hit tolerance
    UseStyle("Port", 160, 160, 0, AddStockSymbol(fx.doc, "port"));
    // A few pixels off the host's right side.
    const QPoint near = At(CPoint(host->m_rect.right + 40, host->m_rect.CenterPoint().y));
    for (const bool freeform : {false, true}) {
        SCOPED_TRACE(freeform);
        const Qt::KeyboardModifiers mods = freeform ? Qt::ControlModifier : Qt::NoModifier;
        Move(near, mods, Qt::NoButton);
        Press(near, mods);
        Release(near, mods);
        CFigure* port = LastFig();
        ASSERT_NE(port, host);
        EXPECT_EQ(fx.doc.IsPinnedOn(port, host), !freeform);
        if (!freeform) {   // its centre lies on the host's side
            EXPECT_EQ(port->GetCenter().x, host->m_rect.right);
        }
        fx.doc.UndoLastStep();
        EXPECT_EQ(DocText(fx.doc), saved);
        EnterUIMode(2, kFigStyleCmdFirst + fx.doc.m_nCurFigStyle);
    }
}

namespace {
// Creation of figures of pin kinds over hosts of their rows.
struct CreatePinGestureTest : CreateFigGestureTest {
    int Symbol(const char* name) { return AddStockSymbol(fx.doc, name); }
    CFigure* AddHost(const char* name, const CRect& rc) { return AddStockFigure(fx.doc, name, rc); }
    // The figure the gesture made (a placed figure may stand behind its host).
    CFigure* NewFigure(const std::vector<CFigure*>& before) const
    {
        CFigure* found = nullptr;
        fx.doc.ForEachFigure([&](CFigure* f) {
            if (std::find(before.begin(), before.end(), f) == before.end())
                found = f;
        });
        return found;
    }
    std::vector<CFigure*> Figures() const
    {
        std::vector<CFigure*> out;
        fx.doc.ForEachFigure([&](CFigure* f) { out.push_back(f); });
        return out;
    }
    std::vector<int> GuidesX() const
    {
        const CSnapGuides& g = fx.doc.m_snapGuides;
        return std::vector<int>(g.m_x, g.m_x + g.m_nX);
    }
    std::vector<int> GuidesY() const
    {
        const CSnapGuides& g = fx.doc.m_snapGuides;
        return std::vector<int>(g.m_y, g.m_y + g.m_nY);
    }
};
} // namespace

// A qualifier previewed beside a class snaps onto the class's side: its
// centre and the guide through the class's middle across that side are the
// snap guides while it is shown; away from the class, and once it is
// placed, there are none.
TEST_F(CreatePinGestureTest, ThePreviewOnAHostSetsTheSnapGuides)
{
    CFigure* host = AddHost("class/object", CRect(600, 1200, 1600, 1600));
    UseStyle("Qualifier", 160, 120, 0, Symbol("qualifier"));
    const CRect& h = host->m_rect;
    const QPoint beside = At(CPoint(h.right + 100, h.top + 100));
    Move(beside, Qt::NoModifier, Qt::NoButton);
    const CPoint centre(h.right + 80, Logical(beside).y);
    EXPECT_EQ(GuidesX(), (std::vector<int>{centre.x, h.right}));
    EXPECT_EQ(GuidesY(), (std::vector<int>{centre.y, h.CenterPoint().y}));
    Move(At(CPoint(300, 300)), Qt::NoModifier, Qt::NoButton);
    EXPECT_TRUE(fx.doc.m_snapGuides.IsEmpty());
    Move(beside, Qt::NoModifier, Qt::NoButton);
    ASSERT_FALSE(fx.doc.m_snapGuides.IsEmpty());
    const std::vector<CFigure*> before = Figures();
    Press(beside);
    Release(beside);
    CFigure* made = NewFigure(before);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(fx.doc.IsPinnedOn(made, host));
    EXPECT_TRUE(fx.doc.m_snapGuides.IsEmpty());
    ExpectUndoToSaved(UDMAC_CREATEQUALIFIER);
}

// Pressed onto its host, a figure is sized by dragging only when its row
// says so: a name tab is made at its default size by the press; a parameter
// list grows about its centre both ways, a state on a lifeline across the
// line only, though their style grows its figures from the top left.
TEST_F(CreatePinGestureTest, TheHostsRowDecidesTheSizingAfterThePress)
{
    CFigure* state = AddHost("state", CRect(300, 1200, 1100, 1600));
    CFigure* cls = AddHost("class/object", CRect(1300, 1200, 2000, 1600));
    CFigure* line = AddHost("seq lifeline", CRect(2200, 300, 2300, 1700));
    const struct {
        const char* name;
        CFigure* host;
        CPoint press;   // logical, where the preview snaps onto the host
        int growX, growY;   // how many times the drag's offset the size grows
        int code;
    } rows[] = {
        {"name tab", state, CPoint(700, 1150), 0, 0, UDMAC_CREATENAMETAB},
        {"parameter list", cls, CPoint(2000, 1200), 2, 2, UDMAC_CREATEPARMLIST},
        {"state", line, CPoint(2250, 1000), 2, 1, UDMAC_CREATEFIG},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        UseStyle(row.name, 200, 100, 0, Symbol(row.name));
        // The style's own figures grow from their top left corner.
        fx.doc.m_curFigStyle.m_props.Behavior.high &= ~DWORD(256 | 512);
        const QPoint p = At(row.press);
        Move(p, Qt::NoModifier, Qt::NoButton);
        ASSERT_FALSE(fx.doc.m_snapGuides.IsEmpty()) << "snapped onto the host";
        const std::vector<CFigure*> before = Figures();
        const CPoint corner = view->RubberFigure()->m_rect.BottomRight();
        const QPoint h = DragCreateHandle(p, At(row.press + CSize(120, 90)) - p);
        // The corner goes to the pointer.
        const CSize d = Logical(h + At(row.press + CSize(120, 90)) - p) - corner;
        CFigure* made = NewFigure(before);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(fx.doc.IsPinnedOn(made, row.host) || fx.doc.IsPinnedOn(row.host, made));
        EXPECT_EQ(made->m_rect.Width(), 200 + row.growX * d.cx);
        EXPECT_EQ(made->m_rect.Height(), 100 + row.growY * d.cy);
        ExpectUndoToSaved(row.code);
        EnterUIMode(0, 0);
        Painted();
    }
}

// Ctrl pressed while the preview waits makes the next figure freeform (it
// stays out of the flow); releasing Ctrl ends that again.
TEST_F(CreateIntoFlowTest, TheCtrlKeyTurnsFreeformOnAndOff)
{
    Hover(At(onFlow));
    Key(Qt::Key_Control, Qt::ControlModifier);
    Click(At(onFlow), Qt::ControlModifier);
    ASSERT_EQ(FigCount(), 3);
    EXPECT_EQ(LastFig()->m_nConnected, 0);
    EXPECT_EQ(fx.doc.GetConCount(), 1);
    ExpectUndoToSaved(UDMAC_CREATEFIG);

    Hover(At(onFlow));
    Key(Qt::Key_Control, Qt::ControlModifier);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &up);
    Click(At(onFlow));
    ASSERT_EQ(FigCount(), 3);
    EXPECT_EQ(LastFig()->m_nConnected, 2);
    ExpectUndoToSaved(UDMAC_CREATEFIG);
}

// A placement point snaps only while the active document snaps: the view
// asks the program-wide switch, not its own diagram.
TEST_F(CreateFigGestureTest, APlacementPointSnapsOnlyWhileTheActiveDocumentSnaps)
{
    fx.doc.m_bAlignToGrid = 1;
    fx.doc.m_nSnapX = fx.doc.m_nSnapY = 100;
    const FigFlagSet both{1 | 2, 0};
    const CPoint off(1234, 567);
    CPoint pt = off;
    view->SnapCreatePoint(pt, both, nullptr);
    EXPECT_EQ(pt, CPoint(1200, 600));
    DiagramFixture other;
    other.doc.m_bAlignToGrid = 0;
    app.doc = &other.doc;
    pt = off;
    view->SnapCreatePoint(pt, both, nullptr);
    EXPECT_EQ(pt, off);
    app.doc = &fx.doc;
}

// A wheel scroll under the preview moves the picture with the preview on it:
// the window then shows what a full repaint shows with the preview put back,
// and taking the preview away leaves no trace.
TEST_F(CreateFigGestureTest, AWheelScrollUnderThePreviewKeepsItRightAndLeavesNoTrace)
{
    Hover(spot + QPoint(30, 10));
    Hover(spot);
    ASSERT_NE(view->RubberFigure(), nullptr);
    const CPoint before = view->GetDeviceScrollPosition();
    Wheel(-120);
    ASSERT_NE(view->GetDeviceScrollPosition(), before);
    view->FlushPaint();
    const QImage scrolled = view->Surface().copy();
    view->InvalidateAll();
    view->FlushPaint();
    EXPECT_TRUE(view->Surface() == scrolled);
    Key(Qt::Key_Escape);
    ExpectNoFeedbackLeft();
    EXPECT_EQ(DocText(fx.doc), saved);
}
