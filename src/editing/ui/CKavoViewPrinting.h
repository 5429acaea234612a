#pragma once
// The diagram's window while its pages print: it shows what it showed, takes
// no input and redraws nothing on the screen until printing ends, so the
// diagram cannot change under the pages being drawn; its draw operation
// draws the pages.
#include "platform/CRect.h"

class CDC;
class CKavoView;

// Paints what is still pending, then switches redrawing off and disables the
// window.
void OnBeginPrinting(CKavoView& view);
// Enables the window again and switches its redrawing back on.
void OnEndPrinting(CKavoView& view);
// Draws printed page `page` (1-based) of the view's document on a device
// page of `printSize` pixels with the view's own draw operation. The text
// being edited prints whole, and the screen's record comes back afterwards.
void OnPrint(CKavoView& view, CDC& dc, int page, CSize printSize);
