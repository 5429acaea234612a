#include "core/CGraphicExportData.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {
// The natural size times the scale in percent. The scale comes from the
// settings as stored, so the product is taken in 64 bits and held to an int:
// a large stored scale overflowed it.
int ScaledSize(int natural, int scale)
{
    const int64_t scaled = int64_t(natural) * scale / 100;
    return int(std::clamp<int64_t>(scaled, INT_MIN, INT_MAX));
}
} // namespace

void CGraphicExportData::InitSizes()
{
    m_nWidth = ScaledSize(m_nOrigWidth, m_nScale);
    m_nHeight = ScaledSize(m_nOrigHeight, m_nScale);
    // A picture of a few pixels still exports at least one pixel.
    m_nMinWidth = std::max(1, m_nOrigWidth * 10 / 100);
    m_nMaxWidth = std::max(1, m_nOrigWidth * 400 / 100);
    m_nMinHeight = std::max(1, m_nOrigHeight * 10 / 100);
    m_nMaxHeight = std::max(1, m_nOrigHeight * 400 / 100);
}

bool CGraphicExportData::InProportion() const
{
    return m_nOrigWidth * m_nHeight / m_nOrigHeight == m_nWidth ||
           m_nOrigHeight * m_nWidth / m_nOrigWidth == m_nHeight;
}

int CGraphicExportData::ScaleOfWidth() const
{
    return m_nWidth * 100 / m_nOrigWidth;
}

void CGraphicExportData::OnWidthChanged(int width)
{
    m_nWidth = width;
    if (m_nOrigWidth <= 0 || m_nOrigHeight <= 0)
        return;
    if (!InProportion())
        m_nHeight = m_nOrigHeight * m_nWidth / m_nOrigWidth;
    m_nScale = ScaleOfWidth();
}

void CGraphicExportData::OnHeightChanged(int height)
{
    m_nHeight = height;
    if (m_nOrigWidth <= 0 || m_nOrigHeight <= 0)
        return;
    if (!InProportion())
        m_nWidth = m_nOrigWidth * m_nHeight / m_nOrigHeight;
    m_nScale = ScaleOfWidth();
}

void CGraphicExportData::OnScaleChanged(int scale)
{
    m_nScale = scale;
    m_nWidth = m_nScale * m_nOrigWidth / 100;
    m_nHeight = m_nScale * m_nOrigHeight / 100;
}
