#pragma once
// The RFIDs a station has handed out by counting, kept as ranges of counts, so
// that nothing hands one out again: not the other RFID generator counting from a
// start nearby, not a counting line lowered by hand below numbers it already
// used, not the random sequence after a change of mode.
//
// A count taken as the next one after a line's position joins the range that
// position lies in: the counts passed over between them were reserved or handed
// out already, so the range never covers an RFID that is still free. A count
// after a jump (a start raised or lowered by hand) begins a range of its own.
// Counts are as the devices tell RFIDs apart (numbering::rfidCount).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace numbering {

class RandomRfidSequence;

class CountedRfids {
public:
    bool empty() const { return ranges_.empty(); }
    bool contains(std::int64_t count) const;
    // The first count from count on that lies in no range.
    std::int64_t firstFree(std::int64_t count) const;
    // Records count as handed out, taken as the next count after the line's
    // position `after`.
    void add(std::int32_t count, std::int32_t after);

    // The ranges as stored: "510101-510106,610101-610105", six hex digits each,
    // a range of one count as one number.
    std::string text() const;
    // Reads the ranges as an engineer may write them too: blanks around the
    // numbers, hex digits with or without "0x" or "$", and a number from
    // 800000 up in the devices' form, as its twin 800000 lower (so
    // "D10101-D10106" and "510101 - $D10106" are 510101-510106). Nothing for
    // text that holds anything else, a number beyond 24 bits, or a range whose
    // first count lies above its last.
    static std::optional<CountedRfids> fromText(std::string_view text);

private:
    // Adds [first, last] and joins it with the ranges it meets or touches.
    void insert(std::int32_t first, std::int32_t last);

    // first -> last; apart and not touching
    std::map<std::int32_t, std::int32_t, std::less<>> ranges_;
};

// What a station has handed out already, which the RFID generators pass over:
// the RFIDs it counted, those its random sequence drew, and those the random
// sequences it walked before drew (its folder was moved or copied since).
struct HandedOutRfids {
    const CountedRfids* counted = nullptr;
    const RandomRfidSequence* sequence = nullptr;
    std::span<const RandomRfidSequence> earlier;

    // Whether count may not be counted again: counted, or drawn by a sequence.
    bool taken(std::int64_t count) const;
    // Whether a number drawn from sequence may not be used: counted, or drawn by
    // an earlier sequence.
    bool takenBeforeDraw(std::int64_t count) const;
};

// The first valid count above position that nothing handed out, or -1 when
// none is left up to the last count.
int firstFreeCountAfter(std::int64_t position, const HandedOutRfids& handedOut);

} // namespace numbering
