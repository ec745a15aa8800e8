// The unit's numbers kept in the settings file before they leave the program:
// units on the simulator with crashes at chosen points, restarts, failed saves,
// several programs in one folder and many loader-mode starts, checked against
// what reached the devices.
#include "SentNumbers.h"
#include "StdRunFixture.h"

#include "console/SettingsFile.h"
#include "tests/CapturedLog.h"
#include "tests/console/NoControlsWindow.h"
#include "console_std/NumberingStore.h"
#include "console_std/StdSettingKeys.h"
#include "numbering/Continuation.h"
#include "numbering/RandomRfidSequence.h"
#include "numbering/RfidBytes.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include <sys/stat.h>

using namespace stdtest;
using testsupport::CapturedLog;
namespace op = devicelink::opcode;

namespace {

// A crash or a power cut, thrown out of the run by the simulator's stop action or
// by a save.
struct Crash {};

const console::SettingsFile& settingsFile()
{
    static const console::SettingsFile file(console_std::stdsettings::kTable, numbering::Build::Standard);
    return file;
}

console::GeneratorObjects objects(OwnedGenerators& g, console::GeneratorKeyTexts* texts)
{
    return {g.rxSerial, g.txSerial, g.rxRfid, g.txRfid, texts};
}

// The program starts again: its generators and its random sequence are those of
// a new process, loaded from the file. texts: the store's, when the program has one.
void restart(OwnedGenerators& g, const QString& path, console::GeneratorKeyTexts* texts = nullptr)
{
    numbering::RandomRfidSequence::program() = numbering::RandomRfidSequence(std::random_device{}());
    testsupport::NoControlsWindow w;
    (void)settingsFile().load(path, w, objects(g, texts));
}

// The program closes: it stores its settings.
void close(OwnedGenerators& g, const QString& path, console::GeneratorKeyTexts* texts = nullptr)
{
    testsupport::NoControlsWindow w;
    ASSERT_TRUE(settingsFile().write(path, w, objects(g, texts)).saved);
}

Sent sentBy(sim::SimulatedReceiver& rx)
{
    std::vector<std::vector<std::uint8_t>> sets;
    for (const auto& e : rx.transcript().entries())
        if (e.isSet && e.ok)
            sets.push_back(e.bytes);
    return sentIn(sets);
}

// A line's numbering as an engineer set it up in the settings file.
void setUpLine(OwnedGenerators& g, const QString& path)
{
    close(g, path);
    restart(g, path);
}

// Edits of the settings file as an engineer makes them by hand: a key of
// section TX, or a field of a generator key (added before its "end" when the
// text has none).
void setKey(const QString& path, const char* key, const QString& value)
{
    ASSERT_TRUE(platform::IniFile(path).writeString("TX", key, value));
}

QRegularExpression fieldPattern(const char* field)
{
    return QRegularExpression(QStringLiteral("(%1 = )([^;]*)").arg(QLatin1String(field)));
}

void setField(const QString& path, const char* key, const char* field, const QString& value)
{
    QString text = platform::IniFile(path).readString("TX", key, "");
    const QRegularExpression pattern = fieldPattern(field);
    if (text.contains(pattern))
        text.replace(pattern, QStringLiteral("\\1") + value);
    else
        text.replace(QStringLiteral(";end;"), QStringLiteral(";  %1 = %2;end;").arg(QLatin1String(field), value));
    setKey(path, key, text);
}

qint64 fieldOf(const QString& path, const char* key, const char* field)
{
    const auto match = fieldPattern(field).match(platform::IniFile(path).readString("TX", key, ""));
    return match.hasMatch() ? match.captured(2).toLongLong() : 0;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Units in a row, each with its own ending: passes, failures, crashes at the
// points where a number is about to leave or has just left the program, and
// restarts. Whatever happens, no RFID reaches two units and no passing unit's
// serial number reaches another unit; a failed unit's serial number goes to the
// next unit, also after a restart.
TEST(NumberingStore, CrashesRestartsAndFailuresNeverRepeatANumber)
{
    enum Ending {
        Pass,
        Fail,                  // the transmitter does not answer the link check
        CrashBeforeWrites,     // numbers stored, none written to a device yet
        CrashMidWrites,        // the transmitter's RFID written, the rest not
        CrashInClaimSave,      // the store before the writes, cut off before its rename
        CrashInPassSave,       // the store of a passing unit's serial numbers, cut off
        CrashAfterPass,        // passed and stored, then gone before closing
        CleanRestart,          // no unit: the program is closed and started again
    };
    const Ending sequence[] = {Pass, Pass, Fail, CleanRestart, Pass, CrashBeforeWrites, Pass, CrashMidWrites,
                               Pass, Fail, CrashInPassSave, Pass, CrashInClaimSave, Pass, CrashAfterPass,
                               Pass, Fail, Fail, Pass, CleanRestart, Pass};
    const char* names[] = {"pass", "fail", "crash before writes", "crash mid writes", "crash in claim save",
                           "crash in pass save", "crash after pass", "restart"};

    StdStation st;
    const QString path = st.numbering.path();
    setUpLine(st.gens, path);
    st.rx.setStopAction([] { throw Crash{}; });
    int saveToStop = 0;
    platform::IniFile::setSaveProbe([&](platform::IniFile::SaveStep step, const QString&) {
        if (step == platform::IniFile::SaveStep::Replace && saveToStop > 0 && --saveToStop == 0)
            throw Crash{};
        return 0;
    });

    std::vector<Sent> units;
    std::vector<Ending> endings;
    for (const Ending e : sequence) {
        SCOPED_TRACE(names[e]);
        if (e == CleanRestart) {
            close(st.gens, path);
            restart(st.gens, path);
            continue;
        }
        st.rx.transcript().clear();
        st.window.silentLinkChecks = e == Fail ? console_std::StdSetTxRun::LinkChecks : 0;
        st.rx.faults().stopBeforeSet = e == CrashBeforeWrites ? sim::NthEvent{1, op::kRfEepromWrite}
                                       : e == CrashMidWrites  ? sim::NthEvent{5, op::kRfEepromWrite}
                                                              : sim::NthEvent{};
        saveToStop = e == CrashInClaimSave ? 1 : e == CrashInPassSave ? 2 : 0;
        st.window.gens = st.gens.view();
        bool crashed = false;
        try {
            st.setTx.run();
        } catch (const Crash&) {
            crashed = true;
        }
        Sent s = sentBy(st.rx);
        s.passed = !crashed && st.state.RunPassed == 1;
        s.failed = e == Fail;
        s.how = names[e];
        EXPECT_EQ(crashed, e != Pass && e != Fail && e != CrashAfterPass);
        EXPECT_EQ(s.passed, e == Pass || e == CrashAfterPass);
        units.push_back(s);
        endings.push_back(e);
        if (crashed || e == CrashAfterPass)
            restart(st.gens, path);
    }
    platform::IniFile::setSaveProbe({});

    expectNothingRepeats(units);
    for (std::size_t i = 0; i + 1 < units.size(); ++i) {
        if (endings[i] != Fail)
            continue;
        // The next unit gets the failed one's serial numbers, after a restart too.
        EXPECT_EQ(units[i + 1].txSerial, units[i].txSerial) << i;
        EXPECT_EQ(units[i + 1].rxSerial, units[i].rxSerial) << i;
    }
    // The units that got as far wrote their numbers: the checks above saw them.
    for (std::size_t i = 0; i < units.size(); ++i) {
        const bool wrote = endings[i] != CrashBeforeWrites && endings[i] != CrashInClaimSave;
        EXPECT_EQ(units[i].txRfid.has_value(), wrote) << i;
        EXPECT_EQ(units[i].txSerial.has_value(), wrote && endings[i] != CrashMidWrites) << i;
    }
}

// The numbers are in the file before the first of them reaches a device.
TEST(NumberingStore, NumbersAreStoredBeforeTheDevicesSeeThem)
{
    StdStation st;
    const QString path = st.numbering.path();
    setUpLine(st.gens, path);
    st.window.gens = st.gens.view();
    std::vector<int> writesAtSave;
    platform::IniFile::setSaveProbe([&](platform::IniFile::SaveStep step, const QString&) {
        if (step == platform::IniFile::SaveStep::Replace)
            writesAtSave.push_back(testsupport::setsOf(st.rx, op::kRfEepromWrite)
                                   + testsupport::setsOf(st.rx, op::kEepromWrite));
        return 0;
    });
    st.setTx.run();
    platform::IniFile::setSaveProbe({});
    ASSERT_EQ(st.state.RunPassed, 1);
    // The claim, before anything was written; the pass, after everything.
    ASSERT_EQ(writesAtSave.size(), 2u);
    EXPECT_EQ(writesAtSave[0], 0);
    EXPECT_GT(writesAtSave[1], 0);

    // What the file holds now continues after this unit, whatever became of the program.
    OwnedGenerators again;
    restart(again, path);
    EXPECT_EQ(again.txSerial->IncNextSN(), st.gens.txSerial->IncNextSN());
    EXPECT_EQ(again.rxRfid->PeekNextRFID(), st.gens.rxRfid->PeekNextRFID());
    EXPECT_EQ(again.txRfid->PeekNextRFID(), st.gens.txRfid->PeekNextRFID());
    EXPECT_GT(again.txRfid->PeekNextRFID(), st.setTx.rfidPair()->tx);
}

// When the numbers cannot be stored the unit does not pass: nothing more reaches
// the devices, and the reason names the file. Stores that fail later leave the
// numbers taken so far as gaps, never repeats.
TEST(NumberingStore, AFileThatCannotBeStoredFailsTheUnit)
{
    enum Fault { ReadOnly, DiskFull, DiskFullAtPass };
    const struct {
        const char* what;
        Fault fault;
        const char* reason;
    } cases[] = {
        {"a read-only file", ReadOnly, "the file is read-only"},
        {"a full disk", DiskFull, "No space left on device"},
        {"a disk that fills between the writes and the pass", DiskFullAtPass, "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StdStation st;
        const QString path = st.numbering.path();
        setUpLine(st.gens, path);
        st.window.gens = st.gens.view();
        int saves = 0;
        if (c.fault == ReadOnly)
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        else
            platform::IniFile::setSaveProbe([&](platform::IniFile::SaveStep step, const QString&) {
                if (step != platform::IniFile::SaveStep::Write)
                    return 0;
                return ++saves >= (c.fault == DiskFull ? 1 : 2) ? ENOSPC : 0;
            });
        QFile before(path);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray stored = before.readAll();
        const auto snBefore = st.gens.txSerial->IncNextSN();

        std::vector<Sent> units;
        for (int unit = 0; unit < 2; ++unit) {
            st.rx.transcript().clear();
            st.window.gens = st.gens.view();
            st.setTx.run();
            EXPECT_EQ(st.state.RunPassed, 0);
            EXPECT_EQ(st.window.result, (Shown{"FAIL", 0x0000FF}));
            ASSERT_TRUE(st.setTx.refusal());
            EXPECT_NE(st.setTx.refusal()->find(path.toStdString()), std::string::npos) << *st.setTx.refusal();
            EXPECT_NE(st.setTx.refusal()->find(c.reason), std::string::npos) << *st.setTx.refusal();
            units.push_back(sentBy(st.rx));
            if (c.fault != DiskFullAtPass) {
                // Not a byte of a number reached a device.
                EXPECT_FALSE(units.back().txRfid || units.back().rxRfid || units.back().txSerial);
                EXPECT_EQ(testsupport::setsOf(st.rx, op::kRfEepromWrite), 0);
            } else if (unit == 0) {
                // After the failed store nothing more: no RF power reset.
                EXPECT_EQ(st.rx.firmware().rficRegisters[1], 0x03);
            }
        }
        platform::IniFile::setSaveProbe({});
        // A refused claim leaves the generator as it found it; the number the
        // first unit claimed before the disk filled stays claimed in the file,
        // a gap the next unit passes over.
        EXPECT_EQ(st.gens.txSerial->IncNextSN(), snBefore);
        if (c.fault == DiskFullAtPass) {
            EXPECT_EQ(platform::IniFile(path).readString("TX", "TXSNCLAIM", ""), QString::number(snBefore));
        }
        expectNothingRepeats(units);
        if (c.fault != DiskFullAtPass) {
            QFile after(path);
            ASSERT_TRUE(after.open(QIODevice::ReadOnly));
            EXPECT_EQ(after.readAll(), stored);
        }
        ::chmod(QFile::encodeName(path).constData(), 0644);
    }
}

// Programs working in one folder, in any interleaving of their units: no RFID and
// no serial number goes to two units, while for one program alone a failed unit's
// serial number goes to its next unit.
TEST(NumberingStore, ProgramsInOneFolderNeverHandOutTheSameNumber)
{
    console::RegisterClass<TProdSN>();
    console::RegisterClass<TProdRFID>();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TX.ini"));
    struct Program {
        OwnedGenerators g;
        console_std::NumberingStore store;
        std::optional<console_std::UnitNumbers> inFlight;
    };
    std::vector<std::unique_ptr<Program>> programs;
    for (int i = 0; i < 3; ++i)
        programs.push_back(std::make_unique<Program>(Program{{}, console_std::NumberingStore(path), {}}));
    setUpLine(programs[0]->g, path);
    for (auto& p : programs)
        restart(p->g, path);

    std::mt19937 random(2026);
    std::set<int> rfids;
    std::map<qint64, std::string> serials; // claimed serial number -> how its unit ended
    qint64 latestClaim = -2;               // the last claim not given back
    int repeats = 0;
    int reusedAfterFailure = 0;
    auto claim = [&](Program& p) {
        auto c = p.store.claim(p.g.view());
        if (c.refusal)
            return;
        for (int r : {c.numbers.rxRfid, c.numbers.txRfid})
            repeats += rfids.insert(r & 0x7FFFFF).second ? 0 : 1;
        const qint64 sn = *c.numbers.txIncrement;
        // Only a number given back after a failure comes again.
        if (serials.count(sn)) {
            repeats += serials[sn] == "given back" ? 0 : 1;
            reusedAfterFailure += serials[sn] == "given back" ? 1 : 0;
        }
        serials[sn] = "in flight";
        latestClaim = sn;
        p.inFlight = c.numbers;
    };
    for (int step = 0; step < 400; ++step) {
        Program& p = *programs[random() % programs.size()];
        if (!p.inFlight) {
            claim(p);
            ASSERT_TRUE(p.inFlight) << step;
            continue;
        }
        const console_std::UnitNumbers n = *std::exchange(p.inFlight, std::nullopt);
        const qint64 sn = *n.txIncrement;
        const auto roll = random() % 10;
        if (roll < 6) {
            ASSERT_FALSE(p.store.storePass(p.g.view(), n));
            serials[sn] = "passed";
        } else if (roll < 9) {
            p.store.giveBack(n);
            // Given back only when no unit claimed after it: then the program's
            // next unit gets it again; else it stays a gap.
            const bool givenBack = latestClaim == sn;
            serials[sn] = givenBack ? "given back" : "failed, a gap";
            if (givenBack) {
                latestClaim = sn - 1;
                claim(p);
                EXPECT_EQ(p.inFlight->txIncrement, sn) << step;
            }
        } else {
            // The program crashes with its unit in flight and starts again.
            serials[sn] = "crashed";
            restart(p.g, path);
        }
    }
    EXPECT_EQ(repeats, 0);
    EXPECT_GT(reusedAfterFailure, 10);
}

// Random RFIDs in loader mode: the program starts once per unit, each time with a
// sequence of its own, and goes on from the place stored in the folder.
TEST(NumberingStore, RandomRfidsNeverRepeatOverManyLoaderStarts)
{
    console::RegisterClass<TProdSN>();
    console::RegisterClass<TProdRFID>();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TX.ini"));
    console_std::NumberingStore store(path);
    std::set<int> seen;
    int repeats = 0;
    std::uint32_t drawn = 0;
    for (int start = 0; start < 1000; ++start) {
        OwnedGenerators g;
        g.rxRfid->SetIsRandom(true);
        g.txRfid->SetIsRandom(true);
        if (start == 0)
            close(g, path);
        restart(g, path);
        const auto claim = store.claim(g.view());
        ASSERT_FALSE(claim.refusal);
        for (int r : {claim.numbers.rxRfid, claim.numbers.txRfid})
            repeats += seen.insert(r & 0x7FFFFF).second ? 0 : 1;
        const auto place = numbering::RandomRfidSequence::fromText(
            platform::IniFile(path).readString("TX", console_std::numberingkey::RandomSequence, "").toStdString());
        ASSERT_TRUE(place);
        // Both drawn from the stored place, which moved on past them.
        EXPECT_GE(place->drawn(), drawn + 2) << start;
        drawn = place->drawn();
    }
    EXPECT_EQ(repeats, 0);
}

// The random sequence's stored place belongs to the station that stored it: the
// programs of one folder go on in it, a copy of the file in another folder (a
// station set up by copying) walks a sequence of its own and says so, and a place
// stored before stations were recorded is taken as this station's. A program
// whose place was deleted while it runs goes on in its sequence, and says that
// instead of a new one.
TEST(NumberingStore, RandomSequencePlaceBelongsToTheStationThatStoredIt)
{
    console::RegisterClass<TProdSN>();
    console::RegisterClass<TProdRFID>();
    struct Case {
        const char* what;
        bool copied;
        bool stationRecorded;
        bool takesThePlace;
        bool stationHandWritten = false; // the same station in lower case after 0x
        bool placeDeleted = false;       // RFIDSEQUENCE deleted, the program running on
    };
    const Case cases[] = {
        {"a program in the same folder", false, true, true},
        {"a copy of the file in another folder", true, true, false},
        {"a place stored before stations were recorded", true, false, true},
        {"the station written by hand", false, true, true, true},
        {"the place deleted while the program runs", false, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CapturedLog log;
        QTemporaryDir station;
        QTemporaryDir other;
        const QString stored = station.filePath(QStringLiteral("TX.ini"));
        OwnedGenerators g;
        g.rxRfid->SetIsRandom(true);
        g.txRfid->SetIsRandom(true);
        numbering::RandomRfidSequence::program() = numbering::RandomRfidSequence(0xC0FFEE);
        ASSERT_FALSE(console_std::NumberingStore(stored).claim(g.view()).refusal);
        const std::uint32_t drawnThere = numbering::RandomRfidSequence::program().drawn();
        if (!c.stationRecorded) {
            ASSERT_TRUE(platform::IniFile(stored).eraseKey("TX", console_std::numberingkey::RandomSequenceStation));
        }
        if (c.stationHandWritten) {
            ASSERT_TRUE(platform::IniFile(stored).writeString(
                "TX", console_std::numberingkey::RandomSequenceStation,
                " 0x" + console_std::NumberingStore::station(stored).toLower()));
        }
        QString path = stored;
        if (c.copied) {
            path = other.filePath(QStringLiteral("TX.ini"));
            ASSERT_TRUE(QFile::copy(stored, path));
        }
        if (c.placeDeleted) {
            ASSERT_TRUE(platform::IniFile(stored).eraseKey("TX", console_std::numberingkey::RandomSequence));
        } else {
            // The next program start, with a sequence of its own.
            numbering::RandomRfidSequence::program() = numbering::RandomRfidSequence(0xBEEF);
        }
        const auto claim = console_std::NumberingStore(path).claim(g.view());
        ASSERT_FALSE(claim.refusal);
        const auto place = numbering::RandomRfidSequence::fromText(
            platform::IniFile(path).readString("TX", console_std::numberingkey::RandomSequence, "").toStdString());
        ASSERT_TRUE(place);
        EXPECT_EQ(place->seed(), c.takesThePlace ? 0xC0FFEEu : 0xBEEFu);
        if (c.takesThePlace) {
            EXPECT_GT(place->drawn(), drawnThere) << "and goes on in it";
        }
        EXPECT_EQ(platform::IniFile(path).readString("TX", console_std::numberingkey::RandomSequenceStation, ""),
                  console_std::NumberingStore::station(path));
        EXPECT_EQ(log.lines().filter(QStringLiteral("another station")).size(), c.takesThePlace ? 0 : 1)
            << log.all();
        // The first unit began the sequence.
        EXPECT_EQ(log.lines().filter(QStringLiteral("begins a new random sequence")).size(), 1) << log.all();
        EXPECT_EQ(log.lines().filter(QStringLiteral("goes on with the random sequence it walked")).size(),
                  c.placeDeleted ? 1 : 0)
            << log.all();
    }
}

// Numbering keys in a second [TX] section are read by nothing; the log says so
// once, naming them, and again only when they change.
TEST(NumberingStore, NumberingKeysInASecondSectionAreSaid)
{
    console::RegisterClass<TProdSN>();
    console::RegisterClass<TProdRFID>();
    QTemporaryDir station;
    const QString path = station.filePath(QStringLiteral("TX.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[TX]\nMouseOnly=1\n[Device]\n0=1BCF0600\n[tx]\nRFIDCOUNTED=300101-300105\nPName=x\n"
               "TXRFIDINFO=object TProdRFID;  IsRandom = False;end;\n");
    file.close();
    OwnedGenerators g;
    console_std::NumberingStore store(path);
    const CapturedLog log;
    for (int unit = 0; unit < 2; ++unit) {
        const auto refusal = store.claim(g.view()).refusal;
        ASSERT_FALSE(refusal) << *refusal;
    }
    EXPECT_EQ(log.lines().filter(QStringLiteral("has RFIDCOUNTED, TXRFIDINFO in a second [TX] section")).size(), 1)
        << log.all();
}

// A unit on the station as set up (serial numbers from 1, RFIDs counted from
// 300101 and 400101), what reached its devices.
Sent unitOn(StdStation& st)
{
    st.rx.transcript().clear();
    st.window.gens = st.gens.view();
    st.setTx.run();
    Sent s = sentBy(st.rx);
    s.passed = st.state.RunPassed == 1;
    s.how = s.passed ? "passed" : "refused";
    return s;
}

// Random units leave counting where it stood: back to counting, each key goes
// on in its own range after what it counted, whether the random units were
// this program's or, with the fields they moved, an earlier program's; and no
// edit nobody made is said to be ignored.
TEST(NumberingStore, RandomUnitsLeaveCountingWhereItStood)
{
    for (const bool earlierProgram : {false, true}) {
        SCOPED_TRACE(earlierProgram ? "random units of an earlier program" : "random units of this program");
        StdStation st;
        const QString path = st.numbering.path();
        setUpLine(st.gens, path);
        std::vector<Sent> units;
        for (int i = 0; i < 2; ++i)
            units.push_back(unitOn(st));
        for (const char* key : {"RXRFIDINFO", "TXRFIDINFO"})
            setField(path, key, "IsRandom", QStringLiteral("True"));
        const QByteArray counted = platform::IniFile(path).readString("TX", "RFIDCOUNTED", "").toLatin1();
        std::map<std::string, std::pair<qint64, qint64>> left; // key -> IncPrevRFID, IncCurrentRFID
        for (const char* key : {"RXRFIDINFO", "TXRFIDINFO"})
            left[key] = {fieldOf(path, key, "IncPrevRFID"), fieldOf(path, key, "IncCurrentRFID")};
        int highestDrawn = 0;
        for (int i = 0; i < 20; ++i) {
            restart(st.gens, path); // one program start per unit, as in loader mode
            units.push_back(unitOn(st));
            ASSERT_TRUE(units.back().passed && units.back().rxRfid);
            highestDrawn = std::max(highestDrawn, *units.back().rxRfid);
        }
        for (const char* key : {"RXRFIDINFO", "TXRFIDINFO"}) {
            if (!earlierProgram) {
                EXPECT_EQ(fieldOf(path, key, "IncPrevRFID"), left[key].first) << key;
                EXPECT_EQ(fieldOf(path, key, "IncCurrentRFID"), left[key].second) << key;
                continue;
            }
            // As an earlier program left them: the start where the sequence
            // stood, the count climbed after the starts of the units before.
            const auto place = numbering::RandomRfidSequence::fromText(
                platform::IniFile(path).readString("TX", "RFIDSEQUENCE", "").toStdString());
            ASSERT_TRUE(place);
            setField(path, key, "IncInitRFID",
                     QString::number(numbering::rfidCount(static_cast<int>(*numbering::nextRandomRfid(*place)))));
            setField(path, key, "IncPrevRFID", QString::number(highestDrawn - 1));
        }
        EXPECT_EQ(platform::IniFile(path).readString("TX", "RFIDCOUNTED", "").toLatin1(), counted);

        for (const char* key : {"RXRFIDINFO", "TXRFIDINFO"})
            setField(path, key, "IsRandom", QStringLiteral("False"));
        const CapturedLog log;
        restart(st.gens, path);
        units.push_back(unitOn(st));
        const Sent& back = units.back();
        ASSERT_TRUE(back.passed && back.rxRfid && back.txRfid);
        EXPECT_GT(*back.rxRfid, 0x300102);
        EXPECT_LT(*back.rxRfid, 0x300110);
        EXPECT_GT(*back.txRfid, 0x400102);
        EXPECT_LT(*back.txRfid, 0x400110);
        EXPECT_FALSE(log.says(QStringLiteral("ignored"))) << log.all();
        EXPECT_EQ(log.says(QStringLiteral("are no RFIDs the key counted")), earlierProgram) << log.all();
        expectNothingRepeats(units);
    }
}

// A station whose folder was moved begins a random sequence of its own and says
// so, in either mode; what the sequence it walked before drew is still passed
// over: a counting start lowered on purpose onto an RFID a random unit of the
// station carries moves on past it.
TEST(NumberingStore, AMovedFolderPassesOverWhatItsEarlierSequenceDrew)
{
    console::RegisterClass<TProdSN>();
    console::RegisterClass<TProdRFID>();
    for (const bool randomThere : {true, false}) {
        SCOPED_TRACE(randomThere ? "a random unit first in the moved folder" : "counting first in the moved folder");
        QTemporaryDir before;
        QTemporaryDir after;
        const QString first = before.filePath(QStringLiteral("TX.ini"));
        const QString moved = after.filePath(QStringLiteral("TX.ini"));
        OwnedGenerators g;
        g.rxRfid->SetIsRandom(true);
        g.txRfid->SetIsRandom(true);
        setUpLine(g, first);
        std::set<int> drawn;
        for (int i = 0; i < 5; ++i) {
            restart(g, first);
            const auto c = console_std::NumberingStore(first).claim(g.view());
            ASSERT_FALSE(c.refusal);
            drawn.insert({c.numbers.rxRfid & 0x7FFFFF, c.numbers.txRfid & 0x7FFFFF});
        }
        const std::string place = platform::IniFile(first).readString("TX", "RFIDSEQUENCE", "").toStdString();
        ASSERT_TRUE(QFile::rename(first, moved));

        const CapturedLog log;
        if (randomThere) {
            restart(g, moved);
            const auto c = console_std::NumberingStore(moved).claim(g.view());
            ASSERT_FALSE(c.refusal);
            EXPECT_FALSE(drawn.count(c.numbers.rxRfid & 0x7FFFFF) || drawn.count(c.numbers.txRfid & 0x7FFFFF));
        }
        // Counting, the receiver's key lowered on purpose onto the smallest RFID
        // drawn before the move.
        const int lowered = *drawn.begin();
        for (const char* key : {"RXRFIDINFO", "TXRFIDINFO"})
            setField(moved, key, "IsRandom", QStringLiteral("False"));
        setField(moved, "RXRFIDINFO", "IncInitRFID", QString::number(lowered));
        setField(moved, "RXRFIDINFO", "IncPrevRFID", QString::number(lowered - 1));
        setField(moved, "RXRFIDINFO", "IncCurrentRFID", QStringLiteral("0"));
        restart(g, moved);
        const auto c = console_std::NumberingStore(moved).claim(g.view());
        ASSERT_FALSE(c.refusal);
        EXPECT_GT(c.numbers.rxRfid, lowered);
        EXPECT_FALSE(drawn.count(c.numbers.rxRfid) || drawn.count(c.numbers.txRfid));
        EXPECT_TRUE(log.says(QStringLiteral("begins a random sequence of its own"))) << log.all();
        // The earlier sequence's place is kept beside the new one.
        EXPECT_TRUE(QString::fromStdString(
                        platform::IniFile(moved).readString("TX", "RFIDEARLIERSEQUENCES", "").toStdString())
                        .contains(QString::fromStdString(place).left(16)));
        EXPECT_EQ(platform::IniFile(moved).readString("TX", "RFIDSTATION", ""),
                  console_std::NumberingStore::station(moved));
    }
}

// Every numbering record is read as an engineer writes it, each field at its
// extremes included: the unit runs with the numbers that reading gives, or it is
// refused, naming the key, before anything is sent, and the file is left as it
// is. Under the sanitizers nothing may stop the program.
TEST(NumberingStore, RecordsAreReadAsWrittenOrTheUnitIsRefused)
{
    struct Case {
        const char* what;
        const char* key;
        const char* field; // nullptr: the key's own value
        const char* value;
        const char* refusal; // nullptr: the unit runs
        int rx = 0x300101;
        int tx = 0x400101;
        qint64 txSerial = 1; // the transmitter serial number's incrementing part
        const char* logged = nullptr;
    };
    const Case cases[] = {
        {"counted ranges with blanks", "RFIDCOUNTED", nullptr, "300101 - 300103, 400101", nullptr, 0x300104,
         0x400102},
        {"counted ranges after 0x and $", "RFIDCOUNTED", nullptr, "0x300101-$300102", nullptr, 0x300103},
        {"counted ranges in the devices' form", "RFIDCOUNTED", nullptr, "B00101-B00102", nullptr, 0x300103},
        {"a counted range with its ends in the two halves", "RFIDCOUNTED", nullptr, "300101-B00102", nullptr,
         0x300103},
        {"no counted ranges: deleted", "RFIDCOUNTED", nullptr, "", nullptr, 0x300101, 0x400101, 1, "deleted"},
        {"counted ranges that are no hex", "RFIDCOUNTED", nullptr, "30010G", "RFIDCOUNTED = 30010G"},
        {"a counted range backwards", "RFIDCOUNTED", nullptr, "B00105-300101", "RFIDCOUNTED = B00105-300101"},
        {"a sequence place without its count", "RFIDSEQUENCE", nullptr, "C0FFEE", "RFIDSEQUENCE = C0FFEE"},
        {"a station that is no digest", "RFIDSTATION", nullptr, "station", "RFIDSTATION = station"},
        {"an earlier place that cannot be read", "RFIDEARLIERSEQUENCES", nullptr, "C0FFEE,1;x",
         "RFIDEARLIERSEQUENCES = C0FFEE,1;x"},
        {"a claim after 0x", "TXSNCLAIM", nullptr, "0x200", nullptr, 0x300101, 0x400101, 0x201},
        {"a claim after $", "TXSNCLAIM", nullptr, "$200", nullptr, 0x300101, 0x400101, 0x201},
        {"an empty claim: deleted", "TXSNCLAIM", nullptr, "", nullptr},
        {"the smallest claim", "TXSNCLAIM", nullptr, "-9223372036854775808", nullptr},
        {"the largest claim", "TXSNCLAIM", nullptr, "9223372036854775807", "Serial numbers used up: TXSNINFO"},
        {"a claim past 64 bits", "TXSNCLAIM", nullptr, "9223372036854775808",
         "TXSNCLAIM = 9223372036854775808 in"},
        {"a claim that is no number", "TXSNCLAIM", nullptr, "abc", "TXSNCLAIM = abc in"},
        {"a receiver claim of prefix only", "RXSNCLAIM", nullptr, "0x", "RXSNCLAIM = 0x in"},
        {"the smallest serial-number start", "TXSNINFO", "IncInitSN", "-9223372036854775808",
         "Serial numbers cannot be counted: TXSNINFO"},
        {"the largest serial-number start", "TXSNINFO", "IncInitSN", "9223372036854775807",
         "Serial numbers used up: TXSNINFO"},
        {"the largest last serial number", "TXSNINFO", "IncCurrentSN", "9223372036854775807",
         "Serial numbers used up: TXSNINFO"},
        {"the smallest count below the start", "TXSNINFO", "IncPrevSN", "-9223372036854775808", nullptr},
        {"the smallest fixed part", "TXSNINFO", "FixSN", "-9223372036854775808", nullptr},
        {"the largest fixed byte count", "TXSNINFO", "FixSNByteCount", "2147483647", nullptr},
        {"the largest incrementing byte count", "TXSNINFO", "IncSNByteCount", "2147483647", nullptr},
        {"the smallest incrementing byte count", "TXSNINFO", "IncSNByteCount", "-2147483648", nullptr},
        {"the largest RFID start", "TXRFIDINFO", "IncInitRFID", "2147483647", "RFIDs used up: TXRFIDINFO"},
        {"the largest last RFID", "TXRFIDINFO", "IncCurrentRFID", "2147483647", "RFIDs used up: TXRFIDINFO"},
        {"the smallest RFID count below the start", "TXRFIDINFO", "IncPrevRFID", "-2147483648", nullptr},
        {"receiver RFID text that cannot be read", "RXRFIDINFO", "IsRandom", "maybe", "RXRFIDINFO = "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StdStation st;
        const QString path = st.numbering.path();
        setUpLine(st.gens, path);
        if (c.field)
            setField(path, c.key, c.field, QString::fromLatin1(c.value));
        else
            setKey(path, c.key, QString::fromLatin1(c.value));
        const QByteArray written = bytesOf(path);
        const CapturedLog log;
        restart(st.gens, path);
        const Sent s = unitOn(st);
        if (c.logged) {
            EXPECT_TRUE(log.says(QLatin1String(c.logged))) << log.all();
        }
        if (c.refusal) {
            EXPECT_FALSE(s.passed);
            ASSERT_TRUE(st.setTx.refusal());
            EXPECT_NE(st.setTx.refusal()->find(c.refusal), std::string::npos) << *st.setTx.refusal();
            EXPECT_TRUE(st.sets().empty()) << "nothing is sent to a refused unit";
            EXPECT_EQ(bytesOf(path), written) << "the file is left as it is";
            continue;
        }
        EXPECT_TRUE(s.passed) << (st.setTx.refusal() ? *st.setTx.refusal() : std::string{});
        EXPECT_EQ(s.rxRfid, c.rx);
        EXPECT_EQ(s.txRfid, c.tx);
        ASSERT_TRUE(s.txSerial);
        EXPECT_EQ(st.gens.txSerial->IncCurrentSN(), c.txSerial);
    }
}

// Generator text start-up could not read and kept a copy of is the one the
// program goes on over, as the engineer was told; a generator key damaged while
// the program runs refuses the unit and is left as it is.
TEST(NumberingStore, OnlyGeneratorTextKeptAsideAtStartIsWrittenOver)
{
    StdStation st;
    const QString path = st.numbering.path();
    setUpLine(st.gens, path);
    const QString damaged = QStringLiteral("object TProdRFID;  IsRandom = maybe;end;");
    setKey(path, "TXRFIDINFO", damaged);
    restart(st.gens, path, &st.numbering.generatorTexts());
    const Sent first = unitOn(st);
    EXPECT_TRUE(first.passed) << (st.setTx.refusal() ? *st.setTx.refusal() : std::string{});
    EXPECT_NE(platform::IniFile(path).readString("TX", "TXRFIDINFO", ""), damaged);

    const std::pair<const char*, const char*> damagedWhileRunning[] = {
        {"TXRFIDINFO", "object TProdRFID;  IsRandom = perhaps;end;"},
        {"TXSNINFO", "object TProdSN;  IsSN = True;  IncInitSN = 12x;end;"},
    };
    for (const auto& [key, text] : damagedWhileRunning) {
        SCOPED_TRACE(key);
        const QByteArray before = bytesOf(path);
        setKey(path, key, QString::fromLatin1(text));
        const QByteArray written = bytesOf(path);
        const Sent s = unitOn(st);
        EXPECT_FALSE(s.passed);
        ASSERT_TRUE(st.setTx.refusal());
        EXPECT_NE(st.setTx.refusal()->find(std::string(key) + " = "), std::string::npos) << *st.setTx.refusal();
        EXPECT_TRUE(st.sets().empty()) << "nothing is sent to a refused unit";
        EXPECT_EQ(bytesOf(path), written) << "the file is left as it is";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(before) == before.size());
    }
}

} // namespace
