/*
 * Makes a hex field whose key filter drops typed non-hex characters before TVrlEdit handles them.
 * Reading and writing the value go through the HexText conversions.
 */
#include "skin/THexEdit.h"

#include "skin/KeyCharacter.h"

#include <QKeyEvent>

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
    // Keys IsDialogKey reports, and events that type no character (0), pass even while filtering.
    if (!isFilter_ || skin::IsDialogKey(e->key()))
        return false;
    const char16_t ch = skin::TypedCharacter(*e);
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
