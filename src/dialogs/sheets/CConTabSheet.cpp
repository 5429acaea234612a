/*
 * The connector sheets share one CConSheetData that every page edits. CCTabSheet links each page's
 * onChanged to the enabled state of Apply, keeps the page to reopen at per sheet kind, sends F1 to
 * that kind's help topic and can end before it shows. CCPTabSheet loads the selection's
 * properties, adds four pages and cancels at init if there is no document or library. Each of its
 * Applies passes the flagged properties to ApplyConPropsToSelection, and later applies join the
 * first one's undo step.
 */
#include "dialogs/sheets/CConTabSheet.h"

#include "controls/StyleChoiceSeams.h"
#include "core/HelpRequest.h"
#include "core/StringHelpers.h"
#include "dialogs/sheets/CConPage.h"
#include "dialogs/sheets/CConTabBehaviors.h"
#include "dialogs/sheets/CConTabEnds.h"
#include "dialogs/sheets/CConTabGeneral.h"
#include "dialogs/sheets/CConTabLine.h"
#include "dialogs/sheets/SheetPlacement.h"
#include "document/CKavoDoc.h"
#include "document/ConPropsApply.h"
#include "platform/Ansi.h"
#include "platform/Prompt.h"
#include "platform/ui/DlgItems.h"
#include "undo/UndoCodes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

int& LastConPropsPage()
{
    // A static index starting at 1 (the second page), shared by every sheet of this kind while the
    // program runs; it is returned by reference so that callers can write to it.
    static int page = 1;
    return page;
}

int& LastConStylesPage()
{
    static int page = 1;
    return page;
}

namespace {
constexpr uint32_t kStylesHelpTopic = 309, kPropsHelpTopic = 310;

std::string Caption(UINT id)
{
    std::string text;
    return LoadCStringRes(text, id);
}
} // namespace

CCTabSheet::CCTabSheet(QWidget* parent, CKavoDoc* doc, int type, UINT captionId)
    : CPropertySheet(Caption(captionId), parent), m_left(new QWidget(this))
{
    m_data.doc = doc;
    m_data.type = type;
    // doc and type must already be set: RememberedPage picks the counter through IsStyles.
    SetStartPage(RememberedPage());
    // Room on the left for the styles sheet's column, beside the pages.
    QTabWidget* tabs = GetTabControl();
    tabs->setUsesScrollButtons(false);
    // Only if the sheet's layout is a QVBoxLayout is the tab widget moved into a row after m_left,
    // which stays hidden unless a styles sheet shows it.
    if (auto* col = qobject_cast<QVBoxLayout*>(layout())) {
        col->removeWidget(tabs);
        auto* row = new QHBoxLayout;
        row->addWidget(m_left);
        row->addWidget(tabs, 1);
        col->insertLayout(0, row, 1);
    }
    m_left->hide();
}

CCTabSheet::~CCTabSheet()
{
    // A negative active index keeps the page remembered before.
    RememberedPage() = GetActiveIndex() >= 0 ? GetActiveIndex() : RememberedPage();
    g_bPropSheetOpen = 0;
}

void CCTabSheet::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    g_bPropSheetOpen = 1;
}

int CCTabSheet::exec()
{
    // Once CancelAtInit has been called, exec returns Rejected without running the sheet.
    return m_bCancelledAtInit ? int(QDialog::Rejected) : CPropertySheet::exec();
}

void CCTabSheet::keyPressEvent(QKeyEvent* event)
{
    // Only a bare F1 opens help; with modifiers the key goes to the base class.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        OnHelp();
        return;
    }
    CPropertySheet::keyPressEvent(event);
}

void CCTabSheet::OnHelp()
{
    ShowContextHelp(m_data.IsStyles() ? kStylesHelpTopic : kPropsHelpTopic);
}

int& CCTabSheet::RememberedPage()
{
    return m_data.IsStyles() ? LastConStylesPage() : LastConPropsPage();
}

void CCTabSheet::AddConPage(CConPage* page)
{
    page->onChanged = [this] { UpdateApplyState(); };
    AddPage(page);
}

void CCTabSheet::UpdateApplyState()
{
    QPushButton* apply = Button(ID_APPLY_NOW);
    const bool pending = m_data.Pending();
    // The button is touched only when its state must change.
    if (apply && apply->isEnabled() != pending)
        apply->setEnabled(pending);
}

void CCTabSheet::ClearChanges()
{
    m_data.ClearChanges();
    UpdateApplyState();
}

void CCTabSheet::ReloadPages()
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (CPropertyPage* page = GetPage(i); page->IsInitialized())
            page->UpdateData(false);
}

CCPTabSheet::CCPTabSheet(QWidget* parent, CKavoDoc* doc, int style, const CConProps& props, bool several,
                         const int differs[kDiffCount], const CRect* ends)
    : CCTabSheet(parent, doc, CConSheetData::kProperties, 647)
{
    if (ends) {
        m_rcEnds = *ends;
        m_bHasEnds = true;
    }
    m_data.curStyle = style;
    m_data.props = props;
    m_data.several = several;
    for (int i = 0; i < kDiffCount; ++i)
        m_data.differs[i] = differs ? differs[i] : 0;
    AddConPage(new CCTabGeneral(m_data, this));
    AddConPage(new CCTabLine(m_data, this));
    AddConPage(new CCTabEnds(m_data, this));
    AddConPage(new CCTabBehaviors(m_data, this));
}

void CCPTabSheet::OnInitDialog()
{
    // Cancels before ClearChanges when there is no document or no connector library.
    if (!m_data.doc || !m_data.Library()) {
        CancelAtInit();
        return;
    }
    ClearChanges();
    CCTabSheet::OnInitDialog();
    PlaceSheet();
}

void CCPTabSheet::PlaceSheet()
{
    PlacePropertySheet(*this, m_bHasEnds ? &m_rcEnds : nullptr);
}

// The pages' values have passed their checks (a refusal keeps the sheet
// open on the page that refused).
void CCPTabSheet::OnApplied()
{
    CKavoDoc* doc = m_data.doc;
    // With nothing pending, nothing is applied and no undo step is recorded.
    if (!doc || !m_data.Pending())
        return;
    CUndoLog& log = doc->UndoLogRef();
    // Every Apply of the sheet is one undo step: later ones carry on the
    // first one's step while nothing has been recorded after it.
    ConApplyOptions options;
    options.style = m_data.curStyle;
    options.styleChanged = m_data.styleFlag != 0;
    // Example: the first Apply records its step and stores the count N. A later Apply joins that
    // step only while the count is still N and the last code is UDMAC_CONPROPS; any other recorded
    // action starts a new step.
    options.continueStep = !m_bFirstApply && log.m_nStepsRecorded == m_nStepAfterFirst
                           && log.GetLastUndoStepCode() == UDMAC_CONPROPS;
    RememberLastEnds(m_data);
    ApplyConPropsToSelection(*doc, m_data.props, m_data.mask, options);
    if (m_bFirstApply)
        m_nStepAfterFirst = log.m_nStepsRecorded;
    m_bFirstApply = false;
    // Disables Apply until the next edit.
    ClearChanges();
}
