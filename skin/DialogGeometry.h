#pragma once
// Sizes and places of the message and input dialogs, worked out from the
// stored window definitions without building a window.

#include <QRect>

#include <array>

namespace skin {

// The stored message window: width, the label and icon boxes (frame panel
// coordinates) and the button size and pitch.
struct MessageDialogMetrics {
    static constexpr int kStoredWidth = 342; // client 336 plus the 3-pixel bands
    static constexpr int kNarrowing = 64;    // without an icon and fewer than three buttons
    static constexpr int kLabelLeftWithIcon = 88;
    static constexpr int kLabelLeftWithoutIcon = 24;
    static constexpr int kLabelTop = 64;
    static constexpr int kLabelWidth = 225;
    static constexpr int kIconLeft = 24;
    static constexpr int kIconTop = 64;
    static constexpr int kIconSize = 40;
    static constexpr int kButtonWidth = 73;
    static constexpr int kButtonHeight = 25;
    static constexpr int kButtonRightInset = 97;
    static constexpr int kButtonPitch = 93;
    static constexpr int kButtonGap = 20;   // below the text or icon area
    static constexpr int kHeightBelow = 65; // window height past that area
};

struct MessageDialogGeometry {
    int formWidth = 0;
    int formHeight = 0;
    int labelLeft = 0;
    bool iconVisible = false;
    int buttonCount = 0;
    // buttons[n - 1] is button number n (1 is the leftmost).
    std::array<QRect, 3> buttons{};
};

// labelHeight: the height the wrapped text takes at the label's width.
// buttonCount outside 1..3 is brought into that range.
MessageDialogGeometry messageDialogGeometry(int labelHeight, bool hasIcon, int buttonCount);

struct InputDialogGeometry {
    QRect ok;
    QRect cancel;
};

// The two buttons of the input dialog centred on a window of formWidth.
InputDialogGeometry inputDialogGeometry(int formWidth, QRect storedOk, QRect storedCancel);

} // namespace skin
