#pragma once
// Production RFID generator: 24-bit radio IDs, random or incrementing, none holding a
// reserved byte value (numbering/RfidBytes.h).
//
// The published properties are the whole state and are stored as component text in
// the settings file, in their declaration order, which reading applies in turn.

#include "numbering/CountedRfids.h"

#include <QObject>

#include <memory>

class TProdRFID : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool IsRandom READ IsRandom WRITE SetIsRandom)
    Q_PROPERTY(int IncInitRFID READ IncInitRFID WRITE SetIncInitRFID)
    Q_PROPERTY(int IncPrevRFID READ IncPrevRFID WRITE SetIncPrevRFID)
    Q_PROPERTY(int IncCurrentRFID READ IncCurrentRFID WRITE SetIncCurrentRFID)
    Q_PROPERTY(int NextRFID READ NextRFID STORED false)

public:
    // What NextRFID gives when no RFID is left; never a valid RFID.
    static constexpr int NoRFID = -1;

    // Every field zero or false: the state that reading component text starts from.
    explicit TProdRFID(QObject* parent = nullptr);
    // A new generator with its defaults: random RFIDs.
    static std::unique_ptr<TProdRFID> Create();

    bool IsRandom() const { return isRandom_; }
    void SetIsRandom(bool on) { isRandom_ = on; }
    // The setters take every number as the devices see it (numbering::rfidCount): a
    // number in the upper half of the 24-bit range is its twin in the lower half, and
    // one beyond 24 bits is past the last RFID.
    int IncInitRFID() const { return incInitRFID_; }
    // Starts counting at value: the next RFID is the first valid one from value on.
    void SetIncInitRFID(int value);
    int IncPrevRFID() const { return incPrevRFID_; }
    void SetIncPrevRFID(int value);
    int IncCurrentRFID() const { return incCurrentRFID_; }
    // Records value as written to a device: counting continues above it. It never
    // takes the count back below a number already counted, so stored text reads
    // back after the highest number its fields hold. 0 is never an RFID and means
    // none has been written; it leaves the count alone.
    void SetIncCurrentRFID(int value);

    // The next RFID, or NoRFID when the range is used up. Random mode draws from
    // the program's one random sequence (0..0xFFFFFF), passing over what
    // handedOut counted and what its earlier sequences drew, and changes no
    // field; incrementing mode takes the next valid count above IncPrevRFID that
    // nothing in handedOut holds and moves IncPrevRFID to it, so each read
    // consumes an RFID. A caller that stores the result as the start
    // (IncInitRFID) must skip NoRFID, or counting would begin again from 0.
    int NextRFID() { return NextRFID({}); }
    int NextRFID(const numbering::HandedOutRfids& handedOut);
    // What NextRFID will give in incrementing mode, without consuming it: a preview
    // of the next unit's RFID. NoRFID in random mode or when the range is used up.
    int PeekNextRFID() const { return isRandom_ ? NoRFID : nextCount({}); }
    // True when NextRFID has no RFID left to give: counting on would start again at
    // RFIDs already issued. Reading it consumes nothing.
    bool RFIDUsedUp() const;

private:
    // The count NextRFID would take in incrementing mode, or NoRFID.
    int nextCount(const numbering::HandedOutRfids& handedOut) const;

    bool isRandom_ = false;
    int incInitRFID_ = 0;
    int incPrevRFID_ = 0;
    int incCurrentRFID_ = 0;
};
