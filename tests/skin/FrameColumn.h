/*
 * Holds the stored frame values of one window in a FrameColumn and checks a built TglzForm against
 * them with gtest. expectFrameAsStored reads each property back from the frame and its title bar.
 * Values that differ between windows come from the column. The rest are fixed for every window: no
 * custom title bar, theme file, form panel or menu, menu bar height 22, version "5.8", a bold
 * Tahoma font and three title-bar sections.
 */
#pragma once
// A window's frame checked against the values its window definition stores,
// read back from the built frame and its title bar.

#include "skin/TglzForm.h"
#include "skin/TglzTitleBar.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct FrameColumn {
    TglzUIStyle uiStyle;
    bool uiStyleAutoUpdateSub;
    skin::TColor borderColor;
    int borderWidth;
    skin::TColor color;
    // Title-bar buttons in collection order: type and visibility.
    std::vector<std::pair<TglzTitleBarBtnType, bool>> buttons;
    // Compared with QFont::pixelSize, so it is a height in pixels.
    int fontPixelHeight;
    skin::TColor fontColor;
    skin::TColor menuBarColor;
    int roundCorner;
};

inline void expectFrameAsStored(const TglzForm& frame, const FrameColumn& c, const std::string& window)
{
    // Each failure carries the window's name, so failures from a loop over many windows can be
    // told apart.
    SCOPED_TRACE(window);
    EXPECT_FALSE(frame.TitleBarCustom());
    EXPECT_EQ(frame.FileTheme(), nullptr);
    EXPECT_EQ(frame.UIStyle(), c.uiStyle);
    EXPECT_EQ(frame.UIStyleAutoUpdateSub(), c.uiStyleAutoUpdateSub);
    EXPECT_EQ(frame.BorderColor(), c.borderColor);
    EXPECT_EQ(frame.BorderWidth(), c.borderWidth);
    EXPECT_TRUE(frame.TitleBarVisible());
    EXPECT_EQ(frame.Color(), c.color);
    EXPECT_EQ(frame.FormPanel(), nullptr);
    EXPECT_FALSE(frame.TitleBarDrawAppIcon());
    EXPECT_EQ(frame.Menu(), nullptr);
    EXPECT_EQ(frame.MenuBarColor(), c.menuBarColor);
    EXPECT_EQ(frame.MenuBarHeight(), 22);
    EXPECT_EQ(frame.RoundCorner(), c.roundCorner);
    EXPECT_EQ(frame.RoundCornerBottom(), 0);
    EXPECT_EQ(frame.Version(), "5.8");
    const QFont font = frame.Font();
    EXPECT_EQ(font.family(), "Tahoma");
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pixelSize(), c.fontPixelHeight);
    EXPECT_EQ(frame.FontColor(), c.fontColor);
    // ASSERT returns from the function on null, so the Count call below never goes through a null
    // pointer.
    ASSERT_NE(frame.TitleBarSections(), nullptr);
    EXPECT_EQ(frame.TitleBarSections()->Count(), 3);
    const TglzTitleBarButtons* buttons = frame.TitleBarButtons();
    ASSERT_NE(buttons, nullptr);
    // Stops on a count mismatch before the loop indexes c.buttons, which would otherwise read past
    // the vector's end.
    ASSERT_EQ(buttons->Count(), static_cast<int>(c.buttons.size()));
    for (int i = 0; i < buttons->Count(); ++i) {
        // The int loop index is cast because the vector is indexed by size_t, while the buttons
        // collection takes an int.
        EXPECT_EQ(buttons->Items(i)->ButtonType(), c.buttons[static_cast<std::size_t>(i)].first) << "button " << i;
        EXPECT_EQ(buttons->Items(i)->Visible(), c.buttons[static_cast<std::size_t>(i)].second) << "button " << i;
        // Every button wears its window's look.
        EXPECT_FALSE(buttons->Items(i)->PicNormal().isNull()) << "button " << i;
    }
}

} // namespace testsupport
