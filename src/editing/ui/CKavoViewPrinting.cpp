#include "editing/ui/CKavoViewPrinting.h"

#include "editing/ui/CKavoView.h"
#include "render/PrintDocument.h"

void OnBeginPrinting(CKavoView& view)
{
    // Painted now rather than when the event loop gets to it: printing
    // runs no event loop, and redrawing is off from here on.
    view.repaint();
    view.setUpdatesEnabled(false);
    view.setEnabled(false);
}

void OnEndPrinting(CKavoView& view)
{
    view.setEnabled(true);
    view.setUpdatesEnabled(true);
}

void OnPrint(CKavoView& view, CDC& dc, int page, CSize printSize)
{
    CKavoDoc* doc = view.GetDocument();
    if (!doc)
        return;
    CDiagObjDrawCtx& ctx = view.DrawCtx();
    // Feedback drawn before the next paint draws with the screen's record.
    const CDiagObjDrawCtx screen = ctx;
    // The editor's window and the section it holds back belong to the screen.
    ctx.filter = kDrawFilterAll;
    ctx.editorRect = CRect();
    PreparePrintPage(dc, ctx, *doc, view.m_map, page, printSize);
    view.OnDraw(dc);
    ctx = screen;
}
