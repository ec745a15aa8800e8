#pragma once
// The built-in pictures of the five looks, keyed by resource name ("PEARL_BUTTON",
// "MSGDLG", ...). Our own generator draws them at build time; the program keeps the
// pixels as constant data and hands out images that share them.

#include <QImage>
#include <QString>
#include <QStringList>

namespace skin {

// The picture of that name (exact, upper-case name); an empty image when no built-in
// picture has it.
QImage builtinPicture(const QString& name);

// Frame `frame` (1-based) of frameCount equal-width frames of the picture, the same
// pixels CopyBitmapFrame cuts out, but sharing the constant data; a null image when
// there is no such picture or the frame lies outside it.
QImage builtinPictureFrame(const QString& name, int frameCount, int frame);

// The names of every built-in picture, sorted.
QStringList builtinPictureNames();

} // namespace skin
