/*
 * Keeps up to two rendered bitmaps, each tagged with the size it was rendered at, so a preview can
 * be looked up by size. Adding fills a free slot, or evicts slot 0 when both are full.
 */
#include "graphics/PictureCache.h"

#include <QImage>

PictureCache::PictureCache() = default;
PictureCache::~PictureCache() = default;

void PictureCache::Clear(int slot)
{
    // -1 matches every slot; any other value outside 0..kSlots-1 clears nothing.
    for (int i = 0; i < kSlots; ++i)
        if (slot == -1 || slot == i)
            m_slots[size_t(i)] = Slot{};
}

int PictureCache::FindFree() const
{
    for (int i = 0; i < kSlots; ++i)
        if (!m_slots[size_t(i)].bitmap)
            return i;
    return -1;
}

QImage* PictureCache::Add(std::unique_ptr<QImage> bitmap, bool mostRecentFirst)
{
    if (!bitmap)
        return nullptr;
    int slot = FindFree();
    if (slot == -1) {
        // With both slots full, slot 0's bitmap is destroyed and replaced, and slot 1 stays.
        Clear(0);
        slot = 0;
    } else if (mostRecentFirst && slot != 0) {
        // The only free slot other than 0 is slot 1, so the old slot 0 entry moves to 1. Slot 0 is
        // reset, because its bitmap was moved out.
        m_slots[size_t(slot)] = std::move(m_slots[0]);
        m_slots[0] = Slot{};
        slot = 0;
    }
    Slot& s = m_slots[size_t(slot)];
    // The size is read before the bitmap pointer is moved into the slot.
    s.width = bitmap->width();
    s.height = bitmap->height();
    s.bitmap = std::move(bitmap);
    return s.bitmap.get();
}

QImage* PictureCache::Find(int width, int height) const
{
    // Slots are searched in order, so slot 0 wins when both share a size.
    for (const Slot& s : m_slots)
        if (s.bitmap && s.width == width && s.height == height)
            return s.bitmap.get();
    return nullptr;
}
