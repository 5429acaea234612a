/*
 * Puts the program's file dialog into save mode for any file name, and preselects the proposed
 * name when one is given.
 */
#include "fileformat/ui/CDiagramSaveDlg.h"

CDiagramSaveDlg::CDiagramSaveDlg(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter, const QString& file)
    : CKavoFileDialog(parent, title, folder, filter)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    if (!file.isEmpty())
        selectFile(file);
}
