/*
 * Gathers the variant files of one template, named after its base name with the extension "kvv" in
 * the variants folder, into named groups of numbered items parsed from each file's title.
 * BuildTemplateVariants has to run first: it clears the groups, scans the folder and feeds each
 * title to AddVariantFile, which fills a group's slot by item number. Load then sets each group's
 * chosen item from the profile section "Variants", falling back to the group's default, and Save
 * writes the choices back. GetItemData reads an item's file once and caches its text, and Apply
 * merges every group's chosen file into a target.
 */
#include "shapes/TemplateVariants.h"

#include "core/CAppProfile.h"
#include "core/ProgramFolders.h"
#include "platform/Ansi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <charconv>

namespace {
constexpr const char* kVariantsSection = "Variants";
constexpr const char* kVariantExt = "kvv";

// One to nine digits only, so the value is below 1,000,000,000 and the conversion below cannot
// overflow a 32-bit int.
bool IsDecimal(const std::string& s)
{
    if (s.empty() || s.size() > 9)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}
} // namespace

// The title ends in the parenthesised part, found by matching parentheses
// backwards from that final ")", so an item name may hold parentheses of its
// own. The group name is the text before "=", empty or not.
bool ParseVariantTitle(const std::string& title, VariantTitleParts& out)
{
    if (title.empty() || title.back() != ')')
        return false;
    const size_t close = title.size() - 1;
    int depth = 0;
    size_t open = std::string::npos;
    // Scans from the final ")" backwards. In "A (Size=Big (2),3)" the ")" of "(2)" raises the
    // depth to 2 and its "(" lowers it to 1, so only the "(" before "Size" reaches 0. A title
    // whose parentheses never balance returns false.
    for (size_t i = close + 1; i-- > 0;) {
        if (title[i] == ')')
            ++depth;
        else if (title[i] == '(' && --depth == 0) {
            open = i;
            break;
        }
    }
    if (open == std::string::npos)
        return false;
    const std::string inner = title.substr(open + 1, close - open - 1);
    const size_t eq = inner.find('=');
    if (eq == std::string::npos)
        return false;
    // The first "=" ends the group name and the next "," ends the item name. "(Size=Large,2)"
    // gives group "Size", item "Large", number 2; any third part, as in "(Size=Large,2,d)", is not
    // read but marks the item as the default.
    const size_t comma = inner.find(',', eq + 1);
    if (comma == std::string::npos)
        return false;
    const size_t comma2 = inner.find(',', comma + 1);
    const std::string number = inner.substr(comma + 1, comma2 == std::string::npos ? std::string::npos
                                                                                    : comma2 - comma - 1);
    if (!IsDecimal(number))
        return false;
    out.group = inner.substr(0, eq);
    out.item = inner.substr(eq + 1, comma - eq - 1);
    // IsDecimal has already checked the digits, so the result of from_chars is not tested.
    std::from_chars(number.data(), number.data() + number.size(), out.number);
    out.isDefault = comma2 != std::string::npos;
    return true;
}

bool TemplateVariants::AddVariantFile(const std::string& fileTitle, const std::string& fileName,
                                      const std::string& groupFilter)
{
    VariantTitleParts parts;
    if (!ParseVariantTitle(fileTitle, parts))
        return false;
    if (!groupFilter.empty() && parts.group != groupFilter)
        return false;
    // Item numbers index 200-slot tables: anything outside is not a position.
    if (parts.number < 1 || parts.number > kMaxItems)
        return false;
    Group* group = nullptr;
    for (int i = 0; i < m_nGroups; ++i)
        if (m_groups[size_t(i)]->name == parts.group)
            group = m_groups[size_t(i)].get();
    if (!group) {
        // A file that would start a new group once kMaxGroups exist is dropped.
        if (m_nGroups >= kMaxGroups)
            return false;
        m_groups[size_t(m_nGroups)] = std::make_unique<Group>();
        group = m_groups[size_t(m_nGroups++)].get();
        group->name = parts.group;
    }
    // Titles count from 1 and slots from 0: item 3 goes to slot 2.
    const size_t slot = size_t(parts.number - 1);
    // A second file for a taken position is ignored, so the item count always
    // equals the filled positions.
    if (!group->fileNames[slot].empty())
        return false;
    group->itemNames[slot] = parts.item;
    group->fileNames[slot] = fileName;
    ++group->count;
    // When several files claim the default, the last one added wins.
    if (parts.isDefault)
        group->defaultItem = int(slot);
    return true;
}

void TemplateVariants::BuildTemplateVariants(const QString& templatePath, const std::string& groupFilter)
{
    m_nGroups = 0;
    for (auto& g : m_groups)
        g.reset();
    // The part before the last dot: "Flow.tpl" gives "Flow", which is also the prefix of the file
    // pattern "Flow*.kvv".
    const QString title = QFileInfo(templatePath).completeBaseName();
    m_strTemplate = QStringToAnsi(title);
    const QString folder = GetVariantsFolder();
    if (folder.isEmpty())
        return;
    // The listing is unsorted, so the order of the groups and the file kept for a taken slot
    // follow the directory's own order.
    const QFileInfoList infos = QDir(folder).entryInfoList(QStringList{title + "*." + kVariantExt},
                                                           QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& info : infos) {
        if (info.isHidden() || !info.isFile())
            continue;
        AddVariantFile(QStringToAnsi(info.completeBaseName()), QStringToAnsi(info.fileName()), groupFilter);
    }
    PutSizeGroupFirst();
}

void TemplateVariants::PutSizeGroupFirst()
{
    // Only the second group is checked: [Colour, Size] becomes [Size, Colour], but a "Size" group
    // in third place stays where it is.
    if (m_nGroups >= 2) {
        const std::string& second = m_groups[1]->name;
        if (second == "Size" || second == "Detail")
            std::swap(m_groups[0], m_groups[1]);
    }
}

bool TemplateVariants::IsUsableItem(const Group& g, int n) const
{
    // The -1 that Load gets for a missing key fails the range test.
    return n >= 0 && n < kMaxItems && !g.fileNames[size_t(n)].empty();
}

void TemplateVariants::Load()
{
    for (int i = 0; i < m_nGroups; ++i) {
        Group& g = *m_groups[size_t(i)];
        // The key joins the template title and the group name, as in "Flow Size".
        const std::string key = m_strTemplate + " " + g.name;
        const int value = int(AfxGetAppProfile().GetProfileInt(kVariantsSection, key.c_str(), -1));
        // A stored number naming no item (files removed since, or a hand-
        // edited profile) would index past the group's items: the default.
        g.chosen = IsUsableItem(g, value) ? value : g.defaultItem;
    }
}

void TemplateVariants::Save() const
{
    for (int i = 0; i < m_nGroups; ++i) {
        const Group& g = *m_groups[size_t(i)];
        const std::string key = m_strTemplate + " " + g.name;
        AfxGetAppProfile().WriteProfileInt(kVariantsSection, key.c_str(), g.chosen);
    }
}

const std::string* TemplateVariants::GetItemData(int group, int n)
{
    Group* g = GetGroup(group);
    if (!g || !IsUsableItem(*g, n))
        return nullptr;
    auto& cache = g->data[size_t(n)];
    // A file that fails to open leaves the slot empty, so the next call tries again.
    if (!cache) {
        QFile file(GetVariantsFolder() + AnsiToQString(g->fileNames[size_t(n)]));
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        const QByteArray bytes = file.readAll();
        cache = std::make_unique<std::string>(bytes.constData(), size_t(bytes.size()));
    }
    return cache.get();
}

bool TemplateVariants::Apply(IVariantTarget& target) const
{
    bool ok = true;
    for (int i = 0; i < m_nGroups; ++i) {
        const Group& g = *m_groups[size_t(i)];
        if (!IsUsableItem(g, g.chosen))
            continue;
        // The call comes before "&& ok", so the remaining groups still merge after a failure, and
        // the result is false if any merge failed.
        ok = target.MergeDiagramFile(GetVariantsFolder() + AnsiToQString(g.fileNames[size_t(g.chosen)])) && ok;
    }
    // Runs once after all merges, even when no group had a usable choice.
    target.SetFigMargins();
    return ok;
}
