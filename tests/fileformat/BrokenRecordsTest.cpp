// Broken lines and records of diagram text: the code each gives, what the
// reader keeps, and the special rules of the Globals and pictures.
#include "common/TestSupport.h"
#include "fileformat/FileFormatTestSupport.h"
#include "platform/NumText.h"

#include <algorithm>

namespace {
// A header and two styles every case may refer to.
const std::string kPrefix = "KAVO Diagram File\nVersion 5.08\n"
                            "FigureStyle \"Box\"\n{\nSymbol \"lbl\"\n}\n"
                            "ConnectorStyle \"Line\"\n{\nEnd1 \"null\"\nEnd2 \"null\"\n}\n";

struct Loaded {
    std::vector<std::pair<int, int>> errors;
    int figures = 0;
    int connectors = 0;
    int staples = 0;
};

Loaded Load(CKavoDoc& doc, const std::string& body, double version = 5.08)
{
    std::string text = kPrefix + body;
    if (version != 5.08)
        text.replace(text.find("5.08"), 4, StrPrintf("%.2f", version));
    Loaded out;
    LoadText(doc, text, &out.errors);
    out.figures = doc.m_pObjList->m_nFigCount;
    out.connectors = doc.m_pObjList->m_nConCount;
    out.staples = doc.m_pStapleList->GetCount();
    return out;
}
} // namespace

TEST(BrokenRecords, EachBadLineGivesItsCode)
{
    struct Case {
        const char* body;
        int code;       // the first error
        int figures;    // figures kept
        int connectors; // connectors kept
    };
    const Case cases[] = {
        {"Scale 5\n", KWE_OUT_OF_RANGE, 0, 0},
        {"GridX 4\n", KWE_OUT_OF_RANGE, 0, 0},
        {"Bogus 1\n", KWE_UNRECOGNIZED, 0, 0},
        {"}\n", KWE_UNRECOGNIZED, 0, 0},
        // A missing symbol or style drops the whole object, not the next one.
        {"Figure 1\n{\nSymbol \"Nope\"\nBounds 0,0,1,1\n}\nFigure 2\n{\n}\n", KWE_UNDEFINED_SYMBOL, 1, 0},
        {"Figure 1\n{\nStyle \"Nope\"\n}\nFigure 2\n{\n}\n", KWE_UNDEFINED_STYLE, 1, 0},
        {"Connector 1\n{\nEnd1 \"Nope\"\n}\n", KWE_UNDEFINED_SYMBOL, 0, 0},
        {"Connector 1\n{\nStyle \"Nope\"\n}\n", KWE_UNDEFINED_STYLE, 0, 0},
        // A bad value loses only its line.
        {"Connector 1\n{\nFigure1 -2\n}\n", KWE_OUT_OF_RANGE, 0, 1},
        {"Connector 1\n{\nFigure1 1073741824\n}\n", KWE_OUT_OF_RANGE, 0, 1},
        {"Figure 1\n{\nBogus 1\n}\n", KWE_UNRECOGNIZED, 1, 0},
        {"Figure 1\n{\nTextRotate 3601\n}\n", KWE_OUT_OF_RANGE, 1, 0},
        // A 16-bit value is its low 16 bits: 40000 wraps to a negative value
        // and meets the bounds as such; hex digits past four shift out.
        {"Figure 1\n{\nTextRotate 40000\n}\n", KWE_OUT_OF_RANGE, 1, 0},
        {"Figure 1\n{\nTextRotate 0x10E11\n}\n", KWE_OUT_OF_RANGE, 1, 0},
        {"Figure 1\n{\nBorderWidth 101\n}\n", KWE_OUT_OF_RANGE, 1, 0},
        {"Figure 1\n{\nFillGradientIntensity 101\n}\n", KWE_OUT_OF_RANGE, 1, 0},
        {"Figure 1\n{\nTypeCharset 256\n}\n", KWE_OUT_OF_RANGE, 1, 0},
        {"Figure 1\n{\nTypeEsc 900\n}\n", KWE_OUT_OF_RANGE, 1, 0},
        {"Figure 1\n{\nTypeOrient 256\n}\n", KWE_OUT_OF_RANGE, 1, 0},
        {"Figure 1\n{\nTypeEsc -1\n}\n", KWE_OUT_OF_RANGE, 1, 0},
        // A drop shadow is on or off.
        {"Figure 1\n{\nShadow 3\n}\n", KWE_BAD_BOOLEAN, 1, 0},
        {"Figure 1\n{\nGraphic 77\n}\n", KWE_SYNTAX, 1, 0},
        {"Figure 1\n{\nHot 2049 0,0\n}\n", KWE_TOO_MANY_VERTICES, 1, 0},
        {"Figure 1\n{\nText \"open\n}\n", KWE_INVALID_STRING, 1, 0},
        {"Figure 1\n{\nLabel X\n}\n", KWE_BAD_BOOLEAN, 1, 0},
        {"FigureStyle \"Box\"\n{\n}\n", KWE_DUPLICATE_NAME, 0, 0},
        {"Staple 1\n{\nFlowSide 3\n}\n", KWE_OUT_OF_RANGE, 0, 0},
        {"Graphic 1\n{\nType 10\n}\n", KWE_OUT_OF_RANGE, 0, 0},
        {"Graphic 1\n{\nGraphicData 70000000\n{\n00\n}\n}\n", KWE_OUT_OF_RANGE, 0, 0},
        // 64 MiB is the largest picture block read: its data is waited for.
        {"Graphic 1\n{\nGraphicData 67108865\n{\n}\n}\n", KWE_OUT_OF_RANGE, 0, 0},
        {"Graphic 1\n{\nGraphicData 67108864\n{\n}\n}\n", KWE_PREMATURE_EOL, 0, 0},
        // Data lines beyond the stated size give up the data block.
        {"Graphic 1\n{\nCompression 0\nGraphicData 1\n{\n00\n00\n}\n}\n", KWE_OUT_OF_RANGE, 0, 0},
    };
    for (const Case& c : cases) {
        CKavoDoc doc;
        PrepareForLoad(doc);
        const Loaded r = Load(doc, c.body);
        ASSERT_FALSE(r.errors.empty()) << c.body;
        EXPECT_EQ(r.errors[0].second, c.code) << c.body;
        EXPECT_EQ(r.figures, c.figures) << c.body;
        EXPECT_EQ(r.connectors, c.connectors) << c.body;
    }
}

TEST(BrokenRecords, AValuePastItsRangeIsReportedAtItsLineAndNotKept)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    const Loaded r = Load(doc, "Figure 1\n{\nTextRotate 900\nTextRotate 40000\n}\n");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], std::make_pair(15, int(KWE_OUT_OF_RANGE)));
    ASSERT_EQ(r.figures, 1);
    EXPECT_EQ(static_cast<CFigure*>(doc.m_pObjList->GetAt(0))->m_nTextRotate, 900);
}

TEST(BrokenRecords, CoordinatesAreReadFromTheirLow16Bits)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    const Loaded r = Load(doc, "Figure 1\n{\nBounds -65436,0,0x100C8,100\n}\n");
    EXPECT_TRUE(r.errors.empty());
    ASSERT_EQ(r.figures, 1);
    EXPECT_EQ(static_cast<CFigure*>(doc.m_pObjList->GetAt(0))->m_rect, CRect(100, 0, 200, 100));
}

TEST(BrokenRecords, AcceptedValuesAndConversions)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    // The attach mode read becomes the program's current one as well.
    struct RestoreAttachMode {
        int saved = AttachMode;
        ~RestoreAttachMode() { AttachMode = saved; }
    } restoreAttachMode;
    AttachMode = 0;
    const std::string face40(40, 'F');
    const std::string name30(30, 'N');
    const Loaded r = Load(doc, "GridX 8\nAttachMode 2\nSmartConnect TRUE\n"
                               "Figure 1\n{\nStyle \"Box\"\nFillColor 1,2,3\nTypeEsc 255\nTypeOrient 0\nTypeSize 12\nTypeCharset 0\nTypeQuality 255\n"
                               "TypeFace \"" + face40 + "\"\nShadow TRUE\nText \"a\"\n}\n"
                               "Figure 7\n{\nBounds 0,0,10,10\n}\nFigure 9\n{\nBounds 0,0,10,10\n}\n"
                               "Group 1\n{\n1, 7,\n9\n}\n"
                               "FigureStyle \"" + name30 + "\"\n{\n}\nFigure 11\n{\nStyle \"" + name30 + "\"\n}\n");
    EXPECT_TRUE(r.errors.empty()) << r.errors[0].second;
    EXPECT_EQ(doc.m_nGridX, 8);
    EXPECT_EQ(doc.m_nAttachMode, 1);
    EXPECT_EQ(AttachMode, 1);
    auto* fig = static_cast<CFigure*>(doc.m_pObjList->GetAt(0));
    EXPECT_EQ(fig->m_props.m_fill.m_nKind, 0);
    EXPECT_EQ(fig->m_props.m_font.m_lf.lfEscapement, 255);
    EXPECT_EQ(fig->m_props.m_font.m_lf.lfHeight, -12);
    EXPECT_EQ(fig->m_props.m_font.m_lf.lfQuality, 255);
    EXPECT_EQ(std::string(fig->m_props.m_font.m_lf.lfFaceName), face40.substr(0, 31));
    EXPECT_EQ(fig->m_props.Shadow, 1);
    ASSERT_EQ(doc.m_groupList.size(), 1u);
    EXPECT_EQ(doc.m_groupList[0]->GetCount(), 3);
    ASSERT_EQ(r.figures, 4);
    EXPECT_EQ(static_cast<CFigure*>(doc.m_pObjList->GetAt(3))->m_nStyle, doc.m_figStyles.FindByName(name30));
}

TEST(BrokenRecords, OldFilesTakeTheirDefaultsAndConversions)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    doc.m_bConnectorJogs = doc.m_bJunctionDots = doc.m_bOversizeTextRect = 1;
    Load(doc, "Figure 1\n{\nStyle \"Box\"\nText \"a|b^c\"\nBehavior 0x0\n}\n"
              "Connector 2\n{\nBehavior 0x2\n}\n",
         2.0);
    EXPECT_EQ(doc.m_bConnectorJogs, 0);
    EXPECT_EQ(doc.m_bJunctionDots, 0);
    EXPECT_EQ(doc.m_bOversizeTextRect, 0);
    // Jogs and junction dots are off before 4.1, the oversize text rectangle
    // before 4.12.
    const struct {
        double version;
        int jogsAndDots;
        int oversize;
    } defaults[] = {{4.09, 0, 0}, {4.10, 1, 0}, {4.11, 1, 0}, {4.12, 1, 1}};
    for (const auto& c : defaults) {
        CKavoDoc v;
        PrepareForLoad(v);
        v.m_bConnectorJogs = v.m_bJunctionDots = v.m_bOversizeTextRect = 1;
        Load(v, "", c.version);
        EXPECT_EQ(v.m_bConnectorJogs, c.jogsAndDots) << c.version;
        EXPECT_EQ(v.m_bJunctionDots, c.jogsAndDots) << c.version;
        EXPECT_EQ(v.m_bOversizeTextRect, c.oversize) << c.version;
    }
    auto* fig = static_cast<CFigure*>(doc.m_pObjList->GetAt(0));
    EXPECT_EQ(fig->m_strText, "a\\line b\\sect c");
    EXPECT_EQ(fig->m_props.Behavior.low, 1u << 24); // inverted before 3.51
    auto* con = static_cast<CConnector*>(doc.m_pObjList->GetAt(1));
    EXPECT_EQ(con->m_props.Behavior.low, 2u | 128u);
    // Curved and smoothed lines had their crossings off; rounded ones did not.
    for (const auto& [written, read] : {std::pair<unsigned, unsigned>{8u, 8u | 128u}, {16u, 16u}}) {
        CKavoDoc old;
        PrepareForLoad(old);
        Load(old, StrPrintf("Connector 2\n{\nBehavior 0x%X\n}\n", written), 4.0);
        ASSERT_EQ(old.m_pObjList->GetCount(), 1);
        EXPECT_EQ(static_cast<CConnector*>(old.m_pObjList->GetAt(0))->m_props.Behavior.low, read) << written;
    }

    CKavoDoc styles;
    PrepareForLoad(styles);
    styles.m_bConnectorJogs = 1;
    CDiagramLoadObj loader(&styles);
    loader.SetStylesOnly(true);
    CMemoryKeywordSource src("KAVO\nVersion 4.0\nOrientation 2\nPosterRows 3\nFigure 1\n{\n}\nGridX 99\n");
    EXPECT_TRUE(loader.Load(src));
    EXPECT_EQ(styles.m_nOrientation, 1);
    EXPECT_EQ(styles.m_nPosterRows, 1);
    EXPECT_EQ(styles.m_bConnectorJogs, 1);
    EXPECT_NE(styles.m_nGridX, 99); // the load ended at the first figure
    EXPECT_EQ(styles.m_pObjList->GetCount(), 0);

    // "<As Is>" named the default face up to 5.07; later it is a face name
    // like any other.
    for (const auto& [version, face] : {std::pair<double, const char*>{5.07, "Arial"}, {5.08, "<As Is>"}}) {
        CKavoDoc asIs;
        PrepareForLoad(asIs);
        Load(asIs, "Figure 1\n{\nStyle \"Box\"\nTextInits \"<As Is>\"\nText \"in <As Is> face\"\n}\n", version);
        ASSERT_EQ(asIs.m_pObjList->GetCount(), 1) << version;
        const auto* f = static_cast<CFigure*>(asIs.m_pObjList->GetAt(0));
        EXPECT_EQ(f->m_strSecondText, face) << version;
        EXPECT_EQ(f->m_strText, StrPrintf("in %s face", face)) << version;
    }
}

// Keys that share a field or stand for an empty value, and the written
// masks of the behaviour words.
TEST(BrokenRecords, PropertyKeysFillTheirFieldsAndWriteMasked)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    const Loaded r = Load(doc, "FigureStyle \"S\"\n{\nCategory \"(no category)\"\nSymbol \"lbl\"\n"
                               "FillType 1\nFillColorSolid 10,20,30\n}\n"
                               "ConnectorStyle \"C\"\n{\nCategory \"(no category)\"\nEnd1 \"null\"\nEnd2 \"null\"\n}\n"
                               "Connector 1\n{\nStyle \"Line\"\nFigure1 -1\nFigure2 -1\n"
                               "End1 \"null\"\nEnd2 \"null\"\nBehavior 0xC00001FF\n}\n");
    EXPECT_TRUE(r.errors.empty()) << r.errors[0].second;
    const CFigStyle* fs = doc.m_figStyles.GetAt(doc.m_figStyles.FindByName("S"));
    ASSERT_NE(fs, nullptr);
    EXPECT_EQ(fs->Category, "");
    EXPECT_EQ(fs->m_props.m_fill.m_crColor1, RGB(10, 20, 30));
    const CConStyle* cs = doc.m_conStyles.GetAt(doc.m_conStyles.FindByName("C"));
    ASSERT_NE(cs, nullptr);
    EXPECT_EQ(cs->Category, "");
    // Of a connector's behaviour only the line-shape, flow and crossing bits
    // and "do not print" are written.
    EXPECT_NE(WriteDoc(doc).find("Behavior 0x00000000400000FF\r\n"), std::string::npos);
    // Of a figure's word the transient bits stay out of the file: low bit 31,
    // high bit 8 and every high bit above 512.
    CFigStyle* written = doc.m_figStyles.GetAt(doc.m_figStyles.FindByName("S"));
    written->m_props.Behavior = FigFlagSet{0x80424012, 0x330 | 8 | 1024 | 0x80000000};
    EXPECT_NE(WriteDoc(doc).find("Behavior 0x0000033000424012\r\n"), std::string::npos);

    // Font heights are stored as negative from version 2.3 on.
    for (const double version : {2.2, 2.3}) {
        CKavoDoc old;
        PrepareForLoad(old);
        Load(old, "Figure 1\n{\nTypeSize 12\n}\n", version);
        ASSERT_EQ(old.m_pObjList->GetCount(), 1);
        EXPECT_EQ(static_cast<CFigure*>(old.m_pObjList->GetAt(0))->m_props.m_font.m_lf.lfHeight,
                  version < 2.3 ? 12 : -12)
            << version;
    }
}

// Old files list their fonts in Font blocks and figures name one by its
// place in the file, duplicates counted; a place past the end takes the last.
// A 257th font cannot be listed: the load fails.
TEST(BrokenRecords, OldFontBlocksAreNamedByTheirPlaceInTheFile)
{
    auto font = [](const char* face) { return std::string("Font\n{\nTypeSize 10\nTypeFace \"") + face + "\"\n}\n"; };
    CKavoDoc doc;
    PrepareForLoad(doc);
    const Loaded r = Load(doc, font("Arial") + font("Times") + font("Arial") + font("Courier") + font("Symbol") +
                                   "Figure 1\n{\nFont 3\n}\nFigure 2\n{\nFont 9\n}\nFigure 3\n{\nFont 2\n}\n");
    EXPECT_TRUE(r.errors.empty()) << r.errors[0].second;
    ASSERT_EQ(r.figures, 3);
    const char* faces[] = {"Courier", "Symbol", "Arial"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::string(static_cast<CFigure*>(doc.m_pObjList->GetAt(i))->m_props.m_font.m_lf.lfFaceName), faces[i])
            << i;

    for (const int fonts : {256, 257}) {
        std::string body;
        for (int i = 0; i < fonts; ++i)
            body += font("Arial");
        CKavoDoc many;
        PrepareForLoad(many);
        EXPECT_EQ(LoadText(many, kPrefix + body + "Figure 1\n{\nFont 255\n}\n"), fonts == 256) << fonts;
    }
}

// A label loses its fill in files older than 5.05 only; a figure with text
// takes the default text format when its own is not one horizontal (bits 0 to
// 2) and one vertical (bits 4 to 6) alignment; other bits do not count.
TEST(BrokenRecords, FigureConversionsFollowTheFileVersion)
{
    const struct {
        double version;
        const char* keys;
        int fillKind;
        int textFormat; // -1: not checked
    } cases[] = {
        {5.04, "Label TRUE\nFillType 1\n", 0, -1},
        {5.05, "Label TRUE\nFillType 1\n", 1, -1},
        {5.08, "TextFormat 18\n", -1, 18}, // centred, bottom
        {5.08, "TextFormat 10\n", -1, 34}, // centred and bit 3, no vertical part
        {5.08, "TextFormat 42\n", -1, 42}, // centred, middle and bit 3
        {5.08, "TextFormat 3\n", -1, 34},  // two horizontal bits, no vertical
        {5.08, "TextFormat 290\n", -1, 290}, // centred, middle and bit 8
        {5.08, "TextFormat 130\n", -1, 34},  // centred and bit 7, no vertical part
        {5.08, "TextFormat 65\n", -1, 65},  // right, top
        {5.08, "TextFormat 20\n", -1, 20},  // left, bottom
        {5.08, "TextFormat 35\n", -1, 34},  // right and centre together, middle
        {5.08, "TextFormat 32\n", -1, 34},  // middle without a horizontal part
    };
    for (const auto& c : cases) {
        CKavoDoc doc;
        PrepareForLoad(doc);
        CFigSymbol* box = doc.m_figSymbols.NewEntry();
        ASSERT_NE(box, nullptr);
        box->Clear();
        box->SetName("box");
        box->m_nTextBoxes = 1;
        const Loaded r = Load(doc, std::string("Figure 1\n{\nSymbol \"box\"\nBounds 0,0,100,50\nText \"a\"\n") + c.keys + "}\n",
                              c.version);
        ASSERT_EQ(r.figures, 1) << c.keys;
        const auto* fig = static_cast<CFigure*>(doc.m_pObjList->GetAt(0));
        if (c.fillKind >= 0) {
            EXPECT_EQ(fig->m_props.m_fill.m_nKind, c.fillKind) << c.version << " " << c.keys;
        }
        if (c.textFormat >= 0) {
            ASSERT_TRUE(fig->HasTextAreas());
            EXPECT_EQ(fig->m_props.TextFormat, c.textFormat) << c.keys;
        }
    }
}

// A label style loses its fill in files older than 5.05, whatever its symbol.
TEST(BrokenRecords, LabelStyleFillFollowsTheFileVersion)
{
    const struct {
        double version;
        int fillKind;
    } cases[] = {{5.02, 0}, {5.04, 0}, {5.05, 1}, {5.08, 1}};
    for (const auto& c : cases) {
        CKavoDoc doc;
        PrepareForLoad(doc);
        Load(doc, "FigureStyle \"Note\"\n{\nLabel TRUE\nSymbol \"lbl\"\nFillType 1\nFillColorSolid 9,9,9\n}\n",
             c.version);
        const CFigStyle* style = doc.m_figStyles.GetAt(doc.m_figStyles.FindByName("Note"));
        ASSERT_NE(style, nullptr) << c.version;
        EXPECT_EQ(style->m_props.m_fill.m_nKind, c.fillKind) << c.version;
    }
}

// Every id read raises its counter above it, also when the counter stands
// on that id: the next object, staple or group made gets a fresh id.
TEST(BrokenRecords, ReadIdsRaiseTheirCountersAboveThem)
{
    for (int counter : {1, 4, 9}) {
        CKavoDoc doc;
        PrepareForLoad(doc);
        doc.m_nNextId = doc.m_nNextStpId = doc.m_nNextGrpId = counter;
        CDiagramLoadObj loader(&doc);
        const std::string text = kPrefix + "Figure 4\n{\nStyle \"Box\"\nBounds 0,0,10,10\n}\n"
                                           "Staple 4\n{\n}\nGroup 4\n{\n4\n}\n";
        CMemoryKeywordSource src(text);
        ASSERT_TRUE(loader.Load(src)) << counter;
        ASSERT_EQ(doc.m_pObjList->GetCount(), 1) << counter;
        ASSERT_EQ(doc.m_groupList.size(), 1u) << counter;
        const int expected = std::max(counter, 5);
        EXPECT_EQ(doc.m_nNextId, expected) << counter;
        EXPECT_EQ(doc.m_nNextStpId, expected) << counter;
        EXPECT_EQ(doc.m_nNextGrpId, expected) << counter;
    }
}

// A staple written without its kind (StapleType 0, as old files have them)
// takes it, once the load has linked it, from what it pins: a connector and a
// figure make a connector label, two figures a figure label.
TEST(BrokenRecords, AStapleWithoutAKindTakesItFromWhatItPins)
{
    const std::string objects = "Figure 1\n{\nStyle \"Box\"\nBounds 0,0,100,100\n}\n"
                                "Figure 2\n{\nStyle \"Box\"\nBounds 0,200,100,300\n}\n"
                                "Connector 3\n{\nStyle \"Line\"\nFigure1 1\nFigure2 2\n}\n";
    struct Case {
        const char* pins;
        int type;
    };
    const Case cases[] = {
        {"Connector 3\nFigure1 2\n", kStapleConLabel},
        {"Figure1 1\nFigure2 2\n", kStapleFigLabel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pins);
        CKavoDoc doc;
        PrepareForLoad(doc);
        std::vector<std::pair<int, int>> errors;
        ASSERT_TRUE(LoadText(doc, kPrefix + objects + "Staple 1\n{\nStapleType 0\n" + c.pins + "}\n", &errors));
        EXPECT_TRUE(errors.empty());
        ASSERT_EQ(doc.m_pStapleList->GetCount(), 1);
        EXPECT_EQ(static_cast<CStaple*>(doc.m_pStapleList->GetAt(0))->m_nType, c.type);
    }
}

// A damaged file's figure-label staple that pins a figure to itself leaves
// the drawing order as it was: opened and saved again, the text stays.
TEST(BrokenRecords, AStapleOfAFigureToItselfKeepsTheDrawingOrder)
{
    const std::string text = kPrefix + "Figure 1\n{\nStyle \"Box\"\nBounds 0,0,100,100\n}\n"
                                       "Figure 2\n{\nStyle \"Box\"\nBounds 0,200,100,300\n}\n"
                                       "Staple 1\n{\nStapleType 2\nFigure1 1\nFigure2 1\n}\n";
    CKavoDoc doc;
    PrepareForLoad(doc);
    ASSERT_TRUE(LoadText(doc, text));
    ASSERT_EQ(doc.m_pObjList->GetCount(), 2);
    EXPECT_EQ(doc.m_pObjList->GetAt(0)->m_nId, 1);
    const std::string saved = WriteDoc(doc);
    CKavoDoc again;
    PrepareForLoad(again);
    ASSERT_TRUE(LoadText(again, saved));
    EXPECT_EQ(WriteDoc(again), saved);
}

// The printer blocks replace the document's only when their closing line is
// read, and not at all when the document keeps its own.
TEST(BrokenRecords, PrinterBlocksAreReplacedOnlyWhenKept)
{
    const std::string body = "DevMode 2\n{\nABCD\n}\nDevNames 1\n{\nCD\n}\n";
    {
        CKavoDoc doc;
        PrepareForLoad(doc);
        ASSERT_TRUE(ReadText(doc, kPrefix + body));
        ASSERT_NE(doc.m_hDevMode, nullptr);
        EXPECT_EQ(GlobalSize(doc.m_hDevMode), 2u);
        EXPECT_EQ(GlobalSize(doc.m_hDevNames), 1u);
    }
    for (bool keep : {true, false}) {
        CRecordingPrompt prompt;
        CKavoDoc doc;
        PrepareForLoad(doc);
        HGLOBAL own = GlobalAlloc(GHND, 5);
        doc.m_hDevMode = own;
        CDiagramLoadObj loader(&doc);
        loader.SetKeepPrinterSettings(keep);
        const std::string text = kPrefix + (keep ? body : std::string("DevMode 2\n{\nABCD\n"));
        CMemoryKeywordSource src(text);
        loader.Load(src);
        // Kept: the file's block is dropped; cut short: the block never closed.
        EXPECT_EQ(doc.m_hDevMode, own);
        EXPECT_EQ(GlobalSize(doc.m_hDevMode), 5u);
        // The names block is the file's all the same when only the printer
        // settings are kept.
        if (keep) {
            ASSERT_NE(doc.m_hDevNames, nullptr);
            EXPECT_EQ(GlobalSize(doc.m_hDevNames), 1u);
        }
    }
}

// A printer block that declares more than it holds is not written, nor the
// names block after it; neither is one too short to hold its own size
// fields (they stand at bytes 36 to 39), or one whose declared size would
// cut them off, since such a block read back could not be measured.
TEST(BrokenRecords, ShortPrinterBlockIsNotWritten)
{
    const struct {
        size_t size;
        BYTE declared;
    } cases[] = {{40, 60}, {20, 0}, {40, 10}};
    for (const auto& c : cases) {
        CKavoDoc doc;
        PrepareForLoad(doc);
        doc.m_hDevMode = GlobalAlloc(GHND, c.size);
        if (c.size > 36) {
            CGlobalLock lock(doc.m_hDevMode);
            lock.data()[36] = c.declared;
        }
        doc.m_hDevNames = GlobalAlloc(GHND, 4);
        const std::string text = WriteDoc(doc);
        EXPECT_EQ(text.find("DevMode"), std::string::npos) << c.size << "/" << int(c.declared);
        EXPECT_EQ(text.find("DevNames"), std::string::npos) << c.size << "/" << int(c.declared);
    }
}

// A printer block whose driver data is cut short is written with its
// declared size alone and a driver-data size of 0, and the names block
// follows; a whole block is written with its driver data.
TEST(BrokenRecords, PrinterBlockWithShortDriverDataIsWrittenWithoutIt)
{
    const struct {
        size_t blockSize;
        int declared;
        int extra;
        size_t written;
        int writtenExtra;
    } cases[] = {{60, 50, 20, 50, 0}, {60, 50, 10, 60, 10}, {60, 50, 11, 50, 0}, {50, 50, 0, 50, 0}};
    for (const auto& c : cases) {
        CKavoDoc doc;
        PrepareForLoad(doc);
        doc.m_hDevMode = GlobalAlloc(GHND, c.blockSize);
        {
            CGlobalLock lock(doc.m_hDevMode);
            lock.data()[36] = BYTE(c.declared);
            lock.data()[38] = BYTE(c.extra);
            lock.data()[c.blockSize - 1] = 0x7E;
        }
        doc.m_hDevNames = GlobalAlloc(GHND, 4);
        const std::string text = WriteDoc(doc);
        EXPECT_NE(text.find(StrPrintf("DevMode %d\r\n", int(c.written))), std::string::npos) << c.extra;
        EXPECT_NE(text.find("DevNames 4\r\n"), std::string::npos) << c.extra;

        // Read back as the reader keeps it: the page validation of an open
        // would drop a block that is no printer's.
        CKavoDoc back;
        PrepareForLoad(back);
        ASSERT_TRUE(ReadText(back, text)) << c.extra;
        ASSERT_NE(back.m_hDevMode, nullptr) << c.extra;
        CGlobalLock lock(back.m_hDevMode);
        ASSERT_EQ(lock.size(), c.written) << c.extra;
        EXPECT_EQ(lock.data()[36], c.declared) << c.extra;
        EXPECT_EQ(lock.data()[38], c.writtenExtra) << c.extra;
        EXPECT_EQ(lock.data()[c.written - 1], c.written == c.blockSize ? 0x7E : 0) << c.extra;
    }
}

// A picture without data is no picture; the figure keeps its style's.
TEST(BrokenRecords, PictureWithoutDataIsDropped)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    const Loaded r = Load(doc, "Graphic 5\n{\nType 9\nCompression 2\n}\n"
                               "Graphic 6\n{\nType 9\nGraphicData 0\n}\n");
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(doc.m_graphics.GetCount(), 0);
}

// Each Graphic block starts a record of its own: one without a Type line is
// no picture, and a figure that names it keeps none.
TEST(BrokenRecords, PictureWithoutAKindIsDropped)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    const Loaded r = Load(doc, "Graphic 7\n{\nCompression 0\nGraphicData 16\n{\n" + std::string(32, 'F') +
                                   "\n}\n}\nFigure 1\n{\nGraphic 7\n}\n");
    EXPECT_EQ(doc.m_graphics.GetCount(), 0);
    ASSERT_EQ(r.figures, 1);
    EXPECT_FALSE(static_cast<CFigure*>(doc.m_pObjList->GetAt(0))->m_props.HasGraphic());
}

// Pictures of every kind are kept, bitmaps (kind 1) as much as pixel blocks;
// a figure naming a picture the file lacks takes its style's.
TEST(BrokenRecords, PicturesOfEachKindReachTheirFigures)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    const std::string data = "GraphicData 16\n{\n" + std::string(32, 'A') + "\n}\n";
    const Loaded r = Load(doc, "Graphic 5\n{\nType 1\nCompression 0\n" + data + "}\n"
                               "Graphic 6\n{\nType 9\nCompression 0\n" + data + "}\n"
                               "FigureStyle \"Pic\"\n{\nGraphic 6\n}\n"
                               "Figure 1\n{\nGraphic 5\n}\n"
                               "Figure 2\n{\nStyle \"Pic\"\nGraphic 99\n}\n");
    EXPECT_TRUE(r.errors.empty());
    ASSERT_EQ(r.figures, 2);
    const CFigProps& bitmap = static_cast<CFigure*>(doc.m_pObjList->GetAt(0))->m_props;
    EXPECT_EQ(bitmap.m_nGraphicType, 1);
    EXPECT_TRUE(bitmap.HasGraphic());
    const CFigProps& fromStyle = static_cast<CFigure*>(doc.m_pObjList->GetAt(1))->m_props;
    const CFigStyle* pic = doc.m_figStyles.GetAt(doc.m_figStyles.FindByName("Pic"));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(fromStyle.m_nGraphicType, 9);
    EXPECT_EQ(fromStyle.Graphic, pic->m_props.Graphic);
}

TEST(BrokenRecords, CorruptPackedPictureIsRefused)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    const Loaded r = Load(doc, "Graphic 5\n{\nType 9\nCompression 2\nGraphicData 3\n{\nFFFFFF\n}\n}\n"
                               "Figure 1\n{\nGraphic 5\n}\n");
    ASSERT_GE(r.errors.size(), 2u);
    EXPECT_EQ(doc.m_graphics.GetCount(), 0);
    EXPECT_EQ(r.figures, 1);
    EXPECT_FALSE(static_cast<CFigure*>(doc.m_pObjList->GetAt(0))->m_props.HasGraphic());
}

// Hyperlinks are read back as long as they were written.
TEST(BrokenRecords, LongHyperlinkSurvives)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    const std::string link = "http://example.com/" + std::string(1000, 'x');
    Load(doc, "Figure 1\n{\nLink \"" + link + "\"\n}\n");
    ASSERT_EQ(doc.m_pObjList->GetCount(), 1);
    EXPECT_EQ(static_cast<CFigure*>(doc.m_pObjList->GetAt(0))->m_strLink, link);
    // The longest text the writer writes comes back whole.
    CKavoDoc longest;
    PrepareForLoad(longest);
    const std::string full = "http://example.com/" + std::string(4096 - 19, 'y');
    Load(longest, "Figure 1\n{\nLink \"" + full + "\"\n}\n");
    ASSERT_EQ(longest.m_pObjList->GetCount(), 1);
    EXPECT_EQ(static_cast<CFigure*>(longest.m_pObjList->GetAt(0))->m_strLink, full);
}

// Menu and button layouts are read with their bounds; a label menu has no
// item size.
TEST(BrokenRecords, LayoutKeysAreChecked)
{
    struct Case {
        const char* body;
        int code;
    };
    const Case cases[] = {
        {"FigureMenu\n{\nColumns 3\nItemHeight 20\nItemWidth 100\nRow \"Box\", \"Line\"\n"
         "Submenu \"More\"\n{\nColumns 1\nRow \"Box\"\n}\n}\n",
         0},
        {"FigureButtons\n{\nColumns 10\nBtnHeight 12\nRow \"Box\"\n}\n", 0},
        {"LabelMenu\n{\nItemHeight 20\n}\n", KWE_UNRECOGNIZED},
        {"FigureMenu\n{\nColumns 21\n}\n", KWE_OUT_OF_RANGE},
        {"ConnectorButtons\n{\nColumns 11\n}\n", KWE_OUT_OF_RANGE},
        {"LabelButtonsRestore\n{\nBtnHeight 101\n}\n", KWE_OUT_OF_RANGE},
        {"FigureMenu\n{\nRow \"unclosed\n}\n", KWE_INVALID_STRING},
    };
    for (const Case& c : cases) {
        CKavoDoc doc;
        PrepareForLoad(doc);
        const Loaded r = Load(doc, std::string(c.body) + "Figure 1\n{\n}\n");
        if (c.code == 0) {
            EXPECT_TRUE(r.errors.empty()) << c.body;
        } else {
            ASSERT_FALSE(r.errors.empty()) << c.body;
            EXPECT_EQ(r.errors[0].second, c.code) << c.body;
        }
        EXPECT_EQ(r.figures, 1) << c.body; // the layout block closed where it should
    }
}

// A figure whose only connection-point line fails has read no points of
// its own: it takes its style's when it is relinked, as a figure listing
// none does, and its connector's end keeps naming the style's point
// through a save.
TEST(BrokenRecords, FailedConnectionPointLeavesTheStylesPoints)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    const std::string style = "FigureStyle \"P\"\n{\nSymbol \"lbl\"\nConnectionPoint 1 >1024,0 \"in\" 0\n}\n";
    Load(doc, style + "Figure 1\n{\nStyle \"P\"\nConnectionPoint 1 3000,0 \"x\" 0\n}\n"
                      "Connector 2\n{\nFigure1 1\nConnectionPoint1 1\n}\n");
    auto* fig = static_cast<CFigure*>(doc.m_pObjList->GetAt(0));
    ASSERT_TRUE(fig->m_pConPts);
    ASSERT_EQ(fig->m_pConPts->GetCount(), 1);
    EXPECT_EQ(fig->m_pConPts->GetAt(0)->m_strName, "in");
    EXPECT_EQ(static_cast<CConnector*>(doc.m_pObjList->GetAt(1))->m_nConPtId1, 1);
    const std::string text = WriteDoc(doc);
    EXPECT_NE(text.find("ConnectionPoint1 1"), std::string::npos) << text;
    CKavoDoc again;
    PrepareForLoad(again);
    ASSERT_TRUE(LoadText(again, text));
    EXPECT_EQ(WriteDoc(again), text);
}
