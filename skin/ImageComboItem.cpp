/*
 * Splits an image combo item at its first bar: the text before it, and the part after it read as a
 * decimal picture index.
 */
#include "skin/ImageComboItem.h"

namespace skin {

ImageComboItem parseImageComboItem(const QString& item)
{
    const qsizetype bar = item.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {item, 0};
    bool ok = false;
    const int index = item.mid(bar + 1).toInt(&ok, 10);
    return {item.left(bar), ok && index >= 0 ? index : -1};
}

} // namespace skin
