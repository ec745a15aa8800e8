#pragma once
// The consoles' own pictures, drawn by our generator at build time (bake_pictures):
// the receiver's state beside the USB fields ("connected", "no_device", 96 x 96)
// and the standard window's run pictures beside the hot-key hint ("unit_done",
// shown after a run, and "keyboard_wait", shown while the run waits for the
// keyboard to bind; 16 x 16). Every picture lies on its window's background: the
// panels showing them are see-through and take their key from the bottom-left
// pixel, which is the key colour clFuchsia; every other pixel is opaque and drawn
// over the light grey of the windows, so no edge carries a tint of the key.

#include <QImage>
#include <QRgb>
#include <QString>
#include <QStringList>

namespace consolepictures {

inline constexpr QRgb kKey = 0xFFFF00FF; // clFuchsia: the panels show their background there

QStringList consolePictureNames();

// The picture of that name in Format_RGB32; a null image for any other name.
QImage drawConsolePicture(const QString& name);

} // namespace consolepictures
