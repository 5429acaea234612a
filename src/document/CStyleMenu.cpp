/*
 * Manages the style menus: a shared metrics record for measuring label text, submenus of style
 * names with library indexes, and menus of up to kMaxSubmenus submenus that add, remove and move
 * styles by category. Styles are appended by name with index -1 and tied to the library later by
 * ResolveNames. Each kind rebuilds by building from categories, fitting columns or text, and
 * resolving; a label menu resolves before fitting, because FitToText looks styles up by index.
 * FillDropMenuFromLayout turns a layout into the description that MatchesDropMenu later compares
 * against, to tell whether a built popup is still current.
 */
#include "document/CStyleMenu.h"

#include "core/Units.h"
#include "shapes/StyleCategoryList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {
// Shared by every menu. Until measureText is installed, FitToText measures nothing.
StyleMenuMetrics g_metrics;
} // namespace

StyleMenuMetrics& GetStyleMenuMetrics()
{
    return g_metrics;
}

void ResetStyleMenuMetrics()
{
    g_metrics = StyleMenuMetrics();
}

// 0 entries count as 1, giving 1 column. 5 entries give sqrt 2.24, rounded up to 3. 30 entries
// give 6.
int GetSubmenuColumns(int entries)
{
    // About square, never more than the files allow.
    const int columns = int(std::ceil(std::sqrt(double(std::max(entries, 1)))));
    return std::min(columns, 20);
}

// ---- CStyleSubmenu

void CStyleSubmenu::Clear()
{
    m_strName.clear();
    ItemWidth = ItemHeight = 0;
    // -1 marks the submenu as not set up, which HasItems checks on the first submenu.
    Columns = -1;
    m_nCount = 0;
    for (int i = 0; i < kMaxEntries; ++i) {
        m_names[i].clear();
        m_index[i] = 0;
    }
}

int CStyleSubmenu::FindName(const std::string& name) const
{
    return StyleNameList::Find(m_names, m_nCount, name);
}

bool CStyleSubmenu::AppendName(const std::string& name)
{
    if (m_nCount >= kMaxEntries)
        return false;
    m_names[m_nCount] = name;
    // -1 until ResolveNames ties the name to a library index.
    m_index[m_nCount] = -1;
    ++m_nCount;
    return true;
}

void CStyleSubmenu::RemoveAt(int pos)
{
    List().RemoveAt(pos);
}

bool CStyleSubmenu::RemoveName(const std::string& name)
{
    return List().RemoveName(name);
}

bool CStyleSubmenu::ResolveNames(const StyleLibRef& lib, int removeMissing)
{
    return List().ResolveNames(lib, removeMissing);
}

bool CStyleSubmenu::NamesFromIndexes(const StyleLibRef& lib)
{
    return List().NamesFromIndexes(lib);
}

// RemoveStyle drops a submenu that no longer has any resolved entry.
bool CStyleSubmenu::HasValidIndex() const
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_index[i] >= 0)
            return true;
    return false;
}

void CStyleSubmenu::FitToText(const StyleLibRef& lib)
{
    const StyleMenuMetrics& m = GetStyleMenuMetrics();
    int width = 0, height = 0;
    bool measured = false;
    // The font record keeps its height in points.
    constexpr LONG maxHeight = 30;
    // With no measuring function installed, the loop ends at once and only the padding below
    // applies.
    for (int i = 0; i < m_nCount && m.measureText; ++i) {
        const CFigStyle* s = lib.FigAt(m_index[i]);
        // Unresolved entries and styles that are not labels are skipped.
        if (!s || !s->Label)
            continue;
        LOGFONT lf = s->m_props.m_font.m_lf;
        // Very large fonts would make the menu unusable: measure at 30 points.
        if (std::abs(lf.lfHeight) > maxHeight)
            lf.lfHeight = lf.lfHeight < 0 ? -maxHeight : maxHeight;
        SIZE ext = m.measureText(lf, s->m_strName);
        // Underlined text is given one more pixel of height.
        if (lf.lfUnderline)
            ++ext.cy;
        width = std::max(width, int(ext.cx));
        height = std::max(height, int(ext.cy));
        measured = true;
    }
    width = ScreenPixelsToLogical(width);
    height = ScreenPixelsToLogical(height);
    // The padding is 1 when any text was measured and 2 otherwise. For example, a widest text of
    // 94 gives 100, plus a twentieth, so 105.
    ItemHeight = height + (measured ? 1 : 2);
    ItemWidth = width + 6;
    ItemWidth += ItemWidth / 20;
    // The width is capped at three quarters of the main window only when that width is known.
    if (m.mainWindowWidth > 0)
        ItemWidth = std::min(ItemWidth, m.mainWindowWidth * 3 / 4);
}

// ---- CStyleMenu

void CStyleMenu::Clear()
{
    m_nCount = 0;
    for (CStyleSubmenu& s : m_sub)
        s.Clear();
}

void CStyleMenu::FitAllToText(const StyleLibRef& lib)
{
    for (int i = 0; i < m_nCount; ++i)
        m_sub[i].FitToText(lib);
}

int CStyleMenu::FindSubmenu(const std::string& name) const
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_sub[i].m_strName == name)
            return i;
    return -1;
}

int CStyleMenu::FindStyle(const std::string& name) const
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_sub[i].FindName(name) >= 0)
            return i;
    return -1;
}

void CStyleMenu::Reset()
{
    // A menu that is already a lone, empty, unnamed submenu is left as it is.
    if (IsBlank())
        return;
    Clear();
    m_nCount = 1;
    PresetSubmenu(m_sub[0]);
}

void CStyleMenu::RemoveSubmenu(int pos)
{
    if (pos < 0 || pos >= m_nCount)
        return;
    // The last submenu is never removed. It is reset in place, so the count stays 1.
    if (m_nCount == 1) {
        Reset();
        return;
    }
    // Later submenus shift down one place. The freed last slot is cleared so it keeps no stale
    // names.
    for (int i = pos; i + 1 < m_nCount; ++i)
        m_sub[i] = std::move(m_sub[i + 1]);
    --m_nCount;
    m_sub[m_nCount].Clear();
}

void CStyleMenu::RemoveStyle(const std::string& name)
{
    // i advances only when nothing was removed, because a removal shifts the next submenu into
    // position i.
    for (int i = 0; i < m_nCount;) {
        CStyleSubmenu& s = m_sub[i];
        if (s.RemoveName(name) && !s.HasValidIndex()) {
            const int before = m_nCount;
            RemoveSubmenu(i);
            if (m_nCount == before)   // the last one was reset in place
                return;
            continue;
        }
        ++i;
    }
}

bool CStyleMenu::IsLoneUnnamed() const
{
    return m_nCount == 1 && m_sub[0].m_strName.empty();
}

int CStyleMenu::FindCategory(const std::string& category) const
{
    // A lone unnamed submenu with styles is "(no category)" shown without
    // its name; an empty one is named when the first style comes.
    if (category == NoCategoryName() && IsLoneUnnamed() && m_sub[0].m_nCount > 0)
        return 0;
    return FindSubmenu(category);
}

int CStyleMenu::AddSubmenu(const std::string& name)
{
    // The lone unnamed submenu simply takes the "(no category)" name.
    if (name == NoCategoryName() && IsLoneUnnamed()) {
        m_sub[0].m_strName = name;
        return 0;
    }
    // A lone unnamed submenu gives way; what it held goes to "(no category)".
    if (IsLoneUnnamed()) {
        // The new category takes slot 0 with a fresh preset. The old styles move to slot 1 as "(no
        // category)", but only if there were any. The result is 0 either way.
        CStyleSubmenu old = std::move(m_sub[0]);
        m_sub[0].Clear();
        PresetSubmenu(m_sub[0]);
        m_sub[0].m_strName = name;
        if (old.m_nCount > 0) {
            old.m_strName = NoCategoryName();
            m_sub[1] = std::move(old);
            m_nCount = 2;
        }
        return 0;
    }
    if (m_nCount >= kMaxSubmenus)
        return -1;
    CStyleSubmenu& s = m_sub[m_nCount];
    s.Clear();
    PresetSubmenu(s);
    s.m_strName = name;
    return m_nCount++;
}

bool CStyleMenu::AddStyle(const std::string& name, const std::string& category, int moveIfElsewhere)
{
    // An empty category means "(no category)".
    const std::string cat = category.empty() ? NoCategoryName() : category;
    // A menu without items first gets its single preset unnamed submenu.
    if (!HasItems())
        Reset();
    int pos = FindCategory(cat);
    // A style already in its category counts as added, and nothing changes.
    if (pos >= 0 && m_sub[pos].FindName(name) >= 0)
        return true;
    if (moveIfElsewhere) {
        // Removing the style everywhere can remove or shift submenus, so the category is looked up
        // again.
        RemoveStyle(name);
        pos = FindCategory(cat);
    }
    if (pos < 0 && (pos = AddSubmenu(cat)) < 0)
        return false;
    // Fails when the submenu already holds 51 entries.
    return m_sub[pos].AppendName(name);
}

bool CStyleMenu::ResolveAll(const StyleLibRef& lib, int removeMissing)
{
    bool all = true;
    for (int i = 0; i < m_nCount; ++i)
        all = m_sub[i].ResolveNames(lib, removeMissing) && all;
    return all;
}

bool CStyleMenu::NamesFromIndexes(const StyleLibRef& lib)
{
    bool all = true;
    for (int i = 0; i < m_nCount; ++i)
        all = m_sub[i].NamesFromIndexes(lib) && all;
    return all;
}

bool CStyleMenu::MatchesDropMenu(const DropMenuDesc& desc) const
{
    // Item sizes alone would pass a style added to, removed from or moved in
    // a submenu, and a submenu gone: changes that advance no style stamp.
    // The popup's commands stand for the style indexes it was built with, so
    // a stale popup would apply another style than the one shown.
    DropMenuDesc now;
    // now keeps margin 0, so its item sizes are the bare layout sizes.
    FillDropMenuFromLayout(*this, now);
    if (now.subs.size() != desc.subs.size() || now.indexes != desc.indexes)
        return false;
    for (size_t i = 0; i < now.subs.size(); ++i) {
        const DropMenuDesc::Sub &n = now.subs[i], &d = desc.subs[i];
        if (n.name != d.name || n.count != d.count || n.columns != d.columns)
            return false;
        // An empty submenu has no item size.
        if (n.count && (n.itemWidth != d.itemWidth - 2 * desc.margin || n.itemHeight != d.itemHeight - 2 * desc.margin))
            return false;
    }
    return true;
}

void CStyleMenu::BuildFromCategories(const StyleLibRef& lib, int labelKind)
{
    Clear();
    StyleCategoryList cats;
    // Connector menus take categories of kind 0, and the label-kind filter below is skipped for
    // them.
    lib.BuildCategories(cats, labelKind < 0 ? 0 : labelKind);
    // Categories beyond 16 are dropped. A category whose styles are all kept out of the menu still
    // gets an empty submenu.
    for (int c = 0; c < cats.m_nCount && m_nCount < kMaxSubmenus; ++c) {
        CStyleSubmenu& s = m_sub[m_nCount];
        PresetSubmenu(s);
        s.m_strName = cats.m_cat[c].m_strName;
        for (int k = 0; k < cats.m_cat[c].m_nCount; ++k) {
            const int index = cats.m_cat[c].m_index[k];
            const CStyle* st = lib.At(index);
            if (st && st->InMenu && (labelKind < 0 || lib.LabelOf(index) == labelKind))
                s.AppendName(st->m_strName);
        }
        ++m_nCount;
    }
    // A menu whose only category is "(no category)" is shown as the lone unnamed submenu.
    if (m_nCount == 1 && m_sub[0].m_strName == NoCategoryName())
        m_sub[0].m_strName.clear();
}

// ---- the three kinds

void CLabelStyleMenu::PresetSubmenu(CStyleSubmenu& sub) const
{
    sub.Columns = 1;
    sub.ItemWidth = sub.ItemHeight = 0;
}

void CLabelStyleMenu::RebuildFromLibrary(const StyleLibRef& lib)
{
    BuildFromCategories(lib, 1);
    ResolveAll(lib, 0);
    FitAllToText(lib);
}

void CFigureStyleMenu::PresetSubmenu(CStyleSubmenu& sub) const
{
    // "Large" needs the setting pointer to be set and to point at a nonzero value.
    const bool large = m_pLargeDropMenus && *m_pLargeDropMenus;
    sub.Columns = 5;
    sub.ItemWidth = large ? 45 : 36;
    sub.ItemHeight = large ? 30 : 18;
}

namespace {
// Submenus of more than 4 entries get a computed column count, smaller ones
// one column per entry: a category whose styles are all kept out of the menu
// has none.
void FitColumns(CStyleMenu& menu)
{
    for (int i = 0; i < menu.m_nCount; ++i) {
        CStyleSubmenu& s = menu.m_sub[i];
        // 7 entries give 3 columns, 3 entries give 3, and 0 entries give 0.
        s.Columns = s.m_nCount > 4 ? GetSubmenuColumns(s.m_nCount) : s.m_nCount;
    }
}
} // namespace

void CFigureStyleMenu::RebuildFromLibrary(const StyleLibRef& lib)
{
    BuildFromCategories(lib, 0);
    FitColumns(*this);
    ResolveAll(lib, 0);
}

void CConnectorStyleMenu::PresetSubmenu(CStyleSubmenu& sub) const
{
    sub.Columns = 4;
    sub.ItemWidth = 49;
    sub.ItemHeight = 11;
}

void CConnectorStyleMenu::RebuildFromLibrary(const StyleLibRef& lib)
{
    BuildFromCategories(lib, -1);
    FitColumns(*this);
    ResolveAll(lib, 0);
}

void FillDropMenuFromLayout(const CStyleMenu& menu, DropMenuDesc& desc)
{
    // Clear resets the whole struct, so the caller's margin is saved and put back.
    const int32_t margin = desc.margin;
    desc.Clear();
    desc.margin = margin;
    for (int i = 0; i < menu.m_nCount; ++i) {
        const CStyleSubmenu& s = menu.m_sub[i];
        DropMenuDesc::Sub d;
        d.itemWidth = s.m_nCount ? s.ItemWidth : 0;
        d.itemHeight = s.m_nCount ? s.ItemHeight : 0;
        // The column count never exceeds the number of entries.
        d.columns = std::min(s.Columns, s.m_nCount);
        d.name = s.m_strName;
        d.count = s.m_nCount;
        desc.subs.push_back(d);
        for (int k = 0; k < s.m_nCount; ++k)
            desc.indexes.push_back(uint16_t(s.m_index[k]));
    }
}
