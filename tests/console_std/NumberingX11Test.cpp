// No serial number or RFID is handed out twice by PairlineStd itself: the program
// on a virtual X display with its simulator, units run from the X server (Go by
// PageDown at the window) and by a stand-in loader (a program start per unit),
// stopped dead at chosen points and killed, restarted, closed during a run,
// with a read-only, a full and an unreadable settings file, and two programs in
// one folder. What each unit sent to its devices is read from the simulator's
// transcripts, and no RFID may reach two units, no serial number two units but
// for a failed unit's, which goes to the next unit.
#include "SentNumbers.h"
#include "StandInLoader.h"
#include "StdProgram.h"
#include "console/ComponentText.h"
#include "console_std/NumberingStore.h"
#include "numbering/RandomRfidSequence.h"
#include "numbering/RfidBytes.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"
#include "platform/IniFile.h"
#include "tests/console/XWindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using stdtest::Sent;
using testsupport::StdProgram;

// How a unit ends, and where a crash stops the program (a control line of the
// simulator makes it stop there and wait to be killed).
enum class Ending {
    Pass,
    Fail,              // the transmitter stops answering before the link check
    CrashBeforeWrites, // the numbers stored, none written to a device yet
    CrashMidWrites,    // the transmitter's RFID written, the rest not
    CrashInClaimSave,  // in the store of the numbers, before the new file is in place
    CrashInPassSave,   // in the store of the passing unit's serial numbers
    CrashAfterPass,    // passed and stored (in loader mode: PASS handed over); killed then
    CloseDuringRun,    // asked to close (SIGTERM) while its run goes on
    Refused,           // the numbers cannot be stored: the settings file or the disk
};

const char* nameOf(Ending e)
{
    switch (e) {
    case Ending::Pass: return "pass";
    case Ending::Fail: return "fail";
    case Ending::CrashBeforeWrites: return "crash before the writes";
    case Ending::CrashMidWrites: return "crash in the writes";
    case Ending::CrashInClaimSave: return "crash in the numbers' save";
    case Ending::CrashInPassSave: return "crash in the pass's save";
    case Ending::CrashAfterPass: return "crash after the pass";
    case Ending::CloseDuringRun: return "close during the run";
    case Ending::Refused: return "refused";
    }
    return "?";
}

// The control line that makes the program stop at the ending's point, or none.
const char* stopLine(Ending e)
{
    switch (e) {
    case Ending::CrashBeforeWrites: return "stop before 21 1";
    case Ending::CrashMidWrites: return "stop before 21 5";
    // The saves of a unit: its numbers before the writes, then its pass. (The
    // close stores nothing new: everything is stored by then.)
    case Ending::CrashInClaimSave: return "stop in save 1";
    case Ending::CrashInPassSave: return "stop in save 2";
    case Ending::Fail: return "tx off before 0F 1";
    default: return nullptr;
    }
}

bool crashes(Ending e)
{
    return e == Ending::CrashBeforeWrites || e == Ending::CrashMidWrites || e == Ending::CrashInClaimSave
           || e == Ending::CrashInPassSave || e == Ending::CrashAfterPass;
}

bool passes(Ending e) { return e == Ending::Pass || e == Ending::CrashAfterPass || e == Ending::CloseDuringRun; }

bool haveDisplay() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

// A station's folder, its settings file and the transcript its programs append to.
class Line {
public:
    explicit Line(bool randomRfids = false)
    {
        transcript = folder.filePath(QStringLiteral("transcript.txt"));
        EXPECT_TRUE(testsupport::writeLineNumbering(ini(), 0x300101, 0x400101, randomRfids));
    }

    QString ini() const { return folder.filePath(QStringLiteral("TX.ini")); }
    QByteArray iniBytes() const
    {
        QFile f(ini());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Where the transcript ends now: what a unit sent comes after it.
    qint64 mark() const { return QFileInfo(transcript).size(); }
    static QString since(const QString& file, qint64 from)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly) || !f.seek(from))
            return {};
        return QString::fromLatin1(f.readAll());
    }
    QString since(qint64 from) const { return since(transcript, from); }
    bool waitFor(qint64 from, const QString& text, int ms = 30000) const
    {
        return QTest::qWaitFor([&] { return since(from).contains(text); }, ms);
    }
    static Sent sentSince(const QString& file, qint64 from)
    {
        std::vector<std::vector<std::uint8_t>> sets;
        for (const QString& line : since(file, from).split(QLatin1Char('\n'))) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() < 11 || words[1] != QStringLiteral("set") || words.size() > 11)
                continue; // notes, gets and failed transfers
            std::vector<std::uint8_t> bytes;
            for (int i = 2; i < 11; ++i)
                bytes.push_back(static_cast<std::uint8_t>(words[i].toUInt(nullptr, 16)));
            sets.push_back(bytes);
        }
        return stdtest::sentIn(sets);
    }
    Sent sentSince(qint64 from) const { return sentSince(transcript, from); }

    // The incrementing part of the transmitter serial number stored as used.
    qint64 storedTxSerial() const
    {
        const QString value = platform::IniFile(ini()).readString("TX", "TXSNINFO", "");
        const auto sn = console::TextToComponent<TProdSN>(console::IniValueToComponentText(value));
        return sn ? sn->IncCurrentSN() : -1;
    }

    QTemporaryDir folder;
    QString transcript;
    std::vector<Sent> units;
};

// The last two bytes of a transmitter serial number as sentIn gives it: its
// incrementing part.
qint64 incrementOf(const std::string& serial)
{
    const QStringList bytes = QString::fromStdString(serial).split(QLatin1Char('.'), Qt::SkipEmptyParts);
    return bytes.size() == 6 ? bytes[4].toInt() * 256 + bytes[5].toInt() : -1;
}

// The program at its window, started by hand: units one after another, each by
// PageDown, each with a new receiver.
class WindowStation {
public:
    explicit WindowStation(Line& line) : line_(line) { start(); }

    void start()
    {
        program_ = std::make_unique<StdProgram>(QStringList{}, line_.folder.path(), line_.transcript);
        ASSERT_TRUE(program_->copied);
        ASSERT_TRUE(program_->process.waitForStarted(10000));
        const long pid = static_cast<long>(program_->process.processId());
        ASSERT_TRUE(QTest::qWaitFor([&] { return (window_ = testsupport::findXWindow(pid)) != 0; }, 30000));
        // Shown and activated: the settings may be written from now on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return testsupport::focusXWindow(window_); }, 20000));
    }

    // The operator closes the program and starts it again.
    void restart()
    {
        program_.reset();
        start();
    }

    // control: a line for the simulator before the unit (a full disk).
    void unit(Ending e, const char* control = nullptr)
    {
        SCOPED_TRACE(nameOf(e));
        // The receiver connected and the transmitter answering: both lamps lit.
        ASSERT_TRUE(QTest::qWaitFor([&] { return testsupport::limePixels(testsupport::grab(window_)) >= 300; },
                                    30000));
        const qint64 from = line_.mark();
        for (const char* say : {stopLine(e), control}) {
            if (!say)
                continue;
            program_->say(say);
            ASSERT_TRUE(line_.waitFor(from, QStringLiteral("control: %1").arg(QLatin1String(say))));
        }
        ASSERT_TRUE(testsupport::sendXKey(window_, testsupport::pageDownKeysym()));
        if (crashes(e) && e != Ending::CrashAfterPass) {
            ASSERT_TRUE(line_.waitFor(from, QStringLiteral(" stopped "))) << line_.since(from).toStdString();
            program_->killHard();
        } else if (e == Ending::CloseDuringRun) {
            // Asked to close once the transmitter's first byte went out.
            ASSERT_TRUE(line_.waitFor(from, QStringLiteral(" set 01 21 AA ")));
            program_->process.terminate();
            ASSERT_TRUE(program_->process.waitForFinished(60000));
            EXPECT_EQ(program_->process.exitCode(), 0);
        } else if (e != Ending::Refused) {
            // The run ends by forgetting the receiver: both lamps go out.
            ASSERT_TRUE(QTest::qWaitFor([&] { return testsupport::limePixels(testsupport::grab(window_)) == 0; },
                                        60000));
        }
        if (e == Ending::Refused) {
            // The operator is told why, in a dialog over the window, and closes it.
            const long pid = static_cast<long>(program_->process.processId());
            unsigned long dialog = 0;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = testsupport::findOtherXWindow(pid, window_)) != 0; },
                                        20000));
            testsupport::grab(dialog).save(QStringLiteral("pairline_std_numbers_not_stored.png"));
            ASSERT_TRUE(testsupport::sendXKey(dialog, testsupport::returnKeysym()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return testsupport::findOtherXWindow(pid, window_) == 0; }, 20000));
            // Nothing was sent to the unit: it keeps its receiver, both lamps lit.
            EXPECT_GE(testsupport::limePixels(testsupport::grab(window_)), 300);
        }
        if (e == Ending::CrashAfterPass)
            program_->killHard();
        record(from, e);
        if (!program_->running()) {
            start();
            return;
        }
        // A refused unit keeps its receiver: the next unit is the same one, run
        // once the cause is mended.
        if (e == Ending::Refused)
            return;
        if (e == Ending::Fail)
            program_->say("tx on");
        program_->say("replug");
    }

    StdProgram& program() { return *program_; }
    unsigned long window() const { return window_; }

private:
    void record(qint64 from, Ending e)
    {
        Sent s = line_.sentSince(from);
        s.how = nameOf(e);
        s.passed = passes(e);
        s.failed = e == Ending::Fail;
        // A passing unit's serial number is stored as used; a failing one's not.
        if (s.txSerial && e != Ending::CrashMidWrites && e != Ending::CrashInPassSave) {
            EXPECT_EQ(line_.storedTxSerial() == incrementOf(*s.txSerial), s.passed) << *s.txSerial;
        }
        if (e == Ending::Refused) {
            EXPECT_FALSE(s.txRfid || s.rxRfid || s.txSerial || s.rxSerial);
        }
        line_.units.push_back(s);
    }

    Line& line_;
    std::unique_ptr<StdProgram> program_;
    unsigned long window_ = 0;
};

// One program start per unit, by the loader, whose title takes the verdict: the
// answer. control: a line for the simulator before the unit (a full disk).
std::string loaderUnit(Line& line, Ending e, const char* control = nullptr)
{
    SCOPED_TRACE(nameOf(e));
    testsupport::StandInLoader loader;
    EXPECT_TRUE(loader.open());
    const qint64 from = line.mark();
    StdProgram p({QStringLiteral("LOADER")}, line.folder.path(), line.transcript);
    EXPECT_TRUE(p.copied && p.process.waitForStarted(10000));
    const long pid = static_cast<long>(p.process.processId());
    unsigned long window = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (window = testsupport::findXWindow(pid)) != 0; }, 30000));
    for (const char* say : {stopLine(e), control}) {
        if (!say)
            continue;
        p.say(say);
        EXPECT_TRUE(line.waitFor(from, QStringLiteral("control: %1").arg(QLatin1String(say))));
    }
    // The window shows: the run starts by itself once the transmitter answers.
    EXPECT_TRUE(QTest::qWaitFor([&] { return testsupport::focusXWindow(window); }, 20000));
    if (e == Ending::CrashAfterPass) {
        // Killed once the loader has the verdict, if it has not ended by then.
        EXPECT_TRUE(QTest::qWaitFor([&] { return loader.title() == "PASS"; }, 60000));
        p.killHard();
    } else if (crashes(e)) {
        EXPECT_TRUE(line.waitFor(from, QStringLiteral(" stopped "), 60000)) << line.since(from).toStdString();
        p.killHard();
    } else {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !p.running(); }, 60000)) << line.since(from).toStdString();
        EXPECT_EQ(p.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.process.exitCode(), 0);
    }
    Sent s = line.sentSince(from);
    s.how = nameOf(e);
    s.passed = passes(e);
    s.failed = e == Ending::Fail;
    line.units.push_back(s);
    return loader.title().value_or("");
}

TEST(NumberingX11, WindowUnitsWithCrashesRestartsAndFailedSaves)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display";
    Line line;
    WindowStation station(line);
    for (Ending e : {Ending::Pass, Ending::Pass, Ending::CrashBeforeWrites, Ending::Pass, Ending::Fail})
        station.unit(e);
    // A failed unit, then a restart: the next unit gets its serial numbers.
    station.restart();
    station.unit(Ending::Pass);
    for (Ending e : {Ending::CrashMidWrites, Ending::Pass, Ending::CrashInClaimSave, Ending::Pass,
                     Ending::CrashInPassSave, Ending::Pass, Ending::CrashAfterPass, Ending::Pass,
                     Ending::CloseDuringRun, Ending::Pass})
        station.unit(e);
    // A full disk, then a read-only settings file: the unit fails and says why,
    // and passes once the cause is mended.
    station.unit(Ending::Refused, "disk full");
    station.program().say("disk ok");
    station.unit(Ending::Pass);
    ASSERT_TRUE(QFile::setPermissions(line.ini(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    station.unit(Ending::Refused);
    ASSERT_TRUE(QFile::setPermissions(line.ini(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    station.unit(Ending::Pass);

    stdtest::expectNothingRepeats(line.units);
    const auto& u = line.units;
    ASSERT_GE(u.size(), 7u);
    // The failed unit's serial numbers went to the unit after the restart.
    EXPECT_EQ(u[5].txSerial, u[4].txSerial);
    EXPECT_EQ(u[5].rxSerial, u[4].rxSerial);
    // Every unit that got as far wrote its numbers: the checks saw them.
    for (const Sent& s : u) {
        const bool before = s.how == nameOf(Ending::CrashBeforeWrites) || s.how == nameOf(Ending::CrashInClaimSave)
                            || s.how == nameOf(Ending::Refused);
        EXPECT_EQ(s.txRfid.has_value(), !before) << s.how;
    }
}

TEST(NumberingX11, LoaderStartsWithCrashesFailuresAndUnreadableSettings)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display";
    Line line;
    EXPECT_EQ(loaderUnit(line, Ending::Pass), "PASS");
    EXPECT_EQ(loaderUnit(line, Ending::Pass), "PASS");
    for (Ending e : {Ending::CrashBeforeWrites, Ending::CrashMidWrites, Ending::CrashInClaimSave,
                     Ending::CrashInPassSave})
        (void)loaderUnit(line, e);
    EXPECT_EQ(loaderUnit(line, Ending::CrashAfterPass), "PASS");
    EXPECT_EQ(loaderUnit(line, Ending::Fail), "FAIL");
    EXPECT_EQ(loaderUnit(line, Ending::Pass), "PASS");
    // A read-only settings file and a full disk: FAIL, nothing written.
    ASSERT_TRUE(QFile::setPermissions(line.ini(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    EXPECT_EQ(loaderUnit(line, Ending::Refused), "FAIL");
    ASSERT_TRUE(QFile::setPermissions(line.ini(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(loaderUnit(line, Ending::Refused, "disk full"), "FAIL");
    EXPECT_EQ(loaderUnit(line, Ending::Pass), "PASS");

    // Settings whose numbering cannot be read or used: no unit runs, and the file
    // stays as it is.
    const QByteArray good = line.iniBytes();
    const auto rewrite = [&](const QByteArray& content) {
        QFile f(line.ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    };
    const auto withKey = [&](const char* key, const char* value) {
        rewrite(good);
        EXPECT_TRUE(platform::IniFile(line.ini()).writeString("TX", key, QString::fromLatin1(value)));
        return line.iniBytes();
    };
    const struct {
        const char* what;
        QByteArray content; // empty: "TX.ini" is a folder
    } unusable[] = {
        {"an unreadable file", {}},
        {"an unreadable generator key", QByteArray(good).replace("TXRFIDINFO=object TProdRFID;",
                                                                 "TXRFIDINFO=object TProdRFID;  IncInitRFID = ;")},
        {"counted RFIDs that cannot be read", withKey("RFIDCOUNTED", "30010G")},
        {"a claim past 64 bits", withKey("TXSNCLAIM", "9223372036854775808")},
        {"a claim at the top of 64 bits", withKey("TXSNCLAIM", "9223372036854775807")},
    };
    for (const auto& u : unusable) {
        SCOPED_TRACE(u.what);
        ASSERT_NE(u.content, good);
        QFile::remove(line.ini());
        if (u.content.isEmpty())
            ASSERT_TRUE(QDir(line.folder.path()).mkdir(QStringLiteral("TX.ini")));
        else
            rewrite(u.content);
        const qint64 from = line.mark();
        EXPECT_EQ(loaderUnit(line, Ending::Refused), "FAIL");
        EXPECT_FALSE(line.since(from).contains(QStringLiteral(" set 01 21 ")));
        EXPECT_FALSE(line.since(from).contains(QStringLiteral(" set 01 07 ")));
        if (u.content.isEmpty())
            EXPECT_TRUE(QFileInfo(line.ini()).isDir());
        else
            EXPECT_EQ(line.iniBytes(), u.content);
        EXPECT_TRUE(QDir(line.folder.path()).entryList({QStringLiteral("TX.ini.*")}).isEmpty());
        QDir(line.folder.path()).rmdir(QStringLiteral("TX.ini"));
        QFile::remove(line.ini());
    }
    rewrite(good);
    EXPECT_EQ(loaderUnit(line, Ending::Pass), "PASS");

    stdtest::expectNothingRepeats(line.units);
    const auto& u = line.units;
    ASSERT_GE(u.size(), 9u);
    EXPECT_EQ(u[8].txSerial, u[7].txSerial); // after the failed unit
    EXPECT_EQ(u[8].rxSerial, u[7].rxSerial);
}

// Random RFIDs, one program start per unit: every start goes on in the sequence
// the earlier ones stored.
TEST(NumberingX11, RandomRfidsOverLoaderStartsContinueOneSequence)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display";
    Line line(true);
    std::uint32_t drawn = 0;
    std::uint64_t seed = 0;
    for (int start = 0; start < 4; ++start) {
        EXPECT_EQ(loaderUnit(line, Ending::Pass), "PASS");
        const auto place = numbering::RandomRfidSequence::fromText(
            platform::IniFile(line.ini()).readString("TX", console_std::numberingkey::RandomSequence, "").toStdString());
        ASSERT_TRUE(place) << start;
        if (start > 0) {
            EXPECT_EQ(place->seed(), seed);
        }
        EXPECT_GE(place->drawn(), drawn + 2);
        seed = place->seed();
        drawn = place->drawn();
    }
    stdtest::expectNothingRepeats(line.units);
}

// Two programs started by the loader at once in one folder, three times.
TEST(NumberingX11, TwoProgramsInOneFolder)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display";
    Line line;
    std::vector<Sent> units;
    for (int round = 0; round < 3; ++round) {
        testsupport::StandInLoader loader;
        ASSERT_TRUE(loader.open());
        std::vector<std::unique_ptr<StdProgram>> programs;
        std::vector<QString> transcripts;
        for (int i = 0; i < 2; ++i) {
            transcripts.push_back(line.folder.filePath(QStringLiteral("transcript-%1-%2.txt").arg(round).arg(i)));
            programs.push_back(
                std::make_unique<StdProgram>(QStringList{QStringLiteral("LOADER")}, line.folder.path(), transcripts[i]));
            ASSERT_TRUE(programs[i]->copied && programs[i]->process.waitForStarted(10000));
        }
        std::vector<unsigned long> windows(2);
        for (int i = 0; i < 2; ++i) {
            const long pid = static_cast<long>(programs[i]->process.processId());
            ASSERT_TRUE(QTest::qWaitFor([&] { return (windows[i] = testsupport::findXWindow(pid)) != 0; }, 30000));
        }
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(QTest::qWaitFor([&] { return testsupport::focusXWindow(windows[i]); }, 20000));
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !programs[i]->running(); }, 60000));
            EXPECT_EQ(programs[i]->process.exitCode(), 0);
            Sent s = Line::sentSince(transcripts[i], 0);
            s.passed = true;
            s.how = "program " + std::to_string(i) + " of round " + std::to_string(round);
            EXPECT_TRUE(s.txRfid && s.txSerial) << s.how;
            units.push_back(s);
        }
        EXPECT_EQ(loader.title(), "PASS");
    }
    stdtest::expectNothingRepeats(units);
}

// A serial-number key as an engineer writes it, with or without byte counts and
// the date word, means at every start what it meant at the first: each loader
// start runs a unit, which gets the serial number the key gives, and a key
// without byte counts (no incrementing part: every unit gets the same number)
// is written back so, its FixSN kept, the same text start after start.
TEST(NumberingX11, SerialKeysMeanAtEveryStartWhatTheyMeantAtTheFirst)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display";
    struct Case {
        const char* what;
        const char* key;
        // The end of the transmitter serial number each start sends: its bytes
        // after the date word, as SentNumbers writes them.
        std::vector<std::string> serials;
        bool countsAndFixKept; // the key written back holds no byte counts, and its FixSN
    } cases[] = {
        {"no byte counts, no date word",
         "object TProdSN;  IsSN = True;  IsDate = False;  FixSN = 66;  IncInitSN = 1;  IsFixAscii = False;end;",
         {".0.0.0.0.", ".0.0.0.0.", ".0.0.0.0."}, true},
        {"no byte counts, the date word",
         "object TProdSN;  IsSN = True;  IsDate = True;  FixSN = 66;  IncInitSN = 1;  IsFixAscii = False;end;",
         {".0.0.0.0.", ".0.0.0.0.", ".0.0.0.0."}, true},
        {"byte counts, no date word",
         "object TProdSN;  IsSN = True;  IsDate = False;  FixSNByteCount = 2;  FixSN = 66;  IncSNByteCount = 4;  "
         "IncInitSN = 1;  IsFixAscii = False;end;",
         {".66.0.0.0.1.", ".66.0.0.0.2.", ".66.0.0.0.3."}, false},
        {"byte counts, the date word",
         "object TProdSN;  IsSN = True;  IsDate = True;  FixSNByteCount = 2;  FixSN = 66;  IncSNByteCount = 2;  "
         "IncInitSN = 1;  IsFixAscii = False;end;",
         {".0.66.0.1.", ".0.66.0.2.", ".0.66.0.3."}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        ASSERT_TRUE(platform::IniFile(line.ini()).writeString("TX", "TXSNINFO", QString::fromLatin1(c.key)));
        QString firstWritten;
        for (std::size_t start = 0; start < c.serials.size(); ++start) {
            EXPECT_EQ(loaderUnit(line, Ending::Pass), "PASS") << start;
            ASSERT_TRUE(line.units.back().txSerial) << start;
            EXPECT_TRUE(line.units.back().txSerial->ends_with(c.serials[start]))
                << start << ": " << *line.units.back().txSerial;
            const QString written = platform::IniFile(line.ini()).readString("TX", "TXSNINFO", "");
            if (!c.countsAndFixKept)
                continue;
            EXPECT_FALSE(written.contains(QStringLiteral("ByteCount"))) << written.toStdString();
            EXPECT_TRUE(written.contains(QStringLiteral("FixSN = 66"))) << written.toStdString();
            if (start == 0)
                firstWritten = written;
            EXPECT_EQ(written.toStdString(), firstWritten.toStdString()) << start;
        }
    }
}

// The station's folder renamed, its settings file moved away, or the folder
// removed while the program runs: the next unit's numbers follow the folder (the
// program works in it, whatever its name), a folder that is gone refuses the
// unit, and a close then still ends the program within a bounded time, with
// nothing that was stored lost.
TEST(NumberingX11, CloseEndsTheProgramAfterItsFolderOrFileWentAway)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display";
    enum class Away { FolderRenamed, FileMoved, FolderRemoved };
    for (const Away away : {Away::FolderRenamed, Away::FileMoved, Away::FolderRemoved}) {
        SCOPED_TRACE(static_cast<int>(away));
        Line line;
        // The transcript lies outside the station, so it outlives the folder.
        QTemporaryDir elsewhere;
        line.transcript = elsewhere.filePath(QStringLiteral("transcript.txt"));
        WindowStation station(line);
        station.unit(Ending::Pass);
        const QByteArray stored = line.iniBytes();
        const QString renamed = line.folder.path() + QStringLiteral("-renamed");
        const QString moved = elsewhere.filePath(QStringLiteral("TX.ini"));
        switch (away) {
        case Away::FolderRenamed:
            ASSERT_TRUE(QDir().rename(line.folder.path(), renamed));
            break;
        case Away::FileMoved:
            ASSERT_TRUE(QFile::rename(line.ini(), moved));
            break;
        case Away::FolderRemoved:
            ASSERT_TRUE(QDir(line.folder.path()).removeRecursively());
            break;
        }
        const unsigned long window = station.window();
        const long pid = static_cast<long>(station.program().process.processId());
        ASSERT_TRUE(QTest::qWaitFor([&] { return testsupport::limePixels(testsupport::grab(window)) >= 300; }, 30000));
        const qint64 from = line.mark();
        ASSERT_TRUE(testsupport::sendXKey(window, testsupport::pageDownKeysym()));
        if (away == Away::FolderRemoved) {
            // Refused, with the reason in a dialog that nobody closes.
            ASSERT_TRUE(QTest::qWaitFor([&] { return testsupport::findOtherXWindow(pid, window) != 0; }, 30000));
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return testsupport::limePixels(testsupport::grab(window)) == 0; },
                                        60000));
        }
        const Sent second = line.sentSince(from);
        QProcess& p = station.program().process;
        p.terminate();
        const bool ended = p.waitForFinished(20000);
        if (away == Away::FolderRenamed) {
            ASSERT_TRUE(QDir().rename(renamed, line.folder.path()));
        }
        EXPECT_TRUE(ended);
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        if (away == Away::FolderRemoved) {
            EXPECT_FALSE(second.txRfid || second.txSerial) << "nothing is written without its numbers stored";
            continue;
        }
        ASSERT_TRUE(second.txSerial && second.txRfid);
        line.units.push_back(second);
        stdtest::expectNothingRepeats(line.units);
        // The unit's numbers went to the settings file in the station's folder.
        EXPECT_EQ(line.storedTxSerial(), incrementOf(*second.txSerial));
        if (away == Away::FileMoved) {
            QFile f(moved);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), stored) << "the moved file is left as it was";
        }
    }
}

// A generator key damaged in the settings file while PairlineStd runs at its
// window: Go refuses the unit and sends it nothing, and neither the refusal nor
// the close that SIGTERM asks for writes over the damaged text.
TEST(NumberingX11, DamagedGeneratorKeyIsLeftAsItIsByTheRefusalAndTheClose)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display";
    const auto lineOf = [](const QString& ini, const char* key) {
        QFile f(ini);
        for (const QByteArray& line : f.open(QIODevice::ReadOnly) ? f.readAll().split('\n') : QList<QByteArray>{})
            if (line.startsWith(QByteArray(key) + '='))
                return line;
        return QByteArray();
    };
    Line line;
    WindowStation station(line);
    station.unit(Ending::Pass);
    ASSERT_TRUE(platform::IniFile(line.ini()).writeString(
        "TX", "RXRFIDINFO", "object TProdRFID;  IsRandom = False;  IncInitRFID = 5308680x;end;"));
    const QByteArray damaged = lineOf(line.ini(), "RXRFIDINFO");
    station.unit(Ending::Refused);
    EXPECT_EQ(lineOf(line.ini(), "RXRFIDINFO"), damaged);
    QProcess& p = station.program().process;
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(lineOf(line.ini(), "RXRFIDINFO"), damaged);
    stdtest::expectNothingRepeats(line.units);
}

// Sets a generator's start in the settings file as an engineer does, by hand.
void setStoredStart(const QString& ini, const char* key, qint64 start)
{
    platform::IniFile file(ini);
    QString value = file.readString("TX", key, "");
    value.replace(QRegularExpression(QStringLiteral("IncInitRFID = -?\\d+")),
                  QStringLiteral("IncInitRFID = %1").arg(start));
    ASSERT_TRUE(file.writeString("TX", key, value));
}

qint64 storedRfidStart(const QString& ini, const char* key)
{
    const QString value = platform::IniFile(ini).readString("TX", key, "");
    const auto match = QRegularExpression(QStringLiteral("IncInitRFID = (-?\\d+)")).match(value);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// Starts set by hand in the settings file, in the lower half of the 24-bit
// range, at its top, in the upper half (the devices see an RFID there as its
// twin in the lower half) and beyond: no two units' devices get one RFID, a
// used-up range refuses the unit, and every start the program stores is the
// next RFID, within 24 bits; a start whose first unit was refused is left as
// written by hand.
TEST(NumberingX11, RfidStartsInEitherHalfNeverGiveTwoUnitsOneRfid)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display";
    struct Case {
        const char* what;
        qint64 rxStart, txStart;
        std::vector<Ending> units;
        // The starts stored after the units; none when the first was refused.
        std::optional<std::pair<qint64, qint64>> stored;
    };
    const Case cases[] = {
        {"lower half", 0x323456, 0x422222, {Ending::Pass, Ending::Pass}, {{0x323458, 0x422224}}},
        // 32345A holds a forbidden byte.
        {"upper half: the twins of those just used", 0xB23456, 0xC22222, {Ending::Pass, Ending::Pass},
         {{0x32345B, 0x422226}}},
        // The receiver's key used up: the last count stored as its start.
        {"the top of the lower half", 0x7EFEFD, 0x7EFEF2, {Ending::Pass, Ending::Pass, Ending::Refused},
         {{0x7FFFFF, 0x7EFEF4}}},
        {"the top of the upper half", 0xFEFEFD, 0xFEFEF2, {Ending::Refused}, std::nullopt},
        {"beyond 24 bits", 0x1000000, 0x1000000, {Ending::Refused}, std::nullopt},
    };
    Line line;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setStoredStart(line.ini(), "RXRFIDINFO", c.rxStart);
        setStoredStart(line.ini(), "TXRFIDINFO", c.txStart);
        for (const Ending e : c.units)
            EXPECT_EQ(loaderUnit(line, e), passes(e) ? "PASS" : "FAIL");
        const auto stored = c.stored.value_or(std::pair{c.rxStart, c.txStart});
        EXPECT_EQ(storedRfidStart(line.ini(), "RXRFIDINFO"), stored.first);
        EXPECT_EQ(storedRfidStart(line.ini(), "TXRFIDINFO"), stored.second);
    }
    stdtest::expectNothingRepeats(line.units);
    ASSERT_GE(line.units.size(), 6u);
    EXPECT_EQ(line.units[0].rxRfid, 0x323456);
    EXPECT_EQ(line.units[1].txRfid, 0x422223);
    EXPECT_EQ(line.units[4].rxRfid, 0x7EFEFD);
}

// Sets a field of a generator key in the settings file, as an engineer edits it
// by hand while no program runs.
void setStoredField(const QString& ini, const char* key, const char* field, const QString& value)
{
    platform::IniFile file(ini);
    QString text = file.readString("TX", key, "");
    const QRegularExpression pattern(QStringLiteral("(%1 = )[^;]*").arg(QLatin1String(field)));
    ASSERT_TRUE(text.contains(pattern)) << key << " " << field << ": " << text.toStdString();
    text.replace(pattern, QStringLiteral("\\1") + value);
    ASSERT_TRUE(file.writeString("TX", key, text));
}

// Hand edits between units, one program start per unit: a change of mode either
// way and back, random units between counting ones, a start lowered after a
// failed and after a killed unit, both RFID keys counting from one start, a whole
// counting line rewritten with the upper-half twin of its start, counted RFIDs
// written by hand, numbers at the ends of their 64- and 32-bit fields. No RFID
// reaches two units in either role, and where counting goes on is checked.
TEST(NumberingX11, HandEditsAndModeChangesNeverGiveTwoUnitsOneRfid)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display";
    using Edit = std::function<void(const QString&)>;
    const auto mode = [](bool random) {
        return Edit([random](const QString& ini) {
            for (const char* key : {"RXRFIDINFO", "TXRFIDINFO"})
                setStoredField(ini, key, "IsRandom", random ? QStringLiteral("True") : QStringLiteral("False"));
        });
    };
    // The line's start, and with whole, its last counted and last written RFID too.
    const auto start = [](qint64 rx, qint64 tx, bool whole) {
        return Edit([=](const QString& ini) {
            const std::pair<const char*, qint64> lines[] = {{"RXRFIDINFO", rx}, {"TXRFIDINFO", tx}};
            for (const auto& [key, at] : lines) {
                setStoredField(ini, key, "IncInitRFID", QString::number(at));
                if (whole) {
                    setStoredField(ini, key, "IncPrevRFID", QString::number(at - 1));
                    setStoredField(ini, key, "IncCurrentRFID", QStringLiteral("0"));
                }
            }
        });
    };
    // Counted RFIDs written by hand in the devices' form, with blanks.
    const Edit countedByHand = [](const QString& ini) {
        platform::IniFile file(ini);
        const QString counted = file.readString("TX", "RFIDCOUNTED", "");
        ASSERT_TRUE(file.writeString("TX", "RFIDCOUNTED", counted + QStringLiteral(", D10102 - D10104")));
    };
    const Edit extremes = [](const QString& ini) {
        setStoredField(ini, "TXSNINFO", "IncInitSN", QStringLiteral("-9223372036854775808"));
        setStoredField(ini, "RXSNINFO", "IncInitSN", QStringLiteral("-9223372036854775807"));
        setStoredField(ini, "TXRFIDINFO", "IncInitRFID", QStringLiteral("-2147483648"));
    };
    // Where the last unit's RFIDs must lie.
    using Check = std::function<void(const Sent&)>;
    const auto inOwnRanges = [](int rxAfter, int txAfter) {
        return Check([=](const Sent& last) {
            ASSERT_TRUE(last.rxRfid && last.txRfid);
            EXPECT_GT(*last.rxRfid, rxAfter);
            EXPECT_LT(*last.rxRfid, rxAfter + 0x10);
            EXPECT_GT(*last.txRfid, txAfter);
            EXPECT_LT(*last.txRfid, txAfter + 0x10);
        });
    };
    struct Step {
        Ending unit = Ending::Pass;
        Edit edit = {}; // before the unit
    };
    struct Case {
        const char* what;
        bool random;
        qint64 rxStart, txStart;
        std::vector<Step> steps;
        Check last = {};
    };
    const Case cases[] = {
        {"random, counting, random", true, 0x300101, 0x400101,
         {{}, {Ending::Pass, mode(false)}, {}, {Ending::Pass, mode(true)}, {}}},
        {"counting, random, counting", false, 0x300101, 0x400101,
         {{}, {}, {Ending::Pass, mode(true)}, {}, {Ending::Pass, mode(false)}, {}}},
        {"a start lowered after a failed unit", false, 0x510101, 0x610101,
         {{}, {Ending::Fail}, {Ending::Pass, start(0x510101, 0x610101, false)}, {}}},
        {"a start lowered after a killed unit", false, 0x510101, 0x610101,
         {{}, {Ending::CrashMidWrites}, {Ending::Pass, start(0x510101, 0x610101, false)}, {}}},
        {"both keys counting from one start", false, 0x510101, 0x510101, {{}, {Ending::Fail}, {}, {}}},
        {"a whole line rewritten with the upper-half twin of its start", false, 0x510101, 0x610101,
         {{}, {}, {Ending::Pass, start(0xD10101, 0xE10101, true)}, {}}},
        {"counting, random units, counting: each key goes on in its own range", false, 0x510101, 0x610101,
         {{}, {}, {Ending::Pass, mode(true)}, {}, {}, {Ending::Pass, mode(false)}},
         inOwnRanges(0x510102, 0x610102)},
        {"counted RFIDs written by hand in the devices' form", false, 0x510101, 0x610101,
         {{}, {Ending::Pass, countedByHand}}, inOwnRanges(0x510104, 0x610101)},
        {"starts at the smallest numbers of their fields", false, 0x510101, 0x610101,
         {{}, {Ending::Pass, extremes}}, inOwnRanges(0x510101, 0x610101)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        ASSERT_TRUE(testsupport::writeLineNumbering(line.ini(), static_cast<int>(c.rxStart),
                                                    static_cast<int>(c.txStart), c.random));
        for (const Step& step : c.steps) {
            if (step.edit)
                step.edit(line.ini());
            (void)loaderUnit(line, step.unit);
        }
        // Every unit wrote its RFIDs (a killed one its transmitter's), so the
        // check saw them.
        for (const Sent& s : line.units)
            EXPECT_TRUE(s.txRfid && (s.rxRfid || s.how == nameOf(Ending::CrashMidWrites))) << s.how;
        stdtest::expectNothingRepeats(line.units);
        if (c.last && !line.units.empty())
            c.last(line.units.back());
    }
}

// A second station set up by copying the first one's folder, in random mode: it
// walks a random sequence of its own, while programs in one folder share one.
TEST(NumberingX11, CopiedStationWalksARandomSequenceOfItsOwn)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display";
    const auto placeOf = [](const Line& line) {
        return numbering::RandomRfidSequence::fromText(
            platform::IniFile(line.ini()).readString("TX", console_std::numberingkey::RandomSequence, "").toStdString());
    };
    Line first(true);
    EXPECT_EQ(loaderUnit(first, Ending::Pass), "PASS");
    const std::uint64_t firstSeed = placeOf(first)->seed();
    Line copy(true);
    ASSERT_TRUE(QFile::remove(copy.ini()));
    ASSERT_TRUE(QFile::copy(first.ini(), copy.ini()));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(loaderUnit(copy, Ending::Pass), "PASS");
        EXPECT_EQ(loaderUnit(first, Ending::Pass), "PASS");
    }
    const auto firstPlace = placeOf(first);
    const auto copyPlace = placeOf(copy);
    ASSERT_TRUE(firstPlace && copyPlace);
    EXPECT_NE(firstPlace->seed(), copyPlace->seed());
    EXPECT_EQ(firstPlace->seed(), firstSeed) << "the first station's sequence went on across its program starts";
    // Serial numbers count per station: the copy goes on from the same ones,
    // so only the RFIDs are compared across the two.
    std::vector<Sent> all = first.units;
    all.insert(all.end(), copy.units.begin(), copy.units.end());
    for (Sent& s : all)
        s.txSerial = s.rxSerial = std::nullopt;
    stdtest::expectNothingRepeats(all);
}

// A station's folder moved after random units: it begins a random sequence of its
// own, and a counting start lowered on purpose onto an RFID a random unit of the
// station carries moves on past it.
TEST(NumberingX11, MovedStationPassesOverWhatItsEarlierSequenceDrew)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display";
    Line before(true);
    for (int unit = 0; unit < 3; ++unit)
        EXPECT_EQ(loaderUnit(before, Ending::Pass), "PASS");
    int lowest = numbering::RfidLastCount;
    for (const Sent& s : before.units) {
        ASSERT_TRUE(s.rxRfid && s.txRfid);
        lowest = std::min({lowest, *s.rxRfid, *s.txRfid});
    }
    Line after;
    ASSERT_TRUE(QFile::remove(after.ini()));
    ASSERT_TRUE(QFile::rename(before.ini(), after.ini()));
    for (const char* key : {"RXRFIDINFO", "TXRFIDINFO"})
        setStoredField(after.ini(), key, "IsRandom", QStringLiteral("False"));
    const std::pair<const char*, int> starts[] = {{"RXRFIDINFO", lowest}, {"TXRFIDINFO", 0x610101}};
    for (const auto& [key, at] : starts) {
        setStoredField(after.ini(), key, "IncInitRFID", QString::number(at));
        setStoredField(after.ini(), key, "IncPrevRFID", QString::number(at - 1));
        setStoredField(after.ini(), key, "IncCurrentRFID", QStringLiteral("0"));
    }
    EXPECT_EQ(loaderUnit(after, Ending::Pass), "PASS");
    ASSERT_EQ(after.units.size(), 1u);
    ASSERT_TRUE(after.units[0].rxRfid);
    EXPECT_GT(*after.units[0].rxRfid, lowest);
    EXPECT_NE(platform::IniFile(after.ini()).readString("TX", console_std::numberingkey::EarlierSequences, ""),
              QString());
    std::vector<Sent> all = before.units;
    all.insert(all.end(), after.units.begin(), after.units.end());
    stdtest::expectNothingRepeats(all);
}

} // namespace
