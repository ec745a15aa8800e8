#pragma once
// Fault switches of the simulated receiver and transmitter. Counted faults hit
// the next N matching events and then wear off; tests set them before the
// sequence they disturb.

#include <cstdint>

namespace sim {

// N more events, optionally only those with a given opcode (-1: any).
struct Countdown {
    int remaining = 0;
    int opcode = -1;

    // Consumes one count when the event matches; true when the fault hits it.
    bool take(std::uint8_t eventOpcode)
    {
        if (remaining == 0 || (opcode >= 0 && opcode != eventOpcode))
            return false;
        if (remaining > 0)
            --remaining;
        return true;
    }
    static Countdown times(int n, int op = -1) { return {n, op}; }
    static Countdown always(int op = -1) { return {-1, op}; }
};

// The Nth next event, optionally only those with a given opcode (-1: any);
// nth 0 never comes.
struct NthEvent {
    int nth = 0;
    int opcode = -1;

    // Counts the event when it matches; true for the Nth one.
    bool take(std::uint8_t eventOpcode)
    {
        if (nth <= 0 || (opcode >= 0 && opcode != eventOpcode))
            return false;
        return --nth == 0;
    }
};

struct Faults {
    // Transfers: a set or get whose transfer fails (the opcode is the request's,
    // byte 1 of the buffer; a get-only read has 0 there).
    Countdown failSets;
    Countdown failGets;
    // Every transfer blocks the caller this long: a receiver that answers late.
    std::uint32_t transferDelayMs = 0;
    // Pulls the receiver out just before the Nth next transfer (-1: never).
    int unplugBeforeTransfer = -1;
    // A hung receiver: a transfer that blocks for the kernel's time-out and
    // fails as timed out, which leaves its handle dead. Once the count wears off
    // the receiver answers again on a handle opened afresh.
    Countdown hangTransfers;
    // The receiver resets just before the Nth next transfer (-1: never): its
    // interfaces vanish and come back, their devices under new names, its
    // firmware restarts, and the count of interfaces is the same as before.
    int resetBeforeTransfer = -1;
    // A receiver pulled out is plugged in again at the Nth next enumeration of
    // the HID interfaces (-1: never): the next unit's receiver, put in as soon as
    // the host has seen the last one go.
    int plugAtEnumeration = -1;
    // The station stops dead (a crash, a power cut) just before this set reaches
    // the receiver: the receiver runs its stop action, which never returns.
    NthEvent stopBeforeSet;
    // The transmitter goes off just before this set reaches the receiver: a unit
    // that stops answering in the middle of its run.
    NthEvent txOffBeforeSet;

    // Receiver firmware: answers prepared without the 0xCC status.
    Countdown withholdStatus;
    // Reads (0x03, RF reads) whose answer carries the stored value inverted.
    Countdown corruptReadBacks;
    // Receiver EEPROM word writes (0x04) that are lost: the read-back differs.
    Countdown dropEepromWrites;
    // Transmitter EEPROM byte writes (0x21) that the transmitter never takes.
    Countdown dropTxEepromWrites;
    // A transmitter EEPROM byte (its address; -1: none) that never takes a write,
    // as a worn cell does.
    int deadTxEepromByte = -1;
    // RF write acknowledgements (0x21, 0x2B, ...) that never come; the write itself is taken.
    Countdown ackNever;
    // RF write acknowledgements whose echo names another opcode or another
    // address (the next one), as a receiver still holding an earlier answer would.
    Countdown ackEchoesOtherOpcode;
    Countdown ackEchoesOtherAddress;
    // RF write acknowledgements come this much later than the transmitter's reply.
    std::uint32_t ackDelayMs = 0;
};

} // namespace sim
