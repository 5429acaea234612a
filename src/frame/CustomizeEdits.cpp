/*
 * Applies the Customize sheet's drops to plain lists (toolbar buttons, style-bar layouts) and to
 * the document's style-bar fields, with no widget involved. A toolbar drop first checks whether it
 * lands beside the button's own place, which makes it a separator edit. Otherwise the last-button
 * and full-bar limits are checked before the button is removed and inserted again. For the style
 * bar, ApplyStyleBarLayouts calls SnapshotStyleBar before it overwrites the three current layouts,
 * and RestoreStyleBar copies the saved layouts and width back and clears them. A saved width of -1
 * in m_nSBarWidthOrg means no copy of the width is held.
 */
#include "frame/CustomizeEdits.h"

#include "document/CKavoDoc.h"

#include <algorithm>
#include <array>

namespace {
CustomizeDrop Changed(bool changed) { return changed ? CustomizeDrop::Changed : CustomizeDrop::Unchanged; }

// A drop next to the button's own place edits the separator before it.
bool DropBesideItself(CToolBarButtons& bar, int d, int t, bool& changed)
{
    // Dropping at its own index: the separator before the button goes. For example, with d=3 and
    // t=3, any separator before button 3 is removed.
    if (t == d) {
        changed = bar.RemoveSeparatorBefore(d);
        return true;
    }
    // Dropping just after itself adds a separator before the button. This never happens at index 0
    // or where a separator already stands; the && chain means the insert only runs when both tests
    // pass.
    if (t == d + 1) {
        changed = d != 0 && !bar.HasSeparatorBefore(d) && bar.InsertSeparatorBefore(d);
        return true;
    }
    if (t == d - 1 && bar.HasSeparatorBefore(d)) {
        changed = bar.RemoveSeparatorBefore(d);
        return true;
    }
    // Any other target is a real move, which the caller handles.
    return false;
}

// Same order as StyleBarLayouts (label, figure, connector), so index i of each array refers to the
// same row.
std::array<CStyleMenuLayout*, 3> SavedLayouts(CKavoDoc& doc)
{
    return {&doc.m_lblButtonsRestore, &doc.m_figButtonsRestore, &doc.m_conButtonsRestore};
}
} // namespace

std::array<CStyleMenuLayout*, 3> StyleBarLayouts(CKavoDoc& doc)
{
    return {&doc.m_lblButtons, &doc.m_figButtons, &doc.m_conButtons};
}

int CountButtons(const CToolBarButtons& bar)
{
    const auto& list = bar.Buttons();
    return int(std::count_if(list.begin(), list.end(), [](unsigned c) { return c != 0; }));
}

CustomizeDrop DropToolBarButton(CToolBarButtons& from, int d, CToolBarButtons* to, int t, bool fromBar)
{
    // An index outside the bar, such as -1 from a failed lookup, changes nothing.
    if (d < 0 || d >= from.Count())
        return CustomizeDrop::Unchanged;
    const unsigned command = from.Buttons()[size_t(d)];
    bool changed = false;
    // Separator edits only come from a drag that began on this same bar.
    if (fromBar && to == &from && DropBesideItself(from, d, t, changed))
        return Changed(changed);
    // A drag from the Commands list dropped off the bars is ignored, because a list drag cannot
    // remove a button.
    if (!to && !fromBar)
        return CustomizeDrop::Unchanged;
    // A bar with a single non-separator button refuses any further move or removal, even a move to
    // another bar.
    if (CountButtons(from) <= 1)
        return CustomizeDrop::OnlyButton;
    if (!to)
        return Changed(from.RemoveCommand(command));
    // Checked before the button leaves its bar, so that a move onto a full
    // bar loses nothing.
    if (to != &from && to->Count() >= kToolBarMaxButtons)
        return CustomizeDrop::BarFull;
    // The target index is checked against the target's count before the removal changes anything.
    if (t < 0 || t > to->Count())
        return CustomizeDrop::Unchanged;
    from.RemoveCommand(command, to == &from ? &t : nullptr);
    // On the same bar the list is one shorter after the removal, so an end index must be pulled
    // back. With a count of 5 and t=5, the count becomes 4 and t is clamped to 4.
    t = std::clamp(t, 0, to->Count());
    to->InsertButton(command, t);
    return CustomizeDrop::Changed;
}

CustomizeDrop AddToolBarCommand(CToolBarButtons& to, unsigned command, int t)
{
    // The limit counts every entry, separators included, not just CountButtons.
    if (to.Count() >= kToolBarMaxButtons)
        return CustomizeDrop::BarFull;
    return Changed(to.InsertButton(command, t));
}

bool DropStyleInLayout(CStyleMenuLayout& layout, int style, const std::string& name, int pos)
{
    const int p = layout.FindIndex(style);
    // A style the layout lacks is inserted, with pos clamped into 0..count.
    if (p < 0)
        return layout.InsertAt(std::clamp(pos, 0, int(layout.m_nCount)), style, name);
    // Both of these insertion points leave the style where it already is.
    if (pos == p || pos == p + 1)
        return false;
    // The name the layout already holds is kept, and the passed name is not used for a move. The
    // copy is taken before RemoveAt drops the entry.
    const std::string kept = layout.m_names[p];
    layout.RemoveAt(p);
    // The removal shifts later entries down by one. With p=1 and pos=4, pos becomes 3, which is
    // still just before the entry that was at 4.
    if (p < pos)
        --pos;
    return layout.InsertAt(std::clamp(pos, 0, int(layout.m_nCount)), style, kept);
}

bool RemoveStyleFromLayout(CStyleMenuLayout& layout, int style)
{
    const int p = layout.FindIndex(style);
    if (p < 0)
        return false;
    layout.RemoveAt(p);
    return true;
}

int DraggedStyleBarWidth(int startWidth, int dx)
{
    return std::clamp(startWidth + dx, kMinStyleBarWidth, kMaxStyleBarWidth);
}

bool SnapshotStyleBar(CKavoDoc& doc)
{
    const auto saved = SavedLayouts(doc);
    // A copy counts as held only when the width and all three layouts are saved. Otherwise all
    // four are taken again.
    const bool held =
        doc.m_nSBarWidthOrg != -1 && std::all_of(saved.begin(), saved.end(), [](auto* l) { return l->IsDefined(); });
    if (held)
        return false;
    const auto current = StyleBarLayouts(doc);
    for (size_t i = 0; i < 3; ++i)
        *saved[i] = *current[i];
    doc.m_nSBarWidthOrg = doc.m_nSBarWidth;
    return true;
}

bool RestoreStyleBar(CKavoDoc& doc)
{
    bool restored = false;
    // The width is restored on its own, whether or not any layout is.
    if (doc.m_nSBarWidthOrg != -1) {
        doc.m_nSBarWidth = doc.m_nSBarWidthOrg;
        doc.m_nSBarWidthOrg = -1;
        restored = true;
    }
    const auto saved = SavedLayouts(doc);
    const auto current = StyleBarLayouts(doc);
    const StyleLibRef libs[3] = {StyleLibRef(doc.m_figStyles), StyleLibRef(doc.m_figStyles),
                                 StyleLibRef(doc.m_conStyles)};
    for (size_t i = 0; i < 3; ++i) {
        // A saved layout without entries is only the row's preset size, not
        // a copy: the saved layouts start as the presets, so taking one back
        // on a Reset before any change would empty the row and lose its
        // buttons.
        if (!saved[i]->IsDefined() || saved[i]->m_nCount == 0)
            continue;
        *current[i] = *saved[i];
        // Clearing the saved layout lets the next change take a fresh snapshot.
        saved[i]->Clear();
        current[i]->ResolveNames(libs[i], 1);
        restored = true;
    }
    // The document is marked modified only when something came back.
    if (restored)
        doc.SetModifiedFlag();
    return restored;
}

bool ApplyStyleBarLayouts(CKavoDoc& doc, const CStyleMenuLayout* layouts[3], int width)
{
    const auto current = StyleBarLayouts(doc);
    // A width of -1 means the bar width stays as it is.
    const bool sameWidth = width == -1 || width == doc.m_nSBarWidth;
    bool sameLayouts = true;
    for (size_t i = 0; i < 3; ++i)
        sameLayouts = sameLayouts && *layouts[i] == *current[i];
    if (sameWidth && sameLayouts)
        return false;
    // If a copy is already held it is kept, so Reset goes back to the state before the first
    // change, not the last one.
    SnapshotStyleBar(doc);
    doc.SetModifiedFlag();
    if (width != -1)
        doc.m_nSBarWidth = width;
    for (size_t i = 0; i < 3; ++i)
        *current[i] = *layouts[i];
    return true;
}
