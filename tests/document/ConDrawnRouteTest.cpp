// Positions along a drawn chain: the connector's share of the straight
// chain scaled to the drawn length, and back; a chain or connector of no
// length gives position 0.
#include "document/ConDrawnRoute.h"

#include <gtest/gtest.h>

namespace {

// A straight chain of two 100-unit connectors drawn as a line twice as long
// (a detour down and back up), the connector the second one.
ConChainRoute Detour()
{
    ConChainRoute r;
    r.straight = {CPoint(0, 0), CPoint(100, 0), CPoint(200, 0)};
    r.drawn = {CPoint(0, 0), CPoint(0, 100), CPoint(200, 100), CPoint(200, 0)};
    r.index = 1;
    return r;
}

TEST(ConDrawnRoute, PositionsScaleTheConnectorsShareToTheDrawnLine)
{
    const ConChainRoute r = Detour();   // drawn 400 long for 200 straight
    struct {
        int pos;
        CPoint at;
    } cases[] = {{0, CPoint(100, 100)}, {255, CPoint(200, 0)}, {102, CPoint(180, 100)}};
    for (const auto& c : cases) {
        EXPECT_EQ(PointAtChainPos(r, c.pos, 255), c.at) << c.pos;
        EXPECT_NEAR(ChainPosOfPoint(r, c.at, 255), c.pos, 1) << c.pos;
    }
    // A point beside the first connector's part counts as the start of this one.
    EXPECT_EQ(ChainPosOfPoint(r, CPoint(-5, 50), 255), 0);
    const std::vector<CPoint> part = ConDrawnPart(r);
    EXPECT_EQ(part.front(), CPoint(100, 100));
    EXPECT_EQ(part.back(), CPoint(200, 0));
    EXPECT_EQ(part.size(), 3u);   // the corner at (200, 100) between
}

TEST(ConDrawnRoute, NoLengthGivesPositionZero)
{
    ConChainRoute flat = Detour();
    flat.drawn.assign(4, CPoint(7, 7));
    EXPECT_EQ(ChainPosOfPoint(flat, CPoint(7, 7), 255), 0);
    EXPECT_EQ(PointAtChainPos(flat, 128, 255), CPoint(7, 7));
    ConChainRoute shortCon = Detour();
    shortCon.straight[2] = shortCon.straight[1];   // the connector has no length
    EXPECT_EQ(ChainPosOfPoint(shortCon, CPoint(200, 0), 255), 0);
}

} // namespace
