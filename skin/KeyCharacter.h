#pragma once
// What a key press types into an edit, the way the window system hands edits
// their characters: printable text, backspace (8), Ctrl with a letter as its
// control code (Ctrl+V is 22), and nothing for keys that only move or delete.

class QKeyEvent;

namespace skin {

// The character the key types; 0 when it types none.
char16_t TypedCharacter(const QKeyEvent& e);

// Enter, Escape and Tab belong to the window (default and cancel buttons, focus
// moves) before any edit sees them as characters.
bool IsDialogKey(int key);

} // namespace skin
