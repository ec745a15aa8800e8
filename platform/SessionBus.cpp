#include "platform/SessionBus.h"

#include <QDBusConnection>

namespace platform {

SessionBusWarmUp::SessionBusWarmUp()
    : thread_([] {
        // The connection is shared by the whole process: whoever asks next gets
        // this one, connected or not.
        [[maybe_unused]] const bool connected = QDBusConnection::sessionBus().isConnected();
    })
{
}

void SessionBusWarmUp::wait()
{
    if (thread_.joinable())
        thread_.join();
}

SessionBusWarmUp::~SessionBusWarmUp() { wait(); }

} // namespace platform
