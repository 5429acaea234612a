// The graphics list: shared pictures counted through merges, copies and
// releases, and rebuilt after a load.
#include "common/PictureFiles.h"
#include "fileformat/CPasteLoadObj.h"
#include "fileformat/FileFormatTestSupport.h"
#include "graphics/BitmapHelpers.h"
#include "keyword/KeywordHooks.h"
#include "platform/NumText.h"
#include "render/InsertGraphic.h"
#include "shapes/CFigStyle.h"

#include <QImage>


namespace {
class GraphicsListTest : public ::testing::Test {
protected:
    void TearDown() override { list.ReleaseAll(); }
    TraceRecorder m_trace;
    std::vector<std::string>& g_lines = TraceRecorder::Lines();
    CGraphicList list;
};
} // namespace

TEST_F(GraphicsListTest, IdenticalPicturesShareOneBlock)
{
    const size_t before = GlobalMemoryInUse();
    HGLOBAL a = MakePicture(0xFF0000FF);
    HGLOBAL b = MakePicture(0xFF0000FF);
    const HGLOBAL original = b;
    ASSERT_EQ(list.RegisterAlloc(9, &a, false), 1);
    ASSERT_EQ(list.RegisterAlloc(9, &b, false), 1);
    EXPECT_EQ(b, a); // the caller's field now names the shared block
    EXPECT_NE(original, a);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->UseCount, 2);
    EXPECT_EQ(GlobalMemoryInUse(), before + 16);
    // The same handle again (a copy of a figure) adds a use.
    ASSERT_EQ(list.RegisterAlloc(9, &a, false), 1);
    EXPECT_EQ(list.GetAt(0)->UseCount, 3);
    EXPECT_EQ(list.RegisterDealloc(9, a), 1);
    EXPECT_EQ(list.RegisterDealloc(9, a), 1);
    EXPECT_EQ(GlobalMemoryInUse(), before + 16);
    EXPECT_EQ(list.RegisterDealloc(9, a), 1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(GlobalMemoryInUse(), before);
}

TEST_F(GraphicsListTest, EqualBytesOfAnotherKindAreNotMerged)
{
    HGLOBAL a = MakePicture(1);
    HGLOBAL b = MakePicture(1);
    list.RegisterAlloc(9, &a, false);
    list.RegisterAlloc(1, &b, false);
    EXPECT_NE(a, b);
    EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(GraphicsListTest, RefusedAndUnknownReleases)
{
    HGLOBAL a = MakePicture(1);
    HGLOBAL none = nullptr;
    EXPECT_EQ(list.RegisterAlloc(0, &a, false), 0);
    EXPECT_EQ(list.RegisterAlloc(9, &none, false), 0);
    EXPECT_EQ(list.GetCount(), 0);
    g_lines.clear();
    EXPECT_EQ(list.RegisterDealloc(9, a), 0);
    ASSERT_EQ(g_lines.size(), 2u);
    EXPECT_EQ(g_lines[1], StrPrintf("SMEM  No record of allocation for handle %08X\n",
                                    unsigned(reinterpret_cast<uintptr_t>(a))));
    // A loaded record has no uses: a release is only traced.
    const CGraphic loaded = CGraphic::Loaded(9, a, 7);
    ASSERT_TRUE(list.AddLoaded(&loaded));
    EXPECT_EQ(list.RegisterDealloc(9, a), 1);
    EXPECT_EQ(g_lines.back(), "SMEM  ..Warning - no uses, deallocation ignored \n");
    EXPECT_EQ(list.FindById(7)->Handle, a);
    list.ClearIds();
    EXPECT_EQ(list.FindById(0), nullptr);
    list.DeleteAll();
    GlobalFree(a);
    g_lines.clear();
    list.Dump();
    EXPECT_TRUE(g_lines.empty());
}

// After a load, styles and figures whose pictures are byte-identical end up
// on one record; the later blocks and blocks nothing took are freed.
TEST_F(GraphicsListTest, RebuildAfterLoadMergesAndFreesUnusedBlocks)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    const std::string same = "GraphicData 16\n{\n02000000010000000100000000000000\n}\n";
    const std::string text = "KAVO\nVersion 5.08\n"
                             "Graphic 1\n{\nType 9\nCompression 0\n" + same + "}\n"
                             "Graphic 2\n{\nType 9\nCompression 0\n" + same + "}\n"
                             "Graphic 3\n{\nType 9\nCompression 0\n" + same + "}\n"
                             "FigureStyle \"A\"\n{\nSymbol \"lbl\"\nGraphic 1\n}\n"
                             "FigureStyle \"B\"\n{\nSymbol \"lbl\"\nGraphic 2\n}\n"
                             "Figure 1\n{\nStyle \"B\"\nGraphic 2\n}\n";
    const size_t before = GlobalMemoryInUse();
    ASSERT_TRUE(LoadText(doc, text));
    ASSERT_EQ(doc.m_graphics.GetCount(), 1);
    EXPECT_EQ(doc.m_graphics.GetAt(0)->UseCount, 3);
    const HGLOBAL shared = doc.m_graphics.GetAt(0)->Handle;
    EXPECT_EQ(doc.m_figStyles.GetAt(0)->m_props.Graphic, shared);
    EXPECT_EQ(doc.m_figStyles.GetAt(1)->m_props.Graphic, shared);
    EXPECT_EQ(static_cast<CFigure*>(doc.m_pObjList->GetAt(0))->m_props.Graphic, shared);
    // Only the shared block is left of the three read.
    EXPECT_EQ(GlobalMemoryInUse(), before + 16);
    // Deleting the figure leaves the block to the styles.
    doc.DeleteFig(static_cast<CFigure*>(doc.m_pObjList->GetAt(0)), false);
    EXPECT_EQ(doc.m_graphics.GetAt(0)->UseCount, 2);
}

// A Graphic record without a Compression line unpacks as the record before it.
TEST_F(GraphicsListTest, CompressionCarriesOverToTheNextRecord)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    const std::string text = "KAVO\nVersion 5.08\n"
                             "Graphic 1\n{\nType 9\nCompression 0\nGraphicData 4\n{\n01020304\n}\n}\n"
                             "Graphic 2\n{\nType 9\nGraphicData 4\n{\n05060708\n}\n}\n"
                             "Figure 1\n{\nGraphic 1\n}\nFigure 2\n{\nGraphic 2\n}\n";
    ASSERT_TRUE(LoadText(doc, text));
    const HGLOBAL h = static_cast<CFigure*>(doc.m_pObjList->GetAt(1))->m_props.Graphic;
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(GlobalSize(h), 4u);
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(h));
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 4), (std::vector<unsigned char>{5, 6, 7, 8}));
    GlobalUnlock(h);
}

// A picture whose packed bytes pass 4,000,000 (a photograph does not pack)
// is read back whole: a save never writes a picture that its reader refuses.
TEST_F(GraphicsListTest, APictureLargerThanFourMillionBytesIsReadBackWhole)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    const uint32_t width = 1025, height = 1000;
    const size_t size = 8 + size_t(width) * height * 4;
    HGLOBAL h = GlobalAlloc(GHND, size);
    std::vector<unsigned char> bytes(size);
    {
        uint32_t seed = 12345;
        for (size_t i = 8; i < size; ++i) {
            seed = seed * 1103515245u + 12345u;
            bytes[i] = static_cast<unsigned char>(seed >> 24);
        }
        std::memcpy(bytes.data(), &width, 4);
        std::memcpy(bytes.data() + 4, &height, 4);
        CGlobalLock lock(h);
        std::memcpy(lock.data(), bytes.data(), size);
    }
    auto* fig = new CFigure(0, 0, 100, 100, CFigProps(), -1, 0, "", "", CFigure::CreateArgs(), &doc);
    fig->m_props.m_nGraphicType = 9;
    fig->m_props.Graphic = h;
    doc.m_graphics.RegisterAlloc(9, &fig->m_props.Graphic, false);
    ASSERT_TRUE(doc.AddFigWithId(fig));
    const std::string text = WriteDoc(doc);
    const size_t at = text.find("GraphicData ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GT(std::stol(text.substr(at + 12, 10)), 4000000L);

    CKavoDoc back;
    PrepareForLoad(back);
    std::vector<std::pair<int, int>> errors;
    ASSERT_TRUE(LoadText(back, text, &errors));
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(back.m_pObjList->GetCount(), 1);
    const HGLOBAL read = static_cast<CFigure*>(back.m_pObjList->GetAt(0))->m_props.Graphic;
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(GlobalSize(read), size);
    CGlobalLock lock(read);
    EXPECT_EQ(std::memcmp(lock.data(), bytes.data(), size), 0);
}

// Pictures are written once, numbered in list order, and figures refer to
// them by that number.
TEST_F(GraphicsListTest, SavedIdsAreSmallAndStable)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    BuildSampleDoc(doc);
    const std::string text = WriteDoc(doc);
    EXPECT_NE(text.find("Graphic 1\r\n{"), std::string::npos);
    EXPECT_NE(text.find("Graphic 2\r\n{"), std::string::npos);
    EXPECT_EQ(text.find("Graphic 3\r\n{"), std::string::npos);
    EXPECT_EQ(WriteDoc(doc), text);
}

// Pictures read in the old forms, replaced by a shared one or of kind 0,
// leave no block behind once the document is gone.
TEST_F(GraphicsListTest, OldPictureFormsLeaveNoBlockBehind)
{
    const size_t before = GlobalMemoryInUse();
    {
        CKavoDoc doc;
        PrepareForLoad(doc);
        const std::string text = "KAVO\nVersion 3.0\n"
                                 "Graphic 7\n{\nType 9\nCompression 0\nGraphicData 4\n{\n01020304\n}\n}\n"
                                 "FigureStyle \"A\"\n{\nSymbol \"lbl\"\nGraphicData 4 9\n{\n01020304\n}\n}\n"
                                 "Figure 1\n{\nGraphicData 2 9\n{\n0102\n}\nGraphic 7\n}\n"
                                 "Figure 2\n{\nGraphicData 2 0\n{\n0102\n}\n}\n"
                                 "Figure 3\n{\nStyle \"A\"\nGraphicData 1\n}\n";
        ASSERT_TRUE(LoadText(doc, text));
        EXPECT_TRUE(static_cast<CFigure*>(doc.m_pObjList->GetAt(0))->m_props.HasGraphic());
        EXPECT_FALSE(static_cast<CFigure*>(doc.m_pObjList->GetAt(1))->m_props.HasGraphic());
        EXPECT_EQ(static_cast<CFigure*>(doc.m_pObjList->GetAt(2))->m_props.Graphic,
                  doc.m_figStyles.GetAt(0)->m_props.Graphic);
        doc.DeleteContents();
    }
    EXPECT_EQ(GlobalMemoryInUse(), before);
}

// A copy of the selection writes only the selected objects, the pictures
// they use, and frees connector ends whose figure stays behind.
TEST_F(GraphicsListTest, CopyOfTheSelectionWritesWhatItUses)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    BuildSampleDoc(doc);
    auto* f3 = static_cast<CFigure*>(doc.m_pObjList->GetAt(2));
    auto* con = static_cast<CConnector*>(doc.m_pObjList->GetAt(3));
    f3->m_bSelected = 1;
    con->m_bSelected = 1;
    // A label goes with its owner only: figure 1's label stays behind.
    auto* label = static_cast<CFigure*>(doc.m_pObjList->GetAt(1));
    ASSERT_TRUE(label->m_bLabel);
    label->m_bSelected = 1;
    // The copy command flags the pictures the selection uses.
    ASSERT_FALSE(CopySelectionText(doc).empty());
    DiagramWriteOptions copy;
    copy.markedOnly = true;
    copy.allDefs = false;
    const std::string text = WriteDoc(doc, copy);
    EXPECT_EQ(text.find("Figure 2\r\n{"), std::string::npos);
    EXPECT_NE(text.find("Graphic 1\r\n{\r\n  Type 9"), std::string::npos);
    EXPECT_EQ(text.find("Graphic 2\r\n{"), std::string::npos);
    EXPECT_EQ(text.find("Figure 1\r\n{"), std::string::npos);
    EXPECT_NE(text.find("Figure 3\r\n{"), std::string::npos);
    EXPECT_NE(text.find("  Figure1 -1\r\n  Figure2 3\r\n"), std::string::npos);
}

// The same picture file inserted twice is stored once: the second block is
// freed when its figure registers it, both figures show the first block, and
// the block goes only with the last of them.
TEST_F(GraphicsListTest, APictureInsertedTwiceIsStoredOnce)
{
    CKavoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("blue.bmp");
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 200));
    ASSERT_TRUE(image.save(path, "BMP"));
    const ImportDialogFn dialog = [&](ImportDialogRequest& r) {
        r.path = path;
        return true;
    };
    const size_t before = GlobalMemoryInUse();
    ASSERT_TRUE(OnInsertGraphic(doc, dialog));
    const size_t oneBlock = GlobalMemoryInUse();
    ASSERT_TRUE(OnInsertGraphic(doc, dialog));
    EXPECT_EQ(GlobalMemoryInUse(), oneBlock);
    ASSERT_EQ(doc.FigureCount(), 2);
    auto* first = static_cast<CFigure*>(doc.m_pObjList->GetAt(0));
    auto* second = static_cast<CFigure*>(doc.m_pObjList->GetAt(1));
    EXPECT_EQ(second->m_props.Graphic, first->m_props.Graphic);
    ASSERT_EQ(doc.m_graphics.GetCount(), 1);
    EXPECT_EQ(doc.m_graphics.GetAt(0)->UseCount, 2);

    const HGLOBAL shared = first->m_props.Graphic;
    doc.DeleteFig(second, false);
    ASSERT_EQ(doc.m_graphics.GetCount(), 1);
    EXPECT_EQ(doc.m_graphics.GetAt(0)->Handle, shared);
    EXPECT_EQ(doc.m_graphics.GetAt(0)->UseCount, 1);
    EXPECT_EQ(GlobalMemoryInUse(), oneBlock);
    doc.DeleteFig(first, false);
    EXPECT_EQ(doc.m_graphics.GetCount(), 0);
    EXPECT_EQ(GlobalMemoryInUse(), before);
}

// The rebuild counts the pictures of the styles a diagram brought, not those
// of the program's own built-in entries.
TEST_F(GraphicsListTest, RebuildLeavesBuiltInStylesOut)
{
    CKavoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const HGLOBAL builtInPicture = MakePicture(0xFF00FF00);
    for (bool builtIn : {true, false}) {
        CFigStyle* s = doc.m_figStyles.NewEntry();
        s->Reset();
        s->SetName(builtIn ? "Built in" : "Brought");
        s->m_nSpare = builtIn ? 1 : 0;   // the library's built-in flag
        s->m_props.m_nGraphicType = 9;
        s->m_props.Graphic = builtIn ? builtInPicture : MakePicture(0xFF00FF00);
    }
    doc.ReconstructGraphicsList();
    EXPECT_EQ(doc.m_graphics.FindByHandle(9, builtInPicture), nullptr);
    ASSERT_EQ(doc.m_graphics.GetCount(), 1);
    EXPECT_EQ(doc.m_graphics.GetAt(0)->UseCount, 1);
    EXPECT_NE(doc.m_graphics.GetAt(0)->Handle, builtInPicture);   // not merged into the built-in one
    // The built-in entry's picture stays the program's.
    CFigStyle* builtIn = doc.m_figStyles.GetAt(doc.m_figStyles.FindByName("Built in"));
    builtIn->m_props.Graphic = nullptr;
    builtIn->m_props.m_nGraphicType = 0;
    GlobalFree(builtInPicture);
}

// A new style, or a style given a new picture, whose picture has the bytes of
// the one a figure shows, stores it once: the style's block is freed and the
// style takes the figure's, with two uses; the block goes with the last user.
TEST_F(GraphicsListTest, AStylesPictureWithAFiguresBytesIsStoredOnce)
{
    for (const bool replace : {false, true}) {
        const size_t before = GlobalMemoryInUse();
        {
            CKavoDoc doc;
            ASSERT_TRUE(doc.OnNewDocument());
            const size_t empty = GlobalMemoryInUse();
            CFigProps props;
            props.m_nGraphicType = 9;
            props.Graphic = MakePicture(0xFF0000FF);
            auto* fig = new CFigure(0, 0, 40, 20, props, -1, 0, "", "", CFigure::CreateArgs(), &doc);
            ASSERT_TRUE(doc.AddNewFig(-1, fig, true));
            const HGLOBAL shown = fig->m_props.Graphic;
            const size_t oneBlock = GlobalMemoryInUse();

            CFigStyle record;
            record.SetName("Shared picture");
            if (replace) {
                ASSERT_TRUE(doc.AddNewFigStyle(record));
            }
            record.m_props.m_nGraphicType = 9;
            record.m_props.Graphic = MakePicture(0xFF0000FF);
            const int index = doc.m_figStyles.FindByName("Shared picture");
            ASSERT_TRUE(replace ? doc.ReplaceFigStyle(index, record) : doc.AddNewFigStyle(record)) << replace;
            const CFigStyle* style = doc.m_figStyles.GetAt(doc.m_figStyles.FindByName("Shared picture"));
            ASSERT_NE(style, nullptr);
            EXPECT_EQ(style->m_props.Graphic, shown) << replace;
            ASSERT_EQ(doc.m_graphics.GetCount(), 1) << replace;
            EXPECT_EQ(doc.m_graphics.GetUses(shown), 2) << replace;
            EXPECT_EQ(GlobalMemoryInUse(), oneBlock) << replace;

            doc.DeleteFig(fig, false);
            EXPECT_EQ(doc.m_graphics.GetUses(shown), 1) << replace;
            EXPECT_EQ(GlobalMemoryInUse(), oneBlock) << "the style still shows it";
            EXPECT_GT(oneBlock, empty);
        }
        EXPECT_EQ(GlobalMemoryInUse(), before) << replace;
    }
}

// The document's short form refuses what registration refuses: a block
// without a kind is no picture and stays uncounted.
TEST_F(GraphicsListTest, DocumentUseOfABlockWithoutAKindIsRefused)
{
    CKavoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    HGLOBAL block = MakePicture(1);
    const struct {
        int kind;
        HGLOBAL handle;
    } cases[] = {{0, block}, {9, nullptr}, {0, nullptr}};
    for (const auto& c : cases) {
        EXPECT_FALSE(doc.m_graphics.AddUse(c.kind, c.handle)) << c.kind;
        EXPECT_EQ(doc.m_graphics.GetCount(), 0) << c.kind;
    }
    GlobalFree(block);
}

// A stored figure keeps its own bounds and its picture whatever the picture
// holds: one with no size that can be drawn, which a picture import would
// refuse, reads back as it was written.
TEST_F(GraphicsListTest, AStoredPictureWithoutADrawableSizeReadsBackAsItWasWritten)
{
    const struct {
        int kind;
        QByteArray bytes;
    } pictures[] = {{1, BitmapFile(0, 4, 24)}, {3, EnhancedMetafile({0, 0, 0, 0})}};
    for (const auto& p : pictures) {
        CKavoDoc doc;
        PrepareForLoad(doc);
        auto* fig = new CFigure(300, 200, 150, 250, CFigProps(), -1, 0, "", "", CFigure::CreateArgs(), &doc);
        fig->m_props.m_nGraphicType = p.kind;
        fig->m_props.Graphic = GlobalFromBytes(p.bytes.constData(), size_t(p.bytes.size()));
        doc.m_graphics.RegisterAlloc(p.kind, &fig->m_props.Graphic, false);
        const CRect bounds = fig->m_rect;
        ASSERT_TRUE(doc.AddFigWithId(fig));
        const std::string text = WriteDoc(doc);

        CKavoDoc back;
        PrepareForLoad(back);
        ASSERT_TRUE(LoadText(back, text)) << p.kind;
        ASSERT_EQ(back.m_pObjList->GetCount(), 1) << p.kind;
        const auto* read = static_cast<CFigure*>(back.m_pObjList->GetAt(0));
        EXPECT_EQ(read->m_rect, bounds) << p.kind;
        ASSERT_NE(read->m_props.Graphic, nullptr) << p.kind;
        EXPECT_EQ(read->m_props.m_nGraphicType, p.kind);
        EXPECT_EQ(GlobalSize(read->m_props.Graphic), size_t(p.bytes.size())) << p.kind;
        EXPECT_EQ(WriteDoc(back), text) << p.kind;
    }
}
