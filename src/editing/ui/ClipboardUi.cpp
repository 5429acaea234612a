/*
 * Copies the selection to the system clipboard and pastes from it. Copy turns the selection into
 * diagram text and logs an undo record. It then builds one QMimeData with that text, the plain
 * text of a lone text figure, and PNG and EMF renderings, and hands it to the clipboard. Paste
 * maps each MIME type the data offers to a paste format, keeps the data's order and drops repeats,
 * and tries the formats through PasteOneFormat under a wait cursor until one succeeds. The
 * availability queries read the same format list, so they agree with what a paste would try.
 */
#include "editing/ui/ClipboardUi.h"

#include "core/AppContext.h"
#include "core/MsgBox.h"
#include "core/Trace.h"
#include "core/Units.h"
#include "document/CKavoDoc.h"
#include "editing/ClipboardCommands.h"
#include "editing/ui/PictureClipboardUi.h"
#include "fileformat/CPasteLoadObj.h"
#include "fileformat/DiagramClipboard.h"
#include "graphics/BitmapHelpers.h"
#include "platform/Ansi.h"
#include "platform/GdiObjects.h"
#include "platform/Prompt.h"
#include "render/DiagramExport.h"
#include "richtext/RichTextClipboard.h"
#include "richtext/TextUtils.h"
#include "undo/UndoCodes.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>

#include <algorithm>

namespace {
// The longest side of the copied picture in pixels: a huge selection is
// drawn smaller rather than not at all.
constexpr int kMaxPictureSide = 4096;
// Rich text longer than this is not read (the label keeps 4095 characters).
constexpr qsizetype kMaxRichTextBytes = qsizetype(1) << 20;

// Copies exactly size() bytes with no encoding step, so embedded zero bytes are kept.
QByteArray Bytes(const std::string& s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// The reverse of Bytes: the raw bytes become a std::string without conversion.
std::string Text(const QByteArray& b)
{
    return std::string(b.constData(), size_t(b.size()));
}

// Returns 0 when the type carries nothing pasteable. The three rich-text types all map to
// kCfKavoKrtf, so PasteFormatsOf keeps only the first one the data lists. Any other type is left
// to the picture mapping.
int PasteFormatOfMime(const QString& mime)
{
    if (mime == kDiagramMimeType)
        return kCfKavoDiagram;
    if (mime == kMimeKrtf || mime == kMimeRtf || mime == kMimeRtfWithoutObjects)
        return kCfKavoKrtf;
    if (mime == kMimeText)
        return kCfText;
    return PictureFormatOfMime(mime);
}

// A single selected figure with text (connectors not counted) offers its
// plain text.
void AddPlainText(const CKavoDoc& doc, QMimeData& data)
{
    const CFigure* fig = nullptr;
    for (const CDiagObj* o : *doc.m_pSelList) {
        if (o->GetType() != kObjFigure)
            continue;
        // A second figure ends the function with nothing added, so a selection of two or more
        // figures offers no plain text, even if one of them has text.
        if (fig)
            return;
        fig = static_cast<const CFigure*>(o);
    }
    if (!fig || !fig->HasText())
        return;
    std::string plain;
    fig->GetPlainText(plain, -1);
    // The markup is turned into clipboard text before the ANSI-to-Unicode conversion.
    MarkupToClipboardText(plain);
    data.setText(AnsiToQString(plain));
}

// The selection drawn now at screen size (smaller when huge) as PNG and EMF.
void AddPictures(CKavoDoc& doc, QMimeData& data)
{
    // The selection's export rectangle in logical units; its sides are converted to screen pixels
    // below.
    const CRect rect = GetExportRect(doc, kExportSelected, nullptr, false);
    int width = LogicalToScreenPixels(rect.Width()), height = LogicalToScreenPixels(rect.Height());
    // An empty or inverted rectangle returns before either picture is made, so the data then holds
    // neither PNG nor EMF.
    if (width <= 0 || height <= 0)
        return;
    // The longer side is scaled to the cap and the other side keeps the proportion. For example,
    // 10000 x 2500 pixels becomes 10000*4096/10000 = 4096 by 2500*4096/10000 = 1024. The qint64
    // product keeps the multiplication from overflowing int, and max(1, ...) keeps a very thin
    // side from reaching zero.
    const int side = std::max(width, height);
    if (side > kMaxPictureSide) {
        width = std::max(1, int(qint64(width) * kMaxPictureSide / side));
        height = std::max(1, int(qint64(height) * kMaxPictureSide / side));
    }
    // The bitmap is drawn at the possibly reduced pixel size on a white background. A failed
    // render or a failed PNG encode leaves out only the PNG, and the EMF is still tried.
    if (std::unique_ptr<CBitmap> bitmap =
            RenderToBitmap(doc, kExportSelected, rect, 24, height, width, RGB(255, 255, 255), false)) {
        QByteArray png;
        QBuffer buffer(&png);
        if (buffer.open(QIODevice::WriteOnly) && bitmap->Image().save(&buffer, "PNG"))
            data.setData("image/png", png);
    }
    // The EMF is made from the unscaled logical rectangle, so the size cap applies to the PNG
    // only.
    const std::vector<BYTE> emf = RenderToEmfBytes(doc, kExportSelected, rect);
    if (!emf.empty())
        data.setData("image/emf", QByteArray(reinterpret_cast<const char*>(emf.data()), qsizetype(emf.size())));
}

// Closes the active view's in-place text editor, if one is open, before a text paste adds a label.
// Having no app context or no active view is not an error.
void CloseTextEditor()
{
    IAppContext* context = GetAppContext();
    IActiveView* view = context ? context->GetActiveView() : nullptr;
    if (view && view->IsTextEditorOpen())
        view->CloseTextEditor();
}

// The rich text of the data as markup: the program's own only (RTF is
// written for other programs and never read back).
bool RichTextOf(const QMimeData& data, std::string& markup)
{
    // Only the program's own rich-text type is read, even when the format was chosen because of an
    // RTF type. Empty data, or data over 1 MiB, makes this format fail; with format 0,
    // PasteFromClipboard then moves on to the next format.
    const QByteArray krtf = data.data(kMimeKrtf);
    if (krtf.isEmpty() || krtf.size() > kMaxRichTextBytes)
        return false;
    markup = Text(krtf);
    return true;
}

bool PasteText(CKavoDoc& doc, const QMimeData& data, int format)
{
    CloseTextEditor();
    // The new label's position is taken before the text is read and is used for either kind of
    // text.
    const POINT pos = doc.GetNewObjPos();
    if (format == kCfKavoKrtf) {
        std::string markup;
        return RichTextOf(data, markup) && PasteMarkupAsLabel(doc, markup, pos);
    }
    if (!data.hasText())
        return false;
    // Megabytes of text are cut before they are converted.
    const std::string plain = QStringToAnsi(data.text().left(kPastedTextLimit));
    // A null result means no label was added, which counts as a failed paste.
    return PastePlainTextAsLabel(doc, plain, pos) != nullptr;
}

bool PasteOneFormat(CKavoDoc& doc, const QMimeData& data, int format)
{
    switch (format) {
    case kCfKavoDiagram: {
        const QByteArray text = data.data(kDiagramMimeType);
        // Empty diagram data fails without calling the parser.
        return !text.isEmpty() && PasteDiagramObjects(doc, Text(text));
    }
    case kCfKavoKrtf:
    case kCfText: return PasteText(doc, data, format);
    case kCfDib:
    // The picture paste reads the clipboard itself, not data. Both are the same clipboard contents
    // when called from PasteFromClipboard.
    case kCfEnhMetafile: return PastePictureFromClipboard(doc, format);
    // Any other format fails, including one a caller forces that has no handler here.
    default: return false;
    }
}
} // namespace

int CopySelectedToClipboard(CKavoDoc& doc)
{
    DiagPrintf("STAT  CopySelected()\n");
    if (!doc.HasSelection())
        return 0;
    const std::string text = CopyDiagramObjects(doc);
    // The undo record is logged only once the copy text exists. If either step fails, the
    // clipboard is left as it was.
    if (text.empty() || !doc.UndoLogRef().UndoLog(UDOC_TOCLIPBD))
        return 0;
    // setMimeData takes ownership of the object, so it is not deleted here.
    auto* data = new QMimeData;
    data->setData(kDiagramMimeType, Bytes(text));
    AddPlainText(doc, *data);
    AddPictures(doc, *data);
    QApplication::clipboard()->setMimeData(data);
    return 1;
}

void OnEditCopy(CKavoDoc& doc)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int copied = RunCopyCommand(doc, &CopySelectedToClipboard);
    // The cursor is restored before any message box, so the box does not show the busy cursor.
    QApplication::restoreOverrideCursor();
    if (!copied)
        MsgBoxPrintf(MB_ICONEXCLAMATION, "Unable to copy to the clipboard");
}

std::vector<int> PasteFormatsOf(const QMimeData* data)
{
    std::vector<int> formats;
    if (!data)
        return formats;
    for (const QString& mime : data->formats()) {
        const int format = PasteFormatOfMime(mime);
        // Unmapped types (format 0) are skipped. A format already present, such as RTF after the
        // program's own rich text, is not added again.
        if (format && std::find(formats.begin(), formats.end(), format) == formats.end())
            formats.push_back(format);
    }
    return formats;
}

bool ClipboardCanPaste(int format)
{
    const std::vector<int> formats = PasteFormatsOf(QApplication::clipboard()->mimeData());
    // Format 0 asks whether any paste format is offered at all.
    return format == 0 ? !formats.empty() : std::find(formats.begin(), formats.end(), format) != formats.end();
}

bool ClipboardCanPasteInto(bool editorOpen)
{
    const std::vector<int> formats = PasteFormatsOf(QApplication::clipboard()->mimeData());
    const auto has = [&formats](int format) { return std::find(formats.begin(), formats.end(), format) != formats.end(); };
    // The text editor takes text only: objects and pictures are not for it.
    if (!editorOpen && (has(kCfKavoDiagram) || has(kCfEnhMetafile) || has(kCfDib)))
        return true;
    // Text is accepted whether the editor is open or not.
    return has(kCfKavoKrtf) || has(kCfText);
}

bool ClipboardHasMime(const char* mime)
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // A clipboard with no MIME data counts as not holding the type.
    return data && data->hasFormat(QLatin1String(mime));
}

bool PasteFromClipboard(CKavoDoc& doc, int format)
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<int> formats = PasteFormatsOf(data);
    // A format given by the caller replaces the list even when the clipboard does not offer it;
    // PasteOneFormat then simply fails.
    if (format != 0)
        formats.assign(1, format);
    bool pasted = false;
    // The loop stops at the first format that pastes, so later formats are not tried.
    for (size_t i = 0; i < formats.size() && !pasted; ++i)
        pasted = PasteOneFormat(doc, *data, formats[i]);
    // No early return lies between setting and restoring the cursor, so it is restored on every
    // path.
    QApplication::restoreOverrideCursor();
    return pasted;
}

bool OnEditPaste(CKavoDoc& doc, int format, const char* trace)
{
    // The trace goes through "%s", so a percent sign in it is printed rather than read as a format
    // directive.
    DiagPrintf("%s", trace);
    if (PasteFromClipboard(doc, format))
        return true;
    MsgBoxPrintf(MB_ICONEXCLAMATION, kTextUnableToPaste);
    return false;
}
