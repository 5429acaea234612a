// Pinning labels: a free label becomes a figure label or a flow label, and
// Detach Label sets stapled labels free again.
#include "document/CKavoDoc.h"

#include "document/CConnector.h"
#include "document/CFigure.h"
#include "document/CStaple.h"
#include "document/FigPropValues.h"
#include "document/LabelAttach.h"
#include "document/LabelPlacement.h"
#include "document/UndoRecordsStaple.h"
#include "shapes/CFigPropMask.h"
#include "undo/UndoCodes.h"

#include <memory>

namespace {
// The connector-label flags a detached connector label loses.
constexpr DWORD kConLblFlags = 0x80000 | 4096 | 0x100000;

void SetLabelAlign(CFigure* label, WORD alignH, WORD alignV)
{
    CFigProps& p = label->m_props;
    if (alignH)
        p.SetTextAlign(alignH, 1, nullptr);
    if (alignV)
        p.SetTextAlign(alignV, 1, nullptr);
    SetAlignFlags(p.Behavior, p.TextFormat);
}

bool IsFreeLabel(const CFigure* label)
{
    return label && label->m_bLabel && !label->IsStapled();
}
} // namespace

// Pins a free label to a figure at the anchor points FigLblPlaceOf picks for code, and returns the
// new staple, or null when any step fails. The label's state is logged before its alignment
// changes, so undo can restore it.
CStaple* CKavoDoc::StapleLblAsFigLbl(CFigure* label, CFigure* fig, int code)
{
    // The target must be a figure that is not itself a label, and the label must be free. Null for
    // either one fails here.
    if (!fig || fig->m_bLabel || !IsFreeLabel(label))
        return nullptr;
    // If logging fails, nothing has been touched yet, so plain return is enough.
    if (!LogFigureState(label))
        return nullptr;
    const FigLblPlace place = FigLblPlaceOf(code);
    SetLabelAlign(label, place.alignH, place.alignV);
    // The label stays where it is, whatever the figure (an interface in a
    // trunk diagram too): the pin takes its offset from there.
    auto staple = std::make_unique<CStaple>(this);
    staple->MakeFigLbl(fig, place.figX, place.figY, label, place.lblX, place.lblY, 0, 0);
    staple->RecordOffset(nullptr);
    // If adding fails, the unique_ptr deletes the staple on return. Each object that MakeFigLbl
    // tied to it is first asked to refind its staple, so it does not keep pointing at the deleted
    // one.
    if (!AddStapleWithId(staple.get())) {
        for (CDiagObj* o : {static_cast<CDiagObj*>(fig), static_cast<CDiagObj*>(label)})
            o->RefindStaple(staple.get());
        return nullptr;
    }
    InvalidateObj(label);
    InvalidateObj(fig);
    // The figure's outline takes its labels in: its connectors now end at
    // the label where they cross it (each end logged for undo).
    RelayAttachedCons(fig);
    SetModifiedFlag(true);
    // Once added, the document's staple list owns the staple, so the unique_ptr lets go of it.
    return staple.release();
}

// Pins a free label beside a figure where the connector meets it. Slot 1 takes r1 and c1 from
// CalcFlowLblRects, slot 2 takes r2 and c2; any other slot fails.
CStaple* CKavoDoc::StapleLblAsFlowLbl(CFigure* label, CFigure* fig, CConnector* con, int slot)
{
    if (!fig || !con || fig->m_bLabel || !IsFreeLabel(label) || (slot != 1 && slot != 2))
        return nullptr;
    int gap = 0, inflate = 0;
    GetLabelSpacing(gap, inflate);
    CRect r1, r2;
    int c1 = -1, c2 = -1;
    // The slot rectangles are worked out before anything is logged, so a label that does not fit
    // returns without an undo record.
    if (!CalcFlowLblRects(con, fig, label->m_rect.Size(), gap, inflate, r1, r2, c1, c2))
        return nullptr;
    if (!LogFigureState(label))
        return nullptr;
    // The low three bits (mask 7) become the horizontal code and the 0x70 bits the vertical one.
    // For example, align 0x23 gives horizontal 3 and vertical 0x20.
    const WORD align = FlowLblAlign(slot == 1 ? c1 : c2);
    SetLabelAlign(label, WORD(align & 7), WORD(align & 0x70));
    // The label sits in its slot from the start.
    if (!MoveFigToRect(label, slot == 1 ? r1 : r2))
        return nullptr;
    auto staple = std::make_unique<CStaple>(this);
    staple->MakeFlowLbl(fig, label, con, slot);
    if (!AddStapleWithId(staple.get())) {
        for (CDiagObj* o : {static_cast<CDiagObj*>(fig), static_cast<CDiagObj*>(label), static_cast<CDiagObj*>(con)})
            o->RefindStaple(staple.get());
        return nullptr;
    }
    InvalidateObj(label);
    SetModifiedFlag(true);
    return staple.release();
}

namespace {
// Opens the attach's step, or joins the last one when asked and it is of
// the same code.
void BeginAttachStep(CKavoDoc& doc, int code, bool join)
{
    CUndoLog& log = doc.UndoLogRef();
    if (join && log.GetLastUndoStepCode() == code && log.UndoReopenLastStep(code))
        return;
    doc.UndoBeginStep(code);
}
} // namespace

// Wraps StapleLblAsFigLbl in its own undo step, or joins the last step of the same code. When the
// staple fails, the whole undo log is reset instead of the step being closed.
bool CKavoDoc::AttachLblAsFigLbl(CFigure* label, CFigure* fig, int code, bool join)
{
    // The staple's own checks are repeated here, so no undo step opens for input that is bound to
    // fail.
    if (!fig || fig->m_bLabel || !IsFreeLabel(label))
        return false;
    BeginAttachStep(*this, UDMAC_ATTACHLBLASFIGLBL, join);
    if (!StapleLblAsFigLbl(label, fig, code)) {
        ResetUndoLog();
        return false;
    }
    // The staples are updated inside the step, before it closes.
    UpdateAllStaples(1);
    UndoEndStep();
    return true;
}

bool CKavoDoc::AttachLblAsFlowLbl(CFigure* label, CFigure* fig, CConnector* con, int slot, bool join)
{
    if (!fig || !con || fig->m_bLabel || !IsFreeLabel(label))
        return false;
    BeginAttachStep(*this, UDMAC_ATTACHLBLASFLWLBL, join);
    const bool ok = StapleLblAsFlowLbl(label, fig, con, slot) != nullptr;
    if (ok)
        UpdateAllStaples(1);
    // The step is closed whether or not the staple was made.
    UndoEndStep();
    return ok;
}

// Cuts a label's staple and returns false when there is no staple or the cut fails. Only a label
// that was pinned to a connector also loses the connector-label flags.
bool CKavoDoc::UnstapleLbl(CFigure* label)
{
    if (!label || !label->m_bLabel || !label->m_pStaple)
        return false;
    CStaple* staple = label->m_pStaple;
    // The type is read before the cut, while the staple pointer is still in hand.
    const bool conLabel = staple->m_nType == kStapleConLabel;
    if (!CutStaple(staple, -1))
        return false;
    InvalidateObj(label);
    if (!conLabel)
        return true;
    FigPropValues values;
    values.props = label->m_props;
    ClearFigFlagsPresetF(values.props.Behavior);
    // If clearing the preset flags changed nothing, no property change is applied or logged.
    if (values.props.Behavior == label->m_props.Behavior)
        return true;
    CFigPropMask mask;
    // Only the kConLblFlags bits are written back through the mask; every other property keeps its
    // current value.
    mask.m_behavior.low = kConLblFlags;
    return ApplyFigProps(label, values, mask, true);
}

// Needs exactly two visible figures selected, one a label and one not. If both are labels, fig
// stays null; if neither is, label stays null; either way the call returns false.
bool CKavoDoc::OnAttachLblToFig()
{
    if (GetSelCount() != 2 || GetSelFigCount() != 2)
        return false;
    CFigure* label = nullptr;
    CFigure* fig = nullptr;
    for (CDiagObj* o : *m_pSelList) {
        auto* f = static_cast<CFigure*>(o);
        if (f->IsInvisible())
            return false;
        (f->m_bLabel ? label : fig) = f;
    }
    return label && fig && AttachLblAsFigLbl(label, fig, -1, false);
}

void CKavoDoc::OnDetachLbl()
{
    // The pinned labels are collected first, because unstapling changes their m_pStaple.
    std::vector<CFigure*> labels;
    for (CDiagObj* o : *m_pSelList)
        if (o->GetType() == kObjFigure && static_cast<CFigure*>(o)->m_bLabel && o->m_pStaple)
            labels.push_back(static_cast<CFigure*>(o));
    if (labels.empty())
        return;
    // The connectors of the selection are re-laid, and those of what each
    // label was pinned to: a figure's connectors ended at its labels, and a
    // connector may have left room for its own.
    std::vector<CFigure*> figs;
    std::vector<CConnector*> cons;
    // The partners of each staple are read now, while the staples still exist.
    for (const CFigure* label : labels) {
        const CStaple* staple = label->m_pStaple;
        for (CFigure* f : {staple->m_pFig1, staple->m_pFig2})
            if (f && f != label)
                figs.push_back(f);
        if (staple->m_pCon)
            cons.push_back(staple->m_pCon);
    }
    for (CDiagObj* o : *m_pSelList) {
        if (o->GetType() == kObjFigure)
            figs.push_back(static_cast<CFigure*>(o));
        else if (o->GetType() == kObjConnector)
            cons.push_back(static_cast<CConnector*>(o));
    }
    UndoBeginStep(UDMAC_DETACHLBL);
    // Unstapling stops at the first failure, which leaves the later labels pinned. Relaying and
    // the end of the step still follow.
    for (CFigure* label : labels)
        if (!UnstapleLbl(label))
            break;
    // Connectors are relaid only if relaying the figures' attached connectors does not return a
    // negative result.
    if (RelayAttachedCons(figs) >= 0)
        RelayCons(cons);
    SetModifiedFlag(true);
    UndoEndStep();
}

// PlaceLatLbl works out the label's rectangle and alignment from the connector's two end points,
// the pick point, the label's size, the offset and the consistency. The label is moved there
// before the staple is made.
CStaple* CKavoDoc::StapleLblAsLatLbl(CFigure* label, CConnector* con, const POINT& pt, int offset, int consistency)
{
    if (!con || !IsFreeLabel(label))
        return nullptr;
    CPoint anchor;
    CRect rect;
    WORD align = 0;
    PlaceLatLbl(con->EndPoint1, con->EndPoint2, pt, label->m_rect.Size(), offset, consistency, anchor, rect, align);
    if (!MoveFigToRect(label, rect) || !LogFigureState(label))
        return nullptr;
    // The look changes with the flags: the old look is redrawn over too.
    InvalidateObj(label);
    // The behavior flags are set first, then the alignment and its derived flags.
    SetFigFlagsPresetD(label->m_props.Behavior);
    SetLabelAlign(label, WORD(align & 7), WORD(align & 0x70));
    auto staple = std::make_unique<CStaple>(this);
    staple->MakeLatLbl(con, pt, label, offset, consistency);
    if (!AddStapleWithId(staple.get())) {
        for (CDiagObj* o : {static_cast<CDiagObj*>(con), static_cast<CDiagObj*>(label)})
            o->RefindStaple(staple.get());
        return nullptr;
    }
    InvalidateObj(label);
    InvalidateObj(con);
    SetModifiedFlag(true);
    return staple.release();
}

bool CKavoDoc::AttachLblAsLatLbl(CFigure* label, CConnector* con, const POINT& pt, int offset, int consistency,
                                 bool join)
{
    if (!con || !IsFreeLabel(label))
        return false;
    BeginAttachStep(*this, UDMAC_ATTACHLBLASCONLBL, join);
    const bool ok = StapleLblAsLatLbl(label, con, pt, offset, consistency) != nullptr;
    if (ok)
        UpdateAllStaples(1);
    UndoEndStep();
    return ok;
}

// Attaches through StapleLblAsConLbl under the same undo code as the lateral attach, so either one
// can join a step the other opened.
bool AttachLblAsConLbl(CKavoDoc& doc, CFigure* label, CConnector* con, const POINT& pt, bool join)
{
    if (!con || !IsFreeLabel(label))
        return false;
    BeginAttachStep(doc, UDMAC_ATTACHLBLASCONLBL, join);
    const bool ok = doc.StapleLblAsConLbl(label, con, pt) != nullptr;
    if (ok)
        doc.UpdateAllStaples(1);
    doc.UndoEndStep();
    return ok;
}

// Only a label on a connector, either kind, with a staple that holds that connector can slide. The
// staple's state is logged before it is re-anchored at (x, y).
bool SlideConLabel(CKavoDoc& doc, CFigure* label, int x, int y)
{
    if (!label || !label->m_bLabel || !(label->IsConLabel() || label->IsLatLabel()))
        return false;
    CStaple* staple = label->m_pStaple;
    if (!staple || !staple->m_pCon || !LogStapleState(doc, staple))
        return false;
    staple->ReanchorAt(CPoint(x, y), true);
    doc.InvalidateObj(staple->m_pCon);
    // Updating the staples is what moves the label to the new anchor.
    doc.UpdateAllStaples(0);
    doc.SetModifiedFlag(true);
    return true;
}

// The undo step is opened and closed even when the slide fails.
bool SlideLblWithUndo(CKavoDoc& doc, CFigure* label, int x, int y)
{
    doc.UndoBeginStep(UDMAC_SLIDELBL);
    const bool ok = SlideConLabel(doc, label, x, y);
    doc.UndoEndStep();
    return ok;
}
