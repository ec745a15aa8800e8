#include "platform/HidTransport.h"

namespace platform {

// The hidraw implementation is not written yet; until it is, the machine offers no
// HID interfaces.
std::unique_ptr<HidTransport> makeSystemHidTransport() { return makeUnavailableHidTransport(); }

} // namespace platform
