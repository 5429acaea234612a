/*
 * A Page Setup dialog edits page size, margins, poster rows and columns, orientation, crop marks
 * and paper over its members, together with printer DEVMODE and DEVNAMES handles that it frees on
 * destruction. OnInitDialog derives margin and tile limits, binds the numeric fields to members,
 * fills the paper list from the printer or a built-in list, then loads the controls. A committed
 * field edit, a paper choice or an orientation click runs RecomputePage, which saves the controls,
 * asks for paper and printable sizes, refits margins and tile counts and loads everything back;
 * rows and columns only repaint the sample. OK saves once more and closes only when every enabled
 * field accepts its value.
 */
#include "dialogs/page/CPageDlg.h"

#include "controls/WindowHelpers.h"
#include "controls/CDlgCommandEvent.h"
#include "core/MsgBox.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "dialogs/ContextHelp.h"
#include "dialogs/page/CPageSampleButton.h"
#include "document/PageLayout.h"
#include "document/PaperSizes.h"
#include "platform/Ansi.h"
#include "platform/DevModeBlock.h"
#include "platform/PrinterSeam.h"
#include "platform/Prompt.h"
#include "platform/ui/DlgItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr UINT IDS_WIDTH_RANGE = 888, IDS_HEIGHT_RANGE = 889, IDS_MARGIN_RANGE = 546, IDS_NUMBER_RANGE = 891;
constexpr UINT IDS_ZERO_PAPER = 832;
constexpr uint32_t kHelpTopic = 319;
// Width and height bounds, in units where 256 is one inch.
constexpr double kPageMin = 256, kPageMax = 9216; // 1 to 36 inches
// Upper bound of the poster row and column fields, and the cap on their limits.
constexpr int kMaxTiles = 6;
// The margin fields in the order used for indices 0 to 3 of m_fMargin, m_fMarginMin and
// m_fMarginMax and for the labels in the constructor.
constexpr int kMarginIds[4] = {CPageDlg::kTopId, CPageDlg::kBottomId, CPageDlg::kLeftId, CPageDlg::kRightId};

// Lets FillPaperSizeCombo fill the combo; each paper's code is stored as item data and read back
// by UpdateData and OnPaperChosen.
class CComboPaperList : public IPaperSizeCombo {
public:
    explicit CComboPaperList(QComboBox* combo) : m_combo(combo) {}
    void ResetContent() override { m_combo->clear(); }
    bool AddPaper(const std::string& name, int code) override
    {
        m_combo->addItem(AnsiToQString(name), code);
        return true;
    }

private:
    QComboBox* m_combo;
};

// Repainting is held while a list fills and comes back however the filling
// ends, so that the box never stays blank.
class CHoldRedraw {
public:
    explicit CHoldRedraw(QWidget* w) : m_w(w) { m_w->setUpdatesEnabled(false); }
    ~CHoldRedraw() { m_w->setUpdatesEnabled(true); }
    CHoldRedraw(const CHoldRedraw&) = delete;
    CHoldRedraw& operator=(const CHoldRedraw&) = delete;

private:
    QWidget* m_w;
};

// The printer's own names of its papers, in the order of its paper numbers.
bool PrinterPaperNames(HGLOBAL devNames, std::vector<std::string>& names)
{
    // False when there is no printer service, the DEVNAMES block cannot be read, or
    // DevicePaperNames returns a negative count.
    DevNamesStrings printer;
    IPrinterService* printers = GetPrinterService();
    return printers && ReadDevNames(devNames, printer) &&
           printers->DevicePaperNames(printer.device, printer.port, &names) >= 0;
}

// The buddy lets the label's mnemonic move focus to the control.
QLabel* Buddy(const QString& text, QWidget* control, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(control);
    return label;
}
} // namespace

// The eight numeric fields are created only by id and found later through Field; they get their
// ranges and bound members in OnInitDialog, not here.
CPageDlg::CPageDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(tr("Page Setup"));
    InstallContextHelp(this, kHelpTopic);
    const int ids[] = {kWidthId, kHeightId, kTopId, kBottomId, kLeftId, kRightId, kRowsId, kColsId};
    for (int id : ids) {
        auto* field = new CNumEdit(this);
        SetDlgCtrlID(field, id);
    }
    m_paper = new QComboBox(this);
    SetDlgCtrlID(m_paper, kPaperId);
    m_sample = new CPageSampleButton(false, this);
    SetDlgCtrlID(m_sample, kSampleId);
    m_sample->setMinimumSize(160, 160);
    m_portrait = new QRadioButton(tr("P&ortrait"), this);
    SetDlgCtrlID(m_portrait, kPortraitId);
    m_landscape = new QRadioButton(tr("&Landscape"), this);
    SetDlgCtrlID(m_landscape, kLandscapeId);
    m_cropMarks = new QCheckBox(tr("Print &crop marks"), this);
    SetDlgCtrlID(m_cropMarks, kCropMarksId);

    auto* paper = new QGroupBox(tr("Paper"), this);
    auto* pg = new QGridLayout(paper);
    pg->addWidget(Buddy(tr("Si&ze:"), m_paper, paper), 0, 0);
    pg->addWidget(m_paper, 0, 1, 1, 3);
    pg->addWidget(Buddy(tr("&Width:"), Field(kWidthId), paper), 1, 0);
    pg->addWidget(Field(kWidthId), 1, 1);
    pg->addWidget(Buddy(tr("&Height:"), Field(kHeightId), paper), 1, 2);
    pg->addWidget(Field(kHeightId), 1, 3);
    pg->addWidget(m_portrait, 2, 0, 1, 2);
    pg->addWidget(m_landscape, 2, 2, 1, 2);

    auto* margins = new QGroupBox(tr("Margins"), this);
    auto* mg = new QGridLayout(margins);
    const char* names[] = {"&Top:", "&Bottom:", "L&eft:", "&Right:"};
    for (int i = 0; i < 4; ++i) {
        // Two margins per row: Top at row 0 column 0, Bottom at row 0 column 2, Left at row 1
        // column 0, Right at row 1 column 2, each field one column right of its label.
        mg->addWidget(Buddy(tr(names[i]), Field(kMarginIds[i]), margins), i / 2, (i % 2) * 2);
        mg->addWidget(Field(kMarginIds[i]), i / 2, (i % 2) * 2 + 1);
    }
    auto* poster = new QGroupBox(tr("Poster"), this);
    auto* po = new QGridLayout(poster);
    po->addWidget(Buddy(tr("Ro&ws:"), Field(kRowsId), poster), 0, 0);
    po->addWidget(Field(kRowsId), 0, 1);
    po->addWidget(Buddy(tr("Colu&mns:"), Field(kColsId), poster), 0, 2);
    po->addWidget(Field(kColsId), 0, 3);
    po->addWidget(m_cropMarks, 1, 0, 1, 4);

    auto* left = new QVBoxLayout;
    left->addWidget(paper);
    left->addWidget(margins);
    left->addWidget(poster);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(m_sample, 1);
    auto* buttons = new QDialogButtonBox(this);
    BindButton(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    BindButton(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    auto* all = new QVBoxLayout(this);
    all->addLayout(body);
    all->addWidget(buttons);

    // activated and clicked come from the user, not from setCurrentIndex or setChecked, so
    // UpdateData(false) loading the controls does not start RecomputePage again.
    connect(m_paper, &QComboBox::activated, this, &CPageDlg::OnPaperChosen);
    connect(m_portrait, &QRadioButton::clicked, this, &CPageDlg::OnOrientation);
    connect(m_landscape, &QRadioButton::clicked, this, &CPageDlg::OnOrientation);
    OrderTabsByLayout(this);
}

CPageDlg::~CPageDlg()
{
    GlobalFree(m_hDevMode);
    GlobalFree(m_hDevNames);
}

// The cast holds because each id used here was given to a CNumEdit in the constructor.
CNumEdit* CPageDlg::Field(int id) const
{
    return static_cast<CNumEdit*>(GetDlgItem(this, id));
}

// Example: a page 2048 wide whose paper allows a right margin up to 3000 gets a right maximum of
// 2048. If a cap falls below that side's minimum, the maximum is raised to the minimum, then every
// maximum is held to kPageMax.
void CPageDlg::SetMarginRanges(int paperW, int paperH, int printW, int printH)
{
    const MarginRanges r = GetPageMarginRangesFromPaperDimensions(paperW, paperH, printW, printH);
    // A negative page size counts as 0 for the caps.
    const double across = std::max(m_fPageW, 0.0), down = std::max(m_fPageH, 0.0);
    // The lowest margin is what the paper allows, not the page sizes' 256:
    // the default margins are 128, and a floor above them would refuse the
    // default typed back and every stored margin of 128 once touched.
    m_fMarginMin[kTop] = r.topMin;
    m_fMarginMax[kTop] = std::min<double>(r.topMax, down);
    m_fMarginMin[kBottom] = r.bottomMin;
    m_fMarginMax[kBottom] = std::min<double>(r.bottomMax, down);
    m_fMarginMin[kLeft] = r.leftMin;
    m_fMarginMax[kLeft] = std::min<double>(r.leftMax, across);
    m_fMarginMin[kRight] = r.rightMin;
    m_fMarginMax[kRight] = std::min<double>(r.rightMax, across);
    for (int i = 0; i < 4; ++i)
        m_fMarginMax[i] = std::min(std::max(m_fMarginMax[i], m_fMarginMin[i]), kPageMax);
    // m_nMaxRows of 0 gives a limit of 1, and 9 gives 6.
    m_nRowsLimit = std::clamp(m_nMaxRows, 1, kMaxTiles);
    m_nColsLimit = std::clamp(m_nMaxCols, 1, kMaxTiles);
}

void CPageDlg::BindFields()
{
    const bool metric = Metric != 0;
    // 25.6 is a tenth of the 256 units that make an inch.
    const double step = metric ? 10.0 : 25.6;
    CNumEditSpec spec;
    spec.SetMeasure(this, kPageMin, kPageMax, &m_fPageW, metric, true, 2, IDS_WIDTH_RANGE, false, step);
    Field(kWidthId)->Configure(&spec);
    spec.SetMeasure(this, kPageMin, kPageMax, &m_fPageH, metric, true, 2, IDS_HEIGHT_RANGE, false, step);
    Field(kHeightId)->Configure(&spec);
    // Width and height change only through the paper and orientation, in RecomputePage.
    Field(kWidthId)->setReadOnly(true);
    Field(kHeightId)->setReadOnly(true);
    // A margin may go down to what the printer cannot print, not further.
    for (int i = 0; i < 4; ++i) {
        // Each margin field gets the fixed 0 to kPageMax bounds and also the addresses of its own
        // minimum and maximum from SetMarginRanges.
        spec.SetMeasure(this, 0, kPageMax, &m_fMargin[i], metric, true, 2, IDS_MARGIN_RANGE, false, step,
                        &m_fMarginMin[i], &m_fMarginMax[i]);
        Field(kMarginIds[i])->Configure(&spec);
    }
    // Rows and columns get the fixed 1 to kMaxTiles bounds and the address of the limit
    // SetMarginRanges derives.
    spec.SetInt(this, 1, kMaxTiles, &m_nRows, IDS_NUMBER_RANGE, false, 1, nullptr, &m_nRowsLimit);
    Field(kRowsId)->Configure(&spec);
    spec.SetInt(this, 1, kMaxTiles, &m_nCols, IDS_NUMBER_RANGE, false, 1, nullptr, &m_nColsLimit);
    Field(kColsId)->Configure(&spec);
}

void CPageDlg::FillPaperCombo()
{
    CHoldRedraw hold(m_paper);
    m_paper->clear();
    // Without both printer handles the built-in paper list is used.
    if (!m_hDevMode || !m_hDevNames) {
        CComboPaperList list(m_paper);
        FillPaperSizeCombo(list);
        return;
    }
    std::vector<short> codes;
    std::vector<PrinterPaperSize> sizes;
    std::vector<std::string> names;
    // A printer that does not answer, or names other papers than it has,
    // leaves the list empty.
    if (GetPrinterPapers(m_hDevNames, codes, sizes) == 0 || !PrinterPaperNames(m_hDevNames, names) ||
        names.size() != codes.size())
        return;
    for (size_t i = 0; i < codes.size(); ++i)
        m_paper->addItem(AnsiToQString(names[i].substr(0, 63)), int(codes[i]));
}

// The ranges exist before BindFields hands their addresses to the fields, and the paper list is
// filled before UpdateData(false) looks up the current paper code in it.
void CPageDlg::OnInitDialog()
{
    DiagPrintf("DIAG  CPageDlg::OnInitDialog() ENTRY\n");
    SetMarginRanges(int(m_fPageW), int(m_fPageH), m_nPrintW, m_nPrintH);
    m_sample->SetColors(PageColor, OffPageColor, MarginsColor, GridColor);
    BindFields();
    FillPaperCombo();
    UpdateSample();
    UpdateData(false);
    CenterWindow();
}

void CPageDlg::UpdateSample()
{
    m_sample->SetPaper(int(m_fPageW), int(m_fPageH), m_nPrintW, m_nPrintH, m_fMargin[kTop], m_fMargin[kLeft],
                       m_fMargin[kBottom], m_fMargin[kRight]);
    m_sample->SetRowsCols(m_nRows, m_nCols);
}

// Saving checks enabled fields in order; the first that refuses keeps focus and nothing after it,
// including orientation and paper, is stored. Landscape saves as orientation 2 and portrait as 1,
// and both values go into the DEVMODE.
bool CPageDlg::UpdateData(bool save)
{
    const int ids[] = {kWidthId, kHeightId, kTopId, kBottomId, kLeftId, kRightId, kRowsId, kColsId};
    if (save) {
        for (int id : ids)
            if (Field(id)->isEnabled() && !Field(id)->Save(true)) {
                Field(id)->setFocus();
                return false;
            }
        m_nOrientation = m_landscape->isChecked() ? 2 : 1;
        // With no paper selected the old paper code stays.
        if (m_paper->currentIndex() >= 0)
            m_nPaperId = m_paper->currentData().toInt();
        m_bCropMarks = m_cropMarks->isChecked() ? 1 : 0;
        SetDevModeShort(m_hDevMode, devmode::kOrientation, short(m_nOrientation), DM_ORIENTATION);
        SetDevModeShort(m_hDevMode, devmode::kPaperSize, short(m_nPaperId), DM_PAPERSIZE);
        return true;
    }
    // The DEVMODE overrides orientation and paper only where its field flags say they are set.
    DevModeFields fields;
    if (m_hDevMode && ReadDevModeFields(m_hDevMode, fields)) {
        if (fields.fields & DM_ORIENTATION)
            m_nOrientation = fields.orientation;
        if (fields.fields & DM_PAPERSIZE)
            m_nPaperId = fields.paperSize;
    }
    m_sample->SetRowsCols(m_nRows, m_nCols);
    const int index = m_paper->findData(m_nPaperId);
    // A paper code missing from the list selects the first entry, or nothing when the list is
    // empty.
    m_paper->setCurrentIndex(index >= 0 ? index : (m_paper->count() > 0 ? 0 : -1));
    m_portrait->setChecked(m_nOrientation == 1);
    // Any orientation other than 1 shows as landscape.
    m_landscape->setChecked(m_nOrientation != 1);
    m_cropMarks->setChecked(m_bCropMarks != 0);
    for (int id : ids)
        Field(id)->Load();
    // A width or height of 0 disables orientation and all four margins.
    const bool sized = m_fPageW != 0 && m_fPageH != 0;
    m_portrait->setEnabled(sized);
    m_landscape->setEnabled(sized);
    for (int id : kMarginIds)
        Field(id)->setEnabled(sized);
    return true;
}

// Stops without change when a field refuses its value.
void CPageDlg::RecomputePage()
{
    if (!UpdateData(true))
        return;
    int width = 0, length = 0;
    // A paper code without a known size falls back to the current page size converted with
    // PaperFromUnits.
    if (!LookupPaperSize(m_nPaperId, width, length))
        PaperFromUnits(int(m_fPageW), int(m_fPageH), width, length);
    int paperW = 0, paperH = 0, printW = 0, printH = 0;
    // When this fails the page keeps its previous size and printable area.
    if (GetPaperDimensions(m_nPaperId, length, width, m_nOrientation, m_hDevMode, m_hDevNames, paperW, paperH, printW,
                           printH)) {
        m_fPageW = paperW;
        m_fPageH = paperH;
        m_nPrintW = printW;
        m_nPrintH = printH;
    }
    SetMarginRanges(int(m_fPageW), int(m_fPageH), m_nPrintW, m_nPrintH);
    CRect paper, printable, area;
    GetPaperAndPrintableRects(int(m_fPageW), int(m_fPageH), m_nPrintW, m_nPrintH, paper, printable);
    // Margins, rows and columns are refitted to the new paper and printable rectangles.
    FitMarginsToPrintableArea(paper, printable, m_fMargin[kTop], m_fMargin[kLeft], m_fMargin[kBottom],
                              m_fMargin[kRight], area, m_nRows, m_nCols);
    GetMaxRowsColsFromPaper(int(m_fPageW), int(m_fPageH), m_nPrintW, m_nPrintH, m_nMaxRows, m_nMaxCols);
    // Runs again after GetMaxRowsColsFromPaper so the row and column limits come from the new
    // maxima.
    SetMarginRanges(int(m_fPageW), int(m_fPageH), m_nPrintW, m_nPrintH);
    // Example: 5 rows with a limit of 3 become 3.
    m_nRows = std::min(m_nRows, m_nRowsLimit);
    m_nCols = std::min(m_nCols, m_nColsLimit);
    UpdateSample();
    UpdateData(false);
    // The warning comes after the controls are reloaded, so the zero size is already shown.
    if (m_nPrintW == 0 || m_nPrintH == 0 || m_fPageW == 0 || m_fPageH == 0)
        MsgBoxResPrintf(MB_ICONEXCLAMATION, IDS_ZERO_PAPER);
}

// The user-defined paper returns at once. A code of unknown size returns only when there are no
// printer handles; with them it goes on so GetPaperDimensions can be asked.
void CPageDlg::OnPaperChosen(int index)
{
    const int code = m_paper->itemData(index).toInt();
    // The user-defined paper and one of unknown size keep the page as it is.
    int width = 0, length = 0;
    if (code == DMPAPER_USER || (!LookupPaperSize(code, width, length) && !(m_hDevMode && m_hDevNames)))
        return;
    m_nPaperId = code;
    // RecomputePage's UpdateData(true) writes the paper code from the combo to the DEVMODE again.
    SetDevModeShort(m_hDevMode, devmode::kPaperSize, short(code), DM_PAPERSIZE);
    RecomputePage();
}

void CPageDlg::OnOrientation()
{
    RecomputePage();
}

bool CPageDlg::event(QEvent* e)
{
    // Only command events are handled here; other command codes are consumed with no action.
    if (e->type() != CDlgCommandEvent::EventType())
        return CDialog::event(e);
    const auto* command = static_cast<CDlgCommandEvent*>(e);
    if (command->Code() != kNumEditCommitted)
        return true;
    const int id = command->ControlId();
    // Rows and columns repaint the sample only; any other committed field recomputes the page.
    if (id == kRowsId || id == kColsId)
        m_sample->SetRowsCols(m_nRows, m_nCols);
    else
        RecomputePage();
    return true;
}

void CPageDlg::OnOK()
{
    // A field that refuses its value keeps the dialog open.
    if (!UpdateData(true))
        return;
    CDialog::OnOK();
}
