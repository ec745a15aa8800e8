#pragma once
// PairlineBind as a station runs it, for the tests on a virtual X display: a copy
// of the program (the single-instance rule ends older instances of the same
// executable file only) working in a station folder, on its simulated receiver,
// whose transcript the test reads.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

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

// A station folder for one test: a copy of the program in a folder of its own,
// named after the test and the test process (the single-instance rule ends older
// instances of the same executable file only, so no other test's program and no
// other test run's is touched, and a process list tells them apart), the
// transcript's path and a "TX.ini" holding ini.
struct BindStation {
    QTemporaryDir dir;
    QString exe;
    QString transcript;
    bool ready = false;

    BindStation(const QString& name, const QByteArray& ini)
        : exe(dir.filePath(QStringLiteral("%1_%2").arg(name).arg(QCoreApplication::applicationPid())))
        , transcript(dir.filePath("transcript.log"))
    {
        QFile f(dir.filePath("TX.ini"));
        ready = dir.isValid() && QFile::copy(QStringLiteral(PAIRLINE_BIND_EXE), exe) && f.open(QIODevice::WriteOnly)
                && f.write(ini) == ini.size();
    }
    bool start(QProcess& program, bool controlled = false) const
    {
        return startBindProgram(program, exe, dir.path(), transcript, controlled);
    }
};

} // namespace testsupport
