// A receiver that answers whatever the input says: feature report length,
// transfer results and answer bytes. Every primitive of both builds must end,
// with results in their ranges, whatever comes back.

#include "devicelink/DeviceLink.h"
#include "platform/HidTransport.h"
#include "platform/VirtualClock.h"

#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

class ScriptedTransport : public platform::HidTransport {
public:
    ScriptedTransport(const std::uint8_t* data, std::size_t size) : data_(data), size_(size)
    {
        length_ = static_cast<std::uint16_t>(next() % 66); // 0 (no feature reports) up to 65
    }
    bool available() const override { return true; }
    std::vector<std::string> enumerate() override { return {"scripted"}; }
    int open(const std::string&) override { return 3; }
    void close(int) override {}
    bool attributes(int, platform::HidAttributes& out) override
    {
        out = {0x1BCF, 0x053A, 0x0100};
        return (next() & 0x0F) != 0;
    }
    bool featureReportLength(int, std::uint16_t& out) override
    {
        out = length_;
        return true;
    }
    bool setFeature(int, std::span<const std::uint8_t> report) override
    {
        if (report.size() != length_)
            std::abort();
        return (next() & 1) != 0;
    }
    bool getFeature(int, std::span<std::uint8_t> report) override
    {
        if (report.size() != length_)
            std::abort();
        if ((next() & 1) == 0)
            return false;
        for (std::uint8_t& b : report)
            b = next();
        return true;
    }

private:
    // Once the script runs out, every transfer fails.
    std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::uint16_t length_ = 0;
};

void inRange(int v, int max)
{
    if (v < -1 || v > max)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The primitives note every refused write; formatting and printing those
    // notes would take most of each input's time.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("pairline.*=false"));
        return true;
    }();
    (void)quiet;
    if (size == 0)
        return 0;
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    ScriptedTransport transport(data + 1, size - 1);
    platform::setHidTransport(&transport);
    devicelink::DeviceLink link((data[0] & 1) ? devicelink::kStandardBuild : devicelink::kBindBuild);
    link.DeviceHandle = 3;
    link.CurrentVidPid = {0x1BCF, 0x053A};
    inRange(link.ReadEepromWord(data[0]), 0xFFFF);
    link.WriteEepromWord(1, 0xFFFF);
    link.WriteParameterWord(2, 0x1234);
    inRange(link.RfRead(0x24, 7), 0xFF);
    link.RfWrite(0x23, 0xFF, 0x3D);
    (void)link.RfAccess();
    link.RfEepromWrite(0x10, 0x5A);
    if (link.CommandFailed > 1)
        std::abort();
    platform::setHidTransport(nullptr);
    return 0;
}
