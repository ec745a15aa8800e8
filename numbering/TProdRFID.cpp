#include "numbering/TProdRFID.h"

#include "numbering/RandomRfidSequence.h"
#include "numbering/RfidBytes.h"

#include <algorithm>
#include <cstdint>
#include <limits>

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
    // A start below 0 lies before every RFID, the smallest one too: its count
    // stays below 0 rather than wrapping to the top of the range.
    incPrevRFID_ = static_cast<int>(std::max<std::int64_t>(std::int64_t{incInitRFID_} - 1,
                                                           std::numeric_limits<int>::min()));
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
    // The setters keep every count in the lower half of the 24-bit range: the
    // devices see each RFID with bit 7 of its top byte set, so the upper half
    // repeats the lower one.
    return numbering::firstFreeCountAfter(incPrevRFID_, handedOut);
}

int TProdRFID::NextRFID(const numbering::HandedOutRfids& handedOut)
{
    if (isRandom_) {
        auto& sequence = numbering::RandomRfidSequence::program();
        while (const auto r = sequence.draw()) {
            if (numbering::isValidRfid(*r) && !handedOut.takenBeforeDraw(numbering::rfidCount(static_cast<int>(*r))))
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
