#pragma once

#include <optional>

struct LockKeys {
    bool bCaps = false;
    bool bNum = false;
    bool bScroll = false;
};

// The state of the three lock keys, as far as the platform tells it: from the X server
// when the program runs on X11, else from the keyboard lights the kernel shows under
// /sys/class/leds. Nothing when neither is there (offscreen, most Wayland sessions
// without readable lights).
std::optional<LockKeys> ReadLockKeys();
