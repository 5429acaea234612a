/*
 * Writes one diagram's image and its HTML page with an image map, and through a shared session the
 * pages of the diagrams it links to. HtmlImageMapWriter checks the options, takes names from the
 * session, writes the image, opens the page and collects an area for each linked figure. Resolving
 * a link can recursively run the writer for another diagram or copy a document, all through the
 * same session. The session records every file and forwards it to the active HtmlResultList, a
 * single pointer set by the newest list.
 */
#include "render/HtmlExport.h"

#include "core/Units.h"
#include "document/CKavoDoc.h"
#include "geometry/IntGeometry.h"
#include "platform/Ansi.h"
#include "platform/NativePath.h"
#include "render/DiagramExport.h"
#include "richtext/TextUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool OptionsUsable(const CKavoDoc& doc, const HtmlExportOptions& o)
{
    // A diagram path is required because the output base name and the folder for relative links
    // both come from it.
    const bool format = o.format == 4 || o.format == 5 || o.format == 7;
    return format && !o.folder.isEmpty() && !o.extension.empty() && (o.scope == 0 || o.scope == 1) &&
           !doc.GetPathName().empty();
}

HtmlLinkServices LinkServicesFor(HtmlExportSession& session, const QString& folder)
{
    HtmlLinkServices s;
    s.exists = [](const QString& path) { return QFileInfo::exists(path); };
    s.looksLikeUrl = [](const std::string& text) { return LooksLikeUrl(text); };
    // Checks against this session's files, so a diagram whose page is already written, or is being
    // written further up the recursion, is not exported again.
    s.alreadyListed = [&session, folder](const std::string& page) {
        return session.Listed(folder + AnsiToQString(page));
    };
    // The page name goes unused: the nested writer gets the same name again from session.names,
    // which caches it by path. Scope 0 exports the whole linked diagram.
    s.exportDiagram = [&session](const QString& path, const std::string&) {
        CKavoDoc* target = session.services.openDiagram ? session.services.openDiagram(path) : nullptr;
        if (!target)
            target = session.OpenQuietly(path);
        if (!target)
            return false;
        HtmlExportOptions all = session.options;
        all.scope = 0;
        return HtmlImageMapWriter(*target, all, session) == 1;
    };
    s.copyDocument = [&session, folder](const QString& source, const std::string& name) {
        const QString copy = folder + AnsiToQString(name);
        // A document already in the output folder counts as copied. The old copy is removed first
        // because QFile::copy does not overwrite an existing file.
        if (QFileInfo(copy).absoluteFilePath() == QFileInfo(source).absoluteFilePath())
            return true;
        QFile::remove(copy);
        if (!QFile::copy(source, copy))
            return false;
        session.Add(copy);
        return true;
    };
    return s;
}

// The figures with a hyperlink, back to front, as areas of the image.
std::vector<HtmlArea> CollectAreas(CKavoDoc& doc, const HtmlExportOptions& o, const CRect& exportRect,
                                   const CRect& imageRect, HtmlExportSession& session)
{
    const QString diagramFolder = QFileInfo(PathText(doc.GetPathName())).absolutePath();
    const HtmlLinkServices links = LinkServicesFor(session, o.folder);
    std::vector<HtmlArea> areas;
    doc.ForEachFigure([&](CFigure* fig) {
        if (fig->IsInvisible() || fig->m_strLink.empty() || (o.scope == 1 && !fig->m_bSelected))
            return;
        HtmlArea area;
        area.href = ResolveHtmlLink(fig->m_strLink, diagramFolder, o.extension, o.links, session.names, links);
        RECT mapped = fig->m_rect;
        // The rectangle is mapped from the export rectangle's logical units into image pixels, and
        // the outline is taken for the mapped rectangle.
        MapRectBetweenRects(mapped, exportRect, imageRect);
        area.rect = mapped;
        std::vector<CPoint> outline;
        if (fig->GetOutlinePoints(outline, &mapped) > 0)
            area.outline.assign(outline.begin(), outline.end());
        areas.push_back(std::move(area));
    });
    return areas;
}

} // namespace

namespace {
HtmlResultList* g_resultList = nullptr;
}

HtmlResultList::HtmlResultList()
{
    // The newest list becomes the active one; the destructor clears the pointer only if no later
    // list has taken over.
    g_resultList = this;
}

HtmlResultList::~HtmlResultList()
{
    if (g_resultList == this)
        g_resultList = nullptr;
}

HtmlResultList* ActiveHtmlResult()
{
    return g_resultList;
}

void HtmlExportSession::Add(const QString& path)
{
    written.push_back(path);
    if (g_resultList)
        g_resultList->AddFile(path);
}

bool HtmlExportSession::Listed(const QString& path) const
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (const QString& p : written)
        if (QFileInfo(p).absoluteFilePath() == wanted)
            return true;
    return false;
}

CKavoDoc* HtmlExportSession::OpenQuietly(const QString& path)
{
    // Holding the shared_ptr in `opened` keeps the returned pointer valid until the session ends;
    // a document that fails to open is released at once.
    auto doc = std::make_shared<CKavoDoc>();
    if (!doc->OnOpenDocument(NativePath(path)))
        return nullptr;
    opened.push_back(doc);
    return doc.get();
}

int HtmlImageMapWriter(CKavoDoc& doc, const HtmlExportOptions& o, HtmlExportSession& session)
{
    if (!OptionsUsable(doc, o) || !session.services.objSetRect)
        return 0;
    const QString diagram = PathText(doc.GetPathName());
    const std::string base = session.names.BaseName(diagram);
    const QString imageName = AnsiToQString(base + "." + HtmlImageExtension(o.format));
    const QString imagePath = o.folder + imageName;
    const QString pagePath = o.folder + AnsiToQString(base + "." + o.extension);

    const CRect objSet = session.services.objSetRect(doc, o.scope);
    const CRect exportRect = ExportRectFromObjSetRect(objSet, nullptr, false);
    int width = LogicalToScreenPixels(exportRect.Width());
    int height = LogicalToScreenPixels(exportRect.Height());
    // For example, 800 by 600 pixels at scale 150 gives 1200 by 900; integer division truncates.
    if (o.scale != 100) {
        width = width * o.scale / 100;
        height = height * o.scale / 100;
    }
    // The image, and then the page, are recorded before the areas are collected. A link back to
    // this diagram from one it links to therefore finds it listed, and the recursion stops.
    session.Add(imagePath);
    const ExportResult image = ExportGraphic(doc, o.scope, objSet, o.format, imagePath, width, height, o.quality,
                                             o.bits, o.antialias, nullptr);
    if (!image.ok)
        return 0;
    session.Add(pagePath);
    // The page is opened before its links are followed: a page that cannot
    // be written ends the export before any linked diagram is.
    QSaveFile file(pagePath);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    const CRect imageRect(0, 0, width, height);
    // Collecting areas may export linked diagrams and copy documents before this page is written.
    const std::vector<HtmlArea> areas = CollectAreas(doc, o, exportRect, imageRect, session);
    const std::string title = QStringToAnsi(QFileInfo(diagram).completeBaseName());
    const std::string page = BuildHtmlPage(title, QStringToAnsi(imageName), areas);
    // On a short write the temporary file is discarded; commit replaces the page only when all
    // bytes were written.
    if (file.write(page.data(), qint64(page.size())) != qint64(page.size())) {
        file.cancelWriting();
        return 0;
    }
    return file.commit() ? 1 : 0;
}
