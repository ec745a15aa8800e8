#pragma once
// The lamp pictures of the LED control, drawn by our own generator at build time
// (bake_pictures) and kept by the program as 32-bit pictures: 16-colour pictures
// with a pure lime lamp face ($00FF00), a black outline and a silver ($C0C0C0)
// background; the bevelled forms add white and grey shading around the lamp. The
// control recolours face and background by flood fill, so every one of these areas
// is drawn in exactly its colour.

#include <QImage>
#include <QString>
#include <QStringList>

namespace ledpictures {

inline constexpr QRgb kFace = 0xFF00FF00;       // lamp face
inline constexpr QRgb kBackground = 0xFFC0C0C0; // silver around the lamp
inline constexpr QRgb kOutline = 0xFF000000;

// The twelve resource names ("BSM", "NSM", "BLG", ... "NHZ"), and the picture of one of
// them as drawn, with the sixteen-colour palette (a null image for any other name).
// The program shows them as baked at build time: baked::ledPictures(), in Format_RGB32.
QStringList ledPictureNames();
QImage drawLedPicture(const QString& name);

} // namespace ledpictures
