// The Customize sheet's mouse handling: the application-wide filter that
// takes mouse input outside the sheet, and the drags that move, add and
// remove toolbar buttons.
#include "frame/ui/CCustomizeSheet.h"

#include "core/HelpRequest.h"
#include "core/MsgBox.h"
#include "frame/CustomizeEdits.h"
#include "frame/ui/CCustomToolBar.h"
#include "frame/ui/CCustomizePages.h"
#include "frame/ui/CCustomizeStyleBarLink.h"
#include "frame/ui/CIconListBoxes.h"
#include "frame/ui/CMainFrame.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QTabWidget>
#include <QWhatsThis>

namespace {
// The selection frame of a toolbar button: two nested one-pixel frames
// inverted over the bar, drawn on a child that lies over the bar's items.
class CSelectionFrame : public QWidget {
public:
    // The frame covers the whole bar and draws only the rings around one button.
    explicit CSelectionFrame(QWidget* bar) : QWidget(bar)
    {
        // Presses pass through the frame to the bar beneath it and so reach the sheet's filter.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName("customizeSelection");
        setGeometry(bar->rect());
    }
    void Show(const QRect& button)
    {
        m_button = button;
        // The geometry is taken again from the parent, so a bar that changed size since the frame
        // was made is still covered.
        setGeometry(parentWidget()->rect());
        // Raised above the bar's item widgets so that the rings show on top of them.
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The button's rectangle less its last row and column, shrunk by
        // one and by two: the inverting colour turns the button face into
        // the dark shadow.
        const QPalette& pal = QGuiApplication::palette();
        // Pixels are XORed with face ^ dark, and face ^ (face ^ dark) = dark, so button-face
        // pixels turn into the shadow colour. The | 0xFF000000 sets the alpha to opaque.
        const QRgb face = pal.color(QPalette::Button).rgb(), dark = pal.color(QPalette::Shadow).rgb();
        QPainter p(this);
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // The button's rectangle less its last row and column; the two rings lie one and two
        // pixels inside it.
        const QRect outer(m_button.left(), m_button.top(), m_button.width() - 1, m_button.height() - 1);
        // (the rectangle is in the coordinates of the bar it lies over)
        for (const QRect& r : {outer.adjusted(1, 1, -1, -1), outer.adjusted(2, 2, -2, -2)}) {
            QRegion frame(r);
            // Subtracting the rectangle shrunk by one leaves a ring one pixel wide.
            frame -= r.adjusted(1, 1, -1, -1);
            for (const QRect& part : frame)
                p.fillRect(part, QColor::fromRgb((face ^ dark) | 0xFF000000u));
        }
    }

private:
    QRect m_button;
};

bool IsMouseEvent(QEvent::Type type)
{
    // ContextMenu counts as a mouse event here so that right-click menus are caught too.
    switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// The font-size and zoom boxes can be typed in: moves over them are kept
// from them while customizing, so that a drag across them selects no text.
bool OverEditableCombo(QWidget* target)
{
    // The walk up the parents stops at the toolbar, so only widgets inside a bar can match a
    // command id.
    for (QWidget* w = target; w; w = w->parentWidget()) {
        const int command = w->property("commandId").toInt();
        if (command == 32776 || command == 32779)
            return true;
        if (qobject_cast<CCustomToolBar*>(w))
            break;
    }
    return false;
}
} // namespace

bool CCustomizeSheet::eventFilter(QObject* watched, QEvent* event)
{
    // The title bar's help button on the sheet shows the sheet's help topic instead of What's This
    // mode.
    if (watched == this && event->type() == QEvent::EnterWhatsThisMode) {
        QWhatsThis::leaveWhatsThisMode();
        ShowContextHelp(kCustomizeHelpTopic);
        return true;
    }
    // The filter sits on the application, so it sees every object's events. Only widgets' mouse
    // events are considered.
    if (!watched->isWidgetType() || !IsMouseEvent(event->type()))
        return false;
    auto* target = static_cast<QWidget*>(watched);
    // During a drag the sheet has the mouse wherever it goes.
    if (m_bCapture) {
        if (event->type() == QEvent::ContextMenu)
            return true;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint screen = mouse->globalPosition().toPoint();
        if (event->type() == QEvent::MouseMove)
            OnMouseMove(screen);
        else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            OnLButtonUp(screen);
        // Every event is swallowed during capture, including presses and other buttons.
        return true;
    }
    // Another window holding the mouse (an open list or menu) keeps it.
    if (QWidget::mouseGrabber() || QApplication::activePopupWidget())
        return false;
    // The sheet's own controls (tabs, lists, buttons) work as usual.
    if (target->window() == this)
        return false;
    // ContextMenu is tested first because it is not a QMouseEvent, and the cast below would be
    // wrong for it. Events over a style row's combo pass through.
    if (event->type() != QEvent::ContextMenu
        && CustOverStyleRowCombo(m_frame, static_cast<QMouseEvent*>(event)->globalPosition().toPoint()))
        return false;
    return FilterOutside(target, event);
}

bool CCustomizeSheet::FilterOutside(QWidget* target, QEvent* event)
{
    // Right-click menus outside the sheet never open while it exists.
    if (event->type() == QEvent::ContextMenu)
        return true;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint screen = mouse->globalPosition().toPoint();
    switch (event->type()) {
    case QEvent::MouseMove:
        OnMouseMove(screen);
        // Hovering still shows on the toolbars; nothing else sees the mouse.
        return !(m_frame && m_frame->ToolBarAtPoint(screen) && !OverEditableCombo(target));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (mouse->button() == Qt::LeftButton)
            OnLButtonDown(screen);
        else if (mouse->button() == Qt::RightButton && m_frame)
            m_frame->activateWindow();
        // The other buttons are not the sheet's: they go where they went.
        return mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton)
            OnLButtonUp(screen);
        return mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton;
    default:
        return true;
    }
}

bool CCustomizeSheet::InClientArea(const QPoint& screen) const
{
    // The sheet's whole widget rectangle in screen coordinates.
    return QRect(mapToGlobal(QPoint(0, 0)), size()).contains(screen);
}

void CCustomizeSheet::OnLButtonDown(const QPoint& screen)
{
    // Recorded so that a later move outside the sheet can start a drag only after a press.
    m_bButtonDown = true;
    if (!InClientArea(screen)) {
        // The press itself is swallowed, so the main window is activated here.
        if (m_frame)
            m_frame->activateWindow();
        CCustomToolBar* bar = m_frame ? m_frame->ToolBarAtPoint(screen) : nullptr;
        const unsigned command = bar ? bar->CommandAtPoint(screen) : 0;
        // The press only selects the button; the move drag begins on the first mouse move, in
        // OnMouseMove.
        if (command) {
            ShowToolSelection(false);
            m_selBar = bar;
            m_selCmd = command;
            ShowToolSelection(true);
            return;
        }
        // Off every toolbar, the press may still be on the style bar's grip or on one of its
        // buttons.
        if (!bar)
            StyleBarDown(screen);
        return;
    }
    // Of all the pages, only the Commands and Styles pages start drags.
    if (GetActiveIndex() == kCommands)
        StartCommandDrag(screen);
    else if (GetActiveIndex() == kStyles)
        StartStyleDrag(screen);
}

// A press on the Commands list: the current command is dragged, moved when a
// bar holds it already, else added.
void CCustomizeSheet::StartCommandDrag(const QPoint& screen)
{
    CCmdIconListBox* list = m_cmds->Commands();
    // The press has to fall inside the list, and an item must be current.
    if (!list || !list->currentItem()
        || !QRect(list->mapToGlobal(QPoint(0, 0)), list->size()).contains(screen))
        return;
    const unsigned command = unsigned(list->ItemData(list->currentRow()));
    m_bFromList = true;
    // A command that a bar already holds becomes a move of that bar's button, not a second copy.
    if (CCustomToolBar* bar = m_frame ? m_frame->FindToolBarWithCmd(int(command)) : nullptr) {
        ShowToolSelection(false);
        m_selBar = bar;
        m_selCmd = command;
        ShowToolSelection(true);
        m_bMovingTool = true;
    } else {
        m_bAddingCmd = true;
        m_addCmd = command;
    }
    // A list drag captures at once, unlike a bar press, which waits for a move.
    m_bCapture = true;
    UpdateToolTarget(screen);
}

void CCustomizeSheet::BeginToolMove()
{
    m_bMovingTool = true;
    m_bCapture = true;
    SetDragCursor(Qt::DragMoveCursor);
}

void CCustomizeSheet::OnMouseMove(const QPoint& screen)
{
    if (m_bMovingTool || m_bAddingCmd) {
        UpdateToolTarget(screen);
        return;
    }
    // StyleBarMove handles style drags and grip resizing; when it does, nothing else runs for this
    // move.
    if (StyleBarMove(screen))
        return;
    // Without a press, or inside the sheet, a move starts nothing.
    if (!m_bButtonDown || InClientArea(screen))
        return;
    if (m_selBar) {
        BeginToolMove();
        UpdateToolTarget(screen);
    } else if (m_bCursorSet) {
        // Off the width grip again: the normal arrow.
        QGuiApplication::restoreOverrideCursor();
        m_bCursorSet = false;
    }
}

// FindDropTarget yields the bar and insertion index under the point, or a null bar when the point
// is off the bars.
void CCustomizeSheet::UpdateToolTarget(const QPoint& screen)
{
    CCustomToolBar* bar = nullptr;
    int index = -1;
    if (m_frame)
        m_frame->FindDropTarget(screen, bar, index);
    // The mark is redrawn only when the target changes. The old mark is erased by drawing it again
    // at its old place.
    if (bar != m_targetBar || index != m_nTargetIndex) {
        DrawToolBeam(false);
        m_targetBar = bar;
        m_nTargetIndex = index;
        DrawToolBeam(true);
    }
    // Off the bars the cursor shows the forbidden sign, though a bar drag dropped there removes
    // the button.
    if (!bar)
        SetDragCursor(Qt::ForbiddenCursor);
    else
        SetDragCursor(m_bAddingCmd ? Qt::DragCopyCursor : Qt::DragMoveCursor);
}

// No mark where the drop would leave the button where it is.
void CCustomizeSheet::DrawToolBeam(bool draw)
{
    if (!draw) {
        if (m_beamBar)
            m_beamBar->DrawDropBeam(m_nBeamIndex);
        m_beamBar = nullptr;
        m_nBeamIndex = -1;
        return;
    }
    if (!m_targetBar || m_nTargetIndex < 0)
        return;
    // For a button at own=2, targets 2 and 3 leave it in place and show no mark. These are also
    // the targets that DropBesideItself treats as separator edits.
    if (m_bMovingTool && m_targetBar == m_selBar) {
        const int own = m_selBar->Buttons().IndexOf(m_selCmd);
        if (m_nTargetIndex == own || m_nTargetIndex == own + 1)
            return;
    }
    m_beamBar = m_targetBar;
    m_nBeamIndex = m_nTargetIndex;
    m_beamBar->DrawDropBeam(m_nBeamIndex);
}

void CCustomizeSheet::OnLButtonUp(const QPoint& screen)
{
    // Any style selection is hidden at every release.
    ShowStyleSelection(false);
    if (m_bMovingStyle || m_bAddingStyle) {
        // The target is read again at the release point so that the drop uses the final position.
        // The mark is erased before the lists change.
        UpdateStyleTarget(screen);
        DrawStyleBeam(false);
        DropStyleButton();
    } else if (m_bMovingTool || m_bAddingCmd) {
        UpdateToolTarget(screen);
        DrawToolBeam(false);
        DropToolButton();
    }
    // Every release ends the drag and the capture, whatever the drop did.
    ClearDragState();
}

void CCustomizeSheet::DropToolButton()
{
    CustomizeDrop result = CustomizeDrop::Unchanged;
    CCustomToolBar* from = m_selBar;
    CCustomToolBar* to = m_targetBar;
    if (m_bAddingCmd) {
        // A new command dropped off the bars is simply dropped.
        if (!to)
            return;
        result = AddToolBarCommand(to->EditButtons(), m_addCmd, m_nTargetIndex);
    } else if (from) {
        // If the command is no longer on the bar, IndexOf's result makes DropToolBarButton return
        // Unchanged.
        const int d = from->Buttons().IndexOf(m_selCmd);
        // A move that began in the Commands list may not edit separators or remove the button.
        result = DropToolBarButton(from->EditButtons(), d, to ? &to->EditButtons() : nullptr, m_nTargetIndex,
                                   !m_bFromList);
    }
    switch (result) {
    case CustomizeDrop::Changed:
        // The selection frame belongs to the old layout: off before rebuilding.
        ShowToolSelection(false);
        if (from)
            from->Rebuild();
        // When the source and target are the same bar, it is rebuilt only once.
        if (to && to != from)
            to->Rebuild();
        break;
    case CustomizeDrop::OnlyButton:
        MsgBoxPrintf(MB_ICONEXCLAMATION,
                     "Cannot remove toolbar control.  Toolbars must always have at least one control.");
        break;
    case CustomizeDrop::BarFull:
        MsgBoxPrintf(MB_ICONEXCLAMATION, "Cannot add another control to this toolbar.");
        break;
    case CustomizeDrop::Unchanged:
        break;
    }
}

namespace {
void ShowSelectionFrame(QWidget* over, const QRect& rect, bool show)
{
    if (!over)
        return;
    // One frame per bar is found by its object name, made on first use and reused after that.
    auto* frame = over->findChild<QWidget*>("customizeSelection", Qt::FindDirectChildrenOnly);
    if (!show) {
        if (frame)
            frame->hide();
        return;
    }
    // With an empty rectangle no frame is made or moved.
    if (rect.isEmpty())
        return;
    if (!frame)
        frame = new CSelectionFrame(over);
    static_cast<CSelectionFrame*>(frame)->Show(rect);
}
} // namespace

void CCustomizeSheet::ShowToolSelection(bool show)
{
    if (!m_selBar)
        return;
    // When hiding, no button is looked up and an empty rectangle is passed.
    QWidget* button = show ? m_selBar->ItemWidget(m_selBar->Buttons().IndexOf(m_selCmd)) : nullptr;
    ShowSelectionFrame(m_selBar, button ? button->geometry() : QRect(), show);
}

void CCustomizeSheet::ShowStyleSelection(bool show)
{
    QWidget* bar = CustStyleBar(m_frame);
    if (!bar || m_nSelRow < 0)
        return;
    // The button's screen rectangle is mapped into the style bar's coordinates, which is where the
    // frame draws.
    const QRect screen = show ? CustStyleButtonRect(m_frame, m_nSelRow, m_nSelStyle) : QRect();
    ShowSelectionFrame(bar, QRect(bar->mapFromGlobal(screen.topLeft()), screen.size()), show);
}

void CCustomizeSheet::SetDragCursor(Qt::CursorShape shape)
{
    // Qt stacks override cursors, so changing the current one keeps a single entry that one
    // restore undoes.
    if (m_bCursorSet)
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
    m_bCursorSet = true;
}

void CCustomizeSheet::ClearDragState()
{
    // The marks and frames are erased first because they rely on m_beamBar and m_selBar, which are
    // cleared below.
    DrawToolBeam(false);
    DrawStyleBeam(false);
    ShowToolSelection(false);
    ShowStyleSelection(false);
    if (m_bCursorSet)
        QGuiApplication::restoreOverrideCursor();
    m_bCursorSet = false;
    // All the drag flags go together, so IsDragging reports false afterwards.
    m_bResizing = m_bMovingTool = m_bMovingStyle = m_bAddingCmd = m_bAddingStyle = false;
    m_bButtonDown = m_bFromList = m_bCapture = false;
    m_targetBar = nullptr;
    m_nTargetIndex = -1;
    m_selBar = nullptr;
    m_selCmd = 0;
    m_addCmd = 0;
    m_nSelRow = m_nSelStyle = m_nStyleRow = m_nStyleTarget = m_nAddStyle = -1;
}
