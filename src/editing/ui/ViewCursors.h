#pragma once
// The view's cursors, by role. A role is a Qt::CursorShape where one shape
// says what the cursor means (the resize arrows, move, copy, pan, text, the
// no drop, the link hand, the arrow), or one of the roles
// below where the view gives a gesture a cursor of its own. The program
// draws its own picture for every role but the arrow, the link hand and the
// wait cursor, which stay the desktop's; pictures are drawn at the
// desktop's cursor size with their hot spots where the gesture acts.
#include <QCursor>
#include <QPixmap>

enum ViewCursorRole : int {
    kCursorCreate = 0x100,   // placing a new figure
    kCursorConnect,          // drawing a connector
    kCursorAttach,           // a connector end would attach here
    kCursorAdjust,           // a connector end or junction to drag
    kCursorSplit,            // Alt: split the connector here
    kCursorBand,             // dragging a selection rectangle
    kCursorZoom,             // zoom mode
    kCursorLabel,            // a click makes a label
    kCursorConPt,            // connection-point editing over a figure
    kCursorDivider,          // a compartment divider's handle to reshape by
    // Where a label would go: each kind of that feedback has a cursor of its
    // own, which keeps the feedback on the screen and shows as the arrow
    // (CKavoView::SetViewCursor).
    kCursorRectFeedback,     // on a connector
    kCursorAttachFeedback,   // in a flow slot
    kCursorLblDropFeedback,  // beside a connector
    kCursorFigLblFeedback,   // round a figure
    // A figure's connection point where a connector end would attach: the
    // same way, it keeps the connection-point marker and shows as the arrow.
    kCursorConPtFeedback,
};

// The cursor of a role (a ViewCursorRole or a Qt::CursorShape).
QCursor ViewCursorFor(int role);
// The program's picture of a role at `size` device pixels and its hot spot
// in them; a null pixmap for a role that keeps the desktop's cursor.
QPixmap ViewCursorPicture(int role, int size, QPoint* hotSpot);
// The cursor size of the desktop in logical pixels (XCURSOR_SIZE, else 24).
int ViewCursorSize();
// Makes the cursor of every role the view and the frames pick, once, at
// start-up; DestroyViewCursors lets them go at exit. A role asked for
// outside those (a test without the application's start) is made when asked.
void LoadViewCursors();
void DestroyViewCursors();
