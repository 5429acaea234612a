/*
 * Fills and selects font-name and font-size combo boxes. Font names come from the main window's
 * font combo when one is found, otherwise from the display families. ShowFaceName selects a face,
 * adding a role-marked entry for a face the list lacks and dropping such entries once another face
 * is shown.
 */
#include "controls/FontCombos.h"

#include "core/FontHelpers.h"
#include "platform/Ansi.h"
#include "platform/ui/DlgItems.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>

namespace {
// Marks the entry ShowFaceName made for a face the system lacks.
constexpr int kAbsentFaceRole = Qt::UserRole + 1;

bool IsAbsentFaceEntry(const QComboBox* combo, int index)
{
    return combo->itemData(index, kAbsentFaceRole).toBool();
}

void AddOnce(QComboBox* combo, const QString& text)
{
    if (combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        combo->addItem(text);
}
} // namespace

QComboBox* FindMainFontCombo()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow*>(top))
            continue;
        // Only main windows are searched; the first with a combo of ID_FONT_NAME_COMBO is
        // returned.
        if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(top, ID_FONT_NAME_COMBO)))
            return combo;
    }
    return nullptr;
}

void CopyFontComboItems(QComboBox* combo, bool useMainList)
{
    if (!combo)
        return;
    if (useMainList) {
        QComboBox* main = FindMainFontCombo();
        if (main && main != combo && main->count() > 1) {
            // Copied entries are appended as they are, without the duplicate check the fallback
            // applies.
            for (int i = 1; i < main->count(); ++i)
                combo->addItem(main->itemText(i));
            return;
        }
    }
    for (const std::string& face : GetDisplayFontFamilies())
        AddOnce(combo, AnsiToQString(face));
}

void ShowFaceName(QComboBox* combo, const QString& face)
{
    if (!combo)
        return;
    // MatchFixedString compares without case; an empty face selects entry 0.
    int at = face.isEmpty() ? 0 : combo->findText(face, Qt::MatchFixedString);
    // Walking backwards keeps the unvisited indexes valid; removing an entry before at shifts at
    // down by one.
    for (int i = combo->count(); i-- > 0;)
        if (i != at && IsAbsentFaceEntry(combo, i)) {
            combo->removeItem(i);
            if (at > i)
                --at;
        }
    if (at < 0) {
        // The search starts at 1, past the empty entry: in "", "Arial", "Times", the face
        // "Courier" is inserted at 2.
        at = 1;
        while (at < combo->count() && combo->itemText(at).compare(face, Qt::CaseInsensitive) < 0)
            ++at;
        at = std::min(at, combo->count());
        combo->insertItem(at, face);
        combo->setItemData(at, true, kAbsentFaceRole);
    }
    combo->setCurrentIndex(at);
}

void FillFontSizeCombo(QComboBox* combo)
{
    if (!combo)
        return;
    // Sizes are appended; the combo is not cleared first.
    for (const char* size : {"6", "8", "10", "12", "14", "18", "24", "36"})
        combo->addItem(QString::fromLatin1(size));
}
