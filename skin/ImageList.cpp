/*
 * Keeps pictures redrawn onto canvases of the list's fixed size, and hands them out or paints them
 * by index; an index outside the list gives nothing.
 */
#include "skin/ImageList.h"

#include <QPainter>

namespace skin {

ImageList::ImageList(int width, int height, QObject* parent)
    : QObject(parent), width_(std::max(0, width)), height_(std::max(0, height))
{
}

int ImageList::Add(const QImage& picture)
{
    // A transparent canvas of the list's size with the picture drawn at its top-left, so a larger
    // picture is cropped and a smaller one padded.
    QImage fitted(width_, height_, QImage::Format_ARGB32);
    fitted.fill(Qt::transparent);
    {
        QPainter painter(&fitted);
        painter.drawImage(0, 0, picture);
    }
    images_.push_back(fitted);
    return Count() - 1;
}

QImage ImageList::Image(int index) const
{
    return index >= 0 && index < Count() ? images_[static_cast<std::size_t>(index)] : QImage();
}

void ImageList::Draw(QPainter& canvas, int x, int y, int index) const
{
    if (index >= 0 && index < Count())
        canvas.drawImage(x, y, images_[static_cast<std::size_t>(index)]);
}

} // namespace skin
