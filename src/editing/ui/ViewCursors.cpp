/*
 * Draws the view's cursor pictures on the 24-unit art grid and keeps one QCursor per role.
 * ViewCursorFor looks in a cache first. On a miss it has ViewCursorPicture run Draw at the
 * desktop's cursor size times the screen's pixel ratio, and falls back to a Qt shape when Draw
 * declines the role. The cache is made on first use and freed either by a routine registered with
 * qAddPostRoutine or earlier by DestroyViewCursors. LoadViewCursors fills it at start-up.
 */
#include "editing/ui/ViewCursors.h"

#include "graphics/ArtPainter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <map>

namespace {
using P = QPointF;
using R = QRectF;

// Cursors are black on a white halo, so that they show on any diagram.
class CursorArt {
public:
    // Keeps only a reference, so the ArtPainter must outlive this object.
    explicit CursorArt(ArtPainter& art) : a(art) {}
    void Halo(const QPainterPath& path, double width = 1.6)
    {
        // The white stroke is 2.2 wider than the black one, leaving a 1.1-unit white edge on each
        // side of the line.
        a.Stroke(path, Qt::white, width + 2.2);
        a.Stroke(path, Qt::black, width);
    }
    void HaloLine(P p, P q, double width = 1.6)
    {
        QPainterPath path(p);
        path.lineTo(q);
        Halo(path, width);
    }
    // A shape filled, outlined in black with the halo round it.
    void Solid(const QPainterPath& path, const QColor& fill)
    {
        // The order matters: the wide white stroke first, the fill over its inner half, then the
        // black outline last so the fill cannot cover it.
        a.Stroke(path, Qt::white, 3.2);
        a.Fill(path, fill);
        a.Stroke(path, Qt::black, 1.0);
    }
    // Crosshair arms round the hot spot (12, 12), a gap at the centre.
    void Crosshair()
    {
        // Each arm stops 2.5 units short of (12, 12), so the pixel the gesture acts on stays
        // uncovered.
        HaloLine({12, 1}, {12, 9.5});
        HaloLine({12, 14.5}, {12, 23});
        HaloLine({1, 12}, {9.5, 12});
        HaloLine({14.5, 12}, {23, 12});
    }
    // A double arrow from p to q, heads at both ends.
    void DoubleArrow(P p, P q)
    {
        // d is the unit vector from p to q and n its perpendicular; p and q must differ for this
        // division.
        const P d = (q - p) / std::hypot(q.x() - p.x(), q.y() - p.y());
        const P n(-d.y(), d.x());
        QPainterPath path(p);
        // The outline goes round both heads and the shaft: each head is 5 units long and 7 wide
        // (±3.5 along n), the shaft 2.4 wide. For {12, 2} to {12, 22}, d is (0, 1), n is (-1, 0),
        // and this first point is (8.5, 7).
        path.lineTo(p + d * 5 + n * 3.5);
        path.lineTo(p + d * 5 + n * 1.2);
        path.lineTo(q - d * 5 + n * 1.2);
        path.lineTo(q - d * 5 + n * 3.5);
        path.lineTo(q);
        path.lineTo(q - d * 5 - n * 3.5);
        path.lineTo(q - d * 5 - n * 1.2);
        path.lineTo(p + d * 5 - n * 1.2);
        path.lineTo(p + d * 5 - n * 3.5);
        path.closeSubpath();
        Solid(path, Qt::black);
    }
    ArtPainter& a;
};

QPainterPath PointerPath(P tip, double s)
{
    QPainterPath path(tip);
    // Offsets from the tip in grid units, scaled by s; at s = 1.1 the lowest point, (0, 12), ends
    // 13.2 units below the tip.
    const P pts[] = {{0, 12}, {3, 9.3}, {5.4, 14.6}, {7.6, 13.6}, {5.2, 8.4}, {9, 8.4}};
    for (const P& p : pts)
        path.lineTo(tip + p * s);
    path.closeSubpath();
    return path;
}

QPainterPath Rounded(const R& r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A hand, open (fingers spread) or closed round what it pans.
void Hand(CursorArt& c, bool open)
{
    QPainterPath hand;
    if (open) {
        hand.addRoundedRect(R(6.5, 10.5, 12, 11), 4, 4);
        for (const R& f : {R(6.5, 4.5, 2.8, 9), R(9.6, 2.5, 2.8, 10), R(12.7, 3, 2.8, 10), R(15.8, 5, 2.8, 8.5)})
            hand.addRoundedRect(f, 1.4, 1.4);
        QPainterPath thumb;
        thumb.addRoundedRect(R(-1.6, -1.4, 7, 2.8), 1.4, 1.4);
        // The thumb is built round the origin, then rotated 45 degrees and moved to (5, 14.5)
        // beside the palm.
        hand.addPath(QTransform().translate(5, 14.5).rotate(45).map(thumb));
    } else {
        hand.addRoundedRect(R(6.5, 8.5, 12, 12), 4, 4);
        for (double x : {6.5, 9.5, 12.5, 15.5})
            hand.addRoundedRect(R(x, 6.5, 3, 4.5), 1.5, 1.5);
    }
    // simplified() merges the overlapping palm and finger rectangles into one outline, so the
    // black stroke draws no edges inside the hand.
    c.Solid(hand.simplified(), Qt::white);
}

// The picture of a role on the 24 grid; false for a role that keeps the
// desktop's cursor. `hot` receives the hot spot in grid units.
bool Draw(ArtPainter& a, int role, P& hot)
{
    CursorArt c(a);
    // The centre is the default; the pointer-based and zoom roles below move it.
    hot = P(12, 12);
    switch (role) {
    case kCursorCreate:
    case kCursorConnect:
    case kCursorAttach:
    case kCursorSplit:
    case kCursorBand:
    case kCursorLabel:
    case kCursorConPt: {
        c.Crosshair();
        // The badge at the lower right says which gesture.
        QPainterPath badge;
        // Only the seven crosshair roles reach this switch, so its default case draws the
        // kCursorConPt badge.
        switch (role) {
        case kCursorCreate: c.Solid(Rounded(R(15, 15, 8, 6.5), 1.5), QColor(52, 120, 206)); break;
        case kCursorConnect:
            c.HaloLine({15, 22}, {21, 16}, 1.4);
            badge = ArtPainter::Polygon({P(23, 14), P(18.5, 15), P(22, 18.5)});
            c.Solid(badge, Qt::black);
            break;
        case kCursorAttach:
            c.Solid(Rounded(R(17, 15, 6.5, 7), 1), QColor(170, 204, 244));
            badge.addEllipse(P(17, 18.5), 1.8, 1.8);
            c.Solid(badge, QColor(206, 56, 46));
            break;
        case kCursorSplit:
            c.HaloLine({14.5, 19}, {23, 19}, 1.4);
            badge.addEllipse(P(18.75, 19), 2.2, 2.2);
            c.Solid(badge, Qt::black);
            break;
        case kCursorBand: {
            QPainterPath frame;
            frame.addRect(R(15.5, 15.5, 7, 7));
            a.Stroke(frame, Qt::white, 2.6);
            // The dashed frame goes straight through the underlying QPainter with a dash pen, over
            // a plain white stroke that forms its halo.
            a.P().strokePath(frame, QPen(Qt::black, 1.0, Qt::DashLine));
            break;
        }
        case kCursorLabel:
            badge = ArtPainter::Polygon({P(14.5, 18.5), P(17, 15.5), P(23.5, 15.5), P(23.5, 21.5), P(17, 21.5)});
            c.Solid(badge, QColor(246, 204, 64));
            break;
        default:
            badge = ArtPainter::Polygon({P(19, 14.5), P(23, 18.5), P(19, 22.5), P(15, 18.5)});
            c.Solid(badge, QColor(232, 132, 24));
            break;
        }
        return true;
    }
    case kCursorAdjust: {
        // The hot spot is the arrow's tip, which PointerPath places at (2, 2).
        hot = P(2, 2);
        c.Solid(PointerPath(P(2, 2), 1.1), Qt::white);
        QPainterPath d;
        d = ArtPainter::Polygon({P(18.5, 13), P(23, 17.5), P(18.5, 22), P(14, 17.5)});
        c.Solid(d, QColor(232, 132, 24));
        return true;
    }
    // Qt shapes and the program's roles can share one switch because the program's roles start at
    // 0x100.
    case Qt::DragCopyCursor: {
        hot = P(2, 2);
        c.Solid(PointerPath(P(2, 2), 1.1), Qt::white);
        c.Solid(Rounded(R(13.5, 13.5, 9.5, 9.5), 1.5), Qt::white);
        a.PlusMark(P(18.25, 18.25), 2.8, Qt::black, 1.6);
        return true;
    }
    case kCursorZoom: {
        // The hot spot is the lens centre, not the end of the handle.
        hot = P(9.5, 9.5);
        c.HaloLine({14.5, 14.5}, {21.5, 21.5}, 3.2);
        QPainterPath glass;
        glass.addEllipse(P(9.5, 9.5), 7, 7);
        c.Solid(glass, QColor(226, 238, 252));
        return true;
    }
    case Qt::IBeamCursor: {
        QPainterPath beam(P(12, 3.5));
        beam.lineTo(12, 20.5);
        beam.moveTo(9, 3.5);
        beam.lineTo(15, 3.5);
        beam.moveTo(9, 20.5);
        beam.lineTo(15, 20.5);
        c.Halo(beam, 1.4);
        return true;
    }
    case Qt::SizeAllCursor:
        c.DoubleArrow({12, 1}, {12, 23});
        c.DoubleArrow({1, 12}, {23, 12});
        return true;
    case Qt::OpenHandCursor: Hand(c, true); return true;
    case Qt::ClosedHandCursor: Hand(c, false); return true;
    case Qt::SizeVerCursor: c.DoubleArrow({12, 2}, {12, 22}); return true;
    case Qt::SizeHorCursor: c.DoubleArrow({2, 12}, {22, 12}); return true;
    case Qt::SizeFDiagCursor: c.DoubleArrow({4, 4}, {20, 20}); return true;
    case Qt::SizeBDiagCursor: c.DoubleArrow({20, 4}, {4, 20}); return true;
    case kCursorDivider: {   // one picture whichever way the divider moves
        c.DoubleArrow({12, 1}, {12, 23});
        c.DoubleArrow({1, 12}, {23, 12});
        QPainterPath grip;
        grip.addRect(R(9.5, 9.5, 5, 5));
        c.Solid(grip, Qt::white);
        return true;
    }
    case Qt::ForbiddenCursor: {
        QPainterPath ring;
        ring.addEllipse(P(12, 12), 8.5, 8.5);
        ring.moveTo(6, 6);
        ring.lineTo(18, 18);
        // Ring and slash are one path, stroked wide in white and then narrower in red.
        a.Stroke(ring, Qt::white, 5.4);
        a.Stroke(ring, QColor(206, 56, 46), 2.6);
        return true;
    }
    // This covers the arrow, link-hand and wait shapes and every feedback role; ViewCursorFor
    // turns the feedback roles (all at or above kCursorCreate) into the arrow.
    default: return false;
    }
}

// The cursors made so far, by role; freed while the application object
// still stands, as cursor pictures must be.
std::map<int, QCursor>* g_cursors = nullptr;

// Both the post routine and DestroyViewCursors call this; resetting to null makes a second call do
// nothing and lets ViewCursorFor build a new cache.
void FreeCursors()
{
    delete g_cursors;
    g_cursors = nullptr;
}

qreal DevicePixelRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the pictures are made at ratio 1.
    return screen ? screen->devicePixelRatio() : 1.0;
}
} // namespace

int ViewCursorSize()
{
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so such
    // values, and negative ones, fall back to 24.
    const int size = qEnvironmentVariableIntValue("XCURSOR_SIZE");
    return size > 0 ? size : 24;
}

QPixmap ViewCursorPicture(int role, int size, QPoint* hotSpot)
{
    QPixmap pm(size, size);
    // Starts transparent, so only the strokes and fills show.
    pm.fill(Qt::transparent);
    P hot;
    bool drawn = false;
    {
        QPainter p(&pm);
        ArtPainter art(p, QRectF(0, 0, size, size), ArtColoursFor(Qt::white));
        drawn = Draw(art, role, hot);
    }
    if (!drawn)
        return QPixmap();
    if (hotSpot)
        *hotSpot = QPoint(int(hot.x() * size / ArtPainter::kGrid), int(hot.y() * size / ArtPainter::kGrid));
    return pm;
}

QCursor ViewCursorFor(int role)
{
    // Made once for each role and kept: the view changes its cursor on
    // every mouse move.
    if (!g_cursors) {
        g_cursors = new std::map<int, QCursor>;
        // Runs while the QCoreApplication is being torn down, so the cached pictures are freed
        // before the application object is gone.
        qAddPostRoutine(FreeCursors);
    }
    if (const auto it = g_cursors->find(role); it != g_cursors->end())
        return it->second;
    const qreal ratio = DevicePixelRatio();
    const int logical = ViewCursorSize();
    QPoint hot;
    // Drawn in device pixels: at a logical size of 24 and ratio 2 the picture is 48 pixels, and
    // the hot spot (24, 24) divided by the ratio gives (12, 12) in logical pixels for QCursor.
    QPixmap picture = ViewCursorPicture(role, int(logical * ratio), &hot);
    QCursor cursor;
    if (picture.isNull()) {
        // A Qt shape keeps the desktop's own cursor; any of the program's roles Draw declines
        // becomes the arrow.
        cursor = QCursor(role < kCursorCreate ? Qt::CursorShape(role) : Qt::ArrowCursor);
    } else {
        picture.setDevicePixelRatio(ratio);
        cursor = QCursor(picture, int(hot.x() / ratio), int(hot.y() / ratio));
    }
    // The fallback cursors are cached too, so the lookup above answers every later request for the
    // same role.
    g_cursors->emplace(role, cursor);
    return cursor;
}

void LoadViewCursors()
{
    // The program's own pictures, then the desktop's arrow, resize arrows
    // and wait cursor.
    static constexpr int kRoles[] = {
        kCursorCreate, kCursorConnect, kCursorAttach, kCursorAdjust, kCursorSplit, kCursorBand,
        kCursorZoom, kCursorLabel, kCursorConPt, kCursorDivider, Qt::DragCopyCursor, Qt::IBeamCursor,
        Qt::SizeAllCursor, Qt::OpenHandCursor, Qt::ClosedHandCursor, Qt::ForbiddenCursor,
        Qt::ArrowCursor, Qt::SizeVerCursor, Qt::SizeHorCursor, Qt::SizeBDiagCursor,
        Qt::SizeFDiagCursor, Qt::PointingHandCursor, Qt::WaitCursor,
    };
    // Each call only fills the cache; ViewCursorFor returns a cursor here but nothing keeps it.
    for (const int role : kRoles)
        ViewCursorFor(role);
}

void DestroyViewCursors()
{
    // After this call, a later ViewCursorFor makes a new cache and registers the post routine
    // again.
    FreeCursors();
}
