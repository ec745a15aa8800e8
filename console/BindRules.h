#pragma once
// Decisions of device detection and the soft bind that depend only on what the
// system and the receiver said: whether the receivers present changed, whether
// a bind-status answer is valid, and which transmitter a changed ID says has
// bound.

#include "console/KnownDevices.h"
#include "devicelink/HidDevices.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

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

// The slots a build tries, in order; each build has its own number of slots.
using KnownDeviceSlots = std::span<const VidPid>;

// The interfaces of receivers that are present, each under the name its
// plug-in got.
using ReceiversPresent = std::vector<devicelink::PresentInterface>;

// A receiver the build knows: one of its slots, or the typed pair.
inline bool knownReceiver(KnownDeviceSlots table, VidPid typed, VidPid ids)
{
    return !ids.empty() && (ids == typed || std::ranges::find(table, ids) != table.end());
}

// What detection looks at: the receivers the build knows, and whatever has the
// IDs of a plug-in kept in view (the one connected, those set up), so a
// receiver connected through a pair typed before stays in view until it goes.
inline bool watchedReceiver(KnownDeviceSlots table, VidPid typed, const ReceiversPresent& inView, VidPid ids)
{
    return knownReceiver(table, typed, ids) || std::ranges::any_of(inView, [ids](const devicelink::PresentInterface& p) {
               return VidPid{p.vendorId, p.productId} == ids;
           });
}

struct DetectionDecision {
    bool stable = false; // each pair of looks agreed
    bool act = false;
    // The receivers a search may take, and the plug-ins kept in view, as the
    // second pair saw them: what the next ticks compare with once the tick has
    // acted.
    ReceiversPresent present;
};

// Four looks at the watched receivers, in two pairs. They are stable when each
// pair agrees; then the second pair's look counts, and the tick acts when the
// receivers in it differ from those of the last change acted on: a receiver
// plugged in, pulled out, or pulled out and plugged in again (under a new
// name). The plug-ins in inView (the one connected, those set up) count
// whatever their IDs.
//
// A typed pair changes which receiver is connected only where none is: while a
// plug-in in view or a receiver of a slot, present at the last change, stays
// plugged in (one this user may open), a device that only the typed pair makes
// a receiver counts neither when it comes nor when it goes, whatever was
// present at the last change; so the receiver that stays is not set up again.
// Once none stays, the typed pair counts like a slot.
inline DetectionDecision decideDetection(const std::array<ReceiversPresent, 4>& looks, const ReceiversPresent& last,
                                         KnownDeviceSlots table, VidPid typed, const ReceiversPresent& inView)
{
    const ReceiversPresent& second = looks[2];
    const auto viewed = [&inView](const devicelink::PresentInterface& p) {
        return std::ranges::find(inView, p.name, &devicelink::PresentInterface::name) != inView.end();
    };
    const auto ids = [](const devicelink::PresentInterface& p) { return VidPid{p.vendorId, p.productId}; };
    const auto kept = [](const ReceiversPresent& look, auto keep) {
        ReceiversPresent k;
        std::ranges::copy_if(look, std::back_inserter(k), keep);
        return k;
    };
    const bool stays = std::ranges::any_of(last, [&](const devicelink::PresentInterface& p) {
        return !p.denied && (viewed(p) || knownReceiver(table, {}, ids(p)))
               && std::ranges::find(second, p) != second.end();
    });
    const VidPid counted = stays ? VidPid{} : typed;
    const auto counts = [&](const devicelink::PresentInterface& p) {
        return viewed(p) || knownReceiver(table, counted, ids(p));
    };
    DetectionDecision d;
    d.stable = looks[0] == looks[1] && looks[2] == looks[3];
    d.act = d.stable && kept(second, counts) != kept(last, counts);
    d.present = kept(second, [&](const devicelink::PresentInterface& p) {
        return viewed(p) || knownReceiver(table, typed, ids(p));
    });
    return d;
}

} // namespace console
