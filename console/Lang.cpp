#include "console/Lang.h"

namespace console {

TLanguateKind CurrentLanguage = lkEng;

const std::array<LangRow, 70> LangTable{{
    {0x00, {u"USB Info.", nullptr, nullptr}},
    {0x01, {u"Connect", nullptr, nullptr}},
    {0x02, {u"Connecting...", nullptr, nullptr}},
    {0x03, {u"Connect Success", nullptr, nullptr}},
    {0x04, {u"Connect Fail", nullptr, nullptr}},
    {0x05, {u"Setting and Connecting...", nullptr, nullptr}},
    {0x06, {u"Setting and Connect", nullptr, nullptr}},
    {0x07, {u"CustKey", nullptr, nullptr}},
    {0x08, {u"CustKey1", nullptr, nullptr}},
    {0x09, {u"CustKey2", nullptr, nullptr}},
    {0x0A, {u"Switch CPI by L+R", nullptr, nullptr}},
    {0x0B, {u"Enable", nullptr, nullptr}},
    {0x0C, {u"Disable", nullptr, nullptr}},
    {0x0D, {u"Wakeup Setting", nullptr, nullptr}},
    {0x0E, {u"Motion+Button Wakeup", nullptr, nullptr}},
    {0x0F, {u"Button Wakeup", nullptr, nullptr}},
    {0x10, {u"Setup CPI", nullptr, nullptr}},
    {0x11, {u"High", nullptr, nullptr}},
    {0x12, {u"Low", nullptr, nullptr}},
    {0x13, {u"Sensor Power Management", nullptr, nullptr}},
    {0x14, {u"Disable power saving mode", nullptr, nullptr}},
    {0x15, {u"Enable (L+R+M) buttons wakeup", nullptr, nullptr}},
    {0x16, {u"Enable power saving mode", nullptr, nullptr}},
    {0x17, {u"Keyboard Binding", nullptr, nullptr}},
    {0x18, {u"PowerOn Auto Connecting", nullptr, nullptr}},
    {0x19, {u"Mouse Bettery Low Level", nullptr, nullptr}},
    {0x1A, {u"Test Mode", nullptr, nullptr}},
    {0x1B, {u"R", nullptr, nullptr}},
    {0x1C, {u"W", nullptr, nullptr}},
    {0x1D, {u"VID PID StringDesc", nullptr, nullptr}},
    {0x1E, {u"StringDesc", nullptr, nullptr}},
    {0x1F, {u"Setup fail, please move mouse to rebuild RF Link!", nullptr, nullptr}},
    {0x20, {u"Initialing mouse Setting", nullptr, nullptr}},
    {0x21, {u"Initialing, please wait for a moment.", nullptr, nullptr}},
    {0x22, {u"Battery", nullptr, nullptr}},
    {0x23, {u"Please remove mouse bettary, and connect again.", nullptr, nullptr}},
    {0x24, {u"Please Check Device:", nullptr, nullptr}},
    {0x25, {u"Battery Low Power:", nullptr, nullptr}},
    {0x26, {u"Please Change Battery, And Go", nullptr, nullptr}},
    {0x27, {u"Go", nullptr, nullptr}},
    {0x28, {u"Hotkey:PageDown", nullptr, nullptr}},
    {0x29, {u"RX Type(RX)", nullptr, nullptr}},
    {0x2A, {u"Mouse Only", nullptr, nullptr}},
    {0x2B, {u"Keyboard + Mouse", nullptr, nullptr}},
    {0x2C, {u"Program will skip values that reserved for system.", nullptr, nullptr}},
    {0x2D, {u"DC-DC Setting", nullptr, nullptr}},
    {0x2E, {u"CPI Segment", nullptr, nullptr}},
    {0x2F, {u"Two CPI", nullptr, nullptr}},
    {0x30, {u"Three CPI", nullptr, nullptr}},
    {0x31, {u"Four CPI", nullptr, nullptr}},
    {0x32, {u"Mid-Low", nullptr, nullptr}},
    {0x33, {u"Mid-High", nullptr, nullptr}},
    {0x34, {u"Middle", nullptr, nullptr}},
    {0x35, {u"RX Binding", nullptr, nullptr}},
    {0x36, {u"Smoother", nullptr, nullptr}},
    {0x37, {u"A4005", nullptr, nullptr}},
    {0x38, {u"2.5V", nullptr, nullptr}},
    {0x39, {u"2.8V", nullptr, nullptr}},
    {0x3A, {u"Default", nullptr, nullptr}},
    {0x3B, {u"P3204L", nullptr, nullptr}},
    {0x3C, {u"P3205", nullptr, nullptr}},
    {0x3D, {u"    CPI Setting", nullptr, nullptr}},
    {0x3E, {u"Mouse PASS", nullptr, nullptr}},
    {0x3F, {u"Keyboard PASS", nullptr, nullptr}},
    {0x40, {u"Press L M R Keys Bind", nullptr, nullptr}},
    {0x41, {u"Press Esc 1 + Keys Bind", nullptr, nullptr}},
    {0x42, {u"Bind Mode", nullptr, nullptr}},
    {0x43, {u"Bind Only", nullptr, nullptr}},
    {0x44, {u"RX Auto Binding", nullptr, nullptr}},
    {0x45, {u"Setting and Bind", nullptr, nullptr}},
}};

void GetLangText(std::uint8_t Key, QString& Text)
{
    for (const LangRow& row : LangTable) {
        if (row.Key != Key)
            continue;
        const char16_t* text = row.Text[CurrentLanguage];
        Text = QString::fromUtf16(text ? text : row.Text[lkEng]);
        return;
    }
}

QString LangText(std::uint8_t Key)
{
    QString text;
    GetLangText(Key, text);
    return text;
}

} // namespace console
