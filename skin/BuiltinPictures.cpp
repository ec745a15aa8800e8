#include "skin/BuiltinPictures.h"

#include "resources/BakedPicture.h"

namespace skin {

QImage builtinPicture(const QString& name)
{
    return baked::find(baked::skinPictures(), name);
}

QStringList builtinPictureNames()
{
    QStringList names;
    for (const baked::Picture& p : baked::skinPictures())
        names.append(QLatin1String(p.name));
    return names; // the table is sorted by name
}

} // namespace skin
