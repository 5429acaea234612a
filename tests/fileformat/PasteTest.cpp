// The pasted-object reader: copied objects land shifted in id and position,
// numbered symbols are renamed, known styles are not duplicated, and a failed
// or foreign paste leaves the document as it was.
#include "common/TestSupport.h"
#include "document/ConPtPlace.h"
#include "document/Placement.h"
#include "fileformat/CPasteLoadObj.h"
#include "fileformat/DiagramClipboard.h"
#include "fileformat/FileFormatTestSupport.h"

namespace {
// The sample document with everything selected, copied as text.
std::string CopiedSample()
{
    CKavoDoc src;
    PrepareForLoad(src);
    BuildSampleDoc(src);
    for (CDiagObj* o : *src.m_pObjList)
        o->SetSelectedFlag();
    for (CDiagObj* s : *src.m_pStapleList)
        s->SetSelectedFlag();
    for (CGroup* g : src.m_groupList)
        g->SetSelectedFlag();
    return CopySelectionText(src);
}

// A target diagram: the sample itself, whose next object id is 5.
void PrepareTarget(CKavoDoc& doc)
{
    PrepareForLoad(doc);
    BuildSampleDoc(doc);
    for (CDiagObj* o : *doc.m_pObjList)
        o->ClearSelectedFlag();
}
} // namespace

// With snapping on, the figures still move by the offset alone, so the copy
// keeps the layout of what was copied.
TEST(Paste, ObjectsLandOffsetWithFreshIdsAndLinks)
{
    const std::string text = CopiedSample();
    ASSERT_FALSE(text.empty());
    CKavoDoc doc;
    PrepareTarget(doc);
    doc.m_bAlignToGrid = 1;
    const int endSymbols = doc.m_endSymbols.GetCount();
    doc.m_nPasteOffsetX = 20;
    doc.m_nPasteOffsetY = 30;
    ASSERT_TRUE(PasteDiagramText(doc, text));
    ASSERT_EQ(doc.m_pObjList->GetCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(doc.m_pObjList->GetAt(i)->m_nId, i + 1);
    auto* f1 = static_cast<CFigure*>(doc.m_pObjList->GetAt(0));
    auto* p1 = static_cast<CFigure*>(doc.m_pObjList->GetAt(4));
    EXPECT_EQ(p1->m_rect, CRect(20, 30, 276, 202));
    EXPECT_EQ(p1->m_strText, f1->m_strText);
    auto* pc = static_cast<CConnector*>(doc.m_pObjList->GetAt(7));
    EXPECT_EQ(pc->m_pFig1, p1);
    EXPECT_EQ(pc->m_pFig2, doc.m_pObjList->GetAt(6));
    EXPECT_EQ(pc->EndPoint1, CPoint(148, 202));
    // Both ends move by the offset: the copy lies where its original does, shifted.
    const auto* c0 = static_cast<CConnector*>(doc.m_pObjList->GetAt(3));
    EXPECT_EQ(pc->EndPoint1, CPoint(c0->EndPoint1.x + 20, c0->EndPoint1.y + 30));
    EXPECT_EQ(pc->EndPoint2, CPoint(c0->EndPoint2.x + 20, c0->EndPoint2.y + 30));
    EXPECT_EQ(doc.m_pStapleList->GetCount(), 6);
    EXPECT_EQ(doc.m_nNextStpId, 7);
    ASSERT_EQ(doc.m_groupList.size(), 2u);
    EXPECT_EQ(doc.m_groupList[1]->m_nId, 2);
    EXPECT_EQ(doc.m_groupList[1]->m_members[0].obj, p1);
    // Known styles are not added again; the pasted figures use the target's.
    EXPECT_EQ(doc.m_figStyles.GetCount(), 2);
    EXPECT_EQ(p1->m_nStyle, f1->m_nStyle);
    // So are known end symbols: the library never holds a name twice.
    EXPECT_EQ(doc.m_endSymbols.GetCount(), endSymbols);
    EXPECT_TRUE(doc.Validate());
    EXPECT_TRUE(doc.IsModified());

    // A second paste gives another set with distinct ids.
    ASSERT_TRUE(PasteDiagramText(doc, text));
    EXPECT_EQ(doc.m_pObjList->GetCount(), 12);
    EXPECT_EQ(doc.m_pObjList->GetAt(11)->m_nId, 12);
}

// A free end has no figure to follow: it moves by the paste offset as the
// attached one does.
TEST(Paste, BothEndsOfAPastedConnectorMoveByTheOffset)
{
    std::string text = CopiedSample();
    const size_t con = text.find("Connector 4");
    ASSERT_NE(con, std::string::npos);
    const size_t end2 = text.find("Figure2 3", con);
    ASSERT_NE(end2, std::string::npos);
    text.replace(end2, 9, "Figure2 -1");
    CKavoDoc doc;
    PrepareTarget(doc);
    doc.m_nPasteOffsetX = 20;
    doc.m_nPasteOffsetY = 30;
    ASSERT_TRUE(PasteDiagramText(doc, text));
    ASSERT_EQ(doc.m_pObjList->GetCount(), 8);
    auto* pc = static_cast<CConnector*>(doc.m_pObjList->GetAt(7));
    EXPECT_EQ(pc->m_pFig2, nullptr);
    EXPECT_EQ(pc->EndPoint1, CPoint(148, 202));
    EXPECT_EQ(pc->EndPoint2, CPoint(148, 430));
}

TEST(Paste, NumberedSymbolsAreRenamedPastTheDocumentsOwn)
{
    CKavoDoc src;
    PrepareForLoad(src);
    BuildSampleDoc(src);
    const int tri = src.m_figSymbols.FindByName("Tri");
    src.m_figSymbols.GetAt(tri)->SetName("Box:1");
    // An icon naming the renamed symbol follows it as well.
    static_cast<CFigure*>(src.m_pObjList->GetAt(0))->m_props.Icon = tri;
    for (CDiagObj* o : *src.m_pObjList)
        o->SetSelectedFlag();
    const std::string text = CopySelectionText(src);

    CKavoDoc doc;
    PrepareForLoad(doc);
    doc.m_figSymbols.NewEntry()->SetName("Box:1");
    doc.m_figSymbols.NewEntry()->SetName("Box:2");
    ASSERT_TRUE(PasteDiagramText(doc, text));
    const int renamed = doc.m_figSymbols.FindByName("Box:4");
    ASSERT_GE(renamed, 0);
    auto* f = static_cast<CFigure*>(doc.m_pObjList->GetAt(0));
    EXPECT_EQ(f->m_props.Symbol, renamed);
    EXPECT_EQ(f->m_props.Icon, renamed);
    const CFigStyle* process = doc.m_figStyles.GetAt(doc.m_figStyles.FindByName("Process"));
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->m_props.Symbol, renamed);
}

TEST(Paste, PastedStyleThatNothingUsesIsNotKept)
{
    CKavoDoc src;
    PrepareForLoad(src);
    BuildSampleDoc(src);
    // Only the plain figure 3 (no style) is copied, with every style.
    src.m_pObjList->GetAt(2)->SetSelectedFlag();
    const std::string text = CopySelectionText(src);
    CKavoDoc doc;
    PrepareForLoad(doc);
    const int before = doc.m_figStyles.GetCount();
    const int conBefore = doc.m_conStyles.GetCount();
    ASSERT_NE(text.find("FigureSymbol \"Tri\""), std::string::npos);
    ASSERT_NE(text.find("EndSymbol \"Dart\""), std::string::npos);
    ASSERT_TRUE(PasteDiagramText(doc, text));
    EXPECT_EQ(doc.m_pObjList->GetCount(), 1);
    EXPECT_EQ(doc.m_figStyles.GetCount(), before);
    EXPECT_EQ(doc.m_conStyles.GetCount(), conBefore);
    // The symbol and the end symbol that only the dropped styles used go too.
    EXPECT_LT(doc.m_figSymbols.FindByName("Tri"), 0);
    EXPECT_LT(doc.m_endSymbols.FindByName("Dart"), 0);

    // Pasted as an undo step, only what the paste added may go: the records
    // of the log hold the indexes of the entries that were there before.
    CKavoDoc stepped;
    PrepareForLoad(stepped);
    stepped.m_figSymbols.NewEntry()->SetName("Unused before");
    ASSERT_TRUE(PasteDiagramObjects(stepped, text));
    EXPECT_TRUE(stepped.CanUndo());
    EXPECT_GE(stepped.m_figSymbols.FindByName("Unused before"), 0);
    EXPECT_LT(stepped.m_figSymbols.FindByName("Tri"), 0);
    EXPECT_LT(stepped.m_endSymbols.FindByName("Dart"), 0);
}

TEST(Paste, FailedOrForeignPasteLeavesTheDocumentAsItWas)
{
    CRecordingPrompt prompt;
    const std::string text = CopiedSample();
    CKavoDoc doc;
    PrepareTarget(doc);
    const std::string before = WriteDoc(doc);
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"bad object id late in the text", [&] {
             std::string t = text;
             const size_t at = t.find("\r\nConnector 4");
             t.replace(at, 13, "\r\nConnector 99999");
             return t;
         }()},
        {"newer version", [&] {
             std::string t = text;
             t.replace(t.find("5.08"), 4, "6.00");
             return t;
         }()},
        {"another program's text", "Hello, world\r\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(PasteDiagramText(doc, c.text)) << c.name;
        EXPECT_EQ(WriteDoc(doc), before) << c.name;
        EXPECT_EQ(doc.m_nNextId, 5) << c.name;
    }
}

TEST(Paste, GlobalsOfThePastedTextAreIgnored)
{
    const std::string text = CopiedSample();
    CKavoDoc doc;
    PrepareForLoad(doc);
    doc.m_fViewScale = 80.0f;
    ASSERT_TRUE(PasteDiagramText(doc, text));
    EXPECT_FLOAT_EQ(doc.m_fViewScale, 80.0f);
    EXPECT_EQ(doc.m_strTemplate, "");
}

TEST(Paste, CopyTakesLabelsAlongAndPastesStepByStep)
{
    CRecordingPrompt prompt;
    CKavoDoc doc;
    PrepareTarget(doc);
    doc.ResetUndoLog();
    auto* f1 = static_cast<CFigure*>(doc.m_pObjList->GetAt(0));
    auto* label = static_cast<CFigure*>(doc.m_pObjList->GetAt(1));
    // Where new objects go: the first position, then one step on.
    ResetPasteOffset();
    const CPoint t1 = doc.GetNewObjPos(), t2 = doc.GetNewObjPos();
    // The centre of what is copied: the figure and the label stapled to it.
    f1->SetSelectedFlag();
    label->SetSelectedFlag();
    CRect a, b;
    f1->GetBoundRect(a, 0, 0);
    label->GetBoundRect(b, 0, 0);
    a.UnionRect(a, b);
    // Snapped as the new-object position is, when the diagram snaps.
    POINT centre = a.CenterPoint();
    if (doc.m_bAlignToGrid)
        doc.ClampPtToWorkSpace(centre);
    f1->ClearSelectedFlag();
    label->ClearSelectedFlag();

    doc.ClearSelection();
    ASSERT_TRUE(doc.Select(f1));
    const std::string text = CopyDiagramObjects(doc);
    EXPECT_NE(text.find("Figure 2\r\n"), std::string::npos) << "the label goes with its figure";
    EXPECT_NE(text.find("Staple 1\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Connector 4\r\n"), std::string::npos) << "its far end is not copied";
    EXPECT_EQ(label->m_bSelected, 0) << "the label is copied, not selected";

    // The first paste into the copied diagram centres the copy on the new
    // position; the second lands one step further on.
    ASSERT_TRUE(PasteDiagramObjects(doc, text));
    ASSERT_EQ(doc.m_pObjList->GetCount(), 6);
    auto* p1 = static_cast<CFigure*>(doc.m_pObjList->GetAt(4));
    const CSize first = p1->m_rect.TopLeft() - f1->m_rect.TopLeft();
    EXPECT_EQ(first, t1 - CPoint(centre));
    EXPECT_EQ(doc.m_pSelList->GetCount(), 2);
    EXPECT_TRUE(p1->m_bSelected);
    EXPECT_FALSE(f1->m_bSelected);
    ASSERT_TRUE(PasteDiagramObjects(doc, text));
    auto* p2 = static_cast<CFigure*>(doc.m_pObjList->GetAt(6));
    EXPECT_EQ(p2->m_rect.TopLeft() - p1->m_rect.TopLeft(), t2 - t1);
    EXPECT_EQ(doc.m_pStapleList->GetCount(), 5);

    // Each paste is one undo step.
    doc.UndoLastStep();
    EXPECT_EQ(doc.m_pObjList->GetCount(), 6);
    doc.UndoLastStep();
    EXPECT_EQ(doc.m_pObjList->GetCount(), 4);
    EXPECT_EQ(doc.m_pStapleList->GetCount(), 3);

    // Another program's text changes nothing, not even the undo log.
    EXPECT_FALSE(PasteDiagramObjects(doc, "Some text"));
    EXPECT_EQ(doc.m_pObjList->GetCount(), 4);
    EXPECT_FALSE(doc.CanUndo());

    // Into another diagram the copy keeps its own place.
    ResetPasteOffset();
    CKavoDoc other;
    PrepareForLoad(other);
    ASSERT_TRUE(PasteDiagramObjects(other, text));
    ASSERT_EQ(other.m_pObjList->GetCount(), 2);
    EXPECT_EQ(other.m_pObjList->GetAt(0)->m_nId, 1);
    EXPECT_EQ(static_cast<CFigure*>(other.m_pObjList->GetAt(0))->m_rect, f1->m_rect);
    EXPECT_TRUE(prompt.shown.empty());
}

// A style the paste brings stays while a pasted object uses it, but off the
// style bar: the diagram's own choice of buttons is not changed by a paste.
// A pasted style nothing uses goes; the diagram's own styles keep their
// buttons.
TEST(Paste, APastedStyleStaysOffTheStyleBar)
{
    CKavoDoc src;
    PrepareForLoad(src);
    BuildSampleDoc(src);
    CFigStyle* extra = src.m_figStyles.NewEntry();
    extra->Reset();
    extra->SetName("Extra");
    extra->HasButton = 1;
    auto* f3 = static_cast<CFigure*>(src.m_pObjList->GetAt(2));
    f3->m_nStyle = src.m_figStyles.GetCount() - 1;
    f3->SetSelectedFlag();
    const std::string text = CopySelectionText(src);
    ASSERT_NE(text.find("FigureStyle \"Extra\""), std::string::npos);

    CKavoDoc doc;
    PrepareTarget(doc);
    doc.InitStyleMenus();
    std::vector<std::string> ownButtons;
    for (int i = 0; i < doc.m_figStyles.GetCount(); ++i)
        if (doc.m_figStyles.GetAt(i)->HasButton)
            ownButtons.push_back(doc.m_figStyles.GetAt(i)->m_strName);
    ASSERT_FALSE(ownButtons.empty());
    const int stylesBefore = doc.m_figStyles.GetCount();
    ASSERT_TRUE(PasteDiagramText(doc, text));

    const int at = doc.m_figStyles.FindByName("Extra");
    ASSERT_GE(at, 0);
    EXPECT_EQ(doc.m_figStyles.GetAt(at)->HasButton, 0);
    EXPECT_LT(doc.m_figButtons.FindName("Extra"), 0);
    EXPECT_EQ(doc.m_figStyles.GetCount(), stylesBefore + 1) << "the styles the diagram has are not added again";
    for (const std::string& name : ownButtons) {
        EXPECT_EQ(doc.m_figStyles.GetAt(doc.m_figStyles.FindByName(name))->HasButton, 1) << name;
        EXPECT_GE(doc.m_figButtons.FindName(name), 0) << name;
    }
}

namespace {
std::vector<int> ConPtIds(const CFigure* f)
{
    std::vector<int> ids;
    for (int i = 0; f->m_pConPts && i < f->m_pConPts->GetCount(); ++i)
        ids.push_back(f->m_pConPts->GetIdAt(i));
    return ids;
}
} // namespace

// A paste drops the automatic connection points that no connector uses, in
// the diagram's figures as in the pasted ones, and its undo step does not
// bring them back: undoing the paste gives the diagram without them. A save
// keeps every point.
TEST(Paste, UnusedAutomaticPointsGoAfterAPasteButStayThroughASave)
{
    CRecordingPrompt prompt;
    QTemporaryDir dir;
    const std::string path = dir.filePath("points.kvd").toStdString();
    const std::string text = CopiedSample();
    CKavoDoc doc;
    PrepareTarget(doc);
    doc.m_bLockFile = 0;
    auto* f1 = static_cast<CFigure*>(doc.m_pObjList->GetAt(0));
    auto* con = static_cast<CConnector*>(doc.m_pObjList->GetAt(3));
    ASSERT_EQ(con->m_pFig1, f1);
    // Point 1 (the sample's "left") is automatic and unused, 2 automatic and
    // used, 3 made by hand and unused.
    ASSERT_EQ(ConPtIds(f1), (std::vector<int>{1}));
    ASSERT_EQ(f1->m_pConPts->GetAt(0)->m_nFlag, kConPtAutomaticFlag);
    // The connector already ends at point 2, the middle of the bottom.
    f1->m_pConPts->AddConPt(CFltPoint(1024, 2048), "", kConPtAutomaticFlag, true, 2);
    f1->m_pConPts->AddConPt(CFltPoint(2048, 1024), "", 0, true, 3);
    con->m_nConPtId1 = 2;
    ASSERT_EQ(con->EndPoint1, CPoint(128, 172));

    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(ConPtIds(f1), (std::vector<int>{1, 2, 3}));
    CKavoDoc saved;
    saved.m_bLockFile = 0;
    ASSERT_TRUE(saved.OpenDocumentUnlocked(path, false));
    EXPECT_EQ(ConPtIds(static_cast<CFigure*>(saved.m_pObjList->GetAt(0))), (std::vector<int>{1, 2, 3}))
        << "the file holds every point";
    // What undoing the paste must give back: the diagram less point 1.
    std::string expected = WriteDoc(doc);
    const std::string left = "  ConnectionPoint 1 0,1024 \"left\" 1\r\n";
    ASSERT_NE(expected.find(left), std::string::npos);
    expected.erase(expected.find(left), left.size());

    ASSERT_TRUE(PasteDiagramObjects(doc, text));
    ASSERT_EQ(doc.m_pObjList->GetCount(), 8);
    EXPECT_EQ(ConPtIds(f1), (std::vector<int>{2, 3}));
    EXPECT_EQ(ConPtIds(static_cast<CFigure*>(doc.m_pObjList->GetAt(4))), std::vector<int>{}) << "the pasted copy";
    doc.UndoLastStep();
    EXPECT_EQ(doc.m_pObjList->GetCount(), 4);
    EXPECT_EQ(ConPtIds(f1), (std::vector<int>{2, 3}));
    EXPECT_EQ(WriteDoc(doc), expected);
    EXPECT_TRUE(prompt.shown.empty());
}

namespace {
// The names of the figure symbols a diagram text holds, in order.
std::vector<std::string> FigureSymbolNames(const std::string& text)
{
    std::vector<std::string> names;
    for (size_t at = text.find("\nFigureSymbol \""); at != std::string::npos;
         at = text.find("\nFigureSymbol \"", at + 1)) {
        const size_t start = at + 15;
        names.push_back(text.substr(start, text.find('"', start) - start));
    }
    return names;
}
} // namespace

// Copy a figure, paste it, undo the paste, save: the pasted figure's symbol
// copy goes with it, and the file holds the symbols it held before.
TEST(Paste, AnUndonePasteLeavesNoSymbolInTheSavedFile)
{
    CRecordingPrompt prompt;
    QTemporaryDir dir;
    const std::string before = dir.filePath("before.kvd").toStdString();
    const std::string after = dir.filePath("after.kvd").toStdString();
    CKavoDoc doc;
    ASSERT_TRUE(doc.OpenDocumentUnlocked(KAVO_RESOURCE_DIR "/Template/UML Class Diagram.kvd", false));
    doc.m_bLockFile = 0;
    ASSERT_TRUE(doc.OnSaveDocument(before));
    // A class box: its symbol is one of the numbered copies.
    CFigure* box = nullptr;
    doc.ForEachFigure([&](CFigure* f) {
        const CFigSymbol* s = f->GetSymbol();
        if (!box && s && s->m_strName.rfind("class/object r3:", 0) == 0)
            box = f;
    });
    ASSERT_NE(box, nullptr);
    const int symbols = doc.m_figSymbols.GetCount();
    doc.ClearSelection();
    ASSERT_TRUE(doc.Select(box));
    const std::string copied = CopyDiagramObjects(doc);
    ASSERT_TRUE(PasteDiagramObjects(doc, copied));
    EXPECT_GT(doc.m_figSymbols.GetCount(), symbols) << "the pasted box has its own copy";
    doc.UndoLastStep();
    ASSERT_TRUE(doc.OnSaveDocument(after));
    EXPECT_EQ(FigureSymbolNames(ReadFile(QString::fromStdString(after))),
              FigureSymbolNames(ReadFile(QString::fromStdString(before))));
    EXPECT_TRUE(prompt.shown.empty());
}

// A paste that fails late takes back the styles and symbols it had already
// added to a diagram that lacked them.
TEST(Paste, FailedPasteTakesBackTheStylesItAdded)
{
    CRecordingPrompt prompt;
    std::string text = CopiedSample();
    text.replace(text.find("\r\nConnector 4"), 13, "\r\nConnector 99999");
    CKavoDoc doc;
    PrepareForLoad(doc);
    const std::string before = WriteDoc(doc);
    const int figStyles = doc.m_figStyles.GetCount();
    EXPECT_FALSE(PasteDiagramText(doc, text));
    EXPECT_EQ(doc.m_figStyles.GetCount(), figStyles);
    EXPECT_EQ(WriteDoc(doc), before);
}


namespace {
// The copied sample with `block` inserted before its first figure.
std::string SampleWithBlock(const std::string& block)
{
    std::string t = CopiedSample();
    t.insert(t.find("\r\nFigure ") + 2, block);
    return t;
}

bool ShowedLineError(const CRecordingPrompt& prompt)
{
    for (const auto& s : prompt.shown)
        if (s.text.find("Error Loading Diagram - Line") != std::string::npos)
            return true;
    return false;
}
} // namespace

// A bad symbol name stops the paste (its caller reports the failure); a bad
// style name or a bad staple or group id is a line error, reported with its
// line, and the rest is pasted.
TEST(Paste, OnlyABadSymbolNameOrObjectIdStopsThePaste)
{
    const struct {
        const char* name;
        std::string block;
        bool pastes;
    } cases[] = {
        {"figure symbol without a name", "FigureSymbol \"\"\r\n{\r\n}\r\n", false},
        {"end symbol without a name", "EndSymbol \"\"\r\n{\r\n}\r\n", false},
        {"figure style without a name", "FigureStyle \"\"\r\n{\r\n}\r\n", true},
        {"connector style name never closed", "ConnectorStyle \"Plain\r\n{\r\n}\r\n", true},
        {"staple id out of range", "Staple 99999\r\n{\r\n}\r\n", true},
        {"negative group id", "Group -1\r\n{\r\n}\r\n", true},
    };
    for (const auto& c : cases) {
        CRecordingPrompt prompt;
        CKavoDoc doc;
        PrepareTarget(doc);
        const std::string before = WriteDoc(doc);
        EXPECT_EQ(PasteDiagramText(doc, SampleWithBlock(c.block)), c.pastes) << c.name;
        if (c.pastes) {
            EXPECT_TRUE(ShowedLineError(prompt)) << c.name;
            EXPECT_EQ(doc.m_pObjList->GetCount(), 8) << c.name;
        } else {
            EXPECT_EQ(WriteDoc(doc), before) << c.name;
        }
    }
}

// Any first line that begins with the program's mark is taken, with or
// without a separator after it.
TEST(Paste, TheFirstLineNeedsOnlyToBeginWithTheMark)
{
    CRecordingPrompt prompt;
    std::string text = CopiedSample();
    const size_t eol = text.find("\r\n");
    for (const char* first : {"KAVO  Copyright 1990", "KAVOdiagram"}) {
        CKavoDoc doc;
        PrepareTarget(doc);
        EXPECT_TRUE(PasteDiagramText(doc, first + text.substr(eol))) << first;
        EXPECT_EQ(doc.m_pObjList->GetCount(), 8) << first;
    }
    EXPECT_TRUE(prompt.shown.empty());
}
