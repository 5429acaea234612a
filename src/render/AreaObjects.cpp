/*
 * Gathers the objects a drawing pass over one area must visit: the index's answer, and, when group
 * handles are drawn, the members of fully selected groups near the area, merged in by list order
 * without repeats.
 */
#include "render/AreaObjects.h"

#include "document/CGroup.h"
#include "document/CKavoDoc.h"
#include "document/ObjIndex.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// A group counts its members' turns and draws its handles at the last one:
// with a member not selected (or gone) the count never gets there.
bool HandlesMayMeet(const CGroup& group, const CRect& near)
{
    if (group.m_members.empty())
        return false;
    for (const CGroup::Member& m : group.m_members)
        if (!m.obj || !m.obj->m_bSelected)
            return false;
    CRect bounds;
    group.GetBounds(bounds, 0, 0);
    bounds.NormalizeRect();
    return bounds.left <= near.right && near.left <= bounds.right && bounds.top <= near.bottom &&
           near.top <= bounds.bottom;
}

} // namespace

void CollectAreaObjects(const CKavoDoc& doc, const CRect& near, bool groupHandles, std::vector<CDiagObj*>& out)
{
    CObjIndex& index = doc.ObjIndex();
    std::vector<int64_t> orders;
    // Orders are fetched only when they are needed for the merge; orders[i] belongs to out[i].
    index.Query(near, out, groupHandles ? &orders : nullptr);
    if (!groupHandles)
        return;
    std::vector<std::pair<int64_t, CDiagObj*>> walk;
    for (const CGroup* group : doc.m_groupList)
        if (HandlesMayMeet(*group, near))
            for (const CGroup::Member& m : group->m_members)
                walk.emplace_back(index.OrderOf(m.obj), m.obj);
    if (walk.empty())
        return;
    for (size_t i = 0; i < out.size(); ++i)
        walk.emplace_back(orders[i], out[i]);
    // Pairs sort by order first, so the same object from both sources lands side by side and
    // unique drops the repeat; a member already in out appears once.
    std::sort(walk.begin(), walk.end());
    walk.erase(std::unique(walk.begin(), walk.end()), walk.end());
    out.clear();
    for (const auto& [order, obj] : walk)
        out.push_back(obj);
}
