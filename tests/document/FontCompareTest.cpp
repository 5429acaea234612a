// Which fields tell two fonts apart; a strike-out-only edit in the property
// sheet is a change that is applied and undone like any other.
#include "DocTestSupport.h"

#include "document/FigPropValues.h"

#include <gtest/gtest.h>

// Height, weight, italic, underline, character set and the face name (its
// case counting) tell two fonts apart; width, escapement, orientation, the
// precisions, quality and pitch do not. Strike-out counts too (below).
TEST(FontDesc, TheFieldsThatTellFontsApart)
{
    const CFontDesc base;
    struct Case {
        const char* name;
        void (*edit)(LOGFONT&);
        bool equal;
    };
    const Case cases[] = {
        {"height", [](LOGFONT& f) { f.lfHeight = -9; }, false},
        {"weight", [](LOGFONT& f) { f.lfWeight = 700; }, false},
        {"italic", [](LOGFONT& f) { f.lfItalic = 1; }, false},
        {"underline", [](LOGFONT& f) { f.lfUnderline = 1; }, false},
        {"character set", [](LOGFONT& f) { f.lfCharSet = 2; }, false},
        {"face case", [](LOGFONT& f) { SetLogFontFace(f, "arial"); }, false},
        {"strike-out", [](LOGFONT& f) { f.lfStrikeOut = 1; }, true},
        {"width", [](LOGFONT& f) { f.lfWidth = 5; }, true},
        {"escapement", [](LOGFONT& f) { f.lfEscapement = 900; }, true},
        {"orientation", [](LOGFONT& f) { f.lfOrientation = 900; }, true},
        {"out precision", [](LOGFONT& f) { f.lfOutPrecision = OUT_TT_PRECIS; }, true},
        {"clip precision", [](LOGFONT& f) { f.lfClipPrecision = 2; }, true},
        {"quality", [](LOGFONT& f) { f.lfQuality = ANTIALIASED_QUALITY; }, true},
        {"pitch and family", [](LOGFONT& f) { f.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS; }, true},
    };
    for (const Case& c : cases) {
        CFontDesc other = base;
        c.edit(other.m_lf);
        EXPECT_EQ(base.IsEqual(other), c.equal) << c.name;
        // An edit compares strike-out as well: only there do the two differ.
        EXPECT_EQ(base.IsSameLook(other), c.equal && other.m_lf.lfStrikeOut == 0) << c.name;
    }
    // Bytes after the face name's terminating zero are not part of the name.
    CFontDesc padded = base;
    padded.m_lf.lfFaceName[10] = 'y';
    EXPECT_TRUE(base.IsEqual(padded));
    EXPECT_TRUE(base.IsEqual(CFontDesc(base.m_lf)));
}

// A strike-out-only edit in the property sheet is a change: with fonts equal
// but for strike-out, the sheet's tick would be dropped without a word.
TEST_F(DocTest, StrikeOutOnlyEditIsAppliedAndUndone)
{
    CFigure* fig = NewFig(doc, 0, 0, "text");
    ASSERT_TRUE(doc.AddFigWithId(fig));
    doc.AddFigToSel(fig, 2, false);
    doc.ResetUndoLog();

    FigPropValues v;
    v.props = fig->m_props;
    v.props.m_font.m_lf.lfStrikeOut = 1;
    EXPECT_FALSE(v.props == fig->m_props);
    CFigPropMask m;
    m.SetDiff(fig->m_props, v.props);
    ASSERT_TRUE(m.m_bFont);

    doc.ApplyPropsToSelection(0, v, m);
    EXPECT_EQ(fig->m_props.m_font.m_lf.lfStrikeOut, 1);
    ASSERT_TRUE(doc.CanUndo());
    doc.UndoLastStep();
    EXPECT_EQ(fig->m_props.m_font.m_lf.lfStrikeOut, 0);
}
