#pragma once
// One theme item read the way every skinned control reads it: from the file
// theme when the look says so, else from the built-in tables.

#include "skin/Colors.h"
#include "skin/TglzUIStyle.h"

#include <QImage>

#include <cstdint>

class TglzFileTheme;

namespace skin {

TColor lookColor(const TglzFileTheme* fileTheme, TglzUIStyle style, int item);
std::int32_t lookInt(const TglzFileTheme* fileTheme, TglzUIStyle style, int item);
bool lookBool(const TglzFileTheme* fileTheme, TglzUIStyle style, int item);
// frameCount 0: the whole picture; else frame `frame` (1-based) of frameCount.
QImage lookBitmap(const TglzFileTheme* fileTheme, TglzUIStyle style, int item, int frameCount = 0, int frame = 1);

} // namespace skin
