/*
 * Checks the graphic-export and HTML-save commands by driving them through service structs whose
 * dialogs and object-set rectangle are replaced by lambdas. A recording prompt supplies queued
 * answers to questions and keeps every message shown. The tests that export replace the drawing
 * routine through SetExportDrawer and hand it back with a null at the end. Results are judged by
 * the file actually written (its image format, read from the content), the names proposed and
 * produced, the prompts, the cursor during the work, and the globals and profile entries written
 * back.
 */
#include "render/ExportCommands.h"
#include "render/ExportFormats.h"

#include "common/DiagramFixture.h"
#include "common/TestSupport.h"
#include "core/CAppProfile.h"
#include "core/CGraphicExportData.h"
#include "core/Settings.h"
#include "document/CKavoDoc.h"
#include "platform/Ansi.h"
#include "platform/CGraphics.h"
#include "render/DiagramExport.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

#include <atomic>

TEST(ExportCommands, ExportGraphicFollowsTheChosenFilterAndReportsFailures)
{
    CRecordingPrompt prompt;
    QTemporaryDir dir;
    CKavoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetPathName(dir.filePath("Café Chart.kvd").toStdString(), false);
    // An empty drawer still lets the command write a file, so the checks below concern naming and
    // format rather than content.
    SetExportDrawer([](CKavoDoc&, CGraphics*, CDC*, const ExportDrawRequest&) {});
    ExpType = EXPORT_GIF;
    QString proposed, target = dir.filePath("out.gif");
    int offered = 0;
    ExportCommandServices s;
    s.saveDialog = [&](const std::string& title, const QString& name, const std::string&, int& filter,
                       const QString&, QString& path) {
        EXPECT_EQ(title, "Export Graphic");
        proposed = name;
        offered = filter;
        // The filter the dialog hands back wins over both the previous type and the extension in
        // the path, so the command must take PNG although ExpType was GIF and the name ends in
        // .gif.
        filter = 5;  // PNG, whatever the name says
        path = target;
        return true;
    };
    s.optionsDialog = [](CGraphicExportData& d) {
        d.m_nWidth = 40;
        d.m_nHeight = 20;
        return true;
    };
    s.objSetRect = [](CKavoDoc&, int) { return CRect(0, 0, 256, 128); };
    ASSERT_TRUE(OnFileExport(doc, s));
    // The proposed name is the document's base name, kept with its accented letter and space,
    // followed by the previous type's extension in capitals.
    EXPECT_EQ(proposed, "Café Chart.GIF");
    EXPECT_EQ(offered, 7);
    EXPECT_EQ(ExpType, EXPORT_PNG);
    // QImageReader judges the format by the bytes, so this proves a PNG was written even though
    // the path ends in .gif.
    EXPECT_EQ(QImageReader(target).format(), "png");

    // An existing file is kept when the user says No.
    prompt.QueueAnswer(IDNO);
    // The first run left out.gif on disk, so this run asks about overwriting; IDNO makes the
    // command return false without writing.
    EXPECT_FALSE(OnFileExport(doc, s));
    // A failed save says so once.
    target = dir.filePath("missing/out.png");
    // Cleared so that the overwrite question from the previous run is not counted and only the
    // failure message is left.
    prompt.shown.clear();
    EXPECT_FALSE(OnFileExport(doc, s));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Export failed.");
    SetExportDrawer(nullptr);
}

TEST(ExportCommands, HtmlOptionsChecks)
{
    CRecordingPrompt prompt;
    QTemporaryDir dir;
    QString folder = dir.path();
    // The folder is passed by reference, and a valid one comes back with a trailing slash.
    EXPECT_TRUE(CheckHtmlOptions(folder, "htm"));
    EXPECT_TRUE(folder.endsWith('/'));
    // The folder already ends in a slash here, so this false comes from the period in the
    // extension alone.
    EXPECT_FALSE(CheckHtmlOptions(folder, "h.tm"));
    // Refused: blank, or holding a period; a blank inside a name is neither.
    for (const char* bad : {"", "   ", "h.tm", "."}) {
        prompt.shown.clear();
        EXPECT_FALSE(CheckHtmlOptions(folder, bad)) << bad;
        ASSERT_EQ(prompt.shown.size(), 1u) << bad;
        EXPECT_EQ(prompt.shown.back().text, "File extension must be non-blank and contain no periods.");
    }
    EXPECT_TRUE(CheckHtmlOptions(folder, "h tm"));
    QString missing = dir.filePath("new/sub");
    // A folder that does not exist prompts; IDYES makes the check create it, including the missing
    // parent "new".
    prompt.QueueAnswer(IDYES);
    EXPECT_TRUE(CheckHtmlOptions(missing, "htm"));
    EXPECT_TRUE(QDir(missing).exists());
    QString declined = dir.filePath("other");
    prompt.QueueAnswer(IDNO);
    EXPECT_FALSE(CheckHtmlOptions(declined, "htm"));
    EXPECT_FALSE(QDir(declined).exists());
}

// "Save HTML": the dialog starts from the settings and writes them back
// (background included, colour bits always 24); an existing page is kept when
// the user says No; a diagram never saved offers no dialog.
TEST(ExportCommands, SaveHtmlTakesItsSettingsAndAsksBeforeOverwriting)
{
    CTempProfile profile;
    CRecordingPrompt prompt;
    QTemporaryDir dir;
    CKavoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetPathName(dir.filePath("Web Chart.kvd").toStdString(), false);
    SetExportDrawer([](CKavoDoc&, CGraphics*, CDC*, const ExportDrawRequest&) {});
    // The settings this command writes, put back at the end.
    struct Restore {
        COLORREF background = BitmapBackgroundColor;
        std::string folder = HtmlFolder, extension = HtmlExtension;
        int format = HTMLGraphicFormat, bits = HtmlColorBits;
        ~Restore()
        {
            BitmapBackgroundColor = background;
            HtmlFolder = folder;
            HtmlExtension = extension;
            HTMLGraphicFormat = format;
            HtmlColorBits = bits;
        }
    } restore;
    BitmapBackgroundColor = RGB(1, 2, 3);
    // Set to 8 so that the later check for 24 proves the command overwrites it.
    HtmlColorBits = 8;
    // With folder and extension blank, the dialog is offered "htm" and the document's own folder.
    HtmlFolder.clear();
    HtmlExtension.clear();
    HtmlExportOptions offered;
    QString shownPage;
    std::vector<QString> shownFiles;
    // The result list as the command drives it.
    struct Shown : HtmlResultList {
        QString& page;
        std::vector<QString>& files;
        Shown(QString& p, std::vector<QString>& f) : page(p), files(f) {}
        void AddFile(const QString& path) override { files.push_back(path); }
        void BeginExport() override {}
        void EndExport(const QString& p) override { page = p; }
        void Discard() override {}
    };
    // Owns the list handed to the command as a raw pointer, so it outlives the command's use of
    // it.
    std::unique_ptr<Shown> shown;
    HtmlCommandServices s;
    s.optionsDialog = [&](HtmlExportOptions& o) {
        offered = o;
        o.background = RGB(200, 0, 0);
        o.format = 5;
        return true;
    };
    s.showResult = [&]() -> HtmlResultList* {
        shown = std::make_unique<Shown>(shownPage, shownFiles);
        return shown.get();
    };
    // The export runs under the wait cursor, and leaves none behind.
    Qt::CursorShape during = Qt::ArrowCursor;
    // The command calls this while exporting, so the cursor sampled here is the one shown during
    // the export.
    s.documents.objSetRect = [&](CKavoDoc&, int) {
        const QCursor* c = QGuiApplication::overrideCursor();
        during = c ? c->shape() : Qt::ArrowCursor;
        return CRect(0, 0, 256, 128);
    };
    ASSERT_TRUE(OnSaveHtml(doc, s));
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(offered.extension, "htm");
    EXPECT_EQ(QDir(offered.folder).absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(offered.background, RGB(1, 2, 3));
    EXPECT_EQ(BitmapBackgroundColor, RGB(200, 0, 0));
    EXPECT_EQ(HtmlColorBits, 24);
    EXPECT_EQ(HTMLGraphicFormat, 5);
    // Written back to the profile once the dialog is closed with OK.
    EXPECT_EQ(AfxGetAppProfile().GetProfileInt("Options", "HTMLGraphicFormat", 0), 5u);
    EXPECT_EQ(AfxGetAppProfile().GetProfileInt("Options", "HtmlColorBits", 0), 24u);
    // The space in "Web Chart" becomes an underscore in the page name.
    EXPECT_EQ(QFileInfo(shownPage).fileName(), "Web_Chart.htm");
    // The image is added before the page; its .png extension follows from the format chosen in the
    // dialog.
    EXPECT_EQ(shownFiles, (std::vector<QString>{offered.folder + "Web_Chart.png", offered.folder + "Web_Chart.htm"}));

    // The page exists now: No keeps it and shows nothing.
    shownPage.clear();
    prompt.QueueAnswer(IDNO);
    EXPECT_FALSE(OnSaveHtml(doc, s));
    // The question quotes the page's full path, converted through QStringToAnsi.
    EXPECT_EQ(prompt.shown.back().text, "Overwrite \"" + QStringToAnsi(offered.folder + "Web_Chart.htm") + "\"?");
    EXPECT_TRUE(shownPage.isEmpty());

    // A new document has no path name, so the command returns false before any dialog.
    CKavoDoc unsaved;
    ASSERT_TRUE(unsaved.OnNewDocument());
    bool asked = false;
    // The assignment's result is true, so the lambda both records the call and returns true if it
    // is reached.
    s.optionsDialog = [&](HtmlExportOptions&) { return asked = true; };
    EXPECT_FALSE(OnSaveHtml(unsaved, s));
    EXPECT_FALSE(asked);
    SetExportDrawer(nullptr);
}

// The set exported and drawn: the selection when anything is selected,
// else every object.
TEST(ExportCommands, TheSelectionIsExportedWhenThereIsOneElseAll)
{
    CRecordingPrompt prompt;
    QTemporaryDir dir;
    DiagramFixture fx;
    CFigure* a = fx.AddBox(100, 100, 400, 200, "A");
    fx.AddBox(800, 100, 400, 200, "B");
    // -1 cannot equal either expected value, so a callback that is never reached fails the checks.
    int asked = -1, drawn = -1;
    SetExportDrawer([&](CKavoDoc&, CGraphics*, CDC*, const ExportDrawRequest& r) { drawn = r.which; });
    ExportCommandServices s;
    s.saveDialog = [&](const std::string&, const QString&, const std::string&, int& filter, const QString&,
                       QString& path) {
        filter = 3;  // BMP
        path = dir.filePath("set.bmp");
        // Removing the file each time avoids the overwrite question, which would otherwise pop an
        // unanswered prompt on the second export.
        QFile::remove(path);
        return true;
    };
    s.optionsDialog = [](CGraphicExportData& d) {
        d.m_nWidth = 30;
        d.m_nHeight = 20;
        return true;
    };
    s.objSetRect = [&](CKavoDoc&, int which) {
        asked = which;
        return CRect(0, 0, 256, 128);
    };
    struct Case {
        bool select;
        int which;
    } cases[] = {{false, kExportAll}, {true, kExportSelected}};
    for (const Case& c : cases) {
        if (c.select)
            fx.doc.Select(a);
        ASSERT_TRUE(OnFileExport(fx.doc, s)) << c.select;
        EXPECT_EQ(asked, c.which);
        EXPECT_EQ(drawn, c.which);
    }
    SetExportDrawer(nullptr);
}

// The chosen type decides what is written, whatever extension the typed name
// has, and the file goes by the typed name; a name typed without an
// extension gets the chosen type's. The overwrite question is about the file
// that is written.
TEST(ExportCommands, TheChosenTypeIsWrittenUnderTheTypedName)
{
    CRecordingPrompt prompt;
    QTemporaryDir dir;
    // A folder whose name holds a period checks that only a period in the file name itself counts
    // as an extension.
    ASSERT_TRUE(QDir(dir.path()).mkpath("v1.2"));
    DiagramFixture fx;
    fx.AddBox(100, 100, 400, 200, "A");
    SetExportDrawer([](CKavoDoc&, CGraphics*, CDC*, const ExportDrawRequest&) {});
    QString typed;
    ExportCommandServices s;
    s.saveDialog = [&](const std::string&, const QString&, const std::string&, int& filter, const QString&,
                       QString& path) {
        filter = 5;  // PNG
        path = dir.filePath(typed);
        return true;
    };
    s.optionsDialog = [](CGraphicExportData& d) {
        d.m_nWidth = 30;
        d.m_nHeight = 20;
        return true;
    };
    s.objSetRect = [](CKavoDoc&, int) { return CRect(0, 0, 256, 128); };
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"x.svg", "x.svg"}, {"z.foo", "z.foo"}, {"plain", "plain.PNG"}, {"dot.", "dot.PNG"},
        {"v1.2/chart", "v1.2/chart.PNG"}, {"x.png", "x.png"}, {"y.GIF", "y.GIF"}, {"w.jpeg", "w.jpeg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typed = c.typed;
        prompt.shown.clear();
        ASSERT_TRUE(OnFileExport(fx.doc, s));
        // Every written name is new, so no overwrite question comes up inside the loop.
        EXPECT_TRUE(prompt.shown.empty());
        EXPECT_EQ(QImageReader(dir.filePath(c.written)).format(), "png");
        // When an extension was appended, nothing may appear under the bare typed name.
        if (std::string(c.typed) != c.written) {
            EXPECT_FALSE(QFileInfo::exists(dir.filePath(c.typed))) << "nothing under the typed name";
        }
    }
    // The question names the file that would be overwritten, and No keeps it.
    const QByteArray before = [&] {
        QFile f(dir.filePath("x.svg"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    typed = "x.svg";
    prompt.QueueAnswer(IDNO);
    EXPECT_FALSE(OnFileExport(fx.doc, s));
    ASSERT_EQ(prompt.shown.size(), 1u);
    // The closing quote after x.svg shows the question names the typed file, not one with an
    // appended extension.
    EXPECT_NE(prompt.shown[0].text.find("x.svg\""), std::string::npos) << prompt.shown[0].text;
    QFile kept(dir.filePath("x.svg"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);
    SetExportDrawer(nullptr);
}

// The export runs under the wait cursor, metafile or bitmap; the options
// dialog of a bitmap shows the ordinary cursor, and none is left behind.
TEST(ExportCommands, TheExportRunsUnderTheWaitCursorButNotItsOptions)
{
    CRecordingPrompt prompt;
    QTemporaryDir dir;
    DiagramFixture fx;
    fx.AddBox(100, 100, 400, 200, "A");
    const auto shape = [] {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c ? c->shape() : Qt::ArrowCursor;
    };
    // Bitmaps are drawn in bands on several threads.
    std::atomic<int> drawing = Qt::ArrowCursor;
    // BlankCursor marks that the options dialog was never shown, since a real sample is the arrow
    // or the wait cursor.
    Qt::CursorShape options = Qt::BlankCursor;
    SetExportDrawer([&](CKavoDoc&, CGraphics* graphics, CDC*, const ExportDrawRequest& r) {
        drawing = shape();
        CGpBrush black;
        black.color = 0xFF000000;
        graphics->FillRectangle(black, QRectF(r.exportRect.left, r.exportRect.top, 50, 50));
    });
    int chosen = 0;
    ExportCommandServices s;
    s.saveDialog = [&](const std::string&, const QString&, const std::string&, int& filter, const QString&,
                       QString& path) {
        filter = chosen;
        // A distinct name per filter, with no extension, keeps every export free of an overwrite
        // question.
        path = dir.filePath(QString("w%1").arg(chosen));
        return true;
    };
    s.optionsDialog = [&](CGraphicExportData& d) {
        options = shape();
        d.m_nWidth = 30;
        d.m_nHeight = 20;
        return true;
    };
    s.objSetRect = [](CKavoDoc&, int) { return CRect(0, 0, 256, 128); };
    const struct {
        int filter;
        Qt::CursorShape options;  // BlankCursor: no options dialog
    } cases[] = {{1, Qt::BlankCursor}, {2, Qt::BlankCursor}, {3, Qt::ArrowCursor}, {5, Qt::ArrowCursor}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        chosen = c.filter;
        // Reset each round so a value left by the previous filter cannot pass the checks.
        drawing = Qt::ArrowCursor;
        options = Qt::BlankCursor;
        ASSERT_TRUE(OnFileExport(fx.doc, s));
        EXPECT_EQ(drawing, int(Qt::WaitCursor));
        EXPECT_EQ(options, c.options);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    SetExportDrawer(nullptr);
}

// The last export's type and folder are written back to the profile after
// the export.
TEST(ExportCommands, TheExportWritesItsTypeAndFolderBack)
{
    CTempProfile profile;
    CRecordingPrompt prompt;
    QTemporaryDir dir;
    DiagramFixture fx;
    fx.AddBox(100, 100, 400, 200, "A");
    SetExportDrawer([](CKavoDoc&, CGraphics*, CDC*, const ExportDrawRequest&) {});
    ExportCommandServices s;
    s.saveDialog = [&](const std::string&, const QString&, const std::string&, int& filter, const QString&,
                       QString& path) {
        filter = 2;  // EMF
        path = dir.filePath("last.emf");
        return true;
    };
    s.objSetRect = [](CKavoDoc&, int) { return CRect(0, 0, 256, 128); };
    // GIF and a blank folder are set first, so the values found in the profile afterwards can only
    // have come from this export.
    ExpType = EXPORT_GIF;
    ExpDir.clear();
    ASSERT_TRUE(OnFileExport(fx.doc, s));
    const CAppProfile& stored = AfxGetAppProfile();
    EXPECT_EQ(int(stored.GetProfileInt("Options", "ExpType", 0)), EXPORT_EMF);
    // Both sides are made absolute, because the stored folder may be written differently, for
    // example with a trailing slash.
    EXPECT_EQ(QDir(AnsiToQString(stored.GetProfileString("Options", "ExpDir", ""))).absolutePath(),
              QDir(dir.path()).absolutePath());
    SetExportDrawer(nullptr);
}
