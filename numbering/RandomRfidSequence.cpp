/*
 * Draws 24-bit RFIDs without repeats by walking a keyed permutation of 0..2^23-1 from a start the
 * seed picks. The constructor expands the seed into six Feistel round keys, a top-bit key and the
 * start index. draw takes index start+drawn mod Size, permutes it, and adds a hashed bit 23. drew
 * inverts the permutation to test whether an index lies in the stretch drawn so far. Because
 * everything follows from the seed, a place stored as seed and count resumes exactly where it
 * stopped.
 */
#include "numbering/RandomRfidSequence.h"

#include "numbering/StoredNumber.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace numbering {
namespace {

std::uint64_t splitMix64(std::uint64_t& state)
{
    // Each call advances state by a fixed step, so one seed always yields the same series of
    // words.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t mix32(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

} // namespace

RandomRfidSequence::RandomRfidSequence(std::uint64_t seed, std::uint32_t drawn)
    : seed_(seed), drawn_(std::min(drawn, Size))
{
    // Keys are taken in this fixed order (round keys, top key, start); reordering would change the
    // sequence behind every stored place.
    std::uint64_t state = seed;
    for (auto& key : roundKeys_)
        key = static_cast<std::uint32_t>(splitMix64(state));
    topKey_ = static_cast<std::uint32_t>(splitMix64(state));
    start_ = static_cast<std::uint32_t>(splitMix64(state)) % Size;
}

std::string RandomRfidSequence::text() const
{
    char text[40];
    std::snprintf(text, sizeof text, "%016llX,%u", static_cast<unsigned long long>(seed_), drawn_);
    return text;
}

std::optional<RandomRfidSequence> RandomRfidSequence::fromText(std::string_view text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const auto seed = storedNumber(text.substr(0, comma), 16);
    const auto drawn = storedNumber(text.substr(comma + 1), 10);
    // A count equal to Size is accepted and reads back as a used-up sequence.
    if (!seed || !drawn || *drawn > Size)
        return std::nullopt;
    return RandomRfidSequence(*seed, static_cast<std::uint32_t>(*drawn));
}

std::string RandomRfidSequence::listText(std::span<const RandomRfidSequence> places)
{
    std::string text;
    for (const RandomRfidSequence& place : places) {
        if (!text.empty())
            text += ';';
        text += place.text();
    }
    return text;
}

std::optional<std::vector<RandomRfidSequence>> RandomRfidSequence::listFromText(std::string_view text)
{
    std::vector<RandomRfidSequence> places;
    while (true) {
        const std::size_t semicolon = text.find(';');
        const std::string_view place = text.substr(0, semicolon);
        // Blank places are skipped, so "" gives an empty list and "a;;b" gives two places.
        if (place.find_first_not_of(" \t") != std::string_view::npos) {
            const auto sequence = fromText(place);
            if (!sequence)
                return std::nullopt;
            places.push_back(*sequence);
        }
        if (semicolon == std::string_view::npos)
            return places;
        text.remove_prefix(semicolon + 1);
    }
}

RandomRfidSequence& RandomRfidSequence::program()
{
    static RandomRfidSequence sequence([] {
        std::random_device entropy;
        return (std::uint64_t{entropy()} << 32) ^ entropy();
    }());
    return sequence;
}

// A balanced Feistel network over 24 bits: a permutation of 0..2^24-1 for any keys.
std::uint32_t RandomRfidSequence::feistel(std::uint32_t x) const
{
    std::uint32_t left = x >> 12;
    std::uint32_t right = x & 0xFFFu;
    for (const std::uint32_t key : roundKeys_) {
        // Masking to 12 bits keeps both halves 12 bits wide, so the result stays within 24 bits.
        const std::uint32_t f = mix32(right ^ key) & 0xFFFu;
        const std::uint32_t next = left ^ f;
        left = right;
        right = next;
    }
    return (left << 12) | right;
}

std::uint32_t RandomRfidSequence::feistelInverse(std::uint32_t x) const
{
    std::uint32_t left = x >> 12;
    std::uint32_t right = x & 0xFFFu;
    for (auto key = roundKeys_.rbegin(); key != roundKeys_.rend(); ++key) {
        const std::uint32_t previousRight = left;
        const std::uint32_t previousLeft = right ^ (mix32(previousRight ^ *key) & 0xFFFu);
        left = previousLeft;
        right = previousRight;
    }
    return (left << 12) | right;
}

// Cycle walking narrows the 24-bit permutation to one of 0..2^23-1.
std::uint32_t RandomRfidSequence::permute(std::uint32_t x) const
{
    std::uint32_t y = feistel(x);
    // The cycle through x must return below Size, since x itself is below it, so the loop ends.
    while (y >= Size)
        y = feistel(y);
    return y;
}

// Walking the cycle backwards from y reaches the index it came from.
std::uint32_t RandomRfidSequence::unpermute(std::uint32_t y) const
{
    std::uint32_t x = feistelInverse(y);
    while (x >= Size)
        x = feistelInverse(x);
    return x;
}

bool RandomRfidSequence::drew(std::uint32_t rfid) const
{
    // Dropping bit 23 maps an RFID and its top-bit twin to one index.
    const std::uint32_t index = unpermute(rfid & (Size - 1));
    // With start_ 8388600 and drawn_ 10, index 1 gives (1 + 8388608 - 8388600) % Size = 9 < 10, so
    // drawn; index 2 gives 10, not drawn.
    return (index + Size - start_) % Size < drawn_;
}

std::optional<std::uint32_t> RandomRfidSequence::draw()
{
    if (usedUp())
        return std::nullopt;
    const std::uint32_t index = (start_ + drawn_) % Size;
    ++drawn_;
    // The top bit depends only on index, yet drew ignores it anyway.
    const std::uint32_t topBit = mix32(index ^ topKey_) & 1u;
    return permute(index) | (topBit << 23);
}

} // namespace numbering
