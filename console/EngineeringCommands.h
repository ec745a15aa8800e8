#pragma once
// Engineering commands that build their own report and that the production run
// needs without a window: the special command (14 FF AA n) and the parameter
// reload. The engineering page's handlers show what these return.

#include "devicelink/DeviceLink.h"

#include <array>
#include <cstdint>
#include <optional>

namespace console {

// Up to CommandRetries exchanges until an answer carries the valid status; the
// answer's bytes 0..6, or nothing without a device, after a failed exchange or
// when no answer was valid.
std::optional<std::array<std::uint8_t, 7>> specialCommand(devicelink::DeviceLink& link, std::uint8_t n);

// C_RELOAD_PARAMETER (0F CC 33 55), one set; nothing without a device; a failed
// send sets CommandFailed.
void reloadParameters(devicelink::DeviceLink& link);

} // namespace console
