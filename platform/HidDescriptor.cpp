#include "platform/HidDescriptor.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Item prefixes and tags of the HID report descriptor format.
constexpr std::uint8_t kLongItemPrefix = 0xFE;
enum ItemType : std::uint8_t { kMain = 0, kGlobal = 1, kLocal = 2 };
enum MainTag : std::uint8_t { kFeature = 0xB };
enum GlobalTag : std::uint8_t { kReportSize = 7, kReportId = 8, kReportCount = 9, kPush = 0xA, kPop = 0xB };

// Deep enough for any real descriptor; a deeper nest is refused rather than grown.
constexpr std::size_t kMaxPushDepth = 16;
// The longest report whose length, ID byte included, still fits in 16 bits.
constexpr std::uint64_t kMaxReportBits = (0xFFFFull - 1) * 8;

struct Globals {
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint8_t reportId = 0;
};

} // namespace

std::optional<std::uint16_t> featureReportByteLength(std::span<const std::uint8_t> d)
{
    std::array<std::uint64_t, 256> featureBits{};
    std::array<Globals, kMaxPushDepth> stack{};
    std::size_t depth = 0;
    Globals g;

    std::size_t i = 0;
    while (i < d.size()) {
        const std::uint8_t prefix = d[i];
        if (prefix == kLongItemPrefix) {
            // No long item is defined; skip it by its own data size.
            if (d.size() - i < 3 || d.size() - i - 3 < d[i + 1])
                return std::nullopt;
            i += 3 + std::size_t{d[i + 1]};
            continue;
        }
        const std::size_t n = (prefix & 3) == 3 ? 4 : (prefix & 3);
        if (d.size() - i - 1 < n)
            return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < n; ++k)
            value |= std::uint32_t{d[i + 1 + k]} << (8 * k);
        i += 1 + n;

        const auto type = static_cast<std::uint8_t>((prefix >> 2) & 3);
        const auto tag = static_cast<std::uint8_t>(prefix >> 4);
        if (type == kMain && tag == kFeature) {
            const std::uint64_t bits = std::uint64_t{g.reportSize} * g.reportCount;
            std::uint64_t& total = featureBits[g.reportId];
            if (bits > kMaxReportBits - total)
                return std::nullopt;
            total += bits;
        } else if (type == kGlobal) {
            switch (tag) {
            case kReportSize: g.reportSize = value; break;
            case kReportCount: g.reportCount = value; break;
            case kReportId:
                if (value == 0 || value > 0xFF)
                    return std::nullopt;
                g.reportId = static_cast<std::uint8_t>(value);
                break;
            case kPush:
                if (depth == kMaxPushDepth)
                    return std::nullopt;
                stack[depth++] = g;
                break;
            case kPop:
                if (depth == 0)
                    return std::nullopt;
                g = stack[--depth];
                break;
            default: break;
            }
        }
    }

    const std::uint64_t longest = *std::max_element(featureBits.begin(), featureBits.end());
    if (longest == 0)
        return std::uint16_t{0};
    // Reports are whole bytes, and the class driver's length always leaves room for
    // the report ID in front, as 0 when the device numbers no reports.
    return static_cast<std::uint16_t>((longest + 7) / 8 + 1);
}

} // namespace platform
