/*
 * Copies, resets and queries a figure style. Hot-zone queries prefer the style's own outline;
 * otherwise they use its symbol's outline, found in the given symbol library by m_props.Symbol.
 * GetHotZonePoints fits anchored points to a size, and ScaleSymbolOutline then maps those points
 * onto a rectangle. The picture cache is cleared on copy and on reset.
 */
#include "shapes/CFigStyle.h"

#include "shapes/SymbolLibrary.h"
#include "geometry/SymbolSpace.h"

#include <cstring>

CFigStyle& CFigStyle::operator=(const CFigStyle& o)
{
    if (&o == this)
        return *this;
    CStyle::operator=(o);
    DisplayText = o.DisplayText;
    Label = o.Label;
    AutoLabel = o.AutoLabel;
    AutoLabelText = o.AutoLabelText;
    m_nTextInitCount = o.m_nTextInitCount;
    // Only the first m_nTextInitCount bytes are copied, clamped to 0..36, while the count itself
    // is copied unchanged. Bytes past the clamped count keep this style's old contents.
    const int n = o.m_nTextInitCount < 0 ? 0
                  : (o.m_nTextInitCount > kTextInitBytes ? kTextInitBytes : o.m_nTextInitCount);
    std::memcpy(m_textInitBytes.data(), o.m_textInitBytes.data(), static_cast<size_t>(n));
    m_props = o.m_props;
    m_conPts.CopyFrom(o.m_conPts);
    Height = o.Height;
    Width = o.Width;
    DefaultText = o.DefaultText;
    TextInits = o.TextInits;
    m_hotZone = o.m_hotZone;
    // The text-box initial texts end up shared with the source through the shared pointer rather
    // than duplicated.
    m_pTextBoxInits = o.m_pTextBoxInits;
    ClearPictureCache();
    return *this;
}

void CFigStyle::ClearPictureCache() const
{
    m_pictureCache.ClearAll();
    m_nPictureCacheStamp = 0;
    m_pPictureCacheGraphic = nullptr;
}

void CFigStyle::Reset()
{
    m_hotZone.Clear();
    m_props.SetDefaults();
    Label = 0;
    HasButton = 0;
    InMenu = 1;
    DisplayText = 0;
    Height = 172;
    Width = 256;
    Description.clear();
    DefaultText.clear();
    TextInits.clear();
    AutoLabelText.clear();
    m_strName.clear();
    Category.clear();
    AutoLabel = 0;
    m_nTextInitCount = 0;
    m_textInitBytes[0] = 0;
    m_conPts.RemoveAll();
    StockNameKind::Reset();
    ClearPictureCache();
}

int CFigStyle::SetHotZone(int count, const POINT* points)
{
    // The store decides: it lets the old outline go first, so a refused
    // count leaves the style without a hot zone rather than with a stale one.
    std::vector<CFltPoint> pts;
    // Points are converted only for a count from 1 to the store's maximum. Otherwise the store
    // gets the count with a null pointer.
    if (points && count > 0 && count <= CHotZone::kMaxPoints) {
        pts.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            pts[static_cast<size_t>(i)].SetFromPoint(points[i]);
    }
    return m_hotZone.SetPoints(count, pts.empty() ? nullptr : pts.data());
}

const CFigSymbol* CFigStyle::GetFigSymbol(const SymbolLibrary* symbols) const
{
    return symbols ? symbols->GetAt(m_props.Symbol) : nullptr;
}

int CFigStyle::HasHotZone(const SymbolLibrary* symbols) const
{
    if (m_hotZone.HasPoints())
        return 1;
    // Symbol -1 means the style has no symbol, and then only its own points count.
    const CFigSymbol* sym = m_props.Symbol != -1 ? GetFigSymbol(symbols) : nullptr;
    return sym ? sym->HasHotZone() : 0;
}

void AdjustAnchoredSymbolPoints(std::vector<CFltPoint>& points, const SIZE& size)
{
    if (size.cx <= 0 || size.cy <= 0)
        return;
    // Example: a 200 by 100 size gives m = 100. An x of 1000 becomes 1000 × 100 / 200 = 500 in
    // mode 1 and 2048 − 1048 × 0.5 = 1524 in mode 2. Every y keeps its value, because m equals H.
    const double w = size.cx, h = size.cy;
    const double m = w < h ? w : h;
    for (CFltPoint& p : points) {
        if (p.m_nXMode == 1)
            p.x = static_cast<float>(p.x * m / w);
        else if (p.m_nXMode != 0)
            p.x = static_cast<float>(2048.0 - (2048.0 - p.x) * m / w);
        if (p.m_nYMode == 1)
            p.y = static_cast<float>(p.y * m / h);
        else if (p.m_nYMode != 0)
            p.y = static_cast<float>(2048.0 - (2048.0 - p.y) * m / h);
    }
}

int CFigStyle::GetHotZonePoints(std::vector<CFltPoint>& points, const SymbolLibrary* symbols,
                                const SIZE& size) const
{
    const CHotZone* zone = &m_hotZone;
    if (!zone->HasPoints()) {
        const CFigSymbol* sym = GetFigSymbol(symbols);
        if (!sym || !sym->HasHotZone())
            return 0;
        zone = &sym->m_hotZone;
    }
    // The points are copied so that fitting them never alters the stored outline.
    points.assign(zone->GetPoints(), zone->GetPoints() + zone->GetCount());
    AdjustAnchoredSymbolPoints(points, size);
    return 1;
}

int CFigStyle::ScaleSymbolOutline(std::vector<CPoint>& out, const SymbolLibrary* symbols,
                                  const RECT& target) const
{
    std::vector<CFltPoint> pts;
    const SIZE size{target.right - target.left, target.bottom - target.top};
    if (!GetHotZonePoints(pts, symbols, size))
        return 0;
    out.clear();
    for (CFltPoint p : pts) {
        // The anchoring is already applied; map proportionally.
        p.m_nXMode = p.m_nYMode = 0;
        MapNormPtToRect(p, target, 0.0);
        out.push_back(p.RoundToPoint());
    }
    return 1;
}

void CFigStyle::GetLabelText(std::string& out) const
{
    if (!DefaultText.empty())
        out = DefaultText;
    else if (!m_strName.empty())
        out = m_strName;
    else
        out = "Label";
}
