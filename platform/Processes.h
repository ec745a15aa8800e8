#pragma once
// The running processes of the machine, for the rule that one instance of the
// program runs at a time: the program's own executable name, the list of
// processes with theirs, and closing another one.

#include <QString>

#include <cstdint>
#include <vector>

namespace platform {

struct ProcessEntry {
    std::int64_t pid = 0;
    // The file name of the process's executable, without its folder.
    QString exeName;
    // The user the process runs as (the owner of its /proc folder); -1 unknown.
    std::int64_t userId = -1;
};

std::int64_t ownProcessId();
std::int64_t ownUserId();
QString ownExecutableName();

// Every process of /proc whose name can be read, in /proc's order. The name is
// that of the executable file; for a process whose executable cannot be looked at
// (another user's, a kernel thread) the kernel's command name, which is cut at 15
// characters. An instance whose executable was replaced by a newer build since it
// started still shows its file's name.
std::vector<ProcessEntry> runningProcesses();

// True while the process exists and has not ended (an ended child that its parent
// has not yet collected counts as ended).
bool processRunning(std::int64_t pid);

// Asks a process to close (SIGTERM): a program that installed a CloseRequestHandler
// closes in order and saves its settings. False when the request could not be
// sent (no such process, not allowed, or no process ID: pid <= 0 never signals).
bool requestProcessClose(std::int64_t pid);
// Ends a process at once (SIGKILL); false as above.
bool endProcess(std::int64_t pid);

enum class CloseOutcome { Closed, Ended, Failed };
// Asks the process to close and waits up to graceMs (on the platform clock) for it
// to go; after that it is ended. Failed when it could be neither asked nor ended.
CloseOutcome closeProcess(std::int64_t pid, std::uint32_t graceMs);

} // namespace platform
