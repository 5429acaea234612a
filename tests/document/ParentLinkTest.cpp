// The link to a parent diagram, and a document that could not be built.
#include "DocTestSupport.h"

#include "platform/GlobalMem.h"

// Emptying the diagram leaves its parent link, as it leaves the message the
// load code left for the user: a diagram read in place takes the parent its
// own file stores.
TEST_F(DocTest, ParentLinkIsTheStoredPathAndStaysWhenTheContentsGo)
{
    EXPECT_FALSE(doc.HasParentLink());
    *doc.GetParentLinkRec() = "/diagrams/top.kdg";
    EXPECT_TRUE(doc.HasParentLink());
    EXPECT_EQ(doc.m_strParent, "/diagrams/top.kdg");
    doc.m_strPendingMessage = "repaired";
    doc.DeleteContents();
    EXPECT_EQ(doc.m_strParent, "/diagrams/top.kdg");
    EXPECT_EQ(doc.m_strPendingMessage, "repaired");
}

TEST(DocLifeTest, DocumentBuiltWithoutMemoryIsRefusedUntilItCanInitialise)
{
    SetGlobalMemoryLimit(1024);   // the undo buffer cannot be had
    CKavoDoc doc;
    EXPECT_FALSE(doc.HasLists());
    EXPECT_FALSE(doc.OnNewDocument());
    SetGlobalMemoryLimit(0);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.HasLists());
    EXPECT_EQ(doc.m_figSymbols.GetCount(), 2);
    EXPECT_EQ(doc.m_moveSet.GetDoc(), &doc);
    EXPECT_NE(doc.m_moveSet.GetList(), nullptr);
}

// A style's picture is a counted use of the graphics list. The styles give
// their uses back before the list is checked; checked first, the list would
// free the picture as a leak and the style library, destroyed after the
// list, would then release it into the list that is gone (caught by the
// sanitizers as a use after free).
TEST(DocLifeTest, ADiagramWhoseStyleShowsAPictureClosesCleanly)
{
    auto doc = std::make_unique<CKavoDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    HGLOBAL pic = GlobalAlloc(GHND, 4);
    ASSERT_TRUE(doc->m_graphics.AddUse(2, pic));
    CFigStyle* style = doc->m_figStyles.NewEntry();
    ASSERT_NE(style, nullptr);
    style->SetName("picture");
    style->m_props.m_nGraphicType = 2;
    style->m_props.Graphic = pic;
    ASSERT_EQ(doc->m_figStyles.GetCount(), 2);
    doc.reset();
}

