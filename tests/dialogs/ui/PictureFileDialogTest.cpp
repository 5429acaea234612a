// The Import Graphic chooser: its OK text and options, the preview through
// the picture import, and the options written back on OK.
#include "dialogs/CPictureFileDialog.h"

#include "controls/CFigPreviewWnd.h"
#include "core/Settings.h"
#include "platform/PackedDib.h"
#include "render/PictureImport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <gtest/gtest.h>

namespace {
class TestablePictureDlg : public CPictureFileDialog {
public:
    using CPictureFileDialog::CPictureFileDialog;
    using CPictureFileDialog::LoadPreview;
};

QCheckBox* Box(const QWidget& dlg, int id)
{
    return dlg.findChild<QCheckBox*>(QString::number(id));
}

// A plain red 40 by 20 bitmap file in dir; empty when it cannot be written.
QString WriteRedBitmap(const QTemporaryDir& dir)
{
    QImage plain(40, 20, QImage::Format_RGB32);
    plain.fill(Qt::red);
    const std::vector<BYTE> bmp = ImageToDib(plain, 24, true);
    const QString path = dir.filePath("plain.bmp");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(reinterpret_cast<const char*>(bmp.data()), qsizetype(bmp.size())) != qsizetype(bmp.size()))
        return {};
    return path;
}
} // namespace

TEST(PictureFileDialog, PreviewUsesTheImportAndGreysOptionsThatDoNotApply)
{
    QTemporaryDir dir;
    const QString bmpPath = WriteRedBitmap(dir);
    ASSERT_FALSE(bmpPath.isEmpty());
    QImage alpha(10, 10, QImage::Format_ARGB32);
    alpha.fill(Qt::transparent);
    const QString pngPath = dir.filePath("alpha.png");
    ASSERT_TRUE(alpha.save(pngPath, "PNG"));

    ImportTranspEdges = 1;
    ImportCleanBackground = 0;
    NonRectBounds = 1;
    TestablePictureDlg dlg(nullptr, "Import Graphic", dir.path(), QString::fromStdString(BuildImportFilter()));
    auto* ok = dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "&Import");
    auto* timer = dlg.findChild<QTimer*>("6");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 200);
    EXPECT_TRUE(Box(dlg, 2759)->isChecked());
    EXPECT_FALSE(Box(dlg, 2760)->isChecked());
    EXPECT_TRUE(Box(dlg, 2761)->isChecked());

    EXPECT_TRUE(dlg.LoadPreview(bmpPath));
    auto* pane = dlg.findChild<CFigPreviewWnd*>("1225");
    ASSERT_NE(pane, nullptr);
    const QImage shown = pane->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
    EXPECT_TRUE(Box(dlg, 2759)->isEnabled());

    // A picture with its own transparency: the clean-up options do not apply.
    EXPECT_TRUE(dlg.LoadPreview(pngPath));
    EXPECT_FALSE(Box(dlg, 2759)->isEnabled());
    EXPECT_FALSE(Box(dlg, 2759)->isChecked());
    EXPECT_FALSE(Box(dlg, 2760)->isEnabled());

    // Back on the bitmap the options show their values again; OK keeps them.
    EXPECT_TRUE(dlg.LoadPreview(bmpPath));
    EXPECT_TRUE(Box(dlg, 2759)->isChecked());
    Box(dlg, 2760)->setChecked(true);
    Box(dlg, 2761)->setChecked(false);
    dlg.done(QDialog::Accepted);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(ImportTranspEdges, 1);
    EXPECT_EQ(ImportCleanBackground, 1);
    EXPECT_EQ(NonRectBounds, 0);
}

// Cancel in the chooser answers no, so that Insert Graphic imports nothing.
TEST(PictureFileDialog, CancelledChooserAnswersNo)
{
    QTemporaryDir dir;
    ImportDialogRequest request;
    request.title = "Import Graphic";
    request.filter = BuildImportFilter();
    request.folder = dir.path();
    bool cancelled = false;
    QTimer::singleShot(0, [&] {
        if (auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            chooser->reject();
            cancelled = true;
        }
    });
    EXPECT_FALSE(MakeImportDialog(nullptr)(request));
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(request.path.isEmpty());
}

// A remembered file type outside the list (a damaged setting) opens the
// chooser on its first type and is answered like any other.
TEST(PictureFileDialog, RememberedTypeOutsideTheListOpensOnTheFirst)
{
    QTemporaryDir dir;
    for (int remembered : {0, -3, 999}) {
        ImportDialogRequest request;
        request.title = "Import Graphic";
        request.filter = BuildImportFilter();
        request.folder = dir.path();
        request.filterIndex = remembered;
        QString shownType, firstType;
        QTimer::singleShot(0, [&] {
            if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                shownType = chooser->selectedNameFilter();
                firstType = chooser->nameFilters().value(0);
                chooser->reject();
            }
        });
        EXPECT_FALSE(MakeImportDialog(nullptr)(request)) << remembered;
        EXPECT_FALSE(firstType.isEmpty()) << remembered;
        EXPECT_EQ(shownType, firstType) << remembered;
    }
}

// Turning an option shows the chosen picture again at once, under the new option.
TEST(PictureFileDialog, TurningAnOptionShowsThePictureAgain)
{
    QTemporaryDir dir;
    const QString bmpPath = WriteRedBitmap(dir);
    ASSERT_FALSE(bmpPath.isEmpty());
    ImportCleanBackground = 0;
    TestablePictureDlg dlg(nullptr, "Import Graphic", dir.path(), QString::fromStdString(BuildImportFilter()));
    emit dlg.currentChanged(bmpPath);
    auto* pane = dlg.findChild<CFigPreviewWnd*>("1225");
    ASSERT_TRUE(dlg.HasPreview());
    for (int id : {2760, 2761}) {
        Box(dlg, id)->click();
        EXPECT_TRUE(dlg.HasPreview()) << id;
        const QImage shown = pane->grab().toImage();
        EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red)) << id;
    }
    dlg.reject();
}

// A folder highlighted after a picture empties the pane; turning an option
// then reloads what is under the cursor, the folder, and brings no old
// picture back. Highlighting the picture again shows it under the option.
TEST(PictureFileDialog, AnOptionAfterAFolderLeavesThePaneEmpty)
{
    QTemporaryDir dir;
    const QString bmpPath = WriteRedBitmap(dir);
    ASSERT_FALSE(bmpPath.isEmpty());
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ImportCleanBackground = 0;
    TestablePictureDlg dlg(nullptr, "Import Graphic", dir.path(), QString::fromStdString(BuildImportFilter()));
    dlg.show();
    QApplication::processEvents();
    emit dlg.currentChanged(bmpPath);
    ASSERT_TRUE(dlg.HasPreview());
    emit dlg.currentChanged(dir.filePath("sub"));
    EXPECT_FALSE(dlg.HasPreview());
    for (int id : {2760, 2761, 2759}) {
        QCheckBox* box = Box(dlg, id);
        const bool was = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        EXPECT_NE(box->isChecked(), was) << id;
        EXPECT_FALSE(dlg.HasPreview()) << id;
    }
    emit dlg.currentChanged(bmpPath);
    EXPECT_TRUE(dlg.HasPreview());
    dlg.reject();
}

// With fitted bounds on, the preview of a picture with a shaped outline shows
// that outline once the dialog's timer ticks: white and red dots that march
// on at every tick and come back after three.
TEST(PictureFileDialog, TimerMarchesTheTracedOutlineOverThePreview)
{
    QTemporaryDir dir;
    QImage shaped(100, 100, QImage::Format_ARGB32);
    shaped.fill(Qt::transparent);
    {
        QPainter p(&shaped);
        p.fillRect(25, 25, 50, 50, Qt::black);
    }
    const QString path = dir.filePath("shaped.png");
    ASSERT_TRUE(shaped.save(path, "PNG"));
    const int savedSwitch = NonRectBounds;
    NonRectBounds = 1;
    TestablePictureDlg dlg(nullptr, "Import Graphic", dir.path(), QString::fromStdString(BuildImportFilter()));
    auto* pane = dlg.findChild<CFigPreviewWnd*>("1225");
    auto* timer = dlg.findChild<QTimer*>("6");
    ASSERT_TRUE(pane && timer);
    emit dlg.currentChanged(path);
    ASSERT_TRUE(dlg.HasPreview());
    const auto redPixels = [](const QImage& img) {
        std::vector<QPoint> red;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == qRgb(255, 0, 0))
                    red.emplace_back(x, y);
        return red;
    };
    EXPECT_TRUE(redPixels(pane->grab().toImage()).empty()) << "no outline before the timer ticks";

    std::vector<std::vector<QPoint>> shots;
    for (int tick = 0; tick < 4; ++tick) {
        QTimerEvent event(timer->timerId());
        QApplication::sendEvent(timer, &event);
        shots.push_back(redPixels(pane->grab().toImage()));
    }
    ASSERT_FALSE(shots[0].empty());
    // The outline runs round the picture's opaque middle, inside the pane.
    const QRect middle(pane->width() / 4 - 4, pane->height() / 4 - 4, pane->width() / 2 + 8, pane->height() / 2 + 8);
    for (const QPoint& pt : shots[0])
        EXPECT_TRUE(middle.contains(pt)) << pt.x() << "," << pt.y();
    EXPECT_NE(shots[0], shots[1]);
    EXPECT_NE(shots[1], shots[2]);
    EXPECT_EQ(shots[0], shots[3]);
    if (const QString out = qEnvironmentVariable("KAVO_SHOTS"); !out.isEmpty())
        pane->grab().save(QDir(out).filePath("picture_preview_outline.png"));
    dlg.reject();
    NonRectBounds = savedSwitch;
}
