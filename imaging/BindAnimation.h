#pragma once
#include <QString>

namespace imaging {

// Where the program keeps the binding-in-progress picture its gifBind control shows
// (built into the program as a Qt resource); for TGIFImage::LoadFromFile.
QString gifBindPicturePath();

} // namespace imaging
