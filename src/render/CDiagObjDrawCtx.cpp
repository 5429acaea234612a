/*
 * Builds the figure context from this record; a null clip rectangle passes no clip at all.
 */
#include "render/CDiagObjDrawCtx.h"

FigRenderCtx CDiagObjDrawCtx::FigCtx() const
{
    FigRenderCtx f;
    f.flags = flags;
    f.mode = mode;
    f.clip = clipRect.IsRectNull() ? nullptr : &clipRect;
    f.softShadowsOff = g_bSoftShadowsOff != 0;
    return f;
}
