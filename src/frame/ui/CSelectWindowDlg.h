#pragma once
// Window > More Windows: every open diagram window by title, the active one
// chosen; OK (or a double click on a title) gives the chosen one.
#include "platform/ui/CDialog.h"

#include <QStringList>

class QListWidget;

class CSelectWindowDlg : public CDialog {
    Q_OBJECT
public:
    explicit CSelectWindowDlg(QWidget* parent = nullptr);
    QStringList m_titles;
    int m_nSelected = -1;   // in: the active window, out: the chosen one

    static constexpr int kListId = 0xE81A;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QListWidget* m_list;
};
