#pragma once
// The hex text of a hex field and the number it stands for.
//
// Reading never throws: text that is not a number comes back as a result that
// carries the conversion message, and the caller decides what to show.

#include <QString>

#include <cstdint>

namespace skin {

struct [[nodiscard]] HexValue {
    std::int32_t Value = 0;
    // Empty when the text was a number; else the conversion message.
    QString Error;

    bool ok() const { return Error.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

// Empty text is 0; up to 8 significant hex digits, either case, leading zeros
// allowed; values above 7FFFFFFF come back as negative 32-bit numbers.
HexValue ParseHexValue(const QString& text);

// 0 or less gives an empty text, otherwise upper-case hex without leading zeros.
QString FormatHexValue(std::int32_t value);

// The characters a filtering hex field lets through: backspace and hex digits.
bool HexFilterAccepts(char16_t ch);

} // namespace skin
