#include "platform/CloseRequestHandler.h"
#include "platform/Processes.h"
#include "platform/VirtualClock.h"

#include "QtPrint.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

const QString kHelper = QStringLiteral(PROCESS_HELPER);

// A helper child started with its stdout on a pipe; constructing it waits (in a
// blocking read, no sleep) until the child reports that it is set up.
class Child {
public:
    explicit Child(std::vector<std::string> args, const QString& program = kHelper)
    {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        const std::string path = program.toStdString();
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t p = -1;
        if (posix_spawn(&p, path.c_str(), &actions, nullptr, argv.data(), environ) == 0)
            pid = p;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        char buffer[6] = {};
        ready = pid > 0 && ::read(out[0], buffer, sizeof buffer) == 6 && std::memcmp(buffer, "ready\n", 6) == 0;
        ::close(out[0]);
    }
    ~Child()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            wait();
        }
    }
    // Blocks until the child has ended, leaving it uncollected.
    void waitEnded() const
    {
        siginfo_t info{};
        ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    }
    // Collects the child; its wait status.
    int wait()
    {
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }

    pid_t pid = -1;
    bool ready = false;
};

bool listed(std::int64_t pid, const QString& name)
{
    for (const ProcessEntry& p : runningProcesses())
        if (p.pid == pid)
            return p.exeName == name;
    return false;
}

TEST(ProcessesTest, OwnNameAndTheListOfRunningProcesses)
{
    EXPECT_EQ(ownExecutableName(), "test_platform");
    EXPECT_TRUE(listed(ownProcessId(), "test_platform"));

    Child a({"wait"}), b({"wait"});
    ASSERT_TRUE(a.ready && b.ready);
    EXPECT_TRUE(listed(a.pid, "platform_process_helper"));
    EXPECT_TRUE(listed(b.pid, "platform_process_helper"));
    EXPECT_TRUE(processRunning(a.pid));

    // Ended but not yet collected by its parent: no longer running, no longer named.
    ASSERT_TRUE(endProcess(a.pid));
    a.waitEnded();
    EXPECT_FALSE(processRunning(a.pid));
    EXPECT_TRUE(WIFSIGNALED(a.wait()));
    EXPECT_FALSE(processRunning(a.pid));
}

// An older instance whose executable was replaced by an update keeps its name.
TEST(ProcessesTest, InstanceWhoseExecutableWasReplacedKeepsItsName)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("PairlineBind");
    ASSERT_TRUE(QFile::copy(kHelper, copy));
    Child old({"wait"}, copy);
    ASSERT_TRUE(old.ready);
    ASSERT_TRUE(QFile::remove(copy));
    EXPECT_TRUE(listed(old.pid, "PairlineBind"));
}

// The instances of one executable file: the running copies of it, one whose file
// was removed since it started, and never a process of another file.
TEST(ProcessesTest, ProcessesOfOneExecutable)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("PairlineBind");
    ASSERT_TRUE(QFile::copy(kHelper, copy));
    const QString resolved = QFileInfo(copy).canonicalFilePath();
    Child a({"wait"}, copy), b({"wait"}, copy), other({"wait"});
    ASSERT_TRUE(a.ready && b.ready && other.ready);
    auto pidsOf = [](const QString& path) {
        std::set<std::int64_t> pids;
        for (const ProcessOfFile& p : processesOfExecutable(path)) {
            EXPECT_EQ(p.userId, ownUserId());
            pids.insert(p.pid);
        }
        return pids;
    };
    EXPECT_EQ(pidsOf(resolved), (std::set<std::int64_t>{a.pid, b.pid}));
    ASSERT_TRUE(QFile::remove(copy));
    EXPECT_EQ(pidsOf(resolved), (std::set<std::int64_t>{a.pid, b.pid}));
    EXPECT_TRUE(pidsOf(resolved + "x").empty());
    EXPECT_TRUE(pidsOf(QString()).empty());
}

TEST(ProcessesTest, AskedToCloseAnInstanceSavesAndExits)
{
    QTemporaryDir dir;
    const QString saved = dir.filePath("saved");
    Child child({"close-handler", saved.toStdString()});
    ASSERT_TRUE(child.ready);
    ASSERT_TRUE(requestProcessClose(child.pid));
    const int status = child.wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "saved");
}

TEST(ProcessesTest, CloseProcessEndsOneThatDoesNotCloseWithinTheGrace)
{
    {
        // On virtual time the grace passes at once; the child ignores the request.
        VirtualClock clock;
        ScopedClock use(clock);
        Child stubborn({"ignore-term"});
        ASSERT_TRUE(stubborn.ready);
        EXPECT_EQ(closeProcess(stubborn.pid, 3000), CloseOutcome::Ended);
        EXPECT_GE(clock.now(), 3000u);
        const int status = stubborn.wait();
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }
    {
        // One that closes in order is left to do so (the wait ends as it exits).
        QTemporaryDir dir;
        Child polite({"close-handler", dir.filePath("saved").toStdString()});
        ASSERT_TRUE(polite.ready);
        EXPECT_EQ(closeProcess(polite.pid, 30000), CloseOutcome::Closed);
        const int status = polite.wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // No such process; and IDs that would address process groups are refused.
    Child gone({"wait"});
    const pid_t pid = gone.pid;
    ::kill(pid, SIGKILL);
    gone.wait();
    EXPECT_EQ(closeProcess(pid, 100), CloseOutcome::Failed);
    EXPECT_FALSE(processRunning(0));
    EXPECT_FALSE(processRunning(-1));
}

// Closing goes through a handle on the process: a process that is not the one
// asked for (the check fails, as it does for a process ID given to another
// program) gets no signal at all.
TEST(ProcessesTest, CloseProcessSignalsOnlyTheProcessItChecked)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("PairlineBind");
    ASSERT_TRUE(QFile::copy(kHelper, copy));
    Child child({"ignore-term"}, copy);
    ASSERT_TRUE(child.ready);
    const pid_t pid = child.pid;
    EXPECT_EQ(executablePathOf(pid), copy);
    EXPECT_EQ(userOf(child.pid), ownUserId());
    EXPECT_EQ(closeProcess(child.pid, 100, [](std::int64_t) { return false; }), CloseOutcome::Failed);
    EXPECT_TRUE(processRunning(child.pid));
    std::int64_t checked = 0;
    EXPECT_EQ(closeProcess(child.pid, 100, [&](std::int64_t pid) {
                  checked = pid;
                  return executablePathOf(pid) == copy;
              }),
              CloseOutcome::Ended);
    EXPECT_EQ(checked, child.pid);
    const int status = child.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(ownExecutablePath(), executablePathOf(ownProcessId()));
}

TEST(ProcessesTest, CloseRequestHandlerRunsOnTheEventLoopAndRestoresTheAction)
{
    struct sigaction before {};
    ::sigaction(SIGTERM, nullptr, &before);
    int calls = 0;
    {
        CloseRequestHandler handler([&] { ++calls; });
        ASSERT_TRUE(handler.installed());
        CloseRequestHandler second([&] { calls += 100; });
        EXPECT_FALSE(second.installed());

        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_EQ(calls, 0); // nothing runs inside the signal handler
        // Bounded only for a broken build; the pipe is readable already.
        const QDeadlineTimer limit(10000);
        while (calls == 0 && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 1); // two requests in one burst close once
    }
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

} // namespace
