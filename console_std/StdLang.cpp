/*
 * Holds the standard build's text table as a compile-time array of rows, each a numeric key with
 * its text in three languages, and looks a key up in the language currently chosen. The keys have
 * gaps (no 1, 26 or 31 to 35), so lookup goes by key, never by position in the array. A
 * compile-time check keeps each key naming one row.
 */
#include "console_std/StdLang.h"

namespace console_std {

namespace {
// The count 49 is part of the type, and the header's extern declaration uses the same type, so
// adding a row means raising the count in both places.
constexpr std::array<console::LangRow, 49> kRows{{
    {0, {u"USB Info.", u"USB資訊", u"USB信息"}},
    {2, {u"Connect", u"對碼", u"对码"}},
    {3, {u"&Connect", u"對碼(&C)", u"对码(&C)"}},
    {4, {u"&Connecting", u"對碼中(&C)", u"对码中(&C)"}},
    {5, {u"Connect Success", u"對碼成功", u"对码成功"}},
    {6, {u"Connect Fail", u"對碼失敗", u"对码失败"}},
    {7, {u"CustKey", u"訂熱鍵", u"可编程按键定义"}},
    {8, {u"CustKey1", u"熱鍵1", u"按键1"}},
    {9, {u"CustKey2", u"熱鍵2", u"按键2"}},
    {10, {u"Switch CPI by L+R", u"L+R複合鍵切換CPI功能", u"L+R切换CPI功能"}},
    {11, {u"Enable", u"啟用", u"启用"}},
    {12, {u"Disable", u"關閉", u"关闭"}},
    {13, {u"Wakeup Setting", u"裝置喚醒設定", u"装置唤醒设定"}},
    {14, {u"Motion+Button Wakeup", u"偵測移動及按鍵", u"侦测移动及按键"}},
    {15, {u"Button Wakeup Only", u"僅偵測按鍵", u"仅侦测按键"}},
    {16, {u"Setup CPI", u"CPI設定", u"CPI设定"}},
    {17, {u"High", u"高", u"高"}},
    {18, {u"Low", u"低", u"低"}},
    {19, {u"Sensor Power Management(During RF Disconnect)", u"未連線裝置省電模式設定", u"未连线时省电模式设定"}},
    {20, {u"Disable power saving mode", u"不使用省電模式", u"不使用省电模式"}},
    {21, {u"Enable (L+R+M) buttons wakeup", u"啟用省電模式並以 (L+R+M) 按鍵時喚醒", u"启用省电模式并以 (L+R+M) 按键时唤醒"}},
    {22, {u"Enable power saving mode", u"啟用省電模式並於連線後喚醒", u"启用省电模式并于连线后唤醒"}},
    {23, {u"Keyboard Binding", u"鍵盤對碼", u"键盘对码"}},
    {24, {u"PowerOn Auto Connecting", u"通電後自動連線", u"上电后自动对码"}},
    {25, {u"Mouse Bettery Low Level", u"滑鼠電池低壓告警設定", u"鼠标电池低电压指示设定"}},
    {27, {u"R", u"讀", u"读"}},
    {28, {u"W", u"寫", u"写"}},
    {29, {u"VID PID StringDesc", u"VID PID 字串描述符設定", u"VID PID 字串描述符设定"}},
    {30, {u"StringDesc", u"字串描述符", u"字串描述符"}},
    {36, {u"Please Check Device:", u"請檢查以下裝置：", u"请检查以下装置："}},
    {37, {u"Go", u"設定", u"设定"}},
    {38, {u"Hotkey:PageDown", u"快速鍵:PageDown", u"快速键:PageDown"}},
    {39, {u"RF Power", u"RF功率", u"RF功率"}},
    {40, {u"Reset RF after Setting", u"設定後重置RF", u"设定后重置RF"}},
    {41, {u"Write Serial Number", u"寫入序號", u"写入序号"}},
    {42, {u"Date YY(00-99)+DD(1-366) 2Bytes", u"日期 YY(00-99)+DD(1-366) 2位元組", u"日期 YY(00-99)+DD(1-366) 2字节"}},
    {43, {u"Fixed Part", u"固定碼", u"固定码"}},
    {44, {u"Increasing Part", u"流水號", u"流水号"}},
    {45, {u"Bytes", u"位元組", u"字节"}},
    {46, {u"Value", u"數值", u"数值"}},
    {47, {u"Initial", u"起始值", u"起始值"}},
    {48, {u"Current", u"目前值", u"当前值"}},
    {49, {u"Next", u"下一個", u"下一个"}},
    {50, {u"Random", u"隨機", u"随机"}},
    {51, {u"Custom", u"自訂", u"自定"}},
    {52, {u"RX Type(RX)", u"RX種類設定", u"RX种类设定(RX)"}},
    {53, {u"Mouse Only", u"純滑鼠", u"纯鼠标"}},
    {54, {u"Keyboard + Mouse", u"鍵盤+滑鼠", u"键盘+鼠标"}},
    {55, {u"Program will skip values that reserved for system.", u"自訂ID時軟件將自動跳過系統保留數值", u"自订ID时软件将自动跳过系统保留数值"}},
}};

// Evaluated at compile time, so a duplicate key stops the build.
static_assert(console::KeysAreUnique(kRows), "every key of the table names one row");
} // namespace

// The copy other files see, with external linkage to match the header's extern declaration.
const std::array<console::LangRow, 49> StdLangTable = kRows;

QString StdLangText(std::uint8_t key)
{
    // Starts empty, so a key GetLangText does not find gives an empty string.
    QString text;
    console::GetLangText(StdLangTable, console::CurrentLanguage, key, text);
    return text;
}

} // namespace console_std
