#pragma once
// The HID transport over Linux hidraw nodes: sysfs lists the interfaces, each
// /dev/hidrawN is one of them, and the hidraw ioctls give its IDs, its report
// descriptor and the feature report transfers.

#include "platform/HidTransport.h"

#include <map>
#include <string>

namespace platform {

class HidrawTransport : public HidTransport {
public:
    // The roots are settable so that tests can enumerate a fake tree.
    explicit HidrawTransport(std::string sysfsRoot = "/sys", std::string devDir = "/dev");
    ~HidrawTransport() override;
    HidrawTransport(const HidrawTransport&) = delete;
    HidrawTransport& operator=(const HidrawTransport&) = delete;

    bool available() const override;
    std::vector<std::string> enumerate() override;
    int open(const std::string& path) override;
    void close(int handle) override;
    [[nodiscard]] bool attributes(int handle, HidAttributes& out) override;
    [[nodiscard]] bool featureReportLength(int handle, std::uint16_t& out) override;
    [[nodiscard]] bool setFeature(int handle, std::span<const std::uint8_t> report) override;
    [[nodiscard]] bool getFeature(int handle, std::span<std::uint8_t> report) override;
    bool timedOut(int handle) const override;
    bool lastOpenDenied() const override { return lastOpenDenied_; }
    bool idsWithoutOpening(const std::string& path, HidAttributes& out) override;
    std::string instanceName(const std::string& path) override;
    std::string plugInMark(const std::string& path) override;

private:
    // The version number is read from sysfs when the node is opened: once the
    // device is gone its sysfs folder is too, and the node name may already
    // belong to another device.
    struct OpenNode {
        std::string node;
        std::uint16_t versionNumber = 0;
        bool timedOut = false; // a transfer ended by the kernel's time-out
    };
    const OpenNode* find(int handle) const;
    // The node of a handle whose transfers may still be tried; null when it is
    // unknown or dead.
    OpenNode* usable(int handle);
    // After a failed transfer ioctl: a time-out makes the handle dead.
    void noteFailure(int handle, const char* what);

    std::string sysfsRoot_;
    std::string devDir_;
    std::map<int, OpenNode> open_; // by file descriptor, which is the handle
    bool lastOpenDenied_ = false;
};

} // namespace platform
