#pragma once
// What the sensor and CPI handlers read from and set on the main window. The
// window implements it over its controls, the tests over plain fields; the
// handlers themselves need no window.

#include "sensorcpi/LevelRadioLayout.h"
#include "sensorcpi/SensorModels.h"

#include <string_view>

namespace sensorcpi {

class SensorCpiControls {
public:
    virtual ~SensorCpiControls() = default;

    // 2, 3 or 4 for the checked stage radio (rbRF_CPI_2, _3, _4); 0 when none is.
    virtual int checkedStageRadio() const = 0;

    // The default-level radios of gbCPI.
    virtual void placeLevelRadio(LevelRadio radio, int left) = 0;
    virtual void showLevelRadio(LevelRadio radio, bool shown) = 0;
    virtual void checkHighLevel() = 0; // rbRF_CPI_H

    // cbSensorType. Selecting from code runs no change handler.
    virtual void clearSensorTypes() = 0;
    virtual void addSensorType(std::string_view name) = 0;
    virtual void selectSensorType(int index) = 0;
    virtual int sensorTypeIndex() const = 0;

    // cbCPIL, cbCPIM, cbCPIH, cbCPIUH. Selecting from code runs no change handler;
    // an index without an item selects nothing.
    virtual void clearCpiList(Level level) = 0;
    virtual void addCpiItem(Level level, std::string_view item) = 0;
    virtual void selectCpiItem(Level level, int index) = 0;
    virtual int cpiItemIndex(Level level) const = 0; // -1: nothing selected

    // Enabled state of cbSensorType and the four CPI lists together.
    virtual void enableSensorLists(bool on) = 0;

    // cbLow, cbMid, cbHigh, cbUltraHigh.
    virtual bool doubleCountChecked(Level level) const = 0;
    virtual void setDoubleCount(Level level, bool checked) = 0;

    // The option radio pairs. Checking the on-radio of an option that was off runs
    // its option handler before this returns, as a radio's OnClick does.
    virtual bool optionOn(Option option) const = 0;
    virtual void checkOptionRadio(Option option, bool on) = 0;

    virtual bool selfCpiChecked() const = 0; // cbSelfCPI

    // TForm1.ApplyLanguage: the captions of the middle level radios follow the stage count.
    virtual void applyLanguage() = 0;
};

} // namespace sensorcpi
