/*
 * Stands in for the window's sensor and CPI controls with plain fields, so the set-up can be
 * driven and inspected without a window. The setup member is built over this object and the four
 * console fields declared just above it, and the tests read those fields after each call to see
 * what setup wrote. The choose and switch helpers set a field as the operator would and then call
 * the matching setup handler. The overrides read or write the fields, and several append to log,
 * so a test can compare the exact order of clears, selections, option radios and caption runs.
 * Checking an option radio that was off calls back into setup, so an option's handler can run
 * inside a refill.
 */
#pragma once
// The sensor and CPI controls as plain fields, for the set-up without a window.
// Like the window's radios, checking an option's on-radio that was off runs the
// option handler at once. Every change the set-up makes is logged in order.

#include "sensorcpi/SensorCpiControls.h"
#include "sensorcpi/SensorCpiSetup.h"

#include <array>
#include <string>
#include <vector>

namespace testsupport {

// A list's items and its selection; index -1 means nothing is selected, and selected() then gives
// an empty string.
struct FakeList {
    std::vector<std::string> items;
    int index = -1;
    std::string selected() const { return index >= 0 ? items.at(static_cast<std::size_t>(index)) : ""; }
};

class FakeSensorControls : public sensorcpi::SensorCpiControls {
public:
    // The console's state as the window starts: everything 0.
    std::array<std::uint8_t, 4> cpiCodes{};
    std::uint8_t doubleCountFlags = 0;
    int savedSensorIndex = 0;
    std::array<int, 4> savedCpiIndex{};
    // Declared after the four console fields because members are initialised in declaration order
    // and setup is handed them along with *this.
    sensorcpi::SensorCpiSetup setup{*this, {cpiCodes, doubleCountFlags, savedSensorIndex, savedCpiIndex}};

    // The stage count 2, 3 or 4 that checkedStageRadio reports to setup.
    int stageRadio = 2; // the window definition checks rbRF_CPI_2
    // Indexed by LevelRadio; a radio that layout hides keeps its last left, so after the two-stage
    // start-up the tests expect {30, 8, 8, 120}.
    std::array<int, 4> levelLeft{8, 8, 8, 8};
    std::array<bool, 4> levelShown{true, true, true, true};
    bool highChecked = false;
    FakeList sensors;
    std::array<FakeList, 4> lists;
    bool listsEnabled = false;
    std::array<bool, 4> doubleCount{};
    std::array<bool, 4> options{}; // on-radio checked, by Option
    bool selfCpi = false;
    int languageRuns = 0;
    std::vector<std::string> log;

    // The window's start-up: sensor and CPI refill, then the level radios' layout.
    void startUp()
    {
        setup.refillSensorTypes();
        setup.refillCpiLists();
        setup.layoutLevelRadios();
        // Dropped so tests see only the changes made after start-up.
        log.clear();
    }
    // A stage radio checked, which runs the stage handler.
    void chooseStages(int stages)
    {
        stageRadio = stages;
        // The field is set first because the handler reads it back through checkedStageRadio.
        setup.stageChanged();
    }
    // The operator picks a model in cbSensorType.
    void chooseSensor(std::string_view name)
    {
        // A name not in the list gives index -1, so the handler then sees no model selected.
        sensors.index = indexOf(sensors, name);
        setup.sensorTypeChosen();
    }
    // The operator picks a value in a CPI list.
    void chooseCpi(sensorcpi::Level level, std::string_view value)
    {
        lists[at(level)].index = indexOf(lists[at(level)], value);
        setup.levelChanged(level);
    }
    void switchSelfCpi(bool on)
    {
        // Set before the handler, which reads it through selfCpiChecked.
        selfCpi = on;
        setup.selfCpiClicked();
    }
    std::array<std::string, 4> selectedCpi() const
    {
        return {lists[0].selected(), lists[1].selected(), lists[2].selected(), lists[3].selected()};
    }

    // Index of the first equal item, or -1 if there is none.
    static int indexOf(const FakeList& list, std::string_view item)
    {
        for (std::size_t i = 0; i < list.items.size(); ++i)
            if (list.items[i] == item)
                return static_cast<int>(i);
        return -1;
    }

    // Log texts by Level or Option index: a cleared list, a checked on-radio and a checked
    // off-radio.
    static constexpr const char* LevelNames[] = {"L", "M", "H", "UH"};
    static constexpr const char* OnRadios[] = {"35", "55", "75", "85"};
    static constexpr const char* OffRadios[] = {"3A", "5A", "7A", "8A"};

    // sensorcpi::SensorCpiControls
    int checkedStageRadio() const override { return stageRadio; }
    void placeLevelRadio(sensorcpi::LevelRadio r, int left) override { levelLeft[idx(r)] = left; }
    void showLevelRadio(sensorcpi::LevelRadio r, bool shown) override { levelShown[idx(r)] = shown; }
    void checkHighLevel() override { highChecked = true; }
    void clearSensorTypes() override
    {
        // Resetting the whole list also sets index back to -1.
        sensors = {};
        log.push_back("clear sensors");
    }
    void addSensorType(std::string_view name) override { sensors.items.emplace_back(name); }
    void selectSensorType(int index) override
    {
        // An out-of-range index leaves nothing selected and logs "sensor " with an empty name.
        sensors.index = index >= 0 && index < static_cast<int>(sensors.items.size()) ? index : -1;
        log.push_back("sensor " + sensors.selected());
    }
    int sensorTypeIndex() const override { return sensors.index; }
    void clearCpiList(sensorcpi::Level level) override
    {
        lists[at(level)] = {};
        log.push_back(std::string("clear ") + LevelNames[at(level)]);
    }
    void addCpiItem(sensorcpi::Level level, std::string_view item) override
    {
        lists[at(level)].items.emplace_back(item);
    }
    void selectCpiItem(sensorcpi::Level level, int index) override
    {
        FakeList& l = lists[at(level)];
        l.index = index >= 0 && index < static_cast<int>(l.items.size()) ? index : -1;
    }
    int cpiItemIndex(sensorcpi::Level level) const override { return lists[at(level)].index; }
    void enableSensorLists(bool on) override { listsEnabled = on; }
    bool doubleCountChecked(sensorcpi::Level level) const override { return doubleCount[at(level)]; }
    void setDoubleCount(sensorcpi::Level level, bool checked) override { doubleCount[at(level)] = checked; }
    bool optionOn(sensorcpi::Option o) const override { return options[at(o)]; }
    void checkOptionRadio(sensorcpi::Option o, bool on) override
    {
        // Logged before the state changes, even when the radio is already in that state.
        log.push_back(on ? OnRadios[at(o)] : OffRadios[at(o)]);
        const bool was = options[at(o)];
        options[at(o)] = on;
        // Only an off-to-on change runs the option handler, as a radio click would. Re-checking an
        // option that is already on runs nothing, which the "P3204L already on" case relies on.
        if (on && !was)
            setup.optionSwitchedOn(o);
    }
    bool selfCpiChecked() const override { return selfCpi; }
    void applyLanguage() override
    {
        ++languageRuns;
        log.push_back("language");
    }

private:
    static std::size_t idx(sensorcpi::LevelRadio r) { return static_cast<std::size_t>(r); }
    static std::size_t at(sensorcpi::Level l) { return sensorcpi::at(l); }
    static std::size_t at(sensorcpi::Option o) { return sensorcpi::at(o); }
};

} // namespace testsupport
