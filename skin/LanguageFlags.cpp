/*
 * Looks up each baked language picture by the name LANGUAGE_<index> and adds them to an image list
 * in index order.
 */
#include "skin/LanguageFlags.h"

#include "skin/BakedPicture.h"
#include "skin/ImageList.h"

namespace skin {

QImage languagePicture(int index)
{
    if (index < 0 || index >= kLanguagePictureCount)
        return {};
    return baked::find(baked::languagePictures(), QString(QStringLiteral("LANGUAGE_%1")).arg(index));
}

void addLanguagePictures(ImageList& list)
{
    for (int i = 0; i < kLanguagePictureCount; ++i)
        list.Add(languagePicture(i));
}

} // namespace skin
