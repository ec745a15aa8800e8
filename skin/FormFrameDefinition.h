#pragma once
// What a window definition stores for its skinned frame. Applied in the order a
// definition is read: the look first, then the values stored after it (which
// override the look's), then the title-bar buttons and the caption font.

#include "skin/Colors.h"
#include "skin/TglzTitleBarTypes.h"
#include "skin/TglzUIStyle.h"

#include <span>

class TglzForm;

namespace skin {

struct TitleBarButtonDefinition {
    TglzTitleBarBtnType type;
    bool visible = true;
    // The stored Top; the look's when none is stored.
    int top = -1;
};

struct CaptionFontDefinition {
    const char* family;
    // Character height in pixels: the window does not scale, so neither does its caption.
    int pixelHeight;
    bool bold;
    TColor color;
};

struct FormFrameDefinition {
    bool titleBarCustom = false;
    TglzUIStyle uiStyle = TglzUIStyle::Marine;
    bool uiStyleAutoUpdateSub = false;
    TColor borderColor = clBlack;
    int borderWidth = 1;
    bool titleBarVisible = true;
    TColor color = clBtnFace;
    // In collection order.
    std::span<const TitleBarButtonDefinition> titleBarButtons;
    bool titleBarDrawAppIcon = false;
    CaptionFontDefinition font{"Tahoma", 11, true, clWhite};
    TColor menuBarColor = clBtnFace;
    int menuBarHeight = 22;
    int roundCorner = 0;
    int roundCornerBottom = 0;
};

void applyFormFrameDefinition(TglzForm& frame, const FormFrameDefinition& definition);

// The frame of the message and input boxes.
inline constexpr TitleBarButtonDefinition kDialogTitleBarButtons[] = {{TglzTitleBarBtnType::glzClose, true, 5}};
inline constexpr FormFrameDefinition kDialogFrame{
    .titleBarCustom = false,
    .uiStyle = TglzUIStyle::Meadow,
    .uiStyleAutoUpdateSub = true,
    .borderColor = 0x00C82C00,
    .borderWidth = 3,
    .titleBarVisible = true,
    .color = 0x00DEEBEF,
    .titleBarButtons = kDialogTitleBarButtons,
    .titleBarDrawAppIcon = false,
    .font = {"Tahoma", 11, true, clWhite},
    .menuBarColor = 0x00DEEBEF,
    .menuBarHeight = 22,
    .roundCorner = 13,
    .roundCornerBottom = 0,
};

} // namespace skin
