/*
 * Hands the platform a factory that builds a fresh simulated receiver on each call. Its transcript
 * entries are not kept in memory; they go only to the file named by PAIRLINE_SIM_TRANSCRIPT.
 */
#include "sim/SimRegistration.h"

#include "sim/Logging.h"
#include "sim/SimulatedReceiver.h"

#include <cstdlib>

namespace sim {
namespace {

std::unique_ptr<platform::HidTransport> makeFromEnvironment()
{
    auto receiver = std::make_unique<SimulatedReceiver>();
    receiver->transcript().setKeepEntries(false);
    // With the variable unset or empty no file is attached. A failed append only warns, and the
    // receiver is still returned.
    if (const char* file = std::getenv("PAIRLINE_SIM_TRANSCRIPT"); file && *file) {
        if (!receiver->transcript().appendTo(file))
            qCWarning(lcSim) << "cannot append the transcript to" << file;
    }
    return receiver;
}

} // namespace

void registerWithPlatform() { platform::registerSimulatedHidTransport(&makeFromEnvironment); }

} // namespace sim
