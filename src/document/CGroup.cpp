/*
 * Keeps a group's member list, where each entry pairs an object pointer with that object's id. The
 * ids let the pointers be rebuilt after objects are copied, pasted or reloaded. The same file
 * covers selection and mark propagation from members to the group. It also derives the group's
 * bounds, its nine keypad-numbered handles and resize geometry, a text scale size, and drag
 * feedback drawn through the members' own drawing code.
 */
#include "document/CGroup.h"

#include "core/NumericHelpers.h"
#include "document/CDiagObj.h"
#include "document/CConnector.h"
#include "document/CFigure.h"
#include "geometry/IntGeometry.h"
#include "platform/GdiObjects.h"

#include <algorithm>
#include <cstdlib>
#include <new>

// Only the id and selected flag are taken from the source. The other words keep their defaults,
// unlike the assignment operator, which also copies the third word.
CGroup::CGroup(const CGroup& o) : CIdObj()
{
    m_nId = o.m_nId;
    m_bSelected = o.m_bSelected;
    for (const Member& m : o.m_members)
        AddMember(m.obj, m.id, true);
}

CGroup& CGroup::operator=(const CGroup& o)
{
    // The guard matters: the member list is cleared before copying, so self-assignment would
    // otherwise empty the group.
    if (this == &o)
        return *this;
    m_members.clear();
    m_nId = o.m_nId;
    m_bSelected = o.m_bSelected;
    m_nSpare1 = o.m_nSpare1;
    m_bVisited = 0;
    m_nUngroupMark = 0;
    m_bMoved = 0;
    for (const Member& m : o.m_members)
        AddMember(m.obj, m.id, true);
    return *this;
}

bool CGroup::HasMember(int32_t id) const
{
    return std::any_of(m_members.begin(), m_members.end(), [id](const Member& m) { return m.id == id; });
}

bool CGroup::AddMember(CDiagObj* obj, int32_t id, bool atHead)
{
    try {
        // Inserting at the head shifts every existing entry, so building a large group this way is
        // quadratic.
        if (atHead)
            m_members.insert(m_members.begin(), Member{obj, id});
        else
            m_members.push_back(Member{obj, id});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CGroup::AddMemberEntry(CDiagObj* obj, int32_t id)
{
    return id != -1 && AddMember(obj, id, true);
}

bool CGroup::AddMember(CDiagObj* obj)
{
    // The entry's id is taken from the object at this moment, so the object's id should be final
    // before it joins.
    if (!obj || !AddMember(obj, obj->m_nId, true))
        return false;
    // A selected object selects the group, but an unselected one never clears it.
    if (obj->m_bSelected)
        m_bSelected = 1;
    obj->m_pGroup = this;
    return true;
}

bool CGroup::RemoveMember(int32_t id)
{
    const auto before = m_members.size();
    // Every entry with the id goes, including duplicates.
    m_members.erase(std::remove_if(m_members.begin(), m_members.end(), [id](const Member& m) { return m.id == id; }),
                    m_members.end());
    return m_members.size() != before;
}

void CGroup::OffsetMemberIds(int delta)
{
    for (Member& m : m_members)
        if (m.id != -1)
            m.id += delta;
}

void CGroup::OffsetIds(int groupDelta, int memberDelta)
{
    OffsetId(groupDelta);
    OffsetMemberIds(memberDelta);
}

void CGroup::StoreMemberIds()
{
    for (Member& m : m_members)
        m.StoreId();
}

void CGroup::TakeMemberPasteFlag()
{
    // Only ever sets the word; a group that already has it set keeps it even when no member does.
    for (const Member& m : m_members)
        if (m.obj && m.obj->m_nSpare1)
            m_nSpare1 = 1;
}

void CGroup::UpdateSelectedFlag()
{
    // Entries without a pointer are ignored, and an empty group ends up unselected.
    m_bSelected = std::any_of(m_members.begin(), m_members.end(),
                              [](const Member& m) { return m.obj && m.obj->m_bSelected; })
                      ? 1
                      : 0;
}

void CGroup::MarkIfAnyMemberMarked()
{
    // Both mark helpers only set m_bVisited and never clear it.
    if (std::any_of(m_members.begin(), m_members.end(), [](const Member& m) { return m.obj && m.obj->m_bVisited; }))
        m_bVisited = 1;
}

void CGroup::MarkIfAllMembersMarked()
{
    // all_of is true on an empty range, so an empty group gets marked. A single null entry keeps a
    // non-empty group unmarked.
    if (std::all_of(m_members.begin(), m_members.end(), [](const Member& m) { return m.obj && m.obj->m_bVisited; }))
        m_bVisited = 1;
}

void CGroup::GetBounds(CRect& out, int kind, int size) const
{
    out.SetRectEmpty();
    for (const Member& m : m_members) {
        if (!m.obj)
            continue;
        CRect rc;
        m.obj->GetBoundRect(rc, kind, size);
        UnionRectSkipEmpty(out, rc);
    }
}

bool CGroup::IsInsideRect(const RECT& rc) const
{
    CRect b;
    GetBounds(b, 0, 0);
    const CRect r(rc);
    // Only the top-left and bottom-right corners of the bounds are tested, not the whole
    // rectangle.
    return r.PtInRect(CPoint(b.left, b.top)) && r.PtInRect(CPoint(b.right, b.bottom));
}

CDiagObj* CGroup::GetNextMember(int& pos) const
{
    // Positions are 1-based indexes into m_members, and 0 ends the walk. Any out-of-range position
    // ends it too and yields null.
    if (pos < 1 || pos > GetCount()) {
        pos = 0;
        return nullptr;
    }
    CDiagObj* obj = m_members[size_t(pos - 1)].obj;
    pos = pos < GetCount() ? pos + 1 : 0;
    return obj;
}

bool CGroup::IsInsideRegion(const CRgn& region) const
{
    CRect b;
    GetBounds(b, 0, 0);
    return region.PtInRegion(b.left, b.top) && region.PtInRegion(b.right, b.bottom);
}

void CGroup::UpdateMembers()
{
    for (const Member& m : m_members)
        if (m.obj)
            m.obj->Hook();
}

CGroup* FindGroupById(const std::vector<CGroup*>& groups, int32_t id)
{
    for (CGroup* g : groups)
        if (g->m_nId == id)
            return g;
    return nullptr;
}

void ClearGroupMarks(const std::vector<CGroup*>& groups)
{
    for (CGroup* g : groups)
        g->m_nUngroupMark = 0;
}

void MarkGroupsOfMarkedMembers(const std::vector<CGroup*>& groups)
{
    // This sets each group's m_bVisited, not the ungroup mark that ClearGroupMarks resets.
    for (CGroup* g : groups)
        g->MarkIfAllMembersMarked();
}

void StoreGroupMemberIds(const std::vector<CGroup*>& groups)
{
    for (CGroup* g : groups)
        g->StoreMemberIds();
}

CPoint CGroup::GetHandlePoint(int handle) const
{
    CRect b;
    GetBounds(b, 0, 0);
    // The centre is rounded down: bounds (0, 0, 10, 6) give handle 2 at (5, 0) and handle 9 at (9,
    // 5).
    const int cx = b.left + (b.right - b.left) / 2, cy = b.top + (b.bottom - b.top) / 2;
    const int r = b.right - 1, bt = b.bottom - 1;
    switch (handle) {
    case 1: return {b.left, b.top};
    case 2: return {cx, b.top};
    case 3: return {r, b.top};
    case 4: return {b.left, cy};
    case 6: return {r, cy};
    case 7: return {b.left, bt};
    case 8: return {cx, bt};
    case 9: return {r, bt};
    // Handle 5 and any unknown number give (0, 0).
    default: return {0, 0};
    }
}

int CGroup::HandleHitTest(const POINT& pt, int size) const
{
    // Corners are tried before side middles, so on a small group, where squares overlap, a corner
    // wins.
    static constexpr int kOrder[8] = {1, 7, 3, 9, 4, 6, 2, 8};
    const int half = size / 2;
    for (int h : kOrder) {
        const CPoint c = GetHandlePoint(h);
        const CRect sq(c.x - half, c.y - half, c.x - half + size, c.y - half + size);
        if (sq.PtInRect(pt))
            return h;
    }
    return 0;
}

void CGroup::ResizeByHandle(CRect& out, int handle, int dx, int dy, int minWidth, int minHeight) const
{
    CRect b;
    GetBounds(b, 0, 0);
    out = b;
    // An invalid handle or the centre handle leaves the output equal to the bounds.
    if (handle < 1 || handle > 9 || handle == 5)
        return;
    const CPoint hp = GetHandlePoint(handle);
    // The wide type keeps a large drag offset from overflowing before the clamp.
    const long long px = (long long)hp.x + dx, py = (long long)hp.y + dy;
    const bool left = handle == 1 || handle == 4 || handle == 7, right = handle == 3 || handle == 6 || handle == 9;
    const bool top = handle <= 3, bottom = handle >= 7;
    // Right and bottom handles sit on the last pixel inside the bounds.
    const long long lw = left ? b.right - px : (right ? px + 1 - b.left : b.Width());
    const long long lh = top ? b.bottom - py : (bottom ? py + 1 - b.top : b.Height());
    // Never more than the work space holds.
    constexpr long long kMaxSide = 32000;
    // The upper clamp limit is raised to the minimum when needed, because std::clamp requires low
    // <= high.
    int w = int(std::clamp<long long>(lw, std::max(0, minWidth), std::max<long long>(kMaxSide, minWidth)));
    int h = int(std::clamp<long long>(lh, std::max(0, minHeight), std::max<long long>(kMaxSide, minHeight)));
    // The group's aspect: fitted by the width, or by the height when that
    // gives the old size back (a top or bottom handle).
    if (b.Width() > 0 && b.Height() > 0) {
        // Traced with bounds (0, 0, 100, 50): handle 9 dragged by (20, 0) gives w 120 and h 60
        // from the width. Handle 8 dragged by (0, 10) gives w 100 and h 60. Since the width then
        // maps back to the old height 50, w becomes 60 * 100 / 50 = 120.
        const int byWidth = int((long long)w * b.Height() / b.Width());
        if (w == b.Width() && byWidth == b.Height())
            w = int((long long)h * b.Width() / b.Height());
        else
            h = byWidth;
    }
    const int cx = b.left + b.Width() / 2, cy = b.top + b.Height() / 2;
    // A middle handle keeps the centre on its other axis. In the handle 8 example above, left
    // becomes 50 - 60 = -10 and right 110.
    out.left = left ? b.right - w : (right ? b.left : cx - w / 2);
    out.top = top ? b.bottom - h : (bottom ? b.top : cy - h / 2);
    out.right = out.left + w;
    out.bottom = out.top + h;
}

CSize CGroup::GetTextScaleSize() const
{
    // Fonts higher than 128 never lower the starting value, so 128 caps the divisor.
    int smallest = 128;
    bool any = false;
    for (const Member& m : m_members) {
        if (!m.obj || m.obj->GetType() != kObjFigure)
            continue;
        const auto* f = static_cast<const CFigure*>(m.obj);
        if (!f->HasTextAreas())
            continue;
        // A figure with text areas counts even when its text size is 0: the
        // scale then comes from the starting 128.
        any = true;
        // The absolute value treats negative and positive font heights alike.
        if (const int size = std::abs(int(f->GetFont().lfHeight)); size != 0)
            smallest = std::min(smallest, size);
    }
    if (!any)
        return CSize(64, 64);
    CRect b;
    GetBounds(b, 0, 0);
    // Bounds 200 x 100 with a smallest height of 20 give 40 x 20 before the aspect fit. Empty
    // bounds skip the fit and return the raw quotients.
    const int w = b.Width() * 4 / smallest, h = b.Height() * 4 / smallest;
    int fw = w, fh = h;
    if (b.Width() > 0 && b.Height() > 0)
        FitSizeKeepAspect(w, h, b.Width(), b.Height(), fw, fh, 1);
    return CSize(fw, fh);
}

void CGroup::DrawResized(CDC* dc, const RECT& target) const
{
    if (!dc)
        return;
    CRect b;
    GetBounds(b, 0, 0);
    // One feedback context is shared by every figure drawn in this pass.
    const CFigure::FeedbackContext ctx;
    for (const Member& m : m_members) {
        if (!m.obj)
            continue;
        if (m.obj->GetType() == kObjConnector) {
            const auto* c = static_cast<const CConnector*>(m.obj);
            POINT p1 = c->EndPoint1, p2 = c->EndPoint2;
            MapPtBetweenRects(p1, b, target);
            MapPtBetweenRects(p2, b, target);
            c->Draw(dc, p1.x, p1.y, p2.x, p2.y, false);
        } else if (m.obj->GetType() == kObjFigure) {
            const auto* f = static_cast<const CFigure*>(m.obj);
            RECT rc = f->m_rect;
            MapRectBetweenRects(rc, b, target);
            f->DrawFeedback(dc, ctx, &rc, false);
        }
    }
}
