/*
 * Holds the spin edit's integer rules. Text is parsed strictly into the 32-bit range, values are
 * clamped to the user's limits, steps are summed in 64 bits before clamping, and typed keys are
 * filtered.
 */
#include "skin/SpinMath.h"

#include <algorithm>
#include <limits>

namespace skin {

std::optional<std::int32_t> ParseDecimalInt32(const QString& text)
{
    qsizetype i = 0;
    // Only spaces are skipped, not tabs. A lone sign or empty text then returns nothing.
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return std::nullopt;
    std::int64_t acc = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        acc = acc * 10 + (c - u'0');
        // The bound is INT32_MAX + 1 so that "-2147483648" parses. It also keeps acc far from
        // 64-bit overflow.
        if (acc > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return std::nullopt;
    }
    if (negative)
        acc = -acc;
    // For example, "2147483648" passes the loop but fails here because it is not negated.
    if (acc > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(acc);
}

std::int32_t ClampSpinValue(std::int64_t value, std::int32_t minValue, std::int32_t maxValue)
{
    // The final clamp still keeps the result in the 32-bit range, e.g. INT32_MAX + 5 with limits
    // 0, 0 gives INT32_MAX.
    if (minValue != maxValue) {
        if (value < minValue)
            value = minValue;
        else if (value > maxValue)
            value = maxValue;
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t StepSpinValue(std::int32_t value, std::int64_t delta, std::int32_t minValue,
                           std::int32_t maxValue)
{
    return ClampSpinValue(std::int64_t{value} + delta, minValue, maxValue);
}

bool SpinAcceptsKey(char16_t key, bool editorEnabled)
{
    // Minus, digits and control characters other than carriage return (13) pass; '+' does not.
    const bool valid = key == u'-' || (key >= u'0' && key <= u'9') || (key < 32 && key != 13);
    if (!valid)
        return false;
    // With the editor disabled, backspace (8) and every printable key are refused, so only the
    // other control characters pass.
    if (!editorEnabled && (key == 8 || key >= 32))
        return false;
    return true;
}

} // namespace skin
