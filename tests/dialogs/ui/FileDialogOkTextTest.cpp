// A file dialog's accept button keeps the text its caller gave it whatever
// the user highlights: the Insert Graphic chooser's reads "&Import" over a
// folder as over a picture, and a folder still opens, not the dialog closing.
#include "controls/ui/CommandRecorder.h"
#include "dialogs/CPictureFileDialog.h"
#include "render/PictureImport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {
// A folder "sub" and a picture "red.png" side by side.
struct PictureFolder {
    QTemporaryDir dir;
    QString sub = dir.filePath("sub");
    QString picture = dir.filePath("red.png");
    PictureFolder()
    {
        QDir(dir.path()).mkdir("sub");
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        red.save(picture, "PNG");
    }
};

// The chooser as it is up: its file list (list or detail, whichever shows),
// the list's model and the accept button.
struct Chooser {
    QFileDialog* dlg = nullptr;
    QAbstractItemView* view = nullptr;
    QFileSystemModel* files = nullptr;

    QPushButton* Ok() const { return dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open); }
    QRect RowOf(const QString& path) const { return view->visualRect(files->index(path)); }
    void Click(const QString& path) const
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, RowOf(path).center());
    }
    void DoubleClick(const QString& path) const
    {
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, RowOf(path).center());
    }
};

// One thing the user does in the chooser, named for the failure message.
struct Step {
    const char* what;
    std::function<void(Chooser&)> act;
};

// Finds the chooser's parts and, once both entries are listed, runs `work`.
void Drive(QFileDialog* dlg, const std::function<void(Chooser&)>& work)
{
    Chooser c;
    c.dlg = dlg;
    for (auto* view : dlg->findChildren<QAbstractItemView*>())
        if (view->isVisible() && (view->objectName() == "listView" || view->objectName() == "treeView"))
            c.view = view;
    ASSERT_NE(c.view, nullptr);
    c.files = qobject_cast<QFileSystemModel*>(c.view->model());
    ASSERT_NE(c.files, nullptr);
    // The list fills from a worker thread: wait for the two entries.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.files->rowCount(c.view->rootIndex()) == 2; }));
    c.view->setFocus();
    work(c);
}

// Opens Insert Graphic's chooser on the folder as the command does, runs
// `work` on it and cancels it.
void WithChooser(const PictureFolder& folder, const std::function<void(Chooser&)>& work)
{
    ImportDialogRequest request;
    request.title = "Import Graphic";
    request.filter = BuildImportFilter();
    request.folder = folder.dir.path();
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        Drive(dlg, work);
        ran = true;
        dlg->reject();
    });
    EXPECT_FALSE(MakeImportDialog(nullptr)(request));
    EXPECT_TRUE(ran);
}
} // namespace

// Highlighting by click, by key and by typing the name, over the folder and
// over the picture: the button reads "&Import" every time.
TEST(FileDialogOkText, ImportButtonKeepsItsTextOverFoldersAndPictures)
{
    PictureFolder folder;
    const Step steps[] = {
        {"click the folder", [&](Chooser& c) { c.Click(folder.sub); }},
        {"click the picture", [&](Chooser& c) { c.Click(folder.picture); }},
        // Folders are listed first: Home goes to the folder, End to the picture.
        {"Home onto the folder", [](Chooser& c) { QTest::keyClick(c.view, Qt::Key_Home); }},
        {"End onto the picture", [](Chooser& c) { QTest::keyClick(c.view, Qt::Key_End); }},
        {"type the folder's name",
         [](Chooser& c) {
             auto* name = c.dlg->findChild<QLineEdit*>("fileNameEdit");
             name->setFocus();
             name->selectAll();
             QTest::keyClicks(name, "sub");
         }},
    };
    WithChooser(folder, [&](Chooser& c) {
        EXPECT_EQ(c.Ok()->text().toStdString(), "&Import");
        for (const Step& step : steps) {
            step.act(c);
            EXPECT_EQ(c.Ok()->text().toStdString(), "&Import") << step.what;
        }
        // The last step left the folder highlighted: the picture of the
        // button as a user sees it then.
        SaveShot(c.dlg, "import_ok_text_on_folder");
    });
}

// A double click and Enter on the highlighted folder open it; the chooser
// stays up, its button reading "&Import" throughout.
TEST(FileDialogOkText, AFolderStillOpensOnDoubleClickAndEnter)
{
    PictureFolder folder;
    const Step ways[] = {
        {"double click", [&](Chooser& c) { c.DoubleClick(folder.sub); }},
        {"Enter", [](Chooser& c) { QTest::keyClick(c.view, Qt::Key_Return); }},
    };
    for (const Step& way : ways) {
        WithChooser(folder, [&](Chooser& c) {
            c.Click(folder.sub);
            EXPECT_EQ(c.Ok()->text().toStdString(), "&Import") << way.what;
            way.act(c);
            EXPECT_TRUE(c.dlg->isVisible()) << way.what;
            const QString shown = c.dlg->directory().absolutePath();
            EXPECT_EQ(shown.toStdString(), QDir(folder.sub).absolutePath().toStdString()) << way.what;
            EXPECT_EQ(c.Ok()->text().toStdString(), "&Import") << way.what;
        });
    }
}
