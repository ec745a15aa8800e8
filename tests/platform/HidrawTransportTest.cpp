#include "platform/HidrawSysfs.h"
#include "platform/HidrawTransport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

namespace fs = std::filesystem;
using platform::HidAttributes;
using platform::HidrawTransport;

namespace {

// A sysfs and /dev laid out like the kernel's: each /sys/class/hidraw entry links
// to the node's folder under its HID device, whose "device" link leads back to
// the HID device; for USB that sits on an interface of the USB device.
class FakeHidrawTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        root = fs::path(tmp.path().toStdString());
        sys = root / "sys";
        dev = root / "dev";
        fs::create_directories(sys / "class" / "hidraw");
        fs::create_directories(dev);
    }

    // A hidraw node of a USB device; bcdDevice empty for none.
    void addUsbNode(const std::string& node, const std::string& usbDevice, const std::string& bcdDevice)
    {
        const fs::path usb = sys / "devices/pci0000:00/0000:00:14.0/usb1" / usbDevice;
        addNode(node, usb / (usbDevice + ":1.0") / ("0003:1BCF:053A." + node.substr(6)));
        if (!bcdDevice.empty())
            std::ofstream(usb / "bcdDevice") << bcdDevice << "\n";
    }

    void addNode(const std::string& node, const fs::path& hidDevice)
    {
        const fs::path nodeDir = hidDevice / "hidraw" / node;
        fs::create_directories(nodeDir);
        fs::create_directory_symlink(fs::relative(hidDevice, nodeDir), nodeDir / "device");
        fs::create_directory_symlink(fs::relative(nodeDir, sys / "class" / "hidraw"),
                                     sys / "class" / "hidraw" / node);
        std::ofstream(dev / node) << "";
    }

    std::string sysRoot() const { return sys.string(); }

    QTemporaryDir tmp;
    fs::path root, sys, dev;
};

TEST_F(FakeHidrawTree, EnumeratesNodesInNumericOrder)
{
    addUsbNode("hidraw10", "1-2", "0105");
    addUsbNode("hidraw2", "1-3", "2410");
    addNode("hidraw0", sys / "devices/virtual/misc/uhid/0005:046D:B01A.0003");
    fs::create_directories(sys / "class" / "hidraw" / "hidrawx"); // not a node name
    fs::create_directories(sys / "class" / "hidraw" / "hidraw");

    HidrawTransport transport(sysRoot(), dev.string());
    EXPECT_TRUE(transport.available());
    EXPECT_EQ(transport.enumerate(),
              (std::vector<std::string>{(dev / "hidraw0").string(), (dev / "hidraw2").string(),
                                        (dev / "hidraw10").string()}));
}

TEST_F(FakeHidrawTree, VersionNumberComesFromTheUsbDevice)
{
    addUsbNode("hidraw3", "1-2", "0105");
    addUsbNode("hidraw4", "1-4", "");      // no bcdDevice attribute
    addUsbNode("hidraw5", "1-5", "12345"); // not a 16-bit value
    addUsbNode("hidraw6", "1-6", "zz");
    addNode("hidraw7", sys / "devices/virtual/misc/uhid/0005:046D:B01A.0007"); // not USB

    EXPECT_EQ(platform::hidrawUsbVersionNumber(sysRoot(), "hidraw3"), 0x0105);
    for (const char* node : {"hidraw4", "hidraw5", "hidraw6", "hidraw7", "hidraw99"})
        EXPECT_EQ(platform::hidrawUsbVersionNumber(sysRoot(), node), std::nullopt) << node;
}

// The IDs of a node without opening it (one this user may not open) come from
// its HID device's folder name.
TEST_F(FakeHidrawTree, IdsWithoutOpeningComeFromTheHidDeviceName)
{
    addUsbNode("hidraw3", "1-2", "0105"); // 0003:1BCF:053A.0003
    addNode("hidraw4", sys / "devices/virtual/misc/uhid/0005:046D:B01A.0004");
    addNode("hidraw5", sys / "devices/virtual/misc/uhid/0005:046D:B0.0005");
    addNode("hidraw6", sys / "devices/virtual/misc/uhid/0005:0G6D:B01A.0006");
    addNode("hidraw7", sys / "devices/virtual/misc/uhid/0005-046D-B01A.0007");
    struct Case {
        const char* node;
        std::optional<std::pair<int, int>> ids;
    } cases[] = {
        {"hidraw3", std::pair{0x1BCF, 0x053A}},
        {"hidraw4", std::pair{0x046D, 0xB01A}},
        {"hidraw5", std::nullopt}, // a field cut short
        {"hidraw6", std::nullopt}, // not hex
        {"hidraw7", std::nullopt}, // other separators
        {"hidraw99", std::nullopt}, // no such node
    };
    HidrawTransport transport(sysRoot(), dev.string());
    for (const Case& c : cases) {
        const auto ids = platform::hidrawIds(sysRoot(), c.node);
        HidAttributes attributes;
        const bool told = transport.idsWithoutOpening((dev / c.node).string(), attributes);
        EXPECT_EQ(told, c.ids.has_value()) << c.node;
        if (c.ids) {
            ASSERT_TRUE(ids) << c.node;
            const std::pair<int, int> fromSysfs{ids->vendorId, ids->productId};
            const std::pair<int, int> fromTransport{attributes.vendorId, attributes.productId};
            EXPECT_EQ(fromSysfs, *c.ids) << c.node;
            EXPECT_EQ(fromTransport, *c.ids) << c.node;
        } else {
            EXPECT_FALSE(ids) << c.node;
        }
    }
}

// A node's instance name is its HID device's: the kernel gives a device plugged
// in again a new one, also when its node number is handed on to it.
TEST_F(FakeHidrawTree, InstanceNameIsTheHidDevicesNameAndComesNewWithTheNextPlugIn)
{
    const fs::path usbInterface = sys / "devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0";
    addNode("hidraw3", usbInterface / "0003:1BCF:053A.0003");
    HidrawTransport transport(sysRoot(), dev.string());
    const std::string path = (dev / "hidraw3").string();
    EXPECT_EQ(transport.instanceName(path), "0003:1BCF:053A.0003");
    EXPECT_EQ(platform::hidrawDeviceName(sysRoot(), "hidraw3"), "0003:1BCF:053A.0003");
    EXPECT_EQ(transport.instanceName((dev / "hidraw9").string()), "");

    // Pulled out, and plugged in again under the same node.
    fs::remove(sys / "class" / "hidraw" / "hidraw3");
    addNode("hidraw3", usbInterface / "0003:1BCF:053A.0011");
    EXPECT_EQ(transport.enumerate(), std::vector<std::string>{path});
    EXPECT_EQ(transport.instanceName(path), "0003:1BCF:053A.0011");
}

// Where the HID device's name cannot be read (here its "device" link is gone),
// the node's own entry in the class folder still tells one plug-in from the
// next: the kernel makes the entry anew at each plug-in.
TEST_F(FakeHidrawTree, TheEntryMarksAPlugInWhereTheNameCannotBeRead)
{
    const fs::path usbInterface = sys / "devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0";
    const fs::path classEntry = sys / "class" / "hidraw" / "hidraw3";
    addNode("hidraw3", usbInterface / "0003:1BCF:053A.0003");
    fs::remove(usbInterface / "0003:1BCF:053A.0003" / "hidraw" / "hidraw3" / "device");
    HidrawTransport transport(sysRoot(), dev.string());
    const std::string path = (dev / "hidraw3").string();
    EXPECT_EQ(transport.instanceName(path), "");
    const std::string mark = transport.plugInMark(path);
    EXPECT_EQ(mark.rfind("sysfs entry ", 0), 0u) << mark;
    EXPECT_EQ(transport.plugInMark(path), mark) << "the same plug-in";
    EXPECT_EQ(transport.plugInMark((dev / "hidraw9").string()), "");

    // Plugged in again under the same node: a new entry takes the old one's place.
    const fs::path nodeAgain = usbInterface / "0003:1BCF:053A.0011" / "hidraw" / "hidraw3";
    fs::create_directories(nodeAgain);
    fs::create_directory_symlink(fs::relative(nodeAgain, classEntry.parent_path()), classEntry.string() + ".new");
    fs::rename(classEntry.string() + ".new", classEntry);
    EXPECT_EQ(transport.enumerate(), std::vector<std::string>{path});
    EXPECT_NE(transport.plugInMark(path), mark);
}

TEST_F(FakeHidrawTree, MissingClassFolderMeansNoInterfaces)
{
    fs::remove_all(sys / "class");
    HidrawTransport transport(sysRoot(), dev.string());
    EXPECT_FALSE(transport.available());
    EXPECT_TRUE(transport.enumerate().empty());
}

// A node that opens but is no hidraw device (a plain file here) fails every
// ioctl; handles the transport never gave out are refused without touching them.
TEST_F(FakeHidrawTree, HandlesOnlyOfOpenNodesAndFailedIoctlsAreFailures)
{
    addUsbNode("hidraw1", "1-2", "0105");
    HidrawTransport transport(sysRoot(), dev.string());

    EXPECT_EQ(transport.open((dev / "hidraw9").string()), -1);
    const int handle = transport.open((dev / "hidraw1").string());
    ASSERT_GE(handle, 0);

    HidAttributes attributes;
    std::uint16_t length = 1;
    std::uint8_t report[9] = {1};
    for (int h : {handle, -1, handle + 100}) {
        EXPECT_FALSE(transport.attributes(h, attributes)) << h;
        EXPECT_FALSE(transport.featureReportLength(h, length)) << h;
        EXPECT_FALSE(transport.setFeature(h, report)) << h;
        EXPECT_FALSE(transport.getFeature(h, report)) << h;
    }
    transport.close(handle);
    transport.close(handle);
    transport.close(-1);
    EXPECT_FALSE(transport.attributes(handle, attributes));
}

} // namespace
