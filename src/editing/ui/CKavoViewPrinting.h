#pragma once
// The diagram's window while its pages print: it shows what it showed, takes
// no input and draws nothing until printing ends, so the diagram cannot change
// under the pages being drawn.
class CKavoView;

// Paints what is still pending, then switches redrawing off and disables the
// window.
void OnBeginPrinting(CKavoView& view);
// Enables the window again and switches its redrawing back on.
void OnEndPrinting(CKavoView& view);
