// The editor window: construction, placing, layout, painting and the mouse.
#include "editing/ui/CTextDialog.h"

#include "core/Trace.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "editing/ui/CKavoView.h"
#include "platform/CPainterDC.h"
#include "richtext/FigureTextFit.h"
#include "richtext/MarkupPositions.h"
#include "richtext/TextBlockGeometry.h"
#include "richtext/TextLineRender.h"
#include "shapes/CFigSymbol.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimerEvent>

#include <algorithm>

namespace {

// The double-click distance in pixels (SM_CXDOUBLECLK).
constexpr int kDoubleClickDistance = 4;

// Both axes are checked on their own, so the tolerance is a 9 by 9 pixel square around the earlier
// click. With an earlier click at (10,10), a click at (14,6) is near and one at (15,10) is not.
bool Near(const QPoint& a, const QPoint& b)
{
    return std::abs(a.x() - b.x()) <= kDoubleClickDistance && std::abs(a.y() - b.y()) <= kDoubleClickDistance;
}

// A symbol without text boxes shows its text in the whole figure, so the
// text is edited there too; a figure that carries labels leaves the typing
// to them instead.
bool TextFillsFigure(const CFigure& fig)
{
    // A figure never has its text fill it when it has no symbol, when its symbol has text boxes,
    // or when it shows a picture or is invisible.
    const CFigSymbol* symbol = fig.GetSymbol();
    if (!symbol || symbol->m_nTextBoxes != 0 || fig.HasPicture() || fig.IsInvisible())
        return false;
    // A label always qualifies, and so does a figure with no document. Any other figure qualifies
    // only when its document finds no label staples attached to it.
    return fig.m_bLabel || !fig.m_pDoc || fig.m_pDoc->FigLabelStaplesOf(&fig).empty();
}

} // namespace

bool GetEditableTextRect(const CFigure& fig, int area, CRect& out)
{
    // A real text area wins. Only area 0 may fall back to the whole figure, normalized so that
    // left <= right and top <= bottom even when the figure was drawn backwards.
    if (fig.GetTextAreaRect(area, out))
        return true;
    if (area != 0 || !TextFillsFigure(fig))
        return false;
    out = fig.m_rect;
    out.NormalizeRect();
    return true;
}

int EditableAreaFromPoint(const CFigure& fig, const POINT& pt)
{
    // Gives the area under pt, or -1. A figure whose text fills it has only area 0, hit anywhere
    // inside its normalized rectangle; other figures use their own text-area hit test.
    if (TextFillsFigure(fig)) {
        CRect rc = fig.m_rect;
        rc.NormalizeRect();
        return rc.PtInRect(pt) ? 0 : -1;
    }
    return fig.TextAreaFromPoint(pt, true);
}

CTextDialog::CTextDialog(CKavoView* view, const TextDialogArgs& a)
    : QWidget(view->viewport()), m_pView(view), m_pFig(a.fig), m_nSection(a.section), m_strText(a.text),
      m_strPrefix(a.prefix)
{
    DiagPrintf("STAT  CTextDialog::CTextDialog()\n");
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    // The window is placed before the selection is set. HitTest below needs the window's position
    // and the laid-out block, and the click arrives in viewport coordinates, hence the subtraction
    // of pos().
    PlaceOverText(true);
    show();
    if (a.takeFocus)
        TakeFocus();
    const int count = CharCount();
    // selStart -1 gives a bare caret at the click or at the start, and -2 selects everything. Any
    // other value is a range clamped to the text, so with 5 characters, 2..9 becomes 2..5.
    if (a.selStart == -1) {
        DiagPrintf("STAT  CTextDialog::CTextDialog() NONE SELECTED\n");
        const int at = a.placedByClick ? HitTest(QPoint(a.click.x, a.click.y) - pos()) : 0;
        m_nCaret = m_nAnchor = m_nSelEnd = std::clamp(at, 0, count);
    } else if (a.selStart == -2) {
        DiagPrintf("STAT  CTextDialog::CTextDialog() ALL SELECTED\n");
        m_nAnchor = 0;
        m_nCaret = m_nSelEnd = count;
    } else {
        m_nAnchor = std::clamp(a.selStart, 0, count);
        m_nCaret = m_nSelEnd = std::clamp(a.selEnd, 0, count);
        DiagPrintf("STAT  CTextDialog::CTextDialog() %d to %d SELECTED\n", m_nAnchor, m_nSelEnd);
    }
    // The first character is typed only when the editor was not opened by a click. It goes through
    // OnChar, so it replaces any selection made above.
    if (!a.placedByClick && a.firstChar)
        OnChar(a.firstChar);
    update();
}

CTextDialog::~CTextDialog() = default;

void CTextDialog::TakeFocus()
{
    setFocus(Qt::OtherFocusReason);
}

void CTextDialog::PrepareClose()
{
    // Collapses the selection onto the caret and hides the caret, so the last picture painted
    // shows neither.
    m_nAnchor = m_nSelEnd = m_nCaret;
    m_bCaretShown = false;
    update();
}

// ---- layout and geometry

TextFormatRec CTextDialog::Format() const
{
    TextFormatRec f = FigureSectionFormat(*m_pFig, m_nSection);
    // The markup prefix held by the editor overrides the area's stored format, and it may differ
    // from the figure's prefix while editing.
    f.SetFromMarkup(m_strPrefix);
    return f;
}

unsigned CTextDialog::AlignWord() const
{
    return AlignFromText(m_strText, Format().align);
}

CRect CTextDialog::AreaRect() const
{
    CRect box;
    if (!GetEditableTextRect(*m_pFig, m_nSection, box))
        box = m_pFig->m_rect;
    return box;
}

const CTextBlock& CTextDialog::Block()
{
    // The block is laid out once and cached until Changed or PlaceOverText resets it. A 1x1 image
    // gives a DC prepared like the view's, so measurements follow the current zoom.
    if (!m_pBlock) {
        m_pBlock = std::make_unique<CTextBlock>();
        QImage scratch(1, 1, QImage::Format_RGB32);
        CPainterDC dc(&scratch);
        m_pView->OnPrepareDC(dc);
        const CRect box = AreaRect();
        m_pBlock->Layout(m_strText, 0, Format(), &dc, false, false, FigureLineSpacing(*m_pFig), box.Height());
    }
    return *m_pBlock;
}

// Labels keep their text clear of the frame as far as the text leaves room,
// as the figure's own drawing does.
CRect CTextDialog::TextRect()
{
    const CRect box = AreaRect();
    const CTextBlock& block = Block();
    if (block.LineCount() == 0 || !KeepsTextOffFrame(m_pFig->m_props.Behavior.low, m_pFig->GetSymbol()))
        return box;
    const int margin = TextFrameMargin(block.GetLine(0).height);
    // Each side moves in by half the slack, but never below zero nor past the frame margin. A box
    // 100 wide with text 80 wide and a margin of 6 moves in min(10,6) = 6 per side, and text wider
    // than its box gets no inset.
    const int dx = std::clamp((box.Width() - block.GetExtent(false).cx) / 2, 0, margin);
    const int dy = std::clamp((box.Height() - block.GetTotalHeight()) / 2, 0, margin);
    return CRect(box.left + dx, box.top + dy, box.right - dx, box.bottom - dy);
}

CPoint CTextDialog::ToLogical(const QPoint& p) const
{
    // The widget is a child of the viewport, so adding its own position turns widget points into
    // client points, and ToPixels subtracts it again.
    return m_pView->ClientPtToLogical(CPoint(p.x() + x(), p.y() + y()));
}

QPoint CTextDialog::ToPixels(const CPoint& logical) const
{
    const CPoint c = m_pView->LogicalPtToClient(logical);
    return QPoint(c.x - x(), c.y - y());
}

int CTextDialog::HitTest(const QPoint& p)
{
    const CPoint pt = ToLogical(p);
    return HitTestPoint(Block(), m_strText, TextRect(), AlignWord(), pt);
}

QRect CTextDialog::CaretRect()
{
    int height = 0;
    const CRect rect = TextRect();
    const unsigned align = AlignWord();
    CPoint top = GetCaretPoint(Block(), m_strText, rect, align, m_nCaret, height);
    if (height <= 0) {
        // An empty text: a caret of the font's height where a line would stand.
        height = std::max(1, std::abs(int(Format().font.lfHeight)));
        // Alignment bits as this code reads them: 2 centres across, else 1 aligns right; 0x20
        // centres vertically, else 0x10 aligns to the bottom.
        top.x = (align & 2) ? (rect.left + rect.right) / 2 : (align & 1) ? rect.right : rect.left;
        top.y = (align & 0x20) ? (rect.top + rect.bottom - height) / 2 : (align & 0x10) ? rect.bottom - height
                                                                                          : rect.top;
    }
    // The caret's height is mapped through the view as well, so it scales with zoom. The caret is
    // always one pixel wide and at least one pixel tall.
    const QPoint a = ToPixels(top), b = ToPixels(CPoint(top.x, top.y + height));
    return QRect(a.x(), a.y(), 1, std::max(1, b.y() - a.y()));
}

void CTextDialog::PlaceOverText(bool keepCaret)
{
    const CRect box = AreaRect();
    CRect client = m_pView->LogicalRectToClient(box);
    client.NormalizeRect();
    // Only the part inside the view is a window: a text area grown far past
    // the view asks for no picture larger than the view.
    const QRect area = QRect(client.left, client.top, std::max(1, client.Width()), std::max(1, client.Height()))
                           .intersected(QRect(QPoint(0, 0), m_pView->viewport()->size()));
    const QRect before = geometry();
    // An area lying wholly outside the viewport still gets a 1x1 window at its corner, so the
    // editor stays alive and keeps the focus.
    setGeometry(area.isEmpty() ? QRect(client.left, client.top, 1, 1) : area);
    // The view's drawing of the figure keeps out of the editor's rectangle;
    // where the editor stood before, the view draws the figure again.
    CRect logical = box;
    logical.NormalizeRect();
    CRect& kept = m_pView->DrawCtx().editorRect;
    // The old on-screen spot is repainted only when the logical rectangle changes. On the first
    // placement the kept rectangle is empty, so there is nothing to repaint.
    if (kept != logical) {
        if (!kept.IsRectEmpty())
            m_pView->InvalidateClient(before);
        kept = logical;
    }
    // A moved or rezoomed window needs a fresh background and a fresh layout.
    m_bBackgroundDirty = true;
    m_pBlock.reset();
    // With keepCaret false, a caret standing on a soft line break is moved past it.
    if (!keepCaret)
        SetCaret(m_nCaret, true);
    update();
}

// ---- painting

void CTextDialog::PaintInto(QImage& image)
{
    // The view's picture under the window is cached and redrawn only when marked dirty or resized.
    // If the view cannot render it, a white background is used instead.
    if (m_bBackgroundDirty || m_background.size() != size()) {
        DiagPrintf("STAT  UpdateBkBm()\n");
        if (!m_pView->RenderAreaToBitmap(geometry(), m_background)) {
            m_background = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
            m_background.fill(Qt::white);
        }
        m_bBackgroundDirty = false;
    }
    // Painting works on a copy, so the cache never holds text, selection or caret.
    image = m_background.copy();
    const TextFormatRec format = Format();
    {
        CPainterDC dc(&image);
        m_pView->OnPrepareDC(dc);
        // The DC is prepared like the view's, then shifted by the window's position so that
        // logical coordinates land inside the window image.
        dc.OffsetViewportOrg(-x(), -y());
        RenderTextRequest r;
        r.textColor = format.color == kNoColor ? 0 : format.color;
        r.block = &Block();
        r.format = &format;
        r.dc = &dc;
        r.text = m_strText;
        r.rect = TextRect();
        r.clip = true;
        const CRect box = AreaRect();
        r.clipRect = &box;
        r.spacing = FigureLineSpacing(*m_pFig);
        RenderFigTextBlock(r);
        dc.Flush();
    }
    QPainter p(&image);
    // XOR with white inverts the colours beneath, so the selection and the caret show in inverse.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const int first = std::min(m_nAnchor, m_nSelEnd), last = std::max(m_nAnchor, m_nSelEnd);
    if (first < last) {
        // One rectangle per line of the range, each point inverted once.
        QRegion region;
        int pos = first;
        while (pos < last) {
            // For each line of the range, the caret is moved for a moment to the line's start and
            // end to get their pixel boxes, and then it is restored. The two boxes bound the
            // line's rectangle.
            const int line = LineOfCharIndex(m_strText, pos);
            const int lineEnd = std::min(last, LineEndCharIndex(m_strText, line));
            const int keep = m_nCaret;
            m_nCaret = pos;
            const QRect a = CaretRect();
            m_nCaret = std::max(pos, lineEnd);
            QRect b = CaretRect();
            m_nCaret = keep;
            if (lineEnd < last && b.right() <= a.left() + 2)
                b.translate(4, 0);   // a selected break shows as a narrow block
            region += QRect(QPoint(a.left(), a.top()), QPoint(std::max(a.left(), b.left() - 1), a.bottom()));
            // Steps over the line's end to the next line's first index; the last line ends the
            // loop.
            pos = lineEnd < last ? lineEnd + 1 : last;
        }
        for (const QRect& r : region)
            p.fillRect(r, Qt::white);
    }
    // The caret is drawn only with the focus and no selection.
    if (m_bCaretShown && hasFocus() && first == last)
        p.fillRect(CaretRect(), Qt::white);
}

QImage CTextDialog::Picture()
{
    QImage image;
    PaintInto(image);
    return image;
}

QPoint CTextDialog::CaretPointAt(int index)
{
    const int keep = m_nCaret;
    // Measures by moving the caret for a moment, clamped to the text, and returns the centre of
    // its box.
    m_nCaret = std::clamp(index, 0, CharCount());
    const QRect r = CaretRect();
    m_nCaret = keep;
    return r.center();
}

void CTextDialog::paintEvent(QPaintEvent*)
{
    QImage image;
    PaintInto(image);
    QPainter p(this);
    p.drawImage(0, 0, image);
}

// ---- mouse

void CTextDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // Closes the editor and goes back to the last select mode.
        m_pView->OnEditorRightClick();
        return;
    }
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint(), (event->modifiers() & Qt::ShiftModifier) != 0);
}

void CTextDialog::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The press timers tell double and triple clicks apart.
    mousePressEvent(event);
}

void CTextDialog::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint());
}

void CTextDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp();
}

void CTextDialog::OnLButtonDown(const QPoint& p, bool shift)
{
    TakeFocus();
    const int interval = QApplication::styleHints()->mouseDoubleClickInterval();
    // Clicks are counted with two timers, each lasting the system's double-click interval. A click
    // near the last one while m_nTimer2 runs selects a word and starts m_nTimer3, and a click
    // while m_nTimer3 runs selects all. Shift-clicks always extend the selection instead.
    if (!shift && m_nTimer3 && Near(p, m_ptLastClick)) {
        killTimer(m_nTimer3);
        m_nTimer3 = 0;
        OnSelectAll();
        return;
    }
    if (!shift && m_nTimer2 && Near(p, m_ptLastClick)) {
        killTimer(m_nTimer2);
        m_nTimer2 = 0;
        m_nTimer3 = startTimer(interval);
        int start = 0, end = 0;
        // The first click of the pair has already put the caret here, so the word is the one under
        // that click.
        GetWordRange(m_strText, m_nCaret, start, end, false, CharCount());
        // A soft break or the end at the word's last position stays out.
        char ch = 0;
        if (end > start && TokenAtCharIndex(m_strText, end - 1, ch) == Mk::SoftLine)
            --end;
        m_nAnchor = start;
        m_nCaret = m_nSelEnd = end;
        update();
        return;
    }
    if (m_nTimer2)
        killTimer(m_nTimer2);
    // Each plain click restarts the double-click window from this point.
    m_nTimer2 = startTimer(interval);
    m_ptLastClick = p;
    MoveCaret(HitTest(p), shift);
    m_bMouseSelecting = true;
}

void CTextDialog::OnMouseMove(const QPoint& p)
{
    if (!m_bMouseSelecting)
        return;
    const int at = HitTest(p);
    // Moving only on a change of index avoids a repaint for every pixel the mouse moves.
    if (at != m_nCaret)
        MoveCaret(at, true);
}

void CTextDialog::OnLButtonUp()
{
    m_bMouseSelecting = false;
}

void CTextDialog::timerEvent(QTimerEvent* event)
{
    // Clearing the id ends the double- or triple-click window. Qt timers repeat, so each one is
    // killed on its first tick.
    if (event->timerId() == m_nTimer2)
        m_nTimer2 = 0;
    else if (event->timerId() == m_nTimer3)
        m_nTimer3 = 0;
    killTimer(event->timerId());
}

// ---- focus

void CTextDialog::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
    // The flag lets exactly one focus loss pass without closing, and it is used up here.
    if (m_bKeepOpen) {
        m_bKeepOpen = false;
        return;
    }
    // The font-name and font-size boxes of the format bar take the focus
    // to change the format of the selection.
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        // The focus is still inside the editor.
        if (w == this)
            return;
        const int id = w->property("commandId").toInt();
        if (id == 32775 || id == 32776)
            return;
    }
    // Popups such as context menus take the focus only for a while.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    // The modeless Find and Replace dialog works on the open editor.
    if (const QWidget* active = QApplication::activeWindow(); active && active->property("keepsTextEditorOpen").toBool())
        return;
    // Any other loss of focus makes the view close the editor.
    m_pView->OnEditorFocusLost();
}
