/*
 * Hosts the figure pages over one FigSheetData working copy, m_data, which all pages edit.
 * CFTabSheet builds pages to suit the sheet's variant and kind and remembers the last page of each
 * in a static table. It owns any picture block imported while it is open through HoldPicture and
 * ReleaseHeldPicture, and keeps g_bPropSheetOpen set while open. CFPTabSheet is the selection
 * variant: it places itself beside the object and writes the data back in OnApplied.
 * RunFigPropSheet loads the selection into the data and runs the sheet modally.
 */
#include "dialogs/sheets/CFTabSheet.h"

#include "controls/StyleChoiceSeams.h"
#include "core/HelpRequest.h"
#include "core/MsgBox.h"
#include "dialogs/sheets/CFTabAutoLabel.h"
#include "dialogs/sheets/CFTabBehaviors.h"
#include "dialogs/sheets/CFTabConnect.h"
#include "dialogs/sheets/CFTabFill.h"
#include "dialogs/sheets/CFTabGeneral.h"
#include "dialogs/sheets/CFTabText.h"
#include "dialogs/sheets/SheetPlacement.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "document/FigPropValues.h"
#include "editing/ui/CKavoView.h"
#include "editing/ui/CTextDialog.h"
#include "editing/ui/ViewContextMenu.h"

#include <algorithm>
#include "platform/Ansi.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "platform/ui/DlgItems.h"

#include <QPushButton>
#include <QKeyEvent>

namespace {
constexpr UINT IDS_FIG_PROPS = 643, IDS_LABEL_PROPS = 491, IDS_FORMAT_LOST = 652;

constexpr uint32_t kHelpFigProps = 306, kHelpLabelProps = 308, kHelpFigStyles = 305, kHelpLabelStyles = 307;

// The page a sheet opened last of each variant and kind.
int g_startPage[2][2] = {};

QString Res(UINT id)
{
    const char* s = FindResString(id);
    return AnsiToQString(s ? s : "");
}
} // namespace

CFTabSheet::CFTabSheet(const FigSheetData& data, QWidget* parent) : CPropertySheet(std::string(), parent), m_data(data)
{
}

void CFTabSheet::keyPressEvent(QKeyEvent* event)
{
    // F1, wherever the focus is, asks for the sheet's help as Help does.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        OnHelp();
        return;
    }
    CPropertySheet::keyPressEvent(event);
}

CFTabSheet::~CFTabSheet()
{
    // The active page is remembered only when the sheet has pages and one is active.
    if (GetActiveIndex() >= 0 && GetPageCount() > 0)
        RememberedPage() = GetActiveIndex();
    // Frees an imported picture that was never applied; OnApplied hands an applied one to the
    // document first.
    ReleaseHeldPicture();
    g_bPropSheetOpen = 0;
}

int& CFTabSheet::RememberedPage()
{
    // Indexed by [style sheet][label sheet], so a label style sheet uses g_startPage[1][1].
    return g_startPage[m_data.variant == kFigSheetStyles ? 1 : 0][m_data.label ? 1 : 0];
}

// Pages are added in a fixed order, and the optional ones shift the indices after them. A figure
// property sheet has General 0, Text 1, Connect 2, Behaviors 3, Fill 4; a label one has General 0,
// Text 1, Behaviors 2, Fill 3. This is why the remembered page is kept per variant and kind.
void CFTabSheet::BuildPages()
{
    const bool styles = m_data.variant == kFigSheetStyles;
    m_general = new CFTabGeneral(this);
    m_text = new CFTabText(this);
    AddPage(m_general);
    AddPage(m_text);
    if (!m_data.label) {
        m_connect = new CFTabConnect(this);
        AddPage(m_connect);
    }
    m_behaviors = new CFTabBehaviors(this);
    AddPage(m_behaviors);
    if (styles && !m_data.label) {
        m_autoLabel = new CFTabAutoLabel(this);
        AddPage(m_autoLabel);
    }
    m_fill = new CFTabFill(this);
    AddPage(m_fill);
}

void CFTabSheet::OnInitDialog()
{
    BuildPages();
    // Label properties always open on their text.
    int start = m_data.variant == kFigSheetProps && m_data.label ? 1 : RememberedPage();
    // A remembered index outside this sheet's pages falls back to the first page.
    SetStartPage(start < 0 || start >= PageCount() ? 0 : start);
    CPropertySheet::OnInitDialog();
    // The change state is cleared after the base initialisation, and the commit button follows
    // HasChanges from here on.
    ResetChangeState();
    g_bPropSheetOpen = 1;
}

void CFTabSheet::OnHelp()
{
    const bool styles = m_data.variant == kFigSheetStyles;
    ShowContextHelp(styles ? (m_data.label ? kHelpLabelStyles : kHelpFigStyles)
                           : (m_data.label ? kHelpLabelProps : kHelpFigProps));
}

CFigPage* CFTabSheet::Page(int i) const
{
    return static_cast<CFigPage*>(GetPage(i));
}

CFigPage* CFTabSheet::ActivePage() const
{
    return static_cast<CFigPage*>(GetActivePage());
}

void CFTabSheet::SetActivePage(CFigPage* page)
{
    CPropertySheet::SetActivePage(GetPageIndex(page));
}

bool CFTabSheet::ValidateActivePage()
{
    CFigPage* page = ActivePage();
    // No active page counts as valid.
    return !page || page->UpdateData(true);
}

void CFTabSheet::ReloadActivePage()
{
    if (CFigPage* page = ActivePage())
        page->UpdateData(false);
}

void CFTabSheet::RefreshCommitButton()
{
    if (QPushButton* b = Button(CommitButtonId()))
        b->setEnabled(m_data.HasChanges());
}

void CFTabSheet::ResetChangeState()
{
    m_data.ResetChanges();
    RefreshCommitButton();
}

void CFTabSheet::HoldPicture(HGLOBAL picture)
{
    // Holding the same block again is a no-op, so the held block is never freed while it is being
    // held.
    if (picture == m_data.heldPicture)
        return;
    ReleaseHeldPicture();
    m_data.heldPicture = picture;
}

void CFTabSheet::ReleaseHeldPicture()
{
    // The working copy never keeps pointing at a freed block.
    if (m_data.heldPicture && m_data.props.Graphic == m_data.heldPicture) {
        m_data.props.Graphic = nullptr;
        m_data.props.m_nGraphicType = 0;
    }
    if (m_data.heldPicture)
        GlobalFree(m_data.heldPicture);
    m_data.heldPicture = nullptr;
}

bool IsFigSheetOpen()
{
    return g_bPropSheetOpen != 0;
}

// ---- properties of the selection

CFPTabSheet::CFPTabSheet(const FigSheetData& data, QWidget* parent) : CFTabSheet(data, parent)
{
    setWindowTitle(Res(m_data.label ? IDS_LABEL_PROPS : IDS_FIG_PROPS));
}

void CFPTabSheet::OnInitDialog()
{
    CFTabSheet::OnInitDialog();
    resize(size().expandedTo(QSize(460, 420)));
    // One object stays in sight: the sheet opens beside it. Several open
    // where the user last right-clicked.
    if (m_data.several)
        PlacePropertySheet(*this, nullptr);
    else if (!m_data.selScreenRect.IsRectEmpty())
        PlacePropertySheet(*this, &m_data.selScreenRect);
}

void CFPTabSheet::OnApplied()
{
    FigSheetData& d = m_data;
    if (!d.HasChanges())
        return;
    // The document shares the picture from here on.
    if (d.heldPicture && d.heldPicture == d.props.Graphic)
        d.heldPicture = nullptr;
    ReleaseHeldPicture();
    // The question is asked once per sheet, when changed text replaces text that had formatting.
    // Answering No restores the saved texts and unflags the text, so the apply keeps the old text.
    if (d.mask.m_bSheet[kSheetText] && d.hadFormatting && !d.formatAsked) {
        d.formatAsked = 1;
        if (MsgBoxResTexts(MB_YESNO | MB_ICONQUESTION, IDS_FORMAT_LOST, {}) == IDNO) {
            d.mask.m_bSheet[kSheetText] = 0;
            d.text = d.savedText;
            d.secondText = d.savedSecondText;
            ReloadActivePage();
        }
    }
    ApplySheetToSelection(d, m_stepMark);
    ResetChangeState();
    // One figure shows what it now is (its style may have brought more).
    CFigure* first = nullptr;
    // With one figure, the working copy is reread from it.
    if (!d.label && CollectSheetObjects(*d.doc, false, &first) == 1 && first)
        d.props = first->m_props;
    ReloadActivePage();
}

int RunFigPropSheet(CKavoDoc& doc, bool labels, QWidget* parent)
{
    FigSheetData data;
    // Nothing to load cancels without showing the sheet.
    if (!LoadSheetFromSelection(data, doc, labels))
        return IDCANCEL;
    CFigure* first = nullptr;
    CKavoView* view = GetActiveKavoView();
    if (!data.several && view && view->GetDocument() == &doc && CollectSheetObjects(doc, labels, &first) == 1) {
        // The figure's logical rect is mapped to viewport client coordinates, then offset by the
        // viewport's global origin to give a screen rect.
        const CRect client = view->LogicalRectToClient(first->m_rect);
        const QPoint origin = view->viewport()->mapToGlobal(QPoint(0, 0));
        data.selScreenRect = client;
        data.selScreenRect.OffsetRect(origin.x(), origin.y());
        // A right click on one of its text boxes opens the Text page there.
        const CPoint click = GetRightClickPoint();
        // A click point of (0, 0) counts as no right click.
        if (click.x != 0 || click.y != 0) {
            const QPoint local = view->viewport()->mapFromGlobal(QPoint(click.x, click.y));
            // A click outside every text box (a negative result) opens the first box.
            data.startBox = std::max(EditableAreaFromPoint(*first, view->ClientPtToLogical(CPoint(local.x(), local.y()))), 0);
        }
    }
    CFPTabSheet sheet(data, parent);
    return sheet.DoModal();
}
