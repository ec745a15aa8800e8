/*
 * Answers theme questions from the built-in tables and from the widget tree. Built-in lookups pass
 * through builtinDef, which turns the style into a look row and the item number into a table
 * entry. The typed getters and picture loaders build on it. A new control's look is read from the
 * UIStyle property of the marked frame child of its owner's window.
 */
#include "skin/Themes.h"

#include "skin/BuiltinPictures.h"
#include "skin/SkinDraw.h"
#include "skin/SkinLog.h"
#include "skin/TglzFileTheme.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace skin {

namespace {

// Name of a dynamic property; any object carrying it as true counts as a frame.
constexpr const char* kFrameMarker = "_glz_form_frame";

const ThemeItemDef* builtinDef(int style, int index, int& row)
{
    // row is set even when nullptr is returned: -1 for FromSkinFile or any other non-built-in
    // style, and the index is then not looked up.
    row = builtinLookRow(style);
    return row < 0 ? nullptr : themeItem(index);
}

QPointer<QWidget>& mainFormRef()
{
    // A QPointer clears itself when its widget is destroyed, so a deleted main window reads back
    // as nullptr.
    static QPointer<QWidget> form;
    return form;
}

} // namespace

const char* styleName(TglzUIStyle style)
{
    switch (style) {
    case TglzUIStyle::FromSkinFile: return "FromSkinFile";
    case TglzUIStyle::Pearl: return "Pearl";
    case TglzUIStyle::Meadow: return "Meadow";
    case TglzUIStyle::Marine: return "Marine";
    case TglzUIStyle::Amber: return "Amber";
    case TglzUIStyle::Glacier: return "Glacier";
    }
    return "";
}

std::int32_t GetBuiltinItem(int style, int index, ThemeItemKind& kind)
{
    // Example: style 129 masks to 1, which is row 0. Index 2 is Bool with a Pearl value of 1, so
    // kind becomes Bool and 1 is returned. Style 0 gives row -1, so kind is Int and the result is
    // -1.
    int row = 0;
    const ThemeItemDef* def = builtinDef(style, index, row);
    if (!def) {
        kind = ThemeItemKind::Int;
        return -1;
    }
    kind = def->kind;
    const auto r = static_cast<std::size_t>(row);
    if (def->kind == ThemeItemKind::Image)
        return def->pictures[r].empty() ? 0 : 1;
    return def->values[r];
}

bool GetBuiltinBool(TglzUIStyle style, int index)
{
    ThemeItemKind kind;
    const std::int32_t v = GetBuiltinItem(style, index, kind);
    return kind == ThemeItemKind::Bool && v != 0;
}

TColor GetBuiltinColor(TglzUIStyle style, int index)
{
    ThemeItemKind kind;
    const std::int32_t v = GetBuiltinItem(style, index, kind);
    return kind == ThemeItemKind::Color ? v : clBlack;
}

std::int32_t GetBuiltinInt(TglzUIStyle style, int index)
{
    ThemeItemKind kind;
    const std::int32_t v = GetBuiltinItem(style, index, kind);
    // An Image item gives -1 here, not its 0/1 picture flag, because its kind is not Int.
    return kind == ThemeItemKind::Int ? v : -1;
}

QString builtinPictureName(TglzUIStyle style, int index)
{
    int row = 0;
    const ThemeItemDef* def = builtinDef(static_cast<int>(style), index, row);
    if (!def || def->kind != ThemeItemKind::Image)
        return {};
    const std::string_view name = def->pictures[static_cast<std::size_t>(row)];
    // The length is passed explicitly, since a string_view need not end in a terminator.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

void LoadBuiltinBitmap(TglzUIStyle style, int index, QImage* bitmap)
{
    if (!bitmap)
        return;
    const QString name = builtinPictureName(style, index);
    // Items with no picture in this look, such as TitleBarMinimizedImage, leave *bitmap untouched
    // and log no warning.
    if (name.isEmpty())
        return;
    QImage picture = builtinPicture(name);
    if (picture.isNull()) {
        qCWarning(lcSkin) << "no built-in picture" << name;
        return;
    }
    *bitmap = std::move(picture);
}

void GetBuiltinBitmap(TglzUIStyle style, int index, QImage* bitmap, int frameCount, int frame)
{
    if (!bitmap)
        return;
    if (frameCount == 0) {
        LoadBuiltinBitmap(style, index, bitmap);
        return;
    }
    // A frame inside the picture shares the built-in data (no copy); anything else is
    // cut as CopyBitmapFrame cuts it.
    if (QImage shared = builtinPictureFrame(builtinPictureName(style, index), frameCount, frame); !shared.isNull()) {
        *bitmap = std::move(shared);
        return;
    }
    QImage whole;
    LoadBuiltinBitmap(style, index, &whole);
    CopyBitmapFrame(whole, *bitmap, frameCount, frame);
}

bool UsingFileTheme(const TglzFileTheme* fileTheme, TglzUIStyle uiStyle, TglzUIStyle& style)
{
    // Example: Pearl leaves style as Pearl and answers false, while FromSkinFile with a usable
    // theme keeps FromSkinFile and answers true.
    style = uiStyle;
    if (uiStyle != TglzUIStyle::FromSkinFile)
        return false;
    if (fileTheme && fileTheme->CanUse())
        return true;
    style = kFallbackStyle;
    return false;
}

void markFormFrame(QWidget* frame)
{
    if (frame)
        frame->setProperty(kFrameMarker, true);
}

bool isFormFrame(const QObject* object)
{
    return object && object->property(kFrameMarker).toBool();
}

QWidget* ownerWindow(const QObject* owner)
{
    for (const QObject* o = owner; o; o = o->parent()) {
        if (o->isWidgetType())
            return static_cast<const QWidget*>(o)->window();
    }
    return nullptr;
}

TglzUIStyle GetOwnerFormStyle(const QObject* owner)
{
    const QWidget* window = ownerWindow(owner);
    if (!window)
        return kFallbackStyle;
    // Only the first marked child is consulted. Once it is found, its property decides, and an
    // unreadable value gives Marine instead of trying a later frame. An int such as 3 keeps its
    // low byte and becomes Marine.
    for (const QObject* child : window->children()) {
        if (!child->isWidgetType() || !isFormFrame(child))
            continue;
        const QVariant v = child->property("UIStyle");
        if (v.metaType() == QMetaType::fromType<TglzUIStyle>())
            return v.value<TglzUIStyle>();
        bool ok = false;
        const int raw = v.toInt(&ok);
        return ok ? static_cast<TglzUIStyle>(raw & 0xFF) : kFallbackStyle;
    }
    return kFallbackStyle;
}

void setApplicationMainForm(QWidget* form)
{
    mainFormRef() = form;
}

QWidget* applicationMainForm()
{
    return mainFormRef().data();
}

} // namespace skin
