/*
 * Keeps one std::map from command ids to a lazily made QAction, a handler and an update rule. When
 * an action is triggered it goes to the router if one is set, else to Execute. For the update
 * side, QueryCmdState runs a rule into a CmdUI and Apply copies that onto the action. UpdateAll
 * does both for every entry that has an action and a rule, or for every action while all commands
 * are answered enabled. MenuShortcut turns the text after a menu item's tab into a QKeySequence,
 * but only when every word in it is recognised.
 */
#include "frame/ui/CCommandRegistry.h"

#include "frame/CommandPrompts.h"
#include "platform/Ansi.h"

#include <QAction>
#include <QStringList>

namespace {
// "&Copy\tCtrl+C": Qt shows the part after the tab as the shortcut text.
QString MenuText(const std::string& text)
{
    return AnsiToQString(text);
}

// A key name as the menus write it, in Qt's portable spelling; empty when
// the word names no key ("1/2 pt" in the line-width items is a hint).
QString PortableKeyName(const QString& word)
{
    // The text is split on '+', so a plus key has to be spelled as a word. "Ctrl+Plus" becomes
    // "Ctrl++", which Qt's portable text reads as Ctrl and the plus key.
    if (word == "Plus")
        return "+";
    if (word == "Minus")
        return "-";
    if (word == "Del" || word == "Ins" || word == "Esc" || word == "Home" || word == "End" ||
        word == "PgUp" || word == "PgDown" || word == "Tab" || word == "Enter" || word == "Space" ||
        word == "Backspace")
        return word;
    // A single ASCII letter or digit is taken, uppercased; any other single character is refused.
    if (word.size() == 1 && word.at(0).isLetterOrNumber() && word.at(0).unicode() < 0x80)
        return word.toUpper();
    bool isNumber = false;
    // Only F1 to F24 pass. "F12" gives n=12 and is kept, while "F0" fails the range and "Fine"
    // fails toInt.
    const int n = word.size() > 1 && word.at(0) == 'F' ? word.mid(1).toInt(&isNumber) : 0;
    return isNumber && n >= 1 && n <= 24 ? word : QString();
}
} // namespace

QKeySequence MenuShortcut(const std::string& text)
{
    // Text without a tab names no shortcut.
    const size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return QKeySequence();
    // The part after the tab is read as Latin-1. For "Ctrl+C" this gives ["Ctrl", "C"], and for
    // "1/2 pt" it gives ["1/2 pt"], which PortableKeyName refuses.
    QStringList words = QString::fromLatin1(text.substr(tab + 1)).split('+');
    // The last word is the key and the words left are modifiers.
    const QString key = PortableKeyName(words.takeLast());
    if (key.isEmpty())
        return QKeySequence();
    // An unknown modifier word drops the whole shortcut rather than giving a partial one.
    for (const QString& modifier : words)
        if (modifier != "Ctrl" && modifier != "Shift" && modifier != "Alt")
            return QKeySequence();
    words.append(key);
    return QKeySequence::fromString(words.join('+'), QKeySequence::PortableText);
}

QAction* CCommandRegistry::Add(int id, const std::string& text)
{
    // operator[] creates the entry if it is missing, so SetHandler and SetUpdate may run before or
    // after Add.
    Entry& e = m_entries[id];
    // A second Add for the same id returns the existing action and ignores its text.
    if (!e.action) {
        e.action = new QAction(MenuText(text), m_owner);
        e.action->setData(id);
        // The key the menu names works wherever the main window is active,
        // in every child window, whether or not the menu is open.
        e.action->setShortcut(MenuShortcut(text));
        // The status bar shows the command's prompt while its menu item or
        // button is pointed at.
        e.action->setStatusTip(AnsiToQString(CommandStatusText(unsigned(id))));
        if (const std::string tip = CommandShortName(unsigned(id)); !tip.empty())
            e.action->setToolTip(AnsiToQString(tip));
        // The action is the connection's context, so the connection ends when the action is
        // deleted.
        QObject::connect(e.action, &QAction::triggered, e.action, [this, id] {
            // A router takes the command entirely. Its bool result is ignored, and the handler is
            // not called here.
            if (m_router)
                m_router(id);
            else
                Execute(id);
        });
    }
    return e.action;
}

QAction* CCommandRegistry::Action(int id) const
{
    const auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : it->second.action;
}

void CCommandRegistry::SetHandler(int id, Handler handler)
{
    m_entries[id].handler = std::move(handler);
}

void CCommandRegistry::SetUpdate(int id, UpdateRule rule)
{
    m_entries[id].update = std::move(rule);
}

bool CCommandRegistry::HasHandler(int id) const
{
    const auto it = m_entries.find(id);
    // An entry made only by SetUpdate has an empty handler and reports false.
    return it != m_entries.end() && it->second.handler;
}

bool CCommandRegistry::Execute(int id) const
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end() || !it->second.handler)
        return false;
    it->second.handler();
    return true;
}

bool CCommandRegistry::HasUpdateRule(int id) const
{
    const auto it = m_entries.find(id);
    return it != m_entries.end() && it->second.update;
}

CmdUI CCommandRegistry::QueryCmdState(int id) const
{
    CmdUI ui;
    // While answering all enabled, the default CmdUI is returned: enabled, check -1 and no text.
    // No rule runs.
    if (AnswersAllEnabled())
        return ui;
    const auto it = m_entries.find(id);
    if (it != m_entries.end() && it->second.update)
        it->second.update(ui);
    return ui;
}

int QueryCmdState(const CCommandRegistry* target, int id)
{
    // Answer-all is tested first, so it reports 1 even for ids that have no rule.
    if (target && target->AnswersAllEnabled())
        return 1;
    if (!target || !target->HasUpdateRule(id))
        return -1;
    return target->QueryCmdState(id).enabled ? 1 : 0;
}

void CCommandRegistry::Apply(int id, const CmdUI& ui) const
{
    QAction* a = Action(id);
    if (!a)
        return;
    a->setEnabled(ui.enabled);
    // A check of -1 leaves the action as it was. Once made checkable, an action stays checkable.
    if (ui.check >= 0) {
        a->setCheckable(true);
        a->setChecked(ui.check == 1);
    }
    if (ui.setText)
        a->setText(MenuText(ui.text));
}

void CCommandRegistry::UpdateAll() const
{
    // Read once, so every action in a pass sees the same answer.
    const bool all = AnswersAllEnabled();
    for (const auto& [id, e] : m_entries)
        if (e.action && (e.update || all))
            Apply(id, QueryCmdState(id));
}
