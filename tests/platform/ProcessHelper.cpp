// A child process for the process tests. It says "ready" on stdout once set up,
// then waits to be closed:
//   wait               SIGTERM ends it (the default action)
//   ignore-term        SIGTERM is ignored; only SIGKILL ends it
//   close-handler FILE an orderly close writes "saved" to FILE and exits with 0
#include "platform/CloseRequestHandler.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

void sayReady() { [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, "ready\n", 6); }

} // namespace

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "wait";
    if (std::strcmp(mode, "close-handler") == 0 && argc > 2) {
        QCoreApplication app(argc, argv);
        const QString file = QString::fromLocal8Bit(argv[2]);
        platform::CloseRequestHandler handler([&] {
            QFile f(file);
            if (f.open(QIODevice::WriteOnly))
                f.write("saved");
            app.quit();
        });
        if (!handler.installed())
            return 2;
        sayReady();
        return app.exec();
    }
    if (std::strcmp(mode, "ignore-term") == 0)
        std::signal(SIGTERM, SIG_IGN);
    sayReady();
    for (;;)
        ::pause();
}
