/*
 * Keeps a document's figure and label styles. It adds entries with their texts cut to their
 * limits, counts and indexes labels and figure styles separately, and finds the most common figure
 * size. It also keeps symbol indexes right when symbols are removed or remapped, and deletes
 * entries together with the picture they hold. Every deletion goes through Delete, which hands the
 * picture back to the document before removing the entry; RemoveWithUsers wraps Delete in the
 * document's before and after notifications.
 */
#include "shapes/CFigStylesLibrary.h"

#include "core/Trace.h"
#include "shapes/FigStyleShapeFit.h"

#include <cstdint>

namespace {

std::string Cut(const std::string& text, size_t limit)
{
    return text.size() > limit ? text.substr(0, limit) : text;
}

constexpr int kMaxSizePairs = 20;

} // namespace

int CFigStylesLibrary::AddFigStyle(const CFigProps* props, const std::string& name, int hasButton,
                                   int inMenu, int isLabel, const std::string& description,
                                   const std::string& category, int width, int height,
                                   const std::string& defaultText, const std::string& textInits,
                                   std::shared_ptr<TextBoxInitTexts> textInitObject, int autoLabel,
                                   const std::string& autoLabelText)
{
    // A name over the limit refuses the entry, whereas the other texts are cut to their limits;
    // DisplayText always starts at 0.
    if (!props || name.size() > CStyle::kMaxName)
        return 0;
    CFigStyle* s = NewEntry();
    if (!s)
        return 0;
    s->SetName(name);
    s->Description = Cut(description, CStyle::kMaxDescription);
    s->Category = Cut(category, CStyle::kMaxCategory);
    s->DefaultText = Cut(defaultText, CFigStyle::kMaxDefaultText);
    s->TextInits = Cut(textInits, CFigStyle::kMaxTextInits);
    s->HasButton = hasButton;
    s->InMenu = inMenu;
    s->Label = isLabel;
    s->Width = width;
    s->Height = height;
    s->AutoLabel = autoLabel;
    s->AutoLabelText = Cut(autoLabelText, CFigStyle::kMaxAutoLabelText);
    s->m_props = *props;
    s->DisplayText = 0;
    // The style gets its own copy: the caller's object may change later.
    if (textInitObject)
        s->m_pTextBoxInits = std::make_shared<TextBoxInitTexts>(*textInitObject);
    return 1;
}

void CFigStylesLibrary::SetEntry(int index, const CFigStyle* style)
{
    // Copying uses CFigStyle's assignment, so the entry's picture cache is cleared and its
    // text-box inits are shared with style.
    CFigStyle* entry = GetAt(index);
    if (entry && style)
        *entry = *style;
}

CFigProps* CFigStylesLibrary::GetProps(int index) const
{
    CFigStyle* s = GetAt(index);
    return s ? &s->m_props : nullptr;
}

int CFigStylesLibrary::CountLabelStyles() const
{
    int n = 0;
    for (const auto& e : m_entries)
        n += e->Label ? 1 : 0;
    return n;
}

int CFigStylesLibrary::FindNth(int n, int label) const
{
    int seen = 0;
    for (int i = 0; i < GetCount(); ++i) {
        // n counts from 0 among styles of the asked kind, with label taken only as true or false.
        // For figure, label, figure, FindNth(1, 0) is 2 and OrdinalOf(2, 0) is 1. When there are
        // fewer styles of that kind the result is -1.
        if ((GetAt(i)->Label != 0) == (label != 0) && seen++ == n)
            return i;
    }
    return -1;
}

int CFigStylesLibrary::OrdinalOf(int index, int label) const
{
    const CFigStyle* s = GetAt(index);
    if (!s || (s->Label != 0) != (label != 0))
        return -1;
    int ordinal = 0;
    for (int i = 0; i < index; ++i)
        ordinal += (GetAt(i)->Label != 0) == (label != 0) ? 1 : 0;
    return ordinal;
}

void CFigStylesLibrary::MostCommonSize(int& width, int& height) const
{
    // Counts each distinct size among figure styles in up to 20 pairs, skipping labels; sizes
    // first seen after all 20 pairs are taken go uncounted. A tie goes to the size seen first, and
    // with no figure styles both results are 0. Example: 256×172 twice and 100×50 once give 256
    // and 172.
    struct Pair { int h, w, count; };
    Pair pairs[kMaxSizePairs];
    int used = 0;
    for (const auto& e : m_entries) {
        if (e->Label)
            continue;
        int i = 0;
        while (i < used && !(pairs[i].h == e->Height && pairs[i].w == e->Width))
            ++i;
        if (i < used)
            ++pairs[i].count;
        else if (used < kMaxSizePairs)
            pairs[used++] = {e->Height, e->Width, 1};
    }
    width = height = 0;
    int best = -1;
    for (int i = 0; i < used; ++i) {
        if (best < 0 || pairs[i].count > pairs[best].count)
            best = i;
    }
    if (best >= 0) {
        width = pairs[best].w;
        height = pairs[best].h;
    }
}

// Every style counts, labels and styles showing a picture too: their symbol
// indexes are shifted with the others when an entry goes, so an entry one of
// them names must stay, or its index would come to name another symbol.
bool CFigStylesLibrary::IsSymbolUsed(int symbolIndex) const
{
    for (const auto& e : m_entries) {
        if (e->m_props.Symbol == symbolIndex || e->m_props.Icon == symbolIndex)
            return true;
    }
    return false;
}

void CFigStylesLibrary::ShiftSymbolIndexes(int removedIndex)
{
    // Every index at or above the removed one drops by one, the removed index itself included:
    // when 3 goes, 5 becomes 4 and 3 becomes 2.
    for (auto& e : m_entries) {
        if (e->m_props.Symbol >= removedIndex)
            --e->m_props.Symbol;
        if (e->m_props.Icon >= removedIndex)
            --e->m_props.Icon;
    }
}

void CFigStylesLibrary::RemapSymbolIndex(int from, int to)
{
    for (auto& e : m_entries) {
        // Only figure styles without a picture are remapped; labels and picture styles keep their
        // index.
        if (!e->Label && e->m_props.m_nGraphicType == 0 && e->m_props.Symbol == from)
            e->m_props.Symbol = to;
    }
}

void CFigStylesLibrary::ApplySpecialShapeSettings(int left, int right, int top, int bottom,
                                                  SymbolLibrary& symbols) const
{
    for (const auto& e : m_entries) {
        if (!e->Label)
            FitSpecialShape(*e, symbols, left, right, top, bottom);
    }
}

int CFigStylesLibrary::BuildCategories(StyleCategoryList& list, int kind)
{
    list.Clear();
    for (int i = 0; i < GetCount(); ++i) {
        const CFigStyle& s = *GetAt(i);
        // Label must equal kind exactly, not merely agree as true or false. The first failing
        // BuildFrom stops the loop and returns 0, leaving the list partly built.
        if (s.Label != kind)
            continue;
        if (!BuildFrom(list, i, s.Category))
            return 0;
    }
    return 1;
}

void CFigStylesLibrary::ReleasePicture(CFigStyle& s)
{
    // The graphic goes back to the document only when there is both a graphic type and a document.
    // The type is reset to 0 even when no graphic was held.
    if (!s.m_props.m_nGraphicType)
        return;
    if (s.m_props.Graphic) {
        DiagPrintf("GMEM  WMF Handle %04X freed in CFigStylesLibrary::Delete\n",
                   static_cast<unsigned>(reinterpret_cast<uintptr_t>(s.m_props.Graphic)));
        DiagPrintf("SMEM            From CFigStylesLibrary::Delete()\n");
        if (m_pDoc)
            m_pDoc->ReleaseSharedPicture(s.m_props.m_nGraphicType, s.m_props.Graphic);
        s.m_props.Graphic = nullptr;
    }
    s.m_props.m_nGraphicType = 0;
}

int CFigStylesLibrary::Delete(int index)
{
    CFigStyle* s = GetAt(index);
    if (!s)
        return 0;
    ReleasePicture(*s);
    RemoveAt(index);
    SetChanged();
    return 1;
}

int CFigStylesLibrary::RemoveWithUsers(int index)
{
    if (!GetAt(index))
        return 0;
    // Both notifications get the same index. By the second one the entry is gone, so that index
    // names the style that followed it, if any.
    if (m_pDoc)
        m_pDoc->BeforeFigStyleRemoved(index);
    Delete(index);
    if (m_pDoc)
        m_pDoc->AfterFigStyleRemoved(index);
    return 1;
}

// The first entry is not passed to Delete: its picture use stays with the
// document's graphics list, which the document empties after the styles.
void CFigStylesLibrary::ReleaseAll()
{
    // Deleting from the back means no removal moves an entry that is still to be deleted.
    for (int i = GetCount() - 1; i >= 1; --i)
        Delete(i);
    CLibraryList::RemoveAll();
    SetChanged();
}

void CFigStylesLibrary::RemoveAll()
{
    ReleaseAll();
}

void AddNewDocDefaultStyle(CFigStylesLibrary& library)
{
    CFigStyle* s = library.NewEntry();
    if (!s)
        return;
    s->Reset();
    // The default entry is a label style named "null" with symbol 1 and text format 0x44, which is
    // horizontal 4 plus vertical 64 in SetTextAlign's groups.
    s->m_props.Behavior = FigFlagSet{0x251E1, 0};
    s->Label = 1;
    s->m_props.Symbol = 1;
    s->m_props.TextFormat = 0x44;
    s->SetName("null");
}
