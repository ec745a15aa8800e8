#include "numbering/Continuation.h"

#include "numbering/RandomRfidSequence.h"
#include "numbering/RfidBytes.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"

#include <QMetaProperty>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace numbering {

qint64 storedPosition(const TProdSN& g)
{
    // The reader applies IncInitSN, IncPrevSN and IncCurrentSN in that order, each
    // only when stored (not 0), and IncCurrentSN never lowers the count: what it
    // reads back at is the highest of them. A stored start counts only above it;
    // the smallest 64-bit start has no number below it and stays below 0.
    const qint64 init = g.IncInitSN();
    if (init == 0)
        return g.IncPrevSN();
    return std::max(g.IncPrevSN(), init == std::numeric_limits<qint64>::min() ? init : init - 1);
}

std::int64_t storedPosition(const TProdRFID& g)
{
    // All four are stored; IncCurrentRFID never lowers the count the reader leaves
    // in IncPrevRFID, so that is the higher of the two.
    return std::max<std::int64_t>(g.IncPrevRFID(), std::int64_t{g.IncInitRFID()} - 1);
}

void resumeAsStored(TProdSN& g)
{
    g.SetIncPrevSN(std::max(g.IncPrevSN(), storedPosition(g)));
}

void resumeAsStored(TProdRFID& g)
{
    const std::int64_t position = std::max<std::int64_t>(g.IncPrevRFID(), storedPosition(g));
    g.SetIncPrevRFID(static_cast<int>(position));
}

bool continueAfter(TProdSN& own, const TProdSN& stored)
{
    const qint64 position = storedPosition(stored);
    if (position <= own.IncPrevSN())
        return false;
    own.SetIncInitSN(stored.IncInitSN());
    own.SetIncCurrentSN(stored.IncCurrentSN());
    own.SetIncPrevSN(position);
    return true;
}

bool continueAfter(TProdRFID& own, const TProdRFID& stored, const HandedOutRfids& handedOut)
{
    if (countedPosition(stored, handedOut).position <= countedPosition(own, handedOut).position)
        return false;
    resumeCounting(own, &stored, handedOut);
    return true;
}

namespace {

// What the numbers of an RFID key's fields are to a station: an RFID it
// counted, one of its random sequences drew, or where the random sequence goes on.
class HandedOutReading {
public:
    explicit HandedOutReading(const HandedOutRfids& handedOut)
        : handedOut_(handedOut), sequenceNext_(handedOut.sequence ? nextRandomRfid(*handedOut.sequence) : std::nullopt)
    {
    }
    // The random sequence's next RFID, which no counting gave.
    bool sequenceGoesOnAt(std::int64_t count) const
    {
        return sequenceNext_ && rfidCount(static_cast<std::int32_t>(*sequenceNext_)) == count && !counted(count);
    }
    // An RFID a random sequence drew, which no counting gave.
    bool drawn(std::int64_t count) const
    {
        return count >= 0 && count <= RfidLastCount && !counted(count) && handedOut_.taken(count);
    }

private:
    bool counted(std::int64_t count) const { return handedOut_.counted && handedOut_.counted->contains(count); }

    const HandedOutRfids& handedOut_;
    std::optional<std::uint32_t> sequenceNext_;
};

// IncPrevRFID is a count unless the RFID after it is a random sequence's number;
// at the last RFID written (IncCurrentRFID) it always is.
bool prevIsCount(const TProdRFID& g, const HandedOutReading& reading)
{
    const std::int64_t after = std::int64_t{g.IncPrevRFID()} + 1;
    return g.IncPrevRFID() == g.IncCurrentRFID() || !(reading.drawn(after) || reading.sequenceGoesOnAt(after));
}

// IncInitRFID - 1 is a count unless the start is where the random sequence goes on.
bool startIsCount(const TProdRFID& g, const HandedOutReading& reading)
{
    return !reading.sequenceGoesOnAt(g.IncInitRFID());
}

// Whether counting from the start gives an RFID at or below position. A start
// past the last RFID gives none, whatever the position.
bool startGivesRfidUpTo(const TProdRFID& g, std::int64_t position)
{
    const int first = firstFreeCountAfter(std::int64_t{g.IncInitRFID()} - 1, {});
    return first != TProdRFID::NoRFID && first <= position;
}

} // namespace

CountedPosition countedPosition(const TProdRFID& g, const HandedOutRfids& handedOut)
{
    const HandedOutReading reading(handedOut);
    const std::int64_t prev = g.IncPrevRFID();
    const std::int64_t beforeStart = std::int64_t{g.IncInitRFID()} - 1;
    const std::int64_t lastWritten = g.IncCurrentRFID() != 0 ? g.IncCurrentRFID() : -1; // 0: none written
    CountedPosition at;
    at.prevCounted = prevIsCount(g, reading);
    at.position = std::max<std::int64_t>(at.prevCounted ? prev : lastWritten, -1);
    const bool startCounted = startIsCount(g, reading);
    if (startCounted) {
        at.startLowered = startGivesRfidUpTo(g, at.position);
        at.position = std::max(at.position, beforeStart);
    }
    at.randomStarts = (!at.prevCounted && prev > at.position) || (!startCounted && beforeStart > at.position);
    return at;
}

void resumeCounting(TProdRFID& own, const TProdRFID* stored, const HandedOutRfids& handedOut)
{
    CountedPosition at = countedPosition(own, handedOut);
    const TProdRFID* from = &own;
    // At one count the stored key wins: it is what the other programs of the
    // folder go on from.
    if (stored) {
        if (const CountedPosition there = countedPosition(*stored, handedOut); there.position >= at.position) {
            at = there;
            from = stored;
        }
    }
    const int cur = from->IncCurrentRFID();
    // A random key keeps the last RFID counting took, unless random units put
    // another number there.
    const int prev = own.IsRandom() && at.prevCounted ? from->IncPrevRFID() : static_cast<int>(at.position);
    own.SetIncInitRFID(static_cast<int>(std::min<std::int64_t>(at.position + 1, RfidLastCount)));
    own.SetIncCurrentRFID(cur);
    own.SetIncPrevRFID(prev);
}

namespace {

// Whether after holds a setting, a stored property other than the counts, that
// is neither own's nor (when there is one) before's.
template <class T>
bool losesSetting(const T* before, const T& after, const T& own, std::initializer_list<std::string_view> counts)
{
    const QMetaObject& cls = T::staticMetaObject;
    for (int i = cls.propertyOffset(); i < cls.propertyCount(); ++i) {
        const QMetaProperty property = cls.property(i);
        // Read-only properties are never read: reading one may count.
        if (!property.isWritable() || !property.isStored()
            || std::find(counts.begin(), counts.end(), property.name()) != counts.end())
            continue;
        const QVariant value = property.read(&after);
        if (value != property.read(&own) && (!before || value != property.read(before)))
            return true;
    }
    return false;
}

} // namespace

bool losesChange(const TProdSN* before, const TProdSN& after, const TProdSN& own)
{
    if (losesSetting(before, after, own, {"IncInitSN", "IncPrevSN", "IncCurrentSN"}))
        return true;
    // Counting never lowers a start: one lowered alone, which counting passes
    // by, is an edit too.
    return before && (storedPosition(after) < storedPosition(*before) || after.IncInitSN() < before->IncInitSN());
}

bool losesChange(const TProdRFID* before, const TProdRFID& after, const TProdRFID& own,
                 const HandedOutRfids& handedOut)
{
    if (losesSetting(before, after, own, {"IncInitRFID", "IncPrevRFID", "IncCurrentRFID"}))
        return true;
    if (!before)
        return false;
    const CountedPosition was = countedPosition(*before, handedOut);
    const CountedPosition now = countedPosition(after, handedOut);
    return now.position < was.position || (now.startLowered && !was.startLowered);
}

void storeNextAsStart(TProdRFID& g, const HandedOutRfids& handedOut)
{
    // Counting goes on after the higher of the two: a random key keeps what
    // counting left in IncPrevRFID and where counting would go on in the start.
    // A random key never stores where its sequence stands: that place is kept
    // apart, and a start there would be read as counted.
    const int prev = g.IncPrevRFID();
    const int next = firstFreeCountAfter(std::max<std::int64_t>(prev, std::int64_t{g.IncInitRFID()} - 1), handedOut);
    g.SetIncInitRFID(next != TProdRFID::NoRFID ? next : RfidLastCount);
    if (g.IsRandom())
        g.SetIncPrevRFID(prev);
}

std::optional<std::uint32_t> nextRandomRfid(RandomRfidSequence sequence)
{
    while (const auto r = sequence.draw()) {
        if (isValidRfid(*r))
            return r;
    }
    return std::nullopt;
}

} // namespace numbering
