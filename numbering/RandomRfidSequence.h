#pragma once
// Random RFIDs without repeats.
//
// Drawing each RFID independently would give the same RFID twice long before a
// production run ends (a million draws from 2^23 RFIDs repeat thousands of times),
// and re-seeding from the clock repeats whole runs. Instead a keyed permutation of
// the 2^23 RFIDs, as they are once bit 7 of the top byte is set, is walked from a
// random start: every number looks random, and none comes twice until all 2^23 have
// been drawn. Bit 7 itself is drawn at random, so the numbers spread over 24 bits.

#include <array>
#include <cstdint>
#include <optional>

namespace numbering {

class RandomRfidSequence {
public:
    explicit RandomRfidSequence(std::uint64_t seed);

    // The next number, 0..0xFFFFFF; nullopt once every one has been drawn.
    std::optional<std::uint32_t> draw();
    bool usedUp() const { return drawn_ >= Size; }

    // The sequence of this program, seeded once from the system's entropy source.
    static RandomRfidSequence& program();

private:
    static constexpr std::uint32_t Size = 1u << 23;

    std::uint32_t feistel(std::uint32_t x) const;
    std::uint32_t permute(std::uint32_t x) const;

    std::array<std::uint32_t, 6> roundKeys_{};
    std::uint32_t topKey_ = 0;
    std::uint32_t start_ = 0;
    std::uint32_t drawn_ = 0;
};

} // namespace numbering
