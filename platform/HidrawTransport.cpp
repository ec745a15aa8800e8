/*
 * Talks to HID devices through Linux hidraw nodes. Sysfs under sysfsRoot_ lists the nodes and
 * supplies IDs, names and marks without opening anything, and opened nodes under devDir_ carry the
 * ioctl transfers. Each open descriptor is the handle and keys an OpenNode in open_, which holds
 * the node name, the version number read at open time and a timed-out flag. Transfers go through
 * usable(), so once noteFailure marks a handle timed out, every later transfer and attributes call
 * on it fails until it is closed.
 */
#include "platform/HidrawTransport.h"

#include "platform/HidDescriptor.h"
#include "platform/HidrawSysfs.h"
#include "platform/Log.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform {
namespace {

// The ioctl length field holds 14 bits; hidraw refuses longer buffers anyway.
constexpr std::size_t kMaxTransfer = (1u << 14) - 1;

// Repeats the ioctl while a signal interrupts it, so callers see only real failures, with errno
// still set from the last attempt.
template <typename... Args>
int ioctlRetrying(int fd, unsigned long request, Args... args)
{
    int r;
    do
        r = ::ioctl(fd, request, args...);
    while (r < 0 && errno == EINTR);
    return r;
}

// Space-separated hex dump of a buffer, used only in log lines.
QByteArray hex(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).toHex(' ');
}

} // namespace

HidrawTransport::HidrawTransport(std::string sysfsRoot, std::string devDir)
    : sysfsRoot_(std::move(sysfsRoot)), devDir_(std::move(devDir))
{
}

// Closes every descriptor the caller never passed to close(), so none outlives the transport.
HidrawTransport::~HidrawTransport()
{
    for (const auto& entry : open_)
        ::close(entry.first);
}

bool HidrawTransport::available() const
{
    // The class folder appears with the hidraw driver, possibly only when the
    // first HID device is plugged in, so this is asked anew each time.
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::path(sysfsRoot_) / "class" / "hidraw", ec);
}

// Joins devDir_ with each node name from sysfs, so with the default roots the node "hidraw3"
// becomes "/dev/hidraw3".
std::vector<std::string> HidrawTransport::enumerate()
{
    std::vector<std::string> paths;
    for (const std::string& node : listHidrawNodes(sysfsRoot_))
        paths.push_back(devDir_ + "/" + node);
    return paths;
}

int HidrawTransport::open(const std::string& path)
{
    int fd;
    do
        fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    // Set on every call, so a later successful open clears it and it always describes the most
    // recent attempt.
    lastOpenDenied_ = fd < 0 && (errno == EACCES || errno == EPERM);
    if (fd < 0) {
        qCDebug(lcPlatform) << "cannot open" << path.c_str() << std::strerror(errno);
        return -1;
    }
    OpenNode entry;
    entry.node = std::filesystem::path(path).filename().string();
    // Falls back to 0 when sysfs gives no version for the node.
    entry.versionNumber = hidrawUsbVersionNumber(sysfsRoot_, entry.node).value_or(0);
    open_[fd] = std::move(entry);
    return fd;
}

// Looks the device up by the path's file name in sysfs, and reports the version number as 0.
bool HidrawTransport::idsWithoutOpening(const std::string& path, HidAttributes& out)
{
    const auto ids = hidrawIds(sysfsRoot_, std::filesystem::path(path).filename().string());
    if (!ids)
        return false;
    out = {ids->vendorId, ids->productId, 0};
    return true;
}

std::string HidrawTransport::instanceName(const std::string& path)
{
    return hidrawDeviceName(sysfsRoot_, std::filesystem::path(path).filename().string()).value_or(std::string());
}

std::string HidrawTransport::plugInMark(const std::string& path)
{
    return hidrawEntryMark(sysfsRoot_, std::filesystem::path(path).filename().string()).value_or(std::string());
}

void HidrawTransport::close(int handle)
{
    // Only descriptors this transport opened are ever closed through a handle.
    if (open_.erase(handle))
        ::close(handle);
}

const HidrawTransport::OpenNode* HidrawTransport::find(int handle) const
{
    const auto it = open_.find(handle);
    return it == open_.end() ? nullptr : &it->second;
}

// Unlike find(), this rejects timed-out handles, so dead devices get no more transfers.
HidrawTransport::OpenNode* HidrawTransport::usable(int handle)
{
    const auto it = open_.find(handle);
    return it == open_.end() || it->second.timedOut ? nullptr : &it->second;
}

bool HidrawTransport::timedOut(int handle) const
{
    const OpenNode* node = find(handle);
    return node && node->timedOut;
}

void HidrawTransport::noteFailure(int handle, const char* what)
{
    // Saved before logging, since the log call may overwrite errno.
    const int error = errno;
    // Only a time-out kills the handle; other errors are logged and the handle stays usable. A
    // handle already marked is not warned about twice.
    if (error == ETIMEDOUT) {
        OpenNode* node = usable(handle);
        if (node) {
            node->timedOut = true;
            qCWarning(lcPlatform) << what << "on" << node->node.c_str()
                                  << "timed out: the device stopped answering";
        }
        return;
    }
    qCDebug(lcPlatform) << what << "failed:" << std::strerror(error);
}

bool HidrawTransport::attributes(int handle, HidAttributes& out)
{
    const OpenNode* node = usable(handle);
    if (!node)
        return false;
    hidraw_devinfo info{};
    // Fails with ENODEV once the device is unplugged: the liveness test.
    if (ioctlRetrying(handle, HIDIOCGRAWINFO, &info) < 0)
        return false;
    out.vendorId = static_cast<std::uint16_t>(info.vendor);
    out.productId = static_cast<std::uint16_t>(info.product);
    // Taken from the value cached at open, because sysfs may no longer describe this device.
    out.versionNumber = node->versionNumber;
    return true;
}

bool HidrawTransport::featureReportLength(int handle, std::uint16_t& out)
{
    // Uses find() rather than usable(), so the descriptor can still be read after a transfer
    // time-out.
    if (!find(handle))
        return false;
    int size = 0;
    // The upper bound keeps size within the fixed value array of hidraw_report_descriptor.
    if (ioctlRetrying(handle, HIDIOCGRDESCSIZE, &size) < 0 || size < 0 || size > HID_MAX_DESCRIPTOR_SIZE)
        return false;
    hidraw_report_descriptor descriptor{};
    descriptor.size = static_cast<__u32>(size);
    if (ioctlRetrying(handle, HIDIOCGRDESC, &descriptor) < 0)
        return false;
    const auto length = featureReportByteLength(
        std::span<const std::uint8_t>(descriptor.value, static_cast<std::size_t>(size)));
    if (!length) {
        // A descriptor the parser rejects is logged in full hex to help diagnose the device.
        qCWarning(lcPlatform) << "malformed report descriptor on" << find(handle)->node.c_str()
                              << hex(descriptor.value, static_cast<std::size_t>(size));
        return false;
    }
    out = *length;
    return true;
}

bool HidrawTransport::setFeature(int handle, std::span<const std::uint8_t> report)
{
    if (!usable(handle) || report.empty() || report.size() > kMaxTransfer)
        return false;
    qCDebug(lcPlatform) << "set feature" << hex(report.data(), report.size());
    // The request code carries the report length, which is why sizes above kMaxTransfer are
    // refused first.
    const int sent = ioctlRetrying(handle, HIDIOCSFEATURE(report.size()), report.data());
    if (sent < 0) {
        noteFailure(handle, "set feature");
        return false;
    }
    // A short send returns false without marking the handle timed out.
    return static_cast<std::size_t>(sent) == report.size();
}

bool HidrawTransport::getFeature(int handle, std::span<std::uint8_t> report)
{
    if (!usable(handle) || report.empty() || report.size() > kMaxTransfer)
        return false;
    // For example, a 64-byte buffer answered with 10 bytes keeps bytes 0 to 9 and has bytes 10 to
    // 63 zeroed below.
    const int got = ioctlRetrying(handle, HIDIOCGFEATURE(report.size()), report.data());
    if (got < 0) {
        noteFailure(handle, "get feature");
        return false;
    }
    // The class driver always hands back a whole report; a device that answers
    // short leaves zeros, not the request, behind its answer.
    if (static_cast<std::size_t>(got) < report.size())
        std::memset(report.data() + got, 0, report.size() - static_cast<std::size_t>(got));
    qCDebug(lcPlatform) << "get feature" << hex(report.data(), report.size());
    return true;
}

// Builds the transport with the default roots "/sys" and "/dev".
std::unique_ptr<HidTransport> makeSystemHidTransport() { return std::make_unique<HidrawTransport>(); }

} // namespace platform
