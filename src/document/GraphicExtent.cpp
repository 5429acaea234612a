/*
 * Reads a picture's natural size from its header bytes, choosing the reader by type, and writes
 * the outputs only when the reader succeeds. memcpy reads each value at any alignment, in the
 * host's byte order.
 */
#include "document/GraphicExtent.h"

#include "graphics/BitmapHelpers.h"
#include "platform/WinTypes.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace {
constexpr size_t kPlaceableHeader = 22;
constexpr size_t kEmfFrameEnd = 40;

int32_t ReadInt32(const BYTE* p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

int16_t ReadInt16(const BYTE* p)
{
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

bool PlaceableExtent(const BYTE* p, size_t n, int* w, int* h)
{
    if (n < kPlaceableHeader)
        return false;
    // Units per inch are read unsigned, so values above 32767 stay positive. For example, a width
    // of 2880 at 1440 per inch gives 2880*256/1440 = 512.
    const int upi = static_cast<uint16_t>(ReadInt16(p + 14));
    if (upi == 0)
        return false;
    *w = (ReadInt16(p + 10) - ReadInt16(p + 6)) * 256 / upi;
    *h = (ReadInt16(p + 12) - ReadInt16(p + 8)) * 256 / upi;
    return true;
}

bool EmfExtent(const BYTE* p, size_t n, int* w, int* h)
{
    if (n < kEmfFrameEnd)
        return false;
    // Subtracting in 64 bits keeps the difference from overflowing before the range check. The
    // frame is in 0.01 mm, so MulDiv by 256/2540 turns 2540 into 256.
    const long long dx = (long long)ReadInt32(p + 32) - ReadInt32(p + 24);
    const long long dy = (long long)ReadInt32(p + 36) - ReadInt32(p + 28);
    if (dx < INT_MIN || dx > INT_MAX || dy < INT_MIN || dy > INT_MAX)
        return false;
    *w = MulDiv(int(dx), 256, 2540);
    *h = MulDiv(int(dy), 256, 2540);
    return true;
}
} // namespace

int GetGraphicExtent(HGLOBAL handle, int type, int* width, int* height)
{
    if (!handle || !width || !height || (type != 1 && type != 2 && type != 3 && type != 9))
        return 0;
    CGlobalLock lock(handle);
    const BYTE* p = lock.data();
    const size_t n = lock.size();
    if (!p)
        return 0;
    int w = 0, h = 0;
    bool ok = false;
    switch (type) {
    case 1:
        ok = GetBmpSizeLogical(handle, &w, &h);
        break;
    case 2:
        ok = PlaceableExtent(p, n, &w, &h);
        break;
    case 3:
        ok = EmfExtent(p, n, &w, &h);
        break;
    case 9:
        // Type 9 takes its two leading ints as they stand, unscaled.
        if (n >= 8) {
            w = ReadInt32(p);
            h = ReadInt32(p + 4);
            ok = true;
        }
        break;
    }
    if (!ok)
        return 0;
    *width = w;
    *height = h;
    return 1;
}
