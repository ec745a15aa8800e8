// The settings engine over a window that records what it is asked to do: the
// order of the reads and of what runs after them, and what writing leaves out.
#include "console/BindSettingsTable.h"
#include "console/SettingsFile.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"
#include "platform/IniFile.h"
#include "tests/CapturedLog.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// The recorded names and map keys need owned strings.
std::string str(std::string_view s) { return std::string(s); }

// Logs every setter call as a short text in calls and answers getters with fixed or adjustable
// values, so tests can check which controls the engine touched and in what order. Controls listed
// in absent report as missing.
class RecordingWindow : public console::SettingsWindow {
public:
    bool exists(std::string_view c) const override { return !absent.count(str(c)); }
    // count() comes first so that at() is never reached for a name that was never set.
    bool checked(std::string_view c) const override { return checks.count(str(c)) && checks.at(str(c)); }
    void setChecked(std::string_view c, bool on) override
    {
        log("check " + str(c) + (on ? " 1" : " 0"));
        checks[str(c)] = on;
    }
    // The getters below return constants, except spin and hex, which tests change to alter what a
    // write stores.
    int itemIndex(std::string_view) const override { return 1; }
    void setItemIndex(std::string_view c, int i) override { log("index " + str(c) + " " + std::to_string(i)); }
    int spinValue(std::string_view) const override { return spin; }
    void setSpinValue(std::string_view c, int v) override { log("spin " + str(c) + " " + std::to_string(v)); }
    QString text(std::string_view) const override { return QStringLiteral("text"); }
    void setText(std::string_view c, const QString& t) override { log("text " + str(c) + " " + t.toStdString()); }
    int hexValue(std::string_view) const override { return hex; }
    int textLimit(std::string_view) const override { return 4; }
    int variable(std::string_view) const override { return 1; }
    void setVariable(std::string_view c, int v) override { log("var " + str(c) + " " + std::to_string(v)); }
    int windowDefault(std::string_view) const override { return 5; }
    void runHandler(std::string_view h) override { log("run " + str(h)); }
    void setVisible(std::string_view c, bool on) override { log("visible " + str(c) + (on ? " 1" : " 0")); }
    void processMessages() override { log("messages"); }
    void refresh(std::string_view c) override { log("refresh " + str(c)); }

    void log(std::string s) { calls.push_back(std::move(s)); }
    // Whether the calls hold these as one run, in this order.
    bool ran(const std::vector<std::string>& run) const
    {
        return std::search(calls.begin(), calls.end(), run.begin(), run.end()) != calls.end();
    }

    std::vector<std::string> calls;
    std::map<std::string, bool> checks;
    std::set<std::string> absent;
    int spin = 1;
    int hex = 1;
};

struct Generators {
    std::unique_ptr<TProdSN> rxSn, txSn;
    std::unique_ptr<TProdRFID> rxRfid, txRfid;
    console::GeneratorKeyTexts texts;
    // Hands the four unique_ptr members to the engine so that load can set them. The loading test
    // expects all four to be set after a load.
    console::GeneratorObjects objects() { return {rxSn, txSn, rxRfid, txRfid, &texts}; }
};

class SettingsFileTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath("TX.ini"); }
    // Truncates, so each case starts from exactly its own bytes.
    void put(const QByteArray& bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QTemporaryDir dir;
    // The engine reads and writes through the bind-build settings table.
    const console::SettingsFile engine{console::bindsettings::kTable, numbering::Build::Bind};
    Generators generators;
};

TEST_F(SettingsFileTest, LoadingReadsEachRadioOnceAndRunsTheStepsAfterTheirKeys)
{
    const struct {
        const char* what;
        QByteArray file;
        std::set<std::string> absent;
        std::vector<std::string> run;
    } cases[] = {
        {"no CPISelect: each radio's read defaults to its own number", "[TX]\nA=1\n", {},
         {"check rbRF_CPI_2 1", "check rbRF_CPI_3 1", "check rbRF_CPI_4 1"}},
        {"a value that matches no radio", "[TX]\nDC-DC=5\n", {},
         {"check rbRF_DR_65 0", "check rbRF_DR_6A 0", "check rbRF_DR_6F 0"}},
        {"the CPI lists refilled between the sensor type and the first level", "[TX]\nSensorType=2\nCPIL=3\n", {},
         {"index cbSensorType 2", "run btnCPITypeClick", "index cbCPIL 3"}},
        {"the keyboard-bind box follows the receiver type after Delay", "[TX]\nMouseOnly=0\nDelay=-4\n", {},
         {"var DelaySetting -4", "visible cbKeyboardbind 1"}},
        {"each Fn list refreshed, a missing one skipped", "[TX]\nFnF2=4\nFnF3=1\n", {"FnF3"},
         {"index FnF2 4", "messages", "refresh FnF2", "index FnF4 0"}},
        {"the whole window refreshed after Fn_Function", "[TX]\nFn_Function=1\n", {},
         {"check Fn_Enabled 1", "messages", "refresh "}},
        {"a battery level out of range", "[TX]\nBTY=-1\n", {}, {"index cbRF_Set_BTY_Low_Level 6"}},
        {"a half VID/PID pair empties both", "[TX]\nVID=0x1BCF\nPID=-2\n", {},
         {"text edtVID_SET ", "text edtPID_SET "}},
    };
    // Each file must load as Loaded, and the recorded calls must hold the case's steps
    // consecutively.
    for (const auto& c : cases) {
        put(c.file);
        RecordingWindow window;
        window.absent = c.absent;
        const console::SettingsLoadResult result = engine.load(path(), window, generators.objects());
        EXPECT_EQ(result.outcome, console::SettingsLoadResult::Loaded) << c.what;
        EXPECT_TRUE(window.ran(c.run)) << c.what;
        // FnF3 is set once when the window has it and never when it is listed absent; only the Fn
        // case lists it.
        EXPECT_EQ(std::count_if(window.calls.begin(), window.calls.end(),
                                [](const std::string& s) { return s.rfind("index FnF3 ", 0) == 0; }),
                  c.absent.empty() ? 1 : 0)
            << c.what;
        EXPECT_TRUE(generators.rxSn && generators.txSn && generators.rxRfid && generators.txRfid) << c.what;
    }
}

TEST_F(SettingsFileTest, WritingLeavesOutListsTheWindowLacksAndReportsAFailedSave)
{
    RecordingWindow window;
    window.absent = {"FnF3"};
    (void)engine.load(path(), window, generators.objects());
    EXPECT_FALSE(QFile::exists(path()));
    const console::SettingsWriteResult written = engine.write(path(), window, generators.objects());
    ASSERT_TRUE(written.saved) << written.error.toStdString();
    const platform::IniFile ini(path());
    EXPECT_TRUE(ini.valueExists("TX", "FnF2"));
    EXPECT_FALSE(ini.valueExists("TX", "FnF3"));

    // The file is made read-only, and spin is changed so the second write differs from what was
    // saved; the refused save must say read-only.
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0444), 0);
    window.spin = 2;
    const console::SettingsWriteResult refused = engine.write(path(), window, generators.objects());
    EXPECT_FALSE(refused.saved);
    EXPECT_TRUE(refused.error.contains("read-only")) << refused.error.toStdString();
}

// Both programs write the four generator keys: one that holds text which cannot
// be read is left as it is, unless it is the text loading found unreadable and
// kept a copy of, over which the program's new generator goes.
TEST_F(SettingsFileTest, GeneratorTextThatCannotBeReadIsLeftUnlessLoadingKeptACopyOfIt)
{
    const QString damaged = QStringLiteral("object TProdRFID;  IsRandom = maybe;end;");
    const struct {
        const char* what;
        bool damagedAtLoad;
        bool writtenOver;
    } cases[] = {
        {"damaged before loading, a copy kept", true, true},
        {"damaged after loading", false, false},
    };
    // Each case uses its own station folder and fresh generators, so no kept copy carries over
    // between cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir station;
        const QString file = station.filePath(QStringLiteral("TX.ini"));
        Generators g;
        ASSERT_TRUE(platform::IniFile(file).writeString("TX", "BindMode", "1"));
        if (c.damagedAtLoad) {
            ASSERT_TRUE(platform::IniFile(file).writeString("TX", "TXRFIDINFO", damaged));
        }
        RecordingWindow window;
        const console::SettingsLoadResult loaded = engine.load(file, window, g.objects());
        // Load keeps a copy only when the damaged text was already in the file it read.
        EXPECT_EQ(loaded.keptCopy.isEmpty(), !c.damagedAtLoad);
        if (!c.damagedAtLoad) {
            ASSERT_TRUE(platform::IniFile(file).writeString("TX", "TXRFIDINFO", damaged));
        }
        ASSERT_TRUE(engine.write(file, window, g.objects()).saved);
        const QString stored = platform::IniFile(file).readString("TX", "TXRFIDINFO", "");
        // Only the case loaded with the damaged text has it replaced; RXRFIDINFO is written in
        // both cases.
        EXPECT_EQ(stored != damaged, c.writtenOver) << stored.toStdString();
        EXPECT_TRUE(platform::IniFile(file).valueExists("TX", "RXRFIDINFO"));
    }
}

// What an engineer wrote that no read takes is said in the log, once a load, and
// so is what a write deletes from the file: keys that make no VID/PID pair at
// the load and at the write that deletes them (the fields empty), a key written
// twice in the section with the line every read takes. A write keeps the later
// lines of a key it does not write, and deletes every line of a key it deletes,
// so the file means at the next start what it meant.
TEST_F(SettingsFileTest, WhatNoReadTakesAndWhatAWriteDeletesIsSaid)
{
    const struct {
        const char* what;
        QByteArray file;
        QStringList loadSays;
        QStringList writeSays;
        QByteArray kept; // by the write
    } cases[] = {
        {"a VID alone", "[TX]\r\nVID=4660\r\n", {"VID=4660 in [TX] of %1: not a VID and PID pair"},
         {"VID=4660 deleted from [TX] of %1: the VID and PID fields hold no pair"}, {}},
        {"a PID of 0", "[TX]\r\nVID=4660\r\nPID=0\r\n", {"VID=4660, PID=0 in [TX] of %1: not a VID and PID pair"},
         {"VID=4660, PID=0 deleted from [TX] of %1"}, {}},
        {"a claim appended", "[TX]\r\nRXSNCLAIM=5\r\nTXSNCLAIM=2\r\nRXSNCLAIM=9\r\n",
         {"RXSNCLAIM is written more than once in [TX] of %1: the first line, RXSNCLAIM=5, counts"}, {},
         "RXSNCLAIM=5\r\nTXSNCLAIM=2\r\nRXSNCLAIM=9\r\n"},
        {"a half pair whose later lines would make a pair",
         "[TX]\r\nVID=4660\r\nPID=0\r\nVID=7119\r\nPID=1338\r\n",
         {"VID is written more than once in [TX] of %1: the first line, VID=4660, counts",
          "PID is written more than once in [TX] of %1: the first line, PID=0, counts",
          "VID=4660, PID=0 in [TX] of %1: not a VID and PID pair"},
         {"VID=4660, PID=0, VID=7119, PID=1338 deleted from [TX] of %1"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.file);
        RecordingWindow window;
        // hexValue returning 0 leaves the VID and PID fields with no pair, so write deletes those
        // keys instead of storing them.
        window.hex = 0;
        testsupport::CapturedLog log;
        (void)engine.load(path(), window, generators.objects());
        // Each expected load message appears exactly once, with %1 filled in with the file's path.
        for (const QString& said : c.loadSays)
            EXPECT_EQ(log.lines().filter(said.arg(path())).size(), 1) << said.toStdString() << "\n" << log.all();
        // Only the log lines after this count belong to the write.
        const qsizetype loaded = log.lines().size();
        ASSERT_TRUE(engine.write(path(), window, generators.objects()).saved);
        const QStringList written = log.lines().mid(loaded);
        for (const QString& said : c.writeSays)
            EXPECT_EQ(written.filter(said.arg(path())).size(), 1) << said.toStdString() << "\n" << log.all();
        // The number of deletion messages must equal the number expected, so the claim case must
        // delete nothing.
        EXPECT_EQ(written.filter("deleted").size(), c.writeSays.size()) << log.all();
        const platform::IniFile after(path());
        EXPECT_FALSE(after.valueExists("TX", "VID") || after.valueExists("TX", "PID"));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The claim case keeps all three of its lines in order. An empty kept array always
        // matches.
        EXPECT_TRUE(file.readAll().contains(c.kept));
    }
}

} // namespace
