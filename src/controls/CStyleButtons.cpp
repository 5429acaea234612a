/*
 * Drop buttons whose palettes are split by category. The item list is filled, then one palette
 * popup is built per category. With one palette, a drop tracks it directly below the button. With
 * several, a menu is built with one submenu per category, each holding its palette as its only
 * widget, plus an optional "..." entry. Every path ends in OnMenuCommand with the chosen command.
 * The style pickers fill the categories from their core and rebuild the menus whenever the
 * document, the styles or the drop state change. They draw each kind's sample in the cells and, on
 * the tool bar, on the face.
 */
#include "controls/CStyleButtons.h"

#include "controls/StyleChoiceSeams.h"
#include "controls/StylePickCategories.h"
#include "core/StringHelpers.h"
#include "document/CKavoDoc.h"
#include "editing/ui/CTextDialog.h"
#include "platform/Ansi.h"
#include "platform/CDC.h"
#include "platform/CGraphics.h"
#include "platform/GdiObjects.h"
#include "platform/SysColors.h"
#include "render/FigStyleIcon.h"
#include "render/PreviewSample.h"
#include "render/StyleSample.h"
#include "shapes/CFigStyle.h"

#include <QMenu>
#include <QWidgetAction>

namespace {

// Resource id of the caption drawn on a label picker's face when there is no document.
constexpr int kLabelsCaption = 489;
// Separate cache keys for cell icons and face icons, passed to the figure icon drawing.
constexpr int kCellIconKey = 2, kFaceIconKey = 3;

struct Borders {
    int y, x;
};

// Vertical and horizontal cell borders per kind; connectors, and any value the switch does not
// name, get {6, 4}.
Borders BordersOf(StylePickKind kind)
{
    switch (kind) {
    case StylePickKind::Label: return {2, 3};
    case StylePickKind::Figure: return {5, 7};
    case StylePickKind::Connector: break;
    }
    return {6, 4};
}

} // namespace

// ---- CCategoryDropButton

CCategoryDropButton::CCategoryDropButton(QWidget* parent) : CDropPaletteButton(parent) {}

// The palettes and menus are torn down with the button.
CCategoryDropButton::~CCategoryDropButton()
{
    DestroyPopup();
}

bool CCategoryDropButton::Create(int ctrlId, QWidget* parent, int cellWidth, int cellHeight, int borderY, int borderX,
                                 int side, int columns, int separatorRow, bool hasMore, bool notifyOnHighlight,
                                 bool showArrow, bool whiteBackground, int textAlign, bool delayedOpen)
{
    // A size of -1 is kept as is and later replaced by each category's own cell size.
    m_nCellWidth = cellWidth;
    m_nCellHeight = cellHeight;
    StoreOptions({cellHeight, cellWidth, borderY, borderX, side, columns, separatorRow, hasMore}, notifyOnHighlight,
                 showArrow, whiteBackground, textAlign, delayedOpen);
    // The old popups go before the list they were built from is cleared and refilled.
    DestroyPopup();
    ItemList().Clear();
    FillCategories(ItemList());
    const bool built = BuildCategoryMenus();
    AttachToDialogItem(ctrlId, parent);
    return built;
}

bool CCategoryDropButton::BuildCategoryMenus()
{
    DestroyPopup();
    const CPaletteItemList& list = ItemList();
    // Without categories, one palette is built from category 0, or from an empty default category
    // when the list has none.
    const bool byCategories = ShowsCategories(list);
    const int shown = byCategories ? list.CategoryCount() : 1;
    for (int c = 0; c < shown; ++c) {
        const PaletteCategory cat = c < list.CategoryCount() ? list.Category(c) : PaletteCategory{};
        auto popup = std::make_unique<CPalettePopup>(this);
        const int w = m_nCellWidth == -1 ? cat.cellWidth : m_nCellWidth;
        const int h = m_nCellHeight == -1 ? cat.cellHeight : m_nCellHeight;
        // Each category gets its own more command. For example, category 2's is kMoreId + 3, while
        // a single palette uses kMoreId itself.
        const WORD more = !m_layout.hasMore ? kNoMoreEntry : WORD(byCategories ? kMoreId + 1 + UINT(c) : kMoreId);
        const int columns = byCategories ? CategoryColumns(cat, m_layout.columns)
                                         : SinglePaletteColumns(cat, m_layout.columns);
        popup->Create(CategoryCommand(c, 0), cat.count, h, w, m_layout.borderY, m_layout.borderX, m_layout.side,
                      columns, m_layout.separatorRow, more);
        m_popups.push_back(std::move(popup));
    }
    // A single palette succeeds only if its popup was built; the menu form always reports success.
    if (!byCategories)
        return m_popups[0]->IsBuilt();
    // One submenu per category, its palette the submenu's only item.
    m_topMenu = std::make_unique<QMenu>(this);
    for (int c = 0; c < shown; ++c) {
        QMenu* sub = m_topMenu->addMenu(AnsiToQString(list.Category(c).name));
        CPalettePopup* palette = m_popups[size_t(c)].get();
        // A cell chosen in the submenu is passed to AfterCategoryChoice instead of ending a
        // tracked popup.
        palette->EmbedInMenu([this](UINT id) { AfterCategoryChoice(id); });
        auto* cells = new QWidgetAction(sub);
        cells->setDefaultWidget(palette);
        sub->addAction(cells);
    }
    if (m_layout.hasMore) {
        // The menu's "..." entry sends the plain kMoreId, not a category's own more command.
        QAction* more = m_topMenu->addAction("...");
        connect(more, &QAction::triggered, this, [this] { OnMenuCommand(kMoreId); });
    }
    // However the menu closes, the button is released and drawn up again.
    connect(m_topMenu.get(), &QMenu::aboutToHide, this, [this] { Release(); setDown(false); });
    return true;
}

CPalettePopup* CCategoryDropButton::CategoryPopup(int i) const
{
    // Null for any index outside the built popups.
    return i >= 0 && i < CategoryPopupCount() ? m_popups[size_t(i)].get() : nullptr;
}

void CCategoryDropButton::DestroyPopup()
{
    // The palettes first: a submenu's item only watches its palette.
    m_popups.clear();
    m_topMenu.reset();
    // The base's own popup cleanup runs last.
    CDropPaletteButton::DestroyPopup();
}

void CCategoryDropButton::AfterCategoryChoice(UINT id)
{
    // A cell chosen in a submenu ends the whole menu, as a chosen item does.
    if (m_topMenu) {
        // Open submenus are hidden before the top menu, so that the whole cascade closes.
        for (QAction* a : m_topMenu->actions())
            if (QMenu* sub = a->menu())
                sub->hide();
        m_topMenu->hide();
    }
    // The button is released and the text editor gets the focus back before the command runs, so
    // the command sees the edit still open.
    Release();
    setDown(false);
    if (CTextDialog* editor = ActiveTextEditor())
        editor->TakeFocus();
    OnMenuCommand(id);
}

int CCategoryDropButton::ValueOfCommand(UINT id) const
{
    return CategoryValueOfCommand(ItemList(), id);
}

void CCategoryDropButton::OpenPalette(CPalettePopup* popup)
{
    // Nothing opens, and the button stays up, for a missing, unbuilt or empty palette.
    if (!popup || !popup->IsBuilt() || popup->IsEmpty())
        return;
    Press();
    // The anchor is the button's own rectangle in screen coordinates.
    popup->Track(QRect(mapToGlobal(QPoint(0, 0)), size()), [this](UINT id) {
        Release();
        setDown(false);
        // Choosing from the palette must not end the in-place text edit.
        if (CTextDialog* editor = ActiveTextEditor())
            editor->TakeFocus();
        // Zero means dismissed, so no command is sent.
        if (id != 0)
            OnMenuCommand(id);
    });
}

void CCategoryDropButton::Drop()
{
    // BeforeDrop can rebuild the menus, so the menu is checked only afterwards.
    BeforeDrop();
    if (!m_topMenu) {
        OpenPalette(CategoryPopup(0));
        return;
    }
    Press();
    // Right-aligned under the button.
    const QPoint corner = mapToGlobal(QPoint(width(), height()));
    // The menu's width is subtracted so that its right edge lines up with the button's right edge.
    m_topMenu->popup(corner - QPoint(m_topMenu->sizeHint().width(), 0));
}

// ---- CStylePickerButton

CStylePickerButton::CStylePickerButton(StylePickKind kind, Variant variant, QWidget* parent)
    : CCategoryDropButton(parent), m_core(kind, variant != Variant::Plain), m_variant(variant)
{
}

bool CStylePickerButton::Create(int ctrlId, QWidget* parent, int side, CKavoDoc* doc, bool delayedOpen)
{
    m_nSide = side;
    m_bDelayed = delayedOpen;
    // The document is set first because Create fills the categories from the core.
    m_core.SetDocument(doc);
    const Borders b = BordersOf(Kind());
    // Cell sizes of -1 take each category's size. Columns and separator row are 0; the more entry
    // and highlight notices are on.
    return CCategoryDropButton::Create(ctrlId, parent, -1, -1, b.y, b.x, side, 0, 0, true, true, true, false,
                                       kAlignCenter, delayedOpen);
}

bool CStylePickerButton::FillCategories(CPaletteItemList& list)
{
    list = m_core.Categories();
    return true;
}

void CStylePickerButton::Refresh()
{
    // Without a document, the core, list and menus stay as they are.
    if (!GetDocument())
        return;
    m_core.Refresh();
    ItemList().Clear();
    FillCategories(ItemList());
    BuildCategoryMenus();
}

void CStylePickerButton::SetDocument(CKavoDoc* doc)
{
    // When the core reports false, nothing is rebuilt or repainted.
    if (!m_core.SetDocument(doc))
        return;
    ItemList().Clear();
    FillCategories(ItemList());
    BuildCategoryMenus();
    update();
    // A connector picker with a document syncs its current value at once through BeforeDrop.
    if (doc && Kind() == StylePickKind::Connector)
        BeforeDrop();
}

void CStylePickerButton::Empty()
{
    m_core.Empty();
    ItemList().Clear();
    // With the popups gone, Drop finds neither a menu nor category 0's palette, so nothing opens.
    DestroyPopup();
    update();
}

void CStylePickerButton::SetSample(int index)
{
    if (m_core.SetCurrent(index))
        update();
}

int CStylePickerButton::SelectDefault()
{
    const int before = m_core.GetCurrent();
    // Repaints only when the default differs from the previous choice; the core's current index is
    // returned either way.
    if (m_core.SelectDefault() != before)
        update();
    return m_core.GetCurrent();
}

void CStylePickerButton::BeforeDrop()
{
    // The owner hears of the drop before the refresh: what it changes in the
    // styles (or the current style) shows in the palette about to drop.
    if (m_core.PrepareDrop(GetActiveKavoDoc(), [this] { CDropPaletteButton::BeforeDrop(); })) {
        ItemList().Clear();
        FillCategories(ItemList());
        BuildCategoryMenus();
    }
    // A negative current index shows as no value.
    SetCurrentValue(m_core.GetCurrent() < 0 ? kNone : WORD(m_core.GetCurrent()));
}

void CStylePickerButton::Select(WORD value)
{
    if (IsMoreEntryId(value)) {
        // The core handles the more entry, placed at the button's top-right corner. When it
        // declines, nothing is selected and no signal is sent.
        if (!m_core.Choose(value, mapToGlobal(QPoint(width(), 0))))
            return;
        value = WORD(m_core.GetCurrent());
    } else {
        // A plain cell's value is the style index itself.
        m_core.SetCurrent(value);
    }
    CDropPaletteButton::Select(value);
    emit styleChosen(m_core.GetCurrent());
}

void CStylePickerButton::DrawSample(CDC* dc, const CRect& rect, int index, int cacheKey)
{
    CKavoDoc* doc = GetDocument();
    // Checking the index here guards the GetAt dereference below; an empty rectangle draws
    // nothing.
    if (!doc || !KindStyleAt(doc, Kind(), index) || rect.IsRectEmpty())
        return;
    const bool fullColour = doc->UseFullColorIcons();
    switch (Kind()) {
    case StylePickKind::Label:
        DrawTextSample(dc, rect, index, doc, fullColour);
        break;
    case StylePickKind::Figure: {
        CGraphics graphics(dc);
        DrawFigStyleIcon(*doc->m_figStyles.GetAt(index), doc, &graphics, rect, true, cacheKey);
        break;
    }
    case StylePickKind::Connector:
        // Non-full-colour documents ask for the reduced-colour sample.
        DrawConStyleSample(dc, index, doc, rect, !fullColour, false, false);
        break;
    }
}

void CStylePickerButton::DrawCell(CDC* dc, const CRect& rect, WORD value, bool)
{
    // Cells with no value stay blank.
    if (value != kNone)
        DrawSample(dc, rect, value, kCellIconKey);
}

void CStylePickerButton::DrawFace(CDC* dc, const CRect& rect, bool notPressed, bool disabled)
{
    // Only the tool-bar variant draws its own face; the others keep the base face.
    if (m_variant != Variant::ToolBar) {
        CDropPaletteButton::DrawFace(dc, rect, notPressed, disabled);
        return;
    }
    CRect face = rect;
    switch (Kind()) {
    // Insets depend on the kind. For example, a 20-pixel figure face loses 14 and keeps 6, so it
    // is drawn, while an 18-pixel face keeps 4 and is skipped.
    case StylePickKind::Label: face.DeflateRect(3, 3); break;
    case StylePickKind::Figure: face.DeflateRect(7, 3); break;
    case StylePickKind::Connector: face.DeflateRect(6, 3); break;
    }
    face.top += 1;
    if (face.Width() < 5)
        return;
    if (!GetDocument()) {
        DrawFallbackFace(dc, face, disabled);
        return;
    }
    // With no current selection, the face stays empty.
    if (GetCurSel() >= 0)
        DrawSample(dc, face, GetCurSel(), kFaceIconKey);
}

void CStylePickerButton::DrawFallbackFace(CDC* dc, const CRect& face, bool disabled)
{
    // Disabled: a white copy one pixel down and right, then button shadow.
    const int passes = disabled ? 2 : 1;
    // When disabled, pass 0 draws the white offset copy and pass 1 draws the shadow copy over it;
    // when enabled there is one pass in button-text colour.
    for (int pass = 0; pass < passes; ++pass) {
        const bool highlight = disabled && pass == 0;
        const COLORREF colour = highlight ? RGB(255, 255, 255) : disabled ? GetSysColor(COLOR_BTNSHADOW)
                                                                           : GetSysColor(COLOR_BTNTEXT);
        CRect r = face;
        if (highlight)
            r.OffsetRect(1, 1);
        CPen pen(PS_SOLID, 1, colour);
        CBrush brush(colour);
        CPen* oldPen = dc->SelectObject(&pen);
        CBrush* oldBrush = dc->SelectObject(&brush);
        switch (Kind()) {
        case StylePickKind::Label: {
            std::string text;
            LoadCStringRes(text, kLabelsCaption);
            dc->SelectStockObject(DEFAULT_GUI_FONT);
            dc->SetBkMode(TRANSPARENT);
            dc->SetTextColor(colour);
            TEXTMETRIC tm;
            dc->GetTextMetrics(&tm);
            dc->SetTextAlign(TA_CENTER | TA_BASELINE);
            // The baseline drops by half the visible ascent (ascent less internal leading), which
            // centres the caption vertically.
            dc->TextOut(r.left + r.Width() / 2, r.top + r.Height() / 2 + (tm.tmAscent - tm.tmInternalLeading) / 2, text);
            break;
        }
        case StylePickKind::Figure:
            dc->FrameRect(&r, &brush);
            break;
        case StylePickKind::Connector: {
            const int y = r.top + r.Height() / 2;
            dc->MoveTo(r.left, y);
            // The shaft stops where the 9-pixel-long, 8-pixel-tall head begins.
            dc->LineTo(r.right - 9, y);
            const POINT head[3] = {{r.right - 9, y - 4}, {r.right, y}, {r.right - 9, y + 4}};
            dc->Polygon(head, 3);
            break;
        }
        }
        // The previous pen and brush are restored after every pass, before the next pass selects
        // new ones.
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
}

CStylePickerButton* MakeToolBarStylePicker(unsigned command, QWidget* parent)
{
    CStylePickerButton* picker = nullptr;
    switch (command) {
    // Each of the three tool-bar commands maps to one picker kind. Any other command returns null
    // without creating a widget.
    case 36565: picker = new CFigStyleButton(CStylePickerButton::Variant::ToolBar, parent); break;
    case 36566: picker = new CConStyleButton(CStylePickerButton::Variant::ToolBar, parent); break;
    case 36567: picker = new CLblStyleButton(CStylePickerButton::Variant::ToolBar, parent); break;
    default: return nullptr;
    }
    // Tool-bar pickers open at once (no delayed open), on the active document.
    picker->Create(int(command), parent, 0, GetActiveKavoDoc(), false);
    return picker;
}
