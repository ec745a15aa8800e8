#include "platform/SiblingTool.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <dirent.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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

bool waitFor(const std::string& file)
{
    for (int i = 0; i < 500; ++i) {
        if (std::ifstream(file).good())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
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
    for (int i = 0; i < 200 && zombieChildren() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(zombieChildren(), 0);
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
