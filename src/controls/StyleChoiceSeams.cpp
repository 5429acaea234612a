/*
 * Holds the shared seams and flags the style pickers use and works out the category a "..." entry
 * opens on. It runs the installed dialog and then passes its result on to the kind's stamp, the
 * style bar and the caller.
 */
#include "controls/StyleChoiceSeams.h"

#include "controls/CStylePickList.h"
#include "controls/StylePickCategories.h"
#include "document/CKavoDoc.h"
#include "shapes/StyleCategoryList.h"

int g_bStyleChoiceSettingsChanged = 0;
int g_bPropSheetOpen = 0;

StyleChoiceSeams& GetStyleChoiceSeams()
{
    // A function-local static, built on first call, so every caller reaches the same installed
    // callbacks.
    static StyleChoiceSeams seams;
    return seams;
}

namespace {

bool KindHasCategory(CKavoDoc& doc, StylePickKind kind, const std::string& name)
{
    const StyleLibRef lib = KindLibrary(doc, kind);
    for (int i = 0; i < lib.Count(); ++i)
        if (const CStyle* s = KindStyleAt(&doc, kind, i); s && CStylePickList::InCategory(s->Category, name))
            return true;
    return false;
}

} // namespace

std::string StyleChoiceCategory(CKavoDoc* doc, StylePickKind kind, int command, const std::string& categoryName)
{
    // kMoreId is the picker's own "..." entry; only the other more-entry ids name a category.
    const bool ofCategory = IsMoreEntryId(UINT(command)) && UINT(command) != kMoreId;
    // A name that no style of the kind carries any longer falls back to all categories.
    if (ofCategory && doc && !categoryName.empty() && KindHasCategory(*doc, kind, categoryName))
        return categoryName;
    return kAllCategories;
}

bool ChooseStyleForPicker(StyleChoiceRequest& request, int& current)
{
    const auto& run = GetStyleChoiceSeams().runDialog;
    // Read on each call, so a property sheet opened since the last choice removes the Edit button.
    request.editEnabled = g_bPropSheetOpen == 0;
    if (!run || !request.doc || !run(request))
        return false;
    g_bStyleChoiceSettingsChanged = 1;
    KindStamp(*request.doc, request.kind).AssignNext();
    if (request.rebuildBar && GetStyleChoiceSeams().rebuildStyleBar)
        GetStyleChoiceSeams().rebuildStyleBar();
    // current is written only after OK; on Cancel or with no dialog it keeps the picker's earlier
    // style.
    current = request.selected;
    return true;
}
