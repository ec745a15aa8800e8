#pragma once
// Flood fill of a surface: every pixel 4-connected to the start that has the
// surface colour takes the fill colour (the platform's surface flood fill).

#include <QImage>
#include <QPoint>

// img must be a 32-bit format. A start outside the image, or one whose pixel is not
// the surface colour, changes nothing.
void floodFillSurface(QImage& img, QPoint start, QRgb surface, QRgb fill);
