// The figure preview as the Connections page uses it: points picked, dragged
// and snapped with the mouse, the commands the page receives, the right-click
// menu, and previews with nothing to map.
#include "CommandRecorder.h"
#include "common/DiagramFixture.h"
#include "controls/CFigPreviewWnd.h"
#include "controls/PreviewColors.h"
#include "controls/PreviewMapping.h"
#include "core/Settings.h"
#include "document/CKavoDoc.h"
#include "graphics/BitmapHelpers.h"
#include "platform/CPainterDC.h"
#include "platform/GlobalMem.h"
#include "platform/SysColors.h"
#include "render/ArgbBitmaps.h"
#include "shapes/CConPtList.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {
constexpr int kPreviewId = 1500;
// The client starts inside the window's one-pixel border.
const QPoint kClient(1, 1);
using Commands = std::vector<std::pair<int, int>>;

// Answers the point menu itself: records what it offered, picks `answer`.
class CTestFigPreview : public CFigPreviewWnd {
public:
    using CFigPreviewWnd::CFigPreviewWnd;
    std::vector<std::vector<int>> menus;
    QPoint menuPos;
    int answer = 0;

protected:
    int TrackPointMenu(const std::vector<int>& commands, const QPoint& globalPos) override
    {
        menus.push_back(commands);
        menuPos = globalPos;
        return answer;
    }
};

struct FigPreviewTest : testing::Test {
    DiagramFixture fx;
    CKavoDoc& doc = fx.doc;
    QWidget page;
    CTestFigPreview* preview = new CTestFigPreview(&doc);
    CCommandRecorder recorder{&page};
    CConPtList points;

    FigPreviewTest()
    {
        points.AddConPt(CFltPoint(1024.f, 1024.f), "", 0, true, -1);   // the centre
        points.AddConPt(CFltPoint(0.f, 0.f), "", 0, true, -1);         // top left
        page.resize(260, 180);
        // A client of 200 x 140 inside the border.
        EXPECT_TRUE(preview->Create(QRect(10, 10, 202, 142), &page, kPreviewId));
        CFigProps props;
        props.Symbol = fx.boxSymbol;
        props.m_fill.m_crColor1 = RGB(255, 255, 160);
        preview->SetFig(props);
        preview->SetExtent(1000, 1000);
        preview->SetConPtList(&points);
        preview->SetPointEditMode(true);
        page.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
    // Where a point lies in the window, for the mouse.
    QPoint At(int index) const
    {
        CPoint p;
        EXPECT_TRUE(preview->GetPointDevicePos(index, p)) << index;
        return QPoint(p.x, p.y) + kClient;
    }
    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(preview, Qt::LeftButton, {}, from);
        QTest::mouseMove(preview, (from + to) / 2);
        QTest::mouseMove(preview, to);
        QTest::mouseRelease(preview, Qt::LeftButton, {}, to);
    }
};
} // namespace

TEST_F(FigPreviewTest, DraggingAPointPicksItMovesItAndTellsThePage)
{
    ASSERT_EQ(preview->GetDrawingRect(), CRect(35, 5, 165, 135));   // 1000 x 1000 fitted
    const QPoint start = At(0);
    Drag(start, start + QPoint(26, -13));
    EXPECT_EQ(preview->GetSelectedPoint(), 0);
    EXPECT_FALSE(preview->IsDragging());
    EXPECT_EQ(At(0), start + QPoint(26, -13));
    CPoint logical;
    ASSERT_TRUE(points.GetConPtPoint(points.GetIdAt(0), preview->GetExtentRect(), logical));
    EXPECT_EQ(logical, CPoint(700, 400));
    EXPECT_EQ(recorder.commands, (Commands{{kPreviewId, 101}, {kPreviewId, 100}}));
    SaveShot(&page, "figpreview_dragged");
}

TEST_F(FigPreviewTest, APointDraggedLessThanThePickWidthStays)
{
    const QPoint start = At(0);
    Drag(start, start + QPoint(3, 2));
    EXPECT_EQ(At(0), start);
    EXPECT_EQ(recorder.commands, (Commands{{kPreviewId, 101}}));
    // Pressing it again while picked sends nothing.
    Drag(start, start);
    EXPECT_EQ(recorder.commands.size(), 1u);
}

TEST_F(FigPreviewTest, APointDraggedOutsideStopsAtTheBorder)
{
    const QPoint start = At(0);
    Drag(start, QPoint(250, 300));
    EXPECT_EQ(At(0), QPoint(165, 135) + kClient);
    CPoint logical;
    ASSERT_TRUE(points.GetConPtPoint(points.GetIdAt(0), preview->GetExtentRect(), logical));
    EXPECT_EQ(logical, CPoint(1000, 1000));
}

TEST_F(FigPreviewTest, SnappingToSidesAndCentreLines)
{
    preview->SetGrid(0, 0, true);   // snap distance 6 x 1000 / 130 = 46
    const QPoint start = At(0);
    Drag(start, start + QPoint(-61, 60));   // near the left and bottom sides
    CPoint logical;
    ASSERT_TRUE(points.GetConPtPoint(points.GetIdAt(0), preview->GetExtentRect(), logical));
    EXPECT_EQ(logical, CPoint(0, 1000));
    SaveShot(&page, "figpreview_snapped");
    preview->SetSnapToCentre(true, false);
    Drag(At(0), At(0) + QPoint(30, -30));
    ASSERT_TRUE(points.GetConPtPoint(points.GetIdAt(0), preview->GetExtentRect(), logical));
    EXPECT_EQ(logical.x, 500);
}

TEST_F(FigPreviewTest, InSectionModeAClickPicksTheSectionUnderIt)
{
    CFigProps props;
    props.Symbol = fx.AddRowsSymbol();
    preview->SetFig(props);
    preview->SetPointEditMode(false);
    preview->SetSectionMode(true);
    const CRect draw = preview->GetDrawingRect();
    const int x = draw.CenterPoint().x;
    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(x, draw.top + draw.Height() / 2) + kClient);
    EXPECT_EQ(preview->GetSelectedSection(), 1);
    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(x, draw.top + draw.Height() / 2 + 3) + kClient);
    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(x, draw.bottom - 3) + kClient);
    EXPECT_EQ(preview->GetSelectedSection(), 2);
    EXPECT_EQ(recorder.commands, (Commands{{kPreviewId, 100}, {kPreviewId, 100}}));
    EXPECT_EQ(points.GetCount(), 2);   // no point work in section mode
    SaveShot(&page, "figpreview_section");
}

TEST_F(FigPreviewTest, TheRightClickMenuOffersWhatWasHit)
{
    preview->answer = CFigPreviewWnd::kCmdDeletePoint;
    QTest::mouseClick(preview, Qt::RightButton, {}, At(1));
    EXPECT_EQ(preview->GetSelectedPoint(), 1);
    EXPECT_EQ(preview->GetClickPos(), CPoint(0, 0));
    ASSERT_EQ(preview->menus.size(), 1u);
    EXPECT_EQ(preview->menus[0], (std::vector<int>{35813, 35814}));
    EXPECT_EQ(recorder.commands, (Commands{{kPreviewId, 101}, {35813, 0}}));
    // Outside the drawing rectangle and off every point: a menu without items.
    preview->answer = 0;
    QTest::mouseClick(preview, Qt::RightButton, {}, QPoint(5, 70));
    ASSERT_EQ(preview->menus.size(), 2u);
    EXPECT_TRUE(preview->menus[1].empty());
    // Inside: only "Add", the position in thousandths.
    preview->answer = CFigPreviewWnd::kCmdAddPoint;
    QTest::mouseClick(preview, Qt::RightButton, {}, QPoint(165, 70) + kClient);
    EXPECT_EQ(preview->menus.back(), (std::vector<int>{35814}));
    EXPECT_EQ(preview->GetClickPos(), CPoint(1000, 500));
    EXPECT_EQ(recorder.commands.back(), (std::pair<int, int>{35814, 0}));
    EXPECT_EQ(preview->menuPos, preview->mapToGlobal(QPoint(165, 70) + kClient) + QPoint(2, 2));   // just off the click
    // The first point is picked by a right click too.
    recorder.commands.clear();
    preview->answer = 0;
    QTest::mouseClick(preview, Qt::RightButton, {}, At(0));
    EXPECT_EQ(preview->GetSelectedPoint(), 0);
    EXPECT_EQ(recorder.commands, (Commands{{kPreviewId, 101}}));
}

// The menu belongs to point editing: a preview that only shows a figure, or
// edits no point list, offers nothing on a right click and tells nothing.
TEST_F(FigPreviewTest, WithoutPointEditingARightClickOffersNoMenu)
{
    const struct {
        bool pointEdit, withList;
    } cases[] = {{false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointEdit << c.withList);
        preview->SetPointEditMode(c.pointEdit);
        preview->SetConPtList(c.withList ? &points : nullptr);
        preview->answer = CFigPreviewWnd::kCmdAddPoint;
        QTest::mouseClick(preview, Qt::RightButton, {}, QPoint(100, 70));
        EXPECT_TRUE(preview->menus.empty());
        EXPECT_TRUE(recorder.commands.empty());
    }
}

// An extent is fitted at its own proportions, centred across or down.
TEST_F(FigPreviewTest, TheExtentIsFittedAndCentred)
{
    struct {
        int w, h;
        CRect draw;
    } cases[] = {{1000, 1000, {35, 5, 165, 135}}, {1000, 500, {10, 25, 190, 115}}, {500, 1000, {67, 5, 132, 135}},
                 {0, 500, {10, 5, 190, 135}}, {1000, 0, {10, 5, 190, 135}}};   // 0: fit the window
    for (const auto& c : cases) {
        preview->SetExtent(c.w, c.h);
        EXPECT_EQ(preview->GetDrawingRect(), c.draw) << c.w << "x" << c.h;
    }
}

// Around the drawing rectangle: a margin of 15 by 7 pixels, 10 by 5 while
// points or sections are edited (the fixture's 200 x 140 window).
TEST_F(FigPreviewTest, TheMarginFollowsTheEditingMode)
{
    struct {
        bool points, sections;
        CRect draw;
    } cases[] = {{false, false, {15, 7, 185, 133}}, {true, false, {10, 5, 190, 135}}, {false, true, {10, 5, 190, 135}}};
    preview->SetExtent(0, 0);
    for (const auto& c : cases) {
        preview->SetPointEditMode(c.points);
        preview->SetSectionMode(c.sections);
        EXPECT_EQ(preview->GetDrawingRect(), c.draw) << c.points << c.sections;
    }
}

// The figure of the page (its symbol in its fill) fills the drawing
// rectangle on the preview background; without a symbol or picture only the
// background shows.
TEST_F(FigPreviewTest, TheFigureIsDrawnOnTheBackground)
{
    CFigProps first;
    first.Symbol = fx.boxSymbol;
    first.m_fill.m_nKind = 1;
    first.m_fill.m_crColor1 = RGB(255, 255, 160);
    preview->SetFig(first);
    preview->SetPointEditMode(false);
    preview->SetExtent(1000, 500);
    const CRect draw = preview->GetDrawingRect();
    const QPoint inside = QPoint(draw.left + draw.Width() / 4, draw.top + draw.Height() / 4 * 3) + kClient;
    QImage shot = preview->grab().toImage();
    SaveShot(preview, "figpreview_figure");
    EXPECT_EQ(shot.pixel(inside), qRgb(255, 255, 160));
    const QRgb background = shot.pixel(3, 3);
    EXPECT_NE(background, qRgb(255, 255, 160));
    CFigProps none = first;
    none.Symbol = -1;
    preview->SetFig(none);
    shot = preview->grab().toImage();
    EXPECT_EQ(shot.pixel(inside), background);
}

// The figure's text shows only with show-text on.
TEST_F(FigPreviewTest, TheTextShowsWhenAskedFor)
{
    preview->SetPointEditMode(false);
    preview->SetText("WWWW", "");
    const CRect draw = preview->GetDrawingRect();
    const auto ink = [&] {
        const QImage shot = preview->grab().toImage();
        int dark = 0;
        for (int y = draw.top + 2; y < draw.bottom - 2; ++y)
            for (int x = draw.left + 2; x < draw.right - 2; ++x)
                dark += qGray(shot.pixel(QPoint(x, y) + kClient)) < 200;
        return dark;
    };
    EXPECT_EQ(ink(), 0);
    preview->SetShowText(true);
    EXPECT_GT(ink(), 5);
    SaveShot(preview, "figpreview_text");
    preview->SetShowText(false);
    EXPECT_EQ(ink(), 0);
}

// Without an extent (or with no room to draw) the preview maps no point:
// presses pick and drag nothing, instead of dividing by the zero sizes.
TEST_F(FigPreviewTest, NothingToMapNothingToHit)
{
    const QPoint centre = At(0);
    for (QSize extent : {QSize(0, 0), QSize(1000, 0)}) {
        preview->SetExtent(extent.width(), extent.height());
        CPoint p;
        EXPECT_FALSE(preview->GetPointDevicePos(0, p));
        Drag(centre, centre + QPoint(20, 20));
        EXPECT_EQ(preview->GetSelectedPoint(), -1);
        EXPECT_TRUE(recorder.commands.empty());
        preview->grab();
    }
    preview->SetExtent(1000, 1000);
    preview->resize(20, 10);   // deflated to nothing
    CPoint p;
    EXPECT_FALSE(preview->GetPointDevicePos(0, p));
    preview->grab();
}

TEST_F(FigPreviewTest, LongTextsAreCutAndAnEmptyOneShowsTheDefault)
{
    preview->SetText(std::string(5000, 'x'), "");
    EXPECT_EQ(preview->GetText().size(), 4095u);
    preview->SetText("", "");
    EXPECT_EQ(preview->GetText().find("<TEXT>\\sect <TEXT>"), 0u);
    preview->SetMultiSection(true);
    EXPECT_EQ(preview->GetExtentWidth(), 0);
    preview->SetText("", "");
    EXPECT_EQ(preview->GetText(), "<TEXT>");
}

// A label's text that needs more room than the window has makes its own
// size the extent, so the figure takes the text's proportions and the whole
// text shows; a text that fits, or one not shown, leaves the extent at 0.
TEST_F(FigPreviewTest, ATextTooLargeForTheWindowBecomesTheExtent)
{
    CFigProps props;
    props.Symbol = fx.boxSymbol;
    props.m_font.m_lf.lfHeight = -12;
    preview->SetFig(props);
    preview->SetPointEditMode(false);
    preview->SetMultiSection(true);
    const CRect window = preview->GetDrawingRect();
    const std::string wide(40, 'W');
    const struct {
        const std::string text;
        bool show, grows;
    } cases[] = {{wide, true, true}, {wide, false, false}, {"A", true, false}, {wide + "\\line " + wide, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + (c.show ? " shown" : ""));
        preview->SetShowText(c.show);
        preview->SetText(c.text, "");
        preview->grab();
        if (!c.grows) {
            EXPECT_EQ(preview->GetExtentRect(), CRect(0, 0, 0, 0));
            EXPECT_EQ(preview->GetDrawingRect(), window);
            continue;
        }
        const CRect extent = preview->GetExtentRect();
        EXPECT_GT(extent.Width(), window.Width());
        // Fitted at the text's proportions, across the whole width.
        const CRect draw = preview->GetDrawingRect();
        EXPECT_EQ(draw.Width(), window.Width());
        EXPECT_NEAR(double(draw.Height()) / draw.Width(), double(extent.Height()) / extent.Width(), 0.02);
    }
    preview->SetText(wide, "");
    SaveShot(preview, "figpreview_label_text");
}

// A picture drawn with the hot-zone switch on leaves its traced outline,
// mapped onto the drawing rectangle; another picture drops it. (The file
// dialogs' tests see it drawn.)
TEST_F(FigPreviewTest, APicturesHotZoneIsTracedOnce)
{
    const int savedSwitch = NonRectBounds;
    // Opaque in the middle half of a transparent picture.
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.fillRect(25, 25, 50, 50, Qt::black);
    }
    HGLOBAL first = ARGBBitmapToBlock(picture), second = ARGBBitmapToBlock(picture);
    CFigProps props;
    props.m_nGraphicType = 9;
    props.Graphic = first;
    preview->SetPointEditMode(false);
    NonRectBounds = 0;
    preview->SetFig(props);
    preview->grab();
    EXPECT_TRUE(preview->HotZoneOutline().empty());   // switch off: nothing traced
    NonRectBounds = 1;
    preview->grab();
    const std::vector<POINT> traced = preview->HotZoneOutline();
    ASSERT_GE(traced.size(), 4u);
    const CRect draw = preview->GetDrawingRect();
    for (const POINT& pt : traced) {
        EXPECT_NEAR(pt.x, draw.left + draw.Width() / 2, draw.Width() / 4 + 2) << pt.x << "," << pt.y;
        EXPECT_NEAR(pt.y, draw.top + draw.Height() / 2, draw.Height() / 4 + 2) << pt.x << "," << pt.y;
    }
    // Another look of the same picture keeps the outline; another picture drops it.
    props.m_fill.m_crColor1 = RGB(0, 128, 0);
    preview->SetFig(props);
    EXPECT_EQ(preview->HotZoneOutline().size(), traced.size());
    props.Graphic = second;
    preview->SetFig(props);
    EXPECT_TRUE(preview->HotZoneOutline().empty());
    preview->grab();
    ASSERT_EQ(preview->HotZoneOutline().size(), traced.size());

    props.Graphic = nullptr;
    props.m_nGraphicType = 0;
    preview->SetFig(props);
    GlobalFree(first);
    GlobalFree(second);
    NonRectBounds = savedSwitch;
}

TEST(FigPreviewPlainTest, WithoutADocumentItSaysNoPreview)
{
    QWidget page;
    page.resize(150, 100);
    auto* preview = new CFigPreviewWnd(nullptr);
    ASSERT_TRUE(preview->Create(QRect(5, 5, 140, 90), &page, kPreviewId));
    EXPECT_EQ(preview->GetDrawingRect(), CRect(1, 1, 137, 87));   // a pixel in from the 138 x 88 client
    page.show();
    SaveShot(&page, "figpreview_none");
    auto* font = new CFontPreviewWnd;
    ASSERT_TRUE(font->Create(QRect(5, 5, 140, 40), &page, kPreviewId + 1));
    LOGFONT lf;
    lf.lfHeight = -16;
    font->SetFont(lf);
    font->SetText("AaBbYy");
    SaveShot(font, "fontpreview");
}

// Both previews are child windows with a one-pixel border in the
// window-frame colour; what they paint lies inside it.
TEST(FigPreviewPlainTest, BothPreviewsHaveABorder)
{
    const COLORREF savedBackground = g_crPreviewBackground;
    g_crPreviewBackground = RGB(200, 220, 240);
    DiagramFixture fx;
    QWidget page;
    page.resize(200, 200);
    auto* figure = new CFigPreviewWnd(&fx.doc);
    ASSERT_TRUE(figure->Create(QRect(5, 5, 120, 80), &page, kPreviewId));
    auto* font = new CFontPreviewWnd;
    ASSERT_TRUE(font->Create(QRect(5, 100, 120, 40), &page, kPreviewId + 1));
    page.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
    for (QWidget* preview : {static_cast<QWidget*>(figure), static_cast<QWidget*>(font)}) {
        const QImage shot = preview->grab().toImage();
        const int r = shot.width() - 1, b = shot.height() - 1;
        for (const QPoint& at : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b), QPoint(r / 2, 0),
                                 QPoint(0, b / 2), QPoint(r, b / 2), QPoint(r / 2, b)})
            EXPECT_EQ(shot.pixel(at) & 0xFFFFFF, 0u) << at.x() << "," << at.y();
        for (const QPoint& at : {QPoint(1, 1), QPoint(r - 1, b - 1)})
            EXPECT_EQ(shot.pixel(at), qRgb(200, 220, 240)) << at.x() << "," << at.y();
    }
    EXPECT_EQ(figure->ClientSize(), QSize(118, 78));
    SaveShot(&page, "previews_bordered");
    g_crPreviewBackground = savedBackground;
}

TEST(PreviewMappingTest, DeviceAndLogicalPositions)
{
    const PreviewMapping map{CRect(10, 20, 110, 70), CSize(1000, 500)};
    struct {
        CPoint device;
        bool ok;
        CPoint logical;
    } cases[] = {{{10, 20}, true, {0, 0}}, {{110, 70}, true, {1000, 500}}, {{60, 45}, true, {500, 250}},
                 {{9, 20}, false, {}}, {{111, 45}, false, {}}, {{60, 71}, false, {}}};
    for (const auto& c : cases) {
        CPoint logical(-7, -7);
        EXPECT_EQ(map.DeviceToLogical(c.device, logical), c.ok) << c.device.x << "," << c.device.y;
        if (c.ok) {
            EXPECT_EQ(logical, c.logical);
            CPoint back;
            ASSERT_TRUE(map.LogicalToDevice(logical, back));
            EXPECT_EQ(back, c.device);
        }
    }
}

// A drawing rectangle or an extent without width or height converts
// nothing (the divisions by w and W would be by zero).
TEST(PreviewMappingTest, EmptyMappingsRefuse)
{
    const PreviewMapping empties[] = {{CRect(10, 10, 10, 50), CSize(100, 100)},
                                      {CRect(10, 10, 50, 10), CSize(100, 100)},
                                      {CRect(10, 10, 50, 50), CSize(0, 100)},
                                      {CRect(10, 10, 50, 50), CSize(100, 0)}};
    for (const PreviewMapping& map : empties) {
        CPoint out(3, 3);
        EXPECT_FALSE(map.DeviceToLogical(CPoint(10, 10), out));
        EXPECT_FALSE(map.LogicalToDevice(CPoint(0, 0), out));
        EXPECT_EQ(out, CPoint(3, 3));
        EXPECT_EQ(PreviewSnapDistance(map, 4), 0);
        EXPECT_EQ(SnapPreviewPoint(map, PreviewSnap{0, 0, true}, 4, CPoint(1, 1)), CPoint(1, 1));
    }
}

TEST(PreviewMappingTest, SnapsToGridSidesAndCentre)
{
    const PreviewMapping map{CRect(0, 0, 100, 100), CSize(1000, 1000)};   // snap distance 60
    ASSERT_EQ(PreviewSnapDistance(map, 4), 60);
    struct {
        PreviewSnap snap;
        CPoint in, out;
    } cases[] = {
        {{0, 0, true}, {55, 940}, {0, 1000}},
        {{0, 0, true}, {61, 559}, {61, 500}},
        {{0, 0, false}, {55, 940}, {55, 940}},
        {{100, 100, true}, {149, 951}, {100, 1000}},   // the grid wins over the sides
        {{300, 300, false}, {640, 360}, {500, 500}},   // anchored at the centre: 200, 500, 800
        {{0, 0, false, true, true}, {10, 990}, {500, 500}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnapPreviewPoint(map, c.snap, 4, c.in), c.out) << c.in.x << "," << c.in.y;
}

TEST(PreviewMappingTest, ClickPositionsInThousandths)
{
    const CRect r(10, 10, 110, 60);
    EXPECT_EQ(ThousandthsInRect(r, CPoint(10, 10)), CPoint(0, 0));
    EXPECT_EQ(ThousandthsInRect(r, CPoint(110, 60)), CPoint(1000, 1000));
    EXPECT_EQ(ThousandthsInRect(r, CPoint(35, 20)), CPoint(250, 200));
    EXPECT_EQ(ThousandthsInRect(CRect(5, 5, 5, 5), CPoint(9, 9)), CPoint(0, 0));
}

// The selected section, the first one included, is outlined in the
// highlight colour; with none selected nothing is.
TEST_F(FigPreviewTest, TheSelectedSectionIsOutlined)
{
    CFigProps props;
    props.Symbol = fx.AddRowsSymbol();
    preview->SetFig(props);
    preview->SetPointEditMode(false);
    preview->SetSectionMode(true);
    const QRgb highlight = QColor(GetRValue(GetSysColor(COLOR_HIGHLIGHT)), GetGValue(GetSysColor(COLOR_HIGHLIGHT)),
                                  GetBValue(GetSysColor(COLOR_HIGHLIGHT))).rgb();
    const auto outlined = [&] {
        const QImage shot = preview->grab().toImage();
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                count += shot.pixel(x, y) == highlight;
        return count;
    };
    for (int section : {0, 2}) {
        preview->SetSelectedSection(section);
        EXPECT_GT(outlined(), 20) << section;
    }
    SaveShot(preview, "figpreview_section_outlined");
    preview->SetSelectedSection(-1);
    EXPECT_EQ(outlined(), 0);
}
