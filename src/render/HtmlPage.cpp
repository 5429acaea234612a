/*
 * Turns diagram paths, link texts and areas into output names, hrefs and page text for the
 * web-page export. HtmlNames gives each diagram one name per export, with a numbered suffix when
 * titles collide. ResolveHtmlLink classifies a link and uses the passed services to check files,
 * export linked diagrams and copy documents. HtmlAreaText and BuildHtmlPage then write the escaped
 * image map.
 */
#include "render/HtmlPage.h"

#include "platform/Ansi.h"

#include <QDir>
#include <QFileInfo>

#include <cctype>

namespace {

constexpr const char* kMapName = "linkmap";
// A line break goes before point 6 and every ninth point after it.
constexpr int kFirstBreak = 6;
constexpr int kPointsPerLine = 9;

std::string Num(int v)
{
    return std::to_string(v);
}

bool StartsWithCaseless(const std::string& text, const char* prefix)
{
    // Only text is lowered, so the prefix must be given in lower case.
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

QString TargetPath(const std::string& link, const QString& folder)
{
    const QString path = AnsiToQString(link);
    if (QFileInfo(path).isAbsolute())
        return path;
    return QDir(folder).filePath(path);
}

} // namespace

std::string HtmlImageExtension(int format)
{
    switch (format) {
    case 4: return "jpg";
    case 5: return "png";
    case 7: return "gif";
    // Other formats get an empty extension; OptionsUsable rejects them before an image is written.
    default: return "";
    }
}

std::string HtmlNames::BaseName(const QString& diagramPath)
{
    // Cached by absolute path, so every call for one diagram, from any link, gives the same name.
    const QString key = QFileInfo(diagramPath).absoluteFilePath();
    if (auto it = m_byPath.find(key); it != m_byPath.end())
        return it->second;
    std::string title = QStringToAnsi(QFileInfo(diagramPath).completeBaseName());
    for (char& c : title)
        if (c == ' ')
            c = '_';
    // m_uses counts each title: the first "Site Plan" becomes "Site_Plan", a second one from
    // another folder "Site_Plan_2".
    const int use = ++m_uses[title];
    const std::string name = use == 1 ? title : title + "_" + Num(use);
    m_byPath[key] = name;
    return name;
}

// Link texts, file names and titles are the user's: a '"', '&' or '<' in
// them would end the attribute or open markup in the page, so they are
// written as entities. Everything else goes in as it stands: a browser
// encodes a name's other characters itself when it follows the link, as the
// file system spells them.
std::string HtmlEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string HtmlAreaText(const HtmlArea& area)
{
    std::string out = "  <area href=\"" + HtmlEscape(area.href) + "\"\n   ";
    std::vector<POINT> pts = area.outline;
    // Outlines of four or more points become a polygon. A closing point equal to the first is
    // dropped, and the first is written again at the end. A square given as five closed points
    // thus yields four pairs followed by the first.
    if (pts.size() > 3) {
        if (pts.back().x == pts.front().x && pts.back().y == pts.front().y)
            pts.pop_back();
        out += " shape=\"poly\" coords=\"";
        for (size_t i = 0; i < pts.size(); ++i) {
            // Breaks fall before indexes 6, 15, 24 and so on.
            if (i == size_t(kFirstBreak) ||
                (i > size_t(kFirstBreak) && (i - kFirstBreak) % kPointsPerLine == 0))
                out += "\n";
            out += Num(pts[i].x) + "," + Num(pts[i].y) + ",";
        }
        out += Num(pts.front().x) + "," + Num(pts.front().y) + "\">";
    } else {
        const CRect& r = area.rect;
        out += " shape=\"rect\" coords=\"" + Num(r.left) + "," + Num(r.top) + "," + Num(r.right) +
               "," + Num(r.bottom) + "\">";
    }
    return out + "</a>\n";
}

std::string BuildHtmlPage(const std::string& title, const std::string& imageName,
                          const std::vector<HtmlArea>& areas)
{
    const std::string image = HtmlEscape(imageName);
    std::string page = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n";
    page += "<html>\n<head>\n<TITLE>" + HtmlEscape(title) + "</title>\n<body>\n";
    bool mapOpen = false;
    for (const HtmlArea& area : areas) {
        if (area.href.empty())
            continue;
        // The image and map open at the first area with an href; without any, the image goes in
        // with no usemap.
        if (!mapOpen) {
            page += "<p><img src=\"" + image + "\" usemap=\"#" + kMapName + "\" border=\"0\">\n";
            page += std::string("<map name=\"") + kMapName + "\">\n";
            mapOpen = true;
        }
        page += HtmlAreaText(area);
    }
    if (mapOpen)
        page += "</map>\n";
    else
        page += "<p><img src=\"" + image + "\" border=\"0\">\n";
    return page + "</body>\n</html>\n";
}

std::string ResolveHtmlLink(const std::string& link, const QString& diagramFolder,
                            const std::string& pageExtension, const HtmlLinkOptions& options,
                            HtmlNames& names, const HtmlLinkServices& services)
{
    if (link.empty())
        return {};
    const QString target = TargetPath(link, diagramFolder);
    // A .KVD suffix in any case makes a diagram link; otherwise non-URL text is a local document,
    // otherwise a URL. A missing target is left as the link text, and a kind switched off in
    // options gives an empty href and so no area.
    if (QFileInfo(target).suffix().compare("KVD", Qt::CaseInsensitive) == 0) {
        if (!services.exists(target))
            return link;
        if (!options.includeDiagrams)
            return {};
        const std::string page = names.MakeOutputName(target, pageExtension);
        // The export runs only for a page not yet listed; the page name is returned either way.
        if (!services.alreadyListed(page))
            services.exportDiagram(target, page);
        return page;
    }
    if (!services.looksLikeUrl(link)) {
        if (!services.exists(target))
            return link;
        if (!options.includeDocuments)
            return {};
        const std::string copyName = QStringToAnsi(QFileInfo(target).fileName());
        return services.copyDocument(target, copyName) ? copyName : std::string();
    }
    if (!options.includeUrls)
        return {};
    if (StartsWithCaseless(link, "www.") || StartsWithCaseless(link, "ftp."))
        return "http://" + link;
    return link;
}
