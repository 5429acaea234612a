#pragma once
// The base of the program's file dialogs: a non-native file dialog placed
// beside the system's spot, with a caller's title and OK text and an optional
// extra button that sets the caller's flag and cancels.
#include <QFileDialog>

class CKavoFileDialog : public QFileDialog {
    Q_OBJECT
public:
    CKavoFileDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter);
    // The extra button (command 2118) with its text; it sets *flag and cancels.
    void AddExtraButton(const QString& text, bool* flag);
    void SetOkText(const QString& text);

    static constexpr int kExtraButtonId = 2118;

protected:
    void showEvent(QShowEvent* event) override;
    // The grid of the dialog's own layout, where extra controls go.
    void AddSideWidget(QWidget* widget);

private:
    // The detail list's columns, and a size wide enough for all of them,
    // within the screen.
    void FitFileList();
    static constexpr int kMinWidth = 760;
    static constexpr int kMinHeight = 420;
    bool m_bPlaced = false;
    // The caller's OK text, empty for Qt's own; put back whenever Qt changes
    // it, so that it reads the same over a folder as over a file.
    void FollowOkTextChanges();
    void KeepOkText();
    QString m_strOkText;
};
