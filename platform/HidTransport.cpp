/*
 * Chooses the process-wide HID transport. An installed one wins; otherwise a transport is picked
 * once from PAIRLINE_HID and kept for the life of the process. An unavailable transport, whose
 * calls all fail, is used when the simulator is asked for but none is registered.
 */
#include "platform/HidTransport.h"

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Stands in when no transport can be had: no interfaces, every transfer fails.
class UnavailableHidTransport : public HidTransport {
public:
    bool available() const override { return false; }
    std::vector<std::string> enumerate() override { return {}; }
    int open(const std::string&) override { return -1; }
    void close(int) override {}
    bool attributes(int, HidAttributes&) override { return false; }
    bool featureReportLength(int, std::uint16_t&) override { return false; }
    bool setFeature(int, std::span<const std::uint8_t>) override { return false; }
    bool getFeature(int, std::span<std::uint8_t>) override { return false; }
};

HidTransport* installed = nullptr;
HidTransportFactory simFactory = nullptr;

std::unique_ptr<HidTransport> chooseFromEnvironment()
{
    const char* which = std::getenv("PAIRLINE_HID");
    if (which && std::strcmp(which, "sim") == 0) {
        if (simFactory)
            return simFactory();
        // PAIRLINE_HID=sim without a registered factory yields no interfaces rather than the
        // hidraw transport.
        return std::make_unique<UnavailableHidTransport>();
    }
    return makeSystemHidTransport();
}

} // namespace

HidTransport& hidTransport()
{
    if (installed)
        return *installed;
    // The static is initialised on the first call made without an installed transport, so
    // registerSimulatedHidTransport must run before that; a later registration or change of the
    // environment is not seen.
    static std::unique_ptr<HidTransport> chosen = chooseFromEnvironment();
    return *chosen;
}

void setHidTransport(HidTransport* t) { installed = t; }

void registerSimulatedHidTransport(HidTransportFactory factory) { simFactory = factory; }

std::unique_ptr<HidTransport> makeUnavailableHidTransport()
{
    return std::make_unique<UnavailableHidTransport>();
}

} // namespace platform
