// File > Save HTML as the user meets it: the result list is up before the
// first file is written and fills as they are, while the main window takes no
// input and is not redrawn; an export that fails takes its list away again
// and says why.
#include "common/MenuClicks.h"
#include "common/StartedMainWindow.h"
#include "controls/ui/CommandRecorder.h"
#include "core/Settings.h"
#include "dialogs/CSaveHtmlDlg.h"
#include "document/CKavoDoc.h"
#include "editing/ui/CKavoView.h"
#include "platform/ui/DlgItems.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <vector>

namespace {
// What the user sees each time a line joins the result list.
struct Moment {
    // Each flag is read inside the list's textChanged handler, so a Moment records the state at
    // the instant a line joins the list, not after the export has ended.
    bool listShown;
    bool listEnabled;
    bool mainEnabled;
    bool mainRedrawn;
    QStringList lines;
};

// Watches for the result list and notes every moment it fills.
class ResultWatcher : public QObject {
public:
    // The filter is installed on the whole application, so it sees Show and Paint events of
    // dialogs created during the export; the destructor removes it when the watcher leaves the
    // loop iteration.
    explicit ResultWatcher(QWidget* main) : m_main(main) { qApp->installEventFilter(this); }
    ~ResultWatcher() override { qApp->removeEventFilter(this); }
    std::vector<Moment> moments;
    // Counted only while the main window is disabled, which is the span of the export.
    int listPaintsWhileHeld = 0;  // the list painted while the main window waits

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A QPlainTextEdit paints its text on its viewport, so a Paint event there means the user
        // actually saw the list redrawn.
        if (e->type() == QEvent::Paint && !m_main->isEnabled())
            for (QObject* w : m_watched)
                if (o == static_cast<QWidget*>(w)->findChild<QPlainTextEdit*>()->viewport())
                    ++listPaintsWhileHeld;
        auto* dlg = qobject_cast<CSaveHtmlResultDlg*>(o);
        // Checking m_watched keeps a dialog shown twice from getting a second textChanged
        // connection, which would record every moment twice.
        if (dlg && e->type() == QEvent::Show && !m_watched.contains(dlg)) {
            m_watched << dlg;
            auto* list = dlg->findChild<QPlainTextEdit*>();
            connect(list, &QPlainTextEdit::textChanged, this, [this, dlg, list] {
                QStringList lines;
                // cleanPath normalises separators and redundant parts, so the written paths
                // compare equal to the QDir-built image and page paths.
                for (const QString& line : list->toPlainText().split('\n'))
                    lines << QDir::cleanPath(line);
                moments.push_back({dlg->isVisible(), dlg->isEnabled(), m_main->isEnabled(), m_main->updatesEnabled(), lines});
            });
        }
        // Returning false lets every event reach its target; the watcher only observes.
        return false;
    }

private:
    QWidget* m_main;
    QList<QObject*> m_watched;
};

// The default member initialisers copy the three globals at construction and the destructor writes
// them back, so the test's changes are undone even when an ASSERT leaves early.
struct SavedHtmlSettings {
    std::string folder = HtmlFolder, extension = HtmlExtension;
    int format = HTMLGraphicFormat;
    ~SavedHtmlSettings()
    {
        HtmlFolder = folder;
        HtmlExtension = extension;
        HTMLGraphicFormat = format;
    }
};

// Only result dialogs that still exist as top-level widgets are found, so a failed export must
// leave none behind.
std::vector<CSaveHtmlResultDlg*> ResultLists()
{
    std::vector<CSaveHtmlResultDlg*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<CSaveHtmlResultDlg*>(w))
            found.push_back(dlg);
    return found;
}

// The options as offered, taken with a click on OK.
void WhenOptionsShow()
{
    // The zero-delay timer runs the click once the modal options dialog's own event loop is
    // running; a failed ASSERT only returns from this lambda.
    QTimer::singleShot(0, [] {
        auto* options = qobject_cast<CSaveHtmlDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(options, nullptr);
        auto* ok = static_cast<QAbstractButton*>(GetDlgItem(options, IDOK));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
}
} // namespace

TEST_F(StartedMainWindow, SaveHtmlShowsItsResultListWhileTheFilesAreWritten)
{
    SavedHtmlSettings saved;
    QTemporaryDir out;
    const QString diagram = out.filePath("Swim.kvd");
    ASSERT_TRUE(OpenSampleCopy(diagram));
    const QString image = QDir(out.path()).absoluteFilePath("Swim.png");
    const QString page = QDir(out.path()).absoluteFilePath("Swim.htm");
    // The image's line is listed even when it cannot be written, while a failed image never adds
    // the page's line; in the "both" case the moments are [image] and then [image, page].
    const struct {
        const char* name;
        const char* blocked;  // a folder that stands where this file goes
        QStringList listed;   // the list as it grows
    } cases[] = {
        {"the image cannot be written", "Swim.png", {image}},
        {"the page cannot be written", "Swim.htm", {image, page}},
        {"both are written", nullptr, {image, page}},
    };
    CMainFrame* main = m_app->MainFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder under the target file's name makes writing that file fail.
        if (c.blocked) {
            ASSERT_TRUE(QDir(out.path()).mkdir(c.blocked));
        }
        // With these settings cleared, the expected paths put Swim.png and Swim.htm beside the
        // diagram.
        HtmlFolder.clear();
        HtmlExtension.clear();
        HTMLGraphicFormat = 5;  // PNG
        // A change the view has not been told of shows once a finished
        // export redraws every open diagram's views.
        CKavoView* diagramView = m_docs->ActiveView();
        ASSERT_NE(diagramView, nullptr);
        diagramView->FlushPaint();
        CFigure* first = nullptr;
        diagramView->GetDocument()->ForEachFigure([&](CFigure* f) {
            if (f->m_strText.find("Check stock") != std::string::npos)
                first = f;
        });
        ASSERT_NE(first, nullptr);
        // The failing cases leave the colour as it is; only the success case paints it green,
        // which the pixel check after the export looks for.
        const COLORREF changed = c.blocked ? first->m_props.m_fill.m_crColor1 : RGB(0, 170, 0);
        first->m_props.m_fill.m_crColor1 = changed;
        first->m_props.m_fill.m_nKind = 1;
        // A new watcher per case starts with no moments and a paint count of zero.
        ResultWatcher watcher(main);
        CRecordingPrompt prompt;
        prompt.QueueAnswer(IDYES);  // over what stands at the page's place
        main->OnIdleUpdateCmdUI();
        ClickMenuItem(main, "&File", "Save &HTML...", WhenOptionsShow);

        ASSERT_FALSE(watcher.moments.empty()) << "no list filled during the export";
        for (size_t i = 0; i < watcher.moments.size(); ++i) {
            const Moment& m = watcher.moments[i];
            SCOPED_TRACE(m.lines.join(' ').toStdString());
            EXPECT_TRUE(m.listShown);
            EXPECT_TRUE(m.listEnabled);
            EXPECT_FALSE(m.mainEnabled);
            EXPECT_FALSE(m.mainRedrawn);
            // Moment i must hold exactly the first i+1 expected lines, so the list grows by one
            // line per change.
            EXPECT_EQ(m.lines, c.listed.mid(0, qsizetype(i) + 1));
        }
        EXPECT_EQ(watcher.moments.back().lines, c.listed);
        // At least one list paint per line during the export shows the list was redrawn while the
        // files were written.
        EXPECT_GE(watcher.listPaintsWhileHeld, int(c.listed.size())) << "the user saw the list only at the end";
        EXPECT_TRUE(main->isEnabled());
        EXPECT_TRUE(main->updatesEnabled());
        const std::vector<CSaveHtmlResultDlg*> lists = ResultLists();
        if (c.blocked) {
            EXPECT_TRUE(lists.empty());
            ASSERT_FALSE(prompt.shown.empty());
            EXPECT_EQ(prompt.shown.back().text,
                      "Save failed.  Either the requested folder did not exist or files could not be saved there.");
            // Removing the blocking folder lets the next case write that file.
            ASSERT_TRUE(QDir(out.path()).rmdir(c.blocked));
            continue;
        }
        EXPECT_TRUE(prompt.shown.empty()) << prompt.shown.front().text;
        // The figure point is mapped to viewport coordinates, and the grabbed pixel must be the
        // green set before the export, showing that the view was redrawn afterwards.
        const CPoint inside = diagramView->LogicalPtToClient(CPoint(first->m_rect.left + first->m_rect.Width() / 10, first->m_rect.top + first->m_rect.Height() / 4));
        EXPECT_EQ(QColor(diagramView->viewport()->grab().toImage().pixel(inside.x, inside.y)), QColor(0, 170, 0));
        ASSERT_EQ(lists.size(), 1u);
        CSaveHtmlResultDlg* result = lists[0];
        SaveShot(result, "SaveHtmlResultList");
        EXPECT_TRUE(result->isVisible());
        EXPECT_TRUE(result->isEnabled());
        EXPECT_EQ(QDir::cleanPath(result->Text().section('\n', 0, 0)), image);
        EXPECT_EQ(QDir::cleanPath(result->Text().section('\n', 1, 1)), page);
        auto* view = result->findChild<QPushButton*>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->text(), "&View Web Page");
        EXPECT_TRUE(view->isEnabled());
        // OK ends the list.
        QPointer<CSaveHtmlResultDlg> going = result;
        QTest::mouseClick(static_cast<QAbstractButton*>(GetDlgItem(result, IDOK)), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(going.isNull());
        EXPECT_EQ(ActiveHtmlResult(), nullptr);
    }
}
