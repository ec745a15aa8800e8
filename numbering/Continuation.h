#pragma once
// Where a generator's count stands in its stored text, and how one generator
// continues after another, so that no number is handed out twice: not after a
// restart, not when an engineer raised a start in the settings file, not when
// two programs keep their numbering in one file.
//
// A "position" is the count of the last number handed out (or passed over); the
// next number is the first one above it. Reading the stored text leaves the
// count at the last number written to a device (IncCurrentSN, IncCurrentRFID);
// the stored start (IncInitSN, IncInitRFID) counts too when it lies above that:
// the RFID writer stores the next RFID as the start, and an engineer who raises
// a start in the file means the numbering to go on from there.

#include <QtGlobal>

#include <cstdint>
#include <optional>

class TProdSN;
class TProdRFID;

namespace numbering {

class RandomRfidSequence;

// The position the generator's stored text reads back at.
qint64 storedPosition(const TProdSN& g);
std::int64_t storedPosition(const TProdRFID& g);

// A generator just read from its text moves on to its stored position; a start
// lower than the numbers already handed out never takes the count back.
void resumeAsStored(TProdSN& g);
void resumeAsStored(TProdRFID& g);

// When stored is further on than own, own takes stored's counts (start, last
// number written, position), so its own text then reads back at that position.
// True when own moved on.
bool continueAfter(TProdSN& own, const TProdSN& stored);
bool continueAfter(TProdRFID& own, const TProdRFID& stored);

// Before an RFID generator is stored: its start becomes the next RFID, so the
// stored text gives that one next (the settings writer's rule). A used-up range
// stores its last count as the start, so it reads back used up instead of at an
// RFID already handed out, and within 24 bits. A random generator stores the
// program's random sequence's next RFID without drawing it.
void storeNextAsStart(TProdRFID& g);

// The first valid RFID that sequence would give, or nothing when it is used up.
std::optional<std::uint32_t> nextRandomRfid(RandomRfidSequence sequence);

} // namespace numbering
