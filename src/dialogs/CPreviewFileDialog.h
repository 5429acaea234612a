#pragma once
// The file dialogs with a preview pane (control 1225, 124 x 112): a figure
// preview showing, as its picture, the preview stored in a diagram or backup
// file under the cursor (or, in the picture chooser, the picture itself).
#include "fileformat/ui/CKavoFileDialog.h"
#include "controls/PreviewPicture.h"

class CFigPreviewWnd;
class QCheckBox;

class CPreviewFileDialog : public CKavoFileDialog {
    Q_OBJECT
public:
    CPreviewFileDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter);
    ~CPreviewFileDialog() override;
    // The pane shows a picture.
    bool HasPreview() const { return m_picture.IsLoaded(); }
    static constexpr int kPreviewControlId = 1225;
    static constexpr int kPreviewWidth = 124;
    static constexpr int kPreviewHeight = 112;

    // Closing frees the preview: a dialog shown again starts with an empty pane.
    void done(int result) override;

protected:
    // Loads the preview of `path` into the pane; false when it has none (a
    // folder, an empty path, a file without a preview).
    virtual bool LoadPreview(const QString& path);
    // The pane shows the picture (kind as the figure record holds it) at the
    // extent; the dialog owns the block from here on.
    void ShowPreviewPicture(HGLOBAL block, int kind, int width, int height);
    void ClearPreview();
    CFigPreviewWnd* Pane() const { return m_pPane; }

private:
    void OnSelectionChanged(const QString& path);
    CFigPreviewWnd* m_pPane;
    CPreviewPicture m_picture;
};

// The diagram open dialog (File Open, new diagram from a template, a
// hyperlink's target) with its optional wizard box and relative/absolute
// choice.
class CDiagramOpenDlg : public CPreviewFileDialog {
    Q_OBJECT
public:
    static constexpr const char* kFilter = "Diagram Files (*.kvd)|*.kvd|All Files (*.*)|*.*||";
    static constexpr const char* kOpenFilter =
        "Diagram Files (*.kvd)|*.kvd|Diagram Backups (*.bak)|*.bak|All Files (*.*)|*.*||";

    CDiagramOpenDlg(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                    bool multiSelect = false);
    // The wizard box (2714), shown when asked for; its answer.
    void ShowWizardBox(bool initial);
    bool WizardChecked() const;
    // The relative/absolute choice (2674/2677) for link targets.
    void ShowPathChoice(bool relative);
    bool RelativeChosen() const { return m_bRelative; }

private:
    QCheckBox* m_pWizard = nullptr;
    bool m_bRelative = true;
};
