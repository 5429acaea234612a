#pragma once
// Where the grid snap of a drag puts a figure (the document's
// SnapObjToGrid applies it; a drag asks first, so that it opens an undo
// step only for a snap that moves something).
#include "platform/CRect.h"

class CKavoDoc;
class CDiagObj;
class CFigure;

struct ObjGridSnap {
    int snap = 0;              // whether the drag snaps to the grid
    CFigure* fig = nullptr;    // the figure moved onto the grid, or null
    CRect rect;                // its rectangle there
};

// `obj` null: the one draggable object of the drag list.
ObjGridSnap FindObjGridSnap(const CKavoDoc& doc, CDiagObj* obj);
