#pragma once
// A list of same-size pictures drawn by index, standing in for the class library's
// image list (the image combo box's flags). Not owned by the controls that use it.

#include <QImage>
#include <QObject>
#include <vector>

class QPainter;

namespace skin {

class ImageList : public QObject {
    Q_OBJECT

public:
    ImageList(int width, int height, QObject* parent = nullptr);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(images_.size()); }

    // Adds the picture, cut or padded (transparent) to the list's size; answers its index.
    int Add(const QImage& picture);
    // The picture of that index; an empty image outside the list.
    QImage Image(int index) const;
    // Draws picture index with its top-left corner at (x, y); nothing for an index
    // outside the list.
    void Draw(QPainter& canvas, int x, int y, int index) const;

private:
    int width_;
    int height_;
    std::vector<QImage> images_;
};

} // namespace skin
