/*
 * Loads the settings file's "Device" section into the known-device table. Each numbered key's
 * value becomes one vendor/product pair, read from its first and last four characters as
 * hexadecimal. A value that does not read that way empties its slot and logs a warning.
 */
#include "console_std/StdSettingKeys.h"

#include "console_std/StdHex.h"
#include "console_std/StdRunLog.h"
#include "platform/IniFile.h"

#include <QString>

namespace console_std {

namespace {
// Four digits at most, so the value fits an ID.
std::optional<std::int32_t> hexDigits(std::string_view text)
{
    const auto value = hexNumber(text, false);
    return value ? std::optional<std::int32_t>(static_cast<std::int32_t>(*value)) : std::nullopt;
}
} // namespace

std::optional<console::VidPid> deviceSlotFromValue(std::string_view value)
{
    const std::string_view first = value.substr(0, 4);
    // For a value of four characters or fewer, both IDs come from the same text: "1A2B" gives
    // 0x1A2B as both vendor and product ID. For "1A2B3C4D" they are "1A2B" and "3C4D".
    const std::string_view last = value.size() > 4 ? value.substr(value.size() - 4) : value;
    const auto vid = hexDigits(first);
    const auto pid = hexDigits(last);
    if (!vid || !pid)
        return std::nullopt;
    return console::VidPid{*vid, *pid};
}

void loadDeviceSection(const platform::IniFile& file, StdKnownDeviceTable& table)
{
    const QString section = QString::fromLatin1(DeviceSection.data(), static_cast<qsizetype>(DeviceSection.size()));
    for (int k = 0; k < DeviceSectionKeys; ++k) {
        // A missing key reads as the text "0".
        const QString value = file.readString(section, QString::number(k), QStringLiteral("0"));
        const std::string text = value.toStdString();
        // Key k fills slot FirstDeviceSectionSlot + k, so the section's keys map onto consecutive
        // slots after the built-in ones.
        auto& slot = table[static_cast<std::size_t>(FirstDeviceSectionSlot + k)];
        if (const auto ids = deviceSlotFromValue(text)) {
            slot = *ids;
        } else {
            // A value-initialised pair replaces whatever the slot held before, such as an entry
            // from an earlier load.
            slot = {};
            qCWarning(lcStdRun) << "TX.ini [Device]" << k << "=" << value
                                << "is no hexadecimal vendor and product ID; the slot stays empty";
        }
    }
}

} // namespace console_std
