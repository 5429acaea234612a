/*
 * Keeps a style picker's palette in step with a document. Refresh rebuilds the drop-menu
 * description and the category list and records the kind's stamp. PrepareDrop later compares that
 * stamp and the layout to decide whether to rebuild. Pickers that follow the active document
 * switch documents only inside PrepareDrop. Choose turns a palette command into the current style,
 * directly for a cell or through the style-choice dialog for a "..." entry.
 */
#include "controls/StylePickerCore.h"

#include "controls/StyleChoiceSeams.h"
#include "core/CSerialStamp.h"
#include "document/CKavoDoc.h"

CStylePickerCore::CStylePickerCore(StylePickKind kind, bool followsActiveDoc)
    : m_kind(kind), m_bFollowsActiveDoc(followsActiveDoc)
{
}

bool CStylePickerCore::SetDocument(CKavoDoc* doc)
{
    if (doc == m_pDoc)
        return false;
    m_pDoc = doc;
    Refresh();
    // Refresh runs first; only figure pickers drop their style, and other kinds keep the index
    // they had.
    if (!doc && m_kind == StylePickKind::Figure)
        m_nCurrent = -1;
    return true;
}

void CStylePickerCore::Empty()
{
    m_pDoc = nullptr;
    m_cats = CPaletteItemList();
    m_builtFrom.Clear();
    m_nSeenStamp = 0;
    m_nCurrent = -1;
}

bool CStylePickerCore::Refresh()
{
    m_cats = CPaletteItemList();
    m_builtFrom.Clear();
    if (!m_pDoc)
        return false;
    FillKindCategories(*m_pDoc, m_kind, m_builtFrom);
    FillStyleCategories(m_builtFrom, m_cats);
    // The stamp is read after the rebuild, so a later AssignNext on the kind shows up as a changed
    // stamp in NeedsRefresh.
    m_nSeenStamp = KindStamp(*m_pDoc, m_kind).Get();
    return true;
}

bool CStylePickerCore::NeedsRefresh(CKavoDoc* activeDoc) const
{
    PickerRefreshCheck check;
    check.followsActiveDoc = m_bFollowsActiveDoc;
    // Without a document the active document always counts as different.
    check.activeDocDiffers = !m_pDoc || activeDoc != m_pDoc;
    if (m_pDoc) {
        check.stampChanged = KindStamp(*m_pDoc, m_kind).Get() != m_nSeenStamp;
        check.layoutDiffers = !KindMenu(*m_pDoc, m_kind).MatchesDropMenu(m_builtFrom);
    }
    return PickerNeedsRefresh(check);
}

bool CStylePickerCore::FollowActiveDoc(CKavoDoc* activeDoc)
{
    if (!m_bFollowsActiveDoc || activeDoc == m_pDoc)
        return false;
    m_pDoc = activeDoc;
    return Refresh();
}

bool CStylePickerCore::RefreshIfStale()
{
    // Short-circuits: without a document, or when nothing changed, no rebuild happens.
    return m_pDoc && NeedsRefresh(m_pDoc) && Refresh();
}

bool CStylePickerCore::PrepareDrop(CKavoDoc* activeDoc, const std::function<void()>& tellOwner)
{
    // Following comes before the owner is told, so tellOwner sees the new document; the result is
    // true if either step refreshed.
    const bool followed = FollowActiveDoc(activeDoc);
    if (m_pDoc && tellOwner)
        tellOwner();
    return RefreshIfStale() || followed;
}

bool CStylePickerCore::SetCurrent(int style)
{
    if (style == m_nCurrent)
        return false;
    m_nCurrent = style;
    return true;
}

int CStylePickerCore::SelectDefault()
{
    m_nCurrent = SelectDefaultStyle(m_pDoc, m_kind);
    return m_nCurrent;
}

bool CStylePickerCore::Choose(int command, QPoint dialogAt)
{
    if (IsMoreEntryId(UINT(command))) {
        // kMoreId + 1 gives category 0; the picker's own entry gives -1, which takes an empty name
        // and so all categories.
        const int category = command - int(kMoreId) - 1;
        const std::string name =
            category >= 0 && category < m_cats.CategoryCount() ? m_cats.Category(category).name : std::string();
        StyleChoiceRequest request;
        request.kind = m_kind;
        request.doc = m_pDoc;
        request.at = dialogAt;
        request.category = StyleChoiceCategory(m_pDoc, m_kind, command, name);
        request.selected = m_nCurrent;
        return ChooseStyleForPicker(request, m_nCurrent);
    }
    const int value = ValueOfCommand(command);
    // A command outside the list, such as one past its category's count, leaves the current style
    // unchanged.
    if (value < 0)
        return false;
    m_nCurrent = value;
    return true;
}
