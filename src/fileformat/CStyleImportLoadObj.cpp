#include "fileformat/CStyleImportLoadObj.h"

#include "document/CKavoDoc.h"
#include "core/MsgBox.h"
#include "core/StringHelpers.h"
#include "core/Trace.h"
#include "document/OldNames.h"
#include "fileformat/CKavoDocFile.h"
#include "fileformat/DocFileHooks.h"
#include "platform/Prompt.h"

#include <unistd.h>

namespace {
bool IsBlockKeyword(EKeyword key)
{
    switch (key) {
    case KW_Graphic:
    case KW_FigureSymbol:
    case KW_EndSymbol:
    case KW_FigureStyle:
    case KW_ConnectorStyle:
    case KW_Figure:
    case KW_Connector:
    case KW_Font:
    case KW_Staple:
    case KW_Group: return true;
    default: return false;
    }
}

constexpr COLORREF kWhite = 0xFFFFFF;
// The kinds named by the overwrite question.
constexpr UINT kIdsFigureSymbol = 559;
constexpr UINT kIdsEndSymbol = 560;
constexpr UINT kIdsFigureStyle = 561;
constexpr UINT kIdsConnectorStyle = 562;
} // namespace

// ---- Copy Styles From

CStyleCopyLoadObj::CStyleCopyLoadObj(CKavoDoc* doc) : CDiagramLoadObj(doc) {}

// The whole file is read, since a style may stand anywhere in it. The other
// diagram's Globals keys, layouts and printer blocks stay its own, and so do
// the defaults of its version: the header gives only the version, which the
// data lines and the old names depend on. A file that is no diagram is still
// refused: read as one, it would copy nothing and yet count as done. A newer
// file is read without asking.
int CStyleCopyLoadObj::HandleTopLevelLine(const char* p)
{
    if (m_nLineNo <= 2) {
        const int result = HandleHeaderLine(p);
        if (result != KWR_DONE_ASK)
            return result;
        m_nErrorCode = 0;
        return KWR_DONE;
    }
    if (!IsBlockKeyword(LeadingKeyword(p)))
        return KWR_DONE;
    return CDiagramLoadObj::HandleTopLevelLine(p);
}

// Objects, staples and fonts are passed over up to their closing line.
int CStyleCopyLoadObj::BeginIdRecord(int blockType, long long id)
{
    if (blockType == BT_FIGURE || blockType == BT_CONNECTOR || blockType == BT_STAPLE)
        return KWR_SKIP_QUIET;
    return CDiagramLoadObj::BeginIdRecord(blockType, id);
}

int CStyleCopyLoadObj::BeginPlainRecord(int blockType)
{
    if (blockType == BT_FONT)
        return KWR_SKIP_QUIET;
    return CDiagramLoadObj::BeginPlainRecord(blockType);
}

// A group is read and dropped: its members are the other diagram's objects.
int CStyleCopyLoadObj::EndGroup()
{
    m_pGroup.reset();
    return KWR_DONE;
}

int CStyleCopyLoadObj::BeginNamedRecord(int blockType, const std::string& name)
{
    return BeginNamedRecordAnyName(blockType, name);
}

bool CStyleCopyLoadObj::Replace(UINT kindId, const std::string& name)
{
    return m_question.ShouldOverwrite(ResText(kindId).c_str(), name);
}

// A known name is the one the entry would be added under: an old file's
// name is renamed first.
int CStyleCopyLoadObj::EndFigureSymbol()
{
    CFigSymbol& s = BuiltFigSymbol();
    std::string name = s.m_strName;
    if (RenameOldSwimLaneSymbol(m_dVersion, name))
        s.SetName(name);
    const int at = m_pDoc->m_figSymbols.FindByName(s.m_strName);
    if (at < 0)
        return CDiagramLoadObj::EndFigureSymbol();
    if (Replace(kIdsFigureSymbol, s.m_strName))
        m_pDoc->m_figSymbols.SetEntry(at, &s);
    return KWR_DONE;
}

int CStyleCopyLoadObj::EndEndSymbol()
{
    const CShapeDef& s = BuiltEndSymbol();
    const int at = m_pDoc->m_endSymbols.FindByName(s.m_strName);
    if (at < 0)
        return CDiagramLoadObj::EndEndSymbol();
    // A built-in line end is neither asked about nor replaced: the reader
    // keeps the built-in one of a name, so a replacement would be lost at
    // the next save and load.
    if (at >= g_nBuiltinLineEnds && Replace(kIdsEndSymbol, s.m_strName))
        m_pDoc->m_endSymbols.SetEntry(at, &s);
    return KWR_DONE;
}

int CStyleCopyLoadObj::EndFigureStyle()
{
    std::string name = m_figStyle.m_strName;
    if (RenameOldSwimLaneStyle(m_dVersion, name))
        m_figStyle.SetName(name);
    const int at = m_pDoc->m_figStyles.FindByName(m_figStyle.m_strName);
    if (at < 0)
        return CDiagramLoadObj::EndFigureStyle();
    // The replaced style's picture goes with the rebuild of the graphics
    // list after the load; the record's own picture belongs to the library
    // entry now. A record the user declined keeps its picture, which the
    // next record or the loader frees.
    if (Replace(kIdsFigureStyle, m_figStyle.m_strName)) {
        m_pDoc->m_figStyles.SetEntry(at, &m_figStyle);
        ReleaseRecordPicture();
    }
    return KWR_DONE;
}

int CStyleCopyLoadObj::EndConnectorStyle()
{
    const int at = m_pDoc->m_conStyles.FindByName(m_conStyle.m_strName);
    if (at < 0)
        return CDiagramLoadObj::EndConnectorStyle();
    if (Replace(kIdsConnectorStyle, m_conStyle.m_strName))
        m_pDoc->m_conStyles.SetEntry(at, &m_conStyle);
    return KWR_DONE;
}

// ---- template variants

CVariantLoadObj::CVariantLoadObj(CKavoDoc* doc) : CDiagramLoadObj(doc) {}

int CVariantLoadObj::HandleTopLevelLine(const char* p)
{
    return CDiagramLoadObj::HandleTopLevelLine(p);
}

int CVariantLoadObj::BeginIdRecord(int blockType, long long id)
{
    // Objects, staples and groups of a variant file are passed over.
    if (blockType == BT_FIGURE || blockType == BT_CONNECTOR || blockType == BT_STAPLE || blockType == BT_GROUP)
        return KWR_SKIP_QUIET;
    return CDiagramLoadObj::BeginIdRecord(blockType, id);
}

int CVariantLoadObj::BeginPlainRecord(int blockType)
{
    if (blockType == BT_FONT)
        return KWR_SKIP_QUIET;
    return CDiagramLoadObj::BeginPlainRecord(blockType);
}

int CVariantLoadObj::BeginNamedRecord(int blockType, const std::string& name)
{
    // Only styles the diagram has are read, each starting as a copy of the
    // diagram's style so that the variant changes only the keys it gives.
    if (blockType == BT_FIGURE_STYLE) {
        const CFigStyle* s = m_pDoc->m_figStyles.GetAt(m_pDoc->m_figStyles.FindByName(name));
        if (!s)
            return KWR_SKIP_QUIET;
        m_figStyle = *s;
        return KWR_DONE;
    }
    if (blockType == BT_CONNECTOR_STYLE) {
        const CConStyle* s = m_pDoc->m_conStyles.GetAt(m_pDoc->m_conStyles.FindByName(name));
        if (!s)
            return KWR_SKIP_QUIET;
        m_conStyle = *s;
        return KWR_DONE;
    }
    // A variant carries the symbols of its template, which the diagram made
    // from that template already holds: a known name is no error.
    if (blockType == BT_FIGURE_SYMBOL || blockType == BT_END_SYMBOL)
        return BeginNamedRecordAnyName(blockType, name);
    return CDiagramLoadObj::BeginNamedRecord(blockType, name);
}

int CVariantLoadObj::EndFigureSymbol()
{
    // The diagram's own symbol of that name stays: its figures and styles are
    // fitted to it. Only a symbol the diagram lacks is added.
    std::string name = BuiltFigSymbol().m_strName;
    RenameOldSwimLaneSymbol(m_dVersion, name);
    if (m_pDoc->m_figSymbols.FindByName(name) >= 0)
        return KWR_DONE;
    return CDiagramLoadObj::EndFigureSymbol();
}

int CVariantLoadObj::EndEndSymbol()
{
    if (m_pDoc->m_endSymbols.FindByName(BuiltEndSymbol().m_strName) >= 0)
        return KWR_DONE;
    return CDiagramLoadObj::EndEndSymbol();
}

int CVariantLoadObj::EndConnectorStyle()
{
    const int at = m_pDoc->m_conStyles.FindByName(m_conStyle.m_strName);
    if (at >= 0)
        m_pDoc->m_conStyles.SetEntry(at, &m_conStyle);
    return KWR_DONE;
}

int CVariantLoadObj::EndFigureStyle()
{
    const int at = m_pDoc->m_figStyles.FindByName(m_figStyle.m_strName);
    CFigStyle* style = m_pDoc->m_figStyles.GetAt(at);
    if (!style)
        return KWR_DONE;
    // A flat fill over a gradient keeps the gradient kind with the colour.
    const int kind = style->m_props.m_fill.m_nKind;
    if (kind != 0 && kind != 1 && m_figStyle.m_props.m_fill.m_nKind == 1)
        m_figStyle.m_props.m_fill.m_nKind = kind;
    m_pDoc->m_figStyles.SetEntry(at, &m_figStyle);
    ReleaseRecordPicture();
    CFigProps& p = style->m_props;
    if (!style->Label && p.m_fill.m_nKind != 0 && p.m_fill.m_nKind != 1 && p.m_fill.m_crColor1 == kWhite &&
        p.TextColor == kWhite)
        p.TextColor = p.BorderColor;
    return KWR_DONE;
}

bool CopyStylesFrom(CKavoDoc& doc, const std::string& path)
{
    doc.ResetLoadSaveModes();
    doc.m_bImportStyles = 1;
    const bool ok = doc.OpenDocumentUnlocked(path, false);
    doc.ResetLoadSaveModes();
    return ok;
}

bool RunCopyStylesFrom(CKavoDoc& doc, const std::string& path)
{
    if (GetDocFileHooks().closeTextEditor)
        GetDocFileHooks().closeTextEditor();
    DiagPrintf("USER  Copy styles from %s\n", path.c_str());
    if (!CopyStylesFrom(doc, path))
        return false;
    doc.UpdateStyleMenusAndButtons(nullptr);
    if (GetDocFileHooks().rebuildStyleBar)
        GetDocFileHooks().rebuildStyleBar();
    return true;
}

bool ApplyVariantFile(CKavoDoc& doc, const std::string& path)
{
    doc.ResetLoadSaveModes();
    doc.m_bApplyVariant = 1;
    const bool ok = doc.OpenDocumentUnlocked(path, false);
    doc.ResetLoadSaveModes();
    return ok;
}

bool LoadTemplateFile(CKavoDoc& doc, const std::string& path)
{
    // The full load empties the document first, printer handles included:
    // they are held aside and given back.
    HGLOBAL devMode = doc.m_hDevMode, devNames = doc.m_hDevNames;
    doc.m_hDevMode = doc.m_hDevNames = nullptr;
    doc.ResetLoadSaveModes();
    doc.m_bLoadingTemplate = 1;
    const bool ok = doc.OpenDocumentUnlocked(path, false);
    doc.ResetLoadSaveModes();
    for (HGLOBAL* h : {&doc.m_hDevMode, &doc.m_hDevNames})
        if (*h)
            GlobalFree(*h);
    doc.m_hDevMode = devMode;
    doc.m_hDevNames = devNames;
    if (ok)
        doc.SetPathName(std::string(), false);
    else if (::access(path.c_str(), R_OK) == 0)
        // A file that could not be read was named by the reader; the report
        // of a damaged one names only its line.
        MsgBoxPrintf(MB_ICONEXCLAMATION, "The template '%s' could not be loaded. No diagram was made.",
                     ShownPath(path).c_str());
    return ok;
}
