/*
 * A drop palette button for picking an end symbol from a shape library. Create records the library
 * and which side of the line the symbol sits on, and the palette gets one value per library entry.
 * Each cell and the button face draw their symbol as a sample. Before each drop the entry list is
 * rebuilt if the library's count has changed. A choice made through the palette's More entry goes
 * through a gallery callback shared by every such button, and the chosen name is turned back into
 * a library index.
 */
#include "controls/CEndSymbolButton.h"

#include "document/EndSymbolCmds.h"
#include "platform/CDC.h"
#include "platform/CGraphics.h"
#include "render/PreviewSample.h"
#include "shapes/CShapeDef.h"
#include "shapes/ShapeLibrary.h"

namespace {
// Shared by every end-symbol button; while it is null the More entry changes nothing.
CEndSymbolButton::Gallery g_gallery = nullptr;
}

void CEndSymbolButton::SetGallery(Gallery gallery)
{
    g_gallery = gallery;
}

bool CEndSymbolButton::Create(int ctrlId, QWidget* parent, ShapeLibrary* symbols, int builtInCount, bool atRight)
{
    m_pSymbols = symbols;
    m_bAtRight = atRight;
    return CreatePalette(ctrlId, parent, 14, 20, 4, 4, 0, 5, builtInCount / 5, true, false, true, false,
                         kAlignCenter, false);
}

void CEndSymbolButton::SetSymbol(int index)
{
    // Choosing the current index again skips the repaint.
    if (index == m_nSymbol)
        return;
    m_nSymbol = index;
    update();
}

bool CEndSymbolButton::FillValues(CPaletteItemList& list)
{
    // Without a library the palette gets a count of 0.
    FillRange(list, m_pSymbols ? m_pSymbols->GetCount() : 0, 0);
    return true;
}

void CEndSymbolButton::DrawCell(CDC* dc, const CRect& rect, WORD value, bool)
{
    if (!m_pSymbols || value == kNone)
        return;
    CRect line = rect;
    line.InflateRect(1, 0);
    // A cell value is turned into a command id by adding it to kEndSymbolFirstCmd, so value 3
    // draws the sample for kEndSymbolFirstCmd + 3.
    DrawEndSymbolSample(dc, line, int(kEndSymbolFirstCmd) + value, m_pSymbols, false);
}

void CEndSymbolButton::DrawFace(CDC* dc, const CRect& rect, bool, bool)
{
    if (!m_pSymbols)
        return;
    CRect line = rect;
    line.DeflateRect(6, 2);
    line.right -= m_bAtRight ? 8 : 0;   // room for the drop arrow
    // The face shows the symbol at the stored index, laid on a line whose side follows m_bAtRight.
    DrawEndSymbolOnLine(nullptr, dc, line, m_bAtRight, m_pSymbols->GetAt(m_nSymbol), true, false);
}

void CEndSymbolButton::BeforeDrop()
{
    // The library may have grown since the palette was built.
    if (m_pSymbols && m_pSymbols->GetCount() != ItemList().Count()) {
        ItemList().Clear();
        FillValues(ItemList());
        BuildPopup();
    }
    // An index the rebuilt list does not hold leaves no cell marked as current.
    SetCurrentValue(HasValue(WORD(m_nSymbol)) ? WORD(m_nSymbol) : kNone);
    CDropPaletteButton::BeforeDrop();
}

void CEndSymbolButton::Select(WORD value)
{
    if (IsMoreEntryId(value)) {
        const CShapeDef* current = m_pSymbols ? m_pSymbols->GetAt(m_nSymbol) : nullptr;
        std::string chosen;
        // The gallery gets the current symbol's name, or an empty name when there is none. If
        // there is no gallery or no library, or the gallery returns false, the selection stays as
        // it was.
        if (!g_gallery || !m_pSymbols || !g_gallery(this, current ? current->m_strName : std::string(), &chosen))
            return;
        const int index = m_pSymbols->FindByName(chosen);
        // A name the library does not know also leaves the selection unchanged.
        if (index < 0)
            return;
        value = WORD(index);
    }
    // The index is stored before the base Select runs, so the face is drawn with the new symbol.
    m_nSymbol = value;
    CDropPaletteButton::Select(value);
}
