/*
 * Turns console settings into receiver EEPROM words and back, and formats the few texts the
 * console computes. Single setting bytes mostly go out in byte-and-complement form, while names
 * and key pairs pack two bytes a word, high byte first. Each function returns words or text
 * computed only from its arguments, and staging and writing are left to callers.
 */
#include "console/SettingWords.h"

#include "console/KeyLists.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace console {

std::vector<StagedWord> productNameWords(std::string_view name)
{
    // Cutting to 46 characters keeps the name words inside 20 to 42 and the length byte at most
    // 94.
    if (name.size() > static_cast<std::size_t>(ProductNameMaxChars))
        name = name.substr(0, ProductNameMaxChars);
    std::vector<StagedWord> words;
    // Worked example for "ABC": length 2*3+2 = 8, stored as 0x08F7, then word 20 = 0x4142 and word
    // 21 = 0x4300.
    const auto length = static_cast<std::uint8_t>(2 * name.size() + 2);
    words.push_back({rxword::ProductNameLength, byteComplement(length)});
    for (std::size_t i = 0; i < name.size(); i += 2) {
        const auto hi = static_cast<std::uint8_t>(name[i]);
        // An odd last character leaves the low byte 0.
        const auto lo = i + 1 < name.size() ? static_cast<std::uint8_t>(name[i + 1]) : 0;
        words.push_back({rxword::ProductNameFirst + static_cast<int>(i / 2),
                         static_cast<std::uint16_t>(hi * 256 + lo)});
    }
    return words;
}

namespace {
int nameChars(std::uint8_t lengthByte)
{
    // div truncates toward zero, so a length byte of 0 or 1 gives no characters.
    const int n = (static_cast<int>(lengthByte) - 2) / 2;
    // A length byte of 8 gives 3 characters, while 200 gives 99 and is clamped to 46.
    return std::clamp(n, 0, ProductNameMaxChars);
}
} // namespace

// Rounds up, so 3 characters need 2 words.
int productNameWordCount(std::uint8_t lengthByte) { return (nameChars(lengthByte) + 1) / 2; }

std::string productNameFromWords(std::uint8_t lengthByte, const std::vector<std::uint16_t>& words)
{
    const auto n = static_cast<std::size_t>(nameChars(lengthByte));
    std::string name;
    for (std::uint16_t w : words) {
        // Both checks stop at n characters even when the words hold more, so the zero padding byte
        // after an odd name is dropped.
        if (name.size() < n)
            name.push_back(static_cast<char>(w >> 8));
        if (name.size() < n)
            name.push_back(static_cast<char>(w & 0xFF));
    }
    return name;
}

std::array<std::uint16_t, 2> customKeyWords(std::uint16_t code)
{
    // Low byte first: code 0x00E3 gives {0xE31C, 0x00FF}.
    return {byteComplement(static_cast<std::uint8_t>(code & 0xFF)),
            byteComplement(static_cast<std::uint8_t>(code >> 8))};
}

std::vector<StagedWord> fnKeyWords(const FnKeySettings& fn)
{
    std::uint8_t flags = 0;
    flags |= fn.enabled ? fnflag::Enabled : 0;
    flags |= fn.pauseBreak ? fnflag::PauseBreak : 0;
    flags |= fn.uio ? fnflag::Uio : 0;
    flags |= fn.direction ? fnflag::Direction : 0;
    flags |= fn.mac ? fnflag::Mac : 0;
    std::vector<StagedWord> words;
    words.push_back({rxword::FnFlags, byteComplement(flags)});
    // The first index of each pair goes to the high byte, the second to the low byte.
    const auto pair = [](int first, int second) {
        return static_cast<std::uint16_t>(fnKeyCode(first) * 256 + fnKeyCode(second));
    };
    words.push_back({rxword::FnPauseBreak, fn.pauseBreak ? pair(fn.pressIndex, fn.breakIndex)
                                                         : std::uint16_t{0}});
    // Pair words carry keys when either Fn or Fn-MAC is on, whereas the Pause/Break word depends
    // only on its own box.
    const bool pairsOn = fn.enabled || fn.mac;
    // keys[2i] and keys[2i+1] go to FnPairs[i], so FnF1/FnF2 land in word 11 and FnF11/FnF12 in
    // word 10.
    for (std::size_t i = 0; i < rxword::FnPairs.size(); ++i)
        words.push_back({rxword::FnPairs[i], pairsOn ? pair(fn.keys[2 * i], fn.keys[2 * i + 1])
                                                     : std::uint16_t{0}});
    return words;
}

std::uint16_t batteryLowWord(int itemIndex)
{
    // Item 0 gives 0x48, so 0x48B7. Item 2 gives 0x08, so 0x08F7. Any other index, -1 included,
    // gives 0x28, so 0x28D7.
    const std::uint8_t a = itemIndex == 0 ? 0x40 : itemIndex == 2 ? 0x00 : 0x20;
    return byteComplement(a | 0x08);
}

namespace {

std::uint8_t defaultLevelBits(int stages, CpiLevel level)
{
    switch (level) {
    case CpiLevel::High:
        // Low and Unset give 0. So do MidHigh with fewer than four stages and MidLow with fewer
        // than three. With 4 stages High gives 3, with 2 stages it gives 1.
        return stages == 4 ? 3 : stages == 3 ? 2 : stages == 2 ? 1 : 0;
    case CpiLevel::MidHigh:
        return stages == 4 ? 2 : 0;
    case CpiLevel::MidLow:
        return stages >= 3 ? 1 : 0;
    case CpiLevel::Low:
    case CpiLevel::Unset:
        break;
    }
    return 0;
}

} // namespace

std::array<std::uint16_t, 4> parameterWords(const ParameterInputs& in)
{
    // The top two bits of byte a are always set. Example: WakeByButtons, softIss, 4 stages and
    // High give 0xC0|0x20|0x08|3 = 0xEB.
    std::uint8_t a = 0xC0;
    if (in.powerSaving == PowerSaving::WakeByButtons)
        a |= 0x20;
    else if (in.powerSaving == PowerSaving::WakeAfterConnection)
        a |= 0x30;
    if (in.softIss)
        a |= 0x08;
    if (in.wakeByMotion)
        a |= 0x04;
    a |= defaultLevelBits(in.stageCount, in.defaultLevel);

    // Index 0 gives 0x80, index 1 gives 0x40, and any other index, -1 included, gives 0x00.
    std::uint8_t b = in.batteryIndex == 0 ? 0x80 : in.batteryIndex == 1 ? 0x40 : 0x00;
    if (in.pan3204l)
        b |= 0x20;
    if (in.laserDiode)
        b |= 0x08;
    if (in.pan3204ll)
        b |= 0x04;

    std::uint8_t h1 = 0;
    if (in.smoother)
        h1 |= 0x80;
    if (in.stageCount == 4)
        h1 |= 0x40;
    else if (in.stageCount == 3)
        h1 |= 0x20;
    if (in.dcdc == DcDc::V25)
        h1 |= 0x04;
    else if (in.dcdc == DcDc::V28)
        h1 |= 0x10;
    if (in.selfCpi)
        h1 |= 0x01;

    const std::uint8_t low = in.selfCpi ? in.cpiLow : 0;
    const std::uint8_t mid = in.selfCpi ? in.cpiMid : 0;
    const std::uint8_t high = in.selfCpi ? in.cpiHigh : 0;
    const std::uint8_t ultra = in.selfCpi ? in.cpiUltraHigh : 0;
    const std::uint8_t flags = in.selfCpi ? in.doubleCountFlags : 0;

    // Each word is high byte * 256 + low byte: word 0 is a:b, word 1 h1:low, word 2 mid:high, word
    // 3 ultra:flags.
    return {static_cast<std::uint16_t>(a * 256 + b), static_cast<std::uint16_t>(h1 * 256 + low),
            static_cast<std::uint16_t>(mid * 256 + high),
            static_cast<std::uint16_t>(ultra * 256 + flags)};
}

std::string floatToStr(long double value)
{
    char buf[64];
    // Under %g, very large or very small values switch to exponent form.
    std::snprintf(buf, sizeof buf, "%.15Lg", value);
    return buf;
}

std::string sleepPeriodLabel(int spinValue)
{
    // Spin value 156 gives 100 x 9.1418 = 914.18, labelled "914.18ms".
    return floatToStr((256 - spinValue) * 9.1418L) + "ms";
}

std::string wakeupPeriodLabel(int spinValue)
{
    // Spin value 4 gives (1600 + 400) / 1000 = 2, labelled "2ms".
    return floatToStr((spinValue * 400 + 400) / 1000.0L) + "ms";
}

std::string elapsedText(std::uint32_t ms)
{
    char buf[32];
    // %03u pads the remainder, so 7 ms gives "0.007".
    std::snprintf(buf, sizeof buf, "%u.%03u", ms / 1000, ms % 1000);
    return buf;
}

} // namespace console
