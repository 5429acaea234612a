// Commands and keys that come while the mouse still holds a gesture: Delete,
// Cut, Undo or Duplicate pressed with the button down, a key the view acts on
// itself, a toolbar or style-bar button clicked after a release the view
// never saw. Each ends the gesture first, as Escape would, and then acts: the
// diagram ends as Escape, the release and then the command leave it, nothing
// is drawn inverted any more, and undo gives the saved text back.
#include "common/DiagramFixture.h"
#include "common/DocText.h"
#include "common/TestSupport.h"
#include "core/Settings.h"
#include "core/UIMode.h"
#include "document/CStaple.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/StockFigures.h"
#include "frame/ui/CCustomToolBar.h"
#include "frame/ui/CKavoFrm.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/CStyleBar.h"
#include "frame/ui/CStyleBarSlotButton.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
enum class Gesture { PinDrag, LabelSlide, Resize, MoveDrag, ConEndDrag, Band, CreateFig, ConDraw };
enum class Command { Delete, Cut, Undo, Duplicate, Arrow, Typing, ToolBarCut, StyleButton };

constexpr int kCutCommand = 57635;

// A diagram with what each gesture takes hold of: two boxes joined by a
// connector that carries a label, a port beside the package it may be
// pinned to, and a box the edit before the gesture deletes.
struct Diagram {
    DiagramFixture fx;
    CFigure *a = nullptr, *b = nullptr, *c = nullptr, *label = nullptr, *host = nullptr, *port = nullptr;
    CConnector* con = nullptr;

    Diagram()
    {
        fx.doc.m_bAlignToGrid = 0;
        fx.doc.m_bShowGrid = 0;
        a = fx.AddBox(600, 600, 600, 450, "A");
        b = fx.AddBox(2400, 600, 600, 450, "B");
        con = fx.Connect(a, b);
        label = fx.AddBox(1700, 700, 200, 100, "L");
        label->m_bLabel = 1;
        fx.doc.CreateConLblStaple(con, label->GetCenter(), label);
        fx.doc.UpdateAllStaples(0);
        host = AddStockFigure(fx.doc, "package", CRect(600, 1500, 1800, 2300), WhiteFilled());
        port = AddStockFigure(fx.doc, "port", CRect(2400, 1800, 2560, 1960), WhiteFilled());
        c = fx.AddBox(3200, 1500, 400, 300, "C");
        // One figure style with its button on the style bar.
        CFigProps props;
        props.Symbol = fx.boxSymbol;
        fx.doc.m_nCurFigStyle =
            fx.doc.m_figStyles.AddFigStyle(&props, "Shape", 1, 1, 0, "", "", 100, 50, "", "", nullptr, 0, "");
        fx.doc.ResetStyleLayouts();
        fx.doc.InitStyleMenus();
        fx.doc.ResetUndoLog();
        fx.doc.SetModifiedFlag(false);
    }
};

// The diagram in a window of a real main frame, driven by Qt's own events;
// the window closes with the session.
struct Session {
    std::unique_ptr<Diagram> d = std::make_unique<Diagram>();   // outlives the view the frame holds
    CMainFrame& frame;
    CKavoFrm* child = nullptr;
    CKavoView* view = nullptr;
    std::string saved;

    explicit Session(CMainFrame& f) : frame(f)
    {
        view = new CKavoView(&d->fx.doc);
        child = frame.AddViewFrame(view, "d");
        view->setFocus();
        view->ZoomToPercent(100);
        view->ScrollToViewAnchorPoint(CPoint(0, 0), kAnchorTopLeft, true);
        view->FlushPaint();
        saved = DocText(d->fx.doc);
    }
    ~Session()
    {
        g_nUIMode = 0;
        delete child;
    }

    QPoint At(const CPoint& logical) const
    {
        const CPoint c = view->LogicalPtToClient(logical);
        return QPoint(c.x, c.y);
    }
    void Mouse(QEvent::Type type, const QPoint& pos, Qt::MouseButtons held)
    {
        QWidget* vp = view->viewport();
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(pos), QPointF(vp->mapToGlobal(pos)), button, held, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    }
    void Press(const QPoint& p) { Mouse(QEvent::MouseButtonPress, p, Qt::LeftButton); }
    void Move(const QPoint& p) { Mouse(QEvent::MouseMove, p, Qt::LeftButton); }
    void Release(const QPoint& p) { Mouse(QEvent::MouseButtonRelease, p, Qt::NoButton); }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        frame.OnIdleUpdateCmdUI();
        QTest::keyClick(view, key, mods);
    }

    // The edit before the gesture: box C selected and deleted.
    void EditFirst()
    {
        d->fx.doc.SelectObj(d->c, 1, 0, 0);
        Key(Qt::Key_Delete);
        ASSERT_EQ(d->fx.doc.m_pObjList->Find(d->c), -1);
        d->c = nullptr;
    }

    // Selects what the gesture works on, enters its mode and presses; the
    // point of the press and the point the drag goes to.
    void Begin(Gesture g, QPoint& from, QPoint& to)
    {
        Diagram& x = *d;
        const int px = view->ClientLenToLogical(1);
        CDiagObj* selected = nullptr;
        g_nUIMode = 0;
        switch (g) {
        case Gesture::PinDrag:
            selected = x.port;
            from = At(x.port->GetCenter());
            to = At(CPoint(1800 + 3 * px, 1880));
            break;
        case Gesture::LabelSlide:
            selected = x.label;
            from = At(x.label->GetCenter());
            to = from + QPoint(80, 10);
            break;
        case Gesture::Resize:
            selected = x.a;
            from = At(x.a->GetHandlePoint(9));
            to = from + QPoint(40, 30);
            break;
        case Gesture::MoveDrag:
            selected = x.b;
            from = At(x.b->GetCenter());
            to = from + QPoint(60, 40);
            break;
        case Gesture::ConEndDrag:
            selected = x.con;
            from = At(x.con->EndPoint2);
            to = from + QPoint(30, 90);
            break;
        case Gesture::Band:
            selected = x.b;
            from = At(CPoint(3000, 2600));
            to = At(CPoint(2200, 1400));
            break;
        case Gesture::CreateFig:
            selected = x.b;
            g_nUIMode = 2;
            from = At(CPoint(3000, 2600));
            to = from + QPoint(80, 60);
            break;
        case Gesture::ConDraw:
            selected = x.a;
            g_nUIMode = 4;
            from = At(x.a->GetCenter());
            to = At(x.b->GetCenter());
            break;
        }
        x.fx.doc.SelectObj(selected, 1, 0, 0);
        Press(from);
        for (int i = 1; i <= 4; ++i)
            Move(from + (to - from) * i / 4);
    }

    void Run(Command c)
    {
        switch (c) {
        case Command::Delete: Key(Qt::Key_Delete); break;
        case Command::Cut: Key(Qt::Key_X, Qt::ControlModifier); break;
        case Command::Undo: Key(Qt::Key_Z, Qt::ControlModifier); break;
        case Command::Duplicate: Key(Qt::Key_D, Qt::ControlModifier); break;
        case Command::Arrow: Key(Qt::Key_Right); break;
        case Command::Typing:
            // The label is made where the pointer is.
            QCursor::setPos(view->viewport()->mapToGlobal(At(CPoint(3400, 2800))));
            Key(Qt::Key_Q);
            break;
        case Command::ToolBarCut: {
            frame.OnIdleUpdateCmdUI();
            CCustomToolBar* bar = frame.StdToolBar();
            ASSERT_TRUE(bar);
            auto* button = qobject_cast<QToolButton*>(bar->ItemWidget(bar->Buttons().IndexOf(kCutCommand)));
            ASSERT_TRUE(button);
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        case Command::StyleButton: {
            CStyleBarSlotButton* button = frame.StyleBar()->Row(kFigureRow).Button(0);
            ASSERT_TRUE(button);
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
            break;
        }
        }
        QApplication::processEvents();
    }

    // Whether the view shows only what a whole new rendering shows.
    bool NothingInverted()
    {
        view->FlushPaint();
        const QImage shown = view->Surface().copy();
        view->InvalidateAll();
        view->FlushPaint();
        return view->Surface() == shown;
    }
    // Undoes every step since the diagram was saved.
    void UndoAll()
    {
        CKavoDoc& doc = d->fx.doc;
        while (doc.UndoLogRef().CanUndo())
            doc.UndoLastStep();
    }
};

const char* Name(Gesture g)
{
    const char* names[] = {"pin drag", "label slide", "resize", "move drag", "connector-end drag",
                           "band",     "create drag", "connector drawing"};
    return names[int(g)];
}

const char* Name(Command c)
{
    const char* names[] = {"Delete", "Ctrl+X", "Ctrl+Z", "Ctrl+D", "arrow key", "typing", "Cut button", "style button"};
    return names[int(c)];
}
} // namespace

TEST(CommandMidGestureTest, EveryCommandEndsTheGestureItComesInto)
{
    const Gesture gestures[] = {Gesture::PinDrag,    Gesture::LabelSlide, Gesture::Resize,
                                Gesture::MoveDrag,   Gesture::ConEndDrag, Gesture::Band,
                                Gesture::CreateFig,  Gesture::ConDraw};
    const Command commands[] = {Command::Delete, Command::Cut,    Command::Undo,       Command::Duplicate,
                                Command::Arrow,  Command::Typing, Command::ToolBarCut, Command::StyleButton};
    ShowStdToolBar = 1;
    CollapsedStyleBar = 0;
    CMainFrame frame;
    frame.resize(900, 640);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    for (Gesture g : gestures)
        for (Command c : commands) {
            SCOPED_TRACE(testing::Message() << Name(c) << " during a " << Name(g));
            // What Escape, the release and then the command leave.
            std::string expected;
            {
                Session s(frame);
                s.EditFirst();
                QPoint from, to;
                s.Begin(g, from, to);
                QTest::keyClick(s.view, Qt::Key_Escape);
                s.Move(to);
                s.Release(to);
                s.Run(c);
                s.view->CloseTextEditor();
                expected = DocText(s.d->fx.doc);
            }
            Session s(frame);
            s.EditFirst();
            QPoint from, to;
            s.Begin(g, from, to);
            s.Run(c);
            // A mouse that still holds the button, then lets it go.
            s.Move(to);
            s.Release(to);
            // A refused character leaves the drawing of a connector going.
            const bool refused = g == Gesture::ConDraw && c == Command::Typing;
            EXPECT_EQ(s.view->IsGestureInProgress() || s.view->IsConDrawing(), refused);
            if (refused)
                QTest::keyClick(s.view, Qt::Key_Escape);
            // What typing made is kept as the editor closes.
            s.view->CloseTextEditor();
            EXPECT_TRUE(s.NothingInverted());
            EXPECT_EQ(DocText(s.d->fx.doc), expected);
            s.UndoAll();
            EXPECT_EQ(DocText(s.d->fx.doc), s.saved);
        }
}
