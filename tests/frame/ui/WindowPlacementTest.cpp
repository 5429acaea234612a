// Every window the program opens, opened from its owner as the user opens it,
// with the main window at the screen's middle, at its top-left corner and
// running off its bottom-right corner: the window lies on the screen; a
// centred dialog stands over its owner's window; a popup touches its button;
// a window whose place a rule gives stands there when that place is on the
// screen. Each ends cancelled, the diagram as it was.
#include "PlacedMainWindow.h"
#include "app/ui/CSplashWnd.h"
#include "app/ui/CUpdateReminderDlg.h"
#include "controls/CColorDropButton.h"
#include "controls/CDropPaletteButton.h"
#include "controls/CPlacedColorDialog.h"
#include "controls/PaletteLayout.h"
#include "dialogs/CChooseStyleDlg.h"
#include "dialogs/CColorSchemeDlg.h"
#include "dialogs/CGraphicExportDlg.h"
#include "dialogs/CHyperlinkDlg.h"
#include "dialogs/CPreviewFileDialog.h"
#include "dialogs/CSaveHtmlDlg.h"
#include "dialogs/CStyleNameDlg.h"
#include "dialogs/UpdateQueryDlg.h"
#include "dialogs/diagram/ScaleDiagramDlg.h"
#include "dialogs/page/CPageDlg.h"
#include "dialogs/wizard/CWizardSheet.h"
#include "fileformat/ui/CKavoFileDialog.h"
#include "frame/ui/CStyleBar.h"
#include "graphics/DrawHelpers.h"
#include "keyword/COverwriteQuestion.h"
#include "render/ExportFormats.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <ctime>

namespace {

// What the test saw of a window while it was up.
struct Seen {
    bool up = false;
    QRect frame;                 // the window, frame and all
    QRect owner;                 // a centred dialog's owner's window
    QRect button;                // a popup's button (or menu item)
    std::optional<QPoint> given; // where its own rule puts its frame
};

// A window's frame may stand a frame's width from where a rule or a button
// puts it (some rules place a window by its inside, and a window's frame is
// known only once it is up). A fault of the mapping between coordinates is
// far larger.
constexpr int kFrameSlack = 4;

QRect WindowOf(const QWidget& w)
{
    return w.parentWidget() ? w.parentWidget()->window()->frameGeometry() : QRect();
}

// Where the main window's keep-inside rule puts a window of that size whose
// corner is asked for at `at`.
QPoint KeptInMainWindow(const QPoint& at, const QSize& size)
{
    CRect rc(at.x(), at.y(), at.x() + size.width(), at.y() + size.height());
    KeepRectInMainWnd(rc);
    return QPoint(rc.left, rc.top);
}

// The palette's more entry ("..."): the plain one or a category's.
UINT MoreEntry(const CPaletteMenuBase* palette)
{
    for (UINT id = kMoreId; id <= kMoreLastId; ++id)
        if (palette->ItemRect(id).isValid())
            return id;
    return 0;
}

class WindowPlacementTest : public PlacedMainWindow {
protected:
    struct Row {
        const char* name;
        WhenUp::Pick is;
        // The user's steps that open the window (and the windows on the way).
        std::function<void()> open;
        // What else is known of it while it is up: its owner, its button, its place.
        std::function<void(QWidget& window, const QRect& spot, Seen&)> see;
        // How the user ends it, where Cancel or Escape is not the way.
        std::function<void(QWidget& window)> close = nullptr;
        bool changes = false;   // what it was opened for changes the diagram
    };

    void BeforeStart() override
    {
        // A start long after the last update check shows the reminder.
        const std::string key = "Software\\Morlaven Software\\KAVO Diagrammer\\System";
        RegistrySetValue(HKEY_CURRENT_USER, key, "LastUpdateCheck", std::to_string(std::time(nullptr) - 31 * 86400));
        RegistrySetValue(HKEY_CURRENT_USER, key, "ChkUpReminderDays", "30");
        m_reminderWatch = std::make_unique<WhenUp>(Is<CUpdateReminderDlg>(), [this](QWidget& w, const QRect&) {
            m_reminder = {true, w.frameGeometry(), {}, {}, {}};
            static_cast<QDialog&>(w).reject();
        });
    }

    void Expect(const char* name, const Seen& s) const
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(s.up) << "never came up";
        const QRect screen = Screen();
        EXPECT_TRUE(screen.contains(s.frame)) << RectText(s.frame) << " off the screen " << RectText(screen);
        if (!s.owner.isEmpty()) {
            EXPECT_TRUE(s.owner.contains(s.frame.center()))
                << "centre of " << RectText(s.frame) << " not over its owner " << RectText(s.owner);
        }
        if (!s.button.isEmpty() && screen.contains(s.button)) {
            EXPECT_TRUE(s.frame.adjusted(-kFrameSlack, -kFrameSlack, kFrameSlack, kFrameSlack).intersects(s.button))
                << RectText(s.frame) << " away from its button " << RectText(s.button);
        }
        if (s.given && screen.contains(QRect(*s.given, s.frame.size()))) {
            const QPoint off = s.frame.topLeft() - *s.given;
            EXPECT_TRUE(std::abs(off.x()) <= kFrameSlack && std::abs(off.y()) <= kFrameSlack)
                << RectText(s.frame) << " not at its place " << s.given->x() << "," << s.given->y();
        }
    }

    // Opens the row's window, looks at it and cancels it.
    Seen Run(const Row& row)
    {
        Seen seen;
        WhenUp watch(row.is, [&](QWidget& w, const QRect& spot) {
            seen.up = true;
            seen.frame = w.frameGeometry();
            if (row.see)
                row.see(w, spot, seen);
            if (row.close)
                row.close(w);
            else if (auto* splash = qobject_cast<CSplashWnd*>(&w))
                QTest::mouseClick(splash, Qt::LeftButton);
            else if (auto* dialog = qobject_cast<QDialog*>(&w))
                dialog->reject();
            else
                w.close();
        });
        row.open();
        QApplication::processEvents();
        return seen;
    }

    // The rightmost drop button of the main window's bars that lies on the
    // screen: near its right edge where the main window runs off it.
    CDropPaletteButton* DropButtonNearTheRight() const
    {
        CDropPaletteButton* found = nullptr;
        for (CDropPaletteButton* b : Main()->findChildren<CDropPaletteButton*>())
            if (b->isVisible() && b->isEnabled() && !qobject_cast<CCategoryDropButton*>(b) &&
                Screen().contains(GlobalRect(b)) && (!found || GlobalRect(b).right() > GlobalRect(found).right()))
                found = b;
        return found;
    }
    CColorDropButton* ColorButton() const
    {
        for (CColorDropButton* b : Main()->findChildren<CColorDropButton*>())
            if (b->isVisible() && b->isEnabled())
                return b;
        return nullptr;
    }
    CStylePickerButton* StyleBarPicker() const
    {
        for (CStylePickerButton* b : Main()->StyleBar()->findChildren<CStylePickerButton*>())
            if (b->isVisible())
                return b;
        return nullptr;
    }

    std::unique_ptr<WhenUp> m_reminderWatch;
    Seen m_reminder;
};

} // namespace

TEST_P(WindowPlacementTest, EveryWindowOpensOnTheScreenAtItsPlace)
{
    // Started: the main window where the last run left it, and the update
    // reminder over no window of the program.
    const QPoint frameEdge = Main()->geometry().topLeft() - Main()->frameGeometry().topLeft();
    Seen restored{true, Main()->frameGeometry(), {}, {}, {}};
    restored.frame.moveTopLeft(m_restored.topLeft() - frameEdge);
    restored.given = MainRect().topLeft() - frameEdge;
    Expect("remembered main window", restored);
    Expect("update reminder", m_reminder);
    m_reminderWatch.reset();

    CRecordingPrompt prompt;   // messages answered, not shown
    QTemporaryDir out;
    const std::string exportDir = ExpDir;
    const int exportType = ExpType;
    const int wizard = UseWizard;
    ExpDir = out.path().toStdString();
    ExpType = EXPORT_EMF;
    UseWizard = 1;
    const auto updateQuestion = g_pfnKwUpdateDlg;
    InstallUpdateQueryDialog();   // as the program's start does
    const auto centred = [](QWidget& w, const QRect&, Seen& s) { s.owner = WindowOf(w); };
    QRect beside;   // a palette's button, or the menu item it drops from
    // The "..." entry of the button's palette.
    const auto chooseMore = [&](CDropPaletteButton* button) {
        ASSERT_NE(button, nullptr);
        QRect item;
        CPaletteMenuBase* palette = DropPalette(button, item);
        beside = GlobalRect(button);
        ASSERT_TRUE(palette && palette->isVisible());
        ClickEntry(palette, MoreEntry(palette));
    };
    // At the button's top-right corner, kept inside the main window.
    const auto keptAtButtonCorner = [&](QWidget& w, const QRect&, Seen& s) {
        s.given = KeptInMainWindow(beside.topRight() + QPoint(1, 0), w.frameGeometry().size());
    };

    const Row rows[] = {
        {"Page Setup", Is<CPageDlg>(), [&] { Menu("&File", "Pa&ge Setup..."); }, centred},
        {"Scale", Is<ScaleDiagramDlg>(), [&] { Menu("&Tools", "&Scale..."); }, centred},
        {"Hyperlink", Is<CHyperlinkDlg>(),
         [&] {
             SelectOnly(Box(0));
             Menu("F&igures", "Set Hyper&link");
         },
         centred},
        {"Apply Color Scheme", Is<CColorSchemeDlg>(),
         [&] {
             const std::string was = m_doc->m_strTemplate;
             m_doc->m_strTemplate = KAVO_RESOURCE_DIR "/Template/Flowchart.kvd";
             Main()->OnIdleUpdateCmdUI();
             Menu("&Tools", "Apply &Color Scheme...");
             m_doc->m_strTemplate = was;
         },
         centred},
        {"New Diagram wizard", Is<CWizardSheet>(),
         [&] {
             WhenUp templates(Is<CDiagramOpenDlg>(), [](QWidget& w, const QRect&) {
                 auto* name = w.findChild<QLineEdit*>("fileNameEdit");
                 ASSERT_NE(name, nullptr);
                 name->setFocus();
                 QTest::keyClicks(name, "Swim Lane Process.kvd");
                 QTest::keyClick(name, Qt::Key_Return);
             });
             Menu("&File", "&New...\tCtrl+N");
             EXPECT_TRUE(templates.Looked());
         },
         centred},
        {"Export Graphic options", Is<CGraphicExportDlg>(),
         [&] {
             WhenUp files(Is<CKavoFileDialog>(), [](QWidget& w, const QRect&) {
                 // A bitmap type asks for the options.
                 auto& dlg = static_cast<QFileDialog&>(w);
                 for (const QString& filter : dlg.nameFilters())
                     if (filter.startsWith("PNG"))
                         dlg.selectNameFilter(filter);
                 dlg.selectFile("d.png");
                 w.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Save)->click();
             });
             Menu("&File", "&Export Graphic...");
             EXPECT_TRUE(files.Looked());
         },
         centred},
        {"Style name", Is<CStyleNameDlg>(),
         [&] {
             FromSheet<CFSTabSheet>("F&igures", "&Styles...", [](CFSTabSheet& sheet) {
                 QAbstractButton* add = ButtonReading(sheet, "New");
                 ASSERT_NE(add, nullptr);
                 QTest::mouseClick(add, Qt::LeftButton);
             });
         },
         centred},
        {"Figure Symbol Gallery", Is<CFigureSymbolGalleryDlg>(), [&] { OpenFigureSymbolGallery(); }, centred},
        {"End Symbol Gallery", Is<CEndSymbolGalleryDlg>(), [&] { OpenEndSymbolGallery(); }, centred},
        {"Update question of Copy Styles From", Is<UpdateQueryDlg>(),
         [&] {
             // Another diagram with the same styles: each one asks.
             const QString path = m_folder.filePath("styles.kvd");
             QFile::copy(QStringLiteral(KAVO_RESOURCE_DIR "/Samples/InitialSample.kvd"), path);
             WhenUp files(Is<CKavoFileDialog>(), [path](QWidget& w, const QRect&) {
                 // Chosen as a click in the list chooses it (typing a path
                 // meets the name completer).
                 static_cast<QFileDialog&>(w).selectFile(path);
                 w.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open)->click();
             });
             Menu("&File", "&Copy Styles From...");
             EXPECT_TRUE(files.Looked());
         },
         centred,
         // None: no more questions, nothing replaced.
         [](QWidget& w) {
             QTest::mouseClick(static_cast<QAbstractButton*>(GetDlgItem(&w, UpdateQueryDlg::kNoneId)), Qt::LeftButton);
         },
         true},   // the copy draws the diagram's preview anew
        {"Palette of a bar button", Is<CPaletteMenuBase>(),
         [&] {
             SelectOnly(Box(0));
             CDropPaletteButton* button = DropButtonNearTheRight();
             ASSERT_NE(button, nullptr);
             DropPalette(button, beside);
         },
         [&](QWidget&, const QRect&, Seen& s) { s.button = beside; }},
        {"Style bar's category drop", [](QObject* o) { return dynamic_cast<QMenu*>(o) || dynamic_cast<CPaletteMenuBase*>(o); },
         [&] {
             CStylePickerButton* picker = StyleBarPicker();
             ASSERT_NE(picker, nullptr);
             beside = GlobalRect(picker);
             QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(5, 5));
         },
         [&](QWidget&, const QRect&, Seen& s) { s.button = beside; }},
        {"Colour dialog of a colour button", Is<CPlacedColorDialog>(),
         [&] {
             SelectOnly(Box(0));
             chooseMore(ColorButton());
         },
         keptAtButtonCorner},
        {"Style chooser of the style bar", Is<CChooseStyleDlg>(), [&] { chooseMore(StyleBarPicker()); },
         keptAtButtonCorner},
        {"Save HTML result list", Is<CSaveHtmlResultDlg>(),
         [&] {
             WhenUp options(Is<CSaveHtmlDlg>(), [](QWidget& w, const QRect&) {
                 QTest::mouseClick(static_cast<QAbstractButton*>(GetDlgItem(&w, IDOK)), Qt::LeftButton);
             });
             Menu("&File", "Save &HTML...");
             // The list stays up after the export, until OK.
             for (QWidget* w : QApplication::topLevelWidgets())
                 if (qobject_cast<CSaveHtmlResultDlg*>(w) && w->isVisible())
                     QTest::mouseClick(static_cast<QAbstractButton*>(GetDlgItem(w, IDOK)), Qt::LeftButton);
         },
         // Beside the main window where there is room, else over its edge.
         [&](QWidget&, const QRect&, Seen& s) {
             const QRect main = Main()->frameGeometry();
             s.given = QPoint(main.right() + 1, main.top());
             s.owner = main.adjusted(0, 0, s.frame.width(), 0);
         },
         // Looked at while the files are written: it is closed after.
         [](QWidget&) {}},
        {"Figure Properties beside the figure", Is<CFPTabSheet>(),
         [&] {
             SelectOnly(Box(0));
             Menu("F&igures", "&Properties...");
         },
         [&](QWidget& w, const QRect&, Seen& s) {
             const QRect object = OnScreen(Box(0)->m_rect);
             const QRect frame = w.frameGeometry();
             CRect rc(frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height());
             PositionDlgNearRect(rc, CRect(object.left(), object.top(), object.right() + 1, object.bottom() + 1));
             s.given = QPoint(rc.left, rc.top);
         }},
        {"Figure Properties at the right click", Is<CFPTabSheet>(),
         [&] {
             m_doc->ClearSelection();
             m_doc->Select(Box(0));
             m_doc->Select(Box(1));
             WhenUp menu(Is<QMenu>(), [](QWidget& w, const QRect&) {
                 auto& popup = static_cast<QMenu&>(w);
                 for (QAction* a : popup.actions())
                     if (a->text() == "Properties...") {
                         QTest::mouseClick(&popup, Qt::LeftButton, {}, popup.actionGeometry(a).center());
                         return;
                     }
                 QStringList texts;
                 for (QAction* a : popup.actions())
                     texts << a->text();
                 ADD_FAILURE() << "no Properties in the view's menu: " << texts.join('|').toStdString();
                 popup.close();
             });
             const QPoint at = At(Box(1)->m_rect.CenterPoint());
             beside = QRect(m_view->viewport()->mapToGlobal(at), QSize(1, 1));
             Mouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
             Mouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
             EXPECT_TRUE(menu.Looked());
         },
         [&](QWidget& w, const QRect&, Seen& s) { s.given = KeptInMainWindow(beside.topLeft(), w.frameGeometry().size()); }},
        {"Open file dialog", Is<CKavoFileDialog>(), [&] { Menu("&File", "&Open...\tCtrl+O"); },
         [&](QWidget& w, const QRect& spot, Seen& s) {
             // Qt places a dialog as it shows, over its owner's window: a
             // plain dialog of the size this one had then stands where Qt
             // put this one, and this one goes 80 right and 22 down of it.
             QDialog probe(w.parentWidget());
             probe.resize(spot.size());
             probe.show();
             s.given = probe.frameGeometry().topLeft() + QPoint(80, 22);
             probe.hide();
         }},
        {"Splash", Is<CSplashWnd>(), [&] { m_app->ShowSplash(); },
         // In the middle of the screen, wherever the screen stands.
         [](QWidget& w, const QRect&, Seen& s) {
             QRect middle(QPoint(), w.frameGeometry().size());
             middle.moveCenter(Screen().center());
             s.given = middle.topLeft();
         }},
    };
    for (const Row& row : rows) {
        const std::string before = DocText(*m_doc);
        const Seen seen = Run(row);
        Expect(row.name, seen);
        EXPECT_TRUE(DocText(*m_doc) == before || row.changes) << row.name << " changed the diagram";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << row.name;
        if (HasFatalFailure())
            break;
    }
    ExpDir = exportDir;
    ExpType = exportType;
    UseWizard = wizard;
    g_pfnKwUpdateDlg = updateQuestion;
}

INSTANTIATE_TEST_SUITE_P(MainWindowAt, WindowPlacementTest,
                         testing::Values(Corner::Middle, Corner::TopLeft, Corner::BottomRight),
                         [](const testing::TestParamInfo<Corner>& info) { return CornerName(info.param); });
