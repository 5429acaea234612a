// The menus and bars of the main window as a user opens and reads them with
// a diagram open: which items are offered and which are checked.
#include "BarTestSupport.h"
#include "common/DiagramFixture.h"
#include "core/Settings.h"
#include "core/UIMode.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/CTextDialog.h"
#include "frame/ui/CCustomToolBar.h"
#include "frame/ui/CCustomizeSheet.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/FindReplaceUi.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
struct MenuUpdateTest : testing::Test {
    SavedBarSettings saved;
    DiagramFixture fx;   // outlives the views the frame holds
    CMainFrame frame;
    CKavoView* view = nullptr;

    void SetUp() override
    {
        ShowStdToolBar = ShowPropertyBar = 1;
        g_nUIMode = 0;
        frame.resize(1200, 800);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    void TearDown() override
    {
        if (view)
            view->CloseEditor();
        QApplication::clipboard()->clear();
        g_nUIMode = 0;
    }
    void Open()
    {
        view = new CKavoView(&fx.doc);
        frame.AddViewFrame(view, "test");
        QApplication::processEvents();
    }
    // Opens a top-level menu with the mouse and, when `sub` is given, the
    // submenu of that text in it; the menu shown, or null.
    QMenu* OpenMenu(const char* top, const char* sub = nullptr)
    {
        QMenu* menu = frame.FindTopMenu(top);
        if (!menu)
            return nullptr;
        QTest::mouseClick(frame.menuBar(), Qt::LeftButton, {},
                          frame.menuBar()->actionGeometry(menu->menuAction()).center());
        if (!QTest::qWaitForWindowExposed(menu))
            return nullptr;
        if (!sub)
            return menu;
        for (QAction* a : menu->actions())
            if (a->text() == QLatin1String(sub) && a->menu()) {
                if (!a->isEnabled()) {
                    ADD_FAILURE() << sub << " is greyed";
                    return nullptr;
                }
                // Pointed at, then opened with the arrow key.
                QTest::mouseMove(menu, menu->actionGeometry(a).center());
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Right);
                if (QTest::qWaitForWindowExposed(a->menu()))
                    return a->menu();
                ADD_FAILURE() << sub << " did not open";
                return nullptr;
            }
        return nullptr;
    }
    void CloseMenus()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QApplication::processEvents();
    }
    // Whether the command's item in the open menu is offered; the menu must
    // show the item.
    bool Offered(QMenu* menu, int id)
    {
        QAction* item = frame.Commands().Action(id);
        EXPECT_TRUE(menu && item && menu->actions().contains(item)) << id;
        return item && item->isEnabled();
    }
    QToolButton* BarButton(CCustomToolBar* bar, int id)
    {
        QAction* action = frame.Commands().Action(id);
        return action && bar ? qobject_cast<QToolButton*>(bar->widgetForAction(action)) : nullptr;
    }
};

void PutOnClipboard(const char* mime, const QByteArray& bytes)
{
    auto* data = new QMimeData;
    data->setData(QLatin1String(mime), bytes);
    QApplication::clipboard()->setMimeData(data);
}

void PutBitmapOnClipboard()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QApplication::clipboard()->setImage(image);
}
} // namespace

// Paste takes what the open text editor can take: with it open, rich text
// and plain text; without it, also diagram objects and pictures. "Formatted
// Text" pastes the program's own rich text only.
TEST_F(MenuUpdateTest, PasteOffersWhatTheOpenEditorOrTheDiagramTakes)
{
    Open();
    CFigure* box = fx.AddBox(100, 100, 300, 200, "Alpha");
    const struct {
        const char* what;
        void (*put)();
        bool closed, open;   // Paste offered with the editor closed, open
        bool formatted;      // Paste As > Formatted Text
    } cases[] = {
        {"rich text only", [] { PutOnClipboard("text/rtf", "{\\rtf1 x}"); }, true, true, false},
        {"rich text without objects", [] { PutOnClipboard("application/x-rtf-without-objects", "{\\rtf1 x}"); },
         true, true, false},
        {"own rich text", [] { PutOnClipboard("application/x-kavo-krtf", "{\\rtf1 x}"); }, true, true, true},
        {"plain text", [] { PutOnClipboard("text/plain", "x"); }, true, true, false},
        {"bitmap only", &PutBitmapOnClipboard, true, false, false},
        {"diagram objects only", [] { PutOnClipboard("application/x-kavo-diagram", "x"); }, true, false, false},
        {"nothing to paste", [] { PutOnClipboard("application/x-unknown", "x"); }, false, false, false},
    };
    for (const auto& c : cases) {
        c.put();
        QMenu* edit = OpenMenu("&Edit");
        EXPECT_EQ(Offered(edit, 57637), c.closed) << c.what;
        CloseMenus();
        if (c.closed) {
            QMenu* pasteAs = OpenMenu("&Edit", "Paste &As");
            ASSERT_NE(pasteAs, nullptr) << c.what;
            EXPECT_EQ(Offered(pasteAs, 32788), c.formatted) << c.what;
            CloseMenus();
        }
        ASSERT_TRUE(view->BeginTextEdit(box, 0, false, CPoint(), 0, -2));
        edit = OpenMenu("&Edit");
        ASSERT_TRUE(view->IsTextEditorOpen()) << "the menu leaves the editor open";
        EXPECT_EQ(Offered(edit, 57637), c.open) << c.what << " with the editor open";
        CloseMenus();
        view->CloseEditor();
    }
}

// Find and Replace need a diagram window; a Find dialog left open when the
// last window goes is closed.
TEST_F(MenuUpdateTest, FindAndReplaceNeedADiagramWindow)
{
    QMenu* edit = OpenMenu("&Edit");
    EXPECT_FALSE(Offered(edit, 33035));
    EXPECT_FALSE(Offered(edit, 33036));
    CloseMenus();
    Open();
    fx.AddBox(100, 100, 300, 200, "Alpha");
    edit = OpenMenu("&Edit");
    EXPECT_TRUE(Offered(edit, 33035));
    EXPECT_TRUE(Offered(edit, 33036));
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(frame.Commands().Action(33035)).center());
    QApplication::processEvents();
    ASSERT_NE(ActiveFindDialog(), nullptr);
    frame.MdiArea()->closeAllSubWindows();
    view = nullptr;
    QApplication::processEvents();
    frame.OnIdleUpdateCmdUI();
    QApplication::processEvents();
    EXPECT_EQ(ActiveFindDialog(), nullptr);
    EXPECT_FALSE(frame.Commands().Action(33035)->isEnabled());
}

// The Collapse/Expand Style Bar button is shown pressed while the style bar
// shows, and released with its second picture while it is collapsed.
TEST_F(MenuUpdateTest, StyleBarButtonIsPressedWhileTheStyleBarShows)
{
    AutoStyleButtons = 0;
    CollapsedStyleBar = 0;
    frame.SetStyleBarCollapsed(false);
    Open();
    frame.OnIdleUpdateCmdUI();
    QToolButton* button = BarButton(frame.PropertyBar(), 36561);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isChecked());
    QTest::mouseClick(button, Qt::LeftButton);
    frame.OnIdleUpdateCmdUI();
    EXPECT_EQ(CollapsedStyleBar, 1);
    EXPECT_FALSE(button->isChecked());
    QTest::mouseClick(button, Qt::LeftButton);
    frame.OnIdleUpdateCmdUI();
    EXPECT_EQ(CollapsedStyleBar, 0);
    EXPECT_TRUE(button->isChecked());
    SaveShot("property_bar_style_toggle", frame.PropertyBar());
}

// Update Style From needs one plain figure (or label) that has a style,
// whatever kind of style that is.
TEST_F(MenuUpdateTest, UpdateStyleFromNeedsAStyledFigure)
{
    Open();
    CFigProps props;
    props.Symbol = fx.boxSymbol;
    ASSERT_EQ(fx.doc.m_figStyles.AddFigStyle(&props, "Note", 1, 1, 1, "", "", 300, 100, "", "", nullptr, 0, ""), 1);
    const int note = fx.doc.m_figStyles.FindByName("Note");
    ASSERT_GE(note, 0);
    CFigure* box = fx.AddBox(100, 100, 300, 200, "Alpha");
    fx.doc.Select(box);
    for (const auto& [style, on] : {std::pair{-1, false}, std::pair{note, true}}) {
        box->m_nStyle = style;
        QMenu* figures = OpenMenu("F&igures");
        EXPECT_EQ(Offered(figures, 32804), on) << style;
        CloseMenus();
    }
}

// While the Customize sheet is open every item is offered and no rule runs:
// greyed menu items, submenus and bar buttons are offered, the bar boxes
// are enabled and empty, and check marks stay as they were. Once the sheet
// closes the rules answer again.
TEST_F(MenuUpdateTest, CustomizingOffersEveryItemAndEmptiesTheBarBoxes)
{
    Open();
    fx.AddBox(100, 100, 300, 200, "Alpha");
    ShowRulers = 1;
    frame.OnIdleUpdateCmdUI();
    QAction* rulers = frame.Commands().Action(33083);
    ASSERT_TRUE(rulers && rulers->isChecked());
    auto* zoom = qobject_cast<QComboBox*>(frame.GetBarControlForCmd(32779));
    auto* faces = qobject_cast<QComboBox*>(frame.GetBarControlForCmd(32775));
    ASSERT_TRUE(zoom && faces);
    QToolButton* copy = BarButton(frame.StdToolBar(), 57634);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(zoom->currentText().isEmpty());
    EXPECT_FALSE(faces->isEnabled());   // nothing selected names a face

    frame.Commands().Action(ID_CUSTOMIZE)->trigger();
    ASSERT_NE(g_pCustomizeSheet, nullptr);
    g_pCustomizeSheet->move(1300, 0);
    ShowRulers = 0;   // no rule runs to take the check mark off
    frame.OnIdleUpdateCmdUI();
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_TRUE(rulers->isChecked());
    EXPECT_TRUE(faces->isEnabled());
    EXPECT_TRUE(zoom->isEnabled());
    EXPECT_EQ(zoom->currentText(), QString());
    EXPECT_EQ(faces->currentText(), QString());
    // The sheet takes the mouse clicks outside it; the menus are popped up
    // as the menu bar does.
    const auto popUp = [this](const char* top) {
        QMenu* menu = frame.FindTopMenu(top);
        if (menu) {
            menu->popup(frame.mapToGlobal(QPoint(10, 30)));
            EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        }
        return menu;
    };
    QMenu* edit = popUp("&Edit");
    EXPECT_TRUE(Offered(edit, 57634));
    CloseMenus();
    // A submenu whose commands all are greyed outside customizing.
    QMenu* figures = popUp("F&igures");
    ASSERT_NE(figures, nullptr);
    QAction* align = nullptr;
    for (QAction* a : figures->actions())
        if (a->text() == QLatin1String("&Align"))
            align = a;
    ASSERT_NE(align, nullptr);
    EXPECT_TRUE(align->isEnabled());
    CloseMenus();

    g_pCustomizeSheet->reject();
    QApplication::processEvents();
    ASSERT_EQ(g_pCustomizeSheet, nullptr);
    frame.OnIdleUpdateCmdUI();
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(rulers->isChecked());
    EXPECT_FALSE(faces->isEnabled());
    EXPECT_FALSE(zoom->currentText().isEmpty());
    figures = OpenMenu("F&igures");
    EXPECT_FALSE(align->isEnabled());
    CloseMenus();
    ShowRulers = 1;
}
