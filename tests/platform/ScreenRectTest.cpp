// Keeping windows and popups on a screen: where a popup opens beside or below
// its button near the screen's edges, and how a window is pulled inside.
#include "platform/ScreenRect.h"

#include <gtest/gtest.h>

namespace {
const QRect kScreen(0, 0, 800, 600);
}

TEST(ScreenRect, APopupPastAnEdgeOpensOnTheOtherSideOfItsButton)
{
    const QSize popup(80, 100);
    const struct {
        const char* what;
        QRect button;
        bool beside;   // opens right of the button, else below it
        QPoint expected;
    } cases[] = {
        {"below, room", QRect(600, 100, 40, 20), false, QPoint(600, 120)},
        {"below, past the right edge: right-aligned", QRect(760, 100, 40, 20), false, QPoint(720, 120)},
        {"below, past the bottom: above", QRect(100, 560, 40, 20), false, QPoint(100, 460)},
        {"beside, room", QRect(100, 100, 40, 20), true, QPoint(140, 100)},
        {"beside, past the right edge: left of it", QRect(760, 100, 40, 20), true, QPoint(680, 100)},
        {"beside, past the bottom: bottoms level", QRect(100, 560, 40, 20), true, QPoint(140, 480)},
        {"a button partly off the screen: pulled in", QRect(790, 100, 40, 20), false, QPoint(720, 120)},
        {"a button above the screen: pulled in", QRect(100, -50, 40, 20), false, QPoint(100, 0)},
    };
    for (const auto& c : cases) {
        const QPoint at = c.beside ? QPoint(c.button.right() + 1, c.button.top())
                                   : QPoint(c.button.left(), c.button.bottom() + 1);
        EXPECT_EQ(PopupTopLeft(popup, at, c.button, kScreen), c.expected) << c.what;
    }
    // No room on either side: as near to the button as the screen lets it.
    EXPECT_EQ(PopupTopLeft(QSize(80, 700), QPoint(100, 320), QRect(100, 300, 40, 20), kScreen), QPoint(100, 0));
}

TEST(ScreenRect, AWindowIsMovedTheLeastWayInAndCutWhenLarger)
{
    const QRect area(100, 50, 800, 600);   // a screen that does not start at the origin
    EXPECT_EQ(RectInsideArea(QRect(200, 100, 300, 200), area), QRect(200, 100, 300, 200));
    EXPECT_EQ(RectInsideArea(QRect(0, 0, 300, 200), area), QRect(100, 50, 300, 200));
    EXPECT_EQ(RectInsideArea(QRect(700, 500, 300, 200), area), QRect(600, 450, 300, 200));
    EXPECT_EQ(RectInsideArea(QRect(-40, 300, 1000, 900), area), area);
}
