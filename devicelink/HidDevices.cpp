/*
 * Finds the receiver among the interfaces the platform HID transport enumerates, and moves
 * nine-byte command reports to and from it as feature reports. PresentHidInterfaces lists
 * interfaces without keeping any open. FindHidDevice and OpenHidPlugIn leave one open and hand its
 * handle to the caller. All three match on vendor and product ID and a non-zero feature report
 * length, and on the plug-in name where one is given. Every transfer first gets the interface's
 * report length from prepareTransfer, where 0 refuses it, and then sends or receives a buffer of
 * exactly that length.
 */
#include "devicelink/HidDevices.h"

#include "devicelink/Logging.h"
#include "platform/Clock.h"
#include "platform/HidTransport.h"

#include <algorithm>
#include <vector>

namespace devicelink {
namespace {

// Runs f(path, handle) for every present interface that opens; f owns the handle.
template <typename F>
void forEachOpenInterface(platform::HidTransport& hid, F&& f)
{
    // Without a usable transport nothing is enumerated and f never runs.
    if (!hid.available())
        return;
    for (const std::string& path : hid.enumerate()) {
        const int handle = hid.open(path);
        // Interfaces that fail to open are skipped without a message.
        if (handle >= 0)
            f(path, handle);
    }
}

// The feature report length of the interface, or 0 when it has none or cannot
// tell; 0 refuses the transfer.
std::uint16_t prepareTransfer(platform::HidTransport& hid, int handle, const HidTransferOptions& options)
{
    if (handle == -1 || !hid.available())
        return 0;
    platform::HidAttributes attributes;
    // A failed attributes read refuses the transfer only when livenessTest is on; kStandardBuild
    // turns it off, so there the length query alone decides.
    if (!hid.attributes(handle, attributes) && options.livenessTest) {
        qCDebug(lcDeviceLink) << "transfer refused: interface" << handle << "is gone";
        return 0;
    }
    std::uint16_t length = 0;
    // A failed query and a reported length of 0 both return 0.
    if (!hid.featureReportLength(handle, length))
        return 0;
    return length;
}

// The transport moves the interface's whole feature report: our nine bytes, cut
// short or padded with zeros to its length.
std::vector<std::uint8_t> wireBuffer(const CommandReport& report, std::uint16_t length)
{
    // Example: length 65 gives the nine report bytes followed by 56 zeros, while length 5 carries
    // only the first five bytes.
    std::vector<std::uint8_t> wire(length, 0);
    std::copy_n(report.bytes.begin(), std::min<std::size_t>(length, kReportSize), wire.begin());
    return wire;
}

bool setFeature(platform::HidTransport& hid, int handle, const CommandReport& report, std::uint16_t length)
{
    const std::vector<std::uint8_t> wire = wireBuffer(report, length);
    const bool ok = hid.setFeature(handle, wire);
    qCDebug(lcDeviceLink).noquote() << "set" << QByteArray(reinterpret_cast<const char*>(wire.data()),
                                                           static_cast<qsizetype>(wire.size())).toHex(' ')
                                    << (ok ? "" : "(transport failed)");
    return ok;
}

// Only a successful get changes the buffer; a short answer leaves the bytes it
// does not cover as they were.
bool getFeature(platform::HidTransport& hid, int handle, CommandReport& report, std::uint16_t length)
{
    std::vector<std::uint8_t> wire = wireBuffer(report, length);
    if (!hid.getFeature(handle, wire)) {
        qCDebug(lcDeviceLink) << "transport failed: get from interface" << handle;
        return false;
    }
    // With length 5 only bytes 0..4 are copied back, and bytes 5..8 keep their request values.
    std::copy_n(wire.begin(), std::min<std::size_t>(length, kReportSize), report.bytes.begin());
    qCDebug(lcDeviceLink).noquote() << "get" << QByteArray(reinterpret_cast<const char*>(wire.data()),
                                                           static_cast<qsizetype>(wire.size())).toHex(' ');
    return true;
}

// The kernel's name of the plug-in behind path; where it cannot be read (then
// unreadable is set), the path with the plug-in's mark, or the path alone.
std::string plugInName(platform::HidTransport& hid, const std::string& path, bool* unreadable = nullptr)
{
    std::string name = hid.instanceName(path);
    if (unreadable)
        *unreadable = name.empty();
    if (name.empty()) {
        const std::string mark = hid.plugInMark(path);
        name = mark.empty() ? path : path + " (" + mark + ")";
    }
    return name;
}

// The interface at handle has these IDs and feature reports.
bool isReceiverInterface(platform::HidTransport& hid, int handle, int vendorId, int productId,
                         platform::HidAttributes& attributes)
{
    std::uint16_t featureLength = 0;
    // Short-circuit order fills attributes before the IDs are compared; featureLength != 0 is the
    // same condition prepareTransfer needs before any transfer.
    return hid.attributes(handle, attributes) && hid.featureReportLength(handle, featureLength)
           && attributes.vendorId == vendorId && attributes.productId == productId && featureLength != 0;
}

} // namespace

std::vector<PresentInterface> PresentHidInterfaces(const std::function<bool(int vendorId, int productId)>& wanted)
{
    platform::HidTransport& hid = platform::hidTransport();
    std::vector<PresentInterface> present;
    if (!hid.available())
        return present;
    for (const std::string& path : hid.enumerate()) {
        platform::HidAttributes ids;
        const bool told = hid.idsWithoutOpening(path, ids);
        // IDs the system tells without opening let unwanted devices be skipped before any open.
        if (told && !wanted(ids.vendorId, ids.productId))
            continue;
        PresentInterface p{path};
        const int handle = hid.open(path);
        if (handle >= 0) {
            // IDs that were not told are read from the open handle; if that read fails, the
            // interface is dropped.
            const bool known = told || hid.attributes(handle, ids);
            hid.close(handle);
            if (!known || (!told && !wanted(ids.vendorId, ids.productId)))
                continue;
        } else if (told && hid.lastOpenDenied()) {
            p.denied = true;
        } else {
            continue;
        }
        p.name = plugInName(hid, path, &p.nameUnreadable);
        p.vendorId = ids.vendorId;
        p.productId = ids.productId;
        present.push_back(std::move(p));
    }
    return present;
}

std::string PlugInName(const std::string& path) { return plugInName(platform::hidTransport(), path); }

bool FindHidDevice(int vendorId, int productId, int& version, int& handle, std::string* path,
                   const std::vector<std::string>& passOver)
{
    platform::HidTransport& hid = platform::hidTransport();
    bool found = false;
    int matched = -1; // the handle this search opened and keeps
    forEachOpenInterface(hid, [&](const std::string& p, int h) {
        platform::HidAttributes attributes;
        if (!isReceiverInterface(hid, h, vendorId, productId, attributes)
            || (!passOver.empty() && std::ranges::find(passOver, plugInName(hid, p)) != passOver.end())) {
            hid.close(h);
            return;
        }
        // Each match overwrites version, so a later match is compared with the earlier match's
        // version. For example, asking with 0 and matching 0x100 then 0x200 gives found true,
        // version 0x200 and the second handle.
        if (version == 0 || version == attributes.versionNumber)
            found = true;
        version = attributes.versionNumber;
        if (matched != -1)
            hid.close(matched);
        matched = h;
        handle = h;
        if (path)
            *path = p;
    });
    // When there are matches but none of the asked version, this returns false, yet handle is set
    // to the last match and left open.
    return found;
}

bool OpenHidPlugIn(const PresentInterface& plugIn, int& handle)
{
    platform::HidTransport& hid = platform::hidTransport();
    if (!hid.available())
        return false;
    const int h = hid.open(plugIn.path);
    if (h < 0)
        return false;
    platform::HidAttributes attributes;
    // Rechecking IDs, feature reports and name refuses a different device now at the same path; on
    // refusal the new handle is closed.
    if (!isReceiverInterface(hid, h, plugIn.vendorId, plugIn.productId, attributes)
        || plugInName(hid, plugIn.path) != plugIn.name) {
        hid.close(h);
        return false;
    }
    handle = h;
    return true;
}

bool HidSetFeature(int handle, const CommandReport& report, const HidTransferOptions& options)
{
    platform::HidTransport& hid = platform::hidTransport();
    const std::uint16_t length = prepareTransfer(hid, handle, options);
    return length != 0 && setFeature(hid, handle, report, length);
}

bool HidSetGetFeature(int handle, CommandReport& report, const HidTransferOptions& options)
{
    platform::HidTransport& hid = platform::hidTransport();
    const std::uint16_t length = prepareTransfer(hid, handle, options);
    if (length == 0 || !setFeature(hid, handle, report, length))
        return false;
    // The get is skipped when the set fails. The pause is setGetPauseMs, which is 16 ms in
    // kBindBuild and 8 ms in kStandardBuild.
    platform::sleepMs(options.setGetPauseMs);
    return getFeature(hid, handle, report, length);
}

bool HidGetFeature(int handle, CommandReport& report, const HidTransferOptions& options)
{
    platform::HidTransport& hid = platform::hidTransport();
    const std::uint16_t length = prepareTransfer(hid, handle, options);
    return length != 0 && getFeature(hid, handle, report, length);
}

} // namespace devicelink
