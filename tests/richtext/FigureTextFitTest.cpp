// Fitting figures and labels to their text.
#include "richtext/FigureTextFit.h"
#include "richtext/MarkupPositions.h"
#include "richtext/TextFitting.h"
#include "document/CConnector.h"
#include "shapes/DividedShapeSetup.h"
#include "shapes/DividedShapeTestSupport.h"
#include "shapes/FigFlags.h"

#include "RichTextTestSupport.h"
#include "common/FakeAppContext.h"

#include <gtest/gtest.h>

namespace {

constexpr int kAdv = 21;   // Liberation Mono at 10 points

class FigureFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc.OnNewDocument());
        whole = AddBoxSymbol(doc, {CFltRect(0, 0, 100, 100)});
        twoAreas = AddBoxSymbol(doc, {CFltRect(0, 0, 100, 50), CFltRect(0, 50, 100, 100)});
    }
    CFigure* Make(int symbol, const std::string& text, int w, int h, DWORD fitBits = 0)
    {
        CFigProps props = BoxProps(symbol);
        props.Behavior.low = fitBits;
        // Far enough from the origin that a figure growing about its centre
        // stays at positive coordinates.
        auto* f = new CFigure(2000, 2000, h, w, props, -1, 0, text, "", CFigure::CreateArgs(), &doc);
        EXPECT_TRUE(doc.AddFig(f));
        return f;
    }
    int LineHeight()
    {
        CFigure* probe = Make(whole, "x", 10, 10, kFitWidthFlag | kFitHeightFlag);
        CTextBlock b;
        EXPECT_TRUE(LayoutSectionText(*probe, 0, nullptr, b));
        return b.GetTotalHeight();
    }
    CKavoDoc doc;
    int whole = 0, twoAreas = 0;
};

TEST_F(FigureFit, FitBitsDecideGrowingAndShrinking)
{
    const int lineH = LineHeight();
    struct {
        const char* text;
        DWORD bits;
        int w, h;
        int wantW, wantH;
    } cases[] = {
        {"", 0, 300, 200, 300, 200},                               // no text keeps its size
        {"abcd", 0, 300, 200, 300, 200},                            // room enough: kept
        {"abcd", kFitWidthFlag | kFitHeightFlag, 300, 200, 4 * kAdv, lineH},   // follows the text
        {"abcd", kFitHeightFlag, 300, 200, 300, lineH},             // only lower
        {"abcdefghijklmnop", 0, 100, 10, 16 * kAdv, lineH},         // grows to one long line
        {"ab\\line cd\\line ef", 0, 10, 10, 2 * kAdv, 3 * lineH},   // many lines
    };
    for (const auto& c : cases) {
        CFigure* f = Make(whole, c.text, c.w, c.h, c.bits);
        ResizeToText(*f, false, nullptr);
        EXPECT_EQ(f->m_rect.Width(), c.wantW) << c.text;
        EXPECT_EQ(f->m_rect.Height(), c.wantH) << c.text;
        EXPECT_EQ(f->m_props.Behavior.low, c.bits);
    }
    // A figure with no text and both fit bits shrinks no further than 8 x 8.
    CFigure* empty = Make(whole, "", 300, 200, kFitWidthFlag | kFitHeightFlag);
    ResizeToText(*empty, false, nullptr);
    EXPECT_EQ(empty->m_rect.Size(), CSize(8, 8));
    // Without the minimum it shrinks below that.
    CFigure* bare = Make(whole, "", 300, 200, kFitWidthFlag | kFitHeightFlag | kFitNoMinimumFlag);
    ResizeToText(*bare, false, nullptr);
    EXPECT_LT(bare->m_rect.Width(), 8);
    EXPECT_LT(bare->m_rect.Height(), 8);
}

// A figure that takes its extent from its smallest font size (a label) and
// follows its text in both dimensions holds its measured text after a fit,
// whatever its size was: the font-size extent stands in only for a text
// that was not measured.
TEST_F(FigureFit, AMeasuredTextOutweighsTheFontSizeExtent)
{
    for (int width : {300, 1000, 20}) {
        SCOPED_TRACE(width);
        CFigure* f = Make(whole, "abcdefgh", width, 100, kFitFromFontSizeFlag | kFitWidthFlag | kFitHeightFlag);
        ResizeToText(*f, false, nullptr);
        CTextBlock block;
        ASSERT_TRUE(LayoutSectionText(*f, 0, nullptr, block));
        EXPECT_GE(f->m_rect.Width(), block.GetExtent(false).cx);
        EXPECT_GE(f->m_rect.Height(), block.GetTotalHeight());
        // A second fit leaves it as it is.
        CRect again;
        EXPECT_FALSE(CalcSizeForText(*f, again, 1, nullptr));
    }
}

TEST_F(FigureFit, WidenByOneThirtyThreePercent)
{
    CFigure* f = Make(whole, "abcdefghij", 10, 10, kFitWidthFlag | kFitHeightFlag);
    ResizeToText(*f, true, nullptr);
    EXPECT_EQ(f->m_rect.Width(), 10 * kAdv * 133 / 100);   // 210 -> 279, not 280
}

TEST_F(FigureFit, MarginsAddToTheExtent)
{
    CFigure* f = Make(whole, "ab", 10, 10, kFitWidthFlag | kFitHeightFlag);
    const int margins[4] = {5, 7, 1, 2};
    ResizeToText(*f, false, margins);
    EXPECT_EQ(f->m_rect.Width(), 2 * kAdv + 12);
    EXPECT_EQ(f->m_rect.Height(), LineHeight() + 3);   // top 1, bottom 2
    // An arrow kind that takes no side margins.
    const int arrow = AddBoxSymbol(doc, {CFltRect(0, 0, 100, 100)});
    doc.m_figSymbols.GetAt(arrow)->Reshape = 11;
    CFigure* a = Make(arrow, "ab", 10, 10, kFitWidthFlag | kFitHeightFlag);
    EXPECT_EQ(GetSectionTextExtent(*a, 0, 1, nullptr, margins), CSize(2 * kAdv, f->m_rect.Height()));
}

TEST_F(FigureFit, SeveralAreasGrowOnlyWhereTextOverflows)
{
    const int lineH = LineHeight();
    CFigure* f = Make(twoAreas, "ab\\sect abcdefghijklmnopqrst", 200, 4 * lineH);
    EXPECT_TRUE(FitFigToText(doc, f, 1, false, false, nullptr));
    EXPECT_EQ(f->m_rect.Width(), 20 * kAdv);
    EXPECT_EQ(f->m_rect.Height(), 4 * lineH);
    EXPECT_TRUE(doc.IsModified());
    // Nothing overflows now: no change.
    EXPECT_FALSE(FitFigToText(doc, f, 1, false, false, nullptr));
    // An area that overflows only downward makes the figure higher, never narrower.
    CFigure* tall = Make(twoAreas, "ab\\sect a\\line b\\line c\\line d", 200, 2 * lineH);
    EXPECT_TRUE(FitFigToText(doc, tall, 1, false, false, nullptr));
    EXPECT_EQ(tall->m_rect.Width(), 200);
    EXPECT_EQ(tall->m_rect.Height(), 8 * lineH);
    // A fit bit fits the figure as a whole: the width follows the widest
    // area's text, not the last area's.
    CFigure* fitted = Make(twoAreas, "abcdefgh\\sect ab", 300, 4 * lineH, kFitWidthFlag);
    EXPECT_TRUE(FitFigToText(doc, fitted, 1, false, false, nullptr));
    EXPECT_EQ(fitted->m_rect.Width(), 8 * kAdv);
    EXPECT_EQ(fitted->m_rect.Height(), 4 * lineH);
}

// An overflowing area of a figure without compartments cannot grow alone:
// the whole figure takes the size of its text, the other areas' text too.
TEST_F(FigureFit, AnAreaWithoutCompartmentsFitsTheWholeFigure)
{
    const int lineH = LineHeight();
    CFigure* f = Make(twoAreas, "a\\line b\\line c\\line d\\sect abcdefghijklmnopqrst", 200, 2 * lineH);
    EXPECT_TRUE(FitFigSection(doc, f, 0, 1, false, nullptr));
    EXPECT_EQ(f->m_rect.Width(), 20 * kAdv);
    EXPECT_EQ(f->m_rect.Height(), 8 * lineH);
    EXPECT_FALSE(FitFigSection(doc, f, 1, 1, false, nullptr));
}

// A figure that keeps its aspect takes the size of its text in its own
// proportions, also when its text fills it (a symbol without text boxes).
TEST_F(FigureFit, KeepingTheAspectFitsTheTextInTheFiguresProportions)
{
    const int boxless = AddBoxSymbol(doc, {});
    ASSERT_EQ(doc.m_figSymbols.GetAt(boxless)->m_nTextBoxes, 0);
    for (int symbol : {whole, boxless}) {
        SCOPED_TRACE(symbol);
        CFigure* f = Make(symbol, "abcdefghij", 100, 100, kFitWidthFlag | kFitHeightFlag | kFitKeepAspectFlag);
        ResizeToText(*f, false, nullptr);
        EXPECT_EQ(f->m_rect.Width(), f->m_rect.Height());
        EXPECT_GE(f->m_rect.Width(), 10 * kAdv);
    }
}

TEST_F(FigureFit, ConnectorsFollowTheResizedFigure)
{
    CFigure* a = Make(whole, "a much longer text than fits", 60, 60);
    CFigure* b = Make(whole, "", 60, 60);
    b->SetRectNoUndo(CRect(4000, 2000, 4060, 2060));
    CConnector* c = doc.CreateCon(a, b, -1, -1, a->GetCenter(), b->GetCenter(), -1, CConProps());
    ASSERT_NE(c, nullptr);
    c->RecalcRoute();
    const CPoint before = c->EndPoint1;
    ASSERT_TRUE(FitFigToText(doc, a, 1, false, false, nullptr));
    EXPECT_NE(c->EndPoint1, before);
    EXPECT_GE(c->EndPoint1.x, a->m_rect.right - 1);
}

TEST_F(FigureFit, NarrowestWidthForAHeight)
{
    const int lineH = LineHeight();
    CFigure* f = Make(whole, "aaa bbb ccc ddd", 400, 400, kFitCompartmentsFlag);
    const int w2 = FitWidthForHeight(*f, 0, 2 * lineH);
    ASSERT_GT(w2, 0);
    EXPECT_LE(MeasureSectionText(*f, 0, w2), 2 * lineH);
    EXPECT_GT(MeasureSectionText(*f, 0, w2 - 1), 2 * lineH);
    EXPECT_EQ(w2, 7 * kAdv);   // "aaa bbb " with its blank hanging
    // No width brings it under half a line.
    EXPECT_EQ(FitWidthForHeight(*f, 0, lineH / 2), -1);
    EXPECT_EQ(FitWidthForHeight(*Make(whole, "", 10, 10, kFitCompartmentsFlag), 0, 100), 0);
    // Outside compartments the measured width comes back.
    CFigure* plain = Make(whole, "aaa bbb", 400, 400);
    EXPECT_EQ(FitWidthForHeight(*plain, 0, lineH), 7 * kAdv);
}

TEST_F(FigureFit, OneSideAndShrinking)
{
    const int lineH = LineHeight();
    CFigure* f = Make(whole, "aaa bbb ccc", 100, 100);
    CSize size(4 * kAdv + 5, 0);
    CalcSizeForOneSide(*f, size);
    EXPECT_EQ(size.cy, 3 * lineH);
    // Shrinking the font until the text fits the rectangle.
    CFigure* big = Make(whole, "abcdef", 5 * kAdv, 2 * lineH, 0);
    EXPECT_TRUE(ShrinkTextToFit(*big));
    EXPECT_LT(-big->GetFont().lfHeight, 10);
    CRect out;
    EXPECT_FALSE(CalcSizeForText(*big, out, 1, nullptr));
    EXPECT_EQ(GetMinFontSize(*Make(whole, "a\\fs8 b", 10, 10)), 4);
}

// A figure that takes its extent from its smallest font size scales its own
// size by it; a shape with compartments counts one unit more each way.
TEST_F(FigureFit, ExtentFromTheSmallestFontSize)
{
    CFigSymbol rows = TemplateSymbol(2);
    rows.SetName("box r3");
    const int special = doc.m_figSymbols.AddOrReplace(&rows);
    struct {
        int symbol;
        int extra;
    } cases[] = {{whole, 0}, {special, 1}};
    for (const auto& c : cases) {
        CFigure* f = Make(c.symbol, "a\\fs8 b\\sect c\\sect d", 200, 100, kFitFromFontSizeFlag);
        ASSERT_EQ(GetMinFontSize(*f), 4);
        int w = 0, h = 0;
        CalcTextExtent(*f, w, h, 0, true, nullptr);
        EXPECT_EQ(w, 200 * 4 / 4 + c.extra) << c.extra;
        EXPECT_EQ(h, 100 * 4 / 4 + c.extra) << c.extra;
    }
}

TEST_F(FigureFit, AutomaticLabelTakesTheSizeOfItsText)
{
    doc.m_curLblStyle.m_props.Symbol = whole;
    doc.m_curLblStyle.m_props.m_font.m_lf.lfHeight = -10;
    SetLogFontFace(doc.m_curLblStyle.m_props.m_font.m_lf, "Courier New");
    doc.m_curLblStyle.Width = 500;
    doc.m_curLblStyle.Height = 300;
    CFigure* fig = Make(whole, "", 200, 100);
    CFigure* label = doc.AddAutoFigLabel(fig, "abcd");
    ASSERT_NE(label, nullptr);
    // The label's box is the whole figure: the box holds the text extent and
    // the frame margin on every side (the symbol's mapping may round it one
    // unit wider).
    CTextBlock block;
    ASSERT_TRUE(LayoutSectionText(*label, 0, nullptr, block));
    const int room = 2 * TextFrameMargin(block.GetLine(0).height);
    ASSERT_GT(room, 0);
    CRect box;
    ASSERT_TRUE(label->GetTextAreaRect(0, box));
    EXPECT_NEAR(box.Width(), block.GetExtent(false).cx + room, 1);
    EXPECT_GE(box.Width(), block.GetExtent(false).cx + room);
    EXPECT_EQ(box.Height(), block.GetExtent(false).cy + room);
    // Placed below the figure, centred (the default position 8).
    EXPECT_EQ(label->m_rect.top, fig->m_rect.bottom + doc.GetFigLblGap());
    EXPECT_EQ(label->m_rect.CenterPoint().x, fig->m_rect.CenterPoint().x);
}

// A label on the built-in label symbol, whose one text box is the whole
// figure, is sized to the text and the frame margins.
TEST_F(FigureFit, LabelOnTheBuiltInSymbolTakesTheSizeOfItsText)
{
    doc.m_curLblStyle.m_props.Symbol = 1;
    doc.m_curLblStyle.m_props.m_font.m_lf.lfHeight = -10;
    SetLogFontFace(doc.m_curLblStyle.m_props.m_font.m_lf, "Courier New");
    CFigure* fig = Make(whole, "", 200, 100);
    CFigure* label = doc.AddAutoFigLabel(fig, "ab\\line abcd");
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->GetTextAreaCount(), 1);
    CRect box;
    ASSERT_TRUE(label->GetTextAreaRect(0, box));
    EXPECT_EQ(box, CRect(label->m_rect));
    CTextBlock block;
    ASSERT_TRUE(LayoutSectionText(*label, 0, nullptr, block));
    const int room = 2 * TextFrameMargin(block.GetLine(0).height);
    EXPECT_EQ(label->m_rect.Width(), 4 * kAdv + room);
    EXPECT_EQ(label->m_rect.Height(), block.GetTotalHeight() + room);
}

} // namespace

namespace {

// A figure that wraps its text into its areas re-wraps it whenever its size
// changes: narrower, the text gains soft breaks; wide again, it loses them.
TEST_F(FigureFit, ResizingAWrappingFigureReWrapsItsText)
{
    const std::string text = "aaaa bbbb cccc";
    CFigure* wraps = Make(whole, text, 40 * kAdv, 100, kFigFlagReflowText);
    CFigure* keeps = Make(whole, text, 40 * kAdv, 100);
    EXPECT_EQ(wraps->m_strText, text);
    for (CFigure* f : {wraps, keeps}) {
        CRect narrow = f->m_rect;
        narrow.right = narrow.left + 6 * kAdv;
        f->SetBounds(narrow, true);
    }
    EXPECT_EQ(CountMarkupLines(wraps->m_strText), 3);
    EXPECT_EQ(keeps->m_strText, text);
    // Moving without resizing leaves the text as it is.
    const std::string wrapped = wraps->m_strText;
    CRect moved = wraps->m_rect;
    moved.OffsetRect(30, 30);
    wraps->SetBounds(moved, true);
    EXPECT_EQ(wraps->m_strText, wrapped);
    CRect wide = wraps->m_rect;
    wide.right = wide.left + 40 * kAdv;
    wraps->SetBounds(wide, true);
    EXPECT_EQ(wraps->m_strText, text);
}

} // namespace

namespace {

// A wrapping figure that follows its style wraps its text again in the
// style's new font, at its own size.
TEST_F(FigureFit, AStyleChangeReWrapsTheTextOfItsFigures)
{
    CFigStyle* style = doc.m_figStyles.NewEntry();
    style->Reset();
    style->SetName("Wraps");
    style->m_props = BoxProps(whole);
    style->m_props.Behavior.low = kFigFlagReflowText;
    const int index = doc.m_figStyles.GetCount() - 1;
    CFigure* f = Make(whole, "aaaa bbbb", 10 * kAdv, 400, kFigFlagReflowText);
    f->m_nStyle = index;
    f->m_props.BindToStyle = 1;
    ASSERT_EQ(CountMarkupLines(f->m_strText), 1);
    // Twice the size: the two words no longer share a line of that width.
    style->m_props.m_font.m_lf.lfHeight *= 2;
    doc.UpdateFiguresOfStyle(index, style->m_props.Symbol);
    EXPECT_EQ(f->m_rect.Width(), 10 * kAdv);
    EXPECT_EQ(CountMarkupLines(f->m_strText), 2);
}

} // namespace

namespace {

// Setting up a special shape for the document's text margins (on loading a
// variant, importing styles, changing the margins) wraps the text of a
// wrapping figure into its compartments.
TEST_F(FigureFit, SpecialShapeSetUpWrapsTheTextIntoItsAreas)
{
    CFigSymbol rows = Framed(TemplateSymbol(2));
    rows.SetName("box r3");
    const int symbol = doc.m_figSymbols.AddOrReplace(&rows);
    const std::string text = "aaaa bbbb cccc dddd eeee";
    CFigure* f = Make(symbol, text, 8 * kAdv, 600, kFigFlagReflowText);
    ASSERT_GT(f->GetTextAreaCount(), 1);
    // As read from a file written without soft breaks.
    f->m_strText = text;
    ApplySpecialShapeSettings(doc, 12, 12, 12, 12, false);
    EXPECT_GT(CountMarkupLines(f->m_strText), 1);
}

// A shape with compartments whose texts need more than it has is fitted
// area by area: only the compartment whose text overflows grows, the other
// rows keep their heights.
TEST_F(FigureFit, AnOverflowingCompartmentGrowsAlone)
{
    CFigSymbol rows = TemplateSymbol(2);
    rows.SetName("box r3");
    const int symbol = doc.m_figSymbols.AddOrReplace(&rows);
    const int lineH = LineHeight();
    CFigure* f = Make(symbol, "a\\sect b\\line c\\line d\\line e\\line f\\sect g", 10 * kAdv, 6 * lineH);
    CRect before[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(f->GetTextAreaRect(i, before[i]));
    ASSERT_GT(MeasureSectionText(*f, 1, before[1].Width()), before[1].Height());
    EXPECT_TRUE(FitFigToText(doc, f, 1, false, false, nullptr));
    CRect after[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(f->GetTextAreaRect(i, after[i]));
    EXPECT_NEAR(after[0].Height(), before[0].Height(), 1);
    EXPECT_NEAR(after[2].Height(), before[2].Height(), 1);
    EXPECT_GE(after[1].Height(), MeasureSectionText(*f, 1, after[1].Width()));
    EXPECT_EQ(f->m_rect.Width(), 10 * kAdv);
}

// Given its width, a shape with compartments needs the height at which
// each compartment holds its text wrapped to the compartment's width: the
// rows with room to spare give it up, the figure does not grow in
// proportion to its fullest row. The given side is kept.
TEST_F(FigureFit, OneSideOfAShapeWithCompartments)
{
    CFigSymbol rows = TemplateSymbol(2);
    rows.SetName("box r3");
    const int symbol = doc.m_figSymbols.AddOrReplace(&rows);
    const int lineH = LineHeight();
    CFigure* f = Make(symbol, "a\\sect b\\line c\\line d\\line e\\sect f", 10 * kAdv, 3 * lineH);
    CSize size(10 * kAdv, 0);
    CalcSizeForOneSide(*f, size);
    EXPECT_EQ(size.cx, 10 * kAdv);
    // Six lines of text in all; a row grown in proportion would ask twelve.
    EXPECT_GE(size.cy, 6 * lineH);
    EXPECT_LT(size.cy, 9 * lineH);
}

TEST_F(FigureFit, SpecialShapeSetUpGrowsTheFigureForItsText)
{
    CFigSymbol rows = Framed(TemplateSymbol(2));
    rows.SetName("box r3");
    const int symbol = doc.m_figSymbols.AddOrReplace(&rows);
    const int lineH = LineHeight();
    // Four lines in the middle row of a figure three lines high.
    CFigure* f = Make(symbol, "a\\sect b\\line c\\line d\\line e\\sect f", 10 * kAdv, 3 * lineH);
    const CRect before = f->m_rect;
    ApplySpecialShapeSettings(doc, 12, 12, 12, 12, false);
    EXPECT_GT(f->m_rect.Height(), before.Height());
    // Each row grows from the side its rule names: the name row upward,
    // the middle row downward; the width stays.
    EXPECT_LT(f->m_rect.top, before.top);
    EXPECT_GT(f->m_rect.bottom, before.bottom);
    EXPECT_EQ(f->m_rect.left, before.left);
    EXPECT_EQ(f->m_rect.right, before.right);
    for (int area = 0; area < 3; ++area) {
        CRect box;
        ASSERT_TRUE(f->GetTextAreaRect(area, box));
        EXPECT_GE(box.Height(), MeasureSectionText(*f, area, box.Width())) << area;
    }
    EXPECT_EQ(f->m_strText, "a\\sect b\\line c\\line d\\line e\\sect f");
}

} // namespace

namespace {

// A shape with compartments that follows its text in both dimensions ends
// with every compartment holding its text, the tallest one included. While
// the text is edited a compartment holds its text like an ordinary area; at
// other times compartment text is the shape's to size.
TEST_F(FigureFit, CompartmentsHoldTheirTextAndCountAsSpecialUnlessEdited)
{
    CFigSymbol rows = TemplateSymbol(2);
    rows.SetName("box r3");
    const int symbol = doc.m_figSymbols.AddOrReplace(&rows);
    CFigure* f = Make(symbol, "a\\sect b\\line b\\line b\\line b\\sect c", 20 * kAdv, 400,
                      kFitWidthFlag | kFitHeightFlag);
    ASSERT_EQ(f->GetTextAreaCount(), 3);
    ASSERT_TRUE(ResizeToText(*f, false, nullptr));
    EXPECT_LT(f->m_rect.Width(), 20 * kAdv);
    // The rows with room to spare give it up: the shape ends lower.
    EXPECT_LT(f->m_rect.Height(), 400);
    for (int i = 0; i < 3; ++i) {
        CRect box;
        ASSERT_TRUE(f->GetTextAreaRect(i, box));
        CTextBlock block;
        ASSERT_TRUE(LayoutSectionText(*f, i, nullptr, block));
        EXPECT_GE(box.Height(), block.GetTotalHeight()) << i;
        EXPECT_GE(box.Width(), block.GetExtent(false).cx) << i;
    }

    // Compartment text counts as the shape's unless an edit is running.
    f->m_props.Behavior.low |= kFitCompartmentsFlag;
    FakeEditorView view;
    FakeAppContext ctx;
    ctx.view = &view;
    SetAppContext(&ctx);
    CFigure* plain = Make(whole, "abc", 100, 100, kFitCompartmentsFlag);
    struct {
        bool editing;
        CFigure* fig;
        int section;
        bool special;
    } cases[] = {
        {false, f, 0, true}, {false, f, 2, true}, {true, f, 0, false}, {true, f, 2, false},
        {true, f, 5, true},   // no such compartment
        {true, plain, 0, true},   // a symbol without compartments
    };
    for (const auto& c : cases) {
        view.editorOpen = c.editing;
        EXPECT_EQ(IsSpecialTextArea(*c.fig, c.section), c.special) << c.editing << " " << c.section;
    }
    f->m_props.Behavior.low &= ~kFitCompartmentsFlag;
    EXPECT_FALSE(IsSpecialTextArea(*f, 0));
    SetAppContext(nullptr);
}

} // namespace

namespace {

TEST_F(FigureFit, CompartmentWidthHoldsItsWidestCharacterAndMissingSymbolsMeasureNothing)
{
    // Lines of one character each: no width narrower than a character fits them.
    CFigure* f = Make(whole, "a\\line b\\line c", 400, 400, kFitCompartmentsFlag);
    EXPECT_GE(FitWidthForHeight(*f, 0, 100 * LineHeight()), kAdv);
    // A figure whose symbol is gone has no text extent to fit to.
    CFigure* lost = Make(whole, "abcd", 300, 200);
    lost->m_props.Symbol = 9999;
    ASSERT_EQ(lost->GetSymbol(), nullptr);
    int w = -1, h = -1;
    CalcTextExtent(*lost, w, h, 1, true, nullptr);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

} // namespace

namespace {

TEST_F(FigureFit, ShrinkFailureCompartmentModesSectionRangeAndZeroMargins)
{
    // No font size makes a tiny figure hold its text: it keeps text and font.
    CFigure* tiny = Make(whole, "abcdef", 2, 2);
    const std::string text = tiny->m_strText;
    EXPECT_FALSE(ShrinkTextToFit(*tiny));
    EXPECT_EQ(tiny->GetFont().lfHeight, -10);
    EXPECT_EQ(tiny->m_strText, text);
    // A compartment the shape sizes gives only its margins in modes 0 and 2;
    // mode 1 measures the text.
    CFigure* comp = Make(whole, "abcd", 400, 400, kFitCompartmentsFlag);
    ASSERT_TRUE(IsSpecialTextArea(*comp, 0));
    const int margins[4] = {1, 2, 3, 4};
    EXPECT_EQ(GetSectionTextExtent(*comp, 0, 0, nullptr, margins), CSize(3, 7));
    EXPECT_EQ(GetSectionTextExtent(*comp, 0, 2, nullptr, margins), CSize(3, 7));
    EXPECT_EQ(GetSectionTextExtent(*comp, 0, 1, nullptr, margins), CSize(4 * kAdv + 3, LineHeight() + 7));
    // Sections outside the figure's range lay nothing out.
    CTextBlock block;
    EXPECT_TRUE(LayoutSectionText(*comp, CFigure::kMaxTextAreas - 1, nullptr, block));
    EXPECT_FALSE(LayoutSectionText(*comp, CFigure::kMaxTextAreas, nullptr, block));
    EXPECT_FALSE(LayoutSectionText(*comp, -1, nullptr, block));
    // Margins of zero, or below, add nothing.
    const int none[4] = {0, -3, 0, -1};
    CFigure* plain = Make(whole, "abcd", 400, 400);
    EXPECT_EQ(GetSectionTextExtent(*plain, 0, 1, nullptr, none), CSize(4 * kAdv, LineHeight()));
}

} // namespace
