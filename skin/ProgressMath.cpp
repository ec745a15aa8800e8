/*
 * Computes progress percentages and fill lengths, widening every difference to 64 bits before it
 * is multiplied.
 */
#include "skin/ProgressMath.h"

namespace skin {

std::int64_t ProgressPercent(std::int32_t minValue, std::int32_t maxValue, std::int32_t position)
{
    if (minValue == maxValue)
        return 0;
    // Example: Min -10, Max 10, Position 0 gives 10 * 100 / 20 = 50; a Position below Min gives a
    // negative result, truncated toward zero.
    return (std::int64_t{position} - minValue) * 100 / (std::int64_t{maxValue} - minValue);
}

QString ProgressText(std::int32_t minValue, std::int32_t maxValue, std::int32_t position)
{
    return QString::number(ProgressPercent(minValue, maxValue, position)) + u'%';
}

int ProgressFillLength(int span, std::int32_t minValue, std::int32_t maxValue, std::int32_t position)
{
    // Min >= Position covers both a bar with no range and a position at or before its start, so no
    // negative length is ever returned.
    if (minValue >= maxValue || minValue >= position)
        return 0;
    if (maxValue < position)
        return span;
    return static_cast<int>(std::int64_t{span} * (std::int64_t{position} - minValue) /
                            (std::int64_t{maxValue} - minValue));
}

} // namespace skin
