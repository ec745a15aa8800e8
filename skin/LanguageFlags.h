#pragma once
// The pictures of the UI languages for the language lists: 63 x 14 each, index 0
// the word English, 1 the name of Traditional Chinese, 2 the name of Simplified
// Chinese (the order of the console's language enumeration).

#include <QImage>

namespace skin {

class ImageList;

inline constexpr int kLanguagePictureWidth = 63;
inline constexpr int kLanguagePictureHeight = 14;
inline constexpr int kLanguagePictureCount = 3;

// Picture of language index 0..2; an empty image for any other index.
QImage languagePicture(int index);

// Adds the three pictures, in order, to list (a 63 x 14 list).
void addLanguagePictures(ImageList& list);

} // namespace skin
