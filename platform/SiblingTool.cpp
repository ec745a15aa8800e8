#include "platform/SiblingTool.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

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
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace platform
