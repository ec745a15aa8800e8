#include "numbering/Continuation.h"

#include "numbering/RandomRfidSequence.h"
#include "numbering/RfidBytes.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"

#include <algorithm>

namespace numbering {

qint64 storedPosition(const TProdSN& g)
{
    // The reader applies IncInitSN, IncPrevSN and IncCurrentSN in that order, each
    // only when stored (not 0), and IncCurrentSN never lowers the count: what it
    // reads back at is the highest of them. A stored start counts only above it.
    const qint64 init = g.IncInitSN();
    return init != 0 ? std::max(g.IncPrevSN(), init - 1) : g.IncPrevSN();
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

bool continueAfter(TProdRFID& own, const TProdRFID& stored)
{
    const std::int64_t position = storedPosition(stored);
    if (position <= own.IncPrevRFID())
        return false;
    own.SetIncInitRFID(stored.IncInitRFID());
    own.SetIncCurrentRFID(stored.IncCurrentRFID());
    own.SetIncPrevRFID(static_cast<int>(position));
    return true;
}

void storeNextAsStart(TProdRFID& g)
{
    if (g.IsRandom()) {
        // The random sequence's next RFID, not drawn: drawing it here would move
        // the sequence past a number that its stored place still gives, and
        // counting from this start would then meet the sequence again.
        // IncPrevRFID keeps what counting left, so a later switch back to
        // counting never goes back below it.
        if (const auto next = nextRandomRfid(RandomRfidSequence::program())) {
            const int counted = g.IncPrevRFID();
            g.SetIncInitRFID(static_cast<int>(*next));
            g.SetIncPrevRFID(counted);
        }
        return;
    }
    const int next = g.PeekNextRFID();
    g.SetIncInitRFID(next != TProdRFID::NoRFID ? next : RfidLastCount);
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
