#include "platform/Processes.h"

#include "platform/Clock.h"
#include "platform/Log.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/stat.h>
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

QString exeNameOf(const QString& procDir)
{
    // The link names the executable file; the kernel adds " (deleted)" once the
    // file was removed or replaced, which an older instance after an update is.
    QString target = QFile::symLinkTarget(procDir + QStringLiteral("/exe"));
    if (!target.isEmpty()) {
        const QString deleted = QStringLiteral(" (deleted)");
        if (target.endsWith(deleted))
            target.chop(deleted.size());
        return target.mid(target.lastIndexOf(u'/') + 1);
    }
    return QString::fromUtf8(readSmallFile(procDir + QStringLiteral("/comm"))).trimmed();
}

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

QString ownExecutableName() { return exeNameOf(QStringLiteral("/proc/self")); }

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
        struct stat st {};
        const std::int64_t uid = ::stat(QFile::encodeName(folder).constData(), &st) == 0 ? st.st_uid : -1;
        ProcessEntry p{pid, exeNameOf(folder), uid};
        // A process that ended while the list was taken has no name any more.
        if (!p.exeName.isEmpty())
            list.push_back(std::move(p));
    }
    return list;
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

CloseOutcome closeProcess(std::int64_t pid, std::uint32_t graceMs)
{
    if (requestProcessClose(pid)) {
        const std::uint32_t start = tickCount();
        while (processRunning(pid)) {
            if (tickCount() - start >= graceMs)
                return endProcess(pid) ? CloseOutcome::Ended : CloseOutcome::Failed;
            sleepMs(kClosePollMs);
        }
        return CloseOutcome::Closed;
    }
    return endProcess(pid) ? CloseOutcome::Ended : CloseOutcome::Failed;
}

} // namespace platform
