#pragma once
// A fuzz target's folder for the files it writes, in /dev/shm (or /tmp), that
// goes when the target's process ends, however it ends. A normal end (the run's
// time is up, its runs are done) runs the exit handlers, one of which removes
// it. libFuzzer ends a run that found a crash, timed out or got a signal with
// _Exit, which runs none: for those a watcher process, started here, waits until
// the target's end closes the pipe it holds, and then removes the folder. Only
// a watcher that is killed itself leaves the folder behind.

#include <QByteArray>
#include <QDir>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace fuzzsupport {

// A new folder named name followed by "_" and six random characters.
inline QString scratchFolder(const char* name)
{
    static QByteArray folder;
    folder = (QDir(QStringLiteral("/dev/shm")).exists() ? "/dev/shm/" : "/tmp/") + QByteArray(name) + "_XXXXXX";
    if (!::mkdtemp(folder.data()))
        std::abort();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder.constData(), ignored);
    });
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        std::abort();
    char rm[] = "/bin/rm";
    char options[] = "-rf";
    char* const argv[] = {rm, options, folder.data(), nullptr};
    const pid_t watcher = ::fork();
    if (watcher < 0)
        std::abort();
    if (watcher == 0) {
        // Only calls that are safe after a fork of a process with threads. A
        // process group of its own, so a Ctrl-C at the terminal ends the target
        // and not its watcher; stdio on /dev/null, so nothing waits for the
        // watcher's copies of the target's output.
        ::setpgid(0, 0);
        ::close(ends[1]);
        const int null = ::open("/dev/null", O_RDWR);
        for (int fd = 0; fd <= 2 && null >= 0; ++fd)
            ::dup2(null, fd);
        char byte;
        ssize_t n;
        do
            n = ::read(ends[0], &byte, 1);
        while (n > 0 || (n < 0 && errno == EINTR));
        ::execv(argv[0], argv);
        ::_exit(1);
    }
    // The write end stays open, and closes with the process.
    ::close(ends[0]);
    return QString::fromLocal8Bit(folder);
}

} // namespace fuzzsupport
