// The main frame as the user meets it around the views: the autosave timer
// over documents with several windows, menus that end the view's pointer
// feedback, and the style-bar toggle's picture.
#include "BarTestSupport.h"
#include "common/TestSupport.h"
#include "core/AppContext.h"
#include "core/Settings.h"
#include "core/UIMode.h"
#include "core/Units.h"
#include "document/CStyleMenu.h"
#include "shapes/CFigStyle.h"
#include "editing/ui/CKavoView.h"
#include "common/DiagramFixture.h"
#include "frame/ui/CCustomToolBar.h"
#include "frame/ui/CMainFrame.h"
#include "graphics/DrawHelpers.h"
#include "dialogs/options/COptionPages.h"
#include "dialogs/options/COptionsSheet.h"
#include "dialogs/ui/ModalDriver.h"
#include "editing/ui/CRulerBar.h"
#include "platform/Prompt.h"
#include "platform/ui/DlgItems.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QTimerEvent>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {
struct MainFrameWindowTest : testing::Test {
    CTempProfile profile;
    DiagramFixture fx;
    DiagramFixture other;   // a second diagram in a window of its own
    SavedBarSettings savedBars;
    int savedAutoSave = AutoSave, savedMinutes = AutoSaveMinutes;
    std::unique_ptr<CMainFrame> frame;

    void SetUp() override
    {
        g_nUIMode = 0;
        ShowStdToolBar = ShowPropertyBar = 1;
        CollapsedStyleBar = 0;
        frame = std::make_unique<CMainFrame>();
        frame->resize(1280, 800);
        frame->show();
    }
    void TearDown() override
    {
        CMainFrame::SetAutoSaveHandler(nullptr);
        frame.reset();
        g_nUIMode = 0;
        AutoSave = savedAutoSave;
        AutoSaveMinutes = savedMinutes;
    }
    CKavoView* Open()
    {
        auto* v = new CKavoView(&fx.doc);
        frame->AddViewFrame(v, "d");
        return v;
    }
    QImage ButtonPicture(unsigned command) const
    {
        CCustomToolBar* bar = frame->PropertyBar();
        auto* button = qobject_cast<QToolButton*>(bar->ItemWidget(bar->Buttons().IndexOf(command)));
        return button ? button->icon().pixmap(16, 16).toImage() : QImage();
    }
};
} // namespace

// The timer saves each open diagram once, however many windows show it;
// a timer of another id saves nothing.
TEST_F(MainFrameWindowTest, AutoSaveSavesEachDocumentOnceAndOnlyOnItsTimer)
{
    Open();
    Open();   // a second window on the same diagram
    ASSERT_EQ(frame->OpenDocumentCount(), 1);
    std::map<CKavoDoc*, int> saves;
    CMainFrame::SetAutoSaveHandler([&](CKavoDoc& d) { ++saves[&d]; });
    AutoSave = 1;
    AutoSaveMinutes = 5;
    frame->ResetAutoSaveTimer();
    ASSERT_NE(frame->AutoSaveTimerId(), 0);
    QTimerEvent other(frame->AutoSaveTimerId() + 1000);
    QApplication::sendEvent(frame.get(), &other);
    EXPECT_TRUE(saves.empty());
    QTimerEvent tick(frame->AutoSaveTimerId());
    QApplication::sendEvent(frame.get(), &tick);
    EXPECT_EQ(saves, (std::map<CKavoDoc*, int>{{&fx.doc, 1}}));
}

// A menu opened outside the select mode takes away what the view showed
// under the pointer: the mouse has left the view for the menu.
TEST_F(MainFrameWindowTest, OpeningAMenuEndsTheViewsPointerFeedback)
{
    CFigure* box = fx.AddBox(600, 600, 600, 450, "A");
    CKavoView* view = Open();
    EnterUIMode(7, 0);
    ASSERT_EQ(g_nUIMode, 7);
    const CPoint c = view->LogicalPtToClient(box->m_rect.CenterPoint());
    QWidget* vp = view->viewport();
    QMouseEvent move(QEvent::MouseMove, QPointF(c.x, c.y), QPointF(vp->mapToGlobal(QPoint(c.x, c.y))), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    ASSERT_TRUE(view->IsConPtHoverShown());
    emit frame->FindTopMenu("&Edit")->aboutToShow();
    EXPECT_FALSE(view->IsConPtHoverShown());
}

// The collapse button shows its second picture exactly while the style bar
// is collapsed, also after the idle update has run.
TEST_F(MainFrameWindowTest, CollapseButtonShowsItsSecondPictureWhileCollapsed)
{
    frame->OnIdleUpdateCmdUI();
    const QImage expanded = ButtonPicture(36561);
    ASSERT_FALSE(expanded.isNull());
    frame->Commands().Action(36561)->trigger();
    frame->OnIdleUpdateCmdUI();
    ASSERT_EQ(CollapsedStyleBar, 1);
    EXPECT_NE(ButtonPicture(36561), expanded);
    frame->Commands().Action(36561)->trigger();
    frame->OnIdleUpdateCmdUI();
    EXPECT_EQ(ButtonPicture(36561), expanded);
}

// The style bar is a fixed strip at the left: it can neither be closed,
// moved nor floated away from the frame.
TEST_F(MainFrameWindowTest, StyleBarStaysDockedAtTheLeft)
{
    auto* dock = frame->findChild<QDockWidget*>("styleBar");
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(frame->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    EXPECT_EQ(dock->features(), QDockWidget::NoDockWidgetFeatures);
}

// Each zoom command of the View menu and of the zoom keys reaches the active
// view: from an odd zoom, in goes up, out goes down, a preset is its
// percentage and the fitting commands leave it.
TEST_F(MainFrameWindowTest, ZoomCommandsReachTheActiveView)
{
    fx.doc.Select(fx.AddBox(2000, 1500, 200, 100, "A"));
    CKavoView* view = Open();
    ShowPage = 1;
    const double start = 137;
    struct Case {
        int id;
        int direction;   // +1 larger, -1 smaller, 0 different
    } cases[] = {{36511, 1}, {36512, -1}, {36517, 1}, {36518, -1}, {36520, 0},
                 {36521, 0}, {36523, 0},  {36524, 0}};
    for (const Case& c : cases) {
        view->ZoomToPercent(float(start));
        const double before = view->GetZoom();
        frame->OnIdleUpdateCmdUI();
        frame->Commands().Action(c.id)->trigger();
        const double after = view->GetZoom();
        if (c.direction > 0)
            EXPECT_GT(after, before) << c.id;
        else if (c.direction < 0)
            EXPECT_LT(after, before) << c.id;
        else
            EXPECT_GT(std::abs(after - before), 1.0) << c.id;
    }
    for (int i = 0; i < 6; ++i) {
        view->ZoomToPercent(float(start));
        frame->Commands().Action(36525 + i)->trigger();
        EXPECT_NEAR(view->GetZoom(), Zoom[i], 0.5) << i;
    }
}

// With a selection the zoom keys centre it in the window; without one the
// point at the window's centre stays there.
TEST_F(MainFrameWindowTest, ZoomKeysCentreTheSelection)
{
    CKavoView* view = Open();
    view->ZoomToPercent(100);
    const CRect visible = view->GetLogicalClientRect();
    CFigure* box = fx.AddBox(visible.left + visible.Width() / 6, visible.top + visible.Height() / 6, 200, 100, "A");
    const CPoint centre(view->viewport()->width() / 2, view->viewport()->height() / 2);
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        if (selected)
            fx.doc.Select(box);
        const CPoint target = selected ? box->m_rect.CenterPoint() : view->ClientPtToLogical(centre);
        frame->Commands().Action(36511)->trigger();
        const CPoint shown = view->LogicalPtToClient(target);
        // Up to the rounding of the scroll position to device pixels.
        EXPECT_NEAR(shown.x, centre.x, 8);
        EXPECT_NEAR(shown.y, centre.y, 8);
    }
}

// Label styles show by name in their own font: in the program their menu
// cells are as large as the names drawn on the screen, and no wider than
// three quarters of the window.
TEST_F(MainFrameWindowTest, LabelMenuCellsFitTheirNamesOnTheScreen)
{
    CFigStyle* s = fx.doc.m_figStyles.NewEntry();
    s->Reset();
    s->SetName("A rather long label name");
    s->Label = 1;
    s->m_props.m_font.m_lf.lfHeight = -24;   // points, as font records keep them
    auto cell = [&] {
        fx.doc.InitStyleMenus();
        for (int i = 0; i < fx.doc.m_lblMenu.m_nCount; ++i) {
            const CStyleSubmenu& sub = fx.doc.m_lblMenu.m_sub[i];
            for (int k = 0; k < sub.m_nCount; ++k)
                if (sub.m_names[k] == s->m_strName)
                    return QSize(sub.ItemWidth, sub.ItemHeight);
        }
        return QSize();
    };
    const QSize wide = cell();
    EXPECT_GE(wide.height(), PointsToLogical(24));
    EXPECT_GE(wide.width(), 10 * PointsToLogical(12));  // 25 characters of a 24-point face
    frame->resize(300, 800);
    QApplication::processEvents();
    const QSize narrow = cell();
    EXPECT_LE(narrow.width(), ScreenPixelsToLogical(frame->width()) * 3 / 4);
    EXPECT_LT(narrow.width(), wide.width());
}

// Units chosen in Options reach the rulers of every window at once, also of
// a window behind the active one.
TEST_F(MainFrameWindowTest, UnitsChosenInOptionsReachTheRulersOfEveryWindow)
{
    const int rulers = ShowRulers, metric = Metric;
    ShowRulers = 1;
    Metric = 0;
    // The back window shows its rulers in inches before the front one
    // covers all but their outer edges.
    auto* back = new CKavoView(&other.doc);
    frame->AddViewFrame(back, "back");
    QApplication::processEvents();
    CKavoView* front = Open();
    QApplication::processEvents();
    const auto bands = [](CKavoView* v) { return v->findChildren<CRulerBar*>(QString(), Qt::FindDirectChildrenOnly); };
    ASSERT_EQ(bands(back).size(), 2);
    for (int chosen : {1, 0}) {
        SCOPED_TRACE(chosen ? "metric" : "inches");
        WhenModalShows<COptionsSheet>([chosen](COptionsSheet& sheet) {
            auto* radio = GetDlgItem(&sheet, chosen ? COptGeneral::kMetricId : COptGeneral::kEnglishId);
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
            auto* ok = GetDlgItem(&sheet, IDOK);
            QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        });
        frame->OnCommand(33082);
        QApplication::processEvents();
        ASSERT_EQ(Metric, chosen);
        // Tenths of a centimetre, or inches down to sixteenths.
        for (CKavoView* v : {front, back})
            for (CRulerBar* band : bands(v))
                EXPECT_EQ(band->Metrics().levels, chosen ? 2 : 4) << (v == back) << band->IsHorizontal();
        // What shows of the back window's rulers beside the front window is
        // what they draw now.
        for (CRulerBar* band : bands(back)) {
            const QRect at(band->mapTo(frame.get(), QPoint(0, 0)), band->size());
            const QWidget* frontWindow = front->parentWidget();
            const QRegion shown =
                QRegion(at) - QRegion(QRect(frontWindow->mapTo(frame.get(), QPoint(0, 0)), frontWindow->size()));
            ASSERT_FALSE(shown.isEmpty());
            const QImage screen =
                frame->screen()->grabWindow(frame->winId(), at.x(), at.y(), at.width(), at.height()).toImage();
            const QImage drawn = band->grab().toImage().convertToFormat(screen.format());
            int differ = 0;
            for (const QRect& r : shown.translated(-at.topLeft()))
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        differ += screen.pixel(x, y) != drawn.pixel(x, y);
            EXPECT_EQ(differ, 0) << band->IsHorizontal();
        }
        SaveShot(chosen ? "units-rulers-metric" : "units-rulers-inches", frame.get());
    }
    ShowRulers = rulers;
    Metric = metric;
}

// A window kept inside the main window keeps 5 pixels from its edge, and
// 50 from the screen's: the desktop is the screen the main window is on.
TEST_F(MainFrameWindowTest, AWindowKeptInsideTheMainWindowKeepsClearOfTheScreensEdgeToo)
{
    const QRect screen = frame->screen()->geometry();
    frame->setGeometry(screen.left() + 100, screen.top() + 100, 400, 300);
    CRect desktop;
    ASSERT_TRUE(GetAppContext()->GetDesktopRect(desktop));
    EXPECT_EQ(QRect(desktop.left, desktop.top, desktop.Width(), desktop.Height()), screen);
    const QRect main = frame->frameGeometry();
    CRect rc(main.right() - 50, main.bottom() - 50, main.right() + 50, main.bottom() + 50);
    ASSERT_TRUE(KeepRectInMainWnd(rc));
    EXPECT_EQ(rc.right, main.right() + 1 - 5);
    EXPECT_EQ(rc.bottom, main.bottom() + 1 - 5);
    // Past the screen's own margin, the screen's rule holds.
    frame->move(screen.right() - 300, screen.bottom() - 200);
    const QRect off = frame->frameGeometry();
    rc = CRect(off.left(), off.top(), off.left() + 280, off.top() + 180);
    ASSERT_TRUE(KeepRectInMainWnd(rc));
    EXPECT_EQ(rc.right, screen.right() + 1 - 50);
    EXPECT_EQ(rc.bottom, screen.bottom() + 1 - 50);
}
