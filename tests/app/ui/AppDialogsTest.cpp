#include "common/TestSupport.h"
#include "controls/CFigPreviewWnd.h"
#include "core/Settings.h"
#include "controls/CBuddySpinCtrl.h"
#include "dialogs/CGraphicExportDlg.h"
#include "app/AppSeams.h"
#include "app/ui/CKavoDocList.h"
#include "app/ui/CKavoDocManager.h"
#include "dialogs/CMessageDlgs.h"
#include "controls/CRightClickListBox.h"
#include "dialogs/CStyleNameDlg.h"
#include "app/ui/CUpdateReminderDlg.h"
#include "platform/ui/DlgItems.h"
#include "app/ui/CSplashWnd.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Runs `step` once the dialog's event loop is up.
void WhenShown(QWidget* dlg, std::function<void()> step)
{
    QTimer::singleShot(0, dlg, std::move(step));
}

QPushButton* ButtonWithId(QWidget* dlg, int id)
{
    return qobject_cast<QPushButton*>(GetDlgItem(dlg, id));
}
} // namespace

TEST(MessageDlgs, DontShowIsKeptWhicheverButtonCloses)
{
    CQuestionDlg dlg;
    dlg.m_strText = "Apply to the whole group?";
    WhenShown(&dlg, [&] {
        EXPECT_EQ(GetDlgItemText(&dlg, 2705), "Apply to the whole group?");
        qobject_cast<QCheckBox*>(GetDlgItem(&dlg, 2554))->setChecked(true);
        ButtonWithId(&dlg, IDNO)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDNO);
    EXPECT_TRUE(dlg.m_bDontShow);
    EXPECT_EQ(dlg.windowTitle(), "Question");

    CWarningDlg warn;
    WhenShown(&warn, [&] { ButtonWithId(&warn, IDCANCEL)->click(); });
    EXPECT_EQ(warn.DoModal(), IDCANCEL);
    EXPECT_FALSE(warn.m_bDontShow);
}

// Each button of the three message boxes, found by the label the user reads,
// ends the box with its own answer; the text and check box are the box's own.
TEST(MessageDlgs, EachButtonAnswersAsItsLabelSays)
{
    struct Case {
        std::function<std::unique_ptr<CDontShowDlg>()> make;
        const char* caption;
        int textId;
        const char* check;
        const char* button;
        int answer;
    } cases[] = {
        {[] { return std::make_unique<CHintDlg>(); }, "Hint", 2553, "&Don't show this hint again", "OK", IDOK},
        {[] { return std::make_unique<CQuestionDlg>(); }, "Question", 2705, "&Don't ask again", "&Yes", IDYES},
        {[] { return std::make_unique<CQuestionDlg>(); }, "Question", 2705, "&Don't ask again", "&No", IDNO},
        {[] { return std::make_unique<CWarningDlg>(); }, "Warning", 1349, "&Don't show this warning again", "OK",
         IDOK},
        {[] { return std::make_unique<CWarningDlg>(); }, "Warning", 1349, "&Don't show this warning again",
         "Cancel", IDCANCEL},
    };
    for (const Case& c : cases) {
        auto dlg = c.make();
        dlg->m_strText = "Text";
        WhenShown(dlg.get(), [&] {
            EXPECT_EQ(GetDlgItemText(dlg.get(), c.textId), "Text") << c.caption;
            EXPECT_EQ(qobject_cast<QCheckBox*>(GetDlgItem(dlg.get(), 2554))->text(), c.check);
            for (QPushButton* b : dlg->findChildren<QPushButton*>())
                if (b->text() == c.button) {
                    b->click();
                    return;
                }
            ADD_FAILURE() << c.caption << " has no button " << c.button;
            dlg->reject();
        });
        EXPECT_EQ(dlg->DoModal(), c.answer) << c.caption << " " << c.button;
        EXPECT_EQ(dlg->windowTitle(), c.caption);
    }
}

TEST(StyleNameDlg, RefusesBlankAndQuotedNamesAndLimitsLength)
{
    CRecordingPrompt prompts;
    CStyleNameDlg dlg(FALSE);
    dlg.m_bLabel = TRUE;
    dlg.m_strName = "Decision";
    WhenShown(&dlg, [&] {
        auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(&dlg, 1050));
        EXPECT_EQ(edit->maxLength(), 30);
        EXPECT_FALSE(GetDlgItem(&dlg, 1286)->isVisibleTo(&dlg)); // labels get no reminder
        edit->setText("   ");
        ButtonWithId(&dlg, IDOK)->click(); // refused, stays open
        edit->setText("Say \"hi\"");
        ButtonWithId(&dlg, IDOK)->click(); // refused
        edit->setText("Note");
        ButtonWithId(&dlg, IDOK)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strName, "Note");
    EXPECT_EQ(dlg.windowTitle(), "New Label Style");
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0].text, "A valid style name must contain non-blank characters, no quotes.");
}

// Both name prompts open with the given name selected in the focused edit:
// OK keeps it, typing replaces it.
TEST(StyleNameDlg, OpensWithTheNameSelectedForTyping)
{
    CRecordingPrompt prompts;
    for (const char* typed : {"", "Note"}) {
        CStyleNameDlg figure(FALSE);
        CConStyleNameDlg connector;
        connector.m_bRename = TRUE;
        for (CStyleNameDlgBase* dlg : {static_cast<CStyleNameDlgBase*>(&figure),
                                       static_cast<CStyleNameDlgBase*>(&connector)}) {
            dlg->m_strName = "Decision";
            WhenShown(dlg, [&] {
                auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(dlg, 1050));
                EXPECT_EQ(edit->selectedText(), "Decision");
                EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
                QWidget* focus = QApplication::focusWidget();
                EXPECT_EQ(focus, edit);
                QTest::keyClicks(focus ? focus : edit, typed);
                ButtonWithId(dlg, IDOK)->click();
                if (dlg->isVisible()) // refused
                    dlg->reject();
            });
            EXPECT_EQ(dlg->DoModal(), IDOK);
            EXPECT_EQ(dlg->m_strName, *typed ? typed : "Decision");
        }
    }
}

// The quality control, its label and its edit follow the picture format.
TEST(GraphicExportDlg, QualityControlsOnlyForAFormatWithQuality)
{
    for (BOOL quality : {FALSE, TRUE}) {
        CGraphicExportDlg dlg;
        dlg.m_nOrigWidth = 200;
        dlg.m_nOrigHeight = 100;
        dlg.m_bQualityEnabled = quality;
        WhenShown(&dlg, [&] {
            EXPECT_EQ(GetDlgItem(&dlg, 2701)->isEnabled(), bool(quality));
            EXPECT_EQ(GetDlgItem(&dlg, 2692)->isEnabled(), bool(quality));
            EXPECT_EQ(dlg.findChild<QSlider*>()->isEnabled(), bool(quality));
            dlg.reject();
        });
        dlg.DoModal();
    }
}

// The scale field takes 5 to 500 percent in steps of 5; a scale sets width
// and height to that share of the natural size.
TEST(GraphicExportDlg, ScaleRunsFrom5To500InStepsOf5)
{
    CGraphicExportDlg dlg;
    dlg.m_nOrigWidth = 200;
    dlg.m_nOrigHeight = 100;
    WhenShown(&dlg, [&] {
        auto* scale = qobject_cast<QSpinBox*>(GetDlgItem(&dlg, 1318));
        auto* width = qobject_cast<QSpinBox*>(GetDlgItem(&dlg, 1282));
        auto* height = qobject_cast<QSpinBox*>(GetDlgItem(&dlg, 1281));
        ASSERT_TRUE(scale && width && height);
        scale->setFocus();
        scale->selectAll();
        QTest::keyClicks(scale, "50");
        EXPECT_EQ(width->value(), 100);
        EXPECT_EQ(height->value(), 50);
        QTest::keyClick(scale, Qt::Key_Up);
        EXPECT_EQ(scale->value(), 55);
        scale->selectAll();
        QTest::keyClicks(scale, "500");
        QTest::keyClick(scale, Qt::Key_Up);
        EXPECT_EQ(scale->value(), 500);
        scale->selectAll();
        QTest::keyClicks(scale, "5");
        QTest::keyClick(scale, Qt::Key_Down);
        EXPECT_EQ(scale->value(), 5);
        dlg.reject();
    });
    dlg.DoModal();
}

namespace {
// Pairs of shown controls of the dialog that lie on top of each other.
std::vector<std::string> OverlappingControls(QWidget* dlg)
{
    std::vector<QWidget*> controls;
    for (QWidget* w : dlg->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                             qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractSlider*>(w) ||
                             qobject_cast<QLineEdit*>(w);
        if (control && w->isVisibleTo(dlg) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            controls.push_back(w);
    }
    std::vector<std::string> out;
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const QRect a(controls[i]->mapTo(dlg, QPoint()), controls[i]->size());
            const QRect b(controls[j]->mapTo(dlg, QPoint()), controls[j]->size());
            if (a.intersects(b))
                out.push_back(controls[i]->metaObject()->className() + std::string(" / ") +
                              controls[j]->metaObject()->className());
        }
    return out;
}
} // namespace

// Every control of the small dialogs has its own place.
TEST(AppDialogs, NoControlsLieOnEachOther)
{
    CHintDlg hint;
    CQuestionDlg question;
    CWarningDlg warning;
    CGraphicExportDlg exportDlg;
    exportDlg.m_nOrigWidth = 200;
    exportDlg.m_nOrigHeight = 100;
    exportDlg.m_bQualityEnabled = exportDlg.m_bTransparentAllowed = exportDlg.m_bAntialiasAllowed = TRUE;
    CUpdateReminderDlg reminder;
    reminder.m_nReminderDays = 30;
    for (CDialog* dlg : std::initializer_list<CDialog*>{&hint, &question, &warning, &exportDlg, &reminder}) {
        WhenShown(dlg, [dlg] {
            EXPECT_EQ(OverlappingControls(dlg), std::vector<std::string>()) << dlg->windowTitle().toStdString();
            dlg->reject();
        });
        dlg->DoModal();
    }
}

TEST(GraphicExportDlg, TypingAWidthKeepsTheProportion)
{
    CGraphicExportDlg dlg;
    dlg.m_nOrigWidth = 200;
    dlg.m_nOrigHeight = 100;
    dlg.m_bAntialiasAllowed = TRUE;
    dlg.m_bTransparentAllowed = TRUE;
    WhenShown(&dlg, [&] {
        qobject_cast<QSpinBox*>(GetDlgItem(&dlg, 1282))->setValue(300);
        EXPECT_EQ(qobject_cast<QSpinBox*>(GetDlgItem(&dlg, 1281))->value(), 150);
        EXPECT_EQ(qobject_cast<QSpinBox*>(GetDlgItem(&dlg, 1318))->value(), 150);
        qobject_cast<QCheckBox*>(GetDlgItem(&dlg, 1227))->setChecked(true);
        EXPECT_FALSE(GetDlgItem(&dlg, 2603)->isEnabled());
        EXPECT_FALSE(GetDlgItem(&dlg, 2703)->isEnabled());
        ButtonWithId(&dlg, IDOK)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nWidth, 300);
    EXPECT_EQ(dlg.m_nHeight, 150);
    EXPECT_TRUE(dlg.m_bTransparent);
    EXPECT_EQ(dlg.m_crBackground, 0xFFFFFFu); // not taken while transparent
}

// The reminder names the version it runs, shows the stored interval and reads
// back the one the user picks, whichever button closes it.
TEST(UpdateReminderDlg, ShowsTheVersionAndTheChosenInterval)
{
    const struct {
        int stored;
        const char* shown;
        const char* picked;
        int button, daysAfter;
    } cases[] = {{15, "15 Days", "90 Days", IDOK, 90},
                 {30, "30 Days", "15 Days", IDCANCEL, 15},
                 {60, "60 Days", "30 Days", IDOK, 30},
                 {90, "90 Days", "60 Days", IDCANCEL, 60},
                 {0, "Never", "Never", IDOK, 0}};
    for (const auto& c : cases) {
        CUpdateReminderDlg dlg;
        dlg.m_nReminderDays = c.stored;
        WhenShown(&dlg, [&] {
            EXPECT_EQ(GetDlgItemText(&dlg, 2758), "KAVO Diagrammer Version 1, 0, 0, 0  (build 1831)");
            const auto radios = dlg.findChildren<QRadioButton*>();
            for (QRadioButton* r : radios)
                EXPECT_EQ(r->isChecked(), r->text() == c.shown) << r->text().toStdString();
            for (QRadioButton* r : radios)
                if (r->text() == c.picked)
                    r->click();
            ButtonWithId(&dlg, c.button)->click();
        });
        EXPECT_EQ(dlg.DoModal(), c.button) << c.stored;
        EXPECT_EQ(dlg.m_nReminderDays, c.daysAfter) << c.stored;
    }
}

TEST(UpdateReminderDlg, UnknownIntervalShowsNeverAndReadsBackZero)
{
    CUpdateReminderDlg dlg;
    dlg.m_nReminderDays = 45;
    WhenShown(&dlg, [&] {
        const auto radios = dlg.findChildren<QRadioButton*>();
        ASSERT_EQ(radios.size(), 5);
        EXPECT_TRUE(radios[4]->isChecked());
        ButtonWithId(&dlg, IDCANCEL)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_nReminderDays, 0);
}

TEST(RightClickListBox, RightClickSelectsTheItemFirst)
{
    CRightClickListBox list;
    list.addItems({"one", "two", "three"});
    list.resize(200, 200);
    list.show();
    const QPoint at = list.visualItemRect(list.item(2)).center();
    // Close the menu as soon as it opens.
    QTimer::singleShot(0, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
    });
    QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &press);
    EXPECT_EQ(list.currentRow(), 2);
    ASSERT_EQ(list.MenuItems().size(), 3u);
    EXPECT_EQ(list.MenuItems()[1].command, 2130);
}

// Each entry of the popup, in order, sends its own command to the parent.
TEST(RightClickListBox, MenuEntriesSendTheirCommands)
{
    CRightClickListBox names;
    CGalleryListBox gallery;
    struct Case {
        CMenuListBox* list;
        QStringList texts;
        std::vector<int> commands;
    } cases[] = {
        {&names, {"Copy", "Rename", "Delete"}, {2128, 2130, 2129}},
        {&gallery, {"Reload"}, {101}},
    };
    for (Case& c : cases) {
        CMenuListBox& list = *c.list;
        list.addItems({"one", "two"});
        list.resize(200, 200);
        list.show();
        std::vector<int> sent;
        QObject::connect(&list, &CMenuListBox::commandSent, [&](int command) { sent.push_back(command); });
        for (int pick = 0; pick < int(c.commands.size()); ++pick) {
            QStringList texts;
            QTimer::singleShot(0, [&texts, pick] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                for (QAction* a : menu->actions())
                    texts.push_back(a->text());
                menu->actions().value(pick)->trigger();
                menu->close();
            });
            const QPoint at = list.visualItemRect(list.item(0)).center();
            QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at), Qt::RightButton,
                              Qt::RightButton, Qt::NoModifier);
            QApplication::sendEvent(list.viewport(), &press);
            EXPECT_EQ(texts, c.texts);
        }
        EXPECT_EQ(sent, c.commands) << c.texts.join(",").toStdString();
    }
}

TEST(SplashWnd, LightGreyShowsTheButtonFace)
{
    CSplashWnd splash(319);
    ASSERT_TRUE(splash.Create());
    const QImage img = splash.Composed();
    EXPECT_EQ(img.pixel(0, 0), splash.palette().color(QPalette::Button).rgb());
    EXPECT_NE(img.pixel(img.width() / 2, img.height() / 2), splash.palette().color(QPalette::Button).rgb());
    // The window shows exactly that picture from its corner.
    EXPECT_EQ(splash.grab().toImage().convertToFormat(QImage::Format_RGB32), img.convertToFormat(QImage::Format_RGB32));
    // Closing hides it; the start-up that made it still owns it.
    splash.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(splash.isVisible());
    CSplashWnd missing(1);
    EXPECT_FALSE(missing.Create());
}

// Whatever the colour scheme: the light grey of the bitmap takes the
// button face of the palette in force, and nothing else does.
TEST(SplashWnd, LightGreyFollowsTheColourScheme)
{
    CSplashWnd splash(319);
    ASSERT_TRUE(splash.Create());
    // Centred on the screen at the bitmap's size.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(splash.size(), splash.Composed().size());
    EXPECT_EQ(splash.pos(), QPoint((screen.width() - splash.width()) / 2, (screen.height() - splash.height()) / 2));
    // A light-grey face shows the bitmap as it is.
    QPalette grey = splash.palette();
    grey.setColor(QPalette::Button, QColor(192, 192, 192));
    splash.setPalette(grey);
    const QImage plain = splash.Composed();
    const QRgb face = qRgb(192, 192, 192);
    ASSERT_EQ(plain.pixel(0, 0), face);
    for (const QColor scheme : {QColor(20, 90, 200), QColor(250, 250, 180), QColor(193, 192, 192)}) {
        QPalette palette = splash.palette();
        palette.setColor(QPalette::Button, scheme);
        splash.setPalette(palette);
        const QImage img = splash.Composed();
        ASSERT_EQ(img.size(), plain.size());
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb was = plain.pixel(x, y);
                ASSERT_EQ(img.pixel(x, y), was == face ? scheme.rgb() : was) << x << "," << y;
            }
    }
}

TEST(BuddySpinCtrl, StepsTheBuddyAndPutsTheCaretAtTheStart)
{
    QLineEdit edit("12 pt");
    CBuddySpinCtrl spin;
    spin.Step(1); // no buddy: nothing happens
    int total = 0;
    spin.SetBuddy(&edit, [&](int delta) {
        total += delta;
        edit.setText(QString("%1 pt").arg(12 + total));
        edit.selectAll();
    });
    spin.Step(+1);
    spin.Step(+1);
    spin.Step(-1);
    EXPECT_EQ(edit.text(), "13 pt");
    EXPECT_EQ(edit.cursorPosition(), 0);
    EXPECT_FALSE(edit.hasSelectedText());
}

// A click on the up arrow hands +1 to the buddy, one on the down arrow -1.
TEST(BuddySpinCtrl, ArrowClicksStepByOne)
{
    QLineEdit edit("12 pt");
    CBuddySpinCtrl spin;
    std::vector<int> deltas;
    spin.SetBuddy(&edit, [&](int delta) { deltas.push_back(delta); });
    spin.show();
    for (Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow, Qt::DownArrow})
        for (QToolButton* b : spin.findChildren<QToolButton*>())
            if (b->arrowType() == arrow)
                QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(deltas, (std::vector<int>{1, -1, -1}));

    // The two arrows fill the control, one above the other, as a spin button does.
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
    for (QToolButton* b : spin.findChildren<QToolButton*>())
        (b->arrowType() == Qt::UpArrow ? up : down) = b;
    ASSERT_TRUE(up && down);
    EXPECT_EQ(up->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(down->geometry().top(), up->geometry().bottom() + 1);
    EXPECT_EQ(down->geometry().bottomRight(), spin.rect().bottomRight());
    EXPECT_EQ(up->width(), spin.width());

    // A buddy without a step function: a click changes nothing.
    spin.SetBuddy(&edit, nullptr);
    edit.setCursorPosition(3);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(edit.text(), "12 pt");
    EXPECT_EQ(edit.cursorPosition(), 3);
}

TEST(DocManager, OpenTakesEveryFileAndSaveRemembersTheDialogsFolderWhateverTheAnswer)
{
    CKavoDocManager mgr;
    FileDialogRequest seen;
    FileDialogResult answer;
    CKavoDocManager::SetDialogRunner([&](const FileDialogRequest& r) {
        seen = r;
        return answer;
    });
    OpenDir.clear();
    answer.accepted = true;
    answer.files = {"/d/one;two.kvd", "/e/three.kvd"};
    std::vector<std::string> files;
    ASSERT_TRUE(mgr.DoPromptFileName(files, 0, true));
    EXPECT_EQ(files, (std::vector<std::string>{"/d/one;two.kvd", "/e/three.kvd"}));
    EXPECT_EQ(OpenDir, "/d/");
    EXPECT_EQ(g_strLastOpenedPath, "/e/three.kvd");
    EXPECT_TRUE(seen.multiSelect);
    EXPECT_EQ(FilterToQt(seen.filter), "Diagram Files (*.kvd);;Diagram Backups (*.bak);;All Files (*)");
    EXPECT_EQ(seen.defaultExt, "kvd");
    // The open dialog shown for it is the diagram dialog with its preview pane.
    const std::unique_ptr<QFileDialog> shown = CKavoDocManager::MakeDialog(seen);
    EXPECT_NE(shown->findChild<CFigPreviewWnd*>("1225"), nullptr);
    EXPECT_EQ(shown->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(shown->nameFilters(), FilterToQtList(CKavoDocManager::kOpenFilter));
    EXPECT_EQ(shown->defaultSuffix(), "kvd");

    // Cancel too leaves SaveAsDir at the folder of the dialog's path: the
    // proposed name of a diagram without a path has none.
    const QTemporaryDir keep;
    SaveAsDir = keep.path().toStdString() + "/";
    answer = FileDialogResult();
    answer.path = "untitled";
    EXPECT_FALSE(mgr.DoPromptFileName(files, 0, false));
    EXPECT_EQ(SaveAsDir, "");
    EXPECT_FALSE(seen.open);
    EXPECT_EQ(seen.folder, keep.path() + "/");
    answer.path = "/old/place/x.kvd";
    EXPECT_FALSE(mgr.DoPromptFileName(files, 0, false, "/old/place/x.kvd"));
    EXPECT_EQ(SaveAsDir, "/old/place/");
    answer.accepted = true;
    answer.path = "/new/place/d.kvd";
    ASSERT_TRUE(mgr.DoPromptFileName(files, 0, false));
    EXPECT_EQ(SaveAsDir, "/new/place/");
    EXPECT_EQ(files[0], "/new/place/d.kvd");
    CKavoDocManager::SetDialogRunner(nullptr);
}

// A cancelled Open or New dialog gives the activation back to the window it
// came from: left inactive, that window is raised over the menus its menu
// bar opens, and no menu can be seen any more.
TEST(FileDialogs, CancelHandsTheActivationBack)
{
    CKavoDocList::Instance().Install();
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"open", [] {
             CKavoDocManager manager;
             std::vector<std::string> files;
             EXPECT_FALSE(manager.DoPromptFileName(files, 0xF000, true));
         }},
        {"new", [] { EXPECT_FALSE(AppSeams().runTemplateDialog(false).made); }},
    };
    for (const auto& [name, run] : dialogs) {
        QWidget main;
        main.resize(400, 300);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main)) << name;
        // Another window takes the activation while the dialog is up, as a
        // window system that activates by stacking order may do.
        QWidget other;
        QTimer::singleShot(0, [&] {
            other.show();
            other.activateWindow();
            other.hide();
            if (QWidget* dlg = QApplication::activeModalWidget())
                static_cast<QDialog*>(dlg)->reject();
        });
        run();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main, 1000)) << name;
        EXPECT_EQ(QApplication::activeWindow(), &main) << name;
    }
    ResetAppSeams();
}

// The New dialog's wizard switch starts as the user last left it, and what
// the user leaves it at is kept when a diagram is to be made (a template or
// a blank one), not when the dialog is cancelled.
TEST(FileDialogs, NewDialogRemembersItsWizardSwitch)
{
    CKavoDocList::Instance().Install();
    struct Case {
        int start;
        bool blank; // the blank choice, else Cancel
        bool made;
        int kept;
    };
    const Case cases[] = {{1, true, true, 0}, {0, true, true, 1}, {0, false, false, 0}, {1, false, false, 1}};
    for (const Case& c : cases) {
        UseWizard = c.start;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            auto* box = dlg->findChild<QCheckBox*>("2714");
            ASSERT_NE(box, nullptr);
            shown = box->isVisible();
            EXPECT_EQ(box->text(), "Use &wizard to set initial sizes, fonts, and attributes");
            EXPECT_EQ(box->isChecked(), c.start != 0);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            if (c.blank)
                QTest::mouseClick(dlg->findChild<QPushButton*>("2118"), Qt::LeftButton);
            else
                dlg->reject();
        });
        EXPECT_EQ(AppSeams().runTemplateDialog(false).made, c.made) << c.start << c.blank;
        EXPECT_TRUE(shown);
        EXPECT_EQ(UseWizard, c.kept) << c.start << c.blank;
    }
    UseWizard = 1;
    ResetAppSeams();
}

// The reminder opens centred on the window it belongs to, and Enter answers
// "Check Now" whichever control has the focus.
TEST(UpdateReminderDlg, OpensCentredOnItsParentAndEnterChecks)
{
    QWidget frame;
    frame.setGeometry(100, 80, 900, 700);
    frame.show();
    CUpdateReminderDlg dlg(&frame);
    dlg.m_nReminderDays = 30;
    WhenShown(&dlg, [&] {
        const QPoint centre = dlg.frameGeometry().center();
        EXPECT_NEAR(centre.x(), frame.frameGeometry().center().x(), 2);
        EXPECT_NEAR(centre.y(), frame.frameGeometry().center().y(), 2);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &dlg, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

// Held down, an arrow keeps stepping, as a spin button does.
TEST(BuddySpinCtrl, AHeldArrowRepeats)
{
    QLineEdit edit("12 pt");
    CBuddySpinCtrl spin;
    int steps = 0;
    spin.SetBuddy(&edit, [&](int delta) { steps += delta; });
    spin.show();
    for (QToolButton* b : spin.findChildren<QToolButton*>()) {
        if (b->arrowType() != Qt::UpArrow)
            continue;
        QTest::mousePress(b, Qt::LeftButton);
        QTest::qWait(1500);  // the first repeat comes after 300 ms; room for a loaded machine
        QTest::mouseRelease(b, Qt::LeftButton);
    }
    EXPECT_GE(steps, 2);
}
