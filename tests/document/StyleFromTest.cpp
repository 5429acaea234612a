#include "DocTestSupport.h"
#include "common/EllipsePicture.h"
#include "common/TestSupport.h"

#include "document/CStaple.h"
#include "fileformat/FileFormatTestSupport.h"
#include "document/StyleNameDialog.h"
#include "core/Settings.h"
#include "render/ArgbBitmaps.h"

#include <gtest/gtest.h>

namespace {

class StyleFromTest : public DocTest {
protected:
    void TearDown() override { ResetStyleNameDialog(); }
    CFigure* Selected(bool label)
    {
        CFigure* f = NewFig(doc, 0, 0, "text");
        f->m_bLabel = label ? 1 : 0;
        EXPECT_TRUE(doc.AddFigWithId(f));
        doc.ClearSel(false);
        doc.AddFigToSel(f, 2, false);
        return f;
    }
    // The style name dialog answers OK with the name.
    static void AnswerNameDialog(std::string typed)
    {
        GetStyleNameDialog() = [typed](int, std::string& name) {
            name = typed;
            return true;
        };
    }
};

} // namespace

TEST_F(StyleFromTest, NewStyleAsksUntilTheNameIsFree)
{
    CRecordingPrompt prompt;
    CFigure* f = Selected(false);
    f->m_props.BorderColor = 0x445566;
    std::vector<std::string> proposed;
    std::vector<std::string> typed = {"null", "Mine"};   // "null" is in use
    GetStyleNameDialog() = [&](int, std::string& name) {
        proposed.push_back(name);
        name = typed[proposed.size() - 1];
        return true;
    };
    ASSERT_TRUE(doc.NewStyleFrom(0));
    ASSERT_EQ(proposed.size(), 2u);
    EXPECT_EQ(proposed[0], "Figure Style " + std::to_string(doc.m_figStyles.GetCount()));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Styles must have a unique name.");
    const int mine = doc.m_figStyles.FindByName("Mine");
    ASSERT_GE(mine, 0);
    EXPECT_EQ(f->m_nStyle, mine);
    EXPECT_EQ(doc.m_figStyles.GetAt(mine)->m_props.BorderColor, 0x445566u);
    EXPECT_EQ(doc.m_figStyles.GetAt(mine)->Width, f->m_rect.Width());

    // Cancel adds nothing.
    GetStyleNameDialog() = [](int, std::string&) { return false; };
    const int count = doc.m_figStyles.GetCount();
    EXPECT_FALSE(doc.NewStyleFrom(0));
    EXPECT_EQ(doc.m_figStyles.GetCount(), count);
    // Nothing of the kind selected.
    EXPECT_FALSE(doc.NewStyleFrom(1));
}

TEST_F(StyleFromTest, UpdateStyleAsksAndKeepsTheName)
{
    CRecordingPrompt prompt;
    CFigure* lbl = Selected(true);
    AnswerNameDialog("Note");
    ASSERT_TRUE(doc.NewStyleFrom(1));
    const int note = lbl->m_nStyle;
    ASSERT_EQ(doc.m_figStyles.GetAt(note)->Label, 1);
    const int width = doc.m_figStyles.GetAt(note)->Width;
    lbl->m_props.TextColor = 0x0000AA;
    lbl->m_rect.right += 50;
    prompt.QueueAnswer(IDNO);
    EXPECT_FALSE(doc.UpdateStyleFrom(1));
    EXPECT_NE(doc.m_figStyles.GetAt(note)->m_props.TextColor, 0x0000AAu);
    prompt.QueueAnswer(IDYES);
    ASSERT_TRUE(doc.UpdateStyleFrom(1));
    EXPECT_NE(prompt.shown.back().text.find("Update style 'Note'"), std::string::npos);
    EXPECT_EQ(doc.m_figStyles.GetAt(note)->m_props.TextColor, 0x0000AAu);
    EXPECT_EQ(doc.m_figStyles.GetAt(note)->m_strName, "Note");
    EXPECT_EQ(prompt.shown.back().type, UINT(MB_YESNO));
    EXPECT_EQ(doc.m_figStyles.GetAt(note)->Width, width);   // a label style keeps its size
    // Like a figure style, it takes the label's connection points.
    lbl->m_pConPts = std::make_unique<CConPtList>();
    lbl->m_pConPts->AddConPt(CFltPoint{0.0f, 1024.0f}, "in", 0, true, 1);
    prompt.QueueAnswer(IDYES);
    ASSERT_TRUE(doc.UpdateStyleFrom(1));
    EXPECT_EQ(doc.m_figStyles.GetAt(note)->m_conPts.GetCount(), 1);
    // A figure style cannot be updated from a label.
    EXPECT_FALSE(doc.UpdateStyleFrom(0));
}

TEST_F(StyleFromTest, UpdatingAConnectorStyleReachesItsFollowers)
{
    CRecordingPrompt prompt;
    CFigure* a = Selected(false);
    CFigure* b = NewFig(doc, 400, 0, "text");
    ASSERT_TRUE(doc.AddFigWithId(b));
    CConStyle* style = doc.m_conStyles.NewEntry();
    ASSERT_NE(style, nullptr);
    style->SetName("Flow");
    const int index = doc.m_conStyles.GetCount() - 1;
    std::vector<CConnector*> cons;
    for (int i = 0; i < 3; ++i) {
        CConnector* c = NewCon(doc, a, b);
        c->m_props = style->m_props;
        c->m_props.BindToStyle = i < 2 ? 1 : 0;   // the last one has its own look
        c->m_nStyle = index;
        ASSERT_TRUE(doc.AddConWithId(c));
        cons.push_back(c);
    }
    const int ownWidth = cons[2]->m_props.LineWidth;
    doc.ClearSel(false);
    doc.AddConToSel(cons[0], 2, false);
    cons[0]->m_props.LineWidth = 11;
    prompt.QueueAnswer(IDYES);
    ASSERT_TRUE(doc.UpdateStyleFrom(2));
    EXPECT_EQ(prompt.shown.back().type, UINT(MB_YESNO));
    EXPECT_EQ(doc.m_conStyles.GetAt(index)->m_props.LineWidth, 11);
    EXPECT_EQ(cons[1]->m_props.LineWidth, 11) << "a follower takes the style's new look";
    EXPECT_EQ(cons[2]->m_props.LineWidth, ownWidth);
}

// A figure style made to resemble its figure takes the figure's look, size
// and connection points and keeps its name; with no stored text it stays
// without.
TEST_F(StyleFromTest, UpdatingAFigureStyleTakesTheFiguresSizeAndPoints)
{
    CRecordingPrompt prompt;
    CFigure* f = Selected(false);
    AnswerNameDialog("Box");
    ASSERT_TRUE(doc.NewStyleFrom(0));
    const int box = f->m_nStyle;
    ASSERT_TRUE(doc.m_figStyles.GetAt(box)->DefaultText.empty());
    f->m_rect.right += 60;
    f->m_rect.bottom += 30;
    f->m_props.BorderColor = 0x0000AA;
    f->m_props.BindToStyle = 0;   // the figure's own look, copied like the rest
    f->m_pConPts = std::make_unique<CConPtList>();
    f->m_pConPts->AddConPt(CFltPoint{0.0f, 1024.0f}, "in", 0, true, 1);
    const int width = f->m_rect.Width(), height = f->m_rect.Height();
    prompt.QueueAnswer(IDYES);
    ASSERT_TRUE(doc.UpdateStyleFrom(0));
    const CFigStyle* s = doc.m_figStyles.GetAt(box);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_strName, "Box");
    EXPECT_EQ(s->m_props.BorderColor, 0x0000AAu);
    EXPECT_EQ(s->m_props.BindToStyle, 0) << "the style takes all of the figure's properties";
    EXPECT_EQ(s->Width, width);
    EXPECT_EQ(s->Height, height);
    EXPECT_EQ(s->m_conPts.GetCount(), 1);
    EXPECT_TRUE(s->DefaultText.empty());
}

// The proposed name is never one in use, even the first style's.
TEST_F(StyleFromTest, TheProposedNameSkipsTheFirstStylesName)
{
    Selected(false);
    doc.m_figStyles.RemoveAll();
    CFigStyle* first = doc.m_figStyles.NewEntry();
    ASSERT_NE(first, nullptr);
    first->SetName("Figure Style 2");
    std::string proposed;
    GetStyleNameDialog() = [&](int, std::string& name) {
        proposed = name;
        return false;
    };
    EXPECT_FALSE(doc.NewStyleFrom(0));
    EXPECT_EQ(proposed, "Figure Style 3");
}

// A figure with one figure label proposes the label's text, its line breaks
// as blanks, cut to 27 characters.
TEST_F(StyleFromTest, TheProposedNameIsTheOnlyLabelsText)
{
    CFigure* f = Selected(false);
    CFigure* label = NewFig(doc, 0, 200, "Order\\line received from the customer");
    label->m_bLabel = 1;
    ASSERT_TRUE(doc.AddFigWithId(label));
    auto* s = new CStaple(&doc, kStapleFigLabel);
    s->MakeFigLbl(f, 127, 255, label, 127, 0, 0, 0);
    ASSERT_TRUE(doc.AddStapleWithId(s));
    ASSERT_TRUE(label->IsFigLabel());
    std::string proposed;
    GetStyleNameDialog() = [&](int, std::string& name) {
        proposed = name;
        return false;
    };
    EXPECT_FALSE(doc.NewStyleFrom(0));
    EXPECT_EQ(proposed, "Order received from the cus");
}

// A style that already shares its figure's picture gets its hot zone traced
// from that picture again while the hot-zone option is on.
TEST_F(StyleFromTest, UpdatingAPictureStyleTracesItsHotZoneAgain)
{
    CRecordingPrompt prompt;
    HGLOBAL picture = ARGBBitmapToBlock(EllipsePicture());
    ASSERT_NE(picture, nullptr);
    CFigure* f = Selected(false);
    ASSERT_TRUE(doc.m_graphics.AddUse(9, picture));
    f->m_props.Graphic = picture;
    f->m_props.m_nGraphicType = 9;
    // Made with the option off, the new style has no hot zone to start from.
    const int saved = NonRectBounds;
    NonRectBounds = 0;
    AnswerNameDialog("Oval");
    ASSERT_TRUE(doc.NewStyleFrom(0));
    const int ovalStyle = f->m_nStyle;
    ASSERT_FALSE(doc.m_figStyles.GetAt(ovalStyle)->m_hotZone.HasPoints());
    for (int option : {0, 1}) {
        SCOPED_TRACE(option);
        NonRectBounds = option;
        prompt.QueueAnswer(IDYES);
        ASSERT_TRUE(doc.UpdateStyleFrom(0));
        EXPECT_EQ(doc.m_figStyles.GetAt(ovalStyle)->m_hotZone.HasPoints(), option != 0);
    }
    NonRectBounds = saved;
}

// An empty name is asked again like a name in use: a connector style with an
// empty name, and the connector's link to it, would not survive saving and
// reopening.
TEST_F(StyleFromTest, AnEmptyNameIsAskedAgainSoTheStyleSurvivesAReload)
{
    CRecordingPrompt prompt;
    CFigure* a = Selected(false);
    CFigure* b = NewFig(doc, 400, 0, "text");
    ASSERT_TRUE(doc.AddFigWithId(b));
    CConnector* con = NewCon(doc, a, b);
    con->m_props.LineWidth = 7;
    ASSERT_TRUE(doc.AddConWithId(con));
    doc.ClearSel(false);
    doc.AddConToSel(con, 2, false);
    std::vector<std::string> typed = {"", "Flow"};
    size_t asked = 0;
    GetStyleNameDialog() = [&](int, std::string& name) {
        name = typed[std::min(asked++, typed.size() - 1)];
        return true;
    };
    ASSERT_TRUE(doc.NewStyleFrom(2));
    EXPECT_EQ(asked, 2u);
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown.empty() ? "" : prompt.shown[0].text, "Styles must have a unique name.");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("styles.kvd").toStdString();
    CKavoDoc reopened;
    ASSERT_TRUE(doc.OnSaveDocument(path));
    ASSERT_TRUE(reopened.OpenDocumentUnlocked(path, false));
    // The connector still follows its style, which kept its look.
    std::vector<int> styles;
    reopened.ForEachConnector([&](const CConnector* c) { styles.push_back(c->m_nStyle); });
    ASSERT_EQ(styles.size(), 1u);
    const CConStyle* style = reopened.m_conStyles.GetAt(styles[0]);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->m_strName, "Flow");
    EXPECT_EQ(style->m_props.LineWidth, 7);
}
