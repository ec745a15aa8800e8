#pragma once
// The drawing functions of the built-in pictures, one per kind of picture, and the
// registry that names them. Sizes and frame counts come from the registry
// (SkinPictures.cpp); each function draws a picture of exactly the size it is given.
// The pictures are drawn at build time (bake_pictures); the program keeps the result.

#include "LookPalette.h"

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace skin::pictures {

// Every built-in picture: its resource name, its size and the function that draws it
// (given that size).
struct PictureDef {
    QString name;
    int width;
    int height;
    std::function<QImage(int, int)> draw;
};
const std::vector<PictureDef>& registry();

// The registry's picture drawn at its size (always Format_RGB32).
QImage draw(const PictureDef& def);

// The language pictures: index 0 .. 2 at the size skin/LanguageFlags.h states.
QImage languageFlag(int index);

// Title bar: the left, client and right sections (full picture height) and the
// 18-frame strip of title-bar buttons.
enum class TitleSection { Left, Client, Right };
QImage titleSection(Look look, TitleSection section, int w, int h);
QImage titleButtons(Look look, int frameSize, int frameHeight);

// Controls.
QImage buttonStrip(Look look, int frameWidth, int h);          // 3 frames
QImage checkBoxStrip(Look look, int frameWidth, int h);        // 4 frames
QImage radioStrip(Look look, int frameWidth, int h);           // 4 frames
QImage progressFill(Look look, int w, int h);
QImage tabStrip(Look look, int frameWidth, int h);             // 2 frames
QImage tabLine(Look look, int w, int h);
QImage scrollButtons(const LookPalette& pal, int frameWidth, int h); // 4 frames
QImage comboButton(Look look, int w, int h);
// Pictures of controls this system does not place (kept so every item has its picture).
QImage trackBar(Look look, int w, int h);
QImage trackSlider(Look look, int w, int h, bool vertical);
QImage scrollBarButtons(Look look, int frameWidth, int h);    // 4 frames: up, down, left, right
QImage scrollBarThumb(Look look, int w, int h);
QImage sideChannelHandle(Look look, int w, int h);
QImage sideChannelBar(Look look, int w, int h);

// Windows and menus.
QImage pearlFormBackground(int w, int h);
QImage amberFormBackground(int w, int h);
QImage pearlMenuBar(int w, int h);
QImage pearlMenuSelect(int w, int h);
QImage menuChecked(int w, int h);
QImage messageIcons(int frameSize); // 4 frames: warning, stop, information, help

} // namespace skin::pictures
