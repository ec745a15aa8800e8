#pragma once
// Percentage and fill length of the progress bar, in 64 bits: a span from a
// large negative Min to a large Max does not fit 32 bits, nor does 100 times it.

#include <QString>

#include <cstdint>

namespace skin {

// 0 when Min = Max; else (Position - Min) * 100 / (Max - Min), truncated toward 0.
std::int64_t ProgressPercent(std::int32_t minValue, std::int32_t maxValue, std::int32_t position);

// The percentage followed by "%".
QString ProgressText(std::int32_t minValue, std::int32_t maxValue, std::int32_t position);

// Filled part of a span: 0 when Min >= Max or Min >= Position, the whole span
// past Max, else in proportion.
int ProgressFillLength(int span, std::int32_t minValue, std::int32_t maxValue, std::int32_t position);

} // namespace skin
