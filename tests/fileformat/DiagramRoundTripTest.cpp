// The diagram text as a whole: a sample document written against golden
// text, read back field by field, and written again byte for byte.
#include "common/TestSupport.h"
#include "document/DocCommands.h"
#include "fileformat/FileFormatTestSupport.h"

#include <QFile>

namespace {
// Reads the golden file as raw bytes. If the open fails, the failure is recorded but the test goes
// on; readAll then yields nothing, so the comparisons that follow fail instead of crashing.
std::string Golden()
{
    QFile f(TestDataPath("fileformat/sample.kvd"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // Passing the size explicitly keeps every byte, including any zero byte and the CR LF line
    // ends, instead of stopping at the first NUL.
    return std::string(b.constData(), size_t(b.size()));
}
} // namespace

TEST(DiagramText, SampleIsWrittenAsTheGoldenText)
{
    CKavoDoc doc;
    // Every test here calls PrepareForLoad on a fresh document before building it, loading into it
    // or adding objects to it.
    PrepareForLoad(doc);
    BuildSampleDoc(doc);
    const std::string text = WriteDoc(doc);
    // Setting KAVO_WRITE_GOLDEN to a path saves the current output there. The comparison below
    // still runs against the checked-in golden text, so that run still fails if the two differ.
    if (qEnvironmentVariableIsSet("KAVO_WRITE_GOLDEN")) {
        QFile out(qEnvironmentVariable("KAVO_WRITE_GOLDEN"));
        // ASSERT ends the test here if the capture file cannot be opened, so nothing is written to
        // a closed file.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.data(), qint64(text.size()));
    }
    EXPECT_EQ(text, Golden());
}

TEST(DiagramText, GoldenTextReadsBackAndWritesTheSame)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    // Problems the loader reports, collected as pairs of ints and printed as first: second.
    std::vector<std::pair<int, int>> errors;
    ASSERT_TRUE(LoadText(doc, Golden(), &errors));
    // gtest evaluates the streamed message only when the expectation fails, so errors[0] is read
    // only when the vector is not empty.
    EXPECT_TRUE(errors.empty()) << errors[0].first << ": " << errors[0].second;
    // Only the one text not in canonical markup comes back otherwise: the
    // load drops its closing format word that no character follows.
    std::string golden = Golden();
    const std::string written = "Text \"\\b Hello\\b0 \"", canonical = "Text \"\\b Hello\"";
    // Asserting first keeps find's npos away from replace, which would throw std::out_of_range for
    // that position.
    ASSERT_NE(golden.find(written), std::string::npos);
    golden.replace(golden.find(written), written.size(), canonical);
    EXPECT_EQ(WriteDoc(doc), golden);
}

TEST(DiagramText, FieldsAreReadBack)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    ASSERT_TRUE(LoadText(doc, Golden()));
    EXPECT_EQ(doc.m_ptViewOrigin, CPoint(10, -20));
    EXPECT_FLOAT_EQ(doc.m_fViewScale, 150.0f);
    EXPECT_DOUBLE_EQ(doc.m_fMarginLeft, 64.5);
    EXPECT_EQ(doc.m_bTranspBMPs, 0);
    EXPECT_EQ(doc.m_strTemplate, "C:\\Templates\\Flow.kvt");
    EXPECT_EQ(doc.m_nLabelToFigSpacing, 12);
    EXPECT_EQ(doc.m_nLabelToConSpacing, -1);
    EXPECT_EQ(doc.m_crDefaultText, RGB(10, 20, 30));
    EXPECT_EQ(doc.m_defaultFont.m_lf.lfWeight, 700);
    ASSERT_NE(doc.m_hDevMode, nullptr);
    // The printer blocks come back at their stored byte sizes of 44 and 11. The non-null assertion
    // comes first so GlobalSize is never given a null handle.
    EXPECT_EQ(GlobalSize(doc.m_hDevMode), 44u);
    EXPECT_EQ(GlobalSize(doc.m_hDevNames), 11u);

    const int tri = doc.m_figSymbols.FindByName("Tri");
    ASSERT_GE(tri, 2);
    EXPECT_EQ(doc.m_figSymbols.GetAt(tri)->Width, 300);
    EXPECT_GE(doc.m_endSymbols.FindByName("Dart"), 20);

    const CFigStyle* process = doc.m_figStyles.GetAt(doc.m_figStyles.FindByName("Process"));
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->Category, "Flow");
    EXPECT_EQ(process->m_props.Symbol, tri);
    EXPECT_EQ(process->m_props.m_fill.m_nKind, 2);
    EXPECT_EQ(process->m_props.m_fill.m_crColor2, RGB(200, 0, 0));
    EXPECT_TRUE(process->m_props.HasGraphic());
    EXPECT_EQ(process->m_hotZone.GetCount(), 4);
    EXPECT_EQ(process->m_conPts.GetCount(), 1);
    const CConStyle* flow = doc.m_conStyles.GetAt(0);
    EXPECT_EQ(flow->FragmentCreation, 1);
    EXPECT_EQ(flow->FragmentLength, 40);
    EXPECT_EQ(flow->AutoLabelText, "yes");

    // The objects are in drawing order: figures at 0 and 2 and the connector at 3. Each
    // static_cast below relies on that order and is unchecked.
    ASSERT_EQ(doc.m_pObjList->GetCount(), 4);
    auto* f1 = static_cast<CFigure*>(doc.m_pObjList->GetAt(0));
    EXPECT_EQ(f1->m_strText, "\\b Hello");   // in canonical markup
    EXPECT_EQ(f1->m_strLink, "http://example.com/a");
    EXPECT_EQ(f1->m_props.Shadow, 1);
    ASSERT_TRUE(f1->m_pConPts);
    EXPECT_EQ(f1->m_pConPts->GetAt(0)->m_nFlag, 1);
    auto* f3 = static_cast<CFigure*>(doc.m_pObjList->GetAt(2));
    EXPECT_EQ(f3->m_nTextRotate, 900);
    auto* con = static_cast<CConnector*>(doc.m_pObjList->GetAt(3));
    // The connector's figure pointers are resolved on reading to the very objects in the list, not
    // to copies.
    EXPECT_EQ(con->m_pFig1, f1);
    EXPECT_EQ(con->m_pFig2, f3);
    EXPECT_EQ(con->m_nConPtId1, -2);
    EXPECT_EQ(f1->m_nConnected, 1);
    EXPECT_EQ(doc.m_graphics.GetCount(), 2);
    // The graphic that f3's properties refer to is counted once, so loading recorded exactly one
    // use.
    EXPECT_EQ(doc.m_graphics.FindByHandle(9, f3->m_props.Graphic)->UseCount, 1);

    // Index 1 is the flow-label staple and index 2 is the lateral one; each static_cast depends on
    // the sample's order.
    ASSERT_EQ(doc.m_pStapleList->GetCount(), 3);
    auto* flowLabel = static_cast<CStaple*>(doc.m_pStapleList->GetAt(1));
    EXPECT_EQ(flowLabel->FlowSide, 2);
    auto* lateral = static_cast<CStaple*>(doc.m_pStapleList->GetAt(2));
    EXPECT_EQ(lateral->LateralOffset, -7);
    EXPECT_EQ(lateral->PinType, 2);
    ASSERT_EQ(doc.m_groupList.size(), 1u);
    EXPECT_EQ(doc.m_groupList[0]->m_members[1].obj, f3);
    // Both counters lie past the ids that were read: 5 after four objects and 4 after three
    // staples. The test further down likewise expects 6 after staples 4 and 5.
    EXPECT_EQ(doc.m_nNextId, 5);
    EXPECT_EQ(doc.m_nNextStpId, 4);
    // The loaded document must also pass the document's own consistency check.
    EXPECT_TRUE(doc.Validate());
}

TEST(DiagramText, ObjectIdsPastSixteenBitsReadBackWhole)
{
    // A diagram of more than 32,767 objects: ids and every reference to them
    // are written and read whole, never cut down onto another object's id.
    CKavoDoc doc;
    PrepareForLoad(doc);
    // Setting the counter just before adding makes AddFigWithId give the figure exactly that id,
    // as the read-back ids 1, 40000 and 65537 confirm.
    auto addFig = [&](int32_t id) {
        doc.m_nNextId = id;
        auto* fig = new CFigure(0, 0, 100, 100, CFigProps(), -1, 0, "", "", CFigure::CreateArgs(), &doc);
        EXPECT_TRUE(doc.AddFigWithId(fig));
        return fig;
    };
    addFig(1);
    CFigure* a = addFig(40000);
    CFigure* b = addFig(65537);   // 1 when cut to 16 bits
    auto* con = new CConnector(&doc);
    // The connector names its figures by id and takes their centres as end points before it is
    // added.
    con->m_nFigId1 = a->m_nId;
    con->m_nFigId2 = b->m_nId;
    con->EndPoint1 = a->GetCenter();
    con->EndPoint2 = b->GetCenter();
    ASSERT_TRUE(doc.AddConWithId(con));
    auto* group = new CGroup();
    ASSERT_TRUE(group->AddMember(a, a->m_nId));
    ASSERT_TRUE(group->AddMember(b, b->m_nId));
    ASSERT_TRUE(doc.AddGroupWithId(group));
    const std::string text = WriteDoc(doc);
    EXPECT_NE(text.find("Figure 65537"), std::string::npos);
    // 40000 is past 32,767 and 65537 is past 65,535, so both would be damaged by 16-bit storage.
    // The check covers the connector lines exactly as written: two-space indent and CR LF.
    EXPECT_NE(text.find("  Figure1 40000\r\n  Figure2 65537\r\n"), std::string::npos);

    CKavoDoc back;
    PrepareForLoad(back);
    std::vector<std::pair<int, int>> errors;
    ASSERT_TRUE(LoadText(back, text, &errors));
    EXPECT_TRUE(errors.empty());
    std::vector<int32_t> figIds;
    back.ForEachFigure([&](CFigure* f) { figIds.push_back(f->m_nId); });
    EXPECT_EQ(figIds, (std::vector<int32_t>{1, 40000, 65537}));
    const CConnector* read = nullptr;
    // Only one connector was added, so keeping the last one visited picks it out.
    back.ForEachConnector([&](CConnector* c) { read = c; });
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->m_pFig1, nullptr);
    ASSERT_NE(read->m_pFig2, nullptr);
    EXPECT_EQ(read->m_pFig1->m_nId, 40000);
    EXPECT_EQ(read->m_pFig2->m_nId, 65537);
    // Written again, the read-back diagram gives the same bytes.
    EXPECT_EQ(WriteDoc(back), text);
}

// Two figures whose fonts differ only in strike-out stay apart on reading.
// A group's member ids go fifteen to a line, every line but the last ending
// with a comma; the reader takes every id of every line.
TEST(DiagramText, AGroupOf31MembersIsWrittenOnThreeLines)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    auto* group = new CGroup();
    // Ids 1 to 31 give two full lines of fifteen and a third line holding only 31.
    for (int id = 1; id <= 31; ++id) {
        doc.m_nNextId = id;
        auto* fig = new CFigure(0, 0, 100, 100, CFigProps(), -1, 0, "", "", CFigure::CreateArgs(), &doc);
        ASSERT_TRUE(doc.AddFigWithId(fig));
        ASSERT_TRUE(group->AddMember(fig, fig->m_nId));
    }
    ASSERT_TRUE(doc.AddGroupWithId(group));
    const std::string text = WriteDoc(doc);
    EXPECT_NE(text.find("Group 1\r\n{\r\n  1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,\r\n"
                        "  16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,\r\n  31\r\n}\r\n"),
              std::string::npos)
        << text;
    CKavoDoc back;
    PrepareForLoad(back);
    ASSERT_TRUE(ReadText(back, text));
    ASSERT_EQ(back.m_groupList.size(), 1u);
    EXPECT_EQ(back.m_groupList[0]->GetCount(), 31);
    // A last member with id 31 shows that the third, comma-less line was read too.
    EXPECT_EQ(back.m_groupList[0]->m_members.back().id, 31);
}

// A flow-label staple read without a FlowSide line keeps the default side.
TEST(DiagramText, AFlowStapleWithoutItsSideKeepsTheDefault)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    // The text uses bare LF line ends and the short header line. Staple 4 has type 3 but no
    // FlowSide line, and staple 5 gives FlowSide 2.
    ASSERT_TRUE(ReadText(doc, "KAVO\nVersion 5.08\nStaple 4\n{\nStapleType 3\nConnector 2\nFigure1 1\nFigure2 3\n}\n"
                              "Staple 5\n{\nStapleType 3\nFlowSide 2\n}\n"));
    ASSERT_EQ(doc.m_pStapleList->GetCount(), 2);
    // The default side is 1.
    EXPECT_EQ(static_cast<CStaple*>(doc.m_pStapleList->GetAt(0))->FlowSide, 1);
    EXPECT_EQ(static_cast<CStaple*>(doc.m_pStapleList->GetAt(1))->FlowSide, 2);
    // The counter is one past the largest staple id read, 5.
    EXPECT_EQ(doc.m_nNextStpId, 6);
}

TEST(DiagramText, StrikeOutFontSurvivesReading)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    // The second figure is placed at x 200 so the two boxes do not overlap; only the strike-out
    // flag tells their fonts apart.
    for (BYTE strike : {0, 1}) {
        auto* fig = new CFigure(strike * 200, 0, 100, 100, CFigProps(), -1, 0, "", "", CFigure::CreateArgs(), &doc);
        fig->m_props.m_font.m_lf.lfStrikeOut = strike;
        ASSERT_TRUE(doc.AddFigWithId(fig));
    }
    const std::string text = WriteDoc(doc);
    CKavoDoc back;
    PrepareForLoad(back);
    ASSERT_TRUE(LoadText(back, text));
    ASSERT_EQ(back.m_pObjList->GetCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<CFigure*>(back.m_pObjList->GetAt(i))->m_props.m_font.m_lf.lfStrikeOut, i);
    EXPECT_EQ(WriteDoc(back), text);
}

// A label style read from any file has behaviour bit 0x40; a figure style
// keeps its word as written.
TEST(DiagramText, ALabelStyleAlwaysReadsWithBit0x40)
{
    // Both file versions must give the same result.
    for (const char* version : {"5.07", "5.08"}) {
        SCOPED_TRACE(version);
        CKavoDoc doc;
        PrepareForLoad(doc);
        // L and F carry 0x251A1, M already carries 0x251E1. Setting bit 0x40 turns 0x251A1 into
        // 0x251E1, because 0xA1 | 0x40 is 0xE1.
        ASSERT_TRUE(LoadText(doc, std::string("KAVO\nVersion ") + version +
                                      "\nFigureStyle \"L\"\n{\nLabel TRUE\nBehavior 0x251A1\nSymbol \"lbl\"\n}\n"
                                      "FigureStyle \"M\"\n{\nLabel TRUE\nBehavior 0x251E1\nSymbol \"lbl\"\n}\n"
                                      "FigureStyle \"F\"\n{\nBehavior 0x251A1\nSymbol \"lbl\"\n}\n"));
        ASSERT_EQ(doc.m_figStyles.GetCount(), 3);
        EXPECT_EQ(doc.m_figStyles.GetAt(0)->m_props.Behavior.low, 0x251E1u);
        EXPECT_EQ(doc.m_figStyles.GetAt(1)->m_props.Behavior.low, 0x251E1u);
        // F is not a label, so its word stays 0x251A1.
        EXPECT_EQ(doc.m_figStyles.GetAt(2)->m_props.Behavior.low, 0x251A1u);
    }
}

// Connection points are copied from the figure's style when the figure is
// made or relinked: a figure read without points of its own (a file that
// lists none) offers its style's, its connector ends where its point id
// says, and a save keeps the id. Points a figure lists are its own and
// stay. Undo, which relinks too, gives the saved text back.
TEST(DiagramText, AFigureListingNoPointsTakesItsStylesAndItsConnectorKeepsThem)
{
    // Style P has points 1 and 2. Figure 1 lists none, and figure 2 lists its own point 1. The
    // connector's end 1 uses figure 1's point 2, and end 2 uses figure 2's point 1.
    const std::string text = "KAVO Diagram File\nVersion 5.08\n"
                             "FigureStyle \"P\"\n{\nSymbol \"lbl\"\nConnectionPoint 1 0,1024 \"left\" 0\n"
                             "ConnectionPoint 2 2048,1024 \"right\" 0\n}\n"
                             "ConnectorStyle \"Line\"\n{\nEnd1 \"null\"\nEnd2 \"null\"\n}\n"
                             "Figure 1\n{\nStyle \"P\"\nText \"a\"\nBounds 0,0,200,100\n}\n"
                             "Figure 2\n{\nStyle \"P\"\nText \"b\"\nBounds 400,0,600,100\n"
                             "ConnectionPoint 1 1024,0 \"mine\" 0\n}\n"
                             "Connector 3\n{\nStyle \"Line\"\nFigure1 1\nFigure2 2\nConnectionPoint1 2\n"
                             "ConnectionPoint2 1\nEndPoint1 200,50\nEndPoint2 500,0\n}\n";
    CKavoDoc doc;
    PrepareForLoad(doc);
    std::vector<std::pair<int, int>> errors;
    ASSERT_TRUE(LoadText(doc, text, &errors));
    EXPECT_TRUE(errors.empty());
    auto* f1 = static_cast<CFigure*>(doc.m_pObjList->GetAt(0));
    auto* f2 = static_cast<CFigure*>(doc.m_pObjList->GetAt(1));
    auto* con = static_cast<CConnector*>(doc.m_pObjList->GetAt(2));
    ASSERT_TRUE(f1->m_pConPts && f2->m_pConPts);
    // Figure 1 took both of its style's points.
    ASSERT_EQ(f1->m_pConPts->GetCount(), 2);
    EXPECT_EQ(f1->m_pConPts->GetAt(1)->m_strName, "right");
    // Figure 2 keeps only its own point; the style's two are not added to it.
    ASSERT_EQ(f2->m_pConPts->GetCount(), 1);
    EXPECT_EQ(f2->m_pConPts->GetAt(0)->m_strName, "mine");
    EXPECT_EQ(con->m_nConPtId1, 2);
    // The right point (2048,1024) lands at (200,50) in bounds 0..200 by 0..100. Figure 2's
    // (1024,0) lands at (500,0) in 400..600.
    EXPECT_EQ(con->GetEndAttachPt(1), CPoint(200, 50)) << "the style's right point, not the centre";
    EXPECT_EQ(con->GetEndAttachPt(2), CPoint(500, 0));

    const std::string saved = WriteDoc(doc);
    EXPECT_NE(saved.find("ConnectionPoint1 2"), std::string::npos) << saved;
    EXPECT_NE(saved.find("ConnectionPoint2 1"), std::string::npos) << saved;
    CKavoDoc again;
    PrepareForLoad(again);
    // Reloading the saved text must reproduce it byte for byte.
    ASSERT_TRUE(LoadText(again, saved));
    EXPECT_EQ(WriteDoc(again), saved);

    // Deleting the figure and its connector, and undoing it.
    doc.ResetUndoLog();
    // Only f1 is selected. Clearing it takes its connector along, leaving figure 2 as the single
    // object.
    doc.DeselectAllObjs();
    doc.Select(f1);
    OnEditClear(doc);
    ASSERT_EQ(doc.m_pObjList->GetCount(), 1);
    // A nonzero return means a step was undone.
    EXPECT_NE(doc.UndoLastStep(), 0);
    EXPECT_EQ(WriteDoc(doc), saved);
}
