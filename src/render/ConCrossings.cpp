/*
 * Finds where a piece of a connector being drawn crosses the lines of connectors drawn before it,
 * so the piece can hop over them. FindConCrossings boxes the piece, and NearbyLines collects the
 * earlier connectors whose grown bounds meet that box, taken from the spatial index when it is
 * enabled and from the object list otherwise. OtherLine builds each one's drawn polyline once.
 * Every segment of the piece is then intersected with each polyline through CrossSegments. The
 * hits are filtered, sorted along the segment and merged, segment by segment. The index path
 * reuses thread-local buffers between calls.
 */
#include "render/ConCrossings.h"

#include "document/CConnector.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "document/ObjIndex.h"
#include "geometry/IntGeometry.h"
#include "render/ConLineShapes.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr DWORD kNoHops = CONSHAPE_NOHOPS;
// The proper crossing of segments a-b and c-d, rounded; false when they are
// parallel or miss each other.
bool CrossSegments(const POINT& a, const POINT& b, const POINT& c, const POINT& d, CPoint& out)
{
    // Segments are taken as a + t·r and c + u·s; denom is the cross product of r and s, so
    // parallel and collinear pairs never cross. Example: a(0,0) b(10,0), c(5,-5) d(5,5) give denom
    // 100, t 0.5 and u 0.5, so the crossing is (5,0).
    const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    const double denom = rx * sy - ry * sx;
    if (denom == 0.0)
        return false;
    const double qx = c.x - a.x, qy = c.y - a.y;
    const double t = (qx * sy - qy * sx) / denom;
    const double u = (qx * ry - qy * rx) / denom;
    // The bounds are inclusive, so a touch at an end counts here; the caller drops hits that land
    // on its own segment's ends.
    if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0)
        return false;
    // floor(v + 0.5) rounds halves upward, so -2.5 becomes -2.
    out = CPoint(int(std::floor(a.x + t * rx + 0.5)), int(std::floor(a.y + t * ry + 0.5)));
    return true;
}

// The polyline the other connector is drawn along.
std::vector<CPoint> OtherLine(const CKavoDoc& doc, const CConnector& con)
{
    std::vector<CPoint> line{con.EndPoint1, con.EndPoint2};
    // A connector with no shape bits is just its chord; a shaped one goes through
    // GetConShapePoints with the document's corner radius, full detail and no tracked indexes.
    if (!(con.m_props.Behavior.low & CONSHAPE_MASK))
        return line;
    CPointArray in(int(line.size()));
    in.SetPoints(line.data(), int(line.size()));
    CPointArray out;
    const int n = GetConShapePoints(con.m_props.Behavior.low, std::move(in), out, doc.m_nCornerRadius, false,
                                    nullptr, nullptr, nullptr, 0);
    if (n < 2)
        return line;
    // The output array is attached to the per-thread shape buffer, which the next shape call
    // overwrites, so the points are copied out here.
    return std::vector<CPoint>(out.GetData(), out.GetData() + n);
}

// Near an attached end of the other connector that shows an end shape.
bool NearShownEnd(const CConnector& con, const POINT& x)
{
    // An end counts only when it is attached to a figure, has an end shape and is not suppressed;
    // the distance must be strictly under that shape's length.
    if (con.m_pFig1 && con.m_props.End1 >= 1 && !con.SuppressEnd1 &&
        PtDistance(x, con.EndPoint1) < con.m_props.End1Length)
        return true;
    return con.m_pFig2 && con.m_props.End2 >= 1 && !con.SuppressEnd2 &&
           PtDistance(x, con.EndPoint2) < con.m_props.End2Length;
}

// At an end of the other connector where a horizontal segment meets a
// vertical one: the connector joined to it there running on along the
// segment's direction means the other line turns onto this one and meets it
// without crossing, so no hop is made.
bool TurnsOntoSegment(const CKavoDoc& doc, const CConnector& con, const POINT& x, const POINT& a, const POINT& b)
{
    // x must equal the endpoint exactly, which only works because CrossSegments rounds to whole
    // units.
    const bool atEnd1 = x == con.EndPoint1;
    if (!atEnd1 && !(x == con.EndPoint2))
        return false;
    const bool horizontal = a.y == b.y, vertical = a.x == b.x;
    const bool otherHorizontal = con.EndPoint1.y == con.EndPoint2.y, otherVertical = con.EndPoint1.x == con.EndPoint2.x;
    // The test uses the other connector's chord, so it only fits straight connectors, which is how
    // the caller uses it.
    if (!((horizontal && otherVertical) || (vertical && otherHorizontal)))
        return false;
    const CFigure* jct = atEnd1 ? con.m_pFig1 : con.m_pFig2;
    CConnector *first = nullptr, *second = nullptr;
    if (!jct || !jct->IsTwoWayJct() || !doc.GetConsOnFig(jct, first, second))
        return false;
    const CConnector* next = first == &con ? second : first;
    if (!next || next == &con)
        return false;
    // The next connector's end away from the junction; if that end is at x itself, no direction
    // can be read from it.
    const CPoint far = next->m_pFig1 == jct ? next->EndPoint2 : next->EndPoint1;
    if (far == CPoint(x))
        return false;
    // Example: the segment runs along y = 50, the other connector is vertical and ends at (30,50)
    // on a junction, and the next connector runs on to (80,50); far.y is 50, so no hop is made.
    return horizontal ? far.y == x.y : far.x == x.x;
}

// A connector lines hop over whose bounds, grown by one, meet the box.
bool HopsOverNear(const CConnector& con, const CRect& box)
{
    if (con.m_props.Behavior.low & kNoHops)
        return false;
    CRect b;
    con.GetBoundRect(b, 0, 0);
    // The overlap test is inclusive after growing by one, so bounds that only touch the box, or
    // stop one unit short of it, still count.
    b.InflateRect(1, 1);
    return b.left <= box.right && box.left <= b.right && b.top <= box.bottom && box.top <= b.bottom;
}

// The earlier connectors whose bounds meet the box, with their lines.
std::vector<std::pair<const CConnector*, std::vector<CPoint>>> NearbyLines(const CKavoDoc& doc,
                                                                           const std::vector<CConnector*>& route,
                                                                           const CRect& box)
{
    std::vector<std::pair<const CConnector*, std::vector<CPoint>>> nearby;
    if (CObjIndex::IsEnabled()) {
        // Reused: drawing makes one query a piece.
        thread_local std::vector<CDiagObj*> near;
        thread_local std::vector<int64_t> orders;
        CObjIndex& index = doc.ObjIndex();
        index.Query(box, near, &orders);
        // The earliest index order of any route connector; when none of them is indexed it stays
        // INT64_MAX and every result is considered.
        int64_t firstDrawn = INT64_MAX;
        for (const CConnector* c : route)
            if (const int64_t order = index.OrderOf(c); order >= 0)
                firstDrawn = std::min(firstDrawn, order);
        // The index answers in list order, which decides what a merge keeps.
        for (size_t i = 0; i < near.size() && orders[i] < firstDrawn; ++i) {
            if (near[i]->GetType() != kObjConnector)
                continue;
            const auto* con = static_cast<const CConnector*>(near[i]);
            if (HopsOverNear(*con, box))
                nearby.emplace_back(con, OtherLine(doc, *con));
        }
        return nearby;
    }
    const CObjList& objects = *doc.m_pObjList;
    // If no route connector is found in the list, every object is scanned.
    int firstDrawn = objects.GetCount();
    for (const CConnector* c : route) {
        const int index = objects.Find(c);
        if (index >= 0)
            firstDrawn = std::min(firstDrawn, index);
    }
    for (int i = 0; i < firstDrawn; ++i) {
        const CDiagObj* o = objects.GetAt(i);
        if (!o || o->GetType() != kObjConnector)
            continue;
        const auto* con = static_cast<const CConnector*>(o);
        if (HopsOverNear(*con, box))
            nearby.emplace_back(con, OtherLine(doc, *con));
    }
    return nearby;
}

} // namespace

std::vector<ConCrossing> FindConCrossings(const CKavoDoc& doc, const std::vector<CConnector*>& route,
                                          const std::vector<CPoint>& piece, int hopSize, int radius, int startOffset,
                                          int endOffset)
{
    std::vector<ConCrossing> found;
    if (piece.size() < 2 || !doc.HasLists())
        return found;
    // Only connectors whose bounds meet the piece's can cross it; their lines
    // are made once, not once per segment.
    CRect pieceBox(piece.front(), piece.front());
    // The box starts empty at the first point and takes in a one-unit cell for each point.
    for (const CPoint& p : piece)
        pieceBox |= CRect(p.x, p.y, p.x + 1, p.y + 1);
    pieceBox.InflateRect(radius + 1, radius + 1);
    const std::vector<std::pair<const CConnector*, std::vector<CPoint>>> nearby = NearbyLines(doc, route, pieceBox);
    // With two points lastSeg is 0, so both the start offset and the end offset tests apply to the
    // single segment.
    const int lastSeg = int(piece.size()) - 2;
    // Example: hopSize 8 and radius 3 merge crossings closer than 14 units on the same segment.
    const double mergeDistance = double(hopSize) + 2.0 * radius;
    // No segments are processed once kMaxConCrossings have been kept.
    for (int s = 0; s <= lastSeg && int(found.size()) < kMaxConCrossings; ++s) {
        const CPoint& a = piece[size_t(s)];
        const CPoint& b = piece[size_t(s) + 1];
        std::vector<ConCrossing> onSeg;
        for (const auto& [con, other] : nearby) {
            const bool straight = !(con->m_props.Behavior.low & CONSHAPE_MASK);
            // A straight connector that shares an endpoint with either end of this segment is
            // skipped for this segment entirely.
            if (straight && (con->EndPoint1 == a || con->EndPoint1 == b || con->EndPoint2 == a || con->EndPoint2 == b))
                continue;
            for (size_t k = 0; k + 1 < other.size(); ++k) {
                CPoint x;
                // A crossing at one of the piece's inner vertices falls at an end of both segments
                // that meet there, so neither of them keeps it.
                if (!CrossSegments(a, b, other[k], other[k + 1], x) || x == a || x == b)
                    continue;
                // Example: startOffset 10 and radius 3 drop first-segment crossings within 13
                // units of the piece's first point.
                if ((s == 0 && PtDistance(x, piece.front()) < startOffset + radius) ||
                    (s == lastSeg && PtDistance(x, piece.back()) < endOffset + radius) || NearShownEnd(*con, x))
                    continue;
                if (straight && TurnsOntoSegment(doc, *con, x, a, b))
                    continue;
                onSeg.push_back(ConCrossing{x, s});
            }
        }
        // The stable sort keeps the nearby order among hits at equal distance, and that order
        // decides which hit the merge keeps.
        std::stable_sort(onSeg.begin(), onSeg.end(), [&](const ConCrossing& l, const ConCrossing& r) {
            return PtDistance(a, l.pt) < PtDistance(a, r.pt);
        });
        // Merging compares only with crossings kept on this segment; crossings from earlier
        // segments are not checked.
        const size_t segStart = found.size();
        for (const ConCrossing& c : onSeg) {
            bool tooClose = false;
            for (size_t i = segStart; i < found.size(); ++i)
                tooClose = tooClose || PtDistance(found[i].pt, c.pt) < mergeDistance;
            if (!tooClose && int(found.size()) < kMaxConCrossings)
                found.push_back(c);
        }
    }
    return found;
}
