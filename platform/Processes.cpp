#include "platform/Processes.h"

#include "platform/Clock.h"
#include "platform/Log.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::uint32_t kClosePollMs = 20;

QByteArray readSmallFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(4096) : QByteArray();
}

// The executable file a process's "exe" link names, relative to dir (a /proc
// folder or AT_FDCWD); empty when it cannot be read. The kernel adds " (deleted)"
// once the file was removed or replaced, which an older instance after an update
// is: the name is the file's all the same.
std::string readExeLink(int dir, const char* link)
{
    char buffer[4096];
    const ssize_t n = ::readlinkat(dir, link, buffer, sizeof buffer);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer)
        return {};
    std::string_view target(buffer, static_cast<std::size_t>(n));
    constexpr std::string_view deleted = " (deleted)";
    if (target.size() > deleted.size() && target.substr(target.size() - deleted.size()) == deleted)
        target.remove_suffix(deleted.size());
    return std::string(target);
}

QString exePathOf(const QString& procDir)
{
    const QByteArray link = QFile::encodeName(procDir + QStringLiteral("/exe"));
    const std::string target = readExeLink(AT_FDCWD, link.constData());
    return QFile::decodeName(QByteArray(target.data(), static_cast<qsizetype>(target.size())));
}

QString exeNameOf(const QString& procDir, const QString& path)
{
    if (!path.isEmpty())
        return path.mid(path.lastIndexOf(u'/') + 1);
    return QString::fromUtf8(readSmallFile(procDir + QStringLiteral("/comm"))).trimmed();
}

std::int64_t ownerOf(const QString& procDir)
{
    struct stat st {};
    return ::stat(QFile::encodeName(procDir).constData(), &st) == 0 ? st.st_uid : -1;
}

// A handle on one process: signals through it reach that process or none, never
// a later one that was given the same ID.
class PidFd {
public:
    explicit PidFd(std::int64_t pid)
    {
        if (pid > 0 && pid == static_cast<pid_t>(pid))
            fd_ = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
        if (fd_ < 0)
            qCDebug(lcPlatform) << "no process handle on" << pid << std::strerror(errno);
    }
    ~PidFd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    PidFd(const PidFd&) = delete;
    PidFd& operator=(const PidFd&) = delete;

    bool valid() const { return fd_ >= 0; }
    bool signal(int sig) const
    {
        return fd_ >= 0 && ::syscall(SYS_pidfd_send_signal, fd_, sig, nullptr, 0) == 0;
    }
    // The handle becomes readable once the process has ended (collected or not).
    bool ended() const
    {
        pollfd p{fd_, POLLIN, 0};
        return fd_ < 0 || (::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0);
    }

private:
    int fd_ = -1;
};

bool sendSignal(std::int64_t pid, int sig)
{
    // 0 and negative IDs address process groups or every process: never that.
    if (pid <= 0 || pid != static_cast<pid_t>(pid))
        return false;
    if (::kill(static_cast<pid_t>(pid), sig) == 0)
        return true;
    qCDebug(lcPlatform) << "cannot signal process" << pid << std::strerror(errno);
    return false;
}

} // namespace

std::int64_t ownProcessId() { return ::getpid(); }

QString ownExecutableName() { return exeNameOf(QStringLiteral("/proc/self"), ownExecutablePath()); }

QString ownExecutablePath() { return exePathOf(QStringLiteral("/proc/self")); }

QString executablePathOf(std::int64_t pid)
{
    return pid > 0 ? exePathOf(QStringLiteral("/proc/%1").arg(pid)) : QString();
}

std::int64_t userOf(std::int64_t pid) { return pid > 0 ? ownerOf(QStringLiteral("/proc/%1").arg(pid)) : -1; }

std::vector<ProcessEntry> runningProcesses()
{
    std::vector<ProcessEntry> list;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString& entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid || pid <= 0)
            continue;
        const QString folder = QStringLiteral("/proc/") + entry;
        const QString path = exePathOf(folder);
        ProcessEntry p{pid, exeNameOf(folder, path), path, ownerOf(folder)};
        // A process that ended while the list was taken has no name any more.
        if (!p.exeName.isEmpty())
            list.push_back(std::move(p));
    }
    return list;
}

std::vector<ProcessOfFile> processesOfExecutable(const QString& exePath)
{
    std::vector<ProcessOfFile> found;
    const QByteArray wanted = QFile::encodeName(exePath);
    if (wanted.isEmpty())
        return found;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return found;
    const int procFd = ::dirfd(proc);
    while (const dirent* e = ::readdir(proc)) {
        char* end = nullptr;
        const long long pid = std::strtoll(e->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        const std::string target = readExeLink(procFd, (std::string(e->d_name) + "/exe").c_str());
        if (target != std::string_view(wanted.constData(), static_cast<std::size_t>(wanted.size())))
            continue;
        struct stat st {};
        if (::fstatat(procFd, e->d_name, &st, 0) == 0)
            found.push_back({pid, st.st_uid});
    }
    ::closedir(proc);
    return found;
}

std::int64_t ownUserId() { return ::getuid(); }

bool processRunning(std::int64_t pid)
{
    if (pid <= 0)
        return false;
    const QByteArray stat = readSmallFile(QStringLiteral("/proc/%1/stat").arg(pid));
    // "pid (command) state ...": the command may itself hold ") ".
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0 || close + 2 >= stat.size())
        return false;
    const char state = stat[close + 2];
    return state != 'Z' && state != 'X' && state != 'x';
}

bool requestProcessClose(std::int64_t pid) { return sendSignal(pid, SIGTERM); }

bool endProcess(std::int64_t pid) { return sendSignal(pid, SIGKILL); }

CloseOutcome closeProcess(std::int64_t pid, std::uint32_t graceMs, const ProcessCheck& isTheOne)
{
    const PidFd process(pid);
    if (!process.valid())
        return CloseOutcome::Failed;
    // The check looks at whatever process holds the ID now; while the handle's
    // process has not ended, that is the handle's process.
    if (isTheOne && (!isTheOne(pid) || process.ended()))
        return CloseOutcome::Failed;
    if (process.signal(SIGTERM)) {
        const std::uint32_t start = tickCount();
        while (!process.ended()) {
            if (tickCount() - start >= graceMs)
                return process.signal(SIGKILL) ? CloseOutcome::Ended : CloseOutcome::Failed;
            sleepMs(kClosePollMs);
        }
        return CloseOutcome::Closed;
    }
    return process.signal(SIGKILL) ? CloseOutcome::Ended : CloseOutcome::Failed;
}

} // namespace platform
