#pragma once
// Pictures drawn or decoded at build time by bake_pictures and kept in the program as
// constant data, already in the format the program draws them in. A picture is handed
// out as a QImage that shares that data: nothing is drawn, decoded or copied at run
// time (a QImage that is written to makes its own copy first).

#include <QImage>
#include <QStringView>
#include <span>

namespace baked {

struct Picture {
    const char* name;
    int width;
    int height;
    int bytesPerLine;
    QImage::Format format;
    const void* bits; // height rows of bytesPerLine bytes
};

// The picture as an image on its constant data.
QImage image(const Picture& picture);

// The picture of that name in a table sorted by name; null when it has none.
const Picture* lookup(std::span<const Picture> table, QStringView name);
QImage find(std::span<const Picture> table, QStringView name);

// Frame `frame` (1-based) of frameCount equal-width frames laid side by side, as an
// image on the constant data (rows keep the picture's stride); a null image when the
// frame lies outside the picture or is no pixel wide.
QImage frameOf(const Picture& picture, int frameCount, int frame);

// The tables bake_pictures writes, each sorted by name. Each is linked into the library
// that shows its pictures.
std::span<const Picture> skinPictures();     // the looks' pictures ("PEARL_BUTTON", ...): pairline_skin
std::span<const Picture> languagePictures(); // "LANGUAGE_0" .. "LANGUAGE_2": pairline_skin
std::span<const Picture> consolePictures();  // "builtin_logo", "connected", "keyboard_wait", "no_device",
                                             // "unit_done": pairline_console_window
std::span<const Picture> ledPictures();      // "BSM" .. "NHZ": pairline_led

} // namespace baked
