/*
 * Ties the three connector commands to handlers that act on the active diagram and do nothing when
 * no diagram is active. The parent widget is captured by value as the dialogs' owner.
 */
#include "app/ui/CConSheetCommandsUi.h"

#include "dialogs/sheets/CConSheetCommands.h"
#include "document/CKavoDoc.h"
#include "frame/ui/CCommandRegistry.h"

void RegisterConSheetCommands(CCommandRegistry& commands, QWidget* parent)
{
    commands.SetHandler(ID_CON_STYLES, [parent] {
        if (CKavoDoc* doc = GetActiveKavoDoc())
            OnEditConStyles(*doc, parent);
    });
    commands.SetHandler(ID_CON_PROPERTIES, [parent] {
        if (CKavoDoc* doc = GetActiveKavoDoc())
            OnConProperties(*doc, parent);
    });
    // Opens the same properties dialog, but on kConShapeDetailsPage.
    commands.SetHandler(ID_CON_SHAPE_DETAILS, [parent] {
        if (CKavoDoc* doc = GetActiveKavoDoc())
            OnConProperties(*doc, parent, kConShapeDetailsPage);
    });
}
