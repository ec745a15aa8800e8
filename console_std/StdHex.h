#pragma once
// Hex text as the standard console's fields and "TX.ini" hold it: digits of
// either case, no prefix; up to 64 bits.

#include <cstdint>
#include <optional>
#include <string_view>

namespace console_std {

// Empty text is 0 when emptyIsZero (a field's "$0" + text), else no number.
constexpr std::optional<std::int64_t> hexNumber(std::string_view text, bool emptyIsZero)
{
    if (text.empty())
        return emptyIsZero ? std::optional<std::int64_t>(0) : std::nullopt;
    if (text.size() > 16)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit < 0)
            return std::nullopt;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return static_cast<std::int64_t>(value);
}
static_assert(hexNumber("0A1b", false) == 0x0A1B && !hexNumber("", false) && hexNumber("", true) == 0);
static_assert(!hexNumber("12G4", true));

} // namespace console_std
