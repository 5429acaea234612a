/*
 * Looks up the style that a style-bar row entry names and draws its sample, choosing the routine
 * by row kind: figure rows use the figure icon routine with the sample cache key, label rows a
 * text sample, and connector rows a connector sample. The slot button uses these helpers for its
 * Style and DrawSample overrides. It forwards clicks on a non-empty slot to its parent as a
 * notification, and on a left release it passes the widget under the cursor to onButtonUp.
 */
#include "frame/ui/CStyleBarSlotButton.h"

#include "controls/CDlgCommandEvent.h"
#include "controls/ChildControl.h"
#include "document/CKavoDoc.h"
#include "platform/CDC.h"
#include "platform/CGraphics.h"
#include "render/FigStyleIcon.h"
#include "render/PreviewSample.h"
#include "render/StyleSample.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

constexpr int kClickedNotify = 0;
// The style-bar samples' place in each style's icon cache.
constexpr int kSampleCacheKey = 1;

} // namespace

// Connector rows read the connector library; every other kind, label rows included, reads the
// figure library. A null document or a negative index returns null before any lookup.
const CStyle* StyleOf(StyleBarRowKind kind, CKavoDoc* doc, int index)
{
    if (!doc || index < 0)
        return nullptr;
    if (kind == kConnectorRow)
        return doc->GetConStyles()->GetAt(index);
    return doc->GetFigStyles()->GetAt(index);
}

void DrawStyleBarSample(CDC& dc, StyleBarRowKind kind, CKavoDoc* doc, int styleIndex, const RECT& face)
{
    const CStyle* style = StyleOf(kind, doc, styleIndex);
    // No style means nothing is drawn, so doc is non-null past this point.
    if (!style)
        return;
    const bool fullColour = doc->UseFullColorIcons();
    if (kind == kFigureRow) {
        // The figure style's own sample, inset so that its border clears
        // the button's frame.
        CRect r(face);
        // For example, a 40×24 face becomes 30×18 after the 5 and 3 pixel insets, then 29×17 after
        // the extra right and bottom pixel.
        r.DeflateRect(5, 3);
        r.right -= 1;
        r.bottom -= 1;
        CGraphics graphics(&dc);
        DrawFigStyleIcon(*static_cast<const CFigStyle*>(style), doc, &graphics, r, true, kSampleCacheKey);
    } else if (kind == kLabelRow) {
        DrawTextSample(&dc, face, styleIndex, doc, fullColour);
    } else {
        CRect r(face);
        r.DeflateRect(4, 4);
        // This flag is inverted: a document without full-colour icons passes true here.
        DrawConStyleSample(&dc, styleIndex, doc, r, !fullColour, true, false);
    }
}

CStyleBarSlotButton::CStyleBarSlotButton(StyleBarRowKind kind, QWidget* parent) : CStyleBarButton(parent), m_kind(kind)
{
    setMouseTracking(true);
    // Default processing sends the click: the bar turns it into the style's
    // command.
    connect(this, &QPushButton::clicked, this, [this] {
        // An empty slot swallows the click, so no notification reaches the parent.
        if (!IsEmptySlot())
            NotifyParent(this, kClickedNotify);
    });
}

void CStyleBarSlotButton::Setup(int styleIndex, CKavoDoc* doc)
{
    CStyleBarButton::Setup(styleIndex, kStyleBarButtonGroup, doc);
}

const CStyle* CStyleBarSlotButton::Style() const
{
    return StyleOf(m_kind, Document(), StyleIndex());
}

void CStyleBarSlotButton::DrawSample(CDC* dc, const CRect& rect)
{
    DrawStyleBarSample(*dc, m_kind, Document(), StyleIndex(), rect);
}

void CStyleBarSlotButton::AfterButtonUp(QMouseEvent* event)
{
    // Only a left release with a callback installed goes on; with onButtonUp empty nothing
    // happens.
    if (event->button() != Qt::LeftButton || !onButtonUp)
        return;
    QWidget* under = QApplication::widgetAt(event->globalPosition().toPoint());
    // Offscreen there is no window system to ask: fall back on the siblings.
    if (!under && parentWidget())
        under = parentWidget()->childAt(mapToParent(event->position().toPoint()));
    onButtonUp(this, under, event->modifiers());
}
