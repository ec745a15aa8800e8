#pragma once
// Reading what the HID class driver would report about a device from its report
// descriptor. hidraw hands us the raw descriptor, while the device link expects
// the feature report length the way the class driver's capabilities give it.

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// The length in bytes of the longest feature report the descriptor declares, with
// the leading report ID byte counted (the class driver counts it also when the
// device uses no report IDs, where it is sent as 0); 0 when the descriptor has no
// feature report. nullopt for a descriptor that is malformed: a truncated item, a
// Pop without a Push, a Push nested too deep, report ID 0, or a report longer
// than a 16-bit length can say.
[[nodiscard]] std::optional<std::uint16_t> featureReportByteLength(
    std::span<const std::uint8_t> descriptor);

} // namespace platform
