#include "platform/SessionBus.h"

#include "ScopedEnv.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A listening unix socket at path, closed with the object.
class SocketFile {
public:
    explicit SocketFile(const std::string& path)
    {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        path.copy(a.sun_path, sizeof a.sun_path - 1);
        ok_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~SocketFile()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    bool ok() const { return ok_; }

private:
    int fd_ = -1;
    bool ok_ = false;
};

} // namespace

// Without an address the D-Bus library would search for a bus by forking a helper
// while the windows are built; the warm-up only runs where no search is needed.
TEST(SessionBusWarmUp, RunsOnlyWhereTheBusAddressIsKnownWithoutASearch)
{
    QTemporaryDir withSocket, withFile, empty;
    ASSERT_TRUE(withSocket.isValid() && withFile.isValid() && empty.isValid());
    const SocketFile bus(withSocket.filePath(QStringLiteral("bus")).toStdString());
    ASSERT_TRUE(bus.ok());
    std::ofstream(withFile.filePath(QStringLiteral("bus")).toStdString()) << "not a socket";

    const std::string socketDir = withSocket.path().toStdString();
    const std::string fileDir = withFile.path().toStdString();
    const std::string emptyDir = empty.path().toStdString();
    struct Case {
        const char* address;
        const char* runtimeDir;
        bool known;
    } cases[] = {
        {"unix:path=/run/user/1000/bus", nullptr, true},
        {"unix:path=/nowhere", emptyDir.c_str(), true}, // an address is taken as it is
        {"", socketDir.c_str(), true},                   // the user's bus socket
        {nullptr, socketDir.c_str(), true},
        {nullptr, fileDir.c_str(), false},               // "bus" that is no socket
        {nullptr, emptyDir.c_str(), false},
        {nullptr, "", false},
        {nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.address ? c.address : "(unset)") << " / "
                                        << (c.runtimeDir ? c.runtimeDir : "(unset)"));
        testsupport::ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", c.address);
        testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtimeDir);
        EXPECT_EQ(platform::SessionBusWarmUp::addressKnown(), c.known);
    }
}
