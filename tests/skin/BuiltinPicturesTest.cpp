#include "skin/BuiltinPictures.h"
#include "skin/SkinDraw.h"
#include "skin/Themes.h"

#include <gtest/gtest.h>

using namespace skin;

namespace {

struct Stated {
    int item;
    int frames; // 0: a single picture
    QSize size[5];
};

// The pictures the controls use, their sizes per look (Pearl .. Glacier) and frame counts.
const Stated kStated[] = {
    {item::ButtonImage, 3, {{252, 23}, {54, 21}, {222, 21}, {222, 21}, {231, 27}}},
    {item::CheckBoxImage, 4, {{60, 17}, {52, 13}, {52, 13}, {52, 13}, {52, 13}}},
    {item::RadioButtonImage, 4, {{64, 17}, {52, 13}, {52, 13}, {52, 13}, {52, 13}}},
    {item::TitleBarButtonImage, 18, {{306, 17}, {378, 21}, {342, 19}, {342, 19}, {342, 19}}},
    {item::TitleBarLeftImage, 0, {{48, 23}, {35, 29}, {97, 32}, {441, 23}, {162, 33}}},
    {item::TitleBarClientImage, 0, {{49, 23}, {37, 29}, {98, 32}, {1, 23}, {179, 33}}},
    {item::TitleBarRightImage, 0, {{48, 23}, {35, 29}, {97, 32}, {1, 23}, {101, 33}}},
    {item::ProgressBarImage, 0, {{13, 10}, {6, 10}, {1, 10}, {1, 10}, {1, 10}}},
    {item::ScrollButtonImage, 4, {{72, 18}, {72, 18}, {72, 17}, {72, 17}, {72, 17}}},
    {item::TabControlTabImage, 2, {{36, 27}, {18, 18}, {12, 17}, {18, 17}, {18, 17}}},
    {item::TabControlBarImage, 0, {{17, 7}, {8, 1}, {5, 5}, {10, 5}, {10, 5}}},
};

const TglzUIStyle kLooks[] = {TglzUIStyle::Pearl, TglzUIStyle::Meadow, TglzUIStyle::Marine, TglzUIStyle::Amber,
                              TglzUIStyle::Glacier};

bool hasKey(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (rgbOf(img.pixel(x, y)) == kFuchsiaRgb)
                return true;
    return false;
}

} // namespace

TEST(BuiltinPictures, EveryUsedPictureHasItsStatedSizeAndWholeFrames)
{
    for (const auto& s : kStated)
        for (int look = 0; look < 5; ++look) {
            QImage img;
            LoadBuiltinBitmap(kLooks[look], s.item, &img);
            const QString name = builtinPictureName(kLooks[look], s.item);
            ASSERT_FALSE(img.isNull()) << qPrintable(name);
            EXPECT_EQ(img.size(), s.size[look]) << qPrintable(name);
            if (s.frames) {
                EXPECT_EQ(img.width() % s.frames, 0) << qPrintable(name);
            }
        }
}

TEST(BuiltinPictures, EveryNamedPictureExists)
{
    // Every picture named by a theme item of a built-in look.
    for (const auto& def : kThemeItems)
        for (auto p : def.pictures)
            if (!p.empty()) {
                EXPECT_FALSE(builtinPicture(QString::fromLatin1(p.data(), qsizetype(p.size()))).isNull())
                    << std::string(p);
            }
    // Pictures the controls ask for by name.
    struct Named { const char* name; QSize size; };
    const Named named[] = {
        {"PEARL_COMBOBOX_BUTTON", {16, 17}}, {"MEADOW_COMBOBOX_BUTTON", {16, 18}}, {"MSGDLG", {168, 42}},
        {"MENU_CHECKED", {16, 16}},
    };
    for (const auto& n : named)
        EXPECT_EQ(builtinPicture(n.name).size(), n.size) << n.name;
    for (const char* n : {"PEARL_FORM_BACKGROUND", "AMBER_FORM_BACKGROUND"})
        EXPECT_FALSE(builtinPicture(n).isNull()) << n;
    for (const char* n : {"PEARL_MENU_BAR", "PEARL_MENU_SELECT"})
        EXPECT_GE(builtinPicture(n).height(), 20) << n;
    EXPECT_TRUE(builtinPicture("NO_SUCH_PICTURE").isNull());
}

TEST(BuiltinPictures, DrawnTheSameEveryTime)
{
    for (const QString& name : builtinPictureNames())
        EXPECT_EQ(builtinPicture(name).format(), QImage::Format_RGB32) << qPrintable(name);
    EXPECT_EQ(builtinPicture("MARINE_BUTTON"), builtinPicture("MARINE_BUTTON"));
}

TEST(BuiltinPictures, KeyColourConventions)
{
    for (int look = 0; look < 5; ++look) {
        const TglzUIStyle style = kLooks[look];
        const QString l = styleName(style);
        // Check boxes are drawn opaque: no see-through pixels.
        QImage check;
        LoadBuiltinBitmap(style, item::CheckBoxImage, &check);
        EXPECT_FALSE(hasKey(check)) << qPrintable(l);
        // Radio boxes take their key from the bottom-left pixel of each frame.
        for (int f = 1; f <= 4; ++f) {
            QImage radio;
            GetBuiltinBitmap(style, item::RadioButtonImage, &radio, 4, f);
            EXPECT_EQ(autoTransparentKey(radio), kFuchsiaRgb) << qPrintable(l) << f;
        }
        // Buttons drawn opaque must not show the key in their corners.
        QImage button;
        GetBuiltinBitmap(style, item::ButtonImage, &button, 3, 1);
        if (!GetBuiltinBool(style, item::ButtonTransparentBool)) {
            EXPECT_FALSE(hasKey(button)) << qPrintable(l);
        } else {
            EXPECT_EQ(rgbOf(button.pixel(0, 0)), kFuchsiaRgb) << qPrintable(l);
        }
        // Title-bar buttons: see-through looks key on the bottom-left pixel; others are opaque.
        for (int f = 1; f <= 18; ++f) {
            QImage tb;
            GetBuiltinBitmap(style, item::TitleBarButtonImage, &tb, 18, f);
            if (GetBuiltinBool(style, item::TitleBarButtonTransparentBool)) {
                EXPECT_EQ(autoTransparentKey(tb), kFuchsiaRgb) << qPrintable(l) << f;
            } else {
                EXPECT_FALSE(hasKey(tb)) << qPrintable(l) << f;
            }
        }
        // Tabs are three-part pictures keyed with clFuchsia at their rounded top corners;
        // the stretched middle column is opaque.
        QImage tab;
        GetBuiltinBitmap(style, item::TabControlTabImage, &tab, 2, 1);
        const int third = tab.width() / 3;
        EXPECT_FALSE(hasKey(tab.copy(third, 0, third, tab.height()))) << qPrintable(l);
        // Pictures that are stretched or laid side by side are opaque.
        for (int it : {int(item::TitleBarLeftImage), int(item::TitleBarClientImage), int(item::TitleBarRightImage),
                       int(item::ProgressBarImage), int(item::TabControlBarImage), int(item::ScrollButtonImage)}) {
            QImage img;
            LoadBuiltinBitmap(style, it, &img);
            EXPECT_FALSE(hasKey(img)) << qPrintable(l) << " item " << it;
        }
    }
    // Menu check mark: white is its mask colour, so its corners are white.
    EXPECT_EQ(rgbOf(builtinPicture("MENU_CHECKED").pixel(0, 0)), 0xFFFFFFu);
    EXPECT_EQ(rgbOf(builtinPicture("MSGDLG").pixel(0, 0)), kFuchsiaRgb);
}
