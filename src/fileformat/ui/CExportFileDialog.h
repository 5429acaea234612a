#pragma once
// The save dialog of the export commands. Choosing a type gives the name in
// the box that type's extension; a name typed afterwards stays as typed, and
// the chosen type alone decides what is written under it.
#include "fileformat/ui/CKavoFileDialog.h"

#include <QStringList>

class CExportFileDialog : public CKavoFileDialog {
    Q_OBJECT
public:
    // extensions: the extensions of each file type, in the filter's order;
    // an entry may list several, separated by ';' ("JPG;JPEG;JPE"): the first
    // is the one a chosen type gives the name, all of them choose the type.
    CExportFileDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                      const QStringList& extensions);

    // The name with its extension replaced by ext when it has another one
    // (compared without regard to case), or with "." + ext added when it has
    // none; an empty name stays empty.
    static QString ReplaceExtension(const QString& name, const QString& ext);

    // The file name box's text.
    QString TypedName() const;

private:
    void OnTypeChanged(const QString& nameFilter);
    QStringList m_extensions;
};
