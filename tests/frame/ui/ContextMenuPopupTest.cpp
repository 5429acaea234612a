// The view's context menus as the popup shows them in the main window, on the
// program's sample diagram opened from its file: each item is enabled and
// checked as its command's update rule says, the same as on the main menu;
// "Edit Text" chosen on a box, on a label and on empty space with a box
// selected opens the text editor on it; the "Terminator" item is a submenu
// whose content is the grid of end-symbol pictures, and a cell clicked there
// sets that symbol on the connector end, in one undo step.
#include "common/CellPicture.h"
#include "common/DocText.h"
#include "common/TestSupport.h"
#include "controls/CPaletteMenu.h"
#include "core/Settings.h"
#include "core/UIMode.h"
#include "core/Units.h"
#include "document/CConnector.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "document/Trunks.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/ViewContextMenu.h"
#include "frame/ui/CMainFrame.h"
#include "render/PreviewSample.h"
#include "undo/UndoCodes.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {
// What the popup shows of one command item.
struct ShownItem {
    QString text;
    int id = 0;
    bool enabled = false, checkable = false, checked = false;
};

void Collect(const QMenu& menu, std::vector<ShownItem>& out)
{
    for (QAction* a : menu.actions()) {
        if (a->menu())
            Collect(*a->menu(), out);
        else if (!a->isSeparator())
            out.push_back({a->text(), a->data().toInt(), a->isEnabled(), a->isCheckable(), a->isChecked()});
    }
}

// The pointer moves over the menu to the point as a hand moves it, in
// steps: a menu takes a release for a choice only after the pointer moved
// in it.
void MoveTo(QMenu& menu, const QPoint& at)
{
    for (int i = 1; i <= 8; ++i)
        QTest::mouseMove(&menu, QPoint(at.x() * i / 8, at.y()));
}

QAction* ActionNamed(const QMenu& menu, const QString& text)
{
    for (QAction* a : menu.actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

struct ContextMenuPopupTest : testing::Test {
    void SetUp() override
    {
        SetScreenPixelHeightForTest(768);
        ScreenHeight = 9.0;
        ShowRulers = 0;
        g_nUIMode = 0;
        GetContextMenuSeams().showMenu = nullptr;
        const std::string path = std::string(KAVO_RESOURCE_DIR) + "/Samples/InitialSample.kvd";
        ASSERT_TRUE(doc.OnOpenDocument(path));
        view = new CKavoView(&doc);
        frame.AddViewFrame(view, "InitialSample.kvd");
        view->show();
        view->resize(900 + view->verticalScrollBar()->sizeHint().width(),
                     700 + view->horizontalScrollBar()->sizeHint().height());
        view->OnInitialUpdate();
        view->ZoomToPercent(100);
        view->ScrollToViewAnchorPoint(CPoint(0, 0), kAnchorTopLeft, true);
        QApplication::setActiveWindow(&frame);
        doc.ClearSelection();
        doc.ResetUndoLog();
        saved = DocText(doc);
    }
    void TearDown() override
    {
        view->CloseEditor();
        SetTrunkDiagramsForTest(false);
        g_nUIMode = 0;
        SetScreenPixelHeightForTest(0);
    }
    CFigure* Fig(int32_t id) const { return static_cast<CFigure*>(doc.m_pObjList->FindById(id, kObjFigure)); }
    QPoint Client(const CPoint& logical) const
    {
        const CPoint c = view->LogicalPtToClient(logical);
        return QPoint(c.x, c.y);
    }
    void Mouse(QEvent::Type type, const CPoint& logical, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget* vp = view->viewport();
        const QPoint pos = Client(logical);
        QMouseEvent e(type, QPointF(pos), QPointF(vp->mapToGlobal(pos)), button, held, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    }
    void Click(const CPoint& logical)
    {
        Mouse(QEvent::MouseButtonPress, logical, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, logical, Qt::LeftButton, Qt::NoButton);
    }
    // A right click at the logical point; `act` gets each popup that is up,
    // from the event loop, until it says it is done (it must close the menu
    // or choose from it). False when no popup came or `act` never finished.
    bool RightClickWithPopup(const CPoint& logical, std::function<bool(QWidget&)> act)
    {
        bool done = false;
        int polls = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* popup = QApplication::activePopupWidget();
            if (++polls > 300) {   // three seconds: give up
                if (popup)
                    popup->close();
                return;
            }
            if (popup && !done)
                done = act(*popup);
        });
        poll.start(10);
        Mouse(QEvent::MouseButtonPress, logical, Qt::RightButton, Qt::RightButton);
        Mouse(QEvent::MouseButtonRelease, logical, Qt::RightButton, Qt::NoButton);
        poll.stop();
        return done;
    }
    // The items of the popup opened there, read and closed.
    std::vector<ShownItem> PopupItems(const CPoint& logical)
    {
        std::vector<ShownItem> items;
        EXPECT_TRUE(RightClickWithPopup(logical, [&](QWidget& popup) {
            if (auto* menu = qobject_cast<QMenu*>(&popup))
                Collect(*menu, items);
            popup.close();
            return true;
        }));
        return items;
    }

    CConnector* TerminatorLine(CPoint& nearEnd1, std::vector<UINT>& offered);
    bool WithTerminatorGrid(const CPoint& at, bool byHover,
                            const std::function<void(QMenu&, QMenu&, CPaletteMenu&)>& act);

    CRecordingPrompt prompt;
    CKavoDoc doc;   // outlives the views the frame holds
    CMainFrame frame;
    CKavoView* view = nullptr;
    std::string saved;
};

// Places in the sample: the "Check stock" box, the "no" label on a flow
// line, a point with nothing under it, and the line from "Check stock" down
// to "In stock?".
constexpr int32_t kCheckStock = 3, kNoLabel = 16, kDownLine = 12;
const CPoint kEmpty(1500, 600);
} // namespace

TEST_F(ContextMenuPopupTest, EditTextOpensTheEditorOnABoxALabelAndTheSelectedBox)
{
    ASSERT_TRUE(Fig(kCheckStock) && Fig(kNoLabel));
    ASSERT_EQ(doc.ObjFromPoint(kEmpty.x, kEmpty.y, view->m_nHitTolerance, false, -1, 0, 0), nullptr);
    const struct {
        const char* what;
        CPoint at;
        int32_t selectFirst;   // a figure clicked before, or 0
        int32_t edited;
    } rows[] = {
        {"a box", Fig(kCheckStock)->m_rect.CenterPoint(), 0, kCheckStock},
        {"a label", Fig(kNoLabel)->m_rect.CenterPoint(), 0, kNoLabel},
        {"empty space with a box selected", kEmpty, kCheckStock, kCheckStock},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        doc.ClearSelection();
        if (row.selectFirst)
            Click(Fig(row.selectFirst)->m_rect.CenterPoint());
        bool enabled = false;
        ASSERT_TRUE(RightClickWithPopup(row.at, [&](QWidget& popup) {
            auto* menu = qobject_cast<QMenu*>(&popup);
            QAction* edit = menu ? ActionNamed(*menu, "Edit Text") : nullptr;
            enabled = edit && edit->isEnabled();
            if (!enabled) {
                popup.close();
                return true;
            }
            const QPoint at = menu->actionGeometry(edit).center();
            MoveTo(*menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            return true;
        }));
        ASSERT_TRUE(enabled);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        ASSERT_TRUE(view->IsTextEditorOpen());
        EXPECT_EQ(view->EditedFigure(), Fig(row.edited));
        view->CloseEditor();
        // Closing the editor refits the label onto its line, a step of its
        // own; nothing else changed.
        if (doc.CanUndo()) {
            EXPECT_EQ(doc.UndoLastStep(), UDMAC_TEXTEDIT);
        }
        EXPECT_TRUE(DocText(doc) == saved);
    }
}

// Every item that the main menu has too shows the main menu's state once the
// update rules have run (enabled, and the check mark of the connector's
// width, pattern, curvature and arrows); a label's direction indicator
// checks the label's present direction by its rule.
TEST_F(ContextMenuPopupTest, ItemsShowTheStateTheMainMenuShows)
{
    const CConnector* line = static_cast<CConnector*>(doc.m_pObjList->FindById(kDownLine, kObjConnector));
    ASSERT_NE(line, nullptr);
    const CPoint onLine((line->EndPoint1.x + line->EndPoint2.x) / 2, (line->EndPoint1.y + line->EndPoint2.y) / 2);
    const struct {
        const char* what;
        CPoint at;
        int checks;   // items checked in the popup
    } rows[] = {
        {"box", Fig(kCheckStock)->m_rect.CenterPoint(), 0},   // a border width of its own
        {"label", Fig(kNoLabel)->m_rect.CenterPoint(), 0},    // rotation greyed on a line's label
        {"connector", onLine, 5},   // width, pattern, curvature, arrows and their size
        {"empty space", kEmpty, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        doc.ClearSelection();
        const std::vector<ShownItem> items = PopupItems(row.at);
        ASSERT_FALSE(items.empty());
        frame.OnIdleUpdateCmdUI();
        int compared = 0, checked = 0;
        for (const ShownItem& item : items) {
            checked += item.checked ? 1 : 0;
            // Commands that nothing handles here (the sheets of the program's
            // dialogs) are greyed in the popup, whatever their rule.
            const QAction* main = frame.Commands().Action(item.id);
            if (!main || !frame.Commands().HasHandler(item.id))
                continue;
            ++compared;
            EXPECT_EQ(item.enabled, main->isEnabled()) << item.text.toStdString();
            EXPECT_EQ(item.checkable, main->isCheckable()) << item.text.toStdString();
            EXPECT_EQ(item.checked, main->isChecked()) << item.text.toStdString();
        }
        EXPECT_GE(compared, 2);
        EXPECT_EQ(checked, row.checks);
    }
}

namespace {
// The popups' pictures as they stand on the screen, into one image.
QImage PopupsPicture(const std::vector<QWidget*>& popups)
{
    QRect all;
    for (const QWidget* w : popups)
        all |= w->geometry();
    QImage image(all.size(), QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    QPainter painter(&image);
    for (QWidget* w : popups)
        painter.drawPixmap(w->geometry().topLeft() - all.topLeft(), w->grab());
    return image;
}
} // namespace

// Whether the cell shows the dotted fill of the current choice: its corner
// inside the frame is not all the menu colour.
bool CellMarked(CPaletteMenu& grid, UINT id)
{
    const QImage picture = grid.grab().toImage();
    const QRect corner(grid.ItemRect(id).topLeft() + QPoint(2, 2), QSize(4, 4));
    const QRgb first = picture.pixel(corner.topLeft());
    for (int y = corner.top(); y <= corner.bottom(); ++y)
        for (int x = corner.left(); x <= corner.right(); ++x)
            if (picture.pixel(x, y) != first)
                return true;
    return false;
}

// The line down from "Check stock" in a diagram whose connectors are
// offered the end symbols, a point on it a fifth of the way from its first
// end, and the end-symbol commands its menu offers.
CConnector* ContextMenuPopupTest::TerminatorLine(CPoint& nearEnd1, std::vector<UINT>& offered)
{
    SetTrunkDiagramsForTest(true);
    auto* line = static_cast<CConnector*>(doc.m_pObjList->FindById(kDownLine, kObjConnector));
    if (!line)
        return nullptr;
    nearEnd1 = CPoint(line->EndPoint1.x + (line->EndPoint2.x - line->EndPoint1.x) / 5,
                      line->EndPoint1.y + (line->EndPoint2.y - line->EndPoint1.y) / 5);
    offered.clear();
    ListEndSymbolCmds(doc, line, offered);
    return line;
}

// A right click at the logical point, and the pointer moved onto the
// popup's "Terminator" item (then a click on it unless byHover); `act` gets
// the popup, the submenu and the grid in it once the grid shows. False when
// the item is missing or opens no submenu, or the grid never came.
bool ContextMenuPopupTest::WithTerminatorGrid(const CPoint& at, bool byHover,
                                              const std::function<void(QMenu&, QMenu&, CPaletteMenu&)>& act)
{
    QMenu* root = nullptr;
    bool reached = false;
    const bool done = RightClickWithPopup(at, [&](QWidget& popup) {
        auto* menu = qobject_cast<QMenu*>(&popup);
        if (!menu)
            return false;
        if (!root) {
            root = menu;
            QAction* item = ActionNamed(*menu, "Terminator");
            if (!item || !item->menu()) {
                menu->close();
                return true;
            }
            const QPoint on = menu->actionGeometry(item).center();
            MoveTo(*menu, on);
            if (!byHover)
                QTest::mouseClick(menu, Qt::LeftButton, {}, on);
            return false;
        }
        auto* grid = menu->findChild<CPaletteMenu*>();
        if (menu == root || !grid || !grid->isVisible())
            return false;   // the submenu is not up yet
        reached = true;
        act(*root, *menu, *grid);
        return true;
    });
    return done && reached;
}

// The "Terminator" item of a connector's menu is a submenu: it opens when the
// pointer rests on it or when it is clicked, and holds the grid of the end
// symbols with the end's own marked. A click on a cell sets that symbol on
// the end nearer the right click, in one step that undo takes back.
TEST_F(ContextMenuPopupTest, TheTerminatorSubmenuHoldsTheGridOfEndSymbols)
{
    CPoint nearEnd1;
    std::vector<UINT> offered;
    CConnector* line = TerminatorLine(nearEnd1, offered);
    ASSERT_NE(line, nullptr);
    ASSERT_GT(offered.size(), 3u);
    const int own = line->m_props.End1, other = line->m_props.End2;
    const UINT ownId = UINT(kTerminatorFirstCmd + own);
    const int chosen = int(offered[2]) - kTerminatorFirstCmd == own ? int(offered[3]) : int(offered[2]);
    for (const bool byHover : {true, false}) {
        SCOPED_TRACE(byHover ? "hover" : "click");
        int cells = 0;
        bool marked = false;
        ASSERT_TRUE(WithTerminatorGrid(nearEnd1, byHover, [&](QMenu& root, QMenu& menu, CPaletteMenu& grid) {
            cells = int(grid.Items().size());
            const QPoint cell = grid.ItemRect(UINT(chosen)).center();
            QTest::mouseMove(&grid, cell);
            marked = CellMarked(grid, ownId) && !CellMarked(grid, UINT(chosen));
            if (const char* dir = std::getenv("KAVO_SHOTS"); dir && byHover)
                PopupsPicture({&root, &menu}).save(QString(dir) + "/terminator-submenu.png");
            QTest::mouseClick(&grid, Qt::LeftButton, {}, cell);
        }));
        EXPECT_EQ(cells, int(offered.size()));
        EXPECT_TRUE(marked) << "the end's own symbol";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the whole menu closes";
        EXPECT_EQ(line->m_props.End1, chosen - kTerminatorFirstCmd);
        EXPECT_EQ(line->m_props.End2, other) << "the other end stays";
        doc.ClearSelection();
        doc.UndoLastStep();
        EXPECT_FALSE(doc.CanUndo()) << "one step";
        EXPECT_TRUE(DocText(doc) == saved);
    }
}

// The cells of the "Terminator" grid are the end-symbol cells of their
// commands, as the preview drawing makes them: the symbol at the right end
// of a short line filling the cell's inside widened by one.
TEST_F(ContextMenuPopupTest, TheTerminatorCellsAreTheEndSymbolSamples)
{
    CPoint nearEnd1;
    std::vector<UINT> offered;
    CConnector* line = TerminatorLine(nearEnd1, offered);
    ASSERT_NE(line, nullptr);
    ASSERT_GT(offered.size(), 3u);
    const UINT own = UINT(kTerminatorFirstCmd + line->m_props.End1);
    int compared = 0;
    ASSERT_TRUE(WithTerminatorGrid(nearEnd1, true, [&](QMenu& root, QMenu&, CPaletteMenu& grid) {
        const QImage shown = grid.grab().toImage();
        if (const char* dir = std::getenv("KAVO_SHOTS"))
            shown.save(QString(dir) + "/terminator-cells.png");
        for (UINT id : offered) {
            if (id == own)
                continue;   // the current cell's dotted fill is the menu's
            const QRect inside = grid.ItemRect(id).adjusted(4, 4, -4, -4);
            const QRect area = inside.adjusted(-3, -3, 3, 3);
            const int off = PixelsOffFromDrawing(shown, area, [&](CDC& dc) {
                DrawEndSymbolSample(&dc, CRect(inside.left() - 1, inside.top() - 1, inside.right() + 2,
                                               inside.bottom() + 2),
                                    int(id), &doc.m_endSymbols, false);
            });
            EXPECT_EQ(off, 0) << "command " << id;
            ++compared;
        }
        root.close();
    }));
    EXPECT_EQ(compared, int(offered.size()) - (std::count(offered.begin(), offered.end(), own) ? 1 : 0));
}
