// Every record type of the undo log, written by the operation that logs it,
// followed by a change and Undo: the document must come back byte for byte
// (objects, staples, groups, styles and document-wide settings).
#include "DocTestSupport.h"

#include "core/ProgramFolders.h"
#include "core/Trace.h"
#include "document/CStaple.h"
#include "document/DocDefaults.h"
#include "undo/UndoCodes.h"
#include "document/UndoRecordsStaple.h"

#include "core/AppGlobals.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

namespace {
// Copies the value's bytes with memcpy and writes two lowercase hex digits per byte, in memory
// order. A snapshot therefore compares structs and floats bit for bit, padding included. For
// example, a byte of 171 gives "ab" and a byte of 5 gives "05".
template <class T>
std::string Hex(const T& value)
{
    static const char digits[] = "0123456789abcdef";
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    std::string out;
    // The high nibble comes first, so each byte reads the usual way even though the byte order is
    // the machine's own.
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Every integer field, whatever its width, goes through long long so that all of them print the
// same way.
std::string N(long long v)
{
    return std::to_string(v);
}

// Gives "-" when there is no list and "" when the list is empty, so losing a list and emptying it
// show as different.
std::string ConPts(const CConPtList* list)
{
    if (!list)
        return "-";
    std::string out;
    for (int i = 0; i < list->GetCount(); ++i) {
        const CConPt* p = list->GetAt(i);
        // Each point prints with its id, name, flag and the raw bytes of its position, in list
        // order. A record that brings the points back in another order, or rounds a position,
        // fails the comparison.
        out += "[" + N(p->m_nId) + " " + p->m_strName + " " + N(p->m_nFlag) + " " + Hex(p->m_pos) + "]";
    }
    return out;
}

// Everything an undo record can touch, in list order.
std::string DeepSnapshot(CKavoDoc& doc)
{
    std::string out;
    // Objects print in list order, so a record that brings an object back at another place in the
    // list also shows as a difference.
    for (CDiagObj* o : *doc.m_pObjList) {
        out += N(o->GetType()) + ":" + N(o->m_nId) + " sel" + N(o->m_bSelected);
        if (o->GetType() == kObjFigure) {
            auto* f = static_cast<CFigure*>(o);
            out += " r" + N(f->m_rect.left) + "," + N(f->m_rect.top) + "," + N(f->m_rect.right) + "," +
                   N(f->m_rect.bottom) + " t=" + f->m_strText + "|" + f->m_strSecondText + "|" + f->m_strLink +
                   " rot" + N(f->m_nTextRotate) + " ai" + N(f->AssociationIndicator) + " st" + N(f->m_nStyle) +
                   " c" + N(f->m_nConnected) + " p" + Hex(f->m_props) + " cp" + ConPts(f->m_pConPts.get());
        } else {
            // Any object that is not a figure is read as a connector. The object list is expected
            // to hold only these two kinds.
            auto* c = static_cast<CConnector*>(o);
            // Ends and staple links print by the id of the object they point at, with -1 for none.
            // A figure that an undo made again with its old id therefore compares equal, although
            // the pointer is new.
            out += " e" + N(c->m_pFig1 ? c->m_pFig1->m_nId : -1) + "," + N(c->m_pFig2 ? c->m_pFig2->m_nId : -1) +
                   " cp" + N(c->m_nConPtId1) + "," + N(c->m_nConPtId2) + " p1 " + N(c->EndPoint1.x) + "," +
                   N(c->EndPoint1.y) + " p2 " + N(c->EndPoint2.x) + "," + N(c->EndPoint2.y) + " st" +
                   N(c->m_nStyle) + " p" + Hex(c->m_props);
        }
        out += "\n";
    }
    // The cast takes every entry of the staple list to be a CStaple.
    for (CDiagObj* o : *doc.m_pStapleList) {
        auto* s = static_cast<CStaple*>(o);
        out += "staple " + N(s->m_nId) + " t" + N(s->m_nType) + " c" + N(s->m_pCon ? s->m_pCon->m_nId : -1) +
               " f" + N(s->m_pFig1 ? s->m_pFig1->m_nId : -1) + "," + N(s->m_pFig2 ? s->m_pFig2->m_nId : -1) +
               " pos" + N(s->ConPos) + " " + N(s->Fig1PosX) + "," + N(s->Fig1PosY) + " " + N(s->Fig2PosX) + "," +
               N(s->Fig2PosY) + " off" + N(s->OffsetX) + "," + N(s->OffsetY) + " fs" + N(s->FlowSide) + " lat" +
               N(s->LateralOffset) + "," + N(s->LateralConsistency) + " pin" + N(s->PinType) + " sel" +
               N(s->m_bSelected) + "\n";
    }
    for (CGroup* g : doc.m_groupList) {
        out += "group " + N(g->m_nId) + ":";
        // A member whose object pointer is null is marked with "?", so a member that the undo
        // failed to tie back to its object shows.
        for (const CGroup::Member& m : g->m_members)
            out += " " + N(m.id) + (m.obj ? "" : "?");
        out += "\n";
    }
    // Both style libraries come after the objects. The float line spacing is printed in hex below,
    // so a round trip must return the exact bits. The modified flag is printed too, so undo must
    // also give back the document's modified state.
    for (int i = 0; i < doc.m_figStyles.GetCount(); ++i) {
        const CFigStyle* s = doc.m_figStyles.GetAt(i);
        out += "fstyle " + s->m_strName + " " + Hex(s->m_props) + " " + N(s->Width) + "x" + N(s->Height) + " " +
               s->DefaultText + " cp" + ConPts(&s->m_conPts) + "\n";
    }
    for (int i = 0; i < doc.m_conStyles.GetCount(); ++i) {
        const CConStyle* s = doc.m_conStyles.GetAt(i);
        out += "cstyle " + s->m_strName + " " + Hex(s->m_props) + " " + s->AutoLabelText + "\n";
    }
    out += "shadow " + Hex(doc.m_shadowSpec) + " spacing " + N(doc.m_nLineSpacingMode) + " " +
           Hex(doc.m_fLineSpacingValue) + " margins " + N(doc.m_nFigMarginLeft) + "," + N(doc.m_nFigMarginTop) +
           "," + N(doc.m_nFigMarginRight) + "," + N(doc.m_nFigMarginBottom) + " modified " + N(doc.IsModified());
    return out;
}

// Pointers into the fixture's document. In SetUp, a and b are grouped and joined by con, staple
// places label beside con, and loose belongs to nothing. A case that cuts one of them leaves a
// stale pointer, which the loop looks up again by id after each undo.
struct World {
    CFigure* a = nullptr;
    CFigure* b = nullptr;
    CFigure* loose = nullptr;
    CFigure* label = nullptr;
    CConnector* con = nullptr;
    CStaple* staple = nullptr;
    CGroup* group = nullptr;
};

// One entry per record type. change runs the call that logs the record and then alters what that
// record covers, so that the undo has something to put back.
struct RecordCase {
    int type;
    bool ownsStep;   // the operation opens and closes its own step
    std::function<void(CKavoDoc&, World&)> change;
};

// An ASSERT inside this void helper returns only from the helper, so the case goes on after a
// failed log; the failure is still reported.
void LogEmpty(CKavoDoc& doc, int type)
{
    ASSERT_TRUE(doc.UndoLogRef().UndoLog(type, [](UndoStream&) {}));
}

// Built once and shared by every test. Entries must stay in record-type order from 1 upward,
// because the round-trip test checks that c.type is i + 1. The lambdas take World by reference, so
// they always use the pointers as last refreshed.
const std::vector<RecordCase>& Cases()
{
    static const std::vector<RecordCase> cases = {
        {UDOC_FIGDIM, false, [](CKavoDoc& d, World& w) { ASSERT_TRUE(d.SetFigRect(w.a, CRect(1, 2, 300, 400))); }},
        {UDOC_FIGCREATE, false,
         [](CKavoDoc& d, World&) {
             CFigure* f = NewFig(d, 900, 900);
             f->m_nId = 77;
             ASSERT_TRUE(d.AddFigUndo(f));
         }},
        {UDOC_FIGPROPS, false,
         [](CKavoDoc& d, World& w) {
             // The state is logged before any change. The changes include dropping the connection
             // point list, so the record has to bring back the whole list, not only the
             // properties.
             ASSERT_TRUE(d.LogFigureState(w.a));
             w.a->m_props.BorderColor = RGB(1, 2, 3);
             w.a->m_props.TextColor = RGB(4, 5, 6);
             w.a->m_props.m_fill.m_nKind = 3;
             w.a->m_nStyle = 0;
             w.a->m_pConPts.reset();
             w.a->m_bHasConPts = 0;
         }},
        {UDOC_CONPROPS, false,
         [](CKavoDoc& d, World& w) {
             ASSERT_TRUE(d.LogConnectorState(UDOC_CONPROPS, w.con));
             w.con->m_props.LineWidth = 7;
             w.con->m_props.Color = RGB(9, 9, 9);
             w.con->m_nStyle = 0;
         }},
        {UDOC_OBJORDER, false, [](CKavoDoc& d, World& w) { ASSERT_TRUE(d.MoveObjInList(w.a, 4)); }},
        {UDOC_CONCREATE, false,
         [](CKavoDoc& d, World& w) {
             auto* c = new CConnector(&d);
             c->m_nId = 88;
             c->EndPoint1 = CPoint(0, 0);
             c->EndPoint2 = CPoint(50, 50);
             ASSERT_TRUE(d.AddConUndo(c));
             // The new connector is selected as well, so its undo has to take away an object that
             // is in the selection.
             d.Select(c);
             (void)w;
         }},
        {UDOC_CONMOVE, false,
         [](CKavoDoc& d, World& w) {
             // Both the moved end and the point id at the other end change, so the record must
             // hold both ends.
             ASSERT_TRUE(d.LogConnectorEnds(UDOC_CONMOVE, w.con));
             w.con->EndPoint1 = CPoint(-40, -40);
             w.con->m_nConPtId2 = 5;
         }},
        {UDOC_CONROTATE, false,
         [](CKavoDoc& d, World& w) {
             ASSERT_TRUE(d.LogConnectorEnds(UDOC_CONROTATE, w.con));
             w.con->EndPoint2 = CPoint(1234, -5);
             w.con->m_nConPtId1 = 2;
         }},
        {UDOC_STPCREATE, false,
         [](CKavoDoc& d, World& w) {
             auto* st = new CStaple(&d);
             // This staple links a to loose, so it adds a link to a figure that otherwise has
             // none.
             st->MakeFigLink(w.a, 10, 20, w.loose, 30, 40, 0, 0);
             st->m_nId = 99;
             ASSERT_TRUE(d.AddStapleUndo(st));
         }},
        {UDOC_PASTE, false, [](CKavoDoc& d, World&) { LogEmpty(d, UDOC_PASTE); }},
        {UDOC_FIGTEXT, false,
         [](CKavoDoc& d, World& w) { ASSERT_TRUE(d.SetFigTextArea(w.a, -1, "changed", "second")); }},
        {UDOC_CONFLIP, false,
         [](CKavoDoc& d, World& w) {
             ASSERT_TRUE(LogConFlip(d, w.con));
             FlipConWithStaples(d, w.con);
         }},
        {UDOC_STPMOD, false,
         [](CKavoDoc& d, World& w) {
             ASSERT_TRUE(LogStapleState(d, w.staple));
             w.staple->ConPos = 9;
             w.staple->LateralOffset = -3;
             w.staple->PinType = 5;
             w.staple->LateralConsistency = 4;
         }},
        {UDOC_DELFIG, false,
         [](CKavoDoc& d, World& w) { ASSERT_TRUE(d.CutFig(w.loose, d.m_pObjList->GetPosition(w.loose))); }},
        {UDOC_DELCON, false,
         [](CKavoDoc& d, World& w) {
             ASSERT_TRUE(d.CutCon(w.con, true, false, d.m_pObjList->GetPosition(w.con)));
         }},
        {UDOC_DELSTP, false, [](CKavoDoc& d, World& w) { ASSERT_TRUE(d.CutStaple(w.staple, 1)); }},
        {UDOC_TOCLIPBD, false, [](CKavoDoc& d, World&) { LogEmpty(d, UDOC_TOCLIPBD); }},
        {UDOC_SHADOW, true,
         [](CKavoDoc& d, World&) {
             // This case owns its step (ownsStep is true): SetShadowSettings logs within the step
             // it opens and closes, so the loop does not wrap it in another.
             CShadowSpec spec = d.m_shadowSpec;
             spec.m_nOffsetX += 5;
             d.SetShadowSettings(spec);
         }},
        {UDOC_FSMOD, false,
         [](CKavoDoc& d, World&) {
             // A style by index 1 is used, since the first style of a library is treated apart
             // from the others (see TheFirstStyleOfALibraryIsNeverReplaced).
             CFigStyle* s = d.m_figStyles.GetAt(1);
             ASSERT_TRUE(d.LogFigStyleProps(s));
             s->m_props.BorderColor = RGB(200, 0, 0);
         }},
        {UDOC_CSMOD, false,
         [](CKavoDoc& d, World&) {
             CConStyle* s = d.m_conStyles.GetAt(1);
             ASSERT_TRUE(d.LogConStyleProps(s));
             s->m_props.LineWidth = 12;
         }},
        {UDOC_TXTROTATE, false,
         [](CKavoDoc& d, World& w) {
             // The text rotation of figure a is logged before it is set to 90.
             ASSERT_TRUE(d.LogTextRotation(w.a));
             w.a->m_nTextRotate = 90;
         }},
        // The step frame itself: an empty step puts the modified flag back.
        {UDOC_ENDSTEP, false, [](CKavoDoc& d, World&) { d.SetModifiedFlag(true); }},
        {UDOC_BEGINSTEP, false, [](CKavoDoc&, World&) {}},
        {UDOC_VIEW, false, [](CKavoDoc& d, World&) { ASSERT_TRUE(d.LogView(10, 20, 150.0)); }},
        {UDOC_FIGCONPTS, false,
         [](CKavoDoc& d, World& w) {
             // Adds a third point to a's two, so the undo must give back the list with exactly two
             // points.
             ASSERT_TRUE(d.LogFigConPts(w.a));
             w.a->m_pConPts->AddConPt(CFltPoint(2048, 0), "extra", 0, true, -1);
         }},
        {UDOC_FIGMARGINS, false,
         [](CKavoDoc& d, World&) {
             // The current margins are logged before new ones are stored, so the undo has the old
             // four values to put back.
             ASSERT_TRUE(d.UndoLogMargins(d.m_nFigMarginLeft, d.m_nFigMarginRight, d.m_nFigMarginTop,
                                          d.m_nFigMarginBottom, true));
             d.StoreFigMargins(1, 2, 3, 4);
         }},
        {UDOC_DOCLINESPACING, false, [](CKavoDoc& d, World&) { ASSERT_TRUE(d.SetLineSpacing(2, 3.25f)); }},
        {UDOC_GROUP, false,
         [](CKavoDoc& d, World& w) {
             auto* g = new CGroup();
             g->m_nId = 55;
             g->AddMember(w.loose, w.loose->m_nId);
             g->AddMember(w.label, w.label->m_nId);
             ASSERT_TRUE(d.AddGroupUndo(g));
         }},
        {UDOC_UNGROUP, false, [](CKavoDoc& d, World& w) { ASSERT_TRUE(d.CutGroup(w.group, 1)); }},
        {UDOC_GRPCREATE, false,
         [](CKavoDoc& d, World& w) {
             auto* g = new CGroup();
             g->AddMember(w.loose, w.loose->m_nId);
             g->AddMember(w.label, w.label->m_nId);
             // The record logs the group's id after the add, so the add has to come first.
             ASSERT_TRUE(d.AddGroupWithId(g));
             ASSERT_TRUE(d.LogIdRecord(UDOC_GRPCREATE, g->m_nId));
         }},
        {UDOC_GRPDELOBJ, false,
         [](CKavoDoc& d, World& w) {
             // Logged while a is still a member, before RemoveMember takes it out.
             ASSERT_TRUE(d.LogGroupMemberRemoved(w.group, w.a));
             w.group->RemoveMember(w.a->m_nId);
         }},
        {UDOC_FSTYLECLRS, false,
         [](CKavoDoc& d, World&) {
             // One record covers the colours of every figure style, so every style is changed.
             ASSERT_TRUE(d.LogFigStyleColors());
             for (int i = 0; i < d.m_figStyles.GetCount(); ++i) {
                 d.m_figStyles.GetAt(i)->m_props.BorderColor = RGB(0, 0, 99);
                 d.m_figStyles.GetAt(i)->m_props.m_fill.m_nKind = 2;
             }
         }},
        {UDOC_CSTYLECLRS, false,
         [](CKavoDoc& d, World&) {
             ASSERT_TRUE(d.LogConStyleColors());
             // All five colour words come back, the flow stamp's border too.
             for (int i = 0; i < d.m_conStyles.GetCount(); ++i) {
                 CConProps& p = d.m_conStyles.GetAt(i)->m_props;
                 p.Color = RGB(0, 99, 0);
                 p.End1FillColor = p.End2FillColor = RGB(0, 98, 0);
                 p.FIFillClr = RGB(0, 97, 0);
                 p.FIBdrClr = RGB(0, 96, 0);
             }
         }},
        {UDOC_FIGCOLORS, false,
         [](CKavoDoc& d, World& w) {
             // Only the colour fields of a are changed here, which are the fields this record is
             // meant to cover.
             ASSERT_TRUE(d.LogFigColors(w.a));
             w.a->m_props.BorderColor = RGB(7, 7, 7);
             w.a->m_props.m_fill.m_nKind = 4;
         }},
        {UDOC_CONCOLORS, false,
         [](CKavoDoc& d, World& w) {
             ASSERT_TRUE(d.LogConColors(w.con));
             w.con->m_props.Color = RGB(3, 3, 3);
             w.con->m_props.End1FillColor = RGB(4, 4, 4);
         }},
        {UDOC_FIGASSIND, false,
         [](CKavoDoc& d, World& w) {
             ASSERT_TRUE(d.LogFigAssInd(w.a));
             w.a->AssociationIndicator = 4;
         }},
        {UDOC_CONENDSYM, false,
         [](CKavoDoc& d, World& w) {
             // SetUp gave end 2 the value 1, so setting it to 0 makes a difference that the undo
             // must remove.
             ASSERT_TRUE(d.LogConEndSymbol(w.con, 2));
             w.con->m_props.End2 = 0;
         }},
        {UDOC_FIGSTYLE, false,
         [](CKavoDoc& d, World&) {
             // Index 1, because a whole-style record of the first style is read and skipped on
             // undo. A case on style 0 would not come back.
             CFigStyle* s = d.m_figStyles.GetAt(1);
             ASSERT_TRUE(d.LogFigStyleState(s));
             s->m_props.BorderColor = RGB(1, 100, 1);
             s->Width = 333;
             s->DefaultText = "changed";
         }},
        {UDOC_LBLSTYLE, false, [](CKavoDoc& d, World&) { LogEmpty(d, UDOC_LBLSTYLE); }},
        {UDOC_CONSTYLE, false,
         [](CKavoDoc& d, World&) {
             // Index 1 for the same reason as the figure style: the first connector style is never
             // replaced.
             CConStyle* s = d.m_conStyles.GetAt(1);
             ASSERT_TRUE(d.LogConStyleState(s));
             s->m_props.LineWidth = 21;
             s->AutoLabelText = "changed";
         }},
        {UDOC_FIGSTYLEADD, false, [](CKavoDoc& d, World&) { LogEmpty(d, UDOC_FIGSTYLEADD); }},
        {UDOC_LBLSTYLEADD, false, [](CKavoDoc& d, World&) { LogEmpty(d, UDOC_LBLSTYLEADD); }},
        {UDOC_CONSTYLEADD, false, [](CKavoDoc& d, World&) { LogEmpty(d, UDOC_CONSTYLEADD); }},
        {UDOC_FIGSTYLEDEL, false, [](CKavoDoc& d, World&) { LogEmpty(d, UDOC_FIGSTYLEDEL); }},
        {UDOC_LBLSTYLEDEL, false, [](CKavoDoc& d, World&) { LogEmpty(d, UDOC_LBLSTYLEDEL); }},
        {UDOC_CONSTYLEDEL, false, [](CKavoDoc& d, World&) { LogEmpty(d, UDOC_CONSTYLEDEL); }},
    };
    return cases;
}

// Records whose body holds nothing to put back (or only the view's place).
bool ChangesNothing(int type)
{
    // These are the types whose change leaves the deep snapshot as it was. The round-trip test
    // skips its "did change" check for them only.
    switch (type) {
    case UDOC_PASTE:
    case UDOC_TOCLIPBD:
    case UDOC_BEGINSTEP:
    case UDOC_VIEW:
    case UDOC_LBLSTYLE:
        return true;
    default:
        // Every type from UDOC_FIGSTYLEADD upward counts as changing nothing. This holds because
        // the six add and delete types are numbered last, as the order of the case table shows.
        return type >= UDOC_FIGSTYLEADD;
    }
}

// Each kind of style gets two entries, because the first style of a library behaves differently on
// undo. The fixture then builds two grouped figures joined by a connector, a label stapled beside
// it and a loose figure. It ends with the modified flag cleared and an empty undo log.
class UndoRoundTrip : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        CFigProps fp;
        ASSERT_TRUE(doc.m_figStyles.AddFigStyle(&fp, "First", 0, 0, 0, "", "", 100, 50, "one", "", nullptr, 0, ""));
        ASSERT_TRUE(doc.m_figStyles.AddFigStyle(&fp, "Second", 0, 0, 0, "", "", 80, 40, "two", "", nullptr, 0, ""));
        CConProps cp;
        ASSERT_TRUE(doc.m_conStyles.AddConStyle(&cp, "Line", 0, 0, "", "", 0, "lbl", 0, 0, 0, 0));
        ASSERT_TRUE(doc.m_conStyles.AddConStyle(&cp, "Arrow", 0, 0, "", "", 0, "", 0, 0, 0, 0));
        for (const char* name : {"None", "Arrow"})
            doc.m_endSymbols.NewEntry()->m_strName = name;

        w.a = NewFig(doc, 0, 0, "a");
        w.b = NewFig(doc, 500, 0, "b");
        w.loose = NewFig(doc, 0, 600, "loose");
        w.label = NewFig(doc, 200, 200, "label");
        for (CFigure* f : {w.a, w.b, w.loose, w.label})
            ASSERT_TRUE(doc.AddFigWithId(f));
        // Figure a gets its own two points, both at the same place but with different names. A
        // record that matched points by position would lose one of them.
        w.a->m_pConPts = std::make_unique<CConPtList>();
        w.a->m_pConPts->AddConPt(CFltPoint(0, 1024), "west", 0, true, -1);
        // Two points at one place: the records bring back both.
        w.a->m_pConPts->AddConPt(CFltPoint(0, 1024), "west 2", 0, true, -1);
        w.a->m_bHasConPts = 1;
        // A nonzero style, so the figure-properties case that sets it to 0 makes a visible
        // difference.
        w.a->m_nStyle = 1;
        CConProps props;
        props.End2 = 1;
        // -1 is passed for both point ids; the ends start at the two centres before RecalcRoute
        // clips them.
        w.con = doc.CreateCon(w.a, w.b, -1, -1, w.a->GetCenter(), w.b->GetCenter(), 1, props);
        ASSERT_TRUE(w.con);
        // Ends clipped to the outlines, as every later route change leaves them.
        w.con->RecalcRoute();
        w.staple = new CStaple(&doc);
        // The label staple sits at the connector's midpoint, so cutting the connector or changing
        // the staple has a link to bring back.
        w.staple->MakeLatLbl(w.con, w.con->GetMidPoint(), w.label, 20, 1);
        ASSERT_TRUE(doc.AddStapleWithId(w.staple));
        w.group = new CGroup();
        w.group->AddMember(w.a, w.a->m_nId);
        w.group->AddMember(w.b, w.b->m_nId);
        ASSERT_TRUE(doc.AddGroupWithId(w.group));
        // The figures' back pointers to the group are set here, apart from the AddMember calls.
        w.a->m_pGroup = w.b->m_pGroup = w.group;
        // Selected as a click selects it: with its group.
        doc.SelectObj(w.b, 1, 0, 0);
        doc.SetModifiedFlag(false);
        // Resetting the log last means the setup itself cannot be undone, so each case's undo
        // takes back only that case's own step.
        doc.ResetUndoLog();
    }
    World w;
};

TEST_F(UndoRoundTrip, EveryRecordTypeRestoresTheDocument)
{
    // There is one case for each record type. A new record type makes this fail until it has a
    // case.
    ASSERT_EQ(Cases().size(), size_t(kUndoRecordTypeCount));
    // The ids are kept because a cut object comes back as a new object; only its id stays the
    // same.
    const int32_t looseId = w.loose->m_nId, conId = w.con->m_nId, stapleId = w.staple->m_nId,
                  groupId = w.group->m_nId;
    // All cases run one after another on one document. Each must leave it exactly as it was, so a
    // fault in one case can make later cases fail as well.
    for (size_t i = 0; i < Cases().size(); ++i) {
        const RecordCase& c = Cases()[i];
        ASSERT_EQ(c.type, int(i) + 1);
        SCOPED_TRACE(UndoRecordTypeName(c.type));
        const std::string before = DeepSnapshot(doc);
        // The change is wrapped in one step, so UndoLastStep takes back this record and nothing
        // else.
        if (!c.ownsStep)
            doc.UndoBeginStep(UDMAC_FIGPROPS);
        c.change(doc, w);
        if (!c.ownsStep)
            doc.UndoEndStep();
        // Checks that the change really showed, so a case cannot pass only because it did nothing.
        if (!ChangesNothing(c.type)) {
            EXPECT_NE(DeepSnapshot(doc), before);
        }
        // UndoLastStep returns the step's code, and 0 means that no step was undone.
        EXPECT_NE(doc.UndoLastStep(), 0);
        EXPECT_EQ(DeepSnapshot(doc), before);
        // Cut objects come back as new ones with their old ids.
        w.loose = static_cast<CFigure*>(doc.m_pObjList->FindById(looseId, kObjFigure));
        w.con = static_cast<CConnector*>(doc.m_pObjList->FindById(conId, kObjConnector));
        w.staple = doc.FindStapleById(stapleId);
        w.group = doc.FindGroupById(groupId);
        // A missing object stops the loop here, because later cases would dereference these
        // pointers.
        ASSERT_TRUE(w.loose && w.con && w.staple && w.group);
    }
}

// A whole-style record of the first style of its library is read and
// skipped: the first style is never replaced by the undo.
TEST_F(UndoRoundTrip, TheFirstStyleOfALibraryIsNeverReplaced)
{
    CFigStyle* fs = doc.m_figStyles.GetAt(0);
    CConStyle* cs = doc.m_conStyles.GetAt(0);
    doc.UndoBeginStep(UDMAC_FIGSTYLE);
    ASSERT_TRUE(doc.LogFigStyleState(fs));
    ASSERT_TRUE(doc.LogConStyleState(cs));
    // A later style is logged in the same step, so the last check shows that the step was replayed
    // while the first style was left alone.
    ASSERT_TRUE(doc.LogFigStyleState(doc.m_figStyles.GetAt(1)));
    doc.UndoEndStep();
    fs->Width = 333;
    fs->DefaultText = "changed";
    cs->m_props.LineWidth = 21;
    cs->AutoLabelText = "changed";
    // The later style's width is changed after logging. The undo has to restore this one while the
    // first style keeps its new values.
    const int width1 = doc.m_figStyles.GetAt(1)->Width;
    doc.m_figStyles.GetAt(1)->Width = width1 + 7;
    EXPECT_EQ(doc.UndoLastStep(), UDMAC_FIGSTYLE);
    EXPECT_EQ(doc.m_figStyles.GetAt(0), fs);
    EXPECT_EQ(fs->Width, 333);
    EXPECT_EQ(fs->DefaultText, "changed");
    EXPECT_EQ(doc.m_conStyles.GetAt(0), cs);
    EXPECT_EQ(cs->m_props.LineWidth, 21);
    EXPECT_EQ(cs->AutoLabelText, "changed");
    EXPECT_EQ(doc.m_figStyles.GetAt(1)->Width, width1) << "a later style comes back";
}

// A whole figure style is logged field by field: the base's two words, the
// initial-text bytes, the properties, the automatic label flag and text, the
// connection points with their holder value, the hot zone, the default size,
// the two texts and the style base, the name last. Label and display-text
// flags are not in the record; undo keeps the live style's.
TEST_F(UndoRoundTrip, AFigureStyleRecordHoldsItsFieldsInOrder)
{
    CFigStyle* st = doc.m_figStyles.GetAt(1);
    st->m_nKeep = 5;
    st->m_nSpare = 6;
    st->m_nTextInitCount = 2;
    st->AutoLabel = 1;
    st->AutoLabelText = "auto";
    st->m_conPts.RemoveAll();
    st->m_conPts.AddConPt(CFltPoint{100.f, 200.f}, "in", 3, true, 7);
    st->m_conPts.AddConPt(CFltPoint{300.f, 400.f}, "out", 4, true, 8);
    st->Height = 90;
    st->Width = 140;
    st->DefaultText = "def";
    st->TextInits = "inits";
    st->Category = "cat";
    st->HasButton = 1;
    st->InMenu = 1;
    st->Description = "desc";
    st->Label = 1;
    st->DisplayText = 1;

    // The expected body is written with the same UndoStream into a buffer large enough for it.
    // m_nBytes then gives how much was written, and the buffer is cut to that size.
    std::vector<BYTE> expected(4096);
    BYTE* pos = expected.data();
    UndoStream w(&pos);
    w.Int32(5);
    w.Int32(6);
    w.Blob(st->m_textInitBytes.data(), 2);
    w.Raw(&st->m_props, sizeof st->m_props);
    w.Int32(1);
    w.String("auto");
    // The connection points are written last to first: index 1, then index 0.
    for (int i = 1; i >= 0; --i) {
        const CConPt* p = st->m_conPts.GetAt(i);
        w.Raw(&p->m_pos, sizeof p->m_pos);
        w.Int32(p->m_nFlag);
        w.String(p->m_strName);
        w.Int32(p->m_nId);
    }
    w.Int32(2);
    w.Int32(1);
    w.Int32(0);   // no hot zone
    w.Int32(90);
    w.Int32(140);
    w.String("def");
    w.String("inits");
    w.String("cat");
    w.Int32(1);
    w.Int32(1);
    w.String("desc");
    w.String(st->m_strName);
    // The buffer is cut to the number of bytes the stream wrote.
    expected.resize(size_t(w.m_nBytes));

    doc.UndoBeginStep(UDMAC_FIGSTYLE);
    ASSERT_TRUE(doc.LogFigStyleState(st));
    // The record's type byte is the last one written, at end[-1]. The body is the bytes just
    // before it, so these are compared with the expected buffer.
    const BYTE* end = doc.UndoLogRef().m_pUndoWrite;
    ASSERT_EQ(end[-1], UDOC_FIGSTYLE);
    EXPECT_EQ(std::vector<BYTE>(end - 1 - expected.size(), end - 1), expected);
    doc.UndoEndStep();

    // Label and DisplayText are cleared after logging. Since the record does not hold them, they
    // stay 0 after the undo, as the last two checks show.
    st->Label = 0;
    st->DisplayText = 0;
    st->AutoLabelText = "changed";
    st->m_conPts.RemoveAll();
    EXPECT_EQ(doc.UndoLastStep(), UDMAC_FIGSTYLE);
    // The style is fetched again by index after the undo, rather than through the pointer held
    // from before.
    st = doc.m_figStyles.GetAt(1);
    EXPECT_EQ(st->AutoLabelText, "auto");
    ASSERT_EQ(st->m_conPts.GetCount(), 2);
    EXPECT_EQ(st->m_conPts.GetAt(1)->m_strName, "out");
    EXPECT_EQ(st->Label, 0);
    EXPECT_EQ(st->DisplayText, 0);
}

// A group cut with no members is not made again by the undo.
TEST_F(UndoRoundTrip, AnEmptyGroupIsNotMadeAgain)
{
    // An empty group with a fixed id is added outside any step, so it stays after the undo. Only
    // its cut is in the step.
    auto* empty = new CGroup();
    empty->m_nId = 77;
    ASSERT_TRUE(doc.AddGroup(empty));
    const size_t groups = doc.m_groupList.size();
    doc.UndoBeginStep(UDMAC_UNGROUP);
    ASSERT_TRUE(doc.CutGroup(empty, -1));
    doc.UndoEndStep();
    ASSERT_NE(doc.UndoLastStep(), 0);
    EXPECT_EQ(doc.FindGroupById(77), nullptr);
    // The count is one less than before the cut: the group is gone and was not made again.
    EXPECT_EQ(doc.m_groupList.size(), groups - 1);
}

// Undoing a copy empties the clipboard only while it holds our diagram data.
TEST_F(UndoRoundTrip, UndoingACopyClearsOnlyOurClipboardData)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Runs once with data in the program's own first clipboard format, and once with plain text
    // from elsewhere that the undo must leave alone.
    for (bool ours : {true, false}) {
        auto* data = new QMimeData;
        if (ours)
            data->setData(QString::fromLatin1(kClipboardMimeTypes[0]), QByteArray("objects"));
        else
            data->setText("someone else's text");
        clipboard->setMimeData(data);
        doc.UndoBeginStep(UDMAC_COPYOBJS);
        ASSERT_TRUE(doc.UndoLogRef().UndoLog(UDOC_TOCLIPBD, [](UndoStream&) {}));
        doc.UndoEndStep();
        EXPECT_EQ(doc.UndoLastStep(), UDMAC_COPYOBJS);
        const QMimeData* now = clipboard->mimeData();
        if (ours) {
            // Either the clipboard is empty or it no longer holds the program's format.
            EXPECT_TRUE(!now || !now->hasFormat(QString::fromLatin1(kClipboardMimeTypes[0])));
        } else {
            EXPECT_EQ(now ? now->text() : QString(), QString("someone else's text"));
        }
    }
}

// The trace lines each logged record writes, field by field, exactly once.
TEST_F(UndoRoundTrip, RecordsTraceTheirFields)
{
    // The program folder points at a temporary folder, so Diags.log is written there and is read
    // fresh by lines().
    QTemporaryDir dir;
    SetProgramFolderForTest(dir.path());
    g_bDiagnostics = true;
    InitDiagnostics();
    // Keeps only the lines that begin with the undo trace prefix, so other trace output does not
    // affect the comparison.
    auto lines = [&dir] {
        QFile f(dir.path() + "/Diags.log");
        std::string out;
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& line : f.readAll().split('\n'))
                if (line.startsWith("UNDO      "))
                    out += line.toStdString() + "\n";
        return out;
    };
    w.con->m_nConPtId2 = 3;
    doc.UndoBeginStep(UDMAC_MOVEOBJS);
    ASSERT_TRUE(doc.LogConnectorEnds(UDOC_CONMOVE, w.con));
    ASSERT_TRUE(doc.CutFig(w.loose, 3));
    ASSERT_TRUE(doc.LogConnectorState(UDOC_DELCON, w.con, 5));
    // The group id record writes no trace line. The closing ID=1 in the expected text comes from
    // LogFigAssInd for figure a.
    ASSERT_TRUE(doc.LogIdRecord(UDOC_GROUP, 7));
    ASSERT_TRUE(doc.LogFigAssInd(w.a));
    doc.UndoEndStep();
    // Expected lines in logging order: the connector's ends, the cut figure, the connector state,
    // then a's id. Each field appears exactly once.
    EXPECT_EQ(lines(), "UNDO      ID=5\nUNDO      fid1=1\nUNDO      fid2=2\nUNDO      nConPtId1=-1\n"
                       "UNDO      nConPtId2=3\n"
                       "UNDO      ID=3\nUNDO      order=3\nUNDO      nConnected=0\nUNDO      selected=0\n"
                       "UNDO      ID=5\nUNDO      order=5\nUNDO      Fig1ID=1\nUNDO      Fig2ID=2\n"
                       "UNDO      selected=0\n"
                       "UNDO      ID=1\n");
}

// A shadow record whose fields lie outside what a file can hold is damage:
// neither the document nor the program's default takes it (every later
// figure's shadow rectangle would overflow). One inside the bounds is taken.
TEST_F(UndoRoundTrip, ShadowRecordsOutsideTheFileBoundsAreNotReplayed)
{
    const struct {
        CShadowSpec spec;
        bool replayed;
    } cases[] = {
        {CShadowSpec(1, 0xFFFFFF, -32768, 32767, 32767, 255), true},
        {CShadowSpec(1, 0, 0x7FFFFFFF, 8, 4, 153), false},
        {CShadowSpec(1, 0, 8, -40000, 4, 153), false},
        {CShadowSpec(1, 0, 8, 8, 1 << 30, 153), false},
        {CShadowSpec(1, 0, 8, 8, 4, 70000), false},
        {CShadowSpec(99999, 0, 8, 8, 4, 153), false},
        {CShadowSpec(1, 0x01000000, 8, 8, 4, 153), false},
    };
    // Each case starts from the spec that the previous case left, which is reset below.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spec.m_nOffsetX);
        const CShadowSpec before = doc.m_shadowSpec;
        // The program's default is set to the same spec, so the check below can show whether the
        // replay changed it.
        SetAppShadowDefault(before);
        doc.UndoBeginStep(UDMAC_SETSHADOWS);
        // The spec's raw bytes go straight into the record, so out-of-range values reach the
        // replay without passing through a setter.
        ASSERT_TRUE(doc.UndoLogRef().UndoLog(UDOC_SHADOW, [&c](UndoStream& s) { s.Raw(&c.spec, sizeof c.spec); }));
        doc.UndoEndStep();
        EXPECT_EQ(doc.UndoLastStep(), UDMAC_SETSHADOWS);
        // The first case sits at the bounds and is taken. Each other case changes one value of a
        // common spec and must leave both the document and the default as they were.
        const CShadowSpec expected = c.replayed ? c.spec : before;
        EXPECT_TRUE(doc.m_shadowSpec == expected);
        EXPECT_TRUE(GetAppShadowDefault() == expected);
        // The spec is put back to its default, so the next case's "before" is the same known spec.
        doc.m_shadowSpec = CShadowSpec();
    }
}

} // namespace

// A document with styles of one kind only logs an empty list for the other
// kind: Undo replays that empty list and goes on to the records logged
// before it (the styles' colours and a figure's colours all come back).
TEST(StyleColourUndo, AnEmptyStyleListDoesNotStopTheUndo)
{
    // The test runs once with only figure styles and once with only connector styles. Each time,
    // the other library logs an empty colour list.
    for (const bool figStyles : {true, false}) {
        SCOPED_TRACE(figStyles ? "figure styles only" : "connector styles only");
        CKavoDoc d;
        ASSERT_TRUE(d.OnNewDocument());
        // Both libraries are emptied, so exactly one style of the chosen kind exists.
        d.m_figStyles.RemoveAll();
        d.m_conStyles.RemoveAll();
        CFigProps fp;
        CConProps cp;
        if (figStyles)
            ASSERT_TRUE(d.m_figStyles.AddFigStyle(&fp, "Only", 0, 0, 0, "", "", 100, 50, "", "", nullptr, 0, ""));
        else
            ASSERT_TRUE(d.m_conStyles.AddConStyle(&cp, "Only", 0, 0, "", "", 0, "", 0, 0, 0, 0));
        CFigure* f = NewFig(d, 0, 0, "a");
        ASSERT_TRUE(d.AddFigWithId(f));
        const COLORREF figBorder = f->m_props.BorderColor;
        // Resetting the log means the undo below takes back only this step.
        d.ResetUndoLog();
        d.UndoBeginStep(UDMAC_FIGPROPS);
        // The figure's colours are logged first and the two style lists after them. The replay
        // reaches the figure's colours only after it has passed the empty list.
        ASSERT_TRUE(d.LogFigColors(f));
        ASSERT_TRUE(d.LogFigStyleColors());
        ASSERT_TRUE(d.LogConStyleColors());
        f->m_props.BorderColor = RGB(7, 7, 7);
        if (figStyles)
            d.m_figStyles.GetAt(0)->m_props.BorderColor = RGB(0, 0, 99);
        else
            d.m_conStyles.GetAt(0)->m_props.Color = RGB(0, 99, 0);
        d.UndoEndStep();
        EXPECT_EQ(d.UndoLastStep(), UDMAC_FIGPROPS);
        // The figure's colours, logged before both lists, come back, which shows the replay did
        // not stop at the empty list.
        EXPECT_EQ(f->m_props.BorderColor, figBorder);
        if (figStyles)
            EXPECT_EQ(d.m_figStyles.GetAt(0)->m_props.BorderColor, fp.BorderColor);
        else
            EXPECT_EQ(d.m_conStyles.GetAt(0)->m_props.Color, cp.Color);
    }
}

// The records that carry nothing to put back (paste, style added, removed
// or a label style) are passed over: the records logged before them in the
// step still come back.
TEST_F(UndoRoundTrip, ARecordWithNothingToRestoreLetsTheReplayGoOn)
{
    const COLORREF border = w.a->m_props.BorderColor;
    // Each type runs in a step of its own. The check below puts a's border back each time, so
    // every pass starts from the same state.
    for (const int type : {UDOC_PASTE, UDOC_LBLSTYLE, UDOC_FIGSTYLEADD, UDOC_LBLSTYLEADD, UDOC_CONSTYLEADD,
                           UDOC_FIGSTYLEDEL, UDOC_LBLSTYLEDEL, UDOC_CONSTYLEDEL}) {
        SCOPED_TRACE(UndoRecordTypeName(type));
        doc.UndoBeginStep(UDMAC_FIGPROPS);
        ASSERT_TRUE(doc.LogFigColors(w.a));
        w.a->m_props.BorderColor = RGB(7, 7, 7);
        LogEmpty(doc, type);
        doc.UndoEndStep();
        EXPECT_NE(doc.UndoLastStep(), 0);
        // The colour record was logged before the record that carries nothing, so this checks that
        // the replay went past that record.
        EXPECT_EQ(w.a->m_props.BorderColor, border);
    }
}
