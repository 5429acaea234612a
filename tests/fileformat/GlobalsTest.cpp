// The Globals keys: each is read within its bounds and written back as read;
// a value past a bound is reported at its line and the document keeps its own.
#include "common/TestSupport.h"
#include "core/CAppProfile.h"
#include "core/Settings.h"
#include "fileformat/FileFormatTestSupport.h"
#include "platform/Registry.h"

namespace {
struct Bounds {
    const char* key;
    const char* low;
    const char* high;
    const char* belowLow;
    const char* aboveHigh;
};

// The lowest and highest values a key takes, and the first refused past each.
const Bounds kBounds[] = {
    {"X", "-16000", "16000", "-16001", "16001"},
    {"Y", "-16000", "16000", "-16001", "16001"},
    {"Scale", "10", "1000", "9.5", "1000.5"},
    {"Orientation", "1", "2", "0", "3"},
    {"PageMarginLeft", "0", "2560", "-0.5", "2560.5"},
    {"PageMarginTop", "0", "2560", "-1", "2561"},
    {"PageMarginRight", "0", "2560", "-1", "2561"},
    {"PageMarginBottom", "0", "2560", "-1", "2561"},
    {"PosterRows", "1", "6", "0", "7"},
    {"PosterCols", "1", "6", "0", "7"},
    {"GridX", "8", "2560", "7", "2561"},
    {"GridY", "8", "2560", "7", "2561"},
    {"SnapX", "8", "2560", "7", "2561"},
    {"SnapY", "8", "2560", "7", "2561"},
    {"SBarWidth", "90", "300", "89", "301"},
    {"SBarFigCols", "1", "10", "0", "11"},
    {"SBarLblCols", "1", "10", "0", "11"},
    {"SBarConCols", "1", "10", "0", "11"},
    {"SBarFigHeight", "12", "100", "11", "101"},
    {"SBarLblHeight", "12", "100", "11", "101"},
    {"SBarConHeight", "12", "100", "11", "101"},
    {"LastEndLen", "0", "256", "-1", "257"},
    {"ConPointMarks", "0", "1", "-1", "2"},
    {"ConnectorJogRadius", "2", "128", "1", "129"},
    {"FigLblPrimarySector", "1", "12", "0", "13"},
    {"SelfReferenceRadius", "1", "500", "0", "501"},
    {"LineSpacingValue", "-1000", "1000", "-1000.5", "1000.5"},
    {"IconWidth", "0", "32767", "-1", "32768"},
    {"IconHeight", "0", "32767", "-1", "32768"},
    {"LabelToFigSpacing", "0", "32767", "-1", "32768"},
    {"LabelToConSpacing", "0", "32767", "-1", "32768"},
};

std::string Line(const char* key, const char* value)
{
    return std::string(key) + " " + value + "\r\n";
}

// The Globals text written after the reader took one key line (the page
// validation of an open narrows the page keys further to the paper).
std::string AfterLoading(const std::string& line, std::vector<std::pair<int, int>>& errors)
{
    CKavoDoc doc;
    PrepareForLoad(doc);
    EXPECT_TRUE(ReadText(doc, "KAVO Diagram File\r\nVersion 5.08\r\n" + line, &errors));
    const std::string text = WriteDoc(doc);
    return text.substr(0, text.find("## Graphics Section"));
}
} // namespace

TEST(Globals, EachKeyTakesItsBoundsAndRefusesWhatLiesPast)
{
    for (const Bounds& b : kBounds) {
        for (const char* value : {b.low, b.high}) {
            std::vector<std::pair<int, int>> errors;
            const std::string text = AfterLoading(Line(b.key, value), errors);
            EXPECT_TRUE(errors.empty()) << b.key << " " << value;
            EXPECT_NE(text.find("\n" + Line(b.key, value)), std::string::npos) << b.key << " " << value;
        }
        for (const char* value : {b.belowLow, b.aboveHigh}) {
            std::vector<std::pair<int, int>> errors;
            const std::string text = AfterLoading(Line(b.key, value), errors);
            EXPECT_EQ(errors, (std::vector<std::pair<int, int>>{{3, KWE_OUT_OF_RANGE}})) << b.key << " " << value;
            EXPECT_EQ(text.find("\n" + Line(b.key, value)), std::string::npos) << b.key << " " << value;
        }
    }
}

// Keys of one pair are kept apart: the width is not taken for the height.
TEST(Globals, PairedKeysKeepTheirOwnValues)
{
    const std::string pairs = "X 12\r\nY -34\r\nIconWidth 21\r\nIconHeight 43\r\nGridX 16\r\nGridY 24\r\n"
                              "SnapX 32\r\nSnapY 40\r\nPosterRows 2\r\nPosterCols 5\r\n"
                              "PageMarginLeft 1.5\r\nPageMarginTop 2.5\r\nPageMarginRight 3.5\r\nPageMarginBottom 4.5\r\n";
    std::vector<std::pair<int, int>> errors;
    const std::string text = AfterLoading(pairs, errors);
    EXPECT_TRUE(errors.empty());
    size_t from = 0;
    for (size_t at = 0; (at = pairs.find("\r\n", from)) != std::string::npos; from = at + 2) {
        const std::string line = pairs.substr(from, at + 2 - from);
        EXPECT_NE(text.find("\n" + line), std::string::npos) << line;
    }
}

// The transparent-bitmap pair is written only where it differs from the
// default (on, magenta): a changed colour alone brings both keys.
TEST(Globals, TransparentBitmapKeysAreWrittenOnlyAwayFromTheDefault)
{
    const struct {
        int on;
        COLORREF color;
        const char* written; // null: neither key
    } cases[] = {
        {1, RGB(255, 0, 255), nullptr},
        {1, RGB(1, 2, 3), "TranspBMPs TRUE\r\nTranspColor 1,2,3\r\n"},
        {0, RGB(255, 0, 255), "TranspBMPs FALSE\r\nTranspColor 255,0,255\r\n"},
    };
    for (const auto& c : cases) {
        CKavoDoc doc;
        PrepareForLoad(doc);
        doc.m_bTranspBMPs = c.on;
        doc.m_crTranspColor = c.color;
        const std::string text = WriteDoc(doc);
        if (!c.written) {
            EXPECT_EQ(text.find("TranspBMPs"), std::string::npos);
            EXPECT_EQ(text.find("TranspColor"), std::string::npos);
            continue;
        }
        EXPECT_NE(text.find(c.written), std::string::npos) << c.written;
        CKavoDoc back;
        PrepareForLoad(back);
        back.m_bTranspBMPs = !c.on;
        ASSERT_TRUE(LoadText(back, text));
        EXPECT_EQ(back.m_bTranspBMPs, c.on) << c.written;
        EXPECT_EQ(back.m_crTranspColor, c.color) << c.written;
    }
}

// A new diagram takes its globals from the user's settings. Whatever the
// settings file holds, the diagram is saved with values its own reader takes
// back: settings past what the file reads, or past its 16-bit numbers, load
// as their defaults, so the diagram reopens without a warning and holds what
// it held when it was made.
TEST(Globals, ANewDiagramOfAnyStoredSettingsReopensAsWritten)
{
    const struct {
        const char* section;
        const char* key;
        const char* stored;
    } rows[] = {
        {"Preferences", "LastEndLen", "257"},      {"Options", "ConPointMarks", "2"},
        {"Options", "ConnectorJogRadius", "129"},  {"Options", "ConnectorJogRadius", "1"},
        {"Options", "FigLblPrimarySector", "13"},  {"Options", "FigLblPrimarySector", "0"},
        {"Options", "RoundedRadius", "40000"},     {"Options", "AttachMode", "-40000"},
        {"Preferences", "ShadowX", "32768"},       {"Preferences", "ShadowY", "-32769"},
        {"Preferences", "ShadowBlurRadius", "70000"}, {"Preferences", "ShadowOpacity", "65689"},
        // Within the file's numbers a setting is kept as stored.
        {"Options", "RoundedRadius", "-32768"},    {"Preferences", "ShadowOpacity", "32767"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.key) + "=" + r.stored);
        CTempProfile profile;
        ResetAppProfile();
        AfxGetAppProfile().SetRegistryKey("Morlaven Software");
        ASSERT_TRUE(RegistrySetValue(HKEY_CURRENT_USER,
                                     std::string("Software\\Morlaven Software\\KAVO Diagrammer\\") + r.section,
                                     r.key, r.stored));
        CfgLoadAll();
        CKavoDoc made;
        ASSERT_TRUE(made.OnNewDocument());
        made.InitStyleMenus();  // as the style bar lays out a new diagram
        const std::string text = WriteDoc(made);
        CKavoDoc back;
        PrepareForLoad(back);
        std::vector<std::pair<int, int>> errors;
        EXPECT_TRUE(LoadText(back, text, &errors));
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(WriteDoc(back), text);
        // What the diagram holds comes back, not a wrapped value.
        EXPECT_TRUE(back.m_shadowSpec == made.m_shadowSpec);
        EXPECT_EQ(back.m_nCornerRadius, made.m_nCornerRadius);
        EXPECT_EQ(back.m_nAttachMode, made.m_nAttachMode);
        EXPECT_EQ(back.m_nLastEndLen, made.m_nLastEndLen);
        EXPECT_EQ(back.m_nConnectorJogRadius, made.m_nConnectorJogRadius);
        EXPECT_EQ(back.m_nFigLblPrimarySector, made.m_nFigLblPrimarySector);
        EXPECT_EQ(back.m_nConPointMarks, made.m_nConPointMarks);
        ResetAppProfile();
        ResetSettings();
    }
}
