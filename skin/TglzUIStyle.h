#pragma once
// The look of a skinned control: one of the five built-in looks, or the look of a
// loaded skin file. Stored and streamed as one byte.

#include <QMetaType>
#include <cstdint>

enum class TglzUIStyle : std::uint8_t {
    FromSkinFile = 0,
    Pearl = 1,
    Meadow = 2,
    Marine = 3,
    Amber = 4,
    Glacier = 5,
};

Q_DECLARE_METATYPE(TglzUIStyle)

namespace skin {

// The look every control falls back to.
inline constexpr TglzUIStyle kFallbackStyle = TglzUIStyle::Marine;

// Number of built-in looks (Pearl .. Glacier).
inline constexpr int kBuiltinLookCount = 5;

// The look's row in the built-in tables (0 = Pearl), or -1 when the value names no
// built-in look. The top bit of the stored byte carries no meaning and is ignored,
// so 129 reads as Pearl.
constexpr int builtinLookRow(int style)
{
    const int s = style & 0x7F;
    return (s >= 1 && s <= kBuiltinLookCount) ? s - 1 : -1;
}

// The name of a look as it is written in window definitions ("Pearl").
const char* styleName(TglzUIStyle style);

} // namespace skin
