/*
 * Implements a figure symbol's plain operations: clearing, copying and comparing its fields and
 * program, storing a checked outline program, deriving the special-shape kind and the
 * oversize-text flag from the name, and cutting the small-size outline out of the program. The
 * kind is derived through two replaceable function pointers that default to the special-shape name
 * table and a divider-handle probe. ResetFigSymbolState puts these back, together with the
 * per-thread work copy and the raw-points flag. Programs enter only through SetProgram, which
 * validates them first. DropMiniOutline validates the program again after cutting it and restores
 * the old bytes when the result would not pass.
 */
#include "shapes/CFigSymbol.h"

#include "shapes/DividedShapeKinds.h"
#include "geometry/SymbolSpace.h"
#include "shapes/RawPointsFlag.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// Each thread gets its own work copy, so drawing on several threads at once never overwrites
// another thread's prepared program.
thread_local OutlineWorkState g_outlineWork;

namespace {

// The special-shape name table, and whether divider handle 0 can be placed on
// a 100 × 100 rectangle.
int TableKind(const std::string& name) { return GetSpecialKindFromName(name); }
bool HasDividerHandle0(const CFigSymbol& symbol)
{
    CPoint pt;
    // GetDividerHandle parses the outline against its kind's template, so a symbol whose outline
    // does not fit the template also answers false here.
    return symbol.GetDividerHandle(0, pt, CRect(0, 0, 100, 100)) != 0;
}

// There is one file-wide pair of hooks for all symbols; ComputeReshapeKind calls through them.
CFigSymbol::KindFromNameFn s_kindFromName = TableKind;
CFigSymbol::HasDividerHandleFn s_hasDivider = HasDividerHandle0;

// SetOversizeForDiamonds compares these names as whole, case-sensitive strings.
constexpr const char* kOversizeNames[] = {
    "decision", "decision2", "diamond", "SDL decision", "ER relation", "ER relation2",
    "diamond double", "condition",
};

} // namespace

void CFigSymbol::SetReshapeKindHooks(KindFromNameFn kindFromName, HasDividerHandleFn hasDivider)
{
    // Null restores the default, which lets ResetFigSymbolState pass nullptr for both hooks.
    s_kindFromName = kindFromName ? kindFromName : TableKind;
    s_hasDivider = hasDivider ? hasDivider : HasDividerHandle0;
}

// MoveSpecialHandle sets this for the duration of a move. A move that fails partway leaves it set,
// which is why ResetFigSymbolState clears it.
int g_bSpecialMoveRawPoints = 0;

void ResetFigSymbolState()
{
    g_outlineWork = OutlineWorkState();
    g_bSpecialMoveRawPoints = 0;
    CFigSymbol::SetReshapeKindHooks(nullptr, nullptr);
}

bool IsGlyphKind(int kind)
{
    return kind == 61 || (kind >= 163 && kind <= 171);
}

void CFigSymbol::Clear()
{
    // Reset comes first so that the cached stock kind is forgotten along with the name.
    Reset();
    m_nUseFlag = 0;
    m_strName.clear();
    m_nFillPos = m_nOutlinePos = m_nMiniOutlinePos = m_nTextBoxPos = -1;
    m_nTextBoxes = 0;
    for (CFltRect& f : m_frames)
        f = CFltRect();
    m_nFrames = 0;
    std::memset(m_frameValues, 0, sizeof m_frameValues);
    m_hotZone.Clear();
    FixedAspect = 0;
    m_nProgramLength = 0;
    Reshape = InternalIcon = Silhouette = OversizeText = XRenderHot = 0;
    DisplayScale = 100;
    DisplayThick = 1;
    Height = Width = 0;
    // The whole program array is zeroed here, whereas CopyFrom copies only the used bytes.
    m_program.fill(0);
    m_conPts.Reset();
}

void CFigSymbol::CopyFrom(const CFigSymbol& o)
{
    // The self-check matters because memcpy onto its own source overlaps, which memcpy does not
    // allow.
    if (&o == this)
        return;
    StockNameKind::operator=(o);
    m_nUseFlag = o.m_nUseFlag;
    m_strName = o.m_strName;
    m_nFillPos = o.m_nFillPos;
    m_nOutlinePos = o.m_nOutlinePos;
    m_nMiniOutlinePos = o.m_nMiniOutlinePos;
    m_nTextBoxPos = o.m_nTextBoxPos;
    m_nTextBoxes = o.m_nTextBoxes;
    std::memcpy(m_frames, o.m_frames, sizeof m_frames);
    m_nFrames = o.m_nFrames;
    std::memcpy(m_frameValues, o.m_frameValues, sizeof m_frameValues);
    m_hotZone = o.m_hotZone;
    FixedAspect = o.FixedAspect;
    m_nProgramLength = o.m_nProgramLength;
    Reshape = o.Reshape;
    InternalIcon = o.InternalIcon;
    Silhouette = o.Silhouette;
    DisplayScale = o.DisplayScale;
    OversizeText = o.OversizeText;
    XRenderHot = o.XRenderHot;
    DisplayThick = o.DisplayThick;
    Height = o.Height;
    Width = o.Width;
    // Only the used part of the program is copied; a bad length copies nothing.
    const int n = (o.m_nProgramLength > 0 && o.m_nProgramLength <= kProgramSize) ? o.m_nProgramLength : 0;
    // Bytes past n keep this symbol's earlier contents; they lie beyond the program length and are
    // never walked.
    std::memcpy(m_program.data(), o.m_program.data(), static_cast<size_t>(n));
    m_conPts.CopyFrom(o.m_conPts);
}

void CFigSymbol::SetName(const std::string& name)
{
    m_strName = name;
    Reset();
}

bool CFigSymbol::SetProgram(const BYTE* bytes, int length, int32_t fillPos, int32_t outlinePos,
                            int32_t miniPos, int32_t textBoxPos, int32_t textBoxCount)
{
    // The fill sub-program must end in kOpEndFill, while the outline and the mini outline end in
    // kOpEndOutline.
    const OutlineSubProgram subs[] = {{fillPos, kOpEndFill}, {outlinePos, kOpEndOutline},
                                      {miniPos, kOpEndOutline}};
    if (!ValidateOutlineProgram(bytes, length, kProgramSize, subs, 3,
                                OutlineOpSet::FigureSymbol, textBoxPos, textBoxCount))
        return false;
    // Nothing is copied until validation, given kProgramSize as its bound, has accepted the
    // program, so a rejected program leaves the symbol as it was.
    std::memcpy(m_program.data(), bytes, static_cast<size_t>(length));
    m_nProgramLength = length;
    m_nFillPos = fillPos;
    m_nOutlinePos = outlinePos;
    m_nMiniOutlinePos = miniPos;
    m_nTextBoxPos = textBoxPos;
    m_nTextBoxes = textBoxCount;
    return true;
}

bool CFigSymbol::IsProgramValid() const
{
    const OutlineSubProgram subs[] = {{m_nFillPos, kOpEndFill}, {m_nOutlinePos, kOpEndOutline},
                                      {m_nMiniOutlinePos, kOpEndOutline}};
    // The frame count is checked as well, because walkers index m_frames and m_frameValues by it.
    return ValidateOutlineProgram(m_program.data(), m_nProgramLength, kProgramSize,
                                  subs, 3, OutlineOpSet::FigureSymbol,
                                  m_nTextBoxPos, m_nTextBoxes) &&
           m_nFrames >= 0 && m_nFrames <= kMaxFrames;
}

int CFigSymbol::IsSameShape(const CFigSymbol& o) const
{
    // The cheap scalar fields are compared first. The name and m_nUseFlag are not compared.
    if (Height != o.Height || Width != o.Width || FixedAspect != o.FixedAspect ||
        DisplayThick != o.DisplayThick || InternalIcon != o.InternalIcon ||
        Silhouette != o.Silhouette || XRenderHot != o.XRenderHot || OversizeText != o.OversizeText ||
        DisplayScale != o.DisplayScale || Reshape != o.Reshape || m_nTextBoxes != o.m_nTextBoxes ||
        m_nFrames != o.m_nFrames || m_nProgramLength != o.m_nProgramLength)
        return 0;
    // A damaged frame count compares no frames instead of reading past the 32-entry arrays.
    const int frames = (m_nFrames >= 0 && m_nFrames <= kMaxFrames) ? m_nFrames : 0;
    for (int i = 0; i < frames; ++i) {
        const CFltRect& a = m_frames[i];
        const CFltRect& b = o.m_frames[i];
        if (m_frameValues[i] != o.m_frameValues[i] || a.left != b.left || a.top != b.top ||
            a.right != b.right || a.bottom != b.bottom)
            return 0;
    }
    const int n = (m_nProgramLength > 0 && m_nProgramLength <= kProgramSize) ? m_nProgramLength : 0;
    // Only the used length is compared, and both lengths are already known to be equal, so stale
    // bytes past the end never make two shapes differ.
    if (std::memcmp(m_program.data(), o.m_program.data(), static_cast<size_t>(n)) != 0)
        return 0;
    return m_conPts.IsEqual(o.m_conPts) && m_hotZone == o.m_hotZone ? 1 : 0;
}

void CFigSymbol::ComputeReshapeKind()
{
    Reshape = s_kindFromName(m_strName);
    // For example, a name mapping to kind 101 whose outline yields no divider handle 0 becomes 0,
    // an ordinary symbol.
    if (Reshape == 101 && !s_hasDivider(*this))
        Reshape = 0;
}

void CFigSymbol::SetOversizeForDiamonds()
{
    // The flag is only ever set here, never cleared; a flag that is already set stays set.
    if (OversizeText != 0)
        return;
    for (const char* name : kOversizeNames) {
        if (m_strName == name) {
            OversizeText = 1;
            return;
        }
    }
}

namespace {

// Where the mini outline starting at `mini` ends (after its end byte).
int MiniOutlineEnd(const CFigSymbol& s, int mini)
{
    int pos = mini;
    while (pos < s.m_nProgramLength && s.m_program[size_t(pos)] != kOpEndOutline)
        pos += std::max(1, OutlineOpSize(s.m_program.data(), s.m_nProgramLength, pos));
    // For example, with the mini outline at 100 and its end byte at 140, the result is 141; it
    // never goes past the program length.
    return std::min(pos + 1, int(s.m_nProgramLength));
}

// Takes `count` bytes out of the program at `at`; the positions after them
// move down with them.
void RemoveProgramBytes(CFigSymbol& s, int at, int count)
{
    if (count <= 0 || at < 0 || at + count > s.m_nProgramLength)
        return;
    std::memmove(s.m_program.data() + at, s.m_program.data() + at + count,
                 size_t(s.m_nProgramLength - at - count));
    s.m_nProgramLength -= count;
    // The mini position is not adjusted here, because the caller has already set it to -1.
    // Positions inside the removed range stay as they are, and the caller re-validates. For
    // example, removing 40 bytes at 100 moves an outline at 200 to 160.
    for (int32_t* pos : {&s.m_nFillPos, &s.m_nOutlinePos, &s.m_nTextBoxPos})
        if (*pos >= at + count)
            *pos -= count;
}

} // namespace

void CFigSymbol::DropMiniOutline()
{
    const int mini = m_nMiniOutlinePos;
    if (mini < 0)
        return;
    // Validity is read before the mini position is cleared, since validation checks the mini
    // sub-program too.
    const bool valid = IsProgramValid();
    m_nMiniOutlinePos = -1;
    // A damaged program is not walked: the mini outline is merely no longer used.
    if (!valid)
        return;
    // This snapshot of the bytes and positions lets the cut be undone below.
    const std::vector<BYTE> before(m_program.begin(), m_program.begin() + m_nProgramLength);
    const int oldLength = m_nProgramLength;
    const int32_t oldPos[3] = {m_nFillPos, m_nOutlinePos, m_nTextBoxPos};
    // When fill or outline lies after the mini outline, only its bytes through the end byte are
    // cut. When only text boxes follow, everything up to them is cut. Otherwise the program is
    // simply truncated.
    if (m_nFillPos > mini || m_nOutlinePos > mini)
        RemoveProgramBytes(*this, mini, MiniOutlineEnd(*this, mini) - mini);
    else if (m_nTextBoxes > 0 && m_nTextBoxPos > mini)
        RemoveProgramBytes(*this, mini, m_nTextBoxPos - mini);
    else {
        // Without text boxes after it the program ends where the mini outline began.
        m_nProgramLength = mini;
        // A text-box position past the new end, with no boxes to point at, is pulled back to it.
        if (m_nTextBoxPos > mini)
            m_nTextBoxPos = mini;
    }
    // A program whose other parts overlap the removed bytes (only a damaged
    // one does) keeps its bytes; the mini outline is merely no longer used.
    if (!IsProgramValid()) {
        // The rollback restores the bytes and positions, but the mini outline stays unused.
        std::copy(before.begin(), before.end(), m_program.begin());
        m_nProgramLength = oldLength;
        m_nFillPos = oldPos[0];
        m_nOutlinePos = oldPos[1];
        m_nTextBoxPos = oldPos[2];
    }
}

void ToSymbolUnits(CFltPoint& pt, const RECT& rect)
{
    // The width and height are taken in double, so right - left cannot overflow int.
    const double w = static_cast<double>(rect.right) - rect.left;
    const double h = static_cast<double>(rect.bottom) - rect.top;
    if (w <= 0 || h <= 0)
        return;
    // For example, with a rectangle from x = 100 to 300, x = 200 maps to 100 × 2048 / 200 = 1024.
    pt.x = static_cast<float>((pt.x - rect.left) * 2048.0 / w);
    pt.y = static_cast<float>((pt.y - rect.top) * 2048.0 / h);
    pt.m_nXMode = 0;
    pt.m_nYMode = 0;
}

void RectToSymbolUnits(CFltRect& r, const RECT& rect)
{
    CFltPoint c1 = r.GetCorner1();
    CFltPoint c2 = r.GetCorner2();
    // Each corner is converted on its own; for an empty rectangle both corners stay unchanged.
    ToSymbolUnits(c1, rect);
    ToSymbolUnits(c2, rect);
    r.SetCorners(c1, c2);
}

int CFigSymbol::GetHotZoneInRect(const RECT& rect, std::vector<CFltPoint>& points) const
{
    if (!m_hotZone.HasPoints())
        return 0;
    // The output vector is replaced, not appended to, and then each point is mapped into the
    // rectangle.
    points.assign(m_hotZone.GetPoints(), m_hotZone.GetPoints() + m_hotZone.GetCount());
    for (CFltPoint& p : points)
        MapNormPtToRect(p, rect, 0.0);
    return 1;
}
