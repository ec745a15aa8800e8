#include "platform/SessionBus.h"

#include <QDBusConnection>

#include <cstdlib>
#include <string>

#include <sys/stat.h>

namespace platform {

bool SessionBusWarmUp::addressKnown()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return false;
    struct stat st {};
    return stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

SessionBusWarmUp::SessionBusWarmUp()
{
    if (!addressKnown())
        return;
    thread_ = std::thread([] {
        // The connection is shared by the whole process: whoever asks next gets
        // this one, connected or not.
        [[maybe_unused]] const bool connected = QDBusConnection::sessionBus().isConnected();
    });
}

SessionBusWarmUp::~SessionBusWarmUp()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace platform
