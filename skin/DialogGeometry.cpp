#include "skin/DialogGeometry.h"

#include <algorithm>

namespace skin {

MessageDialogGeometry messageDialogGeometry(int labelHeight, bool hasIcon, int buttonCount)
{
    using M = MessageDialogMetrics;
    MessageDialogGeometry g;
    g.buttonCount = std::clamp(buttonCount, 1, 3);
    // The lower of the label and the icon box decides, taken before the icon is
    // hidden: a one-line text still leaves room for the icon.
    const int a = std::max(M::kLabelTop + labelHeight, M::kIconTop + M::kIconSize);
    g.iconVisible = hasIcon;
    g.labelLeft = hasIcon ? M::kLabelLeftWithIcon : M::kLabelLeftWithoutIcon;
    g.formWidth = M::kStoredWidth;
    if (!hasIcon && g.buttonCount < 3)
        g.formWidth -= M::kNarrowing;
    for (int k = 0; k < g.buttonCount; ++k) {
        const int number = g.buttonCount - k;
        g.buttons[static_cast<std::size_t>(number - 1)] =
            QRect(g.formWidth - M::kButtonRightInset - M::kButtonPitch * k, a + M::kButtonGap, M::kButtonWidth,
                  M::kButtonHeight);
    }
    g.formHeight = a + M::kHeightBelow;
    return g;
}

InputDialogGeometry inputDialogGeometry(int formWidth, QRect storedOk, QRect storedCancel)
{
    InputDialogGeometry g{storedOk, storedCancel};
    g.ok.moveLeft(formWidth / 2 - storedOk.width() - 8);
    g.cancel.moveLeft(formWidth / 2 + 8);
    return g;
}

} // namespace skin
