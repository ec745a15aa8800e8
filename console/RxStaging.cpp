/*
 * Turns control values into words of the shared EEPROM image, and reads receiver fields back word
 * by word through the device link. Writes only stage into the image; the only set-feature request
 * sent is the custom-key update.
 */
#include "console/RxStaging.h"

#include "console/KeyLists.h"
#include "devicelink/Opcodes.h"

#include <algorithm>
#include <cstdio>

namespace console {

void RxStaging::writeByteWord(int word, std::int32_t value)
{
    if (!deviceConnected())
        return;
    // The field is one byte wide; its value goes in as that byte.
    image_.setByte(word, static_cast<std::uint8_t>(value));
}

std::string RxStaging::readByteWord(int word)
{
    if (!deviceConnected())
        return {};
    // The field shows the word's high byte: a read of 0x1BE4 gives "1B".
    const int value = link_.ReadEepromWord(word);
    char text[16];
    // A failed read (-1) shows as -1 shifted as an unsigned value: six F digits.
    std::snprintf(text, sizeof text, value < 0 ? "%X" : "%02X", static_cast<std::uint32_t>(value) >> 8);
    return text;
}

void RxStaging::writeVendorId(std::int32_t vendorId)
{
    // 0x1BCF stages 0x1B in the high word and 0xCF in the low one. Both steps are skipped without
    // a device.
    writeByteWord(rxword::VendorIdHigh, (vendorId >> 8) & 0xFF);
    writeByteWord(rxword::VendorIdLow, vendorId & 0xFF);
}

void RxStaging::writeProductId(std::int32_t productId)
{
    writeByteWord(rxword::ProductIdHigh, (productId >> 8) & 0xFF);
    writeByteWord(rxword::ProductIdLow, productId & 0xFF);
}

void RxStaging::writeProductName(std::string_view name)
{
    if (!deviceConnected())
        return;
    for (const StagedWord& w : productNameWords(name))
        image_.set(w.word, w.value);
}

std::string RxStaging::readProductName()
{
    if (!deviceConnected())
        return {};
    // The length as the R family shows it: a failed read gives 0xFFFFFF.
    const int length = link_.ReadEepromWord(rxword::ProductNameLength);
    // Casting through unsigned shifts the high byte down without sign fill, so a read of 0x0A3C
    // gives a length value of 0x0A.
    return readProductName(static_cast<std::int32_t>(static_cast<std::uint32_t>(length) >> 8));
}

std::string RxStaging::readProductName(std::int32_t lengthValue)
{
    if (!deviceConnected())
        return {};
    // Any value above a byte asks for more than the longest name, as 0xFF does.
    const auto lengthByte = static_cast<std::uint8_t>(std::clamp(lengthValue, 0, 0xFF));
    std::vector<std::uint16_t> words;
    for (int i = 0; i < productNameWordCount(lengthByte); ++i)
        words.push_back(static_cast<std::uint16_t>(link_.ReadEepromWord(rxword::ProductNameFirst + i)));
    return productNameFromWords(lengthByte, words);
}

void RxStaging::customKeyChange(int which, int itemIndex)
{
    // An index outside the list (no selection is -1) leaves both words and the device untouched.
    if (itemIndex < 0 || itemIndex >= static_cast<int>(CustomKeyList.size()))
        return;
    const auto words = customKeyWords(CustomKeyList[static_cast<std::size_t>(itemIndex)].code);
    // Any which other than 0 selects the second key's words.
    const int low = which == 0 ? rxword::CustomKey1Low : rxword::CustomKey2Low;
    const int high = which == 0 ? rxword::CustomKey1High : rxword::CustomKey2High;
    image_.set(low, words[0]);
    image_.set(high, words[1]);
    updateCustomKeys();
}

void RxStaging::updateCustomKeys()
{
    if (deviceConnected())
        (void)link_.setFeature(devicelink::commandRequest(devicelink::Command::UpdateCustKey));
}

void RxStaging::receiverType(bool mouseOnly)
{
    image_.set(rxword::ReceiverType, mouseOnly ? ReceiverTypeMouseOnly : ReceiverTypeKeyboardMouse);
}

void RxStaging::powerOnBind(bool enabled)
{
    image_.setByte(rxword::PowerOnBind, enabled ? PowerOnBindEnabled : PowerOnBindDisabled);
}

void RxStaging::batteryLowChange(int itemIndex) { image_.set(rxword::BatteryLowLevel, batteryLowWord(itemIndex)); }

void RxStaging::stageFnKeys(const FnKeySettings& fn)
{
    for (const StagedWord& w : fnKeyWords(fn))
        image_.set(w.word, w.value);
}

void RxStaging::stageProductName(std::string_view name)
{
    // A blank name stages only the length word, so earlier name words stay in the image.
    if (trimmed(name).empty()) {
        image_.set(rxword::ProductNameLength, 0);
        return;
    }
    // The untrimmed name is staged, and only while a device is connected.
    writeProductName(name);
}

void RxStaging::stageSuspendPeriods(int sleepPeriod, int wakeupPeriod)
{
    // Each period is cut to a byte: 300 stages 44.
    image_.setByte(rxword::SleepPeriod, static_cast<std::uint8_t>(sleepPeriod));
    image_.setByte(rxword::WakeupPeriod, static_cast<std::uint8_t>(wakeupPeriod));
}

std::string_view trimmed(std::string_view text)
{
    // Compared as unsigned, so blanks and control characters are cut but bytes from 0x80 up are
    // kept.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace console
