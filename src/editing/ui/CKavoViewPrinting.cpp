#include "editing/ui/CKavoViewPrinting.h"

#include "editing/ui/CKavoView.h"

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
