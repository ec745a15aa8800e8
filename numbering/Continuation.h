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
// the writer stores the next number as the start, and an engineer who raises a
// start in the file means the numbering to go on from there. Random RFIDs move
// none of these: where the random sequence stands is kept apart from them.

#include "numbering/CountedRfids.h"

#include <QtGlobal>

#include <cstdint>
#include <optional>

class TProdSN;
class TProdRFID;

namespace numbering {

// The position the generator's stored text reads back at.
qint64 storedPosition(const TProdSN& g);
std::int64_t storedPosition(const TProdRFID& g);

// A generator just read from its text moves on to its stored position; a start
// lower than the numbers already handed out never takes the count back.
void resumeAsStored(TProdSN& g);
void resumeAsStored(TProdRFID& g);

// When stored is further on than own, own takes stored's counts (start, last
// number written, position), so its own text then reads back at that position.
// True when own moved on. RFID keys are read as countedPosition reads them, with
// what handedOut holds (resumeCounting).
bool continueAfter(TProdSN& own, const TProdSN& stored);
bool continueAfter(TProdRFID& own, const TProdRFID& stored, const HandedOutRfids& handedOut = {});

// Where counting stands in an RFID key, read with what the station handed out
// in view: after the higher of IncPrevRFID and IncInitRFID - 1, of those that
// are counts. Besides counts, a key's fields may hold numbers of the random
// sequences: a start that is where the random sequence goes on (its next RFID),
// and an IncPrevRFID just below that RFID or below one a sequence drew. Such a
// field is no count unless RFIDCOUNTED holds the RFID after it. Where
// IncPrevRFID is no count, IncCurrentRFID (the last RFID counting gave a unit)
// stands for it. A start on an RFID a sequence drew is a count: counting passes
// over what was drawn.
struct CountedPosition {
    std::int64_t position = -1;
    bool prevCounted = true;   // IncPrevRFID is a count
    bool startLowered = false; // the start gives an RFID the count is past
    bool randomStarts = false; // a field above the count is a random sequence's number
};
CountedPosition countedPosition(const TProdRFID& g, const HandedOutRfids& handedOut);

// own goes on counting at the further of own and stored (when there is one;
// stored at the same count), as countedPosition reads them: it takes that one's
// last RFID written, its start is the RFID after the count, and its IncPrevRFID
// the count, or for a random key the last RFID counting took.
void resumeCounting(TProdRFID& own, const TProdRFID* stored, const HandedOutRfids& handedOut);

// A key whose text read as before when the program loaded or last wrote it,
// and reads as after now, holds a change that own (the program's generator,
// going on from before) loses when it is stored over it: a setting other than
// the counts (IsRandom; the serial number's parts) that after holds and
// neither before nor own does, or counts below before's (the key lowered, or
// its start alone). Counts further on are kept: own goes on after them.
// Without before (the program loaded nothing there it could read, so its
// generator began new, as did that of another program that created the key
// since), only a setting own does not hold is such a change.
bool losesChange(const TProdSN* before, const TProdSN& after, const TProdSN& own);
bool losesChange(const TProdRFID* before, const TProdRFID& after, const TProdRFID& own,
                 const HandedOutRfids& handedOut);

// Before an RFID generator is stored: its start becomes the next RFID counting
// gives, after the higher of IncPrevRFID and IncInitRFID - 1 and past what
// handedOut holds, so the stored text gives that one next (the settings
// writer's rule). A random key keeps IncPrevRFID and IncCurrentRFID as counting
// left them, and its start is where counting will go on. A used-up range
// stores its last count as the start, so it reads back used up instead of at
// an RFID already handed out, and within 24 bits.
void storeNextAsStart(TProdRFID& g, const HandedOutRfids& handedOut = {});

// The first valid RFID that sequence would give, or nothing when it is used up.
std::optional<std::uint32_t> nextRandomRfid(RandomRfidSequence sequence);

} // namespace numbering
