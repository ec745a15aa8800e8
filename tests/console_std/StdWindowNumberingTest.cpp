// The numbering keys of "TX.ini" as the standard window writes them while an
// engineer edits the file: every kind of settings write leaves a generator key
// it cannot read as it is, a close says which numbering keys it writes over
// after they changed, a loader-mode start whose unit is refused leaves the file
// as it was, and what the log and the dialogs say of the numbering is true. On
// the simulated receiver and virtual time, in a directory of its own.
#include "tests/CapturedLog.h"
#include "tests/console/NoControlsWindow.h"
#include "tests/console_std/StdWindowStation.h"
#include "console_std/NumberingStore.h"
#include "console_std/StdSettingKeys.h"
#include "console_std/TForm1StdProduction.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using stdwindowtest::Station;
using testsupport::CapturedLog;

namespace {

// A line's numbering as an engineer writes it: serial numbers on for the
// receiver from 500 and off for the transmitter, RFIDs counted from 300101
// and from 400101.
const char* const kRxSerial = "RXSNINFO=object TProdSN;  IsSN = True;  IsDate = True;  FixSNByteCount = 2;  "
                              "FixSN = 16706;  IncSNByteCount = 2;  IncInitSN = 500;  IsFixAscii = False;end;\r\n";
const char* const kTxSerial = "TXSNINFO=object TProdSN;  IsSN = False;end;\r\n";
const char* const kRxRfid = "RXRFIDINFO=object TProdRFID;  IsRandom = False;  IncInitRFID = 3145985;  "
                            "IncPrevRFID = 3145984;  IncCurrentRFID = 0;end;\r\n";
const char* const kTxRfid = "TXRFIDINFO=object TProdRFID;  IsRandom = False;  IncInitRFID = 4194561;  "
                            "IncPrevRFID = 4194560;  IncCurrentRFID = 0;end;\r\n";

QByteArray lineNumbering() { return QByteArray("[TX]\r\n") + kRxSerial + kTxSerial + kRxRfid + kTxRfid; }

// Generator texts damaged by hand, as the tester left them.
const char* const kDamagedRfid = "object TProdRFID;  IsRandom = False;  IncInitRFID = 5308680x;end;";
const char* const kDamagedSerial = "object TProdSN;  IsSN = True;  IsDate = True;  IncInitSN = 5000x;end;";

QString settingsPath(const Station& st) { return st.dir.filePath(QStringLiteral("TX.ini")); }

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The line of key in the file as it is, byte for byte; empty when there is none.
QByteArray lineOf(const QString& path, const char* key)
{
    for (const QByteArray& line : bytesOf(path).split('\n')) {
        if (line.startsWith(QByteArray(key) + '='))
            return line;
    }
    return {};
}

// The program started again on content (no file when it is null), its window
// shown: the settings may be written.
void startOn(Station& st, const char* content, const QStringList& arguments = {})
{
    st.restart(arguments, [&] {
        QFile::remove(settingsPath(st));
        if (!content)
            return;
        QFile f(settingsPath(st));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    });
}

void go(Station& st)
{
    st.tick();
    st.ui().btnGo->Click();
}

// A generator key's text as it was, and as an edit by hand left it.
struct Edit {
    QString before;
    QString after;
};
// Edits key in the file by hand as edit makes its text; an empty text deletes it.
Edit editByHand(const QString& path, const char* key, const std::function<QString(const QString&)>& edit)
{
    Edit e{platform::IniFile(path).readString("TX", key, ""), {}};
    e.after = edit(e.before);
    EXPECT_NE(e.after, e.before);
    EXPECT_TRUE(e.after.isEmpty() ? platform::IniFile(path).eraseKey("TX", key)
                                  : platform::IniFile(path).writeString("TX", key, e.after));
    return e;
}

// Another program working in the station's folder: it loads the file and
// numbers a unit that passes.
void anotherProgramsUnit(const QString& path)
{
    static const console::SettingsFile settings(console_std::stdsettings::kTable, numbering::Build::Standard);
    std::unique_ptr<TProdSN> rxSerial, txSerial;
    std::unique_ptr<TProdRFID> rxRfid, txRfid;
    console_std::NumberingStore store(path);
    testsupport::NoControlsWindow window;
    (void)settings.load(path, window, {rxSerial, txSerial, rxRfid, txRfid, &store.generatorTexts()});
    const console_std::Generators g{rxSerial.get(), txSerial.get(), rxRfid.get(), txRfid.get()};
    const auto claim = store.claim(g);
    ASSERT_FALSE(claim.refusal) << *claim.refusal;
    ASSERT_FALSE(store.storePass(g, claim.numbers));
}

// A generator key damaged while the program runs is left as it is, byte for
// byte, by every kind of settings write and by the close after it, and the log
// names it: the settings writer (Write Setting, an edit on the serial-number
// panel, the close), and the numbering store's claim, pass and giving back of a
// claim. The unit whose numbers come from it is refused.
TEST(StdWindowNumbering, AGeneratorKeyDamagedWhileTheProgramRunsIsLeftAsItIsByEveryWrite)
{
    using Write = std::function<void(Station&)>;
    const struct {
        const char* what;
        const char* key;
        const char* damaged;
        Write write;
    } cases[] = {
        {"Write Setting", "RXRFIDINFO", kDamagedRfid, [](Station& st) { st.form->btnWriteSettingClick(nullptr); }},
        {"an edit on the serial-number panel", "TXSNINFO", kDamagedSerial,
         [](Station& st) { st.ui().edtRX_IncInitRFID->setText(QStringLiteral("300105")); }},
        {"a unit the claim refuses", "TXRFIDINFO", kDamagedRfid, go},
        {"a unit that passes: its claim and its pass", "TXSNINFO", kDamagedSerial, go},
        {"a unit that fails: its claim given back", "TXSNINFO", kDamagedSerial,
         [](Station& st) {
             st.tick();
             st.rx.transmitter().powered = false;
             st.ui().btnGo->Click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Station st;
        startOn(st, lineNumbering().constData());
        st.form->FormActivate();
        const CapturedLog log;
        const QString path = settingsPath(st);
        ASSERT_TRUE(platform::IniFile(path).writeString("TX", c.key, QLatin1String(c.damaged)));
        const QByteArray damaged = lineOf(path, c.key);
        ASSERT_FALSE(damaged.isEmpty());
        c.write(st);
        EXPECT_EQ(lineOf(path, c.key), damaged) << "after the write";
        st.form->close();
        EXPECT_EQ(lineOf(path, c.key), damaged) << "after the close";
        const QString named = QStringLiteral("%1 = %2 in").arg(QLatin1String(c.key), QLatin1String(c.damaged));
        EXPECT_FALSE(log.lines().filter(named).filter(QStringLiteral("left as it is")).isEmpty()) << log.all();
    }
}

// An edit of a numbering key made while the program runs, which the close writes
// over, is said at the close: the key with the text the program loaded or last
// wrote and the text the file holds. What the program wrote itself is no edit,
// nor are the counts another program in the folder moved on.
TEST(StdWindowNumbering, CloseSaysEveryGeneratorKeyThatChangedSinceTheProgramLoadedOrWroteIt)
{
    const auto withField = [](QString text, const char* field, const char* value) {
        return text.replace(QRegularExpression(QStringLiteral("(%1 = )[^;]*").arg(QLatin1String(field))),
                            QStringLiteral("\\1") + QLatin1String(value));
    };
    const struct {
        const char* what;
        const char* key; // nullptr: no edit
        std::function<QString(const QString&)> edit;
        bool anotherProgram = false; // a unit of another program in the folder
    } cases[] = {
        {"no edit", nullptr, {}},
        {"IsRandom switched", "RXRFIDINFO", [&](const QString& t) { return withField(t, "IsRandom", "True"); }},
        {"a start lowered", "TXRFIDINFO", [&](const QString& t) { return withField(t, "IncInitRFID", "4194561"); }},
        {"a key deleted", "RXSNINFO", [](const QString&) { return QString(); }},
        {"another program's unit", nullptr, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Station st;
        startOn(st, lineNumbering().constData());
        st.form->FormActivate();
        go(st); // the unit's claim and pass store the keys
        ASSERT_EQ(st.ui().lblResult->text(), QStringLiteral("PASS"));
        const QString path = settingsPath(st);
        const Edit e = c.key ? editByHand(path, c.key, c.edit) : Edit{};
        if (c.anotherProgram)
            anotherProgramsUnit(path);
        const CapturedLog log;
        st.form->close();
        const QStringList changed = log.lines().filter(QStringLiteral("changed while the program ran"));
        ASSERT_EQ(changed.size(), c.key ? 1 : 0) << log.all();
        if (!c.key)
            continue;
        EXPECT_TRUE(changed[0].startsWith(QLatin1String(c.key))) << changed[0].toStdString();
        EXPECT_TRUE(changed[0].contains(u'"' + e.before + u'"')) << changed[0].toStdString();
        EXPECT_TRUE(changed[0].contains(e.after.isEmpty() ? QStringLiteral("holds nothing") : u'"' + e.after + u'"'))
            << changed[0].toStdString();
    }
}

// A unit stores its generators in the program's own form: an edit made while
// the program runs that this loses is said, with both texts, while counts that
// another program in the folder moved on are kept and say nothing, and so do
// keys it created.
TEST(StdWindowNumbering, AUnitSaysWhichEditItsNumbersAreStoredOver)
{
    const auto withField = [](QString text, const char* field, qint64 value) {
        return text.replace(QRegularExpression(QStringLiteral("(%1 = )[^;]*").arg(QLatin1String(field))),
                            QStringLiteral("\\1") + QString::number(value));
    };
    const auto fieldOf = [](const QString& text, const char* field) {
        return QRegularExpression(QStringLiteral("%1 = (-?\\d+)").arg(QLatin1String(field)))
            .match(text)
            .captured(1)
            .toLongLong();
    };
    const struct {
        const char* what;
        const char* key; // nullptr: no edit, another program's unit instead
        std::function<QString(const QString&)> edit;
        bool said;
        const char* content = nullptr; // the file at start; nullptr: the line's numbering
    } cases[] = {
        {"IsRandom switched", "RXRFIDINFO",
         [](QString t) { return t.replace(QStringLiteral("IsRandom = False"), QStringLiteral("IsRandom = True")); },
         true},
        {"a serial-number key lowered", "RXSNINFO",
         [&](const QString& t) { return withField(t, "IncInitSN", 400); }, true},
        {"another program counted on", "TXRFIDINFO",
         [&](const QString& t) {
             const qint64 start = fieldOf(t, "IncInitRFID") + 16;
             return withField(withField(t, "IncInitRFID", start), "IncPrevRFID", start - 1);
         },
         false},
        // Its first unit stores the RFID keys over the ones the other program created.
        {"another program's unit in a file without generator keys", nullptr, {}, false, "[TX]\r\nMouseOnly=1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Station st;
        startOn(st, c.content ? c.content : lineNumbering().constData());
        st.form->FormActivate();
        const QString path = settingsPath(st);
        const Edit e = c.key ? editByHand(path, c.key, c.edit) : Edit{};
        if (!c.key)
            anotherProgramsUnit(path);
        const CapturedLog log;
        go(st);
        ASSERT_EQ(st.ui().lblResult->text(), QStringLiteral("PASS"));
        const QStringList changed = log.lines().filter(QStringLiteral("changed while the program ran"));
        ASSERT_EQ(changed.size(), c.said ? 1 : 0) << log.all();
        if (c.said) {
            EXPECT_TRUE(changed[0].startsWith(QLatin1String(c.key))) << changed[0].toStdString();
            EXPECT_TRUE(changed[0].contains(u'"' + e.before + u'"') && changed[0].contains(u'"' + e.after + u'"'));
        }
    }
}

// A loader-mode start whose unit is refused before anything is sent hands FAIL
// over and leaves a file written by hand (a comment, blanks, "$" numbers, a few
// keys) byte for byte as it was, also at its close.
TEST(StdWindowNumbering, ALoaderStartWhoseUnitIsRefusedLeavesTheFileAsItWas)
{
    const QByteArray handWritten = QByteArray("; line 3, lane 2\r\n[TX]\r\nPName = Line 3 Mouse\r\nVID = $1BCF\r\n"
                                              "PID=$053A\r\nSleep = 0x40\r\n")
                                   + kRxSerial;
    const struct {
        const char* what;
        QByteArray content;
        const char* damagedAfterStart; // a generator key damaged once the program runs
    } cases[] = {
        {"an RFID range used up",
         handWritten + "RXRFIDINFO=object TProdRFID;  IsRandom = False;  IncInitRFID = 16777216;  "
                       "IncPrevRFID = 16777215;  IncCurrentRFID = 0;end;\r\n" + kTxRfid,
         nullptr},
        {"a numbering record that cannot be read", handWritten + kRxRfid + kTxRfid + "RFIDCOUNTED = 30010G\r\n",
         nullptr},
        {"a generator key damaged once the program runs", handWritten + kRxRfid + kTxRfid, "TXRFIDINFO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Station st;
        startOn(st, c.content.constData(), {QStringLiteral("LOADER")});
        const QString path = settingsPath(st);
        if (c.damagedAfterStart) {
            ASSERT_TRUE(platform::IniFile(path).writeString("TX", c.damagedAfterStart, QLatin1String(kDamagedRfid)));
        }
        const QByteArray before = bytesOf(path);
        const int halts = st.halts;
        st.form->FormActivate();
        st.tick();
        ASSERT_TRUE(st.clock.runUntil([&] { return st.halts > halts; }, 30000));
        EXPECT_EQ(st.ui().lblResult->text(), QStringLiteral("FAIL"));
        EXPECT_TRUE(st.form->Production->SetTx.refusedBeforeSending());
        st.form.reset();
        EXPECT_EQ(bytesOf(path), before);
    }
}

// What the log and the dialogs say of the numbering is what the file holds and
// what the program does: nothing of a stored key further on for a new station,
// no IsRandom of a key nobody wrote, no lowered start that lies past every
// RFID, no sequence said to have drawn RFIDs it never drew, nor to begin where
// none is begun. Each case starts the program on its file, runs a unit by Go
// and closes.
TEST(StdWindowNumbering, WhatTheLogAndTheDialogsSayIsTrue)
{
    const QByteArray counting = QByteArray("[TX]\r\n") + kRxSerial + kTxSerial;
    const struct {
        const char* what;
        QByteArray content; // empty: no file
        const char* says;   // nullptr: nothing to look for
        std::vector<const char*> never;
    } cases[] = {
        {"a new station", {}, nullptr, {"further on"}},
        {"TXRFIDINFO deleted", counting + kRxRfid, nullptr, {"IsRandom of TXRFIDINFO"}},
        {"RXRFIDINFO damaged",
         counting + "RXRFIDINFO=" + kDamagedRfid + "\r\n" + kTxRfid,
         "IsRandom of TXRFIDINFO (False) differs from that of RXRFIDINFO, which is missing or cannot be read",
         {"differs from RXRFIDINFO's"}},
        {"an RFID start beyond 24 bits",
         counting + kRxRfid
             + "TXRFIDINFO=object TProdRFID;  IsRandom = False;  IncInitRFID = 16777216;  IncPrevRFID = 16777215;  "
               "IncCurrentRFID = 0;end;\r\n",
         "RFIDs used up: TXRFIDINFO", {"lies below"}},
        {"random RFIDs with every RFID counted and a new sequence",
         counting
             + "RXRFIDINFO=object TProdRFID;  IsRandom = True;  IncInitRFID = 0;  IncPrevRFID = 0;  "
               "IncCurrentRFID = 0;end;\r\nRFIDCOUNTED=000000-FFFFFF\r\n",
         "RFIDs used up: no RFID is left for random draws",
         // Refused: nothing is begun or stored.
         {"drawn every RFID", "begins a new random sequence"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Station st;
        const CapturedLog log;
        startOn(st, c.content.isEmpty() ? nullptr : c.content.constData());
        st.form->FormActivate();
        go(st);
        st.form->close();
        QStringList said = log.lines();
        for (const QString& dialog : st.errors)
            said << dialog;
        if (c.says) {
            EXPECT_FALSE(said.filter(QLatin1String(c.says)).isEmpty()) << said.join(u'\n').toStdString();
        }
        for (const char* never : c.never)
            EXPECT_TRUE(said.filter(QLatin1String(never)).isEmpty()) << said.join(u'\n').toStdString();
    }
}

} // namespace
