// The program started as its main starts it: it opens its window with a
// diagram without a word from Qt, and File > New, as a user goes through it
// (the template typed into the New dialog, each variant group's item clicked
// in the wizard), gives a diagram whose style bar shows its styles' buttons.
#include "app/AppSeams.h"
#include "app/ui/CKavoApp.h"
#include "app/ui/CKavoDocList.h"
#include "app/ui/CKavoDocTemplate.h"
#include "common/TestSupport.h"
#include "controls/ui/CommandRecorder.h"
#include "core/CAppProfile.h"
#include "core/ProgramFolders.h"
#include "core/Settings.h"
#include "dialogs/ui/ModalDriver.h"
#include "dialogs/wizard/CWizardPages.h"
#include "dialogs/wizard/CWizardSheet.h"
#include "document/CKavoDoc.h"
#include "fileformat/ui/CPreviewFileDialog.h"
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
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {
const std::string kAppKey = "Software\\Morlaven Software\\KAVO Diagrammer";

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
        ResetAppSeams();
        ResetAppProfile();
        SetProgramFolderForTest(QString());
        qunsetenv("XDG_DATA_HOME");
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
        m_docs = std::make_unique<CKavoDocTemplate>([raw] { return raw->MainFrame(); });
        AppSeams().createDocTemplate = [this] { m_docs->InstallSeams(); };
        if (!app->InitInstance())
            return nullptr;
        return app;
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
