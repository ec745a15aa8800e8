#pragma once
// Random RFIDs without repeats.
//
// Drawing each RFID independently would give the same RFID twice long before a
// production run ends (a million draws from 2^23 RFIDs repeat thousands of times),
// and re-seeding from the clock repeats whole runs. Instead a keyed permutation of
// the 2^23 RFIDs, as they are once bit 7 of the top byte is set, is walked from a
// random start: every number looks random, and none comes twice until all 2^23 have
// been drawn. Bit 7 itself is drawn at random, so the numbers spread over 24 bits.
//
// A program that starts once per unit (loader mode) would walk a new sequence
// at every start, and two sequences soon share a number; so the sequence's place
// (its seed and how many numbers were drawn) is kept with the settings, and each
// start goes on from there.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace numbering {

class RandomRfidSequence {
public:
    explicit RandomRfidSequence(std::uint64_t seed, std::uint32_t drawn = 0);

    // The next number, 0..0xFFFFFF; nullopt once every one has been drawn.
    std::optional<std::uint32_t> draw();
    bool usedUp() const { return drawn_ >= Size; }
    // Whether the sequence has drawn rfid already, as the devices see it (bit 7 of
    // the top byte does not count). The permutation is inverted, so the answer
    // costs a few rounds of it, whatever the number of draws.
    bool drew(std::uint32_t rfid) const;

    std::uint64_t seed() const { return seed_; }
    std::uint32_t drawn() const { return drawn_; }
    // The place as stored: the seed as sixteen hex digits, a comma, the count
    // drawn in decimal. fromText also takes blanks around the two numbers, fewer
    // digits, and either number in the file's other forms ("0x" or "$" and hex
    // digits); nothing for text in any other form or a count beyond the
    // sequence.
    std::string text() const;
    static std::optional<RandomRfidSequence> fromText(std::string_view text);
    // Places one after another, each as text() gives it, apart by ";". An
    // empty text is no place; a place that cannot be read, nothing at all.
    static std::string listText(std::span<const RandomRfidSequence> places);
    static std::optional<std::vector<RandomRfidSequence>> listFromText(std::string_view text);

    // The sequence of this program, seeded once from the system's entropy
    // source; a stored place is taken by assigning to it.
    static RandomRfidSequence& program();

private:
    static constexpr std::uint32_t Size = 1u << 23;

    std::uint32_t feistel(std::uint32_t x) const;
    std::uint32_t feistelInverse(std::uint32_t x) const;
    std::uint32_t permute(std::uint32_t x) const;
    std::uint32_t unpermute(std::uint32_t y) const;

    std::uint64_t seed_ = 0;
    std::array<std::uint32_t, 6> roundKeys_{};
    std::uint32_t topKey_ = 0;
    std::uint32_t start_ = 0;
    std::uint32_t drawn_ = 0;
};

} // namespace numbering
