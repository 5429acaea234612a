/*
 * Creates the drawing objects by filling in each one's creation record (pen, brush, font) or its
 * pixels (region, bitmap); a Create call that rejects its arguments returns false and leaves the
 * object as it was. Regions are QRegions in clamped device units, and elliptic and polygon shapes
 * go through RegionFromPath. RegionFromPath draws small paths into grey bands and reads back runs
 * of pixels; large paths are built from Qt's polygon regions instead. A bitmap is a QImage plus
 * its monochrome flag, and the stock objects are built once, on the first GetStockObject call.
 */
#include "platform/GdiObjects.h"

#include "platform/CDC.h"
#include "platform/GdiRounding.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <array>
#include <cstring>

CPen::CPen(DWORD style, int width, const LOGBRUSH& brush, int styleCount, const DWORD* styles)
{
    // Its result is not kept: on bad arguments the pen stays uncreated, just as a
    // default-constructed one is.
    ExtCreatePen(style, width, brush, styleCount, styles);
}

bool CPen::CreatePen(int style, int width, COLORREF color)
{
    m_log.lopnStyle = UINT(style);
    // A negative width is stored as 0; only x of the width point carries it.
    m_log.lopnWidth = POINT{width < 0 ? 0 : width, 0};
    m_log.lopnColor = color;
    // Clearing the extended flag and the dash list makes a pen re-created by CreatePen drop what
    // an earlier ExtCreatePen set.
    m_extended = false;
    m_userStyle.clear();
    m_created = true;
    return true;
}

bool CPen::CreatePenIndirect(const LOGPEN& lp)
{
    // Only lopnWidth.x counts as the width; y is ignored.
    return CreatePen(int(lp.lopnStyle), lp.lopnWidth.x, lp.lopnColor);
}

bool CPen::ExtCreatePen(DWORD style, int width, const LOGBRUSH& brush, int styleCount,
                        const DWORD* styles)
{
    const bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
    // A cosmetic extended pen is always one pixel wide.
    if ((!geometric && width != 1) || width < 0)
        return false;
    // A user style needs a non-null array of 1 to 16 dash and gap lengths.
    if ((style & PS_STYLE_MASK) == PS_USERSTYLE && (styleCount <= 0 || !styles || styleCount > 16))
        return false;
    m_log.lopnStyle = style;
    m_log.lopnWidth = POINT{width, 0};
    m_log.lopnColor = brush.lbStyle == BS_NULL ? 0 : brush.lbColor;
    // A null brush turns the pen into PS_NULL but keeps the type, cap and join bits, with colour
    // 0.
    if (brush.lbStyle == BS_NULL)
        m_log.lopnStyle = (style & ~PS_STYLE_MASK) | PS_NULL;
    m_extended = true;
    // For styles other than PS_USERSTYLE the range is empty, so styles may then be null.
    m_userStyle.assign(styles, styles + ((style & PS_STYLE_MASK) == PS_USERSTYLE ? styleCount : 0));
    m_created = true;
    return true;
}

bool CBrush::CreateSolidBrush(COLORREF color)
{
    m_log = LOGBRUSH{BS_SOLID, color, 0};
    // Drops a pattern left by an earlier CreatePatternBrush.
    m_pattern = QImage();
    m_created = true;
    return true;
}

bool CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return false;
    m_log = LOGBRUSH{BS_HATCHED, color, hatch};
    m_pattern = QImage();
    m_created = true;
    return true;
}

bool CBrush::CreatePatternBrush(const CBitmap* bitmap)
{
    if (!bitmap || !bitmap->IsCreated() || bitmap->Image().isNull())
        return false;
    m_log = LOGBRUSH{BS_PATTERN, 0, 0};
    // A deep copy, so that later painting into the bitmap while it is selected does not change the
    // brush.
    m_pattern = bitmap->Image().copy();
    m_patternMono = bitmap->IsMonochrome();
    m_created = true;
    return true;
}

bool CBrush::CreateBrushIndirect(const LOGBRUSH& lb)
{
    // Only solid, null and hatched records are accepted; a pattern or any other style returns
    // false and leaves the brush as it was.
    switch (lb.lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(lb.lbColor);
    case BS_NULL:
        m_log = LOGBRUSH{BS_NULL, 0, 0};
        m_created = true;
        return true;
    case BS_HATCHED:
        return CreateHatchBrush(int(lb.lbHatch), lb.lbColor);
    default:
        return false;
    }
}

bool CFont::CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf)
        return false;
    m_log = *lf;
    // Forces a terminator so that a face name filling the whole array is still read as a string.
    m_log.lfFaceName[LF_FACESIZE - 1] = 0;
    m_created = true;
    return true;
}

bool CFont::CreatePointFont(int pointSizeTenths, const char* face, CDC* dc)
{
    LOGFONT lf;
    // Example: 120 tenths (12 points) at 96 dots per inch gives MulDiv(120, 96, 720) = 16 pixels,
    // so lfHeight becomes -16.
    const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : DisplayDeviceCaps().logPixelsY;
    // Tenths of a point to a (negative: character) height in pixels, then to
    // logical units of the reference context.
    POINT pt{0, MulDiv(pointSizeTenths, dpi, 720)};
    if (dc) {
        POINT origin{0, 0};
        dc->DPtoLP(&pt);
        dc->DPtoLP(&origin);
        // Converting the origin too and subtracting it leaves only the mapping's scale, not its
        // offset.
        pt.y = pt.y - origin.y;
    }
    // The absolute value keeps the height negative (character height) even when the mapping turns
    // the y axis upward.
    lf.lfHeight = -std::abs(pt.y);
    lf.lfWeight = FW_NORMAL;
    SetLogFontFace(lf, face ? face : "");
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* out) const
{
    if (!out || !m_created)
        return 0;
    *out = m_log;
    return int(sizeof(LOGFONT));
}

// ---- Regions ----

int CRgn::KindOf(const QRegion& r)
{
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void CRgn::SetRegion(const QRegion& r)
{
    m_region = r;
    m_created = true;
}

bool CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    // Region coordinates are device units, kept within 27 bits.
    CRect r(ClampDeviceCoord(qint64(left)), ClampDeviceCoord(qint64(top)), ClampDeviceCoord(qint64(right)),
            ClampDeviceCoord(qint64(bottom)));
    r.NormalizeRect();
    // A rectangle with zero width or height gives an empty region; for example (10,10,10,20)
    // reports NULLREGION afterwards.
    SetRegion(r.IsRectEmpty() ? QRegion() : QRegion(r.left, r.top, r.Width(), r.Height()));
    return true;
}

bool CRgn::CreateRectRgnIndirect(const RECT* rect)
{
    // A null rect returns false without touching the region.
    return rect && CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

bool CRgn::SetRectRgn(int left, int top, int right, int bottom)
{
    return CreateRectRgn(left, top, right, bottom);
}

bool CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    // Region coordinates are device units, kept within 27 bits.
    CRect r(ClampDeviceCoord(qint64(left)), ClampDeviceCoord(qint64(top)), ClampDeviceCoord(qint64(right)),
            ClampDeviceCoord(qint64(bottom)));
    r.NormalizeRect();
    // The ellipse inscribed in the rectangle; like a filled ellipse it covers
    // the pixels left..right-1, so its box is the rectangle. (Drawn rather than
    // Qt's elliptic region, which grows without bound for huge ellipses.)
    if (r.IsRectEmpty()) {
        SetRegion(QRegion());
        return true;
    }
    QPainterPath path;
    path.addEllipse(QRectF(r.left, r.top, r.Width(), r.Height()));
    SetRegion(RegionFromPath(path));
    return true;
}

bool CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    const int one = count;
    return CreatePolyPolygonRgn(points, &one, 1, fillMode);
}

bool CRgn::CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons,
                                int fillMode)
{
    if (!points || !counts || polygons <= 0)
        return false;
    // All polygons under one fill rule, as in GDI: a point is inside by the
    // crossings (or windings) of every edge.
    QPainterPath path;
    path.setFillRule(fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    const POINT* p = points;
    for (int i = 0; i < polygons; ++i) {
        // A negative count fails before SetRegion runs, so the region keeps its old contents.
        if (counts[i] < 0)
            return false;
        QPolygonF poly;
        for (int k = 0; k < counts[i]; ++k)
            poly << QPointF(p[k].x, p[k].y);
        p += counts[i];
        // Polygons of fewer than three points are skipped, but their points are still consumed by
        // the advance above.
        if (poly.size() >= 3) {
            path.addPolygon(poly);
            path.closeSubpath();
        }
    }
    SetRegion(RegionFromPath(path));
    return true;
}

namespace {

// The filled pixels of path within box, drawn in bands so that a tall path
// needs little memory.
QRegion RenderRegion(const QPainterPath& path, const QRect& box)
{
    // Each band is box.width() x 256 bytes, however tall the path is.
    constexpr int kBand = 256;
    std::vector<QRect> rects;
    QImage band(box.width(), kBand, QImage::Format_Grayscale8);
    for (int top = box.top(); top <= box.bottom(); top += kBand) {
        band.fill(0);
        QPainter painter(&band);
        // Moves the band's top-left pixel to the image origin, so that band row y is device row
        // top + y.
        painter.translate(-box.left(), -top);
        // No anti-aliasing hint is set, so the fill is aliased and any non-zero byte counts as
        // covered.
        painter.fillPath(path, Qt::white);
        painter.end();
        // The last band stops at box.bottom() rather than at the end of the image.
        for (int y = 0; y < kBand && top + y <= box.bottom(); ++y) {
            const uchar* line = band.constScanLine(y);
            for (int x = 0; x < box.width();) {
                if (!line[x]) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < box.width() && line[x])
                    ++x;
                // Each horizontal run of covered pixels becomes one rectangle one row tall; for
                // example, covered pixels 3..6 give (left+3, top+y, 4, 1).
                rects.emplace_back(box.left() + start, top + y, x - start, 1);
            }
        }
    }
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), int(rects.size()));
    return region;
}

} // namespace

QRegion RegionFromPath(const QPainterPath& path)
{
    QPainterPath part = path;
    QRectF bounds = path.boundingRect();
    if (bounds.isEmpty())
        return {};
    // Width or height above 32766, or an edge beyond a billion units, counts as too large to
    // rasterise whole.
    if (bounds.width() > 32766 || bounds.height() > 32766 || std::abs(bounds.left()) > 1e9
        || std::abs(bounds.top()) > 1e9) {
        // Only the part that can lie on a device surface is kept.
        QPainterPath keep;
        // A 9216-unit square from -512, covering -512..8703 on both axes.
        keep.addRect(QRectF(-512, -512, 9216, 9216));
        part = path.intersected(keep);
        // The intersection's fill rule is reset to the original path's rule, so that overlaps fill
        // as before.
        part.setFillRule(path.fillRule());
        bounds = part.boundingRect();
        if (bounds.isEmpty())
            return {};
    }
    // One pixel of margin on each side makes sure no edge pixel the fill reaches lies outside the
    // band images.
    const QRect box = bounds.toAlignedRect().adjusted(-1, -1, 1, 1);
    // Small regions are drawn (exactly the pixels the fill covers); large ones
    // come from Qt's polygon regions: the outlines combine by exclusive-or for
    // the alternate rule, by union for winding (the same unless an outline
    // runs inside another the other way round).
    if (qint64(box.width()) * box.height() <= qint64(1024) * 1024)
        return RenderRegion(part, box);
    QRegion region;
    for (const QPolygonF& poly : part.toSubpathPolygons()) {
        const QRegion one(poly.toPolygon(), part.fillRule());
        region = part.fillRule() == Qt::OddEvenFill ? region.xored(one) : region.united(one);
    }
    return region;
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    // RGN_COPY needs only a; every other mode also needs b.
    if (!a || (mode != RGN_COPY && !b))
        return RGN_ERROR;
    QRegion r;
    switch (mode) {
    case RGN_AND: r = a->m_region.intersected(b->m_region); break;
    case RGN_OR: r = a->m_region.united(b->m_region); break;
    case RGN_XOR: r = a->m_region.xored(b->m_region); break;
    case RGN_DIFF: r = a->m_region.subtracted(b->m_region); break;
    case RGN_COPY: r = a->m_region; break;
    default: return RGN_ERROR;
    }
    // Marks this region created even if it was not before, and replaces whatever it held.
    SetRegion(r);
    return KindOf(m_region);
}

int CRgn::OffsetRgn(int dx, int dy)
{
    if (!m_created)
        return RGN_ERROR;
    m_region.translate(dx, dy);
    return KindOf(m_region);
}

bool CRgn::PtInRegion(int x, int y) const
{
    return m_region.contains(QPoint(x, y));
}

bool CRgn::RectInRegion(const RECT* rect) const
{
    if (!rect)
        return false;
    CRect r(*rect);
    r.NormalizeRect();
    return !r.IsRectEmpty() && m_region.intersects(QRect(r.left, r.top, r.Width(), r.Height()));
}

int CRgn::GetRgnBox(RECT* rect) const
{
    if (!rect || !m_created)
        return RGN_ERROR;
    const QRect b = m_region.boundingRect();
    *rect = b.isEmpty() ? RECT{} : RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    return KindOf(m_region);
}

bool CRgn::EqualRgn(const CRgn* other) const
{
    // Compares only the pixel sets, not whether either region was created.
    return other && m_region == other->m_region;
}

// ---- Bitmaps ----

void CBitmap::DeleteObject()
{
    m_image = QImage();
    m_mono = false;
    CGdiObject::DeleteObject();
}

bool CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                           const void* bits)
{
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || planes != 1)
        return false;
    // At most 256 Mi pixels, which is 1 GiB at four bytes each.
    if (qint64(width) * height > qint64(256) * 1024 * 1024)
        return false;
    QImage img(width, height, QImage::Format_RGB32);
    if (img.isNull())
        return false;
    // An opaque black bitmap; this is also the result whenever no bits are given.
    img.fill(0xFF000000u);
    m_mono = bitsPerPixel == 1;
    if (bits && m_mono) {
        // Device-dependent rows are padded to 16 bits; a set bit is white.
        const int stride = ((width + 15) / 16) * 2;
        const auto* src = static_cast<const BYTE*>(bits);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = (src[y * stride + x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u;
        }
    } else if (bits && bitsPerPixel == 32) {
        const auto* src = static_cast<const BYTE*>(bits);
        for (int y = 0; y < height; ++y)
            std::memcpy(img.scanLine(y), src + size_t(y) * width * 4, size_t(width) * 4);
    } else if (bits || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32)) {
        // Bits of any other depth are refused; without bits, any depth makes a black RGB32 image.
        if (bits)
            return false;
    }
    m_image = img;
    m_created = true;
    return true;
}

bool CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    // Compatible with a memory context that holds a monochrome bitmap means
    // monochrome, as GDI answers.
    const bool mono = dc && dc->GetCurrentBitmap() && dc->GetCurrentBitmap()->IsMonochrome();
    // No bits are passed, so the new bitmap starts black.
    return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

bool CBitmap::Attach(const QImage& image)
{
    if (image.isNull())
        return false;
    if (image.hasAlphaChannel())
        m_image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    else
        m_image = image.convertToFormat(QImage::Format_RGB32);
    m_mono = false;
    // Conversion can yield a null image, for example when memory runs out; the bitmap is then left
    // uncreated.
    m_created = !m_image.isNull();
    return m_created;
}

int CBitmap::GetBitmap(BITMAP* out) const
{
    if (!out || !m_created)
        return 0;
    out->bmType = 0;
    out->bmWidth = m_image.width();
    out->bmHeight = m_image.height();
    out->bmPlanes = 1;
    out->bmBitsPixel = m_mono ? 1 : 32;
    // Monochrome rows report the same 16-bit padding CreateBitmap reads; for width 20 that is 4
    // bytes, while a 32-bit bitmap reports 80.
    out->bmWidthBytes = m_mono ? ((m_image.width() + 15) / 16) * 2 : m_image.width() * 4;
    return int(sizeof(BITMAP));
}

CSize CBitmap::GetSize() const
{
    return m_created ? CSize(m_image.width(), m_image.height()) : CSize();
}

// ---- Stock objects ----

namespace {

struct StockTable {
    // Indexed directly by the stock index WHITE_BRUSH..NULL_BRUSH: five greys, then the null brush
    // at index 5.
    std::array<CBrush, 6> brushes;
    std::array<CPen, 3> pens;
    CFont guiFont;
    CFont systemFont;
};

StockTable& Stock()
{
    // A function-local static, so the table is built on the first call and lives until the program
    // exits.
    static StockTable table = [] {
        StockTable t;
        const COLORREF greys[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                  RGB(64, 64, 64), RGB(0, 0, 0)};
        for (int i = 0; i < 5; ++i)
            t.brushes[size_t(i)].CreateSolidBrush(greys[i]);
        t.brushes[5].CreateBrushIndirect(LOGBRUSH{BS_NULL, 0, 0});
        // A width of 0 makes these cosmetic pens, one pixel wide.
        t.pens[0].CreatePen(int(PS_SOLID), 0, RGB(255, 255, 255));
        t.pens[1].CreatePen(int(PS_SOLID), 0, RGB(0, 0, 0));
        t.pens[2].CreatePen(int(PS_NULL), 0, RGB(0, 0, 0));
        LOGFONT lf;
        lf.lfHeight = -11;
        lf.lfWeight = FW_NORMAL;
        SetLogFontFace(lf, "MS Shell Dlg");
        t.guiFont.CreateFontIndirect(&lf);
        // The same record is reused; a positive height asks for a 16-pixel cell rather than a
        // character height.
        lf.lfHeight = 16;
        lf.lfWeight = FW_BOLD;
        SetLogFontFace(lf, "System");
        t.systemFont.CreateFontIndirect(&lf);
        return t;
    }();
    return table;
}

} // namespace

CGdiObject* GetStockObject(int index)
{
    StockTable& t = Stock();
    CGdiObject* obj = nullptr;
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH)
        obj = &t.brushes[size_t(index)];
    else if (index >= WHITE_PEN && index <= NULL_PEN)
        obj = &t.pens[size_t(index - WHITE_PEN)];
    else if (index == DEFAULT_GUI_FONT || index == ANSI_VAR_FONT)
        obj = &t.guiFont;
    else if (index == SYSTEM_FONT)
        obj = &t.systemFont;
    if (obj)
        obj->m_stock = true;
    return obj;
}
