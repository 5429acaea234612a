#pragma once
// The connection-point list as the undo log holds it, for a figure and for a
// figure style alike: each point from the tail to the head, the count, then
// the holder value (non-zero exactly when a list is held; the reader reads a
// list only then).
#include "undo/UndoStream.h"

#include <memory>

class CConPtList;

void WriteConPts(UndoStream& s, const CConPtList* list);
// Null in out when the record held no list; false for a body that cannot be
// read.
bool ReadConPts(UndoReader& r, std::unique_ptr<CConPtList>& out);
