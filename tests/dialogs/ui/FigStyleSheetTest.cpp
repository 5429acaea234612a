// The figure styles sheet: the panel lists the styles of the kind and
// "<All>", opens on the first style when none is current, commits with its
// Apply-captioned OK, asks about pending changes, and drops silently only a
// style New made in this sheet that still has no shape.
#include "FigSheetFixture.h"

#include "controls/CFigPreviewWnd.h"
#include "controls/CRightClickListBox.h"
#include "controls/CStyleButtons.h"
#include "core/Settings.h"
#include "core/UIMode.h"
#include "platform/SysColors.h"
#include "dialogs/CStyleNameDlg.h"
#include "dialogs/sheets/CFTabAutoLabel.h"
#include "dialogs/sheets/CFTabGeneral.h"
#include "dialogs/sheets/CStylesPanel.h"
#include "dialogs/sheets/StyleNames.h"
#include "shapes/CFigStyle.h"
#include "shapes/CFigStylesLibrary.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <utility>

namespace {
struct FigStyleSheetTest : FigSheetTest {
    int boxStyle = -1, bareStyle = -1;

    FigStyleSheetTest()
    {
        boxStyle = AddStyle("Box Style", fx.boxSymbol);
        bareStyle = AddStyle("Bare Style", 0);
        fx.doc.m_nCurFigStyle = -1;
    }
    int AddStyle(const std::string& name, int symbol)
    {
        CFigStyle s;
        s.m_strName = name;
        s.m_props.Symbol = symbol;
        EXPECT_TRUE(fx.doc.AddNewFigStyle(s));
        return fx.doc.m_figStyles.FindByName(name);
    }
    int RunStyles(int start, const std::function<void(CFSTabSheet&)>& body)
    {
        CFSTabSheet sheet(false, fx.doc, start, nullptr);
        return RunOpen(sheet, [&](CFTabSheet& s) { body(static_cast<CFSTabSheet&>(s)); });
    }
    static void SelectRow(CFSTabSheet& s, const QString& name)
    {
        QListWidget* list = s.Panel()->List();
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
    }
    // The name prompt that opens next is answered with OK.
    static void AcceptNextNamePrompt()
    {
        QTimer::singleShot(0, [] {
            if (auto* dlg = qobject_cast<CStyleNameDlg*>(QApplication::activeModalWidget()))
                QTest::mouseClick(GetDlgItem(dlg, IDOK), Qt::LeftButton);
        });
    }
    // The name prompt that opens next is given `name` and OK.
    static void NameNextPrompt(const QString& name)
    {
        QTimer::singleShot(0, [name] {
            auto* dlg = qobject_cast<CStyleNameDlg*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            if (auto* edit = dlg->findChild<QLineEdit*>())
                TypeInto(edit, name);
            QTest::mouseClick(GetDlgItem(dlg, IDOK), Qt::LeftButton);
        });
    }
};
} // namespace

// No current style: the sheet opens on the first style of the kind instead
// of doing nothing; "<All>" leaves Copy, Rename and Delete off.
TEST_F(FigStyleSheetTest, OpensOnTheFirstStyleAndAllDisablesEntryButtons)
{
    RunStyles(-1, [&](CFSTabSheet& s) {
        EXPECT_EQ(s.ShownStyle(), boxStyle);
        QListWidget* list = s.Panel()->List();
        // A sorted list (the library holds "Box Style" first): "<All>" takes
        // its place among the names.
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), "<All>");
        EXPECT_EQ(list->item(1)->text(), "Bare Style");
        EXPECT_EQ(list->item(2)->text(), "Box Style");
        EXPECT_EQ(list->currentRow(), 2);
        EXPECT_EQ(s.Button(IDCANCEL)->text(), "Close");
        EXPECT_FALSE(s.Button(ID_APPLY_NOW)->isVisible());
        EXPECT_TRUE(s.Panel()->Button(IDC_STYLE_DELETE)->isEnabled());
        ShootPages(s, "FigStyles");
        SelectRow(s, "<All>");
        EXPECT_EQ(s.ShownStyle(), kAllStylesIndex);
        for (int id : {IDC_STYLE_COPY, IDC_STYLE_RENAME, IDC_STYLE_DELETE})
            EXPECT_FALSE(s.Panel()->Button(id)->isEnabled());
        EXPECT_TRUE(s.Panel()->Button(IDC_STYLE_NEW)->isEnabled());
        ClickButton(s, IDCANCEL);
    });
    EXPECT_EQ(fx.doc.m_nCurFigStyle, boxStyle);
}

// "<All>" draws the preview on the hatch, a style on the plain background.
TEST_F(FigStyleSheetTest, AllShowsThePreviewOnTheHatch)
{
    RunStyles(boxStyle, [&](CFSTabSheet& s) {
        // The hatch's lines in the margin left of the drawing rectangle.
        const auto hatched = [&] {
            const QImage shot = s.Preview()->grab().toImage();
            const COLORREF c = GetSysColor(COLOR_BTNSHADOW);
            int lines = 0;
            for (int y = 1; y < shot.height() - 1; ++y)
                for (int x = 1; x < 1 + s.Preview()->GetDrawingRect().left; ++x)
                    lines += shot.pixel(x, y) == qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
            return lines;
        };
        EXPECT_EQ(hatched(), 0);
        SelectRow(s, "<All>");
        EXPECT_GT(hatched(), 20);
        ShootPages(s, "FigStylesAll");
        SelectRow(s, "Box Style");
        EXPECT_EQ(hatched(), 0);
        ClickButton(s, IDCANCEL);
    });
}

// A label style is drawn as a label: its text, and when the preview is too
// small for the text, at the text's own size; a figure style keeps its
// default size and shows no text.
TEST_F(FigStyleSheetTest, ALabelStyleShowsItsTextAtItsOwnSize)
{
    for (const bool label : {true, false}) {
        SCOPED_TRACE(label ? "label" : "figure");
        CFigStyle style;
        style.m_strName = label ? "Note" : "Wide";
        style.Label = label;
        style.m_props.Symbol = fx.boxSymbol;
        style.m_props.m_font.m_lf.lfHeight = -12;
        style.DefaultText = "Note Note Note Note";
        style.Width = 512;
        style.Height = 256;
        ASSERT_TRUE(fx.doc.AddNewFigStyle(style));
        CFSTabSheet sheet(label, fx.doc, fx.doc.m_figStyles.FindByName(style.m_strName), nullptr);
        RunOpen(sheet, [&](CFTabSheet& s) {
            CFigPreviewWnd* preview = sheet.Preview();
            const QImage shot = preview->grab().toImage();
            const CRect draw = preview->GetDrawingRect();
            if (label) {
                EXPECT_GT(preview->GetExtentWidth(), draw.Width());
                EXPECT_LT(preview->GetExtentHeight(), preview->GetExtentWidth() / 4);
                ShootPages(s, "LabelStyles");
            } else {
                EXPECT_EQ(preview->GetExtentRect(), CRect(0, 0, 512, 256));
            }
            int ink = 0;
            for (int y = draw.top + 2; y < draw.bottom - 2; ++y)
                for (int x = draw.left + 2; x < draw.right - 2; ++x)
                    ink += qGray(shot.pixel(x + 1, y + 1)) < 160;
            EXPECT_EQ(ink > 0, label);
            sheet.reject();
        });
    }
}

// OK, shown as Apply, writes the change into the style and keeps the sheet.
TEST_F(FigStyleSheetTest, ApplyWritesTheStyleAndKeepsTheSheetOpen)
{
    RunStyles(boxStyle, [&](CFSTabSheet& s) {
        ShowPage(s, "General");
        EXPECT_FALSE(s.Button(IDOK)->isEnabled());
        TypeInto(Item(s, CFTabGeneral::IDC_DESCRIPTION), "Plain box");
        EXPECT_TRUE(s.Button(IDOK)->isEnabled());
        ClickButton(s, IDOK);
        EXPECT_TRUE(s.isVisible());
        EXPECT_FALSE(s.Button(IDOK)->isEnabled());
        ClickButton(s, IDCANCEL);
    });
    EXPECT_EQ(fx.doc.m_figStyles.GetAt(boxStyle)->Description, "Plain box");
}

// A style New made that still has no shape goes on No without a question;
// a style that came with the document is only reloaded.
TEST_F(FigStyleSheetTest, NoDropsOnlyAShapelessStyleMadeByNew)
{
    RunStyles(boxStyle, [&](CFSTabSheet& s) {
        AcceptNextNamePrompt();
        QTest::mouseClick(s.Panel()->Button(IDC_STYLE_NEW), Qt::LeftButton);
        const int made = fx.doc.m_figStyles.FindByName("Figure Style 3");
        ASSERT_GE(made, 0);
        EXPECT_EQ(s.ShownStyle(), made);
        ShowPage(s, "General");
        TypeInto(Item(s, CFTabGeneral::IDC_DESCRIPTION), "Scratch");
        prompt.QueueAnswer(IDNO);
        SelectRow(s, "Bare Style");
        ASSERT_FALSE(prompt.shown.empty());
        EXPECT_EQ(prompt.shown.back().text, "Would you like to apply your changes to\nstyle \"Figure Style 3\" first?");
        EXPECT_LT(fx.doc.m_figStyles.FindByName("Figure Style 3"), 0);
        EXPECT_EQ(s.Panel()->List()->count(), 3);

        SelectRow(s, "Bare Style");
        TypeInto(Item(s, CFTabGeneral::IDC_DESCRIPTION), "Kept");
        prompt.QueueAnswer(IDNO);
        SelectRow(s, "Box Style");
        EXPECT_GE(fx.doc.m_figStyles.FindByName("Bare Style"), 0);
        EXPECT_EQ(fx.doc.m_figStyles.GetAt(fx.doc.m_figStyles.FindByName("Bare Style"))->Description, "");
        ClickButton(s, IDCANCEL);
    });
}

// New and Copy of a figure style show the General page, where its shape is
// chosen, whatever page was showing.
TEST_F(FigStyleSheetTest, NewAndCopyShowTheGeneralPage)
{
    RunStyles(boxStyle, [&](CFSTabSheet& s) {
        for (int button : {IDC_STYLE_NEW, IDC_STYLE_COPY}) {
            SCOPED_TRACE(button);
            ShowPage(s, "Behaviors");
            AcceptNextNamePrompt();
            QTest::mouseClick(s.Panel()->Button(button), Qt::LeftButton);
            EXPECT_EQ(s.GetTabControl()->tabText(s.GetTabControl()->currentIndex()), "General");
        }
        EXPECT_EQ(s.Panel()->List()->count(), 5);
        ClickButton(s, IDCANCEL);
    });
}

// The label text waits for its check box; both reach the style.
TEST_F(FigStyleSheetTest, AutoLabelTextFollowsItsCheckBox)
{
    RunStyles(boxStyle, [&](CFSTabSheet& s) {
        ShowPage(s, "Auto-Label");
        QWidget* text = Item(s, CFTabAutoLabel::IDC_TEXT);
        EXPECT_FALSE(text->isEnabled());
        Click(Item(s, CFTabAutoLabel::IDC_AUTO));
        EXPECT_TRUE(text->isEnabled());
        TypeInto(text, "Tag");
        ClickButton(s, IDOK);
        ClickButton(s, IDCANCEL);
    });
    const CFigStyle* style = fx.doc.m_figStyles.GetAt(boxStyle);
    EXPECT_EQ(style->AutoLabel, 1);
    EXPECT_EQ(style->AutoLabelText, "Tag");
}

// Cancel to the pending question keeps the entry and its changes.
TEST_F(FigStyleSheetTest, CancelToThePendingQuestionStaysOnTheEntry)
{
    RunStyles(boxStyle, [&](CFSTabSheet& s) {
        ShowPage(s, "General");
        TypeInto(Item(s, CFTabGeneral::IDC_DESCRIPTION), "Draft");
        prompt.QueueAnswer(IDCANCEL);
        SelectRow(s, "Bare Style");
        EXPECT_EQ(s.ShownStyle(), boxStyle);
        EXPECT_EQ(s.Panel()->List()->currentItem()->text(), "Box Style");
        EXPECT_TRUE(s.Button(IDOK)->isEnabled());
        prompt.QueueAnswer(IDYES);
        ClickButton(s, IDCANCEL);
    });
    EXPECT_EQ(fx.doc.m_figStyles.GetAt(boxStyle)->Description, "Draft");
}

// Rename gives the entry its new name in the library and in the list;
// Delete, once confirmed, takes the line away and shows the style that
// moves into its place.
TEST_F(FigStyleSheetTest, RenameAndDeleteReachTheLibraryAndTheList)
{
    RunStyles(boxStyle, [&](CFSTabSheet& s) {
        NameNextPrompt("Crate");
        QTest::mouseClick(s.Panel()->Button(IDC_STYLE_RENAME), Qt::LeftButton);
        EXPECT_EQ(fx.doc.m_figStyles.FindByName("Crate"), boxStyle);
        QListWidget* list = s.Panel()->List();
        ASSERT_NE(list->currentItem(), nullptr);
        EXPECT_EQ(list->currentItem()->text(), "Crate");
        EXPECT_EQ(s.ShownStyle(), boxStyle);

        prompt.QueueAnswer(IDYES);
        QTest::mouseClick(s.Panel()->Button(IDC_STYLE_DELETE), Qt::LeftButton);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, "Are you sure you want to delete the style \"Crate\"?");
        EXPECT_LT(fx.doc.m_figStyles.FindByName("Crate"), 0);
        ASSERT_EQ(list->count(), 2);
        ASSERT_NE(list->currentItem(), nullptr);
        EXPECT_EQ(list->currentItem()->text(), "Bare Style");
        EXPECT_EQ(s.ShownStyle(), fx.doc.m_figStyles.FindByName("Bare Style"));
        ClickButton(s, IDCANCEL);
    });
}

// A style deleted in the sheet leaves nothing to undo, so once the sheet
// closes the symbol only that style used goes from the diagram's symbols.
TEST_F(FigStyleSheetTest, DeletingAStyleTakesTheSymbolOnlyItUsed)
{
    const int remind = std::exchange(RemindStyles, 0);
    CFigSymbol solo = *fx.doc.m_figSymbols.GetAt(fx.boxSymbol);
    solo.SetName("Solo");
    const int soloSymbol = fx.doc.m_figSymbols.AddOrReplace(&solo);
    ASSERT_GT(soloSymbol, fx.boxSymbol);
    const int soloStyle = AddStyle("Solo Style", soloSymbol);
    const std::string boxName = fx.doc.m_figSymbols.GetAt(fx.boxSymbol)->m_strName;
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<CFSTabSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        ran = true;
        prompt.QueueAnswer(IDYES);
        QTest::mouseClick(sheet->Panel()->Button(IDC_STYLE_DELETE), Qt::LeftButton);
        EXPECT_LT(fx.doc.m_figStyles.FindByName("Solo Style"), 0);
        ClickButton(*sheet, IDCANCEL);
        if (sheet->isVisible())
            sheet->reject();
    });
    RunFigStyleSheet(fx.doc, false, soloStyle, nullptr);
    RemindStyles = remind;
    EXPECT_TRUE(ran);
    EXPECT_LT(fx.doc.m_figSymbols.FindByName("Solo"), 0);
    EXPECT_GE(fx.doc.m_figSymbols.FindByName(boxName), 0) << "the boxes and Box Style still use it";
}

// Opening the figure styles leaves the mode a figure was being drawn in: the
// view is back in its select mode.
TEST_F(FigStyleSheetTest, OpeningTheStylesReturnsToTheSelectMode)
{
    const int remind = RemindStyles;
    RemindStyles = 0;
    SelectMode = 0;
    g_nUIMode = 2;
    int modeWhileOpen = -1;
    QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<CFSTabSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        modeWhileOpen = g_nUIMode;
        ClickButton(*sheet, IDCANCEL);
        if (sheet->isVisible())
            sheet->reject();
    });
    RunFigStyleSheet(fx.doc, false, boxStyle, nullptr);
    RemindStyles = remind;
    EXPECT_EQ(modeWhileOpen, 0);
    EXPECT_EQ(g_nUIMode, 0);
}

// A diagram without a current style opens the sheet on the style it last
// opened on, not on the first one.
TEST_F(FigStyleSheetTest, WithoutACurrentStyleTheSheetOpensOnTheLastOneEdited)
{
    RunStyles(bareStyle, [](CFSTabSheet& s) { ClickButton(s, IDCANCEL); });
    fx.doc.m_nCurFigStyle = -1;
    int shown = -2;
    RunStyles(-1, [&](CFSTabSheet& s) {
        shown = s.ShownStyle();
        ClickButton(s, IDCANCEL);
    });
    EXPECT_EQ(shown, bareStyle);
    EXPECT_NE(bareStyle, boxStyle);
}

// "<All>" commits what was changed to every style of the kind.
TEST_F(FigStyleSheetTest, AllCommitsTheChangeToEveryStyle)
{
    constexpr COLORREF kRed = 0x0404FC;  // the palette's red
    RunStyles(boxStyle, [&](CFSTabSheet& s) {
        SelectRow(s, "<All>");
        ShowPage(s, "General");
        PickColor(s, CFTabGeneral::IDC_TEXT_COLOR, kRed);
        ClickButton(s, IDOK);
        ClickButton(s, IDCANCEL);
    });
    for (int style : {boxStyle, bareStyle})
        EXPECT_EQ(fx.doc.m_figStyles.GetAt(style)->m_props.TextColor, kRed) << style;
}

// "<All>" writes the working texts to every style only when the record as a
// whole changed (as a text box's own format does); otherwise each style
// keeps its default texts.
TEST_F(FigStyleSheetTest, AllWritesTheTextsOnlyWhenTheRecordChanged)
{
    for (const int changed : {0, 1}) {
        SCOPED_TRACE(changed);
        fx.doc.m_figStyles.GetAt(boxStyle)->DefaultText = "Box text";
        fx.doc.m_figStyles.GetAt(bareStyle)->DefaultText = "Bare text";
        RunStyles(boxStyle, [&](CFSTabSheet& s) {
            SelectRow(s, "<All>");
            ShowPage(s, "General");
            PickColor(s, CFTabGeneral::IDC_TEXT_COLOR, 0x0404FC);
            s.Data().text = "All text";
            s.Data().secondText = "\\b ";
            s.Data().changed = changed;
            ClickButton(s, IDOK);
            ClickButton(s, IDCANCEL);
        });
        for (const auto& [style, own] : {std::pair{boxStyle, "Box text"}, std::pair{bareStyle, "Bare text"}}) {
            const CFigStyle* st = fx.doc.m_figStyles.GetAt(style);
            EXPECT_EQ(st->DefaultText, changed ? "All text" : own) << style;
            EXPECT_EQ(st->TextInits, changed ? "\\b " : "") << style;
        }
    }
}

// Proposals stay within the 30 characters a style name may have, keep
// their number and are new.
TEST(StyleNames, ProposalsAreCutKeepingTheirNumberAndUnique)
{
    const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZab 9";
    ASSERT_EQ(thirty.size(), 30u);
    auto taken = [&](const std::string& n) { return n == thirty; };
    EXPECT_EQ(ProposeUniqueStyleName(thirty, taken), "ABCDEFGHIJKLMNOPQRSTUVWXYZa 10");
    EXPECT_EQ(CutStyleName(std::string(40, 'x') + " 12"), std::string(27, 'x') + " 12");
    EXPECT_EQ(CutStyleName("short 3"), "short 3");
    const std::string filled = "Figure Style 1";
    auto two = [&](const std::string& n) { return n == filled || n == "Figure Style 2"; };
    EXPECT_EQ(ProposeUniqueStyleName(filled, two), "Figure Style 3");
}

// The label and the note wait for the check box too; a label text too long
// for the style is refused with its message, writes nothing and keeps the
// sheet on the Auto-Label page with the change pending.
TEST_F(FigStyleSheetTest, TooLongAutoLabelTextIsRefused)
{
    RunStyles(boxStyle, [&](CFSTabSheet& s) {
        ShowPage(s, "Auto-Label");
        const int greyed[] = {CFTabAutoLabel::IDC_TEXT_LABEL, CFTabAutoLabel::IDC_NOTE};
        for (int id : greyed)
            EXPECT_FALSE(Item(s, id)->isEnabled()) << id;
        Click(Item(s, CFTabAutoLabel::IDC_AUTO));
        for (int id : greyed)
            EXPECT_TRUE(Item(s, id)->isEnabled()) << id;
        // The style keeps 512 characters: 600 would be cut when stored.
        QGuiApplication::clipboard()->setText(QString(600, 'x'));
        QWidget* text = Item(s, CFTabAutoLabel::IDC_TEXT);
        text->setFocus();
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        ClickButton(s, IDOK);
        ASSERT_FALSE(prompt.shown.empty());
        EXPECT_EQ(prompt.shown.back().text, "Text is too long");
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(s.GetTabControl()->tabText(s.GetTabControl()->currentIndex()), "Auto-Label");
        EXPECT_TRUE(s.Button(IDOK)->isEnabled());
        prompt.QueueAnswer(IDNO);
        ClickButton(s, IDCANCEL);
    });
    QGuiApplication::clipboard()->clear();
    const CFigStyle* style = fx.doc.m_figStyles.GetAt(boxStyle);
    EXPECT_EQ(style->AutoLabel, 0);
    EXPECT_EQ(style->AutoLabelText, "");
}

// The edit shows the first section of the label text as plain text; an
// edit replaces only that section.
TEST_F(FigStyleSheetTest, AutoLabelEditShowsTheFirstSectionAsPlainText)
{
    CFigStyle* style = fx.doc.m_figStyles.GetAt(boxStyle);
    style->AutoLabel = 1;
    style->AutoLabelText = "Tag \\{1\\}\\line Two\\sect Other";
    RunStyles(boxStyle, [&](CFSTabSheet& s) {
        ShowPage(s, "Auto-Label");
        auto* text = Item<QPlainTextEdit>(s, CFTabAutoLabel::IDC_TEXT);
        EXPECT_EQ(text->toPlainText(), "Tag {1}\nTwo");
        text->setFocus();
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, "!");
        ClickButton(s, IDOK);
        ClickButton(s, IDCANCEL);
    });
    EXPECT_EQ(fx.doc.m_figStyles.GetAt(boxStyle)->AutoLabelText, "Tag \\{1\\}\\line Two!\\sect Other");
}

// The "Styles" picker under the preview chooses a style as a click in the
// list does, follows the entry shown, and shows nothing for "<All>".
TEST_F(FigStyleSheetTest, ThePickerChoosesAsTheListDoes)
{
    for (int style : {boxStyle, bareStyle})
        fx.doc.m_figStyles.GetAt(style)->InMenu = 1;
    RunStyles(boxStyle, [&](CFSTabSheet& s) {
        auto* picker = qobject_cast<CStylePickerButton*>(GetDlgItem(&s, IDC_STYLE_PICKER));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->Kind(), StylePickKind::Figure);
        EXPECT_EQ(picker->text(), "Styles");
        EXPECT_TRUE(picker->isEnabled());
        EXPECT_EQ(picker->GetCurSel(), boxStyle);
        QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(8, picker->height() / 2));
        CPalettePopup* popup = picker->CategoryPopup(0);
        ASSERT_TRUE(popup && popup->isVisible());
        UINT bareCell = 0;
        for (UINT id = kPaletteFirstId; id < kPaletteFirstId + kPaletteCategoryStride; ++id)
            if (picker->ValueOfCommand(id) == bareStyle)
                bareCell = id;
        ASSERT_NE(bareCell, 0u);
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->ItemRect(bareCell).center());
        EXPECT_EQ(s.ShownStyle(), bareStyle);
        EXPECT_EQ(fx.doc.m_nCurFigStyle, bareStyle);
        ASSERT_NE(s.Panel()->List()->currentItem(), nullptr);
        EXPECT_EQ(s.Panel()->List()->currentItem()->text(), "Bare Style");
        SelectRow(s, "Box Style");
        EXPECT_EQ(picker->GetCurSel(), boxStyle);
        SelectRow(s, "<All>");
        EXPECT_EQ(picker->GetCurSel(), -1);
        ClickButton(s, IDCANCEL);
    });
}

// After a delete the sorted list keeps its selected position (the last line when the deleted one was last),
// whatever the order of the library.
TEST_F(FigStyleSheetTest, DeleteKeepsTheSelectedPositionInTheList)
{
    AddStyle("Alpha Style", fx.boxSymbol);   // last in the library
    RunStyles(bareStyle, [&](CFSTabSheet& s) {
        QListWidget* list = s.Panel()->List();
        ASSERT_EQ(list->count(), 4);   // "<All>", Alpha, Bare, Box
        struct Case {
            const char* deleted;
            const char* shownAfter;
        };
        for (const Case& c : {Case{"Bare Style", "Box Style"}, Case{"Box Style", "Alpha Style"}}) {
            SelectRow(s, c.deleted);
            prompt.QueueAnswer(IDYES);
            QTest::mouseClick(s.Panel()->Button(IDC_STYLE_DELETE), Qt::LeftButton);
            ASSERT_NE(list->currentItem(), nullptr) << c.deleted;
            EXPECT_EQ(list->currentItem()->text(), c.shownAfter) << c.deleted;
            EXPECT_EQ(s.ShownStyle(), fx.doc.m_figStyles.FindByName(c.shownAfter)) << c.deleted;
        }
        ClickButton(s, IDCANCEL);
    });
}
