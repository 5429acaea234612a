// Resizing a compartmented box by its bottom handle with stretching on: a
// shrink is taken from the bottom row first; without Shift the bottom and
// middle rows share it by what each can give, with Shift the bottom row
// gives all it can before the middle one. Undo restores the saved text.
#include "ViewEventDriver.h"

#include "document/FigTextServices.h"
#include "shapes/FigFlags.h"
#include "undo/UndoCodes.h"

#include <cmath>
#include <cstdlib>

namespace {
struct ViewStretchTest : ViewEventDriver {
    void AddObjects() override
    {
        stretchBefore = ResizeByStretching;
        ResizeByStretching = 1;
        rows = fx.AddRowsSymbol();
        box = fx.AddBox(1500, 1100, 600, 600, "");
        box->m_props.Symbol = rows;
        box->m_props.Behavior.high &= ~DWORD(256 | 512);
    }
    void SetUp() override
    {
        ViewEventDriver::SetUp();
        Save();
    }
    void TearDown() override
    {
        ResizeByStretching = stretchBefore;
        ViewEventDriver::TearDown();
    }
    int stretchBefore = 0, rows = -1;
    CFigure* box = nullptr;
};
} // namespace

TEST_F(ViewStretchTest, AShrinkIsTakenFromTheRowsByThePlan)
{
    // The least height of a row without text.
    constexpr int kLeast = 16;
    // A corner in the bottom row drags the bottom side as the bottom handle
    // does: the same rows give.
    for (const int handle : {8, 9}) {
        for (const bool shift : {false, true}) {
            SCOPED_TRACE(testing::Message() << "handle " << handle << (shift ? " Shift" : " no Shift"));
            const int symbols = fx.doc.m_figSymbols.GetCount();
            const CRect r0 = box->m_rect;
            CPoint d0, d1;
            ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(0, d0, r0));
            ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(1, d1, r0));
            const int bottomExtent = r0.bottom - d1.y - kLeast, middleExtent = d1.y - d0.y - kLeast;
            fx.doc.SelectObj(box, 1, 0, 0);
            view->FlushPaint();
            const QPoint from = At(box->GetHandlePoint(handle));
            const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
            Drag(from, from - QPoint(0, view->LogicalLenToClient(bottomExtent + 80)), mods);
            ASSERT_EQ(Steps(), 1);
            EXPECT_EQ(box->m_rect.top, r0.top);
            const int shrink = r0.Height() - box->m_rect.Height();
            ASSERT_GT(shrink, bottomExtent);
            CPoint p0, p1;
            ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(0, p0, box->m_rect));
            ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(1, p1, box->m_rect));
            // The top row gives last: the upper divider stays.
            EXPECT_NEAR(p0.y, d0.y, 1);
            const int bottomShare =
                shift ? bottomExtent
                      : int(std::floor(double(shrink) * bottomExtent / (bottomExtent + middleExtent) + 0.5));
            EXPECT_NEAR(p1.y, d1.y - (shrink - bottomShare), 2);
            EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_RESIZEFIG);
            EXPECT_EQ(box->m_props.Symbol, rows);
            EXPECT_EQ(fx.doc.m_figSymbols.GetCount(), symbols);
            fx.doc.SelectObj(box, 0, 0, 0);
            EXPECT_EQ(DocText(fx.doc), saved);
            stepBase = int(fx.doc.UndoLogRef().m_nStepsRecorded);
        }
    }
}

// The top side mirrors it: the middle row gives first, then the bottom one
// (shared by what each can give without Shift), and the top row, kept for
// last, rides with the dragged side.
TEST_F(ViewStretchTest, AShrinkByTheTopSideIsTakenFromTheRowsByThePlan)
{
    constexpr int kLeast = 16;
    for (const int handle : {1, 2, 3}) {
        for (const bool shift : {false, true}) {
            SCOPED_TRACE(testing::Message() << "handle " << handle << (shift ? " Shift" : " no Shift"));
            const int symbols = fx.doc.m_figSymbols.GetCount();
            const CRect r0 = box->m_rect;
            CPoint d0, d1;
            ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(0, d0, r0));
            ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(1, d1, r0));
            const int bottomExtent = r0.bottom - d1.y - kLeast, middleExtent = d1.y - d0.y - kLeast;
            fx.doc.SelectObj(box, 1, 0, 0);
            view->FlushPaint();
            const QPoint from = At(box->GetHandlePoint(handle));
            const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
            Drag(from, from + QPoint(0, view->LogicalLenToClient(middleExtent + 80)), mods);
            ASSERT_EQ(Steps(), 1);
            const CRect r1 = box->m_rect;
            EXPECT_EQ(r1.bottom, r0.bottom);
            const int shrink = r0.Height() - r1.Height();
            ASSERT_GT(shrink, middleExtent);
            ASSERT_LT(shrink, middleExtent + bottomExtent);
            CPoint p0, p1;
            ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(0, p0, r1));
            ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(1, p1, r1));
            const int middleShare =
                shift ? middleExtent
                      : int(std::floor(double(shrink) * middleExtent / (bottomExtent + middleExtent) + 0.5));
            // Row heights: top, middle, bottom.
            EXPECT_NEAR(p0.y - r1.top, d0.y - r0.top, 1);
            EXPECT_NEAR(p1.y - p0.y, d1.y - d0.y - middleShare, 2);
            EXPECT_NEAR(r1.bottom - p1.y, r0.bottom - d1.y - (shrink - middleShare), 2);
            EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_RESIZEFIG);
            EXPECT_EQ(box->m_props.Symbol, rows);
            EXPECT_EQ(fx.doc.m_figSymbols.GetCount(), symbols);
            fx.doc.SelectObj(box, 0, 0, 0);
            EXPECT_EQ(DocText(fx.doc), saved);
            stepBase = int(fx.doc.UndoLogRef().m_nStepsRecorded);
        }
    }
}

// While the bottom side is dragged up, the outline follows with the
// dividers where the release will put them: the lower divider has risen
// with the shrink past the bottom row, drawn inverted on the white box.
TEST_F(ViewStretchTest, TheTrackingOutlineShowsTheStretchedDividers)
{
    constexpr int kLeast = 16;
    const CRect r0 = box->m_rect;
    CPoint d1;
    ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(1, d1, r0));
    const int bottomExtent = r0.bottom - d1.y - kLeast;
    fx.doc.SelectObj(box, 1, 0, 0);
    view->FlushPaint();
    const QPoint from = At(box->GetHandlePoint(8));
    const QPoint to = from - QPoint(0, view->LogicalLenToClient(bottomExtent + 80));
    Press(from, Qt::ShiftModifier);
    for (int i = 1; i <= 4; ++i)
        Move(from + (to - from) * i / 4, Qt::ShiftModifier);
    view->FlushPaint();
    const QImage tracking = view->Surface().convertToFormat(QImage::Format_RGB32);
    const CRect tracked = view->ResizeTrackRect();
    Release(to, Qt::ShiftModifier);
    ASSERT_EQ(Steps(), 1);
    ASSERT_EQ(box->m_rect, tracked);
    CPoint p1;
    ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(1, p1, box->m_rect));
    ASSERT_GT(At(d1).y() - At(p1).y(), 8) << "the divider moved well away from the drawn one";
    // Across the middle of the box, on the new divider's row.
    const QPoint on = At(CPoint(r0.CenterPoint().x, p1.y));
    int inverted = 0;
    for (int x = on.x() - 20; x <= on.x() + 20; ++x) {
        bool dark = false;
        for (int dy = -1; dy <= 1; ++dy)
            dark = dark || tracking.pixel(x, on.y() + dy) != qRgb(0xFF, 0xFF, 0xFF);
        inverted += dark ? 1 : 0;
    }
    EXPECT_EQ(inverted, 41);
    if (const char* dir = std::getenv("KAVO_SHOTS"))
        tracking.save(QString(dir) + "/TheTrackingOutlineShowsTheStretchedDividers-tracking.png");
    EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_RESIZEFIG);
    fx.doc.SelectObj(box, 0, 0, 0);
    EXPECT_EQ(DocText(fx.doc), saved);
}

// Growing with Shift shifts no divider: each keeps its distance from the
// side opposite the dragged one.
TEST_F(ViewStretchTest, GrowingWithShiftKeepsTheDividers)
{
    const CRect r0 = box->m_rect;
    CPoint d0, d1;
    ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(0, d0, r0));
    ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(1, d1, r0));
    fx.doc.SelectObj(box, 1, 0, 0);
    view->FlushPaint();
    const QPoint from = At(box->GetHandlePoint(2));
    Drag(from, from - QPoint(0, 40), Qt::ShiftModifier);
    ASSERT_EQ(Steps(), 1);
    const int grown = box->m_rect.Height() - r0.Height();
    EXPECT_GT(grown, 0);
    EXPECT_EQ(box->m_rect.bottom, r0.bottom);
    CPoint p0, p1;
    ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(0, p0, box->m_rect));
    ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(1, p1, box->m_rect));
    EXPECT_NEAR(p0.y, d0.y, 1);
    EXPECT_NEAR(p1.y, d1.y, 1);
    EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_RESIZEFIG);
    fx.doc.SelectObj(box, 0, 0, 0);
    EXPECT_EQ(DocText(fx.doc), saved);
}

// Alt held while a handle is dragged scales the shape instead of
// stretching it ("ALT-Click: scale instead of stretch"): both dividers keep
// their place in proportion, the top row grows with the rest. Undo gives
// the saved text back.
TEST_F(ViewStretchTest, WithAltHeldTheDragScales)
{
    const CRect r0 = box->m_rect;
    CPoint d0, d1;
    ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(0, d0, r0));
    ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(1, d1, r0));
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers()}) {
        SCOPED_TRACE(mods ? "Alt" : "no Alt");
        fx.doc.SelectObj(box, 1, 0, 0);
        view->FlushPaint();
        const QPoint from = At(box->GetHandlePoint(8));
        Drag(from, from + QPoint(0, view->LogicalLenToClient(300)), mods);
        ASSERT_EQ(Steps(), 1);
        EXPECT_EQ(box->m_rect.top, r0.top);
        ASSERT_GT(box->m_rect.Height(), r0.Height() + 200);
        CPoint p0, p1;
        ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(0, p0, box->m_rect));
        ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(1, p1, box->m_rect));
        const double scale = double(box->m_rect.Height()) / r0.Height();
        if (mods) {
            EXPECT_NEAR(p0.y - r0.top, (d0.y - r0.top) * scale, 2);
            EXPECT_NEAR(p1.y - r0.top, (d1.y - r0.top) * scale, 2);
        } else {
            // Stretched: the top row keeps its height.
            EXPECT_NEAR(p0.y, d0.y, 1);
        }
        EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_RESIZEFIG);
        fx.doc.SelectObj(box, 0, 0, 0);
        EXPECT_EQ(DocText(fx.doc), saved);
        stepBase = int(fx.doc.UndoLogRef().m_nStepsRecorded);
    }
}

// A figure whose text is laid out by compartment stops shrinking at the
// compartments' least size (three rows of 16); without that layout only
// its text limits it.
TEST_F(ViewStretchTest, CompartmentsSetTheLeastSize)
{
    constexpr int kLeastHeight = 3 * 16;
    for (const bool byCompartment : {true, false}) {
        SCOPED_TRACE(byCompartment);
        if (byCompartment)
            box->m_props.Behavior.low |= 0x8000;
        else
            box->m_props.Behavior.low &= ~DWORD(0x8000);
        Save();
        const CRect r0 = box->m_rect;
        fx.doc.SelectObj(box, 1, 0, 0);
        view->FlushPaint();
        const QPoint from = At(box->GetHandlePoint(8));
        Drag(from, QPoint(from.x(), At(CPoint(r0.left, r0.top + 10)).y()));
        ASSERT_EQ(Steps(), 1);
        if (byCompartment)
            EXPECT_NEAR(box->m_rect.Height(), kLeastHeight, 2);
        else
            EXPECT_LT(box->m_rect.Height(), kLeastHeight - 10);
        EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_RESIZEFIG);
        fx.doc.SelectObj(box, 0, 0, 0);
        EXPECT_EQ(DocText(fx.doc), saved);
    }
}

// The prompt over a handle says whether the drag will stretch: only a shape
// whose text is laid out by compartment does (not kind 0 without a second
// text-box table, not lanes and partitions, not the kinds left out of that
// layout), only with stretching on, not for a label and not while Alt is
// held.
TEST_F(ViewStretchTest, TheHandlePromptSaysWhetherTheDragStretches)
{
    auto* sym = const_cast<CFigSymbol*>(box->GetSymbol());
    const int32_t frames = sym->m_nFrames;
    ASSERT_GE(frames, 1);
    const struct {
        const char* name;
        int stretching;
        int reshape;
        bool secondTable;
        Qt::KeyboardModifiers mods;
        bool stretch;
    } cases[] = {
        {"special shape", 1, 2, true, Qt::NoModifier, true},
        {"stretching off", 0, 2, true, Qt::NoModifier, false},
        {"kind 0 with a second text-box table", 1, 0, true, Qt::NoModifier, true},
        {"kind 0 without one", 1, 0, false, Qt::NoModifier, false},
        {"a special shape of one divider", 1, 1, true, Qt::NoModifier, true},
        {"lanes", 1, 65, true, Qt::NoModifier, false},
        {"a kind left out", 1, 125, true, Qt::NoModifier, false},
        {"a lane grid", 1, 147, true, Qt::NoModifier, false},
        {"kind 61", 1, 61, true, Qt::NoModifier, false},
        {"Alt held", 1, 2, true, Qt::AltModifier, false},
        {"a label", 1, 2, true, Qt::NoModifier, false},
    };
    fx.doc.SelectObj(box, 1, 0, 0);
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        ResizeByStretching = t.stretching;
        sym->Reshape = t.reshape;
        sym->m_nFrames = t.secondTable ? frames : 0;
        // A label (low flag 0x800000) on the same symbol is scaled.
        const bool label = std::string(t.name) == "a label";
        DWORD& low = box->m_props.Behavior.low;
        low = label ? (low | 0x800000) : (low & ~DWORD(0x800000));
        Move(Centre(box), Qt::NoModifier, Qt::NoButton);
        Move(At(box->GetHandlePoint(8)), t.mods, Qt::NoButton);
        const std::string status = view->StatusText();
        EXPECT_EQ(status.rfind("Click to resize", 0), 0u) << status;
        EXPECT_EQ(status.find("(stretch)") != std::string::npos, t.stretch) << status;
    }
    sym->Reshape = 2;
    sym->m_nFrames = frames;
}

namespace {
// The same box in three columns (special kind 44), 205, 204 and 191 wide.
struct ViewStretchColumnsTest : ViewStretchTest {
    void AddObjects() override
    {
        ViewStretchTest::AddObjects();
        SymbolBuilder b;
        b.Outline([](COutlineWriter& w) {
            w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048));
            w.Line({700, 0}, {700, 2048});
            w.Line({1400, 0}, {1400, 2048});
        });
        b.TextBoxes({CFltRect(0, 0, 700, 2048), CFltRect(700, 0, 1400, 2048), CFltRect(1400, 0, 2048, 2048)});
        b.sym.Reshape = 44;
        b.sym.m_strName = "columns";
        CFigSymbol framed = Framed(b.sym);
        rows = fx.doc.m_figSymbols.AddOrReplace(&framed);
        box->m_props.Symbol = rows;
    }
};
} // namespace

// A side's own column gives first, then the next one in; without Shift the
// columns share a shrink by what each can give.
TEST_F(ViewStretchColumnsTest, AShrinkIsTakenFromTheColumnsFromTheDraggedSide)
{
    constexpr int kLeast = 32;
    for (const int handle : {4, 1, 7, 6, 3, 9}) {
        for (const bool shift : {false, true}) {
            SCOPED_TRACE(testing::Message() << "handle " << handle << (shift ? " Shift" : " no Shift"));
            const bool left = handle == 1 || handle == 4 || handle == 7;
            const CRect r0 = box->m_rect;
            CPoint d0, d1;
            ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(0, d0, r0));
            ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(1, d1, r0));
            const int w0[3] = {d0.x - r0.left, d1.x - d0.x, r0.right - d1.x};
            const int outer = left ? 0 : 2;
            const int ext[3] = {w0[0] - kLeast, w0[1] - kLeast, w0[2] - kLeast};
            fx.doc.SelectObj(box, 1, 0, 0);
            view->FlushPaint();
            const QPoint from = At(box->GetHandlePoint(handle));
            const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
            const int by = view->LogicalLenToClient(ext[outer] + 80);
            Drag(from, from + QPoint(left ? by : -by, 0), mods);
            ASSERT_EQ(Steps(), 1);
            const CRect r1 = box->m_rect;
            EXPECT_EQ(left ? r1.right : r1.left, left ? r0.right : r0.left);
            const int shrink = r0.Width() - r1.Width();
            ASSERT_GT(shrink, ext[outer]);
            CPoint p0, p1;
            ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(0, p0, r1));
            ASSERT_TRUE(box->GetSymbol()->GetDividerHandle(1, p1, r1));
            const int w1[3] = {p0.x - r1.left, p1.x - p0.x, r1.right - p1.x};
            int given[3] = {0, 0, 0};
            if (shift) {
                given[outer] = ext[outer];
                given[1] = shrink - ext[outer];
            } else {
                // Shares to the nearest unit in plan order, the last taking the rest.
                const int order[3] = {outer, 1, 2 - outer};
                const int sum = ext[0] + ext[1] + ext[2];
                int taken = 0;
                for (int k = 0; k < 2; ++k) {
                    const int c = order[k];
                    given[c] = int(std::floor(double(shrink) * ext[c] / sum + 0.5));
                    taken += given[c];
                }
                given[order[2]] = shrink - taken;
            }
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(w1[c], w0[c] - given[c], 2) << "column " << c;
            EXPECT_EQ(fx.doc.UndoLastStep(), UDMAC_RESIZEFIG);
            fx.doc.SelectObj(box, 0, 0, 0);
            EXPECT_EQ(DocText(fx.doc), saved);
            stepBase = int(fx.doc.UndoLogRef().m_nStepsRecorded);
        }
    }
}

// A stretch drag of a figure whose text reflows into its areas, taken back
// with Escape, leaves the stored text as it was: the drag's outline alone
// shows the new size, and no wrapping for a size the figure never took is
// written into the diagram outside an undo step.
TEST_F(ViewStretchTest, EscapeFromAStretchLeavesAReflowingTextAsItWas)
{
    box->m_props.Behavior.low |= kFigFlagReflowText;
    box->m_strText = "alpha beta gamma delta epsilon zeta eta theta iota kappa";
    // Wrapped for the figure's own size, as its last resize left it.
    ASSERT_TRUE(GetFigTextServices().reflowText(*box));
    fx.doc.SelectObj(box, 1, 0, 0);
    view->FlushPaint();
    Save();
    const QPoint from = At(box->GetHandlePoint(6));
    Press(from);
    for (int i = 1; i <= 4; ++i)
        Move(from + QPoint(view->LogicalLenToClient(110 * i), 0));
    view->FlushPaint();
    ASSERT_TRUE(view->IsGestureInProgress());
    Key(Qt::Key_Escape);
    Release(from + QPoint(view->LogicalLenToClient(440), 0));
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(DocText(fx.doc), saved);
}
