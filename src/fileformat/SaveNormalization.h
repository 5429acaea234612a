#pragma once
// The tidying a user save does before the diagram is written: connection
// points numbered 1..n with the connectors following them, and figure texts
// in their canonical markup.

class CKavoDoc;

// Every connector end attached at a connection point refers to it by its
// position in the figure's list + 1 (-1 when the figure has no such point);
// then the points of every figure and figure style get ids 1..n in order.
void NormalizeConPtIds(CKavoDoc& doc);

// Every figure with text that is not blank-styled gets its canonical text
// (CFigure::NormalizeText).
void NormalizeFigTexts(CKavoDoc& doc);
