/*
 * Derives Caps Lock from the Lock bit and Num Lock from the Mod2 bit, flipping either one when its
 * own key is pressed; Scroll Lock stays off.
 */
#include "platform/LockKeys.h"

#include <QtCore/qnamespace.h>

namespace {
constexpr uint32_t kLockMask = 1u << 1;
constexpr uint32_t kMod2Mask = 1u << 4;
} // namespace

LockKeyState LockKeysFromNativeState(uint32_t nativeModifiers, int qtKey, bool press)
{
    LockKeyState state;
    state.caps = (nativeModifiers & kLockMask) != 0;
    state.num = (nativeModifiers & kMod2Mask) != 0;
    if (press && qtKey == Qt::Key_CapsLock)
        state.caps = !state.caps;
    if (press && qtKey == Qt::Key_NumLock)
        state.num = !state.num;
    return state;
}
