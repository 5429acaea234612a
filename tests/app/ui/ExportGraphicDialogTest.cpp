// Export Graphic's file dialog as the user meets it: which file type it
// offers first and the name it proposes, for a first export and for the next
// one after a picture was written elsewhere, and where that next one starts;
// and what a chosen type and a typed name write when the command is chosen
// from the main window's menu.
#include "app/AppSeams.h"
#include "app/ui/CKavoApp.h"
#include "app/ui/CKavoDocList.h"
#include "app/ui/CKavoDocTemplate.h"
#include "app/ui/ExportCommandsUi.h"
#include "common/DiagramFixture.h"
#include "common/StartedMainWindow.h"
#include "common/TestSupport.h"
#include "core/CAppProfile.h"
#include "core/FileDialogRequest.h"
#include "core/ProgramFolders.h"
#include "core/Settings.h"
#include "dialogs/CGraphicExportDlg.h"
#include "fileformat/ui/CExportFileDialog.h"
#include "frame/ui/CMainFrame.h"
#include "platform/Registry.h"
#include "platform/ui/DlgItems.h"
#include "render/ExportFormats.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {
struct Seen {
    QString folder, type, name;
};

// Once the file dialog is up: note where it stands, then let `act` finish it.
void WhenFileDialogShows(Seen& seen, std::function<void(CExportFileDialog&)> act)
{
    QTimer::singleShot(0, [&seen, act] {
        auto* dlg = qobject_cast<CExportFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        seen = {QDir(dlg->directory()).absolutePath(), dlg->selectedNameFilter(), dlg->TypedName()};
        act(*dlg);
    });
}

struct SavedExportSettings {
    int type = ExpType;
    std::string dir = ExpDir;
    ~SavedExportSettings()
    {
        ExpType = type;
        ExpDir = dir;
    }
};
} // namespace

TEST(ExportGraphicDialog, OffersTheLastTypeAndStartsWhereTheLastPictureWent)
{
    SavedExportSettings saved;
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("diagrams") && QDir(root.path()).mkpath("pictures"));
    const QString diagrams = QDir(root.path()).absoluteFilePath("diagrams");
    const QString pictures = QDir(root.path()).absoluteFilePath("pictures");
    DiagramFixture fx;
    fx.AddBox(100, 100, 300, 200, "A");
    fx.doc.SetPathName((diagrams + "/Chart.kvd").toStdString(), false);
    ExpDir.clear();
    ExpType = 0;

    // First export of the session: the diagram's name with the extension of
    // the type last used (none yet: EMF).
    Seen first;
    WhenFileDialogShows(first, [&](CExportFileDialog& dlg) {
        // The user picks PNG in another folder; the options that follow are
        // cancelled, which writes nothing.
        dlg.selectNameFilter(dlg.nameFilters().at(4));
        dlg.selectFile(pictures + "/Chart.PNG");
        QTimer::singleShot(0, [] {
            if (auto* options = qobject_cast<CGraphicExportDlg*>(QApplication::activeModalWidget()))
                options->reject();
        });
        auto* buttons = dlg.findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_NE(buttons, nullptr);
        buttons->button(QDialogButtonBox::Save)->click();
    });
    RunExportGraphic(nullptr, fx.doc);
    EXPECT_TRUE(first.type.startsWith("EMF")) << first.type.toStdString();
    EXPECT_EQ(first.name.toStdString(), "Chart.EMF");
    EXPECT_EQ(ExpType, EXPORT_PNG);

    // The next export starts where the last picture went, with its type.
    Seen next;
    WhenFileDialogShows(next, [](CExportFileDialog& dlg) { dlg.reject(); });
    RunExportGraphic(nullptr, fx.doc);
    EXPECT_EQ(next.folder.toStdString(), pictures.toStdString());
    EXPECT_TRUE(next.type.startsWith("PNG")) << next.type.toStdString();
    EXPECT_EQ(next.name.toStdString(), "Chart.PNG");
}

namespace {
// What a written file is, read from its first bytes.
std::string FormatOfBytes(const QByteArray& b)
{
    if (b.startsWith("\x89PNG\r\n\x1a\n"))
        return "PNG";
    if (b.startsWith("\xff\xd8\xff"))
        return "JPG";
    if (b.startsWith("BM"))
        return "BMP";
    if (b.startsWith("GIF8"))
        return "GIF";
    if (b.startsWith("II*") || b.startsWith("MM\0*"))
        return "TIF";
    if (b.startsWith("\xd7\xcd\xc6\x9a"))
        return "WMF";
    if (b.size() > 44 && b.startsWith(QByteArray("\x01\0\0\0", 4)) && b.mid(40, 4) == " EMF")
        return "EMF";
    return "unknown";
}

class ExportFromMainWindow : public StartedMainWindow {
protected:
    QAction* ExportItem() const { return FileItem("&Export Graphic..."); }
};
} // namespace

// The user opens the sample diagram, chooses File > Export Graphic, picks a
// type in the type list, types a name over the one proposed and saves,
// taking the options as offered. The file holds the chosen type whatever
// extension the name has, under the typed name; a name typed without an
// extension gets the chosen type's.
TEST_F(ExportFromMainWindow, TheChosenTypeIsWrittenUnderTheTypedName)
{
    SavedExportSettings saved;
    QTemporaryDir out;
    const QString diagram = out.filePath("Swim.kvd");
    ASSERT_TRUE(OpenSampleCopy(diagram));
    ExpDir = out.path().toStdString();
    const struct {
        int filter;         // place in the type list, from 0
        const char* name;
        const char* type;   // what the file holds
        const char* file = nullptr;  // the name written, when not the typed one
    } cases[] = {
        {4, "swim.gif", "PNG"}, {3, "swim.JPEG", "JPG"}, {2, "swim.bmp", "BMP"}, {6, "swim.png", "GIF"},
        {5, "swim.tif", "TIF"}, {0, "swim.emf", "WMF"}, {1, "swim.xyz", "EMF"}, {2, "swim", "BMP", "swim.BMP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpType = EXPORT_EMF;  // the type last used, shown first
        QString shownType, shownName;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CExportFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            auto* box = dlg->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(box, nullptr);
            box->setFocus();
            // The type first, with the keys of the type list.
            auto* types = dlg->findChild<QComboBox*>("fileTypeCombo");
            ASSERT_NE(types, nullptr);
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Home);
            for (int i = 0; i < c.filter; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, c.name);
            shownType = dlg->selectedNameFilter();
            shownName = dlg->TypedName();
            // A raster type asks for its size next: the offered one.
            QTimer::singleShot(0, [] {
                if (auto* options = qobject_cast<CGraphicExportDlg*>(QApplication::activeModalWidget()))
                    static_cast<QAbstractButton*>(GetDlgItem(options, IDOK))->click();
            });
            auto* buttons = dlg->findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_NE(buttons, nullptr);
            buttons->button(QDialogButtonBox::Save)->click();
        });
        m_app->MainFrame()->OnIdleUpdateCmdUI();
        ASSERT_NE(ExportItem(), nullptr);
        ASSERT_TRUE(ExportItem()->isEnabled());
        CRecordingPrompt prompt;
        ExportItem()->trigger();
        EXPECT_TRUE(prompt.shown.empty()) << prompt.shown.front().text;
        EXPECT_EQ(shownType, FilterToQtList(QString::fromLatin1(BuildExportFilter().c_str())).value(c.filter));
        EXPECT_EQ(shownName.toStdString(), c.name) << "the name stays as typed";
        if (c.file) {
            EXPECT_FALSE(QFile::exists(out.filePath(c.name))) << "nothing under the typed name";
        }
        QFile written(out.filePath(c.file ? c.file : c.name));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(FormatOfBytes(written.read(64)), c.type);
    }
}
