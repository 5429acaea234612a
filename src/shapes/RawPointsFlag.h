#pragma once
// Whether a special-handle move (CFigSymbol::MoveSpecialHandle) moves its
// points raw: by the delta as they are stored, without their anchoring. One
// flag for the whole program: a move sets it when it gets under way and
// clears it when it ends. A move that stops at a symbol whose layout does not
// match its kind leaves it set, so text boxes fitted to their compartments
// meanwhile (FitTextBoxToMargins) are stored unanchored until the next move
// or compartment resize (ResizeTextBoxRegion) clears it.
extern int g_bSpecialMoveRawPoints;
