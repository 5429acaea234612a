// Copy Styles From and template variants: styles and symbols come from
// another file into the open diagram, known ones replaced only as answered.
#include "common/TestSupport.h"
#include "fileformat/CStyleImportLoadObj.h"
#include "fileformat/FileFormatTestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

namespace {
CFigStyle* AddStyle(CKavoDoc& doc, const char* name, int kind, COLORREF colour)
{
    CFigStyle* s = doc.m_figStyles.NewEntry();
    s->Reset();
    s->SetName(name);
    s->m_props.m_fill.m_nKind = kind;
    s->m_props.m_fill.m_crColor1 = colour;
    return s;
}

// A file whose styles are "Process" (flat red) and "Decision" (flat blue).
std::string SourceFile(const QTemporaryDir& dir)
{
    CKavoDoc src;
    src.OnNewDocument();
    AddStyle(src, "Process", 1, RGB(255, 0, 0));
    AddStyle(src, "Decision", 1, RGB(0, 0, 255));
    const std::string path = QDir(dir.path()).filePath("src.kvd").toStdString();
    src.m_bLockFile = 0;
    EXPECT_TRUE(src.OnSaveDocument(path));
    return path;
}

COLORREF FillOf(CKavoDoc& doc, const char* name)
{
    const CFigStyle* s = doc.m_figStyles.GetAt(doc.m_figStyles.FindByName(name));
    return s ? s->m_props.m_fill.m_crColor1 : 0x030201;
}
} // namespace

TEST(StyleImport, KnownStylesAreReplacedOnlyAsAnswered)
{
    QTemporaryDir dir;
    const std::string path = SourceFile(dir);
    const struct {
        int answer;
        COLORREF process;
    } cases[] = {{kReplaceNo, RGB(0, 200, 0)},
                 {kReplaceNone, RGB(0, 200, 0)},
                 {-1, RGB(0, 200, 0)}, // closed: kept
                 {kReplaceYes, RGB(255, 0, 0)},
                 {kReplaceAll, RGB(255, 0, 0)}};
    for (const auto& c : cases) {
        CRecordingPrompt prompt;
        CKavoDoc doc;
        doc.OnNewDocument();
        AddStyle(doc, "Process", 1, RGB(0, 200, 0));
        prompt.QueueAnswer(c.answer);
        prompt.QueueAnswer(c.answer);
        ASSERT_TRUE(CopyStylesFrom(doc, path));
        // Both files have "null" and "Process"; All and None ask only once.
        const bool sticky = c.answer == kReplaceAll || c.answer == kReplaceNone;
        ASSERT_EQ(prompt.asked.size(), sticky ? 1u : 2u);
        const CRecordingPrompt::Asked& q = prompt.asked[0];
        EXPECT_EQ(q.caption, "Update?");
        EXPECT_EQ(q.text, "Overwrite figure style\n'null' ?");
        EXPECT_EQ(q.buttons, (std::vector<std::string>{"&Yes", "&No", "&All", "N&one"}));
        EXPECT_EQ(FillOf(doc, "Process"), c.process);
        EXPECT_EQ(FillOf(doc, "Decision"), RGB(0, 0, 255)); // new: simply added
        EXPECT_TRUE(doc.GetPathName().empty());
        EXPECT_TRUE(doc.IsModified());
    }
}

// Copy Styles From applies every replaced style again to the objects that
// follow it, all of its properties and not only its colours; objects that no
// longer follow their style keep their own.
TEST(StyleImport, ReplacedStylesReachTheObjectsThatFollowThem)
{
    QTemporaryDir dir;
    const auto addConStyle = [](CKavoDoc& d, int width) {
        CConStyle* c = d.m_conStyles.NewEntry();
        c->SetName("Flow");
        c->m_props.LineWidth = width;
        return c;
    };
    std::string path;
    {
        CKavoDoc src;
        src.OnNewDocument();
        AddStyle(src, "Process", 1, RGB(255, 0, 0))->m_props.BorderWidth = 5;
        addConStyle(src, 7);
        path = QDir(dir.path()).filePath("src.kvd").toStdString();
        src.m_bLockFile = 0;
        ASSERT_TRUE(src.OnSaveDocument(path));
    }
    CKavoDoc doc;
    doc.OnNewDocument();
    CFigStyle* process = AddStyle(doc, "Process", 1, RGB(0, 200, 0));
    process->m_props.BorderWidth = 1;
    const int processIndex = doc.m_figStyles.FindByName("Process");
    CFigure* figs[2] = {};
    for (int i = 0; i < 2; ++i) {
        figs[i] = new CFigure(i * 300, 0, 200, 100, process->m_props, processIndex, 0, "", "",
                              CFigure::CreateArgs(), &doc);
        figs[i]->m_props.BindToStyle = i == 0 ? 1 : 0;
        ASSERT_TRUE(doc.AddFigWithId(figs[i]));
    }
    const CConStyle* flow = addConStyle(doc, 2);
    auto* con = new CConnector(&doc);
    con->m_nStyle = doc.m_conStyles.FindByName("Flow");
    con->m_props = flow->m_props;
    con->EndPoint1 = figs[0]->GetCenter();
    con->EndPoint2 = figs[1]->GetCenter();
    ASSERT_TRUE(doc.AddConWithId(con));

    CRecordingPrompt prompt;
    prompt.QueueAnswer(kReplaceAll);
    ASSERT_TRUE(CopyStylesFrom(doc, path));
    EXPECT_EQ(figs[0]->m_props.BorderWidth, 5);
    EXPECT_EQ(figs[0]->m_props.m_fill.m_crColor1, RGB(255, 0, 0));
    EXPECT_EQ(figs[1]->m_props.BorderWidth, 1);
    EXPECT_EQ(figs[1]->m_props.m_fill.m_crColor1, RGB(0, 200, 0));
    EXPECT_EQ(con->m_props.LineWidth, 7);
    EXPECT_FALSE(doc.CanUndo());
}

TEST(StyleImport, VariantChangesKnownStylesAndKeepsGradients)
{
    QTemporaryDir dir;
    const std::string path = SourceFile(dir);
    CKavoDoc doc;
    doc.OnNewDocument();
    CFigStyle* process = AddStyle(doc, "Process", 2, RGB(1, 2, 3));
    process->m_props.m_fill.m_crColor2 = RGB(9, 9, 9);
    const int before = doc.m_figStyles.GetCount();
    ASSERT_TRUE(ApplyVariantFile(doc, path));
    EXPECT_EQ(doc.m_figStyles.GetCount(), before) << "a style the diagram lacks is skipped";
    process = doc.m_figStyles.GetAt(doc.m_figStyles.FindByName("Process"));
    EXPECT_EQ(process->m_props.m_fill.m_nKind, 2);
    EXPECT_EQ(process->m_props.m_fill.m_crColor1, RGB(255, 0, 0));
}

// A variant that leaves a gradient starting in white under white text makes
// the text take the border colour, so that it stays readable; label styles
// and other fills keep their text colour.
TEST(StyleImport, VariantWhiteTextOnAWhiteGradientTakesTheBorderColour)
{
    QTemporaryDir dir;
    const COLORREF white = 0xFFFFFF, border = RGB(10, 20, 30);
    struct Case {
        const char* name;
        int kind;
        COLORREF from;
        bool label;
        COLORREF text; // after the variant
    };
    const Case cases[] = {
        {"Grad", 2, white, false, border},
        {"GradLabel", 2, white, true, white},
        {"GradGrey", 2, RGB(200, 200, 200), false, white},
        {"Flat", 1, white, false, white},
    };
    CKavoDoc src;
    src.OnNewDocument();
    for (const Case& c : cases) {
        CFigStyle* s = AddStyle(src, c.name, c.kind, c.from);
        s->Label = c.label ? 1 : 0;
        s->m_props.TextColor = white;
        s->m_props.BorderColor = border;
    }
    const std::string path = QDir(dir.path()).filePath("variant.kvd").toStdString();
    src.m_bLockFile = 0;
    ASSERT_TRUE(src.OnSaveDocument(path));

    CKavoDoc doc;
    doc.OnNewDocument();
    for (const Case& c : cases) {
        CFigStyle* s = AddStyle(doc, c.name, c.kind, RGB(1, 1, 1));
        s->Label = c.label ? 1 : 0;
    }
    ASSERT_TRUE(ApplyVariantFile(doc, path));
    for (const Case& c : cases) {
        const CFigStyle* s = doc.m_figStyles.GetAt(doc.m_figStyles.FindByName(c.name));
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->m_props.m_fill.m_crColor1, c.from) << c.name;
        EXPECT_EQ(s->m_props.TextColor, c.text) << c.name;
    }
}

#include "fileformat/CPreviewLoadObj.h"
#include "fileformat/DocFileHooks.h"
#include "fileformat/TemplateSave.h"
#include "core/ProgramFolders.h"
#include "core/Settings.h"

namespace {
BYTE g_previewByte = 1;
HGLOBAL OneBytePreview(CKavoDoc&)
{
    HGLOBAL h = GlobalAlloc(GHND, 40);
    CGlobalLock lock(h);
    std::fill(lock.data(), lock.data() + 40, g_previewByte);
    return h;
}

BYTE FirstPreviewByte(const QString& path)
{
    HGLOBAL h = LoadPreviewFromFile(path);
    if (!h)
        return 0;
    BYTE b = 0;
    {
        CGlobalLock lock(h);
        b = lock.data()[0];
    }
    GlobalFree(h);
    return b;
}
} // namespace

TEST(TemplateSave, ResavingATemplateCanKeepItsPreviewAndTheDiagramKeepsItsPath)
{
    CRecordingPrompt prompt;
    QTemporaryDir dir;
    GetDocFileHooks().renderPreview = &OneBytePreview;
    PreviewSave = 1;
    const QString path = QDir(dir.path()).filePath("T.kvd");
    CKavoDoc doc;
    doc.OnNewDocument();
    doc.SetModifiedFlag(true);
    g_previewByte = 1;
    ASSERT_TRUE(SaveTemplate(doc, path.toStdString()));
    EXPECT_EQ(FirstPreviewByte(path), 1);
    EXPECT_TRUE(doc.GetPathName().empty());
    EXPECT_TRUE(doc.IsModified());

    g_previewByte = 2;
    prompt.QueueAnswer(IDYES); // keep the existing preview
    ASSERT_TRUE(SaveTemplate(doc, path.toStdString()));
    EXPECT_EQ(FirstPreviewByte(path), 1);
    prompt.QueueAnswer(IDNO);
    ASSERT_TRUE(SaveTemplate(doc, path.toStdString()));
    EXPECT_EQ(FirstPreviewByte(path), 2);
    prompt.QueueAnswer(IDCANCEL);
    EXPECT_FALSE(SaveTemplate(doc, path.toStdString()));

    ASSERT_TRUE(SavePreviewOnly(doc, QDir(dir.path()).filePath("T.prv").toStdString()));
    EXPECT_EQ(FirstPreviewByte(QDir(dir.path()).filePath("T.prv")), 2);
}

// A symbol whose name the diagram already holds is asked about, whatever its
// place in the diagram's library (the built-in "null" is the first entry);
// kept, it is not added a second time.
TEST(StyleImport, KnownSymbolNamesAreAskedAboutAndNotAddedAgain)
{
    QTemporaryDir dir;
    CKavoDoc src;
    src.OnNewDocument();
    for (const char* name : {"null", "Box"}) {
        CFigSymbol* s = src.m_figSymbols.NewEntry();
        *s = *src.m_figSymbols.GetAt(1);
        s->SetName(name);
    }
    const QString path = QDir(dir.path()).filePath("symbols.kvd");
    WriteFile(path, WriteDoc(src));

    CKavoDoc doc;
    doc.OnNewDocument();
    CFigSymbol* box = doc.m_figSymbols.NewEntry();
    *box = *doc.m_figSymbols.GetAt(1);
    box->SetName("Box");
    const int count = doc.m_figSymbols.GetCount();
    CRecordingPrompt prompt;
    prompt.QueueAnswer(kReplaceNo);
    prompt.QueueAnswer(kReplaceNo);
    prompt.QueueAnswer(kReplaceNo);
    ASSERT_TRUE(CopyStylesFrom(doc, path.toStdString()));
    std::vector<std::string> asked;
    for (const auto& q : prompt.asked)
        if (q.text.rfind("Overwrite figure symbol", 0) == 0)
            asked.push_back(q.text);
    EXPECT_EQ(asked, (std::vector<std::string>{"Overwrite figure symbol\n'null' ?", "Overwrite figure symbol\n'Box' ?"}));
    EXPECT_EQ(doc.m_figSymbols.GetCount(), count);
}

// The built-in line ends a file carries (those its connector styles use) are
// not offered for replacement: a replaced one would not outlive the next
// save and load, which keeps the built-in line end of that name.
TEST(StyleImport, BuiltInLineEndsAreNotAskedAbout)
{
    const QString path = QStringLiteral(KAVO_RESOURCE_DIR "/Samples/InitialSample.kvd");
    ASSERT_NE(ReadFile(path).find("\r\nEndSymbol \"block thin2\""), std::string::npos) << "a built-in line end";
    CKavoDoc doc;
    doc.OnNewDocument();
    const int count = doc.m_endSymbols.GetCount();
    CRecordingPrompt prompt;
    ASSERT_TRUE(CopyStylesFrom(doc, path.toStdString()));
    for (const auto& q : prompt.asked)
        EXPECT_NE(q.text.rfind("Overwrite end symbol", 0), 0u) << q.text;
    EXPECT_EQ(doc.m_endSymbols.GetCount(), count);
}

// Copy Styles From reads the whole file: styles that stand after objects are
// taken too, while the objects, fonts, staples, groups, printer blocks and
// the file's own settings (its version defaults included) are passed over
// without a word.
TEST(StyleImport, StylesAfterTheObjectsAreTakenAndTheRestPassedOver)
{
    QTemporaryDir dir;
    for (const char* version : {"5.08", "4.00"}) {
        const std::string text = std::string("KAVO Diagram File\r\nVersion ") + version +
                                 "\r\n"
                                 "GridX 99\r\n"
                                 "DevMode 2\r\n{\r\nABCD\r\n}\r\n"
                                 "FigureStyle \"Early\"\r\n{\r\nFillType 1\r\nFillColorSolid 1,1,1\r\n}\r\n"
                                 "Font\r\n{\r\nTypeSize 10\r\nTypeFace \"Arial\"\r\n}\r\n"
                                 "Figure 1\r\n{\r\nStyle \"Early\"\r\nBounds 0,0,10,10\r\n"
                                 "GraphicData 4 1\r\n{\r\n01020304\r\n}\r\n}\r\n"
                                 "Connector 2\r\n{\r\nBehavior 0x0\r\n}\r\n"
                                 "Staple 1\r\n{\r\n}\r\n"
                                 "Group 1\r\n{\r\n1, 2\r\n}\r\n"
                                 "FigureStyle \"Late\"\r\n{\r\nFillType 1\r\nFillColorSolid 2,2,2\r\n}\r\n"
                                 "ConnectorStyle \"LateLine\"\r\n{\r\nEnd1 \"null\"\r\nEnd2 \"null\"\r\n}\r\n";
        const std::string path = QDir(dir.path()).filePath("late.kvd").toStdString();
        WriteFile(QString::fromStdString(path), text);
        CRecordingPrompt prompt;
        CKavoDoc doc;
        doc.OnNewDocument();
        doc.m_bConnectorJogs = doc.m_bJunctionDots = doc.m_bOversizeTextRect = 1;
        const int grid = doc.m_nGridX;
        const size_t groups = doc.m_groupList.size();
        const int staples = doc.m_pStapleList->GetCount();
        const int objects = doc.m_pObjList->GetCount();
        ASSERT_TRUE(CopyStylesFrom(doc, path)) << version;
        EXPECT_TRUE(prompt.asked.empty()) << version;
        EXPECT_EQ(FillOf(doc, "Early"), RGB(1, 1, 1)) << version;
        EXPECT_EQ(FillOf(doc, "Late"), RGB(2, 2, 2)) << version;
        EXPECT_GE(doc.m_conStyles.FindByName("LateLine"), 0) << version;
        EXPECT_EQ(doc.m_pObjList->GetCount(), objects) << version;
        EXPECT_EQ(doc.m_pStapleList->GetCount(), staples) << version;
        EXPECT_EQ(doc.m_groupList.size(), groups) << version;
        EXPECT_EQ(doc.m_nGridX, grid) << version;
        EXPECT_EQ(doc.m_hDevMode, nullptr) << version;
        EXPECT_EQ(doc.m_bConnectorJogs, 1) << version;
        EXPECT_EQ(doc.m_bJunctionDots, 1) << version;
        EXPECT_EQ(doc.m_bOversizeTextRect, 1) << version;
    }
}

// An older file's old names are read under their new names: a symbol or
// style that the diagram holds under the new name is asked about, never
// added a second time.
TEST(StyleImport, OldNamesAreMatchedUnderTheirNewNames)
{
    QTemporaryDir dir;
    CKavoDoc src;
    src.OnNewDocument();
    CFigSymbol* lanes = src.m_figSymbols.NewEntry();
    *lanes = *src.m_figSymbols.GetAt(1);
    lanes->SetName("[swim lanes 2]");
    AddStyle(src, "Swim Lanes (2)", 1, RGB(4, 4, 4));
    std::string text = WriteDoc(src);
    const size_t version = text.find("Version 5.08");
    ASSERT_NE(version, std::string::npos);
    text.replace(version, 12, "Version 5.05");
    const QString path = QDir(dir.path()).filePath("old.kvd");
    WriteFile(path, text);

    CKavoDoc doc;
    doc.OnNewDocument();
    CFigSymbol* partition = doc.m_figSymbols.NewEntry();
    *partition = *doc.m_figSymbols.GetAt(1);
    partition->SetName("[partition 1x2]");
    AddStyle(doc, "Partition 1x2", 1, RGB(0, 200, 0));
    const int symbols = doc.m_figSymbols.GetCount(), styles = doc.m_figStyles.GetCount();
    CRecordingPrompt prompt;
    for (int i = 0; i < 4; ++i)
        prompt.QueueAnswer(kReplaceNo);
    ASSERT_TRUE(CopyStylesFrom(doc, path.toStdString()));
    std::vector<std::string> asked;
    for (const auto& q : prompt.asked)
        asked.push_back(q.text);
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Overwrite figure symbol\n'[partition 1x2]' ?"), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Overwrite figure style\n'Partition 1x2' ?"), asked.end());
    EXPECT_EQ(doc.m_figSymbols.GetCount(), symbols);
    EXPECT_EQ(doc.m_figStyles.GetCount(), styles);
    EXPECT_EQ(FillOf(doc, "Partition 1x2"), RGB(0, 200, 0));
}

// Copy Styles From passes over the file's header without a question: a
// file of a newer version gives its styles as they stand. A file that is no
// diagram is refused with the reason, and the open diagram stays untouched.
TEST(StyleImport, TheHeaderIsPassedOverButAFileThatIsNoDiagramIsRefused)
{
    QTemporaryDir dir;
    const std::string style = "FigureStyle \"Taken\"\r\n{\r\nFillType 1\r\nFillColorSolid 3,3,3\r\n}\r\n";
    const struct {
        const char* header;
        bool copied;
        const char* shown; // null: nothing shown
    } cases[] = {
        {"KAVO Diagram File\r\nVersion 6\r\n", true, nullptr},
        {"KAVO Diagram File\r\nVersion 2.5\r\n", true, nullptr},
        {"Hello\r\nVersion 5.08\r\n", false, "Not a diagram file"},
        {"KAVO  Copyright 1995\r\nVersion 1\r\n", false,
         "The diagram you are trying to open requires a conversion before it can be loaded."},
    };
    for (const auto& c : cases) {
        const std::string path = QDir(dir.path()).filePath("head.kvd").toStdString();
        WriteFile(QString::fromStdString(path), std::string(c.header) + style);
        CRecordingPrompt prompt;
        CKavoDoc doc;
        doc.OnNewDocument();
        EXPECT_EQ(CopyStylesFrom(doc, path), c.copied) << c.header;
        EXPECT_EQ(FillOf(doc, "Taken"), c.copied ? RGB(3, 3, 3) : 0x030201) << c.header;
        EXPECT_EQ(doc.IsModified(), c.copied) << c.header;
        if (!c.shown) {
            EXPECT_TRUE(prompt.shown.empty()) << c.header << prompt.shown[0].text;
        } else {
            ASSERT_EQ(prompt.shown.size(), 1u) << c.header;
            EXPECT_NE(prompt.shown[0].text.find(c.shown), std::string::npos) << prompt.shown[0].text;
        }
    }
}

// A new template saved from a diagram made from another template can take
// that template's preview instead of a rendering of the diagram.
TEST(TemplateSave, ANewTemplateCanTakeTheOriginatingTemplatesPreview)
{
    CRecordingPrompt prompt;
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Template");
    SetProgramFolderForTest(dir.path());
    PreviewSave = 1;
    GetDocFileHooks().renderPreview = &OneBytePreview;
    g_previewByte = 7;
    CKavoDoc origin;
    origin.OnNewDocument();
    ASSERT_TRUE(SaveTemplate(origin, (dir.path() + "/Template/Orig.kvd").toStdString()));
    EXPECT_TRUE(prompt.shown.empty()) << "a new name and no originating template: nothing to ask";

    g_previewByte = 2;
    CKavoDoc doc;
    doc.OnNewDocument();
    doc.m_strTemplate = "Orig.kvd";
    for (const auto& [answer, first] : {std::pair<int, int>{IDYES, 7}, {IDNO, 2}}) {
        const QString target = dir.path() + (answer == IDYES ? "/Template/Yes.kvd" : "/Template/No.kvd");
        prompt.shown.clear();
        prompt.QueueAnswer(answer);
        ASSERT_TRUE(SaveTemplate(doc, target.toStdString()));
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text,
                  "Would you like to preserve the preview picture from the originating template file Orig.kvd?");
        EXPECT_EQ(prompt.shown[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(FirstPreviewByte(target), first) << answer;
    }
    SetProgramFolderForTest(QString());
}
