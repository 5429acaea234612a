#pragma once
// A combo box as the fill and shadow choice tables fill it: their own fill
// operation empties it, adds the names and sizes its drop-down list.
#include "controls/DdxFields.h"
#include "document/ChoiceTables.h"
#include "platform/Ansi.h"

#include <QComboBox>

class CChoiceComboBox : public IChoiceCombo {
public:
    explicit CChoiceComboBox(QComboBox* combo) : m_combo(combo) {}
    void ResetContent() override { m_combo->clear(); }
    bool AddString(const std::string& text) override
    {
        m_combo->addItem(AnsiToQString(text));
        return true;
    }
    void SetDropDownItems(int count) override { SetComboDropHeight(m_combo, count); }

private:
    QComboBox* m_combo;
};
