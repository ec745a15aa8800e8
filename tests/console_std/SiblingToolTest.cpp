#include "platform/SiblingTool.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Children of this process that ended and were never collected.
int zombieChildren()
{
    int zombies = 0;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return 0;
    while (const dirent* e = ::readdir(proc)) {
        std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        const auto close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        long ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &ppid) == 2 && ppid == ::getpid() && state == 'Z')
            ++zombies;
    }
    ::closedir(proc);
    return zombies;
}

// Threads of this process.
int threads()
{
    int n = 0;
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return -1;
    while (const dirent* e = ::readdir(tasks))
        n += e->d_name[0] != '.';
    ::closedir(tasks);
    return n;
}

// Waits up to 5 s, the program's event loop running meanwhile.
bool waitUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 500; ++i) {
        QCoreApplication::processEvents();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool waitFor(const std::string& file)
{
    return waitUntil([&file] { return std::ifstream(file).good(); });
}

// A tool of that name in dir that runs until it is ended; it adds its process ID
// to the file "pids" first.
std::string toolThatNeverEnds(const QTemporaryDir& dir)
{
    const std::string tool = dir.filePath("ZEPH_RF_auto.exe").toStdString();
    std::ofstream(tool) << "#!/bin/sh\necho $$ >> '" << dir.filePath("pids").toStdString() << "'\nexec sleep 600\n";
    ::chmod(tool.c_str(), 0700);
    return tool;
}

std::vector<pid_t> startedPids(const QTemporaryDir& dir)
{
    std::vector<pid_t> pids;
    std::ifstream in(dir.filePath("pids").toStdString());
    for (long pid; in >> pid;)
        pids.push_back(static_cast<pid_t>(pid));
    return pids;
}

TEST(SiblingTool, StartsTheFileDirectlyWithoutArguments)
{
    QTemporaryDir dir;
    const std::string tool = dir.filePath("ZEPH_RF_auto.exe").toStdString();
    const std::string marker = dir.filePath("ran").toStdString();
    {
        std::ofstream script(tool);
        // Records its argument count; a shell would have been given none of this.
        script << "#!/bin/sh\necho $# > '" << marker << ".tmp'\nmv '" << marker << ".tmp' '" << marker << "'\n";
    }
    ::chmod(tool.c_str(), 0700);
    EXPECT_TRUE(platform::startSiblingTool(tool));
    ASSERT_TRUE(waitFor(marker));
    std::ifstream in(marker);
    std::string args;
    std::getline(in, args);
    EXPECT_EQ(args, "0");
    // Collected when it ends: no zombie is left behind.
    EXPECT_TRUE(waitUntil([] { return zombieChildren() == 0; }));
    EXPECT_EQ(platform::siblingToolsRunning(), 0);
}

// Tools that never end cost the program no thread each; ended, each is
// collected by the event loop, while a child the program started otherwise is
// left for its owner to collect, with its exit status.
TEST(SiblingTool, ToolsThatRunOnHoldNoThreadAndOnlyTheyAreCollected)
{
    constexpr int kTools = 24;
    QTemporaryDir dir;
    const std::string tool = toolThatNeverEnds(dir);
    const int threadsBefore = threads();
    for (int i = 0; i < kTools; ++i)
        ASSERT_TRUE(platform::startSiblingTool(tool));
    ASSERT_TRUE(waitUntil([&dir] { return startedPids(dir).size() == kTools; }));
    EXPECT_EQ(threads(), threadsBefore);
    EXPECT_EQ(platform::siblingToolsRunning(), kTools);

    // Another child of the program, started and ended on its own.
    char sh[] = "/bin/sh", dashC[] = "-c", exit7[] = "exit 7";
    char* argv[] = {sh, dashC, exit7, nullptr};
    pid_t other = 0;
    ASSERT_EQ(::posix_spawn(&other, "/bin/sh", nullptr, nullptr, argv, environ), 0);

    for (pid_t pid : startedPids(dir))
        ::kill(pid, SIGTERM);
    // The event loop alone collects them.
    EXPECT_TRUE(waitUntil([] { return zombieChildren() == 1; })) << zombieChildren();
    EXPECT_EQ(platform::siblingToolsRunning(), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_EQ(zombieChildren(), 0);
    EXPECT_EQ(threads(), threadsBefore);
}

TEST(SiblingTool, MissingOrNotExecutableStartsNothing)
{
    QTemporaryDir dir;
    const std::string plain = dir.filePath("ZEPH_RF_auto.exe").toStdString();
    std::ofstream(plain) << "#!/bin/sh\ntouch '" << dir.filePath("ran").toStdString() << "'\n";
    ::chmod(plain.c_str(), 0600);
    EXPECT_FALSE(platform::startSiblingTool(plain));
    EXPECT_FALSE(platform::startSiblingTool(dir.filePath("missing.exe").toStdString()));
    EXPECT_FALSE(platform::startSiblingTool(dir.path().toStdString())); // a folder
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::ifstream(dir.filePath("ran").toStdString()).good());
}

} // namespace
