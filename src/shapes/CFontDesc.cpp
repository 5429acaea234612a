#include "shapes/CFontDesc.h"

#include <cstring>

void CFontDesc::InitDefault()
{
    m_lf = LOGFONT();
    m_lf.lfHeight = -8;
    SetLogFontFace(m_lf, "Arial");
}

bool CFontDesc::IsEqual(const CFontDesc& o) const
{
    // Width, escapement, orientation, the precisions, quality and pitch do
    // not count. Strike-out does: compared as one font, a strike-out edit
    // in the property sheet would be no change and be dropped unapplied.
    const LOGFONT& a = m_lf;
    const LOGFONT& b = o.m_lf;
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}
