#pragma once
// The skinned single-line edit: the platform's edit inside a two-pixel ring,
// the outer line in BorderColor (from the look), the inner one in the field's
// own background Color.

#include "skin/NotifyEvent.h"
#include "skin/TglzFileTheme.h"
#include "skin/Themes.h"
#include "skin/SkinnedControl.h"

#include <QLineEdit>

class TglzEdit : public QLineEdit, public skin::SkinnedControl {
    Q_OBJECT
    Q_PROPERTY(skin::TColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(skin::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TEditCharCase CharCase READ CharCase WRITE SetCharCase)
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
    Q_PROPERTY(TglzFileTheme* FileTheme READ FileTheme WRITE setFileTheme)

public:
    enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
    Q_ENUM(TEditCharCase)

    // Width of the ring the control paints around its text.
    static constexpr int BorderWidth = 2;

    explicit TglzEdit(QWidget* parent = nullptr);

    skin::TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(skin::TColor colour);
    skin::TColor Color() const { return color_; }
    void SetColor(skin::TColor colour);
    // Upper or lower case converts what is typed, pasted or set.
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase charCase);

    // Runs on every change of the text, typed or set by code.
    skin::NotifyEvent OnChange;

protected:
    virtual void StyleChanged() {}
    // Runs before OnChange on every change of the text.
    virtual void TextChanged() {}

    void UIStyleChanged() override;
    void paintEvent(QPaintEvent* e) override;

private:
    skin::TColor borderColor_ = skin::clBlack;
    skin::TColor color_ = skin::clWindow;
    TEditCharCase charCase_ = ecNormal;
};
