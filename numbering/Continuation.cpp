#include "numbering/Continuation.h"

#include "numbering/RfidBytes.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"

#include <algorithm>

namespace numbering {

qint64 storedPosition(const TProdSN& g)
{
    // The reader applies IncInitSN, IncPrevSN and IncCurrentSN in that order,
    // each only when stored, that is when not 0.
    const qint64 init = g.IncInitSN();
    const qint64 read = g.IncCurrentSN() != 0 ? g.IncCurrentSN()
                        : g.IncPrevSN() != 0  ? g.IncPrevSN()
                        : init != 0           ? init - 1
                                              : 0;
    return init != 0 ? std::max(read, init - 1) : read;
}

std::int64_t storedPosition(const TProdRFID& g)
{
    // All four are stored; IncCurrentRFID moves the count only when not 0.
    const std::int64_t read = g.IncCurrentRFID() != 0 ? g.IncCurrentRFID() : g.IncPrevRFID();
    return std::max(read, std::int64_t{g.IncInitRFID()} - 1);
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
    if (g.IsRandom())
        return;
    const int next = g.PeekNextRFID();
    g.SetIncInitRFID(next != TProdRFID::NoRFID ? next : RfidLastCount);
}

} // namespace numbering
