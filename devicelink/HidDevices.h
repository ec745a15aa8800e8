#pragma once
// Discovery of the receiver among the HID interfaces and the three feature-report
// transfers, over the platform's HID transport. A transport that cannot be used
// gives a count of 0, not found and failed transfers: to the callers, no receiver.

#include "devicelink/CommandReport.h"
#include "devicelink/LinkProfile.h"

namespace devicelink {

inline constexpr HidTransferOptions kBindHidTransfers = kBindBuild.hid;

// Number of present HID interfaces that open. Pending messages are processed
// after each one, so timers may run in the middle of a count.
int CountHidDevices();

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
