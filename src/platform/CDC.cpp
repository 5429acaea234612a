/*
 * Supplies the shared CDC behaviour that back-ends inherit: the screen's reference capabilities,
 * selection of pens, brushes and fonts into the state, the SaveDC stack, the mode setters and the
 * compound line and rectangle calls. The compound calls are built from the back-end's pure virtual
 * drawing calls such as LineTo, Arc, PolyBezier, FillRect and PatBlt. Every change lands in m_s,
 * the state SaveDC copies. Object selection and RestoreDC end with OnStateChanged so a back-end
 * can react. The mode setters only store the value and return the previous one.
 */
#include "platform/CDC.h"

#include "platform/CDeviceFont.h"  // complete for the font cache's deletion
#include "platform/GdiRounding.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <cmath>
#include <cstring>

// Starts from a 1920 x 1080 screen and replaces that size with the primary screen's size whenever
// one can be asked for and is positive.
CDeviceCaps DisplayDeviceCaps()
{
    CDeviceCaps caps;
    caps.technology = DT_RASDISPLAY;
    caps.horzRes = 1920;
    caps.vertRes = 1080;
    // primaryScreen is only usable under a QGuiApplication; a core-only or absent application
    // instance makes the cast yield null and keeps the defaults.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // The logical size times the pixel ratio gives physical pixels, so 1280 x 720 at ratio
            // 1.5 reports 1920 x 1080.
            const QSize size = screen->size() * screen->devicePixelRatio();
            if (size.width() > 0 && size.height() > 0) {
                caps.horzRes = size.width();
                caps.vertRes = size.height();
            }
        }
    }
    caps.logPixelsX = caps.logPixelsY = 96;
    // Pixels at 96 per inch converted to millimetres (25.4 / 96): 1920 pixels give 508.
    caps.horzSizeMm = MulDiv(caps.horzRes, 254, 960);
    caps.vertSizeMm = MulDiv(caps.vertRes, 254, 960);
    caps.bitsPixel = 32;
    return caps;
}

CDC::CDC() : m_caps(DisplayDeviceCaps())
{
    // The stock objects are stored directly, without SelectObject, so no OnStateChanged call runs
    // from the constructor.
    m_s.pen = static_cast<CPen*>(GetStockObject(BLACK_PEN));
    m_s.logPen = m_s.pen->GetLogPen();
    m_s.brush = static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
    m_s.logBrush = m_s.brush->GetLogBrush();
    m_s.font = static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
    m_s.logFont = m_s.font->GetLogFont();
}

CDC::~CDC() = default;

int CDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return m_caps.technology;
    case HORZSIZE: return m_caps.horzSizeMm;
    case VERTSIZE: return m_caps.vertSizeMm;
    case HORZRES: return m_caps.horzRes;
    case VERTRES: return m_caps.vertRes;
    case BITSPIXEL: return m_caps.bitsPixel;
    case PLANES: return 1;
    // Up to 8 bits per pixel reports 2^bits colours (4 bits give 16); deeper surfaces report -1.
    case NUMCOLORS: return m_caps.bitsPixel > 8 ? -1 : (1 << m_caps.bitsPixel);
    case RASTERCAPS: return m_caps.rasterCaps;
    case LOGPIXELSX: return m_caps.logPixelsX;
    case LOGPIXELSY: return m_caps.logPixelsY;
    case SIZEPALETTE: return 0;
    case PHYSICALWIDTH: return m_caps.physicalWidth;
    case PHYSICALHEIGHT: return m_caps.physicalHeight;
    case PHYSICALOFFSETX: return m_caps.physicalOffsetX;
    case PHYSICALOFFSETY: return m_caps.physicalOffsetY;
    default: return 0;
    }
}

// ---- Objects ----

CPen* CDC::SelectObject(CPen* pen)
{
    // A null or uncreated pen is refused with null and the state is left as it was.
    if (!pen || !pen->IsCreated())
        return nullptr;
    CPen* old = m_s.pen;
    m_s.pen = pen;
    // The pen's description is copied into the state, since the header says these copies are what
    // draws.
    m_s.logPen = pen->GetLogPen();
    m_s.penExtended = pen->IsExtended();
    m_s.penStyleEx = pen->GetLogPen().lopnStyle;
    m_s.penUserStyle = pen->UserStyle();
    OnStateChanged();
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    if (!brush || !brush->IsCreated())
        return nullptr;
    CBrush* old = m_s.brush;
    m_s.brush = brush;
    m_s.logBrush = brush->GetLogBrush();
    m_s.brushPattern = brush->Pattern();
    m_s.brushPatternMono = brush->PatternIsMono();
    OnStateChanged();
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    if (!font || !font->IsCreated())
        return nullptr;
    CFont* old = m_s.font;
    m_s.font = font;
    m_s.logFont = font->GetLogFont();
    OnStateChanged();
    return old;
}

// The base has no image target, so bitmap selection always fails here.
CBitmap* CDC::SelectObject(CBitmap* /*bitmap*/)
{
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index)
{
    CGdiObject* obj = GetStockObject(index);
    if (!obj)
        return nullptr;
    // Dispatching by kind returns the previous object of that kind; stock objects of other kinds
    // select nothing and give null.
    switch (obj->Kind()) {
    case GdiObjectKind::Pen: return SelectObject(static_cast<CPen*>(obj));
    case GdiObjectKind::Brush: return SelectObject(static_cast<CBrush*>(obj));
    case GdiObjectKind::Font: return SelectObject(static_cast<CFont*>(obj));
    default: return nullptr;
    }
}

// ---- Saved states ----

int CDC::SaveDC()
{
    // The whole state is copied, so later selections and mode changes never alter a saved entry.
    m_saved.push_back(m_s);
    return int(m_saved.size());
}

bool CDC::RestoreDC(int level)
{
    const int depth = int(m_saved.size());
    // A negative level counts back from the top: with three saves, -1 gives 3, -3 gives 1 and -4
    // gives 0, which is refused.
    const int target = level < 0 ? depth + level + 1 : level;
    if (target < 1 || target > depth)
        return false;
    m_s = m_saved[size_t(target - 1)];
    // Restoring drops that save and every later one: with three saves, RestoreDC(2) leaves a depth
    // of 1.
    m_saved.resize(size_t(target - 1));
    OnStateChanged();
    return true;
}

// ---- Modes ----

int CDC::SetROP2(int mode)
{
    // An out-of-range mode returns 0 and keeps the current mode.
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    const int old = m_s.rop2;
    m_s.rop2 = mode;
    return old;
}

int CDC::SetBkMode(int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    const int old = m_s.bkMode;
    m_s.bkMode = mode;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    const COLORREF old = m_s.bkColor;
    // Only the low 24 bits are kept; the top byte of the colour is dropped.
    m_s.bkColor = color & 0x00FFFFFF;
    return old;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    const COLORREF old = m_s.textColor;
    m_s.textColor = color & 0x00FFFFFF;
    return old;
}

UINT CDC::SetTextAlign(UINT align)
{
    const UINT old = m_s.textAlign;
    m_s.textAlign = align;
    return old;
}

int CDC::SetPolyFillMode(int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    const int old = m_s.polyFillMode;
    m_s.polyFillMode = mode;
    return old;
}

int CDC::SetStretchBltMode(int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    const int old = m_s.stretchMode;
    m_s.stretchMode = mode;
    return old;
}

int CDC::SetArcDirection(int direction)
{
    if (direction != AD_CLOCKWISE && direction != AD_COUNTERCLOCKWISE)
        return 0;
    const int old = m_s.arcDirection;
    m_s.arcDirection = direction;
    return old;
}

float CDC::SetMiterLimit(float limit)
{
    const float old = m_s.miterLimit;
    // A limit below 1 is ignored, yet the old limit is still returned rather than 0.
    if (limit >= 1.0f)
        m_s.miterLimit = limit;
    return old;
}

bool CDC::AlphaBlend(int, int, int, int, CDC*, int, int, int, int, BLENDFUNCTION)
{
    return false;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    const CPoint old = m_s.brushOrg;
    m_s.brushOrg = CPoint(x, y);
    return old;
}

// ---- Lines ----

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint old = m_s.currentPos;
    m_s.currentPos = CPoint(x, y);
    // Inside an open path the move also starts a new figure at the device position.
    if (m_pathOpen)
        PathMoveTo(QPointF(LogToDevX(x), LogToDevY(y)));
    return old;
}

bool CDC::PolylineTo(const POINT* points, int count)
{
    if (!points || count <= 0)
        return false;
    // Each point goes through LineTo, which moves the current position; the first failure stops
    // the run and leaves earlier segments drawn.
    for (int i = 0; i < count; ++i)
        if (!LineTo(points[i].x, points[i].y))
            return false;
    return true;
}

bool CDC::PolyPolyline(const POINT* points, const DWORD* counts, int polylines)
{
    if (!points || !counts || polylines <= 0)
        return false;
    const POINT* p = points;
    for (int i = 0; i < polylines; ++i) {
        // A polyline needs at least two points; p then skips past that polyline's points to the
        // next.
        if (counts[i] < 2 || !Polyline(p, int(counts[i])))
            return false;
        p += counts[i];
    }
    return true;
}

bool CDC::PolyBezierTo(const POINT* points, int count)
{
    // A "to" call takes whole curves only: three points each (two control points and an end).
    if (!points || count <= 0 || count % 3 != 0)
        return false;
    // The logical points are mapped one by one with LogToDev and the current position ends at the
    // last logical point.
    if (InPath()) {
        // Inside a path the curves continue the open figure; they do not
        // start one of their own.
        QPolygonF dev;
        dev.reserve(count);
        for (int i = 0; i < count; ++i) {
            const POINT d = LogToDev(points[i]);
            dev.append(QPointF(d.x, d.y));
        }
        PathCubicsTo(dev);
        m_s.currentPos = points[count - 1];
        return true;
    }
    std::vector<POINT> all;
    all.reserve(size_t(count) + 1);
    // Prepending the current position forms the 1 + 3n layout PolyBezier needs: three points give
    // four.
    all.push_back(m_s.currentPos);
    all.insert(all.end(), points, points + count);
    if (!PolyBezier(all.data(), int(all.size())))
        return false;
    m_s.currentPos = points[count - 1];
    return true;
}

namespace {
// Where the ray from the ellipse's centre toward (x, y) meets the ellipse.
CPoint EllipsePointToward(int left, int top, int right, int bottom, int x, int y)
{
    const double cx = (double(left) + right) / 2.0, cy = (double(top) + bottom) / 2.0;
    const double rx = std::abs(double(right) - left) / 2.0, ry = std::abs(double(bottom) - top) / 2.0;
    const double dx = x - cx, dy = y - cy;
    // A degenerate ellipse or a target at the centre falls back to the ellipse's rightmost point.
    if (rx <= 0 || ry <= 0 || (dx == 0 && dy == 0))
        return CPoint(int(std::lround(cx + rx)), int(std::lround(cy)));
    // t scales the ray onto the ellipse: a circle of radius 10 at the origin toward (20, 0) gives
    // t = 0.5 and the point (10, 0).
    const double t = 1.0 / std::sqrt((dx / rx) * (dx / rx) + (dy / ry) * (dy / ry));
    return CPoint(int(std::lround(cx + dx * t)), int(std::lround(cy + dy * t)));
}
} // namespace

bool CDC::ArcTo(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                int yEnd)
{
    // A line from the current position to the arc's start, the arc, and the
    // current position at the arc's end.
    const CPoint from = EllipsePointToward(left, top, right, bottom, xStart, yStart);
    // If Arc fails after this, the connecting line stays drawn and the current position is at the
    // arc's start.
    if (!LineTo(from.x, from.y))
        return false;
    if (!Arc(left, top, right, bottom, xStart, yStart, xEnd, yEnd))
        return false;
    m_s.currentPos = EllipsePointToward(left, top, right, bottom, xEnd, yEnd);
    return true;
}

// ---- Rectangles and regions ----

void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    // A temporary solid brush that exists only for this call.
    CBrush brush(color);
    FillRect(rect, &brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // The far edges are summed in 64 bits and clamped, so a large x + cx cannot overflow int.
    const RECT r{x, y, ClampToInt(qint64(x) + cx), ClampToInt(qint64(y) + cy)};
    FillSolidRect(&r, color);
}

void CDC::InvertRect(const RECT* rect)
{
    // The rectangle is passed to PatBlt as origin plus width and height, with the difference
    // clamped to int; a null rectangle does nothing.
    if (rect)
        PatBlt(rect->left, rect->top, ClampToInt(qint64(rect->right) - rect->left),
               ClampToInt(qint64(rect->bottom) - rect->top), DSTINVERT);
}

bool CDC::InvertRgn(CRgn* region)
{
    if (!region)
        return false;
    // Region rectangles are device units, so each one is converted back to logical before
    // InvertRect, which maps it again.
    for (const QRect& r : region->Region()) {
        RECT lr{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        DPtoLP(&lr);
        InvertRect(&lr);
    }
    return true;
}

bool CDC::PaintRgn(CRgn* region)
{
    // Fills with the currently selected brush.
    return FillRgn(region, m_s.brush);
}

COLORREF CDC::GetPixel(int /*x*/, int /*y*/) const
{
    // The base has no pixels to read.
    return CLR_INVALID;
}

bool CDC::ExtFloodFill(int /*x*/, int /*y*/, COLORREF /*color*/, UINT /*fillType*/)
{
    return false;
}

