#pragma once
// Where the default-level radios stand in their group for each stage count: one
// row, left to right High ... Low, the middle ones shown only where the mouse has
// those levels. A hidden radio is not moved.

#include <array>
#include <optional>

namespace sensorcpi {

enum class LevelRadio { High, MidHigh, MidLow, Low }; // rbRF_CPI_H, _MH, _ML, _L
inline constexpr std::array<LevelRadio, 4> AllLevelRadios{LevelRadio::High, LevelRadio::MidHigh, LevelRadio::MidLow,
                                                          LevelRadio::Low};

struct LevelRadioLayout {
    int stages;
    // Left edge in pixels inside the group, by LevelRadio; none: hidden and left where it is.
    std::array<std::optional<int>, 4> left;
};

inline constexpr std::array<LevelRadioLayout, 3> LevelRadioLayouts{{
    {2, {30, std::nullopt, std::nullopt, 120}},
    {3, {20, std::nullopt, 90, 160}},
    {4, {2, 45, 110, 179}},
}};

constexpr const LevelRadioLayout& levelRadioLayout(int stages)
{
    for (const LevelRadioLayout& l : LevelRadioLayouts)
        if (l.stages == stages)
            return l;
    return LevelRadioLayouts.back();
}

constexpr bool layoutsRunLeftToRight()
{
    for (const LevelRadioLayout& l : LevelRadioLayouts) {
        int last = -1;
        for (const auto& x : l.left) {
            if (!x)
                continue;
            if (*x <= last)
                return false;
            last = *x;
        }
        // High and Low are always shown.
        if (!l.left.front() || !l.left.back())
            return false;
    }
    return true;
}
static_assert(layoutsRunLeftToRight());

} // namespace sensorcpi
