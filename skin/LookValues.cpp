/*
 * Reads theme colours, numbers, flags and pictures from the file theme when UsingFileTheme says
 * so, otherwise from the built-in tables with the style UsingFileTheme leaves in s.
 */
#include "skin/LookValues.h"

#include "skin/TglzFileTheme.h"
#include "skin/Themes.h"

namespace skin {

TColor lookColor(const TglzFileTheme* ft, TglzUIStyle style, int item)
{
    TglzUIStyle s;
    return UsingFileTheme(ft, style, s) ? ft->GetColor(item) : GetBuiltinColor(s, item);
}

std::int32_t lookInt(const TglzFileTheme* ft, TglzUIStyle style, int item)
{
    TglzUIStyle s;
    return UsingFileTheme(ft, style, s) ? ft->GetInt(item) : GetBuiltinInt(s, item);
}

bool lookBool(const TglzFileTheme* ft, TglzUIStyle style, int item)
{
    TglzUIStyle s;
    return UsingFileTheme(ft, style, s) ? ft->GetBool(item) : GetBuiltinBool(s, item);
}

// With frameCount above 0 a single frame is taken from the file theme's picture; the built-in
// tables always receive frameCount and frame as they are.
QImage lookBitmap(const TglzFileTheme* ft, TglzUIStyle style, int item, int frameCount, int frame)
{
    QImage img;
    TglzUIStyle s;
    if (UsingFileTheme(ft, style, s)) {
        if (frameCount > 0)
            ft->GetBitmapFrame(item, &img, frameCount, frame);
        else
            ft->GetBitmap(item, &img);
    } else {
        GetBuiltinBitmap(s, item, &img, frameCount, frame);
    }
    return img;
}

} // namespace skin
