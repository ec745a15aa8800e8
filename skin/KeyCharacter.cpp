/*
 * Maps a key event to the character it would type into an edit, and names the keys the window
 * handles first.
 */
#include "skin/KeyCharacter.h"

#include <QKeyEvent>

namespace skin {

char16_t TypedCharacter(const QKeyEvent& e)
{
    const auto mods = e.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    // Shift and keypad are masked off, so Ctrl+Shift+V still gives 22; Ctrl together with Alt or
    // Meta falls through to the event text.
    if (mods == Qt::ControlModifier && e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z)
        return static_cast<char16_t>(e.key() - Qt::Key_A + 1);
    if (e.key() == Qt::Key_Backspace)
        return 8;
    if (e.key() == Qt::Key_Delete)
        return 0;
    const QString t = e.text();
    return t.isEmpty() ? 0 : t.front().unicode();
}

bool IsDialogKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab ||
           key == Qt::Key_Backtab;
}

} // namespace skin
