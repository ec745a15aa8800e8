#pragma once
// The mouse sensors the bind build knows: the model lists of the sensor-type list
// by stage count, the CPI values each model offers per level with the item a
// refill selects, and the sensor option radios a model forces on or off.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace sensorcpi {

// CPI levels in the order of CpiCodes, SavedCpiIndex and the family tables.
enum class Level { Low, Mid, High, UltraHigh };
inline constexpr std::array<Level, 4> AllLevels{Level::Low, Level::Mid, Level::High, Level::UltraHigh};
constexpr std::size_t at(Level level) { return static_cast<std::size_t>(level); }

// The four sensor options, each an on/off radio pair on the window.
enum class Option { Smoother, LaserDiode, P3204L, P3205 };
inline constexpr std::array<Option, 4> AllOptions{Option::Smoother, Option::LaserDiode, Option::P3204L,
                                                  Option::P3205};
constexpr std::size_t at(Option option) { return static_cast<std::size_t>(option); }

enum class Model { A3040, A5030, A5090, A2080, A4005, A3000, P3204DB, P3204L, P3204UL, P3205 };

inline constexpr std::array<std::string_view, 10> ModelNames{"A3040", "A5030",  "A5090",   "A2080", "A4005",
                                                             "A3000", "P3204DB", "P3204L", "P3204UL", "P3205"};
constexpr std::string_view modelName(Model m) { return ModelNames[static_cast<std::size_t>(m)]; }

// The items of cbSensorType: with two stages ten models, with three or four the
// eight that have a CPI code table of their own.
inline constexpr std::array<Model, 10> TwoStageModels{Model::A3040, Model::A5030,   Model::A5090,  Model::A2080,
                                                      Model::A4005, Model::A3000,   Model::P3204DB, Model::P3204L,
                                                      Model::P3204UL, Model::P3205};
inline constexpr std::array<Model, 8> MultiStageModels{Model::A5090,   Model::A2080,  Model::A4005,   Model::A3000,
                                                       Model::P3204DB, Model::P3204L, Model::P3204UL, Model::P3205};

constexpr std::span<const Model> modelsFor(int stages)
{
    if (stages == 2)
        return TwoStageModels;
    return MultiStageModels;
}

// The model at an item index of cbSensorType; none for an index without an item.
constexpr std::optional<Model> modelAt(int stages, int index)
{
    const auto models = modelsFor(stages);
    if (index < 0 || index >= static_cast<int>(models.size()))
        return std::nullopt;
    return models[static_cast<std::size_t>(index)];
}

// The item index of a model; -1 when the stage count's list does not hold it.
constexpr int indexOf(int stages, Model model)
{
    const auto models = modelsFor(stages);
    for (std::size_t i = 0; i < models.size(); ++i)
        if (models[i] == model)
            return static_cast<int>(i);
    return -1;
}

// A model's two-stage index is its three/four-stage index plus 2; the first two
// exist only with two stages.
constexpr bool twoStageListShiftsByTwo()
{
    for (Model m : MultiStageModels)
        if (indexOf(2, m) != indexOf(4, m) + 2)
            return false;
    return indexOf(4, Model::A3040) == -1 && indexOf(4, Model::A5030) == -1;
}
static_assert(twoStageListShiftsByTwo());

// ---- CPI value lists ----

inline constexpr std::array<std::string_view, 10> A10{"250",  "500",  "1000", "1250", "1500",
                                                      "1750", "2000", "2500", "3000", "3500"};
inline constexpr std::array<std::string_view, 11> A11{"250",  "500",  "1000", "1250", "1500", "1750",
                                                      "2000", "2500", "3000", "3500", "4000"};
inline constexpr std::array<std::string_view, 10> P10{"400",  "500",  "600",  "800",  "1000",
                                                      "1200", "1600", "2000", "2400", "3200"};
inline constexpr std::array<std::string_view, 8> P8{"600", "800", "1000", "1200", "1600", "2000", "2400", "3200"};
inline constexpr std::array<std::string_view, 1> Only500{"500"};
inline constexpr std::array<std::string_view, 1> Only800{"800"};
inline constexpr std::array<std::string_view, 1> Only1000{"1000"};
inline constexpr std::array<std::string_view, 1> Only1600{"1600"};

constexpr bool startsWith(std::span<const std::string_view> list, std::span<const std::string_view> head)
{
    if (head.size() > list.size())
        return false;
    for (std::size_t i = 0; i < head.size(); ++i)
        if (list[i] != head[i])
            return false;
    return true;
}
static_assert(startsWith(A11, A10) && A11.back() == "4000", "A11 is A10 followed by 4000");

// The items a refill puts into one level's list and the item it selects. A list
// without items is cleared and left empty.
struct LevelList {
    std::span<const std::string_view> items;
    int defaultIndex = -1;

    constexpr bool empty() const { return items.empty(); }
};

constexpr LevelList list(std::span<const std::string_view> items, std::string_view defaultItem)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == defaultItem)
            return {items, static_cast<int>(i)};
    return {items, -1};
}
inline constexpr LevelList NoList{};

// One model's lists, Low, Mid, High, UltraHigh. The multi-stage rows hold the
// four-stage UltraHigh list; three stages leave it empty.
using CpiRow = std::array<LevelList, 4>;

inline constexpr std::array<CpiRow, 10> TwoStageRows{{
    {list(Only800, "800"), NoList, list(Only1600, "1600"), NoList},  // A3040
    {list(Only500, "500"), NoList, list(Only1000, "1000"), NoList},  // A5030
    {list(A10, "500"), NoList, list(A10, "1000"), NoList},           // A5090
    {list(A11, "500"), NoList, list(A11, "1500"), NoList},           // A2080
    {list(A11, "500"), NoList, list(A11, "1500"), NoList},           // A4005
    {list(A11, "500"), NoList, list(A11, "1500"), NoList},           // A3000
    {list(P10, "800"), NoList, list(P10, "1600"), NoList},           // P3204DB
    {list(P10, "800"), NoList, list(P10, "1600"), NoList},           // P3204L
    {list(P8, "800"), NoList, list(P8, "1600"), NoList},             // P3204UL
    {list(P8, "800"), NoList, list(P8, "1600"), NoList},             // P3205
}};

inline constexpr std::array<CpiRow, 8> MultiStageRows{{
    {list(A10, "500"), list(A10, "1000"), list(A10, "1000"), list(A10, "2000")},     // A5090
    {list(A11, "500"), list(A11, "1000"), list(A11, "1500"), list(A11, "2000")},     // A2080
    {list(A11, "500"), list(A11, "1000"), list(A11, "1500"), list(A11, "2000")},     // A4005
    {list(A11, "500"), list(A11, "1000"), list(A11, "1500"), list(A11, "2000")},     // A3000
    {list(P10, "800"), list(P10, "1200"), list(P10, "1600"), list(P10, "2400")},     // P3204DB
    {list(P10, "800"), list(P10, "1200"), list(P10, "1600"), list(P10, "2400")},     // P3204L
    {list(P8, "800"), list(P8, "1200"), list(P8, "1600"), list(P8, "2400")},         // P3204UL
    {list(P8, "800"), list(P8, "1200"), list(P8, "1600"), list(P8, "2400")},         // P3205
}};

// Every list with items names a default it holds.
template <std::size_t N> constexpr bool defaultsHeld(const std::array<CpiRow, N>& rows)
{
    for (const CpiRow& row : rows)
        for (const LevelList& l : row)
            if (!l.empty() && (l.defaultIndex < 0 || l.defaultIndex >= static_cast<int>(l.items.size())))
                return false;
    return true;
}
static_assert(defaultsHeld(TwoStageRows) && defaultsHeld(MultiStageRows));
static_assert(TwoStageRows.size() == TwoStageModels.size() && MultiStageRows.size() == MultiStageModels.size());

// The lists a refill builds for an item index of cbSensorType; none when the
// index has no model.
constexpr std::optional<CpiRow> cpiRow(int stages, int sensorIndex)
{
    if (!modelAt(stages, sensorIndex))
        return std::nullopt;
    const auto i = static_cast<std::size_t>(sensorIndex);
    if (stages == 2)
        return TwoStageRows[i];
    CpiRow row = MultiStageRows[i];
    if (stages == 3)
        row[at(Level::UltraHigh)] = NoList;
    return row;
}

// ---- Option radios forced by a refill ----

enum class Forced : std::uint8_t { Keep, Off, On };
using ForcedOptions = std::array<Forced, 4>; // Smoother, LaserDiode, P3204L, P3205

inline constexpr ForcedOptions AllOff{Forced::Off, Forced::Off, Forced::Off, Forced::Off};
inline constexpr ForcedOptions LaserDiodeOn{Forced::Off, Forced::On, Forced::Off, Forced::Off};
inline constexpr ForcedOptions P3204LOn{Forced::Off, Forced::Off, Forced::On, Forced::Off};
inline constexpr ForcedOptions P3205On{Forced::Off, Forced::Off, Forced::Off, Forced::On};
inline constexpr ForcedOptions SmootherKept{Forced::Keep, Forced::Off, Forced::Off, Forced::Off};

struct ModelOptions {
    ForcedOptions twoStages;
    ForcedOptions moreStages;
};

// By Model. Only the P3204DB leaves the Smoother alone, and only with two stages.
inline constexpr std::array<ModelOptions, 10> ForcedByModel{{
    {AllOff, AllOff}, // A3040
    {AllOff, AllOff}, // A5030
    {AllOff, AllOff}, // A5090
    {AllOff, AllOff}, // A2080
    {LaserDiodeOn, LaserDiodeOn}, // A4005
    {AllOff, AllOff}, // A3000
    {SmootherKept, AllOff}, // P3204DB
    {P3204LOn, P3204LOn}, // P3204L
    {AllOff, AllOff}, // P3204UL
    {P3205On, P3205On}, // P3205
}};

constexpr const ForcedOptions& forcedOptions(int stages, Model model)
{
    const ModelOptions& o = ForcedByModel[static_cast<std::size_t>(model)];
    return stages == 2 ? o.twoStages : o.moreStages;
}

// ---- Options and the models that carry them ----

// Switching an option on turns these off.
inline constexpr std::array<std::array<bool, 4>, 4> Excludes{{
    {false, true, false, false}, // Smoother: the laser diode
    {true, false, true, true},   // laser diode: all three others
    {false, true, false, true},  // P3204L: laser diode, P3205
    {false, true, true, false},  // P3205: laser diode, P3204L
}};

constexpr bool exclusionsValid()
{
    for (Option a : AllOptions) {
        if (Excludes[at(a)][at(a)])
            return false;
        for (Option b : AllOptions)
            if (Excludes[at(a)][at(b)] != Excludes[at(b)][at(a)])
                return false;
    }
    return true;
}
static_assert(exclusionsValid(), "an option never excludes itself, and exclusion goes both ways");

// The model an option selects when switched on with self CPI; the Smoother none.
inline constexpr std::array<std::optional<Model>, 4> ModelOfOption{std::nullopt, Model::A4005, Model::P3204L,
                                                                   Model::P3205};

// Turning self CPI on picks the model of the first option that is on, in this
// order; the laser diode is not looked at.
struct SelfCpiPick {
    Option option;
    Model model;
};
inline constexpr std::array<SelfCpiPick, 3> SelfCpiPicks{{
    {Option::Smoother, Model::P3204DB},
    {Option::P3204L, Model::P3204L},
    {Option::P3205, Model::P3205},
}};

// A refill forces an option on only for the option's own model, so the refill
// that the option's handler starts with self CPI re-selects the same model, finds
// the option already on and goes no deeper.
constexpr bool forcedOnlyByOwnModel()
{
    for (int stages : {2, 3, 4})
        for (Model m : modelsFor(stages))
            for (Option o : AllOptions)
                if (forcedOptions(stages, m)[at(o)] == Forced::On && ModelOfOption[at(o)] != m)
                    return false;
    return true;
}
static_assert(forcedOnlyByOwnModel());

} // namespace sensorcpi
