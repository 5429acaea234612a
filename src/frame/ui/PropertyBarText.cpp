#include "frame/ui/PropertyBarText.h"

#include "core/Trace.h"
#include "document/CKavoDoc.h"
#include "editing/TextFormatCommands.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/CTextDialog.h"
#include "frame/ui/CCommandRegistry.h"
#include "frame/ui/CCustomToolBar.h"
#include "platform/Ansi.h"
#include "richtext/MarkupBuilder.h"
#include "richtext/MarkupQueries.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>

#include <utility>

namespace {
constexpr unsigned kFontFamilyBox = 32775, kFontSizeBox = 32776;
constexpr int kSubscript = 36556, kSuperscript = 36557;
constexpr int kLeftGuillemet = 32795, kRightGuillemet = 32796;
constexpr unsigned kHAlignGroup = 0x07, kVAlignGroup = 0x70;

// The six alignment buttons and the alignment each sets.
struct AlignCommand {
    int id;
    unsigned bits, group;
};
constexpr AlignCommand kAlignCommands[] = {
    {36505, 4, kHAlignGroup},  {36506, 2, kHAlignGroup},  {36507, 1, kHAlignGroup},
    {36508, 64, kVAlignGroup}, {36509, 32, kVAlignGroup}, {36510, 16, kVAlignGroup},
};

constexpr const char* kFontBoxFocusName = "fontBoxFocus";

// Text edited in place stays open while a font box has the focus, so that
// the face or size chosen there goes to it. The box remembers that the
// editor was open when it took the focus (the edit then counts as changed).
// A choice clears that and hands the keyboard back to the editor; the box
// losing the focus with it still set means the user went elsewhere without
// choosing, and the editor closes, wherever the focus went.
class FontBoxFocus : public QObject {
public:
    FontBoxFocus(QComboBox* box, ActiveViewFn activeView) : QObject(box), m_activeView(std::move(activeView))
    {
        setObjectName(kFontBoxFocusName);
        box->installEventFilter(this);
    }

    static FontBoxFocus* Of(const QComboBox* box)
    {
        return box ? static_cast<FontBoxFocus*>(box->findChild<QObject*>(kFontBoxFocusName, Qt::FindDirectChildrenOnly))
                   : nullptr;
    }

    // After a choice in the box: the keyboard goes back to the text being
    // edited when the box took it from there.
    void ReturnToEditor()
    {
        CKavoView* view = m_activeView ? m_activeView() : nullptr;
        CTextDialog* editor = view ? view->TextEditor() : nullptr;
        if (m_bEditorOpen && editor) {
            m_bEditorOpen = false;
            editor->TakeFocus();
        }
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
            return false;
        // The box's own list taking the focus and giving it back changes nothing.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            return false;
        CKavoView* view = m_activeView ? m_activeView() : nullptr;
        CTextDialog* editor = view ? view->TextEditor() : nullptr;
        if (event->type() == QEvent::FocusIn) {
            if (editor) {
                editor->MarkChanged();
                m_bEditorOpen = true;
            }
            return false;
        }
        // The focus going to the box's own list (a window of its own) is
        // not leaving the box.
        if (Within(QApplication::focusWidget(), static_cast<QWidget*>(parent())))
            return false;
        if (std::exchange(m_bEditorOpen, false) && editor)
            view->CloseTextEditor();
        return false;
    }

    static bool Within(const QWidget* widget, const QWidget* owner)
    {
        for (; widget; widget = widget->parentWidget())
            if (widget == owner)
                return true;
        return false;
    }

private:
    ActiveViewFn m_activeView;
    bool m_bEditorOpen = false;
};

// The face or size goes to the text being edited, else to the first target
// of the text commands; then the keyboard goes back to the editor.
void ApplyFontBox(const ActiveViewFn& activeView, QComboBox* box, const FormatRequest& request,
                  const FontChoice& choice)
{
    CKavoView* view = activeView ? activeView() : nullptr;
    CKavoDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    if (CTextDialog* editor = view->TextEditor())
        editor->ApplyFormat(request);
    else
        ApplyCharFormat(*doc, choice);
    if (FontBoxFocus* focus = FontBoxFocus::Of(box))
        focus->ReturnToEditor();
}

} // namespace

void RegisterTextFormatCommands(CCommandRegistry& commands, const ActiveViewFn& activeView)
{
    const auto onDoc = [activeView](std::function<void(CKavoDoc&)> fn) {
        return [activeView, fn] {
            CKavoView* view = activeView ? activeView() : nullptr;
            if (CKavoDoc* doc = view ? view->GetDocument() : nullptr)
                fn(*doc);
        };
    };
    // Bold, italic and underline go to the text being edited in place, else
    // to the first target of the text commands.
    for (int id : {kCmdBold, kCmdItalic, kCmdUnderline})
        commands.SetHandler(id, onDoc([activeView, id](CKavoDoc& doc) {
            if (!activeView()->OnEditorCommand(id))
                ToggleCharAttr(doc, id);
        }));
    commands.SetHandler(kCmdDropShadow, onDoc([](CKavoDoc& doc) { ToggleDropShadow(doc); }));
    // Alignment goes to the text being edited in place, else to the current
    // label style, the current figure style or the selected figures.
    for (const AlignCommand& c : kAlignCommands)
        commands.SetHandler(c.id, onDoc([activeView, c](CKavoDoc& doc) {
            if (CTextDialog* editor = activeView()->TextEditor()) {
                editor->SetAlignment(c.bits);
                return;
            }
            ApplyTextAlignment(doc, c.bits, c.group);
        }));
    // Sub- and superscript belong to text being edited: they turn off when
    // the whole marked text has them, else on.
    for (int id : {kSubscript, kSuperscript})
        commands.SetHandler(id, [activeView, id] {
            CKavoView* view = activeView ? activeView() : nullptr;
            CTextDialog* editor = view && view->GetDocument() ? view->TextEditor() : nullptr;
            if (!editor)
                return;
            RangeFormat now;
            const bool has = editor->GetSelectionFormat(now);
            FormatRequest request;
            int& attr = id == kSubscript ? request.sub : request.super;
            attr = has && (id == kSubscript ? now.sub : now.super) ? 0 : 1;
            editor->ApplyFormat(request);
        });
    // The guillemets are typed at the editor's caret.
    for (const auto& [id, ch] : {std::pair{kLeftGuillemet, '\xAB'}, std::pair{kRightGuillemet, '\xBB'}})
        commands.SetHandler(id, [activeView, ch = ch] {
            CKavoView* view = activeView ? activeView() : nullptr;
            if (CTextDialog* editor = view && view->GetDocument() ? view->TextEditor() : nullptr)
                editor->InsertCharAtCaret(ch);
        });
}

void ConnectFontBoxes(CCustomToolBar& bar, QObject* context, const ActiveViewFn& activeView)
{
    if (auto* sizes = qobject_cast<CFontSizeCombo*>(bar.ControlForCmd(kFontSizeBox)))
        QObject::connect(sizes, &CFontSizeCombo::fontSizeChosen, context, [activeView, sizes](int points) {
            FormatRequest request;
            request.size = points;
            FontChoice choice;
            choice.height = points;
            ApplyFontBox(activeView, sizes, request, choice);
        });
    for (unsigned command : {kFontFamilyBox, kFontSizeBox})
        if (auto* box = qobject_cast<QComboBox*>(bar.ControlForCmd(command));
            box && !FontBoxFocus::Of(box))
            new FontBoxFocus(box, activeView);
    if (auto* faces = qobject_cast<QComboBox*>(bar.ControlForCmd(kFontFamilyBox)))
        QObject::connect(faces, qOverload<int>(&QComboBox::activated), context, [activeView, faces](int index) {
            if (!activeView || !activeView())
                return;
            DiagPrintf("USER  Font name change\n");
            // The empty entry stands for "no change"; the keyboard goes back
            // to the editor all the same.
            const std::string face = QStringToAnsi(faces->itemText(index));
            if (face.empty()) {
                if (FontBoxFocus* focus = FontBoxFocus::Of(faces))
                    focus->ReturnToEditor();
                return;
            }
            FormatRequest request;
            request.face = face;
            FontChoice choice;
            choice.face = face;
            ApplyFontBox(activeView, faces, request, choice);
        });
}

void DetachFontBoxes(CCustomToolBar& bar)
{
    for (unsigned command : {kFontFamilyBox, kFontSizeBox})
        if (QWidget* box = bar.ControlForCmd(command))
            delete box->findChild<QObject*>(kFontBoxFocusName, Qt::FindDirectChildrenOnly);
}
