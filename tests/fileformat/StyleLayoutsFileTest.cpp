// The style menus and button layouts in the diagram text: written, read
// back into the document and written again the same.
#include "fileformat/FileFormatTestSupport.h"

namespace {

void AddStyles(CKavoDoc& doc)
{
    for (auto [name, label, cat] : {std::tuple{"Box", 0, "Basic"}, {"Oval", 0, "Round"}, {"Note", 1, ""},
                                    {"Tag", 1, ""}}) {
        CFigProps fp;
        // A label style read from a file always carries this behaviour bit.
        if (label)
            fp.Behavior.low |= 0x40;
        ASSERT_EQ(doc.m_figStyles.AddFigStyle(&fp, name, 1, 1, label, "", cat, 100, 50, "", "", nullptr, 0, ""), 1);
    }
    CConProps cp;
    ASSERT_EQ(doc.m_conStyles.AddConStyle(&cp, "Line", 1, 1, "", "", 0, "", 0, 0, 0, 0), 1);
}

std::vector<std::string> Names(const CStyleMenuLayout& l)
{
    return {l.m_names, l.m_names + l.m_nCount};
}

} // namespace

TEST(StyleLayoutsFile, LayoutsAreWrittenAndReadBack)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    AddStyles(doc);
    doc.InitStyleMenus();
    doc.m_figButtons.Columns = 3;
    doc.m_figButtons.SwapEntries(0, 1);
    doc.m_lblButtonsRestore.AppendName("Tag");
    const std::string text = WriteDoc(doc);
    EXPECT_NE(text.find("FigureMenu"), std::string::npos);
    EXPECT_NE(text.find("LabelButtonsRestore"), std::string::npos);
    // Equal restore layouts are not written.
    EXPECT_EQ(text.find("FigureButtonsRestore"), std::string::npos);

    CKavoDoc back;
    PrepareForLoad(back);
    std::vector<std::pair<int, int>> errors;
    ASSERT_TRUE(LoadText(back, text, &errors));
    EXPECT_TRUE(errors.empty()) << errors[0].first << ": " << errors[0].second;
    back.InitStyleMenus();
    EXPECT_EQ(Names(back.m_figButtons), (std::vector<std::string>{"Oval", "Box"}));
    EXPECT_EQ(back.m_figButtons.Columns, 3);
    EXPECT_EQ(back.m_figButtons.m_index[0], back.m_figStyles.FindByName("Oval"));
    ASSERT_EQ(back.m_figMenu.m_nCount, 2);
    EXPECT_EQ(back.m_figMenu.m_sub[1].m_strName, "Round");
    EXPECT_EQ(back.m_figMenu.m_sub[1].ItemWidth, 36);
    ASSERT_EQ(back.m_lblMenu.m_nCount, 1);
    EXPECT_EQ(back.m_lblMenu.m_sub[0].m_strName, "");
    EXPECT_EQ(back.m_lblMenu.m_sub[0].m_nCount, 2);
    EXPECT_EQ(Names(back.m_lblButtonsRestore), (std::vector<std::string>{"Tag"}));
    const auto layouts = [](const std::string& t) { return t.substr(0, t.find("## Graphics Section")); };
    EXPECT_EQ(layouts(WriteDoc(back)), layouts(text));
}

TEST(StyleLayoutsFile, BadLayoutsAreHandled)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    AddStyles(doc);
    std::string rows;
    for (int i = 0; i < 60; ++i)
        rows += "Row \"s" + std::to_string(i) + "\"\r\n";
    const std::string text = "KAVO Diagram File\r\nVersion 5.08\r\n"
                             "FigureButtons\r\n{\r\nColumns 2\r\nBtnHeight 28\r\nRow \"Gone\", \"Box\"\r\n}\r\n"
                             "ConnectorMenu\r\n{\r\nSubmenu \"A\"\r\n{\r\nColumns 4\r\n" +
                             rows + "}\r\n}\r\nLabelButtons\r\n{\r\nColumns 99\r\n}\r\n";
    std::vector<std::pair<int, int>> errors;
    LoadText(doc, text, &errors);
    EXPECT_EQ(errors.size(), 1u);   // the out-of-range column count
    ASSERT_EQ(doc.m_conMenu.m_nCount, 1);
    EXPECT_EQ(doc.m_conMenu.m_sub[0].m_nCount, CStyleSubmenu::kMaxEntries);
    doc.InitStyleMenus();
    EXPECT_EQ(doc.m_figButtons.m_index[0], -1);
    int changed = 0;
    doc.UpdateStyleMenusAndButtons(&changed);
    // The loaded layout decided the flags: "Oval" has no button any more.
    EXPECT_EQ(Names(doc.m_figButtons), (std::vector<std::string>{"Box"}));
    EXPECT_EQ(changed, 0);
    // No name of the submenu exists, nor its category: the menu is blank.
    EXPECT_TRUE(doc.m_conMenu.IsBlank());
}

// A category whose styles all stay out of the menu gives an empty submenu
// of no columns; the saved file reads back without a warning and the same.
TEST(StyleLayoutsFile, AnEmptySubmenuIsReadBackWithoutAWarning)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    AddStyles(doc);
    CFigProps fp;
    ASSERT_EQ(doc.m_figStyles.AddFigStyle(&fp, "Quiet", 1, 0, 0, "", "Hidden", 100, 50, "", "", nullptr, 0, ""), 1);
    doc.InitStyleMenus();
    const std::string text = WriteDoc(doc);
    const size_t hidden = text.find("Submenu \"Hidden\"");
    ASSERT_NE(hidden, std::string::npos);
    EXPECT_EQ(text.compare(text.find("Columns", hidden), 9, "Columns 0"), 0);

    CKavoDoc back;
    PrepareForLoad(back);
    std::vector<std::pair<int, int>> errors;
    ASSERT_TRUE(LoadText(back, text, &errors));
    EXPECT_TRUE(errors.empty()) << errors[0].first << ": " << errors[0].second;
    const int at = back.m_figMenu.FindSubmenu("Hidden");
    ASSERT_GE(at, 0);
    EXPECT_EQ(back.m_figMenu.m_sub[at].Columns, 0);
    EXPECT_EQ(WriteDoc(back), text);
}

// Only the first submenu stands loose in its menu block when it has no
// name: a later one without a name keeps a block of its own, else its keys
// would be read into the first one and the menu would come back changed.
TEST(StyleLayoutsFile, AnUnnamedSubmenuAfterTheFirstKeepsABlockOfItsOwn)
{
    const std::string menu = "KAVO Diagram File\r\nVersion 5.08\r\n"
                             "FigureMenu\r\n{\r\nColumns 2\r\nItemHeight 18\r\nItemWidth 36\r\nRow \"Box\"\r\n"
                             "Submenu \"Round\"\r\n{\r\nColumns 1\r\nItemHeight 18\r\nItemWidth 36\r\nRow \"Oval\"\r\n}\r\n"
                             "Submenu \"\"\r\n{\r\nColumns 3\r\nItemHeight 30\r\nItemWidth 45\r\n"
                             "Row \"Oval\", \"Box\"\r\n}\r\n}\r\n";
    auto submenus = [](const CStyleMenu& m) {
        std::vector<std::tuple<std::string, int, int, std::vector<std::string>>> out;
        for (int i = 0; i < m.m_nCount; ++i) {
            const CStyleSubmenu& s = m.m_sub[i];
            out.emplace_back(s.m_strName, s.Columns, s.ItemHeight,
                             std::vector<std::string>(s.m_names, s.m_names + s.m_nCount));
        }
        return out;
    };
    CKavoDoc doc;
    PrepareForLoad(doc);
    AddStyles(doc);
    ASSERT_TRUE(ReadText(doc, menu));
    ASSERT_EQ(doc.m_figMenu.m_nCount, 3);
    const std::string text = WriteDoc(doc);
    EXPECT_NE(text.find("  Submenu\r\n  {\r\n    Columns 3\r\n"), std::string::npos) << text;

    CKavoDoc back;
    PrepareForLoad(back);
    std::vector<std::pair<int, int>> errors;
    ASSERT_TRUE(ReadText(back, text, &errors));
    EXPECT_TRUE(errors.empty()) << errors[0].first << ": " << errors[0].second;
    ASSERT_EQ(back.m_figMenu.m_nCount, 3);
    EXPECT_EQ(submenus(back.m_figMenu), submenus(doc.m_figMenu));
}

namespace {
// What the reader made of one layout size key: the line's error code (0
// none) and the value the document's layout holds afterwards.
struct SizeRead {
    int code = 0;
    int value = -1;
};

SizeRead ReadSizeKey(const std::string& block, const std::string& key, int value)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    AddStyles(doc);
    const std::string row = block == "ConnectorMenu" || block == "ConnectorButtons" ? "Line" : "Box";
    const std::string text = "KAVO Diagram File\r\nVersion 5.08\r\n" + block + "\r\n{\r\n" + key + " " +
                             std::to_string(value) + "\r\nRow \"" + row + "\"\r\n}\r\n";
    std::vector<std::pair<int, int>> errors;
    LoadText(doc, text, &errors);
    SizeRead r;
    r.code = errors.empty() ? 0 : errors[0].second;
    if (block.find("Buttons") != std::string::npos) {
        const CStyleMenuLayout& l = block == "LabelButtons"    ? doc.m_lblButtons
                                    : block == "FigureButtons" ? doc.m_figButtons
                                                               : doc.m_conButtons;
        r.value = key == "BtnHeight" ? l.BtnHeight : l.Columns;
    } else {
        const CStyleMenu& m = block == "LabelMenu"    ? static_cast<const CStyleMenu&>(doc.m_lblMenu)
                              : block == "FigureMenu" ? static_cast<const CStyleMenu&>(doc.m_figMenu)
                                                      : static_cast<const CStyleMenu&>(doc.m_conMenu);
        r.value = m.m_nCount > 0 ? m.m_sub[0].Columns : -1;
    }
    return r;
}
} // namespace

// The size keys of the layouts are taken at both ends of their ranges and
// refused just past them (the kind's preset then stays): buttons 12 to 100
// pixels high in 1 to 10 columns, menus in 0 to 20 columns.
TEST(StyleLayoutsFile, SizeKeysAreTakenUpToTheirLimitsAndRefusedPast)
{
    struct Case {
        const char* block;
        const char* key;
        int value;
        int kept; // the value the layout holds after the read
    };
    const Case cases[] = {
        {"FigureButtons", "BtnHeight", 11, 28},   {"FigureButtons", "BtnHeight", 12, 12},
        {"LabelButtons", "BtnHeight", 100, 100},  {"ConnectorButtons", "BtnHeight", 101, 20},
        {"FigureButtons", "Columns", 0, 2},       {"LabelButtons", "Columns", 1, 1},
        {"ConnectorButtons", "Columns", 10, 10},  {"FigureButtons", "Columns", 11, 2},
        {"FigureMenu", "Columns", -1, 5},         {"LabelMenu", "Columns", 0, 0},
        {"ConnectorMenu", "Columns", 20, 20},     {"FigureMenu", "Columns", 21, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.block) + " " + c.key + " " + std::to_string(c.value));
        const SizeRead r = ReadSizeKey(c.block, c.key, c.value);
        const bool taken = c.kept == c.value;
        EXPECT_EQ(r.code, taken ? 0 : KWE_OUT_OF_RANGE);
        EXPECT_EQ(r.value, c.kept);
    }
}

// Each layout to go back to is written when it differs from the layout on
// the bar and comes back with its names in their order; an open sizes it as
// the bar (the saved sizes follow each defined layout), and the text it then
// writes opens to the same text again.
TEST(StyleLayoutsFile, EveryRestoreLayoutComesBackWithItsNames)
{
    struct Case {
        const char* block;
        CStyleMenuLayout CKavoDoc::*layout;
        CStyleMenuLayout CKavoDoc::*bar;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"LabelButtonsRestore", &CKavoDoc::m_lblButtonsRestore, &CKavoDoc::m_lblButtons, {"Tag", "Note"}},
        {"FigureButtonsRestore", &CKavoDoc::m_figButtonsRestore, &CKavoDoc::m_figButtons, {"Oval", "Box"}},
        {"ConnectorButtonsRestore", &CKavoDoc::m_conButtonsRestore, &CKavoDoc::m_conButtons, {"Line", "Line"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        CKavoDoc doc;
        PrepareForLoad(doc);
        AddStyles(doc);
        doc.InitStyleMenus();
        CStyleMenuLayout& restore = doc.*c.layout;
        restore.Clear();
        restore.BtnHeight = 41;
        restore.Columns = 3;
        for (const std::string& name : c.names)
            ASSERT_TRUE(restore.AppendName(name));
        const std::string text = WriteDoc(doc);
        ASSERT_NE(text.find(std::string(c.block) + "\r\n"), std::string::npos);

        CKavoDoc back;
        PrepareForLoad(back);
        std::vector<std::pair<int, int>> errors;
        ASSERT_TRUE(LoadText(back, text, &errors));
        EXPECT_TRUE(errors.empty());
        const CStyleMenuLayout& read = back.*c.layout;
        EXPECT_EQ(read.BtnHeight, (back.*c.bar).BtnHeight);
        EXPECT_EQ(read.Columns, (back.*c.bar).Columns);
        EXPECT_EQ(Names(read), c.names);
        const std::string again = WriteDoc(back);
        ASSERT_NE(again.find(std::string(c.block) + "\r\n"), std::string::npos);
        CKavoDoc third;
        PrepareForLoad(third);
        ASSERT_TRUE(LoadText(third, again));
        EXPECT_EQ(WriteDoc(third), again);
    }
}
