#pragma once
// The sensor type and CPI set-up of the bind build: the stage count with its
// level-radio layout, the sensor-type list, the CPI lists of the chosen model,
// the CPI codes and double-count flags Set TX sends, the option radios and the
// self-CPI switch. Each member is the body of one of the window's handlers.

#include "sensorcpi/CpiCodeTables.h"
#include "sensorcpi/SensorCpiControls.h"

#include <array>
#include <cstdint>

namespace sensorcpi {

// The console's program-wide state this set-up keeps, owned by the window.
struct SensorCpiState {
    std::array<std::uint8_t, 4>& cpiCodes;   // CpiCodes, by Level
    std::uint8_t& doubleCountFlags;          // DoubleCountFlags
    int& savedSensorIndex;                   // SavedSensorIndex
    std::array<int, 4>& savedCpiIndex;       // SavedCpiIndex, by Level
};

class SensorCpiSetup {
public:
    SensorCpiSetup(SensorCpiControls& controls, SensorCpiState state);

    // 2 with rbRF_CPI_2, 3 with rbRF_CPI_3, otherwise 4.
    int stages() const;

    // rbRF_CPI_2Click, rbRF_CPI_3Click, rbRF_CPI_4Click.
    void stageChanged();
    // The level radios placed, shown and hidden for the stage count (also at start-up).
    void layoutLevelRadios();
    // btnSensorTypeClick.
    void refillSensorTypes();
    // cbSensorTypeChange.
    void sensorTypeChosen();
    // btnCPITypeClick.
    void refillCpiLists();
    // cbCPILChange, cbCPIMChange, cbCPIHChange, cbCPIUHChange.
    void levelChanged(Level level);
    // btnA5090Click ... btnP3607Click.
    void applyFamily(Family family);
    // btnDoubleCountClick.
    void countDoubleFlags();
    // rbRF_DR_35Click, rbRF_DR_55Click, rbRF_DR_75Click, rbRF_DR_85Click.
    void optionSwitchedOn(Option option);
    // cbSelfCPIClick.
    void selfCpiClicked();
    // What Set TX runs with self CPI on before it takes the codes and flags.
    void recomputeForSetTx();

private:
    void selectModel(Model model);

    SensorCpiControls& controls_;
    SensorCpiState state_;
};

} // namespace sensorcpi
