#pragma once
// The item strings of the image combo box: the text, a vertical bar, then the
// index of the item's picture in decimal ("English|0", "|2"). An item without a
// bar is all text with picture 0.

#include <QString>

namespace skin {

struct ImageComboItem {
    QString text;
    // The picture's index; -1 when the part after the bar is no number of a
    // picture (empty, not decimal, negative, out of int range).
    int imageIndex = 0;
};

ImageComboItem parseImageComboItem(const QString& item);

} // namespace skin
