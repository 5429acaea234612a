// The two-slot cache of a figure style's rendered samples.
#include "graphics/PictureCache.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(PictureCache, SlotsAndOrder)
{
    PictureCache cache;
    EXPECT_EQ(cache.Add(nullptr, false), nullptr);
    QImage* a = cache.Add(std::make_unique<QImage>(10, 10, QImage::Format_ARGB32), true);
    QImage* b = cache.Add(std::make_unique<QImage>(20, 20, QImage::Format_ARGB32), true);
    // Most recent first: b took slot 0, a moved to slot 1.
    EXPECT_EQ(cache.Find(20, 20), b);
    EXPECT_EQ(cache.Find(10, 10), a);
    EXPECT_EQ(cache.FindFree(), -1);
    // Both full: slot 0 (b) is dropped for the new one.
    QImage* c = cache.Add(std::make_unique<QImage>(30, 30, QImage::Format_ARGB32), true);
    EXPECT_EQ(cache.Find(30, 30), c);
    EXPECT_EQ(cache.Find(20, 20), nullptr);
    EXPECT_EQ(cache.Find(10, 10), a);
    cache.ClearAll();
    EXPECT_EQ(cache.FindFree(), 0);
}
