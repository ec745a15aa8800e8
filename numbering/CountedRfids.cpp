/*
 * Keeps counted RFIDs as a map of inclusive [first, last] ranges keyed by first, merged whenever
 * they meet or touch, and written and read as comma-separated hex. HandedOutRfids joins those
 * ranges with the random sequences' draws. firstFreeCountAfter walks upward through the counts,
 * skipping invalid RFIDs, whole counted ranges and drawn ones.
 */
#include "numbering/CountedRfids.h"

#include "numbering/RandomRfidSequence.h"
#include "numbering/RfidBytes.h"
#include "numbering/StoredNumber.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace numbering {

namespace {

// The range holding count, or end.
template <class Ranges>
auto rangeOf(Ranges& ranges, std::int64_t count)
{
    auto it = ranges.upper_bound(count);
    // upper_bound finds the first range starting above count, so the range before it is the only
    // one that can hold count; with ranges {10-20}, 15 finds it and 25 does not.
    if (it == ranges.begin())
        return ranges.end();
    --it;
    return count <= it->second ? it : ranges.end();
}

// One number of a range: hex digits, with or without "0x" or "$", as the
// devices tell RFIDs apart.
std::optional<std::int32_t> countFrom(std::string_view text)
{
    const std::optional<std::uint64_t> value = storedNumber(text, 16);
    // Values at or above RfidSpace are rejected before conversion.
    if (!value || *value >= RfidSpace)
        return std::nullopt;
    return rfidCount(static_cast<std::int32_t>(*value));
}

bool drawnBy(const RandomRfidSequence* sequence, std::int64_t count)
{
    // A negative count is never drawn; this check also keeps it from wrapping in the unsigned
    // cast.
    return sequence && count >= 0 && sequence->drew(static_cast<std::uint32_t>(count));
}

} // namespace

bool CountedRfids::contains(std::int64_t count) const { return rangeOf(ranges_, count) != ranges_.end(); }

std::int64_t CountedRfids::firstFree(std::int64_t count) const
{
    const auto it = rangeOf(ranges_, count);
    // Inside a range the answer jumps past its end: with {10-20}, 15 gives 21 and 25 gives 25.
    return it == ranges_.end() ? count : std::int64_t{it->second} + 1;
}

void CountedRfids::add(std::int32_t count, std::int32_t after)
{
    const auto it = rangeOf(ranges_, after);
    // When after lies in a range, the range grows up to count and covers the gap: with {10-20},
    // after 15 and count 25 insert 10-25.
    if (it != ranges_.end() && count > after)
        insert(it->first, std::max(it->second, count));
    else
        insert(count, count);
}

void CountedRfids::insert(std::int32_t first, std::int32_t last)
{
    auto it = ranges_.upper_bound(first);
    // Step back to the range before when it ends at first - 1 or later, so 10-20 and 21-30 merge
    // into 10-30.
    if (it != ranges_.begin() && std::int64_t{std::prev(it)->second} + 1 >= first)
        --it;
    // Every range from here that meets or touches [first, last] joins it.
    while (it != ranges_.end() && it->first <= std::int64_t{last} + 1) {
        first = std::min(first, it->first);
        last = std::max(last, it->second);
        // erase returns the next range, so the hint ends up just past the merged span.
        it = ranges_.erase(it);
    }
    ranges_.emplace_hint(it, first, last);
}

std::string CountedRfids::text() const
{
    std::string text;
    for (const auto& [first, last] : ranges_) {
        char range[20];
        if (first == last)
            std::snprintf(range, sizeof range, "%06X", static_cast<unsigned>(first));
        else
            std::snprintf(range, sizeof range, "%06X-%06X", static_cast<unsigned>(first), static_cast<unsigned>(last));
        if (!text.empty())
            text += ',';
        text += range;
    }
    return text;
}

std::optional<CountedRfids> CountedRfids::fromText(std::string_view text)
{
    CountedRfids counted;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view range = text.substr(0, comma);
        // An empty place between commas holds no range.
        if (range.find_first_not_of(" \t") != std::string_view::npos) {
            const std::size_t dash = range.find('-');
            const auto first = countFrom(range.substr(0, dash));
            const auto last = dash == std::string_view::npos ? first : countFrom(range.substr(dash + 1));
            // One unreadable or reversed range rejects the whole text; overlapping ranges are
            // merged by insert.
            if (!first || !last || *last < *first)
                return std::nullopt;
            counted.insert(*first, *last);
        }
        if (comma == std::string_view::npos)
            return counted;
        text.remove_prefix(comma + 1);
    }
}

bool HandedOutRfids::taken(std::int64_t count) const
{
    return drawnBy(sequence, count) || takenBeforeDraw(count);
}

bool HandedOutRfids::takenBeforeDraw(std::int64_t count) const
{
    if (counted && counted->contains(count))
        return true;
    return std::any_of(earlier.begin(), earlier.end(),
                       [count](const RandomRfidSequence& s) { return drawnBy(&s, count); });
}

int firstFreeCountAfter(std::int64_t position, const HandedOutRfids& handedOut)
{
    // Counts below 0 never pass, so counting starts at 0 at the latest.
    for (std::int64_t count = std::max<std::int64_t>(position + 1, 0); count <= RfidLastCount; ++count) {
        if (!isValidRfid(count))
            continue;
        if (handedOut.counted && handedOut.counted->contains(count)) {
            // With counted {100-199}, count 100 is set to 199 and the next pass tests 200.
            count = handedOut.counted->firstFree(count) - 1;
            continue;
        }
        if (!handedOut.taken(count))
            return static_cast<int>(count);
    }
    // Reached when every count up to RfidLastCount is invalid or handed out.
    return -1;
}

} // namespace numbering
