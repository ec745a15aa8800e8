#pragma once
// Discovery of the receiver among the HID interfaces and the three feature-report
// transfers, over the platform's HID transport. A transport that cannot be used
// gives no interfaces, not found and failed transfers: to the callers, no
// receiver.

#include "devicelink/CommandReport.h"
#include "devicelink/LinkProfile.h"

#include <functional>
#include <string>
#include <vector>

namespace devicelink {

inline constexpr HidTransferOptions kBindHidTransfers = kBindBuild.hid;

// A present HID interface as the system shows it, without a transfer: its path,
// the name its device got at this plug-in, its IDs, and whether this user may
// open it. Where the kernel's name cannot be read, the name is the path with the
// other mark the system gives each plug-in (HidTransport::plugInMark), or the
// path alone where it gives none.
struct PresentInterface {
    std::string path;
    std::string name;
    int vendorId = 0;
    int productId = 0;
    bool denied = false; // present, but it does not open for lack of access
    bool nameUnreadable = false; // the kernel's name could not be read
    bool operator==(const PresentInterface&) const = default;
};

// The present interfaces whose IDs wanted accepts, in enumeration order. Their
// IDs come from the system without opening where it tells them, so other
// devices are not opened at all; an interface wanted is opened and closed again
// to learn whether it opens. One that does not open for another reason, or whose
// IDs cannot be learnt, is left out. No messages are processed.
std::vector<PresentInterface> PresentHidInterfaces(const std::function<bool(int vendorId, int productId)>& wanted);

// The name the device behind the interface at path got at its plug-in, as
// PresentInterface names it.
std::string PlugInName(const std::string& path);

// Opens the last interface in enumeration order with this vendor and product ID
// and feature reports, passing over those of the plug-ins named in passOver
// (PlugInName). On a match, handle and version are set from it (an earlier
// match's handle is closed), and path when given; found needs version 0 or the
// interface's own version. Without a match, handle, version and path are untouched.
bool FindHidDevice(int vendorId, int productId, int& version, int& handle, std::string* path = nullptr,
                   const std::vector<std::string>& passOver = {});

// Opens the interface of this plug-in, at its path, when it is still there:
// under its name, with its IDs and feature reports. Without it, handle is untouched.
bool OpenHidPlugIn(const PresentInterface& plugIn, int& handle);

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
