// The diagram open dialog: the preview pane follows the selection, the extra
// button sets its flag and cancels.
#include "common/TestSupport.h"
#include "controls/CFigPreviewWnd.h"
#include "core/Settings.h"
#include "document/CKavoDoc.h"
#include "fileformat/DocFileHooks.h"
#include "dialogs/CPreviewFileDialog.h"
#include "platform/PackedDib.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {
HGLOBAL RedPreview(CKavoDoc&)
{
    QImage image(124, 112, QImage::Format_RGB32);
    image.fill(Qt::red);
    const std::vector<BYTE> dib = ImageToDib(image, 24, false);
    HGLOBAL h = GlobalAlloc(GHND, dib.size());
    CGlobalLock lock(h);
    std::copy(dib.begin(), dib.end(), lock.data());
    return h;
}

class TestableOpenDlg : public CDiagramOpenDlg {
public:
    using CDiagramOpenDlg::CDiagramOpenDlg;
    using CPreviewFileDialog::LoadPreview;
};
} // namespace

TEST(PreviewFileDialog, PaneShowsDiagramPreviewsOnly)
{
    QTemporaryDir dir;
    GetDocFileHooks().renderPreview = &RedPreview;
    PreviewSave = 1;
    CKavoDoc doc;
    doc.OnNewDocument();
    const QString kvd = dir.filePath("p.kvd");
    ASSERT_TRUE(doc.OnSaveDocument(kvd.toStdString()));
    doc.OnCloseDocument();
    QFile::copy(kvd, dir.filePath("p.txt"));

    TestableOpenDlg dlg(nullptr, "Open", dir.path(), CDiagramOpenDlg::kOpenFilter, true);
    EXPECT_TRUE(dlg.LoadPreview(kvd));
    EXPECT_TRUE(dlg.HasPreview());
    auto* pane = dlg.findChild<CFigPreviewWnd*>("1225");
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->grab().toImage().pixelColor(60, 50), QColor(Qt::red));
    // Another file clears the pane.
    emit dlg.currentChanged(dir.filePath("p.txt"));
    EXPECT_FALSE(dlg.HasPreview());
    // A backup shows its preview (the extension in any case); no other file
    // does, not even a preview file.
    QFile::copy(kvd, dir.filePath("p.BAK"));
    QFile::copy(kvd, dir.filePath("p.prv"));
    emit dlg.currentChanged(dir.filePath("p.BAK"));
    EXPECT_TRUE(dlg.HasPreview());
    emit dlg.currentChanged(dir.filePath("p.prv"));
    EXPECT_FALSE(dlg.HasPreview());
    // So do another folder and the dialog's close.
    EXPECT_TRUE(dlg.LoadPreview(kvd));
    emit dlg.directoryEntered(dir.path());
    EXPECT_FALSE(dlg.HasPreview());
    EXPECT_TRUE(dlg.LoadPreview(kvd));
    dlg.done(QDialog::Rejected);
    EXPECT_FALSE(dlg.HasPreview());
    EXPECT_NE(pane->grab().toImage().pixelColor(60, 50), QColor(Qt::red));
}

TEST(PreviewFileDialog, ExtraButtonSetsTheFlagAndCancels)
{
    QTemporaryDir dir;
    CDiagramOpenDlg dlg(nullptr, "New", dir.path(), CDiagramOpenDlg::kFilter);
    bool blank = false;
    dlg.AddExtraButton("Non&e (start blank)", &blank);
    auto* button = dlg.findChild<QPushButton*>("2118");
    ASSERT_NE(button, nullptr);
    QTimer::singleShot(0, button, &QPushButton::click);
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_TRUE(blank);
}

TEST(PreviewFileDialog, NewDialogShowsEveryColumnAndThePreviewBesideTheList)
{
    TestableOpenDlg dlg(nullptr, "New", QStringLiteral(KAVO_RESOURCE_DIR "/Template"), CDiagramOpenDlg::kFilter);
    dlg.setViewMode(QFileDialog::Detail);
    dlg.show();
    QApplication::processEvents();
    // Choosing a template shows its preview.
    emit dlg.currentChanged(QStringLiteral(KAVO_RESOURCE_DIR "/Template/Flowchart.kvd"));
    EXPECT_TRUE(dlg.HasPreview());

    auto* list = dlg.findChild<QTreeView*>("treeView");
    auto* pane = dlg.findChild<CFigPreviewWnd*>("1225");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(pane, nullptr);
    // The size, type and date columns end inside the list.
    const QHeaderView* header = list->header();
    const int last = header->logicalIndexAt(header->length() - 1);
    EXPECT_LE(header->sectionViewportPosition(last) + header->sectionSize(last), list->viewport()->width());
    EXPECT_GE(header->sectionSize(1), header->sectionSizeHint(1));
    // The pane stands next to the list, level with its top.
    const QRect listBox(list->mapTo(&dlg, QPoint(0, 0)), list->size());
    const QRect paneBox(pane->mapTo(&dlg, QPoint(0, 0)), pane->size());
    EXPECT_NEAR(paneBox.top(), listBox.top(), 4);
    EXPECT_GE(paneBox.left(), listBox.right());
    EXPECT_LE(paneBox.left() - listBox.right(), 24);
    if (const QString shots = qEnvironmentVariable("KAVO_SHOTS"); !shots.isEmpty())
        dlg.grab().save(QDir(shots).filePath("new_dialog.png"));
    dlg.reject();
}

// The link chooser's path choice: its "File path" label heads the row of the
// two choices, left of them.
TEST(PreviewFileDialog, PathChoiceRowHasItsLabelFirst)
{
    TestableOpenDlg dlg(nullptr, "Link", QStringLiteral(KAVO_RESOURCE_DIR "/Template"), CDiagramOpenDlg::kFilter);
    dlg.ShowPathChoice(false);
    dlg.show();
    QApplication::processEvents();
    auto* label = dlg.findChild<QLabel*>("2678");
    auto* rel = dlg.findChild<QWidget*>("2674");
    auto* abs = dlg.findChild<QWidget*>("2677");
    ASSERT_TRUE(label && rel && abs);
    EXPECT_TRUE(dlg.findChild<QRadioButton*>("2677")->isChecked());
    const QRect l(label->mapTo(&dlg, QPoint(0, 0)), label->size());
    const QRect r(rel->mapTo(&dlg, QPoint(0, 0)), rel->size());
    const QRect a(abs->mapTo(&dlg, QPoint(0, 0)), abs->size());
    EXPECT_LT(l.right(), r.left());
    EXPECT_LT(r.right(), a.left());
    EXPECT_NEAR(l.center().y(), r.center().y(), 6);
    EXPECT_GT(l.top(), dlg.findChild<QTreeView*>("treeView")->mapTo(&dlg, QPoint(0, 0)).y());
    // The preview pane holds a 124 by 112 picture inside its one-unit frame.
    EXPECT_EQ(dlg.findChild<CFigPreviewWnd*>("1225")->size(), QSize(126, 114));
    dlg.reject();
}

// A file dialog as tall as the screen or taller, moved down beside the
// system's spot, would have its buttons below the screen's edge: it opens
// within the screen, buttons in sight.
TEST(PreviewFileDialog, ADialogAsTallAsTheScreenOpensWithinIt)
{
    QTemporaryDir dir;
    QWidget main;
    main.show();
    const QRect screen = main.screen()->availableGeometry();
    main.setGeometry(screen);
    for (const int extra : {0, 200}) {
        CKavoFileDialog dlg(&main, "Open", dir.path(), CDiagramOpenDlg::kFilter);
        dlg.resize(700, screen.height() + extra);
        dlg.show();
        QApplication::processEvents();
        EXPECT_TRUE(screen.contains(dlg.frameGeometry())) << extra;
        for (const QPushButton* b : dlg.findChildren<QPushButton*>()) {
            if (b->isVisible()) {
                EXPECT_TRUE(screen.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
                    << extra << " " << b->text().toStdString();
            }
        }
        dlg.reject();
    }
}

// A file dialog opens 80 units right and 22 down of where the system puts a
// dialog of its size, once; over a minimised main window it is centred on
// the screen instead.
TEST(PreviewFileDialog, OpensBesideTheSystemsSpotOrCentredOverAMinimisedWindow)
{
    QTemporaryDir dir;
    QWidget main;
    main.resize(800, 600);
    main.show();
    // Of a fixed size, so that the fitting of the list leaves it as it is,
    // and small enough to stand 80 right of the system's spot on the screen.
    const QSize size(600, 400);
    QFileDialog plain(&main, "Open", dir.path());
    plain.setOption(QFileDialog::DontUseNativeDialog);
    plain.setFixedSize(size);
    plain.show();
    QApplication::processEvents();
    const QPoint systemSpot = plain.pos();
    plain.reject();
    {
        CDiagramOpenDlg dlg(&main, "Open", dir.path(), CDiagramOpenDlg::kFilter);
        dlg.setFixedSize(size);
        dlg.show();
        QApplication::processEvents();
        EXPECT_EQ(dlg.pos(), systemSpot + QPoint(80, 22));
        dlg.hide();
        dlg.show();
        QApplication::processEvents();
        EXPECT_EQ(dlg.pos(), systemSpot + QPoint(80, 22)) << "placed on the first show only";
        dlg.reject();
    }
    main.showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(main.isMinimized());
    CDiagramOpenDlg dlg(&main, "Open", dir.path(), CDiagramOpenDlg::kFilter);
    dlg.show();
    QApplication::processEvents();
    const QRect screen = dlg.screen()->availableGeometry();
    EXPECT_NEAR(dlg.frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(dlg.frameGeometry().center().y(), screen.center().y(), 2);
    dlg.reject();
}
