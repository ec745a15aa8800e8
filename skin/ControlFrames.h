#pragma once
// Which frame of a multi-frame skin picture a control shows in each state.
// Frames are counted from 1, left to right in the strip.

namespace skin {

inline constexpr int ButtonFrameCount = 3;
inline constexpr int CheckFrameCount = 4;

// Push and arrow buttons: 1 normal (also disabled), 2 hot, 3 pressed.
constexpr int ButtonFrame(bool enabled, bool pressed, bool hot)
{
    if (!enabled)
        return 1;
    if (pressed)
        return 3;
    return hot ? 2 : 1;
}

// Check boxes and radio buttons: checked / unchecked, then the same disabled.
constexpr int CheckFrame(bool checked, bool enabled)
{
    return (enabled ? 1 : 3) + (checked ? 0 : 1);
}

} // namespace skin
