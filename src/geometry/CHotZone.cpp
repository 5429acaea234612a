/*
 * Keeps a hot-zone polygon in one heap buffer: a 32-bit count, then that many 16-byte CFltPoints.
 * The count is always read back from the buffer's first bytes. SetPoints is the only place that
 * allocates. Copy, operator= and Set all free the zone before calling it, so any refusal leaves
 * the zone empty. HotZonePointsToRect works on integer POINTs instead: it maps an outline between
 * rectangles, then thins it in place.
 */
#include "geometry/CHotZone.h"

#include "geometry/IntGeometry.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
// The points begin this many bytes into the buffer, after the count.
constexpr size_t kHeader = sizeof(int32_t);

bool PointCountAllowed(long long count)
{
    return count >= CHotZone::kMinPoints && count <= CHotZone::kMaxPoints;
}
} // namespace

void CHotZone::Free()
{
    delete[] m_pBuf;
    m_pBuf = nullptr;
}

int CHotZone::SetPoints(int count, const CFltPoint* points)
{
    // The zone is freed before the checks, so each failing return below leaves it empty.
    Free();
    if (!points || !PointCountAllowed(count))
        return 0;
    // For example, 4 points need 4 + 4 × 16 = 68 bytes.
    const size_t bytes = kHeader + size_t(count) * sizeof(CFltPoint);
    unsigned char* buf = new (std::nothrow) unsigned char[bytes];
    if (!buf)
        return 0;
    const int32_t n = count;
    std::memcpy(buf, &n, kHeader);
    std::memcpy(buf + kHeader, points, bytes - kHeader);
    m_pBuf = buf;
    return 1;
}

int CHotZone::Copy(const void* buffer, size_t size)
{
    Free();
    // A null source empties the zone and reports success, unlike a short buffer or a count out of
    // range.
    if (!buffer)
        return 1;
    if (size < kHeader)
        return 0;
    int32_t n = 0;
    std::memcpy(&n, buffer, kHeader);
    // The buffer must hold every point its count claims; count 5 needs at least 84 bytes. Any
    // bytes beyond that are ignored.
    if (!PointCountAllowed(n) || size < kHeader + size_t(n) * sizeof(CFltPoint))
        return 0;
    return SetPoints(n, reinterpret_cast<const CFltPoint*>(static_cast<const unsigned char*>(buffer) + kHeader));
}

CHotZone& CHotZone::operator=(const CHotZone& o)
{
    // Without this check, Free would release the source's buffer before SetPoints reads it.
    if (this == &o)
        return *this;
    Free();
    if (o.m_pBuf)
        SetPoints(o.GetCount(), o.GetPointArray());
    return *this;
}

// A refusal empties the zone here too: the owner then falls back to its
// rectangle, never to a polygon it no longer has.
bool CHotZone::Set(int count, const CFltPoint* points)
{
    return SetPoints(count, points) != 0;
}

int CHotZone::GetPoints(int& count, CFltPoint* out) const
{
    if (!m_pBuf || !out)
        return 0;
    // `out` must have room for the stored count, at most 2048 points.
    count = GetCount();
    std::memcpy(out, m_pBuf + kHeader, size_t(count) * sizeof(CFltPoint));
    return 1;
}

int CHotZone::GetCount() const
{
    if (!m_pBuf)
        return 0;
    int32_t n;
    std::memcpy(&n, m_pBuf, kHeader);
    return n;
}

const CFltPoint* CHotZone::GetPointArray() const
{
    return m_pBuf && GetCount() > 0 ? reinterpret_cast<const CFltPoint*>(m_pBuf + kHeader) : nullptr;
}

int CHotZone::GetSize() const
{
    return m_pBuf ? GetCount() * int(sizeof(CFltPoint)) + int(kHeader) : 0;
}

bool CHotZone::Equals(const CHotZone& o) const
{
    // Two empty zones are equal. An empty zone and a filled one differ by count, 0 against at
    // least 4.
    if (!m_pBuf && !o.m_pBuf)
        return true;
    if (GetCount() != o.GetCount())
        return false;
    const CFltPoint* a = GetPointArray();
    const CFltPoint* b = o.GetPointArray();
    if (!a || !b)
        return true;
    // Points are compared in order, so the same outline starting at another vertex counts as
    // different.
    for (int i = 0; i < GetCount(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

void HotZonePointsToRect(int& count, POINT* points, const RECT* from, const RECT* to)
{
    if (!points || count <= 0)
        return;
    // A missing or empty source rectangle skips the mapping, but the thinning below still runs.
    if (from && to && from->right > from->left && from->bottom > from->top)
        for (int i = 0; i < count; ++i)
            MapPtBetweenRects(points[i], *from, *to);
    // The array is compacted in place. `out` is the write index, points[0] is always kept, and
    // `prev` is the last point kept, not the previous input point.
    int out = 1;
    for (int i = 1; i < count; ++i) {
        const POINT& prev = points[out - 1];
        const POINT& cur = points[i];
        // The test runs only for interior points, so the last point is always written.
        if (i < count - 1) {
            const POINT& next = points[i + 1];
            const bool repeat = cur.x == prev.x && cur.y == prev.y;
            // A cross product of 0 means prev, cur and next lie on one line. 64-bit products keep
            // large coordinate differences from overflowing. With (0,0), (5,0), (10,0), the middle
            // point is dropped. With (0,0), (15,0), (10,0), it is collinear but not between its
            // neighbours, so it stays.
            const long long cross =
                (long long)(cur.x - prev.x) * (next.y - prev.y) - (long long)(cur.y - prev.y) * (next.x - prev.x);
            const bool between = cur.x >= std::min(prev.x, next.x) && cur.x <= std::max(prev.x, next.x) &&
                                 cur.y >= std::min(prev.y, next.y) && cur.y <= std::max(prev.y, next.y);
            if (repeat || (cross == 0 && between))
                continue;
        }
        points[out++] = cur;
    }
    count = out;
}
