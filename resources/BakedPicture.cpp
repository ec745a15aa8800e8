#include "resources/BakedPicture.h"

#include <QString>
#include <algorithm>

namespace baked {

QImage image(const Picture& picture)
{
    // The const constructor keeps the data read-only: the image never writes into it.
    return QImage(static_cast<const uchar*>(picture.bits), picture.width, picture.height, picture.bytesPerLine,
                  picture.format);
}

QImage find(std::span<const Picture> table, QStringView name)
{
    const auto it = std::lower_bound(table.begin(), table.end(), name, [](const Picture& p, QStringView n) {
        return QLatin1String(p.name).compare(n) < 0;
    });
    if (it == table.end() || QLatin1String(it->name) != name)
        return {};
    return image(*it);
}

} // namespace baked
