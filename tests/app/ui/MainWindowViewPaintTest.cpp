// The diagram's view in the main window, painted as the user drives it with
// the mouse and keys: what waited to be repainted during a drag shows once
// the drag ends or is cancelled, an area drawn for the in-place text editor
// is the view's own picture wherever it reaches, and a selected group shows
// its handles wherever they lie.
#include "common/DiagramFixture.h"
#include "common/DocText.h"
#include "common/OpenedDiagramWindow.h"
#include "core/GridSnap.h"
#include "core/Settings.h"
#include "document/CKavoDoc.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/CTextDialog.h"
#include "platform/NativePath.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {
class MainWindowViewPaint : public OpenedDiagramWindow {
protected:
    void SetUp() override
    {
        OpenedDiagramWindow::SetUp();
        ShowRulers = 0;
        fx.doc.m_bShowGrid = 0;
        fx.doc.m_bAlignToGrid = 0;
    }
    void TearDown() override
    {
        if (m_view)
            if (const char* dir = std::getenv("KAVO_SHOTS"))
                Shown().save(QString(dir) + "/" + testing::UnitTest::GetInstance()->current_test_info()->name() +
                             ".png");
        DoubleClickEditsText = 0;
        OpenedDiagramWindow::TearDown();
    }
    CFigure* Named(const std::string& text) const
    {
        CFigure* found = nullptr;
        m_doc->ForEachFigure([&](CFigure* f) {
            if (f->m_strText == text)
                found = f;
        });
        return found;
    }
    void Key(int key)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_view;
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    // What the window shows: a paint of the view as the window system asks
    // for one, with no render forced beforehand.
    QImage Shown() const { return m_view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The picture the whole view painted afresh gives.
    QImage FullRepaint() const
    {
        m_view->InvalidateAll();
        m_view->FlushPaint();
        return Shown();
    }
};
} // namespace

// A repaint the document asks for while a drag's feedback is on the view
// waits under it; released or cancelled with Escape, the drag leaves the
// view as a full repaint draws it, the change that waited included.
TEST_F(MainWindowViewPaint, WhatWaitedDuringADragShowsWhenItEnds)
{
    fx.AddBox(300, 300, 600, 400, "A", RGB(200, 230, 255));
    fx.AddBox(1300, 300, 600, 400, "B", RGB(255, 220, 200));
    Open();
    enum class End { Release, Escape };
    struct Case {
        const char* what;
        const char* pressOn;   // a figure, or empty space
        End end;
        COLORREF changedFill;
    } cases[] = {
        {"band over empty space, released", nullptr, End::Release, RGB(0, 160, 0)},
        {"band over empty space, Escape", nullptr, End::Escape, RGB(160, 0, 160)},
        {"figure moved, Escape", "A", End::Escape, RGB(0, 0, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_doc->ClearSel(true);
        m_view->FlushPaint();
        const QPoint from = c.pressOn ? At(Named(c.pressOn)->m_rect.CenterPoint()) : At(CPoint(1000, 1400));
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, from + QPoint(15, 10), Qt::NoButton, Qt::LeftButton);
        // The document changes another figure while the button is held.
        CFigure* other = Named("B");
        other->m_props.m_fill.m_crColor1 = c.changedFill;
        m_doc->UpdateAllViews(nullptr, 1, &other->m_rect);
        for (int step = 2; step <= 3; ++step)
            Mouse(QEvent::MouseMove, from + QPoint(15 * step, 10 * step), Qt::NoButton, Qt::LeftButton);
        ASSERT_TRUE(m_view->HasPostponedUpdate());
        if (c.end == End::Escape)
            Key(Qt::Key_Escape);
        else
            Mouse(QEvent::MouseButtonRelease, from + QPoint(45, 30), Qt::LeftButton, Qt::NoButton);
        const QImage shown = Shown();
        // Below the figure's text, its new fill.
        const QPoint fill = At(other->m_rect.CenterPoint()) + QPoint(0, 25);
        EXPECT_EQ(QColor(shown.pixel(fill)),
                  QColor(GetRValue(c.changedFill), GetGValue(c.changedFill), GetBValue(c.changedFill)));
        EXPECT_TRUE(shown == FullRepaint());
        if (c.end == End::Escape)
            Mouse(QEvent::MouseButtonRelease, from + QPoint(45, 30), Qt::LeftButton, Qt::NoButton);
    }
}

// While a text is edited the view draws any area into a bitmap with that
// area as its clip, not the edited figure's bounds: an area reaching past
// the figure shows the neighbour and the page as the view does, and under
// the editor the edited figure's own fill, which the view itself leaves out
// there.
TEST_F(MainWindowViewPaint, AnAreaDrawnWhileATextIsEditedKeepsItsOwnClip)
{
    fx.AddBox(400, 400, 800, 400, "Alpha", RGB(200, 230, 255));
    fx.AddBox(1400, 500, 600, 300, "Beta", RGB(255, 200, 160));
    Open();
    DoubleClickEditsText = 1;
    CFigure* a = Named("Alpha");
    const QPoint p = At(a->m_rect.CenterPoint());
    Mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    Mouse(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    CTextDialog* editor = m_view->TextEditor();
    ASSERT_NE(editor, nullptr);
    const QRect under = editor->geometry();
    // From above the edited figure to past its neighbour.
    const QRect area = QRect(At(CPoint(300, 300)), At(CPoint(2100, 900))).normalized();
    QImage bitmap;
    ASSERT_TRUE(m_view->RenderAreaToBitmap(area, bitmap));
    if (const char* dir = std::getenv("KAVO_SHOTS"))
        bitmap.save(QString(dir) + "/AreaWhileEditing.png");
    m_view->InvalidateAll();
    m_view->FlushPaint();
    const QImage view = m_view->Surface();
    int differ = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (!under.contains(area.topLeft() + QPoint(x, y)) &&
                bitmap.pixel(x, y) != view.pixel(area.left() + x, area.top() + y))
                ++differ;
    EXPECT_EQ(differ, 0);
    // Clear of the handles at its corners and of its text.
    const QPoint inside = under.topLeft() - area.topLeft() + QPoint(under.width() / 4, under.height() / 4);
    EXPECT_EQ(QColor(bitmap.pixel(inside)), QColor(200, 230, 255));
    m_view->CloseTextEditor();
}

// A selected group draws the eight handles of its members' bounds when its
// last member takes its turn in the drawing pass. The view paints in tiles,
// and the handles show in every tile they reach, whether that tile draws
// both members, one or none: after the group key, the duplicate key, a zoom
// and a scroll that moves part of the group off the view. Undone from the
// Edit menu, the diagram is as it was opened.
TEST_F(MainWindowViewPaint, AGroupShowsItsEightHandlesInEveryTile)
{
    fx.AddBox(300, 300, 400, 300, "A", RGB(200, 230, 255));
    fx.AddBox(2600, 1700, 400, 300, "B", RGB(255, 220, 200));
    Open();
    const std::string opened = DocText(*m_doc);
    m_app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
    m_view->setFocus();
    auto keys = [&](Qt::Key key, Qt::KeyboardModifiers mods) {
        m_view->setFocus();
        m_app->MainFrame()->OnIdleUpdateCmdUI();
        QTest::keyClick(m_view, key, mods);
    };
    auto wheel = [&](int delta) {
        QWidget* vp = m_view->viewport();
        const QPointF at(vp->width() / 2, vp->height() / 2);
        QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &e);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        int visible;   // handles on the view afterwards
    } steps[] = {
        {"group",
         [&] {
             keys(Qt::Key_A, Qt::ControlModifier);
             keys(Qt::Key_G, Qt::ControlModifier);
         },
         3},
        {"duplicate", [&] { keys(Qt::Key_D, Qt::ControlModifier); }, 3},
        {"zoom out", [&] { keys(Qt::Key_Minus, Qt::NoModifier); }, 8},
        {"scroll",
         [&] {
             wheel(-120);
             wheel(-120);
         },
         5},
    };
    const QColor handle(GetRValue(HandleColor), GetGValue(HandleColor), GetBValue(HandleColor));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        const QImage shown = Shown();
        if (const char* dir = std::getenv("KAVO_SHOTS"))
            shown.save(QString(dir) + "/GroupHandles-" + QString(step.what).replace(' ', '-') + ".png");
        const CGroup* selected = nullptr;
        for (const CGroup* g : m_doc->m_groupList)
            if (g->m_bSelected)
                selected = g;
        ASSERT_NE(selected, nullptr);
        ASSERT_EQ(selected->GetCount(), 2);
        CRect bounds;
        selected->GetBounds(bounds, 0, 0);
        bounds.right -= 1;
        bounds.bottom -= 1;
        int visible = 0;
        for (int code : {1, 2, 3, 4, 6, 7, 8, 9}) {
            const QPoint at = At(RectHandlePoint(code, bounds));
            if (!shown.rect().adjusted(4, 4, -4, -4).contains(at))
                continue;
            ++visible;
            EXPECT_EQ(QColor(shown.pixel(at)), handle) << "handle " << code << " at " << at.x() << "," << at.y();
        }
        EXPECT_EQ(visible, step.visible);
    }
    // Undone from the Edit menu as long as it offers an Undo.
    auto undo = [&] {
        m_app->MainFrame()->OnIdleUpdateCmdUI();
        for (QAction* a : m_app->MainFrame()->FindTopMenu("&Edit")->actions())
            if (a->data().toInt() == 57643 && a->isEnabled()) {
                a->trigger();
                return true;
            }
        return false;
    };
    for (int steps = 0; steps < 10 && undo(); ++steps) {
    }
    EXPECT_TRUE(m_doc->m_groupList.empty());
    EXPECT_EQ(DocText(*m_doc), opened);
}
