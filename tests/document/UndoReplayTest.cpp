// Undo and what the user has now: undo keeps the selection as it is, less
// the objects it takes away; objects it brings back selected join it. Replays that
// find their things by name skip what is gone, and a picture brought back is
// counted (and shared) by the document.
#include "DocTestSupport.h"
#include "common/TestSupport.h"
#include "document/DocCommands.h"
#include "document/FigPropValues.h"
#include "core/Settings.h"
#include "document/ColorScheme.h"
#include "platform/GlobalMem.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {
class UndoReplayTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        a = Fig(0, 0, "a");
        b = Fig(400, 0, "b");
        c = Fig(800, 0, "c");
        con = NewCon(doc, a, c);
        ASSERT_TRUE(doc.AddConWithId(con));
        doc.ResetUndoLog();
    }
    CFigure* Fig(int x, int y, const std::string& text)
    {
        CFigure* f = NewFig(doc, x, y, text);
        EXPECT_TRUE(doc.AddFigWithId(f));
        return f;
    }
    void SelectOnly(std::initializer_list<CDiagObj*> objs)
    {
        doc.ClearSelection();
        for (CDiagObj* o : objs)
            doc.Select(o);
    }
    std::vector<int32_t> SelectedIds() const
    {
        std::vector<int32_t> ids;
        for (CDiagObj* o : *doc.m_pSelList)
            ids.push_back(o->m_nId);
        return ids;
    }
    // A picture block of `size` bytes holding `seed`, seed+1, ...
    static HGLOBAL Picture(int size, int seed)
    {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size_t(size));
        CGlobalLock lock(h);
        for (int i = 0; i < size; ++i)
            static_cast<BYTE*>(lock.data())[i] = BYTE(seed + i);
        return h;
    }
    CFigure* PictureFig(int x, HGLOBAL picture)
    {
        CFigure* f = NewFig(doc, x, 600);
        f->m_props.m_nGraphicType = 9;
        f->m_props.Graphic = picture;
        EXPECT_TRUE(doc.AddNewFig(UDMAC_IMPORT, f, true));
        return f;
    }

    CFigure* a = nullptr;
    CFigure* b = nullptr;
    CFigure* c = nullptr;
    CConnector* con = nullptr;
};
} // namespace

// The user selects an object, changes it, then selects something else and
// undoes: the change goes, the selection stays the one the user made last.
// An object the undo brings back selected is selected beside it; one it takes
// away leaves the selection.
TEST_F(UndoReplayTest, UndoKeepsTheSelectionUnlessItBringsObjectsBack)
{
    struct Case {
        const char* name;
        int code;
        CDiagObj* target;
        std::function<void()> edit;
        std::function<std::string()> state;
        bool broughtBackSelected;   // the undo brings the target back, selected
    };
    const Case cases[] = {
        {"figure properties", UDMAC_FIGPROPS, a,
         [&] {
             FigPropValues v;
             v.props = a->m_props;
             v.props.BorderColor = RGB(9, 8, 7);
             CFigPropMask m;
             m.m_bBorderColor = 1;
             doc.ApplyPropsToSelection(0, v, m);
         },
         [&] { return std::to_string(a->m_props.BorderColor); }, false},
        {"connector properties", UDMAC_CONPROPS, con,
         [&] {
             CConProps p = con->m_props;
             p.LineWidth = 7;
             CConPropMask m;
             m.m_bLineWidth = 1;
             doc.ApplyConProps(p, m);
         },
         [&] { return std::to_string(con->m_props.LineWidth); }, false},
        {"connector end symbol", UDMAC_SETCONENDSYMBOL, con,
         [&] { doc.SetConEndSymbol(con, 2, con->m_props.End2 == 1 ? 2 : 1); },
         [&] { return std::to_string(con->m_props.End2); }, false},
        {"resize", UDMAC_RESIZEFIG, a,
         [&] {
             doc.UndoBeginStep(UDMAC_RESIZEFIG);
             doc.SetFigRect(a, CRect(40, 20, 300, 400));
             doc.UndoEndStep();
         },
         [&] { return std::to_string(a->m_rect.left) + "," + std::to_string(a->m_rect.top); }, false},
        // The new figure goes, the target stays unselected.
        {"new figure", UDMAC_IMPORT, a, [&] { ASSERT_TRUE(doc.AddNewFig(UDMAC_IMPORT, NewFig(doc, 0, 900), false)); },
         [&] { return std::to_string(doc.GetObjCount()); }, false},
        // Last: the figure comes back as a new object.
        {"delete", UDMAC_DELOBJS, a, [&] { OnEditClear(doc); },
         [&] { return std::to_string(doc.GetObjCount()); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SelectOnly({k.target});
        const int32_t targetId = k.target->m_nId;
        const std::string before = k.state();
        k.edit();
        ASSERT_NE(k.state(), before) << "the edit changed nothing";
        ASSERT_EQ(doc.UndoLogRef().GetLastUndoStepCode(), k.code);
        // The user moves on to another figure.
        SelectOnly({b});
        doc.m_moveSet.GetList()->RemoveAll();
        EXPECT_EQ(doc.UndoLastStep(), k.code);
        // The move context is made again for what is selected.
        EXPECT_GE(doc.m_moveSet.GetList()->Find(b), 0);
        EXPECT_EQ(k.state(), before);
        std::vector<int32_t> expected{b->m_nId};
        if (k.broughtBackSelected)
            expected.push_back(targetId);
        std::vector<int32_t> selected = SelectedIds();
        std::sort(expected.begin(), expected.end());
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, expected);
        CDiagObj* target = doc.m_pObjList->FindById(targetId);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->m_bSelected, k.broughtBackSelected ? 1 : 0);
        EXPECT_EQ(b->m_bSelected, 1);
    }
}

// A connector's property record replayed while a re-opened step is taken back
// (the user refused a later record of it) leaves the connector selected or
// not as it is now: only what the record holds of its properties returns.
TEST_F(UndoReplayTest, ARolledBackConnectorRecordKeepsTheConnectorsSelectedFlag)
{
    CRecordingPrompt prompt;
    const int32_t width = con->m_props.LineWidth;
    SelectOnly({con});
    doc.UndoBeginStep(UDMAC_CONPROPS);
    ASSERT_TRUE(doc.LogConnectorState(UDOC_CONPROPS, con));
    con->m_props.LineWidth = width + 2;
    doc.UndoEndStep();

    // The step is carried on: its record holds the connector selected.
    CUndoLog& log = doc.UndoLogRef();
    ASSERT_TRUE(log.UndoReopenLastStep(-3));
    ASSERT_TRUE(doc.LogConnectorState(UDOC_CONPROPS, con));
    con->m_props.LineWidth = width + 4;
    doc.ClearSelection();
    prompt.QueueAnswer(IDCANCEL);
    log.m_nRefuseRecordAfter = 0;
    EXPECT_FALSE(doc.LogFigColors(a));
    log.m_nRefuseRecordAfter = -1;
    doc.UndoEndStep();
    ASSERT_EQ(prompt.shown.size(), 1u);

    EXPECT_EQ(con->m_props.LineWidth, width + 2);
    EXPECT_EQ(con->m_bSelected, 0);
    EXPECT_EQ(doc.m_pSelList->GetCount(), 0);
    // The step as it was before it was carried on is still there.
    EXPECT_EQ(doc.UndoLastStep(), UDMAC_CONPROPS);
    EXPECT_EQ(con->m_props.LineWidth, width);
}

// Style colours come back to the styles of their names: a style removed
// since is skipped, and the style that took its place keeps its own colours.
TEST_F(UndoReplayTest, StyleColoursFindTheirStylesByNameAfterOneIsRemoved)
{
    doc.m_figStyles.RemoveAll();
    doc.m_conStyles.RemoveAll();
    const char* names[] = {"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i) {
        CFigProps fp;
        fp.BorderColor = RGB(10 * (i + 1), 0, 0);
        ASSERT_TRUE(doc.m_figStyles.AddFigStyle(&fp, names[i], 0, 0, 0, "", "", 100, 50, "", "", nullptr, 0, ""));
        CConProps cp;
        cp.Color = RGB(0, 10 * (i + 1), 0);
        ASSERT_TRUE(doc.m_conStyles.AddConStyle(&cp, names[i], 0, 0, "", "", 0, "", 0, 0, 0, 0));
    }
    doc.ResetUndoLog();
    doc.UndoBeginStep(UDMAC_COLORSCHEME);
    ASSERT_TRUE(doc.LogFigStyleColors());
    ASSERT_TRUE(doc.LogConStyleColors());
    for (int i = 0; i < 3; ++i) {
        doc.m_figStyles.GetAt(i)->m_props.BorderColor = RGB(1, 2, 3);
        doc.m_conStyles.GetAt(i)->m_props.Color = RGB(4, 5, 6);
    }
    doc.UndoEndStep();
    // "Two" goes from both libraries; "Three" moves up to its index.
    ASSERT_TRUE(doc.m_figStyles.RemoveWithUsers(1));
    ASSERT_TRUE(doc.m_conStyles.RemoveWithUsers(1));

    EXPECT_EQ(doc.UndoLastStep(), UDMAC_COLORSCHEME);
    ASSERT_EQ(doc.m_figStyles.GetCount(), 2);
    ASSERT_EQ(doc.m_conStyles.GetCount(), 2);
    EXPECT_EQ(doc.m_figStyles.GetAt(0)->m_props.BorderColor, RGB(10, 0, 0));
    EXPECT_EQ(doc.m_figStyles.GetAt(1)->m_props.BorderColor, RGB(30, 0, 0));
    EXPECT_EQ(doc.m_conStyles.GetAt(0)->m_props.Color, RGB(0, 10, 0));
    EXPECT_EQ(doc.m_conStyles.GetAt(1)->m_props.Color, RGB(0, 30, 0));
}

// Undone style colours refresh the style bar, once for each library, unless
// the bar is collapsed.
TEST_F(UndoReplayTest, UndoneStyleColoursRefreshTheStyleBarUnlessItIsCollapsed)
{
    static int rebuilds = 0;
    const auto installed = GetColorSchemeServices().redrawStyleBar;
    GetColorSchemeServices().redrawStyleBar = [] { ++rebuilds; };
    for (const int collapsed : {0, 1}) {
        SCOPED_TRACE(collapsed);
        CollapsedStyleBar = collapsed;
        rebuilds = 0;
        doc.ResetUndoLog();
        doc.UndoBeginStep(UDMAC_COLORSCHEME);
        ASSERT_TRUE(doc.LogFigStyleColors());
        ASSERT_TRUE(doc.LogConStyleColors());
        doc.m_figStyles.GetAt(0)->m_props.BorderColor = RGB(1, 2, 3);
        doc.UndoEndStep();
        EXPECT_EQ(doc.UndoLastStep(), UDMAC_COLORSCHEME);
        EXPECT_EQ(rebuilds, collapsed ? 0 : 2);
    }
    CollapsedStyleBar = 0;
    GetColorSchemeServices().redrawStyleBar = installed;
}

// A deleted picture figure comes back with its picture counted by the
// document; when another figure still shows the same picture, the two share
// one block again, as they did before.
TEST_F(UndoReplayTest, UndoOfADeletedPictureFigureRegistersItsPicture)
{
    for (const bool twin : {false, true}) {
        SCOPED_TRACE(twin ? "another figure shows the same picture" : "the only picture");
        ASSERT_TRUE(doc.OnNewDocument());
        CFigure* pic = PictureFig(0, Picture(64, 1));
        CFigure* other = twin ? doc.AddCopyOfFig(pic, -1) : nullptr;
        ASSERT_EQ(doc.m_graphics.GetCount(), 1);
        const HGLOBAL shared = pic->m_props.Graphic;
        const int32_t id = pic->m_nId;
        doc.ResetUndoLog();
        SelectOnly({pic});
        OnEditClear(doc);
        ASSERT_EQ(doc.m_graphics.GetUses(shared), twin ? 1 : 0);

        EXPECT_EQ(doc.UndoLastStep(), UDMAC_DELOBJS);
        auto* back = static_cast<CFigure*>(doc.m_pObjList->FindById(id, kObjFigure));
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(back->HasPicture());
        EXPECT_EQ(doc.m_graphics.GetUses(back->m_props.Graphic), twin ? 2 : 1);
        EXPECT_EQ(doc.m_graphics.GetCount(), 1);
        if (other) {
            EXPECT_EQ(back->m_props.Graphic, other->m_props.Graphic);
        }
        CGlobalLock lock(back->m_props.Graphic);
        ASSERT_EQ(lock.size(), 64u);
        EXPECT_EQ(static_cast<const BYTE*>(lock.data())[5], 6);
    }
}

// A figure whose picture was replaced gets the logged picture back shared
// with the figure that still shows it.
TEST_F(UndoReplayTest, UndoOfAReplacedPictureSharesItWithItsTwinAgain)
{
    CFigure* pic = PictureFig(0, Picture(32, 7));
    CFigure* twin = doc.AddCopyOfFig(pic, -1);
    const HGLOBAL shared = pic->m_props.Graphic;
    ASSERT_EQ(twin->m_props.Graphic, shared);
    doc.ResetUndoLog();
    doc.UndoBeginStep(UDMAC_FIGPROPS);
    ASSERT_TRUE(doc.LogFigureState(pic));
    doc.m_graphics.ReleaseUse(shared);
    pic->m_props.Graphic = Picture(16, 3);
    ASSERT_TRUE(doc.RegisterSharedMemAlloc(9, &pic->m_props.Graphic));
    doc.UndoEndStep();
    ASSERT_EQ(doc.m_graphics.GetCount(), 2);

    EXPECT_EQ(doc.UndoLastStep(), UDMAC_FIGPROPS);
    EXPECT_EQ(pic->m_props.Graphic, shared);
    EXPECT_EQ(doc.m_graphics.GetUses(shared), 2);
    EXPECT_EQ(doc.m_graphics.GetCount(), 1);
}

// Undo of a member taken out of its group compares the member's selected
// flag with its group's; undo of an ungroup selects the group again when one
// of its members is selected.
TEST_F(UndoReplayTest, UndoOfGroupChangesKeepsMembersAndGroupsSelectedAlike)
{
    auto makeGroup = [&](std::initializer_list<CDiagObj*> members) {
        auto* g = new CGroup();
        for (CDiagObj* o : members) {
            g->AddMember(o, o->m_nId, true);
            o->m_pGroup = g;
        }
        EXPECT_TRUE(doc.AddGroupWithId(g));
        return g;
    };
    {
        SCOPED_TRACE("member taken out, then selected alone");
        CGroup* g = makeGroup({a, b, c});
        doc.ResetUndoLog();
        doc.ClearSelection();
        doc.UndoBeginStep(UDMAC_UNGROUP);
        ASSERT_TRUE(doc.RemoveFromGroups(a));
        doc.UndoEndStep();
        ASSERT_EQ(g->GetCount(), 2);
        SelectOnly({a});
        ASSERT_EQ(g->m_bSelected, 0);
        EXPECT_EQ(doc.UndoLastStep(), UDMAC_UNGROUP);
        ASSERT_EQ(g->GetCount(), 3);
        EXPECT_EQ(g->m_members[0].obj, a);
        EXPECT_EQ(a->m_pGroup, g);
        // The member's flag differed from the unselected group's: dropped.
        EXPECT_EQ(a->m_bSelected, 0);
        EXPECT_EQ(g->m_bSelected, 0);
        EXPECT_EQ(doc.m_pSelList->Find(a), -1);
        ASSERT_TRUE(doc.CutGroup(g, -1));
    }
    {
        SCOPED_TRACE("the last but one member of a selected group taken out");
        CGroup* g = makeGroup({a, b});
        const int32_t groupId = g->m_nId;
        doc.ResetUndoLog();
        SelectOnly({a, b});
        g->m_bSelected = 1;
        // The group left with one member is dissolved in the same step.
        doc.UndoBeginStep(UDMAC_UNGROUP);
        ASSERT_TRUE(doc.RemoveFromGroups(a));
        doc.UndoEndStep();
        ASSERT_EQ(doc.m_groupList.size(), 0u);
        EXPECT_EQ(doc.UndoLastStep(), UDMAC_UNGROUP);
        ASSERT_EQ(doc.m_groupList.size(), 1u);
        CGroup* back = doc.m_groupList[0];
        EXPECT_EQ(back->m_nId, groupId);
        ASSERT_EQ(back->GetCount(), 2);
        EXPECT_EQ(back->m_members[0].obj, a);
        // The group came back selected with b, so a keeps its flag.
        EXPECT_EQ(back->m_bSelected, 1);
        EXPECT_EQ(a->m_bSelected, 1);
        EXPECT_EQ(b->m_bSelected, 1);
        EXPECT_EQ(a->m_pGroup, back);
        EXPECT_EQ(b->m_pGroup, back);
    }
}
