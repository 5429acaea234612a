// A damaged picture, on every way a picture comes into an open diagram from
// the main window (Insert Graphic, a file dropped on the window or on the
// diagram, picture data dragged in, a paste): the user is told, and the
// diagram keeps its text, its objects and its undo steps.
#include "common/DocText.h"
#include "common/MenuClicks.h"
#include "common/PictureFiles.h"
#include "common/StartedMainWindow.h"
#include "controls/ui/CommandRecorder.h"
#include "core/Settings.h"
#include "dialogs/CPictureFileDialog.h"
#include "editing/ui/CKavoView.h"
#include "undo/CUndoLog.h"
#include "undo/UndoCodes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <string>

namespace {
constexpr const char* kBadGraphic = "Unable to open the file or to recognize it as a supported graphics format.";
constexpr const char* kBadMetafile = "Error loading metafile.  Make sure the file exists and that it is a valid "
                                     "enhanced metafile or placeable Windows-standard metafile.";
constexpr const char* kBadPaste = "Unable to paste from the clipboard";

class DamagedPictureTest : public StartedMainWindow {
protected:
    void SetUp() override
    {
        StartedMainWindow::SetUp();
        ASSERT_TRUE(OpenSampleCopy(m_folder.filePath("d.kvd")));
        m_view = m_docs->ActiveView();
        ASSERT_NE(m_view, nullptr);
        m_doc = m_view->GetDocument();
        m_doc->SetModifiedFlag(false);
        m_text = DocText(*m_doc);
        m_objects = m_doc->GetObjCount();
        m_steps = m_doc->UndoLogRef().m_nStepsRecorded;
        // The width -5, no-depth bitmap and the inverted-frame metafile
        // that first showed the fault.
        m_bitmap = WritePictureFile(m_folder.filePath("damaged.bmp"), BitmapFile(-5, 4, 0, 16));
        m_metafile = WritePictureFile(m_folder.filePath("damaged.emf"), EnhancedMetafile({0, 0, -5, -5}));
        ASSERT_FALSE(m_bitmap.isEmpty() || m_metafile.isEmpty());
    }
    void TearDown() override
    {
        QApplication::clipboard()->clear();
        StartedMainWindow::TearDown();
    }
    // The diagram as it was opened: same text, objects and undo steps, not
    // marked changed. After a drop the window shows a diagram at its stored
    // default view at its page's width, whatever the drop brought: that zoom
    // may be the one step recorded.
    void ExpectUnchanged(const std::string& what, bool afterDrop = false)
    {
        EXPECT_TRUE(DocText(*m_doc) == m_text) << what << ": the diagram's text changed";
        EXPECT_EQ(m_doc->GetObjCount(), m_objects) << what;
        CUndoLog& log = m_doc->UndoLogRef();
        if (afterDrop && log.m_nStepsRecorded == m_steps + 1 && log.GetLastUndoStepCode() == UDMAC_ZOOM)
            m_steps = log.m_nStepsRecorded;
        EXPECT_EQ(log.m_nStepsRecorded, m_steps) << what;
        EXPECT_FALSE(m_doc->IsModified()) << what;
    }
    static void ExpectMessage(const CRecordingPrompt& prompts, const char* text, const std::string& what)
    {
        ASSERT_EQ(prompts.shown.size(), 1u) << what;
        EXPECT_EQ(prompts.shown[0].text, text) << what;
    }

    QTemporaryDir m_folder;
    CKavoView* m_view = nullptr;
    CKavoDoc* m_doc = nullptr;
    std::string m_text;
    int m_objects = 0;
    uint32_t m_steps = 0;
    QString m_bitmap, m_metafile;
};

// Clicks the file in the chooser's list, as the user picks it; the list
// fills from a worker thread, so the file is waited for.
void ClickFile(CPictureFileDialog& dlg, const QString& path)
{
    QAbstractItemView* list = nullptr;
    for (auto* view : dlg.findChildren<QAbstractItemView*>())
        if (view->isVisible() && (view->objectName() == "listView" || view->objectName() == "treeView"))
            list = view;
    ASSERT_NE(list, nullptr);
    auto* files = qobject_cast<QFileSystemModel*>(list->model());
    ASSERT_NE(files, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->visualRect(files->index(path)).isValid(); }));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(files->index(path)).center());
}

// A drag of `data` entering `target` and, when taken, dropped there.
bool DragAndDrop(QWidget* target, const QMimeData& data)
{
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return true;
}
} // namespace

// Insert > Graphic, the damaged file typed into the chooser: its preview
// stays empty, then the message of the picture's kind; nothing is added.
TEST_F(DamagedPictureTest, InsertGraphicReportsTheDamagedFileAndAddsNothing)
{
    // The chooser lists every picture type and opens on the test's folder;
    // the import settings are put back afterwards.
    const int importType = ImpType;
    const std::string importFolder = ImpDir;
    ImpType = 0;
    ImpDir = m_folder.path().toStdString();
    QImage sound(8, 8, QImage::Format_RGB32);
    sound.fill(Qt::red);
    const QString soundPath = m_folder.filePath("sound.png");
    ASSERT_TRUE(sound.save(soundPath));
    const struct {
        QString path;
        const char* message;
    } cases[] = {{m_bitmap, kBadGraphic}, {m_metafile, kBadMetafile}};
    for (const auto& c : cases) {
        const std::string what = c.path.toStdString();
        CRecordingPrompt prompts;
        bool previewed = false, damagedPreviewed = true;
        ClickMenuItem(m_app->MainFrame(), "&Insert", "Insert &Graphic...", [&] {
            QTimer::singleShot(0, [&] {
                auto* dlg = qobject_cast<CPictureFileDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dlg, nullptr);
                // A sound picture shows, so the pane is known to follow the pick.
                ClickFile(*dlg, soundPath);
                previewed = dlg->HasPreview();
                ClickFile(*dlg, c.path);
                damagedPreviewed = dlg->HasPreview();
                SaveShot(dlg, "ImportChooserOnADamagedPicture");
                QTest::keyClick(dlg->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
            });
        });
        EXPECT_TRUE(previewed) << what;
        EXPECT_FALSE(damagedPreviewed) << what;
        ExpectMessage(prompts, c.message, what);
        ExpectUnchanged(what);
    }
    ImpType = importType;
    ImpDir = importFolder;
}

// A damaged file dropped on the main window, or on the diagram (which
// leaves a file it cannot show to the window), is reported; nothing added.
TEST_F(DamagedPictureTest, ADroppedDamagedFileIsReportedAndAddsNothing)
{
    const struct {
        const char* on;
        QString path;
        const char* message;
    } cases[] = {{"window", m_bitmap, kBadGraphic},
                 {"window", m_metafile, kBadMetafile},
                 {"diagram", m_bitmap, kBadGraphic},
                 {"diagram", m_metafile, kBadMetafile}};
    for (const auto& c : cases) {
        const std::string what = std::string(c.on) + " " + c.path.toStdString();
        CRecordingPrompt prompts;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(c.path)});
        QWidget* target = std::string(c.on) == "window" ? static_cast<QWidget*>(m_app->MainFrame()) : m_view;
        EXPECT_TRUE(DragAndDrop(target, data)) << what;
        ExpectMessage(prompts, c.message, what);
        ExpectUnchanged(what, true);
    }
}

// Damaged picture data dragged in from another program is not taken: the
// drag is refused, without a message, and nothing is added.
TEST_F(DamagedPictureTest, DamagedPictureDataDraggedInIsRefused)
{
    const QByteArray zeroWidth = BitmapFile(0, 4, 24);
    const struct {
        const char* mime;
        QByteArray bytes;
    } cases[] = {{"image/bmp", zeroWidth}, {"image/emf", EnhancedMetafile({0, 0, 0, 0})}};
    for (const auto& c : cases) {
        CRecordingPrompt prompts;
        QMimeData data;
        data.setData(c.mime, c.bytes);
        EXPECT_FALSE(DragAndDrop(m_view, data)) << c.mime;
        EXPECT_TRUE(prompts.shown.empty()) << c.mime;
        ExpectUnchanged(c.mime);
    }
}

// Edit > Paste with a zero-width bitmap or an empty-frame metafile on the
// clipboard: the paste fails with its message and adds nothing.
TEST_F(DamagedPictureTest, PastingADamagedPictureFailsWithItsMessage)
{
    const struct {
        const char* mime;
        QByteArray bytes;
    } cases[] = {{"image/bmp", BitmapFile(0, 4, 24)}, {"image/emf", EnhancedMetafile({0, 0, 0, 0})}};
    for (const auto& c : cases) {
        auto* data = new QMimeData;
        data->setData(c.mime, c.bytes);
        QApplication::clipboard()->setMimeData(data);
        m_app->MainFrame()->OnIdleUpdateCmdUI();
        CRecordingPrompt prompts;
        ClickMenuItem(m_app->MainFrame(), "&Edit", "&Paste\tCtrl+V");
        ExpectMessage(prompts, kBadPaste, c.mime);
        ExpectUnchanged(c.mime);
    }
}
