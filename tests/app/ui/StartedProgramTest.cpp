// The program started as its main starts it: it opens its window with a
// diagram without a word from Qt, and File > New, as a user goes through it
// (the template typed into the New dialog, each variant group's item clicked
// in the wizard), gives a diagram whose style bar shows its styles' buttons.
// A diagram asked for again while it is open comes forward as it is.
#include "app/AppSeams.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CKavoApp.h"
#include "app/ui/CKavoDocList.h"
#include "app/ui/CKavoDocTemplate.h"
#include "common/DiagTraceFile.h"
#include "common/DocText.h"
#include "common/MenuClicks.h"
#include "common/TestSupport.h"
#include "controls/ui/CommandRecorder.h"
#include "core/CAppProfile.h"
#include "core/ProgramFolders.h"
#include "core/Settings.h"
#include "dialogs/CColorSchemeDlg.h"
#include "dialogs/ui/ModalDriver.h"
#include "dialogs/wizard/CWizardPages.h"
#include "dialogs/wizard/CWizardSheet.h"
#include "document/CKavoDoc.h"
#include "document/TrunkInterfaces.h"
#include "document/Trunks.h"
#include "editing/ui/CKavoView.h"
#include "dialogs/CPreviewFileDialog.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/CStyleBar.h"
#include "frame/ui/CStyleBarRows.h"
#include "frame/ui/CStyleBarSlotButton.h"
#include "platform/Ansi.h"
#include "platform/Registry.h"
#include "platform/ui/DlgItems.h"
#include "shapes/TemplateVariants.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include "undo/UndoCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace {
const std::string kAppKey = "Software\\Morlaven Software\\KAVO Diagrammer";

QAction* MenuItem(const CMainFrame* frame, const char* top, const char* item)
{
    if (const QMenu* menu = frame->FindTopMenu(top))
        for (QAction* a : menu->actions())
            if (a->text() == item)
                return a;
    return nullptr;
}

// The started program with the shipped templates and their variants in its
// program folder, and a profile of its own.
class StartedProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetAppProfile();
        qputenv("XDG_DATA_HOME", (m_programDir.path() + "/share").toUtf8());
        const QDir program(m_programDir.path());
        ASSERT_TRUE(program.mkpath("Samples") && program.mkpath("Template/Variants"));
        const QDir shipped(KAVO_RESOURCE_DIR "/Template");
        for (const QString& name : shipped.entryList({"*.kvd"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), program.filePath("Template/" + name)));
        for (const QString& name : QDir(shipped.filePath("Variants")).entryList({"*.kvv"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath("Variants/" + name), program.filePath("Template/Variants/" + name)));
        SetProgramFolderForTest(m_programDir.path() + "/");
        RegistrySetValue(HKEY_CURRENT_USER, kAppKey + "\\System", "First", "0");
    }
    void TearDown() override
    {
        UseWizard = 1;
        SetDocumentLoader(nullptr);
        CMainFrame::SetOpenFileHandler(nullptr);
        OpenDir.clear();
        ResetAppSeams();
        ResetAppProfile();
        SetProgramFolderForTest(QString());
        qunsetenv("XDG_DATA_HOME");
        SetTrunkDiagramsForTest(false);
    }

    // Set up as the program's main sets it up, then started with `args`;
    // null when the start fails.
    std::unique_ptr<CKavoApp> Start(QStringList args)
    {
        args.prepend("kavo");
        auto app = std::make_unique<CKavoApp>(args);
        app->m_strInstanceKey = m_programDir.path() + "/channel";
        CKavoDocList::Instance().Install();
        SetDocumentLoader([](CKavoDoc& doc, const std::string& path) { return doc.OnOpenDocument(path); });
        CKavoApp* raw = app.get();
        CMainFrame::SetOpenFileHandler([raw](const std::string& path) { return raw->OpenDocumentByCommand(path); });
        m_docs = std::make_unique<CKavoDocTemplate>([raw] { return raw->MainFrame(); });
        AppSeams().createDocTemplate = [this] { m_docs->InstallSeams(); };
        if (!app->InitInstance())
            return nullptr;
        return app;
    }
    // The started program's main window, shown at 1000 x 800 and active.
    static CMainFrame* ShowActive(CKavoApp& app)
    {
        CMainFrame* frame = app.MainFrame();
        frame->showNormal();
        frame->resize(1000, 800);
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
        return frame;
    }
    // A copy of the Flowchart template under `name` in the program folder.
    QString CopyOfFlowchart(const char* name)
    {
        const QString path = m_programDir.filePath(name);
        EXPECT_TRUE(QFile::copy(KAVO_RESOURCE_DIR "/Template/Flowchart.kvd", path));
        return path;
    }
    // The frame closes and the program ends before the documents go.
    void Stop(std::unique_ptr<CKavoApp> app)
    {
        app->MainFrame()->close();
        app->ExitInstance();
        m_docs.reset();
    }

    CTempProfile m_profile;
    CRecordingPrompt m_prompt;
    QTemporaryDir m_programDir;
    std::unique_ptr<CKavoDocTemplate> m_docs;
};

// One way through a template's variants: group name -> the item to click.
using VariantPick = std::map<std::string, std::string>;

// Every item of every group once, the other groups on their defaults.
std::vector<VariantPick> EveryVariant(const QString& templatePath)
{
    TemplateVariants variants;
    variants.BuildTemplateVariants(templatePath);
    VariantPick defaults;
    for (int g = 0; g < variants.GetGroupCount(); ++g) {
        const TemplateVariants::Group& group = *variants.GetGroup(g);
        defaults[group.name] = group.itemNames[size_t(group.defaultItem)];
    }
    std::vector<VariantPick> picks;
    for (int g = 0; g < variants.GetGroupCount(); ++g) {
        const TemplateVariants::Group& group = *variants.GetGroup(g);
        for (const std::string& item : group.itemNames)
            if (!item.empty()) {
                picks.push_back(defaults);
                picks.back()[group.name] = item;
            }
    }
    return picks;
}

// The wizard as the user steps through it: on each variant page the item of
// its group is clicked, then Next up to Finish.
void ClickThroughWizard(const VariantPick& pick)
{
    WhenModalShows<CWizardSheet>([pick](CWizardSheet& sheet) {
        while (true) {
            QWidget* page = sheet.GetPage(sheet.GetActiveIndex());
            if (auto* list = static_cast<QListWidget*>(GetDlgItem(page, CWizardPropertyPage::kListId))) {
                std::string group = GetDlgItemText(page, CWizardPropertyPage::kLabelId);
                if (!group.empty() && group.back() == ':')
                    group.pop_back();
                const auto wanted = pick.find(group);
                ASSERT_NE(wanted, pick.end()) << group;
                const auto found = list->findItems(AnsiToQString(wanted->second), Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1) << wanted->second;
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
            }
            QAbstractButton* next = sheet.Button(CWizardSheet::kNextId);
            if (!next->isVisible() || !next->isEnabled())
                break;
            QTest::mouseClick(next, Qt::LeftButton);
        }
        QTest::mouseClick(sheet.Button(CWizardSheet::kFinishId), Qt::LeftButton);
    });
}

// The New dialog: the template's file name typed and Enter; then the wizard.
void ChooseTemplate(const QString& fileName, const VariantPick& pick)
{
    WhenModalShows<CDiagramOpenDlg>([fileName, pick](CDiagramOpenDlg& dlg) {
        auto* name = dlg.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QTest::keyClicks(name, fileName);
        ClickThroughWizard(pick);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

std::string Describe(const VariantPick& pick)
{
    std::string text;
    for (const auto& [group, item] : pick)
        text += group + "=" + item + " ";
    return text;
}

const char* const kRowNames[] = {"label", "figure", "connector"};

// Every message of Qt's warning level or above while the object lives.
class QtWarnings {
public:
    QtWarnings() : m_previous(qInstallMessageHandler(&Record)) { Lines().clear(); }
    ~QtWarnings() { qInstallMessageHandler(m_previous); }
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }

private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // The offscreen platform of the tests says what it cannot do for a
        // window; a desktop does it.
        if (text.startsWith("This plugin does not support"))
            return;
        if (type != QtDebugMsg && type != QtInfoMsg)
            Lines().push_back(text.toStdString());
    }
    QtMessageHandler m_previous;
};
} // namespace

// The program starts with the diagram named on its command line: the main
// window opens with it, bars and all, and Qt has nothing to warn about.
TEST_F(StartedProgramTest, TheWindowOpensWithADiagramWithoutAQtWarning)
{
    const QString diagram = m_programDir.filePath("plan.kvd");
    ASSERT_TRUE(QFile::copy(KAVO_RESOURCE_DIR "/Template/Flowchart.kvd", diagram));
    QtWarnings warnings;
    auto app = Start({diagram});
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    QCoreApplication::processEvents();
    ASSERT_NE(GetActiveKavoDoc(), nullptr);
    EXPECT_EQ(GetActiveKavoDoc()->GetPathName(), diagram.toStdString());
    EXPECT_TRUE(frame->StyleBar()->isVisible());
    EXPECT_EQ(QtWarnings::Lines(), std::vector<std::string>{});
    Stop(std::move(app));
}

// Every shipped template with each item of each of its variant groups: every
// entry of the new diagram's three button layouts names a style of its
// library by index, as after the template alone, and the style bar's rows
// show a button for each of those styles.
TEST_F(StartedProgramTest, EveryVariantOfEveryTemplateFillsTheStyleBar)
{
    auto app = Start({});
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    frame->showNormal();
    frame->resize(1000, 900);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    QAction* fileNew = MenuItem(frame, "&File", "&New...\tCtrl+N");
    ASSERT_NE(fileNew, nullptr);
    int made = 0;
    for (const QString& name : QDir(GetTemplatesFolder()).entryList({"*.kvd"}, QDir::Files)) {
        std::vector<VariantPick> picks = EveryVariant(QDir(GetTemplatesFolder()).filePath(name));
        if (picks.empty())
            picks.emplace_back(); // a template without variants: the wizard's two pages
        for (const VariantPick& pick : picks) {
            SCOPED_TRACE(name.toStdString() + " " + Describe(pick));
            ChooseTemplate(name, pick);
            fileNew->trigger();
            CKavoDoc* doc = GetActiveKavoDoc();
            ASSERT_NE(doc, nullptr);
            ASSERT_EQ(doc->m_strTemplate, name.toStdString());
            ++made;
            EXPECT_TRUE(m_prompt.shown.empty()) << m_prompt.shown[0].text;
            m_prompt.shown.clear();
            // The template alone, as the wizard's Finish starts from it.
            CKavoDoc alone;
            UseWizard = 0;
            ASSERT_TRUE(StartNewDiagram(alone, QDir(GetTemplatesFolder()).filePath(name).toStdString()));
            UseWizard = 1;
            // Each row has styles when the template alone gives it some, and
            // every entry names a style of the library by its index.
            const CStyleMenuLayout* layouts[] = {&doc->m_lblButtons, &doc->m_figButtons, &doc->m_conButtons};
            const CStyleMenuLayout* aloneLayouts[] = {&alone.m_lblButtons, &alone.m_figButtons, &alone.m_conButtons};
            CKavoStyleBar* bar = frame->StyleBar();
            ASSERT_NE(bar, nullptr);
            for (int r = 0; r < 3; ++r) {
                SCOPED_TRACE(kRowNames[r]);
                const CStyleMenuLayout& layout = *layouts[r];
                EXPECT_EQ(layout.m_nCount > 0, aloneLayouts[r]->m_nCount > 0);
                std::vector<int> styles;
                for (int i = 0; i < layout.m_nCount; ++i) {
                    styles.push_back(r == 2 ? doc->m_conStyles.FindByName(layout.m_names[i])
                                            : doc->m_figStyles.FindByName(layout.m_names[i]));
                    EXPECT_GE(styles.back(), 0) << layout.m_names[i];
                    EXPECT_EQ(layout.m_index[i], styles.back()) << layout.m_names[i];
                }
                // The row shows a button of each entry's style from the first on.
                const CStyleButtonRow& row = bar->Row(StyleBarRowKind(r));
                EXPECT_EQ(row.ButtonsCreated(), layout.m_nCount);
                for (int i = 0; i < row.ButtonsCreated() && i < layout.m_nCount; ++i) {
                    EXPECT_EQ(row.Button(i)->StyleIndex(), styles[size_t(i)]) << layout.m_names[i];
                    EXPECT_TRUE(row.Button(i)->isVisible()) << layout.m_names[i];
                }
            }
            SaveShot(bar, "StyleBarOfANewDiagram");
            doc->SetModifiedFlag(false);
            frame->MdiArea()->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(m_docs->DocumentCount(), 0);
        }
    }
    // Block Diagram, Empty, Flowchart: one each; Swim Lane Process: 5
    // colours; UML Activity Diagram and UML Class Diagram: 3 sizes and 5
    // colours each.
    EXPECT_EQ(made, 24);
    Stop(std::move(app));
}

namespace {
// The Open dialog: the file name typed and Enter.
void TypeIntoOpenDialog(const QString& name)
{
    WhenModalShows<CDiagramOpenDlg>([name](CDiagramOpenDlg& dlg) {
        auto* edit = dlg.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

// Files dropped on the main window as the file manager drops them.
void DropOn(QWidget* window, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
}
} // namespace

// A diagram that is open already is not opened a second time, however the
// user asks for it again: File > Open, its recent-file entry, a drop on the
// main window, a second start of the program naming it. Its one window comes
// to the front with the changes made in it, nothing is said, its entry in the
// recent file list stays where it was, and undo still takes it back to the
// file's text. The recent-file command and the drop end, whatever they
// opened, by fitting the active view to the page width when its diagram's
// file holds zoom 100 with no scroll (as this one does); File > Open and a
// second start leave the view's zoom alone.
TEST_F(StartedProgramTest, OpeningAnOpenDiagramAgainBringsItsWindowForward)
{
    const QString plan = CopyOfFlowchart("plan.kvd");
    CopyOfFlowchart("other.kvd");
    auto app = Start({plan});
    ASSERT_TRUE(app);
    CMainFrame* frame = ShowActive(*app);
    CKavoDoc* planDoc = GetActiveKavoDoc();
    ASSERT_NE(planDoc, nullptr);
    QMdiSubWindow* planWindow = frame->MdiArea()->activeSubWindow();
    const std::string saved = DocText(*planDoc);

    // A change in the diagram: everything selected and deleted.
    ClickMenuItem(frame, "&Edit", "\tCtrl+A");
    ClickMenuItem(frame, "&Edit", "\tDel");
    ASSERT_TRUE(planDoc->IsModified());
    ASSERT_EQ(planDoc->GetObjCount(), 0);

    // The Open dialog starts in the diagrams' folder; the name is typed.
    OpenDir = m_programDir.path().toStdString();
    ClickMenuItem(frame, "&File", "&Open...\tCtrl+O", [] { TypeIntoOpenDialog("other.kvd"); });
    CKavoDoc* otherDoc = GetActiveKavoDoc();
    ASSERT_NE(otherDoc, planDoc);
    QMdiSubWindow* otherWindow = frame->MdiArea()->activeSubWindow();
    ASSERT_NE(otherWindow, planWindow);

    auto* planView = qobject_cast<CKavoView*>(planWindow->widget());
    ASSERT_NE(planView, nullptr);
    const float pageWidth = planView->GetPageWidthPercent();
    ASSERT_GT(std::abs(pageWidth - 150.0f), 1.0f);
    const struct {
        const char* way;
        bool fits;
        std::function<void()> again;
    } ways[] = {
        {"File > Open", false,
         [&] { ClickMenuItem(frame, "&File", "&Open...\tCtrl+O", [] { TypeIntoOpenDialog("plan.kvd"); }); }},
        {"recent file", true, [&] { ClickMenuItem(frame, "&File", "plan.kvd"); }},
        {"drop", true, [&] { DropOn(frame, plan); }},
        // Last: the second start's application object takes the place of
        // the running one's as the program's, and leaves none when it goes.
        {"second start", false,
         [&] {
             auto second = std::make_unique<CKavoApp>(QStringList{"kavo", plan});
             second->m_strInstanceKey = app->m_strInstanceKey;
             EXPECT_FALSE(second->InitInstance());
             second.reset();
             for (int i = 0; i < 50 && frame->MdiArea()->activeSubWindow() != planWindow; ++i)
                 QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        planView->ZoomToPercent(150.0f);
        const float zoomed = planView->GetZoom();
        frame->MdiArea()->setActiveSubWindow(otherWindow);
        ASSERT_EQ(GetActiveKavoDoc(), otherDoc);
        app->RecentFiles().Add(otherDoc->GetPathName());
        ASSERT_EQ(app->RecentFiles()[1], planDoc->GetPathName());
        w.again();
        EXPECT_EQ(app->RecentFiles()[0], otherDoc->GetPathName());
        EXPECT_EQ(app->RecentFiles()[1], planDoc->GetPathName());
        EXPECT_EQ(planView->GetZoom(), w.fits ? pageWidth : zoomed);
        EXPECT_EQ(m_docs->DocumentCount(), 2);
        EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 2);
        EXPECT_EQ(frame->MdiArea()->activeSubWindow(), planWindow);
        EXPECT_EQ(GetActiveKavoDoc(), planDoc);
        EXPECT_TRUE(planDoc->IsModified());
        EXPECT_EQ(planDoc->GetObjCount(), 0);
        EXPECT_FALSE(planDoc->m_bReadOnly);
        for (const auto& shown : m_prompt.shown)
            ADD_FAILURE() << shown.text;
        m_prompt.shown.clear();
    }

    // A diagram dropped that was not open is opened and heads the list.
    const QString third = m_programDir.filePath("third.kvd");
    ASSERT_TRUE(QFile::copy(KAVO_RESOURCE_DIR "/Template/Flowchart.kvd", third));
    DropOn(frame, third);
    EXPECT_EQ(m_docs->DocumentCount(), 3);
    EXPECT_EQ(app->RecentFiles()[0], third.toStdString());
    frame->MdiArea()->activeSubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(m_docs->DocumentCount(), 2);

    // A minimised window of the diagram comes back.
    planWindow->showMinimized();
    frame->MdiArea()->setActiveSubWindow(otherWindow);
    ClickMenuItem(frame, "&File", "plan.kvd");
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), planWindow);
    EXPECT_FALSE(planWindow->isMinimized());
    EXPECT_EQ(m_docs->DocumentCount(), 2);

    // The diagram is still the one the change was made in: Edit > Undo takes
    // back the page-width fits of the ways it was reached, then the change.
    while (planDoc->UndoLogRef().GetLastUndoStepCode() == UDMAC_ZOOM)
        ClickMenuItem(frame, "&Edit", "\tCtrl+Z");
    ClickMenuItem(frame, "&Edit", "\tCtrl+Z");
    EXPECT_EQ(DocText(*planDoc), saved);
    planDoc->SetModifiedFlag(false);
    Stop(std::move(app));
}

namespace {
// The lines of a diagram file that hold its view: X, Y and Scale.
std::string ViewFields(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    std::string fields;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("X ") || line.startsWith("Y ") || line.startsWith("Scale "))
            fields += line.trimmed().toStdString() + "\n";
    return fields;
}
} // namespace

// A diagram opened and saved at once, with no edit, keeps the view fields
// its file holds, and saving again keeps them too: the view stands where
// they put it. A file at zoom 100 with no scroll opens at the page width and
// is saved as it was. A view the user has zoomed is saved as it stands.
TEST_F(StartedProgramTest, OpeningAndSavingKeepsTheViewFields)
{
    const char* views[] = {"X 0\nY 0\nScale 150\n", "X 0\nY 0\nScale 100\n", "X 512\nY 640\nScale 150\n",
                           "X 300\nY 100\nScale 75\n"};
    QFile flowchart(KAVO_RESOURCE_DIR "/Template/Flowchart.kvd");
    ASSERT_TRUE(flowchart.open(QIODevice::ReadOnly));
    const QByteArray text = flowchart.readAll();
    const QByteArray kept = "X 0\r\nY 0\r\nScale 100\r\n";
    ASSERT_TRUE(text.contains(kept));
    for (const char* view : views) {
        SCOPED_TRACE(view);
        const QString plan = m_programDir.filePath("plan.kvd");
        QFile::remove(plan);
        QFile out(plan);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(text).replace(kept, QByteArray(view).replace("\n", "\r\n")));
        out.close();
        // Each start as the first: the window the last run stored is larger
        // than the test's screen and would come back cut to it, and the
        // window grown again below would then scroll the view.
        for (const char* side : {"Left", "Right"})
            RegistrySetValue(HKEY_CURRENT_USER, kAppKey + "\\Placement", side, "0");
        auto app = Start({plan});
        ASSERT_TRUE(app);
        CMainFrame* frame = ShowActive(*app);
        ASSERT_NE(GetActiveKavoDoc(), nullptr);
        for (int save = 0; save < 2; ++save) {
            ClickMenuItem(frame, "&File", "&Save\tCtrl+S");
            EXPECT_EQ(ViewFields(plan), view) << "save " << save + 1;
        }
        // Zoomed in by the user, the view is saved as it now stands.
        CKavoView* shown = GetActiveKavoView();
        ASSERT_NE(shown, nullptr);
        const float before = shown->GetZoom();
        QTest::keyClick(frame, Qt::Key_Plus);
        ASSERT_NE(shown->GetZoom(), before);
        ClickMenuItem(frame, "&File", "&Save\tCtrl+S");
        EXPECT_NE(ViewFields(plan).find(QString("Scale %1\n").arg(double(shown->GetZoom())).toStdString()),
                  std::string::npos)
            << ViewFields(plan);
        Stop(std::move(app));
    }
}

// File > Save All saves a diagram whose window is behind another one with
// the view fields of its own window, not those of the window in front nor
// those its file held before.
TEST_F(StartedProgramTest, SaveAllKeepsTheViewOfEachDiagramsOwnWindow)
{
    const QString plan = CopyOfFlowchart("plan.kvd");
    CopyOfFlowchart("other.kvd");
    auto app = Start({plan});
    ASSERT_TRUE(app);
    CMainFrame* frame = ShowActive(*app);
    CKavoDoc* planDoc = GetActiveKavoDoc();
    ASSERT_NE(planDoc, nullptr);
    CKavoView* planView = GetActiveKavoView();
    ASSERT_NE(planView, nullptr);
    // The plan is zoomed in and changed, then the other diagram comes in front.
    QTest::keyClick(frame, Qt::Key_Plus);
    QTest::keyClick(frame, Qt::Key_Plus);
    const float planZoom = planView->GetZoom();
    ClickMenuItem(frame, "&Edit", "\tCtrl+A");
    ClickMenuItem(frame, "&Edit", "\tDel");
    ASSERT_TRUE(planDoc->IsModified());
    OpenDir = m_programDir.path().toStdString();
    ClickMenuItem(frame, "&File", "&Open...\tCtrl+O", [] { TypeIntoOpenDialog("other.kvd"); });
    ASSERT_NE(GetActiveKavoDoc(), planDoc);
    CKavoView* otherView = GetActiveKavoView();
    ASSERT_NE(otherView, nullptr);
    ASSERT_NE(otherView->GetZoom(), planZoom);

    ClickMenuItem(frame, "&File", "Sav&e All");
    EXPECT_FALSE(planDoc->IsModified());
    EXPECT_NE(ViewFields(plan).find(QString("Scale %1\n").arg(double(planZoom)).toStdString()), std::string::npos)
        << ViewFields(plan);
    Stop(std::move(app));
}

// Help > About first writes the active diagram's objects to the diagnostic
// trace, then shows the box.
TEST_F(StartedProgramTest, AboutWritesTheActiveDiagramsObjectsToTheTrace)
{
    const QString plan = m_programDir.filePath("plan.kvd");
    ASSERT_TRUE(QFile::copy(KAVO_RESOURCE_DIR "/Template/Flowchart.kvd", plan));
    auto app = Start({plan});
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    ASSERT_NE(GetActiveKavoDoc(), nullptr);
    DiagTraceFile trace;
    bool shown = false;
    ClickMenuItem(frame, "&Help", "&About...", [&] {
        WhenModalShows<CAboutDlg>([&](CAboutDlg& dlg) {
            shown = true;
            dlg.reject();
        });
    });
    EXPECT_TRUE(shown);
    EXPECT_NE(trace.Text().find("DUMP  All Objects"), std::string::npos) << trace.Text();
    Stop(std::move(app));
}

namespace {
constexpr int kInch = 256;   // logical units

// The style bar's button of the figure style, clicked as the user clicks it.
void ClickFigureStyleButton(CMainFrame* frame, const CKavoDoc& doc, const char* style)
{
    const int index = doc.m_figStyles.FindByName(style);
    const CStyleButtonRow& row = frame->StyleBar()->Row(kFigureRow);
    for (int i = 0; i < row.ButtonsCreated(); ++i)
        if (row.Button(i)->StyleIndex() == index) {
            QTest::mouseClick(row.Button(i), Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no button of " << style;
}

// A click in the view at a point of the diagram, the pointer brought there
// first as the user brings it.
void ClickInView(CKavoView* view, const CPoint& logical)
{
    const CPoint c = view->LogicalPtToClient(logical);
    QTest::mouseMove(view->viewport(), QPoint(c.x, c.y));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(c.x, c.y));
}

CFigure* LastFigureOfStyle(const CKavoDoc& doc, const char* style)
{
    const int index = doc.m_figStyles.FindByName(style);
    CFigure* found = nullptr;
    for (CDiagObj* o : *doc.m_pObjList)
        if (o->GetType() == kObjFigure && static_cast<CFigure*>(o)->m_nStyle == index)
            found = static_cast<CFigure*>(o);
    return found;
}
} // namespace

// The program's own content holds the two UML files under names the
// start-up finds: without the symbols folder trunk diagrams stay off, with
// it the program turns them on, and a diagram made from the UML activity
// template (File > New, the Large size) is one: an interface the user places
// with the style bar beside a component is joined to it by a "To Interface"
// line, and Edit > Undo takes the interface and its line back together.
TEST_F(StartedProgramTest, TheShippedUmlFilesTurnTrunkDiagramsOn)
{
    auto app = Start({});
    ASSERT_TRUE(app);
    EXPECT_FALSE(IsTrunkDiagrams()) << "the UML figure library is not there";
    Stop(std::move(app));
    const QDir program(m_programDir.path());
    ASSERT_TRUE(program.mkpath("Symbols"));
    const QDir shipped(KAVO_RESOURCE_DIR "/Symbols");
    for (const QString& name : shipped.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(name), program.filePath("Symbols/" + name)));

    app = Start({});
    ASSERT_TRUE(app);
    ASSERT_TRUE(IsTrunkDiagrams());
    CMainFrame* frame = ShowActive(*app);
    ChooseTemplate("UML Activity Diagram.kvd", {{"Size", "Large"}, {"Color", "Black and white (default)"}});
    MenuItem(frame, "&File", "&New...\tCtrl+N")->trigger();
    CKavoDoc* doc = GetActiveKavoDoc();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->m_strTemplate, "UML Activity Diagram.kvd");
    EXPECT_GE(doc->m_conStyles.FindByName(kInterfaceStyleName), 0);
    CKavoView* view = frame->GetActiveView();
    ASSERT_NE(view, nullptr);

    ClickFigureStyleButton(frame, *doc, "Component");
    ClickInView(view, CPoint(3 * kInch, 3 * kInch));
    CFigure* component = LastFigureOfStyle(*doc, "Component");
    ASSERT_NE(component, nullptr);
    ASSERT_TRUE(component->IsTrunkNode());
    const std::string withComponent = DocText(*doc);

    ClickFigureStyleButton(frame, *doc, "Interface");
    ClickInView(view, CPoint(component->m_rect.right + kInch, component->GetCenter().y));
    CFigure* iface = LastFigureOfStyle(*doc, "Interface");
    ASSERT_NE(iface, nullptr);
    ASSERT_TRUE(iface->IsTrunkObj());
    ASSERT_EQ(iface->m_nConnected, 1);
    const CConnector* line = iface->m_pAttachedCon1;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->m_nStyle, doc->m_conStyles.FindByName(kInterfaceStyleName));
    EXPECT_EQ(line->m_pFig1 == iface ? line->m_pFig2 : line->m_pFig1, component);
    EXPECT_NE(doc->FindFigLink(iface, component), nullptr);

    ClickMenuItem(frame, "&Edit", "\tCtrl+Z");
    EXPECT_EQ(DocText(*doc), withComponent);
    doc->SetModifiedFlag(false);
    Stop(std::move(app));
}

namespace {
// Drives Apply Color Scheme: checks the boxes it opens with, picks the
// scheme, sets "&Diagram" as asked and ends with OK.
void RunColorScheme(CMainFrame* frame, bool diagramShown, bool selectionShown, const char* scheme,
                    bool tickDiagram)
{
    ClickMenuItem(frame, "&Tools", "Apply &Color Scheme...", [=] {
        WhenModalShows<CColorSchemeDlg>([=](CColorSchemeDlg& dlg) {
            auto* list = qobject_cast<QListWidget*>(GetDlgItem(&dlg, CColorSchemeDlg::kSchemeListId));
            auto* diagram = qobject_cast<QCheckBox*>(GetDlgItem(&dlg, CColorSchemeDlg::kDiagramBoxId));
            auto* selection = qobject_cast<QCheckBox*>(GetDlgItem(&dlg, CColorSchemeDlg::kSelectionBoxId));
            ASSERT_TRUE(list && diagram && selection);
            EXPECT_EQ(diagram->isChecked(), diagramShown);
            EXPECT_EQ(selection->isChecked(), selectionShown);
            const auto found = list->findItems(scheme, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << scheme;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
            if (diagram->isChecked() != tickDiagram)
                QTest::mouseClick(diagram, Qt::LeftButton, {}, QPoint(8, diagram->height() / 2));
            ASSERT_EQ(diagram->isChecked(), tickDiagram);
            QTest::mouseClick(qobject_cast<QPushButton*>(GetDlgItem(&dlg, IDOK)), Qt::LeftButton);
        });
    });
}
} // namespace

// Tools > Apply Color Scheme on a new swim-lane diagram. Used with nothing
// selected and "&Diagram" cleared, only the styles change and the Diagram
// box opens clear from then on; used on a selection with "&Diagram" ticked
// (the greyed "&Selection" keeps its tick) every figure takes its style's
// colours and the Diagram box's last use stays as it was. Undo takes both
// uses back.
TEST_F(StartedProgramTest, ApplyColorSchemeFromTheToolsMenu)
{
    auto app = Start({});
    ASSERT_TRUE(app);
    CMainFrame* frame = ShowActive(*app);
    ChooseTemplate("Swim Lane Process.kvd", {{"Color", "Black and white (default)"}});
    MenuItem(frame, "&File", "&New...\tCtrl+N")->trigger();
    CKavoDoc* doc = GetActiveKavoDoc();
    ASSERT_NE(doc, nullptr);
    CKavoView* view = frame->GetActiveView();
    ASSERT_NE(view, nullptr);
    ClickFigureStyleButton(frame, *doc, "Task");
    ClickInView(view, CPoint(3 * kInch, 3 * kInch));
    CFigure* a = LastFigureOfStyle(*doc, "Task");
    ClickFigureStyleButton(frame, *doc, "Task");
    ClickInView(view, CPoint(6 * kInch, 3 * kInch));
    CFigure* b = LastFigureOfStyle(*doc, "Task");
    ASSERT_TRUE(a && b && a != b);
    const CFigStyle* task = doc->m_figStyles.GetAt(a->m_nStyle);
    const std::string made = DocText(*doc);
    const CFillSpec startFill = a->m_props.m_fill;

    doc->ClearSel(true);
    RunColorScheme(frame, LastSchemeAppliedToDiagram(), false, "Blue", false);
    EXPECT_FALSE(task->m_props.m_fill.IsEqual(startFill));
    EXPECT_TRUE(a->m_props.m_fill.IsEqual(startFill));
    EXPECT_TRUE(b->m_props.m_fill.IsEqual(startFill));

    doc->SelectObj(a, 1, 0, 0);
    RunColorScheme(frame, false, true, "Gray", true);
    EXPECT_TRUE(a->m_props.m_fill.IsEqual(task->m_props.m_fill));
    EXPECT_TRUE(b->m_props.m_fill.IsEqual(task->m_props.m_fill));

    doc->ClearSel(true);
    RunColorScheme(frame, false, false, "Gray", false);

    for (int i = 0; i < 3; ++i)
        ClickMenuItem(frame, "&Edit", "\tCtrl+Z");
    EXPECT_EQ(DocText(*doc), made);
    doc->SetModifiedFlag(false);
    Stop(std::move(app));
}
