/*
 * Adapts the main window's sensor and CPI widgets to the SensorCpiControls interface, so that
 * SensorCpiSetup works with level, level-radio and option values rather than widgets. The window's
 * handlers call Setup. Setup reads and sets the controls back through this object's overrides.
 * Each override looks its widget up through the window's ui when it is called, so no widget
 * pointer is kept here.
 */
#pragma once
// The main window's side of the sensor type and CPI set-up: the controls the
// set-up reads and sets, and the set-up itself, whose members the window's
// handlers run.

#include "sensorcpi/SensorCpiControls.h"
#include "sensorcpi/SensorCpiSetup.h"

class TForm1;
class TglzComboBox;
class TglzRadioButton;
class TglzCheckBox;

class TForm1SensorCpi : public sensorcpi::SensorCpiControls {
public:
    explicit TForm1SensorCpi(TForm1& form);

    // Declared before form_, so it is constructed first.
    sensorcpi::SensorCpiSetup Setup;

    // sensorcpi::SensorCpiControls
    int checkedStageRadio() const override;
    void placeLevelRadio(sensorcpi::LevelRadio radio, int left) override;
    void showLevelRadio(sensorcpi::LevelRadio radio, bool shown) override;
    void checkHighLevel() override;
    void clearSensorTypes() override;
    void addSensorType(std::string_view name) override;
    void selectSensorType(int index) override;
    int sensorTypeIndex() const override;
    void clearCpiList(sensorcpi::Level level) override;
    void addCpiItem(sensorcpi::Level level, std::string_view item) override;
    void selectCpiItem(sensorcpi::Level level, int index) override;
    int cpiItemIndex(sensorcpi::Level level) const override;
    void enableSensorLists(bool on) override;
    bool doubleCountChecked(sensorcpi::Level level) const override;
    void setDoubleCount(sensorcpi::Level level, bool checked) override;
    bool optionOn(sensorcpi::Option option) const override;
    void checkOptionRadio(sensorcpi::Option option, bool on) override;
    bool selfCpiChecked() const override;
    void applyLanguage() override;

    // Public, unlike the other widget lookups, so that code outside the set-up can reach a level's
    // list directly.
    TglzComboBox* cpiList(sensorcpi::Level level) const;

private:
    TglzRadioButton* levelRadio(sensorcpi::LevelRadio radio) const;
    TglzCheckBox* doubleCountBox(sensorcpi::Level level) const;
    TglzRadioButton* optionRadio(sensorcpi::Option option, bool on) const;

    // The window the widgets are looked up in. It must outlive this object.
    TForm1& form_;
};
