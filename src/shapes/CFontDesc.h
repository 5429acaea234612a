#pragma once
// The font of a figure's text: one LOGFONT.
#include "platform/LogFont.h"

class CFontDesc {
public:
    LOGFONT m_lf;

    CFontDesc() { InitDefault(); }
    explicit CFontDesc(const LOGFONT& lf) : m_lf(lf) {}

    // Every field 0, height -8, face "Arial".
    void InitDefault();
    void SetLogFont(const LOGFONT& lf) { m_lf = lf; }
    void CopyFrom(const CFontDesc& other) { m_lf = other.m_lf; }
    // Height, weight, italic, underline, character set and face name; face
    // names compared exactly (case counts, bytes after the terminating zero
    // do not). Fonts that differ only otherwise share one entry of a font list.
    bool IsEqual(const CFontDesc& other) const;
    // IsEqual and the same strike-out: what an edit of the font compares, so
    // that a strike-out-only change is not taken for no change and dropped.
    bool IsSameLook(const CFontDesc& other) const;
};
