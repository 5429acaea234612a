#include "DocTestSupport.h"
#include "common/TestSupport.h"

#include "core/Settings.h"
#include "document/FigPictureOutline.h"
#include "shapes/DividedShapeTestSupport.h"

#include "undo/UndoCodes.h"

#include <gtest/gtest.h>

namespace {

class StyleOpsTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        doc.m_figStyles.RemoveAll();
    }
    int Add(const std::string& name, int label, const std::string& category = "")
    {
        CFigStyle s;
        s.SetName(name);
        s.Label = label;
        s.Category = category;
        s.InMenu = 1;
        s.HasButton = 1;
        EXPECT_TRUE(doc.AddNewFigStyle(s));
        return doc.m_figStyles.FindByName(name);
    }
    CFigure* FigOfStyle(int style)
    {
        CFigure* f = NewFig(doc, 0, 0);
        f->m_nStyle = style;
        EXPECT_TRUE(doc.AddFigWithId(f));
        return f;
    }
    // A step in the undo log, to see whether an operation reset it.
    void LogSomething()
    {
        CFigure* f = FigOfStyle(-1);
        doc.UndoBeginStep(UDMAC_MOVEOBJS);
        doc.SetFigRect(f, CRect(5, 5, 50, 50));
        doc.UndoEndStep();
        ASSERT_TRUE(doc.CanUndo());
    }
};

} // namespace

// Figure and label styles share one library: deleting any entry moves every
// index the document holds onto the same style, or to -1.
TEST_F(StyleOpsTest, DeletingKeepsEveryHeldIndexOnItsStyle)
{
    struct Case {
        int deleted;
        int curFig, curLbl, slot;
        int wantFig, wantLbl, wantSlot;
    };
    // Library: 0 figure a, 1 label b, 2 figure c, 3 label d.
    const Case cases[] = {
        {0, 2, 1, 3, 1, 0, 2},
        {1, 2, 1, 3, 1, -1, 2},
        {2, 2, 3, 0, -1, 2, 0},
        {3, 0, 3, 1, 0, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        doc.m_figStyles.RemoveAll();
        for (auto [n, l] : {std::pair{"a", 0}, {"b", 1}, {"c", 0}, {"d", 1}})
            Add(n, l);
        const std::string figName = doc.m_figStyles.GetAt(c.curFig)->m_strName;
        const std::string lblName = doc.m_figStyles.GetAt(c.curLbl)->m_strName;
        doc.SetCurFigStyle(c.curFig);
        doc.SetCurLblStyle(c.curLbl);
        doc.m_styleSlots[0] = c.slot;
        CFigure* user = FigOfStyle(2);
        CFigure* other = FigOfStyle(c.deleted);
        ASSERT_TRUE(doc.DeleteFigStyle(c.deleted));
        EXPECT_EQ(doc.m_nCurFigStyle, c.wantFig);
        EXPECT_EQ(doc.m_nCurLblStyle, c.wantLbl);
        EXPECT_EQ(doc.m_styleSlots[0], c.wantSlot);
        if (c.wantFig >= 0) {
            EXPECT_EQ(doc.m_curFigStyle.m_strName, figName);
        }
        // The current label style's record follows its index (or is let go).
        if (c.wantLbl >= 0) {
            EXPECT_EQ(doc.m_curLblStyle.m_strName, lblName);
        } else {
            EXPECT_NE(doc.m_curLblStyle.m_strName, lblName);
        }
        if (c.deleted != 2) {
            EXPECT_EQ(doc.m_figStyles.GetAt(user->m_nStyle)->m_strName, "c");
        }
        EXPECT_EQ(other->m_nStyle, -1);
        EXPECT_EQ(other->m_props.BindToStyle, 0);
        doc.DeleteContents();
        ASSERT_TRUE(doc.OnNewDocument());
    }
    EXPECT_FALSE(doc.DeleteFigStyle(99));
}

TEST_F(StyleOpsTest, DeletingALabelStyleEmptiesTheNamesThatUsedIt)
{
    const int b = Add("b", 1);
    Add("keep", 1);
    doc.m_strConLabelStyle = "b";
    doc.m_strAutoLabelStyle = "keep";
    LogSomething();
    ASSERT_TRUE(doc.DeleteFigStyle(b));
    EXPECT_EQ(doc.m_strConLabelStyle, "");
    EXPECT_EQ(doc.m_strAutoLabelStyle, "keep");
    EXPECT_FALSE(doc.CanUndo());   // style edits reset the undo log
    EXPECT_FALSE(doc.m_lblMenu.HasStyle("b"));
}

TEST_F(StyleOpsTest, RenamingFollowsThroughNamesAndLayouts)
{
    const int a = Add("a", 1, "Notes");
    Add("b", 1);
    doc.m_strFlowLabelStyle = "a";
    doc.InitStyleMenus();
    ASSERT_EQ(doc.m_lblButtons.FindName("a"), 0);
    LogSomething();
    EXPECT_EQ(doc.RenameFigStyle(a, "a"), 1);   // unchanged: the log stays
    EXPECT_TRUE(doc.CanUndo());
    EXPECT_EQ(doc.RenameFigStyle(a, "b"), 0);
    EXPECT_EQ(doc.RenameFigStyle(a, ""), 0);
    EXPECT_EQ(doc.RenameFigStyle(-1, "x"), 0);
    EXPECT_EQ(doc.RenameFigStyle(a, std::string(31, 'n')), 0);
    EXPECT_EQ(doc.RenameFigStyle(a, "z"), 1);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(doc.m_figStyles.GetAt(a)->m_strName, "z");
    EXPECT_EQ(doc.m_strFlowLabelStyle, "z");
    EXPECT_EQ(doc.m_lblButtons.FindName("z"), 0);   // where "a" stood
    EXPECT_TRUE(doc.m_lblMenu.HasStyle("z"));
    EXPECT_FALSE(doc.m_lblMenu.HasStyle("a"));
}

// A new style is added by the style library: the record's further flag word
// (DisplayText) is cleared, the rest of the record comes along.
TEST_F(StyleOpsTest, ANewStyleIsAddedThroughTheLibrary)
{
    CFigStyle s;
    s.SetName("new");
    s.DisplayText = 1;
    s.Width = 300;
    s.Height = 120;
    s.Description = "described";
    s.m_props.BorderWidth = 9;
    s.m_conPts.AddConPt(CFltPoint(1024, 0), "top", 0, true, 1);
    const POINT zone[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    ASSERT_EQ(s.SetHotZone(4, zone), 1);
    ASSERT_TRUE(doc.AddNewFigStyle(s));
    const CFigStyle* added = doc.m_figStyles.GetAt(doc.m_figStyles.FindByName("new"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->DisplayText, 0);
    EXPECT_EQ(added->Width, 300);
    EXPECT_EQ(added->Height, 120);
    EXPECT_EQ(added->Description, "described");
    EXPECT_EQ(added->m_props.BorderWidth, 9);
    EXPECT_EQ(added->m_conPts.GetCount(), 1);
    EXPECT_TRUE(added->m_hotZone.HasPoints());
}

TEST_F(StyleOpsTest, AddingAndReplacing)
{
    CRecordingPrompt prompt;
    const int a = Add("a", 0, "(no category)");
    EXPECT_EQ(doc.m_figStyles.GetAt(a)->Category, "");
    CFigStyle dup;
    dup.SetName("a");
    EXPECT_FALSE(doc.AddNewFigStyle(dup));
    dup.SetName("");
    EXPECT_FALSE(doc.AddNewFigStyle(dup));
    doc.m_figStyles.FailAppendsForTest(true);
    dup.SetName("new");
    EXPECT_FALSE(doc.AddNewFigStyle(dup));
    doc.m_figStyles.FailAppendsForTest(false);
    ASSERT_EQ(prompt.shown.size(), 3u);
    EXPECT_EQ(prompt.shown[0].text, "Unable to add another figure style");

    CFigure* follows = FigOfStyle(a);
    CFigure* own = FigOfStyle(a);
    own->m_props.BindToStyle = 0;
    CFigStyle next = *doc.m_figStyles.GetAt(a);
    next.SetName("ignored");
    next.m_props.BorderColor = 0x123456;
    next.Description = std::string(100, 'd');
    ASSERT_TRUE(doc.ReplaceFigStyle(a, next));
    EXPECT_EQ(doc.m_figStyles.GetAt(a)->m_strName, "a");
    EXPECT_EQ(doc.m_figStyles.GetAt(a)->Description.size(), 80u);
    EXPECT_EQ(follows->m_props.BorderColor, 0x123456u);
    EXPECT_NE(own->m_props.BorderColor, 0x123456u);
    EXPECT_FALSE(doc.ReplaceFigStyle(7, next));
}

// With a selection the question marks the document modified; with none it
// answers -1 and leaves the document as it was.
TEST_F(StyleOpsTest, CommonSelectionStyleMarksTheDocumentModified)
{
    const int a = Add("a", 0), b = Add("b", 0), l = Add("l", 1);
    CFigure* f1 = FigOfStyle(a);
    CFigure* f2 = FigOfStyle(a);
    CFigure* lbl = FigOfStyle(l);
    lbl->m_bLabel = 1;
    doc.SetModifiedFlag(false);
    EXPECT_EQ(doc.GetCommonSelStyle(false), -1);
    EXPECT_FALSE(doc.IsModified());
    for (CFigure* f : {f1, f2, lbl})
        doc.AddFigToSel(f, 2, false);
    doc.SetModifiedFlag(false);
    EXPECT_EQ(doc.GetCommonSelStyle(false), a);
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(false);
    EXPECT_EQ(doc.GetCommonSelStyle(true), l);
    EXPECT_TRUE(doc.IsModified());
    f2->m_nStyle = b;
    EXPECT_EQ(doc.GetCommonSelStyle(false), -1);
    f2->m_nStyle = -1;
    EXPECT_EQ(doc.GetCommonSelStyle(false), -1);
}

// A replaced style reaches the figures that follow it: the text gets the room
// it needs, the connectors follow the new rectangle, and a special shape of
// the same kind keeps each figure's own symbol.
TEST_F(StyleOpsTest, ReplacingAStyleReachesItsFiguresAndTheirConnectors)
{
    const auto symbol = [&](const char* name, int reshape) {
        CFigSymbol* sym = doc.m_figSymbols.NewEntry();
        *sym = BoxR3With({CFltRect(100, 100, 1948, 1948)});
        sym->Reshape = reshape;
        sym->SetName(name);
        return doc.m_figSymbols.GetCount() - 1;
    };
    const int plain = symbol("plain box", 0), specialA = symbol("special a", 3), specialB = symbol("special b", 3);
    const int a = Add("a", 0);
    CFigure* f = FigOfStyle(a);
    f->m_props = doc.m_figStyles.GetAt(a)->m_props;
    f->m_props.BindToStyle = 1;
    f->m_props.Symbol = plain;
    f->m_strText = "a text a good deal wider than the figure that holds it";
    f->m_rect = CRect(0, 0, 20, 20);
    CFigure* other = FigOfStyle(-1);
    other->m_rect = CRect(400, 0, 500, 100);
    CConnector* c = NewCon(doc, f, other);
    ASSERT_TRUE(doc.AddConWithId(c));

    CFigStyle next = *doc.m_figStyles.GetAt(a);
    next.m_props.Symbol = plain;
    next.m_props.BorderColor = 0x123456;
    ASSERT_TRUE(doc.ReplaceFigStyle(a, next));
    EXPECT_EQ(f->m_props.BorderColor, 0x123456u);
    EXPECT_NE(f->m_rect, CRect(0, 0, 20, 20)) << "the text needs more room";
    const CPoint end1 = c->EndPoint1, end2 = c->EndPoint2;
    doc.RelayAttachedCons(f);
    EXPECT_EQ(c->EndPoint1, end1) << "the connector already follows the figure";
    EXPECT_EQ(c->EndPoint2, end2);

    struct Case {
        int styleSymbol, figSymbol, newSymbol, kept;
    };
    const Case cases[] = {
        {specialA, specialB, specialA, specialB},   // same special kind: the figure's own
        {plain, specialB, specialA, specialA},      // from a plain symbol: the style's
        {specialA, plain, plain, plain},
    };
    for (const Case& k : cases) {
        next.m_props.Symbol = k.styleSymbol;
        ASSERT_TRUE(doc.ReplaceFigStyle(a, next));
        f->m_props.Symbol = k.figSymbol;
        next.m_props.Symbol = k.newSymbol;
        ASSERT_TRUE(doc.ReplaceFigStyle(a, next));
        EXPECT_EQ(f->m_props.Symbol, k.kept) << k.styleSymbol << " -> " << k.newSymbol;
    }
}

// A figure that shows its style's own picture keeps it through a re-apply,
// even when the block's only counted use is the figure's.
TEST_F(StyleOpsTest, ReapplyingAStyleKeepsThePictureItSharesWithItsFigure)
{
    const int a = Add("a", 0);
    HGLOBAL pic = GlobalAlloc(GHND, 4);
    ASSERT_TRUE(doc.m_graphics.AddUse(2, pic));
    CFigure* f = FigOfStyle(a);
    f->m_props.BindToStyle = 1;
    for (CFigProps* props : {&f->m_props, &doc.m_figStyles.GetAt(a)->m_props}) {
        props->m_nGraphicType = 2;
        props->Graphic = pic;
    }
    doc.UpdateFiguresOfStyle(a, f->m_props.Symbol);
    EXPECT_EQ(f->m_props.Graphic, pic);
    EXPECT_EQ(doc.m_graphics.GetUses(pic), 1);
}

// A style's new picture reaches its figures with its own outline: the old
// picture's outline goes, the new one is traced with fitted bounds.
TEST_F(StyleOpsTest, AStylesPictureReachesItsFiguresWithItsOutline)
{
    const int a = Add("a", 0);
    HGLOBAL pic = GlobalAlloc(GHND, 4);
    ASSERT_TRUE(doc.m_graphics.AddUse(2, pic));
    CFigure* f = FigOfStyle(a);
    f->m_props.BindToStyle = 1;
    f->m_props.m_nGraphicType = 2;
    f->m_props.Graphic = pic;
    const CFltPoint square[] = {{0, 0}, {2048, 0}, {2048, 2048}, {0, 2048}};
    ASSERT_GT(f->m_outline.SetPoints(4, square), 0);

    static int traced = 0;
    const FigOutlineFromPictureFn saved = g_pfnFigOutlineFromPicture;
    g_pfnFigOutlineFromPicture = [](CFigure&) { ++traced; };
    CFigStyle next = *doc.m_figStyles.GetAt(a);
    next.m_props.m_nGraphicType = 0;
    next.m_props.Graphic = nullptr;
    ASSERT_TRUE(doc.ReplaceFigStyle(a, next));
    EXPECT_FALSE(f->HasPicture());
    EXPECT_FALSE(f->m_outline.HasPoints()) << "the old picture's outline went with it";
    EXPECT_EQ(doc.m_graphics.GetUses(pic), 0);
    EXPECT_EQ(traced, 0);

    HGLOBAL other = GlobalAlloc(GHND, 4);
    ASSERT_TRUE(doc.m_graphics.AddUse(3, other));
    next.m_props.m_nGraphicType = 3;
    next.m_props.Graphic = other;
    ASSERT_TRUE(doc.ReplaceFigStyle(a, next));
    EXPECT_EQ(f->m_props.Graphic, other);
    EXPECT_EQ(traced, 1);
    g_pfnFigOutlineFromPicture = saved;
}

// A style's hot zone follows its picture: adding a style with a picture and
// replacing a style's picture by another trace the picture's outline; an edit
// that keeps the picture keeps the zone the style had.
TEST_F(StyleOpsTest, AStylesHotZoneIsTracedFromItsPicture)
{
    static HGLOBAL tracedPicture = nullptr;
    const HotZoneFromPictureFn saved = g_pfnHotZoneFromPicture;
    g_pfnHotZoneFromPicture = [](HGLOBAL picture, int, std::vector<POINT>& points) {
        tracedPicture = picture;
        points = {{0, 0}, {2048, 0}, {2048, 1024}, {1024, 2048}, {0, 1024}};
    };
    const int nonRect = NonRectBounds;
    NonRectBounds = 1;
    HGLOBAL pic = GlobalAlloc(GHND, 4);
    ASSERT_TRUE(doc.m_graphics.AddUse(2, pic));
    CFigStyle s;
    s.SetName("pic");
    s.m_props.m_nGraphicType = 2;
    s.m_props.Graphic = pic;
    const POINT square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    ASSERT_EQ(s.SetHotZone(4, square), 1);
    ASSERT_TRUE(doc.AddNewFigStyle(s));
    const int a = doc.m_figStyles.FindByName("pic");
    EXPECT_EQ(tracedPicture, pic);
    EXPECT_EQ(doc.m_figStyles.GetAt(a)->m_hotZone.GetCount(), 5) << "traced, not the record's square";

    tracedPicture = nullptr;
    CFigStyle next = *doc.m_figStyles.GetAt(a);
    ASSERT_EQ(next.SetHotZone(4, square), 1);
    ASSERT_TRUE(doc.ReplaceFigStyle(a, next));
    EXPECT_EQ(tracedPicture, nullptr) << "same picture";
    EXPECT_EQ(doc.m_figStyles.GetAt(a)->m_hotZone.GetCount(), 4);

    HGLOBAL other = GlobalAlloc(GHND, 4);
    ASSERT_TRUE(doc.m_graphics.AddUse(3, other));
    next.m_props.m_nGraphicType = 3;
    next.m_props.Graphic = other;
    ASSERT_TRUE(doc.ReplaceFigStyle(a, next));
    EXPECT_EQ(tracedPicture, other);
    EXPECT_EQ(doc.m_figStyles.GetAt(a)->m_hotZone.GetCount(), 5) << "the old picture's zone went";

    next.m_props.m_nGraphicType = 0;
    next.m_props.Graphic = nullptr;
    ASSERT_TRUE(doc.ReplaceFigStyle(a, next));
    EXPECT_FALSE(doc.m_figStyles.GetAt(a)->m_hotZone.HasPoints()) << "no picture, no zone";
    NonRectBounds = nonRect;
    g_pfnHotZoneFromPicture = saved;
}

// A label style moved to another category is listed under it at once: the
// library's categories are built again after the change.
TEST_F(StyleOpsTest, ReplacingAStylesCategoryReachesTheCategoryList)
{
    const int note = Add("note", 1, "Old");
    const auto names = [this] {
        std::vector<std::string> out;
        const StyleCategoryList& list = doc.m_figStyles.GetCategories(1);
        for (int i = 0; i < list.m_nCount; ++i)
            out.push_back(list.m_cat[i].m_strName);
        return out;
    };
    ASSERT_EQ(names(), std::vector<std::string>{"Old"});
    CFigStyle next = *doc.m_figStyles.GetAt(note);
    next.Category = "New";
    ASSERT_TRUE(doc.ReplaceFigStyle(note, next));
    EXPECT_EQ(names(), std::vector<std::string>{"New"});
}

// A renamed style keeps its place in its category's menu.
TEST_F(StyleOpsTest, RenamingKeepsTheStylesPlaceInItsMenu)
{
    const int a = Add("a", 0, "Shapes");
    Add("b", 0, "Shapes");
    Add("c", 0, "Shapes");
    doc.InitStyleMenus();
    const int sub = doc.m_figMenu.FindSubmenu("Shapes");
    ASSERT_GE(sub, 0);
    ASSERT_EQ(doc.m_figMenu.m_sub[sub].FindName("a"), 0);
    ASSERT_EQ(doc.RenameFigStyle(a, "z"), 1);
    const CStyleSubmenu& menu = doc.m_figMenu.m_sub[sub];
    ASSERT_EQ(menu.m_nCount, 3);
    EXPECT_EQ(menu.m_names[0], "z");
    EXPECT_EQ(menu.m_names[1], "b");
    EXPECT_EQ(menu.m_names[2], "c");
}

// Deleting the current figure style leaves no style current: new figures no
// longer take the deleted style's look.
TEST_F(StyleOpsTest, DeletingTheCurrentStyleEmptiesTheWorkingCopy)
{
    Add("a", 0);
    const int b = Add("b", 0);
    CFigStyle next = *doc.m_figStyles.GetAt(b);
    next.m_props.BorderColor = 0x123456;
    ASSERT_TRUE(doc.ReplaceFigStyle(b, next));
    doc.SetCurFigStyle(b);
    ASSERT_EQ(doc.m_curFigStyle.m_props.BorderColor, 0x123456u);
    ASSERT_TRUE(doc.DeleteFigStyle(b));
    EXPECT_EQ(doc.m_nCurFigStyle, -1);
    EXPECT_NE(doc.m_curFigStyle.m_props.BorderColor, 0x123456u);
    EXPECT_EQ(doc.m_curFigStyle.m_strName, "");
}

// The texts of a style are cut to their limits when it is added and when it
// is replaced.
TEST_F(StyleOpsTest, StyleTextsAreCutToTheirLimits)
{
    CFigStyle s;
    s.SetName("long");
    s.Description = std::string(100, 'd');
    s.Category = std::string(40, 'c');
    s.DefaultText = std::string(600, 't');
    s.TextInits = std::string(1100, 'i');
    s.AutoLabelText = std::string(600, 'a');
    const auto expectCut = [](const CFigStyle& got) {
        EXPECT_EQ(got.Description.size(), 80u);
        EXPECT_EQ(got.Category.size(), 30u);
        EXPECT_EQ(got.DefaultText.size(), 512u);
        EXPECT_EQ(got.TextInits.size(), 1024u);
        EXPECT_EQ(got.AutoLabelText.size(), 512u);
    };
    ASSERT_TRUE(doc.AddNewFigStyle(s));
    const int index = doc.m_figStyles.FindByName("long");
    ASSERT_GE(index, 0);
    expectCut(*doc.m_figStyles.GetAt(index));
    ASSERT_TRUE(doc.ReplaceFigStyle(index, s));
    expectCut(*doc.m_figStyles.GetAt(index));
}

// A deleted style leaves the button layout; the buttons after it stay,
// pointing at their styles' new places.
TEST_F(StyleOpsTest, DeletingAStyleTakesItOffTheButtons)
{
    const int a = Add("a", 0);
    Add("b", 0);
    doc.InitStyleMenus();
    ASSERT_EQ(doc.m_figButtons.FindName("a"), 0);
    ASSERT_TRUE(doc.DeleteFigStyle(a));
    EXPECT_LT(doc.m_figButtons.FindName("a"), 0);
    const int b = doc.m_figButtons.FindName("b");
    ASSERT_GE(b, 0);
    EXPECT_EQ(doc.m_figButtons.List().index[b], doc.m_figStyles.FindByName("b"));
}
