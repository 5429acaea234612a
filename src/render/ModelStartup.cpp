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
#include "render/HotZoneTrace.h"
#include "render/PreviewRender.h"
#include "richtext/RichTextState.h"
#include "shapes/DividedShapeKinds.h"
#include "shapes/ShapeLibrary.h"

#include <algorithm>

namespace {
// A special shape's marker glyph holds the corner a sub-symbol would take.
int SpecialKindIcon(const CFigSymbol& symbol, const RECT& figRect, RECT& iconRect, int leastMargin, int leastSize)
{
    CRect icon;
    int glyph = -1;
    if (!GetFigMarkerRect(&symbol, figRect, &glyph, &icon, leastMargin, leastSize))
        return 0;
    iconRect = icon;
    return 1;
}
} // namespace

void FillStampShapes()
{
    StampShapes().RemoveAll();
    StampShapes().BuildStampShapes();
}

namespace {
void InstallDiagramHooks()
{
    GetDocFileHooks().recomputeHotZones = &GetHotZoneFromKGR;
    g_pfnFigOutlineFromPicture = &TraceFigOutlineFromPicture;
    g_pfnHotZoneFromPicture = [](HGLOBAL picture, int kind, std::vector<POINT>& points) {
        points.assign(kMaxTracePts, POINT{});
        int count = 0;
        GetHotZoneFromGraphic(picture, kind, &count, points.data());
        points.resize(size_t(std::max(0, count)));
    };
    InstallRichTextHooks();
    SetConDrawnRouteSource(&ChainDrawnRoute);
    InstallColorSchemeLoading();
    SetFigTextRenderer(RenderFigTextPiece);
    SetSpecialKindIconQuery(&SpecialKindIcon);
}
} // namespace

void InstallDiagramModel()
{
    FillStampShapes();
    InstallDiagramHooks();
}

void StartDiagramModel()
{
    ImageLibraryInitialise();
    InstallDiagramHooks();
    InstallExportDrawer();
    GetDocFileHooks().renderPreview = &RenderDocPreview;
}
