// The undo records that hold a whole figure or connector style, found again
// by name when undone.
#include "document/CKavoDoc.h"
#include "document/UndoConPtRecord.h"

#include <algorithm>
#include <cstring>

namespace {
// Keeps a logged count within 0..limit, so the blob never reaches past the style's byte array; for
// example, -5 logs 0 bytes and a count above the limit logs exactly limit bytes.
int Clamp(int n, int limit)
{
    return std::clamp(n, 0, limit);
}

// The common style fields go last in each record. The reader takes a record's fields in the
// reverse of their written order, so ReadStyleBase starts with the name.
void WriteStyleBase(UndoStream& s, const CStyle& style)
{
    s.String(style.Category);
    s.Int32(style.HasButton);
    s.Int32(style.InMenu);
    s.String(style.Description);
    s.String(style.m_strName);
}

bool ReadStyleBase(UndoReader& r, CStyle& style, std::string& name)
{
    return r.String(name) && r.String(style.Description) && r.Int32(style.InMenu) && r.Int32(style.HasButton) &&
           r.String(style.Category);
}

// Fails when the blob is longer than limit, leaving out and count untouched. Only a blob that fits
// is copied and its length stored in count.
bool ReadBlobInto(UndoReader& r, BYTE* out, int limit, int32_t& count)
{
    const BYTE* data = nullptr;
    int32_t n = 0;
    if (!r.Blob(data, n) || n > limit)
        return false;
    if (n > 0)
        std::memcpy(out, data, size_t(n));
    count = n;
    return true;
}
} // namespace

// The lambda captures the style pointer and writes the fields in an order that ReplayStyleState
// reads backwards. The result is UndoLog's own.
int CKavoDoc::LogFigStyleState(const CFigStyle* style)
{
    return m_undo.UndoLog(UDOC_FIGSTYLE, [style](UndoStream& s) {
        s.Int32(style->m_nKeep);
        s.Int32(style->m_nSpare);
        s.Blob(style->m_textInitBytes.data(), Clamp(style->m_nTextInitCount, CFigStyle::kTextInitBytes));
        s.Raw(&style->m_props, sizeof style->m_props);
        s.Int32(style->AutoLabel);
        s.String(style->AutoLabelText);
        WriteConPts(s, &style->m_conPts);
        // The hot zone is logged as raw point bytes, n points giving n × sizeof(CFltPoint) bytes;
        // replay rebuilds it only from a whole multiple of that size.
        s.Blob(style->m_hotZone.GetPoints(), int32_t(style->m_hotZone.GetCount() * sizeof(CFltPoint)));
        s.Int32(style->Height);
        s.Int32(style->Width);
        s.String(style->DefaultText);
        s.String(style->TextInits);
        WriteStyleBase(s, *style);
    });
}

int CKavoDoc::LogConStyleState(const CConStyle* style)
{
    return m_undo.UndoLog(UDOC_CONSTYLE, [style](UndoStream& s) {
        s.Blob(style->m_bytes.data(), Clamp(style->m_nByteCount, CConStyle::kByteArraySize));
        s.Raw(&style->m_props, sizeof style->m_props);
        s.Int32(style->FragmentAngle);
        s.Int32(style->FragmentLength);
        s.Int32(style->FragmentCreation);
        s.Int32(style->AutoLabelPosition);
        s.String(style->AutoLabelText);
        s.Int32(style->AutoLabel);
        WriteStyleBase(s, *style);
    });
}

// Any field that fails to read returns false. A style the log names but the library no longer
// holds is skipped, and true is still returned.
bool CKavoDoc::ReplayStyleState(int type, UndoReader& r)
{
    std::string name;
    if (type == UDOC_CONSTYLE) {
        CConStyle saved;
        if (!ReadStyleBase(r, saved, name) || !r.Int32(saved.AutoLabel) || !r.String(saved.AutoLabelText) ||
            !r.Int32(saved.AutoLabelPosition) || !r.Int32(saved.FragmentCreation) || !r.Int32(saved.FragmentLength) ||
            !r.Int32(saved.FragmentAngle) || !r.Raw(&saved.m_props, sizeof saved.m_props) ||
            !ReadBlobInto(r, saved.m_bytes.data(), CConStyle::kByteArraySize, saved.m_nByteCount))
            return false;
        saved.SetName(name);
        // The first style of a library is never replaced from the log.
        const int index = m_conStyles.FindByName(name);
        // A name that is not found gives -1 and is skipped the same way.
        if (index > 0)
            *m_conStyles.GetAt(index) = saved;
        m_conStyles.SetChanged();
        return true;
    }
    CFigStyle saved;
    const BYTE* zone = nullptr;
    int32_t zoneBytes = 0;
    // Owns the connection points read from the record; they are copied into the style and freed on
    // return.
    std::unique_ptr<CConPtList> points;
    if (!ReadStyleBase(r, saved, name) || !r.String(saved.TextInits) || !r.String(saved.DefaultText) ||
        !r.Int32(saved.Width) || !r.Int32(saved.Height) || !r.Blob(zone, zoneBytes) || !ReadConPts(r, points) ||
        !r.String(saved.AutoLabelText) || !r.Int32(saved.AutoLabel) || !r.Raw(&saved.m_props, sizeof saved.m_props) ||
        !ReadBlobInto(r, saved.m_textInitBytes.data(), CFigStyle::kTextInitBytes, saved.m_nTextInitCount) ||
        !r.Int32(saved.m_nSpare) || !r.Int32(saved.m_nKeep))
        return false;
    if (points)
        saved.m_conPts.CopyFrom(*points);
    // An empty zone, or one whose byte count leaves a remainder, keeps the hot zone the fresh
    // style was built with.
    if (zoneBytes > 0 && zoneBytes % int32_t(sizeof(CFltPoint)) == 0) {
        // The bytes are copied into typed storage rather than read through a cast of the blob
        // pointer.
        std::vector<CFltPoint> pts(size_t(zoneBytes) / sizeof(CFltPoint));
        std::memcpy(pts.data(), zone, size_t(zoneBytes));
        saved.m_hotZone.Set(int(pts.size()), pts.data());
    }
    saved.SetName(name);
    const int index = m_figStyles.FindByName(name);
    if (index > 0) {
        CFigStyle* live = m_figStyles.GetAt(index);
        // The picture and the shared initial texts stay the live style's. So
        // do the label and display-text flags, which the record does not
        // carry: a label style must not come back as a figure style.
        saved.Label = live->Label;
        saved.DisplayText = live->DisplayText;
        saved.m_props.m_nGraphicType = live->m_props.m_nGraphicType;
        saved.m_props.Graphic = live->m_props.Graphic;
        saved.m_pTextBoxInits = live->m_pTextBoxInits;
        *live = saved;
    }
    // Marked changed even when no style was replaced.
    m_figStyles.SetChanged();
    return true;
}
