#pragma once
// The main window's frame as the window definitions store it: one column for
// both programs.

#include "tests/skin/FrameColumn.h"

namespace testsupport {

inline const FrameColumn kMainFrameColumn{
    .uiStyle = TglzUIStyle::Pearl,
    .uiStyleAutoUpdateSub = true,
    .borderColor = 0x007F7F7F,
    .borderWidth = 1,
    .color = 0x00E7E7E7,
    .buttons = {{TglzTitleBarBtnType::glzControlBox, true},
                {TglzTitleBarBtnType::glzClose, true},
                {TglzTitleBarBtnType::glzMax, false},
                {TglzTitleBarBtnType::glzMin, true}},
    .fontPixelHeight = 13,
    .fontColor = skin::clBlack,
    .menuBarColor = 0x00E7E7E7,
    .roundCorner = 0,
};

} // namespace testsupport
