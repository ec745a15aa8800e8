#pragma once
// The staging handlers of the receiver EEPROM image, without their controls: each
// takes the value its control holds and stages words into the image, the way the
// window's handlers and Set TX run them. The "W" family and the product name
// stage only with a device connected; the change handlers stage regardless.

#include "console/SettingWords.h"
#include "devicelink/DeviceLink.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

class RxStaging {
public:
    RxStaging(EepromImage& image, devicelink::DeviceLink& link) : image_(image), link_(link) {}

    EepromImage& image() { return image_; }

    // "W" family: word := byte-and-complement of the field's value.
    void writeByteWord(int word, std::int32_t value);
    // "R" family: the word's high byte as two hex digits for the field, "" without
    // a device, "FFFFFF" when the read fails.
    std::string readByteWord(int word);
    // btnEEPROM_W_VIDClick / btnEEPROM_W_PIDClick: high and low byte through the W family.
    void writeVendorId(std::int32_t vendorId);
    void writeProductId(std::int32_t productId);
    // btnEEPROM_W_20Click: words 19 and 20 onward from the name.
    void writeProductName(std::string_view name);
    // The name the receiver holds ("" without a device): word 19 read for its
    // length byte, then the name words.
    std::string readProductName();
    // btnEEPROM_R_20Click after the R family has shown word 19: the name words for
    // the length value that field holds.
    std::string readProductName(std::int32_t lengthValue);

    // cbCustKey1Change (which 0) / cbCustKey2Change (which 1); no selection stages
    // and sends nothing. Sends 08 0B with a device.
    void customKeyChange(int which, int itemIndex);
    // btnUpdateCustKeyClick: 08 0B with a device.
    void updateCustomKeys();
    // rbMouseOnlyClick / rbKbdMseClick (word 56).
    void receiverType(bool mouseOnly);
    // rbRF_DR_05Click / rbRF_DR_0AClick (word 7).
    void powerOnBind(bool enabled);
    // cbRF_Set_BTY_Low_LevelChange (word 47; Set TX does not keep it).
    void batteryLowChange(int itemIndex);

    // Set TX's own staging.
    void stageFnKeys(const FnKeySettings& fn);
    // An empty (trimmed) name writes word 19 as 0 and no name words.
    void stageProductName(std::string_view name);
    void stageSuspendPeriods(int sleepPeriod, int wakeupPeriod);

private:
    // The build's device-present test.
    bool deviceConnected() const { return link_.devicePresent(); }

    EepromImage& image_;
    devicelink::DeviceLink& link_;
};

// Leading and trailing characters up to the blank cut off, as the text fields trim.
std::string_view trimmed(std::string_view text);

} // namespace console
