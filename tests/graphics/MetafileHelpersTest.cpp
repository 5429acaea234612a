// Metafile blocks and handles, the window box, placeable files and the
// validated WMF import.
#include "common/DiagTraceFile.h"
#include "common/TestSupport.h"
#include "graphics/MetafileHelpers.h"
#include "platform/MetaFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>

#include <gtest/gtest.h>

namespace {
// Copies the bytes into a new moveable global block that the caller owns and must free. The lock
// is released when it goes out of scope, before the handle is returned.
HGLOBAL Block(const std::vector<BYTE>& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    CGlobalLock lock(h);
    std::copy(bytes.begin(), bytes.end(), lock.data());
    return h;
}

// Copies the block's whole contents, as many bytes as the lock reports.
std::vector<BYTE> BlockBytes(HGLOBAL h)
{
    CGlobalLock lock(h);
    return std::vector<BYTE>(lock.data(), lock.data() + lock.size());
}

// Builds a WMF that sets the window origin to (ox, oy) and the extent to (ex, ey), then draws one
// rectangle from 0, 0 to 10, 10. Parameters are given y before x, and the rectangle's are bottom,
// right, top, left.
std::vector<BYTE> BoxWmf(int ox, int oy, int ex, int ey)
{
    return CWmfBuilder()
        .Record(META_SETWINDOWORG, {oy, ox})
        .Record(META_SETWINDOWEXT, {ey, ex})
        .Record(META_RECTANGLE, {10, 10, 0, 0})
        .Finish();
}

HMETAFILE Wmf(const std::vector<BYTE>& bytes) { return SetMetaFileBitsEx(UINT(bytes.size()), bytes.data()); }

// Gives an empty array when the file cannot be opened, so a comparison fails instead of throwing.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(MetafileBlocks, RecognisesPlaceableAndEnhancedBlocks)
{
    HGLOBAL placeable = Block(WithPlaceableHeader(BoxWmf(0, 0, 10, 10), 0, 0, 10, 10, 1440));
    HGLOBAL emf = Block(CEmfBuilder().Finish());
    // Two bytes are too short to hold either kind of header, so both checks must refuse the block.
    HGLOBAL tiny = Block({0xD7, 0xCD});
    EXPECT_TRUE(IsPlaceableMetafileBlock(placeable));
    EXPECT_FALSE(IsPlaceableMetafileBlock(emf));
    EXPECT_FALSE(IsPlaceableMetafileBlock(tiny));
    EXPECT_FALSE(IsPlaceableMetafileBlock(nullptr));
    EXPECT_TRUE(IsEnhMetafileBlock(emf));
    EXPECT_FALSE(IsEnhMetafileBlock(placeable));
    EXPECT_FALSE(IsEnhMetafileBlock(tiny));
    for (HGLOBAL h : {placeable, emf, tiny})
        GlobalFree(h);
}

// Two enhanced metafiles of one size are judged by their first 100 bytes:
// a difference after them does not count, one within them does. Other
// blocks compare every byte.
TEST(MetafileBlocks, EnhancedMetafilesCompareTheirFirstHundredBytes)
{
    // Two colour records make the file at least 120 bytes long, so offsets 99 and 110 both exist.
    const std::vector<BYTE> red = CEmfBuilder()
                                      .Record(EMR_SETTEXTCOLOR, {0x0000FF})
                                      .Record(EMR_SETBKCOLOR, {0x00FF00})
                                      .Finish();
    ASSERT_GE(red.size(), 120u);
    std::vector<BYTE> later = red, early = red;
    later[110] ^= 0xFF;  // inside the second colour record
    early[99] ^= 0xFF;   // the last byte compared
    // Blocks filled with 7 are not metafiles, so the change at offset 110 makes them unequal.
    std::vector<BYTE> plain(red.size(), 7), plainLater = plain;
    plainLater[110] = 8;

    HGLOBAL a = Block(red), b = Block(later), c = Block(early), shorter = Block({1, 2, 3});
    HGLOBAL p = Block(plain), q = Block(plainLater);
    EXPECT_TRUE(MetaBlocksEqual(a, b));
    EXPECT_FALSE(MetaBlocksEqual(a, c));
    EXPECT_TRUE(MetaBlocksEqual(a, a));
    // Blocks of different sizes, or a null block, are never equal.
    EXPECT_FALSE(MetaBlocksEqual(a, shorter));
    EXPECT_FALSE(MetaBlocksEqual(a, nullptr));
    EXPECT_FALSE(MetaBlocksEqual(p, q)); // not metafiles: every byte
    for (HGLOBAL h : {a, b, c, shorter, p, q})
        GlobalFree(h);
}

TEST(MetafileBlocks, MetafileFromBlocksChecksTheWordCount)
{
    const std::vector<BYTE> wmf = BoxWmf(0, 0, 10, 10);
    HGLOBAL plain = Block(wmf);
    // The bytes are copied into a metafile handle, and the handle's bits must equal the input
    // exactly.
    HMETAFILE h = MetafileFromGlobal(plain);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Bits(), wmf);
    DeleteMetaFile(h);

    // A block longer than the metafile: the header's size counts.
    std::vector<BYTE> padded = wmf;
    padded.resize(wmf.size() + 16, 0xCD);
    HGLOBAL roomy = Block(padded);
    h = MetafileFromGlobal(roomy);
    ASSERT_NE(h, nullptr);
    // Only the number of bytes the header gives is taken, and the 16 bytes of padding are dropped.
    EXPECT_EQ(h->Bits(), wmf);
    DeleteMetaFile(h);
    GlobalFree(roomy);

    std::vector<BYTE> overstated = wmf;
    // The size field at offset 6 counts 16-bit words, so writing the byte count there claims more
    // than the block holds, and the import returns null.
    StoreLE32(overstated.data() + 6, DWORD(wmf.size()));  // twice the real size
    HGLOBAL bad = Block(overstated);
    EXPECT_EQ(MetafileFromGlobal(bad), nullptr);

    HGLOBAL placeable = Block(WithPlaceableHeader(wmf, 0, 0, 10, 10, 1440));
    // The APM variant expects and drops the placeable header; the plain block has none, so it gets
    // null.
    h = MetafileFromAPMGlobal(placeable);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Bits(), wmf);
    DeleteMetaFile(h);
    EXPECT_EQ(MetafileFromAPMGlobal(plain), nullptr);
    for (HGLOBAL b : {plain, bad, placeable})
        GlobalFree(b);
}

TEST(MetafileBlocks, GlobalFromMetafileDeletesOnlyWhenNotKept)
{
    const std::vector<BYTE> wmf = BoxWmf(0, 0, 10, 10);
    const int before = LiveMetaFileHandles();
    HMETAFILE h = Wmf(wmf);
    // With TRUE the metafile handle stays alive next to the new block; with FALSE it is deleted
    // once the block has been made. Both blocks hold the same bytes.
    HGLOBAL kept = GlobalFromMetafile(h, TRUE);
    EXPECT_EQ(LiveMetaFileHandles(), before + 1);
    EXPECT_EQ(BlockBytes(kept), wmf);
    HGLOBAL taken = GlobalFromMetafile(h, FALSE);
    EXPECT_EQ(LiveMetaFileHandles(), before);
    EXPECT_EQ(BlockBytes(taken), wmf);

    // Out of memory: no block, and the metafile stays the caller's.
    h = Wmf(wmf);
    // The limit sits only 4 bytes above the current use, so the block allocation fails; setting it
    // back to 0 afterwards lets later allocations go through.
    SetGlobalMemoryLimit(GlobalMemoryInUse() + 4);
    EXPECT_EQ(GlobalFromMetafile(h, FALSE), nullptr);
    SetGlobalMemoryLimit(0);
    // On failure the handle is not deleted even though FALSE was passed, so the test still owns it
    // and deletes it.
    EXPECT_EQ(LiveMetaFileHandles(), before + 1);
    DeleteMetaFile(h);
    GlobalFree(kept);
    GlobalFree(taken);
}

// The walk keeps the latest window origin and extent, stops at the first drawing record after both
// have been seen, and returns a box with left below right. In the third case, the lineto comes
// before any extent, so the walk goes on. The origin then becomes x 3, y 2 and the extent 10, the
// moveto stops the walk, and the later extent of 99 is never read: the box is 3, 2, 13, 12.
TEST(MetafileBounds, WindowBoxFromTheLastOriginAndExtentBeforeDrawing)
{
    struct Case {
        const char* name;
        std::vector<BYTE> wmf;
        BOOL ok;
        RECT box;
    } cases[] = {
        {"plain", BoxWmf(10, 20, 300, 200), TRUE, {10, 20, 310, 220}},
        {"negative extents turned round", BoxWmf(100, 50, -80, -40), TRUE, {20, 10, 100, 50}},
        {"last values before the first drawing record",
         CWmfBuilder()
             .Record(META_SETWINDOWORG, {1, 1})
             .Record(META_LINETO, {5, 5})  // before both were seen: walk goes on
             .Record(META_SETWINDOWEXT, {10, 10})
             .Record(META_SETWINDOWORG, {2, 3})
             .Record(META_MOVETO, {0, 0})
             .Record(META_SETWINDOWEXT, {99, 99})
             .Finish(),
         TRUE, {3, 2, 13, 12}},
        {"extent missing", CWmfBuilder().Record(META_SETWINDOWORG, {0, 0}).Record(META_LINETO, {1, 1}).Finish(),
         FALSE, {}},
        {"origin missing", CWmfBuilder().Record(META_SETWINDOWEXT, {9, 9}).Finish(), FALSE, {}},
    };
    for (const Case& c : cases) {
        HMETAFILE h = Wmf(c.wmf);
        ASSERT_NE(h, nullptr) << c.name;
        // Set to zero first, so the outputs are defined even on failure, where they are not
        // checked.
        LONG l = 0, t = 0, r = 0, b = 0;
        EXPECT_EQ(GetMetafileBounds(h, l, t, r, b), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(l, c.box.left) << c.name;
            EXPECT_EQ(t, c.box.top) << c.name;
            EXPECT_EQ(r, c.box.right) << c.name;
            EXPECT_EQ(b, c.box.bottom) << c.name;
            EXPECT_LT(l, r) << c.name;
        }
        DeleteMetaFile(h);
    }
}

TEST(PlaceableFile, WritesHeaderThenBitsAndKeepsTheHandle)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.wmf");
    const std::vector<BYTE> wmf = BoxWmf(0, 0, 1000, 500);
    HMETAFILE h = Wmf(wmf);
    const int live = LiveMetaFileHandles();
    // 1000 units over a reference of 2540 (0.01 mm) is 1000 units per inch.
    ASSERT_TRUE(WritePlaceableMetafile(h, path, RECT{0, 0, 1000, 500}, 2540));
    // Writing the file leaves the metafile handle alive, so the count does not change.
    EXPECT_EQ(LiveMetaFileHandles(), live);
    const QByteArray file = ReadAll(path);
    // The file is exactly the placeable header followed by the unchanged metafile bits.
    ASSERT_EQ(size_t(file.size()), PLACEABLE_HEADER_SIZE + wmf.size());
    PlaceableMetaHeader header;
    const MetaBytes bytes(reinterpret_cast<const BYTE*>(file.data()), size_t(file.size()));
    ASSERT_TRUE(ReadPlaceableHeader(bytes, header));
    EXPECT_EQ(header.right, 1000);
    EXPECT_EQ(header.bottom, 500);
    EXPECT_EQ(header.inch, 1000);
    // The checksum stored in the header must match the one computed from the header's own bytes.
    EXPECT_EQ(header.checksum, PlaceableChecksum(bytes.data()));
    EXPECT_TRUE(std::equal(wmf.begin(), wmf.end(), bytes.begin() + PLACEABLE_HEADER_SIZE));

    // The file reads back through the validated import.
    HGLOBAL loaded = LoadValidatedWMF(path);
    ASSERT_NE(loaded, nullptr);
    // The loaded block keeps the whole file, placeable header included.
    EXPECT_EQ(GlobalSize(loaded), size_t(file.size()));
    GlobalFree(loaded);
    DeleteMetaFile(h);
}

TEST(PlaceableFile, RefusesWhatTheHeaderCannotHoldAndNeverDeletesTheHandle)
{
    QTemporaryDir dir;
    HMETAFILE h = Wmf(BoxWmf(0, 0, 10, 10));
    const int live = LiveMetaFileHandles();
    struct Case {
        const char* name;
        RECT box;
        int reference;
    } cases[] = {
        {"reference width 0", {0, 0, 100, 100}, 0},
        {"negative reference width", {0, 0, 100, 100}, -2540},
        {"empty box", {0, 0, 0, 100}, 2540},
        {"right past 16 bits", {0, 0, 40000, 100}, 2540},
        {"top past 16 bits", {0, -40000, 100, 100}, 2540},
        {"units per inch past 16 bits", {0, 0, 30000, 100}, 100},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        EXPECT_FALSE(WritePlaceableMetafile(h, path, c.box, c.reference)) << c.name;
        // A refused write leaves no partial file behind.
        EXPECT_FALSE(QFile::exists(path)) << c.name;
        // The in-memory variant refuses the same inputs and gives no block.
        EXPECT_EQ(PlaceableBlockFromMetafile(h, c.box, c.reference), nullptr) << c.name;
    }
    // An unwritable path fails too; the handle survives every failure.
    EXPECT_FALSE(WritePlaceableMetafile(h, dir.filePath("no/such/folder.wmf"), RECT{0, 0, 10, 10}, 2540));
    // A null handle is refused instead of being written.
    EXPECT_FALSE(WritePlaceableMetafile(nullptr, dir.filePath("x.wmf"), RECT{0, 0, 10, 10}, 2540));
    EXPECT_EQ(LiveMetaFileHandles(), live);
    // The handle's bits are still present after every refused call.
    EXPECT_NE(h->Bits().size(), 0u);
    DeleteMetaFile(h);
}

// The import needs a placeable header, at least one window extent record, no viewport record of
// any kind, a nonzero unit and a box whose right and bottom exceed its left and top. A window
// origin is optional.
TEST(ValidatedWmf, AcceptsWindowMappingOnlyAndCountsTheKinds)
{
    // Captures the diagnostic trace, so the load and failure messages can be searched.
    DiagTraceFile trace;
    QTemporaryDir dir;
    // The QFile closes when the lambda returns, so the loader sees every byte that was written.
    auto write = [&](const char* name, const std::vector<BYTE>& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return path;
    };
    // Wraps a finished WMF with a placeable header for a 0, 0, 10, 10 box at 1440 units per inch.
    auto placeable = [](CWmfBuilder& b) { return WithPlaceableHeader(b.Finish(), 0, 0, 10, 10, 1440); };
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        bool accepted;
    } cases[] = {
        {"window records", placeable(CWmfBuilder().Record(META_SETWINDOWORG, {0, 0}).Record(META_SETWINDOWEXT, {9, 9})),
         true},
        {"extent only", placeable(CWmfBuilder().Record(META_SETWINDOWEXT, {9, 9})), true},
        {"no extent", placeable(CWmfBuilder().Record(META_SETWINDOWORG, {0, 0})), false},
        {"viewport origin", placeable(CWmfBuilder().Record(META_SETWINDOWEXT, {9, 9}).Record(META_SETVIEWPORTORG, {0, 0})),
         false},
        {"viewport extent", placeable(CWmfBuilder().Record(META_SETWINDOWEXT, {9, 9}).Record(META_SETVIEWPORTEXT, {1, 1})),
         false},
        {"scale viewport", placeable(CWmfBuilder().Record(META_SETWINDOWEXT, {9, 9}).Record(META_SCALEVIEWPORTEXT, {1, 1, 1, 1})),
         false},
        {"offset viewport", placeable(CWmfBuilder().Record(META_SETWINDOWEXT, {9, 9}).Record(META_OFFSETVIEWPORTORG, {1, 1})),
         false},
        {"no placeable header", CWmfBuilder().Record(META_SETWINDOWEXT, {9, 9}).Finish(), false},
        // A unit of zero would divide by zero where the picture is sized.
        {"zero units per inch", WithPlaceableHeader(CWmfBuilder().Record(META_SETWINDOWEXT, {9, 9}).Finish(), 0, 0, 10, 10, 0),
         false},
        {"empty box", WithPlaceableHeader(CWmfBuilder().Record(META_SETWINDOWEXT, {9, 9}).Finish(), 0, 0, 0, 10, 1440),
         false},
        {"inverted box", WithPlaceableHeader(CWmfBuilder().Record(META_SETWINDOWEXT, {9, 9}).Finish(), 0, 10, 10, 0, 1440),
         false},
    };
    for (const Case& c : cases) {
        HGLOBAL h = LoadValidatedWMF(write(c.name, c.bytes));
        EXPECT_EQ(h != nullptr, c.accepted) << c.name;
        if (h) {
            // An accepted file comes back byte for byte, header included.
            EXPECT_EQ(BlockBytes(h), c.bytes) << c.name;
            char line[64];
            // The trace line shows the low 16 bits of the handle as four hex digits, so the
            // expected line is built the same way.
            std::snprintf(line, sizeof line, "GMEM  WMF Handle %04X loaded from .WMF file\n",
                          unsigned(reinterpret_cast<uintptr_t>(h) & 0xFFFF));
            EXPECT_NE(trace.Text().find(line), std::string::npos) << c.name;
            GlobalFree(h);
        }
    }
    // The counts are filled in even when the file is refused.
    CMetaRecordCounts counts;
    // One origin, two extents and one viewport offset: the offset alone is enough to refuse the
    // file.
    const auto mixed = placeable(CWmfBuilder()
                                     .Record(META_SETWINDOWORG, {0, 0})
                                     .Record(META_SETWINDOWEXT, {9, 9})
                                     .Record(META_SETWINDOWEXT, {9, 9})
                                     .Record(META_OFFSETVIEWPORTORG, {1, 1}));
    EXPECT_EQ(LoadValidatedWMF(write("mixed", mixed), &counts), nullptr);
    EXPECT_EQ(counts.windowOrg, 1);
    EXPECT_EQ(counts.windowExt, 2);
    EXPECT_EQ(counts.offsetViewportOrg, 1);
    EXPECT_EQ(counts.viewportOrg + counts.viewportExt + counts.scaleViewportExt, 0);
    // The six counts in their order: window origin and extent, viewport
    // origin and extent, scale viewport extent, offset viewport origin.
    EXPECT_NE(trace.Text().find("ERR!  LoadValidateKavoAPMFromFile failed 1 2 0 0 0 1\n"), std::string::npos);

    // A truncated file is refused, not read past its end.
    std::vector<BYTE> cut = cases[0].bytes;
    // Without its last four bytes the file no longer holds as much as its header claims, so it is
    // refused.
    cut.resize(cut.size() - 4);
    EXPECT_EQ(LoadValidatedWMF(write("cut", cut)), nullptr);
    // A path with no file gives null.
    EXPECT_EQ(LoadValidatedWMF(dir.filePath("missing.wmf")), nullptr);
}
