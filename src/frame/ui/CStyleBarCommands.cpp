// What the style bar does with its controls' commands, the style chosen
// elsewhere, the wheel, its menu and the Ctrl-drag between two buttons.
#include "frame/ui/CStyleBar.h"

#include "controls/CDlgCommandEvent.h"
#include "controls/CStyleButtons.h"
#include "core/Settings.h"
#include "core/UIMode.h"
#include "document/CKavoDoc.h"
#include "editing/GestureRules.h"
#include "frame/StyleBarSwap.h"
#include "frame/ui/CStyleBarSlotButton.h"
#include "platform/Ansi.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWheelEvent>

namespace {

// True when id is one of the kStyleCmdCount consecutive command ids starting at first, so that id
// - first is then a style index of that range.
bool InRange(int id, int first)
{
    return id >= first && id < first + kStyleCmdCount;
}

// Packs base + index into the low word and a zero notification code into the high word, the shape
// the frame receives from a button click; base 100 with index 5 gives low word 105, high word 0.
DWORD StyleCommand(int base, int index)
{
    return MAKELONG(WORD(base + index), 0);
}

// A string id with no resource text yields an empty QString instead of handing a null pointer on.
QString ResText(int id)
{
    const char* text = FindResString(UINT(id));
    return AnsiToQString(text ? text : "");
}

} // namespace

// Rows are tried in order and the first control id that matches decides. A button id becomes a
// button index by subtracting the row's firstButtonId, and only buttons actually created count. An
// empty button (style -1), an empty combo or a picker without a selection pass the command through
// unchanged.
DWORD CKavoStyleBar::RewriteCommand(DWORD wParam) const
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    for (const auto& row : m_rows) {
        const StyleRowSpec& spec = row->Spec();
        const int button = id - spec.firstButtonId;
        if (button >= 0 && button < row->ButtonsCreated()) {
            const int style = row->Button(button)->StyleIndex();
            return style >= 0 ? StyleCommand(spec.commandBase, style) : wParam;
        }
        if (id == spec.comboId) {
            // Whatever the notification: a selection names the style.
            const QComboBox* combo = row->Combo();
            if (combo && combo->currentIndex() >= 0)
                return StyleCommand(spec.commandBase, combo->currentData().toInt());
            return wParam;
        }
        // Only the picker's notification 0 names a style; its other notifications go on as they
        // came.
        if (id == spec.pickerId && code == 0) {
            const int index = row->PickerSelection();
            return index >= 0 ? StyleCommand(spec.commandBase, index) : wParam;
        }
    }
    // No row owns the id, as for a scroll bar's id, so the command is left as it is.
    return wParam;
}

bool CKavoStyleBar::event(QEvent* event)
{
    // Command events from the bar's child controls end here and never reach QWidget::event.
    if (event->type() == CDlgCommandEvent::EventType()) {
        SendFromControl(static_cast<CDlgCommandEvent*>(event)->WParam());
        return true;
    }
    return QWidget::event(event);
}

void CKavoStyleBar::SendFromControl(DWORD wParam)
{
    // Picker highlight notifications never reach the frame. They only update the matching row's
    // combo box and the status bar, and the picker is found by its id in the low word.
    if (HIWORD(wParam) == CDropPaletteButton::kHighlightNotify) {
        for (auto& row : m_rows)
            if (row->Spec().pickerId == LOWORD(wParam))
                OnPickerHighlight(*row);
        return;
    }
    // Whatever the control, the command goes on to the frame: rewritten to
    // a style's command when it names one, else as it came.
    const DWORD command = RewriteCommand(wParam);
    if (sendCommand)
        sendCommand(command);
}

void CKavoStyleBar::OnPickerHighlight(CStyleButtonRow& row)
{
    // While the palette is open the row's combo box and the status bar
    // tell which style the pointer is over; leaving the cells puts the
    // combo box back.
    const WORD value = row.Picker() ? row.Picker()->GetSelectedId() : CDropPaletteButton::kNone;
    // The pointer is off every cell: the combo box goes back to the selection FillComboBox
    // remembered, and the status bar gets an empty name.
    if (value == CDropPaletteButton::kNone) {
        if (QComboBox* combo = row.Combo())
            combo->setCurrentIndex(row.RememberedComboSel());
        const std::string empty;
        ShowItemInfoInStatusBar(&empty, nullptr);
        return;
    }
    const CStyle* style = StyleOf(row.Spec().kind, m_pDoc, value);
    // An unknown index or a style without a name leaves the combo box and the status bar as they
    // were.
    if (!style || style->m_strName.empty())
        return;
    // findData gives -1 when the style is not listed, which clears the combo box's shown
    // selection.
    if (QComboBox* combo = row.Combo())
        combo->setCurrentIndex(combo->findData(int(value)));
    ShowItemInfoInStatusBar(&style->m_strName, &style->Description);
}

// The order matters: ScrollToShow must run before FindButton, or a style scrolled out of view has
// no button to press. Every other button in all three rows is then released, and only this row's
// combo box keeps a name; the others show none.
void CKavoStyleBar::MarkStyle(StyleBarRowKind kind, int style)
{
    CStyleButtonRow& row = Row(kind);
    row.SelectInPicker(style);
    row.ScrollToShow(style);
    if (CStyleBarSlotButton* b = row.Button(row.FindButton(style)))
        b->Press();
    for (auto& other : m_rows)
        for (int i = 0; i < other->ButtonsCreated(); ++i)
            if (other.get() != &row || other->Button(i)->StyleIndex() != style)
                other->Button(i)->Release();
    for (auto& other : m_rows)
        other->SelectInCombo(m_pDoc, other.get() == &row ? style : -1);
}

// The id is tested against the figure, label and connector ranges in that order, and only while a
// document is active.
void CKavoStyleBar::SelectStyleCommand(int id)
{
    int kind = -1;
    int base = 0;
    if (m_pDoc) {
        if (InRange(id, kFigStyleCmdFirst))
            kind = kFigureRow, base = kFigStyleCmdFirst;
        else if (InRange(id, kLblStyleCmdFirst))
            kind = kLabelRow, base = kLblStyleCmdFirst;
        else if (InRange(id, kConStyleCmdFirst))
            kind = kConnectorRow, base = kConStyleCmdFirst;
    }
    // An id in range whose style the library lacks is treated like 0: nothing is marked.
    if (kind >= 0 && Row(StyleBarRowKind(kind)).IsStyleOfKind(*m_pDoc, id - base)) {
        MarkStyle(StyleBarRowKind(kind), id - base);
        return;
    }
    // Every row clears its combo box, its picker sample and its pressed buttons.
    for (auto& row : m_rows) {
        row->SelectInCombo(m_pDoc, -1);
        row->SelectInPicker(-1);
        row->ReleaseButtons();
    }
}

// The layout is reloaded only while a document exists. Rebuild runs with both flags false, and the
// two styles' buttons are redrawn afterwards if the rebuilt rows still show them.
void CKavoStyleBar::OnLayoutChanged(StyleBarRowKind kind, int styleA, int styleB)
{
    if (m_pDoc)
        Row(kind).LoadLayout(*m_pDoc);
    Rebuild(false, false);
    Row(kind).InvalidateStyle(styleA);
    Row(kind).InvalidateStyle(styleB);
}

// A Ctrl-release swaps two styles only when a document is active, the UI mode is the row's own,
// and the row's kind has a current style. The release must also land on another button of the same
// row that shows a different style the library holds.
void CKavoStyleBar::OnButtonUp(CStyleBarSlotButton* button, QWidget* under, Qt::KeyboardModifiers mods)
{
    CStyleButtonRow& row = Row(button->Kind());
    if (!(mods & Qt::ControlModifier) || !m_pDoc || g_nUIMode != row.Spec().uiMode)
        return;
    const int current = row.CurrentStyle(*m_pDoc);
    if (current == -1 || !row.IsMyButton(under))
        return;
    const int other = static_cast<CStyleBarSlotButton*>(under)->StyleIndex();
    if (other == current || !row.IsStyleOfKind(*m_pDoc, other))
        return;
    // Connector rows use the connector swap.
    const bool swapped = button->Kind() == kConnectorRow ? SwapConStylesOnBar(*m_pDoc, current, other)
                                                         : SwapFigStylesOnBar(*m_pDoc, current, other);
    if (!swapped)
        return;
    // The buttons are made anew: the one that had the mouse goes once its
    // event is over.
    OnLayoutChanged(button->Kind(), current, other);
    // Once the rows are rebuilt, UI mode 2 is entered with the command of the style that was
    // current before the swap.
    EnterUIMode(2, row.Spec().commandBase + current);
}

// The first row whose created button contains the point wins. An empty button still returns true,
// with style -1.
bool CKavoStyleBar::StyleAtPoint(const QPoint& screen, StyleBarRowKind& kind, int& style) const
{
    for (int r = 0; r < kStyleBarRows; ++r)
        if (m_rows[size_t(r)]->ButtonHitTest(screen, style) >= 0) {
            kind = StyleBarRowKind(r);
            return true;
        }
    style = -1;
    return false;
}

bool CKavoStyleBar::OnMouseWheel(const QPoint& screen, int code)
{
    // Only line and page codes scroll; any other code is refused.
    if (code < kScrollLineUp || code > kScrollPageDown)
        return false;
    // The hit area spans the bar's full width, from the first button's top to the last button's
    // bottom, so a wheel over the row's scroll bar counts too. Scrolling keeps the marked style
    // pressed.
    for (auto& row : m_rows) {
        if (!row->Scrolls() || row->ButtonsCreated() == 0)
            continue;
        const QRect first = row->ButtonRect(0);
        const QRect last = row->ButtonRect(row->ButtonsCreated() - 1);
        const QRect area(QPoint(mapToGlobal(QPoint(0, 0)).x(), first.top()), QPoint(mapToGlobal(QPoint(width(), 0)).x(), last.bottom()));
        if (!area.contains(screen))
            continue;
        row->Scroll(code, 0, row->MarkedStyle());
        return true;
    }
    return false;
}

void CKavoStyleBar::wheelEvent(QWheelEvent* event)
{
    // The same codes as the view's wheel: a notch a line, two at once a page.
    const int code = WheelScrollCode(event->angleDelta().y());
    // A wheel the rows do not take goes to QWidget's handler.
    if (code < 0 || !OnMouseWheel(event->globalPosition().toPoint(), code))
        QWidget::wheelEvent(event);
}

void CKavoStyleBar::contextMenuEvent(QContextMenuEvent* event)
{
    OpenMenu(event->globalPos());
}

bool CKavoStyleBar::eventFilter(QObject* watched, QEvent* event)
{
    // The scroll bar and the combo box have menus of their own, or none:
    // on the bar, every control's right click is the bar's.
    if (event->type() == QEvent::ContextMenu && watched != this) {
        OpenMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Any active text editor is closed before the menu opens. The three checkable items reflect the
// current settings. Cancelling the menu returns no action, so nothing is sent; a chosen item sends
// its command with a zero high word.
void CKavoStyleBar::OpenMenu(const QPoint& screen)
{
    CloseActiveTextEditor();
    QMenu menu(this);
    const struct {
        int text, command;
        bool checked;
    } items[] = {{849, 32826, ShowStdToolBar != 0}, {847, 32824, ShowPropertyBar != 0}, {848, 32825, !CollapsedStyleBar}};
    for (const auto& item : items) {
        QAction* a = menu.addAction(ResText(item.text));
        a->setCheckable(true);
        a->setChecked(item.checked);
        a->setData(item.command);
    }
    menu.addSeparator();
    menu.addAction(ResText(846))->setData(32823);
    QAction* chosen = menu.exec(screen + QPoint(2, 2));
    if (chosen && sendCommand)
        sendCommand(MAKELONG(WORD(chosen->data().toInt()), 0));
}
