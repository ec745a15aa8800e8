#include "platform/SiblingTool.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// True once the child is collected, or is no child of ours any more.
bool collect(pid_t pid)
{
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    return r == pid || (r < 0 && errno == ECHILD);
}

// The started tools still running, each collected by pid alone (never any
// child), from the event loop: woken by the tool's process handle, or, where the
// kernel gives none, by one timer that looks at them all.
class ToolReaper : public QObject {
public:
    static ToolReaper& instance()
    {
        static QPointer<ToolReaper> reaper;
        if (!reaper)
            reaper = new ToolReaper(QCoreApplication::instance());
        return *reaper;
    }

    void watch(pid_t pid)
    {
        Tool& tool = tools_[pid];
        const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
        if (fd >= 0 && QCoreApplication::instance()) {
            tool.handle = fd;
            tool.ended = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
            QObject::connect(tool.ended.get(), &QSocketNotifier::activated, this, [this, pid] { reap(pid); });
            return;
        }
        if (fd >= 0)
            ::close(fd);
        if (!poll_.isActive())
            poll_.start();
    }

    int running()
    {
        // Without an event loop running, the tools are looked at here.
        for (auto it = tools_.begin(); it != tools_.end();)
            it = collect(it->first) ? forget(it) : std::next(it);
        return static_cast<int>(tools_.size());
    }

    ~ToolReaper() override
    {
        for (auto it = tools_.begin(); it != tools_.end();)
            it = forget(it);
    }

private:
    struct Tool {
        int handle = -1;
        std::unique_ptr<QSocketNotifier> ended;
    };

    explicit ToolReaper(QObject* parent) : QObject(parent)
    {
        poll_.setInterval(1000);
        QObject::connect(&poll_, &QTimer::timeout, this, [this] {
            if (running() == 0)
                poll_.stop();
        });
    }

    void reap(pid_t pid)
    {
        const auto it = tools_.find(pid);
        if (it != tools_.end() && collect(pid))
            forget(it);
    }

    std::map<pid_t, Tool>::iterator forget(std::map<pid_t, Tool>::iterator it)
    {
        if (it->second.ended)
            it->second.ended->setEnabled(false);
        it->second.ended.reset();
        if (it->second.handle >= 0)
            ::close(it->second.handle);
        return tools_.erase(it);
    }

    std::map<pid_t, Tool> tools_;
    QTimer poll_;
};

} // namespace

bool startSiblingTool(const std::filesystem::path& file)
{
    const std::string path = file.string();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) || ::access(path.c_str(), X_OK) != 0) {
        qCWarning(lcPlatform) << "sibling tool" << path.c_str() << "not started: missing or not executable";
        return false;
    }
    std::string argv0 = path;
    char* argv[] = {argv0.data(), nullptr};
    pid_t pid = 0;
    const int result = ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ);
    if (result != 0) {
        qCWarning(lcPlatform) << "sibling tool" << path.c_str() << "not started:" << std::strerror(result);
        return false;
    }
    // The tool runs on its own; only its end is collected.
    ToolReaper::instance().watch(pid);
    return true;
}

int siblingToolsRunning() { return ToolReaper::instance().running(); }

} // namespace platform
