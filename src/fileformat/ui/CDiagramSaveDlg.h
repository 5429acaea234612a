#pragma once
// The Save As dialog of diagrams: the program's file dialog for a new name,
// starting on the diagram's path; it asks before replacing a file.
#include "fileformat/ui/CKavoFileDialog.h"

class CDiagramSaveDlg : public CKavoFileDialog {
    Q_OBJECT
public:
    // file: the name proposed (the diagram's path, or its title).
    CDiagramSaveDlg(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                    const QString& file);
};
