/*
 * Tests the style menus and button rows a document builds from its figure, label and connector
 * style libraries. A CStyleMenuLayout is a bounded list of names with parallel style indexes, and
 * a CStyleMenu groups such lists into submenus by category. InitStyleMenus builds every layout
 * from the style flags, or follows a layout already defined. UpdateStyleMenusAndButtons then keeps
 * the layouts in line as flags, categories and styles change, reporting only button-row changes.
 * Text measurement and window width come from replaceable metrics, so label item sizes can be
 * checked.
 */
#include "DocTestSupport.h"

#include "core/Units.h"
#include "document/CStyleMenu.h"
#include "document/CStyleMenuLayout.h"

#include <gtest/gtest.h>

namespace {

class StyleMenusTest : public DocTest {
protected:
    // Both libraries start empty, so each test's styles sit at known indexes, the first one added
    // at 0.
    void SetUp() override
    {
        DocTest::SetUp();
        doc.m_figStyles.RemoveAll();
        doc.m_conStyles.RemoveAll();
    }
    // Puts back the default measuring hooks that some tests replace.
    void TearDown() override { ResetStyleMenuMetrics(); }
    // Adds a figure style, 100 by 50, with button, menu and label flags and a category, and
    // returns its library index found by name.
    int AddFig(const std::string& name, int button, int menu, int label, const std::string& cat = "")
    {
        CFigProps props;
        EXPECT_EQ(doc.m_figStyles.AddFigStyle(&props, name, button, menu, label, "", cat, 100, 50, "", "", nullptr,
                                              0, ""),
                  1);
        return doc.m_figStyles.FindByName(name);
    }
    void AddCon(const std::string& name, int button, int menu, const std::string& cat = "")
    {
        CConProps props;
        ASSERT_EQ(doc.m_conStyles.AddConStyle(&props, name, button, menu, "", cat, 0, "", 0, 0, 0, 0), 1);
    }
    // Copies the first m_nCount names; slots past the count are not part of the list.
    static std::vector<std::string> Names(const CStyleMenuLayout& l)
    {
        return {l.m_names, l.m_names + l.m_nCount};
    }
    static std::vector<std::string> Names(const CStyleSubmenu& s) { return {s.m_names, s.m_names + s.m_nCount}; }
};

using NameList = std::vector<std::string>;

} // namespace

TEST_F(StyleMenusTest, LayoutListOperations)
{
    CStyleMenuLayout a;
    // Presetting defines the layout with the figure button height, 28.
    a.PresetFigureButtons();
    EXPECT_TRUE(a.IsDefined());
    EXPECT_EQ(a.BtnHeight, 28);
    // InsertAt takes a position, a style index and a name; the position may run from 0 to the
    // current count, so 3 in a list of two fails, and so does -1.
    EXPECT_TRUE(a.InsertAt(0, 3, "c"));
    EXPECT_TRUE(a.InsertAt(0, 1, "a"));
    EXPECT_FALSE(a.InsertAt(3, 9, "x"));
    EXPECT_FALSE(a.InsertAt(-1, 9, "x"));
    EXPECT_TRUE(a.InsertAt(1, 2, "b"));
    EXPECT_EQ(Names(a), (NameList{"a", "b", "c"}));
    // Entries are found by style index, not position: swapping indexes 1 and 3 swaps a and c.
    EXPECT_TRUE(a.SwapEntries(1, 3));
    EXPECT_EQ(Names(a), (NameList{"c", "b", "a"}));
    // The indexes travel with the names.
    EXPECT_EQ(a.FindIndex(3), 0);
    EXPECT_EQ(a.FindIndex(1), 2);
    EXPECT_FALSE(a.SwapEntries(1, 7));
    EXPECT_EQ(a.FindIndex(7), -1);
    // Equality ignores the names.
    CStyleMenuLayout b = a;
    b.m_names[0] = "other";
    EXPECT_TRUE(a == b);
    b.m_index[0] = 5;
    EXPECT_FALSE(a == b);
    // With b appended the list is c, b, a, b; removing b takes out both entries.
    a.AppendName("b");
    EXPECT_TRUE(a.RemoveName("b"));
    EXPECT_EQ(Names(a), (NameList{"c", "a"}));
    // Appending succeeds up to kMaxEntries names and fails after that.
    CStyleMenuLayout full;
    for (int i = 0; i < CStyleMenuLayout::kMaxEntries; ++i)
        ASSERT_TRUE(full.AppendName("s" + std::to_string(i)));
    EXPECT_FALSE(full.AppendName("one more"));
}

TEST_F(StyleMenusTest, ResolvingDropsMissingNamesOnlyWhenAsked)
{
    AddFig("Box", 1, 1, 0);
    AddFig("Oval", 1, 1, 0);
    CStyleMenuLayout l;
    for (const char* n : {"Oval", "Gone", "Box"})
        l.AppendName(n);
    // Without dropping, the missing name stays, with index -1, and the call reports false.
    EXPECT_FALSE(l.ResolveNames(StyleLibRef(doc.m_figStyles), 0));
    EXPECT_EQ(l.m_nCount, 3);
    EXPECT_EQ(l.m_index[1], -1);
    // Dropping removes Gone and still reports false for this pass; the resolved Oval has index 1,
    // its place in the library.
    EXPECT_FALSE(l.ResolveNames(StyleLibRef(doc.m_figStyles), 1));
    EXPECT_EQ(Names(l), (NameList{"Oval", "Box"}));
    EXPECT_EQ(l.m_index[0], 1);
    // Once every name resolves, the call returns true.
    EXPECT_TRUE(l.ResolveNames(StyleLibRef(doc.m_figStyles), 1));
    l.m_index[0] = 17;
    // An index past the library's end fails and blanks its name.
    EXPECT_FALSE(l.NamesFromIndexes(StyleLibRef(doc.m_figStyles)));
    EXPECT_EQ(l.m_names[0], "");
}

TEST_F(StyleMenusTest, InitBuildsFromTheLibrariesAndSyncsFlags)
{
    // The flags are, in order: button, menu, label. Oval stays out of the menu, Note has no button
    // and is a label, and Star has no button.
    AddFig("Box", 1, 1, 0, "Basic");
    AddFig("Note", 0, 1, 1);
    AddFig("Oval", 1, 0, 0, "Basic");
    AddFig("Star", 0, 1, 0, "Fancy");
    AddCon("Line", 1, 1);
    // Button rows follow the button flag for each kind: Box and Oval for figures, none for labels,
    // Line for connectors. Menus group by category, so Basic holds only Box and Fancy holds Star.
    doc.InitStyleMenus();
    EXPECT_EQ(Names(doc.m_figButtons), (NameList{"Box", "Oval"}));
    EXPECT_EQ(doc.m_figButtons.BtnHeight, 28);
    EXPECT_EQ(doc.m_figButtons.Columns, 2);
    EXPECT_EQ(doc.m_lblButtons.m_nCount, 0);
    EXPECT_EQ(doc.m_lblButtons.BtnHeight, 32);
    EXPECT_EQ(Names(doc.m_conButtons), (NameList{"Line"}));
    ASSERT_EQ(doc.m_figMenu.m_nCount, 2);
    EXPECT_EQ(doc.m_figMenu.m_sub[0].m_strName, "Basic");
    EXPECT_EQ(Names(doc.m_figMenu.m_sub[0]), (NameList{"Box"}));
    EXPECT_EQ(doc.m_figMenu.m_sub[0].Columns, 1);
    // Submenu items are 36 wide for figures and 49 for connectors.
    EXPECT_EQ(doc.m_figMenu.m_sub[0].ItemWidth, 36);
    EXPECT_EQ(doc.m_figMenu.m_sub[1].m_strName, "Fancy");
    // All uncategorised: one nameless submenu.
    ASSERT_EQ(doc.m_lblMenu.m_nCount, 1);
    EXPECT_EQ(doc.m_lblMenu.m_sub[0].m_strName, "");
    EXPECT_EQ(Names(doc.m_lblMenu.m_sub[0]), (NameList{"Note"}));
    EXPECT_EQ(doc.m_lblMenu.m_sub[0].Columns, 1);
    EXPECT_EQ(doc.m_conMenu.m_sub[0].ItemWidth, 49);

    // A loaded layout wins over the flags.
    doc.m_figButtons.Clear();
    // The row is rebuilt as a defined layout holding only Star. The flags then follow it: Box
    // loses its button flag, Star gains one, and m_figButtonsRestore keeps the layout's three
    // columns.
    doc.m_figButtons.PresetFigureButtons();
    doc.m_figButtons.Columns = 3;
    doc.m_figButtons.AppendName("Star");
    doc.InitStyleMenus();
    EXPECT_EQ(doc.m_figStyles.GetAt(0)->HasButton, 0);
    EXPECT_EQ(doc.m_figStyles.GetAt(3)->HasButton, 1);
    EXPECT_EQ(doc.m_figButtonsRestore.Columns, 3);
}

TEST_F(StyleMenusTest, UpdateFollowsTheFlags)
{
    AddFig("Box", 1, 1, 0, "Basic");
    AddFig("Oval", 1, 1, 0, "Basic");
    doc.InitStyleMenus();
    int changed = -1;
    // changed is 1 only when a button row changed; the first update after init finds nothing to
    // change.
    doc.UpdateStyleMenusAndButtons(&changed);
    EXPECT_EQ(changed, 0);

    doc.m_figStyles.GetAt(0)->HasButton = 0;
    doc.UpdateStyleMenusAndButtons(&changed);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Names(doc.m_figButtons), (NameList{"Oval"}));
    // A regained flag appends Box at the end, with its library index 0.
    doc.m_figStyles.GetAt(0)->HasButton = 1;
    doc.UpdateStyleMenusAndButtons(&changed);
    EXPECT_EQ(changed, 1) << "an appended button is a change too";
    EXPECT_EQ(Names(doc.m_figButtons), (NameList{"Oval", "Box"}));
    EXPECT_EQ(doc.m_figButtons.m_index[1], 0);

    // Menu changes do not count as changes; a new category makes a submenu.
    doc.m_figStyles.GetAt(1)->Category = "Round";
    // After the category edit the library is marked changed; the update then moves Oval into a new
    // Round submenu without reporting a change.
    doc.m_figStyles.SetChanged();
    doc.UpdateStyleMenusAndButtons(&changed);
    EXPECT_EQ(changed, 0);
    ASSERT_EQ(doc.m_figMenu.m_nCount, 2);
    EXPECT_EQ(doc.m_figMenu.FindStyle("Oval"), doc.m_figMenu.FindSubmenu("Round"));
    EXPECT_EQ(doc.m_figMenu.m_sub[doc.m_figMenu.FindSubmenu("Basic")].m_nCount, 1);

    // A deleted style leaves every layout.
    doc.m_figStyles.Delete(0);
    // Deleting Box at index 0 shifts Oval down to index 0 in the button row.
    doc.UpdateStyleMenusAndButtons(&changed);
    EXPECT_EQ(Names(doc.m_figButtons), (NameList{"Oval"}));
    EXPECT_EQ(doc.m_figButtons.m_index[0], 0);
    EXPECT_FALSE(doc.m_figMenu.HasStyle("Box"));
}

// Each kind of style keeps its own button row in line with its button flag:
// a style that loses the flag leaves the row, one that gains it is appended
// at the end, and both report a change.
TEST_F(StyleMenusTest, ButtonFlagsDriveEveryKindsRow)
{
    // Each kind has two styles with buttons; the first of each loses its flag and then regains it.
    AddFig("Note", 1, 1, 1);
    AddFig("Tag", 1, 1, 1);
    AddFig("Box", 1, 1, 0);
    AddFig("Oval", 1, 1, 0);
    AddCon("Line", 1, 1);
    AddCon("Arrow", 1, 1);
    doc.InitStyleMenus();
    const struct {
        const char* kind;
        CStyle* first;
        const CStyleMenuLayout& row;
        NameList without, withAgain;
    } rows[] = {
        {"label", doc.m_figStyles.GetAt(0), doc.m_lblButtons, {"Tag"}, {"Tag", "Note"}},
        {"figure", doc.m_figStyles.GetAt(2), doc.m_figButtons, {"Oval"}, {"Oval", "Box"}},
        {"connector", doc.m_conStyles.GetAt(0), doc.m_conButtons, {"Arrow"}, {"Arrow", "Line"}},
    };
    // The third update in each pass finds nothing to do and reports 0, showing the row has
    // settled.
    for (const auto& r : rows) {
        int changed = -1;
        r.first->HasButton = 0;
        doc.UpdateStyleMenusAndButtons(&changed);
        EXPECT_EQ(changed, 1) << r.kind;
        EXPECT_EQ(Names(r.row), r.without) << r.kind;
        r.first->HasButton = 1;
        changed = -1;
        doc.UpdateStyleMenusAndButtons(&changed);
        EXPECT_EQ(changed, 1) << r.kind;
        EXPECT_EQ(Names(r.row), r.withAgain) << r.kind;
        doc.UpdateStyleMenusAndButtons(&changed);
        EXPECT_EQ(changed, 0) << r.kind;
    }
}

TEST_F(StyleMenusTest, SubmenuLimitsAndTheUnnamedSubmenu)
{
    CFigureStyleMenu menu;
    // A style with no category goes into a submenu named (no category).
    EXPECT_TRUE(menu.AddStyle("a", "", 1));
    ASSERT_EQ(menu.m_nCount, 1);
    EXPECT_EQ(menu.m_sub[0].m_strName, "(no category)");
    menu.m_sub[0].m_strName.clear();   // as a lone "(no category)" shows
    // A named submenu replaces the lone unnamed one, whose styles move on.
    EXPECT_EQ(menu.AddSubmenu("Basic"), 0);
    // AddSubmenu returned 0: the named Basic took the first place, and the unnamed submenu moved
    // to 1 under the (no category) name, taking a with it.
    ASSERT_EQ(menu.m_nCount, 2);
    EXPECT_EQ(menu.m_sub[1].m_strName, "(no category)");
    EXPECT_EQ(menu.FindStyle("a"), 1);
    // Fills the menu up to kMaxSubmenus submenus; a style whose category would need one more is
    // refused and not added.
    for (int i = 2; i < CStyleMenu::kMaxSubmenus; ++i)
        ASSERT_TRUE(menu.AddStyle("s" + std::to_string(i), "cat" + std::to_string(i), 1));
    EXPECT_FALSE(menu.AddStyle("late", "seventeenth", 1));
    EXPECT_FALSE(menu.HasStyle("late"));
    // Moving a style out of its submenu.
    menu.m_sub[1].m_index[0] = -1;
    // Moving a into Basic empties (no category), and that submenu is then gone.
    EXPECT_TRUE(menu.AddStyle("a", "Basic", 1));
    EXPECT_EQ(menu.FindStyle("a"), 0);
    EXPECT_EQ(menu.FindSubmenu("(no category)"), -1);

    CFigureStyleMenu large;
    int32_t on = 1;
    // Pointing m_pLargeDropMenus at a nonzero value gives larger items, 45 by 30.
    large.m_pLargeDropMenus = &on;
    large.AddStyle("x", "c", 0);
    EXPECT_EQ(large.m_sub[0].ItemWidth, 45);
    EXPECT_EQ(large.m_sub[0].ItemHeight, 30);

    DropMenuDesc desc;
    // The descriptor built from the layout matches it; changing its margin breaks the match.
    FillDropMenuFromLayout(large, desc);
    ASSERT_EQ(desc.subs.size(), 1u);
    EXPECT_EQ(desc.subs[0].columns, 1);
    EXPECT_EQ(desc.indexes.size(), 1u);
    EXPECT_TRUE(large.MatchesDropMenu(desc));
    desc.margin = 2;
    EXPECT_FALSE(large.MatchesDropMenu(desc));
}

TEST_F(StyleMenusTest, LabelItemsFitTheirText)
{
    // Fixes the screen at 768 pixels high so pixel-to-logical conversions repeat; the last line
    // resets it.
    SetScreenPixelHeightForTest(768);
    const int big = AddFig("Big", 0, 1, 1);
    const int small = AddFig("Small", 0, 1, 1);
    // Font records keep their heights in points: a 72-point font is measured
    // at 30 points, a 30-point one as it is.
    doc.m_figStyles.GetAt(big)->m_props.m_font.m_lf.lfHeight = -72;
    doc.m_figStyles.GetAt(small)->m_props.m_font.m_lf.lfHeight = -30;
    doc.m_figStyles.GetAt(small)->m_props.m_font.m_lf.lfUnderline = 1;
    std::vector<LONG> heights;
    // The stub records each font height it is asked to measure and returns 10 per character and 20
    // high, so Small, the longest name, is 50 wide.
    GetStyleMenuMetrics().measureText = [&](const LOGFONT& lf, const std::string& text) {
        heights.push_back(lf.lfHeight);
        return SIZE{LONG(text.size() * 10), 20};
    };
    GetStyleMenuMetrics().mainWindowWidth = 0;
    doc.InitStyleMenus();
    ASSERT_GE(heights.size(), 2u);
    // Both fonts are measured at -30: the 72-point one capped, the 30-point one as it is.
    EXPECT_EQ(heights[0], -30);
    EXPECT_EQ(heights[1], -30);
    const CStyleSubmenu& s = doc.m_lblMenu.m_sub[0];
    // Item width is the widest text in logical units plus 6, then plus a twentieth of that.
    const int w = ScreenPixelsToLogical(50) + 6;
    EXPECT_EQ(s.ItemWidth, w + w / 20);
    EXPECT_EQ(s.ItemHeight, ScreenPixelsToLogical(21) + 1);
    // A main window 40 wide limits the item width to 30.
    GetStyleMenuMetrics().mainWindowWidth = 40;
    doc.m_lblMenu.FitAllToText(StyleLibRef(doc.m_figStyles));
    EXPECT_EQ(s.ItemWidth, 30);
    // Without a measuring hook the items get the height left for no text, 2.
    GetStyleMenuMetrics().measureText = nullptr;
    doc.m_lblMenu.FitAllToText(StyleLibRef(doc.m_figStyles));
    EXPECT_EQ(s.ItemHeight, 2);
    SetScreenPixelHeightForTest(0);
}

TEST_F(StyleMenusTest, LabelMenuLosingItsCategoryIsResized)
{
    AddFig("Note", 0, 1, 1, "Old");
    AddFig("Box", 1, 1, 0, "Basic");
    GetStyleMenuMetrics().measureText = [](const LOGFONT&, const std::string& text) {
        return SIZE{LONG(text.size() * 10), 20};
    };
    // Measured text gives the Old label submenu a height above 2.
    doc.InitStyleMenus();
    ASSERT_EQ(doc.m_lblMenu.m_sub[0].m_strName, "Old");
    ASSERT_GT(doc.m_lblMenu.m_sub[0].ItemHeight, 2);
    // The only label style goes: its category's submenu goes, and the menu
    // left is sized for no text at all.
    doc.m_figStyles.Delete(0);
    int changed = -1;
    doc.UpdateStyleMenusAndButtons(&changed);
    // One nameless submenu remains, sized as if it held no text.
    ASSERT_EQ(doc.m_lblMenu.m_nCount, 1);
    EXPECT_EQ(doc.m_lblMenu.m_sub[0].m_strName, "");
    EXPECT_EQ(doc.m_lblMenu.m_sub[0].ItemHeight, 2);
}

// A lone unnamed submenu holding styles is the "(no category)" submenu shown
// without its name: uncategorised styles join it in place, and only a named
// category makes it give way; no two submenus share a name.
TEST_F(StyleMenusTest, TheLoneUnnamedSubmenuIsNoCategory)
{
    struct Case {
        const char* style;
        const char* category;
        int move;
        std::vector<NameList> expected;   // per submenu: name, then styles
    };
    const Case cases[] = {
        {"a", "", 1, {{"", "a", "b"}}},
        {"a", "", 0, {{"", "a", "b"}}},
        {"c", "", 0, {{"", "a", "b", "c"}}},
        {"c", "", 1, {{"", "a", "b", "c"}}},
        {"c", "Flow", 1, {{"Flow", "c"}, {"(no category)", "a", "b"}}},
    };
    // Each case starts from one unnamed submenu holding a (index 0) and b (index 1). Re-adding a,
    // with or without the move flag, leaves it in place, and c joins the unnamed submenu. Only the
    // named Flow category makes a new submenu; it comes first, and the old one is renamed (no
    // category).
    for (const Case& c : cases) {
        CFigureStyleMenu menu;
        menu.m_nCount = 1;
        menu.PresetSubmenu(menu.m_sub[0]);
        menu.m_sub[0].AppendName("a");
        menu.m_sub[0].AppendName("b");
        menu.m_sub[0].m_index[0] = 0;
        menu.m_sub[0].m_index[1] = 1;
        EXPECT_TRUE(menu.AddStyle(c.style, c.category, c.move)) << c.style << " " << c.category;
        std::vector<NameList> got;
        for (int i = 0; i < menu.m_nCount; ++i) {
            NameList names{menu.m_sub[i].m_strName};
            for (int k = 0; k < menu.m_sub[i].m_nCount; ++k)
                names.push_back(menu.m_sub[i].m_names[k]);
            got.push_back(names);
        }
        EXPECT_EQ(got, c.expected) << c.style << " " << c.category << " " << c.move;
    }
    CFigureStyleMenu menu;
    menu.m_nCount = 1;
    menu.PresetSubmenu(menu.m_sub[0]);
    menu.m_sub[0].AppendName("a");
    // Asking for a (no category) submenu when the lone one is unnamed names that one, index 0,
    // instead of adding a second.
    EXPECT_EQ(menu.AddSubmenu("(no category)"), 0);
    ASSERT_EQ(menu.m_nCount, 1);
    EXPECT_EQ(menu.m_sub[0].m_strName, "(no category)");
    EXPECT_EQ(menu.m_sub[0].m_nCount, 1);
}

// A menu built from the library has as many columns per small submenu as it
// has entries: a category whose styles all stay out of the menu keeps its
// submenu, with no columns.
TEST_F(StyleMenusTest, BuiltSubmenusHaveAColumnPerEntry)
{
    // Quiet and Dim have the menu flag off, so their Hidden categories keep a submenu with no
    // entries.
    AddFig("Box", 1, 1, 0, "Basic");
    AddFig("Oval", 1, 1, 0, "Basic");
    AddFig("Quiet", 1, 0, 0, "Hidden");
    AddCon("Line", 1, 1, "Lines");
    AddCon("Dim", 1, 0, "Hidden");
    doc.InitStyleMenus();
    const struct {
        const CStyleMenu& menu;
        const char* submenu;
        int entries, columns;
    } rows[] = {
        {doc.m_figMenu, "Basic", 2, 2},
        {doc.m_figMenu, "Hidden", 0, 0},
        {doc.m_conMenu, "Lines", 1, 1},
        {doc.m_conMenu, "Hidden", 0, 0},
    };
    // For these small submenus the column count equals the entry count, 0 for an empty one.
    for (const auto& r : rows) {
        const int at = r.menu.FindSubmenu(r.submenu);
        ASSERT_GE(at, 0) << r.submenu;
        EXPECT_EQ(r.menu.m_sub[at].m_nCount, r.entries) << r.submenu;
        EXPECT_EQ(r.menu.m_sub[at].Columns, r.columns) << r.submenu;
    }
}
