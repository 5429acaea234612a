// Figure resize: hovering a handle of an ungrouped figure shows the size
// cursor of that handle, a press on it starts the resize, the outline
// follows the mouse (a rectangle that would leave the work space, or that
// has no width or height, is refused and the outline stays), and the
// release resizes the figure in one undo step, its connectors re-laid.
#include "editing/ui/CKavoView.h"

#include "core/GridSnap.h"
#include "core/Settings.h"
#include "core/StringHelpers.h"
#include "core/Trace.h"
#include "core/Units.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "document/CStaple.h"
#include "document/FigSymbolCopy.h"
#include "editing/GestureRules.h"
#include "editing/ScaleCommands.h"
#include "editing/SizeToText.h"
#include "editing/ShapeStretch.h"
#include "geometry/IntGeometry.h"
#include "platform/CPainterDC.h"
#include "platform/GdiObjects.h"
#include "shapes/CFigSymbol.h"
#include "shapes/OutlineDraw.h"
#include "richtext/FigureTextFit.h"
#include "shapes/FigFlags.h"
#include "shapes/DividedShapeResize.h"
#include "undo/UndoCodes.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kIdsResize = 505, kIdsResizeStretch = 750, kIdsSizeInch = 580, kIdsSizeMetric = 588;
// High flags: the figure resizes about its centre horizontally (256) or
// vertically (512).
constexpr DWORD kResizeAboutCentreX = 256, kResizeAboutCentreY = 512;
constexpr DWORD kResizeAboutCentre = kResizeAboutCentreX | kResizeAboutCentreY;

// Low flag: the figure's text scales with its size.
constexpr DWORD kTextScalingFlag = 0x800000;

// How far a refitted rectangle moves so that the sides the handle did not
// drag stay where they were in the dragged one.
CPoint FixedSideShift(const CRect& dragged, const CRect& fitted, int handle, DWORD high)
{
    const auto along = [](bool aboutCentre, bool lowDragged, LONG lo0, LONG hi0, LONG lo1, LONG hi1) {
        if (aboutCentre)
            return int((lo0 + hi0) / 2 - (lo1 + hi1) / 2);
        return int(lowDragged ? hi0 - hi1 : lo0 - lo1);
    };
    const bool left = handle == 1 || handle == 4 || handle == 7, top = handle >= 1 && handle <= 3;
    return CPoint(along((high & 256) != 0, left, dragged.left, dragged.right, fitted.left, fitted.right),
                  along((high & 512) != 0, top, dragged.top, dragged.bottom, fitted.top, fitted.bottom));
}

// The text grows or shrinks with the figure's height, then the figure is
// fitted to it again; the side the handle did not drag stays where it is
// (both stay about the centre of a figure that resizes about it). Its
// connection points are left as they are: stored as fractions of the
// rectangle (0 to 2048), they follow the new height already, and scaled by
// the new height over the old they would leave the figure (a doubled height
// puts a point of the bottom edge at 4096, below it).
void ScaleTextToHeight(CKavoDoc& doc, CFigure* fig, int oldHeight, int handle, DWORD high)
{
    const CRect dragged = fig->m_rect;
    ScaleTextSizes(*fig, dragged.Height(), oldHeight);
    FitFigToText(doc, fig, 0, true, false, nullptr);
    const CPoint shift = FixedSideShift(dragged, fig->m_rect, handle, high);
    if (shift.x || shift.y) {
        CRect rc = fig->m_rect;
        rc.OffsetRect(shift.x, shift.y);
        doc.MoveFigToRect(fig, rc);
    }
}

// A figure whose text reflows into its areas; a figure that scales its
// text needs no room.
bool ReflowsIntoAreas(const CFigure& fig)
{
    return fig.HasFlags(kFigFlagReflowText, 0) && !fig.HasFlags(kFitFromFontSizeFlag, 0);
}

// A figure linked to another by a figure link of any kind but 24 resizes
// about its centre while it is dragged, so that the link's anchor on it
// stays where the other figure expects it.
bool ResizesAboutCentreForLink(const CKavoDoc& doc, const CFigure& fig)
{
    if (!fig.IsStapled())
        return false;
    for (const CStaple* st : doc.FigLinkStaplesOf(&fig))
        if (st->PinType != 24)
            return true;
    return false;
}

// The flag word the figure carries while it is dragged.
FigFlagSet TrackingFlags(const CKavoDoc& doc, const CFigure& fig)
{
    FigFlagSet flags = fig.m_props.Behavior;
    if (ResizesAboutCentreForLink(doc, fig))
        flags.high |= kResizeAboutCentre;
    return flags;
}

// The symbol's whole outline laid into rc, inverted; false when it has
// none to draw.
bool DrawInvertedOutline(CDC& dc, const CFigSymbol& symbol, const CRect& rc)
{
    BYTE *fill = nullptr, *outline = nullptr, *mini = nullptr, *boxes = nullptr;
    const BYTE* start = symbol.PrepareOutline(rc, fill, outline, mini, boxes, 0, 0.0);
    if (!start || !outline)
        return false;
    const BYTE* end = start + symbol.m_nProgramLength;
    CPen pen(PS_SOLID, 1, 0);
    CPen* oldPen = dc.SelectObject(&pen);
    CGdiObject* oldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    const int oldRop = dc.SetROP2(R2_NOT);
    for (const BYTE* at = outline; at < end && *at != kOpEndOutline;) {
        const BYTE op = *at++;
        if (!DrawOutlineOpGdi(op, at, end, dc, 0))
            break;
    }
    dc.SetROP2(oldRop);
    if (oldBrush)
        dc.SelectObject(static_cast<CBrush*>(oldBrush));
    dc.SelectObject(oldPen);
    return true;
}
} // namespace

int CKavoView::ResizeCursorShape(int handle)
{
    switch (ResizeCursorForHandle(handle)) {
    case kSizeNWSE: return Qt::SizeFDiagCursor;
    case kSizeNS: return Qt::SizeVerCursor;
    case kSizeNESW: return Qt::SizeBDiagCursor;
    case kSizeWE: return Qt::SizeHorCursor;
    default: return Qt::ArrowCursor;
    }
}

int CKavoView::OnFigHandleHover(const CPoint& pt)
{
    if (!m_pDoc)
        return 0;
    int handle = 0;
    CFigure* fig = m_pDoc->FigHandleHitTest(pt, m_nHitTolerance, handle);
    if (!fig || handle < 0 || fig->IsInGroup() || ResizeCursorForHandle(handle) == kNoResizeCursor)
        return 0;
    SetViewCursor(ResizeCursorShape(handle));
    SetStatusPrompt(ResizeByStretching && fig->HasSpecialLayout() && !IsAltKeyDown() ? kIdsResizeStretch : kIdsResize);
    return 1;
}

int CKavoView::OnFigHandleDown(const CPoint& pt)
{
    if (!m_pDoc)
        return 0;
    int handle = 0;
    CFigure* fig = m_pDoc->FigHandleHitTest(pt, m_nHitTolerance, handle);
    m_nHandle = int16_t(handle);
    if (!fig || fig->IsInGroup() || ResizeCursorForHandle(handle) == kNoResizeCursor)
        return 0;
    BeginFigResize(fig, handle, pt);
    return 1;
}

int CKavoView::BeginFigResize(CFigure* fig, int handle, const CPoint& pt)
{
    if (!m_pDoc || !fig || !fig->GetSymbol())
        return 0;
    m_bFigResize = 1;
    m_pResizeFig = fig;
    m_nHandle = int16_t(handle);
    PrepareTempSymbol(fig, handle);
    m_ptPress = m_ptCurrent = pt;
    m_resizeFlagsBefore = fig->m_props.Behavior;
    m_resizeFlagsPrepared = TrackingFlags(*m_pDoc, *fig);
    fig->m_props.Behavior = m_resizeFlagsPrepared;
    int minW = 0, minH = 0;
    if (fig->HasText())
        CalcTextExtent(*fig, minW, minH, 0, false, nullptr);
    // Text that reflows into its areas needs, for the sides the handle
    // drags, the width that holds it at the current height and the height
    // that holds it at the current width.
    if (ReflowsIntoAreas(*fig)) {
        if (handle != 2 && handle != 8) {
            CSize given(0, fig->m_rect.Height());
            CalcSizeForOneSide(*fig, given);
            minW = given.cx;
        }
        if (handle != 4 && handle != 6) {
            CSize given(fig->m_rect.Width(), 0);
            CalcSizeForOneSide(*fig, given);
            minH = given.cy;
        }
    }
    m_szResizeMin = CSize(minW, minH);
    // The first outline: the handle where it is, the figure kept at its
    // limits.
    m_rcResizeTrack = KeepResizeMinimum(fig->m_rect, handle, CalcResizeLimits(fig->GetHandlePoint(handle), true),
                                        (m_resizeFlagsPrepared.high & kResizeAboutCentreX) != 0,
                                        (m_resizeFlagsPrepared.high & kResizeAboutCentreY) != 0);
    FlushPaint();
    DrawResizeOutline(m_rcResizeTrack);
    m_bResizeShown = 1;
    CaptureMouse();
    SetViewCursor(ResizeCursorShape(handle));
    UpdateStatusText();
    return 1;
}

void CKavoView::DrawResizeOutline(const CRect& rc)
{
    if (!m_pResizeFig)
        return;
    std::unique_ptr<CPainterDC> dc = GetClientDC();
    // A stretched shape shows its stretched copy, dividers and all, where
    // the release will put them.
    if (!m_bStretching || !m_pStretchSym || m_pResizeFig->IsInvisible() || m_pResizeFig->HasPicture() ||
        !DrawInvertedOutline(*dc, *m_pStretchSym, rc)) {
        const CFigure::FeedbackContext ctx;
        m_pResizeFig->DrawFeedback(dc.get(), ctx, &rc, false);
    }
    dc->Flush();
    viewport()->update();
}

int CKavoView::TrackFigResize(const CPoint& client)
{
    if (!m_bFigResize || !m_pDoc || !m_pResizeFig)
        return 0;
    const CPoint pt = ClientPtToLogical(client);
    m_pResizeFig->m_props.Behavior = m_resizeFlagsPrepared;
    // The dragged handle keeps its distance from the pointer.
    CPoint handlePt = m_pResizeFig->GetHandlePoint(m_nHandle);
    handlePt.x += pt.x - m_ptPress.x;
    handlePt.y += pt.y - m_ptPress.y;
    CRect rc;
    m_pResizeFig->Resize(rc, m_nHandle, handlePt.x, handlePt.y, false);
    rc.NormalizeRect();
    // The text keeps its room.
    const CSize min = CalcResizeLimits(handlePt, false);
    rc = KeepResizeMinimum(rc, m_nHandle, min, (m_resizeFlagsPrepared.high & kResizeAboutCentreX) != 0,
                           (m_resizeFlagsPrepared.high & kResizeAboutCentreY) != 0);
    return AcceptResizeRect(rc, pt);
}

int CKavoView::AcceptResizeRect(const CRect& rc, const CPoint& pt)
{
    // A rectangle outside the work space or without area is refused: the
    // outline stays where it was and the move is still taken.
    if (RectExceeds(rc, m_rcWorkSpace) || rc.Width() <= 0 || rc.Height() <= 0)
        return 1;
    m_ptCurrent = pt;
    if (rc != m_rcResizeTrack || m_bReFeed || !m_bResizeShown) {
        if (m_bResizeShown)
            DrawResizeTracking(m_rcResizeTrack);
        m_rcResizeTrack = rc;
        if (m_bStretching)
            UpdateStretchFeedback(rc);
        DrawResizeTracking(m_rcResizeTrack);
        m_bResizeShown = 1;
    }
    UpdateStatusText();
    return 1;
}

void CKavoView::DrawResizeTracking(const CRect& rc)
{
    if (m_bGrpResize)
        DrawGrpResizeOutline(rc);
    else
        DrawResizeOutline(rc);
}

int CKavoView::EndResizeTracking(int eraseOnly)
{
    if (!m_bFigResize && !m_bGrpResize)
        return 0;
    if (m_bResizeShown)
        DrawResizeTracking(m_rcResizeTrack);
    m_bResizeShown = 0;
    if (eraseOnly)
        return 1;
    if (m_pResizeFig)
        m_pResizeFig->m_props.Behavior = m_resizeFlagsBefore;
    m_pStretchSym.reset();
    m_bFigResize = m_bGrpResize = m_bStretching = 0;
    m_pResizeFig = nullptr;
    m_pResizeGrp = nullptr;
    ReleaseCapture();
    UpdateStatusText();
    return 1;
}

int CKavoView::EndFigResize()
{
    if (!m_bFigResize)
        return 0;
    EndResizeTracking(1);
    CFigure* fig = m_pResizeFig;
    // The figure has its own flag word back before the step records it:
    // one recorded with the drag's flags would hand them back on undo.
    if (fig)
        fig->m_props.Behavior = m_resizeFlagsBefore;
    // The pointer having moved is what counts: a drag that left the
    // rectangle as it was is still a resize the user can undo.
    if (m_pDoc && fig && m_ptCurrent != m_ptPress) {
        DiagPrintf("USER  Changed figure size\n");
        CommitFigResize(fig);
        m_pDoc->RefreshSelection(0);
    }
    return EndResizeTracking(0);
}

// A special shape is stretched, not scaled, while ResizeByStretching is on:
// a private copy of its symbol follows the tracked rectangle.
// The plan lists the rows from the dragged side (mode 2 for the bottom
// row) and the columns from it (4 for the right column), measured against
// the sections' text.
void CKavoView::PrepareTempSymbol(CFigure* fig, int handle)
{
    m_nHandle = int16_t(handle);
    BeginShapeStretch(fig, handle);
}

void CKavoView::BeginShapeStretch(CFigure* fig, int handle)
{
    const CFigSymbol* sym = fig->GetSymbol();
    // Alt as the view's own events carry it: the gesture that held it decides.
    m_bStretching = ResizeByStretching && fig->HasSpecialLayout() && !IsAltKeyDown();
    m_pStretchSym = m_bStretching ? std::make_shared<CFigSymbol>(*sym) : nullptr;
    m_stretchPlan = SpecialResizeArgs();
    if (m_bStretching) {
        SIZE mins[kMaxSectionMins] = {};
        const int count = GetSectionMinSizes(*fig, mins);
        m_stretchPlan.m_nMode = handle >= 7 && handle <= 9 ? 2 : 1;
        m_stretchPlan.m_nAnchor = handle == 3 || handle == 6 || handle == 9 ? 4 : 3;
        ResizeSpecialShape(*sym, m_stretchPlan, fig->m_rect, count, mins);
    }
    m_stretchPlanSaved = m_stretchPlan;
}

CSize CKavoView::CalcFigResizeMin(bool refreshPlan)
{
    CSize min = m_szResizeMin;
    CFigure* fig = m_pResizeFig;
    const CFigSymbol* sym = fig ? fig->GetSymbol() : nullptr;
    if (refreshPlan)
        m_stretchPlan = m_stretchPlanSaved;
    if (!sym || sym->GetDividerCount() == 0 || !fig->HasFlags(kFitCompartmentsFlag, 0) ||
        fig->HasFlags(kFitFromFontSizeFlag, 0))
        return min;
    SIZE mins[kMaxSectionMins] = {};
    const int count = GetSectionMinSizes(*fig, mins);
    SIZE least{0, 0};
    GrowSpecialShapeForText(*sym, least, fig->m_rect, count, mins);
    const int h = m_nHandle;
    if (h != 2 && h != 8)
        min.cx = std::max<LONG>(min.cx, least.cx);
    if (h != 4 && h != 6)
        min.cy = std::max<LONG>(min.cy, least.cy);
    return min;
}

// The compartments' limits give way to those of text that reflows into the
// figure's areas: along the dragged sides that text needs the room measured
// at the start, whatever the compartments would allow.
CSize CKavoView::CalcResizeLimits(const CPoint& handlePt, bool first)
{
    CSize min = CalcFigResizeMin(m_bStretching && !first);
    const CFigure* fig = m_pResizeFig;
    if (fig && fig->HasText() && ReflowsIntoAreas(*fig))
        min = ReflowResizeLimits(m_nHandle, fig->m_rect, handlePt,
                                 (m_resizeFlagsPrepared.high & kResizeAboutCentre) != 0, m_szResizeMin);
    return min;
}

// The outline alone follows the drag. The text of a figure that reflows into
// its areas is not laid out again here: that would rewrite the stored text
// outside any undo step, and Escape would leave it wrapped for a size the
// figure never took. The resize step re-flows it inside its own step.
void CKavoView::UpdateStretchFeedback(const CRect& rc)
{
    if (m_pStretchSym && m_pResizeFig)
        StretchSpecialShape(*m_pResizeFig, m_pResizeFig->m_rect, rc, *m_pStretchSym, &m_stretchPlan, m_nHandle,
                            IsShiftKeyDown());
}

// One step: a stretched figure moves to a copy of the stretched symbol
// (recorded with its old one first, so an undo points it back), then takes
// the tracked rectangle with its connectors re-laid.
bool CKavoView::CommitFigResize(CFigure* fig)
{
    CUndoLog& log = m_pDoc->UndoLogRef();
    log.UndoBeginStep(UDMAC_RESIZEFIG);
    int oldIndex = -1;
    bool done = true;
    if (m_pStretchSym && fig->GetSymbol()) {
        const int copy = AddEditSymbolCopy(*m_pDoc, *m_pStretchSym);
        done = copy >= 0 && m_pDoc->LogFigureState(fig) != 0;
        oldIndex = fig->m_props.Symbol;
        if (done)
            fig->m_props.Symbol = copy;
        else if (copy >= 0)
            DropEditSymbolCopy(*m_pDoc, copy);
    }
    const int oldHeight = fig->m_rect.Height();
    // A figure that scales its text (labels do) takes its text and its
    // default text size along: both are logged first.
    const bool scalesText = fig->HasFlags(kTextScalingFlag, 0) && fig->HasText();
    if (scalesText)
        done = done && m_pDoc->LogFigText(fig, -1) && m_pDoc->LogFigureState(fig);
    done = done && m_pDoc->ResizeFigWithUndo(fig, m_rcResizeTrack, 0);
    // Labels pinned to the figure follow it again once its text refitted it.
    if (done && scalesText && fig->m_rect.Height() != oldHeight && LogFitFollowers(*m_pDoc, fig)) {
        ScaleTextToHeight(*m_pDoc, fig, oldHeight, m_nHandle, m_resizeFlagsPrepared.high);
        m_pDoc->UpdateAllStaples(1);
    }
    log.UndoEndStep();
    if (!done && oldIndex >= 0)
        RestoreSymbol(*fig, oldIndex);
    return done;
}

int CKavoView::UpdateFigResizeTrack(int eraseOnly)
{
    return m_bFigResize ? EndResizeTracking(eraseOnly) : 0;
}

std::string CKavoView::DescribeFigResize() const
{
    if (!m_bFigResize)
        return {};
    std::string format;
    LoadCStringRes(format, Metric ? kIdsSizeMetric : kIdsSizeInch);
    char buf[128];
    std::snprintf(buf, sizeof buf, format.c_str(), LogicalToUserUnits(m_rcResizeTrack.Height()),
                  LogicalToUserUnits(m_rcResizeTrack.Width()));
    return buf;
}
