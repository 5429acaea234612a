// Style records and style-bar layouts as read from diagram text: the length
// limits of their texts and the sizes a layout takes when its keys are left out.
#include "common/TestSupport.h"
#include "fileformat/CPasteLoadObj.h"
#include "fileformat/FileFormatTestSupport.h"

#include <functional>

namespace {
const std::string kHeader = "KAVO Diagram File\r\nVersion 5.08\r\n";

CKavoDoc* LoadInto(CKavoDoc& doc, const std::string& body, std::vector<std::pair<int, int>>& errors)
{
    PrepareForLoad(doc);
    EXPECT_TRUE(LoadText(doc, kHeader + body, &errors));
    return &doc;
}
} // namespace

// A text longer than its key allows keeps its first characters up to the limit.
TEST(StyleRecords, TextKeysKeepUpToTheirLimit)
{
    using Field = std::function<std::string(CKavoDoc&)>;
    struct Case {
        const char* block; // "FigureStyle" or "ConnectorStyle"
        const char* key;
        size_t limit;
        Field field;
    };
    const auto fs = [](CKavoDoc& d) { return d.m_figStyles.GetAt(d.m_figStyles.FindByName("S")); };
    const auto cs = [](CKavoDoc& d) { return d.m_conStyles.GetAt(d.m_conStyles.FindByName("S")); };
    const Case cases[] = {
        {"FigureStyle", "Category", 30, [&](CKavoDoc& d) { return fs(d)->Category; }},
        {"FigureStyle", "Description", 80, [&](CKavoDoc& d) { return fs(d)->Description; }},
        {"FigureStyle", "DefaultText", 512, [&](CKavoDoc& d) { return fs(d)->DefaultText; }},
        {"FigureStyle", "TextInits", 1024, [&](CKavoDoc& d) { return fs(d)->TextInits; }},
        {"FigureStyle", "AutoLabelText", 80, [&](CKavoDoc& d) { return fs(d)->AutoLabelText; }},
        {"ConnectorStyle", "Category", 30, [&](CKavoDoc& d) { return cs(d)->Category; }},
        {"ConnectorStyle", "Description", 80, [&](CKavoDoc& d) { return cs(d)->Description; }},
        {"ConnectorStyle", "AutoLabelText", 80, [&](CKavoDoc& d) { return cs(d)->AutoLabelText; }},
    };
    for (const Case& c : cases) {
        std::string text;
        for (size_t i = 0; i <= c.limit; ++i)
            text += char('a' + i % 26);
        const std::string ends = std::string(c.block) == "ConnectorStyle" ? "End1 \"null\"\nEnd2 \"null\"\n" : "";
        std::vector<std::pair<int, int>> errors;
        CKavoDoc doc;
        LoadInto(doc, std::string(c.block) + " \"S\"\n{\n" + ends + c.key + " \"" + text + "\"\n}\n", errors);
        EXPECT_EQ(c.field(doc), text.substr(0, c.limit)) << c.block << " " << c.key;
    }
}

// A button layout whose block leaves out its sizes takes its kind's preset,
// whatever the document held before.
TEST(StyleRecords, AButtonLayoutWithoutItsSizesTakesItsKindsPreset)
{
    struct Case {
        const char* block;
        CStyleMenuLayout CKavoDoc::*layout;
        int height;
        int columns;
    };
    const Case cases[] = {
        {"LabelButtons", &CKavoDoc::m_lblButtons, 32, 1},
        {"FigureButtons", &CKavoDoc::m_figButtons, 28, 2},
        {"ConnectorButtons", &CKavoDoc::m_conButtons, 20, 2},
    };
    for (const Case& c : cases) {
        CKavoDoc doc;
        PrepareForLoad(doc);
        (doc.*c.layout).BtnHeight = 50;
        (doc.*c.layout).Columns = 7;
        std::vector<std::pair<int, int>> errors;
        ASSERT_TRUE(LoadText(doc, kHeader + c.block + "\n{\nRow \"Box\"\n}\n", &errors));
        EXPECT_TRUE(errors.empty()) << c.block;
        EXPECT_EQ((doc.*c.layout).BtnHeight, c.height) << c.block;
        EXPECT_EQ((doc.*c.layout).Columns, c.columns) << c.block;
    }
}

// An older file names the partition symbols by their old names: its styles and
// figures find them under the new ones.
TEST(StyleRecords, OldSymbolNamesReachTheRenamedSymbol)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    std::vector<std::pair<int, int>> errors;
    ASSERT_TRUE(LoadText(doc, "KAVO Diagram File\r\nVersion 5.05\r\n"
                              "FigureSymbol \"[swim lanes 3]\"\n{\n}\n"
                              "FigureStyle \"P\"\n{\nSymbol \"[swim lanes 3]\"\nIcon \"[swim lanes 3]\"\n}\n"
                              "Figure 1\n{\nBounds 0,0,10,10\nSymbol \"[swim lanes 3]\"\n}\n",
                         &errors));
    EXPECT_TRUE(errors.empty());
    const int renamed = doc.m_figSymbols.FindByName("[partition 1x3]");
    ASSERT_GE(renamed, 2);
    const CFigStyle* style = doc.m_figStyles.GetAt(doc.m_figStyles.FindByName("P"));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->m_props.Symbol, renamed);
    EXPECT_EQ(style->m_props.Icon, renamed);
    ASSERT_EQ(doc.m_pObjList->GetCount(), 1);
    EXPECT_EQ(static_cast<CFigure*>(doc.m_pObjList->GetAt(0))->m_props.Symbol, renamed);
}

// A style's default size is taken up to 25600 units and refused past it; the
// style keeps its earlier value.
TEST(StyleRecords, DefaultSizeKeysTakeTheirBounds)
{
    const struct {
        const char* key;
        const char* value;
        int expected; // -1: refused, the style keeps its default
    } cases[] = {{"Height", "0", 0},       {"Height", "25600", 25600}, {"Height", "25601", -1},
                 {"Height", "-1", -1},     {"Width", "25600", 25600},  {"Width", "25601", -1}};
    for (const auto& c : cases) {
        std::vector<std::pair<int, int>> errors;
        CKavoDoc doc;
        LoadInto(doc, std::string("FigureStyle \"S\"\n{\n") + c.key + " " + c.value + "\n}\n", errors);
        const CFigStyle* s = doc.m_figStyles.GetAt(doc.m_figStyles.FindByName("S"));
        ASSERT_NE(s, nullptr) << c.key << " " << c.value;
        CFigStyle fresh;
        fresh.Reset();
        const int read = std::string(c.key) == "Height" ? s->Height : s->Width;
        const int before = std::string(c.key) == "Height" ? fresh.Height : fresh.Width;
        EXPECT_EQ(read, c.expected < 0 ? before : c.expected) << c.key << " " << c.value;
        std::vector<std::pair<int, int>> refused;
        if (c.expected < 0)
            refused.emplace_back(5, KWE_OUT_OF_RANGE);
        EXPECT_EQ(errors, refused) << c.key << " " << c.value;
    }
}

// An icon naming no known symbol loses only that key; an unknown symbol
// drops the whole style.
TEST(StyleRecords, AnUnknownIconLosesTheKeyAnUnknownSymbolTheStyle)
{
    std::vector<std::pair<int, int>> errors;
    CKavoDoc doc;
    LoadInto(doc,
             "FigureStyle \"I\"\n{\nIcon \"no such\"\nWidth 77\n}\n"
             "FigureStyle \"Y\"\n{\nSymbol \"no such\"\nWidth 77\n}\n",
             errors);
    const CFigStyle* icon = doc.m_figStyles.GetAt(doc.m_figStyles.FindByName("I"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width, 77);
    EXPECT_EQ(doc.m_figStyles.FindByName("Y"), -1);
    EXPECT_EQ(errors, (std::vector<std::pair<int, int>>{{5, KWE_UNDEFINED_SYMBOL}, {10, KWE_UNDEFINED_SYMBOL}}));
}

// A connector style writes its automatic-label keys only with AutoLabel set
// and its fragment keys only with FragmentCreation set.
TEST(StyleRecords, ConnectorStyleSwitchesBringTheirKeys)
{
    for (int on : {0, 1}) {
        CKavoDoc doc;
        PrepareForLoad(doc);
        CConStyle* s = doc.m_conStyles.NewEntry();
        ASSERT_NE(s, nullptr);
        s->SetName("S");
        s->AutoLabel = on;
        s->AutoLabelText = "Yes";
        s->AutoLabelPosition = 3;
        s->FragmentCreation = on;
        s->FragmentLength = 40;
        s->FragmentAngle = 30;
        const std::string text = WriteDoc(doc);
        const size_t at = text.find("ConnectorStyle \"S\"");
        ASSERT_NE(at, std::string::npos);
        const std::string block = text.substr(at, text.find('}', at) - at);
        for (const char* key : {"AutoLabel ", "AutoLabelText ", "AutoLabelPosition ", "FragmentCreation ",
                                "FragmentLength ", "FragmentAngle "})
            EXPECT_EQ(block.find(std::string("\n  ") + key) != std::string::npos, on != 0) << key << " " << on;
        CKavoDoc back;
        PrepareForLoad(back);
        ASSERT_TRUE(LoadText(back, text));
        const CConStyle* r = back.m_conStyles.GetAt(back.m_conStyles.FindByName("S"));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->AutoLabel, on);
        EXPECT_EQ(r->FragmentCreation, on);
        if (on) {
            EXPECT_EQ(r->AutoLabelText, "Yes");
            EXPECT_EQ(r->AutoLabelPosition, 3);
            EXPECT_EQ(r->FragmentLength, 40);
            EXPECT_EQ(r->FragmentAngle, 30);
        }
    }
}

// A save told to write only what is in use writes, in library order, the
// figure and connector styles that the copied objects use, and no other; a
// save of every definition writes them all.
TEST(StyleRecords, AnInUseSaveWritesOnlyTheStylesTheMarkedObjectsUse)
{
    const std::string body = "FigureStyle \"A\"\n{\n}\nFigureStyle \"B\"\n{\n}\nFigureStyle \"C\"\n{\n}\n"
                             "ConnectorStyle \"X\"\n{\nEnd1 \"null\"\nEnd2 \"null\"\n}\n"
                             "ConnectorStyle \"Y\"\n{\nEnd1 \"null\"\nEnd2 \"null\"\n}\n"
                             "Figure 1\n{\nStyle \"C\"\n}\nFigure 2\n{\nStyle \"B\"\n}\nFigure 3\n{\nStyle \"A\"\n}\n"
                             "Connector 4\n{\nStyle \"Y\"\n}\nConnector 5\n{\nStyle \"X\"\n}\n";
    struct Case {
        bool allDefs;
        std::vector<int> copied;  // positions in the object list
        const char* written;      // style names in the order written
    };
    const Case cases[] = {
        {false, {0, 2, 3}, "ACY"},
        {false, {1}, "B"},
        {false, {4}, "X"},
        {true, {1}, "ABCXY"},
    };
    for (const Case& c : cases) {
        CKavoDoc doc;
        std::vector<std::pair<int, int>> errors;
        LoadInto(doc, body, errors);
        ASSERT_TRUE(errors.empty());
        for (int i : c.copied)
            doc.m_pObjList->GetAt(i)->m_bSelected = 1;
        // The copy of the selection flags what its objects use, and the
        // flags go with its text.
        ASSERT_FALSE(CopySelectionText(doc).empty());
        for (int i = 0; i < doc.m_figStyles.GetCount(); ++i)
            EXPECT_EQ(doc.m_figStyles.GetAt(i)->m_nSpare, 0);
        for (int i = 0; i < doc.m_conStyles.GetCount(); ++i)
            EXPECT_EQ(doc.m_conStyles.GetAt(i)->m_nSpare, 0);
        TagUsedResources(doc);
        DiagramWriteOptions opt;
        opt.markedOnly = true;
        opt.allDefs = c.allDefs;
        const std::string text = WriteDoc(doc, opt);
        std::string written;
        for (size_t at = 0; (at = text.find("Style \"", at)) != std::string::npos; at += 7)
            if (at > 0 && (text[at - 1] == 'e' || text[at - 1] == 'r'))  // FigureStyle, ConnectorStyle
                written += text[at + 7];
        EXPECT_EQ(written, c.written) << c.allDefs << " " << c.copied.size();
    }
}
