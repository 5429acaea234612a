#include "render/DiagramExport.h"
#include "render/HtmlExport.h"

#include "core/Units.h"
#include "document/CKavoDoc.h"
#include "shapes/CFigSymbol.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

namespace {

std::string ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

CFigure* AddLinkedFig(CKavoDoc& doc, const CRect& rect, const std::string& link)
{
    CFigProps props;
    auto* fig = new CFigure(rect.left, rect.top, rect.Width(), rect.Height(), props, -1, 0, "", "",
                            CFigure::CreateArgs(), &doc);
    fig->m_nId = doc.m_nNextId++;
    fig->m_strLink = link;
    doc.AddFig(fig);
    return fig;
}

// A new document with a path whose file exists, as a saved diagram has.
void OpenAsSaved(CKavoDoc& doc, const QString& path)
{
    QFile touch(path);
    ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetPathName(path.toStdString(), false);
}

// The figures' bounds grown by one, as the export measures a diagram.
CRect AllFiguresRect(CKavoDoc& doc, int)
{
    CRect all;
    doc.ForEachFigure([&](CFigure* f) { all |= f->m_rect; });
    all.InflateRect(1, 1);
    return all;
}

// Writes the diagram's page into folder with no other diagram open, so that
// linked diagrams are read from their files.
int ExportWithNothingOpen(CKavoDoc& doc, const QString& folder)
{
    SetExportDrawer([](CKavoDoc&, CGraphics*, CDC*, const ExportDrawRequest&) {});
    HtmlExportSession session;
    session.options.folder = folder;
    session.services.objSetRect = AllFiguresRect;
    session.services.openDiagram = [](const QString&) -> CKavoDoc* { return nullptr; };
    const int result = HtmlImageMapWriter(doc, session.options, session);
    SetExportDrawer(nullptr);
    return result;
}

} // namespace

TEST(HtmlExport, LinkedDiagramsBecomePagesOnceEach)
{
    QTemporaryDir src, out;
    std::map<QString, std::unique_ptr<CKavoDoc>> docs;
    for (const char* name : {"First Chart.kvd", "b.kvd"}) {
        const QString path = src.filePath(name);
        QFile touch(path);
        ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
        auto doc = std::make_unique<CKavoDoc>();
        ASSERT_TRUE(doc->OnNewDocument());
        doc->SetPathName(path.toStdString(), false);
        docs[path] = std::move(doc);
    }
    CKavoDoc& a = *docs[src.filePath("First Chart.kvd")];
    CKavoDoc& b = *docs[src.filePath("b.kvd")];
    AddLinkedFig(a, CRect(0, 0, 256, 128), "b.kvd");
    AddLinkedFig(a, CRect(300, 0, 556, 128), "www.example.org");
    CFigure* poly = AddLinkedFig(b, CRect(0, 0, 512, 512), "First Chart.kvd");
    std::vector<POINT> pts;
    for (int i = 0; i < 20; ++i)
        pts.push_back(POINT{i * 100, (i % 2) * 2000});
    ASSERT_TRUE(poly->SetPolyPoints(int(pts.size()), pts.data()));

    SetExportDrawer([](CKavoDoc&, CGraphics*, CDC*, const ExportDrawRequest&) {});
    HtmlExportSession session;
    session.options.folder = out.path() + "/";
    session.services.objSetRect = AllFiguresRect;
    session.services.openDiagram = [&](const QString& path) -> CKavoDoc* {
        auto it = docs.find(path);
        return it == docs.end() ? nullptr : it->second.get();
    };
    ASSERT_EQ(HtmlImageMapWriter(a, session.options, session), 1);
    SetExportDrawer(nullptr);

    const std::string first = ReadAll(out.filePath("First_Chart.htm"));
    const std::string second = ReadAll(out.filePath("b.htm"));
    EXPECT_NE(first.find("<TITLE>First Chart</title>"), std::string::npos);
    EXPECT_NE(first.find("<img src=\"First_Chart.jpg\" usemap=\"#linkmap\""), std::string::npos);
    EXPECT_NE(first.find("href=\"b.htm\""), std::string::npos);
    EXPECT_NE(first.find("href=\"http://www.example.org\""), std::string::npos);
    EXPECT_NE(second.find("href=\"First_Chart.htm\""), std::string::npos);
    const size_t coordsAt = second.find(" shape=\"poly\" coords=\"");
    ASSERT_NE(coordsAt, std::string::npos);
    // Twenty points, then the first again; a line break before points 6 and 15.
    const size_t from = second.find('"', coordsAt + 15) + 1;
    const std::string coords = second.substr(from, second.find('"', from) - from);
    std::vector<std::string> pairs;
    std::vector<size_t> breaks;
    size_t at = 0;
    while (at < coords.size()) {
        if (coords[at] == '\n') {
            breaks.push_back(pairs.size());
            ++at;
            continue;
        }
        const size_t comma = coords.find(',', at);
        const size_t end = std::min(coords.find(',', comma + 1), coords.size());
        pairs.push_back(coords.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(pairs.size(), 21u) << coords;
    EXPECT_EQ(pairs.front(), pairs.back());
    EXPECT_EQ(breaks, (std::vector<size_t>{6, 15}));
    EXPECT_TRUE(QFile::exists(out.filePath("b.jpg")));
    // Each page and image written once: four files in the list.
    EXPECT_EQ(session.written.size(), 4u);

    // Without a saved path nothing is written.
    CKavoDoc unsaved;
    ASSERT_TRUE(unsaved.OnNewDocument());
    EXPECT_EQ(HtmlImageMapWriter(unsaved, session.options, session), 0);
}

// Only figures that show count: a linked junction (a blank figure joined by
// connectors) gets no area. A page that cannot be opened ends the export
// before its links are followed, so no linked page is written either.
TEST(HtmlExport, InvisibleFiguresGetNoAreaAndAnUnwritablePageFollowsNoLinks)
{
    QTemporaryDir src, out;
    CKavoDoc doc, linked;
    OpenAsSaved(doc, src.filePath("a.kvd"));
    OpenAsSaved(linked, src.filePath("b.kvd"));
    CFigure* shown = AddLinkedFig(doc, CRect(0, 0, 256, 128), "www.shown.org");
    CFigure* junction = AddLinkedFig(doc, CRect(300, 0, 556, 128), "www.hidden.org");
    doc.m_figSymbols.NewEntry();  // neither filled nor outlined
    junction->m_props.Symbol = doc.m_figSymbols.GetCount() - 1;
    junction->m_nConnected = 1;
    ASSERT_TRUE(junction->IsInvisible());
    ASSERT_FALSE(shown->IsInvisible());

    SetExportDrawer([](CKavoDoc&, CGraphics*, CDC*, const ExportDrawRequest&) {});
    HtmlExportSession session;
    session.options.folder = out.path() + "/";
    session.services.objSetRect = AllFiguresRect;
    ASSERT_EQ(HtmlImageMapWriter(doc, session.options, session), 1);
    const std::string page = ReadAll(out.filePath("a.htm"));
    EXPECT_NE(page.find("href=\"http://www.shown.org\""), std::string::npos);
    EXPECT_EQ(page.find("hidden"), std::string::npos) << page;

    ASSERT_TRUE(QDir(out.path()).mkdir("blocked.htm"));
    HtmlExportSession blocked;
    blocked.options = session.options;
    blocked.services.objSetRect = AllFiguresRect;
    blocked.services.openDiagram = [&](const QString&) { return &linked; };
    CKavoDoc other;
    OpenAsSaved(other, src.filePath("blocked.kvd"));
    AddLinkedFig(other, CRect(0, 0, 256, 128), "b.kvd");
    EXPECT_EQ(HtmlImageMapWriter(other, blocked.options, blocked), 0);
    SetExportDrawer(nullptr);
    EXPECT_FALSE(QFile::exists(out.filePath("b.htm")));
}

// A figure's own outline, traced from a picture with the midpoints of its
// sides and a repeated corner, becomes an image-map polygon of its four
// corners: the points that add nothing to the shape are left out.
TEST(HtmlExport, AnOutlineAreaListsOnlyTheCorners)
{
    QTemporaryDir src, out;
    CKavoDoc doc;
    OpenAsSaved(doc, src.filePath("traced.kvd"));
    CFigure* fig = AddLinkedFig(doc, CRect(256, 256, 768, 512), "www.example.org");
    const std::vector<POINT> traced = {{0, 0},       {1024, 0},    {2048, 0},    {2048, 0}, {2048, 1024},
                                       {2048, 2048}, {1024, 2048}, {0, 2048},    {0, 1024}, {0, 0}};
    ASSERT_TRUE(fig->SetPolyPoints(int(traced.size()), traced.data()));

    SetExportDrawer([](CKavoDoc&, CGraphics*, CDC*, const ExportDrawRequest&) {});
    HtmlExportSession session;
    session.options.folder = out.path() + "/";
    session.services.objSetRect = AllFiguresRect;
    ASSERT_EQ(HtmlImageMapWriter(doc, session.options, session), 1);
    SetExportDrawer(nullptr);

    const std::string page = ReadAll(out.filePath("traced.htm"));
    const size_t coordsAt = page.find(" shape=\"poly\" coords=\"");
    ASSERT_NE(coordsAt, std::string::npos) << page;
    const size_t from = page.find('"', coordsAt + 15) + 1;
    std::string coords = page.substr(from, page.find('"', from) - from);
    std::replace(coords.begin(), coords.end(), ',', ' ');
    std::vector<int> v;
    std::istringstream in(coords);
    for (int n; in >> n;)
        v.push_back(n);
    // Four corners clockwise from the top left, then the first again.
    ASSERT_EQ(v.size(), 10u) << coords;
    const int l = v[0], t = v[1], r = v[2], b = v[5];
    EXPECT_LT(l, r);
    EXPECT_LT(t, b);
    EXPECT_EQ(v, (std::vector<int>{l, t, r, t, r, b, l, b, l, t}));
}

// A linked diagram that is not open is read from its file for its page, and
// its own links are resolved like those of the diagram the export began with.
TEST(HtmlExport, ALinkedDiagramThatIsNotOpenIsReadForItsPage)
{
    QTemporaryDir src, out;
    const QString linkedPath = src.filePath("linked.kvd");
    {
        CKavoDoc linked;
        ASSERT_TRUE(linked.OnNewDocument());
        AddLinkedFig(linked, CRect(0, 0, 256, 128), "www.example.org");
        ASSERT_TRUE(linked.OnSaveDocument(linkedPath.toStdString()));
    }
    const QString startPath = src.filePath("start.kvd");
    CKavoDoc start;
    OpenAsSaved(start, startPath);
    AddLinkedFig(start, CRect(0, 0, 256, 128), "linked.kvd");

    ASSERT_EQ(ExportWithNothingOpen(start, out.path() + "/"), 1);

    EXPECT_NE(ReadAll(out.filePath("start.htm")).find("href=\"linked.htm\""), std::string::npos);
    const std::string linkedPage = ReadAll(out.filePath("linked.htm"));
    EXPECT_NE(linkedPage.find("<TITLE>linked</title>"), std::string::npos);
    EXPECT_NE(linkedPage.find("href=\"http://www.example.org\""), std::string::npos);
    EXPECT_TRUE(QFile::exists(out.filePath("linked.jpg")));
}

// At half scale every area lies inside the half-size image; a linked document
// is copied beside the page and listed; a scope other than all or the
// selection writes nothing.
TEST(HtmlExport, AreasFitTheScaledImageAndCopiedDocumentsAreListed)
{
    QTemporaryDir src, out;
    const QString path = src.filePath("plan.kvd");
    QFile touch(path);
    ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
    QFile notes(src.filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("n");
    notes.close();
    CKavoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetPathName(path.toStdString(), false);
    AddLinkedFig(doc, CRect(512, 512, 1024, 768), "notes.txt");
    AddLinkedFig(doc, CRect(1536, 1024, 2048, 1280), "www.example.org");

    SetExportDrawer([](CKavoDoc&, CGraphics*, CDC*, const ExportDrawRequest&) {});
    HtmlExportSession session;
    session.options.folder = out.path() + "/";
    session.options.format = 5;
    session.options.scale = 50;
    session.options.links.includeDocuments = true;
    session.services.objSetRect = AllFiguresRect;
    session.options.scope = 2;
    EXPECT_EQ(HtmlImageMapWriter(doc, session.options, session), 0);
    session.options.scope = 0;
    ASSERT_EQ(HtmlImageMapWriter(doc, session.options, session), 1);
    SetExportDrawer(nullptr);

    const QImage image(out.filePath("plan.png"));
    ASSERT_FALSE(image.isNull());
    // The export rectangle in pixels at 100 %, then both sides at the scale.
    const CRect exportRect = ExportRectFromObjSetRect(AllFiguresRect(doc, 0), nullptr, false);
    EXPECT_EQ(image.size(), QSize(LogicalToScreenPixels(exportRect.Width()) * 50 / 100,
                                  LogicalToScreenPixels(exportRect.Height()) * 50 / 100));
    const std::string page = ReadAll(out.filePath("plan.htm"));
    EXPECT_NE(page.find("href=\"notes.txt\""), std::string::npos);
    int areas = 0;
    for (size_t at = page.find("coords=\""); at != std::string::npos; at = page.find("coords=\"", at + 1)) {
        int l = -1, t = -1, r = -1, b = -1;
        ASSERT_EQ(std::sscanf(page.c_str() + at, "coords=\"%d,%d,%d,%d", &l, &t, &r, &b), 4);
        EXPECT_TRUE(l >= 0 && t >= 0 && r <= image.width() && b <= image.height())
            << l << "," << t << "," << r << "," << b << " in " << image.width() << "x" << image.height();
        ++areas;
    }
    EXPECT_EQ(areas, 2);
    EXPECT_TRUE(QFile::exists(out.filePath("notes.txt")));
    const QString copy = QFileInfo(out.filePath("notes.txt")).absoluteFilePath();
    EXPECT_TRUE(session.Listed(copy));

    // Into the diagram's own folder the document is its own copy: still linked.
    HtmlExportSession beside;
    beside.options = session.options;
    beside.options.folder = src.path() + "/";
    beside.options.format = 7;   // GIF
    beside.services.objSetRect = AllFiguresRect;
    SetExportDrawer([](CKavoDoc&, CGraphics*, CDC*, const ExportDrawRequest&) {});
    ASSERT_EQ(HtmlImageMapWriter(doc, beside.options, beside), 1);
    SetExportDrawer(nullptr);
    EXPECT_TRUE(QFile::exists(src.filePath("plan.gif")));
    EXPECT_NE(ReadAll(src.filePath("plan.htm")).find("href=\"notes.txt\""), std::string::npos);
}

// A diagram's path is the file system's own (UTF-8) name: the pages and
// images written for it and for an unopened diagram it links to keep their
// accented letters, and the page holds its texts in Windows-1252.
TEST(HtmlExport, AccentedDiagramNamesKeepTheirLetters)
{
    QTemporaryDir src, out;
    const QString linkedPath = src.filePath(QString::fromUtf8("\xC3\x9C" "ber.kvd"));
    {
        CKavoDoc linked;
        ASSERT_TRUE(linked.OnNewDocument());
        AddLinkedFig(linked, CRect(0, 0, 256, 128), "www.example.org");
        ASSERT_TRUE(linked.OnSaveDocument(linkedPath.toStdString()));
    }
    CKavoDoc start;
    OpenAsSaved(start, src.filePath(QString::fromUtf8("Caf\xC3\xA9 Chart.kvd")));
    AddLinkedFig(start, CRect(0, 0, 256, 128), "\xDC" "ber.kvd");  // the link text is Windows-1252

    ASSERT_EQ(ExportWithNothingOpen(start, out.path() + "/"), 1);

    EXPECT_TRUE(QFile::exists(out.filePath(QString::fromUtf8("Caf\xC3\xA9_Chart.jpg"))));
    const std::string page = ReadAll(out.filePath(QString::fromUtf8("Caf\xC3\xA9_Chart.htm")));
    EXPECT_NE(page.find("<TITLE>Caf\xE9 Chart</title>"), std::string::npos) << page;
    EXPECT_NE(page.find("<img src=\"Caf\xE9_Chart.jpg\""), std::string::npos);
    EXPECT_NE(page.find("href=\"\xDC" "ber.htm\""), std::string::npos);
    EXPECT_TRUE(QFile::exists(out.filePath(QString::fromUtf8("\xC3\x9C" "ber.htm"))));
}
