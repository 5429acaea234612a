// The size a new label of a style takes: its style's default text laid out
// as one text block in the style's format, nothing added around it, with a
// cache per getter that follows the style's look and texts.
#include "common/DiagramFixture.h"

#include "richtext/CTextBlock.h"
#include "richtext/StyleTextMeasure.h"

#include <gtest/gtest.h>

namespace {
struct NewLabelSizeTest : ::testing::Test {
    int AddLabelStyle(const std::string& name, const std::string& text, const std::string& inits = "")
    {
        CFigProps props;
        props.Symbol = 1;
        EXPECT_TRUE(fx.doc.m_figStyles.AddFigStyle(&props, name, 1, 1, 1, "", "", 300, 100, text, inits, nullptr, 0,
                                                   ""));
        return fx.doc.m_figStyles.GetCount() - 1;
    }
    CFigStyle& Style(int index) { return *fx.doc.m_figStyles.GetAt(index); }
    // The default text's block, laid out here on its own.
    CSize Block(const CFigStyle& style) const
    {
        CTextBlock block;
        EXPECT_TRUE(block.Layout(style.DefaultText, 0, StyleTextFormat(style), nullptr, true, true, LineSpacing(), 0));
        return block.GetExtent(false);
    }
    DiagramFixture fx;
};
} // namespace

TEST_F(NewLabelSizeTest, EachGetterMeasuresItsStylesDefaultTextAsABlock)
{
    const int note = AddLabelStyle("Note", "Remember this\\line and that");
    const int memo = AddLabelStyle("Memo", "Memo");
    const int tag = AddLabelStyle("Tag", "T");
    fx.doc.SetCurLblStyle(note);
    fx.doc.m_strConLabelStyle = "Memo";
    fx.doc.m_strFlowLabelStyle = "Tag";
    fx.doc.m_strAutoLabelStyle = "Missing";   // no such style: the current one serves
    const CSize noteSize = Block(Style(note));
    EXPECT_EQ(fx.doc.GetNewLblSize(), noteSize);
    EXPECT_EQ(fx.doc.GetConLblStyleSize(), Block(Style(memo)));
    EXPECT_EQ(fx.doc.GetNewLatLblSize(), Block(Style(memo)));
    EXPECT_EQ(fx.doc.GetNewFlowLblSize(), Block(Style(tag)));
    EXPECT_EQ(fx.doc.GetNewFigLblSize(), noteSize);
    EXPECT_GT(noteSize.cy, Block(Style(memo)).cy);   // two lines

    // A changed default text or format markup is measured anew.
    for (CFigStyle* s : {&Style(memo), &fx.doc.m_curLblStyle})
        s->DefaultText = "A much longer text than before";
    EXPECT_EQ(fx.doc.GetNewLatLblSize(), Block(Style(memo)));
    EXPECT_EQ(fx.doc.GetNewLblSize(), Block(fx.doc.m_curLblStyle));
    const CSize plain = Block(Style(memo));
    Style(memo).TextInits = "\\fs40 ";
    const CSize big = Block(Style(memo));
    EXPECT_GT(big.cy, plain.cy);
    EXPECT_EQ(fx.doc.GetNewLatLblSize(), big);
}

// An empty default text lays out 0 wide: a label of that width could be
// neither seen nor picked, so the start size of 30 x 70 stays, as it does
// without any style.
TEST_F(NewLabelSizeTest, AnEmptyDefaultTextKeepsTheStartSize)
{
    const int blank = AddLabelStyle("Blank", "");
    CTextBlock block;
    ASSERT_TRUE(block.Layout("", 0, StyleTextFormat(Style(blank)), nullptr, true, true, LineSpacing(), 0));
    EXPECT_EQ(block.GetExtent(false).cx, 0);
    fx.doc.SetCurLblStyle(blank);
    EXPECT_EQ(fx.doc.GetNewLblSize(), CSize(30, 70));
    fx.doc.SetCurLblStyle(-1);
    EXPECT_EQ(fx.doc.GetNewLblSize(), CSize(30, 70));
}
