/*
 * Records drawing calls as Windows metafile records and converts between enhanced and Windows
 * metafiles. The mode and mapping setters write their record and then let CDC apply the change,
 * while the pen, brush and font are written only after CDC has selected them, because their
 * records are built from State(). Records accumulate in m_bytes; m_objects deduplicates creation
 * records so each distinct object gets one slot, and Close puts a header with the slot count and
 * largest record size in front. GetWinMetaFileBits plays an enhanced metafile into this recorder,
 * and SetWinMetaFileBits plays a Windows metafile into a CFineWindowRecorder to produce an
 * enhanced one.
 */
#include "platform/metafile/CWmfRecorderDC.h"

#include "platform/metafile/CEmfPlayer.h"
#include "platform/metafile/CEmfRecorderDC.h"
#include "platform/metafile/CWmfPlayer.h"

#include "platform/PackedDib.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cmath>

CWmfRecorderDC::CWmfRecorderDC() = default;

CWmfRecorderDC::~CWmfRecorderDC() = default;

void CWmfRecorderDC::RecWords(WORD function, const std::vector<WORD>& params)
{
    // A record's size counts 16-bit words: two for the 32-bit size, one for the function, one per
    // parameter; SETMAPMODE with one parameter is 4 words, 8 bytes.
    const DWORD words = DWORD(3 + params.size());
    const size_t at = m_bytes.size();
    m_bytes.resize(at + size_t(words) * 2);
    StoreLE32(m_bytes.data() + at, words);
    StoreLE16(m_bytes.data() + at + 4, function);
    for (size_t i = 0; i < params.size(); ++i)
        StoreLE16(m_bytes.data() + at + 6 + 2 * i, params[i]);
    // Close writes this maximum into the header.
    m_maxRecord = std::max(m_maxRecord, words);
}

// Each int is cut to its low 16 bits, so -1 is stored as 0xFFFF, the two's-complement form a
// signed WMF field reads back.
void CWmfRecorderDC::Rec(WORD function, std::initializer_list<int> params)
{
    std::vector<WORD> words;
    words.reserve(params.size());
    for (int p : params)
        words.push_back(WORD(p));
    RecWords(function, words);
}

std::vector<BYTE> CWmfRecorderDC::Close()
{
    // A failed object allocation leaves an incomplete picture, so everything recorded is dropped
    // and the caller gets an empty result.
    if (m_failed) {
        m_bytes.clear();
        return {};
    }
    // The end record is part of the counted bytes, so it must be appended before the total size is
    // computed.
    Rec(META_EOF, {});
    std::vector<BYTE> out(WMF_HEADER_SIZE);
    StoreLE16(out.data(), 1);
    StoreLE16(out.data() + 2, 9);
    StoreLE16(out.data() + 4, 0x0300);
    // The total size is in words and includes the header itself.
    StoreLE32(out.data() + 6, DWORD((WMF_HEADER_SIZE + m_bytes.size()) / 2));
    // Slots are never freed, so the next free slot equals the number of objects the player must
    // reserve.
    StoreLE16(out.data() + 10, m_nextObject);
    StoreLE32(out.data() + 12, m_maxRecord);
    out.insert(out.end(), m_bytes.begin(), m_bytes.end());
    m_bytes.clear();
    return out;
}

// ---- Coordinates ----

QPointF CWmfRecorderDC::Page(int x, int y) const
{
    // Applies the world transform (x' = x*eM11 + y*eM21 + eDx), which WMF cannot carry, so points
    // are written already transformed.
    const XFORM& w = State().world;
    return QPointF(x * w.eM11 + y * w.eM21 + w.eDx, x * w.eM12 + y * w.eM22 + w.eDy);
}

SHORT CWmfRecorderDC::PX(double v) const
{
    // NaN becomes 0 and values are clamped to the signed 16-bit range before rounding; 40000.4
    // gives 32767 and -2.5 gives -3, since lround rounds halves away from zero.
    const double c = std::isnan(v) ? 0.0 : std::clamp(v, -32767.0, 32767.0);
    return SHORT(std::lround(c));
}

std::vector<WORD> CWmfRecorderDC::PagePoints(const POINT* points, int count) const
{
    std::vector<WORD> out;
    out.reserve(size_t(count) * 2);
    for (int i = 0; i < count; ++i) {
        const QPointF p = Page(points[i].x, points[i].y);
        out.push_back(WORD(PX(p.x())));
        out.push_back(WORD(PX(p.y())));
    }
    return out;
}

SHORT CWmfRecorderDC::LenX(int v) const
{
    const XFORM& w = State().world;
    // Scales by the length of the transformed x unit vector, so a 90-degree rotation with scale 2
    // (eM11 0, eM12 2) still doubles a pen width.
    return PX(v * std::hypot(w.eM11, w.eM12));
}

SHORT CWmfRecorderDC::LenY(int v) const
{
    const XFORM& w = State().world;
    return PX(v * std::hypot(w.eM21, w.eM22));
}

// ---- Mapping and modes ----

int CWmfRecorderDC::SetMapMode(int mode)
{
    Rec(META_SETMAPMODE, {mode});
    return CDC::SetMapMode(mode);
}

CPoint CWmfRecorderDC::SetWindowOrg(int x, int y)
{
    // WMF stores these parameter pairs y first, then x; the values are only clamped, not passed
    // through the world transform.
    Rec(META_SETWINDOWORG, {PX(y), PX(x)});
    return CDC::SetWindowOrg(x, y);
}

CSize CWmfRecorderDC::SetWindowExt(int cx, int cy)
{
    Rec(META_SETWINDOWEXT, {PX(cy), PX(cx)});
    return CDC::SetWindowExt(cx, cy);
}

CPoint CWmfRecorderDC::SetViewportOrg(int x, int y)
{
    Rec(META_SETVIEWPORTORG, {PX(y), PX(x)});
    return CDC::SetViewportOrg(x, y);
}

CSize CWmfRecorderDC::SetViewportExt(int cx, int cy)
{
    Rec(META_SETVIEWPORTEXT, {PX(cy), PX(cx)});
    return CDC::SetViewportExt(cx, cy);
}

int CWmfRecorderDC::SaveDC()
{
    Rec(META_SAVEDC, {});
    m_depth = CDC::SaveDC();
    return m_depth;
}

bool CWmfRecorderDC::RestoreDC(int level)
{
    // A negative level counts back from the current depth: with depth 3, level -1 gives target 3.
    const int target = level < 0 ? m_depth + level + 1 : level;
    if (!CDC::RestoreDC(level))
        return false;
    // The recorded level is always relative: target 3 at depth 3 gives -1, and absolute level 2 at
    // depth 3 gives -2. Nothing is written when CDC refuses the restore.
    Rec(META_RESTOREDC, {target - m_depth - 1});
    m_depth = target - 1;
    return true;
}

int CWmfRecorderDC::SetROP2(int mode)
{
    Rec(META_SETROP2, {mode});
    return CDC::SetROP2(mode);
}

int CWmfRecorderDC::SetBkMode(int mode)
{
    Rec(META_SETBKMODE, {mode});
    return CDC::SetBkMode(mode);
}

COLORREF CWmfRecorderDC::SetBkColor(COLORREF color)
{
    // A COLORREF is written as its low word, then its high word.
    Rec(META_SETBKCOLOR, {int(color & 0xFFFF), int(color >> 16)});
    return CDC::SetBkColor(color);
}

COLORREF CWmfRecorderDC::SetTextColor(COLORREF color)
{
    Rec(META_SETTEXTCOLOR, {int(color & 0xFFFF), int(color >> 16)});
    return CDC::SetTextColor(color);
}

UINT CWmfRecorderDC::SetTextAlign(UINT align)
{
    Rec(META_SETTEXTALIGN, {int(align)});
    return CDC::SetTextAlign(align);
}

int CWmfRecorderDC::SetPolyFillMode(int mode)
{
    Rec(META_SETPOLYFILLMODE, {mode});
    return CDC::SetPolyFillMode(mode);
}

int CWmfRecorderDC::SetStretchBltMode(int mode)
{
    Rec(META_SETSTRETCHBLTMODE, {mode});
    return CDC::SetStretchBltMode(mode);
}

// ---- Objects ----

void CWmfRecorderDC::SelectCreated(WORD function, const std::vector<WORD>& params)
{
    // The key appends the function to the parameters, so identical parameter lists of different
    // object kinds never share a slot.
    std::vector<WORD> key = params;
    key.push_back(function);
    auto found = m_objects.find(key);
    WORD slot;
    if (found != m_objects.end()) {
        // An object already created is only selected again; no second creation record is written.
        slot = found->second;
    } else {
        if (m_nextObject == 0xFFFF) {
            m_failed = true;   // the object table is full
            // Returning here also skips the select record; Close then returns an empty result.
            return;
        }
        slot = m_nextObject++;
        m_objects.emplace(std::move(key), slot);
        RecWords(function, params);
    }
    Rec(META_SELECTOBJECT, {slot});
}

// Stock objects have no WMF form: every selection writes the object itself.
void CWmfRecorderDC::WriteCurrentPen()
{
    const LOGPEN& lp = State().logPen;
    // Extended pens keep only their style, end-cap and join bits.
    UINT style = State().penExtended ? (State().penStyleEx & (PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK))
                                     : lp.lopnStyle;
    // A Windows metafile pen holds no dash lengths of its own.
    if ((style & PS_STYLE_MASK) == PS_USERSTYLE)
        style = (style & ~PS_STYLE_MASK) | StockDashOf(State().penUserStyle);
    // The creation record holds width as an x length, a zero word, and the colour as two words.
    SelectCreated(META_CREATEPENINDIRECT, {WORD(style), WORD(LenX(lp.lopnWidth.x)), 0, WORD(lp.lopnColor & 0xFFFF),
                                           WORD(lp.lopnColor >> 16)});
}

void CWmfRecorderDC::WriteCurrentBrush()
{
    const LOGBRUSH& lb = State().logBrush;
    if (!State().brushPattern.isNull()) {
        const std::vector<BYTE> dib = ImageToDib(State().brushPattern, 32, false);
        // A DIB of 40 bytes or fewer is not written as a pattern; the brush falls back to the
        // plain form below.
        if (dib.size() > 40) {
            std::vector<WORD> params = {WORD(BS_DIBPATTERN), WORD(DIB_RGB_COLORS)};
            // Parameters hold the DIB rounded up to whole words: 45 bytes take 23 words, and
            // resize zero-fills the padding byte.
            params.resize(2 + (dib.size() + 1) / 2);
            std::memcpy(params.data() + 2, dib.data(), dib.size());
            SelectCreated(META_DIBCREATEPATTERNBRUSH, params);
            return;
        }
    }
    // Any style other than null or hatched is written as solid.
    const UINT style = (lb.lbStyle == BS_NULL || lb.lbStyle == BS_HATCHED) ? lb.lbStyle : BS_SOLID;
    SelectCreated(META_CREATEBRUSHINDIRECT,
                  {WORD(style), WORD(lb.lbColor & 0xFFFF), WORD(lb.lbColor >> 16), WORD(lb.lbHatch)});
}

CPen* CWmfRecorderDC::SelectObject(CPen* pen)
{
    // CDC selects first so that State() already describes the new pen when its record is built; a
    // null or uncreated pen records nothing.
    CPen* old = CDC::SelectObject(pen);
    if (pen && pen->IsCreated())
        WriteCurrentPen();
    return old;
}

CBrush* CWmfRecorderDC::SelectObject(CBrush* brush)
{
    CBrush* old = CDC::SelectObject(brush);
    if (brush && brush->IsCreated())
        WriteCurrentBrush();
    return old;
}

CFont* CWmfRecorderDC::SelectObject(CFont* font)
{
    CFont* old = CDC::SelectObject(font);
    if (!font || !font->IsCreated())
        return old;
    const LOGFONT& f = State().logFont;
    // Height is scaled along y and width along x; escapement, orientation and weight are written
    // unscaled.
    std::vector<WORD> params = {WORD(LenY(f.lfHeight)), WORD(LenX(f.lfWidth)), WORD(f.lfEscapement),
                                WORD(f.lfOrientation), WORD(f.lfWeight)};
    const BYTE bytes[8] = {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision,
                           f.lfClipPrecision, f.lfQuality, f.lfPitchAndFamily};
    // The eight byte fields are packed two per word, the first of each pair in the low byte.
    for (int i = 0; i < 8; i += 2)
        params.push_back(WORD(bytes[i] | (bytes[i + 1] << 8)));
    // The face name is packed the same way, LF_FACESIZE bytes into half as many words.
    for (int i = 0; i < LF_FACESIZE; i += 2)
        params.push_back(WORD(BYTE(f.lfFaceName[i]) | (BYTE(f.lfFaceName[i + 1]) << 8)));
    SelectCreated(META_CREATEFONTINDIRECT, params);
    return old;
}

// ---- Conversions ----

std::vector<BYTE> GetWinMetaFileBits(HENHMETAFILE metafile, int mapMode)
{
    ENHMETAHEADER header;
    // Only the anisotropic mapping is produced; any other mode gives an empty result.
    if (!metafile || !GetEnhMetaFileHeader(metafile, &header) || mapMode != MM_ANISOTROPIC)
        return {};
    // Reference pixels per millimetre; the frame is in 0.01 mm, hence the division by 100. With
    // 1920 pixels over 480 mm (4 px/mm), a 10000-unit frame width becomes 400 pixels.
    const double pxX = header.szlMillimeters.cx > 0 ? double(header.szlDevice.cx) / header.szlMillimeters.cx : 1;
    const double pxY = header.szlMillimeters.cy > 0 ? double(header.szlDevice.cy) / header.szlMillimeters.cy : 1;
    const RECT& f = header.rclFrame;
    const double w = std::round((double(f.right) - f.left) * pxX / 100.0);
    const double h = std::round((double(f.bottom) - f.top) * pxY / 100.0);
    const double x = std::round(f.left * pxX / 100.0), y = std::round(f.top * pxY / 100.0);
    // The window must fit the 16-bit coordinates of the records.
    if (!(w > 0 && h > 0 && w <= 32767 && h <= 32767 && std::abs(x) <= 32767 && std::abs(y) <= 32767))
        return {};
    CWmfRecorderDC rec;
    rec.SetMapMode(MM_ANISOTROPIC);
    const int ix = int(x), iy = int(y), iw = int(w), ih = int(h);
    rec.SetWindowOrg(ix, iy);
    rec.SetWindowExt(iw, ih);
    // The recorder's own device mapping stays one to one (not written).
    rec.CDC::SetViewportExt(iw, ih);
    const RECT dest{ix, iy, ix + iw, iy + ih};
    // Playing into a destination equal to the window makes each logical unit one frame pixel.
    if (!PlayEnhMetaFile(&rec, metafile, &dest))
        return {};
    return rec.Close();
}

namespace {

// The frame's size in reference pixels is rarely whole, and a viewport
// rounded to whole pixels shrinks or stretches the drawing against its frame
// by up to half a reference pixel, several pixels once the picture is drawn
// larger than the screen holds it. The recorder therefore keeps every window
// extent the metafile sets this many times finer, with the viewport to
// match: the ratio of the two, all that the mapping uses, is then exact to a
// fraction of a pixel.
class CFineWindowRecorder : public CEmfRecorderDC {
public:
    CFineWindowRecorder(const RECT* frame, int fine) : CEmfRecorderDC(frame, {}), m_fine(fine) {}
    using CEmfRecorderDC::SetWindowExt;
    CSize SetWindowExt(int cx, int cy) override
    {
        return CEmfRecorderDC::SetWindowExt(cx * m_fine, cy * m_fine);
    }

private:
    int m_fine;
};

// The finest scale (a power of two up to 256) at which window extents of 16
// bits and the viewport still fit the records' 32-bit values.
int FineScaleFor(double pxW, double pxH)
{
    // Window extents reach at most 32768, so the scale only drops when the viewport in pixels
    // exceeds INT32_MAX/256; pxW 10,000,000 halves 256 once to 128 (1.28e9 fits).
    const double largest = std::max({pxW, pxH, 32768.0});
    int fine = 256;
    while (fine > 1 && largest * fine > double(INT32_MAX))
        fine /= 2;
    return fine;
}

} // namespace

HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* bits, const METAFILEPICT* picture, const RECT* window)
{
    HMETAFILE wmf = SetMetaFileBitsEx(size, bits);
    if (!wmf)
        return nullptr;
    const CDeviceCaps caps = DisplayDeviceCaps();
    RECT box{0, 0, 0, 0};
    // A window box found in the records takes precedence over the caller's `window`, which is used
    // only when it is non-empty.
    bool hasBox = FindWmfWindowBox(wmf->Bytes(), box);
    if (!hasBox && window && window->right != window->left && window->bottom != window->top) {
        box = *window;
        hasBox = true;
    }
    RECT frame{0, 0, 0, 0};
    // A picture size applies only for anisotropic or isotropic pictures with positive extents;
    // otherwise the box is converted from screen pixels to 0.01 mm. With neither, the frame stays
    // empty and the check below fails.
    if (picture && (picture->mm == MM_ANISOTROPIC || picture->mm == MM_ISOTROPIC) && picture->xExt > 0 &&
        picture->yExt > 0) {
        frame = RECT{0, 0, picture->xExt, picture->yExt};
    } else if (hasBox) {
        frame = RECT{0, 0, MulDiv(box.right - box.left, caps.horzSizeMm * 100, caps.horzRes),
                     MulDiv(box.bottom - box.top, caps.vertSizeMm * 100, caps.vertRes)};
    }
    // The frame in reference pixels, as the play-back maps it.
    const double pxW = caps.horzSizeMm > 0 ? double(frame.right) * caps.horzRes / (caps.horzSizeMm * 100.0) : 0;
    const double pxH = caps.vertSizeMm > 0 ? double(frame.bottom) * caps.vertRes / (caps.vertSizeMm * 100.0) : 0;
    // The metafile is deleted on every return path after it was created.
    if (!(std::lround(pxW) > 0 && std::lround(pxH) > 0)) {
        DeleteMetaFile(wmf);
        return nullptr;
    }
    const int fine = FineScaleFor(pxW, pxH);
    CFineWindowRecorder rec(&frame, fine);
    rec.SetMapMode(MM_ANISOTROPIC);
    // The metafile's window fills the frame; its own window records, when it
    // has them, set the same window again.
    if (hasBox) {
        rec.SetWindowOrg(box.left, box.top);
        rec.SetWindowExt(box.right - box.left, box.bottom - box.top);
    } else {
        rec.SetWindowExt(int(std::lround(pxW)), int(std::lround(pxH)));
    }
    rec.SetViewportOrg(0, 0);
    // The viewport is scaled by the same factor as the window extents, so their ratio, and thus
    // the mapping, is unchanged while rounding error shrinks.
    rec.SetViewportExt(int(std::llround(pxW * fine)), int(std::llround(pxH * fine)));
    const bool played = PlayMetaFile(&rec, wmf);
    DeleteMetaFile(wmf);
    // Close runs even when playback failed so that the recorder's result is always taken and can
    // be deleted.
    HENHMETAFILE emf = rec.Close();
    if (!played) {
        DeleteEnhMetaFile(emf);
        return nullptr;
    }
    return emf;
}
