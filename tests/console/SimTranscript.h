#pragma once
// The simulator's transcript file of a program on a virtual X display, read for
// when things happened there. Its lines carry the program's clock, which is the
// machine's monotonic clock in milliseconds as the test's own; and every
// enumeration of the HID interfaces is noted, so the program's detection ticks
// can be counted as they pass instead of waited for.

#include "console/KnownDevices.h"

#include <QString>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>

namespace testsupport {

// How many enumerations detection ticks make, for a program that tries these
// slots (its table as start-up fills it, without a "Device" section): a tick
// enumerates four times; one that acts then tries the filled slots and the
// typed pair, one enumeration each, until a receiver is found, and sets that
// one up.
struct TickEnumerations {
    constexpr explicit TickEnumerations(std::span<const console::VidPid> table)
        : tick(4 + std::ranges::count_if(table, [](const console::VidPid& s) { return !s.empty(); }) + 1)
    {
    }
    // Of one tick, at most.
    qsizetype tick;
    // Past this many enumerations after a moment between two ticks (a set-up,
    // or the start of a run, during which detection does not look), the tick
    // that came next has ended, with whatever it set up.
    constexpr qsizetype pastTheNextTick() const { return tick + 1; }
    // The same from any moment, also one in the middle of a tick.
    constexpr qsizetype pastTheNextWholeTick() const { return 2 * tick + 1; }
};

// PairlineBind's.
inline constexpr TickEnumerations kBindTicks{console::BindKnownDeviceTable};

// Enumerations noted in text from position from on, up to position to.
template <class Text>
qsizetype enumerationsBetween(const Text& text, qsizetype from, qsizetype to = -1)
{
    return text.mid(from, to < 0 ? -1 : to - from).count(Text(" enumerate\n"));
}

// The time of the line holding position at.
template <class Text>
std::uint32_t timeOfLineAt(const Text& text, qsizetype at)
{
    const qsizetype start = text.lastIndexOf('\n', at) + 1;
    return text.mid(start, text.indexOf(' ', start) - start).toUInt();
}

// Now, on the clock of the transcript's times.
inline std::uint32_t programClockMs()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Waits until the program's clock shows ms: a moment chosen after what the
// transcript shows, not a wait for something to happen. False when that moment
// is more than a minute away.
[[nodiscard]] inline bool waitUntilProgramClock(std::uint32_t ms)
{
    return QTest::qWaitFor([ms] { return static_cast<std::int32_t>(programClockMs() - ms) >= 0; }, 60000);
}

// Waits until count enumerations followed position from of what text() reads;
// false when they did not come within a bound a loaded machine meets.
template <class Read>
bool waitForEnumerations(const Read& text, qsizetype from, qsizetype count)
{
    return QTest::qWaitFor([&] { return enumerationsBetween(text(), from) >= count; }, 120000);
}

} // namespace testsupport
