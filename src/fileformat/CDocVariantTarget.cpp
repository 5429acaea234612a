/*
 * Lists, applies, recalls and previews a template's colour schemes, which are the filled items of
 * the "Color" variant group built from the templates folder. A scheme number counts only the
 * filled items, so it can differ from the item index. Applying a scheme marks its item as chosen
 * and runs the variants into a CDocVariantTarget that stays inside the caller's undo step; the
 * target merges each file and reapplies the figure margins. InstallColorSchemeLoading places these
 * functions into the document's colour-scheme services.
 */
#include "fileformat/CDocVariantTarget.h"

#include "core/ProgramFolders.h"
#include "document/CKavoDoc.h"
#include "document/ColorScheme.h"
#include "fileformat/CPreviewLoadObj.h"
#include "fileformat/CStyleImportLoadObj.h"
#include "fileformat/DocFileHooks.h"
#include "keyword/KeywordStreams.h"
#include "platform/Ansi.h"
#include "shapes/DividedShapeSetup.h"

#include <QFile>

namespace {
constexpr const char* kColorGroup = "Color";

// The scheme group of the template's variants, with its items in order.
TemplateVariants::Group* SchemeGroup(TemplateVariants& variants, const std::string& templateName)
{
    variants.BuildTemplateVariants(GetTemplatesFolder() + AnsiToQString(templateName), kColorGroup);
    // The group is null when the template has no variants of that kind.
    return variants.GetGroup(0);
}

// The item of the n-th scheme (positions may have gaps); -1 when none.
int SchemeItem(const TemplateVariants::Group& g, int scheme)
{
    // For example, with items filled at 0, 2 and 3, scheme 1 is item 2 and scheme 3 gives -1.
    for (int i = 0, n = 0; i < TemplateVariants::kMaxItems; ++i) {
        if (g.fileNames[size_t(i)].empty())
            continue;
        if (n++ == scheme)
            return i;
    }
    return -1;
}
} // namespace

bool CDocVariantTarget::MergeDiagramFile(const QString& path)
{
    return ApplyVariantFile(m_doc, path.toStdString());
}

void CDocVariantTarget::SetFigMargins()
{
    if (!m_bOwnStep) {
        // A step opened here would close the caller's.
        ApplySpecialShapeSettings(m_doc, m_doc.m_nFigMarginLeft, m_doc.m_nFigMarginRight, m_doc.m_nFigMarginTop,
                                  m_doc.m_nFigMarginBottom, true);
        return;
    }
    ::SetFigMargins(m_doc, m_doc.m_nFigMarginLeft, m_doc.m_nFigMarginRight, m_doc.m_nFigMarginTop,
                    m_doc.m_nFigMarginBottom, true);
}

std::vector<std::string> LoadColorSchemeNames(const std::string& templateName)
{
    std::vector<std::string> names;
    TemplateVariants variants;
    if (const TemplateVariants::Group* g = SchemeGroup(variants, templateName))
        for (int i = 0; i < TemplateVariants::kMaxItems; ++i)
            if (!g->fileNames[size_t(i)].empty())
                names.push_back(g->itemNames[size_t(i)]);
    return names;
}

bool ApplyColorSchemeStyles(CKavoDoc& doc, const std::string& templateName, int scheme)
{
    TemplateVariants variants;
    TemplateVariants::Group* g = SchemeGroup(variants, templateName);
    const int item = g ? SchemeItem(*g, scheme) : -1;
    if (item < 0)
        return false;
    // The target takes no undo step of its own, so the caller's open step records the merge and
    // the margins.
    g->chosen = item;
    CDocVariantTarget target(doc, false);
    return variants.Apply(target);
}

int RememberedColorScheme(const std::string& templateName)
{
    TemplateVariants variants;
    const TemplateVariants::Group* g = SchemeGroup(variants, templateName);
    if (!g)
        return 0;
    // Load sets the group's chosen item from what was remembered; the loop turns that item index
    // into a scheme number. For example, with items 1 and 4 filled and item 4 chosen, the result
    // is 1. A chosen item that is empty or missing gives 0.
    variants.Load();
    for (int i = 0, n = 0; i < TemplateVariants::kMaxItems; ++i) {
        if (g->fileNames[size_t(i)].empty())
            continue;
        if (i == g->chosen)
            return n;
        ++n;
    }
    return 0;
}

HGLOBAL LoadColorSchemePreview(const std::string& templateName, int scheme)
{
    TemplateVariants variants;
    const TemplateVariants::Group* g = SchemeGroup(variants, templateName);
    const int item = g ? SchemeItem(*g, scheme) : -1;
    return item < 0 ? nullptr : LoadVariantFilePreview(g->fileNames[size_t(item)]);
}

HGLOBAL LoadVariantFilePreview(const std::string& fileName)
{
    // A variant file is a diagram file under its own extension.
    QFile file(GetVariantsFolder() + AnsiToQString(fileName));
    // An empty name would name the folder itself, so it is refused before any read.
    if (fileName.empty() || !file.open(QIODevice::ReadOnly))
        return nullptr;
    CDeviceKeywordSource source(&file);
    CPreviewLoadObj loader;
    // The preview is taken out of the loader only after a successful read.
    return loader.Load(source) ? loader.TakePreview() : nullptr;
}

void InstallColorSchemeLoading()
{
    ColorSchemeServices& s = GetColorSchemeServices();
    s.loadSchemes = &LoadColorSchemeNames;
    s.rememberedScheme = &RememberedColorScheme;
    s.applyScheme = &ApplyColorSchemeStyles;
    s.loadPreview = &LoadColorSchemePreview;
    // The hook is looked up at each call, so one installed after this still takes effect.
    s.redrawStyleBar = [] {
        if (GetDocFileHooks().rebuildStyleBar)
            GetDocFileHooks().rebuildStyleBar();
    };
}
