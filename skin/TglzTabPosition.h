#pragma once
// Which side of a tab control its tab strip lies on. Below the body every strip
// picture is drawn turned by 180 degrees. In a .ui file write
// <enum>TglzTabPosition::glzBottom</enum>.

#include <QMetaType>
#include <cstdint>

enum class TglzTabPosition : std::uint8_t {
    glzTop = 0,
    glzBottom = 1,
};

Q_DECLARE_METATYPE(TglzTabPosition)
