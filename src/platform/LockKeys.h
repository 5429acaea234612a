#pragma once
// The lock keys' states, read from what the window system sends with each
// key. X11 (and the usual keyboard maps under Wayland) carry the modifier
// state from just before the key: Lock is Caps Lock and Mod2 is Num Lock.
// Scroll Lock has no modifier bit, so its state is never known and counts as
// off.
#include <cstdint>

struct LockKeyState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
    bool operator==(const LockKeyState&) const = default;
};

// The states after a key event for `qtKey` whose native modifier state was
// `nativeModifiers`: a press of a lock key itself flips what the state says,
// since the state is the one before the press.
LockKeyState LockKeysFromNativeState(uint32_t nativeModifiers, int qtKey, bool press);
