#include "editing/ShapeStretch.h"

#include "core/GridSnap.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "document/FigSymbolCopy.h"
#include "editing/DividerEdit.h"
#include "editing/GestureRules.h"
#include "shapes/CFigSymbol.h"
#include "richtext/FigureTextFit.h"
#include "shapes/DividedShapeKinds.h"
#include "shapes/DividedShapeResize.h"

#include <algorithm>
#include <vector>

namespace {

// A top-side plan lists the row it keeps for last (the name row of a stack,
// a tab) by the divider that bounds it, and the outer side for the row below
// it: that divider rides with the dragged top side while the shape shrinks,
// so the rows below give first and the kept row gives only its own slack.
// Its anchor is the top handle of the opposite handle's column, so that its
// x and the column walk are as before.
// The plain anchor code (k when anchored, else the opposite handle) leaves
// that divider where it was while the top side moves down: the top row then
// collapses to its least height and the row below grows as the shape
// shrinks, which wrecks the rows the user drew.
void KeepTopRowWithTopSide(const CompartmentSet& plan, int opposite, DividerShift* table, int n)
{
    if (opposite < 7 || opposite > 9)
        return;
    const int rows = std::clamp(plan.m_nRows, 0, kMaxResizeEntries);
    for (int j = 0; j < rows; ++j) {
        const int d = plan.m_rows[j].m_nDivider;
        if (plan.m_rows[j].m_nWeight == 2 && d >= 0 && d < n && !table[d].anchored)
            table[d].anchor = int16_t(opposite - 6);
    }
}
} // namespace

namespace {

// The stretch of `sym` from r0 to r1, with the dividers read from `own` laid
// into r0 (the figure's symbol, or a grown copy of it).
int StretchFrom(const CFigure& fig, const CFigSymbol* own, const CRect& r0, const CRect& r1, CFigSymbol& sym,
                const CompartmentSet* plan, int handle, bool shiftHeld)
{
    FitCompartmentsToRect(fig, sym, r1);
    const int n = own ? std::min(own->GetDividerCount(), sym.GetDividerCount()) : 0;
    const int opposite = handle >= 1 && handle <= 9 ? OppositeHandle(handle) : handle;
    // One entry per divider, however many the symbol lists.
    std::vector<DividerShift> table(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        DividerShift& e = table[size_t(i)];
        const int anchor = sym.GetDividerAnchor(i);
        e.anchored = anchor != 0 ? 1 : 0;
        e.anchor = int16_t(e.anchored ? anchor : opposite);
    }
    int followH = 0, followV = 0;
    if (plan && n > 0) {
        const int vertMode = handle >= 7 && handle <= 9 ? 2 : 1;
        const int horzMode = handle == 3 || handle == 6 || handle == 9 ? 4 : 3;
        if (vertMode == 1 && r1.Height() < r0.Height())
            KeepTopRowWithTopSide(*plan, opposite, table.data(), n);
        if (shiftHeld)
            ShrinkByPlan(*plan, vertMode, horzMode, r0, r1, opposite, table.data(), n);
        else
            DistributeStretch(*plan, vertMode, horzMode, own->HasMiddleRows() != 0, r0, r1, opposite, table.data(),
                              n, followH, followV);
    }
    std::vector<CPoint> targets(static_cast<size_t>(n));
    std::vector<bool> placed(static_cast<size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        const DividerShift& e = table[size_t(i)];
        CPoint d;
        if (!own->GetDividerHandle(i, d, r0))
            continue;
        const CPoint a = RectHandlePoint(e.anchor, r0), b = RectHandlePoint(e.anchor, r1);
        CPoint pt(b.x + d.x - a.x + e.dx, b.y + d.y - a.y + e.dy);
        CPoint laid;
        if (!e.anchored && (followH || followV) && sym.GetDividerHandle(i, laid, r1)) {
            if (followH)
                pt.x = laid.x;
            if (followV)
                pt.y = laid.y;
        }
        targets[size_t(i)] = pt;
        placed[size_t(i)] = true;
    }
    // A divider is limited by its neighbours where they stand: one held back
    // by a neighbour that was yet to move gets a second try.
    for (int pass = 0; pass < 2; ++pass) {
        bool held = false;
        for (int i = 0; i < n; ++i) {
            if (!placed[size_t(i)])
                continue;
            CPoint pt = targets[size_t(i)];
            sym.LimitDividerPoint(i, r1, pt, 0, nullptr, -1);
            held = held || pt != targets[size_t(i)];
            // Raw: a divider's points move by the delta as they are
            // stored, without being re-anchored.
            sym.MoveSpecialHandle(i, r1, pt, 1);
        }
        if (!held)
            break;
    }
    FitCompartmentsToRect(fig, sym, r1);
    return 1;
}

} // namespace

int StretchSpecialShape(const CFigure& fig, const CRect& r0, const CRect& r1, CFigSymbol& sym,
                        const CompartmentSet* plan, int handle, bool shiftHeld)
{
    return StretchFrom(fig, fig.GetSymbol(), r0, r1, sym, plan, handle, shiftHeld);
}

namespace {

// Each compartment short of its text grows by what it lacks, and the figure
// with it; `rc` follows.
void GrowShortCompartments(CFigSymbol& sym, CRect& rc, const SIZE* mins, int count)
{
    for (int i = 0; i < count; ++i) {
        CRect box;
        if (!sym.GetTextBoxRect(i, rc, box, 0))
            continue;
        const SIZE oldSize{rc.Width(), rc.Height()};
        const SIZE newSize{oldSize.cx + std::max<LONG>(0, mins[i].cx - box.Width()),
                           oldSize.cy + std::max<LONG>(0, mins[i].cy - box.Height())};
        if ((newSize.cx != oldSize.cx || newSize.cy != oldSize.cy) && sym.ResizeTextBoxRegion(i, oldSize, newSize)) {
            rc.right = rc.left + newSize.cx;
            rc.bottom = rc.top + newSize.cy;
        }
    }
}

} // namespace

bool StretchFigToRect(CFigure& fig, const CRect& rc)
{
    CKavoDoc* doc = fig.m_pDoc;
    const CFigSymbol* own = fig.GetSymbol();
    if (!doc || !own || !fig.HasSpecialLayout())
        return false;
    SIZE mins[kMaxSectionMins] = {};
    const int count = GetSectionMinSizes(fig, mins);
    CFigSymbol grown(*own);
    CRect r0 = fig.m_rect;
    GrowShortCompartments(grown, r0, mins, count);
    // Then the spare room goes as a drag of the bottom-right handle would
    // take it (the top-left corner stays): the rows below and the columns to
    // the right first, each no further than its text allows.
    constexpr int kBottomRight = 9;
    SpecialResizeArgs plan;
    plan.m_nMode = 2;
    plan.m_nAnchor = 4;
    ResizeSpecialShape(grown, plan, r0, count, mins);
    CFigSymbol stretched(grown);
    StretchFrom(fig, &grown, r0, rc, stretched, &plan, kBottomRight, false);
    const int copy = AddEditSymbolCopy(*doc, stretched);
    if (copy < 0)
        return false;
    if (!doc->LogFigureState(&fig)) {
        DropEditSymbolCopy(*doc, copy);
        return false;
    }
    fig.m_props.Symbol = copy;
    fig.SetBounds(rc, true);
    return true;
}

void InstallShapeStretch()
{
    SetSpecialShapeResizer(&StretchFigToRect);
    SetCompartmentGrower([](CKavoDoc& doc, CFigure& fig, int section, const CSize& grow) {
        return GrowFigBySection(doc, &fig, section, grow) != 0;
    });
}
