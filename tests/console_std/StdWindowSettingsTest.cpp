// The standard window's settings file "TX.ini": what the window shows after
// loading it, what it writes back, and numbering that carries on across program
// starts. The window runs on the simulated receiver and virtual time, in a
// directory of its own.
#include "console/ComponentText.h"
#include "console_std/TForm1.h"
#include "console_std/TForm1StdSettings.h"
#include "console_std/ui_TForm1.h"
#include "platform/HidTransport.h"
#include "platform/IniFile.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedReceiver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

using console_std::TForm1;

// A line's working directory with its receiver; windows are opened in it one
// after another, as the program is started again.
class Line {
public:
    Line()
    {
        platform::setHidTransport(&rx);
        previousDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    ~Line()
    {
        QDir::setCurrent(previousDir);
        platform::setHidTransport(nullptr);
    }

    std::unique_ptr<TForm1> start()
    {
        auto form = std::make_unique<TForm1>(QStringList{}, nullptr, [] {});
        form->Halt = [] {};
        console_std::TForm1StdSettings::of(*form).ShowMessage = [this](const QString& text) {
            messages.push_back(text);
        };
        return form;
    }
    // The operator closes the window after it was activated.
    static void close(TForm1& form)
    {
        form.FormActivate();
        form.close();
    }

    QString path() const { return dir.filePath(QStringLiteral("TX.ini")); }
    void writeFile(const QByteArray& content) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    platform::IniFile file() const { return platform::IniFile(path()); }

    platform::VirtualClock clock;
    platform::ScopedClock scopedClock{clock};
    sim::SimulatedReceiver rx;
    QTemporaryDir dir;
    QString previousDir;
    std::vector<QString> messages;
};

// Warnings of the settings file while one is alive.
class SettingsLog {
public:
    SettingsLog() : previous_(qInstallMessageHandler(&SettingsLog::record)) { lines().clear(); }
    ~SettingsLog() { qInstallMessageHandler(previous_); }
    static std::vector<QString>& lines()
    {
        static std::vector<QString> all;
        return all;
    }

private:
    static void record(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        if (QByteArray(context.category).startsWith("pairline.console"))
            lines().push_back(text);
    }
    QtMessageHandler previous_;
};

bool on(const TglzCheckBox* box) { return box->Checked(); }

TEST(StdSettingsFile, WithoutTheFileTheWindowTakesItsDefaults)
{
    Line line;
    const auto form = line.start();
    console_std::Ui::TForm1& ui = *form->ui;
    // Power saving off, "Switch CPI by L+R" disabled, CPI low, wake-up by motion
    // and buttons, power-on connecting on.
    for (const TglzCheckBox* radio : {ui.rbRF_DR_45, ui.rbRF_DR_1A, ui.rbRF_CPI_L, ui.rbRF_DR_25, ui.rbRF_DR_5A,
                                      static_cast<TglzRadioButton*>(ui.rbMouseOnly)})
        EXPECT_TRUE(on(radio)) << radio->objectName().toStdString();
    for (const TglzCheckBox* radio : {ui.rbRF_DR_4A, ui.rbRF_DR_4F, ui.rbRF_DR_15, ui.rbRF_CPI_H, ui.rbRF_DR_2A,
                                      ui.rbRF_DR_55, static_cast<TglzRadioButton*>(ui.rbKbdMse)})
        EXPECT_FALSE(on(radio)) << radio->objectName().toStdString();
    // RF power "-20", its reset on, the battery list without selection.
    EXPECT_EQ(ui.ComboRFPower->ItemIndex(), 3);
    EXPECT_EQ(ui.ComboRFPower->itemText(3), QStringLiteral("-20"));
    EXPECT_TRUE(on(ui.cbResetRF));
    EXPECT_EQ(ui.cbRF_Set_BTY_Low_Level->ItemIndex(), -1);
    EXPECT_EQ(ui.cbCustKey1->ItemIndex(), 7);
    EXPECT_EQ(ui.cbCustKey2->ItemIndex(), 8);
    // No product name, VID or PID; sleep and wake-up period as defined.
    EXPECT_TRUE(ui.edtEEPROM_20->text().isEmpty());
    EXPECT_TRUE(ui.edtVID_SET->text().isEmpty());
    EXPECT_TRUE(ui.edtPID_SET->text().isEmpty());
    EXPECT_EQ(ui.glzSpinEdit1->Value(), 56);
    EXPECT_EQ(ui.glzSpinEdit2->Value(), 15);
    for (const TglzCheckBox* box : {ui.TX_Erased, ui.RX_Erased, ui.LRMBinding, ui.cbKeyboardbind, ui.CallZEPH})
        EXPECT_FALSE(on(box)) << box->objectName().toStdString();
    // The standard build's fresh generators.
    const auto sn = TProdSN::Create(numbering::Build::Standard);
    EXPECT_EQ(console::ComponentToText(*form->RxSerialGen), console::ComponentToText(*sn));
    EXPECT_EQ(console::ComponentToText(*form->TxSerialGen), console::ComponentToText(*sn));
    EXPECT_EQ(console::ComponentToText(*form->TxRfidGen), console::ComponentToText(*TProdRFID::Create()));
    // Loading creates no file, and nothing the window did before activation writes one.
    form->btnWriteSettingClick(nullptr);
    EXPECT_FALSE(QFile::exists(line.path()));
    EXPECT_TRUE(line.messages.empty());
}

// The option handlers the radios run while loading find the settings phase at 2,
// and it is 0 again afterwards.
TEST(StdSettingsFile, LoadingRunsTheOptionHandlersInTheLoadingPhase)
{
    for (const bool withFile : {false, true}) {
        Line line;
        if (withFile)
            line.writeFile("[TX]\nSoftISS=0\nPowerSaving=1\n");
        const auto form = line.start();
        console_std::Ui::TForm1& ui = *form->ui;
        ui.rbRF_DR_15->SetChecked(true);
        ui.rbRF_DR_4F->SetChecked(true);
        std::vector<int> phases;
        for (TglzRadioButton* radio : {ui.rbRF_DR_1A, ui.rbRF_DR_45, ui.rbRF_DR_4A})
            radio->OnClick = [&](QObject*) { phases.push_back(form->RunState.SettingsPhase); };
        form->btnLoadSettingClick(nullptr);
        EXPECT_EQ(phases, (std::vector<int>{2, 2})) << withFile;
        EXPECT_EQ(form->RunState.SettingsPhase, 0) << withFile;
        EXPECT_TRUE(on(withFile ? ui.rbRF_DR_4A : ui.rbRF_DR_45)) << withFile;
    }
}

TEST(StdSettingsFile, KeysFillTheControls)
{
    using Ui = console_std::Ui::TForm1;
    const struct Case {
        const char* file;
        std::function<void(Ui&)> check;
    } cases[] = {
        // BTY 1 selects 2.0 V; 9 falls back to index 6, which the three-item list cannot show.
        {"BTY=1", [](Ui& ui) {
             EXPECT_EQ(ui.cbRF_Set_BTY_Low_Level->ItemIndex(), 1);
             EXPECT_EQ(ui.cbRF_Set_BTY_Low_Level->currentText(), QStringLiteral("Set BTY Low Level: VBAT <= 2.0V"));
         }},
        {"BTY=9", [](Ui& ui) { EXPECT_EQ(ui.cbRF_Set_BTY_Low_Level->ItemIndex(), -1); }},
        {"BTY=-1", [](Ui& ui) { EXPECT_EQ(ui.cbRF_Set_BTY_Low_Level->ItemIndex(), -1); }},
        {"BTY=0", [](Ui& ui) { EXPECT_EQ(ui.cbRF_Set_BTY_Low_Level->ItemIndex(), 0); }},
        // VID and PID: both set shows both, half of them neither.
        {"VID=7119\nPID=1338", [](Ui& ui) {
             EXPECT_EQ(ui.edtVID_SET->text(), QStringLiteral("1BCF"));
             EXPECT_EQ(ui.edtPID_SET->text(), QStringLiteral("053A"));
         }},
        {"VID=7119\nPID=0", [](Ui& ui) {
             EXPECT_TRUE(ui.edtVID_SET->text().isEmpty());
             EXPECT_TRUE(ui.edtPID_SET->text().isEmpty());
         }},
        {"VID=7119", [](Ui& ui) { EXPECT_TRUE(ui.edtVID_SET->text().isEmpty()); }},
        // Radio groups by number; a number no radio has leaves the group unchecked.
        {"CPI=1\nWakeup=1\nPowerSaving=2\nSoftISS=1", [](Ui& ui) {
             EXPECT_TRUE(on(ui.rbRF_CPI_H) && !on(ui.rbRF_CPI_L));
             EXPECT_TRUE(on(ui.rbRF_DR_2A) && !on(ui.rbRF_DR_25));
             EXPECT_TRUE(on(ui.rbRF_DR_4F));
             EXPECT_TRUE(on(ui.rbRF_DR_15) && !on(ui.rbRF_DR_1A));
         }},
        {"PowerSaving=5\nCPI=7", [](Ui& ui) {
             EXPECT_FALSE(on(ui.rbRF_DR_45) || on(ui.rbRF_DR_4A) || on(ui.rbRF_DR_4F));
             EXPECT_FALSE(on(ui.rbRF_CPI_H) || on(ui.rbRF_CPI_L));
         }},
        // A file without the keys: their defaults, which differ from the no-file steps.
        {"", [](Ui& ui) {
             EXPECT_TRUE(on(ui.rbRF_DR_15) && !on(ui.rbRF_DR_1A));
             EXPECT_TRUE(on(ui.rbRF_CPI_L) && on(ui.rbRF_DR_25) && on(ui.rbRF_DR_45) && on(ui.rbMouseOnly));
             EXPECT_EQ(ui.edtEEPROM_20->text(), QStringLiteral("USB 2.4G Wireless Desktop"));
             EXPECT_EQ(ui.cbRF_Set_BTY_Low_Level->ItemIndex(), -1);
             EXPECT_EQ(ui.cbCustKey1->ItemIndex(), 7);
             EXPECT_EQ(ui.ComboRFPower->ItemIndex(), 3);
             EXPECT_TRUE(on(ui.cbResetRF));
         }},
        {"RFPower=0\nResetRF=0\nEnabledZEPH=1\nLRMBinding=1\nPName=Desk Set\nSleep=300\nWakeupPeriod=1", [](Ui& ui) {
             EXPECT_EQ(ui.ComboRFPower->ItemIndex(), 0);
             EXPECT_FALSE(on(ui.cbResetRF));
             EXPECT_TRUE(on(ui.CallZEPH) && on(ui.LRMBinding));
             EXPECT_EQ(ui.edtEEPROM_20->text(), QStringLiteral("Desk Set"));
             EXPECT_EQ(ui.glzSpinEdit1->Value(), 200);
             EXPECT_EQ(ui.glzSpinEdit2->Value(), 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Line line;
        line.writeFile(QByteArray("[TX]\n") + c.file + "\n");
        const auto form = line.start();
        c.check(*form->ui);
    }
}

// Half a VID/PID pair is written as neither key.
TEST(StdSettingsFile, HalfAnIdPairDeletesBothKeysOnWrite)
{
    for (const char* file : {"VID=7119\nPID=0\n", "VID=0\nPID=1338\n", "VID=7119\n"}) {
        Line line;
        line.writeFile(QByteArray("[TX]\n") + file);
        const auto form = line.start();
        Line::close(*form);
        EXPECT_FALSE(line.file().valueExists("TX", "VID")) << file;
        EXPECT_FALSE(line.file().valueExists("TX", "PID")) << file;
        EXPECT_EQ(line.file().readInteger("TX", "Sleep", -1), 56) << file;
    }
}

// A stored ID longer than its field's four hex digits is told to the operator
// and stays in the file as it was; the fields stay empty until IDs are typed in.
TEST(StdSettingsFile, AnIdTooLongForItsFieldIsReportedAndKept)
{
    const struct {
        const char* what;
        QByteArray pair;
        const char* told;
    } cases[] = {
        {"VID above FFFF", "VID=70000\nPID=1338\n", "VID=70000"},
        {"both above FFFF", "VID=70000\nPID=99999\n", "VID=70000, PID=99999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        line.writeFile(QByteArray("[TX]\n") + c.pair);
        const auto form = line.start();
        EXPECT_TRUE(form->ui->edtVID_SET->text().isEmpty());
        EXPECT_TRUE(form->ui->edtPID_SET->text().isEmpty());
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(form.get(), &activate);
        QCoreApplication::processEvents();
        ASSERT_EQ(line.messages.size(), 1u);
        EXPECT_TRUE(line.messages[0].contains(QLatin1String(c.told))) << line.messages[0].toStdString();
        // The serial-number panel writes the settings on its changes; the close once more.
        form->ui->cbRX_IsSN->SetChecked(!form->ui->cbRX_IsSN->Checked());
        Line::close(*form);
        QFile file(line.path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        EXPECT_TRUE(written.contains(c.pair)) << written.toStdString();
        // IDs typed in replace it.
        form->ui->edtVID_SET->setText(QStringLiteral("1BCF"));
        form->ui->edtPID_SET->setText(QStringLiteral("053A"));
        form->btnWriteSettingClick(nullptr);
        EXPECT_EQ(line.file().readInteger("TX", "VID", -1), 7119);
        EXPECT_EQ(line.file().readInteger("TX", "PID", -1), 1338);
    }
}

TEST(StdSettingsFile, DeviceSectionFillsSlotsSevenToTwenty)
{
    Line line;
    line.writeFile("[TX]\nBTY=1\n[Device]\n0=1BCF0600\n1=not hex\n2=053A\n13=1bcf05d0\n");
    SettingsLog log;
    const auto form = line.start();
    const console_std::StdKnownDevices& t = form->KnownDeviceTable;
    EXPECT_EQ(t[6], (console::VidPid{0x1BCF, 0x05CE}));
    EXPECT_EQ(t[7], (console::VidPid{0x1BCF, 0x0600}));
    EXPECT_TRUE(t[8].empty());
    EXPECT_EQ(t[9], (console::VidPid{0x053A, 0x053A}));
    EXPECT_TRUE(t[10].empty());
    EXPECT_EQ(t[20], (console::VidPid{0x1BCF, 0x05D0}));
    EXPECT_TRUE(t[21].empty());
    // The bad value is logged by its key and loading went on past it.
    const auto logged = std::count_if(log.lines().begin(), log.lines().end(), [](const QString& l) {
        return l.contains(QStringLiteral("[Device] 1")) && l.contains(QStringLiteral("not hex"));
    });
    EXPECT_EQ(logged, 1);
    EXPECT_EQ(form->ui->cbRF_Set_BTY_Low_Level->ItemIndex(), 1);
    EXPECT_TRUE(line.messages.empty());
    // A reload with the value mended fills the slot; one made bad empties it again.
    form->KnownDeviceTable[8] = {0x1111, 0x2222};
    line.writeFile("[Device]\n0=XYZ10600\n1=1BCF0601\n");
    form->btnLoadSettingClick(nullptr);
    EXPECT_TRUE(t[7].empty());
    EXPECT_EQ(t[8], (console::VidPid{0x1BCF, 0x0601}));
    EXPECT_TRUE(t[20].empty());
}

// The receiver-type radios hide the keyboard-bind box; loading only ever shows it.
TEST(StdSettingsFile, KeyboardBindBoxIsShownButNeverHidden)
{
    const struct {
        const char* file;
        bool shownBefore;
        bool shownAfter;
    } cases[] = {
        {"MouseOnly=0", false, true},
        {"MouseOnly=1", true, true},
        {"MouseOnly=1", false, false},
    };
    for (const auto& c : cases) {
        Line line;
        const auto form = line.start();
        form->ui->cbKeyboardbind->setVisible(c.shownBefore);
        line.writeFile(QByteArray("[TX]\n") + c.file + "\n");
        form->btnLoadSettingClick(nullptr);
        EXPECT_EQ(!form->ui->cbKeyboardbind->isHidden(), c.shownAfter) << c.file << " " << c.shownBefore;
        EXPECT_EQ(on(form->ui->rbKbdMse), QByteArray(c.file) == "MouseOnly=0") << c.file;
    }
}

// A file an engineer set up comes back unchanged through load and write, and a
// window started on the written file shows the same settings.
TEST(StdSettingsFile, RoundTripKeepsEveryKey)
{
    const std::pair<const char*, const char*> keys[] = {
        {"MouseOnly", "0"}, {"CustKey1", "3"}, {"CustKey2", "11"}, {"SoftISS", "1"}, {"Delay", "250"},
        {"CPI", "1"}, {"Wakeup", "1"}, {"PowerSaving", "1"}, {"TX_Erased", "1"}, {"RX_Erased", "1"},
        {"BTY", "0"}, {"VID", "7119"}, {"PID", "1338"}, {"LRMBinding", "1"}, {"PName", "Office Mouse"},
        {"RFPower", "1"}, {"Sleep", "120"}, {"WakeupPeriod", "7"}, {"KBind", "1"}, {"EnabledZEPH", "1"},
        {"ResetRF", "0"},
    };
    Line line;
    {
        platform::IniFile ini(line.path());
        for (const auto& [key, value] : keys)
            ASSERT_TRUE(ini.writeString("TX", key, value));
        ASSERT_TRUE(ini.writeString("Device", "0", "1BCF0600"));
        ASSERT_TRUE(ini.writeString("Notes", "Line", "3"));
    }
    auto first = line.start();
    first->TxSerialGen->SetFixSN(0x4142);
    first->TxSerialGen->SetFixSNByteCount(2);
    const QString txSerial = console::ComponentToText(*first->TxSerialGen);
    Line::close(*first);
    first.reset();

    const platform::IniFile written = line.file();
    for (const auto& [key, value] : keys)
        EXPECT_EQ(written.readString("TX", key, "?"), QString::fromLatin1(value)) << key;
    EXPECT_EQ(written.readString("Device", "0", "?"), QStringLiteral("1BCF0600"));
    EXPECT_EQ(written.readSection("Device"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(written.readString("Notes", "Line", "?"), QStringLiteral("3"));
    EXPECT_FALSE(written.valueExists("TX", "Device"));

    const auto second = line.start();
    const console_std::Ui::TForm1& ui = *second->ui;
    EXPECT_TRUE(on(ui.rbKbdMse) && on(ui.rbRF_DR_15) && on(ui.rbRF_CPI_H) && on(ui.rbRF_DR_2A) && on(ui.rbRF_DR_4A));
    EXPECT_EQ(ui.cbCustKey1->ItemIndex(), 3);
    EXPECT_EQ(ui.cbCustKey2->ItemIndex(), 11);
    EXPECT_EQ(ui.edtVID_SET->text(), QStringLiteral("1BCF"));
    EXPECT_EQ(ui.edtEEPROM_20->text(), QStringLiteral("Office Mouse"));
    EXPECT_EQ(console_std::TForm1StdSettings::of(*second).DelaySetting, 250);
    EXPECT_EQ(console::ComponentToText(*second->TxSerialGen), txSerial);
    EXPECT_EQ(second->KnownDeviceTable[7], (console::VidPid{0x1BCF, 0x0600}));
}

// What a passing unit takes from the four generators, as Set TX takes it.
struct UnitNumbers {
    qint64 rxSerial, txSerial;
    int rxRfid, txRfid;
};
UnitNumbers passUnit(TForm1& form)
{
    UnitNumbers n{form.RxSerialGen->IncNextSN(), form.TxSerialGen->IncNextSN(), form.RxRfidGen->NextRFID(),
                  form.TxRfidGen->NextRFID()};
    form.RxSerialGen->SetIncCurrentSN(n.rxSerial);
    form.TxSerialGen->SetIncCurrentSN(n.txSerial);
    form.RxRfidGen->SetIncCurrentRFID(n.rxRfid);
    form.TxRfidGen->SetIncCurrentRFID(n.txRfid);
    return n;
}

int validRfidAfter(int rfid)
{
    TProdRFID counter;
    counter.SetIncCurrentRFID(rfid);
    return counter.PeekNextRFID();
}

// Units made before and after a restart never share a serial number or RFID,
// and the numbering goes on where it stopped.
TEST(StdSettingsFile, RestartContinuesTheNumbering)
{
    Line line;
    std::vector<UnitNumbers> units;
    for (int start = 0; start < 3; ++start) {
        const auto form = line.start();
        if (start == 0) {
            form->RxSerialGen->SetIncInitSN(500);
            form->TxSerialGen->SetIncInitSN(900);
            for (TProdRFID* rfid : {form->RxRfidGen.get(), form->TxRfidGen.get()})
                rfid->SetIsRandom(false);
            form->RxRfidGen->SetIncInitRFID(0x1000);
            form->TxRfidGen->SetIncInitRFID(0x2000);
        }
        for (int unit = 0; unit < 3; ++unit)
            units.push_back(passUnit(*form));
        Line::close(*form);
    }
    std::set<qint64> serials;
    std::set<int> rfids;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const UnitNumbers& u = units[i];
        EXPECT_TRUE(serials.insert(u.rxSerial).second && serials.insert(u.txSerial).second) << i;
        EXPECT_TRUE(rfids.insert(u.rxRfid).second && rfids.insert(u.txRfid).second) << i;
        if (i > 0) {
            EXPECT_EQ(u.rxSerial, units[i - 1].rxSerial + 1) << i;
            EXPECT_EQ(u.txSerial, units[i - 1].txSerial + 1) << i;
            EXPECT_EQ(u.rxRfid, validRfidAfter(units[i - 1].rxRfid)) << i;
            EXPECT_EQ(u.txRfid, validRfidAfter(units[i - 1].txRfid)) << i;
        }
    }
    EXPECT_EQ(units.front().rxSerial, 500);
    EXPECT_EQ(units.front().rxRfid, validRfidAfter(0x1000 - 1));
    EXPECT_EQ(units.front().txRfid, validRfidAfter(0x2000 - 1));
    EXPECT_TRUE(line.messages.empty());
}

// Trouble with the file is told once the window is there, and no numbering is
// lost: an unreadable generator text is kept in a copy beside the file; a file
// that cannot be read at all is never written over.
TEST(StdSettingsFile, TroubleIsToldAfterActivationAndNothingIsLost)
{
    const QByteArray content = "[TX]\nTXRFIDINFO=object TProdRFID;  IncInitRFID = ;end;\n";
    for (const bool wholeFile : {false, true}) {
        SCOPED_TRACE(wholeFile);
        Line line;
        if (wholeFile)
            ASSERT_TRUE(QDir(line.dir.path()).mkdir(QStringLiteral("TX.ini")));
        else
            line.writeFile(content);
        const auto form = line.start();
        EXPECT_TRUE(line.messages.empty()); // not yet: the window is not there
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(form.get(), &activate);
        QCoreApplication::processEvents();
        ASSERT_EQ(line.messages.size(), 1u);
        EXPECT_TRUE(line.messages[0].contains(wholeFile ? QStringLiteral("cannot be read") : QStringLiteral("TXRFIDINFO")))
            << line.messages[0].toStdString();
        form->btnWriteSettingClick(nullptr);
        if (wholeFile) {
            EXPECT_TRUE(QFileInfo(line.path()).isDir());
            continue;
        }
        const QStringList copies = QDir(line.dir.path()).entryList({QStringLiteral("TX.ini.unreadable-*")});
        ASSERT_EQ(copies.size(), 1);
        QFile copy(line.dir.filePath(copies[0]));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), content);
    }
}

// Started on a settings file, the window's generators continue after every
// number already handed out: an RFID after the stored start (the units after the
// last pass failed, their RFIDs are used), and a start an engineer raised in the
// file above the numbers used, for serial numbers and RFIDs alike.
TEST(StdSettingsFile, AStartRaisedInTheFileTakesEffect)
{
    const struct {
        const char* what;
        qint64 snInit, snCurrent;
        int rfidInit, rfidCurrent;
        qint64 nextSn;
        int nextRfid;
    } cases[] = {
        {"as stored after passes and failed units", 500, 507, 0x301010, 0x301005, 508, 0x301010},
        {"starts raised by hand", 2000, 507, 0x500000, 0x301005, 2000, 0x500101},
        {"starts lowered by hand", 100, 507, 0x300200, 0x301005, 508, 0x301006},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        {
            auto sn = TProdSN::Create(numbering::Build::Standard);
            sn->SetIsSN(true);
            sn->SetIncCurrentSN(c.snCurrent);
            sn->SetIncInitSN(c.snInit);
            sn->SetIncCurrentSN(c.snCurrent); // the init setter forgets it
            TProdRFID rfid;
            rfid.SetIncCurrentRFID(c.rfidCurrent);
            rfid.SetIncInitRFID(c.rfidInit);
            platform::IniFile file = line.file();
            for (const char* key : {"RXSNINFO", "TXSNINFO"})
                ASSERT_TRUE(file.writeString("TX", key, console::ComponentTextToIniValue(console::ComponentToText(*sn))));
            for (const char* key : {"RXRFIDINFO", "TXRFIDINFO"})
                ASSERT_TRUE(file.writeString("TX", key, console::ComponentTextToIniValue(console::ComponentToText(rfid))));
        }
        const auto form = line.start();
        EXPECT_EQ(form->RxSerialGen->IncNextSN(), c.nextSn);
        EXPECT_EQ(form->TxSerialGen->IncNextSN(), c.nextSn);
        EXPECT_EQ(form->RxRfidGen->PeekNextRFID(), c.nextRfid);
        EXPECT_EQ(form->TxRfidGen->PeekNextRFID(), c.nextRfid);
        EXPECT_TRUE(line.messages.empty());
    }
}

// A serial-number key reads back, start after start, as the generator the
// program wrote: the same serial number and the fields the engineer wrote,
// FixSN included; a key without byte counts stays without them. One that is on
// without an incrementing part gives every unit the same serial number: the log
// says so at each start, naming the key.
TEST(StdSettingsFile, ASerialNumberKeyReadsBackAsWrittenAtEachStart)
{
    const struct {
        const char* what;
        const char* text;
        bool said;
        const char* serial; // with the date word 303D
        qint64 fixSN;
    } cases[] = {
        {"no incrementing bytes",
         "object TProdSN;  IsSN = True;  IsDate = True;  FixSNByteCount = 4;  IncSNByteCount = 0;end;", true,
         "303D-00000000", 0},
        {"no byte counts at all", "object TProdSN;  IsSN = True;end;", true, "000000000000", 0},
        {"no byte counts, a fixed part",
         "object TProdSN;  IsSN = True;  IsDate = False;  FixSN = 66;  IncInitSN = 1;  IsFixAscii = False;end;", true,
         "000000000000", 66},
        {"no byte counts, a fixed part and the date word",
         "object TProdSN;  IsSN = True;  IsDate = True;  FixSN = 66;  IncInitSN = 1;  IsFixAscii = False;end;", true,
         "303D-00000000", 66},
        {"serial numbers off", "object TProdSN;  IsSN = False;end;", false, "", 0},
        {"two incrementing bytes",
         "object TProdSN;  IsSN = True;  IsDate = True;  FixSNByteCount = 2;  FixSN = 66;  IncSNByteCount = 2;  "
         "IncInitSN = 1;  IsFixAscii = False;end;",
         false, "303D-0042-0001", 66},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        line.writeFile(QByteArray("[TX]\nTXSNINFO=") + c.text + "\n");
        for (int start = 0; start < 3; ++start) {
            SCOPED_TRACE(start);
            const SettingsLog log;
            const auto form = line.start();
            int lines = 0;
            for (const QString& text : SettingsLog::lines())
                lines += text.contains(QStringLiteral("TXSNINFO")) && text.contains(QStringLiteral("same serial number"));
            EXPECT_EQ(lines, c.said ? 1 : 0);
            EXPECT_EQ(form->TxSerialGen->GetSNText(0x303D), QLatin1String(c.serial));
            EXPECT_EQ(form->TxSerialGen->FixSN(), c.fixSN);
            Line::close(*form);
        }
    }
}

} // namespace
