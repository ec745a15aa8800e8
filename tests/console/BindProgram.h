#pragma once
// PairlineBind as a station runs it, for the tests on a virtual X display: a copy
// of the program (the single-instance rule ends older instances of the same
// executable only) working in a station folder, on its simulated receiver, whose
// transcript the test reads.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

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

} // namespace testsupport
