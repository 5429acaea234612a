/*
 * Moves a sheet that already has its size: beside the given object rectangle, or to the last
 * right-click point inside the main window.
 */
#include "dialogs/sheets/SheetPlacement.h"

#include "editing/ui/ViewContextMenu.h"
#include "graphics/DrawHelpers.h"
#include "platform/ui/CDialog.h"

void PlacePropertySheet(CDialog& sheet, const CRect* object)
{
    // The sheet has its size: only its place is chosen here.
    const QRect frame = sheet.frameGeometry();
    CRect rc(frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height());
    if (object) {
        // When no place is found, the sheet stays where it is.
        if (PositionDlgNearRect(rc, *object))
            sheet.move(rc.left, rc.top);
        return;
    }
    const CPoint click = GetRightClickPoint();
    // A click point with either coordinate zero counts as none.
    if (click.x == 0 || click.y == 0)
        return;
    rc = CRect(click.x, click.y, click.x + frame.width(), click.y + frame.height());
    KeepRectInMainWnd(rc);
    sheet.move(rc.left, rc.top);
}
