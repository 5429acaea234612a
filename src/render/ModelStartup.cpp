/*
 * Sets up the program-wide hooks and tables that loading, saving and drawing diagrams use.
 * InstallDiagramModel rebuilds the stamp shapes and points the file-format, outline, rich-text,
 * connector-route, colour-scheme and figure-text hooks at the render code. StartDiagramModel first
 * initialises the image library, then runs InstallDiagramModel, then adds the export drawer and
 * the preview renderer.
 */
#include "render/ModelStartup.h"

#include "document/ConDrawnRoute.h"
#include "document/FigPictureOutline.h"
#include "fileformat/CDocVariantTarget.h"
#include "fileformat/DocFileHooks.h"
#include "graphics/ImageLibrary.h"
#include "render/ConnectorDraw.h"
#include "render/DocDrawObjects.h"
#include "render/FigOutlineTrace.h"
#include "render/FigShapeDraw.h"
#include "render/FigGlyphs.h"
#include "render/FigTextRender.h"
#include "render/HotZoneDocPass.h"
#include "render/PreviewRender.h"
#include "richtext/RichTextState.h"
#include "shapes/DividedShapeKinds.h"
#include "shapes/ShapeLibrary.h"

namespace {
// A special shape's marker glyph holds the corner a sub-symbol would take.
int SpecialKindIcon(const CFigSymbol& symbol, const RECT& figRect, RECT& iconRect, int leastMargin, int leastSize)
{
    // Reports 1 with iconRect set to the marker rectangle, or 0 with iconRect left unchanged when
    // the symbol has no marker rectangle; the glyph index is not used.
    CRect icon;
    int glyph = -1;
    if (!GetFigMarkerRect(&symbol, figRect, &glyph, &icon, leastMargin, leastSize))
        return 0;
    iconRect = icon;
    return 1;
}
} // namespace

void InstallDiagramModel()
{
    // Emptied before the build, so a second call gives the same stamp shapes rather than a doubled
    // set.
    StampShapes().RemoveAll();
    StampShapes().BuildStampShapes();
    GetDocFileHooks().recomputeHotZones = &GetHotZoneFromKGR;
    g_pfnFigOutlineFromPicture = &TraceFigOutlineFromPicture;
    g_pfnStyleHotZoneFromPicture = &TraceStyleHotZoneFromPicture;
    InstallRichTextHooks();
    SetConDrawnRouteSource(&ChainDrawnRoute);
    InstallColorSchemeLoading();
    SetFigTextRenderer(RenderFigTextPiece);
    SetSpecialKindIconQuery(&SpecialKindIcon);
}

void StartDiagramModel()
{
    ImageLibraryInitialise();
    InstallDiagramModel();
    InstallExportDrawer();
    GetDocFileHooks().renderPreview = &RenderDocPreview;
}
