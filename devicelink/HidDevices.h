#pragma once
// Discovery of the receiver among the HID interfaces and the three feature-report
// transfers, over the platform's HID transport. A transport that cannot be used
// gives a count of 0, not found and failed transfers: to the callers, no receiver.

#include "devicelink/CommandReport.h"
#include "devicelink/LinkProfile.h"

#include <string>
#include <vector>

namespace devicelink {

inline constexpr HidTransferOptions kBindHidTransfers = kBindBuild.hid;

// Number of present HID interfaces that open, and of those that do not open for
// lack of access: plugging in a receiver the user may not open still changes the
// count. Pending messages are processed after each one, so timers may run in the
// middle of a count.
int CountHidDevices();

// A present interface that does not open for lack of access, with the IDs the
// system gives for it without opening (0 when it does not tell).
struct DeniedInterface {
    std::string path;
    int vendorId = 0;
    int productId = 0;
};
std::vector<DeniedInterface> DeniedHidDevices();

// Opens the last interface in enumeration order with this vendor and product ID
// and feature reports. On a match, handle and version are set from it (an earlier
// match's handle is closed); found needs version 0 or the interface's own version.
// Without a match, handle and version are untouched.
bool FindHidDevice(int vendorId, int productId, int& version, int& handle);

// One set transfer of the report.
[[nodiscard]] bool HidSetFeature(int handle, const CommandReport& report,
                                 const HidTransferOptions& options = kBindHidTransfers);
// Set, pause, then get into the same buffer.
[[nodiscard]] bool HidSetGetFeature(int handle, CommandReport& report,
                                    const HidTransferOptions& options = kBindHidTransfers);
// A get only: collects an answer the receiver prepared by itself.
[[nodiscard]] bool HidGetFeature(int handle, CommandReport& report,
                                 const HidTransferOptions& options = kBindHidTransfers);

} // namespace devicelink
