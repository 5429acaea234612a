// The style libraries: categories, adding and removing entries, the index
// rules around removal and the reconciling of a merged file.
#include "shapes/CConStylesLibrary.h"
#include "shapes/CFigStylesLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Adds a figure style with default props and the given category, label kind and size. It returns
// AddFigStyle's result, which the tests expect to be 1 for an added entry and 0 for a refused one.
// A label of 1 files the entry as a label style rather than a figure style.
int AddFig(CFigStylesLibrary& lib, const std::string& name, const std::string& category = "",
           int label = 0, int width = 256, int height = 172)
{
    CFigProps p;
    return lib.AddFigStyle(&p, name, 0, 1, label, "", category, width, height, "", "", nullptr, 0, "");
}

// Adds a connector style with default props and the given category, returning AddConStyle's result
// (1 added, 0 refused).
int AddCon(CConStylesLibrary& lib, const std::string& name, const std::string& category = "")
{
    CConProps p;
    return lib.AddConStyle(&p, name, 1, 1, "", category, 0, "", 1, 0, 0, 90);
}

// One built category: its shown name and the library indexes filed under it. The defaulted == lets
// a whole built list be checked with one EXPECT_EQ.
struct CategoryRow {
    std::string name;
    std::vector<int> indexes;
    bool operator==(const CategoryRow&) const = default;
};

// Copies a built list into rows. m_index points at the category's index array, so the pair is the
// range [m_index, m_index + m_nCount). For example, "x" with a count of 2 gives {0, 2}.
std::vector<CategoryRow> Rows(const StyleCategoryList& list)
{
    std::vector<CategoryRow> rows;
    for (int i = 0; i < list.m_nCount; ++i)
        rows.push_back({list.m_cat[i].m_strName,
                        {list.m_cat[i].m_index, list.m_cat[i].m_index + list.m_cat[i].m_nCount}});
    return rows;
}

} // namespace

TEST(StyleCategories, OrderAndOverflowTable)
{
    struct Case {
        const char* what;
        std::vector<std::string> categories;
        int result;
        std::vector<CategoryRow> rows;
    };
    std::vector<std::string> seventeen;
    std::vector<CategoryRow> sixteen;
    // seventeen holds the names "ca" to "cq". sixteen expects the first sixteen of them, each
    // naming only the entry at its own index.
    for (int i = 0; i < 17; ++i) {
        seventeen.push_back(std::string("c") + char('a' + i));
        if (i < 16)
            sixteen.push_back({seventeen.back(), {i}});
    }
    // Fifty-one entries in one category, of which only indexes 0 to 49 are expected to be filed.
    std::vector<std::string> fiftyOne(51, "same");
    std::vector<int> firstFifty;
    for (int i = 0; i < 50; ++i)
        firstFifty.push_back(i);
    // Names sort by byte value, so "A" (upper case) comes before "a", which comes before "b".
    // Entries with an empty category are filed as "(no category)" after every named category. A
    // build returns 1 when complete and 0 when a limit stops it, keeping the rows already made.
    const Case cases[] = {
        {"byte order, no category last", {"b", "", "A", "a"}, 1,
         {{"A", {2}}, {"a", {3}}, {"b", {0}}, {"(no category)", {1}}}},
        {"a name after the no-category entry goes before it", {"", "b"}, 1,
         {{"b", {1}}, {"(no category)", {0}}}},
        {"indexes in library order", {"x", "y", "x"}, 1, {{"x", {0, 2}}, {"y", {1}}}},
        {"a 17th category ends the build", seventeen, 0, sixteen},
        {"a 51st index ends the build", fiftyOne, 0, {{"same", firstFifty}}},
    };
    for (const Case& c : cases) {
        CConStylesLibrary lib(nullptr);
        for (size_t i = 0; i < c.categories.size(); ++i)
            ASSERT_EQ(AddCon(lib, "s" + std::to_string(i), c.categories[i]), 1);
        StyleCategoryList list;
        EXPECT_EQ(lib.BuildCategories(list, 0), c.result) << c.what;
        EXPECT_EQ(Rows(list), c.rows) << c.what;
        // GetCategories shows what was built even after an early stop.
        EXPECT_EQ(Rows(lib.GetCategories(0)), c.rows) << c.what;
        // Neither adding the entries nor building the categories leaves the library marked
        // changed.
        EXPECT_FALSE(lib.IsChanged());
    }
}

TEST(StyleCategories, FigureLibraryFiltersByKindAndKeepsItsLastBuild)
{
    CFigStylesLibrary lib(nullptr);
    AddFig(lib, "fig", "F");
    AddFig(lib, "label", "L", 1);
    AddFig(lib, "fig2", "");
    // Kind 0 lists only entries whose label is 0, so "label" at index 1 is left out, and the
    // blank-category "fig2" is filed last.
    EXPECT_EQ(Rows(lib.GetCategories(0)), (std::vector<CategoryRow>{{"F", {0}}, {"(no category)", {2}}}));
    // Not changed since: the other kind is not built until SetChanged.
    EXPECT_EQ(Rows(lib.GetCategories(1)).size(), 2u);
    lib.SetChanged();
    // After SetChanged, kind 1 is built fresh and holds only the label style.
    EXPECT_EQ(Rows(lib.GetCategories(1)), (std::vector<CategoryRow>{{"L", {1}}}));
}

TEST(FigStyles, AddRefusesLongNamesAndCutsTheRest)
{
    CFigStylesLibrary lib(nullptr);
    CFigProps p;
    p.BorderWidth = 7;
    // Every text passed here is longer than its limit, so each field checked below shows where it
    // is cut.
    auto add = [&](const std::string& name) {
        return lib.AddFigStyle(&p, name, 1, 0, 0, std::string(100, 'd'), std::string(40, 'c'), 30, 20,
                               std::string(600, 't'), std::string(2000, 'i'),
                               std::make_shared<TextBoxInitTexts>(TextBoxInitTexts{"x"}), 1,
                               std::string(700, 'a'));
    };
    // A name of 31 characters is refused outright, while 30 is accepted. Null props are refused
    // too.
    EXPECT_EQ(add(std::string(31, 'n')), 0);
    EXPECT_EQ(lib.GetCount(), 0);
    EXPECT_EQ(lib.AddFigStyle(nullptr, "x", 0, 0, 0, "", "", 0, 0, "", "", nullptr, 0, ""), 0);
    ASSERT_EQ(add(std::string(30, 'n')), 1);
    const CFigStyle* s = lib.GetAt(0);
    // The stored texts are cut to 80 (description), 30 (category), 512 (default text), 1024 (text
    // inits) and 512 (auto-label text).
    EXPECT_EQ(s->Description.size(), 80u);
    EXPECT_EQ(s->Category.size(), 30u);
    EXPECT_EQ(s->DefaultText.size(), 512u);
    EXPECT_EQ(s->TextInits.size(), 1024u);
    EXPECT_EQ(s->AutoLabelText.size(), 512u);
    EXPECT_EQ(s->m_props.BorderWidth, 7);
    EXPECT_EQ(s->Width, 30);
    EXPECT_EQ(s->HasButton, 1);
    ASSERT_TRUE(s->m_pTextBoxInits);
    // An index past the last entry yields no props.
    EXPECT_EQ(lib.GetProps(1), nullptr);
    // With appends made to fail, the add returns 0 and the count stays at 1.
    lib.FailAppendsForTest(true);
    EXPECT_EQ(add("ok"), 0);
    EXPECT_EQ(lib.GetCount(), 1);
}

TEST(FigStyles, OrdinalsCountsAndMostCommonSize)
{
    CFigStylesLibrary lib(nullptr);
    int w = -1, h = -1;
    // With no entries, both sizes come back as 0.
    lib.MostCommonSize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    AddFig(lib, "a", "", 0, 100, 50);
    AddFig(lib, "l", "", 1, 5, 5);
    AddFig(lib, "b", "", 0, 80, 40);
    AddFig(lib, "c", "", 0, 80, 40);
    AddFig(lib, "d", "", 0, 100, 50);
    lib.MostCommonSize(w, h);
    // 100x50 and 80x40 are each met twice; 100x50 wins because entry 0 holds it.
    EXPECT_EQ(w, 100);   // a tie: the pair met first
    EXPECT_EQ(h, 50);
    EXPECT_EQ(lib.CountLabelStyles(), 1);
    EXPECT_EQ(lib.CountFigStyles(), 4);
    // Figure styles sit at indexes 0, 2, 3 and 4, so the second of them is index 2, and index 4 is
    // ordinal 3. Index 0 is no label, so its label ordinal is -1, and index 9 is past the end.
    EXPECT_EQ(lib.FindNthFigStyle(1), 2);
    EXPECT_EQ(lib.FindNthLabelStyle(0), 1);
    EXPECT_EQ(lib.FindNthLabelStyle(1), -1);
    EXPECT_EQ(lib.FigOrdinalOf(4), 3);
    EXPECT_EQ(lib.LabelOrdinalOf(0), -1);
    EXPECT_EQ(lib.LabelOrdinalOf(1), 0);
    EXPECT_EQ(lib.FigOrdinalOf(9), -1);

    // Pairs first met when the table holds 20 are not counted.
    CFigStylesLibrary many(nullptr);
    for (int i = 0; i < 20; ++i)
        AddFig(many, "s" + std::to_string(i), "", 0, 10 + i, 10);
    for (int i = 0; i < 3; ++i)
        AddFig(many, "late" + std::to_string(i), "", 0, 99, 99);
    many.MostCommonSize(w, h);
    EXPECT_EQ(w, 10);
}

// Removing entries against the document's objects and pictures is tested
// with a real document (tests/document/LibraryUsersTest.cpp).
TEST(FigStyles, DeleteTable)
{
    struct Case { int index; int result; int countAfter; };
    // Indexes -1 and 3 fall outside the three entries, so the call returns 0 and leaves the count
    // and the changed flag alone. Index 0 is removed like any other.
    for (const Case& c : {Case{-1, 0, 3}, Case{3, 0, 3}, Case{1, 1, 2}, Case{0, 1, 2}}) {
        CFigStylesLibrary lib(nullptr);
        AddFig(lib, "a");
        AddFig(lib, "b");
        AddFig(lib, "c");
        // Categories are built first so that Delete runs on a library that holds a built list.
        lib.GetCategories(0);
        EXPECT_EQ(lib.Delete(c.index), c.result) << c.index;
        EXPECT_EQ(lib.GetCount(), c.countAfter) << c.index;
        EXPECT_EQ(lib.IsChanged(), c.result == 1) << c.index;
    }
}

TEST(StyleLibraries, EndShapeAndSymbolReferences)
{
    CConStylesLibrary cons(nullptr);
    AddCon(cons, "a");
    cons.GetProps(0)->End1 = 21;
    cons.GetProps(0)->End2 = 25;
    // An end shape counts as used when either end names it.
    EXPECT_TRUE(cons.IsEndShapeUsed(25));
    EXPECT_FALSE(cons.IsEndShapeUsed(22));
    // Indexes above 22 move down by one (25 becomes 24), while 21, below it, stays.
    cons.ShiftEndShapeIndexes(22);
    EXPECT_EQ(cons.GetProps(0)->End1, 21);
    EXPECT_EQ(cons.GetProps(0)->End2, 24);

    CFigStylesLibrary figs(nullptr);
    AddFig(figs, "fig");
    AddFig(figs, "label", "", 1);
    AddFig(figs, "picture");
    for (int i = 0; i < 3; ++i)
        figs.GetProps(i)->Symbol = 5;
    figs.GetProps(0)->Icon = 6;
    figs.GetProps(2)->m_nGraphicType = 1;
    // Only the plain figure style at index 0 is remapped. The label (entry 1) and the picture
    // entry (graphic type 1) keep 5.
    figs.RemapSymbolIndex(5, 2);
    EXPECT_EQ(figs.GetProps(0)->Symbol, 2);
    EXPECT_EQ(figs.GetProps(1)->Symbol, 5);   // labels and pictures do not follow a merge
    EXPECT_EQ(figs.GetProps(2)->Symbol, 5);
    EXPECT_TRUE(figs.IsSymbolUsed(5));   // only the label and the picture name it: it must stay
    EXPECT_TRUE(figs.IsSymbolUsed(6));
    // Indexes above 3 move down by one: Icon 6 becomes 5 and the label's Symbol 5 becomes 4.
    figs.ShiftSymbolIndexes(3);
    EXPECT_EQ(figs.GetProps(0)->Icon, 5);
    EXPECT_EQ(figs.GetProps(1)->Symbol, 4);
}

TEST(StyleLibraries, NewDocumentDefaultLabelStyle)
{
    CFigStylesLibrary lib(nullptr);
    AddNewDocDefaultStyle(lib);
    const CFigStyle* s = lib.GetAt(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_props.Behavior, (FigFlagSet{0x251E1, 0}));
    EXPECT_EQ(s->Label, 1);
    EXPECT_EQ(s->m_props.Symbol, 1);
    EXPECT_EQ(s->m_props.TextFormat, 0x44);
    EXPECT_EQ(s->m_strName, "null");
}

// Records the pictures a library lets go.
struct PictureReleases : IStyleIndexUsers {
    std::vector<HGLOBAL> released;
    bool IsFigStyleUsed(int) const override { return false; }
    bool IsConStyleUsed(int) const override { return false; }
    void BeforeFigStyleRemoved(int) override {}
    void AfterFigStyleRemoved(int) override {}
    void AfterConStyleRemoved(int) override {}
    void ReleaseSharedPicture(int, HGLOBAL handle) override { released.push_back(handle); }
    void PurgeUnusedLibraryEntriesSince(int, int) override {}
};

// Clearing a library deletes the entries from the last down to the second,
// each letting go of its picture; the first entry is dropped without Delete,
// so its picture use stays for the document's graphics list to end.
TEST(StyleLibraries, RemoveAllReleasesThePicturesOfAllButTheFirst)
{
    PictureReleases doc;
    CFigStylesLibrary figs(&doc);
    std::vector<HGLOBAL> pictures;
    for (const char* name : {"first", "second", "third"}) {
        AddFig(figs, name);
        CFigProps* p = figs.GetProps(figs.GetCount() - 1);
        p->m_nGraphicType = 1;
        // Each entry gets a distinct handle taken from the count after its add: 0x101, 0x102 and
        // 0x103.
        p->Graphic = reinterpret_cast<HGLOBAL>(uintptr_t(0x100 + figs.GetCount()));
        pictures.push_back(p->Graphic);
    }
    figs.RemoveAll();
    // Releases run from the last entry down, so the third picture goes first and the first picture
    // is never released.
    EXPECT_EQ(doc.released, (std::vector<HGLOBAL>{pictures[2], pictures[1]}));
    EXPECT_EQ(figs.GetCount(), 0);
    EXPECT_TRUE(figs.IsChanged());
}

// Clearing a library must show no categories afterwards, also when it held a
// single entry (the first entry is not removed through Delete).
TEST(StyleLibraries, RemoveAllLeavesNoCategories)
{
    CFigStylesLibrary figs(nullptr);
    AddFig(figs, "only", "F");
    ASSERT_EQ(Rows(figs.GetCategories(0)).size(), 1u);
    figs.RemoveAll();
    EXPECT_EQ(figs.GetCount(), 0);
    EXPECT_TRUE(Rows(figs.GetCategories(0)).empty());

    CConStylesLibrary cons(nullptr);
    AddCon(cons, "only", "C");
    ASSERT_EQ(Rows(cons.GetCategories(0)).size(), 1u);
    cons.RemoveAll();
    EXPECT_EQ(cons.GetCount(), 0);
    EXPECT_TRUE(Rows(cons.GetCategories(0)).empty());
}

// Both libraries refuse the same entries and stop their category build the
// same way; removal with the document's renumbering refuses what Delete does.
TEST(StyleLibraries, BothKindsRefuseAndStopAlike)
{
    CConStylesLibrary cons(nullptr);
    CConProps cp;
    // Connector styles share the figure library's 30-character name limit and also refuse null
    // props.
    EXPECT_EQ(AddCon(cons, std::string(31, 'n')), 0);
    EXPECT_EQ(cons.AddConStyle(nullptr, "x", 1, 1, "", "", 0, "", 1, 0, 0, 90), 0);
    EXPECT_EQ(cons.GetCount(), 0);
    ASSERT_EQ(cons.AddConStyle(&cp, std::string(30, 'n'), 1, 1, std::string(100, 'd'), "", 0,
                               std::string(600, 'a'), 1, 0, 0, 90), 1);
    // Connector descriptions are cut to 80 characters and auto-label texts to 512.
    EXPECT_EQ(cons.GetAt(0)->Description.size(), 80u);
    EXPECT_EQ(cons.GetAt(0)->AutoLabelText.size(), 512u);
    cons.FailAppendsForTest(true);
    EXPECT_EQ(AddCon(cons, "no memory"), 0);
    cons.FailAppendsForTest(false);

    CFigStylesLibrary figs(nullptr);
    for (int i = 0; i < 17; ++i)
        AddFig(figs, "s" + std::to_string(i), std::string("c") + char('a' + i));
    StyleCategoryList list;
    // The seventeenth category stops the build after sixteen, returning 0.
    EXPECT_EQ(figs.BuildCategories(list, 0), 0);
    EXPECT_EQ(list.m_nCount, 16);
    // The same list is reused: a build of kind 1 finds no label styles, returns 1 and leaves the
    // count at 0.
    EXPECT_EQ(figs.BuildCategories(list, 1), 1);   // no label styles: nothing to file
    EXPECT_EQ(list.m_nCount, 0);

    // Index 17 is one past the last figure style and well past the single connector style, so both
    // removals are refused and both counts stay.
    for (int index : {-1, 17}) {
        EXPECT_EQ(figs.RemoveWithUsers(index), 0) << index;
        EXPECT_EQ(cons.RemoveWithUsers(index), 0) << index;
    }
    EXPECT_EQ(figs.GetCount(), 17);
    EXPECT_EQ(cons.GetCount(), 1);
}
