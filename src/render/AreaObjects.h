#pragma once
// Which objects a drawing pass over one area walks.
#include "platform/CRect.h"

#include <vector>

class CDiagObj;
class CKavoDoc;

// The objects the document's index places near `near`, in list order. With
// group handles (the screen with handles), also every member of each group
// whose members are all selected and whose bounds meet `near`, in its place:
// such a group draws its handles when its last member takes its turn, and
// the handles reach areas that draw none of its members.
void CollectAreaObjects(const CKavoDoc& doc, const CRect& near, bool groupHandles, std::vector<CDiagObj*>& out);
