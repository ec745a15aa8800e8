#include "numbering/TProdRFID.h"

#include "numbering/RandomRfidSequence.h"
#include "numbering/RfidBytes.h"

#include <algorithm>
#include <cstdint>

TProdRFID::TProdRFID(QObject* parent)
    : QObject(parent)
{
}

std::unique_ptr<TProdRFID> TProdRFID::Create()
{
    auto rfid = std::make_unique<TProdRFID>();
    rfid->SetIsRandom(true);
    return rfid;
}

void TProdRFID::SetIncInitRFID(int value)
{
    incInitRFID_ = numbering::rfidCount(value);
    // Wraps like the stored 32-bit integer; a count out of the RFID range is used up.
    incPrevRFID_ = numbering::rfidCount(static_cast<int>(static_cast<std::uint32_t>(incInitRFID_) - 1u));
    // IncCurrentRFID stays: the settings writer sets the start from NextRFID before
    // every store, and the stored text keeps the RFID last written.
}

void TProdRFID::SetIncPrevRFID(int value)
{
    incPrevRFID_ = numbering::rfidCount(value);
}

void TProdRFID::SetIncCurrentRFID(int value)
{
    incCurrentRFID_ = numbering::rfidCount(value);
    // Reading stored text applies IncPrevRFID just before this: a failed unit
    // counted after the last one written leaves its RFIDs in IncPrevRFID, and
    // taking the count back to IncCurrentRFID would hand them out again.
    if (incCurrentRFID_ != 0)
        incPrevRFID_ = std::max(incPrevRFID_, incCurrentRFID_);
}

int TProdRFID::nextCount(const numbering::HandedOutRfids& handedOut) const
{
    // Counts below 0 never pass, so counting starts at 0 at the latest. The setters
    // keep every count in the lower half of the 24-bit range: the devices see each
    // RFID with bit 7 of its top byte set, so the upper half repeats the lower one.
    const std::int64_t first = std::max<std::int64_t>(std::int64_t{incPrevRFID_} + 1, 0);
    for (std::int64_t count = first; count <= numbering::RfidLastCount; ++count) {
        if (!numbering::isValidRfid(count))
            continue;
        if (handedOut.counted && handedOut.counted->contains(count)) {
            count = handedOut.counted->firstFree(count) - 1;
            continue;
        }
        if (handedOut.sequence && handedOut.sequence->drew(static_cast<std::uint32_t>(count)))
            continue;
        return static_cast<int>(count);
    }
    return NoRFID;
}

int TProdRFID::NextRFID(const numbering::HandedOutRfids& handedOut)
{
    if (isRandom_) {
        auto& sequence = numbering::RandomRfidSequence::program();
        while (const auto r = sequence.draw()) {
            if (numbering::isValidRfid(*r)
                && !(handedOut.counted && handedOut.counted->contains(numbering::rfidCount(static_cast<int>(*r)))))
                return static_cast<int>(*r);
        }
        return NoRFID;
    }
    const int count = nextCount(handedOut);
    if (count != NoRFID)
        incPrevRFID_ = count;
    return count;
}

bool TProdRFID::RFIDUsedUp() const
{
    if (isRandom_)
        return numbering::RandomRfidSequence::program().usedUp();
    return nextCount({}) == NoRFID;
}
