/*
 * Starts the application the way main() does, inside private folders, and TearDown undoes each
 * step in reverse. Profile, data folder, program folder and first-run flag are set before the
 * application exists, so InitInstance reads the test's values. The document template finds the
 * main frame through the application, and a seam installs it when the application asks for it.
 */
#pragma once
// The program as main() starts it, with no diagram open and no first-run
// sample, in its own program folder and profile; the File menu's items by
// their text.
#include "app/AppSeams.h"
#include "app/ui/CKavoApp.h"
#include "app/ui/CKavoDocList.h"
#include "app/ui/CKavoDocTemplate.h"
#include "common/TestSupport.h"
#include "core/CAppProfile.h"
#include "core/ProgramFolders.h"
#include "frame/ui/CMainFrame.h"
#include "platform/Registry.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class StartedMainWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // Also reset in TearDown, so settings from one test never carry into the next.
        ResetAppProfile();
        qputenv("XDG_DATA_HOME", (m_programDir.path() + "/share").toUtf8());
        SetProgramFolderForTest(m_programDir.path() + "/");
        RegistrySetValue(HKEY_CURRENT_USER, "Software\\Morlaven Software\\KAVO Diagrammer\\System", "First", "0");
        CKavoDocList::Instance().Install();
        SetDocumentLoader([](CKavoDoc& doc, const std::string& path) { return doc.OnOpenDocument(path); });
        m_app = std::make_unique<CKavoApp>(QStringList{"kavo"});
        // A path inside the private program folder, so each test gets its own instance key.
        m_app->m_strInstanceKey = m_programDir.path() + "/channel";
        // The lambda asks for the frame only when it is called, because the frame exists only
        // after InitInstance.
        m_docs = std::make_unique<CKavoDocTemplate>([this] { return m_app->MainFrame(); });
        AppSeams().createDocTemplate = [this] { m_docs->InstallSeams(); };
        ASSERT_TRUE(m_app->InitInstance());
    }
    void TearDown() override
    {
        // The frame is closed only if one was created, since InitInstance may have failed.
        if (m_app->MainFrame())
            m_app->MainFrame()->close();
        m_app->ExitInstance();
        // The template goes first because its lambda refers to the application.
        m_docs.reset();
        m_app.reset();
        SetDocumentLoader(nullptr);
        ResetAppSeams();
        ResetAppProfile();
        SetProgramFolderForTest(QString());
        qunsetenv("XDG_DATA_HOME");
    }
    // The sample diagram copied to path and opened as File Open opens it.
    static bool OpenSampleCopy(const QString& path)
    {
        // QFile::copy does not overwrite, so an existing file at path makes this return false and
        // nothing is opened.
        return QFile::copy(QStringLiteral(KAVO_RESOURCE_DIR "/Samples/InitialSample.kvd"), path) &&
               AppSeams().openDocumentFile(path.toStdString());
    }
    QAction* FileItem(const char* text) const
    {
        // The match is exact, including any & mnemonic in the item's text.
        if (const QMenu* file = m_app->MainFrame()->FindTopMenu("&File"))
            for (QAction* a : file->actions())
                if (a->text() == text)
                    return a;
        return nullptr;
    }

    CTempProfile m_profile;
    QTemporaryDir m_programDir;
    std::unique_ptr<CKavoApp> m_app;
    std::unique_ptr<CKavoDocTemplate> m_docs;
};
