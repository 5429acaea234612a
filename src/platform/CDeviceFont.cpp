/*
 * Builds a font at a device pixel size from a LOGFONT and precomputes, for each of the 256 byte
 * values, a glyph index and a whole-pixel advance, so text can be measured and drawn byte by byte.
 * The constructor turns the LOGFONT into a QFont, resolves it to a QRawFont, rescales it for cell
 * height and width, and calls Build to fill the tables. InkOf, AbcOf and FillTextMetrics then read
 * those tables. Build must run again whenever m_raw is replaced, because the tables hold glyph
 * indexes into that raw font.
 */
#include "platform/CDeviceFont.h"

#include "platform/Ansi.h"

#include <QFontInfo>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>

QFont CDeviceFont::QFontFromLogFont(const LOGFONT& lf, int emPixels)
{
    // strnlen stops at LF_FACESIZE, so a face name that fills the array without a terminator is
    // still read within bounds.
    QFont font(QString::fromLatin1(lf.lfFaceName, int(strnlen(lf.lfFaceName, LF_FACESIZE))));
    if (lf.lfFaceName[0] == 0)
        font.setFamily(QStringLiteral("Arial"));
    // A LOGFONT size can reach zero, so the size is kept at least one pixel.
    font.setPixelSize(std::max(1, emPixels));
    // LOGFONT weights are 100..900; Qt 6 uses the same scale.
    const int weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp(int(lf.lfWeight), 1, 1000);
    // FW_DONTCARE becomes normal weight, and any other weight is clamped to 1..1000, the range
    // QFont::Weight takes.
    font.setWeight(QFont::Weight(weight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    // Kerning is off so that a string's width is the sum of the per-byte advances in the table.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    // Quality 3 asks for glyphs without anti-aliasing (the value of the
    // non-anti-aliased quality in LOGFONT).
    constexpr BYTE kNonAntialiasedQuality = 3;
    font.setStyleStrategy(QFont::StyleStrategy(
        QFont::PreferOutline | (lf.lfQuality == kNonAntialiasedQuality ? QFont::NoAntialias : 0)));
    return font;
}

LOGFONT CDeviceFont::LogFontFromQFont(const QFont& font)
{
    LOGFONT lf;
    // A point size is taken at the screen's 96 pixels an inch.
    const int em = font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(font.pointSizeF() * 96.0 / 72.0));
    // A negative height means character (em) height, as in LOGFONT. For example, a 9 pt font gives
    // round(9 * 96 / 72) = 12 px, so lfHeight is -12.
    lf.lfHeight = -std::max(1, em);
    lf.lfWeight = std::clamp(int(font.weight()), 1, 1000);
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    const std::string face = QStringToAnsi(font.family());
    // Copies at most one byte less than the array holds, cutting long family names to fit.
    std::strncpy(lf.lfFaceName, face.c_str(), sizeof(lf.lfFaceName) - 1);
    return lf;
}

CDeviceFont::CDeviceFont(const LOGFONT& lf, int heightPx, int widthPx)
{
    // The sign only selects how the height is read; its magnitude starts out as the em.
    int em = heightPx < 0 ? -heightPx : heightPx;
    // A zero height means the default size, taken as a 12 px em.
    if (heightPx == 0)
        em = 12;
    m_font = QFontFromLogFont(lf, em);
    m_raw = QRawFont::fromFont(m_font);
    if (heightPx > 0 && m_raw.isValid()) {
        // A positive height is the cell height (ascent + descent): scale the em.
        const double cell = m_raw.ascent() + m_raw.descent();
        if (cell > 0) {
            // Scales the em by the ratio of the asked cell to the measured cell. For example,
            // asking for a cell of 20 where a 20 px em gives ascent+descent 23 yields em
            // round(20*20/23) = 17. The raw font is then rebuilt so its metrics match the new
            // size.
            em = std::max(1, int(std::lround(double(em) * em / cell)));
            m_font.setPixelSize(em);
            m_raw = QRawFont::fromFont(m_font);
        }
    }
    m_em = em;
    const bool symbol = lf.lfCharSet == SYMBOL_CHARSET;
    Build(symbol);
    // The 'x' advance must be positive, since it is the divisor in the stretch.
    if (widthPx > 0 && m_raw.isValid() && m_advance['x'] > 0) {
        // A width narrows or widens the glyphs: stretch so that the average
        // character width (taken as the width of 'x') matches.
        const int stretch = std::clamp(int(std::lround(100.0 * widthPx / m_advance['x'])), 1, 4000);
        // The stretch is a percentage of the face's own width. For example, widthPx 6 against an
        // 'x' advance of 8 gives 75, and the value is clamped to Qt's 1..4000. Build runs again
        // because every advance changes.
        if (stretch != 100) {
            m_font.setStretch(stretch);
            m_raw = QRawFont::fromFont(m_font);
            Build(symbol);
        }
    }
}

void CDeviceFont::Build(bool symbolCharset)
{
    // With no valid raw font, the tables keep their earlier contents (zeros for a new object).
    if (!m_raw.isValid())
        return;
    // Rounds up while ignoring tiny floating excess: 11.004 gives 11, but 11.2 gives 12.
    m_ascent = int(std::ceil(m_raw.ascent() - 0.01));
    m_descent = int(std::ceil(m_raw.descent() - 0.01));
    QString chars;
    // Index c of the string is the Unicode character of byte c, so glyph index c belongs to byte
    // c.
    for (int c = 0; c < 256; ++c)
        chars.append(QChar(AnsiByteToUnicode(static_cast<unsigned char>(c))));
    QVector<quint32> glyphs = m_raw.glyphIndexesForString(chars);
    // If the lookup does not give one glyph per byte, the tables are left as they were.
    if (glyphs.size() != 256)
        return;
    if (symbolCharset) {
        // Symbol fonts keep their glyphs at U+F000 + byte; Latin-1 when absent.
        QString symbols;
        for (int c = 0; c < 256; ++c)
            symbols.append(QChar(char16_t(0xF000 + c)));
        const QVector<quint32> sym = m_raw.glyphIndexesForString(symbols);
        // Order of preference: the U+F000 glyph, then the glyph already found, then the glyph at
        // code point c itself.
        for (int c = 0; c < 256 && c < sym.size(); ++c) {
            if (sym[c] != 0)
                glyphs[c] = sym[c];
            else if (glyphs[c] == 0)
                glyphs[c] = m_raw.glyphIndexesForString(QString(QChar(char16_t(c)))).value(0);
        }
    }
    // SeparateAdvances gives each glyph its own advance, unaffected by its neighbours.
    const QVector<QPointF> adv = m_raw.advancesForGlyphIndexes(glyphs, QRawFont::SeparateAdvances);
    for (int c = 0; c < 256; ++c) {
        m_glyph[size_t(c)] = glyphs[c];
        // Advances are rounded to whole pixels, so string widths are integer sums.
        m_advance[size_t(c)] = c < adv.size() ? int(std::lround(adv[c].x())) : 0;
    }
}

const QRectF& CDeviceFont::InkOf(unsigned char ch) const
{
    // The bounding box is computed on first use and cached; the arrays are mutable so this const
    // method can fill them.
    if (!m_inkKnown[ch]) {
        m_ink[ch] = m_raw.isValid() ? m_raw.boundingRect(m_glyph[ch]) : QRectF();
        m_inkKnown[ch] = true;
    }
    return m_ink[ch];
}

ABC CDeviceFont::AbcOf(unsigned char ch) const
{
    ABC abc;
    const int advance = m_advance[ch];
    if (!m_raw.isValid())
        return ABC{0, UINT(std::max(0, advance)), 0};
    const QRectF box = m_raw.boundingRect(m_glyph[ch]);
    if (box.isEmpty()) {
        // A blank glyph (space): all advance is black box, as GDI reports it.
        return ABC{0, UINT(std::max(0, advance)), 0};
    }
    // A is the floored left bearing and B the ink width, at least 1; C takes the rest, so A+B+C
    // equals the advance. For example, box 0.6..6.2 with advance 8 gives A=0, B=7, C=1.
    abc.abcA = int(std::floor(box.left()));
    const int right = int(std::ceil(box.right()));
    abc.abcB = UINT(std::max(1, right - abc.abcA));
    abc.abcC = advance - abc.abcA - int(abc.abcB);
    return abc;
}

void CDeviceFont::FillTextMetrics(TEXTMETRIC* tm, const LOGFONT& lf) const
{
    *tm = TEXTMETRIC{};
    tm->tmAscent = m_ascent;
    tm->tmDescent = m_descent;
    tm->tmHeight = m_ascent + m_descent;
    // Internal leading is the part of the cell above the em, never negative.
    tm->tmInternalLeading = std::max(0, tm->tmHeight - m_em);
    tm->tmExternalLeading = m_raw.isValid() ? int(std::lround(m_raw.leading())) : 0;
    // As in the constructor, the 'x' advance stands for the average width.
    tm->tmAveCharWidth = m_advance['x'];
    int maxWidth = 0;
    for (int a : m_advance)
        maxWidth = std::max(maxWidth, a);
    tm->tmMaxCharWidth = maxWidth;
    tm->tmWeight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = lf.lfItalic;
    tm->tmUnderlined = lf.lfUnderline;
    tm->tmStruckOut = lf.lfStrikeOut;
    // Low bit set means variable pitch (the bit's inverted meaning), plus TrueType.
    tm->tmPitchAndFamily = BYTE((lf.lfPitchAndFamily & 0xF0) | 0x01 | 0x04);
    tm->tmCharSet = lf.lfCharSet;
}
