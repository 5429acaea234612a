/*
 * Builds and runs one row of the style bar from the document's button layout. LoadLayout fetches
 * the layout and PrepareFlags decides on a picker and a combo box. The fitting step reads FitInput
 * and hands its results back through TakeFit. CreateControls then stacks picker, combo box, button
 * grid and scroll bar downward from top. Scrolling only moves m_nOffset: RefreshButtons reassigns
 * layout entries to the buttons that already exist instead of creating new ones. The three
 * subclasses supply the per-kind lookups into the document, and the controls are children of the
 * bar and are taken down by DestroyControls.
 */
#include "frame/ui/CStyleBarRows.h"

#include "controls/CDlgCommandEvent.h"
#include "controls/CStyleButtons.h"
#include "controls/ChildControl.h"
#include "core/UIMode.h"
#include "document/CKavoDoc.h"
#include "frame/ui/CStyleBarSlotButton.h"
#include "platform/Ansi.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>

namespace {

// Combo-box drop-downs list up to 13 names, 14 pixels each.
constexpr int kComboItemHeight = 14;
constexpr int kComboMaxItems = 13;
// What a list combo box tells its bar (the list box notification codes).
constexpr int kComboSelChange = 1, kComboSetFocus = 3, kComboKillFocus = 4, kComboDropDown = 7, kComboCloseUp = 8;
// The scroll bar sits 1 pixel from the bar's right edge, so a scrolling grid loses kScrollBarWidth
// + 1 pixels of width.
constexpr int kScrollBarWidth = 10;

// Off the bar at once, deleted later: the control may be in the middle of
// its own event (a button whose release rearranged the bar).
template <class Widget>
void Destroy(Widget*& w)
{
    // The caller's pointer is cleared whether or not a widget existed, so calling this twice is
    // harmless.
    if (w) {
        w->hide();
        w->setParent(nullptr);
        w->deleteLater();
    }
    w = nullptr;
}

// The row's combo box reports every notification to the bar, not only a
// choice: the bar sends the selected style's command on each of them.
class CStyleBarCombo : public QComboBox {
public:
    // activated fires on a user's choice only, so the setCurrentIndex calls made by the row send
    // no command.
    CStyleBarCombo()
    {
        connect(this, &QComboBox::activated, this, [this] { NotifyParent(this, kComboSelChange); });
    }
    // The drop-down is reported before the list opens; the close-up is reported after it has
    // closed.
    void showPopup() override
    {
        NotifyParent(this, kComboDropDown);
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        NotifyParent(this, kComboCloseUp);
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QComboBox::focusInEvent(event);
        NotifyParent(this, kComboSetFocus);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QComboBox::focusOutEvent(event);
        // A box being taken down with the bar's controls tells nothing.
        if (isVisible())
            NotifyParent(this, kComboKillFocus);
    }
};

// Any kind other than label or figure gets a connector picker. The caller takes the new widget.
CStylePickerButton* MakeStyleBarPicker(StyleBarRowKind kind)
{
    constexpr auto variant = CStylePickerButton::Variant::StyleBar;
    switch (kind) {
    case kLabelRow: return new CLblStyleButton(variant);
    case kFigureRow: return new CFigStyleButton(variant);
    case kConnectorRow: break;
    }
    return new CConStyleButton(variant);
}

} // namespace

CStyleButtonRow::CStyleButtonRow(const StyleRowSpec& spec) : m_spec(spec) {}

CStyleButtonRow::~CStyleButtonRow() = default;   // the bar owns the controls

// When the document has not defined this row's layout yet, it builds its style menus first.
void CStyleButtonRow::LoadLayout(CKavoDoc& doc)
{
    m_layout.m_nCount = 0;
    if (!DocLayout(doc).IsDefined())
        doc.InitStyleMenus();
    m_layout = DocLayout(doc);
}

// Flags and counts go back to zero and the document is forgotten, so PrepareFlags and TakeFit must
// run again before the next CreateControls.
void CStyleButtonRow::DestroyControls()
{
    Destroy(m_picker);
    Destroy(m_combo);
    for (CStyleBarSlotButton*& b : m_buttons)
        Destroy(b);
    m_buttons.clear();
    Destroy(m_scroll);
    m_bPicker = m_bCombo = m_nButtons = m_bScrollCreated = 0;
    m_pDoc = nullptr;
}

void CStyleButtonRow::ShowControls(bool show)
{
    for (QWidget* w : {static_cast<QWidget*>(m_picker), static_cast<QWidget*>(m_combo), static_cast<QWidget*>(m_scroll)})
        if (w)
            w->setVisible(show);
    for (CStyleBarSlotButton* b : m_buttons)
        b->setVisible(show);
}

// When fewer than 13 names exist, the list shows one line more than the names; 5 names give 6
// lines and a drop height of combo height + 84. Twenty names are capped at 13 lines, + 182.
void CStyleButtonRow::FillComboBox(CKavoDoc* doc)
{
    if (!m_bCombo || !doc || !m_combo)
        return;
    m_combo->clear();
    // The box keeps its names sorted, as the user looks a name up.
    std::vector<std::pair<QString, int>> names;
    for (int index : StylesOfKind(*doc))
        if (const std::string* name = StyleName(*doc, index))
            names.emplace_back(AnsiToQString(*name), index);
    // Names are compared case-insensitively; equal names keep library order.
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    {
        // One change for the whole list, not one per name.
        const QSignalBlocker quiet(m_combo);
        for (const auto& [name, index] : names)
            m_combo->addItem(name, index);
    }
    const int n = int(names.size());
    const int shown = n < kComboMaxItems ? n + 1 : kComboMaxItems;
    m_nComboDropHeight = m_nComboHeight + kComboItemHeight * shown;
    m_combo->setMaxVisibleItems(shown);
    // The box starts with no selection. Only while the row's UI mode is on does the current style
    // become both shown and remembered, and that remembered selection is what OnPickerHighlight
    // restores.
    m_combo->setCurrentIndex(-1);
    m_nComboSel = -1;
    if (g_nUIMode == m_spec.uiMode) {
        SelectInCombo(doc, CurrentStyle(*doc));
        m_nComboSel = m_combo->currentIndex();
    }
}

void CStyleButtonRow::PrepareFlags(CKavoDoc& doc, bool showCombos)
{
    // A picker is built only when the library holds at least one style of this kind.
    m_bPicker = StylesOfKind(doc).empty() ? 0 : 1;
    m_bCombo = showCombos ? 1 : 0;
}

StyleRowFit CStyleButtonRow::FitInput() const
{
    StyleRowFit fit;
    fit.hasPicker = m_bPicker != 0;
    fit.hasCombo = m_bCombo != 0;
    fit.count = m_layout.m_nCount;
    fit.columns = m_layout.Columns;
    fit.btnHeight = m_layout.BtnHeight;
    fit.capacity = m_spec.capacity;
    return fit;
}

// The visible count never exceeds the row's button capacity. The offset is clamped into
// 0..maxOffset, so a shorter layout cannot leave the row scrolled past its end.
void CStyleButtonRow::TakeFit(const StyleRowFit& fit)
{
    m_nPickerHeight = kStyleBarPickerHeight;
    m_nComboHeight = kStyleBarComboHeight;
    m_nGridLines = fit.gridLines;
    m_nVisible = std::min(fit.visible, m_spec.capacity);
    m_bScroll = fit.scroll ? 1 : 0;
    m_nMaxOffset = fit.maxOffset;
    m_nOffset = std::clamp(m_nOffset, 0, m_nMaxOffset);
}

bool CStyleButtonRow::CreatePicker(CKavoDoc* doc, QWidget* bar, int& top, const QFont& font)
{
    // The row's "More Styles" button: every style of the kind by category,
    // with the row's caption on its face.
    const char* caption = FindResString(UINT(m_spec.captionString));
    CStylePickerButton* picker = MakeStyleBarPicker(m_spec.kind);
    picker->setText(AnsiToQString(caption ? caption : ""));
    picker->setFont(font);
    m_picker = picker;
    // Failing here also drops the combo box, and CreateAll stops before any buttons.
    if (!CreateChildControl(picker, QRect(0, top, bar->width(), m_nPickerHeight), bar, m_spec.pickerId)) {
        Destroy(m_picker);
        m_bPicker = m_bCombo = 0;
        return false;
    }
    top += m_nPickerHeight;
    // The palette opens beside the bar, not over its rows: the palettes'
    // own side. The drop that spares the row's buttons belongs to a row
    // option flag that nothing sets, so the picker never asks for it.
    if (!picker->Create(m_spec.pickerId, bar, CPaletteMenuBase::kSideRight, doc, false)) {
        // Creating the picker's palette failed: the picker widget stays, but no combo box follows
        // and CreateAll stops.
        m_bCombo = 0;
        return false;
    }
    return true;
}

bool CStyleButtonRow::CreateCombo(QWidget* bar, int& top, const QFont& font)
{
    m_combo = new CStyleBarCombo;
    m_combo->setFont(font);
    if (!CreateChildControl(m_combo, QRect(0, top, bar->width(), m_nComboHeight), bar, m_spec.comboId)) {
        // The box never reached the bar, so it is deleted at once.
        delete m_combo;
        m_combo = nullptr;
        m_bCombo = 0;
        return false;
    }
    top += m_nComboHeight;
    return true;
}

// The last column runs to the grid's edge to absorb the remainder. At width 128 with a scroll bar
// and 3 columns, the grid is 116 wide, columns are 38, and the last one is 40. Button i shows
// layout entry offset + i, or nothing past the end. It gets child id firstButtonId + i, which
// RewriteCommand reverses. Creation stops at the first failure, so m_nButtons counts only buttons
// that were made.
void CStyleButtonRow::CreateButtons(CKavoDoc* doc, QWidget* bar, int top)
{
    const int columns = m_layout.Columns;
    if (columns < 1)
        return;
    const int gridWidth = bar->width() - (m_bScroll ? kScrollBarWidth + 1 : 1);
    const int colWidth = gridWidth / columns;
    for (int i = 0; i < m_nVisible; ++i) {
        const int col = i % columns, line = i / columns;
        const int left = col * colWidth;
        const int right = col == columns - 1 ? gridWidth : left + colWidth;
        auto* b = new CStyleBarSlotButton(m_spec.kind);
        const int entry = m_nOffset + i;
        b->Setup(entry < m_layout.m_nCount ? m_layout.m_index[entry] : -1, doc);
        const QRect rect(left, top + line * m_layout.BtnHeight, right - left, m_layout.BtnHeight);
        if (!CreateChildControl(b, rect, bar, m_spec.firstButtonId + i)) {
            delete b;
            return;
        }
        m_buttons.push_back(b);
        m_nButtons = i + 1;
    }
}

void CStyleButtonRow::CreateScrollBar(QWidget* bar, int top)
{
    m_scroll = new QScrollBar(Qt::Vertical);
    // The scroll bar is as tall as the grid's visible lines.
    const QRect rect(bar->width() - (kScrollBarWidth + 1), top, kScrollBarWidth, m_nGridLines * m_layout.BtnHeight);
    if (!CreateChildControl(m_scroll, rect, bar, m_spec.scrollId)) {
        delete m_scroll;
        m_scroll = nullptr;
        return;
    }
    m_bScrollCreated = 1;
    QScrollBar* scroll = m_scroll;
    // Slider actions become the row's scroll codes, and a thumb drag passes the slider position.
    // Other actions are ignored, and the marked style stays pressed.
    QObject::connect(scroll, &QScrollBar::actionTriggered, scroll, [this, scroll](int action) {
        int code = -1;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = kScrollLineUp; break;
        case QAbstractSlider::SliderSingleStepAdd: code = kScrollLineDown; break;
        case QAbstractSlider::SliderPageStepSub: code = kScrollPageUp; break;
        case QAbstractSlider::SliderPageStepAdd: code = kScrollPageDown; break;
        case QAbstractSlider::SliderMove: code = kScrollThumbTrack; break;
        case QAbstractSlider::SliderToMinimum: code = kScrollTop; break;
        case QAbstractSlider::SliderToMaximum: code = kScrollBottom; break;
        default: return;
        }
        Scroll(code, scroll->sliderPosition(), MarkedStyle());
    });
}

bool CStyleButtonRow::CreateControls(CKavoDoc* doc, QWidget* bar, int& top, const QFont& comboFont,
                                     const QFont& pickerFont)
{
    m_pDoc = doc;
    // Event filters go on whatever was created, even after a failure. Buttons get no filter.
    const bool built = CreateAll(doc, bar, top, comboFont, pickerFont);
    // The bar sees its controls' right clicks (its menu for all of them).
    for (QWidget* w : {static_cast<QWidget*>(m_picker), static_cast<QWidget*>(m_combo), static_cast<QWidget*>(m_scroll)})
        if (w)
            w->installEventFilter(bar);
    return built;
}

bool CStyleButtonRow::CreateAll(CKavoDoc* doc, QWidget* bar, int& top, const QFont& comboFont, const QFont& pickerFont)
{
    // A picker needs a document; without one the row starts with its combo box.
    if (m_bPicker && doc && !CreatePicker(doc, bar, top, pickerFont))
        return false;
    if (m_bCombo && !CreateCombo(bar, top, comboFont))
        return false;
    CreateButtons(doc, bar, top);
    if (m_bScroll && m_nGridLines > 0)
        CreateScrollBar(bar, top);
    // top advances by the full grid height even if fewer buttons were created, and a negative
    // button height counts as 0.
    top += m_nGridLines * std::max(m_layout.BtnHeight, 0);
    return true;
}

int CStyleButtonRow::PickerSelection() const
{
    return m_picker ? m_picker->GetCurSel() : -1;
}

void CStyleButtonRow::SelectInPicker(int style)
{
    if (m_picker)
        m_picker->SetSample(style);
}

CStyleBarSlotButton* CStyleButtonRow::Button(int i) const
{
    return i >= 0 && i < int(m_buttons.size()) ? m_buttons[size_t(i)] : nullptr;
}

int CStyleButtonRow::FindButton(int style) const
{
    // A negative style never matches, so empty buttons are never found.
    if (style < 0)
        return -1;
    for (int i = 0; i < int(m_buttons.size()); ++i)
        if (m_buttons[size_t(i)]->StyleIndex() == style)
            return i;
    return -1;
}

void CStyleButtonRow::InvalidateStyle(int style)
{
    if (CStyleBarSlotButton* b = Button(FindButton(style)))
        b->update();
}

int CStyleButtonRow::MarkedStyle() const
{
    return m_pDoc && g_nUIMode == m_spec.uiMode ? CurrentStyle(*m_pDoc) : -1;
}

int CStyleButtonRow::PressedStyle() const
{
    for (const CStyleBarSlotButton* b : m_buttons)
        if (b->IsPressed())
            return b->StyleIndex();
    return -1;
}

void CStyleButtonRow::RefreshButtons(int press)
{
    // -2 keeps the style pressed now pressed wherever it moves to. Only the
    // style to press changes pressed states: its button now goes down, the
    // one that showed it before comes up; without one (-1) every button
    // keeps its state.
    if (press == -2)
        press = PressedStyle();
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        CStyleBarSlotButton* b = m_buttons[size_t(i)];
        const int before = b->StyleIndex();
        const int entry = m_nOffset + i;
        b->SetStyleIndex(entry < m_layout.m_nCount ? m_layout.m_index[entry] : -1);
        if (press < 0)
            continue;
        if (b->StyleIndex() == press)
            b->Press();
        else if (before == press)
            b->Release();
    }
}

void CStyleButtonRow::Scroll(int code, int thumbPos, int press)
{
    // StyleRowScroll computes the new offset from the code, the thumb position, the columns, the
    // visible lines and the maximum offset. The buttons are then re-filled, and the scroll bar
    // follows.
    m_nOffset = StyleRowScroll(code, thumbPos, m_nOffset, m_layout.Columns, m_nGridLines, m_nMaxOffset);
    RefreshButtons(press);
    UpdateScrollBar();
}

void CStyleButtonRow::ScrollToShow(int style)
{
    // Nothing moves when the style is already on a button or is not in the layout.
    if (FindButton(style) >= 0)
        return;
    const int entry = m_layout.FindIndex(style);
    if (entry < 0)
        return;
    m_nOffset = StyleRowOffsetToShow(entry, m_nOffset, m_layout.Columns, m_nGridLines, m_nMaxOffset);
    RefreshButtons(-2);
    UpdateScrollBar();
}

// The scroll bar counts lines, not entries. With maxOffset 9 and 3 columns its range is 0..3, and
// offset 6 puts it at 2. Signals are blocked so setting the range and value emits nothing.
void CStyleButtonRow::UpdateScrollBar()
{
    if (!m_scroll || m_layout.Columns < 1)
        return;
    m_nOffset = std::min(m_nOffset, m_nMaxOffset);
    const QSignalBlocker quiet(m_scroll);
    m_scroll->setRange(0, m_nMaxOffset / m_layout.Columns);
    m_scroll->setPageStep(1);
    m_scroll->setSingleStep(1);
    m_scroll->setValue(m_nOffset / m_layout.Columns);
}

int CStyleButtonRow::ButtonHitTest(const QPoint& screen, int& style) const
{
    style = -1;
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        const CStyleBarSlotButton* b = m_buttons[size_t(i)];
        if (QRect(b->mapToGlobal(QPoint(0, 0)), b->size()).contains(screen)) {
            style = b->StyleIndex();
            return i;
        }
    }
    return -1;
}

bool CStyleButtonRow::IsMyButton(const QWidget* w) const
{
    return w && std::find(m_buttons.begin(), m_buttons.end(), w) != m_buttons.end();
}

// The hit column is the scroll bar's width over the bar's whole height, not just the scroll bar's
// own height.
bool CStyleButtonRow::ScrollBarHitTest(const QPoint& screen) const
{
    if (!m_bScroll || !m_scroll || !m_scroll->parentWidget())
        return false;
    const QWidget* bar = m_scroll->parentWidget();
    const QPoint topLeft = bar->mapToGlobal(QPoint(m_scroll->x(), 0));
    return QRect(topLeft, QSize(m_scroll->width(), bar->height())).contains(screen);
}

QRect CStyleButtonRow::ButtonRect(int button) const
{
    const CStyleBarSlotButton* b = Button(button);
    return b ? QRect(b->mapToGlobal(QPoint(0, 0)), b->size()) : QRect();
}

void CStyleButtonRow::SelectInCombo(CKavoDoc* doc, int style)
{
    if (!m_combo)
        return;
    // No document, a negative style, a style of another kind or a nameless style all clear the
    // selection. A style that is not listed also gives -1 from findData.
    const std::string* name = doc && style >= 0 && IsStyleOfKind(*doc, style) ? StyleName(*doc, style) : nullptr;
    m_combo->setCurrentIndex(name ? m_combo->findData(style) : -1);
}

void CStyleButtonRow::ReleaseButtons()
{
    for (CStyleBarSlotButton* b : m_buttons)
        b->Release();
}
