/*
 * Builds the Text page of the figure sheets and moves the working copy's text, hidden flags,
 * alignment, font and text colour between it and the page's controls. Exchange(false) loads the
 * current box's piece of the section-delimited text, and the format, into the controls, then
 * applies the enabling rules. Exchange(true) writes an edited piece back into the whole text and
 * reads the size field. Font(), AlignWord() and Color() choose where every format handler writes:
 * the figure's properties, or, in box mode, the box copies that LoadBoxFormat fills from the box's
 * markup prefix and StoreBoxFormat writes back into the second text. Each handler sets the mask
 * flag of what it touched, because the sheet writes only flagged properties.
 */
#include "dialogs/sheets/CFTabText.h"

#include "controls/CDlgCommandEvent.h"
#include "controls/DlgControls.h"
#include "controls/CFigPreviewWnd.h"
#include "controls/FontCombos.h"
#include "core/MsgBox.h"
#include "dialogs/sheets/CFTabSheet.h"
#include "dialogs/sheets/EditText.h"
#include "controls/CColorDropButton.h"
#include "dialogs/sheets/SheetColorButton.h"
#include "document/CFigure.h"
#include "document/CKavoDoc.h"
#include "document/FigPropValues.h"
#include "platform/Ansi.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "platform/SysColors.h"
#include "platform/ui/DlgItems.h"
#include "controls/CPlacedColorDialog.h"
#include "platform/CDC.h"
#include "richtext/MarkupBuilder.h"
#include "richtext/MarkupQueries.h"
#include "richtext/TextFormatRec.h"
#include "richtext/TextUtils.h"
#include "shapes/CFigSymbol.h"

#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cstdlib>

namespace {
constexpr UINT IDS_TEXT_LABEL = 641, IDS_DEFAULT_TEXT_LABEL = 642, IDS_SIZE_RANGE = 644, IDS_TOO_LONG = 515;
constexpr UINT IDS_AS_IS = 807;
// Bit in the low word of the behaviour flags that decides whether the text edit wraps its lines.
constexpr DWORD kWrapFlag = 0x8000;
// Separates the boxes' pieces in both the text and the second text; m_box chooses which piece is
// read or replaced.
constexpr const char* kSection = "\\sect ";
// Alignment bits of the text format: left, centre, right; top, middle, bottom.
constexpr int kHBits[] = {4, 2, 1};
// Both tables are indexed by a button's offset from IDC_LEFT or IDC_TOP. The horizontal bits fall
// within 0x7 and the vertical bits within 0x70, the same groups that OnAlign clears.
constexpr int kVBits[] = {0x40, 0x20, 0x10};

// A missing resource gives an empty QString, never a null pointer.
QString Res(UINT id)
{
    const char* s = FindResString(id);
    return AnsiToQString(s ? s : "");
}
} // namespace

CFTabText::CFTabText(CFTabSheet* sheet) : CFigPage(sheet, "Text") {}

bool CFTabText::BoxMode() const
{
    // Box mode needs one object and two or more boxes. With one box, or with several objects, the
    // format controls act on the figure's properties directly.
    return D().IsSingle() && BoxCount() >= 2;
}

LOGFONT& CFTabText::Font()
{
    return BoxMode() ? m_boxFont : D().props.m_font.m_lf;
}

WORD& CFTabText::AlignWord()
{
    return BoxMode() ? m_boxAlign : D().props.TextFormat;
}

COLORREF& CFTabText::Color()
{
    return BoxMode() ? m_boxColor : D().props.TextColor;
}

void CFTabText::LoadBoxFormat()
{
    const FigSheetData& d = D();
    // A box without a prefix of its own shows the figure's format.
    TextFormatRec f;
    f.Init();
    f.font = d.props.m_font.m_lf;
    f.align = d.props.TextFormat;
    std::string prefix;
    ExtractSubStringByDelim(d.secondText, kSection, m_box, prefix);
    f.SetFromMarkup(prefix);
    m_boxFont = f.font;
    m_boxAlign = f.align;
    // A prefix that carries no colour (kNoColor) shows the figure's text colour.
    m_boxColor = f.color == kNoColor ? d.props.TextColor : f.color;
}

bool CFTabText::StoreBoxFormat()
{
    // Works on a copy of the second text. If the prefix exceeds kMarkupPrefixLimit or the result
    // exceeds kMaxSecondText, the working copy stays as it was and false comes back.
    FigSheetData& d = D();
    std::string prefix;
    std::string second = d.secondText;
    if (!BuildMarkupFontPrefix(prefix, m_boxAlign, m_boxFont, m_boxColor, kMarkupPrefixLimit) ||
        !ReplaceSubStringByDelim(second, kSection, m_box, prefix, int(CFigure::kMaxSecondText)))
        return false;
    // changed is set only when the second text really differs, so choosing the same format again
    // marks nothing.
    if (second != d.secondText) {
        d.secondText = second;
        d.changed = 1;
    }
    return true;
}

void CFTabText::FormatChanged()
{
    // When the prefix does not fit, the message shows but the box copy keeps its new value.
    // Outside box mode the value has already gone into the properties.
    if (BoxMode() && !StoreBoxFormat())
        MsgBoxResTexts(MB_ICONEXCLAMATION, IDS_TOO_LONG, {});
    Changed();
}

int CFTabText::BoxCount() const
{
    const FigSheetData& d = D();
    // A picture or "<All>" has no boxes. Otherwise the count comes from the symbol, capped at
    // kMaxTextAreas, and an index that finds no symbol gives 0.
    if (d.IsPicture() || d.IsAll())
        return 0;
    const CFigSymbol* s = d.doc->m_figSymbols.GetAt(d.props.Symbol);
    return s ? std::min<int>(s->m_nTextBoxes, CFigure::kMaxTextAreas) : 0;
}

void CFTabText::OnInitPage()
{
    // A negative start box from the sheet data falls back to the first box.
    m_box = std::max(D().startBox, 0);
    auto* grid = new QGridLayout(this);
    m_editLabel = new QLabel(Res(D().variant == kFigSheetStyles ? IDS_DEFAULT_TEXT_LABEL : IDS_TEXT_LABEL), this);
    SetDlgCtrlID(m_editLabel, IDC_TEXT_LABEL);
    grid->addWidget(m_editLabel, 0, 0);
    MakeTextEdit();
    m_editLabel->setBuddy(m_edit);
    grid->addWidget(m_edit, 1, 0, 1, 3);
    m_preview = new CFigPreviewWnd(D().doc, this);
    SetDlgCtrlID(m_preview, IDC_PREVIEW);
    m_preview->setMinimumSize(120, 90);
    m_preview->SetSectionMode(true);
    m_preview->SetShowText(true);
    grid->addWidget(m_preview, 1, 3);

    m_spin = new QSpinBox(this);
    SetDlgCtrlID(m_spin, IDC_BOX_SPIN);
    m_add = new QPushButton("Add", this);
    m_delete = new QPushButton("Delete", this);
    SetDlgCtrlID(m_add, IDC_ADD);
    SetDlgCtrlID(m_delete, IDC_DELETE);
    m_hidden = new QCheckBox("&Hidden", this);
    SetDlgCtrlID(m_hidden, IDC_HIDDEN);
    m_boxLabel = new QLabel("Text box:", this);
    SetDlgCtrlID(m_boxLabel, IDC_BOX_LABEL);
    grid->addWidget(m_boxLabel, 2, 0);
    grid->addWidget(m_spin, 2, 1);
    grid->addWidget(m_add, 2, 2);
    grid->addWidget(m_delete, 2, 3);
    grid->addWidget(m_hidden, 3, 0);
    // The spin counts from 1 and m_box counts from 0, so a value of 3 selects m_box 2. The box
    // being left is saved first: if that save fails, m_box stays on the old box. The Loading guard
    // ignores the setValue made by Exchange(false).
    connect(m_spin, &QSpinBox::valueChanged, this, [this](int v) {
        if (Loading() || !Exchange(true))
            return;
        m_box = v - 1;
        UpdateData(false);
    });
    connect(m_hidden, &QCheckBox::clicked, this, [this](bool on) {
        // Each box owns one bit of HideText: box 3 (m_box 2) is bit 4.
        const int bit = 1 << m_box;
        D().props.HideText = on ? (D().props.HideText | bit) : (D().props.HideText & ~bit);
        D().mask.m_bHideText = 1;
        Changed();
    });

    m_hAlign = new QButtonGroup(this);
    m_vAlign = new QButtonGroup(this);
    const char* hText[] = {"&Left", "&Center", "&Right"};
    const char* vText[] = {"T&op", "&Middle", "&Bottom"};
    for (int i = 0; i < 3; ++i) {
        auto* h = new QRadioButton(hText[i], this);
        auto* v = new QRadioButton(vText[i], this);
        SetDlgCtrlID(h, IDC_LEFT + i);
        SetDlgCtrlID(v, IDC_TOP + i);
        m_hAlign->addButton(h, IDC_LEFT + i);
        m_vAlign->addButton(v, IDC_TOP + i);
        grid->addWidget(h, 4, i);
        grid->addWidget(v, 5, i);
    }
    // The button ids double as the group ids, so OnAlign can tell horizontal from vertical by
    // comparing the id with IDC_TOP.
    connect(m_hAlign, &QButtonGroup::idClicked, this, [this](int id) { OnAlign(id); });
    connect(m_vAlign, &QButtonGroup::idClicked, this, [this](int id) { OnAlign(id); });

    m_font = new QComboBox(this);
    SetDlgCtrlID(m_font, IDC_FONT);
    // The blank first entry stands for a mixed font or "<As Is>"; OnFontChanged keeps the current
    // face when this entry is chosen.
    m_font->addItem(QString());
    CopyFontComboItems(m_font, true);
    m_size = new QComboBox(this);
    m_size->setEditable(true);
    SetDlgCtrlID(m_size, IDC_SIZE);
    FillFontSizeCombo(m_size);
    auto* fontLabel = new QLabel("&Font:", this);
    fontLabel->setBuddy(m_font);
    grid->addWidget(fontLabel, 6, 0);
    grid->addWidget(m_font, 6, 1, 1, 2);
    grid->addWidget(m_size, 6, 3);
    m_bold = new QCheckBox("Bol&d", this);
    m_italic = new QCheckBox("It&alic", this);
    m_underline = new QCheckBox("&Underline", this);
    SetDlgCtrlID(m_bold, IDC_BOLD);
    SetDlgCtrlID(m_italic, IDC_ITALIC);
    SetDlgCtrlID(m_underline, IDC_UNDERLINE);
    grid->addWidget(m_bold, 7, 0);
    grid->addWidget(m_italic, 7, 1);
    grid->addWidget(m_underline, 7, 2);
    m_color = MakeSheetColorButton(this, IDC_TEXT_COLOR, false);
    grid->addWidget(new QLabel("Text color:", this), 8, 0);
    grid->addWidget(m_color, 8, 1);
    grid->setRowStretch(1, 1);

    connect(m_font, &QComboBox::activated, this, [this] { OnFontChanged(); });
    // Editing only marks the size. ExchangeSize reads and range-checks the value when the page
    // stores.
    connect(m_size, &QComboBox::currentTextChanged, this, [this] {
        if (Loading())
            return;
        m_sizeEdited = true;
        D().mask.m_bFont = 1;
        // The box's prefix takes the size when the page stores.
        if (BoxMode())
            D().changed = 1;
        Changed();
    });
    for (QCheckBox* c : {m_bold, m_italic, m_underline})
        connect(c, &QCheckBox::clicked, this, [this] { OnFontChanged(); });
    // The chosen colour goes to the box copy or the properties, whichever Color() selects.
    OnSheetColorChosen(m_color, this, [this](COLORREF c) {
        Color() = c;
        D().mask.m_bTextColor = 1;
        FormatChanged();
    });
    auto* dialogButton = new QPushButton("...", this);
    SetDlgCtrlID(dialogButton, IDC_FONT_DIALOG);
    dialogButton->setAutoDefault(false);
    grid->addWidget(dialogButton, 7, 3);
    connect(dialogButton, &QPushButton::clicked, this, [this] { OnFontDialog(); });
    // From Selected exists only on the styles sheet, so m_fromSelected stays null on the
    // properties sheet.
    if (D().variant == kFigSheetStyles) {
        m_fromSelected = new QPushButton("From &Selected", this);
        SetDlgCtrlID(m_fromSelected, IDC_FROM_SELECTED);
        m_fromSelected->setAutoDefault(false);
        grid->addWidget(m_fromSelected, 8, 3);
        connect(m_fromSelected, &QPushButton::clicked, this, [this] { OnFromSelected(); });
    }
}

void CFTabText::MakeTextEdit()
{
    // The edit scrolls sideways only while the figure does not wrap its text.
    const bool wraps = (D().props.Behavior.low & kWrapFlag) != 0;
    // Runs at init and again whenever the wrap flag has changed. The edit and its signal are
    // created only once; later calls only redo the wrap mode.
    if (!m_edit) {
        m_edit = new QPlainTextEdit(this);
        SetDlgCtrlID(m_edit, IDC_TEXT);
        m_edit->setTabChangesFocus(true);
        connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
            if (Loading())
                return;
            // m_textEdited makes the next save read the edit back. Without it, Exchange(true)
            // leaves d.text alone.
            m_textEdited = true;
            D().mask.m_bSheet[kSheetText] = 1;
            ShowInPreview();
            Changed();
        });
    }
    m_editWraps = wraps;
    m_edit->setLineWrapMode(wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void CFTabText::ShowInPreview()
{
    const FigSheetData& d = D();
    // Works on a copy of d.text, so the preview shows unsaved typing without touching the working
    // copy.
    std::string text = d.text;
    if (m_textEdited) {
        // The typed text in its box, as it would be stored.
        std::string piece = QStringToAnsi(m_edit->toPlainText());
        PlainTextToMarkup(piece);
        ReplaceSubStringByDelim(text, kSection, m_box, piece, int(CFigure::kMaxText));
    }
    // Nothing of the text shows for "<All>" or a picture: the plain background.
    m_preview->SetBackgroundOnly(d.IsAll() || d.IsPicture());
    m_preview->SetFig(d.props);
    m_preview->SetExtent(int(d.width), int(d.height));
    m_preview->SetText(text, d.secondText);
    // The current box is highlighted only when there are at least two boxes; -1 marks none.
    m_preview->SetSelectedSection(BoxCount() > 1 ? m_box : -1);
}

bool CFTabText::event(QEvent* e)
{
    // This branch takes every command event, but only the preview's change notice does anything.
    if (e->type() == CDlgCommandEvent::EventType()) {
        const auto* c = static_cast<CDlgCommandEvent*>(e);
        // A click on a text box in the preview makes it the current box.
        if (c->ControlId() == IDC_PREVIEW && c->Code() == CFigPreviewWnd::kNotifyChanged) {
            const int box = m_preview->GetSelectedSection();
            // The click must name another box within range, and the current box must save first.
            // Otherwise the click is ignored.
            if (box >= 0 && box < BoxCount() && box != m_box && Exchange(true)) {
                m_box = box;
                UpdateData(false);
            }
        }
        return true;
    }
    return CFigPage::event(e);
}

void CFTabText::OnPageActive()
{
    // Another page may have changed the wrap flag since the edit was built, so the edit is redone
    // when the two disagree.
    if (((D().props.Behavior.low & kWrapFlag) != 0) != m_editWraps)
        MakeTextEdit();
}

void CFTabText::OnAlign(int id)
{
    FigSheetData& d = D();
    const bool horizontal = id < IDC_TOP;
    // Clicking Right (IDC_LEFT + 2) gives bit 1 and clears group 0x7, so a format of 0x22 (centre,
    // middle) becomes 0x21.
    const int bit = horizontal ? kHBits[id - IDC_LEFT] : kVBits[id - IDC_TOP];
    const WORD group = horizontal ? 0x7 : 0x70;
    // The alignment is flagged even in box mode, where only the prefix changes.
    d.mask.m_bTextFormat = 1;
    if (BoxMode()) {
        // The box's own alignment: the figure's anchors stay.
        m_boxAlign = WORD((m_boxAlign & ~group) | bit);
        FormatChanged();
        return;
    }
    const WORD before = d.props.TextFormat;
    d.props.TextFormat = WORD((before & ~group) | bit);
    // One object moves its anchors with a new alignment; a label takes them
    // from its alignment at every click, since they may have drifted apart.
    if (d.IsSingle() && (d.props.TextFormat != before || d.label)) {
        const FigFlagSet old = d.props.Behavior;
        SetAlignFlags(d.props.Behavior, d.props.TextFormat);
        // The XOR yields exactly the behaviour bits that SetAlignFlags toggled. Only those bits
        // join the mask, so the other behaviour flags stay unwritten.
        d.mask.m_behavior.low |= old.low ^ d.props.Behavior.low;
        d.mask.m_behavior.high |= old.high ^ d.props.Behavior.high;
    }
    Changed();
}

void CFTabText::OnFontChanged()
{
    if (Loading())
        return;
    LOGFONT& lf = Font();
    const std::string face = QStringToAnsi(m_font->currentText());
    // An empty face, meaning the mixed entry, leaves the current face in place.
    if (!face.empty())
        SetLogFontFace(lf, face.c_str());
    // The weight is stored as either 700 or 0, whatever weight the font had before.
    lf.lfWeight = m_bold->isChecked() ? 700 : 0;
    lf.lfItalic = m_italic->isChecked();
    lf.lfUnderline = m_underline->isChecked();
    D().mask.m_bFont = 1;
    FormatChanged();
}

void CFTabText::OnFontDialog()
{
    // The dialog works in pixels of the screen; the record keeps points.
    const int dpi = DisplayDeviceCaps().logPixelsY;
    LOGFONT device = Font();
    const int points = std::abs(device.lfHeight);
    // A zero height opens the dialog at 10 points. At 96 dpi, 12 points go in as -16 pixels.
    device.lfHeight = -MulDiv(points > 0 ? points : 10, dpi, 72);
    CNoColorFontDialog dialog(device, 0, this);
    dialog.OnInitDialog();
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.GetLogFont(device);
    LOGFONT& lf = Font();
    const int height = std::abs(device.lfHeight);
    // The pixels are turned back into points, with at least 1 kept: 16 pixels at 96 dpi come back
    // as -12.
    lf.lfHeight = -std::max(1, MulDiv(height, 72, dpi));
    // Any weight above normal (400) counts as bold.
    lf.lfWeight = device.lfWeight > 400 ? 700 : 0;
    lf.lfItalic = device.lfItalic;
    lf.lfUnderline = device.lfUnderline;
    SetLogFontFace(lf, device.lfFaceName);
    D().mask.m_bFont = 1;
    FormatChanged();
    // The dialog changed only the record, so the controls are loaded again to show its values.
    UpdateData(false);
}

void CFTabText::OnFromSelected()
{
    FigSheetData& d = D();
    // Without a sample there is nothing to copy, and the click does nothing.
    if (!d.sample.present)
        return;
    // The sample overwrites both the current and the saved copies of both texts. hadFormatting is
    // then recomputed from the new text.
    d.text = d.savedText = d.sample.text;
    d.secondText = d.savedSecondText = d.sample.secondText;
    d.hadFormatting = MarkupHasFormatting(d.text);
    d.mask.m_bSheet[kSheetText] = 1;
    UpdateData(false);
    Sheet()->RedrawPreview();
    Changed();
    m_edit->setFocus();
}

bool CFTabText::Exchange(bool save)
{
    FigSheetData& d = D();
    const int boxes = BoxCount();
    // An index at or past the box count falls back to 0. max with 1 keeps box 0 valid when there
    // are no boxes, as for a label.
    if (m_box >= std::max(boxes, 1))
        m_box = 0;
    LOGFONT& lf = Font();
    if (save) {
        // Only an edited piece is written back, so stepping through unchanged boxes rewrites
        // nothing. A piece that would push the text past kMaxText is refused with a message, and
        // focus returns to the edit.
        if (m_textEdited) {
            std::string piece = QStringToAnsi(m_edit->toPlainText());
            PlainTextToMarkup(piece);
            std::string text = d.text;
            if (!ReplaceSubStringByDelim(text, kSection, m_box, piece, int(CFigure::kMaxText))) {
                MsgBoxResTexts(MB_ICONEXCLAMATION, IDS_TOO_LONG, {});
                m_edit->setFocus();
                return false;
            }
            d.text = text;
            m_textEdited = false;
        }
        // The size is read last, and its failure fails the whole save.
        return ExchangeSize(true, lf);
    }
    // In box mode the box copies are loaded for the now-current box before any control reads
    // Font(), AlignWord() or Color().
    if (BoxMode())
        LoadBoxFormat();
    std::string piece;
    ExtractSubStringByDelim(d.text, kSection, m_box, piece);
    MarkupToPlainText(piece);
    const QString shown = PlainTextForEdit(piece);
    // Setting the text only when it differs avoids resetting the edit's cursor and undo history.
    if (m_edit->toPlainText() != shown)
        m_edit->setPlainText(shown);
    m_textEdited = false;
    m_spin->setRange(1, std::max(boxes, 1));
    m_spin->setValue(m_box + 1);
    m_hidden->setChecked((d.props.HideText >> m_box) & 1);
    // Several objects, or "<All>", whose alignment is not flagged count as mixed, and then no
    // radio button shows as checked.
    const bool mixed = (d.several || d.IsAll()) && !d.mask.m_bTextFormat;
    for (QButtonGroup* g : {m_hAlign, m_vAlign}) {
        // An exclusive group will not let every button be unchecked, so exclusivity is lifted
        // while the buttons are cleared.
        g->setExclusive(false);
        for (QAbstractButton* b : g->buttons())
            b->setChecked(false);
        g->setExclusive(true);
    }
    if (!mixed) {
        // The first set bit of each group wins, checked in the order left, centre, right and top,
        // middle, bottom.
        for (int i = 0; i < 3; ++i)
            if (AlignWord() & kHBits[i]) {
                m_hAlign->button(IDC_LEFT + i)->setChecked(true);
                break;
            }
        for (int i = 0; i < 3; ++i)
            if (AlignWord() & kVBits[i]) {
                m_vAlign->button(IDC_TOP + i)->setChecked(true);
                break;
            }
    }
    const bool fontMixed = (d.several || d.IsAll()) && !d.mask.m_bFont;
    // The face the text names, also one this system lacks; the empty entry
    // when mixed or "<As Is>".
    const QString face = AnsiToQString(lf.lfFaceName);
    ShowFaceName(m_font, fontMixed || face == Res(IDS_AS_IS) ? QString() : face);
    // A mixed font, or a zero height, leaves the size field empty.
    m_sizeValid = !fontMixed && lf.lfHeight != 0;
    ExchangeSize(false, lf);
    m_bold->setChecked(lf.lfWeight > 400);
    m_italic->setChecked(lf.lfItalic != 0);
    m_underline->setChecked(lf.lfUnderline != 0);
    // A picture shows the button-face colour in place of a text colour.
    m_color->SetColor(d.IsPicture() ? GetSysColor(COLOR_BTNFACE) : Color());
    ShowInPreview();
    Enable(CDataExchange{false, this});
    return true;
}

// The size field through the program's integer exchange: the absolute font
// height, stored back as a negative height. A size committed with Enter is
// stored but keeps the sheet open on the field (the exchange fails).
bool CFTabText::ExchangeSize(bool save, LOGFONT& lf)
{
    // edited is taken before the exchange, because the exchange clears m_sizeEdited once it
    // accepts the size. Loading a height of -12 shows 12, and saving 14 stores -14.
    const bool edited = m_sizeEdited;
    int size = std::abs(lf.lfHeight);
    const bool ok = DlgExchangeInt(CDataExchange{save, this}, IDC_SIZE, size, kMinSize, kMaxSize, IDS_SIZE_RANGE,
                                   true, &m_sizeEdited, &m_sizeValid);
    // Read when it was edited and is now neither still edited (a refused
    // size) nor switched off.
    const bool read = save && edited && !m_sizeEdited && m_sizeValid;
    if (!read)
        return ok;
    lf.lfHeight = -std::abs(size);
    // A box's prefix is written only when its format was edited, so that
    // stepping through the boxes changes nothing.
    if (BoxMode() && !StoreBoxFormat()) {
        MsgBoxResTexts(MB_ICONEXCLAMATION, IDS_TOO_LONG, {});
        return false;
    }
    return ok;
}

// The enabling and showing rules, run at every loading exchange.
void CFTabText::Enable(const CDataExchange& dx)
{
    const FigSheetData& d = D();
    const int boxes = BoxCount();
    // A label's text has no boxes to step through.
    for (int id : {IDC_BOX_LABEL, IDC_BOX_SPIN, IDC_HIDDEN})
        DlgItemShow(dx, id, !d.label);
    const auto enable = [&dx](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            DlgItemEnable(dx, id, on);
    };
    // There is nothing to format for a picture, or for one non-label object whose symbol has no
    // boxes.
    const bool noText = d.IsPicture() || (!d.several && !d.IsAll() && boxes == 0 && !d.label);
    const bool formatOn = !noText;
    enable({IDC_FONT, IDC_SIZE, IDC_TEXT_COLOR}, formatOn);
    // For several objects, bold, italic and underline need both a font name and a size shown,
    // because OnApply otherwise drops the font flag.
    const bool styleOn = formatOn && !(d.several && (m_font->currentText().isEmpty() || m_size->currentText().isEmpty()));
    enable({IDC_BOLD, IDC_ITALIC, IDC_UNDERLINE}, styleOn);
    // A single object whose attribute flags hold kLockTextFormat keeps its alignment. For several
    // objects the lock is not checked.
    const bool alignOn = formatOn && !(!d.several && (d.attrFlags & kLockTextFormat));
    enable({IDC_LEFT, IDC_CENTER, IDC_RIGHT, IDC_TOP, IDC_MIDDLE, IDC_BOTTOM}, alignOn);
    // Text can be edited only for one object that is not a picture and has boxes or is a label.
    const bool editOn = d.IsSingle() && !d.IsPicture() && (boxes > 0 || d.label);
    enable({IDC_TEXT, IDC_TEXT_LABEL, IDC_PREVIEW, IDC_BOX_LABEL}, editOn);
    enable({IDC_HIDDEN}, editOn && !d.label);
    enable({IDC_BOX_SPIN}, editOn && boxes >= 2);
    // Add and Delete follow one figure drawn from a symbol; its boxes come
    // from the symbol, so the buttons change nothing.
    const bool symbolFigure = d.IsSingle() && !d.label && !d.IsPicture() && d.props.Symbol > 1 &&
                              d.doc->m_figSymbols.GetAt(d.props.Symbol);
    // Add stays available until the box count reaches kMaxTextAreas.
    enable({IDC_ADD}, symbolFigure && boxes < CFigure::kMaxTextAreas);
    enable({IDC_DELETE}, symbolFigure && boxes > 0);
    // The edited style's own text serves a picture style nothing (the
    // button is on the styles sheet only).
    enable({IDC_FROM_SELECTED}, d.sample.present && !d.IsPicture() && !d.IsAll());
}

bool CFTabText::OnApply()
{
    // Several objects with no font name or size keep each its own font.
    if (D().several && (m_font->currentText().isEmpty() || m_size->currentText().isEmpty()))
        D().mask.m_bFont = 0;
    return true;
}
