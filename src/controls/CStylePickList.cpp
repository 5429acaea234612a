/*
 * Shows the styles of one kind of a document in a scrolled list. Each row has a rendered sample,
 * the style's bold name with up to two wrapped lines of description, and a check column with an
 * upper box for InMenu and a lower box for HasButton. Fill builds the rows from the document.
 * Presses on a box toggle the row's own copy of the flags and mark the row changed, and
 * ApplyChanges later writes the changed rows back to the styles. The scroll bar's value is the top
 * row, and painting goes row by row into an off-screen image that is then copied to the viewport.
 */
#include "controls/CStylePickList.h"

#include "controls/PreviewColors.h"
#include "document/CKavoDoc.h"
#include "platform/Ansi.h"
#include "platform/CGraphics.h"
#include "platform/CPainterDC.h"
#include "render/FigStyleIcon.h"
#include "render/PreviewSample.h"
#include "render/StyleSample.h"
#include "shapes/CFigStyle.h"
#include "shapes/StyleCategoryList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

// The category filter that admits every style; InCategory checks for it before comparing names.
const char* const kAllCategories = "<All>";
// Filter name for styles whose category is empty, accepted alongside NoCategoryName().
const char* const kStylesWithoutCategory = "<Styles without a category>";

namespace {

// Row height and sample width are in dialog units. ItemHeight scales by font height / 8 and
// SampleWidth by average char width / 4, so a 16 px font gives 50 px rows and a 7 px average width
// gives 96 px samples.
constexpr int kItemHeightDlu = 25;
constexpr int kSampleWidthDlu = 55;
// The two boxes of the check column: x 3..10, upper y 4..11, lower 17..24;
// a press above halfway between them is on the upper one.
constexpr int kBoxLeft = 3, kBoxSide = 8, kUpperBoxTop = 4, kLowerBoxTop = 17;
// (4 + 8 + 17) / 2 = 14: a press whose offset within its row is under 14 toggles InMenu, and any
// other press in the check column toggles HasButton.
constexpr int kBoxSplit = (kUpperBoxTop + kBoxSide + kLowerBoxTop) / 2;
// Tall enough to hold the lower box, which ends at 25.
constexpr int kCheckBitmapHeight = 28;
// MakeCheckBitmap fills with this colour and Keyed turns every pixel of it transparent, so only
// the boxes cover the row.
constexpr QRgb kColourKey = 0xFF00FF00u;   // pure green
constexpr int kIconCacheKey = 1;

QColor FromColorref(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Paints a white 8 px box with its dark outline kept inside it (drawRect takes size - 1). When
// checked, it adds a tick drawn twice, one pixel apart vertically, for a two-pixel stroke.
void DrawBox(QPainter& p, int top, bool checked)
{
    p.fillRect(kBoxLeft, top, kBoxSide, kBoxSide, Qt::white);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawRect(kBoxLeft, top, kBoxSide - 1, kBoxSide - 1);
    if (checked) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(kBoxLeft + 2, top + 4, kBoxLeft + 3, top + 5);
        p.drawLine(kBoxLeft + 3, top + 5, kBoxLeft + 5, top + 2);
        p.drawLine(kBoxLeft + 2, top + 3, kBoxLeft + 3, top + 4);
        p.drawLine(kBoxLeft + 3, top + 4, kBoxLeft + 5, top + 1);
    }
}

// Everything outside the two boxes stays the colour key, to be cut out later by Keyed.
QImage MakeCheckBitmap(bool inMenu, bool onBar)
{
    QImage image(kStyleCheckBitmapWidth, kCheckBitmapHeight, QImage::Format_RGB32);
    image.fill(kColourKey);
    QPainter p(&image);
    DrawBox(p, kUpperBoxTop, inMenu);
    DrawBox(p, kLowerBoxTop, onBar);
    return image;
}

// The bitmap with its colour-key pixels left out.
QImage Keyed(const QImage& bitmap)
{
    QImage out = bitmap.convertToFormat(QImage::Format_ARGB32);
    // OR-ing in full alpha compares only the colour, whatever the pixel's alpha; matching pixels
    // become 0, fully transparent.
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000u) == kColourKey)
                line[x] = 0;
    }
    return out;
}

// Words of the text in lines no wider than width, at most maxLines of them.
std::vector<QString> WrapLines(const QString& text, const QFontMetrics& fm, int width, int maxLines)
{
    // Greedy fill: a word joins the current line while the joined text fits the width. A word too
    // wide for any line still gets a line of its own, and once maxLines lines are full the
    // remaining words are dropped. With maxLines 2, three words each as wide as width give two
    // lines and lose the third.
    std::vector<QString> lines;
    QString line;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        const QString tried = line.isEmpty() ? word : line + ' ' + word;
        if (line.isEmpty() || fm.horizontalAdvance(tried) <= width) {
            line = tried;
            continue;
        }
        lines.push_back(line);
        if (int(lines.size()) == maxLines)
            return lines;
        line = word;
    }
    if (!line.isEmpty() && int(lines.size()) < maxLines)
        lines.push_back(line);
    return lines;
}

} // namespace

// Numbers the four tick combinations 360 (both), 361 (menu only), 362 (bar only) and 363
// (neither), the order StyleCheckBitmap's array uses at id - 360.
int StyleCheckBitmapId(bool inMenu, bool onBar)
{
    if (inMenu && onBar)
        return 360;
    if (inMenu)
        return 361;
    return onBar ? 362 : 363;
}

const QImage& StyleCheckBitmap(int id)
{
    // Built once, on the first call; any id outside 360..363 gets the empty image.
    static const QImage bitmaps[4] = {MakeCheckBitmap(true, true), MakeCheckBitmap(true, false),
                                      MakeCheckBitmap(false, true), MakeCheckBitmap(false, false)};
    static const QImage none;
    return id >= 360 && id <= 363 ? bitmaps[id - 360] : none;
}

CStylePickList::CStylePickList(StylePickKind kind, QWidget* parent) : QAbstractScrollArea(parent), m_kind(kind)
{
    // The scroll value counts rows, not pixels, so a single step of 1 moves one row. The viewport
    // paints itself from GetTopIndex, so each value change must repaint it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(1);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

// Any style matches <All>, and a style with an empty category also matches both names for no
// category. Otherwise the two names must be equal.
bool CStylePickList::InCategory(const std::string& styleCategory, const std::string& category)
{
    if (category == kAllCategories || category == styleCategory)
        return true;
    return styleCategory.empty() && (category == NoCategoryName() || category == kStylesWithoutCategory);
}

void CStylePickList::Fill(const std::string& category)
{
    // Resets the selection to none directly, with no selectionChanged signal.
    m_items.clear();
    m_nCurSel = -1;
    // Connectors count in m_conStyles; every other kind, labels included, counts in m_figStyles.
    const int count = !m_pDoc ? 0
                      : m_kind == StylePickKind::Connector ? m_pDoc->m_conStyles.GetCount()
                                                           : m_pDoc->m_figStyles.GetCount();
    for (int i = 0; i < count; ++i) {
        const CStyle* s = KindStyleAt(m_pDoc, m_kind, i);
        // Label lists ignore the category, and styles KindStyleAt cannot give are left out, so an
        // item keeps its library index i rather than its row number.
        if (!s || (!IsLabelList() && !InCategory(s->Category, category)))
            continue;
        m_items.push_back(StylePickItem{i, s->HasButton ? 1 : 0, s->InMenu ? 1 : 0, 0});
    }
    UpdateScrollRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

const StylePickItem* CStylePickList::Item(int row) const
{
    return row >= 0 && row < GetCount() ? &m_items[size_t(row)] : nullptr;
}

void CStylePickList::SetCurSel(int row)
{
    // A row that does not exist clears the selection. An unchanged selection returns early, so
    // selectionChanged fires only on a real change.
    const int next = Item(row) ? row : -1;
    if (next == m_nCurSel)
        return;
    m_nCurSel = next;
    if (next >= 0) {
        // Scrolls just enough to show the row: with top 5 and 4 visible rows, row 10 makes the top
        // 7.
        if (next < GetTopIndex())
            SetTopIndex(next);
        else if (next >= GetTopIndex() + VisibleRows())
            SetTopIndex(next - VisibleRows() + 1);
    }
    viewport()->update();
    emit selectionChanged(next);
}

int CStylePickList::FindStyle(int style) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_items[size_t(i)].style == style)
            return i;
    return -1;
}

int CStylePickList::GetTopIndex() const
{
    return verticalScrollBar()->value();
}

void CStylePickList::SetTopIndex(int top)
{
    verticalScrollBar()->setValue(top);
}

int CStylePickList::ItemHeight() const
{
    // At least 1, since VisibleRows and IntegralClientHeight divide by it.
    return std::max(1, kItemHeightDlu * fontMetrics().height() / 8);
}

int CStylePickList::SampleWidth() const
{
    return kSampleWidthDlu * fontMetrics().averageCharWidth() / 4;
}

int CStylePickList::TextWidth() const
{
    // The viewport already leaves out the frame and the scroll bar.
    return std::max(0, viewport()->width() - SampleWidth() - kStyleCheckBitmapWidth);
}

int CStylePickList::VisibleRows() const
{
    // Whole rows only: a 130 px viewport with 50 px rows counts 2.
    return viewport()->height() / ItemHeight();
}

int CStylePickList::RowAt(int y) const
{
    const int height = viewport()->height();
    if (height <= 0 || y < 0 || y >= height)
        return -1;
    // Scales y over the whole viewport, which equals y / ItemHeight when the height is a whole
    // number of rows. For example, height 150, rows of 50 and y 120 give 120 * 3 / 150 = 2 rows
    // below the top.
    const int row = y * VisibleRows() / height + GetTopIndex();
    return row < GetCount() ? row : -1;
}

CStylePickList::Column CStylePickList::ColumnAt(int x) const
{
    if (x < SampleWidth())
        return SampleColumn;
    // In a label list the text column belongs to the sample, matching the label sample that spans
    // both columns.
    if (x < SampleWidth() + TextWidth())
        return IsLabelList() ? SampleColumn : TextColumn;
    return CheckColumn;
}

QRect CStylePickList::RowRect(int row) const
{
    return QRect(0, (row - GetTopIndex()) * ItemHeight(), viewport()->width(), ItemHeight());
}

int CStylePickList::IntegralClientHeight(int wanted) const
{
    // Rounds down to whole rows, keeping at least one: 175 with 50 px rows gives 150.
    return std::max(1, wanted / ItemHeight()) * ItemHeight();
}

QSize CStylePickList::sizeHint() const
{
    return QSize(360, 6 * ItemHeight() + 2 * frameWidth());
}

void CStylePickList::UpdateScrollRange()
{
    // The highest top index lets the last page end on the last row: 10 rows with 4 visible give
    // 0..6, and fewer rows than fit give 0..0.
    verticalScrollBar()->setRange(0, std::max(0, GetCount() - std::max(VisibleRows(), 1)));
    verticalScrollBar()->setPageStep(std::max(VisibleRows(), 1));
}

void CStylePickList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new height changes VisibleRows, and with it the range and page step.
    UpdateScrollRange();
}

bool CStylePickList::ApplyChanges(bool& barChanged)
{
    bool changed = false;
    for (StylePickItem& item : m_items) {
        if (!item.changed)
            continue;
        item.changed = 0;
        CStyle* s = m_pDoc ? KindLibrary(*m_pDoc, m_kind).At(item.style) : nullptr;
        if (!s)
            continue;
        // barChanged is only ever set here, never cleared, and it goes true only when a HasButton
        // flag actually flips.
        if ((s->HasButton != 0) != (item.onBar != 0))
            barChanged = true;
        s->HasButton = item.onBar;
        s->InMenu = item.inMenu;
        changed = true;
    }
    // With no document no style is found, so changed stays false and the document below is never
    // touched.
    if (!changed)
        return false;
    m_pDoc->UpdateStyleMenusAndButtons(nullptr);
    // Label lists also refit the label menu's layouts to their texts.
    if (IsLabelList())
        m_pDoc->m_lblMenu.FitAllToText(StyleLibRef(m_pDoc->m_figStyles));
    // The flags and layouts are saved with the diagram.
    m_pDoc->SetModifiedFlag();
    return true;
}

// ---- mouse and keys

void CStylePickList::ToggleAt(int row, int yInRow)
{
    StylePickItem& item = m_items[size_t(row)];
    // Only the row's copy changes here; the style keeps its flags until ApplyChanges.
    if (yInRow < kBoxSplit)
        item.inMenu = !item.inMenu;
    else
        item.onBar = !item.onBar;
    item.changed = 1;
    viewport()->update(RowRect(row));
}

void CStylePickList::PressAt(const QPoint& pos)
{
    const int row = RowAt(pos.y());
    // A box press toggles a flag but leaves the selection alone; a press below the last row does
    // nothing.
    m_bCheckPress = row >= 0 && ColumnAt(pos.x()) == CheckColumn;
    if (m_bCheckPress) {
        ToggleAt(row, pos.y() - RowRect(row).top());
        return;
    }
    if (row < 0)
        return;
    SetCurSel(row);
}

void CStylePickList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        PressAt(event->position().toPoint());
}

void CStylePickList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double click takes the place of its second press: on a box it is
    // another press (so the box toggles back); elsewhere the dialog ends
    // when the button comes up.
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (ColumnAt(pos.x()) == CheckColumn)
        PressAt(pos);
    else
        m_bDblClkPending = true;
}

void CStylePickList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bDblClkPending)
        return;
    // Only a double click outside the boxes sets the flag, so only that ends in chosen.
    m_bDblClkPending = false;
    emit chosen();
}

void CStylePickList::keyPressEvent(QKeyEvent* event)
{
    int row = m_nCurSel;
    switch (event->key()) {
    // With no selection (-1), Up and Down both go to row 0. On an empty list every one of these
    // keys ends in SetCurSel clearing the selection.
    case Qt::Key_Up: row = std::max(0, row - 1); break;
    case Qt::Key_Down: row = std::min(GetCount() - 1, row + 1); break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = GetCount() - 1; break;
    // Other keys get the scroll area's own handling.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    SetCurSel(row);
}

// ---- drawing

std::string CStylePickList::StyleName(int style) const
{
    const CStyle* s = KindStyleAt(m_pDoc, m_kind, style);
    // Empty for a style the document lacks, so that row draws no name.
    return s ? s->m_strName : std::string();
}

std::string CStylePickList::StyleDescription(int style) const
{
    const CStyle* s = KindStyleAt(m_pDoc, m_kind, style);
    return s ? s->Description : std::string();
}

void CStylePickList::DrawSample(CDC& dc, int row, const QRect& rc) const
{
    const int style = m_items[size_t(row)].style;
    // The +1 turns QRect's inclusive bottom into CRect's exclusive one.
    const CRect sample(rc.left(), rc.top(), rc.left() + SampleWidth(), rc.bottom() + 1);
    if (m_kind == StylePickKind::Figure) {
        CRect r = sample;
        r.DeflateRect(10, 5);
        CGraphics graphics(&dc);
        // A missing figure style leaves the sample cell blank.
        if (const CFigStyle* s = m_pDoc->m_figStyles.GetAt(style))
            DrawFigStyleIcon(*s, m_pDoc, &graphics, r, true, kIconCacheKey);
    } else if (m_kind == StylePickKind::Connector) {
        CRect r = sample;
        r.DeflateRect(10, 5);
        DrawConStyleSample(&dc, style, m_pDoc, r, false, false, false);
    } else {
        // Labels span both columns and show their text fitted to the room.
        CRect r(rc.left(), rc.top(), rc.left() + SampleWidth() + TextWidth(), rc.bottom() + 1);
        r.DeflateRect(10, 2);
        DrawTextSample(&dc, r, style, m_pDoc, true);
    }
}

void CStylePickList::DrawText(QPainter& p, int row, const QRect& rc) const
{
    const QRect column(rc.left() + SampleWidth(), rc.top(), TextWidth(), rc.height());
    p.save();
    // Clipped to the text column so a long name cannot run into the check boxes.
    p.setClipRect(column);
    p.setPen(Qt::black);
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    const QFontMetrics fm(font());
    const int lineHeight = fm.ascent() + fm.descent();
    const int internalLeading = std::max(0, lineHeight - QFontInfo(font()).pixelSize());
    // The first baseline, as the list has always placed it.
    int baseline = rc.top() + (internalLeading + 1) / 2 + fm.ascent() - internalLeading + 1;
    const int x = column.left() + 2;
    p.setFont(bold);
    p.drawText(x, baseline, AnsiToQString(StyleName(m_items[size_t(row)].style)));
    p.setFont(font());
    // At most two description lines, each one line height below the previous, and 2 px narrower
    // for the indent.
    for (const QString& line : WrapLines(AnsiToQString(StyleDescription(m_items[size_t(row)].style)), fm,
                                         column.width() - 2, 2)) {
        baseline += lineHeight;
        p.drawText(x, baseline, line);
    }
    p.restore();
}

void CStylePickList::DrawChecks(QPainter& p, int row, const QRect& rc) const
{
    const StylePickItem& item = m_items[size_t(row)];
    // The keyed copies are made once and indexed by id - 360; they are drawn at the check column's
    // left edge, just past the text column.
    static const QImage keyed[4] = {Keyed(StyleCheckBitmap(360)), Keyed(StyleCheckBitmap(361)),
                                    Keyed(StyleCheckBitmap(362)), Keyed(StyleCheckBitmap(363))};
    const int id = StyleCheckBitmapId(item.inMenu != 0, item.onBar != 0);
    p.drawImage(rc.left() + SampleWidth() + TextWidth(), rc.top(), keyed[id - 360]);
}

void CStylePickList::paintEvent(QPaintEvent*)
{
    const QSize size = viewport()->size();
    if (size.isEmpty())
        return;
    const QColor background = FromColorref(g_crPreviewBackground);
    QImage surface(size, QImage::Format_RGB32);
    surface.fill(background);
    const int top = GetTopIndex();
    // Goes one row beyond the visible ones, so a partly shown last row is drawn too.
    const int last = std::min(GetCount(), top + VisibleRows() + 1);
    if (m_pDoc) {
        CPainterDC dc(&surface);
        for (int row = top; row < last; ++row)
            DrawSample(dc, row, RowRect(row));
        // The samples go down first through the CDC and are flushed before the QPainter opens on
        // the same image, so text, checks and frames lie on top of them.
        dc.Flush();
    }
    {
        QPainter p(&surface);
        for (int row = top; row < last; ++row) {
            const QRect rc = RowRect(row);
            if (!IsLabelList())
                DrawText(p, row, rc);
            DrawChecks(p, row, rc);
            // The selection shows as a frame, not a fill.
            p.setPen(row == m_nCurSel ? QColor(Qt::black) : background);
            p.setBrush(Qt::NoBrush);
            p.drawRect(rc.adjusted(0, 0, -1, -1));
        }
    }
    QPainter(viewport()).drawImage(0, 0, surface);
}
