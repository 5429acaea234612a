// Delete takes the labels that hang on what it removes: a connector's in-line
// or lateral label with the connector, a flow label with its connector or its
// figure, a figure label with its figure. Undo brings every object back.
#include "DocSnapshot.h"
#include "EditScenarioSupport.h"
#include "common/DocText.h"
#include "document/CStaple.h"
#include "document/DocCommands.h"
#include "undo/UndoCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Three figures in an L, joined by three connectors, each connector with a
// label of another kind, a figure label, a free label and one more figure
// with a label; every object by its name.
struct CutLabelsTest : DocTest {
    // `group`: the object grouped with figure D, or null.
    void Build(const char* group)
    {
        ASSERT_TRUE(doc.OnNewDocument());
        named.clear();
        CFigure* a = Named("a", AddTextFig(doc, 0, 0, 400, 200, "A"));
        CFigure* b = Named("b", AddTextFig(doc, 3000, 0, 400, 200, "B"));
        CFigure* c = Named("c", AddTextFig(doc, 0, 3000, 400, 200, "C"));
        CConnector* ab = Named("ab", AddConBetween(doc, a, b));
        CConnector* ac = Named("ac", AddConBetween(doc, a, c));
        CConnector* bc = Named("bc", AddConBetween(doc, b, c));
        ASSERT_NE(doc.StapleLblAsLatLbl(Label("lateral", 1500, 300), ab, ab->GetMidPoint(), 150, 0), nullptr);
        ASSERT_NE(doc.StapleLblAsConLbl(Label("inline", 100, 1500), ac, ac->GetMidPoint()), nullptr);
        ASSERT_NE(doc.StapleLblAsFlowLbl(Label("flow", 2800, 600), b, bc, 1), nullptr);
        ASSERT_NE(doc.StapleLblAsFigLbl(Label("figlabel", 0, 3300), c, 8), nullptr);
        Label("free", 5000, 5000);
        CFigure* d = Named("d", AddTextFig(doc, 5000, 2000, 400, 200, "D"));
        ASSERT_NE(doc.StapleLblAsFigLbl(Label("dlabel", 5000, 2300), d, 8), nullptr);
        if (group) {
            auto* g = new CGroup();
            for (CDiagObj* o : {named[group], named["d"]}) {
                g->AddMember(o, o->m_nId);
                o->m_pGroup = g;
            }
            ASSERT_TRUE(doc.AddGroupWithId(g));
        }
        doc.UpdateAllStaples(0);
        doc.ClearSelection();
        doc.ResetUndoLog();
        doc.SetModifiedFlag(false);
    }
    template <class T>
    T* Named(const std::string& name, T* obj)
    {
        named[name] = obj;
        return obj;
    }
    CFigure* Label(const std::string& name, int x, int y)
    {
        CFigure* f = Named(name, AddTextFig(doc, x, y, 300, 100, "L"));
        f->m_bLabel = 1;
        return f;
    }
    // The ids of the objects named in a list of names.
    std::vector<int32_t> IdsOf(const std::string& names)
    {
        std::vector<int32_t> ids;
        std::istringstream in(names);
        for (std::string name; in >> name;) {
            EXPECT_TRUE(named.count(name)) << name;
            ids.push_back(named[name]->m_nId);
        }
        return ids;
    }
    std::vector<int32_t> ObjIds() const
    {
        std::vector<int32_t> ids;
        for (CDiagObj* o : *doc.m_pObjList)
            ids.push_back(o->m_nId);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    std::map<std::string, CDiagObj*> named;
};

} // namespace

TEST_F(CutLabelsTest, DeleteTakesTheLabelsOfWhatGoesAndUndoBringsAllBack)
{
    const struct {
        const char* what;
        const char* group;
        const char* selected;
        const char* gone;
    } rows[] = {
        {"a figure: its connectors with their lateral and in-line labels", nullptr, "a", "a ab ac lateral inline"},
        {"a connector alone: its in-line label", nullptr, "ac", "ac inline"},
        {"a connector alone: its lateral label", nullptr, "ab", "ab lateral"},
        {"a flow label's connector", nullptr, "bc", "bc flow"},
        {"a flow label's figure", nullptr, "b", "b ab bc lateral flow"},
        {"a figure label's figure", nullptr, "c", "c ac bc inline flow figlabel"},
        {"two connectors at once", nullptr, "ab bc", "ab bc lateral flow"},
        {"a label alone: its connector stays", nullptr, "inline", "inline"},
        {"an in-line label grouped with a figure: the group ends, the figure stays", "inline", "ac", "ac inline"},
        {"a connector grouped with a figure: the figure goes with its label", "ab", "ab", "ab lateral d dlabel"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Build(row.group);
        if (HasFatalFailure())
            return;
        std::vector<int32_t> left = ObjIds();
        for (int32_t id : IdsOf(row.gone))
            left.erase(std::remove(left.begin(), left.end(), id), left.end());
        const int staplesBefore = doc.m_pStapleList->GetCount();
        for (int32_t id : IdsOf(row.selected))
            doc.Select(doc.m_pObjList->FindById(id));
        const std::string text = DocText(doc);
        const std::string before = SnapshotWithoutSelection(doc);

        OnEditClear(doc);
        EXPECT_EQ(ObjIds(), left);
        // A group left with one member ends.
        EXPECT_TRUE(doc.m_groupList.empty());
        // Every staple left pins what it stood for.
        for (CDiagObj* o : *doc.m_pStapleList)
            EXPECT_TRUE(static_cast<CStaple*>(o)->IsValid()) << "staple " << o->m_nId;
        EXPECT_LT(doc.m_pStapleList->GetCount(), staplesBefore);
        EXPECT_EQ(doc.UndoLogRef().GetLastUndoStepCode(), UDMAC_DELOBJS);

        EXPECT_EQ(doc.UndoLastStep(), UDMAC_DELOBJS);
        EXPECT_EQ(DocText(doc), text);
        const std::string after = SnapshotWithoutSelection(doc);
        EXPECT_EQ(after, before) << SnapshotDiff(before, after);
    }
}
