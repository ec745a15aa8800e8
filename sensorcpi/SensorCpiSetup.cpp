/*
 * Implements the window's sensor and CPI handlers. It reads the stage radio, the sensor type and
 * the list items from SensorCpiControls, refills the lists from the model tables, and writes saved
 * indexes, CPI codes and double-count flags into the window-owned state through SensorCpiState's
 * references. A stage change runs the whole chain: layout, High checked, sensor list, CPI lists,
 * then levelChanged for each level, which turns each chosen item into a code through the model's
 * family. refillCpiLists may be entered again from inside itself through a forced option radio.
 */
#include "sensorcpi/SensorCpiSetup.h"

namespace sensorcpi {

SensorCpiSetup::SensorCpiSetup(SensorCpiControls& controls, SensorCpiState state)
    : controls_(controls), state_(state)
{
}

int SensorCpiSetup::stages() const
{
    const int checked = controls_.checkedStageRadio();
    // With 2 checked this gives 2; with 4, or any other value such as no radio checked, it gives
    // 4.
    return checked == 2 || checked == 3 ? checked : 4;
}

void SensorCpiSetup::layoutLevelRadios()
{
    const LevelRadioLayout& layout = levelRadioLayout(stages());
    for (LevelRadio radio : AllLevelRadios) {
        // A level with no position in this stage count's layout is hidden instead of placed.
        const auto left = layout.left[static_cast<std::size_t>(radio)];
        if (left)
            controls_.placeLevelRadio(radio, *left);
        controls_.showLevelRadio(radio, left.has_value());
    }
}

void SensorCpiSetup::stageChanged()
{
    layoutLevelRadios();
    // Every stage change starts the mouse at High.
    controls_.checkHighLevel();
    // The sensor list is rebuilt before the CPI lists, because refillCpiLists reads the
    // sensor-type index this selects.
    refillSensorTypes();
    refillCpiLists();
    for (Level level : AllLevels)
        levelChanged(level);
    controls_.applyLanguage();
}

void SensorCpiSetup::refillSensorTypes()
{
    // With no stage radio checked there is no list to offer; the old one stays.
    const int checked = controls_.checkedStageRadio();
    if (checked != 2 && checked != 3 && checked != 4)
        return;
    for (Level level : AllLevels)
        controls_.setDoubleCount(level, false);
    controls_.clearSensorTypes();
    for (Model m : modelsFor(checked))
        controls_.addSensorType(modelName(m));
    // The first model of the new list is both saved and selected: A3040 with two stages, A5090
    // with three or four.
    state_.savedSensorIndex = 0;
    controls_.selectSensorType(state_.savedSensorIndex);
}

void SensorCpiSetup::sensorTypeChosen() { refillCpiLists(); }

void SensorCpiSetup::refillCpiLists()
{
    const int n = stages();
    const int index = controls_.sensorTypeIndex();
    // With no model at the index, such as -1, the lists stay as they are, but the levels are still
    // re-read below.
    if (const auto row = cpiRow(n, index)) {
        // Two stages fill High before Mid, as the lists are laid out on the page.
        constexpr std::array<Level, 4> twoStageOrder{Level::Low, Level::High, Level::Mid, Level::UltraHigh};
        for (Level level : n == 2 ? twoStageOrder : AllLevels) {
            const LevelList& l = (*row)[at(level)];
            controls_.clearCpiList(level);
            // An empty list, such as Mid with two stages or UltraHigh with three, is cleared and
            // keeps its old saved index.
            if (l.empty())
                continue;
            for (std::string_view item : l.items)
                controls_.addCpiItem(level, item);
            // For example, A2080 with four stages has High default "1500", which is index 4 of
            // A11.
            state_.savedCpiIndex[at(level)] = l.defaultIndex;
            controls_.selectCpiItem(level, l.defaultIndex);
        }
        // A forced on-radio runs its option handler at once, which with self CPI
        // selects this model again and refills before this refill goes on.
        const ForcedOptions& forced = forcedOptions(n, *modelAt(n, index));
        // Keep leaves a radio as it is; Off unchecks it and On checks it. A4005, for example,
        // turns the laser diode on and the other three off.
        for (Option o : AllOptions)
            if (forced[at(o)] != Forced::Keep)
                controls_.checkOptionRadio(o, forced[at(o)] == Forced::On);
    }
    for (Level level : AllLevels)
        levelChanged(level);
}

void SensorCpiSetup::levelChanged(Level level)
{
    state_.savedCpiIndex[at(level)] = controls_.cpiItemIndex(level);
    // When no family applies, the codes and double-count boxes stay as they were; only the saved
    // index changes.
    if (const auto model = modelAt(stages(), controls_.sensorTypeIndex()))
        if (const auto family = familyOf(*model))
            applyFamily(*family);
}

void SensorCpiSetup::applyFamily(Family family)
{
    for (Level level : AllLevels) {
        // A level whose item index has no entry keeps its old code and box.
        if (const auto entry = codeAt(family, controls_.cpiItemIndex(level))) {
            state_.cpiCodes[at(level)] = entry->code;
            controls_.setDoubleCount(level, entry->doubleCount);
        }
        // With two stages the mouse has no Mid level of its own: Mid carries
        // High's double count in the parameter word.
        if (level == Level::High && stages() == 2)
            controls_.setDoubleCount(Level::Mid, controls_.doubleCountChecked(Level::High));
    }
}

void SensorCpiSetup::countDoubleFlags()
{
    // Starting from zero means unchecked levels clear their bits, not just leave them as they
    // were.
    std::uint8_t flags = 0;
    for (Level level : AllLevels)
        if (controls_.doubleCountChecked(level))
            flags |= DoubleCountBit[at(level)];
    state_.doubleCountFlags = flags;
}

void SensorCpiSetup::selectModel(Model model)
{
    // A model missing from this stage count's list, such as A3040 with three stages, leaves the
    // selection alone.
    const int index = indexOf(stages(), model);
    if (index >= 0)
        controls_.selectSensorType(index);
}

void SensorCpiSetup::optionSwitchedOn(Option option)
{
    // For example, switching the laser diode on unchecks the Smoother, P3204L and P3205.
    for (Option other : AllOptions)
        if (Excludes[at(option)][at(other)])
            controls_.checkOptionRadio(other, false);
    const auto model = ModelOfOption[at(option)];
    // The Smoother selects no model, and without self CPI the sensor list is not touched.
    if (!model || !controls_.selfCpiChecked())
        return;
    selectModel(*model);
    refillCpiLists();
}

void SensorCpiSetup::selfCpiClicked()
{
    const bool on = controls_.selfCpiChecked();
    controls_.enableSensorLists(on);
    if (!on)
        return;
    // The first pick whose option is on wins; with none on, the current model stays and the lists
    // are still refilled.
    for (const SelfCpiPick& pick : SelfCpiPicks) {
        if (controls_.optionOn(pick.option)) {
            selectModel(pick.model);
            break;
        }
    }
    refillCpiLists();
}

void SensorCpiSetup::recomputeForSetTx()
{
    for (Level level : AllLevels)
        levelChanged(level);
    // Counted after levelChanged, because applyFamily sets the double-count boxes that are read
    // here.
    countDoubleFlags();
}

} // namespace sensorcpi
