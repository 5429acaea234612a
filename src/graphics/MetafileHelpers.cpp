/*
 * Moves Windows and enhanced metafiles between movable global blocks, metafile handles and
 * placeable files. Readers lock a block and view its bytes as MetaBytes. Writers copy a handle's
 * bytes into a new block through BlockFromBytes, optionally behind a placeable header built by
 * MakePlaceableHeader. LoadValidatedWMF chains these steps: it sizes and loads a file, checks its
 * placeable header, parses the rest into a scratch metafile and counts its mapping records through
 * CountMetaRecords to accept or reject the block.
 */
#include "graphics/MetafileHelpers.h"

#include "core/GlobalFileHelpers.h"
#include "core/Trace.h"
#include "platform/metafile/CWmfRecorderDC.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <limits>

namespace {
// Copies bytes into a new movable block; null when memory runs out.
HGLOBAL BlockFromBytes(MetaBytes head, MetaBytes body)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, head.size() + body.size());
    if (!h)
        return nullptr;
    // A failed lock is an error only when the block has bytes to fill; a zero-sized block is
    // returned as it is.
    CGlobalLock lock(h);
    if (!lock.data() && lock.size() != 0) {
        GlobalFree(h);
        return nullptr;
    }
    if (!head.empty())
        std::memcpy(lock.data(), head.data(), head.size());
    if (!body.empty())
        std::memcpy(lock.data() + head.size(), body.data(), body.size());
    // The caller owns the returned block and must free it.
    return h;
}

MetaBytes BlockBytes(const CGlobalLock& lock)
{
    // An unlockable block reads as empty, so a null pointer never travels with a nonzero size.
    return lock.data() ? MetaBytes(lock.data(), lock.size()) : MetaBytes();
}

constexpr size_t kEnhCompareBytes = 100;

// The signed 16-bit range is -32768..32767, so a coordinate of 40000 is rejected.
bool FitsShort(LONG v) { return v >= std::numeric_limits<SHORT>::min() && v <= std::numeric_limits<SHORT>::max(); }
}  // namespace

bool IsPlaceableMetaHeader(const BYTE* p, size_t size)
{
    // At least 4 bytes must be readable before the 32-bit little-endian key is loaded.
    return p && size >= 4 && LoadLE32(p) == PLACEABLE_META_KEY;
}

bool IsPlaceableMetafileBlock(HGLOBAL block)
{
    CGlobalLock lock(block);
    return IsPlaceableMetaHeader(lock.data(), lock.data() ? lock.size() : 0);
}

bool IsEnhMetaHeader(const BYTE* p, size_t size)
{
    return p && HasEmfSignature(MetaBytes(p, size));
}

bool IsEnhMetafileBlock(HGLOBAL block)
{
    CGlobalLock lock(block);
    return IsEnhMetaHeader(lock.data(), lock.data() ? lock.size() : 0);
}

bool MetaBlocksEqual(HGLOBAL a, HGLOBAL b)
{
    // Sizes are compared first, so two enhanced metafiles of different lengths are unequal even
    // when their first 100 bytes match. Two null handles are also unequal.
    if (!a || !b || GlobalSize(a) != GlobalSize(b))
        return false;
    if (a == b)
        return true;
    CGlobalLock la(a), lb(b);
    // With equal sizes, if either lock yields no data, the blocks count as equal only when the
    // first lock reports size zero.
    if (!la.data() || !lb.data())
        return la.size() == 0;
    // Two enhanced metafiles are told apart by their first 100 bytes (the
    // header with its bounds, sizes and record count).
    size_t compared = la.size();
    if (compared >= kEnhCompareBytes && IsEnhMetaHeader(la.data(), la.size()) &&
        IsEnhMetaHeader(lb.data(), lb.size()))
        compared = kEnhCompareBytes;
    return std::memcmp(la.data(), lb.data(), compared) == 0;
}

HMETAFILE MetafileFromGlobal(HGLOBAL block)
{
    CGlobalLock lock(block);
    MetaBytes bytes = BlockBytes(lock);
    // The metafile is as long as its header says (a block may hold more);
    // a header claiming more than the block holds is refused.
    constexpr size_t kSizeField = 6;
    // The field at byte 6 counts 16-bit words. For a 120-byte block, a field of 50 keeps the first
    // 100 bytes. A field of 70 (140 bytes) leaves all 120 bytes in place, as does a block shorter
    // than 10 bytes.
    if (bytes.size() >= kSizeField + 4) {
        const size_t stated = size_t(LoadLE32(bytes.data() + kSizeField)) * 2;
        if (stated <= bytes.size())
            bytes = bytes.first(stated);
    }
    // An empty or unlockable block gives null without calling SetMetaFileBitsEx.
    return bytes.empty() ? nullptr : SetMetaFileBitsEx(UINT(bytes.size()), bytes.data());
}

HMETAFILE MetafileFromAPMGlobal(HGLOBAL block)
{
    CGlobalLock lock(block);
    const MetaBytes bytes = BlockBytes(lock);
    PlaceableMetaHeader header;
    if (!ReadPlaceableHeader(bytes, header))
        return nullptr;
    // The metafile's own bits begin right after the fixed-size placeable header.
    const MetaBytes rest = bytes.subspan(PLACEABLE_HEADER_SIZE);
    return SetMetaFileBitsEx(UINT(rest.size()), rest.data());
}

namespace {
template <class Handle, class Deleter>
HGLOBAL BlockFromHandle(Handle metafile, BOOL keep, Deleter deleteHandle)
{
    if (!metafile)
        return nullptr;
    // The block has no head. The handle is deleted only after a successful copy and only when keep
    // is false, so on failure the caller still owns it.
    HGLOBAL h = BlockFromBytes({}, metafile->Bytes());
    if (h && !keep)
        deleteHandle(metafile);
    return h;
}
}  // namespace

HGLOBAL GlobalFromMetafile(HMETAFILE metafile, BOOL keep)
{
    return BlockFromHandle(metafile, keep, DeleteMetaFile);
}

HGLOBAL GlobalFromEnhMetafile(HENHMETAFILE metafile, BOOL keep)
{
    return BlockFromHandle(metafile, keep, DeleteEnhMetaFile);
}

HMETAFILE EnhToWinMetafile(HENHMETAFILE metafile)
{
    const std::vector<BYTE> bits = GetWinMetaFileBits(metafile, MM_ANISOTROPIC);
    return bits.empty() ? nullptr : SetMetaFileBitsEx(UINT(bits.size()), bits.data());
}

int CountMetaRecords(const std::vector<BYTE>& record, CMetaRecordCounts& counts)
{
    // A record too short to hold its function word is skipped. The function word sits at byte 4,
    // after the 32-bit record size. Returning 1 keeps the enumeration going.
    if (record.size() < WMF_RECORD_MIN_BYTES)
        return 1;
    switch (LoadLE16(record.data() + 4)) {
    case META_SETWINDOWORG: ++counts.windowOrg; break;
    case META_SETWINDOWEXT: ++counts.windowExt; break;
    case META_SETVIEWPORTORG: ++counts.viewportOrg; break;
    case META_SETVIEWPORTEXT: ++counts.viewportExt; break;
    case META_SCALEVIEWPORTEXT: ++counts.scaleViewportExt; break;
    case META_OFFSETVIEWPORTORG: ++counts.offsetViewportOrg; break;
    default: break;
    }
    return 1;
}

BOOL GetMetafileBounds(HMETAFILE metafile, LONG& left, LONG& top, LONG& right, LONG& bottom)
{
    RECT box;
    // On failure the four outputs are left untouched.
    if (!metafile || !FindWmfWindowBox(metafile->Bytes(), box))
        return FALSE;
    left = box.left, top = box.top, right = box.right, bottom = box.bottom;
    return TRUE;
}

bool MakePlaceableHeader(const RECT& box, int referenceWidth, PlaceableMetaHeader& header)
{
    // Checking this first keeps MulDiv from dividing by zero.
    if (referenceWidth <= 0)
        return false;
    if (!FitsShort(box.left) || !FitsShort(box.top) || !FitsShort(box.right) || !FitsShort(box.bottom))
        return false;
    // A box 1000 units wide with a reference width of 2540 gives 1000 units per inch. An empty box
    // gives 0 and an inverted one a negative value; both are refused below.
    const int inch = MulDiv(box.right - box.left, 2540, referenceWidth);
    if (inch <= 0 || inch > 0xFFFF)
        return false;
    // Fields not set below keep their default values.
    header = PlaceableMetaHeader{};
    header.left = SHORT(box.left);
    header.top = SHORT(box.top);
    header.right = SHORT(box.right);
    header.bottom = SHORT(box.bottom);
    header.inch = WORD(inch);
    return true;
}

HGLOBAL PlaceableBlockFromMetafile(HMETAFILE metafile, const RECT& box, int referenceWidth)
{
    PlaceableMetaHeader header;
    if (!metafile || !MakePlaceableHeader(box, referenceWidth, header))
        return nullptr;
    BYTE bytes[PLACEABLE_HEADER_SIZE];
    WritePlaceableHeader(bytes, header);
    return BlockFromBytes(MetaBytes(bytes, sizeof bytes), metafile->Bytes());
}

BOOL WritePlaceableMetafile(HMETAFILE metafile, const QString& fileName, const RECT& box,
                            int referenceWidth)
{
    PlaceableMetaHeader header;
    if (!metafile || !MakePlaceableHeader(box, referenceWidth, header))
        return FALSE;
    BYTE bytes[PLACEABLE_HEADER_SIZE];
    WritePlaceableHeader(bytes, header);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return FALSE;
    const std::vector<BYTE>& bits = metafile->Bits();
    // The && chain skips the bits write when the header write is short, and it flushes last.
    const bool ok = file.write(reinterpret_cast<const char*>(bytes), sizeof bytes) == qint64(sizeof bytes) &&
                    file.write(reinterpret_cast<const char*>(bits.data()), qint64(bits.size())) ==
                        qint64(bits.size()) &&
                    file.flush();
    file.close();
    // Any failed step removes the partial file. If the open fails, no file is touched.
    if (!ok)
        QFile::remove(fileName);
    return ok ? TRUE : FALSE;
}

HGLOBAL LoadValidatedWMF(const QString& path, CMetaRecordCounts* countsOut)
{
    // Sized before it is read: a file too short for the two headers, or too
    // long for a metafile's 32-bit sizes, is never loaded.
    const qint64 size = QFileInfo(path).size();
    // Example: a file one byte shorter than the two headers together, or larger than UINT can
    // hold, returns null without being read.
    if (size < qint64(PLACEABLE_HEADER_SIZE + WMF_HEADER_SIZE) || size > std::numeric_limits<UINT>::max())
        return nullptr;
    HGLOBAL block = LoadFileToGlobal(path);
    if (!block)
        return nullptr;
    // The header's box and units per inch size the picture: a zero unit or
    // an empty or inverted box is refused here, before anything divides.
    bool read = false;
    {
        // The inner scope ends this lock before MetafileFromAPMGlobal locks the same block again.
        CGlobalLock lock(block);
        PlaceableMetaHeader header;
        read = ReadPlaceableHeader(MetaBytes(lock.data(), lock.size()), header) && header.inch != 0 &&
               header.right > header.left && header.bottom > header.top;
    }
    CMetaRecordCounts counts;
    // The scratch handle exists only for counting and is deleted right away. The returned block
    // still holds the placeable header.
    HMETAFILE scratch = read ? MetafileFromAPMGlobal(block) : nullptr;
    if (scratch)
        EnumMetaFileRecords(scratch, [&](std::vector<BYTE>& record) { return CountMetaRecords(record, counts); });
    DeleteMetaFile(scratch);
    // Counts are reported whether or not the file is accepted. They are all zero when the header
    // was refused.
    if (countsOut)
        *countsOut = counts;
    // Example: counts windowOrg 3, windowExt 1 and zeros elsewhere are accepted. A single
    // SETVIEWPORTORG record, or no window extent, is rejected.
    const bool accepted = scratch && counts.windowExt >= 1 && counts.viewportOrg == 0 &&
                          counts.viewportExt == 0 && counts.scaleViewportExt == 0 &&
                          counts.offsetViewportOrg == 0;
    if (!accepted) {
        DiagPrintf("ERR!  LoadValidateKavoAPMFromFile failed %d %d %d %d %d %d\n", counts.windowOrg, counts.windowExt,
                   counts.viewportOrg, counts.viewportExt, counts.scaleViewportExt, counts.offsetViewportOrg);
        // A rejected block is freed here, so the caller gets null and owns nothing.
        GlobalFree(block);
        return nullptr;
    }
    // Only the low 16 bits of the handle value are traced.
    DiagPrintf("GMEM  WMF Handle %04X loaded from .WMF file\n", unsigned(reinterpret_cast<uintptr_t>(block) & 0xFFFF));
    return block;
}
