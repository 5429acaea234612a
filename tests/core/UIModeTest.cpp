// The UI-mode switch, the colour-name table, grid rounding, placement and the
// grid and dotted-rectangle drawing.
#include "core/AppContext.h"
#include "core/ColorNames.h"
#include "graphics/DrawGrid.h"
#include "graphics/DrawHelpers.h"
#include "core/Settings.h"
#include "core/UIMode.h"
#include "platform/CPainterDC.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Records each style, deselect and text-index call as a string in calls, so tests can compare
// which calls came and in what order; selection and showingConPts are the states the mode code
// reads.
class FakeDoc : public IActiveDocument {
public:
    bool SetCurConStyle(int i) override { calls.push_back("con " + std::to_string(i)); return true; }
    bool SetCurFigStyle(int i) override { calls.push_back("fig " + std::to_string(i)); return true; }
    bool SetCurLblStyle(int i) override { calls.push_back("lbl " + std::to_string(i)); return true; }
    bool HasSelection() const override { return selection; }
    // DeselectAll and OnDeselectAll both clear the selection but log different names, which shows
    // which route the mode code took.
    void DeselectAll() override { calls.push_back("deselect"); selection = false; }
    void OnDeselectAll() override { calls.push_back("OnDeselectAll"); selection = false; }
    void ClearTextObjIndex() override { calls.push_back("cleartext"); }
    bool IsShowingConPts() const override { return showingConPts; }
    void SetShowingConPts() override { showingConPts = true; }

    std::vector<std::string> calls;
    bool selection = false;
    bool showingConPts = false;
};

// textEditMode and cursorOver decide whether a label placement is made pending; the editor reports
// a selection whenever asked.
class FakeView : public IActiveView {
public:
    void OnClearFeedback() override { calls.push_back("clearfeedback"); }
    void EndRubberFigure(bool, bool) override { calls.push_back("endrubber"); }
    bool InTextEditMode() const override { return textEditMode; }
    bool IsCursorOverView() const override { return cursorOver; }
    void SetPendingPlacement() override { calls.push_back("pending"); }
    bool IsTextEditorOpen() const override { return editorOpen; }
    bool HasTextEditorSelection() const override { return true; }
    void CloseTextEditor() override { calls.push_back("closeeditor"); editorOpen = false; }
    void SetFocus() override { calls.push_back("focus"); }

    std::vector<std::string> calls;
    bool textEditMode = false;
    bool cursorOver = true;
    bool editorOpen = false;
};

// Hands out its own document and view, counts document refreshes, collects style-bar ids and keeps
// the last status text.
class FakeContext : public IAppContext {
public:
    IActiveDocument* GetActiveDocument() override { return &doc; }
    IActiveView* GetActiveView() override { return &view; }
    void UpdateAllDocuments() override { ++updates; }
    bool SelectStyleBarCommand(int id) override { styleBarIds.push_back(id); return true; }
    void SetStatusBarText(const std::string& t) override { status = t; }

    FakeDoc doc;
    FakeView view;
    int updates = 0;
    std::vector<int> styleBarIds;
    std::string status;
};

// Installs the fake context for each test and removes it afterwards, so tests outside this fixture
// run with no context.
class UIModeTest : public ::testing::Test {
protected:
    void SetUp() override { SetAppContext(&ctx); }
    void TearDown() override { SetAppContext(nullptr); }
    FakeContext ctx;
};
} // namespace

TEST_F(UIModeTest, CreateModeFollowsTheStyleKind)
{
    // In mode 2 the command id picks the style. 37600 plus 4 ends in mode 3 with label style 4 and
    // style-bar id 37604, 37100 plus 2 ends in mode 4 with connector style 2, and 36600 plus 7
    // ends in mode 2 with figure style 7.
    EnterUIMode(2, 37600 + 4);
    EXPECT_EQ(g_nUIMode, 3);
    EXPECT_EQ(ctx.doc.calls, (std::vector<std::string>{"lbl 4"}));
    EXPECT_EQ(ctx.styleBarIds.back(), 37604);
    // Step 8 goes by the mode as asked (2): the text editor is closed.
    EXPECT_EQ(ctx.view.calls, (std::vector<std::string>{"closeeditor", "focus"}));

    ctx.doc.calls.clear();
    EnterUIMode(2, 37100 + 2);
    EXPECT_EQ(g_nUIMode, 4);
    EXPECT_EQ(ctx.doc.calls, (std::vector<std::string>{"con 2"}));

    ctx.doc.calls.clear();
    ctx.doc.selection = true;
    // With a selection present, choosing a figure style also deselects, after the style is set.
    EnterUIMode(2, 36600 + 7);
    EXPECT_EQ(g_nUIMode, 2);
    EXPECT_EQ(ctx.doc.calls, (std::vector<std::string>{"fig 7", "deselect"}));

    // An id matching none of the style kinds falls back to mode 0.
    EnterUIMode(2, 12);
    EXPECT_EQ(g_nUIMode, 0);
}

// A label style chosen while the view waits for text, with the pointer over
// it, places the label at the next press; otherwise nothing is pending.
TEST_F(UIModeTest, ALabelStyleInTextEntryOverTheViewIsPending)
{
    const struct {
        bool textEditMode, cursorOver, pending;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        ctx.view.calls.clear();
        ctx.view.textEditMode = c.textEditMode;
        ctx.view.cursorOver = c.cursorOver;
        EnterUIMode(2, 37600 + 1);
        const auto& calls = ctx.view.calls;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "pending"), c.pending ? 1 : 0)
            << c.textEditMode << c.cursorOver;
    }
}

TEST_F(UIModeTest, ConnectorModeNeedsAConnectorStyle)
{
    SelectMode = 1;
    // Asking for mode 4 with a figure-style id sets no style, sends 0 to the style bar and lands
    // in mode 0.
    EnterUIMode(4, 36600);
    EXPECT_EQ(g_nUIMode, 0);
    EXPECT_EQ(SelectMode, 1);   // the fall-back to 0 comes after the select-mode bookkeeping
    EXPECT_TRUE(ctx.doc.calls.empty());
    EXPECT_EQ(ctx.styleBarIds.back(), 0);
    EnterUIMode(4, 37100 + 11);
    EXPECT_EQ(g_nUIMode, 4);
    EXPECT_EQ(ctx.doc.calls, (std::vector<std::string>{"con 11"}));
}

TEST_F(UIModeTest, SelectModesAreRemembered)
{
    EnterUIMode(4, 37100);
    ctx.view.calls.clear();
    // Entering select mode 1 clears the view's feedback, ends the rubber figure and clears the
    // document's text index.
    EnterUIMode(1, 0);
    EXPECT_EQ(SelectMode, 1);
    EXPECT_EQ(ctx.view.calls, (std::vector<std::string>{"clearfeedback", "endrubber"}));
    EXPECT_EQ(ctx.doc.calls.back(), "cleartext");
    EnterUIMode(5, 0);
    EnterUIMode(6, 0);
    // After modes 5 and 6 the mode reads 1 again, matching SelectMode.
    EXPECT_EQ(g_nUIMode, 1);

    ctx.doc.calls.clear();
    EnterUIMode(3, 0);
    // Coming from select-text: the label style is kept.
    EXPECT_EQ(ctx.doc.calls, (std::vector<std::string>{"OnDeselectAll"}));
    EnterUIMode(0, 0);
    ctx.doc.calls.clear();
    // Entered from mode 0, mode 3 also resets the label style to -1 after deselecting.
    EnterUIMode(3, 0);
    EXPECT_EQ(ctx.doc.calls, (std::vector<std::string>{"OnDeselectAll", "lbl -1"}));
}

TEST_F(UIModeTest, ConnectionPointModeRefreshesAndRestoreSelect)
{
    ShowConnectionPoints = 0;
    // With connection points hidden, entering mode 7 refreshes all documents twice, marks the
    // document as showing them and deselects through OnDeselectAll.
    EnterUIMode(7, 0);
    EXPECT_EQ(g_nUIMode, 7);
    EXPECT_EQ(ctx.updates, 2);
    EXPECT_TRUE(ctx.doc.showingConPts);
    EXPECT_EQ(ctx.doc.calls.back(), "OnDeselectAll");
    EnterUIMode(6, 0);
    EXPECT_EQ(ctx.updates, 3);   // leaving mode 7 refreshes too
    EXPECT_EQ(g_nUIMode, 0);

    ctx.doc.selection = true;
    // With a selection, RestoreSelectMode deselects through DeselectAll; from mode 5 it ends in
    // mode 0.
    RestoreSelectMode();
    EXPECT_EQ(ctx.doc.calls.back(), "deselect");
    EnterUIMode(5, 0);
    RestoreSelectMode();
    EXPECT_EQ(g_nUIMode, 0);

    ctx.view.editorOpen = true;
    EXPECT_TRUE(IsActiveViewEditingText());
    EXPECT_TRUE(HasActiveViewTextSelection());
    const std::string name = "Process", desc = "A step";
    // ShowItemInfoInStatusBar joins the name and description with ": "; the Alt form, given an
    // empty description, shows the name alone.
    ShowItemInfoInStatusBar(&name, &desc);
    EXPECT_EQ(ctx.status, "Process: A step");
    const std::string none;
    ShowItemInfoInStatusBarAlt(&name, &none);
    EXPECT_EQ(ctx.status, "Process");
    ShowItemInfoInStatusBar(nullptr, &desc); // no item: the pane keeps its text
    EXPECT_EQ(ctx.status, "Process");
}

TEST(UIModeNoContext, WorksWithoutDocumentOrView)
{
    // With no context installed, the mode still changes to 3, view queries answer false and
    // RestoreSelectMode ends in 0.
    EnterUIMode(2, 37600);
    EXPECT_EQ(g_nUIMode, 3);
    EXPECT_FALSE(IsActiveViewEditingText());
    RestoreSelectMode();
    EXPECT_EQ(g_nUIMode, 0);
}

TEST(ColorNames, TableAndLookup)
{
    // Entry 0 is the default; the named keywords start at index 24.
    const NamedColorRecord* t = GetNamedColorTable();
    EXPECT_STREQ(t[0].name, "Black and white (default)");
    EXPECT_STREQ(t[24].name, "AliceBlue");
    EXPECT_STREQ(t[164].name, "YellowGreen");
    COLORREF a = 1, b = 1;
    // A hit returns 1 and fills both colours; the keyword entry's second colour is 0, while "Fire
    // Brick" is a separate entry with its own pair.
    EXPECT_EQ(FindNamedColor("Firebrick", &a, &b), 1);
    EXPECT_EQ(a, RGB(0xB2, 0x22, 0x22));
    EXPECT_EQ(b, 0u);
    EXPECT_EQ(FindNamedColor("Fire Brick", &a, &b), 1);
    EXPECT_EQ(a, 0x4444DBu);
    EXPECT_EQ(b, 0x17177Bu);
    b = 5;
    // Lookup is case-sensitive: "firebrick" is not found, and the second colour is set to 0 rather
    // than left at 5.
    EXPECT_EQ(FindNamedColor("firebrick", &a, &b), 0);
    EXPECT_EQ(b, 0u);
    EXPECT_EQ(FindNamedColor("Transparent", &a, &b), 1);
    EXPECT_EQ(a, 0xFFFFFFu);
    // Every named colour agrees with the standard keyword's value, in
    // alphabetical order.
    for (int i = 24; i < kNamedColorCount; ++i) {
        if (i > 24) {
            EXPECT_LT(std::strcmp(t[i - 1].name, t[i].name), 0) << t[i].name;
        }
        // Transparent takes part only in the order check, not in the QColor comparison.
        if (std::strcmp(t[i].name, "Transparent") == 0)
            continue;
        QColor c = QColor::fromString(QString::fromLatin1(t[i].name).toLower());
        ASSERT_TRUE(c.isValid()) << t[i].name;
        EXPECT_EQ(t[i].first, RGB(c.red(), c.green(), c.blue())) << t[i].name;
    }
}

TEST(GridRound, RealAndInt)
{
    EXPECT_EQ(GridRoundInt(true, 64, 32), 32);
    EXPECT_EQ(GridRoundInt(false, 64, 32), -32);
    EXPECT_EQ(GridRoundInt(true, 70, 32), 26);
    EXPECT_EQ(GridRoundInt(false, 70, 32), -6);
    // Negative values round to the grid line below, as the real version does.
    EXPECT_EQ(GridRoundInt(true, -70, 32), 6);
    EXPECT_EQ(GridRoundInt(false, -70, 32), -26);
    EXPECT_DOUBLE_EQ(GridRoundReal(true, -70, 32), 6);    // floor: -96 + 32 + 70
    EXPECT_DOUBLE_EQ(GridRoundReal(false, -70, 32), -26);
    EXPECT_DOUBLE_EQ(GridRoundReal(true, 70, 32), 26);
    EXPECT_DOUBLE_EQ(GridRoundReal(false, 64, 32), -32);
    EXPECT_EQ(GridRoundInt(true, 5, 0), 0);
    // A negative value on a grid line moves a whole step either way.
    EXPECT_EQ(GridRoundInt(true, -64, 32), 32);
    EXPECT_EQ(GridRoundInt(false, -64, 32), -32);
}

TEST(DrawHelpers, PositionsAndPlacement)
{
    // A fraction of 255 out of 255 lands exactly on the end point.
    POINT p = InterpolatePoint255(255, POINT{0, 0}, POINT{100, -50});
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, -50);
    // 50 of 100 scales to 127.5 and gives 128; a point past the end is held at 255, and a
    // zero-length span gives 0.
    EXPECT_EQ(GradientPosition255(POINT{50, 0}, POINT{0, 0}, POINT{100, 0}), 128);
    EXPECT_EQ(GradientPosition255(POINT{0, 300}, POINT{0, 0}, POINT{0, 100}), 255);
    EXPECT_EQ(GradientPosition255(POINT{0, 0}, POINT{0, 0}, POINT{0, 0}), 0);
    int x = -1, y = -1;
    // x 60 is 50 of the 100 units from 10 to 110, and gives 127.
    RectPosition255(60, 0, RECT{10, 0, 110, 0}, &x, &y);
    EXPECT_EQ(x, 127);
    EXPECT_EQ(y, 0);
    // 0x120 is accepted and 0x11F, just below it, is not.
    EXPECT_TRUE(IsPrintableChar(0x120));
    EXPECT_FALSE(IsPrintableChar(0x11F));
    LOGFONT lf;
    lf.lfWeight = 700;
    InitDefaultLogFont(lf);
    EXPECT_EQ(lf.lfWeight, 0);
    EXPECT_EQ(lf.lfHeight, -8);

    const CRect mainWnd(0, 0, 1000, 800), desktop(0, 0, 1200, 900);
    CRect rc(990, 790, 1090, 890);
    // The rect overhangs the 1000 by 800 main window, so it is moved back until its right and
    // bottom edges sit 5 inside: right edge 995, left edge 895.
    EXPECT_TRUE(KeepRectInArea(rc, mainWnd, desktop));
    EXPECT_EQ(rc, CRect(895, 695, 995, 795));
    CRect big(0, 0, 2000, 100);
    KeepRectInArea(big, mainWnd, desktop);
    EXPECT_EQ(big.left, 0);

    CRect wnd(0, 0, 100, 50);
    // The window goes 10 to the right of the target, at 210, top-aligned with it; when that would
    // cross the main window's right edge, it goes 10 to the left instead, ending at 870.
    EXPECT_TRUE(PositionRectNear(wnd, CRect(100, 100, 200, 200), mainWnd, desktop));
    EXPECT_EQ(wnd, CRect(210, 100, 310, 150));
    CRect nearEdge(0, 0, 100, 50);
    PositionRectNear(nearEdge, CRect(880, 100, 995, 200), mainWnd, desktop);
    EXPECT_EQ(nearEdge, CRect(770, 100, 870, 150));   // left of it
}

TEST(DrawGrid, LinesDotsAndDottedRect)
{
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        CPainterDC dc(&img);
        // In dot mode the dots at grid crossings are black whatever colour is passed, and the
        // pixel beside one stays white.
        DrawGrid(&dc, RECT{0, 0, 40, 40}, RGB(255, 0, 0), true, 10, 10);
    }
    EXPECT_EQ(img.pixel(10, 10) & 0xFFFFFF, 0x000000u);   // black dots, not the grid colour
    EXPECT_EQ(img.pixel(11, 10) & 0xFFFFFF, 0xFFFFFFu);
    img.fill(Qt::white);
    {
        CPainterDC dc(&img);
        // In line mode the line at x 20 takes the grid colour, while the cells between lines stay
        // white.
        DrawGrid(&dc, RECT{0, 0, 40, 40}, RGB(255, 0, 0), false, 10, 10);
    }
    EXPECT_EQ(img.pixel(20, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(img.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);

    img.fill(Qt::black);
    {
        CPainterDC dc(&img);
        // Kind 2 inverts what lies beneath, so black under the outline turns white and the inside
        // is left unpainted.
        DrawDottedRect(&dc, RECT{5, 5, 30, 30}, 2);
    }
    EXPECT_EQ(img.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);   // inverted
    EXPECT_EQ(img.pixel(15, 15) & 0xFFFFFF, 0x000000u); // hollow
}

// Kind 0 is the light grey outline, 1 black, any other value its own colour.
TEST(DrawGrid, DottedRectColourByKind)
{
    const struct {
        COLORREF kind;
        QRgb pixel;
    } cases[] = {{0, 0xC0C0C0}, {1, 0x000000}, {RGB(0, 0, 255), 0x0000FF}};
    for (const auto& c : cases) {
        QImage img(40, 40, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            CPainterDC dc(&img);
            DrawDottedRect(&dc, RECT{5, 5, 30, 30}, c.kind);
        }
        EXPECT_EQ(img.pixel(5, 5) & 0xFFFFFF, c.pixel) << c.kind;
        EXPECT_EQ(img.pixel(15, 15) & 0xFFFFFF, 0xFFFFFFu) << c.kind;
    }
}

TEST(DrawHelpers, LogFontMetrics)
{
    LOGFONT lf;
    InitDefaultLogFont(lf);
    lf.lfHeight = -12;   // points
    int twelve = 0, line = 0, ascent = 0;
    // twelve must be exactly twelve line heights, and the line must be taller than the ascent.
    ASSERT_TRUE(GetLogFontMetrics(lf, &twelve, &line, &ascent));
    EXPECT_GT(ascent, 0);
    EXPECT_GT(line, ascent);
    EXPECT_EQ(twelve, 12 * line);
    // 12 points are 42 logical units: the line is about that tall.
    EXPECT_GT(line, 30);
    EXPECT_LT(line, 70);
}

namespace {
class ScreenContext : public FakeContext {
public:
    bool GetMainWindowRect(CRect& rc) override { rc = CRect(0, 0, 1000, 800); return true; }
    bool GetDesktopRect(CRect& rc) override { rc = CRect(0, 0, 1200, 900); return true; }
};
} // namespace

TEST(DrawHelpers, PlacementAgainstTheMainWindow)
{
    CRect rc(990, 790, 1090, 890);
    // Before a context is installed there is no main window, so the call reports false and leaves
    // rc where it was.
    EXPECT_FALSE(KeepRectInMainWnd(rc));   // no main window: unmoved
    ScreenContext ctx;
    SetAppContext(&ctx);
    EXPECT_TRUE(KeepRectInMainWnd(rc));
    EXPECT_EQ(rc, CRect(895, 695, 995, 795));
    CRect wnd(0, 0, 100, 50);
    EXPECT_TRUE(PositionDlgNearRect(wnd, CRect(100, 100, 200, 200)));
    EXPECT_EQ(wnd.left, 210);
    // Removed again so that later tests do not see a context pointing at this local.
    SetAppContext(nullptr);
}
