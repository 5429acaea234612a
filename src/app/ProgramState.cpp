/*
 * Puts the program-wide state of every subsystem listed here back to its starting values in a
 * single call. Owners are reset through their own Reset functions, handlers and services are set
 * to null, and test overrides are cleared. The move context, shape stretching and diagram model
 * are then installed again, so the reset state matches what a started program sets up.
 */
#include "app/ProgramState.h"

#include "core/AppGlobals.h"
#include "document/LastEditedStyles.h"
#include "app/AppSeams.h"
#include "core/CAppProfile.h"
#include "core/HelpRequest.h"
#include "core/MessageBeep.h"
#include "core/CSerialStamp.h"
#include "graphics/MetafilePlay.h"
#include "core/MsgBox.h"
#include "core/ProgramFolders.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "core/Units.h"
#include "core/UIMode.h"
#include "document/AppPrinter.h"
#include "document/ChoiceTables.h"
#include "document/DocDefaults.h"
#include "document/DocCommandSeams.h"
#include "document/ColorScheme.h"
#include "document/HyperlinkCommands.h"
#include "document/CStyleMenu.h"
#include "document/StyleNameDialog.h"
#include "document/DividedShapeCreateTable.h"
#include "document/StapleKinds.h"
#include "document/Placement.h"
#include "editing/MoveContext.h"
#include "editing/ShapeStretch.h"
#include "editing/ScaleCommands.h"
#include "fileformat/DiagramClipboard.h"
#include "fileformat/DocFileHooks.h"
#include "fileformat/TemplateSave.h"
#include "frame/ChildFrameState.h"
#include "platform/GlobalMem.h"
#include "platform/PrinterSeam.h"
#include "render/ModelStartup.h"
#include "richtext/RichTextState.h"
#include "shapes/ShapesState.h"

void ResetProgramState()
{
    // Each subsystem's program-wide state is reset here, one call per owner.
    SetGlobalMemoryLimit(0);
    ResetDiagnostics();
    // The empty folder clears any folder that was set for a test.
    SetProgramFolderForTest(QString());
    ResetSettings();
    ResetAppProfile();
    ResetAppGlobals();
    ResetAppSeams();
    // The splash closer, help and beep handlers that CKavoApp installs reach the application
    // object through AfxGetKavoApp; setting them to null drops them.
    SetMsgBoxSplashCloser(nullptr);
    SetHelpHandler(nullptr);
    SetMessageBeepHandler(nullptr);
    ResetLinkServices();
    ResetColorSchemeState();
    ResetStyleMenuMetrics();
    ResetStyleNameDialog();
    ResetLastEditedStyles();
    ResetDocCommandSeams();
    ResetSerialStampCounter();
    ResetShapesState();
    FreeProbeEnhMetafile();
    SetScreenPixelHeightForTest(0);
    ResetChoiceTables();
    ResetUIMode();
    ResetDocDefaults();
    ResetStapleState();
    SetSpecialShapeCreateLookup(nullptr);
    ResetChildFrameState();
    ResetRichTextState();
    ResetDocFileHooks();
    // What loading and saving a diagram need, as the programs set it up.
    InstallDiagramModel();
    ResetPasteOffset();
    ResetDiagramClipboardState();
    ResetScaleOptions();
    SetScaleDialog(nullptr);
    ResetTemplateCommandState();
    // These are the same installs that CKavoApp::InitInstance makes.
    InstallMoveContext();
    InstallShapeStretch();
    SetPrinterService(nullptr);
    ResetAppPrinter();
}
