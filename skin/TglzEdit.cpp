/*
 * Single-line edit with Qt's frame off, painting its own two-pixel ring over Qt's drawing. The
 * text margins of BorderWidth keep text inside that ring. Each text change runs TextChanged, then
 * OnChange. CharCase works through a validator that rewrites the input to one case.
 */
#include "skin/TglzEdit.h"

#include "skin/SkinDraw.h"

#include <QValidator>

namespace {

// Converts the case of the text in place; accepts every text.
class CaseValidator : public QValidator {
public:
    CaseValidator(bool upper, QObject* parent) : QValidator(parent), upper_(upper) {}
    State validate(QString& input, int&) const override
    {
        // Rewrites input in place and never rejects, so typing and pasting always go through
        // converted.
        input = upper_ ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    bool upper_;
};

} // namespace

TglzEdit::TglzEdit(QWidget* parent) : QLineEdit(parent), skin::SkinnedControl(this)
{
    setFrame(false);
    setTextMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    connect(this, &QLineEdit::textChanged, this, [this] {
        TextChanged();
        if (OnChange)
            OnChange(this);
    });
    // Puts the default Color into the palette's Base so Qt fills the field with it.
    SetColor(color_);
    initLook(parent);
}

void TglzEdit::SetBorderColor(skin::TColor colour)
{
    borderColor_ = colour;
    update();
}

void TglzEdit::SetColor(skin::TColor colour)
{
    color_ = colour;
    QPalette p = palette();
    p.setColor(QPalette::Base, skin::toQColor(colour));
    setPalette(p);
    update();
}

void TglzEdit::SetCharCase(TEditCharCase charCase)
{
    charCase_ = charCase;
    // The validator in place is destroyed before another is set or the field goes without one.
    delete validator();
    if (charCase != ecNormal) {
        setValidator(new CaseValidator(charCase == ecUpperCase, this));
        setText(text()); // the text already there follows the case too
    } else {
        setValidator(nullptr);
    }
}

void TglzEdit::UIStyleChanged()
{
    borderColor_ = readColor(skin::item::ControlBorderColor);
    StyleChanged();
}

void TglzEdit::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    // Drawn after Qt's painting so the ring lies over it.
    skin::DrawControlBorder(this, borderColor_, color_, true);
}
