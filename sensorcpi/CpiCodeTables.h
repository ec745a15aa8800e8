#pragma once
// The CPI code tables of the sensor families: for each item index of a CPI list
// the byte the sensor takes and whether that level counts double. The upper
// entries repeat lower codes with the double count, which is how these sensors
// reach their highest CPI values.

#include "sensorcpi/SensorModels.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace sensorcpi {

struct CpiCode {
    std::uint8_t code;
    bool doubleCount;
    friend constexpr bool operator==(const CpiCode&, const CpiCode&) = default;
};

enum class Family { A5090, A2080A4005A3000, P3204DBP3204L, P3204ULP3205, A7532, P3224, P3603, P3607 };
inline constexpr std::array<Family, 8> AllFamilies{Family::A5090,  Family::A2080A4005A3000, Family::P3204DBP3204L,
                                                   Family::P3204ULP3205, Family::A7532, Family::P3224,
                                                   Family::P3603, Family::P3607};

// A code as it stands, and a code whose level counts double.
constexpr CpiCode one(std::uint8_t code) { return {code, false}; }
constexpr CpiCode dbl(std::uint8_t code) { return {code, true}; }

inline constexpr std::array<CpiCode, 10> A5090Codes{one(0x24), one(0x00), one(0x20), one(0x2C), one(0x30),
                                                    one(0x34), dbl(0x20), dbl(0x2C), dbl(0x30), dbl(0x34)};
inline constexpr std::array<CpiCode, 11> A2080A4005A3000Codes{one(0x24), one(0x00), one(0x20), one(0x2C),
                                                              one(0x30), one(0x34), one(0x38), dbl(0x2C),
                                                              dbl(0x30), dbl(0x34), dbl(0x38)};
inline constexpr std::array<CpiCode, 10> P3204DBP3204LCodes{one(0), one(1), one(2), one(3), one(4),
                                                            one(5), one(6), dbl(4), dbl(5), dbl(6)};
inline constexpr std::array<CpiCode, 8> P3204ULP3205Codes{one(0), one(1), one(2), one(3),
                                                          one(4), dbl(1), dbl(2), dbl(3)};
inline constexpr std::array<CpiCode, 6> A7532Codes{one(0x05), one(0x25), one(0x45), one(0x65), dbl(0x45), dbl(0x65)};
inline constexpr std::array<CpiCode, 7> P3224Codes{one(0), one(1), one(2), one(3), dbl(1), dbl(2), dbl(3)};
inline constexpr std::array<CpiCode, 8> P3603Codes{one(0x01), one(0x21), one(0x22), one(0x23),
                                                   one(0x20), dbl(0x22), dbl(0x23), dbl(0x20)};
inline constexpr std::array<CpiCode, 13> P3607Codes{one(0), one(1), one(2), one(3), one(4), dbl(2), one(5),
                                                    one(6), one(7), dbl(4), dbl(5), dbl(6), dbl(7)};

constexpr std::span<const CpiCode> codesOf(Family f)
{
    switch (f) {
    case Family::A5090: return A5090Codes;
    case Family::A2080A4005A3000: return A2080A4005A3000Codes;
    case Family::P3204DBP3204L: return P3204DBP3204LCodes;
    case Family::P3204ULP3205: return P3204ULP3205Codes;
    case Family::A7532: return A7532Codes;
    case Family::P3224: return P3224Codes;
    case Family::P3603: return P3603Codes;
    case Family::P3607: return P3607Codes;
    }
    return {};
}

// The entry for a list's item index; none for -1 or an index past the table.
constexpr std::optional<CpiCode> codeAt(Family f, int itemIndex)
{
    const auto codes = codesOf(f);
    if (itemIndex < 0 || itemIndex >= static_cast<int>(codes.size()))
        return std::nullopt;
    return codes[static_cast<std::size_t>(itemIndex)];
}

// The family whose table the level handlers apply for a model; the A3040 and the
// A5030 have none, so their CPI values never reach the codes.
inline constexpr std::array<std::optional<Family>, 10> FamilyOfModel{
    std::nullopt,                   // A3040
    std::nullopt,                   // A5030
    Family::A5090,                  // A5090
    Family::A2080A4005A3000,        // A2080
    Family::A2080A4005A3000,        // A4005
    Family::A2080A4005A3000,        // A3000
    Family::P3204DBP3204L,          // P3204DB
    Family::P3204DBP3204L,          // P3204L
    Family::P3204ULP3205,           // P3204UL
    Family::P3204ULP3205,           // P3205
};
constexpr std::optional<Family> familyOf(Model m) { return FamilyOfModel[static_cast<std::size_t>(m)]; }

// Every item of a model's lists has an entry in its family's table, and the
// examples the sensors' data sheets give hold: A10 "2000" is 0x20 counted
// double, P10 "3200" is 6 counted double.
template <std::size_t N>
constexpr bool tablesCoverLists(const std::array<CpiRow, N>& rows, std::span<const Model> models)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto family = familyOf(models[i]);
        for (const LevelList& l : rows[i])
            if (family && l.items.size() > codesOf(*family).size())
                return false;
    }
    return true;
}
static_assert(tablesCoverLists(TwoStageRows, TwoStageModels) && tablesCoverLists(MultiStageRows, MultiStageModels));
static_assert(A5090Codes.size() == A10.size() && A2080A4005A3000Codes.size() == A11.size() &&
              P3204DBP3204LCodes.size() == P10.size() && P3204ULP3205Codes.size() == P8.size());
static_assert(A5090Codes[list(A10, "2000").defaultIndex] == dbl(0x20));
static_assert(P3204DBP3204LCodes[list(P10, "3200").defaultIndex] == dbl(6));

// Each doubled entry repeats a code of the table's single entries.
constexpr bool doublesRepeatSingles()
{
    for (Family f : AllFamilies)
        for (const CpiCode& dc : codesOf(f)) {
            if (!dc.doubleCount)
                continue;
            bool found = false;
            for (const CpiCode& sc : codesOf(f))
                found = found || (!sc.doubleCount && sc.code == dc.code);
            if (!found)
                return false;
        }
    return true;
}
static_assert(doublesRepeatSingles());

// Double-count bits of parameter word 3's low byte.
inline constexpr std::array<std::uint8_t, 4> DoubleCountBit{0x08, 0x04, 0x02, 0x01}; // Low, Mid, High, UltraHigh

} // namespace sensorcpi
