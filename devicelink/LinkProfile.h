#pragma once
// The two builds run one protocol implementation; what differs between them is
// this profile. Timing fixed by the protocol itself is below it.

#include <cstdint>

namespace devicelink {

// What "a device is connected" means to the primitives.
enum class PresenceTest : std::uint8_t {
    Handle, // the device handle is open
    VidPid, // the current vendor and product ID are both non-zero
};

// How a transmitter EEPROM byte write makes sure the byte arrived.
enum class RfEepromWriteStyle : std::uint8_t {
    VerifiedWithAccess, // acknowledgement, else read-back, re-access and repeat
    PolledAttempts,     // three attempts of one write and up to 31 get-only polls
};

struct HidTransferOptions {
    std::uint32_t setGetPauseMs = 16; // between the set and the get of one exchange
    bool livenessTest = true;         // refuse transfers to an interface that is gone
};

struct LinkProfile {
    int commandRetries;
    HidTransferOptions hid;
    PresenceTest presence;
    bool prepareEepromWrite; // 01 07 08 05 before each receiver EEPROM word write
    RfEepromWriteStyle rfEepromWrite;
    // Pauses of the engineering page's own command loops.
    std::uint32_t rficReadPauseMs;  // after each receiver RF chip register read try
    std::uint32_t rficWritePauseMs; // after each receiver RF chip register write try
    std::uint32_t registerReadPauseMs; // after each direct register read or special command try
};

inline constexpr LinkProfile kBindBuild{
    5, {16, true}, PresenceTest::Handle, false, RfEepromWriteStyle::VerifiedWithAccess, 10, 10, 0};
inline constexpr LinkProfile kStandardBuild{
    30, {8, false}, PresenceTest::VidPid, true, RfEepromWriteStyle::PolledAttempts, 2, 0, 2};

namespace timing {
inline constexpr std::uint32_t kEepromReadBackDelayMs = 20; // word write to its read-back
inline constexpr std::uint32_t kRfWritePauseMs = 8;         // before every RF write
inline constexpr std::uint32_t kRfReadLimitMs = 3000;       // one RF read gives up after this
// Verified transmitter EEPROM byte write.
inline constexpr std::uint32_t kAckFirstPollDelayMs = 32;
inline constexpr int kAckPolls = 16;
inline constexpr std::uint32_t kAckPollGapMs = 10;
inline constexpr std::uint32_t kRfReadBackGapMs = 32;
// RF access with acknowledgement.
inline constexpr std::uint32_t kAccessSettleMs = 50;
inline constexpr std::uint32_t kAccessPollGapMs = 8;
// Polled transmitter EEPROM byte write.
inline constexpr int kPolledAttempts = 3;
inline constexpr std::uint32_t kPolledFirstPollDelayMs = 24;
inline constexpr int kPolledPolls = 31;
} // namespace timing

} // namespace devicelink
