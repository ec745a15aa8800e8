#pragma once
// A number of the numbering records as an engineer may write it in the settings
// file: blanks around it, and hexadecimal digits after "0x" or "$" whatever the
// record's own base.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace numbering {

inline std::optional<std::uint64_t> storedNumber(std::string_view text, int base)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (text.starts_with('$')) {
        text.remove_prefix(1);
        base = 16;
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace numbering
