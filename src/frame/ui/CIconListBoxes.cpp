/*
 * Provides the Customize dialog's icon lists: a QListWidget base whose delegate paints each row as
 * a fixed-size picture cell beside its name, and two lists built on it. The command list is filled
 * from the catalogue by category and shows toolbar images. The style list is filled from a
 * document's label, figure or connector styles and shows drawn samples. Each item keeps a command
 * id or a style index in Qt::UserRole, which ItemData reads back for painting. Left presses are
 * re-emitted with global positions for the owner to handle.
 */
#include "frame/ui/CIconListBoxes.h"

#include "core/Trace.h"
#include "document/CKavoDoc.h"
#include "frame/CommandPrompts.h"
#include "frame/CustomizeCatalogue.h"
#include "frame/ToolBarButtons.h"
#include "frame/ui/CCustomToolBar.h"
#include "platform/Ansi.h"
#include "platform/CPainterDC.h"
#include "render/PreviewSample.h"
#include "render/StyleSample.h"
#include "shapes/StyleCategoryList.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <functional>

namespace {
// Offset of a command's toolbar image from the top-left corner of its cell.
constexpr int kImageInset = 3;

// Styles without a category are listed under the "(no category)" name.
bool InCategory(const std::string& styleCategory, const std::string* category)
{
    // A null category matches every style. A style with an empty category matches only when the
    // requested name is NoCategoryName(); any other style needs an exact name match.
    return !category || styleCategory == *category || (styleCategory.empty() && *category == NoCategoryName());
}

// Paints an item as the Customize lists show it: the picture cell filled
// with the button face (raised when selected), the name on the face or the
// highlight beside it, and a focus frame 2 pixels inside.
class CIconItemDelegate : public QStyledItemDelegate {
public:
    explicit CIconItemDelegate(CIconListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), CIconListBox::kItemHeight};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A disabled style list paints nothing, so its rows stay blank. The command list still
        // paints when it is disabled.
        if (!m_list->isEnabled() && qobject_cast<CStyleIconListBox*>(m_list))
            return;
        const QRect item = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        // The cell is one pixel wider than the list's picture width and one pixel taller than the
        // item; a 45-wide style cell paints 46 pixels.
        const QRect cell(item.left(), item.top(), m_list->Cell().width() + 1, item.height() + 1);
        p->fillRect(cell, pal.color(QPalette::Button));
        if (selected)
            DrawRaised(*p, cell.adjusted(0, 0, -1, -1), pal);
        m_list->DrawPicture(*p, cell, index.row());
        // The name area starts on the cell's last column and runs one pixel past the item's right
        // edge.
        const QRect area(QPoint(cell.right(), item.top()), QPoint(item.right() + 1, item.bottom()));
        p->fillRect(area, selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Button));
        p->save();
        p->setClipRect(area);
        p->setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::ButtonText));
        const QFontMetrics fm(option.font);
        const int areaBottom = area.top() + area.height();
        // Centres the text vertically. For example, an area 26 high with ascent 12 and descent 3
        // leaves 11 free pixels, half of which is 5, so the baseline sits 5+3 = 8 pixels above
        // areaBottom.
        const int baseline = areaBottom - (area.height() - fm.ascent() - fm.descent()) / 2 - fm.descent();
        p->setFont(option.font);
        p->drawText(area.left() + 2, baseline, index.data().toString());
        p->restore();
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            // The focus frame is inset 2 pixels on every side of the whole item, not just the name
            // area.
            focus.rect = item.adjusted(2, 2, -2, -2);
            focus.palette = pal;
            m_list->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, m_list);
        }
    }

private:
    static void DrawRaised(QPainter& p, const QRect& r, const QPalette& pal)
    {
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(pal.color(QPalette::Dark));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    CIconListBox* m_list;
};

// Draws a sample through a device context onto its own small surface.
void PaintSample(QPainter& p, const QRect& rect, const std::function<void(CDC&, const RECT&)>& draw)
{
    // An empty or inverted rectangle draws nothing.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // The sample is drawn with its origin at 0,0 on an image filled with the application's button
    // colour, then copied to the rectangle's corner. The inner scope ends the device context after
    // Flush and before the image is painted.
    QImage surface(rect.size(), QImage::Format_RGB32);
    surface.fill(QGuiApplication::palette().color(QPalette::Button));
    {
        CPainterDC dc(&surface);
        draw(dc, RECT{0, 0, rect.width(), rect.height()});
        dc.Flush();
    }
    p.drawImage(rect.topLeft(), surface);
}
} // namespace

CIconListBox::CIconListBox(QSize cell, QWidget* parent) : QListWidget(parent), m_cell(cell)
{
    setItemDelegate(new CIconItemDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int CIconListBox::ItemData(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->data(Qt::UserRole).toInt() : -1;
}

void CIconListBox::mousePressEvent(QMouseEvent* event)
{
    // The base handling runs first, so the pressed row is already selected when leftPressed is
    // emitted.
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit leftPressed(event->globalPosition().toPoint());
}

CCmdIconListBox::CCmdIconListBox(QWidget* parent) : CIconListBox({27, 26}, parent) {}

void CCmdIconListBox::Build(int category)
{
    clear();
    // Keeps catalogue order and lists only the entries of the given category. Each item's data is
    // its command id.
    for (const CommandCatalogueEntry& e : CommandCatalogue()) {
        if (e.category != category)
            continue;
        auto* it = new QListWidgetItem(QString::fromLatin1(CommandItemText(CommandPrompt(e.command)).c_str()), this);
        it->setData(Qt::UserRole, int(e.command));
    }
}

void CCmdIconListBox::DrawPicture(QPainter& p, const QRect& cell, int row) const
{
    p.drawPixmap(cell.left() + kImageInset, cell.top() + kImageInset,
                 ToolBarImage(CommandImageIndex(unsigned(ItemData(row)))));
}

CStyleIconListBox::CStyleIconListBox(QWidget* parent) : CIconListBox({45, 26}, parent) {}

void CStyleIconListBox::Build(int kind, const std::string* category)
{
    DiagPrintf("CUSTDLG  CStyleIconListBox::Build() Enter\n");
    // Updates are suspended while the list is cleared and refilled, and a single repaint is
    // requested at the end.
    setUpdatesEnabled(false);
    clear();
    m_nKind = kind;
    // Items keep the style's index in its library, not the row number, so drawing finds the right
    // style after filtering. With no document or an unknown kind the list stays empty, but m_nKind
    // still changes.
    if (m_pDoc && (kind == kStyleKindFigures || kind == kStyleKindLabels)) {
        const CFigStylesLibrary& lib = m_pDoc->m_figStyles;
        for (int i = 0; i < lib.GetCount(); ++i) {
            const CFigStyle* s = lib.GetAt(i);
            // Figures and labels share one library. A style goes to the labels list exactly when
            // its Label field is non-zero.
            if (!s || !InCategory(s->Category, category) || (s->Label != 0) != (kind == kStyleKindLabels))
                continue;
            auto* it = new QListWidgetItem(AnsiToQString(s->m_strName), this);
            it->setData(Qt::UserRole, i);
        }
    } else if (m_pDoc && kind == kStyleKindConnectors) {
        const CConStylesLibrary& lib = m_pDoc->m_conStyles;
        for (int i = 0; i < lib.GetCount(); ++i) {
            const CConStyle* s = lib.GetAt(i);
            if (!s || !InCategory(s->Category, category))
                continue;
            auto* it = new QListWidgetItem(AnsiToQString(s->m_strName), this);
            it->setData(Qt::UserRole, i);
        }
    }
    setUpdatesEnabled(true);
    viewport()->update();
    DiagPrintf("CUSTDLG  CStyleIconListBox::Build() Exit\n");
}

void CStyleIconListBox::DrawPicture(QPainter& p, const QRect& cell, int row) const
{
    if (!m_pDoc)
        return;
    // The insets keep each kind's sample clear of the cell's edges: labels
    // are wide and flat, connectors need room for their ends. A figure's
    // sample also gives up its last column and row; the others keep theirs.
    QRect sample = cell.marginsRemoved(QMargins(5, 4, 5, 4)).adjusted(0, 0, -1, -1);
    if (m_nKind == kStyleKindLabels)
        sample = cell.marginsRemoved(QMargins(4, 2, 4, 2));
    else if (m_nKind == kStyleKindConnectors)
        sample = cell.marginsRemoved(QMargins(7, 8, 7, 8));
    // The style's library index, or -1 when the row has no item.
    const int index = ItemData(row);
    CKavoDoc* doc = m_pDoc;
    // plain is true when the document does not use full-colour icons; labels are given its
    // inverse.
    const bool plain = !doc->UseFullColorIcons();
    // The lambda captures locals by reference, which holds because PaintSample calls it before
    // returning.
    PaintSample(p, sample, [&](CDC& dc, const RECT& r) {
        if (m_nKind == kStyleKindConnectors)
            DrawConStyleSample(&dc, index, doc, r, plain, true, false);
        else if (m_nKind == kStyleKindLabels)
            DrawTextSample(&dc, r, index, doc, !plain);   // a label shows as its text
        else
            DrawFigStyleSample(&dc, index, doc, r, StyleSampleArgs());
    });
}
