// The registry of built-in pictures: every name the looks and controls use, its size,
// and the generator function that draws it.
#include "Pictures.h"

namespace skin::pictures {
namespace {

// Width and height in pixels of one registry picture.
struct Size {
    int w, h;
};

// Sizes per look, Pearl first, of the pictures whose sizes the controls rely on.
constexpr Size kButton[] = {{252, 23}, {54, 21}, {222, 21}, {222, 21}, {231, 27}};
// Strip widths divide evenly by the frame count the drawing lambdas use: 60 / 4 gives 15-pixel
// check-box frames, 52 / 4 gives 13.
constexpr Size kCheckBox[] = {{60, 17}, {52, 13}, {52, 13}, {52, 13}, {52, 13}};
constexpr Size kRadio[] = {{64, 17}, {52, 13}, {52, 13}, {52, 13}, {52, 13}};
// Each width is 18 frames, each as wide as the strip is high: 306 / 18 = 17, 378 / 18 = 21, 342 /
// 18 = 19.
constexpr Size kTitleButtons[] = {{306, 17}, {378, 21}, {342, 19}, {342, 19}, {342, 19}};
// The heights of the three title sections equal the full title heights that titleButtons uses for
// its background rows, so the buttons' ramp lines up with the bar.
constexpr Size kTitleLeft[] = {{48, 23}, {35, 29}, {97, 32}, {441, 23}, {162, 33}};
constexpr Size kTitleClient[] = {{49, 23}, {37, 29}, {98, 32}, {1, 23}, {179, 33}};
constexpr Size kTitleRight[] = {{48, 23}, {35, 29}, {97, 32}, {1, 23}, {101, 33}};
constexpr Size kProgress[] = {{13, 10}, {6, 10}, {1, 10}, {1, 10}, {1, 10}};
// Two frames per strip: 36 / 2 = 18, 18 / 2 = 9, 12 / 2 = 6.
constexpr Size kTab[] = {{36, 27}, {18, 18}, {12, 17}, {18, 17}, {18, 17}};
constexpr Size kTabLine[] = {{17, 7}, {8, 1}, {5, 5}, {10, 5}, {10, 5}};

} // namespace

// The list is built once, on the first call, and the same vector is returned for the rest of the
// program.
const std::vector<PictureDef>& registry()
{
    // An immediately invoked lambda fills the static vector; C++ runs this initialisation only
    // once, even with concurrent callers.
    static const std::vector<PictureDef> defs = [] {
        std::vector<PictureDef> d;
        auto add = [&](const QString& name, Size s, std::function<QImage(int, int)> draw) {
            d.push_back(PictureDef{name, s.w, s.h, std::move(draw)});
        };
        // Each size table is indexed by the look's enum value, so the tables need one entry for
        // every Look, in enum order.
        for (Look look : kLooks) {
            const int i = static_cast<int>(look);
            // Names are the look's palette prefix, an underscore and the item suffix.
            const QString l = QString::fromLatin1(palette(look).prefix) + QLatin1Char('_');
            // Strip lambdas turn the registry width into a frame width by integer division, so 252
            // / 3 gives 84-pixel Pearl button frames; a width that does not divide evenly would
            // leave a strip narrower than the registry size.
            add(l + "BUTTON", kButton[i], [look](int w, int h) { return buttonStrip(look, w / 3, h); });
            add(l + "CHECKBOX", kCheckBox[i], [look](int w, int h) { return checkBoxStrip(look, w / 4, h); });
            add(l + "RADIOBUTTON", kRadio[i], [look](int w, int h) { return radioStrip(look, w / 4, h); });
            add(l + "TITLEBTN", kTitleButtons[i], [look](int w, int h) { return titleButtons(look, w / 18, h); });
            add(l + "TITLE_LEFT", kTitleLeft[i],
                [look](int w, int h) { return titleSection(look, TitleSection::Left, w, h); });
            add(l + "TITLE_CLIENT", kTitleClient[i],
                [look](int w, int h) { return titleSection(look, TitleSection::Client, w, h); });
            add(l + "TITLE_RIGHT", kTitleRight[i],
                [look](int w, int h) { return titleSection(look, TitleSection::Right, w, h); });
            add(l + "PROGRESSBAR", kProgress[i], [look](int w, int h) { return progressFill(look, w, h); });
            add(l + "TAB", kTab[i], [look](int w, int h) { return tabStrip(look, w / 2, h); });
            add(l + "TAB_LINE", kTabLine[i], [look](int w, int h) { return tabLine(look, w, h); });
            // Pictures of controls this system does not place, at sizes of our choosing.
            add(l + "TRACKBAR_BAR", {12, 5}, [look](int w, int h) { return trackBar(look, w, h); });
            add(l + "TRACKBAR_SLIDER", {11, 19}, [look](int w, int h) { return trackSlider(look, w, h, false); });
            add(l + "TRACKBAR_SLIDER_V", {19, 11}, [look](int w, int h) { return trackSlider(look, w, h, true); });
            // Four 16-pixel frames.
            add(l + "SCROLLBAR_BUTTON", {64, 16}, [look](int w, int h) { return scrollBarButtons(look, w / 4, h); });
            add(l + "SCROLLBAR_TRACK", {16, 16}, [look](int w, int h) { return scrollBarThumb(look, w, h); });
            add(l + "CHECKLIST", {52, 13}, [look](int w, int h) { return checkBoxStrip(look, w / 4, h); });
            add(l + "SIDECHENNEL_HANDLE", {7, 40}, [look](int w, int h) { return sideChannelHandle(look, w, h); });
            add(l + "SIDECHENNEL_BAR", {7, 16}, [look](int w, int h) { return sideChannelBar(look, w, h); });
        }
        // These entries are added once, after the loop, because they do not exist for every look.
        add("PEARL_SCROLLBUTTON", {72, 18}, [](int w, int h) { return scrollButtons(palette(Look::Pearl), w / 4, h); });
        add("MEADOW_SCROLLBUTTON", {72, 18},
            [](int w, int h) { return scrollButtons(palette(Look::Meadow), w / 4, h); });
        // One neutral arrow pair serves the other three looks.
        add("MORE_SCROLLBUTTON", {72, 17}, [](int w, int h) { return scrollButtons(palette(Look::Marine), w / 4, h); });
        add("PEARL_FORM_BACKGROUND", {32, 32}, pearlFormBackground);
        add("AMBER_FORM_BACKGROUND", {32, 32}, amberFormBackground);
        add("PEARL_MENU_BAR", {16, 22}, pearlMenuBar);
        add("PEARL_MENU_SELECT", {16, 22}, pearlMenuSelect);
        add("PEARL_COMBOBOX_BUTTON", {16, 17}, [](int w, int h) { return comboButton(Look::Pearl, w, h); });
        add("MEADOW_COMBOBOX_BUTTON", {16, 18}, [](int w, int h) { return comboButton(Look::Meadow, w, h); });
        add("MENU_CHECKED", {16, 16}, menuChecked);
        // Only the width is used: messageIcons draws a strip 4s wide and s high, so the registry
        // height must equal width / 4 (168 / 4 = 42).
        add("MSGDLG", {168, 42}, [](int w, int) { return messageIcons(w / 4); });
        return d;
    }();
    return defs;
}

// Draws the picture at its registry size and returns it.
QImage draw(const PictureDef& def)
{
    QImage img = def.draw(def.width, def.height);
    // Q_ASSERT checks size and format only in debug builds; in release builds it is compiled out.
    Q_ASSERT(img.size() == QSize(def.width, def.height) && img.format() == QImage::Format_RGB32);
    return img;
}

} // namespace skin::pictures
