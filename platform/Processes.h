#pragma once
// The running processes of the machine, for the rule that one instance of the
// program runs at a time: the program's own executable, the list of processes
// with theirs, and closing another one through a process handle (pidfd), so that
// a process ID reused in the meantime is never signalled.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

struct ProcessEntry {
    std::int64_t pid = 0;
    // The file name of the process's executable, without its folder.
    QString exeName;
    // The executable's resolved path; empty when it cannot be looked at
    // (another user's process, a kernel thread). An instance whose executable
    // was replaced or removed since it started still shows the path it had.
    QString exePath;
    // The user the process runs as (the owner of its /proc folder); -1 unknown.
    std::int64_t userId = -1;
};

std::int64_t ownProcessId();
std::int64_t ownUserId();
QString ownExecutableName();
QString ownExecutablePath();
// The resolved executable path and the user of one process; empty and -1 when
// it cannot be looked at or does not exist.
QString executablePathOf(std::int64_t pid);
std::int64_t userOf(std::int64_t pid);

// Every process of /proc whose name can be read, in /proc's order. The name is
// that of the executable file; for a process whose executable cannot be looked at
// (another user's, a kernel thread) the kernel's command name, which is cut at 15
// characters. An instance whose executable was replaced by a newer build since it
// started still shows its file's name.
std::vector<ProcessEntry> runningProcesses();

// The processes whose executable resolves to exePath (an instance whose file was
// replaced or removed since it started counts too), with their users. Looks at
// nothing else of a process, so it stays cheap on a machine with many.
struct ProcessOfFile {
    std::int64_t pid = 0;
    std::int64_t userId = -1;
};
std::vector<ProcessOfFile> processesOfExecutable(const QString& exePath);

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
// Takes a process handle (pidfd) on pid, then, when isTheOne(pid) still holds
// for the process the handle refers to, asks it to close and waits up to graceMs
// (on the platform clock) for it to go; after that it is ended. Every signal
// goes through the handle. Failed when no handle could be had, the process is
// not the one, or it could be neither asked nor ended.
using ProcessCheck = std::function<bool(std::int64_t pid)>;
CloseOutcome closeProcess(std::int64_t pid, std::uint32_t graceMs, const ProcessCheck& isTheOne = {});

} // namespace platform
