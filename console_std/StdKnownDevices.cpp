/*
 * Turns one value of the settings file's "Device" section into a vendor and product ID pair,
 * reading its first and last four characters as hexadecimal; an empty value or any character that
 * is no hex digit gives no slot.
 */
#include "console_std/StdKnownDevices.h"

#include "console_std/StdHex.h"

namespace console_std {

namespace {
std::optional<std::int32_t> id(const QString& digits)
{
    // hexNumber reads bytes, so the text goes through Latin-1 first; a character outside Latin-1
    // becomes a byte that is no hex digit, and the value is refused.
    const QByteArray latin1 = digits.toLatin1();
    const auto value = hexNumber(std::string_view(latin1.constData(), static_cast<std::size_t>(latin1.size())), false);
    return value ? std::optional<std::int32_t>(static_cast<std::int32_t>(*value)) : std::nullopt;
}
} // namespace

std::optional<console::VidPid> deviceSlotFromText(const QString& value)
{
    // For "1BCF0600" the halves are "1BCF" and "0600"; for the default "0" both halves are "0", so
    // vendor and product are both 0.
    const auto vendor = id(value.left(4));
    const auto product = id(value.right(4));
    if (!vendor || !product)
        return std::nullopt;
    return console::VidPid{*vendor, *product};
}

} // namespace console_std
