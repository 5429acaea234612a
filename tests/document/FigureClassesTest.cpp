// What a figure is (plain figure, label of each kind, junction, picture
// figure) and the rules that read it: text rotation, free labels, text
// areas; moving with and without snap requests; aspect-keeping resizes.
#include "DocTestSupport.h"

#include "document/CStaple.h"
#include "document/FigPropValues.h"
#include "platform/GlobalMem.h"
#include "shapes/CFigSymbol.h"

#include <functional>

namespace {
// A figure symbol with the given number of text boxes and a drawn outline.
int AddSymbol(CKavoDoc& doc, const char* name, int textBoxes)
{
    // NewEntry's symbol is the last entry, so its index is the count minus one, and figures refer
    // to it through m_props.Symbol by that index.
    CFigSymbol* s = doc.m_figSymbols.NewEntry();
    s->SetName(name);
    s->m_nTextBoxes = textBoxes;
    s->m_nFillPos = 0;   // not blank: a figure drawn with it is never a junction
    return doc.m_figSymbols.GetCount() - 1;
}
} // namespace

TEST_F(DocTest, FigureClassesFollowLabelConnectorsPictureAndGroup)
{
    // Two symbols let the rows move a figure between one text area and two; only the "label of two
    // text areas" row uses the second.
    const int oneArea = AddSymbol(doc, "one area", 1);
    const int twoAreas = AddSymbol(doc, "two areas", 2);
    CStaple conLabel(&doc, kStapleConLabel);
    CGroup group;
    // The handle only has to be non-null and have a picture type beside it for the picture label
    // row; it is freed once, after every row has run.
    HGLOBAL picture = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(picture, nullptr);

    // Each row holds a setup applied to a fresh figure and the six answers expected from it, in
    // the order the loop checks them.
    struct Row {
        const char* what;
        std::function<void(CFigure&)> setup;
        bool freeLabel, canRotate, plain, visible, withoutCons, textAreas;
    };
    const Row rows[] = {
        {"plain figure", [](CFigure&) {}, false, false, true, true, true, true},
        {"figure with a connector", [](CFigure& f) { f.m_nConnected = 1; }, false, false, true, true, false, true},
        {"grouped figure", [&](CFigure& f) { f.m_pGroup = &group; }, false, false, false, true, true, true},
        {"free label", [](CFigure& f) { f.m_bLabel = 1; }, true, true, false, false, false, true},
        {"label with a connector",
         [](CFigure& f) {
             // A label that already has a connector is no free label, and its text cannot rotate.
             f.m_bLabel = 1;
             f.m_nConnected = 1;
         },
         false, false, false, false, false, true},
        {"connector label",
         [&](CFigure& f) {
             // Linking the label to a connector-label staple makes it a connector label; the
             // staple is a stack object that is never added to the document.
             f.m_bLabel = 1;
             f.m_pStaple = &conLabel;
         },
         false, false, false, false, false, true},
        {"label of two text areas",
         [&](CFigure& f) {
             f.m_bLabel = 1;
             f.m_props.Symbol = twoAreas;
         },
         true, false, false, false, false, true},
        {"picture label",
         [&](CFigure& f) {
             f.m_bLabel = 1;
             // Graphic type 2 with a handle makes a picture figure, which the row expects to have
             // no text areas.
             f.m_props.m_nGraphicType = 2;
             f.m_props.Graphic = picture;
         },
         true, false, false, false, false, false},
        {"junction",
         [](CFigure& f) {
             f.m_props.Symbol = 0;   // blank symbol
             f.SetText("", "", -1);
             f.m_nConnected = 1;
         },
         false, false, false, false, false, false},
    };
    // Every figure starts on the one-area symbol with text "text", so each setup changes only what
    // its row names.
    for (const Row& r : rows) {
        CFigure* f = NewFig(doc, 0, 0, "text");
        f->m_props.Symbol = oneArea;
        r.setup(*f);
        EXPECT_EQ(f->IsFreeLabel(), r.freeLabel) << r.what;
        EXPECT_EQ(f->CanRotateText(), r.canRotate) << r.what;
        EXPECT_EQ(f->IsPlainFig(), r.plain) << r.what;
        EXPECT_EQ(f->IsVisibleFig(), r.visible) << r.what;
        EXPECT_EQ(f->IsFigWithoutCons(), r.withoutCons) << r.what;
        EXPECT_EQ(f->HasTextAreas(), r.textAreas) << r.what;
        // The staple, group and picture belong to the test and outlive the loop, so the figure's
        // links to them are cleared before it is deleted.
        f->m_pStaple = nullptr;
        f->m_pGroup = nullptr;
        f->m_props.Graphic = nullptr;
        f->m_props.m_nGraphicType = 0;
        delete f;
    }
    GlobalFree(picture);
}

TEST_F(DocTest, SecondTextFollowsTheSectionsOnlyWithTwoTextAreas)
{
    const int oneArea = AddSymbol(doc, "one area", 1);
    const int twoAreas = AddSymbol(doc, "two areas", 2);
    // SetText with -1 sets both texts; with index 1 it replaces section 1 of the first text, and
    // it changes the second text only on a two-area symbol: "x" stays "x" on one area, and becomes
    // "x\sect y" on two.
    struct Row {
        int symbol;
        const char* second;
    } rows[] = {{oneArea, "x"}, {twoAreas, "x\\sect y"}};
    for (const Row& r : rows) {
        CFigure* f = NewFig(doc, 0, 0);
        f->m_props.Symbol = r.symbol;
        f->SetText("a", "x", -1);
        f->SetText("b", "y", 1);
        EXPECT_EQ(f->m_strText, "a\\sect b") << r.symbol;
        EXPECT_EQ(f->m_strSecondText, r.second) << r.symbol;
        delete f;
    }
}

// A text that is nothing but area separators has no text left to align: a
// new alignment empties it on a figure of several areas and keeps it on one.
TEST_F(DocTest, ANewAlignmentEmptiesABareSeparatorTextOfSeveralAreas)
{
    // One area keeps the bare separators, while two and three areas empty them.
    const struct Row {
        int areas;
        bool emptied;
    } rows[] = {{1, false}, {2, true}, {3, true}};
    for (const Row& r : rows) {
        CFigure* f = NewFig(doc, 0, 0);
        f->m_props.Symbol = AddSymbol(doc, "areas", r.areas);
        f->m_strText = "\\sect \\sect ";
        FigPropValues v;
        v.props = f->m_props;
        // Flipping bit 0 makes sure the alignment differs, and the mask names only TextFormat, so
        // nothing else in v is applied.
        v.props.TextFormat = f->m_props.TextFormat ^ 1;
        CFigPropMask m;
        m.m_bTextFormat = 1;
        f->SetProps(v, m, false);
        EXPECT_EQ(f->m_strText.empty(), r.emptied) << r.areas;
        delete f;
    }
}

TEST_F(DocTest, MovingDropsSnapRequestsUnlessAskedToKeepThem)
{
    doc.m_bAlignToGrid = 1;
    doc.m_nSnapX = doc.m_nSnapY = 16;
    CFigure* f = NewFig(doc, 0, 0);
    // All four snap requests are set, grid and guide on each axis, and the grid is on at 16, so a
    // move of 7,5 could snap on any of them.
    f->m_props.Behavior.high |= kSnapHighX | kSnapHighY | kSnapHighGuideX | kSnapHighGuideY;
    const FigFlagSet word = f->m_props.Behavior;
    // The copy starts from the same rectangle (0,0,200,100) and flags, so both moves begin alike.
    CFigure kept(*f);

    // With the third argument false the move is exact even while the grid is on, and the flag word
    // is left as it was.
    EXPECT_TRUE(f->Offset(7, 5, false, true));
    EXPECT_EQ(f->m_rect, CRect(7, 5, 207, 105)) << "moved exactly, not snapped";
    EXPECT_EQ(f->m_props.Behavior, word);

    kept.Offset(7, 5, true, true);
    // Neither 7 nor 5 is a multiple of 16, so a snapped top-left cannot be (7,5); the size is
    // still 200 by 100.
    EXPECT_NE(kept.m_rect.TopLeft(), CPoint(7, 5)) << "the kept requests snap the move to the grid";
    EXPECT_EQ(kept.m_rect.Size(), CSize(200, 100));
    EXPECT_EQ(kept.m_props.Behavior, word);
    delete f;
}

TEST_F(DocTest, AspectOnEveryHandleRetriesToTheHeight)
{
    CFigure* f = NewFig(doc, 0, 0);   // 200 x 100
    // Low bit 0x800000 keeps the 2:1 aspect on side handles too; under 0x400000 in FigureTest a
    // side handle keeps none.
    f->m_props.Behavior = FigFlagSet{0x800000, 0};
    struct Row {
        int handle, x, y;
        CSize size;
    } rows[] = {
        {6, 400, 50, CSize(400, 200)},    // fitted to the width
        {8, 100, 300, CSize(600, 300)},   // the width stays: fitted to the height instead
        {9, 400, 300, CSize(400, 200)},
    };
    for (const Row& r : rows) {
        CRect out;
        // The last argument false leaves m_rect as it is, so each row starts again from 200 by
        // 100: width 400 gives height 200, and height 300 gives width 600.
        f->Resize(out, r.handle, r.x, r.y, false);
        EXPECT_EQ(out.Size(), r.size) << r.handle;
    }
    EXPECT_EQ(f->m_props.Behavior, (FigFlagSet{0x800000, 0}));
    delete f;
}
