#include "console/SingleInstance.h"

#include "console/ConsoleLog.h"
#include "platform/Processes.h"

namespace console {

void GetOwnExeName(QString& FileName) { FileName = platform::ownExecutableName(); }

int KillOtherInstances(const QString& FileName, std::uint32_t graceMs)
{
    if (FileName.isEmpty())
        return 0;
    const std::int64_t self = platform::ownProcessId();
    // Only the user's own instances: on a shared station another user's program
    // (or, run as root, everybody's) is not ours to end.
    const std::int64_t user = platform::ownUserId();
    int ended = 0;
    for (const platform::ProcessEntry& p : platform::runningProcesses()) {
        if (p.pid == self || p.userId != user || p.exeName.compare(FileName, Qt::CaseInsensitive) != 0)
            continue;
        const platform::CloseOutcome outcome = platform::closeProcess(p.pid, graceMs);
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
