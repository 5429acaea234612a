#include "document/DirectionIndicator.h"

#include "document/CConnector.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "document/CStaple.h"
#include "document/Trunks.h"
#include "platform/CDC.h"
#include "platform/GdiObjects.h"

#include <cmath>
#include <cstdlib>

namespace {
// The code of each sixth of a turn, counter-clockwise from "right".
constexpr int kSectorCodes[6] = {1, 3, 4, 2, 5, 6};

double CodeAngle(int code)
{
    for (int i = 0; i < 6; ++i)
        if (kSectorCodes[i] == code)
            return i * M_PI / 3;
    return 0;
}
} // namespace

int GetDirectionCode(const CFigure& label, const CConnector& con, const CStaple& staple)
{
    if (label.AssociationIndicator != 1 && label.AssociationIndicator != 2)
        return 0;
    double dx = con.EndPoint2.x - con.EndPoint1.x;
    double dy = -(con.EndPoint2.y - con.EndPoint1.y);   // y up for the angle
    if (dx == 0 && dy == 0)
        return 0;
    if (staple.LateralOffset < 0 && !staple.LateralConsistency) {
        dx = -dx;
        dy = -dy;
    }
    // Sixths of a turn whose boundaries lie 15 degrees off every axis, so
    // that a connector a unit off horizontal or vertical keeps the arrow of
    // the straight one: right takes -45..15 degrees, up-right 15..75, up-left
    // 75..135 (straight up), and so on round; straight down is down-right.
    double angle = std::atan2(dy, dx) + M_PI / 4;
    while (angle < 0)
        angle += 2 * M_PI;
    const int sector = int(angle / (M_PI / 3)) % 6;
    const int code = kSectorCodes[sector];
    return label.AssociationIndicator == 2 ? SwapDirectionCode(code) : code;
}

bool DirectionIndicatorPoints(const RECT& rc, int code, int size, POINT out[3])
{
    if (code < 1 || code > 6 || size < 2)
        return false;
    const double a = CodeAngle(code), r = size / 2.0;
    const double cx = (rc.left + rc.right) / 2.0, cy = (rc.top + rc.bottom) / 2.0;
    // Tip ahead, the two back corners a third of a turn either side.
    for (int i = 0; i < 3; ++i) {
        const double t = a + i * 2 * M_PI / 3;
        out[i].x = LONG(std::lround(cx + r * std::cos(t)));
        out[i].y = LONG(std::lround(cy - r * std::sin(t)));
    }
    return true;
}

void GetMarkerSquareBeside(const RECT& rect, int size, int side, CRect& out)
{
    const int gap = size * 2 / 3;
    const int top = rect.top + (rect.bottom - rect.top) / 2 - size / 2;
    const bool leftSide = side == 2 || side == 4 || side == 6;
    const int left = leftSide ? rect.left - gap - size : rect.right + gap;
    out = CRect(left, top, left + size, top + size);
}

int DirectionIndicatorSize(const CFigure& label)
{
    return std::abs(int(label.m_props.m_font.m_lf.lfHeight)) * 2 / 3;
}

bool HasDirectionIndicator(const CFigure& label, CConnector** con, CStaple** staple)
{
    if (label.IsTrunkIfLabel(con, staple))
        return true;
    if (!label.AssociationIndicator || !label.IsTrunkLatLabel())
        return false;
    CStaple* s = label.m_pDoc->FindLatLblStapleOfLabel(&label);
    if (con)
        *con = s->m_pCon;
    if (staple)
        *staple = s;
    return true;
}

bool GetDecorationRects(const CFigure& fig, CRect& side1, CRect& side2)
{
    if (!HasDirectionIndicator(fig, nullptr, nullptr))
        return false;
    // Both sides: the connector may turn the indicator round before the
    // label is drawn again.
    const int size = DirectionIndicatorSize(fig);
    GetMarkerSquareBeside(fig.m_rect, size, 1, side1);
    GetMarkerSquareBeside(fig.m_rect, size, 2, side2);
    return true;
}

bool DrawDirectionIndicator(CDC& dc, const CFigure& label, const CConnector& con, const CStaple& staple)
{
    POINT pts[3];
    const int size = DirectionIndicatorSize(label);
    const int code = GetDirectionCode(label, con, staple);
    CRect square;
    GetMarkerSquareBeside(label.m_rect, size, code, square);
    if (!DirectionIndicatorPoints(square, code, size, pts))
        return false;
    CPen pen(PS_SOLID, 0, label.m_props.TextColor);
    CBrush brush(label.m_props.TextColor);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    const bool drawn = dc.Polygon(pts, 3);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    return drawn;
}

bool DrawTrunkDecoration(CDC& dc, const CFigure& fig)
{
    CConnector* con = nullptr;
    CStaple* staple = nullptr;
    return HasDirectionIndicator(fig, &con, &staple) && DrawDirectionIndicator(dc, fig, *con, *staple);
}
