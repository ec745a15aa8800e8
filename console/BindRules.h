#pragma once
// Decisions of device detection and the soft bind that depend only on what the
// system and the receiver said: whether what is present is stable, whether a
// bind-status answer is valid, and which transmitter a changed ID says has bound.

#include <cstdint>

namespace console {

// Bind status (opcode 0x09): byte 0 in 2..0x52 marks a valid answer.
constexpr bool bindStatusValid(std::uint8_t byte0) { return byte0 >= 2 && byte0 <= 0x52; }

// The transmitter link is up when special command 4 returns 0xBB or 0x33 in byte 1.
constexpr bool transmitterLinkUp(std::uint8_t byte1) { return byte1 == 0xBB || byte1 == 0x33; }

enum class BindOutcome { Undecided, MousePass, KeyboardPass };

// Only one changed ID decides: both or neither changing says nothing yet.
constexpr BindOutcome decideBind(std::uint8_t savedMouse, std::uint8_t savedKeyboard,
                                 std::uint8_t mouse, std::uint8_t keyboard)
{
    const bool mouseChanged = mouse != savedMouse;
    const bool keyboardChanged = keyboard != savedKeyboard;
    if (mouseChanged && !keyboardChanged)
        return BindOutcome::MousePass;
    if (keyboardChanged && !mouseChanged)
        return BindOutcome::KeyboardPass;
    return BindOutcome::Undecided;
}

// The standard build's rule: a mouse bind ends when either ID changed; a
// keyboard bind only when the keyboard's ID changed.
constexpr bool standardBindDecided(bool keyboardBind, std::uint8_t savedMouse, std::uint8_t savedKeyboard,
                                   std::uint8_t mouse, std::uint8_t keyboard)
{
    if (keyboardBind)
        return keyboard != savedKeyboard;
    return mouse != savedMouse || keyboard != savedKeyboard;
}

// Two pairs of looks at what is present: stable when each pair agrees; then the
// second pair's look is the one that counts, and a search starts only when it
// differs from the last one acted on.
template <class Presence>
struct DetectionDecision {
    bool act = false;
    Presence present{};
};

template <class Presence>
DetectionDecision<Presence> decideDetection(const Presence& first1, const Presence& first2, const Presence& second1,
                                            const Presence& second2, const Presence& last)
{
    const bool stable = first1 == first2 && second1 == second2;
    return {stable && !(second1 == last), second1};
}

} // namespace console
