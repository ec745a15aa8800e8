#pragma once
// PairlineStd as a station runs it, for the tests on a virtual X display: the
// program started from a copy of its own (the single-instance rule ends older
// instances of the same executable only), on its simulated receiver, driven by
// lines on its standard input (sim/SimulatorControl.h) and read back from the
// simulator's transcript.

#include "console/ComponentText.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace testsupport {

// Pixels of the lamp face colour, lime: a lit lamp shows about 150.
inline int limePixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) == 0x00FF00;
    return n;
}

// What the X window shows now.
inline QImage grab(unsigned long window)
{
    return QGuiApplication::primaryScreen()->grabWindow(static_cast<WId>(window)).toImage();
}

// A line's numbering so far in the settings file a program starts on: serial
// numbers on for both devices from 500 (receiver) and 900 (transmitter), RFIDs
// from the two starts, incrementing or random. False when it cannot be written.
inline bool writeLineNumbering(const QString& ini, int rxRfidStart, int txRfidStart, bool randomRfids = false)
{
    console::RegisterClass<TProdSN>();
    console::RegisterClass<TProdRFID>();
    platform::IniFile file(ini);
    bool written = true;
    const std::pair<const char*, qint64> serials[] = {{"RXSNINFO", 500}, {"TXSNINFO", 900}};
    for (const auto& [key, start] : serials) {
        const auto sn = TProdSN::Create(numbering::Build::Standard);
        sn->SetIsSN(true);
        sn->SetIncInitSN(start);
        written = written && file.writeString("TX", key, console::ComponentTextToIniValue(console::ComponentToText(*sn)));
    }
    const std::pair<const char*, int> rfids[] = {{"RXRFIDINFO", rxRfidStart}, {"TXRFIDINFO", txRfidStart}};
    for (const auto& [key, start] : rfids) {
        TProdRFID rfid;
        rfid.SetIsRandom(randomRfids);
        rfid.SetIncInitRFID(start);
        written = written && file.writeString("TX", key, console::ComponentTextToIniValue(console::ComponentToText(rfid)));
    }
    return written;
}

class StdProgram {
public:
    // Runs in workDir, or in a folder of its own when none is given; the
    // transcript goes to transcriptFile (appended), or to a file of its own.
    explicit StdProgram(const QStringList& arguments = {}, const QString& workDir = {},
                        const QString& transcriptFile = {})
    {
        const QString cwd = workDir.isEmpty() ? dir.path() : workDir;
        exe = dir.filePath(QStringLiteral("PairlineStd_x11_%1").arg(QCoreApplication::applicationPid()));
        transcript = transcriptFile.isEmpty() ? dir.filePath(QStringLiteral("transcript.txt")) : transcriptFile;
        copied = QFile::copy(QStringLiteral(PAIRLINE_STD_EXE), exe);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PAIRLINE_HID"), QStringLiteral("sim"));
        env.insert(QStringLiteral("PAIRLINE_SIM_CONTROL"), QStringLiteral("stdin"));
        env.insert(QStringLiteral("PAIRLINE_SIM_TRANSCRIPT"), transcript);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(cwd);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (copied)
            process.start(exe, arguments);
    }
    ~StdProgram()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(5000)) {
                process.kill();
                process.waitForFinished(5000);
            }
        }
    }
    QString transcriptText() const
    {
        QFile f(transcript);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    void say(const char* line)
    {
        process.write(line);
        process.write("\n");
        process.waitForBytesWritten(2000);
    }
    // A crash or a power cut: the program ends at once, saving nothing.
    void killHard()
    {
        process.kill();
        process.waitForFinished(10000);
    }
    bool running() const { return process.state() != QProcess::NotRunning; }

    QTemporaryDir dir;
    QString exe;
    QString transcript;
    bool copied = false;
    QProcess process;
};

} // namespace testsupport
