#pragma once
// A combo box whose items are a picture from an image list followed by a text,
// both taken from the item string ("text|image index", see ImageComboItem.h). The
// list is owner-drawn with a fixed item height; the image list is set from code
// (it is not owned).

#include "skin/ImageList.h"
#include "skin/TglzComboBox.h"

#include <QPointer>

class TVrlImageComboBox : public TglzComboBox {
    Q_OBJECT
    Q_PROPERTY(skin::ImageList* ImageList READ ImageList WRITE setImageList)

public:
    explicit TVrlImageComboBox(QWidget* owner = nullptr);

    skin::ImageList* ImageList() const { return imageList_; }
    // nullptr is ignored (the previous list stays). A list whose pictures are taller
    // than the font's point size - 4 raises ItemHeight to picture height + 4.
    void setImageList(skin::ImageList* list);

    QString ItemText(int index) const;
    // 0 for an item without a bar; -1 when the part after the bar names no picture.
    int ItemImageIndex(int index) const;

    // The item painter installed as OnDrawItem: white background, the picture at
    // (left, top + 2), the text after it. An item whose picture index is not a
    // picture of the list is drawn without a picture.
    void DrawImageItem(QObject* control, int index, QPainter& canvas, const QRect& rect, TOwnerDrawState state);

private:
    QPointer<skin::ImageList> imageList_;
};
