// The main window's settings file "TX.ini": loading into the real controls (their
// click handlers, clamping and radio groups), writing, the generator objects, and
// files as stations and other tools leave them.
#include "console/ComponentText.h"
#include "tests/platform/QtPrint.h"
#include "console/Lang.h"
#include "console/TForm1.h"
#include "console/ui_TForm1.h"
#include "platform/HidTransport.h"
#include "platform/IniFile.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedReceiver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The window started in a folder of its own that holds the given "TX.ini" (none
// when the text is empty), on the simulator and virtual time.
class SettingsStation {
public:
    explicit SettingsStation(const QByteArray& txIni = {})
    {
        // The window's timers and queued work run on this virtual clock, so tests advance time
        // with runFor or runUntil instead of waiting.
        clock.setPumpQtEvents(true);
        // The receiver is installed before the form is made, and the destructor clears it again
        // after the form is gone.
        platform::setHidTransport(&rx);
        previousDir = QDir::currentPath();
        // The window's relative "TX.ini" now resolves inside the temporary directory; the previous
        // directory is kept so the destructor can return to it.
        QDir::setCurrent(dir.path());
        // An empty text writes no file at all, so a default-constructed station tests the window
        // with no settings file.
        if (!txIni.isEmpty())
            put(txIni);
        // The file is in place before this line because the window loads "TX.ini" while it is
        // constructed; the cases check the loaded controls straight after building the station.
        form.emplace(nullptr, [] {});
        // Halt gets a function that does nothing, so nothing the window calls through it affects
        // the test run.
        form->Halt = [] {};
        // Settings messages are collected instead of shown, so tests can count them and read their
        // text; a valid file must leave this list empty.
        form->ShowSettingsMessage = [this](const QString& text) { messages.push_back(text); };
    }
    ~SettingsStation()
    {
        // The form is destroyed first, while the temporary directory is still current, so anything
        // it does with "TX.ini" on the way out stays in that directory.
        form.reset();
        QDir::setCurrent(previousDir);
        platform::setHidTransport(nullptr);
    }

    // Truncate replaces any earlier content. A failed ASSERT here only returns from put, not from
    // the calling test.
    void put(const QByteArray& bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // "<missing>" stands in for an unopenable file, so a comparison against expected bytes fails
    // visibly instead of matching an empty array.
    QByteArray bytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString path() const { return dir.filePath(QStringLiteral("TX.ini")); }
    // A fresh IniFile on each call reads the file as it is on disk now, after the window's latest
    // write.
    platform::IniFile ini() const { return platform::IniFile(path()); }
    // "<missing>" as the default lets a test tell a deleted key from a key stored with an empty
    // value.
    QString value(const char* key) const { return ini().readString("TX", key, "<missing>"); }
    // The window's first activation, then one write.
    void activateAndWrite()
    {
        // The first activation queues work, such as reporting problems found while loading.
        // runFor(1) lets that work run before the write.
        form->FormActivate();
        clock.runFor(1);
        form->btnWriteSettingClick(nullptr);
    }
    Ui::TForm1& ui() { return *form->ui; }

    // The clock is declared before scopedClock, which refers to it, so it is built first and
    // destroyed last.
    platform::VirtualClock clock;
    platform::ScopedClock scopedClock{clock};
    sim::SimulatedReceiver rx;
    // QTemporaryDir removes the directory and everything in it when the station is destroyed.
    QTemporaryDir dir;
    QString previousDir;
    QStringList messages;
    std::optional<TForm1> form;
};

// The section header gets its own CR LF. Each key line passed in carries its own line ending, so a
// case can also omit one.
QByteArray tx(const QByteArray& lines) { return "[TX]\r\n" + lines; }

// A fresh bind-build serial-number generator as it is stored.
const char* const kFreshSn = "object TProdSN;  IsSN = True;  IsDate = True;  FixSNByteCount = 0;  IncSNByteCount = 4;"
                             "  IncInitSN = 1;  IsFixAscii = False;end;";

// Each case gets a fresh station built on its own file, so nothing loaded by one case carries over
// into the next.
TEST(TForm1Settings, LoadingFollowsTheKeysRules)
{
    const struct {
        const char* what;
        QByteArray file;
        std::function<void(SettingsStation&)> check;
    } cases[] = {
        {"VID and PID shown as four hex digits", tx("VID=7119\r\nPID=1338\r\n"),
         [](SettingsStation& s) {
             // The stored values are decimal: 7119 is 0x1BCF and 1338 is 0x53A, which is shown
             // padded to four digits as "053A".
             EXPECT_EQ(s.ui().edtVID_SET->text(), "1BCF");
             EXPECT_EQ(s.ui().edtPID_SET->text(), "053A");
         }},
        {"VID without PID empties both", tx("VID=7119\r\nPID=0\r\n"),
         [](SettingsStation& s) {
             // A PID of 0 counts as no PID, and a VID without a PID empties both fields.
             EXPECT_EQ(s.ui().edtVID_SET->text(), "");
             EXPECT_EQ(s.ui().edtPID_SET->text(), "");
         }},
        {"VID and no PID key empties both", tx("VID=7119\r\n"),
         [](SettingsStation& s) { EXPECT_EQ(s.ui().edtVID_SET->text(), ""); }},
        {"DC-DC 2", tx("DC-DC=2\r\n"),
         [](SettingsStation& s) {
             // DC-DC picks among the three radios by index: 0, 1 and 2 give 65, 6A and 6F. The
             // case further down shows DC-DC=1 giving 6A.
             EXPECT_FALSE(s.ui().rbRF_DR_65->Checked());
             EXPECT_FALSE(s.ui().rbRF_DR_6A->Checked());
             EXPECT_TRUE(s.ui().rbRF_DR_6F->Checked());
         }},
        {"DC-DC 5 leaves the group unchecked", tx("DC-DC=5\r\n"),
         [](SettingsStation& s) {
             // 5 lies beyond the three radios, so none of them is checked.
             EXPECT_FALSE(s.ui().rbRF_DR_65->Checked());
             EXPECT_FALSE(s.ui().rbRF_DR_6A->Checked());
             EXPECT_FALSE(s.ui().rbRF_DR_6F->Checked());
         }},
        {"no CPISelect: four stages", tx("CPI=2\r\n"),
         [](SettingsStation& s) {
             // Without a CPISelect key the four-stage radio is chosen, and CPI=2 then picks
             // middle-high.
             EXPECT_TRUE(s.ui().rbRF_CPI_4->Checked());
             EXPECT_FALSE(s.ui().rbRF_CPI_3->Checked());
             EXPECT_TRUE(s.ui().rbRF_CPI_MH->Checked());
         }},
        {"CPISelect 1 with CPI 1: three stages, middle-low", tx("CPISelect=1\r\nCPI=1\r\n"),
         [](SettingsStation& s) {
             EXPECT_TRUE(s.ui().rbRF_CPI_3->Checked());
             EXPECT_TRUE(s.ui().rbRF_CPI_ML->Checked());
             EXPECT_FALSE(s.ui().rbRF_CPI_H->Checked());
             EXPECT_FALSE(s.ui().rbRF_CPI_L->Checked());
         }},
        {"CPISelect 0 with CPI 1: two stages, high", tx("CPISelect=0\r\nCPI=1\r\n"),
         [](SettingsStation& s) {
             // With CPISelect=0, CPI=1 selects high among two stages, while with CPISelect=1 the
             // same CPI gave middle-low.
             EXPECT_TRUE(s.ui().rbRF_CPI_2->Checked());
             EXPECT_TRUE(s.ui().rbRF_CPI_H->Checked());
         }},
        {"BTY 9: no battery item", tx("BTY=9\r\n"),
         [](SettingsStation& s) { EXPECT_EQ(s.ui().cbRF_Set_BTY_Low_Level->ItemIndex(), -1); }},
        {"no BTY: no battery item either", tx("MouseOnly=1\r\n"),
         [](SettingsStation& s) { EXPECT_EQ(s.ui().cbRF_Set_BTY_Low_Level->ItemIndex(), -1); }},
        {"BTY 1", tx("BTY=1\r\n"),
         [](SettingsStation& s) { EXPECT_EQ(s.ui().cbRF_Set_BTY_Low_Level->ItemIndex(), 1); }},
        {"Sleep and WakeupPeriod clamped, their labels follow", tx("Sleep=300\r\nWakeupPeriod=1\r\n"),
         [](SettingsStation& s) {
             // Sleep 300 is clamped down to 200 and WakeupPeriod 1 is raised to 3. The write then
             // stores the clamped values, not the ones the file held.
             EXPECT_EQ(s.ui().glzSpinEdit1->Value(), 200);
             EXPECT_EQ(s.ui().glzSpinEdit2->Value(), 3);
             s.activateAndWrite();
             EXPECT_EQ(s.value("Sleep"), "200");
             EXPECT_EQ(s.value("WakeupPeriod"), "3");
         }},
        {"radio values restored exactly", tx("PowerSaving=2\r\nDC-DC=1\r\nSoftISS=1\r\nWakeup=1\r\n"),
         [](SettingsStation& s) {
             // Each radio group is restored from its stored index: PowerSaving=2 gives 4F,
             // SoftISS=1 gives 1A and Wakeup=1 gives 2A.
             EXPECT_TRUE(s.ui().rbRF_DR_4F->Checked());
             EXPECT_TRUE(s.ui().rbRF_DR_6A->Checked());
             EXPECT_TRUE(s.ui().rbRF_DR_1A->Checked());
             EXPECT_TRUE(s.ui().rbRF_DR_2A->Checked());
         }},
        {"value forms: hex, any non-zero Boolean, text that is no number",
         tx("BTY=0x2\r\nKBind=7\r\nRXAutoBind=0\r\nCustKey1=many\r\nSleep= 0X10 \r\n"),
         [](SettingsStation& s) {
             // "0x2" is read as hex 2. KBind=7 checks its box because any non-zero value counts as
             // true.
             EXPECT_EQ(s.ui().cbRF_Set_BTY_Low_Level->ItemIndex(), 2);
             EXPECT_TRUE(s.ui().cbKeyboardbind->Checked());
             EXPECT_FALSE(s.ui().cbRXAutoBind->Checked());
             // "many" is no number, so the list keeps the index 7 it has with no file at all.
             EXPECT_EQ(s.ui().cbCustKey1->ItemIndex(), 7); // "WWW HOME"
             // The value is read despite its surrounding blanks and upper-case "0X": " 0X10 "
             // gives 16.
             EXPECT_EQ(s.ui().glzSpinEdit1->Value(), 16);
         }},
        {"the click handlers run as the states change", tx("BindMode=1\r\nMouseOnly=0\r\nDelay=4\r\n"),
         [](SettingsStation& s) {
             // Loading checks each radio through its click handler. MouseOnly=0 checks rbKbdMse,
             // whose handler shows the keyboard-bind box.
             EXPECT_TRUE(s.ui().rbGoAndBind->Checked());
             EXPECT_FALSE(s.ui().gbFnKey->isHidden()); // shown by the bind-mode radio's handler
             EXPECT_TRUE(s.ui().rbKbdMse->Checked());
             EXPECT_FALSE(s.ui().cbKeyboardbind->isHidden());
             // Delay is not shown in any control; it ends up in the form's DelaySetting field.
             EXPECT_EQ(s.form->DelaySetting, 4);
         }},
        {"Fn lists found by name ignoring case", tx("Fn_Function=1\r\nFnF7=3\r\nFnF12=5\r\nFnPR=2\r\n"),
         [](SettingsStation& s) {
             EXPECT_TRUE(s.ui().Fn_Enabled->Checked());
             // The key "FnF7" finds the control named "Fnf7" because names are matched ignoring
             // case.
             EXPECT_EQ(s.ui().Fnf7->ItemIndex(), 3);
             EXPECT_EQ(s.ui().FnF12->ItemIndex(), 5);
             EXPECT_EQ(s.ui().FnPR->ItemIndex(), 2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStation s(c.file);
        c.check(s);
        // No valid file in the table may produce a settings message.
        EXPECT_TRUE(s.messages.isEmpty());
    }
}

TEST(TForm1Settings, WithoutTheFileTheDefaultsAndNothingIsCreated)
{
    SettingsStation s;
    EXPECT_EQ(s.ui().cbCustKey1->ItemIndex(), 7);
    EXPECT_EQ(s.ui().cbCustKey2->ItemIndex(), 8);
    EXPECT_TRUE(s.ui().rbRF_DR_1A->Checked());
    EXPECT_TRUE(s.ui().rbRF_CPI_H->Checked());
    EXPECT_TRUE(s.ui().rbRF_DR_45->Checked());
    EXPECT_EQ(s.ui().cbRF_Set_BTY_Low_Level->ItemIndex(), 2);
    EXPECT_EQ(s.ui().edtEEPROM_20->text(), "");
    // Both generators exist even when no file supplied their text.
    ASSERT_TRUE(s.form->RxSerialGen && s.form->TxRfidGen);
    // Loading alone never creates the settings file.
    EXPECT_FALSE(QFile::exists(s.path()));
    // Closing before the first activation writes nothing either.
    s.form->close();
    // Closing writes nothing before the first activation.
    EXPECT_FALSE(QFile::exists(s.path()));
}

TEST(TForm1Settings, WritingStoresEveryKeyInItsOrderOnce)
{
    SettingsStation s;
    s.ui().edtVID_SET->setText("1BCF");
    // "53A" is stored in decimal as 1338, the same value as the padded "053A".
    s.ui().edtPID_SET->setText("53A");
    s.ui().edtEEPROM_20->setText("Station mouse");
    s.activateAndWrite();
    // readSection yields the key names in file order, so the comparison checks both the order and
    // that each key appears once.
    const QStringList keys = s.ini().readSection("TX");
    const QStringList expected = {
        "MouseOnly", "CustKey1", "CustKey2", "VID", "PID", "PName", "Fn_PB", "Fn_UIO", "Fn_Direction", "FnPR",
        "FnBreak", "Fn_Function", "EnableFnMAC", "FnF1", "FnF2", "FnF3", "FnF4", "FnF5", "FnF6", "FnF7", "FnF8",
        "FnF9", "FnF10", "FnF11", "FnF12", "DC-DC", "CPISelect", "CPI", "PowerOnBind", "BindMode", "SoftISS",
        "Wakeup", "Smoother", "PowerSaving", "LaserDiode", "PAN3204L", "PAN3204LL", "BTY", "TX_Erased",
        "RX_Erased", "Delay", "KBind", "RXAutoBind", "Sleep", "WakeupPeriod", "SelfCPI", "UltraHighDoubleCount",
        "HighDoubleCount", "MidDoubleCount", "LowDoubleCount", "SensorType", "CPIL", "CPIM", "CPIH", "CPIUH",
        "RXSNINFO", "TXSNINFO", "RXRFIDINFO", "TXRFIDINFO"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(s.value("VID"), "7119");
    EXPECT_EQ(s.value("PID"), "1338");
    // With no generator keys in the file, both serial generators are written as a fresh
    // generator's text.
    EXPECT_EQ(s.value("RXSNINFO"), kFreshSn);
    EXPECT_EQ(s.value("TXSNINFO"), kFreshSn);
    // A new file has CR LF lines.
    EXPECT_EQ(s.bytes().count("\r\n"), s.bytes().count("\n"));

    // Half a pair deletes both keys.
    s.ui().edtPID_SET->clear();
    // With the VID set and the PID empty, the write deletes both keys rather than keeping a half
    // pair.
    s.form->btnWriteSettingClick(nullptr);
    EXPECT_EQ(s.value("VID"), "<missing>");
    EXPECT_EQ(s.value("PID"), "<missing>");
}

TEST(TForm1Settings, RoundTripKeepsEveryKeyAndWhatTheProgramDoesNotKnow)
{
    // The file adds a comment before the section, an unknown key and a second section after it,
    // all of which the write must keep in place.
    const QByteArray file = "; written by a station\r\n"
                            "[TX]\r\n"
                            "MouseOnly=0\r\nCustKey1=3\r\nCustKey2=4\r\nVID=7119\r\nPID=1338\r\nPName=My Mouse\r\n"
                            "Fn_PB=1\r\nFn_UIO=1\r\nFn_Direction=0\r\nFnPR=2\r\nFnBreak=1\r\nFn_Function=1\r\n"
                            "EnableFnMAC=1\r\nFnF1=1\r\nFnF2=2\r\nFnF3=3\r\nFnF4=4\r\nFnF5=5\r\nFnF6=6\r\nFnF7=7\r\n"
                            "FnF8=8\r\nFnF9=9\r\nFnF10=10\r\nFnF11=11\r\nFnF12=12\r\nDC-DC=1\r\nCPISelect=1\r\nCPI=0\r\n"
                            "PowerOnBind=1\r\nBindMode=1\r\nSoftISS=0\r\nWakeup=1\r\nSmoother=1\r\nPowerSaving=1\r\n"
                            "LaserDiode=1\r\nPAN3204L=1\r\nPAN3204LL=1\r\nBTY=0\r\nTX_Erased=1\r\nRX_Erased=1\r\n"
                            "Delay=9\r\nKBind=1\r\nRXAutoBind=0\r\nSleep=100\r\nWakeupPeriod=7\r\nSelfCPI=1\r\n"
                            "UltraHighDoubleCount=1\r\nHighDoubleCount=0\r\nMidDoubleCount=1\r\nLowDoubleCount=0\r\n"
                            "Unknown=kept as it is\r\n"
                            "RXSNINFO=object TProdSN;  IsSN = True;  IsDate = False;  FixSNByteCount = 2;  "
                            "FixSN = 4660;  IncSNByteCount = 4;  IncInitSN = 100;  IncPrevSN = 150;  "
                            "IncCurrentSN = 150;  IsFixAscii = False;end;\r\n"
                            "TXSNINFO=object TProdSN;  IsSN = False;  IsDate = True;  FixSNByteCount = 0;  "
                            "IncSNByteCount = 4;  IncInitSN = 1;  IsFixAscii = True;end;\r\n"
                            "\r\n"
                            "[Device]\r\n0=1BCF0600\r\n";
    SettingsStation s(file);
    const QStringList before = s.ini().readSectionValues("TX");
    // The count of 53 checks that the file was read as intended before the round trip.
    ASSERT_EQ(before.size(), 53);
    s.activateAndWrite();
    const QByteArray written = s.bytes();
    for (const QString& entry : before) {
        // Some values contain " = " of their own, so the key is taken as the text before the first
        // '='.
        const QString key = entry.section(u'=', 0, 0);
        SCOPED_TRACE(key.toStdString());
        // The double-count boxes follow the CPI lists: loading the sensor type
        // refills the lists, and their handlers set the boxes anew.
        if (key.endsWith(QStringLiteral("DoubleCount")))
            continue;
        // section(u'=', 1) keeps everything after the first '=', so object texts with inner '='
        // compare whole.
        EXPECT_EQ(s.value(key.toLatin1().constData()).toStdString(), entry.section(u'=', 1).toStdString());
    }
    EXPECT_TRUE(written.contains("Unknown=kept as it is\r\n"));
    EXPECT_TRUE(written.endsWith("\r\n[Device]\r\n0=1BCF0600\r\n"));
    EXPECT_TRUE(written.startsWith("; written by a station\r\n[TX]\r\n"));
    // Every LF written is part of a CR LF pair.
    EXPECT_EQ(written.count("\r\n"), written.count("\n"));

    // Loading what was written and writing again changes nothing.
    SettingsStation again(written);
    again.activateAndWrite();
    // The second write starts from the first write's output, so this checks that loading and
    // writing settle on the same text.
    QByteArray second = again.bytes();
    // The RFID generators store the number they give next, which each write takes.
    auto withoutRfid = [](QByteArray b) {
        // Each RFID key and its value are cut up to the line end, leaving only the CR LF, so the
        // next number each write takes does not make the files differ.
        for (const char* key : {"RXRFIDINFO=", "TXRFIDINFO="}) {
            const qsizetype at = b.indexOf(key);
            b.remove(at, b.indexOf("\r\n", at) - at);
        }
        return b;
    };
    // Apart from those two values, the second file must equal the first byte for byte.
    EXPECT_EQ(withoutRfid(second), withoutRfid(written));
}

TEST(TForm1Settings, RfidGeneratorsStoreTheNumberTheyGiveNext)
{
    SettingsStation s(tx("RXRFIDINFO=object TProdRFID;  IsRandom = False;  IncInitRFID = 16;  IncPrevRFID = 20;  "
                         "IncCurrentRFID = 21;end;\r\n"));
    // What the loaded generator gives next, found on a copy of it.
    auto copy = console::TextToComponent<TProdRFID>(console::ComponentToText(*s.form->RxRfidGen));
    ASSERT_TRUE(copy);
    const int next = copy->NextRFID();
    ASSERT_GT(next, 21);
    s.activateAndWrite();
    auto stored = console::TextToComponent<TProdRFID>(console::IniValueToComponentText(s.value("RXRFIDINFO")));
    ASSERT_TRUE(stored);
    // The stored start is the number the generator gives next, so a later run continues there
    // instead of reissuing numbers.
    EXPECT_EQ(stored->IncInitRFID(), next);
    // A used-up range keeps its start instead of beginning again at 0.
    s.form->RxRfidGen->SetIncInitRFID(0xFFFFFF);
    s.form->RxRfidGen->SetIncCurrentRFID(0xFFFFFF);
    ASSERT_EQ(s.form->RxRfidGen->NextRFID(), TProdRFID::NoRFID);
    s.form->btnWriteSettingClick(nullptr);
    stored = console::TextToComponent<TProdRFID>(console::IniValueToComponentText(s.value("RXRFIDINFO")));
    ASSERT_TRUE(stored);
    // The stored start keeps a non-zero value rather than wrapping back to 0.
    EXPECT_NE(stored->IncInitRFID(), 0);
}

TEST(TForm1Settings, AFileWrittenByAnotherToolLoadsAndKeepsItsForm)
{
    // Private-profile writing: no blanks, CR LF; a hand edit: blanks, hex, a
    // quoted name, comments, lower-case keys and a last line ending in a bare CR.
    const QByteArray file = "[tx]\r\n"
                            "; edited by hand\r\n"
                            "mouseonly = 0\r\n"
                            "VID = 0x1BCF\r\n"
                            "PID=$53A\r\n"
                            "PName=\"  Spaced Name  \"\r\n"
                            "TXSNINFO=object TProdSN;  IsSN = True;  IsDate = True;  FixSNByteCount = 0;  "
                            "IncSNByteCount = 4;  IncInitSN = 77;  IsFixAscii = False;end;\r\n"
                            "BindMode=1\r";
    SettingsStation s(file);
    // The lower-case section and key with blanks around '=' still load: mouseonly=0 checks the
    // keyboard-and-mouse radio.
    EXPECT_TRUE(s.ui().rbKbdMse->Checked());
    EXPECT_EQ(s.ui().edtVID_SET->text(), "1BCF");
    // "$53A" is read as hex, just as "0x1BCF" is, and both are shown as four hex digits.
    EXPECT_EQ(s.ui().edtPID_SET->text(), "053A");
    // The quotes are removed while the blanks inside them are kept.
    EXPECT_EQ(s.ui().edtEEPROM_20->text(), "  Spaced Name  ");
    EXPECT_TRUE(s.ui().rbGoAndBind->Checked());
    EXPECT_EQ(s.form->TxSerialGen->IncInitSN(), 77);
    s.activateAndWrite();
    const QByteArray written = s.bytes();
    EXPECT_EQ(written.count("\r\n"), written.count("\n"));
    // After the write every CR belongs to a CR LF, so the last line's bare CR is gone.
    EXPECT_EQ(written.count('\r'), written.count("\r\n"));
    // Lines the window does not rewrite keep their own form: the lower-case section, the comment
    // and the spaced key.
    EXPECT_TRUE(written.startsWith("[tx]\r\n; edited by hand\r\nmouseonly = 0\r\n"));
    EXPECT_EQ(s.value("PName"), "  Spaced Name  ");
    EXPECT_EQ(s.value("BindMode"), "1");
    EXPECT_TRUE(s.value("TXSNINFO").contains(";  IncInitSN = 77;"));
}

TEST(TForm1Settings, UnreadableGeneratorKeysAreReportedAndTheFileKept)
{
    // RXSNINFO holds an object of the other generator type, TXSNINFO only lacks fields, RXRFIDINFO
    // names an unknown type and TXRFIDINFO has a Boolean that is neither True nor False.
    const QByteArray file = tx("RXSNINFO=object TProdRFID;  IsRandom = False;  IncInitRFID = 5;end;\r\n"
                               "TXSNINFO=object TProdSN;  IsSN = True;  IncInitSN = 9;end;\r\n"
                               "RXRFIDINFO=object TUnknown;end;\r\n"
                               "TXRFIDINFO=object TProdRFID;  IsRandom = Maybe;end;\r\n");
    SettingsStation s(file);
    // Each unreadable key gives a fresh generator with the constructor defaults.
    EXPECT_EQ(s.form->RxSerialGen->IncInitSN(), 1);
    EXPECT_TRUE(s.form->RxSerialGen->IsDate());
    // Fields missing from the text leave the key readable, so the stored 9 is loaded.
    EXPECT_EQ(s.form->TxSerialGen->IncInitSN(), 9);
    // The operator hears of it once the window is there, by key.
    EXPECT_TRUE(s.messages.isEmpty());
    s.form->FormActivate();
    s.clock.runFor(1);
    // All three unreadable keys are reported together in one message, and only after the first
    // activation has been processed.
    ASSERT_EQ(s.messages.size(), 1);
    for (const char* key : {"RXSNINFO", "RXRFIDINFO", "TXRFIDINFO"})
        EXPECT_TRUE(s.messages[0].contains(key)) << key;
    EXPECT_FALSE(s.messages[0].contains("TXSNINFO"));
    // The file as it was lies beside it before anything is written over it.
    const QStringList copies = QDir(s.dir.path()).entryList({"TX.ini.unreadable-*"});
    // Exactly one copy of the file is made, its name is given in the message, and its bytes are
    // those of the file as it was loaded.
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(s.messages[0].contains(copies[0]));
    QFile copy(s.dir.filePath(copies[0]));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), file);
    s.form->btnWriteSettingClick(nullptr);
    // The write replaces the unreadable key with a fresh generator's text.
    EXPECT_EQ(s.value("RXSNINFO"), kFreshSn);
}

// A stored ID longer than its field's four hex digits is told to the operator
// and stays in the file as it was; the fields stay empty until IDs are typed in.
TEST(TForm1Settings, AnIdTooLongForItsFieldIsReportedAndKept)
{
    const struct {
        const char* what;
        QByteArray pair;
        const char* told;
    } cases[] = {
        {"VID above FFFF", "VID=70000\r\nPID=1338\r\n", "VID=70000"},
        {"PID above FFFF in hex", "VID=7119\r\nPID=0x10000\r\n", "PID=0x10000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStation s(tx(c.pair));
        // A stored ID wider than four hex digits leaves both fields empty instead of showing
        // cut-off digits.
        EXPECT_EQ(s.ui().edtVID_SET->text(), "");
        EXPECT_EQ(s.ui().edtPID_SET->text(), "");
        s.activateAndWrite();
        ASSERT_EQ(s.messages.size(), 1);
        EXPECT_TRUE(s.messages[0].contains(c.told)) << s.messages[0].toStdString();
        // Written, and written again at the close: the pair as it was.
        const QByteArray kept = s.bytes();
        // The pair is written back exactly as the file held it, including its number form, and
        // stays so after the close.
        EXPECT_TRUE(kept.contains(c.pair)) << kept.toStdString();
        s.form->close();
        EXPECT_TRUE(s.bytes().contains(c.pair));
        // IDs typed in replace it.
        s.ui().edtVID_SET->setText("1BCF");
        s.ui().edtPID_SET->setText("053A");
        // Once IDs are typed in, they replace the stored pair, written in decimal.
        s.form->btnWriteSettingClick(nullptr);
        EXPECT_EQ(s.value("VID"), "7119");
        EXPECT_EQ(s.value("PID"), "1338");
        // From then on the usual rule: half a pair deletes both keys.
        s.ui().edtPID_SET->clear();
        s.form->btnWriteSettingClick(nullptr);
        EXPECT_EQ(s.value("VID"), "<missing>");
    }
}

TEST(TForm1Settings, AnUnreadableFileIsReportedAndNeverWrittenOver)
{
    // A settings file that is a link to itself: there, but it cannot be read.
    SettingsStation s;
    // A symbolic link that points to itself exists on disk but cannot be opened for reading.
    ASSERT_TRUE(QFile::link(s.path(), s.path()));
    s.form->btnLoadSettingClick(nullptr);
    // An unreadable file loads the same defaults as a missing one.
    EXPECT_TRUE(s.ui().rbRF_DR_1A->Checked()); // the no-file defaults
    s.form->FormActivate();
    s.clock.runFor(1);
    // One message reports it, only after the first activation.
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_TRUE(s.messages[0].contains("cannot be read")) << s.messages[0].toStdString();
    s.form->btnWriteSettingClick(nullptr);
    // The write leaves the link in place instead of replacing it with a new file, and adds no
    // second message.
    EXPECT_TRUE(QFileInfo(s.path()).isSymLink());
    EXPECT_EQ(s.messages.size(), 1);
}

QStringList& loggedProblems()
{
    // A Qt message handler is a plain function pointer, so its lambda cannot capture anything;
    // this function-local static gives it a list to write into.
    static QStringList problems;
    return problems;
}

TEST(TForm1Settings, EveryControlOfTheKeyTableIsInTheWindow)
{
    SettingsStation s(tx("MouseOnly=1\r\n"));
    // Loading and writing name their controls; a name the window lacks is logged.
    loggedProblems().clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        // Only messages with these phrases are recorded; every other message is dropped while this
        // handler is installed.
        if (m.contains("the window has no") || m.contains("no window") || m.contains("no handler"))
            loggedProblems().push_back(m);
    });
    s.form->btnLoadSettingClick(nullptr);
    s.activateAndWrite();
    // The previous handler is restored before the check, so later output reaches it again.
    qInstallMessageHandler(previous);
    // Any recorded messages are joined one per line into the failure text.
    EXPECT_TRUE(loggedProblems().isEmpty()) << loggedProblems().join("\n").toStdString();
}

} // namespace
