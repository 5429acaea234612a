#include "document/CDocGraphics.h"

// The kind only has to be non-zero: records are found by their handle.
bool CDocGraphics::ReleaseUse(HGLOBAL handle)
{
    return RegisterDealloc(1, handle) != 0;
}

int CDocGraphics::GetUses(HGLOBAL handle) const
{
    const CGraphic* r = FindByHandle(1, handle);
    return r ? r->UseCount : 0;
}
