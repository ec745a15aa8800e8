#pragma once
// The pictures the animation tests play, and ImageMagick as an independent
// compositor of GIF frames.

#include "imaging/TGIFImage.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

QString gifBindPath();
std::unique_ptr<imaging::TGIFImage> loadGif(const QString& path);
// A 4 x 4 picture of one frame.
std::unique_ptr<imaging::TGIFImage> singleFrameGif();
// Every frame of the GIF as ImageMagick's coalesce leaves the screen (ARGB32);
// empty when ImageMagick's convert is not installed.
std::vector<QImage> composeWithImageMagick(const QString& path);
