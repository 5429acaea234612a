/*
 * Two byte-stream compressions over global blocks, each with a packer and an unpacker. Every
 * public entry locks its input and calls RunTwoPasses: one pass with a counting-only CPackOut
 * measures the exact output size, and a second pass fills a block of that size. Compression 1 uses
 * signed control bytes: 3..127 is a byte run, 1 and 2 are runs of pairs and triples, negative
 * values are literal runs, -128 is a repeated multi-byte unit (only read, never written), and 0
 * ends. Compression 2 uses 16-bit headers of a 4-bit type and a 12-bit count, and ends with 0xFF.
 * The unpackers reject truncated streams and output above kMaxUnpackedSize.
 */
#include "keyword/BlockPacking.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>

namespace {
// Returned by the unpack passes for malformed input; RunTwoPasses treats it as failure.
constexpr size_t kBad = size_t(-1);

// Output of a pass: counts only (first pass) or also writes (second pass).
class CPackOut {
public:
    // A null out only counts; m_cap is used only by the asserts.
    CPackOut(BYTE* out, size_t cap) : m_out(out), m_cap(cap) {}
    void Put(BYTE b)
    {
        if (m_out) {
            Q_ASSERT(m_pos < m_cap);
            m_out[m_pos] = b;
        }
        ++m_pos;
    }
    void Put(const BYTE* p, size_t n)
    {
        if (m_out) {
            Q_ASSERT(m_pos + n <= m_cap);
            std::memcpy(m_out + m_pos, p, n);
        }
        m_pos += n;
    }
    void Repeat(const BYTE* unit, size_t width, size_t count)
    {
        if (m_out) {
            Q_ASSERT(m_pos + width * count <= m_cap);
            for (size_t k = 0; k < count; ++k)
                std::memcpy(m_out + m_pos + k * width, unit, width);
        }
        m_pos += width * count;
    }
    // In the counting pass nothing is changed, since the control byte's value does not affect the
    // size.
    void Decrement(size_t at)
    {
        if (m_out)
            --m_out[at];
    }
    size_t Size() const { return m_pos; }

private:
    BYTE* m_out;
    size_t m_cap;
    size_t m_pos = 0;
};

// ---- Compression 1 ----

// Whole repetitions of the first `period` bytes, at most maxCount.
size_t CountPeriods(const BYTE* p, size_t period, size_t maxCount)
{
    // The caller keeps maxCount*period within the remaining bytes. Count starts at 1 because the
    // first period trivially matches itself.
    size_t count = 1;
    while (count < maxCount && std::memcmp(p + count * period, p, period) == 0)
        ++count;
    return count;
}

size_t PackRunsPass(const BYTE* in, size_t n, CPackOut out)
{
    size_t literal = 0;  // bytes in the open literal run
    size_t control = 0;  // where its control byte stands
    size_t i = 0;
    while (i < n) {
        const size_t r = n - i;
        // The 127 cap keeps the run length positive when it is read back as a signed byte. For
        // example, 200 equal bytes become a run of 127 and then a run of 73.
        const size_t cap = std::min<size_t>(std::min<size_t>(r, 255), 127);
        if (cap >= 3 && in[i + 1] == in[i] && in[i + 2] == in[i]) {
            size_t len = 3;
            while (len < cap && in[i + len] == in[i])
                ++len;
            out.Put(BYTE(len));
            out.Put(in[i]);
            literal = 0;
            i += len;
            continue;
        }
        size_t period = 0, count = 0;
        // Pairs are tried before triples. Positions p and 2p are checked first as a cheap filter.
        // Example: "ababab" with p 2 gives count 3 and is coded as 01 03 'a' 'b', 4 bytes for 6.
        for (size_t p = 2; p <= 3 && !period; ++p) {
            if (2 * p >= r || in[i + p] != in[i] || in[i + 2 * p] != in[i])
                continue;
            size_t c = CountPeriods(in + i, p, std::min<size_t>(r / p, 255));
            if (c >= 2) {
                period = p;
                count = c;
            }
        }
        if (period) {
            out.Put(BYTE(period - 1)); // control 1 pairs, 2 triples
            out.Put(BYTE(count));
            out.Put(in + i, period);
            literal = 0;
            i += period * count;
            continue;
        }
        // A literal's control byte starts at 0xFF (-1) and is decremented for each further byte,
        // so k bytes read back as -k. At 127 bytes the run closes, which keeps the byte clear of
        // -128.
        if (literal == 0) {
            control = out.Size();
            out.Put(BYTE(0xFF)); // -1
            out.Put(in[i]);
            literal = 1;
        } else {
            out.Decrement(control);
            out.Put(in[i]);
            if (++literal == 127)
                literal = 0;
        }
        ++i;
    }
    // The 0 control byte ends the stream.
    out.Put(BYTE(0));
    return out.Size();
}

size_t UnpackRunsPass(const BYTE* in, size_t n, CPackOut out)
{
    size_t i = 0;
    for (;;) {
        if (i >= n)
            return kBad; // no end byte
        const int c = int8_t(in[i++]);
        if (c == 0)
            break;
        if (c == 1 || c == 2) {
            const size_t width = size_t(c) + 1;
            // A count byte precedes the unit; a count of 0 writes nothing.
            if (n - i < 1 + width)
                return kBad;
            out.Repeat(in + i + 1, width, in[i]);
            i += 1 + width;
        } else if (c >= 3) {
            if (n - i < 1)
                return kBad;
            out.Repeat(in + i, 1, size_t(c));
            i += 1;
        } else if (c == -128) {
            // Both the length and count bytes must be present, and the unit of `length` bytes must
            // fit after them.
            if (n - i < 2 || n - i - 2 < in[i])
                return kBad;
            const size_t len = in[i], count = in[i + 1];
            out.Repeat(in + i + 2, len, count);
            i += 2 + len;
        } else {
            // A control byte from -127 to -1 copies the next -c bytes verbatim.
            const size_t len = size_t(-c);
            if (n - i < len)
                return kBad;
            out.Put(in + i, len);
            i += len;
        }
        // The limit is already hit in the counting pass, so no block is allocated for an oversized
        // result.
        if (out.Size() > kMaxUnpackedSize)
            return kBad;
    }
    return out.Size();
}

// ---- Compression 2 ----

constexpr size_t kBlockCap = 2047;

// Units of `width` bytes equal to the first, counted as described for the
// block coder: 2 for the first equal pair, +1 for each further equal unit.
size_t RepeatCount(const BYTE* p, size_t rem, size_t width)
{
    // Each equal neighbour adds 1, so the first equal pair gives 2. The kBlockCap limit keeps
    // counts inside the 12-bit header field.
    size_t count = 1;
    for (size_t q = 0; rem - q >= 2 * width && count < kBlockCap; q += width) {
        if (std::memcmp(p + q, p + q + width, width) != 0)
            break;
        ++count;
    }
    return count;
}

// The width (0 none) and count of a repeat starting at p.
size_t FindRepeat(const BYTE* p, size_t rem, size_t& count)
{
    // Widths are tried in the order 1, 4, 3, 2. Example: "abababab" fails widths 1, 4 (count 2 <
    // 3) and 3, then width 2 gives count 4.
    static const size_t widths[4] = {1, 4, 3, 2};
    static const size_t minimum[4] = {5, 3, 3, 3};
    for (int k = 0; k < 4; ++k) {
        if (rem < 2 * widths[k])
            continue;
        size_t c = RepeatCount(p, rem, widths[k]);
        if (c >= minimum[k]) {
            count = c;
            return widths[k];
        }
    }
    return 0;
}

void PutHeader(CPackOut& out, size_t type, size_t count)
{
    // Type goes in the high 4 bits and count in the low 12. Type 5 with count 10 gives 0x500A,
    // written as 50 0A.
    const size_t h = type * 4096 + count;
    out.Put(BYTE(h >> 8));
    out.Put(BYTE(h & 0xFF));
}

size_t PackBlocksPass(const BYTE* in, size_t n, CPackOut out)
{
    size_t pos = 0;
    while (pos < n) {
        const size_t r = n - pos;
        size_t offset = 0, width = 0, count = 0;
        // Bytes before the first repeat, up to 2047 of them, become a literal block. The next loop
        // iteration then finds the repeat at offset 0.
        for (; offset < r && offset < kBlockCap; ++offset) {
            width = FindRepeat(in + pos + offset, r - offset, count);
            if (width)
                break;
        }
        if (offset > 0) {
            PutHeader(out, 0, offset);
            out.Put(in + pos, offset);
            pos += offset;
            continue;
        }
        const BYTE* unit = in + pos;
        if (width == 4) {
            // A four-byte unit whose last or first byte is 0xFF or 0x00 stores only three bytes.
            // For example, 12 34 56 FF becomes type 5 with 12 34 56.
            size_t type = unit[3] == 0xFF ? 5 : unit[3] == 0x00 ? 6 : unit[0] == 0xFF ? 7 : unit[0] == 0x00 ? 8 : 4;
            PutHeader(out, type, count);
            if (type == 4)
                out.Put(unit, 4);
            else if (type <= 6)
                out.Put(unit, 3);
            else
                out.Put(unit + 1, 3);
        } else {
            PutHeader(out, width, count);
            out.Put(unit, width);
        }
        pos += width * count;
    }
    // Packed types never exceed 8, so a header's first byte is at most 0x87 and cannot be mistaken
    // for this end byte.
    out.Put(BYTE(0xFF));
    return out.Size();
}

size_t UnpackBlocksPass(const BYTE* in, size_t n, CPackOut out)
{
    size_t i = 0;
    for (;;) {
        if (i >= n)
            return kBad; // no end byte
        if (in[i] == 0xFF)
            break;
        if (n - i < 2)
            return kBad;
        const size_t type = in[i] >> 4;
        const size_t count = (size_t(in[i] & 0x0F) << 8) | in[i + 1];
        i += 2;
        // A literal block of no bytes would let a corrupt stream run on
        // without end; a repeat of no units simply stands for nothing.
        if (type > 8 || (type == 0 && count == 0))
            return kBad;
        // The payload is count bytes for a literal, a unit of `type` bytes for types 1 to 4, and
        // three bytes for types 5 to 8.
        const size_t payload = type == 0 ? count : type <= 4 ? type : 3;
        if (n - i < payload)
            return kBad;
        const BYTE* p = in + i;
        if (type == 0) {
            out.Put(p, count);
        } else if (type <= 4) {
            out.Repeat(p, type, count);
        } else {
            // The fourth byte dropped by the packer is restored from the type.
            BYTE unit[4];
            if (type <= 6) {
                std::memcpy(unit, p, 3);
                unit[3] = type == 5 ? 0xFF : 0x00;
            } else {
                unit[0] = type == 7 ? 0xFF : 0x00;
                std::memcpy(unit + 1, p, 3);
            }
            out.Repeat(unit, 4, count);
        }
        i += payload;
        if (out.Size() > kMaxUnpackedSize)
            return kBad;
    }
    return out.Size();
}

using PassFn = size_t (*)(const BYTE*, size_t, CPackOut);

// Measures, allocates exactly, fills.
HGLOBAL RunTwoPasses(PassFn pass, const BYTE* data, size_t size)
{
    // Null or empty input gives null, so an empty block cannot be packed or unpacked.
    if (!data || !size)
        return nullptr;
    // A zero result, such as an unpacked stream holding only its end byte, also gives null.
    const size_t needed = pass(data, size, CPackOut(nullptr, 0));
    if (needed == kBad || needed == 0)
        return nullptr;
    HGLOBAL out = GlobalAlloc(GMEM_MOVEABLE, needed);
    if (!out)
        return nullptr;
    {
        CGlobalLock lock(out);
        if (!lock.data() || pass(data, size, CPackOut(lock.data(), needed)) != needed) {
            GlobalFree(out); // never expected: both passes run the same code
            return nullptr;
        }
    }
    return out;
}

HGLOBAL RunOnBlock(PassFn pass, HGLOBAL block)
{
    if (!block)
        return nullptr;
    CGlobalLock lock(block);
    // A failed lock passes size 0 and so yields null.
    return RunTwoPasses(pass, lock.data(), lock.data() ? lock.size() : 0);
}
} // namespace

// The input block is left unchanged, and the caller owns the returned block.
HGLOBAL PackRuns(HGLOBAL block) { return RunOnBlock(PackRunsPass, block); }
HGLOBAL PackBlocks(HGLOBAL block) { return RunOnBlock(PackBlocksPass, block); }
HGLOBAL UnpackRuns(HGLOBAL block) { return RunOnBlock(UnpackRunsPass, block); }
HGLOBAL UnpackBlocks(HGLOBAL block) { return RunOnBlock(UnpackBlocksPass, block); }
