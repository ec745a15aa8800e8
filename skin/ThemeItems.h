/*
 * Describes each theme item once, in a compile-time table indexed by item number minus one, so
 * that a number, its key, its kind and its five built-in values or picture names stay together.
 * num and pic build the entries and leave the unused half empty. Static checks reject duplicate
 * keys, pictures on a non-Image item, Bool values other than 0 and 1, and two misplaced rows at
 * build time. themeItem turns a number into a pointer to its entry, or nullptr outside 1..48.
 */
#pragma once
// The 48 theme items: key name (as stored in skin files), kind and the built-in value
// of each look. Item numbers are fixed: skin files and controls refer to them.

#include <array>
#include <cstdint>
#include <string_view>

namespace skin {

// The kind decides which half of an entry holds data: values for Int, Color and Bool, pictures for
// Image.
enum class ThemeItemKind : std::uint8_t { Int = 0, Color = 1, Image = 2, Bool = 3 };

// Theme item numbers, for readable calls: GetBuiltinColor(style, item::FormBackgroundColor).
namespace item {
// The enum is unscoped and based on int, so an item converts without a cast to the int index that
// themeItem and the Get functions take.
enum ThemeItem : int {
    // Numbering starts at 1; 0 names no item, and themeItem(0) gives nullptr.
    ButtonImage = 1,
    ButtonTransparentBool = 2,
    CheckBoxImage = 3,
    RadioButtonImage = 4,
    TitleBarButtonImage = 5,
    TitleBarButtonTransparentBool = 6,
    TitleBarButtonLeftOffsetInt = 7,
    TitleBarButtonRightOffsetInt = 8,
    TitleBarButtonTopInt = 9,
    TitleBarLeftImage = 10,
    TitleBarClientImage = 11,
    TitleBarRightImage = 12,
    FormMinWidthInt = 13,
    FormRoundCornerInt = 14,
    FormBackgroundColor = 15,
    FormBorderColor = 16,
    FormBorderWidthInt = 17,
    MenuSelectedBorderColor = 18,
    MenuSelectedBackgroundColor = 19,
    MenuSelectedFontColor = 20,
    MenuBackgroundColor = 21,
    MenuFontColor = 22,
    MenuBarColor = 23,
    ProgressBarImage = 24,
    ControlBorderColor = 25,
    ControlBackgroundColor = 26,
    ControlFontColor = 27,
    TrackBarBarImage = 28,
    TrackBarSliderImage = 29,
    TrackBarSliderVImage = 30,
    ScrollBarBackgroundColor = 31,
    ScrollBarButtonImage = 32,
    ScrollBarSliderImage = 33,
    CheckListBoxImage = 34,
    ToolBarButtonBorderColor = 35,
    ToolBarButtonBackgroundColor = 36,
    ToolBarButtonDownBackgroundColor = 37,
    ScrollButtonImage = 38,
    TabControlTabImage = 39,
    TabControlBarImage = 40,
    SideChannelHandleImage = 41,
    SideChannelBarImage = 42,
    TitleBarMinimizedImage = 43,
    TitleBarFontColor = 44,
    FormLeftBorderImage = 45,
    FormBottomBorderImage = 46,
    FormBottomRoundCornerInt = 47,
    // Its number equals kThemeItemCount, and the static_assert on its key checks that the table
    // ends with it.
    MenuMenuBarColor = 48,
};
} // namespace item

// Sizes the table and bounds themeItem; it must equal the highest item number, since the table is
// indexed by number minus one.
inline constexpr int kThemeItemCount = 48;

// Read by row: the look's index from builtinLookRow selects one of the five values or pictures.
struct ThemeItemDef {
    // Compared byte for byte in keysUnique; it is the item's name in skin files.
    std::string_view key;
    // For num entries the kind is passed in; pic always sets Image.
    ThemeItemKind kind;
    // Int, Color ($00BBGGRR) and Bool (1/0) items: one value per look, Pearl first.
    std::array<std::int32_t, 5> values;
    // Image items: the built-in picture of each look ("" = none).
    std::array<std::string_view, 5> pictures;
};

namespace detail {
using K = ThemeItemKind;
// The pictures are value-initialized to five empty views, so kindsConsistent sees no pictures on a
// numeric entry.
constexpr ThemeItemDef num(std::string_view key, K kind, std::array<std::int32_t, 5> v)
{
    return {key, kind, v, {}};
}
// The values are value-initialized to five zeros; GetBuiltinItem never reads them for an Image
// entry, because it returns the picture flag instead.
constexpr ThemeItemDef pic(std::string_view key, std::array<std::string_view, 5> p)
{
    return {key, K::Image, {}, p};
}
} // namespace detail

// Indexed by item number - 1.
inline constexpr std::array<ThemeItemDef, kThemeItemCount> kThemeItems = {{
    detail::pic("ButtonImage", {"PEARL_BUTTON", "MEADOW_BUTTON", "MARINE_BUTTON", "AMBER_BUTTON", "GLACIER_BUTTON"}),
    detail::num("ButtonTransparentBool", detail::K::Bool, {1, 0, 0, 0, 1}),
    detail::pic("CheckBoxImage", {"PEARL_CHECKBOX", "MEADOW_CHECKBOX", "MARINE_CHECKBOX", "AMBER_CHECKBOX", "GLACIER_CHECKBOX"}),
    detail::pic("RadioButtonImage", {"PEARL_RADIOBUTTON", "MEADOW_RADIOBUTTON", "MARINE_RADIOBUTTON", "AMBER_RADIOBUTTON", "GLACIER_RADIOBUTTON"}),
    detail::pic("TitleBarButtonImage", {"PEARL_TITLEBTN", "MEADOW_TITLEBTN", "MARINE_TITLEBTN", "AMBER_TITLEBTN", "GLACIER_TITLEBTN"}),
    detail::num("TitleBarButtonTransparentBool", detail::K::Bool, {0, 0, 0, 1, 1}),
    detail::num("TitleBarButtonLeftOffsetInt", detail::K::Int, {3, 2, 0, 0, 4}),
    detail::num("TitleBarButtonRightOffsetInt", detail::K::Int, {-2, -2, 0, 0, -3}),
    detail::num("TitleBarButtonTopInt", detail::K::Int, {4, 5, 2, 2, 6}),
    detail::pic("TitleBarLeftImage", {"PEARL_TITLE_LEFT", "MEADOW_TITLE_LEFT", "MARINE_TITLE_LEFT", "AMBER_TITLE_LEFT", "GLACIER_TITLE_LEFT"}),
    detail::pic("TitleBarClientImage", {"PEARL_TITLE_CLIENT", "MEADOW_TITLE_CLIENT", "MARINE_TITLE_CLIENT", "AMBER_TITLE_CLIENT", "GLACIER_TITLE_CLIENT"}),
    detail::pic("TitleBarRightImage", {"PEARL_TITLE_RIGHT", "MEADOW_TITLE_RIGHT", "MARINE_TITLE_RIGHT", "AMBER_TITLE_RIGHT", "GLACIER_TITLE_RIGHT"}),
    detail::num("FormMinWidthInt", detail::K::Int, {130, 150, 130, 130, 270}),
    detail::num("FormRoundCornerInt", detail::K::Int, {0, 13, 0, 0, 11}),
    detail::num("FormBackgroundColor", detail::K::Color, {0x00E7E7E7, 0x00DEEBEF, 0x00E8E8E8, 0x00FBFBFB, 0x00E7E7E7}),
    detail::num("FormBorderColor", detail::K::Color, {0x007F7F7F, 0x00C82C00, 0x00000000, 0x00000000, 0x00000000}),
    detail::num("FormBorderWidthInt", detail::K::Int, {1, 3, 1, 1, 1}),
    detail::num("MenuSelectedBorderColor", detail::K::Color, {0x00C47339, 0x00C66931, 0x00A04A44, 0x00C4302D, 0x00EC5E5E}),
    detail::num("MenuSelectedBackgroundColor", detail::K::Color, {0x00C47339, 0x00EFD3C6, 0x00A04A44, 0x00C4302D, 0x00EC5E5E}),
    detail::num("MenuSelectedFontColor", detail::K::Color, {0x00FFFFFF, 0x00000000, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF}),
    detail::num("MenuBackgroundColor", detail::K::Color, {0x00000000, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00E7E7E7}),
    detail::num("MenuFontColor", detail::K::Color, {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000}),
    detail::num("MenuBarColor", detail::K::Color, {0x00000000, 0x00CED3D6, 0x00CED3D6, 0x00CED3D6, 0x00CED3D6}),
    detail::pic("ProgressBarImage", {"PEARL_PROGRESSBAR", "MEADOW_PROGRESSBAR", "MARINE_PROGRESSBAR", "AMBER_PROGRESSBAR", "GLACIER_PROGRESSBAR"}),
    detail::num("ControlBorderColor", detail::K::Color, {0x007F7F7F, 0x00686868, 0x00000000, 0x00000000, 0x00000000}),
    detail::num("ControlBackgroundColor", detail::K::Color, {0x00E7E7E7, 0x00DEEBEF, 0x00E8E8E8, 0x00FBFBFB, 0x00E7E7E7}),
    detail::num("ControlFontColor", detail::K::Color, {0x00000000, 0x00CF4602, 0x00000000, 0x00000000, 0x00000000}),
    detail::pic("TrackBarBarImage", {"PEARL_TRACKBAR_BAR", "MEADOW_TRACKBAR_BAR", "MARINE_TRACKBAR_BAR", "AMBER_TRACKBAR_BAR", "GLACIER_TRACKBAR_BAR"}),
    detail::pic("TrackBarSliderImage", {"PEARL_TRACKBAR_SLIDER", "MEADOW_TRACKBAR_SLIDER", "MARINE_TRACKBAR_SLIDER", "AMBER_TRACKBAR_SLIDER", "GLACIER_TRACKBAR_SLIDER"}),
    detail::pic("TrackBarSliderVImage", {"PEARL_TRACKBAR_SLIDER_V", "MEADOW_TRACKBAR_SLIDER_V", "MARINE_TRACKBAR_SLIDER_V", "AMBER_TRACKBAR_SLIDER_V", "GLACIER_TRACKBAR_SLIDER_V"}),
    detail::num("ScrollBarBackgroundColor", detail::K::Color, {0x00C9C9C9, 0x00F9F9F9, 0x00F5F5F5, 0x00F5F5F5, 0x00F4F4F4}),
    detail::pic("ScrollBarButtonImage", {"PEARL_SCROLLBAR_BUTTON", "MEADOW_SCROLLBAR_BUTTON", "MARINE_SCROLLBAR_BUTTON", "AMBER_SCROLLBAR_BUTTON", "GLACIER_SCROLLBAR_BUTTON"}),
    detail::pic("ScrollBarSliderImage", {"PEARL_SCROLLBAR_TRACK", "MEADOW_SCROLLBAR_TRACK", "MARINE_SCROLLBAR_TRACK", "AMBER_SCROLLBAR_TRACK", "GLACIER_SCROLLBAR_TRACK"}),
    detail::pic("CheckListBoxImage", {"PEARL_CHECKLIST", "MEADOW_CHECKLIST", "MARINE_CHECKLIST", "AMBER_CHECKLIST", "GLACIER_CHECKLIST"}),
    detail::num("ToolBarButtonBorderColor", detail::K::Color, {0x00474747, 0x00C66931, 0x00474747, 0x00474747, 0x00474747}),
    detail::num("ToolBarButtonBackgroundColor", detail::K::Color, {0x00EFEFEF, 0x00EFD3C6, 0x00EFEFEF, 0x00EFEFEF, 0x00EFEFEF}),
    detail::num("ToolBarButtonDownBackgroundColor", detail::K::Color, {0x00D8D8D8, 0x00E1AC93, 0x00D8D8D8, 0x00D8D8D8, 0x00D8D8D8}),
    detail::pic("ScrollButtonImage", {"PEARL_SCROLLBUTTON", "MEADOW_SCROLLBUTTON", "MORE_SCROLLBUTTON", "MORE_SCROLLBUTTON", "MORE_SCROLLBUTTON"}),
    detail::pic("TabControlTabImage", {"PEARL_TAB", "MEADOW_TAB", "MARINE_TAB", "AMBER_TAB", "GLACIER_TAB"}),
    detail::pic("TabControlBarImage", {"PEARL_TAB_LINE", "MEADOW_TAB_LINE", "MARINE_TAB_LINE", "AMBER_TAB_LINE", "GLACIER_TAB_LINE"}),
    detail::pic("SideChannelHandleImage", {"PEARL_SIDECHENNEL_HANDLE", "MEADOW_SIDECHENNEL_HANDLE", "MARINE_SIDECHENNEL_HANDLE", "AMBER_SIDECHENNEL_HANDLE", "GLACIER_SIDECHENNEL_HANDLE"}),
    detail::pic("SideChannelBarImage", {"PEARL_SIDECHENNEL_BAR", "MEADOW_SIDECHENNEL_BAR", "MARINE_SIDECHENNEL_BAR", "AMBER_SIDECHENNEL_BAR", "GLACIER_SIDECHENNEL_BAR"}),
    detail::pic("TitleBarMinimizedImage", {"", "", "", "", ""}),
    detail::num("TitleBarFontColor", detail::K::Color, {0x00000000, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF}),
    detail::pic("FormLeftBorderImage", {"", "", "", "", ""}),
    detail::pic("FormBottomBorderImage", {"", "", "", "", ""}),
    detail::num("FormBottomRoundCornerInt", detail::K::Int, {0, 0, 0, 0, 0}),
    detail::num("MenuMenuBarColor", detail::K::Color, {0x00E7E7E7, 0x00DEEBEF, 0x00E8E8E8, 0x00FBFBFB, 0x00E7E7E7}),
}};

namespace detail {
// Compares every pair once, 48 * 47 / 2 = 1128 comparisons, all at compile time. The first
// duplicate returns false and fails the static_assert below.
constexpr bool keysUnique()
{
    for (std::size_t i = 0; i < kThemeItems.size(); ++i)
        for (std::size_t j = i + 1; j < kThemeItems.size(); ++j)
            if (kThemeItems[i].key == kThemeItems[j].key)
                return false;
    return true;
}
constexpr bool kindsConsistent()
{
    for (const auto& d : kThemeItems) {
        // An entry counts as having pictures when its Pearl or Glacier name is non-empty. Image
        // entries with five empty names, such as TitleBarMinimizedImage, pass.
        const bool hasPictures = !d.pictures[0].empty() || !d.pictures[4].empty();
        if (hasPictures && d.kind != ThemeItemKind::Image)
            return false;
        // Bool entries must hold 0 or 1 in all five looks; Int and Color values have no range
        // check.
        if (d.kind == ThemeItemKind::Bool)
            for (auto v : d.values)
                if (v != 0 && v != 1)
                    return false;
    }
    return true;
}
} // namespace detail
// A failed check stops the build, so a table that breaks these rules is never compiled.
static_assert(detail::keysUnique(), "theme item keys must be unique");
static_assert(detail::kindsConsistent(), "theme item kinds and values must agree");
// The table is matched to the enum by position alone. These spot checks on the last row and on row
// 38 catch a row inserted or dropped before them.
static_assert(kThemeItems[item::MenuMenuBarColor - 1].key == "MenuMenuBarColor");
static_assert(kThemeItems[item::ScrollButtonImage - 1].key == "ScrollButtonImage");

// The definition of item index (1..48), or nullptr outside that range.
constexpr const ThemeItemDef* themeItem(int index)
{
    // Example: themeItem(15) returns &kThemeItems[14], the FormBackgroundColor entry, while
    // themeItem(0) and themeItem(49) return nullptr. The cast comes after the range check, so
    // index - 1 is never negative.
    return (index >= 1 && index <= kThemeItemCount) ? &kThemeItems[static_cast<std::size_t>(index - 1)] : nullptr;
}

} // namespace skin
