// The sensor type and CPI set-up on controls made of plain fields: what a stage
// change resets, the codes and double-count flags each model gives, the option
// radios with and without self CPI, and the order in which a refill that forces
// an option on runs the option's own refill inside it.
#include "FakeSensorControls.h"

#include <gtest/gtest.h>

using sensorcpi::Family;
using sensorcpi::Level;
using sensorcpi::Option;
using testsupport::FakeSensorControls;

namespace {

using Codes = std::array<std::uint8_t, 4>;  // Low, Mid, High, UltraHigh
using Boxes = std::array<bool, 4>;          // cbLow, cbMid, cbHigh, cbUltraHigh
using Items = std::array<std::string, 4>;   // selected item of cbCPIL, cbCPIM, cbCPIH, cbCPIUH
using Options = std::array<bool, 4>;        // Smoother, laser diode, P3204L, P3205 on
// Short names so the expected rows of bools in the tables stay readable.
constexpr bool T = true;
constexpr bool F = false;

TEST(SensorCpiSetup, StageChangesLayOutTheLevelsAndResetSensorListsAndBoxes)
{
    struct Step {
        const char* what;
        int stages;
        int sensorBefore; // item index selected before the change
        // Left positions in LevelRadio order, matching levelLeft.
        std::array<int, 4> left; // rbRF_CPI_H, _MH, _ML, _L
        std::array<bool, 4> shown;
        std::size_t sensorCount;
        std::string sensor;
        Items items;
        Codes codes;
        Boxes boxes;
        std::array<int, 4> savedCpiIndex;
    };
    // One station through the steps in order: what a hidden radio or an empty
    // list keeps comes from the step before.
    const Step steps[] = {
        {"four after start-up", 4, 9, {2, 45, 110, 179}, {T, T, T, T}, 8, "A5090",
         {"500", "1000", "1000", "2000"}, {0x00, 0x20, 0x20, 0x20}, {F, F, F, T}, {1, 2, 2, 6}},
        {"three after four", 3, 7, {20, 45, 90, 160}, {T, F, T, T}, 8, "A5090",
         {"500", "1000", "1000", ""}, {0x00, 0x20, 0x20, 0x20}, {F, F, F, F}, {1, 2, 2, -1}},
        {"two after three with P3205", 2, 7, {30, 45, 90, 120}, {T, F, F, T}, 10, "A3040",
         {"800", "", "1600", ""}, {0x00, 0x20, 0x20, 0x20}, {F, F, F, F}, {0, -1, 0, -1}},
        {"four again", 4, 0, {2, 45, 110, 179}, {T, T, T, T}, 8, "A5090",
         {"500", "1000", "1000", "2000"}, {0x00, 0x20, 0x20, 0x20}, {F, F, F, T}, {1, 2, 2, 6}},
    };
    // startUp leaves two stages, so only High and UltraHigh are shown, at 30 and 120, and the
    // middle radios keep the fake's initial 8.
    FakeSensorControls c;
    c.startUp();
    EXPECT_EQ(c.levelLeft, (std::array<int, 4>{30, 8, 8, 120}));
    EXPECT_EQ(c.levelShown, (std::array<bool, 4>{T, F, F, T}));
    EXPECT_EQ(c.sensors.selected(), "A3040");
    EXPECT_EQ(c.cpiCodes, (Codes{}));
    // One station runs through the steps in order. Before each step the fields are dirtied
    // (selection, High unchecked, every box checked, savedSensorIndex 5), so the expectations can
    // only hold if the stage change resets them. For example, "three after four" hides
    // rbRF_CPI_MH, empties the UltraHigh list (its item becomes "" and its saved index -1) and
    // unchecks all the boxes.
    for (const Step& s : steps) {
        c.sensors.index = s.sensorBefore;
        c.highChecked = false;
        c.doubleCount = {T, T, T, T};
        c.savedSensorIndex = 5;
        c.chooseStages(s.stages);
        EXPECT_EQ(c.levelLeft, s.left) << s.what;
        EXPECT_EQ(c.levelShown, s.shown) << s.what;
        EXPECT_TRUE(c.highChecked) << s.what;
        EXPECT_EQ(c.sensors.items.size(), s.sensorCount) << s.what;
        EXPECT_EQ(c.sensors.selected(), s.sensor) << s.what;
        EXPECT_EQ(c.savedSensorIndex, 0) << s.what;
        EXPECT_EQ(c.selectedCpi(), s.items) << s.what;
        EXPECT_EQ(c.cpiCodes, s.codes) << s.what;
        EXPECT_EQ(c.doubleCount, s.boxes) << s.what;
        EXPECT_EQ(c.savedCpiIndex, s.savedCpiIndex) << s.what;
        // The captions come last, when the middle radios are what they will be.
        ASSERT_FALSE(c.log.empty());
        // Each stage change starts by clearing the sensor list and ends with the captions.
        EXPECT_EQ(c.log.front(), "clear sensors") << s.what;
        EXPECT_EQ(c.log.back(), "language") << s.what;
        c.log.clear();
    }
    // This count is never reset, so four here means one caption run for each stage change and none
    // from startUp.
    EXPECT_EQ(c.languageRuns, 4);
}

TEST(SensorCpiSetup, EachModelGivesItsCodesAndDoubleCountFlags)
{
    struct Case {
        const char* what;
        int stages;
        const char* model;
        std::vector<std::pair<Level, std::string>> choices; // the operator's picks after the refill
        Codes codes;
        Boxes boxes;
        // In these cases each checked box sets one bit: Low 0x08, Mid 0x04, High 0x02, UltraHigh
        // 0x01. For example, {F, T, T, F} gives 0x06.
        std::uint8_t flags;
    };
    const Case cases[] = {
        {"P3204DB four stages, defaults", 4, "P3204DB", {}, {3, 5, 6, 5}, {F, F, F, T}, 0x01},
        // Mid follows High with two stages; Mid and UltraHigh have no list and keep their codes.
        {"A5090 two stages, High 3000", 2, "A5090", {{Level::High, "3000"}}, {0x00, 0x00, 0x30, 0x00},
         {F, T, T, F}, 0x06},
        {"A5090 two stages, High back to 1000", 2, "A5090", {{Level::High, "3000"}, {Level::High, "1000"}},
         {0x00, 0x00, 0x20, 0x00}, {F, F, F, F}, 0x00},
        {"A2080 three stages, Low 4000", 3, "A2080", {{Level::Low, "4000"}}, {0x38, 0x20, 0x30, 0x00},
         {T, F, F, F}, 0x08},
        {"P3205 four stages, defaults", 4, "P3205", {}, {1, 3, 4, 2}, {F, F, F, T}, 0x01},
        {"P3204UL two stages, High 3200", 2, "P3204UL", {{Level::High, "3200"}}, {1, 0, 3, 0}, {F, T, T, F}, 0x06},
        {"A3000 four stages, everything doubled", 4, "A3000",
         {{Level::Low, "2500"}, {Level::Mid, "3000"}, {Level::High, "3500"}, {Level::UltraHigh, "4000"}},
         {0x2C, 0x30, 0x34, 0x38}, {T, T, T, T}, 0x0F},
    };
    for (const Case& k : cases) {
        FakeSensorControls c;
        c.startUp();
        // startUp already gives two stages, so the stage handler only runs for three or four.
        if (k.stages != 2)
            c.chooseStages(k.stages);
        c.chooseSensor(k.model);
        for (const auto& [level, value] : k.choices)
            c.chooseCpi(level, value);
        // Turns the double-count boxes into the flags byte.
        c.setup.countDoubleFlags();
        EXPECT_EQ(c.cpiCodes, k.codes) << k.what;
        EXPECT_EQ(c.doubleCount, k.boxes) << k.what;
        EXPECT_EQ(c.doubleCountFlags, k.flags) << k.what;
        // Set TX's recomputation finds the same.
        c.cpiCodes = {};
        c.doubleCountFlags = 0xFF;
        c.setup.recomputeForSetTx();
        EXPECT_EQ(c.cpiCodes, k.codes) << k.what;
        EXPECT_EQ(c.doubleCountFlags, k.flags) << k.what;
    }
}

TEST(SensorCpiSetup, ModelsWithoutAFamilyLeaveTheCodesOfTheModelBefore)
{
    struct Case {
        const char* model;
        Items items;
    };
    // The items each model leaves selected with two stages; Mid and UltraHigh lists are empty.
    const Case cases[] = {{"A3040", {"800", "", "1600", ""}}, {"A5030", {"500", "", "1000", ""}}};
    for (const Case& k : cases) {
        FakeSensorControls c;
        c.startUp();
        // A5090 with High at 3000 gives codes {0, 0, 0x30, 0} and the Mid and High boxes. The
        // model picked next must leave all of these as they are.
        c.chooseSensor("A5090");
        c.chooseCpi(Level::High, "3000");
        c.chooseSensor(k.model);
        EXPECT_EQ(c.selectedCpi(), k.items) << k.model;
        EXPECT_EQ(c.cpiCodes, (Codes{0x00, 0x00, 0x30, 0x00})) << k.model;
        EXPECT_EQ(c.doubleCount, (Boxes{F, T, T, F})) << k.model;
        // Picks the new model's own High item ("1600" or "1000"); the codes still stay those of
        // A5090.
        c.chooseCpi(Level::High, k.items[2]);
        EXPECT_EQ(c.cpiCodes, (Codes{0x00, 0x00, 0x30, 0x00})) << k.model;
    }
}

// applyFamily is called directly on the four-stage A5090 lists. The codes come from each family's
// table at item indexes 1, 2, 2 and 6, and where index 6 is past a table that level's code is left
// as it was.
TEST(SensorCpiSetup, EngineeringFamiliesApplyTheirTablesToWhatTheListsHold)
{
    // Four stages, A5090 defaults: item indexes 1, 2, 2, 6.
    struct Case {
        Family family;
        Codes codes;
        Boxes boxes;
    };
    const Case cases[] = {
        {Family::A7532, {0x25, 0x45, 0x45, 0x20}, {F, F, F, T}}, // index 6 past its table: UltraHigh kept
        {Family::P3224, {1, 2, 2, 3}, {F, F, F, T}},
        {Family::P3603, {0x21, 0x22, 0x22, 0x23}, {F, F, F, T}},
        {Family::P3607, {1, 2, 2, 5}, {F, F, F, F}},
    };
    for (const Case& k : cases) {
        FakeSensorControls c;
        c.startUp();
        c.chooseStages(4);
        c.setup.applyFamily(k.family);
        EXPECT_EQ(c.cpiCodes, k.codes) << static_cast<int>(k.family);
        EXPECT_EQ(c.doubleCount, k.boxes) << static_cast<int>(k.family);
    }
}

// The state a case starts from: stages, self CPI, model and which option on-radios are checked.
struct OptionStart {
    int stages;
    bool selfCpi;
    const char* model;
    Options options;
};

// Reaches the model through the handlers, then writes the options, self CPI and list enabling
// straight into the fields, so that no handler runs for them. The log is cleared so a test sees
// only what follows.
FakeSensorControls& prepare(FakeSensorControls& c, const OptionStart& s)
{
    c.startUp();
    if (s.stages != 2)
        c.chooseStages(s.stages);
    c.chooseSensor(s.model);
    c.options = s.options;
    c.selfCpi = s.selfCpi;
    c.listsEnabled = s.selfCpi;
    c.log.clear();
    return c;
}

TEST(SensorCpiSetup, OptionRadiosExcludeEachOtherAndWithSelfCpiSelectTheirModel)
{
    struct Case {
        const char* what;
        OptionStart start;
        Option switchedOn;
        Options options;
        std::string model;
        Items items;
    };
    const Case cases[] = {
        {"P3204L, self CPI, three stages", {3, T, "A5090", {T, F, F, T}}, Option::P3204L, {F, F, T, F}, "P3204L",
         {"800", "1200", "1600", ""}},
        {"P3204L, no self CPI", {3, F, "A5090", {T, F, F, T}}, Option::P3204L, {T, F, T, F}, "A5090",
         {"500", "1000", "1000", ""}},
        {"laser diode, no self CPI", {4, F, "A5090", {T, F, T, F}}, Option::LaserDiode, {F, T, F, F}, "A5090",
         {"500", "1000", "1000", "2000"}},
        {"laser diode, self CPI, two stages", {2, T, "A3040", {F, F, F, F}}, Option::LaserDiode, {F, T, F, F},
         "A4005", {"500", "", "1500", ""}},
        {"P3205, self CPI, four stages", {4, T, "A5090", {T, F, T, F}}, Option::P3205, {F, F, F, T}, "P3205",
         {"800", "1200", "1600", "2400"}},
        {"P3205, no self CPI, keeps the Smoother", {4, F, "A5090", {T, F, T, F}}, Option::P3205, {T, F, F, T},
         "A5090", {"500", "1000", "1000", "2000"}},
        {"Smoother, self CPI: no model of its own", {3, T, "A2080", {F, T, F, F}}, Option::Smoother, {T, F, F, F},
         "A2080", {"500", "1000", "1500", ""}},
    };
    for (const Case& k : cases) {
        FakeSensorControls c;
        prepare(c, k.start);
        // The option was off in each start, so this runs optionSwitchedOn. With self CPI on,
        // P3204L at three stages moves the options from {T, F, F, T} to {F, F, T, F} and selects
        // P3204L. Without self CPI the Smoother stays on and the model stays A5090.
        c.checkOptionRadio(k.switchedOn, true);
        EXPECT_EQ(c.options, k.options) << k.what;
        EXPECT_EQ(c.sensors.selected(), k.model) << k.what;
        EXPECT_EQ(c.selectedCpi(), k.items) << k.what;
    }
}

TEST(SensorCpiSetup, SelfCpiOnPicksTheModelOfTheFirstOptionAndForcesItsOptions)
{
    struct Case {
        const char* what;
        OptionStart start;
        std::string model;
        Options options;
        Items items;
    };
    const Case cases[] = {
        {"Smoother, two stages: P3204DB keeps it on", {2, F, "A5090", {T, F, F, F}}, "P3204DB", {T, F, F, F},
         {"800", "", "1600", ""}},
        {"Smoother, four stages: P3204DB turns it off", {4, F, "A5090", {T, F, F, F}}, "P3204DB", {F, F, F, F},
         {"800", "1200", "1600", "2400"}},
        {"Smoother before P3205", {4, F, "A5090", {T, F, F, T}}, "P3204DB", {F, F, F, F},
         {"800", "1200", "1600", "2400"}},
        {"P3204L", {3, F, "A5090", {F, F, T, F}}, "P3204L", {F, F, T, F}, {"800", "1200", "1600", ""}},
        {"P3205, two stages", {2, F, "A3040", {F, F, F, T}}, "P3205", {F, F, F, T}, {"800", "", "1600", ""}},
        {"laser diode is not looked at", {3, F, "A2080", {F, T, F, F}}, "A2080", {F, F, F, F},
         {"500", "1000", "1500", ""}},
        {"laser diode with the A4005", {3, F, "A4005", {F, T, F, F}}, "A4005", {F, T, F, F},
         {"500", "1000", "1500", ""}},
    };
    for (const Case& k : cases) {
        FakeSensorControls c;
        prepare(c, k.start);
        // Self CPI on enables the lists and picks a model from the first option checked in
        // Smoother, P3204L, P3205 order. The laser diode is not looked at, so A2080 stays and its
        // option goes off. The model's refill then decides which options stay on: at four stages
        // the P3204DB turns the Smoother off.
        c.switchSelfCpi(true);
        EXPECT_TRUE(c.listsEnabled) << k.what;
        EXPECT_EQ(c.sensors.selected(), k.model) << k.what;
        EXPECT_EQ(c.options, k.options) << k.what;
        EXPECT_EQ(c.selectedCpi(), k.items) << k.what;
    }
}

TEST(SensorCpiSetup, SelfCpiOffOnlyDisablesTheLists)
{
    FakeSensorControls c;
    // Self CPI is already on, so the lists are enabled and Low can be picked before turning it
    // off.
    prepare(c, {4, T, "P3204DB", {F, F, F, F}});
    c.chooseCpi(Level::Low, "3200");
    const auto lists = c.lists;
    const Codes codes = c.cpiCodes;
    const auto options = c.options;
    c.switchSelfCpi(false);
    EXPECT_FALSE(c.listsEnabled);
    EXPECT_EQ(c.sensors.selected(), "P3204DB");
    EXPECT_EQ(c.selectedCpi(), (Items{"3200", "1200", "1600", "2400"}));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(c.lists[i].items, lists[i].items) << i;
    EXPECT_EQ(c.cpiCodes, codes);
    EXPECT_EQ(c.options, options);
    // An empty log means no list was cleared, no model selected and no option radio checked.
    EXPECT_TRUE(c.log.empty());
}

TEST(SensorCpiSetup, ARefillThatForcesAnOptionOnRunsTheOptionsRefillInside)
{
    struct Case {
        const char* what;
        OptionStart start;
        const char* chosen;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"self CPI, three stages, P3204L", {3, T, "A5090", {F, F, F, F}}, "P3204L",
         {"clear L", "clear M", "clear H", "clear UH", "3A", "5A", "75",
          // rbRF_DR_75Click: its exclusions, the model again, and the refill inside
          "5A", "8A", "sensor P3204L", "clear L", "clear M", "clear H", "clear UH", "3A", "5A", "75", "8A",
          // the first refill goes on
          "8A"}},
        {"no self CPI, three stages, P3204L", {3, F, "A5090", {F, F, F, F}}, "P3204L",
         {"clear L", "clear M", "clear H", "clear UH", "3A", "5A", "75", "5A", "8A", "8A"}},
        {"self CPI, two stages, A4005", {2, T, "A3040", {F, F, F, F}}, "A4005",
         {"clear L", "clear H", "clear M", "clear UH", "3A", "55", "3A", "7A", "8A", "sensor A4005", "clear L",
          "clear H", "clear M", "clear UH", "3A", "55", "7A", "8A", "7A", "8A"}},
        {"self CPI, P3204L already on: no refill inside", {4, T, "A5090", {F, F, T, F}}, "P3204L",
         {"clear L", "clear M", "clear H", "clear UH", "3A", "5A", "75", "8A"}},
        {"two stages, P3204DB leaves the Smoother", {2, T, "A3040", {T, F, F, F}}, "P3204DB",
         {"clear L", "clear H", "clear M", "clear UH", "5A", "7A", "8A"}},
    };
    for (const Case& k : cases) {
        FakeSensorControls c;
        prepare(c, k.start);
        // The whole log is compared, so the nesting shows. When the refill checks an on-radio that
        // was off, that option's handler logs its exclusions, selects its model and runs a second
        // refill in full, and the first refill then finishes. With two stages the lists are
        // cleared in L, H, M, UH order.
        c.chooseSensor(k.chosen);
        EXPECT_EQ(c.log, k.log) << k.what;
        EXPECT_EQ(c.sensors.selected(), k.chosen) << k.what;
    }
}

TEST(SensorCpiSetup, ARefillWithoutAModelOnlyRunsTheLevelHandlers)
{
    FakeSensorControls c;
    prepare(c, {4, F, "P3204DB", {T, T, T, T}});
    c.cpiCodes = {9, 9, 9, 9};
    // Set straight into the field so no handler runs and no model is selected.
    c.sensors.index = -1;
    c.setup.refillCpiLists();
    EXPECT_TRUE(c.log.empty());
    EXPECT_EQ(c.options, (Options{T, T, T, T}));
    EXPECT_EQ(c.cpiCodes, (Codes{9, 9, 9, 9}));
    // The level handlers still store saved indexes even with no model, as these values show, while
    // the codes and options are left alone.
    EXPECT_EQ(c.savedCpiIndex, (std::array<int, 4>{3, 5, 6, 8}));
}

} // namespace
