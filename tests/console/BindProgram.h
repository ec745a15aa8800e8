#pragma once
// PairlineBind as a station runs it, for the tests on a virtual X display: a copy
// of the program (the single-instance rule ends older instances of the same
// executable file only) working in a station folder, on its simulated receiver,
// whose transcript the test reads.

#include "XWindows.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace testsupport {

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Starts the copy exe in station with the simulator's reports going to
// transcript; false when it did not start. With controlled, the simulator takes
// control lines from the program's standard input (plug, unplug, ...).
inline bool startBindProgram(QProcess& program, const QString& exe, const QString& station, const QString& transcript,
                             bool controlled = false)
{
    program.setWorkingDirectory(station);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PAIRLINE_HID", "sim");
    if (controlled)
        env.insert("PAIRLINE_SIM_CONTROL", "stdin");
    env.insert("PAIRLINE_SIM_TRANSCRIPT", transcript);
    env.insert("QT_QPA_PLATFORM", "xcb");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(exe, {});
    return program.waitForStarted(10000);
}

// A line for the simulator's control input of a program started controlled.
inline void sayToSimulator(QProcess& program, const char* line)
{
    program.write(line);
    program.write("\n");
    program.waitForBytesWritten(2000);
}

// A station folder for one test: a copy of the program (PairlineBind unless
// another is given) in a folder of its own, named after the test and the test
// process (the single-instance rule ends older instances of the same executable
// file only, so no other test's program and no other test run's is touched, and
// a process list tells them apart), the transcript's path and a "TX.ini"
// holding ini.
struct BindStation {
    QTemporaryDir dir;
    QString exe;
    QString transcript;
    bool ready = false;

    BindStation(const QString& name, const QByteArray& ini, const QString& program = QStringLiteral(PAIRLINE_BIND_EXE))
        : exe(dir.filePath(QStringLiteral("%1_%2").arg(name).arg(QCoreApplication::applicationPid())))
        , transcript(dir.filePath("transcript.log"))
    {
        QFile f(dir.filePath("TX.ini"));
        ready = dir.isValid() && QFile::copy(program, exe) && f.open(QIODevice::WriteOnly)
                && f.write(ini) == ini.size();
    }
    bool start(QProcess& program, bool controlled = false) const
    {
        return startBindProgram(program, exe, dir.path(), transcript, controlled);
    }
};

// Starts the station's program, its simulator taking control lines, and waits
// for its main window: the window, or 0 when it did not start or show in a minute.
inline unsigned long startShown(const BindStation& station, QProcess& program)
{
    if (!station.ready || !station.start(program, true))
        return 0;
    unsigned long window = 0;
    (void)QTest::qWaitFor([&] { return (window = findXWindow(program.processId())) != 0; }, 60000);
    return window;
}

} // namespace testsupport
