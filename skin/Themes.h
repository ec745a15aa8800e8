#pragma once
// Reading theme items: the built-in tables of the five looks, the decision between a
// skin file and the built-in tables, and the look a new control is born with.

#include "skin/Colors.h"
#include "skin/TglzUIStyle.h"
#include "skin/ThemeItems.h"

#include <QImage>
#include <QString>
#include <cstdint>

class QObject;
class QWidget;
class TglzFileTheme;

namespace skin {

// The built-in value of item index in look style, and its kind. Style is taken
// modulo 128. For a style that is no built-in look (FromSkinFile among them) kind is
// Int and the value -1. Image items give 1 when the look has a picture, 0 when not
// (the picture's name comes from builtinPictureName). An index outside 1..48 gives
// kind Int and -1.
std::int32_t GetBuiltinItem(int style, int index, ThemeItemKind& kind);
inline std::int32_t GetBuiltinItem(TglzUIStyle style, int index, ThemeItemKind& kind)
{
    return GetBuiltinItem(static_cast<int>(style), index, kind);
}

// The value when the item is of that kind, else the neutral value: false, black (0), -1.
bool GetBuiltinBool(TglzUIStyle style, int index);
TColor GetBuiltinColor(TglzUIStyle style, int index);
std::int32_t GetBuiltinInt(TglzUIStyle style, int index);

// The name of the built-in picture of an Image item in a look, "" when there is none.
QString builtinPictureName(TglzUIStyle style, int index);

// When bitmap is given and the item is an Image with a picture in that look, the
// whole picture is loaded into *bitmap; otherwise *bitmap stays as it is.
void LoadBuiltinBitmap(TglzUIStyle style, int index, QImage* bitmap);

// frameCount 0: the whole picture (LoadBuiltinBitmap). Otherwise frame `frame`
// (1-based) of frameCount equal-width frames of the picture (CopyBitmapFrame).
void GetBuiltinBitmap(TglzUIStyle style, int index, QImage* bitmap, int frameCount = 0, int frame = 1);

// The one decision every reader of an item makes. style becomes uiStyle; the answer
// is true (read from fileTheme) only for FromSkinFile with a usable file theme. For
// FromSkinFile without one, style becomes Marine and the answer is false.
bool UsingFileTheme(const TglzFileTheme* fileTheme, TglzUIStyle uiStyle, TglzUIStyle& style);

// --- The look a new control is born with ---------------------------------------

// Marks a widget as the skinned frame of its window. The frame calls this in its
// constructor; it must publish a readable UIStyle property (TglzUIStyle).
void markFormFrame(QWidget* frame);
bool isFormFrame(const QObject* object);

// The window a control created with this owner belongs to: the owner itself when it
// is a window, else the window of the nearest widget among owner and its parents.
QWidget* ownerWindow(const QObject* owner);

// The UIStyle of the first frame (markFormFrame) among the direct child widgets of
// the owner's window, in child order; Marine when there is no owner, no window or
// no frame on it.
TglzUIStyle GetOwnerFormStyle(const QObject* owner);

// --- The application's main window ---------------------------------------------

// The programs register their main window; the frame, title bar and work-area
// helpers ask for it. nullptr until one is registered (or after it is destroyed).
void setApplicationMainForm(QWidget* form);
QWidget* applicationMainForm();

} // namespace skin
