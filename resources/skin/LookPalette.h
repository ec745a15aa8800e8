#pragma once
// The colours and shapes that give each built-in look its character.

#include "PictureKit.h"

#include <QColor>

namespace skin::pictures {

enum class Look { Pearl = 0, Meadow, Marine, Amber, Glacier };
inline constexpr Look kLooks[] = {Look::Pearl, Look::Meadow, Look::Marine, Look::Amber, Look::Glacier};

enum class TitleButtonShape { Circle, RoundedSquare };

struct ButtonFace {
    Ramp fill;
    QColor border;
};

struct LookPalette {
    const char* prefix;         // resource name prefix, "PEARL"
    QColor formBg;              // the window background the pictures lie on
    QColor accent;              // selection and check colour
    // Push buttons: normal, hot, pressed.
    ButtonFace button[3];
    double buttonRadius;
    bool buttonKeyed;           // see-through corners (clFuchsia)
    // Check and radio boxes.
    ButtonFace box;
    ButtonFace boxDisabled;
    QColor mark;                // the check mark and radio dot
    // Title bar: colour ramp over the full picture height, and an edge highlight.
    Ramp title;
    QColor titleEdge;           // 1-pixel line at the very top
    // Title-bar buttons.
    TitleButtonShape titleButtonShape;
    ButtonFace titleButton[3];
    ButtonFace closeButton[3];
    QColor titleGlyph;
    bool titleButtonsKeyed;
    // Progress fill (vertical ramp), tabs and the tab line.
    Ramp progress;
    ButtonFace tabActive;
    ButtonFace tabInactive;
    Ramp tabLine;
    // Small arrow buttons of the tab strip.
    ButtonFace scroll[2];
};

const LookPalette& palette(Look look);

} // namespace skin::pictures
