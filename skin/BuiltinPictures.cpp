/*
 * A thin front over the skin table of baked pictures: whole pictures and frames are found by name
 * through the baked lookup, and names are listed in table order.
 */
#include "skin/BuiltinPictures.h"

#include "skin/BakedPicture.h"

namespace skin {

QImage builtinPicture(const QString& name)
{
    return baked::find(baked::skinPictures(), name);
}

QImage builtinPictureFrame(const QString& name, int frameCount, int frame)
{
    const baked::Picture* p = baked::lookup(baked::skinPictures(), name);
    return p ? baked::frameOf(*p, frameCount, frame) : QImage();
}

QStringList builtinPictureNames()
{
    QStringList names;
    for (const baked::Picture& p : baked::skinPictures())
        names.append(QLatin1String(p.name));
    return names; // the table is sorted by name
}

} // namespace skin
