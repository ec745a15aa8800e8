/*
 * Keeps the serial-number and RFID panel's control state over the generators. A setter changes a
 * control and runs its handler only when the value differs; the handler pushes the value into the
 * generator, refreshes the controls that depend on it, and often asks the window to write the
 * settings. showSettings copies every generator into the controls, and showNumbering refreshes the
 * current and next fields after a pass. The free functions convert between the generators' numbers
 * and the panel's texts.
 */
#include "console_std/SerialPanel.h"

#include "console_std/StdHex.h"

#include "numbering/RfidBytes.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace console_std {

namespace {

// Text that is not a hex number gives nothing, so callers leave the generator unchanged.
std::optional<qint64> hexValue(const std::string& text)
{
    const auto value = hexNumber(text, true);
    return value ? std::optional<qint64>(*value) : std::nullopt;
}

// The byte-count limit: four in date mode, six otherwise or with no generator.
int maxCount(const TProdSN* g) { return g && g->IsDate() ? 4 : 6; }

} // namespace

std::string serialPartText(qint64 value, int byteCount)
{
    if (byteCount <= 0)
        return {};
    // At least two digits a byte; a larger value keeps all of its digits, so the
    // text reads back as the same value.
    char text[24];
    // The width is two digits a byte: 0x1A with two bytes is "001A", and 0x12345 with two bytes
    // keeps all five digits, "12345".
    std::snprintf(text, sizeof text, "%0*llX", 2 * byteCount, static_cast<unsigned long long>(value));
    return text;
}

std::string rfidText(int rfid)
{
    // -1 means no RFID and shows as an empty field.
    if (rfid < 0)
        return {};
    char text[12];
    // 0xABC gives "000ABC".
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(rfid));
    return text;
}

std::optional<qint64> fixedPartValue(const std::string& text, bool ascii, int byteCount)
{
    // Hex text is read as one number, whatever byteCount is.
    if (!ascii)
        return hexValue(text);
    quint64 value = 0;
    // Characters past byteCount are dropped, and a short text fills from the top: "AB" with three
    // bytes is 0x414200.
    const int n = std::min<int>(static_cast<int>(text.size()), byteCount);
    for (int i = 1; i <= n; ++i)
        value |= static_cast<quint64>(static_cast<unsigned char>(text[static_cast<std::size_t>(i - 1)]))
                 << (8 * (byteCount - i));
    return static_cast<qint64>(value);
}

SerialPanel::SerialPanel(Hooks hooks)
    : hooks_(std::move(hooks))
{
}

void SerialPanel::writeSettings()
{
    if (hooks_.writeSettings)
        hooks_.writeSettings();
}

void SerialPanel::setUnlocked(bool unlocked)
{
    // The lock only changes which edits are enabled, so both sides' edit state is rebuilt.
    unlocked_ = unlocked;
    for (Side side : {Side::Rx, Side::Tx}) {
        updateFixEdit(side);
        updateIncEdit(side);
    }
}

// ---- control setters: a change of state runs the control's handler ----

void SerialPanel::setIsSN(Side side, bool on)
{
    if (controls(side).isSN == on)
        return;
    controls(side).isSN = on;
    isSNClick(side);
}

void SerialPanel::setIsDate(Side side, bool on)
{
    if (controls(side).isDate == on)
        return;
    controls(side).isDate = on;
    isDateClick(side);
}

void SerialPanel::setFixByteCount(Side side, int value)
{
    // The guard also ends the handlers' calls into each other: fixByteCountChange sets the
    // increment count, whose handler sets the fixed count back, and that stops once both match the
    // generator.
    if (controls(side).fixByteCount == value)
        return;
    controls(side).fixByteCount = value;
    fixByteCountChange(side);
}

void SerialPanel::setIncByteCount(Side side, int value)
{
    if (controls(side).incByteCount == value)
        return;
    controls(side).incByteCount = value;
    incByteCountChange(side);
}

void SerialPanel::setFixText(Side side, const std::string& text)
{
    if (controls(side).fixText == text)
        return;
    controls(side).fixText = text;
    fixSNChange(side);
}

void SerialPanel::setIncInitText(Side side, const std::string& text)
{
    if (controls(side).incInitText == text)
        return;
    controls(side).incInitText = text;
    incInitSNChange(side);
}

void SerialPanel::checkFixAscii(Side side, bool ascii)
{
    SerialControls& c = controls(side);
    // Checking a radio that is already checked does nothing; otherwise the other radio is cleared
    // and fixAsciiClick runs, which clears the fixed text.
    bool& radio = ascii ? c.fixAsciiChecked : c.fixHexChecked;
    if (radio)
        return;
    radio = true;
    (ascii ? c.fixHexChecked : c.fixAsciiChecked) = false;
    fixAsciiClick(side, ascii);
}

void SerialPanel::setRfidInitText(Side side, const std::string& text)
{
    if (rfidControls(side).initText == text)
        return;
    rfidControls(side).initText = text;
    incInitRfidChange(side);
}

void SerialPanel::checkRandomRfid(Side side, bool random)
{
    RfidControls& c = rfidControls(side);
    bool& radio = random ? c.randomChecked : c.customChecked;
    if (radio)
        return;
    radio = true;
    (random ? c.customChecked : c.randomChecked) = false;
    randomRfidClick(random);
}

// ---- ShowSNSettings ----

void SerialPanel::showSettings()
{
    for (Side side : {Side::Rx, Side::Tx}) {
        TProdSN* g = serialGen(side);
        if (!g)
            continue;
        // Checking the ASCII or HEX radio clears the fixed part; the stored one
        // comes back through its text below.
        const std::string fixText = g->GetFixSNText().toLatin1().toStdString();
        const int incCount = g->IncSNByteCount();
        const std::string incInit = serialPartText(g->IncInitSN(), incCount);
        setIsSN(side, g->IsSN());
        setFixByteCount(side, g->FixSNByteCount());
        setIncByteCount(side, g->IncSNByteCount());
        checkFixAscii(side, g->IsFixAscii());
        setFixText(side, fixText);
        setIncInitText(side, incInit);
        // Display only, so it is assigned without a handler.
        controls(side).incNextText = serialPartText(g->IncNextSN(), g->IncSNByteCount());
        // Last, as its handler reads the byte counts and fixed text back from the generator after
        // the date switch.
        setIsDate(side, g->IsDate());
    }
    for (Side side : {Side::Rx, Side::Tx}) {
        TProdRFID* g = rfidGen(side);
        if (!g)
            continue;
        const bool random = g->IsRandom();
        // A click here sets both sides' generators to this mode, so the Tx pass reads the mode the
        // Rx pass may just have written.
        checkRandomRfid(side, random);
        setRfidInitText(side, rfidText(g->IncInitRFID()));
    }
}

void SerialPanel::showNumbering()
{
    for (Side side : {Side::Rx, Side::Tx}) {
        const TProdSN* g = serialGen(side);
        // Only a side with serial numbers on and an incrementing part has current and next numbers
        // to show.
        if (g && g->IsSN() && g->IncSNByteCount() > 0) {
            controls(side).incCurrentText = serialPartText(g->IncCurrentSN(), g->IncSNByteCount());
            controls(side).incNextText = serialPartText(g->IncNextSN(), g->IncSNByteCount());
        }
        const TProdRFID* r = rfidGen(side);
        // Random mode has no sequence to preview, so its fields are left as they are.
        if (r && !r->IsRandom()) {
            rfidControls(side).currentText = rfidText(r->IncCurrentRFID());
            rfidControls(side).nextText = rfidText(r->PeekNextRFID());
        }
    }
}

// ---- handlers ----

void SerialPanel::isSNClick(Side side)
{
    SerialControls& c = controls(side);
    if (TProdSN* g = serialGen(side))
        g->SetIsSN(c.isSN);
    c.dateVisible = c.isSN;
    c.groupHeight = c.isSN ? GroupHeightOn : GroupHeightOff;
    // Both groups count: Rx on and Tx off gives 95 + 35 + 550 = 680, both on gives 740.
    heightConstant_ = rxSerial_.groupHeight + txSerial_.groupHeight + HeightBase;
    if (hooks_.relayout)
        hooks_.relayout();
    writeSettings();
}

void SerialPanel::isDateClick(Side side)
{
    TProdSN* g = serialGen(side);
    if (!g)
        return;
    SerialControls& c = controls(side);
    g->SetIsDate(c.isDate);
    // The date switch can change the generator's byte counts; the setters copy them into the
    // controls.
    setFixByteCount(side, g->FixSNByteCount());
    setIncByteCount(side, g->IncSNByteCount());
    // Assigned directly, so fixSNChange finds the text equal to the generator's and leaves its
    // fixed part alone.
    c.fixText = g->GetFixSNText().toLatin1().toStdString();
    fixSNChange(side);
    c.dateText = g->GetDateText().toStdString();
}

void SerialPanel::updateFixEdit(Side side)
{
    SerialControls& c = controls(side);
    const TProdSN* g = serialGen(side);
    const int count = g ? g->FixSNByteCount() : 0;
    // HEX takes two characters a byte: three bytes allow six characters in HEX and three in ASCII.
    c.fixMaxLength = c.fixHexChecked ? 2 * count : count;
    c.fixEnabled = unlocked_ && count > 0;
}

void SerialPanel::updateIncEdit(Side side)
{
    SerialControls& c = controls(side);
    const TProdSN* g = serialGen(side);
    const int count = g ? g->IncSNByteCount() : 0;
    c.incInitMaxLength = 2 * count;
    c.incInitEnabled = unlocked_ && count > 0;
}

void SerialPanel::fixByteCountChange(Side side)
{
    TProdSN* g = serialGen(side);
    SerialControls& c = controls(side);
    // The clamped value is written back to the control without running the handler again.
    c.fixByteCount = std::clamp(c.fixByteCount, 0, maxCount(g));
    if (g && c.fixByteCount != g->FixSNByteCount()) {
        g->SetFixSNByteCount(c.fixByteCount);
        // Changing one part's byte count can change the other's in the generator, so that count is
        // copied into its control.
        setIncByteCount(side, g->IncSNByteCount());
    }
    updateFixEdit(side);
}

void SerialPanel::incByteCountChange(Side side)
{
    TProdSN* g = serialGen(side);
    SerialControls& c = controls(side);
    c.incByteCount = std::clamp(c.incByteCount, 0, maxCount(g));
    if (g && c.incByteCount != g->IncSNByteCount()) {
        g->SetIncSNByteCount(c.incByteCount);
        setFixByteCount(side, g->FixSNByteCount());
    }
    if (g)
        c.incNextText = serialPartText(g->IncNextSN(), g->IncSNByteCount());
    updateIncEdit(side);
}

void SerialPanel::fixSNChange(Side side)
{
    TProdSN* g = serialGen(side);
    if (!g)
        return;
    const SerialControls& c = controls(side);
    // The generator's own fixed part shown again (copied in at start-up, or after
    // the date switch) is no new one: FixSN keeps what the key holds beyond its
    // bytes, or with no fixed bytes at all.
    if (c.fixText == g->GetFixSNText().toLatin1().toStdString())
        return;
    // Text that gives no value leaves the fixed part as it was.
    if (const auto value = fixedPartValue(c.fixText, c.fixAsciiChecked, g->FixSNByteCount()))
        g->SetFixSN(*value);
}

void SerialPanel::incInitSNChange(Side side)
{
    TProdSN* g = serialGen(side);
    if (!g)
        return;
    SerialControls& c = controls(side);
    // Only a new start value restarts the numbering; the copy of the stored one,
    // or a retyped equal one, leaves the numbers already issued behind.
    const auto value = hexValue(c.incInitText);
    if (value && *value != g->IncInitSN())
        g->SetIncInitSN(*value);
    c.incNextText = serialPartText(g->IncNextSN(), g->IncSNByteCount());
    writeSettings();
}

void SerialPanel::fixAsciiClick(Side side, bool senderIsAscii)
{
    SerialControls& c = controls(side);
    if (TProdSN* g = serialGen(side))
        g->SetIsFixAscii(senderIsAscii);
    c.fixHexFilter = !senderIsAscii;
    // Cleared through the setter, so fixSNChange runs: in ASCII the empty text is 0, stored unless
    // the generator's text is already empty.
    setFixText(side, {});
    updateFixEdit(side);
    writeSettings();
}

void SerialPanel::showNextRfid(Side side)
{
    const TProdRFID* g = rfidGen(side);
    // The preview shows the number the next unit gets, without taking it.
    rfidControls(side).nextText = !g || g->IsRandom() ? std::string{} : rfidText(g->PeekNextRFID());
}

void SerialPanel::incInitRfidChange(Side side)
{
    TProdRFID* g = rfidGen(side);
    if (!g)
        return;
    const auto value = hexValue(rfidControls(side).initText);
    // A start in the upper half is its twin in the lower half on the devices.
    if (value && *value <= 0xFFFFFF && numbering::rfidCount(static_cast<int>(*value)) != g->IncInitRFID())
        g->SetIncInitRFID(static_cast<int>(*value));
    showNextRfid(side);
    writeSettings();
}

void SerialPanel::randomRfidClick(bool senderIsRandom)
{
    // The mode is shared: both sides' generators take it, whichever radio was clicked.
    for (Side side : {Side::Rx, Side::Tx}) {
        if (TProdRFID* g = rfidGen(side))
            g->SetIsRandom(senderIsRandom);
        showNextRfid(side);
    }
    // Written once, after both generators have changed.
    writeSettings();
}

} // namespace console_std
