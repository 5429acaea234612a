/*
 * Maps positions along a connector onto the line its chain is drawn with. An installed source
 * gives, for each connector, the chain's straight points, the drawn polyline and the connector's
 * segment index. GetConDrawnRoute accepts only routes with at least two drawn points and a valid
 * index. Conversions are proportional: the connector's start and length along the straight chain
 * are scaled by the drawn length over the straight length, so equal fractions of both lines
 * correspond.
 */
#include "document/ConDrawnRoute.h"

#include "document/CConnector.h"

#include <algorithm>
#include <cmath>

namespace {

// While null, every connector counts as drawn straight.
ConDrawnRouteSource g_source = nullptr;

double SegLength(const CPoint& a, const CPoint& b)
{
    return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

// Where the connector begins along the straight chain, and its length.
void ConSpan(const ConChainRoute& r, double& start, double& length)
{
    start = 0;
    for (size_t i = 0; i < r.index && i + 1 < r.straight.size(); ++i)
        start += SegLength(r.straight[i], r.straight[i + 1]);
    // An index at or past the last segment gives a length of 0.
    length = r.index + 1 < r.straight.size() ? SegLength(r.straight[r.index], r.straight[r.index + 1]) : 0;
}

} // namespace

void SetConDrawnRouteSource(ConDrawnRouteSource source)
{
    g_source = source;
}

bool GetConDrawnRoute(const CConnector& con, ConChainRoute& out)
{
    // Cleared first, so a failed source leaves no stale points behind.
    out = ConChainRoute{};
    return g_source && g_source(con, out) && out.drawn.size() >= 2 && out.index + 1 < out.straight.size();
}

double PolylineLength(const std::vector<CPoint>& pts)
{
    double len = 0;
    for (size_t i = 1; i < pts.size(); ++i)
        len += SegLength(pts[i - 1], pts[i]);
    return len;
}

CPoint PointAlongPolyline(const std::vector<CPoint>& pts, double dist)
{
    if (pts.empty())
        return CPoint(0, 0);
    for (size_t i = 1; i < pts.size(); ++i) {
        const double seg = SegLength(pts[i - 1], pts[i]);
        // Zero-length segments are passed over, and a negative distance gives the start of the
        // first non-empty segment. A distance beyond the whole length falls through to the last
        // point.
        if (dist <= seg && seg > 0) {
            const double t = std::max(0.0, dist) / seg;
            return CPoint(int(std::lround(pts[i - 1].x + t * (pts[i].x - pts[i - 1].x))),
                          int(std::lround(pts[i - 1].y + t * (pts[i].y - pts[i - 1].y))));
        }
        dist -= seg;
    }
    return pts.back();
}

double DistanceAlongToNearest(const std::vector<CPoint>& pts, const POINT& pt)
{
    double best = -1, bestAlong = 0, along = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        const CPoint a = pts[i - 1], b = pts[i];
        const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, len2 = dx * dx + dy * dy;
        // t is pt projected onto the segment, clamped to 0..1, and a zero-length segment uses its
        // start. On equal distances the earlier segment wins. Fewer than two points give 0.
        const double t = len2 > 0 ? std::clamp(((pt.x - a.x) * dx + (pt.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
        const double d = std::hypot(a.x + t * dx - pt.x, a.y + t * dy - pt.y);
        if (best < 0 || d < best) {
            best = d;
            bestAlong = along + t * std::sqrt(len2);
        }
        along += std::sqrt(len2);
    }
    return bestAlong;
}

CPoint PointAtChainPos(const ConChainRoute& r, int pos, int posMax)
{
    double start = 0, length = 0;
    ConSpan(r, start, length);
    // For example, pos 128 of 255 with start 100 and length 50, on a straight chain of 200 and a
    // drawn line of 300: along is about 125.1 and drawnAlong about 187.6.
    const double t = double(std::clamp(pos, 0, posMax)) / posMax;
    const double straightLen = PolylineLength(r.straight);
    const double along = start + t * length;
    const double drawnAlong = straightLen > 0 ? along * PolylineLength(r.drawn) / straightLen : 0;
    return PointAlongPolyline(r.drawn, drawnAlong);
}

int ChainPosOfPoint(const ConChainRoute& r, const POINT& pt, int posMax)
{
    const double drawnLen = PolylineLength(r.drawn);
    double start = 0, length = 0;
    ConSpan(r, start, length);
    if (drawnLen <= 0 || length <= 0)
        return 0;
    const double along = DistanceAlongToNearest(r.drawn, pt) * PolylineLength(r.straight) / drawnLen;
    const double t = std::clamp((along - start) / length, 0.0, 1.0);
    // Rounds to the nearest position. The check above returns 0 when either line has no length.
    return std::clamp(int(t * posMax + 0.5), 0, posMax);
}

std::vector<CPoint> ConDrawnPart(const ConChainRoute& r)
{
    double start = 0, length = 0;
    ConSpan(r, start, length);
    const double straightLen = PolylineLength(r.straight);
    const double scale = straightLen > 0 ? PolylineLength(r.drawn) / straightLen : 0;
    const double from = start * scale, to = (start + length) * scale;
    std::vector<CPoint> part{PointAlongPolyline(r.drawn, from)};
    double along = 0;
    for (size_t i = 1; i < r.drawn.size(); ++i) {
        along += SegLength(r.drawn[i - 1], r.drawn[i]);
        // Drawn vertices strictly inside the span are kept between the two interpolated ends, so
        // the part follows the drawn line's bends.
        if (along > from && along < to)
            part.push_back(r.drawn[i]);
    }
    part.push_back(PointAlongPolyline(r.drawn, to));
    return part;
}

std::vector<CPoint> ConDrawnLine(const CConnector& con)
{
    ConChainRoute route;
    if (GetConDrawnRoute(con, route))
        return ConDrawnPart(route);
    // A straight connector is its two end points.
    return {con.EndPoint1, con.EndPoint2};
}
