// The main frame as a window: the autosave timer, routing of style commands
// and the menus' texts.
#include "common/DiagramFixture.h"
#include "core/Settings.h"
#include "core/UIMode.h"
#include "editing/ui/CKavoView.h"
#include "frame/ui/CKavoFrm.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/CStyleBar.h"
#include "platform/CPainterDC.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <gtest/gtest.h>

#include <vector>

// The interval is read from the running timer itself, and a restart leaves
// no timer of the earlier interval behind.
TEST(MainFrameTest, AutoSaveTimerRunsEveryAutoSaveMinutes)
{
    struct Case {
        int autoSave, minutes;
        int interval; // of the running timer, 0 when none runs
    } cases[] = {{1, 10, 600000}, {1, 2, 120000}, {1, 60, 3600000}, {1, 0, 0}, {0, 10, 0}, {1, 7, 420000}};
    const int savedAutoSave = AutoSave, savedMinutes = AutoSaveMinutes;
    CMainFrame frame;
    // The frame's timers of a minute or more: the autosave timer only.
    auto minuteTimers = [&frame] {
        std::vector<int> out;
        for (const QAbstractEventDispatcher::TimerInfo& t :
             QAbstractEventDispatcher::instance()->registeredTimers(&frame))
            if (t.interval >= 60000)
                out.push_back(t.timerId == frame.AutoSaveTimerId() ? t.interval : -t.interval);
        return out;
    };
    for (const Case& c : cases) {
        AutoSave = c.autoSave;
        AutoSaveMinutes = c.minutes;
        frame.ResetAutoSaveTimer();
        EXPECT_EQ(frame.AutoSaveTimerId() != 0, c.interval != 0) << c.autoSave << " " << c.minutes;
        EXPECT_EQ(minuteTimers(), c.interval ? std::vector<int>{c.interval} : std::vector<int>{})
            << c.autoSave << " " << c.minutes;
    }
    AutoSave = savedAutoSave;
    AutoSaveMinutes = savedMinutes;
}

TEST(MainFrameTest, StyleCommandsEnterTheirModeBeforeRouting)
{
    DiagramFixture fx;
    CMainFrame frame;
    frame.AddViewFrame(new CKavoView(&fx.doc), "d");
    g_nUIMode = 0;
    frame.OnCommand(37100);   // the first connector style
    EXPECT_EQ(g_nUIMode, 4);
    frame.OnCommand(36500);   // select mode
    EXPECT_EQ(g_nUIMode, 0);
    frame.OnCommand(36502);
    EXPECT_EQ(g_nUIMode, 5);
}

TEST(MainFrameTest, MenusCarryTheCommandTextsAndZoomPresets)
{
    CMainFrame frame;
    const char* tops[] = {"&File", "&Edit", "&View", "F&igures", "&Connectors", "&Labels", "&Window", "&Help"};
    for (const char* t : tops)
        EXPECT_NE(frame.FindTopMenu(t), nullptr) << t;
    EXPECT_EQ(frame.Commands().Action(57634)->text(), "&Copy\tCtrl+C");
    EXPECT_EQ(frame.Commands().Action(36520)->text(), "&Page Width");
    EXPECT_EQ(frame.Commands().Action(36530)->text(), "200%");
}

TEST(MainFrameTest, FileMenuListsTheRecentFilesAfterTheFirstItem)
{
    CMainFrame frame;
    std::vector<std::string> files = {"/a/b&c.kvd", "/home/someone/with/a/long/folder/name/diagram.kvd"};
    frame.SetRecentFileSource([&] { return files; });
    QMenu* file = frame.FindTopMenu("&File");
    ASSERT_NE(file, nullptr);
    const auto texts = [&] {
        QStringList out;
        for (QAction* a : file->actions())
            out << a->text();
        return out;
    };
    const auto around = [&](const QStringList& t) { return t.mid(t.indexOf("Print A&ll...") + 2, 3); };
    emit file->aboutToShow();
    EXPECT_EQ(around(texts()), (QStringList{"&1 /a/b&&c.kvd", "&2 /home/.../diagram.kvd", ""}));
    EXPECT_TRUE(frame.Commands().Action(ID_FILE_MRU_FIRST)->isEnabled());
    // The list shrinks with the application's; without files the item is greyed.
    files.clear();
    emit file->aboutToShow();
    EXPECT_EQ(around(texts()), (QStringList{"Recent File", "", "E&xit"}));
    EXPECT_FALSE(frame.Commands().Action(ID_FILE_MRU_FIRST)->isEnabled());
}

// Whatever was left on a view while a dialog covered it is gone once the
// dialog closes: the view renders its area again.
TEST(MainFrameTest, ClosingADialogRendersTheViewsAgain)
{
    DiagramFixture fx;
    CMainFrame frame;
    auto* view = new CKavoView(&fx.doc);
    frame.AddViewFrame(view, "d");
    frame.show();
    view->FlushPaint();
    const QPoint probe(201, 200);
    const QRgb clean = view->Surface().pixel(probe);
    {
        // A stray line drawn straight onto the surface, never invalidated.
        std::unique_ptr<CPainterDC> dc = view->GetClientDC();
        const CPoint a = view->ClientPtToLogical(CPoint(200, 100));
        const CPoint b = view->ClientPtToLogical(CPoint(204, 300));
        const CRect line(a.x, a.y, b.x, b.y);
        dc->FillSolidRect(&line, RGB(255, 0, 0));
        dc->Flush();
    }
    ASSERT_EQ(view->Surface().pixel(probe), qRgb(255, 0, 0));
    QDialog dialog(&frame);
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    dialog.exec();
    QApplication::processEvents();
    view->FlushPaint();
    EXPECT_EQ(view->Surface().pixel(probe), clean);
}

// A one-shot style mode holds a style of the diagram the style bar shows:
// the window of another diagram leaves it for the select mode, a second
// window on the same diagram keeps it.
TEST(MainFrameTest, AnotherDiagramsWindowLeavesAOneShotStyleMode)
{
    DiagramFixture one, two;
    CMainFrame frame;
    CKavoFrm* first = frame.AddViewFrame(new CKavoView(&one.doc), "one");
    CKavoFrm* same = frame.AddViewFrame(new CKavoView(&one.doc), "one:2");
    CKavoFrm* other = frame.AddViewFrame(new CKavoView(&two.doc), "two");
    auto activate = [&frame](CKavoFrm* f) {
        frame.MdiArea()->setActiveSubWindow(f);
        frame.MdiArea()->setActiveSubWindow(f);
    };
    SelectMode = 0;
    activate(first);
    ASSERT_EQ(frame.StyleBar()->Document(), &one.doc);
    frame.OnCommand(37100);   // the first connector style
    ASSERT_EQ(g_nUIMode, 4);
    activate(same);
    EXPECT_EQ(g_nUIMode, 4) << "the styles shown are this diagram's";
    activate(other);
    EXPECT_EQ(g_nUIMode, 0);
    EXPECT_EQ(frame.StyleBar()->Document(), &two.doc);
}

// The status bar's lock indicators, right of the zoom pane, show their text
// while the window system says the lock is on. Its key events carry the
// modifier state from before the key, so a press of the lock key itself
// turns the indicator the other way; keys with no native data change nothing.
TEST(MainFrameTest, LockIndicatorsFollowTheWindowSystemsKeyState)
{
    CMainFrame frame;
    frame.show();
    auto pane = [&frame](const char* name) { return frame.statusBar()->findChild<QLabel*>(name); };
    QLabel* caps = pane("capsLockPane");
    QLabel* num = pane("numLockPane");
    QLabel* scroll = pane("scrollLockPane");
    ASSERT_TRUE(caps && num && scroll);
    EXPECT_LT(pane("zoomPane")->x(), caps->x());
    EXPECT_LT(caps->x(), num->x());
    EXPECT_LT(num->x(), scroll->x());
    EXPECT_GE(scroll->minimumWidth(), scroll->fontMetrics().horizontalAdvance("SCRL"));

    struct Case {
        QEvent::Type type;
        int key;
        quint32 scanCode, state;
        const char *caps, *num;
    } cases[] = {
        {QEvent::KeyPress, Qt::Key_A, 38, 0x02, "CAP", ""},
        {QEvent::KeyPress, Qt::Key_A, 38, 0x10, "", "NUM"},
        {QEvent::KeyPress, Qt::Key_CapsLock, 66, 0x10, "CAP", "NUM"},
        {QEvent::KeyRelease, Qt::Key_CapsLock, 66, 0x12, "CAP", "NUM"},
        {QEvent::KeyPress, Qt::Key_NumLock, 77, 0x12, "CAP", ""},
        {QEvent::KeyPress, Qt::Key_A, 0, 0x00, "CAP", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QKeyEvent key(c.type, c.key, Qt::NoModifier, c.scanCode, 0, c.state);
        QApplication::sendEvent(&frame, &key);
        EXPECT_EQ(caps->text(), c.caps);
        EXPECT_EQ(num->text(), c.num);
        EXPECT_EQ(scroll->text(), "");
    }
}
