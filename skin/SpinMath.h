#pragma once
// The integer rules of the spin edit: reading its text, limits and steps.

#include <QString>

#include <cstdint>
#include <optional>

namespace skin {

// The text as a decimal 32-bit integer (leading blanks and a sign allowed);
// nothing when it is not one.
std::optional<std::int32_t> ParseDecimalInt32(const QString& text);

// Equal limits (both 0 by default) mean no limits at all.
std::int32_t ClampSpinValue(std::int64_t value, std::int32_t minValue, std::int32_t maxValue);

// value + delta, kept within the 32-bit range before the limits apply, so a
// step past the top of the range stops there instead of wrapping to the bottom.
std::int32_t StepSpinValue(std::int32_t value, std::int64_t delta, std::int32_t minValue,
                           std::int32_t maxValue);

// Whether a typed character may reach the spin edit's text.
bool SpinAcceptsKey(char16_t key, bool editorEnabled);

} // namespace skin
