#pragma once
// The serial-number and RFID panel without its widgets: the state of its controls
// and the handlers they run, over the four generator objects. A setter below
// changes a control as code or the operator would and runs the control's handler
// when its state changes, as the skinned controls do; the window copies the
// control state to its widgets and forwards its widgets' changes here.
//
// Texts are one byte a character (Latin-1), as the fixed part's ASCII holds one
// byte a character. The controls mirror the generators; a value that a control is set to and that
// the generator already holds changes no numbering, so copying the generators
// into the panel at start-up never restarts serial numbers or RFIDs.

#include "console_std/StdSetTxRunWindow.h"

#include <QtGlobal>

#include <functional>
#include <optional>
#include <string>

namespace console_std {

enum class Side { Rx, Tx };

struct SerialControls {
    bool isSN = false;        // cbRX_IsSN
    bool isDate = false;      // cbRX_IsDate
    bool dateVisible = false; // cbRX_IsDate and lblRX_Date
    std::string dateText;     // lblRX_Date
    int fixByteCount = 0;     // edtRX_FixByteCount
    int incByteCount = 0;     // edtRX_IncByteCount
    std::string fixText;      // edtRX_FixSN
    int fixMaxLength = 0;
    bool fixEnabled = false;
    bool fixHexFilter = false; // HEX: hex digits only, upper case
    // rbRX_FixAscii / rbRX_FixHex; neither is checked before the first copy.
    bool fixAsciiChecked = false;
    bool fixHexChecked = false;
    std::string incInitText; // edtRX_IncInitSN
    int incInitMaxLength = 0;
    bool incInitEnabled = false;
    std::string incCurrentText; // edtRX_IncCurrentSN
    std::string incNextText;    // edtRX_IncNextSN
    int groupHeight = 35;       // gbRX / gbTX, as serial numbers are off
};

struct RfidControls {
    // rbRX_RandomRFID / rbRX_CustomRFID; neither is checked before the first copy.
    bool randomChecked = false;
    bool customChecked = false;
    std::string initText;    // edtRX_IncInitRFID, at most six hex digits
    std::string currentText; // edtRX_IncCurrentRFID
    std::string nextText;    // edtRX_IncNextRFID
};

class SerialPanel {
public:
    static constexpr int GroupHeightOn = 95;
    static constexpr int GroupHeightOff = 35;
    static constexpr int HeightBase = 550;

    struct Hooks {
        std::function<void()> writeSettings; // btnWriteSettingClick
        std::function<void()> relayout;      // FormResize with the new height constant
    };

    explicit SerialPanel(Hooks hooks = {});

    // The generator objects the controls edit (loading the settings replaces them).
    void setGenerators(const Generators& g) { gen_ = g; }
    // The settings lock: the edits are enabled only while unlocked.
    void setUnlocked(bool unlocked);

    // TForm1.ShowSNSettings: every generator into its controls.
    void showSettings();
    // cbRX_IsSNClick for the side, as start-up runs it once for the receiver.
    void runIsSNClick(Side side) { isSNClick(side); }
    // After a PASS: the current and next fields of the generators that moved on.
    void showNumbering();

    // The controls, as the operator or code changes them.
    void setIsSN(Side side, bool on);
    void setIsDate(Side side, bool on);
    void setFixByteCount(Side side, int value);
    void setIncByteCount(Side side, int value);
    void setFixText(Side side, const std::string& text);
    void setIncInitText(Side side, const std::string& text);
    void checkFixAscii(Side side, bool ascii); // checks the ASCII or the HEX radio
    void setRfidInitText(Side side, const std::string& text);
    void checkRandomRfid(Side side, bool random); // checks the Random or the Custom radio

    const SerialControls& serial(Side side) const { return side == Side::Rx ? rxSerial_ : txSerial_; }
    const RfidControls& rfid(Side side) const { return side == Side::Rx ? rxRfid_ : txRfid_; }
    // The window's height constant (FormResize).
    int heightConstant() const { return heightConstant_; }

private:
    SerialControls& controls(Side side) { return side == Side::Rx ? rxSerial_ : txSerial_; }
    RfidControls& rfidControls(Side side) { return side == Side::Rx ? rxRfid_ : txRfid_; }
    TProdSN* serialGen(Side side) const { return side == Side::Rx ? gen_.rxSerial : gen_.txSerial; }
    TProdRFID* rfidGen(Side side) const { return side == Side::Rx ? gen_.rxRfid : gen_.txRfid; }
    void writeSettings();

    // The handlers (cbRX_IsSNClick, ...), each for the side of its sender.
    void isSNClick(Side side);
    void isDateClick(Side side);
    void fixByteCountChange(Side side);
    void incByteCountChange(Side side);
    void fixSNChange(Side side);
    void incInitSNChange(Side side);
    void fixAsciiClick(Side side, bool senderIsAscii);
    void incInitRfidChange(Side side);
    void randomRfidClick(bool senderIsRandom);
    void showNextRfid(Side side);
    void updateFixEdit(Side side);
    void updateIncEdit(Side side);

    Hooks hooks_;
    Generators gen_;
    bool unlocked_ = false;
    SerialControls rxSerial_;
    SerialControls txSerial_;
    RfidControls rxRfid_;
    RfidControls txRfid_;
    int heightConstant_ = 740;
};

// A serial-number part as upper-case hex digits, at least two a byte; empty for
// no bytes.
std::string serialPartText(qint64 value, int byteCount);
// An RFID as six upper-case hex digits; empty for none (-1).
std::string rfidText(int rfid);
// The fixed part typed in the panel: ASCII characters (the first most
// significant, a character i of n counting 256^(byteCount - i)) or hex digits.
// Hex text that is no number gives nothing.
std::optional<qint64> fixedPartValue(const std::string& text, bool ascii, int byteCount);

} // namespace console_std
