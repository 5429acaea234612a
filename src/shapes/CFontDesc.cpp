/*
 * Sets up the default font and provides the two equality tests. IsSameLook adds only strike-out to
 * IsEqual, so width, escapement, orientation, precision, quality and pitch never count in either
 * test.
 */
#include "shapes/CFontDesc.h"

#include <cstring>

void CFontDesc::InitDefault()
{
    // Value-initialising the LOGFONT zeroes every field before the height and face are set, so no
    // value from an earlier font survives.
    m_lf = LOGFONT();
    m_lf.lfHeight = -8;
    SetLogFontFace(m_lf, "Arial");
}

bool CFontDesc::IsEqual(const CFontDesc& o) const
{
    const LOGFONT& a = m_lf;
    const LOGFONT& b = o.m_lf;
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfCharSet == b.lfCharSet &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

bool CFontDesc::IsSameLook(const CFontDesc& o) const
{
    return IsEqual(o) && m_lf.lfStrikeOut == o.m_lf.lfStrikeOut;
}
