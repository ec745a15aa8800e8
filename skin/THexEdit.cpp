#include "skin/THexEdit.h"

#include <QKeyEvent>

namespace {

// The character a key event types, as the window system would hand it to an
// edit: Ctrl with a letter types its control code (Ctrl+V is 22).
char16_t typedCharacter(const QKeyEvent& e)
{
    const auto mods = e.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods == Qt::ControlModifier && e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z)
        return static_cast<char16_t>(e.key() - Qt::Key_A + 1);
    if (e.key() == Qt::Key_Backspace)
        return 8;
    const QString t = e.text();
    return t.isEmpty() ? 0 : t.front().unicode();
}

bool isDialogKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
           key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

} // namespace

THexEdit::THexEdit(QWidget* parent) : TVrlEdit(parent) {}

skin::HexValue THexEdit::GetValue() const
{
    return skin::ParseHexValue(text());
}

void THexEdit::SetValue(std::int32_t value)
{
    setText(skin::FormatHexValue(value));
}

bool THexEdit::FilterWndProc(QKeyEvent* e)
{
    if (!isFilter_ || isDialogKey(e->key()))
        return false;
    const char16_t ch = typedCharacter(*e);
    return ch != 0 && !skin::HexFilterAccepts(ch);
}

void THexEdit::keyPressEvent(QKeyEvent* e)
{
    if (FilterWndProc(e)) {
        e->accept();
        return;
    }
    TVrlEdit::keyPressEvent(e);
}
