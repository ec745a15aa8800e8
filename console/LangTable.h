#pragma once
// The bind build's text table: 70 rows of key, English, Traditional Chinese and
// Simplified Chinese. The rows keep an order of their own; lookups compare keys.
//
// The Chinese texts were first kept as Big5 and GBK bytes. The Simplified texts of
// keys 0x24 to 0x26 ended in the two bytes of the Big5 full-width colon, which in
// GBK are no character at all; they end here in the full-width colon they were
// meant to be. The Traditional texts of 0x38 and 0x39 end in a blank, and all
// three texts of 0x3D begin with four, as they always have.

#include "console/Lang.h"

namespace console {

inline constexpr std::array<LangRow, 70> LangTable{{
    {0x00, {u"USB Info.", u"USB資訊", u"USB信息"}},
    {0x01, {u"Connect", u"對碼", u"对码"}},
    {0x02, {u"Connecting...", u"對碼中...", u"对码中..."}},
    {0x03, {u"Connect Success", u"對碼成功", u"对码成功"}},
    {0x04, {u"Connect Fail", u"對碼失敗", u"对码失败"}},
    {0x05, {u"Setting and Connecting...", u"設定並對碼中...", u"设定并对码中..."}},
    {0x06, {u"Setting and Connect", u"設定並對碼", u"设定并对码"}},
    {0x07, {u"CustKey", u"訂熱鍵", u"可编程按键定义"}},
    {0x08, {u"CustKey1", u"熱鍵1", u"按键1"}},
    {0x09, {u"CustKey2", u"熱鍵2", u"按键2"}},
    {0x0A, {u"Switch CPI by L+R", u"L+R複合鍵切換CPI功能", u"L+R切换CPI功能"}},
    {0x0B, {u"Enable", u"啟用", u"启用"}},
    {0x0C, {u"Disable", u"關閉", u"关闭"}},
    {0x0D, {u"Wakeup Setting", u"裝置喚醒設定", u"装置唤醒设定"}},
    {0x0E, {u"Motion+Button Wakeup", u"偵測移動及按鍵", u"侦测移动及按键"}},
    {0x0F, {u"Button Wakeup", u"偵測按鍵", u"侦测按键"}},
    {0x10, {u"Setup CPI", u"CPI設定", u"CPI设定"}},
    {0x11, {u"High", u"高", u"高"}},
    {0x12, {u"Low", u"低", u"低"}},
    {0x13, {u"Sensor Power Management", u"未連線裝置省電模式設定", u"未连线时省电模式设定"}},
    {0x14, {u"Disable power saving mode", u"不使用省電模式", u"不使用省电模式"}},
    {0x15, {u"Enable (L+R+M) buttons wakeup", u"啟用省電模式並以 (L+R+M) 按鍵時喚醒", u"启用省电模式并以 (L+R+M) 按键时唤醒"}},
    {0x16, {u"Enable power saving mode", u"啟用省電模式並於連線後喚醒", u"启用省电模式并于连线后唤醒"}},
    {0x17, {u"Keyboard Binding", u"鍵盤對碼", u"键盘对码"}},
    {0x18, {u"PowerOn Auto Connecting", u"通電後自動連線", u"上电后自动对码"}},
    {0x19, {u"Mouse Bettery Low Level", u"滑鼠電池低壓告警設定", u"鼠标电池低电压指示设定"}},
    {0x1A, {u"Test Mode", u"測試模式", u"测试模式"}},
    {0x1B, {u"R", u"讀", u"读"}},
    {0x1C, {u"W", u"寫", u"写"}},
    {0x1D, {u"VID PID StringDesc", u"VID PID 字串描述符設定", u"VID PID 字串描述符设定"}},
    {0x1E, {u"StringDesc", u"字串描述符", u"字串描述符"}},
    {0x1F, {u"Setup fail, please move mouse to rebuild RF Link!", u"設定失敗，未偵測到RF連線，請滑動滑鼠以重新建立RF連線!", u"设定失败，未侦测到RF连线，请滑动滑鼠以重新建立RF连线!"}},
    {0x20, {u"Initialing mouse Setting", u"讀取設定", u"读取设定"}},
    {0x21, {u"Initialing, please wait for a moment.", u"讀取滑鼠設定中...", u"读取鼠标设定中..."}},
    {0x22, {u"Battery", u"電池電量", u"电池电量"}},
    {0x23, {u"Please remove mouse bettary, and connect again.", u"請先取下並重新安裝滑鼠電池，再進行設定", u"请先取下并重新安装滑鼠电池，再进行设定"}},
    {0x24, {u"Please Check Device:", u"請檢查以下裝置：", u"请检查以下装置："}},
    {0x25, {u"Battery Low Power:", u"Battery Low Power:：", u"电池低压警告："}},
    {0x26, {u"Please Change Battery, And Go", u"Please Change Battery, And Go：", u"请更换电池后设定："}},
    {0x27, {u"Go", u"設定", u"设定"}},
    {0x28, {u"Hotkey:PageDown", u"快速鍵:PageDown", u"快速键:PageDown"}},
    {0x29, {u"RX Type(RX)", u"RX種類設定", u"RX种类设定(RX)"}},
    {0x2A, {u"Mouse Only", u"純滑鼠", u"纯鼠标"}},
    {0x2B, {u"Keyboard + Mouse", u"鍵盤+滑鼠", u"键盘+滑鼠"}},
    {0x2C, {u"Program will skip values that reserved for system.", u"自訂ID時軟件將自動跳過系統保留數值", u"自订ID时软件将自动跳过系统保留数值"}},
    {0x2D, {u"DC-DC Setting", u"DC-DC設定", u"DC-DC设定"}},
    {0x2E, {u"CPI Segment", u"CPI段", u"CPI段选"}},
    {0x2F, {u"Two CPI", u"兩段", u"两段"}},
    {0x30, {u"Three CPI", u"三段", u"三段"}},
    {0x31, {u"Four CPI", u"四段", u"四段"}},
    {0x32, {u"Mid-Low", u"中低", u"中低"}},
    {0x33, {u"Mid-High", u"中高", u"中高"}},
    {0x34, {u"Middle", u"中", u"中"}},
    {0x35, {u"RX Binding", u"RX自動對碼", u"RX自動对码"}},
    {0x36, {u"Smoother", u"Smoother設定", u"Smoother設定"}},
    {0x37, {u"A4005", u"A4005設定", u"A4005設定"}},
    {0x38, {u"2.5V", u"2.5V ", u"2.5V"}},
    {0x39, {u"2.8V", u"2.8V ", u"2.8V"}},
    {0x3A, {u"Default", u"預設", u"预设"}},
    {0x3B, {u"P3204L", u"P3204L設定", u"P3204L設定"}},
    {0x3C, {u"P3205", u"P3205設定", u"P3205設定"}},
    {0x3D, {u"    CPI Setting", u"    定CPI", u"    自定CPI"}},
    {0x3E, {u"Mouse PASS", u"鼠標PASS", u"鼠标PASS"}},
    {0x3F, {u"Keyboard PASS", u"鍵盤PASS", u"键盘PASS"}},
    {0x40, {u"Press L M R Keys Bind", u"請按L M R三鍵對碼", u"按L M R三键对码"}},
    {0x41, {u"Press Esc 1 + Keys Bind", u"請按Esc 1 +三鍵對碼", u"按Esc 1 +三键对码"}},
    {0x42, {u"Bind Mode", u"對碼模式", u"对码模式"}},
    {0x43, {u"Bind Only", u"對碼", u"对码"}},
    {0x44, {u"RX Auto Binding", u"RX自動進入對碼", u"RX自动进入对码"}},
    {0x45, {u"Setting and Bind", u"設定並對碼", u"设定并对码"}},
}};

static_assert(KeysAreUnique(LangTable), "every key of the text table stands once");

} // namespace console
