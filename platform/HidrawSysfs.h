#pragma once
// What the hidraw transport reads from sysfs, apart from the device nodes, so that
// tests can walk a fake tree laid out like the kernel's.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Names of the hidraw nodes under <sysfsRoot>/class/hidraw ("hidraw0", ...), in
// the order of their numbers, so hidraw2 comes before hidraw10. Entries that are
// not named hidraw<number> are left out.
std::vector<std::string> listHidrawNodes(const std::string& sysfsRoot);

// The version number (bcdDevice) of the USB device a hidraw node belongs to. The
// node's HID device sits on a USB interface, whose parent is the USB device that
// carries the attribute. nullopt for a node that is not on USB or has no readable
// bcdDevice.
std::optional<std::uint16_t> hidrawUsbVersionNumber(const std::string& sysfsRoot,
                                                    const std::string& node);

// The name of a hidraw node's HID device, its folder in sysfs, such as
// "0003:1BCF:053A.0007" (bus, vendor, product, instance). The kernel numbers the
// instances of all HID devices in one count, so a device plugged in again gets a
// new name, while its node's number goes to the next device plugged in once the
// node is closed.
std::optional<std::string> hidrawDeviceName(const std::string& sysfsRoot, const std::string& node);

// The identity of a hidraw node's own entry in the sysfs class folder, such as
// "sysfs entry 48213": the kernel makes the entry when the device is plugged in
// and removes it when it goes, and gives every entry it makes an inode number
// of its own, so the next device on the node has another. It needs only the
// class folder, which listed the node, not the device's folders, which hold its
// name. nullopt when the entry is gone.
std::optional<std::string> hidrawEntryMark(const std::string& sysfsRoot, const std::string& node);

// The vendor and product ID of a hidraw node's HID device, from the device's
// name, so without opening the node.
struct HidIds {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
};
std::optional<HidIds> hidrawIds(const std::string& sysfsRoot, const std::string& node);

} // namespace platform
