#pragma once
// Where labels sit along a connector whose chain is drawn curved, smoothed
// or rounded: the line as drawn is longer than, and wanders off, the
// straight one, so positions along the connector are measured along the
// drawn line. The drawing code knows the drawn line and installs the source.
#include "platform/CRect.h"

#include <cstddef>
#include <vector>

class CConnector;

struct ConChainRoute {
    std::vector<CPoint> straight;   // the chain's points in line order
    std::vector<CPoint> drawn;      // the line as drawn
    size_t index = 0;               // the connector runs from straight[index] to straight[index + 1]
};

// Fills the route of the connector's chain, in the connector's own direction;
// false when the chain is drawn straight (and positions are taken on the
// connector's own segment).
using ConDrawnRouteSource = bool (*)(const CConnector& con, ConChainRoute& out);
void SetConDrawnRouteSource(ConDrawnRouteSource source);
bool GetConDrawnRoute(const CConnector& con, ConChainRoute& out);

// Length of a polyline.
double PolylineLength(const std::vector<CPoint>& pts);
// The point `dist` along the polyline (clamped to its ends).
CPoint PointAlongPolyline(const std::vector<CPoint>& pts, double dist);
// How far along the polyline its point nearest to pt lies.
double DistanceAlongToNearest(const std::vector<CPoint>& pts, const POINT& pt);

// The connector's own part of the drawn line: its share of the straight
// chain, scaled to the drawn length.
std::vector<CPoint> ConDrawnPart(const ConChainRoute& route);
// The connector's line as drawn: its part of its chain's drawn line, or its
// two end points when it is drawn straight.
std::vector<CPoint> ConDrawnLine(const CConnector& con);

// Position 0..255 on a drawn chain and back: the connector's own share of the straight chain, scaled to the
// drawn length. The way back inverts the way there, so a dragged label stays where it was dropped in a chain too.
CPoint PointAtChainPos(const ConChainRoute& route, int pos, int posMax);
int ChainPosOfPoint(const ConChainRoute& route, const POINT& pt, int posMax);
