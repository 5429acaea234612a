#pragma once
// The connector Properties (33063), Shape and Details (33062) and Styles
// (33065) commands, opening the connector sheets (registered by
// app/ui/CConSheetCommandsUi.h).
#include "platform/CRect.h"

class CConnector;
class CKavoDoc;
class QWidget;

constexpr int ID_CON_PROPERTIES = 33063;
constexpr int ID_CON_SHAPE_DETAILS = 33062;
// The page Shape and Details opens the sheet on.
constexpr int kConShapeDetailsPage = 2;
constexpr int ID_CON_STYLES = 33065;

// The sheet for the selected connectors, modal; nothing without one. It
// opens on `startPage`, or on the page shown last when that is -1.
void OnConProperties(CKavoDoc& doc, QWidget* parent, int startPage = -1);
// The styles sheet at `style`, or for -1 at the style all selected
// connectors share, else the current connector style, else the one last
// shown in the sheet, else the first.
void OnEditConStyles(CKavoDoc& doc, QWidget* parent, int style = -1);

// The hint that styles live in each diagram, while the setting RemindStyles
// asks for it; its box (ticked at first) turns the setting off.
void RemindAboutStyles(QWidget* parent);
// The connector's ends in screen coordinates of the document's active view;
// false without one.
bool ConnectorOnScreen(const CKavoDoc& doc, const CConnector& con, CRect& screen);
