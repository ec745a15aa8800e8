#pragma once
// The look protocol shared by every skinned control, as a mixin beside the control's
// Qt base class:
//
//   class TglzThing : public QWidget, public skin::SkinnedControl {
//       Q_OBJECT
//       Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
//       Q_PROPERTY(TglzFileTheme* FileTheme READ FileTheme WRITE setFileTheme)
//   public:
//       explicit TglzThing(QWidget* owner = nullptr)
//           : QWidget(owner), skin::SkinnedControl(this) { initLook(owner); }
//   protected:
//       void UIStyleChanged() override { border_ = readColor(skin::item::ControlBorderColor); }
//   };
//
// initLook gives the control its owner window's look. Setting UIStyle stores it,
// runs UIStyleChanged (re-read the items) and repaints; setting FileTheme stores it
// and sets UIStyle again; when the file theme is destroyed the control drops to
// FileTheme none and UIStyle Marine.

#include "skin/Colors.h"
#include "skin/TglzFileTheme.h" // complete type for the FileTheme property
#include "skin/TglzUIStyle.h"

#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <cstdint>

class QObject;

namespace skin {

class SkinnedControl {
public:
    virtual ~SkinnedControl();
    SkinnedControl(const SkinnedControl&) = delete;
    SkinnedControl& operator=(const SkinnedControl&) = delete;

    TglzUIStyle UIStyle() const { return uiStyle_; }
    void setUIStyle(TglzUIStyle style);

    TglzFileTheme* FileTheme() const;
    void setFileTheme(TglzFileTheme* fileTheme);

protected:
    // self: the control itself (the QObject this mixin belongs to).
    explicit SkinnedControl(QObject* self);

    // Sets UIStyle to the look of the owner's window (GetOwnerFormStyle). Call it at
    // the end of the control's constructor, once UIStyleChanged can run.
    void initLook(const QObject* owner);

    // Re-read the items that depend on the look. Runs on every UIStyle change.
    virtual void UIStyleChanged() {}
    // Repaint after a look change; the default updates the control when it is a widget.
    virtual void repaintLook();
    // The referenced file theme was destroyed; the default drops to FileTheme none and
    // UIStyle Marine. Containers that hand their look on override it.
    virtual void fileThemeRemoved();

    // The look the built-in tables are read with when the file theme is not used
    // (Marine for FromSkinFile without a usable file theme).
    TglzUIStyle builtinStyle() const;
    // Whether items are read from the file theme now.
    bool usingFileTheme() const;

    // Items read by the protocol: from the file theme when UsingFileTheme says so,
    // else from the built-in table of the resolved look.
    bool readBool(int index) const;
    TColor readColor(int index) const;
    std::int32_t readInt(int index) const;
    // The whole picture, or frame `frame` of frameCount; an empty image when there is none.
    QImage readBitmap(int index) const;
    QImage readBitmapFrame(int index, int frameCount, int frame) const;

    // Stores the look without running UIStyleChanged or repainting (for setters
    // that need their own order of steps).
    void storeUIStyle(TglzUIStyle style) { uiStyle_ = style; }
    void storeFileTheme(TglzFileTheme* fileTheme);

private:
    QObject* self_;
    TglzUIStyle uiStyle_ = TglzUIStyle::Marine;
    QPointer<TglzFileTheme> fileTheme_;
    QMetaObject::Connection removal_;
};

} // namespace skin
