#pragma once
// The Save HTML options: output folder, image scale, format and quality,
// background, anti-aliasing, which links to include and the page extension.
// The caller fills the options, runs DoModal, and on IDOK reads them back.
#include "platform/ui/CDialog.h"
#include "render/HtmlExport.h"

#include <QPointer>

class CColorDropButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

class CSaveHtmlDlg : public CDialog {
    Q_OBJECT
public:
    explicit CSaveHtmlDlg(QWidget* parent = nullptr);

    HtmlExportOptions m_options;

    // List index to image format and back: JPEG, GIF, PNG.
    static int FormatOfIndex(int index);
    static int IndexOfFormat(int format);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void UpdateControls();
    void Browse();
    QLineEdit* m_folder;
    QSpinBox* m_scale;
    QListWidget* m_format;
    QSpinBox* m_quality;
    CColorDropButton* m_background;
    QCheckBox* m_antialias;
    QCheckBox* m_diagrams;
    QCheckBox* m_urls;
    QCheckBox* m_documents;
    QComboBox* m_extension;
};

// The modeless list of the files written, with "&View Web Page".
class CSaveHtmlResultDlg : public CDialog, public HtmlResultList {
    Q_OBJECT
public:
    explicit CSaveHtmlResultDlg(QWidget* parent = nullptr);
    ~CSaveHtmlResultDlg() override;
    // The files, one a line.
    QString Text() const;
    // Shows the list at the right of the main window it belongs to, inside
    // that window's right edge when the screen has no room beside it.
    void ShowBeside();

    void AddFile(const QString& path) override;
    void BeginExport() override;
    // `page` is what "&View Web Page" opens (empty: the button stays disabled).
    void EndExport(const QString& page) override;
    void Discard() override;

private:
    void ReleaseWindow();
    void WaitUntilOnScreen();

    class QPlainTextEdit* m_list;
    class QPushButton* m_view;
    QString m_page;
    QPointer<QWidget> m_held;  // the main window, while the export runs
};
