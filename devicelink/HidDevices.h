#pragma once
// Discovery of the receiver among the HID interfaces and the three feature-report
// transfers, over the platform's HID transport. A transport that cannot be used
// gives a count of 0, not found and failed transfers: to the callers, no receiver.

#include "devicelink/CommandReport.h"
#include "devicelink/LinkProfile.h"

#include <functional>
#include <string>
#include <vector>

namespace devicelink {

inline constexpr HidTransferOptions kBindHidTransfers = kBindBuild.hid;

// Number of present HID interfaces that open, and of those that do not open for
// lack of access: plugging in a receiver the user may not open still changes the
// count. Pending messages are processed after each one, so timers may run in the
// middle of a count.
int CountHidDevices();

// A present HID interface as the system shows it, without a transfer: its path,
// the name its device got at this plug-in (the path where the system tells
// none), its IDs, and whether this user may open it.
struct PresentInterface {
    std::string path;
    std::string name;
    int vendorId = 0;
    int productId = 0;
    bool denied = false; // present, but it does not open for lack of access
    bool operator==(const PresentInterface&) const = default;
};

// The present interfaces whose IDs wanted accepts, in enumeration order. Their
// IDs come from the system without opening where it tells them, so other
// devices are not opened at all; an interface wanted is opened and closed again
// to learn whether it opens. One that does not open for another reason, or whose
// IDs cannot be learnt, is left out. No messages are processed.
std::vector<PresentInterface> PresentHidInterfaces(const std::function<bool(int vendorId, int productId)>& wanted);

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
