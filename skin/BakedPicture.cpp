/*
 * Turns baked picture records into QImages over their constant bytes, finds records by binary
 * search in a name-sorted table, and cuts single frames out of horizontal strips without copying.
 */
#include "skin/BakedPicture.h"

#include <QString>
#include <algorithm>

namespace baked {

QImage image(const Picture& picture)
{
    // The const constructor keeps the data read-only: the image never writes into it.
    return QImage(static_cast<const uchar*>(picture.bits), picture.width, picture.height, picture.bytesPerLine,
                  picture.format);
}

const Picture* lookup(std::span<const Picture> table, QStringView name)
{
    // The binary search compares names as Latin-1 strings, so the table must be sorted the same
    // way or lookups miss.
    const auto it = std::lower_bound(table.begin(), table.end(), name, [](const Picture& p, QStringView n) {
        return QLatin1String(p.name).compare(n) < 0;
    });
    if (it == table.end() || QLatin1String(it->name) != name)
        return nullptr;
    return &*it;
}

QImage find(std::span<const Picture> table, QStringView name)
{
    const Picture* p = lookup(table, name);
    return p ? image(*p) : QImage();
}

QImage frameOf(const Picture& picture, int frameCount, int frame)
{
    if (frameCount < 1 || frame < 1 || frame > frameCount)
        return {};
    // Frame 2 of 3 in a 96-pixel-wide picture is 32 wide and starts 32 * 4 = 128 bytes into the
    // first row; keeping the full bytesPerLine stride makes each row step over the other frames.
    const int w = picture.width / frameCount;
    if (w == 0)
        return {};
    // Every baked picture has four bytes a pixel.
    const auto* first = static_cast<const uchar*>(picture.bits) + std::size_t(frame - 1) * std::size_t(w) * 4;
    return QImage(first, w, picture.height, picture.bytesPerLine, picture.format);
}

} // namespace baked
