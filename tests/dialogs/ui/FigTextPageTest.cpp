// The figure Text page as the user meets it: which controls are on for what
// is edited (one figure, a figure of several text boxes, several figures, a
// label, a picture, a style), the font size's range, the weight Bold gives,
// alignment of a figure whose alignment is locked, several figures keeping
// their own fonts, and a face the system lacks shown as the figure names it.
#include "FigSheetFixture.h"

#include "controls/CFigPreviewWnd.h"
#include "controls/CRightClickListBox.h"
#include "controls/PreviewColors.h"
#include "dialogs/sheets/CFTabText.h"
#include "dialogs/sheets/CStylesPanel.h"
#include "document/FigPropValues.h"
#include "platform/LogFont.h"
#include "render/ArgbBitmaps.h"
#include "shapes/CFigStyle.h"
#include "shapes/CFigStylesLibrary.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {
struct FigTextPageTest : FigSheetTest {
    // A figure whose symbol has three text boxes.
    CFigure* AddRowsFigure(int x)
    {
        CFigProps props;
        props.Symbol = rowsSymbol >= 0 ? rowsSymbol : (rowsSymbol = fx.AddRowsSymbol());
        auto* rows = new CFigure(x, 1024, 512, 512, props, -1, 0, "One", "", CFigure::CreateArgs(), &fx.doc);
        fx.doc.AddFigWithId(rows);
        return rows;
    }
    CFigure* AddLabel()
    {
        CFigProps props;
        props.Symbol = fx.boxSymbol;
        auto* label = new CFigure(256, 2048, 128, 512, props, -1, 1, "Note", "", CFigure::CreateArgs(), &fx.doc);
        fx.doc.AddFigWithId(label);
        return label;
    }
    // A picture in the document's graphics list (never drawn as one: it
    // only has to be there).
    HGLOBAL Picture()
    {
        HGLOBAL pic = GlobalAlloc(GHND, 4);
        EXPECT_TRUE(fx.doc.m_graphics.AddUse(2, pic));
        return pic;
    }
    void MakePicture(CFigProps& props)
    {
        props.Symbol = 0;
        props.m_nGraphicType = 2;
        props.Graphic = Picture();
    }
    static void SetFont(CFigure* f, const char* face, int points)
    {
        SetLogFontFace(f->m_props.m_font.m_lf, face);
        f->m_props.m_font.m_lf.lfHeight = -points;
    }
    int rowsSymbol = -1;
};

// Which of the page's controls are enabled, and whether the box label shows.
struct PageState {
    bool add, del;        // Add and Delete
    bool boxLabel;        // "Text box:", enabled
    bool boxLabelShown;
    bool textLabel;       // "&Text:", enabled with its edit
    bool spin;
};

void ExpectState(CFTabSheet& s, const PageState& want)
{
    using T = CFTabText;
    auto item = [&](int id) { return FigSheetTest::Item(s, id); };
    EXPECT_EQ(item(T::IDC_ADD)->isEnabled(), want.add) << "Add";
    EXPECT_EQ(item(T::IDC_DELETE)->isEnabled(), want.del) << "Delete";
    auto* boxLabel = FigSheetTest::Item<QLabel>(s, T::IDC_BOX_LABEL);
    ASSERT_NE(boxLabel, nullptr);
    EXPECT_EQ(boxLabel->text(), "Text box:");
    EXPECT_EQ(boxLabel->isVisible(), want.boxLabelShown) << "box label shown";
    EXPECT_EQ(boxLabel->isEnabled(), want.boxLabel) << "box label";
    auto* textLabel = FigSheetTest::Item<QLabel>(s, T::IDC_TEXT_LABEL);
    ASSERT_NE(textLabel, nullptr);
    EXPECT_EQ(textLabel->isEnabled(), want.textLabel) << "text label";
    EXPECT_EQ(textLabel->isEnabled(), item(T::IDC_TEXT)->isEnabled()) << "the label goes with its edit";
    EXPECT_EQ(item(T::IDC_BOX_SPIN)->isEnabled(), want.spin) << "spin";
}
} // namespace

// Add and Delete are on for one figure drawn from a symbol (Add below 32
// boxes, Delete above none); the box label shows on figure sheets only and
// is on with the text edit and its label; the spin wants one figure of two
// boxes or more.
TEST_F(FigTextPageTest, ControlsFollowWhatIsEdited)
{
    const struct Case {
        const char* name;
        std::function<void(FigTextPageTest&)> select;
        bool labels;
        PageState want;
    } cases[] = {
        {"one box", [](FigTextPageTest& t) { t.fx.doc.Select(t.a); }, false,
         {true, true, true, true, true, false}},
        {"one figure of three boxes", [](FigTextPageTest& t) { t.fx.doc.Select(t.AddRowsFigure(256)); }, false,
         {true, true, true, true, true, true}},
        {"a symbol without text boxes",
         [](FigTextPageTest& t) {
             SymbolBuilder b;
             b.Outline([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
             b.sym.m_strName = "plain";
             t.a->m_props.Symbol = t.fx.doc.m_figSymbols.AddOrReplace(&b.sym);
             t.fx.doc.Select(t.a);
         },
         false, {true, false, false, true, false, false}},
        {"two figures of three boxes",
         [](FigTextPageTest& t) {
             t.fx.doc.Select(t.AddRowsFigure(256));
             t.fx.doc.Select(t.AddRowsFigure(1024));
         },
         false, {false, false, false, true, false, false}},
        {"a picture",
         [](FigTextPageTest& t) {
             t.MakePicture(t.a->m_props);
             t.fx.doc.Select(t.a);
         },
         false, {false, false, false, true, false, false}},
        {"a label", [](FigTextPageTest& t) { t.fx.doc.Select(t.AddLabel()); }, true,
         {false, false, true, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx.doc.ClearSelection();
        c.select(*this);
        RunProps(c.labels, [&](CFTabSheet& s) {
            ShowPage(s, "Text");
            ExpectState(s, c.want);
            s.reject();
        });
    }
}

// "From Selected" takes the selected object's text into the style: off for
// a picture style, whatever is selected, and for "<All>"; on for a symbol
// style, also with a picture figure selected.
TEST_F(FigTextPageTest, FromSelectedIsOffForPictureStyles)
{
    CFigStyle symbolStyle;
    symbolStyle.m_strName = "Symbol Style";
    symbolStyle.m_props.Symbol = fx.boxSymbol;
    CFigStyle pictureStyle;
    pictureStyle.m_strName = "Picture Style";
    MakePicture(pictureStyle.m_props);
    ASSERT_TRUE(fx.doc.AddNewFigStyle(symbolStyle));
    ASSERT_TRUE(fx.doc.AddNewFigStyle(pictureStyle));
    const int symbolIndex = fx.doc.m_figStyles.FindByName("Symbol Style");
    const int pictureIndex = fx.doc.m_figStyles.FindByName("Picture Style");
    const struct {
        const char* name;
        int style;
        bool pictureSelected;
        bool enabled;
    } cases[] = {
        {"picture style, figure selected", pictureIndex, false, false},
        {"symbol style, picture selected", symbolIndex, true, true},
        {"symbol style, figure selected", symbolIndex, false, true},
        {"<All>", kAllStylesIndex, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pictureSelected)
            MakePicture(b->m_props);
        fx.doc.ClearSelection();
        fx.doc.Select(c.pictureSelected ? b : a);
        CFSTabSheet sheet(false, fx.doc, c.style == kAllStylesIndex ? symbolIndex : c.style, nullptr);
        sheet.Data().sample = SampleFromSelection(fx.doc, false);
        RunOpen(sheet, [&](CFTabSheet& s) {
            if (c.style == kAllStylesIndex) {
                QListWidget* list = static_cast<CFSTabSheet&>(s).Panel()->List();
                const auto rows = list->findItems("<All>", Qt::MatchExactly);
                ASSERT_EQ(rows.size(), 1);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows[0]).center());
            }
            ShowPage(s, "Text");
            EXPECT_EQ(Item(s, CFTabText::IDC_FROM_SELECTED)->isEnabled(), c.enabled);
            ClickButton(s, IDCANCEL);
        });
    }
}

// The preview shows the figure being edited; for a picture figure and for
// "<All>" it shows only its plain background.
TEST_F(FigTextPageTest, ThePreviewIsPlainForPicturesAndAll)
{
    const COLORREF savedBackground = g_crPreviewBackground;
    g_crPreviewBackground = RGB(200, 220, 240);
    const auto plain = [](CFTabSheet& s) {
        auto* preview = Item<CFigPreviewWnd>(s, CFTabText::IDC_PREVIEW);
        const QImage shot = preview->grab().toImage();
        int other = 0;
        for (int y = 1; y < shot.height() - 1; ++y)   // inside the border
            for (int x = 1; x < shot.width() - 1; ++x)
                other += shot.pixel(x, y) != qRgb(200, 220, 240);
        return other == 0;
    };
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    HGLOBAL picture = ARGBBitmapToBlock(red);
    ASSERT_TRUE(fx.doc.m_graphics.AddUse(9, picture));
    CFigure* pictured = fx.AddBox(2048, 256, 512, 512, "");
    pictured->m_props.Symbol = 0;
    pictured->m_props.m_nGraphicType = 9;
    pictured->m_props.Graphic = picture;
    for (CFigure* f : {a, pictured}) {
        fx.doc.ClearSelection();
        fx.doc.Select(f);
        RunProps(false, [&](CFTabSheet& s) {
            ShowPage(s, "Text");
            EXPECT_EQ(plain(s), f == pictured) << (f == a ? "box" : "picture");
            s.reject();
        });
    }
    CFigStyle style;
    style.m_strName = "Box Style";
    style.m_props.Symbol = fx.boxSymbol;
    ASSERT_TRUE(fx.doc.AddNewFigStyle(style));
    CFSTabSheet sheet(false, fx.doc, fx.doc.m_figStyles.FindByName("Box Style"), nullptr);
    RunOpen(sheet, [&](CFTabSheet& s) {
        ShowPage(s, "Text");
        EXPECT_FALSE(plain(s)) << "a style";
        QListWidget* list = static_cast<CFSTabSheet&>(s).Panel()->List();
        const auto rows = list->findItems("<All>", Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows[0]).center());
        EXPECT_TRUE(plain(s)) << "<All>";
        ClickButton(s, IDCANCEL);
    });
    g_crPreviewBackground = savedBackground;
}

// Sizes run from 4 to 128 points: both ends are taken, a point beyond
// either is refused with its message and the sheet stays open.
TEST_F(FigTextPageTest, FontSizesRunFrom4To128)
{
    const struct {
        const char* typed;
        int height;   // 0: refused
    } cases[] = {{"3", 0}, {"4", -4}, {"128", -128}, {"129", 0}};
    fx.doc.Select(a);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Save();
        prompt.shown.clear();
        RunProps(false, [&](CFTabSheet& s) {
            ShowPage(s, "Text");
            TypeInto(Item(s, CFTabText::IDC_SIZE), c.typed);
            ClickButton(s, IDOK);
            if (c.height == 0) {
                ASSERT_EQ(prompt.shown.size(), 1u);
                EXPECT_EQ(prompt.shown[0].text, "Enter a valid font size between 4 and 128");
                EXPECT_TRUE(s.isVisible());
            } else {
                EXPECT_TRUE(prompt.shown.empty());
                EXPECT_FALSE(s.isVisible());
            }
        });
        if (c.height == 0) {
            EXPECT_EQ(Text(), saved);
            continue;
        }
        EXPECT_EQ(a->m_props.m_font.m_lf.lfHeight, c.height);
        fx.doc.UndoLastStep();
        EXPECT_EQ(Text(), saved);
    }
}

// Bold checked gives weight 700, unchecked 0: text of the normal weight
// (400) that is made italic is stored with weight 0.
TEST_F(FigTextPageTest, BoldGivesWeight700AndOtherwise0)
{
    const struct {
        LONG weight;
        int clicked;
        LONG stored;
    } cases[] = {
        {400, CFTabText::IDC_BOLD, 700},
        {700, CFTabText::IDC_BOLD, 0},
        {400, CFTabText::IDC_ITALIC, 0},
        {800, CFTabText::IDC_UNDERLINE, 700},
    };
    fx.doc.Select(a);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        a->m_props.m_font.m_lf.lfWeight = c.weight;
        Save();
        RunProps(false, [&](CFTabSheet& s) {
            ShowPage(s, "Text");
            Click(Item(s, c.clicked));
            ClickButton(s, IDOK);
        });
        EXPECT_EQ(a->m_props.m_font.m_lf.lfWeight, c.stored);
        fx.doc.UndoLastStep();
        EXPECT_EQ(Text(), saved);
    }
}

// A figure whose alignment is locked offers no alignment; one that is not
// does.
TEST_F(FigTextPageTest, AlignmentIsOffForAFigureWithItsAlignmentLocked)
{
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked);
        if (locked)
            a->m_props.Behavior.low |= kLockTextFormat;
        else
            a->m_props.Behavior.low &= ~kLockTextFormat;
        fx.doc.ClearSelection();
        fx.doc.Select(a);
        RunProps(false, [&](CFTabSheet& s) {
            ShowPage(s, "Text");
            for (int id = CFTabText::IDC_LEFT; id <= CFTabText::IDC_BOTTOM; ++id)
                EXPECT_EQ(Item(s, id)->isEnabled(), !locked) << id;
            EXPECT_TRUE(Item(s, CFTabText::IDC_FONT)->isEnabled());
            s.reject();
        });
    }
}

// Two figures of different fonts show no face and no size; a face chosen
// while the size stays empty, or a size typed while the face stays empty,
// leaves each figure its own font after OK.
TEST_F(FigTextPageTest, SeveralFiguresKeepTheirFontsWhenNameOrSizeIsEmpty)
{
    SetFont(a, "Liberation Sans", 10);
    SetFont(b, "Liberation Serif", 14);
    fx.doc.Select(a);
    fx.doc.Select(b);
    const std::function<void(CFTabSheet&)> edits[] = {
        [](CFTabSheet& s) { ChooseInComboList(Item<QComboBox>(s, CFTabText::IDC_FONT), "DejaVu Sans"); },
        [](CFTabSheet& s) { TypeInto(Item(s, CFTabText::IDC_SIZE), "20"); },
    };
    for (const auto& edit : edits) {
        Save();
        RunProps(false, [&](CFTabSheet& s) {
            ShowPage(s, "Text");
            EXPECT_EQ(Item<QComboBox>(s, CFTabText::IDC_FONT)->currentText(), "");
            EXPECT_EQ(Item<QComboBox>(s, CFTabText::IDC_SIZE)->currentText(), "");
            edit(s);
            ClickButton(s, IDOK);
            EXPECT_FALSE(s.isVisible());
        });
        EXPECT_STREQ(a->m_props.m_font.m_lf.lfFaceName, "Liberation Sans");
        EXPECT_EQ(a->m_props.m_font.m_lf.lfHeight, -10);
        EXPECT_STREQ(b->m_props.m_font.m_lf.lfFaceName, "Liberation Serif");
        EXPECT_EQ(b->m_props.m_font.m_lf.lfHeight, -14);
        EXPECT_EQ(Text(), saved);
    }
}

// A face the system lacks ("Arial", drawn here by its metric twin) shows
// as the figure names it and stays the figure's face; "<As Is>" shows the
// empty entry.
TEST_F(FigTextPageTest, FontBoxShowsTheFaceTheFigureNames)
{
    SetFont(a, "Arial", 10);
    fx.doc.Select(a);
    Save();
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Text");
        EXPECT_EQ(Item<QComboBox>(s, CFTabText::IDC_FONT)->currentText(), "Arial");
        Click(Item(s, CFTabText::IDC_ITALIC));
        ClickButton(s, IDOK);
    });
    EXPECT_STREQ(a->m_props.m_font.m_lf.lfFaceName, "Arial");
    EXPECT_EQ(a->m_props.m_font.m_lf.lfItalic, 1);
    fx.doc.UndoLastStep();
    EXPECT_EQ(Text(), saved);

    SetFont(a, "<As Is>", 10);
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Text");
        auto* faces = Item<QComboBox>(s, CFTabText::IDC_FONT);
        EXPECT_EQ(faces->currentIndex(), 0);
        EXPECT_EQ(faces->currentText(), "");
        s.reject();
    });
}

namespace {
constexpr DWORD kHAnchors = 7, kVAnchors = 0x38;
} // namespace

// Each radio shows and sets its own bit of the alignment word (left 4,
// centre 2, right 1; top 0x40, middle 0x20, bottom 0x10); one figure's
// anchors follow the new alignment (left text grows to the right, right
// text to the left, top text down, bottom text up). One undo step takes it
// all back.
TEST_F(FigTextPageTest, AlignmentRadiosSetTheirBitsAndMoveTheAnchors)
{
    using T = CFTabText;
    const struct {
        WORD start;
        int shownH, shownV;   // radios checked at opening
        int clicked;
        WORD stored;
        DWORD anchors;        // horizontal and vertical anchor bits after OK
    } cases[] = {
        {0x22, T::IDC_CENTER, T::IDC_MIDDLE, T::IDC_LEFT, 0x24, 1 | 16},
        {0x22, T::IDC_CENTER, T::IDC_MIDDLE, T::IDC_RIGHT, 0x21, 4 | 16},
        {0x41, T::IDC_RIGHT, T::IDC_TOP, T::IDC_CENTER, 0x42, 2 | 32},
        {0x14, T::IDC_LEFT, T::IDC_BOTTOM, T::IDC_TOP, 0x44, 1 | 32},
        {0x44, T::IDC_LEFT, T::IDC_TOP, T::IDC_BOTTOM, 0x14, 1 | 8},
        {0x21, T::IDC_RIGHT, T::IDC_MIDDLE, T::IDC_MIDDLE, 0x21, 4 | 16},
    };
    fx.doc.Select(a);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.start << " " << std::dec << c.clicked);
        a->m_props.TextFormat = c.start;
        SetAlignFlags(a->m_props.Behavior, c.start);
        Save();
        RunProps(false, [&](CFTabSheet& s) {
            ShowPage(s, "Text");
            for (int id = T::IDC_LEFT; id <= T::IDC_BOTTOM; ++id)
                EXPECT_EQ(Item<QRadioButton>(s, id)->isChecked(), id == c.shownH || id == c.shownV) << id;
            Click(Item(s, c.clicked));
            ClickButton(s, IDOK);
        });
        EXPECT_EQ(a->m_props.TextFormat, c.stored);
        EXPECT_EQ(a->m_props.Behavior.low & (kHAnchors | kVAnchors), c.anchors);
        if (c.stored != c.start) {
            fx.doc.UndoLastStep();
            EXPECT_EQ(Text(), saved);
        }
    }
}

// Anchors that do not match the alignment: a click that changes the
// alignment derives both anchor groups from the whole alignment word; a
// click that changes nothing leaves the anchors as they are.
TEST_F(FigTextPageTest, NewAlignmentDerivesBothAnchorGroups)
{
    const struct {
        WORD start;
        DWORD anchors;        // anchor bits after clicking Left
    } cases[] = {
        {0x22, 1 | 16},       // centred: now left, and the middle's anchor again
        {0x24, 2 | 8},        // already left: nothing moves
    };
    fx.doc.Select(a);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        a->m_props.TextFormat = c.start;
        // Anchored as if centred and bottom-aligned, whatever the alignment.
        SetExclusiveFlag(a->m_props.Behavior, 2, 0, true);
        SetExclusiveFlag(a->m_props.Behavior, 8, 0, true);
        RunProps(false, [&](CFTabSheet& s) {
            ShowPage(s, "Text");
            Click(Item(s, CFTabText::IDC_LEFT));
            ClickButton(s, IDOK);
        });
        EXPECT_EQ(a->m_props.TextFormat, 0x24);
        EXPECT_EQ(a->m_props.Behavior.low & (kHAnchors | kVAnchors), c.anchors);
    }
}

// No to the mixed-fonts question puts both texts back as they were at
// opening; a box format changed in the same round marks the record changed,
// so those texts are written, taking back the box format an earlier Apply
// wrote.
TEST_F(FigTextPageTest, NoToTheFontsQuestionWritesTheOpeningTextsWhenABoxFormatChanged)
{
    CFigure* rows = AddRowsFigure(2048);
    rows->m_strText = "\\b One\\b0 ";
    fx.doc.DeselectAll();
    fx.doc.Select(rows);
    Save();
    const std::string text = rows->m_strText, second = rows->m_strSecondText;
    CRecordingPrompt answers;
    answers.QueueAnswer(IDNO);
    std::string boldSecond;
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Text");
        Click(Item(s, CFTabText::IDC_BOLD));
        ClickButton(s, ID_APPLY_NOW);
        boldSecond = rows->m_strSecondText;
        Click(Item(s, CFTabText::IDC_ITALIC));
        TypeInto(Item(s, CFTabText::IDC_TEXT), "Gamma");
        ClickButton(s, ID_APPLY_NOW);
        s.reject();
    });
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].text.rfind("The text contained multiple fonts before editing", 0), 0u);
    EXPECT_NE(boldSecond, second) << "the first Apply writes the first box's bold";
    EXPECT_EQ(rows->m_strText, text);
    EXPECT_EQ(rows->m_strSecondText, second);
}
