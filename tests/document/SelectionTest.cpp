// The selection list and its cascades, filtered look-ups, hit tests and set
// rectangles.
#include "EditScenarioSupport.h"

#include "core/ProgramFolders.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "document/ObjIndex.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <set>

namespace {
std::set<int> SelectedIds(const CKavoDoc& doc)
{
    std::set<int> ids;
    for (CDiagObj* o : *doc.m_pSelList) {
        EXPECT_TRUE(o->m_bSelected) << o->m_nId;
        ids.insert(o->m_nId);
    }
    return ids;
}
} // namespace

TEST_F(DocTest, SelectionModesKeepTheListInSelectionOrder)
{
    CFigure* a = AddTextFig(doc, 0, 0);
    CFigure* b = AddTextFig(doc, 400, 0);
    CFigure* c = AddTextFig(doc, 800, 0);
    doc.SelectObj(a, 2, 0, 0);
    doc.SelectObj(b, 2, 0, 0);
    doc.SelectObj(a, 2, 0, 0);   // already selected: only becomes the newest
    EXPECT_EQ(Ids(*doc.m_pSelList), (std::vector<int>{b->m_nId, a->m_nId}));
    EXPECT_EQ(doc.GetTopSelFig(), a);
    doc.SelectObj(b, 3, 0, 0);   // toggle
    EXPECT_EQ(Ids(*doc.m_pSelList), std::vector<int>{a->m_nId});
    EXPECT_FALSE(b->m_bSelected);
    doc.SelectObj(c, 1, 0, 0);   // clear first
    EXPECT_EQ(Ids(*doc.m_pSelList), std::vector<int>{c->m_nId});
    EXPECT_EQ(doc.GetSelCount(), 1);
    EXPECT_EQ(doc.GetSelFigCount(), 1);
    EXPECT_EQ(doc.DeselectAllObjs(), 1);
    EXPECT_EQ(doc.DeselectAllObjs(), 0);
}

TEST_F(DocTest, SelectionHoldsTheLockAtTheCallersValueAndReleasesIt)
{
    CFigure* a = AddTextFig(doc, 0, 0);
    CFigure* b = AddTextFig(doc, 400, 0);
    CConnector* c = AddConBetween(doc, a, b);
    RecordingView view;
    doc.AddView(&view);
    // A lock value given: no redraw while selecting, the lock is 0 after.
    doc.m_nUpdateLock = 7;
    doc.SelectObj(a, 2, 1, 0);
    EXPECT_TRUE(view.hints.empty());
    EXPECT_TRUE(a->m_bSelected);
    EXPECT_EQ(doc.m_nUpdateLock, 0);
    doc.m_nUpdateLock = 7;
    doc.SelectConAndEnds(c, 1, 1, true);
    EXPECT_TRUE(view.hints.empty());
    EXPECT_EQ(doc.m_nUpdateLock, 0);
    // Lock value 0: the selected objects are redrawn even when the caller
    // held the lock.
    doc.m_nUpdateLock = 7;
    doc.SelectObj(a, 1, 0, 0);
    EXPECT_FALSE(view.hints.empty());
    EXPECT_EQ(doc.m_nUpdateLock, 0);
    // The lock holds back object redraws only: a grouped figure selected
    // under it has its group's area redrawn, and nothing else.
    CGroup* g = AddGroupOf(doc, {b});
    doc.DeselectAllObjs();
    view.rects.clear();
    doc.SelectObj(b, 2, 1, 0);
    EXPECT_TRUE(g->m_bSelected);
    CRect groupArea;
    g->GetBounds(groupArea, 2, 0);
    EXPECT_EQ(view.rects, std::vector<CRect>{groupArea});
    doc.RemoveView(&view);
}

TEST_F(DocTest, AFailedSelectionAppendLeavesTheObjectUnflagged)
{
    CFigure* a = AddTextFig(doc, 0, 0);
    doc.m_pSelList->FailAppendsForTest(true);
    EXPECT_FALSE(doc.AddObjToSel(a, 2, true));
    doc.m_pSelList->FailAppendsForTest(false);
    EXPECT_FALSE(a->m_bSelected);
    doc.RemoveFigFromSel(a, true);   // nothing to remove: the counts stay right
    EXPECT_EQ(doc.GetSelCount(), 0);
    EXPECT_EQ(doc.m_pSelList->m_nFigCount, 0);
    EXPECT_TRUE(doc.AddObjToSel(a, 2, true));
    EXPECT_EQ(doc.GetSelCount(), 1);
}

TEST_F(DocTest, SelectionCascades)
{
    // A -c1- J -c2- B with J an automatic junction; E a junction with one
    // connector from D; G and H grouped.
    CFigure* a = AddTextFig(doc, 0, 0);
    CFigure* j = doc.CreateFigAt(CPoint(600, 40), 1);
    CFigure* b = AddTextFig(doc, 1000, 0);
    CConnector* c1 = AddConBetween(doc, a, j);
    CConnector* c2 = AddConBetween(doc, j, b);
    CFigure* d = AddTextFig(doc, 0, 1000);
    CFigure* e = doc.CreateFigAt(CPoint(600, 1040), 1);
    CConnector* c3 = AddConBetween(doc, d, e);
    CFigure* g = AddTextFig(doc, 0, 2000);
    CFigure* h = AddTextFig(doc, 400, 2000);
    auto* group = new CGroup;
    group->AddMember(g);
    group->AddMember(h);
    ASSERT_TRUE(doc.AddGroupWithId(group));
    ASSERT_TRUE(j->IsRedundantJct());

    struct Case {
        const char* what;
        std::function<void()> select;
        std::set<int> expected;
        bool groupSelected;
    };
    const std::vector<Case> cases = {
        {"a redundant junction takes both connectors", [&] { doc.SelectObj(j, 1, 0, 0); },
         {j->m_nId, c1->m_nId, c2->m_nId}, false},
        {"a connector takes the one continuing it", [&] { doc.SelectObj(c1, 1, 0, 0); }, {c1->m_nId, c2->m_nId}, false},
        {"a junction with one connector takes it", [&] { doc.SelectObj(e, 1, 0, 0); }, {e->m_nId, c3->m_nId}, false},
        {"a grouped figure takes its group", [&] { doc.SelectObj(g, 1, 0, 0); }, {g->m_nId, h->m_nId}, true},
        {"a connector with its ends", [&] { doc.SelectConAndEnds(c3, 1, 0, true); }, {c3->m_nId, d->m_nId, e->m_nId},
         false},
        {"a rectangle round the group takes it", [&] { doc.SelectInRect(CRect(-10, 1990, 700, 2200), 1); },
         {g->m_nId, h->m_nId}, true},
        {"a rectangle cutting the group leaves it", [&] { doc.SelectInRect(CRect(-10, 1990, 300, 2200), 1); }, {},
         false},
    };
    for (const Case& c : cases) {
        c.select();
        EXPECT_EQ(SelectedIds(doc), c.expected) << c.what;
        EXPECT_EQ(group->m_bSelected != 0, c.groupSelected) << c.what;
    }
    // Toggling a grouped member off takes the whole group off.
    doc.SelectObj(g, 1, 0, 0);
    doc.SelectObj(h, 3, 0, 0);
    EXPECT_TRUE(SelectedIds(doc).empty());
}

TEST_F(DocTest, FirstSelectedFigureFilters)
{
    CFigure* plain = AddTextFig(doc, 0, 0);
    CFigure* label = AddTextFig(doc, 400, 0);
    label->m_bLabel = 1;
    CFigure* jct = doc.CreateFigAt(CPoint(800, 0), 1);
    AddConBetween(doc, plain, jct);
    CFigure* grouped = AddTextFig(doc, 0, 400);
    CFigure* other = AddTextFig(doc, 400, 400);
    auto* g = new CGroup;
    g->AddMember(grouped);
    g->AddMember(other);
    ASSERT_TRUE(doc.AddGroupWithId(g));
    for (CFigure* f : {plain, label, jct})
        doc.AddObjToSel(f, 2, false);   // newest: jct

    struct Case {
        int filter, groupMode;
        CFigure* first;
        int count;
    };
    const Case cases[] = {
        {0, 0, jct, 3}, {2, 0, label, 1}, {3, 0, nullptr, 0}, {7, 0, plain, 1}, {9, 0, jct, 1}, {10, 0, label, 2},
    };
    for (const Case& c : cases) {
        int n = -1;
        EXPECT_EQ(doc.GetFirstSelFig(c.filter, c.groupMode, &n), c.first) << c.filter;
        EXPECT_EQ(n, c.count) << c.filter;
        EXPECT_EQ(doc.GetFirstSelFig(c.filter, c.groupMode), c.first) << c.filter;
    }
    doc.AddObjToSel(grouped, 2, false);   // the newest, in a group
    int n = 0;
    EXPECT_EQ(doc.GetFirstSelFig(7, 0, &n), plain);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(doc.GetFirstSelFig(7, 1, &n), grouped);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(doc.GetFirstSelFig(7, 2, &n), plain);   // ungrouped preferred
    EXPECT_EQ(n, 2);
    PromptForApplyToGroups = 0;
    ApplyToGroups = 1;
    EXPECT_EQ(doc.GetFirstSelFig(7, 2, &n), grouped);   // acts as mode 1
    // The connector look-up ends at the first selected figure for other kinds.
    EXPECT_EQ(doc.GetFirstSelCon(3, 1), nullptr);
    EXPECT_EQ(doc.CountSelFigs(0, 1), 4);
}

TEST_F(DocTest, HitTestsPairStylesAndPassFloatingEndsOver)
{
    CFigProps fp;
    ASSERT_TRUE(doc.m_figStyles.AddFigStyle(&fp, "Activation", 0, 0, 0, "", "", 100, 50, "", "", nullptr, 0, ""));
    ASSERT_TRUE(doc.m_figStyles.AddFigStyle(&fp, "Lifeline", 0, 0, 0, "", "", 100, 50, "", "", nullptr, 0, ""));
    ASSERT_TRUE(doc.m_figStyles.AddFigStyle(&fp, "Other", 0, 0, 0, "", "", 100, 50, "", "", nullptr, 0, ""));
    const int activation = doc.m_figStyles.FindByName("Activation");
    const int lifeline = doc.m_figStyles.FindByName("Lifeline");
    const int other = doc.m_figStyles.FindByName("Other");
    CFigure* life = AddTextFig(doc, 0, 0);
    life->m_nStyle = lifeline;
    CFigure* box = AddTextFig(doc, 0, 300);
    box->m_nStyle = activation;
    CFigure* plain = AddTextFig(doc, 0, 600);
    plain->m_nStyle = other;
    // The pairing goes both ways and pairs nothing else.
    EXPECT_EQ(doc.ObjFromPoint(50, 50, 2, false, activation, 0, 0), life);
    EXPECT_EQ(doc.ObjFromPoint(50, 350, 2, false, lifeline, 0, 0), box);
    EXPECT_EQ(doc.ObjFromPoint(50, 50, 2, false, other, 0, 0), nullptr);
    EXPECT_EQ(doc.ObjFromPoint(50, 650, 2, false, activation, 0, 0), nullptr);
    EXPECT_EQ(doc.ObjFromPoint(50, 650, 2, false, other, 0, 0), plain);

    // A connector end floating on an ordinary figure: the figure takes the
    // hit near that end; elsewhere the connector does.
    CFigure* a = AddTextFig(doc, 1000, 0);
    CFigure* b = AddTextFig(doc, 2000, 0);
    CConnector* c = AddConBetween(doc, a, b);
    const CPoint end1 = c->GetEndAttachPt(1);
    EXPECT_EQ(doc.ObjFromPoint(end1.x, end1.y, 4, false, -1, 0, 0, nullptr, true), a);
    EXPECT_EQ(doc.ObjFromPoint(1500, c->EndPoint1.y, 4, false, -1, 0, 0, nullptr, true), c);
    EXPECT_EQ(doc.ConFromPoint(1500, c->EndPoint1.y, 4, false), c);
}

// A curved connector is hit along its drawn line nearer than half its line
// width (rounded up) or half the tolerance (rounded down), whichever is
// larger.
TEST_F(DocTest, CurvedConnectorHitToleranceIsHalfTheLargerOfWidthAndTolerance)
{
    CConnector* c = AddFreeCon(doc, CPoint(100, 100), CPoint(300, 100));
    c->m_props.Behavior.low |= 2;
    const struct Row {
        int width, tol, off;
        bool hit;
    } rows[] = {{1, 5, 1, true}, {1, 5, 2, false}, {1, 6, 2, true}, {1, 6, 3, false}, {5, 1, 2, true}, {5, 1, 3, false}};
    for (const Row& r : rows) {
        c->m_props.LineWidth = r.width;
        EXPECT_EQ(doc.ConFromPoint(200, 100 + r.off, r.tol, false) == c, r.hit) << r.width << " " << r.tol << " " << r.off;
    }
}

// Just past a free end, within twice the tolerance of it but beyond the
// line's own reach: only a look-up that asks for connector ends takes the
// connector there, the same whether or not the object index is in use.
TEST_F(DocTest, OnlyALookupForConnectorEndsTakesTheEndHandle)
{
    CConnector* c = AddFreeCon(doc, CPoint(100, 100), CPoint(200, 100));
    const struct Row {
        bool index, conEnds;
        CDiagObj* hit;
    } rows[] = {{true, false, nullptr}, {false, false, nullptr}, {true, true, c}, {false, true, c}};
    for (const Row& r : rows) {
        CObjIndex::SetEnabled(r.index);
        POINT at{};
        EXPECT_EQ(doc.ObjFromPoint(93, 100, 4, false, -1, 0, 0, &at, r.conEnds), r.hit) << r.index << r.conEnds;
        if (r.hit) {
            EXPECT_EQ(CPoint(at), CPoint(100, 100));
        }
    }
    CObjIndex::SetEnabled(true);
}

TEST_F(DocTest, NearestConnectorSearchStartsAt32767Units)
{
    CConnector* c = AddFreeCon(doc, CPoint(-16000, -16000), CPoint(-15990, -16000));
    EXPECT_EQ(doc.FindConNearPoint(16000, 16000), nullptr);     // about 45000 away
    EXPECT_EQ(doc.FindConNearPoint(-15990, 16000), c);          // 32000 away
    EXPECT_EQ(doc.FindConNearPoint(-15990, 16766), c);          // 32766 away
    EXPECT_EQ(doc.FindConNearPoint(-15990, 16767), nullptr);    // 32767: not strictly nearer
}

TEST_F(DocTest, RefreshingOneObjectLaysOutThatObjectAlone)
{
    CFigure* a = AddTextFig(doc, 0, 0);
    CFigure* b = AddTextFig(doc, 400, 0);
    doc.SelectObj(a, 2, 0, 0);
    doc.SelectObj(b, 2, 0, 0);
    ASSERT_EQ(doc.m_moveSet.GetList()->GetCount(), 2);
    doc.RefreshObj(b, 0);
    EXPECT_EQ(Ids(*doc.m_moveSet.GetList()), std::vector<int>{b->m_nId});
    EXPECT_EQ(doc.GetSelCount(), 2);   // the selection itself stays
}

TEST_F(DocTest, SetRectangles)
{
    EXPECT_TRUE(doc.GetObjSetRect(0, 1, 0, nullptr, false).IsRectNull());   // empty: not inflated
    CFigure* a = AddTextFig(doc, 0, 0);
    CFigure* b = AddTextFig(doc, 1000, 1000);
    CRect ra, rb;
    a->GetBoundRect(ra, 1, 0);
    b->GetBoundRect(rb, 1, 0);
    const CRect all = doc.GetObjSetRect(0, 1, 0, nullptr, false);
    EXPECT_EQ(all, CRect(ra.left - 1, ra.top - 1, rb.right + 1, rb.bottom + 1));
    EXPECT_EQ(doc.GetObjSetRect(0, 0, 0, nullptr, false), CRect(ra.left, ra.top, rb.right, rb.bottom));
    doc.AddObjToSel(b, 2, false);
    EXPECT_EQ(doc.GetObjSetRect(1, 0, 0, nullptr, false), rb);
    b->m_props.Behavior.low |= 0x40000000;
    EXPECT_TRUE(doc.GetObjSetRect(1, 0, 0, nullptr, true).IsRectNull());
    a->m_bSetFlag = 1;
    EXPECT_EQ(doc.GetObjSetRect(2, 0, 0, nullptr, false), ra);
    // A set without width (or without height) is not inflated either.
    CFigure* thin = AddTextFig(doc, 5000, 0);
    a->m_bSetFlag = 0;
    thin->m_bSetFlag = 1;
    for (const CRect& rc : {CRect(5000, 0, 5000, 100), CRect(5000, 0, 5200, 0)}) {
        thin->SetRectNoUndo(rc);
        EXPECT_EQ(doc.GetObjSetRect(2, 1, 0, nullptr, false), rc);
    }
}

TEST_F(DocTest, DumpAndSetRectangleTraceLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetProgramFolderForTest(dir.path());
    CFigure* a = AddTextFig(doc, 0, 0, 200, 100, "Hello");
    CFigure* b = AddTextFig(doc, 500, 0);
    CConnector* c = AddConBetween(doc, a, b);
    auto* s = new CStaple(&doc, kStapleFigLink);
    s->MakeFigLink(a, 127, 127, b, 127, 127, 0, 0);
    ASSERT_TRUE(doc.AddStapleWithId(s));
    doc.DumpObjs();   // diagnostics off: nothing
    EXPECT_FALSE(QFile::exists(dir.path() + "/Diags.log"));

    g_bDiagnostics = true;
    InitDiagnostics();
    doc.DumpObjs();
    doc.GetObjSetRect(0, 0, 0, doc.m_pStapleList.get(), false);
    DiagPrintf("STAT  next\n");
    QFile f(dir.path() + "/Diags.log");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    const QByteArray expected = "DUMP  All Objects, 1-based index(head to tail)(back to front)\n"
                                "DUMP    [1] F id=" + QByteArray::number(a->m_nId) + " <Hello>\n"
                                "DUMP    [2] F id=" + QByteArray::number(b->m_nId) + " <F>\n"
                                "DUMP    [3] C id=" + QByteArray::number(c->m_nId) + " from:" +
                                QByteArray::number(a->m_nId) + " to:" + QByteArray::number(b->m_nId) + "\n"
                                "DUMP    [1] S id=1 conid=-1 figid=" + QByteArray::number(a->m_nId) + "\n"
                                "STAT  GetObjSetRect unk type=2\n"
                                "STAT  next\n";
    EXPECT_TRUE(log.contains(expected)) << log.toStdString();
}

TEST_F(DocTest, CountsAndConnectorQueries)
{
    CFigure* a = AddTextFig(doc, 0, 0);
    CFigure* b = AddTextFig(doc, 100, 50);   // overlaps a, in front of it
    CFigure* label = AddTextFig(doc, 2000, 0);
    label->m_bLabel = 1;
    CFigure* jct = doc.CreateFigAt(CPoint(1000, 1000), 1);
    CConnector* c1 = AddConBetween(doc, a, jct);
    CConnector* c2 = AddConBetween(doc, a, label);
    EXPECT_EQ(doc.GetObjCount(), 6);
    EXPECT_EQ(doc.GetConCount(), 2);
    EXPECT_EQ(doc.CountVisibleFigs(), 3);   // the junction is not counted
    doc.AddObjToSel(label, 2, false);
    doc.AddObjToSel(c2, 2, false);
    EXPECT_EQ(doc.CountAttachedLbls(), 1);
    EXPECT_TRUE(doc.IsConSelectedOnFig(a));
    EXPECT_FALSE(doc.IsConSelectedOnFig(b));
    CConnector *first = nullptr, *second = nullptr;
    EXPECT_EQ(doc.GetConsOnFig(a, first, second), 1);
    EXPECT_EQ(first, c1);
    EXPECT_EQ(second, c2);
    EXPECT_EQ(doc.GetUnselectedConsOnFig(a, first, second), 0);   // only one unselected
    EXPECT_EQ(first, c1);
    doc.BeginMarkPass();
    EXPECT_EQ(doc.GetUnmarkedConsOnFig(a, first, second), 1);
    c1->m_bVisited = 1;
    EXPECT_EQ(doc.CountMarkedObjs(), 1);
    EXPECT_EQ(doc.GetUnmarkedConsOnFig(a, first, second), 0);
    doc.EndMarkPass(0);
    EXPECT_TRUE(doc.OverlapsLaterObj(a, 0));
    EXPECT_TRUE(doc.OverlapsLaterObj(b, 0));   // the connector from a crosses it
    EXPECT_FALSE(doc.OverlapsLaterObj(label, 0));   // its own connector does not count
}

TEST_F(DocTest, HitTestPassesOverExcludedFiguresOnlyWhenAsked)
{
    // A figure excluded from hit tests is still found by callers that do not
    // ask for the exclusion (second pass-on value 0).
    CFigure* f = AddTextFig(doc, 0, 0);
    f->SetFlags(0x80000, 0, true);
    EXPECT_EQ(doc.ObjFromPoint(50, 50, 2, false, -1, 0, 0), f);
    EXPECT_EQ(doc.ObjFromPoint(50, 50, 2, false, -1, 0, 1), nullptr);
}

TEST_F(DocTest, FirstSelObjOfKind12TakesOnlyFreeConnectors)
{
    CFigure* a = AddTextFig(doc, 0, 0);
    CConnector* free = AddFreeCon(doc, CPoint(1000, 0), CPoint(1400, 0));
    CConnector* attached = AddConBetween(doc, a, nullptr);
    attached->EndPoint2 = CPoint(800, 500);
    doc.AddConToSel(free, 2, false);
    doc.AddConToSel(attached, 2, false);   // the newest, looked at first
    int n = 0;
    EXPECT_EQ(doc.GetFirstSelObj(12, 1, &n), free);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(doc.GetFirstSelObj(0, 1, &n), attached);
    EXPECT_EQ(n, 2);
}

TEST_F(DocTest, ConnectorHitSkipsReplacedConnectorsOnlyWhenAsked)
{
    CFigure* a = AddTextFig(doc, 1000, 0);
    CFigure* b = AddTextFig(doc, 2000, 0);
    CConnector* c = AddConBetween(doc, a, b);
    const int y = c->EndPoint1.y;
    EXPECT_EQ(doc.ConFromPoint(1500, y, 4, true), c);
    c->m_bTemp = 1;   // replaced by an edit in progress
    EXPECT_EQ(doc.ConFromPoint(1500, y, 4, true), nullptr);
    EXPECT_EQ(doc.ConFromPoint(1500, y, 4, false), c);
}

// Two connectors are needed before a figure answers with a pair; the
// unmarked and unselected forms want exactly two.
TEST_F(DocTest, ConnectorPairsOnAFigure)
{
    CFigure* hub = AddTextFig(doc, 1000, 1000);
    CConnector *first = nullptr, *second = nullptr;
    std::vector<CConnector*> cons;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(doc.GetConsOnFig(hub, first, second), i >= 2 ? 1 : 0) << i;
        EXPECT_EQ(doc.GetUnselectedConsOnFig(hub, first, second), i == 2 ? 1 : 0) << i;
        cons.push_back(AddConBetween(doc, hub, AddTextFig(doc, 400 * i, 0)));
    }
    EXPECT_EQ(doc.GetConsOnFig(hub, first, second), 1);
    EXPECT_EQ(first, cons[0]);
    EXPECT_EQ(second, cons[1]);
    EXPECT_EQ(doc.GetUnselectedConsOnFig(hub, first, second), 0);   // three
    doc.AddObjToSel(cons[2], 2, false);
    EXPECT_EQ(doc.GetUnselectedConsOnFig(hub, first, second), 1);
}

// An end attached at a connection point that slides along a wide or tall
// figure stays behind when a connector is selected with its ends.
TEST_F(DocTest, AConnectorTakesOnlyTheEndsThatCannotSlide)
{
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide" : "tall");
        CFigure* host = AddTextFig(doc, 0, 0, wide ? 600 : 100, wide ? 100 : 600);
        host->m_props.Behavior.high |= 4;
        host->m_pConPts = std::make_unique<CConPtList>();
        host->m_bHasConPts = 1;
        ASSERT_GT(host->m_pConPts->AddConPt(CFltPoint{1024, 0}, "", 0, true, 1), 0);
        CFigure* other = AddTextFig(doc, 2000, 2000);
        CConnector* c = NewCon(doc, host, other);
        c->m_nConPtId1 = 1;
        ASSERT_TRUE(doc.AddConWithId(c));
        ASSERT_TRUE(wide ? c->EndSlidesHorz(1) : c->EndSlidesVert(1));
        doc.SelectConAndEnds(c, 1, 0, true);
        EXPECT_FALSE(host->m_bSelected);
        EXPECT_TRUE(other->m_bSelected);
        EXPECT_TRUE(c->m_bSelected);
    }
}
