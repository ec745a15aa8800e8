/*
 * Fills from an explicit stack instead of by recursion. Points may be pushed twice or lie off the
 * image, so each one is checked again when it is popped.
 */
#include "console_std/FloodFill.h"

#include <vector>

void floodFillSurface(QImage& img, QPoint start, QRgb surface, QRgb fill)
{
    // If surface equalled fill, filled pixels would still match and keep pushing their neighbours,
    // so the fill would never end.
    if (!img.rect().contains(start) || img.pixel(start) != surface || surface == fill)
        return;
    std::vector<QPoint> todo{start};
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        if (!img.rect().contains(p) || img.pixel(p) != surface)
            continue;
        img.setPixel(p, fill);
        todo.push_back({p.x() + 1, p.y()});
        todo.push_back({p.x() - 1, p.y()});
        todo.push_back({p.x(), p.y() + 1});
        todo.push_back({p.x(), p.y() - 1});
    }
}
