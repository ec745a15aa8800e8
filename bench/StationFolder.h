#pragma once
// What a program's main window needs around it in a run benchmark, as a station
// has it: a folder of its own, the current directory while the station lives,
// holding the product's settings file "TX.ini", and the simulated receiver as the
// HID transport. Made after the clock the station runs on is installed, before
// the window.

#include "platform/HidTransport.h"
#include "sim/SimulatedReceiver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace bench {

class StationFolder {
public:
    explicit StationFolder(const char* settings) : previousDir_(QDir::currentPath())
    {
        platform::setHidTransport(&rx);
        rx.transcript().setKeepEntries(false);
        QDir::setCurrent(dir_.path());
        QFile file(QStringLiteral("TX.ini"));
        if (file.open(QIODevice::WriteOnly))
            file.write(settings);
    }
    ~StationFolder()
    {
        QDir::setCurrent(previousDir_);
        platform::setHidTransport(nullptr);
    }
    StationFolder(const StationFolder&) = delete;
    StationFolder& operator=(const StationFolder&) = delete;

    sim::SimulatedReceiver rx;

private:
    QTemporaryDir dir_;
    QString previousDir_;
};

// Shows a main window as the program does and waits until it is painted.
inline void showPainted(QWidget& window)
{
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
}

} // namespace bench
