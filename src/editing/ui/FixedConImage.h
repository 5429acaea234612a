#pragma once
// The drag image of a click-placed connector: the current connector style's
// sample, with its end shapes and automatic label, laid along the direction
// the style places its connectors. It is rendered once per look and size and
// copied by exclusive or onto the view inverted, so that on a white page it
// shows as the sample itself and copying it again at the same place takes
// it off.
#include "platform/CRect.h"
#include "shapes/CConStyle.h"

#include <QImage>

class CDC;
class CKavoDoc;

class FixedConImage {
public:
    // The sample's layout angle for a connector running from `from` to `to`
    // (client pixels): 0 left to right, 180 right to left, 90 top down,
    // 270 bottom up.
    static int SampleAngle(const CPoint& from, const CPoint& to);
    // The style as the sample draws it along that angle.
    static CConStyle SampleStyle(const CConStyle& style, int angle);
    // The logical extent of the sample, centred on the point.
    static CRect Extent(const CKavoDoc* doc, const CConStyle& sample, const POINT& centre);
    // Whether the image was rendered for that look and pixel size.
    bool IsCurrent(const CConStyle& sample, const CSize& pixels) const;
    // Renders the inverted image again only when the sample's look or its
    // pixel size changed.
    void Prepare(CKavoDoc* doc, const CConStyle& sample, const CSize& pixels);
    // Copies the image onto the DC (client pixels, no mapping) at the
    // rectangle's top left, inverting what lies under it.
    void Blit(CDC& dc, const CRect& client) const;
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
    CConStyle m_sample;
};
