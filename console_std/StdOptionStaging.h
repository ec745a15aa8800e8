#pragma once
// The standard build's option handlers without their controls. Each stages only
// while the settings phase is "in Set TX" (1): loading the settings clicks the
// radios and changes the lists (phase 2), and an operator's click outside a run
// changes only the control, never the device. Every staged transmitter byte is
// shown in the RF EEPROM address and data fields, as the handlers pass it there.

#include "console/RxStaging.h"
#include "console_std/StdEepromImages.h"
#include "console_std/StdSettingKeys.h"
#include "devicelink/DeviceLink.h"

#include <cstdint>
#include <functional>

namespace console_std {

class StdOptionStaging {
public:
    // edtRF_EEPROMAddr, edtRF_EEPROMData.
    using ShowRfEepromFields = std::function<void(int address, std::uint8_t data)>;
    // edtC_RF_SETUP_CPI.
    using ShowCpiLevel = std::function<void(int level)>;

    StdOptionStaging(StdEepromImages& images, devicelink::DeviceLink& link, int& settingsPhase);

    void setShowRfEepromFields(ShowRfEepromFields show) { showRfEeprom_ = std::move(show); }
    void setShowCpiLevel(ShowCpiLevel show) { showCpi_ = std::move(show); }

    int settingsPhase() const { return phase_; }
    bool staging() const { return phase_ == settingsphase::InSetTx; }

    // The nine byte-pair radios (rbRF_DR_15Click ... rbRF_DR_55Click).
    void txOption(TxOption option);
    // cbRF_Set_BTY_Low_LevelChange: addresses 26, 27 and receiver word 47, which
    // it reads first for the bits the receiver keeps.
    void batteryLevel(int itemIndex);
    // rbRF_CPI_HClick / rbRF_CPI_LClick: RF SETUP CPI at once.
    void cpi(bool high);
    // cbCustKey1Change (which 0) / cbCustKey2Change (which 1): words 3..6 and 08 0B.
    void customKey(int which, int itemIndex);
    // rbMouseOnlyClick / rbKbdMseClick: word 56 (showing cbKeyboardbind is the window's).
    void receiverType(bool mouseOnly);

    // Set TX's own transmitter bytes (not gated by the phase, Set TX runs them).
    void stageTxByte(int address, std::uint8_t data);
    void stageTxPair(int address, std::uint8_t first, std::uint8_t second);

    console::RxStaging& rxStaging() { return rx_; }

private:
    StdEepromImages& images_;
    devicelink::DeviceLink& link_;
    int& phase_;
    console::RxStaging rx_;
    ShowRfEepromFields showRfEeprom_;
    ShowCpiLevel showCpi_;
};

} // namespace console_std
