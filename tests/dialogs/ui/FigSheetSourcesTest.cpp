// The figure sheets' shape sources and text boxes as the user works them: a
// symbol from the gallery, a picture from a file or the clipboard (damaged
// and oversized files refused with their message), a new style named after
// its picture file, one box's format of a many-box symbol, the font dialog
// and the help topics. Each OK changes exactly what was chosen, and one undo
// restores the saved diagram.
#include "FigSheetFixture.h"
#include "ModalDriver.h"

#include "common/PictureFiles.h"
#include "controls/CCheckListCtrl.h"
#include "controls/CPlacedColorDialog.h"
#include "controls/CRightClickListBox.h"
#include "controls/CTextDropButton.h"
#include "core/HelpRequest.h"
#include "core/ProgramFolders.h"
#include "dialogs/CMessageDlgs.h"
#include "dialogs/CPictureFileDialog.h"
#include "dialogs/CStyleNameDlg.h"
#include "dialogs/sheets/CFTabBehaviors.h"
#include "dialogs/sheets/CFTabFill.h"
#include "dialogs/sheets/CFTabGeneral.h"
#include "dialogs/sheets/CFTabText.h"
#include "dialogs/sheets/CStylesPanel.h"
#include "dialogs/symbols/SymbolGalleryDlg.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/ViewContextMenu.h"
#include "frame/ui/CMainFrame.h"
#include "dialogs/symbols/SymbolGalleryGrids.h"
#include "keyword/CKeywordWriter.h"
#include "platform/PackedDib.h"
#include "platform/SysColors.h"
#include "render/InsertGraphic.h"
#include "richtext/TextUtils.h"
#include "shapes/CFigStyle.h"
#include "shapes/CFigStylesLibrary.h"
#include "shapes/SymbolRecordWriter.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {
// A program folder whose symbol library "Basic" holds one circle symbol of
// its own default size, 300 by 200.
class GalleryFolder {
public:
    GalleryFolder()
    {
        QDir(m_dir.path()).mkpath("Symbols");
        SymbolBuilder b;
        b.Fill([](COutlineWriter& w) { w.Circle({1024, 1024}, 1000); });
        b.Outline([](COutlineWriter& w) { w.Circle({1024, 1024}, 1000); });
        b.TextBoxes({CFltRect(300, 700, 1748, 1348)});
        b.sym.SetName("circle");
        b.sym.Width = 300;
        b.sym.Height = 200;
        CStringKeywordSink sink;
        CKeywordWriter w(sink);
        w.WriteHeader();
        WriteFigureSymbolRecord(w, b.sym);
        QFile f(m_dir.path() + "/Symbols/Basic.kvf");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sink.text.data(), qint64(sink.text.size()));
        f.close();
        SetProgramFolderForTest(m_dir.path());
        ResetSymbolGalleries();
    }
    ~GalleryFolder()
    {
        SetProgramFolderForTest(QString());
        ResetSymbolGalleries();
    }

private:
    QTemporaryDir m_dir;
};

struct FigSourcesTest : FigSheetTest {
    QTemporaryDir dir;
    std::string impDir = ImpDir;
    ~FigSourcesTest() override
    {
        ImpDir = impDir;
        SetHelpHandler(nullptr);
    }

    // A view of the diagram in a shown main window.
    CKavoView* ShowInFrame(CMainFrame& frame)
    {
        auto* view = new CKavoView(&fx.doc);
        frame.AddViewFrame(view, "d");
        frame.resize(1000, 700);
        frame.show();
        return view;
    }
    // A figure whose symbol has three text boxes, one above the other.
    CFigure* AddRowsFigure(int hiddenBoxes = 0)
    {
        CFigProps props;
        props.Symbol = fx.AddRowsSymbol();
        props.HideText = hiddenBoxes;
        auto* rows = new CFigure(256, 1024, 512, 512, props, -1, 0, "One", "", CFigure::CreateArgs(), &fx.doc);
        fx.doc.AddFigWithId(rows);
        return rows;
    }

    QString WriteBitmap(const QString& name, int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const std::vector<BYTE> bmp = ImageToDib(image, 24, true);
        return WriteFile(name, QByteArray(reinterpret_cast<const char*>(bmp.data()), qsizetype(bmp.size())));
    }
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // The gallery that opens next gives its first symbol.
    static void PickFirstSymbolInNextGallery()
    {
        WhenModalShows<CSymbolGalleryDlg>([](CSymbolGalleryDlg& dlg) {
            CRect cell;
            ASSERT_TRUE(dlg.Grid()->GetCellRect(0, cell));
            QTest::mouseClick(dlg.Grid()->viewport(), Qt::LeftButton, {},
                              QPoint(cell.CenterPoint().x, cell.CenterPoint().y));
            QTest::mouseClick(GetDlgItem(&dlg, IDOK), Qt::LeftButton);
        });
    }
    static void ClickItem(CFTabSheet& s, int id) { QTest::mouseClick(Item<QPushButton>(s, id), Qt::LeftButton); }
    // objectsOnly: only the objects are compared. A symbol taken from the
    // gallery stays in the document's symbol library (as Insert Symbol's
    // does) until it is purged unused, and applying a style lays out the
    // style menus; neither is an undoable change.
    void ExpectOneStepBackToSaved(bool objectsOnly = false)
    {
        EXPECT_EQ(Steps(), 1);
        fx.doc.UndoLastStep();
        if (objectsOnly)
            EXPECT_EQ(Objects(Text()), Objects(saved));
        else
            EXPECT_EQ(Text(), saved);
    }
    static std::string Objects(const std::string& text) { return text.substr(text.find("## Figures & Connectors")); }
};
} // namespace

// The gallery's symbol replaces the box's: its default size, a fresh fill,
// its fill rules and its connection points; the other figure keeps everything.
TEST_F(FigSourcesTest, SymbolFromGalleryReplacesTheShapeInOneStep)
{
    CTempProfile profile;
    GalleryFolder folder;
    a->m_props.m_fill.m_crColor1 = 0x0000FF;
    fx.doc.Select(a);
    Save();
    const std::string other = b->m_strText;
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "General");
        PickFirstSymbolInNextGallery();
        ClickItem(s, CFTabGeneral::IDC_FROM_GALLERY);
        EXPECT_TRUE(s.Button(ID_APPLY_NOW)->isEnabled());
        // A curved outline takes a border pattern as a straight one does.
        EXPECT_TRUE(Item(s, CFTabGeneral::IDC_PATTERN)->isEnabled());
        ShootPages(s, "FigProps_FromGallery");
        ClickButton(s, IDOK);
    });
    const int circle = fx.doc.m_figSymbols.FindByName("circle");
    ASSERT_GE(circle, 0);
    EXPECT_EQ(a->m_props.Symbol, circle);
    // A symbol free in its aspect snaps its width to the grid.
    EXPECT_NE(a->m_props.Behavior.high & 0x80, 0u);
    // The box had a symbol: its size is fitted to the circle's aspect.
    EXPECT_EQ(a->m_rect.Width(), 384);
    EXPECT_EQ(a->m_rect.Height(), 256);
    // The new symbol starts filled plain in the button-face colour.
    EXPECT_EQ(a->m_props.m_fill.m_nKind, 1);
    EXPECT_EQ(a->m_props.m_fill.m_crColor1, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(b->m_props.Symbol, fx.boxSymbol);
    EXPECT_EQ(b->m_strText, other);
    ExpectOneStepBackToSaved(true);
}

// A picture figure taking a gallery symbol loses its picture and gets a
// fill again.
TEST_F(FigSourcesTest, SymbolFromGalleryTurnsAPictureFigureIntoASymbolFigure)
{
    CTempProfile profile;
    GalleryFolder folder;
    a->m_props.m_fill.m_nKind = 0;
    fx.doc.Select(a);
    // The figure as a picture of its own first.
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "General");
        ChooseFileInNextDialog(WriteBitmap("pic2.bmp", 40, 20));
        ClickItem(s, CFTabGeneral::IDC_FROM_FILE);
        ClickButton(s, IDOK);
    });
    ASSERT_TRUE(a->HasPicture());
    EXPECT_EQ(a->m_props.m_fill.m_nKind, 0);
    Save();
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "General");
        EXPECT_FALSE(Item(s, CFTabGeneral::IDC_TEXT_COLOR)->isEnabled());
        PickFirstSymbolInNextGallery();
        ClickItem(s, CFTabGeneral::IDC_FROM_GALLERY);
        EXPECT_TRUE(Item(s, CFTabGeneral::IDC_TEXT_COLOR)->isEnabled());
        ClickButton(s, IDOK);
    });
    EXPECT_FALSE(a->HasPicture());
    EXPECT_EQ(a->m_props.Symbol, fx.doc.m_figSymbols.FindByName("circle"));
    EXPECT_EQ(a->m_props.m_fill.m_nKind, 1);
    EXPECT_EQ(a->m_props.m_fill.m_crColor1, GetSysColor(COLOR_BTNFACE));
    // Without a symbol before, the figure takes the symbol's own size.
    EXPECT_EQ(a->m_rect.Width(), 300);
    EXPECT_EQ(a->m_rect.Height(), 200);
    ExpectOneStepBackToSaved(true);
}

// A picture from a file keeps its aspect inside the figure's size.
TEST_F(FigSourcesTest, GraphicFromFileFitsThePictureIntoTheFigure)
{
    fx.doc.Select(a);
    Save();
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "General");
        ChooseFileInNextDialog(WriteBitmap("wide.bmp", 100, 25));
        ClickItem(s, CFTabGeneral::IDC_FROM_FILE);
        ClickButton(s, IDOK);
    });
    ASSERT_TRUE(a->HasPicture());
    EXPECT_EQ(a->m_rect.Width(), 512);
    EXPECT_EQ(a->m_rect.Height(), 128);
    EXPECT_FALSE(b->HasPicture());
    ExpectOneStepBackToSaved();
}

// A file that is no picture, and one whose header claims more pixels than
// a picture may have, are refused with their messages; nothing changes.
TEST_F(FigSourcesTest, DamagedAndHugeFilesAreRefusedWithTheirMessage)
{
    fx.doc.Select(a);
    Save();
    QByteArray huge(54, '\0');
    huge[0] = 'B';
    huge[1] = 'M';
    auto put32 = [&huge](int at, int32_t v) {
        for (int i = 0; i < 4; ++i)
            huge[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, 30000);
    put32(22, 30000);
    huge[26] = 1;
    huge[28] = 24;
    const QString hugePath = WriteFile("huge.bmp", huge);
    const QString junkPath = WriteFile("junk.bmp", QByteArray("this is not a picture at all"));
    // Pictures whose headers give them no size that can be drawn.
    const QString noWidthPath = WriteFile("nowidth.bmp", BitmapFile(-5, 4, 0, 16));
    const QString noFramePath = WriteFile("noframe.emf", EnhancedMetafile({0, 0, -5, -5}));
    const int result = RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "General");
        const struct {
            QString path;
            const char* message;
        } damaged[] = {
            {junkPath, "Unable to open the file or to recognize it as a supported graphics format."},
            {noWidthPath, "Unable to open the file or to recognize it as a supported graphics format."},
            {noFramePath, "Error loading metafile.  Make sure the file exists and that it is a valid enhanced "
                          "metafile or placeable Windows-standard metafile."},
        };
        for (const auto& d : damaged) {
            const size_t shown = prompt.shown.size();
            ChooseFileInNextDialog(d.path);
            ClickItem(s, CFTabGeneral::IDC_FROM_FILE);
            ASSERT_EQ(prompt.shown.size(), shown + 1) << d.path.toStdString();
            EXPECT_EQ(prompt.shown.back().text, d.message) << d.path.toStdString();
        }
        ChooseFileInNextDialog(hugePath);
        ClickItem(s, CFTabGeneral::IDC_FROM_FILE);
        EXPECT_EQ(prompt.shown.back().text, "This picture is too large to use (30000 x 30000 pixels). Pictures of "
                                            "up to 64 megapixels can be used.");
        EXPECT_FALSE(s.Button(ID_APPLY_NOW)->isEnabled());
        ClickButton(s, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Text(), saved);
    EXPECT_EQ(Steps(), 0);
}

// The clipboard button follows the clipboard: off without a picture, and a
// bitmap on it becomes the figure's picture.
TEST_F(FigSourcesTest, GraphicFromClipboardNeedsAPictureOnTheClipboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("words only");
    fx.doc.Select(a);
    Save();
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "General");
        EXPECT_FALSE(Item(s, CFTabGeneral::IDC_FROM_CLIPBOARD)->isEnabled());
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::red);
        clipboard->setImage(image);
        // The page looks again when it is shown again.
        ShowPage(s, "Text");
        ShowPage(s, "General");
        ASSERT_TRUE(Item(s, CFTabGeneral::IDC_FROM_CLIPBOARD)->isEnabled());
        ClickItem(s, CFTabGeneral::IDC_FROM_CLIPBOARD);
        ClickButton(s, IDOK);
    });
    clipboard->clear();
    ASSERT_TRUE(a->HasPicture());
    EXPECT_EQ(a->m_rect.Width(), a->m_rect.Height());
    ExpectOneStepBackToSaved();
}

// A picture on the clipboard that cannot be drawn (a zero-width bitmap, a
// metafile with an empty frame) is not taken: the user is told, and the
// figure keeps what it had.
TEST_F(FigSourcesTest, GraphicFromClipboardRefusesADamagedPicture)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    fx.doc.Select(a);
    Save();
    const struct {
        const char* mime;
        QByteArray bytes;
    } damaged[] = {{"image/bmp", BitmapFile(0, 4, 24)}, {"image/emf", EnhancedMetafile({0, 0, 0, 0})}};
    const int result = RunProps(false, [&](CFTabSheet& s) {
        for (const auto& d : damaged) {
            auto* data = new QMimeData;
            data->setData(d.mime, d.bytes);
            clipboard->setMimeData(data);
            ShowPage(s, "Text");
            ShowPage(s, "General");
            ASSERT_TRUE(Item(s, CFTabGeneral::IDC_FROM_CLIPBOARD)->isEnabled()) << d.mime;
            const size_t shown = prompt.shown.size();
            ClickItem(s, CFTabGeneral::IDC_FROM_CLIPBOARD);
            ASSERT_EQ(prompt.shown.size(), shown + 1) << d.mime;
            EXPECT_EQ(prompt.shown.back().text, "Unable to paste from the clipboard") << d.mime;
            EXPECT_FALSE(s.Button(ID_APPLY_NOW)->isEnabled()) << d.mime;
        }
        ClickButton(s, IDOK);
    });
    clipboard->clear();
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(a->HasPicture());
    EXPECT_EQ(Text(), saved);
    EXPECT_EQ(Steps(), 0);
}

// A gallery symbol taken for a style goes into the document's symbols;
// when the change is not kept, closing the styles sheet leaves no unused
// symbol behind, while a style that took it keeps it.
TEST_F(FigSourcesTest, ClosedStylesSheetLeavesNoUnusedGallerySymbol)
{
    CTempProfile profile;
    GalleryFolder folder;
    RemindStyles = 0;
    CFigStyle box;
    box.m_strName = "Box";
    box.m_props.Symbol = fx.boxSymbol;
    ASSERT_TRUE(fx.doc.AddNewFigStyle(box));
    const int symbols = fx.doc.m_figSymbols.GetCount();
    for (int answer : {IDNO, IDYES}) {
        prompt.QueueAnswer(answer);   // keep the change when the sheet closes?
        QTimer::singleShot(0, [&] {
            auto* sheet = qobject_cast<CFSTabSheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            ShowPage(*sheet, "General");
            PickFirstSymbolInNextGallery();
            ClickItem(*sheet, CFTabGeneral::IDC_FROM_GALLERY);
            EXPECT_GE(fx.doc.m_figSymbols.FindByName("circle"), 0);
            ClickButton(*sheet, IDCANCEL);
            if (sheet->isVisible())
                sheet->reject();
        });
        RunFigStyleSheet(fx.doc, false, fx.doc.m_figStyles.FindByName("Box"), nullptr);
        EXPECT_EQ(fx.doc.m_figSymbols.FindByName("circle") >= 0, answer == IDYES) << answer;
    }
    EXPECT_EQ(fx.doc.m_figSymbols.GetCount(), symbols + 1);
    EXPECT_EQ(fx.doc.m_figStyles.GetAt(fx.doc.m_figStyles.FindByName("Box"))->m_props.Symbol,
              fx.doc.m_figSymbols.FindByName("circle"));
}

// A new style still under its proposed name takes the picture file's title,
// cut to the 30 characters of a style name and made unique.
TEST_F(FigSourcesTest, NewStyleIsNamedAfterItsPictureFile)
{
    CFigStyle taken;
    taken.m_strName = "A rather long picture file tit";
    taken.m_props.Symbol = fx.boxSymbol;
    ASSERT_TRUE(fx.doc.AddNewFigStyle(taken));
    const QString path = WriteBitmap("A rather long picture file title here.bmp", 30, 30);
    CFSTabSheet sheet(false, fx.doc, -1, nullptr);
    RunOpen(sheet, [&](CFTabSheet& s) {
        auto& styles = static_cast<CFSTabSheet&>(s);
        QTimer::singleShot(0, [] {
            if (auto* dlg = qobject_cast<CStyleNameDlg*>(QApplication::activeModalWidget()))
                QTest::mouseClick(GetDlgItem(dlg, IDOK), Qt::LeftButton);
        });
        QTest::mouseClick(styles.Panel()->Button(IDC_STYLE_NEW), Qt::LeftButton);
        ShowPage(s, "General");
        ChooseFileInNextDialog(path);
        ClickItem(s, CFTabGeneral::IDC_FROM_FILE);
        EXPECT_EQ(styles.Panel()->List()->currentItem()->text(), "A rather long picture file t 1");
        ShootPages(s, "FigStyles_FromFile");
        ClickButton(s, IDOK);
        ClickButton(s, IDCANCEL);
    });
    const int index = fx.doc.m_figStyles.FindByName("A rather long picture file t 1");
    ASSERT_GE(index, 0);
    EXPECT_TRUE(fx.doc.m_figStyles.GetAt(index)->m_props.HasGraphic());
}

// A style given from a file the picture a figure already shows stores it
// once: the style takes the figure's block, with two uses, and the block
// stays while either shows it.
TEST_F(FigSourcesTest, StylePictureAFigureShowsIsStoredOnce)
{
    CFigStyle taken;
    taken.m_strName = "Boxed";
    taken.m_props.Symbol = fx.boxSymbol;
    ASSERT_TRUE(fx.doc.AddNewFigStyle(taken));
    const int index = fx.doc.m_figStyles.FindByName("Boxed");
    const QString path = WriteBitmap("blue.bmp", 30, 30);
    ASSERT_TRUE(OnInsertGraphic(fx.doc, [&](ImportDialogRequest& r) {
        r.path = path;
        return true;
    }));
    CFigure* shown = nullptr;
    fx.doc.ForEachFigure([&](CFigure* f) {
        if (f->HasPicture())
            shown = f;
    });
    ASSERT_NE(shown, nullptr);
    const HGLOBAL block = shown->m_props.Graphic;
    const size_t oneBlock = GlobalMemoryInUse();
    CFSTabSheet sheet(false, fx.doc, index, nullptr);
    RunOpen(sheet, [&](CFTabSheet& s) {
        ShowPage(s, "General");
        ChooseFileInNextDialog(path);
        ClickItem(s, CFTabGeneral::IDC_FROM_FILE);
        ClickButton(s, IDOK);
        ClickButton(s, IDCANCEL);
    });
    EXPECT_EQ(fx.doc.m_figStyles.GetAt(index)->m_props.Graphic, block);
    EXPECT_EQ(fx.doc.m_graphics.GetUses(block), 2);
    EXPECT_EQ(GlobalMemoryInUse(), oneBlock);
    fx.doc.DeleteFig(shown, false);
    EXPECT_EQ(fx.doc.m_graphics.GetUses(block), 1);
    EXPECT_EQ(GlobalMemoryInUse(), oneBlock);
}

// Three text boxes: the spin runs 1 to 3, bold on box 2 writes only box 2's
// prefix, and the text typed there becomes the second section.
TEST_F(FigSourcesTest, BoxModeFormatsAndTextsOneBox)
{
    CFigure* rows = AddRowsFigure();
    fx.doc.Select(rows);
    Save();
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Text");
        auto* spin = Item<QSpinBox>(s, CFTabText::IDC_BOX_SPIN);
        EXPECT_EQ(spin->maximum(), 3);
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_Up);
        EXPECT_EQ(static_cast<CFTabText*>(s.ActivePage())->CurrentBox(), 1);
        Click(Item(s, CFTabText::IDC_BOLD));
        TypeInto(Item(s, CFTabText::IDC_TEXT), "Two");
        ShootPages(s, "FigProps_BoxMode");
        ClickButton(s, IDOK);
    });
    std::string box0, box1, box2;
    ExtractSubStringByDelim(rows->m_strSecondText, "\\sect ", 0, box0);
    ExtractSubStringByDelim(rows->m_strSecondText, "\\sect ", 1, box1);
    ExtractSubStringByDelim(rows->m_strSecondText, "\\sect ", 2, box2);
    EXPECT_EQ(box0, "");
    EXPECT_NE(box1.find("\\b"), std::string::npos) << rows->m_strSecondText;
    EXPECT_EQ(box2, "");
    EXPECT_EQ(rows->m_props.m_font.m_lf.lfWeight, CFigProps().m_font.m_lf.lfWeight);
    EXPECT_EQ(rows->m_strText, "One\\sect Two");
    ExpectOneStepBackToSaved();
}

// A right click on a figure's third text box opens its Text page on that box.
TEST_F(FigSourcesTest, TextPageOpensOnTheBoxRightClicked)
{
    CMainFrame frame;
    CKavoView* view = ShowInFrame(frame);
    CFigure* rows = AddRowsFigure();
    GetContextMenuSeams().showMenu = [](const ContextMenu&, const CPoint&) {};
    ShowContextMenu(*view, view->LogicalPtToClient(CPoint(512, 1450)));
    ASSERT_TRUE(rows->m_bSelected);
    bool shown = false;
    WhenModalShows<CFPTabSheet>([&](CFPTabSheet& s) {
        shown = true;
        ShowPage(s, "Text");
        EXPECT_EQ(static_cast<CFTabText*>(s.ActivePage())->CurrentBox(), 2);
        ClickButton(s, IDCANCEL);
    });
    RunFigPropSheet(fx.doc, false, &frame);
    ResetContextMenuSeams();
    EXPECT_TRUE(shown);
}

// A size typed into the size field and committed with Enter is taken (its
// leading number) and keeps the sheet open on the field; the next Enter,
// with nothing edited, closes it. Apply takes a size the same way. Each
// size stored is the negative height, one undo step back to the saved text.
TEST_F(FigSourcesTest, EnterInTheSizeFieldTakesTheSizeAndKeepsTheSheetOpen)
{
    CMainFrame frame;
    ShowInFrame(frame);
    fx.doc.Select(a);
    for (const bool apply : {false, true}) {
        SCOPED_TRACE(apply);
        Save();
        bool shown = false;
        WhenModalShows<CFPTabSheet>([&](CFPTabSheet& s) {
            shown = true;
            // Keys reach the window the user works in.
            QApplication::setActiveWindow(&s);
            ShowPage(s, "Text");
            auto* size = Item<QComboBox>(s, CFTabText::IDC_SIZE);
            TypeInto(size, "14 pt");
            if (apply) {
                ClickButton(s, ID_APPLY_NOW);
                EXPECT_EQ(a->m_props.m_font.m_lf.lfHeight, -14);
                ClickButton(s, IDCANCEL);
                return;
            }
            QTest::keyClick(size, Qt::Key_Return);
            EXPECT_TRUE(s.isVisible());
            EXPECT_TRUE(prompt.shown.empty());
            EXPECT_EQ(size->currentText(), "14");
            EXPECT_TRUE(size->hasFocus());
            QCoreApplication::processEvents();
            QTest::keyClick(size, Qt::Key_Return);
            EXPECT_FALSE(s.isVisible());
        });
        RunFigPropSheet(fx.doc, false, &frame);
        EXPECT_TRUE(shown);
        EXPECT_EQ(a->m_props.m_font.m_lf.lfHeight, -14);
        ExpectOneStepBackToSaved();
    }
}

// Hidden shows and sets the bit of the box shown; a font size outside 4 to
// 128 is refused with message 644 and keeps the sheet open.
TEST_F(FigSourcesTest, HiddenFollowsTheBoxAndSizesAreChecked)
{
    CFigure* rows = AddRowsFigure(4);   // the third box hidden
    fx.doc.Select(rows);
    Save();
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Text");
        auto* hidden = Item<QCheckBox>(s, CFTabText::IDC_HIDDEN);
        EXPECT_FALSE(hidden->isChecked());
        auto* spin = Item<QSpinBox>(s, CFTabText::IDC_BOX_SPIN);
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_Up);
        Click(hidden);
        QTest::keyClick(spin, Qt::Key_Up);
        EXPECT_TRUE(hidden->isChecked());
        auto* size = Item<QComboBox>(s, CFTabText::IDC_SIZE);
        TypeInto(size, "200");
        ClickButton(s, IDOK);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, "Enter a valid font size between 4 and 128");
        EXPECT_TRUE(s.isVisible());
        TypeInto(size, "12");
        ClickButton(s, IDOK);
    });
    EXPECT_EQ(rows->m_props.HideText, 6);
}

// A text past 4095 characters is refused with "Text is too long" and keeps
// the sheet open on the Text page.
TEST_F(FigSourcesTest, TooLongTextIsRefused)
{
    fx.doc.Select(a);
    Save();
    const int result = RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Text");
        QGuiApplication::clipboard()->setText(QString(4100, 'x'));
        auto* edit = Item<QPlainTextEdit>(s, CFTabText::IDC_TEXT);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        ClickButton(s, IDOK);
        ASSERT_TRUE(s.isVisible());
        ASSERT_FALSE(prompt.shown.empty());
        EXPECT_EQ(prompt.shown.back().text, "Text is too long");
        ClickButton(s, IDCANCEL);
    });
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Text(), saved);
}

// The font dialog works in screen pixels; the figure keeps points: 14
// points chosen come back as 14.
TEST_F(FigSourcesTest, FontDialogRoundTripsPoints)
{
    a->m_props.m_font.m_lf.lfWeight = 400;
    fx.doc.Select(a);
    Save();
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Text");
        WhenModalShows<CNoColorFontDialog>([](CNoColorFontDialog& dlg) {
            QFont font = dlg.currentFont();
            font.setPointSize(14);
            dlg.setCurrentFont(font);
            QTest::mouseClick(dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        ClickItem(s, CFTabText::IDC_FONT_DIALOG);
        EXPECT_EQ(qobject_cast<QComboBox*>(Item(s, CFTabText::IDC_SIZE))->currentText(), "14");
        // A font of normal weight stays plain.
        EXPECT_FALSE(Item<QCheckBox>(s, CFTabText::IDC_BOLD)->isChecked());
        ClickButton(s, IDOK);
    });
    EXPECT_EQ(a->m_props.m_font.m_lf.lfHeight, -14);
    EXPECT_EQ(a->m_props.m_font.m_lf.lfWeight, 0);  // not bold
    ExpectOneStepBackToSaved();
}

// The width list's entries set the border width, shown in the number field.
TEST_F(FigSourcesTest, BorderWidthListSetsTheWidth)
{
    fx.doc.Select(a);
    Save();
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "General");
        auto* list = Item<CLineWidthButton>(s, CFTabGeneral::IDC_WIDTH_LIST);
        ASSERT_NE(list, nullptr);
        QTest::mousePress(list, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(list->Popup() && list->Popup()->isVisible());
        const QPoint at = list->Popup()->ItemRect(kPaletteFirstId + 3).center();
        QTest::mouseMove(list->Popup(), at);
        QTest::mouseClick(list->Popup(), Qt::LeftButton, {}, at);
        EXPECT_EQ(Item<CNumEdit>(s, CFTabGeneral::IDC_BORDER_WIDTH)->text(), "5");
        ClickButton(s, IDOK);
    });
    EXPECT_EQ(a->m_props.BorderWidth, 5);
    EXPECT_NE(b->m_props.BorderWidth, 5);
    ExpectOneStepBackToSaved();
}

// Help and F1 open the topic of the sheet's kind.
TEST_F(FigSourcesTest, HelpOpensTheTopicOfTheSheet)
{
    std::vector<uint32_t> topics;
    SetHelpHandler([&](uint32_t context) { topics.push_back(context); });
    fx.doc.Select(a);
    RunProps(false, [&](CFTabSheet& s) {
        ClickButton(s, IDHELP);
        QTest::keyClick(&s, Qt::Key_F1);
        ClickButton(s, IDCANCEL);
    });
    CFSTabSheet styles(true, fx.doc, -1, nullptr);
    RunOpen(styles, [&](CFTabSheet& s) { ClickButton(s, IDHELP); });
    EXPECT_EQ(topics, (std::vector<uint32_t>{306, 306, 307}));
}

// The styles sheet offers the one selected figure: its size as the style's
// default size, its symbol as the style's shape and its text as the
// default text.
TEST_F(FigSourcesTest, StyleTakesSizeShapeAndTextFromTheSelectedFigure)
{
    CFigStyle bare;
    bare.m_strName = "Bare Style";
    ASSERT_TRUE(fx.doc.AddNewFigStyle(bare));
    const int style = fx.doc.m_figStyles.FindByName("Bare Style");
    fx.doc.Select(a);
    const int remind = RemindStyles;
    RemindStyles = 1;
    // The hint comes first; its box turns it off for good. The sheet
    // follows once it is closed.
    auto work = [&](CFSTabSheet& s) {
        ShowPage(s, "General");
        ClickItem(s, CFTabGeneral::IDC_SIZE_FROM_SELECTED);
        EXPECT_EQ(Item<CNumEdit>(s, CFTabGeneral::IDC_WIDTH)->text(), "2 in");
        ClickItem(s, CFTabGeneral::IDC_FROM_SELECTED);
        ShowPage(s, "Text");
        ClickItem(s, CFTabText::IDC_FROM_SELECTED);
        EXPECT_EQ(Item<QPlainTextEdit>(s, CFTabText::IDC_TEXT)->toPlainText(), "Alpha");
        ShowPage(s, "Fill");
        Click(Item(s, CFTabFill::IDC_LINEAR));
        auto* angles = Item<CTextDropButton>(s, CFTabFill::IDC_ANGLE_LIST);
        QTest::mousePress(angles, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(angles->Popup() && angles->Popup()->isVisible());
        const QPoint at = angles->Popup()->ItemRect(kPaletteFirstId + 2).center();
        QTest::mouseMove(angles->Popup(), at);
        QTest::mouseClick(angles->Popup(), Qt::LeftButton, {}, at);
        EXPECT_EQ(Item<CNumEdit>(s, CFTabFill::IDC_ANGLE)->text(), "90");
        ShootPages(s, "FigStyles_FromSelected");
        ClickButton(s, IDOK);
        ClickButton(s, IDCANCEL);
    };
    WhenModalShows<CHintDlg>([work](CHintDlg& hint) {
        WhenModalShows<CFSTabSheet>(work);
        QTest::mouseClick(hint.findChild<QCheckBox*>(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(GetDlgItem(&hint, IDOK), Qt::LeftButton);
    });
    RunFigStyleSheet(fx.doc, false, style, nullptr);
    EXPECT_EQ(RemindStyles, 0);
    RemindStyles = remind;
    const CFigStyle* s = fx.doc.m_figStyles.GetAt(style);
    EXPECT_EQ(s->Width, 512);
    EXPECT_EQ(s->Height, 256);
    EXPECT_EQ(s->m_props.Symbol, fx.boxSymbol);
    EXPECT_EQ(s->DefaultText, "Alpha");
    EXPECT_EQ(s->m_props.m_fill.m_nKind, 2);
    EXPECT_EQ(s->m_props.m_fill.m_nAngle, 90);
}

// Binding a figure whose look differs from its style asks; Yes gives it
// the style's look, so that OK changes the fill to the style's.
TEST_F(FigSourcesTest, BindingADifferentFigureOffersTheStylesLook)
{
    CFigStyle green;
    green.m_strName = "Green";
    green.m_props.Symbol = fx.boxSymbol;
    green.m_props.m_fill.m_crColor1 = 0x00FF00;
    ASSERT_TRUE(fx.doc.AddNewFigStyle(green));
    a->m_nStyle = fx.doc.m_figStyles.FindByName("Green");
    a->m_props.BindToStyle = 0;
    fx.doc.Select(a);
    Save();
    prompt.QueueAnswer(IDYES);
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "General");
        Click(Item(s, CFTabGeneral::IDC_BIND));
        ASSERT_FALSE(prompt.shown.empty());
        EXPECT_EQ(prompt.shown.back().text.rfind("The properties for this object differ from the base style.", 0), 0u);
        ClickButton(s, IDOK);
    });
    EXPECT_EQ(a->m_props.BindToStyle, 1);
    EXPECT_EQ(a->m_props.m_fill.m_crColor1, 0x00FF00u);
    ExpectOneStepBackToSaved(true);
}

// A figure that already looks like its style is bound without a question.
TEST_F(FigSourcesTest, BindingAFigureThatLooksLikeItsStyleAsksNothing)
{
    CFigStyle same;
    same.m_strName = "Same";
    same.m_props = a->m_props;
    ASSERT_TRUE(fx.doc.AddNewFigStyle(same));
    a->m_nStyle = fx.doc.m_figStyles.FindByName("Same");
    a->m_props.BindToStyle = 0;
    fx.doc.Select(a);
    Save();
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "General");
        Click(Item(s, CFTabGeneral::IDC_BIND));
        EXPECT_TRUE(prompt.shown.empty());
        ClickButton(s, IDOK);
    });
    EXPECT_EQ(a->m_props.BindToStyle, 1);
}

// One figure's sheet opens beside the figure, not over it, and on the screen.
TEST_F(FigSourcesTest, PropertiesOpenBesideTheFigure)
{
    CMainFrame frame;
    CKavoView* view = ShowInFrame(frame);
    fx.doc.Select(a);
    ASSERT_EQ(GetActiveKavoView(), view);
    const auto onScreen = [&] {
        const CRect client = view->LogicalRectToClient(a->m_rect);
        return QRect(view->viewport()->mapToGlobal(QPoint(client.left, client.top)), QSize(client.Width(), client.Height()));
    };
    // The test's screen is small: the window is moved so that the figure
    // stands near the screen's bottom left, with room beside it.
    frame.move(frame.pos() + QPoint(30, 570) - onScreen().bottomLeft());
    const QRect figure = onScreen();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    bool shown = false;
    WhenModalShows<CFPTabSheet>([&](CFPTabSheet& s) {
        shown = true;
        EXPECT_FALSE(s.frameGeometry().intersects(figure));
        EXPECT_TRUE(screen.contains(s.frameGeometry()));
        ClickButton(s, IDCANCEL);
    });
    RunFigPropSheet(fx.doc, false, &frame);
    EXPECT_TRUE(shown);
}

// Behind one picture figure only no fill or a solid colour can be chosen;
// the gradient controls and the presets are off. Nor does a picture take
// the text behaviours: the text groups, the expansion groups, "Keep sized
// to text" and "Automatic text scaling" are off.
TEST_F(FigSourcesTest, PictureFigureOffersOnlyNoFillOrSolid)
{
    fx.doc.Select(a);
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "General");
        ChooseFileInNextDialog(WriteBitmap("pic3.bmp", 40, 20));
        ClickItem(s, CFTabGeneral::IDC_FROM_FILE);
        ClickButton(s, IDOK);
    });
    ASSERT_TRUE(a->HasPicture());
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "Fill");
        const struct {
            int id;
            bool enabled;
        } items[] = {
            {CFTabFill::IDC_NO_FILL, true},     {CFTabFill::IDC_SOLID, true},    {CFTabFill::IDC_FILL_COLOR, true},
            {CFTabFill::IDC_LINEAR, false},     {CFTabFill::IDC_ELLIPTICAL, false}, {CFTabFill::IDC_FROM, false},
            {CFTabFill::IDC_GAMMA, false},      {CFTabFill::IDC_PRESETS, false}, {CFTabFill::IDC_BELL, false},
        };
        for (const auto& item : items)
            EXPECT_EQ(Item(s, item.id)->isEnabled(), item.enabled) << item.id;
        ShowPage(s, "Behaviors");
        for (int id : {CFTabBehaviors::IDC_PREVENT, CFTabBehaviors::IDC_EXPAND_V, CFTabBehaviors::IDC_RIGHT,
                       CFTabBehaviors::IDC_DOWN})
            EXPECT_FALSE(Item(s, id)->isEnabled()) << id;
        auto* list = Item<CCheckListCtrl>(s, CFTabBehaviors::IDC_CHECKS);
        for (int i = 0; i < CFTabBehaviors::kItems; ++i)
            EXPECT_EQ(list->IsItemEnabled(i), i != 8 && i != 10) << i;
        s.reject();
    });
}

// A picture has no text or border: once the figure takes one from a file,
// the text and border buttons go off with their labels, the fill with its
// label stays on.
TEST_F(FigSourcesTest, PictureTurnsTheBorderAndTextLabelsOff)
{
    fx.doc.Select(a);
    RunProps(false, [&](CFTabSheet& s) {
        ShowPage(s, "General");
        auto labelOf = [&](int id) -> QLabel* {
            QWidget* control = Item(s, id);
            for (QLabel* label : s.ActivePage()->findChildren<QLabel*>())
                if (label->buddy() == control)
                    return label;
            ADD_FAILURE() << "no label for " << id;
            return nullptr;
        };
        const int offWithPicture[] = {CFTabGeneral::IDC_TEXT_COLOR, CFTabGeneral::IDC_BORDER_COLOR,
                                      CFTabGeneral::IDC_WIDTH_LIST, CFTabGeneral::IDC_PATTERN};
        for (const bool picture : {false, true}) {
            SCOPED_TRACE(picture);
            if (picture) {
                ChooseFileInNextDialog(WriteBitmap("pic.bmp", 40, 20));
                ClickItem(s, CFTabGeneral::IDC_FROM_FILE);
            }
            for (int id : offWithPicture) {
                EXPECT_EQ(Item(s, id)->isEnabled(), !picture) << id;
                if (QLabel* label = labelOf(id)) {
                    EXPECT_EQ(label->isEnabled(), !picture) << id;
                }
            }
            EXPECT_TRUE(labelOf(CFTabGeneral::IDC_FILL_COLOR)->isEnabled());
        }
        s.reject();
    });
}

// The default size "From Selected" needs only a selected object when the
// styles sheet opens; for "<All>" it gives every figure style that size.
TEST_F(FigSourcesTest, DefaultSizeFromSelectedServesAllStylesToo)
{
    for (const char* name : {"First", "Second"}) {
        CFigStyle style;
        style.m_strName = name;
        style.m_props.Symbol = fx.boxSymbol;
        style.Width = 128;
        style.Height = 96;
        ASSERT_TRUE(fx.doc.AddNewFigStyle(style));
    }
    const int first = fx.doc.m_figStyles.FindByName("First");
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        fx.doc.ClearSelection();
        if (selected)
            fx.doc.Select(a);
        CFSTabSheet sheet(false, fx.doc, first, nullptr);
        sheet.Data().sample = SampleFromSelection(fx.doc, false);
        RunOpen(sheet, [&](CFTabSheet& s) {
            QListWidget* list = static_cast<CFSTabSheet&>(s).Panel()->List();
            const auto rows = list->findItems("<All>", Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows[0]).center());
            ShowPage(s, "General");
            auto* button = Item(s, CFTabGeneral::IDC_SIZE_FROM_SELECTED);
            EXPECT_EQ(button->isEnabled(), selected);
            if (selected) {
                ClickItem(s, CFTabGeneral::IDC_SIZE_FROM_SELECTED);
                ClickButton(s, IDOK);
            }
            ClickButton(s, IDCANCEL);
        });
    }
    for (const char* name : {"First", "Second"}) {
        const CFigStyle* style = fx.doc.m_figStyles.GetAt(fx.doc.m_figStyles.FindByName(name));
        EXPECT_EQ(style->Width, 512) << name;
        EXPECT_EQ(style->Height, 256) << name;
    }
}

// A label that takes a style by "Based on style" keeps its flag words; one
// attached to a figure keeps the alignment its place gave it too, a free
// one takes the style's.
TEST_F(FigSourcesTest, AttachedLabelKeepsItsAlignmentUnderANewStyle)
{
    CFigProps props;
    props.TextColor = RGB(200, 0, 0);
    props.TextFormat = 0x41;
    fx.doc.m_figStyles.AddFigStyle(&props, "Red label", 1, 1, 1, "", "", 300, 100, "", "", nullptr, 0, "");
    const int red = fx.doc.m_figStyles.GetCount() - 1;
    for (const bool attached : {true, false}) {
        SCOPED_TRACE(attached);
        CFigure* label = fx.AddBox(2000, 2000, 300, 100, attached ? "Pinned" : "Free");
        label->m_bLabel = 1;
        label->m_props.TextFormat = 0x14;
        if (attached) {
            ASSERT_TRUE(fx.doc.AttachLblAsFigLbl(label, a, 8, false));
        }
        const CFigProps own = label->m_props;
        fx.doc.ClearSelection();
        fx.doc.Select(label);
        Save();
        RunProps(true, [&](CFTabSheet& s) {
            ShowPage(s, "General");
            ChooseInComboList(Item<QComboBox>(s, CFTabGeneral::IDC_BASED_ON), "Red label");
            ClickButton(s, IDOK);
        });
        EXPECT_EQ(label->m_nStyle, red);
        EXPECT_EQ(label->m_props.TextColor, RGB(200, 0, 0));
        EXPECT_EQ(label->m_props.TextFormat, attached ? own.TextFormat : WORD(0x41));
        // Its flag words stay its own (those that follow the alignment aside).
        EXPECT_EQ(label->m_props.Behavior.low & ~DWORD(0x3F), own.Behavior.low & ~DWORD(0x3F));
        EXPECT_EQ(label->m_props.Behavior.high, own.Behavior.high);
        ExpectOneStepBackToSaved();
    }
}
