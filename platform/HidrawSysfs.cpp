/*
 * Reads hidraw facts from a sysfs tree under a given root. It lists nodes by number, follows a
 * node's device link to its HID device folder for the device's name, IDs and USB version, and
 * takes the inode of the class entry as a mark. Failures come back as nullopt or a shorter list,
 * using the error_code overloads of std::filesystem and checked from_chars results.
 */
#include "platform/HidrawSysfs.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

std::optional<unsigned long> hidrawNumber(const std::string& name)
{
    constexpr std::string_view prefix = "hidraw";
    // The name must be longer than the prefix, and from_chars must consume every remaining
    // character: "hidraw12" gives 12, while "hidraw" and "hidraw1a" are skipped.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    unsigned long n = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last)
        return std::nullopt;
    return n;
}

} // namespace

std::vector<std::string> listHidrawNodes(const std::string& sysfsRoot)
{
    std::vector<std::pair<unsigned long, std::string>> found;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(sysfsRoot) / "class" / "hidraw", ec), end;
         !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (const auto n = hidrawNumber(name))
            found.emplace_back(*n, std::move(name));
    }
    // Pairs sort by number first, so hidraw2 precedes hidraw10, which a plain string sort would
    // reverse.
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& entry : found)
        names.push_back(std::move(entry.second));
    return names;
}

std::optional<std::uint16_t> hidrawUsbVersionNumber(const std::string& sysfsRoot,
                                                    const std::string& node)
{
    std::error_code ec;
    const fs::path hidDevice =
        fs::canonical(fs::path(sysfsRoot) / "class" / "hidraw" / node / "device", ec);
    if (ec)
        return std::nullopt;
    // canonical resolved the link, so two parent steps lead from the HID device past its USB
    // interface to the USB device.
    std::ifstream in(hidDevice.parent_path().parent_path() / "bcdDevice");
    std::string text;
    // At most four hex digits fit 16 bits: "0110" parses as 0x0110 = 272, while longer text or a
    // stray character fails.
    if (!(in >> text) || text.empty() || text.size() > 4)
        return std::nullopt;
    unsigned value = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (err != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::optional<std::string> hidrawDeviceName(const std::string& sysfsRoot, const std::string& node)
{
    std::error_code ec;
    const fs::path hidDevice =
        fs::canonical(fs::path(sysfsRoot) / "class" / "hidraw" / node / "device", ec);
    if (ec)
        return std::nullopt;
    return hidDevice.filename().string();
}

std::optional<std::string> hidrawEntryMark(const std::string& sysfsRoot, const std::string& node)
{
    // The entry is a link: its own inode, not its target's.
    struct stat st {};
    if (::lstat((fs::path(sysfsRoot) / "class" / "hidraw" / node).c_str(), &st) != 0)
        return std::nullopt;
    return "sysfs entry " + std::to_string(st.st_ino);
}

std::optional<HidIds> hidrawIds(const std::string& sysfsRoot, const std::string& node)
{
    const std::optional<std::string> deviceName = hidrawDeviceName(sysfsRoot, node);
    if (!deviceName)
        return std::nullopt;
    // "0003:1BCF:053A.0007": four hex digits of bus, vendor and product each.
    const std::string& name = *deviceName;
    // The separators at 4, 9 and 14 make each field exactly four characters; in
    // "0003:1BCF:053A.0007" the vendor starts at 5 and the product at 10, and the bus is not
    // parsed.
    if (name.size() < 15 || name[4] != ':' || name[9] != ':' || name[14] != '.')
        return std::nullopt;
    auto hex4 = [&name](std::size_t at) -> std::optional<std::uint16_t> {
        unsigned value = 0;
        // end must land exactly four characters on, so a non-hex character inside a field is
        // refused.
        const auto [end, err] = std::from_chars(name.data() + at, name.data() + at + 4, value, 16);
        if (err != std::errc() || end != name.data() + at + 4)
            return std::nullopt;
        return static_cast<std::uint16_t>(value);
    };
    const auto vendor = hex4(5);
    const auto product = hex4(10);
    if (!vendor || !product)
        return std::nullopt;
    return HidIds{*vendor, *product};
}

} // namespace platform
