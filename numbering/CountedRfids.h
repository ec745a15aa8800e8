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
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // a range of one count as one number. fromText gives nothing for text in any
    // other form.
    std::string text() const;
    static std::optional<CountedRfids> fromText(std::string_view text);

private:
    void merge();

    std::vector<std::pair<std::int32_t, std::int32_t>> ranges_; // sorted, apart
};

// What a station has handed out already, which the RFID generators pass over:
// the RFIDs it counted, and those its random sequence drew.
struct HandedOutRfids {
    const CountedRfids* counted = nullptr;
    const RandomRfidSequence* sequence = nullptr;
};

} // namespace numbering
