/*
 * Builds and draws the drag image of a connector style. SampleAngle turns the drag direction into
 * an angle, and SampleStyle makes a copy of the style laid along that angle. Extent places the
 * sample around a point in logical units. Prepare renders the sample into a cached, inverted
 * QImage only when the look or the pixel size changed, and Blit copies the cache onto a DC by
 * exclusive or.
 */
#include "editing/ui/FixedConImage.h"

#include "platform/CGraphics.h"
#include "platform/CPainterDC.h"
#include "render/PreviewSample.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kOwnColours = 2;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Compares the style fields that decide the sample's drawing, the name among them. A difference in
// any of them makes Prepare draw again.
bool SameLook(const CConStyle& a, const CConStyle& b)
{
    return a.m_props == b.m_props && a.AutoLabel == b.AutoLabel && a.AutoLabelText == b.AutoLabelText &&
           a.AutoLabelPosition == b.AutoLabelPosition && a.FragmentLength == b.FragmentLength &&
           a.FragmentAngle == b.FragmentAngle && a.Category == b.Category && a.m_strName == b.m_strName;
}
} // namespace

int FixedConImage::SampleAngle(const CPoint& from, const CPoint& to)
{
    const int dx = to.x - from.x, dy = to.y - from.y;
    // Ties count as horizontal. From (0,0) to (5,-5) gives 0, to (-3,4) gives 90, and a
    // zero-length drag gives 0.
    if (std::abs(dx) >= std::abs(dy))
        return dx >= 0 ? 0 : 180;
    return dy >= 0 ? 90 : 270;
}

CConStyle FixedConImage::SampleStyle(const CConStyle& style, int angle)
{
    CConStyle sample = style;
    sample.FragmentAngle = angle;
    return sample;
}

CRect FixedConImage::Extent(const CKavoDoc* doc, const CConStyle& sample, const POINT& centre)
{
    ConStyleSampleLayout layout;
    const CSize size = LayoutConStyleSample(doc, &sample, layout);
    // The line's middle is the middle of the sample.
    return CRect(CPoint(centre.x - size.cx / 2, centre.y - size.cy / 2), size);
}

bool FixedConImage::IsCurrent(const CConStyle& sample, const CSize& pixels) const
{
    // Sizes are clamped to at least one pixel exactly as Prepare clamps them, so a zero or
    // negative size still matches the cached image.
    return !m_image.isNull() && m_image.width() == std::max(1, int(pixels.cx)) &&
           m_image.height() == std::max(1, int(pixels.cy)) && SameLook(m_sample, sample);
}

void FixedConImage::Prepare(CKavoDoc* doc, const CConStyle& sample, const CSize& pixels)
{
    if (IsCurrent(sample, pixels))
        return;
    m_sample = sample;
    m_image = QImage(std::max(1, int(pixels.cx)), std::max(1, int(pixels.cy)), QImage::Format_RGB32);
    m_image.fill(Qt::white);
    {
        // The painter DC lives in its own scope and is flushed there, so drawing is finished
        // before the pixels are inverted.
        CPainterDC dc(&m_image);
        CGraphics graphics(&dc);
        DrawConStyleSampleGdip(CRect(0, 0, m_image.width(), m_image.height()), sample, doc, &graphics, kWhite,
                               kOwnColours);
        dc.Flush();
    }
    // White becomes black, which exclusive or leaves as it was.
    m_image.invertPixels();
}

void FixedConImage::Blit(CDC& dc, const CRect& client) const
{
    if (m_image.isNull())
        return;
    // The painter DC is built on a copy because it takes a non-const image, while this method is
    // const.
    QImage copy = m_image;
    CPainterDC src(&copy);
    // SRCINVERT combines source and destination by exclusive or, so a second blit of the same
    // image at the same place restores what was under it.
    dc.BitBlt(client.left, client.top, m_image.width(), m_image.height(), &src, 0, 0, SRCINVERT);
}
