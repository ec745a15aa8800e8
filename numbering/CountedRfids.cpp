#include "numbering/CountedRfids.h"

#include "numbering/RfidBytes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace numbering {

namespace {

// The range holding count, or end.
template <class Ranges>
auto rangeOf(Ranges& ranges, std::int64_t count)
{
    auto it = std::upper_bound(ranges.begin(), ranges.end(), count,
                               [](std::int64_t c, const auto& range) { return c < range.first; });
    if (it == ranges.begin())
        return ranges.end();
    --it;
    return count <= it->second ? it : ranges.end();
}

std::optional<std::int32_t> countFrom(std::string_view digits)
{
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()
        || value > static_cast<std::uint32_t>(RfidLastCount))
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

bool CountedRfids::contains(std::int64_t count) const { return rangeOf(ranges_, count) != ranges_.end(); }

std::int64_t CountedRfids::firstFree(std::int64_t count) const
{
    const auto it = rangeOf(ranges_, count);
    return it == ranges_.end() ? count : std::int64_t{it->second} + 1;
}

void CountedRfids::add(std::int32_t count, std::int32_t after)
{
    const auto it = rangeOf(ranges_, after);
    if (it != ranges_.end() && count > after)
        it->second = std::max(it->second, count);
    else
        ranges_.insert(std::upper_bound(ranges_.begin(), ranges_.end(), std::pair{count, count}), {count, count});
    merge();
}

void CountedRfids::merge()
{
    std::vector<std::pair<std::int32_t, std::int32_t>> merged;
    for (const auto& range : ranges_) {
        if (!merged.empty() && std::int64_t{range.first} <= std::int64_t{merged.back().second} + 1)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    ranges_ = std::move(merged);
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
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view range = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (comma != std::string_view::npos && text.empty())
            return std::nullopt;
        const std::size_t dash = range.find('-');
        const auto first = countFrom(range.substr(0, dash));
        const auto last = dash == std::string_view::npos ? first : countFrom(range.substr(dash + 1));
        if (!first || !last || *last < *first)
            return std::nullopt;
        counted.ranges_.emplace_back(*first, *last);
    }
    std::sort(counted.ranges_.begin(), counted.ranges_.end());
    counted.merge();
    return counted;
}

} // namespace numbering
