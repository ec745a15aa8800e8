#include "console/SingleInstance.h"

#include "console/ConsoleLog.h"
#include "platform/Processes.h"

namespace console {

void GetOwnExeName(QString& FileName) { FileName = platform::ownExecutablePath(); }

int KillOtherInstances(const QString& FileName, std::uint32_t graceMs)
{
    if (FileName.isEmpty())
        return 0;
    const std::int64_t self = platform::ownProcessId();
    // Only the user's own instances: on a shared station another user's program
    // (or, run as root, everybody's) is not ours to end.
    const std::int64_t user = platform::ownUserId();
    auto isInstance = [&](std::int64_t pid, const QString& path, std::int64_t uid) {
        return pid != self && uid == user && path == FileName;
    };
    int ended = 0;
    for (const platform::ProcessOfFile& p : platform::processesOfExecutable(FileName)) {
        if (!isInstance(p.pid, FileName, p.userId))
            continue;
        // The ID may have been given to another process since the list was taken.
        const platform::CloseOutcome outcome = platform::closeProcess(p.pid, graceMs, [&](std::int64_t pid) {
            return isInstance(pid, platform::executablePathOf(pid), platform::userOf(pid));
        });
        if (outcome == platform::CloseOutcome::Failed) {
            qCInfo(lcConsole) << "older instance" << p.pid << "could not be closed; it keeps running";
            continue;
        }
        qCInfo(lcConsole) << "older instance" << p.pid
                          << (outcome == platform::CloseOutcome::Closed ? "closed" : "ended after the grace");
        ++ended;
    }
    return ended;
}

} // namespace console
