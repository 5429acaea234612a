/*
 * Keeps the document's list of edit-copy names in step with its symbol library. Adding records the
 * name and an undo memo, dropping removes both the name and the entry, and keeping forgets only
 * the name.
 */
#include "document/FigSymbolCopy.h"

#include "document/CKavoDoc.h"
#include "document/UndoStepMemo.h"
#include "shapes/CFigSymbol.h"

#include <algorithm>

int AddEditSymbolCopy(CKavoDoc& doc, const CFigSymbol& shape)
{
    const int copy = doc.m_figSymbols.AddCopyWithNewName(&shape);
    // A refused copy's negative index is passed back, with no name or memo recorded.
    if (copy < 0)
        return copy;
    doc.m_editSymbolCopies.push_back(doc.m_figSymbols.GetAt(copy)->m_strName);
    // The step being recorded owns the copy: undoing it drops the copy.
    doc.UndoLogRef().AppendStepMemo({kMemoSymbolCopy, copy});
    return copy;
}

bool DropEditSymbolCopy(CKavoDoc& doc, int copy)
{
    const CFigSymbol* sym = doc.m_figSymbols.GetAt(copy);
    if (!sym || copy != doc.m_figSymbols.GetCount() - 1)
        return false;
    auto& copies = doc.m_editSymbolCopies;
    const auto made = std::find(copies.begin(), copies.end(), sym->m_strName);
    // A name missing from the list means the copy was kept or never made here, so the entry stays.
    if (made == copies.end())
        return false;
    copies.erase(made);
    return doc.m_figSymbols.Delete(copy) != 0;
}

void KeepEditSymbolCopy(CKavoDoc& doc, int copy)
{
    const CFigSymbol* sym = doc.m_figSymbols.GetAt(copy);
    if (!sym)
        return;
    auto& copies = doc.m_editSymbolCopies;
    // Removes every occurrence of the name; an invalid index changes nothing.
    copies.erase(std::remove(copies.begin(), copies.end(), sym->m_strName), copies.end());
}

bool SameSymbolProgram(const CFigSymbol& a, const CFigSymbol& b)
{
    // The clamp stops a bad length from reading past the program: two lengths of -3 compare equal
    // with no bytes read.
    const auto length = static_cast<size_t>(std::clamp(a.m_nProgramLength, 0, CFigSymbol::kProgramSize));
    return a.m_nProgramLength == b.m_nProgramLength &&
           std::equal(a.m_program.begin(), a.m_program.begin() + static_cast<std::ptrdiff_t>(length),
                      b.m_program.begin());
}
