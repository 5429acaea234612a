/*
 * Paints two property-page previews through a device context. CFillPreviewWnd draws, in its
 * bordered client, either a plain face, a blank background, the fill over the whole area, or a
 * sample square with a rounded outline, a soft shadow and the fill. CConPreviewButton draws a
 * connector sample across its face. Each setter repaints only when the new description differs
 * from the shown one.
 */
#include "controls/CFillPreviewWnd.h"

#include "controls/ChildControl.h"
#include "controls/PreviewColors.h"
#include "editing/ui/CKavoView.h"
#include "platform/CGraphics.h"
#include "platform/CDC.h"
#include "platform/SysColors.h"
#include "render/CZoomMapping.h"
#include "render/FillBrush.h"
#include "render/SoftShadow.h"
#include "render/StyleSample.h"
#include "shapes/DividedShapeTemplates.h"

namespace {

// Template coordinates run from 0 to 1000 on both axes: with a square at left 50 and 100 wide, x =
// 500 maps to 50 + 500 * 100 / 1000 = 100.
constexpr int kSampleGrid = 1000;
constexpr int kConLineMargin = 20;
constexpr int kConLineAngle = 90;

// The sample outline on the 1000 grid mapped into the square.
QPolygonF SampleOutline(const CRect& square, bool wholeArea)
{
    // The first point is repeated so the polygon closes.
    static const TemplatePt kSquare[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
    const TemplatePt* points = wholeArea ? kSquare : RoundedRectTemplate69;
    // Each count must match the length of its table, since the loop reads exactly that many
    // points.
    const int count = wholeArea ? 5 : 69;
    QPolygonF out;
    for (int i = 0; i < count; ++i)
        out << QPointF(square.left + double(points[i].x) * square.Width() / kSampleGrid,
                       square.top + double(points[i].y) * square.Height() / kSampleGrid);
    return out;
}

} // namespace

CFillPreviewWnd::CFillPreviewWnd(QWidget* parent) : QWidget(parent)
{
    // Qt does not clear the window before painting, so every path of Draw covers the whole client
    // itself, by a solid fill or by Clear.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CFillPreviewWnd::Create(const QRect& rect, QWidget* parent, int id)
{
    // Set before creation so that ClientSize already excludes the border.
    m_bBorder = true;
    return CreateChildControl(this, rect, parent, id);
}

QSize CFillPreviewWnd::ClientSize() const
{
    return BorderedClientSize(this, m_bBorder);
}

void CFillPreviewWnd::SetFill(const CFillSpec& fill)
{
    // Compared before the assignment overwrites the shown description.
    const bool changed = !m_fill.IsEqual(fill);
    m_fill = fill;
    if (changed)
        update();
}

void CFillPreviewWnd::SetShadow(const CShadowSpec& shadow)
{
    const bool changed = m_shadow != shadow;
    m_shadow = shadow;
    if (changed)
        update();
}

CRect CFillPreviewWnd::SampleRect() const
{
    const int w = ClientSize().width(), h = ClientSize().height();
    if (m_bWholeArea)
        return CRect(0, 0, w, h);
    // The side comes from the height alone, so the sample is square and centred across: with h =
    // 100 and w = 200, the margin is 25, the side 50 and the left 75; a large margin gives 20 and
    // a side of 60.
    const int margin = m_bLargeMargin ? h / 5 : h / 4;
    const int side = h - 2 * margin;
    const int left = (w - side) / 2;
    return CRect(left, margin, left + side, margin + side);
}

double CFillPreviewWnd::ShadowScale()
{
    const CKavoView* view = GetActiveKavoView();
    // A zoom of 200 doubles the pixels per unit at 100 %.
    return PixelsPerUnitAt100() * (view ? view->GetZoomFactor() : 100.0) / 100.0;
}

void CFillPreviewWnd::Draw(CDC& dc) const
{
    const CRect client(0, 0, ClientSize().width(), ClientSize().height());
    // Button face is checked first, so it wins over blank; both return before any sample is drawn.
    if (m_bButtonFace) {
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        return;
    }
    const CRect square = SampleRect();
    if (m_bBlank) {
        dc.FillSolidRect(&client, g_crPreviewBackground);
        return;
    }
    CGraphics g(&dc);
    g.SetSmoothingMode(GpSmoothingMode::AntiAlias);
    // This colour is also passed to the shadow renderer as the background it blends into.
    const COLORREF background = m_bWholeArea ? GetSysColor(COLOR_BTNFACE) : g_crPreviewBackground;
    g.Clear(ColorRefToARGB(background));
    const QPolygonF outline = SampleOutline(square, m_bWholeArea);
    if (!m_bWholeArea) {
        // Scaling a copy keeps the stored shadow in logical units.
        CShadowSpec shadow = m_shadow;
        shadow.Scale(ShadowScale());
        if (shadow.IsVisible())
            RenderSoftShadow(&g, nullptr, outline, shadow.m_nBlur, shadow.m_crColor, shadow.m_nOpacity, 0,
                             shadow.m_nOffsetX, shadow.m_nOffsetY, false, -1, false, background);
        CGpPen pen;
        pen.width = 2.0f;
        g.DrawPolygon(pen, outline);
    }
    CGpBrush brush;
    // A fill that yields no brush shows a white sample, or only the cleared background in
    // whole-area mode; the fill is painted after the outline and over it.
    if (GpBrushFromFill(m_fill, square, brush)) {
        g.FillPolygon(brush, outline);
    } else if (!m_bWholeArea) {
        CGpBrush white;
        white.color = 0xFFFFFFFF;
        g.FillPolygon(white, outline);
    }
}

void CFillPreviewWnd::paintEvent(QPaintEvent*)
{
    PaintBorderedThroughDC(this, m_bBorder, [this](CDC& dc) { Draw(dc); }, QImage::Format_ARGB32_Premultiplied);
}

CConPreviewButton::CConPreviewButton(CKavoDoc* doc, QWidget* parent) : QPushButton(parent), m_pDoc(doc) {}

void CConPreviewButton::SetStyle(const CConProps& props)
{
    // CConProps offers only ==, so a change is its negation.
    const bool changed = !(m_props == props);
    m_props = props;
    if (changed)
        update();
}

CRect CConPreviewButton::LineRect() const
{
    // A width of 100 gives a line from 20 to 80; at 40 or less the rectangle is empty and no line
    // is drawn.
    return CRect(kConLineMargin, 0, width() - kConLineMargin, height());
}

void CConPreviewButton::paintEvent(QPaintEvent*)
{
    PaintThroughDC(this, size(), [this](CDC& dc) {
        const CRect client(0, 0, width(), height());
        if (m_bButtonFace) {
            dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        } else {
            dc.FillSolidRect(&client, g_crPreviewBackground);
            const CRect line = LineRect();
            if (!m_bNoLine && !line.IsRectEmpty())
                DrawConLineSample(&dc, m_props, m_pDoc, line, false, false, kConLineAngle, false);
        }
    });
}
