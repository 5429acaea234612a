// The figure Properties sheet's General page as a user reaches it: a diagram
// opened from its file in the main window, a figure clicked, Figures >
// Properties... chosen from the menu bar. The Fill button turns the fill on
// and off, the dimension fields follow the figure's locks, and one picture file
// given to figure after figure is stored once.
#include "FigSheetFixture.h"
#include "ModalDriver.h"

#include "app/AppSeams.h"
#include "app/ui/CKavoDocTemplate.h"
#include "app/ui/FigSheetCommandsUi.h"
#include "common/DocText.h"
#include "controls/ui/CommandRecorder.h"
#include "core/UIMode.h"
#include "core/Units.h"
#include "dialogs/sheets/CFTabGeneral.h"
#include "document/FigPropValues.h"
#include "editing/ui/CKavoView.h"
#include "frame/ui/CCommandRegistry.h"
#include "frame/ui/CMainFrame.h"
#include "platform/GlobalMem.h"
#include "undo/UndoCodes.h"

#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>
#include <tuple>
#include <vector>

namespace {
constexpr COLORREF kRed = 0x0404FC;     // the palette's red
constexpr COLORREF kGreen = 0x047C04;   // the palette's green
constexpr int kFigProperties = 33054;

struct FigGeneralPageTest : testing::Test {
    QTemporaryDir dir;
    CRecordingPrompt prompt;
    DiagramFixture fx;   // outlives the windows
    CMainFrame frame;
    std::unique_ptr<CKavoDocTemplate> docs;
    CKavoView* view = nullptr;
    CKavoDoc* doc = nullptr;
    std::string saved;
    int opened = 0;
    int metric = Metric;

    void SetUp() override
    {
        Metric = 0;
        g_nUIMode = 0;
        SetScreenPixelHeightForTest(768);
        SetDocumentLoader([](CKavoDoc& d, const std::string& path) { return d.OnOpenDocument(path); });
        docs = std::make_unique<CKavoDocTemplate>([this] { return &frame; });
        docs->InstallSeams();
        RegisterFigureSheetCommands(frame.Commands(), &frame);
        frame.resize(1000, 760);
        frame.show();
    }
    void TearDown() override
    {
        Close();
        docs.reset();
        ResetAppSeams();
        SetDocumentLoader(nullptr);
        SetScreenPixelHeightForTest(0);
        Metric = metric;
    }
    // The fixture's diagram written to a file of its own and opened from
    // it, its top left corner in sight.
    void Open()
    {
        const std::string path = QDir(dir.path()).filePath(QString("d%1.kvd").arg(++opened)).toStdString();
        ASSERT_TRUE(fx.doc.OnSaveDocument(path));
        ASSERT_TRUE(AppSeams().openDocumentFile(path));
        view = docs->ActiveView();
        ASSERT_NE(view, nullptr);
        doc = view->GetDocument();
        ASSERT_TRUE(view->ZoomToPercent(100));
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
        QApplication::processEvents();
        saved = DocText(*doc);
    }
    // The diagram's window closes without asking.
    void Close()
    {
        if (doc)
            doc->SetModifiedFlag(false);
        frame.MdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        doc = nullptr;
        view = nullptr;
    }
    CFigure* Named(const std::string& text) const
    {
        CFigure* found = nullptr;
        doc->ForEachFigure([&](CFigure* f) {
            if (f->m_strText == text)
                found = f;
        });
        return found;
    }
    // A click on the figure's middle, with Shift to add it to the selection.
    void ClickOn(const std::string& text, Qt::KeyboardModifiers mods = {})
    {
        CFigure* f = Named(text);
        ASSERT_NE(f, nullptr) << text;
        const CPoint c = view->LogicalPtToClient(f->m_rect.CenterPoint());
        QWidget* vp = view->viewport();
        ASSERT_TRUE(vp->rect().contains(QPoint(c.x, c.y)));
        QTest::mouseClick(vp, Qt::LeftButton, mods, QPoint(c.x, c.y));
        ASSERT_TRUE(f->m_bSelected) << text;
    }
    // Figures > Properties... from the menu bar; `act` runs on the sheet's
    // General page, then `button` is pressed.
    void RunProperties(std::function<void(CFPTabSheet&)> act, int button)
    {
        QMenu* figures = frame.FindTopMenu("F&igures");
        ASSERT_NE(figures, nullptr);
        QMenuBar* bar = frame.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(figures->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(figures));
        QAction* item = frame.Commands().Action(kFigProperties);
        ASSERT_TRUE(figures->actions().contains(item));
        ASSERT_TRUE(item->isEnabled());
        bool shown = false;
        WhenModalShows<CFPTabSheet>([&](CFPTabSheet& s) {
            shown = true;
            FigSheetTest::ShowPage(s, "General");
            act(s);
            SaveShot(&s, testing::UnitTest::GetInstance()->current_test_info()->name());
            FigSheetTest::ClickButton(s, button);
        });
        QTest::mouseClick(figures, Qt::LeftButton, {}, figures->actionGeometry(item).center());
        EXPECT_TRUE(shown);
    }
};
} // namespace

// The Fill button's no-colour entry turns the fill off; any other colour
// turns it on with that colour, whatever kind of fill it was. One undo step
// gives the saved diagram back.
TEST_F(FigGeneralPageTest, FillButtonTurnsTheFillOnWithTheColourChosen)
{
    const struct {
        int kind;          // the figure's fill at opening
        COLORREF chosen;
        int wantKind;
        COLORREF wantColor;
    } cases[] = {
        {0, kRed, 1, kRed},                    // off: on, with the colour chosen
        {1, kRed, 1, kRed},
        {2, kRed, 2, kRed},                    // a gradient stays one
        {1, kPaletteNoColor, 0, kGreen},       // off, its colour kept
    };
    CFigure* a = fx.AddBox(256, 256, 512, 256, "A", kGreen);
    fx.AddBox(1024, 256, 512, 256, "B");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << std::hex << c.chosen);
        a->m_props.m_fill.m_nKind = c.kind;
        Open();
        ClickOn("A");
        RunProperties(
            [&](CFPTabSheet& s) {
                auto* shadow = FigSheetTest::Item(s, CFTabGeneral::IDC_SHADOW);
                FigSheetTest::PickColor(s, CFTabGeneral::IDC_FILL_COLOR, c.chosen);
                // A drop shadow needs a fill to fall from.
                EXPECT_EQ(shadow->isEnabled(), c.wantKind != 0);
            },
            IDOK);
        const CFillSpec& fill = Named("A")->m_props.m_fill;
        EXPECT_EQ(fill.m_nKind, c.wantKind);
        EXPECT_EQ(fill.m_crColor1, c.wantColor);
        EXPECT_EQ(Named("B")->m_props.m_fill.m_nKind, 1);
        EXPECT_NE(DocText(*doc), saved);
        doc->UndoLastStep();
        EXPECT_EQ(DocText(*doc), saved);
        Close();
    }
}

// With several figures the chosen colour reaches each one's own fill: an
// unfilled figure turns solid, a gradient stays a gradient, and the
// no-colour entry turns them all off.
TEST_F(FigGeneralPageTest, FillButtonKeepsEachSelectedFiguresKindOfFill)
{
    const struct {
        int kindA, kindB;
        COLORREF chosen;
        int wantA, wantB;
    } cases[] = {
        {0, 2, kRed, 1, 2},
        {2, 0, kRed, 2, 1},
        {0, 3, kRed, 1, 3},
        {2, 1, kPaletteNoColor, 0, 0},
    };
    CFigure* a = fx.AddBox(256, 256, 512, 256, "A", kGreen);
    CFigure* b = fx.AddBox(1024, 256, 512, 256, "B", kGreen);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kindA << " " << c.kindB << " " << std::hex << c.chosen);
        a->m_props.m_fill.m_nKind = c.kindA;
        b->m_props.m_fill.m_nKind = c.kindB;
        Open();
        ClickOn("A");
        ClickOn("B", Qt::ShiftModifier);
        RunProperties([&](CFPTabSheet& s) { FigSheetTest::PickColor(s, CFTabGeneral::IDC_FILL_COLOR, c.chosen); },
                      IDOK);
        EXPECT_EQ(Named("A")->m_props.m_fill.m_nKind, c.wantA);
        EXPECT_EQ(Named("B")->m_props.m_fill.m_nKind, c.wantB);
        if (c.chosen == kRed) {
            EXPECT_EQ(Named("A")->m_props.m_fill.m_crColor1, kRed);
            EXPECT_EQ(Named("B")->m_props.m_fill.m_crColor1, kRed);
        }
        doc->UndoLastStep();
        EXPECT_EQ(DocText(*doc), saved);
        Close();
    }
}

// Several choices on the Fill button in one sheet come to what the last one
// says: a colour after no colour gives each figure the colour and keeps its
// own kind of fill (a gradient keeps every value of it, an unfilled figure
// turns solid); no colour last turns them all off. Apply in between changes
// nothing of that. One undo step gives the saved diagram back.
TEST_F(FigGeneralPageTest, TheFillButtonsLastChoiceDecidesForEachFigure)
{
    const struct {
        int kindA, kindB;
        std::vector<COLORREF> choices;
        bool applyFirst;
        int wantA, wantB;
    } cases[] = {
        {0, 2, {kRed, kPaletteNoColor, kRed}, false, 1, 2},
        {0, 3, {kRed, kPaletteNoColor, kRed}, true, 1, 3},
        {2, 0, {kPaletteNoColor, kRed}, false, 2, 1},
        {3, 2, {kPaletteNoColor, kGreen, kPaletteNoColor, kRed}, false, 3, 2},
        {0, 2, {kRed, kPaletteNoColor}, false, 0, 0},
        {2, 1, {kPaletteNoColor}, true, 0, 0},
    };
    CFigure* a = fx.AddBox(256, 256, 512, 256, "A", kGreen);
    CFigure* b = fx.AddBox(1024, 256, 512, 256, "B", kGreen);
    for (CFigure* f : {a, b}) {
        // Gradient values of their own, none of them the defaults.
        CFillSpec& g = f->m_props.m_fill;
        g.m_crColor2 = 0x00C0FF;
        g.m_nAngle = 135;
        g.m_nVariant = 1;
        g.m_nIntensity = 70;
        g.m_nGrowth = 40;
        g.m_nCentreX = 30;
        g.m_nCentreY = 60;
        g.m_nGamma = 1;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kindA << " " << c.kindB << " apply " << c.applyFirst << " choices "
                                        << c.choices.size());
        a->m_props.m_fill.m_nKind = c.kindA;
        b->m_props.m_fill.m_nKind = c.kindB;
        Open();
        const CFillSpec fillA = Named("A")->m_props.m_fill, fillB = Named("B")->m_props.m_fill;
        ClickOn("A");
        ClickOn("B", Qt::ShiftModifier);
        RunProperties(
            [&](CFPTabSheet& s) {
                for (size_t i = 0; i < c.choices.size(); ++i) {
                    FigSheetTest::PickColor(s, CFTabGeneral::IDC_FILL_COLOR, c.choices[i]);
                    if (c.applyFirst && i == 0)
                        FigSheetTest::ClickButton(s, ID_APPLY_NOW);
                }
            },
            IDOK);
        const COLORREF last = c.choices.back();
        for (auto [name, before, want] : {std::tuple{"A", fillA, c.wantA}, std::tuple{"B", fillB, c.wantB}}) {
            SCOPED_TRACE(name);
            CFillSpec expected = before;
            expected.m_nKind = want;
            if (last != kPaletteNoColor)
                expected.m_crColor1 = last;
            else if (c.choices.size() > 1 && c.choices[c.choices.size() - 2] != kPaletteNoColor)
                expected.m_crColor1 = c.choices[c.choices.size() - 2];
            const CFillSpec& got = Named(name)->m_props.m_fill;
            EXPECT_EQ(got.m_nKind, expected.m_nKind);
            EXPECT_EQ(got.m_crColor1, expected.m_crColor1);
            EXPECT_TRUE(got.IsEquivalent(expected));
        }
        EXPECT_EQ(doc->UndoLastStep(), UDMAC_FIGPROPS);
        EXPECT_EQ(DocText(*doc), saved);
        Close();
    }
}

// Height and width are off for a figure whose size is locked, left and top
// for one whose position is locked; the locks of one figure among several
// lock nothing.
TEST_F(FigGeneralPageTest, DimensionFieldsFollowTheFiguresLocks)
{
    const struct {
        DWORD locks;
        bool several;
        bool positionOn, sizeOn;
    } cases[] = {
        {0, false, true, true},
        {kLockPosition, false, false, true},
        {kLockSize, false, true, false},
        {kLockPosition | kLockSize, false, false, false},
        {kLockPosition | kLockSize, true, true, true},
    };
    CFigure* a = fx.AddBox(256, 256, 512, 256, "A");
    fx.AddBox(1024, 256, 512, 256, "B");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.locks << " " << c.several);
        a->m_props.Behavior.low = (a->m_props.Behavior.low & ~(kLockPosition | kLockSize)) | c.locks;
        Open();
        ClickOn("A");
        if (c.several)
            ClickOn("B", Qt::ShiftModifier);
        RunProperties(
            [&](CFPTabSheet& s) {
                EXPECT_EQ(FigSheetTest::Item(s, CFTabGeneral::IDC_LEFT)->isEnabled(), c.positionOn);
                EXPECT_EQ(FigSheetTest::Item(s, CFTabGeneral::IDC_TOP)->isEnabled(), c.positionOn);
                EXPECT_EQ(FigSheetTest::Item(s, CFTabGeneral::IDC_WIDTH)->isEnabled(), c.sizeOn);
                EXPECT_EQ(FigSheetTest::Item(s, CFTabGeneral::IDC_HEIGHT)->isEnabled(), c.sizeOn);
            },
            IDCANCEL);
        EXPECT_EQ(DocText(*doc), saved);
        Close();
    }
}

// The same picture file given to figure after figure through their sheets is
// stored once: each later block gives way to the one the diagram holds, the
// sheet goes on with that one, and the block goes with its last figure.
TEST_F(FigGeneralPageTest, OnePictureFileGivenTwiceIsStoredOnce)
{
    const struct {
        const char* name;
        std::vector<std::vector<std::string>> sheets;   // the figures selected for each sheet
        bool applyFirst;                                 // Apply before OK
    } cases[] = {
        {"one by one", {{"A"}, {"B"}}, false},
        {"then two at once", {{"A"}, {"B", "C"}}, true},
    };
    fx.AddBox(256, 256, 512, 256, "A");
    fx.AddBox(1024, 256, 512, 256, "B");
    fx.AddBox(256, 640, 512, 256, "C");
    const QString path = QDir(dir.path()).filePath("blue.bmp");
    QImage blue(40, 30, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(path, "BMP"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        const size_t before = GlobalMemoryInUse();
        size_t oneBlock = 0;
        HGLOBAL kept = nullptr;
        int figures = 0;
        for (const auto& selection : c.sheets) {
            ClickOn(selection.front());
            for (size_t i = 1; i < selection.size(); ++i)
                ClickOn(selection[i], Qt::ShiftModifier);
            RunProperties(
                [&](CFPTabSheet& s) {
                    FigSheetTest::ChooseFileInNextDialog(path);
                    QTest::mouseClick(FigSheetTest::Item<QPushButton>(s, CFTabGeneral::IDC_FROM_FILE), Qt::LeftButton);
                    if (c.applyFirst) {
                        FigSheetTest::ClickButton(s, ID_APPLY_NOW);
                        EXPECT_EQ(s.Data().props.Graphic, Named(selection.front())->m_props.Graphic);
                    }
                },
                IDOK);
            figures += int(selection.size());
            if (!kept) {
                kept = Named("A")->m_props.Graphic;
                oneBlock = GlobalMemoryInUse();
            }
            for (const auto& name : selection)
                EXPECT_EQ(Named(name)->m_props.Graphic, kept) << name;
            ASSERT_EQ(doc->m_graphics.GetCount(), 1);
            EXPECT_EQ(doc->m_graphics.GetUses(kept), figures);
            EXPECT_EQ(GlobalMemoryInUse(), oneBlock);
        }
        for (size_t i = 0; i < c.sheets.size(); ++i)
            EXPECT_EQ(doc->UndoLastStep(), UDMAC_FIGPROPS);
        EXPECT_EQ(DocText(*doc), saved);
        EXPECT_EQ(doc->m_graphics.GetCount(), 0);
        EXPECT_EQ(GlobalMemoryInUse(), before);
        Close();
    }
}
