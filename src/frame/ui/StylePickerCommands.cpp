/*
 * Gives the three style-picker toolbar commands their handlers and builds their toolbar controls.
 * The command handler reads the picker's selected cell and enters UI mode 2 with the kind's base
 * command plus that index. The update handler hands the active document to the picker. Each
 * control made here gets an action if none exists. Choosing a style triggers that action, which
 * runs the registered handler. A HighlightListener on the picker's bar shows the style under the
 * pointer in the status bar.
 */
#include "frame/ui/StylePickerCommands.h"

#include "controls/CDlgCommandEvent.h"
#include "controls/CStyleButtons.h"
#include "core/Trace.h"
#include "core/UIMode.h"
#include "document/CKavoDoc.h"
#include "dialogs/CChooseStyleDlg.h"
#include "frame/ui/CCommandRegistry.h"
#include "frame/ui/CCustomToolBar.h"
#include "frame/ui/CMainFrame.h"

#include "platform/ui/DlgItems.h"

#include <QAction>

namespace {

constexpr int kPickerCommands[] = {36565, 36566, 36567};

StylePickKind KindOf(int command)
{
    // Any command other than the first two maps to Label.
    return command == 36565 ? StylePickKind::Figure : command == 36566 ? StylePickKind::Connector : StylePickKind::Label;
}

// The status bar names the style under the pointer in a picker's palette,
// with its description; it empties when the pointer is over no style.
// Label styles are kept with the figure styles.
void ShowHighlightedStyle(const CStylePickerButton& picker)
{
    const WORD value = picker.GetSelectedId();
    // An empty name with a null description clears the status bar.
    if (value == CDropPaletteButton::kNone) {
        const std::string empty;
        ShowItemInfoInStatusBar(&empty, nullptr);
        return;
    }
    CKavoDoc* doc = picker.GetDocument();
    if (!doc)
        return;
    const CStyle* style = picker.Kind() == StylePickKind::Connector
                              ? static_cast<const CStyle*>(doc->GetConStyles()->GetAt(value))
                              : doc->GetFigStyles()->GetAt(value);
    // A value with no style in the list leaves the status bar unchanged.
    if (style)
        ShowItemInfoInStatusBar(&style->m_strName, &style->Description);
}

// A picker tells the bar it sits on when the highlighted cell changes; this
// listens there for its own picker.
class HighlightListener : public QObject {
public:
    // Parented to the picker, so the listener is deleted with it.
    explicit HighlightListener(CStylePickerButton* picker) : QObject(picker), m_picker(picker)
    {
        // The filter goes on the bar because the notification is sent there. A picker with no
        // parent gets no filter, so its highlights never reach the status bar.
        if (QWidget* bar = picker->parentWidget())
            bar->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != CDlgCommandEvent::EventType())
            return false;
        const auto* command = static_cast<CDlgCommandEvent*>(event);
        // Every picker on a bar sees the same events, so the control id keeps each listener to its
        // own picker. Returning true stops the bar from handling the event as well.
        if (command->ControlId() != GetDlgCtrlID(m_picker) || command->Code() != CDropPaletteButton::kHighlightNotify)
            return false;
        ShowHighlightedStyle(*m_picker);
        return true;
    }

private:
    CStylePickerButton* m_picker;
};

} // namespace

void RegisterStylePickerCommands(CCommandRegistry& commands, CMainFrame& frame)
{
    // Every later style-choice request that goes through this seam opens the Choose Style dialog.
    GetStyleChoiceSeams().runDialog = [](StyleChoiceRequest& request) { return RunChooseStyleDlg(request); };
    for (int id : kPickerCommands) {
        commands.SetHandler(id, [&frame, id] {
            auto* picker = qobject_cast<CStylePickerButton*>(frame.GetBarControlForCmd(id));
            // Without a picker on the bar, or with no cell selected (GetCurSel below 0), the
            // command does nothing.
            if (!picker || picker->GetCurSel() < 0)
                return;
            // For example, selected cell 3 gives StyleCommandBase(kind) + 3.
            EnterUIMode(2, StyleCommandBase(KindOf(id)) + picker->GetCurSel());
        });
        // Each update gives the picker the current document, so switching documents retargets it.
        // With a document open it also reselects the default cell.
        commands.SetUpdate(id, [&frame, id](CmdUI& ui) {
            CKavoDoc* doc = frame.GetActiveDocument();
            ui.Enable(doc != nullptr);
            if (auto* picker = qobject_cast<CStylePickerButton*>(frame.GetBarControlForCmd(id))) {
                picker->setEnabled(doc != nullptr);
                picker->SetDocument(doc);
                if (doc)
                    picker->SelectDefault();
            }
        });
    }
}

QWidget* MakeStylePickerControl(unsigned command, CCommandRegistry& commands, QWidget* parent)
{
    CStylePickerButton* picker = MakeToolBarStylePicker(command, parent);
    if (!picker)
        return nullptr;
    // An existing action is reused, so rebuilding the bar adds no duplicate. The connection below
    // ends when the picker is deleted.
    if (!commands.Action(int(command)))
        commands.Add(int(command), ToolBarTipText(command).toStdString());
    QObject::connect(picker, &CStylePickerButton::styleChosen, picker, [&commands, command] {
        if (QAction* action = commands.Action(int(command)))
            action->trigger();
    });
    new HighlightListener(picker);
    return picker;
}
