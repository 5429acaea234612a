/*
 * Keeps the extension in the name box in step with the chosen file type. Each filter change looks
 * up the filter's position in the extension list and rewrites the name with the first extension of
 * that entry. The name is rewritten only on a filter change.
 */
#include "fileformat/ui/CExportFileDialog.h"

#include <QLineEdit>

namespace {
// The file dialog's own name box (Qt's non-native dialog names it so).
QLineEdit* NameBox(const QFileDialog* dialog)
{
    return dialog->findChild<QLineEdit*>("fileNameEdit");
}
} // namespace

CExportFileDialog::CExportFileDialog(QWidget* parent, const QString& title, const QString& folder,
                                     const QString& filter, const QStringList& extensions)
    : CKavoFileDialog(parent, title, folder, filter), m_extensions(extensions)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    connect(this, &QFileDialog::filterSelected, this, &CExportFileDialog::OnTypeChanged);
}

QString CExportFileDialog::ReplaceExtension(const QString& name, const QString& ext)
{
    if (name.isEmpty() || ext.isEmpty())
        return name;
    // Only the last part of the name can hold the extension.
    const qsizetype slash = name.lastIndexOf('/');
    const qsizetype dot = name.lastIndexOf('.');
    // lastIndexOf gives -1 when a character is absent, so a name with no dot, or with a dot only
    // in a folder part, gets the extension added: dir.x/name with png becomes dir.x/name.png,
    // b.txt becomes b.png, and b.PNG stays as it is.
    if (dot <= slash)
        return name + "." + ext;
    if (name.mid(dot + 1).compare(ext, Qt::CaseInsensitive) == 0)
        return name;
    return name.left(dot + 1) + ext;
}

QString CExportFileDialog::TypedName() const
{
    const QLineEdit* box = NameBox(this);
    return box ? box->text() : QString();
}

void CExportFileDialog::OnTypeChanged(const QString& nameFilter)
{
    const qsizetype index = nameFilters().indexOf(nameFilter);
    QLineEdit* box = NameBox(this);
    // A filter not found in the list, or one past the end of m_extensions, leaves the name alone.
    if (index < 0 || index >= m_extensions.size() || !box)
        return;
    const QString name = box->text();
    const QString renamed = ReplaceExtension(name, m_extensions[index].section(';', 0, 0));
    if (renamed != name)
        box->setText(renamed);
}
