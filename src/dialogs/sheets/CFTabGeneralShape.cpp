// The General page's shape sources: a symbol from the gallery, a picture
// from a file, the clipboard or the object selected when the styles sheet
// opened, and a style's default size from that object. Each works on the
// sheet's working copy and flags every property it altered, so that Apply
// writes exactly the new shape.
#include "dialogs/sheets/CFTabGeneral.h"

#include "core/MsgBox.h"
#include "core/NumericHelpers.h"
#include "dialogs/CPictureFileDialog.h"
#include "dialogs/sheets/CFTabSheet.h"
#include "dialogs/sheets/StyleNames.h"
#include "dialogs/symbols/SymbolGalleryDlg.h"
#include "document/CKavoDoc.h"
#include "document/FigPropValues.h"
#include "editing/ui/PictureClipboardUi.h"
#include "platform/Ansi.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "platform/SysColors.h"
#include "render/InsertGraphic.h"
#include "render/PictureClipboard.h"
#include "render/PictureImport.h"
#include "shapes/CFigStyle.h"
#include "shapes/CFigStylesLibrary.h"
#include "shapes/CFigSymbol.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr UINT IDS_FIG_STYLE = 510;
// Width and height snap requests of the high word; a symbol of fixed aspect
// is sized like a picture and does not snap.
constexpr DWORD kHighSnapWidth = 128, kHighSnapHeight = 64;

// An index not found in the library gives an empty name, which TakeSymbol treats as having no
// symbol before.
std::string SymbolName(const CKavoDoc& doc, int index)
{
    const CFigSymbol* s = doc.m_figSymbols.GetAt(index);
    return s ? s->m_strName : std::string();
}

} // namespace

void CFTabGeneral::EnableShapeButtons()
{
    const FigSheetData& d = D();
    // Taking the size needs a sample object.
    if (m_sizeFromSelected)
        m_sizeFromSelected->setEnabled(d.sample.present);
    // Label sheets have no shape buttons, and m_fromGallery stands for the group.
    if (!m_fromGallery)
        return;
    // The all-styles entry cannot take a shape.
    const bool entry = !d.IsAll();
    m_fromGallery->setEnabled(entry);
    m_fromFile->setEnabled(entry);
    m_fromClipboard->setEnabled(entry && ClipboardHasPicture(0));
    if (m_fromSelected)
        m_fromSelected->setEnabled(entry && d.sample.present && (d.sample.symbol > 1 || d.sample.graphic));
}

// Callers capture the properties and size before changing them and pass those in. Every property
// differing from before is flagged, along with the shape and whichever of width and height
// changed. The page's controls are then reloaded and the sheet's preview redrawn.
void CFTabGeneral::ShapeChanged(const CFigProps& before, double width, double height)
{
    FigSheetData& d = D();
    CFigPropMask diff;
    diff.SetDiff(before, d.props);
    d.mask.CFigPropMask::OrWith(diff);
    d.mask.m_bShape = 1;
    if (d.width != width)
        d.mask.m_bSheet[kSheetWidth] = 1;
    if (d.height != height)
        d.mask.m_bSheet[kSheetHeight] = 1;
    UpdateData(false);
    Sheet()->RedrawPreview();
    Changed();
}

void CFTabGeneral::OnSymbolFromGallery()
{
    const FigSheetData& d = D();
    CFigSymbol chosen;
    // The gallery opens on the current symbol's name; a picture figure gives it an empty name.
    // Cancelling changes nothing.
    const std::string start = d.props.HasGraphic() ? std::string() : SymbolName(*d.doc, d.props.Symbol);
    if (!RunFigureSymbolGallery(this, start, chosen))
        return;
    TakeSymbol(chosen);
}

void CFTabGeneral::TakeSymbol(const CFigSymbol& chosen)
{
    FigSheetData& d = D();
    CKavoDoc& doc = *d.doc;
    // The chosen symbol goes into the document's symbol library; a failed add gives a negative
    // index or a null lookup, and nothing changes.
    const int index = doc.m_figSymbols.AddOrReplace(&chosen);
    const CFigSymbol* symbol = doc.m_figSymbols.GetAt(index);
    if (index < 0 || !symbol)
        return;
    // Captured before any change, for ShapeChanged to compare against.
    const CFigProps before = d.props;
    const double width = d.width, height = d.height;
    const std::string previous = before.HasGraphic() ? std::string() : SymbolName(doc, before.Symbol);
    // Frees a picture the sheet held from an earlier import and clears props.Graphic if it pointed
    // at that block.
    Sheet()->ReleaseHeldPicture();
    // Read from the copy taken before the release, which may already have cleared props.Graphic.
    const bool wasPicture = before.m_nGraphicType || before.Graphic;
    if (wasPicture) {
        // A picture figure starts over as a plain symbol figure.
        CFigProps fresh;
        SetSymbolFigFlags(fresh.Behavior);
        d.props = fresh;
    }
    d.props.Symbol = index;
    d.props.Icon = -1;
    // A new symbol starts filled plain in the button-face colour.
    d.props.m_fill.m_nKind = 1;
    d.props.m_fill.m_crColor1 = GetSysColor(COLOR_BTNFACE);
    d.props.InitForSymbol(symbol);
    // Several objects keep each its own size.
    if (!d.several && symbol->Width > 0 && symbol->Height > 0) {
        // With no symbol before (an empty name or "null"), or a fixed-aspect symbol, the symbol's
        // own size is taken outright.
        const bool hadNoSymbol = previous.empty() || previous == "null";
        if (hadNoSymbol || symbol->FixedAspect) {
            d.width = symbol->Width;
            d.height = symbol->Height;
        } else if (d.width > 0 && d.height > 0) {
            int w = 0, h = 0;
            // The new size from FitSizeKeepAspect is used only when it reports success; otherwise
            // the box stays as it was.
            if (FitSizeKeepAspect(int(std::lround(d.width)), int(std::lround(d.height)), symbol->Width,
                                  symbol->Height, w, h, 1)) {
                d.width = w;
                d.height = h;
            }
        }
    }
    const bool fixed = symbol->FixedAspect != 0;
    // A free-aspect symbol gets the width and height snap bits; a fixed-aspect one loses them and
    // gets the picture-symbol flag instead.
    SetFlagBits(d.props.Behavior, 0, kHighSnapWidth | kHighSnapHeight, !fixed);
    SetFlagBits(d.props.Behavior, kFigFlagPictureSymbol, 0, fixed);
    // The symbol's connection points replace the figure's and are flagged to be written.
    d.conPts.CopyFrom(symbol->m_conPts);
    d.mask.m_bSheet[kSheetConPts] = 1;
    ShapeChanged(before, width, height);
}

void CFTabGeneral::OnGraphicFromFile()
{
    ImportedGraphic picture;
    const ImportResult result = ImportGraphicFile(MakeImportDialog(this), picture);
    // Cancelling does nothing; a failure is reported and changes nothing.
    if (result == ImportResult::Cancelled)
        return;
    if (result == ImportResult::Failed) {
        ReportFailedImport(picture, false);
        return;
    }
    TakePicture(picture.handle, picture.kind, picture.width, picture.height);
    // Runs after the picture is taken, and may rename the style being edited.
    NameStyleAfterFile(picture.path);
}

void CFTabGeneral::OnGraphicFromClipboard()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // No clipboard data: the button press does nothing.
    if (!data)
        return;
    // A bitmap is preferred over a metafile.
    const std::vector<int> formats = PictureFormatsOf(data);
    int format = 0;
    for (int wanted : {CF_DIB, CF_ENHMETAFILE})
        if (!format && std::find(formats.begin(), formats.end(), wanted) != formats.end())
            format = wanted;
    std::vector<BYTE> bytes;
    // No supported format, or bytes that cannot be read, ends the command without a message.
    if (!format || !PictureBytesOf(data, format, bytes))
        return;
    int kind = 0, width = 0, height = 0;
    HGLOBAL picture = GetGraphicFromClipboard(format, bytes.data(), bytes.size(), kind, width, height);
    // The button is on only for a picture on the clipboard, so one that
    // cannot be taken is damaged: the user hears of it, as from a paste.
    if (!picture) {
        MsgBoxPrintf(MB_ICONEXCLAMATION, kTextUnableToPaste);
        return;
    }
    TakePicture(picture, kind, width, height);
}

// Stores a picture block as the figure's graphic and sizes the figure from it. The sheet holds the
// block, freeing it if replaced or if the sheet closes without applying. With takeSize the size is
// cleared first, so the picture's own size is taken: a 120 x 80 sample gives 120 x 80.
void CFTabGeneral::TakePicture(HGLOBAL picture, int kind, int width, int height, bool takeSize)
{
    FigSheetData& d = D();
    const CFigProps before = d.props;
    const double oldWidth = d.width, oldHeight = d.height;
    if (takeSize)
        d.width = d.height = 0;
    Sheet()->HoldPicture(picture);
    d.props.Graphic = picture;
    d.props.m_nGraphicType = kind;
    d.props.Symbol = 0;
    d.props.Icon = -1;
    SetPictureFigFlags(d.props.Behavior);
    // A figure that had no fill (kind 0) stays unfilled behind the picture.
    if (before.m_fill.m_nKind == 0)
        d.props.ClearFill();
    if (d.several) {
        // Several objects keep each its own size.
    } else if (d.width <= 0 || d.height <= 0) {
        d.width = width;
        d.height = height;
    } else {
        int w = 0, h = 0;
        // The fitted size is kept only when both sides come out positive.
        FitSizeKeepAspect(int(std::lround(d.width)), int(std::lround(d.height)), width, height, w, h, 1);
        if (w > 0 && h > 0) {
            d.width = w;
            d.height = h;
        }
    }
    ShapeChanged(before, oldWidth, oldHeight);
}

// Renames the edited figure style after the imported file. This happens only on a figure style
// sheet, for one style, while its name still starts with the default style text (rfind at 0 is a
// prefix test). completeBaseName drops only the last extension, so "plan.v2.png" gives "plan.v2".
// The name is made unique against the library, and the sheet's style list is refilled only when
// the rename returns exactly 1.
void CFTabGeneral::NameStyleAfterFile(const QString& path)
{
    FigSheetData& d = D();
    const char* base = FindResString(IDS_FIG_STYLE);
    if (d.variant != kFigSheetStyles || d.label || d.IsAll() || !base || d.name.rfind(base, 0) != 0)
        return;
    const std::string title = QStringToAnsi(QFileInfo(path).completeBaseName());
    if (title.empty())
        return;
    const CFigStylesLibrary& lib = d.doc->m_figStyles;
    const std::string name = ProposeUniqueStyleName(
        title, [&lib](const std::string& n) { return lib.FindByName(n) >= 0; });
    if (d.doc->RenameFigStyle(d.style, name) != 1)
        return;
    d.name = name;
    Sheet()->RefillStyleList();
}

void CFTabGeneral::OnGraphicFromSelected()
{
    FigSheetData& d = D();
    const FigSheetSample& sample = d.sample;
    if (!sample.present)
        return;
    if (sample.graphic) {
        // A duplicate is taken, so the block stays with the selected object and the sheet holds
        // only its own copy.
        HGLOBAL copy = GlobalDuplicate(sample.graphic);
        if (!copy)
            return;
        TakePicture(copy, sample.graphicType, sample.width, sample.height, true);
        return;
    }
    // Symbol indices 0 and 1 are not taken from the sample.
    if (sample.symbol <= 1)
        return;
    const CFigProps before = d.props;
    Sheet()->ReleaseHeldPicture();
    // Cleared here as well, since a graphic the sheet does not hold is left untouched by
    // ReleaseHeldPicture.
    d.props.Graphic = nullptr;
    d.props.m_nGraphicType = 0;
    d.props.Symbol = sample.symbol;
    // The size is unchanged, so only the shape and property flags come from this change.
    ShapeChanged(before, d.width, d.height);
}

void CFTabGeneral::OnSizeFromSelected()
{
    FigSheetData& d = D();
    if (!d.sample.present)
        return;
    d.width = d.sample.width;
    d.height = d.sample.height;
    // Both sides are flagged even when a value is unchanged.
    d.mask.m_bSheet[kSheetWidth] = d.mask.m_bSheet[kSheetHeight] = 1;
    UpdateData(false);
    Sheet()->RedrawPreview();
    Changed();
}
