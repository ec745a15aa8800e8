#pragma once
// Set TX: configure the product. The four parameter words go to the receiver
// directly; the EEPROM image is emptied, each setting stages its words, every
// staged word is written and verified in ascending word order, and the receiver
// reloads its parameters twice. The first word that fails ends Set TX.

#include "console/ProductionWindow.h"
#include "console/RxStaging.h"
#include "devicelink/DeviceLink.h"

#include <cstdint>
#include <optional>
#include <string>

namespace console {

class SetTxRun {
public:
    static constexpr std::uint32_t ReloadPauseMs = 50;

    SetTxRun(devicelink::DeviceLink& link, RxStaging& staging, ProductionWindow& window);

    // btnSetTXClick. Returns why the product was not configured, or nothing when
    // every command went through.
    std::optional<std::string> run();

    // The texts of a Set TX that did not configure the product, short enough for
    // the result line.
    static constexpr const char* HalfIdResultText = "Setting Fail: VID or PID empty";
    static constexpr const char* FailedText = "Setting Fail";
    // A half-typed pair with what helps, where there is room for it (a dialog).
    static constexpr const char* HalfIdText =
        "Setting Fail: enter both vendor ID and product ID, or leave both empty";

private:
    // Step 2 with self CPI: the sensor and CPI handlers recompute codes and flags.
    void recomputeSelfCpi(ProductSettings& settings);
    void stageVendorAndProductId(const ProductSettings& settings);
    // Writes the staged words in ascending order; false at the first word whose
    // verified write failed, with no word after it written.
    bool flush();

    devicelink::DeviceLink& link_;
    RxStaging& staging_;
    ProductionWindow& window_;
};

} // namespace console
