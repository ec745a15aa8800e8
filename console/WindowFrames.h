#pragma once
// The skinned frames the console's window definitions store: the main window's
// (both programs) and the language chooser's.

#include "skin/FormFrameDefinition.h"

namespace console {

// The main window is never maximised: its size follows the settings lock.
inline constexpr skin::TitleBarButtonDefinition kTForm1TitleBarButtons[] = {
    {TglzTitleBarBtnType::glzControlBox, true},
    {TglzTitleBarBtnType::glzClose, true},
    {TglzTitleBarBtnType::glzMax, false},
    {TglzTitleBarBtnType::glzMin, true},
};

inline constexpr skin::FormFrameDefinition kTForm1Frame{
    .titleBarCustom = false,
    .uiStyle = TglzUIStyle::Pearl,
    .uiStyleAutoUpdateSub = true,
    .borderColor = 0x007F7F7F,
    .borderWidth = 1,
    .titleBarVisible = true,
    .color = 0x00E7E7E7,
    .titleBarButtons = kTForm1TitleBarButtons,
    .titleBarDrawAppIcon = false,
    .font = {"Tahoma", 13, true, skin::clBlack},
    .menuBarColor = 0x00E7E7E7,
    .menuBarHeight = 22,
    .roundCorner = 0,
    .roundCornerBottom = 0,
};

// The chooser is answered with its OK button only.
inline constexpr skin::TitleBarButtonDefinition kTForm2TitleBarButtons[] = {
    {TglzTitleBarBtnType::glzControlBox, false},
    {TglzTitleBarBtnType::glzClose, false},
    {TglzTitleBarBtnType::glzMax, false},
    {TglzTitleBarBtnType::glzMin, false},
};

inline constexpr skin::FormFrameDefinition kTForm2Frame{
    .titleBarCustom = false,
    .uiStyle = TglzUIStyle::Amber,
    .uiStyleAutoUpdateSub = false,
    .borderColor = 0x00000000,
    .borderWidth = 1,
    .titleBarVisible = true,
    .color = 0x00FBFBFB,
    .titleBarButtons = kTForm2TitleBarButtons,
    .titleBarDrawAppIcon = false,
    .font = {"Tahoma", 13, true, skin::clWhite},
    .menuBarColor = 0x00FBFBFB,
    .menuBarHeight = 22,
    .roundCorner = 0,
    .roundCornerBottom = 0,
};

} // namespace console
