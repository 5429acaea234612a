/*
 * Holds program-wide defaults as globals; the shadow default is built from the shadow settings and
 * written back to them field by field.
 */
#include "document/DocDefaults.h"

#include "core/Settings.h"

int ShadowEffectType = 0;
int g_nSelfReferenceRadius = 64;
int g_bKeepLinks = 0;
int g_bDrawNotPrinted = 0;

CShadowSpec GetAppShadowDefault()
{
    return CShadowSpec(ShadowEffectType, ShadowColor, ShadowX, ShadowY, ShadowBlurRadius, ShadowOpacity);
}

void SetAppShadowDefault(const CShadowSpec& s)
{
    ShadowEffectType = s.m_nType;
    ShadowColor = s.m_crColor;
    ShadowX = s.m_nOffsetX;
    ShadowY = s.m_nOffsetY;
    ShadowBlurRadius = s.m_nBlur;
    ShadowOpacity = s.m_nOpacity;
}

// Restores only the four globals defined here; the shadow settings themselves are left as they
// are.
void ResetDocDefaults()
{
    ShadowEffectType = 0;
    g_nSelfReferenceRadius = 64;
    g_bKeepLinks = 0;
    g_bDrawNotPrinted = 0;
}
