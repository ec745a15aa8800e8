// A stand-in program for the single-instance rule: it runs until asked to close,
// and then notes that it closed in order (where the real program saves its
// settings). Arguments: <note file> [--stubborn] [--rule]
//   --stubborn  ignores requests to close, so only ending it stops it
//   --rule      applies the single-instance rule at start, with a short grace
#include "console/SingleInstance.h"
#include "platform/CloseRequestHandler.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString note = QString::fromLocal8Bit(argv[1]);
    bool stubborn = false;
    bool rule = false;
    for (int i = 2; i < argc; ++i) {
        stubborn = stubborn || std::strcmp(argv[i], "--stubborn") == 0;
        rule = rule || std::strcmp(argv[i], "--rule") == 0;
    }
    std::unique_ptr<platform::CloseRequestHandler> closeRequests;
    if (stubborn) {
        std::signal(SIGTERM, SIG_IGN);
    } else {
        closeRequests = std::make_unique<platform::CloseRequestHandler>([&note] {
            QFile f(note);
            if (f.open(QIODevice::WriteOnly))
                f.write("closed in order\n");
            QCoreApplication::quit();
        });
    }
    if (rule) {
        QString name;
        console::GetOwnExeName(name);
        std::printf("ended %d\n", console::KillOtherInstances(name, 500));
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
